/*
 * Converts clips, tracks and keyframes to and from ordered JSON objects, and answers timing and
 * visibility questions about a clip. LAYER_FIELDS drives the clip's JSON form: writing walks it
 * row by row, so its order is the key order on disk, and reading uses it to index the stored keys,
 * check the required ones and load the Kept fields. LayerState::from_dict works in stages: kind,
 * path and keyframe lists, then the table pass, then the Own rules. The last fix-ups rely on
 * members filled by earlier stages, so that order matters.
 */
#include "core/model.h"

#include "core/numeric.h"
#include "core/value_conversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <variant>

namespace velmora {

namespace {

// Rewrites a conversion failure so that it names the field it came from.
template <typename Fn>
auto converting_field(std::string_view field, Fn &&fn) -> decltype(fn()) {
    // Only ConversionError is rewritten; other exceptions pass through unchanged. Calls nest, so a
    // bad x inside a keyframe reads: field "keyframes": field "x": and then the reason.
    try {
        return fn();
    } catch (const ConversionError &error) {
        // Both texts go into one arg() call, which fills the markers in a single pass. With two
        // chained calls, a "%2" inside the field name would be taken for a marker.
        throw ConversionError(QStringLiteral("field \"%1\": %2")
                                  .arg(QString::fromUtf8(field.data(), qsizetype(field.size())), error.message()));
    }
}

// Appends a key the object does not hold yet.  The writers below list each
// field once, so the duplicate search of ordinary insertion (linear in an
// ordered object) is skipped; snapshots of large projects write many clips.
void append_new_key(Json &object, std::string_view key, Json value) {
    // The cast reaches the plain container under the ordered object, whose emplace_back does no
    // key search. The caller must be sure the key is new: a repeated one would be stored twice,
    // and lookups would then see only the first.
    auto &entries = static_cast<Json::object_t::Container &>(object.get_ref<Json::object_t &>());
    entries.emplace_back(std::string(key), std::move(value));
}

// Returns a pointer into the object, good only while that object lives and is not changed. nullptr
// means the key is absent; a stored JSON null gives a valid pointer and so does not count as
// missing.
const Json *find_key(const Json &object, std::string_view key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Each from_dict here calls this before anything else. find_key finds nothing in a list or a
// number, so without the check a keyframe or track of the wrong kind would load as a record full
// of defaults.
void require_object(const Json &data, const char *record) {
    if (!data.is_object()) {
        throw ConversionError(QStringLiteral("%1 must be a JSON object, not %2")
                                  .arg(QString::fromLatin1(record), json_kind_name(data)));
    }
}

// The fallback stands in for a missing key only. A stored value that to_integer refuses ends the
// load with an error naming the key.
std::int64_t integer_field(const Json &data, std::string_view key, std::int64_t fallback) {
    const Json *value = find_key(data, key);
    return value ? converting_field(key, [&] { return to_integer(*value); }) : fallback;
}

// Strict in the same way as integer_field, unlike lenient_real in LayerState::from_dict, which
// replaces an unconvertible value by its fallback.
double real_field(const Json &data, std::string_view key, double fallback) {
    const Json *value = find_key(data, key);
    return value ? converting_field(key, [&] { return to_real(*value); }) : fallback;
}

// --- the JSON form of LayerState ------------------------------------------

// A key of the clip's text style (LayerState::text_style): the record
// writes and reads it with its own rules (core/text_style.h).
struct TextStyleKey {};

using LayerMember = std::variant<ClipKind LayerState::*, QString LayerState::*, std::optional<QString> LayerState::*, double LayerState::*,
                                 std::int64_t LayerState::*, bool LayerState::*, QList<KeyframeState> LayerState::*,
                                 QList<AudioKeyframeState> LayerState::*, TextStyleKey>;

// Kept fields are taken as stored (converted to their declared type when an
// older or hand-edited document stored another kind of value); the others
// have their own load rule in LayerState::from_dict.
enum class LoadRule { Kept, Own };

// One row of the clip's JSON form. The name is both the key on disk and, for text style rows, the
// only link to the value; it views a string literal, so the maps and lists built from it need no
// copies.
struct LayerField {
    std::string_view name;
    LayerMember member;
    bool required;
    LoadRule rule;
};

// The key is spelled from the member's own name, so the two cannot drift apart. Renaming a
// LayerState member listed here therefore renames its key on disk, and documents written before
// would no longer supply that field.
#define VELMORA_FIELD(field, required, rule) LayerField{#field, &LayerState::field, required, LoadRule::rule}
#define VELMORA_TEXT_FIELD(field, rule) LayerField{#field, TextStyleKey{}, false, LoadRule::rule}

// The row order is the order of keys in saved clips. A new row needs the array size raised with
// it: too small a size does not compile, while too large a size leaves an empty row that to_dict
// would write under an empty key. A row marked Own also needs its own line in
// LayerState::from_dict, since the table pass does not load it.
const std::array<LayerField, 83> LAYER_FIELDS = {{
    VELMORA_FIELD(layer_id, true, Kept),
    VELMORA_FIELD(name, true, Kept),
    VELMORA_FIELD(kind, true, Own),
    VELMORA_FIELD(path, true, Own),
    VELMORA_FIELD(x, true, Kept),
    VELMORA_FIELD(y, true, Kept),
    VELMORA_FIELD(width, true, Kept),
    VELMORA_FIELD(height, true, Kept),
    VELMORA_FIELD(source_reference_id, false, Kept),
    VELMORA_FIELD(timeline_role, false, Kept),
    VELMORA_FIELD(track_id, false, Kept),
    VELMORA_FIELD(opacity, false, Own),
    VELMORA_FIELD(visible, false, Kept),
    VELMORA_FIELD(enabled, false, Own),
    VELMORA_FIELD(rotation, false, Own),
    VELMORA_FIELD(flip_horizontal, false, Own),
    VELMORA_FIELD(flip_vertical, false, Own),
    VELMORA_FIELD(anchor_x, false, Own),
    VELMORA_FIELD(anchor_y, false, Own),
    VELMORA_FIELD(perspective_enabled, false, Own),
    VELMORA_FIELD(perspective_tl_x, false, Own),
    VELMORA_FIELD(perspective_tl_y, false, Own),
    VELMORA_FIELD(perspective_tr_x, false, Own),
    VELMORA_FIELD(perspective_tr_y, false, Own),
    VELMORA_FIELD(perspective_bl_x, false, Own),
    VELMORA_FIELD(perspective_bl_y, false, Own),
    VELMORA_FIELD(perspective_br_x, false, Own),
    VELMORA_FIELD(perspective_br_y, false, Own),
    VELMORA_FIELD(start_ms, false, Kept),
    VELMORA_FIELD(end_ms, false, Kept),
    VELMORA_FIELD(z_index, false, Kept),
    VELMORA_FIELD(source_duration_ms, false, Kept),
    VELMORA_FIELD(source_in_ms, false, Kept),
    VELMORA_FIELD(source_out_ms, false, Kept),
    VELMORA_FIELD(playback_rate, false, Own),
    VELMORA_FIELD(color_brightness, false, Own),
    VELMORA_FIELD(color_contrast, false, Own),
    VELMORA_FIELD(color_saturation, false, Own),
    VELMORA_FIELD(color_temperature, false, Own),
    VELMORA_FIELD(color_tint, false, Own),
    VELMORA_FIELD(chroma_key_enabled, false, Own),
    VELMORA_FIELD(chroma_key_color, false, Own),
    VELMORA_FIELD(chroma_key_similarity, false, Own),
    VELMORA_FIELD(chroma_key_smoothness, false, Own),
    VELMORA_FIELD(chroma_key_spill, false, Own),
    VELMORA_FIELD(background_blur_enabled, false, Own),
    VELMORA_FIELD(background_blur_strength, false, Own),
    VELMORA_FIELD(drop_shadow_enabled, false, Own),
    VELMORA_FIELD(drop_shadow_opacity, false, Own),
    VELMORA_FIELD(drop_shadow_blur, false, Own),
    VELMORA_FIELD(drop_shadow_offset_x, false, Own),
    VELMORA_FIELD(drop_shadow_offset_y, false, Own),
    VELMORA_FIELD(deinterlace_mode, false, Own),
    VELMORA_FIELD(crop_left, false, Kept),
    VELMORA_FIELD(crop_top, false, Kept),
    VELMORA_FIELD(crop_right, false, Kept),
    VELMORA_FIELD(crop_bottom, false, Kept),
    VELMORA_FIELD(aspect_locked, false, Kept),
    VELMORA_FIELD(audio_enabled, false, Kept),
    VELMORA_FIELD(selected_audio_stream, false, Kept),
    VELMORA_FIELD(volume, false, Own),
    VELMORA_FIELD(fade_in_ms, false, Kept),
    VELMORA_FIELD(fade_out_ms, false, Kept),
    VELMORA_FIELD(visual_fade_in_ms, false, Kept),
    VELMORA_FIELD(visual_fade_out_ms, false, Kept),
    VELMORA_TEXT_FIELD(text, Kept),
    VELMORA_TEXT_FIELD(font_size, Kept),
    VELMORA_TEXT_FIELD(font_color, Kept),
    VELMORA_TEXT_FIELD(font_family, Own),
    VELMORA_TEXT_FIELD(text_alignment, Own),
    VELMORA_TEXT_FIELD(text_vertical_alignment, Own),
    VELMORA_TEXT_FIELD(text_background_color, Kept),
    VELMORA_TEXT_FIELD(text_background_opacity, Own),
    VELMORA_FIELD(matte_color, false, Own),
    VELMORA_FIELD(shape_type, false, Own),
    VELMORA_FIELD(shape_fill_enabled, false, Own),
    VELMORA_FIELD(shape_fill_color, false, Own),
    VELMORA_FIELD(shape_stroke_enabled, false, Own),
    VELMORA_FIELD(shape_stroke_color, false, Own),
    VELMORA_FIELD(shape_stroke_width, false, Own),
    VELMORA_FIELD(shape_corner_radius, false, Own),
    VELMORA_FIELD(keyframes, false, Own),
    VELMORA_FIELD(audio_keyframes, false, Own),
}};

#undef VELMORA_FIELD
#undef VELMORA_TEXT_FIELD

// Joins several lambdas into one callable, so that std::visit picks the branch by the type of
// member pointer a row holds. A visit without a catch-all branch stops compiling when LayerMember
// gains a type it does not handle.
template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Lets Overloaded{...} work out its base types from the lambdas it is given.
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The value of a field; text style keys are taken from `text_style`, the
// record's JSON form.
Json layer_field_json(const LayerState &layer, const LayerField &field, Json &text_style) {
    // Text style values are moved out of `text_style`, so each key can be taken once, from an
    // object made for this one write. A key the text style did not supply would be written as
    // null. An unset optional text is written as "", which makes unset and empty alike in the
    // file.
    return std::visit(
        Overloaded{
            [&](TextStyleKey) { return std::move(text_style[std::string(field.name)]); },
            [&](ClipKind LayerState::*) { return json_from(layer.kind_word()); },
            [&](QString LayerState::*m) { return json_from(layer.*m); },
            [&](std::optional<QString> LayerState::*m) { return json_from((layer.*m).value_or(QString())); },
            [&](double LayerState::*m) { return Json(layer.*m); },
            [&](std::int64_t LayerState::*m) { return Json(layer.*m); },
            [&](bool LayerState::*m) { return Json(layer.*m); },
            [&](QList<KeyframeState> LayerState::*m) {
                // Starts as an array, because a default Json is null: a clip without keyframes
                // must be written as [], as load_keyframe_list refuses a stored null.
                Json list = Json::array();
                for (const KeyframeState &k : layer.*m) list.push_back(k.to_dict());
                return list;
            },
            [&](QList<AudioKeyframeState> LayerState::*m) {
                Json list = Json::array();
                for (const AudioKeyframeState &k : layer.*m) list.push_back(k.to_dict());
                return list;
            },
        },
        field.member);
}

// A kept field takes the stored value in its declared type.
void load_kept_field(LayerState &layer, const LayerField &field, const Json &value) {
    // The text style names the key in its own conversion errors.
    if (std::holds_alternative<TextStyleKey>(field.member)) {
        layer.text_style.read_key(field.name, value);
        return;
    }
    // The last branch accepts the remaining member types and does nothing. Marking a row of such a
    // type Kept would compile, yet its stored value would be dropped without an error.
    converting_field(field.name, [&] {
        std::visit(Overloaded{
                       [&](QString LayerState::*m) { layer.*m = to_text(value); },
                       [&](double LayerState::*m) { layer.*m = to_real(value); },
                       [&](std::int64_t LayerState::*m) { layer.*m = to_integer(value); },
                       [&](bool LayerState::*m) { layer.*m = truth_value(value); },
                       [&](auto) {},  // paths, keyframe lists and text style keys have their own rules
                   },
                   field.member);
    });
}

// A missing list gives an empty one, but a stored value that is not an array, null included, is an
// error. One bad element fails the whole list, and with it the clip. Keyframes stay in their
// stored order; they are not sorted by time here.
template <typename Keyframe>
QList<Keyframe> load_keyframe_list(const Json *list, std::string_view key, double default_value) {
    QList<Keyframe> result;
    if (!list) return result;
    converting_field(key, [&] {
        if (!list->is_array()) {
            throw ConversionError(QStringLiteral("expected a list of objects, not %1").arg(json_kind_name(*list)));
        }
        result.reserve(qsizetype(list->size()));
        for (const Json &element : *list) {
            if (!element.is_object()) {
                throw ConversionError(QStringLiteral("expected a list of objects, found %1").arg(json_kind_name(element)));
            }
            result.push_back(Keyframe::from_dict(element, default_value));
        }
    });
    return result;
}

// "#" and six hexadecimal digits, stored in lower case; anything else (an
// empty value, a short form, a colour name) gives the default.
QString hex_colour(const Json &value, const QString &fallback) {
    // Empty values leave before any text is made of them. "#3B82F6" comes out as "#3b82f6", while
    // "#FFF" has 4 characters instead of 7 and gives the fallback.
    if (!truth_value(value)) return fallback;
    const QString colour = text_form(value).toLower();
    // The length is tested first, so colour[0] is not read from an empty text.
    if (colour.size() != 7 || colour[0] != QLatin1Char('#')) return fallback;
    for (qsizetype i = 1; i < colour.size(); ++i) {
        // The text is in lower case by now, so a to f are the only letters to accept.
        const char16_t c = colour[i].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return fallback;
    }
    return colour;
}

// The text form of a value, with the fallback for an empty value.
QString text_or(const Json &value, const QString &fallback) {
    return truth_value(value) ? text_form(value) : fallback;
}

// The comparison is exact and case-sensitive. Callers lower the case of the value first, and trim
// it where blanks are to be forgiven.
QString one_of(const QString &value, std::initializer_list<const char *> allowed, const QString &fallback) {
    for (const char *word : allowed) {
        if (value == QLatin1String(word)) return value;
    }
    return fallback;
}

}  // namespace

// --- ClipKind ----------------------------------------------------------------

namespace {

// Serves both directions, so a kind's word is written and read alike. Unknown has no row on
// purpose: it stands for any word not listed here, and that word is kept in
// LayerState::unknown_kind.
constexpr std::array<std::pair<ClipKind, std::string_view>, 7> CLIP_KIND_NAMES = {{
    {ClipKind::Base, "base"},
    {ClipKind::Video, "video"},
    {ClipKind::Image, "image"},
    {ClipKind::Audio, "audio"},
    {ClipKind::Text, "text"},
    {ClipKind::Color, "color"},
    {ClipKind::Shape, "shape"},
}};

}  // namespace

// Unknown yields a null QString. Code that saves a clip goes through LayerState::kind_word
// instead, which supplies the original word.
QString clip_kind_name(ClipKind kind) {
    for (const auto &[k, name] : CLIP_KIND_NAMES) {
        if (k == kind) return QString::fromLatin1(name.data(), qsizetype(name.size()));
    }
    return {};
}

// Matches the exact lower-case word, so "Video" gives Unknown, not Video.
ClipKind clip_kind_from_name(QStringView word) {
    for (const auto &[k, name] : CLIP_KIND_NAMES) {
        if (word == QLatin1String(name.data(), qsizetype(name.size()))) return k;
    }
    return ClipKind::Unknown;
}

// Every kind but Audio counts as "video" here, including Text, Shape and Unknown.
QString source_kind_for(ClipKind kind) { return kind == ClipKind::Audio ? QStringLiteral("audio") : QStringLiteral("video"); }

// --- KeyframeState, AudioKeyframeState, TrackState -------------------------

Json KeyframeState::to_dict() const {
    // Each key is listed once, as append_new_key demands, and the lines stand in the order the
    // keys have on disk.
    Json out = Json::object();
    append_new_key(out, "time_ms", time_ms);
    append_new_key(out, "x", x);
    append_new_key(out, "y", y);
    append_new_key(out, "width", width);
    append_new_key(out, "height", height);
    append_new_key(out, "opacity", opacity);
    append_new_key(out, "rotation", rotation);
    return out;
}

// The caller passes the clip's own opacity as the default: in a clip with opacity 0.5, a keyframe
// that stores none gets 0.5, not 1.0. The other fields have fixed defaults, among them 20 for
// width and height.
KeyframeState KeyframeState::from_dict(const Json &data, double default_opacity) {
    require_object(data, "a keyframe");
    KeyframeState k;
    k.time_ms = integer_field(data, "time_ms", 0);
    k.x = real_field(data, "x", 0.0);
    k.y = real_field(data, "y", 0.0);
    k.width = real_field(data, "width", 20.0);
    k.height = real_field(data, "height", 20.0);
    k.opacity = clamp_or_default(real_field(data, "opacity", default_opacity), 0.0, 1.0, default_opacity);
    k.rotation = real_field(data, "rotation", 0.0);
    return k;
}

Json AudioKeyframeState::to_dict() const {
    Json out = Json::object();
    append_new_key(out, "time_ms", time_ms);
    append_new_key(out, "volume", volume);
    return out;
}

// The volume range of 0.001 to 4.0 is the one LayerState::from_dict applies to the clip's volume,
// so the default handed in already lies inside it. Change both places together.
AudioKeyframeState AudioKeyframeState::from_dict(const Json &data, double default_volume) {
    require_object(data, "a volume keyframe");
    AudioKeyframeState k;
    k.time_ms = integer_field(data, "time_ms", 0);
    k.volume = clamp_or_default(real_field(data, "volume", default_volume), 0.001, 4.0, default_volume);
    return k;
}

// Uses ordinary insertion, whose key search costs little for an object of so few keys.
Json TrackState::to_dict() const {
    Json out = Json::object();
    out["track_id"] = json_from(track_id);
    out["name"] = json_from(name);
    out["kind"] = json_from(kind);
    out["order"] = order;
    out["video_enabled"] = video_enabled;
    out["audio_enabled"] = audio_enabled;
    out["locked"] = locked;
    out["persistent"] = persistent;
    return out;
}

// No key is required here: missing texts become empty and a missing order 0. Picture and sound
// default to on, so a track stored without these switches still takes part in playback, unlocked.
TrackState TrackState::from_dict(const Json &data) {
    require_object(data, "a track");
    TrackState t;
    const auto text_of = [&](std::string_view key) {
        const Json *value = find_key(data, key);
        return value ? text_form(*value) : QString();
    };
    // The fallback is for a missing key; a stored null is judged by truth_value instead.
    const auto truth_of = [&](std::string_view key, bool fallback) {
        const Json *value = find_key(data, key);
        return value ? truth_value(*value) : fallback;
    };
    t.track_id = text_of("track_id");
    t.name = text_of("name");
    t.kind = QStringLiteral("layer");  // older documents stored "video" or "audio"
    t.order = integer_field(data, "order", 0);
    t.video_enabled = truth_of("video_enabled", true);
    t.audio_enabled = truth_of("audio_enabled", true);
    t.locked = truth_of("locked", false);
    t.persistent = truth_of("persistent", false);
    return t;
}

// --- LayerState --------------------------------------------------------------

// The stored values of a clip's field names, found in one walk over the
// object.  An ordered JSON object finds a key by walking its entries, and a
// clip of some eighty keys looked up one by one was walked a hundred times:
// that was most of what reading a large project cost.  A key that names no
// field is still found by the walk; of a key stored twice, the first counts,
// as the object's own find has it.
namespace {
// Borrows the clip's JSON object and keeps pointers to values inside it, so the object must
// outlive this index and stay unchanged meanwhile.
class ClipKeys {
public:
    explicit ClipKeys(const Json &data) : data_(data) {
        const auto &positions = field_positions();
        for (auto it = data.begin(); it != data.end(); ++it) {
            const auto found = positions.find(std::string_view(it.key()));
            // A slot is filled only while it is still null, which keeps the first of two equal
            // keys.
            if (found != positions.end() && !values_[found->second]) values_[found->second] = &it.value();
        }
    }
    const Json *find(std::string_view key) const {
        const auto &positions = field_positions();
        const auto found = positions.find(key);
        // For a field name the slot is the final answer, null meaning not stored. Only other names
        // fall back to searching the object.
        return found != positions.end() ? values_[found->second] : find_key(data_, key);
    }

private:
    // The map is built on the first call and shared by all clips. Its positions are row numbers of
    // LAYER_FIELDS, the same numbers that index values_.
    static const std::unordered_map<std::string_view, std::size_t> &field_positions() {
        static const std::unordered_map<std::string_view, std::size_t> positions = [] {
            std::unordered_map<std::string_view, std::size_t> out;
            for (std::size_t i = 0; i < LAYER_FIELDS.size(); ++i) out.emplace(LAYER_FIELDS[i].name, i);
            return out;
        }();
        return positions;
    }

