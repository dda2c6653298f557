/*
 * Registers a file type with the desktop through two text files under the data home: a MIME
 * package that maps the extension to a type, and a desktop entry that names the command for that
 * type. The package acts as the switch, since refresh does nothing unless it finds the mapping
 * there. The entry is parsed and its values are compared with freshly built ones, so building and
 * parsing must agree on the escaping. A completed registration, removal or refresh ends by telling
 * the desktop to update its databases.
 */
#include "services/file_association.h"

#include "core/errors.h"
#include "core/resource_utils.h"
#include "core/version_info.h"
#include "i18n/localization.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QProcess>
#include <QXmlStreamReader>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

namespace {

constexpr qint64 ASSOCIATION_MAX_FILE_BYTES = 1 << 20;
constexpr int ASSOCIATION_TOOL_TIMEOUT_MS = 15000;
const QString ASSOCIATION_OPEN_LABEL = QStringLiteral("Velmoraで開く");
const QString ASSOCIATION_PRIVATE_MESSAGE = QStringLiteral("確認版ではファイル関連付けを変更しません。");

QString association_errno_text(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString association_data_home(const AssociationEnvironment &env) {
    return env.data_home.isEmpty() ? platform_data_root() : env.data_home;
}

QString association_package_path(const AssociationEnvironment &env) {
    return QDir(association_data_home(env)).filePath(PROJECT_MIME_PACKAGE);
}

QString association_entry_path(const AssociationEnvironment &env) {
    return QDir(association_data_home(env)).filePath(PROJECT_DESKTOP_ENTRY);
}

// The file's bytes without following a link; none when it is missing, a
// link, not a regular file or too large.
std::optional<QByteArray> association_read_plain_file(const QString &path) {
    const QByteArray native = QFile::encodeName(path);
    // `O_NOFOLLOW` makes the open fail when the last name in the path is a link. `O_NONBLOCK`
    // keeps it from hanging on a named pipe without a writer, since the file's type is only known
    // after the open.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Asked of the open descriptor, not of the path, so the file checked is the file read even if
    // the name is replaced in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > ASSOCIATION_MAX_FILE_BYTES) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, n);
        if (bytes.size() > ASSOCIATION_MAX_FILE_BYTES) break;
    }
    ::close(fd);
    return bytes;
}

// Replaces `path` by a new file holding `bytes`: a fresh temporary file
// beside it, then a rename, which replaces a link at `path` by the file and
// never writes through it.
void association_write_file(const QString &path, const QByteArray &bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) throw IoError(QStringLiteral("cannot create ") + folder);
    QByteArray pattern = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".velmora-association-XXXXXX")));
    // `mkstemp` replaces the X characters in `pattern` itself, so from here on `pattern` names the
    // real temporary file. It lies in the target's folder because a rename cannot cross file
    // systems.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw IoError(association_errno_text(errno) + QStringLiteral(": ") + folder);
    // The error number comes in as an argument, because `close` and `unlink` may change `errno`
    // before the message is built. It always throws, so no caller goes on after it.
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(pattern.constData());
        throw IoError(association_errno_text(error) + QStringLiteral(": ") + path);
    };
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail(n < 0 ? errno : EIO);
        written += n;
    }
    // `mkstemp` creates the file with mode 0600; 0644 lets other accounts read it. The sync comes
    // before the rename, so that a crash does not leave the final name on data that never reached
    // the disk.
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) fail(errno);
    // A delayed write error can show up at `close`. `fail` is not used here because it would close
    // the descriptor a second time.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(pattern.constData());
        throw IoError(association_errno_text(error) + QStringLiteral(": ") + path);
    }
    if (::rename(pattern.constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        ::unlink(pattern.constData());
        throw IoError(association_errno_text(error) + QStringLiteral(": ") + path);
    }
}

// Removes the name itself (a link stays a link: its target is untouched);
// a missing file is no error.
void association_remove_file(const QString &path) {
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        throw IoError(association_errno_text(errno) + QStringLiteral(": ") + path);
}

bool association_has_control_character(const QString &text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0)) return true;
    }
    return false;
}

