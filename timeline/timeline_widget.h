#pragma once
// The timeline editing surface: rows of tracks with their clips, the
// playhead, marks, ranges and markers, over a zoomable time span.
//
// The widget never touches the project model.  It keeps its own copies of
// the track and clip records the main window hands it (a full reset with
// `set_timeline_tracks`, an incremental `patch_timeline_data`), maps times
// and rows to pixels through one viewport and one row layout, finds clips
// through a per-track interval index, paints unchanged tracks from cached
// images, and reports each finished gesture as one signal with one payload.
// Pointer gestures are small interaction classes (timeline_interactions.h)
// that a press chooses by hit priority.

#include "core/json.h"
#include "i18n/localized_qt.h"
#include "timeline/clip_drag.h"
#include "timeline/clip_image_cache.h"
#include "timeline/timeline_envelope.h"
#include "timeline/timeline_geometry.h"
#include "timeline/timeline_hit_testing.h"
#include "timeline/timeline_menus.h"
#include "timeline/timeline_records.h"
#include "timeline/timeline_requests.h"
#include "timeline/timeline_ruler_ticks.h"
#include "timeline/timeline_thumbnails.h"
#include "timeline/timeline_virtualization.h"
#include "timeline/timeline_waveform.h"

#include <QColor>
#include <functional>
#include <QHash>
#include <QImage>
#include <QPen>
#include <QPixmap>
#include <QPointer>
#include <QPointF>
#include <QRect>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

class QContextMenuEvent;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QPainter;
class QWheelEvent;

namespace velmora::timeline {

class TimelineInteraction;
class TrackResizeInteraction;

// A clip part under a point: its row, its record and "start", "end" or "move".
// The clip move or trim under way: the press record of the dragged clip,
// whose times follow the drag, and the change of every dragged clip.
struct ClipDragState {
    ClipTimingChange press;
    QList<ClipTimingChange> changes;
};

struct ClipAtResult {
    int row = -1;
    ClipPtr clip;
    QString mode;
};

// A line or keyframe under a point: row, clip, time, and the value there.
struct EnvelopeHit {
    int row = -1;
    ClipPtr clip;
    std::int64_t time_ms = 0;
    double value = 0.0;
};

struct FadeHandleAt {
    int row = -1;
    ClipPtr clip;
    QString edge;     // "in" or "out"
    QString channel;  // "visual" or "audio"
};

// The value badge shown while a gesture changes a value.
struct HoverInspector {
    QString text;
    QPointF anchor;
    QString accent;
};

class TimelineWidget : public ui::QWidget {
    Q_OBJECT
public:
    static constexpr const std::array<double, 15> &ZOOM_STEPS = timeline::ZOOM_STEPS;
    static constexpr int TIMELINE_THUMBNAIL_WIDTH = 42;
    static constexpr int TIMELINE_THUMBNAIL_HEIGHT = 24;
    static constexpr double TIMELINE_THUMBNAIL_MIN_CLIP_WIDTH = 58.0;
    static constexpr double TIMELINE_THUMBNAIL_PRELOAD_MARGIN_FRACTION = 0.12;

    explicit TimelineWidget(::QWidget *parent = nullptr);
    ~TimelineWidget() override;

