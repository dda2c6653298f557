#include "timeline/text_clip_edits.h"

#include <algorithm>

namespace velmora::timeline {

canvas::TextStyleArguments text_style_of(const LayerState &clip) {
    canvas::TextStyleArguments style;
    style.text = clip.text;
    style.font_size = int(clip.font_size);
    style.font_color = clip.font_color;
    style.font_family = clip.font_family;
    style.alignment = clip.text_alignment;
    style.vertical_alignment = clip.text_vertical_alignment;
    style.background_color = clip.text_background_color;
    style.background_opacity = clip.text_background_opacity;
    return style;
}

bool apply_text_edit(LayerState &clip, const canvas::TextStyleArguments &values, const QString &default_text,
                     const MinimumTextHeight &minimum_height) {
    const QString text = values.text.trimmed().isEmpty() ? default_text : values.text;
    const bool unchanged = text == clip.text && values.font_size == clip.font_size &&
                           values.font_color == clip.font_color && values.font_family == clip.font_family &&
                           values.background_color == clip.text_background_color &&
                           values.background_opacity == clip.text_background_opacity &&
                           values.alignment == clip.text_alignment &&
                           values.vertical_alignment == clip.text_vertical_alignment;
    if (unchanged) return false;
    const std::int64_t old_size = clip.font_size;
    if (values.font_size != old_size && old_size > 0) {
        const double scale = double(values.font_size) / double(old_size);
        clip.width = std::max(20.0, clip.width * scale);
        clip.height = std::max(20.0, clip.height * scale);
    }
    clip.text = text;
    clip.font_size = values.font_size;
    if (minimum_height)
        clip.height = std::max(clip.height, double(minimum_height(text, values.font_size, values.font_family, clip.width)));
    clip.font_color = values.font_color;
    clip.font_family = values.font_family;
    clip.text_background_color = values.background_color;
    clip.text_background_opacity = values.background_opacity;
    clip.text_alignment = values.alignment;
    clip.text_vertical_alignment = values.vertical_alignment;
    clip.name = canvas::text_clip_name(text, default_text);
    return true;
}

std::optional<QString> accepted_rename(const QString &current, const QString &entry, bool accepted) {
    const QString name = entry.trimmed();
    if (!accepted || name.isEmpty() || name == current) return std::nullopt;
    return name;
}

QString layer_add_placement_text(bool add_to_target, const std::optional<QString> &target_name,
                                 const std::function<QString(const QString &)> &translate) {
    if (!add_to_target) return translate(QStringLiteral("新規レイヤー"));
    if (target_name) return QStringLiteral("T: ") + *target_name;
    return translate(QStringLiteral("T: 未指定→新規レイヤー"));
}

}  // namespace velmora::timeline
