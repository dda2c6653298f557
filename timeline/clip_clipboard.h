#pragma once
// The clip clipboard's plain rules: the payload copied clips travel in
// (compact UTF-8 JSON under CLIPS_MIME_TYPE, keys in a fixed order), the
// reader that accepts a clipboard's data, and the two edits that cut and
// paste apply to a project state.  The clipboard is untrusted input: the
// reader caps it before parsing (size, nesting depth, clip count), paths
// that are not absolute regular files count as missing, and pasted times
// are held to the timeline's limits.

#include "core/json.h"
#include "project/project_state.h"
#include "timeline/clipboard_types.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class QMimeData;

namespace velmora::timeline {

inline const QString CLIPBOARD_FORMAT = QStringLiteral("velmora_clipboard");
constexpr int CLIPBOARD_VERSION = 1;
// Larger data is not parsed at all.
constexpr qsizetype CLIPBOARD_MAX_BYTES = 8 * 1024 * 1024;
// The reader's nesting limit: a clip map with its keyframe lists and
// effect maps is far shallower.
constexpr int CLIPBOARD_MAX_DEPTH = 64;
// The document's clip limit.
constexpr std::size_t CLIPBOARD_MAX_CLIPS = 100000;
// Missing files listed by name in the refusal; the rest are counted.
constexpr int CLIPBOARD_MISSING_LISTED = 12;

// The ids in payload order: by start, the order of their track (0 when the
// track is missing), end and id.  Ids that name no clip are left out.
QStringList clipboard_clip_order(const ProjectState &state, const QStringList &ids);

// The payload of the clips with these ids (see the header comment): format,
// version, source_generation, anchor_start_ms, primary_layer_id (the given
// primary, else the last copied clip), tracks ascending by order, clips in
// payload order; written compactly in UTF-8, non-ASCII as it is.
QByteArray clipboard_payload(const ProjectState &state, const QStringList &ids, const std::optional<QString> &primary_id,
                             const QString &generation);

// The accepted payload: data of CLIPS_MIME_TYPE, at most CLIPBOARD_MAX_BYTES,
// valid UTF-8 JSON within the depth limit, a map whose format is
// "velmora_clipboard" and whose clips are a non-empty list of at most
// CLIPBOARD_MAX_CLIPS entries.  None for anything else.
std::optional<Json> read_clipboard_payload(const QMimeData *data);

// True for an absolute path naming a regular file (links followed); a
// folder, FIFO or device is never opened.
bool is_regular_media_file(const QString &path);
using MediaFileCheck = std::function<bool(const QString &path)>;

// What a payload holds for pasting.
struct ClipboardContent {
    QList<LayerState> clips;                 // the entries that loaded, in payload order
    QStringList missing;                     // distinct missing paths (or names), first occurrence first
    std::int64_t anchor_ms = 0;              // anchor_start_ms, else the earliest start
    OrderedMap<QString, TrackState> tracks;  // the copied tracks with an id
    QString primary_layer_id;
};
ClipboardContent load_clipboard_content(const Json &payload, const MediaFileCheck &file_exists = is_regular_media_file);

// The body of the missing-media box, translated: the intro, an empty line,
// at most CLIPBOARD_MISSING_LISTED entries and "ほか {0}件" for the rest.
QString missing_media_text(const QStringList &missing);

struct PasteResult {
    QStringList pasted_ids;          // new ids in payload order
    QStringList created_track_ids;
    std::optional<QString> primary_id;  // the new id of the payload's primary, else the last pasted
};
// Pastes the clips so that the anchor lands on the playhead (see the track
// mapping rules in the .cpp), repairs the tracks and z values, selects the
// pasted clips and recalculates the duration.  `target_track_id` is the
// layer panel's valid target, if any.
PasteResult paste_clipboard_content(ProjectState &state, const ClipboardContent &content, std::int64_t playhead_ms,
                                    const std::optional<QString> &target_track_id);

}  // namespace velmora::timeline
