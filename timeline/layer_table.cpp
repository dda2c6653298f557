/*
 * Shows timeline clips as a table and turns mouse, drop and key input on it into signals.
 * build_layer_table_row makes the rows; the model stores them beside row_by_id_, a lookup from
 * layer id to row that is rebuilt whenever the set of rows changes. A checkbox change is written
 * to the model at once and then announced, whereas reordering, file drops and deletion are only
 * requested by signal and leave the rows as they are. The drag and mouse handlers keep the drop
 * row and the reorder target, from which paintEvent draws its marks.
 */
#include "timeline/layer_table.h"

#include "i18n/localization.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QSignalBlocker>
#include <QUrl>
#include <algorithm>

namespace velmora::timeline {

namespace {

// Column numbers are positions in the default headers and in a row's cells, tooltips and checks,
// so moving a column means changing all of them together.
constexpr int LOCK_COLUMN = 5;
constexpr int ENABLED_COLUMN = 0;
constexpr int KIND_COLUMN = 6;

bool centred(int column) { return column == 0 || column == 3 || column == 4 || column == 5; }
// Column 2 is left out because its tooltip is put together with the track name and path when the
// row is built; the kind and time columns have empty tooltips.
bool tooltip_translated(int column) { return column == 0 || column == 1 || column == 3 || column == 4 || column == 5; }

// Runs of consecutive values in an ascending list: (first, last) pairs.
std::vector<std::pair<int, int>> runs_of(const std::vector<int> &sorted) {
    // The input must be free of duplicates, since a repeated value would open a second run. {2, 3,
    // 4, 7} gives (2, 4) and (7, 7).
    std::vector<std::pair<int, int>> runs;
    for (const int v : sorted) {
        if (!runs.empty() && runs.back().second + 1 == v) runs.back().second = v;
        else runs.emplace_back(v, v);
    }
    return runs;
}

}  // namespace

const QStringList &layer_table_default_headers() {
    static const QStringList headers = {QStringLiteral("有効"), QStringLiteral("レイヤー"), QStringLiteral("素材"),
                                        QStringLiteral("V"),    QStringLiteral("A"),        QStringLiteral("鍵"),
                                        QStringLiteral("種類"), QStringLiteral("開始"),     QStringLiteral("終了")};
    return headers;
}

// Base clips share the label of video clips, and an unknown kind falls back to the clip's own kind
// word. The label is stored as written here; data() translates it for display.
QString layer_kind_label(const LayerState &clip) {
    switch (clip.kind) {
    case ClipKind::Base:
    case ClipKind::Video: return QStringLiteral("動画");
    case ClipKind::Image: return QStringLiteral("画像");
    case ClipKind::Audio: return QStringLiteral("音声");
    case ClipKind::Text: return QStringLiteral("テキスト");
    case ClipKind::Color: return QStringLiteral("マット");
    case ClipKind::Shape: return QStringLiteral("図形");
    case ClipKind::Unknown: break;
    }
    return clip.kind_word();
}

LayerTableRow build_layer_table_row(const LayerState &clip, const TrackState *track, bool track_has_visual,
                                    bool track_has_audio, const std::function<QString(std::int64_t)> &format_time) {
    LayerTableRow row;
    row.layer_id = clip.layer_id;
    row.track_id = clip.track_id;
    // Without a track the name is empty, the row counts as unlocked, and the video and audio
    // columns get no checkbox.
    const QString track_name = track ? track->name : QString();
    const bool locked = track && track->locked;
    row.cells = {clip.enabled ? QStringLiteral("●") : QStringLiteral("○"),
                 track_name,
                 clip.name,
                 track_has_visual ? QStringLiteral("V") : QStringLiteral("—"),
                 track_has_audio ? QStringLiteral("A") : QStringLiteral("—"),
                 locked ? QStringLiteral("🔒") : QStringLiteral("🔓"),
                 layer_kind_label(clip),
                 format_time ? format_time(clip.start_ms) : QString::number(clip.start_ms),
                 format_time ? format_time(clip.end_ms) : QString::number(clip.end_ms)};
    const QString where = clip.path && !clip.path->isEmpty() ? *clip.path : clip.name;
    row.tooltips = {QStringLiteral("この素材だけを一時的に有効／無効にします。"),
                    QStringLiteral("タイムライン上のレイヤー名です。右クリックから変更できます。"),
                    tr_format_values(QStringLiteral("レイヤー: {0}\n{1}"), {track_name, where}),
                    QStringLiteral("レイヤー全体の映像表示"),
                    QStringLiteral("レイヤー全体の音声再生"),
                    QStringLiteral("レイヤー全体の編集ロック"),
                    QString(),
                    QString(),
                    QString()};
    row.checks[0] = clip.enabled;
    // A check left without a value means that the cell has no checkbox; data(), flags() and
    // setData() go by that.
    if (track && track_has_visual) row.checks[3] = track->video_enabled;
    if (track && track_has_audio) row.checks[4] = track->audio_enabled;
    row.checks[5] = locked;
    row.locked = locked;
    return row;
}

// ---- Model ------------------------------------------------------------------------

LayerTableModel::LayerTableModel(QObject *parent) : QAbstractTableModel(parent), headers_(layer_table_default_headers()) {}

// The table is flat, so a valid parent must report no children here and in columnCount.
int LayerTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
int LayerTableModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(headers_.size()); }

