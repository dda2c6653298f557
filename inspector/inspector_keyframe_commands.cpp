// The inspector controller, fourth part: the transform keyframe commands of
// the inspector's keyframe section (table, add or update at the playhead,
// delete the chosen row, seek by double-click) and of the timeline panel's
// two keyframe buttons with their long-press actions.  The rules
// (capabilities, the keyframe at the playhead, the values a keyframe takes,
// what a plain click picks) live in transform_keyframes.*; this file moves
// values between the clip, the controls and the host, one undo step per
// command.

#include "inspector/inspector_controller.h"

#include "canvas/transform_layer_item.h"
#include "core/clip_evaluation.h"
#include "core/model.h"
#include "i18n/localization.h"
#include "inspector/inspector_page.h"
#include "inspector/transform_keyframes.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace velmora::inspector {

void InspectorController::connect_keyframe_controls() {
    InspectorPage *p = page_;
    // Without a page there is nothing to connect, so this has to run after the page has been set.
    if (!p) return;
    connect(p->add_keyframe_button, &::QPushButton::clicked, this, [this] { add_or_update_keyframe(); });
    connect(p->delete_keyframe_button, &::QPushButton::clicked, this, [this] { delete_selected_keyframe(); });
    // Only the row matters: a double-click in any column seeks to that row's keyframe. With this
    // object as the context, the connections end when it is destroyed.
    connect(p->keyframe_table, &::QTableWidget::cellDoubleClicked, this, [this](int row, int) { seek_to_keyframe(row); });
    connect(p->add_audio_keyframe_button, &::QPushButton::clicked, this, [this] { add_or_update_audio_keyframe(); });
}

std::pair<bool, bool> InspectorController::selected_keyframe_capabilities() const {
    const LayerState *clip = host_.selected_clip();
    // Must come before the lock lookup, which reads the clip. The pair is ordered visual first,
    // then audio, and callers unpack it by position.
    if (!clip) return {false, false};
    const KeyframeCapabilities capabilities =
        keyframe_capabilities(clip, host_.track_locked(clip->track_id), host_.selected_media());
    return {capabilities.visual, capabilities.audio};
}

std::optional<qsizetype> InspectorController::keyframe_at_playhead(const QString &kind) const {
    const LayerState *clip = host_.selected_clip();
    if (!clip) return std::nullopt;
    // The playhead is put on the sequence's time grid before the search, and the tolerance comes
    // from the frame rate, so a keyframe slightly off the playhead still counts as being there.
    const std::int64_t target = host_.quantize_sequence_ms(host_.playhead_ms());
    const auto [fps_num, fps_den] = host_.sequence_fps();
    const std::int64_t tolerance = keyframe_delete_tolerance_ms(fps_num, fps_den);
    // The index belongs to the list searched here, so whoever uses it has to address the same
    // list. Any kind other than volume falls through to the transform keyframes.
    if (keyframe_kind_of(kind) == KeyframeKind::Volume) return keyframe_index_near(clip->audio_keyframes, target, tolerance);
    return keyframe_index_near(clip->keyframes, target, tolerance);
}

void InspectorController::refresh_keyframe_table() {
    if (!page_) return;
    fill_keyframe_table(*page_->keyframe_table, host_.selected_clip());
    refresh_audio_keyframe_table();
}

// Called only after an edit that changed something. The clip passed in must already show the
// result, because the emptiness test below decides whether the item goes back to its own box.
void InspectorController::finish_keyframe_edit(const LayerState &clip, bool volume) {
    if (volume) {
        refresh_audio_keyframe_table();
    } else {
        refresh_keyframe_table();
        // The per-tick pass places keyframed clips only; a clip that has
        // just lost its last transform keyframe goes back to its own box,
        // opacity and rotation here.
        if (clip.keyframes.isEmpty() && host_.selected_item()) host_.apply_clip_to_item(clip.layer_id);
    }
    host_.sync_players();
    load_controls();
}

