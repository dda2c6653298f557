// Window layout rules (see window_layout.h).

#include "shell/window_layout.h"

#include <QFileInfo>

#include <cmath>

namespace velmora {

// The order is part of the contract: preview_quality_for_profile picks these items by index 0 to
// 3, so inserting or moving an entry changes what each profile value selects.
const QStringList &PREVIEW_QUALITY_ITEMS() {
    static const QStringList items = {
        QStringLiteral("超軽量プロキシ（480×270 / 15fps）"), QStringLiteral("軽量プロキシ（640×360 / 20fps）"),
        QStringLiteral("標準プロキシ（960×540 / 24fps）"), QStringLiteral("元動画")};
    return items;
}

std::optional<QString> preview_quality_for_profile(const QString &environment_value) {
    const QString value = environment_value.trimmed().toLower();
    const QStringList &items = PREVIEW_QUALITY_ITEMS();
    if (value == QStringLiteral("ultra") || value == QStringLiteral("480x270") || value == QStringLiteral("ultralight"))
        return items.at(0);
    // "normal" names the 640 x 360 profile, not the 960 x 540 one.
    if (value == QStringLiteral("light") || value == QStringLiteral("normal") || value == QStringLiteral("640x360"))
        return items.at(1);
    if (value == QStringLiteral("960x540") || value == QStringLiteral("standard")) return items.at(2);
    if (value == QStringLiteral("native") || value == QStringLiteral("source") || value == QStringLiteral("original"))
        return items.at(3);
    // An empty value ends here too, so the caller can tell "no profile given" from a chosen item.
    return std::nullopt;
}

const QList<std::pair<QString, double>> &PREVIEW_ZOOM_ITEMS() {
    static const QList<std::pair<QString, double>> items = {{QStringLiteral("50%"), 0.5},
                                                            {QStringLiteral("100%（全体表示）"), 1.0},
                                                            {QStringLiteral("200%"), 2.0},
                                                            {QStringLiteral("400%"), 4.0}};
    return items;
}

double zoom_factor_of(const QVariant &item_data) {
    bool ok = false;
    const double factor = item_data.toDouble(&ok);
    const bool numeric = item_data.typeId() == QMetaType::Double || item_data.typeId() == QMetaType::Float ||
                         item_data.typeId() == QMetaType::Int || item_data.typeId() == QMetaType::LongLong;
    return ok && numeric && std::isfinite(factor) ? factor : 1.0;
}

int nearest_zoom_index(const QList<QVariant> &item_factors, double factor) {
    int best = -1;
    double best_distance = 0.0;
    for (int i = 0; i < item_factors.size(); ++i) {
        const double distance = std::abs(zoom_factor_of(item_factors.at(i)) - factor);
        // The first item is taken whatever its distance, and the strict comparison then keeps the
        // earlier one on a tie: for items 1.0 and 2.0 and a factor of 1.5 both distances are 0.5,
        // so index 0 stays.
        if (best < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

QString timeline_zoom_label(double factor) {
    if (factor <= 1.0) return QStringLiteral("全体");
    // The cast drops the fraction instead of rounding, so 2.9 is labelled "2倍" and 1.5 "1倍".
    return QString::number(static_cast<qint64>(factor)) + QStringLiteral("倍");
}

QString header_project_text(const std::optional<QString> &project_path, bool manual_save_dirty,
                            const std::function<QString(const QString &)> &translate) {
    // An empty path counts as no path, and this early return means that an unnamed project shows
    // no mark for unsaved changes.
    if (!project_path || project_path->isEmpty()) return translate(QStringLiteral("プロジェクト名未設定"));
    QString text = QFileInfo(*project_path).fileName();
    if (manual_save_dirty) text += QStringLiteral("  ● ") + translate(QStringLiteral("未保存の変更"));
    return text;
}

}  // namespace velmora