QVariant LayerTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole) {
        if (orientation == Qt::Horizontal && section >= 0 && section < headers_.size()) return velmora::tr(headers_.at(section));
        if (orientation == Qt::Vertical) return QString::number(section + 1);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant LayerTableModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= int(rows_.size())) return {};
    const LayerTableRow &row = rows_[std::size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        const QString text = column < row.cells.size() ? row.cells.at(column) : QString();
        return column == KIND_COLUMN ? velmora::tr(text) : text;
    }
    case Qt::CheckStateRole:
        if (column < 0 || column >= LAYER_TABLE_COLUMNS || !row.checks[std::size_t(column)]) return {};
        return *row.checks[std::size_t(column)] ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (centred(column)) return int(Qt::AlignCenter);
        return {};
    case Qt::ToolTipRole: {
        if (column >= row.tooltips.size()) return {};
        const QString tip = row.tooltips.at(column);
        return tooltip_translated(column) ? velmora::tr(tip) : tip;
    }
    case Qt::ForegroundRole:
        // Dimming is only a colour: flags() leaves a locked row enabled and selectable, and the
        // lock cell itself keeps its normal colour.
        if (row.locked && column != LOCK_COLUMN) return QBrush(QColor(QStringLiteral("#818a94")));
        return {};
    case Qt::UserRole:
        return row.layer_id;
    case Qt::UserRole + 1:
        return row.track_id;
    default:
        return {};
    }
}

Qt::ItemFlags LayerTableModel::flags(const QModelIndex &index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const LayerTableRow *row = row_at(index.row());
    if (row && index.column() >= 0 && index.column() < LAYER_TABLE_COLUMNS && row->checks[std::size_t(index.column())])
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool LayerTableModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= int(rows_.size())) return false;
    const int column = index.column();
    if (column < 0 || column >= LAYER_TABLE_COLUMNS) return false;
    LayerTableRow &row = rows_[std::size_t(index.row())];
    auto &check = row.checks[std::size_t(column)];
    if (!check) return false;
    const bool checked = value.toInt() == int(Qt::Checked);
    // An unchanged value leaves without signals, so a listener that writes the same state back
    // can't start a loop.
    if (*check == checked) return false;
    check = checked;
    // The symbol mirrors the check in this column and in the lock column. Both symbols of a pair
    // have the same UTF-16 length, so estimated_payload_bytes_ needs no correction.
    if (column == ENABLED_COLUMN && row.cells.size() > column) row.cells[column] = checked ? QStringLiteral("●") : QStringLiteral("○");
    if (column == LOCK_COLUMN) {
        if (row.cells.size() > column) row.cells[column] = checked ? QStringLiteral("🔒") : QStringLiteral("🔓");
        row.locked = checked;
    }
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::CheckStateRole, Qt::ForegroundRole});
    Q_EMIT check_state_changed(row.layer_id, row.track_id, column, checked);
    return true;
}

