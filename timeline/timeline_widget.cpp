// The timeline widget: construction, the intake of tracks and clips, the
// setters, the view operations and the clip index upkeep.
#include "timeline/timeline_widget.h"
#include "timeline/timeline_interactions.h"
#include "timeline/timeline_payloads.h"

#include "core/numeric.h"
#include "core/sequence_timecode.h"
#include "core/value_conversion.h"
#include "i18n/localization.h"

#include <QResizeEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velmora::timeline {

using namespace velmora::sequence_timecode;

namespace {

// Exactly "1" turns a switch on; an unset variable, "0" or "true" leaves it off.
bool environment_switch_on(const char *name) { return qEnvironmentVariable(name) == QStringLiteral("1"); }

constexpr std::int64_t RULER_HEIGHT_PX = 60;
constexpr int TIMELINE_TOP_MARGIN_PX = 8;

}  // namespace

TimelineWidget::TimelineWidget(::QWidget *parent) : ui::QWidget(parent) {
    // The requests travel by value through queued connections and spies.
    register_timeline_request_types();
    setMinimumHeight(240);
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    // Both switches are read once: flipping them mid-run would leave the
    // index and the images half built.
    _timeline_virtualization_enabled = !environment_switch_on("NOVUE_DISABLE_TIMELINE_VIRTUALIZATION");
    _virtual_stats.enabled = _timeline_virtualization_enabled;
    _timeline_static_cache_enabled = !environment_switch_on("NOVUE_DISABLE_TIMELINE_STATIC_CACHE");
    // Gives the row geometry its top offset before the first tracks arrive, as events and size
    // queries can come earlier.
    _rows.rebuild({}, _timeline_top);
    _timeline_thumbnails = new TimelineThumbnailPreloader(this);
    // Only the tracks that asked lose their cached image; the repaints of
    // one 16 ms burst of ready stills arrive here as one.
    connect(_timeline_thumbnails, &TimelineThumbnailPreloader::tracks_ready, this, [this](const QSet<QString> &track_ids) {
        _invalidate_timeline_static_tracks(track_ids);
        update();
    });
}

// A snapshot by value, so it has to be taken again after the zoom, centre, duration or width
// changes. set_zoom_factor relies on this: it computes the new centre from a snapshot that still
// has the old zoom.
TimelineViewport TimelineWidget::_viewport() const {
    TimelineViewport v;
    v.duration_ms = duration_ms;
    v.zoom_factor = zoom_factor;
    v.view_center_ms = view_center_ms;
    v.widget_width = double(width());
    v.header_width = _header_width;
    return v;
}

// ---- Intake ----------------------------------------------------------------

void TimelineWidget::set_timeline_tracks(std::vector<TrackPtr> tracks) {
    // send_gesture compares this number before and after a request, so an intake has to raise it
    // even when the tracks turn out the same.
    ++_rows_revision;
    clear_timeline_static_cache();
    // The parameter is a copy of the list, so callers may hand timeline_tracks itself back in to
    // force a full rebuild. The track records are shared, not copied.
    timeline_tracks = std::move(tracks);
    if (_timeline_thumbnails) _timeline_thumbnails->reset();

    QSet<QString> present;
    for (const TrackPtr &track : timeline_tracks) {
        if (!track->track_id.isEmpty()) present.insert(track->track_id);
    }
    _timeline_static_cache.retain_revisions(present);
    // Revisions of surviving tracks are raised rather than restarted, so an image keyed by an
    // earlier revision cannot match the new content.
    for (const QString &id : present) _timeline_static_cache.bump_revision(id);

    // Heights of tracks that left are forgotten; if such a track returns later it is treated as
    // new.
    for (auto it = _track_heights.begin(); it != _track_heights.end();) {
        it = present.contains(it.key()) ? std::next(it) : _track_heights.erase(it);
    }
    for (const TrackPtr &track : timeline_tracks) {
        if (track->track_id.isEmpty()) continue;
        // A height the user dragged wins over what the record offers.
        std::int64_t requested = _track_height;
        if (auto stored = _track_heights.find(track->track_id); stored != _track_heights.end()) {
            requested = stored.value();
        } else if (track->display_height) {
            requested = *track->display_height;
        }
        // The result is stored, so a record's display_height counts only the first time a track id
        // is seen. A track stored at 60 stays at 60 when a later intake offers 90.
        _track_heights[track->track_id] = clamp_track_height(requested);
    }
    // Row geometry reads the heights stored just above, and the minimum height below reads the row
    // geometry, so this order matters.
    _rebuild_track_geometry_cache();
    _rebuild_clip_records();
    if (_timeline_virtualization_enabled) {
        _rebuild_timeline_virtual_indexes();
    } else {
        _set_track_clip_index_state_disabled();
    }
    _refresh_timeline_thumbnail_preloads_for_visible_window(true);
    _recalculate_timeline_minimum_height();
    update();
}

// With virtualization off there are no interval indexes to keep, but the clip total still feeds
// the statistics. The dirty flag is cleared because nothing is waiting to be rebuilt.
void TimelineWidget::_set_track_clip_index_state_disabled() {
    _track_clip_indexes.clear();
    std::int64_t total = 0;
    for (const TrackPtr &track : timeline_tracks) total += std::int64_t(track->clips.size());
    _virtual_stats.total_clips = total;
    _timeline_virtual_index_dirty = false;
}

