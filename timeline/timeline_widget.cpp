#include "timeline/timeline_widget.h"

#include "core/numeric.h"
#include "core/sequence_timecode.h"
#include "core/value_conversion.h"
#include "i18n/localization.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace velmora::timeline {

using namespace velmora::sequence_timecode;

namespace {

bool environment_switch_on(const char *name) { return qEnvironmentVariable(name) == QStringLiteral("1"); }

constexpr std::int64_t RULER_HEIGHT_PX = 60;
constexpr int TIMELINE_TOP_MARGIN_PX = 8;

double elapsed_ms(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

}  // namespace

TimelineWidget::TimelineWidget(::QWidget *parent) : ui::QWidget(parent) {
    setMinimumHeight(240);
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    // Both switches are read once: flipping them mid-run would leave the
    // index and the images half built.
    _timeline_virtualization_enabled = !environment_switch_on("NOVUE_DISABLE_TIMELINE_VIRTUALIZATION");
    _virtual_stats.enabled = _timeline_virtualization_enabled;
    _timeline_static_cache_enabled = !environment_switch_on("NOVUE_DISABLE_TIMELINE_STATIC_CACHE");
    _rows.rebuild({}, _timeline_top);
}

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
    clear_timeline_static_cache();
    timeline_tracks = std::move(tracks);
    _reset_timeline_thumbnail_preload();

    QSet<QString> present;
    for (const TrackPtr &track : timeline_tracks) {
        if (!track->track_id.isEmpty()) present.insert(track->track_id);
    }
    _timeline_static_cache.retain_revisions(present);
    for (const QString &id : present) _timeline_static_cache.bump_revision(id);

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
        _track_heights[track->track_id] = clamp_track_height(requested);
    }
    _rebuild_track_geometry_cache();
    _rebuild_clip_records();
    if (_timeline_virtualization_enabled) {
        _rebuild_timeline_virtual_indexes();
    } else {
        _set_track_clip_index_state_disabled();
    }
    _refresh_timeline_thumbnail_preload(true);
    _recalculate_timeline_minimum_height();
    update();
}

void TimelineWidget::_set_track_clip_index_state_disabled() {
    _track_clip_indexes.clear();
    std::int64_t total = 0;
    for (const TrackPtr &track : timeline_tracks) total += std::int64_t(track->clips.size());
    _virtual_stats.total_clips = total;
    _timeline_virtual_index_dirty = false;
}

void TimelineWidget::_rebuild_clip_records() {
    _clip_records_by_id.clear();
    for (int row = 0; row < int(timeline_tracks.size()); ++row) {
        const TrackPtr &track = timeline_tracks[std::size_t(row)];
        for (const ClipPtr &clip : track->clips) {
            if (!clip->layer_id.isEmpty()) _clip_records_by_id.insert(clip->layer_id, ClipRecord{row, track, clip});
        }
    }
}

void TimelineWidget::patch_timeline_data(const TimelinePatch &patch) {
    QSet<QString> target_ids = patch.removed_layer_ids;
    for (const auto &[id, clip] : patch.clip_updates) target_ids.insert(id);
    QSet<QString> removed_tracks;
    for (const QString &id : patch.removed_track_ids) {
        if (!id.isEmpty()) removed_tracks.insert(id);
    }
    std::vector<std::pair<int, TrackPtr>> added;
    for (const auto &[index, track] : patch.added_tracks) {
        if (track.track_id.isEmpty()) continue;
        added.emplace_back(std::max(0, index), std::make_shared<TimelineTrack>(track.deep_copy()));
    }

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
            if (track_id.isEmpty()) full_scan = true;
        } else if (patch.removed_layer_ids.contains(id)) {
            // The widget never had it: its records cannot be trusted locally.
            full_scan = true;
        }
    }
    for (const auto &[id, clip] : patch.clip_updates) {
        if (!clip.track_id.isEmpty()) {
            image_tracks.insert(clip.track_id);
            clip_tracks.insert(clip.track_id);
        }
    }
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

    std::stable_sort(added.begin(), added.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QSet<const TimelineTrack *> newly_added;
    for (auto &[index, track] : added) {
        const bool present = std::any_of(timeline_tracks.begin(), timeline_tracks.end(),
                                         [&](const TrackPtr &t) { return t->track_id == track->track_id; });
        if (present) continue;
        const int at = std::clamp(index, 0, int(timeline_tracks.size()));
        timeline_tracks.insert(timeline_tracks.begin() + at, track);
        _track_heights[track->track_id] = clamp_track_height(track->display_height.value_or(_track_height));
        _timeline_static_cache.bump_revision(track->track_id);
        newly_added.insert(track.get());
        structure_changed = true;
    }

    QHash<QString, TrackPtr> by_id;
    for (const TrackPtr &track : timeline_tracks) by_id.insert(track->track_id, track);

    QSet<const TimelineTrack *> content_changed;
    auto remove_targets = [&](const TrackPtr &track) {
        if (newly_added.contains(track.get())) return;
        const std::size_t before = track->clips.size();
        std::erase_if(track->clips, [&](const ClipPtr &c) { return target_ids.contains(c->layer_id); });
        if (track->clips.size() != before) content_changed.insert(track.get());
    };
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
        auto same = std::find_if(track->clips.begin(), track->clips.end(),
                                 [&](const ClipPtr &c) { return c->layer_id == copy->layer_id; });
        if (same != track->clips.end()) {
            *same = copy;
        } else {
            track->clips.push_back(copy);
        }
        content_changed.insert(track.get());
        noted.emplace_back(track, copy);
    }

    for (const auto &[key, update] : patch.track_updates) {
        auto found = by_id.constFind(key);
        if (found == by_id.constEnd()) continue;
        TimelineTrack merged = update;
        if (merged.track_id.isEmpty()) merged.track_id = key;
        if (merged.track_id != (*found)->track_id) full_scan = true;
        (*found)->merge_fields(merged);
    }

    QHash<QString, int> order_position;
    for (const QString &id : patch.track_order) {
        if (!id.isEmpty() && !order_position.contains(id)) order_position.insert(id, int(order_position.size()));
    }
    if (!order_position.isEmpty()) {
        std::vector<TrackPtr> ordered = timeline_tracks;
        const int unnamed = int(order_position.size());
        std::stable_sort(ordered.begin(), ordered.end(), [&](const TrackPtr &a, const TrackPtr &b) {
            return order_position.value(a->track_id, unnamed) < order_position.value(b->track_id, unnamed);
        });
        if (ordered != timeline_tracks) {
            timeline_tracks = std::move(ordered);
            structure_changed = true;
        }
    }

    for (const TrackPtr &track : timeline_tracks) {
        if (structure_changed || full_scan || content_changed.contains(track.get())) sort_track_clips(track->clips);
    }

    if (structure_changed) {
        _rebuild_track_geometry_cache();
        _recalculate_timeline_minimum_height();
        clear_timeline_static_cache();
    } else if (full_scan) {
        clear_timeline_static_cache();
    } else {
        _invalidate_timeline_static_tracks(image_tracks);
    }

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
        for (const QString &id : target_ids) _clip_records_by_id.remove(id);
        for (const auto &[track, clip] : noted) {
            if (!clip->layer_id.isEmpty()) _clip_records_by_id.insert(clip->layer_id, ClipRecord{row_of.value(track.get()), track, clip});
        }
    }

    if (_timeline_virtualization_enabled) {
        if (safe && !_timeline_virtual_index_dirty && _track_clip_indexes.size() == timeline_tracks.size()) {
            for (int row = 0; row < int(timeline_tracks.size()); ++row) {
                const TrackPtr &track = timeline_tracks[std::size_t(row)];
                if (!content_changed.contains(track.get())) continue;
                const std::int64_t old_size = _track_clip_indexes[std::size_t(row)].clip_count();
                _track_clip_indexes[std::size_t(row)] = TrackClipIndex(track->clips);
                _virtual_stats.total_clips =
                    std::max<std::int64_t>(0, _virtual_stats.total_clips + std::int64_t(track->clips.size()) - old_size);
            }
        } else {
            _rebuild_timeline_virtual_indexes();
        }
    } else {
        if (safe) {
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
    _refresh_timeline_thumbnail_preload(true);
    update();
}

void TimelineWidget::set_duration(std::int64_t ms) {
    const std::int64_t previous = duration_ms;
    const double previous_center = view_center_ms;
    duration_ms = std::max<std::int64_t>(0, ms);
    position_ms = std::min(position_ms, duration_ms);
    if (zoom_factor <= 1.0) {
        view_center_ms = double(duration_ms) / 2.0;
    } else {
        if (previous <= 0) view_center_ms = double(position_ms);
        _clamp_view_center();
    }
    if (duration_ms != previous || std::fabs(view_center_ms - previous_center) > 0.5) {
        clear_timeline_static_cache();
        _refresh_timeline_thumbnail_preload();
    }
    update();
    Q_EMIT view_state_changed();
}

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
        const double margin = (ve - vs) * 0.08;
        const double p = double(position_ms);
        if (p < vs + margin || p > ve - margin) {
            view_center_ms = p;
            _clamp_view_center();
        }
    }
    if (std::fabs(view_center_ms - old_center) > 0.5) {
        clear_timeline_static_cache();
        _refresh_timeline_thumbnail_preload();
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
    if (!editable) _drag_target.reset();
    update();
}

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
    std::stable_sort(kept.begin(), kept.end(), [](const auto &a, const auto &b) { return a.time_ms < b.time_ms; });
    markers = std::move(kept);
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
    if (marker && !marker->marker_id.isEmpty()) id = marker->marker_id;
    if (id == _selected_marker_id) return;
    _selected_marker_id = id;
    update();
    Q_EMIT view_state_changed();
}

