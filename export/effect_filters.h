#pragma once
// Clip properties as FFmpeg filter text: keyframe animation as a time
// expression, bounded sizes, the perspective warp, the rotation work square,
// volume and playback speed for sound, source seeks and audio stream windows,
// the work surfaces of background blur and drop shadow and the shadow's own
// sub-graph, colour adjustment, chroma key and the output conversion chain,
// plus the conservative estimate of what these filters allocate natively.
//
// Every number is written with a fixed count of decimals per field, so the
// same clip always gives the same graph.  No builder puts a file path or a
// user's text into a filter: media and rendered text reach FFmpeg as inputs.
// The builders read only their arguments and change nothing, except
// append_drop_shadow_graph, which appends to the list it is given.

#include "core/model.h"
#include "export/export_timing.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace velmora {

// --- clip effect values, as the layer inspector keeps them ---------------------

// A colour adjustment held to -1..1; NaN gives 0.
double clamp_color_adjustment(double value);
// A chroma key value held to 0..1; NaN gives the default.
double clamp_chroma_value(double value, double default_value);
// "#" and six lower-case hexadecimal digits; "#00ff00" for an empty or
// invalid colour.
QString normalized_chroma_color(const QString &value);
// The eight perspective corners: top-left x, y, top-right x, y, bottom-left
// x, y, bottom-right x, y, as fractions of the clip box.
std::array<double, 8> perspective_values(const LayerState &clip);
// True when all are finite, the quad turns the same way at every corner
// (each turn above 0.00001) and covers at least 0.01 of the unit square
// (canvas::_perspective_values_valid).
bool perspective_values_valid(const std::array<double, 8> &values);

// --- builders ------------------------------------------------------------------------

// What the output conversion reads of the settings and the sequence.
struct OutputFilterSettings {
    QString resolution;                 // the resolution item
    QString fps;                        // the frame-rate item
    QString pixel_format;               // may be empty
    std::optional<VideoInfo> reference; // the sequence's reference media
    std::int64_t sequence_fps_num = 30000;
    std::int64_t sequence_fps_den = 1001;
    // The composite arrives as BT.709 limited Y'CbCr (a 4:2:0 composite)
    // rather than RGB, so it needs no conversion of coefficients.
    bool composite_in_bt709 = false;
};

// Scale and pad to a chosen size (or pad an odd canvas to even for 4:2:0 and
// 4:2:2), the exact output rate, the pixel format and BT.709 limited range.
QStringList video_output_filters(const OutputFilterSettings &settings);

// The colour rule of the export.  The file is tagged BT.709 limited range,
// so every picture is brought into exactly those coefficients where it turns
// into Y'CbCr, never merely labelled: FFmpeg's own default for an RGB to
// Y'CbCr conversion is BT.601, which would shift every generated colour (a
// yellow title decodes as 255,240,0).  Generated layers (text, mattes,
// shapes, images, the canvas colour) are RGB and go through this conversion.
// A video source is read with the matrix and range it is tagged with; an
// untagged one is read as BT.601 limited range (full range when its pixel
// format says so), as FFmpeg's decoder, the paused still and the preview
// read it, and is converted to BT.709 like every other layer.  The
// conversion is a no-op for a source that is BT.709 limited already.
QString bt709_composite_conversion();

// The conversion of an image or video source, still in its own pixel
// format, into a 4:2:0 composite in BT.709 limited range, by the colour rule
// above.  A source probed as Y'CbCr that is read as BT.601 (untagged, or
// tagged so) has its matrix changed arithmetically, from its own range, and
// lands within a level or two of FFmpeg's own decode of the source to RGB;
// the scaler, asked for the same change between two Y'CbCr formats, lands up
// to 4 levels off (the red of untagged colour bars as 187,0,0 for 191,0,0).
// Only the matrix changes, not the primaries: no decoder converts those
// either.  The result is 8-bit 4:2:0 without alpha, and the input needs
// even sides, as every scaled layer has.  Every other source (BT.709
// already, RGB, other matrices, Y'CbCr with alpha, a source not probed)
// takes bt709_composite_conversion.
QString source_bt709_conversion(const std::optional<VideoInfo> &source);

// The attribute ("x", "y", "width", "height", "opacity", "rotation") over
// time: held before the first keyframe, linear between keyframes, held after
// the last.  The offset (seconds) turns the filter's local time into project
// time.
QString keyframe_expression(const LayerState &clip, const QString &attribute, double offset_seconds = 0.0,
                            const QString &variable = QStringLiteral("t"));

