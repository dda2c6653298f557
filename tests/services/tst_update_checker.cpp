// The update check's plain rules (addresses, whole numbers, the manifest,
// the configuration file) and its worker against local HTTPS and HTTP
// servers with a certificate made at test time.
#include "services/update_checker.h"

#include "core/errors.h"
#include "support/local_update_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using velmora::test::LocalCertificate;
using velmora::test::LocalResponse;
using velmora::test::LocalWebServer;

namespace {

// Comparing the written count catches a short write, which would otherwise make a size test run
// with a smaller file than intended. A failed check returns from this helper only.
void write_update_file(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A manifest of exactly `size` bytes (padded with blanks after the object).
QByteArray update_manifest_of_size(qsizetype size, qint64 code = 59) {
    QByteArray bytes = "{\"version_code\": " + QByteArray::number(code) + "}";
    // The object with code 59 is 20 bytes long, so a size of 100 adds 80 blanks. JSON allows
    // blanks after the root value, so the manifest stays valid at any length and only its size can
    // get it refused. The size must be at least that of the object itself.
    bytes += QByteArray(size - bytes.size(), ' ');
    return bytes;
}

// Turns a thrown Error into its message so that refusals can be compared as text. Other exception
// types are not caught and fail the test. The marker at the end keeps "nothing thrown" apart from
// an empty message.
QString update_error_text_of(const std::function<void()> &call) {
    try {
        call();
    } catch (const Error &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

// Holds what one worker run reported. If neither signal came, both parts stay empty.
struct WorkerOutcome {
    std::optional<UpdateManifest> manifest;
    QString failure;
};

// Runs one worker from start to end and collects its signals. The time-out of 4 seconds lies
// inside the range the worker accepts, so it is used as given.
WorkerOutcome run_update_worker(const QString &location, const UpdateFetchOptions &options = {}) {
    UpdateCheckWorker worker(location, 4.0);
    // Has to come before start(), because the worker uses the options on its own thread.
    worker.options = options;
    // The spies are attached before the start, so that even a worker that fails at once is
    // recorded.
    QSignalSpy succeeded(&worker, &UpdateCheckWorker::succeeded);
    QSignalSpy failed(&worker, &UpdateCheckWorker::failed);
    QSignalSpy finished(&worker, &QThread::finished);
    worker.start();
    // The servers run on this thread: wait with its event loop turning.
    finished.wait(30000);
    // finished is emitted shortly before the thread is really gone, and destroying a QThread that
    // still runs ends the program. This wait closes that gap.
    worker.wait();
    QCoreApplication::processEvents();
    WorkerOutcome outcome;
    // Takes the first argument of the first emission.
    if (!succeeded.isEmpty()) outcome.manifest = succeeded.constFirst().constFirst().value<UpdateManifest>();
    if (!failed.isEmpty()) outcome.failure = failed.constFirst().constFirst().toString();
    return outcome;
}

}  // namespace

class TestUpdateChecker : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Made once and used by all the TLS tests, as making a certificate for every row would be
    // slow. The servers are built anew for each row.
    LocalCertificate tls;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // The configuration rows expect what their files say, so values from the developer's
        // environment must not get in.
        qunsetenv("VELMORA_UPDATE_MANIFEST_URL");
        qunsetenv("VELMORA_RELEASE_PAGE_URL");
        // This can fail without failing the run: valid is then false and the tests that need a
        // certificate are skipped.
        tls = LocalCertificate::make();
    }

    void web_address_rule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("https with host") << QStringLiteral("https://example.com/a?b=1") << true;
        // Validation does not rewrite the address: apart from trimming it comes back as given, so
        // the capitals stay.
        QTest::newRow("scheme in capitals") << QStringLiteral("HTTPS://example.com/") << true;
        QTest::newRow("blanks trimmed") << QStringLiteral("  https://example.com/  ") << true;
        QTest::newRow("http") << QStringLiteral("http://example.com/") << false;
        // Three slashes leave the host part empty, and https alone is not enough.
        QTest::newRow("no host") << QStringLiteral("https:///path") << false;
        // A user name alone is already refused, without a password.
        QTest::newRow("user name") << QStringLiteral("https://user@example.com/") << false;
        QTest::newRow("password") << QStringLiteral("https://user:pw@example.com/") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void web_address_rule() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(is_valid_web_url(text), valid);
        // The second argument is the message of the Error that a refusal throws, so each caller
        // can supply its own wording. The short "bad" shows that it is passed through unchanged.
        if (valid) QCOMPARE(validated_web_url(text, QStringLiteral("bad")), text.trimmed());
        else QCOMPARE(update_error_text_of([&] { validated_web_url(text, QStringLiteral("bad")); }), QStringLiteral("bad"));
    }

