// The inspector's field apply and its one-step settings in the real window.
// Every refusal leaves the clips, their canvas items and the history as
// they were.  Every edit is applied, undone and redone, with the project's
// invariants checked after each; the views (timeline rows, canvas items)
// follow the change without a refresh of their own.  Size boxes keep the
// anchor still only when a size box started the apply; a deinterlace
// change hands the clip to new preview work; the source size of a clip
// comes from the right place for its kind.
#include "inspector_fixture.h"

#include "canvas/text_renderer.h"
#include "canvas/transform_layer_item.h"
#include "core/clip_evaluation.h"
#include "history/project_snapshot.h"
#include "inspector/inspector_apply.h"
#include "project/project_invariants.h"
#include "support/test_support.h"
#include "timeline/timeline_widget.h"

#include <QFile>
#include <QImage>
#include <QStatusBar>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <vector>

using namespace velmora;
using namespace velmora::testing;

namespace {

const QString FIELDS_LOCKED_TEXT =
    QStringLiteral("ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。");

// The row a clip's canvas item hands the scene (made when missing),
// without the counters and cache file names that change with every push.
QVariantMap fields_item_row(MainWindow &w, const QString &id) {
    LayerRuntime &runtime = *w.layers.value(id);
    if (!runtime.item) w._materialize_canvas_item(runtime);
    auto *quick = dynamic_cast<canvas::TransformLayerItem *>(runtime.item.get());
    if (!quick) return {};
    QVariantMap row = quick->_row();
    for (const char *key : {"transformRevision", "textImageUrl", "textShadowUrl"}) row.remove(QString::fromLatin1(key));
    return row;
}

// Setups write the clips' records directly: their items are told here.
void fields_push_setup(MainWindow &w) {
    w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        w._apply_state_to_runtime(*runtime, true);
    });
}

// A picture file of the given size for an image clip.
QString fields_write_picture(const QTemporaryDir &dir, int width, int height) {
    const QString path = dir.filePath(QStringLiteral("picture_%1x%2.png").arg(width).arg(height));
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.save(path, "PNG");
    return path;
}

// What a refusal must leave alone: every clip's document form and the row
// its canvas item shows.
struct FieldsPicture {
    QMap<QString, Json> clips;
    QMap<QString, QVariantMap> items;
};
FieldsPicture fields_picture(MainWindow &w) {
    FieldsPicture picture;
    QStringList ids;
    w.layers.for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &) { ids << id; });
    for (const QString &id : ids) {
        const LayerState &s = w.layers.value(id)->state;
        picture.clips.insert(id, s.to_dict());
        if (s.has_visual()) picture.items.insert(id, fields_item_row(w, id));
    }
    return picture;
}

Json fields_snapshot(MainWindow &w) { return editable_snapshot(w._project_state()).to_json(); }

// The name the timeline shows for a clip.
QString fields_timeline_name(MainWindow &w, const QString &id) {
    auto *timeline = qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
    if (!timeline || !timeline->_all_clip_records().contains(id)) return {};
    return timeline->_all_clip_records().value(id).clip->name;
}

QString fields_broken_rules(MainWindow &w) {
    return test::window_invariants(w).join(QStringLiteral("; "));
}

// A colour matte made as the user makes one, red, with its automatic name.
QString fields_add_red_matte(InspectorWindow &f) {
    f.w().clip_creation().color_dialog_answer = [](const QColor &) -> std::optional<QColor> {
        return QColor(QStringLiteral("#ff0000"));
    };
    const auto id = f.w().clip_creation().add_color_matte(0, 1000, QStringLiteral("#ff0000"), std::nullopt, false);
    return id.value_or(QString());
}

void fields_lock_track_of(InspectorWindow &f, const QString &id) {
    test::load_track_change(f.w(), f.clip(id).track_id, [&](TrackState &track) { track.locked = true; });
}

// v1 as a 10 s clip over a 10 s source range of a 30 s file.
void fields_make_v1_ten_seconds(InspectorWindow &f) {
    test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &v1) {
        v1.end_ms = 10000;
        v1.source_in_ms = 0;
        v1.source_out_ms = 10000;
        v1.source_duration_ms = 30000;
    });
    f.w().layers.value(QStringLiteral("v1"))->video_info->duration_ms = 30000;
    // v2 moves out of the way.
    test::load_clip_change(f.w(), QStringLiteral("v2"), [&](LayerState &v2) {
        v2.start_ms = 10000;
        v2.end_ms = 12000;
    });
    f.w()._recalculate_project_duration();
}

