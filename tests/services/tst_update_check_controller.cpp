// The update checks' rules over time against a fake host: the effective
// configuration and its revision rule, the source dialog, the automatic
// check's interval, and the result boxes of manual and automatic checks.
// Manifests are local files here; the network road is tst_update_checker's.
#include "services/update_check_controller.h"
#include "support/fake_host_services.h"

#include "core/version_info.h"

#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace velmora;

namespace {

// Stands in for the program around the controller: it records each call and gives scripted
// answers. Tests change its public fields while the controller is running, so one test can move
// the clock, switch to a private build or begin a shutdown.
struct FakeUpdateHost : UpdateCheckHost {
    QString settings_path;
    QString root;
    // The trailing underscore is needed because private is a keyword.
    bool private_ = false;
    velmora::testing::FakeHostServices services;
    // Seconds, and they stand still until a test moves them, so a stored check time can be
    // compared with this value for exact equality.
    double now = 1.0e9;
    // Each status as "text@timeout".
    QStringList statuses() const {
        QStringList lines;
        for (const auto &status : services.statuses) lines << status.text + u'@' + QString::number(status.timeout_ms);
        return lines;
    }
    QStringList messages;  // "<icon>|<title>|<text>"
    // One entry is used up per question, front first. An empty list means the user cancels, while
    // an entry holding an empty string is a confirmed but blank answer; the controller has to tell
    // the two apart.
    QList<std::optional<QString>> answers;
    QStringList asked;
    QList<UpdateOffer> offers;
    bool accept_offer = false;
    QList<QUrl> opened;
    // Pairs of enabled and checked. The second part stays an optional so that a test can tell "no
    // check mark given" from "unchecked".
    QList<std::pair<bool, std::optional<bool>>> action_states;
    int started = 0;
    int finished = 0;

    // Each call opens a new object on the same INI file. Within one process QSettings objects on
    // one file share their values, so the tests see the controller's writes at once, and the
    // controller sees theirs.
    std::unique_ptr<QSettings> settings() const override {
        return std::make_unique<QSettings>(settings_path, QSettings::IniFormat);
    }
    QString application_root() const override { return root; }
    bool private_build() const override { return private_; }
    double now_epoch_seconds() const override { return now; }
    void show_message(int icon, const QString &title, const QString &text) override {
        messages << QString::number(icon) + u'|' + title + u'|' + text;
    }
    std::optional<QString> ask_text_line(const QString &title, const QString &label, const QString &current) override {
        asked << title + u'|' + label + u'|' + current;
        return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    }
    bool offer_update(const UpdateOffer &offer) override {
        // Recorded before the answer is worked out, so declined offers are counted too.
        offers << offer;
        // Without a release page the box has no button to accept with.
        return accept_offer && !offer.release_page.isEmpty();
    }
    bool open_url(const QUrl &url) override {
        opened << url;
        return true;
    }
    void set_auto_check_action(bool enabled, std::optional<bool> checked) override {
        action_states.append({enabled, checked});
    }
    void worker_started(QThread *, const QString &category) override {
        // On a mismatch QCOMPARE returns from this method, so a wrong category also leaves started
        // too low and the counting tests fail with it.
        QCOMPARE(category, QStringLiteral("update-check"));
        ++started;
    }
    void worker_finished(QThread *) override { ++finished; }
};

// Builds a controller over a temporary folder that serves as program folder and settings location.
// The host belongs to the controller, and the raw pointer here is only a view of it, valid as long
// as the controller lives. The controller is declared last so that it is destroyed first, while
// the folder still exists.
struct UpdateFixture {
    QTemporaryDir dir;
    FakeUpdateHost *host = nullptr;
    std::unique_ptr<UpdateCheckController> controller;

