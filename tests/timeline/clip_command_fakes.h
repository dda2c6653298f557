/*
 * Lets clip commands run without a window: edits change the fixture's project state directly, and
 * their commits go to the fixture's history controller, so a test can undo and redo what a command
 * did. Requests that would reach the player, the canvas or the menus mostly become strings and
 * counters, which a test compares afterwards. Answers flow the other way: a test sets public
 * fields such as the reply to a question or the menu picker before it runs a command, and the
 * overrides hand them back.
 */
#pragma once
// A clip command host over an EditFixture for the tests of the clip
// commands and of ripple delete: the project is the fixture's state, the
// steps go to its real history, and what the window would show is recorded.

#include "editing_fixtures.h"
#include "support/fake_host_services.h"
#include "timeline/clip_command_controller.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::timeline::testing {

// A host over an EditFixture: the project is the fixture's state, steps go
// to its real history; what the window would show is recorded.
class ClipCommandFakeHost final : public ClipCommandHost {
public:
    // Status and message lines land in one list, in order: "text|ms".
    explicit ClipCommandFakeHost(EditFixture &fixture) : f(fixture) {
        // The callback keeps this host's address, so the host must stay where it was built for as
        // long as the services can report a status. It formats lines exactly as show_message()
        // does, so both sources can be compared as one sequence.
        services.on_status = [this](const velmora::testing::FakeHostServices::Status &status) {
            statuses << QStringLiteral("%1|%2").arg(status.text).arg(status.timeout_ms);
        };
    }
    // Held by reference: the fixture must outlive this host, and changes a test makes to its state
    // are seen here at once.
    EditFixture &f;
    bool blocked = false;
    velmora::testing::FakeHostServices services{true};
    std::int64_t position = 0;
    bool is_playing = false;
    int pauses = 0;
    // Id of the layer being cropped, empty outside crop mode. The test sets it itself, since
    // start_crop() only records the call.
    std::optional<QString> crop;
    QStringList crop_ends;  // "accepted" / "cancelled"
    QStringList statuses;  // source texts and filled messages alike
    QStringList infos;
    QStringList questions;
    bool answer = true;
    TrackAudioChoice restore_choice = TrackAudioChoice::TrackOnly;
    int restore_prompts = 0;
    QStringList log_lines;
    QStringList calls;
    std::optional<QString> target;
    QHash<QString, int> heights;
    int dirty = 0;
    QSet<QString> known;  // clips known to carry sound (beyond audio clips)
    QList<MenuEntry> shown_menu;
    // Picks the entry run_menu() acts on; a null result, or no function at all, counts as closing
    // the menu without a choice.
    std::function<const MenuEntry *(const QList<MenuEntry> &)> choose;
    std::optional<double> view_start;
    int scroll = 0;
    int scroll_maximum = 1000;

