// Stored flags and the remembered export folder, against a scratch settings
// file.
#include "services/preferences.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

// Checks how stored flags are read as booleans and how the export folder is remembered, forgotten
// and replaced by a default. The scratch folder belongs to the test object and is shared by its
// test functions, so each uses file names of its own. The folder test is one sequence on a single
// settings object: store a folder, try to store a missing one, then delete the stored one from
// disk.
class TestPreferences : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString settings_path() const { return dir.filePath(QStringLiteral("settings.ini")); }

private Q_SLOTS:
    void setting_bool_truth_rules_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<bool>("expected");
        // An invalid QVariant is what QSettings returns for an absent key. Only here may the
        // fallback decide; the later rows pair each value with the opposite fallback, so a reader
        // that just returned the default would fail them.
        QTest::newRow("absent gives default true") << QVariant() << true << true;
        QTest::newRow("absent gives default false") << QVariant() << false << false;
        QTest::newRow("bool true") << QVariant(true) << false << true;
        QTest::newRow("bool false") << QVariant(false) << true << false;
        // Words are matched without regard to case, and surrounding blanks are dropped, as the
        // next row shows.
        QTest::newRow("Off") << QVariant(QStringLiteral("Off")) << true << false;
        QTest::newRow("zero with blanks") << QVariant(QStringLiteral(" 0 ")) << true << false;
        QTest::newRow("empty text") << QVariant(QString(QLatin1String(""))) << true << false;
        QTest::newRow("no") << QVariant(QStringLiteral("NO")) << true << false;
        QTest::newRow("false text") << QVariant(QStringLiteral("false")) << true << false;
        QTest::newRow("yes") << QVariant(QStringLiteral("yes")) << false << true;
        // Text outside the words for false counts as true, so "2" needs no entry in a list of true
        // words.
        QTest::newRow("two") << QVariant(QStringLiteral("2")) << false << true;
        QTest::newRow("integer zero") << QVariant(0) << true << false;
    }
    void setting_bool_truth_rules() {
        QFETCH(QVariant, value);
        QFETCH(bool, fallback);
        QFETCH(bool, expected);
        QCOMPARE(setting_bool(value, fallback), expected);
    }

    void remembered_folder_forgets_a_vanished_one() {
        QSettings settings(settings_path(), QSettings::IniFormat);
        const QString movies = dir.filePath(QStringLiteral("movies"));
        const QString chosen = dir.filePath(QStringLiteral("chosen"));
        QVERIFY(QDir().mkpath(chosen));
        QCOMPARE(remembered_output_directory(settings, movies), movies);
        QVERIFY(QFileInfo(movies).isDir());  // the default folder is created

        remember_output_directory(settings, chosen);
        QCOMPARE(remembered_output_directory(settings, movies), chosen);

        remember_output_directory(settings, dir.filePath(QStringLiteral("missing")));
        QCOMPARE(settings.value(LAST_OUTPUT_DIR_SETTINGS_KEY).toString(), chosen);  // ignored

        // Deleting the folder behind the settings' back makes the next read do two things: return
        // the default and remove the stale key. Reading therefore can change the settings.
        QVERIFY(QDir(chosen).removeRecursively());
        QCOMPARE(remembered_output_directory(settings, movies), movies);
        QVERIFY(!settings.contains(LAST_OUTPUT_DIR_SETTINGS_KEY));
    }

    void default_folder_falls_back_when_movies_cannot_be_made() {
        // A regular file where the movies folder should be cannot become a folder.
        const QString blocker = dir.filePath(QStringLiteral("blocker"));
        QFile file(blocker);
        // Opening for writing is enough to create the file, which then stays on disk empty.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString result = default_output_directory(blocker + QStringLiteral("/movies"));
        // Which of the two comes back depends on the home folder of the machine running the test,
        // so both are accepted.
        QVERIFY(result == QDir(QDir::homePath()).filePath(QStringLiteral("Videos")) || result == QDir::homePath());
    }

    void existing_directory_expands_home() {
        QCOMPARE(existing_directory(QStringLiteral("  ")), std::nullopt);
        // Blanks are trimmed before "~" is expanded; with the blanks left in, it would not match.
        QCOMPARE(existing_directory(QStringLiteral(" ~ ")), std::optional<QString>(QDir::homePath()));
        // A value is returned only for a folder that exists, so callers need no second check.
        QCOMPARE(existing_directory(dir.filePath(QStringLiteral("nope"))), std::nullopt);
    }

};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