    explicit UpdateFixture(const QByteArray &config_file = {}) {
        // Written before the controller is made, so the file is in place whenever the controller
        // first reads it. A later change has to be followed by reload_config().
        if (!config_file.isEmpty()) write(QStringLiteral("update_config.json"), config_file);
        auto fake = std::make_unique<FakeUpdateHost>();
        fake->settings_path = dir.filePath(QStringLiteral("settings.ini"));
        fake->root = dir.path();
        // Taken before the move, because the unique_ptr is empty once the controller has it.
        host = fake.get();
        controller = std::make_unique<UpdateCheckController>(std::move(fake), host->services);
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    // Replaces the whole file if it exists, which the revision test needs when it writes the
    // configuration a second time. A failed QVERIFY leaves only this helper, not the calling test,
    // though the test is still marked as failed.
    void write(const QString &name, const QByteArray &bytes) const {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // Often used as a temporary: in f.settings().setValue(...) the object dies at the end of the
    // statement, and its destructor writes the change out.
    QSettings settings() const { return QSettings(host->settings_path, QSettings::IniFormat); }
    // Runs one check to its end.
    void run_check(bool manual) {
        // Fits only cases where a check really starts, since a missing worker fails on the next
        // line. The end is seen by worker() turning null, and the waiting macro keeps the event
        // loop turning meanwhile so that the thread's signals can arrive.
        controller->start_check(manual);
        QVERIFY(controller->worker());
        QTRY_VERIFY_WITH_TIMEOUT(!controller->worker(), 20000);
    }
};

}  // namespace

// Each test builds its own fixture, so the tests share no files or settings and can run in any
// order.
class TestUpdateCheckController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // A source set in the developer's environment would win over the configuration files
        // written here, so both variables are cleared before the first test.
        qunsetenv("VELMORA_UPDATE_MANIFEST_URL");
        qunsetenv("VELMORA_RELEASE_PAGE_URL");
    }

    // Follows one settings file through several states, so the order of the steps matters: each
    // one starts from what the step before it left stored.
    void effective_configuration_merges_the_settings() {
        UpdateFixture f("{\"manifest_url\": \"m.json\", \"release_page_url\": \"https://r.example/\", \"config_revision\": 2}");
        // First sight of revision 2: nothing stored yet, the revision recorded.
        UpdateConfig config = f.controller->effective_config();
        // The relative name in the file is resolved against the program folder, here the fixture's
        // temporary folder.
        QCOMPARE(config.manifest_url, f.path(QStringLiteral("m.json")));
        QCOMPARE(f.settings().value(UPDATE_CONFIG_REVISION_KEY).toLongLong(), 2);
        // The user's own source stays in force for the same revision.
        {
            QSettings s = f.settings();
            s.setValue(UPDATE_MANIFEST_URL_KEY, QStringLiteral("https://mine.example/m.json"));
            s.setValue(UPDATE_RELEASE_PAGE_URL_KEY, QStringLiteral("http://bad.example/"));
            // The blanks and the capital are deliberate: the stored text has to be read as false
            // all the same.
            s.setValue(UPDATE_AUTO_CHECK_KEY, QStringLiteral(" Off "));
        }
        config = f.controller->effective_config();
        QCOMPARE(config.manifest_url, QStringLiteral("https://mine.example/m.json"));
        // The stored http page is refused, so the page from the file takes its place. The stored
        // https source beside it is kept, which shows that the two values are judged separately.
        QCOMPARE(config.release_page_url, QStringLiteral("https://r.example/"));
        QVERIFY(!config.auto_check);
        QVERIFY(!f.settings().contains(UPDATE_RELEASE_PAGE_URL_KEY));  // invalid: removed
        // A newer file revision drops the user's source once.
        f.write(QStringLiteral("update_config.json"), "{\"manifest_url\": \"n.json\", \"config_revision\": 3}");
        f.controller->reload_config();
        config = f.controller->effective_config();
        QCOMPARE(config.manifest_url, f.path(QStringLiteral("n.json")));
        QVERIFY(!f.settings().contains(UPDATE_MANIFEST_URL_KEY));
        // Recording 3 is what limits the drop to one time: the next reads compare 3 with 3 and
        // leave a newly stored source alone, as the empty one below shows.
        QCOMPARE(f.settings().value(UPDATE_CONFIG_REVISION_KEY).toLongLong(), 3);
        // A stored empty source turns checks off; an invalid one is removed.
        f.settings().setValue(UPDATE_MANIFEST_URL_KEY, QString());
        // Takes away the " Off " stored earlier, so that the check being off can only come from
        // the empty source.
        f.settings().remove(UPDATE_AUTO_CHECK_KEY);
        config = f.controller->effective_config();
        QVERIFY(config.manifest_url.isEmpty() && !config.auto_check);
        f.settings().setValue(UPDATE_MANIFEST_URL_KEY, QStringLiteral("http://mine.example/m.json"));
        config = f.controller->effective_config();
        QCOMPARE(config.manifest_url, f.path(QStringLiteral("n.json")));
        QVERIFY(config.auto_check);
        QVERIFY(!f.settings().contains(UPDATE_MANIFEST_URL_KEY));
        // A private build never checks and never reads the settings.
        f.host->private_ = true;
        // A moment ago the same file and settings gave n.json with the check switched on, so the
        // private build alone accounts for the change.
        config = f.controller->effective_config();
        QVERIFY(config.manifest_url.isEmpty() && !config.auto_check);
    }