void TimelineWidget::set_target_track_id(const std::optional<QString> &track_id) {
    QString id = track_id.value_or(QString());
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

std::optional<QString> resolve_primary(const QSet<QString> &selection, const std::optional<QString> &requested,
                                       const std::optional<QString> &current) {
    if (requested && selection.contains(*requested)) return requested;
    if (current && selection.contains(*current)) return current;
    if (selection.isEmpty()) return std::nullopt;
    return *selection.constBegin();
}

}  // namespace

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
    _sequence_fps_num = std::max<std::int64_t>(1, numerator);
    _sequence_fps_den = std::max<std::int64_t>(1, denominator);
    const QString upper = mode.trimmed().toUpper();
    _timecode_mode = upper.isEmpty() ? QStringLiteral("NDF") : upper;
    clear_timeline_static_cache();
    update();
    Q_EMIT view_state_changed();
}

std::int64_t TimelineWidget::frame_aligned_ms(double value_ms) const {
    const std::int64_t r = std::clamp<std::int64_t>(round_half_even_int(value_ms), 0, duration_ms);
    if (r == duration_ms) return duration_ms;
    return std::clamp<std::int64_t>(quantize_ms(r, _sequence_fps_num, _sequence_fps_den), 0, duration_ms);
}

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
    _timeline_top = _ruler_height + TIMELINE_TOP_MARGIN_PX;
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
    setFocus(Qt::MouseFocusReason);
}

void TimelineWidget::resizeEvent(QResizeEvent *event) {
    if (event->size() != event->oldSize()) {
        clear_timeline_static_cache();
        _refresh_timeline_thumbnail_preload();
    }
    ui::QWidget::resizeEvent(event);
}

// ---- View and geometry -------------------------------------------------------

void TimelineWidget::set_track_height(int height_px) {
    _track_height = std::clamp(height_px, MIN_DEFAULT_TRACK_HEIGHT_PX, MAX_DEFAULT_TRACK_HEIGHT_PX);
    for (const TrackPtr &track : timeline_tracks) {
        if (!track->track_id.isEmpty()) _track_heights[track->track_id] = _track_height;
    }
    clear_waveform_render_cache();
    clear_timeline_static_cache();
    set_timeline_tracks(timeline_tracks);
    Q_EMIT view_state_changed();
}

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
    updateGeometry();
}

void TimelineWidget::_after_view_change(bool emit_zoom) {
    clear_timeline_static_cache();
    _refresh_timeline_thumbnail_preload();
    if (emit_zoom) Q_EMIT zoom_factor_changed(zoom_factor);
    update();
    Q_EMIT view_state_changed();
}

void TimelineWidget::set_zoom_factor(double factor, std::optional<double> anchor_ms) {
    const double anchor = anchor_ms.value_or(double(position_ms));
    const double new_zoom = std::clamp(std::isnan(factor) ? MIN_ZOOM_FACTOR : factor, MIN_ZOOM_FACTOR, MAX_ZOOM_FACTOR);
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
    const bool unchanged = std::fabs(zoom_factor - 1.0) <= 0.0001 && std::fabs(view_center_ms - target) <= 0.5;
    zoom_factor = 1.0;
    view_center_ms = target;
    if (unchanged) return;
    _after_view_change(true);
}

void TimelineWidget::pan_fraction(double fraction) {
    const auto [vs, ve] = _visible_bounds();
    view_center_ms += (ve - vs) * fraction;
    _clamp_view_center();
    _after_view_change(false);
}

void TimelineWidget::set_view_start_ms(double start_ms) {
    if (duration_ms <= 0 || zoom_factor <= 1.0) {
        fit_all();
        return;
    }
    const double span = std::max(1.0, double(duration_ms) / zoom_factor);
    const double start = std::clamp(start_ms, 0.0, std::max(0.0, double(duration_ms) - span));
    view_center_ms = start + span / 2.0;
    _clamp_view_center();
    _after_view_change(false);
}

