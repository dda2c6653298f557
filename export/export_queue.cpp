/*
 * Builds frame job identifiers and the progress status text, and picks a colour by searching a
 * status for marker words.
 */
#include "export/export_queue.h"

#include <algorithm>

namespace velmora {

QString new_frame_export_id() { return QStringLiteral("frame-") + new_queue_id(); }

QString export_exporting_status(int percent) {
    QString text = EXPORT_STATUS_EXPORTING_TEMPLATE;
    // Held at 99, so 100 still reads "書き出し中 99%" and completion needs its own status word.
    return text.replace(QStringLiteral("{0}"), QString::number(std::clamp(percent, 0, 99)));
}

QString export_status_color(const QString &status) {
    if (status.contains(QStringLiteral("完了"))) return QStringLiteral("#86b99a");
    if (status.contains(QStringLiteral("失敗")) || status.contains(QStringLiteral("エラー"))) return QStringLiteral("#d28a8a");
    // Matches the running states; a cancelled or waiting status without any marker gets no colour.
    if (status.contains(QStringLiteral("中"))) return QStringLiteral("#d1b477");
    return QString();
}

}  // namespace velmora
