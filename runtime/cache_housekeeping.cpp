/*
 * Gives each run of the program its own cache folder under one of two allowed roots, and removes
 * that folder and the export folders belonging to it. While a run lasts, folders are registered
 * first and deletions scheduled later; a bounded queue hands them to one detached thread, and one
 * mutex guards the state both sides share. Ownership rests on small marker files holding the
 * session id, checked again just before a folder is deleted. After a run, the clean-up functions
 * read the session's manifest, take its activity lock and delete export folders before the session
 * folder. That lock is a flock on a file beside the session folders, so a running session is left
 * alone.
 */
#include "runtime/cache_housekeeping.h"

#include "core/errors.h"
#include "core/json.h"
#include "core/resource_utils.h"
#include "runtime/safe_fs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <chrono>
#include <limits>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <cstring>
#include <set>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

// ---- session ids ---------------------------------------------------------

bool is_valid_session_id(const QString &value) {
    // The first character must be a letter or digit and up to 127 more may follow, so an id has 1
    // to 128 characters. With no slash allowed and no leading dot, an id cannot be a path or "..",
    // which matters because ids become folder names.
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z0-9][A-Za-z0-9_.-]{0,127}\\z"));
    // The check trims first, so " abc " passes. Code that goes on to use the value must trim it as
    // well or compare it with its trimmed form, as the callers below do.
    return pattern.match(value.trimmed()).hasMatch();
}

QString strict_session_id(const QString &value) {
    const QString stripped = value.trimmed();
    if (!is_valid_session_id(stripped)) throw ValueError("invalid Velmora session id");
    return stripped;
}

// The static is built once per process, so repeated calls return the same id although the time
// stamp and the random part would differ. The process number and the eight hex digits keep apart
// runs started in the same second.
QString direct_session_id() {
    static const QString id = [] {
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
        const QString uuid = QUuid::createUuid().toString(QUuid::Id128).left(8).toLower();
        return QStringLiteral("direct_%1_%2_%3").arg(stamp).arg(::getpid()).arg(uuid);
    }();
    return id;
}

// Reads the environment on each call. Owner markers are written and later compared with this id,
// so the variable has to keep its value for the whole run; if it changed, folders registered
// earlier would fail the ownership check.
QString current_session_id() {
    const QString value = qEnvironmentVariable(SESSION_ID_ENV).trimmed();
    return is_valid_session_id(value) ? value : direct_session_id();
}

// ---- sessions root and session folder ------------------------------------

namespace {

// Serves both for building the temporary root's path and for creating its folders one by one, so
// the two cannot drift apart.
const QStringList TEMP_ROOT_PARTS{QStringLiteral("Velmora"), QStringLiteral("cache"), QStringLiteral("sessions")};

QString user_sessions_root() { return user_data_root() + QStringLiteral("/cache/sessions"); }
QString temp_sessions_root() { return system_temp_folder() + u'/' + TEMP_ROOT_PARTS.join(u'/'); }

// Creates one allowed root; the shared temporary one only as a private,
// owner-checked chain.  Returns the resolved root or empty.
QString create_allowed_root(int index) {
    // The index is the position in allowed_session_cache_roots: 0 is the user's data folder and
    // anything else the temporary one. A change of order there needs the same change here.
    if (index == 0) {
        const QString root = user_sessions_root();
        return make_directories(root, 0700) ? resolved_path(root) : QString();
    }
    const QString root = ensure_private_temp_chain(TEMP_ROOT_PARTS);
    return root.isEmpty() ? QString() : resolved_path(root);
}

// A marker that cannot be read gives an empty string. No valid id is empty, so a comparison with a
// valid id then fails. Trimming takes off the newline that owner_marker_bytes adds.
QString read_owner_marker(const QString &path) {
    const std::optional<QByteArray> data = read_small_file_nofollow(path, OWNER_MARKER_MAX_BYTES);
    return data ? QString::fromUtf8(*data).trimmed() : QString();
}

QByteArray owner_marker_bytes(const QString &session_id) { return (session_id + u'\n').toUtf8(); }

}  // namespace

QStringList allowed_session_cache_roots() {
    return {resolved_path(user_sessions_root()), resolved_path(temp_sessions_root())};
}

// Settles on a root, creates it and writes it back to the environment, so later calls and child
// processes that inherit the environment start from the same choice. A requested root counts only
// when it resolves to one of the allowed ones; otherwise, or when it cannot be created, the
// allowed roots are tried in order.
QString configure_session_cache_root() {
    const QStringList allowed = allowed_session_cache_roots();
    const QString requested = qEnvironmentVariable(SESSION_CACHE_ROOT_ENV).trimmed();
    if (!requested.isEmpty()) {
        const int index = static_cast<int>(allowed.indexOf(resolved_path(requested)));
        if (index >= 0) {
            const QString root = create_allowed_root(index);
            if (!root.isEmpty()) {
                qputenv(SESSION_CACHE_ROOT_ENV, QFile::encodeName(root));
                return root;
            }
        }
    }
    for (int index = 0; index < allowed.size(); ++index) {
        const QString root = create_allowed_root(index);
        if (!root.isEmpty()) {
            qputenv(SESSION_CACHE_ROOT_ENV, QFile::encodeName(root));
            return root;
        }
    }
    throw IoError("Velmora could not create a writable per-session cache root");
}

