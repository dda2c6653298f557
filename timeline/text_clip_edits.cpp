/*
 * Applies typed values to a text clip and builds the strings shown around such edits, working on
 * plain values alone. apply_text_edit takes a full style and apply_text_panel_commit just the
 * text; both change the clip in place, derive its name from the text and use the optional
 * minimum_height callback only to raise the box. Their bool, like the optional of accepted_rename,
 * tells the caller whether there is anything to record.
 */
#include "timeline/text_clip_edits.h"

#include "i18n/localization.h"

#include <QRegularExpression>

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
    // Compared after the default text is filled in, so blanking a clip that already shows the
    // default counts as no change.
    if (style == clip.text_style) return false;
    const std::int64_t old_size = clip.text_style.font_size;
    // Going from size 48 to 24 turns a 400 by 100 box into 200 by 50. An old size of 0 would be a
    // division by zero, so the box then keeps its size.
    if (style.font_size != old_size && old_size > 0) {
        const double scale = double(style.font_size) / double(old_size);
        clip.width = std::max(20.0, clip.width * scale);
        clip.height = std::max(20.0, clip.height * scale);
    }
    // Measured after the scaling, because the text wraps in the new width, not the old one.
    if (minimum_height)
        clip.height = std::max(clip.height, double(minimum_height(style.text, int(style.font_size), style.font_family, clip.width)));
    clip.text_style = style;
    clip.name = canvas::text_clip_name(style.text, default_text);
    return true;
}

QString text_panel_preview(const QString &text, const QString &fallback) {
    QStringList lines;
    // A Windows line break is folded to one character first; split as two, it would add an empty
    // line to the preview.
    for (const QString &line : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QRegularExpression(QStringLiteral("[\r\n]"))))
        lines.append(line.trimmed());
    QString preview = lines.join(QStringLiteral(" ↵ "));
    if (preview.size() > TEXT_PANEL_PREVIEW_MAX_CHARS)
        preview = preview.left(TEXT_PANEL_PREVIEW_MAX_CHARS - 3) + QChar(0x2026);
    return preview.isEmpty() ? fallback : preview;
}

QString text_panel_counter(qsizetype visible, qsizetype total, bool searching) {
    // The counter's word follows the interface's language.
    return searching ? velmora::tr_format(QStringLiteral("{0}/{1}件"), qint64(visible), qint64(total))
                     : velmora::tr_format(QStringLiteral("{0}件"), qint64(total));
}

bool text_panel_row_matches(const QString &needle, const QStringList &cells) {
    const QString folded = needle.trimmed().toCaseFolded();
    // The cells are searched as one string, so a needle with a blank in it can match across two
    // neighbouring cells.
    return folded.isEmpty() || cells.join(u' ').toCaseFolded().contains(folded);
}

int text_panel_inline_edit_delay_ms(int double_click_interval_ms) {
    // An interval of 400 gives 420; one of 200 gives 240, since 220 lies below the floor.
    return std::max(240, double_click_interval_ms + 20);
}

QString normalized_committed_text(const QString &text, const QString &fallback) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // Trimming only decides whether the text is blank; a text that is kept retains its outer
    // spaces.
    return out.trimmed().isEmpty() ? fallback : out;
}

bool apply_text_panel_commit(LayerState &clip, const QString &text, const QString &fallback,
                             const MinimumTextHeight &minimum_height) {
    const QString value = normalized_committed_text(text, fallback);
    if (value == clip.text_style.text) return false;
    clip.text_style.text = value;
    clip.name = canvas::text_clip_name(value, fallback);
    if (minimum_height) {
        const double least = minimum_height(value, int(clip.text_style.font_size), clip.text_style.font_family, clip.width);
        clip.height = std::max(clip.height, least);
    }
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
