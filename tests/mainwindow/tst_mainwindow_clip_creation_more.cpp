// Clip creation from the timeline and the layer table on a real main
// window: dropped files (regular files only, made absolute, onto the right
// track), the timeline's add requests, the text dialog for new and existing
// text clips, renames, empty tracks, the layer page's target and commands,
// and the layer table's context menu.  Every edit is one undo step that
// undo takes back whole.

#include "mainwindow/clip_creation_fixtures.h"
#include "mainwindow/window_fixture.h"
#include "media/media_import.h"
#include "timeline/layer_table.h"
#include "timeline/track_editing.h"
#include "timeline/timeline_widget.h"

#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QDropEvent>
#include <QUrl>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Tests look for these two messages by whole-string equality, so a change of wording in the
// window, even of punctuation, has to be repeated here.
const QString LOCKED_TEXT = QStringLiteral("ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。");
const QString LOCKED_DROP_TEXT = QStringLiteral("ドロップ先レイヤーはロック中のため、新規レイヤーへ追加します。");

// Every status message shown while it lives.
struct StatusLog {
    // Records from construction on, so a StatusLog has to be created before the call whose
    // messages a test wants to see.
    QSignalSpy spy;
    explicit StatusLog(MainWindow &w) : spy(w.statusBar(), &QStatusBar::messageChanged) {}
    // Clearing the status bar also emits messageChanged, with an empty text, so the list can hold
    // empty entries between the real messages.
    QStringList all() const {
        QStringList out;
        for (const QList<QVariant> &call : spy) out << call.at(0).toString();
        return out;
    }
    // Matches a complete message, not a part of one. A test that looks for a fragment joins all()
    // and searches the result instead.
    bool saw(const QString &text) const { return all().contains(text); }
};

// A main window with the layer tab in front, plus a temporary directory for the files a test
// drops. The files last as long as the fixture.
struct CreationWindow : SequenceWindow {
    QTemporaryDir dir;
    explicit CreationWindow(int width = 1920, int height = 1080, bool with_sequence = true)
        : SequenceWindow(width, height, with_sequence) {
        window->layout_view->right_tabs->setCurrentIndex(window->workspace->right_tab_index(QStringLiteral("layer")));
    }
    // Creates the track through the window, then sets its lock directly in the project state.
    // Neither part counts as an undo step: timeline_add_requests_land_at_the_playhead makes three
    // tracks and still expects zero steps.
    QString track(const QString &name, bool locked = false) {
        const QString id = w()._create_track(name).value();
        test::load_change(w(), [&](ProjectState &state) { state.tracks.find(id)->locked = locked; });
        return id;
    }
    // Makes an empty file, which is enough for tests that only look at the queued import job. The
    // file must exist before canonicalFilePath is asked, because that returns an empty string for
    // a missing path.
    QString file(const QString &name) {
        const QString path = dir.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        return QFileInfo(path).canonicalFilePath();
    }
    // Writes a real 100 by 50 image, for tests in which the import has to succeed and a clip has
    // to appear. The suffix of the name picks the image format.
    QString png(const QString &name) {
        const QString path = dir.filePath(name);
        QImage image(100, 50, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(path);
        return QFileInfo(path).canonicalFilePath();
    }
    // Tests read this straight after a request, without running the event loop in between, so they
    // see the job as it was queued.
    QList<media::MediaImportJob> jobs() const {
        return window->media_import->pending_jobs();
    }
    // The target is written after the box, so it stands whatever the box's toggle handlers did.
    // Setting the box to the state it already has emits no toggle, so the page's placement line
    // may then need a refresh by hand.
    void set_panel_target(const std::optional<QString> &track_id, bool checked = true) {
        window->layer_page->layer_add_to_selected_checkbox->setChecked(checked);
        window->target_track_id = track_id;
    }
    // Needs at least one clip. Callers check the number of layers first, and a failed QCOMPARE
    // leaves the test before this is reached.
    const LayerState &first_clip() const { return window->layers.at(window->layers.keys().first())->state; }
    // One text for each broken rule. An empty list means the window's state is consistent, and
    // callers print the list when it is not.
    QStringList broken() const { return test::window_invariants(*window); }
    // Undo, and wait for the asynchronous restore.
    bool undo() {
        // A falling step count is the sign that the restore has gone through. With an empty
        // history the count cannot fall, so the wait runs out after three seconds and undo()
        // returns false.
        const int before = undo_steps();
        window->history().undo();
        return QTest::qWaitFor([&] { return undo_steps() < before; }, 3000);
    }
};

// Picks the menu entry whose source text is `text`, searching submenus.
::QAction *find_action(::QMenu *menu, const QString &text) {
    // Depth first: an entry is compared before its own submenu is searched, and the first match
    // wins. The text must match exactly, including any shortcut hint. Without a match the result
    // is null, which a menu chooser passes on as a menu closed without a choice.
    for (::QAction *action : menu->actions()) {
        if (action->text() == text) return action;
        if (action->menu())
            if (::QAction *inner = find_action(action->menu(), text)) return inner;
    }
    return nullptr;
}

}  // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its rows. Each test builds its own CreationWindow, so clips, tracks and undo steps
// do not carry over from one to the next; only the settings home is shared.
class TestMainWindowClipCreationMore : public QObject {
    Q_OBJECT
    // Settings, autosaves and logs in a home of this run: an autosave left in
    // the user's profile would be offered as a recovery whose prompt waits.
    test::WindowHome home_;

private Q_SLOTS:
    // ---- drops

