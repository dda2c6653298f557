/*
 * Builds the project document, writes and reads it as JSON text, and turns stored output settings
 * into a plan the controls can take. A document leaves either whole through
 * serialize_project_document or in pieces through write_project_document, which can put in a
 * separately held snapshot section by section, so that its text is never held whole. Both check
 * each text for UTF-8 before handing it on, as parse_project_document does before parsing.
 * Snapshots pass through sanitize_snapshot_for_document, whole when the document is built and in
 * parts when they are written piecewise.
 */
#include "document/project_document.h"

#include "core/errors.h"
#include "core/numeric.h"
#include "core/parallel_parts.h"
#include "core/timestamp.h"
#include "core/value_conversion.h"
#include "core/version_info.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {
namespace {

// JSON has no notation for NaN or infinity, so these values have to go before a document is
// written. Only floating-point values can hold them.
bool non_finite(const Json &value) { return value.is_number_float() && !std::isfinite(value.get<double>()); }

// Replaces the non-finite numbers of one record by the defaults of a new
// record of its kind; returns whether anything changed.
bool replace_non_finite(Json &record, const Json &defaults) {
    bool changed = false;
    for (auto &[key, value] : record.items()) {
        // Only direct members of the record are looked at; numbers inside nested lists stay as
        // they are, which is why keyframes get a pass of their own.
        if (!non_finite(value)) continue;
        const auto it = defaults.find(key);
        value = (it != defaults.end() && it->is_number()) ? *it : Json(0.0);
        changed = true;
    }
    return changed;
}

void sanitize_keyframes(Json &layer, const char *key, const Json &defaults) {
    const auto it = layer.find(key);
    if (it == layer.end() || !it->is_array()) return;
    for (Json &keyframe : *it) {
        if (keyframe.is_object()) replace_non_finite(keyframe, defaults);
    }
}

// An absent key stays absent. A value of any other type, a float with a whole value included, is
// replaced by the fallback rather than converted.
void hold_integer(Json &object, const char *key, std::int64_t lo, std::int64_t hi, std::int64_t fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_number_integer()) {
        *it = fallback;
        return;
    }
    const std::int64_t value = it->is_number_unsigned() ? std::numeric_limits<std::int64_t>::max()
                                                        : it->get<std::int64_t>();
    if (value < lo || value > hi) *it = clamp_value(value, lo, hi);
}

QString stored_text(const Json &settings, const char *key) {
    const auto it = settings.find(key);
    return it == settings.end() ? QString() : text_form(*it);
}

// Old name first, present name second. The new names have to match builtin_export_presets()
// exactly, or apply_output_settings drops the preset. None of them is itself an old name, so a
// single lookup is enough.
const std::vector<std::pair<QString, QString>> &legacy_presets() {
    static const std::vector<std::pair<QString, QString>> table = {
        {QStringLiteral("講義動画・標準（推奨）"), QStringLiteral("720p（HD・推奨）")},
        {QStringLiteral("Web配信用 720p"), QStringLiteral("720p（HD・推奨）")},
        {QStringLiteral("講義動画・軽量"), QStringLiteral("480p（SD・軽量）")},
        {QStringLiteral("高画質保存"), QStringLiteral("シーケンスの解像度（高画質）")},
        {QStringLiteral("元の解像度（高画質）"), QStringLiteral("シーケンスの解像度（高画質）")},
    };
    return table;
}

}  // namespace

// --- sections ------------------------------------------------------------------

ReferenceMediaSummary ReferenceMediaSummary::from_video_info(const VideoInfo &info) {
    return {info.duration_ms, info.width, info.height, info.fps, info.has_audio};
}

Json ReferenceMediaSummary::to_dict() const {
    Json out = Json::object();
    out["duration_ms"] = duration_ms;
    out["width"] = width;
    out["height"] = height;
    out["fps"] = fps;
    out["has_audio"] = has_audio;
    return out;
}

