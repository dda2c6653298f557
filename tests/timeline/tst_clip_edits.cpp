// Timing, keyframe, opacity and fade edits over a plain project state, each
// applied, undone and redone through the real history with the invariant
// check after every step.
#include "editing_fixtures.h"
#include "timeline/clip_edits.h"

#include <QtTest>
#include <limits>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::timeline::testing;

namespace {

// Sets all four times whatever the mode. An empty target asks for no track change.
ClipTimingChange change(const QString &id, ClipDragMode mode, std::int64_t orig_start, std::int64_t orig_end,
                        std::int64_t new_start, std::int64_t new_end, const QString &target = {}) {
    ClipTimingChange entry;
    entry.layer_id = id;
    entry.mode = mode;
    entry.orig_start = orig_start;
    entry.orig_end = orig_end;
    entry.new_start = new_start;
    entry.new_end = new_end;
    entry.target_track_id = target;
    return entry;
}

ClipTimingRequest payload(std::initializer_list<ClipTimingChange> changes) { return ClipTimingRequest{QList<ClipTimingChange>(changes)}; }

constexpr ClipDragMode MOVE = ClipDragMode::Move;
constexpr ClipDragMode START = ClipDragMode::Start;
constexpr ClipDragMode END = ClipDragMode::End;

// Applies a timing request and commits it the way the window does: a full
// commit when tracks were made, else a targeted one.
TimingEditResult commit_timing(EditFixture &f, const ClipTimingRequest &p) {
    TimingEditResult result = apply_clips_timing_changes(f.state(), p);
    // A request that changed nothing must not reach the history, or undo would gain a step with no
    // effect.
    if (result.changed_ids.isEmpty()) return result;
    // Runs before the commit so that the recorded state already has the duration that belongs to
    // the new clip times.
    recalculate_project_duration(f.state());
    // The targeted commit is handed clip ids only, and those cannot name a track that was just
    // created.
    if (result.tracks_created()) f.history->_commit_history(result.label);
    else f.history->_commit_history_for_layer_ids(result.label, result.changed_ids);
    return result;
}

// A frame lasts about 33.37 ms at this rate, so round millisecond times mostly fall between frames
// and the rounding becomes visible.
ProjectState ntsc_project() {
    ProjectState state = small_project();
    state.sequence_fps_num = 30000;
    state.sequence_fps_den = 1001;
    return state;
}

// One video clip "m" on t0 at rate 2 with the given source, at 30 fps.
ProjectState media_project(std::int64_t source_duration, std::int64_t source_in, std::int64_t source_out,
                           std::int64_t start = 0, std::int64_t end = 1000) {
    ProjectState state;
    state.sequence_fps_num = 30;
    state.sequence_fps_den = 1;
    add_track(state, make_track(QStringLiteral("t0"), 0));
    LayerState clip = make_clip(QStringLiteral("m"), ClipKind::Video, QStringLiteral("t0"), 0, start, end,
                                QStringLiteral("/nonexistent/m.mp4"));
    // Each timeline millisecond uses two of source, so a test that mixed up the two time scales
    // would be off by a factor of two.
    clip.playback_rate = 2.0;
    clip.source_duration_ms = source_duration;
    clip.source_in_ms = source_in;
    clip.source_out_ms = source_out;
    add_clip(state, clip);
    // A clip without a source length, on the same track but clear of the default range of "m", for
    // the trims that only the clip's own start limits.
    add_clip(state, make_clip(QStringLiteral("img"), ClipKind::Image, QStringLiteral("t0"), 0, 5000, 6000));
    recalculate_project_duration(state);
    return state;
}

}  // namespace

