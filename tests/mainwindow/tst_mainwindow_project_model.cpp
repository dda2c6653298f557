// The window follows its project model: after every kind of edit, its undo
// and its redo, the drawn timeline rows, the layer table, the canvas items,
// the timeline's duration and markers, the transport's range, the Export
// actions, the inspector and the clips' runtimes show exactly the model's
// state, and the state keeps the project invariants.  Deleting a clip is
// pressed the way the user does (the layer page's delete button), effects
// are copied and pasted through the Edit menu.  The edited project is then
// saved and opened again in a window just started, whose views show its
// model, and whose model holds every field that was saved.
#include "canvas/transform_layer_item.h"
#include "core/numeric.h"
#include "clip_creation_fixtures.h"
#include "document/document_controller.h"
#include "inspector/inspector_page.h"
#include "mainwindow/app.h"
#include "media/relink_controller.h"
#include "project/project_invariants.h"
#include "support/imports_idle.h"
#include "support/history_fixtures.h"
#include "timeline/layer_table.h"
#include "timeline/text_panel_controller.h"
#include "timeline/timeline_payloads.h"
#include "timeline/timeline_panel.h"
#include "timeline/timeline_widget.h"
#include "view_follow_checks.h"
#include "window_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

KeyframeState keyframe_at(std::int64_t time_ms) {
    KeyframeState k;
    k.time_ms = time_ms;
    k.x = 10;
    k.y = 20;
    k.width = 320;
    k.height = 180;
    return k;
}

// The relink dialogs answered by the test: messages are remembered, never
// shown, and no file or folder is chosen.
class QuietRelinkPrompts : public media::RelinkPrompts {
public:
    QStringList messages;
    std::optional<QString> choose_file(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> choose_folder(const QString &, const QString &) override { return {}; }
    void message(media::MessageLevel, const QString &title, const QString &text) override {
        messages << title + u'|' + text;
    }
    bool ask_yes_cancel(const QString &, const QString &) override { return false; }
    bool confirm_warnings(const QString &, const QString &, const QString &, const QString &, const QString &,
                          const QString &) override {
        return false;
    }
    media::RecoveryChoice offer_recovery(const QString &, const QString &, const QString &, const QString &,
                                         bool) override {
        return media::RecoveryChoice::Later;
    }
    void open_progress(media::RelinkProgress, const QString &, const QString &, const QString &,
                       std::function<void()>) override {}
    void set_progress_text(media::RelinkProgress, const QString &) override {}
    void close_progress(media::RelinkProgress) override {}
};

// The clip records a saved document holds, by id.
QHash<QString, Json> saved_clips(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const Json document = json_parse(QString::fromUtf8(file.readAll()));
    QHash<QString, Json> clips;
    if (!document.is_object() || !document.contains("snapshot")) return clips;
    for (const Json &clip : document["snapshot"]["layers"]) clips.insert(json_qstring(clip["layer_id"]), clip);
    return clips;
}

// The small project (v1, v2 on t0; x1 on t1 with two keyframes) with the
// layer page in front, so that the table is patched at once.
struct ModelWindow {
    std::unique_ptr<MainWindow> window;

    // A window as the editor starts, with no project, for one to be opened.
    struct Started {};
    explicit ModelWindow(Started) : window(std::make_unique<MainWindow>()) {}
    ModelWindow() {
        window = std::make_unique<MainWindow>();
        MainWindow &w = *window;
        VideoInfo info;
        info.width = 1280;
        info.height = 720;
        info.fps = 30.0;
        info.duration_ms = 6000;
        w.video_info = info;
        ProjectState state = small_project();
        state.sequence_fps_num = 30;
        state.sequence_fps_den = 1;
        state.layers.at("x1").keyframes = {keyframe_at(1500), keyframe_at(2500)};
        // Media clips carry the source reference an import gives them.
        for (auto &[id, clip] : state.layers) w._ensure_state_source_reference_id(clip);
        w._apply_project_state(state, {});
        w._recalculate_project_duration();
        w._reset_history();
        w.layout_view->right_tabs->setCurrentIndex(w.workspace->right_tab_index(QStringLiteral("layer")));
        w._refresh_layer_table();
    }
    MainWindow &w() { return *window; }
    const ProjectState &model() const { return window->project_model()->state(); }
    // A timeline drag of one clip from where the model holds it, through
    // the window's own gesture handler.
    void drag(const char *id, timeline::ClipDragMode mode, std::int64_t start, std::int64_t end, const char *track) {
        const LayerState &clip = model().layers.at(id);
        timeline::ClipTimingChange change;
        change.layer_id = QString::fromLatin1(id);
        change.mode = mode;
        change.orig_start = clip.start_ms;
        change.orig_end = clip.end_ms;
        change.new_start = start;
        change.new_end = end;
        change.target_track_id = QString::fromLatin1(track);
        window->timeline_edits().clips_timing_changed(timeline::ClipTimingRequest{{change}});
    }
    timeline::TimelineWidget *timeline() const { return qobject_cast<timeline::TimelineWidget *>(window->timeline.data()); }
    timeline::LayerTableWidget *table() const { return qobject_cast<timeline::LayerTableWidget *>(window->layer_table.data()); }
    bool run(bool redo) {
        QSignalSpy spy(window->_history.data(), &EditHistoryController::history_restore_finished);
        if (redo) window->history().redo();
        else window->history().undo();
        if (spy.isEmpty() && !spy.wait(velmora::testing::scaled_ms(3000))) return false;
        return spy.takeFirst().at(0).toBool();
    }