void TimelineWidget::set_amplitude_scale(double factor) {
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
    return QRectF(3.0, _row_top(row) + 3.0, 20.0, double(std::min(24, std::max(18, h - 6))));
}

std::optional<ClipAtResult> TimelineWidget::_clip_at(const QPointF &point) {
    const int row = _row_at(point.y());
    if (row < 0 || point.x() < _header_width || _track_is_locked(row)) return std::nullopt;
    const std::int64_t t = _ms_for_x(point.x());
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
            if (double(clip->end_ms) > start_ms && double(clip->start_ms) < end_ms) result.push_back(clip);
        }
        return result;
    }
    _ensure_timeline_virtual_indexes();
    return _track_clip_indexes[std::size_t(row)].query(start_ms, end_ms);
}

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
    if (rect.right() < left || rect.left() > right) return {vs, vs};
    const double x1 = std::clamp(rect.left() - 3.0, left, right);
    const double x2 = std::clamp(rect.right() + 3.0, left, right);
    double start = double(_ms_for_x(x1));
    double end = double(_ms_for_x(x2));
    if (end <= start) end = start + double(std::max<std::int64_t>(1, _snap_threshold_ms(1.0)));
    return {std::max(vs, start), std::min(ve, end)};
}

bool TimelineWidget::_timeline_live_paint_required() const {
    return _clip_drag || _keyframe_drag || _fade_drag || _opacity_drag || _volume_drag || _audio_keyframe_drag ||
           _track_resize;
}

// ---- Cached track images -----------------------------------------------------------

void TimelineWidget::clear_timeline_static_cache(const std::optional<QSet<QString>> &track_ids) {
    if (track_ids) {
        _timeline_static_cache.clear_tracks(*track_ids);
    } else {
        _timeline_static_cache.clear();
    }
}

void TimelineWidget::_invalidate_timeline_static_tracks(const QSet<QString> &track_ids) {
    _timeline_static_cache.invalidate_tracks(track_ids);
}

StaticCacheKey TimelineWidget::_timeline_static_cache_key(int row, const TimelineTrack &track, double visible_start,
                                                          double visible_end, double content_width,
                                                          const QRectF &row_rect) const {
    return make_static_cache_key(track.track_id, _timeline_static_cache.revision(track.track_id), row, track.locked,
                                 visible_start, visible_end, content_width, row_rect.height(), amplitude_scale,
                                 _sequence_fps_num, _sequence_fps_den, font(), devicePixelRatioF());
}

void TimelineWidget::_cache_timeline_static_pixmap(const StaticCacheKey &key, const QImage &image, int clip_count) {
    _timeline_static_cache.store(key, image, clip_count);
}

QColor TimelineWidget::_timeline_clip_color(const TimelineClip &clip) {
    const QColor given(clip.color);
    static const QSet<QString> matte_kinds = {QStringLiteral("text"), QStringLiteral("color"), QStringLiteral("shape"),
                                              QStringLiteral("color_matte")};
    if (matte_kinds.contains(clip.kind)) return given.isValid() ? given : QColor(QStringLiteral("#73808d"));
    if (given.isValid()) return given;
    if (clip.kind == QLatin1String("audio") || (clip.has_audio_source && !clip.has_visual)) return QColor(QStringLiteral("#3fa46d"));
    if (clip.kind == QLatin1String("image")) return QColor(QStringLiteral("#a36bc3"));
    if (clip.has_visual || clip.kind == QLatin1String("base") || clip.kind == QLatin1String("video")) return QColor(QStringLiteral("#3f95c8"));
    return QColor(QStringLiteral("#73808d"));
}

namespace {

QStringList badge_letters(const TimelineClip &clip) {
    if (clip.kind == QLatin1String("audio")) return {QStringLiteral("A")};
    if (clip.kind == QLatin1String("image")) return {QStringLiteral("I")};
    if (clip.kind == QLatin1String("text")) return {QStringLiteral("T")};
    if (clip.kind == QLatin1String("color") || clip.kind == QLatin1String("color_matte")) return {QStringLiteral("C")};
    if (clip.kind == QLatin1String("shape")) return {QStringLiteral("S")};
    QStringList letters;
    if (clip.has_visual) letters << QStringLiteral("V");
    if (clip.has_audio_source) letters << QStringLiteral("A");
    if (letters.isEmpty()) letters << QStringLiteral("V");
    return letters;
}

void draw_diagonals(QPainter &painter, const QRectF &r, double step, double end_extra, const QColor &color) {
    painter.setPen(QPen(color, 1.0));
    const double h = r.height();
    for (int x = int(r.left() - h); x < int(r.right() + end_extra); x += int(step)) {
        painter.drawLine(QPointF(x, r.bottom()), QPointF(x + h, r.top()));
    }
}

}  // namespace

