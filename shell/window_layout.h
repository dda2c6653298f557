#pragma once
// Small rules of the main window's layout, free of widgets: the preview
// quality items and the start-up profile switch, the preview zoom items and
// the nearest-item choice, the hidden timeline zoom combo's labels, and the
// header's project text.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

namespace velmora {

// The preview quality items (source texts), lightest first.
const QStringList &PREVIEW_QUALITY_ITEMS();
// The quality item the NOVUE_PREVIEW_PROFILE value selects (trimmed,
// lower-cased); none for an unset or unknown value.
std::optional<QString> preview_quality_for_profile(const QString &environment_value);

// The preview zoom items: label (source text) and zoom factor.
const QList<std::pair<QString, double>> &PREVIEW_ZOOM_ITEMS();
// The index of the item whose factor is nearest (an item without a number
// counts as 1.0; on a tie the lower index wins); -1 for no items.
int nearest_zoom_index(const QList<QVariant> &item_factors, double factor);
// An item's factor: 1.0 when the data is not a number.
double zoom_factor_of(const QVariant &item_data);

// The hidden timeline zoom combo's label of a zoom factor: "全体" for 1 or
// less, else the whole factor followed by "倍".
QString timeline_zoom_label(double factor);

// The header text: the project file's name, with "  ● " and the translated
// "未保存の変更" while there are unsaved changes; the translated
// "プロジェクト名未設定" without a project path.
QString header_project_text(const std::optional<QString> &project_path, bool manual_save_dirty,
                            const std::function<QString(const QString &)> &translate);

}  // namespace velmora