    // Every view and runtime against the model; `where` names the point.
    void verify_follows_model(const char *where) {
        const ProjectState &state = model();
        const QStringList broken = check_project_invariants(state);
        QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(where, broken.join("; "))));
        const QStringList differing = test::runtime_differences(*window);
        QVERIFY2(differing.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(where, differing.join("; "))));

        // Timeline rows: the records a full rebuild from the model draws.
        const std::vector<timeline::TrackPtr> expected = timeline::build_timeline_tracks(state);
        const std::vector<timeline::TrackPtr> &drawn = timeline()->timeline_tracks;
        QCOMPARE(drawn.size(), expected.size());
        for (std::size_t row = 0; row < expected.size(); ++row) {
            const timeline::TimelineTrack &want = *expected[row];
            const timeline::TimelineTrack &got = *drawn[row];
            QCOMPARE(got.track_id, want.track_id);
            QCOMPARE(got.name, want.name);
            QCOMPARE(got.locked, want.locked);
            QCOMPARE(got.clips.size(), want.clips.size());
            for (std::size_t i = 0; i < want.clips.size(); ++i) {
                const timeline::TimelineClip &a = *got.clips[i];
                const timeline::TimelineClip &b = *want.clips[i];
                const QString label = QStringLiteral("%1: row %2 clip %3").arg(where).arg(row).arg(b.layer_id);
                QVERIFY2(a.layer_id == b.layer_id && a.track_id == b.track_id && a.start_ms == b.start_ms &&
                             a.end_ms == b.end_ms && a.color == b.color && a.keyframes == b.keyframes &&
                             a.opacity == b.opacity && a.name == b.name,
                         qPrintable(label));
            }
        }

        // Layer table: one row per clip, showing its start. The table is kept
        // while its page is in front (a new clip brings the inspector forward),
        // so it is read as the user sees it: with its page shown.
        window->workspace->show_right_tab(QStringLiteral("layer"));
        QTRY_VERIFY(!window->_layer_table_rows->is_dirty());
        QCOMPARE(table()->rowCount(), int(state.layers.size()));
        QStringList stale;
        for (const auto &[id, clip] : state.layers) {
            const int row = table()->row_for_layer_id(id);
            QVERIFY2(row >= 0, qPrintable(QStringLiteral("%1: no table row for %2").arg(where, id)));
            const QString shown = table()->layer_model->row_at(row)->cells.at(7);
            const QString wanted = window->_format_project_time(clip.start_ms);
            if (shown != wanted) stale << QStringLiteral("%1 shows %2, not %3").arg(id, shown, wanted);
        }
        QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("%1: layer table: %2").arg(where, stale.join(QStringLiteral("; ")))));

        // The inspector: the selected clip's box (one without keyframes
        // shows its own) and its keyframe rows.
        if (const LayerState *clip = state.selected_layer_id ? state.layers.find(*state.selected_layer_id) : nullptr) {
            const inspector::InspectorPage &page = *window->inspector_page;
            if (clip->keyframes.isEmpty()) {
                QVERIFY2(page.layer_x_spin->value() == int(round_half_even_int(clip->x)) &&
                             page.layer_width_spin->value() == int(round_half_even_int(clip->width)),
                         qPrintable(QStringLiteral("%1: the inspector shows %2 at x %3 width %4, not %5 %6")
                                        .arg(where, clip->layer_id)
                                        .arg(page.layer_x_spin->value())
                                        .arg(page.layer_width_spin->value())
                                        .arg(clip->x)
                                        .arg(clip->width)));
            }
            QVERIFY2(page.keyframe_table->rowCount() == int(clip->keyframes.size()),
                     qPrintable(QStringLiteral("%1: the inspector lists %2 keyframes of %3, not %4")
                                    .arg(where)
                                    .arg(page.keyframe_table->rowCount())
                                    .arg(clip->layer_id)
                                    .arg(clip->keyframes.size())));
        }
        // The Text page, read as the user sees it: one row per text clip in
        // the panel's order, with its times and its track.  The layer page
        // comes back in front for the next edit.
        window->workspace->show_right_tab(QStringLiteral("text"));
        const timeline::TextPanelController &texts = *window->_text_panel;
        QTRY_VERIFY(!texts.is_dirty());
        const QTableWidget &text_rows = *texts.view()->table;
        const auto cell = [&text_rows](int row, timeline::TextPanelColumn column) {
            const QTableWidgetItem *item = text_rows.item(row, int(column));
            return item ? item->text() : QStringLiteral("(none)");
        };
        QStringList texts_shown;
        for (int row = 0; row < text_rows.rowCount(); ++row) {
            const QTableWidgetItem *item = text_rows.item(row, int(timeline::TextPanelColumn::Start));
            texts_shown << QStringLiteral("%1 %2-%3 %4")
                               .arg(item ? item->data(Qt::UserRole).toString() : QString(),
                                    cell(row, timeline::TextPanelColumn::Start), cell(row, timeline::TextPanelColumn::End),
                                    cell(row, timeline::TextPanelColumn::Track));
        }
        QStringList texts_wanted;
        for (const QString &id : timeline::text_panel_row_ids(state)) {
            const LayerState &clip = state.layers.at(id);
            const TrackState *track = state.tracks.find(clip.track_id);
            texts_wanted << QStringLiteral("%1 %2-%3 %4")
                                .arg(id, window->_format_project_time(clip.start_ms), window->_format_project_time(clip.end_ms),
                                     track ? track->name : QString());
        }
        QVERIFY2(texts_shown == texts_wanted,
                 qPrintable(QStringLiteral("%1: the Text page shows %2, not %3")
                                .arg(where, texts_shown.join(QStringLiteral("; ")), texts_wanted.join(QStringLiteral("; ")))));
        window->workspace->show_right_tab(QStringLiteral("layer"));

        // The timeline's length and markers, the transport and the Export
        // actions.
        test::verify_views_show_model(*window, QString::fromLatin1(where));
        if (QTest::currentTestFailed()) return;

        // Runtimes and canvas items: each clip's runtime holds its record, and
        // an item of a clip without keyframes shows its box.
        QCOMPARE(window->layers.size(), state.layers.size());
        for (const auto &[id, clip] : state.layers) {
            const std::shared_ptr<LayerRuntime> runtime = window->layers.value(id);
            QVERIFY2(runtime && runtime->state == clip, qPrintable(QStringLiteral("%1: runtime of %2").arg(where, id)));
            if (runtime->item && clip.keyframes.isEmpty())
                QCOMPARE(runtime->item->geometry_values(), QRectF(clip.x, clip.y, clip.width, clip.height));
            // Items stack as their clips do.
            if (const auto *item = dynamic_cast<const canvas::TransformLayerItem *>(runtime->item.get()))
                QVERIFY2(item->_row().value(QStringLiteral("zIndex")).toDouble() == double(clip.z_index),
                         qPrintable(QStringLiteral("%1: item of %2 stacked at %3, not %4")
                                        .arg(where, id)
                                        .arg(item->_row().value(QStringLiteral("zIndex")).toDouble())
                                        .arg(clip.z_index)));
        }
    }
};

