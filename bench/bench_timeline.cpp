// Timeline painting on long projects: a 1600x600 view of 20 tracks holding
// 1,000 and then 10,000 clips, painted off screen.  Clips are laid out at the
// same density in both runs (the longer project is simply longer), so equal
// figures for the two counts show that painting and the visible-window query
// cost what is on screen, not what is in the project.
#include "bench/bench.h"
#include "timeline/timeline_widget.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

namespace {

using namespace velmora::timeline;
using velmora::ClipKind;

constexpr int TIMELINE_TRACK_COUNT = 20;
constexpr int VIEW_WIDTH = 1600;
constexpr int VIEW_HEIGHT = 600;
constexpr std::int64_t TIMELINE_CLIP_MS = 5000;
// Clips in a track start 6000 ms apart, give or take the small offset added below, and last 5000
// ms, so neighbours never overlap: the gaps are 800 or 1400 ms.
constexpr std::int64_t CLIP_SPACING_MS = 6000;
constexpr double VISIBLE_SPAN_MS = 120000.0;  // two minutes on screen
constexpr int REPEATS = 20;

// Deals the clips out like cards, clip i going to track i % 20 and column i / 20. 1,000 clips make
// 50 columns and 10,000 make 500, so a larger count lengthens the project without crowding it.
// Each track receives its clips in order of start time.
std::vector<TrackPtr> generate_tracks(int clip_count) {
    static const QList<ClipKind> kinds = {ClipKind::Video, ClipKind::Audio, ClipKind::Image,
                                      ClipKind::Text};
    std::vector<TrackPtr> tracks;
    for (int t = 0; t < TIMELINE_TRACK_COUNT; ++t) {
        auto track = std::make_shared<TimelineTrack>();
        track->track_id = QStringLiteral("track_%1").arg(t, 10, 10, QLatin1Char('0'));
        track->name = QStringLiteral("L%1").arg(t + 1);
        tracks.push_back(track);
    }
    for (int i = 0; i < clip_count; ++i) {
        const TrackPtr &track = tracks[std::size_t(i % TIMELINE_TRACK_COUNT)];
        auto clip = std::make_shared<TimelineClip>();
        clip->layer_id = QStringLiteral("%1").arg(i, 10, 16, QLatin1Char('0'));
        clip->track_id = track->track_id;
        clip->name = QStringLiteral("クリップ %1").arg(i);
        // The 20 tracks are a multiple of the four kinds, so every track holds a single kind:
        // track 1, for example, gets only audio clips.
        clip->kind = kinds[i % kinds.size()];
        clip->has_audio_source = clip->kind == ClipKind::Audio;
        clip->has_visual = !clip->has_audio_source;
        // Clip 47 sits in column 2, at 12,000 ms, and 47 % 3 = 2 adds 400 ms, so it runs from
        // 12,400 to 17,400 ms on track 7. The offset keeps the edges of different tracks from all
        // lining up.
        clip->start_ms = std::int64_t(i / TIMELINE_TRACK_COUNT) * CLIP_SPACING_MS + (i % 3) * 200;
        clip->end_ms = clip->start_ms + TIMELINE_CLIP_MS;
        clip->keyframes = {clip->start_ms, clip->start_ms + 2500, clip->end_ms};
        track->clips.push_back(clip);
    }
    return tracks;
}

// The times are averages over REPEATS runs, with query_ms covering one pass over all rows.
// clips_considered is not averaged: it is the count from the last cold paint.
struct Figures {
    double repaint_cold_ms = 0.0;
    double repaint_warm_ms = 0.0;
    double playhead_move_ms = 0.0;
    double query_ms = 0.0;
    std::int64_t clips_considered = 0;
};

// Builds a new widget for every clip count, so nothing cached in the shorter project helps the
// longer one. The order matters: cold paints come first, then warm ones, then the playhead moves,
// which change the position.
Figures measure(int clip_count) {
    TimelineWidget widget;
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.set_embedded_ruler(false);
    widget.set_ranges_editable(false);
    widget.resize(VIEW_WIDTH, VIEW_HEIGHT);
    widget.show();
    const std::vector<TrackPtr> tracks = generate_tracks(clip_count);
    std::int64_t duration = 0;
    // Clips were appended in time order, so the last one of each track ends latest there. The
    // result is 299,400 ms for 1,000 clips and 2,999,400 ms for 10,000; a track without clips
    // counts as 0.
    for (const TrackPtr &t : tracks) duration = std::max(duration, t->clips.empty() ? 0 : t->clips.back()->end_ms);
    widget.set_duration(duration);
    widget.set_timeline_tracks(tracks);
    // The widget grows to hold every row, as it does inside its scroll area;
    // the 600 px band the scroll area shows is what gets painted.
    widget.set_zoom_factor(double(duration) / VISIBLE_SPAN_MS, double(duration) / 2.0);
    // Puts the playhead in the middle of the view, so the strips repainted in the playhead test
    // fall inside the painted band.
    widget.set_position(std::int64_t(widget.view_center_ms));
    const QRect view(0, 0, VIEW_WIDTH, VIEW_HEIGHT);
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    // The target offset equals the corner of the rectangle, so a partial repaint lands where it
    // belongs in the image. The empty flags leave out the window background and child widgets that
    // render would draw by default.
    auto paint = [&](const QRect &rect) { widget.render(&target, rect.topLeft(), QRegion(rect), {}); };

    Figures f;
    for (int r = 0; r < REPEATS; ++r) {
        widget.clear_timeline_static_cache();
        // The widget's counter keeps growing, so the cost of one paint is the difference between
        // its values before and after.
        const std::int64_t before = widget._virtual_stats.clips_considered;
        f.repaint_cold_ms += velmora::bench::time_ms([&] { paint(view); });
        f.clips_considered = widget._virtual_stats.clips_considered - before;
    }
    f.repaint_cold_ms /= REPEATS;
    // An untimed paint, so the warm loop starts with whatever the widget caches already filled.
    paint(view);
    for (int r = 0; r < REPEATS; ++r) f.repaint_warm_ms += velmora::bench::time_ms([&] { paint(view); });
    f.repaint_warm_ms /= REPEATS;

    // One playback tick each: the playhead moves a frame and only its strip repaints.
    for (int r = 0; r < REPEATS; ++r) {
        // The strip has to span the old and the new position, to erase the line as well as draw
        // it. Twenty ticks of 33 ms move the playhead 660 ms, about 9 px at this zoom, so it stays
        // near the middle.
        const std::int64_t old_position = widget.position_ms;
        f.playhead_move_ms += velmora::bench::time_ms([&] {
            widget.set_position(old_position + 33, false);
            paint(widget._playhead_strip_rect(old_position, widget.position_ms).intersected(view));
        });
    }
    f.playhead_move_ms /= REPEATS;

    // The bounds are read once outside the timing. Each repeat then queries all 20 rows, and the
    // sizes are added up so that the results are used.
    const auto [vs, ve] = widget._visible_bounds();
    std::size_t found = 0;
    f.query_ms = velmora::bench::time_ms([&] {
                     for (int r = 0; r < REPEATS; ++r) {
                         for (int row = 0; row < TIMELINE_TRACK_COUNT; ++row) found += widget._clips_for_window(row, vs, ve).size();
                     }
                 }) /
                 REPEATS;
    Q_UNUSED(found);
    return f;
}

QString fixed(double value) { return QString::number(value, 'f', 3); }

}  // namespace

