/*
 * Passes a media player's frames on to one display sink at a time, first rewriting BT.709 or tall
 * untagged frames in CPU memory as BT.601. The player feeds the relay's private sink; colour
 * repair runs on the emitting thread, and a queued call takes the result to the relay's own
 * thread, where it is remembered and shown if a target is set and the time limit allows. Setting a
 * target or moving the limit can bring the remembered frame to the screen. A table shared by the
 * relays lets the newest one take a sink over. A player needs install before attach, or attach
 * connects the output directly.
 */
#include "canvas/video_frame_relay.h"

#include <QHash>
#include <QMediaPlayer>
#include <QMetaObject>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace velmora::canvas {

namespace {

// Which relay forwards into a sink now; read and written on the GUI thread.
QHash<QVideoSink *, QPointer<VideoFrameRelay>> &relay_targets() {
    static QHash<QVideoSink *, QPointer<VideoFrameRelay>> targets;
    return targets;
}

QVideoSink *relay_output_sink(QObject *output) {
    if (!output) return nullptr;
    if (auto *sink = qobject_cast<QVideoSink *>(output)) return sink;
    // Qt Quick's output offers its sink as a property and as a method.
    if (auto *sink = qobject_cast<QVideoSink *>(output->property("videoSink").value<QObject *>())) return sink;
    // Stays null when the method exists but offers no sink. The call must be direct because a
    // queued one cannot return a value.
    QVideoSink *sink = nullptr;
    if (!QMetaObject::invokeMethod(output, "videoSink", Qt::DirectConnection, Q_RETURN_ARG(QVideoSink *, sink)))
        return nullptr;
    return sink;
}

// Where the samples of an 8-bit Y'CbCr frame in CPU memory lie: the chroma
// planes (the same plane for semi-planar formats), the byte step between
// chroma samples and the subsampling.
struct ChromaLayout {
    int cb_plane = 1, cr_plane = 2;
    int cb_offset = 0, cr_offset = 0;
    int step = 1;
    int vertical = 2;  // luma rows per chroma row
};
// For NV12, chroma sample 3 has its Cb at byte 6 and its Cr at byte 7 of plane 1; NV21 swaps the
// two. A format not listed gives no layout, and its frames pass through unrepaired.
std::optional<ChromaLayout> chroma_layout(QVideoFrameFormat::PixelFormat format) {
    switch (format) {
    case QVideoFrameFormat::Format_YUV420P: return ChromaLayout{1, 2, 0, 0, 1, 2};
    case QVideoFrameFormat::Format_YV12: return ChromaLayout{2, 1, 0, 0, 1, 2};
    case QVideoFrameFormat::Format_YUV422P: return ChromaLayout{1, 2, 0, 0, 1, 1};
    case QVideoFrameFormat::Format_NV12: return ChromaLayout{1, 1, 0, 1, 2, 2};
    case QVideoFrameFormat::Format_NV21: return ChromaLayout{1, 1, 1, 0, 2, 2};
    default: return std::nullopt;
    }
}

// BT.709 Y'CbCr to BT.601 Y'CbCr for the same R'G'B', in normalised units
// (Y' 0..1, Cb and Cr -0.5..0.5): luma gains parts of both differences,
// each difference a part of the other; grey stays as it is.
struct Bt709ToBt601 {
    double y_cb = 0, y_cr = 0, cb_cb = 1, cb_cr = 0, cr_cb = 0, cr_cr = 1;
};
// The conversion is linear, so feeding in one unit of Cb and one of Cr yields the matrix columns.
// One unit of Cr gives about 0.196 of luma, -0.111 of Cb and 0.983 of Cr.
Bt709ToBt601 bt709_to_bt601() {
    const auto convert = [](double y, double pb, double pr) {
        const double r = y + 2 * (1 - 0.2126) * pr, b = y + 2 * (1 - 0.0722) * pb;
        const double g = (y - 0.2126 * r - 0.0722 * b) / 0.7152;
        const double y601 = 0.299 * r + 0.587 * g + 0.114 * b;
        return std::array<double, 3>{y601, (b - y601) / (2 * (1 - 0.114)), (r - y601) / (2 * (1 - 0.299))};
    };
    const auto cb = convert(0, 1, 0), cr = convert(0, 0, 1);
    return {cb[0], cr[0], cb[1], cr[1], cb[2], cr[2]};
}

uchar clamp_sample(double value) { return uchar(std::clamp(std::lround(value), 0L, 255L)); }

}  // namespace

