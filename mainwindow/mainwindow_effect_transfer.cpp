// Effect transfer glue: the window's answers to the effect transfer
// controller (inspector/effect_transfer_controller.h) and the "effects"
// user preset store it reads through the settings.  Copy, paste and the
// preset bar are the controller's; the Edit menu, the clip menu and the
// effects page's preset bar forward to it.

#include "mainwindow/app.h"
#include "mainwindow/layer_edit_road.h"

#include "inspector/effects_payload.h"
#include "services/user_preset_store.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>

namespace velmora {

namespace {

using namespace inspector;

// The "effects" store in the window's settings.
class WindowEffectPresetStore final : public EffectPresetStore {
public:
    explicit WindowEffectPresetStore(MainWindow &window) : w_(window) {}
    Json load() const override {
        // Load and save each open their own settings object and release it on return, so no
        // settings handle is held between calls.
        const std::unique_ptr<QSettings> settings = w_._ui_settings();
        return load_user_preset_store(*settings, UserPresetKind::Effects);
    }
    bool save(const Json &store) override {
        const std::unique_ptr<QSettings> settings = w_._ui_settings();
        // QSettings writes out pending changes when it is destroyed, which happens here as the
        // function returns.
        return save_user_preset_store(*settings, UserPresetKind::Effects, store);
    }
    QString normalized_name(const QString &name) const override { return normalized_user_preset_name(name); }
    std::optional<QString> matching_name(const Json &store, const QString &name) const override {
        return matching_user_preset_name(store, name);
    }
    QStringList sorted_names(const Json &store) const override { return sorted_user_preset_names(store); }
    std::optional<Json> record_payload(const Json &record) const override {
        return user_preset_record_payload(
            record, QString::fromLatin1(user_preset_kind_info(UserPresetKind::Effects).record_format));
    }
    // The record is stamped with the current time, so equal payloads saved at different moments
    // need not give equal records.
    Json make_record(const Json &payload) const override {
        return user_preset_record(UserPresetKind::Effects, payload, user_preset_saved_at_now());
    }
    // Returns a normalized, non-empty name or nothing. Nothing covers both a cancelled prompt and
    // a name that normalizes to empty; in the second case the user has already been told, so the
    // caller need not report it again.
    std::optional<QString> prompt_name(const QString &title, const QString &suggested) override {
        std::optional<QString> typed;
        // When this callback is set it replaces the dialog, but its answer still passes through
        // the same normalization and empty check below.
        if (w_._preset_name_prompt) {
            typed = w_._preset_name_prompt(title, normalized_user_preset_name(suggested));
        } else {
            bool ok = false;
            const QString text = ui::QInputDialog::getText(&w_, title, USER_PRESET_NAME_LABEL, ::QLineEdit::Normal,
                                                           normalized_user_preset_name(suggested), &ok);
            // Copied only on acceptance, which keeps a cancelled dialog apart from an accepted
            // empty text. Only the latter brings up the message about empty names.
            if (ok) typed = text;
        }
        if (!typed) return std::nullopt;
        const QString name = normalized_user_preset_name(*typed);
        if (name.isEmpty()) {
            if (w_._information_shown) w_._information_shown(title, USER_PRESET_EMPTY_NAME_MESSAGE);
            else ui::QMessageBox::information(&w_, title, USER_PRESET_EMPTY_NAME_MESSAGE);
            return std::nullopt;
        }
        return name;
    }

private:
    MainWindow &w_;
};

class MainWindowEffectTransferHost final : public EffectTransferHost {
public:
    explicit MainWindowEffectTransferHost(MainWindow &window) : w_(window), presets_(window) {}

    bool edit_blocked() override { return w_._edit_operation_blocked(); }
    void show_warning(const QString &title, const QString &text) override { w_._show_warning(title, text); }
    bool ask_question(const QString &title, const QString &text) override { return w_._ask_question(title, text); }
    void show_locked_layer_message() override { w_._show_locked_layer_message(); }
    void show_feature_notice(const QString &label) override { w_._engines->show_common_feature_notice(label); }
    void show_restricted_notice(const QString &feature) override {
        w_._engines->show_restricted_feature_notice(feature);
    }

