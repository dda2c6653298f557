// The layer table's rows kept in step with the clips, and the table's
// selection routed to the host.
#include "timeline/layer_table_controller.h"

#include "timeline/layer_table.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHash>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <algorithm>
#include <utility>

namespace velmora::timeline {

namespace {

// A patch logs its time past the first, a full rebuild past the second (ms).
constexpr double LAYER_TABLE_PATCH_METRIC_THRESHOLD_MS = 4.0;
constexpr double LAYER_TABLE_RESET_METRIC_THRESHOLD_MS = 8.0;

// What a refresh needs of the live clips, gathered once: the capabilities
// of each track and the table order (by track as displayed, then start).
struct LayerTableContext {
    QHash<QString, std::pair<bool, bool>> capabilities;  // (has visual, has audio) by track id
    QHash<QString, const TrackState *> tracks;
    std::vector<const LayerState *> order;
};

LayerTableContext layer_table_context(const std::vector<LayerTableClip> &clips,
                                      const std::vector<const TrackState *> &tracks) {
    LayerTableContext context;
    for (const LayerTableClip &entry : clips) {
        if (!entry.clip) continue;
        const LayerState &clip = *entry.clip;
        auto &[visual, audio] = context.capabilities[clip.track_id];
        visual = visual || clip.has_visual();
        audio = audio || (clip.has_audio_source() && entry.has_audio_stream);
        context.order.push_back(&clip);
    }
    std::vector<const TrackState *> ordered;
    for (const TrackState *track : tracks) {
        if (!track) continue;
        ordered.push_back(track);
        context.tracks.insert(track->track_id, track);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const TrackState *a, const TrackState *b) { return a->order > b->order; });
    QHash<QString, int> rank;
    for (int i = 0; i < int(ordered.size()); ++i) rank.insert(ordered[std::size_t(i)]->track_id, i);
    const int missing = int(ordered.size());
    // Sort keys computed once per clip, not once per comparison.
    struct Key {
        int rank;
        std::int64_t start;
        const LayerState *clip;
    };
    std::vector<Key> keys;
    keys.reserve(context.order.size());
    for (const LayerState *clip : context.order) keys.push_back({rank.value(clip->track_id, missing), clip->start_ms, clip});
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key &a, const Key &b) { return a.rank != b.rank ? a.rank < b.rank : a.start < b.start; });
    for (std::size_t i = 0; i < keys.size(); ++i) context.order[i] = keys[i].clip;
    return context;
}

LayerTableRow layer_table_row_for(const LayerTableHost &host, const LayerState &clip, const LayerTableContext &context) {
    const auto [visual, audio] = context.capabilities.value(clip.track_id);
    return build_layer_table_row(clip, context.tracks.value(clip.track_id, nullptr), visual, audio,
                                 [&host](std::int64_t ms) { return host.format_time(ms); });
}

// Sets the host's shared updating flag for a scope and puts back what it was.
class UpdatingRows {
public:
    explicit UpdatingRows(LayerTableHost &host) : host_(host), previous_(host.updating_rows()) {
        host_.set_updating_rows(true);
    }
    ~UpdatingRows() { host_.set_updating_rows(previous_); }
    UpdatingRows(const UpdatingRows &) = delete;
    UpdatingRows &operator=(const UpdatingRows &) = delete;

private:
    LayerTableHost &host_;
    bool previous_;
};

}  // namespace

LayerTableController::LayerTableController(LayerTableHost &host, HostServices &services, QObject *parent)
    : QObject(parent), host_(host), services_(services) {}

