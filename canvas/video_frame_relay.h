#pragma once
// One video sink for a preview player's whole life, forwarding its frames to
// whichever layer item shows the player now.
//
// The player's decoder keeps the sink it was first given for as long as it
// runs: pointing a playing player at another output does not move its frame
// delivery, and once the first output's item is gone the decoder's thread
// writes into a destroyed sink.  A player handed from one item to another
// (the pieces of a split) therefore never changes its own sink: it is given
// this relay's sink once, before its media is set, and a hand-over only
// changes where the relay forwards.  Forwarding runs on the GUI thread, where
// the target's lifetime is decided, so a target destroyed in between is seen
// as gone and never written to.  GUI thread only (apart from the decoder
// feeding the relay's own sink).

#include <QObject>
#include <QPointer>
#include <QVideoFrame>

#include <optional>

class QMediaPlayer;
class QVideoSink;

namespace velmora::canvas {

// The frame as Qt 6.4's video output should be given it to show the colours
// FFmpeg decodes.  Qt 6.4 draws BT.709 frames with wrong matrices: for
// limited range its green row takes the blue- and red-difference
// coefficients the wrong way round (-0.5329 Cb - 0.2132 Cr for -0.2132 Cb -
// 0.5329 Cr; the cyan of colour bars shows as 0,157,187 for 0,189,187), for
// full range its red row's offset is -0.8774 for -0.7874 (red 75 % shows as
// 170 for 190).  Its BT.601 matrices are right, so a BT.709 frame is handed
// on as the BT.601 Y'CbCr of the same colours, in its own range.  An
// untagged frame taller than 576 lines is handed on labelled BT.601, as
// FFmpeg, the paused still and the export read an untagged source, rather
// than left to Qt's guess from its height.  Frames in GPU memory and pixel formats
// other than 8-bit planar or semi-planar 4:2:0 and 4:2:2 pass unchanged, as
// do frames that need nothing.  Safe on any thread.
QVideoFrame frame_for_display(const QVideoFrame &frame);

class VideoFrameRelay : public QObject {
    Q_OBJECT
public:
    // The player's relay, created (a child of the player) and installed as the
    // player's sink on first use.  Installing after a decoder took another
    // sink would not take effect: call it before the source is set.
    static VideoFrameRelay *install(QMediaPlayer *player);
    // The player's relay, or null when it has none.
    static VideoFrameRelay *of(const QMediaPlayer *player);
    // Shows the player on an item's output: through its relay when it has
    // one, else by making the output the player's own.  A null player or
    // output does nothing.
    static void attach(QMediaPlayer *player, QObject *output);
    ~VideoFrameRelay() override;

    // Forwards to target from now on (null: nowhere).  Another relay aiming at
    // the same target lets go of it, so that one item never shows two
    // players.  The target gets the last frame at once, so a paused player's
    // picture appears on its new item without a new frame.
    void set_target(QVideoSink *target);
    QVideoSink *target() const;
    // Frames that start at or after `end_us` (media time, microseconds) are
    // kept back from the target: the item of a clip shows nothing of its
    // source past the clip's out point, and the player running on past it
    // leaves the clip's last frame on screen until the player is handed to
    // the next piece or paused.  A held frame is still remembered, so the
    // next target (or a later limit it lies within) gets it at once.  No
    // limit (nullopt) forwards everything; frames without a start time pass.
    void set_forward_limit(std::optional<qint64> end_us);
    std::optional<qint64> forward_limit() const { return _forward_limit_us; }
    // Start time (microseconds) of the newest frame received, held or not;
    // -1 before the first.
    qint64 last_frame_start_us() const { return _last_frame.isValid() ? _last_frame.startTime() : -1; }
    QVideoSink *sink() const { return _sink; }
    // Frames forwarded so far (for tests and statistics).
    qint64 forwarded_frames() const { return _forwarded; }

private:
    explicit VideoFrameRelay(QMediaPlayer *player);
    void _forward(const QVideoFrame &frame);
    bool _within_limit(const QVideoFrame &frame) const;

    QVideoSink *_sink = nullptr;
    QPointer<QVideoSink> _target;
    QVideoFrame _last_frame;
    bool _last_frame_held = false;  // _last_frame was kept back by the limit
    std::optional<qint64> _forward_limit_us;
    qint64 _forwarded = 0;
};

}  // namespace velmora::canvas
