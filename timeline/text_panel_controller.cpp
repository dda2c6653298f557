/*
 * Shows a project's text clips as table rows in time order and keeps them in step with the project
 * and the window's selection. A rebuild in refresh reads the host's project, fills the rows, puts
 * the selection back and ends in filter; follow_project_change decides whether that happens now,
 * on a later turn or when the page next shows. User edits go out through host_.edit_clip and
 * return as rebuilt rows. The row and id maps describe the last rebuild, and the flags updating_
 * and syncing_selection_ tell the code's own table changes from the user's. The table exists only
 * once create_view has run.
 */
#include "timeline/text_panel_controller.h"

#include "canvas/text_renderer.h"
#include "history/scoped_flag.h"
#include "i18n/localization.h"
#include "shell/widget_kit.h"
#include "timeline/text_clip_edits.h"
#include "timeline/text_panel_delegate.h"
#include "timeline/track_editing.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelection>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <tuple>

namespace velmora::timeline {

namespace {

// Sorts a clip whose track is not in the project behind clips on real tracks with the same start.
// With two tracks at positions 0 and 1, such a clip gets 9999 and comes third.
constexpr int MISSING_TRACK_POSITION = 9999;
// Kept as source text; fill_row translates it each time it builds a row.
const QString ENABLED_TOOLTIP = QStringLiteral("このテキストクリップを一時的に有効／無効にします。");

int column(TextPanelColumn c) { return int(c); }

QString fallback_text() { return velmora::tr(QStringLiteral("テキスト")); }

}  // namespace

// The id closes the sort key, so two clips never compare equal and the order is the same on each
// rebuild. Example: clips at (start 1000, track 1, end 2000) and (start 1000, track 0, end 5000)
// come out with the second first, because the track position is compared before the end.
QStringList text_panel_row_ids(const ProjectState &state) {
    QHash<QString, int> position;
    int index = 0;
    for (const TrackState *track : ordered_tracks(state)) position.insert(track->track_id, index++);
    struct Key {
        std::int64_t start_ms;
        int position;
        std::int64_t end_ms;
        QString layer_id;
    };
    std::vector<Key> keys;
    for (const auto &[id, clip] : state.layers)
        if (clip.kind == ClipKind::Text)
            keys.push_back({clip.start_ms, position.value(clip.track_id, MISSING_TRACK_POSITION), clip.end_ms, id});
    std::sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        return std::tie(a.start_ms, a.position, a.end_ms, a.layer_id) <
               std::tie(b.start_ms, b.position, b.end_ms, b.layer_id);
    });
    QStringList ids;
    ids.reserve(qsizetype(keys.size()));
    for (const Key &key : keys) ids.append(key.layer_id);
    return ids;
}

TextPanelController::TextPanelController(TextPanelHost &host, HostServices &services, QObject *parent)
    : QObject(parent), host_(host), services_(services) {
    // The controller is the timer's context object, so a call still waiting when the controller is
    // destroyed is dropped and does not run on a dead object.
    schedule = [this](int delay_ms, std::function<void()> call) { QTimer::singleShot(delay_ms, this, std::move(call)); };
    // A function and not a stored number: on_cell_clicked asks at each click, so a changed system
    // setting counts from the next click.
    double_click_interval_ms = [] { return QApplication::doubleClickInterval(); };
}

