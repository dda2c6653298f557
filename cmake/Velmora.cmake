# velmora_library(<folder-name> DEPENDS <targets...>)
# Every .cpp/.h of the folder belongs to the library velmora_<folder-name>;
# new files join it without editing a list.
function(velmora_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER _sources EXCLUDE REGEX ".*/main\\.cpp$")
  set(_cpp ${_sources})
  list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
  if(_cpp)
    add_library(velmora_${name} STATIC ${_sources})
    target_include_directories(velmora_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(velmora_${name} PUBLIC ${ARG_DEPENDS})
  else()
    # A folder whose subsystem has no code yet is a header-only library.
    add_library(velmora_${name} INTERFACE ${_sources})
    target_include_directories(velmora_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(velmora_${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# velmora_test(<source> [LIBS <targets...>])
# One Qt Test executable per tst_*.cpp, registered with CTest and run headless.
function(velmora_test source)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS" ${ARGN})
  get_filename_component(_name ${source} NAME_WE)
  add_executable(${_name} ${source})
  target_link_libraries(${_name} PRIVATE Qt6::Test velmora_test_support ${ARG_LIBS})
  add_test(NAME ${_name} COMMAND ${_name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${_name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_MEDIA_BACKEND=ffmpeg;VELMORA_TEST_BINARY_DIR=${PROJECT_BINARY_DIR}")
endfunction()

# velmora_translation_catalogues(<target> OUTPUT_DIR <dir> TS_FILES <.ts...> [COPY_FILES <files...>])
# Compiles each .ts into <dir>/<name>.qm with Qt's lrelease and copies the
# other files beside them, whenever a source changes.
function(velmora_translation_catalogues target)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR" "TS_FILES;COPY_FILES" ${ARGN})
  set(_outputs)
  foreach(_ts ${ARG_TS_FILES})
    get_filename_component(_base ${_ts} NAME_WE)
    set(_qm ${ARG_OUTPUT_DIR}/${_base}.qm)
    add_custom_command(OUTPUT ${_qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_OUTPUT_DIR}
      COMMAND Qt6::lrelease -silent ${_ts} -qm ${_qm}
      DEPENDS ${_ts}
      VERBATIM)
    list(APPEND _outputs ${_qm})
  endforeach()
  foreach(_file ${ARG_COPY_FILES})
    get_filename_component(_name ${_file} NAME)
    add_custom_command(OUTPUT ${ARG_OUTPUT_DIR}/${_name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_OUTPUT_DIR}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_file} ${ARG_OUTPUT_DIR}/${_name}
      DEPENDS ${_file}
      VERBATIM)
    list(APPEND _outputs ${ARG_OUTPUT_DIR}/${_name})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${_outputs})
endfunction()