// Maps a layer id to its row, track and clip. If an id occurs twice, the later row or the later
// clip in a row wins. The stored row numbers go stale as soon as rows move, so a change of order
// needs a full rebuild.
void TimelineWidget::_rebuild_clip_records() {
    _clip_records_by_id.clear();
    for (int row = 0; row < int(timeline_tracks.size()); ++row) {
        const TrackPtr &track = timeline_tracks[std::size_t(row)];
        for (const ClipPtr &clip : track->clips) {
            if (!clip->layer_id.isEmpty()) _clip_records_by_id.insert(clip->layer_id, ClipRecord{row, track, clip});
        }
    }
}

// Works only when the receiver answers before send returns, by handing in tracks or a patch, which
// raises _rows_revision. A reply that arrives later through a queued connection is reported here
// as not taken.
void TimelineWidget::send_gesture(const std::function<void()> &send) {
    const std::uint64_t before = _rows_revision;
    send();
    if (_rows_revision == before) Q_EMIT gesture_not_taken();
}

void TimelineWidget::patch_timeline_data(const TimelinePatch &patch) {
    // Raised before looking at the contents, so even an empty patch counts as an answer to a
    // gesture; the patch counters below leave empty ones out.
    ++_rows_revision;
    if (!patch.clip_updates.empty() || !patch.removed_layer_ids.isEmpty() || !patch.track_updates.empty() ||
        !patch.added_tracks.empty() || !patch.removed_track_ids.isEmpty() || !patch.track_order.isEmpty()) {
        ++_patch_total;
        _patch_clips_total += timeline_patch_clip_count(patch);
    }
    // Updated clips are taken out along with the removed ones and put back further down. That one
    // path covers a change in place as well as a move to another track.
    QSet<QString> target_ids = patch.removed_layer_ids;
    for (const auto &[id, clip] : patch.clip_updates) target_ids.insert(id);
    QSet<QString> removed_tracks;
    for (const QString &id : patch.removed_track_ids) {
        if (!id.isEmpty()) removed_tracks.insert(id);
    }
    std::vector<std::pair<int, TrackPtr>> added;
    for (const auto &[index, track] : patch.added_tracks) {
        if (track.track_id.isEmpty()) continue;
        // A deep copy, so later changes to the widget's record do not reach the caller's patch.
        // Negative positions become 0.
        added.emplace_back(std::max(0, index), std::make_shared<TimelineTrack>(track.deep_copy()));
    }

    // Two sets are kept apart: image_tracks need a new picture, clip_tracks have a clip list that
    // changes. A track whose fields alone are updated belongs just to the first.
    QSet<QString> image_tracks = removed_tracks;
    QSet<QString> clip_tracks;
    for (const auto &[id, update] : patch.track_updates) {
        if (!id.isEmpty()) image_tracks.insert(id);
    }
    for (const auto &[index, track] : added) image_tracks.insert(track->track_id);
    bool full_scan = false;
    bool structure_changed = false;

    for (const QString &id : target_ids) {
        auto record = _clip_records_by_id.constFind(id);
        if (record != _clip_records_by_id.constEnd()) {
            const QString track_id = record->track->track_id;
            image_tracks.insert(track_id);
            clip_tracks.insert(track_id);
            // A track without an id cannot be told apart through the id lookup, so the clip has to
            // be searched for in the rows.
            if (track_id.isEmpty()) full_scan = true;
        } else if (patch.removed_layer_ids.contains(id)) {
            // The widget never had it: its records cannot be trusted locally.
            full_scan = true;
        }
    }
    // The source track was noted through the records above; this adds the destination. A clip
    // going from A to B thus touches both.
    for (const auto &[id, clip] : patch.clip_updates) {
        if (!clip.track_id.isEmpty()) {
            image_tracks.insert(clip.track_id);
            clip_tracks.insert(clip.track_id);
        }
    }
    // Must be taken before clips are removed; the count for the case without indexes is worked out
    // from the difference.
    QHash<QString, std::int64_t> old_counts;
    for (const TrackPtr &track : timeline_tracks) {
        if (clip_tracks.contains(track->track_id)) old_counts.insert(track->track_id, std::int64_t(track->clips.size()));
    }

    const std::size_t old_row_count = timeline_tracks.size();
    std::erase_if(timeline_tracks, [&](const TrackPtr &t) { return removed_tracks.contains(t->track_id); });
    if (timeline_tracks.size() != old_row_count) structure_changed = true;
    for (const QString &id : removed_tracks) {
        _track_heights.remove(id);
        _timeline_static_cache.drop_revision(id);
    }

    // Inserting in ascending order makes a position mean the place in the resulting list. Adding X
    // at 1 and Y at 0 to rows A, B inserts Y first and gives Y, X, A, B. Equal positions keep the
    // patch's order.
    std::stable_sort(added.begin(), added.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QSet<const TimelineTrack *> newly_added;
    for (auto &[index, track] : added) {
        // A track id that is already present is not inserted twice, and the existing row keeps its
        // record.
        const bool present = std::any_of(timeline_tracks.begin(), timeline_tracks.end(),
                                         [&](const TrackPtr &t) { return t->track_id == track->track_id; });
        if (present) continue;
        const int at = std::clamp(index, 0, int(timeline_tracks.size()));
        timeline_tracks.insert(timeline_tracks.begin() + at, track);
        _track_heights[track->track_id] = clamp_track_height(track->display_height.value_or(_track_height));
        _timeline_static_cache.bump_revision(track->track_id);
        // Remembered because its clips came with this patch: remove_targets must leave them in
        // even when their ids are also among the targets.
        newly_added.insert(track.get());
        structure_changed = true;
    }

    // Built after rows were removed and inserted. The pointers are shared with timeline_tracks, so
    // edits made through this map change the rows themselves.
    QHash<QString, TrackPtr> by_id;
    for (const TrackPtr &track : timeline_tracks) by_id.insert(track->track_id, track);

    QSet<const TimelineTrack *> content_changed;
    auto remove_targets = [&](const TrackPtr &track) {
        if (newly_added.contains(track.get())) return;
        const std::size_t before = track->clips.size();
        std::erase_if(track->clips, [&](const ClipPtr &c) { return target_ids.contains(c->layer_id); });
        if (track->clips.size() != before) content_changed.insert(track.get());
    };
    // When the records cannot be relied on, or rows came or went, the targets are looked for in
    // the whole list; otherwise the tracks known to hold them are enough.
    if (full_scan || structure_changed) {
        for (const TrackPtr &track : timeline_tracks) remove_targets(track);
    } else {
        for (const QString &id : clip_tracks) {
            if (auto track = by_id.constFind(id); track != by_id.constEnd()) remove_targets(*track);
        }
    }

    std::vector<std::pair<TrackPtr, ClipPtr>> noted;
    for (const auto &[id, clip] : patch.clip_updates) {
        auto found = by_id.constFind(clip.track_id);
        if (found == by_id.constEnd()) continue;  // no such track: the clip stays removed
        const TrackPtr &track = *found;
        ClipPtr copy = std::make_shared<TimelineClip>(clip);
        // The id can still be there, because newly added tracks kept their clips. Replacing it
        // avoids two clips with one id.
        auto same = std::find_if(track->clips.begin(), track->clips.end(),
                                 [&](const ClipPtr &c) { return c->layer_id == copy->layer_id; });
        if (same != track->clips.end()) {
            *same = copy;
        } else {
            track->clips.push_back(copy);
        }
        content_changed.insert(track.get());
        // Track and copy are remembered so the id lookup can be refreshed later, once the final
        // row numbers are known.
        noted.emplace_back(track, copy);
    }

    for (const auto &[key, update] : patch.track_updates) {
        auto found = by_id.constFind(key);
        if (found == by_id.constEnd()) continue;
        TimelineTrack merged = update;
        if (merged.track_id.isEmpty()) merged.track_id = key;
        // A changed track id invalidates what is filed under the old one, so the local shortcuts
        // below are given up in favour of full rebuilds.
        if (merged.track_id != (*found)->track_id) full_scan = true;
        (*found)->merge_fields(merged);
    }

    QHash<QString, int> order_position;
    for (const QString &id : patch.track_order) {
        // The first mention of an id decides its position; repeats and empty ids are passed over.
        if (!id.isEmpty() && !order_position.contains(id)) order_position.insert(id, int(order_position.size()));
    }
    if (!order_position.isEmpty()) {
        std::vector<TrackPtr> ordered = timeline_tracks;
        // Tracks the order does not mention share one position after the named ones, and the
        // stable sort keeps them as they were: rows A, B, C, D with order C, A become C, A, B, D.
        const int unnamed = int(order_position.size());
        std::stable_sort(ordered.begin(), ordered.end(), [&](const TrackPtr &a, const TrackPtr &b) {
            return order_position.value(a->track_id, unnamed) < order_position.value(b->track_id, unnamed);
        });
        // Compares the row pointers, so an order that changes nothing does not count as structural
        // and costs no cached images.
        if (ordered != timeline_tracks) {
            timeline_tracks = std::move(ordered);
            structure_changed = true;
        }
    }

    for (const TrackPtr &track : timeline_tracks) {
        // Replaced clips were appended at the end, so a touched list has to be sorted again before
        // an index is built from it.
        if (structure_changed || full_scan || content_changed.contains(track.get())) sort_track_clips(track->clips);
    }

    // Comes after the last change to the rows. Moved rows need new geometry and lose their images
    // as a whole; a change confined to known tracks drops just theirs.
    if (structure_changed) {
        _rebuild_track_geometry_cache();
        _recalculate_timeline_minimum_height();
        clear_timeline_static_cache();
    } else if (full_scan) {
        clear_timeline_static_cache();
    } else {
        _invalidate_timeline_static_tracks(image_tracks);
    }

    // Updating the lookups piecemeal needs tracks that can be told apart by id. One empty or
    // repeated track id is enough to fall back to full rebuilds.
    bool safe = !full_scan && !structure_changed;
    if (safe) {
        QSet<QString> seen;
        for (const TrackPtr &track : timeline_tracks) {
            if (track->track_id.isEmpty() || seen.contains(track->track_id)) {
                safe = false;
                break;
            }
            seen.insert(track->track_id);
        }
    }
    QHash<const TimelineTrack *, int> row_of;
    for (int row = 0; row < int(timeline_tracks.size()); ++row) row_of.insert(timeline_tracks[std::size_t(row)].get(), row);
    if (!safe) {
        _rebuild_clip_records();
    } else {
        // The targets go first and the noted clips are then entered again, so a removed clip
        // disappears and a moved one gets its new row and track.
        for (const QString &id : target_ids) _clip_records_by_id.remove(id);
        for (const auto &[track, clip] : noted) {
            if (!clip->layer_id.isEmpty()) _clip_records_by_id.insert(clip->layer_id, ClipRecord{row_of.value(track.get()), track, clip});
        }
    }

    if (_timeline_virtualization_enabled) {
        // Indexes correspond to rows by position, so they can be replaced one by one only while
        // both lists have the same length and no rebuild is pending.
        if (safe && !_timeline_virtual_index_dirty && _track_clip_indexes.size() == timeline_tracks.size()) {
            for (int row = 0; row < int(timeline_tracks.size()); ++row) {
                const TrackPtr &track = timeline_tracks[std::size_t(row)];
                if (!content_changed.contains(track.get())) continue;
                const std::int64_t old_size = _track_clip_indexes[std::size_t(row)].clip_count();
                _track_clip_indexes[std::size_t(row)] = TrackClipIndex(track->clips);
                // The old size comes from the index being replaced: with 100 clips in total, a row
                // going from 10 to 12 gives 102.
                _virtual_stats.total_clips =
                    std::max<std::int64_t>(0, _virtual_stats.total_clips + std::int64_t(track->clips.size()) - old_size);
            }
        } else {
            _rebuild_timeline_virtual_indexes();
        }
    } else {
        if (safe) {
            // The same correction without indexes: the earlier sizes come from old_counts, which
            // is keyed by track id and so relies on the uniqueness check above.
            std::int64_t delta = 0;
            for (const TrackPtr &track : timeline_tracks) {
                if (content_changed.contains(track.get())) delta += std::int64_t(track->clips.size()) - old_counts.value(track->track_id, 0);
            }
            _track_clip_indexes.clear();
            _virtual_stats.total_clips = std::max<std::int64_t>(0, _virtual_stats.total_clips + delta);
            _timeline_virtual_index_dirty = false;
        } else {
            _set_track_clip_index_state_disabled();
        }
    }
    _refresh_timeline_thumbnail_preloads_for_visible_window(true);
    update();
}

void TimelineWidget::set_duration(std::int64_t ms) {
    const std::int64_t previous = duration_ms;
    const double previous_center = view_center_ms;
    duration_ms = std::max<std::int64_t>(0, ms);
    // The playhead is pulled back when the sequence becomes shorter. Marks, ranges and markers are
    // left as they are.
    position_ms = std::min(position_ms, duration_ms);
    if (zoom_factor <= 1.0) {
        view_center_ms = double(duration_ms) / 2.0;
    } else {
        // Without an earlier duration the centre had no meaning, so a zoomed view starts out
        // around the playhead.
        if (previous <= 0) view_center_ms = double(position_ms);
        _clamp_view_center();
    }
    // Cached images depend on the visible range, so they are dropped when it moves; a shift of the
    // centre by half a millisecond or less is ignored.
    if (duration_ms != previous || std::fabs(view_center_ms - previous_center) > 0.5) {
        clear_timeline_static_cache();
        _refresh_timeline_thumbnail_preloads_for_visible_window();
    }
    update();
    Q_EMIT view_state_changed();
}

// Covers both playhead lines with 8 pixels on either side. Moving from x 100 to 103 gives left 92
// and right 112, a strip 20 pixels wide. A playhead outside the widget still yields a valid
// rectangle at least one pixel wide.
QRect TimelineWidget::_playhead_strip_rect(std::int64_t old_ms, std::int64_t new_ms) const {
    const double x_old = _x_for_ms(double(old_ms));
    const double x_new = _x_for_ms(double(new_ms));
    const int left = std::max(0, int(std::trunc(std::min(x_old, x_new))) - 8);
    const int right = std::min(width(), int(std::trunc(std::max(x_old, x_new))) + 9);
    return QRect(left, 0, std::max(1, right - left), height());
}

void TimelineWidget::set_position(std::int64_t ms, bool ensure_visible) {
    const std::int64_t old_position = position_ms;
    const double old_center = view_center_ms;
    position_ms = std::clamp<std::int64_t>(ms, 0, duration_ms);
    if (zoom_factor <= 1.0) {
        view_center_ms = double(duration_ms) / 2.0;
    } else if (ensure_visible) {
        const auto [vs, ve] = _visible_bounds();
        // A band of 8 percent at each end counts as nearly out of sight: in a view of 0..10000 ms
        // the playhead may run to 9200 before the view is centred on it.
        const double margin = (ve - vs) * 0.08;
        const double p = double(position_ms);
        if (p < vs + margin || p > ve - margin) {
            view_center_ms = p;
            _clamp_view_center();
        }
    }
    // A moved view needs a full repaint and fresh images, a moved playhead just its strip. With
    // neither moved, nothing is repainted or announced.
    if (std::fabs(view_center_ms - old_center) > 0.5) {
        clear_timeline_static_cache();
        _refresh_timeline_thumbnail_preloads_for_visible_window();
        update();
        Q_EMIT view_state_changed();
    } else if (position_ms != old_position) {
        // Runs on every playback tick: repaint only around the two playhead lines.
        update(_playhead_strip_rect(old_position, position_ms));
        Q_EMIT playhead_repaint_requested();
    }
}

void TimelineWidget::set_marks(std::optional<std::int64_t> in, std::optional<std::int64_t> out) {
    in_ms = in;
    out_ms = out;
    update();
}

void TimelineWidget::set_ranges(const std::vector<std::pair<std::int64_t, std::int64_t>> &new_ranges) {
    ranges = new_ranges;
    update();
}

void TimelineWidget::set_ranges_editable(bool editable) {
    ranges_editable = editable;
    // Ends a range drag in progress, which would otherwise go on after editing was switched off.
    if (!editable) _drag_target.reset();
    update();
}

// Reads what it can: an entry that is not an object or has an unreadable time is left out, while a
// missing or null time counts as 0.
void TimelineWidget::set_markers(const QList<Json> &entries) {
    std::vector<TimelineMarker> kept;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Json &entry = entries[i];
        if (!entry.is_object()) continue;
        std::int64_t time = 0;
        if (auto t = entry.find("time_ms"); t != entry.end() && !t->is_null()) {
            try {
                time = to_integer(*t);
            } catch (const std::exception &) {
                continue;
            }
        }
        TimelineMarker marker;
        // Clamped against the current duration, so the duration has to be set before the markers,
        // or late ones pile up at the old end.
        marker.time_ms = std::clamp<std::int64_t>(time, 0, duration_ms);
        auto text_of = [&entry](const char *key) {
            auto it = entry.find(key);
            if (it == entry.end() || it->is_null()) return QString();
            return text_form(*it);
        };
        marker.marker_id = text_of("marker_id");
        marker.name = text_of("name");
        // Numbered by list position, counting skipped entries too, so a name
        // does not change when an earlier entry turns unreadable.
        if (marker.name.isEmpty()) marker.name = velmora::tr_format(QStringLiteral("マーカー {0}"), i + 1);
        marker.color = text_of("color");
        if (marker.color.isEmpty()) marker.color = DEFAULT_MARKER_COLOR;
        kept.push_back(std::move(marker));
    }
    // Stable, so markers at the same time keep the order of the incoming list.
    std::stable_sort(kept.begin(), kept.end(), [](const auto &a, const auto &b) { return a.time_ms < b.time_ms; });
    markers = std::move(kept);
    // A selection whose marker is gone is cleared, so selected_marker and the stored id do not
    // drift apart.
    if (_selected_marker_id &&
        std::none_of(markers.begin(), markers.end(), [&](const auto &m) { return m.marker_id == *_selected_marker_id; })) {
        _selected_marker_id.reset();
    }
    update();
    Q_EMIT view_state_changed();
}