// Needed before the other table operations have an effect. view_ is a QPointer and turns null when
// the parent deletes the page, which is why the methods test it before they touch the table.
TextPanelView *TextPanelController::create_view(::QWidget *parent) {
    view_ = new TextPanelView(parent);
    ::QTableWidget *table = view_->table;
    connect(view_->add_button, &::QPushButton::clicked, this, [this] { host_.add_text(); });
    connect(view_->import_srt_button, &::QPushButton::clicked, this, [this] {
        host_.import_srt();
        // Whatever the import did, the list shows the project as it is now.
        refresh();
    });
    connect(view_->copy_style_button, &::QPushButton::clicked, this, [this] { host_.copy_style(); });
    connect(view_->paste_style_button, &::QPushButton::clicked, this, [this] { host_.paste_style(); });
    connect(view_->search_edit, &::QLineEdit::textChanged, this, [this] { filter(); });
    connect(table->selectionModel(), &::QItemSelectionModel::selectionChanged, this,
            [this] { on_selection_changed(); });
    connect(table, &::QTableWidget::itemChanged, this, &TextPanelController::on_item_changed);
    connect(table, &::QTableWidget::cellClicked, this, &TextPanelController::on_cell_clicked);
    connect(table, &::QTableWidget::cellDoubleClicked, this, &TextPanelController::on_double_clicked);
    connect(view_->content_delegate, &TextPanelContentDelegate::editing_started, this,
            &TextPanelController::on_inline_edit_started);
    connect(view_->content_delegate, &TextPanelContentDelegate::editing_finished, this,
            &TextPanelController::on_inline_edit_finished);
    connect(view_->content_delegate, &TextPanelContentDelegate::text_committed, this,
            &TextPanelController::on_inline_text_committed);
    // Fills the new table at once, since project changes announced before the view existed were
    // ignored by follow_project_change.
    refresh();
    return view_;
}

// The common gate for ids that may be out of date: a missing clip and a clip of another kind both
// give null. The pointer leads into the host's project, so look the clip up again after an edit
// and do not keep it.
const LayerState *TextPanelController::text_clip(const QString &layer_id) const {
    const LayerState *clip = host_.project().layers.find(layer_id);
    return clip && clip->kind == ClipKind::Text ? clip : nullptr;
}

// Relies on row_ids_ having the same order as the table rows. A row of -1, which Qt reports when
// there is no current cell, gives none.
std::optional<QString> TextPanelController::row_layer_id(int row) const {
    if (row < 0 || row >= row_ids_.size()) return std::nullopt;
    return row_ids_.at(row);
}

// ------------------------------------------------------------------ rows

void TextPanelController::fill_row(int row, const LayerState &clip, const ProjectState &state) {
    ::QTableWidget *table = view_->table;
    // A clip may name a track that does not exist; it is then shown as unlocked with an empty
    // track name.
    const TrackState *track = state.tracks.find(clip.track_id);
    const bool locked = track && track->locked;
    const QString start = host_.format_time(clip.start_ms);
    const QString end = host_.format_time(clip.end_ms);
    const QString &text = clip.text_style.text;
    // User text: the tooltip shows it as plain text, never as markup.
    const QString tooltip =
        Qt::convertFromPlainText(start + QStringLiteral(" ～ ") + end + u'\n' + text, Qt::WhiteSpacePre);

    auto *enabled = new ::QTableWidgetItem(clip.enabled ? QStringLiteral("●") : QStringLiteral("○"));
    enabled->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // on_item_changed reads this check state to learn what the user wants; the circle in the
    // cell's text is only for show and is redrawn by the next rebuild.
    enabled->setCheckState(clip.enabled ? Qt::Checked : Qt::Unchecked);
    enabled->setTextAlignment(Qt::AlignCenter);
    enabled->setToolTip(velmora::tr(ENABLED_TOOLTIP));
    // Each cell carries its clip's id, so on_item_changed finds the clip from the item alone,
    // without going through the row.
    enabled->setData(Qt::UserRole, clip.layer_id);
    table->setItem(row, column(TextPanelColumn::Enabled), enabled);

    // The order must match the columns from Start onward, because the loop derives the column from
    // the offset. The preview is at offset 3, and it has to land on Content to receive the full
    // text and the edit flag.
    const QStringList cells{start, end, track ? track->name : QString(), text_panel_preview(text, fallback_text()),
                            QString::number(clip.text_style.font_size) + QStringLiteral("px")};
    for (int offset = 0; offset < cells.size(); ++offset) {
        const int c = column(TextPanelColumn::Start) + offset;
        auto *item = new ::QTableWidgetItem(cells.at(offset));
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (c == column(TextPanelColumn::Content)) {
            // The cell displays a preview, so the whole text travels in its own role; the search
            // and the inline editor read it from there.
            item->setData(TEXT_PANEL_FULL_TEXT_ROLE, text);
            if (!locked) flags |= Qt::ItemIsEditable;
        }
        item->setFlags(flags);
        item->setData(Qt::UserRole, clip.layer_id);
        item->setToolTip(tooltip);
        if (locked) item->setForeground(QColor(TEXT_PANEL_LOCKED_COLOR));
        // The table takes ownership and deletes the item that was in the cell, so a pointer to an
        // old item is invalid from here on.
        table->setItem(row, c, item);
    }
}

