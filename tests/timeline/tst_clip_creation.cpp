// Clip creation: the plain records of each kind of new clip (fields,
// default length, placement, track, stacking) and new tracks, and the
// clip creation controller on a fake host: refusals without a sequence,
// media handed to the import queue, one undo step per creation on the
// model's road, locked targets, drops, text options and renames.
#include "canvas/shape_renderer.h"
#include "support/fake_host_services.h"
#include "timeline/clip_creation.h"
#include "timeline/clip_creation_controller.h"
#include "timeline/srt_import.h"
#include "media/source_identity.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

using namespace velmora;
using namespace velmora::timeline;

Q_DECLARE_METATYPE(velmora::LayerState)

namespace {

VideoInfo probe(std::int64_t width, std::int64_t height, std::int64_t duration_ms, bool audio = true) {
    VideoInfo info;
    info.width = width;
    info.height = height;
    info.duration_ms = duration_ms;
    info.has_audio = audio;
    return info;
}

const CreationFrame FRAME{1280.0, 720.0, 8000};

QRectF box_of(const LayerState &clip) { return QRectF(clip.x, clip.y, clip.width, clip.height); }

// A project of tracks and clips; every effect asked for is noted as a word.
class FakeCreationHost final : public ClipCreationHost {
public:
    velmora::testing::FakeHostServices services{true};
    bool probe_program = true;
    std::int64_t playhead = 1500;
    std::map<QString, TrackState> tracks;
    canvas::LayerRecords clips;
    std::map<QString, VideoInfo> probes;  // cached probe results by path
    std::optional<QString> panel_target;
    bool refuse_edits = false;  // the model refuses every edit
    QStringList effects;
    int snapshots = 0;

    int count(const QString &prefix) const {
        return int(std::count_if(effects.begin(), effects.end(), [&](const QString &e) { return e.startsWith(prefix); }));
    }