LayerTableWidget *LayerTableController::create_table(::QWidget *parent) {
    auto *table = new LayerTableWidget(0, LAYER_TABLE_COLUMNS, parent);
    table->setHorizontalHeaderLabels(layer_table_default_headers());
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setMinimumHeight(220);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { on_selection_changed(); });
    connect(table->layer_model, &LayerTableModel::check_state_changed, this,
            [this](QString layer_id, QString track_id, int column, bool checked) {
                // Copies: the handler rebuilds the model whose row strings
                // the signal's arguments point into.
                if (host_.updating_rows()) return;
                // A refused box is put back on its own row (the clip's box)
                // or on its track's rows (the track's boxes), not by
                // rebuilding a table of thousands of rows.
                send_request([&] { host_.check_state_changed(layer_id, track_id, column, checked); }, [&] {
                    if (column == 0)
                        patch({layer_id}, {}, QStringLiteral("layer-check-revert"));
                    else
                        patch({}, {track_id}, QStringLiteral("track-check-revert"));
                });
            });
    connect(table, &LayerTableWidget::layer_order_changed, this, [this](const QStringList &ids) {
        send_request([&] { Q_EMIT layer_order_requested(ids); },
                     [this] { refresh(QStringLiteral("request-not-taken")); });
    });
    table->installEventFilter(this);
    table_ = table;
    return table;
}

bool LayerTableController::eventFilter(QObject *watched, QEvent *event) {
    // Rows left stale while the page was behind another are rebuilt before
    // the table is first painted again.
    if (watched == table_ && event->type() == QEvent::Show && dirty_ && holds_ == 0)
        refresh(QStringLiteral("table-shown"), false, QStringLiteral("shown"));
    return QObject::eventFilter(watched, event);
}

void LayerTableController::refresh_when_shown(const QString &caller, const QString &reason) {
    if (!host_.table_page_active()) {
        dirty_ = true;
        return;
    }
    refresh(caller, true, reason);
}

void LayerTableController::send_request(const std::function<void()> &send, const std::function<void()> &put_back) {
    const std::uint64_t before = row_updates_;
    send();
    if (row_updates_ == before) put_back();
}

void LayerTableController::follow_project(const ProjectModel &model) {
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = &model;
    connect(&model, &ProjectModel::changed, this, &LayerTableController::follow);
}

void LayerTableController::follow(const ChangeSet &changes) {
    // A recalculated duration moves no clip.
    if (!model_ || changes.derived_timing) return;
    const QString &prefix = changes.metric_prefix;
    if (view_rebuild_of(changes) == ViewRebuild::Whole) {
        const double started = services_.now();
        refresh(QStringLiteral("_restore_history_patch"), true, QStringLiteral("history-project-structure"));
        services_.record_metric(prefix + QStringLiteral("-layer-table"), started, QStringLiteral("mode=full"), 4.0);
        return;
    }
    const bool tracks_changed =
        !changes.changed_tracks.isEmpty() || !changes.added_tracks.isEmpty() || !changes.removed_tracks.isEmpty();
    if (!changes.structure && !tracks_changed && changes.changed_clips.isEmpty()) return;
    // The page may not be in front: the patch then only marks the rows stale.
    const ProjectState &state = model_->state();
    LayerTablePatch rows;
    rows.added_ids = QStringList(changes.added_clips.begin(), changes.added_clips.end());
    rows.removed_ids = QStringList(changes.removed_clips.begin(), changes.removed_clips.end());
    rows.affected_track_ids = changes.changed_tracks + changes.added_tracks;
    for (const QString &id : changes.changed_clips) {
        if (changes.added_clips.contains(id)) continue;
        rows.changed_ids.append(id);
        // Both rows of a clip that changed tracks are redrawn.
        const LayerState *clip = state.layers.find(id);
        const int *row = row_by_id_.find(id);
        const std::optional<QString> shown = row ? track_id_at(*row) : std::nullopt;
        if (clip && shown && *shown != clip->track_id) rows.affected_track_ids << *shown << clip->track_id;
    }
    rows.metric_prefix = prefix;
    patch(rows);
}

void LayerTableController::patch(const QStringList &changed_ids, const QSet<QString> &affected_track_ids,
                                 const QString &metric_prefix) {
    LayerTablePatch request;
    request.changed_ids = changed_ids;
    request.affected_track_ids = affected_track_ids;
    request.metric_prefix = metric_prefix;
    patch(request);
}