// Most tests hand round_trip two lambdas, one that edits and commits and one that checks the
// resulting state. A failing QCOMPARE returns only from the lambda it is in, so a test that goes
// on afterwards has to ask currentTestFailed() first.
class TestClipEdits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void move_lands_on_frame_grid() {
        EditFixture f(ntsc_project());
        round_trip(f, [&] {
            // Times are turned into frames before the move is measured: 1000 ms is nearest frame
            // 30 and 1040 ms nearest frame 31, so the move is one whole frame.
            const auto r = commit_timing(f, payload({change("x1", MOVE, 1000, 3000, 1040, 3040)}));
            QCOMPARE(r.label, QStringLiteral("1クリップを一括移動"));
        }, [](const ProjectState &s) {
            // +40 ms is one frame at 29.97 fps: frame 30 -> 31 starts at 1034 ms.
            QCOMPARE(s.layers.at("x1").start_ms, std::int64_t(1034));
            // 3000 ms is nearest frame 90, and the same one-frame step takes it to 91. The length
            // in milliseconds goes from 2000 to 2002 because both edges now sit on the grid.
            QCOMPARE(s.layers.at("x1").end_ms, std::int64_t(3036));  // frame 91
        });
    }

    void group_shares_first_move_frame_delta() {
        ProjectState state = ntsc_project();
        state.layers.at("x1").start_ms = 1005;  // between frames
        EditFixture f(state);
        validate_timeline_state(f.state());
        // Comes after the hand edit and the validation, so the history starts from the state they
        // leave and not from an earlier one.
        f.history->_reset_history();
        round_trip(f, [&] {
            // The first move in the list sets the step for the group. x1 asks for 495 ms, about 15
            // frames, but gets the 3 frames of v2, so the order of the entries matters.
            commit_timing(f, payload({change("v2", MOVE, 4000, 6000, 4100, 6100), change("x1", MOVE, 1005, 3000, 1500, 3500)}));
        }, [](const ProjectState &s) {
            // v2: frame 120 -> 123 (+3 frames); x1 also +3 frames from its own frame 30.
            QCOMPARE(s.layers.at("v2").start_ms, std::int64_t(4104));
            // Frame 33 starts at 1101.1 ms. The odd start of 1005 is not carried along as an
            // offset; it is rounded to frame 30 first.
            QCOMPARE(s.layers.at("x1").start_ms, std::int64_t(1101));
        });
    }

    void new_front_marker_makes_one_shared_track_per_payload() {
        EditFixture f;
        // Filled by the edit lambda and read by the check lambda, since the id of the new track is
        // not known beforehand.
        QString first_track;
        round_trip(f, [&] {
            const auto r = commit_timing(f, payload({change("v1", MOVE, 0, 4000, 0, 4000, NEW_FRONT_TRACK),
                                                     change("x1", MOVE, 1000, 3000, 1000, 3000, NEW_FRONT_TRACK)}));
            // Both entries carry the same marker, and the marker stands for one track per request,
            // not one per clip.
            QCOMPARE(r.created_track_ids.size(), 1);
            QCOMPARE(r.label, QStringLiteral("2クリップを一括移動"));
            first_track = r.created_track_ids.first();
        }, [&](const ProjectState &s) {
            QCOMPARE(s.layers.at("v1").track_id, first_track);
            QCOMPARE(s.layers.at("x1").track_id, first_track);
            // The two existing tracks hold orders 0 and 1, so the front is 2.
            QCOMPARE(s.tracks.at(first_track).order, std::int64_t(2));
            QCOMPARE(s.tracks.at(first_track).name, QStringLiteral("L3"));
        });
        // If the edit failed, first_track may still be empty and the comparison below would mean
        // nothing.
        if (QTest::currentTestFailed()) return;
        // The marker must not be remembered between requests: a second one gets a track of its
        // own.
        const auto second = commit_timing(f, payload({change("v2", MOVE, 4000, 6000, 4000, 6000, NEW_FRONT_TRACK)}));
        QCOMPARE(second.created_track_ids.size(), 1);
        QVERIFY(second.created_track_ids.first() != first_track);
        // This commit ran outside round_trip, so the invariants have to be checked by hand.
        verify_invariants(f.state());
    }

    void new_back_marker_becomes_bottom_track() {
        EditFixture f;
        round_trip(f, [&] { commit_timing(f, payload({change("x1", MOVE, 1000, 3000, 1000, 3000, NEW_BACK_TRACK)})); },
                   [](const ProjectState &s) {
                       const TrackState &track = s.tracks.at(s.layers.at("x1").track_id);
                       // A new bottom track takes order 0 and pushes the old bottom track up to 1,
                       // so orders stay unique.
                       QCOMPARE(track.order, std::int64_t(0));
                       QCOMPARE(s.tracks.at("t0").order, std::int64_t(1));
                       QCOMPARE(s.layers.at("x1").z_index, std::int64_t(0));
                   });
    }

    void locked_target_keeps_clip_on_its_track() {
        ProjectState state = small_project();
        state.tracks.at("t0").locked = true;
        EditFixture f(state);
        // The entry asks for a new time and a new track together. The locked target cancels only
        // the track change, and the clip still moves in time on t1.
        round_trip(f, [&] { commit_timing(f, payload({change("x1", MOVE, 1000, 3000, 2000, 4000, "t0")})); },
                   [](const ProjectState &s) {
                       QCOMPARE(s.layers.at("x1").track_id, QStringLiteral("t1"));
                       QVERIFY(s.layers.at("x1").start_ms > 1000);
                   });
    }

    // Each row reaches "nothing to do" by a different way: a locked track, an empty list, an id
    // that is not in the project, and edges that equal the present ones.
    void locked_clips_and_empty_requests_change_nothing_data() {
        QTest::addColumn<ClipTimingRequest>("request");
        QTest::newRow("locked clip") << payload({change("v1", MOVE, 0, 4000, 900, 4900)});
        QTest::newRow("no changes") << ClipTimingRequest{};
        ClipTimingChange unknown;
        // Only the id is set, so the lookup has to fail before the missing times matter.
        unknown.layer_id = QStringLiteral("nope");
        QTest::newRow("unknown clip") << payload({unknown});
        QTest::newRow("no movement") << payload({change("x1", MOVE, 1000, 3000, 1000, 3000)});
        QTest::newRow("trim to the same edge") << payload({change("x1", END, 1000, 3000, 1000, 3000)});
    }
    void locked_clips_and_empty_requests_change_nothing() {
        QFETCH(ClipTimingRequest, request);
        ProjectState state = ntsc_project();
        // A frame is 40 ms here, so 1000 and 3000 are frames 25 and 75. At 29.97 fps rounding
        // alone could shift an edge and the "no movement" rows would report a change.
        state.sequence_fps_num = 25;  // every time of the project lies on this grid
        state.sequence_fps_den = 1;
        state.tracks.at("t0").locked = true;
        validate_timeline_state(state);
        // Copied after validation, so whatever validation adjusts belongs to the starting point
        // and is not taken for an effect of the request.
        const ProjectState before = state;
        // Calls the edit directly because there is nothing to commit; the result and the state
        // itself are what count.
        const auto r = apply_clips_timing_changes(state, request);
        QVERIFY(r.changed_ids.isEmpty());
        QVERIFY(r.created_track_ids.isEmpty());
        QCOMPARE(state.tracks.size(), before.tracks.size());
        QVERIFY(editable_snapshot(state).to_json() == editable_snapshot(before).to_json());
    }

    void group_move_never_before_zero() {
        EditFixture f;
        round_trip(f, [&] {
            // Both clips ask for 1500 ms earlier. v2 has room for that, but x1 starts at 1000 and
            // would land at -500, so x1 is the clip that puts the limit to the test.
            commit_timing(f, payload({change("x1", MOVE, 1000, 3000, -500, 1500), change("v2", MOVE, 4000, 6000, 2500, 4500)}));
        }, [](const ProjectState &s) {
            QVERIFY(s.layers.at("x1").start_ms >= 0);
            QVERIFY(s.layers.at("v2").start_ms >= 0);
        });
    }

    void start_trim_follows_source_at_rate() {
        EditFixture f(media_project(10000, 1000, 3000));
        round_trip(f, [&] {
            // Moving the start 100 ms later skips 100 * 2 = 200 ms of source, so the in point goes
            // from 1000 to 1200. 100 ms is exactly frame 3 at 30 fps, so rounding plays no part.
            const auto r = commit_timing(f, payload({change("m", START, 0, 1000, 100, 1000)}));
            QCOMPARE(r.label, QStringLiteral("1クリップを一括トリミング"));
            // The clip now begins on another source frame, so its id has to be reported for a
            // thumbnail reset.
            QCOMPARE(r.thumbnail_reset_ids, QStringList{QStringLiteral("m")});
        }, [](const ProjectState &s) {
            QCOMPARE(s.layers.at("m").start_ms, std::int64_t(100));
            QCOMPARE(s.layers.at("m").source_in_ms, std::int64_t(1200));
        });
    }

    void start_trim_stops_at_source_first_frame() {
        EditFixture f(media_project(10000, 200, 3000, 2000, 3000));
        // Going the full 1000 ms earlier would need an in point of 200 - 2000 = -1800. The trim
        // stops where the in point reaches 0, and start and in point stop together.
        round_trip(f, [&] { commit_timing(f, payload({change("m", START, 2000, 3000, 1000, 3000)})); },
                   [](const ProjectState &s) {
                       QCOMPARE(s.layers.at("m").source_in_ms, std::int64_t(0));
                       QCOMPARE(s.layers.at("m").start_ms, std::int64_t(1900));  // 200 ms of source at rate 2
                   });
    }

    void end_trim_bounds_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<std::int64_t>("source_duration");
        QTest::addColumn<std::int64_t>("new_end");
        QTest::addColumn<std::int64_t>("expected_end");
        // Source 4000 ms from in 1000 at rate 2: 1500 ms of timeline at most.
        QTest::newRow("stops at source end") << QStringLiteral("m") << std::int64_t(4000) << std::int64_t(9000) << std::int64_t(1500);
        // A source that reported no length bounds nothing: the clip is not
        // collapsed to 1 ms.
        QTest::newRow("unknown source length") << QStringLiteral("m") << std::int64_t(0) << std::int64_t(9000) << std::int64_t(9000);
        // The requested end of 2000 lies before the clip's start at 5000. The end is held to start
        // + 1, which shows that the minimum length is 1 ms and not one frame. The source length in
        // this row belongs to "m" and has no effect.
        QTest::newRow("image only by its start") << QStringLiteral("img") << std::int64_t(4000) << std::int64_t(2000) << std::int64_t(5001);
    }
    void end_trim_bounds() {
        QFETCH(QString, id);
        QFETCH(std::int64_t, source_duration);
        QFETCH(std::int64_t, new_end);
        QFETCH(std::int64_t, expected_end);
        // The out point is passed as 0, so the expected limits can only come from the source
        // length and the in point.
        EditFixture f(media_project(source_duration, 1000, 0));
        // A copy, not a reference: the request needs the times from before the edit, and the edit
        // changes the clip in the state.
        const LayerState clip = f.state().layers.at(id);
        round_trip(f, [&] { commit_timing(f, payload({change(id, END, clip.start_ms, clip.end_ms, clip.start_ms, new_end)})); },
                   [&](const ProjectState &s) { QCOMPARE(s.layers.at(id).end_ms, expected_end); });
    }

    void start_trim_with_unknown_source_length_is_not_held() {
        EditFixture f(media_project(0, 0, 0, 0, 1000));
        // A length of 0 means unknown here. If it were taken as a real length, the in point could
        // not advance to 300 * 2 = 600.
        round_trip(f, [&] { commit_timing(f, payload({change("m", START, 0, 1000, 300, 1000)})); },
                   [](const ProjectState &s) {
                       QCOMPARE(s.layers.at("m").start_ms, std::int64_t(300));
                       QCOMPARE(s.layers.at("m").source_in_ms, std::int64_t(600));
                       QCOMPARE(s.layers.at("m").end_ms, std::int64_t(1000));
                   });
    }

    void trims_drop_keyframes_outside_and_moves_keep_offsets() {
        ProjectState state = small_project();
        LayerState &x1 = state.layers.at("x1");
        // The first keyframe sits exactly on the clip start, so the trim to 1200 puts it outside,
        // while the other two stay in.
        for (std::int64_t t : {1000, 1500, 2900}) {
            KeyframeState kf;
            kf.time_ms = t;
            x1.keyframes.append(kf);
        }
        // With 40 ms frames, 1200, 1600 and 3400 are frames 30, 40 and 85, so the keyframe times
        // below can be compared exactly.
        state.sequence_fps_num = 25;
        state.sequence_fps_den = 1;
        EditFixture f(state);
        round_trip(f, [&] { commit_timing(f, payload({change("x1", START, 1000, 3000, 1200, 3000)})); },
                   [](const ProjectState &s) { QCOMPARE(s.layers.at("x1").keyframes.size(), 2); });
        // The next move gives 1200 as its original start, which is true only if the trim above
        // succeeded.
        if (QTest::currentTestFailed()) return;
        round_trip(f, [&] { commit_timing(f, payload({change("x1", MOVE, 1200, 3000, 1600, 3400)})); },
                   [](const ProjectState &s) {
                       QCOMPARE(s.layers.at("x1").start_ms, std::int64_t(1600));
                       // Keyframe times are absolute timeline times, so a move has to add its step
                       // to each of them: 1500 + 400 = 1900.
                       QCOMPARE(s.layers.at("x1").keyframes.at(0).time_ms, std::int64_t(1900));
                       QCOMPARE(s.layers.at("x1").keyframes.at(1).time_ms, std::int64_t(3300));
                   });
    }

    void request_times_are_held_to_limits_data() {
        QTest::addColumn<ClipTimingRequest>("request");
        constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
        constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
        // Builds requests with missing times, which change() cannot do because it sets all four.
        const auto partial = [](ClipDragMode mode, std::optional<std::int64_t> orig_start, std::optional<std::int64_t> orig_end,
                                std::optional<std::int64_t> new_start, std::optional<std::int64_t> new_end) {
            ClipTimingChange c;
            c.layer_id = QStringLiteral("x1");
            c.mode = mode;
            c.orig_start = orig_start;
            c.orig_end = orig_end;
            c.new_start = new_start;
            c.new_end = new_end;
            return ClipTimingRequest{{c}};
        };
        QTest::newRow("huge end") << partial(END, 1000, std::nullopt, std::nullopt, most);
        // The new end of 0 lies far before the new start, so the two edges also arrive in the
        // wrong order.
        QTest::newRow("huge move") << partial(MOVE, 1000, 3000, most, 0);
        // The distance from the smallest to the largest 64-bit value does not fit in 64 bits, so
        // subtracting before limiting the values would overflow.
        QTest::newRow("move from far before") << partial(MOVE, least, 3000, most, std::nullopt);
        QTest::newRow("negative start") << partial(START, 1000, std::nullopt, -most, std::nullopt);
    }
    void request_times_are_held_to_limits() {
        QFETCH(ClipTimingRequest, request);
        EditFixture f;
        // There is no check lambda because the exact landing place is not the point. The row
        // passes if the invariants hold through apply, undo and redo.
        round_trip(f, [&] { commit_timing(f, request); });
    }

    void keyframe_move_refuses_collision() {
        ProjectState state = small_project();
        for (std::int64_t t : {1200, 2000}) {
            KeyframeState kf;
            kf.time_ms = t;
            state.layers.at("x1").keyframes.append(kf);
        }
        // The refused move works on a copy, so the untouched state can serve both as the reference
        // and as the start of the second half.
        ProjectState copy = state;
        // 2001 is not the exact time of the other keyframe, but 1 ms away still counts as the same
        // time.
        const auto refused = move_visual_keyframe(copy, QStringLiteral("x1"), 1200, 2001, 0.5);
        QCOMPARE(int(refused.outcome), int(KeyframeEditOutcome::Collision));
        QCOMPARE(refused.message, QStringLiteral("同じ時刻に別のキーフレームがあるため、移動を取り消しました。"));
        // A refusal is complete: the opacity of 0.5 that came with the move is not applied either.
        QVERIFY(copy.layers.at("x1") == state.layers.at("x1"));

        EditFixture f(state);
        round_trip(f, [&] {
            // The source time is matched with the same tolerance, so 1201 finds the keyframe at
            // 1200.
            const auto moved = move_visual_keyframe(f.state(), QStringLiteral("x1"), 1201, 9000, 0.25);
            QCOMPARE(int(moved.outcome), int(KeyframeEditOutcome::Changed));
            QCOMPARE(moved.target_ms, std::int64_t(3000));  // clamped into the clip
            f.history->_commit_history(KEYFRAME_MOVE_LABEL);
        }, [](const ProjectState &s) {
            // The moved keyframe passed the one at 2000 and is now last, so the list is kept in
            // time order after a move.
            QCOMPARE(s.layers.at("x1").keyframes.last().time_ms, std::int64_t(3000));
            QCOMPARE(s.layers.at("x1").keyframes.last().opacity, 0.25);
        });
    }

    void fades_are_fitted_to_the_clip() {
        EditFixture f;
        round_trip(f, [&] {
            // The clip is 4000 ms long and the fades ask for 3000 + 2000 = 5000. Both are scaled
            // by 4000 / 5000, giving 2400 and 1600, so their ratio stays and they meet without
            // overlapping.
            const auto r = apply_clip_fade_changes(f.state(), ClipFadeRequest{{ClipFadeChange{"v1", 3000, 2000, FadeChannel::Visual}}},
                                                   [](const LayerState &) { return true; });
            QCOMPARE(r.label, QStringLiteral("タイムライン上で映像フェードを変更"));
            f.history->_commit_history(r.label);
        }, [](const ProjectState &s) {
            QCOMPARE(s.layers.at("v1").visual_fade_in_ms, std::int64_t(2400));
            QCOMPARE(s.layers.at("v1").visual_fade_out_ms, std::int64_t(1600));
        });
    }

    void audio_fade_without_audio_stream_changes_nothing() {
        ProjectState state = small_project();
        // The callback answers whether a clip has audio. With false the audio channel is skipped,
        // and no id is reported that a caller might commit.
        const auto r = apply_clip_fade_changes(state, ClipFadeRequest{{ClipFadeChange{"v1", 500, 0, FadeChannel::Audio}}},
                                               [](const LayerState &) { return false; });
        QVERIFY(r.changed_ids.isEmpty());
        QCOMPARE(state.layers.at("v1").fade_in_ms, std::int64_t(0));
    }

    // Keyframe opacities are matched by time; values are held to 0..1 and a
    // time without a keyframe changes nothing.
    void opacity_keyframes_change_by_time() {
        ProjectState state = small_project();
        for (std::int64_t t : {1200, 2000}) {
            KeyframeState kf;
            kf.time_ms = t;
            state.layers.at("x1").keyframes.append(kf);
        }
        // Read before the edit, to show that a request without a clip opacity leaves that value
        // alone.
        const double base = state.layers.at("x1").opacity;
        EditFixture f(state);
        round_trip(f, [&] {
            // The three entries cover a plain value, a value above the range (7.0 becomes 1.0) and
            // a time with no keyframe, which must not create one.
            const auto r = apply_clip_opacity_changes(
                f.state(), ClipOpacityRequest{{ClipOpacityChange{"x1", std::nullopt, {{1200, 0.25}, {2000, 7.0}, {1500, 0.1}}}}});
            // Two keyframes changed, but the clip is listed once.
            QCOMPARE(r.changed_ids, QStringList{QStringLiteral("x1")});
            f.history->_commit_history_for_layer_ids(r.label, r.changed_ids);
        }, [base](const ProjectState &s) {
            const LayerState &x = s.layers.at("x1");
            QCOMPARE(x.opacity, base);
            QCOMPARE(x.keyframes.size(), qsizetype(2));
            QCOMPARE(x.keyframes.at(0).opacity, 0.25);
            QCOMPARE(x.keyframes.at(1).opacity, 1.0);
        });
    }

    void opacity_skips_audio_only_clips() {
        ProjectState state = small_project();
        add_clip(state, make_clip(QStringLiteral("a1"), ClipKind::Audio, QStringLiteral("t1"), 1, 0, 500));
        EditFixture f(state);
        round_trip(f, [&] {
            const auto r = apply_clip_opacity_changes(
                f.state(), ClipOpacityRequest{{ClipOpacityChange{"a1", 0.2, {}}, ClipOpacityChange{"x1", 0.4, {}}}});
            // The skipped audio clip is missing from the list, so the targeted commit below is not
            // told about a clip that did not change.
            QCOMPARE(r.changed_ids, QStringList{QStringLiteral("x1")});
            QCOMPARE(r.label, QStringLiteral("タイムライン上でクリップの不透明度を変更"));
            f.history->_commit_history_for_layer_ids(r.label, r.changed_ids);
        }, [](const ProjectState &s) {
            QCOMPARE(s.layers.at("x1").opacity, 0.4);
            QCOMPARE(s.layers.at("a1").opacity, 1.0);
        });
    }
};

// The edits and the history need no widgets, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestClipEdits)
#include "tst_clip_edits.moc"
