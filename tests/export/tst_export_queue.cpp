// Export queue entries: reading, writing and status colours.
#include "core/errors.h"
#include "export/export_queue.h"

#include <QRegularExpression>
#include <QTest>

using namespace velmora;

// Covers queue entries as they pass through JSON, and the status words with their colours. Reading
// is lenient about missing or empty fields but strict about times that are not numbers. The status
// lives in memory only: an entry that is read starts out waiting.
class TestExportQueue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_entry_with_defaults() {
        // The second argument is the entry's position, used only to build a name when none is
        // stored: 3 gives "output_03.mp4". The negative start is raised to 0, and the end given as
        // text is converted to 200.
        const ExportQueueItem item = ExportQueueItem::from_dict(json_parse(std::string_view(R"({"start_ms": -5, "end_ms": "200"})")), 3);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{10}$")).match(item.queue_id).hasMatch());
        QCOMPARE(item.filename, QStringLiteral("output_03.mp4"));
        QCOMPARE(item.start_ms, 0);
        QCOMPARE(item.end_ms, 200);
        QCOMPARE(item.status, QStringLiteral("待機中"));
    }

    void round_trip_and_key_order() {
        ExportQueueItem item{QStringLiteral("abcdef0123"), 100, 900, QStringLiteral("clip_01.mov"), QStringLiteral("完了")};
        const Json entry = item.to_dict();
        // The exact text pins the key order and also shows that the status is not among the
        // written fields.
        QCOMPARE(QString::fromStdString(json_dump(entry, -1)),
                 QStringLiteral(R"({"queue_id": "abcdef0123", "start_ms": 100, "end_ms": 900, "filename": "clip_01.mov"})"));
        const ExportQueueItem back = ExportQueueItem::from_dict(entry, 1);
        QCOMPARE(back.queue_id, item.queue_id);
        QCOMPARE(back.filename, item.filename);
        // The item was done when it was written, yet it comes back as waiting because the status
        // was never stored.
        QCOMPARE(back.status, QStringLiteral("待機中"));
    }

    void refuses_times_that_are_not_integers() {
        // Text is accepted for a time only if it holds a whole number. Anything else throws, where
        // an empty text counts as 0.
        QVERIFY_THROWS_EXCEPTION(ConversionError, ExportQueueItem::from_dict(json_parse(std::string_view(R"({"start_ms": "soon"})")), 1));
        // An entry that is not an object throws the same error type, so a caller has one exception
        // to handle for both cases.
        QVERIFY_THROWS_EXCEPTION(ConversionError, ExportQueueItem::from_dict(json_parse(std::string_view(R"([1])")), 1));
    }

    void duration_and_keep_ranges() {
        QList<ExportQueueItem> queue;
        queue.append({QStringLiteral("a"), 500, 100, QStringLiteral("x"), {}});
        queue.append({QStringLiteral("b"), 0, 1000, QStringLiteral("y"), {}});
        // The end lies before the start (500 to 100). The length is held at 0 and does not become
        // -400.
        QCOMPARE(queue[0].duration_ms(), 0);
        const auto ranges = keep_ranges_from_queue(queue);
        // The reversed first entry has no length and is left out, so only the range from 0 to 1000
        // remains.
        QCOMPARE(ranges.size(), std::size_t(1));
        QCOMPARE(ranges[0].second, 1000);
    }

    // An empty colour means the status has none of its own.
    void status_colours_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("color");
        // This word differs from the ordinary waiting status, which does have a colour, so the two
        // must not be confused by matching on a shared beginning.
        QTest::newRow("waiting after ripple") << "待機" << "";
        QTest::newRow("cancelled") << "キャンセル済み" << "";
        // The progress status carries a changing percentage, so its colour cannot depend on an
        // exact match of the whole text.
        QTest::newRow("exporting") << "書き出し中 42%" << "#d1b477";
        QTest::newRow("source error") << "素材確認エラー" << "#d28a8a";
        QTest::newRow("done") << "完了" << "#86b99a";
    }
    void status_colours() {
        QFETCH(QString, status);
        QFETCH(QString, color);
        QCOMPARE(export_status_color(status), color);
    }

    void entry_load_rules_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("queue_id");  // "*": a fresh identifier
        QTest::addColumn<qint64>("start_ms");
        QTest::addColumn<qint64>("end_ms");
        QTest::addColumn<QString>("filename");
        QTest::newRow("complete") << R"({"queue_id": "0123456789", "start_ms": 10, "end_ms": 20, "filename": "a.mov"})" << 1
                                  << "0123456789" << qint64(10) << qint64(20) << "a.mov";
        QTest::newRow("nothing at position 3") << "{}" << 3 << "*" << qint64(0) << qint64(0) << "output_03.mp4";
        // Empty texts and null are treated like missing fields: a fresh identifier, times of 0 and
        // a name built from the position.
        QTest::newRow("empty texts") << R"({"queue_id": "", "start_ms": "", "end_ms": null, "filename": ""})" << 12 << "*"
                                     << qint64(0) << qint64(0) << "output_12.mp4";
        QTest::newRow("negative times raised") << R"({"start_ms": -40, "end_ms": -1})" << 1 << "*" << qint64(0) << qint64(0)
                                               << "output_01.mp4";
        // Two digits are a minimum width. Position 100 keeps its three digits and is not cut.
        QTest::newRow("three-digit position") << R"({"end_ms": 5})" << 100 << "*" << qint64(0) << qint64(5) << "output_100.mp4";
        // Blanks around a number given as text are accepted.
        QTest::newRow("time as text") << R"({"start_ms": " 250 ", "end_ms": 1000})" << 1 << "*" << qint64(250) << qint64(1000)
                                      << "output_01.mp4";
    }
    void entry_load_rules() {
        QFETCH(QString, entry);
        QFETCH(int, position);
        QFETCH(QString, queue_id);
        QFETCH(qint64, start_ms);
        QFETCH(qint64, end_ms);
        QFETCH(QString, filename);
        const ExportQueueItem item = ExportQueueItem::from_dict(json_parse(entry), position);
        if (queue_id == "*") {
            // A fresh identifier is random, so only its form can be checked: ten lower-case
            // hexadecimal digits.
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{10}$")).match(item.queue_id).hasMatch(), qPrintable(item.queue_id));
        } else {
            QCOMPARE(item.queue_id, queue_id);
        }
        QCOMPARE(item.start_ms, start_ms);
        QCOMPARE(item.end_ms, end_ms);
        QCOMPARE(item.filename, filename);
        QCOMPARE(item.status, EXPORT_STATUS_WAITING);
        // What was read writes back and reads again unchanged.
        QCOMPARE(ExportQueueItem::from_dict(item.to_dict(), 99), item);
    }

    void fresh_identifiers_differ() {
        QVERIFY(new_queue_id() != new_queue_id());
        // Frame exports get the same ten digits behind a "frame-" prefix, which keeps them apart
        // from queue identifiers.
        QVERIFY(QRegularExpression(QStringLiteral("^frame-[0-9a-f]{10}$")).match(new_frame_export_id()).hasMatch());
    }

    void exporting_status_words_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("status");
        QTest::newRow("start") << 0 << "書き出し中 0%";
        QTest::newRow("middle") << 42 << "書き出し中 42%";
        // The percentage is held between 0 and 99. Reaching 100 does not mean the export has
        // finished, which has a status word of its own.
        QTest::newRow("never shows done") << 100 << "書き出し中 99%";
        QTest::newRow("negative") << -3 << "書き出し中 0%";
    }
    void exporting_status_words() {
        QFETCH(int, percent);
        QFETCH(QString, status);
        QCOMPARE(export_exporting_status(percent), status);
        // The generated text is passed to the colour function, so a change of wording in one of
        // them that the other does not follow shows up here.
        QCOMPARE(export_status_color(status), EXPORT_STATUS_PROGRESS_COLOR);
    }

    void every_status_word_has_its_colour() {
        // The waiting, preparing and validating words share one colour and the error and failure
        // words another. Done has its own, while cancelled and waiting after ripple have none.
        const QList<std::pair<QString, QString>> words{
            {EXPORT_STATUS_WAITING, "#d1b477"},       {EXPORT_STATUS_WAITING_AFTER_RIPPLE, ""},
            {EXPORT_STATUS_RANGE_ERROR, "#d28a8a"},   {EXPORT_STATUS_SOURCE_ERROR, "#d28a8a"},
            {EXPORT_STATUS_ENGINE_ERROR, "#d28a8a"},  {EXPORT_STATUS_PREPARING, "#d1b477"},
            {EXPORT_STATUS_SETTINGS_ERROR, "#d28a8a"}, {EXPORT_STATUS_VALIDATING, "#d1b477"},
            {EXPORT_STATUS_CANCELLED, ""},            {EXPORT_STATUS_FAILED, "#d28a8a"},
            {EXPORT_STATUS_DONE, "#86b99a"}};
        for (const auto &[word, colour] : words) QCOMPARE(export_status_color(word), colour);
    }
};

QTEST_GUILESS_MAIN(TestExportQueue)
#include "tst_export_queue.moc"
