// The clip clipboard: the payload's shape, the reader's caps on untrusted
// data, the missing-media refusal, the paste's timing and track mapping,
// and copy / cut / paste through the controller (each edit applied, undone
// and redone with the invariant check).
#include "editing_fixtures.h"
#include "support/fake_host_services.h"
#include "timeline/clip_clipboard.h"
#include "timeline/clip_clipboard_controller.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::timeline::testing;

namespace {

// Wraps the bytes as a clipboard object holding one format. The default is the clips' own format;
// a caller that passes another type gets data in which the payload reader finds nothing of its
// own. The caller owns the object, so a raw pointer taken with get() from a temporary is good to
// the end of that statement.
std::unique_ptr<QMimeData> mime_of(const QByteArray &bytes, const QString &type = CLIPS_MIME_TYPE) {
    auto data = std::make_unique<QMimeData>();
    data->setData(type, bytes);
    return data;
}

// A media check that answers yes to each path, so that the timing and track cases do not depend on
// files on disk.
bool always_there(const QString &) { return true; }

// A project with clips at 3-5 s (bottom track) and 4-9 s (top track), both
// with keyframes, for the timing cases.
ProjectState timing_project() {
    // The earliest start is 3000, which becomes the payload's anchor, so a paste at playhead P
    // shifts every time here by P - 3000. Clip b starts 1000 ms later than a, and a paste has to
    // keep that distance.
    ProjectState state;
    add_track(state, make_track("t0", 0, "Bottom"));
    add_track(state, make_track("t1", 1, "Top"));
    LayerState a = make_clip("a", ClipKind::Text, "t0", 0, 3000, 5000);
    // Keyframe times are timeline times, not offsets into the clip: 3500 is 500 ms after a's
    // start. A paste therefore has to shift them together with the clip's edges.
    a.keyframes = {KeyframeState{3500}};
    LayerState b = make_clip("b", ClipKind::Shape, "t1", 1, 4000, 9000);
    b.keyframes = {KeyframeState{4000}, KeyframeState{8000}};
    b.audio_keyframes = {AudioKeyframeState{6000, 0.5}};
    add_clip(state, a);
    add_clip(state, b);
    // Runs after both clips are in, since the duration has to cover the later end at 9000.
    recalculate_project_duration(state);
    return state;
}

// The host the controller works on. Edits and commits go to the real project and history of the
// EditFixture, while messages, boxes, player calls and clean-ups are noted in lists and counters
// for the test to compare. The flags let a test refuse one thing at a time. It keeps a reference
// to the fixture, so the fixture must be declared first and outlive it.
class FakeClipboardHost : public ClipClipboardHost {
public:
    explicit FakeClipboardHost(EditFixture &fixture) : f(fixture) {}
    bool edit_blocked() override { return blocked; }
    // The answer true means a text field took the key, and the controller must then leave the
    // clips alone. The action is noted just in that case.
    bool text_input_action(TextClipboardAction action) override {
        if (text_focused) text_actions << int(action);
        return text_focused;
    }
    const ProjectState &state() const override { return f.state(); }
    // Runs the edit on the fixture's live state. The commit callback leads back into commit()
    // below, so an edit recorded as a whole also leaves its label and the word "whole" in the
    // lists.
    EditResult apply(const QString &label, const ProjectEdit &edit, const EditHint &hint,
                     const EditRecorder &record) override {
        return apply_edit_to(f.state(), label, edit, hint, record, [this](const QString &l) { commit(l); });
    }
    const QMimeData *clipboard() const override { return data.get(); }
    // On refusal the new data is dropped and the old clipboard stays as it was. Nothing is
    // returned, so the controller can learn of the failure just by reading the clipboard back.
    void set_clipboard(std::unique_ptr<QMimeData> d) override {
        if (!refuse_clipboard) data = std::move(d);
    }
    std::int64_t playhead_ms() const override { return playhead; }
    std::optional<QString> layer_panel_target() override { return target; }
    // Looks in the set the test filled and not on the disk, so a path can count as present without
    // a file behind it.
    bool media_file_exists(const QString &path) const override { return existing.contains(path); }
    void show_message(const QString &text, int) override { messages << text; }
    // A short marker in place of the real text; the data rows that expect a locked refusal compare
    // with this same word.
    void show_locked_message() override { messages << QStringLiteral("locked"); }
    // Title and text are joined with a bar, so one string in a test covers both. Warnings land in
    // the same list and cannot be told from information boxes.
    void show_information(const QString &title, const QString &text) override { boxes << title + u'|' + text; }
    void show_warning(const QString &title, const QString &text) override { boxes << title + u'|' + text; }
    void finish_crop_and_pause() override { ++pauses; }
    void sync_players() override { ++syncs; }
    // The state before the edit, in the form the history keeps it. The commit methods below take
    // it back as their base, so it has to be fetched before the project is changed.
    SnapshotPtr structural_base() override { return f.history->_structural_history_base_for_live_graph(); }
    SnapshotPtr editable_snapshot() override { return make_snapshot(velmora::editable_snapshot(f.state())); }
    // A step made of removed clips alone: the lists of changed and added clips are passed empty.
    void commit_removal(const QString &label, const SnapshotPtr &base, const QStringList &removed) override {
        f.history->_commit_targeted_structural_layer_history(label, base, {}, {}, removed);
        labels << label;
        steps << QStringLiteral("removal");
    }
    // A step made of the named changed and added clips; no removed ids are passed.
    void commit_targeted(const QString &label, const SnapshotPtr &base, const QStringList &changed,
                         const QStringList &added) override {
        f.history->_commit_targeted_structural_layer_history(label, base, changed, added);
        labels << label;
        steps << QStringLiteral("targeted");
    }
    // The word noted here matches none of the expected steps in the rows below, so a commit that
    // took this way where a smaller or whole step is expected fails the comparison.
    void commit_from_base(const QString &label, const SnapshotPtr &base, const SnapshotCommitOptions &options) override {
        f.history->_commit_history_from_snapshots(label, base, nullptr, options);
        labels << label;
        steps << QStringLiteral("from base");
    }
    // Records the whole project against the history's last state. Both the controller's direct
    // calls and apply() end here.
    void commit(const QString &label) override {
        f.history->_commit_history(label);
        labels << label;
        steps << QStringLiteral("whole");
    }
    void schedule_memory_cleanup(const QString &reason) override { cleanups << reason; }

