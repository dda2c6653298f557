#pragma once
// User preset stores: the named presets of the four kinds (text styles,
// effects, export settings, sequence and still settings).  Each kind keeps
// one settings value holding compact JSON text: an object from preset name
// to record {"format", "version", "saved_at", "data"}.  Nothing is cached:
// every call reads the settings afresh, so one preset bar sees what another
// just wrote.  Names are compared after full Unicode case folding ("ß"
// equals "SS"), and their lengths count code points, not UTF-16 units.

#include "core/json.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QSettings;
class QVariant;

namespace velmora {

enum class UserPresetKind { TextStyles, Effects, Export, Sequence };

struct UserPresetKindInfo {
    UserPresetKind kind;
    const char *name;           // "text_styles", "effects", "export", "sequence"
    const char *settings_key;   // the settings value that holds the store
    const char *record_format;  // the record's "format" tag
};
// The four kinds in their fixed order (also the order of bundles, imports
// and combo refreshes).
const std::array<UserPresetKindInfo, 4> &USER_PRESET_KINDS();
const UserPresetKindInfo &user_preset_kind_info(UserPresetKind kind);
std::optional<UserPresetKind> user_preset_kind_from_name(const QString &name);
// The kind's settings key; the empty text for a name that is no kind.
QString user_preset_settings_key(const QString &kind_name);

constexpr int USER_PRESET_LIMIT_PER_KIND = 100;
constexpr int USER_PRESET_NAME_MAX_LENGTH = 80;

inline const QString USER_PRESET_LIMIT_MESSAGE = QStringLiteral("保存できるプリセットは100件までです。");
inline const QString USER_PRESET_EMPTY_NAME_MESSAGE = QStringLiteral("プリセット名を入力してください。");
inline const QString USER_PRESET_NAME_LABEL = QStringLiteral("プリセット名：");
inline const QString USER_PRESET_COMBO_PLACEHOLDER = QStringLiteral("プリセットを選択");
inline const QString USER_PRESET_BROKEN_MESSAGE = QStringLiteral("プリセットデータが壊れているため適用できません。");
inline const QString USER_PRESET_FLUSH_FAILED_MESSAGE = QStringLiteral("設定を保存できませんでした。");

// ---- Text helpers ------------------------------------------------------------
// Full Unicode case folding ("ß" and "ẞ" fold to "ss", "ﬁ" to "fi").
QString full_case_folded(const QString &text);
// Length in Unicode code points.
qsizetype code_point_count(const QString &text);
// The first `count` code points (never splits a surrogate pair).
QString code_point_left(const QString &text, qsizetype count);

// ---- Names -------------------------------------------------------------------
// Line breaks to blanks, white space runs (U+3000 included) collapsed to one
// blank, ends trimmed, the first 80 code points kept.  Empty when nothing
// usable remains.
QString normalized_user_preset_name(const QString &name);
// The first stored name, in store order, equal to `name` after case folding.
std::optional<QString> matching_user_preset_name(const Json &store, const QString &name);
// The store's names sorted by their case-folded form (code point order).
QStringList sorted_user_preset_names(const Json &store);

// ---- Store text ----------------------------------------------------------------
// The store from its stored text: an object from normalised name to record.
// Unreadable text or a non-object gives an empty store; entries with an
// empty name or a non-object record are dropped; when two names normalise
// alike the later record wins.
Json user_preset_store_from_text(const QString &text);
// The store from a settings value (text, UTF-8 bytes or a map).
Json user_preset_store_from_setting(const QVariant &value);
// Compact JSON, non-ASCII characters kept, names normalised, bad entries
// dropped.  Non-finite numbers are written as the reader's tokens.
QString user_preset_store_text(const Json &store);
// As user_preset_store_text, but a non-finite number anywhere raises
// ValueError instead of being written.
QString serialized_user_preset_store(const Json &store);

// ---- Records -------------------------------------------------------------------
// The local time to whole seconds with its UTC offset ("2026-01-02T03:04:05+09:00").
QString user_preset_saved_at_now();
// A record of the kind: its tag, version 1, the time, the payload as "data".
Json user_preset_record(UserPresetKind kind, const Json &payload, const QString &saved_at);
// The record's payload: "data" when "format" is `expected_format` and "data"
// is an object; else the record itself when it is a legacy bare payload (an
// object "categories", or "format" "velmora_export_preset"); else none.
std::optional<Json> user_preset_record_payload(const Json &record, const QString &expected_format);

// ---- Saving into a store ------------------------------------------------------
enum class PresetSaveCheck { New, Overwrite, StoreFull };
struct PresetSavePlan {
    PresetSaveCheck check = PresetSaveCheck::New;
    std::optional<QString> existing_name;  // the stored name matched without regard to case
};
// A new name in a store of 100 presets is refused; a stored name (any case)
// is an overwrite.
PresetSavePlan plan_user_preset_save(const Json &store, const QString &name);
// Stores the record under `name`.  An entry whose name differs only in case
// is removed first, so the new name goes to the end; the same name keeps
// its place.
void put_user_preset(Json &store, const QString &name, const Json &record);

// ---- Settings ------------------------------------------------------------------
// The kind's store as the settings hold it now.
Json load_user_preset_store(QSettings &settings, UserPresetKind kind);
// Writes the store and flushes; the flush's status is returned (true: no
// error) for callers that report it.
bool save_user_preset_store(QSettings &settings, UserPresetKind kind, const Json &store);

// One store per kind, indexed by the kind's position.
using UserPresetStores = std::array<Json, 4>;
inline Json &store_of(UserPresetStores &stores, UserPresetKind kind) { return stores[std::size_t(kind)]; }
inline const Json &store_of(const UserPresetStores &stores, UserPresetKind kind) { return stores[std::size_t(kind)]; }
UserPresetStores load_user_preset_stores(QSettings &settings);
// Writes all four stores or none: on a non-finite number or a failed flush
// every key gets back its earlier value (an absent key is removed again),
// and ValueError("設定を保存できませんでした。") or the serialiser's error is
// raised.
void replace_user_preset_stores(QSettings &settings, const UserPresetStores &stores);

}  // namespace velmora
