// The bounded tool runner: time-out bounds, cancellation before and during a
// run, start failures, the captured tail, the isolated environment and the
// parsers of version lines and capability tables.
#include "engine_fixtures.h"
#include "engines/tool_runner.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <stdexcept>
#include <cmath>
#include <sys/types.h>

using namespace velmora;
using namespace velmora::engines;
using namespace velmora::testing;

namespace {

// An executable shell script named `name` in `folder`; it must use absolute
// program paths, since the runner gives it no search path.
QString make_runner_script(const QString &folder, const QString &name, const QByteArray &body) {
    const QString path = QDir(folder).filePath(name);
    write_bytes(path, "#!/bin/sh\n" + body);
    // The runner executes the file itself, not through a shell, so without the owner's execute bit
    // the start would fail before the script ran.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A process that exists and is not a zombie.
bool process_running(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // A pid of zero or below comes from an unreadable pid file, and a missing /proc entry means
    // that the process is gone; both count as not running.
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    // The program name stands in brackets and may hold blanks or brackets of its own, so the last
    // ')' is the one that ends it. In "123 (sleep) S 1" it is at index 10 and the state letter at
    // 12. A 'Z' there is an ended process that its parent has not yet collected.
    const int close = text.lastIndexOf(')');
    return close > 0 && close + 2 < text.size() && text.at(close + 2) != 'Z';
}

}  // namespace

// Qt Test calls each private slot on its own and feeds a slot named x from the rows of x_data. The
// tests share no members: those that need files make their own temporary folder and scripts, so
// they can run singly or in another order.
class TestToolRunner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Values are text here, as a setting would give them. Numbers are held between 0.25 and the
    // maximum, so "0" and "-5" both give 0.25 and "100" gives 30; text that is no number gives the
    // maximum rather than the floor.
    void bounded_timeout_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("expected");
        QTest::newRow("zero") << "0" << 30.0 << 0.25;
        QTest::newRow("negative") << "-5" << 30.0 << 0.25;
        QTest::newRow("not a number") << "soon" << 30.0 << 30.0;
        QTest::newRow("above the cap") << "100" << 30.0 << 30.0;
        QTest::newRow("inside") << "4" << 8.0 << 4.0;
    }
    void bounded_timeout() {
        QFETCH(QString, value);
        QFETCH(double, maximum);
        QFETCH(double, expected);
        QCOMPARE(_bounded_timeout(value, maximum), expected);
        bool numeric = false;
        const double number = value.toDouble(&numeric);
        // Rows that hold a number run a second time as a double, so both forms of input must
        // agree. "soon" does not parse and is left out of this pass.
        if (numeric) QCOMPARE(_bounded_timeout(number, maximum), expected);
    }
    // NaN compares false with either bound, so an ordinary clamp could let it through. It must end
    // at the maximum, as unreadable text does.
    void bounded_timeout_nan() { QCOMPARE(_bounded_timeout(std::nan(""), 8.0), 8.0); }

    // The cap depends on the encoder: the nvenc, qsv and amf rows are held to 3 seconds, while the
    // h264_mf and software rows may use up to 8. A request of 8 therefore becomes 3 for h264_nvenc
    // and stays 8 for h264_mf.
    void encoder_smoke_timeout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("requested");
        QTest::addColumn<double>("expected");
        QTest::newRow("nvenc capped") << "h264_nvenc" << 8.0 << 3.0;
        QTest::newRow("nvenc start-up request") << "h264_nvenc" << 4.0 << 3.0;
        // The name is trimmed and compared without regard to case before its cap is chosen;
        // otherwise this row would fall to the 8 second cap and return 4.
        QTest::newRow("qsv by any case and blanks") << "  H264_QSV " << 4.0 << 3.0;
        QTest::newRow("hevc amf") << "hevc_amf" << 5.0 << 3.0;
        QTest::newRow("media foundation keeps 8") << "h264_mf" << 8.0 << 8.0;
        QTest::newRow("media foundation capped") << "h264_mf" << 30.0 << 8.0;
        QTest::newRow("media foundation 20") << "h264_mf" << 20.0 << 8.0;
        // The floor of 0.25 holds here too, so a request of zero still leaves the encoder a moment
        // to run.
        QTest::newRow("software floor") << "libx264" << 0.0 << 0.25;
        QTest::newRow("software cap") << "ffv1" << 12.0 << 8.0;
    }
    void encoder_smoke_timeout() {
        QFETCH(QString, name);
        QFETCH(double, requested);
        QFETCH(double, expected);
        QCOMPARE(_encoder_smoke_timeout(name, requested), expected);
    }

    void cancellation_inputs() {
        CancelEvent event;
        // With neither an event nor a callback there is nothing that could ask for a stop, and an
        // empty callback must not be called.
        QVERIFY(!_is_cancelled(nullptr, {}));
        QVERIFY(!_is_cancelled(&event, [] { return false; }));
        event.set();
        // Either source is enough: a set event wins over a callback that says no, and the next
        // line shows a callback alone doing the same without an event.
        QVERIFY(_is_cancelled(&event, [] { return false; }));
        QVERIFY(_is_cancelled(nullptr, [] { return true; }));
        QVERIFY2(_is_cancelled(nullptr, []() -> bool { throw std::runtime_error("broken"); }),
                 "a callback that fails must count as a request to cancel");
    }

    void cancelled_before_start_starts_nothing() {
        QTemporaryDir dir;
        const QString marker = dir.filePath("started");
        // Running the script is the one thing that creates the marker file, which makes the file's
        // absence proof that no process was started.
        const QString tool = make_runner_script(dir.path(), "ffmpeg", "echo x > '" + marker.toUtf8() + "'\n");
        CancelEvent event;
        event.set();
        // Both entry points must report a cancelled start alike: return code -1, a duration of
        // exactly zero and the arguments still recorded for the caller.
        for (const bool brokered : {false, true}) {
            const ToolResult result = brokered ? run_tool_brokered(tool, {"-version"}, 5.0, {}, &event)
                                               : run_tool(tool, {"-version"}, 5.0, {}, &event);
            QCOMPARE(result.returncode, -1);
            QVERIFY(result.cancelled);
            QCOMPARE(result.stderr_text, QStringLiteral("FFmpeg audit cancelled"));
            QCOMPARE(result.duration_ms, 0.0);
            QCOMPARE(result.arguments, QStringList{"-version"});
        }
        const ToolResult by_callback = run_tool(tool, {}, 5.0, {}, nullptr, [] { return true; });
        QVERIFY(by_callback.cancelled);
        // One check at the end covers all three runs, because a start in any of them would have
        // left the file behind.
        QVERIFY2(!QFileInfo::exists(marker), "a cancelled run must not start the process");
    }

    void missing_executable_is_a_result() {
        QTemporaryDir dir;
        // The folder is empty, so the path names nothing. The failure comes back as a result with
        // -1 and the system's own text, not as an exception, and neither flag is set, which tells
        // it apart from a cancelled or timed-out run.
        const ToolResult result = run_tool(dir.filePath("ffmpeg"), {"-version"});
        QCOMPARE(result.returncode, -1);
        QVERIFY(!result.cancelled);
        QVERIFY(!result.timed_out);
        QVERIFY2(result.stderr_text.contains("No such file or directory"), qPrintable(result.stderr_text));
    }

    void output_exit_code_and_working_folder() {
        QTemporaryDir dir;
        QTemporaryDir other;
        // pwd -P prints the folder with symbolic links resolved, which is why the expected paths
        // below are canonical ones; a temporary folder may itself lie behind a link.
        const QString tool = make_runner_script(dir.path(), "ffmpeg",
                                                "echo \"args=$*\"; echo \"cwd=$(pwd -P)\"; echo problem >&2; exit 3\n");
        // No working folder is given, so the run takes the folder of the tool itself. The exit
        // code 3 must arrive unchanged, and the two output streams must stay apart.
        const ToolResult in_own = run_tool(tool, {"-a", "b c"});
        QCOMPARE(in_own.returncode, 3);
        QVERIFY(!in_own.succeeded());
        QCOMPARE(in_own.executable, QFileInfo(tool).canonicalFilePath());
        QVERIFY2(in_own.stdout_text.contains("args=-a b c"), qPrintable(in_own.stdout_text));
        QVERIFY2(in_own.stdout_text.contains("cwd=" + QFileInfo(dir.path()).canonicalFilePath()),
                 qPrintable(in_own.stdout_text));
        QCOMPARE(in_own.stderr_text, QStringLiteral("problem\n"));
        // The fourth argument moves the working folder while the tool stays where it is.
        const ToolResult elsewhere = run_tool(tool, {}, 5.0, other.path());
        QVERIFY2(elsewhere.stdout_text.contains("cwd=" + QFileInfo(other.path()).canonicalFilePath()),
                 qPrintable(elsewhere.stdout_text));
    }

    void child_environment_is_isolated() {
        QTemporaryDir dir;
        EnvGuard env;
        env.set("FFMPEG_DATADIR", "/somewhere/presets");
        // The second variable shows that the environment is filtered and not simply emptied:
        // FFMPEG_DATADIR must vanish while this one passes through.
        env.set("VELMORA_RUNNER_PROBE", "kept");
        // ${FFMPEG_DATADIR-unset} prints "unset" only when the variable does not exist; one that
        // was merely blanked would print nothing and fail the check.
        const QString tool = make_runner_script(
            dir.path(), "ffmpeg",
            "echo \"PATH=$PATH\"; echo \"DATADIR=${FFMPEG_DATADIR-unset}\"; echo \"PROBE=$VELMORA_RUNNER_PROBE\"\n");
        const ToolResult result = run_tool(tool, {});
        const QString folder = QFileInfo(dir.path()).canonicalFilePath();
        // The line break after the folder makes this an exact match: the search path is the tool's
        // folder and nothing more.
        QVERIFY2(result.stdout_text.contains("PATH=" + folder + "\n"), qPrintable(result.stdout_text));
        QVERIFY2(result.stdout_text.contains("DATADIR=unset"), qPrintable(result.stdout_text));
        QVERIFY2(result.stdout_text.contains("PROBE=kept"), qPrintable(result.stdout_text));
        QCOMPARE(run_tool_brokered(tool, {}).stdout_text, result.stdout_text);
    }

    void capture_keeps_the_tail() {
        QTemporaryDir dir;
        // 3 MiB of "a" followed by a marker on standard error.
        const QString big = make_runner_script(dir.path(), "ffmpeg",
                                               "/usr/bin/head -c 3145728 /dev/zero | /usr/bin/tr '\\0' a >&2; echo END >&2\n");
        const ToolResult result = run_tool(big, {});
        QCOMPARE(result.returncode, 0);
        // The text is plain ASCII, so characters and bytes count the same. The script writes
        // 3145728 + 4 bytes, more than the limit, and exactly the limit is kept.
        QCOMPARE(qint64(result.stderr_text.size()), _MAX_CAPTURE_BYTES);
        // What is kept is the end of the stream, where ffmpeg prints its final error, and not the
        // beginning.
        QVERIFY(result.stderr_text.endsWith("aEND\n"));

        // A two-byte character cut by the start of the tail decodes as one
        // replacement character; the limit never drops below 1024 bytes.
        const QString cut = make_runner_script(dir.path(), "ffprobe",
                                               "i=0; while [ $i -lt 1000 ]; do printf '\\303\\251'; i=$((i+1)); done; printf x\n");
        const ToolResult tail = run_tool(cut, {}, 5.0, {}, nullptr, {}, 10);
        // The limit of 10 is raised to 1024 bytes. Counted from the end these are the x, 511 whole
        // characters (1022 bytes) and the second half of one more, which gives 1 + 511 + 1
        // characters.
        QCOMPARE(tail.stdout_text.size(), 1 + 511 + 1);
        QCOMPARE(tail.stdout_text.at(0), QChar(QChar::ReplacementCharacter));
        QCOMPARE(tail.stdout_text.at(1), QChar(0xE9));
        QVERIFY(tail.stdout_text.endsWith('x'));
    }

    void timeout_ends_the_whole_group() {
        QTemporaryDir dir;
        const QString pid_file = dir.filePath("child.pid");
        // The script ignores the polite request and leaves a child of its own.
        const QString tool = make_runner_script(dir.path(), "ffmpeg",
                                                "trap '' TERM\n/bin/sleep 30 &\necho $! > '" + pid_file.toUtf8() +
                                             "'\necho started\nwait\n");
        const ToolResult result = run_tool(tool, {}, 0.3);
        QVERIFY(result.timed_out);
        QVERIFY(!result.cancelled);
        // A run ended by a signal reports the negative signal number. SIGKILL here shows that the
        // runner went on from the ignored SIGTERM to the signal that cannot be ignored.
        QCOMPARE(result.returncode, -SIGKILL);
        // The sleeping child inherits the output pipes. If it survived, a reader waiting for their
        // end could hang for its full 30 seconds.
        QVERIFY2(result.duration_ms < 2500.0, qPrintable(QString::number(result.duration_ms)));
        QVERIFY2(result.diagnostic().contains("timeout;"), qPrintable(result.diagnostic()));
        // Output written before the kill is still delivered.
        QCOMPARE(result.stdout_text, QStringLiteral("started\n"));
        QFile file(pid_file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const pid_t child = pid_t(file.readAll().trimmed().toInt());
        // A pid that failed to parse would be 0, which process_running reports as not running, and
        // the last check would then pass without proving a thing.
        QVERIFY(child > 0);
        // The kill takes effect a little after the run returns, so the state is polled for up to
        // two seconds.
        QTRY_VERIFY2_WITH_TIMEOUT(!process_running(child), "the engine's own child must end with its group", 2000);
    }

    void polite_termination_first() {
        QTemporaryDir dir;
        // exec replaces the shell with sleep, so a single process gets the signal and its default
        // action ends it.
        const QString tool = make_runner_script(dir.path(), "ffmpeg", "echo up\nexec /bin/sleep 30\n");
        const ToolResult result = run_tool(tool, {}, 0.25);
        QVERIFY(result.timed_out);
        // SIGTERM and not SIGKILL: a tool that obeys the first request is never killed by force.
        QCOMPARE(result.returncode, -SIGTERM);
    }

    void cancelled_while_running() {
        QTemporaryDir dir;
        const QString marker = dir.filePath("running");
        const QString tool = make_runner_script(dir.path(), "ffmpeg",
                                                "echo x > '" + marker.toUtf8() + "'\nexec /bin/sleep 30\n");
        // Cancels once the process shows that it runs.
        const ToolResult result =
            run_tool(tool, {}, 20.0, {}, nullptr, [&] { return QFileInfo::exists(marker); });
        QVERIFY(result.cancelled);
        QVERIFY(!result.timed_out);
        QCOMPARE(result.returncode, -SIGTERM);
        QVERIFY2(result.duration_ms < 5000.0, qPrintable(QString::number(result.duration_ms)));
    }

    void parse_version_line_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("token");
        // The wanted line may stand anywhere in the output. It is returned trimmed, together with
        // the word that follows "version".
        QTest::newRow("second line, indented")
            << "banner\n  ffmpeg version 7.1 Copyright (c) the developers\nmore" << "ffmpeg"
            << "ffmpeg version 7.1 Copyright (c) the developers" << "7.1";
        // Name and keyword match in any letter case and the name is trimmed, yet the line comes
        // back as the tool spelled it.
        QTest::newRow("any letter case") << "FFprobe VERSION n6.0-3\n" << " ffprobe " << "FFprobe VERSION n6.0-3" << "n6.0-3";
        QTest::newRow("other program") << "ffprobe version 7.1\n" << "ffmpeg" << "" << "";
        // A line without a word after "version" is no match at all, so the line is empty too, not
        // just the token.
        QTest::newRow("no token") << "ffmpeg version\n" << "ffmpeg" << "" << "";
        QTest::newRow("name is literal") << "ffmpegXversion 1\nff.peg version 2\n" << "ff.peg" << "ff.peg version 2" << "2";
        QTest::newRow("empty") << "" << "ffmpeg" << "" << "";
    }
    void parse_version_line() {
        QFETCH(QString, output);
        QFETCH(QString, name);
        QFETCH(QString, line);
        QFETCH(QString, token);
        const auto parsed = engines::parse_version_line(output, name);
        QCOMPARE(parsed.first, line);
        QCOMPARE(parsed.second, token);
    }

    void parse_encoder_table() {
        // Rows count only between the "Encoders:" heading and the next heading. The legend, the
        // ruler, the warning and the row with unknown flags are skipped, while h264_nvenc counts
        // even without a description.
        const QString output = QStringLiteral(
            " V....D before   not a listed row\n"
            "Encoders:\n"
            " V..... = Video\n"
            " A..... = Audio\n"
            " ------\n"
            " V....D libx264              libx264 H.264\n"
            " VFS... prores_ks            Apple ProRes\n"
            " A....D aac                  AAC\n"
            " V..... h264_nvenc\n"
            " XYZ... bogus  row\n"
            "[warning] could not load libx265\n"
            "Filters:\n"
            " ... gblur V->V blur\n");
        const std::set<QString> expected{"libx264", "prores_ks", "aac", "h264_nvenc"};
        // The table name is trimmed and matched in any letter case.
        QCOMPARE(parse_component_names(output, " ENCODERS "), expected);
    }

    void parse_filter_table() {
        // A filter row needs the arrow column after its name, so "TSC gblur" is dropped, while the
        // "V->|" of nullsink is enough. The "Encoders:" heading ends the table before libx264.
        const QString output = QStringLiteral(
            "Filters:\n"
            "  T.. = Timeline support\n"
            "  ---\n"
            " TSC colorchannelmixer V->V       Adjust colors.\n"
            " ... setparams         V->V       Force field.\n"
            " TS. perspective       V->V       Correct the perspective.\n"
            " ... nullsink          V->|       no arrow pair is still an arrow\n"
            " TSC gblur\n"
            "Warning: gblur is slow\n"
            "Encoders:\n"
            " V..... libx264 x\n");
        const std::set<QString> expected{"colorchannelmixer", "setparams", "perspective", "nullsink"};
        QCOMPARE(parse_component_names(output, "filters"), expected);
        // Without its heading a row is not trusted, even if it is well formed.
        QVERIFY(parse_component_names("... gblur V->V\n", "filters").empty());
    }

    void parse_refuses_other_tables() {
        try {
            // The text does hold the heading asked for; the refusal comes from the table name
            // alone.
            parse_component_names("Decoders:\n", "decoders");
            QFAIL("an unsupported table must be refused");
        } catch (const ValueError &e) {
            QCOMPARE(e.message(), QStringLiteral("unsupported FFmpeg table: decoders"));
        }
    }

    void combined_output() {
        ToolResult result;
        QCOMPARE(_combined_output(result), QString());
        result.stderr_text = "err";
        QCOMPARE(_combined_output(result), QStringLiteral("err"));
        result.stdout_text = "out";
        // Standard output goes first, and the line break is added only when both parts have text.
        QCOMPARE(_combined_output(result), QStringLiteral("out\nerr"));
    }

    void mark_audit_cancelled_once() {
        EngineAudit audit(EngineKind::GPL);
        // The audit starts as available so that the call has to overturn both fields, not just
        // leave them at their defaults.
        audit.available = true;
        audit.status = "available";
        _mark_audit_cancelled(audit, 0.0);
        // The second call must change nothing: a repeated cancellation may not add a second issue.
        _mark_audit_cancelled(audit, 0.0);
        QVERIFY(audit.cancelled);
        QVERIFY(!audit.available);
        QCOMPARE(audit.status, QStringLiteral("cancelled"));
        QCOMPARE(int(audit.issues.size()), 1);
        QCOMPARE(audit.issues[0].code, QStringLiteral("audit_cancelled"));
        QCOMPARE(audit.issues[0].severity, QStringLiteral("warning"));
        QCOMPARE(audit.issues[0].message, QStringLiteral("FFmpeg engine audit was cancelled"));
    }
};

QTEST_GUILESS_MAIN(TestToolRunner)
#include "tst_tool_runner.moc"
