#include "playback/preview_player.h"

#include "canvas/video_frame_relay.h"
#include "playback/seek.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QUrl>

namespace velmora {

bool preview_audio_output_available() { return !QMediaDevices::audioOutputs().isEmpty(); }

PreviewPlayerPair create_preview_player(QObject *parent) {
    PreviewPlayerPair pair;
    pair.player = new QMediaPlayer(parent);
    // Its frames go to whichever item shows it through a sink it keeps for
    // life: a player handed to another item while playing must not change
    // the sink its decoder writes to.
    canvas::VideoFrameRelay::install(pair.player);
    if (preview_audio_output_available()) {
        pair.audio_output = new QAudioOutput(parent);
        pair.player->setAudioOutput(pair.audio_output);
    }
    // This Qt's player offers no pitch compensation: rate changes shift the
    // pitch, and the audible drift correction reads the flag as false.
    pair.pitch_compensation = false;
    return pair;
}

void load_preview_source(LayerRuntime &runtime, const QString &path, double playback_rate) {
    if (!runtime.player) return;
    runtime.player->setPlaybackRate(playback_rate);
    runtime.sync_playback_rate = 1.0;
    runtime.player->setSource(QUrl::fromLocalFile(path));
    runtime.media_loaded = true;
    runtime.pending_seek_ms.reset();
    runtime.pending_play_after_load = false;
    runtime.reset_player_sync_fields();
}

bool preview_media_ready(QMediaPlayer::MediaStatus status) {
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia;
}

bool apply_pending_preview_seek(LayerRuntime &runtime, bool project_playing) {
    if (!runtime.player || !runtime.pending_seek_ms) return false;
    const std::int64_t target =
        pending_seek_target(*runtime.pending_seek_ms, runtime.state.source_in_ms, runtime.state.source_out_ms);
    runtime.player->setPosition(target);
    runtime.pending_seek_ms.reset();
    if (runtime.pending_play_after_load && project_playing)
        runtime.player->play();
    else
        runtime.player->pause();
    runtime.pending_play_after_load = false;
    return true;
}

void request_preview_seek(LayerRuntime &runtime, std::int64_t source_ms, bool play_after_load) {
    if (!runtime.player) return;
    runtime.pending_seek_ms = source_ms;
    runtime.pending_play_after_load = play_after_load;
    runtime.player->setPosition(source_ms);
    if (preview_media_ready(runtime.player->mediaStatus())) {
        // Loaded already: the position holds, nothing waits.  A stopped
        // player shows nothing at its new position; paused, it presents the
        // frame there, which is what a paused preview must show.
        if (!play_after_load && runtime.player->playbackState() == QMediaPlayer::StoppedState)
            runtime.player->pause();
        runtime.pending_seek_ms.reset();
        runtime.pending_play_after_load = false;
    }
}

}  // namespace velmora
