// The validator reads queue entries with the export queue's own reader.
#include "document/project_document.h"
#include "export/document_queue_reader.h"

#include <QTest>

using namespace velmora;

// Builds a document whose queue holds one complete entry and one with nothing but start_ms, then
// validates it with the queue's reader. An exception at that point fails the test, so sparse
// entries must stay readable.
class TestDocumentQueueReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void queue_entries_are_read_by_the_queue() {
        ProjectDocumentInputs in;
        in.snapshot = Json{{"export_queue", Json::array({ExportQueueItem{QStringLiteral("q1"), 0, 500, QStringLiteral("a.mp4")}.to_dict(),
                                                         Json{{"start_ms", 10}}})}};
        const Json doc = build_project_document(in);
        validate_project_document(doc, export_queue_entry_reader());
        Json bad = doc;
        // A number in place of an entry object has to be refused.
        bad["snapshot"]["export_queue"][1] = 5;
        QVERIFY_THROWS_EXCEPTION(ProjectValidationError, validate_project_document(bad, export_queue_entry_reader()));
    }
};

QTEST_GUILESS_MAIN(TestDocumentQueueReader)
#include "tst_document_queue_reader.moc"
