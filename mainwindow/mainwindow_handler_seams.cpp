// Recorded stand-ins for the window's handlers whose owners are being built
// in parallel (timeline editing, preview canvas, playback transport, layer
// inspector, export) or later (runtime services).
//
// Each stand-in only appends its name, with its arguments, to `_seam_calls`
// and shows nothing, so the menus, shortcuts and wiring can be exercised
// end to end before the real handlers exist.  Delete a stand-in when its
// owner's method arrives; nothing else refers to this file.
#include "mainwindow/app.h"

namespace velmora {

namespace {
QString seam_text(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString seam_text(const QString &value) { return value; }
template <class T>
    requires std::is_arithmetic_v<T>
QString seam_text(T value) { return QString::number(value); }
}  // namespace

void MainWindow::_record_seam_call(const QString &name, const QStringList &arguments) {
    _seam_calls << (arguments.isEmpty() ? name : name + u'(' + arguments.join(QStringLiteral(", ")) + u')');
}

// ---- Export worker and export user road
void MainWindow::export_current_frame() {
    _record_seam_call(QStringLiteral("export_current_frame"));
}

}  // namespace velmora
