// The fade, volume, opacity and keyframe drags of the timeline widget.
#include "core/clip_evaluation.h"
#include "core/numeric.h"
#include "timeline/envelope_drag_interactions.h"
#include "timeline/timeline_widget.h"

#include <algorithm>
#include <cmath>

namespace velmora::timeline {

namespace {

// The hit tests report edge and channel as these words. A press compares them with IN and AUDIO
// alone, so another edge word counts as the out edge and another channel word as visual.
const QString IN = QStringLiteral("in");
const QString OUT = QStringLiteral("out");
const QString VISUAL = QStringLiteral("visual");
const QString AUDIO = QStringLiteral("audio");

// Free yields an empty string, so the mirrored drag state carries an empty axis until the drag has
// locked to a direction.
QString axis_word(DragAxis axis) {
    switch (axis) {
    case DragAxis::Horizontal: return QStringLiteral("horizontal");
    case DragAxis::Vertical: return QStringLiteral("vertical");
    case DragAxis::Free: break;
    }
    return QString();
}

// The clips a fade or line drag changes: the selection when it holds the
// pressed clip, else the pressed clip alone; only clips of the channel that
// the widget knows join.  The pressed clip comes first, the others by row
// and start so the request lists them in the order they are drawn.
std::vector<EnvelopeGroupClip> envelope_group(const TimelineWidget &widget, const QString &layer_id, FadeChannel channel) {
    const auto &records = widget._all_clip_records();
    QStringList others;
    if (widget.selected_layer_ids.contains(layer_id)) {
        for (const QString &id : widget.selected_layer_ids)
            if (id != layer_id && records.contains(id)) others << id;
    }
    // Row comes first, then start, then id: a clip on row 0 starting at 900 ms precedes one on row
    // 1 starting at 500 ms. The id settles ties, so two clips with the same row and start do not
    // depend on the order of the selection.
    std::sort(others.begin(), others.end(), [&records](const QString &a, const QString &b) {
        const ClipRecord &ra = records[a];
        const ClipRecord &rb = records[b];
        return std::tuple(ra.row, ra.clip->start_ms, a) < std::tuple(rb.row, rb.clip->start_ms, b);
    });
    // Added after the sort, so the pressed clip leads the list even when others lie on rows above
    // it. The check at the end compares the front of the group with this id.
    others.prepend(layer_id);
    std::vector<EnvelopeGroupClip> group;
    for (const QString &id : others) {
        const auto it = records.constFind(id);
        if (it == records.constEnd() || !it->clip) continue;
        const TimelineClip &c = *it->clip;
        // An audio drag needs a clip with an audio source, a visual one a clip with a picture.
        // Opacity line drags ask for the visual channel too. If the pressed clip itself fails
        // here, the group comes out empty.
        if (channel == FadeChannel::Audio ? !c.has_audio_source : !c.has_visual) continue;
        EnvelopeGroupClip g;
        g.layer_id = id;
        g.row = it->row;
        // This points at the live clip, which the moves write to. The values beside it are copies
        // from the moment of the press, and each move starts from those copies, so repeated moves
        // do not add up.
        g.clip = it->clip;
        g.clip_start = c.start_ms;
        g.clip_end = c.end_ms;
        std::tie(g.fade_in_ms, g.fade_out_ms) = clip_fade_pair(c, channel);
        // A volume of 0 or NaN counts as 1.0, and the result is held within the gain limits. NaN
        // has to be replaced before the clamp, because its comparisons are all false and
        // std::clamp would hand it back unchanged.
        g.volume = std::clamp(c.audio_volume == 0.0 || std::isnan(c.audio_volume) ? 1.0 : c.audio_volume, MIN_LINEAR_GAIN,
                              MAX_LINEAR_GAIN);
        g.audio_keyframes = audio_keyframes(c);
        g.opacity = clamp_opacity(c.opacity);
        g.opacity_keyframes = opacity_keyframes(c);
        group.push_back(std::move(g));
    }
    // A pressed clip the widget does not know makes no group at all.
    if (!group.empty() && group.front().layer_id != layer_id) group.clear();
    return group;
}

// Keyed by layer id and filled at the press. Later moves rewrite other fields of the drag state
// but leave this object alone, so it keeps the values from before the drag.
Json originals_json(const std::vector<EnvelopeGroupClip> &group) {
    Json originals = Json::object();
    for (const EnvelopeGroupClip &g : group) {
        Json volume_keys = Json::array();
        for (const VolumeKeyframe &k : g.audio_keyframes) volume_keys.push_back(Json{{"time_ms", k.time_ms}, {"volume", k.volume}});
        Json opacity_keys = Json::array();
        for (const OpacityKeyframe &k : g.opacity_keyframes)
            opacity_keys.push_back(Json{{"time_ms", k.time_ms}, {"opacity", k.opacity}});
        originals[g.layer_id.toStdString()] = Json{{"row", g.row},
                                                   {"clip_start", g.clip_start},
                                                   {"clip_end", g.clip_end},
                                                   {"fade_in_ms", g.fade_in_ms},
                                                   {"fade_out_ms", g.fade_out_ms},
                                                   {"volume", g.volume},
                                                   {"audio_keyframes", std::move(volume_keys)},
                                                   {"opacity", g.opacity},
                                                   {"opacity_keyframes", std::move(opacity_keys)}};
    }
    return originals;
}

// Ends a drag the same way for every kind: the tool cursor comes back and
// the rows repaint from freshly drawn images.
void finish_drag(TimelineWidget &widget) {
    // A move may have left a snap guide set, and nothing else on the release path clears it.
    // Callers reset their own drag state before coming here, and the request goes out after it.
    widget._snap_guide_ms.reset();
    widget._restore_tool_cursor();
    widget.clear_timeline_static_cache();
    widget.update();
}

}  // namespace

// The order of the tests is the priority where targets overlap: fade handles, then audio, then
// opacity. Keyframes are tested before the line of their kind, because they lie on it and the line
// would otherwise take the press. True means the press is used up, even when no drag was started.
bool TimelineWidget::_press_envelope_gesture(const QPointF &pos, Qt::KeyboardModifiers modifiers) {
    // A hit on a clip without a layer id is passed over: the next test runs.
    const auto usable = [](const ClipPtr &clip) { return clip && !clip->layer_id.isEmpty(); };
    if (const auto hit = _fade_handle_at(pos); hit && usable(hit->clip)) {
        // The constructor changes the selection before it knows whether a group exists. A drag
        // that is not valid is thrown away, yet the press still counts as handled, since the click
        // has already had its effect.
        auto drag = std::make_unique<FadeDragInteraction>(*this, hit->row, hit->clip,
                                                          hit->edge == IN ? FadeEdge::In : FadeEdge::Out,
                                                          hit->channel == AUDIO ? FadeChannel::Audio : FadeChannel::Visual,
                                                          modifiers);
        if (drag->valid()) _interaction = std::move(drag);
        return true;
    }
    if (const auto hit = _audio_keyframe_at(pos); hit && usable(hit->clip)) {
        // No validity test here: a keyframe drag builds no group and works on the hit clip alone.
        _interaction = std::make_unique<KeyframeDragInteraction>(*this, KeyframeDragInteraction::Kind::Volume, hit->row,
                                                                 hit->clip, hit->time_ms, pos, modifiers);
        return true;
    }
    if (const auto hit = _audio_volume_line_at(pos); hit && usable(hit->clip)) {
        auto drag = std::make_unique<LevelLineDragInteraction>(*this, LevelLineDragInteraction::Kind::Volume, hit->row,
                                                               hit->clip, hit->time_ms, hit->value, pos, modifiers);
        if (drag->valid()) _interaction = std::move(drag);
        return true;
    }
    if (const auto hit = _keyframe_at(pos); hit && usable(hit->clip)) {
        _interaction = std::make_unique<KeyframeDragInteraction>(*this, KeyframeDragInteraction::Kind::Opacity, hit->row,
                                                                 hit->clip, hit->time_ms, pos, modifiers);
        return true;
    }
    if (const auto hit = _opacity_line_at(pos); hit && usable(hit->clip)) {
        auto drag = std::make_unique<LevelLineDragInteraction>(*this, LevelLineDragInteraction::Kind::Opacity, hit->row,
                                                               hit->clip, hit->time_ms, hit->value, pos, modifiers);
        if (drag->valid()) _interaction = std::move(drag);
        return true;
    }
    return false;
}

bool TimelineWidget::_cancel_gesture_on_double_click() {
    if (!_interaction || !_interaction->cancel_on_double_click()) return false;
    // The interaction has already put its clip back and cleared its state in
    // cancel_on_double_click, which needs its members, so it can be destroyed only now.
    _interaction.reset();
    return true;
}

// ---- Fade drag ----------------------------------------------------------------------

FadeDragInteraction::FadeDragInteraction(TimelineWidget &widget, int row, const ClipPtr &clip, FadeEdge edge,
                                         FadeChannel channel, Qt::KeyboardModifiers modifiers)
    : TimelineInteraction(widget), edge_(edge), channel_(channel) {
    // The selection must change first, because envelope_group reads it. The other way round, the
    // group would be built from what was selected before this click.
    widget_._apply_click_selection(clip->layer_id, modifiers);
    group_ = envelope_group(widget_, clip->layer_id, channel_);
    // With no group the drag state stays unset and the cursor unchanged. Moving needs both the
    // pressed clip and the state, so such an object must not become the active interaction.
    if (group_.empty()) return;
    const EnvelopeGroupClip &p = pressed();
    // Copies the drag into the widget's own state. Each move dereferences it without a test, so it
    // has to exist from here until release resets it.
    widget_._fade_drag = Json{{"layer_id", p.layer_id.toStdString()},
                              {"row", row},
                              {"edge", (edge_ == FadeEdge::In ? IN : OUT).toStdString()},
                              {"channel", (channel_ == FadeChannel::Audio ? AUDIO : VISUAL).toStdString()},
                              {"clip_start", p.clip_start},
                              {"clip_end", p.clip_end},
                              {"fade_in_ms", p.fade_in_ms},
                              {"fade_out_ms", p.fade_out_ms},
                              {"originals", originals_json(group_)},
                              {"changes", Json::array()}};
    widget_.setCursor(Qt::SizeHorCursor);
    show_badge(edge_ == FadeEdge::In ? p.fade_in_ms : p.fade_out_ms, 1);
}

// The length is used for the text alone; the position comes from the fades now stored in the clip.
// A move therefore calls this after it has written the new fades.
void FadeDragInteraction::show_badge(std::int64_t length_ms, int clip_count) {
    const EnvelopeGroupClip &p = pressed();
    const TimelineClip &c = *p.clip;
    // Anchored at the handle as it is painted (an overlapping pair scaled down).
    const auto [fade_in, fade_out] = normalized_fades(c, channel_);
    // Fades are measured inwards from their own edge: in a clip from 1000 to 5000 ms, an 800 ms
    // fade-out puts the handle at 4200 ms. The saturating sums keep extreme times from
    // overflowing.
    const std::int64_t time = edge_ == FadeEdge::In ? sat_add(c.start_ms, fade_in) : sat_sub(c.end_ms, fade_out);
    const QRectF rect = widget_._clip_rect(p.row, c);
    const double y = channel_ == FadeChannel::Audio ? volume_y(rect, audio_effective_volume_at(c, double(time)))
                                                    : opacity_y(rect, opacity_at(c, double(time)));
    widget_._set_hover_inspector(fade_badge_text(channel_, edge_, length_ms, clip_count),
                                 QPointF(widget_._x_for_ms(double(time)), y),
                                 channel_ == FadeChannel::Audio ? AUDIO_LEVEL_ACCENT : VISUAL_FADE_ACCENT);
}

void FadeDragInteraction::move(const QPointF &pos, Qt::KeyboardModifiers modifiers) {
    const EnvelopeGroupClip &p = pressed();
    // The pointer time is held inside the pressed clip: with a clip from 1000 to 5000 ms, 5600
    // becomes 5000. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp does not allow.
    std::int64_t t = std::clamp(widget_._ms_for_x(pos.x()), p.clip_start, std::max(p.clip_start, p.clip_end));
    widget_._snap_guide_ms.reset();
    // Only the playhead snaps a fade, and only on request (Shift).
    const std::int64_t playhead = widget_.position_ms;
    // Alt overrides Shift and turns the snap off. The playhead must lie within the clip, both ends
    // included, and no further from the pointer than the snap radius converted to time.
    if (widget_._timeline_snap_enabled && modifiers.testFlag(Qt::ShiftModifier) && !modifiers.testFlag(Qt::AltModifier) &&
        p.clip_start <= playhead && playhead <= p.clip_end &&
        std::llabs(sat_sub(playhead, t)) <= widget_._snap_threshold_ms(SNAP_RADIUS_PX)) {
        t = playhead;
        widget_._snap_guide_ms = playhead;
    }
    // One length is worked out from the pressed clip and then offered to each clip of the group,
    // which gets a pair based on its own bounds. Both steps use the fades from the press, so the
    // result depends on where the pointer is and not on the path it took.
    const std::int64_t requested = requested_fade_length(edge_, t, p.clip_start, p.clip_end, p.fade_in_ms, p.fade_out_ms);
    QList<ClipFadeChange> changes;
    Json listed = Json::array();
    for (const EnvelopeGroupClip &g : group_) {
        const auto [fade_in, fade_out] = group_fade_pair(edge_, requested, g.clip_start, g.clip_end, g.fade_in_ms, g.fade_out_ms);
        // Written straight into the live clip, so the rows can show the new fade before any
        // request is sent.
        set_clip_fade_pair(*g.clip, channel_, fade_in, fade_out);
        changes.append(ClipFadeChange{g.layer_id, fade_in, fade_out, channel_});
        listed.push_back(Json{{"layer_id", g.layer_id.toStdString()}, {"fade_in_ms", fade_in}, {"fade_out_ms", fade_out}});
    }
    // Replaced as a whole on each move, so release sends the last state alone. The list stays
    // empty until the first move, which is how release recognises a plain click.
    request_.changes = changes;
    Json &state = *widget_._fade_drag;
    // Only the dragged edge is updated, and with the requested length; the lengths each clip
    // really received are in the changes.
    state[edge_ == FadeEdge::In ? "fade_in_ms" : "fade_out_ms"] = requested;
    state["changes"] = std::move(listed);
    show_badge(requested, int(changes.size()));
    widget_.update();
}

void FadeDragInteraction::release(const QPointF &, Qt::KeyboardModifiers) {
    widget_._fade_drag.reset();
    finish_drag(widget_);
    // A press without movement changed nothing and sends nothing.
    if (!request_.changes.isEmpty()) widget_.send_gesture([this] { Q_EMIT widget_.clip_fade_changed(request_); });
}

// ---- Volume and opacity line drags ----------------------------------------------------

LevelLineDragInteraction::LevelLineDragInteraction(TimelineWidget &widget, Kind kind, int row, const ClipPtr &clip,
                                                   std::int64_t time_ms, double value, const QPointF &pos,
                                                   Qt::KeyboardModifiers modifiers)
    : TimelineInteraction(widget), kind_(kind), press_time_(time_ms) {
    // Selecting comes before grouping here as well, since the group depends on the selection this
    // click leaves behind.
    widget_._apply_click_selection(clip->layer_id, modifiers);
    group_ = envelope_group(widget_, clip->layer_id, kind_ == Kind::Volume ? FadeChannel::Audio : FadeChannel::Visual);
    if (group_.empty()) return;
    const Json common{{"layer_id", clip->layer_id.toStdString()}, {"row", row}, {"press_time", time_ms}};
    Json state = common;
    if (kind_ == Kind::Volume) {
        // Kept in decibels so that a move can subtract it from the pointer's level. A line pressed
        // at gain 1.0 gives 0 dB.
        press_value_ = linear_to_db(value);
        state["press_db"] = press_value_;
    } else {
        press_value_ = clamp_opacity(value);
        state["press_opacity"] = press_value_;
    }
    state["originals"] = originals_json(group_);
    state["changes"] = Json::array();
    (kind_ == Kind::Volume ? widget_._volume_drag : widget_._opacity_drag) = std::move(state);
    widget_.setCursor(Qt::SizeVerCursor);
    // The count is 1 because no other clip has changed yet.
    show_badge(pos.x(), 1);
}

// The badge follows the pointer sideways but reads the level at the time of the press. It reads
// from the live clip, so after a move it shows the value that was stored, not the one the pointer
// asked for.
void LevelLineDragInteraction::show_badge(double x, int clip_count) {
    const EnvelopeGroupClip &p = pressed();
    const QRectF rect = widget_._clip_rect(p.row, *p.clip);
    if (kind_ == Kind::Volume) {
        const double effective = audio_effective_volume_at(*p.clip, double(press_time_));
        widget_._set_hover_inspector(level_badge_text(effective) + multi_clip_badge_suffix(clip_count),
                                     QPointF(x, volume_y(rect, effective)), AUDIO_LEVEL_ACCENT);
    } else {
        const double opacity = opacity_at(*p.clip, double(press_time_));
        widget_._set_hover_inspector(opacity_badge_text(opacity) + multi_clip_badge_suffix(clip_count),
                                     QPointF(x, opacity_y(rect, opacity)), OPACITY_LINE_ACCENT);
    }
}

void LevelLineDragInteraction::move(const QPointF &pos, Qt::KeyboardModifiers) {
    const EnvelopeGroupClip &p = pressed();
    const QRectF rect = widget_._clip_rect(p.row, *p.clip);
    Json listed = Json::array();
    int count = 0;
    if (kind_ == Kind::Volume) {
        // A shift in decibels: every level of the group moves by the same ratio.
        const double shift = linear_to_db(volume_for_y(rect, pos.y())) - press_value_;
        QList<ClipVolumeChange> changes;
        for (const EnvelopeGroupClip &g : group_) {
            ClipVolumeChange change{g.layer_id, shifted_volume(g.volume, shift), {}};
            std::vector<VolumeKeyframe> keys;
            // Keyframes shift by the same decibels as the clip's base volume, so the shape of the
            // curve is kept. A shift of -6 dB takes 1.0 to about 0.5 and 0.5 to about 0.25, before
            // any limit applies.
            for (const VolumeKeyframe &k : g.audio_keyframes) {
                keys.push_back({k.time_ms, shifted_volume(k.volume, shift)});
                // Reuses the value just stored, so the clip and the request cannot differ.
                change.audio_keyframes.append({k.time_ms, keys.back().volume});
            }
            g.clip->audio_volume = change.volume;
            g.clip->audio_keyframes = std::move(keys);
            listed.push_back(Json{{"layer_id", g.layer_id.toStdString()}, {"volume", change.volume}});
            changes.append(std::move(change));
        }
        // Counted before the list is moved into the request, after which its size could no longer
        // be relied on.
        count = int(changes.size());
        volume_request_.changes = std::move(changes);
        (*widget_._volume_drag)["changes"] = std::move(listed);
    } else {
        // Opacity shifts by a plain difference, not a ratio: pressed at 0.8 and dragged to 0.5,
        // the shift is -0.3, and a clip at 0.6 goes to 0.3.
        const double shift = opacity_for_y(rect, pos.y()) - press_value_;
        QList<ClipOpacityChange> changes;
        for (const EnvelopeGroupClip &g : group_) {
            ClipOpacityChange change{g.layer_id, shifted_opacity(g.opacity, shift), {}};
            std::vector<OpacityKeyframe> keys;
            for (const OpacityKeyframe &k : g.opacity_keyframes) {
                keys.push_back({k.time_ms, shifted_opacity(k.opacity, shift)});
                change.keyframe_opacities.append({k.time_ms, keys.back().opacity});
            }
            // The opacity in the change is optional, but it was filled a few lines above, so it
            // can be dereferenced here and in the listing below.
            g.clip->opacity = *change.opacity;
            g.clip->opacity_keyframes = std::move(keys);
            listed.push_back(Json{{"layer_id", g.layer_id.toStdString()}, {"opacity", *change.opacity}});
            changes.append(std::move(change));
        }
        count = int(changes.size());
        opacity_request_.changes = std::move(changes);
        (*widget_._opacity_drag)["changes"] = std::move(listed);
    }
    // Must follow the loops, because the badge reads its level from the clip they have just
    // changed.
    show_badge(pos.x(), count);
    widget_.update();
}

void LevelLineDragInteraction::release(const QPointF &, Qt::KeyboardModifiers) {
    // A line drag fills one of these two states according to its kind; resetting both saves a case
    // distinction.
    widget_._volume_drag.reset();
    widget_._opacity_drag.reset();
    finish_drag(widget_);
    // An empty request means the pointer never moved, so a click on the line selects the clip and
    // sends nothing. The lambda uses this object's members, so it has to run while the interaction
    // exists.
    if (kind_ == Kind::Volume && !volume_request_.changes.isEmpty())
        widget_.send_gesture([this] { Q_EMIT widget_.clip_volume_changed(volume_request_); });
    if (kind_ == Kind::Opacity && !opacity_request_.changes.isEmpty())
        widget_.send_gesture([this] { Q_EMIT widget_.clip_opacity_changed(opacity_request_); });
}

// ---- Volume and opacity keyframe drags ------------------------------------------------

KeyframeDragInteraction::KeyframeDragInteraction(TimelineWidget &widget, Kind kind, int row, const ClipPtr &clip,
                                                 std::int64_t time_ms, const QPointF &pos, Qt::KeyboardModifiers modifiers)
    : TimelineInteraction(widget), kind_(kind), layer_id_(clip->layer_id), row_(row), clip_(clip), old_time_(time_ms),
      new_time_(time_ms), press_(pos), clip_start_(clip->start_ms), clip_end_(clip->end_ms) {
    widget_._apply_click_selection(layer_id_, modifiers);
    if (kind_ == Kind::Volume) {
        // The interpolated value is the fallback; a stored keyframe at exactly this time replaces
        // it in the loop below.
        old_value_ = audio_volume_at(*clip_, double(time_ms));
        for (const VolumeKeyframe &k : audio_keyframes(*clip_)) {
            if (k.time_ms == time_ms) {
                old_value_ = k.volume;
                break;
            }
        }
    } else {
        // The clip may list a keyframe time that has no opacity keyframe of its own. The opacity
        // evaluated at that time then stands in as the old value.
        old_value_ = opacity_at(*clip_, double(time_ms));
        for (const OpacityKeyframe &k : clip_->opacity_keyframes) {
            if (k.time_ms == time_ms) {
                old_value_ = clamp_opacity(k.opacity);
                break;
            }
        }
        // Copies for cancel_on_double_click, which puts both lists back. Volume drags cannot be
        // cancelled that way, so they keep none.
        press_keyframes_ = clip_->keyframes;
        press_opacity_keyframes_ = clip_->opacity_keyframes;
    }
    new_value_ = old_value_;
    mirror_state();
    widget_.setCursor(Qt::SizeAllCursor);
    show_badge();
}

void KeyframeDragInteraction::mirror_state() {
    // The kind decides the key names, giving old_volume and new_volume or old_opacity and
    // new_opacity. The whole object is rebuilt on each call, so it must be called again after the
    // axis, time or value changes.
    const char *value_key = kind_ == Kind::Volume ? "volume" : "opacity";
    Json state{{"layer_id", layer_id_.toStdString()},
               {"row", row_},
               {"old_time", old_time_},
               {"new_time", new_time_},
               {std::string("old_") + value_key, old_value_},
               {std::string("new_") + value_key, new_value_},
               {"press_x", press_.x()},
               {"press_y", press_.y()},
               {"axis", axis_word(axis_).toStdString()},
               {"clip_start", clip_start_},
               {"clip_end", clip_end_}};
    (kind_ == Kind::Volume ? widget_._audio_keyframe_drag : widget_._keyframe_drag) = std::move(state);
}

// The two kinds differ: a volume badge shows the level heard after the fades, read from the clip
// at the new time, while an opacity badge shows the keyframe's own value.
void KeyframeDragInteraction::show_badge() {
    const QRectF rect = widget_._clip_rect(row_, *clip_);
    const double x = widget_._x_for_ms(double(new_time_));
    if (kind_ == Kind::Volume) {
        const double effective = audio_effective_volume_at(*clip_, double(new_time_));
        widget_._set_hover_inspector(level_badge_text(effective), QPointF(x, volume_y(rect, effective)),
                                     VOLUME_KEYFRAME_ACCENT);
    } else {
        widget_._set_hover_inspector(opacity_badge_text(new_value_), QPointF(x, opacity_y(rect, new_value_)),
                                     OPACITY_KEYFRAME_ACCENT);
    }
}

std::int64_t KeyframeDragInteraction::dragged_time(const QPointF &pos, Qt::KeyboardModifiers modifiers) {
    // Cleared before the early returns, so a guide from the previous move does not outlive its
    // snap.
    widget_._snap_guide_ms.reset();
    // A vertical lock returns the keyframe to the time of the press: one that had drifted from
    // 2000 to 2010 ms before the lock goes back to 2000.
    if (axis_ == DragAxis::Vertical) return old_time_;
    const std::int64_t t = std::clamp(widget_._ms_for_x(pos.x()), clip_start_, std::max(clip_start_, clip_end_));
    if (!widget_._timeline_snap_enabled || modifiers.testFlag(Qt::AltModifier)) return t;
    // Clip start and end are offered as snap targets without any key; Shift adds the playhead. Alt
    // has already returned above with the unsnapped time.
    const std::optional<std::int64_t> playhead =
        modifiers.testFlag(Qt::ShiftModifier) ? std::optional<std::int64_t>(widget_.position_ms) : std::nullopt;
    const auto target = keyframe_snap_target(t, clip_start_, clip_end_, playhead, widget_._snap_threshold_ms(SNAP_RADIUS_PX));
    if (!target) return t;
    widget_._snap_guide_ms = *target;
    return *target;
}

void KeyframeDragInteraction::apply_volume(std::int64_t time_ms, const QPointF &pos) {
    double volume = old_value_;
    // A horizontal drag keeps the old value untouched instead of passing it through the pixel
    // position. While the axis is still free, volume follows the pointer along with time, unlike
    // opacity.
    if (axis_ != DragAxis::Horizontal) {
        // The pointer names the level heard there; the keyframe takes what
        // gives that level through the fade at its new time.
        const double effective = volume_for_y(widget_._clip_rect(row_, *clip_), pos.y());
        // Where a fade lets half the level through, pointing at 0.4 calls for a keyframe of 0.8,
        // as long as that is within the limits.
        volume = audio_volume_from_effective(*clip_, double(time_ms), effective);
    }
    auto &keys = clip_->audio_keyframes;
    // The dragged keyframe is found by the time the last move gave it. Pressed at 1000 ms and
    // already moved to 1200, a move to 1300 removes the entry at 1200 and adds one at 1300. That
    // is why new_time_ is updated at the end.
    const std::int64_t current = new_time_;
    keys.erase(std::remove_if(keys.begin(), keys.end(), [current](const VolumeKeyframe &k) { return k.time_ms == current; }),
               keys.end());
    keys.push_back({time_ms, volume});
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.time_ms < b.time_ms; });
    new_time_ = time_ms;
    new_value_ = volume;
}