struct RefusalRow {
    const char *name;
    QString clip;  // selected before the setup
    std::function<void(InspectorWindow &)> setup;
    std::function<void(InspectorWindow &)> act;
    QString warning_title;  // empty: no warning box
    QString text;           // the warning's text ("*": any text), or the status bar's
    bool reloads = false;   // the fields show the clip again, not what was typed
};

const std::vector<RefusalRow> &refusal_rows() {
    static const std::vector<RefusalRow> rows = {
        {"empty start", QStringLiteral("v2"), {},
         [](InspectorWindow &f) { type_and_confirm(f.page().layer_start_edit, QString()); },
         QStringLiteral("時刻設定"), QStringLiteral("*")},
        {"end at start", QStringLiteral("v2"), {},
         [](InspectorWindow &f) { type_and_confirm(f.page().layer_end_edit, QStringLiteral("00:00:04.000")); },
         QStringLiteral("レイヤー時刻"), QStringLiteral("タイムライン終了は開始より後に指定してください。")},
        {"source out past the file", QStringLiteral("v2"), {},
         [](InspectorWindow &f) { type_and_confirm(f.page().source_out_edit, QStringLiteral("00:00:09.000")); },
         QStringLiteral("素材範囲"), QStringLiteral("素材の範囲内で開始・終了位置を指定してください。\n素材長: 2000 ms")},
        {"crossing corners with a start typed", QStringLiteral("v1"), {},
         [](InspectorWindow &f) {
             // Bottom corners swapped: a bow-tie.  The start typed in the
             // same apply is lost with it.
             const int bow_tie[8] = {0, 0, 100, 0, 100, 100, 0, 100};
             for (int i = 0; i < 8; ++i) f.page().perspective_spins[i]->setValue(bow_tie[i]);
             type_and_confirm(f.page().layer_start_edit, QStringLiteral("00:00:01.000"));
         },
         QStringLiteral("4点変形"), QStringLiteral("四隅が交差する、または面積が小さすぎる形は設定できません。"), true},
        {"locked clip apply", QStringLiteral("v1"), [](InspectorWindow &f) { fields_lock_track_of(f, QStringLiteral("v1")); },
         [](InspectorWindow &f) {
             f.page().layer_start_edit->setText(QStringLiteral("00:00:01.000"));
             f.page().layer_x_spin->setValue(55);
             f.w().apply_selected_layer_properties(inspector::ApplyTrigger::Other);
         },
         {}, FIELDS_LOCKED_TEXT, true},
        {"locked deinterlace", QStringLiteral("v1"), [](InspectorWindow &f) { fields_lock_track_of(f, QStringLiteral("v1")); },
         [](InspectorWindow &f) { f.w().set_selected_deinterlace_mode(QStringLiteral("tff")); }, {}, FIELDS_LOCKED_TEXT},
        {"deinterlace of an image", QStringLiteral("i1"), {},
         [](InspectorWindow &f) { f.w().set_selected_deinterlace_mode(QStringLiteral("tff")); }, {}, {}},
        {"deinterlace to the current mode", QStringLiteral("v1"), {},
         [](InspectorWindow &f) { f.w().set_selected_deinterlace_mode(QStringLiteral("OFF")); }, {}, {}},
        {"rate of a locked clip", QStringLiteral("v1"), [](InspectorWindow &f) { fields_lock_track_of(f, QStringLiteral("v1")); },
         [](InspectorWindow &f) { f.w().apply_selected_playback_rate(2.0); }, {}, FIELDS_LOCKED_TEXT},
        {"rate of an image", QStringLiteral("i1"), {}, [](InspectorWindow &f) { f.w().apply_selected_playback_rate(2.0); },
         {}, QStringLiteral("速度を変更できる動画または音声クリップを選択してください。")},
        {"rate already set", QStringLiteral("v1"), {}, [](InspectorWindow &f) { f.w().apply_selected_playback_rate(1.0); },
         {}, {}},
        {"shape of a locked clip", QStringLiteral("s1"), [](InspectorWindow &f) { fields_lock_track_of(f, QStringLiteral("s1")); },
         [](InspectorWindow &f) {
             WheelSafeComboBox *type = f.page().shape_type_combo;
             type->setCurrentIndex(type->findData(QStringLiteral("ellipse")));
         },
         {}, FIELDS_LOCKED_TEXT},
        {"shape fill of a locked clip", QStringLiteral("s1"),
         [](InspectorWindow &f) { fields_lock_track_of(f, QStringLiteral("s1")); },
         [](InspectorWindow &f) { f.w().inspector_controller().choose_shape_fill_color(); }, {}, FIELDS_LOCKED_TEXT},
        {"shape stroke colour cancelled", QStringLiteral("s1"), {},
         [](InspectorWindow &f) { f.w().inspector_controller().choose_shape_stroke_color(); }, {}, {}},
        {"crop reset of a locked clip", QStringLiteral("v1"),
         [](InspectorWindow &f) {
             test::load_clip_change(f.w(), QStringLiteral("v1"), [](LayerState &clip) { clip.crop_left = 100; });
             fields_lock_track_of(f, QStringLiteral("v1"));
         },
         [](InspectorWindow &f) { f.w().reset_selected_crop(); }, {}, FIELDS_LOCKED_TEXT},
        {"crop reset without a crop", QStringLiteral("v1"), {}, [](InspectorWindow &f) { f.w().reset_selected_crop(); },
         {}, {}},
        {"font colour of a locked text", QStringLiteral("x1"),
         [](InspectorWindow &f) { fields_lock_track_of(f, QStringLiteral("x1")); },
         [](InspectorWindow &f) { f.w().inspector_controller().choose_font_color(); }, {}, FIELDS_LOCKED_TEXT},
        {"text background colour cancelled", QStringLiteral("x1"), {},
         [](InspectorWindow &f) { f.w().inspector_controller().choose_text_background_color(); }, {}, {}},
        {"matte of a locked track", QStringLiteral("matte"),
         [](InspectorWindow &f) { fields_lock_track_of(f, *f.w().project_model()->selected_layer_id()); },
         [](InspectorWindow &f) { f.w().edit_color_matte_layer(); }, {}, FIELDS_LOCKED_TEXT},
        {"matte colour cancelled", QStringLiteral("matte"), {},
         [](InspectorWindow &f) { f.w().edit_color_matte_layer(); }, {}, {}},
        {"matte given its own colour", QStringLiteral("matte"), {},
         [](InspectorWindow &f) {
             f.w().inspector_controller().colour_prompt = [](const QString &, const QColor &initial) -> std::optional<QColor> {
                 return initial;
             };
             QTest::mouseClick(f.page().color_matte_button, Qt::LeftButton);
         },
         {}, {}},
    };
    return rows;
}

