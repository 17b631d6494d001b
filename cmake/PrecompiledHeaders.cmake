# Precompiled headers for the Qt libraries and the tests.
#
# A test file spends about two seconds of its compile in GoogleTest's headers
# and a window file three to four in Qt's, several times what its own code
# takes. Each group below compiles its headers once and every target of the
# group reuses them, which halves a build without a compiler cache (the tree
# is compiled twice in the test command).
#
# A target reuses a group's headers only if it is compiled with the same
# options, and with the same value for every define the host had, so each
# group has a host library of its own that links what its users link. The Qt
# test host leaves out Qt Test, whose defines name each test's own folder.
# GCC refuses a header that does not fit (-Winvalid-pch, an error here)
# rather than compiling something else.
#
# The groups hold what many files include; a file still includes what it uses,
# so that the tree also builds with KT_PRECOMPILED_HEADERS off.
option(KT_PRECOMPILED_HEADERS "Precompile the Qt and test framework headers" ON)

set(KT_PCH_STD_HEADERS <algorithm> <chrono> <cstdint> <functional> <map> <memory> <optional> <string> <vector>)
set(KT_PCH_QT_HEADERS
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QElapsedTimer> <QGridLayout> <QGroupBox>
  <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QMenuBar> <QObject>
  <QPlainTextEdit> <QPointer> <QPushButton> <QRadioButton> <QScrollArea> <QScrollBar> <QSignalBlocker>
  <QSpinBox> <QStatusBar> <QString> <QStringList> <QTabWidget> <QTableView> <QTableWidget> <QTextEdit>
  <QThread> <QTimer> <QTreeView> <QVBoxLayout> <QWidget>)

# kt_pch_host(<name> <headers> LIBS <libs>...)
function(kt_pch_host name)
  cmake_parse_arguments(ARG "" "" "HEADERS;LIBS" ${ARGN})
  set(source ${CMAKE_BINARY_DIR}/precompiled/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Host of the precompiled headers ${name}.\n")
  endif()
  add_library(${name} STATIC ${source})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

if(KT_PRECOMPILED_HEADERS)
  kt_pch_host(kt_pch_tests HEADERS <gtest/gtest.h> ${KT_PCH_STD_HEADERS} LIBS GTest::gtest Threads::Threads)
  if(KT_WITH_QT)
    kt_pch_host(kt_pch_qt HEADERS ${KT_PCH_STD_HEADERS} ${KT_PCH_QT_HEADERS} LIBS Qt6::Widgets)
    kt_pch_host(kt_pch_qt_tests HEADERS <gtest/gtest.h> ${KT_PCH_STD_HEADERS} ${KT_PCH_QT_HEADERS}
                LIBS GTest::gtest Threads::Threads Qt6::Widgets Qt6::PrintSupport)
  endif()
endif()

# kt_use_precompiled_headers(<target> <group>): <group> is kt_pch_tests,
# kt_pch_qt or kt_pch_qt_tests.
function(kt_use_precompiled_headers target group)
  if(KT_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${group})
    # GCC 12 loses track of which precompiled lines are system headers and,
    # when optimizing, reports its known false out-of-bounds warnings inside
    # std::string's operator+ as if it were ours. The sanitizer builds catch
    # real out-of-bounds accesses when the tests run.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE
        $<$<NOT:$<CONFIG:Debug>>:-Wno-array-bounds -Wno-stringop-overflow -Wno-restrict>)
    endif()
  endif()
endfunction()