    const Json &data_;
    // One slot per table row. The braces set them to null, which the constructor relies on when it
    // tests whether a slot is taken.
    std::array<const Json *, LAYER_FIELDS.size()> values_{};
};
}  // namespace

// Lists the JSON keys in table order. The list is built once and lives until the program ends, so
// callers may hold on to the reference.
const std::vector<std::string_view> &LayerState::field_names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        out.reserve(LAYER_FIELDS.size());
        for (const LayerField &field : LAYER_FIELDS) out.push_back(field.name);
        return out;
    }();
    return names;
}

// Writes every row of the table, including members that still have their default, so the result
// holds all the keys from_dict requires.
Json LayerState::to_dict() const {
    Json out = Json::object();
    // Makes room for all rows at once, so appending does not move the entries already written.
    out.get_ref<Json::object_t &>().reserve(LAYER_FIELDS.size());
    // The text style is converted once per clip; the loop then moves its values out one key at a
    // time.
    Json text = text_style.to_dict();
    for (const LayerField &field : LAYER_FIELDS) append_new_key(out, field.name, layer_field_json(*this, field, text));
    return out;
}

// Starts from a default LayerState, so an optional key that is not stored leaves its member as
// constructed, apart from the fix-ups near the end. Missing required keys and strict conversions
// throw, and no half-read clip is returned.
LayerState LayerState::from_dict(const Json &data) {
    require_object(data, "a clip");
    LayerState layer;

    // The rules below read the stored values; keys that are not field names
    // are never looked at, which drops them.
    const ClipKeys keys(data);
    const auto stored = [&](std::string_view key) { return keys.find(key); };
    // The strict reader for opacity, volume and rotation: a stored value that does not convert is
    // an error here, not a reason to use the fallback.
    const auto stored_real = [&](std::string_view key, double fallback) {
        const Json *value = stored(key);
        return value ? converting_field(key, [&] { return to_real(*value); }) : fallback;
    };

    // Asked of the stored keys, because source_out_ms itself cannot tell a missing key from a
    // stored default.
    const bool had_source_out = stored("source_out_ms") != nullptr;

    // Any stored value is taken as its text, as the other text fields are; a
    // word that names no kind is kept for saving.
    if (const Json *value = stored("kind")) {
        const QString word = converting_field("kind", [&] { return to_text(*value); });
        // A word such as "hologram" gives Unknown and is kept in unknown_kind; kind_word hands it
        // back on saving, so a clip of a foreign kind survives loading and saving.
        layer.kind = clip_kind_from_name(word);
        if (layer.kind == ClipKind::Unknown) layer.unknown_kind = word;
    }

    // The path is made here, so it is never missing.
    if (const Json *value = stored("path"); value && truth_value(*value)) {
        // Reached only for a stored path that is not empty; a null or empty one leaves the member
        // unset by this step, without an error.
        layer.path = converting_field("path", [&] { return to_text(*value); });
    }

    // Keyframes without their own opacity or volume take the clip's.
    const double default_opacity = clamp_or_default(stored_real("opacity", 1.0), 0.0, 1.0, 1.0);
    // Needs the clip's limited opacity, which is why opacity is worked out before the lists and
    // assigned to the clip only later.
    layer.keyframes = load_keyframe_list<KeyframeState>(stored("keyframes"), "keyframes", default_opacity);
    const double default_volume = clamp_or_default(stored_real("volume", 1.0), 0.001, 4.0, 1.0);
    layer.audio_keyframes = load_keyframe_list<AudioKeyframeState>(stored("audio_keyframes"), "audio_keyframes", default_volume);

    // Checks presence for all rows but loads only the Kept ones. For an Own row this pass does no
    // more than report a missing required key.
    for (const LayerField &field : LAYER_FIELDS) {
        const Json *value = stored(field.name);
        if (!value) {
            // The path is marked required in the table but excused here, so a clip stored without
            // one still loads.
            if (field.required && field.name != "path") {
                throw ConversionError(QStringLiteral("missing required field \"%1\"")
                                          .arg(QString::fromUtf8(field.name.data(), qsizetype(field.name.size()))));
            }
            continue;
        }
        if (field.rule == LoadRule::Kept) load_kept_field(layer, field, *value);
    }

    // A real with a fallback for unconvertible values, limited to its range.
    const auto lenient_real = [&](double LayerState::*member, std::string_view key, double fallback, double lo,
                                  double hi) {
        // Three cases: a missing key leaves the member as constructed, an unconvertible value
        // gives the fallback, and a number is limited to lo and hi. A color_contrast of 3.5 thus
        // becomes 1.0.
        if (const Json *value = stored(key)) layer.*member = clamp_or_default(to_real_or(*value, fallback), lo, hi, fallback);
    };
    const auto truth = [&](bool LayerState::*member, std::string_view key) {
        if (const Json *value = stored(key)) layer.*member = truth_value(*value);
    };
    const auto colour = [&](QString LayerState::*member, std::string_view key, const QString &fallback) {
        if (const Json *value = stored(key)) layer.*member = hex_colour(*value, fallback);
    };

    // Runs after the table pass, which fills source_duration_ms. With a duration of 5000 and no
    // stored source_out_ms, the out point becomes 5000; a stored 0 stays 0.
    if (!had_source_out && layer.source_duration_ms > 0) layer.source_out_ms = layer.source_duration_ms;
    layer.opacity = default_opacity;
    const double rotation = stored_real("rotation", 0.0);
    // Rotation has no range and so skips clamp_or_default; NaN, which json_parse accepts as a
    // token, has to be caught here.
    layer.rotation = std::isnan(rotation) ? 0.0 : rotation;
    lenient_real(&LayerState::playback_rate, "playback_rate", 1.0, 0.25, 4.0);
    lenient_real(&LayerState::color_brightness, "color_brightness", 0.0, -1.0, 1.0);
    lenient_real(&LayerState::color_contrast, "color_contrast", 0.0, -1.0, 1.0);
    lenient_real(&LayerState::color_saturation, "color_saturation", 0.0, -1.0, 1.0);
    lenient_real(&LayerState::color_temperature, "color_temperature", 0.0, -1.0, 1.0);
    lenient_real(&LayerState::color_tint, "color_tint", 0.0, -1.0, 1.0);
    truth(&LayerState::chroma_key_enabled, "chroma_key_enabled");
    colour(&LayerState::chroma_key_color, "chroma_key_color", QStringLiteral("#00ff00"));
    lenient_real(&LayerState::chroma_key_similarity, "chroma_key_similarity", 0.4, 0.0, 1.0);
    lenient_real(&LayerState::chroma_key_smoothness, "chroma_key_smoothness", 0.08, 0.0, 1.0);
    lenient_real(&LayerState::chroma_key_spill, "chroma_key_spill", 0.1, 0.0, 1.0);
    truth(&LayerState::background_blur_enabled, "background_blur_enabled");
    lenient_real(&LayerState::background_blur_strength, "background_blur_strength", 0.55, 0.0, 1.0);
    truth(&LayerState::drop_shadow_enabled, "drop_shadow_enabled");
    lenient_real(&LayerState::drop_shadow_opacity, "drop_shadow_opacity", 0.5, 0.0, 1.0);
    lenient_real(&LayerState::drop_shadow_blur, "drop_shadow_blur", 12.0, 0.0, 64.0);
    lenient_real(&LayerState::drop_shadow_offset_x, "drop_shadow_offset_x", 8.0, -500.0, 500.0);
    lenient_real(&LayerState::drop_shadow_offset_y, "drop_shadow_offset_y", 8.0, -500.0, 500.0);
    if (const Json *value = stored("deinterlace_mode")) {
        // Lower-cased but not trimmed, unlike shape_type below: "TFF" is accepted as "tff", and a
        // word not in the list becomes "off".
        layer.deinterlace_mode =
            one_of(text_or(*value, QStringLiteral("off")).toLower(), {"off", "auto", "tff", "bff"}, QStringLiteral("off"));
    }
    layer.volume = default_volume;
    truth(&LayerState::enabled, "enabled");
    truth(&LayerState::flip_horizontal, "flip_horizontal");
    truth(&LayerState::flip_vertical, "flip_vertical");
    lenient_real(&LayerState::anchor_x, "anchor_x", 0.5, 0.0, 1.0);
    lenient_real(&LayerState::anchor_y, "anchor_y", 0.5, 0.0, 1.0);
    truth(&LayerState::perspective_enabled, "perspective_enabled");
    // With all eight fallbacks in place the points are (0,0), (1,0), (0,1) and (1,1), the corners
    // of the unit square.
    lenient_real(&LayerState::perspective_tl_x, "perspective_tl_x", 0.0, 0.0, 1.0);
    lenient_real(&LayerState::perspective_tl_y, "perspective_tl_y", 0.0, 0.0, 1.0);
    lenient_real(&LayerState::perspective_tr_x, "perspective_tr_x", 1.0, 0.0, 1.0);
    lenient_real(&LayerState::perspective_tr_y, "perspective_tr_y", 0.0, 0.0, 1.0);
    lenient_real(&LayerState::perspective_bl_x, "perspective_bl_x", 0.0, 0.0, 1.0);
    lenient_real(&LayerState::perspective_bl_y, "perspective_bl_y", 1.0, 0.0, 1.0);
    lenient_real(&LayerState::perspective_br_x, "perspective_br_x", 1.0, 0.0, 1.0);
    lenient_real(&LayerState::perspective_br_y, "perspective_br_y", 1.0, 0.0, 1.0);
    // The text style's own rules (its kept keys were read above).
    for (const std::string_view key : {"text_background_opacity", "font_family", "text_alignment", "text_vertical_alignment"}) {
        // These keys are marked Own in the table, so the table pass left them alone and they are
        // read just once, here.
        if (const Json *value = stored(key)) layer.text_style.read_key(key, *value);
    }
    // Takes any text that is not empty as it stands, without the hexadecimal check that hex_colour
    // makes for the other clip colours.
    if (const Json *value = stored("matte_color")) layer.matte_color = text_or(*value, QStringLiteral("#000000"));
    if (const Json *value = stored("shape_type")) {
        // " Ellipse " is read as "ellipse"; an unlisted word such as "star" becomes "rectangle".
        layer.shape_type = one_of(text_or(*value, QStringLiteral("rectangle")).trimmed().toLower(),
                                  {"line", "arrow", "ellipse", "rectangle", "rounded_rectangle"},
                                  QStringLiteral("rectangle"));
    }
    truth(&LayerState::shape_fill_enabled, "shape_fill_enabled");
    truth(&LayerState::shape_stroke_enabled, "shape_stroke_enabled");
    colour(&LayerState::shape_fill_color, "shape_fill_color", QStringLiteral("#3b82f6"));
    colour(&LayerState::shape_stroke_color, "shape_stroke_color", QStringLiteral("#ffffff"));
    lenient_real(&LayerState::shape_stroke_width, "shape_stroke_width", 4.0, 0.5, 200.0);
    lenient_real(&LayerState::shape_corner_radius, "shape_corner_radius", 12.0, 0.0, 50.0);
    // Lines and arrows are drawn by their stroke alone.
    if (layer.shape_type == QLatin1String("line") || layer.shape_type == QLatin1String("arrow")) {
        // Must follow both the reading of shape_type and that of shape_stroke_enabled: set any
        // earlier, a stored false would switch the stroke off again and leave a line with nothing
        // to draw.
        layer.shape_stroke_enabled = true;
    }
    // A clip without a track gets its own id as track id, which needs the layer_id loaded by the
    // table pass. A clip "a1" ends up on track "a1".
    if (layer.track_id.isEmpty()) layer.track_id = layer.layer_id;
    return layer;
}

