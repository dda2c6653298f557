/*
 * Turns clip and output settings into ffmpeg filter text, along with the numbers that text needs:
 * work surface sizes, blur strengths, sound windows and a memory estimate. Values are first
 * brought into range, with NaN replaced by a neutral or default value, and then written with a
 * fixed number of decimals. Animated properties go through one path: keyframes are sorted, turned
 * into points in seconds and nested into a single expression that ffmpeg evaluates over time. The
 * sizing helpers for rotation and shadows share the same size samples and pivot radius. Nothing is
 * kept between calls; the shadow builder appends to the caller's graph and hands back the labels
 * to continue from.
 */
#include "export/effect_filters.h"

#include "canvas/perspective.h"
#include "core/clip_evaluation.h"
#include "core/numeric.h"
#include "export/export_profiles.h"
#include "export/export_settings.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// Formats without regard to the user's locale, so the decimal separator is a point; a decimal
// comma would be read as a separator between filters or arguments.
QString fixed_c(double value, int decimals) { return QString::asprintf("%.*f", decimals, value); }

// Replaces NaN and both infinities. The clamping helpers test only for NaN, because std::clamp
// already brings an infinity to the nearer limit.
double finite_or(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

// --- clip effect values ------------------------------------------------------------------

double clamp_color_adjustment(double value) { return std::isnan(value) ? 0.0 : std::clamp(value, -1.0, 1.0); }

double clamp_chroma_value(double value, double default_value) {
    // NaN has to be caught first: it compares false with both limits, so std::clamp would hand it
    // back unchanged.
    return std::isnan(value) ? default_value : std::clamp(value, 0.0, 1.0);
}

// The result has the form #rrggbb in lower case, whatever comes in: blank or unreadable text gives
// the green default, a colour name is resolved and an alpha part is dropped.
// ffmpeg_chroma_key_filters cuts the digits out by position and relies on this.
QString normalized_chroma_color(const QString &value) {
    const QString text = value.trimmed().isEmpty() ? QStringLiteral("#00ff00") : value.trimmed();
    const QColor color = QColor::fromString(text);
    return color.isValid() ? color.name(QColor::HexRgb).toLower() : QStringLiteral("#00ff00");
}

// The order is part of the contract: top left, top right, bottom left, bottom right, x before y.
// ffmpeg_perspective_filter passes the values on by index as x0,y0 to x3,y3.
std::array<double, 8> perspective_values(const LayerState &clip) {
    return {clip.perspective_tl_x, clip.perspective_tl_y, clip.perspective_tr_x, clip.perspective_tr_y,
            clip.perspective_bl_x, clip.perspective_bl_y, clip.perspective_br_x, clip.perspective_br_y};
}

bool perspective_values_valid(const std::array<double, 8> &values) {
    // One rule for the canvas, the inspector and the export.
    return canvas::_perspective_values_valid(QList<double>(values.begin(), values.end()));
}

// --- output conversion ----------------------------------------------------------------

namespace {
// Matches on the start of the name, so rgba, bgr24 and gbrp all count as RGB. For these formats
// video_output_filters leaves out the Y'CbCr matrix conversion.
bool is_rgb_pixel_format(const QString &pixel_format) {
    return pixel_format.startsWith(QLatin1String("rgb"), Qt::CaseInsensitive) ||
           pixel_format.startsWith(QLatin1String("bgr"), Qt::CaseInsensitive) ||
           pixel_format.startsWith(QLatin1String("gbr"), Qt::CaseInsensitive) ||
           pixel_format.startsWith(QLatin1String("argb"), Qt::CaseInsensitive) ||
           pixel_format.startsWith(QLatin1String("abgr"), Qt::CaseInsensitive);
}
}  // namespace

// The order of the chain is size, frame rate, pixel format and finally colour tags.
QStringList video_output_filters(const OutputFilterSettings &settings) {
    QStringList filters;
    std::optional<std::pair<std::int64_t, std::int64_t>> target;
    // When the source's size is asked for but there is no reference media, target stays empty and
    // the canvas size is kept, as for the sequence setting.
    if (settings.resolution == SOURCE_MEDIA_LABEL) {
        if (settings.reference)
            target = std::pair{even_dimension(settings.reference->width), even_dimension(settings.reference->height)};
    } else if (!keeps_sequence_resolution(settings.resolution)) {
        target = parse_resolution_label(settings.resolution);
    }
    // The picture is fitted inside the target without distortion and then centred on bars. A
    // 1440x1080 picture in a 1920x1080 target keeps its size and gets (1920-1440)/2 = 240 pixels
    // on each side.
    if (target) {
        filters << QStringLiteral("scale=%1:%2:force_original_aspect_ratio=decrease").arg(target->first).arg(target->second)
                << QStringLiteral("pad=%1:%2:(ow-iw)/2:(oh-ih)/2").arg(target->first).arg(target->second);
    } else if (settings.pixel_format.contains(QStringLiteral("yuv420"), Qt::CaseInsensitive) ||
               settings.pixel_format.contains(QStringLiteral("yuv422"), Qt::CaseInsensitive)) {
        // Chroma subsampling needs even sides: grow an odd canvas by one pixel.
        filters << QStringLiteral("pad=ceil(iw/2)*2:ceil(ih/2)*2:0:0");
    }
    // A rate of 0.0 tells the ratio helper that there is no reference media to take a rate from.
    const double source_fps = settings.reference ? settings.reference->fps : 0.0;
    const auto [num, den] =
        normalized_export_fps_ratio(settings.fps, settings.sequence_fps_num, settings.sequence_fps_den, source_fps);
    filters << QStringLiteral("fps=%1/%2").arg(num).arg(den);
    if (!settings.pixel_format.isEmpty()) {
        // An RGB composite is converted here with the coefficients the file
        // is tagged with.  A composite in BT.709 limited Y'CbCr already has
        // them; the scaler, asked for the same coefficients on both sides,
        // would still copy every frame.
        if (!is_rgb_pixel_format(settings.pixel_format) && !settings.composite_in_bt709)
            filters << QStringLiteral("scale=in_color_matrix=bt709:in_range=tv:out_color_matrix=bt709:out_range=tv");
        filters << QStringLiteral("format=") + settings.pixel_format;
    }
    // This only labels the frames and changes no pixel, so it comes after the conversion that
    // gives the values their meaning.
    filters << QStringLiteral("setparams=range=limited:color_primaries=bt709:color_trc=bt709:colorspace=bt709");
    return filters;
}

// With auto on the input side the scaler goes by the matrix and range each frame is tagged with,
// so those tags have to be right before this point.
QString bt709_composite_conversion() {
    return QStringLiteral("scale=in_color_matrix=auto:in_range=auto:out_color_matrix=bt709:out_range=tv");
}

// Picks between two converters. Y'CbCr without alpha that is tagged BT.601, or not tagged at all,
// goes through the colorspace filter with its input spelled out; everything else takes the
// scaler's route by frame tags.
QString source_bt709_conversion(const std::optional<VideoInfo> &source) {
    if (!source) return bt709_composite_conversion();
    const QString &format = source->pixel_format;
    // Formats with alpha are kept out because the colorspace branch ends in yuv420p, which has no
    // alpha plane and would make the picture opaque.
    const bool ycbcr = (format.startsWith(QLatin1String("yuv")) && !format.startsWith(QLatin1String("yuva"))) ||
                       format.startsWith(QLatin1String("nv"));
    // A missing matrix tag is read as BT.601, and the branch below then names that matrix
    // explicitly instead of leaving it to be guessed.
    const bool bt601 = source->color_space.isEmpty() || source->color_space == QLatin1String("bt470bg") ||
                       source->color_space == QLatin1String("smpte170m");
    if (!ycbcr || !bt601) return bt709_composite_conversion();
    // An explicit range tag wins. The yuvj name counts as full range only when the tag is empty,
    // so yuvj420p tagged "tv" is still read as limited.
    const bool full_range = source->color_range == QLatin1String("pc") ||
                            (source->color_range.isEmpty() && format.startsWith(QLatin1String("yuvj")));
    // Primaries and transfer are the same on both sides, so only the matrix and the range change.
    return QStringLiteral("colorspace=ispace=bt470bg:irange=%1:iprimaries=bt709:itrc=bt709:"
                          "space=bt709:range=tv:primaries=bt709:trc=bt709:format=yuv420p")
        .arg(full_range ? QStringLiteral("pc") : QStringLiteral("tv"));
}

// --- keyframes and sizes ------------------------------------------------------------------

namespace {

// Any name not listed falls through to rotation, so a misspelt attribute yields an angle and no
// error. clip_attribute must know the same names, since keyframe_expression uses one or the other
// for the same attribute.
double keyframe_attribute(const KeyframeState &key, const QString &attribute) {
    if (attribute == QLatin1String("x")) return key.x;
    if (attribute == QLatin1String("y")) return key.y;
    if (attribute == QLatin1String("width")) return key.width;
    if (attribute == QLatin1String("height")) return key.height;
    if (attribute == QLatin1String("opacity")) return key.opacity;
    return key.rotation;
}

double clip_attribute(const LayerState &clip, const QString &attribute) {
    if (attribute == QLatin1String("x")) return clip.x;
    if (attribute == QLatin1String("y")) return clip.y;
    if (attribute == QLatin1String("width")) return clip.width;
    if (attribute == QLatin1String("height")) return clip.height;
    if (attribute == QLatin1String("opacity")) return clip.opacity;
    return clip.rotation;
}

// Piecewise-linear curve through (seconds, value) points, held at both ends.
QString piecewise_linear_expression(const std::vector<std::pair<double, double>> &points, const QString &time,
                                    int value_decimals) {
    // Built from the last point backwards: the innermost value is the one held after the end, and
    // each pass wraps it in the stretch before it. There must be at least one point; a single
    // point gives a plain constant, as the loop then does not run.
    QString expression = fixed_c(points.back().second, value_decimals);
    for (std::size_t i = points.size() - 1; i-- > 0;) {
        const auto [ta, a] = points[i];
        const auto [tb, b] = points[i + 1];
        // For points (1 s, 10) and (3 s, 20) this reads: before 1 the value is 10, up to 3 it is
        // 10+(10)*(t-1)/2, afterwards 20. At t = 2 that is 15. The floor of 0.001 keeps two
        // keyframes at the same time from dividing by zero; the value then simply steps.
        expression = QStringLiteral("if(lt(%1,%2),%3,if(lte(%1,%4),%3+(%5)*(%1-%2)/%6,%7))")
                         .arg(time, fixed_c(ta, 6), fixed_c(a, value_decimals), fixed_c(tb, 6), fixed_c(b - a, value_decimals),
                              fixed_c(std::max(0.001, tb - ta), 6), expression);
    }
    return expression;
}

}  // namespace

QString keyframe_expression(const LayerState &clip, const QString &attribute, double offset_seconds,
                            const QString &variable) {
    // Without keyframes the expression is a bare number that does not mention the time variable.
    if (clip.keyframes.isEmpty()) return fixed_c(clip_attribute(clip, attribute), 4);
    // Keyframe times and the filter's own clock can start at different moments; the offset is
    // added to the clock. With an offset of 2.5 the variable t becomes (t+2.500000).
    const QString time = std::fabs(offset_seconds) < 1e-9
                             ? variable
                             : QStringLiteral("(%1+%2)").arg(variable, fixed_c(offset_seconds, 6));
    // The curve builder needs its points in ascending time, hence the sorted copy; milliseconds
    // become seconds here.
    std::vector<std::pair<double, double>> points;
    for (const KeyframeState &key : sorted_keyframes(clip.keyframes))
        points.emplace_back(double(key.time_ms) / 1000.0, keyframe_attribute(key, attribute));
    return piecewise_linear_expression(points, time, 4);
}

QString bounded_dimension_expression(const QString &expression, double ratio) {
    // An unusable ratio counts as 1, and the floor keeps a zero or negative one from wiping out
    // the size.
    const double r = std::max(0.000001, finite_or(ratio, 1.0));
    // Rounds up to an even number between 2 and 16384. A value of 101 with ratio 0.5 gives 50.5,
    // half of that is 25.25, rounded up 26, so the result is 52. The inner brackets keep a
    // compound expression whole when it is multiplied.
    return QStringLiteral("max(2,min(16384,2*ceil(((%1)*%2)/2)))").arg(expression, fixed_c(r, 10));
}

// Gives nothing when perspective is switched off or the corners fail the shared validity rule.
std::optional<QString> ffmpeg_perspective_filter(const LayerState &clip) {
    if (!clip.perspective_enabled) return std::nullopt;
    const std::array<double, 8> v = perspective_values(clip);
    if (!perspective_values_valid(v)) return std::nullopt;
    // W is the width after padding, so W-4 is the picture's own width and the 2 skips the border.
    // For a 100 pixel wide picture W is 104, and a corner at 0.25 lands on 2+0.25*100 = 27.
    const auto x = [](double value) { return QStringLiteral("2+%1*(W-4)").arg(fixed_c(value, 10)); };
    const auto y = [](double value) { return QStringLiteral("2+%1*(H-4)").arg(fixed_c(value, 10)); };
    // The two transparent pixels around the picture give the warp something clear to sample beyond
    // the edge; without them the edge pixels would be smeared outwards. The crop afterwards
    // restores the original size, so positions worked out elsewhere still hold. The corners say
    // where the picture's corners go, not where they are taken from.
    return QStringLiteral("pad=w=iw+4:h=ih+4:x=2:y=2:color=black@0,format=rgba,perspective=x0='%1':y0='%2':x1='%3':"
                          "y1='%4':x2='%5':y2='%6':x3='%7':y3='%8':sense=destination:eval=frame:interpolation=cubic,"
                          "crop=w=iw-4:h=ih-4:x=2:y=2")
        .arg(x(v[0]), y(v[1]), x(v[2]), y(v[3]), x(v[4]), y(v[5]), x(v[6]), y(v[7]));
}

namespace {

// A size that is not finite becomes 2, the same as one that is too small.
double at_least_two(double value) { return std::isfinite(value) ? std::max(2.0, value) : 2.0; }

// The largest distance from the anchor to a corner of a box.
double pivot_radius(double width, double height, const LayerState &clip) {
    // A usable anchor lies within the box, 0.5 being the middle. For a 300x400 box the radius is
    // 250 from the middle and 500 from a corner.
    const double ax = std::clamp(finite_or(clip.anchor_x, 0.5), 0.0, 1.0);
    const double ay = std::clamp(finite_or(clip.anchor_y, 0.5), 0.0, 1.0);
    const double px = width * ax, py = height * ay;
    double radius = 0.0;
    for (double cx : {0.0, width})
        for (double cy : {0.0, height}) radius = std::max(radius, std::hypot(cx - px, cy - py));
    return radius;
}

// Sizes run linearly between keyframes, so the largest box or radius occurs at a keyframe and no
// time in between needs sampling. The clip's own size is included even when keyframes override it,
// which can only make the result larger.
std::vector<std::pair<double, double>> size_samples(const LayerState &clip, double width_ratio, double height_ratio) {
    std::vector<std::pair<double, double>> samples{{at_least_two(clip.width * width_ratio), at_least_two(clip.height * height_ratio)}};
    for (const KeyframeState &key : clip.keyframes)
        samples.emplace_back(at_least_two(key.width * width_ratio), at_least_two(key.height * height_ratio));
    return samples;
}

}  // namespace

// Side of a square that holds the box at every angle when the anchor sits in its middle: twice the
// largest radius over all sizes. A 300x400 box turning about its middle needs 500.
std::int64_t rotation_canvas_size(const LayerState &clip, double width_ratio, double height_ratio) {
    double radius = 16.0;
    for (const auto &[w, h] : size_samples(clip, width_ratio, height_ratio)) radius = std::max(radius, pivot_radius(w, h, clip));
    // Rounding the radius up before doubling keeps the side even. The cap of 16384 wins over the
    // radius, so a larger box no longer fits entirely.
    const double side = std::min(16384.0, 2.0 * std::ceil(radius));
    return std::max<std::int64_t>(32, std::int64_t(side));
}

// True as soon as the clip or one of its keyframes has an angle beyond the tolerance. Angles are
// not reduced, so a full turn of 360 degrees counts as rotation.
bool state_has_rotation(const LayerState &clip) {
    const auto turns = [](double degrees) { return std::fabs(degrees) > 0.0001; };
    return turns(clip.rotation) ||
           std::any_of(clip.keyframes.begin(), clip.keyframes.end(), [&](const KeyframeState &k) { return turns(k.rotation); });
}

// --- sound -------------------------------------------------------------------------------------

QString ffmpeg_audio_volume_filter(const LayerState &clip, std::int64_t project_offset_ms) {
    if (clip.audio_keyframes.isEmpty()) {
        // NaN means unchanged volume here, not silence.
        const double gain = std::isnan(clip.volume) ? 1.0 : std::clamp(clip.volume, MIN_LINEAR_GAIN, MAX_LINEAR_GAIN);
        return QStringLiteral("volume=") + fixed_c(gain, 8);
    }
    // t counts from the start of the stream the filter sees; the offset moves it onto the time
    // scale of the keyframes.
    const QString time = project_offset_ms != 0 ? QStringLiteral("(t+%1)").arg(fixed_c(double(project_offset_ms) / 1000.0, 6))
                                                : QStringLiteral("t");
    // The points are in decibels and the pow turns the interpolated value back into a gain.
    // Halfway between gains 1 and 0.1 the curve is at -10 dB, a gain of about 0.316, where a
    // straight line would give 0.55. The filter must evaluate per frame, or the volume would stay
    // at its first value.
    std::vector<std::pair<double, double>> points;
    for (const AudioKeyframeState &key : sorted_keyframes(clip.audio_keyframes))
        points.emplace_back(double(key.time_ms) / 1000.0, _linear_to_db(key.volume));
    // Interpolating in decibels sounds even, and the curve never passes unity gain.
    return QStringLiteral("volume='pow(10,(%1)/20)':eval=frame").arg(piecewise_linear_expression(points, time, 8));
}

// Splits the rate into steps between 0.5 and 2 whose product is the rate: 3 becomes 2 and 1.5,
// 0.25 becomes 0.5 and 0.5. A rate of 1 gives an empty list, so the caller must cope with having
// no filter to join.
QStringList atempo_filters(double playback_rate) {
    double remainder = std::isnan(playback_rate) ? 1.0 : std::clamp(playback_rate, 0.25, 4.0);
    std::vector<double> factors;
    // The limits sit a hair beyond 0.5 and 2, so that rounding in the division does not split off
    // an extra step with a factor of almost 1.
    while (remainder < 0.499999999) {
        factors.push_back(0.5);
        remainder /= 0.5;
    }
    while (remainder > 2.000000001) {
        factors.push_back(2.0);
        remainder /= 2.0;
    }
    if (std::fabs(remainder - 1.0) > 0.000001) factors.push_back(remainder);
    QStringList filters;
    for (double factor : factors) filters << QStringLiteral("atempo=") + fixed_c(factor, 8);
    return filters;
}

std::int64_t absolute_media_seek_ms(const std::optional<VideoInfo> &media, std::int64_t source_position_ms) {
    // Source positions count from the media's timeline origin, while a seek needs the file's own
    // time. With an origin of 1400 ms, position 2000 is sought at 3400.
    return sat_add(media ? media->timeline_origin_ms : 0, source_position_ms);
}

std::optional<AudioStreamWindow> audio_stream_export_window(const VideoInfo &media, std::int64_t stream_ordinal,
                                                            std::int64_t source_start_ms, std::int64_t source_end_ms,
                                                            double playback_rate) {
    if (media.audio_streams.isEmpty() || source_end_ms <= source_start_ms) return std::nullopt;
    // An ordinal out of range picks the nearest existing stream instead of failing; the list is
    // known not to be empty at this point.
    const auto ordinal = clamp_value<std::int64_t>(stream_ordinal, 0, media.audio_streams.size() - 1);
    const AudioStreamInfo &stream = media.audio_streams[qsizetype(ordinal)];
    const std::int64_t span_start = stream.start_time_ms;
    // A stream of unknown length is taken to last until the end of the requested window.
    const std::int64_t span_end = stream.duration_ms > 0 ? sat_add(span_start, stream.duration_ms) : source_end_ms;
    const std::int64_t audible_start = std::max(source_start_ms, span_start);
    const std::int64_t audible_end = std::min(source_end_ms, span_end);
    if (audible_end <= audible_start) return std::nullopt;
    // The lead is silence in output time, so it is divided by the rate. For a window of 1000 to
    // 5000 ms, a stream starting at 2000 and rate 2, the audible part is 2000 to 5000 and the lead
    // 1000/2 = 500 ms. The floor on the rate rules out division by zero.
    const double rate = std::max(0.25, finite_or(playback_rate, 1.0));
    const double lead = std::max(0.0, double(audible_start - source_start_ms) / rate);
    return AudioStreamWindow{audible_start, audible_end, lead};
}

// --- blur and shadow surfaces -------------------------------------------------------------------

BlurParameters background_blur_export_parameters(std::int64_t canvas_width, std::int64_t canvas_height, double strength) {
    const std::int64_t cw = std::max<std::int64_t>(2, canvas_width);
    const std::int64_t ch = std::max<std::int64_t>(2, canvas_height);
    const double s = std::isnan(strength) ? 0.0 : std::clamp(strength, 0.0, 1.0);
    const std::int64_t radius = round_half_even_int(s * 20.0);
    // Radius 0 means no blur at all; estimate_common_filter_memory tests for it before counting
    // anything.
    if (radius == 0) return {0, cw, ch, 0.0};
    const double full_sigma = 1.1 * std::sqrt(2.0 * double(radius) * double(radius + 1) / 3.0);
    // The wider the blur, the less detail survives, so a small radius works on a larger surface
    // and any radius from 3 up on the smallest.
    const double longest_edge = radius == 1 ? 1280.0 : (radius == 2 ? 960.0 : 640.0);
    const double scale = std::min(1.0, longest_edge / double(std::max(cw, ch)));
    // Halving, rounding and doubling keeps both sides even. At strength 0.5 the radius is 10; a
    // 1920x1080 canvas is then scaled by 640/1920 to 640x360.
    const std::int64_t ww = std::max<std::int64_t>(2, round_half_even_int(double(cw) * scale / 2.0) * 2);
    const std::int64_t wh = std::max<std::int64_t>(2, round_half_even_int(double(ch) * scale / 2.0) * 2);
    double sigma = full_sigma;
    if (ww != cw || wh != ch) {
        // Blurring the reduced surface and scaling back adds about half a
        // pixel of softness; take it out of the blur itself.
        const double surface = std::sqrt((double(ww) / double(cw)) * (double(wh) / double(ch)));
        // In the same example the full sigma of about 9.42 shrinks with the surface to 3.14, and
        // after the correction 3.10 remains. The inner floor keeps the square root from a negative
        // value when the blur is tiny.
        sigma = std::max(0.1, std::sqrt(std::max(0.0, std::pow(full_sigma * surface, 2) - 0.25)));
    }
    return {radius, ww, wh, sigma};
}

// Sizes one shadow surface for the whole clip, large enough for its largest keyframe, so the
// surface need not change size while the clip is animated.
DropShadowParameters drop_shadow_export_parameters(const LayerState &clip) {
    double largest_w = 2.0, largest_h = 2.0;
    const auto samples = size_samples(clip, 1.0, 1.0);
    for (const auto &[w, h] : samples) {
        largest_w = std::max(largest_w, w);
        largest_h = std::max(largest_h, h);
    }
    largest_w = std::min(largest_w, 16384.0);
    largest_h = std::min(largest_h, 16384.0);
    // A turning clip sweeps a circle around its anchor, so both sides must hold that circle's
    // diameter. The start value of 32 matches the smallest square rotation_canvas_size returns.
    if (state_has_rotation(clip)) {
        double diameter = 32.0;
        for (const auto &[w, h] : samples) diameter = std::max(diameter, 2.0 * pivot_radius(w, h, clip));
        largest_w = std::min(16384.0, std::max(largest_w, diameter));
        largest_h = std::min(16384.0, std::max(largest_h, diameter));
    }
    const double blur = std::isnan(clip.drop_shadow_blur) ? 0.0 : std::clamp(clip.drop_shadow_blur, 0.0, 64.0);
    const double scale = std::min(1.0, double(DROP_SHADOW_MAX_WORK_EDGE) / std::max({2.0, largest_w, largest_h}));
    const auto full_padding = std::max<std::int64_t>(1, std::int64_t(std::ceil(blur)));
    const auto work_padding = std::max<std::int64_t>(1, std::int64_t(std::ceil(double(full_padding) * scale)));
    // Sigma is a third of the blur width, so the padding spans about three sigma and the shadow
    // fades out before it reaches the edge of the surface.
    const double work_sigma = std::max(0.1, blur / 3.0 * scale);
    const auto work_w = std::max<std::int64_t>(2, std::int64_t(std::ceil(largest_w * scale)) + 2 * work_padding);
    const auto work_h = std::max<std::int64_t>(2, std::int64_t(std::ceil(largest_h * scale)) + 2 * work_padding);
    // The last value is the padding measured in full-size pixels. With blur 15 and scale 0.5 the
    // work padding is 7.5 rounded up to 8, which is 16 after scaling back, not 15; placing the
    // shadow by the blur value instead would shift it.
    return {scale, work_padding, work_sigma, work_w, work_h, double(work_padding) / std::max(0.0001, scale)};
}

// Returns the canvas label and the layer label the caller must continue with. Without a shadow
// they are the ones passed in and the graph is untouched; otherwise the old source label has been
// used up by the split.
std::pair<QString, QString> append_drop_shadow_graph(QStringList &graph, const DropShadowGraphRequest &request) {
    const LayerState &clip = *request.clip;
    // Written as a negated comparison so that a NaN opacity also counts as no shadow.
    if (clip.kind == ClipKind::Text || !clip.drop_shadow_enabled || !(clip.drop_shadow_opacity > 0.0005))
        return {request.canvas_label, request.source_label};
    const QString suffix = QString::number(request.chain);
    const QString seg = QStringLiteral("seg%1").arg(request.segment);
    const QString foreground = seg + QStringLiteral("shadowfg") + suffix;
    const QString shadow_source = seg + QStringLiteral("shadowsrc") + suffix;
    const QString shadow = seg + QStringLiteral("shadow") + suffix;
    const QString composite = seg + QStringLiteral("shadowcomp") + suffix;
    // A filter output can be read only once, so the layer is doubled: one copy becomes the shadow,
    // the other is returned to be laid on top.
    graph << QStringLiteral("[%1]split=2[%2][%3]").arg(request.source_label, foreground, shadow_source);

    // The mixer turns all colour black and scales alpha by the opacity, which leaves a silhouette.
    // The planar format gives alpha a plane of its own, which the blur below depends on.
    QStringList filters{QStringLiteral("format=gbrap"),
                        QStringLiteral("colorchannelmixer=rr=0:gg=0:bb=0:aa=") +
                            fixed_c(std::clamp(clip.drop_shadow_opacity, 0.0, 1.0), 6)};
    double padding = 0.0;
    const double blur = std::isnan(clip.drop_shadow_blur) ? 0.0 : clip.drop_shadow_blur;
    if (blur > 0.01) {
        const DropShadowParameters p = drop_shadow_export_parameters(clip);
        const bool reduced = p.scale < 0.9999;
        if (reduced) {
            filters << QStringLiteral("scale=w='max(2,iw*%1)':h='max(2,ih*%1)':eval=frame").arg(fixed_c(p.scale, 10));
        }
        // The padding makes room for the blur to spread and brings every frame to one fixed size,
        // even when the layer's size is animated. Plane mask 8 selects the fourth plane, alpha;
        // the colour planes are black throughout and need no blurring.
        filters << QStringLiteral("pad=w=%1:h=%2:x=%3:y=%3:color=black@0:eval=frame")
                       .arg(p.work_width)
                       .arg(p.work_height)
                       .arg(p.work_padding)
                << QStringLiteral("gblur=sigma=%1:sigmaV=%1:steps=2:planes=8").arg(fixed_c(p.work_sigma, 6));
        if (reduced) {
            // Undoes the reduction with the same factor, padding included, which is why the offset
            // below uses the padding in full-size pixels.
            filters << QStringLiteral("scale=w='max(2,iw/%1)':h='max(2,ih/%1)':eval=frame").arg(fixed_c(p.scale, 10));
        }
        padding = p.output_padding;
    }
    filters << QStringLiteral("format=rgba");
    graph << QStringLiteral("[%1]%2[%3]").arg(shadow_source, filters.join(QLatin1Char(',')), shadow);

    // The padded surface starts left of and above the silhouette, so the padding is taken off
    // again. With x = 100, offset 8 and padding 16 the surface goes to 92 and the silhouette
    // inside it to 108.
    const QString shadow_x = QStringLiteral("(%1)+(%2)-%3").arg(request.x_expression, fixed_c(clip.drop_shadow_offset_x, 6), fixed_c(padding, 6));
    const QString shadow_y = QStringLiteral("(%1)+(%2)-%3").arg(request.y_expression, fixed_c(clip.drop_shadow_offset_y, 6), fixed_c(padding, 6));
    // When the shadow stream ends, the canvas passes through unchanged; the last shadow frame is
    // not held and the canvas is not cut short.
    graph << QStringLiteral("[%1][%2]overlay=x='%3':y='%4':eval=%5:eof_action=pass:repeatlast=0:shortest=0:format=%6[%7]")
                 .arg(request.canvas_label, shadow, shadow_x, shadow_y, request.overlay_eval, request.overlay_format,
                      composite);
    return {composite, foreground};
}

// --- memory estimate --------------------------------------------------------------------------

namespace {

// Rounds up to a multiple of 64, for values that are not negative: 64 stays 64, 65 becomes 128.
std::int64_t align64(std::int64_t value) { return (value + 63) / 64 * 64; }

bool is_picture_source(const LayerState &clip) {
    return clip.kind == ClipKind::Base || clip.kind == ClipKind::Image || clip.kind == ClipKind::Video;
}

}  // namespace

FilterMemoryEstimate estimate_common_filter_memory(const std::vector<const LayerState *> &clips,
                                                   const QHash<QString, MsInterval> &intervals,
                                                   const std::vector<MsInterval> &segments, std::int64_t canvas_width,
                                                   std::int64_t canvas_height,
                                                   const QHash<QString, const TrackState *> *tracks) {
    FilterMemoryEstimate estimate;
    if (segments.empty()) return estimate;
    // The binary searches below need both lists in ascending order, so the segments must arrive
    // sorted and without overlaps.
    std::vector<std::int64_t> starts, ends;
    for (const auto &[start, end] : segments) {
        starts.push_back(start);
        ends.push_back(end);
    }
    // Summed in 128 bits, because sizes multiplied by node counts and bytes per pixel may outgrow
    // 64 bits; the total is brought back to 64 bits only at the end.
    i128 blur_bytes = 0;
    for (const LayerState *clip : clips) {
        const TrackState *track = tracks ? tracks->value(clip->track_id, nullptr) : nullptr;
        if (!clip->visual_enabled_for(track)) continue;
        const auto found = intervals.constFind(clip->layer_id);
        if (found == intervals.cend()) continue;
        const auto [interval_start, interval_end] = *found;
        // Segments whose end is after the interval start and whose start is
        // before the interval end.
        const auto before_end = std::lower_bound(starts.begin(), starts.end(), interval_end) - starts.begin();
        const auto ended = std::upper_bound(ends.begin(), ends.end(), interval_start) - ends.begin();
        // Segments begun before the interval's end, less those already over at its start. With
        // segments 0-1000, 1000-2000 and 2000-3000 and an interval of 1000-2500 that is 3-1 = 2;
        // one that merely touches the interval is not counted.
        const std::int64_t nodes = std::max<std::int64_t>(0, before_end - ended);
        if (nodes == 0) continue;
        if (is_picture_source(*clip)) {
            // Uses the same threshold as ffmpeg_color_adjustment_filters, so a node is counted
            // when lutyuv is written. Temperature and tint are left out because they use a
            // different filter.
            const bool adjusts = std::fabs(clamp_color_adjustment(clip->color_brightness)) > 0.0005 ||
                                 std::fabs(clamp_color_adjustment(clip->color_contrast)) > 0.0005 ||
                                 std::fabs(clamp_color_adjustment(clip->color_saturation)) > 0.0005;
            if (adjusts) estimate.color_nodes += nodes;
            if (clip->background_blur_enabled) {
                const BlurParameters blur =
                    background_blur_export_parameters(canvas_width, canvas_height, clip->background_blur_strength);
                if (blur.radius > 0) {
                    estimate.blur_nodes += nodes;
                    blur_bytes += i128(nodes) * align64(blur.work_width) * align64(blur.work_height) *
                                  GBLUR_ESTIMATED_BYTES_PER_PIXEL;
                }
            }
        }
        // The blur limit is the one append_drop_shadow_graph applies: below it the shadow is drawn
        // without a blur surface.
        if (clip->kind != ClipKind::Text && clip->drop_shadow_enabled && clip->drop_shadow_blur > 0.01) {
            const DropShadowParameters shadow = drop_shadow_export_parameters(*clip);
            estimate.blur_nodes += nodes;
            blur_bytes += i128(nodes) * align64(shadow.work_width) * align64(shadow.work_height) *
                          GBLUR_ESTIMATED_BYTES_PER_PIXEL;
        }
    }
    const i128 raw = i128(estimate.color_nodes) * LUTYUV_ESTIMATED_BYTES_PER_NODE + blur_bytes;
    // With nothing to count, the base amount is not added either and guarded_bytes keeps its
    // initial value.
    if (raw > 0) {
        // 1.75 x raw rounded up, exactly.
        estimate.guarded_bytes = saturate_int64(COMMON_FILTER_MEMORY_BASE_BYTES + (raw * 7 + 3) / 4);
    }
    return estimate;
}

// --- colour and key ---------------------------------------------------------------------------

std::pair<QStringList, QStringList> ffmpeg_color_adjustment_filters(const LayerState &clip) {
    // Gives two lists because the filters work in different colour models: the first adjusts
    // Y'CbCr values, the second mixes RGB channels. Values near zero yield no filter, so an
    // unadjusted clip is not converted for nothing.
    const double brightness = clamp_color_adjustment(clip.color_brightness);
    const double contrast = clamp_color_adjustment(clip.color_contrast);
    const double saturation = clamp_color_adjustment(clip.color_saturation);
    const double temperature = clamp_color_adjustment(clip.color_temperature);
    const double tint = clamp_color_adjustment(clip.color_tint);
    QStringList before, after;
    if (std::fabs(brightness) > 0.0005 || std::fabs(contrast) > 0.0005 || std::fabs(saturation) > 0.0005) {
        const double offset = brightness * 0.6;
        // Contrast -1 to 1 becomes a gain from 0.25 to 1.75 around mid-grey, and saturation a gain
        // from 0 (grey) to 2.
        const double gain = std::clamp(1.0 + contrast * 0.75, 0.25, 1.75);
        const double saturation_gain = std::clamp(1.0 + saturation, 0.0, 2.0);
        // The component's full-scale maximum in limited and in full range.
        const QString fs = QStringLiteral("if(eq(minval,0),maxval,16*minval-1)");
        // The full-scale term follows the bit depth: limited range has a minval of 16 at 8 bits,
        // giving 255, and 64 at 10 bits, giving 1023. A bare val passes the plane through
        // unchanged.
        QString y = QStringLiteral("val");
        if (std::fabs(offset) > 0.0005 || std::fabs(gain - 1.0) > 0.0005) {
            // Contrast pivots on half of full scale, then brightness shifts the result. At 8 bits,
            // brightness 0.5 alone gives an offset of 0.3, so 100 becomes 100+0.3*255 = 176.5.
            y = QStringLiteral("min(max((val-(%1)/2)*%2+(%1)/2+%3*(%1),0),(%1))").arg(fs, fixed_c(gain, 8), fixed_c(offset, 8));
        }
        QString uv = QStringLiteral("val");
        if (std::fabs(saturation_gain - 1.0) > 0.0005) {
            // Neutral chroma lies at (255+1)/2 = 128 for 8 bits. Scaling the distance from it
            // changes saturation without giving greys a tint.
            const QString centre = QStringLiteral("((%1)+1)/2").arg(fs);
            uv = QStringLiteral("min(max((val-(%1))*%2+(%1),0),(%3))").arg(centre, fixed_c(saturation_gain, 8), fs);
        }
        before << QStringLiteral("lutyuv=y='%1':u='%2':v='%2':a='val'").arg(y, uv);
    }
    if (std::fabs(temperature) > 0.0005 || std::fabs(tint) > 0.0005) {
        // Warmth raises red and lowers blue; a positive tint lowers green and raises the other
        // two. Temperature 1 with no tint gives red 1.14, green 0.96 and blue 0.86.
        const double red = std::clamp(1.0 + temperature * 0.14 + tint * 0.07, 0.75, 1.25);
        const double green = std::clamp(1.0 - std::fabs(temperature) * 0.04 - tint * 0.1, 0.75, 1.25);
        const double blue = std::clamp(1.0 - temperature * 0.14 + tint * 0.07, 0.75, 1.25);
        after << QStringLiteral("colorchannelmixer=rr=%1:gg=%2:bb=%3:aa=1.000000")
                     .arg(fixed_c(red, 6), fixed_c(green, 6), fixed_c(blue, 6));
    }
    return {before, after};
}

QStringList ffmpeg_chroma_key_filters(const LayerState &clip) {
    if (!clip.chroma_key_enabled) return {};
    const QString key = normalized_chroma_color(clip.chroma_key_color);
    const double similarity = clamp_chroma_value(clip.chroma_key_similarity, 0.4);
    const double smoothness = clamp_chroma_value(clip.chroma_key_smoothness, 0.08);
    const double spill = clamp_chroma_value(clip.chroma_key_spill, 0.1);
    // The preview's values, scaled to the export key's distance measure.
    const double export_similarity = std::clamp((0.01 + similarity * 0.44) / std::sqrt(2.0), 0.01, 1.0);
    // With the default values, similarity 0.4 becomes (0.01+0.176)/1.4142 = 0.1315 and smoothness
    // 0.08 becomes (0.002+0.024)/1.4142 = 0.0184.
    const double export_blend = std::clamp((0.002 + smoothness * 0.3) / std::sqrt(2.0), 0.0, 1.0);
    // The key compares chroma, so the layer is brought to Y'CbCr with alpha at full chroma
    // resolution, which keeps the key's edges sharp. The return to RGBA has to come before
    // despill, which works on RGB.
    QStringList filters{QStringLiteral("format=yuva444p"),
                        QStringLiteral("chromakey=0x%1:%2:%3").arg(key.mid(1).toUpper(), fixed_c(export_similarity, 6), fixed_c(export_blend, 6)),
                        QStringLiteral("format=rgba")};
    if (spill > 0.0005) {
        const int red = key.mid(1, 2).toInt(nullptr, 16);
        const int green = key.mid(3, 2).toInt(nullptr, 16);
        const int blue = key.mid(5, 2).toInt(nullptr, 16);
        // Two thirds are taken from the key's own channel and one third goes to each of the
        // others. Spill 0.1 gives -0.066667 and 0.033333.
        const QString third = fixed_c(spill / 3.0, 6);
        const QString minus_two_thirds = fixed_c(-(2.0 * spill / 3.0), 6);
        // Ties go to green, so a grey key is treated as green. A key in which red is strongest
        // matches neither branch and gets no despill, since the filter knows only green and blue
        // screens.
        if (green >= blue && green >= red) {
            filters << QStringLiteral("despill=type=green:mix=0.500000:expand=0:red=%1:green=%2:blue=%1:brightness=0:alpha=0")
                           .arg(third, minus_two_thirds);
        } else if (blue >= green && blue >= red) {
            filters << QStringLiteral("despill=type=blue:mix=0.500000:expand=0:red=%1:green=%1:blue=%2:brightness=0:alpha=0")
                           .arg(third, minus_two_thirds);
        }
    }
    return filters;
}

}  // namespace velmora