// Even with create false the sessions root itself is created and the environment variable set;
// only the session folder and its marker are left out. An id passed in must be valid or ValueError
// is thrown, while no id means the current session.
QString session_cache_root(const std::optional<QString> &session_id, bool create) {
    const QString root = configure_session_cache_root();
    const QString id = session_id ? strict_session_id(*session_id) : current_session_id();
    const QString folder = lexical_path(root + u'/' + id);
    // The folder must be a direct child of the root. For root "/r" and id "abc" the parent of
    // "/r/abc" is "/r"; a path that left the root while being normalised would have another
    // parent.
    if (path_parent(folder) != lexical_path(root)) throw ValueError("session cache escaped its configured root");
    if (create) {
        if (!make_directories(folder, 0700)) throw IoError(QStringLiteral("cannot create the session cache folder ") + folder);
        const QString marker = folder + u'/' + SESSION_OWNER_FILE;
        // An existing marker is never rewritten, so calling this again for the same session leaves
        // the recorded owner as it is.
        if (!path_entry_exists(marker)) create_file_exclusive(marker, owner_marker_bytes(id));
    }
    return folder;
}

// ---- background clean-up -------------------------------------------------

struct SessionCacheHousekeeping::State {
    explicit State(int limit) : queue_limit(limit) {}

    mutable std::mutex mutex;
    std::condition_variable work;
    mutable std::condition_variable idle;
    std::deque<Request> queue;
    const int queue_limit;
    // A key stays here from queueing until the request has been carried out, not just until it
    // leaves the queue. While a request is running this set is therefore one larger than the
    // queue.
    std::set<QString> pending_keys;
    std::set<QString> session_directories;
    std::set<QString> frame_directories;
    // Maps the key of the path as the caller registered it to the resolved folder. Scheduling
    // looks up the caller's spelling but deletes the folder recorded at registration.
    std::map<QString, QString> owned_external;
    std::map<QString, QString> owned_frames;
    bool thread_alive = false;
    bool stopping = false;
    bool busy = false;
    qint64 enqueued = 0;
    qint64 completed = 0;
    qint64 failed = 0;
    qint64 dropped = 0;
    // Called on the clean-up thread before each request and without the mutex, so it may block or
    // call back into the object. An exception from it makes the request count as failed.
    std::function<void()> before_request;
};

namespace {

using State = SessionCacheHousekeeping::State;
using Request = SessionCacheHousekeeping::Request;

// Removes a folder the program made with its owner marker last, and stops
// at the first entry that cannot go: a removal stopped half-way (the program
// killed meanwhile, the clean-up helper out of time, an entry that resists)
// leaves a folder that a later clean-up still recognises as this session's,
// where a marker removed first would leave one nobody may remove.
bool remove_owned_folder(const QString &folder, const QString &marker_name) {
    // A folder that is already gone counts as removed, so a repeated clean-up does not report a
    // failure.
    if (!path_entry_exists(folder)) return true;
    if (is_link_or_reparse_point(folder) || !is_real_directory(folder)) return false;
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &name : names) {
        if (name == marker_name) continue;
        const QString path = folder + u'/' + name;
        // Only a real folder is descended into. A link to a folder is unlinked as an entry, which
        // leaves the folder it points to untouched.
        const bool removed = is_real_directory(path) && !is_link_or_reparse_point(path) ? remove_tree_nofollow(path)
                                                                                         : unlink_file(path);
        if (!removed) return false;
    }
    // Normally only the marker is left by now, so it goes together with the folder itself.
    return remove_tree_nofollow(folder);
}

// These names select the action in carry_out and also begin the pending key, so the same path may
// wait once for each kind.
const QString KIND_UNLINK = QStringLiteral("unlink_session");
const QString KIND_RMTREE_EXTERNAL = QStringLiteral("rmtree_external");
const QString KIND_RMTREE_FRAME = QStringLiteral("rmtree_frame");

