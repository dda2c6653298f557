/*
 * Picks the document to open from the command line. Arguments are tried in order, and the first
 * that exists on disk and has an accepted suffix wins. Double quotes around a path are removed
 * before both checks; otherwise it is returned as given, and with no match the result is empty.
 */
#include "mainwindow/startup_args.h"

#include "core/version_info.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace velmora {

const QStringList &legacy_document_extensions() {
    static const QStringList extensions{QStringLiteral(".velmora"), QStringLiteral(".nvproj")};
    return extensions;
}

const QStringList &command_line_document_extensions() {
    static const QStringList extensions = [] {
        QStringList list{QStringLiteral(".avi"), QStringLiteral(".m4v"), QStringLiteral(".mkv"),
                         QStringLiteral(".mov"), QStringLiteral(".mp4"), QStringLiteral(".webm"),
                         PROJECT_EXTENSION};
        list << legacy_document_extensions();
        return list;
    }();
    return extensions;
}

namespace {

QString strip_double_quotes(QString text) {
    while (text.startsWith(u'"')) text.remove(0, 1);
    while (text.endsWith(u'"')) text.chop(1);
    return text;
}

// Clip.MP4 gives .mp4 and a.b.mov gives .mov, while a file named just .mp4 has its dot at 0 and
// gives nothing.
QString lower_suffix(const QString &path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A leading dot names a hidden file, not a suffix.
    return dot > 0 ? name.mid(dot).toLower() : QString();
}

}  // namespace

std::optional<QString> initial_document_from_args(const QStringList &arguments) {
    // Starts at 1 because entry 0 is the program itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &raw = arguments.at(i);
        if (raw.startsWith(QStringLiteral("--"))) continue;
        const QString path = strip_double_quotes(raw);
        if (path.isEmpty() || !QFileInfo::exists(path)) continue;
        if (command_line_document_extensions().contains(lower_suffix(path))) return path;
    }
    return std::nullopt;
}

std::optional<QString> initial_document_from_args() {
    return initial_document_from_args(QCoreApplication::arguments());
}

}  // namespace velmora
