// The inspector controller on a fake host: the engine features and the
// colour question with and without their test seams, the locked-clip
// message, the apply trigger handed over once, the slider commits queued to
// the next turn (and left to a held slider's release), the keyframe table's
// rows, and the commands over a page: a slider previewed then committed as
// one step, the resets, the chroma key presets, the refusals of a locked
// track and the keyframe add, update and delete at the playhead.
#include "core/model.h"
#include "support/fake_host_services.h"
#include "inspector/inspector_apply.h"
#include "inspector/inspector_controller.h"
#include "inspector/inspector_page.h"
#include "inspector/transform_keyframes.h"
#include "project/project_model.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include <cmath>

using namespace velmora;
using namespace velmora::inspector;

namespace {

// The selected clip lives in the fake; an edit runs over a one-clip copy of
// the records and is carried back only when it changed something, as the
// window's edit road does.
class FakeHost final : public InspectorHost {
public:
    // What the engine reports. The fixture switches the flags on here, and tests take them away
    // again through the controller's features_override, not by changing this.
    EngineFeatures detected;
    // Empty stands for a cancelled colour question, so a test has to set it before the controller
    // can receive a colour from the host.
    std::optional<QColor> answer;
    // Titles of the questions that reached the host. An entry is added even when the answer is
    // empty, so its size tells asked from answered.
    QStringList asked;
    // Each status with its time-out.
    QList<std::pair<QString, int>> statuses() const {
        // Keeps the order in which the statuses were shown, so [0] is the oldest and last() the
        // newest.
        QList<std::pair<QString, int>> shown;
        for (const auto &status : services.statuses) shown.append({status.text, status.timeout_ms});
        return shown;
    }
    // Empty means nothing is selected. Tests write to it directly to prepare a record, which
    // bypasses run_edit and so adds no count and no step.
    std::optional<LayerState> selected;
    std::optional<VideoInfo> media;
    // One answer for whichever track is asked about; the track id is ignored.
    bool locked = false;
    std::int64_t playhead = 0;
    // Raised while the controls are being filled. The controller writes it through
    // set_updating_controls(), and a test may raise it by hand to act as if a fill were under way.
    bool updating = false;
    // Counts the calls, including those that change nothing. Zero therefore proves that a command
    // was refused before it reached the edit, which edits_changed alone could not show.
    int edits_run = 0;
    int edits_changed = 0;
    int locked_layer_messages = 0;
    QStringList feature_notices;
    // Filled from three places: run_edit() with ChangedClips, commit_history() and
    // commit_history_for_clips(). A command that recorded through two of them would show up as two
    // entries.
    QStringList steps;  // undo step labels, in order
    QStringList seeks;
    velmora::testing::FakeHostServices services;

