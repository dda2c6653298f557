// The colour shader step: the packaged check, the development compile with
// the real shader tool and with failing tools, the revision file, and the
// build's own compiled shaders.

#include "canvas/canvas_fixtures.h"
#include "canvas/shader_tools.h"
#include "core/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using namespace velmora::canvas;
using velmora::canvas::testing::write_script;

namespace {

// A file that can't be opened reads as empty, so a missing file and an empty one look alike here.
// The callers all compare with non-empty content, so a missing file still fails their check.
QByteArray read_all(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncating makes this replace earlier content, which pending_rules relies on when it writes the
// revision file a second time. Each write also sets the modification time to now.
void write(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// Only builds the path inside Qt's own binaries folder. The tool may not be installed, so callers
// test isExecutable() before they depend on it.
QString real_tool() { return QDir(QLibraryInfo::path(QLibraryInfo::BinariesPath)).filePath(QStringLiteral("qsb")); }

// A development resource folder with the real shader sources.
void copy_sources(const QString &root) {
    // Only the sources are copied. With no compiled files and no revision file in the target
    // folder, the next step has every shader to compile.
    for (const auto &[source, compiled] : color_adjust_shader_pairs()) {
        QFile::copy(QDir(canvas_resource_root()).filePath(source), QDir(root).filePath(source));
    }
}

// Setting a file time needs an open file, and ReadWrite without Truncate opens it while keeping
// its content. A negative offset puts the time in the past.
void set_mtime(const QString &path, int seconds_from_now) {
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime::currentDateTime().addSecs(seconds_from_now), QFileDevice::FileModificationTime);
}

// Setting packaged to false selects the compiling path instead of the plain presence check. The
// force option keeps its default, so the step itself decides whether work is pending.
ShaderStepOptions dev_options(const QString &root, const QStringList &tools) {
    ShaderStepOptions options;
    options.resource_root = root;
    options.packaged = false;
    options.tool_candidates = tools;
    options.timeout_ms = 30000;
    return options;
}

}  // namespace

class TestShaderTools : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void the_build_ships_compiled_shaders() {
        const QDir root(canvas_resource_root());
        QVERIFY(QFileInfo(root.filePath(QStringLiteral("QuickCanvas.qml"))).isFile());
        for (const auto &[source, compiled] : color_adjust_shader_pairs()) {
            // QFileInfo::size() is 0 for a file that does not exist, so this one check catches
            // both a missing and an empty compiled shader.
            QVERIFY2(QFileInfo(root.filePath(compiled)).size() > 0, qPrintable(compiled));
        }
        // The revision file holds the constant and exactly one newline; a stale file from an
        // earlier build fails here.
        QCOMPARE(read_all(root.filePath(SHADER_REVISION_FILE)), (SHADER_REVISION + u'\n').toUtf8());
        // The literal pins the constant, so a change of revision has to be made here on purpose as
        // well.
        QCOMPARE(SHADER_REVISION, QStringLiteral("quill33-lgpl-luma-chroma-v1"));
        // Up to date: nothing is compiled, even with no tool at all.
        ensure_color_adjust_shaders(dev_options(root.path(), {QStringLiteral("/nonexistent/qsb")}));
    }

    void packaged_build_only_checks_the_files() {
        QTemporaryDir dir;
        ShaderStepOptions options;
        options.resource_root = dir.path();
        options.packaged = true;
        try {
            ensure_color_adjust_shaders(options);
            // Reached only when the call returned normally; the expected exception jumps past it
            // to the handler.
            QFAIL("no failure");
        } catch (const RuntimeError &error) {
            // Both missing files are named in one message, vertex shader first, so the user does
            // not discover them one at a time.
            QCOMPARE(error.message(), QStringLiteral("EXEにシェーダーが含まれていません: ColorAdjust.vert.qsb, ColorAdjust.frag.qsb"));
        }
        // One byte is enough, because the packaged check does not look at whether the content is a
        // real compiled shader.
        write(dir.filePath(QStringLiteral("ColorAdjust.vert.qsb")), "x");
        try {
            ensure_color_adjust_shaders(options);
            QFAIL("no failure");
        } catch (const RuntimeError &error) {
            QCOMPARE(error.message(), QStringLiteral("EXEにシェーダーが含まれていません: ColorAdjust.frag.qsb"));
        }
        // Both present: sources and the revision file are never looked at.
        write(dir.filePath(QStringLiteral("ColorAdjust.frag.qsb")), "x");
        // An invalid source written after its compiled file would call for a compile in a
        // development tree. Here it must change nothing, and the compiled file still reads "x"
        // afterwards.
        write(dir.filePath(QStringLiteral("ColorAdjust.frag")), "not a shader");
        ensure_color_adjust_shaders(options);
        QVERIFY(!QFileInfo::exists(dir.filePath(SHADER_REVISION_FILE)));
        QCOMPARE(read_all(dir.filePath(QStringLiteral("ColorAdjust.frag.qsb"))), QByteArray("x"));
    }

