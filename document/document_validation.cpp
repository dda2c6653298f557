/*
 * Checks a parsed project document rule by rule and throws ProjectValidationError at the first
 * rule that fails. The entry point settles the root, format, version, container types and counts
 * first, so the passes after it can loop over tracks and clips without repeating those tests.
 * Track ids collected from the tracks then serve to resolve the references of the clips. The first
 * clip pass proves the ids and texts that the second pass, which may run on several threads, reads
 * without testing. The document is only read; lookups give pointers or references into it, or a
 * fallback when a member is missing.
 */
#include "document/document_validation.h"

#include "core/model.h"
#include "core/parallel_parts.h"
#include "core/value_conversion.h"
#include "core/version_info.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace velmora {
namespace {

QString q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// A detailed failure inside a rule that reports a summary message.
struct Detail {
    QString message;
};

// Since this never returns, a caller may use a pointer straight after the test that refuses its
// null case, as validate_tracks does with `id`.
[[noreturn]] void refuse(const QString &message, const QString &cause = {}) {
    throw ProjectValidationError(message, cause);
}

// Null means that the key is missing. A member holding JSON null still gives a pointer, so rules
// that allow null test is_null() themselves. The pointer leads into the document and holds only
// while that is unchanged.
const Json *member(const Json &object, std::string_view key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// These live at namespace scope because member_ref returns its fallback by reference; a temporary
// passed there would be gone before the caller used the result.
const Json EMPTY_ARRAY = Json::array();
const Json EMPTY_OBJECT = Json::object();

// The member, or the fallback when it is missing (no copy of large values).
const Json &member_ref(const Json &object, std::string_view key, const Json &fallback) {
    const Json *value = member(object, key);
    return value ? *value : fallback;
}

// The member, or the given scalar when it is missing.
Json member_or(const Json &object, std::string_view key, Json fallback) {
    // The value is returned as a copy, so a literal such as 0 can be the fallback. A member of the
    // wrong type is returned as it is, and the test around the call refuses it.
    const Json *value = member(object, key);
    return value ? *value : std::move(fallback);
}

// Takes the pointer from member(), so a missing id and an id of another type fail the same test.
bool is_text(const Json *value) { return value && value->is_string(); }

// Reads a validated integer, saturating those beyond the int64 range.
std::int64_t integer_of(const Json &value) {
    // The value must have passed the integer test already. Unsigned values are compared before the
    // cast, which could otherwise turn them negative: 9223372036854775808 is one past the int64
    // maximum and comes back as 9223372036854775807. Values in range come back unchanged.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        return u > std::uint64_t(std::numeric_limits<std::int64_t>::max()) ? std::numeric_limits<std::int64_t>::max()
                                                                             : std::int64_t(u);
    }
    return value.get<std::int64_t>();
}

QString value_text(const Json &value) {
    return value.is_string() ? json_qstring(value) : QString::fromStdString(json_dump(value, -1));
}

// A label is a text, or a function that makes it: the clip loops pass
// functions, so that a valid document of thousands of clips builds none of
// the texts only a refusal shows.
template <typename Label>
QString label_text(const Label &label) {
    // The choice is made at compile time. A lambda is called only here, on the way to a refusal,
    // while a ready QString or literal is passed on.
    if constexpr (std::is_invocable_v<const Label &>) {
        return label();
    } else {
        return QString(label);
    }
}

// Signed and unsigned integers both pass, which is why integer_of has to handle the unsigned
// range.
bool passes_integer_test(const Json &value) { return value.is_number_integer(); }

// This must accept exactly what number_test accepts. If it were looser, clip_fields_pass would let
// through a value that the field-by-field tests refuse; if it were stricter, valid clips would
// only take the slower path.
bool passes_number_test(const Json &value) {
    return value.is_number() && !(value.is_number_float() && !std::isfinite(value.get<double>()));
}

// The integer test: a JSON integer, never a real or a truth value.
template <typename Label>
std::int64_t integer_test(const Json &value, const Label &label) {
    // The result may be saturated by integer_of, so a caller that compares it works with the
    // nearest int64 value.
    if (!passes_integer_test(value)) refuse(label_text(label) + QStringLiteral("が整数ではありません。"));
    return integer_of(value);
}

// The number test: an integer or a finite real, never a truth value.
template <typename Label>
void number_test(const Json &value, const Label &label) {
    // Two refusals keep the messages apart: one for a value that is no number at all, one for a
    // real that is infinite or not a number. Integers need no finiteness test.
    if (!value.is_number()) refuse(label_text(label) + QStringLiteral("が数値ではありません。"));
    if (value.is_number_float() && !std::isfinite(value.get<double>())) {
        refuse(label_text(label) + QStringLiteral("が有限の数値ではありません。"));
    }
}

// Runs tests whose own messages become the cause of one summary message
// (a text, or a function that makes it).
template <typename Summary, typename Fn>
void summarised(const Summary &summary, Fn &&tests) {
    // The summary becomes the message the user sees and the inner message becomes its cause. A
    // cause that the inner error itself carried is not passed on.
    try {
        tests();
    } catch (const ProjectValidationError &error) {
        refuse(label_text(summary), error.message());
    } catch (const Error &error) {
        refuse(label_text(summary), error.message());
    } catch (const std::exception &error) {
        refuse(label_text(summary), QString::fromUtf8(error.what()));
    }
}

// A missing field passes. A number does not stand in for a truth value: "visible": 1 is refused,
// with a message naming prefix/visible.
void boolean_test(const Json &object, std::string_view field, const QString &prefix) {
    const Json *value = member(object, field);
    if (value && !value->is_boolean()) refuse(prefix + u'/' + q(field) + QStringLiteral("が真偽値ではありません。"));
}

// These three lists feed both the quick table and the field-by-field tests, so a new typed field
// is added in one place. Their order matters: when several fields of a clip are wrong, the refusal
// names the first in integer, number, boolean order.
constexpr std::string_view CLIP_INTEGER_FIELDS[] = {
    "start_ms",    "end_ms",       "z_index",      "source_duration_ms", "source_in_ms",      "source_out_ms",
    "crop_left",   "crop_top",     "crop_right",   "crop_bottom",        "selected_audio_stream",
    "fade_in_ms",  "fade_out_ms",  "visual_fade_in_ms", "visual_fade_out_ms", "font_size"};
constexpr std::string_view CLIP_NUMBER_FIELDS[] = {
    "x", "y", "width", "height", "opacity", "rotation", "anchor_x", "anchor_y",
    "perspective_tl_x", "perspective_tl_y", "perspective_tr_x", "perspective_tr_y",
    "perspective_bl_x", "perspective_bl_y", "perspective_br_x", "perspective_br_y",
    "playback_rate", "color_brightness", "color_contrast", "color_saturation", "color_temperature", "color_tint",
    "chroma_key_similarity", "chroma_key_smoothness", "chroma_key_spill", "background_blur_strength",
    "drop_shadow_opacity", "drop_shadow_blur", "drop_shadow_offset_x", "drop_shadow_offset_y", "volume",
    "text_background_opacity", "shape_stroke_width", "shape_corner_radius"};
constexpr std::string_view CLIP_BOOLEAN_FIELDS[] = {
    "visible", "enabled", "flip_horizontal", "flip_vertical", "perspective_enabled", "chroma_key_enabled",
    "background_blur_enabled", "drop_shadow_enabled", "aspect_locked", "audio_enabled", "shape_fill_enabled",
    "shape_stroke_enabled"};
// The time_ms of a keyframe is not listed because it follows the integer rule and is tested apart.
constexpr std::string_view KEYFRAME_NUMBER_FIELDS[] = {"x", "y", "width", "height", "opacity", "rotation"};

enum class FieldRule : std::uint8_t { Integer, Number, Boolean };

// The clip's typed fields by name.  Objects of the document keep their keys
// in order and find one by a linear search, so testing each listed field by
// name costs the number of fields times the number of keys; one walk over
// the keys through this table costs the number of keys.
const std::unordered_map<std::string_view, FieldRule> &clip_field_rules() {
    // A function-local static is initialised once even when several threads arrive together, and
    // is only read afterwards; the second clip pass depends on this. The keys are views of string
    // literals, so they stay valid for the whole run.
    static const auto rules = [] {
        std::unordered_map<std::string_view, FieldRule> table;
        for (std::string_view field : CLIP_INTEGER_FIELDS) table.emplace(field, FieldRule::Integer);
        for (std::string_view field : CLIP_NUMBER_FIELDS) table.emplace(field, FieldRule::Number);
        for (std::string_view field : CLIP_BOOLEAN_FIELDS) table.emplace(field, FieldRule::Boolean);
        return table;
    }();
    return rules;
}

bool passes_rule(FieldRule rule, const Json &value) {
    switch (rule) {
    case FieldRule::Integer: return passes_integer_test(value);
    case FieldRule::Number: return passes_number_test(value);
    case FieldRule::Boolean: return value.is_boolean();
    }
    // The three rules all return above; a false here would only send the clip to the
    // field-by-field tests.
    return false;
}

bool is_keyframe_number_field(std::string_view key) {
    return std::find(std::begin(KEYFRAME_NUMBER_FIELDS), std::end(KEYFRAME_NUMBER_FIELDS), key) !=
           std::end(KEYFRAME_NUMBER_FIELDS);
}

// Whether every typed field of a clip and of its keyframes passes, in one
// walk over the keys.  A clip that fails is tested again field by field in
// the listed order, which names the same field a refusal always named.
bool clip_fields_pass(const Json &layer) {
    // The keyframe lists must already be known to be arrays of objects, which validate_clip_record
    // checks before calling this. Keys without a rule are passed over, so unknown fields do not
    // refuse a document.
    const auto &rules = clip_field_rules();
    for (auto it = layer.begin(); it != layer.end(); ++it) {
        const auto rule = rules.find(it.key());
        if (rule != rules.end() && !passes_rule(rule->second, it.value())) return false;
    }
    for (const Json &keyframe : member_ref(layer, "keyframes", EMPTY_ARRAY)) {
        for (auto it = keyframe.begin(); it != keyframe.end(); ++it) {
            // The conditional applies the integer rule to time_ms and the number rule to the
            // listed names, and lets other keys through. A time_ms of 1.5 fails, while an x of 1.5
            // passes.
            if (it.key() == "time_ms" ? !passes_integer_test(it.value())
                                      : is_keyframe_number_field(it.key()) && !passes_number_test(it.value()))
                return false;
        }
    }
    for (const Json &keyframe : member_ref(layer, "audio_keyframes", EMPTY_ARRAY)) {
        for (auto it = keyframe.begin(); it != keyframe.end(); ++it) {
            // Audio keyframes have just two typed fields, time_ms and volume; an x in one of them
            // is not tested.
            if (it.key() == "time_ms" ? !passes_integer_test(it.value())
                                      : it.key() == "volume" && !passes_number_test(it.value()))
                return false;
        }
    }
    return true;
}

// Fills `track_ids` for the clip pass while it checks, so it has to run before the clips. Messages
// name a track by its position, counted from 1, until its id is known to be usable.
void validate_tracks(const Json &tracks, std::set<std::string> &track_ids) {
    int n = 0;
    for (const Json &track : tracks) {
        ++n;
        const QString position = QString::number(n);
        if (!track.is_object()) refuse(QStringLiteral("トラック %1 の形式が不正です。").arg(n));
        const Json *id = member(track, "track_id");
        if (!is_text(id)) refuse(QStringLiteral("トラックIDが文字列ではありません: ") + position);
        const Json *name = member(track, "name");
        if (name && !name->is_string()) refuse(QStringLiteral("トラック名が文字列ではありません: ") + position);
        const std::string &track_id = id->get_ref<const std::string &>();
        const QString tid = quoted_value(track_id);
        // An empty id has nothing to show, so the message gives the position instead; a duplicate
        // is shown by its quoted id. The test comes before the insert, or each track would count
        // as its own duplicate.
        if (track_id.empty() || track_ids.count(track_id)) {
            refuse(QStringLiteral("トラックIDが空または重複しています: ") + (track_id.empty() ? position : tid));
        }
        track_ids.insert(track_id);
        // A missing order counts as 0. Just the type matters here, so the returned number is
        // dropped.
        integer_test(member_or(track, "order", 0), QStringLiteral("トラック順序: ") + tid);
        for (const char *field : {"video_enabled", "audio_enabled", "locked", "persistent"}) {
            const Json *value = member(track, field);
            if (value && !value->is_boolean()) {
                refuse(QStringLiteral("トラック設定が真偽値ではありません: %1/%2").arg(tid, q(field)));
            }
        }
        // The conversion is tried and its result thrown away, so that whatever standard exception
        // it raises becomes a refusal naming the track.
        try {
            (void)TrackState::from_dict(track);
        } catch (const std::exception &error) {
            refuse(QStringLiteral("トラック設定が不正です: ") + tid, QString::fromUtf8(error.what()));
        }
    }
}

// Establishes what validate_clip_record later takes for granted: each clip is an object with a
// text layer_id that is neither empty nor repeated. `has_tracks` tells a document without tracks
// from one whose tracks lack the referenced id.
void validate_clips_first_pass(const Json &layers, const std::set<std::string> &track_ids, bool has_tracks) {
    std::set<std::string> layer_ids;
    int n = 0;
    for (const Json &layer : layers) {
        ++n;
        const auto position = [n] { return QString::number(n); };
        if (!layer.is_object()) refuse(QStringLiteral("クリップ %1 の形式が不正です。").arg(n));
        const Json *id = member(layer, "layer_id");
        if (!is_text(id)) refuse(QStringLiteral("クリップIDが文字列ではありません: ") + position());
        // This loop must come before the reads of kind and track_id further down, which fetch the
        // text by reference without testing the type again.
        for (const char *field : {"name", "kind", "source_reference_id", "timeline_role", "track_id"}) {
            const Json *value = member(layer, field);
            if (value && !value->is_string()) {
                refuse(QStringLiteral("クリップ設定が文字列ではありません: %1/%2").arg(position(), q(field)));
            }
        }
        // Unlike the fields above, the path may be null. Whether it may also be empty depends on
        // the kind, which is settled at the end of the loop body.
        const Json *path = member(layer, "path");
        if (path && !path->is_null() && !path->is_string()) {
            refuse(QStringLiteral("素材パスが文字列ではありません: ") + position());
        }
        const std::string &layer_id = id->get_ref<const std::string &>();
        const auto lid = [&layer_id] { return quoted_value(layer_id); };
        if (layer_id.empty() || layer_ids.count(layer_id)) {
            refuse(QStringLiteral("クリップIDが空または重複しています: ") + (layer_id.empty() ? position() : lid()));
        }
        layer_ids.insert(layer_id);
        const Json *kind_value = member(layer, "kind");
        const std::string_view kind_text =
            kind_value ? std::string_view(kind_value->get_ref<const std::string &>()) : std::string_view();
        // A name longer than 16 bytes counts as unknown without being converted for the lookup. A
        // new kind with a longer name would therefore be refused until this limit is raised.
        const ClipKind kind = kind_text.size() <= 16 ? clip_kind_from_name(q(kind_text)) : ClipKind::Unknown;
        if (kind == ClipKind::Unknown) refuse(QStringLiteral("未対応のクリップ種類です: %1/%2").arg(lid(), quoted_value(kind_text)));
        const std::int64_t start =
            integer_test(member_or(layer, "start_ms", 0), [&] { return QStringLiteral("クリップ開始位置: ") + lid(); });
        const std::int64_t end =
            integer_test(member_or(layer, "end_ms", 0), [&] { return QStringLiteral("クリップ終了位置: ") + lid(); });
        // The fallbacks always pass the test, so a clip may leave out its position and size; just
        // a value of the wrong type is refused.
        const std::pair<const char *, double> box[] = {{"x", 0}, {"y", 0}, {"width", 1}, {"height", 1}};
        for (const auto &[field, fallback] : box) {
            // The plain copy is there for the lambda below, since a structured binding cannot be
            // captured before C++20.
            const char *name = field;
            number_test(member_or(layer, name, fallback),
                        [&] { return QStringLiteral("クリップ%1: %2").arg(q(name), lid()); });
        }
        // The range must start at 0 or later and have a length. Start 0 with end 1 passes; start
        // 500 with end 500 is refused, and so is a clip with neither field, because both then read
        // as 0.
        if (start < 0 || end <= start) refuse(QStringLiteral("クリップの時間範囲が不正です: ") + lid());
        const Json *track_value = member(layer, "track_id");
        const std::string_view track_id =
            track_value ? std::string_view(track_value->get_ref<const std::string &>()) : std::string_view();
        // A missing or empty track_id means no reference and passes. With no tracks in the
        // document there is nothing to resolve against, so any id passes too.
        if (!track_id.empty() && has_tracks && !track_ids.count(std::string(track_id))) {
            refuse(QStringLiteral("存在しないトラックを参照しています: %1/%2").arg(lid(), quoted_value(track_id)));
        }
        // Text, color and shape clips need no media file; the other known kinds must name one, and
        // null or an empty path counts as none.
        const bool needs_path = kind != ClipKind::Text && kind != ClipKind::Color && kind != ClipKind::Shape;
        if (needs_path && (!path || path->is_null() || path->get_ref<const std::string &>().empty())) {
            refuse(QStringLiteral("素材パスがありません: ") + lid());
        }
    }
}

// Missing settings pass: an absent canvas reads as 1280x720 and an absent sequence as 30000/1001
// frames per second.
void validate_canvas_and_sequence(const Json &snapshot) {
    const Json &canvas = member_ref(snapshot, "canvas", EMPTY_OBJECT);
    if (!canvas.is_object()) refuse(QStringLiteral("キャンバス設定が不正です。"));
    const std::int64_t width = integer_test(member_or(canvas, "width", 1280), QStringLiteral("キャンバス幅"));
    const std::int64_t height = integer_test(member_or(canvas, "height", 720), QStringLiteral("キャンバス高さ"));
    const Json *color = member(canvas, "color");
    if (color && !color->is_string()) refuse(QStringLiteral("キャンバス色が文字列ではありません。"));
    // Both limits are included: sides of 16 and 8192 pass, 15 and 8193 are refused.
    const auto in_range = [](std::int64_t side) {
        return side >= DOCUMENT_MIN_CANVAS_SIDE && side <= DOCUMENT_MAX_CANVAS_SIDE;
    };
    if (!in_range(width) || !in_range(height)) {
        refuse(QStringLiteral("キャンバスサイズが安全範囲外です: %1x%2").arg(width).arg(height));
    }

    const Json &sequence = member_ref(snapshot, "sequence", EMPTY_OBJECT);
    if (!sequence.is_object()) refuse(QStringLiteral("シーケンス設定が不正です。"));
    // Numerator and denominator are tested separately, so each gets its own message; both above
    // zero makes the rate a positive fraction.
    if (integer_test(member_or(sequence, "fps_num", 30000), QStringLiteral("シーケンスfps分子")) <= 0) {
        refuse(QStringLiteral("シーケンスfps分子が不正です。"));
    }
    if (integer_test(member_or(sequence, "fps_den", 1001), QStringLiteral("シーケンスfps分母")) <= 0) {
        refuse(QStringLiteral("シーケンスfps分母が不正です。"));
    }
    for (const char *field : {"timecode_mode", "audio_sync_accuracy"}) {
        const Json *value = member(sequence, field);
        if (value && !value->is_string()) refuse(QStringLiteral("シーケンス設定/%1が文字列ではありません。").arg(q(field)));
    }
}

// These rules look at types and counts. A selected id is not looked up among the clips.
void validate_selection_and_markers(const Json &snapshot) {
    integer_test(member_or(snapshot, "sequence_duration_ms", 0), QStringLiteral("シーケンス長"));
    if (const Json *ids = member(snapshot, "selected_layer_ids")) {
        if (!ids->is_array()) refuse(QStringLiteral("選択レイヤー一覧が配列ではありません。"));
        for (const Json &id : *ids) {
            if (!id.is_string()) refuse(QStringLiteral("選択レイヤーIDが文字列ではありません。"));
        }
    }
    // Null is allowed here, unlike inside the list of selected ids, where each element must be a
    // text.
    const Json *selected = member(snapshot, "selected_layer_id");
    if (selected && !selected->is_null() && !selected->is_string()) refuse(QStringLiteral("選択レイヤーIDが不正です。"));
    if (const Json *markers = member(snapshot, "markers")) {
        if (!markers->is_array()) refuse(QStringLiteral("マーカー一覧が配列ではありません。"));
        // Too many markers and a marker that is not an object share one message, so both results
        // are gathered in a single flag.
        bool malformed = markers->size() > DOCUMENT_MAX_MARKERS;
        for (const Json &marker : *markers) malformed = malformed || !marker.is_object();
        if (malformed) refuse(QStringLiteral("マーカー一覧の形式または件数が不正です。"));
    }
}

// The slow path, taken after clip_fields_pass has said no, to find the field and word the message.
// It follows the order of the lists rather than that of the document, and also ends with the
// conversion if nothing was refused.
void validate_clip_fields(const Json &layer, const QString &lid) {
    for (std::string_view field : CLIP_INTEGER_FIELDS) {
        if (const Json *value = member(layer, field)) integer_test(*value, lid + u'/' + q(field));
    }
    for (std::string_view field : CLIP_NUMBER_FIELDS) {
        if (const Json *value = member(layer, field)) number_test(*value, lid + u'/' + q(field));
    }
    for (std::string_view field : CLIP_BOOLEAN_FIELDS) boolean_test(layer, field, lid);
    // The field path in the message separates the two lists: /keyframe/time_ms here,
    // /audio_keyframe/time_ms below.
    for (const Json &keyframe : member_ref(layer, "keyframes", EMPTY_ARRAY)) {
        if (const Json *time = member(keyframe, "time_ms")) integer_test(*time, lid + QStringLiteral("/keyframe/time_ms"));
        for (std::string_view field : KEYFRAME_NUMBER_FIELDS) {
            if (const Json *value = member(keyframe, field)) number_test(*value, lid + QStringLiteral("/keyframe/") + q(field));
        }
    }
    for (const Json &keyframe : member_ref(layer, "audio_keyframes", EMPTY_ARRAY)) {
        if (const Json *time = member(keyframe, "time_ms")) {
            integer_test(*time, lid + QStringLiteral("/audio_keyframe/time_ms"));
        }
        if (const Json *volume = member(keyframe, "volume")) {
            number_test(*volume, lid + QStringLiteral("/audio_keyframe/volume"));
        }
    }
    (void)LayerState::from_dict(layer);
}

// One clip's checks that need nothing of the other clips.
void validate_clip_record(const Json &layer) {
    // Indexing a const object needs the key to be there, and the first pass has made sure that
    // layer_id exists and is a text. This function must not run on clips that have not been
    // through it.
    const auto lid = [&layer] { return quoted_value(std::string_view(layer["layer_id"].get_ref<const std::string &>())); };
    const Json &keyframes = member_ref(layer, "keyframes", EMPTY_ARRAY);
    const Json &audio_keyframes = member_ref(layer, "audio_keyframes", EMPTY_ARRAY);
    // Type, count and elements are tested before any field is read, because both field checks loop
    // over the keyframes as objects. These refusals stand outside the summary and reach the user
    // in their own words.
    if (!keyframes.is_array() || !audio_keyframes.is_array()) refuse(QStringLiteral("キーフレーム形式が不正です: ") + lid());
    if (keyframes.size() > DOCUMENT_MAX_KEYFRAMES || audio_keyframes.size() > DOCUMENT_MAX_KEYFRAMES) {
        refuse(QStringLiteral("キーフレーム数が安全上限を超えています: ") + lid());
    }
    for (const Json *list : {&keyframes, &audio_keyframes}) {
        for (const Json &element : *list) {
            if (!element.is_object()) refuse(QStringLiteral("キーフレーム要素の形式が不正です: ") + lid());
        }
    }
    summarised([&] { return QStringLiteral("クリップ設定が不正です: ") + lid(); },
               [&] {
                   // A good clip costs one walk over its keys and one conversion; label texts for
                   // single fields are built on the other branch.
                   if (clip_fields_pass(layer))
                       (void)LayerState::from_dict(layer);
                   else
                       validate_clip_fields(layer, lid());
               });
}

// Below this many clips the second pass runs on the calling thread alone.
constexpr std::size_t PARALLEL_CLIP_CHECK_MIN_CLIPS = 2000;

// Each clip is checked alone, so a long list is checked in parts on several
// threads; the refusal is the first clip's in order, as in one loop.
void validate_clips_second_pass(const Json &layers) {
    const std::size_t count = layers.size();
    // Each part handles the clips from `begin` up to but not including `end`, and the part number
    // is not needed. Whatever is added to validate_clip_record must be fit to run on several
    // threads at once.
    run_in_parts(count, parts_for(count, PARALLEL_CLIP_CHECK_MIN_CLIPS),
                 [&](std::size_t, std::size_t begin, std::size_t end) {
                     for (std::size_t i = begin; i < end; ++i) validate_clip_record(layers[i]);
                 });
}

void validate_queue_or_ranges(const Json &snapshot, const QueueEntryReader &read_queue_entry) {
    const Json *queue = member(snapshot, "export_queue");
    // A null queue counts as missing and leads on to the keep ranges.
    if (queue && !queue->is_null()) {
        if (!queue->is_array() || queue->size() > DOCUMENT_MAX_QUEUE_ENTRIES) {
            refuse(QStringLiteral("書き出しキューの形式または件数が不正です。"));
        }
        summarised(QStringLiteral("書き出しキューの数値が不正です。"), [&] {
            int n = 0;
            for (const Json &entry : *queue) {
                ++n;
                // Thrown inside the summary, so the user sees the general queue message and this
                // numbered one becomes the cause. The same happens to an exception from the
                // reader.
                if (!entry.is_object()) refuse(QStringLiteral("書き出しキュー%1が不正です。").arg(n));
                for (const char *field : {"start_ms", "end_ms"}) {
                    if (const Json *value = member(entry, field)) {
                        integer_test(*value, QStringLiteral("書き出しキュー%1/%2").arg(n).arg(q(field)));
                    }
                }
                // The reader is optional; without one, the entries get just the type tests above.
                if (read_queue_entry) read_queue_entry(entry, n);
            }
        });
        // A queue that is present replaces the keep ranges, even when it is an empty array:
        // keep_ranges is then not looked at.
        return;
    }
    const Json &ranges = member_ref(snapshot, "keep_ranges", EMPTY_ARRAY);
    if (!ranges.is_array() || ranges.size() > DOCUMENT_MAX_KEEP_RANGES) {
        refuse(QStringLiteral("保存範囲の形式または件数が不正です。"));
    }
    summarised(QStringLiteral("保存範囲の数値が不正です。"), [&] {
        for (const Json &range : ranges) {
            // The size is tested before the two elements are indexed. Elements after the second
            // are ignored, and the two positions are checked for type, not for order.
            if (!range.is_array() || range.size() < 2) refuse(QStringLiteral("保存範囲の要素が不正です。"));
            integer_test(range[0], QStringLiteral("保存範囲の開始位置"));
            integer_test(range[1], QStringLiteral("保存範囲の終了位置"));
        }
    });
}

// The settings are read from the root of the document, beside the snapshot rather than inside it.
void validate_output_settings(const Json &data) {
    const Json &settings = member_ref(data, "output_settings", EMPTY_OBJECT);
    if (!settings.is_object()) refuse(QStringLiteral("書き出し設定が不正です。"));
    summarised(QStringLiteral("書き出し設定の数値が不正です。"), [&] {
        if (const Json *value = member(settings, "quality")) integer_test(*value, QStringLiteral("書き出し品質"));
        if (const Json *value = member(settings, "bitrate")) integer_test(*value, QStringLiteral("映像ビットレート"));
        // The duration may be a real, so 0.5 passes here, whereas quality and bitrate must be
        // integers.
        if (const Json *value = member(settings, "transition_duration")) {
            number_test(*value, QStringLiteral("トランジション時間"));
        }
        for (const char *field : {"paused_high_res_still", "normalize", "faststart", "trim_trailing_blank"}) {
            boolean_test(settings, field, QStringLiteral("書き出し設定"));
        }
        // Resolution and fps are texts in these settings, unlike the integer canvas sides and
        // frame rate parts of the snapshot.
        for (const char *field : {"export_profile", "preset", "resolution", "fps", "encoder", "export_speed",
                                  "preview_quality", "rate_mode", "audio_bitrate", "transition", "output_dir",
                                  "output_name"}) {
            const Json *value = member(settings, field);
            if (value && !value->is_string()) refuse(QStringLiteral("書き出し設定/%1が文字列ではありません。").arg(q(field)));
        }
    });
}

void validate_ui_state(const Json &data) {
    const Json &ui = member_ref(data, "ui_state", EMPTY_OBJECT);
    if (!ui.is_object()) refuse(QStringLiteral("画面状態の設定が不正です。"));
    if (const Json *heights = member(ui, "timeline_track_heights")) {
        if (!heights->is_object()) refuse(QStringLiteral("トラック高さの設定が不正です。"));
        summarised(QStringLiteral("トラック高さの数値が不正です。"), [&] {
            // Only the heights are tested. The keys are not matched against the tracks, so an
            // entry for a track the document lacks is accepted.
            for (const auto &[key, value] : heights->items()) integer_test(value, QStringLiteral("トラック高さ"));
        });
    }
    const Json *target = member(ui, "target_track_id");
    if (target && !target->is_null() && !target->is_string()) refuse(QStringLiteral("ターゲットトラックIDが文字列ではありません。"));
}

}  // namespace