Json AutosaveMetadata::to_dict() const {
    Json out = Json::object();
    out["saved_at"] = json_from(iso_local_timestamp(saved_at));
    out["project_path"] = json_from(project_path);
    out["session_id"] = json_from(session_id);
    return out;
}

Json UiStateSection::to_dict() const {
    Json heights = Json::object();
    for (const auto &[track_id, height] : timeline_track_heights) heights[track_id.toStdString()] = height;
    Json out = Json::object();
    out["timeline_track_heights"] = std::move(heights);
    out["target_track_id"] = json_from(target_track_id);
    return out;
}

QString iso_local_timestamp(const QDateTime &time) { return iso_offset_timestamp(time.toLocalTime()); }

// --- the document --------------------------------------------------------------

Json sanitize_snapshot_for_document(Json snapshot) {
    // The snapshot is taken over by value and mended in place. A value that is not an object comes
    // back unchanged.
    Json out = std::move(snapshot);
    if (!out.is_object()) return out;
    // Built once from default-constructed records, because the piecewise writer comes through here
    // again for each clip.
    static const Json layer_defaults = LayerState{}.to_dict();
    static const Json keyframe_defaults = KeyframeState{}.to_dict();
    static const Json audio_keyframe_defaults = AudioKeyframeState{}.to_dict();
    // Sections are looked up with find(), so a missing one is not created. sanitized_section
    // depends on this when it passes an object holding a single section.
    if (auto layers = out.find("layers"); layers != out.end() && layers->is_array()) {
        for (Json &layer : *layers) {
            if (!layer.is_object()) continue;
            replace_non_finite(layer, layer_defaults);
            sanitize_keyframes(layer, "keyframes", keyframe_defaults);
            sanitize_keyframes(layer, "audio_keyframes", audio_keyframe_defaults);
        }
    }
    if (auto canvas = out.find("canvas"); canvas != out.end() && canvas->is_object()) {
        hold_integer(*canvas, "width", 16, 8192, 1280);
        hold_integer(*canvas, "height", 16, 8192, 720);
    }
    if (auto sequence = out.find("sequence"); sequence != out.end() && sequence->is_object()) {
        // The lower bound of 1 keeps zero and negative values out of the frame rate fraction. The
        // fallbacks together make 30000/1001, about 29.97 fps.
        hold_integer(*sequence, "fps_num", 1, std::numeric_limits<std::int64_t>::max(), 30000);
        hold_integer(*sequence, "fps_den", 1, std::numeric_limits<std::int64_t>::max(), 1001);
    }
    return out;
}

Json build_project_document(const ProjectDocumentInputs &in) {
    // Sorting makes the stored list independent of the order in which the paths were gathered: b,
    // a, b becomes a, b.
    QStringList missing = in.missing_sources;
    missing.sort();
    missing.removeDuplicates();
    Json missing_list = Json::array();
    for (const QString &path : missing) missing_list.push_back(path.toStdString());

    Json doc = Json::object();
    doc["format"] = json_from(PROJECT_FORMAT_TAG);
    doc["version"] = PROJECT_FORMAT_VERSION;
    doc["app_version"] = json_from(APP_VERSION);
    doc["reference_path"] = json_from(in.reference_path);
    doc["base_path"] = json_from(in.reference_path);
    // The mode is derived from the path alone, so the two cannot disagree.
    doc["sequence_reference_mode"] = in.reference_path.isEmpty() ? "independent" : "media";
    doc["reference_source_id"] = json_from(in.reference_source_id);
    doc["source_references"] = in.source_references.is_object() ? in.source_references : Json::object();
    doc["project_path"] = json_from(in.project_path);
    doc["missing_sources"] = std::move(missing_list);
    doc["reference_media"] = in.reference_media.to_dict();
    doc["snapshot"] = sanitize_snapshot_for_document(in.snapshot);
    // Works on a copy, so the caller's settings keep their value. Anything but an object is
    // written as {}, which keeps the member an object for every reader.
    Json output = in.output_settings.is_object() ? in.output_settings : Json::object();
    if (auto it = output.find("transition_duration"); it != output.end() && non_finite(*it)) *it = 0.5;
    doc["output_settings"] = std::move(output);
    doc["ui_state"] = in.ui_state.to_dict();
    if (in.autosave) doc["autosave"] = in.autosave->to_dict();
    return doc;
}

