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
