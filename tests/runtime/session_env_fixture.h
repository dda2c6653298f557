#pragma once
// A private set of per-user folders for one test: HOME, XDG_DATA_HOME and
// TMPDIR point into a fresh temporary folder, and the session variables are
// cleared, so that nothing a test does touches the real user's folders.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

#include <utility>
#include <vector>

namespace velmora::testing {

class IsolatedUserFolders {
public:
    IsolatedUserFolders() {
        for (const char *name : {"HOME", "XDG_DATA_HOME", "TMPDIR", "VELMORA_SESSION_ID", "VELMORA_SESSION_CACHE_ROOT",
                                 "VELMORA_SESSION_LOG_DIR", "VELMORA_LAUNCHER_CHILD", "VELMORA_STDERR_REDIRECTED"}) {
            _saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                                      : std::nullopt);
            qunsetenv(name);
        }
        base = QDir(_base.path()).canonicalPath();
        home = base + QStringLiteral("/home");
        data = home + QStringLiteral("/.local/share");
        tmp = base + QStringLiteral("/tmp");
        QDir().mkpath(data);
        QDir().mkpath(tmp);
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
        qputenv("TMPDIR", QFile::encodeName(tmp));
    }
    ~IsolatedUserFolders() {
        for (const auto &[name, value] : _saved) {
            if (value) qputenv(name, *value);
            else qunsetenv(name);
        }
    }
    IsolatedUserFolders(const IsolatedUserFolders &) = delete;
    IsolatedUserFolders &operator=(const IsolatedUserFolders &) = delete;

    // The per-user data root of the program and the two sessions roots.
    QString data_root() const { return data + QStringLiteral("/Velmora"); }
    QString user_sessions_root() const { return data_root() + QStringLiteral("/cache/sessions"); }
    QString temp_sessions_root() const { return tmp + QStringLiteral("/Velmora/cache/sessions"); }

    // Makes the per-user data folder impossible to create: its place is taken
    // by a regular file.
    void block_user_data() {
        QDir(data).removeRecursively();
        QFile file(data);
        file.open(QIODevice::WriteOnly);
    }

    QString base, home, data, tmp;

private:
    QTemporaryDir _base;
    std::vector<std::pair<const char *, std::optional<QByteArray>>> _saved;
};

inline bool write_text_file(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

inline QByteArray read_text_file(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A folder of files that no clean-up may ever touch.
inline QString make_precious_folder(const QString &path) {
    QDir().mkpath(path + QStringLiteral("/inner"));
    write_text_file(path + QStringLiteral("/keep.txt"), "precious");
    write_text_file(path + QStringLiteral("/inner/keep2.txt"), "precious too");
    return path;
}

inline bool precious_folder_intact(const QString &path) {
    return read_text_file(path + QStringLiteral("/keep.txt")) == "precious" &&
           read_text_file(path + QStringLiteral("/inner/keep2.txt")) == "precious too";
}

// The lines of a text file, without the final empty one.
inline QStringList lines_of(const QString &path) {
    QStringList lines = QString::fromUtf8(read_text_file(path)).split(u'\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();
    return lines;
}

// The event names of a supervisor log, in order.
inline QStringList events_of(const QString &path) {
    QStringList events;
    static const QRegularExpression event(QStringLiteral(" event=(\\S+)"));
    for (const QString &line : lines_of(path)) events << event.match(line).captured(1);
    return events;
}

}  // namespace velmora::testing
