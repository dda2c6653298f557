// Project documents, autosave and crash recovery on the main window.  Until
// they are wired, a dirty mark does nothing visible.
#include "mainwindow/app.h"

namespace velmora {

void MainWindow::_mark_project_dirty() {}

}  // namespace velmora
