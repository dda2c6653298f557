// Export queue entries: reading, writing and status colours.
#include "core/errors.h"
#include "export/export_queue.h"

#include <QRegularExpression>
#include <QTest>

using namespace velmora;

class TestExportQueue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_entry_with_defaults() {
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
        QCOMPARE(QString::fromStdString(json_dump(entry, -1)),
                 QStringLiteral(R"({"queue_id": "abcdef0123", "start_ms": 100, "end_ms": 900, "filename": "clip_01.mov"})"));
        const ExportQueueItem back = ExportQueueItem::from_dict(entry, 1);
        QCOMPARE(back.queue_id, item.queue_id);
        QCOMPARE(back.filename, item.filename);
        QCOMPARE(back.status, QStringLiteral("待機中"));
    }

    void refuses_times_that_are_not_integers() {
        QVERIFY_THROWS_EXCEPTION(ConversionError, ExportQueueItem::from_dict(json_parse(std::string_view(R"({"start_ms": "soon"})")), 1));
        QVERIFY_THROWS_EXCEPTION(ConversionError, ExportQueueItem::from_dict(json_parse(std::string_view(R"([1])")), 1));
    }

    void duration_and_keep_ranges() {
        QList<ExportQueueItem> queue;
        queue.append({QStringLiteral("a"), 500, 100, QStringLiteral("x"), {}});
        queue.append({QStringLiteral("b"), 0, 1000, QStringLiteral("y"), {}});
        QCOMPARE(queue[0].duration_ms(), 0);
        const auto ranges = keep_ranges_from_queue(queue);
        QCOMPARE(ranges.size(), std::size_t(1));
        QCOMPARE(ranges[0].second, 1000);
    }

    void status_colours_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("color");
        QTest::newRow("waiting after ripple") << "待機" << "";
        QTest::newRow("cancelled") << "キャンセル済み" << "";
        QTest::newRow("exporting") << "書き出し中 42%" << "#d1b477";
        QTest::newRow("source error") << "素材確認エラー" << "#d28a8a";
        QTest::newRow("done") << "完了" << "#86b99a";
    }
    void status_colours() {
        QFETCH(QString, status);
        QFETCH(QString, color);
        QCOMPARE(export_status_color(status), color);
    }
};

QTEST_GUILESS_MAIN(TestExportQueue)
#include "tst_export_queue.moc"