void InspectorController::add_or_update_keyframe() {
    const LayerState *selected = host_.selected_clip();
    if (!selected) return;
    if (host_.track_locked(selected->track_id)) {
        host_.show_locked_layer_message();
        return;
    }
    const LayerState &clip = *selected;
    if (!clip.has_visual()) return;
    // Stays empty when the clip has no canvas item; keyframe_values_for_add gets the optional and
    // has to cope with both cases.
    std::optional<QRectF> item_rect;
    if (canvas::LayerItem *item = host_.selected_item()) item_rect = item->geometry_values();
    const std::int64_t playhead = host_.playhead_ms();
    const double position = double(playhead);
    // Without the page the boxes would show the clip's values at the
    // playhead; read those directly.
    const double opacity_percent =
        page_ ? double(page_->layer_opacity_spin->value()) : _interpolated_opacity(clip, position) * 100.0;
    // Rotation is taken as it is, while the interpolated opacity above is multiplied by 100 to
    // match the percent in its box: 0.35 is passed on as 35.
    const double rotation_box = page_ ? page_->layer_rotation_spin->value() : _interpolated_rotation(clip, position);
    const TransformKeyframeValues values = keyframe_values_for_add(clip, item_rect, playhead, opacity_percent, rotation_box);
    const QString layer_id = clip.layer_id;
    // ChangedClips goes with the edit and no history call follows, unlike the volume command,
    // which leaves the argument out and commits its own step at the end. A new command should
    // follow one pattern or the other.
    const canvas::LayerEditResult result = host_.run_edit(
        [&](canvas::LayerRecords &records) { return upsert_transform_keyframe(records, layer_id, playhead, values); },
        canvas::LayerEditStep::ChangedClips);
    // An edit that changed nothing skips the refresh of table, players and controls.
    if (result.changed()) finish_keyframe_edit(clip, false);
}

void InspectorController::add_or_update_audio_keyframe() {
    const double started = services_.now();
    const LayerState *selected = host_.selected_clip();
    if (!selected) return;
    if (host_.track_locked(selected->track_id)) {
        host_.show_locked_layer_message();
        return;
    }
    // The lock was ruled out just above, so false is passed for it and only the clip and its media
    // decide.
    if (!keyframe_capabilities(selected, false, host_.selected_media()).audio) return;
    // Copies: the edit road carries the clip back over the record.
    const QString layer_id = selected->layer_id;
    // Keeps the keyframe inside the clip: with a clip from 1000 to 5000 ms, a playhead at 6200
    // gives 5000. The std::max guards the bounds, since std::clamp is undefined when the upper one
    // is below the lower; an end before the start collapses to the start.
    const std::int64_t time_ms =
        std::clamp(host_.playhead_ms(), selected->start_ms, std::max(selected->start_ms, selected->end_ms));
    // Without the page the box would show the level heard there.
    const double gain = page_ ? _db_to_linear(page_->audio_volume_spin->value())
                              : _interpolated_volume(*selected, double(time_ms));
    // The gain handed over is linear. The volume box holds decibels and was converted above, while
    // the interpolated level is used as it comes.
    host_.run_edit([&](canvas::LayerRecords &records) { return upsert_volume_keyframe(records, layer_id, time_ms, gain); });
    refresh_audio_keyframe_table();
    host_.sync_players();
    // The clamp applies to the logged decibel figure only; the edit received the gain as it was.
    services_.record_metric(QStringLiteral("audio-keyframe"), started,
                            QStringLiteral("layer=%1 time=%2 db=%3")
                                .arg(layer_id)
                                .arg(time_ms)
                                .arg(_linear_to_db(std::clamp(gain, MIN_LINEAR_GAIN, MAX_LINEAR_GAIN)), 0, 'f', 1),
                            EDIT_METRIC_THRESHOLD_MS);
    host_.commit_history_for_clips(VOLUME_KEYFRAME_UPSERT_LABEL, {layer_id});
}

void InspectorController::delete_selected_keyframe() {
    const LayerState *clip = host_.selected_clip();
    // Tested ahead of the page and the row, so a locked clip gives its message even when no row is
    // chosen.
    if (clip && host_.track_locked(clip->track_id)) {
        host_.show_locked_layer_message();
        return;
    }
    if (!clip || !page_) return;
    ::QTableWidget *table = page_->keyframe_table;
    const QModelIndexList rows = table->selectionModel() ? table->selectionModel()->selectedRows() : QModelIndexList();
    if (rows.isEmpty()) return;
    // One keyframe is deleted per command. The selection model promises no order, so the topmost
    // row is searched for: with rows 4 and 2 selected, row 2 goes.
    const int row = std::min_element(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) {
                        return a.row() < b.row();
                    })->row();
    const ::QTableWidgetItem *cell = table->item(row, 0);
    if (!cell) return;
    // A table left behind by an edit elsewhere may name a time the clip no
    // longer has: then nothing changes and nothing is recorded.
    const QString layer_id = clip->layer_id;
    // The first column carries the keyframe's time in its user role, and the removal goes by that
    // time, not by the row number. seek_to_keyframe depends on the same data.
    const std::int64_t time_ms = cell->data(Qt::UserRole).toLongLong();
    const canvas::LayerEditResult result = host_.run_edit(
        [&](canvas::LayerRecords &records) { return remove_transform_keyframes_at(records, layer_id, time_ms); }, canvas::LayerEditStep::ChangedClips);
    if (result.changed()) finish_keyframe_edit(*clip, false);
}

