/*
 * Wraps Qt's event delivery so that a thrown exception becomes a report and a false result.
 */
#include "mainwindow/gui_application.h"

#include "runtime/unhandled_exception.h"

namespace velmora {

GuiApplication::GuiApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuiApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        try {
            report_unhandled_exception(describe_exception(std::current_exception()));
        } catch (...) {
            // Reporting never ends the program.
        }
        // The sender sees an unhandled event, though the receiver may have done part of its work
        // before throwing.
        return false;
    }
}

}  // namespace velmora