    // Walks one controller through cancel, refusals, success and clearing. The message list is not
    // emptied between the steps, which is why the second refusal is looked up at index 1.
    void source_dialog() {
        UpdateFixture f;
        // Cancelled first question: nothing stored.
        QVERIFY(!f.controller->configure_source());
        QVERIFY(!f.settings().contains(UPDATE_MANIFEST_URL_KEY));
        // The text ends in a bar because the current value, the third part, is still empty.
        // value(0) gives an empty string when nothing was asked, so the test fails without reading
        // past the list.
        QCOMPARE(f.host->asked.value(0),
                 QStringLiteral("更新確認の設定|更新情報のアドレス（https:// で始まるURL、またはファイルのパス）:|"));
        // An http address: the warning, nothing stored, no second question.
        f.host->asked.clear();
        f.host->answers = {QStringLiteral("http://u.example/m.json")};
        QVERIFY(!f.controller->configure_source());
        QCOMPARE(f.host->messages.value(0), QStringLiteral("%1|更新確認の設定|更新情報のアドレスには https のURLを使用してください。")
                                                 .arg(int(QMessageBox::Warning)));
        QCOMPARE(f.host->asked.size(), 1);
        QVERIFY(!f.settings().contains(UPDATE_MANIFEST_URL_KEY));
        // A bad release page refuses the whole change.
        f.host->answers = {QStringLiteral("https://u.example/m.json"), QStringLiteral("ftp://r.example/")};
        QVERIFY(!f.controller->configure_source());
        QCOMPARE(f.host->messages.value(1), QStringLiteral("%1|更新確認の設定|配布ページURLが不正です。").arg(int(QMessageBox::Warning)));
        QVERIFY(!f.settings().contains(UPDATE_MANIFEST_URL_KEY));
        // A good source is stored, the switch enabled, the status shown.
        f.host->answers = {QStringLiteral(" https://u.example/m.json "), QString()};
        // The blanks around the address must be gone from the stored value. The empty second
        // answer means "no release page" and does not count as a cancel.
        QVERIFY(f.controller->configure_source());
        QCOMPARE(f.settings().value(UPDATE_MANIFEST_URL_KEY).toString(), QStringLiteral("https://u.example/m.json"));
        QCOMPARE(f.settings().value(UPDATE_RELEASE_PAGE_URL_KEY).toString(), QString());
        // Without a file the revision is 1. It is stored together with the source, so the revision
        // rule finds nothing newer and does not drop the fresh source.
        QCOMPARE(f.settings().value(UPDATE_CONFIG_REVISION_KEY).toLongLong(), 1);
        // The action becomes usable, but no check mark is passed, since saving a source does not
        // by itself switch the automatic check on.
        QCOMPARE(f.host->action_states.constLast(), (std::pair<bool, std::optional<bool>>{true, std::nullopt}));
        QCOMPARE(f.host->statuses().constLast(), QStringLiteral("更新確認の設定を保存しました。@5000"));
        // Without a source in the file the automatic check stays off until
        // the user turns the switch on.
        QVERIFY(!f.controller->effective_config().auto_check);
        f.controller->set_auto_check_enabled(true);
        QVERIFY(f.controller->effective_config().auto_check);
        // The dialog offers the current values; clearing turns checks off.
        f.host->asked.clear();
        f.host->answers = {QString(), QString()};
        // The result is false although the change was stored, because no source is left
        // afterwards. A caller can't tell from it whether the user cancelled or cleared the
        // address.
        QVERIFY(!f.controller->configure_source());
        QVERIFY(f.host->asked.value(0).endsWith(QStringLiteral("|https://u.example/m.json")));
        QCOMPARE(f.settings().value(UPDATE_MANIFEST_URL_KEY).toString(), QString());
        QCOMPARE(f.settings().value(UPDATE_AUTO_CHECK_KEY).toBool(), false);
        QCOMPARE(f.host->action_states.constLast(), (std::pair<bool, std::optional<bool>>{false, false}));
        QCOMPARE(f.host->statuses().constLast(), QStringLiteral("自動更新確認を無効化しました。@5000"));
        QVERIFY(!f.controller->effective_config().auto_check);
    }

