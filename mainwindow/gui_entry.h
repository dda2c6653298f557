#pragma once
// The GUI process's entry: creates the application object, bootstraps the
// translation layer, builds the main window with the document named on the
// command line and runs the event loop.  Returns the process exit code.

namespace velmora {

int run_gui_application(int argc, char **argv);

}  // namespace velmora
