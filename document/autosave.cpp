/*
 * Keeps recovery copies of the project: finds a private folder, names one file per session, prunes
 * old files, looks for one to recover and schedules the writes. An edit raises the revision and
 * starts a timer; write_autosave then builds a document and gives it to a single worker, with at
 * most one newer request waiting. The worker's outcome returns through the on_write_ methods, and
 * on_write_finished starts the waiting request. A lock file held through flock tells a live
 * session's autosave from one left behind. The controller's state is changed without a lock, so
 * its calls must not overlap.
 */
#include "document/autosave.h"

#include "core/atomic_write.h"
#include "document/document_validation.h"
#include "core/errors.h"
#include "document/project_save.h"
#include "core/resource_utils.h"
#include "core/value_conversion.h"
#include "core/version_info.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {
namespace {

QByteArray native(const QString &path) { return QFile::encodeName(path); }

// A steady clock, so that setting the system time neither shortens nor prolongs a quiet period.
double monotonic_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A missing key, a value that is no text and a parent that is no object all give the empty text,
// so callers need a single isEmpty test for their fallbacks.
QString text_member(const Json &object, const char *key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? json_qstring(*it) : QString();
}

}  // namespace

// --- names and folders -------------------------------------------------------------

QString new_autosave_session_id() {
    // The process id must stay in front of the underscore: autosave_writer_running reads it back
    // from there. The ten random hex digits tell apart runs that were given the same process id.
    return QStringLiteral("%1_%2").arg(::getpid()).arg(QUuid::createUuid().toString(QUuid::Id128).left(10).toLower());
}

QString autosave_file_name(const QString &session_id) { return AUTOSAVE_PREFIX + session_id + AUTOSAVE_SUFFIX; }

RecoveryRoots default_recovery_roots() {
    const QString exe = executable_path();
    // An unknown program path leaves its entry empty, which private_folder_under refuses, so that
    // place is skipped.
    return {platform_data_root(), exe.isEmpty() ? QString() : QFileInfo(exe).absolutePath(), QDir::tempPath(),
            PRIVATE_BUILD ? QStringLiteral("VelmoraStabilityPreview") : QStringLiteral("NovueEditor")};
}

namespace {

// <base>/<names...>, each of the named folders private; the base itself is
// created as an ordinary folder when missing.
std::optional<QString> private_folder_under(const QString &base, const QStringList &names) {
    if (base.isEmpty()) return std::nullopt;
    try {
        make_directories(base);
    } catch (const IoError &) {
        return std::nullopt;
    }
    QString path = QDir(base).absolutePath();
    // Checked from the outside in: one folder that cannot be made private rules out the whole
    // place, and the caller moves on to the next.
    for (const QString &name : names) {
        path = QDir(path).filePath(name);
        if (!ensure_private_directory(path)) return std::nullopt;
    }
    return path;
}

}  // namespace

// Tries the data folder, the folder of the program and the temporary folder in that order, and
// takes the first where every named folder is private. IoError is raised if creating a fresh
// folder at the end fails as well.
QString resolve_autosave_root(const RecoveryRoots &roots) {
    const QString recovery = QStringLiteral("recovery");
    if (auto path = private_folder_under(roots.data_root, {roots.namespace_name, recovery})) return *path;
    if (auto path = private_folder_under(roots.application_folder, {recovery})) return *path;
    if (auto path = private_folder_under(roots.temp_folder, {roots.namespace_name, recovery})) return *path;
    // The shared temporary folder holds a name this user does not control:
    // a fresh folder that nobody else can have prepared.
    QByteArray templ = native(QDir(roots.temp_folder).filePath(roots.namespace_name + QStringLiteral("-recovery-XXXXXX")));
    // mkdtemp writes the chosen name over the X's in this buffer and creates the folder with
    // access for its owner alone, so the buffer holds the real path afterwards.
    if (!::mkdtemp(templ.data())) throw IoError(system_error_text(errno, QFile::decodeName(templ)));
    return QFile::decodeName(templ);
}

