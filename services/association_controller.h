#pragma once
// The window's side of the project file association: the once-only
// question after start-up, the silent refresh and the two Help menu entries.
// The files themselves are file_association.h's business; this object asks
// the host for the settings store and the boxes.

#include "services/file_association.h"
#include "core/host_services.h"

#include <QString>
#include <memory>

class QSettings;

namespace velmora {

inline const QString ASSOCIATION_PROMPTED_KEY = QStringLiteral("project_association/prompted");

class AssociationHost {
public:
    virtual ~AssociationHost() = default;
    virtual std::unique_ptr<QSettings> settings() const = 0;
    // A Yes/No question (Yes by default); true for Yes.  Source texts.
    virtual bool ask_question(const QString &title, const QString &text) = 0;
    // An information or warning box (QMessageBox icon); `text` is final.
    virtual void show_message(int icon, const QString &title, const QString &text) = 0;
};

class AssociationController {
public:
    AssociationController(std::unique_ptr<AssociationHost> host, HostServices &services);

    // Where the files go and which program they name; tests replace it.
    AssociationEnvironment environment;

    bool refresh();
    void prompt_once();
    void register_from_menu();
    void unregister_from_menu();

private:
    std::unique_ptr<AssociationHost> host_;
    HostServices &services_;
};

}  // namespace velmora
