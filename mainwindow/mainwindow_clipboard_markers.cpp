// The clip clipboard and the timeline markers on the main window: the hosts
// of their controllers (timeline/clip_clipboard_controller.h,
// timeline/marker_commands.h) and the one-line forwarders the menus, keys
// and the ruler call.  The rules live in the controllers.
#include "i18n/localization.h"
#include "mainwindow/app.h"
#include "runtime/perceived_metrics.h"
#include "timeline/timeline_widget.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextEdit>

namespace velmora {

namespace {

// The QPointer turns null when the widget is destroyed, and qobject_cast of null is null, so
// callers need one test for a missing timeline and a widget of another type.
timeline::TimelineWidget *marker_timeline_of(const QPointer<QWidget> &widget) {
    return qobject_cast<timeline::TimelineWidget *>(widget.data());
}

// The copy, cut and paste keys act on a focused text input's own text.
template <class Edit>
bool run_text_action(Edit *edit, timeline::TextClipboardAction action) {
    // False means that there was no input to act on; it says nothing about whether text was
    // selected.
    if (!edit) return false;
    switch (action) {
    case timeline::TextClipboardAction::Copy: edit->copy(); break;
    case timeline::TextClipboardAction::Cut: edit->cut(); break;
    case timeline::TextClipboardAction::Paste: edit->paste(); break;
    }
    // The action counts as handled even if the input had no selection or the clipboard no text.
    return true;
}

// The text input that has the keyboard focus, or none: a line edit or a
// plain-text edit itself, the line edit inside a spin box (whole or real) or
// an editable combo box.  Rich-text edits count as themselves too.
QWidget *_focused_text_editor() {
    // Qt returns null when no widget of this application has the keyboard focus, for example while
    // another program is active.
    QWidget *focus = QApplication::focusWidget();
    if (!focus) return nullptr;
    if (qobject_cast<::QLineEdit *>(focus) || qobject_cast<::QPlainTextEdit *>(focus) || qobject_cast<::QTextEdit *>(focus))
        return focus;
    // Spin boxes hold the focus themselves on behalf of their inner line edit, so the edit has to
    // be searched for among the children. QSpinBox and QDoubleSpinBox are siblings, hence the two
    // casts.
    if (qobject_cast<::QSpinBox *>(focus) || qobject_cast<::QDoubleSpinBox *>(focus))
        return focus->findChild<::QLineEdit *>();
    // A combo box that is not editable has no line edit and falls through to null, so it does not
    // take the copy, cut and paste keys.
    if (auto *combo = qobject_cast<::QComboBox *>(focus); combo && combo->isEditable()) return combo->lineEdit();
    return nullptr;
}

// QWidget has no copy, cut or paste, so the editor found above is cast back to its real class. The
// result tells the caller whether a text input took the action.
bool focused_text_input_action(timeline::TextClipboardAction action) {
    QWidget *editor = _focused_text_editor();
    if (!editor) return false;
    if (auto *line = qobject_cast<::QLineEdit *>(editor)) return run_text_action(line, action);
    if (auto *plain = qobject_cast<::QPlainTextEdit *>(editor)) return run_text_action(plain, action);
    if (auto *rich = qobject_cast<::QTextEdit *>(editor)) return run_text_action(rich, action);
    return false;
}

// Answers the clipboard controller from the window's current state. It stores a reference to the
// window and no project data, so each query reads the present project, playhead and target. The
// window holds the host and must outlive its use.
class WindowClipClipboardHost final : public timeline::ClipClipboardHost {
public:
    explicit WindowClipClipboardHost(MainWindow &window) : w_(window) {}
    bool edit_blocked() override { return w_._edit_operation_blocked(); }
    bool text_input_action(timeline::TextClipboardAction action) override { return focused_text_input_action(action); }
    const ProjectState &state() const override { return w_._project_state(); }
    EditResult apply(const QString &label, const ProjectEdit &edit, const EditHint &hint,
                     const EditRecorder &record) override {
        return w_._apply_project_edit(label, edit, hint, record);
    }
    const QMimeData *clipboard() const override {
        // The returned data belongs to the clipboard and can be replaced when its content changes,
        // so callers must not delete it or keep the pointer.
        const QClipboard *board = QGuiApplication::clipboard();
        return board ? board->mimeData() : nullptr;
    }
    void set_clipboard(std::unique_ptr<QMimeData> data) override {
        // QClipboard takes ownership of the data, hence release(). Without a clipboard the
        // unique_ptr still owns it and frees it on return.
        if (QClipboard *board = QGuiApplication::clipboard()) board->setMimeData(data.release());
    }
    std::int64_t playhead_ms() const override { return w_.project_model()->project_position_ms(); }
    std::optional<QString> layer_panel_target() override { return w_._layer_panel_target_track_id(); }
    bool media_file_exists(const QString &path) const override { return timeline::is_regular_media_file(path); }
    void show_message(const QString &text, int timeout_ms) override { w_.statusBar()->showMessage(text, timeout_ms); }
    void show_locked_message() override { w_._show_locked_layer_message(); }
    void show_information(const QString &title, const QString &text) override { box(::QMessageBox::Information, title, text); }
    void show_warning(const QString &title, const QString &text) override { box(::QMessageBox::Warning, title, text); }
    void finish_crop_and_pause() override {
        w_._finish_canvas_crop_mode();
        w_._pause_project_playback();
    }
    void sync_players() override { w_._sync_overlay_players(w_.project_model()->project_position_ms(), true); }
    SnapshotPtr structural_base() override { return w_._structural_history_base_for_live_graph(); }
    SnapshotPtr editable_snapshot() override { return make_snapshot(w_._editable_snapshot()); }
    void commit_removal(const QString &label, const SnapshotPtr &base, const QStringList &removed_ids) override {
        // The removed ids are the last list; the two before it stay empty because a removal
        // changes and adds no clips. Without a history nothing is recorded.
        if (w_._history) w_._history->_commit_targeted_structural_layer_history(label, base, {}, {}, removed_ids);
    }
    void commit_targeted(const QString &label, const SnapshotPtr &base, const QStringList &changed_ids,
                         const QStringList &added_ids) override {
        w_._commit_targeted_structural_layer_history(label, base, changed_ids, added_ids);
    }
    void commit_from_base(const QString &label, const SnapshotPtr &base, const SnapshotCommitOptions &options) override {
        w_._commit_history_from_snapshots(label, base, nullptr, options);
    }
    void commit(const QString &label) override { w_._commit_history(label); }
    void schedule_memory_cleanup(const QString &reason) override { w_._schedule_memory_cleanup(reason); }

private:
    // Boxes show user text (paths, names) as plain text.
    void box(::QMessageBox::Icon icon, const QString &title, const QString &text) {
        // A set _warning_shown replaces the box for information and warnings alike. It receives
        // the title untranslated and no icon, and nothing blocks.
        if (w_._warning_shown) {
            w_._warning_shown(title, text);
            return;
        }
        ::QMessageBox box(&w_);
        box.setIcon(icon);
        // The title is translated here while the text is shown as given, so callers must pass text
        // that is already in the user's language.
        box.setWindowTitle(velmora::tr(title));
        // Qt's default format guesses from the content, so a file name that looks like HTML would
        // be rendered as markup instead of being shown literally.
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        // exec() runs a nested event loop, so project state may have changed by the time the
        // caller continues.
        box.exec();
    }

