#pragma once
// A guard that every test executable carries (linked in by tests/CMakeLists.txt):
// a question box (message box, input box, file dialog) left waiting with no
// answerer would hang the test until CTest kills it, so the guard answers
// it with its escape (or rejects it) once it has stayed up for a while,
// and fails the running test with the box's title and text.  A test's own
// answerer polls far more often than the guard, so a box the test means to
// answer is never taken from it.  Dialogs of the program's own making (the
// export dialog, the text dialog) are left to the tests that drive them.

#include <QStringList>

namespace velmora::testing {

// The boxes the guard closed so far in this process, as "title | text",
// oldest first; taking them empties the list.
QStringList take_modal_boxes_closed_by_guard();

// While one lives, a box the guard closes is recorded but fails no test: for
// the tests of the guard itself.
class ExpectUnansweredModalBox {
public:
    ExpectUnansweredModalBox();
    ~ExpectUnansweredModalBox();
    ExpectUnansweredModalBox(const ExpectUnansweredModalBox &) = delete;
    ExpectUnansweredModalBox &operator=(const ExpectUnansweredModalBox &) = delete;
};

}  // namespace velmora::testing