void LayerTableModel::set_headers(const QStringList &labels) {
    if (labels.isEmpty() || labels == headers_) return;
    // columnCount follows headers_, so views need a full reset here, which also drops their
    // selection.
    beginResetModel();
    headers_ = labels;
    endResetModel();
}

// A rough size: a flat 160 plus two bytes per UTF-16 unit. Cells of 40 units and tooltips of 100
// in total make 160 + 80 + 200 = 440.
qint64 LayerTableModel::estimate(const LayerTableRow &row) {
    qint64 bytes = 160;
    for (const QString &cell : row.cells) bytes += 2 * cell.size();
    for (const QString &tip : row.tooltips)
        if (!tip.isEmpty()) bytes += 2 * tip.size();
    return bytes;
}

// Must run after a change to the number or order of rows, because the map holds positions. A row
// with an empty id counts towards the size but can't be looked up; if two rows share an id, the
// later one is found.
void LayerTableModel::rebuild_index() {
    row_by_id_.clear();
    estimated_payload_bytes_ = 0;
    for (int i = 0; i < int(rows_.size()); ++i) {
        if (!rows_[std::size_t(i)].layer_id.isEmpty()) row_by_id_.insert(rows_[std::size_t(i)].layer_id, i);
        estimated_payload_bytes_ += estimate(rows_[std::size_t(i)]);
    }
}

void LayerTableModel::reset_rows(std::vector<LayerTableRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    rebuild_index();
}

void LayerTableModel::remove_layer_ids(const QStringList &layer_ids) {
    std::vector<int> indexes;
    for (const QString &id : layer_ids) {
        const auto it = row_by_id_.constFind(id);
        if (it != row_by_id_.constEnd()) indexes.push_back(*it);
    }
    // Ids may repeat in the request, and erasing the same position twice would take out a
    // neighbour as well.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    if (indexes.empty()) return;
    const auto runs = runs_of(indexes);
    // Separate removals notify the views once per run, so from 64 rows or 8 runs on a single reset
    // replaces them, at the cost of the views' selection.
    if (indexes.size() >= 64 || runs.size() >= 8) {
        beginResetModel();
        for (auto it = runs.rbegin(); it != runs.rend(); ++it) rows_.erase(rows_.begin() + it->first, rows_.begin() + it->second + 1);
        endResetModel();
    } else {
        // As in the branch above, going from the last run to the first keeps the remaining
        // positions valid: of rows 2, 3, 4 and 7, row 7 goes first, then 2 to 4.
        for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
            beginRemoveRows({}, it->first, it->second);
            rows_.erase(rows_.begin() + it->first, rows_.begin() + it->second + 1);
            endRemoveRows();
        }
    }
    rebuild_index();
}

void LayerTableModel::insert_rows_data(std::vector<std::pair<int, LayerTableRow>> rows) {
    if (rows.empty()) return;
    for (auto &[index, row] : rows) index = std::max(0, index);
    // An index is the position wanted in the finished table, so entries go in by ascending index,
    // when the rows before them are already in place.
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::size_t i = 0;
    while (i < rows.size()) {
        std::size_t j = i + 1;
        while (j < rows.size() && rows[j].first == rows[j - 1].first + 1) ++j;
        // Consecutive indexes go in as one block. With 4 rows and entries for 1, 2 and 9, the
        // first two take rows 1 and 2; the table then has 6 rows, so the last entry is cut to 6
        // and appended.
        const int at = std::clamp(rows[i].first, 0, int(rows_.size()));
        beginInsertRows({}, at, at + int(j - i) - 1);
        for (std::size_t k = i; k < j; ++k) rows_.insert(rows_.begin() + at + int(k - i), std::move(rows[k].second));
        endInsertRows();
        i = j;
    }
    rebuild_index();
}