    // ---- Intake and setters -------------------------------------------------
    // Full reset: holds these very records (the list is copied, the records
    // are not), so the caller must not change them afterwards.
    void set_timeline_tracks(std::vector<TrackPtr> tracks);
    // Incremental patch of a few tracks; falls back to rebuilding the record
    // map, the index and the images when it cannot be applied locally.
    void patch_timeline_data(const TimelinePatch &patch);
    // Counts every change of the rows' records (a reset or a patch).
    std::uint64_t rows_revision() const { return _rows_revision; }
    // The patches that carried something, and the clips they carried.
    std::int64_t patch_total() const { return _patch_total; }
    std::int64_t patch_clips_total() const { return _patch_clips_total; }
    // Sends a finished gesture's request (`send` emits it).  When nothing
    // brought the rows anew meanwhile, the project did not take the
    // gesture, whose preview the rows still show: `gesture_not_taken`
    // asks for the rows the project has.
    void send_gesture(const std::function<void()> &send);
    void set_duration(std::int64_t ms);
    void set_position(std::int64_t ms, bool ensure_visible = true);
    void set_marks(std::optional<std::int64_t> in_ms, std::optional<std::int64_t> out_ms);
    void set_ranges(const std::vector<std::pair<std::int64_t, std::int64_t>> &ranges);
    void set_ranges_editable(bool editable);
    // Normalises the markers: entries that are not records or whose time does
    // not convert are skipped, times clamped to the duration, default names
    // and colour, sorted by time (stable).
    void set_markers(const QList<Json> &markers);
    std::optional<TimelineMarker> selected_marker() const;
    // Selects the marker (none for an empty id); emits only on a change.
    void select_marker(const std::optional<TimelineMarker> &marker);
    void set_target_track_id(const std::optional<QString> &track_id);
    // Replaces the selection without a signal.
    void set_selected_layers(const QStringList &layer_ids, const std::optional<QString> &primary_id = std::nullopt);
    void _emit_selection(const std::optional<QString> &primary_id = std::nullopt);
    void set_razor_mode(bool enabled);
    void set_razor_all_tracks(bool enabled);
    void set_sequence_timecode(std::int64_t numerator, std::int64_t denominator, const QString &mode);
    // The time on a frame boundary nearest to v, within 0..duration (the
    // duration itself is kept even off a boundary).
    std::int64_t frame_aligned_ms(double value_ms) const;
    // Start of the frame `frames` away from the playhead's frame, within 0..duration.
    std::int64_t frame_step_ms(std::int64_t frames) const;
    QString _format_ruler_time(std::int64_t ms) const;
    // One step of a scrub on the embedded ruler at the widget x `x`: the
    // pointer time snapped as the modifiers ask, moved to a frame boundary,
    // the snap guide shown there, and one mouse_seek_requested with that time.
    void scrub_ruler_to_x(double x, Qt::KeyboardModifiers modifiers);
    // The same step for a pointer time; the ruler header maps its own x.
    void scrub_ruler_to_ms(std::int64_t pointer_ms, Qt::KeyboardModifiers modifiers);
    // Ends a ruler scrub: the snap guide goes.
    void end_ruler_scrub();
    void set_embedded_ruler(bool embedded);
    void set_waveform(const QImage &image);
    void set_clip_paste_available(bool available);

    // ---- View and geometry -------------------------------------------------
    void set_track_height(int height_px);
    QHash<QString, int> track_heights() const { return _track_heights; }
    int _track_height_for_row(int row) const;
    void _rebuild_track_geometry_cache();
    double _row_top(int row) const { return _rows.row_top(row); }
    double _tracks_bottom() const { return _rows.tracks_bottom(); }
    void _recalculate_timeline_minimum_height();
    void set_zoom_factor(double factor, std::optional<double> anchor_ms = std::nullopt);
    void zoom_step(int direction, std::optional<double> anchor_ms = std::nullopt);
    void fit_all();
    void pan_fraction(double fraction);
    // Wheel navigation (timeline_widget_navigation.cpp): one wheel command,
    // Alt zooming one step at the anchor x, Ctrl, Shift or a horizontal
    // delta panning; true when the input was a navigation command.  The
    // window's wheel routing calls it as well as the widget and its ruler.
    bool handle_navigation_input(double angle_delta_y, double pixel_delta_y, Qt::KeyboardModifiers modifiers,
                                 double anchor_x, double angle_delta_x = 0.0, double pixel_delta_x = 0.0);
    bool handle_navigation_wheel(QWheelEvent *event, std::optional<double> anchor_x = std::nullopt);
    // Wheel steps of one axis: angle delta / 120, else pixel delta / 40.
    static double _wheel_steps_from_delta(double angle_delta, double pixel_delta);
    // The vertical steps of a wheel event.
    static double _wheel_steps(const QWheelEvent *event);
    // What one plain wheel step scrolls over a row (default height for -1):
    // max(24, 0.55 x its height), rounded.
    int _row_scroll_step_px(int row) const;
    void set_view_start_ms(double start_ms);
    void set_amplitude_scale(double factor);
    void set_timeline_snap_enabled(bool enabled);
    void _clamp_view_center();
    std::pair<double, double> _visible_bounds() const { return _viewport().visible_bounds(); }
    double _x_for_ms(double ms) const { return _viewport().x_for_ms(ms); }
    std::int64_t _ms_for_x(double x) const { return _viewport().ms_for_x(x, _clip_drag.has_value()); }
    QRectF _row_geometry(int row) const;
    int _row_at(double y) const { return _rows.row_at(y); }
    bool _track_is_locked(int row) const;
    QRectF _track_reorder_grip_rect(int row) const;
    int _track_boundary_row_at(double y, double tolerance = 2.5) const { return _rows.boundary_row_at(y, tolerance); }
    // Not const: the clip index is rebuilt lazily when stale.
    std::optional<ClipAtResult> _clip_at(const QPointF &point);
    TimelineViewport _viewport() const;