// Saves the project of `f` through the File menu into `path`, opens it
// through the File menu of a window just started (as after a restart) and
// compares that window's views with its model, and its model with the saved
// project field by field.  The offer to search for sources that cannot be
// found is answered "later"; it must come once when a clip's source is
// missing, and no other box may open.
void verify_saved_and_reopened(ModelWindow &f, const QString &path) {
    MainWindow &w = f.w();
    w.document()->project_file_dialog = [path](bool save, const QString &) {
        return save ? std::optional<QString>(path) : std::nullopt;
    };
    w.menus->save_project_action->trigger();
    QVERIFY2(velmora::testing::try_until(
                 [&w] { return !w.document()->save().save_in_progress() && !w.document()->project_save_worker(); }, 10000),
             "the save did not end");
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(w.document()->project_path().value_or(QString()), path);
    const Json saved = editable_snapshot(f.model()).to_json();
    bool offline = false;
    for (const auto &[id, clip] : f.model().layers)
        if (clip.path && !QFileInfo::exists(*clip.path)) offline = true;

    test::BoxAnswerer boxes;
    boxes.answer = QStringLiteral("後で");
    ModelWindow reopened{ModelWindow::Started{}};
    MainWindow &r = reopened.w();
    r.document()->project_file_dialog = [path](bool save, const QString &) {
        return save ? std::nullopt : std::optional<QString>(path);
    };
    r.menus->open_project_action->trigger();
    QVERIFY2(velmora::testing::try_until(
                 [&r, &path] {
                     return r.document()->project_path() == path && !r.document()->loading_project() &&
                            velmora::testing::imports_idle(*r.media_import) &&
                            r._pending_restore_probe_source_names().isEmpty();
                 },
                 10000),
             "the project did not open");
    const QString offer = QStringLiteral("オフライン素材を復旧|");
    const auto offers = [&boxes, &offer] {
        return std::count_if(boxes.seen.begin(), boxes.seen.end(), [&offer](const QString &box) { return box.startsWith(offer); });
    };
    if (offline) QVERIFY2(velmora::testing::try_until([&] { return offers() > 0; }, 5000), "no offer to search for the missing sources");
    QVERIFY2(offers() == (offline ? 1 : 0) && boxes.seen.size() == offers(), qPrintable(boxes.seen.join(u'\n')));

    reopened.verify_follows_model("after reopening");
    if (QTest::currentTestFailed()) return;
    const QStringList differences = test::json_differences(editable_snapshot(reopened.model()).to_json(), saved);
    QVERIFY2(differences.isEmpty(),
             qPrintable(QStringLiteral("the reopened project differs from the saved one:\n") + differences.join(u'\n')));
}

}  // namespace