    EngineFeatures detected_engine_features() const override { return detected; }
    std::optional<QColor> ask_colour(const QString &title, const QColor &) override {
        asked << title;
        return answer;
    }
    void show_locked_layer_message() override { ++locked_layer_messages; }
    void show_feature_notice(const QString &label) override { feature_notices << label; }
    bool project_has_saved_perspective() const override { return false; }
    // Points into the optional itself. An edit assigns to the record in place, so the pointer then
    // shows the new values, but reset() ends its life.
    const LayerState *selected_clip() const override { return selected ? &*selected : nullptr; }
    canvas::LayerItem *selected_item() const override { return nullptr; }
    const std::optional<VideoInfo> &selected_media() const override { return media; }
    std::pair<std::int64_t, std::int64_t> selected_source_dimensions() const override { return {1920, 1080}; }
    bool track_locked(const QString &) const override { return locked; }
    std::int64_t playhead_ms() const override { return playhead; }
    // Times pass through unrounded. At 30 fps a frame lasts about 33 ms, so real rounding would
    // merge times such as 3000, 3002 and 3003 that the volume keyframe rows must tell apart.
    std::int64_t quantize_sequence_ms(std::int64_t ms) const override { return ms; }
    std::pair<std::int64_t, std::int64_t> sequence_fps() const override { return {30, 1}; }
    // Plain milliseconds, so text built from a time does not depend on a timecode format.
    QString format_project_time(std::int64_t ms) const override { return QString::number(ms); }
    void seek_to(std::int64_t ms) override { seeks << QString::number(ms); }
    // The edit works on a copy, so one that reports no change leaves the selected record, the
    // changed count and the steps untouched.
    canvas::LayerEditResult run_edit(const std::function<canvas::LayerEditResult(canvas::LayerRecords &)> &edit,
                                     canvas::LayerEditStep step) override {
        ++edits_run;
        canvas::LayerRecords records;
        // With no selection the edit still runs, over an empty set of records.
        if (selected) records.insert(selected->layer_id, *selected);
        canvas::LayerEditResult result = edit(records);
        if (result.changed()) {
            ++edits_changed;
            *selected = records.value(selected->layer_id);
            // Only a ChangedClips edit records its own step here. Any other step value stores the
            // change and leaves the history to the commit_history calls.
            if (step == canvas::LayerEditStep::ChangedClips) steps << result.label;
        }
        return result;
    }
    void apply_clip_to_item(const QString &) override {}
    void sync_players() override {}
    void commit_history(const QString &label) override { steps << label; }
    void commit_history_for_clips(const QString &label, const QStringList &) override { steps << label; }
    void mark_project_dirty() override {}
    bool updating_controls() const override { return updating; }
    void set_updating_controls(bool value) override { updating = value; }

public:
    // The hooks this test does not watch.
    QStringList selected_clip_ids() const override { return {}; }
    QStringList unlocked_clip_ids(const QStringList &ids) const override { return {}; }
    // Stays false even in the volume keyframe tests, which provide their stream through
    // selected_media() instead.
    bool clip_has_audio_stream(const QString &layer_id) const override { return false; }
    void reapply_clip_audio(const QString &layer_id) override {}
    bool preview_clip(const QString &, const std::function<bool(LayerState &)> &) override { return false; }
    void show_restricted_notice(const QString &feature) override {}
    void schedule_paused_stills() override {}
    const LayerState *clip(const QString &layer_id) const override { return nullptr; }
    void select_clip(const QString &layer_id) override {}
    void show_inspector_section(const QString &key) override {}
    void restart_clip_preview(const QString &layer_id) override {}
    bool ask_yes_no(const QString &title, const QString &text) override { return false; }
    void show_warning(const QString &title, const QString &text) override {}
    std::optional<std::pair<double, double>> sequence_picture_size() const override { return std::nullopt; }
};

// The flags are set by position. The opposite case in the tests is EngineFeatures{}, which stands
// for an engine without the features.
EngineFeatures all_features() { return EngineFeatures{true, true, true, true, true}; }

// Fields not set here keep their defaults, and tests depend on that: the brightness is expected to
// start at 0.0 and the clip's own volume at 1.0.
LayerState video_clip() {
    LayerState s;
    s.layer_id = QStringLiteral("c1");
    s.name = QStringLiteral("c1");
    s.track_id = QStringLiteral("t1");
    s.kind = ClipKind::Video;
    s.start_ms = 0;
    s.end_ms = 10000;
    s.source_duration_ms = 10000;
    // The source range is as long as the clip on the timeline, 10000 ms each.
    s.source_out_ms = 10000;
    s.width = 640;
    s.height = 360;
    return s;
}

// A controller over a page and a selected video clip, its controls filled.
struct PageFixture {
    // Declared before the controller, which is constructed from the host and its services. Members
    // are built in declaration order and destroyed in reverse, so the host outlives the
    // controller.
    FakeHost host;
    InspectorController controller{host, host.services};
    InspectorPage page;

    PageFixture() {
        // The features and the clip must be in place before load_controls() below, so that the
        // first fill already shows them.
        host.detected = all_features();
        host.selected = video_clip();
        // Comes before the two connect calls, which take no page of their own and work on the one
        // set here.
        controller.set_page(&page);
        controller.connect_page();
        controller.connect_keyframe_controls();
        controller.load_controls();
    }
};

// Sets only the time and x. The x value is what the table test looks for in column 1.
KeyframeState key_at(std::int64_t time_ms, double x) {
    KeyframeState k;
    k.time_ms = time_ms;
    k.x = x;
    return k;
}

}  // namespace

