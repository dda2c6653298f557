// Official page addresses by language, the host check and the diagnostic
// summary.
#include "core/errors.h"
#include "services/help_services.h"

#include <QDir>
#include <QTest>

using namespace velmora;

// Checks that page addresses are built per language on the official site, that the host check
// accepts those addresses and refuses others, and that the diagnostic summary keeps its fixed line
// layout. Each built address is fed back into the host check, so root, host and scheme have to
// agree between the two functions. The summary test changes one set of facts and formats it again,
// reading lines by position.
class TestHelpServices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void address_by_language_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("path");
        QTest::newRow("korean") << "ko" << "help" << "/ko/help/";
        // Japanese has no language segment in its path, while an unknown language falls back to
        // English.
        QTest::newRow("japanese at the root") << "ja" << "help" << "/help/";
        QTest::newRow("unknown language") << "xx" << "support" << "/en/support/";
        QTest::newRow("brazilian") << "pt_BR" << "licenses" << "/pt-br/licenses/";
        QTest::newRow("chinese") << "zh_CN" << "help" << "/zh-cn/help/";
    }
    void address_by_language() {
        QFETCH(QString, language);
        QFETCH(QString, section);
        QFETCH(QString, path);
        const QString url = official_site_url(section, language);
        QCOMPARE(url, official_site_root() + path);
        QVERIFY(is_official_site_address(QUrl(url)));
    }

    void refuses_unknown_sections_and_foreign_hosts() {
        QVERIFY_THROWS_EXCEPTION(ValueError, official_site_url(QStringLiteral("admin"), QStringLiteral("ja")));
        QVERIFY(!is_official_site_address(QUrl(QStringLiteral("https://elsewhere.example/help/"))));
        // The host is right here and only the scheme differs, so matching the host alone is not
        // enough.
        QVERIFY(!is_official_site_address(QUrl(QStringLiteral("http://") + QUrl(official_site_root()).host() + "/")));
        QVERIFY(!is_official_site_address(QUrl()));
    }

    void summary_has_fourteen_lines_and_no_paths() {
        DiagnosticFacts facts;
        facts.ui_language = QStringLiteral("ja");
        facts.canvas_width = 1920;
        // A negative height is shown as 0 and a zero denominator as 1, which gives "1920x0
        // 30000/1" below.
        facts.canvas_height = -4;
        facts.fps_num = 30000;
        facts.fps_den = 0;
        facts.clip_count = 3;
        facts.track_count = 2;
        facts.ffmpeg_audit = QStringLiteral("ready");
        const QString summary = sanitized_diagnostic_summary(facts);
        const QStringList lines = summary.split(u'\n');
        QCOMPARE(lines.size(), 14);
        // Splitting turns a trailing newline into an empty last entry, so the count of 14 alone
        // would also accept 13 lines and a newline.
        QVERIFY(!summary.endsWith(u'\n'));
        QCOMPARE(lines.at(0), QStringLiteral("Velmora diagnostic summary"));
        QCOMPARE(lines.at(9), QStringLiteral("session_id=direct"));
        QCOMPARE(lines.at(10), QStringLiteral("sequence=1920x0 30000/1 NDF"));
        QCOMPARE(lines.at(13), QStringLiteral("ffmpeg_audit=ready"));
        QVERIFY(!summary.contains(QDir::homePath()));
        // Surrounding blanks are trimmed from the id.
        facts.session_id = QStringLiteral("  abc ");
        QCOMPARE(sanitized_diagnostic_summary(facts).split(u'\n').at(9), QStringLiteral("session_id=abc"));
    }
};

QTEST_GUILESS_MAIN(TestHelpServices)
#include "tst_help_services.moc"