void LayerTableController::patch(const LayerTablePatch &request) {
    ++row_updates_;
    if (!table_) return;
    if (holds_ > 0 || !host_.table_page_active()) {
        // Table work waits until the page comes to the front (or the
        // rebuild that holds it ends), which rebuilds it once.
        dirty_ = true;
        return;
    }
    if (request.force_full || dirty_) {
        refresh(request.metric_prefix, request.force_full);
        return;
    }
    const double started = services_.now();
    const UpdatingRows updating(host_);
    const LayerTableContext context = layer_table_context(host_.table_clips(), host_.table_tracks());

    // Touched clips: the changed and added ones that exist; their rows are
    // taken out and put back at their sorted places.
    QHash<QString, const LayerState *> live;
    live.reserve(qsizetype(context.order.size()));
    for (const LayerState *clip : context.order) live.insert(clip->layer_id, clip);
    QSet<QString> touched;
    int changed_count = 0;
    int added_count = 0;
    for (const QString &id : request.added_ids) {
        if (live.contains(id) && !touched.contains(id)) {
            touched.insert(id);
            ++added_count;
        }
    }
    for (const QString &id : request.changed_ids) {
        if (live.contains(id) && !touched.contains(id)) {
            touched.insert(id);
            ++changed_count;
        }
    }
    // A clip that joins or leaves a track may change what the track offers
    // (its V and A boxes): that track's rows are rebuilt too.
    QSet<QString> affected_tracks = request.affected_track_ids;
    QStringList removed;
    QSet<QString> removed_set;
    for (const QString &id : request.removed_ids) {
        const int row = table_->row_for_layer_id(id);
        if (row < 0 || live.contains(id) || removed_set.contains(id)) continue;
        removed.append(id);
        removed_set.insert(id);
        if (const auto track = table_->track_id_at(row)) affected_tracks.insert(*track);
    }
    for (const QString &id : request.added_ids)
        if (const LayerState *clip = live.value(id)) affected_tracks.insert(clip->track_id);

    std::vector<std::pair<int, LayerTableRow>> inserted;
    QHash<QString, LayerTableRow> track_rows;
    QStringList untouched_final;
    untouched_final.reserve(qsizetype(context.order.size()));
    for (int index = 0; index < int(context.order.size()); ++index) {
        const LayerState &clip = *context.order[std::size_t(index)];
        if (touched.contains(clip.layer_id)) {
            inserted.emplace_back(index, layer_table_row_for(host_, clip, context));
            continue;
        }
        untouched_final.append(clip.layer_id);
        if (affected_tracks.contains(clip.track_id)) track_rows.insert(clip.layer_id, layer_table_row_for(host_, clip, context));
    }
    // The rows that stay must already stand in their final order; when they
    // do not (tracks reordered, a clip left unnamed), every row is rebuilt.
    QStringList untouched_now;
    untouched_now.reserve(table_->rowCount());
    for (const QString &id : table_->layer_model->layer_ids())
        if (!touched.contains(id) && !removed_set.contains(id)) untouched_now.append(id);
    if (untouched_now != untouched_final) {
        refresh(request.metric_prefix);
        return;
    }

    const QString columns_text = [&] {
        if (request.affected_columns.empty()) return QStringLiteral("all");
        QStringList parts;
        for (const int column : request.affected_columns) parts << QString::number(column);
        return parts.join(u',');
    }();
    const qsizetype touched_count = qsizetype(inserted.size());
    if (touched_count == 0 && removed.isEmpty()) {
        if (track_rows.isEmpty()) return;
        // Track rows alone (a lock, a switch): no per-row notification; the
        // view repaints what it shows.
        table_->update_rows_data(track_rows, request.affected_columns, true);
        ++counters_.patch_total;
        counters_.patch_rows_total += track_rows.size();
        services_.record_metric(request.metric_prefix + QStringLiteral("-layer-model"), started,
                                QStringLiteral("changed=0 added=0 removed=0 rows=%1 batch=1 visible_repaint=1 columns=%2")
                                    .arg(track_rows.size())
                                    .arg(columns_text),
                                LAYER_TABLE_PATCH_METRIC_THRESHOLD_MS);
        return;
    }
    {
        // The view repaints once, after every step.
        table_->setUpdatesEnabled(false);
        const auto enable = qScopeGuard([this] {
            if (table_) table_->setUpdatesEnabled(true);
        });
        // Clips that keep their row are replaced in place when nothing comes
        // or goes: structural row changes make the view walk all its rows.
        const bool rows_stay = removed.isEmpty() && added_count == 0 &&
                               std::all_of(inserted.begin(), inserted.end(), [&](const auto &pair) {
                                   return table_->row_for_layer_id(pair.second.layer_id) == pair.first;
                               });
        if (rows_stay) {
            for (auto &[index, row] : inserted) track_rows.insert(row.layer_id, std::move(row));
        } else {
            QStringList taken_out = removed;
            for (const auto &[index, row] : inserted)
                if (table_->row_for_layer_id(row.layer_id) >= 0) taken_out.append(row.layer_id);
            table_->remove_layer_ids(taken_out);
            table_->insert_rows_data(std::move(inserted));
            copy_row_map();
        }
        if (!track_rows.isEmpty()) table_->update_rows_data(track_rows, rows_stay ? std::vector<int>{} : request.affected_columns);
        copy_row_map();
        restore_selection();
    }
    qsizetype track_only_rows = 0;
    for (auto it = track_rows.constBegin(); it != track_rows.constEnd(); ++it)
        if (!touched.contains(it.key())) ++track_only_rows;
    ++counters_.patch_total;
    counters_.patch_rows_total += touched_count + track_only_rows;
    services_.record_metric(request.metric_prefix + QStringLiteral("-layer-model"), started,
                            QStringLiteral("changed=%1 added=%2 removed=%3 rows=%4 batch=%5 columns=%6")
                                .arg(changed_count)
                                .arg(added_count)
                                .arg(removed.size())
                                .arg(touched_count + track_only_rows)
                                .arg(affected_tracks.isEmpty() ? 0 : 1)
                                .arg(columns_text),
                            LAYER_TABLE_PATCH_METRIC_THRESHOLD_MS);
}

