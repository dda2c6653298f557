// SRT subtitle files: times, cue blocks, decoding (UTF-8 with or without a
// byte-order mark, Shift_JIS made at test time with the system's iconv,
// broken bytes), reading only regular files of bounded size, and placing
// the cues on a sequence with the clipped count.
#include "core/errors.h"
#include "project/project_invariants.h"
#include "support/test_support.h"
#include "timeline/srt_import.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace velmora;
using namespace velmora::timeline;

namespace {

// The text converted by the system's iconv from UTF-8 to code page 932.
QByteArray srt_cp932_bytes(const QString &text, QString *error) {
    // An empty result means failure, with the reason left in error. The caller skips its test
    // then, since the program may be absent from a system.
    const QString iconv = velmora::testing::find_program(QStringLiteral("iconv"));
    if (iconv.isEmpty()) {
        *error = QStringLiteral("iconv is not installed");
        return {};
    }
    QProcess process;
    process.start(iconv, {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), QStringLiteral("CP932")});
    process.write(text.toUtf8());
    // iconv reads its input up to the end. Without closing the channel it would go on waiting for
    // more, and waitForFinished would run into its 30 seconds.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        *error = QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    return process.readAllStandardOutput();
}

// Puts times, texts, order and number of the cues into one string, such as "1000-2000 A |
// 3000-4000 B", so that a single comparison checks them all. No cues give an empty string. The
// text is filled in last, so a %1 inside it is not taken for a place to fill.
QString srt_cue_list(const std::vector<SrtCue> &cues) {
    QStringList out;
    for (const SrtCue &cue : cues) out << QStringLiteral("%1-%2 %3").arg(cue.start_ms).arg(cue.end_ms).arg(cue.text);
    return out.join(QStringLiteral(" | "));
}