std::vector<AutosaveFileEntry> list_autosave_files(const QString &folder) {
    QDir dir(folder);
    // An entry list of a missing folder would simply be empty, so the absence is reported
    // explicitly.
    if (!dir.exists()) throw IoError(system_error_text(ENOENT, folder));
    std::vector<AutosaveFileEntry> out;
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &name : names) {
        if (!name.startsWith(AUTOSAVE_PREFIX) || !name.endsWith(AUTOSAVE_SUFFIX)) continue;
        AutosaveFileEntry entry;
        entry.path = dir.filePath(name);
        struct stat st {};
        // lstat describes a symbolic link itself instead of following it, so a link counts as not
        // regular and carries its own time.
        if (::lstat(native(entry.path).constData(), &st) != 0) throw IoError(system_error_text(errno, entry.path));
        entry.mtime_ns = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        // Entries that are not regular stay in the list, so the clean-up can remove them; the
        // search for a recovery candidate passes over them.
        entry.regular = S_ISREG(st.st_mode);
        if (S_ISDIR(st.st_mode)) continue;
        out.push_back(entry);
    }
    // Newest first. cleanup_old_autosaves uses the position as a rank, and
    // latest_recovery_candidate takes the first match as the newest, so both depend on this order.
    std::stable_sort(out.begin(), out.end(),
                     [](const AutosaveFileEntry &a, const AutosaveFileEntry &b) { return a.mtime_ns > b.mtime_ns; });
    return out;
}

std::optional<QString> autosave_session_id(const QString &path) {
    const QString name = QFileInfo(path).fileName();
    if (!name.startsWith(AUTOSAVE_PREFIX) || !name.endsWith(AUTOSAVE_SUFFIX)) return std::nullopt;
    const QString id = name.mid(AUTOSAVE_PREFIX.size(), name.size() - AUTOSAVE_PREFIX.size() - AUTOSAVE_SUFFIX.size());
    if (id.isEmpty()) return std::nullopt;
    return id;
}

namespace {

QString run_lock_path(const QString &folder, const QString &session_id) {
    return QDir(folder).filePath(AUTOSAVE_PREFIX + session_id + QStringLiteral(".lock"));
}

}  // namespace

namespace {

// Whether the name still leads to the open file: a clean-up may have removed
// an unheld lock file between its open and its lock.
bool names_open_file(const QString &path, int fd) {
    struct stat by_path {};
    struct stat by_fd {};
    // Inode and device together identify a file. A lock file deleted and created again under the
    // same name has another inode while the old one is still open, so the comparison notices the
    // exchange.
    if (::lstat(QFile::encodeName(path).constData(), &by_path) != 0 || ::fstat(fd, &by_fd) != 0) return false;
    return S_ISREG(by_path.st_mode) && S_ISREG(by_fd.st_mode) && by_path.st_ino == by_fd.st_ino &&
           by_path.st_dev == by_fd.st_dev;
}

}  // namespace

AutosaveRunLock::AutosaveRunLock(const QString &folder, const QString &session_id)
    : path_(run_lock_path(folder, session_id)) {
    // A failure to open or lock ends the attempts at once without an exception, leaving the object
    // without a lock. Another round follows only when the file was replaced between open and
    // flock.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // O_CLOEXEC keeps the descriptor out of programs started later; an inherited copy would
        // hold the lock after this run had ended. O_NOFOLLOW refuses a symbolic link in place of
        // the lock file.
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return;
        }
        // Without this check the lock could sit on a file already unlinked, where no other process
        // would find it, and this session would look ended.
        if (names_open_file(path_, fd)) {
            fd_ = fd;
            return;
        }
        ::close(fd);  // removed under us: the name is opened again
    }
}

