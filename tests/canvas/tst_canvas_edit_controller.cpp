// The canvas edit controller on a fake host: which finished gestures and
// transform commands become one undo step, which are refused (locked clip,
// a value that is not finite, crossing corners, a forbidden warp) and put
// the item back, and what the crop mode reports.
#include "canvas/canvas_edit_controller.h"
#include "support/fake_host_services.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace velmora;
using namespace velmora::canvas;

namespace {

LayerState clip_record(const QString &id, ClipKind kind) {
    LayerState clip;
    clip.layer_id = id;
    clip.name = id;
    clip.kind = kind;
    clip.track_id = QStringLiteral("t1");
    clip.x = 10;
    clip.y = 20;
    clip.width = 320;
    clip.height = 180;
    clip.start_ms = 0;
    clip.end_ms = 10000;
    clip.opacity = 1.0;
    clip.visible = true;
    if (kind == ClipKind::Video || kind == ClipKind::Image) clip.path = QStringLiteral("/media/%1").arg(id);
    return clip;
}

// Holds the clip records the edits run on and notes every effect asked for
// as a word ("commit <label>", "push state <id>", "status <text>" ...).
class FakeHost final : public CanvasEditHost {
public:
    LayerRecords records;
    QSet<QString> locked;
    QStringList selected;
    std::optional<QString> primary;
    bool updating = false;
    bool perspective = true;
    bool crop_view = true;
    QSet<QString> items;
    QList<double> corner_boxes{0, 0, 1, 0, 0, 1, 1, 1};
    QStringList effects;

    bool has(const QString &prefix) const {
        return std::any_of(effects.begin(), effects.end(), [&](const QString &e) { return e.startsWith(prefix); });
    }

