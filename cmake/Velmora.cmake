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
    set_target_properties(velmora_pch_${_set} PROPERTIES AUTOMOC OFF)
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

# velmora_precompile_own(<target> <set> <headers...>): a set of its own for a
# target whose files all include a header heavier than the shared sets (the
# window's app.h costs each of its files more than half its compile time):
# the shared set's headers and those, compiled once for the target.
function(velmora_precompile_own target set)
  if(VELMORA_BUILD_FUZZERS OR NOT VELMORA_PRECOMPILED_HEADERS)
    return()
  endif()
  set(_headers ${VELMORA_PCH_CORE})
  if(set MATCHES "gui")
    list(APPEND _headers ${VELMORA_PCH_GUI})
  endif()
  if(set MATCHES "test")
    list(APPEND _headers ${VELMORA_PCH_TEST})
  endif()
  target_precompile_headers(${target} PRIVATE ${_headers} ${ARGN})
endfunction()

option(VELMORA_UNITY_BUILD "Compile each library's files in batches" ON)
# How many files a batch holds.  Every unit pays the same fixed cost before
# its own code: loading a precompiled header of a few hundred megabytes and
# generating the same inline Qt, JSON and standard library code again; a
# library compiled in one unit pays it once.  The tests' units stay smaller:
# a window test file is large, and a unit of all of them would need several
# gigabytes of compiler memory.
set(VELMORA_LIBRARY_UNITY_BATCH 0 CACHE STRING "Files in one unit of a library (0: the whole library)")
set(VELMORA_TEST_UNITY_BATCH 32 CACHE STRING "Files in one unit of a test executable")

# velmora_skip_empty_moc_unit(<target>): the target's own sources hold
# whatever moc makes for it (its tests include their .moc files), so the
# unit that gathers moc's output of its headers stays empty: it is compiled
# without the precompiled headers, which alone cost it seconds.
function(velmora_skip_empty_moc_unit target)
  get_target_property(_binary_dir ${target} BINARY_DIR)
  set_source_files_properties(${_binary_dir}/${target}_autogen/mocs_compilation.cpp
                              TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# velmora_moc_sources_only(<target>): moc reads the target's own files alone
# (cmake/moc_sources_only.sh.in).  For the tests and benchmarks only: a
# library header's moc output names the headers of the types its signals
# carry, which moc finds through the include paths.
function(velmora_moc_sources_only target)
  if(NOT TARGET Qt6::moc)
    return()
  endif()
  set(_wrapper ${PROJECT_BINARY_DIR}/moc_sources_only.sh)
  foreach(_property IMPORTED_LOCATION IMPORTED_LOCATION_RELEASE IMPORTED_LOCATION_NONE)
    get_target_property(VELMORA_REAL_MOC Qt6::moc ${_property})
    if(VELMORA_REAL_MOC)
      break()
    endif()
  endforeach()
  if(NOT VELMORA_REAL_MOC)
    return()
  endif()
  set(VELMORA_MOC_STAND_INS ${PROJECT_SOURCE_DIR}/cmake/moc_sources_only.h)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/moc_sources_only.sh.in ${_wrapper} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${_wrapper})
endfunction()

