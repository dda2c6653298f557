// Update checks and the project file association through the real window's
// Help menu: a local HTTPS server (certificate made at test time) serves
// the manifest, the boxes are answered by the window's test seams or, for
// the update box, by clicking the real box.
#include "mainwindow/app.h"
#include "services/association_controller.h"
#include "services/file_association.h"
#include "services/update_check_controller.h"
#include "support/local_update_server.h"
#include "support/test_time.h"
#include "window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

using namespace velmora;
using velmora::test::LocalCertificate;
using velmora::test::LocalResponse;
using velmora::test::LocalWebServer;

namespace {

// Finds an entry of the Help menu by its exact text, so the tests go through the same action as a
// user. Menu bar actions without a menu, or with another title, are passed over; the result is
// null when no entry matches.
QAction *updates_help_entry(MainWindow &w, const QString &text) {
    for (QAction *top : w.menuBar()->actions()) {
        if (!top->menu() || top->menu()->title() != QStringLiteral("ヘルプ")) continue;
        for (QAction *action : top->menu()->actions())
            if (action->text() == text) return action;
    }
    return nullptr;
}

// What is kept of one message box. The boxes are appended as they are asked for, so index 0 is the
// first one.
struct UpdatesBox {
    int icon;
    QString title;
    QString text;
};

// A window whose update source is `manifest_url` (through the environment,
// read when the window is built) and whose message boxes are recorded.
std::unique_ptr<MainWindow> updates_window(const QString &manifest_url, QList<UpdatesBox> &boxes) {
    // An empty address removes the variable instead of setting it to nothing, which gives a window
    // with no source from the environment.
    if (manifest_url.isEmpty()) qunsetenv("VELMORA_UPDATE_MANIFEST_URL");
    else qputenv("VELMORA_UPDATE_MANIFEST_URL", manifest_url.toUtf8());
    auto w = std::make_unique<MainWindow>();
    // The window has read its source by now. Taking the variable away at once keeps it from
    // reaching a window built later in the same process.
    qunsetenv("VELMORA_UPDATE_MANIFEST_URL");
    // The returned unique_ptr is the owner, so closing the window must not delete it as well.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // The check's time limit is the shipped one on a quiet machine and grows
    // with the load, as every wait of the tests does: the local server's
    // answer is what these tests look at, not how fast a busy machine gives it.
    w->_update_checks->timeout_seconds = velmora::testing::scaled_ms(int(UpdateCheckController::TIMEOUT_SECONDS * 1000)) / 1000.0;
    // Answers Ok in place of a real box, which would block the test. The list is captured by
    // reference and must outlive the window; callers get this by declaring the list first, since
    // locals are destroyed in reverse order.
    w->export_road()->set_message_answer([&boxes](int icon, const QString &title, const QString &text, int) {
        boxes.append({icon, title, text});
        return int(QMessageBox::Ok);
    });
    return w;
}

}  // namespace