    std::optional<LayerState> clip(const QString &layer_id) const override {
        if (const LayerState *held = records.find(layer_id)) return *held;
        return std::nullopt;
    }
    std::optional<QRectF> item_box(const QString &layer_id) const override {
        const LayerState *held = records.find(layer_id);
        if (!held || !items.contains(layer_id)) return std::nullopt;
        return QRectF(held->x, held->y, held->width, held->height);
    }
    bool layer_locked(const QString &layer_id) const override { return locked.contains(layer_id); }
    std::optional<QString> inspected_layer_id() const override { return primary; }
    std::int64_t playhead_ms() const override { return 1000; }
    bool controls_updating() const override { return updating; }
    bool perspective_allowed() const override { return perspective; }
    QStringList selected_ids() const override { return selected; }
    std::optional<QString> primary_id() const override { return primary; }
    void select_layer(const QString &layer_id) override {
        effects << QStringLiteral("select ") + layer_id;
        selected = {layer_id};
        primary = layer_id;
    }
    void select_layers(const QStringList &layer_ids, const QString &primary_id) override {
        effects << QStringLiteral("select many ") + primary_id;
        selected = layer_ids;
        primary = primary_id;
    }
    void run_edit(const LayerEdit &edit, LayerEditStep step) override {
        // All or nothing, as the model's road: a copy carried back only when
        // the edit changed it, and the step recorded then.
        LayerRecords copy = records;
        const LayerEditResult result = edit(copy);
        if (!result.changed()) return;
        records = copy;
        if (step == LayerEditStep::WholeProject) effects << QStringLiteral("commit ") + result.label;
        if (step == LayerEditStep::ChangedClips)
            effects << QStringLiteral("commit ") + result.label + QStringLiteral(" [") + result.changed_ids.join(u',') +
                           u']';
    }
    void run_crop_edit(const QString &layer_id, const std::array<int, 4> &crop) override {
        LayerState *held = records.find(layer_id);
        if (!held) return;
        held->crop_left = crop[0];
        held->crop_top = crop[1];
        held->crop_right = crop[2];
        held->crop_bottom = crop[3];
        effects << QStringLiteral("crop %1").arg(crop[0]);
    }
    void commit_crop() override { effects << QStringLiteral("commit crop"); }
    void push_state(const QString &id) override { effects << QStringLiteral("push state ") + id; }
    void push_rotation_flip(const QString &id) override { effects << QStringLiteral("push rotation ") + id; }
    void push_anchor(const QString &id, double ax, double ay) override {
        effects << QStringLiteral("push anchor %1 %2 %3").arg(id).arg(ax).arg(ay);
    }
    void push_perspective(const QString &id) override { effects << QStringLiteral("push perspective ") + id; }
    void sync_players() override { effects << QStringLiteral("sync players"); }
    void schedule_paused_stills() override { effects << QStringLiteral("schedule stills"); }
    void restore_refused_controls() override { effects << QStringLiteral("restore controls"); }
    void show_rotation(double degrees) override { effects << QStringLiteral("show rotation %1").arg(degrees); }
    void show_anchor(double ax, double ay) override { effects << QStringLiteral("show anchor %1 %2").arg(ax).arg(ay); }
    void show_transform_reset() override { effects << QStringLiteral("show reset"); }
    void show_perspective_on() override { effects << QStringLiteral("show perspective on"); }
    std::optional<QList<double>> perspective_control_values() const override { return corner_boxes; }
    bool crop_available() const override { return crop_view; }
    bool has_item(const QString &id) const override { return items.contains(id); }
    void pause_playback() override { effects << QStringLiteral("pause"); }
    void start_crop_mode(const QString &id) override { effects << QStringLiteral("crop mode ") + id; }
    void show_locked_message() override { effects << QStringLiteral("locked"); }
    void show_restricted_notice(const QString &feature) override { effects << QStringLiteral("restricted ") + feature; }
    void show_warning(const QString &title, const QString &text) override {
        effects << QStringLiteral("warning ") + title + u'|' + text;
    }
    void log(const QString &line) override { effects << QStringLiteral("log ") + line; }
};

struct Fixture {
    FakeHost host;
    testing::FakeHostServices services;
    CanvasEditController edits{host, services};
    Fixture() {
        services.clock = [] { return 5.0; };
        // A status joins the host's effects in order: "status ms source-text".
        services.on_status = [this](const testing::FakeHostServices::Status &status) {
            host.effects << QStringLiteral("status %1 %2").arg(status.timeout_ms).arg(status.text);
        };
        for (const auto &[id, kind] : {std::pair{"v1", ClipKind::Video}, std::pair{"v2", ClipKind::Video},
                                       std::pair{"t1", ClipKind::Text}}) {
            host.records.insert(QString::fromLatin1(id), clip_record(QString::fromLatin1(id), kind));
            host.items.insert(QString::fromLatin1(id));
        }
    }
    const LayerState &clip(const char *id) const { return *host.records.find(QString::fromLatin1(id)); }
    int commits() const {
        return int(std::count_if(host.effects.begin(), host.effects.end(),
                                 [](const QString &e) { return e.startsWith(QStringLiteral("commit")); }));
    }
};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

class TestCanvasEditController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A finished move: one step naming the clip, the clip selected first;
    // a locked clip or a box that is not finite puts the stored box back.
    void move_commits_once_or_puts_the_box_back_data() {
        QTest::addColumn<QString>("case_name");
        QTest::addColumn<bool>("committed");
        QTest::addColumn<QString>("effect");  // one effect that must be there
        QTest::newRow("unselected clip") << "plain" << true << "select v1";
        QTest::newRow("primary moves within a group") << "group" << true << "select many v1";
        QTest::newRow("locked clip") << "locked" << false << "push state v1";
        QTest::newRow("box not finite") << "nan" << false << "push state v1";
    }
    void move_commits_once_or_puts_the_box_back() {
        QFETCH(QString, case_name);
        QFETCH(bool, committed);
        QFETCH(QString, effect);
        Fixture f;
        if (case_name == u"group") {
            f.host.selected = {QStringLiteral("v1"), QStringLiteral("v2")};
            f.host.primary = QStringLiteral("v2");
        }
        if (case_name == u"locked") f.host.locked.insert(QStringLiteral("v1"));
        const QRectF box = case_name == u"nan" ? QRectF(NaN, 0, 100, 100) : QRectF(40, 30, 200, 100);
        f.edits.on_canvas_item_geometry_changed(QStringLiteral("v1"), box);
        QVERIFY2(f.host.effects.contains(effect), qPrintable(f.host.effects.join(u';')));
        QCOMPARE(f.commits(), committed ? 1 : 0);
        if (committed) {
            QCOMPARE(f.clip("v1").x, 40.0);
            QCOMPARE(f.clip("v1").width, 200.0);
            QVERIFY(f.host.effects.contains(QStringLiteral("commit ") + MOVE_RESIZE_LABEL + QStringLiteral(" [v1]")));
        } else {
            QCOMPARE(f.clip("v1").x, 10.0);
            QCOMPARE(f.host.has(QStringLiteral("locked")), case_name == u"locked");
        }
    }

