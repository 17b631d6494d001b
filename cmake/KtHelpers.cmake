# kt_library(<name> [QT] [DEPS <libs>...])
# One library per source folder. Sources are the folder's *.cpp files, so that
# adding a file needs no edit here. A folder without sources yet becomes an
# interface library, so programs can already link it.
#
# Every folder is a library without Qt; only a folder's ui/ subfolder (and
# the programs) may use Qt, and says so with QT. A library without QT that is
# given a Qt library, directly or through its other dependencies, stops the
# configuration. Each library's dependencies are also written to
# library_links.txt in the build folder, which the layering test reads.
set_property(GLOBAL PROPERTY KT_LIBRARY_LINES "")
function(kt_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${ex}$")
  endforeach()

  # The whole closure of our own libraries it depends on.
  set(closure "")
  foreach(dep IN LISTS ARG_DEPS)
    list(APPEND closure ${dep})
    get_property(sub GLOBAL PROPERTY KT_CLOSURE_${dep})
    list(APPEND closure ${sub})
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set_property(GLOBAL PROPERTY KT_CLOSURE_${name} "${closure}")
  set(qt_free TRUE)
  if(ARG_QT)
    set(qt_free FALSE)
  endif()
  set_property(GLOBAL PROPERTY KT_QT_FREE_${name} ${qt_free})
  if(qt_free)
    foreach(dep IN LISTS closure)
      get_property(dep_qt_free GLOBAL PROPERTY KT_QT_FREE_${dep})
      if(dep MATCHES "^Qt6::" OR dep_qt_free STREQUAL "FALSE")
        message(FATAL_ERROR "${name} is a library without Qt but depends on ${dep}")
      endif()
    endforeach()
  endif()
  string(REPLACE ";" " " closure_text "${closure}")
  file(RELATIVE_PATH folder ${KT_SOURCE_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY KT_LIBRARY_LINES "${name} ${folder} ${qt_free}: ${closure_text}")
  get_property(lines GLOBAL PROPERTY KT_LIBRARY_LINES)
  list(JOIN lines "\n" text)
  file(WRITE ${CMAKE_BINARY_DIR}/library_links.txt "${text}\n")

  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${KT_SOURCE_ROOT})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} Threads::Threads)
    if(ARG_QT)
      set_target_properties(${name} PROPERTIES AUTOMOC ON)
      kt_use_precompiled_headers(${name} kt_pch_qt)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${KT_SOURCE_ROOT})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} Threads::Threads)
  endif()
endfunction()

# kt_gtest(<name> [THREADED] [QT] [TIMING <filter>] [SLOW <filter>] SOURCES <files>... LIBS <libs>...)
# One GoogleTest program. THREADED tests also run in the thread-sanitizer build;
# QT tests run on the offscreen platform. TIMING names (as a --gtest_filter
# expression) the cases that check how long something takes: they get the
# label `timing` instead of `unit`/`threaded` and run with nothing else
# beside them, so that a loaded machine does not fail them. SLOW names the
# cases that start an outside program with a long start-up (a word
# processor): they run alone, with KT_SLOW_TEST_TIMEOUT. Every other test
# must end within KT_TEST_TIMEOUT seconds; a long one is a benchmark (bench/)
# or wants its time-outs scaled.
set(KT_TEST_TIMEOUT 60)
set(KT_SLOW_TEST_TIMEOUT 300)
set_property(GLOBAL PROPERTY KT_THREADED_TESTS "")
function(kt_gtest name)
  cmake_parse_arguments(ARG "THREADED;QT" "TIMING;SLOW" "SOURCES;LIBS" ${ARGN})
  if(ARG_QT AND NOT KT_WITH_QT)
    return()
  endif()
  if(KT_SANITIZER STREQUAL "thread" AND NOT ARG_THREADED)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  # Qt tests get a main that creates the application object first; a test
  # that defines its own main() keeps it (archives only fill what is missing).
  set(main_lib GTest::gtest_main)
  set(pch kt_pch_tests)
  if(ARG_QT)
    set(main_lib kt_testsupport_qt ${KT_QT_TEST_LIBS})
    set(pch kt_pch_qt_tests)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${main_lib} kt_testsupport GTest::gtest GTest::gmock Threads::Threads)
  kt_use_precompiled_headers(${name} ${pch})
  # One label per test: gtest_discover_tests flattens a list of labels.
  set(labels unit)
  if(ARG_THREADED)
    set(labels threaded)
  endif()
  set(env "QT_QPA_PLATFORM=offscreen")
  if(ARG_SLOW)
    gtest_discover_tests(${name}
      TEST_FILTER "${ARG_SLOW}"
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS "${labels}" ENVIRONMENT "${env}" TIMEOUT ${KT_SLOW_TEST_TIMEOUT} RUN_SERIAL TRUE)
    gtest_discover_tests(${name}
      TEST_FILTER "-${ARG_SLOW}"
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS "${labels}" ENVIRONMENT "${env}" TIMEOUT ${KT_TEST_TIMEOUT})
  elseif(ARG_TIMING)
    gtest_discover_tests(${name}
      TEST_FILTER "${ARG_TIMING}"
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS timing ENVIRONMENT "${env}" TIMEOUT ${KT_TEST_TIMEOUT} RUN_SERIAL TRUE)
    gtest_discover_tests(${name}
      TEST_FILTER "-${ARG_TIMING}"
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS "${labels}" ENVIRONMENT "${env}" TIMEOUT ${KT_TEST_TIMEOUT})
  else()
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS "${labels}" ENVIRONMENT "${env}" TIMEOUT ${KT_TEST_TIMEOUT})
  endif()
endfunction()
