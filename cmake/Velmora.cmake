# Precompiled headers.  Nearly every file pulls in the JSON library and the
# same Qt headers, whose parsing dominated the build.  Three sets are compiled
# once each (velmora_add_precompiled_sets, called from CMakeLists.txt) and
# every library, test and tool reuses the set that fits what it links:
#   core     Qt Core, the JSON library and the standard library;
#   gui      core plus Qt Gui and Widgets, for targets that link Qt Widgets;
#   guitest  gui plus Qt Test, for every test (the test support library
#            links the same modules into all of them).
# A set is compiled with the flags of the modules it names; a target whose
# module macros differ is refused by the compiler and parses the headers
# itself, which is slower but still correct.
set(VELMORA_PCH_CORE
  <algorithm> <cstdint> <functional> <map> <memory> <optional> <string> <vector>
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject>
  <QPointer> <QRegularExpression> <QString> <QStringList> <QThread> <QTimer> <QVariant>
  <nlohmann/json.hpp>)
set(VELMORA_PCH_GUI <QApplication> <QColor> <QImage> <QPainter> <QWidget> <QLabel> <QPushButton>
  <QComboBox> <QMessageBox> <QMainWindow>)
set(VELMORA_PCH_TEST <QTest> <QSignalSpy> <QTemporaryDir>)

# velmora_add_precompiled_sets(<set...>): the test sets are made in tests/,
# because Qt Test defines the test folder as a macro.
option(VELMORA_PRECOMPILED_HEADERS "Compile the shared precompiled headers" ON)

function(velmora_add_precompiled_sets)
  if(VELMORA_BUILD_FUZZERS OR NOT VELMORA_PRECOMPILED_HEADERS)
    return()
  endif()
  set(_stub ${CMAKE_CURRENT_BINARY_DIR}/velmora_pch.cpp)
  file(WRITE ${_stub} "// Compiles a set of shared precompiled headers.\n")
  set(_sets ${ARGN})
  foreach(_set ${_sets})
    add_library(velmora_pch_${_set} STATIC ${_stub})
    target_link_libraries(velmora_pch_${_set} PUBLIC Qt6::Core nlohmann_json::nlohmann_json)
    target_precompile_headers(velmora_pch_${_set} PRIVATE ${VELMORA_PCH_CORE})
  endforeach()
  set(_gui_sets ${_sets})
  list(FILTER _gui_sets INCLUDE REGEX "gui")
  set(_test_sets ${_sets})
  list(FILTER _test_sets INCLUDE REGEX "test")
  foreach(_set ${_gui_sets})
    target_link_libraries(velmora_pch_${_set} PUBLIC Qt6::Gui Qt6::Widgets)
    target_precompile_headers(velmora_pch_${_set} PRIVATE ${VELMORA_PCH_GUI})
  endforeach()
  foreach(_set ${_test_sets})
    target_link_libraries(velmora_pch_${_set} PUBLIC Qt6::Test)
    target_precompile_headers(velmora_pch_${_set} PRIVATE ${VELMORA_PCH_TEST})
  endforeach()
  # The window's tests link Qt Multimedia, whose macros Qt Test looks at.
  if("guitest" IN_LIST _sets)
    target_link_libraries(velmora_pch_guitest PUBLIC Qt6::Multimedia)
  endif()
endfunction()

# velmora_links_widgets(<out-var> <targets...>): whether any of the targets
# links Qt Widgets, directly or through a velmora_ library.
function(velmora_links_widgets out)
  set(_found OFF)
  foreach(_t ${ARGN})
    if(_t STREQUAL "Qt6::Widgets")
      set(_found ON)
    elseif(_t MATCHES "^velmora_" AND TARGET ${_t})
      get_target_property(_type ${_t} TYPE)
      if(_type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(_deps ${_t} INTERFACE_LINK_LIBRARIES)
      else()
        get_target_property(_deps ${_t} LINK_LIBRARIES)
      endif()
      if(_deps)
        velmora_links_widgets(_sub ${_deps})
        if(_sub)
          set(_found ON)
        endif()
      endif()
    endif()
  endforeach()
  set(${out} ${_found} PARENT_SCOPE)
endfunction()

# velmora_precompile(<target> <set>): reuse one set of precompiled headers.
function(velmora_precompile target set)
  if(VELMORA_BUILD_FUZZERS OR NOT TARGET velmora_pch_${set})
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM velmora_pch_${set})
endfunction()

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
    velmora_links_widgets(_widgets ${ARG_DEPENDS})
    if(_widgets)
      velmora_precompile(velmora_${name} gui)
    else()
      velmora_precompile(velmora_${name} core)
    endif()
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
  velmora_precompile(${_name} guitest)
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