// The folder about to be removed still is what was registered: a real folder
// reached without any link, with the program's prefix and this session's
// owner marker (and, for frame folders, inside a registered frame_exports).
bool ownership_check(const State &state, const Request &request) {
    const QString target = request.target;
    // A path that resolves to something other than itself passes through a link somewhere, so the
    // folder may no longer be the registered one.
    if (resolved_path(target) != target || !is_real_directory(target)) return false;
    QString marker_name;
    if (request.kind == KIND_RMTREE_EXTERNAL) {
        if (!path_name(target).startsWith(EXPORT_TEMP_PREFIX)) return false;
        marker_name = EXTERNAL_OWNER_FILE;
    } else {
        bool parent_registered = false;
        {
            // The lock covers only the look-up, so slow file access does not hold up callers that
            // queue work. The mutex is not recursive: the caller must not hold it already.
            std::lock_guard lock(state.mutex);
            parent_registered = state.frame_directories.count(path_key(path_parent(target))) > 0;
        }
        if (!parent_registered || !path_name(target).startsWith(FRAME_TEMP_PREFIX)) return false;
        marker_name = FRAME_OWNER_FILE;
    }
    // Compares with the session running now, so a folder marked by another session is refused even
    // if its name and place fit. A missing marker reads as empty and is refused too.
    return read_owner_marker(target + u'/' + marker_name) == current_session_id();
}

// Runs without the state's mutex, since deleting a large tree can take long. An unknown kind
// deletes nothing and counts as failed.
bool carry_out(const State &state, const Request &request) {
    if (request.kind == KIND_UNLINK) return unlink_file(request.target);
    if (request.kind == KIND_RMTREE_EXTERNAL || request.kind == KIND_RMTREE_FRAME) {
        return ownership_check(state, request) &&
               remove_owned_folder(request.target,
                                   request.kind == KIND_RMTREE_EXTERNAL ? EXTERNAL_OWNER_FILE : FRAME_OWNER_FILE);
    }
    return false;
}

// Takes its share of the state by value, which keeps the state alive after the housekeeping object
// is destroyed. Each round takes one request under the lock, carries it out unlocked and records
// the outcome under the lock again.
void run_cleanup_thread(std::shared_ptr<State> state) {
    pthread_setname_np(pthread_self(), CLEANUP_THREAD_OS_NAME);
    while (true) {
        Request request;
        std::function<void()> hook;
        {
            std::unique_lock lock(state->mutex);
            state->work.wait(lock, [&] { return state->stopping || !state->queue.empty(); });
            // Stopping is tested before the queue, so requests still waiting are given up at exit.
            // What they would have deleted stays on disk for a later clean-up of the session.
            if (state->stopping) {
                state->thread_alive = false;
                state->idle.notify_all();
                return;
            }
            request = state->queue.front();
            state->queue.pop_front();
            // Set under the same lock that removes the request from the queue. Otherwise wait_idle
            // could see an empty queue and an idle thread while a deletion is about to start.
            state->busy = true;
            hook = state->before_request;
        }
        bool ok = false;
        try {
            if (hook) hook();
            ok = carry_out(*state, request);
        } catch (...) {
            ok = false;
        }
        {
            std::lock_guard lock(state->mutex);
            // The key is released after success and failure alike, so the same path can be
            // scheduled again.
            state->pending_keys.erase(request.pending_key);
            state->busy = false;
            if (ok) {
                ++state->completed;
                // Ownership is forgotten only once the folder is gone. After a failure the entry
                // stays, so the owner can schedule the folder again without registering it anew.
                if (request.kind == KIND_RMTREE_EXTERNAL) state->owned_external.erase(request.ownership_key);
                if (request.kind == KIND_RMTREE_FRAME) state->owned_frames.erase(request.ownership_key);
            } else {
                ++state->failed;
            }
        }
        state->idle.notify_all();
    }
}

}  // namespace

// A limit of 0 or less becomes 1, since with 0 no request would ever fit. No thread is started
// here; the first queued request starts it.
SessionCacheHousekeeping::SessionCacheHousekeeping(int queue_limit)
    : _state(std::make_shared<State>(std::max(1, queue_limit))) {}

SessionCacheHousekeeping::~SessionCacheHousekeeping() {
    // The thread owns a share of the state and ends at its next wake-up; it is
    // never joined, so a stalled deletion cannot hold up the process's exit.
    {
        std::lock_guard lock(_state->mutex);
        _state->stopping = true;
    }
    _state->work.notify_all();
}

SessionCacheHousekeeping &SessionCacheHousekeeping::instance() {
    static SessionCacheHousekeeping housekeeping;
    return housekeeping;
}

// Creates one of the supported cache folders and remembers it. Only files directly inside a folder
// handed out here can later be scheduled for deletion, so callers must get their folder through
// this method. An unsupported name throws before anything is created.
QString SessionCacheHousekeeping::session_cache_subdir(const QString &name) {
    if (!SESSION_CACHE_SUBDIRECTORIES.contains(name)) {
        throw ValueError(QStringLiteral("unsupported Velmora cache kind: ") + name);
    }
    const QString folder = session_cache_root(std::nullopt, true) + u'/' + name;
    if (!make_directories(folder, 0700)) throw IoError(QStringLiteral("cannot create the session cache folder ") + folder);
    std::lock_guard lock(_state->mutex);
    _state->session_directories.insert(path_key(folder));
    // The frame folder is in both sets: its files can be unlinked singly, and the temporary
    // folders inside it can be registered for removal as a tree.
    if (name == QStringLiteral("frame_exports")) _state->frame_directories.insert(path_key(folder));
    return folder;
}