QString LayerState::kind_word() const { return kind == ClipKind::Unknown ? unknown_kind : clip_kind_name(kind); }

bool LayerState::is_base() const { return kind == ClipKind::Base; }

// A base clip belongs to the sequence whatever its timeline_role says.
bool LayerState::is_sequence() const { return timeline_role == QLatin1String("sequence") || is_base(); }

// Unknown counts as neither visual nor, in has_audio_source, audible: such a clip is carried along
// in the document but not played.
bool LayerState::has_visual() const { return kind != ClipKind::Audio && kind != ClipKind::Unknown; }

// Judged by kind alone; it does not tell whether the source really contains sound.
bool LayerState::has_audio_source() const {
    return kind == ClipKind::Base || kind == ClipKind::Video || kind == ClipKind::Audio;
}

// A null track vetoes nothing, so the answer then rests on the clip's own switches and kind.
bool LayerState::visual_enabled_for(const TrackState *track) const {
    return enabled && visible && has_visual() && (track == nullptr || track->video_enabled);
}

bool LayerState::audio_enabled_for(const TrackState *track) const {
    return enabled && audio_enabled && has_audio_source() && (track == nullptr || track->audio_enabled);
}

// The floor of 0.01 keeps the division in timeline_capacity_ms away from zero. from_dict already
// limits the rate to 0.25 and above, but the member can also be set directly.
double LayerState::_rate() const { return std::max(playback_rate, 0.01); }