namespace {

// Checked in place: decoding a large document to UTF-16 only to look for
// an error cost a copy of twice its size.
bool valid_utf8(const QByteArray &bytes) { return QByteArrayView(bytes).isValidUtf8(); }

// Below this many bytes a text is checked on the calling thread alone.
constexpr std::size_t PARALLEL_UTF8_MIN_BYTES = std::size_t(4) << 20;

// The check of a large document's text, in parts on several threads.  A
// part ends before an ASCII byte, where no character can be cut in two, so
// each part of a UTF-8 text is UTF-8 itself and a fault shows in its part.
bool valid_utf8_in_parts(const QByteArray &bytes) {
    const std::size_t size = std::size_t(bytes.size());
    const std::size_t parts = parts_for(size, PARALLEL_UTF8_MIN_BYTES);
    if (parts < 2) return valid_utf8(bytes);
    // Moves a cut forward to the next byte below 0x80. In the bytes 61 E3 81 82 62 a cut at index
    // 2 would split the three-byte character; it moves to index 4.
    const auto cut_at = [&](std::size_t at) {
        while (at < size && static_cast<unsigned char>(bytes[qsizetype(at)]) >= 0x80) ++at;
        return at;
    };
    // The elements are char and not bool: vector<bool> packs its elements into shared words, so
    // threads writing neighbouring parts would race. A part starts as valid because it may turn
    // out empty.
    std::vector<char> valid(parts, 1);
    run_in_parts(size, parts, [&](std::size_t part, std::size_t begin, std::size_t end) {
        // Neighbouring parts move their common boundary by the same rule, so both arrive at the
        // same index and no byte is missed or checked twice.
        begin = part == 0 ? 0 : cut_at(begin);
        end = part + 1 == parts ? size : cut_at(end);
        // A long run of non-ASCII bytes can push begin up to end; those bytes then belong to an
        // earlier part, and this one keeps its initial 1.
        if (begin < end) valid[part] = QByteArrayView(bytes.constData() + begin, qsizetype(end - begin)).isValidUtf8();
    });
    return std::all_of(valid.begin(), valid.end(), [](char ok) { return ok != 0; });
}

const QString NOT_UTF8_TEXT = QStringLiteral("ファイルがUTF-8のテキストではありません。");
const QString NOT_UTF8_WRITE_TEXT = QStringLiteral("UTF-8として書き出せない文字列が含まれています。");
constexpr int DOCUMENT_INDENT = 2;

}  // namespace

QByteArray serialize_project_document(const Json &document) {
    QByteArray bytes = QByteArray::fromStdString(json_dump(document, DOCUMENT_INDENT));
    // The reader refuses what is not UTF-8, so such a text is never written.
    if (!valid_utf8(bytes)) throw ValueError(NOT_UTF8_WRITE_TEXT);
#ifdef Q_OS_WIN
    // Line breaks inside strings are escaped in JSON, so only the breaks of the layout are
    // changed.
    bytes.replace("\n", "\r\n");
#endif
    return bytes;
}

namespace {

// A threshold and not a limit: a value is appended whole before flush() looks at the size, so a
// piece can be larger than this.
constexpr std::size_t DOCUMENT_PIECE_BYTES = std::size_t(1) << 20;
const std::string SNAPSHOT_KEY = "snapshot";
const std::string LAYERS_SECTION = "layers";

// Gathers the text and hands it on in pieces.  A piece ends only between
// two values, after an ASCII character, so each piece of a UTF-8 text is
// UTF-8 itself and can be checked alone.
class DocumentPieces {
public:
    // The reserve beyond the threshold leaves room for the value that crosses it, which can spare
    // a reallocation. Only a reference to the sink is kept, so the sink has to outlive this
    // object.
    explicit DocumentPieces(const ContentSink &write) : write_(write) { text.reserve(DOCUMENT_PIECE_BYTES + 65536); }
    std::string text;