struct EditRow {
    const char *name;
    QString clip;
    std::function<void(InspectorWindow &)> setup;  // before the history starts
    std::function<void(InspectorWindow &)> act;
    std::function<void(InspectorWindow &, const QString &)> check;  // with the clip's id
    QString label;
    QString status = {};  // the status bar right after the edit, when it says something
};

const std::vector<EditRow> &edit_rows() {
    static const std::vector<EditRow> rows = {
        {"W box about the centre", QStringLiteral("v1"), {},
         [](InspectorWindow &f) { type_and_confirm(f.page().layer_width_spin, QStringLiteral("640")); },
         [](InspectorWindow &f, const QString &id) {
             QCOMPARE(f.clip(id).width, 640.0);
             QCOMPARE(f.clip(id).x, -160.0);
         },
         QStringLiteral("レイヤー設定を変更")},
        {"fades longer than the clip", QStringLiteral("v1"), {},
         [](InspectorWindow &f) {
             f.page().audio_fade_in_spin->setValue(3.0);
             type_and_confirm(f.page().audio_fade_out_spin, QStringLiteral("3.00"));
         },
         [](InspectorWindow &f, const QString &id) {
             QCOMPARE(f.clip(id).fade_in_ms, qint64(2000));
             QCOMPARE(f.clip(id).fade_out_ms, qint64(2000));
         },
         QStringLiteral("レイヤー設定を変更"), QStringLiteral("フェード時間をクリップ尺内に自動調整しました。")},
        {"source cut at rate 2", QStringLiteral("v1"),
         [](InspectorWindow &f) {
             fields_make_v1_ten_seconds(f);
             test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &v1) {
                 v1.playback_rate = 2.0;
                 v1.source_out_ms = 20000;
             });
         },
         [](InspectorWindow &f) { type_and_confirm(f.page().source_out_edit, QStringLiteral("00:00:04.000")); },
         [](InspectorWindow &f, const QString &id) {
             QCOMPARE(f.clip(id).source_out_ms, qint64(4000));
             QCOMPARE(f.clip(id).end_ms, qint64(2000));
             // The timeline shows the new length without a refresh of its own.
             auto *timeline = qobject_cast<timeline::TimelineWidget *>(f.w().timeline.data());
             QVERIFY(timeline);
             QCOMPARE(timeline->_all_clip_records().value(id).clip->end_ms, qint64(2000));
         },
         QStringLiteral("レイヤー設定を変更")},
        {"keyframed clip writes the keyframe at the playhead", QStringLiteral("v1"),
         [](InspectorWindow &f) {
             test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &v1) {
                 v1.keyframes = {KeyframeState{0, 0.0, 0.0, 320.0, 180.0, 1.0, 0.0},
                                 KeyframeState{2000, 0.0, 0.0, 320.0, 180.0, 1.0, 0.0}};
             });
             f.w()._follow_playhead(1000);
         },
         [](InspectorWindow &f) { type_and_confirm(f.page().layer_opacity_spin, QStringLiteral("99")); },
         [](InspectorWindow &f, const QString &id) {
             const LayerState &s = f.clip(id);
             QCOMPARE(s.keyframes.size(), qsizetype(3));
             QCOMPARE(s.keyframes[1].time_ms, qint64(1000));
             QCOMPARE(s.keyframes[1].opacity, 0.99);
             QCOMPARE(s.opacity, 1.0);
             QCOMPARE(s.keyframes[0].opacity, 1.0);
         },
         QStringLiteral("レイヤー設定を変更")},
        {"crop past the source", QStringLiteral("v1"), {},
         [](InspectorWindow &f) {
             f.page().crop_right_spin->setValue(40);
             f.page().crop_left_spin->setValue(5000);
             Q_EMIT f.page().crop_left_spin->editingFinished();
         },
         [](InspectorWindow &f, const QString &id) {
             QCOMPARE(f.clip(id).crop_left, qint64(1918));
             QCOMPARE(f.clip(id).crop_right, qint64(0));
             QCOMPARE(f.clip(id).width, 320.0);  // geometry untouched
         },
         QStringLiteral("レイヤー設定を変更")},
        {"empty text", QStringLiteral("x1"), {},
         [](InspectorWindow &f) {
             f.page().text_edit->setPlainText(QString());
             f.page().apply_text_button->click();
         },
         [](InspectorWindow &f, const QString &id) {
             QCOMPARE(f.clip(id).text_style.text, QStringLiteral("テキスト"));
             QCOMPARE(f.clip(id).name, QStringLiteral("テキスト"));
         },
         QStringLiteral("レイヤー設定を変更")},
        {"font size scales the text box", QStringLiteral("x1"),
         [](InspectorWindow &f) {
             test::load_clip_change(f.w(), QStringLiteral("x1"), [&](LayerState &x1) {
                 x1.text_style.text = QStringLiteral("Hello");
                 x1.text_style.font_size = 48;
                 x1.width = 400;
                 x1.height = 60;
             });
         },
         [](InspectorWindow &f) { type_and_confirm(f.page().font_size_spin, QStringLiteral("96")); },
         [](InspectorWindow &f, const QString &id) {
             QCOMPARE(f.clip(id).width, 800.0);
             // Fonts differ by machine: the box is at least the scaled one.
             QVERIFY(f.clip(id).height >= 120.0);
             QCOMPARE(f.clip(id).x, 0.0);
             // The preview's text picture wraps at the new box width.
             const TextStyle &t = f.clip(id).text_style;
             const canvas::TextRaster expected = canvas::render_text_block(t.text, int(t.font_size), t.font_family,
                                                                           t.font_color, 800.0, t.text_alignment);
             QCOMPARE(fields_item_row(f.w(), id).value(QStringLiteral("textImageWidth")).toInt(), expected.image.width());
         },
         QStringLiteral("レイヤー設定を変更")},
        {"deinterlace", QStringLiteral("v1"), {},
         [](InspectorWindow &f) {
             WheelSafeComboBox *combo = f.page().deinterlace_combo;
             combo->setCurrentIndex(combo->findData(QStringLiteral("tff")));
         },
         [](InspectorWindow &f, const QString &id) {
             QCOMPARE(inspector::ffmpeg_deinterlace_filter(f.clip(id)),
                      std::optional<QString>(QStringLiteral("bwdif=mode=send_frame:parity=tff:deint=all")));
         },
         QStringLiteral("インターレース解除を変更"),
         QStringLiteral("インターレース解除を更新しました。プロキシ使用時は準備完了後に再生へ反映します。")},
        {"playback rate", QStringLiteral("v1"),
         [](InspectorWindow &f) {
             fields_make_v1_ten_seconds(f);
             test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &v1) {
                 v1.keyframes = {KeyframeState{4000, 10.0, 0.0, 320.0, 180.0, 1.0, 0.0}};
                 v1.fade_out_ms = 6000;
             });
         },
         [](InspectorWindow &f) {
             f.page().playback_rate_spin->setValue(2.0);
             QTest::mouseClick(f.page().apply_playback_rate_button, Qt::LeftButton);
         },
         [](InspectorWindow &f, const QString &id) {
             const LayerState &s = f.clip(id);
             QCOMPARE(s.end_ms, qint64(5000));
             QCOMPARE(s.keyframes[0].time_ms, qint64(2000));
             QVERIFY(s.fade_out_ms <= 5000);
             auto *timeline = qobject_cast<timeline::TimelineWidget *>(f.w().timeline.data());
             QCOMPARE(timeline->_all_clip_records().value(id).clip->end_ms, qint64(5000));
         },
         QStringLiteral("1クリップの再生速度を2.00倍に変更"), QStringLiteral("1クリップを2.00倍へ変更しました。")},
        {"shape type renames an automatic name", QStringLiteral("s1"),
         [](InspectorWindow &f) {
             test::load_clip_change(f.w(), QStringLiteral("s1"), [](LayerState &clip) { clip.name = QStringLiteral("長方形"); });
         },
         [](InspectorWindow &f) {
             WheelSafeComboBox *type = f.page().shape_type_combo;
             type->setCurrentIndex(type->findData(QStringLiteral("arrow")));
         },
         [](InspectorWindow &f, const QString &id) {
             const LayerState &s = f.clip(id);
             QCOMPARE(s.name, QStringLiteral("矢印"));
             QVERIFY(s.shape_stroke_enabled);
             QVERIFY(!s.shape_fill_enabled);
             QCOMPARE(fields_item_row(f.w(), id).value(QStringLiteral("shapeType")).toString(), QStringLiteral("arrow"));
             QCOMPARE(fields_timeline_name(f.w(), id), QStringLiteral("矢印"));
         },
         QStringLiteral("図形設定を変更")},
        {"matte recoloured", QStringLiteral("matte"), {},
         [](InspectorWindow &f) {
             f.w().inspector_controller().colour_prompt = [](const QString &, const QColor &) -> std::optional<QColor> {
                 return QColor(QStringLiteral("#00ff00"));
             };
             QTest::mouseClick(f.page().color_matte_button, Qt::LeftButton);
         },
         [](InspectorWindow &f, const QString &id) {
             QCOMPARE(f.clip(id).matte_color, QStringLiteral("#00ff00"));
             QCOMPARE(f.clip(id).name, QStringLiteral("カラーマット #00FF00"));
             QCOMPARE(fields_timeline_name(f.w(), id), QStringLiteral("カラーマット #00FF00"));
             QCOMPARE(fields_item_row(f.w(), id).value(QStringLiteral("matteColor")).toString(), QStringLiteral("#00ff00"));
         },
         QStringLiteral("カラーマット色を変更")},
        {"crop reset", QStringLiteral("v1"),
         [](InspectorWindow &f) {
             test::load_clip_change(f.w(), QStringLiteral("v1"), [](LayerState &clip) { clip.crop_left = 100; });
         },
         [](InspectorWindow &f) { QTest::mouseClick(f.page().reset_crop_button, Qt::LeftButton); },
         [](InspectorWindow &f, const QString &id) {
             QCOMPARE(f.clip(id).crop_left, qint64(0));
             QCOMPARE(f.page().crop_left_spin->value(), 0);
         },
         QStringLiteral("クロップをリセット")},
    };
    return rows;
}

}  // namespace

