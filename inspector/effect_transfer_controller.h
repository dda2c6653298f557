#pragma once
// Effect transfer: copying a clip's effects to the clipboard, pasting them
// onto the selected clips, and the effect preset bar of the effects page
// (apply, save, delete a named preset).  Paste and preset apply share one
// procedure: choose the categories, choose the unlocked targets, run the
// appliers of effect_appliers.h behind each category's kind gate over the
// project's clip records in one edit, and record one undo step for all
// clips together.
//
// The controller keeps no state between calls.  It reaches the window only
// through EffectTransferHost (selection, clipboard, the edit road, the
// views' refreshes, messages) and the preset store through
// EffectPresetStore, so that it is tested with fakes and never sees the
// settings or a dialog.  Every text it shows is a source text translated at
// the point where it is filled in.

#include "canvas/canvas_edits.h"
#include "core/host_services.h"
#include "core/json.h"
#include "inspector/effect_categories.h"
#include "inspector/inspector_rules.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace velmora {
struct LayerState;
}

namespace velmora::inspector {

class InspectorPage;

// What the transfer needs to know of one clip besides its record.
struct EffectClipContext {
    std::int64_t source_width = 1;  // the source size in pixels (crop ratios)
    std::int64_t source_height = 1;
    bool has_audio_stream = false;  // the probe lists at least one audio stream
};

// The "effects" user preset store: an ordered object from preset name to
// record.  Reads go to the settings every time.
class EffectPresetStore {
public:
    virtual ~EffectPresetStore() = default;
    virtual Json load() const = 0;
    // Writes and flushes; false when the flush failed.
    virtual bool save(const Json &store) = 0;
    virtual QString normalized_name(const QString &name) const = 0;
    // The stored name equal to `name` after case folding, in store order.
    virtual std::optional<QString> matching_name(const Json &store, const QString &name) const = 0;
    // The names sorted by their case-folded form.
    virtual QStringList sorted_names(const Json &store) const = 0;
    // The effects payload of a record (its "data" under the effect preset
    // tag, or a legacy bare payload); none otherwise.
    virtual std::optional<Json> record_payload(const Json &record) const = 0;
    // A new record of the payload, stamped with the time now.
    virtual Json make_record(const Json &payload) const = 0;
    // Asks for a name; the normalised name, or none when cancelled or empty
    // (the prompt says so itself).
    virtual std::optional<QString> prompt_name(const QString &title, const QString &suggested) = 0;
};

class EffectTransferHost {
public:
    virtual ~EffectTransferHost() = default;

    // Guards and messages.
    // True while a restore or load owns the project (it shows its own message).
    virtual bool edit_blocked() = 0;
    // Source texts, translated when shown; the text is plain.
    virtual void show_warning(const QString &title, const QString &text) = 0;
    // Yes or No, No the default; true for Yes.
    virtual bool ask_question(const QString &title, const QString &text) = 0;
    virtual void show_locked_layer_message() = 0;
    virtual void show_feature_notice(const QString &label) = 0;
    virtual void show_restricted_notice(const QString &feature) = 0;

    // Selection and clips.
    virtual std::optional<QString> primary_clip_id() const = 0;
    // The selected clips, or the primary one alone when the set is empty.
    virtual QStringList selected_clip_ids() const = 0;
    virtual const LayerState *clip(const QString &layer_id) const = 0;
    virtual bool clip_locked(const QString &layer_id) const = 0;
    virtual EffectClipContext clip_context(const QString &layer_id) const = 0;
    virtual EngineFeatures engine_features() const = 0;
    virtual std::pair<std::int64_t, std::int64_t> sequence_fps() const = 0;

    // The system clipboard's effects data (none without the effects type),
    // and new clipboard contents that hold only it.
    virtual std::optional<QByteArray> clipboard_effects() const = 0;
    virtual void put_effects_on_clipboard(const QByteArray &bytes) = 0;

    // The edit road over the project's clip records, recording one undo step
    // over the whole project under the label the edit returned as the model
    // takes it; the changed clips' canvas items follow the model.
    virtual canvas::LayerEditResult run_edit(const canvas::LayerEdit &edit) = 0;
    // A deinterlace pasted onto a video: its loaded player goes (the
    // fallback shows), its preview source is forgotten and its proxy asked
    // for anew.
    virtual void restart_deinterlaced_preview(const QString &layer_id) = 0;
    // The clip's stream and volume reach its player at the playhead.
    virtual void reapply_clip_audio(const QString &layer_id) = 0;
    virtual void sync_players() = 0;

    virtual EffectPresetStore &effect_presets() = 0;
};

// Texts of the transfer (source texts).
inline const QString EFFECT_PRESET_TITLE = QStringLiteral("エフェクトプリセット");
inline const QString EFFECT_PASTE_LABEL_TEMPLATE = QStringLiteral("{0}クリップへ{1}を貼り付け");
inline const QString EFFECT_PRESET_LABEL_TEMPLATE = QStringLiteral("{0}クリップへエフェクトプリセット「{1}」を適用");
inline const QString EFFECT_PRESET_PLACEHOLDER = QStringLiteral("プリセットを選択");

class EffectTransferController : public QObject {
    Q_OBJECT

public:
    EffectTransferController(EffectTransferHost &host, HostServices &services, QObject *parent = nullptr);

    // The page whose preset bar the controller fills and listens to.
    void set_page(InspectorPage *page) { page_ = page; }
    // Connects the preset combo and its three buttons (once) and fills the combo.
    void connect_preset_bar();

    // The categories a clip offers now, in availability order.
    QList<EffectCategory> available_categories(const QString &layer_id) const;
    // (key, label) of those categories, and of those the clipboard's
    // payload also carries, for the clip menu's submenus.
    QList<std::pair<QString, QString>> category_entries(const QString &layer_id) const;
    QList<std::pair<QString, QString>> paste_entries(const QString &layer_id) const;
    // The clipboard's payload in category layout, or none.
    std::optional<Json> clipboard_payload() const;

    // "all" or a category key.
    void copy_selected_effects(const QString &category);
    void paste_effects_to_selected(const QString &category);

    void refresh_preset_combo(const std::optional<QString> &selected_name = std::nullopt);
    void update_preset_buttons();
    void apply_selected_preset();
    void save_selected_preset();
    void delete_selected_preset();

private:
    struct TransferTexts {
        QString no_target;
        int no_target_ms = 3000;
        QString locked_template;  // {0}: the number of locked clips set aside
        QString no_change;
        QString metric;
    };
    // The shared paste and preset apply.  The three functions make the undo
    // label, the success status and the metric's detail from the number of
    // changed clips (and the per-category counts, in preset order).
    void apply_to_targets(const Json &payload, const QStringList &chosen, const TransferTexts &texts,
                          const std::function<QString(int)> &label_for,
                          const std::function<QString(int)> &success_for,
                          const std::function<QString(int, const QList<int> &)> &detail_for, double started);
    QString combo_name() const;

    EffectTransferHost &host_;
    HostServices &services_;
    QPointer<InspectorPage> page_;
};

}  // namespace velmora::inspector
