// The session clean-up removes the staging file an export temp folder
// names, and nothing else: a name that is no staging name, a link, or a
// file elsewhere stays.
#include "runtime/cache_housekeeping.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

namespace {

// Checks which leftover export file the clean-up may delete, using real files in a temporary
// directory. Each main case builds an export folder, writes a note inside it that names a file,
// and places that file beside the folder. It then calls remove_noted_export_staging and judges
// both the return value and what is left on disk.
bool staging_note_write(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class TestExportStagingNote : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void only_the_noted_staging_file_goes_data() {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("file");  // created beside the folder
        QTest::addColumn<bool>("removed");
        // An accepted name has 32 hex digits before ".partial". The short digest row keeps the
        // same shape with only 4 and is refused.
        const QString staging = QStringLiteral(".movie.velmora-0123456789abcdef0123456789abcdef.partial.mp4");
        QTest::newRow("staging file") << staging << staging << true;
        QTest::newRow("the destination itself") << QStringLiteral("movie.mp4") << QStringLiteral("movie.mp4") << false;
        // The file does exist and its own name is valid; the "../" in the note alone is enough to
        // refuse it.
        QTest::newRow("a path out of the folder") << QStringLiteral("../") + staging << staging << false;
        QTest::newRow("short digest") << QStringLiteral(".movie.velmora-0123.partial.mp4")
                                      << QStringLiteral(".movie.velmora-0123.partial.mp4") << false;
    }
    void only_the_noted_staging_file_goes() {
        QFETCH(QString, note);
        QFETCH(QString, file);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral(".velmora_export_abc"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(staging_note_write(dir.filePath(file), "partial"));
        QVERIFY(staging_note_write(folder + u'/' + EXPORT_STAGING_NOTE, note.toUtf8()));
        QCOMPARE(remove_noted_export_staging(folder), removed);
        // Looking at the disk as well catches a result that disagrees with what was really
        // deleted.
        QCOMPARE(QFile::exists(dir.filePath(file)), !removed);
    }

    void a_link_named_as_staging_stays() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral(".velmora_export_abc"));
        QVERIFY(QDir().mkpath(folder));
        const QString name = QStringLiteral(".movie.velmora-0123456789abcdef0123456789abcdef.partial.mp4");
        QVERIFY(staging_note_write(dir.filePath(QStringLiteral("keep.mp4")), "keep"));
        // The link's name is a valid staging name, so only its being a link can make the clean-up
        // refuse it.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("keep.mp4")), dir.filePath(name)));
        QVERIFY(staging_note_write(folder + u'/' + EXPORT_STAGING_NOTE, name.toUtf8()));
        QVERIFY(!remove_noted_export_staging(folder));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("keep.mp4"))));
        // A folder without a note has nothing to remove.
        QVERIFY(remove_noted_export_staging(dir.filePath(QStringLiteral("none"))));
    }
};

QTEST_GUILESS_MAIN(TestExportStagingNote)
#include "tst_export_staging_note.moc"
