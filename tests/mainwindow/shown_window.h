#pragma once
// The main window as a user has it on the screen of the test display: shown
// at a working size, exposed and active, media opened through the empty
// window's button (its file dialog answered), keys typed on a widget with
// the focus, and closed without the unsaved-changes question.  Waits end on
// conditions with deadlines scaled for the machine's load.
#include "mainwindow/app.h"
#include "shell/main_layout.h"
#include "support/imports_idle.h"

#include <QSize>
#include <QStringList>
#include <QtTest>

namespace velmora::testing {

// Shows `w` (kept, not deleted, when closed) at `size` and waits until it is
// exposed; then asks for the activation that keys need and waits a moment
// for it (an offscreen platform or a busy display may not give it).  False
// when the window was never exposed.
inline bool show_window(MainWindow &w, QSize size = {1480, 920}) {
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.resize(size);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) return false;
    w.activateWindow();
    QTest::qWaitForWindowActive(&w, 3000);
    return true;
}

// Opens `paths` as a user does, with the empty window's "load video" button
// and its file dialog answering them, then waits until the imports are idle
// with `clips` clips on the timeline.
inline bool open_media(MainWindow &w, const QStringList &paths, int clips, int timeout_ms = 60000) {
    w._media_file_dialog = [paths] { return paths; };
    QTest::mouseClick(w.layout_view->empty_load_video_button, Qt::LeftButton);
    return QTest::qWaitFor([&] { return imports_idle(*w.media_import) && w.layers.size() == clips; }, timeout_ms);
}

// Types `key` on `widget` as the user does: the window active again (a
// dialog or a parallel test's window may have taken the activation), the
// widget with the focus.  False when the widget could not take the focus.
inline bool press_key(MainWindow &w, QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    w.activateWindow();
    QTest::qWaitForWindowActive(&w, 3000);
    widget->setFocus();
    if (!QTest::qWaitFor([&] { return widget->hasFocus(); }, 1000)) return false;
    QTest::keyClick(widget, key, modifiers);
    return true;
}

// Closes the window, discarding unsaved changes, and waits until it is hidden.
inline bool close_window(MainWindow &w) {
    w.document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
        return MainWindow::UnsavedChangesAnswer::Discard;
    };
    w.close();
    return QTest::qWaitFor([&] { return w.isHidden(); }, 20000);
}

}  // namespace velmora::testing