    void timeline_drops_queue_regular_files_made_absolute() {
        CreationWindow f;
        const QString clip = f.file(QStringLiteral("clip.mp4"));
        // A folder with a media suffix exists and looks right by name, so only a check for a
        // regular file can keep it out.
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("folder.mp4")));
        StatusLog status(f.w());
        const QString previous = QDir::currentPath();
        // The current directory belongs to the whole process. It is put back before the first
        // check, because a failing check returns at once and would leave later tests running in a
        // directory that has been deleted.
        QDir::setCurrent(f.dir.path());
        // Relative, a folder, and a file that does not exist.
        f.w().clip_creation().on_timeline_files_dropped({QStringLiteral("clip.mp4"), QStringLiteral("folder.mp4"), QStringLiteral("gone.mp4")},
                                         -500, std::nullopt);
        QDir::setCurrent(previous);
        const QList<media::MediaImportJob> jobs = f.jobs();
        // Three names went in and one job with one path comes out. The relative name has become
        // the full path, and the folder and the missing file are gone.
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.first().paths, QStringList{clip});
        QVERIFY(QFileInfo(jobs.first().paths.first()).isAbsolute());
        QCOMPARE(jobs.first().start_ms, 0);   // a drop left of zero starts at zero
        QCOMPARE(jobs.first().mode, media::ImportMode::Timeline);
        // The skipped folder is named to the user, not dropped silently.
        QVERIFY2(status.all().join(u'\n').contains(QStringLiteral("folder.mp4")), qPrintable(status.all().join(u'\n')));

        // Nothing left: nothing queued.
        f.w().media_import->clear_pending_jobs();
        // The earlier job was cleared first, so anything found in the queue below must come from
        // these calls.
        f.w().clip_creation().on_timeline_files_dropped({f.dir.filePath(QStringLiteral("gone.mp4"))}, 0, std::nullopt);
        f.w().clip_creation().on_layer_files_dropped(QVariant(QStringList{f.dir.filePath(QStringLiteral("gone.mp4"))}));
        // Anything but a list is ignored.
        f.w().clip_creation().on_layer_files_dropped(QVariant(clip));
        // The last call passed a file that does exist, but as a bare string and not as a list. The
        // empty queue therefore shows that the type was refused, not the path.
        QVERIFY(f.w().media_import->pending_jobs().isEmpty());
        QVERIFY(f.w().layers.isEmpty());
    }

    // Files dragged from the desktop onto the real timeline: over a row the
    // drop lands on that row's track at the time under the pointer; below
    // the rows the new-layer band shows and the drop names no track; a
    // locked row takes nothing.
    void files_dragged_onto_the_timeline_land_where_shown() {
        CreationWindow f;
        // click() does nothing on a disabled button, so the button is enabled here whatever state
        // the window left it in.
        f.w().timeline_panel->add_track_button->setEnabled(true);
        f.w().timeline_panel->add_track_button->click();
        QCOMPARE(f.w().project_model()->state().tracks.size(), 1);
        const QString track_id = f.w().project_model()->state().tracks.keys().first();
        // The test needs the concrete widget for its row geometry and its drop highlight.
        auto *widget = qobject_cast<timeline::TimelineWidget *>(f.w().timeline.data());
        QVERIFY(widget);
        // The widget's rows follow the project model through the event loop, so the row may not be
        // there yet when the model already has the track.
        QTRY_COMPARE(int(widget->timeline_tracks.size()), 1);
        // Plays the enter and the move of a drag at one point and reports whether both were
        // accepted. The events only point to the mime data, which is fine on the stack because
        // sendEvent returns after the widget has handled them.
        const auto drag_to = [&](const QString &path, const QPoint &at) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &move);
            return enter.isAccepted() && move.isAccepted();
        };
        // The drop is a separate step, so a test can look at the highlight between the move and
        // the release.
        const auto drop_at = [&](const QString &path, const QPoint &at) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &drop);
            return drop.isAccepted();
        };

        // A point 150 pixels right of the track headers and 6 pixels below the top of the first
        // row, taken from the widget's own geometry so that a changed header width does not break
        // the test.
        const QPoint on_row(int(widget->_header_width) + 150, int(widget->_row_top(0)) + 6);
        // Worked out before the drop, so a later change of the view cannot alter the expected
        // time.
        const std::int64_t at_ms = widget->_ms_for_x(on_row.x());
        const QString first = f.png(QStringLiteral("first.png"));
        QVERIFY(drag_to(first, on_row));
        // Over a row the row itself is highlighted and the band for a new layer stays hidden; the
        // two displays exclude each other here.
        QCOMPARE(widget->_drop_track_id, std::optional<QString>(track_id));
        QVERIFY(!widget->_drop_band_rect());
        QVERIFY(drop_at(first, on_row));
        // The drop has to clear the highlight, or the row would stay marked after the drag is
        // over.
        QVERIFY(!widget->_drop_track_id);
        QTRY_COMPARE(f.w().layers.size(), 1);
        QCOMPARE(f.first_clip().track_id, track_id);
        QCOMPARE(f.first_clip().start_ms, std::max<std::int64_t>(0, at_ms));
        // Waits until the widget has drawn the clip into its row, because the next point is
        // measured from the bottom of the rows.
        QTRY_COMPARE(int(widget->timeline_tracks.front()->clips.size()), 1);

        // Below every row: the band announces a new layer; the drop names no track.
        const QPoint below(on_row.x(), int(widget->_tracks_bottom()) + 12);
        const QString second = f.png(QStringLiteral("second.png"));
        QVERIFY(drag_to(second, below));
        // This marker id stands for the new-layer band inside the widget only. The signal checked
        // below carries no track at all, so the marker must not be taken for a real track id.
        QCOMPARE(widget->_drop_track_id, std::optional<QString>(QStringLiteral("__new_external__")));
        QVERIFY(widget->_drop_band_rect().has_value());
        // Created after the first drop, so it counts the second one alone.
        QSignalSpy dropped(widget, &timeline::TimelineWidget::media_files_dropped);
        QVERIFY(drop_at(second, below));
        QCOMPARE(dropped.size(), 1);
        // Argument 2 is the track. It has to be an empty optional, not an empty string or the
        // marker id.
        QCOMPARE(dropped.first().at(2).value<std::optional<QString>>(), std::nullopt);
        // Without a row the window's placement rules choose the track.
        QTRY_COMPARE(f.w().layers.size(), 2);
        QVERIFY2(f.broken().isEmpty(), qPrintable(f.broken().join(u'\n')));

        // A locked row shows no highlight and refuses the drop.
        f.w()._set_track_locked(track_id, true);
        // The lock also reaches the widget through the event loop. The second drop may have added
        // a row above or below the first, so either row is accepted here and the next line finds
        // out which one is locked.
        QTRY_VERIFY(widget->_track_is_locked(0) || widget->_track_is_locked(1));
        const int locked_row = widget->timeline_tracks.front()->track_id == track_id ? 0 : 1;
        const QPoint on_locked(on_row.x(), int(widget->_row_top(locked_row)) + 6);
        const QString third = f.png(QStringLiteral("third.png"));
        QVERIFY(!drag_to(third, on_locked));
        QVERIFY(!widget->_drop_track_id);
        QVERIFY(!drop_at(third, on_locked));
        // Both checks are needed: the clip count alone would miss an import that is queued but has
        // not run yet.
        QVERIFY(f.jobs().isEmpty());
        QCOMPARE(f.w().layers.size(), 2);
    }

    // Tracks are written as letters because their ids exist only once the window has created them.
    // B is the locked one. In the row "timeline: locked row", B is given and C is the page's
    // target with the box on, yet no track is expected: a locked drop goes to a new layer and does
    // not fall back to C.
    void drops_choose_their_track_data() {
        QTest::addColumn<QString>("entry");       // "timeline" or "table"
        QTest::addColumn<QString>("given");       // "A", "B locked", or empty
        QTest::addColumn<QString>("panel");       // the page's target, or empty
        QTest::addColumn<bool>("box");            // the page's add-to-target box
        QTest::addColumn<QString>("expected");    // track of the job, empty: none
        QTest::addColumn<bool>("announced");      // the locked-drop message
        QTest::newRow("timeline: row under the pointer") << "timeline" << "A" << "C" << true << "A" << false;
        QTest::newRow("timeline: no row, the page's target") << "timeline" << "" << "C" << true << "C" << false;
        QTest::newRow("timeline: no row, box off") << "timeline" << "" << "C" << false << "" << false;
        QTest::newRow("timeline: locked row") << "timeline" << "B" << "C" << true << "" << true;
        QTest::newRow("table: row of a clip") << "table" << "A" << "C" << true << "A" << false;
        QTest::newRow("table: outside the rows") << "table" << "" << "C" << true << "C" << false;
        QTest::newRow("table: locked row") << "table" << "B" << "C" << true << "" << true;
    }
    void drops_choose_their_track() {
        QFETCH(QString, entry);
        QFETCH(QString, given);
        QFETCH(QString, panel);
        QFETCH(bool, box);
        QFETCH(QString, expected);
        QFETCH(bool, announced);
        CreationWindow f;
        // An empty letter has no entry, so looking it up gives an empty string. The comparison of
        // the job's track further down relies on this for "no track".
        QHash<QString, QString> ids{{QStringLiteral("A"), f.track(QStringLiteral("A"))},
                                    {QStringLiteral("B"), f.track(QStringLiteral("B"))},
                                    {QStringLiteral("C"), f.track(QStringLiteral("C"))}};
        // One clip on A and one on B give the table a row for each.
        QVERIFY(f.w().clip_creation().add_shape(QStringLiteral("rectangle"), 0, 1000, ids.value(QStringLiteral("A"))));
        QVERIFY(f.w().clip_creation().add_shape(QStringLiteral("rectangle"), 0, 1000, ids.value(QStringLiteral("B"))));
        // B is locked only after its clip is in, so the lock cannot get in the way of the setup.
        test::load_change(f.w(), [&](ProjectState &state) { state.tracks.find(ids.value(QStringLiteral("B")))->locked = true; });
        // Rows are looked up in the table below, so it must first show both clips.
        f.w()._refresh_layer_table();
        f.set_panel_target(ids.value(panel), box);
        const QString clip = f.file(QStringLiteral("clip.mov"));
        StatusLog status(f.w());
        // The playhead is at 1500 and the timeline drop at 2500, so the start time tells which of
        // the two was used.
        f.w()._follow_playhead(1500);
        if (entry == QStringLiteral("timeline")) {
            f.w().clip_creation().on_timeline_files_dropped({clip}, 2500,
                                             given.isEmpty() ? std::nullopt : std::optional<QString>(ids.value(given)));
        } else {
            // Row -1 stands for a drop outside the rows. For a given track the row is searched
            // for, since the order of the table's rows is not taken for granted.
            int row = -1;
            for (int r = 0; r < 2 && !given.isEmpty(); ++r)
                if (f.w()._track_id_from_table_row(r) == ids.value(given)) row = r;
            // Without this check a track missing from the table would leave -1 and quietly test a
            // drop outside the rows instead.
            QVERIFY(given.isEmpty() || row >= 0);
            f.w().clip_creation().on_layer_files_dropped_to_row({clip}, row);
        }
        const QList<media::MediaImportJob> jobs = f.jobs();
        QCOMPARE(jobs.size(), 1);
        // A job without a track becomes an empty string here, which equals the lookup of an empty
        // expected letter.
        QCOMPARE(jobs.first().target_track_id.value_or(QString()), ids.value(expected));
        // The timeline drops where the pointer was, the table at the playhead.
        QCOMPARE(jobs.first().start_ms, entry == QStringLiteral("timeline") ? 2500 : 1500);
        QCOMPARE(status.saw(LOCKED_DROP_TEXT), announced);
    }

    void drops_on_an_empty_project_found_the_sequence_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("timeline") << "timeline";
        QTest::newRow("layer table row") << "table";
    }
    void drops_on_an_empty_project_found_the_sequence() {
        QFETCH(QString, entry);
        // The last argument leaves out the sequence, so the drop itself has to create it.
        CreationWindow f(1920, 1080, false);
        const QString still = f.png(QStringLiteral("still.png"));
        if (entry == QStringLiteral("timeline")) f.w().clip_creation().on_timeline_files_dropped({still}, 4000, std::nullopt);
        else f.w().clip_creation().on_layer_files_dropped_to_row({still}, 3);
        QVERIFY(f.w().video_info);
        // There is no wait here: the founding import has to be complete when the drop call
        // returns.
        QCOMPARE(f.w().layers.size(), 1);
        const LayerState &clip = f.first_clip();
        QCOMPARE(clip.path, still);
        // The founding track has this fixed id, unlike tracks added later, whose ids end in
        // random-looking hex digits.
        QCOMPARE(clip.track_id, QStringLiteral("track_v1"));
        // The drop at 4000 is moved to zero, so the first clip opens the new sequence.
        QCOMPARE(clip.start_ms, 0);
        QCOMPARE(f.undo_steps(), 0);   // founding resets the history
        QVERIFY2(f.broken().isEmpty(), qPrintable(f.broken().join(u'\n')));
    }

    // The job is queued in all three rows. Only its track differs: with the box off or the target
    // locked it names none, and the file is still accepted.
    void window_drops_go_to_the_layer_page_target_data() {
        QTest::addColumn<bool>("box");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("expect_target");
        QTest::newRow("box on") << true << false << true;
        QTest::newRow("box off") << false << false << false;
        QTest::newRow("target locked") << true << true << false;
    }
    void window_drops_go_to_the_layer_page_target() {
        QFETCH(bool, box);
        QFETCH(bool, locked);
        QFETCH(bool, expect_target);
        CreationWindow f;
        const QString target = f.track(QStringLiteral("T"), locked);
        f.set_panel_target(target, box);
        const QString clip = f.file(QStringLiteral("clip.mkv"));
        // The event keeps a bare pointer to the mime data, so the data has to outlive the event.
        auto data = std::make_unique<QMimeData>();
        data->setUrls({QUrl::fromLocalFile(clip)});
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        // Calls the window's handler directly, without the enter and move events of a real drag.
        f.w().dropEvent(&event);
        const QList<media::MediaImportJob> jobs = f.jobs();
        QCOMPARE(jobs.size(), 1);
        // Compares optionals, so "no track" must be an empty optional; an empty string would fail.
        QCOMPARE(jobs.first().target_track_id, expect_target ? std::optional<QString>(target) : std::nullopt);
    }

    // ---- timeline add requests

    void timeline_add_requests_land_at_the_playhead_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("given");   // "A", "L" (locked) or empty (the page's target "C")
        QTest::addColumn<QString>("expected");   // empty: refused
        QTest::addColumn<QString>("label");
        // Three kinds of clip times three placements make nine rows. The label is the text of the
        // undo step that the request should leave.
        for (const QString &road : {QStringLiteral("text"), QStringLiteral("color"), QStringLiteral("shape")}) {
            const QString label = road == u"text"    ? QStringLiteral("テキストクリップを追加")
                                  : road == u"color" ? QStringLiteral("カラーマットを追加")
                                                     : QStringLiteral("楕円を追加");
            QTest::newRow(qPrintable(road + QStringLiteral(" on the row"))) << road << "A" << "A" << label;
            QTest::newRow(qPrintable(road + QStringLiteral(" on the page's target"))) << road << "" << "C" << label;
            // A locked row refuses an add request outright, unlike a dropped file, which goes to a
            // new layer instead.
            QTest::newRow(qPrintable(road + QStringLiteral(" on a locked row"))) << road << "L" << "" << label;
        }
    }
    void timeline_add_requests_land_at_the_playhead() {
        QFETCH(QString, road);
        QFETCH(QString, given);
        QFETCH(QString, expected);
        QFETCH(QString, label);
        CreationWindow f;
        QHash<QString, QString> ids{{QStringLiteral("A"), f.track(QStringLiteral("A"))},
                                    {QStringLiteral("L"), f.track(QStringLiteral("L"), true)},
                                    {QStringLiteral("C"), f.track(QStringLiteral("C"))}};
        // C is the target in each row, so the cases with A show that the row given by the timeline
        // wins over the page.
        f.set_panel_target(ids.value(QStringLiteral("C")));
        QStringList dialogs;
        // Stands in for the dialog and accepts the values it opened with. The recorded titles show
        // which dialogs were asked for.
        f.w().clip_creation().text_dialog_answer = [&](const TextStyle &initial, const QString &title) {
            dialogs << title;
            return std::optional<TextStyle>(initial);
        };
        f.w().clip_creation().color_dialog_answer = [&](const QColor &initial) {
            dialogs << QStringLiteral("colour");
            return std::optional<QColor>(initial);
        };
        StatusLog status(f.w());
        f.w()._follow_playhead(3000);
        const std::optional<QString> track = given.isEmpty() ? std::nullopt : std::optional<QString>(ids.value(given));
        // The request's own time is not used: clips start at the playhead.
        if (road == u"text") f.w().clip_creation().on_text_add_requested(track);
        else if (road == u"color") f.w().clip_creation().on_color_matte_add_requested(track);
        else f.w().clip_creation().on_shape_add_requested(track, QStringLiteral("ellipse"));
        // The refusal has to come before the dialog, so nobody fills in a text that is then thrown
        // away.
        if (expected.isEmpty()) {
            QVERIFY(f.w().layers.isEmpty());
            QVERIFY(status.saw(LOCKED_TEXT));
            QVERIFY(dialogs.isEmpty());
            QCOMPARE(f.undo_steps(), 0);
            return;
        }
        QCOMPARE(f.w().layers.size(), 1);
        const LayerState &clip = f.first_clip();
        QCOMPARE(clip.start_ms, 3000);
        QCOMPARE(clip.track_id, ids.value(expected));
        // The three tracks left no steps, so this one step is the request itself.
        QCOMPARE(f.undo_steps(), 1);
        QCOMPARE(f.last_label(), label);
        // Text and colour matte open their editors first.
        QCOMPARE(dialogs, road == u"text"    ? QStringList{QStringLiteral("テキストを追加")}
                          : road == u"color" ? QStringList{QStringLiteral("colour")}
                                             : QStringList{});
    }

    // ---- the text dialog

    void new_text_clips_take_the_dialogs_values() {
        CreationWindow f;
        // The stub below holds this variable by reference. While it is empty the dialog counts as
        // cancelled, and assigning it changes the next answer.
        std::optional<TextStyle> answer;
        f.w().clip_creation().text_dialog_answer = [&](const TextStyle &, const QString &) { return answer; };
        TextLayerOptions options;
        options.open_editor = true;
        options.start_ms = 0;
        // Cancelled: nothing, not even a track.
        QVERIFY(!f.w().clip_creation().add_text(options));
        // This window starts without tracks, so a track made before the dialog was cancelled would
        // show up here.
        QVERIFY(f.w().project_model()->state().tracks.isEmpty());
        QCOMPARE(f.undo_steps(), 0);

        TextStyle values;
        values.text = QStringLiteral("One\nTwo\nThree\nFour");
        values.font_size = 120;
        values.font_color = QStringLiteral("#ff0000");
        values.text_alignment = TextAlignment::Center;
        answer = values;
        const std::optional<QString> id = f.w().clip_creation().add_text(options);
        QVERIFY(id);
        const LayerState &clip = f.clip(*id);
        QCOMPARE(clip.text_style.text, values.text);
        QCOMPARE(clip.text_style.font_size, 120);
        QCOMPARE(clip.text_style.font_color, QStringLiteral("#ff0000"));
        QCOMPARE(clip.text_style.text_alignment, TextAlignment::Center);
        // The clip takes its name from the first line of the text.
        QCOMPARE(clip.name, QStringLiteral("One"));
        // The box is tall enough for four lines at the dialog's size.
        QCOMPARE(int(clip.height), std::max(int(0.12 * 1080), MainWindow::_minimum_text_box_height(values.text, 120, values.font_family, 960)));
        // Four lines at size 120 need more than 480, far above 129, so the text's own height must
        // have decided.
        QVERIFY(clip.height > 4 * 120);

        // A blank text from the dialog becomes the default text.
        values.text = QStringLiteral("   ");
        // The answer holds a copy, so it has to be assigned again after values has changed.
        answer = values;
        const std::optional<QString> blank = f.w().clip_creation().add_text(options);
        QVERIFY(blank);
        QCOMPARE(f.clip(*blank).text_style.text, QStringLiteral("テキスト"));
        // Two clips were added, one step each. The cancelled dialog left none.
        QCOMPARE(f.undo_steps(), 2);
    }

    void editing_a_text_clip_is_one_step() {
        CreationWindow f;
        TextLayerOptions options;
        options.style.text = QStringLiteral("Hello");
        // Without open_editor the clip is added straight away and becomes the selection, which the
        // rename below acts on.
        const QString id = f.w().clip_creation().add_text(options).value();
        // Renamed by hand, as one step of its own.
        f.w().clip_creation().rename_answer = [](const QString &, const QString &, const QString &) {
            return std::optional<QString>(QStringLiteral("Renamed by hand"));
        };
        f.w().clip_creation().rename_selected_layer();
        // A copy, not a reference, because the clip itself is about to change.
        const LayerState before = f.clip(id);
        QCOMPARE(before.name, QStringLiteral("Renamed by hand"));
        int asked = 0;
        TextStyle answer;
        // Answers only under the title for editing. Under any other title it cancels, and the size
        // check below would fail.
        f.w().clip_creation().text_dialog_answer = [&](const TextStyle &initial, const QString &title) {
            ++asked;
            // The dialog opens on the clip's values.
            answer = initial;
            answer.font_size = initial.font_size * 2;
            return title == QStringLiteral("テキストを編集") ? std::optional(answer) : std::nullopt;
        };
        const int steps = f.undo_steps();
        f.w().clip_creation().edit_text(id);
        QCOMPARE(asked, 1);
        // Twice the size the dialog opened with, so the new clip had the default size of 48.
        QCOMPARE(f.clip(id).text_style.font_size, 96);
        // Doubling the font size doubles the width exactly. The height may come out larger than
        // double, since the box must still be tall enough for the text.
        QCOMPARE(f.clip(id).width, 2 * before.width);
        QVERIFY(f.clip(id).height >= 2 * before.height);
        // Editing names the clip after its text again and overwrites the name given by hand.
        QCOMPARE(f.clip(id).name, QStringLiteral("Hello"));
        // Style, box and name change together in a single step, so the undo below must bring back
        // the width and the name at once.
        QCOMPARE(f.undo_steps(), steps + 1);
        QCOMPARE(f.last_label(), QStringLiteral("テキストを編集"));
        QVERIFY2(f.broken().isEmpty(), qPrintable(f.broken().join(u'\n')));
        QVERIFY(f.undo());
        QCOMPARE(f.clip(id).width, before.width);
        QCOMPARE(f.clip(id).name, QStringLiteral("Renamed by hand"));

        // Accepted without a change: no step.
        f.w().clip_creation().text_dialog_answer = [](const TextStyle &initial, const QString &) {
            return std::optional(initial);
        };
        const int unchanged = f.undo_steps();
        f.w().clip_creation().edit_text(id);
        QCOMPARE(f.undo_steps(), unchanged);

        // A double click asks for the editor once the click has ended.
        asked = 0;
        f.w().clip_creation().text_dialog_answer = [&](const TextStyle &, const QString &) {
            ++asked;
            return std::optional<TextStyle>();
        };
        f.w().clip_creation().on_layer_edit_requested(id);
        // Still zero right after the call, because the editor opens later from the event loop.
        QCOMPARE(asked, 0);
        QTRY_COMPARE(asked, 1);

        // Locked: the message, no dialog.
        test::load_change(f.w(), [&](ProjectState &state) { state.tracks.find(f.clip(id).track_id)->locked = true; });
        StatusLog status(f.w());
        f.w().clip_creation().edit_text(id);
        f.w().clip_creation().on_layer_edit_requested(id);
        // Gives an editor that was put off a chance to open. Without this the check that none was
        // asked for would pass too early.
        QCoreApplication::processEvents();
        QCOMPARE(asked, 1);
        QVERIFY(status.saw(LOCKED_TEXT));
    }

    // ---- renames

    void renames_data() {
        QTest::addColumn<bool>("track");
        QTest::addColumn<QString>("entry");   // "<cancel>": the dialog is cancelled
        QTest::addColumn<QString>("stored");  // empty: nothing stored
        // Both kinds of rename go through the same four answers. The text " Intro " is stored
        // trimmed as "Intro"; the old name, blanks and a cancelled dialog store nothing.
        for (bool track : {false, true}) {
            const QString what = track ? QStringLiteral("track: ") : QStringLiteral("clip: ");
            QTest::newRow(qPrintable(what + QStringLiteral("new name"))) << track << " Intro " << "Intro";
            QTest::newRow(qPrintable(what + QStringLiteral("same name"))) << track << "Old" << "";
            QTest::newRow(qPrintable(what + QStringLiteral("blank"))) << track << "  " << "";
            QTest::newRow(qPrintable(what + QStringLiteral("cancelled"))) << track << "<cancel>" << "";
        }
    }
    void renames() {
        QFETCH(bool, track);
        QFETCH(QString, entry);
        QFETCH(QString, stored);
        CreationWindow f;
        const QString track_id = f.track(QStringLiteral("Old"));
        const QString id = f.w().clip_creation().add_shape(QStringLiteral("rectangle"), 0, 1000, track_id).value();
        test::load_clip_change(f.w(), id, [&](LayerState &c) { c.name = QStringLiteral("Old"); });
        // Makes the state with both names set to "Old" the start of the history, so the undo at
        // the end returns to it and the step for adding the shape no longer counts.
        f.w()._reset_history();
        QStringList asked;
        f.w().clip_creation().rename_answer = [&](const QString &title, const QString &label, const QString &current) {
            // Title, field label and current name in one string, so a single comparison covers all
            // that the dialog is given.
            asked << title + u'|' + label + u'|' + current;
            return entry == u"<cancel>" ? std::nullopt : std::optional<QString>(entry);
        };
        const int steps = f.undo_steps();
        // Nothing is selected by hand: the clip just added is the selection, and the track rename
        // works on that clip's track.
        if (track) f.w().clip_creation().rename_selected_track();
        else f.w().clip_creation().rename_selected_layer();
        // The dialog is asked in each row, also in those that store nothing; the answer is judged
        // only afterwards.
        QCOMPARE(asked, QStringList{track ? QStringLiteral("レイヤー名を変更|レイヤー名|Old") : QStringLiteral("素材名を変更|素材名|Old")});
        const QString now = track ? f.w().project_model()->state().tracks.find(track_id)->name : f.clip(id).name;
        QCOMPARE(now, stored.isEmpty() ? QStringLiteral("Old") : stored);
        QCOMPARE(f.undo_steps(), steps + (stored.isEmpty() ? 0 : 1));
        // The remaining checks concern the step that a stored name leaves, so the other rows end
        // here.
        if (stored.isEmpty()) return;
        QCOMPARE(f.last_label(), track ? QStringLiteral("レイヤー名を変更") : QStringLiteral("素材名を変更"));
        QVERIFY(f.undo());
        QCOMPARE(track ? f.w().project_model()->state().tracks.find(track_id)->name : f.clip(id).name, QStringLiteral("Old"));
    }

    void renaming_locked_or_nothing_asks_nothing() {
        CreationWindow f;
        int asked = 0;
        f.w().clip_creation().rename_answer = [&](const QString &, const QString &, const QString &) {
            ++asked;
            return std::optional<QString>(QStringLiteral("New"));
        };
        // Nothing selected.
        f.w().clip_creation().rename_selected_layer();
        f.w().clip_creation().rename_selected_track();
        QCOMPARE(asked, 0);
        const QString track_id = f.track(QStringLiteral("T"));
        QVERIFY(f.w().clip_creation().add_shape(QStringLiteral("rectangle"), 0, 1000, track_id));
        test::load_change(f.w(), [&](ProjectState &state) { state.tracks.find(track_id)->locked = true; });
        StatusLog status(f.w());
        f.w().clip_creation().rename_selected_layer();
        // The same message twice in a row would not be announced again.
        f.w().statusBar()->clearMessage();
        f.w().clip_creation().rename_selected_track();
        QCOMPARE(asked, 0);
        // One message from each of the two renames, which shows that both were refused and neither
        // merely did nothing.
        QCOMPARE(status.all().count(LOCKED_TEXT), 2);
        // The single step is the shape added above.
        QCOMPARE(f.undo_steps(), 1);
    }

    // ---- empty tracks and the layer page

    void empty_tracks_become_the_target() {
        {
            CreationWindow f(1920, 1080, false);
            // Has to exist before the command, since it answers the message box and notes its
            // title and text.
            BoxAnswerer boxes;
            f.w().clip_creation().add_empty_track();
            QCOMPARE(boxes.seen, QStringList{QStringLiteral("レイヤー追加|先に動画を1本読み込んでシーケンスを作成してください。")});
            QVERIFY(f.w().project_model()->state().tracks.isEmpty());
        }
        CreationWindow f;
        // With L1 taken, the new track has to be called L2.
        f.track(QStringLiteral("L1"));
        StatusLog status(f.w());
        f.w().clip_creation().add_empty_track();
        QCOMPARE(f.w().project_model()->state().tracks.size(), 2);
        // The last key is taken as the newest track, so this relies on the tracks keeping the
        // order in which they were added.
        const TrackState *added = f.w().project_model()->state().tracks.find(f.w().project_model()->state().tracks.keys().last());
        QCOMPARE(added->name, QStringLiteral("L2"));
        QVERIFY(added->persistent);
        // The word "track_" followed by exactly ten lowercase hex digits.
        QVERIFY(QRegularExpression(QStringLiteral("^track_[0-9a-f]{10}$")).match(added->track_id).hasMatch());
        QCOMPARE(f.w().target_track_id, added->track_id);
        QCOMPARE(f.last_label(), QStringLiteral("レイヤーを追加"));
        QVERIFY(status.saw(QStringLiteral("空のレイヤー L2 を追加しました。動画・画像・音声・テキストを配置できます。")));
        QVERIFY(f.undo());
        // Undo removes only L2. L1 came from the fixture, which leaves no step.
        QCOMPARE(f.w().project_model()->state().tracks.size(), 1);
    }

    void the_layer_page_target_follows_its_box() {
        CreationWindow f;
        const QString a = f.track(QStringLiteral("A"));
        f.w()._follow_playhead(0);
        f.set_panel_target(a, false);
        QCOMPARE(f.w()._layer_panel_target_track_id(), std::nullopt);
        // The box and the target were set by the fixture, so the placement line is refreshed
        // explicitly before it is read.
        f.w()._refresh_layer_add_context();
        const QString time = f.w()._format_project_time(0);
        QCOMPARE(f.w().layer_page->layer_add_context_label->text(), time + QStringLiteral(" / 新規レイヤー"));
        f.set_panel_target(a, true);
        QCOMPARE(f.w()._layer_panel_target_track_id(), a);
        // Toggling the box rewrites the placement line.
        QCOMPARE(f.w().layer_page->layer_add_context_label->text(), time + QStringLiteral(" / T: A"));
        // A locked target is let go.
        test::load_change(f.w(), [&](ProjectState &state) { state.tracks.find(a)->locked = true; });
        QCOMPARE(f.w()._layer_panel_target_track_id(), std::nullopt);
        QCOMPARE(f.w().target_track_id, std::nullopt);
        // The box is still on, so the line says that no target is set and a new layer will be
        // made. With the box off it says only "new layer", as checked at the start.
        QCOMPARE(f.w().layer_page->layer_add_context_label->text(), time + QStringLiteral(" / T: 未指定→新規レイヤー"));
    }

    void layer_page_commands_reach_the_window() {
        CreationWindow f;
        // The timeline toolbar's button and the page's button both add one.
        f.w().timeline_panel->add_track_button->setEnabled(true);
        f.w().timeline_panel->add_track_button->click();
        QCOMPARE(f.w().project_model()->state().tracks.size(), 1);
        // Takes the first track away again, so the count of one after the page's button can only
        // come from that button.
        QVERIFY(f.undo());
        inspector::LayerPage *page = f.w().layer_page;
        page->add_empty_track_button->click();
        QCOMPARE(f.w().project_model()->state().tracks.size(), 1);
        const QString target = f.w().project_model()->state().tracks.keys().first();
        // The new track is the target: the page's shapes land on it.
        for (const auto &[action, shape] : page->add_shape_actions) {
            if (shape != u"ellipse") continue;
            action->trigger();
        }
        QCOMPARE(f.w().layers.size(), 1);
        const LayerState &clip = f.first_clip();
        QCOMPARE(clip.shape_type, QStringLiteral("ellipse"));
        QCOMPARE(clip.track_id, target);
        // One step for the page's track and one for the ellipse; the toolbar's track was undone.
        QCOMPARE(f.undo_steps(), 2);

        // The layer table's drops, menu requests and delete key.
        auto *table = qobject_cast<timeline::LayerTableWidget *>(f.w().layer_table.data());
        QVERIFY(table);
        // Emits the table's signal itself, which tests the connection to the window without a real
        // drag. Row -1 lies outside the rows, so the page's target decides the track.
        Q_EMIT table->files_dropped_to_row({f.file(QStringLiteral("dropped.mp4"))}, -1);
        QCOMPARE(f.jobs().size(), 1);
        QCOMPARE(f.jobs().first().target_track_id, target);
        int menus = 0;
        // Returning null closes the menu without a choice, so counting the calls changes nothing
        // in the project.
        f.w()._context_menu_chooser = [&menus](::QMenu *, const QPoint &) -> ::QAction * {
            ++menus;
            return nullptr;
        };
        Q_EMIT table->context_menu_requested(-1, QPoint());
        QCOMPARE(menus, 1);
        // The delete key removes the selected clip as one step.
        f.w().select_layer(f.w().layers.keys().first());
        Q_EMIT table->delete_requested();
        QVERIFY(f.w().layers.isEmpty());
        // Only the deletion is new. The queued file and the closed menu added no step.
        QCOMPARE(f.undo_steps(), 3);
    }

    // ---- the layer table's context menu

    void layer_table_menu_entries_act_on_the_row_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("disable") << "素材を無効化";
        QTest::newRow("lock") << "レイヤーをロック";
        QTest::newRow("target") << "このレイヤーをターゲットに設定";
        QTest::newRow("rename") << "素材名を変更（F2）";
        QTest::newRow("closed without a choice") << "";
    }
    void layer_table_menu_entries_act_on_the_row() {
        QFETCH(QString, entry);
        CreationWindow f;
        const QString track_id = f.track(QStringLiteral("A"));
        const QString id = f.w().clip_creation().add_shape(QStringLiteral("rectangle"), 0, 1000, track_id).value();
        // Adding the shape selected it. The selection is emptied so that the check below can prove
        // that opening the menu on a row selects its clip.
        f.w().select_layers({});
        f.w()._refresh_layer_table();
        QStringList seen;
        std::optional<QString> selected_at_menu;
        f.w()._context_menu_chooser = [&](::QMenu *menu, const QPoint &) -> ::QAction * {
            // Read inside the chooser, at the moment the menu would be on screen; afterwards the
            // command may have changed the selection.
            selected_at_menu = f.w().project_model()->selected_layer_id();
            for (::QAction *action : menu->actions())
                if (!action->isSeparator()) seen << action->text();
            return entry.isEmpty() ? nullptr : find_action(menu, entry);
        };
        f.w().clip_creation().rename_answer = [](const QString &, const QString &, const QString &) {
            return std::optional<QString>(QStringLiteral("Renamed"));
        };
        const int steps = f.undo_steps();
        f.w()._show_layer_table_context_menu(0, QPoint());
        // The row's clip is selected before the menu shows.
        QCOMPARE(selected_at_menu, id);
        // The full list in order, without separators. Adding, renaming or moving an entry of this
        // menu means changing it here too.
        QCOMPARE(seen, (QStringList{QStringLiteral("素材名を変更（F2）"), QStringLiteral("レイヤー名を変更"),
                                    QStringLiteral("このレイヤーをターゲットに設定"), QStringLiteral("素材を無効化"),
                                    QStringLiteral("レイヤーをロック"), QStringLiteral("素材を削除")}));
        if (entry == u"素材を無効化") {
            QVERIFY(!f.clip(id).enabled);
            QCOMPARE(f.last_label(), QStringLiteral("クリップの有効／無効を変更"));
            QVERIFY(f.undo());
            QVERIFY(f.clip(id).enabled);
        } else if (entry == u"レイヤーをロック") {
            QVERIFY(f.w().project_model()->state().tracks.find(track_id)->locked);
        } else if (entry == u"このレイヤーをターゲットに設定") {
            QCOMPARE(f.w().target_track_id, track_id);
        } else if (entry == u"素材名を変更（F2）") {
            QCOMPARE(f.clip(id).name, QStringLiteral("Renamed"));
        } else {
            // The row that closes the menu ends here: selecting the clip and opening the menu must
            // not leave an undo step.
            QCOMPARE(f.undo_steps(), steps);
        }
    }

    void layer_table_menu_outside_the_rows_adds_media() {
        CreationWindow f;
        const QString target = f.track(QStringLiteral("Target"));
        f.set_panel_target(target);
        const QString still = f.png(QStringLiteral("still.png"));
        QStringList titles;
        // Stands in for the file dialog, and its title shows which add command the menu entry
        // started.
        f.w().clip_creation().file_dialog_answer = [&](const QString &title, const QString &, bool) {
            titles << title;
            return QStringList{still};
        };
        // "画像" has to be the complete text of the entry; find_action also looks for it inside
        // submenus.
        f.w()._context_menu_chooser = [](::QMenu *menu, const QPoint &) { return find_action(menu, QStringLiteral("画像")); };
        f.w()._show_layer_table_context_menu(-1, QPoint());
        QCOMPARE(titles, QStringList{QStringLiteral("画像を追加")});
        QCOMPARE(f.w().layers.size(), 1);
        // A click outside the rows names no track, so the image lands on the layer page's target.
        QCOMPARE(f.first_clip().track_id, target);
        QCOMPARE(f.last_label(), QStringLiteral("画像クリップを追加"));
    }
};

// Provides main() with a QApplication, which widgets need. The generated moc file is included
// after it because a class with Q_OBJECT declared in a source file has its meta-object code
// compiled in that same file.
QTEST_MAIN(TestMainWindowClipCreationMore)
#include "tst_mainwindow_clip_creation_more.moc"