    EditFixture &f;
    // Set by a test before the controller is called; with all of them false the host permits the
    // edit, no text field has the focus and the clipboard takes the data.
    bool blocked = false, text_focused = false, refuse_clipboard = false;
    velmora::testing::FakeHostServices services{true};
    // Null stands for an empty clipboard, which is how the tests see that a refused copy wrote
    // nothing.
    std::unique_ptr<QMimeData> data;
    std::int64_t playhead = 0;
    std::optional<QString> target;
    QSet<QString> existing;
    // Status messages and boxes are kept apart, as the tests also check which of the two a refusal
    // uses. Labels and steps grow together, one entry each per commit.
    QStringList messages, boxes, labels, steps, cleanups;
    QList<int> text_actions;
    int pauses = 0, syncs = 0;
};

// Sets both halves of the selection. The primary is given separately because some cases need a
// list without a primary.
void select(ProjectState &state, const QStringList &ids, const std::optional<QString> &primary) {
    state.selected_layer_ids = ids;
    state.selected_layer_id = primary;
}

}  // namespace

// A slot whose name ends in _data fills the rows for the slot of the same name. The object has no
// fields, so no state passes from one test to the next. In the controller tests the order of the
// locals matters: project, fixture, host, controller, each built on the one before and destroyed
// in reverse.
class TestClipClipboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void payload_is_compact_json_in_key_order() {
        ProjectState state = small_project();
        state.tracks.at("t1").name = QStringLiteral("字幕");
        // The ids are given out of order on purpose: the order found in the payload must come from
        // its own sorting and not from the request. The generation is passed in, which makes the
        // start of the text fixed and comparable byte for byte.
        const QByteArray bytes = clipboard_payload(state, {"x1", "v2", "v1"}, std::nullopt, "0123456789abcdef0123456789abcdef");
        // Compact: no blank after the separators, one line.
        QVERIFY(bytes.startsWith(R"({"format":"velmora_clipboard","version":1,"source_generation":"0123456789abcdef0123456789abcdef","anchor_start_ms":0,)"));
        QVERIFY(!bytes.contains('\n'));
        QVERIFY(bytes.contains("字幕"));  // non-ASCII written as it is
        QVERIFY(!bytes.contains("\\u"));
        const Json payload = json_parse(QString::fromUtf8(bytes));
        QStringList keys;
        for (auto it = payload.begin(); it != payload.end(); ++it) keys << QString::fromStdString(it.key());
        // Holds as long as Json keeps the keys in the order they were written. A type that sorts
        // its keys would put anchor_start_ms first and this comparison would fail.
        QCOMPARE(keys, (QStringList{"format", "version", "source_generation", "anchor_start_ms", "primary_layer_id",
                                    "tracks", "clips"}));
        QVERIFY(payload["format"] == Json("velmora_clipboard"));
        QVERIFY(payload["version"] == Json(1));
        QVERIFY(payload["anchor_start_ms"] == Json(0));
        // Clips by start, track order, end, id; tracks bottom first.
        QVERIFY(payload["clips"][0]["layer_id"] == Json("v1"));
        QVERIFY(payload["clips"][1]["layer_id"] == Json("x1"));
        QVERIFY(payload["clips"][2]["layer_id"] == Json("v2"));
        QVERIFY(payload["tracks"][0]["track_id"] == Json("t0"));
        QVERIFY(payload["tracks"][1]["track_id"] == Json("t1"));
        // Without a primary, the last copied clip is named.
        QVERIFY(payload["primary_layer_id"] == Json("v2"));
        // The full clip map: every field of the record.
        QCOMPARE(LayerState::from_dict(payload["clips"][1]), state.layers.at("x1"));
        // Closes the circle: what the writer makes must pass the reader's own checks.
        QVERIFY(read_clipboard_payload(mime_of(bytes).get()));
    }

    // Each row breaks one condition and keeps the others whole, so a refusal can be laid to that
    // condition. The first row, for example, holds a good format word and one clip, but under a
    // type the reader does not look for.
    void reader_refuses_untrusted_data_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("type");
        const QString mime = CLIPS_MIME_TYPE;
        QTest::newRow("another format") << QByteArray(R"({"format":"velmora_clipboard","clips":[{}]})") << "text/plain";
        // The byte 0xff never occurs in UTF-8. In the literal it is followed by an escaped quote;
        // a hexadecimal digit in that place would be taken into the \x escape.
        QTest::newRow("not UTF-8") << QByteArray("{\"format\":\"velmora_clipboard\",\"clips\":[\"\xff\"]}") << mime;
        QTest::newRow("not JSON") << QByteArray("{format:") << mime;
        QTest::newRow("not a map") << QByteArray("[1,2]") << mime;
        QTest::newRow("another format word") << QByteArray(R"({"format":"other","clips":[{}]})") << mime;
        QTest::newRow("no clips") << QByteArray(R"({"format":"velmora_clipboard","clips":[]})") << mime;
        QTest::newRow("clips not a list") << QByteArray(R"({"format":"velmora_clipboard","clips":{}})") << mime;
        // The brackets are balanced, so this is well-formed JSON and is refused for its depth: 200
        // arrays inside the clips list inside the map.
        QTest::newRow("too deep") << QByteArray("{\"format\":\"velmora_clipboard\",\"clips\":[") + QByteArray(200, '[') +
                                         QByteArray(200, ']') + "]}"
                                  << mime;
        // The padding alone is as long as the cap, so the text around it, 52 bytes, puts the whole
        // over it. It holds the right format word and a clip, which leaves the size as the reason
        // for the refusal.
        QByteArray huge = "{\"format\":\"velmora_clipboard\",\"clips\":[{}],\"pad\":\"";
        huge += QByteArray(CLIPBOARD_MAX_BYTES, 'x') + "\"}";
        QTest::newRow("over 8 MiB") << huge << mime;
    }
    void reader_refuses_untrusted_data() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, type);
        QVERIFY(!read_clipboard_payload(mime_of(bytes, type).get()));
        // An empty clipboard may hand over no data object at all; the reader must answer that with
        // nothing as well.
        QVERIFY(!read_clipboard_payload(nullptr));
    }

    // A path existing is not enough. The cases cover things that exist but are no regular file (a
    // pipe, a directory, a device) and names that are not absolute.
    void only_absolute_regular_files_count() {
        QTemporaryDir dir;
        const QString file = dir.filePath("a.mp4");
        QFile out(file);
        // Opened and closed just to create the file; an empty one is enough for the check.
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.close();
        const QString fifo = dir.filePath("pipe.mp4");
        // A named pipe carries a media name here. Opening one for reading can block until a writer
        // comes, so the check has to turn it down by its type.
        QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
        QVERIFY(is_regular_media_file(file));
        QVERIFY(!is_regular_media_file(fifo));
        QVERIFY(!is_regular_media_file(dir.path()));
        QVERIFY(!is_regular_media_file("/dev/null"));
        // The same name as the file above but without its directory: what it means would depend on
        // the working directory.
        QVERIFY(!is_regular_media_file("a.mp4"));
        QVERIFY(!is_regular_media_file(QString()));
    }

    void missing_media_are_listed_up_to_twelve() {
        ProjectState state;
        add_track(state, make_track("t0", 0));
        QStringList ids;
        // Fifteen clips with a file each, three more than the message lists. Each is 500 ms long
        // at a 1000 ms step, so they never overlap on their one track.
        for (int i = 0; i < 15; ++i) {
            const QString id = QStringLiteral("c%1").arg(i);
            add_clip(state, make_clip(id, ClipKind::Video, "t0", 0, i * 1000, i * 1000 + 500,
                                      QStringLiteral("/gone/%1.mp4").arg(i)));
            ids << id;
        }
        // A second clip of one file is listed once; text needs no file.
        add_clip(state, make_clip("dup", ClipKind::Video, "t0", 0, 20000, 21000, "/gone/0.mp4"));
        add_clip(state, make_clip("text", ClipKind::Text, "t0", 0, 22000, 23000));
        ids << "dup" << "text";
        const Json payload = json_parse(QString::fromUtf8(clipboard_payload(state, ids, std::nullopt, "g")));
        // The check answers no to each path, so whatever is asked for counts as missing.
        const ClipboardContent content = load_clipboard_content(payload, [](const QString &) { return false; });
        // All 17 clips are loaded even though media are missing; the caller decides on the refusal
        // from the missing list. Of the 17, the second clip of /gone/0.mp4 adds no path and the
        // text clip has none, which leaves 15.
        QCOMPARE(content.clips.size(), 17);
        QCOMPARE(content.missing.size(), 15);
        const QStringList lines = missing_media_text(content.missing).split(u'\n');
        QCOMPARE(lines.first(), QStringLiteral("次の素材が見つからないため、貼り付けを中止しました。"));
        QCOMPARE(lines[1], QString());
        // The headline, an empty line, twelve paths and the closing line. The closing line counts
        // the rest: 15 - 12 = 3.
        QCOMPARE(lines.size(), 2 + 12 + 1);
        QCOMPARE(lines[2], QStringLiteral("/gone/0.mp4"));
        QCOMPARE(lines.last(), QStringLiteral("ほか 3件"));
    }

    void anchor_falls_back_to_the_earliest_clip() {
        Json payload = json_parse(QString::fromUtf8(clipboard_payload(timing_project(), {"a", "b"}, "b", "g")));
        // The anchor is a word where a number belongs. The reader does not refuse the payload for
        // it but takes the smaller start of the two clips, min(3000, 4000) = 3000.
        payload["anchor_start_ms"] = "soon";
        QCOMPARE(load_clipboard_content(payload, always_there).anchor_ms, 3000);
        payload["clips"].push_back(7);                   // not a map: skipped
        payload["clips"].push_back(Json{{"kind", 3}});  // does not load: skipped
        // The two damaged entries are dropped one by one and the two good clips stay; a single bad
        // entry does not spoil the copy.
        QCOMPARE(load_clipboard_content(payload, always_there).clips.size(), 2);
    }

    void paste_moves_clips_and_keyframes_to_the_playhead() {
        ProjectState source = timing_project();
        const Json payload = json_parse(QString::fromUtf8(clipboard_payload(source, {"a", "b"}, "a", "g")));
        EditFixture f(source);
        // Declared outside the edit so that the check can look the clips up by the ids this paste
        // gave them.
        PasteResult result;
        round_trip(f, [&] {
            // The paste changes the live state and records nothing itself; the commit on the next
            // line makes it a step that can be undone. The shift is 20000 - 3000 = 17000.
            result = paste_clipboard_content(f.state(), load_clipboard_content(payload, always_there), 20000, std::nullopt);
            f.history->_commit_history("paste");
        }, [&](const ProjectState &s) {
            const LayerState &a = s.layers.at(result.pasted_ids[0]);
            const LayerState &b = s.layers.at(result.pasted_ids[1]);
            QCOMPARE(std::make_pair(a.start_ms, a.end_ms), std::make_pair(std::int64_t(20000), std::int64_t(22000)));
            // Clip b keeps its distance of 1000 ms to a and its length of 5000 ms: 4000 + 17000 =
            // 21000 and 9000 + 17000 = 26000.
            QCOMPARE(std::make_pair(b.start_ms, b.end_ms), std::make_pair(std::int64_t(21000), std::int64_t(26000)));
            // The same shift of 17000 applies to keyframes of both sorts: 3500 becomes 20500, 8000
            // becomes 25000 and the sound keyframe at 6000 becomes 23000.
            QCOMPARE(a.keyframes[0].time_ms, 20500);
            QCOMPARE(b.keyframes[1].time_ms, 25000);
            QCOMPARE(b.audio_keyframes[0].time_ms, 23000);
            // Same tracks (they still exist); the primary's new id; all selected.
            QCOMPARE(a.track_id, QStringLiteral("t0"));
            QCOMPARE(b.track_id, QStringLiteral("t1"));
            QCOMPARE(s.selected_layer_id, std::optional<QString>(result.pasted_ids[0]));
            QCOMPARE(s.selected_layer_ids, result.pasted_ids);
        });
        // The originals are still in the project, so a pasted clip that kept its id would collide
        // with them.
        QVERIFY(!result.pasted_ids.contains("a") && !result.pasted_ids.contains("b"));
    }

    void pasted_times_stay_inside_the_timeline() {
        ProjectState source = timing_project();
        Json payload = json_parse(QString::fromUtf8(clipboard_payload(source, {"a"}, std::nullopt, "g")));
        // The smallest 64-bit value as the anchor: 3000 minus it does not fit into 64 bits, and
        // signed overflow is undefined in C++. The paste has to limit the result before it reaches
        // a clip.
        payload["anchor_start_ms"] = std::numeric_limits<std::int64_t>::min();
        EditFixture f(source);
        const PasteResult result =
            paste_clipboard_content(f.state(), load_clipboard_content(payload, always_there), 1000, std::nullopt);
        const LayerState &clip = f.state().layers.at(result.pasted_ids[0]);
        // The start stops 1 ms before the limit, so the clip keeps a length above zero. Its 2000
        // ms shrink to 1 ms here, as the end cannot go past the limit.
        QCOMPARE(clip.start_ms, TIMELINE_MAX_MS - 1);
        QCOMPARE(clip.end_ms, TIMELINE_MAX_MS);
        verify_invariants(f.state());
    }

    void track_mapping_data() {
        QTest::addColumn<QStringList>("copied");         // clip ids of timing_project()
        QTest::addColumn<bool>("drop_tracks");           // the copied tracks no longer exist
        QTest::addColumn<bool>("lock_source");           // the copied track is locked
        QTest::addColumn<QString>("target");             // layer panel target ("" none)
        QTest::addColumn<QString>("rename_existing");    // an existing track takes this name ("" none)
        QTest::addColumn<QStringList>("expected_names"); // the pasted clips' track names in payload order
        QTest::addColumn<int>("created");
        // The copied track is found again by its id, and being locked does not keep the clip from
        // returning to it.
        QTest::newRow("existing track, even locked") << QStringList{"a"} << false << true << "" << "" << QStringList{"Bottom"} << 0;
        // With clips from a single track the layer panel's target wins, even though the copied
        // track still exists.
        QTest::newRow("one source track goes to the target") << QStringList{"a"} << false << false << "t1" << "" << QStringList{"Top"} << 0;
        QTest::newRow("two source tracks ignore the target") << QStringList{"a", "b"} << false << false << "t1" << ""
                                                            << QStringList{"Bottom", "Top"} << 0;
        // Neither copied track exists in the destination, so each gets a new one under the name
        // that was copied with it.
        QTest::newRow("new tracks keep the copied names") << QStringList{"a", "b"} << true << false << "" << ""
                                                          << QStringList{"Bottom", "Top"} << 2;
        QTest::newRow("a taken name becomes the next L name") << QStringList{"a"} << true << false << "" << "Bottom"
                                                              << QStringList{"L1"} << 1;
    }
    void track_mapping() {
        QFETCH(QStringList, copied);
        QFETCH(bool, drop_tracks);
        QFETCH(bool, lock_source);
        QFETCH(QString, target);
        QFETCH(QString, rename_existing);
        QFETCH(QStringList, expected_names);
        QFETCH(int, created);
        const ProjectState source = timing_project();
        const Json payload = json_parse(QString::fromUtf8(clipboard_payload(source, copied, std::nullopt, "g")));
        // A copy, because the payload is made from the untouched source while the destination may
        // lose or lock tracks.
        ProjectState destination = source;
        if (drop_tracks) {
            // Dropping the tracks means starting from an empty project with one unrelated track,
            // which can carry the name a new track would want.
            destination = ProjectState();
            add_track(destination, make_track("other", 0, rename_existing.isEmpty() ? "Other" : rename_existing));
            recalculate_project_duration(destination);
        }
        // Needs t0 in the destination, so a row must not ask for dropped tracks and a locked
        // source together.
        if (lock_source) destination.tracks.at("t0").locked = true;
        EditFixture f(destination);
        PasteResult result;
        round_trip(f, [&] {
            // An empty string in a row stands for no target; it is turned into an empty optional
            // and not passed on as an id.
            result = paste_clipboard_content(f.state(), load_clipboard_content(payload, always_there), 0,
                                             target.isEmpty() ? std::nullopt : std::optional<QString>(target));
            f.history->_commit_history("paste");
        }, [&](const ProjectState &s) {
            QStringList names;
            // Compares by track name, since a track made by the paste has an id the row cannot
            // know.
            for (const QString &id : result.pasted_ids) names << s.tracks.at(s.layers.at(id).track_id).name;
            QCOMPARE(names, expected_names);
            QCOMPARE(result.created_track_ids.size(), created);
            for (const QString &id : result.created_track_ids) QVERIFY(!s.tracks.at(id).locked);
            if (created == 2) {
                // Bottom-to-top order kept, above every existing track.
                const auto &bottom = s.tracks.at(result.created_track_ids[0]);
                const auto &top = s.tracks.at(result.created_track_ids[1]);
                QVERIFY(bottom.order < top.order);
                QVERIFY(s.tracks.at("other").order < bottom.order);
            }
        });
    }

    void copy_leaves_locked_clips_out() {
        ProjectState state = small_project();
        // Locks the track of x1, so of three selected clips two are left to copy.
        state.tracks.at("t1").locked = true;
        select(state, {"v1", "x1", "v2"}, "x1");
        EditFixture f(state);
        FakeClipboardHost host(f);
        ClipClipboardController controller(host, host.services, "gen");
        controller.copy_selected();
        // Two messages in this order: first what was left out, then what was copied.
        QCOMPARE(host.messages, (QStringList{"ロック中の1クリップを除外してコピーします。", "2クリップをコピーしました。"}));
        // Reads the payload back from the host's clipboard, so it shows what a later paste would
        // find.
        const std::optional<Json> payload = controller.accepted_payload();
        QVERIFY(payload);
        QCOMPARE((*payload)["clips"].size(), std::size_t(2));
        QVERIFY((*payload)["primary_layer_id"] == Json("x1"));  // named though left out
        QVERIFY((*payload)["source_generation"] == Json("gen"));
        // A copy does not change the project, so it must leave no step to undo.
        QCOMPARE(f.history->undo_stack().size(), 0);
    }

    void copy_and_cut_without_clips_data() {
        QTest::addColumn<bool>("cut");
        QTest::addColumn<bool>("only_locked");
        QTest::addColumn<QString>("message");
        QTest::newRow("copy, nothing selected") << false << false << "コピーするクリップを選択してください。";
        QTest::newRow("cut, nothing selected") << true << false << "カットするクリップを選択してください。";
        // The expected word is the fake host's marker for its locked message.
        QTest::newRow("copy, only locked") << false << true << "locked";
        QTest::newRow("cut, only locked") << true << true << "locked";
    }
    void copy_and_cut_without_clips() {
        QFETCH(bool, cut);
        QFETCH(bool, only_locked);
        QFETCH(QString, message);
        ProjectState state = small_project();
        if (only_locked) {
            state.tracks.at("t1").locked = true;
            select(state, {"x1"}, "x1");
        } else {
            // The selection names a clip that is not in the project. It counts as nothing selected
            // and gives the request to choose a clip.
            select(state, {"gone"}, std::nullopt);
        }
        EditFixture f(state);
        FakeClipboardHost host(f);
        ClipClipboardController controller(host, host.services, "gen");
        const Json before = f.capture();
        cut ? controller.cut_selected() : controller.copy_selected();
        QCOMPARE(host.messages, QStringList{message});
        // A refused copy or cut must not touch the clipboard, which would cost the user what was
        // copied before.
        QVERIFY(!host.data);
        QVERIFY(f.capture() == before);
    }

    void cut_removes_the_clips_as_one_step() {
        ProjectState state = small_project();
        select(state, {"x1", "v2"}, "v2");
        EditFixture f(state);
        FakeClipboardHost host(f);
        ClipClipboardController controller(host, host.services, "gen");
        round_trip(f, [&] { controller.cut_selected(); }, [](const ProjectState &s) {
            QCOMPARE(s.layers.keys(), QStringList{"v1"});
            // The cut clips were the selection: v1, which nobody picked,
            // is not selected in their place.
            QVERIFY(s.selected_layer_ids.isEmpty());
            QCOMPARE(s.selected_layer_id, std::nullopt);
            QCOMPARE(s.tracks.size(), 2);  // the emptied track stays
        });
        // One label for two clips: they go in a single step. The undo and redo of the round trip
        // run on the fixture's history and not through the host, so they add no label.
        QCOMPARE(host.labels, QStringList{"2クリップをカット"});
        // An open crop is finished and playback paused once, however many clips are cut.
        QCOMPARE(host.pauses, 1);
        QCOMPARE(host.cleanups, QStringList{"cut-clips"});
        QVERIFY(host.services.metric_lines().contains("cut-total clips=2"));
        QCOMPARE(host.messages.last(), QStringLiteral("2クリップをカットしました。Ctrl+Vで再生ヘッド位置へ貼り付けられます。"));
        const std::optional<Json> payload = controller.accepted_payload();
        QVERIFY(payload);
        // The payload was written before the clips were removed, so it still names the cut
        // primary.
        QVERIFY((*payload)["primary_layer_id"] == Json("v2"));
    }

    // A cut or paste of a few clips is recorded from those clips alone, so
    // that its cost does not grow with the project; a paste that makes a
    // track takes the whole project; each undoes and redoes exactly.
    void cut_and_paste_record_the_smallest_exact_step_data() {
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("clip");         // the clip cut, or copied from small_project() and pasted
        QTest::addColumn<bool>("drop_track");      // the copied clip's track is gone from the project
        QTest::addColumn<QString>("step");
        QTest::newRow("cut of a clip inside the timeline") << false << "x1" << false << "removal";
        QTest::newRow("cut of the last clip") << false << "v2" << false << "removal";
        QTest::newRow("paste onto its track") << true << "x1" << false << "targeted";
        // The clip lands at 5000, beyond the old end, so the project's length changes too; the
        // step is still made from the pasted clip alone.
        QTest::newRow("paste past the end onto its track") << true << "v2" << false << "targeted";
        // The new track belongs to no clip's record, so a step made from the clips alone could not
        // take it away again.
        QTest::newRow("paste that makes a track") << true << "x1" << true << "whole";
    }
    void cut_and_paste_record_the_smallest_exact_step() {
        QFETCH(bool, paste);
        QFETCH(QString, clip);
        QFETCH(bool, drop_track);
        QFETCH(QString, step);
        const ProjectState source = small_project();
        ProjectState state = source;
        // Clip and track go together, since a clip must not stay behind without its track. The ids
        // are fixed here, so a row that drops the track has to name x1 as its clip.
        if (drop_track) {
            state.layers.erase(QStringLiteral("x1"));
            state.tracks.erase(QStringLiteral("t1"));
            recalculate_project_duration(state);
        }
        if (!paste) select(state, {clip}, clip);
        EditFixture f(state);
        FakeClipboardHost host(f);
        // The video clips need their files to count as present, or the paste would stop at the
        // missing media before it records a step.
        host.existing = {QStringLiteral("/nonexistent/velmora-test/a.mp4"), QStringLiteral("/nonexistent/velmora-test/b.mp4")};
        host.playhead = 5000;
        ClipClipboardController controller(host, host.services, "gen");
        // Filled from the source project directly and not by a copy command, because the live
        // project may no longer hold the clip.
        if (paste) host.data = mime_of(clipboard_payload(source, {clip}, std::nullopt, "gen"));
        round_trip(f, [&] {
            if (paste) controller.paste_at_playhead();
            else controller.cut_selected();
        });
        // The list must hold exactly one entry, so this checks both the kind of step and that
        // there is just one.
        QCOMPARE(host.steps, QStringList{step});
    }

    void cut_stops_when_the_clipboard_refuses() {
        ProjectState state = small_project();
        select(state, {"v1"}, "v1");
        EditFixture f(state);
        FakeClipboardHost host(f);
        host.refuse_clipboard = true;
        // Something readable is on the clipboard after the refused write, so the cut has to look
        // for its own payload and not merely for any data.
        host.data = mime_of("plain", "text/plain");  // another format: no payload
        ClipClipboardController controller(host, host.services, "gen");
        const Json before = f.capture();
        controller.cut_selected();
        QVERIFY(f.capture() == before);
        QCOMPARE(host.messages, QStringList{"クリップボードへのコピーに失敗したため、カットを中止しました。"});
        // The failure is noticed before the removal begins: no crop is finished and playback is
        // not paused.
        QCOMPARE(host.pauses, 0);
    }

    void paste_through_the_controller_round_trips() {
        ProjectState state = small_project();
        select(state, {"x1"}, "x1");
        EditFixture f(state);
        FakeClipboardHost host(f);
        ClipClipboardController controller(host, host.services, "gen");
        controller.copy_selected();
        host.playhead = 5000;
        round_trip(f, [&] { controller.paste_at_playhead(); }, [](const ProjectState &s) {
            QCOMPARE(s.layers.size(), 4);
            const LayerState &pasted = s.layers.at(*s.selected_layer_id);
            // The copied clip is 2000 ms long and was the only one, so its start lands on the
            // playhead and its end at 5000 + 2000.
            QCOMPARE(pasted.start_ms, 5000);
            QCOMPARE(pasted.end_ms, 7000);
            QCOMPARE(pasted.track_id, QStringLiteral("t1"));
        });
        QCOMPARE(host.labels, QStringList{"1クリップを貼り付け"});
        // Compared by its beginning, as the playhead's time in display form follows.
        QVERIFY(host.messages.last().startsWith(QStringLiteral("1クリップを再生ヘッド位置 ")));
        QVERIFY(host.services.metric_lines().contains("paste-create requested=1 created=1 failed=0"));
        QVERIFY(host.services.metric_lines().contains("paste-total created=1"));
        // Pasting twice gives a second set with other ids.
        controller.paste_at_playhead();
        // The playhead has not moved and the clipboard is the same, so the second paste starts
        // where the first did and must add a clip, not replace one.
        QCOMPARE(f.state().layers.size(), 5);
    }

    // The expected text carries its channel as a prefix, "box:" or "status:". An empty one means
    // the refusal shows nothing, as when editing is blocked.
    void refused_pastes_change_nothing_data() {
        QTest::addColumn<QString>("case_name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no sequence") << "no sequence" << "box:クリップを貼り付け|先に動画を1本読み込んでシーケンスを作成してください。";
        QTest::newRow("another format") << "another format" << "status:貼り付け可能なVelmoraクリップがありません。";
        QTest::newRow("nothing loads") << "nothing loads" << "box:クリップを貼り付け|コピー内容を読み取れませんでした。";
        QTest::newRow("missing media") << "missing media" << "box:素材が見つかりません|次の素材が見つからないため、貼り付けを中止しました。\n\n/nonexistent/velmora-test/a.mp4";
        QTest::newRow("edit blocked") << "edit blocked" << "";
    }
    void refused_pastes_change_nothing() {
        QFETCH(QString, case_name);
        QFETCH(QString, expected);
        ProjectState state = small_project();
        EditFixture f(state);
        FakeClipboardHost host(f);
        ClipClipboardController controller(host, host.services, "gen");
        ProjectState copied = small_project();
        copied.tracks.remove("t1");  // a pasted clip on it would get a new track
        host.data = mime_of(clipboard_payload(copied, {"v1", "x1"}, std::nullopt, "g"));
        // The starting point has the clip's file present and a sequence open; each row then breaks
        // one of the conditions.
        host.existing = {"/nonexistent/velmora-test/a.mp4"};
        if (case_name == "no sequence") host.services.sequence = false;
        if (case_name == "another format") host.data = mime_of("x", "text/plain");
        // The clips list is not empty, so the reader accepts the payload, but a number and a map
        // with a list as its kind both fail to load. The refusal comes one stage later and shows a
        // box, not a status message.
        if (case_name == "nothing loads")
            host.data = mime_of(R"({"format":"velmora_clipboard","clips":[1,{"kind":[]}]})");
        if (case_name == "missing media") host.existing.clear();
        if (case_name == "edit blocked") host.blocked = true;
        const Json before = f.capture();
        controller.paste_at_playhead();
        QVERIFY(f.capture() == before);
        QCOMPARE(f.history->undo_stack().size(), 0);
        QStringList shown;
        for (const QString &b : host.boxes) shown << "box:" + b;
        for (const QString &m : host.messages) shown << "status:" + m;
        // Everything shown is joined into one string, so a second message or box would fail the
        // comparison too.
        QCOMPARE(shown.join(u';'), expected);
    }

    void focused_text_input_takes_the_keys() {
        EditFixture f;
        FakeClipboardHost host(f);
        host.text_focused = true;
        ClipClipboardController controller(host, host.services, "gen");
        controller.copy_selected();
        controller.cut_selected();
        controller.paste_at_playhead();
        QCOMPARE(host.text_actions, (QList<int>{int(TextClipboardAction::Copy), int(TextClipboardAction::Cut),
                                                int(TextClipboardAction::Paste)}));
        // The clipboard is still empty: with the focus in a text field, copying and cutting clips
        // must not happen beside the text action.
        QVERIFY(!host.data);
    }
};

// Supplies main() and runs the private slots. The class sits in a .cpp file with Q_OBJECT, so the
// generated .moc has to be included below it.
QTEST_MAIN(TestClipClipboard)
#include "tst_clip_clipboard.moc"
