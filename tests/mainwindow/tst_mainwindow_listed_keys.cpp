// Every key the window lists acts.  The keys are read from the program: the
// shortcuts of every menu entry and the keys the Help menu's shortcut list
// shows.  Each is pressed with QTest on a shown, active window set up so that
// its command can act, and the widgets must then show what the command says
// (the playhead moved, a clip was split or deleted, a dialog asked, ...).  A
// listed key without a case here fails too, so a key added to a menu or to
// the list must be given one.
//
// Keyboard shortcuts need an active window: under `./test.sh` the window runs
// on the Xvfb display named by VELMORA_TEST_DISPLAY; without one the test is
// skipped.
#include "i18n/localization.h"
#include "mainwindow/app.h"
#include "shell/main_layout.h"
#include "shell/menu_bar.h"
#include "shell/workspace_controller.h"
#include "inspector/inspector_page.h"
#include "export/frame_export.h"
#include "playback/transport_bar.h"
#include "timeline/clip_creation_controller.h"
#include "timeline/timeline_widget.h"
#include "support/test_support.h"
#include "window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include <functional>

using namespace velmora;

namespace {

// Callers use the result without a null check, so the window's timeline has to be a
// TimelineWidget.
timeline::TimelineWidget *keys_timeline(MainWindow &w) { return qobject_cast<timeline::TimelineWidget *>(w.timeline.data()); }

// The clips the timeline draws, over all its rows.
int keys_shown_clips(MainWindow &w) {
    // Counted from the tracks the widget holds, not from the project state, so a case that
    // compares this number passes only once the command's change has reached the timeline.
    int count = 0;
    for (const auto &track : keys_timeline(w)->timeline_tracks) count += int(track->clips.size());
    return count;
}

// The keys of the Help menu's shortcut list, as the program shows it; the
// sections of keys that belong to widgets of their own (crop, text editor,
// time field) and of the mouse name no shortcut of the window.
QStringList keys_of_the_shortcut_list(MainWindow &w) {
    QString shown;
    // Receives the text of the list when the Help entry is triggered. The text is split right
    // after trigger(), so the hook has to be called before trigger() returns.
    w.menus->help_dialog_shown = [&shown](const QString &, const QString &text) { shown = text; };
    QAction *list_entry = nullptr;
    // The entry is found by its translated text, one level below the menu bar; submenus are not
    // searched.
    for (QAction *menu : w.menuBar()->actions())
        if (menu->menu())
            for (QAction *action : menu->menu()->actions())
                if (action->text() == velmora::tr(QStringLiteral("ショートカット一覧"))) list_entry = action;
    // An empty list does not pass unnoticed: the caller requires more than 40 keys from this
    // function.
    if (!list_entry) return {};
    list_entry->trigger();
    QStringList keys;
    // Blank lines part the sections. The first line of each section is its heading, which mid(1)
    // drops below.
    for (const QString &block : shown.split(QStringLiteral("\n\n"))) {
        if (block.startsWith(QStringLiteral("【場面別")) || block.contains(QStringLiteral("マウス"))) continue;
        for (const QString &line : block.split(u'\n').mid(1)) {
            // A line reads as a description, a spaced dash and then the keys. The separator is
            // three characters long, hence dash + 3. A line ending in "Ctrl+Y / Ctrl+Shift+Z"
            // after the dash gives two keys. Lines without the dash are passed over.
            const int dash = line.indexOf(QStringLiteral(" \u2014 "));
            if (dash < 0) continue;
            for (QString key : line.mid(dash + 3).split(QStringLiteral(" / "))) {
                // The list draws arrows, while QKeySequence parses names: "Shift+←" has to become
                // "Shift+Left" before it is parsed.
                key.replace(QStringLiteral("←"), QStringLiteral("Left")).replace(QStringLiteral("→"), QStringLiteral("Right"));
                key.replace(QStringLiteral("↑"), QStringLiteral("Up")).replace(QStringLiteral("↓"), QStringLiteral("Down"));
                // Qt's names of the page keys.
                key.replace(QStringLiteral("PageUp"), QStringLiteral("PgUp")).replace(QStringLiteral("PageDown"), QStringLiteral("PgDown"));
                // The portable spelling is the common form for keys from this list, from the menus
                // and from the cases. Without it the same key written in two ways would neither be
                // merged as a duplicate nor find its case.
                keys << QKeySequence(key).toString(QKeySequence::PortableText);
            }
        }
    }
    return keys;
}

// The shortcuts of every menu entry, submenus included.
void keys_of_menu(const QMenu *menu, QStringList &keys) {
    // Keys are appended to what the caller already has, and duplicates are left in; the caller
    // removes them once all menus are read.
    for (QAction *action : menu->actions()) {
        if (action->menu()) keys_of_menu(action->menu(), keys);
        // shortcuts() also gives the alternative keys of an entry, where shortcut() would give the
        // first one alone.
        for (const QKeySequence &key : action->shortcuts()) keys << key.toString(QKeySequence::PortableText);
    }
}

// One key with its preparation and its test. The loop runs set_up just before the key is pressed
// and then calls check repeatedly until it returns an empty string or time runs out, so check must
// bear being called more than once.
struct ListedKeyCase {
    QString key;
    // Puts the window into a state where the key's command can act.
    std::function<void()> set_up;
    // Empty when the screen shows what the key's command does, else what it
    // shows instead.
    std::function<QString()> check;
};

// Turns a condition into the form check returns: empty for success, else the text for the fault
// list. The text is built by the caller in either case, so it must be valid to build on success
// too.
QString keys_expect(bool ok, const QString &what) { return ok ? QString() : what; }

}  // namespace