class TestMainWindowInspectorFields : public QObject {
    Q_OBJECT

    test::WindowHome home_;

    // Selects the row's clip ("matte": a red colour matte made for it).
    static QString fields_select(InspectorWindow &f, const QString &clip) {
        const QString id = clip == QLatin1String("matte") ? fields_add_red_matte(f) : clip;
        f.w().select_layers({id}, id);
        return id;
    }

private Q_SLOTS:
    void init() { test::WindowHome::clear_settings(); }

    void refusals_leave_clips_items_and_history_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < refusal_rows().size(); ++i) QTest::newRow(refusal_rows()[i].name) << int(i);
    }
    void refusals_leave_clips_items_and_history() {
        QFETCH(int, row);
        const RefusalRow &r = refusal_rows()[std::size_t(row)];
        InspectorWindow f;
        QStringList warnings;
        f.w()._warning_shown = [&warnings](const QString &title, const QString &text) { warnings << title << text; };
        // Colour questions are cancelled unless the row answers them.
        QStringList asked;
        f.w().inspector_controller().colour_prompt = [&asked](const QString &title, const QColor &) -> std::optional<QColor> {
            asked << title;
            return std::nullopt;
        };
        fields_select(f, r.clip);
        if (r.setup) r.setup(f);
        fields_push_setup(f.w());
        f.w()._reset_history();
        f.w()._load_selected_layer_into_controls();
        f.w().statusBar()->clearMessage();
        const QString start_text = f.page().layer_start_edit->text();
        const FieldsPicture before = fields_picture(f.w());

        r.act(f);

        const FieldsPicture after = fields_picture(f.w());
        for (auto it = before.clips.cbegin(); it != before.clips.cend(); ++it)
            QVERIFY2(after.clips.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(" changed")));
        for (auto it = before.items.cbegin(); it != before.items.cend(); ++it)
            QVERIFY2(after.items.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral("'s item changed")));
        QCOMPARE(f.steps(), 0);
        if (r.warning_title.isEmpty()) {
            QCOMPARE(warnings, QStringList());
            QCOMPARE(f.w().statusBar()->currentMessage(), r.text);
        } else {
            QCOMPARE(warnings.size(), 2);
            QCOMPARE(warnings[0], r.warning_title);
            if (r.text == QLatin1String("*")) QVERIFY2(!warnings[1].isEmpty(), "the parser's own message");
            else QCOMPARE(warnings[1], r.text);
        }
        // A locked clip is never asked about.
        if (r.text == FIELDS_LOCKED_TEXT) QCOMPARE(asked, QStringList());
        if (r.reloads) QCOMPARE(f.page().layer_start_edit->text(), start_text);
    }

    void edits_apply_undo_and_redo_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < edit_rows().size(); ++i) QTest::newRow(edit_rows()[i].name) << int(i);
    }
    void edits_apply_undo_and_redo() {
        QFETCH(int, row);
        const EditRow &r = edit_rows()[std::size_t(row)];
        InspectorWindow f;
        f.show_section(QStringLiteral("transform"));
        const QString id = fields_select(f, r.clip);
        if (r.setup) r.setup(f);
        fields_push_setup(f.w());
        f.w()._reset_history();
        f.w()._load_selected_layer_into_controls();
        QVERIFY2(fields_broken_rules(f.w()).isEmpty(), qPrintable(fields_broken_rules(f.w())));
        const Json before = fields_snapshot(f.w());

        r.act(f);
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), r.label);
        if (!r.status.isEmpty()) QCOMPARE(f.w().statusBar()->currentMessage(), r.status);
        r.check(f, id);
        if (QTest::currentTestFailed()) return;
        QVERIFY2(fields_broken_rules(f.w()).isEmpty(), qPrintable(fields_broken_rules(f.w())));
        const Json after = fields_snapshot(f.w());
        // The canvas item shows the stored clip.
        const QVariantMap shown = f.clip(id).has_visual() ? fields_item_row(f.w(), id) : QVariantMap();

        QVERIFY(f.run(false));
        QVERIFY2(fields_snapshot(f.w()) == before, "undo did not restore the project");
        QVERIFY2(fields_broken_rules(f.w()).isEmpty(), qPrintable(fields_broken_rules(f.w())));
        QVERIFY(f.run(true));
        QVERIFY2(fields_snapshot(f.w()) == after, "redo did not bring the edit back");
        QVERIFY2(fields_broken_rules(f.w()).isEmpty(), qPrintable(fields_broken_rules(f.w())));
        r.check(f, id);
        if (!shown.isEmpty()) QCOMPARE(fields_item_row(f.w(), id), shown);
    }

    // Only a size box's own signal resizes about the anchor; the image's
    // box is 200 wide at x 100, uncropped.
    void size_boxes_keep_the_anchor_still_data() {
        QTest::addColumn<double>("anchor");
        QTest::addColumn<QString>("confirmed");
        QTest::addColumn<double>("x");
        QTest::newRow("W about the centre") << 0.5 << "layer_width_spin" << 0.0;
        QTest::newRow("W about the left edge") << 0.0 << "layer_width_spin" << 100.0;
        QTest::newRow("W about the right edge") << 1.0 << "layer_width_spin" << -100.0;
        QTest::newRow("W confirmed from the X box") << 0.5 << "layer_x_spin" << 100.0;
    }
    void size_boxes_keep_the_anchor_still() {
        QFETCH(double, anchor);
        QFETCH(QString, confirmed);
        QFETCH(double, x);
        InspectorWindow f;
        QTemporaryDir dir;
        f.show_section(QStringLiteral("transform"));
        test::load_clip_change(f.w(), QStringLiteral("i1"), [&](LayerState &image) {
            image.path = fields_write_picture(dir, 200, 100);
            image.x = 100;
            image.width = 200;
            image.height = 100;
            image.anchor_x = anchor;
        });
        QVERIFY(!fields_item_row(f.w(), QStringLiteral("i1")).isEmpty());
        f.w()._reset_history();
        f.w().select_layers({QStringLiteral("i1")}, QStringLiteral("i1"));
        if (confirmed == QLatin1String("layer_width_spin")) {
            type_and_confirm(f.page().layer_width_spin, QStringLiteral("400"));
        } else {
            // Typed in W, then Enter in X: the X box started the apply.
            f.page().layer_width_spin->setValue(400);
            type_and_confirm(f.page().layer_x_spin, QStringLiteral("100"));
        }
        QCOMPARE(f.clip(QStringLiteral("i1")).width, 400.0);
        QCOMPARE(f.clip(QStringLiteral("i1")).x, x);
        QCOMPARE(f.page().layer_x_spin->value(), int(x));
        QCOMPARE(f.steps(), 1);
        QCOMPARE(fields_item_row(f.w(), QStringLiteral("i1")).value(QStringLiteral("layerX")).toDouble(), x);
    }

    // A save commits a typed size as it stands: it never compensates.
    void saving_applies_a_typed_width_without_compensation() {
        InspectorWindow f;
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("width.velprj"));
        f.w().document()->project_file_dialog = [&](bool save, const QString &) -> std::optional<QString> {
            return save ? std::optional<QString>(target) : std::nullopt;
        };
        test::load_clip_change(f.w(), QStringLiteral("i1"), [](LayerState &image) {
            image.x = 100;
            image.width = 200;
        });
        f.w()._reset_history();
        f.w().select_layers({QStringLiteral("i1")}, QStringLiteral("i1"));
        f.page().layer_width_spin->selectAll();
        QTest::keyClicks(f.page().layer_width_spin, QStringLiteral("400"));
        QVERIFY(f.w().document()->save_project());
        QCOMPARE(f.clip(QStringLiteral("i1")).width, 400.0);
        QCOMPARE(f.clip(QStringLiteral("i1")).x, 100.0);
        // The save writes the model's project: the typed width reached it.
        const LayerState &saved = f.w().project_model()->state().layers.at(QStringLiteral("i1"));
        QCOMPARE(saved.width, 400.0);
        QCOMPARE(saved.x, 100.0);
    }

    void source_dimensions_by_kind() {
        InspectorWindow f;
        QTemporaryDir dir;
        // An image whose pixels are cut off after the header: the size comes
        // from the header, without decoding the picture.
        const QString header_only = dir.filePath(QStringLiteral("cut.png"));
        {
            QImage picture(37, 21, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QVERIFY(picture.save(header_only, "PNG"));
            QFile file(header_only);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Cut inside the first picture data chunk.
            const qsizetype data = file.readAll().indexOf("IDAT");
            QVERIFY(data > 0);
            QVERIFY(file.resize(data + 8));
        }
        QVERIFY(QImage(header_only).isNull());
        const auto set_image_path = [&](const QString &path) {
            test::load_clip_change(f.w(), QStringLiteral("i1"), [&](LayerState &clip) { clip.path = path; });
        };
        LayerRuntime &image = *f.w().layers.value(QStringLiteral("i1"));
        set_image_path(header_only);
        QCOMPARE(f.w()._source_dimensions(image), (std::pair<qint64, qint64>(37, 21)));
        // A missing file falls back to the sequence size.
        set_image_path(dir.filePath(QStringLiteral("missing.png")));
        QCOMPARE(f.w()._source_dimensions(image), (std::pair<qint64, qint64>(1280, 720)));
        // A shape measures itself, rounded halves to even.
        test::load_clip_change(f.w(), QStringLiteral("s1"), [](LayerState &clip) {
            clip.width = 123.5;
            clip.height = 80.5;
        });
        LayerRuntime &shape = *f.w().layers.value(QStringLiteral("s1"));
        QCOMPARE(f.w()._source_dimensions(shape), (std::pair<qint64, qint64>(124, 80)));
        // A colour matte covers the canvas; a probed video is its probe.
        const QString matte = fields_add_red_matte(f);
        test::load_change(f.w(), [&](ProjectState &state) {
            state.canvas_width = 1920;
            state.canvas_height = 1200;
        });
        QCOMPARE(f.w()._source_dimensions(*f.w().layers.value(matte)), (std::pair<qint64, qint64>(1920, 1200)));
        QCOMPARE(f.w()._source_dimensions(*f.w().layers.value(QStringLiteral("v2"))), (std::pair<qint64, qint64>(640, 360)));
        // A cropped video's anchor is converted into the full source.
        LayerRuntime &video = *f.w().layers.value(QStringLiteral("v1"));
        video.video_info->width = 1000;
        test::load_clip_change(f.w(), QStringLiteral("v1"), [](LayerState &clip) {
            clip.crop_left = 100;
            clip.anchor_x = 0.5;
        });
        const auto [source_width, source_height] = f.w()._source_dimensions(video);
        QCOMPARE(inspector::geometry_anchor_factors(video.state, source_width, source_height).first, 0.55);
        LayerState cropped = video.state;
        inspector::apply_crop_geometry_change(cropped, source_width, source_height, 5000, 0, 40, 0);
        QCOMPARE(cropped.crop_left, qint64(998));
        QCOMPARE(cropped.crop_right, qint64(0));
    }

    // A deinterlace change makes the clip's proxy and paused stills stale:
    // a new proxy is queued, the stills are cancelled and asked for again.
    void deinterlace_hands_the_clip_to_new_preview_work() {
        InspectorWindow f;
        f.w().select_layers({QStringLiteral("v1")}, QStringLiteral("v1"));
        f.w().layers.value(QStringLiteral("v1"))->preview_source_path = QStringLiteral("/tmp/velmora-proxy.mp4");
        f.w().layers.value(QStringLiteral("v1"))->paused_still_key = QStringLiteral("old-still");
        const qint64 generation = f.w()._preview->paused_still_generation();
        f.w().set_selected_deinterlace_mode(QStringLiteral("tff"));
        QVERIFY(!f.w().layers.value(QStringLiteral("v1"))->preview_source_path.has_value());
        // The shown still is hidden, the requests cancelled and asked for
        // again after the short delay of a deinterlace change.
        QVERIFY(!f.w().layers.value(QStringLiteral("v1"))->paused_still_key);
        QVERIFY(f.w()._preview->paused_still_generation() > generation);
        QVERIFY(f.w()._preview->paused_still_timer()->isActive());
        QCOMPARE(f.w()._preview->paused_still_timer()->interval(), 80);
        QCOMPARE(f.page().deinterlace_combo->currentData().toString(), QStringLiteral("tff"));
        QCOMPARE(f.w().statusBar()->currentMessage(),
                 QStringLiteral("インターレース解除を更新しました。プロキシ使用時は準備完了後に再生へ反映します。"));
    }

    // A clip whose player has its media loaded gives that player up (a new
    // one loads the clip with the new filter).
    void deinterlace_unloads_a_loaded_player() {
        if (velmora::testing::find_program(QStringLiteral("ffmpeg")).isEmpty()) QSKIP("ffmpeg is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fields.mp4"));
        QString error;
        QVERIFY2(velmora::testing::make_test_video(path, 2.0, QStringLiteral("25"), 0, &error), qPrintable(error));
        InspectorWindow f;
        // The player's retirement waits on the window's clock: a real one here.
        f.w()._monotonic_clock = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
        const std::shared_ptr<LayerRuntime> runtime = f.w().layers.value(QStringLiteral("v1"));
        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &clip) { clip.path = path; });
        runtime->offline = false;
        runtime->video_info->audio_streams.clear();
        f.w()._preview->mark_timeline_activity_index_dirty();
        f.w()._sync_overlay_players(500, true);
        QTRY_VERIFY(runtime->media_loaded);
        const QPointer<QMediaPlayer> loaded = runtime->player;
        QVERIFY(loaded);
        f.w().select_layers({QStringLiteral("v1")}, QStringLiteral("v1"));
        f.w().set_selected_deinterlace_mode(QStringLiteral("auto"));
        QCOMPARE(f.steps(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(loaded.isNull(), 10000);
    }

    // The user picks a mode with the keyboard on the visible combo.
    void deinterlace_combo_by_keyboard() {
        InspectorWindow f;
        f.w().select_layers({QStringLiteral("v1")}, QStringLiteral("v1"));
        f.show_section(QStringLiteral("deinterlace"));
        WheelSafeComboBox *combo = f.page().deinterlace_combo;
        QVERIFY(combo->isVisible());
        QVERIFY(combo->isEnabled());
        QTest::mouseClick(combo, Qt::LeftButton);  // takes focus; the popup opens
        if (QWidget *popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentData().toString(), QStringLiteral("auto"));
        QCOMPARE(f.clip(QStringLiteral("v1")).deinterlace_mode, QStringLiteral("auto"));
        QCOMPARE(f.steps(), 1);
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(f.clip(QStringLiteral("v1")).deinterlace_mode, QStringLiteral("tff"));
        QCOMPARE(f.steps(), 2);
        QCOMPARE(f.last_label(), QStringLiteral("インターレース解除を変更"));
    }
};

QTEST_MAIN(TestMainWindowInspectorFields)
#include "tst_mainwindow_inspector_fields.moc"