// Unknown ids and identical rows are skipped, and the result counts the rows that changed, even
// when emit_change is false. row_by_id_ isn't rebuilt here, so a replacement must carry the layer
// id it is keyed by.
int LayerTableModel::update_rows_data(const QHash<QString, LayerTableRow> &rows, const std::vector<int> &columns,
                                      bool emit_change) {
    std::vector<int> changed;
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
        const int index = row_for_layer_id(it.key());
        if (index < 0) continue;
        LayerTableRow &stored = rows_[std::size_t(index)];
        if (stored == it.value()) continue;
        estimated_payload_bytes_ += estimate(it.value()) - estimate(stored);
        stored = it.value();
        changed.push_back(index);
    }
    if (changed.empty()) return 0;
    if (!emit_change) return int(changed.size());
    int first_column = 0, last_column = columnCount() - 1;
    if (!columns.empty()) {
        // The signal takes one column range, so {3, 8} announces the columns between them too.
        first_column = std::max(0, *std::min_element(columns.begin(), columns.end()));
        last_column = std::min(last_column, *std::max_element(columns.begin(), columns.end()));
    }
    // The hash yields rows in no fixed order; sorted, rows 5, 3 and 4 join into one signal for 3
    // to 5.
    std::sort(changed.begin(), changed.end());
    for (const auto &[first, last] : runs_of(changed)) {
        Q_EMIT dataChanged(index(first, first_column), index(last, last_column),
                           {Qt::DisplayRole, Qt::CheckStateRole, Qt::ToolTipRole, Qt::ForegroundRole, Qt::UserRole, Qt::UserRole + 1});
    }
    return int(changed.size());
}

// The pointer refers into rows_ and must not be kept across a reset, insertion or removal.
const LayerTableRow *LayerTableModel::row_at(int row) const {
    return row >= 0 && row < int(rows_.size()) ? &rows_[std::size_t(row)] : nullptr;
}

std::optional<QString> LayerTableModel::layer_id_at(int row) const {
    const LayerTableRow *r = row_at(row);
    return r && !r->layer_id.isEmpty() ? std::optional<QString>(r->layer_id) : std::nullopt;
}

std::optional<QString> LayerTableModel::track_id_at(int row) const {
    const LayerTableRow *r = row_at(row);
    return r && !r->track_id.isEmpty() ? std::optional<QString>(r->track_id) : std::nullopt;
}

// Rows without an id are left out, so list positions equal row numbers only while each row has
// one; mouseReleaseEvent relies on that match.
QStringList LayerTableModel::layer_ids() const {
    QStringList ids;
    for (const LayerTableRow &row : rows_)
        if (!row.layer_id.isEmpty()) ids.append(row.layer_id);
    return ids;
}

// ---- Widget -------------------------------------------------------------------------

LayerTableWidget::LayerTableWidget(int, int columns, ::QWidget *parent) : LocalizedPropertiesMixin(parent) {
    // The widget owns the model as its parent, since setModel takes no ownership. A smaller column
    // count keeps the leading headers, so column numbers keep their meaning.
    layer_model = new LayerTableModel(this);
    setModel(layer_model);
    if (columns > 0) layer_model->set_headers(layer_table_default_headers().mid(0, columns));
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Qt's item dragging stays off because the mouse handlers do the reordering; paintEvent draws
    // the drop mark in place of Qt's indicator.
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::DropOnly);
    setDropIndicatorShown(false);
}

int LayerTableWidget::update_rows_data(const QHash<QString, LayerTableRow> &rows, const std::vector<int> &columns,
                                       bool notify_visible_only) {
    if (!notify_visible_only) return layer_model->update_rows_data(rows, columns, true);
    // No dataChanged goes out on this path: the repaint makes this view read the new values, but
    // other listeners on the model hear nothing.
    const int changed = layer_model->update_rows_data(rows, columns, false);
    if (changed > 0) viewport()->update();
    return changed;
}

