/*
 * Turns the copy, cut and paste keys into calls on the host and the plain clipboard rules. Copy
 * and cut pick clips through copyable_ids and write them through copy_ids; cut and paste then run
 * a single model edit whose recorder moves the players first and writes the history step after.
 * Cut reads the clipboard back before it deletes, and paste finishes its checks before it edits.
 * The results of an edit sit in locals captured by reference, so the recorder and the closing
 * message can read what the edit filled in.
 */
#include "timeline/clip_clipboard_controller.h"

#include "i18n/localization.h"
#include "media/media_values.h"
#include "timeline/clip_command_controller.h"
#include "timeline/clip_commands.h"
#include "timeline/track_editing.h"

#include <QMimeData>

namespace velmora::timeline {

namespace {

// History labels are stored as source texts, filled but not translated;
// the history translates them when it shows them.
QString history_label(const QString &template_text, qsizetype count) {
    // With a count of 3 the cut template becomes "3クリップをカット"; the count goes in as plain decimal
    // digits.
    return _format_template(template_text, {QString::number(count)});
}

}  // namespace

std::optional<Json> ClipClipboardController::accepted_payload() const {
    // Nothing is cached: the clipboard is read again on each call, which lets cut check its own
    // copy and lets paste see what is there now.
    return read_clipboard_payload(host_.clipboard());
}

std::pair<QStringList, int> ClipClipboardController::copyable_ids(const ProjectState &state) const {
    QStringList ids = state.selected_layer_ids;
    // The primary counts only when the selection list is empty. A selection of A, locked B, A
    // again and an id with no clip returns {A} and 1.
    if (ids.isEmpty() && state.selected_layer_id) ids.append(*state.selected_layer_id);
    QStringList kept;
    int locked = 0;
    for (const QString &id : ids) {
        // An id that names no clip is dropped without being counted, so the messages about locked
        // clips speak of existing clips only.
        if (!state.layers.contains(id) || kept.contains(id)) continue;
        if (layer_is_locked(state, id)) {
            ++locked;
            continue;
        }
        kept.append(id);
    }
    return {kept, locked};
}

void ClipClipboardController::copy_ids(const ProjectState &state, const QStringList &ids,
                                       const std::optional<QString> &primary) {
    auto data = std::make_unique<QMimeData>();
    // The payload is stored under the clip type alone, without a plain text form.
    data->setData(CLIPS_MIME_TYPE, clipboard_payload(state, ids, primary, generation_));
    host_.set_clipboard(std::move(data));
}

void ClipClipboardController::copy_selected() {
    // A focused text input takes the key first, and the clips stay off the clipboard. Copy does
    // not ask edit_blocked, as it leaves the project as it is.
    if (host_.text_input_action(TextClipboardAction::Copy)) return;
    const ProjectState &state = host_.state();
    const auto [ids, locked] = copyable_ids(state);
    // An empty list has two causes that need different messages: everything selected was locked,
    // or nothing usable was selected.
    if (ids.isEmpty()) {
        if (locked > 0) host_.show_locked_message();
        else host_.show_message(tr(QStringLiteral("コピーするクリップを選択してください。")), 3000);
        return;
    }
    if (locked > 0) host_.show_message(tr_format(QStringLiteral("ロック中の{0}クリップを除外してコピーします。"), locked), 4000);
    // The primary is named even when its own clip was left out for its lock.
    copy_ids(state, ids, state.selected_layer_id);
    host_.show_message(tr_format(QStringLiteral("{0}クリップをコピーしました。"), ids.size()), 3000);
}

void ClipClipboardController::cut_selected() {
    // The block is asked first, so a blocked edit also keeps the key from reaching a focused text
    // input.
    if (host_.edit_blocked()) return;
    if (host_.text_input_action(TextClipboardAction::Cut)) return;
    const double started = services_.now();
    // The ids are the controller's own copy of the selection, so they stay the same list for the
    // copy, the edit and the messages while the project changes.
    const auto [ids, locked] = copyable_ids(host_.state());
    if (ids.isEmpty()) {
        if (locked > 0) host_.show_locked_message();
        else host_.show_message(tr(QStringLiteral("カットするクリップを選択してください。")), 3000);
        return;
    }
    if (locked > 0) host_.show_message(tr_format(QStringLiteral("ロック中の{0}クリップを除外してカットします。"), locked), 4000);
    // Exactly these clips are copied; the primary stays when it is among them.
    const std::optional<QString> selected = host_.state().selected_layer_id;
    // If the primary is C, locked, and the copied clips are A and B, A becomes the payload's
    // primary. Taking the first id relies on the empty case having returned above.
    const std::optional<QString> primary = selected && ids.contains(*selected) ? selected : ids.first();
    copy_ids(host_.state(), ids, primary);
    // Deleting waits until the reader accepts what is on the clipboard. A payload it refuses, for
    // example one above CLIPBOARD_MAX_BYTES, ends the cut here with the clips still in the
    // project.
    if (!accepted_payload()) {
        host_.show_message(tr(QStringLiteral("クリップボードへのコピーに失敗したため、カットを中止しました。")), 5000);
        return;
    }
    // Comes after the check of the copy, so a cut that is called off leaves an active crop and the
    // playback alone.
    host_.finish_crop_and_pause();
    // A cut is a deletion of what was copied.  Its step is taken from the
    // project before the cut (the crop that was finished is in it), once the
    // players followed: from the committed project and the cut clips'
    // records when only clips went, else from a whole copy.
    DeleteResult cut;
    SnapshotPtr base;
    host_.apply(
        QString(),
        [&](ProjectState &state) -> std::optional<QString> {
            // The deletion runs before the base is chosen because its result decides which kind of
            // base is needed. The model still holds the old project at this point, so the base
            // does too.
            cut = delete_clips(state, ids);
            if (services_.has_sequence())
                base = cut.only_clips_removed ? host_.structural_base() : host_.editable_snapshot();
            return std::nullopt;
        },
        {}, [&](const QString &, const ChangeSet &) {
            host_.sync_players();
            const int removed = int(cut.deleted_ids.size());
            // Without a sequence no base was taken, and the cut stands without a history step.
            if (!base) return;
            const QString label = history_label(QStringLiteral("{0}クリップをカット"), removed);
            // This choice must match the one made when the base was taken: commit_removal works on
            // a structural base, commit_from_base on a whole copy.
            if (cut.only_clips_removed) host_.commit_removal(label, base, cut.deleted_ids);
            else host_.commit_from_base(label, base, removal_commit_options(removed));
        });
    const int n = int(cut.deleted_ids.size());
    host_.schedule_memory_cleanup(QStringLiteral("cut-clips"));
    services_.record_metric(QStringLiteral("cut-total"), started, QStringLiteral("clips=%1").arg(n),
                            EDIT_METRIC_THRESHOLD_MS);
    host_.show_message(
        tr_format(QStringLiteral("{0}クリップをカットしました。Ctrl+Vで再生ヘッド位置へ貼り付けられます。"), n), 5000);
}

void ClipClipboardController::paste_at_playhead() {
    if (host_.edit_blocked()) return;
    if (host_.text_input_action(TextClipboardAction::Paste)) return;
    const double started = services_.now();
    const QString title = QStringLiteral("クリップを貼り付け");
    if (!services_.has_sequence()) {
        host_.show_information(title, tr(QStringLiteral("先に動画を1本読み込んでシーケンスを作成してください。")));
        return;
    }
    const std::optional<Json> payload = accepted_payload();
    if (!payload) {
        host_.show_message(tr(QStringLiteral("貼り付け可能なVelmoraクリップがありません。")), 3000);
        return;
    }
    // Media files are checked through the host instead of the default check that
    // load_clipboard_content would use.
    const ClipboardContent content =
        load_clipboard_content(*payload, [this](const QString &path) { return host_.media_file_exists(path); });
    if (content.clips.isEmpty()) {
        host_.show_warning(title, tr(QStringLiteral("コピー内容を読み取れませんでした。")));
        return;
    }
    // One missing file refuses the whole paste; the clips that did load are not pasted by
    // themselves.
    if (!content.missing.isEmpty()) {
        host_.show_warning(QStringLiteral("素材が見つかりません"), missing_media_text(content.missing));
        return;
    }
    // The limit covers the clips already there plus the new ones, and reaching it exactly is
    // allowed: 99,990 and 10 pass, 99,990 and 11 do not. Both sizes are cast to the limit's
    // unsigned type before they are added.
    if (std::size_t(host_.state().layers.size()) + std::size_t(content.clips.size()) > CLIPBOARD_MAX_CLIPS) {
        host_.show_warning(title, tr(QStringLiteral("コピー内容を読み取れませんでした。")));
        return;
    }
    // Read once before the edit, so the closing message names the time the clips were pasted at
    // even if the playhead moves while the players follow.
    const std::int64_t playhead = host_.playhead_ms();
    const std::optional<QString> target = host_.layer_panel_target();
    const double create_started = services_.now();
    // Taken before apply, while the project is still without the pasted clips. If it comes back
    // null, the recorder falls back to a whole-project step.
    const SnapshotPtr base = host_.structural_base();
    PasteResult pasted;
    // The pasted clips all stay: one whose source cannot be read gets an
    // offline runtime, as a clip restored without its source does.
    host_.apply(
        QString(),
        [&](ProjectState &state) -> std::optional<QString> {
            pasted = paste_clipboard_content(state, content, playhead, target);
            return std::nullopt;
        },
        {}, [&](const QString &, const ChangeSet &changes) {
            services_.record_metric(QStringLiteral("paste-create"), create_started,
                                    QStringLiteral("requested=%1 created=%2 failed=0")
                                        .arg(content.clips.size())
                                        .arg(pasted.pasted_ids.size()),
                                    EDIT_METRIC_THRESHOLD_MS);
            const double sync_started = services_.now();
            host_.sync_players();
            services_.record_metric(QStringLiteral("paste-preview-sync"), sync_started, QString(),
                                    EDIT_METRIC_THRESHOLD_MS);
            const double history_started = services_.now();
            const QString label = history_label(QStringLiteral("{0}クリップを貼り付け"), int(pasted.pasted_ids.size()));
            // Pasted clips on the tracks there were, with at most the
            // stacking of others repaired: a step over those clips alone.
            // New tracks, or markers or jobs that moved, take the whole
            // project.
            const bool clips_only = base && changes.added_tracks.isEmpty() && changes.removed_tracks.isEmpty() &&
                                    changes.changed_tracks.isEmpty() && changes.removed_clips.isEmpty() &&
                                    !changes.markers && !changes.export_queue;
            if (clips_only) {
                // These are clips that were there before or were pasted, as long as the edit
                // reports them changed. Walking the project's own map gives the list the project's
                // clip order.
                QStringList restacked;
                for (const auto &[id, clip] : host_.state().layers)
                    if (changes.changed_clips.contains(id)) restacked << id;
                host_.commit_targeted(label, base, restacked, pasted.pasted_ids);
            } else {
                // Takes no base, unlike the targeted step, so it also serves when none could be
                // had.
                host_.commit(label);
            }
            services_.record_metric(QStringLiteral("paste-history"), history_started, QString(),
                                    EDIT_METRIC_THRESHOLD_MS);
        });
    const int made = int(pasted.pasted_ids.size());
    services_.record_metric(QStringLiteral("paste-total"), started, QStringLiteral("created=%1").arg(made),
                            EDIT_METRIC_THRESHOLD_MS);
    host_.show_message(tr_format(QStringLiteral("{0}クリップを再生ヘッド位置 {1} に貼り付けました。"), made,
                                 media::format_ms(double(playhead))),
                       4000);
}

}  // namespace velmora::timeline