std::optional<TimelineMarker> TimelineWidget::selected_marker() const {
    if (!_selected_marker_id) return std::nullopt;
    for (const TimelineMarker &m : markers) {
        if (m.marker_id == *_selected_marker_id) return m;
    }
    return std::nullopt;
}

void TimelineWidget::select_marker(const std::optional<TimelineMarker> &marker) {
    std::optional<QString> id;
    // A marker without an id cannot be selected; passing one clears the selection, as passing none
    // does.
    if (marker && !marker->marker_id.isEmpty()) id = marker->marker_id;
    if (id == _selected_marker_id) return;
    _selected_marker_id = id;
    update();
    Q_EMIT view_state_changed();
}

void TimelineWidget::set_target_track_id(const std::optional<QString> &track_id) {
    QString id = track_id.value_or(QString());
    // An id that matches no current track clears the target, so the tracks have to be handed in
    // before the target is set.
    if (!id.isEmpty() &&
        std::none_of(timeline_tracks.begin(), timeline_tracks.end(), [&](const TrackPtr &t) { return t->track_id == id; })) {
        id.clear();
    }
    const std::optional<QString> result = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    if (result == target_track_id) return;
    target_track_id = result;
    update();
}

namespace {

// Picks the leading clip of a selection: the requested one if selected, else the current one if
// still selected, else some member. The last case has no defined order, because a hash set has
// none; an empty selection has no primary.
std::optional<QString> resolve_primary(const QSet<QString> &selection, const std::optional<QString> &requested,
                                       const std::optional<QString> &current) {
    if (requested && selection.contains(*requested)) return requested;
    if (current && selection.contains(*current)) return current;
    if (selection.isEmpty()) return std::nullopt;
    return *selection.constBegin();
}

}  // namespace