// The certificate is shared by the tests that run a server, and those skip themselves if it could
// not be made. The other tests need no server and run regardless.
class TestMainWindowUpdates : public QObject {
    Q_OBJECT
    test::WindowHome home;
    LocalCertificate tls;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(home.valid());
        // Made once for the whole run, before the first test, and not for each server.
        tls = LocalCertificate::make();
    }
    // The tests look for keys such as the last check time and the answered question, so one left
    // by an earlier test would change the result.
    void init() { test::WindowHome::clear_settings(); }

    void manual_check_offers_a_newer_release() {
        if (!tls.valid) QSKIP("openssl could not make a certificate");
        LocalWebServer server(&tls, 2, 30000);
        server.routes[QStringLiteral("/new.json")] = LocalResponse{
            200, "OK", {}, "{\"version_code\": 59, \"notes\": \"<b>fixes</b>\", \"release_url\": \"https://127.0.0.1/r\"}"};
        server.routes[QStringLiteral("/same.json")] = LocalResponse{200, "OK", {}, "{\"version_code\": 58}"};
        QList<UpdatesBox> boxes;
        auto w = updates_window(server.url(QStringLiteral("/new.json")), boxes);
        // The certificate was made for this run and no system store knows it, so the fetch is told
        // to accept it as an authority. This has to be set before the check is triggered.
        w->_update_checks->fetch_options.extra_ca_certificates = {tls.certificate};
        QList<QUrl> opened;
        // Records the address in place of starting a browser, and reports success.
        w->services()->desktop_open = [&opened](const QUrl &url) {
            opened << url;
            return true;
        };
        // The switch follows the source: enabled, checked by default.
        QVERIFY(w->menus->auto_update_check_action->isEnabled());
        QVERIFY(w->menus->auto_update_check_action->isChecked());

        // The real box: plain text, the notes untranslated, the page button
        // the default; the user chooses "後で" and nothing opens.
        struct Seen {
            // The defaults are chosen to fail: if the box never appears, the format stays AutoText
            // and the checks for PlainText below do not pass.
            Qt::TextFormat format = Qt::AutoText;
            // How the label showing the notes renders them, and whether any
            // label of the box would open a link.
            std::optional<Qt::TextFormat> notes_format;
            bool opens_links = false;
            QString text, informative, default_button;
            QStringList buttons;
        } seen;
        // The box runs its own modal event loop, so the test cannot go on line by line while it is
        // open. A timer still fires inside that loop, and it reads and answers the box from there.
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) return;
            // Stopped before anything is read, so the box is looked at and answered once.
            poll.stop();
            seen.format = box->textFormat();
            seen.text = box->text();
            seen.informative = box->informativeText();
            for (QLabel *label : box->findChildren<QLabel *>()) {
                // The label that shows the notes has no name to look for, so it is found by its
                // text. Its own format is recorded too, because the label is what draws the notes.
                if (label->text() == seen.informative) seen.notes_format = label->textFormat();
                // Gathered over the labels with an or: one that opens links is enough to set it,
                // and a later one cannot clear it.
                seen.opens_links = seen.opens_links || label->openExternalLinks() ||
                                   label->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse);
            }
            for (QAbstractButton *button : box->buttons()) seen.buttons << button->text();
            seen.default_button = box->defaultButton() ? box->defaultButton()->text() : QString();
            // The click comes last because it closes the box; what the test wants to know has been
            // copied out by then.
            for (QAbstractButton *button : box->buttons())
                if (button->text() == QStringLiteral("後で")) button->click();
        });
        // Started ahead of the trigger, so the poll is already running whenever the box opens.
        poll.start();
        updates_help_entry(*w, QStringLiteral("更新を確認…"))->trigger();
        // The answer can only come through the event loop, so straight after the trigger the check
        // is still under way and its status message is showing.
        QVERIFY(w->_update_checks->manual());
        QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("更新を確認しています…"));
        // Keeps the event loop running until the worker is gone. The network answer, the box and
        // the poll above all happen inside this wait.
        QTRY_VERIFY_WITH_TIMEOUT(!w->_update_checks->worker(), 30000);
        QCOMPARE(seen.format, Qt::PlainText);
        // The manifest names version 59, while the next test shows that 58 counts as up to date,
        // so this is an offer one version ahead.
        QCOMPARE(seen.text, QStringLiteral("新しいバージョン 59 を利用できます。"));
        // The tags have to come through as written. With the plain text format they are shown as
        // characters and do not turn the notes bold.
        QCOMPARE(seen.informative, QStringLiteral("<b>fixes</b>"));
        // If no label carried the notes, value_or gives AutoText and the comparison fails instead
        // of passing by accident.
        QCOMPARE(seen.notes_format.value_or(Qt::AutoText), Qt::PlainText);
        QVERIFY(!seen.opens_links);
        QCOMPARE(seen.buttons.size(), 2);
        QVERIFY(seen.buttons.contains(QStringLiteral("配布ページを開く")) && seen.buttons.contains(QStringLiteral("後で")));
        QCOMPARE(seen.default_button, QStringLiteral("配布ページを開く"));
        QVERIFY(opened.isEmpty());
        QVERIFY(boxes.isEmpty());
        QVERIFY(test::WindowHome::settings().contains(UPDATE_LAST_CHECKED_KEY));

        // Choosing the page opens it, over https only.
        w->_update_checks->offer_prompt = [](const UpdateOffer &offer) { return !offer.release_page.isEmpty(); };
        // The prompt set above stands in for the real box and says yes as long as the offer
        // carries a page address.
        updates_help_entry(*w, QStringLiteral("更新を確認…"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w->_update_checks->worker(), 30000);
        // The whole list is compared, so it also shows that the page was opened once and that the
        // first check, answered with "後で", added nothing.
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://127.0.0.1/r"))});
    }

    void manual_check_up_to_date_and_errors() {
        if (!tls.valid) QSKIP("openssl could not make a certificate");
        // The server is made for a single request. The first check uses it up, which is how the
        // second one comes to fail.
        LocalWebServer server(&tls, 1, 30000);
        server.routes[QStringLiteral("/same.json")] = LocalResponse{200, "OK", {}, "{\"version_code\": 58}"};
        QList<UpdatesBox> boxes;
        auto w = updates_window(server.url(QStringLiteral("/same.json")), boxes);
        w->_update_checks->fetch_options.extra_ca_certificates = {tls.certificate};
        updates_help_entry(*w, QStringLiteral("更新を確認…"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w->_update_checks->worker(), 30000);
        // Being up to date is told in a box because the user asked. The automatic check further
        // down stays without one.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("更新を確認"));
        QCOMPARE(boxes[0].text, QStringLiteral("現在のバージョンが最新です。\n\n") + APP_NAME);
        // The server has stopped: the next manual check shows the error box
        // and stores no time.
        test::WindowHome::settings().remove(UPDATE_LAST_CHECKED_KEY);
        updates_help_entry(*w, QStringLiteral("更新を確認…"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w->_update_checks->worker(), 30000);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[1].title, QStringLiteral("更新確認エラー"));
        // The key was removed before this check, so finding none means that the failure wrote
        // nothing. A time left by the first check would have hidden that.
        QVERIFY(!test::WindowHome::settings().contains(UPDATE_LAST_CHECKED_KEY));
    }

    void failed_automatic_check_is_remembered() {
        QList<UpdatesBox> boxes;
        // The source is a file path that leads nowhere, so the check fails without a server or
        // certificate.
        auto w = updates_window(home_missing_manifest(), boxes);
        // Start-up messages may replace the status meanwhile: every shown
        // message is looked at.
        QStringList shown;
        // Connected before the check starts, so a message that is replaced at once is still in the
        // list.
        connect(w->statusBar(), &QStatusBar::messageChanged, this, [&shown](const QString &text) { shown << text; });
        w->_maybe_check_for_updates();
        // Shows that a check really began. Without this, the wait below would pass at once if
        // nothing had been started.
        QVERIFY(w->_update_checks->worker());
        QTRY_VERIFY_WITH_TIMEOUT(!w->_update_checks->worker(), 30000);
        QVERIFY(boxes.isEmpty());
        QVERIFY2(std::any_of(shown.cbegin(), shown.cend(),
                             [](const QString &text) { return text.startsWith(QStringLiteral("更新確認を省略しました: ")); }),
                 qPrintable(shown.join(u'|')));
        // A missing key reads as 0 and fails this bound. Unlike a failed manual check, a failed
        // automatic one does store its time.
        QVERIFY(test::WindowHome::settings().value(UPDATE_LAST_CHECKED_KEY).toDouble() > 1.0e9);
        // Within the interval the next automatic check does not run.
        w->_maybe_check_for_updates();
        // The stored time from the failed check is what holds the second one back, so a source
        // that cannot be reached is not tried again straight away.
        QVERIFY(!w->_update_checks->worker());
    }

    void clearing_the_source_turns_the_switch_off() {
        QList<UpdatesBox> boxes;
        // The address is only shown in the settings prompts. No check is started in this test, so
        // nothing is fetched from it.
        auto w = updates_window(QStringLiteral("https://updates.example/m.json"), boxes);
        QVERIFY(w->menus->auto_update_check_action->isEnabled());
        QStringList labels;
        // Answers both questions with an empty text, and records each label with the value it
        // offered. The list then proves the order of the questions and that the first one starts
        // from the address in use.
        w->_text_prompt = [&labels](const QString &, const QString &label, const QString &current) -> std::optional<QString> {
            labels << label + u'=' + current;
            return QString();
        };
        updates_help_entry(*w, QStringLiteral("更新確認の設定…"))->trigger();
        QCOMPARE(labels, (QStringList{QStringLiteral("更新情報のアドレス（https:// で始まるURL、またはファイルのパス）:=https://updates.example/m.json"),
                                      QStringLiteral("ダウンロードページのアドレス（省略可）:=")}));
        // Without a source there is nothing to check, so the switch is both unchecked and
        // disabled.
        QVERIFY(!w->menus->auto_update_check_action->isEnabled());
        QVERIFY(!w->menus->auto_update_check_action->isChecked());
        QCOMPARE(test::WindowHome::settings().value(UPDATE_MANIFEST_URL_KEY).toString(), QString());
        QCOMPARE(test::WindowHome::settings().value(UPDATE_AUTO_CHECK_KEY).toBool(), false);
        QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("自動更新確認を無効化しました。"));
        // An http answer is refused with the warning and stores nothing new.
        w->_text_prompt = [](const QString &, const QString &, const QString &) -> std::optional<QString> {
            return QStringLiteral("http://updates.example/m.json");
        };
        updates_help_entry(*w, QStringLiteral("更新確認の設定…"))->trigger();
        // This is the first box of the test, so clearing the source before it was reported in the
        // status bar alone.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("更新情報のアドレスには https のURLを使用してください。"));
        QCOMPARE(test::WindowHome::settings().value(UPDATE_MANIFEST_URL_KEY).toString(), QString());
        // The switch stores each change.
        w->menus->auto_update_check_action->setEnabled(true);
        // Clearing the source left the switch unchecked, so this is a real change and its signal
        // goes out. The line before enables it by hand, as there is still no source.
        w->menus->auto_update_check_action->setChecked(true);
        QCOMPARE(test::WindowHome::settings().value(UPDATE_AUTO_CHECK_KEY).toBool(), true);
    }

    void association_from_the_help_menu() {
        QList<UpdatesBox> boxes;
        auto w = updates_window(QString(), boxes);
        // The two files are looked for below the data folder named by the environment, one for the
        // file type and one for the desktop entry.
        const QString data = qEnvironmentVariable("XDG_DATA_HOME");
        const QString package = data + u'/' + PROJECT_MIME_PACKAGE;
        const QString entry = data + u'/' + PROJECT_DESKTOP_ENTRY;
        updates_help_entry(*w, QStringLiteral(".velprjをVelmoraへ関連付ける…"))->trigger();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].icon, int(QMessageBox::Information));
        QCOMPARE(boxes[0].title, QStringLiteral("プロジェクトファイルの関連付け"));
        QCOMPARE(boxes[0].text, QStringLiteral(".velprjをVelmoraへ関連付けました。"));
        // The files on disk and the program's own query are both asked, so a success message alone
        // is not enough.
        QVERIFY(QFileInfo::exists(package) && QFileInfo::exists(entry));
        QVERIFY(is_project_file_associated());
        updates_help_entry(*w, QStringLiteral(".velprjの関連付けを解除…"))->trigger();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[1].text, QStringLiteral(".velprjのVelmora関連付けを解除しました。"));
        // Removing the association must take both files away, not just one of them.
        QVERIFY(!QFileInfo::exists(package) && !QFileInfo::exists(entry));
    }

    void association_question_is_asked_once() {
        // This variable suppresses the question, so it is removed for this test and set again once
        // the prompts are done.
        qunsetenv("VELMORA_DISABLE_ASSOCIATION_PROMPT");
        QList<UpdatesBox> boxes;
        auto w = updates_window(QString(), boxes);
        QStringList asked;
        bool stored_before = false;
        w->_question_answer = [&](const QString &title, const QString &text) {
            asked << title;
            // Read while the question is still being answered, so it is true only if the mark was
            // stored beforehand. That order keeps the question from coming back even if the
            // program ends before an answer is given.
            stored_before = test::WindowHome::settings().value(ASSOCIATION_PROMPTED_KEY).toBool();
            return false;
        };
        // Called twice on the same window; the second call must find the stored mark and ask
        // nothing, although the first answer was no.
        w->_prompt_project_association_once();
        w->_prompt_project_association_once();
        qputenv("VELMORA_DISABLE_ASSOCIATION_PROMPT", "1");
        QCOMPARE(asked, QStringList{QStringLiteral("プロジェクトファイルの関連付け")});
        QVERIFY(stored_before);
        QVERIFY(boxes.isEmpty());
        // Saying no is respected: no box follows, and the file type stays as it was.
        QVERIFY(!is_project_file_associated());
    }

private:
    // Names a manifest in the data folder that these tests never create, so reading it fails.
    QString home_missing_manifest() const { return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/missing-manifest.json"); }
};

// Supplies main with the QApplication that the windows and boxes need. The .moc include follows
// because the test class is declared in this source file.
QTEST_MAIN(TestMainWindowUpdates)
#include "tst_mainwindow_updates.moc"
