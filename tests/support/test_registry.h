#pragma once
// The test entries of one test executable, by name (see support/test_entry.h).

#include <QByteArray>

#include <vector>

namespace velmora::testing {

struct RegisteredTest {
    QByteArray name;
    int (*entry)(int argc, char **argv) = nullptr;
};

// The entries registered so far, in registration order.
const std::vector<RegisteredTest> &registered_tests();

// The base name of a source file path: "/a/b/tst_x.cpp" -> "tst_x".
QByteArray test_name_of(const char *source_file);

// Environment variable naming the test a test executable runs when its first
// argument names none: set by the executable for the processes it starts, so
// that a test which runs its own executable as a helper reaches itself.
inline constexpr char TEST_OBJECT_VARIABLE[] = "VELMORA_TEST_OBJECT";

// Runs the test that argv[1] names (then removed from the arguments) or, when
// argv[1] names none, the test TEST_OBJECT_VARIABLE names.  Without either it
// prints the names it knows and returns 2.
int run_registered_test(int argc, char **argv);

}  // namespace velmora::testing