// Takes over a selection from outside without emitting a signal, so an owner that echoes
// selected_layers_changed back here causes no loop. _emit_selection is the counterpart that
// announces one.
void TimelineWidget::set_selected_layers(const QStringList &layer_ids, const std::optional<QString> &primary_id) {
    QSet<QString> selection;
    for (const QString &id : layer_ids) {
        if (!id.isEmpty()) selection.insert(id);
    }
    selected_layer_ids = selection;
    selected_layer_id = resolve_primary(selected_layer_ids, primary_id, selected_layer_id);
    update();
}

void TimelineWidget::_emit_selection(const std::optional<QString> &primary_id) {
    // Expects selected_layer_ids to be updated already; the primary is settled before the payload
    // is filled, so both agree when receivers see them.
    selected_layer_id = resolve_primary(selected_layer_ids, primary_id, selected_layer_id);
    TimelineSelection payload;
    payload.layer_ids = QStringList(selected_layer_ids.begin(), selected_layer_ids.end());
    payload.primary_id = selected_layer_id;
    Q_EMIT selected_layers_changed(payload);
    update();
}

void TimelineWidget::set_razor_mode(bool enabled) {
    razor_mode = enabled;
    setCursor(enabled ? Qt::CrossCursor : Qt::ArrowCursor);
    update();
    Q_EMIT view_state_changed();
}

