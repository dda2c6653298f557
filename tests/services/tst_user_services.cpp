// The user services on a fake host: the recent-project menu and start screen
// follow the stored list, opening a listed project goes through the host's
// gate, a vanished one is forgotten on request, and the help pages and the
// log folder reach the desktop only through its opener.
#include "services/user_services.h"
#include "support/fake_host_services.h"

#include <QBoxLayout>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace velmora;

namespace {

// Drives UserServices through a scripted host whose answers are plain fields and whose calls are
// logged in lists. Each test builds its own Fixture, which moves the host into the services but
// keeps a raw pointer to it, so a test sets an answer, calls a service and then reads what was
// recorded. The settings live in an ini file in the fixture's temporary folder, so one test never
// sees another's recent list. Desktop access is replaced by a lambda in the one test that opens
// pages and folders.
class FakeServicesHost : public UserServicesHost {
public:
    // Must be set before the first settings() call; the fixture fills it in before it builds the
    // services.
    QString settings_path;
    bool busy = false;
    bool confirm = true;
    // Handed back unchanged by answer_message. Empty until a test picks a button, such as Cancel
    // or Discard.
    std::optional<int> missing_answer;
    QStringList opened;
    QStringList steps;  // the gate's steps in order
    QStringList messages;
    QGroupBox *group = nullptr;
    QVBoxLayout *layout = nullptr;

    // Each call gives the caller a new object on the same ini file, so values last between calls
    // through the file and not through the object.
    std::unique_ptr<QSettings> settings() const override {
        return std::make_unique<QSettings>(settings_path, QSettings::IniFormat);
    }
    QWidget *dialog_parent() override { return nullptr; }
    bool project_transition_busy() const override { return busy; }
    bool confirm_project_transition(const QString &) override {
        steps << QStringLiteral("confirm");
        return confirm;
    }
    void finish_canvas_crop() override { steps << QStringLiteral("finish crop"); }
    // Logs to both lists: steps shares one order with the confirm and crop calls, while opened
    // keeps the exact path. It reports success each time, so a false result in a test comes from
    // the services.
    bool open_project(const QString &path) override {
        steps << QStringLiteral("open");
        opened << path;
        return true;
    }
    std::optional<int> answer_message(int, const QString &, const QString &, int) override { return missing_answer; }
    int show_message(int, const QString &title, const QString &text, int) override {
        // The tests check only how many messages there are, so the wording can change without
        // breaking them.
        messages << title + u'|' + text;
        return QMessageBox::Ok;
    }
    QWidget *start_screen_group() override { return group; }
    QBoxLayout *start_screen_layout() override { return layout; }
};

// Members are destroyed in reverse order, so services goes away while host_services and the
// temporary folder still exist.
struct Fixture {
    QTemporaryDir dir;
    // Does not own the host; the constructor moves ownership into services.
    FakeServicesHost *host = nullptr;
    velmora::testing::FakeHostServices host_services;
    std::unique_ptr<UserServices> services;
    QGroupBox group;
    // Owned by group through Qt parenting, and declared after it because the initialiser needs a
    // finished widget.
    QVBoxLayout *layout = new QVBoxLayout(&group);
    QMenu menu;

    Fixture() {
        auto owned = std::make_unique<FakeServicesHost>();
        // The pointer has to be taken before the move below, which leaves owned null.
        host = owned.get();
        host->settings_path = dir.filePath(QStringLiteral("settings.ini"));
        host->group = &group;
        host->layout = layout;
        services = std::make_unique<UserServices>(std::move(owned), host_services);
        services->set_recent_projects_menu(&menu);
    }
    // Returns the path whether or not the file is created. A second call with the same name gives
    // the same path, which lets a test rebuild the expected value.
    QString project(const QString &name, bool exists) {
        const QString path = dir.filePath(name + QStringLiteral(".velprj"));
        if (exists) {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write("{}");
        }
        return path;
    }
};

}  // namespace

class TestUserServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void the_menu_and_start_screen_follow_the_list() {
        Fixture f;
        // With nothing stored, the menu holds a disabled placeholder and the start screen group is
        // hidden.
        f.services->refresh_views();
        QCOMPARE(f.menu.actions().first()->text(), QStringLiteral("履歴はありません"));
        QVERIFY(!f.menu.actions().first()->isEnabled());
        QVERIFY(f.group.isHidden());