    std::optional<QString> primary_clip_id() const override {
        std::optional<QString> primary = w_.project_model()->selected_layer_id();
        // An empty id is treated like no selection, so callers never receive an empty string as a
        // clip id.
        if (!primary || primary->isEmpty()) return std::nullopt;
        return primary;
    }
    QStringList selected_clip_ids() const override {
        QStringList ids(w_.project_model()->selected_layer_ids());
        const std::optional<QString> primary = w_.project_model()->selected_layer_id();
        // The primary clip stands in only when the list is empty: an empty list with primary c1
        // gives c1, while a list of c2 with primary c1 stays c2.
        if (ids.isEmpty() && primary && !primary->isEmpty()) ids.append(*primary);
        return ids;
    }
    // The pointer leads into the clip's runtime and is not owned by the caller; it must not be
    // used after that runtime is released. Both a missing entry and an empty runtime pointer give
    // null.
    const LayerState *clip(const QString &layer_id) const override {
        const auto *found = w_.layers.find(layer_id);
        return found && *found ? &(*found)->state : nullptr;
    }
    bool clip_locked(const QString &layer_id) const override { return w_._layer_is_locked(layer_id); }
    EffectClipContext clip_context(const QString &layer_id) const override {
        EffectClipContext context;
        const auto runtime = w_.layers.value(layer_id);
        // An unknown clip gets a default context rather than an error.
        if (!runtime) return context;
        std::tie(context.source_width, context.source_height) = w_._source_dimensions(*runtime);
        // Looks at the list of audio streams itself, not at the has_audio flag that the timeline
        // host reads.
        context.has_audio_stream = runtime->video_info && !runtime->video_info->audio_streams.isEmpty();
        return context;
    }
    // The inspector's features, so that its test override holds here too.
    EngineFeatures engine_features() const override { return w_._inspector->engine_features(); }
    std::pair<std::int64_t, std::int64_t> sequence_fps() const override {
        const ProjectState &state = w_.project_model()->state();
        // The rate stays a fraction, so 30000/1001 is passed on exactly and not rounded to 29.97.
        return {state.sequence_fps_num, state.sequence_fps_den};
    }

    std::optional<QByteArray> clipboard_effects() const override {
        const QClipboard *clipboard = QGuiApplication::clipboard();
        const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
        // Tests for the format first, so that a clipboard without effects gives nothing, while one
        // holding the format with no bytes gives an empty array.
        if (!data || !data->hasFormat(EFFECTS_CLIPBOARD_MIME_TYPE)) return std::nullopt;
        return data->data(EFFECTS_CLIPBOARD_MIME_TYPE);
    }
    void put_effects_on_clipboard(const QByteArray &bytes) override {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (!clipboard) return;
        auto *data = new QMimeData();  // the clipboard owns it
        data->setData(EFFECTS_CLIPBOARD_MIME_TYPE, bytes);
        // Replaces the whole clipboard content. Only the effects format was set, so no plain text
        // is offered to other programs.
        clipboard->setMimeData(data);
    }

    // The pasted effects reach the inspector's controls through the model's
    // announcement, so this is no inspector edit that keeps them.
    canvas::LayerEditResult run_edit(const canvas::LayerEdit &edit) override {
        return run_layer_edit(w_, edit, canvas::LayerEditStep::WholeProject);
    }
    // The order matters: a loaded player is destroyed first, then the preview path is cleared so
    // that the former preview is no longer named, and only then is a new proxy queued. The local
    // shared pointer keeps the runtime alive throughout.
    void restart_deinterlaced_preview(const QString &layer_id) override {
        const std::shared_ptr<LayerRuntime> runtime = w_.layers.value(layer_id);
        if (!runtime) return;
        if (runtime->media_loaded) w_._preview->destroy_preview_player(runtime, true);
        runtime->preview_source_path.reset();
        w_._queue_preview_proxy(runtime);
    }
    void reapply_clip_audio(const QString &layer_id) override {
        const auto runtime = w_.layers.value(layer_id);
        // Without a player there is nothing to apply the selection to, so the call does nothing.
        if (runtime && runtime->player) w_._preview->apply_audio_track_selection(runtime, false, w_.project_model()->project_position_ms());
    }
    void sync_players() override { w_._sync_overlay_players(w_.project_model()->project_position_ms(), true); }
    // The store is a member of this host, so the reference is valid only as long as the host is.
    EffectPresetStore &effect_presets() override { return presets_; }

private:
    MainWindow &w_;
    WindowEffectPresetStore presets_;
};

}  // namespace

// The caller owns the host, which keeps a reference to the window, as does the preset store inside
// it; the window must outlive both.
std::unique_ptr<EffectTransferHost> MainWindow::_make_effect_transfer_host(MainWindow &window) {
    return std::make_unique<MainWindowEffectTransferHost>(window);
}

void MainWindow::copy_selected_effects(const QString &category) { _effect_transfer->copy_selected_effects(category); }

void MainWindow::paste_effects_to_selected(const QString &category) {
    _effect_transfer->paste_effects_to_selected(category);
}

void MainWindow::_refresh_effect_user_preset_combo(const std::optional<QString> &selected_name) {
    _effect_transfer->refresh_preset_combo(selected_name);
}

}  // namespace velmora
