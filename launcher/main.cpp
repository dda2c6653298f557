// Process entry of the editor: helper modes, the supervisor and the GUI child.
#include "launcher/launcher.h"
#include "mainwindow/gui_entry.h"

int main(int argc, char **argv) { return velmora::launcher::run_launcher(argc, argv, velmora::run_gui_application); }
