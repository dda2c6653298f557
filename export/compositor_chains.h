#pragma once
// The per-clip statements of one composition segment of an export graph:
// the picture chains (colour matte, text, image or shape, base or video with
// its blurred backdrop and drop shadow) that overlay a clip onto the canvas
// built so far, and the sound chain that turns a clip's audio stream into a
// 48 kHz stereo track of the segment's length.
//
// Used only by the segment compositor.  The builders append plain filter
// text; no statement ever holds a file path or user text (media, shape and
// text images all arrive as inputs).  A clip that has nothing to contribute
// in the segment appends nothing.

#include "core/model.h"
#include "export/export_timing.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace velmora {

// One clip as the chains read it.
struct ChainClip {
    const LayerState *state = nullptr;
    std::optional<VideoInfo> media;                           // the clip's probed source
    std::pair<std::int64_t, std::int64_t> source_size{1, 1};  // source pixel size
    MsInterval interval{0, 0};                                // export interval
};

// The segment being composed.  canvas_label is the label of the composite
// so far; each overlay moves it on.
// The pixel layout a segment's picture is composed in.  An 8-bit 4:2:0
// output is composed in that layout: layers with alpha are laid over an
// opaque 4:2:0 canvas, which is what the encoder takes, so no frame is
// converted to RGBA and back.  Layers whose filters work in RGB (colour
// adjustment, keys, perspective, animated opacity, rotation) still become
// RGBA, so their colours are limited to the displayable range before they are
// blended exactly as before, and are converted once where they are laid over.
// Other outputs (4:2:2 10-bit) are composed in RGBA, so no chroma or depth is
// lost on their way.
enum class CompositeLayout { Rgba, Yuv420 };

// The layout for an output pixel format.
CompositeLayout composite_layout_for(const QString &pixel_format);

struct SegmentChainContext {
    std::int64_t segment = 0;
    std::int64_t start_ms = 0;
    std::int64_t end_ms = 0;
    std::int64_t frame_count = 1;  // frames of the segment at the sequence rate
    QString fps_text;              // "<num>/<den>"
    std::int64_t fps_num = 30;
    std::int64_t fps_den = 1;
    std::int64_t canvas_width = 0;
    std::int64_t canvas_height = 0;
    QString canvas_label;
    CompositeLayout layout = CompositeLayout::Rgba;
    // How far (ms) before its source window each clip's input was seeked:
    // a video input starts on its first frame, which may begin a little
    // before the window; the sound skips that lead so it starts where the
    // window does.
    std::map<const LayerState *, double> input_lead_ms;
    // The overlay's format option.  The canvas is opaque, so a 4:2:0 overlay
    // never needs an alpha plane on it.
    QString overlay_format() const {
        return layout == CompositeLayout::Yuv420 ? QStringLiteral("yuv420") : QStringLiteral("auto");
    }
    double duration_seconds() const { return std::max<std::int64_t>(1, end_ms - start_ms) / 1000.0; }
    // How long the generated pictures of the segment (the canvas, colour
    // mattes) run: its frames and half a frame more.  The close of the
    // segment cuts the picture at its frame count; only a frame beyond the
    // last one lets that cut end the stream at the exact frame time.  A
    // stream that ends with its own last frame ends at that frame's start,
    // and the rate conversion behind it then drops the frame.
    double generated_picture_seconds() const {
        const double frame = double(std::max<std::int64_t>(1, fps_den)) / double(std::max<std::int64_t>(1, fps_num));
        return (double(std::max<std::int64_t>(1, frame_count)) + 0.5) * frame;
    }
};

// What the text asset input of one segment holds.
struct TextInputInfo {
    std::int64_t input = 0;
    int padding = 0;
    bool animated = false;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

inline const QString ROTATING_TEXT_TOO_LARGE_MESSAGE =
    QStringLiteral("回転するテキストの描画領域が大きすぎます。枠のサイズを調整してください。");

// The filters that bring a layer into a 4:2:0 composite: BT.709 limited
// range (see bt709_composite_conversion), with alpha, and tagged so, so that
// a later conversion back to RGB (a blurred backdrop) reads it right.
QString yuv420_layer_conversion();

// The same for an image or video layer still in its source's own pixel
// format, by the source's colour rule (see source_bt709_conversion).
QString yuv420_source_conversion(const std::optional<VideoInfo> &source);

// The background of a segment, labelled "segcanvas<i>": the canvas colour
// at the segment's frame rate for its frames and one more, in the
// composite's pixel format.  The colour is made once: a 4:2:0 canvas is one
// converted frame repeated, never a conversion of every frame.
QString canvas_statement(const SegmentChainContext &context, const QString &colour);

// Seconds with six decimals, as every time in the graph is written.
QString seconds_text(double seconds);

// The part of the source a base, video or audio clip plays for the overlap
// (start, end) of its interval with a segment; none when it is empty.
std::optional<MsInterval> overlap_source_window(const ChainClip &clip, MsInterval overlap);

// The shared opacity-and-fade factor of colour mattes and text (variable T).
QString picture_alpha_factor(const LayerState &clip, double segment_start_seconds);

void append_color_matte_chain(QStringList &graph, SegmentChainContext &context, const ChainClip &clip,
                              std::int64_t chain);
// Throws RuntimeError with ROTATING_TEXT_TOO_LARGE_MESSAGE for a rotating
// text whose work square exceeds 35,000,000 pixels.
void append_text_chain(QStringList &graph, SegmentChainContext &context, const ChainClip &clip, std::int64_t chain,
                       const TextInputInfo &input);
// Image, shape, base and video.  False (nothing appended) when a base or
// video clip's source window is empty.
bool append_layer_chain(QStringList &graph, SegmentChainContext &context, const ChainClip &clip, std::int64_t chain,
                        std::int64_t input);
// False (nothing appended) when the clip has nothing audible in the segment.
bool append_sound_chain(QStringList &graph, const SegmentChainContext &context, const ChainClip &clip,
                        std::int64_t chain, std::int64_t input);

}  // namespace velmora
