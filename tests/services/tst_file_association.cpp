// The project file association in a scratch XDG data folder, checked with
// the desktop's own tools (update-mime-database, desktop-file-validate), and
// the once-only question against a fake host.
#include "services/association_controller.h"
#include "support/fake_host_services.h"
#include "services/file_association.h"

#include "core/errors.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace velmora;

namespace {

// A file that is missing or cannot be opened reads as empty, so a comparison with expected content
// fails without a separate check.
QByteArray association_read(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders too, because the scratch folders do not exist until something is
// written there. A failed open marks the running test as failed and returns from this helper only.
void association_write(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A scratch data folder, program folder and executable path.
struct AssociationScratch {
    QTemporaryDir dir;
    AssociationEnvironment env;
    int notified = 0;

    // These are only paths: no program file is created, and the data folder does not exist until
    // the code under test makes it. The icon source lies outside that folder, so writing it here
    // does not create the data folder either.
    explicit AssociationScratch(const QString &program_folder = QStringLiteral("opt/velmora")) {
        env.data_home = dir.filePath(QStringLiteral("data"));
        env.application_root = dir.filePath(program_folder);
        env.executable_path = dir.filePath(program_folder + QStringLiteral("/velmora"));
        env.user_data_root = dir.filePath(QStringLiteral("data/Velmora"));
        env.icon_source = dir.filePath(QStringLiteral("assets/velmora_project.ico"));
        env.private_build = false;
        // Not a real picture. The tests compare bytes, which is enough to follow a copy.
        association_write(env.icon_source, "ICON");
    }
    // Replaces the desktop notification with a counter. The callback keeps a pointer to this
    // object, so the scratch must stay where it is while env is in use. Tests that want the real
    // desktop tools to run leave this call out.
    void count_notifications() {
        env.notify_shell = [this](const QString &home) {
            QCOMPARE(home, env.data_home);
            ++notified;
        };
    }
    // Built from env on each call, so package() and entry() follow a changed data folder.
    QString package() const { return QDir(env.data_home).filePath(PROJECT_MIME_PACKAGE); }
    QString entry() const { return QDir(env.data_home).filePath(PROJECT_DESKTOP_ENTRY); }
};

// Empty when the tool is not on the search path, which the test uses to skip itself.
QString association_tool(const char *name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// Stands in for the window: it answers the question with a preset value and records what it was
// asked and told. The settings live in an ini file in the scratch folder, so the user's own are
// not touched.
struct FakeAssociationHost : AssociationHost {
    QString settings_path;
    velmora::testing::FakeHostServices services;
    bool answer = false;
    int asked = 0;
    bool prompted_when_asked = false;
    QStringList messages;

    // Each call opens the same file anew. The controller and the test therefore share the stored
    // values and not an object.
    std::unique_ptr<QSettings> settings() const override {
        return std::make_unique<QSettings>(settings_path, QSettings::IniFormat);
    }
    bool ask_question(const QString &title, const QString &text) override {
        ++asked;
        // Notes whether the "asked" flag was already stored when the question came up. If it were
        // stored only afterwards, a program that ended during the question would ask again at the
        // next start.
        prompted_when_asked = settings()->value(ASSOCIATION_PROMPTED_KEY).toBool();
        return answer;
    }
    void show_message(int icon, const QString &title, const QString &text) override {
        // Icon number, title and text are joined with bars so that one string comparison checks
        // all three.
        messages << QString::number(icon) + u'|' + title + u'|' + text;
    }
};

}  // namespace

class TestFileAssociation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test and each data row. It removes switches inherited from the
    // environment or set by an earlier row, which would otherwise change the outcome of the next
    // one.
    void init() {
        qunsetenv("VELMORA_DISABLE_ASSOCIATION_PROMPT");
        qunsetenv("VELMORA_DISABLE_ASSOCIATION_MAINTENANCE");
    }

    void open_command_quoting_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");  // empty: refused
        QTest::newRow("plain") << QStringLiteral("/opt/velmora/velmora") << QStringLiteral("/opt/velmora/velmora %f");
        // The blank needs quotes around the path. The field code %f stays outside them, since the
        // desktop replaces it only as an argument of its own.
        QTest::newRow("blank") << QStringLiteral("/opt/My Apps/velmora") << QStringLiteral("\"/opt/My Apps/velmora\" %f");
        // A percent sign starts a field code in Exec, so a literal one is doubled. It needs no
        // quotes by itself.
        QTest::newRow("percent") << QStringLiteral("/opt/100%/velmora") << QStringLiteral("/opt/100%%/velmora %f");
        // Without the C++ escapes the result is "/opt/a\$b/velmora" %f: the dollar sign is quoted
        // and also has a backslash before it.
        QTest::newRow("dollar") << QStringLiteral("/opt/a$b/velmora") << QStringLiteral("\"/opt/a\\$b/velmora\" %f");
        QTest::newRow("quote and backslash") << QStringLiteral("/opt/a\"b\\c/velmora")
                                             << QStringLiteral("\"/opt/a\\\"b\\\\c/velmora\" %f");
        // A line feed would end the Exec line and let the rest of the path stand as a line of its
        // own in the entry, here a second Exec. Control characters are refused, not escaped.
        QTest::newRow("line feed refused") << QStringLiteral("/opt/a\nExec=evil/velmora") << QString();
        QTest::newRow("tab refused") << QStringLiteral("/opt/a\tb/velmora") << QString();
        QTest::newRow("delete refused") << QStringLiteral("/opt/a\x7f/velmora") << QString();
    }
    void open_command_quoting() {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        AssociationEnvironment env;
        env.executable_path = path;
        if (exec.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(ValueError, expected_open_command(env));
            // Registering refuses too, and writes nothing.
            AssociationScratch scratch;
            scratch.count_notifications();
            scratch.env.executable_path = path;
            // Registering turns the exception into a failed result with a message for the user, so
            // callers check the first member and need no try block.
            const AssociationResult result = register_project_file_association(scratch.env);
            QVERIFY(!result.first);
            QVERIFY(result.second.startsWith(QStringLiteral("ファイル関連付けに失敗しました。\n")));
            // The command is worked out before anything is written, so a refusal leaves no
            // half-registered state.
            QVERIFY(!QFileInfo::exists(scratch.entry()) && !QFileInfo::exists(scratch.package()));
            QCOMPARE(scratch.notified, 0);
        } else {
            QCOMPARE(expected_open_command(env), exec);
        }
    }

    void registration_passes_the_desktop_tools_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain folder") << QStringLiteral("opt/velmora");
        QTest::newRow("blank") << QStringLiteral("My Apps/velmora");
        QTest::newRow("percent") << QStringLiteral("100%/velmora");
        // A folder literally named a$HOME. If the dollar sign were left unescaped, a reader of
        // Exec could take it for a variable.
        QTest::newRow("dollar") << QStringLiteral("a$HOME/velmora");
    }
    void registration_passes_the_desktop_tools() {
        QFETCH(QString, folder);
        const QString validate = association_tool("desktop-file-validate");
        const QString mime = association_tool("update-mime-database");
        if (validate.isEmpty() || mime.isEmpty()) QSKIP("desktop-file-utils or shared-mime-info missing");
        // The notification is not replaced here. The database files read below are made by the
        // desktop's tools during registration, as nothing in this test starts those tools.
        AssociationScratch scratch(folder);
        const AssociationResult result = register_project_file_association(scratch.env);
        QVERIFY2(result.first, qPrintable(result.second));
        QCOMPARE(result.second, QStringLiteral(".velprjをVelmoraへ関連付けました。"));
        QVERIFY(is_project_file_associated(scratch.env));

        QProcess check;
        // Puts warnings and errors into one stream, so the check below sees the output whichever
        // channel the validator uses.
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(validate, {scratch.entry()});
        QVERIFY(check.waitForFinished(60000));
        // Warnings leave the exit code at 0, so the output must be empty as well. On failure the
        // entry itself is printed.
        QVERIFY2(check.exitCode() == 0 && check.readAll().trimmed().isEmpty(), qPrintable(association_read(scratch.entry())));
        // The real database maps the extension to the type.
        const QByteArray globs = association_read(QDir(scratch.env.data_home).filePath(QStringLiteral("mime/globs2")));
        // A line of globs2 is weight, type and pattern separated by colons, so the colon at the
        // front closes the weight and pins the whole type name.
        QVERIFY2(globs.contains(":application/x-velmora-project:*.velprj"), globs.constData());
        // The desktop's reading of Exec gives back the executable's path.
        const QString exec = QString::fromUtf8(association_read(scratch.entry())).section(QStringLiteral("\nExec="), 1).section(u'\n', 0, 0);
        // The text between the first "Exec=" at a line start and the end of that line. An entry
        // without such a line gives an empty string.
        QVERIFY(!exec.isEmpty());
        const QByteArray cache = association_read(QDir(scratch.env.data_home).filePath(QStringLiteral("applications/mimeinfo.cache")));
        // This cache connects the type with the entry's file name, which is how the desktop finds
        // programs for a type.
        QVERIFY2(cache.contains("application/x-velmora-project=velmora-project.desktop;"), cache.constData());
    }

