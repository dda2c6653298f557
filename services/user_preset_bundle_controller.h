#pragma once
// The two entry points of the preset backup: writing every user preset to
// one bundle file and reading one back.  The controller owns the flow; the
// host answers the file dialogs, the conflict question and the message
// boxes, and gives the settings store, so tests drive it without a window.

#include "services/user_preset_bundle.h"

#include <QObject>

#include <functional>
#include <memory>

class QSettings;

namespace velmora {

class UserPresetBundleHost {
public:
    virtual ~UserPresetBundleHost() = default;
    virtual std::unique_ptr<QSettings> preset_settings() = 0;
    // A save-file dialog; none when cancelled.
    virtual std::optional<QString> choose_bundle_save_path(const QString &title, const QString &start_path,
                                                           const QString &filters) = 0;
    // An open-file dialog; none when cancelled.
    virtual std::optional<QString> choose_bundle_open_path(const QString &title, const QString &filters) = 0;
    // The four-button question about names already stored (Escape and
    // closing the box give Cancel).
    virtual PresetImportPolicy ask_import_conflict_policy(const QString &title, const QString &text) = 0;
    virtual void show_bundle_information(const QString &title, const QString &text) = 0;
    virtual void show_bundle_warning(const QString &title, const QString &text) = 0;
    // The local time (a test may fix it).
    virtual QDateTime bundle_now() const { return QDateTime::currentDateTime(); }
};

class UserPresetBundleController : public QObject {
    Q_OBJECT
public:
    UserPresetBundleController(UserPresetBundleHost &host, UserPresetPayloadChecks checks, QObject *parent = nullptr);

    void export_user_preset_bundle();
    void import_user_preset_bundle();
    // The question's answer for a number of conflicts: "overwrite" without
    // asking when there is none.
    PresetImportPolicy import_conflict_policy(int conflict_count);

    // Test seams, empty in the program: when set they answer in place of
    // the host's save and open dialogs and its conflict question.
    std::function<std::optional<QString>(const QString &title, const QString &start_path)> bundle_save_path_prompt;
    std::function<std::optional<QString>(const QString &title)> bundle_open_path_prompt;
    std::function<PresetImportPolicy(const QString &text)> import_policy_answer;

Q_SIGNALS:
    // The four stores were replaced by an import; every preset bar refills.
    void user_preset_stores_replaced();

private:
    UserPresetBundleHost &host_;
    UserPresetPayloadChecks checks_;
};

}  // namespace velmora
