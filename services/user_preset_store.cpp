// User preset stores (see user_preset_store.h).

#include "services/user_preset_store.h"
#include "services/user_preset_record_view.h"

#include "core/errors.h"
#include "core/json_forms.h"
#include "core/timestamp.h"

#include <QDateTime>
#include <QSettings>
#include <QVariant>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velmora {

namespace {

// Keeps the four kinds of user presets in the settings, one key per kind, each holding a JSON
// object from preset name to record. Whatever form a setting comes back in, its entries pass
// through one cleaning step, which runs again before a store is turned into text. Names are
// matched by case folding, so a save is first planned against the store and then put into it. This
// table ties each kind to its key and record format; it is indexed by the enum's value, so the
// rows must stay in the enum's order.
constexpr std::array<UserPresetKindInfo, 4> PRESET_STORE_KINDS = {{
    {UserPresetKind::TextStyles, "text_styles", "v14/user_presets/text_styles_v1", "velmora_text_style_preset_record"},
    {UserPresetKind::Effects, "effects", "v14/user_presets/effects_v1", "velmora_effect_preset"},
    {UserPresetKind::Export, "export", "v14/user_presets/export_v1", "velmora_export_preset_record"},
    {UserPresetKind::Sequence, "sequence", "v14/user_presets/sequence_still_v1", "velmora_sequence_still_preset_record"},
}};

// White space that separates the words of a name: what QChar calls space
// plus the information separators, which other tools also split at.
bool preset_store_is_blank(char32_t c) {
    if (c >= 0x1c && c <= 0x1f) return true;
    return QChar::isSpace(c);
}

// Rebuilds the store under normalised names, dropping entries whose name is blank or whose value
// is no object. Two keys that normalise alike, such as "A" and " A ", become one entry, and the
// later one in iteration order wins. A value that is no object gives an empty store.
Json preset_store_cleaned(const Json &value) {
    Json store = Json::object();
    if (!value.is_object()) return store;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const QString name = normalized_user_preset_name(QString::fromStdString(it.key()));
        if (name.isEmpty() || !it.value().is_object()) continue;
        store[name.toStdString()] = it.value();
    }
    return store;
}

// A value the settings backend kept as a map, list or scalar, as JSON.
// Settings values nest only a few levels, so plain recursion is fine.
Json preset_store_from_variant(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        Json object = Json::object();
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) object[it.key().toStdString()] = preset_store_from_variant(it.value());
        return object;
    }
    case QMetaType::QVariantList: {
        Json list = Json::array();
        for (const QVariant &item : value.toList()) list.push_back(preset_store_from_variant(item));
        return list;
    }
    case QMetaType::Bool: return value.toBool();
    // Both integer widths become a 64-bit JSON integer, so whole numbers do not turn into floating
    // point.
    case QMetaType::Int:
    case QMetaType::LongLong: return value.toLongLong();
    case QMetaType::Double: return value.toDouble();
    case QMetaType::QString: return value.toString().toStdString();
    // Other types are kept by their text form, and a null value becomes JSON null.
    default: return value.isNull() ? Json() : Json(value.toString().toStdString());
    }
}

// Walks the tree with its own stack instead of recursion, so deep nesting in a payload cannot
// exhaust the call stack. The stack holds pointers into the tree, which must not change during the
// walk.
bool preset_store_has_non_finite(const Json &root) {
    std::vector<const Json *> stack{&root};
    while (!stack.empty()) {
        const Json *node = stack.back();
        stack.pop_back();
        if (node->is_number_float()) {
            if (!std::isfinite(node->get<double>())) return true;
        } else if (node->is_structured()) {
            for (const Json &child : *node) stack.push_back(&child);
        }
    }
    return false;
}

}  // namespace

const std::array<UserPresetKindInfo, 4> &USER_PRESET_KINDS() { return PRESET_STORE_KINDS; }

const UserPresetKindInfo &user_preset_kind_info(UserPresetKind kind) { return PRESET_STORE_KINDS[std::size_t(kind)]; }

std::optional<UserPresetKind> user_preset_kind_from_name(const QString &name) {
    for (const UserPresetKindInfo &info : PRESET_STORE_KINDS)
        if (name == QLatin1String(info.name)) return info.kind;
    return std::nullopt;
}

// An unknown kind name gives an empty key, which callers must test for before using it.
QString user_preset_settings_key(const QString &kind_name) {
    const auto kind = user_preset_kind_from_name(kind_name);
    return kind ? QString::fromLatin1(user_preset_kind_info(*kind).settings_key) : QString();
}

// ---- Text helpers ------------------------------------------------------------