// A slot whose name ends in _data supplies the rows for the slot of the same name. Slots build
// their own host or fixture, so no count, status or step carries over from one test to the next.
class TestInspectorController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The four effect previews share one guard; each refusal shows exactly
    // one thing (the inspector's lock message or the engine notice under the
    // effect's own label) and runs no edit.  The blur and the shadow ask the
    // engine before they look at the clip.
    void effect_previews_refuse_through_one_guard_data() {
        QTest::addColumn<QString>("effect");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("lock_message");
        QTest::addColumn<QString>("notice");
        const QStringList effects = {"colour", "chroma", "blur", "shadow"};
        // Matched to effects by index. The empty label marks the chroma key as the one effect that
        // needs no engine feature and so has no notice to show.
        const QStringList labels = {"カラー調整", "", "背景ぼかし", "ドロップシャドウ"};
        for (int i = 0; i < effects.size(); ++i) {
            const QString e = effects[i];
            // Decides which refusal wins when two apply at once: these effects report the missing
            // engine, the others report the lock or stay silent.
            const bool engine_first = e == "blur" || e == "shadow";
            const bool gated = !labels[i].isEmpty();
            QTest::newRow(qPrintable(e + ": allowed")) << e << "" << true << false << "";
            QTest::newRow(qPrintable(e + ": locked")) << e << "locked" << false << true << "";
            QTest::newRow(qPrintable(e + ": audio clip")) << e << "audio" << false << false << "";
            QTest::newRow(qPrintable(e + ": updating controls")) << e << "updating" << false << false << "";
            // The colour, blur and shadow previews are refused under their labels, while the
            // chroma key, not being gated, is still shown.
            QTest::newRow(qPrintable(e + ": no engine")) << e << "no engine" << !gated << false << labels[i];
            // Colour and chroma give the lock message and no notice; blur and shadow give the
            // notice and no lock message. A row never expects both.
            QTest::newRow(qPrintable(e + ": locked, no engine"))
                << e << "locked, no engine" << false << (!engine_first || !gated) << (engine_first ? labels[i] : "");
            // Without a clip, colour and chroma refuse silently, but blur and shadow still show
            // the notice because they have not looked at the clip yet.
            QTest::newRow(qPrintable(e + ": no clip, no engine"))
                << e << "no clip, no engine" << false << false << (engine_first ? labels[i] : "");
        }
    }
    void effect_previews_refuse_through_one_guard() {
        QFETCH(QString, effect);
        QFETCH(QString, setup);
        QFETCH(bool, allowed);
        QFETCH(bool, lock_message);
        QFETCH(QString, notice);
        PageFixture f;
        // Drops anything the fixture's own fill may have shown, so the size checked below counts
        // the preview's statuses alone.
        f.host.services.statuses.clear();
        // Matched with contains() so that a combined setup such as "locked, no engine" switches on
        // both conditions.
        f.host.locked = setup.contains("locked");
        if (setup == "audio") f.host.selected->kind = ClipKind::Audio;
        if (setup.contains("no clip")) f.host.selected.reset();
        if (setup.contains("no engine")) f.controller.features_override = EngineFeatures{};
        // Raised after the fixture is built, because its fill ends with the flag down.
        if (setup == "updating") f.host.updating = true;
        bool shown = false;
        if (effect == "colour") shown = f.controller.preview_color_adjustments();
        else if (effect == "chroma") shown = f.controller.preview_chroma_key();
        else if (effect == "blur") shown = f.controller.preview_background_blur();
        else shown = f.controller.preview_drop_shadow();
        QCOMPARE(shown, allowed);
        // A failed QCOMPARE returns from the slot, so statuses()[0] on the next line is read only
        // when there is one.
        QCOMPARE(f.host.statuses().size(), lock_message ? 1 : 0);
        if (lock_message) QCOMPARE(f.host.statuses()[0].first, INSPECTOR_LOCKED_MESSAGE);
        QCOMPARE(f.host.feature_notices, notice.isEmpty() ? QStringList() : QStringList{notice});
        // Holds for the allowed rows too: a preview shows the effect without storing it in the
        // clip.
        QCOMPARE(f.host.edits_run, 0);
    }

    void features_come_from_the_override_first() {
        FakeHost host;
        host.detected.color_adjust = true;
        InspectorController controller(host, host.services);
        QVERIFY(controller.engine_features().color_adjust);
        QVERIFY(!controller.engine_features().perspective);
        EngineFeatures only_warp;
        only_warp.perspective = true;
        // The override replaces the detected features as a whole and is not merged with them:
        // color_adjust was detected, yet it reads false below because only_warp leaves it off.
        controller.features_override = only_warp;
        QVERIFY(controller.engine_features().perspective);
        QVERIFY(!controller.engine_features().color_adjust);
    }

    void colour_question_goes_to_the_prompt_or_the_host() {
        FakeHost host;
        host.answer = QColor(Qt::red);
        InspectorController controller(host, host.services);
        QCOMPARE(controller.pick_colour(QStringLiteral("文字色"), Qt::white), std::optional<QColor>(QColor(Qt::red)));
        QCOMPARE(host.asked, QStringList{QStringLiteral("文字色")});
        // An empty result from the prompt is a final answer. The host would still have answered
        // red, so falling back to it would return a colour and add a second title.
        controller.colour_prompt = [](const QString &, const QColor &) -> std::optional<QColor> { return std::nullopt; };
        QVERIFY(!controller.pick_colour(QStringLiteral("線"), Qt::white));
        QCOMPARE(host.asked.size(), 1);  // the prompt answered, not the dialog
    }

    void locked_message_is_the_inspector_text() {
        FakeHost host;
        InspectorController controller(host, host.services);
        controller.show_locked_message();
        QCOMPARE(host.statuses().size(), 1);
        QCOMPARE(host.statuses()[0].first, INSPECTOR_LOCKED_MESSAGE);
        QCOMPARE(host.statuses()[0].second, INSPECTOR_LOCKED_MESSAGE_MS);
    }

    void slider_commit_runs_on_the_next_turn_unless_held() {
        FakeHost host;
        InspectorController controller(host, host.services);
        QSlider slider;
        int commits = 0;
        controller.queue_slider_commit(&slider, [&] { ++commits; });
        QCOMPARE(commits, 0);  // the slider has not taken its value yet
        // Runs the event loop until the commit arrives and gives up after 5000 ms, so the wait is
        // normally short.
        QTRY_COMPARE_WITH_TIMEOUT(commits, 1, 5000);
        slider.setSliderDown(true);
        controller.queue_slider_commit(&slider, [&] { ++commits; });
        // Gives a wrongly queued commit time to run. The slider is never released here, so the
        // count has to stay at 1.
        QTest::qWait(50);
        QCOMPARE(commits, 1);  // the release commits a held slider
    }

    void keyframe_table_rows_are_in_time_order() {
        // Eight columns, because the test reads the last one at index 7.
        QTableWidget table(0, 8);
        LayerState clip;
        // Given latest first, so the expected rows can only come from the fill putting them in
        // time order.
        clip.keyframes = {key_at(2000, 30), key_at(500, 10)};
        InspectorController::fill_keyframe_table(table, &clip);
        QCOMPARE(table.rowCount(), 2);
        // The time is kept as data under Qt::UserRole, in the first cell and, as the next line
        // checks, in the last one too, so it need not be parsed from the text.
        QCOMPARE(table.item(0, 0)->data(Qt::UserRole).toLongLong(), 500);
        QCOMPARE(table.item(1, 7)->data(Qt::UserRole).toLongLong(), 2000);
        QCOMPARE(table.item(0, 1)->text(), QStringLiteral("10"));
        // A null clip is a valid argument and empties the table, as when nothing is selected.
        InspectorController::fill_keyframe_table(table, nullptr);
        QCOMPARE(table.rowCount(), 0);
    }

    void fill_leaves_the_flag_down_and_shows_the_clip() {
        PageFixture f;
        QVERIFY(!f.host.updating);
        QCOMPARE(f.page.layer_width_spin->value(), 640);
        QVERIFY(f.page.color_brightness_slider->isEnabled());
        f.host.selected.reset();
        // The fill without a clip disables the controls and must also lower the flag; a flag left
        // up would silence the controls from then on.
        f.controller.load_controls();
        QVERIFY(!f.page.color_brightness_slider->isEnabled());
        QVERIFY(!f.host.updating);
    }

    // The page follows the model: a change of the selected clip's record
    // fills the controls again; a change of another clip, the inspector's
    // own edit, or timing derived from the clips leaves them as they are.
    void the_page_follows_the_selected_clip_in_the_model_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("refilled");
        QTest::newRow("selected clip edited") << "selected" << true;
        QTest::newRow("selected clip restored (undo)") << "restore" << true;
        QTest::newRow("another clip edited") << "other" << false;
        QTest::newRow("the inspector's own edit") << "own" << false;
        QTest::newRow("derived timing") << "timing" << false;
    }
    void the_page_follows_the_selected_clip_in_the_model() {
        QFETCH(QString, change);
        QFETCH(bool, refilled);
        PageFixture f;
        ProjectModel model;
        // The owner's records follow first, as the window's runtimes do; the
        // host answers the selected clip from them.
        QObject::connect(&model, &ProjectModel::changed, [&] {
            if (const LayerState *clip = model.state().layers.find(QStringLiteral("c1"))) f.host.selected = *clip;
        });
        // Must follow the connection above. Qt calls the slots of one signal in the order they
        // were connected, so the host already has the new record when the controller refills from
        // it.
        f.controller.follow_project(model);
        ProjectState state;
        state.layers.insert(QStringLiteral("c1"), video_clip());
        LayerState other = video_clip();
        other.layer_id = QStringLiteral("c2");
        state.layers.insert(QStringLiteral("c2"), other);
        // Announces the change, so the host takes c1 from the model and the page shows its 640.
        model.restore(state);
        QCOMPARE(f.page.layer_width_spin->value(), 640);
        // A value the page would lose on a refill.
        {
            // Blocked so that 111 reaches the box without starting an edit of its own. No record
            // holds 111: finding it at the end means the box was left alone, and finding 800 means
            // it was refilled.
            const QSignalBlocker block(f.page.layer_width_spin);
            f.page.layer_width_spin->setValue(111);
        }
        // The same edit serves three rows, so they differ only in which clip is changed and in
        // whether keeping_controls() is up.
        const auto widen = [&model](const char *id) {
            return model.apply_to_clip(QString(), QString::fromLatin1(id), [](LayerState &clip) -> std::optional<QString> {
                clip.width = 800;
                return std::nullopt;
            });
        };
        if (change == u"selected") {
            QVERIFY(widen("c1").applied);
        } else if (change == u"restore") {
            // Changes the local copy and restores it as a whole, the way an undo brings back an
            // earlier state, without going through apply_to_clip().
            state.layers.find(QStringLiteral("c1"))->width = 800;
            model.restore(state);
        } else if (change == u"other") {
            QVERIFY(widen("c2").applied);
        } else if (change == u"own") {
            // keeping_controls() returns a reference to the flag. It has to be up while the change
            // is announced, and the former value is put back afterwards so that nested use would
            // not lower it too early.
            const bool outer = std::exchange(f.controller.keeping_controls(), true);
            QVERIFY(widen("c1").applied);
            f.controller.keeping_controls() = outer;
        } else {
            // Only the timing changes, to 20000 ms against clips of 10000 ms; the clip records
            // stay as they are.
            SequenceTiming timing;
            timing.project_duration_ms = 20000;
            timing.duration_floor_ms = 20000;
            model.follow_timing(timing);
        }
        QCOMPARE(f.page.layer_width_spin->value(), refilled ? 800 : 111);
        QVERIFY(!f.host.updating);
    }

    void slider_preview_then_release_is_one_step() {
        PageFixture f;
        // Dragging: every value previews, nothing is stored or recorded.
        f.page.color_brightness_slider->setSliderDown(true);
        // Each value passes through the connected preview. With the slider held down, none of the
        // three may queue a commit.
        for (int value : {10, 25, 40}) f.page.color_brightness_slider->setValue(value);
        QCOMPARE(f.host.edits_run, 0);
        QVERIFY(f.host.steps.isEmpty());
        QCOMPARE(f.host.selected->color_brightness, 0.0);
        // The release stores the value the slider holds, once.
        f.page.color_brightness_slider->setSliderDown(false);
        // One edit for three previewed values: the release stores 40 as 40 / 100 = 0.4, and 10 and
        // 25 never reach the record.
        QCOMPARE(f.host.edits_changed, 1);
        QCOMPARE(f.host.steps, QStringList{COLOR_ADJUST_LABEL});
        QCOMPARE(f.host.selected->color_brightness, 0.4);
    }

    void keyboard_step_commits_on_the_next_turn() {
        PageFixture f;
        f.page.drop_shadow_checkbox->setChecked(true);  // a toggle commits at once
        QCOMPARE(f.host.steps, QStringList{DROP_SHADOW_LABEL});
        QVERIFY(f.host.selected->drop_shadow_enabled);
        // Qt announces a slider action after moving the position but before updating value(). A
        // commit made at that moment would store the old opacity, which is why it waits for the
        // next turn.
        f.page.drop_shadow_opacity_slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(f.host.steps.size(), 1);  // the value is not taken yet
        QTRY_COMPARE_WITH_TIMEOUT(f.host.steps.size(), 2, 5000);
        // Compared with the slider's own value, so the test does not depend on the size of a
        // single step.
        QCOMPARE(f.host.selected->drop_shadow_opacity, f.page.drop_shadow_opacity_slider->value() / 100.0);
    }

    void resets_store_the_defaults_and_put_the_controls_back() {
        PageFixture f;
        f.host.selected->color_contrast = 0.5;
        f.host.selected->drop_shadow_enabled = true;
        f.host.selected->drop_shadow_opacity = 0.9;
        // The values above were written straight into the record, so the page has to be filled
        // again before a reset can be seen to move its controls.
        f.controller.load_controls();
        f.controller.reset_color_adjustments();
        QCOMPARE(f.host.selected->color_contrast, 0.0);
        QCOMPARE(f.page.color_contrast_slider->value(), 0);
        f.controller.reset_drop_shadow();
        QVERIFY(!f.host.selected->drop_shadow_enabled);
        QVERIFY(!f.page.drop_shadow_checkbox->isChecked());
        // The default position. The fill had put the slider at 90 for the opacity of 0.9, so the
        // reset really moved it.
        QCOMPARE(f.page.drop_shadow_opacity_slider->value(), 50);
        QCOMPARE(f.host.steps, (QStringList{COLOR_RESET_LABEL, DROP_SHADOW_RESET_LABEL}));
        // A reset with nothing to reset records nothing.
        f.controller.reset_color_adjustments();
        // The contrast is already 0.0, so the edit has nothing to change and no third label
        // appears.
        QCOMPARE(f.host.steps.size(), 2);
    }

    void chroma_presets_switch_the_key_on_with_their_colour() {
        PageFixture f;
        f.controller.set_chroma_key_preset(QStringLiteral("blue"));
        QVERIFY(f.host.selected->chroma_key_enabled);
        QCOMPARE(f.host.selected->chroma_key_color, QStringLiteral("#0000ff"));
        QCOMPARE(f.page.chroma_key_preset_combo->currentData().toString(), QStringLiteral("blue"));
        // Switching the key on and setting its colour are stored together, so one undo takes back
        // both.
        QCOMPARE(f.host.steps, QStringList{CHROMA_LABEL});
        // "custom" asks for the colour; a cancelled question changes nothing.
        f.host.answer.reset();
        f.controller.set_chroma_key_preset(QStringLiteral("custom"));
        QCOMPARE(f.host.asked.size(), 1);
        // The question was asked, but the step count is still that of the blue preset.
        QCOMPARE(f.host.steps.size(), 1);
        f.host.answer = QColor(QStringLiteral("#ff00ff"));
        f.controller.set_chroma_key_preset(QStringLiteral("custom"));
        QCOMPARE(f.host.selected->chroma_key_color, QStringLiteral("#ff00ff"));
        QCOMPARE(f.host.steps.size(), 2);
        // An unknown preset is ignored.
        f.controller.set_chroma_key_preset(QStringLiteral("red"));
        QCOMPARE(f.host.steps.size(), 2);
    }

    void locked_track_refuses_every_command() {
        struct Case {
            const char *name;
            std::function<void(InspectorController &)> run;
            bool inspector_message;  // else the editing commands' message
        };
        const QList<Case> cases = {
            {"commit colour", [](InspectorController &c) { c.commit_color_adjustments(); }, true},
            {"reset chroma", [](InspectorController &c) { c.reset_chroma_key(); }, true},
            {"reset shadow", [](InspectorController &c) { c.reset_drop_shadow(); }, true},
            {"font colour", [](InspectorController &c) { c.choose_font_color(); }, false},
            {"add keyframe", [](InspectorController &c) { c.add_or_update_keyframe(); }, false},
            {"delete keyframe", [](InspectorController &c) { c.delete_timeline_keyframe(QStringLiteral("visual")); }, false},
        };
        // A new fixture for each case, so the counts and messages below belong to one command
        // alone.
        for (const Case &test : cases) {
            PageFixture f;
            // Without an answer the font colour command would stop at a cancelled question, and
            // the test would pass without proving that the lock refuses it.
            f.host.answer = QColor(Qt::red);
            // The font colour belongs to a text clip, so that case gets one; the refusal must come
            // from the lock and not from the clip's kind.
            f.host.selected->kind = QByteArray(test.name) == "font colour" ? ClipKind::Text : ClipKind::Video;
            // The shadow, the chroma key and the keyframe give the resets and the delete something
            // to change, so that an unlocked track would record a step.
            f.host.selected->drop_shadow_enabled = true;
            f.host.selected->chroma_key_enabled = true;
            KeyframeState key;
            // Time 0 is where the fake's playhead stands by default, so the delete would find this
            // keyframe.
            key.time_ms = 0;
            f.host.selected->keyframes = {key};
            f.host.locked = true;
            test.run(f.controller);
            QVERIFY2(f.host.edits_run == 0, test.name);
            QVERIFY2(f.host.steps.isEmpty(), test.name);
            if (test.inspector_message) {
                QVERIFY2(f.host.statuses().size() == 1 && f.host.statuses()[0].first == INSPECTOR_LOCKED_MESSAGE, test.name);
            } else {
                QVERIFY2(f.host.locked_layer_messages == 1, test.name);
            }
        }
    }

    void keyframe_add_update_and_delete_at_the_playhead() {
        PageFixture f;
        f.host.playhead = 1000;
        f.controller.load_controls();
        // The box holds a percentage: 40 is stored as 0.4 and, further down, 70 as 0.7.
        f.page.layer_opacity_spin->setValue(40);
        f.controller.add_or_update_keyframe();
        QCOMPARE(f.host.selected->keyframes.size(), 1);
        QCOMPARE(f.host.selected->keyframes[0].time_ms, 1000);
        QCOMPARE(f.host.selected->keyframes[0].opacity, 0.4);
        QCOMPARE(f.page.keyframe_table->rowCount(), 1);
        // Again at the same playhead: the keyframe is updated, not doubled.
        f.page.layer_opacity_spin->setValue(70);
        f.controller.add_or_update_keyframe();
        QCOMPARE(f.host.selected->keyframes.size(), 1);
        QCOMPARE(f.host.selected->keyframes[0].opacity, 0.7);
        // One step for each of the two calls. Typing into the opacity box recorded none by itself.
        QCOMPARE(f.host.steps.size(), 2);
        // Elsewhere, the delete finds nothing and says so; at it, it deletes.
        f.host.playhead = 5000;
        // No keyframe lies at 5000, so the lookup gives an empty optional rather than the nearest
        // one, which is 4000 ms away.
        QCOMPARE(f.controller.keyframe_at_playhead(QStringLiteral("visual")), std::nullopt);
        f.controller.delete_timeline_keyframe(QStringLiteral("visual"));
        QCOMPARE(f.host.selected->keyframes.size(), 1);
        QCOMPARE(f.host.steps.size(), 2);
        // This single status comes from the delete that found nothing; the two successful adds
        // showed none.
        QCOMPARE(f.host.statuses().size(), 1);
        f.host.playhead = 1000;
        f.controller.delete_timeline_keyframe(QStringLiteral("visual"));
        QVERIFY(f.host.selected->keyframes.isEmpty());
        QCOMPARE(f.page.keyframe_table->rowCount(), 0);
        QCOMPARE(f.host.steps.size(), 3);
    }

    void timeline_buttons_pick_the_kind_the_clip_allows() {
        PageFixture f;
        f.host.playhead = 2000;
        f.controller.add_timeline_keyframe(QStringLiteral("audio"));  // no audio stream
        QVERIFY(f.host.selected->audio_keyframes.isEmpty());
        QCOMPARE(f.host.statuses().size(), 1);
        QCOMPARE(f.host.statuses()[0].first, KEYFRAME_NO_AUDIO_MESSAGE);
        // The automatic choice falls on the visual keyframe, since this clip offers no audio to
        // put one on.
        f.controller.add_timeline_keyframe_auto();
        QCOMPARE(f.host.selected->keyframes.size(), 1);
        f.host.selected.reset();
        f.controller.add_timeline_keyframe_auto();
        // Reads last() because the message about the missing audio is still at the front of the
        // list.
        QCOMPARE(f.host.statuses().last().first, KEYFRAME_ADD_NO_CLIP_MESSAGE);
    }

    // The volume keyframe at the playhead, kept inside the clip (1000..5000,
    // keyframes at 2000 and 3000), takes the volume box's level: the first
    // keyframe within 2 ms keeps its time and takes the level, otherwise a
    // keyframe is added in time order.
    void volume_keyframe_at_the_playhead_data() {
        QTest::addColumn<qint64>("playhead");
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<int>("updated");  // index of the keyframe with the box's level
        // The playhead at 200 is moved up to 1000. No keyframe lies within 2 ms of that, so one is
        // added in front and takes index 0.
        QTest::newRow("before the clip: its start") << qint64(200) << QList<qint64>{1000, 2000, 3000} << 0;
        QTest::newRow("after the clip: its end") << qint64(9000) << QList<qint64>{2000, 3000, 5000} << 2;
        QTest::newRow("between two: inserted in order") << qint64(2500) << QList<qint64>{2000, 2500, 3000} << 1;
        // 3002 is 2 ms from the keyframe at 3000, which is still close enough: no keyframe is
        // added, and the one at index 1 keeps its time and takes the new level.
        QTest::newRow("2 ms off: that keyframe") << qint64(3002) << QList<qint64>{2000, 3000} << 1;
        // One millisecond further the match fails, so 3000 and 3003 stand side by side.
        QTest::newRow("3 ms off: a new one") << qint64(3003) << QList<qint64>{2000, 3000, 3003} << 2;
    }
    void volume_keyframe_at_the_playhead() {
        QFETCH(qint64, playhead);
        QFETCH(QList<qint64>, times);
        QFETCH(int, updated);
        PageFixture f;
        f.host.selected->start_ms = 1000;
        f.host.selected->end_ms = 5000;
        // The levels 0.25 and 1.0 are both well away from the gain of about 0.501 that the box
        // gives, so an update of the wrong keyframe is noticed.
        f.host.selected->audio_keyframes = {AudioKeyframeState{2000, 0.25}, AudioKeyframeState{3000, 1.0}};
        f.host.media = VideoInfo{};
        // One default stream is enough: the refusal test below shows that the command needs a
        // probed audio stream to be present.
        f.host.media->audio_streams = {AudioStreamInfo{}};
        f.controller.load_controls();
        // Set after the load, which fills the controls and would otherwise replace this level.
        f.page.audio_volume_spin->setValue(-6.0);
        f.host.playhead = playhead;
        // A disabled button ignores click(), so the keyframes checked below also show that the
        // fill left the button enabled.
        f.page.add_audio_keyframe_button->click();
        const QList<AudioKeyframeState> &keys = f.host.selected->audio_keyframes;
        QList<qint64> got;
        for (const AudioKeyframeState &k : keys) got << qint64(k.time_ms);
        QCOMPARE(got, times);
        // The box is in decibels and the keyframe stores a linear gain: 10 to the power of -6 / 20
        // is about 0.501.
        const double gain = std::pow(10.0, -6.0 / 20.0);
        // Compared with a small tolerance because the gain comes from a floating-point power; the
        // message prints the level actually stored.
        QVERIFY2(std::fabs(keys[updated].volume - gain) < 1e-9, qPrintable(QString::number(keys[updated].volume)));
        // The other keyframes keep their own levels.
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (i == updated) continue;
            QVERIFY(keys[i].volume == 0.25 || keys[i].volume == 1.0);
        }
        QCOMPARE(f.host.steps, QStringList{VOLUME_KEYFRAME_UPSERT_LABEL});
        // The metric names the playhead kept inside the clip.
        QCOMPARE(f.host.services.metric_lines(), QStringList{QStringLiteral("audio-keyframe layer=c1 time=%1 db=-6.0")
                                                 .arg(std::clamp<qint64>(playhead, 1000, 5000))});
        QCOMPARE(f.host.selected->volume, 1.0);  // the clip's own gain is not the keyframe's
    }

    // A locked clip says so; a clip whose source has no probed audio stream,
    // or no clip, changes nothing and says nothing.
    void volume_keyframe_refusals_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("locked_messages");
        QTest::newRow("locked track") << "locked" << 1;
        QTest::newRow("no probed stream") << "no stream" << 0;
        QTest::newRow("text clip") << "text" << 0;
        QTest::newRow("no clip") << "no clip" << 0;
    }
    void volume_keyframe_refusals() {
        QFETCH(QString, setup);
        QFETCH(int, locked_messages);
        PageFixture f;
        f.host.media = VideoInfo{};
        // "no stream" keeps a media record with an empty stream list, which is a different case
        // from having no media at all.
        if (setup != QLatin1String("no stream")) f.host.media->audio_streams = {AudioStreamInfo{}};
        f.host.locked = setup == QLatin1String("locked");
        if (setup == QLatin1String("text")) f.host.selected->kind = ClipKind::Text;
        f.host.playhead = 2000;
        // Copied before the "no clip" setup clears the selection, and compared at the end to show
        // that a refused command left the record as it was.
        const std::optional<LayerState> before = f.host.selected;
        if (setup == QLatin1String("no clip")) f.host.selected.reset();
        f.controller.add_or_update_audio_keyframe();
        QCOMPARE(f.host.locked_layer_messages, locked_messages);
        // The refusals come before run_edit(), so not even an edit without effect is started.
        QCOMPARE(f.host.edits_run, 0);
        QVERIFY(f.host.steps.isEmpty());
        QVERIFY(f.host.services.metric_lines().isEmpty());
        if (f.host.selected) QVERIFY(*f.host.selected == *before);
    }

    void keyframe_table_double_click_seeks() {
        PageFixture f;
        f.host.playhead = 3000;
        // Adds the row to click on. Its time, 3000, is the playhead at this moment.
        f.controller.add_or_update_keyframe();
        // Sent by hand in place of a real double click. Column 3 is not the time column, so the
        // seek has to find the time from the row.
        Q_EMIT f.page.keyframe_table->cellDoubleClicked(0, 3);
        QCOMPARE(f.host.seeks, QStringList{QStringLiteral("3000")});
    }

    void requests_the_window_answers_are_signals() {
        PageFixture f;
        QSignalSpy apply(&f.controller, &InspectorController::fields_apply_requested);
        QSignalSpy deinterlace(&f.controller, &InspectorController::deinterlace_requested);
        // Each box's connection names itself: only W and H resize about the
        // anchor, whatever else starts the apply.
        const std::pair<QWidget *, ApplyTrigger> boxes[] = {{f.page.layer_width_spin, ApplyTrigger::Width},
                                                             {f.page.layer_height_spin, ApplyTrigger::Height},
                                                             {f.page.layer_x_spin, ApplyTrigger::Other},
                                                             {f.page.crop_left_spin, ApplyTrigger::Other}};
        for (const auto &[box, trigger] : boxes) {
            apply.clear();
            // Started by name because the boxes are held as plain QWidget pointers. The signal
            // belongs to QAbstractSpinBox, so this works for whole-number and decimal boxes alike.
            QMetaObject::invokeMethod(box, "editingFinished");
            QCOMPARE(apply.size(), 1);
            QCOMPARE(apply[0][0].value<ApplyTrigger>(), trigger);
        }
        f.page.deinterlace_combo->setCurrentIndex(1);
        QCOMPARE(deinterlace.size(), 1);
        // The signal carries the item's data, not its index or its visible text.
        QCOMPARE(deinterlace[0][0].toString(), f.page.deinterlace_combo->itemData(1).toString());
        // While the controls are being filled, nothing is asked for.
        f.host.updating = true;
        // The index really changes here, so the unchanged count shows that the raised flag held
        // the request back.
        f.page.deinterlace_combo->setCurrentIndex(0);
        QCOMPARE(deinterlace.size(), 1);
    }
};

// Supplies main() with the application object that the widgets in these tests need before they can
// be built.
QTEST_MAIN(TestInspectorController)
#include "tst_inspector_controller.moc"
