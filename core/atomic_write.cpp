#include "core/atomic_write.h"

#include "core/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {
namespace {

QByteArray native(const QString &path) { return QFile::encodeName(path); }

[[noreturn]] void raise_errno(int error_number, const QString &path) {
    throw IoError(system_error_text(error_number, path));
}

// Closes a descriptor when it leaves scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor() { reset(); }
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // Closes now and reports a close failure (a late write error on some
    // file systems).
    void close_checked(const QString &path) {
        const int fd = fd_;
        fd_ = -1;
        if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) raise_errno(errno, path);
    }

private:
    int fd_;
};

void write_all(int fd, const char *data, qsizetype size, const QString &path) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            raise_errno(errno, path);
        }
        data += n;
        size -= n;
    }
}

void sync_descriptor(int fd, const QString &path) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) raise_errno(errno, path);
    }
}

// The folder entry of a renamed file reaches the disk only with the folder.
// A folder that cannot be flushed (some file systems refuse) does not undo
// the replace that already happened, so this is best effort.
void sync_folder(const QString &folder) {
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    while (::fsync(fd) != 0 && errno == EINTR) {
    }
    ::close(fd);
}

// Creates the temporary file exclusively (never opening an existing file or
// a link planted under its name).  The plain "<name>.tmp" is used when it is
// free; a stale one left by another writer makes the name unique instead.
int create_temporary(const QString &target, QString *temporary) {
    QString candidate = temporary_name_for(target);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int fd = ::open(native(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // Held until the file is renamed or removed: the mark that a
            // running writer owns it (see remove_stale_temporaries).
            ::flock(fd, LOCK_EX | LOCK_NB);
            *temporary = candidate;
            return fd;
        }
        if (errno != EEXIST) raise_errno(errno, candidate);
        candidate = target + u'.' + QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".tmp");
    }
    raise_errno(EEXIST, candidate);
}

// Removes one temporary file when it is stale: a regular file (not a
// link), untouched for the grace time, and lockable, so no writer holds it.
bool remove_if_stale(const QString &path, const struct timespec &now) {
    struct stat by_path {};
    if (::lstat(native(path).constData(), &by_path) != 0 || !S_ISREG(by_path.st_mode)) return false;
    if (now.tv_sec - by_path.st_mtim.tv_sec < STALE_TEMPORARY_GRACE_SECONDS) return false;
    Descriptor fd(::open(native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return false;
    struct stat by_fd {};
    if (::fstat(fd.get(), &by_fd) != 0 || by_fd.st_ino != by_path.st_ino || by_fd.st_dev != by_path.st_dev) return false;
    return ::unlink(native(path).constData()) == 0;
}

QStringList remove_stale_matching(const QString &folder, const QRegularExpression &name) {
    QStringList removed;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &entry : names) {
        if (!name.match(entry).hasMatch()) continue;
        const QString path = folder + u'/' + entry;
        if (remove_if_stale(path, now)) removed << path;
    }
    return removed;
}

bool passes(const AtomicWriteOptions &options, WriteStage stage) {
    return !options.checkpoint || options.checkpoint(stage);
}

}  // namespace

QString system_error_text(int error_number, const QString &path) {
    return QStringLiteral("%1: '%2'").arg(QString::fromLocal8Bit(std::strerror(error_number)), path);
}

QString temporary_name_for(const QString &target) { return target + QStringLiteral(".tmp"); }

QStringList remove_stale_temporaries(const QString &target) {
    const QFileInfo info(QFileInfo(target).absoluteFilePath());
    const QRegularExpression name(QStringLiteral("^") + QRegularExpression::escape(info.fileName()) +
                                  QStringLiteral("(\\.bak)?(\\.[0-9a-f]{8})?\\.tmp$"));
    return remove_stale_matching(info.absolutePath(), name);
}

QStringList remove_stale_temporaries_in(const QString &folder, const QString &document_suffix) {
    const QRegularExpression name(QStringLiteral("^.+") + QRegularExpression::escape(document_suffix) +
                                  QStringLiteral("(\\.bak)?(\\.[0-9a-f]{8})?\\.tmp$"));
    return remove_stale_matching(QFileInfo(folder).absoluteFilePath(), name);
}
QString backup_name_for(const QString &target) { return target + QStringLiteral(".bak"); }