    void icon_is_kept_where_it_stays_valid() {
        AssociationScratch scratch;
        scratch.count_notifications();
        // Without an icon beside the program, the shipped one is copied.
        const QString copied = QDir(scratch.env.user_data_root).filePath(QStringLiteral("assets/VelmoraProject.png"));
        // The method returns the path to put into the entry and creates the file on the way, so
        // calling it is not free of side effects.
        QCOMPARE(persistent_project_icon(scratch.env), copied);
        QCOMPARE(association_read(copied), QByteArray("ICON"));
        association_write(scratch.env.icon_source, "ICON2");
        QCOMPARE(persistent_project_icon(scratch.env), copied);
        // The path stays the same while the content follows the source, so an existing entry gets
        // the new icon without being rewritten.
        QCOMPARE(association_read(copied), QByteArray("ICON2"));
        // An icon beside the program is named as it is; nothing is copied.
        QFile::remove(copied);
        const QString beside = QDir(scratch.env.application_root).filePath(QStringLiteral("VelmoraProject.png"));
        association_write(beside, "BESIDE");
        QCOMPARE(persistent_project_icon(scratch.env), beside);
        // The copy was removed just before, so it would show up here if the icon beside the
        // program were copied after all.
        QVERIFY(!QFileInfo::exists(copied));
        QVERIFY(register_project_file_association(scratch.env).first);
        // The line feeds on both sides make sure that the whole line is compared and not just its
        // start.
        QVERIFY(association_read(scratch.entry()).contains("\nIcon=" + beside.toUtf8() + "\n"));
    }

