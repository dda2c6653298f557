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
    QVideoSink *sink = nullptr;
    if (!QMetaObject::invokeMethod(output, "videoSink", Qt::DirectConnection, Q_RETURN_ARG(QVideoSink *, sink)))
        return nullptr;
    return sink;
}

// The planes of an 8-bit frame Qt shows from CPU memory: (bytes per row,
// rows, whether the plane holds chroma), or nothing for other formats.
struct PlaneShape {
    int row_bytes = 0;
    int rows = 0;
    bool chroma = false;
};
std::vector<PlaneShape> eight_bit_planes(const QVideoFrameFormat &format) {
    const int w = format.frameWidth(), h = format.frameHeight();
    const int cw = (w + 1) / 2, ch420 = (h + 1) / 2;
    switch (format.pixelFormat()) {
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YV12:
        return {{w, h, false}, {cw, ch420, true}, {cw, ch420, true}};
    case QVideoFrameFormat::Format_YUV422P:
        return {{w, h, false}, {cw, h, true}, {cw, h, true}};
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
        return {{w, h, false}, {2 * cw, ch420, true}};
    default:
        return {};
    }
}

std::array<uchar, 256> stretch_table(bool chroma) {
    std::array<uchar, 256> table{};
    for (int v = 0; v < 256; ++v) {
        const double full = chroma ? (v - 128) * 255.0 / 224.0 + 128.0 : (v - 16) * 255.0 / 219.0;
        table[v] = uchar(std::clamp(std::lround(full), 0L, 255L));
    }
    return table;
}

}  // namespace

QVideoFrame frame_for_display(const QVideoFrame &frame) {
    if (!frame.isValid() || frame.handleType() != QVideoFrame::NoHandle) return frame;
    const QVideoFrameFormat format = frame.surfaceFormat();
    const bool limited_709 = format.colorSpace() == QVideoFrameFormat::ColorSpace_BT709 &&
                             format.colorRange() != QVideoFrameFormat::ColorRange_Full;
    const bool untagged_tall =
        format.colorSpace() == QVideoFrameFormat::ColorSpace_Undefined && format.frameHeight() > 576;
    if (!limited_709 && !untagged_tall) return frame;
    const std::vector<PlaneShape> planes = eight_bit_planes(format);
    if (planes.empty()) return frame;
    QVideoFrameFormat shown_format = format;
    if (limited_709) shown_format.setColorRange(QVideoFrameFormat::ColorRange_Full);
    else shown_format.setColorSpace(QVideoFrameFormat::ColorSpace_BT601);
    QVideoFrame source = frame;
    QVideoFrame shown(shown_format);
    if (!source.map(QVideoFrame::ReadOnly)) return frame;
    if (!shown.map(QVideoFrame::WriteOnly) || shown.planeCount() != int(planes.size()) ||
        source.planeCount() != int(planes.size())) {
        source.unmap();
        return frame;
    }
    static const std::array<uchar, 256> luma_table = stretch_table(false);
    static const std::array<uchar, 256> chroma_table = stretch_table(true);
    for (int p = 0; p < int(planes.size()); ++p) {
        const PlaneShape &plane = planes[std::size_t(p)];
        const int row_bytes = std::min({plane.row_bytes, source.bytesPerLine(p), shown.bytesPerLine(p)});
        for (int row = 0; row < plane.rows; ++row) {
            const uchar *in = source.bits(p) + qsizetype(row) * source.bytesPerLine(p);
            uchar *out = shown.bits(p) + qsizetype(row) * shown.bytesPerLine(p);
            if (!limited_709) {
                std::memcpy(out, in, std::size_t(row_bytes));
                continue;
            }
            const std::array<uchar, 256> &table = plane.chroma ? chroma_table : luma_table;
            for (int x = 0; x < row_bytes; ++x) out[x] = table[in[x]];
        }
    }
    source.unmap();
    shown.unmap();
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
        QMetaObject::invokeMethod(this, [this, shown = frame_for_display(frame)] { _forward(shown); },
                                  Qt::QueuedConnection);
    }, Qt::DirectConnection);
}

VideoFrameRelay::~VideoFrameRelay() {
    auto &targets = relay_targets();
    if (_target && targets.value(_target.data()).data() == this) targets.remove(_target.data());
}

VideoFrameRelay *VideoFrameRelay::install(QMediaPlayer *player) {
    if (!player) return nullptr;
    if (VideoFrameRelay *existing = of(player)) return existing;
    auto *relay = new VideoFrameRelay(player);
    player->setVideoSink(relay->_sink);
    return relay;
}

VideoFrameRelay *VideoFrameRelay::of(const QMediaPlayer *player) {
    if (!player) return nullptr;
    return player->findChild<VideoFrameRelay *>(QStringLiteral("velmora-video-frame-relay"),
                                                 Qt::FindDirectChildrenOnly);
}

void VideoFrameRelay::attach(QMediaPlayer *player, QObject *output) {
    if (!player || !output) return;
    if (VideoFrameRelay *relay = of(player)) {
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
        if (other && other != this && other->_target.data() == target) other->_target = nullptr;
        targets.insert(target, this);
    }
    _target = target;
    if (_target && _last_frame.isValid()) _target->setVideoFrame(_last_frame);
}

QVideoSink *VideoFrameRelay::target() const { return _target.data(); }

void VideoFrameRelay::_forward(const QVideoFrame &frame) {
    _last_frame = frame;
    if (!_target) return;
    ++_forwarded;
    _target->setVideoFrame(frame);
}

}  // namespace velmora::canvas