    // ---- Clip index and cached track images ------------------------------------
    void _mark_timeline_virtual_index_dirty() { _timeline_virtual_index_dirty = true; }
    void _rebuild_timeline_virtual_indexes();
    void _ensure_timeline_virtual_indexes();
    std::vector<ClipPtr> _clips_for_window(int row, double start_ms, double end_ms);
    QRect _visible_paint_rect(const QRect &dirty_rect) const;
    // First and last row (inclusive) to repaint for a rectangle; first > last for none.
    std::pair<int, int> _row_range_for_rect(const QRectF &rect) const;
    std::pair<double, double> _time_window_for_rect(const QRectF &rect) const;
    bool _timeline_live_paint_required() const;
    void clear_timeline_static_cache(const std::optional<QSet<QString>> &track_ids = std::nullopt);
    void _invalidate_timeline_static_tracks(const QSet<QString> &track_ids);
    StaticCacheKey _timeline_static_cache_key(int row, const TimelineTrack &track, double visible_start,
                                              double visible_end, double content_width, const QRectF &row_rect) const;
    void _cache_timeline_static_pixmap(const StaticCacheKey &key, const QImage &image, int clip_count);
    static int _timeline_clip_detail_level(const QRectF &clip_rect, bool interactive = false) {
        return timeline_clip_detail_level(clip_rect.width(), interactive);
    }
    void _draw_timeline_static_clip(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                    std::int64_t draw_start, std::int64_t draw_end, bool locked);
    using GridTicks = RulerTicks;
    std::pair<QImage, int> _render_timeline_track_static_pixmap(int row, const TimelineTrack &track, const QRectF &row_rect,
                                                                double content_left, double content_width,
                                                                const GridTicks &grid_ticks, double visible_start,
                                                                double visible_end);
    std::pair<QImage, int> _timeline_track_static_pixmap(int row, const TimelineTrack &track, const QRectF &row_rect,
                                                         double content_left, double content_width,
                                                         const GridTicks &grid_ticks, double visible_start,
                                                         double visible_end);
    int _draw_timeline_track_dynamic_overlays(QPainter &painter, int row, const QRectF &row_rect, double visible_start,
                                              double visible_end, const QRectF &dirty_rect, bool locked);
    QString timeline_virtualization_summary() const;
    // Grid lines of the current view: (x in widget coordinates, major).
    // The tick series of the current view at the sequence rate.
    RulerTickSeries _ruler_tick_series() const;
    // The full-height strip that a playhead move from old to new time repaints.
    QRect _playhead_strip_rect(std::int64_t old_ms, std::int64_t new_ms) const;

    // ---- Clip stills (timeline_widget_painting.cpp) -----------------------------
    // The waiting decodes become the video clips wide enough for a still in
    // the visible window and a margin on each side; `retry_failed` (after a
    // model change) queues failed files again.
    void _refresh_timeline_thumbnail_preloads_for_visible_window(bool retry_failed = false);
    // Draws the clip's still at its left end when it is ready; the width the
    // still takes (the clip's badges start after it), 0 when none is drawn.
    double _draw_timeline_clip_thumbnail(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                         bool enabled, bool selected = false);
    QPixmap _timeline_thumbnail_pixmap(const QString &path, int width, int height, const QString &track_id = {}) {
        return _timeline_thumbnails->pixmap(path, width, height, track_id);
    }
    TimelineThumbnailPreloader &timeline_thumbnails() { return *_timeline_thumbnails; }

    // ---- Waveforms (timeline_widget_painting.cpp) ------------------------------
    void clear_waveform_render_cache() { _waveform_render_cache.clear(); }
    QString waveform_render_cache_summary(bool localized = false) const { return _waveform_render_cache.summary(localized); }
    const WaveformRenderCache &waveform_render_cache() const { return _waveform_render_cache; }
    const ClipImageCache &clip_image_cache() const { return _clip_image_cache; }
    // Draws the clip's waveform for draw_start..draw_end into rect.
    void _draw_waveform(QPainter &painter, const TimelineClip &clip, const QRectF &rect, bool selected,
                        std::int64_t draw_start, std::int64_t draw_end);
    void _draw_waveform_image(QPainter &painter, const TimelineClip &clip, const QRectF &rect, bool selected,
                              const WaveformSlice &slice, const QImage &image);
    // The image of a slice, from the cache or freshly rendered and stored.
    QImage _waveform_pixmap(const TimelineClip &clip, const WaveformSlice &slice, bool selected,
                            std::int64_t draw_start, std::int64_t draw_end);