class TestMainWindowProjectModel : public QObject {
    Q_OBJECT
    test::WindowHome home_;

public:
    // Each row of the edit tables starts a window, and a reopening row a
    // second one: a whole table's deadline grows with the machine's load,
    // as every wait on it does.
    TestMainWindowProjectModel() {
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(velmora::testing::scaled_ms(300000)));
    }

private Q_SLOTS:
    void init() { test::WindowHome::clear_settings(); }

    void views_follow_the_model_data() {
        QTest::addColumn<QString>("edit");
        QTest::newRow("move") << "move";
        QTest::newRow("move to another track") << "move to another track";
        QTest::newRow("trim") << "trim";
        QTest::newRow("keyframe") << "keyframe";
        QTest::newRow("canvas transform") << "canvas transform";
        QTest::newRow("inspector apply") << "inspector apply";
        QTest::newRow("clip creation (undo deletes it)") << "clip creation";
        QTest::newRow("image clip on a new track") << "image clip";
        QTest::newRow("SRT import") << "srt import";
        QTest::newRow("empty track") << "empty track";
        QTest::newRow("relink") << "relink";
        QTest::newRow("split") << "split";
        QTest::newRow("deletion") << "deletion";
        QTest::newRow("ripple delete") << "ripple delete";
        QTest::newRow("paste inside") << "paste inside";
        QTest::newRow("paste past the end") << "paste past the end";
        QTest::newRow("effect paste") << "effect paste";
        QTest::newRow("marker add") << "marker add";
        QTest::newRow("marker rename") << "marker rename";
        QTest::newRow("marker delete") << "marker delete";
        QTest::newRow("track toggle") << "track toggle";
        // The clips restack with their tracks, though the edit names none.
        QTest::newRow("track swap") << "track swap";
        QTest::newRow("table reorder") << "table reorder";
    }
    void views_follow_the_model() { follow_edit(false); }
    // The same edits, saved and opened again (each in a test of its own: a
    // window started and a project opened for every edit take their time).
    void views_follow_the_reopened_model_data() { views_follow_the_model_data(); }
    void views_follow_the_reopened_model() { follow_edit(true); }

