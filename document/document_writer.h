#pragma once
// Writing project documents and autosaves: the synchronous atomic write used
// when a prompt must know the outcome, and the two writer threads that keep
// the window responsive for every other save.

#include "core/json.h"
#include "core/deferred_snapshot.h"
#include "core/snapshot_value.h"
#include "document/project_document.h"

#include <QElapsedTimer>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>

namespace velmora {

// Serialises the document and writes it to `path` atomically (folder made
// when missing; with keep_backup an existing file is first kept as ".bak"
// with its timestamps, immediately before the replace).  With `snapshot`
// given, it is the document's "snapshot" section (see
// write_project_document).  The text is written as it is made, never held
// whole.  Raises IoError, ValueError (a document that cannot be serialised)
// on failure; the target then holds its complete old content or does not
// exist.
void atomic_write_project_json(const QString &path, const Json &document, bool keep_backup,
                               const EditableSnapshot *snapshot = nullptr);
// The same with a snapshot whose clips are made as they are written.
void atomic_write_project_json(const QString &path, const Json &document, bool keep_backup,
                               const StreamedSnapshot &snapshot);

// The worker write: tests `interrupted` before serialising and after the
// temporary file is written; returns false when it stopped there (nothing
// replaced, no temporary file left).  Raises like atomic_write_project_json.
bool write_document_interruptibly(const QString &path, const Json &document, bool keep_backup,
                                  const std::function<bool()> &interrupted, const EditableSnapshot *snapshot = nullptr,
                                  const StreamedSnapshot *streamed = nullptr);

// Base of the two writer threads: one document, one write, then the thread
// ends.  The document is shared read-only; nothing else touches it.  With a
// snapshot given, the writer makes it (see DeferredSnapshot; clip by clip as
// it writes them, where the snapshot offers that) and puts it into the
// document's "snapshot" section itself (fit for a document), so that the
// thread that asked for the write never converts nor copies the clips.  A
// snapshot that cannot be made fails the write like one that cannot be
// serialised.
class DocumentWriteThread : public QThread {
    Q_OBJECT
public:
    DocumentWriteThread(QString token, QString output_path, DocumentPtr data, bool keep_backup,
                        QObject *parent = nullptr, DeferredSnapshot snapshot = {});
    const QString &token() const { return token_; }
    const QString &output_path() const { return output_path_; }
    // Monotonic time (steady clock, milliseconds) stamped just before the
    // result signal; 0 until then.
    qint64 run_completed_at() const { return run_completed_at_.load(); }

protected:
    void run() override;
    virtual void report_success(double elapsed_ms) = 0;
    virtual void report_failure(const QString &message, double elapsed_ms) = 0;

private:
    void stamp_completion();
    QString token_;
    QString output_path_;
    DocumentPtr data_;
    DeferredSnapshot snapshot_;
    bool keep_backup_;
    std::atomic<qint64> run_completed_at_{0};
};

class AutosaveWriteWorker : public DocumentWriteThread {
    Q_OBJECT
public:
    AutosaveWriteWorker(QString token, QString output_path, DocumentPtr data, QObject *parent = nullptr,
                        SnapshotPtr snapshot = nullptr);
Q_SIGNALS:
    void succeeded(const QString &token, double elapsed_ms);
    void failed(const QString &token, const QString &message, double elapsed_ms);

protected:
    void report_success(double elapsed_ms) override;
    void report_failure(const QString &message, double elapsed_ms) override;
};

class ProjectSaveWorker : public DocumentWriteThread {
    Q_OBJECT
public:
    ProjectSaveWorker(QString token, QString output_path, DocumentPtr data, bool keep_backup = true,
                      QObject *parent = nullptr, DeferredSnapshot snapshot = {});
Q_SIGNALS:
    void succeeded(const QString &token, const QString &path, double elapsed_ms);
    void failed(const QString &token, const QString &path, const QString &message, double elapsed_ms);

protected:
    void report_success(double elapsed_ms) override;
    void report_failure(const QString &message, double elapsed_ms) override;
};

}  // namespace velmora