// The string escapes of a desktop entry value.
QString association_escape_value(const QString &value) {
    QString out;
    for (const QChar c : value) {
        if (c == u'\\') out += QStringLiteral("\\\\");
        else if (c == u'\n') out += QStringLiteral("\\n");
        else if (c == u'\t') out += QStringLiteral("\\t");
        else if (c == u'\r') out += QStringLiteral("\\r");
        else out += c;
    }
    return out;
}

// Undoes `association_escape_value` and also accepts `\s` for a space. An unknown escape keeps its
// backslash, and so does a lone backslash at the end: `a\qb` comes back as it was.
QString association_unescape_value(const QString &value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar next = value[++i];
        if (next == u's') out += u' ';
        else if (next == u'n') out += u'\n';
        else if (next == u't') out += u'\t';
        else if (next == u'r') out += u'\r';
        else if (next == u'\\') out += u'\\';
        else out += QString(u'\\') + next;
    }
    return out;
}

// The keys of the "[Desktop Entry]" group, values unescaped.
QHash<QString, QString> association_entry_values(const QByteArray &bytes) {
    QHash<QString, QString> values;
    bool in_group = false;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[')) {
            in_group = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!in_group || line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        // The first of repeated keys wins, and a localized key such as `Name[de]` stays separate
        // from `Name`. Trimming comes before unescaping, so a space written as `\s` at either end
        // survives.
        if (!values.contains(key)) values.insert(key, association_unescape_value(line.mid(eq + 1).trimmed()));
    }
    return values;
}

QString association_open_label() { return tr(ASSOCIATION_OPEN_LABEL); }

// Runs on the caller's thread and may block it: each tool gets up to 15 s to start and 15 s to
// finish before it is killed. A `notify_shell` in the environment replaces both tools.
void association_notify(const AssociationEnvironment &env) {
    const QString home = association_data_home(env);
    if (env.notify_shell) {
        env.notify_shell(home);
        return;
    }
    const auto run = [](const QString &program, const QString &folder) {
        if (!QFileInfo(folder).isDir()) return;
        QProcess process;
        // Their notes (a data folder outside the search path, say) are
        // of no use to the user: a failure here is ignored anyway.
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(program, {folder});
        if (!process.waitForStarted(ASSOCIATION_TOOL_TIMEOUT_MS)) return;
        if (!process.waitForFinished(ASSOCIATION_TOOL_TIMEOUT_MS)) {
            process.kill();
            process.waitForFinished(1000);
        }
    };
    run(QStringLiteral("update-mime-database"), QDir(home).filePath(QStringLiteral("mime")));
    run(QStringLiteral("update-desktop-database"), QDir(home).filePath(QStringLiteral("applications")));
}

}  // namespace

AssociationEnvironment::AssociationEnvironment() : private_build(PRIVATE_BUILD) {}

bool association_supported() { return !PRIVATE_BUILD; }

// Quotes a path for an `Exec` key. One reserved character puts the whole path in double quotes,
// where quotes, backticks, dollar signs and backslashes get a backslash. A percent sign is doubled
// either way, because a single one starts a field code: `/opt/My App/50%` becomes `"/opt/My
// App/50%%"`.
QString desktop_exec_argument(const QString &path) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (const QChar c : path) quote = quote || reserved.contains(c);
    QString out;
    if (quote) out += u'"';
    for (const QChar c : path) {
        if (c == u'%') out += QStringLiteral("%%");
        else if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\')) out += QString(u'\\') + c;
        else out += c;
    }
    if (quote) out += u'"';
    return out;
}

// Gives both the command to write and the one an existing entry is compared with. A path from the
// environment is used as given, while the running program's path has its links resolved where
// possible.
QString expected_open_command(const AssociationEnvironment &env) {
    QString path = env.executable_path;
    if (path.isEmpty()) {
        const QString running = executable_path();
        const QString resolved = QFileInfo(running).canonicalFilePath();
        path = resolved.isEmpty() ? running : resolved;
    }
    if (path.isEmpty()) throw ValueError(QStringLiteral("the program's path is unknown"));
    // A desktop entry is line based: a control character in the path would
    // end the line and let the rest be read as further keys.
    if (association_has_control_character(path))
        throw ValueError(QStringLiteral("the program's path holds a control character"));
    return desktop_exec_argument(path) + QStringLiteral(" %f");
}

