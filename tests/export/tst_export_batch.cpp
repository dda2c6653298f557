// Batch preparation, the running batch's arithmetic and outcomes, and the
// error log beside a failed output.
#include "export/export_batch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

namespace {
// The result holds only the address of the profile, so export_profile has to hand back an object
// that outlives the call.
QueueNaming naming() { return {&export_profile(STANDARD_MP4), QStringLiteral("video.mp4"), QStringLiteral("seq")}; }
// Jobs start out as done, so a waiting or range error status seen after prepare_batch_items was
// set by the preparation and not carried in by the input.
ExportQueueItem job(const QString &id, std::int64_t start, std::int64_t end, const QString &name) {
    return {id, start, end, name, EXPORT_STATUS_DONE};
}
// The QFile destructor closes the file on return, so its bytes are there when the next call looks.
// An existing file is emptied first, and the result tells only whether the file could be opened.
bool touch(const QString &path, const QByteArray &data = "x") {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(data);
    return true;
}
}  // namespace

class TestExportBatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ranges_and_case_variant_names() {
        QList<ExportQueueItem> items{job("a", 0, 1000, "a.mp4"), job("b", 5000, 9000, "b.mp4"),
                                     job("c", 500, 2500, "A.MP4")};
        // The list goes in twice, and the verdict on a refused job is read back from it
        // afterwards. With the sequence ending at 3000 ms, job a (0-1000) and job c (500-2500) lie
        // inside, while job b starts at 5000.
        const PreparedBatchItems prepared = prepare_batch_items(items, 3000, naming(), true, items);
        QCOMPARE(items[1].status, EXPORT_STATUS_RANGE_ERROR);  // wholly after the end
        QCOMPARE(prepared.kept.size(), 2);
        QCOMPARE(prepared.kept[0].status, EXPORT_STATUS_WAITING);
        // Index 1 is job c, since b was dropped and the order kept. "a.mp4" and "A.MP4" differ
        // only in case and would be one file on a case-insensitive disk, so the later job gets the
        // number and the extension comes back in lower case.
        QCOMPARE(prepared.kept[1].filename, QStringLiteral("A_02.mp4"));
        QCOMPARE(prepared.total_ms, 1000 + 2000);
    }

    void nothing_exportable_when_every_range_is_empty() {
        // Cut to 0-3000 ms, neither range keeps any length: the first starts after the end, and
        // the second stops exactly at 0, which counts as empty too.
        QList<ExportQueueItem> items{job("a", 4000, 5000, "a.mp4"), job("b", -10, 0, "b.mp4")};
        const PreparedBatchItems prepared = prepare_batch_items(items, 3000, naming(), true, items);
        QVERIFY(prepared.kept.isEmpty());
        QCOMPARE(items[0].status, EXPORT_STATUS_RANGE_ERROR);
        QCOMPARE(items[1].status, EXPORT_STATUS_RANGE_ERROR);
    }

    void unsafe_names_are_replaced_before_any_file_access() {
        // The first name climbs out of the output folder and keeps only its last part. The second
        // is a device name Windows reserves, whatever its extension, so the default name from
        // naming() replaces it, with _02 although no other job here is called video.mp4.
        QList<ExportQueueItem> items{job("a", 0, 1000, "../escape.mp4"), job("b", 0, 1000, "lpt1.mp4")};
        const PreparedBatchItems prepared = prepare_batch_items(items, 3000, naming(), true, items);
        QCOMPARE(prepared.kept[0].filename, QStringLiteral("escape.mp4"));
        QCOMPARE(prepared.kept[1].filename, QStringLiteral("video_02.mp4"));
    }

    void outputs_resolving_to_sources_are_found() {
        QTemporaryDir dir;
        const QString media = dir.filePath(QStringLiteral("media"));
        const QString out = dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(media) && QDir().mkpath(out));
        QVERIFY(touch(QDir(media).filePath(QStringLiteral("clip.mp4"))));
        QVERIFY(touch(QDir(out).filePath(QStringLiteral("same.mp4"))));
        // An output name that is a link to a source, and an output folder that is a link to the media folder.
        QVERIFY(QFile::link(QDir(media).filePath(QStringLiteral("clip.mp4")), QDir(out).filePath(QStringLiteral("link.mp4"))));
        const QString linked_folder = dir.filePath(QStringLiteral("linked"));
        QVERIFY(QFile::link(media, linked_folder));
        const QSet<QString> sources = resolved_source_set(
            {QDir(media).filePath(QStringLiteral("clip.mp4")), QDir(out).filePath(QStringLiteral("same.mp4")),
             dir.filePath(QStringLiteral("gone.mp4"))});
        // gone.mp4 was never created, so it has nothing to resolve to and adds no entry: three
        // paths give two sources.
        QCOMPARE(sources.size(), 2);
        // link.mp4 leads to media/clip.mp4, same.mp4 is itself a source, and new.mp4 does not
        // exist in the output folder, so only the first two collide.
        const QList<ExportQueueItem> kept{job("a", 0, 1, "link.mp4"), job("b", 0, 1, "same.mp4"), job("c", 0, 1, "new.mp4")};
        QCOMPARE(source_collision_names(kept, out, sources), (QStringList{"link.mp4", "same.mp4"}));
        // Here the folder is the link: linked/clip.mp4 matches no source as text, and is found
        // only because the path is resolved before it is compared.
        QCOMPARE(source_collision_names({job("d", 0, 1, "clip.mp4")}, linked_folder, sources), QStringList{"clip.mp4"});
    }

    void overwrite_question_lists_ten_names() {
        QTemporaryDir dir;
        QList<ExportQueueItem> kept;
        for (int n = 1; n <= 12; ++n) {
            // The number is padded to two digits, so "o01" to "o12" sort in the order they were
            // made and no name is part of another.
            const QString name = QStringLiteral("o%1.mp4").arg(n, 2, 10, QLatin1Char('0'));
            QVERIFY(touch(dir.filePath(name)));
            kept.append(job(QString::number(n), 0, 1, name));
        }
        // This file is not on disk, so it must not be counted: 13 jobs, 12 existing outputs.
        kept.append(job("new", 0, 1, "fresh.mp4"));
        const QStringList names = existing_output_names(kept, dir.path());
        QCOMPARE(names.size(), 12);
        // The heading counts all 12 files, but the list stops after ten. The text ends with the
        // tenth name, so nothing is appended for the two left out.
        const QString text = overwrite_question_text(names);
        QVERIFY(text.startsWith(QStringLiteral("12件のファイルが既に存在します。すべて上書きしますか？\n\no01.mp4\n")));
        QVERIFY(text.endsWith(QStringLiteral("o10.mp4")));
        QVERIFY(!text.contains(QStringLiteral("o11.mp4")));
        QVERIFY(source_collision_text(names).startsWith(QStringLiteral("元素材と同じ名前・場所へは書き出せません。\n\n")));
    }

    // The expected value is the finished time plus the running job's share, over the total. In the
    // first row 60000 + 30000 * 50 / 100 = 75000 of 90000 is 83.3, shown as 83. A total of zero
    // gives 0 instead of a division, and the last row would reach 200 but is held at 100.
    void overall_progress_arithmetic_data() {
        QTest::addColumn<qint64>("completed");
        QTest::addColumn<qint64>("item");
        QTest::addColumn<int>("percent");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("expected");
        QTest::newRow("60 s done, 30 s at half") << qint64(60000) << qint64(30000) << 50 << qint64(90000) << 83;
        QTest::newRow("equal halves, quarter: 62.5 to even") << qint64(1000) << qint64(1000) << 25 << qint64(2000) << 62;
        QTest::newRow("zero total") << qint64(0) << qint64(0) << 50 << qint64(0) << 0;
        QTest::newRow("overshoot held") << qint64(2000) << qint64(2000) << 100 << qint64(2000) << 100;
    }
    void overall_progress_arithmetic() {
        QFETCH(qint64, completed);
        QFETCH(qint64, item);
        QFETCH(int, percent);
        QFETCH(qint64, total);
        QFETCH(int, expected);
        QCOMPARE(batch_overall_percent(completed, item, percent, total), expected);
    }

    // A cancel request outranks everything the worker reports, even a success. Without a request,
    // the worker's cancel message gets an outcome of its own, told apart from an ordinary failure
    // by its text. ItemEnd travels as int, so QTest can store and print it without registering the
    // type.
    void item_end_outcomes_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("has_result");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("expected");
        QTest::newRow("success") << false << true << true << "/out/a.mp4" << int(ItemEnd::Succeeded);
        QTest::newRow("late cancel after success") << true << true << true << "/out/a.mp4" << int(ItemEnd::Cancelled);
        QTest::newRow("no result") << false << false << false << "" << int(ItemEnd::Failed);
        QTest::newRow("cancel word without request") << false << true << false << EXPORT_CANCELLED_MESSAGE
                                                     << int(ItemEnd::CancelledWithoutRequest);
        QTest::newRow("failure") << false << true << false << "encoder died" << int(ItemEnd::Failed);
    }
    void item_end_outcomes() {
        QFETCH(bool, cancel);
        QFETCH(bool, has_result);
        QFETCH(bool, success);
        QFETCH(QString, message);
        QFETCH(int, expected);
        // An empty optional is a worker that ended without reporting anything;
        // effective_worker_result then supplies the message such a job is shown with.
        const std::optional<WorkerResult> result =
            has_result ? std::optional<WorkerResult>(WorkerResult{success, message}) : std::nullopt;
        QCOMPARE(int(classify_item_end(cancel, result)), expected);
        if (!has_result) QCOMPARE(effective_worker_result(result).message, EXPORT_NO_RESULT_MESSAGE);
    }

    void progress_status_stays_at_hundred() {
        QCOMPARE(status_for_progress(37), std::optional<QString>(QStringLiteral("書き出し中 37%")));
        // At 100 there is no new text, so a caller has nothing to set and the status already shown
        // stays.
        QCOMPARE(status_for_progress(100), std::nullopt);
    }

    void windows_command_line_quoting_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QStringList{"ffmpeg", "-y"} << "ffmpeg -y";
        QTest::newRow("blank and empty") << QStringList{"a b", ""} << "\"a b\" \"\"";
        QTest::newRow("quote inside") << QStringList{"say \"hi\""} << "\"say \\\"hi\\\"\"";
        // A backslash directly before the closing quote would escape it, so it is doubled there.
        // The one before "my" stays single, because backslashes matter only in front of a quote.
        QTest::newRow("trailing backslash") << QStringList{"C:\\my dir\\"} << "\"C:\\my dir\\\\\"";
        QTest::newRow("backslash without quoting") << QStringList{"C:\\dir\\x"} << "C:\\dir\\x";
    }
    void windows_command_line_quoting() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QCOMPARE(windows_command_line(arguments), expected);
        // The length is one more than the text, which leaves room for the terminating zero:
        // "ffmpeg -y" has 9 characters and counts as 10.
        QCOMPARE(windows_command_line_length(arguments), expected.size() + 1);
    }

    void error_log_and_companions() {
        QTemporaryDir dir;
        const QString temp = dir.filePath(QStringLiteral(".velmora_export_x"));
        QVERIFY(QDir().mkpath(temp));
        const QString script = QDir(temp).filePath(QStringLiteral("filter_complex.txt"));
        QVERIFY(touch(script, "[0:v]null[v]"));
        // No field of the info names the manifest, so the log can find it only through temp_dir.
        QVERIFY(touch(QDir(temp).filePath(QStringLiteral("chunk_manifest.txt")), "chunk 1"));
        ExportErrorLogInfo info;
        // The name has two dots, and only the last part is taken off: the log and the copies start
        // with "clip.final", not "clip".
        info.output_path = dir.filePath(QStringLiteral("clip.final.mp4"));
        info.message = QStringLiteral("line one\nline two");
        info.engine_label = QStringLiteral("LGPL");
        info.ffmpeg_path = QStringLiteral("/usr/bin/ffmpeg");
        info.command = {QStringLiteral("ffmpeg"), QStringLiteral("-i"), QStringLiteral("my clip.mp4")};
        info.filter_graph_bytes = 12;
        info.input_count = 1;
        info.session_log_path = dir.filePath(QStringLiteral("export.log"));
        info.filter_script_path = script;
        info.temp_dir = temp;
        const auto log = write_export_error_log(info);
        QVERIFY(log);
        QCOMPARE(*log, dir.filePath(QStringLiteral("clip.final.export_error.log")));
        QFile file(*log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.endsWith(u'\n'));
        // The final newline is cut off first; otherwise split would yield an empty last entry and
        // lines.last() would not be the command.
        const QStringList lines = text.chopped(1).split(u'\n');
        QCOMPARE(lines.at(0), QStringLiteral("Velmora export queue error"));
        QCOMPARE(lines.at(2), QStringLiteral("Output: ") + info.output_path);
        QCOMPARE(lines.at(5), QStringLiteral("line one"));
        QCOMPARE(lines.at(6), QStringLiteral("line two"));
        QCOMPARE(lines.at(8), QStringLiteral("FFmpeg engine: LGPL"));
        // The command is 23 characters long with the quotes around "my clip.mp4", and the
        // terminating zero makes it 24.
        QCOMPARE(lines.at(10), QStringLiteral("Command chars: 24"));
        QVERIFY(lines.contains(QStringLiteral("Filter graph: ") + dir.filePath(QStringLiteral("clip.final.export_filter_complex.txt"))));
        QVERIFY(lines.contains(QStringLiteral("Chunk manifest: ") + dir.filePath(QStringLiteral("clip.final.export_chunk_manifest.txt"))));
        QCOMPARE(lines.last(), QStringLiteral("ffmpeg -i \"my clip.mp4\""));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("clip.final.export_filter_complex.txt"))));
        // An info without an output path leaves no place to put a log, so the result is empty.
        QVERIFY(!write_export_error_log(ExportErrorLogInfo{}));
    }

    // Links planted under the log's and the copies' names lead into another
    // folder: the files are replaced in the output folder, their targets keep
    // their bytes.
    void error_log_never_writes_through_a_link() {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out"));
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(out) && QDir().mkpath(elsewhere));
        const QString temp = QDir(out).filePath(QStringLiteral(".velmora_export_x"));
        QVERIFY(QDir().mkpath(temp));
        const QString script = QDir(temp).filePath(QStringLiteral("filter_complex.txt"));
        QVERIFY(touch(script, "[0:v]null[v]"));
        // These are the names the log and the script copy get for clip.mp4. They must match
        // exactly, or the links would lie beside the files written and the test would prove
        // nothing.
        const QStringList names{QStringLiteral("clip.export_error.log"), QStringLiteral("clip.export_filter_complex.txt")};
        for (const QString &name : names) {
            QVERIFY(touch(QDir(elsewhere).filePath(name), "victim"));
            QVERIFY(QFile::link(QDir(elsewhere).filePath(name), QDir(out).filePath(name)));
        }
        ExportErrorLogInfo info;
        info.output_path = QDir(out).filePath(QStringLiteral("clip.mp4"));
        info.message = QStringLiteral("failed");
        info.filter_script_path = script;
        info.temp_dir = temp;
        QVERIFY(write_export_error_log(info));
        for (const QString &name : names) {
            QFile victim(QDir(elsewhere).filePath(name));
            QVERIFY(victim.open(QIODevice::ReadOnly));
            QCOMPARE(victim.readAll(), QByteArray("victim"));
            const QFileInfo written(QDir(out).filePath(name));
            // isFile follows a link to its target and would be true for an untouched link as well,
            // so isSymLink has to be checked with it.
            QVERIFY2(!written.isSymLink() && written.isFile(), qPrintable(name));
        }
        QFile log(QDir(out).filePath(names[0]));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().startsWith("Velmora export queue error\n"));
    }

    void completed_file_must_stay_in_the_folder() {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));
        const QString file = QDir(out).filePath(QStringLiteral("done.mp4"));
        QVERIFY(touch(file));
        QVERIFY(!resolved_export_output_file(out, file).isEmpty());
        QVERIFY(touch(dir.filePath(QStringLiteral("elsewhere.mp4"))));
        // QFile::link does not replace an existing entry, so the real file has to go before a link
        // can take its name.
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere.mp4")), file));
        // The path still names an entry in the folder, but it resolves to elsewhere.mp4 one level
        // up, so the result is empty, as it is for a missing file.
        QVERIFY(resolved_export_output_file(out, file).isEmpty());
        QVERIFY(resolved_export_output_file(out, QDir(out).filePath(QStringLiteral("missing.mp4"))).isEmpty());
        QVERIFY(resolved_export_output_directory(dir.filePath(QStringLiteral("nope"))).isEmpty());
    }
};

// The slots use files, strings and numbers but no widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestExportBatch)
#include "tst_export_batch.moc"