void KeyframeDragInteraction::apply_opacity(std::int64_t time_ms, const QPointF &pos) {
    // Until the drag locks vertically only the time follows the pointer.
    const double opacity = axis_ == DragAxis::Vertical ? opacity_for_y(widget_._clip_rect(row_, *clip_), pos.y()) : old_value_;
    // An opacity keyframe is held in two lists, the bare times and the time and opacity pairs.
    // Both have to move together, or the two would disagree about where it is.
    auto &times = clip_->keyframes;
    auto time_it = std::find(times.begin(), times.end(), new_time_);
    // The time from the last move is tried first, then the time from the press. If neither is in
    // the list, that list is left as it is; unlike the volume case, nothing is added.
    if (time_it == times.end()) time_it = std::find(times.begin(), times.end(), old_time_);
    if (time_it != times.end()) {
        *time_it = time_ms;
        std::sort(times.begin(), times.end());
    }
    auto &keys = clip_->opacity_keyframes;
    const auto at = [&keys](std::int64_t t) {
        return std::find_if(keys.begin(), keys.end(), [t](const OpacityKeyframe &k) { return k.time_ms == t; });
    };
    auto key_it = at(new_time_);
    if (key_it == keys.end()) key_it = at(old_time_);
    if (key_it != keys.end()) {
        *key_it = OpacityKeyframe{time_ms, opacity};
        std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.time_ms < b.time_ms; });
    }
    // Changed after both lists have been searched, since each search still needs the previous
    // time.
    new_time_ = time_ms;
    new_value_ = opacity;
}