void TextPanelController::refresh() {
    if (!view_ || !view_->table) return;
    ::QTableWidget *table = view_->table;
    const ProjectState &state = host_.project();

    // 1. What to select again: the panel's own selection (hidden rows too),
    // else the window's text clips.
    QStringList keep = selected_layer_ids(false);
    // Both the selection and the primary are read before row_ids_ is replaced, because they
    // translate table rows to clips through the old list. Read later, the same row numbers could
    // name other clips.
    std::optional<QString> primary = selected_layer_id();
    if (keep.isEmpty()) {
        for (const QString &id : host_.selected_layer_ids())
            if (text_clip(id)) keep.append(id);
    }
    if (!primary) {
        const std::optional<QString> window_primary = host_.primary_layer_id();
        if (window_primary && keep.contains(*window_primary)) primary = window_primary;
        else if (!keep.isEmpty()) primary = keep.first();
    }

    // 2. The rows.
    {
        // Covers the rebuild and the reselection together: removing rows changes the selection,
        // and without the flag that would reach the window as a choice of the user.
        ScopedFlag syncing(syncing_selection_);
        {
            // setItem makes the table emit itemChanged; the flag lets on_item_changed tell a
            // rebuilt row from a switch the user flipped.
            ScopedFlag updating(updating_);
            row_ids_ = text_panel_row_ids(state);
            row_of_.clear();
            table->setRowCount(int(row_ids_.size()));
            for (int row = 0; row < row_ids_.size(); ++row) {
                row_of_.insert(row_ids_.at(row), row);
                // Hiding belongs to the row number, not to the clip. A row hidden for an earlier
                // clip must be shown again before filter judges the new one.
                table->setRowHidden(row, false);
                // The lookup cannot fail, since the ids were just collected from this same state.
                fill_row(row, *state.layers.find(row_ids_.at(row)), state);
            }
        }
        // 3. The selection.
        show_selection(keep, primary);
    }

    // 4. Counter, search, style bar.
    dirty_ = false;
    view_->count_label->setRawText(text_panel_counter(row_ids_.size(), row_ids_.size(), false));
    // Runs after both flags are released, so a reselected row that the search hides is deselected
    // and the window is told about it.
    filter();
    host_.update_style_actions();
}

void TextPanelController::show_selection(const QStringList &ids, const std::optional<QString> &current) {
    ::QTableWidget *table = view_->table;
    ScopedFlag syncing(syncing_selection_);
    table->clearSelection();
    QItemSelection rows;
    for (const QString &id : ids) {
        const auto found = row_of_.constFind(id);
        if (found == row_of_.constEnd()) continue;
        // Spans the first to the last column because selectedRows reports a row only when all its
        // columns are selected.
        rows.select(table->model()->index(*found, 0), table->model()->index(*found, TEXT_PANEL_COLUMN_COUNT - 1));
    }
    if (!rows.isEmpty()) table->selectionModel()->select(rows, ::QItemSelectionModel::Select);
    // NoUpdate moves the current cell without touching the selection just made. When there is no
    // primary, or it has no row, the current cell stays where it was.
    if (current && row_of_.contains(*current))
        table->selectionModel()->setCurrentIndex(
            table->model()->index(row_of_.value(*current), column(TextPanelColumn::Content)),
            ::QItemSelectionModel::NoUpdate);
}

// ---------------------------------------------------------------- search

