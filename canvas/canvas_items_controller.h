#pragma once
// Which clips have a canvas item, and which selected clips the canvas shows:
// the running state behind the lazily made canvas items (the ids made, the
// made and released counts, the eager switch) and behind a large selection
// that the canvas reduces (the clips selected on the canvas, the clips whose
// media work comes first, the reduction counts), with the rules that plan
// which items to make and release.
//
// The window builds one controller and answers its questions through a
// CanvasItemsHost; the controller runs the materialisation pass (one scene
// rebuild for many rows) and asks the host to make or drop each item, which
// needs the players, thumbnails and the scene.  The plain functions at the
// end build a clip's item and push a clip record to its item; the
// controller itself never touches an item, a clip record or the history.

#include "canvas/clip_placement.h"
#include "canvas/layer_item.h"
#include "core/model.h"
#include "core/ordered_map.h"

#include <QSizeF>

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>

namespace velmora::canvas {

// What the controller needs to know of one clip.
struct CanvasClipFacts {
    bool visual = false;      // the clip draws pixels
    std::int64_t z_index = 0;
    bool has_item = false;    // it holds a canvas item now
    bool has_player = false;  // a player feeds its item: the item stays
};

class CanvasItemsHost {
public:
    virtual ~CanvasItemsHost() = default;
    // The visual clips shown at the playhead (enabled, on a shown track).
    virtual QSet<QString> active_visual_ids() = 0;
    // The clip's facts; none when there is no such clip.
    virtual std::optional<CanvasClipFacts> clip_facts(const QString &layer_id) const = 0;
    // Makes and wires the clip's item and adds it to the scene (noting it
    // made); drops a kept item (noting it released).  Each tells whether it
    // did.
    virtual bool make_item(const QString &layer_id) = 0;
    virtual bool release_item(const QString &layer_id) = 0;
    // Many rows at once go to the scene as one rebuild; false when there is
    // no scene that could.
    virtual bool begin_bulk_update() = 0;
    virtual void end_bulk_update() = 0;
};

// Above this many items released in one pass, the scene's rows are rebuilt
// once instead of removed one by one.
inline constexpr qsizetype CANVAS_BULK_MATERIALIZATION_ROWS = 16;

// The three environment switches, read once when the canvas is made.
struct CanvasItemsSettings {
    bool lazy_items = true;        // VELMORA_EAGER_CANVAS_ITEMS=1 turns it off
    int selection_threshold = 64;  // VELMORA_SELECTION_CANVAS_THRESHOLD, at least 8
    int priority_limit = 16;       // VELMORA_SELECTION_PRIORITY_LIMIT, at least 4
    static CanvasItemsSettings from_environment();
};

// The items to make and to release, each in the order to do it.
struct MaterializationPlan {
    QStringList make;
    QStringList release;
};

class CanvasItemsController {
public:
    explicit CanvasItemsController(CanvasItemsHost &host) : host_(host) {}

    const CanvasItemsSettings &settings() const { return settings_; }
    void set_settings(const CanvasItemsSettings &settings) { settings_ = settings; }
    bool lazy_items() const { return settings_.lazy_items; }
    // Whether `count` clips arriving at once (a whole project handed over)
    // wait for their items until the playhead or the selection needs them,
    // as a loaded project's do: made at once, most would be released again
    // by the next selection, which rebuilds the whole scene.
    bool defers_items_of(qsizetype count) const {
        return settings_.lazy_items && count > CANVAS_BULK_MATERIALIZATION_ROWS;
    }

    // ---- items made and released
    const OrderedSet<QString> &materialized_ids() const { return materialized_; }
    qint64 materialized_total() const { return materialized_total_; }
    qint64 released_total() const { return released_total_; }
    // An item was made for the clip (counted once per call).
    void note_materialized(const QString &layer_id);
    // Items made in one go by a restore road (any range of ids).
    template <class Ids>
    void note_materialized_all(const Ids &layer_ids) {
        for (const QString &id : layer_ids) materialized_.insert(id);
        materialized_total_ += qint64(std::size(layer_ids));
    }
    // The clip's item was dropped to save memory (counted).
    void note_released(const QString &layer_id);
    // The clip left the project, or the project closed: not counted.
    void forget(const QString &layer_id) { materialized_.remove(layer_id); }
    void forget_all() { materialized_.clear(); }
    // Whether a lazily kept item may be dropped: never for a clip the canvas
    // shows selected.
    bool may_release(const QString &layer_id) const { return !canvas_selection_.contains(layer_id); }

    // Which items to make and release so that exactly the active clips
    // (`active_ids`, or the host's answer when none), the clips selected on
    // the canvas and the clips with a player hold one.  Ids of clips that
    // no longer exist leave the made set.  Empty with eager items.
    MaterializationPlan plan_materialization(const std::optional<QSet<QString>> &active_ids = std::nullopt);
    // Carries the plan out through the host: items made first, then
    // released, as one scene rebuild when more than
    // CANVAS_BULK_MATERIALIZATION_ROWS items are released.
    void refresh_materialization(const std::optional<QSet<QString>> &active_ids = std::nullopt);

    // ---- selection on the canvas
    // Reduces the selection for the canvas (virtualize_selection over the
    // existing selected clips in id order) and keeps the answer.
    SelectionVirtualization configure_selection(const QSet<QString> &selected, const std::optional<QString> &primary_id);
    const OrderedSet<QString> &canvas_selection_ids() const { return canvas_selection_; }
    const OrderedSet<QString> &priority_ids() const { return priority_; }
    bool selection_virtualized() const { return virtualized_; }
    qint64 virtualized_total() const { return virtualized_total_; }
    qint64 virtualized_max() const { return virtualized_max_; }
    // The project closed: no selection on the canvas.
    void clear_selection();

private:
    CanvasItemsHost &host_;
    CanvasItemsSettings settings_;
    OrderedSet<QString> materialized_;
    qint64 materialized_total_ = 0;
    qint64 released_total_ = 0;
    OrderedSet<QString> canvas_selection_;
    OrderedSet<QString> priority_;
    bool virtualized_ = false;
    qint64 virtualized_total_ = 0;
    qint64 virtualized_max_ = 0;
};

// ---- building items and pushing clip records to them ----------------------

// The item of a visual clip, of the class the canvas in use takes: an image item with its picture read from the
// clip's path, or a text, matte or shape item with its content, or a video
// item sized to `video_size` when known.  None for a clip that draws
// nothing or an image that cannot be read.  A text picture that cannot be
// made leaves the item without it and its (source) message in `error`.
std::unique_ptr<LayerItem> build_layer_item(const LayerState &state, const std::optional<QSizeF> &video_size,
                                            QString *error, CanvasClass item_class);
// The generated content (text, matte, shape) of the clip pushed to its
// item; the (source) message of a picture that cannot be made, if any.
std::optional<QString> push_item_content(LayerItem &item, const LayerState &state);

// Where and how a clip's item is shown at the playhead.
struct ItemPlacement {
    std::int64_t playhead_ms = 0;
    bool track_locked = false;
    // Every transform value set at once (a restore, a new item) rather than
    // one by one.
    bool force_resync = false;
    double canvas_width = 1.0;
    double canvas_height = 1.0;
};
// The aspect lock, lock, crop, box, warp, rotation, mirrors and anchor, the
// opacity (with fades) and the stacking of the clip at the playhead pushed
// to its item.  Returns the opacity shown.
double push_item_transform(LayerItem &item, const LayerState &state, const ItemPlacement &placement);

}  // namespace velmora::canvas
