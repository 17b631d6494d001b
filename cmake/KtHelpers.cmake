# kt_library(<name> [QT] [DEPS <libs>...])
# One library per source folder. Sources are the folder's *.cpp files, so that
# adding a file needs no edit here. A folder without sources yet becomes an
# interface library, so programs can already link it.
function(kt_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${ex}$")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${KT_SOURCE_ROOT})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} Threads::Threads)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${KT_SOURCE_ROOT})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} Threads::Threads)
  endif()
endfunction()

# kt_gtest(<name> [THREADED] [QT] SOURCES <files>... LIBS <libs>...)
# One GoogleTest program. THREADED tests also run in the thread-sanitizer build;
# QT tests run on the offscreen platform.
set_property(GLOBAL PROPERTY KT_THREADED_TESTS "")
function(kt_gtest name)
  cmake_parse_arguments(ARG "THREADED;QT" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_QT AND NOT KT_WITH_QT)
    return()
  endif()
  if(KT_SANITIZER STREQUAL "thread" AND NOT ARG_THREADED)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  # Qt tests get a main that creates the application object first; a test
  # that defines its own main() keeps it (archives only fill what is missing).
  set(main_lib GTest::gtest_main)
  if(ARG_QT)
    set(main_lib kt_testsupport_qt)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${main_lib} kt_testsupport GTest::gtest GTest::gmock Threads::Threads)
  # One label per test: gtest_discover_tests flattens a list of labels.
  set(labels unit)
  if(ARG_THREADED)
    set(labels threaded)
  endif()
  set(env "QT_QPA_PLATFORM=offscreen")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${labels}" ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