void TextPanelController::filter() {
    if (!view_ || !view_->table) return;
    ::QTableWidget *table = view_->table;
    // A needle of spaces only becomes empty, and the counter then treats it as no search.
    const QString needle = view_->search_edit->text().trimmed();
    int visible = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        // Starts after the Enabled column, so its circles take no part in the search. A missing
        // item still adds an empty string, which keeps the later cells at their places in the
        // list.
        for (int c = column(TextPanelColumn::Start); c < TEXT_PANEL_COLUMN_COUNT; ++c) {
            const ::QTableWidgetItem *item = table->item(row, c);
            if (!item) {
                cells.append(QString());
                continue;
            }
            const QVariant full = item->data(TEXT_PANEL_FULL_TEXT_ROLE);
            // The full text is searched in place of the preview, so a word that the preview leaves
            // out can still be found.
            cells.append(c == column(TextPanelColumn::Content) && full.isValid() ? full.toString() : item->text());
        }
        const bool matches = text_panel_row_matches(needle, cells);
        table->setRowHidden(row, !matches);
        if (matches) ++visible;
    }
    view_->count_label->setRawText(text_panel_counter(visible, table->rowCount(), !needle.isEmpty()));
    // While the code itself is rebuilding or moving the selection, only visibility and counter are
    // updated; the selection is left to whoever set the flag.
    if (updating_ || syncing_selection_) return;
    bool hid_selected = false;
    {
        // The guard holds back the table's own selection signal; the single call below then
        // reports the final selection, and that call also updates the style bar.
        ScopedFlag syncing(syncing_selection_);
        hid_selected = deselect_hidden_rows();
    }
    if (hid_selected) on_selection_changed();
    else host_.update_style_actions();
}

bool TextPanelController::deselect_hidden_rows() {
    ::QTableWidget *table = view_->table;
    QItemSelection hidden;
    // Qt keeps hidden rows selected, so they have to be taken out explicitly. The rows are
    // gathered first and deselected in one step, so the selection is not altered while it is being
    // read.
    for (const QModelIndex &index : table->selectionModel()->selectedRows())
        if (table->isRowHidden(index.row()))
            hidden.select(table->model()->index(index.row(), 0),
                          table->model()->index(index.row(), TEXT_PANEL_COLUMN_COUNT - 1));
    if (hidden.isEmpty()) return false;
    table->selectionModel()->select(hidden, ::QItemSelectionModel::Deselect);
    return true;
}

// -------------------------------------------------------------- selection

QStringList TextPanelController::selected_layer_ids(bool visible_only) const {
    if (!view_ || !view_->table) return {};
    ::QTableWidget *table = view_->table;
    QList<int> rows;
    for (const QModelIndex &index : table->selectionModel()->selectedRows()) rows.append(index.row());
    // The selection model lists rows in no promised order; sorting by row gives the clips in
    // display order, which makes the first id the topmost one.
    std::sort(rows.begin(), rows.end());
    QStringList ids;
    for (int row : rows) {
        if (visible_only && table->isRowHidden(row)) continue;
        const std::optional<QString> id = row_layer_id(row);
        if (id && text_clip(*id)) ids.append(*id);
    }
    return ids;
}

std::optional<QString> TextPanelController::selected_layer_id() const {
    if (!view_ || !view_->table) return std::nullopt;
    ::QTableWidget *table = view_->table;
    const int row = table->currentRow();
    // The current row need not be selected: a Ctrl+click that deselects a row leaves it current.
    // In that case the topmost visible selected clip takes over.
    if (row >= 0 && !table->isRowHidden(row) && table->selectionModel()->isRowSelected(row, QModelIndex())) {
        const std::optional<QString> id = row_layer_id(row);
        if (id && text_clip(*id)) return id;
    }
    const QStringList ids = selected_layer_ids();
    if (!ids.isEmpty()) return ids.first();
    return std::nullopt;
}

