#pragma once
// The layer list: one row per clip (enabled, track name, clip name, track
// video, track audio, track lock, kind, start, end) as a virtual table, so
// thousands of clips cost only the visible cells.  The main window builds
// the rows (`build_layer_table_row`) and keeps the table in step through a
// small patch interface whose notifications are grouped into contiguous
// runs.  The widget reports check-box clicks, row reordering, file drops,
// the Delete key and context-menu requests; it never edits the project.

#include "core/model.h"
#include "i18n/localized_qt.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPoint>
#include <QStringList>
#include <QTableView>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace velmora::timeline {

constexpr int LAYER_TABLE_COLUMNS = 9;
// Header source texts, translated when shown.
const QStringList &layer_table_default_headers();

// One row: the clip, its track, nine display texts and tooltips, the check
// boxes (none: the cell has no box) and whether the track is locked.
struct LayerTableRow {
    QString layer_id;
    QString track_id;
    QStringList cells;
    QStringList tooltips;
    std::array<std::optional<bool>, LAYER_TABLE_COLUMNS> checks{};
    bool locked = false;
    bool operator==(const LayerTableRow &) const = default;
};

// The kind label of column 6 (a source text; other kinds show themselves).
QString layer_kind_label(const LayerState &clip);
// The row of a clip.  `track` may be null (missing track); `track_has_visual`
// and `track_has_audio` are the track's capabilities; `format_time` formats
// the start and end.
LayerTableRow build_layer_table_row(const LayerState &clip, const TrackState *track, bool track_has_visual,
                                    bool track_has_audio, const std::function<QString(std::int64_t)> &format_time);

class LayerTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LayerTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    void set_headers(const QStringList &labels);
    void reset_rows(std::vector<LayerTableRow> rows);
    // Removes by id; 64 rows or 8 runs or more reset the model once.
    void remove_layer_ids(const QStringList &layer_ids);
    // Inserts at final positions, one notification per contiguous run.
    void insert_rows_data(std::vector<std::pair<int, LayerTableRow>> rows);
    // Replaces rows by id; equal rows are skipped.  Returns the changed count.
    int update_rows_data(const QHash<QString, LayerTableRow> &rows, const std::vector<int> &columns = {},
                         bool emit_change = true);

    int row_for_layer_id(const QString &layer_id) const { return row_by_id_.value(layer_id, -1); }
    QHash<QString, int> row_map() const { return row_by_id_; }
    std::optional<QString> layer_id_at(int row) const;
    std::optional<QString> track_id_at(int row) const;
    QStringList layer_ids() const;
    const LayerTableRow *row_at(int row) const;
    qint64 estimated_payload_bytes() const { return estimated_payload_bytes_; }

Q_SIGNALS:
    void check_state_changed(const QString &layer_id, const QString &track_id, int column, bool checked);

private:
    void rebuild_index();
    static qint64 estimate(const LayerTableRow &row);

    QStringList headers_;
    std::vector<LayerTableRow> rows_;
    QHash<QString, int> row_by_id_;
    qint64 estimated_payload_bytes_ = 0;
};

class LayerTableWidget : public ui::LocalizedPropertiesMixin<::QTableView> {
    Q_OBJECT
public:
    explicit LayerTableWidget(int rows = 0, int columns = 0, ::QWidget *parent = nullptr);

    LayerTableModel *layer_model = nullptr;  // owned by the widget
    QString empty_title = QStringLiteral("素材がありません");
    QString empty_message = QStringLiteral("動画を読み込むか、素材をここへドラッグ＆ドロップしてください。");

    void setHorizontalHeaderLabels(const QStringList &labels) { layer_model->set_headers(labels); }
    int rowCount() const { return layer_model->rowCount(); }
    void set_rows(std::vector<LayerTableRow> rows) { layer_model->reset_rows(std::move(rows)); }
    void remove_layer_ids(const QStringList &ids) { layer_model->remove_layer_ids(ids); }
    void insert_rows_data(std::vector<std::pair<int, LayerTableRow>> rows) { layer_model->insert_rows_data(std::move(rows)); }
    // With `notify_visible_only` the rows change silently and the viewport
    // repaints once: cheap for track-wide patches of many rows.
    int update_rows_data(const QHash<QString, LayerTableRow> &rows, const std::vector<int> &columns = {},
                         bool notify_visible_only = false);
    int row_for_layer_id(const QString &id) const { return layer_model->row_for_layer_id(id); }
    QHash<QString, int> row_map() const { return layer_model->row_map(); }
    std::optional<QString> layer_id_at(int row) const { return layer_model->layer_id_at(row); }
    std::optional<QString> track_id_at(int row) const { return layer_model->track_id_at(row); }
    qint64 estimated_payload_bytes() const { return layer_model->estimated_payload_bytes(); }
    // Selects the id's row without selection signals; false when it has none.
    bool select_layer_id(const std::optional<QString> &layer_id);
    static QStringList moved_order(const QStringList &order, int source_row, int target_row);

    std::optional<int> reorder_target_row() const { return reorder_active_ ? reorder_target_ : std::nullopt; }
    std::optional<int> external_drop_row() const { return external_drop_row_; }

Q_SIGNALS:
    void files_dropped_to_row(const QStringList &paths, int row);
    void files_dropped(const QStringList &paths);
    void delete_requested();
    void layer_order_changed(const QStringList &layer_ids);
    void context_menu_requested(int row, const QPoint &global_pos);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStringList local_files(const QMimeData *mime) const;
    int drop_row_at(const QPointF &pos) const;
    void clear_reorder();

    std::optional<int> reorder_source_;
    std::optional<int> reorder_target_;
    QPointF reorder_press_;
    bool reorder_active_ = false;
    std::optional<int> external_drop_row_;
};

}  // namespace velmora::timeline
