#pragma once
// The GUI process's application object.  It is the one place where a
// failure escaping an event handler or slot is caught: the failure goes to
// the unhandled-exception reporter (runtime/unhandled_exception.h; the
// launcher's GUI child installs the one that writes the startup error log)
// and the event loop goes on.

#include <QApplication>

namespace velmora {

class GuiApplication : public QApplication {
    Q_OBJECT
public:
    GuiApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

}  // namespace velmora