QByteArray project_icon_png() {
    // A page with a folded corner and a play mark: drawn here, so the
    // program needs no image file of its own to name in the desktop entry.
    constexpr int side = 256;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath page;
        page.moveTo(40, 16);
        page.lineTo(172, 16);
        page.lineTo(216, 60);
        page.lineTo(216, 240);
        page.lineTo(40, 240);
        page.closeSubpath();
        painter.setPen(QPen(QColor(0x1d, 0x3a, 0x5c), 6));
        painter.setBrush(QColor(0x3d, 0x9b, 0xd6));
        painter.drawPath(page);
        painter.setBrush(QColor(0xb8, 0xdc, 0xf2));
        painter.drawPolygon(QPolygonF({QPointF(172, 16), QPointF(172, 60), QPointF(216, 60)}));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPolygon(QPolygonF({QPointF(96, 96), QPointF(176, 144), QPointF(96, 192)}));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Finds an icon path for the entry: a file beside the program first, then a copy in the user data
// folder. The copy is rewritten when its bytes differ from the wanted ones, so a changed drawing
// or source reaches it on the next call. A folder that cannot be made throws IoError; a failed
// write of the copy does not.
QString persistent_project_icon(const AssociationEnvironment &env) {
    const QString root = env.application_root.isEmpty() ? application_root() : env.application_root;
    const QString beside = QDir(root).filePath(PROJECT_ICON_FILE_NAME);
    if (QFileInfo(beside).isFile()) return beside;
    const QString data_root = env.user_data_root.isEmpty() ? user_data_root() : env.user_data_root;
    const QString folder = QDir(data_root).filePath(QStringLiteral("assets"));
    if (!QDir().mkpath(folder)) throw IoError(QStringLiteral("cannot create ") + folder);
    const QString target = QDir(folder).filePath(PROJECT_ICON_FILE_NAME);
    std::optional<QByteArray> wanted;
    if (env.icon_source.isEmpty()) {
        wanted = project_icon_png();
    } else if (QFile in(env.icon_source); QFileInfo(env.icon_source).isFile() && in.open(QIODevice::ReadOnly)) {
        wanted = in.read(ASSOCIATION_MAX_FILE_BYTES * 8);
    }
    if (wanted && !wanted->isEmpty()) {
        const std::optional<QByteArray> present = association_read_plain_file(target);
        if (!present || *present != *wanted) {
            try {
                association_write_file(target, *wanted);
            } catch (const IoError &) {
                // A failed copy leaves the given icon (or none) in use.
            }
        }
    }
    const QFileInfo target_info(target);
    if (target_info.isFile() && !target_info.isSymLink()) return target;
    return env.icon_source.isEmpty() ? target : env.icon_source;
}

// The constants go in without XML escaping, so they must hold no markup characters. The glob must
// stay `*` plus the extension inside this type, since `project_extension_owned` looks for exactly
// that pair.
QString project_mime_package_text() {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"") +
           PROJECT_MIME_TYPE + QStringLiteral("\">\n    <comment>") + PROJECT_FRIENDLY_NAME +
           QStringLiteral("</comment>\n    <glob pattern=\"*") + PROJECT_EXTENSION +
           QStringLiteral("\"/>\n  </mime-type>\n</mime-info>\n");
}

// Expects `exec` already quoted and escapes it again as an entry value, so two layers stack. The
// path `/opt/a$b` is `"/opt/a\$b"` after `desktop_exec_argument` and `"/opt/a\\$b"` in the file;
// reading undoes only the outer layer, which gives the string that is compared. `NoDisplay` keeps
// the entry out of menus while it can still open files.
QString project_desktop_entry_text(const QString &exec, const QString &icon, const QString &label) {
    return QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=") + association_escape_value(label) +
           QStringLiteral("\nComment=") + PROJECT_FRIENDLY_NAME + QStringLiteral("\nExec=") +
           association_escape_value(exec) + QStringLiteral("\nIcon=") + association_escape_value(icon) +
           QStringLiteral("\nMimeType=") + PROJECT_MIME_TYPE + QStringLiteral(";\nNoDisplay=true\nTerminal=false\n");
}

