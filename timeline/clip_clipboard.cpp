/*
 * Turns clips of a project into a JSON clipboard payload and turns such a payload back into new
 * clips. Copying sorts the clips, then writes them with their tracks and the earliest start as
 * anchor. Pasting runs in three steps: the raw bytes are checked and parsed, the JSON becomes
 * typed clips and tracks, and these are inserted so that the anchor lands on the playhead. Media
 * files that cannot be found are only listed in the second step; the insertion does not look at
 * that list, so a caller that wants to stop has to check it in between.
 */
#include "timeline/clip_clipboard.h"

#include "core/errors.h"
#include "core/numeric.h"
#include "core/value_conversion.h"
#include "i18n/localization.h"
#include "project/project_invariants.h"
#include "timeline/clip_commands.h"
#include "timeline/track_editing.h"

#include <QMimeData>
#include <QStringDecoder>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace velmora::timeline {

namespace {

// A track that is not in the project counts as order 0, so clips that point at one can still be
// sorted.
std::int64_t track_order_of(const ProjectState &state, const QString &track_id) {
    const TrackState *track = state.tracks.find(track_id);
    return track ? track->order : 0;
}

// Sums clamped into the timeline; the payload's numbers may be anything an
// integer holds.
std::int64_t shifted(std::int64_t value, i128 delta, std::int64_t low, std::int64_t high) {
    // The sum is formed in 128 bits because a 64-bit value near its limit plus the delta would
    // overflow before it could be clamped. Callers must pass low <= high, which std::clamp
    // requires.
    const i128 sum = i128(value) + delta;
    return std::int64_t(std::clamp<i128>(sum, low, high));
}

}  // namespace

// Unknown ids and repeats are dropped. The rest is sorted by start, track order, end and finally
// id, so the result does not depend on the order of selection. For two clips starting at 0 on
// tracks of order 1 and 0, the one on order 0 comes first.
QStringList clipboard_clip_order(const ProjectState &state, const QStringList &ids) {
    std::vector<const LayerState *> clips;
    QSet<QString> seen;
    for (const QString &id : ids) {
        const LayerState *clip = state.layers.find(id);
        if (!clip || seen.contains(id)) continue;
        seen.insert(id);
        clips.push_back(clip);
    }
    std::stable_sort(clips.begin(), clips.end(), [&state](const LayerState *a, const LayerState *b) {
        const auto key = [&state](const LayerState *c) {
            return std::make_tuple(c->start_ms, track_order_of(state, c->track_id), c->end_ms);
        };
        if (key(a) != key(b)) return key(a) < key(b);
        return a->layer_id < b->layer_id;
    });
    QStringList out;
    for (const LayerState *clip : clips) out.append(clip->layer_id);
    return out;
}