void LayerTableController::refresh(const QString &caller, bool forced, const QString &reason) {
    ++row_updates_;
    dirty_ = false;
    if (!table_) return;
    const double started = services_.now();
    {
        const UpdatingRows updating(host_);
        const LayerTableContext context = layer_table_context(host_.table_clips(), host_.table_tracks());
        std::vector<LayerTableRow> rows;
        rows.reserve(context.order.size());
        for (const LayerState *clip : context.order) rows.push_back(layer_table_row_for(host_, *clip, context));
        table_->setUpdatesEnabled(false);
        table_->set_rows(std::move(rows));
        table_->setUpdatesEnabled(true);
        ++counters_.full_refresh_total;
        counters_.full_refresh_rows_total += table_->rowCount();
        copy_row_map();
        restore_selection();
    }
    services_.record_metric(QStringLiteral("layer-table-model-reset"), started,
                            QStringLiteral("caller=%1 rows=%2 force=%3 reason=%4")
                                .arg(caller)
                                .arg(table_->rowCount())
                                .arg(forced ? 1 : 0)
                                .arg(reason.isEmpty() ? QStringLiteral("-") : reason),
                            LAYER_TABLE_RESET_METRIC_THRESHOLD_MS);
}

void LayerTableController::restore_selection() {
    if (!table_) return;
    const bool previous = std::exchange(syncing_selection_, true);
    table_->select_layer_id(host_.selected_layer_id());
    syncing_selection_ = previous;
}

void LayerTableController::forget_rows() {
    row_by_id_.clear();
    dirty_ = true;
}

std::optional<QString> LayerTableController::layer_id_at(int row) const {
    return table_ ? table_->layer_id_at(row) : std::nullopt;
}

std::optional<QString> LayerTableController::track_id_at(int row) const {
    return table_ ? table_->track_id_at(row) : std::nullopt;
}

void LayerTableController::on_selection_changed() {
    if (syncing_selection_ || host_.updating_rows()) return;
    if (!table_ || !table_->selectionModel()) return;
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    if (const auto id = table_->layer_id_at(rows.first().row())) host_.layer_chosen(*id);
}

void LayerTableController::copy_row_map() {
    row_by_id_.clear();
    const QHash<QString, int> map = table_->row_map();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) row_by_id_.insert_or_assign(it.key(), it.value());
}

}  // namespace velmora::timeline
