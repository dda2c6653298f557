// Opening a project of a few thousand clips: whatever the open builds at
// once and whatever it leaves for later turns of the event loop, every view
// shows the project model as soon as the open has finished, and still does
// once the event loop has run: the clip runtimes, the timeline's rows and
// length, the layer table's rows and the canvas items of the clips under
// the playhead.
#include "canvas/layer_item.h"
#include "document/project_document.h"
#include "history/project_snapshot.h"
#include "mainwindow/app.h"
#include "shell/main_layout.h"
#include "shell/workspace_controller.h"
#include "support/test_support.h"
#include "support/test_time.h"
#include "timeline/layer_table.h"
#include "timeline/layer_table_controller.h"
#include "timeline/timeline_widget.h"
#include "view_follow_checks.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace velmora;

namespace {

constexpr int LARGE_CLIPS = 2400;
constexpr int LARGE_TRACKS = 6;

// Text and colour clips (no source to probe or to miss), laid out row by
// row; the first clip of every track starts at 0, under the playhead.
ProjectState large_project() {
    ProjectState state;
    for (int t = 0; t < LARGE_TRACKS; ++t) {
        TrackState track;
        track.track_id = QStringLiteral("track-%1").arg(t);
        track.name = QStringLiteral("L%1").arg(t + 1);
        track.order = t;
        state.tracks.insert_or_assign(track.track_id, track);
    }
    for (int i = 0; i < LARGE_CLIPS; ++i) {
        LayerState c;
        c.layer_id = QStringLiteral("layer-%1").arg(i, 5, 10, QLatin1Char('0'));
        c.name = QStringLiteral("クリップ %1").arg(i);
        c.track_id = QStringLiteral("track-%1").arg(i % LARGE_TRACKS);
        c.kind = i % 2 == 0 ? ClipKind::Text : ClipKind::Color;
        c.text_style.text = QStringLiteral("字幕 %1").arg(i);
        c.start_ms = std::int64_t(i / LARGE_TRACKS) * 1200;
        c.end_ms = c.start_ms + 1000;
        for (int k = 0; k < 2; ++k) c.keyframes.push_back(KeyframeState{c.start_ms + k * 500, 0, 0, 1280, 720, 1.0, 0.0});
        state.layers.insert_or_assign(c.layer_id, c);
    }
    state.sequence_fps_num = 30;
    state.sequence_fps_den = 1;
    return state;
}

QString write_large_document(const QString &path) {
    ProjectDocumentInputs inputs;
    inputs.snapshot = editable_snapshot(large_project()).to_json();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(serialize_project_document(build_project_document(inputs)));
    return path;
}

bool open_finished(MainWindow &w) {
    return !w.document()->loading_project() && w._project_load() && !w._project_load()->has_pending_document();
}

// Opens `path` and turns the event loop one turn at a time until the open
// has finished, so that the caller reads the views on the first turn after
// it, before any later turn could bring a lagging view up to date.
// Shows the window at the size the tests measure and waits until it is on
// screen; false when it never was.
bool show_for_open(MainWindow &w) {
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.resize(1480, 920);
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

bool open_and_stop_at_the_first_turn(MainWindow &w, const QString &path) {
    if (!w._project_load()->load_from_path(path, false)) return false;
    const int deadline_ms = velmora::testing::scaled_ms(60000);
    QElapsedTimer waited;
    waited.start();
    while (!open_finished(w) && waited.elapsed() < deadline_ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    }
    return open_finished(w);
}

// Every view against the model; `where` names the moment in a failure.
void verify_views_follow_large_model(MainWindow &w, const QString &where) {
    const ProjectState &state = w.project_model()->state();
    QVERIFY2(state.layers.size() == LARGE_CLIPS,
             qPrintable(QStringLiteral("%1: the model holds %2 clips").arg(where).arg(state.layers.size())));

    // Runtimes: one per clip, holding the model's record.
    QVERIFY2(w.layers.size() == state.layers.size(),
             qPrintable(QStringLiteral("%1: %2 runtimes for %3 clips").arg(where).arg(w.layers.size()).arg(state.layers.size())));
    for (const auto &[id, clip] : state.layers) {
        const std::shared_ptr<LayerRuntime> runtime = w.layers.value(id);
        QVERIFY2(runtime && runtime->state == clip, qPrintable(QStringLiteral("%1: the runtime of %2").arg(where, id)));
    }

    // Timeline: one row per track, every clip drawn where the model has it,
    // and the ruler, transport and export actions at the model's length.
    const timeline::TimelineWidget *widget = velmora::test::timeline_of(w);
    QVERIFY2(widget, qPrintable(where));
    QVERIFY2(widget->timeline_tracks.size() == std::size_t(state.tracks.size()),
             qPrintable(QStringLiteral("%1: %2 rows for %3 tracks").arg(where).arg(widget->timeline_tracks.size()).arg(state.tracks.size())));
    const QHash<QString, timeline::ClipRecord> &drawn = widget->_all_clip_records();
    QVERIFY2(drawn.size() == qsizetype(state.layers.size()),
             qPrintable(QStringLiteral("%1: %2 clips drawn of %3").arg(where).arg(drawn.size()).arg(state.layers.size())));
    for (const auto &[id, clip] : state.layers) {
        const auto record = drawn.constFind(id);
        QVERIFY2(record != drawn.constEnd() && record->track && record->clip,
                 qPrintable(QStringLiteral("%1: %2 is not drawn").arg(where, id)));
        QVERIFY2(record->track->track_id == clip.track_id && record->clip->start_ms == clip.start_ms &&
                     record->clip->end_ms == clip.end_ms,
                 qPrintable(QStringLiteral("%1: %2 drawn on %3 at %4-%5, in the model on %6 at %7-%8")
                                .arg(where, id, record->track->track_id)
                                .arg(record->clip->start_ms)
                                .arg(record->clip->end_ms)
                                .arg(clip.track_id)
                                .arg(clip.start_ms)
                                .arg(clip.end_ms)));
    }
    velmora::test::verify_views_show_model(w, where);
    if (QTest::currentTestFailed()) return;

    // Layer table: when it is not waiting for its page, one row per clip.
    if (!w._layer_table_rows->is_dirty()) {
        const timeline::LayerTableWidget *table = qobject_cast<timeline::LayerTableWidget *>(w.layer_table.data());
        QVERIFY2(table, qPrintable(where));
        QVERIFY2(table->rowCount() == int(state.layers.size()),
                 qPrintable(QStringLiteral("%1: the table lists %2 of %3 clips").arg(where).arg(table->rowCount()).arg(state.layers.size())));
        QSet<QString> listed;
        for (int row = 0; row < table->rowCount(); ++row)
            if (const std::optional<QString> id = table->layer_id_at(row)) listed.insert(*id);
        for (const auto &[id, clip] : state.layers)
            QVERIFY2(listed.contains(id), qPrintable(QStringLiteral("%1: the table misses %2").arg(where, id)));
    }

    // Canvas: the clips under the playhead have their items, shown.
    const std::int64_t at = state.project_position_ms;
    int under = 0;
    for (const auto &[id, clip] : state.layers) {
        if (!(clip.start_ms <= at && at < clip.end_ms) || !clip.has_visual()) continue;
        ++under;
        const std::shared_ptr<LayerRuntime> runtime = w.layers.value(id);
        QVERIFY2(runtime && runtime->item, qPrintable(QStringLiteral("%1: %2 under the playhead has no canvas item").arg(where, id)));
        QVERIFY2(runtime->item->is_visible(), qPrintable(QStringLiteral("%1: the item of %2 is hidden").arg(where, id)));
    }
    QVERIFY2(under == LARGE_TRACKS, qPrintable(QStringLiteral("%1: %2 clips under the playhead").arg(where).arg(under)));
}

}  // namespace

class TestMainWindowLargeOpen : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    std::unique_ptr<QTemporaryDir> data_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(home_.isValid());
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
        qputenv("VELMORA_SESSION_LOG_DIR", home_.filePath("logs").toUtf8());
        qputenv("NOVUE_DISABLE_PERF_MONITOR", "1");
        qputenv("VELMORA_SHUTDOWN_HARD_DEADLINE_SEC", "60");
    }

    // Each case has its own data folder, so that an autosave left by one is
    // never offered to the window of the next.
    void init() {
        data_ = std::make_unique<QTemporaryDir>();
        QVERIFY(data_->isValid());
        qputenv("XDG_DATA_HOME", data_->path().toUtf8());
    }

    // Once with the layer page in front (its table follows at once), once
    // behind another page and once on a hidden panel (the table waits,
    // unbuilt, then catches up when the page or the panel is shown).
    void views_follow_a_large_open_data() {
        QTest::addColumn<bool>("layer_page_in_front");
        QTest::addColumn<bool>("panel_hidden");
        QTest::newRow("layer page in front") << true << false;
        QTest::newRow("layer page behind") << false << false;
        QTest::newRow("layer page on a hidden panel") << true << true;
    }
    void views_follow_a_large_open() {
        QFETCH(bool, layer_page_in_front);
        QFETCH(bool, panel_hidden);
        const QString path = write_large_document(home_.filePath(QStringLiteral("large.velprj")));
        QVERIFY(!path.isEmpty());
        MainWindow w;
        QVERIFY(show_for_open(w));
        const int layer_tab = w.workspace->right_tab_index(QStringLiteral("layer"));
        w.layout_view->right_tabs->setCurrentIndex(layer_page_in_front ? layer_tab : (layer_tab == 0 ? 1 : 0));
        if (panel_hidden) w.workspace->set_right_panel_visible(false);
        const bool table_in_view = layer_page_in_front && !panel_hidden;
        QCOMPARE(w.workspace->layer_panel_is_active(), table_in_view);

        QVERIFY2(open_and_stop_at_the_first_turn(w, path), "the open did not finish");
        verify_views_follow_large_model(w, QStringLiteral("right after the open"));
        if (QTest::currentTestFailed()) return;
        // A table no one sees is not rebuilt by the open.
        QCOMPARE(w._layer_table_rows->is_dirty(), !table_in_view);

        // The event loop runs on; the views stay with the model, and the
        // table behind its page catches up once the page is shown.
        QTest::qWait(200);
        verify_views_follow_large_model(w, QStringLiteral("after the event loop ran"));
        if (QTest::currentTestFailed()) return;
        QCOMPARE(w._layer_table_rows->is_dirty(), !table_in_view);
        if (!layer_page_in_front) w.layout_view->right_tabs->setCurrentIndex(layer_tab);
        if (panel_hidden) w.workspace->set_right_panel_visible(true);
        QTRY_VERIFY_WITH_TIMEOUT(!w._layer_table_rows->is_dirty(), velmora::testing::scaled_ms(20000));
        verify_views_follow_large_model(w, QStringLiteral("with the layer page shown"));
    }

    // The history's base of a large open is built off the window's thread;
    // an edit made on the first turn after the open, before any idle time,
    // is undone to exactly the opened project and redone to the edit, and
    // the views show the model after each.
    void an_edit_right_after_a_large_open_undoes_exactly_data() {
        QTest::addColumn<QString>("edit");
        QTest::newRow("rename a clip") << "rename a clip";
        QTest::newRow("move a clip") << "move a clip";
        QTest::newRow("delete a clip") << "delete a clip";
    }
    void an_edit_right_after_a_large_open_undoes_exactly() {
        QFETCH(QString, edit);
        const QString path = write_large_document(home_.filePath(QStringLiteral("edited.velprj")));
        QVERIFY(!path.isEmpty());
        MainWindow w;
        QVERIFY(show_for_open(w));
        QVERIFY2(open_and_stop_at_the_first_turn(w, path), "the open did not finish");
        const Json opened = w._editable_snapshot().to_json();

        const QString id = QStringLiteral("layer-00006");
        const QStringList hint{id};
        const EditResult applied = w.project_model()->apply(
            QStringLiteral("編集"),
            [&](ProjectState &state) -> std::optional<QString> {
                if (edit == "rename a clip") {
                    state.layers.at(id).name = QStringLiteral("開いた直後");
                } else if (edit == "move a clip") {
                    state.layers.at(id).start_ms += 100;
                    state.layers.at(id).end_ms += 100;
                } else {
                    state.layers.erase(id);
                }
                return std::nullopt;
            },
            &hint);
        QVERIFY(applied.applied);
        QVERIFY(!w._history->base_pending());
        QCOMPARE(w._history->undo_stack().size(), 1);
        const Json edited = w._editable_snapshot().to_json();
        QVERIFY(!json_equal(opened, edited));

        const auto run = [&w](bool redo) {
            QSignalSpy finished(w._history, &EditHistoryController::history_restore_finished);
            redo ? w.history().redo() : w.history().undo();
            return (!finished.isEmpty() || finished.wait(velmora::testing::scaled_ms(20000))) &&
                   finished.first().at(0).toBool();
        };
        QVERIFY(run(false));
        QVERIFY2(json_equal(w._editable_snapshot(), opened), "the undo does not give back the opened project");
        QCOMPARE(w.project_model()->state().layers.at(id).name, QStringLiteral("クリップ 6"));
        verify_views_follow_large_model(w, QStringLiteral("after the undo"));
        if (QTest::currentTestFailed()) return;
        QVERIFY(run(true));
        QVERIFY2(json_equal(w._editable_snapshot(), edited), "the redo does not give back the edit");
    }
};

QTEST_MAIN(TestMainWindowLargeOpen)
#include "tst_mainwindow_large_open.moc"
