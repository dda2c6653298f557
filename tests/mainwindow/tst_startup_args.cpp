// Which command-line argument names the document opened at start-up.

#include "mainwindow/startup_args.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

// The rows run against real files in a temporary folder, since the choice depends on whether a
// path exists as well as on its suffix.
class TestStartupArgs : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    // The files stay empty, so a row can pass only on name and existence, not on content. A
    // failure ends the run through qFatal, because QVERIFY returns without a value and cannot be
    // used in a function returning a string.
    QString make(const QString &name) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot create %s", qPrintable(path));
        return path;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // notes.txt exists, so its row tests the suffix alone, while missing.velprj is left out on
        // purpose.
        for (const char *name : {"a.velprj", "clip.mp4", "CLIP2.MOV", "photo.png", "song.mp3", "old.velmora",
                                 "older.nvproj", "notes.txt", "x.webm", "--dash.mp4"})
            make(QString::fromLatin1(name));
    }

    void selection_data() {
        QTest::addColumn<QStringList>("args");  // after the program name; "@" is the temp folder
        QTest::addColumn<QString>("expected");  // "" means none
        QTest::newRow("no arguments") << QStringList{} << QString();
        // The second switch contains the path of an existing project, which must not be picked out
        // of it.
        QTest::newRow("only switches") << QStringList{"--verbose", "--x=@/a.velprj"} << QString();
        QTest::newRow("project") << QStringList{"@/a.velprj"} << "@/a.velprj";
        QTest::newRow("switch skipped before video") << QStringList{"--flag", "@/clip.mp4"} << "@/clip.mp4";
        QTest::newRow("image and audio passed over") << QStringList{"@/photo.png", "@/song.mp3", "@/x.webm"} << "@/x.webm";
        QTest::newRow("missing file passed over") << QStringList{"@/missing.velprj", "@/clip.mp4"} << "@/clip.mp4";
        // Position decides, not kind: the video comes first and wins over the project.
        QTest::newRow("first accepted wins") << QStringList{"@/clip.mp4", "@/a.velprj"} << "@/clip.mp4";
        QTest::newRow("quotes stripped") << QStringList{"\"@/a.velprj\""} << "@/a.velprj";
        QTest::newRow("upper-case suffix") << QStringList{"@/CLIP2.MOV"} << "@/CLIP2.MOV";
        QTest::newRow("legacy velmora") << QStringList{"@/old.velmora"} << "@/old.velmora";
        QTest::newRow("legacy nvproj") << QStringList{"@/older.nvproj"} << "@/older.nvproj";
        QTest::newRow("other suffix") << QStringList{"@/notes.txt"} << QString();
        // "@" alone becomes the temporary folder itself, a path that exists but is not a file.
        QTest::newRow("folder is not a document") << QStringList{"@"} << QString();
    }
    void selection() {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        QStringList argv{dir_.filePath("clip.mp4")};  // the program's own name is never a document
        // The loop variable is a copy because replace() changes the string in place.
        for (QString a : args) argv << a.replace(QStringLiteral("@"), dir_.path());
        const auto result = initial_document_from_args(argv);
        if (expected.isEmpty()) {
            QVERIFY2(!result, qPrintable(result.value_or(QString())));
        } else {
            QVERIFY(result);
            QCOMPARE(*result, QString(expected).replace(QStringLiteral("@"), dir_.path()));
        }
    }

    void argument_beginning_with_dashes_is_a_switch_even_if_a_file() {
        // The name must begin with the dashes, so it is given relative to the current folder; an
        // absolute path would begin differently. The file exists there, so only the dashes can
        // cause the refusal.
        QDir::setCurrent(dir_.path());
        QVERIFY(!initial_document_from_args({QStringLiteral("prog"), QStringLiteral("--dash.mp4")}));
    }
};

// No widgets are involved, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestStartupArgs)
#include "tst_startup_args.moc"