    void manifest_locations_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");  // "!" + message for a refusal
        // Built from the constant so that a new wording needs no change in the rows. The leading
        // "!" marks a refusal.
        const QString https = QStringLiteral("!") + MANIFEST_HTTPS_REQUIRED_MESSAGE;
        QTest::newRow("empty") << QStringLiteral("   ") << QString();
        QTest::newRow("relative to the program folder") << QStringLiteral("sub/m.json") << QStringLiteral("/app/sub/m.json");
        // The marker is replaced by the home folder and not resolved against /app as a relative
        // path would be.
        QTest::newRow("home marker") << QStringLiteral("~/m.json") << QDir::homePath() + QStringLiteral("/m.json");
        QTest::newRow("absolute") << QStringLiteral(" /srv/m.json ") << QStringLiteral("/srv/m.json");
        // Addresses with the file scheme are kept as they are. The worker can read them, as
        // local_sources() checks.
        QTest::newRow("file address unchanged") << QStringLiteral("file:///srv/m.json") << QStringLiteral("file:///srv/m.json");
        QTest::newRow("https") << QStringLiteral("https://updates.example/m.json") << QStringLiteral("https://updates.example/m.json");
        QTest::newRow("http refused") << QStringLiteral("http://updates.example/m.json") << https;
        QTest::newRow("ftp refused") << QStringLiteral("ftp://updates.example/m.json") << https;
        // The scheme is right, but the login data in the address makes it invalid, and the refusal
        // uses the same message as a wrong scheme.
        QTest::newRow("credentials refused") << QStringLiteral("https://a:b@updates.example/m.json") << https;
    }
    void manifest_locations() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        if (expected.startsWith(u'!')) {
            // mid(1) takes off the "!" marker before the message is compared.
            QCOMPARE(update_error_text_of([&] { normalize_manifest_location(value, QStringLiteral("/app")); }), expected.mid(1));
        } else {
            QCOMPARE(normalize_manifest_location(value, QStringLiteral("/app")), expected);
        }
        // Release pages follow a similar rule with their own message. A blank page below is no
        // error but means that there is none.
        QCOMPARE(update_error_text_of([] { normalize_release_page_url(QStringLiteral("http://x.example/")); }),
                 RELEASE_PAGE_INVALID_MESSAGE);
        QCOMPARE(normalize_release_page_url(QStringLiteral(" ")), QString());
    }

    void whole_numbers_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<bool>("convertible");
        QTest::newRow("integer") << QByteArray("58") << qint64(58) << true;
        // Fractions are cut, not rounded: rounding would give 59 here, and -4 in the next row.
        QTest::newRow("fraction cut") << QByteArray("58.9") << qint64(58) << true;
        QTest::newRow("negative fraction cut toward zero") << QByteArray("-3.7") << qint64(-3) << true;
        QTest::newRow("decimal text") << QByteArray("\"59\"") << qint64(59) << true;
        QTest::newRow("signed text") << QByteArray("\"-5\"") << qint64(-5) << true;
        QTest::newRow("largest 64-bit text") << QByteArray("\"9223372036854775807\"") << qint64(9223372036854775807LL) << true;
        // One more than the largest value of the row above. It has to be refused, not wrapped
        // round or held at the limit.
        QTest::newRow("past 64 bits as text") << QByteArray("\"9223372036854775808\"") << qint64(0) << false;
        // This is 2^64 - 1: it fits an unsigned 64-bit number but not the signed result, so the
        // parser can read it while the conversion has to refuse it.
        QTest::newRow("past 64 bits as number") << QByteArray("18446744073709551615") << qint64(0) << false;
        // About 9.22e18 is the largest value that fits. Casting a bigger real to an integer is
        // undefined in C++, so the range has to be checked first.
        QTest::newRow("huge real") << QByteArray("1e19") << qint64(0) << false;
        // The parser has to let NaN through for this row to reach the conversion at all, which
        // then refuses it.
        QTest::newRow("not a number") << QByteArray("NaN") << qint64(0) << false;
        QTest::newRow("trailing letters") << QByteArray("\"59a\"") << qint64(0) << false;
        // Unlike addresses, numbers given as text are not trimmed.
        QTest::newRow("blanks") << QByteArray("\" 59\"") << qint64(0) << false;
        QTest::newRow("fraction text") << QByteArray("\"59.0\"") << qint64(0) << false;
        QTest::newRow("empty text") << QByteArray("\"\"") << qint64(0) << false;
        // A digit in Unicode but not in ASCII, so a conversion that accepts the digits of every
        // script would fail this row.
        QTest::newRow("non-ASCII digits") << QByteArray("\"\xd9\xa5\"") << qint64(0) << false;
        // A boolean must not pass as the number 1.
        QTest::newRow("true") << QByteArray("true") << qint64(0) << false;
        QTest::newRow("null") << QByteArray("null") << qint64(0) << false;
        QTest::newRow("list") << QByteArray("[59]") << qint64(0) << false;
    }
    void whole_numbers() {
        QFETCH(QByteArray, json);
        QFETCH(qint64, expected);
        QFETCH(bool, convertible);
        const std::optional<qint64> number = update_whole_number(json_parse(json.toStdString()));
        QCOMPARE(number.has_value(), convertible);
        // The 0 in the refused rows only fills the column and is not compared.
        if (convertible) QCOMPARE(*number, expected);
    }

    void manifest_validation_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("version");
        QTest::newRow("list root") << QByteArray("[1]") << QStringLiteral("更新マニフェストのルートがオブジェクトではありません。") << qint64(0) << QString();
        QTest::newRow("missing code") << QByteArray("{}") << QStringLiteral("schemaまたはversion_codeが不正です。") << qint64(0) << QString();
        QTest::newRow("code true") << QByteArray("{\"version_code\": true}") << QStringLiteral("schemaまたはversion_codeが不正です。") << qint64(0) << QString();
        QTest::newRow("code with letters") << QByteArray("{\"version_code\": \"59b\"}") << QStringLiteral("schemaまたはversion_codeが不正です。") << qint64(0) << QString();
        // A schema that is no number shares its message with a bad version_code, although the code
        // here is fine.
        QTest::newRow("schema text") << QByteArray("{\"schema\": \"x\", \"version_code\": 2}") << QStringLiteral("schemaまたはversion_codeが不正です。") << qint64(0) << QString();
        // The code 59 is valid, so the refusal comes from the schema alone. Its number is added to
        // the message.
        QTest::newRow("schema 2") << QByteArray("{\"schema\": 2, \"version_code\": 59}") << QStringLiteral("未対応の更新マニフェストschemaです: 2") << qint64(0) << QString();
        // 0 converts to a whole number but lies below the smallest allowed code, hence a message
        // of its own.
        QTest::newRow("code 0") << QByteArray("{\"version_code\": 0}") << QStringLiteral("version_codeは1以上である必要があります。") << qint64(0) << QString();
        QTest::newRow("http release page") << QByteArray("{\"version_code\": 59, \"release_url\": \"http://x.example/\"}") << RELEASE_PAGE_INVALID_MESSAGE << qint64(0) << QString();
        // A release page of the wrong type refuses the whole manifest. It isn't treated as
        // missing.
        QTest::newRow("release page not text") << QByteArray("{\"version_code\": 59, \"release_url\": 5}") << RELEASE_PAGE_INVALID_MESSAGE << qint64(0) << QString();
        QTest::newRow("no version: the code") << QByteArray("{\"version_code\": 59}") << QString() << qint64(59) << QStringLiteral("59");
        QTest::newRow("code as text") << QByteArray("{\"version_code\": \"60\", \"version\": \"1.2.0\"}") << QString() << qint64(60) << QStringLiteral("1.2.0");
        // Two rules in one row: a leading byte-order mark is accepted in a manifest, and an empty
        // version is treated like a missing one, so the code 61 becomes the text.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{\"version_code\": 61, \"version\": \"\"}") << QString() << qint64(61) << QStringLiteral("61");
        QTest::newRow("schema as text 1") << QByteArray("{\"schema\": \"1\", \"version_code\": 7}") << QString() << qint64(7) << QStringLiteral("7");
    }
    void manifest_validation() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, failure);
        QFETCH(qint64, code);
        QFETCH(QString, version);
        if (!failure.isEmpty()) {
            QCOMPARE(update_error_text_of([&] { parse_manifest(bytes); }), failure);
            return;
        }
        const UpdateManifest manifest = parse_manifest(bytes);
        QCOMPARE(manifest.version_code, code);
        QCOMPARE(manifest.version, version);
        // Applies to the rows without a schema too, so a missing one counts as 1.
        QCOMPARE(manifest.schema, qint64(1));
    }

    void manifest_texts_are_trimmed_and_cut() {
        // 5000 characters outside the basic plane: the cut counts characters,
        // never splitting one into halves.
        const QString wide = QString::fromUcs4(U"\U0001F600");
        QString notes;
        // Each of these characters takes two UTF-16 units, so the text has 5000 characters but a
        // length of 10000.
        for (int i = 0; i < 5000; ++i) notes += wide;
        Json value = Json::object();
        value["version_code"] = 59;
        // The blanks have to go before the cut. If the cut came first, the two leading ones would
        // use up places and only 3998 of the 4000 characters would be left.
        value["notes"] = ("  " + notes + "\n").toStdString();
        value["release_url"] = " https://x.example/r ";
        const UpdateManifest manifest = validate_manifest(value);
        QCOMPARE(manifest.notes.toUcs4().size(), 4000);
        // 4000 characters are 8000 units here. A cut at 4000 units would leave only 2000
        // characters.
        QCOMPARE(manifest.notes, notes.left(8000));
        QCOMPARE(manifest.release_url, QStringLiteral("https://x.example/r"));
        QVERIFY(!parse_manifest("{\"version_code\": 5}").notes.size());
        // Bytes that are not UTF-8 fail before any parsing.
        QVERIFY(update_error_text_of([] { parse_manifest("{\"version_code\": 5, \"notes\": \"\xff\"}"); }) != QStringLiteral("<no error>"));
    }

    void configuration_file_data() {
        QTest::addColumn<QByteArray>("file");  // empty: no file
        QTest::addColumn<QString>("env_manifest");
        QTest::addColumn<QString>("manifest");  // "@" stands for the program folder
        QTest::addColumn<bool>("auto_check");
        QTest::addColumn<int>("interval");
        QTest::addColumn<qint64>("revision");
        QTest::addColumn<QString>("release");
        // The defaults: no source, hence no automatic check, an interval of 24 hours and revision
        // 1.
        QTest::newRow("no file") << QByteArray() << QString() << QString() << false << 24 << qint64(1) << QString();
        // Unknown keys such as "extra" do no harm, and with a usable source the automatic check is
        // on even though the file doesn't mention it.
        QTest::newRow("https source") << QByteArray("{\"manifest_url\": \"https://u.example/m.json\", \"check_interval_hours\": 12, \"config_revision\": 3, \"extra\": 1}")
                                      << QString() << QStringLiteral("https://u.example/m.json") << true << 12 << qint64(3) << QString();
        // The explicit true doesn't help: once the source is refused there is nothing to check, so
        // the switch is reported as off.
        QTest::newRow("http source means no check") << QByteArray("{\"manifest_url\": \"http://u.example/m.json\", \"auto_check\": true}")
                                                    << QString() << QString() << false << 24 << qint64(1) << QString();
        // The interval is held between 1 and 720 hours, and this row and the next cover both ends.
        QTest::newRow("interval 0 counts as 1") << QByteArray("{\"manifest_url\": \"m.json\", \"check_interval_hours\": 0}")
                                                << QString() << QStringLiteral("@/m.json") << true << 1 << qint64(1) << QString();
        QTest::newRow("interval 1000 counts as 720") << QByteArray("{\"manifest_url\": \"m.json\", \"check_interval_hours\": 1000}")
                                                     << QString() << QStringLiteral("@/m.json") << true << 720 << qint64(1) << QString();
        // A value of the wrong type falls back to the default of 24 and is not pushed to a limit.
        // The negative revision likewise becomes 1.
        QTest::newRow("interval text") << QByteArray("{\"manifest_url\": \"m.json\", \"check_interval_hours\": \"six\", \"config_revision\": -4}")
                                       << QString() << QStringLiteral("@/m.json") << true << 24 << qint64(1) << QString();
        // The switch is judged by truth value, and an empty list counts as false.
        QTest::newRow("auto check off by empty list") << QByteArray("{\"manifest_url\": \"m.json\", \"auto_check\": []}")
                                                      << QString() << QStringLiteral("@/m.json") << false << 24 << qint64(1) << QString();
        // Stricter than a manifest, where the mark is accepted: here it costs the whole file, even
        // though the source in it is valid.
        QTest::newRow("byte-order mark ignores the file") << QByteArray("\xEF\xBB\xBF{\"manifest_url\": \"https://u.example/m.json\"}")
                                                          << QString() << QString() << false << 24 << qint64(1) << QString();
        // The bad byte is in an unrelated key, yet nothing of the file is used.
        QTest::newRow("not UTF-8 ignores the file") << QByteArray("{\"manifest_url\": \"https://u.example/m.json\", \"x\": \"\xff\"}")
                                                    << QString() << QString() << false << 24 << qint64(1) << QString();
        QTest::newRow("malformed JSON") << QByteArray("{\"manifest_url\": ") << QString() << QString() << false << 24 << qint64(1) << QString();
        // The variable replaces only the source, after trimming. The release page still comes from
        // the file.
        QTest::newRow("environment wins") << QByteArray("{\"manifest_url\": \"https://u.example/m.json\", \"release_page_url\": \"https://u.example/r\"}")
                                          << QStringLiteral(" https://env.example/m.json ") << QStringLiteral("https://env.example/m.json")
                                          << true << 24 << qint64(1) << QStringLiteral("https://u.example/r");
        // Only the page is lost. In a manifest the same address refuses everything.
        QTest::newRow("bad release page dropped") << QByteArray("{\"manifest_url\": \"m.json\", \"release_page_url\": \"http://u.example/r\"}")
                                                  << QString() << QStringLiteral("@/m.json") << true << 24 << qint64(1) << QString();
    }
    void configuration_file() {
        QFETCH(QByteArray, file);
        QFETCH(QString, env_manifest);
        QFETCH(QString, manifest);
        QFETCH(bool, auto_check);
        QFETCH(int, interval);
        QFETCH(qint64, revision);
        QFETCH(QString, release);
        QTemporaryDir root;
        if (!file.isEmpty()) write_update_file(root.filePath(UPDATE_CONFIG_FILE_NAME), file);
        if (!env_manifest.isEmpty()) qputenv("VELMORA_UPDATE_MANIFEST_URL", env_manifest.toUtf8());
        const UpdateConfig config = load_update_config(root.path());
        // Cleared before the first comparison, because a failing QCOMPARE leaves the test at once
        // and the variable would then leak into the next rows.
        qunsetenv("VELMORA_UPDATE_MANIFEST_URL");
        // The temporary folder isn't known yet when the rows are built, so its place is marked
        // with "@" and filled in here.
        QCOMPARE(config.manifest_url, QString(manifest).replace(u'@', root.path()));
        QCOMPARE(config.auto_check, auto_check);
        QCOMPARE(config.check_interval_hours, interval);
        QCOMPARE(config.config_revision, revision);
        QCOMPARE(config.release_page_url, release);
    }

    void local_sources() {
        QTemporaryDir root;
        write_update_file(root.filePath(QStringLiteral("m.json")), "{\"version_code\": 59, \"notes\": \" new \"}");
        WorkerOutcome path = run_update_worker(root.filePath(QStringLiteral("m.json")));
        QVERIFY2(path.manifest, qPrintable(path.failure));
        QCOMPARE(path.manifest->notes, QStringLiteral("new"));
        WorkerOutcome address = run_update_worker(QUrl::fromLocalFile(root.filePath(QStringLiteral("m.json"))).toString());
        QVERIFY2(address.manifest, qPrintable(address.failure));
        write_update_file(root.filePath(QStringLiteral("big.json")), update_manifest_of_size(MAX_MANIFEST_BYTES + 1));
        // The size cap holds for local files as well as for downloads.
        QCOMPARE(run_update_worker(root.filePath(QStringLiteral("big.json"))).failure, MANIFEST_TOO_LARGE_MESSAGE);
        QVERIFY(!run_update_worker(root.filePath(QStringLiteral("missing.json"))).failure.isEmpty());
        QCOMPARE(run_update_worker(QStringLiteral("  ")).failure, MANIFEST_NOT_SET_MESSAGE);
        // An http location fails before any request.
        LocalWebServer plain(nullptr, 1, 10000);
        // The manifest on offer is a good one, so the failure can only come from the scheme of the
        // address.
        plain.routes[QStringLiteral("/m.json")] = LocalResponse{200, "OK", {}, "{\"version_code\": 59}"};
        QCOMPARE(run_update_worker(plain.url(QStringLiteral("/m.json"), false)).failure, MANIFEST_HTTPS_REQUIRED_MESSAGE);
        QVERIFY(plain.request_heads.isEmpty());
    }

    void https_sources_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("failure");  // empty: succeeds
        QTest::addColumn<qint64>("code");
        // The cap is inclusive: this size passes and one byte more fails. The padding keeps both
        // manifests valid, so nothing but the length decides.
        QTest::newRow("exactly the cap") << QStringLiteral("/cap.json") << QString() << qint64(59);
        QTest::newRow("one byte past the cap") << QStringLiteral("/over.json") << MANIFEST_TOO_LARGE_MESSAGE << qint64(0);
        QTest::newRow("far past the cap") << QStringLiteral("/huge.json") << MANIFEST_TOO_LARGE_MESSAGE << qint64(0);
        QTest::newRow("byte-order mark") << QStringLiteral("/bom.json") << QString() << qint64(60);
        QTest::newRow("redirect within https") << QStringLiteral("/moved.json") << QString() << qint64(60);
        QTest::newRow("redirect to http") << QStringLiteral("/downgrade.json") << MANIFEST_HTTPS_REQUIRED_MESSAGE << qint64(0);
        QTest::newRow("schema 2") << QStringLiteral("/schema2.json") << QStringLiteral("未対応の更新マニフェストschemaです: 2") << qint64(0);
        // "*" accepts any message that isn't empty, since its wording may come from the network
        // library.
        QTest::newRow("not found") << QStringLiteral("/nothing.json") << QStringLiteral("*") << qint64(0);
    }
    void https_sources() {
        // A machine without a working openssl skips these rows and does not fail them.
        if (!tls.valid) QSKIP("openssl could not make a certificate");
        QFETCH(QString, path);
        QFETCH(QString, failure);
        QFETCH(qint64, code);
        LocalWebServer plain(nullptr, 1, 20000);
        // Code 99 appears nowhere else, so a manifest fetched over http would be easy to
        // recognise.
        plain.routes[QStringLiteral("/m.json")] = LocalResponse{200, "OK", {}, "{\"version_code\": 99}"};
        LocalWebServer server(&tls, 2, 20000);
        server.routes[QStringLiteral("/cap.json")] = LocalResponse{200, "OK", {}, update_manifest_of_size(MAX_MANIFEST_BYTES)};
        server.routes[QStringLiteral("/over.json")] = LocalResponse{200, "OK", {}, update_manifest_of_size(MAX_MANIFEST_BYTES + 1)};
        server.routes[QStringLiteral("/huge.json")] = LocalResponse{200, "OK", {}, update_manifest_of_size(16 * MAX_MANIFEST_BYTES)};
        server.routes[QStringLiteral("/bom.json")] = LocalResponse{200, "OK", {}, "\xEF\xBB\xBF{\"version_code\": 60}"};
        // The target needs the server's own address, so this route can be set only once the server
        // exists. Following it leads to the manifest with code 60, the code the row expects.
        server.routes[QStringLiteral("/moved.json")] =
            LocalResponse{302, "Found", {{"Location", server.url(QStringLiteral("/bom.json")).toUtf8()}}, {}};
        server.routes[QStringLiteral("/downgrade.json")] =
            LocalResponse{302, "Found", {{"Location", plain.url(QStringLiteral("/m.json"), false).toUtf8()}}, {}};
        server.routes[QStringLiteral("/schema2.json")] = LocalResponse{200, "OK", {}, "{\"schema\": 2, \"version_code\": 60}"};
        UpdateFetchOptions options;
        // Makes the certificate made for the test acceptable to this one fetch. The next test
        // leaves it out and expects a failure.
        options.extra_ca_certificates = {tls.certificate};
        const WorkerOutcome outcome = run_update_worker(server.url(path), options);
        if (failure.isEmpty()) {
            QVERIFY2(outcome.manifest, qPrintable(outcome.failure));
            QCOMPARE(outcome.manifest->version_code, code);
        } else if (failure == QStringLiteral("*")) {
            QVERIFY(!outcome.manifest);
            QVERIFY(!outcome.failure.isEmpty());
        } else {
            QCOMPARE(outcome.failure, failure);
        }
        // The http hop is never taken.
        QVERIFY(plain.request_heads.isEmpty());
        // The first request of the row; for the redirect rows that is the one before the redirect.
        // value(0) gives an empty head if none arrived, so the checks below fail cleanly.
        const QByteArray head = server.request_heads.value(0);
        QVERIFY2(head.contains("\r\nUser-Agent: Velmora-Update-Checker/1.0"), head.constData());
        QVERIFY2(head.contains("\r\nAccept: application/json"), head.constData());
    }

    void untrusted_certificate_fails() {
        if (!tls.valid) QSKIP("openssl could not make a certificate");
        LocalWebServer server(&tls, 1, 20000);
        server.routes[QStringLiteral("/m.json")] = LocalResponse{200, "OK", {}, "{\"version_code\": 60}"};
        // The same kind of server as above, but with default options, so nothing vouches for its
        // certificate.
        const WorkerOutcome outcome = run_update_worker(server.url(QStringLiteral("/m.json")));
        QVERIFY(!outcome.manifest);
        QVERIFY(!outcome.failure.isEmpty());
        // The connection has to break during the TLS handshake, before any HTTP request is sent.
        QVERIFY(server.request_heads.isEmpty());
    }

    void interruption_silences_the_worker() {
        // Time-outs are held between 2 and 8 seconds: 100 becomes 8, and 0.5 becomes 2 on the next
        // line. These workers are never started.
        QCOMPARE(UpdateCheckWorker(QString(), 100.0).timeout_seconds(), 8.0);
        QCOMPARE(UpdateCheckWorker(QString(), 0.5).timeout_seconds(), 2.0);
        // A listener that accepts and never answers: the read waits until
        // the cancel, which ends it long before the network time-out.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        // The listener doesn't speak TLS and sends nothing, so the handshake hangs. The longest
        // time-out, 8 seconds, leaves the widest gap between an end by cancel and an end by
        // time-out.
        UpdateCheckWorker worker(QStringLiteral("https://127.0.0.1:%1/m.json").arg(silent.serverPort()), 8.0);
        QSignalSpy succeeded(&worker, &UpdateCheckWorker::succeeded);
        QSignalSpy failed(&worker, &UpdateCheckWorker::failed);
        worker.start();
        // Cancelling only after the connection has arrived makes sure that the worker is in the
        // middle of its request. The second condition stops the wait early if the worker has
        // already ended.
        QTRY_VERIFY(silent.hasPendingConnections() || worker.isFinished());
        QElapsedTimer clock;
        clock.start();
        worker.cancel();
        // wait() blocks this thread without running its event loop, so the cancel has to take
        // effect without any help from here.
        QVERIFY(worker.wait(30000));
        // Well below the 8 s time-out the read would otherwise wait out.
        QVERIFY2(clock.elapsed() < 7000, qPrintable(QString::number(clock.elapsed())));
        // Delivers signals that may still be queued for this thread; without it the check below
        // could pass too early.
        QCoreApplication::processEvents();
        QVERIFY(succeeded.isEmpty() && failed.isEmpty());
    }
};

// Runs with a QCoreApplication only: the tests need an event loop for the sockets but no windows,
// so they also run without a display.
QTEST_GUILESS_MAIN(TestUpdateChecker)
#include "tst_update_checker.moc"
