#include "document/document_writer.h"

#include "core/atomic_write.h"
#include "core/errors.h"

#include <chrono>
#include <optional>
#include <exception>

namespace velmora {
namespace {

QByteArray serialized(const Json &document) {
    try {
        return serialize_project_document(document);
    } catch (const Error &) {
        throw;
    } catch (const std::exception &error) {
        // A text that is not valid UTF-8, for one.
        throw ValueError(QString::fromUtf8(error.what()));
    }
}

}  // namespace

void atomic_write_project_json(const QString &path, const Json &document, bool keep_backup) {
    AtomicWriteOptions options;
    options.keep_backup = keep_backup;
    atomic_write_file(path, serialized(document), options);
}

bool write_document_interruptibly(const QString &path, const Json &document, bool keep_backup,
                                  const std::function<bool()> &interrupted) {
    if (interrupted && interrupted()) return false;
    AtomicWriteOptions options;
    options.keep_backup = keep_backup;
    options.checkpoint = [&](WriteStage stage) { return stage != WriteStage::TemporaryWritten || !interrupted || !interrupted(); };
    return atomic_write_file(path, serialized(document), options);
}

DocumentWriteThread::DocumentWriteThread(QString token, QString output_path, DocumentPtr data, bool keep_backup,
                                         QObject *parent, SnapshotPtr snapshot)
    : QThread(parent),
      token_(std::move(token)),
      output_path_(std::move(output_path)),
      data_(std::move(data)),
      snapshot_(std::move(snapshot)),
      keep_backup_(keep_backup) {}

void DocumentWriteThread::stamp_completion() {
    run_completed_at_.store(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count());
}

void DocumentWriteThread::run() {
    QElapsedTimer timer;
    timer.start();
    const auto elapsed_ms = [&] { return double(timer.nsecsElapsed()) / 1.0e6; };
    try {
        if (!data_) throw ValueError(QStringLiteral("document missing"));
        std::optional<Json> assembled;
        if (snapshot_) {
            assembled = *data_;
            (*assembled)["snapshot"] = sanitize_snapshot_for_document(snapshot_->to_json());
        }
        const Json &document = assembled ? *assembled : *data_;
        if (!write_document_interruptibly(output_path_, document, keep_backup_, [this] { return isInterruptionRequested(); })) {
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
    stamp_completion();
    report_success(elapsed_ms());
}

AutosaveWriteWorker::AutosaveWriteWorker(QString token, QString output_path, DocumentPtr data, QObject *parent,
                                         SnapshotPtr snapshot)
    : DocumentWriteThread(std::move(token), std::move(output_path), std::move(data), false, parent,
                          std::move(snapshot)) {
    setObjectName(QStringLiteral("velmora-autosave-writer"));
}

void AutosaveWriteWorker::report_success(double elapsed_ms) { Q_EMIT succeeded(token(), elapsed_ms); }
void AutosaveWriteWorker::report_failure(const QString &message, double elapsed_ms) {
    Q_EMIT failed(token(), message, elapsed_ms);
}

ProjectSaveWorker::ProjectSaveWorker(QString token, QString output_path, DocumentPtr data, bool keep_backup,
                                     QObject *parent)
    : DocumentWriteThread(std::move(token), std::move(output_path), std::move(data), keep_backup, parent) {
    setObjectName(QStringLiteral("velmora-project-save"));
}

void ProjectSaveWorker::report_success(double elapsed_ms) { Q_EMIT succeeded(token(), output_path(), elapsed_ms); }
void ProjectSaveWorker::report_failure(const QString &message, double elapsed_ms) {
    Q_EMIT failed(token(), output_path(), message, elapsed_ms);
}

}  // namespace velmora
