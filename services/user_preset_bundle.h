#pragma once
// User preset bundles: every user preset of the four kinds in one file that
// another computer reads back.  A bundle is outside input: the whole tree is
// bounded before any payload is looked at, every record is rebuilt from
// validated values by its kind's check, and anything doubtful refuses the
// whole file.  The same record checks guard the export, which writes nothing
// when one local record fails.  Nothing from a bundle ever becomes part of a
// path or a command.

#include "core/json.h"
#include "services/user_preset_store.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

namespace velmora {

inline const QString USER_PRESET_BUNDLE_FORMAT = QStringLiteral("velmora_user_preset_bundle");
constexpr int USER_PRESET_BUNDLE_VERSION = 1;
constexpr qint64 USER_PRESET_BUNDLE_MAX_BYTES = 8388608;

inline const QString BUNDLE_TOO_LARGE_MESSAGE = QStringLiteral("バックアップファイルが大きすぎます。");
inline const QString BUNDLE_BAD_NUMBER_MESSAGE = QStringLiteral("使用できない数値です: {0}");
inline const QString BUNDLE_NOT_A_BUNDLE_MESSAGE = QStringLiteral("Velmoraのユーザープリセットバックアップではありません。");
inline const QString BUNDLE_TOO_MANY_MESSAGE = QStringLiteral("バックアップ内のプリセット件数が上限を超えています。");
inline const QString BUNDLE_BROKEN_PRESET_MESSAGE = QStringLiteral("バックアップ内に壊れたプリセットがあります。");
inline const QString BUNDLE_LOCAL_TOO_MANY_MESSAGE = QStringLiteral("保存できるプリセット件数の上限を超えています。");
inline const QString BUNDLE_LOCAL_BROKEN_MESSAGE = QStringLiteral("壊れたユーザープリセットがあるためバックアップできません。");
inline const QString BUNDLE_RENAME_FAILED_MESSAGE = QStringLiteral("別名のプリセットを作成できませんでした。");
inline const QString BUNDLE_IMPORT_OVER_LIMIT_MESSAGE = QStringLiteral("読み込み後のプリセット件数が100件を超えます。");
inline const QString BUNDLE_INVALID_UTF8_MESSAGE = QStringLiteral("UTF-8として読めない文字があります。");

// The portable payload of one kind, or none: each kind's owner supplies its
// check (text styles and effects from the inspector, export settings from
// the export, sequence settings from the sequence page).
using UserPresetPayloadCheck = std::function<std::optional<Json>(const Json &payload)>;
using UserPresetPayloadChecks = std::array<UserPresetPayloadCheck, 4>;

// A record rebuilt from validated values: the kind's tag, version 1,
// "saved_at" (its text form, at most 80 characters) and the checked
// payload; none when anything fails.
std::optional<Json> portable_user_preset_record(const UserPresetPayloadChecks &checks, UserPresetKind kind,
                                                const Json &record);

// The bundle object of the stores.  Raises ValueError with
// BUNDLE_LOCAL_TOO_MANY_MESSAGE or BUNDLE_LOCAL_BROKEN_MESSAGE.
Json user_preset_bundle_data(const UserPresetPayloadChecks &checks, const UserPresetStores &stores,
                             const QString &created_at, const QString &app_version);
// The file's bytes: two-blank pretty JSON and a final line feed.  Raises
// ValueError on a non-finite number.
QByteArray encoded_user_preset_bundle(const Json &bundle);

// The four kinds' portable stores of a bundle file's bytes (a leading byte
// order mark skipped).  Raises ValueError with the user's message.
UserPresetStores decoded_user_preset_bundle(const UserPresetPayloadChecks &checks, const QByteArray &bytes);

// `requested` when no stored name folds alike; else the first free
// "<name> (N)" for N = 2..101, cut so that it keeps 80 characters and
// normalised so that a later read cannot merge it with another preset;
// the empty text when all are taken.
QString unique_imported_preset_name(const Json &store, const QString &requested);

enum class PresetImportPolicy { Overwrite, Rename, Skip, Cancel };

// Imported names, over all kinds, that match a stored name of their kind.
int user_preset_import_conflicts(const UserPresetStores &current, const UserPresetStores &imported);

struct PresetImportCounts {
    int added = 0;
    int overwritten = 0;
    int renamed = 0;
    int skipped = 0;
};
// The stores after the import (a new copy; `current` is untouched).
// Raises ValueError with BUNDLE_RENAME_FAILED_MESSAGE or
// BUNDLE_IMPORT_OVER_LIMIT_MESSAGE.
UserPresetStores merged_user_preset_stores(const UserPresetStores &current, const UserPresetStores &imported,
                                           PresetImportPolicy policy, PresetImportCounts &counts);

// "Velmora_presets_20260102_030405.velmora-presets.json".
QString user_preset_bundle_default_file_name(const QDateTime &local_time);
// The chosen path with ".velmora-presets.json" appended unless it already
// ends in ".json" (any letter case).
QString user_preset_bundle_output_path(const QString &chosen);

// Reads a bundle file: a regular file only, refused with
// BUNDLE_TOO_LARGE_MESSAGE above the limit, the read itself stopping one
// byte past it so a file that grows meanwhile cannot pass.  Raises IoError
// with the system's text or ValueError.
QByteArray read_user_preset_bundle_file(const QString &path);
// Writes the bytes to a temporary file created exclusively beside the
// output ("." + file name + "." + 32 hex digits + ".tmp"), flushed, then
// renamed over the output; the temporary file is removed on any failure.
// The output folder is created when missing.  Raises IoError.
void write_user_preset_bundle_file(const QString &path, const QByteArray &bytes);

}  // namespace velmora
