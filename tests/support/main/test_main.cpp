// The real main of every test executable: it runs the one test file's entry
// that the command line names (see support/test_entry.h).
#include "support/test_registry.h"

#include <cstdio>
#include <cstdlib>

#undef main

int main(int argc, char **argv) {
    const int status = velmora::testing::run_registered_test(argc, argv);
    // The test's application is gone and its outcome written.  What is left
    // for the exit handlers are libraries' statics, and one of them (the
    // multimedia module's sound server connection) can deadlock stopping its
    // thread at exit, which aborted a test that had passed: the process ends
    // here without them.
    std::fflush(nullptr);
    std::_Exit(status);
}
