/*
 * Keeps the process-wide list of test entries and starts one of them by name. Static initialisers
 * in the test files fill the list before main runs; main then hands over its arguments, and the
 * chosen entry's return value becomes its status.
 */
#include "support/test_registry.h"

#include "support/test_entry.h"

#include <QFileInfo>

#include <cstdio>

namespace velmora::testing {

namespace {

std::vector<RegisteredTest> &entries() {
    // Function-local, because registrations run during the static initialisation of other files,
    // whose order is not fixed: a namespace-scope vector might not be constructed yet.
    static std::vector<RegisteredTest> all;
    return all;
}

const RegisteredTest *find_test(const QByteArray &name) {
    for (const RegisteredTest &test : entries())
        if (test.name == name) return &test;
    return nullptr;
}

}  // namespace

QByteArray test_name_of(const char *source_file) {
    return QFileInfo(QString::fromLocal8Bit(source_file)).completeBaseName().toLocal8Bit();
}

bool register_test_entry(const char *source_file, TestEntry entry) {
    entries().push_back({test_name_of(source_file), entry});
    return true;
}

const std::vector<RegisteredTest> &registered_tests() { return entries(); }

int run_registered_test(int argc, char **argv) {
    const RegisteredTest *test = argc >= 2 ? find_test(QByteArray(argv[1])) : nullptr;
    const bool named_here = test != nullptr;
    if (!test) test = find_test(qgetenv(TEST_OBJECT_VARIABLE));
    if (!test) {
        std::fprintf(stderr, "usage: %s <test> [Qt Test arguments]\ntests:\n", argc > 0 ? argv[0] : "tests");
        for (const RegisteredTest &known : entries()) std::fprintf(stderr, "  %s\n", known.name.constData());
        return 2;
    }
    qputenv(TEST_OBJECT_VARIABLE, test->name);
    std::vector<char *> arguments{argv[0]};
    // `tests tst_x -v2` reaches the entry as `tests -v2`; a test found through the environment
    // keeps argv[1], which is then an argument of its own.
    for (int i = named_here ? 2 : 1; i < argc; ++i) arguments.push_back(argv[i]);
    const int count = int(arguments.size());
    arguments.push_back(nullptr);
    return test->entry(count, arguments.data());
}

}  // namespace velmora::testing
