#pragma once
// The layer table's running state: the table widget it builds, the row of
// each clip, whether the rows are stale, the full refresh and the per-clip
// patch that follow the project model's announcements, the selection shown
// in the table, and the counters the performance log reads.  The main
// window builds one with a host adapter (mainwindow_layer_table.cpp); the
// tests drive it on a fake host.
//
// The controller edits nothing: a check box or a row chosen in the table is
// reported to the host, which decides.

#include "core/model.h"
#include "core/host_services.h"
#include "core/ordered_map.h"
#include "timeline/layer_table.h"
#include "timeline/timeline_rows_follower.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

namespace velmora::timeline {

// A live clip as the table shows it: its record and whether its source has
// an audio stream.
struct LayerTableClip {
    const LayerState *clip = nullptr;
    bool has_audio_stream = false;
};

class LayerTableHost {
public:
    virtual ~LayerTableHost() = default;
    // The live clips in project order; the records stay valid for the call.
    virtual std::vector<LayerTableClip> table_clips() const = 0;
    // The live tracks in project order.
    virtual std::vector<const TrackState *> table_tracks() const = 0;
    // A start or end time as the sequence shows it.
    virtual QString format_time(std::int64_t ms) const = 0;
    // Whether the layer page is in front; the table waits while it is not.
    virtual bool table_page_active() const = 0;
    virtual std::optional<QString> selected_layer_id() const = 0;
    // The flag the inspector shares: set while the rows are rebuilt, so the
    // widgets' change signals are not taken for the user's.
    virtual bool updating_rows() const = 0;
    virtual void set_updating_rows(bool updating) = 0;
    // The user chose a row.
    virtual void layer_chosen(const QString &layer_id) = 0;
    // The user clicked a check box (column 0: the clip's switch, 5: the
    // track's lock).  The arguments are copies the host may keep.
    virtual void check_state_changed(const QString &layer_id, const QString &track_id, int column, bool checked) = 0;
};

// The counters of the table's work, read by the performance log.
struct LayerTableCounters {
    std::int64_t full_refresh_total = 0;
    std::int64_t full_refresh_rows_total = 0;
    std::int64_t full_refresh_blocked_total = 0;
    std::int64_t patch_total = 0;
    std::int64_t patch_rows_total = 0;
};

// What changed since the rows were last brought up to date.  Ids that name
// no live clip are skipped.
struct LayerTablePatch {
    QStringList changed_ids;  // kept clips whose record changed
    QStringList added_ids;
    QStringList removed_ids;
    // Tracks whose rows are all rebuilt (a lock, a switch, a name, a clip
    // that left or joined them).
    QSet<QString> affected_track_ids;
    // The columns the track rows' change touches; empty: all.
    std::vector<int> affected_columns;
    bool force_full = false;
    QString metric_prefix = QStringLiteral("history-patch");
};

class LayerTableController : public QObject {
    Q_OBJECT
public:
    // Holds every patch back (each only marks the rows stale) while a
    // rebuild of the whole project runs; `release_with_refresh` then
    // rebuilds the rows once, or, while the layer page is not in front,
    // leaves them stale for when it shows.  A hold left by an exception
    // keeps the rows marked stale.
    class RebuildHold {
    public:
        explicit RebuildHold(LayerTableController &controller) : controller_(&controller) { ++controller.holds_; }
        ~RebuildHold() {
            if (LayerTableController *controller = release()) controller->dirty_ = true;
        }
        RebuildHold(const RebuildHold &) = delete;
        RebuildHold &operator=(const RebuildHold &) = delete;
        void release_with_refresh(const QString &caller, const QString &reason) {
            LayerTableController *controller = release();
            if (controller && controller->holds_ == 0) controller->refresh_when_shown(caller, reason);
        }

    private:
        LayerTableController *release() {
            if (!held_) return nullptr;
            held_ = false;
            LayerTableController *controller = controller_.data();
            if (controller) --controller->holds_;
            return controller;
        }
        QPointer<LayerTableController> controller_;
        bool held_ = true;
    };

    // The host outlives the controller.
    LayerTableController(LayerTableHost &host, HostServices &services, QObject *parent = nullptr);

    // Builds the table (owned by `parent`, one row per clip, single row
    // selection, no editing) and wires its selection, check boxes and row
    // drags.  Stale rows are rebuilt as the table is shown, whichever road
    // shows it (its page chosen, the panel or a workspace shown).  A check box or a row order the project does not take (a
    // locked track, a question cancelled) leaves the table showing the
    // user's click: its rows are rebuilt from the project.
    LayerTableWidget *create_table(::QWidget *parent);
    // The rows follow the model's announcements: clips that came, went or
    // changed, and every row of a track that changed or that a clip left
    // or joined; all of them when the change's maker asked for it.  Connect
    // it after the clip runtimes follow the model, which the host's clips
    // come from.
    void follow_project(const ProjectModel &model);
    LayerTableWidget *table() const { return table_; }

    // Rebuilds every row, then shows the selection.  Clears the stale mark.
    // Timed as "layer-table-model-reset" under the requesting operation's
    // name (`caller`).
    void refresh(const QString &caller = QStringLiteral("unknown"), bool forced = false, const QString &reason = {});
    // The same while the layer page is in front; otherwise only marks the
    // rows stale (a project of thousands of clips costs a rebuild no one
    // sees).
    void refresh_when_shown(const QString &caller, const QString &reason);
    // Rows of the changed clips (and every clip of the affected tracks)
    // brought to their sorted places; a full refresh when the table is
    // stale, and only a stale mark while the layer page is not in front.
    // A patch of track rows alone changes them silently and repaints only
    // what is in view.  Timed as "<metric_prefix>-layer-model".
    void patch(const QStringList &changed_ids, const QSet<QString> &affected_track_ids,
               const QString &metric_prefix = QStringLiteral("history-patch"));
    // The same for clips added and removed too: the rows of removed clips
    // go, those of added and changed clips are inserted at their sorted
    // places, and every other row stays the row it was (its selection
    // with it).  A change that reorders untouched rows (tracks reordered)
    // rebuilds every row instead.
    void patch(const LayerTablePatch &request);
    // Shows the host's selected clip without selection signals.
    void restore_selection();

    bool is_dirty() const { return dirty_; }
    void mark_dirty() { dirty_ = true; }
    // Forgets the rows of a closed project; the next showing rebuilds them.
    void forget_rows();

    const OrderedMap<QString, int> &row_by_id() const { return row_by_id_; }
    std::optional<QString> layer_id_at(int row) const;
    std::optional<QString> track_id_at(int row) const;
    const LayerTableCounters &counters() const { return counters_; }

Q_SIGNALS:
    // The user dragged a row: the clips' order, top row first.
    void layer_order_requested(const QStringList &layer_ids);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void on_selection_changed();
    void follow(const ChangeSet &changes);
    // Runs a user's request; rebuilds the rows when it brought no row anew.
    // Sends a request of the table; when the project took nothing (no row
    // followed it), `put_back` shows the model's rows again.
    void send_request(const std::function<void()> &send, const std::function<void()> &put_back);
    void copy_row_map();

    LayerTableHost &host_;
    HostServices &services_;
    QPointer<LayerTableWidget> table_;
    OrderedMap<QString, int> row_by_id_;
    bool dirty_ = true;
    bool syncing_selection_ = false;
    int holds_ = 0;
    // Counts every refresh and patch asked for.
    std::uint64_t row_updates_ = 0;
    QPointer<const ProjectModel> model_;
    LayerTableCounters counters_;
};

}  // namespace velmora::timeline