    // ---- File drops (timeline_widget_drops.cpp) ------------------------------
    // The local file paths a drag or drop carries, in the order of its data;
    // empty without URLs.  Web links and empty paths are left out.
    static QStringList _local_files(const QDropEvent *event);
    // The new-layer band a drop highlight shows (24 px across the clip area),
    // or none when the highlight is empty or a row.
    std::optional<QRectF> _drop_band_rect() const;

    // ---- Hit testing and snapping --------------------------------------------
    std::int64_t _snap_threshold_ms(double pixel_radius = SNAP_RADIUS_PX) const {
        return _viewport().snap_threshold_ms(pixel_radius);
    }
    std::vector<std::int64_t> _clip_edge_candidates(const QSet<QString> &excluded_ids = {}) const;
    SnapResult _snap_pointer_time(double value_ms, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                                  const QSet<QString> &excluded_ids = {}) const;
    const QHash<QString, ClipRecord> &_all_clip_records() const { return _clip_records_by_id; }
    QRectF _clip_rect(int row, const TimelineClip &clip) const;
    QSet<QString> _selection_ids_in_rect(const QRectF &rect);
    QStringList _clips_crossing_time(double value_ms);
    std::optional<std::pair<std::int64_t, std::int64_t>> _gap_interval_at(double value_ms, int row = -1) const;
    std::optional<std::pair<QString, QString>> _header_action_at(const QPointF &point) const;
    std::optional<std::pair<int, QString>> _find_range_handle(double x) const;
    std::optional<FadeHandleAt> _fade_handle_at(const QPointF &point);
    std::optional<EnvelopeHit> _audio_volume_line_at(const QPointF &point);
    std::optional<EnvelopeHit> _audio_keyframe_at(const QPointF &point);
    std::optional<EnvelopeHit> _opacity_line_at(const QPointF &point);
    std::optional<EnvelopeHit> _keyframe_at(const QPointF &point);
    // ---- Pointer gestures -----------------------------------------------------
    // The click rule on a clip: Ctrl toggles, Shift adds, no modifier selects
    // the clip alone unless it is already selected (so a group can be
    // dragged); the selection is always emitted.
    void _apply_click_selection(const QString &layer_id, Qt::KeyboardModifiers modifiers);
    // Snaps dragged clip edges; `excluded_ids` are never targets.
    ClipSnap _snap_clip_values(const QSet<QString> &excluded_ids, const QString &mode, std::int64_t start,
                               std::int64_t end, Qt::KeyboardModifiers modifiers,
                               const std::vector<std::int64_t> &moving_edges = {}) const;
    // The cursor of the current tool: a cross with the razor, else the arrow.
    void _restore_tool_cursor();
    bool gesture_active() const { return bool(_interaction); }
    void _set_hover_inspector(const QString &text, const QPointF &anchor, const QString &accent);
    void _schedule_inspector_clear(int delay_ms = 850);
    // Runs a callback after a delay for the badge clearing; empty means a
    // single-shot timer of this widget.  Tests put their own clock here.
    std::function<void(int delay_ms, std::function<void()> callback)> _inspector_clear_timer;
    // A double click drops the running gesture without its signal when the
    // gesture allows it (an opacity keyframe drag); true when one was dropped.
    bool _cancel_gesture_on_double_click();
    static void _draw_zigzag_segment(QPainter &painter, const QPointF &a, const QPointF &b, const QPen &pen,
                                     double wavelength = 8.0, double amplitude = 1.8);
    void _draw_value_badge(QPainter &painter, const QPointF &anchor, const QString &text, const QString &accent);
    static QColor _timeline_clip_color(const TimelineClip &clip);

    // ---- State ----------------------------------------------------------------
    std::int64_t duration_ms = 0;
    std::int64_t position_ms = 0;
    double view_center_ms = 0.0;
    std::optional<std::int64_t> in_ms;
    std::optional<std::int64_t> out_ms;
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
    std::vector<TimelineMarker> markers;
    std::optional<QString> _selected_marker_id;
    bool ranges_editable = true;
    std::vector<TrackPtr> timeline_tracks;
    std::optional<QString> selected_layer_id;
    QSet<QString> selected_layer_ids;
    std::optional<QString> target_track_id;
    double zoom_factor = 1.0;
    double amplitude_scale = 2.0;
    bool razor_mode = false;
    bool razor_all_tracks = false;