QStringList remove_stale_run_locks(const QString &folder, const QString &own_path) {
    QStringList removed;
    const std::optional<QString> own_id = autosave_session_id(own_path);
    const QString own_lock = own_id ? run_lock_path(folder, *own_id) : QString();
    const QStringList names = QDir(folder).entryList(
        {AUTOSAVE_PREFIX + QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
        QDir::Name);
    for (const QString &name : names) {
        const QString path = QDir(folder).filePath(name);
        // Both paths are built from the same folder text, so comparing them as strings is enough
        // to leave this run's own lock alone.
        if (path == own_lock) continue;
        // The file is unlinked while its lock is held. A session that opened the same name in the
        // meantime learns from names_open_file that its file is gone, and opens the name again.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // Held: its run still goes on.  Otherwise the run that made it has
        // ended without removing it (it was killed), and nothing waits on it.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && names_open_file(path, fd) &&
            ::unlink(QFile::encodeName(path).constData()) == 0) {
            removed.append(path);
        }
        ::close(fd);
    }
    return removed;
}

AutosaveRunLock::~AutosaveRunLock() {
    // Closing releases the lock but leaves the file in place; a later remove_stale_run_locks finds
    // it unheld and deletes it.
    if (fd_ >= 0) ::close(fd_);
}

void AutosaveRunLock::close_and_remove() {
    // The name is removed before the descriptor is closed. In the reverse order another process
    // could take the lock in between and then lose its file. A second call does nothing, since the
    // descriptor is reset.
    if (fd_ < 0) return;
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
    fd_ = -1;
}

bool autosave_writer_running(const QString &path) {
    const std::optional<QString> id = autosave_session_id(path);
    if (!id) return false;
    bool ok = false;
    const qint64 pid = id->section(u'_', 0, 0).toLongLong(&ok);
    // The range is checked before the cast, and zero and negative numbers are refused because kill
    // would take them for process groups.
    if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    // Signal 0 delivers nothing and merely tests for existence. Failing for lack of permission
    // still means that the process exists, so ESRCH alone counts as ended.
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return false;
    const QString lock = run_lock_path(QFileInfo(path).absolutePath(), *id);
    // The process id may have passed to an unrelated program, so the lock decides. O_NONBLOCK
    // keeps the open from hanging if a FIFO has this name.
    const int fd = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool held_elsewhere = false;
    // A shared request is refused with EWOULDBLOCK while a session holds its exclusive lock. If it
    // is granted, nobody holds the file exclusively, and closing the descriptor gives the lock
    // back.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        held_elsewhere = errno == EWOULDBLOCK;
    }
    ::close(fd);
    return held_elsewhere;
}

QStringList cleanup_old_autosaves(const QString &folder, const QString &own_path, const QDateTime &now,
                                  const AutosaveWriterRunning &writer_running) {
    // Temporary files of autosave writes that were killed half-way, which no
    // running copy of the program still writes.
    QStringList deleted = remove_stale_temporaries_in(folder, AUTOSAVE_SUFFIX);
    deleted += remove_stale_run_locks(folder, own_path);
    std::vector<AutosaveFileEntry> entries;
    try {
        entries = list_autosave_files(folder);
    } catch (const IoError &) {
        return deleted;
    }
    const std::int64_t now_ns = now.toMSecsSinceEpoch() * 1000000;
    const QString own = QFileInfo(own_path).absoluteFilePath();
    // The rank counts all listed files, including this session's own and those of running writers,
    // which are skipped but still take up a place among the newest.
    for (std::size_t position = 0; position < entries.size(); ++position) {
        const AutosaveFileEntry &entry = entries[position];
        if (QFileInfo(entry.path).absoluteFilePath() == own) continue;
        if (writer_running && writer_running(entry.path)) continue;
        // Age and rank work separately: an old file goes even if it ranks among the newest, and a
        // recent one goes once its rank is too low. A file dated in the future has a negative age
        // and can fall to its rank alone.
        const bool too_old = now_ns - entry.mtime_ns > AUTOSAVE_MAX_AGE_SECONDS * 1000000000;
        if ((too_old || position >= std::size_t(AUTOSAVE_KEEP_NEWEST)) && ::unlink(native(entry.path).constData()) == 0) {
            deleted.push_back(entry.path);
        }
    }
    return deleted;
}