    void automatic_check_waits_for_its_interval_data() {
        QTest::addColumn<double>("last_offset_hours");  // NaN: never checked
        QTest::addColumn<bool>("checks");
        // NaN stands for "no stored time", as a column of doubles has no empty value.
        QTest::newRow("never checked") << qQNaN() << true;
        // With an interval of 6 hours, 21600 seconds have passed, which is exactly the interval
        // and already enough.
        QTest::newRow("one interval ago") << -6.0 << true;
        // 5.99 hours are 21564 seconds, 36 short of the interval.
        QTest::newRow("just inside the interval") << -5.99 << false;
        // The elapsed time is negative, -3600 seconds, so a clock that was set back delays the
        // check.
        QTest::newRow("in the future") << 1.0 << false;
    }
    void automatic_check_waits_for_its_interval() {
        QFETCH(double, last_offset_hours);
        QFETCH(bool, checks);
        UpdateFixture f("{\"manifest_url\": \"m.json\", \"check_interval_hours\": 6}");
        f.write(QStringLiteral("m.json"), "{\"version_code\": 58}");
        if (!qIsNaN(last_offset_hours))
            f.settings().setValue(UPDATE_LAST_CHECKED_KEY, f.host->now + last_offset_hours * 3600.0);
        f.controller->maybe_check();
        // Read straight after the call, with no event loop in between: the worker has to exist by
        // the time maybe_check() returns.
        QCOMPARE(bool(f.controller->worker()), checks);
        QCOMPARE(f.host->started, checks ? 1 : 0);
        if (!checks) return;
        QVERIFY(!f.controller->manual());
        QTRY_VERIFY_WITH_TIMEOUT(!f.controller->worker(), 20000);
        QCOMPARE(f.host->finished, 1);
        QCOMPARE(f.host->statuses().constLast(), QStringLiteral("Velmoraは最新です。@4000"));
        // A successful automatic check stores the host's time, from which the next interval is
        // counted.
        QCOMPARE(f.settings().value(UPDATE_LAST_CHECKED_KEY).toDouble(), f.host->now);
    }

    void automatic_check_is_skipped_when_off_or_busy() {
        UpdateFixture f("{\"manifest_url\": \"m.json\", \"auto_check\": false}");
        f.controller->maybe_check();
        QVERIFY(!f.controller->worker());
        // The stored switch overrides the file's false, and no check time is stored, so the
        // shutdown is the only thing left that can hold the second attempt back.
        f.settings().setValue(UPDATE_AUTO_CHECK_KEY, true);
        f.host->services.shutting_down = true;
        f.controller->maybe_check();
        QVERIFY(!f.controller->worker());
    }