// True means the deletion is waiting or already under way, not that it has happened. The mutex is
// released before _ensure_thread, which locks it again.
bool SessionCacheHousekeeping::_enqueue(const QString &kind, const QString &path, const QString &ownership_key) {
    const QString target = lexical_path(path);
    Request request{kind, target, kind + u':' + path_key(target), ownership_key};
    {
        std::lock_guard lock(_state->mutex);
        // A repeated request for the same kind and path reports success without a second entry,
        // and is checked before the limit, so a duplicate is accepted even when the queue is full.
        if (_state->pending_keys.count(request.pending_key)) return true;
        // Only waiting requests count, not the one being carried out. With a limit of 2, one
        // request running and two waiting, the next new one is refused and counted as dropped.
        if (static_cast<int>(_state->queue.size()) >= _state->queue_limit) {
            ++_state->dropped;
            return false;
        }
        // The key must be copied into the set before the next line moves the request away and
        // leaves its strings unspecified.
        _state->pending_keys.insert(request.pending_key);
        _state->queue.push_back(std::move(request));
        ++_state->enqueued;
    }
    _state->work.notify_one();
    return _ensure_thread();
}

bool SessionCacheHousekeeping::_ensure_thread() {
    {
        std::lock_guard lock(_state->mutex);
        if (_state->thread_alive) return true;
        // Claiming the flag under the lock before starting the thread keeps two callers from each
        // starting one.
        _state->thread_alive = true;  // claimed; released again if the start fails
    }
    try {
        // The thread is given its own shared pointer and detached, so nobody has to join it.
        std::thread(run_cleanup_thread, _state).detach();
        return true;
    } catch (const std::exception &) {
        std::lock_guard lock(_state->mutex);
        // Giving back the claim lets the next new request try to start a thread again.
        _state->thread_alive = false;
        ++_state->dropped;
        return false;
    }
}

bool SessionCacheHousekeeping::schedule_session_cache_file_cleanup(const QString &path) {
    const QString target = lexical_path(path);
    {
        std::lock_guard lock(_state->mutex);
        // Only a direct child of a registered folder is accepted. With "/s/frames" registered,
        // "/s/frames/a.png" passes, but "/s/frames/x/a.png" does not, because its parent is
        // "/s/frames/x".
        if (!_state->session_directories.count(path_key(path_parent(target)))) return false;
    }
    return _enqueue(KIND_UNLINK, target, QString());
}

// Records ownership in three places, in this order: a marker inside the folder, the map for this
// run, and a manifest line in the session folder. The marker comes first because each later
// deletion checks it. The manifest lets cleanup_session_cache find the folder after this process
// has ended.
bool SessionCacheHousekeeping::register_external_cleanup_path(const QString &path) {
    const QString key = path_key(path);
    // A link is refused before anything is resolved.
    if (is_link_or_reparse_point(key)) return false;
    const QString folder = resolved_path(path);
    if (!is_real_directory(folder) || !path_name(folder).startsWith(EXPORT_TEMP_PREFIX)) return false;
    if (!write_file_replace(folder + u'/' + EXTERNAL_OWNER_FILE, owner_marker_bytes(current_session_id()))) return false;
    {
        std::lock_guard lock(_state->mutex);
        // From here on the folder can be scheduled in this run, even if writing the manifest below
        // fails and the method returns false.
        _state->owned_external[key] = folder;
    }
    try {
        const QString manifest = session_cache_root(std::nullopt, true) + u'/' + EXTERNAL_CLEANUP_MANIFEST;
        // JSON escapes a newline within the path, so an entry takes exactly one line, as the
        // manifest reader's split at newlines requires.
        const std::string line = "{\"path\": " + json_dump(Json(folder.toStdString()), -1) + "}\n";
        return append_file_nofollow(manifest, QByteArray::fromStdString(line));
    } catch (const Error &) {
        return false;
    }
}

// Uses the folder stored at registration instead of resolving the path again, so a path that was
// redirected since cannot choose another target. The key travels with the request so that the
// thread can drop the map entry after success.
bool SessionCacheHousekeeping::_schedule_owned(bool frame, const QString &path) {
    QString folder;
    const QString key = path_key(path);
    {
        std::lock_guard lock(_state->mutex);
        const std::map<QString, QString> &owned = frame ? _state->owned_frames : _state->owned_external;
        const auto it = owned.find(key);
        if (it == owned.end()) return false;
        folder = it->second;
    }
    return _enqueue(frame ? KIND_RMTREE_FRAME : KIND_RMTREE_EXTERNAL, folder, key);
}

bool SessionCacheHousekeeping::schedule_external_cleanup_path(const QString &path) { return _schedule_owned(false, path); }

