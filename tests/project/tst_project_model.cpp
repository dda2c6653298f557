// The project model: an edit goes through whole or not at all, is committed
// once and announced with the differences; a restore is announced the same
// way and never committed.  Runs on a fake commit host, without the window.
#include "project/project_invariants.h"
#include "project/project_model.h"

#include "core/errors.h"
#include "support/history_fixtures.h"

#include <QSignalSpy>
#include <stdexcept>
#include <QTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

struct FakeCommitHost : ProjectCommitHost {
    struct Commit {
        QString label;
        ChangeSet changes;
        ProjectState state_seen;  // the model's state when the commit came
    };
    const ProjectModel *model = nullptr;
    QList<Commit> commits;
    void commit_edit(const QString &label, const ChangeSet &changes) override {
        commits.append({label, changes, model->state()});
    }
};

struct Fixture {
    ProjectModel model;
    FakeCommitHost host;
    Fixture() {
        host.model = &model;
        model.set_commit_host(&host);
        model.restore(small_project());
    }
};

QSet<QString> ids(std::initializer_list<const char *> list) {
    QSet<QString> out;
    for (const char *id : list) out.insert(QString::fromLatin1(id));
    return out;
}

}  // namespace

class TestProjectModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each kind of edit is reported in its own part of the change set, and
    // nothing else is.
    void edits_report_what_they_changed_data() {
        QTest::addColumn<QString>("edit");
        QTest::newRow("move clip") << "move clip";
        QTest::newRow("add clip") << "add clip";
        QTest::newRow("remove clip") << "remove clip";
        QTest::newRow("rename track") << "rename track";
        QTest::newRow("add track") << "add track";
        QTest::newRow("marker") << "marker";
        QTest::newRow("canvas") << "canvas";
        QTest::newRow("export queue") << "export queue";
        QTest::newRow("selection") << "selection";
        QTest::newRow("clip order") << "clip order";
    }
    void edits_report_what_they_changed() {
        QFETCH(QString, edit);
        ChangeSet expected;
        ProjectEdit function;
        if (edit == "move clip") {
            function = [](ProjectState &s) {
                s.layers.at("v2").start_ms += 100;
                s.layers.at("v2").end_ms += 100;
                return std::nullopt;
            };
            expected.changed_clips = ids({"v2"});
        } else if (edit == "add clip") {
            function = [](ProjectState &s) {
                add_clip(s, make_clip("x2", ClipKind::Text, "t1", 1, 3000, 3500));
                return std::nullopt;
            };
            expected.added_clips = ids({"x2"});
            expected.structure = true;
        } else if (edit == "remove clip") {
            function = [](ProjectState &s) {
                s.layers.erase("v1");
                return std::nullopt;
            };
            expected.removed_clips = ids({"v1"});
            expected.structure = true;
        } else if (edit == "rename track") {
            function = [](ProjectState &s) {
                s.tracks.at("t0").name = "bottom";
                return std::nullopt;
            };
            expected.changed_tracks = ids({"t0"});
        } else if (edit == "add track") {
            function = [](ProjectState &s) {
                add_track(s, make_track("t2", 2));
                return std::nullopt;
            };
            expected.added_tracks = ids({"t2"});
            expected.structure = true;
        } else if (edit == "marker") {
            function = [](ProjectState &s) {
                s.timeline_markers.push_back(Marker{"00000000b1", 900, "m"});
                return std::nullopt;
            };
            expected.markers = true;
        } else if (edit == "canvas") {
            function = [](ProjectState &s) {
                s.canvas_width = 1920;
                return std::nullopt;
            };
            expected.settings = true;
        } else if (edit == "export queue") {
            function = [](ProjectState &s) {
                s.export_queue.clear();
                sync_keep_ranges_from_queue(s);
                return std::nullopt;
            };
            expected.export_queue = true;
        } else if (edit == "selection") {
            function = [](ProjectState &s) {
                s.selected_layer_ids = {"x1"};
                s.selected_layer_id = "x1";
                return std::nullopt;
            };
            expected.selection = true;
        } else {
            // The same clips in another order: rows are laid out anew.
            function = [](ProjectState &s) {
                const LayerState first = s.layers.at("v1");
                s.layers.erase("v1");
                add_clip(s, first);
                return std::nullopt;
            };
            expected.structure = true;
        }
        Fixture f;
        QSignalSpy spy(&f.model, &ProjectModel::changed);
        const EditResult result = f.model.apply(edit, function);
        QVERIFY(result.applied);
        QCOMPARE(result.changes, expected);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).value<ChangeSet>(), expected);
        QCOMPARE(f.host.commits.size(), 1);
        QCOMPARE(f.host.commits[0].label, edit);
        QCOMPARE(f.host.commits[0].changes, expected);
        const QStringList broken = check_project_invariants(f.model.state());
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join("; ")));
    }

    // The host commits after the model holds the edit, so what it captures
    // is the state after the edit.
    void the_commit_sees_the_edited_state() {
        Fixture f;
        f.model.apply("move", [](ProjectState &s) {
            s.layers.at("x1").start_ms = 1500;
            return std::nullopt;
        });
        QCOMPARE(f.host.commits.size(), 1);
        QCOMPARE(f.host.commits[0].state_seen.layers.at("x1").start_ms, 1500);
    }

    // The owner can tell an edit's own run from the model's announcement
    // that follows it, also after an edit that threw.
    void applying_only_while_the_edit_runs() {
        Fixture f;
        QVERIFY(!f.model.applying());
        bool during = false;
        bool in_announcement = true;
        connect(&f.model, &ProjectModel::changed, this, [&] { in_announcement = f.model.applying(); });
        f.model.apply("move", [&](ProjectState &s) {
            during = f.model.applying();
            s.layers.at("x1").start_ms = 1500;
            return std::nullopt;
        });
        QVERIFY(during);
        QVERIFY(!in_announcement);
        QVERIFY(!f.model.applying());
        try {
            f.model.apply("throws", [](ProjectState &) -> std::optional<QString> { throw std::runtime_error("x"); });
        } catch (const std::runtime_error &) {
        }
        QVERIFY(!f.model.applying());
    }

    // A follower must not change what it follows: an edit asked from a slot
    // of `changed` does not run, says why, and the announced state stays
    // the state every follower sees; asked again afterwards, it runs.
    void an_edit_asked_while_announcing_is_refused_data() {
        QTest::addColumn<bool>("after_restore");
        QTest::addColumn<bool>("one_clip");
        QTest::newRow("apply, announcing an edit") << false << false;
        QTest::newRow("apply_to_clip, announcing an edit") << false << true;
        QTest::newRow("apply, announcing a restore") << true << false;
        QTest::newRow("apply_to_clip, announcing a restore") << true << true;
    }
    void an_edit_asked_while_announcing_is_refused() {
        QFETCH(bool, after_restore);
        QFETCH(bool, one_clip);
        Fixture f;
        const auto nested = [&] {
            if (one_clip)
                return f.model.apply_to_clip("nested", "v2", [](LayerState &clip) -> std::optional<QString> {
                    clip.start_ms = 4200;
                    return std::nullopt;
                });
            return f.model.apply("nested", [](ProjectState &s) -> std::optional<QString> {
                s.layers.at("v2").start_ms = 4200;
                return std::nullopt;
            });
        };
        QList<EditResult> asked;
        QList<bool> announcing_seen;
        int announcements = 0;
        const QMetaObject::Connection follower = connect(&f.model, &ProjectModel::changed, this, [&] {
            ++announcements;
            announcing_seen << f.model.announcing();
            asked << nested();
        });
        const std::int64_t v2_before = f.model.state().layers.at("v2").start_ms;
        QVERIFY(!f.model.announcing());
        if (after_restore) {
            ProjectState restored = f.model.state();
            restored.layers.at("x1").start_ms = 1500;
            f.model.restore(restored);
        } else {
            f.model.apply("move", [](ProjectState &s) {
                s.layers.at("x1").start_ms = 1500;
                return std::nullopt;
            });
        }
        disconnect(follower);
        QCOMPARE(announcements, 1);
        QCOMPARE(announcing_seen, QList<bool>{true});
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].refused_while_announcing);
        QVERIFY(!asked[0].applied);
        QVERIFY(asked[0].changes.empty());
        QVERIFY(!f.model.announcing());
        QCOMPARE(f.model.state().layers.at("x1").start_ms, std::int64_t(1500));
        QCOMPARE(f.model.state().layers.at("v2").start_ms, v2_before);
        QCOMPARE(f.host.commits.size(), after_restore ? 0 : 1);

        const EditResult later = nested();
        QVERIFY(later.applied);
        QVERIFY(!later.refused_while_announcing);
        QCOMPARE(f.model.state().layers.at("v2").start_ms, std::int64_t(4200));
    }

    // A refusal and a thrown error both leave the state exactly as it was,
    // even when the edit had already changed its copy.
    void refused_edits_change_nothing_data() {
        QTest::addColumn<bool>("throws");
        QTest::newRow("refusal") << false;
        QTest::newRow("error") << true;
    }
    void refused_edits_change_nothing() {
        QFETCH(bool, throws);
        Fixture f;
        const ProjectState before = f.model.state();
        QSignalSpy spy(&f.model, &ProjectModel::changed);
        const EditResult result = f.model.apply("edit", [throws](ProjectState &s) -> std::optional<QString> {
            s.layers.erase("v1");
            s.tracks.at("t0").locked = true;
            if (throws) throw ValueError(QStringLiteral("bad value"));
            return QStringLiteral("locked");
        });
        QVERIFY(!result.applied);
        QCOMPARE(result.refusal, throws ? QStringLiteral("bad value") : QStringLiteral("locked"));
        QVERIFY(f.model.state().layers.contains("v1"));
        QVERIFY(!f.model.state().tracks.at("t0").locked);
        QCOMPARE(f.model.state().layers.keys(), before.layers.keys());
        QCOMPARE(spy.size(), 0);
        QVERIFY(f.host.commits.isEmpty());
    }

    // One model through a run of edits, refusals among them, against the
    // same edits on plain copies: after each, the model holds exactly the
    // copy's state and announces the difference the copies give.  The model
    // runs edits on storage it keeps between them, so a run shows what one
    // edit alone cannot: a refusal after an applied edit, a project growing
    // past and shrinking below what the last edit held.
    void a_run_of_edits_matches_edits_on_copies() {
        struct Step {
            const char *name;
            ProjectEdit edit;
            QStringList hint;  // empty: no hint
        };
        const auto ok = [](const std::function<void(ProjectState &)> &change) -> ProjectEdit {
            return [change](ProjectState &s) -> std::optional<QString> {
                change(s);
                return std::nullopt;
            };
        };
        const QList<Step> steps = {
            {"move", ok([](ProjectState &s) {
                 s.layers.at("v2").start_ms += 500;
                 s.layers.at("v2").end_ms += 500;
                 recalculate_project_duration(s);
             }), {"v2"}},
            {"trim", ok([](ProjectState &s) { s.layers.at("x1").end_ms = 2500; }), {"x1"}},
            {"split", ok([](ProjectState &s) {
                 LayerState right = s.layers.at("v1");
                 right.layer_id = right.name = "v1b";
                 right.start_ms = 2000;
                 s.layers.at("v1").end_ms = 2000;
                 add_clip(s, right);
                 s.selected_layer_id = "v1b";
                 s.selected_layer_ids = {"v1b"};
             }), {"v1"}},
            {"refused delete", [](ProjectState &s) -> std::optional<QString> {
                 s.layers.erase("v1");
                 s.layers.erase("v1b");
                 s.timeline_markers.clear();
                 return QStringLiteral("locked");
             }, {"v1", "v1b"}},
            {"paste", ok([](ProjectState &s) {
                 for (int i = 0; i < 6; ++i)
                     add_clip(s, make_clip(QStringLiteral("p%1").arg(i), ClipKind::Text, "t1", 1, 7000 + i * 500,
                                           7400 + i * 500));
                 recalculate_project_duration(s);
             }), {}},
            {"throwing edit", [](ProjectState &s) -> std::optional<QString> {
                 add_clip(s, make_clip("ghost", ClipKind::Text, "t1", 1, 0, 100));
                 s.tracks.at("t1").locked = true;
                 throw ValueError(QStringLiteral("bad value"));
             }, {"ghost"}},
            {"delete", ok([](ProjectState &s) {
                 for (const QString &id : {"p1", "p2", "p3", "v2"}) s.layers.erase(id);
             }), {}},
            {"track add", ok([](ProjectState &s) { add_track(s, make_track("t2", 2)); }), {}},
            {"track remove", ok([](ProjectState &s) { s.tracks.erase("t2"); }), {}},
            {"marker", ok([](ProjectState &s) {
                 s.timeline_markers.push_back(Marker{"00000000b1", 900, "m", "#ffca28"});
             }), {}},
            {"selection only", ok([](ProjectState &s) {
                 s.selected_layer_id = "x1";
                 s.selected_layer_ids = {"x1", "p0"};
             }), {}},
        };
        Fixture f;
        ProjectState expected_state = f.model.state();
        for (const Step &step : steps) {
            ProjectState after = expected_state;
            std::optional<QString> refusal;
            try {
                refusal = step.edit(after);
            } catch (const Error &error) {
                refusal = error.message();
            }
            const QStringList *hint = step.hint.isEmpty() ? nullptr : &step.hint;
            const ChangeSet expected = diff_project_states(expected_state, after, hint);
            const qsizetype commits = f.host.commits.size();
            QSignalSpy spy(&f.model, &ProjectModel::changed);
            const EditResult result = f.model.apply(step.name, step.edit, hint);
            QVERIFY2(result.applied == !refusal, step.name);
            if (refusal) {
                QCOMPARE(result.refusal, *refusal);
                QCOMPARE(spy.size(), 0);
                QCOMPARE(f.host.commits.size(), commits);
            } else {
                expected_state = after;
                QCOMPARE(result.changes, expected);
                QVERIFY2(!expected.empty(), step.name);
                QCOMPARE(spy.size(), 1);
                QCOMPARE(spy.at(0).at(0).value<ChangeSet>(), expected);
                QCOMPARE(f.host.commits.size(), commits + 1);
                QCOMPARE(f.host.commits.last().changes, expected);
            }
            // The whole state, every clip compared: exactly the copy's.
            QVERIFY2(diff_project_states(f.model.state(), expected_state).empty(), step.name);
            QCOMPARE(f.model.state().layers.keys(), expected_state.layers.keys());
            QCOMPARE(f.model.state().tracks.keys(), expected_state.tracks.keys());
        }
        QCOMPARE(f.model.state().layers.keys(), QStringList({"v1", "x1", "v1b", "p0", "p4", "p5"}));
    }

    // An edit its commit starts (recording one step may apply another) runs
    // on a state of its own: both land, each announced with its own change.
    void an_edit_applied_from_a_commit_lands_with_its_own() {
        struct NestingHost : ProjectCommitHost {
            ProjectModel *model = nullptr;
            QStringList labels;
            void commit_edit(const QString &label, const ChangeSet &) override {
                labels.append(label);
                if (label != "outer") return;
                model->apply("inner", [](ProjectState &s) {
                    s.layers.at("x1").opacity = 0.5;
                    return std::nullopt;
                });
            }
        };
        ProjectModel model;
        NestingHost host;
        host.model = &model;
        model.restore(small_project());
        model.set_commit_host(&host);
        QSignalSpy spy(&model, &ProjectModel::changed);
        const EditResult outer = model.apply("outer", [](ProjectState &s) {
            s.layers.erase("v2");
            return std::nullopt;
        });
        QCOMPARE(outer.changes.removed_clips, ids({"v2"}));
        QCOMPARE(host.labels, QStringList({"outer", "inner"}));
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1).at(0).value<ChangeSet>().changed_clips, ids({"x1"}));
        QVERIFY(!model.state().layers.contains("v2"));
        QCOMPARE(model.state().layers.at("x1").opacity, 0.5);
        QCOMPARE(model.state().layers.keys(), QStringList({"v1", "x1"}));
    }

    // An edit that changed nothing is neither announced nor committed.
    void an_edit_without_effect_is_silent() {
        Fixture f;
        QSignalSpy spy(&f.model, &ProjectModel::changed);
        const EditResult result = f.model.apply("nothing", [](ProjectState &s) {
            s.layers.at("v1").start_ms = s.layers.at("v1").start_ms;
            return std::nullopt;
        });
        QVERIFY(result.applied);
        QVERIFY(result.changes.empty());
        QCOMPARE(spy.size(), 0);
        QVERIFY(f.host.commits.isEmpty());
    }

    // An edit of one clip's record: applied, it leaves every other part of
    // the state as it was, is announced as that one changed clip and
    // committed once; refused, thrown, empty or aimed at a missing clip, it
    // changes, announces and commits nothing.  The record keeps its id.
    void a_clip_edit_touches_its_clip_alone_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("kind");  // move, rename id, refuse, throw, nothing
        QTest::addColumn<bool>("applied");
        QTest::addColumn<bool>("changed");
        QTest::newRow("moved") << "x1" << "move" << true << true;
        QTest::newRow("id written back") << "x1" << "rename id" << true << true;
        QTest::newRow("refused after writing") << "x1" << "refuse" << false << false;
        QTest::newRow("thrown after writing") << "x1" << "throw" << false << false;
        QTest::newRow("no effect") << "x1" << "nothing" << true << false;
        QTest::newRow("missing clip") << "gone" << "move" << false << false;
    }
    void a_clip_edit_touches_its_clip_alone() {
        QFETCH(QString, clip);
        QFETCH(QString, kind);
        QFETCH(bool, applied);
        QFETCH(bool, changed);
        Fixture f;
        ProjectState expected = f.model.state();
        QSignalSpy spy(&f.model, &ProjectModel::changed);
        const EditResult result =
            f.model.apply_to_clip("drag", clip, [&kind](LayerState &c) -> std::optional<QString> {
                if (kind == "nothing") return std::nullopt;
                c.start_ms += 250;
                c.opacity = 0.5;
                if (kind == "rename id") c.layer_id = QStringLiteral("other");
                if (kind == "throw") throw ValueError(QStringLiteral("bad value"));
                if (kind == "refuse") return QStringLiteral("locked");
                return std::nullopt;
            });
        QCOMPARE(result.applied, applied);
        QCOMPARE(result.refusal, kind == "throw" ? QStringLiteral("bad value")
                                 : kind == "refuse" ? QStringLiteral("locked")
                                                    : QString());
        if (changed) {
            LayerState &edited = expected.layers.at(clip);
            edited.start_ms += 250;
            edited.opacity = 0.5;
        }
        // Every clip and track, in order, is the one expected.
        const ProjectState &held = f.model.state();
        QCOMPARE(held.layers.keys(), expected.layers.keys());
        for (const auto &[id, record] : expected.layers)
            QVERIFY2(held.layers.at(id) == record, qPrintable(id));
        QCOMPARE(held.tracks.keys(), expected.tracks.keys());
        for (const auto &[id, track] : expected.tracks) QVERIFY2(held.tracks.at(id) == track, qPrintable(id));
        QCOMPARE(spy.size(), changed ? 1 : 0);
        QCOMPARE(f.host.commits.size(), changed ? 1 : 0);
        if (!changed) return;
        ChangeSet wanted;
        wanted.changed_clips = {clip};
        QCOMPARE(spy.at(0).at(0).value<ChangeSet>(), wanted);
        QCOMPARE(f.host.commits[0].label, QStringLiteral("drag"));
        QCOMPARE(f.host.commits[0].changes, wanted);
        QCOMPARE(f.host.commits[0].state_seen.layers.at(clip).start_ms, expected.layers.at(clip).start_ms);
        // The same edit over the whole state reports the same changes.
        ProjectState whole = f.model.state();
        whole.layers.at(clip).opacity = 0.25;
        QCOMPARE(diff_project_states(f.model.state(), whole), wanted);
    }

    // Undo and redo hand their states to restore: the same announcement, no
    // commit, and the state after equal to the one given.  A restore that
    // changed nothing is still announced, empty.
    void restore_announces_and_never_commits() {
        Fixture f;
        const ProjectState before = f.model.state();
        f.model.apply("add", [](ProjectState &s) {
            add_clip(s, make_clip("x2", ClipKind::Text, "t1", 1, 3000, 3500));
            s.layers.at("v1").opacity = 0.5;
            return std::nullopt;
        });
        const ProjectState after = f.model.state();
        QSignalSpy spy(&f.model, &ProjectModel::changed);
        const ChangeSet undo = f.model.restore(before);
        QCOMPARE(undo.removed_clips, ids({"x2"}));
        QCOMPARE(undo.changed_clips, ids({"v1"}));
        QVERIFY(undo.structure);
        QCOMPARE(f.model.state().layers.keys(), before.layers.keys());
        QVERIFY(f.model.state().layers.at("v1") == before.layers.at("v1"));
        const ChangeSet redo = f.model.restore(after);
        QCOMPARE(redo.added_clips, ids({"x2"}));
        QCOMPARE(redo.changed_clips, ids({"v1"}));
        QCOMPARE(spy.size(), 2);
        QVERIFY(f.model.restore(after).empty());
        QCOMPARE(spy.size(), 3);
        QCOMPARE(f.host.commits.size(), 1);  // the edit only
        // The announcement names the operation that restored the state, the
        // history's own patch when none is named.
        QCOMPARE(undo.metric_prefix, QStringLiteral("history-patch"));
        f.model.restore(before, nullptr, QStringLiteral("track-lock"));
        QCOMPARE(spy.last().at(0).value<ChangeSet>().metric_prefix, QStringLiteral("track-lock"));
    }

    // An edit's recorder records its step in place of the commit host's
    // default one, once the model holds the new state and has announced
    // it; an edit the recorder starts is recorded on its own, by the commit
    // host; an edit without a recorder, and a clip edit, go to the host.
    void the_recorder_takes_the_step_in_place_of_the_host() {
        Fixture f;
        QSignalSpy spy(&f.model, &ProjectModel::changed);
        QStringList recorded;
        const EditResult moved = f.model.apply(
            "move",
            [](ProjectState &s) {
                s.layers.at("v2").start_ms += 100;
                return std::nullopt;
            },
            EditHint(nullptr, QStringLiteral("edit-patch")),
            [&](const QString &label, const ChangeSet &changes) {
                QCOMPARE(spy.size(), 1);
                QCOMPARE(changes.changed_clips, ids({"v2"}));
                QCOMPARE(f.model.state().layers.at("v2").start_ms, std::int64_t(4100));
                recorded << label;
                f.model.apply("nested", [](ProjectState &s) {
                    s.layers.at("x1").opacity = 0.25;
                    return std::nullopt;
                });
            });
        QVERIFY(moved.applied);
        QCOMPARE(moved.changes.metric_prefix, QStringLiteral("edit-patch"));
        QCOMPARE(recorded, QStringList{"move"});
        QCOMPARE(f.host.commits.size(), 1);
        QCOMPARE(f.host.commits.first().label, QStringLiteral("nested"));
        QCOMPARE(f.host.commits.first().changes.changed_clips, ids({"x1"}));
        // An edit that changes nothing records nothing.
        f.model.apply("none", [](ProjectState &) { return std::nullopt; }, {},
                      [&](const QString &label, const ChangeSet &) { recorded << label; });
        QCOMPARE(recorded, QStringList{"move"});
        // A clip edit takes its recorder too.
        f.model.apply_to_clip("drag", "v1", [](LayerState &clip) -> std::optional<QString> {
            clip.opacity = 0.5;
            return std::nullopt;
        }, [&](const QString &label, const ChangeSet &) { recorded << label; });
        QCOMPARE(recorded, (QStringList{"move", "drag"}));
        QCOMPARE(f.host.commits.size(), 1);
    }

    // A restore's options reach its announcement; an edit's never set them.
    void restore_options_reach_the_announcement() {
        Fixture f;
        const ProjectState before = f.model.state();
        const EditResult edited = f.model.apply("move", [](ProjectState &s) {
            s.layers.at("v2").start_ms += 100;
            return std::nullopt;
        });
        QVERIFY(!edited.changes.whole_state && !edited.changes.rebuild_views);
        RestoreOptions whole;
        whole.whole_state = true;
        const ChangeSet loaded = f.model.restore(before, nullptr, {}, whole);
        QVERIFY(loaded.whole_state && !loaded.rebuild_views);
        RestoreOptions rows;
        rows.rebuild_views = true;
        const ChangeSet rebuilt = f.model.restore(before, nullptr, {}, rows);
        QVERIFY(!rebuilt.whole_state && rebuilt.rebuild_views);
    }

    // The clip admission completes the clips an edit or a restore adds,
    // and only those, before the model takes the state: what it settles is
    // part of the one announced and committed change.  An Error it throws
    // refuses the edit and leaves the state as it was.
    void added_clips_pass_the_admission() {
        Fixture f;
        QStringList admitted;
        bool fail = false;
        f.model.set_clip_admission([&](ProjectState &state, const QStringList &added) {
            admitted << added;
            if (fail) throw RuntimeError(QStringLiteral("no source"));
            for (const QString &id : added) {
                LayerState &clip = state.layers.at(id);
                if (clip.kind == ClipKind::Base) clip.kind = ClipKind::Video;
                if (!state.tracks.contains(clip.track_id)) {
                    TrackState track;
                    track.track_id = clip.track_id;
                    track.order = 9;
                    state.tracks.insert_or_assign(track.track_id, track);
                }
            }
        });
        QSignalSpy spy(&f.model, &ProjectModel::changed);
        const EditResult added = f.model.apply("add", [](ProjectState &s) {
            add_clip(s, make_clip("b1", ClipKind::Base, "t9", 2, 0, 500));
            s.layers.at("v1").opacity = 0.5;
            return std::nullopt;
        });
        QVERIFY(added.applied);
        QCOMPARE(admitted, QStringList{"b1"});
        QCOMPARE(f.model.state().layers.at("b1").kind, ClipKind::Video);
        QVERIFY(f.model.state().tracks.contains("t9"));
        QCOMPARE(added.changes.added_tracks, ids({"t9"}));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(f.host.commits.size(), 1);
        QVERIFY(f.host.commits.last().state_seen.layers.at("b1").kind == ClipKind::Video);

        // An edit adding nothing admits nothing.
        admitted.clear();
        f.model.apply("move", [](ProjectState &s) {
            s.layers.at("v2").start_ms += 10;
            return std::nullopt;
        });
        QCOMPARE(admitted, QStringList());

        // A refusing admission: the edit is refused with its message.
        fail = true;
        const ProjectState held = f.model.state();
        const EditResult refused = f.model.apply("add", [](ProjectState &s) {
            add_clip(s, make_clip("b2", ClipKind::Base, "t8", 3, 0, 500));
            return std::nullopt;
        });
        QVERIFY(!refused.applied);
        QCOMPARE(refused.refusal, QStringLiteral("no source"));
        QCOMPARE(f.model.state().layers.keys(), held.layers.keys());
        QCOMPARE(f.model.state().tracks.keys(), held.tracks.keys());
        QCOMPARE(spy.size(), 2);
        fail = false;

        // A restore's added clips pass it as well; the kept ones do not.
        admitted.clear();
        ProjectState restored = held;
        add_clip(restored, make_clip("b3", ClipKind::Base, "t0", 0, 6000, 7000));
        f.model.restore(restored);
        QCOMPARE(admitted, QStringList{"b3"});
        QCOMPARE(f.model.state().layers.at("b3").kind, ClipKind::Video);
    }

    // Source facts a probe settled reach the model as changed clips: only
    // the records that differ are announced, a clip the project lacks is
    // ignored, nothing is committed, and the next edit's difference starts
    // from the facts (they never show up as part of the user's edit).
    void source_facts_are_announced_without_a_commit() {
        Fixture f;
        QSignalSpy spy(&f.model, &ProjectModel::changed);
        LayerState probed = f.model.state().layers.at("v1");
        probed.source_duration_ms += 1500;
        probed.end_ms += 1500;
        LayerState same = f.model.state().layers.at("v2");
        LayerState gone = make_clip("zz", ClipKind::Video, "t0", 0, 0, 1000);
        const ChangeSet changes = f.model.follow_sources({probed, same, gone}, QStringLiteral("source-probe"));
        QCOMPARE(changes.changed_clips, ids({"v1"}));
        QVERIFY(changes.added_clips.isEmpty() && changes.removed_clips.isEmpty() && !changes.structure);
        QCOMPARE(changes.metric_prefix, QStringLiteral("source-probe"));
        QCOMPARE(spy.size(), 1);
        QVERIFY(f.model.state().layers.at("v1") == probed);
        QVERIFY(!f.model.state().layers.contains("zz"));
        QVERIFY(f.host.commits.isEmpty());
        // Facts already held: nothing to announce.
        QVERIFY(f.model.follow_sources({probed}).empty());
        QCOMPARE(spy.size(), 1);
        const EditResult moved = f.model.apply("move", [](ProjectState &s) {
            s.layers.at("v2").start_ms += 100;
            return std::nullopt;
        });
        QCOMPARE(moved.changes.changed_clips, ids({"v2"}));
        QCOMPARE(f.host.commits.size(), 1);
    }

    // What the model takes silently (the selection and the playhead the
    // views already show) is the base of the next difference, and no clip
    // record reaches the model but through an announced change: restoring
    // the earlier state names the view's members and no clip.
    void silently_followed_values_are_the_next_base() {
        Fixture f;
        const ProjectState earlier = f.model.state();
        QSignalSpy spy(&f.model, &ProjectModel::changed);
        f.model.follow_view(QStringLiteral("x1"), {QStringLiteral("x1")}, 700);
        QCOMPARE(spy.size(), 0);
        QCOMPARE(f.model.state().project_position_ms, 700);
        const ChangeSet changes = f.model.restore(earlier);
        QVERIFY(changes.selection);
        QVERIFY(changes.playhead);
        QVERIFY(changes.changed_clips.isEmpty());
        QVERIFY(changes.added_clips.isEmpty() && changes.removed_clips.isEmpty());
        QVERIFY(!changes.structure);
        QCOMPARE(spy.size(), 1);
    }

    // A state handed out (to a save's writer) never changes, whichever road
    // changes the model afterwards; the model shows the change.  Once nobody
    // holds it, the state is changed in place again, so a reference taken
    // through state() keeps naming the model's state.
    void a_state_handed_out_never_changes_data() {
        QTest::addColumn<QString>("road");
        QTest::newRow("edit") << "edit";
        QTest::newRow("restore") << "restore";
        QTest::newRow("timing") << "timing";
        QTest::newRow("view") << "view";
        QTest::newRow("source facts") << "source facts";
        QTest::newRow("one clip's edit") << "clip edit";
    }
    void a_state_handed_out_never_changes() {
        QFETCH(QString, road);
        const auto change = [&](ProjectModel &model) {
            ProjectState next = model.state();
            next.layers.at("v1").opacity = 0.5;
            if (road == "edit") {
                model.apply("opacity", [](ProjectState &s) -> std::optional<QString> {
                    s.layers.at("v1").opacity = 0.5;
                    return std::nullopt;
                });
            } else if (road == "restore") {
                model.restore(next);
            } else if (road == "timing") {
                SequenceTiming timing;
                timing.duration_floor_ms = 90000;
                timing.project_duration_ms = 90000;
                timing.project_position_ms = 700;
                model.follow_timing(timing);
            } else if (road == "view") {
                model.follow_view(QStringLiteral("x1"), {QStringLiteral("x1")}, 700);
            } else if (road == "source facts") {
                model.follow_sources({next.layers.at("v1")});
            } else {
                model.apply_to_clip("opacity", "v1", [](LayerState &clip) -> std::optional<QString> {
                    clip.opacity = 0.5;
                    return std::nullopt;
                });
            }
        };
        const auto changed = [&](const ProjectState &s) {
            return road == "timing" ? s.project_duration_ms == 90000 && s.project_position_ms == 700
                   : road == "view" ? s.selected_layer_id == QStringLiteral("x1") && s.project_position_ms == 700
                                    : s.layers.at("v1").opacity == 0.5;
        };

        Fixture f;
        f.model.follow_view(std::nullopt, {}, 0);
        const std::shared_ptr<const ProjectState> held = f.model.shared_state();
        const ProjectState before = *held;
        change(f.model);
        QVERIFY(changed(f.model.state()));
        QVERIFY(!changed(*held));
        QCOMPARE(held->layers.at("v1").opacity, before.layers.at("v1").opacity);
        QCOMPARE(held->project_duration_ms, before.project_duration_ms);
        QCOMPARE(held->project_position_ms, before.project_position_ms);
        QCOMPARE(held->selected_layer_id, before.selected_layer_id);
        QCOMPARE(held->layers.keys(), before.layers.keys());

        // Nobody holds it: the change lands in the same state.
        Fixture g;
        g.model.follow_view(std::nullopt, {}, 0);
        const ProjectState *shown = &g.model.state();
        change(g.model);
        QCOMPARE(&g.model.state(), shown);
        QVERIFY(changed(*shown));
    }

    // A sequence that starts over (a new reference video, a load rolled
    // back) loses its length, playhead, jobs and keep ranges and keeps its
    // markers and everything else; the model announces it as derived timing
    // and commits nothing.
    void a_cleared_sequence_keeps_only_its_markers() {
        Fixture f;
        ProjectState timed = f.model.state();
        timed.sequence_duration_floor_ms = 9000;
        timed.project_duration_ms = 12000;
        timed.project_position_ms = 4000;
        timed.timeline_markers = {Marker{QStringLiteral("m1"), 3000, QStringLiteral("a")}};
        timed.export_queue = {ExportQueueItem{QStringLiteral("q1"), 1000, 5000, QStringLiteral("a.mp4")}};
        sync_keep_ranges_from_queue(timed);
        QCOMPARE(timed.keep_ranges.size(), std::size_t(1));
        f.model.restore(timed);
        QSignalSpy announced(&f.model, &ProjectModel::changed);

        const ChangeSet changes = f.model.follow_timing(cleared_sequence_timing(f.model.state()));
        const ProjectState &after = f.model.state();
        QCOMPARE(after.sequence_duration_floor_ms, 0);
        QCOMPARE(after.project_duration_ms, 0);
        QCOMPARE(after.project_position_ms, 0);
        QVERIFY(after.export_queue.isEmpty());
        QVERIFY(after.keep_ranges.empty());
        QVERIFY(after.timeline_markers == timed.timeline_markers);
        ProjectState expected = timed;
        expected.sequence_duration_floor_ms = 0;
        expected.project_duration_ms = 0;
        expected.project_position_ms = 0;
        expected.export_queue.clear();
        expected.keep_ranges.clear();
        QVERIFY(diff_project_states(expected, after).empty());
        QVERIFY(changes.derived_timing && changes.settings && changes.playhead && changes.export_queue);
        QVERIFY(!changes.markers);
        QCOMPARE(announced.count(), 1);
        QVERIFY(f.host.commits.isEmpty());

        // Already cleared: nothing moves, nothing is announced.
        QVERIFY(f.model.follow_timing(cleared_sequence_timing(after)).empty());
        QCOMPARE(announced.count(), 1);
    }

    // Playback moves the playhead on every tick and clicks move the
    // selection: while a save holds the state, the moves wait beside it
    // instead of costing a copy of the project each, and land in place once
    // the save lets go.
    void moves_of_the_view_never_copy_a_held_state() {
        Fixture f;
        f.model.follow_view(std::nullopt, {}, 0);
        const ProjectState *owned = &f.model.stored_state();
        std::shared_ptr<const ProjectState> held = f.model.shared_state();
        QCOMPARE(held.get(), owned);
        for (int tick = 1; tick <= 50; ++tick)
            f.model.follow_view(QStringLiteral("x1"), {QStringLiteral("x1")}, std::int64_t(tick) * 40);
        QCOMPARE(&f.model.stored_state(), owned);  // not copied
        QCOMPARE(f.model.project_position_ms(), std::int64_t(2000));
        QCOMPARE(f.model.selected_layer_id(), std::optional<QString>(QStringLiteral("x1")));
        QCOMPARE(f.model.selected_layer_ids(), QStringList{QStringLiteral("x1")});
        QCOMPARE(held->project_position_ms, std::int64_t(0));  // what the save writes stays as it was
        QVERIFY(!held->selected_layer_id);

        held.reset();
        f.model.follow_view(QStringLiteral("x1"), {QStringLiteral("x1")}, 2040);
        QCOMPARE(&f.model.stored_state(), owned);
        QCOMPARE(f.model.stored_state().project_position_ms, std::int64_t(2040));
        QCOMPARE(f.model.stored_state().selected_layer_id, std::optional<QString>(QStringLiteral("x1")));
    }

    // While a save holds the state, an edit still starts from the selection
    // and playhead the user sees, a reader of the whole state gets them, and
    // the change set compares with them, not with the held values.
    void a_held_state_still_hands_out_the_shown_view() {
        Fixture f;
        f.model.follow_view(std::nullopt, {}, 0);
        const std::shared_ptr<const ProjectState> held = f.model.shared_state();
        f.model.follow_view(QStringLiteral("v2"), {QStringLiteral("v1"), QStringLiteral("v2")}, 1200);
        std::optional<QString> seen;
        std::int64_t seen_at = -1;
        EditResult renamed = f.model.apply("rename", [&](ProjectState &s) -> std::optional<QString> {
            seen = s.selected_layer_id;
            seen_at = s.project_position_ms;
            s.tracks.at("t1").name = "top";
            return std::nullopt;
        });
        QVERIFY(renamed.applied);
        QCOMPARE(seen, std::optional<QString>(QStringLiteral("v2")));
        QCOMPARE(seen_at, std::int64_t(1200));
        QVERIFY(!renamed.changes.selection);
        QVERIFY(!renamed.changes.playhead);
        QCOMPARE(held->project_position_ms, std::int64_t(0));

        // An edit that moves them announces it, and the accessors follow.
        EditResult moved = f.model.apply("select", [](ProjectState &s) -> std::optional<QString> {
            s.selected_layer_id = QStringLiteral("x1");
            s.selected_layer_ids = {QStringLiteral("x1")};
            return std::nullopt;
        });
        QVERIFY(moved.changes.selection);
        QVERIFY(!moved.changes.playhead);
        QCOMPARE(f.model.selected_layer_id(), std::optional<QString>(QStringLiteral("x1")));

        // A restore of the shown selection and playhead announces neither.
        const std::shared_ptr<const ProjectState> held_again = f.model.shared_state();
        f.model.follow_view(QStringLiteral("v1"), {QStringLiteral("v1")}, 1500);
        ProjectState shown = f.model.stored_state();
        shown.selected_layer_id = QStringLiteral("v1");
        shown.selected_layer_ids = {QStringLiteral("v1")};
        shown.project_position_ms = 1500;
        const ChangeSet restored = f.model.restore(shown);
        QVERIFY(!restored.selection);
        QVERIFY(!restored.playhead);

        // A reader of the whole state, and a new save, get the shown values
        // while the older save keeps its own.
        f.model.follow_view(QStringLiteral("v2"), {QStringLiteral("v2")}, 1700);
        QCOMPARE(f.model.state().selected_layer_id, std::optional<QString>(QStringLiteral("v2")));
        QCOMPARE(f.model.shared_state()->project_position_ms, std::int64_t(1700));
        QCOMPARE(held_again->project_position_ms, std::int64_t(1200));
    }

    // With a hint only the named clips are compared: a patch of a few clips
    // in a large project reports those, and added or removed ones still show.
    void a_hint_limits_the_compared_clips() {
        Fixture f;
        ProjectState next = f.model.state();
        next.layers.at("v1").opacity = 0.25;
        next.layers.at("v2").opacity = 0.75;  // not named: not compared
        next.layers.erase("x1");
        const QStringList hint{"v1", "missing"};
        const ChangeSet changes = f.model.restore(next, &hint);
        QCOMPARE(changes.changed_clips, ids({"v1"}));
        QCOMPARE(changes.removed_clips, ids({"x1"}));
        QVERIFY(changes.structure);
        QCOMPARE(f.model.state().layers.at("v2").opacity, 0.75);  // the state is taken whole
    }

    void the_change_set_crosses_queued_connections() {
        Fixture f;
        ChangeSet received;
        QObject receiver;
        QObject::connect(&f.model, &ProjectModel::changed, &receiver,
                         [&](const ChangeSet &changes) { received = changes; }, Qt::QueuedConnection);
        f.model.apply("rename", [](ProjectState &s) {
            s.tracks.at("t1").name = "top";
            return std::nullopt;
        });
        QTRY_COMPARE(received.changed_tracks, ids({"t1"}));
    }

    // The invariant check names each broken rule.
    void invariants_name_broken_rules_data() {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("expected");
        QTest::newRow("duplicate id") << "duplicate id" << "clip v1 stored under v9";
        QTest::newRow("missing track") << "missing track" << "clip v2 on missing track gone";
        QTest::newRow("stacking") << "stacking" << "clip x1 z 0 but track rank 1";
        QTest::newRow("fades overlap") << "fades overlap" << "clip v2 visual fades overlap";
        QTest::newRow("markers") << "markers" << "markers out of order at 100";
        QTest::newRow("ends before start") << "ends before start" << "clip v1 ends before it starts";
        QTest::newRow("selection") << "selection" << "selection names missing clip ghost";
    }
    void invariants_name_broken_rules() {
        QFETCH(QString, breakage);
        QFETCH(QString, expected);
        ProjectState state = small_project();
        QVERIFY(check_project_invariants(state).isEmpty());
        if (breakage == "duplicate id") {
            state.layers.insert_or_assign("v9", state.layers.at("v1"));
        } else if (breakage == "missing track") {
            state.layers.at("v2").track_id = "gone";
        } else if (breakage == "stacking") {
            state.layers.at("x1").z_index = 0;
        } else if (breakage == "fades overlap") {
            state.layers.at("v2").visual_fade_in_ms = 1500;
            state.layers.at("v2").visual_fade_out_ms = 600;
        } else if (breakage == "markers") {
            state.timeline_markers.push_back(Marker{"00000000b1", 100});
        } else if (breakage == "ends before start") {
            state.layers.at("v1").end_ms = 0;
        } else {
            state.selected_layer_ids = {"ghost"};
        }
        const QStringList broken = check_project_invariants(state);
        QVERIFY2(broken.contains(expected), qPrintable(broken.join("; ")));
    }

    // Fades that meet exactly and keyframes at distinct times are sound.
    void touching_fades_are_allowed() {
        ProjectState state = small_project();
        state.layers.at("v2").fade_in_ms = 1000;
        state.layers.at("v2").fade_out_ms = 1000;
        KeyframeState a, b;
        a.time_ms = 1000;
        b.time_ms = 1001;
        state.layers.at("x1").keyframes = {a, b};
        QVERIFY(check_project_invariants(state).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProjectModel)
#include "tst_project_model.moc"