void TimelineWidget::set_razor_all_tracks(bool enabled) {
    razor_all_tracks = enabled;
    update();
    Q_EMIT view_state_changed();
}

void TimelineWidget::set_sequence_timecode(std::int64_t numerator, std::int64_t denominator, const QString &mode) {
    // Both parts are kept at 1 or more, so the rate cannot turn into a division by zero further
    // on.
    const std::int64_t num = std::max<std::int64_t>(1, numerator);
    const std::int64_t den = std::max<std::int64_t>(1, denominator);
    // Spelling differences are removed before the comparison below: " ndf " and an empty mode both
    // end up as "NDF" and count as unchanged.
    const QString upper = mode.trimmed().toUpper();
    const QString normalized = upper.isEmpty() ? QStringLiteral("NDF") : upper;
    // The window hands the settings over on every change of the project;
    // the same ones again keep the cached track images.
    if (num == _sequence_fps_num && den == _sequence_fps_den && normalized == _timecode_mode) return;
    _sequence_fps_num = num;
    _sequence_fps_den = den;
    _timecode_mode = normalized;
    clear_timeline_static_cache();
    update();
    Q_EMIT view_state_changed();
}

std::int64_t TimelineWidget::frame_aligned_ms(double value_ms) const {
    const std::int64_t r = std::clamp<std::int64_t>(round_half_even_int(value_ms), 0, duration_ms);
    // The end of the sequence is returned exactly even if it falls between two frames; rounding to
    // a frame could make it unreachable.
    if (r == duration_ms) return duration_ms;
    return std::clamp<std::int64_t>(quantize_ms(r, _sequence_fps_num, _sequence_fps_den), 0, duration_ms);
}