# velmora_library(<folder-name> [PRECOMPILE <headers...>] DEPENDS <targets...>)
# Every .cpp/.h of the folder belongs to the library velmora_<folder-name>;
# new files join it without editing a list.  PRECOMPILE names headers that
# every file of the folder includes, precompiled for the library alone.
function(velmora_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRECOMPILE" ${ARGN})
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
      set(_set gui)
    else()
      set(_set core)
    endif()
    if(ARG_PRECOMPILE)
      velmora_precompile_own(velmora_${name} ${_set} ${ARG_PRECOMPILE})
    else()
      velmora_precompile(velmora_${name} ${_set})
    endif()
    # Each file paid for loading the precompiled headers and instantiating
    # the same JSON and Qt templates again; compiled sixteen to a unit, a
    # library costs well under a third of that (VELMORA_LIBRARY_UNITY_BATCH).
    # Helpers private to a file therefore need names of their own within the
    # folder.
    if(VELMORA_UNITY_BUILD)
      set_target_properties(velmora_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELMORA_LIBRARY_UNITY_BATCH})
      # A file included into a batch is no longer the main file, so GCC
      # would warn about every class that holds a file-private type.
      target_compile_options(velmora_${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
  else()
    # A folder whose subsystem has no code yet is a header-only library.
    add_library(velmora_${name} INTERFACE ${_sources})
    target_include_directories(velmora_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(velmora_${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# velmora_test_folder(<folder> [LIBS <targets...>])
# VELMORA_TEST_PRECOMPILE_<folder>, when set, names headers every test of the
# folder includes, precompiled for the folder's executable alone.  A test
# named in VELMORA_TEST_OWN_EXECUTABLE (one that hooks the start of every
# application of its process) is an executable of its own, of its name.
# Qt Test's limit on one test function follows the CTest time-out.
# The tests of tests/<folder> are one executable, tests_<folder>, built from
# every tst_*.cpp there: one link per folder instead of one per file.  Each
# file is still its own CTest test, named after the file and run as
# `tests_<folder> tst_<name> [Qt Test arguments]` (support/test_entry.h).
# Test code is compiled without debug information (VELMORA_TEST_COMPILE_OPTIONS):
# a failing test names its file and line without it.
function(velmora_test_folder folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/tst_*.cpp)
  set(_shared)
  foreach(_src ${_sources})
    get_filename_component(_name ${_src} NAME_WE)
    if(_name IN_LIST VELMORA_TEST_OWN_EXECUTABLE)
      velmora_test_executable(${_name} ${folder} "${_src}" "${ARG_LIBS}" OWN)
      velmora_test_register(${_name} ${_name} ${_src})
    else()
      list(APPEND _shared ${_src})
    endif()
  endforeach()
  if(NOT _shared)
    return()
  endif()
  velmora_test_executable(tests_${folder} ${folder} "${_shared}" "${ARG_LIBS}")
  foreach(_src ${_shared})
    get_filename_component(_name ${_src} NAME_WE)
    velmora_test_register(${_name} tests_${folder} ${_src})
  endforeach()
endfunction()

# velmora_test_executable(<name> <folder> <sources> <libs> [OWN]): one test
# executable.  OWN marks a single test of its own executable: the folder's
# precompiled headers would cost it several times its one file.
function(velmora_test_executable exe folder sources libs)
  cmake_parse_arguments(ARG "OWN" "" "" ${ARGN})
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE velmora_test_main Qt6::Test velmora_test_support ${libs})
  target_compile_options(${exe} PRIVATE ${VELMORA_TEST_COMPILE_OPTIONS})
  velmora_moc_sources_only(${exe})
  velmora_skip_empty_moc_unit(${exe})
  # The tests of a folder are compiled in units of VELMORA_TEST_UNITY_BATCH
  # files: their helpers stay private to a file by name.  Unoptimised test
  # code is cheap to compile beside what every unit repeats (loading the
  # precompiled headers, instantiating the same Qt and JSON templates): the
  # timeline tests took 207 CPU seconds in units of eight and 155 in units
  # of sixteen.
  if(VELMORA_UNITY_BUILD)
    set_target_properties(${exe} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELMORA_TEST_UNITY_BATCH})
    target_compile_options(${exe} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  if(VELMORA_TEST_PRECOMPILE_${folder} AND NOT ARG_OWN AND TARGET velmora_pch_guitest AND NOT VELMORA_BUILD_FUZZERS)
    velmora_precompile_own(${exe} guitest <support/test_entry.h> ${VELMORA_TEST_PRECOMPILE_${folder}})
  else()
    velmora_test_entry_header(${exe})
  endif()
endfunction()

# velmora_test_register(<test> <executable> <source>): the CTest test of one
# test file.  A test that shows windows on the X display of ./test.sh (its
# source names VELMORA_TEST_DISPLAY or use_test_display) shares that
# display's one keyboard focus: a window one of them shows or activates takes
# the focus from another's, whose activation wait or typed keys then fail.
# Those tests take turns through a resource lock and still run beside the
# offscreen ones.
#
# A long test file named in VELMORA_TEST_SHARDS_<test> = <n> runs as n CTest
# tests, <test>_part1 .. <test>_part<n>, each given every n-th test function
# of the class's private slots in source order: they run side by side, and
# no one of them comes near the time-out on a small machine.
function(velmora_test_register name exe source)
  set(_shards 1)
  if(DEFINED VELMORA_TEST_SHARDS_${name})
    set(_shards ${VELMORA_TEST_SHARDS_${name}})
  endif()
  if(_shards GREATER 1)
    file(READ ${source} _text)
    string(FIND "${_text}" "private Q_SLOTS:" _at)
    if(_at LESS 0)
      message(FATAL_ERROR "${source}: a sharded test needs its functions under private Q_SLOTS")
    endif()
    string(SUBSTRING "${_text}" ${_at} -1 _text)
    string(REGEX MATCHALL "\n    void [a-z_0-9]+\\(\\) {" _declarations "${_text}")
    set(_functions)
    foreach(_declaration ${_declarations})
      string(REGEX REPLACE "^\n    void ([a-z_0-9]+).*$" "\\1" _function "${_declaration}")
      if(NOT _function MATCHES "_data$" AND NOT _function MATCHES "^(init|cleanup)(TestCase)?$")
        list(APPEND _functions ${_function})
      endif()
    endforeach()
    set(_index 0)
    foreach(_function ${_functions})
      math(EXPR _shard "${_index} % ${_shards} + 1")
      list(APPEND _part${_shard} ${_function})
      math(EXPR _index "${_index} + 1")
    endforeach()
    foreach(_shard RANGE 1 ${_shards})
      velmora_test_add(${name}_part${_shard} ${exe} ${name} ${source} ${_part${_shard}})
    endforeach()
  else()
    velmora_test_add(${name} ${exe} ${name} ${source})
  endif()
endfunction()

# velmora_test_add(<ctest name> <executable> <test> <source> [functions...])
function(velmora_test_add test exe name source)
  velmora_time_scaled_timeout(_timeout 300)
  add_test(NAME ${test} COMMAND ${exe} ${name} ${ARGN})
  set_tests_properties(${test} PROPERTIES
    TIMEOUT ${_timeout}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_MEDIA_BACKEND=ffmpeg;VELMORA_TEST_BINARY_DIR=${PROJECT_BINARY_DIR};QTEST_FUNCTION_TIMEOUT=${_timeout}000")
  file(STRINGS ${source} _display_lines REGEX "VELMORA_TEST_DISPLAY|use_test_display\\(")
  if(_display_lines)
    set_tests_properties(${test} PROPERTIES RESOURCE_LOCK velmora_x_display)
  endif()
endfunction()

# velmora_test_entry_header(<target>): every test source sees
# support/test_entry.h first, through the tests' precompiled headers or, where
# those are off, a forced include.
function(velmora_test_entry_header target)
  if(TARGET velmora_pch_guitest AND NOT VELMORA_BUILD_FUZZERS)
    velmora_precompile(${target} guitest)
  else()
    target_compile_options(${target} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/support/test_entry.h)
  endif()
endfunction()

# velmora_time_scaled_timeout(<out-var> <seconds>): a CTest time-out for a test
# whose own waits are scaled by VELMORA_TEST_TIME_SCALE (support/test_time.h),
# scaled by the same factor as read when the build is configured (default 4).
function(velmora_time_scaled_timeout out seconds)
  set(_scale 4)
  if(DEFINED ENV{VELMORA_TEST_TIME_SCALE} AND "$ENV{VELMORA_TEST_TIME_SCALE}" MATCHES "^[0-9]+([.][0-9]+)?$"
     AND "$ENV{VELMORA_TEST_TIME_SCALE}" GREATER 0)
    set(_scale $ENV{VELMORA_TEST_TIME_SCALE})
  endif()
  # math() is integral: the factor is counted in thousandths.
  string(REGEX REPLACE "^([0-9]+)$" "\\1.0" _scale "${_scale}")
  string(REGEX MATCH "^([0-9]+)[.]([0-9]*)$" _m "${_scale}")
  set(_int ${CMAKE_MATCH_1})
  string(SUBSTRING "${CMAKE_MATCH_2}000" 0 3 _frac)
  math(EXPR _scaled "(${seconds} * (${_int} * 1000 + 1${_frac} - 1000) + 999) / 1000")
  set(${out} ${_scaled} PARENT_SCOPE)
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