// True only when every byte was written. The file is not opened in text mode, so CR LF and
// byte-order marks arrive as given, and it is closed on return.
bool srt_write(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class TestSrtImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timestamps_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("ms");  // -1: refused
        // 1 h is 3600000 ms, 2 min are 120000, 3 s are 3000, and the fraction adds 4.
        QTest::newRow("comma") << "01:02:03,004" << qint64(3723004);
        QTest::newRow("point read as comma") << "00:00:01.5" << qint64(1500);
        QTest::newRow("no fraction") << "00:00:01" << qint64(1000);
        QTest::newRow("two fraction digits padded") << "00:00:02,25" << qint64(2250);
        // The fraction is cut after three digits and not rounded, so 2345 gives 234.
        QTest::newRow("four fraction digits cut") << "00:00:01,2345" << qint64(1234);
        QTest::newRow("further fraction pieces ignored") << "00:00:01,500,9" << qint64(1500);
        QTest::newRow("no range limits") << "00:75:00,000" << qint64(4500000);
        QTest::newRow("spaces around fields and the text") << "  00: 00 : 02,500 " << qint64(2500);
        // The sign belongs to the seconds alone: -1000 plus the fraction's 500 gives -500.
        // Negative times can therefore reach place_srt_cues.
        QTest::newRow("signs tolerated") << "+00:00:-1,500" << qint64(-500);
        // The limit itself is still accepted; one millisecond more is refused in a row further
        // down.
        QTest::newRow("up to the editing core's limit") << "100:00:00,000" << qint64(TIMELINE_MAX_MS);
        QTest::newRow("two fields") << "01:02" << qint64(-1);
        QTest::newRow("four fields") << "00:01:02:03" << qint64(-1);
        QTest::newRow("letters") << "aa:00:01,000" << qint64(-1);
        QTest::newRow("empty seconds") << "00:00:,500" << qint64(-1);
        QTest::newRow("letter in the fraction") << "00:00:01,5x" << qint64(-1);
        QTest::newRow("sign alone") << "00:-:01" << qint64(-1);
        QTest::newRow("beyond the editing core's limit") << "100:00:00,001" << qint64(-1);
        // Twenty digits do not fit a signed 64-bit number, whose largest value has nineteen, so
        // reading the field already fails.
        QTest::newRow("hours overflow 64 bits") << "99999999999999999999:00:00" << qint64(-1);
        // This number of hours fits 64 bits by itself, but not once it is multiplied by 3600000,
        // so the arithmetic has to be checked as well as the reading.
        QTest::newRow("sum overflows 64 bits") << "9223372036854775:00:00,000" << qint64(-1);
    }
    void timestamps() {
        QFETCH(QString, text);
        QFETCH(qint64, ms);
        // -1 can serve as the mark for a refusal because no accepted row has that value, though
        // negative times do exist.
        if (ms != -1) {
            try {
                QCOMPARE(parse_srt_timestamp(text), ms);
            } catch (const ValueError &error) {
                // Reports the parser's own message for a time that should have been read, instead
                // of letting the exception end the run.
                QFAIL(qPrintable(error.message()));
            }
            return;
        }
        try {
            parse_srt_timestamp(text);
            // Reached only when nothing was thrown; QFAIL then leaves the function.
            QFAIL("the time was read");
        } catch (const ValueError &error) {
            // The message quotes the refused text, so a user can find the line in the file.
            QCOMPARE(error.message(), SRT_TIME_ERROR_PREFIX + text);
        }
    }

    void cue_blocks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cues");
        QTest::newRow("plain") << "1\n00:00:01,000 --> 00:00:02,000\nHello\n\n2\n00:00:03,000 --> 00:00:04,000\nWorld\n"
                               << "1000-2000 Hello | 3000-4000 World";
        QTest::newRow("BOM and CR LF") << QStringLiteral("\uFEFF1\r\n00:00:01,000 --> 00:00:02,000\r\nこんにちは\r\n\r\n")
                                       << "1000-2000 こんにちは";
        // Each CR ends a line, so two in a row make the blank line between blocks.
        QTest::newRow("lone CR") << "1\r00:00:01,000 --> 00:00:02,000\rA\r\r2\r00:00:03,000 --> 00:00:04,000\rB"
                                 << "1000-2000 A | 3000-4000 B";
        // There is no number line here, so a block may begin with its times. What follows the end
        // time on that line is ignored.
        QTest::newRow("points and position hints") << "00:00:01.5 --> 00:00:02.25 X1:10 X2:20\nHi"
                                                   << "1500-2250 Hi";
        // The text is trimmed as a whole and not line by line: the spaces before "first" go, those
        // after it stay because a line follows.
        QTest::newRow("two lines kept, blank line ends the text")
            << "1\n00:00:01,000 --> 00:00:05,000\n  first  \nsecond\n\nnot part of it\n" << "1000-5000 first  \nsecond";
        QTest::newRow("further arrows belong to the text") << "00:00:01,000 --> 00:00:02,000\na --> b" << "1000-2000 a --> b";
        // A cue needs an end later than its start. Dropping one does not stop the reading of the
        // blocks after it.
        QTest::newRow("end equal to start dropped") << "00:00:02,000 --> 00:00:02,000\nA\n\n00:00:03,000 --> 00:00:04,000\nB"
                                                    << "3000-4000 B";
        QTest::newRow("end before start dropped") << "00:00:05,000 --> 00:00:02,000\nA" << "";
        QTest::newRow("number and timing only dropped") << "1\n00:00:01,000 --> 00:00:02,000\n\n2\n00:00:03,000 --> 00:00:04,000\nB"
                                                        << "3000-4000 B";
        QTest::newRow("nothing after the arrow dropped") << "00:00:01,000 -->   \nA\n\n00:00:03,000 --> 00:00:04,000\nB"
                                                         << "3000-4000 B";
        QTest::newRow("block without arrow dropped") << "just text\nmore\n\n00:00:03,000 --> 00:00:04,000\nB" << "3000-4000 B";
        // parse_srt_timestamp throws for "01:02"; the error stays inside the parser and costs this
        // one block.
        QTest::newRow("unreadable time drops its block") << "01:02 --> 00:00:04,000\nA\n\n00:00:03,000 --> 00:00:04,000\nB"
                                                         << "3000-4000 B";
        // The start lies exactly on the limit and would pass; the end, one second later, makes the
        // whole block unreadable.
        QTest::newRow("time beyond the limit drops its block")
            << "100:00:00,000 --> 100:00:01,000\nA\n\n00:00:03,000 --> 00:00:04,000\nB" << "3000-4000 B";
        QTest::newRow("blank lines of spaces separate blocks")
            << "00:00:01,000 --> 00:00:02,000\nA\n \t \n00:00:03,000 --> 00:00:04,000\nB" << "1000-2000 A | 3000-4000 B";
        // The cues are neither sorted nor cut against each other.
        QTest::newRow("file order kept, overlaps kept") << "00:00:05,000 --> 00:00:06,000\nlate\n\n00:00:01,000 --> 00:00:07,000\nearly"
                                                        << "5000-6000 late | 1000-7000 early";
        QTest::newRow("empty") << "" << "";
    }
    void cue_blocks() {
        QFETCH(QString, text);
        QFETCH(QString, cues);
        QCOMPARE(srt_cue_list(parse_srt_entries(text)), cues);
    }

    void decoding() {
        // The circled digit is in code page 932 but not in plain Shift_JIS, so a decoder for the
        // narrower set would not give this text back.
        const QString japanese = QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\n字幕テスト　①\n");
        QString error;
        const QByteArray sjis = srt_cp932_bytes(japanese, &error);
        // A missing iconv, or one that does not know the code page, says nothing about the
        // decoder, so the test is skipped and not failed.
        if (sjis.isEmpty()) QSKIP(qPrintable(error));
        // Makes sure that a conversion took place; with unchanged bytes the checks below would
        // only go through the UTF-8 path.
        QVERIFY(sjis != japanese.toUtf8());
        QCOMPARE(decode_subtitle_bytes(sjis), japanese);
        QCOMPARE(decode_cp932(sjis), std::optional<QString>(japanese));
        // UTF-8 wins when the bytes read as UTF-8, with or without a mark.
        QCOMPARE(decode_subtitle_bytes(japanese.toUtf8()), japanese);
        QCOMPARE(decode_subtitle_bytes(QByteArray("\xEF\xBB\xBF") + japanese.toUtf8()), japanese);
        // A lead byte cut off at the end is no code page 932 text, nor
        // UTF-8: replacement characters, the rest kept.
        const QByteArray cut = sjis + QByteArray("\x82");
        // decode_cp932 is strict: one bad byte at the end refuses the whole text.
        QVERIFY(!decode_cp932(cut));
        const QString replaced = decode_subtitle_bytes(cut);
        // decode_subtitle_bytes does not give up where both decoders refuse. The ASCII times
        // survive, so such a file can still yield its cues.
        QVERIFY(replaced.contains(QChar(QChar::ReplacementCharacter)));
        QVERIFY(replaced.contains(QStringLiteral("00:00:01,000 --> 00:00:02,000")));
        // A lead byte followed by a byte outside every trail byte range.
        QVERIFY(!decode_cp932(QByteArray("\x81\x7F")));
    }

    void reading_files() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A regular file, CR LF and a byte-order mark.
        const QString good = dir.filePath(QStringLiteral("good.srt"));
        QVERIFY(srt_write(good, QByteArray("\xEF\xBB\xBF") + QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n")));
        const SubtitleRead read = read_subtitle_text(good);
        // A read gives either a text or an error, and the error is printed if the text is absent.
        QVERIFY2(read.text, qPrintable(read.error));
        QCOMPARE(srt_cue_list(parse_srt_entries(*read.text)), QStringLiteral("1000-2000 A"));
        // Missing: the system's text.
        const SubtitleRead missing = read_subtitle_text(dir.filePath(QStringLiteral("missing.srt")));
        QVERIFY(!missing.text);
        // The wording comes from the system, so the test asks only that there is some.
        QVERIFY(!missing.error.isEmpty());
        // A folder and a pipe are refused without opening them (a pipe
        // would wait for a writer).
        for (const QString &name : {QStringLiteral("folder.srt"), QStringLiteral("pipe.srt")}) {
            const QString path = dir.filePath(name);
            // The two macros expand to single statements, so the else belongs to this if without
            // braces.
            if (name.startsWith(u"folder")) QVERIFY(QDir(dir.path()).mkdir(name));
            else QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            const SubtitleRead refused = read_subtitle_text(path);
            QVERIFY(!refused.text);
            // The message has to name the path, so that the user learns which file was refused.
            QVERIFY2(refused.error.contains(path), qPrintable(refused.error));
        }
        // Over 32 MiB: refused by its size (a sparse file, nothing read).
        const QString big = dir.filePath(QStringLiteral("big.srt"));
        {
            QFile file(big);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Growing the file past its end writes no data, so the test stays quick. One byte over
            // the limit still shows as 32.0 MiB in the message below.
            QVERIFY(file.resize(SRT_MAX_FILE_BYTES + 1));
        }
        const SubtitleRead large = read_subtitle_text(big);
        QVERIFY(!large.text);
        QCOMPARE(large.error, QStringLiteral("SRTファイルが大きすぎるため読み込めません（32.0 MiB、上限 32 MiB）。"));
        // Exactly 32 MiB is read.
        {
            QFile file(big);
            // ReadWrite keeps the content, where WriteOnly would empty the file first, so the
            // resize merely takes off the last byte. The limit is inclusive.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.resize(SRT_MAX_FILE_BYTES));
        }
        QVERIFY(read_subtitle_text(big).text);
    }

    void placing_cues_data() {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<QString>("placed");
        QTest::addColumn<int>("clipped");
        // Cues: A 1..2 s, B 59..62 s, C 61..63 s, D -3..-1 s, E -1..1 s.
        QTest::newRow("60 s sequence") << qint64(0) << qint64(60000) << "1000-2000 A | 59000-60000 B | 0-1000 E" << 2;
        // B and C now start at 61 s and 63 s and are the two counted ones. D becomes -1..1 s and
        // keeps its second half, while E fits whole as 1..3 s.
        QTest::newRow("offset 2 s") << qint64(2000) << qint64(60000) << "3000-4000 A | 0-1000 D | 1000-3000 E" << 2;
        QTest::newRow("negative offset taken as 0") << qint64(-5000) << qint64(60000)
                                                    << "1000-2000 A | 59000-60000 B | 0-1000 E" << 2;
        // Nothing reaches 120 s, so the count is 0 although D is still missing and E is still cut
        // at the start.
        QTest::newRow("long sequence") << qint64(0) << qint64(120000)
                                       << "1000-2000 A | 59000-62000 B | 61000-63000 C | 0-1000 E" << 0;
        // Even D, the earliest cue, starts at 67 s, so all five are counted.
        QTest::newRow("everything past the end") << qint64(70000) << qint64(60000) << "" << 5;
        // Times that overflow drop their cue like an unreadable one; only D
        // (whose sums fit) starts past the end and counts as clipped.
        QTest::newRow("offset that would overflow") << qint64(std::numeric_limits<qint64>::max()) << qint64(60000) << ""
                                                    << 1;
    }
    void placing_cues() {
        QFETCH(qint64, offset);
        QFETCH(qint64, duration);
        QFETCH(QString, placed);
        QFETCH(int, clipped);
        // D and E have negative times, which the parser can produce from signed fields, so the
        // start of the sequence is tested as well as its end.
        const std::vector<SrtCue> cues{{1000, 2000, QStringLiteral("A")},
                                       {59000, 62000, QStringLiteral("B")},
                                       {61000, 63000, QStringLiteral("C")},
                                       {-3000, -1000, QStringLiteral("D")},
                                       {-1000, 1000, QStringLiteral("E")}};
        const SrtPlan plan = place_srt_cues(cues, offset, duration);
        QStringList out;
        for (const SrtPlacement &p : plan.placements) out << QStringLiteral("%1-%2 %3").arg(p.start_ms).arg(p.end_ms).arg(p.text);
        QCOMPARE(out.join(QStringLiteral(" | ")), placed);
        QCOMPARE(plan.clipped, clipped);
    }
};

// Nothing here opens a window, so a QCoreApplication is enough, QProcess included, and the test
// runs without a display.
QTEST_GUILESS_MAIN(TestSrtImport)
#include "tst_srt_import.moc"