bool LayerTableWidget::select_layer_id(const std::optional<QString> &layer_id) {
    QItemSelectionModel *selection = selectionModel();
    if (!selection) return false;
    // Keeps a selection made from code from being reported like a user's. The view's own slots are
    // silenced too, which is why the viewport is updated by hand below.
    const QSignalBlocker blocker(selection);
    selection->clearSelection();
    const int row = layer_id ? layer_model->row_for_layer_id(*layer_id) : -1;
    if (row < 0) {
        selection->clearCurrentIndex();
        viewport()->update();
        return false;
    }
    selection->setCurrentIndex(layer_model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    viewport()->update();
    return true;
}

QStringList LayerTableWidget::moved_order(const QStringList &order, int source_row, int target_row) {
    QStringList out = order;
    if (source_row < 0 || source_row >= out.size()) return out;
    const QString entry = out.takeAt(source_row);
    // target_row is a gap counted before the entry is taken out, so a gap below the source moves
    // up by one. In A, B, C, D, taking row 0 to gap 3 gives B, C, A, D, while row 1 to gap 1 or 2
    // changes nothing.
    if (target_row > source_row) --target_row;
    out.insert(std::clamp<int>(target_row, 0, int(out.size())), entry);
    return out;
}

QStringList LayerTableWidget::local_files(const QMimeData *mime) const {
    QStringList files;
    if (!mime || !mime->hasUrls()) return files;
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) files.append(url.toLocalFile());
    return files;
}

// An empty table gives -1. Otherwise free space above the rows counts as the first row and space
// below them as the last.
int LayerTableWidget::drop_row_at(const QPointF &pos) const {
    const int count = layer_model->rowCount();
    if (count == 0) return -1;
    const int row = rowAt(int(pos.y()));
    if (row >= 0) return row;
    return pos.y() < 0 ? 0 : count - 1;
}

void LayerTableWidget::dragEnterEvent(QDragEnterEvent *event) {
    if (local_files(event->mimeData()).isEmpty()) {
        QTableView::dragEnterEvent(event);
        return;
    }
    // Holding a value, even the -1 of an empty table, marks a file drag in progress and makes
    // paintEvent draw the frame.
    external_drop_row_ = drop_row_at(event->position());
    viewport()->update();
    event->acceptProposedAction();
}

void LayerTableWidget::dragMoveEvent(QDragMoveEvent *event) {
    if (local_files(event->mimeData()).isEmpty()) {
        QTableView::dragMoveEvent(event);
        return;
    }
    external_drop_row_ = drop_row_at(event->position());
    viewport()->update();
    event->acceptProposedAction();
}

void LayerTableWidget::dragLeaveEvent(QDragLeaveEvent *event) {
    external_drop_row_.reset();
    viewport()->update();
    QTableView::dragLeaveEvent(event);
}

void LayerTableWidget::dropEvent(QDropEvent *event) {
    const QStringList files = local_files(event->mimeData());
    // The row comes from the last enter or move event, so the files go to the row that was framed.
    // Clearing it before the signals means listeners find the drag already over.
    const int row = external_drop_row_.value_or(-1);
    external_drop_row_.reset();
    viewport()->update();
    if (files.isEmpty()) {
        event->ignore();
        return;
    }
    // Each accepted drop sends both signals, so a listener connected to both gets the files twice.
    Q_EMIT files_dropped_to_row(files, row);
    Q_EMIT files_dropped(files);
    event->acceptProposedAction();
}

void LayerTableWidget::clear_reorder() {
    reorder_source_.reset();
    reorder_target_.reset();
    reorder_active_ = false;
}

void LayerTableWidget::mousePressEvent(QMouseEvent *event) {
    QTableView::mousePressEvent(event);
    clear_reorder();
    const int row = rowAt(int(event->position().y()));
    // A press only arms the reorder; mouseMoveEvent activates it. The base class has already
    // handled the press, so a plain click still selects.
    if (event->button() == Qt::LeftButton && row >= 0) {
        reorder_source_ = row;
        reorder_target_ = row;
        reorder_press_ = event->position();
    }
}

void LayerTableWidget::mouseMoveEvent(QMouseEvent *event) {
    if (!event->buttons().testFlag(Qt::LeftButton) || !reorder_source_) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    // Horizontal and vertical travel add up, so 3 px each way is enough. Once active, the drag
    // goes on even if the pointer comes back to the press.
    if (!reorder_active_ && (event->position() - reorder_press_).manhattanLength() < 6.0) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    reorder_active_ = true;
    viewport()->setCursor(Qt::ClosedHandCursor);
    const int y = int(event->position().y());
    const int count = layer_model->rowCount();
    const int row = rowAt(y);
    int target = 0;
    // The target is a gap, and the lower half of a row means the gap after it. If row 2 starts at
    // 60 and is 30 high, y = 74 gives 2 and y = 75 gives 3.
    if (row >= 0) target = y >= rowViewportPosition(row) + rowHeight(row) / 2 ? row + 1 : row;
    else target = y < 0 ? 0 : count;
    reorder_target_ = std::clamp(target, 0, count);
    viewport()->update();
    event->accept();
}