    void move_of_an_unknown_clip_does_nothing() {
        Fixture f;
        f.edits.on_canvas_item_geometry_changed(QStringLiteral("gone"), QRectF(0, 0, 100, 100));
        QVERIFY(f.host.effects.isEmpty());
    }

    // A group transform leaves locked clips alone, commits once and logs
    // how many clips changed.
    void group_transform_skips_locked_clips() {
        Fixture f;
        f.host.locked.insert(QStringLiteral("v2"));
        f.edits.on_group_geometry_changed(QVariantMap{{QStringLiteral("v1"), QRectF(5, 6, 300, 200)},
                                                      {QStringLiteral("v2"), QRectF(7, 8, 300, 200)}});
        QCOMPARE(f.clip("v1").x, 5.0);
        QCOMPARE(f.clip("v2").x, 10.0);
        QCOMPARE(f.commits(), 1);
        QVERIFY(f.host.effects.contains(QStringLiteral("log canvas-group-transform clips=1 keyframed=0")));
        // The players are synchronised first, then new stills are asked for.
        const qsizetype synced = f.host.effects.indexOf(QStringLiteral("sync players"));
        QVERIFY(synced >= 0);
        QCOMPARE(f.host.effects.indexOf(QStringLiteral("schedule stills")), synced + 1);
        // Not a map: nothing at all.
        Fixture g;
        g.edits.on_group_geometry_changed(QVariant(QStringLiteral("not a map")));
        QVERIFY(g.host.effects.isEmpty());
    }

    // Rotation from the handle (absolute) and the quarter-turn buttons
    // (relative); text clips do not rotate, a locked clip or an angle that
    // is not finite puts the item's rotation back.
    void rotation_commands() {
        Fixture f;
        f.edits.on_canvas_item_rotation_changed(QStringLiteral("v1"), 30.0);
        QCOMPARE(f.clip("v1").rotation, 30.0);
        QVERIFY(f.host.effects.contains(QStringLiteral("commit ") + ROTATE_LABEL));
        f.edits.rotate_selected_layer(90.0);  // v1 became the primary
        QCOMPARE(f.clip("v1").rotation, 120.0);
        QVERIFY(f.host.effects.contains(QStringLiteral("show rotation 120")));
        QCOMPARE(f.commits(), 2);

        f.host.effects.clear();
        f.edits.on_canvas_item_rotation_changed(QStringLiteral("v1"), NaN);
        f.edits.on_canvas_item_rotation_changed(QStringLiteral("t1"), 45.0);
        QCOMPARE(f.host.effects, QStringList{QStringLiteral("push rotation v1")});
        f.host.locked.insert(QStringLiteral("v1"));
        f.edits.on_canvas_item_rotation_changed(QStringLiteral("v1"), 10.0);
        f.edits.rotate_selected_layer(90.0);
        QCOMPARE(f.clip("v1").rotation, 120.0);
        QCOMPARE(f.commits(), 0);
    }

    // Mirroring from the inspector: nothing while the controls are being
    // filled, nothing when already so, one step otherwise; the reset puts
    // rotation and mirrors back and refills the controls.
    void flips_and_reset() {
        Fixture f;
        f.host.primary = QStringLiteral("v1");
        f.host.updating = true;
        f.edits.set_selected_flip(QStringLiteral("horizontal"), true);
        QVERIFY(!f.clip("v1").flip_horizontal);
        f.host.updating = false;
        f.edits.set_selected_flip(QStringLiteral("horizontal"), true);
        f.edits.set_selected_flip(QStringLiteral("horizontal"), true);
        QVERIFY(f.clip("v1").flip_horizontal);
        QCOMPARE(f.commits(), 1);
        f.edits.reset_selected_rotation_flip();
        QVERIFY(!f.clip("v1").flip_horizontal);
        QVERIFY(f.host.effects.contains(QStringLiteral("show reset")));
        QCOMPARE(f.commits(), 2);
        f.edits.reset_selected_rotation_flip();  // nothing left to reset
        QCOMPARE(f.commits(), 2);
    }