void TimelineWidget::_draw_timeline_static_clip(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                                std::int64_t draw_start, std::int64_t draw_end, bool locked) {
    const bool enabled = clip.has_visual ? clip.visible : clip.audio_enabled;
    QColor body = _timeline_clip_color(clip).darker(locked ? 175 : (enabled ? 123 : 220));
    body.setAlpha(locked ? 128 : (enabled ? 224 : 140));
    painter.setPen(QPen(QColor(QStringLiteral("#4a5662")), 1.0));
    painter.setBrush(body);
    painter.drawRoundedRect(clip_rect, 4.0, 4.0);
    painter.setBrush(Qt::NoBrush);

    const int level = timeline_clip_detail_level(clip_rect.width());
    if (level < 2) ++_timeline_static_cache.compact_clips;
    if (level == 2) {
        const QRectF wave_rect = clip_rect.adjusted(3.0, 3.0, -3.0, -3.0);
        _draw_waveform(painter, clip, wave_rect, false, draw_start, draw_end);
        _draw_audio_volume_envelope(painter, clip, clip_rect, draw_start, draw_end, false);
        _draw_opacity_envelope(painter, clip, clip_rect, draw_start, draw_end, false);
        _draw_fade_envelopes(painter, clip, clip_rect, wave_rect, QStringLiteral("layer"), false);
    }
    if (locked && level >= 1) {
        // Bounded by the track image only, on purpose: the hatch reads as one surface.
        draw_diagonals(painter, clip_rect, 12.0, 0.0, QColor(205, 213, 222, 38));
    }
    if (level == 2) {
        painter.save();
        painter.setClipRect(clip_rect.adjusted(1.0, 1.0, -1.0, -1.0));
        const double thumbnail_width = _draw_timeline_clip_thumbnail(painter, clip, clip_rect, enabled, false);
        const double size = std::min(15.0, std::max(12.0, clip_rect.height() - 8.0));
        double left = clip_rect.left() + 4.0 + thumbnail_width;
        for (const QString &letter : badge_letters(clip)) {
            const QRectF badge(left, clip_rect.top() + 4.0, size, size);
            painter.setPen(QPen(QColor(225, 229, 232, 70), 1.0));
            painter.setBrush(QColor(15, 18, 22, 150));
            painter.drawRoundedRect(badge, 2.0, 2.0);
            painter.setPen(QColor(enabled ? QStringLiteral("#e2e5e8") : QStringLiteral("#8b929a")));
            painter.drawText(badge, Qt::AlignCenter, letter);
            left += size + 3.0;
        }
        painter.setBrush(Qt::NoBrush);
        double rate = std::isfinite(clip.playback_rate) && clip.playback_rate != 0.0 ? clip.playback_rate : 1.0;
        double reserved = 0.0;
        if (std::fabs(rate - 1.0) > 0.001 && clip_rect.width() >= 58.0) {
            painter.setPen(QColor(enabled ? QStringLiteral("#d6dade") : QStringLiteral("#8b929a")));
            painter.drawText(QRectF(clip_rect.right() - 50.0, clip_rect.top() + 3.0, 46.0, 15.0),
                             Qt::AlignRight | Qt::AlignVCenter, QString::number(rate, 'f', 2) + QChar(0x00D7));
            reserved = 52.0;
        }
        const QString name = clip.name.trimmed();
        const double area_left = left + 2.0;
        const double area_width = clip_rect.right() - 5.0 - reserved - area_left;
        if (!name.isEmpty() && area_width >= 22.0) {
            const QRectF area(area_left, clip_rect.top() + 2.0, area_width, 17.0);
            const QString elided = painter.fontMetrics().elidedText(name, Qt::ElideRight, std::max(1, int(area_width)));
            painter.setPen(QColor(8, 10, 13, 190));
            painter.drawText(area.translated(1.0, 1.0), Qt::AlignLeft | Qt::AlignVCenter, elided);
            painter.setPen(QColor(enabled ? QStringLiteral("#d7dbe0") : QStringLiteral("#858c95")));
            painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, elided);
        }
        painter.restore();
    }
    if (!enabled && level >= 1) {
        painter.save();
        painter.setClipRect(clip_rect);
        painter.fillRect(clip_rect, QColor(10, 12, 15, 65));
        draw_diagonals(painter, clip_rect, 10.0, clip_rect.height(), QColor(170, 177, 185, 38));
        painter.restore();
    }
    const std::vector<std::int64_t> keys = timeline_keyframes_for_rect(clip, draw_start, draw_end, clip_rect.width());
    if (!keys.empty()) {
        painter.setPen(QPen(QColor(QStringLiteral("#554a20")), 1.0));
        painter.setBrush(QColor(QStringLiteral("#d8c47b")));
        for (std::int64_t t : keys) {
            const QPointF c(_x_for_ms(double(t)), opacity_y(clip_rect, opacity_at(clip, double(t))));
            const QPointF diamond[4] = {c + QPointF(0, -5), c + QPointF(5, 0), c + QPointF(0, 5), c + QPointF(-5, 0)};
            painter.drawPolygon(diamond, 4);
        }
        painter.setBrush(Qt::NoBrush);
    }
}

std::tuple<QRectF, std::int64_t, std::int64_t> TimelineWidget::_visible_clip_rect(const TimelineClip &clip,
                                                                                  const QRectF &row_rect,
                                                                                  double visible_start,
                                                                                  double visible_end) const {
    const std::int64_t draw_start = std::max(clip.start_ms, std::int64_t(visible_start));
    const std::int64_t draw_end = std::min(clip.end_ms, std::int64_t(visible_end));
    if (draw_end <= draw_start) return {QRectF(), draw_start, draw_end};
    const double x1 = _x_for_ms(double(draw_start));
    const double x2 = _x_for_ms(double(draw_end));
    return {QRectF(x1, row_rect.top() + 3.0, std::max(2.0, x2 - x1), row_rect.height() - 6.0), draw_start, draw_end};
}