    bool has_probe_program() const override { return probe_program; }
    bool has_clips() const override { return !clips.isEmpty(); }
    std::int64_t playhead_ms() const override { return playhead; }
    CreationFrame frame() const override { return FRAME; }
    std::int64_t default_still_duration_ms() const override { return 5000; }
    std::int64_t sequence_end_ms() const override { return 8000; }
    // The project the tracks and clips make, eight seconds long.
    ProjectState project() const {
        ProjectState state;
        for (const auto &[id, track] : tracks) state.tracks.insert_or_assign(id, track);
        state.layers = clips;
        state.sequence_duration_floor_ms = project_duration;
        state.project_duration_ms = project_duration;
        state.selected_layer_id = selected;
        return state;
    }
    const ProjectState &state() const override {
        shown_ = project();
        return shown_;
    }
    // The edit on a copy, like the model: a refusal changes nothing; else
    // the copy becomes the project, each added clip gets its runtime (as
    // the model's follower makes them) and the step is recorded.
    EditResult apply(const QString &label, const ProjectEdit &edit, const EditHint &hint,
                     const EditRecorder &record) override {
        EditResult result;
        ProjectState next = project();
        if (std::optional<QString> refusal = edit(next)) {
            result.refusal = *refusal;
            return result;
        }
        if (refuse_edits) return result;
        for (const auto &[id, clip] : next.layers)
            if (!clips.contains(id)) effects << QStringLiteral("runtime ") + clip_kind_name(clip.kind);
        for (const auto &[id, track] : next.tracks)
            if (!tracks.count(id)) effects << QStringLiteral("track ") + track.name;
        tracks.clear();
        for (const auto &[id, track] : next.tracks) tracks[id] = track;
        clips = next.layers;
        selected = next.selected_layer_id;
        project_duration = next.project_duration_ms;
        effects << QStringLiteral("model ") + selected.value_or(QString());
        if (!hint.metric_prefix.isEmpty()) prefixes << hint.metric_prefix;
        result.applied = true;
        if (record) record(label, result.changes);
        else effects << QStringLiteral("commit ") + label;
        return result;
    }
    std::int64_t project_duration = 8000;
    QStringList prefixes;  // the metric prefixes edits named
    std::map<QString, std::optional<VideoInfo>> made_infos;  // the probe results kept for new clips
    void remember_probe(const LayerState &clip, const VideoInfo &info) override { made_infos[clip.layer_id] = info; }
    bool track_exists(const QString &id) const override { return tracks.count(id) > 0; }
    bool track_locked(const QString &id) const override { return tracks.count(id) && tracks.at(id).locked; }
    std::optional<TrackState> track(const QString &id) const override {
        if (!tracks.count(id)) return std::nullopt;
        return tracks.at(id);
    }
    void rename_track(const QString &id, const QString &name) override { tracks[id].name = name; }
    void target_track(const QString &id) override { effects << QStringLiteral("target ") + id; }
    std::optional<QString> layer_panel_target() override { return panel_target; }
    std::optional<QString> track_id_at_row(int row) const override { return QStringLiteral("row%1").arg(row); }
    std::optional<VideoInfo> cached_probe(const QString &path, const QString &) override {
        for (const auto &[key, info] : probes)
            if (path.endsWith(key)) return info;
        return std::nullopt;
    }
    void queue_import(const QStringList &paths, std::int64_t start, const std::optional<QString> &target,
                      media::ImportMode mode) override {
        effects << QStringLiteral("queue %1 at %2 on %3 mode %4")
                       .arg(paths.size())
                       .arg(start)
                       .arg(target.value_or(QStringLiteral("-")))
                       .arg(int(mode));
    }
    void start_initial_media(const QStringList &paths, std::int64_t start, const std::optional<QString> &,
                             media::ImportMode) override {
        effects << QStringLiteral("initial %1 at %2").arg(paths.size()).arg(start);
    }
    void load_file(const QString &) override { effects << QStringLiteral("load"); }
    QSize image_size(const QString &) override { return image; }
    bool found_still_sequence(const QString &, std::int64_t) override { return true; }
    void abandon_founding() override {}
    void finish_founding() override { effects << QStringLiteral("founded"); }
    void sync_players() override { effects << QStringLiteral("players"); }
    void seek(std::int64_t ms) override { effects << QStringLiteral("seek %1").arg(ms); }
    void recalculate_duration() override {}
    void show_inspector_section(const QString &key) override { effects << QStringLiteral("section ") + key; }
    void commit(const QString &label) override {
        effects << QStringLiteral("commit ") + label;
        if (commit_seen) commit_seen();
    }
    std::function<void()> commit_seen;  // called at each commit
    SnapshotPtr snapshot() override {
        ++snapshots;
        effects << QStringLiteral("snapshot");
        return make_snapshot(EditableSnapshot{});
    }
    void commit_from(const QString &label, const SnapshotPtr &) override { effects << QStringLiteral("commit ") + label; }
    std::optional<LayerState> clip(const QString &id) const override {
        if (const LayerState *held = clips.find(id)) return *held;
        return std::nullopt;
    }
    std::shared_ptr<const void> clip_handle(const QString &id) const override {
        return clips.contains(id) ? handle_ : nullptr;
    }
    bool layer_locked(const QString &id) const override {
        const LayerState *held = clips.find(id);
        return held && track_locked(held->track_id);
    }
    std::optional<QString> selected_id() const override { return selected; }
    void run_edit(const canvas::LayerEdit &edit) override {
        canvas::LayerRecords copy = clips;
        if (edit(copy).changed()) clips = copy;
    }
    void commit_clips(const QString &label, const QStringList &ids) override {
        effects << QStringLiteral("commit ") + label + QStringLiteral(" [") + ids.join(u',') + u']';
    }
    void select_clip(const QString &id) override { effects << QStringLiteral("select ") + id; }
    void edit_color_matte(const QString &) override {}
    void show_locked_message() override { effects << QStringLiteral("locked"); }
    void inform(const QString &title, const QString &) override { effects << QStringLiteral("inform ") + title; }
    void warn(const QString &title, const QString &text) override {
        effects << QStringLiteral("warn ") + title;
        warnings << text;
    }
    void fail(const QString &title, const QString &) override { effects << QStringLiteral("fail ") + title; }
    QStringList ask_files(const QString &, const QString &, bool) override { return {}; }
    std::optional<QColor> ask_color(const QColor &, const QString &) override { return std::nullopt; }
    std::optional<TextStyle> ask_text_style(const TextStyle &, const QString &) override {
        return std::nullopt;
    }
    std::optional<QString> ask_text(const QString &, const QString &, const QString &) override { return std::nullopt; }

    std::optional<QString> selected;
    QSize image{640, 480};
    QStringList warnings;  // the texts of the warnings

private:
    std::shared_ptr<int> handle_ = std::make_shared<int>(0);
    mutable ProjectState shown_;
};

struct CreationFixture {
    FakeCreationHost host;
    ClipCreationController creation{host, host.services};
    QTemporaryDir dir;
    CreationFixture() {
        host.tracks[QStringLiteral("t1")] = TrackState{QStringLiteral("t1"), QStringLiteral("L1")};
        // A status joins the host's effects in order.
        host.services.on_status = [this](const velmora::testing::FakeHostServices::Status &status) {
            host.effects << QStringLiteral("status ") + status.text;
        };
    }
    QString file(const QString &name) {
        QFile out(dir.filePath(name));
        out.open(QIODevice::WriteOnly);
        out.write("x");
        return dir.filePath(name);
    }
    LayerState only_clip() const {
        for (const auto &[id, clip] : host.clips) return clip;
        return {};
    }
};

}  // namespace

