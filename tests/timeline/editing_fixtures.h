#pragma once
// The round trip every editing test runs: apply an edit to a small project,
// commit it through the real history controller, undo, redo, and check the
// project invariants after each of the three.  Later editing tests reuse it.

#include "history/history_controller.h"
#include "history/state_history_host.h"
#include "support/fake_host_services.h"
#include "project/project_model.h"
#include "support/history_fixtures.h"
#include "timeline/track_editing.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

namespace velmora::timeline::testing {

using velmora::testing::add_clip;
using velmora::testing::add_track;
using velmora::testing::make_clip;
using velmora::testing::make_track;
using velmora::testing::small_project;

struct EditFixture {
    StateHistoryHost host;
    velmora::testing::FakeHostServices services;
    std::unique_ptr<EditHistoryController> history;

    explicit EditFixture(ProjectState state = small_project()) {
        host.state = std::move(state);
        services.sequence = true;
        history = std::make_unique<EditHistoryController>(host, services);
        history->_reset_history();
    }
    ProjectState &state() { return host.state; }
    Json capture() { return editable_snapshot(host.state).to_json(); }

    bool run(bool redo) {
        QSignalSpy spy(history.get(), &EditHistoryController::history_restore_finished);
        if (redo) history->redo();
        else history->undo();
        if (spy.isEmpty() && !spy.wait(velmora::testing::scaled_ms(2000))) return false;
        return spy.takeFirst().at(0).toBool();
    }
};

// Fails the running test with the broken rules, if any.
// A fake host's edit road over a plain state, as the project model runs it:
// all or nothing, and a change is recorded once, by the edit's recorder or
// else by `commit`.
inline EditResult apply_edit_to(ProjectState &state, const QString &label, const ProjectEdit &edit,
                                const EditHint &hint, const EditRecorder &record,
                                const std::function<void(const QString &)> &commit) {
    EditResult result;
    ProjectState next = state;
    if (std::optional<QString> refusal = edit(next)) {
        result.refusal = *refusal;
        return result;
    }
    result.applied = true;
    result.changes = diff_project_states(state, next, hint.clips);
    if (!hint.metric_prefix.isEmpty()) result.changes.metric_prefix = hint.metric_prefix;
    if (result.changes.empty()) return result;
    state = std::move(next);
    if (record) record(label, result.changes);
    else commit(label);
    return result;
}

inline void verify_invariants(const ProjectState &state) {
    const QStringList broken = check_project_invariants(state);
    QVERIFY2(broken.isEmpty(), broken.join(QStringLiteral("; ")).toUtf8().constData());
}

// Applies `edit` (which commits exactly one history step), then undoes and
// redoes it, comparing with the states before and after and checking the
// invariants at each point.  `check_after` inspects the applied state.
inline void round_trip(EditFixture &f, const std::function<void()> &edit,
                       const std::function<void(const ProjectState &)> &check_after = {}) {
    verify_invariants(f.state());
    if (QTest::currentTestFailed()) return;
    const Json before = f.capture();
    const qsizetype steps = f.history->undo_stack().size();
    edit();
    verify_invariants(f.state());
    QCOMPARE(f.history->undo_stack().size(), steps + 1);
    if (check_after) check_after(f.state());
    if (QTest::currentTestFailed()) return;
    const Json after = f.capture();
    QVERIFY(f.run(false));
    verify_invariants(f.state());
    QVERIFY2(f.capture() == before, "undo did not restore the state before the edit");
    QVERIFY(f.run(true));
    verify_invariants(f.state());
    QVERIFY2(f.capture() == after, "redo did not restore the state after the edit");
    if (check_after) check_after(f.state());
}

}  // namespace velmora::timeline::testing
