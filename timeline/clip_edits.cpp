/*
 * Applies timeline edits to the project state: clip moves and trims, moves of visual keyframes,
 * and changes of clip opacity and fades. The batch edits compute on copies and write them back
 * after their loop, so a skipped entry leaves no trace. Timing changes also use scratch tracks,
 * because a move can create tracks, and validate the state once everything is written back. The
 * keyframe move alters its clip in place, after its checks have passed. Clips on locked tracks are
 * left alone, and the results tell the caller what changed.
 */
#include "timeline/clip_edits.h"

#include "core/clip_evaluation.h"
#include "core/numeric.h"
#include "core/sequence_timecode.h"
#include "timeline/track_editing.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

namespace velmora::timeline {

// Limiting requested times to the timeline's range keeps extreme values out of the later sums and
// differences. The fallback is returned as given, without that limit.
std::int64_t request_ms(const std::optional<std::int64_t> &value, std::int64_t fallback) {
    return value ? std::clamp(*value, -TIMELINE_MAX_MS, TIMELINE_MAX_MS) : fallback;
}

namespace {

double finite_or(const std::optional<double> &value, double fallback) {
    return value && std::isfinite(*value) ? *value : fallback;
}

bool has_source_media(const LayerState &clip) {
    return clip.has_audio_source() || clip.kind == ClipKind::Base || clip.kind == ClipKind::Video;
}

// Keyframe times are timeline times, not offsets into the clip, so they must follow a move. The
// clip's new start and end have to be set first, because they form the clamp range; a keyframe
// pushed outside lands on the nearer edge.
void shift_keyframes(LayerState &clip, std::int64_t shift_ms) {
    for (KeyframeState &kf : clip.keyframes) kf.time_ms = std::clamp(sat_add(kf.time_ms, shift_ms), clip.start_ms, clip.end_ms);
    for (AudioKeyframeState &kf : clip.audio_keyframes)
        kf.time_ms = std::clamp(sat_add(kf.time_ms, shift_ms), clip.start_ms, clip.end_ms);
}

template <class List, class Pred>
void drop_keyframes_if(List &list, Pred pred) {
    list.erase(std::remove_if(list.begin(), list.end(), pred), list.end());
}

// Carries the sequence's frame rate as a fraction, so that moves and trims round to the same frame
// grid.
struct TimingContext {
    ProjectState &state;
    std::int64_t fps_num;
    std::int64_t fps_den;
    std::int64_t frame(std::int64_t ms) const { return sequence_timecode::frame_index_from_ms(ms, fps_num, fps_den); }
    std::int64_t ms(std::int64_t frame_index) const { return sequence_timecode::ms_from_frame_index(frame_index, fps_num, fps_den); }
    std::int64_t quantize(std::int64_t value) const { return sequence_timecode::quantize_ms(value, fps_num, fps_den); }
};

// Works in whole frames: the original edges become frame numbers, the shared frame delta is added,
// and the sums are turned back into ms. At 25 fps a clip from 1000 to 2000 ms spans frames 25 to
// 50; a delta of 5 gives 30 to 55, or 1200 to 2200 ms. Tracks are looked up and made in the
// scratch state, not in the project.
void apply_move(const TimingContext &ctx, ProjectState &tracks_state, QHash<QString, QString> &marker_tracks,
                TimingEditResult &result, LayerState &clip, const ClipTimingChange &entry, std::int64_t frame_delta) {
    const std::int64_t old_start = clip.start_ms;
    const std::int64_t s0 = ctx.frame(std::max<std::int64_t>(0, request_ms(entry.orig_start, clip.start_ms)));
    // A clip shorter than a frame still counts as one whole frame.
    const std::int64_t e0 = std::max(s0 + 1, ctx.frame(std::max<std::int64_t>(0, request_ms(entry.orig_end, clip.end_ms))));
    const std::int64_t s1 = std::max<std::int64_t>(0, s0 + frame_delta);
    const std::int64_t e1 = std::max(s1 + 1, e0 + frame_delta);
    // The start stays 1 ms below the maximum so that the end still has room after it.
    clip.start_ms = std::min(ctx.ms(s1), TIMELINE_MAX_MS - 1);
    clip.end_ms = std::clamp(ctx.ms(e1), clip.start_ms + 1, TIMELINE_MAX_MS);
    shift_keyframes(clip, clip.start_ms - old_start);

    track_for_state(tracks_state, clip);
    const QString target = entry.target_track_id.isEmpty() ? clip.track_id : entry.target_track_id;
    // A locked target refuses only the change of track; the clip keeps the new times set above.
    if (const TrackState *named = tracks_state.tracks.find(target); named && named->locked) return;
    if (target == NEW_FRONT_TRACK || target == NEW_BACK_TRACK) {
        // Entries naming the same marker share one new track, made at the first use. With track
        // orders 0 to 2, the front track gets 3 and the back track -1.
        if (!marker_tracks.contains(target)) {
            std::int64_t highest = 0, lowest = 0;
            bool first = true;
            for (const auto &[id, track] : tracks_state.tracks) {
                highest = first ? track.order : std::max(highest, track.order);
                lowest = first ? track.order : std::min(lowest, track.order);
                first = false;
            }
            CreateTrackOptions options;
            options.order = target == NEW_FRONT_TRACK ? highest + 1 : lowest - 1;
            const QString id = create_track(tracks_state, options).track_id;
            marker_tracks.insert(target, id);
            result.created_track_ids.append(id);
        }
        clip.track_id = marker_tracks.value(target);
    } else if (tracks_state.tracks.contains(target)) {
        // A target that names no track leaves the clip on the track it has.
        clip.track_id = target;
    }
}

// For a clip with media the in-point is moved and bounded first, and the start then follows the
// distance the in-point really travelled, so picture and edge stay together. At rate 2, with an
// in-point of 200, dragging the start from 1000 to 800 asks for 400 ms of source where 200 are
// left: the in-point stops at 0 and the start at 900.
void apply_start_trim(const TimingContext &ctx, LayerState &clip, std::int64_t new_start, std::int64_t orig_start) {
    const std::int64_t quantised = ctx.quantize(new_start);
    const std::int64_t delta = quantised - orig_start;
    if (has_source_media(clip)) {
        const double rate = std::max(0.01, clip.playback_rate);
        const std::int64_t magnitude = round_half_even_int(double(std::llabs(delta)) * rate);
        const std::int64_t source_delta = delta < 0 ? -magnitude : magnitude;
        // The in-point may run up to the out-point, else to the source's end;
        // a source of unknown length (0) bounds nothing on this side.
        std::int64_t upper = TIMELINE_MAX_MS;
        if (clip.source_out_ms > clip.source_in_ms) upper = std::max<std::int64_t>(0, clip.source_out_ms - 1);
        else if (clip.source_duration_ms > 0) upper = std::max<std::int64_t>(0, clip.source_duration_ms - 1);
        const std::int64_t candidate = std::clamp(sat_add(clip.source_in_ms, source_delta), std::int64_t(0), upper);
        const std::int64_t real_delta = candidate - clip.source_in_ms;
        const std::int64_t start = orig_start + round_half_even_int(double(real_delta) / std::max(0.25, rate));
        // The end stands still in a start trim, so the start stops 1 ms before it.
        clip.start_ms = std::clamp<std::int64_t>(start, 0, clip.end_ms - 1);
        clip.source_in_ms = candidate;
    } else {
        clip.start_ms = std::clamp<std::int64_t>(quantised, 0, clip.end_ms - 1);
    }
    const std::int64_t start = clip.start_ms;
    // Keyframes cut off by the trim are removed, not pulled to the edge as in a move; one exactly
    // at the new start stays.
    drop_keyframes_if(clip.keyframes, [start](const KeyframeState &kf) { return kf.time_ms < start; });
    drop_keyframes_if(clip.audio_keyframes, [start](const AudioKeyframeState &kf) { return kf.time_ms < start; });
}

// The source left after the in-point caps the length. With 10000 ms of source, an in-point of 2000
// and rate 2, a clip starting at 1000 can last 4000 ms, so a requested end of 6000 becomes 5000
// and the out-point becomes 10000.
void apply_end_trim(const TimingContext &ctx, LayerState &clip, std::int64_t new_end, std::int64_t orig_start) {
    const std::int64_t quantised = std::max(orig_start + 1, ctx.quantize(new_end));
    if (has_source_media(clip) && clip.source_duration_ms > 0) {
        const double rate = std::max(0.01, clip.playback_rate);
        const std::int64_t longest = std::max<std::int64_t>(
            1, round_half_even_int(double(clip.source_duration_ms - clip.source_in_ms) / std::max(0.25, rate)));
        clip.end_ms = std::max(clip.start_ms + 1, std::min(quantised, clip.start_ms + longest));
        // The out-point is derived from the final length, so the end must be bounded before this
        // step. The minimum stops rounding from carrying it past the source.
        clip.source_out_ms = std::min(clip.source_duration_ms,
                                      clip.source_in_ms + round_half_even_int(double(clip.end_ms - clip.start_ms) * rate));
    } else {
        // No source, or a source that reported no length: only the clip's
        // own start bounds the end.  An out-point that was set follows the
        // new length so the played span stays the clip's span.
        clip.end_ms = std::clamp(quantised, clip.start_ms + 1, TIMELINE_MAX_MS);
        if (has_source_media(clip) && clip.source_out_ms > clip.source_in_ms) {
            const double rate = std::max(0.01, clip.playback_rate);
            clip.source_out_ms = clip.source_in_ms + round_half_even_int(double(clip.end_ms - clip.start_ms) * rate);
        }
    }
    const std::int64_t end = clip.end_ms;
    // A keyframe exactly at the new end stays.
    drop_keyframes_if(clip.keyframes, [end](const KeyframeState &kf) { return kf.time_ms > end; });
    drop_keyframes_if(clip.audio_keyframes, [end](const AudioKeyframeState &kf) { return kf.time_ms > end; });
}

// Start and end trims mixed in one request still read as trimming; a move together with a trim
// gets the general wording.
QString timing_label(const std::set<ClipDragMode> &modes, qsizetype count) {
    const QString n = QString::number(count);
    if (modes == std::set<ClipDragMode>{ClipDragMode::Move}) return n + QStringLiteral("クリップを一括移動");
    const bool trims_only = std::all_of(modes.begin(), modes.end(), [](ClipDragMode m) {
        return m == ClipDragMode::Start || m == ClipDragMode::End;
    });
    if (trims_only) return n + QStringLiteral("クリップを一括トリミング");
    return n + QStringLiteral("クリップを一括編集");
}

}  // namespace

TimingEditResult apply_clips_timing_changes(ProjectState &state, const ClipTimingRequest &request) {
    TimingEditResult result;
    const QList<ClipTimingChange> &changes = request.changes;
    const TimingContext ctx{state, state.sequence_fps_num, state.sequence_fps_den};

    // The first move entry sets one frame delta for all moved clips, and the new starts of later
    // move entries do not matter. Rounding clip by clip could change the gaps inside the group by
    // a frame. At 25 fps, a move from 1000 to 1200 ms gives a delta of 5.
    std::int64_t frame_delta = 0;
    for (const ClipTimingChange &entry : changes) {
        if (entry.mode != ClipDragMode::Move) continue;
        const std::int64_t orig = std::max<std::int64_t>(0, request_ms(entry.orig_start, 0));
        const std::int64_t moved = std::max<std::int64_t>(0, request_ms(entry.new_start, orig));
        frame_delta = ctx.frame(moved) - ctx.frame(orig);
        break;
    }

    // Everything is computed on copies: the tracks in a scratch state, the
    // clips in a staging list, and written back only at the end.
    ProjectState tracks_state;
    tracks_state.tracks = state.tracks;
    QHash<QString, QString> marker_tracks;
    std::vector<std::pair<QString, LayerState>> staged;
    QHash<QString, qsizetype> staged_index;

    for (const ClipTimingChange &entry : changes) {
        const QString &layer_id = entry.layer_id;
        // A clip named twice continues from its staged copy, so the second entry builds on the
        // first. The pointer may lead into the staging list and must not be read once an element
        // has been added there.
        const LayerState *current = staged_index.contains(layer_id) ? &staged[std::size_t(staged_index.value(layer_id))].second
                                                                    : state.layers.find(layer_id);
        if (!current || track_is_locked(tracks_state, current->track_id)) continue;
        const ClipDragMode mode = entry.mode;
        LayerState clip = *current;
        const QString old_track = clip.track_id;
        const std::int64_t orig_start = std::max<std::int64_t>(0, request_ms(entry.orig_start, clip.start_ms));
        const std::int64_t new_start = std::max<std::int64_t>(0, request_ms(entry.new_start, clip.start_ms));
        // An end at or before the new start is raised to 1 ms after it.
        const std::int64_t new_end = std::max(new_start + 1, request_ms(entry.new_end, clip.end_ms));
        result.modes.insert(mode);
        if (mode == ClipDragMode::Move) {
            apply_move(ctx, tracks_state, marker_tracks, result, clip, entry, frame_delta);
        } else if (mode == ClipDragMode::Start) {
            apply_start_trim(ctx, clip, new_start, orig_start);
        } else {
            // An end trim measures from the clip's current start, not from the original start in
            // the request.
            apply_end_trim(ctx, clip, new_end, clip.start_ms);
        }
        if (clip == *current) continue;
        if (clip.track_id != old_track) {
            result.affected_track_ids.insert(old_track);
            result.affected_track_ids.insert(clip.track_id);
        }
        // A moved in-point changes which part of the source the clip shows, so its thumbnails are
        // reported for a reset.
        if (mode == ClipDragMode::Start && (clip.kind == ClipKind::Base || clip.kind == ClipKind::Video) &&
            clip.source_in_ms != current->source_in_ms)
            result.thumbnail_reset_ids.append(layer_id);
        if (!result.changed_ids.contains(layer_id)) result.changed_ids.append(layer_id);
        if (staged_index.contains(layer_id)) {
            staged[std::size_t(staged_index.value(layer_id))].second = std::move(clip);
        } else {
            staged_index.insert(layer_id, qsizetype(staged.size()));
            staged.emplace_back(layer_id, std::move(clip));
        }
    }
    // Tracks made so far exist only in the scratch state and vanish with it; the project has not
    // been touched yet.
    if (result.changed_ids.isEmpty()) {
        result.modes.clear();
        result.created_track_ids.clear();
        return result;
    }
    // Tracks made for a marker but left empty by skipped entries stay out.
    QStringList used_created;
    for (const QString &id : result.created_track_ids) {
        const bool used = std::any_of(staged.begin(), staged.end(), [&](const auto &pair) { return pair.second.track_id == id; });
        if (used) used_created.append(id);
        else tracks_state.tracks.erase(id);
    }
    result.created_track_ids = used_created;
    for (const QString &id : used_created) result.affected_track_ids.insert(id);

    // Validation has to wait until tracks and clips are both in place, because a staged clip may
    // name a track that existed only in the scratch state until here.
    state.tracks = std::move(tracks_state.tracks);
    for (auto &[id, clip] : staged) state.layers.at(id) = std::move(clip);
    validate_timeline_state(state);
    result.label = timing_label(result.modes, result.changed_ids.size());
    return result;
}

// A single change takes the batch path, so locks, frame rounding and labels follow the same rules.
TimingEditResult apply_layer_timing_change(ProjectState &state, const ClipTimingChange &change) {
    return apply_clips_timing_changes(state, ClipTimingRequest{{change}});
}

// The checks come before the first write, so an early return leaves the clip unchanged. The target
// time is filled in once the keyframe is found, so collision and unchanged results carry it too.
KeyframeEditResult move_visual_keyframe(ProjectState &state, const QString &layer_id, std::int64_t old_ms,
                                        std::int64_t new_ms, std::optional<double> opacity) {
    KeyframeEditResult result;
    LayerState *clip = state.layers.find(layer_id);
    if (!clip) return result;
    if (track_is_locked(state, clip->track_id)) {
        result.outcome = KeyframeEditOutcome::Locked;
        result.message = LOCKED_LAYER_MESSAGE;
        return result;
    }
    old_ms = std::clamp(old_ms, -TIMELINE_MAX_MS, TIMELINE_MAX_MS);
    new_ms = std::clamp(new_ms, -TIMELINE_MAX_MS, TIMELINE_MAX_MS);
    qsizetype index = -1;
    for (qsizetype i = 0; i < clip->keyframes.size(); ++i) {
        // The first keyframe within 2 ms of the old time is taken: a request for 1002 finds one at
        // 1000, a request for 1003 does not.
        if (std::llabs(clip->keyframes[i].time_ms - old_ms) <= 2) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        result.outcome = KeyframeEditOutcome::NoKeyframe;
        return result;
    }
    const std::int64_t target = std::clamp(new_ms, clip->start_ms, clip->end_ms);
    result.target_ms = target;
    for (qsizetype i = 0; i < clip->keyframes.size(); ++i) {
        // The moved keyframe is left out of the test, or a shift of 1 or 2 ms would collide with
        // itself. Another keyframe at 1502 blocks a target of 1500; one at 1503 does not.
        if (i != index && std::llabs(clip->keyframes[i].time_ms - target) <= 2) {
            result.outcome = KeyframeEditOutcome::Collision;
            result.message = KEYFRAME_COLLISION_MESSAGE;
            return result;
        }
    }
    KeyframeState &kf = clip->keyframes[index];
    // A value that is not finite keeps the keyframe's present opacity, as a missing one does.
    const double new_opacity = opacity ? std::clamp(std::isfinite(*opacity) ? *opacity : kf.opacity, 0.0, 1.0) : kf.opacity;
    // Time has to match exactly, while an opacity difference up to 0.0005 counts as none.
    if (kf.time_ms == target && std::abs(new_opacity - kf.opacity) <= 0.0005) {
        result.outcome = KeyframeEditOutcome::Unchanged;
        return result;
    }
    kf.time_ms = target;
    kf.opacity = new_opacity;
    // Sorting restores ascending time after the keyframe may have passed its neighbours. The
    // reference above names a position in the list, so both writes must come before the sort.
    std::stable_sort(clip->keyframes.begin(), clip->keyframes.end(),
                     [](const KeyframeState &a, const KeyframeState &b) { return a.time_ms < b.time_ms; });
    result.outcome = KeyframeEditOutcome::Changed;
    return result;
}

ValueEditResult apply_clip_opacity_changes(ProjectState &state, const ClipOpacityRequest &request) {
    ValueEditResult result;
    std::vector<std::pair<QString, LayerState>> staged;
    for (const ClipOpacityChange &entry : request.changes) {
        const QString &id = entry.layer_id;
        const LayerState *current = state.layers.find(id);
        if (!current || track_is_locked(state, current->track_id) || !current->has_visual()) continue;
        LayerState clip = *current;
        bool changed = false;
        // A missing or non-finite opacity keeps the clip's own, so a request can change keyframes
        // alone.
        const double opacity = std::clamp(finite_or(entry.opacity, clip.opacity), 0.0, 1.0);
        if (std::abs(opacity - clip.opacity) > 0.0005) changed = true;
        clip.opacity = opacity;
        // Keyframes are matched by exact time, without the 2 ms tolerance of a keyframe move. If a
        // time is given twice, the later value wins, and a time without a keyframe has no effect.
        QHash<std::int64_t, double> by_time;
        for (const auto &[time_ms, value] : entry.keyframe_opacities)
            by_time.insert(request_ms(time_ms, 0), std::clamp(finite_or(value, 1.0), 0.0, 1.0));
        for (KeyframeState &kf : clip.keyframes) {
            const auto it = by_time.constFind(kf.time_ms);
            if (it == by_time.constEnd()) continue;
            if (std::abs(*it - kf.opacity) > 0.0005) changed = true;
            kf.opacity = *it;
        }
        // Differences up to 0.0005 do not make a change by themselves, but they are written along
        // with a larger one.
        if (!changed) continue;
        result.changed_ids.append(id);
        staged.emplace_back(id, std::move(clip));
    }
    for (auto &[id, clip] : staged) state.layers.at(id) = std::move(clip);
    const qsizetype n = result.changed_ids.size();
    // With no changed clip the label stays empty.
    if (n == 1) result.label = QStringLiteral("タイムライン上でクリップの不透明度を変更");
    else if (n > 1) result.label = QString::number(n) + QStringLiteral("クリップの不透明度を一括変更");
    return result;
}

// The caller supplies the test for an audio stream; without one, audio fades are skipped. Visual
// fades need only a clip with a picture.
ValueEditResult apply_clip_fade_changes(ProjectState &state, const ClipFadeRequest &request,
                                        const std::function<bool(const LayerState &)> &has_audio_stream) {
    ValueEditResult result;
    std::vector<std::pair<QString, LayerState>> staged;
    std::set<QString> channels;
    for (const ClipFadeChange &entry : request.changes) {
        const QString &id = entry.layer_id;
        const LayerState *current = state.layers.find(id);
        if (!current || track_is_locked(state, current->track_id)) continue;
        LayerState clip = *current;
        // A length of at least 1 goes into the fade calculation even when the clip's end does not
        // lie after its start. Negative fade requests count as 0.
        const std::int64_t length = std::max<std::int64_t>(1, clip.end_ms - clip.start_ms);
        const auto [fade_in, fade_out] = _normalized_fade_pair(length, std::max<std::int64_t>(0, request_ms(entry.fade_in_ms, 0)),
                                                               std::max<std::int64_t>(0, request_ms(entry.fade_out_ms, 0)));
        // The channel names are also the result's words.
        const QString channel = entry.channel == FadeChannel::Audio ? QStringLiteral("audio") : QStringLiteral("visual");
        if (channel == QStringLiteral("visual") && clip.has_visual()) {
            clip.visual_fade_in_ms = fade_in;
            clip.visual_fade_out_ms = fade_out;
        } else if (channel == QStringLiteral("audio") && clip.has_audio_source() && has_audio_stream && has_audio_stream(clip)) {
            clip.fade_in_ms = fade_in;
            clip.fade_out_ms = fade_out;
        }
        // An entry for a channel the clip lacks leaves the copy equal and ends here, so that
        // channel stays out of the result and the label.
        if (clip == *current) continue;
        channels.insert(channel);
        result.changed_ids.append(id);
        staged.emplace_back(id, std::move(clip));
    }
    for (auto &[id, clip] : staged) state.layers.at(id) = std::move(clip);
    // The set is sorted, so audio comes before visual whatever the order of the entries.
    for (const QString &c : channels) result.channels.append(c);
    // Changes on both channels get the general word for a fade.
    const QString fade = channels == std::set<QString>{QStringLiteral("audio")}    ? QStringLiteral("音声フェード")
                         : channels == std::set<QString>{QStringLiteral("visual")} ? QStringLiteral("映像フェード")
                                                                                   : QStringLiteral("フェード");
    const qsizetype n = result.changed_ids.size();
    if (n == 1) result.label = QStringLiteral("タイムライン上で%1を変更").arg(fade);
    else if (n > 1) result.label = QStringLiteral("%1クリップの%2を一括変更").arg(n).arg(fade);
    return result;
}

}  // namespace velmora::timeline