QString full_case_folded(const QString &text) {
    if (text.isEmpty()) return text;
    // Full folding can lengthen a text (one "ß" becomes "ss"); three units per
    // unit is the most any mapping needs.
    std::vector<UChar> out(std::size_t(text.size()) * 3 + 1);
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = u_strFoldCase(out.data(), int32_t(out.size()), reinterpret_cast<const UChar *>(text.utf16()),
                                         int32_t(text.size()), U_FOLD_CASE_DEFAULT, &error);
    // If ICU reports an error, Qt's own folding stands in, so a comparison still gets a usable
    // text.
    if (U_FAILURE(error)) return text.toCaseFolded();
    return QString(reinterpret_cast<const QChar *>(out.data()), length);
}

// Counts a surrogate pair as one and an unpaired surrogate as one too: "a😀" has three units but
// counts 2.
qsizetype code_point_count(const QString &text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        ++count;
    }
    return count;
}

// Cuts by code points, so a surrogate pair is never split: two from "a😀b" takes three units and
// gives "a😀". A text shorter than the count comes back whole.
QString code_point_left(const QString &text, qsizetype count) {
    if (count <= 0) return QString();
    qsizetype taken = 0, i = 0;
    while (i < text.size() && taken < count) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        ++i;
        ++taken;
    }
    return text.left(i);
}

// ---- Names -------------------------------------------------------------------

QString normalized_user_preset_name(const QString &name) {
    QStringList words;
    QString word;
    // Working on code points keeps characters outside the 16-bit range whole while words are
    // built.
    const QList<uint> code_points = name.toUcs4();
    for (uint c : code_points) {
        if (c == '\r' || c == '\n' || preset_store_is_blank(char32_t(c))) {
            if (!word.isEmpty()) words << word;
            word.clear();
        } else {
            word.append(QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1));
        }
    }
    if (!word.isEmpty()) words << word;
    // The cut comes after the join, so the single spaces between words count towards the limit.
    return code_point_left(words.join(QLatin1Char(' ')), USER_PRESET_NAME_MAX_LENGTH);
}

// Returns the stored spelling, not the requested one, because callers need the exact key:
// "STRASSE" finds "Straße". The name is folded but not normalised here, so it should arrive
// normalised.
std::optional<QString> matching_user_preset_name(const Json &store, const QString &name) {
    if (!store.is_object()) return std::nullopt;
    const QString folded = full_case_folded(name);
    for (auto it = store.begin(); it != store.end(); ++it) {
        const QString stored = QString::fromStdString(it.key());
        if (full_case_folded(stored) == folded) return stored;
    }
    return std::nullopt;
}

// Orders names by their folded code points, not by UTF-16 units, which would put characters beyond
// U+FFFF before some lower ones. The sort is stable, so names that fold alike keep the store's
// order.
QStringList sorted_user_preset_names(const Json &store) {
    std::vector<std::pair<QList<uint>, QString>> keyed;
    if (store.is_object())
        for (auto it = store.begin(); it != store.end(); ++it) {
            const QString name = QString::fromStdString(it.key());
            keyed.emplace_back(full_case_folded(name).toUcs4(), name);
        }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList names;
    for (const auto &entry : keyed) names << entry.second;
    return names;
}

// ---- Store text ----------------------------------------------------------------

Json user_preset_store_from_text(const QString &text) {
    if (text.trimmed().isEmpty()) return Json::object();
    try {
        return preset_store_cleaned(json_parse(text));
    } catch (const std::exception &) {
        return Json::object();
    }
}

// Accepts the forms a settings backend may return: bytes, a map or something convertible to text.
// An invalid value, as for a missing key, is an empty store.
Json user_preset_store_from_setting(const QVariant &value) {
    if (!value.isValid()) return Json::object();
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        // Decoding replaces malformed bytes with U+FFFD, so encoding the text again and comparing
        // reveals them.
        const QString text = QString::fromUtf8(bytes);
        // Bytes that are not UTF-8 read as an empty store.
        if (text.toUtf8() != bytes) return Json::object();
        return user_preset_store_from_text(text);
    }
    if (value.typeId() == QMetaType::QVariantMap) return preset_store_cleaned(preset_store_from_variant(value));
    return user_preset_store_from_text(value.toString());
}

QString user_preset_store_text(const Json &store) {
    return QString::fromStdString(json_dump_compact(preset_store_cleaned(store)));
}

// The strict counterpart of user_preset_store_text: it raises ValueError on an infinite or NaN
// number. The test runs on the cleaned store, so a bad number in a dropped entry does not count.
QString serialized_user_preset_store(const Json &store) {
    const Json cleaned = preset_store_cleaned(store);
    if (preset_store_has_non_finite(cleaned)) throw ValueError(QStringLiteral("使用できない数値が含まれています。"));
    return QString::fromStdString(json_dump_compact(cleaned));
}

// ---- Records -------------------------------------------------------------------

QString user_preset_saved_at_now() { return iso_offset_timestamp(QDateTime::currentDateTime()); }

Json user_preset_record(UserPresetKind kind, const Json &payload, const QString &saved_at) {
    Json record = Json::object();
    record["format"] = user_preset_kind_info(kind).record_format;
    record["version"] = 1;
    record["saved_at"] = saved_at.toStdString();
    record["data"] = payload;
    return record;
}