void InspectorController::seek_to_keyframe(int row) {
    if (!page_) return;
    // item() returns null for a row that is out of range or has no cell, and then the playhead
    // stays put.
    if (const ::QTableWidgetItem *cell = page_->keyframe_table->item(row, 0))
        host_.seek_to(cell->data(Qt::UserRole).toLongLong());
}

void InspectorController::add_timeline_keyframe_auto() {
    const auto [visual, audio] = selected_keyframe_capabilities();
    // The choice is passed on by name, so "visual" and "audio" must remain words that
    // keyframe_kind_of understands. add_timeline_keyframe then checks the capabilities again for
    // itself.
    switch (auto_add_kind({visual, audio})) {
    case KeyframeKind::Transform: add_timeline_keyframe(QStringLiteral("visual")); break;
    case KeyframeKind::Volume: add_timeline_keyframe(QStringLiteral("audio")); break;
    case KeyframeKind::None: services_.show_status(KEYFRAME_ADD_NO_CLIP_MESSAGE, {}, KEYFRAME_STATUS_MS); break;
    }
}

void InspectorController::add_timeline_keyframe(const QString &kind) {
    const auto [visual, audio] = selected_keyframe_capabilities();
    // The kind is fixed by the caller here, so a clip that cannot take it gets a message and no
    // fallback to the other kind.
    if (keyframe_kind_of(kind) == KeyframeKind::Volume) {
        if (audio) add_or_update_audio_keyframe();
        else services_.show_status(KEYFRAME_NO_AUDIO_MESSAGE, {}, KEYFRAME_STATUS_MS);
        return;
    }
    if (visual) add_or_update_keyframe();
    else services_.show_status(KEYFRAME_NO_VISUAL_MESSAGE, {}, KEYFRAME_STATUS_MS);
}

void InspectorController::delete_timeline_keyframe_auto() {
    const auto [visual, audio] = selected_keyframe_capabilities();
    // The playhead is searched only for a kind the clip can take. The test asks whether an index
    // exists, not what it is, so a keyframe at index 0 counts.
    const bool transform_here = visual && keyframe_at_playhead(QStringLiteral("visual"));
    const bool volume_here = audio && keyframe_at_playhead(QStringLiteral("audio"));
    switch (auto_delete_kind({visual, audio}, transform_here, volume_here)) {
    case KeyframeKind::Transform: delete_timeline_keyframe(QStringLiteral("visual")); break;
    case KeyframeKind::Volume: delete_timeline_keyframe(QStringLiteral("audio")); break;
    case KeyframeKind::None: services_.show_status(KEYFRAME_DELETE_NO_CLIP_MESSAGE, {}, KEYFRAME_STATUS_MS); break;
    }
}

void InspectorController::delete_timeline_keyframe(const QString &kind) {
    const LayerState *clip = host_.selected_clip();
    if (!clip) return;
    if (host_.track_locked(clip->track_id)) {
        host_.show_locked_layer_message();
        return;
    }
    const KeyframeKind which = keyframe_kind_of(kind);
    const std::optional<qsizetype> index = keyframe_at_playhead(kind);
    // Again a test for presence: index 0 is a valid hit and goes on to the delete.
    if (!index) {
        services_.show_status(tr_format(KEYFRAME_NONE_AT_PLAYHEAD_TEMPLATE, velmora::tr(keyframe_kind_word(which))),
                                     KEYFRAME_STATUS_MS);
        return;
    }
    const QString layer_id = clip->layer_id;
    // The index was found in the list as it stands now, so no other edit may come between the
    // search and this call. Both the search and the removal take their list from the same kind.
    const canvas::LayerEditResult result = host_.run_edit(
        [&](canvas::LayerRecords &records) { return remove_keyframe_at_index(records, layer_id, which, *index); }, canvas::LayerEditStep::ChangedClips);
    // The flag picks the refresh: volume renews the audio table alone, otherwise the whole
    // keyframe table is refilled and the item may be put back.
    if (result.changed()) finish_keyframe_edit(*clip, which == KeyframeKind::Volume);
}

}  // namespace velmora::inspector