private:
    // Runs the row's edit, compares the views with the model after it, then
    // either after its undo and redo or after saving and reopening.
    void follow_edit(bool reopen) {
        QFETCH(QString, edit);
        ModelWindow f;
        MainWindow &w = f.w();
        QTemporaryDir files;
        QuietRelinkPrompts prompts;
        w._relink->set_prompts(prompts);
        f.verify_follows_model("before");
        if (QTest::currentTestFailed()) return;
        QSignalSpy announced(w.project_model(), &ProjectModel::changed);
        const qsizetype steps = w._history->undo_stack().size();
        if (edit == "move") {
            f.drag("v2", timeline::ClipDragMode::Move, 4500, 6500, "t0");
        } else if (edit == "move to another track") {
            f.drag("v2", timeline::ClipDragMode::Move, 4000, 6000, "t1");
        } else if (edit == "trim") {
            f.drag("v1", timeline::ClipDragMode::End, 0, 3000, "t0");
        } else if (edit == "keyframe") {
            w.timeline_edits().keyframe_timing_changed(QStringLiteral("x1"), 1500, 2000);
        } else if (edit == "canvas transform") {
            w.canvas_edits().on_canvas_item_geometry_changed(QStringLiteral("v1"), QRectF(40, 30, 320, 180));
        } else if (edit == "inspector apply") {
            w.select_layers({QStringLiteral("v1")}, QStringLiteral("v1"));
            w.inspector_page->layer_x_spin->setValue(int(f.model().layers.at("v1").x) + 50);
            w.apply_selected_layer_properties();
        } else if (edit == "split") {
            w.split_clip_at(QStringLiteral("v1"), 2000);
        } else if (edit == "ripple delete") {
            // The blank before the text clip goes: v1 loses its first
            // second (the question says so), and every later clip and the
            // marker move left.
            QStringList asked;
            w._question_answer = [&asked](const QString &, const QString &text) {
                asked << text;
                return true;
            };
            w._information_shown = [](const QString &title, const QString &text) {
                QFAIL(qPrintable(title + u' ' + text));
            };
            w._on_timeline_ripple_delete_requested(
                timeline::RippleDeleteRequest{timeline::RippleDeleteMode::Gap, 0, 1000});
            QCOMPARE(asked.size(), 1);
            QCOMPARE(f.model().layers.at("x1").start_ms, std::int64_t(0));
        } else if (edit == "deletion") {
            w.select_layers({QStringLiteral("v2")}, QStringLiteral("v2"));
            w.layer_page->delete_layer_button->click();
        } else if (edit == "paste inside" || edit == "paste past the end") {
            const bool inside = edit == "paste inside";
            // The text clip: a media clip's file would have to exist.
            w.select_layers({QStringLiteral("x1")}, QStringLiteral("x1"));
            w.menus->copy_clips_action->trigger();
            w._set_project_position(inside ? 3500 : f.model().project_duration_ms);
            w.menus->paste_clips_action->trigger();
        } else if (edit == "effect paste") {
            // v1's effects, set up as a load would leave them, copied and
            // pasted onto v2 through the Edit menu: v2's box (the canvas item
            // and the inspector of the selected clip) and its opacity (the
            // timeline row) change.
            test::load_clip_change(w, QStringLiteral("v1"), [](LayerState &c) {
                c.x = 40;
                c.width = 960;
                c.opacity = 0.5;
            });
            QCOMPARE(w._history->undo_stack().size(), steps);
            w.select_layers({QStringLiteral("v1")}, QStringLiteral("v1"));
            w.menus->copy_effects_action->trigger();
            QTRY_VERIFY(w.menus->paste_effects_action->isEnabled());
            w.select_layers({QStringLiteral("v2")}, QStringLiteral("v2"));
            w.menus->paste_effects_action->trigger();
            const LayerState &pasted = f.model().layers.at("v2");
            QVERIFY2(pasted.x == 40 && pasted.width == 960 && pasted.opacity == 0.5,
                     qPrintable(QStringLiteral("v2 after the paste: x %1, width %2, opacity %3")
                                    .arg(pasted.x)
                                    .arg(pasted.width)
                                    .arg(pasted.opacity)));
        } else if (edit == "marker add") {
            w._text_prompt = [](const QString &, const QString &, const QString &) {
                return std::optional<QString>(QStringLiteral("added"));
            };
            w._set_project_position(2500);
            QTest::mouseClick(w.timeline_panel->add_marker_button, Qt::LeftButton);
        } else if (edit == "marker rename") {
            w._text_prompt = [](const QString &, const QString &, const QString &) {
                return std::optional<QString>(QStringLiteral("renamed"));
            };
            w._on_timeline_marker_action(QStringLiteral("rename"), 500, std::nullopt);
        } else if (edit == "marker delete") {
            w._set_project_position(500);
            w.delete_nearest_marker();
        } else if (edit == "track toggle") {
            w._on_timeline_track_toggle(QStringLiteral("t1"), QStringLiteral("video"));
        } else if (edit == "track swap") {
            Q_EMIT f.timeline()->track_order_requested(QStringLiteral("t0"), -1);
            QVERIFY(f.model().layers.at("v1").z_index > f.model().layers.at("x1").z_index);
        } else if (edit == "table reorder") {
            // The text clip's row dragged below the video clips' rows.
            Q_EMIT f.table()->layer_order_changed({QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("x1")});
            QVERIFY(f.model().layers.at("v1").z_index > f.model().layers.at("x1").z_index);
        } else if (edit == "image clip") {
            // On a target that is gone: the clip goes to a track the edit
            // makes, and past the end, which the sequence grows to.
            QImage picture(64, 48, QImage::Format_RGB32);
            picture.fill(Qt::red);
            const QString path = files.filePath(QStringLiteral("still.png"));
            QVERIFY(picture.save(path));
            const std::optional<QString> id = w.clip_creation().add_image(path, 7000, QStringLiteral("gone"));
            QVERIFY(id);
            QVERIFY(!QStringList({QStringLiteral("t0"), QStringLiteral("t1")}).contains(f.model().layers.at(*id).track_id));
            QCOMPARE(f.model().project_duration_ms, f.model().layers.at(*id).end_ms);
            QCOMPARE(f.model().tracks.size(), qsizetype(3));
            QCOMPARE(f.model().selected_layer_id, id);
        } else if (edit == "srt import") {
            const QString path = files.filePath(QStringLiteral("subs.srt"));
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:05,000 --> 00:00:05,500\nB\n");
            out.close();
            w.clip_creation().import_srt(path, 0, std::nullopt);
            QCOMPARE(f.model().layers.size(), qsizetype(5));
        } else if (edit == "empty track") {
            w.clip_creation().add_empty_track();
            QCOMPARE(f.model().tracks.size(), qsizetype(3));
        } else if (edit == "relink") {
            // v1's source is found again under another name.
            const QString moved = files.filePath(QStringLiteral("found.mp4"));
            QFile out(moved);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("not probed here");
            out.close();
            velmora::OrderedMap<QString, QString> relinks;
            relinks.insert(f.model().layers.at("v1").source_reference_id, moved);
            w._relink->apply_source_relinks(relinks, media::RELINK_LABEL, std::nullopt);
            QCOMPARE(f.model().layers.at("v1").path.value_or(QString()), moved);
            QCOMPARE(prompts.messages.size(), 1);
        } else {
            QVERIFY(w.clip_creation().add_shape().has_value());
        }
        QCOMPARE(w._history->undo_stack().size(), steps + 1);
        QVERIFY(!announced.isEmpty());
        f.verify_follows_model("after the edit");
        if (QTest::currentTestFailed()) return;
        if (reopen) {
            verify_saved_and_reopened(f, files.filePath(QStringLiteral("edited.velprj")));
            return;
        }
        const Json after = editable_snapshot(f.model()).to_json();

        announced.clear();
        QVERIFY(f.run(false));
        QVERIFY(!announced.isEmpty());
        f.verify_follows_model("after undo");
        if (QTest::currentTestFailed()) return;
        announced.clear();
        QVERIFY(f.run(true));
        QVERIFY(!announced.isEmpty());
        f.verify_follows_model("after redo");
        QVERIFY(editable_snapshot(f.model()).to_json() == after);
    }