    bool edit_blocked() override { return blocked; }
    const ProjectState &state() const override { return f.host.state; }
    // The model's road over the fixture's state: all or nothing, a change is
    // recorded once (by the edit's recorder when it has one).
    EditResult apply(const QString &label, const ProjectEdit &edit, const EditHint &hint,
                     const EditRecorder &record) override {
        // The edit works on a copy, so a refusal leaves the fixture's state untouched. An edit
        // that changes nothing still returns applied but adds no history step. The lambda runs
        // only when no recorder was given; otherwise the recorder has to commit.
        return apply_edit_to(f.host.state, label, edit, hint, record, [this](const QString &l) { commit(l); });
    }
    void mark_edit_operation() override { calls << QStringLiteral("mark_edit"); }
    SnapshotPtr structural_base() override { return f.history->_structural_history_base_for_live_graph(); }
    // The qualification is needed: inside the class the bare name finds this member, which hides
    // the free function.
    SnapshotPtr editable_snapshot() override { return make_snapshot(velmora::editable_snapshot(f.host.state)); }
    void commit(const QString &label) override { f.history->_commit_history(label); }
    void commit_targeted(const QString &label, const SnapshotPtr &base, const QStringList &changed,
                         const QStringList &added) override {
        f.history->_commit_targeted_structural_layer_history(label, base, changed, added);
    }
    void commit_removal(const QString &label, const SnapshotPtr &base, const QStringList &removed) override {
        // Removed ids travel in the last argument, so the changed and added lists are passed
        // empty.
        f.history->_commit_targeted_structural_layer_history(label, base, {}, {}, removed);
    }
    void commit_from_base(const QString &label, const SnapshotPtr &base, const SnapshotCommitOptions &options) override {
        f.history->_commit_history_from_snapshots(label, base, nullptr, options);
    }
    QString last_commit_mode() const override {
        // The empty check must come first, because last() may not be called on an empty list.
        return f.history->undo_stack().isEmpty() ? QString() : f.history->undo_stack().last()->mode;
    }
    bool restoring_snapshot() const override { return false; }
    void mark_project_dirty() override { ++dirty; }
    void show_message(const QString &text, int ms) override { statuses << QStringLiteral("%1|%2").arg(text).arg(ms); }
    void show_information(const QString &title, const QString &text) override { infos << title + u'|' + text; }
    bool ask(const QString &title, const QString &text) override {
        questions << title + u'|' + text;
        return answer;
    }
    TrackAudioChoice ask_track_audio_restore(const QString &, int) override {
        ++restore_prompts;
        return restore_choice;
    }
    void log_performance(const QString &line) override { log_lines << line; }
    // Times stay plain milliseconds, so 1500 appears as "1500" in expected texts.
    QString format_time(std::int64_t ms) const override { return QString::number(ms); }
    std::int64_t playhead() const override { return position; }
    bool playing() const override { return is_playing; }
    void pause_playback() override {
        // Counts every request, even when playback is already stopped.
        ++pauses;
        is_playing = false;
    }
    void sync_players(bool) override { calls << QStringLiteral("sync"); }
    void cancel_cut_visual_handoffs() override { calls << QStringLiteral("cancel_cut_visual"); }
    void cancel_cut_audio_crossfade() override { calls << QStringLiteral("cancel_cut_audio"); }
    void select_layer(const std::optional<QString> &id) override {
        // Both selection fields change together; an empty id clears the primary layer and the
        // list.
        f.host.state.selected_layer_id = id;
        f.host.state.selected_layer_ids = id ? QStringList{*id} : QStringList{};
    }
    void select_layers(const QStringList &ids, const std::optional<QString> &primary) override {
        f.host.state.selected_layer_ids = ids;
        f.host.state.selected_layer_id = primary;
    }
    void inherit_split_media(const QString &left, const QString &right, std::int64_t) override {
        calls << QStringLiteral("inherit %1>%2").arg(left, right);
    }
    std::optional<QString> crop_layer_id() const override { return crop; }
    void finish_crop(bool accepted) override {
        if (!crop) return;
        // The id is copied before the reset, which would lose it. Crop mode is already over when
        // the commit below runs, so crop_layer_id() is empty by then.
        const std::optional<QString> cropped = crop;
        crop.reset();
        crop_ends << (accepted ? QStringLiteral("accepted") : QStringLiteral("cancelled"));
        // The canvas's end of crop mode: an accepted crop is its own step.
        if (!accepted) return;
        // The result of find() is used unchecked, so the cropped id must name a layer in the
        // state. A left crop of 0 becomes 10, which gives undo a visible difference to restore.
        f.host.state.layers.find(*cropped)->crop_left += 10;
        f.history->_commit_history(QStringLiteral("プレビュー上でクロップ"));
    }
    void start_crop(const QString &id) override { calls << QStringLiteral("start_crop ") + id; }
    void fit_selected() override { calls << QStringLiteral("fit"); }
    void set_export_enabled(bool enabled) override { calls << QStringLiteral("export %1").arg(enabled); }
    void schedule_memory_cleanup(const QString &reason) override { calls << QStringLiteral("cleanup ") + reason; }
    std::optional<double> view_start_ms() const override { return view_start; }
    void set_view_start_ms(std::int64_t ms) override { view_start = double(ms); }
    int vertical_scroll() const override { return scroll; }
    // With the default maximum of 1000, a request for 1500 leaves the scroll at 1000.
    void set_vertical_scroll(int value) override { scroll = std::min(value, scroll_maximum); }
    void set_playhead_keeping_view(std::int64_t ms) override {
        position = ms;
        calls << QStringLiteral("playhead %1").arg(ms);
    }
    void reuse_waveform(const QString &left, const QString &right) override {
        calls << QStringLiteral("waveform %1>%2").arg(left, right);
    }
    std::optional<QString> target_track() const override { return target; }
    // Really clears the target but records nothing, while toggle_target_track() records the call
    // and leaves the target as it was.
    void clear_target_track_quietly() override { target.reset(); }
    void toggle_target_track(const QString &id) override { calls << QStringLiteral("toggle_target ") + id; }
    void set_track_locked(const QString &id, bool locked) override {
        // Only the request is noted, as "lock <id> 1" or "lock <id> 0"; the track in the project
        // keeps its lock state.
        calls << QStringLiteral("lock %1 %2").arg(id).arg(locked);
    }
    void add_empty_track() override { calls << QStringLiteral("add_track"); }
    void store_track_height(const QString &id, int h) override { heights.insert(id, h); }
    bool known_audio(const LayerState &clip) const override {
        return clip.kind == ClipKind::Audio || known.contains(clip.layer_id);
    }
    void request_waveforms(const QStringList &) override {}
    MenuChoice run_menu(const QList<MenuEntry> &entries, const QPoint &) override {
        // Stored before the choice is made, so a test can inspect the menu even when nothing is
        // picked.
        shown_menu = entries;
        const MenuEntry *e = choose ? choose(entries) : nullptr;
        // A disabled entry gives the same default choice as a dismissed menu.
        if (!e || !e->enabled) return {};
        // The last value is the state after the click: true for a checkable entry that was
        // unchecked, false for one that was checked or cannot be checked.
        return {e->command, e->argument, e->checkable && !e->checked};
    }
    void fill_clip_menu_facts(const QString &, ClipMenuFacts &) const override {}
    void run_clip_menu_command(const QString &id, const MenuChoice &choice) override {
        // The command is recorded as its enum number, so reordering the enum changes the strings
        // tests compare.
        calls << QStringLiteral("command %1 %2 %3").arg(id).arg(int(choice.command)).arg(choice.argument);
    }
};

}  // namespace velmora::timeline::testing