std::pair<QImage, int> TimelineWidget::_render_timeline_track_static_pixmap(int row, const TimelineTrack &track,
                                                                           const QRectF &row_rect, double content_left,
                                                                           double content_width,
                                                                           const GridTicks &grid_ticks,
                                                                           double visible_start, double visible_end) {
    QElapsedTimer timer;
    timer.start();
    const int logical_width = std::max(1, int(std::ceil(content_width)));
    const int logical_height = std::max(1, int(std::ceil(row_rect.height())));
    const double ratio = std::max(1.0, devicePixelRatioF());
    QImage image(std::max(1, int(std::ceil(logical_width * ratio))), std::max(1, int(std::ceil(logical_height * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    int clip_count = 0;
    {
        QPainter painter(&image);
        struct SampleOnExit {
            StaticTrackCache &cache;
            QElapsedTimer &timer;
            QPainter &painter;
            ~SampleOnExit() {
                painter.end();
                cache.build_samples_ms.add(elapsed_ms(timer));
            }
        } sample{_timeline_static_cache, timer, painter};
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font());
        painter.translate(-content_left, -row_rect.top());
        const int top = int(row_rect.top());
        const int bottom = int(row_rect.bottom());
        for (const auto &[x, major] : grid_ticks) {
            painter.setPen(QPen(QColor(120, 132, 145, major ? 48 : 24), 1.0));
            painter.drawLine(QPointF(int(x), top), QPointF(int(x), bottom));
        }
        painter.setPen(QPen(QColor(QStringLiteral("#3a444f")), 1.0));
        painter.drawLine(QPointF(int(content_left), bottom), QPointF(int(content_left + content_width), bottom));
        const std::vector<ClipPtr> clips = _clips_for_window(row, visible_start, visible_end);
        clip_count = int(clips.size());
        for (const ClipPtr &clip : clips) {
            const auto [rect, draw_start, draw_end] = _visible_clip_rect(*clip, row_rect, visible_start, visible_end);
            if (rect.isNull()) continue;
            _draw_timeline_static_clip(painter, *clip, rect, draw_start, draw_end, track.locked);
        }
    }
    return {image, clip_count};
}

std::pair<QImage, int> TimelineWidget::_timeline_track_static_pixmap(int row, const TimelineTrack &track,
                                                                    const QRectF &row_rect, double content_left,
                                                                    double content_width, const GridTicks &grid_ticks,
                                                                    double visible_start, double visible_end) {
    const StaticCacheKey key = _timeline_static_cache_key(row, track, visible_start, visible_end, content_width, row_rect);
    if (const StaticTrackCache::Entry *entry = _timeline_static_cache.lookup(key)) return {entry->image, 0};
    auto [image, clip_count] = _render_timeline_track_static_pixmap(row, track, row_rect, content_left, content_width,
                                                                    grid_ticks, visible_start, visible_end);
    _timeline_static_cache.rendered_clips += clip_count;
    _cache_timeline_static_pixmap(key, image, clip_count);
    return {image, clip_count};
}

void TimelineWidget::_draw_clip_overlay(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                        std::int64_t draw_start, std::int64_t draw_end, bool selected, bool hovered,
                                        bool locked) {
    Q_UNUSED(hovered);
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(235, 240, 246, 22));
        painter.drawRoundedRect(clip_rect, 4.0, 4.0);
        _draw_waveform(painter, clip, clip_rect.adjusted(3.0, 3.0, -3.0, -3.0), true, draw_start, draw_end);
    }
    if (!locked) {
        const QRectF wave_rect = clip_rect.adjusted(3.0, 3.0, -3.0, -3.0);
        _draw_audio_volume_envelope(painter, clip, clip_rect, draw_start, draw_end, true);
        _draw_opacity_envelope(painter, clip, clip_rect, draw_start, draw_end, true);
        _draw_fade_envelopes(painter, clip, clip_rect, wave_rect, QStringLiteral("layer"), true);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(selected ? QPen(QColor(QStringLiteral("#d5d9dd")), 2.0) : QPen(QColor(QStringLiteral("#7d8791")), 1.2));
    painter.drawRoundedRect(clip_rect, 4.0, 4.0);
    if (selected) {
        const double bar_height = std::max(4.0, clip_rect.height() - 10.0);
        const QColor bar(QStringLiteral("#e1e4e7"));
        painter.fillRect(QRectF(clip_rect.left() + 1.0, clip_rect.top() + 5.0, 3.0, bar_height), bar);
        painter.fillRect(QRectF(clip_rect.right() - 4.0, clip_rect.top() + 5.0, 3.0, bar_height), bar);
    }
}

int TimelineWidget::_draw_timeline_track_dynamic_overlays(QPainter &painter, int row, const QRectF &row_rect,
                                                         double visible_start, double visible_end,
                                                         const QRectF &dirty_rect, bool locked) {
    QSet<QString> candidates = selected_layer_ids;
    if (_hover_clip_id) candidates.insert(*_hover_clip_id);
    if (_timeline_virtualization_enabled && row >= 0 && row < int(_track_clip_indexes.size())) {
        _ensure_timeline_virtual_indexes();
        candidates.intersect(_track_clip_indexes[std::size_t(row)].layer_ids());
    }
    int count = 0;
    for (const QString &id : candidates) {
        auto record = _clip_records_by_id.constFind(id);
        if (record == _clip_records_by_id.constEnd() || record->row != row || !record->clip) continue;
        const auto [rect, draw_start, draw_end] = _visible_clip_rect(*record->clip, row_rect, visible_start, visible_end);
        if (rect.isNull() || !rect.intersects(dirty_rect)) continue;
        const bool selected = selected_layer_ids.contains(id);
        const bool hovered = _hover_clip_id == id && !locked;
        if (!selected && !hovered) continue;
        ++count;
        _draw_clip_overlay(painter, *record->clip, rect, draw_start, draw_end, selected, hovered, locked);
    }
    _timeline_static_cache.dynamic_overlay_clips += count;
    return count;
}

QString TimelineWidget::timeline_virtualization_summary() const {
    return timeline::timeline_virtualization_summary(_virtual_stats, _timeline_static_cache,
                                                     _timeline_static_cache_enabled, int(timeline_tracks.size()));
}

TimelineWidget::GridTicks TimelineWidget::_grid_ticks() const {
    static constexpr std::int64_t STEPS[] = {10,    20,    50,     100,    200,    500,    1000,    2000,
                                             5000,  10000, 15000,  30000,  60000,  120000, 300000,  600000,
                                             900000, 1800000, 3600000, 7200000};
    GridTicks ticks;
    const auto [vs, ve] = _visible_bounds();
    const double px_per_ms = _viewport().usable_width() / std::max(1.0, ve - vs);
    std::int64_t major = STEPS[std::size(STEPS) - 1];
    for (std::int64_t step : STEPS) {
        if (double(step) * px_per_ms >= 90.0) {
            major = step;
            break;
        }
    }
    const std::int64_t minor = double(major) * px_per_ms / 5.0 >= 12.0 ? std::max<std::int64_t>(1, major / 5) : major;
    for (std::int64_t t = std::int64_t(std::floor(vs / double(minor))) * minor; double(t) <= ve; t += minor) {
        if (double(t) < vs) continue;
        ticks.emplace_back(_x_for_ms(double(t)), t % major == 0);
    }
    return ticks;
}

// ---- Painting --------------------------------------------------------------------
// The least painting that shows rows, clips, the playhead and the ruler; the
// detailed looks come through the seams declared in the header.

void TimelineWidget::_draw_row_background(QPainter &painter, int row, const QRectF &row_rect) {
    painter.fillRect(row_rect, row % 2 == 0 ? QColor(24, 30, 37) : QColor(21, 26, 32));
    if (target_track_id && row < int(timeline_tracks.size()) && timeline_tracks[std::size_t(row)]->track_id == *target_track_id) {
        painter.fillRect(QRectF(0.0, row_rect.top(), 3.0, row_rect.height()), QColor(QStringLiteral("#ffd166")));
    }
}

void TimelineWidget::_draw_track_header(QPainter &painter, int row, const TimelineTrack &track, const QRectF &row_rect) {
    const QRectF header(0.0, row_rect.top(), _header_width, row_rect.height());
    painter.fillRect(header, QColor(30, 37, 45));
    painter.setPen(QColor(QStringLiteral("#d7dbe0")));
    painter.drawText(QRectF(26.0, row_rect.top() + 3.0, _header_width - 30.0, 17.0), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(track.name, Qt::ElideRight, int(_header_width - 30.0)));
    const double control_top = row_rect.top() + std::max(21, std::min(29, int(row_rect.height()) - 23));
    const struct {
        double x;
        QString label;
        bool on;
        bool available;
    } buttons[] = {{5.0, QStringLiteral("V"), track.video_enabled, track.has_visual},
                   {32.0, QStringLiteral("A"), track.audio_enabled, track.has_audio},
                   {59.0, QStringLiteral("L"), track.locked, true},
                   {86.0, QStringLiteral("T"), target_track_id == track.track_id, !track.locked}};
    for (const auto &b : buttons) {
        const QRectF r(b.x, control_top, 23.0, 20.0);
        painter.setPen(QPen(QColor(90, 102, 115), 1.0));
        painter.setBrush(b.on && b.available ? QColor(63, 149, 200, 150) : QColor(15, 18, 22, 150));
        painter.drawRoundedRect(r, 3.0, 3.0);
        painter.setPen(QColor(b.available ? QStringLiteral("#e2e5e8") : QStringLiteral("#5d646c")));
        painter.drawText(r, Qt::AlignCenter, b.label);
    }
    painter.setBrush(Qt::NoBrush);
    Q_UNUSED(row);
}

void TimelineWidget::_draw_row_live(QPainter &painter, int row, const TimelineTrack &track, const QRectF &row_rect,
                                    const GridTicks &grid_ticks, double window_start, double window_end,
                                    const QRectF &dirty) {
    const int top = int(row_rect.top());
    const int bottom = int(row_rect.bottom());
    for (const auto &[x, major] : grid_ticks) {
        painter.setPen(QPen(QColor(120, 132, 145, major ? 48 : 24), 1.0));
        painter.drawLine(QPointF(int(x), top), QPointF(int(x), bottom));
    }
    painter.setPen(QPen(QColor(QStringLiteral("#3a444f")), 1.0));
    painter.drawLine(QPointF(int(_header_width), bottom), QPointF(int(_header_width + _viewport().usable_width()), bottom));
    const auto [vs, ve] = _visible_bounds();
    const std::vector<ClipPtr> clips = _clips_for_window(row, window_start, window_end);
    _virtual_stats.clips_considered += std::int64_t(clips.size());
    painter.save();
    painter.setClipRect(QRectF(_header_width, row_rect.top(), _viewport().usable_width(), row_rect.height()));
    for (const ClipPtr &clip : clips) {
        const auto [rect, draw_start, draw_end] = _visible_clip_rect(*clip, row_rect, vs, ve);
        if (rect.isNull() || !rect.intersects(dirty)) continue;
        _draw_timeline_static_clip(painter, *clip, rect, draw_start, draw_end, track.locked);
        const bool selected = selected_layer_ids.contains(clip->layer_id);
        const bool hovered = _hover_clip_id == clip->layer_id && !track.locked;
        if (selected || hovered) _draw_clip_overlay(painter, *clip, rect, draw_start, draw_end, selected, hovered, track.locked);
    }
    painter.restore();
}

void TimelineWidget::_draw_embedded_ruler(QPainter &painter) {
    const QRectF ruler(0.0, 0.0, double(width()), double(_ruler_height));
    painter.fillRect(ruler, QColor(20, 25, 31));
    painter.setPen(QColor(QStringLiteral("#aab3bc")));
    for (const auto &[x, major] : _grid_ticks()) {
        painter.drawLine(QPointF(x, ruler.bottom() - (major ? 14.0 : 6.0)), QPointF(x, ruler.bottom()));
        if (major) {
            painter.drawText(QPointF(x + 3.0, ruler.bottom() - 18.0), _format_ruler_time(_ms_for_x(x)));
        }
    }
}

void TimelineWidget::_draw_hover_value(QPainter &painter) {
    if (!_hover_inspector) return;
    _draw_value_badge(painter, _hover_inspector->anchor, _hover_inspector->text,
                      _hover_inspector->accent.isEmpty() ? QStringLiteral("#ffffff") : _hover_inspector->accent);
}

void TimelineWidget::paintEvent(QPaintEvent *event) {
    QElapsedTimer timer;
    timer.start();
    const QRect dirty = _visible_paint_rect(event->region().boundingRect());
    QPainter painter(this);
    painter.setClipRect(dirty);
    painter.fillRect(dirty, QColor(QStringLiteral("#0f1419")));
    const GridTicks grid_ticks = _grid_ticks();
    const auto [vs, ve] = _visible_bounds();
    const double content_left = _header_width;
    const double content_width = _viewport().usable_width();

    int first = 0;
    int last = int(timeline_tracks.size()) - 1;
    double window_start = vs;
    double window_end = ve;
    if (_timeline_virtualization_enabled) {
        std::tie(first, last) = _row_range_for_rect(QRectF(dirty));
        std::tie(window_start, window_end) = _time_window_for_rect(QRectF(dirty));
    }
    ++_virtual_stats.paint_calls;
    _virtual_stats.rows_considered += std::max(0, last - first + 1);
    // Decided once per paint: a failure part way keeps later rows on the same path.
    const bool use_cache = _timeline_static_cache_enabled && _timeline_virtualization_enabled && !_timeline_live_paint_required();

    for (int row = first; row <= last; ++row) {
        const TrackPtr track = timeline_tracks[std::size_t(row)];
        const QRectF row_rect = _row_geometry(row);
        _draw_row_background(painter, row, row_rect);
        _draw_track_header(painter, row, *track, row_rect);
        bool drawn = false;
        if (use_cache) {
            try {
                if (_static_cache_fault) _static_cache_fault(row);
                const auto [image, clip_count] = _timeline_track_static_pixmap(row, *track, row_rect, content_left, content_width,
                                                                               grid_ticks, vs, ve);
                painter.drawImage(QPointF(content_left, row_rect.top()), image);
                if (_drop_track_id == track->track_id) {
                    painter.fillRect(QRectF(content_left, row_rect.top(), content_width, row_rect.height()), QColor(125, 145, 165, 38));
                }
                _draw_timeline_track_dynamic_overlays(painter, row, row_rect, vs, ve, QRectF(dirty), track->locked);
                _virtual_stats.clips_considered += clip_count;
                drawn = true;
            } catch (const std::exception &error) {
                ++_timeline_static_cache.failures;
                _timeline_static_cache_enabled = false;
                clear_timeline_static_cache();
                const QByteArray line = QStringLiteral("timeline static cache disabled after error: %1\n").arg(QString::fromUtf8(error.what())).toUtf8();
                std::fputs(line.constData(), stdout);
                std::fflush(stdout);
            }
        }
        if (!drawn) _draw_row_live(painter, row, *track, row_rect, grid_ticks, window_start, window_end, QRectF(dirty));
    }

    // Drawn over all rows and never cached.
    const double rows_bottom = _tracks_bottom();
    auto shade = [&](double from_ms, double to_ms, const QColor &color) {
        const double x1 = std::max(content_left, _x_for_ms(from_ms));
        const double x2 = std::min(content_left + content_width, _x_for_ms(to_ms));
        if (x2 > x1) painter.fillRect(QRectF(x1, _timeline_top, x2 - x1, rows_bottom - _timeline_top), color);
    };
    if (in_ms && out_ms && *out_ms > *in_ms) shade(double(*in_ms), double(*out_ms), QColor(255, 209, 102, 24));
    for (const auto &[start, end] : ranges) shade(double(start), double(end), QColor(121, 242, 166, 18));
    for (const TimelineMarker &marker : markers) {
        const double x = _x_for_ms(double(marker.time_ms));
        if (x < content_left || x > content_left + content_width) continue;
        painter.setPen(QPen(QColor(marker.color), _selected_marker_id == marker.marker_id ? 2.0 : 1.0));
        painter.drawLine(QPointF(x, _timeline_top), QPointF(x, rows_bottom));
    }
    if (_snap_guide_ms && double(*_snap_guide_ms) >= vs && double(*_snap_guide_ms) <= ve) {
        const double x = _x_for_ms(double(*_snap_guide_ms));
        painter.setPen(QPen(QColor(255, 224, 130, 200), 1.0, Qt::DashLine));
        painter.drawLine(QPointF(x, 0.0), QPointF(x, double(height())));
    }
    if (_embedded_ruler) _draw_embedded_ruler(painter);
    const double playhead_x = _x_for_ms(double(position_ms));
    if (playhead_x >= content_left && playhead_x <= content_left + content_width) {
        painter.setPen(QPen(QColor(QStringLiteral("#ff5a5f")), 1.5));
        painter.drawLine(QPointF(playhead_x, 0.0), QPointF(playhead_x, double(height())));
    }
    _draw_hover_value(painter);
    painter.end();
    _virtual_stats.paint_samples_ms.add(elapsed_ms(timer));
}

// ---- Hit testing, snapping and selection services ------------------------------------

std::vector<std::int64_t> TimelineWidget::_clip_edge_candidates(const QSet<QString> &excluded_ids) const {
    return clip_edge_candidates(timeline_tracks, duration_ms, excluded_ids);
}

SnapResult TimelineWidget::_snap_pointer_time(double value_ms, Qt::KeyboardModifiers modifiers,
                                              const QSet<QString> &excluded_ids) const {
    SnapModifiers m;
    m.alt = modifiers.testFlag(Qt::AltModifier);
    m.ctrl = modifiers.testFlag(Qt::ControlModifier);
    m.shift = modifiers.testFlag(Qt::ShiftModifier);
    SnapContext context;
    context.duration_ms = duration_ms;
    context.position_ms = position_ms;
    context.snap_enabled = _timeline_snap_enabled;
    context.threshold_ms = _snap_threshold_ms(SNAP_RADIUS_PX);
    context.precision_threshold_ms = _snap_threshold_ms(PRECISION_SNAP_RADIUS_PX);
    return snap_pointer_time(value_ms, m, context, timeline_tracks, excluded_ids);
}

QRectF TimelineWidget::_clip_rect(int row, const TimelineClip &clip) const {
    const double x1 = _x_for_ms(double(clip.start_ms));
    const double x2 = _x_for_ms(double(clip.end_ms));
    const QRectF row_rect = _row_geometry(row);
    return QRectF(std::min(x1, x2), row_rect.top() + 3.0, std::max(2.0, std::fabs(x2 - x1)), row_rect.height() - 6.0);
}

QSet<QString> TimelineWidget::_selection_ids_in_rect(const QRectF &rect) {
    QSet<QString> ids;
    const auto [start, end] = _time_window_for_rect(rect);
    if (end <= start) return ids;
    const auto [first, last] = _row_range_for_rect(rect);
    for (int row = first; row <= last; ++row) {
        if (_track_is_locked(row)) continue;
        for (const ClipPtr &clip : _clips_for_window(row, start, end)) {
            if (!clip->layer_id.isEmpty() && _clip_rect(row, *clip).intersects(rect)) ids.insert(clip->layer_id);
        }
    }
    return ids;
}

QStringList TimelineWidget::_clips_crossing_time(double value_ms) {
    QStringList ids;
    const bool indexed = _timeline_virtualization_enabled && !_clip_drag;
    if (indexed) _ensure_timeline_virtual_indexes();
    for (int row = 0; row < int(timeline_tracks.size()); ++row) {
        const TrackPtr &track = timeline_tracks[std::size_t(row)];
        if (track->locked) continue;
        if (indexed) {
            for (const ClipPtr &clip : _track_clip_indexes[std::size_t(row)].crossing(value_ms)) {
                if (!clip->layer_id.isEmpty()) ids << clip->layer_id;
            }
        } else {
            for (const ClipPtr &clip : track->clips) {
                if (double(clip->start_ms) < value_ms && value_ms < double(clip->end_ms) && !clip->layer_id.isEmpty()) ids << clip->layer_id;
            }
        }
    }
    return ids;
}

std::optional<std::pair<std::int64_t, std::int64_t>> TimelineWidget::_gap_interval_at(double value_ms, int row) const {
    return gap_interval_at(timeline_tracks, value_ms, row, duration_ms);
}

std::optional<std::pair<QString, QString>> TimelineWidget::_header_action_at(const QPointF &point) const {
    const int row = _row_at(point.y());
    if (row < 0 || point.x() >= _header_width) return std::nullopt;
    const TimelineTrack &track = *timeline_tracks[std::size_t(row)];
    const auto command = header_action_for(track, point.x(), point.y() - _row_top(row), _track_height_for_row(row));
    if (!command) return std::nullopt;
    return std::make_pair(track.track_id, *command);
}

std::optional<std::pair<int, QString>> TimelineWidget::_find_range_handle(double x) const {
    if (!ranges_editable) return std::nullopt;
    const TimelineViewport viewport = _viewport();
    return find_range_handle(ranges, x, viewport.visible_bounds(), [&viewport](double ms) { return viewport.x_for_ms(ms); },
                             _handle_tolerance_px);
}

std::vector<ClipPtr> TimelineWidget::_hit_candidates(const QPointF &point, double radius_px, int &row, std::int64_t &time_ms) {
    row = -1;
    if (razor_mode) return {};
    row = _row_at(point.y());
    if (row < 0 || point.x() < _header_width || _track_is_locked(row)) {
        row = -1;
        return {};
    }
    time_ms = _ms_for_x(point.x());
    const std::int64_t tolerance = _snap_threshold_ms(radius_px);
    std::vector<ClipPtr> candidates = _clips_for_window(row, double(time_ms - tolerance), double(time_ms + tolerance + 1));
    std::reverse(candidates.begin(), candidates.end());  // the clip painted on top first
    return candidates;
}

std::optional<EnvelopeHit> TimelineWidget::_audio_volume_line_at(const QPointF &point) {
    int row = -1;
    std::int64_t t = 0;
    for (const ClipPtr &clip : _hit_candidates(point, 7.0, row, t)) {
        if (!clip->has_audio_source) continue;
        const QRectF r = _clip_rect(row, *clip);
        const QRectF area = audio_wave_rect(r).adjusted(6.0, -4.0, -6.0, 4.0);
        if (point.x() < area.left() || point.x() > area.right() || point.y() < area.top() || point.y() > area.bottom()) continue;
        const double effective = audio_effective_volume_at(*clip, double(t));
        if (std::fabs(point.y() - volume_y(r, effective)) <= 6.5) return EnvelopeHit{row, clip, t, effective};
    }
    return std::nullopt;
}

std::optional<EnvelopeHit> TimelineWidget::_audio_keyframe_at(const QPointF &point) {
    int row = -1;
    std::int64_t t = 0;
    for (const ClipPtr &clip : _hit_candidates(point, SNAP_RADIUS_PX, row, t)) {
        if (!clip->has_audio_source) continue;
        const QRectF r = _clip_rect(row, *clip);
        const std::vector<VolumeKeyframe> keys = audio_keyframes(*clip);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
            const double key = double(it->time_ms);
            if (std::fabs(point.x() - _x_for_ms(key)) <= 8.0 &&
                std::fabs(point.y() - volume_y(r, audio_effective_volume_at(*clip, key))) <= 9.0) {
                return EnvelopeHit{row, clip, it->time_ms, it->volume};
            }
        }
    }
    return std::nullopt;
}

std::optional<EnvelopeHit> TimelineWidget::_opacity_line_at(const QPointF &point) {
    int row = -1;
    std::int64_t t = 0;
    for (const ClipPtr &clip : _hit_candidates(point, 7.0, row, t)) {
        if (!clip->has_visual) continue;
        const QRectF r = _clip_rect(row, *clip);
        const QRectF area = r.adjusted(7.0, -1.0, -7.0, 1.0);
        if (point.x() < area.left() || point.x() > area.right() || point.y() < area.top() || point.y() > area.bottom()) continue;
        const double opacity = opacity_at(*clip, double(t));
        if (std::fabs(point.y() - opacity_y(r, opacity)) <= 6.5) return EnvelopeHit{row, clip, t, opacity};
    }
    return std::nullopt;
}

std::optional<EnvelopeHit> TimelineWidget::_keyframe_at(const QPointF &point) {
    int row = -1;
    std::int64_t t = 0;
    for (const ClipPtr &clip : _hit_candidates(point, SNAP_RADIUS_PX, row, t)) {
        if (!clip->has_visual) continue;
        const QRectF r = _clip_rect(row, *clip);
        for (auto it = clip->keyframes.rbegin(); it != clip->keyframes.rend(); ++it) {
            const std::int64_t key = *it;
            double key_opacity = opacity_at(*clip, double(key));
            for (const OpacityKeyframe &k : clip->opacity_keyframes) {
                if (k.time_ms == key) {
                    key_opacity = clamp_opacity(k.opacity);
                    break;
                }
            }
            if (std::fabs(point.x() - _x_for_ms(double(key))) <= 8.0 && std::fabs(point.y() - opacity_y(r, key_opacity)) <= 9.0) {
                return EnvelopeHit{row, clip, key, key_opacity};
            }
        }
    }
    return std::nullopt;
}

std::optional<FadeHandleAt> TimelineWidget::_fade_handle_at(const QPointF &point) {
    int row = -1;
    std::int64_t t = 0;
    std::vector<FadeHandleHit> hits;
    int paint_rank = 0;
    for (const ClipPtr &clip : _hit_candidates(point, 11.0, row, t)) {
        const QRectF r = _clip_rect(row, *clip);
        const int rank = paint_rank++;
        for (const bool audio : {false, true}) {
            if (audio ? !clip->has_audio_source : !clip->has_visual) continue;
            const std::int64_t fade_in = std::max<std::int64_t>(0, audio ? clip->audio_fade_in_ms : clip->visual_fade_in_ms);
            const std::int64_t fade_out = std::max<std::int64_t>(0, audio ? clip->audio_fade_out_ms : clip->visual_fade_out_ms);
            const std::pair<FadeEdge, std::int64_t> handles[2] = {
                {FadeEdge::In, std::min(clip->end_ms, sat_add(clip->start_ms, fade_in))},
                {FadeEdge::Out, std::max(clip->start_ms, sat_sub(clip->end_ms, fade_out))}};
            for (const auto &[edge, time] : handles) {
                const double hx = _x_for_ms(double(time));
                const double hy = audio ? volume_y(r, audio_effective_volume_at(*clip, double(time)))
                                        : opacity_y(r, opacity_at(*clip, double(time)));
                const double dx = std::fabs(point.x() - hx);
                const double dy = std::fabs(point.y() - hy);
                if (dx <= 9.0 && dy <= 9.0) hits.push_back({clip, edge, audio, dx + dy, rank});
            }
        }
    }
    const auto best = pick_fade_handle(hits, selected_layer_ids, selected_layer_id);
    if (!best) return std::nullopt;
    return FadeHandleAt{row, best->clip, best->edge == FadeEdge::In ? QStringLiteral("in") : QStringLiteral("out"),
                        best->audio ? QStringLiteral("audio") : QStringLiteral("visual")};
}

void TimelineWidget::_set_hover_inspector(const QString &text, const QPointF &anchor, const QString &accent) {
    ++_inspector_serial;
    _hover_inspector = HoverInspector{text, anchor, accent};
    update();
}

void TimelineWidget::_schedule_inspector_clear(int delay_ms) {
    if (!_hover_inspector) return;
    const std::int64_t serial = _inspector_serial;
    QTimer::singleShot(std::max(0, delay_ms), this, [this, serial] {
        // A newer value set meanwhile keeps showing.
        if (serial != _inspector_serial) return;
        _hover_inspector.reset();
        update();
    });
}

void TimelineWidget::_draw_zigzag_segment(QPainter &painter, const QPointF &a, const QPointF &b, const QPen &pen,
                                          double wavelength, double amplitude) {
    painter.setPen(pen);
    painter.drawPolyline(zigzag_points(a, b, wavelength, amplitude));
}

void TimelineWidget::_draw_value_badge(QPainter &painter, const QPointF &anchor, const QString &text, const QString &accent) {
    painter.save();
    QFont badge_font = painter.font();
    badge_font.setPointSizeF(std::max(7.5, badge_font.pointSizeF() - 1.0));
    painter.setFont(badge_font);
    const QFontMetricsF metrics(badge_font);
    const QRectF r = value_badge_rect(anchor, metrics.horizontalAdvance(text), metrics.height(), QSizeF(size()), _header_width);
    painter.setPen(QPen(QColor(accent), 1.0));
    painter.setBrush(QColor(20, 24, 31, 232));
    painter.drawRoundedRect(r, 4.0, 4.0);
    painter.setPen(QColor(QStringLiteral("#f5f7fa")));
    painter.drawText(r.adjusted(6.0, 1.0, -6.0, -1.0), Qt::AlignCenter, text);
    painter.restore();
}

}  // namespace velmora::timeline
