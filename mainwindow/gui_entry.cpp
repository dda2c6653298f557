#include "mainwindow/gui_entry.h"

namespace velmora {

// The main window is not built yet; until it is, the GUI process starts and
// ends cleanly without showing anything.
int run_gui_application(int argc, char **argv) {
    (void)argc;
    (void)argv;
    return 0;
}

}  // namespace velmora