    void newline(int level) {
        text += '\n';
        text.append(std::size_t(DOCUMENT_INDENT * level), ' ');
    }
    void key(const std::string &name) {
        text += json_dump(Json(name), DOCUMENT_INDENT);
        text += ": ";
    }
    // A value nested `level` deep: its own lines indented for that depth.
    // Line breaks stand only between members (texts hold theirs escaped),
    // so each one takes the depth's indentation.
    void value(const Json &value, int level) {
        // Example at level 1: the object {"a": 1} is dumped as three lines; its member line gains
        // two spaces and stands at four, and its closing brace stands at two. The first line gains
        // none, since it follows the key.
        const std::string own = json_dump(value, DOCUMENT_INDENT);
        const std::size_t indent = std::size_t(DOCUMENT_INDENT * level);
        std::size_t from = 0;
        for (std::size_t at = own.find('\n'); at != std::string::npos; at = own.find('\n', from)) {
            text.append(own, from, at + 1 - from);
            text.append(indent, ' ');
            from = at + 1;
        }
        text.append(own, from, std::string::npos);
    }
    // Hands the text on once it is large (or now, at the end).
    void flush(bool at_end = false) {
        if (text.empty() || (!at_end && text.size() < DOCUMENT_PIECE_BYTES)) return;
        // fromRawData borrows the buffer without copying, so piece must not be used after text
        // changes. The sink likewise has to finish with the pointer before it returns, because
        // text is cleared next.
        const QByteArray piece = QByteArray::fromRawData(text.data(), qsizetype(text.size()));
        // A fault is found only when its piece is due, and earlier pieces may have gone out by
        // then. After an exception the caller has to discard what the sink received.
        if (!valid_utf8(piece)) throw ValueError(NOT_UTF8_WRITE_TEXT);
#ifdef Q_OS_WIN
        QByteArray lines(piece);
        lines.replace("\n", "\r\n");
        write_(lines.constData(), lines.size());
#else
        write_(piece.constData(), piece.size());
#endif
        text.clear();
    }

private:
    const ContentSink &write_;
};

// One section of a snapshot as sanitize_snapshot_for_document leaves it:
// the sanitiser works on the section alone, wrapped under its own key.
Json sanitized_section(const std::string &key, Json value) {
    // The sanitiser finds sections by name, so a canvas passed without its key would not be
    // recognised. A section it has no rule for comes back unchanged.
    Json wrapped = Json::object();
    wrapped[key] = std::move(value);
    wrapped = sanitize_snapshot_for_document(std::move(wrapped));
    return std::move(wrapped[key]);
}

void write_shared_list(DocumentPieces &out, const std::string &key, const SharedJsonList &list, int level) {
    if (list.empty()) {
        out.text += "[]";
        return;
    }
    out.text += '[';
    bool first = true;
    for (const SharedJson &item : list) {
        if (!first) out.text += ',';
        first = false;
        out.newline(level + 1);
        if (key == LAYERS_SECTION) {
            // The clip is copied into a list of one, since the sanitiser changes its argument and
            // the shared item may have other holders; front() then takes the mended clip out
            // again. A null pointer is written as null.
            Json one = Json::array();
            one.push_back(item ? *item : Json());
            out.value(sanitized_section(key, std::move(one)).front(), level + 1);
        } else {
            out.value(item ? *item : Json(), level + 1);
        }
        // Flushing after each item keeps the buffer near the threshold plus one item, however long
        // the list is.
        out.flush();
    }
    out.newline(level);
    out.text += ']';
}

// The clip list made clip by clip: each clip's document form is made,
// mended and written before the next one is asked for.
void write_streamed_clips(DocumentPieces &out, const StreamedClips &clips, int level) {
    if (clips.count == 0) {
        out.text += "[]";
        return;
    }
    out.text += '[';
    for (std::size_t i = 0; i < clips.count; ++i) {
        if (i) out.text += ',';
        out.newline(level + 1);
        Json one = Json::array();
        // at() is called once for each index, in rising order. An exception from it ends the write
        // and reaches the handlers in write_document_pieces.
        one.push_back(clips.at(i));
        out.value(sanitized_section(LAYERS_SECTION, std::move(one)).front(), level + 1);
        out.flush();
    }
    out.newline(level);
    out.text += ']';
}

// `clips`, when given, stands for the snapshot's clip list.
void write_snapshot(DocumentPieces &out, const EditableSnapshot &snapshot, int level,
                    const StreamedClips *clips = nullptr) {
    // Without sections there is nothing to write piecemeal, so the value is converted whole; clips
    // is not used in this case.
    if (!snapshot.is_object()) {
        out.value(sanitize_snapshot_for_document(snapshot.to_json()), level);
        return;
    }
    bool first = true;
    snapshot.for_each_section([&](const std::string &key, const Json &value, const SharedJsonList *list) {
        out.text += first ? '{' : ',';
        first = false;
        out.newline(level + 1);
        out.key(key);
        // The streamed clips are tested first because they replace whatever list the section
        // holds. They are written where the snapshot's own "layers" section comes up, so the
        // snapshot has to have that section, whatever its content.
        if (clips && key == LAYERS_SECTION)
            write_streamed_clips(out, *clips, level + 1);
        else if (list)
            write_shared_list(out, key, *list, level + 1);
        else
            out.value(sanitized_section(key, value), level + 1);
        out.flush();
    });
    // Still true when no section was visited. The opening brace is written with the first section,
    // so none stands in the text yet.
    if (first) {
        out.text += "{}";
        return;
    }
    out.newline(level);
    out.text += '}';
}

}  // namespace

