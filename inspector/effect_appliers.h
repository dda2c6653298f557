#pragma once
// The effect category appliers: each lays one category of an effects
// payload (effects_payload.h) onto one clip record and answers whether a
// field it owns changed.  The payload has not been checked strictly, so
// every member is taken with a default, converted and clamped to the
// field's range; a member that does not read as a number leaves its field as
// it was (the transform, crop and perspective appliers then leave the whole
// clip as it was).  Times travel as ratios of the clip length: the
// transform, visual and audio appliers map them onto the target's own span
// and snap them to sequence frames.
//
// The appliers never look at the clip's kind (except the shape applier,
// which changes only shape clips) nor at its track lock: the paste and the
// preset apply gate both.  Engine gates are the appliers' own: a closed gate
// leaves the clip as it was and notes the notice in the context for the
// caller to show once.

#include "core/json.h"
#include "inspector/effect_categories.h"
#include "inspector/inspector_rules.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace velmora {
struct LayerState;
}

namespace velmora::inspector {

// What the appliers know besides the payload and the clip.
struct EffectApplyContext {
    std::int64_t fps_num = 30000;  // sequence frame rate, for snapping mapped times
    std::int64_t fps_den = 1001;
    std::int64_t source_width = 1;  // the target's source size in pixels (crop)
    std::int64_t source_height = 1;
    EngineFeatures features;
};

// The notices closed engine gates asked for, in the order they were met.
struct EffectApplyNotices {
    QStringList common_labels;           // "カラー調整", "色温度・色かぶり", "背景ぼかし", "ドロップシャドウ"
    bool perspective_restricted = false;  // the four-point warp is not usable
    void add_common(const QString &label) {
        if (!common_labels.contains(label)) common_labels.append(label);
    }
};

// A ratio (clamped to 0..1) of the clip's span as a time: start + round(D x
// ratio) with D = max(1, end - start), snapped to the nearest sequence frame
// and kept inside start..end.
std::int64_t effect_ratio_time(const LayerState &clip, double ratio, const EffectApplyContext &context);

bool apply_transform_effect_payload(LayerState &clip, const Json &transform, const EffectApplyContext &context);
bool apply_crop_effect_payload(LayerState &clip, const Json &crop, const EffectApplyContext &context);
bool apply_perspective_effect_payload(LayerState &clip, const Json &perspective, const EffectApplyContext &context,
                                      EffectApplyNotices &notices);
bool apply_shape_effect_payload(LayerState &clip, const Json &shape);
// The "visual" category: opacity, its keyframes and the picture fades.
bool apply_opacity_effect_payload(LayerState &clip, const Json &visual, const EffectApplyContext &context);
bool apply_color_effect_payload(LayerState &clip, const Json &color, const EffectApplyContext &context,
                                EffectApplyNotices &notices);
bool apply_chroma_effect_payload(LayerState &clip, const Json &chroma);
bool apply_blur_effect_payload(LayerState &clip, const Json &blur, const EffectApplyContext &context,
                               EffectApplyNotices &notices);
bool apply_shadow_effect_payload(LayerState &clip, const Json &shadow, const EffectApplyContext &context,
                                 EffectApplyNotices &notices);
bool apply_deinterlace_effect_payload(LayerState &clip, const Json &deinterlace);
bool apply_audio_effect_payload(LayerState &clip, const Json &audio, const EffectApplyContext &context);

// Whether a clip of this kind takes the category at all (the kind gate of
// paste and preset apply); `has_audio_stream` is the clip's probe fact.
bool effect_category_fits_clip(EffectCategory category, const LayerState &clip, bool has_audio_stream);

// Runs the applier of one category on one clip.
bool apply_effect_category(EffectCategory category, LayerState &clip, const Json &value,
                           const EffectApplyContext &context, EffectApplyNotices &notices);

}  // namespace velmora::inspector
