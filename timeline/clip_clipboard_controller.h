#pragma once
// Copy, cut and paste of clips through the system clipboard.  The
// controller reads the project as its model holds it and runs the plain
// rules of clip_clipboard.h as one edit through the model.  The host owns
// the clipboard, the boxes, the players and the history.
//
// With a text input focused, the keys act on its text instead.

#include "history/history_controller.h"
#include "core/host_services.h"
#include "project/project_model.h"
#include "project/project_state.h"
#include "timeline/clip_clipboard.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QMimeData;

namespace velmora::timeline {

enum class TextClipboardAction { Copy, Cut, Paste };

class ClipClipboardHost {
public:
    virtual ~ClipClipboardHost() = default;
    // True when no edit may run now; the host has said so itself.
    virtual bool edit_blocked() = 0;
    // Runs the action on the focused text input; false when none has the focus.
    virtual bool text_input_action(TextClipboardAction action) = 0;
    // The project as its model holds it.
    virtual const ProjectState &state() const = 0;
    // Runs `edit` over the project through its model, all or nothing (the
    // runtimes and views follow its announcement); an edit that changed
    // anything is recorded once, by `record` when given.
    virtual EditResult apply(const QString &label, const ProjectEdit &edit, const EditHint &hint = {},
                             const EditRecorder &record = {}) = 0;
    virtual const QMimeData *clipboard() const = 0;
    virtual void set_clipboard(std::unique_ptr<QMimeData> data) = 0;
    virtual std::int64_t playhead_ms() const = 0;
    // The layer panel's valid target track (none when off or locked).
    virtual std::optional<QString> layer_panel_target() = 0;
    virtual bool media_file_exists(const QString &path) const = 0;
    // A status message already translated.
    virtual void show_message(const QString &text, int timeout_ms) = 0;
    virtual void show_locked_message() = 0;
    // Boxes: the title is a source text, translated when shown; the text
    // is already translated and shown as plain text (it may hold paths).
    virtual void show_information(const QString &title, const QString &text) = 0;
    virtual void show_warning(const QString &title, const QString &text) = 0;
    virtual void finish_crop_and_pause() = 0;
    virtual void sync_players() = 0;
    // History.  Both bases are taken during the edit, while the model still
    // holds the project before it: `structural_base` is the committed
    // project the history shares (cheap), `editable_snapshot` a whole copy.
    virtual SnapshotPtr structural_base() = 0;
    virtual SnapshotPtr editable_snapshot() = 0;
    // A step naming only the removed clips.
    virtual void commit_removal(const QString &label, const SnapshotPtr &base, const QStringList &removed_ids) = 0;
    // A step over the clips changed and added, on a structural base.
    virtual void commit_targeted(const QString &label, const SnapshotPtr &base, const QStringList &changed_ids,
                                 const QStringList &added_ids) = 0;
    // A step from a whole copy of the project before the edit.
    virtual void commit_from_base(const QString &label, const SnapshotPtr &base, const SnapshotCommitOptions &options) = 0;
    // A whole-project step.
    virtual void commit(const QString &label) = 0;
    virtual void schedule_memory_cleanup(const QString &reason) = 0;
};

class ClipClipboardController {
public:
    // `generation`: the window's clipboard id, written on every copy.
    ClipClipboardController(ClipClipboardHost &host, HostServices &services, QString generation)
        : host_(host), services_(services), generation_(std::move(generation)) {}
    ClipClipboardController(const ClipClipboardController &) = delete;
    ClipClipboardController &operator=(const ClipClipboardController &) = delete;

    void copy_selected();
    void cut_selected();
    void paste_at_playhead();
    // The accepted payload on the clipboard, if any.
    std::optional<Json> accepted_payload() const;

private:
    // The selection (or the primary alone) limited to existing clips, and
    // how many were left out for their lock.
    std::pair<QStringList, int> copyable_ids(const ProjectState &state) const;
    void copy_ids(const ProjectState &state, const QStringList &ids, const std::optional<QString> &primary);

    ClipClipboardHost &host_;
    HostServices &services_;
    QString generation_;
};

}  // namespace velmora::timeline
