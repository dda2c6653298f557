#pragma once
// Seen first by every test source (through the tests' precompiled headers,
// or a forced include where those are off); never included by hand.
//
// 1. The tests of one folder are linked into one executable.  Each tst_*.cpp
//    keeps its own QTEST_MAIN (or its own main, for a test that prepares the
//    environment before its application starts): `main` is renamed to a
//    function private to the file, registered under the file's name, and the
//    executable's real main runs the one the command line names.
// 2. The waits of Qt Test that end on a condition (the QTRY_ macros,
//    QTest::qWaitFor, qWaitForWindowExposed, qWaitForWindowActive) keep the
//    timeout each names, Qt Test's own default included, multiplied by the
//    machine's time factor (support/test_time.h).  Other waits with a
//    deadline (QSignalSpy::wait, QProcess::waitFor..., loops on a deadline)
//    say so with testing::scaled_ms or testing::scaled_deadline.

#include "support/test_time.h"

#include <QTest>
#ifdef QT_WIDGETS_LIB
#include <QWidget>
#endif

namespace velmora::testing {

using TestEntry = int (*)(int argc, char **argv);

// Records a test file's entry under the file's base name (tst_name); the
// registration runs before the executable's main.  Returns true.
bool register_test_entry(const char *source_file, TestEntry entry);

}  // namespace velmora::testing

// `int main(int argc, char **argv) {...}` in a test file becomes a declared,
// registered, file-private `velmora_test_entry_<n>` (`int static` is a valid
// order of the same declaration specifiers).  The number keeps the entries
// of test files compiled in one unit apart.
#define VELMORA_TEST_CONCAT_(a, b) a##b
#define VELMORA_TEST_NAME_(base, n) VELMORA_TEST_CONCAT_(base, n)
#define VELMORA_TEST_MAIN_(n)                                                                              \
    static VELMORA_TEST_NAME_(velmora_test_entry_, n)(int, char **);                                       \
    [[maybe_unused]] static const bool VELMORA_TEST_NAME_(velmora_test_registered_, n) =                   \
        ::velmora::testing::register_test_entry(__FILE__, &VELMORA_TEST_NAME_(velmora_test_entry_, n));    \
    static int VELMORA_TEST_NAME_(velmora_test_entry_, n)
#define main VELMORA_TEST_MAIN_(__COUNTER__)

namespace velmora::testing {

// Selects the scaled forms of Qt Test's condition waits below.
struct ScaledWait {};

}  // namespace velmora::testing

namespace QTest {

template <typename Condition>
bool qWaitFor(::velmora::testing::ScaledWait, Condition condition, int timeout = 5000) {
    return qWaitFor(condition, ::velmora::testing::scaled_ms(timeout));
}
inline bool qWaitForWindowExposed(::velmora::testing::ScaledWait, QWindow *window, int timeout = 5000) {
    return qWaitForWindowExposed(window, ::velmora::testing::scaled_ms(timeout));
}
inline bool qWaitForWindowActive(::velmora::testing::ScaledWait, QWindow *window, int timeout = 5000) {
    return qWaitForWindowActive(window, ::velmora::testing::scaled_ms(timeout));
}
#ifdef QT_WIDGETS_LIB
inline bool qWaitForWindowExposed(::velmora::testing::ScaledWait, QWidget *widget, int timeout = 5000) {
    return qWaitForWindowExposed(widget, ::velmora::testing::scaled_ms(timeout));
}
inline bool qWaitForWindowActive(::velmora::testing::ScaledWait, QWidget *widget, int timeout = 5000) {
    return qWaitForWindowActive(widget, ::velmora::testing::scaled_ms(timeout));
}
#endif

}  // namespace QTest

#define qWaitFor(...) qWaitFor(::velmora::testing::ScaledWait{}, __VA_ARGS__)
#define qWaitForWindowExposed(...) qWaitForWindowExposed(::velmora::testing::ScaledWait{}, __VA_ARGS__)
#define qWaitForWindowActive(...) qWaitForWindowActive(::velmora::testing::ScaledWait{}, __VA_ARGS__)

#undef QTRY_IMPL
#define QTRY_IMPL(expr, timeout) ::velmora::testing::try_until([&]() -> bool { return bool(expr); }, (timeout));