void TextPanelController::on_selection_changed() {
    if (!view_ || updating_ || syncing_selection_) return;
    {
        // Stays set during the host call. If the host answers by calling sync_selection, that
        // returns at once; otherwise three selected rows would shrink to the one clip the window
        // was given.
        ScopedFlag syncing(syncing_selection_);
        deselect_hidden_rows();
        // The window takes the panel's primary alone; the panel keeps its
        // own rows for the style bar.
        host_.select_layer(selected_layer_id());
    }
    host_.update_style_actions();
}

void TextPanelController::sync_selection() {
    if (!view_ || !view_->table || syncing_selection_) return;
    QStringList ids;
    for (const QString &id : host_.selected_layer_ids())
        if (text_clip(id)) ids.append(id);
    const std::optional<QString> primary = host_.primary_layer_id();
    // A window primary that is not a selected text clip is dropped, so the current cell does not
    // move to a row outside the mirrored selection.
    show_selection(ids, primary && ids.contains(*primary) ? primary : std::nullopt);
    host_.update_style_actions();
}

// ------------------------------------------------------ following the model

void TextPanelController::follow_project_change(const ChangeSet &changes) {
    if (!view_) return;
    // Tracks and settings only affect what existing rows display, so with an empty list such a
    // change needs no rebuild. Added text clips are still noticed by the loop below.
    const bool have_rows = !row_ids_.isEmpty();
    bool concerned = have_rows && (changes.settings || !changes.changed_tracks.isEmpty() ||
                                   !changes.added_tracks.isEmpty() || !changes.removed_tracks.isEmpty());
    for (const QSet<QString> *ids : {&changes.changed_clips, &changes.added_clips, &changes.removed_clips}) {
        if (concerned) break;
        for (const QString &id : *ids) {
            // Two tests for two cases: a clip that was removed or changed its kind is known only
            // by its old row, and a new text clip only by the project.
            if (row_of_.contains(id) || text_clip(id)) {
                concerned = true;
                break;
            }
        }
    }
    if (!concerned) return;
    // Items are not replaced under a table signal or an open editor.
    if (handling_item_ || editing_row_ >= 0) schedule_refresh();
    else if (host_.page_shown()) refresh();
    else dirty_ = true;
}

void TextPanelController::page_shown() {
    if (dirty_) schedule_refresh();
}

// Several requests in one turn lead to one rebuild.
void TextPanelController::schedule_refresh() {
    if (refresh_scheduled_) return;
    refresh_scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so a request made while refresh runs gets a turn of its own
        // and is not lost.
        refresh_scheduled_ = false;
        refresh();
    });
}

// ------------------------------------------------------------------ edits

void TextPanelController::on_item_changed(::QTableWidgetItem *item) {
    if (updating_ || !item || !view_) return;
    const QString id = item->data(Qt::UserRole).toString();
    const LayerState *clip = text_clip(id);
    if (!clip) return;
    // edit_clip can bring an announcement back to follow_project_change while the table is still
    // inside its signal. The flag delays that rebuild, which would delete the very item being
    // handled.
    ScopedFlag handling(handling_item_);
    if (host_.layer_locked(id)) {
        // The rebuild puts the cell back.
        schedule_refresh();
        host_.show_locked_message();
        return;
    }
    if (item->column() == column(TextPanelColumn::Enabled)) {
        const bool enabled = item->checkState() == Qt::Checked;
        // itemChanged also fires for changes other than the check mark; an equal state ends here
        // without an undo step.
        if (enabled == clip->enabled) return;
        const bool changed = host_.edit_clip(id, TEXT_PANEL_ENABLED_LABEL, [enabled](LayerState &held) {
            if (held.enabled == enabled) return false;
            held.enabled = enabled;
            return true;
        });
        if (changed) host_.sync_players();
    } else if (item->column() == column(TextPanelColumn::Content)) {
        apply_committed_text(id, item->data(TEXT_PANEL_FULL_TEXT_ROLE).toString());
    }
}

void TextPanelController::on_cell_clicked(int row, int column_index) {
    // Raised before the column test, so a click in any column cancels a waiting edit. If the first
    // click took token 4 and a double click raises it to 5, the delayed call still carrying 4 does
    // nothing.
    const int token = ++pending_edit_token_;
    if (column_index != column(TextPanelColumn::Content)) return;
    // Long enough for the second click of a double click to cancel it.
    schedule(text_panel_inline_edit_delay_ms(double_click_interval_ms()),
             [this, row, token] { begin_inline_edit(row, token); });
}

