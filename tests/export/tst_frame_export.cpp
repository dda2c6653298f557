// The plain rules of saving the frame at the playhead: the frame length
// and the rendered range, the proposed name, the extension of the chosen
// path, the extraction command and the text of a failed ffmpeg run.
#include "export/frame_export.h"

#include <QTest>

using namespace velmora;

// Holds the rules for exporting the frame at the playhead to expected values: times and rates go
// in, and lengths, ranges, names, paths and argument lists come out, while the tests themselves
// create no file and start no process. Qt Test runs a slot ending in _data first and then calls
// the slot of the same name once per row, so column names and types have to agree between the two.
// The class has no members through which one test could affect another.
class TestFrameExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The length is 1000 * den / num milliseconds rounded to the nearest whole one, and an exact
    // half goes to the even neighbour. The rows at 16, 80 and 400 fps sit on such halves: 62.5
    // must give 62, where rounding halves up would give 63.
    void frame_length_rounds_halves_to_even_data() {
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<qint64>("length");
        // The qint64 casts are needed: Qt Test checks a value's type against its column, and a
        // plain int does not match.
        QTest::newRow("29.97") << qint64(30000) << qint64(1001) << qint64(33);
        QTest::newRow("25") << qint64(25) << qint64(1) << qint64(40);
        QTest::newRow("48: 20.83") << qint64(48) << qint64(1) << qint64(21);
        QTest::newRow("16: 62.5 to even") << qint64(16) << qint64(1) << qint64(62);
        QTest::newRow("80: 12.5 to even") << qint64(80) << qint64(1) << qint64(12);
        QTest::newRow("400: 2.5 to even") << qint64(400) << qint64(1) << qint64(2);
        // 1000 / 3000 is 0.33 and would round to 0; the length is held at 1 ms.
        QTest::newRow("3000: at least 1") << qint64(3000) << qint64(1) << qint64(1);
        QTest::newRow("zero denominator reads as 1") << qint64(25) << qint64(0) << qint64(40);
    }
    void frame_length_rounds_halves_to_even() {
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(qint64, length);
        QCOMPARE(frame_export_frame_length_ms(num, den), length);
    }

    // The range runs from the playhead for 250 ms or three frames, whichever is longer, and is cut
    // at the end of the sequence. Three frames win below 12 fps: 8 fps gives 3 * 125 = 375 ms,
    // while at 29.97 fps they last about 100 ms and the 250 ms hold.
    void range_covers_the_playhead_data() {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::newRow("29.97: 250 ms") << qint64(1500) << qint64(10000) << qint64(30000) << qint64(1001) << qint64(1500)
                                        << qint64(1750);
        QTest::newRow("10 fps: three frames") << qint64(1500) << qint64(10000) << qint64(10) << qint64(1) << qint64(1500)
                                              << qint64(1800);
        QTest::newRow("8 fps: three frames") << qint64(0) << qint64(10000) << qint64(8) << qint64(1) << qint64(0)
                                             << qint64(375);
        QTest::newRow("near the end: cut at the end") << qint64(9900) << qint64(10000) << qint64(25) << qint64(1)
                                                      << qint64(9900) << qint64(10000);
        // The last millisecond alone is shorter than a frame, which the
        // compositor refuses: the range reaches back over the last frame.
        QTest::newRow("at the end: the last frame") << qint64(10000) << qint64(10000) << qint64(25) << qint64(1)
                                                    << qint64(9960) << qint64(10000);
        QTest::newRow("beyond the end") << qint64(50000) << qint64(10000) << qint64(25) << qint64(1) << qint64(9960)
                                        << qint64(10000);
        QTest::newRow("last frame at 29.97") << qint64(10000) << qint64(10000) << qint64(30000) << qint64(1001)
                                             << qint64(9967) << qint64(10000);
        // From 9990 just 10 ms remain, less than the 40 ms frame, so the start moves back to 10000
        // - 40 = 9960.
        QTest::newRow("one millisecond from the end") << qint64(9990) << qint64(10000) << qint64(25) << qint64(1)
                                                      << qint64(9960) << qint64(10000);
        QTest::newRow("before the start") << qint64(-40) << qint64(10000) << qint64(25) << qint64(1) << qint64(0)
                                          << qint64(250);
        QTest::newRow("empty sequence") << qint64(0) << qint64(0) << qint64(25) << qint64(1) << qint64(0) << qint64(1);
        // Stepping back a whole 40 ms frame would pass the beginning of a 20 ms sequence, so the
        // start stops at 0.
        QTest::newRow("sequence shorter than a frame") << qint64(0) << qint64(20) << qint64(25) << qint64(1) << qint64(0)
                                                       << qint64(20);
    }
    void range_covers_the_playhead() {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        const MsInterval range = frame_export_range(position, duration, num, den);
        QCOMPARE(range.first, start);
        QCOMPARE(range.second, end);
    }

    void proposed_name_spells_the_playhead() {
        QCOMPARE(frame_export_proposed_name(1500), QStringLiteral("Velmora_frame_00-00-01-500.png"));
        QCOMPARE(frame_export_proposed_name(3723004), QStringLiteral("Velmora_frame_01-02-03-004.png"));
        QCOMPARE(frame_export_proposed_name(0), QStringLiteral("Velmora_frame_00-00-00-000.png"));
    }

    // A png, jpg or jpeg extension in the chosen path wins over the dialog's filter, in either
    // case of letters. Otherwise the filter decides, and a different extension is replaced, not
    // kept in front of the new one.
    void destination_gets_an_image_extension_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("destination");
        const QString png = QStringLiteral("PNG画像 (*.png)");
        const QString jpeg = QStringLiteral("JPEG画像 (*.jpg *.jpeg)");
        // The three kept rows pair the path with the opposite filter, so they fail if the filter
        // decides.
        QTest::newRow("png kept") << "/out/a.png" << jpeg << "/out/a.png";
        QTest::newRow("jpeg kept") << "/out/a.jpeg" << png << "/out/a.jpeg";
        QTest::newRow("upper case kept") << "/out/A.JPG" << png << "/out/A.JPG";
        QTest::newRow("other extension, png filter") << "/out/a.bmp" << png << "/out/a.png";
        QTest::newRow("other extension, jpeg filter") << "/out/a.tiff" << jpeg << "/out/a.jpg";
        QTest::newRow("none, png filter") << "/out/shot" << png << "/out/shot.png";
        QTest::newRow("none, jpeg filter") << "/out/shot" << jpeg << "/out/shot.jpg";
        QTest::newRow("dotted folder, last extension only") << "/out.d/my.shot.webp" << png << "/out.d/my.shot.png";
        // A leading dot starts a hidden file's name, not an extension, so .jpg is added although
        // the name reads .png.
        QTest::newRow("hidden name is a stem") << "/out/.png" << jpeg << "/out/.png.jpg";
    }
    void destination_gets_an_image_extension() {
        QFETCH(QString, chosen);
        QFETCH(QString, filter);
        QFETCH(QString, destination);
        QCOMPARE(frame_export_destination(chosen, filter), destination);
    }

    void extraction_takes_the_first_video_frame() {
        // ffmpeg applies options to the next file named after them, so -map and -frames:v have to
        // stand between the input and the output path, which comes last.
        const QStringList common{QStringLiteral("/e/ffmpeg"), QStringLiteral("-y"), QStringLiteral("-hide_banner"),
                                 QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-i"),
                                 QStringLiteral("/t/frame_source.mp4"), QStringLiteral("-map"), QStringLiteral("0:v:0"),
                                 QStringLiteral("-frames:v"), QStringLiteral("1")};
        QCOMPARE(frame_extract_command(QStringLiteral("/e/ffmpeg"), QStringLiteral("/t/frame_source.mp4"),
                                       QStringLiteral("/o/.a.partial.png"), QStringLiteral("/o/a.png")),
                 (common + QStringList{QStringLiteral("/o/.a.partial.png")}));
        // The expected list stands in parentheses because the preprocessor would otherwise split
        // the arguments of QCOMPARE at the commas inside the braces.
        for (const QString &jpeg : {QStringLiteral("/o/a.jpeg"), QStringLiteral("/o/a.JPG")})
            QCOMPARE(frame_extract_command(QStringLiteral("/e/ffmpeg"), QStringLiteral("/t/frame_source.mp4"),
                                           QStringLiteral("/o/.a.partial.jpg"), jpeg),
                     (common + QStringList{QStringLiteral("-q:v"), QStringLiteral("2"), QStringLiteral("/o/.a.partial.jpg")}));
    }

    void failed_run_text_prefers_error_output() {
        const QString fallback = QStringLiteral("画像ファイルを保存できませんでした。");
        QCOMPARE(frame_export_process_error(QStringLiteral("bad"), QStringLiteral("out"), fallback), QStringLiteral("bad"));
        QCOMPARE(frame_export_process_error(QStringLiteral(" \n"), QStringLiteral("out"), fallback), QStringLiteral("out"));
        QCOMPARE(frame_export_process_error(QString(), QString(), fallback), fallback);
        // 5003 characters go in and the last 4000 remain, 3997 letters and END: a long text loses
        // its beginning, not its end.
        const QString long_text = QString(5000, QLatin1Char('a')) + QStringLiteral("END");
        const QString kept = frame_export_process_error(long_text, QString(), fallback);
        QCOMPARE(kept.size(), 4000);
        QVERIFY(kept.endsWith(QStringLiteral("END")));
    }
};

QTEST_APPLESS_MAIN(TestFrameExport)
#include "tst_frame_export.moc"