bool is_recovery_candidate_document(const Json &document) {
    if (!document.is_object()) return false;
    const auto version = document.find("version");
    // The version must match exactly, so autosaves of both older and newer formats are passed
    // over.
    if (version == document.end() || document_integer(*version) != std::optional<std::int64_t>(PROJECT_FORMAT_VERSION)) {
        return false;
    }
    if (text_member(document, "format") != PROJECT_FORMAT_TAG) return false;
    const auto section = document.find("autosave");
    // An absent, null or empty section does not count, which keeps an ordinary project document
    // from being offered as an autosave.
    return section != document.end() && truth_value(*section);
}

QString recovery_project_path(const Json &document) {
    const Json section = document.is_object() && document.contains("autosave") ? document["autosave"] : Json();
    const QString recorded = text_member(section, "project_path");
    // The path inside the autosave section takes precedence over the document's own; both may be
    // missing, and then the result is empty.
    return recorded.isEmpty() ? text_member(document, "project_path") : recorded;
}

namespace {

bool same_project_file(const QString &recorded, const QString &project_file) {
    // An autosave of a project that was never saved has no path and so matches no project file.
    if (recorded.trimmed().isEmpty()) return false;
    const QString a = QFileInfo(recorded).canonicalFilePath();
    const QString b = QFileInfo(project_file).canonicalFilePath();
    // Canonical paths resolve symbolic links, so two routes to one file compare equal. They are
    // empty for a file that does not exist, and then the cleaned absolute paths are compared
    // instead.
    if (!a.isEmpty() && !b.isEmpty()) return a == b;
    return QDir::cleanPath(QFileInfo(recorded).absoluteFilePath()) == QDir::cleanPath(QFileInfo(project_file).absoluteFilePath());
}

}  // namespace

std::optional<QString> latest_recovery_candidate(const QString &folder, const QString &own_path, const QDateTime &now,
                                                 const AutosaveWriterRunning &writer_running,
                                                 const std::optional<QString> &project_file) {
    // Cleaning comes first, so a file too old or ranked too low is deleted here and can no longer
    // be offered.
    cleanup_old_autosaves(folder, own_path, now, writer_running);
    std::vector<AutosaveFileEntry> entries;
    try {
        entries = list_autosave_files(folder);
    } catch (const IoError &) {
        return std::nullopt;
    }
    const QString own = QFileInfo(own_path).absoluteFilePath();
    for (const AutosaveFileEntry &entry : entries) {
        if (!entry.regular || QFileInfo(entry.path).absoluteFilePath() == own) continue;
        // Another running copy's live autosave is its own work, not a crash.
        if (writer_running && writer_running(entry.path)) continue;
        try {
            const Json document = read_project_document(entry.path);
            if (!is_recovery_candidate_document(document)) continue;
            // With a project file given, autosaves of other projects are passed over and an older
            // matching one can still be found.
            if (project_file && !same_project_file(recovery_project_path(document), *project_file)) continue;
            return entry.path;
        } catch (const Error &) {
            continue;  // unreadable or damaged: passed over
        }
    }
    return std::nullopt;
}