    MainWindow &w_;
};

// The marker counterpart of the clipboard host: it too keeps just the window reference. Preview,
// timeline and diagnostics are tested where they are used, and a missing one reads as not playing,
// no selected marker or monitoring off.
class WindowMarkerHost final : public timeline::MarkerHost {
public:
    explicit WindowMarkerHost(MainWindow &window) : w_(window) {}
    const ProjectState &state() const override { return w_._project_state(); }
    EditResult apply(const QString &label, const ProjectEdit &edit, const EditHint &hint,
                     const EditRecorder &record) override {
        return w_._apply_project_edit(label, edit, hint, record);
    }
    std::int64_t playhead_ms() const override { return w_.project_model()->project_position_ms(); }
    bool playing() const override { return w_._preview && w_._preview->playing(); }
    void seek(std::int64_t ms) override { w_.seek_to_position(ms); }
    std::optional<QString> ask_name(const QString &title, const QString &label, const QString &current) override {
        return w_._ask_text_line(title, label, current);
    }
    void show_message(const QString &text, int timeout_ms) override { w_.statusBar()->showMessage(text, timeout_ms); }
    std::optional<Marker> selected_marker() const override {
        auto *widget = marker_timeline_of(w_.timeline);
        return widget ? widget->selected_marker() : std::nullopt;
    }
    void delete_selected_clips() override { w_.delete_selected_layer(); }
    bool monitoring_enabled() const override { return w_._diagnostics && w_._diagnostics->enabled(); }
    void record_hitch_marker(std::int64_t position_ms, bool playing_now) override {
        // Without diagnostics the hitch is dropped silently.
        if (w_._diagnostics) w_._diagnostics->metrics().record_manual_marker(position_ms, playing_now);
    }

private:
    MainWindow &w_;
};

}  // namespace

timeline::ClipClipboardController &MainWindow::clip_clipboard() {
    // Both objects are built on first use, the host first because the controller is given a
    // reference to it. _host_services must be set before the first call, since it is dereferenced
    // here.
    if (!_clip_clipboard) {
        _clip_clipboard_host = std::make_unique<WindowClipClipboardHost>(*this);
        _clip_clipboard = std::make_unique<timeline::ClipClipboardController>(*_clip_clipboard_host, *_host_services,
                                                                              _clipboard_generation);
    }
    return *_clip_clipboard;
}

timeline::MarkerController &MainWindow::markers() {
    // Later calls return the same controller, so anything it keeps between commands survives. The
    // host must exist before it and stay alive as long as it does.
    if (!_markers) {
        _marker_host = std::make_unique<WindowMarkerHost>(*this);
        _markers = std::make_unique<timeline::MarkerController>(*_marker_host);
    }
    return *_markers;
}

void MainWindow::copy_selected_clips() { clip_clipboard().copy_selected(); }
void MainWindow::cut_selected_clips() { clip_clipboard().cut_selected(); }
void MainWindow::paste_clips_at_playhead() { clip_clipboard().paste_at_playhead(); }

void MainWindow::add_marker_at_playhead() { markers().add_at_playhead(); }
void MainWindow::delete_nearest_marker() { markers().delete_nearest(); }
// Deleting goes through the marker controller because its host can both report the selected marker
// and delete the selected clips.
void MainWindow::delete_selected_timeline_item() { markers().delete_selected_item(); }
void MainWindow::seek_marker(int direction) { markers().seek(direction); }
void MainWindow::_record_user_hitch_marker() { markers().record_hitch(); }
void MainWindow::_on_timeline_marker_action(const QString &action, qint64 ms,
                                            const std::optional<timeline::TimelineMarker> &marker) {
    markers().marker_action(action, ms, marker);
}

}  // namespace velmora