namespace {

void write_document_pieces(const Json &document, const EditableSnapshot *snapshot, const StreamedClips *clips,
                           const ContentSink &write) {
    DocumentPieces out(write);
    try {
        // An empty document with a snapshot takes the other branch, because the snapshot adds a
        // member to it.
        if (!document.is_object() || (document.empty() && !snapshot)) {
            out.value(document, 0);
        } else {
            out.text += '{';
            bool first = true;
            bool snapshot_written = false;
            const auto member = [&](const std::string &key) {
                if (!first) out.text += ',';
                first = false;
                out.newline(1);
                out.key(key);
            };
            for (auto it = document.begin(); it != document.end(); ++it) {
                member(it.key());
                // The given snapshot replaces the document's own value at the place of that
                // member; when there is no such member, it is appended after the loop.
                if (snapshot && it.key() == SNAPSHOT_KEY) {
                    write_snapshot(out, *snapshot, 1, clips);
                    snapshot_written = true;
                } else {
                    out.value(it.value(), 1);
                }
                out.flush();
            }
            if (snapshot && !snapshot_written) {
                member(SNAPSHOT_KEY);
                write_snapshot(out, *snapshot, 1, clips);
            }
            out.newline(0);
            out.text += '}';
        }
        out.flush(true);
    } catch (const Error &) {
        // Exceptions of type Error pass unchanged, so such an error from the sink keeps its type;
        // other standard exceptions become ValueError.
        throw;
    } catch (const std::exception &error) {
        throw ValueError(QString::fromUtf8(error.what()));
    }
}

}  // namespace

void write_project_document(const Json &document, const EditableSnapshot *snapshot, const ContentSink &write) {
    write_document_pieces(document, snapshot, nullptr, write);
}

void write_project_document(const Json &document, const StreamedSnapshot &snapshot, const ContentSink &write) {
    // Raised before the sink is called, so nothing has been written at that point.
    if (!snapshot.top) throw ValueError(QStringLiteral("snapshot missing"));
    write_document_pieces(document, snapshot.top.get(), &snapshot.clips, write);
}