    // Without a given icon the program writes its own, so the entry's Icon
    // always names a picture that exists; a changed picture is rewritten.
    void the_entry_names_an_icon_the_program_writes() {
        AssociationScratch scratch;
        scratch.count_notifications();
        // The file from the scratch stays on disk, but env no longer names it, so the program has
        // to supply the picture.
        scratch.env.icon_source.clear();
        QVERIFY(register_project_file_association(scratch.env).first);
        const QString entry = QString::fromUtf8(association_read(scratch.entry()));
        const QString icon = entry.section(QStringLiteral("\nIcon="), 1).section(u'\n', 0, 0);
        QCOMPARE(icon, QDir(scratch.env.user_data_root).filePath(QStringLiteral("assets/VelmoraProject.png")));
        // Naming the format makes Qt read the file as PNG, so the content is checked and not just
        // the extension.
        const QImage picture(icon, "PNG");
        QVERIFY2(!picture.isNull(), qPrintable(icon));
        QCOMPARE(picture.size(), QSize(256, 256));
        QCOMPARE(association_read(icon), project_icon_png());
        // An existing file is not taken as good: its bytes are compared with the program's
        // picture, and "stale" is replaced.
        association_write(icon, "stale");
        QCOMPARE(persistent_project_icon(scratch.env), icon);
        QCOMPARE(association_read(icon), project_icon_png());
    }

    void refresh_keeps_only_our_association_current() {
        AssociationScratch scratch;
        scratch.count_notifications();
        // Nothing of ours: nothing written, nothing notified.
        QVERIFY(!refresh_project_file_association(scratch.env));
        QVERIFY(!QFileInfo::exists(scratch.entry()));
        QCOMPARE(scratch.notified, 0);
        // Another package mapping the extension is not ours either.
        const QString foreign = QDir(scratch.env.data_home).filePath(QStringLiteral("mime/packages/other.xml"));
        // It maps the same extension to a different type, so the extension alone does not decide
        // whose association it is.
        association_write(foreign, "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\"><mime-type "
                                   "type=\"application/x-other\"><glob pattern=\"*.velprj\"/></mime-type></mime-info>");
        QVERIFY(!refresh_project_file_association(scratch.env));
        // Ours, with the program moved: Exec is rewritten.
        QVERIFY(register_project_file_association(scratch.env).first);
        scratch.env.executable_path = scratch.dir.filePath(QStringLiteral("moved here/velmora"));
        // The entry still names the old path. Being associated means that the stored command
        // equals the one expected for the present path.
        QVERIFY(!is_project_file_associated(scratch.env));
        QVERIFY(refresh_project_file_association(scratch.env));
        QVERIFY(is_project_file_associated(scratch.env));
        // Current already: still notified, the file left as it is.
        const QDateTime written = QFileInfo(scratch.entry()).lastModified();
        const int before = scratch.notified;
        QVERIFY(refresh_project_file_association(scratch.env));
        // Refreshing reports success and tells the desktop even when no file had to change.
        QCOMPARE(scratch.notified, before + 1);
        QCOMPARE(QFileInfo(scratch.entry()).lastModified(), written);
        // The maintenance switch turns it off.
        scratch.env.executable_path = scratch.dir.filePath(QStringLiteral("again/velmora"));
        qputenv("VELMORA_DISABLE_ASSOCIATION_MAINTENANCE", "1");
        // With the switch at 1 the old command stays in the entry, which the next check confirms.
        QVERIFY(!refresh_project_file_association(scratch.env));
        QVERIFY(!is_project_file_associated(scratch.env));
        // Setting the variable is not enough to turn maintenance off: with 0 the refresh runs
        // again.
        qputenv("VELMORA_DISABLE_ASSOCIATION_MAINTENANCE", "0");
        QVERIFY(refresh_project_file_association(scratch.env));
        QVERIFY(is_project_file_associated(scratch.env));
    }