RecoveryPromptValues recovery_prompt_values(const Json &document, const QDateTime &file_modified) {
    RecoveryPromptValues values;
    const Json section = document.is_object() && document.contains("autosave") ? document["autosave"] : Json();
    values.saved_at = text_member(section, "saved_at");
    // The file's modification time stands in when the document does not record when it was saved.
    if (values.saved_at.isEmpty()) values.saved_at = file_modified.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    values.project = recovery_project_path(document);
    if (values.project.isEmpty()) values.project = QStringLiteral("未保存のプロジェクト");
    values.reference = text_member(document, "reference_path");
    if (values.reference.isEmpty()) values.reference = text_member(document, "base_path");
    if (values.reference.isEmpty()) {
        // With neither path recorded, the mode tells an image sequence, which has no reference
        // file, from a reference that is unknown.
        values.reference = text_member(document, "sequence_reference_mode").trimmed().toLower() == QLatin1String("independent")
                               ? QStringLiteral("画像シーケンス")
                               : QStringLiteral("不明");
    }
    return values;
}

StartupFileRole startup_file_role(const QString &path) {
    if (path.isEmpty()) return StartupFileRole::None;
    const QFileInfo info(path);
    // A folder or a missing file has no role at start-up.
    if (!info.isFile()) return StartupFileRole::None;
    const QString name = info.fileName().toLower();
    if (name.endsWith(PROJECT_EXTENSION)) return StartupFileRole::ProjectDocument;
    if (name.endsWith(QStringLiteral(".nvproj")) || name.endsWith(QStringLiteral(".velmora"))) {
        return StartupFileRole::LegacyProject;
    }
    // Any other existing file is taken for media by its name alone; its content is not looked at
    // here.
    return StartupFileRole::ReferenceMedia;
}

// --- the autosave cycle ------------------------------------------------------------

AutosaveController::AutosaveController(AutosaveHost &host, HostServices &services, QString autosave_path,
                                       std::function<double()> now)
    : host_(host),
      services_(services),
      path_(std::move(autosave_path)),
      now_(now ? std::move(now) : monotonic_seconds) {}

void AutosaveController::mark_edit_operation(int quiet_ms) {
    // The quiet period can be extended but not shortened: 800 ms asked for at 10.0 s lasts until
    // 10.8 s, and a further 200 ms at 10.1 s leaves it there. Negative lengths count as zero.
    quiet_until_ = std::max(quiet_until_, now_() + double(std::max(0, quiet_ms)) / 1000.0);
}

void AutosaveController::set_manual_save_dirty(bool dirty) {
    // Set outright the mark says nothing of where the history stands: only
    // a clean mark (the project is what was saved) lets undo reach it again.
    changed_outside_history_ = dirty;
    show_manual_dirty(dirty);
}

void AutosaveController::show_manual_dirty(bool dirty) {
    manual_dirty_ = dirty;
    host_.show_manual_save_dirty(dirty);
}

bool AutosaveController::may_mark_dirty() const {
    // While a restore owns the project or the program is shutting down, changes leave the dirty
    // marks, the revision and the timer as they are.
    return services_.has_sequence() && !host_.project_owned_by_restore() && !services_.shutdown_in_progress();
}

void AutosaveController::mark_changed(bool manual_dirty) {
    mark_edit_operation(EDIT_QUIET_MS);
    show_manual_dirty(manual_dirty);
    autosave_dirty_ = true;
    // Each request carries the revision it was built from, so this step is what lets
    // on_write_succeeded notice edits made during a write.
    ++revision_;
    host_.start_timer(AUTOSAVE_DELAY_MS);
}

void AutosaveController::mark_project_dirty() {
    if (!may_mark_dirty()) return;
    // Undo cannot take back a change made outside the history, so from here on reaching the saved
    // history state still shows the project as dirty, until set_manual_save_dirty(false) clears
    // the mark.
    changed_outside_history_ = true;
    mark_changed(true);
}

void AutosaveController::mark_history_moved(bool at_saved_state) {
    if (!may_mark_dirty()) return;
    // The autosave still follows: it describes the project as it stands.
    mark_changed(!at_saved_state || changed_outside_history_);
}

