// Decisions of a document load that need nothing of the window: which
// reference video to probe, the placeholder reference information of an
// offline restore, and the saved track heights.

#include "document/project_load.h"

#include "core/errors.h"
#include "core/model.h"
#include "core/value_conversion.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <set>

namespace velmora {

namespace {

// Falls back to a shared static null for a missing key or a non-object, so lookups can be chained
// through absent levels without checks. A found member is returned by reference into the given
// document and is valid only as long as that document.
const Json &member_or_null(const Json &object, const char *key) {
    static const Json null_value;
    if (!object.is_object()) return null_value;
    const auto it = object.find(key);
    return it == object.end() ? null_value : *it;
}

const Json &snapshot_layers(const Json &document) {
    static const Json empty = Json::array();
    const Json &layers = member_or_null(member_or_null(document, "snapshot"), "layers");
    return layers.is_array() ? layers : empty;
}

// Null and booleans are refused before the conversion, so a stored true is not read as 1. NaN,
// infinities and values to_real rejects also give nothing, which lets callers move on to their
// next source.
std::optional<double> number_of(const Json &value) {
    if (value.is_null() || value.is_boolean()) return std::nullopt;
    try {
        const double number = to_real(value);
        if (!std::isfinite(number)) return std::nullopt;
        return number;
    } catch (const Error &) {
        return std::nullopt;
    }
}

}  // namespace

bool has_video_extension(const QString &path) {
    static const QStringList extensions{QStringLiteral(".avi"), QStringLiteral(".m4v"), QStringLiteral(".mkv"),
                                        QStringLiteral(".mov"), QStringLiteral(".mp4"), QStringLiteral(".webm")};
    const QString lower = path.toLower();
    return std::any_of(extensions.begin(), extensions.end(), [&](const QString &ext) { return lower.endsWith(ext); });
}

ReferenceChoice choose_project_reference(const Json &document, const std::function<bool(const QString &)> &exists,
                                         const std::function<QString(const QString &)> &canonical) {
    ReferenceChoice choice;
    // reference_path wins and base_path is read only when it is empty. A reference without a video
    // extension still counts as a candidate for the missing list, but it is neither probed nor
    // kept as the offline reference.
    QString reference = json_qstring(member_or_null(document, "reference_path"));
    if (reference.isEmpty()) reference = json_qstring(member_or_null(document, "base_path"));
    const QString saved_video_reference = has_video_extension(reference) ? reference : QString();
    choice.independent =
        json_qstring(member_or_null(document, "sequence_reference_mode")).trimmed().toLower() == u"independent";

    QStringList missing_sources;
    const Json &missing = member_or_null(document, "missing_sources");
    if (missing.is_array()) {
        for (const Json &item : missing) {
            const QString path = json_qstring(item);
            if (!path.isEmpty()) missing_sources << path;
        }
    }
    // Compared in canonical form, so two spellings of the same file match.
    QSet<QString> missing_canonical;
    for (const QString &path : missing_sources) missing_canonical.insert(canonical(path));

    QStringList candidates = missing_sources;
    if (!reference.isEmpty()) candidates << reference;
    QStringList saved_videos;
    for (const Json &layer : snapshot_layers(document)) {
        const QString path = json_qstring(member_or_null(layer, "path"));
        if (path.isEmpty()) continue;
        candidates << path;
        if (has_video_extension(path) && !saved_videos.contains(path)) saved_videos << path;
    }
    // A path the document lists as missing counts as absent even if a file now stands there, so it
    // is not probed and stays in the missing list.
    const auto candidate_exists = [&](const QString &path) {
        return !missing_canonical.contains(canonical(path)) && exists(path);
    };

    // An independent sequence skips this block and leaves probe and offline empty. Otherwise the
    // saved reference is tried first, then the clips' videos in layer order, and the first one
    // that exists is probed.
    if (!choice.independent) {
        if (!saved_video_reference.isEmpty() && candidate_exists(saved_video_reference)) {
            choice.probe = saved_video_reference;
        } else {
            for (const QString &path : saved_videos) {
                if (candidate_exists(path)) {
                    choice.probe = path;
                    break;
                }
            }
        }
        // Set whether or not a probe was found and without checking the file, so the offline road
        // still has a reference if the probe fails later.
        if (!saved_video_reference.isEmpty())
            choice.offline = saved_video_reference;
        else if (!saved_videos.isEmpty())
            choice.offline = saved_videos.first();
    }
    // The set sorts the paths and drops exact duplicates; a path that is both a missing source and
    // a clip's source is listed once.
    std::set<QString> absent;
    for (const QString &path : candidates) {
        if (!candidate_exists(path)) absent.insert(path);
    }
    for (const QString &path : absent) choice.missing << path;
    return choice;
}

VideoInfo placeholder_reference_info(const Json &document, std::int64_t current_fps_num,
                                     std::int64_t current_fps_den) {
    const Json &snapshot = member_or_null(document, "snapshot");
    const Json &sequence = member_or_null(snapshot, "sequence");
    const Json &canvas = member_or_null(snapshot, "canvas");
    const Json &reference = member_or_null(document, "reference_media");

    // The clamp comes before the cast because converting a double outside the 64-bit range is
    // undefined; 9.0e18 lies just inside it. Fractions are cut, so 29.97 gives 29.
    const auto integer_or = [](const Json &value, std::int64_t fallback) {
        const std::optional<double> number = number_of(value);
        return number ? std::int64_t(std::trunc(std::clamp(*number, -9.0e18, 9.0e18))) : fallback;
    };
    // Holding both terms to at least 1 keeps the division below from dividing by zero; a stored
    // denominator of 0 becomes 1.
    const std::int64_t fps_num = std::max<std::int64_t>(1, integer_or(member_or_null(sequence, "fps_num"), current_fps_num));
    const std::int64_t fps_den = std::max<std::int64_t>(1, integer_or(member_or_null(sequence, "fps_den"), current_fps_den));

    VideoInfo info;
    const std::optional<double> saved_fps = number_of(member_or_null(reference, "fps"));
    // A saved rate is preferred to the sequence's fraction, where 30000/1001 would give about
    // 29.97. The floor keeps the rate positive when the saved one is 0 or negative.
    info.fps = std::max(0.001, saved_fps ? *saved_fps : double(fps_num) / double(fps_den));
    // Looks in reference_media, then in the canvas, and uses the fallback only when neither holds
    // a number. The result is held to 16..8192, so a stored width of 8 becomes 16.
    const auto side = [&](const char *key, std::int64_t fallback) {
        std::optional<double> value = number_of(member_or_null(reference, key));
        if (!value) value = number_of(member_or_null(canvas, key));
        const std::int64_t pixels = value ? std::int64_t(std::trunc(std::clamp(*value, -1.0e9, 1.0e9))) : fallback;
        return std::clamp<std::int64_t>(pixels, 16, 8192);
    };
    info.width = side("width", 1280);
    info.height = side("height", 720);

    // Starts at 1 and only grows, so the duration is never zero or negative. With a reference of
    // 3000 ms and a clip ending at 5000 ms, the result is 5000.
    std::int64_t duration = 1;
    const auto widen = [&](const Json &value) {
        if (const std::optional<double> number = number_of(value))
            duration = std::max(duration, std::int64_t(std::trunc(std::clamp(*number, -9.0e18, 9.0e18))));
    };
    widen(member_or_null(reference, "duration_ms"));
    widen(member_or_null(snapshot, "sequence_duration_ms"));
    // The reference's flag must be a real boolean, so a stored 1 does not count here; the clip
    // flags below accept any truthy value.
    bool has_audio = truth_value(member_or_null(reference, "has_audio")) &&
                     member_or_null(reference, "has_audio").is_boolean();
    for (const Json &layer : snapshot_layers(document)) {
        widen(member_or_null(layer, "end_ms"));
        widen(member_or_null(layer, "source_duration_ms"));
        widen(member_or_null(layer, "source_out_ms"));
        if (truth_value(member_or_null(layer, "audio_enabled")) || truth_value(member_or_null(layer, "has_audio_source")) ||
            clip_kind_from_name(json_qstring(member_or_null(layer, "kind"))) == ClipKind::Audio)
            has_audio = true;
    }
    info.duration_ms = duration;
    info.has_audio = has_audio;
    // One stream as long as the whole placeholder keeps the stream list in agreement with
    // has_audio.
    if (has_audio) {
        AudioStreamInfo stream;
        stream.ordinal = 0;
        stream.stream_index = 0;
        stream.duration_ms = duration;
        info.audio_streams.append(stream);
    }
    return info;
}

OrderedMap<QString, int> track_heights_from_ui_state(const Json &heights) {
    OrderedMap<QString, int> out;
    if (!heights.is_object()) return out;
    for (auto it = heights.begin(); it != heights.end(); ++it) {
        const QString id = QString::fromStdString(it.key());
        if (id.isEmpty()) continue;
        try {
            // The limits are applied in 64 bits before narrowing to int, so a huge stored value
            // ends at 180 instead of wrapping. The try stands inside the loop so that one bad
            // entry does not cost the others.
            const std::int64_t value = to_integer(it.value());
            out.insert(id, int(std::clamp<std::int64_t>(value, 48, 180)));
        } catch (const Error &) {
        }
    }
    return out;
}

}  // namespace velmora