    // The anchor is clamped to 0..1 and the stored value is pushed and
    // shown; a locked clip gets its stored anchor back.
    void anchor_is_clamped_and_shown() {
        Fixture f;
        f.edits.on_canvas_item_anchor_changed(QStringLiteral("v1"), 1.5, 0.25);
        QCOMPARE(f.clip("v1").anchor_x, 1.0);
        QCOMPARE(f.clip("v1").anchor_y, 0.25);
        QVERIFY(f.host.effects.contains(QStringLiteral("push anchor v1 1 0.25")));
        QVERIFY(f.host.effects.contains(QStringLiteral("show anchor 1 0.25")));
        f.edits.reset_selected_anchor();
        QCOMPARE(f.clip("v1").anchor_x, 0.5);
        QCOMPARE(f.commits(), 2);
        f.host.locked.insert(QStringLiteral("v1"));
        f.host.effects.clear();
        f.edits.on_canvas_item_anchor_changed(QStringLiteral("v1"), 0.1, 0.1);
        QCOMPARE(f.host.effects, (QStringList{QStringLiteral("locked"), QStringLiteral("push anchor v1 0.5 0.5")}));
        // An anchor that is not finite puts the stored one back too.
        f.host.locked.clear();
        f.host.effects.clear();
        f.edits.on_canvas_item_anchor_changed(QStringLiteral("v1"), NaN, 0.1);
        QCOMPARE(f.host.effects, QStringList{QStringLiteral("push anchor v1 0.5 0.5")});
        QCOMPARE(f.commits(), 0);
    }

    // The four-corner warp: forbidden by the engine, crossing corners from
    // the canvas (a status message) and from the boxes (a warning box,
    // answered by the seam), and a good shape with its metric.
    void perspective_refusals_and_commit() {
        Fixture f;
        const QList<double> crossed{1, 1, 0, 0, 1, 0, 0, 1};
        f.host.perspective = false;
        f.edits.on_canvas_item_perspective_changed(QStringLiteral("v1"), {0.1, 0.1, 0.9, 0, 0, 1, 1, 1});
        QCOMPARE(f.host.effects, (QStringList{QStringLiteral("push perspective v1"), QStringLiteral("restricted perspective")}));
        f.host.perspective = true;
        f.host.effects.clear();
        f.edits.on_canvas_item_perspective_changed(QStringLiteral("v1"), crossed);
        QVERIFY(f.host.effects.contains(QStringLiteral("status %1 %2").arg(CROSSED_CORNERS_MESSAGE_MS).arg(CROSSED_CORNERS_MESSAGE)));
        QVERIFY(!f.clip("v1").perspective_enabled);

        QStringList warnings;
        f.edits.warning_answer = [&](const QString &title, const QString &text) { warnings << title + u'|' + text; };
        f.host.corner_boxes = crossed;
        f.edits.apply_perspective_controls();
        QCOMPARE(warnings, QStringList{PERSPECTIVE_WARNING_TITLE + u'|' + PERSPECTIVE_INVALID_MESSAGE});
        QVERIFY(!f.host.has(QStringLiteral("warning")));

        f.edits.on_canvas_item_perspective_changed(QStringLiteral("v1"), {0.1, 0.1, 0.9, 0, 0, 1, 1, 1});
        QVERIFY(f.clip("v1").perspective_enabled);
        QCOMPARE(f.services.metric_lines(), QStringList{QStringLiteral("perspective-change")});
        QCOMPARE(f.services.metrics.first().started_at, 5.0);
        QCOMPARE(f.commits(), 1);
    }