// Returns the frame it was given whenever no repair applies or a mapping fails, so the caller
// always has something to show. The input's samples are never written; a repair goes into a new
// frame.
QVideoFrame frame_for_display(const QVideoFrame &frame) {
    if (!frame.isValid() || frame.handleType() != QVideoFrame::NoHandle) return frame;
    const QVideoFrameFormat format = frame.surfaceFormat();
    const bool bt709 = format.colorSpace() == QVideoFrameFormat::ColorSpace_BT709;
    // An untagged frame of exactly 576 rows is returned as it is; one of 577 rows is copied and
    // tagged BT.601.
    const bool untagged_tall =
        format.colorSpace() == QVideoFrameFormat::ColorSpace_Undefined && format.frameHeight() > 576;
    if (!bt709 && !untagged_tall) return frame;
    const std::optional<ChromaLayout> layout = chroma_layout(format.pixelFormat());
    if (!layout) return frame;
    const int width = format.frameWidth(), height = format.frameHeight();
    // Rounds up so that an odd last column or row keeps its chroma: a width of 5 has 3 chroma
    // columns.
    const int chroma_width = (width + 1) / 2, chroma_height = (height + layout->vertical - 1) / layout->vertical;
    const int planes = layout->cb_plane == layout->cr_plane ? 2 : 3;
    QVideoFrameFormat shown_format = format;
    shown_format.setColorSpace(QVideoFrameFormat::ColorSpace_BT601);
    QVideoFrame source = frame;
    QVideoFrame shown(shown_format);
    if (!source.map(QVideoFrame::ReadOnly)) return frame;
    if (!shown.map(QVideoFrame::WriteOnly) || shown.planeCount() != planes || source.planeCount() != planes) {
        source.unmap();
        return frame;
    }
    const auto row_of = [](QVideoFrame &f, int plane, int row) { return f.bits(plane) + qsizetype(row) * f.bytesPerLine(plane); };
    if (!bt709) {
        // Only the label changes.
        const int rows[3] = {height, chroma_height, chroma_height};
        for (int p = 0; p < planes; ++p) {
            // The two frames may pad their rows differently, so rows are copied one by one and no
            // further than the shorter stride.
            const int bytes = std::min(source.bytesPerLine(p), shown.bytesPerLine(p));
            for (int row = 0; row < rows[p]; ++row) std::memcpy(row_of(shown, p, row), row_of(source, p, row), std::size_t(bytes));
        }
    } else {
        static const Bt709ToBt601 mix = bt709_to_bt601();
        const bool full = format.colorRange() == QVideoFrameFormat::ColorRange_Full;
        const double luma_scale = full ? 255.0 : 219.0, chroma_scale = full ? 255.0 : 224.0;
        // The luma change of each chroma sample, applied to the luma samples
        // that share it.
        std::vector<double> luma_change(std::size_t(chroma_width) * std::size_t(chroma_height));
        // Example in video range: Cb 128 and Cr 228 become 117 and 226, and the luma samples
        // sharing them rise by about 19.
        for (int cy = 0; cy < chroma_height; ++cy) {
            const uchar *in = row_of(source, layout->cb_plane, cy);
            const uchar *in_cr = row_of(source, layout->cr_plane, cy);
            uchar *out = row_of(shown, layout->cb_plane, cy);
            uchar *out_cr = row_of(shown, layout->cr_plane, cy);
            for (int cx = 0; cx < chroma_width; ++cx) {
                const int at = cx * layout->step;
                const double cb = (in[at + layout->cb_offset] - 128) / chroma_scale;
                const double cr = (in_cr[at + layout->cr_offset] - 128) / chroma_scale;
                out[at + layout->cb_offset] = clamp_sample(128 + chroma_scale * (mix.cb_cb * cb + mix.cb_cr * cr));
                out_cr[at + layout->cr_offset] = clamp_sample(128 + chroma_scale * (mix.cr_cb * cb + mix.cr_cr * cr));
                luma_change[std::size_t(cy) * std::size_t(chroma_width) + std::size_t(cx)] =
                    luma_scale * (mix.y_cb * cb + mix.y_cr * cr);
            }
        }
        for (int y = 0; y < height; ++y) {
            const uchar *in = row_of(source, 0, y);
            uchar *out = row_of(shown, 0, y);
            const double *change = luma_change.data() + std::size_t(y / layout->vertical) * std::size_t(chroma_width);
            // Neighbouring pixels share a chroma column, so x 4 and 5 both read entry 2. The sum
            // is rounded and clamped because the change can push luma outside a byte.
            for (int x = 0; x < width; ++x) out[x] = clamp_sample(in[x] + change[x / 2]);
        }
    }
    source.unmap();
    shown.unmap();
    // A new frame carries no times of its own. Without the start time it would count as untimed
    // and slip past the forward limit.
    shown.setStartTime(frame.startTime());
    shown.setEndTime(frame.endTime());
    shown.setRotationAngle(frame.rotationAngle());
    shown.setMirrored(frame.mirrored());
    return shown;
}

