// The recent projects list: normalising, de-duplicating, the limit, and the
// display name.
#include "services/recent_projects.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

// Checks the recent projects list as it is kept in a settings file: adding, reordering, filtering,
// removing and naming entries. The tests that store anything open the same file in a shared
// scratch folder, and init() empties it before each test function. Entries are compared as full
// normalised paths, newest first.
class TestRecentProjects : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // These files are never created, so the list has to accept and keep paths without looking for
    // them on disk.
    QString project(int n) const { return dir.filePath(QStringLiteral("p%1.velprj").arg(n)); }

private Q_SLOTS:
    void init() {
        QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        // The scratch folder outlives a single test function; without this, entries stored by one
        // would show up in the next.
        settings.clear();
    }

    void keeps_eight_newest_first() {
        QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        // The ninth entry pushes out the oldest: project 1 is dropped and 9 down to 2 remain.
        for (int n = 1; n <= 9; ++n) QVERIFY(remember_recent_project(settings, project(n)));
        const QStringList paths = recent_project_paths(settings);
        QCOMPARE(paths.size(), RECENT_PROJECTS_LIMIT);
        QCOMPARE(paths.first(), project(9));
        QCOMPARE(paths.last(), project(2));
    }

    void remembering_again_moves_to_front_without_duplicate() {
        QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        remember_recent_project(settings, project(1));
        remember_recent_project(settings, project(2));
        // The same file through a ".." segment is the same entry.
        remember_recent_project(settings, dir.filePath(QStringLiteral("sub/../p1.velprj")));
        QCOMPARE(recent_project_paths(settings), (QStringList{project(1), project(2)}));
    }

    void stored_entries_are_filtered() {
        QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        const QString capital = dir.filePath(QStringLiteral("SHOUT.VELPRJ"));
        // Writing the key directly skips the checks made when remembering, so the reader has to
        // filter by itself. Of five entries two survive: the wrong suffix, the null text and the
        // repeated path go, while the upper-case suffix is accepted and keeps its spelling.
        settings.setValue(RECENT_PROJECTS_SETTINGS_KEY,
                          QStringList{capital, dir.filePath(QStringLiteral("notes.txt")), QString(), capital, project(3)});
        QCOMPARE(recent_project_paths(settings), (QStringList{capital, project(3)}));
        // The INI format cannot tell a list of one entry from plain text, so a reader that
        // accepted only lists could lose a single project.
        settings.setValue(RECENT_PROJECTS_SETTINGS_KEY, project(4));  // a single text
        QCOMPARE(recent_project_paths(settings), QStringList{project(4)});
        // A refused path is reported through the return value.
        QVERIFY(!remember_recent_project(settings, QStringLiteral("movie.mp4")));
    }

    void remove_and_clear() {
        QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        remember_recent_project(settings, project(1));
        remember_recent_project(settings, project(2));
        remove_recent_project(settings, project(1));
        QCOMPARE(recent_project_paths(settings), QStringList{project(2)});
        clear_recent_projects(settings);
        // Clearing removes the key itself instead of storing an empty list.
        QVERIFY(!settings.contains(RECENT_PROJECTS_SETTINGS_KEY));
        QVERIFY(recent_project_paths(settings).isEmpty());
    }

    void relative_paths_become_absolute() {
        const auto path = normalized_recent_project_path(QStringLiteral("rel.velprj"));
        QVERIFY(path);
        // A relative path is resolved against the current directory at the time of the call, then
        // given native separators.
        QCOMPARE(*path, QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("rel.velprj"))));
        QCOMPARE(normalized_recent_project_path(QStringLiteral("   ")), std::nullopt);
    }

    void display_name() {
        QCOMPARE(recent_project_display_name(QStringLiteral("/home/u/Films/cut.velprj")),
                 QStringLiteral("cut.velprj \u2014 Films"));
        // A file directly under the root has no folder name to show, so the dash is left out as
        // well.
        QCOMPARE(recent_project_display_name(QStringLiteral("/cut.velprj")), QStringLiteral("cut.velprj"));
    }
};

QTEST_GUILESS_MAIN(TestRecentProjects)
#include "tst_recent_projects.moc"
