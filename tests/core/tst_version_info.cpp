// Version constants, version validation and the per-user folders.
#include "core/errors.h"
#include "core/resource_utils.h"
#include "core/version_info.h"

#include <QDir>
#include <QTest>

using namespace velmora;

class TestVersionInfo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void constants() {
        QCOMPARE(APP_NAME, QStringLiteral("Velmora 1.0.1"));
        QCOMPARE(PUBLIC_VERSION_COMPONENTS, (QList<int>{1, 0, 1}));
        QVERIFY(!PRIVATE_BUILD);
        QCOMPARE(SETTINGS_APPLICATION, QStringLiteral("Velmora"));
        QCOMPARE(WINDOWS_ARCHIVE_FILENAME, QStringLiteral("Velmora-1.0.1-Windows-x64.zip"));
        QVERIFY(RELEASE_PAGE_URL.startsWith(QStringLiteral("https://")));
        QVERIFY(RELEASE_PAGE_URL.endsWith(QStringLiteral("/releases/1.0.1/")));
    }

    void public_version_components_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("error");
        // The three messages stand for three checks, and the rows below fix both their wording and
        // which one wins when a text breaks several rules.
        const QString count = QStringLiteral("public version must contain three or four numeric components");
        const QString digits = QStringLiteral("public version components must contain ASCII digits only");
        const QString zeroes = QStringLiteral("public version components must not contain leading zeroes");
        QTest::newRow("three") << "1.0.1" << QList<int>{1, 0, 1} << "";
        QTest::newRow("four") << "2.10.0.7" << QList<int>{2, 10, 0, 7} << "";
        QTest::newRow("zeros allowed alone") << "1.0.0" << QList<int>{1, 0, 0} << "";
        QTest::newRow("two parts") << "1.0" << QList<int>{} << count;
        QTest::newRow("five parts") << "1.0.0.0.0" << QList<int>{} << count;
        QTest::newRow("letter") << "1.a.0" << QList<int>{} << digits;
        // This character is a digit to Unicode, so a check built on QChar::isDigit() would accept
        // it; only '0' to '9' may pass.
        QTest::newRow("full-width digit") << QString::fromUtf8("1.０.0") << QList<int>{} << digits;
        QTest::newRow("empty part") << "1..0" << QList<int>{} << digits;
        QTest::newRow("sign") << "1.+1.0" << QList<int>{} << digits;
        QTest::newRow("leading zero") << "1.01.0" << QList<int>{} << zeroes;
        // Two rules are broken here, the leading zero in the first part and the letter in the
        // second. The digits message is expected, so all parts are checked for digits before any
        // is checked for zeroes.
        QTest::newRow("digits before zeroes") << "01.a.0" << QList<int>{} << digits;
    }
    void public_version_components() {
        QFETCH(QString, text);
        QFETCH(QList<int>, numbers);
        QFETCH(QString, error);
        // One body serves both kinds of row. An accepted text must give its numbers and have an
        // empty error; a refused one must throw, and its message is compared in the handler. A
        // text that is wrongly refused fails there too, because its expected message is empty.
        try {
            // The qualification is needed, since the slot of the same name hides the function
            // inside this class.
            QCOMPARE(velmora::public_version_components(text), numbers);
            QVERIFY(error.isEmpty());
        } catch (const ValueError &e) {
            QCOMPARE(e.message(), error);
        }
    }

    void version_file_text_ends_with_line_feed() {
        const QString text = version_file_text();
        QVERIFY(text.endsWith(u'\n'));
        QCOMPARE(text.split(u'\n').first(), QStringLiteral("Velmora 1.0.1"));
        QVERIFY(text.contains(QStringLiteral("\nPROJECT_FORMAT_VERSION=25\n")));
        // Counts the line ends, so a line added to or dropped from the version text has to be
        // reflected here.
        QCOMPARE(text.count(u'\n'), 7);
    }

    void user_data_root_follows_xdg() {
        // The variable belongs to the whole process, so its value is kept and put back for
        // whatever runs later. If it was unset it comes back empty, which the check below shows to
        // be treated alike.
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", "/tmp/xdg-data");
        QCOMPARE(user_data_root(), QStringLiteral("/tmp/xdg-data/Velmora"));
        qputenv("XDG_DATA_HOME", "");  // empty counts as unset
        QCOMPARE(user_data_root(), QDir::homePath() + QStringLiteral("/.local/share/Velmora"));
        qputenv("XDG_DATA_HOME", saved);
        QCOMPARE(asset_path(QStringLiteral("velmora_app.ico")), bundled_root() + QStringLiteral("/assets/velmora_app.ico"));
    }
};

QTEST_GUILESS_MAIN(TestVersionInfo)
#include "tst_version_info.moc"