void TextPanelController::begin_inline_edit(int row, int token) {
    if (token != pending_edit_token_ || !view_ || !view_->table) return;
    ::QTableWidget *table = view_->table;
    // The delay leaves time for a rebuild or a new search, so the row is tested again now and not
    // only at the click.
    if (row < 0 || row >= table->rowCount() || table->isRowHidden(row)) return;
    // Clicks that build up a multiple selection open no editor; selectRow below would reduce that
    // selection to one row.
    if (selected_layer_ids().size() != 1) return;
    ::QTableWidgetItem *item = table->item(row, column(TextPanelColumn::Content));
    // fill_row leaves the edit flag off on locked tracks, so their text opens no editor.
    if (!item || !(item->flags() & Qt::ItemIsEditable)) return;
    table->selectRow(row);
    table->editItem(item);
}

void TextPanelController::on_inline_edit_started(int row) {
    // From now on follow_project_change puts its rebuild off to a later turn. The taller row gives
    // the editor room, since the delegate sizes it to the cell.
    editing_row_ = row;
    if (view_ && view_->table) view_->table->setRowHeight(row, TEXT_PANEL_EDITING_ROW_HEIGHT);
}

void TextPanelController::on_inline_edit_finished(int row) {
    // Reset before the early return, so rebuilds stop being delayed even when the view or the row
    // is gone.
    editing_row_ = -1;
    if (!view_ || !view_->table || row >= view_->table->rowCount()) return;
    view_->table->setRowHeight(row, view_->table->verticalHeader()->defaultSectionSize());
}

void TextPanelController::on_inline_text_committed(int row, const QString &text) {
    const std::optional<QString> id = row_layer_id(row);
    if (!id || !text_clip(*id)) return;
    // Checked again at commit, because the track may have been locked after the editor opened.
    if (host_.layer_locked(*id)) {
        host_.show_locked_message();
        schedule_refresh();
        return;
    }
    apply_committed_text(*id, text);
}

void TextPanelController::apply_committed_text(const QString &layer_id, const QString &text) {
    const QString fallback = fallback_text();
    const bool changed = host_.edit_clip(layer_id, TEXT_PANEL_EDIT_LABEL, [&](LayerState &clip) {
        return apply_text_panel_commit(clip, text, fallback,
                                       [](const QString &value, int size, const QString &family, double width) {
                                           // Hands the commit a way to measure the smallest box
                                           // height for a text at a given size, family and width,
                                           // which keeps the text renderer out of the commit's own
                                           // code.
                                           return canvas::minimum_text_box_height(value, size, family, width);
                                       });
    });
    // An edit that changed nothing shows no message and starts no rebuild.
    if (!changed) return;
    services_.show_status(TEXT_PANEL_APPLIED_MESSAGE, {}, TEXT_PANEL_APPLIED_MESSAGE_MS);
    // After the editor has closed.
    schedule_refresh();
}

void TextPanelController::on_double_clicked(int row, int) {
    ++pending_edit_token_;  // no inline editor after all
    const std::optional<QString> id = row_layer_id(row);
    if (id && text_clip(*id)) host_.open_text_dialog(*id);
}

// ------------------------------------------------ operations without controls

void TextPanelController::edit_selected() {
    // Without a usable selection nothing opens. The id comes from selected_layer_id, so a row
    // hidden by the search is not edited.
    if (const std::optional<QString> id = selected_layer_id()) host_.open_text_dialog(*id);
}

void TextPanelController::jump_to_selected() {
    const std::optional<QString> id = selected_layer_id();
    if (const LayerState *clip = id ? text_clip(*id) : nullptr) host_.seek(clip->start_ms);
}

void TextPanelController::focus_table() {
    if (view_ && view_->table) view_->table->setFocus();
}

}  // namespace velmora::timeline
