#pragma once
// The rules of the sequence settings page over time: when the page counts as
// staged, the staged values, the still display time, and the sequence user
// presets (saved, deleted and applied through the user preset store).  The
// main window builds one with its page and a host adapter; the tests drive
// it on a fake host.
//
// The controller never applies the sequence itself: applying changes the
// canvas, the clips and the edit history, which the host does when asked.
// It never opens a dialog either: names, questions, warnings and colours are
// the host's to ask.

#include "core/json.h"
#include "core/host_services.h"
#include "core/model.h"
#include "shell/sequence_settings.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <optional>
#include <tuple>

namespace velmora::timeline {

class SequenceSettingsPage;

// ---- The independent sequence (no reference video) --------------------------
// Fits the stand-in source of a sequence without a reference video to the
// sequence: the duration (at least 1 ms), the canvas size (at least 16 px a
// side) and the sequence rate.  Other fields are left as they are.
void fit_independent_sequence_info(VideoInfo &info, std::int64_t duration_ms, std::int64_t width,
                                   std::int64_t height, std::int64_t fps_num, std::int64_t fps_den);
// The reference media record a document saves for it: duration, size and
// no audio stream.
Json independent_reference_media(const VideoInfo &info);
// Its source information: size, rate and timecode mode, and the translated
// note that it uses no reference video.
QString independent_sequence_info_text(const VideoInfo &info, const QString &mode);

// What applying the page changes, decided by the controller and carried out
// by the host.
struct SequenceApplyRequest {
    SequenceSettingsValues values;  // the new size, colour, rate, mode and audio sync key
    int old_width = 1;              // the applied size before, at least 1
    int old_height = 1;
    bool scale_clips = false;   // clips follow the new size (the page's switch, and the size changed)
    bool sync_changed = false;  // the preview audio sync restarts
};

class SequenceSettingsHost {
public:
    virtual ~SequenceSettingsHost() = default;
    // The project's applied settings.
    virtual SequenceSettingsValues applied_settings() const = 0;
    // While a snapshot is restored the page's widgets move without staging.
    virtual bool restoring_snapshot() const = 0;
    // The still display time new image clips take, in milliseconds; the
    // host keeps it, and writes it to the settings store when `persist`.
    virtual int remembered_still_duration_ms() const = 0;
    virtual void remember_still_duration_ms(int ms, bool persist) = 0;
    // The sequence user preset store (name to record), read and written as
    // a whole.
    virtual Json load_preset_store() const = 0;
    virtual void save_preset_store(const Json &store) = 0;
    // The text typed for a preset name (`proposed`, as the combo holds it,
    // offered in its normalised form); none when cancelled.
    virtual std::optional<QString> prompt_preset_name(const QString &title, const QString &proposed) = 0;
    // A yes/no question; true for yes.  Texts are source texts.
    virtual bool ask_question(const QString &title, const QString &text) = 0;
    virtual void show_warning(const QString &title, const QString &text) = 0;
    // The colour chosen for the canvas (starting at `initial`); none when cancelled.
    virtual std::optional<QColor> pick_canvas_colour(const QColor &initial) = 0;
    // Shows the applied settings on the page again (a refused apply).
    virtual void show_applied_settings() = 0;
    // An apply without a sequence: the settings a first still sequence takes
    // are the user's, not the defaults.
    virtual void note_settings_touched_without_sequence() = 0;
    // Carries out an apply: the project's settings, the canvas, the clips'
    // geometry, the page, and (with a sequence) one undo step.
    virtual void apply_sequence(const SequenceApplyRequest &request) = 0;
};

class SequenceSettingsController : public QObject {
    Q_OBJECT
public:
    // `page` may be absent (a window without its settings panel); every
    // call then does nothing or answers from the host.  The host outlives
    // the controller.
    SequenceSettingsController(SequenceSettingsHost &host, HostServices &services, SequenceSettingsPage *page,
                               QObject *parent = nullptr);

    SequenceSettingsPage *page() const { return page_; }

    // Wires the preset bar and the still display time of the page.
    void connect_page();

    // Re-reads the staged widgets: "DF" only where the rate allows it, and
    // the page pending when it differs from the applied settings.  Nothing
    // while a snapshot is restored.
    void mark_pending();
    // The staged rate and mode (the applied ones where the page has none).
    std::tuple<std::int64_t, std::int64_t, QString> staged_rate_and_mode() const;
    // The staged canvas colour: the colour dialog's answer, staged.
    void choose_canvas_color();

    // Applies the staged page: "DF" at a rate without it goes back to "NDF"
    // (with a message); nothing changed only clears the pending state; a
    // new rate or mode with a sequence is asked about first.
    void apply();

    // The still display time the page shows (normalised), else the host's.
    int current_still_duration_ms() const;
    // The shown still display time becomes the host's and is stored.
    void persist_still_duration();

    // ---- User presets ------------------------------------------------------
    Json load_preset_store() const { return host_.load_preset_store(); }
    void save_preset_store(const Json &store) { host_.save_preset_store(store); }
    // The staged page as a preset payload (the applied audio sync key).
    Json current_preset_payload() const;
    // The combo refilled from the store; `selected_name` (else the current
    // choice) stays chosen when it is still stored.
    void refresh_preset_combo(const std::optional<QString> &selected_name = std::nullopt);
    // Asks a name and stores the staged page under it: refused (with a
    // warning) for an empty name, a payload that is no valid preset or a
    // full store; an existing name is overwritten only after a yes.
    void save_current_preset();
    // Deletes the chosen preset after a yes.
    void delete_selected_preset();
    // Stages the chosen preset and applies it.  When not every value was
    // taken (the rate question answered no), the still display time goes
    // back to what it was; otherwise it is stored.
    void apply_selected_preset();

private:
    // The typed name normalised; none (after a warning for an empty one)
    // when cancelled or empty.
    std::optional<QString> prompt_preset_name(const QString &title, const QString &proposed);

    SequenceSettingsHost &host_;
    HostServices &services_;
    QPointer<SequenceSettingsPage> page_;
};

}  // namespace velmora::timeline