    // Gesture records: the gesture work fills these while a drag runs.
    std::optional<std::pair<int, QString>> _drag_target;
    std::optional<ClipDragState> _clip_drag;
    std::optional<Json> _keyframe_drag, _fade_drag, _opacity_drag, _volume_drag, _audio_keyframe_drag;
    std::optional<Json> _track_resize;
    std::optional<Json> _track_drag;
    std::optional<int> _track_drop_row;
    bool _ruler_scrub = false;
    std::optional<QPointF> _blank_press;
    Qt::KeyboardModifiers _blank_press_modifiers;
    QSet<QString> _marquee_base_selection;
    std::optional<QPointF> _marquee_start, _marquee_current;
    double _handle_tolerance_px = HANDLE_TOLERANCE_PX;
    int _track_height = 86;
    int _track_gap = TRACK_GAP_PX;
    QHash<QString, int> _track_heights;
    double _header_width = HEADER_WIDTH_PX;
    int _ruler_height = 60;
    int _timeline_top = 68;
    std::optional<QString> _hover_clip_id;
    QPointF _pointer_pos;
    std::optional<HoverInspector> _hover_inspector;
    std::int64_t _inspector_serial = 0;
    std::optional<QString> _drop_track_id;
    bool _timeline_snap_enabled = true;
    bool _clip_paste_available = false;
    std::int64_t _sequence_fps_num = 30000;
    std::int64_t _sequence_fps_den = 1001;
    QString _timecode_mode = QStringLiteral("NDF");
    std::optional<std::int64_t> _snap_guide_ms;
    bool _embedded_ruler = true;

    // Clip interval index.
    bool _timeline_virtualization_enabled = true;
    std::vector<TrackClipIndex> _track_clip_indexes;
    QHash<QString, ClipRecord> _clip_records_by_id;
    bool _timeline_virtual_index_dirty = true;
    VirtualizationStats _virtual_stats;

    // Cached track images.
    bool _timeline_static_cache_enabled = true;
    StaticTrackCache _timeline_static_cache;

    // Clip stills and waveform images.
    QPointer<TimelineThumbnailPreloader> _timeline_thumbnails;
    WaveformRenderCache _waveform_render_cache;
    ClipImageCache _clip_image_cache;

