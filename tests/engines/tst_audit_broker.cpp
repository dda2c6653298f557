// The audit broker: where a request may lie, what it may hold, which
// executable it may name, and the broker run as a process (exit codes,
// response files, time-outs, a second run on the same request, an engine
// that ends with a killed broker), plus the editor's side of the protocol.
//
// This test program doubles as the broker: started with the broker switch it
// runs the broker with the folder of its own (unresolved) path as the
// application root, so a link to it inside a temporary application folder
// makes that folder the trusted root.
#include "engine_fixtures.h"
#include "engines/audit_broker.h"
#include "engines/tool_runner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace velmora;
using namespace velmora::engines;
using namespace velmora::testing;

namespace {

// Gives an empty string for a path that does not exist, so call it only on folders already made.
QString canonical(const QString &path) { return QFileInfo(path).canonicalFilePath(); }

void make_script(const QString &path, const QByteArray &body) {
    write_bytes(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray request_json(const Json &request) { return QByteArray::fromStdString(json_dump(request, -1)); }

// The arguments member is written even when the list is empty, but timeout is left out without a
// value, which lets a test reach the broker's own default.
Json request_for(const QString &executable, const QStringList &arguments = {}, std::optional<double> timeout = std::nullopt) {
    Json request = Json::object();
    request["schema"] = 1;
    request["executable"] = executable.toStdString();
    Json list = Json::array();
    for (const QString &a : arguments) list.push_back(a.toStdString());
    request["arguments"] = list;
    if (timeout) request["timeout"] = *timeout;
    return request;
}

// A file that cannot be opened gives a null value, which differs from the object a test expects.
Json read_json(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Json();
    return json_parse(file.readAll().toStdString());
}

// A private temporary folder made the system temporary folder, an
// application root with a script engine, and broker work folders in it.
struct BrokerFixture {
    // The order of these two members matters. The folder is made before TMPDIR is changed, so it
    // lies in the real temporary folder, and env is destroyed first, so the old TMPDIR is back
    // before the folder is removed.
    QTemporaryDir base;
    EnvGuard env;
    QString temp;
    QString app;
    QString ffmpeg;
    QString ffprobe;
    QString broker;  // link to this test program inside the application root
    BrokerContext context;

    BrokerFixture() {
        // The path is resolved first because the broker refuses a request folder reached through a
        // link. On a system whose temporary folder is itself a link, the requests would otherwise
        // be refused as outside the temp root.
        temp = canonical(base.path()) + "/tmp";
        QDir().mkpath(temp);
        env.set("TMPDIR", temp);
        app = canonical(base.path()) + "/app";
        ffmpeg = app + "/program/ffmpeg-lgpl/ffmpeg";
        ffprobe = app + "/program/ffmpeg-lgpl/ffprobe";
        // Both echo lines run before the case, so even a sleeping engine has already written to
        // stdout and stderr. exec replaces the shell, so the process that sleeps keeps the pid
        // written by the pid branch and receives the kill itself. sleep is named by its full path
        // because the broker sets PATH to the engine folder alone.
        make_script(ffmpeg, "echo \"engine $*\"\necho \"cwd=$(pwd -P) PATH=$PATH\" >&2\n"
                            "case \"$1\" in\n"
                            "  fail) exit 3;;\n"
                            "  sleep) exec /bin/sleep 30;;\n"
                            "  pid) echo $$ > \"$2\"; exec /bin/sleep 30;;\n"
                            "esac\nexit 0\n");
        make_script(ffprobe, "exit 0\n");
        broker = app + "/velmora";
        // A link and not a copy: the broker takes its root from the path it was started by, so
        // this one gets app as its root.
        QFile::link(QCoreApplication::applicationFilePath(), broker);
        context.application_root = app;
        context.packaged = true;
    }

    // A fresh broker work folder holding `content` as request.json.
    QString work_folder(const QByteArray &content, const QString &name = {}) {
        QString folder;
        if (name.isEmpty()) {
            // mkdtemp replaces the six X in place, so it needs a writable buffer, and it creates
            // the folder for the owner only, as the location check demands.
            QByteArray pattern = QFile::encodeName(temp + "/velmora_ffmpeg_broker_XXXXXX");
            folder = QFile::decodeName(::mkdtemp(pattern.data()));
        } else {
            folder = temp + "/" + name;
            QDir().mkpath(folder);
            // mkpath follows the umask and may leave group access, which would be refused as not
            // private before the check a test is aiming at.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        write_bytes(folder + "/request.json", content);
        return folder + "/request.json";
    }

    struct Run {
        int code = -1;
        QString folder;
    };
    // The child inherits the test's environment, including the TMPDIR set by the fixture, so both
    // sides agree on the temp root. A broker that does not start, hangs or crashes gives -1, which
    // differs from the exit codes 0, 64 and 65 that the tests expect.
    Run run_broker(const QStringList &arguments) {
        QProcess process;
        process.start(broker, QStringList{BROKER_SWITCH} + arguments);
        Run run;
        if (!process.waitForFinished(velmora::testing::scaled_ms(20000))) {
            process.kill();
            // Waits for the killed process, so that it is gone before the QProcess object is
            // destroyed.
            process.waitForFinished();
            return run;
        }
        run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return run;
    }
};

// Turns the refusal into text, so one comparison covers both outcomes. Only BrokerRefusal is
// caught; another exception would escape and fail the test.
QString refusal_of_location(const QString &argument, const BrokerContext &context) {
    try {
        _validate_request_location(argument, context);
    } catch (const BrokerRefusal &e) {
        return e.message();
    }
    return QStringLiteral("accepted");
}

QString refusal_of_content(const QString &request, const BrokerContext &context) {
    try {
        _read_validated_request(request, context);
    } catch (const BrokerRefusal &e) {
        return e.message();
    }
    return QStringLiteral("accepted");
}

}  // namespace

// Each test body makes its own BrokerFixture, so folders, links and TMPDIR do not carry over from
// one test or data row to the next.
class TestAuditBroker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void location_refusals() {
        BrokerFixture f;
        const QByteArray valid = request_json(request_for(f.ffmpeg));
        QCOMPARE(refusal_of_location(f.work_folder(valid), f.context), QStringLiteral("accepted"));
        QCOMPARE(refusal_of_location("", f.context), QStringLiteral("invalid broker request path"));
        // The zero character is joined in as a QChar, because a plain string literal would end at
        // it.
        QCOMPARE(refusal_of_location(QString("a") + QChar(0) + "b", f.context), QStringLiteral("invalid broker request path"));
        // The bare prefix is not enough: something must follow it, as the mkdtemp suffix does in
        // the accepted case.
        const QString exact = f.work_folder(valid, "velmora_ffmpeg_broker_");
        QCOMPARE(refusal_of_location(exact, f.context), QStringLiteral("broker request directory has an invalid name"));
        const QString other = f.work_folder(valid, "other_broker_abc");
        QCOMPARE(refusal_of_location(other, f.context), QStringLiteral("broker request directory has an invalid name"));
        // The inner folder has a valid name, but its parent is the outer folder and not the temp
        // root, so a request folder must lie directly in the root.
        const QString nested = f.work_folder(valid, "velmora_ffmpeg_broker_outer/velmora_ffmpeg_broker_inner");
        QCOMPARE(refusal_of_location(nested, f.context),
                 QStringLiteral("broker request directory is outside the system temp root"));
        const QString renamed = QFileInfo(f.work_folder(valid)).path() + "/other.json";
        write_bytes(renamed, valid);
        QCOMPARE(refusal_of_location(renamed, f.context), QStringLiteral("broker request must be named request.json"));
        const QString missing = f.temp + "/velmora_ffmpeg_broker_gone/request.json";
        QCOMPARE(refusal_of_location(missing, f.context), QStringLiteral("broker request path is not a regular file"));

        const QString target = f.base.filePath("elsewhere.json");
        write_bytes(target, valid);
        // A normal request is made first and then swapped for a link to a valid one, so name,
        // folder and content are all in order and only the link can cause the refusal.
        const QString linked = QFileInfo(f.work_folder(valid)).path() + "/request.json";
        QFile::remove(linked);
        QVERIFY(QFile::link(target, linked));
        QCOMPARE(refusal_of_location(linked, f.context),
                 QStringLiteral("broker request must not be a symlink or reparse point"));

        // One byte over the limit. The content is only spaces, yet the answer is about size,
        // because the location step judges the file without parsing it.
        const QString big = f.work_folder(QByteArray(BROKER_MAX_REQUEST_BYTES + 1, ' '));
        QCOMPARE(refusal_of_location(big, f.context), QStringLiteral("broker request exceeds the size limit"));

        const QString shared = f.work_folder(valid);
        // Only the folder's mode is opened to the group; the request file itself stays as it was.
        QFile::setPermissions(QFileInfo(shared).path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                             QFile::WriteGroup | QFile::ExeGroup | QFile::ReadGroup);
        QCOMPARE(refusal_of_location(shared, f.context), QStringLiteral("broker request directory is not private"));
    }

    // Reaches one request by two spellings. With TMPDIR pointing at a link, the spelling through
    // the link is refused and the resolved one is accepted, so whoever writes a request must pass
    // its resolved path.
    void temp_folder_through_a_link_refuses_everything() {
        BrokerFixture f;
        const QString request = f.work_folder(request_json(request_for(f.ffmpeg)));
        const QString alias = f.base.filePath("alias");
        QVERIFY(QFile::link(f.temp, alias));
        // A second set on the same guard keeps the value saved first, so the TMPDIR from before
        // the fixture is still the one restored.
        f.env.set("TMPDIR", alias);
        const QString through_alias = alias + "/" + QFileInfo(QFileInfo(request).path()).fileName() + "/request.json";
        QCOMPARE(refusal_of_location(through_alias, f.context),
                 QStringLiteral("broker request directory is outside the system temp root"));
        QCOMPARE(refusal_of_location(request, f.context), QStringLiteral("accepted"));
    }

    void content_refusals_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        // The rows are built before a fixture exists, and each row later gets a new folder, so
        // paths are written as marks that content_refusals replaces.
        const QString ffmpeg = QStringLiteral("@FFMPEG@");
        // Starts from a request that would be accepted and applies one change, so the expected
        // refusal can come only from that change.
        auto with = [&](const std::function<void(Json &)> &change) {
            Json request = request_for(ffmpeg, {"-version"});
            change(request);
            return request_json(request);
        };
        QTest::newRow("valid") << with([](Json &) {}) << "accepted";
        // An expected text that ends in a colon and a space is compared as a prefix, since the
        // parser's own message follows it.
        QTest::newRow("not JSON") << QByteArray("{") << "invalid broker request JSON: ";
        // Without the three leading bytes this would be a valid empty object and fail later, on
        // its schema; the parse error shows that the mark is not skipped.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{}") << "invalid broker request JSON: ";
        QTest::newRow("not an object") << QByteArray("[]") << "broker request must be a JSON object";
        QTest::newRow("extra member") << with([](Json &r) { r["cwd"] = "/"; }) << "broker request contains unsupported fields";
        QTest::newRow("schema 2") << with([](Json &r) { r["schema"] = 2; }) << "unsupported broker request schema";
        QTest::newRow("schema missing") << with([](Json &r) { r.erase("schema"); }) << "unsupported broker request schema";
        // A loose conversion would turn true into 1, the supported schema, so the type has to be
        // checked as well as the value.
        QTest::newRow("schema true") << with([](Json &r) { r["schema"] = true; }) << "unsupported broker request schema";
        QTest::newRow("executable empty") << with([](Json &r) { r["executable"] = ""; }) << "invalid FFmpeg executable path";
        QTest::newRow("executable number") << with([](Json &r) { r["executable"] = 5; }) << "invalid FFmpeg executable path";
        QTest::newRow("arguments not a list") << with([](Json &r) { r["arguments"] = "-version"; }) << "invalid broker argument list";
        QTest::newRow("193 arguments") << with([](Json &r) {
            r["arguments"] = Json::array();
            for (int i = 0; i < 193; ++i) r["arguments"].push_back("a");
        }) << "invalid broker argument list";
        QTest::newRow("argument not text") << with([](Json &r) { r["arguments"].push_back(1); }) << "broker arguments must be strings";
        // The explicit length of 3 keeps the zero byte; built from the literal alone, the string
        // would be just "a".
        QTest::newRow("zero character") << with([](Json &r) { r["arguments"].push_back(std::string("a\0b", 3)); })
                                        << "invalid broker argument";
        QTest::newRow("argument too long") << with([](Json &r) { r["arguments"].push_back(std::string(8193, 'a')); })
                                           << "invalid broker argument";
        QTest::newRow("argument at the length limit")
            << with([](Json &r) { r["arguments"] = Json::array({std::string(8192, 'a')}); }) << "accepted";
        // At two limits at once: the largest count, 192, and the largest total, 192 * 256 = 49152
        // bytes.
        QTest::newRow("192 arguments of 256 characters") << with([](Json &r) {
            r["arguments"] = Json::array();
            for (int i = 0; i < 192; ++i) r["arguments"].push_back(std::string(256, 'a'));
        }) << "accepted";
        // 191 * 256 + 257 = 49153 bytes. The longer argument is far below the limit of 8192 for a
        // single one, so only the total can refuse it.
        QTest::newRow("one byte over the total") << with([](Json &r) {
            r["arguments"] = Json::array();
            for (int i = 0; i < 192; ++i) r["arguments"].push_back(std::string(256, 'a'));
            r["arguments"][100] = std::string(257, 'a');
        }) << "broker arguments exceed the size limit";
        // The total is counted in bytes: the character count would fit within 49152, the byte
        // count does not. Each argument is 14000 bytes but 7000 characters, and the answer names
        // the total, so the limit of 8192 for a single argument does not count bytes.
        QTest::newRow("multi-byte total") << with([](Json &r) {
            r["arguments"] = Json::array();
            // 7000 two-byte characters, four times: 56000 bytes, 28000 characters.
            std::string two;
            for (int i = 0; i < 7000; ++i) two += "\xC3\xA9";
            for (int i = 0; i < 4; ++i) r["arguments"].push_back(two);
        }) << "broker arguments exceed the size limit";
        QTest::newRow("timeout true") << with([](Json &r) { r["timeout"] = true; }) << "invalid broker timeout";
        QTest::newRow("timeout text") << with([](Json &r) { r["timeout"] = "5"; }) << "invalid broker timeout";
        // This file exists in the same folder as the accepted ffmpeg, so being in an engine folder
        // is not enough; the name counts too.
        QTest::newRow("ffprobe") << with([](Json &r) { r["executable"] = "@FFPROBE@"; })
                                 << "executable is outside Velmora's trusted FFmpeg engines";
        QTest::newRow("system ffmpeg") << with([](Json &r) { r["executable"] = "/usr/bin/ffmpeg"; })
                                       << "executable is outside Velmora's trusted FFmpeg engines";
        // The fixture makes no GPL folder. The place is a known one, so the answer is that the
        // folder does not exist, not that the path is outside.
        QTest::newRow("missing extension engine") << with([](Json &r) { r["executable"] = "@APP@/program/ffmpeg-gpl/ffmpeg"; })
                                                  << "FFmpeg engine directory does not exist";
    }
    void content_refusals() {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        BrokerFixture f;
        // Replaces the marks in the JSON text itself; a row without marks passes through
        // unchanged.
        content.replace("@FFMPEG@", f.ffmpeg.toUtf8()).replace("@FFPROBE@", f.ffprobe.toUtf8()).replace("@APP@", f.app.toUtf8());
        const QString request = f.work_folder(content);
        const QString answer = refusal_of_content(request, f.context);
        QVERIFY2(expected.endsWith(": ") ? answer.startsWith(expected) : answer == expected, qPrintable(answer));
    }

    // A number out of range is moved to the nearest bound and not refused: 100 becomes 30, 0
    // becomes 0.25, and 1.5 stays. Without the member the default is 8 seconds.
    void timeout_bounds_data() {
        QTest::addColumn<QByteArray>("timeout");
        QTest::addColumn<double>("expected");
        QTest::newRow("absent") << QByteArray() << 8.0;
        QTest::newRow("100") << QByteArray("100") << 30.0;
        QTest::newRow("0") << QByteArray("0") << 0.25;
        QTest::newRow("1.5") << QByteArray("1.5") << 1.5;
    }
    void timeout_bounds() {
        QFETCH(QByteArray, timeout);
        QFETCH(double, expected);
        BrokerFixture f;
        Json request = request_for(f.ffmpeg, {"-version"});
        // An empty column means that the member is left out, which is a different case from a
        // timeout of 0.
        if (!timeout.isEmpty()) request["timeout"] = timeout.toDouble();
        const BrokerRequest parsed = _read_validated_request(f.work_folder(request_json(request)), f.context);
        QCOMPARE(parsed.timeout, expected);
        QCOMPARE(parsed.executable, f.ffmpeg);
        QCOMPARE(parsed.arguments, QStringList{"-version"});
        QCOMPARE(parsed.response_path, QFileInfo(parsed.request_path).path() + "/response.json");
    }

    // The three output names must be free before the engine runs, so a used work folder cannot be
    // used again and old output is not taken for new.
    void output_slot_left_over() {
        BrokerFixture f;
        for (const QString name : {"stdout.bin", "stderr.bin", "response.json"}) {
            const QString request = f.work_folder(request_json(request_for(f.ffmpeg)));
            write_bytes(QFileInfo(request).path() + "/" + name, "old");
            QCOMPARE(refusal_of_content(request, f.context), "broker output slot already exists: " + name);
        }
        const QString request = f.work_folder(request_json(request_for(f.ffmpeg)));
        // The link's target does not exist, so a check that follows links would call the slot
        // free. The link itself has to count as taken.
        QVERIFY(QFile::link("/nonexistent", QFileInfo(request).path() + "/stdout.bin"));
        QCOMPARE(refusal_of_content(request, f.context), QStringLiteral("broker output slot already exists: stdout.bin"));
    }

    void engine_paths_must_be_plain() {
        BrokerFixture f;
        // An engine folder that is a link to a real engine is refused.
        const QString real = f.base.filePath("real-gpl");
        make_script(real + "/ffmpeg", "exit 0\n");
        // The fixture creates only the LGPL engine, so this name is free for the link.
        QVERIFY(QFile::link(real, f.app + "/program/ffmpeg-gpl"));
        QString answer;
        try {
            _validate_executable(f.app + "/program/ffmpeg-gpl/ffmpeg", f.context);
        } catch (const BrokerRefusal &e) {
            answer = e.message();
        }
        QCOMPARE(answer, QStringLiteral("FFmpeg engine directory must not be a symlink or reparse point"));
        // Dots in a path are allowed: the path is reduced to its plain form, and that form is what
        // the validator returns.
        QCOMPARE(_validate_executable(f.app + "/program/../program/ffmpeg-lgpl/ffmpeg", f.context), f.ffmpeg);
    }

    void development_cache_refused_when_packaged() {
        BrokerFixture f;
        const QString local = canonical(f.base.path()) + "/local";
        const QString engine = local + "/Velmora/DevCache/ffmpeg-lgpl/" + QString(64, 'a') + "/program/ffmpeg-lgpl";
        make_script(engine + "/ffmpeg", "exit 0\n");
        // Both variables point at this cache, so the refusal below comes from the packaged flag
        // and not from a cache that was not found.
        f.env.set("VELMORA_DEV_FFMPEG_LGPL_ROOT", engine);
        f.env.set("LOCALAPPDATA", local);
        // For a packaged application the cache check gives no result instead of throwing, so
        // _validate_executable goes on to its general refusal.
        QVERIFY(!_validate_development_cache_executable(engine + "/ffmpeg", f.context));
        QString answer;
        try {
            _validate_executable(engine + "/ffmpeg", f.context);
        } catch (const BrokerRefusal &e) {
            answer = e.message();
        }
        QCOMPARE(answer, QStringLiteral("executable is outside Velmora's trusted FFmpeg engines"));
        // From a source tree the same cache is examined, and this one is not
        // content-addressed by its metadata.
        BrokerContext source_tree = f.context;
        // Works on a copy, so the fixture's own context stays packaged.
        source_tree.packaged = false;
        try {
            _validate_development_cache_executable(engine + "/ffmpeg", source_tree);
            QFAIL("a cache without metadata must be refused");
        } catch (const BrokerRefusal &e) {
            QCOMPARE(e.message(), QStringLiteral("development FFmpeg cache metadata is missing"));
        }
    }

    // ---- the broker as a process ----------------------------------------

    void process_runs_the_engine() {
        BrokerFixture f;
        // The non-ASCII argument must survive the JSON file, the broker and the engine's command
        // line, and come back as the same UTF-8 text in stdout.bin.
        const QString request = f.work_folder(request_json(request_for(f.ffmpeg, {"-version", "é"})));
        const auto run = f.run_broker({request});
        QCOMPARE(run.code, BROKER_EXIT_OK);
        const QString folder = QFileInfo(request).path();
        const Json response = read_json(folder + "/response.json");
        // Comparing whole objects also catches a surplus member, such as an error next to a
        // successful return code.
        Json expected = Json::object();
        expected["returncode"] = 0;
        expected["timed_out"] = false;
        QVERIFY2(response == expected, json_dump(response, -1).c_str());
        QFile out(folder + "/stdout.bin");
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(out.readAll()), QStringLiteral("engine -version é\n"));
        QFile err(folder + "/stderr.bin");
        QVERIFY(err.open(QIODevice::ReadOnly));
        const QString engine_folder = QFileInfo(f.ffmpeg).path();
        // The engine runs in its own folder, with PATH reduced to that folder, whatever the test's
        // environment holds.
        QCOMPARE(QString::fromUtf8(err.readAll()), "cwd=" + engine_folder + " PATH=" + engine_folder + "\n");

        // A second run on the same request is refused; the response stays.
        const QByteArray first = QFile(folder + "/response.json").exists() ? [&] {
            QFile r(folder + "/response.json");
            r.open(QIODevice::ReadOnly);
            return r.readAll();
        }() : QByteArray();
        // The first run's outputs now fill the slots, so this run is refused. Refused content
        // normally gets a response with an error, but here that would overwrite the first answer,
        // hence the byte comparison below.
        QCOMPARE(f.run_broker({request}).code, BROKER_EXIT_REFUSED);
        QFile again(folder + "/response.json");
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), first);
    }

    // The error column has three meanings: empty for an engine that ran, a dash for no response
    // file at all, and other text for the error expected in the response.
    void process_exit_codes_data() {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        // The script exits with 3, yet the broker exits with 0: the exit code tells whether the
        // broker did its work, and the engine's own result is in the response.
        QTest::newRow("engine fails") << "fail" << 0 << "";
        QTest::newRow("content refused") << "content" << 65 << "broker request contains unsupported fields";
        // No response is written here, because the folder it would go into is the very thing that
        // was refused.
        QTest::newRow("location refused") << "location" << 65 << "-";
        QTest::newRow("no request") << "none" << 64 << "-";
        QTest::newRow("two requests") << "two" << 64 << "-";
    }
    void process_exit_codes() {
        QFETCH(QString, shape);
        QFETCH(int, code);
        QFETCH(QString, error);
        BrokerFixture f;
        // The row's shape is also the engine's first argument. Only "fail" gets as far as the
        // script, which then exits with 3; the other shapes are stopped before an engine starts.
        Json request = request_for(f.ffmpeg, {shape});
        if (shape == "content") request["cwd"] = "/";
        // The folder name lacks the required prefix, which makes the location invalid while the
        // request in it stays valid.
        QString path = f.work_folder(request_json(request), shape == "location" ? "elsewhere_abc" : QString());
        QStringList arguments{path};
        if (shape == "none") arguments.clear();
        if (shape == "two") arguments << path;
        QCOMPARE(f.run_broker(arguments).code, code);
        const QString response_path = QFileInfo(path).path() + "/response.json";
        if (error == "-") {
            QVERIFY2(!QFileInfo::exists(response_path), "a refused location or usage gets no response");
            return;
        }
        const Json response = read_json(response_path);
        if (error.isEmpty()) {
            QCOMPARE(response["returncode"].get<int>(), 3);
            QVERIFY(!response.contains("error"));
        } else {
            QCOMPARE(response["returncode"].get<int>(), -1);
            QCOMPARE(response["timed_out"].get<bool>(), false);
            QCOMPARE(json_qstring(response["error"]), error);
        }
    }

    void process_timeout() {
        BrokerFixture f;
        // 0.25 is the smallest timeout the broker keeps, and the script would sleep for 30
        // seconds, so an early end shows that the engine was killed.
        const QString request = f.work_folder(request_json(request_for(f.ffmpeg, {"sleep"}, 0.25)));
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(f.run_broker({request}).code, BROKER_EXIT_OK);
        QVERIFY2(timer.elapsed() < velmora::testing::scaled_ms_below(5000, 20000), qPrintable(QString::number(timer.elapsed())));
        const Json response = read_json(QFileInfo(request).path() + "/response.json");
        QCOMPARE(response["timed_out"].get<bool>(), true);
        // An engine ended by a signal is reported as the negative signal number, here -9.
        QCOMPARE(response["returncode"].get<int>(), -SIGKILL);
    }

    void engine_dies_with_a_killed_broker() {
        BrokerFixture f;
        const QString pid_file = f.base.filePath("engine.pid");
        // Uses the largest timeout the broker allows, so that its own time-out does not end the
        // engine before the test does.
        const QString request = f.work_folder(request_json(request_for(f.ffmpeg, {"pid", pid_file}, 30.0)));
        // Started directly and not through run_broker, which would wait for the end, while this
        // test has to kill the broker midway.
        QProcess broker;
        broker.start(f.broker, {BROKER_SWITCH, request});
        QVERIFY(broker.waitForStarted(velmora::testing::scaled_ms(30000)));
        // Waits for content and not just for the file, since the shell creates the file before
        // echo writes the pid into it.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pid_file).size() > 0, 5000);
        QFile file(pid_file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const pid_t engine = pid_t(file.readAll().trimmed().toInt());
        QVERIFY(engine > 0);
        // This sends SIGKILL, so the broker gets no chance to clean up; the engine's end must have
        // been arranged before this moment.
        broker.kill();
        QVERIFY(broker.waitForFinished(velmora::testing::scaled_ms(30000)));
        const auto running = [engine] {
            // The line has the form "812 (sleep) S ...". The name may itself hold spaces or
            // brackets, so the search is for the last bracket, here at index 10, with the state
            // letter two places on, at 12. A process that is gone has no file, and a zombie (Z)
            // has ended and only waits to be collected, so both count as not running.
            QFile stat(QStringLiteral("/proc/%1/stat").arg(engine));
            if (!stat.open(QIODevice::ReadOnly)) return false;
            const QByteArray text = stat.readAll();
            const int close = text.lastIndexOf(')');
            return close > 0 && text.at(close + 2) != 'Z';
        };
        QTRY_VERIFY2_WITH_TIMEOUT(!running(), "the engine must end with its broker", 3000);
    }

    // ---- the editor's side -------------------------------------------------

    void editor_side_round_trip() {
        BrokerFixture f;
        const QStringList command{f.broker, BROKER_SWITCH};
        const ToolResult ok = _run_tool_through_broker(command, f.ffmpeg, {"-version"}, 5.0);
        QCOMPARE(ok.returncode, 0);
        QCOMPARE(ok.stdout_text, QStringLiteral("engine -version\n"));
        QVERIFY(!ok.timed_out);
        const ToolResult failed = _run_tool_through_broker(command, f.ffmpeg, {"fail"}, 5.0);
        QCOMPARE(failed.returncode, 3);
        const ToolResult slow = _run_tool_through_broker(command, f.ffmpeg, {"sleep"}, 0.25);
        QVERIFY(slow.timed_out);
        // The broker kills the engine and answers -SIGKILL; on a busy machine
        // the editor may give up on the broker first and end it itself.
        QVERIFY2(slow.returncode == -SIGKILL || slow.returncode == -SIGTERM,
                 qPrintable(QString::number(slow.returncode)));
        // A refusal reaches the editor as return code -1, with the broker's error text in place of
        // the engine's stderr.
        const ToolResult refused = _run_tool_through_broker(command, f.ffprobe, {}, 5.0);
        QCOMPARE(refused.returncode, -1);
        QCOMPARE(refused.stderr_text, QStringLiteral("executable is outside Velmora's trusted FFmpeg engines"));
        // Only work folders are created in this temp folder, so an empty listing shows that the
        // successful, failed, timed-out and refused runs above each removed their own.
        QVERIFY2(QDir(f.temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty(),
                 "every work folder must be removed");

        // An empty command means that there is no broker to start. The answer is an error result;
        // the engine is not run directly instead.
        const ToolResult unpackaged = _run_tool_through_broker({}, f.ffmpeg, {}, 5.0);
        QCOMPARE(unpackaged.returncode, -1);
        QCOMPARE(unpackaged.stderr_text, QStringLiteral("FFmpeg audit broker is not packaged"));

        const QString pid_file = f.base.filePath("engine.pid");
        // The last argument asks whether to cancel. It says yes only once the engine has written
        // its pid, so the cancel meets a running engine and not one still starting.
        const ToolResult cancelled = _run_tool_through_broker(command, f.ffmpeg, {"pid", pid_file}, 20.0, nullptr,
                                                              [&] { return QFileInfo(pid_file).size() > 0; });
        QVERIFY(cancelled.cancelled);
        QCOMPARE(cancelled.returncode, -1);
        // The script writes its cwd line before it sleeps, so the result may carry that partial
        // stderr instead of the editor's own message.
        QVERIFY2(cancelled.stderr_text == "FFmpeg broker cancelled" || cancelled.stderr_text.startsWith("cwd="),
                 qPrintable(cancelled.stderr_text));
    }
};

int main(int argc, char **argv) {
    // Decided before the test framework sees the arguments. Whatever follows the switch is passed
    // on uncounted, so that no request, or two, reaches the broker's own usage check.
    if (argc >= 2 && QString::fromLocal8Bit(argv[1]) == BROKER_SWITCH) {
        QStringList arguments;
        for (int i = 2; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
        BrokerContext context;
        // A relative start path is completed from the current folder, and cleanPath changes only
        // the text and follows no links. Resolving the link would give the folder of the real test
        // program, where the fixture's engines do not exist.
        context.application_root =
            QFileInfo(QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[0])))).path();
        context.packaged = true;
        return audit_broker_main(arguments, context);
    }
    // Needed before the tests run, because the fixture asks the application for its own file path.
    QCoreApplication app(argc, argv);
    TestAuditBroker test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_audit_broker.moc"