// True when the installed package maps the extension to this type. A missing or refused file gives
// false, and so does broken XML unless the match came before the break, because `atEnd` turns true
// on a parse error.
bool project_extension_owned(const AssociationEnvironment &env) {
    const std::optional<QByteArray> bytes = association_read_plain_file(association_package_path(env));
    if (!bytes) return false;
    QXmlStreamReader xml(*bytes);
    QString current_type;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // Remembers the enclosing type, since a `glob` element does not name it; the end tag
            // clears it.
            if (xml.name() == QStringLiteral("mime-type")) current_type = xml.attributes().value(QStringLiteral("type")).toString();
            else if (xml.name() == QStringLiteral("glob") && current_type == PROJECT_MIME_TYPE &&
                     xml.attributes().value(QStringLiteral("pattern")) == QString(u'*' + PROJECT_EXTENSION))
                return true;
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QStringLiteral("mime-type")) {
            current_type.clear();
        }
    }
    return false;
}

// Needs both the mapping in the package and an entry whose command equals the expected one. After
// the program moves, this is false until a refresh or a registration rewrites the entry.
bool is_project_file_associated(const AssociationEnvironment &env) {
    if (!project_extension_owned(env)) return false;
    const std::optional<QByteArray> entry = association_read_plain_file(association_entry_path(env));
    if (!entry) return false;
    try {
        return association_entry_values(*entry).value(QStringLiteral("Exec")) == expected_open_command(env);
    } catch (const ValueError &) {
        return false;
    }
}

// Repairs an existing registration and never creates one: without the mapping in the package it
// returns false at once. The package itself is not rewritten. Returns true also when the entry was
// already current.
bool refresh_project_file_association(const AssociationEnvironment &env) {
    if (env.private_build || qEnvironmentVariable(ASSOCIATION_DISABLE_MAINTENANCE_ENV.toLatin1().constData()) == u"1" ||
        !project_extension_owned(env))
        return false;
    try {
        const QString icon = persistent_project_icon(env);
        const QString exec = expected_open_command(env);
        const QString label = association_open_label();
        const std::optional<QByteArray> present = association_read_plain_file(association_entry_path(env));
        const QHash<QString, QString> values = present ? association_entry_values(*present) : QHash<QString, QString>();
        // Compared by value, not byte for byte, so further keys or comments in the entry do not
        // cause a rewrite; a rewrite drops them.
        if (!present || values.value(QStringLiteral("Icon")) != icon || values.value(QStringLiteral("Name")) != label ||
            values.value(QStringLiteral("Exec")) != exec) {
            association_write_file(association_entry_path(env), project_desktop_entry_text(exec, icon, label).toUtf8());
        }
    } catch (const Error &) {
        return false;
    }
    association_notify(env);
    return true;
}

AssociationResult register_project_file_association(const AssociationEnvironment &env) {
    if (env.private_build) return {false, ASSOCIATION_PRIVATE_MESSAGE};
    try {
        // Icon and command are worked out before the first write, so a failure there leaves both
        // files as they were.
        const QString icon = persistent_project_icon(env);
        const QString exec = expected_open_command(env);
        // The package goes first. If the entry then fails, the mapping is already in place and a
        // later refresh tries the entry again.
        association_write_file(association_package_path(env), project_mime_package_text().toUtf8());
        association_write_file(association_entry_path(env),
                               project_desktop_entry_text(exec, icon, association_open_label()).toUtf8());
    } catch (const Error &error) {
        return {false, tr_format(QStringLiteral("ファイル関連付けに失敗しました。\n{0}"), error.message())};
    }
    association_notify(env);
    return {true, tr(QStringLiteral(".velprjをVelmoraへ関連付けました。"))};
}

AssociationResult unregister_project_file_association(const AssociationEnvironment &env) {
    if (env.private_build) return {false, ASSOCIATION_PRIVATE_MESSAGE};
    try {
        // A package that no longer maps the extension is not ours to remove.
        if (project_extension_owned(env)) association_remove_file(association_package_path(env));
        // Removed whether or not the package was. With the mapping already gone, a failure here
        // does not let refresh write the entry back. A missing entry is no error, so a second
        // removal also succeeds.
        association_remove_file(association_entry_path(env));
    } catch (const Error &error) {
        return {false, tr_format(QStringLiteral("ファイル関連付けの解除に失敗しました。\n{0}"), error.message())};
    }
    association_notify(env);
    return {true, tr(QStringLiteral(".velprjのVelmora関連付けを解除しました。"))};
}

}  // namespace velmora