    // Test seam: called inside the cached path of each row, may throw.
    std::function<void(int row)> _static_cache_fault;
    // Runs the empty-area menu; the menu's modal loop when empty.  The
    // window points it at its menu chooser so tests can answer menus.
    MenuRunner menu_runner;

Q_SIGNALS:
    void seek_requested(qint64 ms);
    void mouse_seek_requested(qint64 ms);
    void ranges_changed(const std::vector<std::pair<std::int64_t, std::int64_t>> &ranges);
    void zoom_factor_changed(double factor);
    void selected_layers_changed(const velmora::timeline::TimelineSelection &selection);
    void layer_selected(const QString &layer_id);
    // Finished gestures send typed edit requests (timeline_requests.h).
    void layer_timing_changed(const velmora::timeline::ClipTimingChange &change);
    void clips_timing_changed(const velmora::timeline::ClipTimingRequest &request);
    void ripple_delete_requested(const velmora::timeline::RippleDeleteRequest &request);
    void clip_split_requested(const QString &layer_id, qint64 ms);
    void clips_split_requested(const QStringList &layer_ids, qint64 ms);
    void track_toggle_requested(const QString &track_id, const QString &command);
    void media_files_dropped(const QStringList &paths, qint64 ms, const std::optional<QString> &track_id);
    void layer_context_menu_requested(const QString &layer_id, const QPoint &global_pos);
    void track_context_menu_requested(const QString &track_id, const QPoint &global_pos);
    void text_add_requested(qint64 ms, const std::optional<QString> &track_id);
    void color_matte_add_requested(qint64 ms, const std::optional<QString> &track_id);
    void shape_add_requested(qint64 ms, const std::optional<QString> &track_id, const QString &shape);
    void layer_edit_requested(const QString &layer_id);
    void keyframe_value_changed(const QString &layer_id, qint64 old_ms, qint64 new_ms, double opacity);
    void clip_fade_changed(const velmora::timeline::ClipFadeRequest &request);
    void clip_opacity_changed(const velmora::timeline::ClipOpacityRequest &request);
    void audio_keyframe_value_changed(const QString &layer_id, qint64 old_ms, qint64 new_ms, double volume);
    void clip_volume_changed(const velmora::timeline::ClipVolumeRequest &request);
    void track_reorder_requested(const QString &track_id, int target_row);
    void track_height_changed(const QString &track_id, int height_px);
    void marker_action_requested(const QString &action, qint64 ms, const std::optional<velmora::timeline::TimelineMarker> &marker);
    void clip_paste_requested();
    void playhead_repaint_requested();
    void view_state_changed();
    void audio_sync_requested(const velmora::timeline::AudioSyncRequest &request);
    void track_order_requested(const QString &track_id, int direction);
    void keyframe_timing_changed(const QString &layer_id, qint64 old_ms, qint64 new_ms);
    // A gesture's request changed nothing the rows show (see send_gesture).
    void gesture_not_taken();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    std::uint64_t _rows_revision = 0;
    std::int64_t _patch_total = 0;
    std::int64_t _patch_clips_total = 0;
    friend class TrackResizeInteraction;
    void _rebuild_clip_records();
    void _set_track_clip_index_state_disabled();
    void _after_view_change(bool emit_zoom);
    void _hover(const QPointF &pos, Qt::KeyboardModifiers modifiers);
    // The fade, volume, opacity and keyframe drags (timeline_widget_envelope_drags.cpp):
    // a press on a fade handle, a volume keyframe, the volume line, an
    // opacity keyframe or the opacity line, in that order, starts the
    // matching drag.  True when it started one.
    bool _press_envelope_gesture(const QPointF &pos, Qt::KeyboardModifiers modifiers);
    std::unique_ptr<TimelineInteraction> _interaction;
    // Clip guides (timeline_widget_envelopes.cpp), given the clip rect and
    // the visible part of the clip in whole ms.
    void _draw_audio_volume_envelope(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                     std::int64_t draw_start, std::int64_t draw_end, bool interactive);
    void _draw_opacity_envelope(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                std::int64_t draw_start, std::int64_t draw_end, bool interactive);
    // The track kind has no effect.
    void _draw_fade_envelopes(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                              const QRectF &wave_rect, const QString &track_kind, bool interactive = false);

    // A track holding at least one selected clip.
    bool _track_has_selected_clip(int row, const TimelineTrack &track);
    // Row fill, header column with its buttons, and the row's bottom boundary.
    void _draw_track_row(QPainter &painter, int row, const TimelineTrack &track, const QRectF &row_rect,
                         bool selected_track);
    // One clip in full: `selected` and `hovered` false give the form the
    // cached track images hold.
    void _draw_timeline_clip(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                             std::int64_t draw_start, std::int64_t draw_end, bool selected, bool hovered, bool locked);
    // The two halves of a clip around its waveform: the body and outline,
    // then guides, marks, still, badges and name.  The waveform goes between
    // them as its slice's image.
    void _draw_clip_body(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect, bool selected,
                         bool hovered, bool locked);
    void _draw_clip_details(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                            std::int64_t draw_start, std::int64_t draw_end, bool selected, bool hovered, bool locked);
    // An unselected clip of a directly painted row, from its kept picture.
    void _draw_clip_from_images(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                std::int64_t draw_start, std::int64_t draw_end, bool locked);
    void _draw_row_live(QPainter &painter, int row, const TimelineTrack &track, const QRectF &row_rect,
                        const GridTicks &grid_ticks, double window_start, double window_end, const QRectF &dirty);
    void _draw_clip_overlay(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                            std::int64_t draw_start, std::int64_t draw_end, bool selected, bool hovered, bool locked);
    void _draw_embedded_ruler(QPainter &painter, const RulerTickSeries &ticks);
    // Keyframe diamonds; with `full_detail` the one being dragged is drawn larger.
    void _draw_timeline_keyframe_marks(QPainter &painter, const TimelineClip &clip, const QRectF &clip_rect,
                                       std::int64_t draw_start, std::int64_t draw_end, bool full_detail);
    void _draw_hover_value(QPainter &painter);
    // Visible rectangle of a clip cut to the visible window, or an empty one.
    std::tuple<QRectF, std::int64_t, std::int64_t> _visible_clip_rect(const TimelineClip &clip, const QRectF &row_rect,
                                                                      double visible_start, double visible_end) const;
    std::vector<ClipPtr> _hit_candidates(const QPointF &point, double radius_px, int &row, std::int64_t &time_ms);

    TrackRowLayout _rows;
};

}  // namespace velmora::timeline