private Q_SLOTS:
    // A clip enters the project with its source reference in the model's
    // record: the save's reference manifest finds nothing to write into the
    // project, so saving (or an autosave) never changes it.
    // What the user moves outside edits (the playhead, the selection) is the
    // model's at once, before an edit or a save reads it; a track renamed
    // or an export job added is one step of the model's, which the undo
    // takes back in the model and on every view.
    void members_reach_the_model_on_their_own_roads() {
        ModelWindow f;
        MainWindow &w = f.w();
        w.seek_to_position(2000);
        QCOMPARE(f.model().project_position_ms, std::int64_t(2000));
        QCOMPARE(w.transport_bar->position_slider->value(), 2000);
        w.select_layers({QStringLiteral("v2"), QStringLiteral("x1")}, QStringLiteral("x1"));
        QCOMPARE(f.model().selected_layer_ids, (QStringList{QStringLiteral("v2"), QStringLiteral("x1")}));
        QCOMPARE(f.model().selected_layer_id, std::optional<QString>(QStringLiteral("x1")));
        QVERIFY(f.model().project_position_ms == 2000);  // the selection left the playhead alone

        const QString track_id = f.model().layers.at("x1").track_id;
        const QString old_name = f.model().tracks.at(track_id).name;
        w._text_prompt = [](const QString &, const QString &, const QString &) { return QStringLiteral("Titles"); };
        const qsizetype steps = w._history->undo_stack().size();
        w.clip_creation().rename_selected_track();
        QCOMPARE(f.model().tracks.at(track_id).name, QStringLiteral("Titles"));
        QCOMPARE(w._history->undo_stack().size(), steps + 1);
        f.verify_follows_model("renamed");
        if (QTest::currentTestFailed()) return;
        QVERIFY(f.run(false));
        QCOMPARE(f.model().tracks.at(track_id).name, old_name);
        f.verify_follows_model("rename undone");
        if (QTest::currentTestFailed()) return;

        const QList<ExportQueueItem> jobs = f.model().export_queue;
        const auto ranges = f.model().keep_ranges;
        w._follow_playhead(1000);
        w.set_in_point();
        w._follow_playhead(3000);
        w.set_out_point();
        w.add_selected_range_to_queue();
        QCOMPARE(f.model().export_queue.size(), jobs.size() + 1);
        QCOMPARE(f.model().export_queue.last().start_ms, std::int64_t(1000));
        QCOMPARE(f.model().keep_ranges.size(), ranges.size() + 1);
        QCOMPARE(w._history->undo_stack().size(), steps + 1);
        QCOMPARE(w.export_road()->queue_view()->range_table->rowCount(), int(jobs.size()) + 1);
        QVERIFY(f.run(false));
        QCOMPARE(f.model().export_queue, jobs);
        QVERIFY(f.model().keep_ranges == ranges);
        QCOMPARE(w.export_road()->queue_view()->range_table->rowCount(), int(jobs.size()));
        f.verify_follows_model("queue undone");
    }

    void a_new_clip_holds_its_source_reference_from_the_start() {
        ModelWindow f;
        MainWindow &w = f.w();
        QTemporaryDir files;
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QString path = files.filePath(QStringLiteral("logo.png"));
        QVERIFY(picture.save(path));
        const std::optional<QString> id = w.clip_creation().add_image(path, 500, QStringLiteral("t1"));
        QVERIFY(id);
        const QString reference = f.model().layers.at(*id).source_reference_id;
        QVERIFY(!reference.isEmpty());
        QCOMPARE(w.layers.value(*id)->state.source_reference_id, reference);
        const Json before = editable_snapshot(f.model()).to_json();
        QSignalSpy announced(w.project_model(), &ProjectModel::changed);
        w._refresh_source_reference_manifest_for_save();
        QCOMPARE(announced.size(), 0);
        QVERIFY(editable_snapshot(f.model()).to_json() == before);
        QVERIFY(w.media_import->references.manifest.contains(reference.toStdString()));
    }

    // A runtime's record is a copy only the model's announcements write: a
    // stale copy (a stray write, say) never flows back into the project.
    // A full capture and a step over that clip read the model's record, and
    // the clip's next edit puts the model's record back on the runtime.
    void a_runtime_copy_never_flows_back_into_the_project() {
        ModelWindow f;
        MainWindow &w = f.w();
        const double opacity = f.model().layers.at("x1").opacity;
        const qsizetype steps = w._history->undo_stack().size();
        w.layers.value(QStringLiteral("x1"))->state.opacity = opacity / 2;
        QVERIFY(w._editable_snapshot().to_json() == editable_snapshot(f.model()).to_json());
        w._commit_history_for_layer_ids(QStringLiteral("不透明度"), {QStringLiteral("x1")});
        QCOMPARE(f.model().layers.at("x1").opacity, opacity);
        QCOMPARE(w._history->undo_stack().size(), steps);

        const LayerState moved = f.model().layers.at("x1");
        f.drag("x1", timeline::ClipDragMode::Move, moved.start_ms + 100, moved.end_ms + 100, "t1");
        QCOMPARE(w._history->undo_stack().size(), steps + 1);
        QCOMPARE(f.model().layers.at("x1").opacity, opacity);
        QCOMPARE(w.layers.value(QStringLiteral("x1"))->state.opacity, opacity);
        f.verify_follows_model("after the move");
        if (QTest::currentTestFailed()) return;
        QVERIFY(f.run(false));
        QCOMPARE(f.model().layers.at("x1").opacity, opacity);
        f.verify_follows_model("after undo");
    }

    // A media clip without a source path has a record but no runtime: the
    // history's captures and steps keep it in the project instead of
    // dropping every clip the window holds no runtime for.
    void a_clip_without_a_runtime_stays_in_the_project() {
        ModelWindow f;
        MainWindow &w = f.w();
        test::load_change(w, [](ProjectState &state) {
            LayerState image = make_clip("i9", ClipKind::Image, "t1", 1, 4000, 5000);
            image.path.reset();
            add_clip(state, image);
        });
        QVERIFY(!w.layers.contains(QStringLiteral("i9")));
        w._reset_history();
        QVERIFY(f.model().layers.contains(QStringLiteral("i9")));
        QVERIFY(w._editable_snapshot().to_json().dump().find("\"i9\"") != std::string::npos);
        const qsizetype clips = f.model().layers.size();
        const LayerState moved = f.model().layers.at("x1");
        f.drag("x1", timeline::ClipDragMode::Move, moved.start_ms + 100, moved.end_ms + 100, "t1");
        QVERIFY(f.run(false));
        QCOMPARE(f.model().layers.size(), clips);
        QVERIFY(f.model().layers.contains(QStringLiteral("i9")));
        QCOMPARE(test::runtime_differences(w), QStringList());
    }

    // A probe result that arrives after an edit reaches the model: the
    // runtime, the timeline and the saved file hold the source's real
    // length, it costs no undo step, and undoing and redoing the edit
    // keeps it.
    void a_probe_after_an_edit_reaches_the_model_and_survives_undo() {
        ModelWindow f;
        MainWindow &w = f.w();
        QTemporaryDir files;
        const qsizetype steps = w._history->undo_stack().size();
        f.drag("v2", timeline::ClipDragMode::Move, 4500, 6500, "t0");
        QCOMPARE(w._history->undo_stack().size(), steps + 1);

        const std::int64_t probed_ms = f.model().layers.at("v1").source_duration_ms + 2345;
        media::SourceProbeResult result;
        result.canonical = w.media_import->canonical_media_path(*f.model().layers.at("v1").path);
        result.kind = QStringLiteral("video");
        result.info.width = 640;
        result.info.height = 360;
        result.info.fps = 30.0;
        result.info.duration_ms = probed_ms;
        const media::AppliedSourceProbe applied = w._media_import_host->apply_source_probe(result);
        QCOMPARE(applied.duration_updated_ids, QStringList{QStringLiteral("v1")});
        QCOMPARE(f.model().layers.at("v1").source_duration_ms, probed_ms);
        QCOMPARE(w._history->undo_stack().size(), steps + 1);
        f.verify_follows_model("after the probe");
        if (QTest::currentTestFailed()) return;

        const QString document = files.filePath(QStringLiteral("probed.velprj"));
        w.document()->project_file_dialog = [&](bool, const QString &) { return std::optional<QString>(document); };
        QVERIFY(w.document()->save_project(false, true));
        QTRY_VERIFY_WITH_TIMEOUT(!w.document()->project_save_worker(), velmora::testing::scaled_ms(10000));
        const QHash<QString, Json> saved = saved_clips(document);
        QVERIFY(saved.contains(QStringLiteral("v1")));
        QCOMPARE(saved.value(QStringLiteral("v1"))["source_duration_ms"].get<std::int64_t>(), probed_ms);

        QVERIFY(f.run(false));
        QCOMPARE(f.model().layers.at("v2").start_ms, std::int64_t(4000));
        QCOMPARE(f.model().layers.at("v1").source_duration_ms, probed_ms);
        f.verify_follows_model("after undo");
        if (QTest::currentTestFailed()) return;
        QVERIFY(f.run(true));
        QCOMPARE(f.model().layers.at("v2").start_ms, std::int64_t(4500));
        QCOMPARE(f.model().layers.at("v1").source_duration_ms, probed_ms);
        f.verify_follows_model("after redo");
    }

    // A value drag in the inspector: each preview reaches the model itself
    // (no undo step), so during the drag every view, runtime and mirror
    // shows what the model holds; the release records one step, whose undo
    // gives back exactly the project from before the drag and whose redo
    // the dragged one.
    void a_value_drag_goes_through_the_model_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("group");  // a basic transform field, or "fades"
        QTest::addColumn<std::int64_t>("playhead");
        QTest::newRow("position of a clip") << "v1" << "x" << std::int64_t(500);
        // The text clip has keyframes: the drag writes the one at the playhead.
        QTest::newRow("width of a keyframed clip") << "x1" << "width" << std::int64_t(1500);
        QTest::newRow("fade of a clip") << "v1" << "fades" << std::int64_t(500);
    }
    void a_value_drag_goes_through_the_model() {
        QFETCH(QString, clip);
        QFETCH(QString, group);
        QFETCH(std::int64_t, playhead);
        ModelWindow f;
        MainWindow &w = f.w();
        w._set_project_position(playhead);
        w.select_layers({clip}, clip);
        w._reset_history();
        const Json before = editable_snapshot(f.model()).to_json();
        inspector::InspectorController &c = w.inspector_controller();
        inspector::InspectorPage *p = w.inspector_page;
        const bool fades = group == "fades";
        if (fades) c.begin_effect_value_scrub(group);
        else c.begin_basic_transform_scrub(group);
        for (int step = 1; step <= 2; ++step) {
            const LayerState previous = f.model().layers.at(clip);
            if (fades) p->visual_fade_in_spin->setValue(0.5 * step);
            else if (group == "x") p->layer_x_spin->setValue(30 * step);
            else p->layer_width_spin->setValue(320 + 40 * step);
            if (fades) {
                c.queue_effect_value_scrub_preview(group);
                c.flush_effect_value_scrub_preview();
            } else {
                c.queue_basic_transform_scrub_preview();
                c.flush_basic_transform_scrub_preview();
            }
            QVERIFY2(!(f.model().layers.at(clip) == previous), "the preview did not reach the model");
            QCOMPARE(w._history->undo_stack().size(), qsizetype(0));
            f.verify_follows_model("during the drag");
            if (QTest::currentTestFailed()) return;
        }
        if (fades) c.finish_effect_value_scrub(group);
        else c.finish_basic_transform_scrub();
        QCOMPARE(w._history->undo_stack().size(), qsizetype(1));
        f.verify_follows_model("after the drag");
        if (QTest::currentTestFailed()) return;
        const Json after = editable_snapshot(f.model()).to_json();
        QVERIFY(!(after == before));

        QVERIFY(f.run(false));
        f.verify_follows_model("after undo");
        if (QTest::currentTestFailed()) return;
        QVERIFY2(editable_snapshot(f.model()).to_json() == before, "undo did not give back the project before the drag");
        QVERIFY(f.run(true));
        f.verify_follows_model("after redo");
        QVERIFY(editable_snapshot(f.model()).to_json() == after);
    }
};

QTEST_MAIN(TestMainWindowProjectModel)
#include "tst_mainwindow_project_model.moc"