    void failures_of_automatic_and_manual_checks() {
        UpdateFixture f("{\"manifest_url\": \"missing.json\"}");
        // A failed manual check shows the box and stores no time.
        f.run_check(true);
        QCOMPARE(f.host->messages.size(), 1);
        // Only the beginning is compared, because the reason after the blank line depends on the
        // error met while reading the file.
        QVERIFY2(f.host->messages.value(0).startsWith(
                     QStringLiteral("%1|更新確認エラー|更新情報を取得できませんでした。\n\n").arg(int(QMessageBox::Warning))),
                 qPrintable(f.host->messages.value(0)));
        QVERIFY(!f.settings().contains(UPDATE_LAST_CHECKED_KEY));
        QCOMPARE(f.host->statuses().value(0), QStringLiteral("更新を確認しています…@0"));
        QVERIFY(!f.controller->manual());
        // A failed automatic check postpones the next by a whole interval.
        f.run_check(false);
        // Still 1, the box of the manual check: an automatic failure is reported in the status
        // line only.
        QCOMPARE(f.host->messages.size(), 1);
        QCOMPARE(f.settings().value(UPDATE_LAST_CHECKED_KEY).toDouble(), f.host->now);
        QVERIFY(f.host->statuses().constLast().startsWith(QStringLiteral("更新確認を省略しました: ")));
        QVERIFY(f.host->statuses().constLast().endsWith(QStringLiteral("@5000")));
        // The file names no interval, so the default of 24 hours applies and one hour is too
        // little.
        f.host->now += 3600.0;
        f.controller->maybe_check();
        QVERIFY(!f.controller->worker());
    }

    void second_request_while_running() {
        UpdateFixture f("{\"manifest_url\": \"m.json\"}");
        f.write(QStringLiteral("m.json"), "{\"version_code\": 58}");
        f.controller->start_check(false);
        f.controller->start_check(true);
        QCOMPARE(f.host->started, 1);
        // As this is the first status of all, it also shows that the automatic check posted none
        // when it started.
        QCOMPARE(f.host->statuses().value(0), QStringLiteral("更新を確認中です…@4000"));
        // The refused manual request must not turn the running check into a manual one, or its
        // result would bring up a box.
        QVERIFY(!f.controller->manual());
        QTRY_VERIFY_WITH_TIMEOUT(!f.controller->worker(), 20000);
    }

    void manual_check_without_source() {
        UpdateFixture f;
        f.controller->check_manually();  // the dialog is cancelled
        // The dialog came up once, and with no scripted answer it counts as cancelled. The
        // information box follows only after that.
        QCOMPARE(f.host->asked.size(), 1);
        QCOMPARE(f.host->messages.value(0),
                 QStringLiteral("%1|更新を確認|このVelmoraには更新の確認先が設定されていません。\n確認先のアドレスをお持ちの場合は、ヘルプ → 更新確認の設定… から登録してください。")
                     .arg(int(QMessageBox::Information)));
        QVERIFY(!f.controller->worker());
    }

