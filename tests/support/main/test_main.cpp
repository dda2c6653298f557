// The real main of every test executable: it runs the one test file's entry
// that the command line names (see support/test_entry.h).
#include "support/test_registry.h"

#undef main

int main(int argc, char **argv) { return velmora::testing::run_registered_test(argc, argv); }