    void development_tree_compiles_with_the_real_tool() {
        if (!QFileInfo(real_tool()).isExecutable()) QSKIP("Qt's shader tool is not installed");
        QTemporaryDir dir;
        copy_sources(dir.path());
        // The first candidate does not exist, so this succeeds only if the step moves on to the
        // second one.
        ensure_color_adjust_shaders(dev_options(dir.path(), {QStringLiteral("/nonexistent/qsb"), real_tool()}));
        for (const auto &[source, compiled] : color_adjust_shader_pairs()) {
            QVERIFY(QFileInfo(dir.filePath(compiled)).size() > 0);
            // Output goes to a name ending in .tmp first; after a successful run none of these may
            // remain beside the finished file.
            QVERIFY(!QFileInfo::exists(dir.filePath(compiled + QStringLiteral(".tmp"))));
        }
        QCOMPARE(read_all(dir.filePath(SHADER_REVISION_FILE)), (SHADER_REVISION + u'\n').toUtf8());
        // Up to date now; force compiles again.
        ensure_color_adjust_shaders(dev_options(dir.path(), {QStringLiteral("/nonexistent/qsb")}));
        QTemporaryDir tools;
        // The script drops arguments until "-o" is the first one, which leaves the output path in
        // $2 whatever target options came before it.
        const QString recorder = write_script(tools.path(), QStringLiteral("qsb"),
                                        "while [ \"$1\" != \"-o\" ]; do shift; done\necho forced > \"$2\"");
        ShaderStepOptions forced = dev_options(dir.path(), {recorder});
        // The tree is up to date at this point, so without this flag the recorder would not run
        // and the real shader would stay in place.
        forced.force = true;
        ensure_color_adjust_shaders(forced);
        QCOMPARE(read_all(dir.filePath(QStringLiteral("ColorAdjust.frag.qsb"))), QByteArray("forced\n"));
    }

