// Recorded stand-ins for the window's handlers whose owners are not built
// yet.  Each stand-in only appends its name, with its arguments, to
// `_seam_calls` and shows nothing, so the menus, shortcuts and wiring can be
// exercised end to end before the real handlers exist.
#include "mainwindow/app.h"

namespace velmora {

void MainWindow::_record_seam_call(const QString &name, const QStringList &arguments) {
    _seam_calls << (arguments.isEmpty() ? name : name + u'(' + arguments.join(QStringLiteral(", ")) + u')');
}

}  // namespace velmora