void make_directories(const QString &path) {
    if (path.isEmpty()) return;
    struct stat st {};
    if (::stat(native(path).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return;
        raise_errno(ENOTDIR, path);
    }
    const QString parent = QFileInfo(path).absolutePath();
    if (parent != QFileInfo(path).absoluteFilePath()) make_directories(parent);
    if (::mkdir(native(path).constData(), 0777) != 0 && errno != EEXIST) raise_errno(errno, path);
}

bool is_private_directory(const QString &path) {
    struct stat st {};
    if (::lstat(native(path).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool ensure_private_directory(const QString &path, QString *error) {
    const auto fail = [&](const QString &reason) {
        if (error) *error = reason;
        return false;
    };
    if (::mkdir(native(path).constData(), 0700) != 0 && errno != EEXIST) return fail(system_error_text(errno, path));
    if (!is_private_directory(path)) {
        return fail(QStringLiteral("not a private folder of this user: '%1'").arg(path));
    }
    return true;
}

void copy_file_with_times(const QString &source, const QString &destination) {
    Descriptor in(::open(native(source).constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) raise_errno(errno, source);
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) raise_errno(errno, source);
    // The copy is written to a fresh temporary file and renamed over the
    // destination: an interrupted copy never leaves a partial backup in
    // place of the previous one, and a link planted under the destination
    // name is replaced, never written through.
    QString temporary;
    Descriptor out(create_temporary(destination, &temporary));
    try {
        if (::fchmod(out.get(), st.st_mode & 07777) != 0) raise_errno(errno, temporary);
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                raise_errno(errno, source);
            }
            if (n == 0) break;
            write_all(out.get(), buffer, n, temporary);
        }
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        if (::futimens(out.get(), times) != 0) raise_errno(errno, temporary);
        sync_descriptor(out.get(), temporary);
        out.close_checked(temporary);
        if (::rename(native(temporary).constData(), native(destination).constData()) != 0) {
            raise_errno(errno, destination);
        }
    } catch (...) {
        out.reset();
        safe_unlink(temporary, 2);
        throw;
    }
}

bool atomic_write_file(const QString &target, const QByteArray &content, const AtomicWriteOptions &options) {
    return atomic_write_file(target, ContentProducer([&](const ContentSink &write) { write(content.constData(), content.size()); }),
                             options);
}

bool atomic_write_file(const QString &target, const ContentProducer &produce, const AtomicWriteOptions &options) {
    const QString absolute = QFileInfo(target).absoluteFilePath();
    const QString folder = QFileInfo(absolute).absolutePath();
    if (!passes(options, WriteStage::BeforeTemporary)) return false;
    make_directories(folder);
    remove_stale_temporaries(absolute);

    QString temporary;
    Descriptor fd(create_temporary(absolute, &temporary));
    // A second handle on the same open file keeps its lock after `fd` is
    // closed, until the rename is done and this function returns.
    Descriptor lock_holder(::dup(fd.get()));
    try {
        // A replaced file keeps its permission bits.
        struct stat old {};
        if (::stat(native(absolute).constData(), &old) == 0 && S_ISREG(old.st_mode)) {
            if (::fchmod(fd.get(), old.st_mode & 07777) != 0) raise_errno(errno, temporary);
        }
        produce([&](const char *data, qsizetype size) { write_all(fd.get(), data, size, temporary); });
        sync_descriptor(fd.get(), temporary);
        fd.close_checked(temporary);
        if (!passes(options, WriteStage::TemporaryWritten)) {
            safe_unlink(temporary, 2);
            return false;
        }
        // The backup holds the old content, also when the project file is
        // reached through a link.
        if (options.keep_backup && ::stat(native(absolute).constData(), &old) == 0 && S_ISREG(old.st_mode)) {
            copy_file_with_times(absolute, backup_name_for(absolute));
        }
        if (!passes(options, WriteStage::BeforeReplace)) {
            safe_unlink(temporary, 2);
            return false;
        }
        if (::rename(native(temporary).constData(), native(absolute).constData()) != 0) raise_errno(errno, absolute);
    } catch (...) {
        fd.reset();
        safe_unlink(temporary, 2);
        throw;
    }
    sync_folder(folder);
    return true;
}

}  // namespace velmora