// Like the external registration but without a manifest entry: the folder lies inside the
// session's own cache and goes with it when the session is removed. Its parent must have been
// handed out by session_cache_subdir first.
bool SessionCacheHousekeeping::register_frame_temp_cleanup_path(const QString &path) {
    const QString key = path_key(path);
    if (is_link_or_reparse_point(key)) return false;
    const QString folder = resolved_path(path);
    bool parent_registered = false;
    {
        std::lock_guard lock(_state->mutex);
        parent_registered = _state->frame_directories.count(path_key(path_parent(folder))) > 0;
    }
    if (!is_real_directory(folder) || !parent_registered || !path_name(folder).startsWith(FRAME_TEMP_PREFIX)) return false;
    if (!write_file_replace(folder + u'/' + FRAME_OWNER_FILE, owner_marker_bytes(current_session_id()))) return false;
    std::lock_guard lock(_state->mutex);
    _state->owned_frames[key] = folder;
    return true;
}

bool SessionCacheHousekeeping::schedule_frame_temp_cleanup(const QString &path) { return _schedule_owned(true, path); }

// All values are read under one lock, so they belong to the same moment. Pending minus queued is 1
// while a request is being carried out and otherwise 0.
BackgroundCleanupSnapshot SessionCacheHousekeeping::snapshot() const {
    std::lock_guard lock(_state->mutex);
    BackgroundCleanupSnapshot s;
    s.worker_alive = _state->thread_alive;
    s.queued = static_cast<qint64>(_state->queue.size());
    s.pending = static_cast<qint64>(_state->pending_keys.size());
    s.enqueued = _state->enqueued;
    s.completed = _state->completed;
    s.failed = _state->failed;
    s.dropped = _state->dropped;
    s.session_directories = static_cast<qint64>(_state->session_directories.size());
    s.frame_directories = static_cast<qint64>(_state->frame_directories.size());
    s.owned_external = static_cast<qint64>(_state->owned_external.size());
    s.owned_frames = static_cast<qint64>(_state->owned_frames.size());
    return s;
}

void SessionCacheHousekeeping::set_before_request_hook(std::function<void()> hook) {
    std::lock_guard lock(_state->mutex);
    _state->before_request = std::move(hook);
}

// Returns true once nothing waits and nothing runs, and false when the time runs out first.
// Success does not mean the deletions worked; failed requests also leave the queue, and the
// snapshot tells them apart.
bool SessionCacheHousekeeping::wait_idle(int timeout_ms) const {
    std::unique_lock lock(_state->mutex);
    return _state->idle.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                 [&] { return _state->queue.empty() && !_state->busy; });
}

// The free functions below share the one process-wide instance, so a folder registered through one
// of them is known to the others.
QString session_cache_subdir(const QString &name) { return SessionCacheHousekeeping::instance().session_cache_subdir(name); }
bool schedule_session_cache_file_cleanup(const QString &path) {
    return SessionCacheHousekeeping::instance().schedule_session_cache_file_cleanup(path);
}
bool register_external_cleanup_path(const QString &path) {
    return SessionCacheHousekeeping::instance().register_external_cleanup_path(path);
}
bool schedule_external_cleanup_path(const QString &path) {
    return SessionCacheHousekeeping::instance().schedule_external_cleanup_path(path);
}
bool register_frame_temp_cleanup_path(const QString &path) {
    return SessionCacheHousekeeping::instance().register_frame_temp_cleanup_path(path);
}
bool schedule_frame_temp_cleanup(const QString &path) {
    return SessionCacheHousekeeping::instance().schedule_frame_temp_cleanup(path);
}
BackgroundCleanupSnapshot background_cleanup_snapshot() { return SessionCacheHousekeeping::instance().snapshot(); }

// ---- removal of a finished session ---------------------------------------