void LayerTableWidget::mouseReleaseEvent(QMouseEvent *event) {
    // Copied first because clear_reorder wipes the state, which must be gone before the signal so
    // that a repaint caused by a listener shows no reorder line.
    const bool active = reorder_active_;
    const std::optional<int> source = reorder_source_, target = reorder_target_;
    clear_reorder();
    viewport()->unsetCursor();
    viewport()->update();
    if (!active) {
        QTableView::mouseReleaseEvent(event);
        return;
    }
    const QStringList current = layer_model->layer_ids();
    const QStringList order = moved_order(current, source.value_or(-1), target.value_or(-1));
    // Dropping an entry back into its place sends nothing.
    if (order != current) Q_EMIT layer_order_changed(order);
    event->accept();
}

void LayerTableWidget::paintEvent(QPaintEvent *event) {
    QTableView::paintEvent(event);
    const bool empty = layer_model->rowCount() == 0;
    if (!empty && !external_drop_row_ && !(reorder_active_ && reorder_target_)) return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = viewport()->rect();
    if (empty) {
        QFont title_font = font();
        // pointSizeF() is -1 for a font sized in pixels. The floors here and below keep the sizes
        // positive: -1 + 1 = 0 becomes 10, and the message gets 9.
        title_font.setPointSizeF(std::max(10.0, title_font.pointSizeF() + 1.0));
        title_font.setBold(true);
        const QRect inset = area.adjusted(24, 30, -24, -24);
        painter.setFont(title_font);
        painter.setPen(QColor(QStringLiteral("#b5bdc7")));
        painter.drawText(inset, Qt::AlignHCenter | Qt::AlignTop, velmora::tr(empty_title));
        QFont message_font = title_font;
        message_font.setBold(false);
        message_font.setPointSizeF(std::max(8.0, title_font.pointSizeF() - 1.0));
        painter.setFont(message_font);
        painter.setPen(QColor(QStringLiteral("#7f8994")));
        painter.drawText(inset.adjusted(0, 30, 0, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, velmora::tr(empty_message));
    }
    if (external_drop_row_) {
        // The frame surrounds the whole viewport unless there is a row to mark.
        QRectF box = QRectF(area).adjusted(3, 3, -3, -3);
        if (!empty && *external_drop_row_ >= 0) {
            const int top = rowViewportPosition(*external_drop_row_);
            box = QRectF(1, top, area.width() - 2, rowHeight(*external_drop_row_)).adjusted(1, 1, -1, -1);
        }
        painter.setPen(QPen(QColor(QStringLiteral("#74a9c7")), 2));
        painter.setBrush(QColor(74, 132, 168, 45));
        painter.drawRoundedRect(box, 4, 4);
    }
    if (reorder_active_ && reorder_target_) {
        const int count = layer_model->rowCount();
        // The gap after the last row has no row to take a position from, so its line is drawn near
        // the viewport's bottom edge.
        const int y = *reorder_target_ < count ? rowViewportPosition(*reorder_target_) : area.bottom() - 2;
        painter.setPen(QPen(QColor(QStringLiteral("#4db8ff")), 3));
        painter.drawLine(0, y, area.width(), y);
    }
}

void LayerTableWidget::contextMenuEvent(QContextMenuEvent *event) {
    // rowAt gives -1 below the last row, so listeners must expect a menu request without a row.
    Q_EMIT context_menu_requested(rowAt(event->pos().y()), event->globalPos());
    event->accept();
}

void LayerTableWidget::keyPressEvent(QKeyEvent *event) {
    // Both keys are accepted here and so reach neither the table's own key handling nor a parent
    // widget.
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        Q_EMIT delete_requested();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace velmora::timeline