// A single test function takes all keys through one window and gathers the faults, so one run
// names every key that failed instead of stopping at the first.
class TestMainWindowListedKeys : public QObject {
    Q_OBJECT
    test::WindowHome home_;

private Q_SLOTS:
    void initTestCase() { QVERIFY(home_.valid()); }
    void init() { test::WindowHome::clear_settings(); }

    void every_listed_key_acts() {
        if (qgetenv("QT_QPA_PLATFORM") != "xcb") QSKIP("keyboard shortcuts need the Xvfb display of ./test.sh");
        MainWindow w;
        // The window lives on the stack, so Qt must not delete it when it is closed.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.resize(1480, 920);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Lets the startup step of that name finish, so it does not run in the middle of a case.
        // The result is not checked: after three seconds the test goes on either way.
        QTest::qWaitFor([&] { return w._startup_trace.contains(QStringLiteral("_restore_ui_layout")); }, 3000);
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w, 3000)) QSKIP("the window could not be activated");
        timeline::TimelineWidget *widget = keys_timeline(w);

        QTemporaryDir project_dir;
        QVERIFY(project_dir.isValid());
        // The dialogs the commands open are answered and listed.
        QStringList asked;
        // Notes which kind of dialog was asked for and gives back no path, so the case ends at the
        // question and no file is chosen.
        w.document()->project_file_dialog = [&asked](bool save, const QString &) -> std::optional<QString> {
            asked << (save ? QStringLiteral("save-file") : QStringLiteral("open-file"));
            return std::nullopt;
        };
        // Every case starts with new_project() while the one before may have left changes. The
        // question is answered here without being noted in asked, so it cannot disturb the cases
        // that compare that list.
        w.document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
            return MainWindow::UnsavedChangesAnswer::Discard;
        };
        w.frame_export()->set_save_file_answer([&asked](const QString &, const QString &, const QString &) {
            asked << QStringLiteral("frame-file");
            return std::optional<FrameExportController::SaveChoice>();
        });
        // Messages are noted with their title. A message nobody expected therefore makes a dialog
        // case fail, as its list then holds more than the one entry.
        w.export_road()->set_message_answer([&asked](int, const QString &title, const QString &, int) {
            asked << QStringLiteral("message:") + title;
            return int(QMessageBox::Ok);
        });
        // Markers are named as the user would: the offered name is taken.
        w._text_prompt = [](const QString &, const QString &, const QString &current) {
            return std::optional<QString>(current);
        };
        w.clip_creation().rename_answer = [&asked](const QString &, const QString &, const QString &) {
            asked << QStringLiteral("rename");
            return std::optional<QString>();
        };

        // A fresh project: a 60 s sequence at 25 fps holding one rectangle
        // from 0 to its end, selected, the playhead inside it.
        QString clip_id;
        // Most set-ups start from here. The order matters: the project is emptied and given its
        // rate and length, the history is reset, the clip is added at 0 and selected, and only
        // then does the playhead move to 1000. The status text and the noted dialogs are cleared
        // last, so nothing from the set-up counts for the check.
        const auto fresh = [&] {
            w.document()->new_project();
            VideoInfo info;
            info.width = 640;
            info.height = 360;
            info.fps = 25.0;
            info.duration_ms = 60000;
            w.video_info = info;
            // Rate and length are set in the sequence as well as in the video info, with the same
            // values: 25/1 for 25.0, and 60000 ms.
            test::load_change(w, [&](ProjectState &state) {
                state.sequence_fps_num = 25;
                state.sequence_fps_den = 1;
                state.project_duration_ms = 60000;
            });
            // Reset before the rectangle is added, so that adding it is the step undo takes back:
            // one Ctrl+Z leads from one clip to none.
            w._reset_history();
            w.seek_to_position(0);
            clip_id = w.clip_creation().add_shape(QStringLiteral("rectangle")).value_or(QString());
            w.select_layers({clip_id}, clip_id);
            w.seek_to_position(1000);
            // The Ctrl+Alt+H case looks for a text in the status bar; a message left by an earlier
            // command must not satisfy it.
            w.statusBar()->clearMessage();
            asked.clear();
        };
        // Read at the time of the call, because fresh() gives clip_id a new value for each case.
        const auto clip_end = [&] { return w.layers.value(clip_id)->state.end_ms; };
        const auto playhead = [&] { return widget->position_ms; };
        // Playback is read from the button the user sees: while it shows the pause icon, the
        // sequence is playing. Copies of one QIcon share their cache key, so the keys can be
        // compared instead of the pictures.
        const auto playing = [&] {
            return w.transport_bar->play_button->icon().cacheKey() == w.transport_bar->pause_icon.cacheKey();
        };
        const auto tab_is = [&](const char *page) {
            return w.layout_view->right_tabs->currentIndex() == w.workspace->right_tab_index(QString::fromLatin1(page));
        };
        // Builds a check for a playhead position. The parameter is captured by value because the
        // returned check outlives this call; the builders below do the same. At 25 fps a frame is
        // 40 ms, so from 1000 Left must give 960 and Right 1040, and the Shift keys, five frames
        // or 200 ms, must give 800 and 1200.
        const auto at = [&](qint64 ms) {
            return [&, ms] { return keys_expect(playhead() == ms, QStringLiteral("playhead at %1, not %2").arg(playhead()).arg(ms)); };
        };
        const auto clips_become = [&](int count) {
            return [&, count] { return keys_expect(keys_shown_clips(w) == count, QStringLiteral("%1 clips shown").arg(keys_shown_clips(w))); };
        };
        // The whole list is compared, so the key must open this dialog exactly once and no other
        // noted one.
        const auto dialog = [&](const char *which) {
            return [&, which] {
                return keys_expect(asked == QStringList{QString::fromLatin1(which)}, QStringLiteral("asked: ") + asked.join(u','));
            };
        };
        double zoom_before = 0.0;
        double centre_before = 0.0;
        // Shared by the zoom and page keys.
        const auto zoomed_in = [&] {
            fresh();
            // Zoomed in on the middle of the sequence, so the view can move
            // either way.
            widget->zoom_factor = 4.0;
            widget->view_center_ms = double(widget->duration_ms) / 2.0;
            widget->update();
            // Taken after the view is set, as the checks ask only for a change in the right
            // direction, not for a certain step.
            zoom_before = widget->zoom_factor;
            centre_before = widget->view_center_ms;
        };
        int markers_before = 0;
        // The playhead stays at 2000, on the new marker, when Shift+M is pressed. The count is
        // taken after adding, and the check wants one fewer.
        const auto with_marker = [&] {
            fresh();
            w.seek_to_position(2000);
            w.add_marker_at_playhead();
            markers_before = int(widget->markers.size());
        };
        // Another page is opened first; otherwise the check would pass for a key that does nothing
        // when its page is already in front.
        const auto tab_case = [&](const char *key, const char *page, const char *other) {
            return ListedKeyCase{QString::fromLatin1(key), [&, other] { fresh(); w.workspace->show_right_tab(QString::fromLatin1(other)); },
                           [&, page] { return keys_expect(tab_is(page), QStringLiteral("another page shown")); }};
        };
        // Two clips: the first moved, its effects copied; the second selected.
        QString second_id;
        const auto effects_copied = [&](bool copy) {
            fresh();
            // The first clip starts at 0, so the 77 typed below is a real change.
            test::load_clip_change(w, clip_id, [](LayerState &clip) { clip.x = 0.0; });
            second_id = w.clip_creation().add_shape(QStringLiteral("ellipse")).value_or(QString());
            w.select_layers({clip_id}, clip_id);
            w.workspace->show_right_tab(QStringLiteral("composite"));
            QSpinBox *spin = w.inspector_page->layer_x_spin;
            // The field must be visible and enabled before it can take the focus and the typed
            // digits. A timeout is not reported here; the case's own check would show the wrong
            // value.
            QTest::qWaitFor([&] { return spin->isVisible() && spin->isEnabled(); }, 2000);
            spin->setFocus(Qt::MouseFocusReason);
            // The old number is selected so that the digits replace it instead of being added to
            // it.
            spin->selectAll();
            QTest::keyClicks(spin, QStringLiteral("77"));
            QTest::keyClick(spin, Qt::Key_Return);
            // Left out for Ctrl+Alt+C, where the copying is what the key itself has to do.
            if (copy) w.menus->copy_effects_action->trigger();
            w.select_layers({second_id}, second_id);
        };
        // The rate the transport shows before J or L; either changes it.
        QString rate_before;
        // Leaves in rate_before the text shown just before the key is pressed, after any raising
        // by L.
        const auto rate_shown = [&](bool raised) {
            fresh();
            // J lowers the rate: it starts from a raised one.
            if (raised) {
                // The L typed here goes to the timeline, so the timeline needs the focus before
                // the loop below gives it for the key under test.
                widget->setFocus();
                QTest::qWaitFor([&] { return widget->hasFocus(); }, 1000);
                QTest::keyClick(widget, Qt::Key_L);
            }
            rate_before = w.transport_bar->transport_rate_label->text();
        };
        const auto rate_changed = [&] {
            // The rate is read before Space stops the playback, so the stop cannot alter what is
            // compared. Stopping keeps the playback from running on into the next case.
            const QString rate = w.transport_bar->transport_rate_label->text();
            if (playing()) QTest::keyClick(widget, Qt::Key_Space);
            return keys_expect(rate != rate_before, QStringLiteral("rate still ") + rate);
        };
        const auto undone = [&] {
            fresh();
            w.undo_action->trigger();
            // The undo may finish later than the trigger, so the redo keys wait until the clip is
            // gone from the timeline. Their check then wants it back.
            QTest::qWaitFor([&] { return keys_shown_clips(w) == 0; }, 1000);
        };

        // The order here does not matter: the loop follows the listed keys and looks up the case
        // for each. A new key needs a set-up from which doing nothing would fail the check.
        const QList<ListedKeyCase> cases = {
            // File.
            {"Ctrl+N", fresh, clips_become(0)},
            {"Ctrl+O", fresh, dialog("open-file")},
            {"Ctrl+S", fresh, dialog("save-file")},
            {"Ctrl+Shift+S", [&] {
                 fresh();
                 // With a path already set, a plain save has a file to write to, so the dialog
                 // shows that the key asks for a new one. The Ctrl+S case has no path set by its
                 // set-up and expects the question for that reason.
                 w.document()->set_project_path(project_dir.filePath(QStringLiteral("known.velprj")));
             },
             dialog("save-file")},
            {"Ctrl+Shift+E", fresh, dialog("frame-file")},
            // Edit.
            {"Ctrl+Z", fresh, clips_become(0)},
            {"Ctrl+Y", undone, clips_become(1)},
            {"Ctrl+Shift+Z", undone, clips_become(1)},
            {"Ctrl+X", fresh,
             [&] {
                 // Both halves of a cut are tested: the clip has left the timeline and can be
                 // pasted.
                 return keys_expect(keys_shown_clips(w) == 0 && w.menus->paste_clips_action->isEnabled(),
                               QStringLiteral("clip kept or nothing to paste"));
             }},
            {"Ctrl+C", [&] {
                 fresh();
                 // A copy left by an earlier case would keep Paste enabled and let the check pass
                 // without the key. Clearing the clipboard and updating the actions takes that
                 // away first.
                 QApplication::clipboard()->clear();
                 w._update_clipboard_actions();
             },
             [&] { return keys_expect(w.menus->paste_clips_action->isEnabled() && keys_shown_clips(w) == 1, QStringLiteral("nothing copied")); }},
            {"Ctrl+V", [&] {
                 fresh();
                 w.menus->copy_clips_action->trigger();
                 // The shortcut of a disabled action does not fire, so Paste must be enabled
                 // before Ctrl+V is pressed.
                 QTest::qWaitFor([&] { return w.menus->paste_clips_action->isEnabled(); }, 2000);
             },
             clips_become(2)},
            {"Ctrl+Alt+C", [&] {
                 effects_copied(false);
                 // effects_copied() ends with the second clip selected; the first, which carries
                 // the 77, has to be selected again for the copy.
                 w.select_layers({clip_id}, clip_id);
                 QApplication::clipboard()->clear();
                 w._update_clipboard_actions();
             },
             [&] { return keys_expect(w.menus->paste_effects_action->isEnabled(), QStringLiteral("no effects copied")); }},
            {"Ctrl+Alt+V", [&] {
                 effects_copied(true);
                 QTest::qWaitFor([&] { return w.menus->paste_effects_action->isEnabled(); }, 2000);
             },
             [&] {
                 // The second clip is selected here, so the field shows 77 only if the effects of
                 // the first have arrived on it.
                 return keys_expect(w.inspector_page->layer_x_spin->value() == 77,
                               QStringLiteral("x field shows %1").arg(w.inspector_page->layer_x_spin->value()));
             }},
            {"Del", fresh, clips_become(0)},
            {"Backspace", fresh, clips_become(0)},
            // Timeline and playback.
            {"Space", fresh,
             [&] {
                 // The state is kept before Space is pressed again, since playing() would be false
                 // afterwards. Without the second press the playhead would run on into the next
                 // case.
                 const bool was_playing = playing();
                 if (was_playing) QTest::keyClick(widget, Qt::Key_Space);  // stop again
                 return keys_expect(was_playing, QStringLiteral("not playing"));
             }},
            {"J", [&] { rate_shown(true); }, rate_changed},
            {"L", [&] { rate_shown(false); }, rate_changed},
            {"Left", fresh, at(960)},
            {"Right", fresh, at(1040)},
            {"Shift+Left", fresh, at(800)},
            {"Shift+Right", fresh, at(1200)},
            {"Home", fresh, at(0)},
            {"End", fresh, [&] { return at(w._project_state().project_duration_ms)(); }},
            {"Up", fresh, at(0)},
            {"Down", fresh, [&] { return at(clip_end())(); }},
            {"I", fresh, [&] { return keys_expect(widget->in_ms == 1000, QStringLiteral("no in mark at 1000")); }},
            {"O", [&] {
                 // The in mark is put at 0 first, so the out mark at 1000 falls after it whatever
                 // mark was there before.
                 fresh();
                 w.seek_to_position(0);
                 w.set_in_point();
                 w.seek_to_position(1000);
             }, [&] { return keys_expect(widget->out_ms == 1000, QStringLiteral("no out mark at 1000")); }},
            {"V", [&] {
                 fresh();
                 // Starts from the razor, or V would pass without doing anything.
                 w.set_timeline_tool(QStringLiteral("razor"));
             },
             [&] { return keys_expect(!widget->razor_mode, QStringLiteral("still the razor")); }},
            {"C", fresh, [&] { return keys_expect(widget->razor_mode, QStringLiteral("not the razor")); }},
            {"M", fresh, [&] { return keys_expect(widget->markers.size() == 1, QStringLiteral("no marker")); }},
            {"Shift+M", with_marker,
             [&] { return keys_expect(int(widget->markers.size()) == markers_before - 1, QStringLiteral("marker kept")); }},
            {"Ctrl+K", fresh, clips_become(2)},
            {"Ctrl+Shift+K", [&] {
                 fresh();
                 // With nothing selected, two clips can only come from a split that does not
                 // depend on the selection, unlike Ctrl+K above, which is tried with the clip
                 // selected.
                 w.select_layers({});
             },
             clips_become(2)},
            {"=", zoomed_in, [&] { return keys_expect(widget->zoom_factor > zoom_before, QStringLiteral("zoom unchanged")); }},
            {"+", zoomed_in, [&] { return keys_expect(widget->zoom_factor > zoom_before, QStringLiteral("zoom unchanged")); }},
            {"-", zoomed_in, [&] { return keys_expect(widget->zoom_factor < zoom_before, QStringLiteral("zoom unchanged")); }},
            {"\\", zoomed_in, [&] { return keys_expect(widget->zoom_factor < zoom_before, QStringLiteral("not fitted")); }},
            {"PgUp", zoomed_in, [&] { return keys_expect(widget->view_center_ms < centre_before, QStringLiteral("view not moved")); }},
            {"PgDown", zoomed_in, [&] { return keys_expect(widget->view_center_ms > centre_before, QStringLiteral("view not moved")); }},
            // View.
            tab_case("Ctrl+1", "composite", "queue"),
            tab_case("Ctrl+2", "sequence", "queue"),
            tab_case("Ctrl+3", "layer", "queue"),
            tab_case("Ctrl+4", "queue", "composite"),
            tab_case("Ctrl+5", "text", "queue"),
            {"F2", [&] {
                 fresh();
                 w.workspace->show_right_tab(QStringLiteral("layer"));
             },
             dialog("rename")},
            {"Ctrl+Alt+H", fresh,
             [&] {
                 return keys_expect(w.statusBar()->currentMessage().contains(QStringLiteral("引っかかりマーカー")),
                               QStringLiteral("status: ") + w.statusBar()->currentMessage());
             }},
        };

        QStringList listed = keys_of_the_shortcut_list(w);
        // Guards against a changed layout of the help text: if hardly any line could be read, the
        // loop would have little to test and could pass. It is checked before the menu keys are
        // added, so they cannot make up the number.
        QVERIFY2(listed.size() > 40, qPrintable(listed.join(u',')));
        for (QAction *menu : w.menuBar()->actions())
            if (menu->menu()) keys_of_menu(menu->menu(), listed);
        // A key often stands both in a menu and in the help list; it is tried once.
        listed.removeDuplicates();

        QStringList faults;
        for (const QString &key : listed) {
            const auto found = std::find_if(cases.begin(), cases.end(), [&](const ListedKeyCase &c) {
                // The key of the case is brought to the same portable spelling as the listed ones,
                // so a case may use any spelling QKeySequence understands.
                return QKeySequence(c.key).toString(QKeySequence::PortableText) == key;
            });
            if (found == cases.end()) {
                faults << key + QStringLiteral(": listed, but no case says what it does");
                continue;
            }
            found->set_up();
            QApplication::processEvents();
            // A step may hand the activation elsewhere for a moment (an
            // undo's restore shows and hides its busy state).
            w.activateWindow();
            QTest::qWaitForWindowActive(&w, 1000);
            // A set-up may leave the focus elsewhere, as effects_copied() does with the X field,
            // where the key would go to the number being edited.
            widget->setFocus();
            // Without the focus the key is not pressed at all; the state of the window goes into
            // the fault, so this is not mistaken for a command that failed.
            if (!QTest::qWaitFor([&] { return widget->hasFocus(); }, 500)) {
                faults << key + QStringLiteral(": the timeline took no focus (visible %1, enabled %2, active %3, focus %4)")
                                    .arg(widget->isVisible())
                                    .arg(widget->isEnabled())
                                    .arg(w.isActiveWindow())
                                    .arg(QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                                     : "none");
                continue;
            }
            QTest::keySequence(widget, QKeySequence(found->key));
            QString wrong;
            // Asks again for up to 300 ms, as some commands finish after the key event. The latest
            // answer stays in wrong: empty once the check has passed, else the text to report.
            QTest::qWaitFor([&] { return (wrong = found->check()).isEmpty(); }, 300);
            // Also logged at once, so it stands in the output next to whatever else the program
            // printed during this key.
            if (!wrong.isEmpty()) qWarning("%s: %s", qPrintable(key), qPrintable(wrong));
            if (!wrong.isEmpty()) faults << key + QStringLiteral(": ") + wrong;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

int main(int argc, char **argv) {
    // Shortcuts need an active window: the X display of the test script.
    velmora::testing::use_test_display();
    // Created after the display is set up, because QApplication picks its platform and connects to
    // the display while it is constructed.
    QApplication app(argc, argv);
    TestMainWindowListedKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_listed_keys.moc"