Json parse_project_document(const QByteArray &bytes) {
    if (!valid_utf8_in_parts(bytes)) throw ValueError(NOT_UTF8_TEXT);
    try {
        // The clip list is most of a large document: its parts are read on
        // several threads.
        return json_parse_splitting(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                    {"snapshot", "layers"});
    } catch (const JsonParseError &error) {
        throw ValueError(QStringLiteral("JSONを読み取れません: %1").arg(QString::fromUtf8(error.what())));
    }
}

Json read_project_document(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw IoError(QStringLiteral("%1: '%2'").arg(file.errorString(), path));
    // readAll() returns whatever it got before a read error, so error() has to be asked
    // afterwards; otherwise a cut-off read could be reported as faulty JSON.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw IoError(QStringLiteral("%1: '%2'").arg(file.errorString(), path));
    return parse_project_document(bytes);
}

// --- output settings -----------------------------------------------------------

Json OutputSettings::to_dict() const {
    Json out = Json::object();
    out["export_profile"] = json_from(export_profile);
    out["preset"] = json_from(preset);
    out["resolution"] = json_from(resolution);
    out["fps"] = json_from(fps);
    out["encoder"] = json_from(encoder);
    out["export_speed"] = json_from(export_speed);
    out["preview_quality"] = json_from(preview_quality);
    out["paused_high_res_still"] = paused_high_res_still;
    out["rate_mode"] = json_from(rate_mode);
    out["quality"] = quality;
    out["bitrate"] = bitrate;
    out["audio_bitrate"] = json_from(audio_bitrate);
    out["normalize"] = normalize;
    out["faststart"] = faststart;
    out["trim_trailing_blank"] = trim_trailing_blank;
    out["transition"] = json_from(transition);
    out["transition_duration"] = std::isfinite(transition_duration) ? transition_duration : 0.5;
    out["output_dir"] = json_from(output_dir);
    out["output_name"] = json_from(output_name);
    return out;
}

// Surrounding whitespace is dropped first, so a padded old name is recognised too. Any other text
// is returned trimmed, without a check against the offered resolutions.
QString normalized_export_resolution_label(const Json &value) {
    const QString text = text_form(value).trimmed();
    if (text == QStringLiteral("キャンバス") || text == QStringLiteral("元の解像度")) return SEQUENCE_RESOLUTION_LABEL;
    return text;
}

std::int64_t even_video_dimension(const Json &value) {
    std::int64_t size = 2;
    try {
        size = to_integer(value);
    } catch (const ConversionError &) {
        size = 2;
    }
    // The upper bound is even, so adding 1 to an odd size cannot overflow. Examples: 1079 gives
    // 1080, and 0 or -5 gives 2.
    size = clamp_value<std::int64_t>(size, 2, std::numeric_limits<std::int64_t>::max() - 1);
    return size % 2 ? size + 1 : size;
}