        // The newest project goes to the front, so after p1 to p6 the first path is p6.
        for (int n = 1; n <= 6; ++n) f.services->remember_recent_project(f.project(QStringLiteral("p%1").arg(n), true));
        QCOMPARE(f.services->recent_project_paths().first(), f.project(QStringLiteral("p6"), true));
        QCOMPARE(f.layout->count(), 5);  // the start screen shows the five newest
        // Six entries, a separator and the enabled clear entry.
        const QList<::QAction *> entries = f.menu.actions();
        QCOMPARE(entries.size(), 8);
        QVERIFY(entries.last()->isEnabled());

        f.services->clear_recent_projects();
        QVERIFY(f.services->recent_project_paths().isEmpty());
    }

    void opening_a_listed_project_goes_through_the_gate() {
        Fixture f;
        const QString present = f.project(QStringLiteral("here"), true);
        // A busy host is refused with a message and without the confirm question. Steps is not
        // cleared before the next call, so the single "confirm" checked below proves that.
        f.host->busy = true;
        QVERIFY(!f.services->open_recent_project(present));
        QCOMPARE(f.host->messages.size(), 1);
        QVERIFY(f.host->opened.isEmpty());

        f.host->busy = false;
        f.host->confirm = false;
        QVERIFY(!f.services->open_recent_project(present));
        QVERIFY(f.host->opened.isEmpty());
        QCOMPARE(f.host->steps, QStringList{QStringLiteral("confirm")});

        // Once the unsaved work is settled, a crop in progress ends (kept)
        // before the project is replaced.
        f.host->steps.clear();
        f.host->confirm = true;
        QVERIFY(f.services->open_recent_project(present));
        QCOMPARE(f.host->opened, QStringList{present});
        QCOMPARE(f.host->steps, (QStringList{QStringLiteral("confirm"), QStringLiteral("finish crop"), QStringLiteral("open")}));
        // The host would still agree to everything here, so this refusal comes from the services
        // themselves.
        QVERIFY(!f.services->open_recent_project(QStringLiteral("not-a-project.txt")));
    }

    void a_vanished_project_is_forgotten_on_request() {
        Fixture f;
        // Only the path is made, with no file behind it.
        const QString gone = f.project(QStringLiteral("gone"), false);
        f.services->store_recent_project_paths({gone});
        // Cancel keeps the entry and Discard removes it. Both calls return false, since nothing
        // was opened.
        f.host->missing_answer = int(QMessageBox::Cancel);
        QVERIFY(!f.services->open_recent_project(gone));
        QCOMPARE(f.services->recent_project_paths(), QStringList{gone});
        f.host->missing_answer = int(QMessageBox::Discard);
        QVERIFY(!f.services->open_recent_project(gone));
        QVERIFY(f.services->recent_project_paths().isEmpty());
        QVERIFY(f.host->opened.isEmpty());
    }

    void help_pages_and_the_log_folder_reach_the_desktop_opener() {
        Fixture f;
        QList<QUrl> asked;
        bool opens = true;
        f.services->desktop_open = [&](const QUrl &url) {
            // Both locals are captured by reference, so changing opens later makes this same
            // opener report failure.
            asked << url;
            return opens;
        };
        f.services->open_official_page(QStringLiteral("help"));
        QCOMPARE(asked.size(), 1);
        QVERIFY(f.host->messages.isEmpty());
        f.services->open_official_page(QStringLiteral("admin"));  // no such section: a warning
        QCOMPARE(asked.size(), 1);
        QCOMPARE(f.host->messages.size(), 1);

        f.services->open_log_directory(f.dir.path());
        QCOMPARE(asked.last(), QUrl::fromLocalFile(f.dir.path()));
        // A failing opener adds the second message. The missing folder then adds the third.
        opens = false;
        f.services->open_log_directory(f.dir.path());
        QCOMPARE(f.host->messages.size(), 2);
        f.services->open_log_directory(f.dir.filePath(QStringLiteral("missing")));
        QCOMPARE(f.host->messages.size(), 3);
    }

    void the_export_folder_is_remembered_while_it_exists() {
        Fixture f;
        f.services->remember_output_directory(f.dir.path());
        QCOMPARE(f.services->remembered_output_directory(), f.dir.path());
    }
};

QTEST_MAIN(TestUserServices)
#include "tst_user_services.moc"