QByteArray clipboard_payload(const ProjectState &state, const QStringList &ids, const std::optional<QString> &primary_id,
                             const QString &generation) {
    const QStringList ordered = clipboard_clip_order(state, ids);
    // The 0 remains only when there are no clips. The loop replaces it with the first clip's
    // start: taking the minimum against 0 would give clips at 4000 and 5000 an anchor of 0 instead
    // of 4000.
    std::int64_t anchor = 0;
    std::vector<const TrackState *> tracks;
    QSet<QString> track_ids;
    Json clips = Json::array();
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        const LayerState &clip = state.layers.at(ordered[i]);
        anchor = i == 0 ? clip.start_ms : std::min(anchor, clip.start_ms);
        clips.push_back(clip.to_dict());
        const TrackState *track = state.tracks.find(clip.track_id);
        // Each track is written once however many clips share it. A clip whose track is not found
        // is still copied, just without a track entry.
        if (track && !track_ids.contains(track->track_id)) {
            track_ids.insert(track->track_id);
            tracks.push_back(track);
        }
    }
    std::stable_sort(tracks.begin(), tracks.end(), [](const TrackState *a, const TrackState *b) { return a->order < b->order; });
    Json track_list = Json::array();
    for (const TrackState *track : tracks) track_list.push_back(track->to_dict());
    // A given primary id is written even if it is not among the copied clips. On paste it then
    // matches nothing, and the last pasted clip becomes primary.
    const QString primary = primary_id ? *primary_id : (ordered.isEmpty() ? QString() : ordered.last());

    Json payload = Json::object();
    payload["format"] = CLIPBOARD_FORMAT.toStdString();
    payload["version"] = CLIPBOARD_VERSION;
    payload["source_generation"] = generation.toStdString();
    payload["anchor_start_ms"] = anchor;
    payload["primary_layer_id"] = primary.toStdString();
    payload["tracks"] = std::move(track_list);
    payload["clips"] = std::move(clips);
    // Compact separators ("," and ":"), non-ASCII characters as they are.
    return QByteArray::fromStdString(payload.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Returns the parsed payload or nothing, without saying why. The size limit comes before decoding
// and parsing, so an oversized payload costs neither.
std::optional<Json> read_clipboard_payload(const QMimeData *data) {
    if (!data || !data->hasFormat(CLIPS_MIME_TYPE)) return std::nullopt;
    const QByteArray bytes = data->data(CLIPS_MIME_TYPE);
    if (bytes.isEmpty() || bytes.size() > CLIPBOARD_MAX_BYTES) return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The explicit QString type matters. decode() returns a lazy object, and the conversion that
    // sets the error flag runs only when it becomes a QString; with auto, hasError() would be
    // asked too early.
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    Json payload;
    try {
        payload = json_parse(text, CLIPBOARD_MAX_DEPTH);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    if (!payload.is_object()) return std::nullopt;
    const auto format = payload.find("format");
    // The type test has to precede get<std::string>(), which throws on other types, and no try
    // block covers this line.
    if (format == payload.end() || !format->is_string() || format->get<std::string>() != CLIPBOARD_FORMAT.toStdString())
        return std::nullopt;
    const auto clips = payload.find("clips");
    // An empty list is refused too. The entries themselves are not examined here;
    // load_clipboard_content skips those it cannot read.
    if (clips == payload.end() || !clips->is_array() || clips->empty() || clips->size() > CLIPBOARD_MAX_CLIPS)
        return std::nullopt;
    return payload;
}

bool is_regular_media_file(const QString &path) {
    if (path.isEmpty()) return false;
    const std::filesystem::path native(path.toStdU16String());
    // A relative path would be resolved against the current directory of the process, so the
    // answer could change from run to run.
    if (!native.is_absolute()) return false;
    // With the error_code argument a failed lookup yields false instead of an exception.
    std::error_code error;
    // status() follows links and opens nothing; only a regular file counts.
    return std::filesystem::status(native, error).type() == std::filesystem::file_type::regular && !error;
}

// Reads what it can: a clip or track entry that fails to parse is skipped and the rest still load.
// A clip whose file is missing stays in content.clips and is also reported in content.missing.
ClipboardContent load_clipboard_content(const Json &payload, const MediaFileCheck &file_exists) {
    ClipboardContent content;
    QSet<QString> missing_seen;
    if (const auto clips = payload.find("clips"); clips != payload.end() && clips->is_array()) {
        for (const Json &entry : *clips) {
            if (!entry.is_object()) continue;
            LayerState clip;
            try {
                clip = LayerState::from_dict(entry);
            } catch (const Error &) {
                continue;
            } catch (const std::exception &) {
                continue;
            }
            // These three kinds have no media file, so their path is not checked.
            const bool fileless = clip.kind == ClipKind::Text || clip.kind == ClipKind::Color || clip.kind == ClipKind::Shape;
            if (!fileless) {
                const QString path = clip.path.value_or(QString());
                // Without a check function every clip that needs a file counts as missing. Testing
                // file_exists first also keeps an empty function from being called.
                if (path.isEmpty() || !file_exists || !file_exists(path)) {
                    // A clip without a path is reported by its name instead. Several clips of the
                    // same file give one entry.
                    const QString entry_text = path.isEmpty() ? clip.name : path;
                    if (!missing_seen.contains(entry_text)) {
                        missing_seen.insert(entry_text);
                        content.missing.append(entry_text);
                    }
                }
            }
            content.clips.append(std::move(clip));
        }
    }
    // A separate flag is needed because 0 is a valid anchor and cannot double as "not given".
    bool anchored = false;
    if (const auto anchor = payload.find("anchor_start_ms"); anchor != payload.end() && anchor->is_number()) {
        try {
            // If the conversion throws, the flag stays false and the earliest clip start below is
            // used instead.
            content.anchor_ms = to_integer(*anchor);
            anchored = true;
        } catch (const std::exception &) {
        }
    }
    if (!anchored && !content.clips.isEmpty()) {
        content.anchor_ms = content.clips.first().start_ms;
        for (const LayerState &clip : content.clips) content.anchor_ms = std::min(content.anchor_ms, clip.start_ms);
    }
    if (const auto tracks = payload.find("tracks"); tracks != payload.end() && tracks->is_array()) {
        for (const Json &entry : *tracks) {
            if (!entry.is_object()) continue;
            try {
                TrackState track = TrackState::from_dict(entry);
                // The first entry with a given id wins, and entries without an id are ignored
                // because no lookup could tell them apart.
                if (!track.track_id.isEmpty() && !content.tracks.contains(track.track_id))
                    content.tracks.insert(track.track_id, track);
            } catch (const std::exception &) {
            }
        }
    }
    if (const auto primary = payload.find("primary_layer_id"); primary != payload.end() && primary->is_string())
        content.primary_layer_id = QString::fromStdString(primary->get<std::string>());
    return content;
}

// Lists the names up to the limit and sums up the rest in one line: with n names and a limit of k
// below n, that line shows n - k.
QString missing_media_text(const QStringList &missing) {
    QStringList lines{tr(QStringLiteral("次の素材が見つからないため、貼り付けを中止しました。")), QString()};
    const qsizetype listed = std::min<qsizetype>(missing.size(), CLIPBOARD_MISSING_LISTED);
    for (qsizetype i = 0; i < listed; ++i) lines.append(missing[i]);
    if (missing.size() > listed) lines.append(tr_format(QStringLiteral("ほか {0}件"), missing.size() - listed));
    return lines.join(u'\n');
}

// Track mapping, source tracks bottom first: one source track goes to the
// layer panel's valid target; otherwise a track with the copied id takes its
// clips whatever its lock; otherwise a new unlocked track on top, named as
// the copied one when no track bears that name yet.
PasteResult paste_clipboard_content(ProjectState &state, const ClipboardContent &content, std::int64_t playhead_ms,
                                    const std::optional<QString> &target_track_id) {
    PasteResult result;
    // Distinct source track ids in order of first appearance. Clips without a track share the
    // empty id as one source.
    QStringList sources;
    for (const LayerState &clip : content.clips)
        if (!sources.contains(clip.track_id)) sources.append(clip.track_id);
    // Bottom first matters because create_track places each new track above the present ones,
    // which rebuilds the copied stacking. A source without a track entry counts as order 0.
    std::stable_sort(sources.begin(), sources.end(), [&content](const QString &a, const QString &b) {
        const TrackState *ta = content.tracks.find(a);
        const TrackState *tb = content.tracks.find(b);
        return (ta ? ta->order : 0) < (tb ? tb->order : 0);
    });
    QHash<QString, QString> mapping;
    // The target is used only for a single source, so clips from several tracks are never squeezed
    // into one. A locked or unknown target falls through to the other rules.
    const bool to_target = sources.size() == 1 && target_track_id && state.tracks.contains(*target_track_id) &&
                           !track_is_locked(state, *target_track_id);
    for (const QString &source : sources) {
        if (to_target) {
            mapping.insert(source, *target_track_id);
            continue;
        }
        if (!source.isEmpty() && state.tracks.contains(source)) {
            mapping.insert(source, source);
            continue;
        }
        const TrackState *copied = content.tracks.find(source);
        QString name = copied ? copied->name : QString();
        // The search includes tracks made earlier in this loop. If two copied tracks are both
        // named "A" and the project has none, the first keeps "A" and the second gets the next
        // free name.
        const bool taken = name.isEmpty() || std::any_of(state.tracks.begin(), state.tracks.end(), [&name](const auto &entry) {
                               return entry.second.name == name;
                           });
        CreateTrackOptions options;
        options.name = taken ? next_track_name(state) : name;
        options.persistent = copied && copied->persistent;
        // No track_id is set in the options, so the track gets a generated id, and the mapping has
        // to lead from the copied id to it.
        TrackState &track = create_track(state, options);
        track.video_enabled = copied ? copied->video_enabled : true;
        track.audio_enabled = copied ? copied->audio_enabled : true;
        track.locked = false;
        mapping.insert(source, track.track_id);
        result.created_track_ids.append(track.track_id);
    }

    // With the playhead at 5000 and the anchor at 2000 the delta is 3000, so a clip from 2500 to
    // 4000 lands at 5500 to 7000 and gaps between clips survive. The difference is taken in 128
    // bits because the anchor comes from the payload.
    const i128 delta = i128(playhead_ms) - i128(content.anchor_ms);
    for (const LayerState &source : content.clips) {
        LayerState clip = source;
        // Each clip gets a fresh id, drawn again while it is taken, so pasting beside the
        // originals or pasting twice never overwrites a clip.
        clip.layer_id = new_layer_id();
        while (state.layers.contains(clip.layer_id)) clip.layer_id = new_layer_id();
        clip.track_id = mapping.value(source.track_id);
        // The start stops one short of the maximum so that at least 1 ms is left for the clip. Far
        // past the end, the clip becomes TIMELINE_MAX_MS - 1 to TIMELINE_MAX_MS.
        clip.start_ms = shifted(source.start_ms, delta, 0, TIMELINE_MAX_MS - 1);
        clip.end_ms = std::max(clip.start_ms + 1, shifted(source.end_ms, delta, 0, TIMELINE_MAX_MS));
        // Keyframe times move by the same delta as the clip and are then clamped to its new start
        // and end, so both must be final before this loop.
        for (KeyframeState &keyframe : clip.keyframes)
            keyframe.time_ms = shifted(keyframe.time_ms, delta, clip.start_ms, clip.end_ms);
        for (AudioKeyframeState &keyframe : clip.audio_keyframes)
            keyframe.time_ms = shifted(keyframe.time_ms, delta, clip.start_ms, clip.end_ms);
        // Compares the copied id, because clip.layer_id has already been replaced.
        if (source.layer_id == content.primary_layer_id) result.primary_id = clip.layer_id;
        // Taken as a copy because clip is moved from in the insert below and its own id could be
        // gone by then.
        const QString id = clip.layer_id;
        result.pasted_ids.append(id);
        state.layers.insert(id, std::move(clip));
    }
    if (!result.primary_id && !result.pasted_ids.isEmpty()) result.primary_id = result.pasted_ids.last();
    // The clips still carry the z_index they were copied with. The repair sets it to the order of
    // the track they now lie on, so it has to run after all clips are inserted.
    validate_timeline_state(state);
    recalculate_project_duration(state);
    // The pasted clips replace the former selection. If nothing was pasted, the selection ends up
    // empty and there is no primary clip.
    state.selected_layer_ids = result.pasted_ids;
    state.selected_layer_id = result.primary_id;
    return result;
}

}  // namespace velmora::timeline