    // The change column is a word that pending_rules turns into one edit of an up-to-date tree. An
    // empty word matches no edit and leaves the tree as it was.
    void pending_rules_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("pending");
        QTest::newRow("up to date") << "" << false;
        QTest::newRow("other revision") << "revision" << true;
        QTest::newRow("missing compiled file") << "missing" << true;
        QTest::newRow("newer source") << "touch" << true;
        // This row removes the compiled file as well. That alone would be pending, as the row for
        // a missing compiled file shows, so a missing source has to win over it.
        QTest::newRow("missing source never pending") << "no-source" << false;
    }
    void pending_rules() {
        QFETCH(QString, change);
        QFETCH(bool, pending);
        QTemporaryDir dir;
        QTemporaryDir tools;
        // A tool that records that it ran and writes the output.
        const QString marker = tools.filePath(QStringLiteral("ran"));
        // The marker lies in the tools folder, outside the resource folder, and exists only if the
        // tool was really started. The loop finds the output path behind "-o".
        const QString tool = write_script(tools.path(), QStringLiteral("qsb"),
                                    "touch '" + marker.toUtf8() + "'\nwhile [ \"$1\" != \"-o\" ]; do shift; done\necho ok > \"$2\"");
        // The starting state is complete: both sources, both compiled files and the matching
        // revision. Each row then breaks one rule only.
        for (const auto &[source, compiled] : color_adjust_shader_pairs()) {
            write(dir.filePath(source), "src");
            write(dir.filePath(compiled), "old");
        }
        write(dir.filePath(SHADER_REVISION_FILE), (SHADER_REVISION + u'\n').toUtf8());
        const QString frag = dir.filePath(QStringLiteral("ColorAdjust.frag"));
        const QString frag_qsb = dir.filePath(QStringLiteral("ColorAdjust.frag.qsb"));
        // The compiled files were written a moment ago, so moving the sources 60 seconds back
        // makes them clearly older, whatever the resolution of the file system's clock.
        set_mtime(frag, -60);
        set_mtime(dir.filePath(QStringLiteral("ColorAdjust.vert")), -60);
        if (change == QStringLiteral("revision")) write(dir.filePath(SHADER_REVISION_FILE), "older-revision\n");
        if (change == QStringLiteral("missing")) QFile::remove(frag_qsb);
        // Only the fragment source becomes newer than its compiled file; the vertex pair stays
        // current. One outdated pair is enough to make the step pending.
        if (change == QStringLiteral("touch")) set_mtime(frag, 60);
        if (change == QStringLiteral("no-source")) {
            QFile::remove(frag);
            QFile::remove(frag_qsb);
        }
        ensure_color_adjust_shaders(dev_options(dir.path(), {tool}));
        QCOMPARE(QFileInfo::exists(marker), pending);
        // In the revision row the compiled file is present and newer than its source, yet it must
        // be replaced: "old" becomes "ok".
        if (pending) QCOMPARE(read_all(frag_qsb), QByteArray("ok\n"));
    }

    void second_attempt_and_next_candidate() {
        QTemporaryDir dir;
        QTemporaryDir tools;
        for (const auto &[source, compiled] : color_adjust_shader_pairs()) write(dir.filePath(source), "src");
        // Refuses the full target list, accepts the plain form.
        const QString plain_only = write_script(tools.path(), QStringLiteral("plain"),
                                          "[ \"$1\" = \"--glsl\" ] && { echo 'no glsl' >&2; exit 2; }\necho ok > \"$2\"");
        // With a single candidate, success can only come from a second attempt with the same tool.
        // The script then writes to $2, so the plain form has to start with "-o" and the output
        // path.
        ensure_color_adjust_shaders(dev_options(dir.path(), {plain_only}));
        QCOMPARE(read_all(dir.filePath(QStringLiteral("ColorAdjust.vert.qsb"))), QByteArray("ok\n"));
    }

    void failure_message_keeps_the_last_four_diagnostics() {
        QTemporaryDir dir;
        QTemporaryDir tools;
        for (const auto &[source, compiled] : color_adjust_shader_pairs()) write(dir.filePath(source), "src");
        // The tool leaves a partial output, writes to both output streams and then fails, so the
        // test covers the cleanup and the collected diagnostics together.
        const QString broken = write_script(tools.path(), QStringLiteral("broken"),
                                      "while [ \"$1\" != \"-o\" ]; do shift; done\necho partial > \"$2\"\necho out-$#\necho err-text >&2\nexit 1");
        const QString missing = tools.filePath(QStringLiteral("missing-tool"));
        try {
            // One candidate runs and fails, the other cannot be started at all; both kinds of
            // failure have to end up in the message.
            ensure_color_adjust_shaders(dev_options(dir.path(), {broken, missing}));
            QFAIL("no failure");
        } catch (const RuntimeError &error) {
            // The message is laid out as failure line, hint line, blank line, then the
            // diagnostics. Three separators between them mean four diagnostics: two candidates
            // times two attempts.
            const QStringList lines = error.message().split(u'\n');
            QCOMPARE(lines.at(0), SHADER_COMPILE_FAILED_MESSAGE);
            QCOMPARE(lines.at(1), SHADER_COMPILE_HINT_MESSAGE);
            QCOMPARE(lines.at(2), QString());
            // Two attempts of each candidate; each diagnostic names its command.
            QCOMPARE(error.message().count(QStringLiteral("\n---\n")), 3);
            // The first attempt passes the full target list in front of "-o". The match stops
            // there because the output path that follows lies in a temporary folder.
            QVERIFY(error.message().contains(broken + QStringLiteral(" --glsl 100 es,120,150 --hlsl 50 --msl 12 -o ")));
            QVERIFY(error.message().contains(QStringLiteral("err-text")));
            // A tool that never started still gets a diagnostic with its command, here in the
            // plain form of the second attempt.
            QVERIFY(error.message().contains(missing + QStringLiteral(" -o ")));
        }
        // The temporary outputs of failed runs are removed.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
        // A revision written after a failed run would record a compile that never finished, so the
        // file must not appear.
        QVERIFY(!QFileInfo::exists(dir.filePath(SHADER_REVISION_FILE)));
    }

    void development_command_reports() {
        QStringList out;
        QStringList err;
        // Output goes through the two callbacks, so the test collects it in lists instead of
        // reading the console. The texts arrive without a trailing newline.
        const int code = shader_tools_main({}, [&](const QString &text) { out << text; },
                                           [&](const QString &text) { err << text; });
        QCOMPARE(code, 0);
        QCOMPARE(out, QStringList{QStringLiteral("Shader compilation completed.")});
        QVERIFY(err.isEmpty());
    }

    void candidates_include_qt_binaries() {
        QStringList candidates = shader_tool_candidates(QString());
        // Checked only where the tool is installed, so the test makes no claim about how an absent
        // tool is listed.
        if (QFileInfo(real_tool()).isExecutable()) QVERIFY(candidates.contains(real_tool()));
        // removeDuplicates() returns how many entries it removed, so 0 means that the list had
        // none. It edits the list in place, which is why candidates is not const.
        QCOMPARE(candidates.removeDuplicates(), 0);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("bin/Scripts"));
        const QString local = write_script(dir.filePath(QStringLiteral("bin/Scripts")), QStringLiteral("qsb"), "exit 0");
        // The argument is the path of the program, which need not exist here. For bin/velmora the
        // tool is found in bin/Scripts, next to the program.
        QVERIFY(shader_tool_candidates(dir.filePath(QStringLiteral("bin/velmora"))).contains(local));
    }
};

// QTEST_MAIN supplies main() and the application object. The test class is declared in this .cpp,
// so its meta-object code has to be included after it.
QTEST_MAIN(TestShaderTools)
#include "tst_shader_tools.moc"