// Steps by frame number and converts back, instead of adding a frame length in ms, so repeated
// steps do not pile up rounding errors. Steps before the first frame stop at frame 0, steps past
// the end at the duration.
std::int64_t TimelineWidget::frame_step_ms(std::int64_t frames) const {
    const std::int64_t f = frame_index_from_ms(position_ms, _sequence_fps_num, _sequence_fps_den);
    const std::int64_t target = std::max<std::int64_t>(0, sat_add(f, frames));
    return std::clamp<std::int64_t>(ms_from_frame_index(target, _sequence_fps_num, _sequence_fps_den), 0, duration_ms);
}

QString TimelineWidget::_format_ruler_time(std::int64_t ms) const {
    return format_timecode(ms, _sequence_fps_num, _sequence_fps_den, _timecode_mode);
}

void TimelineWidget::set_embedded_ruler(bool embedded) {
    _embedded_ruler = embedded;
    _ruler_height = embedded ? int(RULER_HEIGHT_PX) : 0;
    // Rows start at 68 with the ruler and at 8 without it.
    _timeline_top = _ruler_height + TIMELINE_TOP_MARGIN_PX;
    // Row positions depend on _timeline_top, so the current tracks go through the full intake
    // again to rebuild geometry and minimum height.
    set_timeline_tracks(timeline_tracks);
    Q_EMIT view_state_changed();
}

void TimelineWidget::set_waveform(const QImage &image) {
    // The timeline draws no whole-sequence waveform; the call only repaints.
    Q_UNUSED(image);
    update();
}

void TimelineWidget::set_clip_paste_available(bool available) { _clip_paste_available = available; }

void TimelineWidget::enterEvent(QEnterEvent *event) {
    ui::QWidget::enterEvent(event);
    // Takes the keyboard focus as soon as the pointer enters, so keys reach the timeline without a
    // click first.
    setFocus(Qt::MouseFocusReason);
}

void TimelineWidget::resizeEvent(QResizeEvent *event) {
    if (event->size() != event->oldSize()) {
        // The width decides how many milliseconds a pixel stands for, so images made for the old
        // size no longer fit.
        clear_timeline_static_cache();
        _refresh_timeline_thumbnail_preloads_for_visible_window();
    }
    ui::QWidget::resizeEvent(event);
}

// ---- View and geometry -------------------------------------------------------

void TimelineWidget::set_track_height(int height_px) {
    _track_height = std::clamp(height_px, MIN_DEFAULT_TRACK_HEIGHT_PX, MAX_DEFAULT_TRACK_HEIGHT_PX);
    for (const TrackPtr &track : timeline_tracks) {
        // Overwrites heights dragged by hand. This has to happen before set_timeline_tracks below,
        // which prefers a stored height over the default and would otherwise keep the old ones.
        if (!track->track_id.isEmpty()) _track_heights[track->track_id] = _track_height;
    }
    clear_waveform_render_cache();
    clear_timeline_static_cache();
    set_timeline_tracks(timeline_tracks);
    Q_EMIT view_state_changed();
}