VideoFrameRelay::VideoFrameRelay(QMediaPlayer *player) : QObject(player) {
    setObjectName(QStringLiteral("velmora-video-frame-relay"));
    _sink = new QVideoSink(this);
    // Emitted on the decoder's thread, where a frame's colour repair runs
    // (it touches every sample); forwarded on ours.  The decoder stops with
    // the player, before the player's children (this relay) go.
    connect(_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        // The repaired frame is captured by value, so it outlives the signal's argument until the
        // queued call runs.
        QMetaObject::invokeMethod(this, [this, shown = frame_for_display(frame)] { _forward(shown); },
                                  Qt::QueuedConnection);
    }, Qt::DirectConnection);
}

VideoFrameRelay::~VideoFrameRelay() {
    auto &targets = relay_targets();
    // Another relay may have taken the sink since, so the entry goes only if it still names this
    // one.
    if (_target && targets.value(_target.data()).data() == this) targets.remove(_target.data());
}

// Safe to repeat: a player that already has a relay gets that one back, with its target and limit
// untouched.
VideoFrameRelay *VideoFrameRelay::install(QMediaPlayer *player) {
    if (!player) return nullptr;
    if (VideoFrameRelay *existing = of(player)) return existing;
    auto *relay = new VideoFrameRelay(player);
    player->setVideoSink(relay->_sink);
    return relay;
}

VideoFrameRelay *VideoFrameRelay::of(const QMediaPlayer *player) {
    if (!player) return nullptr;
    // Found by the object name the constructor sets; the two strings must stay the same or install
    // would add a second relay.
    return player->findChild<VideoFrameRelay *>(QStringLiteral("velmora-video-frame-relay"),
                                                 Qt::FindDirectChildrenOnly);
}

void VideoFrameRelay::attach(QMediaPlayer *player, QObject *output) {
    if (!player || !output) return;
    if (VideoFrameRelay *relay = of(player)) {
        // The player's own output is left alone here, since changing it would cut the relay's sink
        // off. An output without a sink clears the target.
        relay->set_target(relay_output_sink(output));
        return;
    }
    player->setVideoOutput(output);
}

void VideoFrameRelay::set_target(QVideoSink *target) {
    auto &targets = relay_targets();
    if (_target && targets.value(_target.data()).data() == this) targets.remove(_target.data());
    if (target) {
        const QPointer<VideoFrameRelay> other = targets.value(target);
        // The previous relay loses its target, so two players never draw into one sink in turn.
        if (other && other != this && other->_target.data() == target) other->_target = nullptr;
        targets.insert(target, this);
    }
    _target = target;
    // Shows the remembered frame at once, so a paused player's picture appears without waiting for
    // another frame.
    if (_target && _last_frame.isValid() && _within_limit(_last_frame)) {
        _last_frame_held = false;
        _target->setVideoFrame(_last_frame);
    }
}

void VideoFrameRelay::set_forward_limit(std::optional<qint64> end_us) {
    if (end_us == _forward_limit_us) return;
    _forward_limit_us = end_us;
    // A frame kept back by the old limit that the new one lets through is
    // the player's current picture: shown now, not at the next frame.
    if (_last_frame_held && _last_frame.isValid() && _within_limit(_last_frame)) {
        _last_frame_held = false;
        if (_target) {
            ++_forwarded;
            _target->setVideoFrame(_last_frame);
        }
    }
}

bool VideoFrameRelay::_within_limit(const QVideoFrame &frame) const {
    // The end is exclusive: with a limit of 2000000, a frame starting at 1960000 passes and one at
    // 2000000 is held. No limit, or a negative start time, lets the frame through.
    return !_forward_limit_us || frame.startTime() < 0 || frame.startTime() < *_forward_limit_us;
}

QVideoSink *VideoFrameRelay::target() const { return _target.data(); }

void VideoFrameRelay::_forward(const QVideoFrame &frame) {
    // Stored before the checks, so a frame that arrives with no target or beyond the limit can
    // still be shown later.
    _last_frame = frame;
    _last_frame_held = !_within_limit(frame);
    if (!_target || _last_frame_held) return;
    ++_forwarded;
    _target->setVideoFrame(frame);
}

}  // namespace velmora::canvas
