#pragma once
// The records of new clips and tracks: what each creation command (overlay
// video, audio, a video appended to the sequence, image, colour matte,
// shape, text, a new track) writes into a fresh clip record, from the
// values the command gathered.  Plain functions over values: no widget, no
// runtime, no history.  The clip creation controller
// (timeline/clip_creation_controller.h) asks its host for those values and
// hands the records to the project model's road.
//
// Each record gets a fresh random 10-character id.  Nothing here checks a
// path, a probe result or a lock: the controller refuses those first.

#include "canvas/clip_placement.h"
#include "core/model.h"
#include "project/project_state.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

namespace velmora::timeline {

// The keyword arguments of a new text clip with their defaults.
// Where a new text clip's box goes: a title near the top left, a subtitle
// centred at the bottom (canvas::subtitle_text_box).
enum class TextPlacement { Title, Subtitle };

struct TextLayerOptions {
    std::optional<qint64> start_ms;
    std::optional<qint64> end_ms;
    // Resolved before use (canvas::resolve_text_style); an empty text
    // becomes the translated default text.
    TextStyle style{.text = QString()};
    std::optional<QString> target_track_id;
    std::optional<QString> track_name;
    bool commit_history = true;
    bool open_editor = false;
    TextPlacement placement = TextPlacement::Title;
};

// The project values a new clip is placed by.
struct CreationFrame {
    double canvas_width = 1280.0;
    double canvas_height = 720.0;
    std::int64_t project_duration_ms = 0;
};

// A visible, opaque clip of `kind` with a fresh id, the name and the track.
LayerState new_clip_record(ClipKind kind, const QString &name, const QString &track_id);

// A probed media file placed at start_ms on a track, above z_index - 1.
struct MediaClipRequest {
    QString path;
    VideoInfo info;
    std::int64_t start_ms = 0;
    QString track_id;
    std::int64_t z_index = 0;
};
// An overlay video: fitted into 0.42 of the canvas, as long as its source
// (at least 1 ms), its sound on when it has any, aspect locked.
LayerState overlay_video_record(const MediaClipRequest &request, const CreationFrame &frame);
// An audio clip: a 20 x 20 box, as long as its source, sound on.
LayerState audio_clip_record(const MediaClipRequest &request);
// A video of the main sequence: fitted to the whole canvas, role
// "sequence", the source's whole length.
LayerState sequence_video_record(const MediaClipRequest &request, const CreationFrame &frame);

// A still image: fitted into the whole canvas for the sequence, else 0.36
// of it as an overlay.
struct ImageClipRequest {
    QString path;
    QSize size;
    std::int64_t start_ms = 0;
    std::int64_t duration_ms = 1;
    QString track_id;
    std::int64_t z_index = 0;
    bool sequence = false;
};
LayerState image_clip_record(const ImageClipRequest &request, const CreationFrame &frame);

// A generated clip (matte, shape, text) from start_ms to the given end, or
// the default end (canvas::generated_clip_end_ms).
struct GeneratedClipRequest {
    std::int64_t start_ms = 0;
    std::optional<std::int64_t> end_ms;
    QString track_id;
    std::int64_t z_index = 0;
};
// A colour matte over the whole canvas, named after its colour
// ("カラーマット #RRGGBB", the word translated).
LayerState color_matte_record(const QColor &color, const GeneratedClipRequest &request, const CreationFrame &frame);
// A shape of the creation key of shape_type, with the shape table's box:
// lines stroked white, the other shapes filled blue.
LayerState shape_clip_record(const QString &shape_type, const GeneratedClipRequest &request, const CreationFrame &frame);
// A text clip of the resolved style, in the default text box (tall enough
// for its text at half the canvas width, at least 300) or, placed as a
// subtitle, in the subtitle box; named after its first line or default_text.
LayerState text_clip_record(const TextStyle &style, const QString &default_text,
                            const GeneratedClipRequest &request, const CreationFrame &frame,
                            TextPlacement placement = TextPlacement::Title);

// A new track among `existing`: the given id or a fresh one, the given name
// or the first free "L<n>", the given order or one above the highest.
TrackState new_track_record(const QList<TrackState> &existing, const QString &name = QString(),
                            const QString &track_id = QString(), std::optional<std::int64_t> order = std::nullopt);

// ---- placing a new clip in the project (inside an edit of the model)

// The track `track_id` of the state, added there (new_track_record with the
// name and order) when missing.  Returns its id.
QString ensure_track(ProjectState &state, const QString &track_id = QString(), const QString &name = QString(),
                     std::optional<std::int64_t> order = std::nullopt);
// The track a new clip goes on: `target` when the state has it unlocked,
// else a new track added to the state.
QString compatible_track(ProjectState &state, const std::optional<QString> &target);
// One above the highest z_index of the state's clips; 0 without clips.
std::int64_t next_z_index(const ProjectState &state);
// The track and z_index of the first clip of the main sequence.
std::optional<std::pair<QString, std::int64_t>> sequence_track(const ProjectState &state);
// Adds the clip to the state, stacked with its track, and selects it alone.
// The other clips whose z_index moved with the stacking are appended to
// `restacked`.
void add_new_clip(ProjectState &state, const LayerState &clip, QStringList &restacked);

}  // namespace velmora::timeline