// Falls back to the default for a row outside the list and for a track without a stored height, so
// callers need no range check of their own.
int TimelineWidget::_track_height_for_row(int row) const {
    if (row < 0 || row >= int(timeline_tracks.size())) return _track_height;
    return clamp_track_height(_track_heights.value(timeline_tracks[std::size_t(row)]->track_id, _track_height));
}

void TimelineWidget::_rebuild_track_geometry_cache() {
    std::vector<int> heights;
    heights.reserve(timeline_tracks.size());
    for (int row = 0; row < int(timeline_tracks.size()); ++row) heights.push_back(_track_height_for_row(row));
    _rows.rebuild(heights, _timeline_top);
}

void TimelineWidget::_recalculate_timeline_minimum_height() {
    setMinimumHeight(_rows.minimum_height());
    // Tells the surrounding layout that the size hints changed.
    updateGeometry();
}

// Shared ending of the zoom and pan operations. Call it once zoom and centre are final, since the
// thumbnails are requested for the window visible at that moment and receivers of the signals may
// read the view. Panning passes false, as the zoom stays the same.
void TimelineWidget::_after_view_change(bool emit_zoom) {
    clear_timeline_static_cache();
    _refresh_timeline_thumbnail_preloads_for_visible_window();
    if (emit_zoom) Q_EMIT zoom_factor_changed(zoom_factor);
    update();
    Q_EMIT view_state_changed();
}

void TimelineWidget::set_zoom_factor(double factor, std::optional<double> anchor_ms) {
    const double anchor = anchor_ms.value_or(double(position_ms));
    // NaN is replaced first because clamp would let it through: its comparisons with both limits
    // are false.
    const double new_zoom = std::clamp(std::isnan(factor) ? MIN_ZOOM_FACTOR : factor, MIN_ZOOM_FACTOR, MAX_ZOOM_FACTOR);
    // Has to run before zoom_factor is assigned, as the calculation needs the old view to know
    // where the anchor stands.
    const double center = _viewport().center_after_zoom(anchor, new_zoom);
    zoom_factor = new_zoom;
    view_center_ms = center;
    _clamp_view_center();
    _after_view_change(true);
}

void TimelineWidget::zoom_step(int direction, std::optional<double> anchor_ms) {
    if (direction == 0) return;
    set_zoom_factor(zoom_step_factor(zoom_factor, direction), anchor_ms);
}

void TimelineWidget::fit_all() {
    const double target = double(duration_ms) / 2.0;
    // Small rounding differences count as already fitted. The exact values are still written, but
    // images are kept and no signal goes out.
    const bool unchanged = std::fabs(zoom_factor - 1.0) <= 0.0001 && std::fabs(view_center_ms - target) <= 0.5;
    zoom_factor = 1.0;
    view_center_ms = target;
    if (unchanged) return;
    _after_view_change(true);
}

void TimelineWidget::pan_fraction(double fraction) {
    const auto [vs, ve] = _visible_bounds();
    // A fraction of 0.5 moves the view by half its visible width towards the end, a negative one
    // towards the start.
    view_center_ms += (ve - vs) * fraction;
    _clamp_view_center();
    _after_view_change(false);
}

void TimelineWidget::set_view_start_ms(double start_ms) {
    if (duration_ms <= 0 || zoom_factor <= 1.0) {
        fit_all();
        return;
    }
    // Turns a start into a centre. With 60000 ms at zoom 4 the span is 15000, so a start of 50000
    // is held at 45000 and the centre becomes 52500.
    const double span = std::max(1.0, double(duration_ms) / zoom_factor);
    const double start = std::clamp(start_ms, 0.0, std::max(0.0, double(duration_ms) - span));
    view_center_ms = start + span / 2.0;
    _clamp_view_center();
    _after_view_change(false);
}

void TimelineWidget::set_amplitude_scale(double factor) {
    // The scale only enlarges: values below 1 and NaN become 1.
    const double scale = std::max(1.0, std::isnan(factor) ? 1.0 : factor);
    if (std::fabs(scale - amplitude_scale) > 0.001) {
        amplitude_scale = scale;
        clear_waveform_render_cache();
        clear_timeline_static_cache();
    }
    update();
}

void TimelineWidget::set_timeline_snap_enabled(bool enabled) {
    _timeline_snap_enabled = enabled;
    // The guide line would otherwise stay on screen with no snapping left to update it.
    if (!enabled) _snap_guide_ms.reset();
    update();
}

void TimelineWidget::_clamp_view_center() { view_center_ms = _viewport().clamped_center(view_center_ms); }

QRectF TimelineWidget::_row_geometry(int row) const {
    return QRectF(0.0, _row_top(row), double(width()), double(_track_height_for_row(row)));
}

bool TimelineWidget::_track_is_locked(int row) const {
    return row >= 0 && row < int(timeline_tracks.size()) && timeline_tracks[std::size_t(row)]->locked;
}

QRectF TimelineWidget::_track_reorder_grip_rect(int row) const {
    const int h = _track_height_for_row(row);
    // The grip is 6 pixels shorter than the row, within 18 to 24: a row of 28 gives 22, one of 60
    // gives 24.
    return QRectF(3.0, _row_top(row) + 3.0, 20.0, double(std::min(24, std::max(18, h - 6))));
}