    // The guards of the four-corner commands and their order: the canvas
    // corner drag asks kind, availability, lock; the inspector and menu
    // commands availability, kind, lock.  Nothing is stored or committed.
    void four_corner_guards_in_order_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QStringList>("effects");
        const QStringList notice{QStringLiteral("restricted perspective"), QStringLiteral("restore controls")};
        const QStringList none;
        QTest::newRow("drag: text before availability") << "drag" << "t1" << false << false << none;
        QTest::newRow("drag: availability before lock")
            << "drag" << "v1" << true << false
            << QStringList{QStringLiteral("push perspective v1"), QStringLiteral("restricted perspective")};
        QTest::newRow("drag: locked") << "drag" << "v1" << true << true
                                      << QStringList{QStringLiteral("locked"), QStringLiteral("push perspective v1")};
        for (const char *command : {"switch", "boxes", "preset"}) {
            const QString name = QString::fromLatin1(command);
            QTest::addRow("%s: availability before kind", command) << name << "t1" << false << false << notice;
            QTest::addRow("%s: availability before lock", command) << name << "v1" << true << false << notice;
            QTest::addRow("%s: text", command) << name << "t1" << false << true << none;
            // The switch and the boxes show the refused value until refilled.
            QTest::addRow("%s: locked", command)
                << name << "v1" << true << true
                << (name == u"preset" ? QStringList{QStringLiteral("locked")}
                                      : QStringList{QStringLiteral("locked"), QStringLiteral("restore controls")});
        }
    }
    void four_corner_guards_in_order() {
        QFETCH(QString, command);
        QFETCH(QString, clip);
        QFETCH(bool, locked);
        QFETCH(bool, available);
        QFETCH(QStringList, effects);
        Fixture f;
        f.host.selected = {clip};
        f.host.primary = clip;
        f.host.perspective = available;
        if (locked) f.host.locked.insert(clip);
        f.host.corner_boxes = {0.1, 0, 0.9, 0, 0, 1, 1, 1};
        const LayerRecords before = f.host.records;
        if (command == u"drag") f.edits.on_canvas_item_perspective_changed(clip, {0.1, 0, 0.9, 0, 0, 1, 1, 1});
        if (command == u"switch") f.edits.toggle_selected_perspective(true);
        if (command == u"boxes") f.edits.apply_perspective_controls();
        if (command == u"preset") f.edits.apply_perspective_preset(QStringLiteral("top"));
        QCOMPARE(f.host.effects, effects);
        QVERIFY(f.host.records.at(clip) == before.at(clip));
    }

    // Crop mode starts only on a croppable clip with an item on a canvas
    // that can crop; a finished crop stores the crop, puts the item back
    // and commits only when accepted.
    void crop_mode_and_results() {
        Fixture f;
        f.edits.start_crop(QStringLiteral("t1"));  // text does not crop
        f.host.crop_view = false;
        f.edits.start_crop(QStringLiteral("v1"));  // no canvas that crops
        QVERIFY(f.host.effects.isEmpty());
        f.host.crop_view = true;
        f.edits.start_crop(QStringLiteral("v1"));
        QCOMPARE(f.host.effects, (QStringList{QStringLiteral("pause"), QStringLiteral("select v1"),
                                              QStringLiteral("crop mode v1"),
                                              QStringLiteral("status 0 ") + CROP_MODE_HINT}));
        f.host.effects.clear();
        f.edits.on_crop_changed(QStringLiteral("v1"), {4, 0, 0, 0});
        f.edits.on_crop_changed(QStringLiteral("v1"), {4, 0});  // malformed
        // The crop boxes follow the model's announcement, not a call.
        QCOMPARE(f.host.effects, QStringList{QStringLiteral("crop 4")});
        f.edits.on_crop_finished(QStringLiteral("v1"), {8, 0, 0, 0}, true);
        QVERIFY(f.host.effects.contains(QStringLiteral("commit crop")));
        QVERIFY(f.host.effects.contains(QStringLiteral("status %1 %2").arg(CROP_RESULT_MESSAGE_MS).arg(CROP_ACCEPTED_MESSAGE)));
        f.host.effects.clear();
        f.edits.on_crop_finished(QStringLiteral("v1"), {0, 0, 0, 0}, false);
        QCOMPARE(f.clip("v1").crop_left, std::int64_t(0));
        QVERIFY(!f.host.has(QStringLiteral("commit")));
        QVERIFY(f.host.effects.contains(QStringLiteral("status %1 %2").arg(CROP_RESULT_MESSAGE_MS).arg(CROP_CANCELLED_MESSAGE)));
    }
};

QTEST_GUILESS_MAIN(TestCanvasEditController)
#include "tst_canvas_edit_controller.moc"