std::optional<std::int64_t> document_integer(const Json &value) {
    // Gives nothing instead of throwing, so a caller can look at a version before any validation.
    // A number beyond int64 is saturated just as in the validator.
    if (!value.is_number_integer()) return std::nullopt;
    return integer_of(value);
}

// The result is the argument itself, so `data` must outlive every use of the returned reference.
const Json &validate_project_document(const Json &data, const QueueEntryReader &read_queue_entry) {
    if (!data.is_object()) refuse(QStringLiteral("プロジェクトのルートがオブジェクトではありません。"));
    const Json *format = member(data, "format");
    if (!format || !format->is_string() || format->get_ref<const std::string &>() != "velmora_project") {
        refuse(QStringLiteral("対応していないプロジェクト形式です。"));
    }
    // A missing version reads as 0 and is then compared like a written one.
    const Json version = member_or(data, "version", 0);
    if (integer_test(version, QStringLiteral("プロジェクトのバージョン番号")) != PROJECT_FORMAT_VERSION) {
        // The message uses the JSON value rather than the tested integer, so a version too large
        // for int64 is shown as written and not as the saturated number.
        refuse(QStringLiteral("対応していないプロジェクトバージョンです: %1。この版は新しい .velprj / version %2 のみ開けます。")
                   .arg(quoted_value(value_text(version)))
                   .arg(PROJECT_FORMAT_VERSION));
    }
    // The snapshot has to be present, while its tracks and layers may be missing and then count as
    // empty lists.
    const Json *snapshot = member(data, "snapshot");
    if (!snapshot || !snapshot->is_object()) refuse(QStringLiteral("プロジェクトのsnapshotが不正です。"));
    const Json &tracks = member_ref(*snapshot, "tracks", EMPTY_ARRAY);
    const Json &layers = member_ref(*snapshot, "layers", EMPTY_ARRAY);
    if (!tracks.is_array() || !layers.is_array()) refuse(QStringLiteral("tracksまたはlayersが配列ではありません。"));
    // The counts are tested before any loop runs, so an oversized list is refused without visiting
    // its elements.
    if (tracks.size() > DOCUMENT_MAX_TRACKS || layers.size() > DOCUMENT_MAX_CLIPS) {
        refuse(QStringLiteral("プロジェクト要素数が安全上限を超えています。"));
    }
    std::set<std::string> track_ids;
    validate_tracks(tracks, track_ids);
    // This needs the finished set of track ids, so it follows validate_tracks.
    validate_clips_first_pass(layers, track_ids, !tracks.empty());
    validate_canvas_and_sequence(*snapshot);
    validate_selection_and_markers(*snapshot);
    // Relies on the first pass for the clip ids. Running it after the canvas, selection and marker
    // rules also means that their refusals come before those about single clip fields.
    validate_clips_second_pass(layers);
    validate_queue_or_ranges(*snapshot, read_queue_entry);
    validate_output_settings(data);
    validate_ui_state(data);
    return data;
}

}  // namespace velmora
