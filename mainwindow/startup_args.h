#pragma once
// The document named on the command line.

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// Extensions (lower case, with the dot) a command-line document may have:
// the project extension, the legacy document extensions (answered later with
// a warning) and the video extensions.  Images and audio are not opened from
// the command line.
const QStringList &command_line_document_extensions();
const QStringList &legacy_document_extensions();

// The first argument after the program's name that does not begin with
// "--", whose path exists once surrounding double quotes are stripped, and
// whose suffix in lower case is accepted; nothing when none is.
std::optional<QString> initial_document_from_args(const QStringList &arguments);

// The same over the process's own arguments.
std::optional<QString> initial_document_from_args();

}  // namespace velmora