// A clip whose end lies before its start counts as 0 long, not negative.
std::int64_t LayerState::timeline_duration_ms() const { return std::max<std::int64_t>(0, sat_sub(end_ms, start_ms)); }

// A source range with out after in decides alone. Otherwise the length follows from the timeline:
// 1000 ms at rate 1.5 uses 1500 ms of source. Either way the result is at least 1.
std::int64_t LayerState::source_play_duration_ms() const {
    if (source_out_ms > source_in_ms) return sat_sub(source_out_ms, source_in_ms);
    return std::max<std::int64_t>(1, round_half_even_int(double(timeline_duration_ms()) * _rate()));
}

// The inverse of the rate step above: 3000 ms of source at rate 1.5 fills 2000 ms of timeline.
// Halves round to the even number, so 5 ms at rate 2.0 gives 2, not 3.
std::int64_t LayerState::timeline_capacity_ms() const {
    return std::max<std::int64_t>(1, round_half_even_int(double(source_play_duration_ms()) / _rate()));
}

// Goes through the real-number overload so that both round alike.
std::int64_t LayerState::source_offset_for_timeline_ms(std::int64_t timeline_offset_ms) const {
    return source_offset_for_timeline_ms(double(timeline_offset_ms));
}

// The result is relative to the clip's in point: source_in_ms is not added, nor is the offset
// limited to the clip's length. Negative offsets give 0. At rate 0.5, offsets of 3 and 5 ms both
// give 2, since 1.5 and 2.5 round to the even number.
std::int64_t LayerState::source_offset_for_timeline_ms(double timeline_offset_ms) const {
    return std::max<std::int64_t>(0, round_half_even_int(timeline_offset_ms * _rate()));
}

}  // namespace velmora