std::optional<ClipAtResult> TimelineWidget::_clip_at(const QPointF &point) {
    const int row = _row_at(point.y());
    // The header area and locked rows give no hit, so gestures that start from this result cannot
    // touch them.
    if (row < 0 || point.x() < _header_width || _track_is_locked(row)) return std::nullopt;
    const std::int64_t t = _ms_for_x(point.x());
    // The search reaches one pixel beyond the handle tolerance on both sides, so a clip whose edge
    // can be grabbed from just outside is among the candidates. The extra millisecond below makes
    // up for the window's open end.
    const std::int64_t tolerance = _snap_threshold_ms(_handle_tolerance_px + 1.0);
    const std::vector<ClipPtr> candidates = _clips_for_window(row, double(t - tolerance), double(t + tolerance + 1));
    const TimelineViewport viewport = _viewport();
    const auto hit = pick_clip_hit(candidates, point.x(), [&viewport](std::int64_t ms) { return viewport.x_for_ms(double(ms)); },
                                   selected_layer_ids, selected_layer_id, _handle_tolerance_px);
    if (!hit) return std::nullopt;
    return ClipAtResult{row, hit->clip, clip_hit_mode_name(hit->mode)};
}

// ---- Clip index ----------------------------------------------------------------

void TimelineWidget::_rebuild_timeline_virtual_indexes() {
    // Builds one index per row in row order; _clips_for_window depends on that when it looks an
    // index up by row number.
    _track_clip_indexes.clear();
    _track_clip_indexes.reserve(timeline_tracks.size());
    std::int64_t total = 0;
    for (const TrackPtr &track : timeline_tracks) {
        _track_clip_indexes.emplace_back(track->clips);
        total += std::int64_t(track->clips.size());
    }
    _virtual_stats.total_clips = total;
    _timeline_virtual_index_dirty = false;
    ++_virtual_stats.index_rebuilds;
}

void TimelineWidget::_ensure_timeline_virtual_indexes() {
    // The size check catches a track list that changed without the flag being set, before a row
    // number could reach past the index list.
    if (_timeline_virtual_index_dirty || _track_clip_indexes.size() != timeline_tracks.size()) {
        _rebuild_timeline_virtual_indexes();
    }
}

std::vector<ClipPtr> TimelineWidget::_clips_for_window(int row, double start_ms, double end_ms) {
    if (row < 0 || row >= int(timeline_tracks.size())) return {};
    // A clip drag rewrites clip times in place, so the index snapshots are
    // stale until the drag ends: scan instead.
    if (!_timeline_virtualization_enabled || _clip_drag) {
        if (_clip_drag) ++_virtual_stats.full_scan_fallbacks;
        std::vector<ClipPtr> result;
        for (const ClipPtr &clip : timeline_tracks[std::size_t(row)]->clips) {
            // Same rule as the index query: a clip ending exactly at the window's start, or
            // starting exactly at its end, is left out.
            if (double(clip->end_ms) > start_ms && double(clip->start_ms) < end_ms) result.push_back(clip);
        }
        return result;
    }
    _ensure_timeline_virtual_indexes();
    return _track_clip_indexes[std::size_t(row)].query(start_ms, end_ms);
}

// Narrows the repaint to what is exposed. If nothing is reported visible, or the two do not meet,
// the requested rectangle is kept, so a paint request is not answered with nothing.
QRect TimelineWidget::_visible_paint_rect(const QRect &dirty_rect) const {
    const QRegion region = visibleRegion();
    if (region.isEmpty()) return dirty_rect;
    const QRect clipped = dirty_rect.intersected(region.boundingRect());
    return clipped.isEmpty() ? dirty_rect : clipped;
}

std::pair<int, int> TimelineWidget::_row_range_for_rect(const QRectF &rect) const {
    return _rows.row_range_for_span(rect.top(), rect.bottom());
}

std::pair<double, double> TimelineWidget::_time_window_for_rect(const QRectF &rect) const {
    const auto [vs, ve] = _visible_bounds();
    const double left = _header_width;
    const double right = std::max(left + 1.0, double(width()) - RIGHT_MARGIN_PX);
    // A rectangle wholly in the header or the right margin shows no clips; equal ends make an
    // empty window.
    if (rect.right() < left || rect.left() > right) return {vs, vs};
    // Three pixels more on both sides bring in clips lying just outside the rectangle, without
    // leaving the track area.
    const double x1 = std::clamp(rect.left() - 3.0, left, right);
    const double x2 = std::clamp(rect.right() + 3.0, left, right);
    double start = double(_ms_for_x(x1));
    double end = double(_ms_for_x(x2));
    // A very narrow rectangle can map both edges to the same millisecond; the window is then made
    // about one pixel long, and at least 1 ms.
    if (end <= start) end = start + double(std::max<std::int64_t>(1, _snap_threshold_ms(1.0)));
    return {std::max(vs, start), std::min(ve, end)};
}

// True while one of these gestures is in progress. Cached images are found by revision, and a
// change made in place during a drag does not raise one, so a new gesture that edits records while
// it runs belongs in this list.
bool TimelineWidget::_timeline_live_paint_required() const {
    return _clip_drag || _keyframe_drag || _fade_drag || _opacity_drag || _volume_drag || _audio_keyframe_drag ||
           _track_resize;
}

}  // namespace velmora::timeline
