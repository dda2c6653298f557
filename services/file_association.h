#pragma once
// The per-user association of project documents (".velprj") with the
// program, in the desktop's own form: a MIME package in the user's XDG data
// folder ("mime/packages/velmora-project.xml") maps "*.velprj" to
// "application/x-velmora-project", and a desktop entry
// ("applications/velmora-project.desktop") opens that type with the program.
//
// The program "owns" the extension while its package maps "*.velprj".  Files
// are written through a temporary file and a rename, never through a link;
// unregistering removes only these two files.  An executable path holding a
// control character is refused rather than written into a desktop entry.

#include <QByteArray>
#include <QString>
#include <functional>
#include <utility>

namespace velmora {

inline const QString PROJECT_MIME_TYPE = QStringLiteral("application/x-velmora-project");
inline const QString PROJECT_MIME_PACKAGE = QStringLiteral("mime/packages/velmora-project.xml");
inline const QString PROJECT_DESKTOP_ENTRY = QStringLiteral("applications/velmora-project.desktop");
inline const QString PROJECT_FRIENDLY_NAME = QStringLiteral("Velmora Project");
// The project icon's file name, beside the program or in the user's data.
inline const QString PROJECT_ICON_FILE_NAME = QStringLiteral("VelmoraProject.png");
inline const QString ASSOCIATION_DISABLE_PROMPT_ENV = QStringLiteral("VELMORA_DISABLE_ASSOCIATION_PROMPT");
inline const QString ASSOCIATION_DISABLE_MAINTENANCE_ENV = QStringLiteral("VELMORA_DISABLE_ASSOCIATION_MAINTENANCE");

// Where the association lives and what it names.  The defaults are the
// program's own; tests point them at scratch folders.
struct AssociationEnvironment {
    QString data_home;         // the XDG data folder; empty: $XDG_DATA_HOME or ~/.local/share
    QString executable_path;   // empty: the running executable, links resolved
    QString application_root;  // empty: application_root()
    QString icon_source;       // empty: the program's own drawn icon (project_icon_png)
    QString user_data_root;    // empty: user_data_root()
    // Runs the desktop's cache tools after a change; empty runs
    // update-mime-database and update-desktop-database.  Failures are ignored.
    std::function<void(const QString &data_home)> notify_shell;
    bool private_build;        // defaults to the build's own
    AssociationEnvironment();
};

using AssociationResult = std::pair<bool, QString>;

// True outside a private build: this desktop always has a per-user form.
bool association_supported();

// "Exec" of the desktop entry: the executable path quoted by the desktop
// entry rules where needed (and "%" doubled), then " %f".  Raises ValueError
// for a path with a control character or an empty path.
QString expected_open_command(const AssociationEnvironment &env = {});
// Exec text of one path, as expected_open_command quotes it (no " %f").
QString desktop_exec_argument(const QString &path);

// The icon file the desktop entry names: "VelmoraProject.png" beside the
// program when a distribution put one there, else the program's own icon,
// written into the per-user data folder ("assets") whenever it differs
// there.  Raises IoError when that folder cannot be made.
QString persistent_project_icon(const AssociationEnvironment &env = {});
// The program's project icon as PNG bytes (the same bytes on every call).
QByteArray project_icon_png();

// Whether the package in the data folder maps "*.velprj" to our type.
bool project_extension_owned(const AssociationEnvironment &env = {});
// Owned, and the desktop entry's Exec is exactly the open command.
bool is_project_file_associated(const AssociationEnvironment &env = {});
// Rewrites the desktop entry where it differs, when the extension is owned
// (and maintenance is not switched off by its variable being "1"); true
// when it refreshed.  Never raises.
bool refresh_project_file_association(const AssociationEnvironment &env = {});
// (success, translated message).
AssociationResult register_project_file_association(const AssociationEnvironment &env = {});
AssociationResult unregister_project_file_association(const AssociationEnvironment &env = {});

// The texts of the two files.
QString project_mime_package_text();
QString project_desktop_entry_text(const QString &exec, const QString &icon, const QString &label);

}  // namespace velmora