QStringList read_external_cleanup_manifest(const QString &session_folder, const QString &session_id) {
    const QString manifest = session_folder + u'/' + EXTERNAL_CLEANUP_MANIFEST;
    if (!is_real_regular_file(manifest)) return {};
    // Asking for one byte more than allowed shows whether the file is too large. Such a file is
    // ignored entirely, since a cut could fall in the middle of an entry.
    const std::optional<QByteArray> data = read_small_file_nofollow(manifest, EXTERNAL_MANIFEST_MAX_BYTES + 1);
    if (!data || data->size() > EXTERNAL_MANIFEST_MAX_BYTES) return {};
    QStringList accepted;
    std::set<QString> seen;
    QList<QByteArray> lines = data->split('\n');
    // Each entry ends with a newline, so two entries split into three parts, the last one empty.
    if (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();
    for (qsizetype i = 0; i < lines.size() && i < EXTERNAL_MANIFEST_MAX_LINES; ++i) {
        QString written;
        try {
            const Json value = json_parse(std::string_view(lines[i].constData(), static_cast<size_t>(lines[i].size())));
            if (!value.is_object()) continue;
            const auto member = value.find("path");
            if (member == value.end() || !member->is_string()) continue;
            written = QString::fromStdString(member->get<std::string>());
        } catch (const std::exception &) {
            continue;
        }
        if (written.trimmed().isEmpty() || !QDir::isAbsolutePath(written)) continue;
        // The entries were written resolved; one that now reaches its folder
        // through a link (at its end or on the way) was altered and is skipped.
        const QString folder = lexical_path(written);
        if (is_link_or_reparse_point(folder) || resolved_path(folder) != folder) continue;
        // A folder registered twice has two lines but is returned once, so it is not counted twice
        // as removed.
        if (seen.count(path_key(folder))) continue;
        if (!path_name(folder).startsWith(EXPORT_TEMP_PREFIX) || !is_real_directory(folder)) continue;
        if (read_owner_marker(folder + u'/' + EXTERNAL_OWNER_FILE) != session_id) continue;
        seen.insert(path_key(folder));
        accepted.append(folder);
    }
    return accepted;
}

// Deletes the unfinished export file that a note inside the export folder names; the file lies
// next to that folder, not in it. True means nothing is left to remove, which includes a note that
// cannot be opened and a file already gone. It has to run before the export folder is removed,
// because the note goes with the folder.
bool remove_noted_export_staging(const QString &export_temp_folder) {
    // Accepts a name such as ".clip.velmora-", 32 lower-case hex digits, ".partial" and perhaps
    // one extension like ".mp4". Slashes and backslashes are excluded, so the name cannot lead out
    // of the parent folder.
    static const QRegularExpression staging_name(QStringLiteral("^\\.[^/\\\\]*\\.velmora-[0-9a-f]{32}\\.partial(\\.[^./\\\\]*)?$"));
    const QString note = export_temp_folder + u'/' + EXPORT_STAGING_NOTE;
    if (is_link_or_reparse_point(export_temp_folder) || is_link_or_reparse_point(note)) return false;
    QFile file(note);
    if (!file.open(QIODevice::ReadOnly)) return true;
    const QString name = QString::fromUtf8(file.read(4096)).trimmed();
    file.close();
    if (!staging_name.match(name).hasMatch()) return false;
    const QString staging = path_parent(export_temp_folder) + u'/' + name;
    if (!path_entry_exists(staging)) return true;
    if (is_link_or_reparse_point(staging) || !QFileInfo(staging).isFile()) return false;
    return QFile::remove(staging);
}

// Deletes a finished session and reports the outcome as a status word, with the number of export
// folders removed. The order matters: ownership, then the lock, then the export folders, then the
// session folder that holds their manifest. An invalid id throws instead of giving a status.
SessionCacheCleanupResult cleanup_session_cache(const QString &session_id) {
    const QString id = strict_session_id(session_id);
    // Passing false keeps this from creating the very folder whose absence is to be reported as
    // missing.
    const QString folder = session_cache_root(id, false);
    if (!path_entry_exists(folder)) return {QStringLiteral("missing"), 0, QString()};
    if (is_link_or_reparse_point(folder) || !is_real_directory(folder)) return {QStringLiteral("unsafe-root"), 0, QString()};
    const QString owner = read_owner_marker(folder + u'/' + SESSION_OWNER_FILE);
    if (!owner.isEmpty() && owner != id) return {QStringLiteral("owner-mismatch"), 0, QString()};

    // A session whose program still runs holds its activity lock: its cache
    // stays until the lock is free.
    SessionActivityLease lease(folder, id);
    // An empty reason here usually means another process holds the lock. On this and later early
    // returns the lease's destructor releases whatever was taken.
    if (!lease.held()) return {QStringLiteral("session-deferred"), 0, lease.failure_reason()};

    int removed = 0;
    bool failure = false;
    for (const QString &external : read_external_cleanup_manifest(folder, id)) {
        // The result does not affect the status; a staging file that stays does not keep the
        // export folder from being removed.
        remove_noted_export_staging(external);
        if (remove_owned_folder(external, EXTERNAL_OWNER_FILE)) {
            ++removed;
        } else {
            failure = true;
        }
    }
    // The session folder must stay while an export folder remains, since its manifest is the only
    // lasting list of them. If one of three resists, the count is 2; the next attempt skips the
    // two that are gone and tries the third again.
    if (failure) return {QStringLiteral("external-deferred"), removed, QString()};
    if (!remove_tree_nofollow(folder)) return {QStringLiteral("session-deferred"), removed, QString()};
    // The session is gone: its lock file has nothing left to guard.
    lease.close_and_remove();
    return {QStringLiteral("deleted"), removed, QString()};
}

// Tries each other session under the current root and returns the ids of those fully deleted.
// Running sessions are protected by the lock taken in cleanup_session_cache. Errors are swallowed,
// so the caller gets the ids removed so far.
QStringList cleanup_abandoned_sessions(const QString &own_session_id) {
    QStringList removed;
    try {
        const QString own = own_session_id.trimmed();
        // Only the parent of this path is used, so any valid id gives the same root. An invalid
        // own id is replaced by none, because passing it on would throw.
        const QString root = path_parent(session_cache_root(is_valid_session_id(own) ? std::optional<QString>(own)
                                                                                       : std::nullopt,
                                                            false));
        if (is_link_or_reparse_point(root) || !is_real_directory(root)) return removed;
        const QStringList names = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
        for (const QString &name : names) {
            // An id is compared untrimmed with its trimmed form because the validity check trims:
            // a folder named "abc " would pass it and then lead to the session "abc".
            if (name == own || !is_valid_session_id(name) || name.trimmed() != name) continue;
            const QString folder = root + u'/' + name;
            if (is_link_or_reparse_point(folder) || !is_real_directory(folder)) continue;
            // Only a folder this program made for that run.
            if (read_owner_marker(folder + u'/' + SESSION_OWNER_FILE) != name) continue;
            try {
                // The inner try confines a failure to one session, and the loop goes on with the
                // next.
                if (cleanup_session_cache(name).status == QLatin1String("deleted")) removed.append(name);
            } catch (const std::exception &) {
                continue;
            }
        }
    } catch (const std::exception &) {
    }
    return removed;
}

// Separates the outcomes for a calling process: both deferred states share 75, meaning something
// was left for another attempt, while an unsafe root, a wrong owner or an unknown status gives 76.
int cleanup_status_exit_code(const QString &status) {
    if (status == QStringLiteral("deleted")) return 0;
    if (status == QStringLiteral("missing")) return 3;
    if (status == QStringLiteral("session-deferred") || status == QStringLiteral("external-deferred")) return 75;
    return 76;
}

// ---- session activity lease ----------------------------------------------

namespace {

// Tells whether the name still leads to the open file. lstat does not follow a link at the end of
// the path, so a link put in the file's place is not a regular file and fails. The device is
// compared too, as inode numbers are unique only within one file system.
bool same_file(const QString &path, int fd) {
    struct stat by_path {};
    struct stat by_fd {};
    if (::lstat(QFile::encodeName(path).constData(), &by_path) != 0 || ::fstat(fd, &by_fd) != 0) return false;
    if (!S_ISREG(by_path.st_mode) || !S_ISREG(by_fd.st_mode)) return false;
    if (by_path.st_ino != 0 && by_fd.st_ino != 0) {
        return by_path.st_ino == by_fd.st_ino && by_path.st_dev == by_fd.st_dev;
    }
    return true;
}

// The parent is compared as text, so both paths must already be in the same normalised form.
bool direct_child_directory(const QString &root, const QString &child) {
    return is_real_directory(root) && path_parent(child) == root && is_real_directory(child);
}

}  // namespace

// Takes the lock for the running session, creating its folder first because _acquire requires it
// to exist. Construction does not fail with a standard exception; the caller has to ask held().
SessionActivityLease::SessionActivityLease() {
    try {
        _acquire(session_cache_root(std::nullopt, true), current_session_id());
    } catch (const std::exception &) {
        close();
    }
}

SessionActivityLease::SessionActivityLease(const QString &session_folder, const QString &session_id) {
    try {
        _acquire(session_folder, session_id);
    } catch (const std::exception &) {
        close();
    }
}

SessionActivityLease::~SessionActivityLease() { close(); }

void SessionActivityLease::close() {
    _held = false;
    // Can be called repeatedly, as the descriptor is reset to -1. A flock lock belongs to the open
    // file and is shared by copies of the descriptor, so the explicit unlock frees it even if a
    // forked child still has one.
    if (_fd >= 0) {
        ::flock(_fd, LOCK_UN);
        ::close(_fd);
        _fd = -1;
    }
}

void SessionActivityLease::close_and_remove() {
    // The file is unlinked while the lock is still held. Unlocking first would let another process
    // lock the same file in between, and its lock file would then be removed under it.
    if (_held && _fd >= 0 && same_file(_path, _fd)) ::unlink(QFile::encodeName(_path).constData());
    close();
}

// Checks the folders and then tries for the lock; success shows only in _held. The reason stays
// empty when a running session holds the lock.
void SessionActivityLease::_acquire(const QString &session_folder, const QString &session_id) {
    const auto refuse = [&](const QString &reason) { _failure_reason = reason; };
    const QString id = session_id.trimmed();
    if (!is_valid_session_id(id) || session_folder.trimmed().isEmpty()) return refuse(QStringLiteral("invalid session id"));
    _directory = lexical_path(session_folder);
    const QString root = path_parent(_directory);
    const QString activity = root + u'/' + SESSION_ACTIVITY_DIRECTORY;
    // The lock file lies beside the session folder, not in it, so the folder can be deleted while
    // its lock is held.
    _path = activity + u'/' + id + SESSION_ACTIVITY_LOCK_SUFFIX;
    if (path_name(_directory) != id || !direct_child_directory(root, _directory)) {
        return refuse(QStringLiteral("session folder is not a real folder of the sessions root: ") + _directory);
    }
    if (!is_real_directory(activity) && !make_directories(activity, 0700)) {
        return refuse(QStringLiteral("activity folder cannot be created: ") + activity);
    }
    if (!direct_child_directory(root, activity)) {
        return refuse(QStringLiteral("activity folder is not a real folder of the sessions root: ") + activity);
    }
    // A lock file removed by its holder between our open and our lock is
    // no lock at all: the name is opened again, a bounded number of times.
    for (int attempt = 0; attempt < 4 && !_held; ++attempt) {
        // True does not by itself mean success; the loop condition looks at _held. After four
        // rounds in which the file was replaced each time, the lease is simply not held.
        if (!_try_acquire(root, activity)) return;
    }
}

// One attempt: false when the lock cannot be taken (the reason recorded
// unless a running session holds it), true when it was taken or the file
// was replaced under us and another attempt may succeed.
bool SessionActivityLease::_try_acquire(const QString &root, const QString &activity) {
    // Clears the text of an earlier attempt, so a reason always belongs to the latest one.
    _failure_reason.clear();
    if (path_entry_exists(_path) && !is_real_regular_file(_path)) {
        _failure_reason = QStringLiteral("lock is not a regular file: ") + _path;
        return false;
    }
    // O_NOFOLLOW makes the open fail if the name is a link. O_CLOEXEC keeps the descriptor out of
    // programs started later, which would otherwise hold the lock on after this one ends.
    const int fd = ::open(QFile::encodeName(_path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        _failure_reason = QStringLiteral("lock cannot be opened: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat st {};
    // The folders are checked again after the open, because they could have been swapped between
    // the first check and the open. The size read here decides below whether the file needs its
    // first byte.
    if (!direct_child_directory(root, _directory) || !direct_child_directory(root, activity) || ::fstat(fd, &st) != 0) {
        ::close(fd);
        _failure_reason = QStringLiteral("session folders changed while the lock was opened: ") + _path;
        return false;
    }
    if (!same_file(_path, fd)) {
        ::close(fd);  // removed by its last holder: try the name again
        return true;
    }
    // LOCK_NB makes the call return at once instead of waiting for as long as the other session
    // runs.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before the close, which may change errno.
        const int error = errno;
        ::close(fd);
        // EWOULDBLOCK: a running session holds it, which is no failure.
        if (error != EWOULDBLOCK) {
            _failure_reason = QStringLiteral("lock cannot be taken: ") + QString::fromLocal8Bit(std::strerror(error));
        }
        return false;
    }
    // The check is repeated because the holder may remove the file between the first check and the
    // lock. The lock would then be on a file without a name, while another process could create a
    // new file there and lock that one, so both would believe they hold the session.
    if (!same_file(_path, fd)) {
        ::close(fd);  // removed by its last holder: try the name again
        return true;
    }
    if (st.st_size == 0 && ::pwrite(fd, "1", 1, 0) != 1) {
        _failure_reason = QStringLiteral("lock cannot be written: ") + QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return false;
    }
    // Only here does the lease take over the descriptor; the earlier exits close it themselves.
    _fd = fd;
    _held = true;
    return true;
}

// ---- lock files of ended runs -------------------------------------------

namespace {

// Removes one activity lock file when nobody holds it; true when it went.
bool remove_released_lock(const QString &path) {
    if (!is_real_regular_file(path)) return false;
    // There is no O_CREAT, so a lock file that vanished since the listing is not created again.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    bool removed = false;
    // A running program holds its lock: the attempt fails at once.
    if (same_file(path, fd) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Still the file the name leads to (not replaced meanwhile).
        if (same_file(path, fd)) removed = ::unlink(QFile::encodeName(path).constData()) == 0;
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return removed;
}

}  // namespace

// Clears away lock files left by runs that have ended and returns their session ids in name order.
// A process that opened such a file just before it was unlinked notices in _try_acquire that the
// name no longer leads to it, and opens the name again.
QStringList remove_released_activity_locks(const QString &root, const QString &own_session_id) {
    QStringList removed;
    try {
        const QString base = lexical_path(root);
        const QString activity = base + u'/' + SESSION_ACTIVITY_DIRECTORY;
        // Both real folders, no link on the way.
        if (!direct_child_directory(base, activity)) return removed;
        const QString own = own_session_id.trimmed();
        const QStringList names = QDir(activity).entryList({QStringLiteral("*") + SESSION_ACTIVITY_LOCK_SUFFIX},
                                                           QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                                                           QDir::Name);
        for (const QString &name : names) {
            // Cuts the suffix off to get the id back, the reverse of how _acquire builds the file
            // name. The own session is skipped whether or not its lock is held at the moment.
            const QString id = name.chopped(SESSION_ACTIVITY_LOCK_SUFFIX.size());
            if (id == own || id.trimmed() != id || !is_valid_session_id(id)) continue;
            if (remove_released_lock(activity + u'/' + name)) removed.append(id);
        }
    } catch (const std::exception &) {
    }
    return removed;
}

}  // namespace velmora
