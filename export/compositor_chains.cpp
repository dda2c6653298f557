/*
 * Writes the FFmpeg filter graph of one export segment as text, a labelled statement at a time.
 * canvas_statement gives the background, and the picture chains then each lay one clip over
 * context.canvas_label and put their own output label in its place, so the order of the calls is
 * the stacking order. The sound chain leaves the canvas alone and ends in an audio label of its
 * own. Times inside the graph start at zero with the segment, so project times are shifted by the
 * segment's or the overlap's start before they enter an expression. Segment and chain numbers
 * together keep the labels apart, so a chain number must not be used twice for the same kind of
 * chain in a segment.
 */
#include "export/compositor_chains.h"

#include "canvas/shape_renderer.h"
#include "core/clip_evaluation.h"
#include "core/errors.h"
#include "core/numeric.h"
#include "export/effect_filters.h"
#include "i18n/localization.h"
#include "media/media_values.h"

#include <cmath>

namespace velmora {

namespace {

QString fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

// The role stands between the two numbers, so segment 1 with chain 12 cannot collide with segment
// 11 with chain 2: label(1, "matte", 12, "src") gives seg1matte12src.
QString label(std::int64_t segment, const QString &role, std::int64_t chain, const QString &suffix = QString()) {
    return QStringLiteral("seg%1%2%3%4").arg(segment).arg(role).arg(chain).arg(suffix);
}

double anchor(double value) { return std::clamp(value, 0.0, 1.0); }

// Measured against the clip's interval, whereas picture_alpha_factor takes the length from the
// state's own start and end.
std::pair<std::int64_t, std::int64_t> picture_fade_pair(const ChainClip &clip) {
    return _normalized_fade_pair(clip.interval.second - clip.interval.first, clip.state->visual_fade_in_ms,
                                 clip.state->visual_fade_out_ms);
}

// The rotation expression is in degrees and is turned into radians here. The output stays a fixed
// square of the given side, so the frame size does not change while the angle does.
QString rotate_filter(const QString &rotation, std::int64_t side) {
    return QStringLiteral("rotate=a='(%1)*PI/180':ow=%2:oh=%2:c=none").arg(rotation).arg(side);
}

}  // namespace

// Fixed notation with microsecond digits: a very small value becomes 0.000000 and never an
// exponent.
QString seconds_text(double seconds) { return fixed(seconds, 6); }

// Maps a stretch of the timeline onto the clip's source. With source_in_ms 2000, an interval from
// 10000 and an overlap of 12000 to 15000, a clip whose source offset equals its timeline offset
// gives 4000 to 7000. Empty when nothing of the source is left there, which the picture and sound
// chains take as a reason to add nothing.
std::optional<MsInterval> overlap_source_window(const ChainClip &clip, MsInterval overlap) {
    const LayerState &state = *clip.state;
    // An out point that is not after the in point does not count as one; the source's full length
    // is then the limit.
    const std::int64_t limit =
        state.source_out_ms > state.source_in_ms ? state.source_out_ms : state.source_duration_ms;
    const std::int64_t start =
        state.source_in_ms + state.source_offset_for_timeline_ms(std::max<std::int64_t>(0, overlap.first - clip.interval.first));
    // The overlap's length is mapped on its own and added to the start, then cut at the limit, so
    // a window at the end of the source can be shorter than the overlap asks for.
    const std::int64_t end =
        std::min(limit, start + state.source_offset_for_timeline_ms(overlap.second - overlap.first));
    if (end <= start) return std::nullopt;
    return MsInterval{start, end};
}

// Builds the alpha multiplier for the matte and text chains: the opacity expression times a ramp
// for each fade. T counts from the segment's start, so the ramps add that start back to compare
// with project time. With a segment at 5 s, a clip from 4 s and a fade-in of 2 s, T=0 gives
// (5-4)/2, half opacity.
QString picture_alpha_factor(const LayerState &clip, double segment_start_seconds) {
    const QString opacity = keyframe_expression(clip, QStringLiteral("opacity"), segment_start_seconds, QStringLiteral("T"));
    const QString project_time = QStringLiteral("(T+%1)").arg(seconds_text(segment_start_seconds));
    const auto [fade_in, fade_out] =
        _normalized_fade_pair(clip.end_ms - clip.start_ms, clip.visual_fade_in_ms, clip.visual_fade_out_ms);
    QString factor = QStringLiteral("(%1)").arg(opacity);
    // Each ramp is held between 0 and 1 so that it has no effect outside its fade. A zero length
    // adds no term, as it would divide by zero.
    if (fade_in > 0)
        factor += QStringLiteral("*min(1,max(0,(%1-%2)/%3))")
                      .arg(project_time, seconds_text(clip.start_ms / 1000.0), seconds_text(fade_in / 1000.0));
    if (fade_out > 0)
        factor += QStringLiteral("*min(1,max(0,(%1-%2)/%3))")
                      .arg(seconds_text(clip.end_ms / 1000.0), project_time, seconds_text(fade_out / 1000.0));
    return factor;
}

namespace {
// Leaves the colours as they are and scales alpha only. It reads the r, g and b planes, so the
// input has to be RGB with alpha. The quotes keep the commas of the expression from being read as
// filter separators.
QString alpha_filter(const LayerState &clip, double segment_start_seconds) {
    return QStringLiteral("geq=r='r(X,Y)':g='g(X,Y)':b='b(X,Y)':a='alpha(X,Y)*(%1)'")
        .arg(picture_alpha_factor(clip, segment_start_seconds));
}

// setparams only labels the frames and converts nothing, so the conversion in front of it must
// already have produced limited-range BT.709.
QString to_yuva420p(const QString &conversion) {
    return conversion + QStringLiteral(",format=yuva420p,setparams=range=limited:colorspace=bt709");
}
}  // namespace

QString yuv420_layer_conversion() { return to_yuva420p(bt709_composite_conversion()); }

QString yuv420_source_conversion(const std::optional<VideoInfo> &source) {
    return to_yuva420p(source_bt709_conversion(source));
}

// The RGBA canvas is generated by the colour source for its whole length instead. Both forms end
// in the segcanvas label; the context is const here, so canvas_label is not set to it by this
// call.
QString canvas_statement(const SegmentChainContext &context, const QString &colour) {
    const bool yuv420 = context.layout == CompositeLayout::Yuv420;
    // A 4:2:0 canvas is one frame of the colour, converted once, which the
    // loop hands on for every frame of the segment and one more.  The source
    // lasts half a frame, so that it ends after that one frame whatever the
    // rounding of its times.
    const double frame =
        double(std::max<std::int64_t>(1, context.fps_den)) / double(std::max<std::int64_t>(1, context.fps_num));
    QString statement = QStringLiteral("color=c=%1:s=%2x%3:r=%4:d=%5,format=rgba")
                            .arg(colour)
                            .arg(context.canvas_width)
                            .arg(context.canvas_height)
                            .arg(context.fps_text,
                                 seconds_text(yuv420 ? 0.5 * frame : context.generated_picture_seconds()));
    if (yuv420)
        statement += QStringLiteral(",%1,format=yuv420p,loop=loop=%2:size=1:start=0")
                         .arg(bt709_composite_conversion())
                         .arg(std::max<std::int64_t>(1, context.frame_count));
    return statement + QStringLiteral("[segcanvas%1]").arg(context.segment);
}

namespace {
// An RGBA layer laid over a 4:2:0 canvas is converted here, not by the
// overlay: the overlay's own conversion uses BT.601.
QString to_composite(QStringList &graph, const SegmentChainContext &context, const QString &layer) {
    // Returns the label to go on with: the same one for an RGBA composite, or that of the
    // converted copy. Filters that need RGBA, such as the alpha expression, must come before this
    // call.
    if (context.layout != CompositeLayout::Yuv420) return layer;
    graph << QStringLiteral("[%1]%2[%1yuv]").arg(layer, yuv420_layer_conversion());
    return layer + QStringLiteral("yuv");
}
}  // namespace

// Only these two 8-bit 4:2:0 formats are composited in 4:2:0; every other format, 10-bit or 4:4:4
// for instance, goes through RGBA.
CompositeLayout composite_layout_for(const QString &pixel_format) {
    return pixel_format == QLatin1String("yuv420p") || pixel_format == QLatin1String("nv12") ? CompositeLayout::Yuv420
                                                                                              : CompositeLayout::Rgba;
}

// Draws a plain colour as a small tile, scales it to the clip's size, applies alpha, perspective
// and rotation, and lays it over the canvas. The keyframe expressions are made for the segment's
// start, because the generated source starts at zero there.
void append_color_matte_chain(QStringList &graph, SegmentChainContext &context, const ChainClip &clip,
                              std::int64_t chain) {
    const LayerState &state = *clip.state;
    const std::int64_t i = context.segment;
    const double s = context.start_ms / 1000.0;
    const QString x = keyframe_expression(state, QStringLiteral("x"), s);
    const QString y = keyframe_expression(state, QStringLiteral("y"), s);
    const QString width = keyframe_expression(state, QStringLiteral("width"), s);
    const QString height = keyframe_expression(state, QStringLiteral("height"), s);
    QString colour = state.matte_color;
    colour.replace(QLatin1Char('#'), QStringLiteral("0x"));
    // A flat colour loses nothing when enlarged, so a 16x16 tile is enough. It is fully opaque,
    // which leaves opacity and fades to alpha_filter alone.
    graph << QStringLiteral("color=c=%1@1.0:s=16x16:r=%2:d=%3,format=rgba[%4]")
                 .arg(colour, context.fps_text, seconds_text(context.generated_picture_seconds()),
                      label(i, "matte", chain, "src"));
    // Evaluated for each frame, since width and height may be keyframed.
    graph << QStringLiteral("[%1]scale=w='%2':h='%3':eval=frame[%4]")
                 .arg(label(i, "matte", chain, "src"), width, height, label(i, "matte", chain, "scaled"));
    graph << QStringLiteral("[%1]%2[%3]")
                 .arg(label(i, "matte", chain, "scaled"), alpha_filter(state, s), label(i, "matte", chain, "alpha"));
    QString current = label(i, "matte", chain, "alpha");
    // Applied before the padding below, so that it distorts the matte itself and not the square
    // around it.
    if (const auto perspective = ffmpeg_perspective_filter(state)) {
        graph << QStringLiteral("[%1]%2[%3]").arg(current, *perspective, label(i, "matte", chain, "perspective"));
        current = label(i, "matte", chain, "perspective");
    }
    QString x_position = x, y_position = y;
    if (state_has_rotation(state)) {
        const std::int64_t side = rotation_canvas_size(state);
        const QString ax = fixed(anchor(state.anchor_x), 10), ay = fixed(anchor(state.anchor_y), 10);
        // Puts the anchor point at the centre of the square, which is the point the rotate filter
        // turns about. With side 400, width 100 and anchor 0.25, the matte's left edge is at
        // 200-25=175 and its anchor at 200.
        graph << QStringLiteral("[%1]pad=w=%2:h=%2:x='ow/2-iw*%3':y='oh/2-ih*%4':color=black@0:eval=frame[%5]")
                     .arg(current)
                     .arg(side)
                     .arg(ax, ay, label(i, "matte", chain, "padded"));
        graph << QStringLiteral("[%1]%2[%3]")
                     .arg(label(i, "matte", chain, "padded"),
                          rotate_filter(keyframe_expression(state, QStringLiteral("rotation"), s), side),
                          label(i, "matte", chain, "rotated"));
        current = label(i, "matte", chain, "rotated");
        const QString half = fixed(side / 2.0, 4);
        // Undoes the padding's offset. In the same example the overlay goes to x+25-200, that is
        // x-175, so an unrotated matte's left edge at 175 lands on x again.
        x_position = QStringLiteral("(%1)+(%2)*%3-%4").arg(x, width, ax, half);
        y_position = QStringLiteral("(%1)+(%2)*%3-%4").arg(y, height, ay, half);
    }
    current = to_composite(graph, context, current);
    // The shadow step returns the canvas and layer labels to go on with. The overlay has to use
    // these and not the ones passed in, since a label can be read only once in a graph.
    const auto [canvas, layer] = append_drop_shadow_graph(graph, {&state, current, context.canvas_label, x_position,
                                                                  y_position, i, chain, QStringLiteral("frame"),
                                                                  context.overlay_format()});
    // With shortest=1 the result ends with whichever input ends first, so the generated tile has
    // to last as long as the canvas is needed.
    graph << QStringLiteral("[%1][%2]overlay=x='%3':y='%4':eval=frame:shortest=1:format=%5[%6]")
                 .arg(canvas, layer, x_position, y_position, context.overlay_format(), label(i, "comp", chain));
    context.canvas_label = label(i, "comp", chain);
}

// Lays a ready-made text picture, still or animated, over the canvas. The picture has a margin of
// input.padding around the text box, which each position has to take off again.
void append_text_chain(QStringList &graph, SegmentChainContext &context, const ChainClip &clip, std::int64_t chain,
                       const TextInputInfo &input) {
    const LayerState &state = *clip.state;
    const std::int64_t i = context.segment;
    const double s = context.start_ms / 1000.0;
    const QString x = keyframe_expression(state, QStringLiteral("x"), s);
    const QString y = keyframe_expression(state, QStringLiteral("y"), s);
    // Splits a rate written as a fraction at its slash, for use upside down as the time base
    // below.
    const auto [num, den] = [&] {
        const qsizetype slash = context.fps_text.indexOf(QLatin1Char('/'));
        return std::make_pair(context.fps_text.left(slash), context.fps_text.mid(slash + 1));
    }();
    // A still picture is looped without end, so the trim by frame count is what stops it. Time
    // base and setpts=N put exactly one frame on each tick: at 30000/1001 the base is 1001/30000,
    // and frame 30 falls at 1.001 s. settb must come before setpts, as N is counted in the new
    // base.
    graph << QStringLiteral("[%1:v]%2trim=end_frame=%3,settb=expr=%4/%5,setpts=N,format=rgba[%6]")
                 .arg(input.input)
                 .arg(input.animated ? QString() : QStringLiteral("loop=loop=-1:size=1:start=0,"))
                 .arg(context.frame_count)
                 .arg(den, num, label(i, "text", chain, "base"));
    graph << QStringLiteral("[%1]%2[%3]")
                 .arg(label(i, "text", chain, "base"), alpha_filter(state, s), label(i, "text", chain, "alpha"));
    QString current = label(i, "text", chain, "alpha");
    QString x_position = QStringLiteral("(%1)-%2").arg(x).arg(input.padding);
    QString y_position = QStringLiteral("(%1)-%2").arg(y).arg(input.padding);
    if (state_has_rotation(state)) {
        const QString width = keyframe_expression(state, QStringLiteral("width"), s);
        const QString height = keyframe_expression(state, QStringLiteral("height"), s);
        // No two points of the picture are further apart than its diagonal, so a square of twice
        // that length holds it at every angle about an anchor inside it. A 300x400 picture has a
        // diagonal of 500 and gets a side of 1000.
        const std::int64_t side = std::max<std::int64_t>(
            32, 2 * static_cast<std::int64_t>(std::ceil(std::hypot(double(input.width), double(input.height)))));
        // The side is even, so 5916 (34,999,056 pixels) still passes and 5918 (35,022,724) throws.
        // By then the graph already holds this chain's first two statements, so it cannot be used
        // after the error.
        if (side * side > 35000000) throw RuntimeError(tr(ROTATING_TEXT_TOO_LARGE_MESSAGE));
        const QString ax = fixed(anchor(state.anchor_x), 10), ay = fixed(anchor(state.anchor_y), 10);
        // Centres the anchor of the text box, not of the whole picture, so the box's width
        // expression is used in place of iw and the margin is taken off as well. With side 1000,
        // padding 20, width 200 and anchor 0.5, the picture starts at 380 and the box at 400.
        graph << QStringLiteral("[%1]pad=w=%2:h=%2:x='ow/2-(%3)*%4-%5':y='oh/2-(%6)*%7-%5':color=black@0:eval=frame[%8]")
                     .arg(current)
                     .arg(side)
                     .arg(width, ax)
                     .arg(input.padding)
                     .arg(height, ay, label(i, "text", chain, "padded"));
        graph << QStringLiteral("[%1]%2[%3]")
                     .arg(label(i, "text", chain, "padded"),
                          rotate_filter(keyframe_expression(state, QStringLiteral("rotation"), s), side),
                          label(i, "text", chain, "rotated"));
        current = label(i, "text", chain, "rotated");
        const QString half = fixed(side / 2.0, 4);
        // Replaces the unrotated position. The margin does not appear because the pad has already
        // accounted for it: in the example the overlay goes to x+100-500, which puts the box's
        // edge at 400 back on x.
        x_position = QStringLiteral("(%1)+(%2)*%3-%4").arg(x, width, ax, half);
        y_position = QStringLiteral("(%1)+(%2)*%3-%4").arg(y, height, ay, half);
    }
    current = to_composite(graph, context, current);
    // The canvas alone decides the length. If the text runs out first, its last frame is held.
    graph << QStringLiteral("[%1][%2]overlay=x='%3':y='%4':eval=frame:eof_action=repeat:repeatlast=1:shortest=0:"
                            "format=%5[%6]")
                 .arg(context.canvas_label, current, x_position, y_position, context.overlay_format(),
                      label(i, "comp", chain));
    context.canvas_label = label(i, "comp", chain);
}

// Builds the chain of a video, image or shape input: one long filter list, an optional blurred
// backdrop, an optional shadow, then the overlay. It returns false before anything is added to the
// graph, so a clip without source material can simply be skipped.
bool append_layer_chain(QStringList &graph, SegmentChainContext &context, const ChainClip &clip, std::int64_t chain,
                        std::int64_t input) {
    const LayerState &state = *clip.state;
    const std::int64_t i = context.segment;
    const double s = context.start_ms / 1000.0;
    const MsInterval overlap{std::max(clip.interval.first, context.start_ms), std::min(clip.interval.second, context.end_ms)};
    // The layer's own filters count from the start of the overlap (os), the overlay from the start
    // of the segment (s). The layer's first frame is put at zero and not delayed, so the two agree
    // only when the clip already covers the segment's start.
    const double os = overlap.first / 1000.0;
    const bool is_video = state.kind == ClipKind::Base || state.kind == ClipKind::Video;
    const bool has_keyframes = !state.keyframes.isEmpty();
    const double d = context.duration_seconds();
    QStringList filters;
    if (is_video) {
        const auto window = overlap_source_window(clip, overlap);
        if (!window) return false;
        // Has to come before any scaling, which would blend the two fields.
        if (const auto deinterlace = media::deinterlace_filter(state.deinterlace_mode)) filters << *deinterlace;
        const double rate = std::max(0.25, state.playback_rate);
        // The trim works in source time and so comes before the speed change; at rate 2, four
        // seconds of source become two. It sets only a length, so the input must already begin at
        // the window's start. The last frame is then held for up to a whole segment, so a source
        // that ends early leaves no gap; the final trim cuts off the excess.
        filters << QStringLiteral("trim=duration=%1").arg(seconds_text((window->second - window->first) / 1000.0))
                << QStringLiteral("setpts=(PTS-STARTPTS)/%1").arg(fixed(rate, 8))
                << QStringLiteral("tpad=stop_mode=clone:stop_duration=%1").arg(seconds_text(d));
    } else {
        filters << QStringLiteral("loop=loop=-1:size=1:start=0") << QStringLiteral("fps=%1").arg(context.fps_text)
                << QStringLiteral("trim=duration=%1")
                       .arg(seconds_text(std::max(0.001, (overlap.second - overlap.first) / 1000.0)))
                << QStringLiteral("setpts=PTS-STARTPTS");
    }
    const auto [w, h] = clip.source_size;
    // At least two pixels are kept however large the crop. The ratios are the share of the source
    // that remains: 480 of 1920 pixels cropped on the left leave 1440, a ratio of 0.75.
    const std::int64_t crop_w = std::max<std::int64_t>(2, w - state.crop_left - state.crop_right);
    const std::int64_t crop_h = std::max<std::int64_t>(2, h - state.crop_top - state.crop_bottom);
    const double ratio_w = double(crop_w) / double(std::max<std::int64_t>(1, w));
    const double ratio_h = double(crop_h) / double(std::max<std::int64_t>(1, h));
    if (state.crop_left || state.crop_top || state.crop_right || state.crop_bottom) {
        // A shape's image is drawn finer than the clip's own size; its crop,
        // given in the clip's pixels, is carried onto the image's.
        double scale_x = 1.0, scale_y = 1.0;
        if (state.kind == ClipKind::Shape) {
            const QSize pixels = canvas::shape_png_pixel_size(state.width, state.height);
            scale_x = double(pixels.width()) / double(std::max<std::int64_t>(1, w));
            scale_y = double(pixels.height()) / double(std::max<std::int64_t>(1, h));
        }
        const auto on_image = [](std::int64_t value, double scale) { return std::llround(double(value) * scale); };
        filters << QStringLiteral("crop=%1:%2:%3:%4")
                       .arg(on_image(crop_w, scale_x))
                       .arg(on_image(crop_h, scale_y))
                       .arg(on_image(state.crop_left, scale_x))
                       .arg(on_image(state.crop_top, scale_y));
    }
    // The clip's width and height describe the uncropped picture, so they are reduced by the
    // ratios: a width of 960 at ratio 0.75 is scaled to 720. Without keyframes the size is
    // constant and evaluated once.
    filters << QStringLiteral("scale=w='%1':h='%2':eval=%3")
                   .arg(bounded_dimension_expression(keyframe_expression(state, QStringLiteral("width"), os), ratio_w),
                        bounded_dimension_expression(keyframe_expression(state, QStringLiteral("height"), os), ratio_h),
                        has_keyframes ? QStringLiteral("frame") : QStringLiteral("init"))
            << QStringLiteral("setsar=1");
    const auto [before, after] = ffmpeg_color_adjustment_filters(state);
    const QStringList key = ffmpeg_chroma_key_filters(state);
    // Keyframes that all repeat the clip's own opacity do not count, which spares the slow
    // per-pixel expression below.
    const bool keyed_opacity =
        has_keyframes && std::any_of(state.keyframes.begin(), state.keyframes.end(), [&](const KeyframeState &k) {
            return std::fabs(k.opacity - state.opacity) > 0.0001;
        });
    const std::optional<QString> perspective = ffmpeg_perspective_filter(state);
    const bool rotates = state_has_rotation(state);
    // In a 4:2:0 composite a layer takes the way through RGBA only if one of these steps needs it.
    // Constant opacity, fades and flips work on yuva420p too, so they are not listed.
    const bool in_rgba = context.layout == CompositeLayout::Rgba || !key.isEmpty() || !before.isEmpty() ||
                         !after.isEmpty() || keyed_opacity || perspective || rotates;
    // The key is applied before the colour adjustments, so it compares the source's unadjusted
    // colours. The adjustments then run in yuva444p, which carries the alpha the key has just
    // made.
    if (!key.isEmpty()) {
        filters << QStringLiteral("format=rgba") << key;
        if (!before.isEmpty()) filters << QStringLiteral("format=yuva444p") << before << QStringLiteral("format=rgba");
    } else if (in_rgba) {
        filters << before << QStringLiteral("format=rgba");
    } else {
        filters << yuv420_source_conversion(clip.media);
    }
    filters << after;
    // A fully opaque layer's alpha is left as it is: scaling it by one would
    // be a pass over every pixel for nothing.
    const QString opacity = fixed(std::clamp(state.opacity, 0.0, 1.0), 6);
    // Three ways to scale alpha: an expression over time for keyed opacity, the channel mixer for
    // RGBA, and a table on the alpha plane for yuva420p. The comparison is made on the rounded
    // text, so 0.9999999 counts as fully opaque.
    if (keyed_opacity)
        filters << QStringLiteral("geq=r='r(X,Y)':g='g(X,Y)':b='b(X,Y)':a='alpha(X,Y)*(%1)'")
                       .arg(keyframe_expression(state, QStringLiteral("opacity"), os, QStringLiteral("T")));
    else if (opacity != QLatin1String("1.000000") && in_rgba)
        filters << QStringLiteral("colorchannelmixer=aa=%1").arg(opacity);
    else if (opacity != QLatin1String("1.000000"))
        filters << QStringLiteral("lut=a='round(val*%1)'").arg(opacity);
    const auto [fade_in, fade_out] = picture_fade_pair(clip);
    if (fade_in > 0 || fade_out > 0) {
        const double elapsed = std::max(0.0, (overlap.first - clip.interval.first) / 1000.0);
        const double length = std::max(0.001, (clip.interval.second - clip.interval.first) / 1000.0);
        // Moves the layer to the clip's own time for the fades and back afterwards, so a fade
        // carries on across segments. For a 10 s clip entered 3 s in, with a 2 s fade-out, frames
        // start at 3 and the fade at 8.
        filters << QStringLiteral("setpts=PTS+%1/TB").arg(seconds_text(elapsed));
        if (fade_in > 0) filters << QStringLiteral("fade=t=in:st=0:d=%1:alpha=1").arg(seconds_text(fade_in / 1000.0));
        if (fade_out > 0)
            filters << QStringLiteral("fade=t=out:st=%1:d=%2:alpha=1")
                           .arg(seconds_text(std::max(0.0, length - fade_out / 1000.0)), seconds_text(fade_out / 1000.0));
        filters << QStringLiteral("setpts=PTS-%1/TB").arg(seconds_text(elapsed));
    }
    if (state.flip_horizontal) filters << QStringLiteral("hflip");
    if (state.flip_vertical) filters << QStringLiteral("vflip");
    if (perspective) filters << *perspective;
    // The ratios go in because the picture being turned is the cropped one.
    const std::int64_t side = rotates ? rotation_canvas_size(state, ratio_w, ratio_h) : 0;
    const QString ax = fixed(anchor(state.anchor_x), 10), ay = fixed(anchor(state.anchor_y), 10);
    if (rotates) {
        filters << QStringLiteral("pad=w=%1:h=%1:x='ow/2-iw*%2':y='oh/2-ih*%3':color=black@0:eval=frame")
                       .arg(side)
                       .arg(ax, ay)
                << rotate_filter(keyframe_expression(state, QStringLiteral("rotation"), os), side);
    }
    // Cuts the held last frame back, so the layer never outlasts the segment.
    filters << QStringLiteral("trim=duration=%1").arg(seconds_text(d)) << QStringLiteral("setpts=PTS-STARTPTS");
    // Left until last because the filters before it work in RGBA. A layer that never entered RGBA
    // is already yuva420p.
    if (in_rgba && context.layout == CompositeLayout::Yuv420) filters << yuv420_layer_conversion();
    graph << QStringLiteral("[%1:v]%2[%3]").arg(input).arg(filters.join(QLatin1Char(',')), label(i, "layer", chain));
    QString layer = label(i, "layer", chain);
    if (state.background_blur_enabled && state.kind != ClipKind::Shape) {
        // A label can be read only once, so the finished layer is split: one copy becomes the
        // backdrop, the other the foreground. The backdrop therefore shows the layer's crop,
        // opacity, fades and rotation as well.
        graph << QStringLiteral("[%1]split=2[%2][%3]").arg(layer, label(i, "layer", chain, "fg"), label(i, "layer", chain, "bgsrc"));
        const BlurParameters blur =
            background_blur_export_parameters(context.canvas_width, context.canvas_height, state.background_blur_strength);
        // Scaled to cover the working size and cropped to it, so no border is left whatever the
        // layer's shape. The blur runs at that size, and the result is enlarged to the canvas only
        // if the sizes differ.
        QStringList backdrop{QStringLiteral("scale=w=%1:h=%2:force_original_aspect_ratio=increase:force_divisible_by=2:"
                                            "flags=bilinear")
                                 .arg(blur.work_width)
                                 .arg(blur.work_height),
                             QStringLiteral("crop=%1:%2").arg(blur.work_width).arg(blur.work_height)};
        if (blur.radius > 0)
            backdrop << QStringLiteral("format=gbrap")
                     << QStringLiteral("gblur=sigma=%1:sigmaV=%1:steps=3:planes=15").arg(QString::number(blur.sigma));
        if (blur.work_width != context.canvas_width || blur.work_height != context.canvas_height)
            backdrop << QStringLiteral("scale=w=%1:h=%2:flags=bilinear").arg(context.canvas_width).arg(context.canvas_height);
        backdrop << QStringLiteral("format=rgba");
        if (context.layout == CompositeLayout::Yuv420) backdrop << yuv420_layer_conversion();
        graph << QStringLiteral("[%1]%2[%3]").arg(label(i, "layer", chain, "bgsrc"), backdrop.join(QLatin1Char(',')),
                                                  label(i, "layer", chain, "bg"));
        // Goes onto the canvas before the layer does, and so lies behind it and its shadow.
        graph << QStringLiteral("[%1][%2]overlay=x=0:y=0:eval=init:eof_action=pass:repeatlast=0:shortest=0:format=%3[%4]")
                     .arg(context.canvas_label, label(i, "layer", chain, "bg"), context.overlay_format(),
                          label(i, "bgcomp", chain));
        context.canvas_label = label(i, "bgcomp", chain);
        layer = label(i, "layer", chain, "fg");
    }
    const QString x = keyframe_expression(state, QStringLiteral("x"), s);
    const QString y = keyframe_expression(state, QStringLiteral("y"), s);
    const QString width = keyframe_expression(state, QStringLiteral("width"), s);
    const QString height = keyframe_expression(state, QStringLiteral("height"), s);
    const double w_safe = double(std::max<std::int64_t>(1, w)), h_safe = double(std::max<std::int64_t>(1, h));
    // Moves the layer by the part cropped away, so that what remains stays where it was in the
    // uncropped picture. With 480 of 1920 cropped on the left and a width of 960, that is x+240.
    QString x_position = QStringLiteral("(%1)+(%2)*%3").arg(x, width, fixed(state.crop_left / w_safe, 10));
    QString y_position = QStringLiteral("(%1)+(%2)*%3").arg(y, height, fixed(state.crop_top / h_safe, 10));
    if (rotates) {
        const QString half = fixed(side / 2.0, 4);
        // The anchor is a fraction of the cropped picture, hence the extra ratio; half the square
        // is taken off as in the matte chain.
        x_position = QStringLiteral("((%1)+(%2)*%3*%4)-%5").arg(x_position, width, fixed(ratio_w, 10), ax, half);
        y_position = QStringLiteral("((%1)+(%2)*%3*%4)-%5").arg(y_position, height, fixed(ratio_h, 10), ay, half);
    }
    const QString evaluation = has_keyframes ? QStringLiteral("frame") : QStringLiteral("init");
    const auto [canvas, overlay_layer] = append_drop_shadow_graph(
        graph, {&state, layer, context.canvas_label, x_position, y_position, i, chain, evaluation, context.overlay_format()});
    // Once the layer ends the canvas passes through unchanged, unlike the text overlay, which
    // holds its last frame.
    graph << QStringLiteral("[%1][%2]overlay=x='%3':y='%4':eval=%5:eof_action=pass:repeatlast=0:shortest=0:format=%6[%7]")
                 .arg(canvas, overlay_layer, x_position, y_position, evaluation, context.overlay_format(),
                      label(i, "comp", chain));
    context.canvas_label = label(i, "comp", chain);
    return true;
}

// Builds one clip's sound as stereo at 48 kHz, exactly as long as the segment. It returns false
// with the graph untouched when there is no audio stream, no overlap or nothing audible, so the
// output label exists only after true.
bool append_sound_chain(QStringList &graph, const SegmentChainContext &context, const ChainClip &clip,
                        std::int64_t chain, std::int64_t input) {
    const LayerState &state = *clip.state;
    if (!clip.media || clip.media->audio_streams.isEmpty()) return false;
    const MsInterval overlap{std::max(clip.interval.first, context.start_ms), std::min(clip.interval.second, context.end_ms)};
    if (overlap.second <= overlap.first) return false;
    // An index past the last stream falls back to the last one: 3 of two streams becomes 1.
    const std::int64_t stream =
        std::clamp<std::int64_t>(state.selected_audio_stream, 0, clip.media->audio_streams.size() - 1);
    const auto window = overlap_source_window(clip, overlap);
    if (!window) return false;
    const auto audible = audio_stream_export_window(*clip.media, stream, window->first, window->second, state._rate());
    if (!audible) return false;
    // Silence before the sound: how far into the segment the overlap starts, plus the stream's own
    // lead. An overlap 500 ms in with a lead of 40 ms gives 540.
    const double delay_ms = std::max(0.0, double(overlap.first - context.start_ms) + audible->lead_ms);
    const double audible_project_start = overlap.first + audible->lead_ms;
    const double d = context.duration_seconds();
    QStringList filters;
    // Drops the extra material at the front of the input first, because the next trim measures its
    // length from what then comes first.
    if (const auto lead = context.input_lead_ms.find(clip.state); lead != context.input_lead_ms.end() && lead->second > 0.0)
        filters << QStringLiteral("atrim=start=%1").arg(seconds_text(lead->second / 1000.0))
                << QStringLiteral("asetpts=PTS-STARTPTS");
    // Measured in source time, so it has to come before the tempo change.
    filters << QStringLiteral("atrim=duration=%1").arg(seconds_text((audible->audible_end_ms - audible->audible_start_ms) / 1000.0))
            << QStringLiteral("asetpts=PTS-STARTPTS");
    filters << atempo_filters(state._rate());
    filters << QStringLiteral("aformat=sample_fmts=fltp:sample_rates=48000:channel_layouts=stereo");
    // Placed after the tempo change, where stream time runs at project speed, and given the
    // project time of the first audible sample.
    filters << ffmpeg_audio_volume_filter(state, round_half_even_int(audible_project_start));
    const auto [fade_in, fade_out] =
        _normalized_fade_pair(clip.interval.second - clip.interval.first, state.fade_in_ms, state.fade_out_ms);
    if (fade_in > 0 || fade_out > 0) {
        const double elapsed = std::max(0.0, (audible_project_start - clip.interval.first) / 1000.0);
        const double length = std::max(0.001, (clip.interval.second - clip.interval.first) / 1000.0);
        // The same shift to clip time and back as for the picture fades, but from the first
        // audible sample, so a stream that starts late joins the fade partway.
        filters << QStringLiteral("asetpts=PTS+%1/TB").arg(seconds_text(elapsed));
        if (fade_in > 0) filters << QStringLiteral("afade=t=in:st=0:d=%1").arg(seconds_text(fade_in / 1000.0));
        if (fade_out > 0)
            filters << QStringLiteral("afade=t=out:st=%1:d=%2")
                           .arg(seconds_text(std::max(0.0, length - fade_out / 1000.0)), seconds_text(fade_out / 1000.0));
        filters << QStringLiteral("asetpts=PTS-%1/TB").arg(seconds_text(elapsed));
    }
    // Delays all channels alike, then rebuilds the timestamps from the sample count so that they
    // include the added silence.
    if (delay_ms != 0.0)
        filters << QStringLiteral("adelay=%1:all=1").arg(fixed(delay_ms, 3)) << QStringLiteral("asetpts=N/SR/TB");
    // Padding fills a short sound and the trim cuts a long one, so both come out at the segment's
    // length.
    filters << QStringLiteral("apad=whole_dur=%1").arg(seconds_text(d)) << QStringLiteral("atrim=duration=%1").arg(seconds_text(d))
            << QStringLiteral("asetpts=PTS-STARTPTS");
    graph << QStringLiteral("[%1:a:%2]%3[seg%4aud%5]")
                 .arg(input)
                 .arg(stream)
                 .arg(filters.join(QLatin1Char(',')))
                 .arg(context.segment)
                 .arg(chain);
    return true;
}

}  // namespace velmora
