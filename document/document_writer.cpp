/*
 * Writes a project document through atomic_write_file, either on the calling thread or on a worker
 * thread that reports by signal. All the write functions share one content producer, which
 * serialises the document together with an optional snapshot held apart from it. The worker makes
 * its deferred snapshot inside run(), writes with a test for interruption, and drops the snapshot
 * at the end. Success and failure go through virtual report methods that the two workers turn into
 * their own signals, while a requested stop ends without one.
 */
#include "document/document_writer.h"

#include "core/atomic_write.h"
#include "core/errors.h"

#include <chrono>
#include <exception>

namespace velmora {
namespace {

// The document goes to the file piece by piece as it is serialised: the
// whole text never stands in memory, nor (with a shared snapshot) the
// snapshot's plain JSON value.
ContentProducer document_content(const Json &document, const EditableSnapshot *snapshot,
                                 const StreamedSnapshot *streamed = nullptr) {
    // The document is captured by reference and the snapshots as bare pointers, so the producer
    // must not outlive the call that made it. The callers here pass it straight to
    // atomic_write_file.
    return [&document, snapshot, streamed](const ContentSink &write) {
        // A streamed snapshot wins over a plain one; a null `snapshot` is handed on as it is.
        if (streamed) write_project_document(document, *streamed, write);
        else write_project_document(document, snapshot, write);
    };
}

}  // namespace

void atomic_write_project_json(const QString &path, const Json &document, bool keep_backup,
                               const EditableSnapshot *snapshot) {
    AtomicWriteOptions options;
    options.keep_backup = keep_backup;
    atomic_write_file(path, document_content(document, snapshot), options);
}

void atomic_write_project_json(const QString &path, const Json &document, bool keep_backup,
                               const StreamedSnapshot &snapshot) {
    AtomicWriteOptions options;
    options.keep_backup = keep_backup;
    atomic_write_file(path, document_content(document, nullptr, &snapshot), options);
}

bool write_document_interruptibly(const QString &path, const Json &document, bool keep_backup,
                                  const std::function<bool()> &interrupted, const EditableSnapshot *snapshot,
                                  const StreamedSnapshot *streamed) {
    // A stop requested before the start returns here, before atomic_write_file is called. An empty
    // function means that the write cannot be interrupted.
    if (interrupted && interrupted()) return false;
    AtomicWriteOptions options;
    options.keep_backup = keep_backup;
    // Answers false only at the TemporaryWritten stage with a stop requested. At other stages the
    // request is not consulted and the answer is true.
    options.checkpoint = [&](WriteStage stage) { return stage != WriteStage::TemporaryWritten || !interrupted || !interrupted(); };
    return atomic_write_file(path, document_content(document, snapshot, streamed), options);
}

DocumentWriteThread::DocumentWriteThread(QString token, QString output_path, DocumentPtr data, bool keep_backup,
                                         QObject *parent, DeferredSnapshot snapshot)
    : QThread(parent),
      token_(std::move(token)),
      output_path_(std::move(output_path)),
      data_(std::move(data)),
      snapshot_(std::move(snapshot)),
      keep_backup_(keep_backup) {}

void DocumentWriteThread::stamp_completion() {
    // Taken from the steady clock, so the value compares only with other readings of that clock,
    // not with the time of day.
    run_completed_at_.store(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count());
}

void DocumentWriteThread::run() {
    QElapsedTimer timer;
    timer.start();
    // Nanoseconds divided by a million keep the fraction: 1500000 ns gives 1.5 ms.
    const auto elapsed_ms = [&] { return double(timer.nsecsElapsed()) / 1.0e6; };
    // What the snapshot holds goes with the write, on this thread, whatever
    // its outcome: the captured project is not kept until the worker itself
    // is deleted.
    struct Release {
        DeferredSnapshot &snapshot;
        ~Release() { snapshot = {}; }
    } release{snapshot_};
    // An exception that left run() would terminate the process, so failures are turned into a
    // report here. The missing-document test sits inside for the same reason.
    try {
        if (!data_) throw ValueError(QStringLiteral("document missing"));
        if (isInterruptionRequested()) return;  // stopped on request: no result signal
        const auto interrupted = [this] { return isInterruptionRequested(); };
        bool written = false;
        if (snapshot_.stream) {
            // Kept in a local variable because the write receives only its address.
            const StreamedSnapshot streamed = snapshot_.stream();
            if (!streamed.top) throw ValueError(QStringLiteral("snapshot missing"));
            written = write_document_interruptibly(output_path_, *data_, keep_backup_, interrupted, nullptr, &streamed);
        } else {
            // Having no deferred snapshot is valid and writes the document alone; one that is set
            // but yields null is an error. The shared pointer keeps the snapshot alive while the
            // write uses the bare pointer.
            const SnapshotPtr snapshot = snapshot_ ? snapshot_.make() : nullptr;
            if (snapshot_ && !snapshot) throw ValueError(QStringLiteral("snapshot missing"));
            written = write_document_interruptibly(output_path_, *data_, keep_backup_, interrupted, snapshot.get());
        }
        if (!written) {
            return;  // stopped on request: no result signal
        }
    } catch (const Error &error) {
        stamp_completion();
        report_failure(error.message(), elapsed_ms());
        return;
    } catch (const std::exception &error) {
        stamp_completion();
        report_failure(QString::fromUtf8(error.what()), elapsed_ms());
        return;
    }
    // The stamp comes before the report, so a receiver of the signal already finds the completion
    // time set.
    stamp_completion();
    report_success(elapsed_ms());
}

// Autosaves keep no backup, and their finished snapshot is wrapped to fit the deferred form the
// base class takes.
AutosaveWriteWorker::AutosaveWriteWorker(QString token, QString output_path, DocumentPtr data, QObject *parent,
                                         SnapshotPtr snapshot)
    : DocumentWriteThread(std::move(token), std::move(output_path), std::move(data), false, parent,
                          DeferredSnapshot::ready(std::move(snapshot))) {
    setObjectName(QStringLiteral("velmora-autosave-writer"));
}

// Emitted on the worker thread; with Qt's automatic connections, a receiver living in another
// thread gets it through its event loop.
void AutosaveWriteWorker::report_success(double elapsed_ms) { Q_EMIT succeeded(token(), elapsed_ms); }
void AutosaveWriteWorker::report_failure(const QString &message, double elapsed_ms) {
    Q_EMIT failed(token(), message, elapsed_ms);
}

ProjectSaveWorker::ProjectSaveWorker(QString token, QString output_path, DocumentPtr data, bool keep_backup,
                                     QObject *parent, DeferredSnapshot snapshot)
    : DocumentWriteThread(std::move(token), std::move(output_path), std::move(data), keep_backup, parent,
                          std::move(snapshot)) {
    setObjectName(QStringLiteral("velmora-project-save"));
}

// Unlike the autosave signals, these also carry the output path.
void ProjectSaveWorker::report_success(double elapsed_ms) { Q_EMIT succeeded(token(), output_path(), elapsed_ms); }
void ProjectSaveWorker::report_failure(const QString &message, double elapsed_ms) {
    Q_EMIT failed(token(), output_path(), message, elapsed_ms);
}

}  // namespace velmora