static velmora::bench::Registrar timeline_bench{
    QStringLiteral("timeline"),
    QStringLiteral("1600x600 timeline of 20 tracks with 1,000 and 10,000 clips: cold and warm repaint, playhead "
                   "move, visible-window query"),
    [](QTextStream &out) {
        std::vector<std::pair<int, Figures>> runs;
        for (int count : {1000, 10000}) {
            const Figures f = measure(count);
            runs.emplace_back(count, f);
            out << "clips=" << count << "\n";
            out << "repaint_cold_ms=" << fixed(f.repaint_cold_ms) << "\n";
            out << "repaint_warm_ms=" << fixed(f.repaint_warm_ms) << "\n";
            out << "playhead_move_ms=" << fixed(f.playhead_move_ms) << "\n";
            out << "query_ms=" << fixed(f.query_ms) << "\n";
            out << "clips_considered=" << f.clips_considered << "\n";
            out << "cold_to_warm_ratio=" << fixed(f.repaint_cold_ms / std::max(1e-6, f.repaint_warm_ms)) << "\n";
            // Shows the figures of the first count before the longer run begins.
            out.flush();
        }
        const Figures &small = runs.front().second;
        const Figures &large = runs.back().second;
        // The lower bound on the divisor avoids a division by zero when a time is too short to
        // register. With ten times the clips, a ratio near 10 would mean the cost grows with the
        // project.
        out << "warm_ratio_10000_to_1000=" << fixed(large.repaint_warm_ms / std::max(1e-6, small.repaint_warm_ms)) << "\n";
        out << "query_ratio_10000_to_1000=" << fixed(large.query_ms / std::max(1e-6, small.query_ms)) << "\n";
        out << "considered_ratio_10000_to_1000="
            << fixed(double(large.clips_considered) / std::max<double>(1.0, double(small.clips_considered))) << "\n";
    }};
