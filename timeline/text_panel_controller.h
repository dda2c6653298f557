#pragma once
// The Text page's running state: the rows of the text clips, the search,
// the panel's own (multiple) selection and its echo to the window's, the
// enabled switch, the delayed inline editor of the content column and the
// double click that opens the full text dialog.
//
// The rows follow the project model: the window hands every `changed`
// announcement to `follow_project_change`, which rebuilds the rows when a
// text clip, a track or the time format changed (at once while the page is
// in front, else on its next showing).  No other command refreshes the page
// by hand.
//
// The controller edits nothing itself: an enabled switch or a committed
// text goes to the host as one clip edit with its history label, and the
// model's announcement of it brings the rows up to date.  Edits on locked
// tracks and texts equal to the clip's are refused without a step.  Rows
// whose clip has gone or is no longer a text clip are ignored everywhere.
//
// The window builds one controller (mainwindow/mainwindow_text_panel.cpp);
// tests drive it on a fake host.

#include "core/model.h"
#include "core/host_services.h"
#include "project/project_model.h"
#include "timeline/text_panel_view.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QTableWidgetItem;

namespace velmora::timeline {

// History labels and the message of the panel's edits (source texts).
inline const QString TEXT_PANEL_ENABLED_LABEL = QStringLiteral("テキストクリップの有効状態を変更");

// The text clips of `state` in row order: start, then the clip's track
// position from the top (9999 for a missing track), then end, then id.
QStringList text_panel_row_ids(const ProjectState &state);

class TextPanelHost {
public:
    virtual ~TextPanelHost() = default;
    // The project as the model holds it; valid for the call.
    virtual const ProjectState &project() const = 0;
    // A start or end time as the sequence shows it.
    virtual QString format_time(std::int64_t ms) const = 0;
    // Whether the Text page is in front in a visible settings panel.
    virtual bool page_shown() const = 0;
    // The window's selection and its primary clip.
    virtual QStringList selected_layer_ids() const = 0;
    virtual std::optional<QString> primary_layer_id() const = 0;
    // Makes `layer_id` the window's whole selection (none: nothing).
    virtual void select_layer(const std::optional<QString> &layer_id) = 0;
    virtual bool layer_locked(const QString &layer_id) const = 0;
    virtual void show_locked_message() = 0;
    // Runs `edit` on a copy of the clip's record through the project model;
    // when it returns true the copy becomes the clip's record and one undo
    // step is recorded under `label`.  Returns whether the clip changed.
    virtual bool edit_clip(const QString &layer_id, const QString &label,
                           const std::function<bool(LayerState &)> &edit) = 0;
    // The preview players brought up to the playhead (forced state).
    virtual void sync_players() = 0;
    // The full text dialog for the clip (as a double click on the timeline).
    virtual void open_text_dialog(const QString &layer_id) = 0;
    virtual void seek(std::int64_t ms) = 0;
    // The style bar's buttons and counter follow the panel's selection.
    virtual void update_style_actions() = 0;
    // The header and style bar buttons.
    virtual void add_text() = 0;
    virtual void import_srt() = 0;
    virtual void copy_style() = 0;
    virtual void paste_style() = 0;
};

class TextPanelController : public QObject {
    Q_OBJECT
public:
    // The host outlives the controller.
    TextPanelController(TextPanelHost &host, HostServices &services, QObject *parent = nullptr);

    // Builds the page (owned by `parent`) and wires its controls.
    TextPanelView *create_view(::QWidget *parent = nullptr);
    TextPanelView *view() const { return view_; }

    // Test seams: how a delayed call is scheduled (default: a single-shot
    // timer on the controller) and the system's double-click interval.
    std::function<void(int delay_ms, std::function<void()> call)> schedule;
    std::function<int()> double_click_interval_ms;

    // Rebuilds every row, keeps the selection, counts, re-applies the
    // search and clears the stale mark.  Nothing before the page exists.
    void refresh();
    // Hides the rows the search does not match and updates the counter;
    // selected rows it hides leave the selection.
    void filter();
    // The clips of the selected rows in row order (hidden rows only when
    // `visible_only` is false); ids no longer text clips are skipped.
    QStringList selected_layer_ids(bool visible_only = true) const;
    // The panel's primary: the current row when visible and selected, else
    // the first selected clip, else none.
    std::optional<QString> selected_layer_id() const;
    // Mirrors the window's selection into the rows.
    void sync_selection();

    // The model's announcement: rows rebuilt when text clips, tracks or
    // the time format changed; only marked stale while the page is hidden.
    void follow_project_change(const ChangeSet &changes);
    // The page came in front: a stale list is rebuilt on the next turn.
    void page_shown();
    bool is_dirty() const { return dirty_; }
    QStringList row_layer_ids() const { return row_ids_; }

    // Operations bound to no control: the full editor of the panel's
    // primary, the playhead to its start, the focus to the list.
    void edit_selected();
    void jump_to_selected();
    void focus_table();

    // The table's and the delegate's signals.
    void on_selection_changed();
    void on_item_changed(::QTableWidgetItem *item);
    void on_cell_clicked(int row, int column);
    void begin_inline_edit(int row, int token);
    void on_inline_edit_started(int row);
    void on_inline_edit_finished(int row);
    void on_inline_text_committed(int row, const QString &text);
    void on_double_clicked(int row, int column);

private:
    const LayerState *text_clip(const QString &layer_id) const;
    std::optional<QString> row_layer_id(int row) const;
    void fill_row(int row, const LayerState &clip, const ProjectState &state);
    // Selects the rows of `ids` (hidden ones too) and makes the content
    // cell of `current` the current cell, without selection signals.
    void show_selection(const QStringList &ids, const std::optional<QString> &current);
    // Deselects the selected rows the search hides; whether there were any.
    bool deselect_hidden_rows();
    void apply_committed_text(const QString &layer_id, const QString &text);
    void schedule_refresh();

    TextPanelHost &host_;
    HostServices &services_;
    QPointer<TextPanelView> view_;
    QStringList row_ids_;
    QHash<QString, int> row_of_;
    bool updating_ = false;           // rows are rebuilt: item changes are not the user's
    bool syncing_selection_ = false;  // code moves the selection: no echo
    bool handling_item_ = false;      // inside a table signal: rebuilds wait a turn
    int editing_row_ = -1;            // the row of the open inline editor
    int pending_edit_token_ = 0;
    bool dirty_ = false;
    bool refresh_scheduled_ = false;
};

}  // namespace velmora::timeline
