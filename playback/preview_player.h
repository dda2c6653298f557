#pragma once
// The native side of a clip's preview player: creating the QMediaPlayer
// with its audio output, loading a source and applying a seek that had to
// wait until the media was loaded.

#include "playback/layer_runtime.h"

#include <QMediaPlayer>
#include <QObject>
#include <QString>
#include <cstdint>

namespace velmora {

// Whether an audio device exists.  A QAudioOutput made without one brings
// the media backend down, so players are then made without sound.
bool preview_audio_output_available();

struct PreviewPlayerPair {
    QMediaPlayer *player = nullptr;
    QAudioOutput *audio_output = nullptr;  // null without an audio device
    bool pitch_compensation = false;
};

// Both objects are children of `parent`.
PreviewPlayerPair create_preview_player(QObject *parent);

// Sets the source (a local file) and the playback rate on the runtime's
// player, marks the media loaded and resets the per-player sync fields.
void load_preview_source(LayerRuntime &runtime, const QString &path, double playback_rate);

bool preview_media_ready(QMediaPlayer::MediaStatus status);

// After the media became ready: applies the runtime's pending seek
// (clamped to the clip's source range) and plays or pauses.  Returns
// whether a seek was applied.
bool apply_pending_preview_seek(LayerRuntime &runtime, bool project_playing);

// Starts or queues a seek of the runtime's player: set at once when the
// media is ready, and kept as pending so the status slot re-applies it when
// the backend drops a position set while loading.
void request_preview_seek(LayerRuntime &runtime, std::int64_t source_ms, bool play_after_load);

}  // namespace velmora