OutputSettingsApplication plan_output_settings(const Json &stored, const OutputSettingsCatalog &catalog) {
    OutputSettingsApplication plan;
    plan.settings = stored.is_object() ? stored : Json::object();
    Json &s = plan.settings;
    // Values are read through s[key] only after this test, since operator[] would add a null
    // member for a missing key.
    const auto has = [&](const char *key) { return s.find(key) != s.end(); };

    // 1-2. Legacy preset names and resolution labels.
    const QString stored_preset = stored_text(s, "preset");
    QString preset = stored_preset;
    bool legacy = false;
    for (const auto &[old_name, new_name] : legacy_presets()) {
        if (stored_preset == old_name) {
            preset = new_name;
            legacy = true;
        }
    }
    const QString stored_resolution = stored_text(s, "resolution");
    const QString resolution = normalized_export_resolution_label(has("resolution") ? s["resolution"] : Json());
    // The migrated names also go back into plan.settings, the copy, while stored itself stays
    // untouched. A preset that was not stored is not added.
    if (legacy || resolution != stored_resolution) {
        if (has("preset")) s["preset"] = json_from(preset);
        if (!resolution.isEmpty()) s["resolution"] = json_from(resolution);
    }
    plan.preset = has("preset") ? preset : QString();
    plan.resolution = has("resolution") ? stored_text(s, "resolution") : QString();

    // 3-4. Older preview-quality and frame-rate words.
    plan.preview_quality = has("preview_quality") ? stored_text(s, "preview_quality")
                                                  : QStringLiteral("超軽量プロキシ（480×270 / 15fps）");
    if (plan.preview_quality == QStringLiteral("元素材")) plan.preview_quality = QStringLiteral("元動画");
    plan.fps = stored_text(s, "fps");
    if (plan.fps == QStringLiteral("元動画")) plan.fps = QStringLiteral("シーケンス");

    // 5-7. Encoder and profile.
    std::optional<EncoderChoiceRef> encoder = catalog.encoder_choice(stored_text(s, "encoder"));
    QString profile_text = stored_text(s, "export_profile");
    // With the standard catalog an empty text means standard MP4, which does not offer libx264.
    // Settings that hold only the encoder "CPU / libx264" would thus end up on auto_h264; deriving
    // the profile from the encoder keeps them on libx264.
    if (profile_text.isEmpty() && encoder) {
        if (encoder->key == QLatin1String("libx264")) profile_text = QStringLiteral("cpu_h264_mp4_gpl");
        if (encoder->key == QLatin1String("libx265")) profile_text = QStringLiteral("cpu_hevc_mp4_gpl");
    }
    plan.profile_key = catalog.export_profile(profile_text);
    const QList<EncoderChoiceRef> candidates = catalog.profile_encoders(plan.profile_key);
    const bool offered = encoder && std::any_of(candidates.begin(), candidates.end(),
                                                [&](const EncoderChoiceRef &c) { return c.key == encoder->key; });
    // An encoder foreign to the profile gives way to the profile's first: high_quality_mov with a
    // stored h264_nvenc yields prores_lt. A profile without encoders leaves key and label empty.
    if (!offered) encoder = candidates.isEmpty() ? std::optional<EncoderChoiceRef>() : candidates.front();
    plan.encoder_key = encoder ? encoder->key : QString();
    plan.encoder_label = encoder ? encoder->label : QString();

    // 10-12. The remaining widgets.
    plan.export_speed = has("export_speed") ? stored_text(s, "export_speed") : QStringLiteral("速度優先（推奨）");
    plan.rate_mode = stored_text(s, "rate_mode");
    plan.audio_bitrate = stored_text(s, "audio_bitrate");
    plan.transition = stored_text(s, "transition");
    // A number that cannot be converted counts as not stored, so apply_output_settings keeps its
    // earlier value; the range is applied there too.
    const auto integer = [&](const char *key) -> std::optional<std::int64_t> {
        if (!has(key)) return std::nullopt;
        try {
            return to_integer(s[key]);
        } catch (const ConversionError &) {
            return std::nullopt;
        }
    };
    plan.quality = integer("quality");
    plan.bitrate = integer("bitrate");
    // All four switches are on unless a stored value says otherwise.
    const auto flag = [&](const char *key) { return has(key) ? truth_value(s[key]) : true; };
    plan.normalize = flag("normalize");
    plan.faststart = flag("faststart");
    plan.trim_trailing_blank = flag("trim_trailing_blank");
    plan.paused_high_res_still = flag("paused_high_res_still");
    plan.transition_duration = has("transition_duration") ? to_real_or(s["transition_duration"], 0.5) : 0.5;
    if (!std::isfinite(plan.transition_duration)) plan.transition_duration = 0.5;
    // Taken as stored; whether the folder is used is decided in apply_output_settings.
    plan.output_dir = stored_text(s, "output_dir");
    plan.output_name = stored_text(s, "output_name");
    return plan;
}

}  // namespace velmora