void AutosaveController::write_autosave(bool force, bool silent) {
    if (!services_.has_sequence()) return;
    // force overrides the shutdown, the clean state and the quiet period, but not a missing
    // sequence.
    if (services_.shutdown_in_progress() && !force) return;
    if (!autosave_dirty_ && !force) return;
    // Even a forced write is turned down here, as the project is in the middle of a change. A
    // forced call sets no timer, so its caller gets no later attempt from this branch.
    if (host_.history_busy() || host_.project_owned_by_restore()) {
        if (!force) host_.start_timer(AUTOSAVE_DELAY_MS);
        return;
    }
    if (!force) {
        const double remaining = quiet_until_ - now_();
        if (host_.edits_blocked() || remaining > 0 || host_.player_eviction_backlogged()) {
            // Limited before the cast, because converting a double outside the int range is
            // undefined.
            const int remaining_ms = int(std::clamp(remaining * 1000.0, -1.0e6, 1.0e6));
            // Waits for the rest of the quiet period plus 300 ms, within 800 to 4000 ms: 1500 ms
            // left gives 1800, 200 ms left gives 800, and 10000 ms left gives 4000, after which
            // the conditions are tested again.
            host_.start_timer(std::max(800, std::min(4000, remaining_ms + 300)));
            return;
        }
    }
    const double build_start = now_();
    Json document;
    // A failure of any kind, not only the expected file and value errors,
    // keeps the project dirty and the retry scheduled: an exception that
    // left this function would end the autosave cycle for the whole run.
    const auto build_failed = [&](const QString &message) {
        host_.record_metric(QStringLiteral("autosave-snapshot-failed"), (now_() - build_start) * 1000.0, message, 0.0);
        // The same message is shown once, so regular retries do not fill the status line. A
        // successful write clears it, and a later failure is then reported again.
        if (message != last_error_) {
            last_error_ = message;
            services_.show_status(QStringLiteral("自動保存に失敗しました: {0}"), {host_.translate(message)}, 8000);
        }
        if (!force) host_.start_timer(AUTOSAVE_RETRY_MS);
    };
    try {
        document = host_.build_autosave_document();
    } catch (const Error &error) {
        build_failed(error.message());
        return;
    } catch (const std::exception &error) {
        build_failed(QString::fromUtf8(error.what()));
        return;
    }
    const double build_ms = (now_() - build_start) * 1000.0;
    SnapshotPtr deferred = host_.autosave_document_snapshot();
    const auto snapshot = document.find("snapshot");
    // Counted for the metric alone, and before the document is moved into the request below, which
    // leaves the iterator unusable.
    const std::size_t layers = deferred ? deferred->layer_count()
                               : snapshot != document.end() && snapshot->is_object() && snapshot->contains("layers") &&
                                       (*snapshot)["layers"].is_array()
                                   ? (*snapshot)["layers"].size()
                                   : 0;
    host_.record_metric(QStringLiteral("autosave-snapshot"), build_ms,
                        QStringLiteral("layers=%1 force=%2 committed=%3")
                            .arg(layers)
                            .arg(force ? 1 : 0)
                            .arg(host_.autosave_snapshot_reused() ? 1 : 0),
                        8.0);
    AutosaveWriteRequest request{new_save_token(), std::make_shared<const Json>(std::move(document)),
                                 std::move(deferred), revision_, silent};
    // Entered before the worker starts, since the callbacks look up the revision and the silent
    // flag by token.
    contexts_.insert(request.token, Context{request.revision, silent});
    if (worker_running()) {
        // One request waits at most, and a newer one replaces it. The replaced request never
        // reaches a worker, so no on_write_finished would come to remove its context.
        if (pending_) contexts_.remove(pending_->token);
        pending_ = std::move(request);
        if (host_.performance_monitor_on()) {
            host_.record_metric(QStringLiteral("autosave-coalesced"), 0.0,
                                QStringLiteral("revision=%1 snapshot=%2ms").arg(revision_).arg(build_ms, 0, 'f', 2),
                                999999.0);
        }
        return;
    }
    start_autosave_write(request);
}