// Recognises two shapes: a wrapped record with the expected format and an object under "data", or
// a bare payload that is returned itself. The pointer leads into the caller's record and is valid
// only while that record lives unchanged.
const Json *user_preset_record_payload_of(const Json &record, const QString &expected_format) {
    if (!record.is_object()) return nullptr;
    const auto format = record.find("format");
    const QString format_text = format != record.end() ? json_qstring(*format) : QString();
    const auto data = record.find("data");
    if (format != record.end() && format->is_string() && format_text == expected_format && data != record.end() &&
        data->is_object())
        return &*data;
    // The bare form is known by an object under "categories" or by its own format tag;
    // expected_format plays no part in this test.
    const auto categories = record.find("categories");
    if ((categories != record.end() && categories->is_object()) ||
        (format != record.end() && format->is_string() && format_text == QLatin1String("velmora_export_preset")))
        return &record;
    return nullptr;
}

std::optional<Json> user_preset_record_payload(const Json &record, const QString &expected_format) {
    if (const Json *payload = user_preset_record_payload_of(record, expected_format)) return *payload;
    return std::nullopt;
}

// ---- Saving into a store ------------------------------------------------------

PresetSavePlan plan_user_preset_save(const Json &store, const QString &name) {
    PresetSavePlan plan;
    plan.existing_name = matching_user_preset_name(store, name);
    // The match is tested before the limit, because replacing a preset adds no entry and must stay
    // possible in a full store.
    if (plan.existing_name)
        plan.check = PresetSaveCheck::Overwrite;
    else if (store.is_object() && store.size() >= std::size_t(USER_PRESET_LIMIT_PER_KIND))
        plan.check = PresetSaveCheck::StoreFull;
    return plan;
}

// Replaces any preset whose name folds alike, so putting "warm" over "Warm" leaves one entry,
// spelled "warm". The limit is not tested here; plan_user_preset_save does that.
void put_user_preset(Json &store, const QString &name, const Json &record) {
    if (!store.is_object()) store = Json::object();
    // The old spelling is a different key, so without the erase both would remain and later
    // matches would be ambiguous.
    if (const auto existing = matching_user_preset_name(store, name); existing && *existing != name)
        store.erase(existing->toStdString());
    store[name.toStdString()] = record;
}

// ---- Settings ------------------------------------------------------------------

Json load_user_preset_store(QSettings &settings, UserPresetKind kind) {
    return user_preset_store_from_setting(settings.value(QString::fromLatin1(user_preset_kind_info(kind).settings_key)));
}

bool save_user_preset_store(QSettings &settings, UserPresetKind kind, const Json &store) {
    settings.setValue(QString::fromLatin1(user_preset_kind_info(kind).settings_key), user_preset_store_text(store));
    // Syncing first lets the status reflect the write to storage as well as the change in memory.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

UserPresetStores load_user_preset_stores(QSettings &settings) {
    UserPresetStores stores;
    for (const UserPresetKindInfo &info : PRESET_STORE_KINDS) store_of(stores, info.kind) = load_user_preset_store(settings, info.kind);
    return stores;
}

// Replaces all four stores or, on any exception, puts the earlier raw values back and passes the
// exception on. The raw values are kept instead of parsed stores, so a rollback does not rewrite a
// setting in cleaned form.
void replace_user_preset_stores(QSettings &settings, const UserPresetStores &stores) {
    struct Earlier {
        bool existed = false;
        QVariant value;
    };
    std::array<Earlier, 4> earlier;
    for (const UserPresetKindInfo &info : PRESET_STORE_KINDS) {
        const QString key = QString::fromLatin1(info.settings_key);
        // Existence is recorded apart from the value, so that a key absent before is removed again
        // and not left behind holding an empty value.
        earlier[std::size_t(info.kind)] = {settings.contains(key), settings.value(key)};
    }
    try {
        // Serialising can throw midway: if the third kind holds a NaN, the first two are already
        // set, which is why the handler restores every kind.
        for (const UserPresetKindInfo &info : PRESET_STORE_KINDS)
            settings.setValue(QString::fromLatin1(info.settings_key), serialized_user_preset_store(store_of(stores, info.kind)));
        settings.sync();
        if (settings.status() != QSettings::NoError) throw ValueError(USER_PRESET_FLUSH_FAILED_MESSAGE);
    } catch (...) {
        for (const UserPresetKindInfo &info : PRESET_STORE_KINDS) {
            const QString key = QString::fromLatin1(info.settings_key);
            const Earlier &was = earlier[std::size_t(info.kind)];
            if (was.existed) settings.setValue(key, was.value);
            else settings.remove(key);
        }
        settings.sync();
        // Rethrows the original exception, so the caller can show the first cause and not a result
        // of the rollback.
        throw;
    }
}

}  // namespace velmora