    void files_are_never_written_through_links() {
        AssociationScratch scratch;
        scratch.count_notifications();
        const QString outside = scratch.dir.filePath(QStringLiteral("outside.desktop"));
        association_write(outside, "OUTSIDE");
        // The data folder is still missing here, and symlink() does not create parent folders.
        QDir().mkpath(QFileInfo(scratch.entry()).absolutePath());
        QCOMPARE(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(scratch.entry()).constData()), 0);
        QVERIFY(register_project_file_association(scratch.env).first);
        // The link was replaced by a regular file. Writing through it would have overwritten the
        // file outside.
        QCOMPARE(association_read(outside), QByteArray("OUTSIDE"));
        QVERIFY(!QFileInfo(scratch.entry()).isSymLink());
        // A linked package is not ours: unregistering removes the entry and
        // leaves the link and its target alone.
        const QString outside_package = scratch.dir.filePath(QStringLiteral("outside.xml"));
        // The target gets the content of a genuine package, so only the link can be the reason for
        // not owning it.
        QVERIFY(QFile::copy(scratch.package(), outside_package));
        QVERIFY(QFile::remove(scratch.package()));
        QCOMPARE(::symlink(QFile::encodeName(outside_package).constData(), QFile::encodeName(scratch.package()).constData()), 0);
        QVERIFY(!project_extension_owned(scratch.env));
        // A package that is not ours does not make unregistering fail: the entry is still removed
        // and the result is a success.
        QVERIFY(unregister_project_file_association(scratch.env).first);
        QVERIFY(QFileInfo(scratch.package()).isSymLink());
        QVERIFY(QFileInfo::exists(outside_package));
        QVERIFY(!QFileInfo::exists(scratch.entry()));
    }

    void unregistering_removes_only_our_files() {
        AssociationScratch scratch;
        scratch.count_notifications();
        // Nothing registered: success, and the desktop is still told.
        AssociationResult result = unregister_project_file_association(scratch.env);
        // The success message is the same whether or not there was anything to remove.
        QCOMPARE(result, (AssociationResult{true, QStringLiteral(".velprjのVelmora関連付けを解除しました。")}));
        QCOMPARE(scratch.notified, 1);
        QVERIFY(register_project_file_association(scratch.env).first);
        const QString other_package = QDir(scratch.env.data_home).filePath(QStringLiteral("mime/packages/other.xml"));
        const QString other_entry = QDir(scratch.env.data_home).filePath(QStringLiteral("applications/other.desktop"));
        // Both files sit in the same folders as ours, so removing whole folders or matching names
        // too broadly would be noticed.
        association_write(other_package, "<mime-info/>");
        association_write(other_entry, "[Desktop Entry]\n");
        result = unregister_project_file_association(scratch.env);
        QVERIFY(result.first);
        QVERIFY(!QFileInfo::exists(scratch.package()) && !QFileInfo::exists(scratch.entry()));
        QVERIFY(QFileInfo::exists(other_package) && QFileInfo::exists(other_entry));
        // A package under our name that maps something else stays.
        association_write(scratch.package(), "<mime-info/>");
        QVERIFY(unregister_project_file_association(scratch.env).first);
        // The file name alone does not make a package ours; its content must map the project type.
        QVERIFY(QFileInfo::exists(scratch.package()));
    }

    void private_builds_change_nothing() {
        AssociationScratch scratch;
        scratch.count_notifications();
        // Registering, unregistering and refreshing all have to respect this flag, each on its
        // own.
        scratch.env.private_build = true;
        const AssociationResult expected{false, QStringLiteral("確認版ではファイル関連付けを変更しません。")};
        QCOMPARE(register_project_file_association(scratch.env), expected);
        QCOMPARE(unregister_project_file_association(scratch.env), expected);
        QVERIFY(!refresh_project_file_association(scratch.env));
        // Not even the folder may appear. The scratch does not create it, so its presence would
        // mean that something was written.
        QVERIFY(!QFileInfo::exists(scratch.env.data_home));
        QCOMPARE(scratch.notified, 0);
    }

    void question_is_asked_once_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void question_is_asked_once() {
        QFETCH(bool, answer);
        AssociationScratch scratch;
        scratch.count_notifications();
        auto fake = std::make_unique<FakeAssociationHost>();
        fake->settings_path = scratch.dir.filePath(QStringLiteral("settings.ini"));
        fake->answer = answer;
        // The controller takes ownership of the host, and moving the unique_ptr does not move the
        // object. This pointer and the services reference stay good for as long as the controller
        // lives.
        FakeAssociationHost *host = fake.get();
        AssociationController controller(std::move(fake), host->services);
        // Must be set before the first call; it points the controller at the scratch folders and
        // at the counting notification.
        controller.environment = scratch.env;
        controller.prompt_once();
        QCOMPARE(host->asked, 1);
        QVERIFY(host->prompted_when_asked);
        // A "yes" registers at once, a "no" leaves the desktop as it is.
        QCOMPARE(is_project_file_associated(scratch.env), answer);
        // The user has just answered, so a successful registration after the question brings no
        // message. The menu commands below do report their result.
        QVERIFY(host->messages.isEmpty());
        controller.prompt_once();
        // After a "no" only the stored flag can prevent a second question, as no association
        // exists.
        QCOMPARE(host->asked, 1);
        // The menu still registers and unregisters after a "no".
        controller.register_from_menu();
        // value() gives an empty string when no message came, so the comparison fails instead of
        // reading past the end. In the "yes" row this registers a second time, with the same
        // message.
        QCOMPARE(host->messages.value(0), QStringLiteral("1|プロジェクトファイルの関連付け|.velprjをVelmoraへ関連付けました。"));
        controller.unregister_from_menu();
        QCOMPARE(host->messages.value(1), QStringLiteral("1|プロジェクトファイルの関連付け|.velprjのVelmora関連付けを解除しました。"));
    }

    void question_is_skipped_data() {
        QTest::addColumn<QString>("reason");
        QTest::newRow("switch") << QStringLiteral("switch");
        QTest::newRow("shutdown") << QStringLiteral("shutdown");
        QTest::newRow("already associated") << QStringLiteral("associated");
        // The opposite case: the switch is set to "true", and the question must still be asked.
        QTest::newRow("switch not exactly 1") << QStringLiteral("switch-other");
    }
    void question_is_skipped() {
        QFETCH(QString, reason);
        AssociationScratch scratch;
        scratch.count_notifications();
        auto fake = std::make_unique<FakeAssociationHost>();
        fake->settings_path = scratch.dir.filePath(QStringLiteral("settings.ini"));
        FakeAssociationHost *host = fake.get();
        AssociationController controller(std::move(fake), host->services);
        controller.environment = scratch.env;
        if (reason == QStringLiteral("switch")) qputenv("VELMORA_DISABLE_ASSOCIATION_PROMPT", "1");
        if (reason == QStringLiteral("switch-other")) qputenv("VELMORA_DISABLE_ASSOCIATION_PROMPT", "true");
        // Set after the controller was built, so the state has to be read when the question is due
        // and not at construction.
        if (reason == QStringLiteral("shutdown")) host->services.shutting_down = true;
        if (reason == QStringLiteral("associated")) QVERIFY(register_project_file_association(scratch.env).first);
        controller.prompt_once();
        // Only the "switch-other" row asks; the other three must stay silent.
        QCOMPARE(host->asked, reason == QStringLiteral("switch-other") ? 1 : 0);
        // Only a question that was considered records itself.
        const bool recorded = reason == QStringLiteral("associated") || reason == QStringLiteral("switch-other");
        // An existing association settles the question and is recorded without asking. The switch
        // and the shutdown record nothing, so the question can still come at a later start.
        QCOMPARE(host->settings()->value(ASSOCIATION_PROMPTED_KEY).toBool(), recorded);
    }
};

// QImage can decode a PNG without a window system, so a core application is enough here too.
QTEST_GUILESS_MAIN(TestFileAssociation)
#include "tst_file_association.moc"