class TestClipCreation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- plain records ------------------------------------------------------

    void records_of_each_kind_data() {
        QTest::addColumn<LayerState>("clip");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("end_ms");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<qint64>("z_index");
        QTest::addColumn<bool>("aspect_locked");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QString>("role");
        const MediaClipRequest wide{QStringLiteral("/m/wide.mp4"), probe(1920, 1080, 4000), 1000, QStringLiteral("t1"), 3};
        QTest::newRow("overlay video: 0.42 of the canvas, its source's length")
            << overlay_video_record(wide, FRAME) << int(ClipKind::Video) << qint64(5000)
            << canvas::fitted_media_box(1920, 1080, 1280, 720, 0.42) << qint64(3) << true << true << QString();
        QTest::newRow("silent video keeps its sound off")
            << overlay_video_record({QStringLiteral("/m/mute.mp4"), probe(640, 360, 0, false), 0, QStringLiteral("t1"), 0}, FRAME)
            << int(ClipKind::Video) << qint64(1) << canvas::fitted_media_box(640, 360, 1280, 720, 0.42) << qint64(0) << true
            << false << QString();
        QTest::newRow("audio: a small box, sound on")
            << audio_clip_record({QStringLiteral("/m/a.wav"), probe(0, 0, 3000, false), 500, QStringLiteral("t1"), 2})
            << int(ClipKind::Audio) << qint64(3500) << QRectF(0, 0, 20, 20) << qint64(2) << false << true << QString();
        QTest::newRow("sequence video: the whole canvas")
            << sequence_video_record({QStringLiteral("/m/s.mp4"), probe(3840, 2160, 2000), 8000, QStringLiteral("track_v1"), 0}, FRAME)
            << int(ClipKind::Video) << qint64(10000) << canvas::fitted_media_box(3840, 2160, 1280, 720, 1.0) << qint64(0)
            << true << true << QStringLiteral("sequence");
        QTest::newRow("overlay image: 0.36 of the canvas")
            << image_clip_record({QStringLiteral("/m/p.png"), QSize(640, 480), 200, 5000, QStringLiteral("t1"), 4, false}, FRAME)
            << int(ClipKind::Image) << qint64(5200) << canvas::fitted_media_box(640, 480, 1280, 720, 0.36) << qint64(4)
            << true << false << QStringLiteral("overlay");
        QTest::newRow("sequence image: the whole canvas")
            << image_clip_record({QStringLiteral("/m/p.png"), QSize(640, 480), 0, 3000, QStringLiteral("t1"), 0, true}, FRAME)
            << int(ClipKind::Image) << qint64(3000) << canvas::fitted_media_box(640, 480, 1280, 720, 1.0) << qint64(0) << true
            << false << QStringLiteral("sequence");
        QTest::newRow("colour matte: whole canvas, up to the sequence end")
            << color_matte_record(QColor(QStringLiteral("#336699")), {4000, std::nullopt, QStringLiteral("t1"), 5}, FRAME)
            << int(ClipKind::Color) << qint64(8000) << QRectF(0, 0, 1280, 720) << qint64(5) << true << false << QString();
        QTest::newRow("shape with a given end")
            << shape_clip_record(QStringLiteral("ellipse"), {0, 2500, QStringLiteral("t1"), 6}, FRAME) << int(ClipKind::Shape)
            << qint64(2500) << canvas::default_shape_box(QStringLiteral("ellipse"), 1280, 720) << qint64(6) << false << false
            << QString();
        QTest::newRow("text: five seconds when the sequence is longer")
            << text_clip_record(canvas::resolve_text_style({QStringLiteral("Hello")}, QStringLiteral("T")),
                                QStringLiteral("T"), {1000, std::nullopt, QStringLiteral("t1"), 1}, FRAME)
            << int(ClipKind::Text) << qint64(6000) << QRectF(128, 72, 640, 0) << qint64(1) << false << false << QString();
    }
    void records_of_each_kind() {
        QFETCH(LayerState, clip);
        QFETCH(int, kind);
        QFETCH(qint64, end_ms);
        QFETCH(QRectF, box);
        QFETCH(qint64, z_index);
        QFETCH(bool, aspect_locked);
        QFETCH(bool, audio);
        QFETCH(QString, role);
        QCOMPARE(int(clip.kind), kind);
        QCOMPARE(clip.layer_id.size(), 10);
        QCOMPARE(clip.track_id, clip.kind == ClipKind::Video && role == u"sequence" ? QStringLiteral("track_v1") : QStringLiteral("t1"));
        QCOMPARE(clip.end_ms, end_ms);
        QCOMPARE(clip.z_index, z_index);
        QCOMPARE(clip.aspect_locked, aspect_locked);
        QCOMPARE(clip.audio_enabled, audio);
        QCOMPARE(clip.opacity, 1.0);
        QVERIFY(clip.visible);
        if (!role.isEmpty()) QCOMPARE(clip.timeline_role, role);
        if (clip.kind == ClipKind::Text) {
            // The box is at least 12 % of the canvas high, whatever the text.
            QCOMPARE(QRectF(clip.x, clip.y, clip.width, 0), box);
            QVERIFY(clip.height >= 0.12 * 720);
            QCOMPARE(clip.name, QStringLiteral("Hello"));
        } else {
            QCOMPARE(box_of(clip), box);
        }
        if (clip.kind == ClipKind::Video || clip.kind == ClipKind::Audio) {
            QCOMPARE(clip.volume, 1.0);
            QCOMPARE(clip.source_out_ms, clip.end_ms - clip.start_ms);
        }
    }

    // A subtitle's box: four fifths of the width, centred, its bottom 0.05 H
    // above the canvas's bottom, clear of a title's box at the top; a text
    // too tall for the room starts at the top, never above the canvas.
    void subtitle_records_sit_centred_at_the_bottom() {
        const TextStyle style = canvas::resolve_text_style({QStringLiteral("Hello")}, QStringLiteral("T"));
        const LayerState title = text_clip_record(style, QStringLiteral("T"), {0, 2000, QStringLiteral("t1"), 1}, FRAME);
        const LayerState cue = text_clip_record(style, QStringLiteral("T"), {0, 2000, QStringLiteral("t1"), 1}, FRAME,
                                                TextPlacement::Subtitle);
        QCOMPARE(cue.x, 128.0);
        QCOMPARE(cue.width, 1024.0);
        QVERIFY(cue.height >= 0.12 * 720);
        QCOMPARE(cue.y + cue.height, 684.0);
        QVERIFY(!box_of(cue).intersects(box_of(title)));
        QCOMPARE(canvas::subtitle_text_box(1280, 720, 700), QRectF(128, 0, 1024, 700));
    }

    void matte_and_shape_content() {
        const LayerState matte = color_matte_record(QColor(QStringLiteral("#336699")), {0, std::nullopt, QString(), 0}, FRAME);
        QCOMPARE(matte.matte_color, QStringLiteral("#336699"));
        QVERIFY(matte.name.endsWith(QStringLiteral(" #336699")));
        const LayerState line = shape_clip_record(QStringLiteral("line"), {0, std::nullopt, QString(), 0}, FRAME);
        QVERIFY(line.shape_stroke_enabled && !line.shape_fill_enabled);
        const LayerState odd = shape_clip_record(QStringLiteral("no such shape"), {0, std::nullopt, QString(), 0}, FRAME);
        QCOMPARE(odd.shape_type, QStringLiteral("rectangle"));
        QVERIFY(odd.shape_fill_enabled && !odd.shape_stroke_enabled);
        // A given end before the start still lasts a millisecond.
        QCOMPARE(shape_clip_record(QString(), {3000, 1000, QString(), 0}, FRAME).end_ms, std::int64_t(3001));
        // Fresh ids every time.
        QVERIFY(new_clip_record(ClipKind::Text, {}, {}).layer_id != new_clip_record(ClipKind::Text, {}, {}).layer_id);
    }

    void new_tracks_take_the_first_free_name_and_the_top_order() {
        QList<TrackState> existing{{QStringLiteral("a"), QStringLiteral("L1"), QStringLiteral("layer"), 0},
                                   {QStringLiteral("b"), QStringLiteral("L3"), QStringLiteral("layer"), 4}};
        const TrackState made = new_track_record(existing);
        QCOMPARE(made.name, QStringLiteral("L2"));
        QCOMPARE(made.order, std::int64_t(5));
        QVERIFY(!made.track_id.isEmpty());
        const TrackState given = new_track_record(existing, QStringLiteral("Titles"), QStringLiteral("track_v1"), 0);
        QCOMPARE(given.track_id, QStringLiteral("track_v1"));
        QCOMPARE(given.name, QStringLiteral("Titles"));
        QCOMPARE(given.order, std::int64_t(0));
        QCOMPARE(new_track_record({}).name, QStringLiteral("L1"));
    }

    // ---- the controller -----------------------------------------------------

    // Without a sequence nothing is made and the user is told.
    void creation_needs_a_sequence() {
        CreationFixture f;
        f.host.services.sequence = false;
        QVERIFY(!f.creation.add_shape());
        QVERIFY(!f.creation.add_color_matte(0, std::nullopt, QStringLiteral("#ff0000"), std::nullopt, false));
        QVERIFY(!f.creation.add_text({}));
        QVERIFY(!f.creation.add_video(f.file(QStringLiteral("v.mp4")), 0, std::nullopt, probe(64, 64, 100)));
        QCOMPARE(f.host.count(QStringLiteral("inform ") + NO_SEQUENCE_TITLE), 4);
        QVERIFY(f.host.clips.isEmpty());
    }

    // A new empty track is one edit of the model named "track-add" (the
    // timeline patches its row under that name), kept while empty, recorded
    // from a snapshot taken before it, and becomes the target.
    void an_empty_track_is_patched_in_and_targeted() {
        CreationFixture f;
        f.creation.add_empty_track();
        QCOMPARE(f.host.tracks.size(), std::size_t(2));
        QString id;
        for (const auto &[key, track] : f.host.tracks)
            if (key != QStringLiteral("t1")) id = key;
        QCOMPARE(f.host.prefixes, QStringList{QStringLiteral("track-add")});
        QVERIFY(f.host.tracks.at(id).persistent);
        QCOMPARE(f.host.effects.first(), QStringLiteral("snapshot"));
        QVERIFY(f.host.effects.indexOf(QStringLiteral("commit レイヤーを追加")) <
                f.host.effects.indexOf(QStringLiteral("target ") + id));
    }

    // One creation is one edit of the model: the clip's runtime is made for
    // it, the clip is selected, stacked with its track and given its source
    // reference, and the edit records one step; a shape then opens its
    // inspector section.
    void a_creation_is_one_step_on_the_model_road() {
        CreationFixture f;
        f.host.clips.insert(QStringLiteral("low"), new_clip_record(ClipKind::Color, QStringLiteral("low"), QStringLiteral("t1")));
        f.host.clips.at(QStringLiteral("low")).layer_id = QStringLiteral("low");
        f.host.clips.at(QStringLiteral("low")).z_index = 4;
        const std::optional<QString> id = f.creation.add_shape(QStringLiteral("ellipse"), std::nullopt, std::nullopt,
                                                               QStringLiteral("t1"));
        QVERIFY(id);
        QCOMPARE(f.host.effects, (QStringList{QStringLiteral("runtime shape"), QStringLiteral("model ") + *id,
                                              QStringLiteral("commit ") + canvas::shape_type_label(QStringLiteral("ellipse")) +
                                                  QStringLiteral("を追加"),
                                              QStringLiteral("section shape")}));
        const LayerState &made = *f.host.clips.find(*id);
        QCOMPARE(made.start_ms, std::int64_t(1500));  // at the playhead
        QCOMPARE(made.track_id, QStringLiteral("t1"));
        // Stacked with its track: the same z as the clip already there.
        QCOMPARE(made.z_index, f.host.clips.at(QStringLiteral("low")).z_index);
        QCOMPARE(f.host.selected, id);

        // A media clip enters with the reference a save would give it, and
        // its runtime is made with the probe result.
        const QString path = f.file(QStringLiteral("a.wav"));
        const std::optional<QString> audio = f.creation.add_audio(path, 0, QStringLiteral("t1"), probe(0, 0, 2000));
        QVERIFY(audio);
        const LayerState &sound = *f.host.clips.find(*audio);
        QVERIFY(!sound.source_reference_id.isEmpty());
        QCOMPARE(sound.source_reference_id,
                 media::ensured_reference_id({sound.layer_id, sound.kind, *sound.path, QString(), false}));
        QCOMPARE(f.host.made_infos.at(*audio).value().duration_ms, std::int64_t(2000));
    }

    // A clip past the sequence's end lengthens it in the same edit, so the
    // step holds the new length.
    void a_clip_past_the_end_lengthens_the_sequence_in_its_edit() {
        CreationFixture f;
        std::int64_t recorded = 0;
        f.host.commit_seen = [&] { recorded = f.host.project_duration; };
        QVERIFY(f.creation.add_color_matte(7000, 12000, QStringLiteral("#00ff00"), QStringLiteral("t1"), false));
        QCOMPARE(recorded, std::int64_t(12000));
    }

    // A locked or missing target gets a new track instead.
    void locked_target_gets_a_new_track() {
        CreationFixture f;
        f.host.tracks[QStringLiteral("t1")].locked = true;
        QVERIFY(f.creation.add_color_matte(0, 1000, QStringLiteral("#00ff00"), QStringLiteral("t1"), false));
        QVERIFY(f.only_clip().track_id != QStringLiteral("t1"));
        QVERIFY(f.host.effects.contains(QStringLiteral("track L2")));
        QCOMPARE(f.host.count(QStringLiteral("commit")), 1);
        // A refused edit leaves no track behind either.
        CreationFixture g;
        g.host.tracks[QStringLiteral("t1")].locked = true;
        g.host.refuse_edits = true;
        QVERIFY(!g.creation.add_color_matte(0, 1000, QStringLiteral("#00ff00"), QStringLiteral("t1"), false));
        QCOMPARE(g.host.tracks.size(), std::size_t(1));
    }

    // Media without a cached probe result goes to the import queue at the
    // time asked for; with one it becomes a clip whose sound reaches the
    // players before the step.
    void media_without_a_probe_is_queued() {
        CreationFixture f;
        const QString path = f.file(QStringLiteral("clip.mp4"));
        QVERIFY(!f.creation.add_video(path, 2500, QStringLiteral("t1"), std::nullopt));
        QCOMPARE(f.host.effects, QStringList{QStringLiteral("queue 1 at 2500 on t1 mode %1").arg(int(media::ImportMode::Timeline))});
        f.host.effects.clear();
        f.host.probes[QStringLiteral("clip.mp4")] = probe(640, 360, 2000);
        const std::optional<QString> id = f.creation.add_audio(path, 0, QStringLiteral("t1"), std::nullopt);
        QVERIFY(id);
        QCOMPARE(f.host.effects.mid(1), (QStringList{QStringLiteral("model ") + *id,
                                                     QStringLiteral("commit 音声クリップを追加"), QStringLiteral("players")}));
        // A folder is no regular file: refused with a warning.
        f.host.effects.clear();
        QVERIFY(!f.creation.add_video(f.dir.path(), 0, std::nullopt, probe(64, 64, 100)));
        QCOMPARE(f.host.effects, QStringList{QStringLiteral("warn 読み込みエラー")});
    }

    // Appending goes after the sequence's end on the first track (stacked
    // with the sequence), records its step, then seeks there.
    void append_lands_after_the_sequence() {
        CreationFixture f;
        f.host.tracks[QStringLiteral("track_v1")] = TrackState{QStringLiteral("track_v1"), QStringLiteral("V")};
        const QString path = f.file(QStringLiteral("next.mp4"));
        const std::optional<QString> id = f.creation.append_video(path, probe(1280, 720, 3000));
        QVERIFY(id);
        QCOMPARE(f.only_clip().start_ms, std::int64_t(8000));
        QCOMPARE(f.only_clip().track_id, QStringLiteral("track_v1"));
        QVERIFY(f.host.effects.indexOf(QStringLiteral("seek 8000")) > f.host.effects.indexOf(QStringLiteral("commit 動画を末尾に連結")));
        QCOMPARE(f.host.count(QStringLiteral("commit")), 1);
    }

    // An edit the model refuses shows the failure and makes no step.
    void refused_edit_commits_nothing() {
        CreationFixture f;
        f.host.refuse_edits = true;
        QVERIFY(!f.creation.add_shape(QStringLiteral("rectangle"), std::nullopt, std::nullopt, QStringLiteral("t1")));
        QCOMPARE(f.host.effects, QStringList{QStringLiteral("fail 図形")});
    }

    // SRT cues go to the target track only when it exists and is unlocked,
    // else to one new persistent subtitle track; every cue joins one edit of
    // the model (with its runtime) and one step, whose snapshot precedes the
    // new track.
    void srt_import_track_choice_data() {
        QTest::addColumn<QString>("target");  // "" for none
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("on_target");
        QTest::newRow("no target") << "" << false << false;
        QTest::newRow("unlocked target") << "t1" << false << true;
        QTest::newRow("locked target") << "t1" << true << false;
        QTest::newRow("missing target") << "gone" << false << false;
    }
    void srt_import_track_choice() {
        QFETCH(QString, target);
        QFETCH(bool, locked);
        QFETCH(bool, on_target);
        CreationFixture f;
        f.host.tracks[QStringLiteral("t1")].locked = locked;
        const QString path = f.dir.filePath(QStringLiteral("subs.srt"));
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n");
        }
        f.creation.import_srt(path, 0, target.isEmpty() ? std::nullopt : std::optional<QString>(target));
        QCOMPARE(f.host.clips.size(), 2);
        QSet<QString> tracks;
        for (const auto &[id, clip] : f.host.clips) tracks.insert(clip.track_id);
        QCOMPARE(tracks.size(), 1);
        const QString track = *tracks.begin();
        QCOMPARE(track == QStringLiteral("t1"), on_target);
        const TrackState &held = f.host.tracks[track];
        QCOMPARE(held.name, on_target ? QStringLiteral("L1") : QStringLiteral("字幕"));
        QCOMPARE(held.persistent, !on_target);
        QCOMPARE(f.host.effects.first(), QStringLiteral("snapshot"));
        QCOMPARE(f.host.count(QStringLiteral("track ")), on_target ? 0 : 1);
        QCOMPARE(f.host.count(QStringLiteral("model")), 1);
        QCOMPARE(f.host.count(QStringLiteral("runtime text")), 2);
        QCOMPARE(f.host.count(QStringLiteral("commit")), 1);
        QCOMPARE(f.host.count(QStringLiteral("snapshot")), 1);
        QVERIFY(f.host.effects.contains(QStringLiteral("commit SRT字幕を読み込み（2件）")));
        QCOMPARE(f.host.effects.last(), QStringLiteral("status SRT字幕を2件読み込みました。"));
    }

    // Refusals before anything is made: no sequence, a cancelled dialog, a
    // file that cannot be read, no cue; with nothing placeable, no track is
    // made and no step recorded.
    void srt_import_refusals() {
        CreationFixture f;
        f.host.services.sequence = false;
        f.creation.import_srt(QStringLiteral("/x.srt"), 0, std::nullopt);
        QCOMPARE(f.host.effects, QStringList{QStringLiteral("inform シーケンス未作成")});

        CreationFixture g;
        QStringList asked;
        g.creation.file_dialog_answer = [&](const QString &title, const QString &filter, bool many) {
            asked << title + u'|' + filter + (many ? QStringLiteral("|many") : QString());
            return QStringList();
        };
        g.creation.import_srt(QString(), 0, std::nullopt);
        QCOMPARE(asked, QStringList{QStringLiteral("SRT字幕を読み込み|SubRip字幕 (*.srt)")});
        QVERIFY(g.host.effects.isEmpty());

        CreationFixture h;
        h.creation.import_srt(h.dir.filePath(QStringLiteral("missing.srt")), 0, std::nullopt);
        QCOMPARE(h.host.effects, QStringList{QStringLiteral("fail SRT読み込みエラー")});
        const QString empty = h.file(QStringLiteral("empty.srt"));
        h.host.effects.clear();
        h.creation.import_srt(empty, 0, std::nullopt);
        QCOMPARE(h.host.effects, QStringList{QStringLiteral("warn SRT読み込み")});

        CreationFixture k;
        const QString late = k.dir.filePath(QStringLiteral("late.srt"));
        {
            QFile out(late);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("00:00:09,000 --> 00:00:10,000\nA\n");
        }
        const std::size_t tracks_before = k.host.tracks.size();
        k.creation.import_srt(late, 0, std::nullopt);
        QVERIFY(k.host.clips.isEmpty());
        QCOMPARE(k.host.tracks.size(), tracks_before);
        QCOMPARE(k.host.count(QStringLiteral("model")), 0);
        QCOMPARE(k.host.count(QStringLiteral("commit")), 0);
        QCOMPARE(k.host.effects.last(), QStringLiteral("warn SRT読み込み"));
    }

    // A file of more cues than an import may hold is refused before
    // anything is made; one at the limit is imported.
    void srt_import_beyond_the_cue_limit_is_refused() {
        const auto cues = [](int count) {
            QByteArray text;
            for (int i = 0; i < count; ++i) text += QByteArray::number(i + 1) + "\n00:00:00,000 --> 00:00:00,500\nA\n\n";
            return text;
        };
        CreationFixture f;
        const QString path = f.dir.filePath(QStringLiteral("many.srt"));
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(cues(SRT_MAX_CUES + 1));
        }
        const std::size_t tracks_before = f.host.tracks.size();
        f.creation.import_srt(path, 0, std::nullopt);
        QCOMPARE(f.host.effects, QStringList{QStringLiteral("warn SRT読み込み")});
        QCOMPARE(f.host.warnings,
                 QStringList{QStringLiteral("字幕が多すぎるため読み込めません（%1件。上限は%2件）。").arg(SRT_MAX_CUES + 1).arg(SRT_MAX_CUES)});
        QVERIFY(f.host.clips.isEmpty());
        QCOMPARE(f.host.tracks.size(), tracks_before);

        CreationFixture g;
        const QString limit = g.dir.filePath(QStringLiteral("limit.srt"));
        {
            QFile out(limit);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(cues(SRT_MAX_CUES));
        }
        g.creation.import_srt(limit, 0, std::nullopt);
        QCOMPARE(g.host.clips.size(), SRT_MAX_CUES);
        QCOMPARE(g.host.count(QStringLiteral("commit")), 1);
    }

    // A picture larger than the editor can hold is refused from its header
    // alone, before a clip or a sequence is made; the largest usual
    // pictures pass.
    void image_beyond_the_frame_limits_is_refused_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("sequence");
        QTest::addColumn<bool>("refused");
        QTest::newRow("16000 square") << QSize(16000, 16000) << true << true;
        QTest::newRow("16000 square founding") << QSize(16000, 16000) << false << true;
        QTest::newRow("side too long") << QSize(16385, 100) << true << true;
        QTest::newRow("61 megapixel photo") << QSize(9504, 6336) << true << false;
        QTest::newRow("8192 square") << QSize(8192, 8192) << false << false;
    }
    void image_beyond_the_frame_limits_is_refused() {
        QFETCH(QSize, size);
        QFETCH(bool, sequence);
        QFETCH(bool, refused);
        CreationFixture f;
        f.host.services.sequence = sequence;
        f.host.image = size;
        const std::optional<QString> made = f.creation.add_image(f.file(QStringLiteral("big.png")), 0, std::nullopt, false, std::nullopt);
        QCOMPARE(!made, refused);
        if (!refused) return;
        QCOMPARE(f.host.effects, QStringList{QStringLiteral("warn 画像エラー")});
        QCOMPARE(f.host.warnings, QStringList{QStringLiteral("映像のサイズが大きすぎるため読み込めません（%1×%2。上限は8192×8192相当、一辺16384ピクセルまで）。")
                                                  .arg(size.width()).arg(size.height())});
        QVERIFY(f.host.clips.isEmpty());
    }

    // Text options: the snapshot is taken before the track is made (so the
    // step removes it too), a named track is kept, no step without
    // commit_history (the clip still reaches the model); a cancelled editor
    // makes nothing.
    void text_options() {
        CreationFixture f;
        TextLayerOptions options;
        options.style.text = QStringLiteral("Hi");
        options.track_name = QStringLiteral("Subtitles");
        QVERIFY(f.creation.add_text(options));
        QCOMPARE(f.host.effects.first(), QStringLiteral("snapshot"));
        QVERIFY(f.host.effects.indexOf(QStringLiteral("track Subtitles")) > 0);
        QCOMPARE(f.host.count(QStringLiteral("model")), 1);
        QCOMPARE(f.host.effects.last(), QStringLiteral("commit テキストクリップを追加"));
        const TrackState &kept = f.host.tracks[f.only_clip().track_id];
        QCOMPARE(kept.name, QStringLiteral("Subtitles"));
        QVERIFY(kept.persistent);

        CreationFixture g;
        options.commit_history = false;
        QVERIFY(g.creation.add_text(options));
        QCOMPARE(g.host.count(QStringLiteral("commit")), 0);
        QCOMPARE(g.host.count(QStringLiteral("snapshot")), 0);
        // The new clip reaches the model, whose announcement the Text page follows.
        QCOMPARE(g.host.count(QStringLiteral("model")), 1);

        CreationFixture h;
        QStringList asked;
        h.creation.text_dialog_answer = [&](const TextStyle &,
                                            const QString &title) -> std::optional<TextStyle> {
            asked << title;
            return std::nullopt;
        };
        TextLayerOptions editor;
        editor.open_editor = true;
        QVERIFY(!h.creation.add_text(editor));
        QCOMPARE(asked, QStringList{QStringLiteral("テキストを追加")});
        QVERIFY(h.host.clips.isEmpty());
    }

    // Drops: paths that are no regular files are named and left out; a
    // locked target is let go (announced); without a sequence the first
    // media founds one.
    void drops() {
        CreationFixture f;
        const QString clip = f.file(QStringLiteral("a.mp4"));
        f.host.tracks[QStringLiteral("t1")].locked = true;
        f.creation.on_timeline_files_dropped({clip, f.dir.path(), f.dir.filePath(QStringLiteral("gone.mp4"))}, -5,
                                             QStringLiteral("t1"));
        QCOMPARE(f.host.count(QStringLiteral("status")), 2);  // the folder, then the locked target
        QCOMPARE(f.host.effects.last(), QStringLiteral("queue 1 at 0 on - mode %1").arg(int(media::ImportMode::Timeline)));
        f.host.effects.clear();
        f.creation.on_layer_files_dropped(QVariant(QStringLiteral("not a list")));
        QVERIFY(f.host.effects.isEmpty());
        f.host.services.sequence = false;
        f.creation.on_layer_files_dropped_to_row({clip}, 2);
        QCOMPARE(f.host.effects, QStringList{QStringLiteral("initial 1 at 1500")});
    }

    // The timeline's add requests refuse a locked track with the locked
    // message; otherwise they add at the playhead on the layer page's target.
    void add_requests() {
        CreationFixture f;
        f.creation.color_dialog_answer = [](const QColor &) { return std::optional<QColor>(QColor(Qt::red)); };
        f.host.tracks[QStringLiteral("t2")] = TrackState{QStringLiteral("t2"), QStringLiteral("L2")};
        f.host.tracks[QStringLiteral("t2")].locked = true;
        f.creation.on_shape_add_requested(QStringLiteral("t2"), QStringLiteral("ellipse"));
        QCOMPARE(f.host.effects, QStringList{QStringLiteral("locked")});
        f.host.panel_target = QStringLiteral("t1");
        f.creation.on_color_matte_add_requested(std::nullopt);
        QCOMPARE(f.only_clip().track_id, QStringLiteral("t1"));
        QCOMPARE(f.only_clip().start_ms, std::int64_t(1500));
        QCOMPARE(f.only_clip().matte_color, QStringLiteral("#ff0000"));
    }

    // Renames run on the model's road and name the clip in the step; an
    // unchanged or cancelled entry makes no step.
    void renames() {
        CreationFixture f;
        const QString id = f.creation.add_shape().value();
        f.host.selected = id;
        f.host.effects.clear();
        f.creation.rename_answer = [](const QString &, const QString &, const QString &) {
            return std::optional<QString>(QStringLiteral("  Logo  "));
        };
        f.creation.rename_selected_layer();
        QCOMPARE(f.host.clips.find(id)->name, QStringLiteral("Logo"));
        QCOMPARE(f.host.effects, QStringList{QStringLiteral("commit 素材名を変更 [") + id + u']'});
        f.creation.rename_selected_layer();  // the same name
        f.creation.rename_answer = [](const QString &, const QString &, const QString &) { return std::optional<QString>(); };
        f.creation.rename_selected_track();
        QCOMPARE(f.host.count(QStringLiteral("commit")), 1);
    }

    // A track rename goes through when the track is still the one the
    // dialog showed; one that was locked, renamed or deleted while the
    // dialog waited keeps what it has.
    void track_rename_checks_the_track_after_the_dialog_data() {
        QTest::addColumn<int>("meanwhile");  // 0 nothing, 1 locked, 2 renamed, 3 deleted
        QTest::newRow("unchanged") << 0;
        QTest::newRow("locked meanwhile") << 1;
        QTest::newRow("renamed meanwhile") << 2;
        QTest::newRow("deleted meanwhile") << 3;
    }
    void track_rename_checks_the_track_after_the_dialog() {
        QFETCH(int, meanwhile);
        CreationFixture f;
        const QString id = f.creation.add_shape().value();
        const QString track_id = f.host.clips.find(id)->track_id;
        QVERIFY(f.host.tracks.count(track_id));
        const QString original = f.host.tracks[track_id].name;
        const QString name_after = meanwhile == 0   ? QStringLiteral("Titles")
                                   : meanwhile == 1 ? original
                                   : meanwhile == 2 ? QStringLiteral("Other")
                                                    : QString();
        f.host.selected = id;
        f.host.effects.clear();
        f.creation.rename_answer = [&](const QString &, const QString &, const QString &) {
            if (meanwhile == 1) f.host.tracks[track_id].locked = true;
            if (meanwhile == 2) f.host.tracks[track_id].name = QStringLiteral("Other");
            if (meanwhile == 3) f.host.tracks.erase(track_id);
            return std::optional<QString>(QStringLiteral("Titles"));
        };
        f.creation.rename_selected_track();
        const auto held = f.host.tracks.find(track_id);
        QCOMPARE(held == f.host.tracks.end() ? QString() : held->second.name, name_after);
        QCOMPARE(f.host.count(QStringLiteral("commit")), meanwhile == 0 ? 1 : 0);
    }
};

QTEST_MAIN(TestClipCreation)
#include "tst_clip_creation.moc"