void KeyframeDragInteraction::move(const QPointF &pos, Qt::KeyboardModifiers modifiers) {
    // The axis comes first, because the time and the value below both depend on it. The offset is
    // measured from the press and not from the last move, so slow drags add up to a direction too.
    axis_ = locked_axis(axis_, pos.x() - press_.x(), pos.y() - press_.y());
    const std::int64_t time = dragged_time(pos, modifiers);
    if (kind_ == Kind::Volume) apply_volume(time, pos);
    else apply_opacity(time, pos);
    // State and badge read the new time and value, so they follow the apply step.
    mirror_state();
    show_badge();
    widget_.update();
}

// Shared by release and cancel. It clears and repaints but sends nothing, which lets a cancelled
// drag end silently.
void KeyframeDragInteraction::end() {
    widget_._keyframe_drag.reset();
    widget_._audio_keyframe_drag.reset();
    finish_drag(widget_);
}

void KeyframeDragInteraction::release(const QPointF &, Qt::KeyboardModifiers) {
    end();
    // Sent also after a plain click: the receiver sees an unchanged keyframe.
    widget_.send_gesture([this] {
        // The receiver gets both the old and the new time, so it can find the keyframe it knows
        // and move it. Opacity is clamped once more on the way out.
        if (kind_ == Kind::Volume) Q_EMIT widget_.audio_keyframe_value_changed(layer_id_, old_time_, new_time_, new_value_);
        else Q_EMIT widget_.keyframe_value_changed(layer_id_, old_time_, new_time_, clamp_opacity(new_value_));
    });
}

bool KeyframeDragInteraction::cancel_on_double_click() {
    // Refusing leaves a volume drag running, and the widget keeps the interaction.
    if (kind_ != Kind::Opacity) return false;
    // Dropped without a request: the row shows the keyframe where it was.
    clip_->keyframes = press_keyframes_;
    // Both lists are restored before end() asks for the repaint, so the rows are drawn from the
    // clip as it was at the press.
    clip_->opacity_keyframes = press_opacity_keyframes_;
    end();
    return true;
}

}  // namespace velmora::timeline