    void results_data() {
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("message");      // manual up-to-date box, else empty
        QTest::addColumn<QString>("offer_text");   // empty: no offer
        QTest::addColumn<QString>("informative");
        QTest::addColumn<QString>("release_page");
        // 58 is treated as the program's own serial and 59 as one newer. When the program's serial
        // rises, the numbers in these rows have to rise with it.
        QTest::newRow("equal serial is up to date") << QByteArray("{\"version_code\": 58}") << QByteArray("{\"manifest_url\": \"m.json\"}")
                                                    << QStringLiteral("現在のバージョンが最新です。\n\n") + APP_NAME << QString() << QString() << QString();
        QTest::newRow("one newer offers the update") << QByteArray("{\"version_code\": 59}") << QByteArray("{\"manifest_url\": \"m.json\"}")
                                                     << QString() << QStringLiteral("新しいバージョン 59 を利用できます。")
                                                     << QStringLiteral("配布ページで更新内容を確認してください。") << QString();
        // Covers four rules at once: a serial given as text, a version passed on with its markup
        // unchanged, notes trimmed at both ends, and the manifest's own page chosen over the
        // configured one.
        QTest::newRow("manifest texts untranslated, its page first")
            << QByteArray("{\"version_code\": \"60\", \"version\": \"<b>2.0</b>\", \"notes\": \" fixes & more \", \"release_url\": \"https://m.example/r\"}")
            << QByteArray("{\"manifest_url\": \"m.json\", \"release_page_url\": \"https://c.example/r\"}") << QString()
            << QStringLiteral("新しいバージョン <b>2.0</b> を利用できます。") << QStringLiteral("fixes & more")
            << QStringLiteral("https://m.example/r");
        QTest::newRow("configured page as fallback") << QByteArray("{\"version_code\": 59}")
                                                     << QByteArray("{\"manifest_url\": \"m.json\", \"release_page_url\": \"https://c.example/r\"}")
                                                     << QString() << QStringLiteral("新しいバージョン 59 を利用できます。")
                                                     << QStringLiteral("配布ページで更新内容を確認してください。") << QStringLiteral("https://c.example/r");
    }
    void results() {
        QFETCH(QByteArray, manifest);
        QFETCH(QByteArray, config);
        QFETCH(QString, message);
        QFETCH(QString, offer_text);
        QFETCH(QString, informative);
        QFETCH(QString, release_page);
        UpdateFixture f(config);
        f.write(QStringLiteral("m.json"), manifest);
        // Set before the check runs, since the offer is answered while its result is being
        // handled.
        f.host->accept_offer = true;
        f.run_check(true);
        // A successful manual check stores its time too, whether or not there is an update.
        QVERIFY(f.settings().contains(UPDATE_LAST_CHECKED_KEY));
        if (!message.isEmpty()) {
            // The whole list is compared, so a second box would fail the row as well.
            QCOMPARE(f.host->messages, QStringList{QStringLiteral("%1|更新を確認|").arg(int(QMessageBox::Information)) + message});
            QVERIFY(f.host->offers.isEmpty());
            return;
        }
        QCOMPARE(f.host->offers.size(), 1);
        const UpdateOffer offer = f.host->offers.constFirst();
        QCOMPARE(offer.title, QStringLiteral("Velmoraの更新"));
        QCOMPARE(offer.text, offer_text);
        QCOMPARE(offer.informative_text, informative);
        QCOMPARE(offer.release_page, release_page);
        // Accepting opens the page only when there is one.
        QCOMPARE(f.host->opened, release_page.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(release_page)});
    }

    void results_are_dropped_during_shutdown() {
        UpdateFixture f("{\"manifest_url\": \"m.json\"}");
        f.write(QStringLiteral("m.json"), "{\"version_code\": 59}");
        f.controller->start_check(true);
        // Set after the start, so the worker runs and its result arrives during the shutdown.
        // Version 59 would otherwise bring an offer.
        f.host->services.shutting_down = true;
        QTRY_VERIFY_WITH_TIMEOUT(!f.controller->worker(), 20000);
        QVERIFY(f.host->offers.isEmpty() && f.host->messages.isEmpty());
        QVERIFY(!f.settings().contains(UPDATE_LAST_CHECKED_KEY));
        // The host is still told that the thread has ended, although its result was dropped.
        QCOMPARE(f.host->finished, 1);
        f.controller->start_check(true);
        QVERIFY(!f.controller->worker());
    }
};

// The Q_OBJECT class is defined in this .cpp, so the code that moc generates for it has to be
// included here.
QTEST_MAIN(TestUpdateCheckController)
#include "tst_update_check_controller.moc"