// The scaled size rounded up to an even number of pixels, 2..16384.
QString bounded_dimension_expression(const QString &expression, double ratio);

// The perspective warp with its transparent guard border; nothing when the
// perspective is off or its corners are not a valid quad.
std::optional<QString> ffmpeg_perspective_filter(const LayerState &clip);

// An even square side that holds the clip at any angle around its anchor.
std::int64_t rotation_canvas_size(const LayerState &clip, double width_ratio = 1.0, double height_ratio = 1.0);
bool state_has_rotation(const LayerState &clip);

// "volume=..." of the clip's gain, or its keyframes interpolated in
// decibels; the offset (ms) turns local time into project time.
QString ffmpeg_audio_volume_filter(const LayerState &clip, std::int64_t project_offset_ms);

// "atempo=..." factors whose product is the rate (0.25..4), each within the
// filter's 0.5..2 range; none for rate 1.
QStringList atempo_filters(double playback_rate);

// The media's first timestamp plus the source position.
std::int64_t absolute_media_seek_ms(const std::optional<VideoInfo> &media, std::int64_t source_position_ms);

struct AudioStreamWindow {
    std::int64_t audible_start_ms = 0;
    std::int64_t audible_end_ms = 0;
    double lead_ms = 0.0;  // delay of the first sound on the sped-up timeline
    bool operator==(const AudioStreamWindow &) const = default;
};
// The part of the source window that the stream really covers; nothing when
// the media has no sound there.
std::optional<AudioStreamWindow> audio_stream_export_window(const VideoInfo &media, std::int64_t stream_ordinal,
                                                            std::int64_t source_start_ms, std::int64_t source_end_ms,
                                                            double playback_rate);

struct BlurParameters {
    std::int64_t radius = 0;
    std::int64_t work_width = 0;
    std::int64_t work_height = 0;
    double sigma = 0.0;
};
// The reduced surface on which a background blur is computed.
BlurParameters background_blur_export_parameters(std::int64_t canvas_width, std::int64_t canvas_height,
                                                 double strength);

struct DropShadowParameters {
    double scale = 1.0;
    std::int64_t work_padding = 1;
    double work_sigma = 0.1;
    std::int64_t work_width = 2;
    std::int64_t work_height = 2;
    double output_padding = 1.0;
};
// The surface on which a clip's drop shadow is blurred, at most 1920 px.
DropShadowParameters drop_shadow_export_parameters(const LayerState &clip);

struct DropShadowGraphRequest {
    const LayerState *clip = nullptr;
    QString source_label;
    QString canvas_label;
    QString x_expression;
    QString y_expression;
    std::int64_t segment = 0;
    std::int64_t chain = 0;
    QString overlay_eval = QStringLiteral("frame");
    QString overlay_format = QStringLiteral("auto");  // the overlay's format option
};
// Appends the shadow statements for the clip and returns (new canvas label,
// label of the layer to overlay); without a shadow (or for text, which draws
// its own) nothing is appended and the labels come back unchanged.
std::pair<QString, QString> append_drop_shadow_graph(QStringList &graph, const DropShadowGraphRequest &request);

struct FilterMemoryEstimate {
    std::int64_t guarded_bytes = 0;
    std::int64_t color_nodes = 0;
    std::int64_t blur_nodes = 0;
    bool operator==(const FilterMemoryEstimate &) const = default;
};
// An upper bound of what the colour, blur and shadow filters of one graph
// allocate: every blur surface at the widest vector set's 72 bytes a pixel,
// since an underestimate can make the system stop responding.  Segments are
// ascending and disjoint; a clip without an interval is skipped.  With a
// track map, a clip's picture is gated by its track.
FilterMemoryEstimate estimate_common_filter_memory(const std::vector<const LayerState *> &clips,
                                                   const QHash<QString, MsInterval> &intervals,
                                                   const std::vector<MsInterval> &segments,
                                                   std::int64_t canvas_width, std::int64_t canvas_height,
                                                   const QHash<QString, const TrackState *> *tracks = nullptr);

// Colour adjustment as (filters before the RGBA conversion, filters after it).
std::pair<QStringList, QStringList> ffmpeg_color_adjustment_filters(const LayerState &clip);

// The chroma key (and spill suppression) filters; empty when off.
QStringList ffmpeg_chroma_key_filters(const LayerState &clip);

}  // namespace velmora