void AutosaveController::start_autosave_write(const AutosaveWriteRequest &request) {
    running_token_ = request.token;
    try {
        host_.start_autosave_worker(request, path_);
    } catch (const std::exception &error) {
        // No thread could be started: the same as a failed write.
        running_token_.clear();
        contexts_.remove(request.token);
        const QString message = QString::fromUtf8(error.what());
        if (message != last_error_) {
            last_error_ = message;
            if (!services_.shutdown_in_progress()) services_.show_status(QStringLiteral("自動保存に失敗しました: {0}"), {message}, 8000);
        }
        // The project counts as unsaved again, so that the retry is not turned away by the dirty
        // test in write_autosave.
        autosave_dirty_ = true;
        if (!services_.shutdown_in_progress()) host_.start_timer(AUTOSAVE_RETRY_MS);
    }
}

void AutosaveController::on_write_succeeded(const QString &token, double elapsed_ms) {
    // The worker completed its write although the autosave had been discarded, so the file is
    // deleted again. The token stays in the set until on_write_finished removes it.
    if (ignored_tokens_.contains(token)) {
        safe_unlink(path_, 1);
        return;
    }
    // An unknown token is treated as revision 0 and silent.
    const Context context = contexts_.value(token, Context{0, true});
    if (host_.performance_monitor_on()) {
        host_.record_metric(QStringLiteral("autosave-write"), elapsed_ms,
                            QStringLiteral("revision=%1 current=%2").arg(context.revision).arg(revision_), 8.0);
    }
    // Edits made since, or a request still waiting, mean that the file is already out of date, so
    // the project stays dirty and the recovery source is kept.
    if (context.revision != revision_ || pending_) return;
    autosave_dirty_ = false;
    last_error_.clear();
    // The recovered file is deleted only after its content has reached this session's own
    // autosave, so one copy exists throughout. The path comparison prevents deleting the file just
    // written when both are the same.
    if (!recovery_source_.isEmpty() && QFileInfo(recovery_source_).absoluteFilePath() != QFileInfo(path_).absoluteFilePath()) {
        safe_unlink(recovery_source_, 1);
        recovery_source_.clear();
    }
    if (!context.silent && !services_.shutdown_in_progress()) {
        services_.show_status(QStringLiteral("編集内容を自動保存しました。"), {}, 2500);
    }
}

void AutosaveController::on_write_failed(const QString &token, const QString &message, double elapsed_ms) {
    if (ignored_tokens_.contains(token)) return;
    const Context context = contexts_.value(token, Context{0, true});
    if (host_.performance_monitor_on()) {
        host_.record_metric(QStringLiteral("autosave-write-failed"), elapsed_ms,
                            QStringLiteral("revision=%1 message=%2").arg(context.revision).arg(message), 0.0);
    }
    if (message != last_error_) {
        last_error_ = message;
        if (!services_.shutdown_in_progress()) {
            services_.show_status(QStringLiteral("自動保存に失敗しました: {0}"), {host_.translate(message)}, 8000);
        }
    }
    autosave_dirty_ = true;
    if (!services_.shutdown_in_progress()) host_.start_timer(AUTOSAVE_RETRY_MS);
}

// Has to come after the success or failure call for the same token, because it removes the context
// those calls read.
void AutosaveController::on_write_finished(const QString &token) {
    contexts_.remove(token);
    if (ignored_tokens_.remove(token)) safe_unlink(path_, 1);
    if (running_token_ == token) running_token_.clear();
    if (pending_) {
        // Taken out of the member before the start, so the slot is free for the next request while
        // this one runs.
        AutosaveWriteRequest next = std::move(*pending_);
        pending_.reset();
        start_autosave_write(next);
        return;
    }
    // Covers edits made during the write whose own timer may have passed already.
    if (autosave_dirty_ && !services_.shutdown_in_progress()) host_.start_timer(AUTOSAVE_DELAY_MS);
}

