// Process entry of the editor.
#include "mainwindow/gui_entry.h"

int main(int argc, char **argv) { return velmora::run_gui_application(argc, argv); }
