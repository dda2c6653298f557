// The preset backup's flow (see user_preset_bundle_controller.h).

#include "services/user_preset_bundle_controller.h"

#include "core/errors.h"
#include "core/timestamp.h"
#include "core/version_info.h"
#include "i18n/localization.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace velmora {

namespace {

// Moves the user's presets out to a bundle file and back in again. An export loads the four
// stores, encodes them completely and then writes the file; an import decodes the whole file,
// counts the name conflicts, settles a policy, merges in memory and then replaces the settings.
// The host supplies the dialogs, the clock and the settings, and the checks given at construction
// are applied in both directions.
const QString BUNDLE_BOX_TITLE = QStringLiteral("ユーザープリセット");

// A failure's text: messages of this program are translated, the system's
// and the reader's texts pass as they are.
QString bundle_failure_text(const std::exception &error) { return velmora::tr(QString::fromUtf8(error.what())); }

}  // namespace

// The host is held by reference, so it must outlive the controller; the checks are moved in and
// owned here.
UserPresetBundleController::UserPresetBundleController(UserPresetBundleHost &host, UserPresetPayloadChecks checks,
                                                       QObject *parent)
    : QObject(parent), host_(host), checks_(std::move(checks)) {}

void UserPresetBundleController::export_user_preset_bundle() {
    QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents folder the dialog starts in the home folder, so the proposed path still
    // has a directory.
    if (start.isEmpty()) start = QDir::homePath();
    const QString default_name = user_preset_bundle_default_file_name(host_.bundle_now());
    const QString title = velmora::tr(QStringLiteral("ユーザープリセットのバックアップを書き出す"));
    const QString start_path = QDir(start).filePath(default_name);
    const auto chosen = bundle_save_path_prompt
                            ? bundle_save_path_prompt(title, start_path)
                            : host_.choose_bundle_save_path(
                                  title, start_path, QStringLiteral("Velmora Preset Backup (*.velmora-presets.json);;JSON (*.json)"));
    // A cancelled dialog and an empty path end alike: silently, with nothing loaded or written.
    if (!chosen || chosen->isEmpty()) return;
    // The suffix is settled before writing, so the success message names the file really written:
    // "looks" becomes "looks.velmora-presets.json", while "looks.json" stays.
    const QString path = user_preset_bundle_output_path(*chosen);
    try {
        const auto settings = host_.preset_settings();
        const UserPresetStores stores = load_user_preset_stores(*settings);
        const QString created_at = iso_offset_timestamp(host_.bundle_now());
        // All bytes exist before the output is touched; a local record that fails its check throws
        // here and no file is written.
        const QByteArray bytes = encoded_user_preset_bundle(user_preset_bundle_data(checks_, stores, created_at, APP_VERSION));
        write_user_preset_bundle_file(path, bytes);
    } catch (const std::exception &error) {
        host_.show_bundle_warning(velmora::tr(BUNDLE_BOX_TITLE), velmora::tr(QStringLiteral("バックアップを書き出せませんでした。")) +
                                                                     QStringLiteral("\n\n") + bundle_failure_text(error));
        return;
    }
    host_.show_bundle_information(velmora::tr(BUNDLE_BOX_TITLE), velmora::tr(QStringLiteral("バックアップを書き出しました。")) +
                                                                     QStringLiteral("\n\n") + QDir::toNativeSeparators(path));
}

PresetImportPolicy UserPresetBundleController::import_conflict_policy(int conflict_count) {
    if (conflict_count <= 0) return PresetImportPolicy::Overwrite;
    // The number goes in after translation, because the lookup needs the unchanged source text
    // with its "{0}".
    const QString text =
        velmora::tr(QStringLiteral("同じ名前のプリセットが{0}件あります。")).replace(QStringLiteral("{0}"), QString::number(conflict_count));
    if (import_policy_answer) return import_policy_answer(text);
    return host_.ask_import_conflict_policy(velmora::tr(QStringLiteral("ユーザープリセットを読み込む")), text);
}

void UserPresetBundleController::import_user_preset_bundle() {
    const QString title = velmora::tr(QStringLiteral("ユーザープリセットのバックアップを読み込む"));
    const auto chosen = bundle_open_path_prompt
                            ? bundle_open_path_prompt(title)
                            : host_.choose_bundle_open_path(
                                  title, QStringLiteral("Velmora Preset Backup (*.velmora-presets.json *.json)"));
    if (!chosen || chosen->isEmpty()) return;
    // Declared outside the try block because the merge further down still needs it.
    UserPresetStores imported;
    try {
        imported = decoded_user_preset_bundle(checks_, read_user_preset_bundle_file(*chosen));
    } catch (const std::exception &error) {
        host_.show_bundle_warning(velmora::tr(BUNDLE_BOX_TITLE), velmora::tr(QStringLiteral("バックアップを読み込めませんでした。")) +
                                                                     QStringLiteral("\n\n") + bundle_failure_text(error));
        return;
    }
    // The same settings object serves the load and the later replacement.
    const auto settings = host_.preset_settings();
    const UserPresetStores current = load_user_preset_stores(*settings);
    const PresetImportPolicy policy = import_conflict_policy(user_preset_import_conflicts(current, imported));
    // Up to this point the settings have only been read, so leaving here changes nothing.
    if (policy == PresetImportPolicy::Cancel) return;
    PresetImportCounts counts;
    try {
        // The merge is an argument and so finishes first: if it throws, the replacement never
        // starts. A failure inside the replacement puts the earlier values back before the
        // exception arrives here.
        replace_user_preset_stores(*settings, merged_user_preset_stores(current, imported, policy, counts));
    } catch (const std::exception &error) {
        host_.show_bundle_warning(velmora::tr(BUNDLE_BOX_TITLE),
                                  velmora::tr(QStringLiteral("バックアップを反映できませんでした。設定は変更していません。")) +
                                      QStringLiteral("\n\n") + bundle_failure_text(error));
        return;
    }
    // Emitted once the new stores are in the settings, so a slot that reloads them sees the
    // imported presets.
    Q_EMIT user_preset_stores_replaced();
    // Each text carries its own slot, "{0}" to "{3}", so the slot is passed along with the count:
    // 2 overwritten turns "上書き: {1}件" into "上書き: 2件" where no translation applies.
    const auto line = [](const char *source, const char *slot, int count) {
        return velmora::tr(QString::fromUtf8(source)).replace(QString::fromLatin1(slot), QString::number(count));
    };
    host_.show_bundle_information(velmora::tr(BUNDLE_BOX_TITLE),
                                  velmora::tr(QStringLiteral("バックアップを読み込みました。")) + QStringLiteral("\n\n") +
                                      line("追加: {0}件", "{0}", counts.added) + u'\n' +
                                      line("上書き: {1}件", "{1}", counts.overwritten) + u'\n' +
                                      line("別名: {2}件", "{2}", counts.renamed) + u'\n' +
                                      line("スキップ: {3}件", "{3}", counts.skipped));
}

}  // namespace velmora