void AutosaveController::discard_current_autosave() {
    host_.stop_timer();
    autosave_dirty_ = false;
    if (pending_) {
        contexts_.remove(pending_->token);
        pending_.reset();
    }
    if (worker_running()) {
        // A running worker may still put its file in place after the deletion below. Marking its
        // token makes the later callbacks delete the file again and ignore its outcome.
        ignored_tokens_.insert(running_token_);
        host_.interrupt_autosave_worker();
    }
    safe_unlink(path_, 1);
}

void AutosaveController::discard_recovery_source() {
    if (!recovery_source_.isEmpty()) safe_unlink(recovery_source_, 1);
    recovery_source_.clear();
}

void AutosaveController::restore_state(bool manual_dirty, bool autosave_dirty, std::int64_t revision,
                                       const QString &recovery_source) {
    revision_ = revision;
    autosave_dirty_ = autosave_dirty;
    recovery_source_ = recovery_source;
    // Also sets the mark for changes outside the history, so a project restored as dirty stays
    // dirty through undo. No timer is started here, even when the autosave is marked dirty.
    set_manual_save_dirty(manual_dirty);
}

// --- the autosave snapshot ------------------------------------------------------------

bool committed_snapshot_matches(const EditableSnapshot &committed, const QStringList &live_layer_ids,
                                const QStringList &live_track_ids) {
    if (!committed.is_object()) return false;
    const auto ids_of = [&](const SharedJsonList *list, const char *id_key, QSet<QString> *ids) {
        // An absent list gives nothing, which differs from an empty list with its count of 0: the
        // first fails the match, the second can equal an empty project.
        if (!list) return std::optional<std::size_t>();
        for (const SharedJson &item : *list) {
            const QString id = text_member(*item, id_key);
            if (!id.isEmpty()) ids->insert(id);
        }
        return std::optional<std::size_t>(list->size());
    };
    QSet<QString> layer_ids, track_ids;
    const auto layers = ids_of(committed.layers(), "layer_id", &layer_ids);
    const auto tracks = ids_of(committed.tracks(), "track_id", &track_ids);
    if (!layers || !tracks) return false;
    // Counts are compared as well because sets hide duplicates and skip empty ids: two entries "a"
    // against a single "a" give equal sets but counts of 2 and 1. The order of the entries is not
    // compared.
    if (*layers != std::size_t(live_layer_ids.size()) || *tracks != std::size_t(live_track_ids.size())) return false;
    const auto live_set = [](const QStringList &ids) {
        QSet<QString> out;
        for (const QString &id : ids) {
            if (!id.isEmpty()) out.insert(id);
        }
        return out;
    };
    return layer_ids == live_set(live_layer_ids) && track_ids == live_set(live_track_ids);
}

EditableSnapshot autosave_snapshot_from_committed(const EditableSnapshot &committed,
                                                  const std::optional<QString> &selected_layer_id,
                                                  const QStringList &selected_layer_ids,
                                                  std::int64_t sequence_duration_ms) {
    // A new top level over the committed clips and tracks.
    EditableSnapshot out = committed;
    // Both no selection and an empty id are stored as null.
    out.set("selected_layer_id",
            selected_layer_id && !selected_layer_id->isEmpty() ? json_from(*selected_layer_id) : Json(nullptr));
    Json selection = Json::array();
    for (const QString &id : selected_layer_ids) selection.push_back(id.toStdString());
    out.set("selected_layer_ids", std::move(selection));
    out.set("sequence_duration_ms", sequence_duration_ms);
    return out;
}

}  // namespace velmora

namespace velmora {

bool AutosaveController::start_pending_write() {
    // Does nothing while a worker runs, as on_write_finished will start the waiting request then.
    // True means that a request was taken up; a failed start is handled inside
    // start_autosave_write and still returns true.
    if (!pending_ || worker_running()) return false;
    AutosaveWriteRequest next = std::move(*pending_);
    pending_.reset();
    start_autosave_write(next);
    return true;
}

}  // namespace velmora
