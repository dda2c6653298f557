#pragma once
// Small engine folders made at test time: shell scripts named ffmpeg and
// ffprobe that answer the identity and table queries with crafted output,
// plus the helpers to write manifests and to change the environment.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

#include <optional>
#include <vector>

namespace velmora::testing {

inline void write_bytes(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(bytes);
}

inline QString sha256_hex(const QByteArray &bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

inline QString file_sha256_hex(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return sha256_hex(file.readAll());
}

// A script engine executable; `name` is "ffmpeg" or "ffprobe".
inline QByteArray fake_engine_script(const QString &name, const QString &version) {
    QByteArray s = "#!/bin/sh\n"
                   "case \"$1\" in\n"
                   "  -version) echo \"" + name.toUtf8() + " version " + version.toUtf8() +
                   " Copyright (c) 2000-2022 the developers\"; echo \"configuration: --enable-shared\";;\n"
                   "  -buildconf) printf '  configuration:\\n    --enable-shared\\n';;\n"
                   "  -encoders) printf 'Encoders:\\n V..... = Video\\n ------\\n V....D ffv1  FFmpeg video codec #1\\n';;\n"
                   "  -filters) printf 'Filters:\\n ... gblur  V->V  Gaussian blur\\n';;\n"
                   "  *) exit 1;;\n"
                   "esac\n";
    return s;
}

inline void make_fake_binary(const QString &path, const QString &version = QStringLiteral("5.1-test")) {
    write_bytes(path, fake_engine_script(QFileInfo(path).fileName(), version));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

// ffmpeg and ffprobe in `folder` (created when needed).
inline void make_fake_engine(const QString &folder, const QString &version = QStringLiteral("5.1-test")) {
    make_fake_binary(QDir(folder).filePath(QStringLiteral("ffmpeg")), version);
    make_fake_binary(QDir(folder).filePath(QStringLiteral("ffprobe")), version);
}

inline bool make_link(const QString &target, const QString &link) {
    QDir().mkpath(QFileInfo(link).absolutePath());
    return QFile::link(target, link);
}

// Sets or removes environment variables for one test and puts the previous
// values back afterwards.
class EnvGuard {
public:
    EnvGuard() = default;
    EnvGuard(const EnvGuard &) = delete;
    EnvGuard &operator=(const EnvGuard &) = delete;
    ~EnvGuard() {
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }
    void set(const char *name, const QString &value) {
        _remember(name);
        qputenv(name, value.toLocal8Bit());
    }
    void unset(const char *name) {
        _remember(name);
        qunsetenv(name);
    }

private:
    void _remember(const char *name) {
        const QByteArray key(name);
        for (const auto &entry : _saved)
            if (entry.first == key) return;
        if (qEnvironmentVariableIsSet(name))
            _saved.emplace_back(key, qgetenv(name));
        else
            _saved.emplace_back(key, std::nullopt);
    }
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> _saved;
};

}  // namespace velmora::testing
