#include "canvas/video_frame_relay.h"

#include <QHash>
#include <QMediaPlayer>
#include <QMetaObject>
#include <QVideoSink>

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

}  // namespace

VideoFrameRelay::VideoFrameRelay(QMediaPlayer *player) : QObject(player) {
    setObjectName(QStringLiteral("velmora-video-frame-relay"));
    _sink = new QVideoSink(this);
    // Emitted on the decoder's thread; forwarded on ours.
    connect(_sink, &QVideoSink::videoFrameChanged, this, &VideoFrameRelay::_forward, Qt::QueuedConnection);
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
