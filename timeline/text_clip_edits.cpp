#include "timeline/text_clip_edits.h"

#include <algorithm>

namespace velmora::timeline {

TextStyle text_style_of(const LayerState &clip) {
    // The dialog shows the size as an int.
    TextStyle style = clip.text_style;
    style.font_size = int(clip.text_style.font_size);
    return style;
}

bool apply_text_edit(LayerState &clip, const TextStyle &values, const QString &default_text,
                     const MinimumTextHeight &minimum_height) {
    TextStyle style = values;
    style.text = values.text.trimmed().isEmpty() ? default_text : values.text;
    if (style == clip.text_style) return false;
    const std::int64_t old_size = clip.text_style.font_size;
    if (style.font_size != old_size && old_size > 0) {
        const double scale = double(style.font_size) / double(old_size);
        clip.width = std::max(20.0, clip.width * scale);
        clip.height = std::max(20.0, clip.height * scale);
    }
    if (minimum_height)
        clip.height = std::max(clip.height, double(minimum_height(style.text, int(style.font_size), style.font_family, clip.width)));
    clip.text_style = style;
    clip.name = canvas::text_clip_name(style.text, default_text);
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
