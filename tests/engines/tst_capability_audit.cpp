// The capability audit on engine folders made at test time (shell scripts
// that answer the queries and write tiny outputs, with hash manifests and
// release evidence), and one live audit of the system's own ffmpeg.
#include "support/test_time.h"
#include "engine_fixtures.h"
#include "engines/capability_audit.h"

#include "core/clock.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using namespace velmora::engines;
using namespace velmora::testing;

namespace {

// The default configuration of a script engine. The release evidence test writes this same text
// into configure.txt, so the evidence and the engine agree on how the engine was built.
const QString LGPL_CONFIG = QStringLiteral("--enable-shared --enable-libopenh264");
// For the extension rows this replaces the LGPL text. It names libx264 and libx265, and the tests
// add the same two names to the encoder table, so what is configured and what is listed match.
const QString GPL_CONFIG = QStringLiteral("--enable-shared --enable-gpl --enable-libx264 --enable-libx265");
const QString LGPL_LICENSE = QStringLiteral("GNU Lesser General Public License version 2.1 or later");

// What a script engine answers.
struct ScriptEngine {
    // write_evidence() has this same version written out in its version.txt. Change both together,
    // or the evidence no longer describes the engine it belongs to.
    QString version = QStringLiteral("5.1-test");
    QString probe_version;  // empty: the same as `version`
    QString configuration = LGPL_CONFIG;
    QString license = LGPL_LICENSE;
    // Perspective is left out on purpose of the standard engine: the tests expect it to be
    // reported as "not listed" there, and as a fault when it does appear. The passing test counts
    // four filter runs for this list, so a new name here may change its total.
    QStringList filters{"colorchannelmixer", "gblur", "lutyuv", "setparams", "tpad"};
    // The first three are tested with an encode and a decode each. The audit reads aac from the
    // table too but does not test it, which the passing test and the lazy encoder test both rely
    // on.
    QStringList encoders{"libopenh264", "prores_ks", "ffv1", "aac"};
    // Any run whose arguments contain this text fails.
    QString fail_pattern = QStringLiteral("@never@");
};

// Builds the shell script that plays ffmpeg or ffprobe. It logs its arguments, answers the
// identity queries and the two tables, then checks the failure pattern, and last writes an output
// file. The queries exit before the pattern check, so a pattern can break smoke runs but not the
// tables or the version.
QByteArray engine_script(const QString &name, const ScriptEngine &spec, const QString &log) {
    QByteArray filters;
    // The doubled backslash leaves a backslash and an n in the script, which the shell's printf
    // turns into a line break. The names end up inside a quoted printf format, so they must hold
    // no percent sign and no single quote.
    for (const QString &f : spec.filters) filters += " ... " + f.toUtf8() + " V->V test\\n";
    QByteArray encoders;
    for (const QString &e : spec.encoders) encoders += " V....D " + e.toUtf8() + " test\\n";
    // Only ffprobe takes the separate version. With probe_version "6.0" the folder answers
    // 5.1-test from ffmpeg and 6.0 from ffprobe, which is the mismatch one of the rows needs.
    const QString version = name == "ffprobe" && !spec.probe_version.isEmpty() ? spec.probe_version : spec.version;
    // The log line comes first, so a run that fails later is still counted. The empty loop over
    // the arguments leaves the last one in $last, which is taken as the output path unless it is
    // "-". Twenty rounds of ten digits then append 200 bytes to it. The log path and the texts
    // stand in single quotes, so none of them may contain one.
    return "#!/bin/sh\n"
           "echo \"$*\" >> '" + log.toUtf8() + "'\n"
           "case \"$1\" in\n"
           "  -version) echo '" + name.toUtf8() + " version " + version.toUtf8() + " Copyright (c) test'; exit 0;;\n"
           "  -buildconf) printf '  configuration:\\n    %s\\n' '" + spec.configuration.toUtf8() + "'; exit 0;;\n"
           "  -L) echo '" + spec.license.toUtf8() + "'; exit 0;;\n"
           "esac\n"
           "if [ \"$2\" = \"-filters\" ]; then printf 'Filters:\\n  T.. = Timeline\\n" + filters + "'; exit 0; fi\n"
           "if [ \"$2\" = \"-encoders\" ]; then printf 'Encoders:\\n V..... = Video\\n ------\\n" + encoders + "'; exit 0; fi\n"
           "case \"$*\" in *'" + spec.fail_pattern.toUtf8() + "'*) echo 'test failure' >&2; exit 1;; esac\n"
           "for last; do :; done\n"
           "if [ \"$last\" != \"-\" ]; then i=0; while [ $i -lt 20 ]; do printf '0123456789' >> \"$last\"; i=$((i+1)); done; fi\n"
           "exit 0\n";
}

// An engine folder; answers the runs logged so far.
struct EngineFolder {
    QString root;
    QString log;
    EnginePaths paths;

    // Writes both programs into the folder and fills in the paths the audit takes. Nothing is run
    // here, so the log does not exist until the audit starts a first process.
    EngineFolder(const QString &folder, EngineKind kind, const ScriptEngine &spec, const QString &source = SOURCE_BUNDLED) {
        root = folder;
        // The log lies beside the folder and not in it: hashes() takes in each file of the folder,
        // and a log in there would change with every run.
        log = folder + ".log";
        for (const QString name : {"ffmpeg", "ffprobe"}) {
            write_bytes(folder + "/" + name, engine_script(name, spec, log));
            // Without the execute permission the system refuses to start the script, and the audit
            // would see a launch failure instead of the prepared answers.
            QFile::setPermissions(folder + "/" + name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        paths = EnginePaths{kind, folder, folder + "/ffmpeg", folder + "/ffprobe", source, std::nullopt};
    }
    // Each process adds one line, so the size of the list is the number of processes started. A
    // missing log means that none ran. Skipping empty parts drops the piece after the last line
    // break, which would otherwise count as one run too many.
    QStringList runs() const {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // Digests of the files as they are at the time of the call. A test that wants a fault takes
    // them first and changes the folder afterwards. A test that writes a manifest into the folder
    // takes them before that, so the manifest does not list itself.
    OrderedMap<QString> hashes() const {
        OrderedMap<QString> out;
        for (const QFileInfo &entry : QDir(root).entryInfoList(QDir::Files)) out.insert(entry.fileName(), file_sha256_hex(entry.filePath()));
        return out;
    }
};

// With no message given, the code alone decides. A given message must equal the whole text of the
// finding, so the tests that pass one also pin its wording.
bool has_issue(const EngineAudit &audit, const QString &code, const QString &message = {}) {
    for (const auto &issue : audit.issues)
        if (issue.code == code && (message.isEmpty() || issue.message == message)) return true;
    return false;
}

// Text for failed checks: each finding as severity, code and message, so that a failing row shows
// what the audit found instead.
QString issue_list(const EngineAudit &audit) {
    QStringList out;
    for (const auto &issue : audit.issues) out << issue.severity + ":" + issue.code + ":" + issue.message;
    return out.join(" | ");
}

// Short limits that suffice for shell scripts. All other options keep their defaults, among them
// the overall start budget, which the deadline test expects to read as 20.0s in a message.
AuditOptions quick() {
    AuditOptions options;
    options.timeout = 5.0;
    options.smoke_timeout = 5.0;
    return options;
}

// Release evidence files for an engine of the program folder.
void write_evidence(const QString &app, const QString &kind_folder, const QString &configure, bool common, bool exports,
                    const QString &extra = {}) {
    // The evidence lies next to the program folder: an engine in app/program/ffmpeg-lgpl has its
    // files in app/licenses/FFmpeg-LGPL.
    const QString folder = app + "/licenses/" + kind_folder;
    write_bytes(folder + "/version.txt", "ffmpeg version 5.1-test Copyright\nffprobe version 5.1-test Copyright\n");
    write_bytes(folder + "/configure.txt", ("configuration: " + configure + "\n").toUtf8());
    QByteArray info = "release build\n";
    // The two profile lines are switched separately because they carry different weight. Without
    // the common line the evidence is not used at all; without the export line it is used, but it
    // vouches for no encoder.
    if (common) info += "Common filter smoke profile: " + COMMON_FILTER_SMOKE_PROFILE.toUtf8() + "\n";
    if (exports) info += "Export profile smoke profile: " + EXPORT_PROFILE_SMOKE_PROFILE.toUtf8() + "\n";
    info += extra.toUtf8();
    write_bytes(folder + "/FFMPEG_BUILD_INFO.txt", info);
}

// What the runner does with the runs of one test, at the start and when the
// test is made again.
enum class Outcome { Real, TimeOut, Fail };

// Stands between the audit and the real programs. Runs that match the pattern get a made-up
// result, and all others go on to the script engine, so one test can time out without any waiting.
struct ScriptedRunner {
    QString pattern;  // the runs whose arguments contain this text
    Outcome at_start = Outcome::Real;
    Outcome on_recheck = Outcome::Real;
    // The test sets this between the audit and the second check. From then on on_recheck applies
    // and the time-outs are recorded.
    bool rechecking = false;
    QList<double> recheck_timeouts;  // time-outs of the runs made again

    Runner runner() {
        // The function keeps a pointer to this object, not a copy. The object must therefore
        // outlive the options that hold the runner, and a later change of rechecking takes effect
        // in runners handed out before.
        return [this](const QString &exe, const QStringList &args, double timeout, const QString &cwd) {
            // Recorded before the outcome is chosen, so runs with a made-up result count as well.
            // The engine's own log never sees those.
            if (rechecking) recheck_timeouts << timeout;
            // The arguments are joined with blanks, so a pattern may span two of them: "-c:v ffv1"
            // matches the option followed by its value.
            const Outcome outcome = !args.join(' ').contains(pattern) ? Outcome::Real
                                    : rechecking                       ? on_recheck
                                                                       : at_start;
            if (outcome == Outcome::Real) return run_tool(exe, args, timeout, cwd);
            ToolResult result;
            result.executable = exe;
            result.arguments = args;
            // A time-out looks like a killed process: code -9, the flag set and no error text. A
            // failure has code 1 and an error text, which the test later looks for in the
            // verdict's detail.
            result.returncode = outcome == Outcome::TimeOut ? -9 : 1;
            result.timed_out = outcome == Outcome::TimeOut;
            result.stderr_text = outcome == Outcome::TimeOut ? QString() : QStringLiteral("Unknown encoder or filter");
            // The time-out comes in seconds and the duration is in milliseconds: a limit of 5.0
            // gives 5000, as if the run had used up all its time.
            result.duration_ms = outcome == Outcome::TimeOut ? timeout * 1000.0 : 5.0;
            return result;
        };
    }
};

// Finds a verdict by the name used in the test rows: "basic" for the basic run, else a filter,
// else an encoder. It returns a reference into the audit, so it shows later changes and must not
// outlive the audit.
const CapabilityTest &verdict_of(const EngineAudit &audit, const QString &test) {
    if (test == "basic") return audit.basic_smoke;
    if (audit.filter_tests.count(test)) return audit.filter_tests.at(test);
    return audit.encoder_tests.at(test);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The class has no fields: each test makes its own folders and options, so
// the order of the tests does not matter.
class TestCapabilityAudit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The baseline the other tests depart from: an unchanged script engine, with digests taken
    // from its own files, must come out available without any help from release evidence.
    void passing_engine_is_available() {
        QTemporaryDir dir;
        EngineFolder engine(dir.filePath("lgpl"), EngineKind::LGPL, ScriptEngine{});
        const EngineAudit audit = audit_engine(engine.paths, engine.hashes(), quick());
        QVERIFY2(audit.available, qPrintable(issue_list(audit)));
        QCOMPARE(audit.status, QStringLiteral("available"));
        QCOMPARE(audit.version, QStringLiteral("5.1-test"));
        QCOMPARE(audit.license_mode, QStringLiteral("lgpl"));
        QVERIFY(!audit.static_evidence_used);
        QCOMPARE(audit.basic_smoke.detail, QStringLiteral("generated a one-frame rawvideo NUT file"));
        QCOMPARE(audit.filter_tests.at("gblur").detail, QStringLiteral("smoke passed"));
        // An audited name that the engine does not list still gets a verdict, so a lookup by name
        // finds an entry and not a gap.
        QCOMPARE(audit.filter_tests.at("perspective").detail, QStringLiteral("not listed"));
        QCOMPARE(audit.encoder_tests.at("libopenh264").detail, QStringLiteral("A/V encode and full decode passed"));
        QCOMPARE(audit.encoder_tests.at("h264_nvenc").detail, QStringLiteral("not listed"));
        QCOMPARE(int(audit.encoder_tests.size()), int(AUDITED_ENCODERS.size()));
        // The legend line " V..... = Video" of the encoder table has the same shape as an entry,
        // with "=" where the name stands. It must not be read as an encoder, while aac from a real
        // line must be.
        QVERIFY(!audit.listed_encoders.count("=") && audit.listed_encoders.count("aac"));
        QCOMPARE(audit.binary_sha256.keys(), (QStringList{"ffmpeg", "ffprobe"}));
        // Six identity queries, the basic run, four filters, three encoders
        // with their decodes.
        QCOMPARE(engine.runs().size(), 6 + 1 + 4 + 3 * 2);
    }

    void verdicts_and_issues_data() {
        // The kind travels as an int because a plain int needs no type registration with Qt. The
        // test turns it back into an EngineKind.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");  // what the row changes
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("codes");
        // The license text stays the LGPL one here. Only the option --enable-gpl gives the build
        // away, and the license mode must follow the option.
        QTest::newRow("standard engine built with GPL") << int(EngineKind::LGPL) << "configuration"
                                                        << "--enable-gpl --enable-libopenh264" << "invalid"
                                                        << QStringList{"lgpl_forbidden_option", "lgpl_license_unverified"};
        QTest::newRow("standard engine lists perspective") << int(EngineKind::LGPL) << "filter" << "perspective" << "invalid"
                                                           << QStringList{"lgpl_gpl_filters"};
        QTest::newRow("extension built nonfree") << int(EngineKind::GPL) << "configuration"
                                                 << GPL_CONFIG + " --enable-nonfree" << "invalid"
                                                 << QStringList{"gpl_license_unverified"};
        // Leaving out a required filter gives two findings, one for the missing name and one for
        // the test that could not pass.
        QTest::newRow("extension without perspective") << int(EngineKind::GPL) << "drop-filter" << "perspective" << "invalid"
                                                       << QStringList{"gpl_filters_missing", "gpl_filter_smoke_failed"};
        QTest::newRow("versions differ") << int(EngineKind::LGPL) << "probe_version" << "6.0" << "invalid"
                                         << QStringList{"version_mismatch"};
        QTest::newRow("common filter missing") << int(EngineKind::LGPL) << "drop-filter" << "gblur" << "invalid"
                                               << QStringList{"common_filters_missing", "common_filter_smoke_failed"};
        // A component whose test fails is unavailable alone; the engine and
        // its other components stay.
        QTest::newRow("common filter fails") << int(EngineKind::LGPL) << "fail" << "lutyuv=" << "available"
                                             << QStringList{"common_filter_smoke_failed"};
        // Of the runs on a standard engine only the basic one has "rawvideo" among its arguments.
        // Unlike a failing filter or encoder, its failure makes the whole engine invalid.
        QTest::newRow("basic run fails") << int(EngineKind::LGPL) << "fail" << "rawvideo" << "invalid"
                                         << QStringList{"basic_smoke_failed"};
        QTest::newRow("extension encoder fails") << int(EngineKind::GPL) << "fail" << "libx265" << "available"
                                                 << QStringList{"gpl_encoder_smoke_failed"};
        // The field "none" matches none of the changes in the test, so the extension runs as
        // prepared. The empty list of codes asks for an audit without any finding.
        QTest::newRow("extension passes") << int(EngineKind::GPL) << "none" << "" << "available" << QStringList{};
    }
    void verdicts_and_issues() {
        QFETCH(int, kind);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, status);
        QFETCH(QStringList, codes);
        ScriptEngine spec;
        // The extension differs from the standard engine in four answers: configuration, license,
        // one more filter and two more encoders.
        if (EngineKind(kind) == EngineKind::GPL) {
            spec.configuration = GPL_CONFIG;
            spec.license = "GNU General Public License";
            spec.filters << "perspective";
            spec.encoders << "libx264" << "libx265";
        }
        // The row's change comes after the settings of the kind. A configuration therefore
        // replaces the whole text, and dropping perspective finds the name already in the list.
        if (field == "configuration") spec.configuration = value;
        if (field == "filter") spec.filters << value;
        if (field == "drop-filter") spec.filters.removeAll(value);
        if (field == "probe_version") spec.probe_version = value;
        if (field == "fail") spec.fail_pattern = value;
        QTemporaryDir dir;
        EngineFolder engine(dir.filePath("engine"), EngineKind(kind), spec);
        const EngineAudit audit = audit_engine(engine.paths, engine.hashes(), quick());
        QCOMPARE(audit.status, status);
        // The listed codes must be present, but further findings are allowed. A row without codes
        // is stricter: there no finding at all may appear.
        for (const QString &code : codes) QVERIFY2(has_issue(audit, code), qPrintable(code + " missing in " + issue_list(audit)));
        if (codes.isEmpty()) QVERIFY2(audit.issues.empty(), qPrintable(issue_list(audit)));
        // This configuration has both --enable-gpl and --enable-nonfree. The mode must read
        // "nonfree", so that option outranks the GPL one.
        if (field == "configuration" && value.contains("nonfree")) QCOMPARE(audit.license_mode, QStringLiteral("nonfree"));
        if (field == "configuration" && EngineKind(kind) == EngineKind::LGPL) QCOMPARE(audit.license_mode, QStringLiteral("gpl"));
        if (field == "fail" && value == "libx265") {
            // The script ends with code 1 when the pattern matches, and that code has to show up
            // in the detail. The neighbours libx264 and perspective stay usable, which shows that
            // one failed encoder does not spread.
            QVERIFY(audit.encoder_tests.at("libx265").detail.startsWith("encode failed: exit=1;"));
            QVERIFY(!audit.encoder_tests.at("libx265").timed_out);
            QVERIFY(!audit.encoder_available("libx265"));
            QVERIFY(audit.encoder_available("libx264"));
            QVERIFY(audit.filter_available("perspective"));
        }
        if (field == "fail" && value == "lutyuv=") {
            QVERIFY(!audit.filter_available("lutyuv"));
            QVERIFY(audit.filter_available("gblur"));
            QVERIFY(audit.encoder_available("ffv1"));
        }
        // Nothing ran out of time here: there is nothing to make again.
        QVERIFY(!audit.has_unfinished_tests());
    }

    void integrity_faults_start_no_process_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // The changed file differs in one letter and keeps its length, so only the digest can tell
        // the two apart.
        QTest::newRow("changed DLL") << "changed" << "hash_mismatch" << "SHA-256 mismatch for avcodec-59.dll";
        QTest::newRow("extra DLL") << "extra" << "unmanifested_binary"
                                   << "binary is absent from the expected hash manifest: swscale-6.dll";
        // The test enters this name in capitals and the message has it in small letters: manifest
        // names are compared without regard to case.
        QTest::newRow("manifest entry without file") << "missing" << "manifest_binary_missing"
                                                     << "manifested binary is missing: avformat-59.dll";
        QTest::newRow("malformed digest") << "malformed" << "invalid_expected_hash" << "invalid expected SHA-256 for ffprobe";
        QTest::newRow("empty manifest") << "empty" << "unmanifested_binary"
                                        << "binary is absent from the expected hash manifest: ffmpeg";
    }
    // Any fault between the folder and its digests must stop the audit before a program of the
    // folder is started, since a program that does not match its digest must not run at all.
    void integrity_faults_start_no_process() {
        QFETCH(QString, fault);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QTemporaryDir dir;
        EngineFolder engine(dir.filePath("lgpl"), EngineKind::LGPL, ScriptEngine{});
        write_bytes(engine.root + "/avcodec-59.dll", "library");
        // Taken after the library is written and before the fault is made, so the digests match
        // the folder in all but the one point under test.
        OrderedMap<QString> hashes = engine.hashes();
        if (fault == "changed") write_bytes(engine.root + "/avcodec-59.dll", "librarz");
        if (fault == "extra") write_bytes(engine.root + "/swscale-6.dll", "scaler");
        // The digest is well formed, 64 hexadecimal digits, so the missing file is the only thing
        // wrong with this entry. The "abc" of the next case is too short and tests the form
        // itself.
        if (fault == "missing") hashes.insert("AVFORMAT-59.DLL", QString(64, 'a'));
        if (fault == "malformed") hashes.insert("ffprobe", "abc");
        if (fault == "empty") hashes = OrderedMap<QString>();
        const EngineAudit audit = audit_engine(engine.paths, hashes, quick());
        QVERIFY2(has_issue(audit, code, message), qPrintable(issue_list(audit)));
        QCOMPARE(audit.status, QStringLiteral("invalid"));
        QVERIFY(!audit.available);
        QCOMPARE(audit.basic_smoke.detail, QStringLiteral("engine integrity validation failed before executable launch"));
        // The script logs before it does anything else, so an empty list proves that not even a
        // version query was made.
        QVERIFY2(engine.runs().isEmpty(), "no engine process may start after an integrity fault");
    }

    void release_evidence_data() {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<bool>("used");
        QTest::newRow("sound evidence") << "sound" << true;
        QTest::newRow("template word in any case") << "template" << false;
        QTest::newRow("release blocker") << "blocker" << false;
        QTest::newRow("no common filter line") << "no-common" << false;
        // Without the export line the evidence still counts for the engine and its common filters,
        // but the encoders are left without a verdict in their favour.
        QTest::newRow("common line without export line") << "no-export" << true;
        QTest::newRow("not UTF-8") << "binary" << false;
    }
    void release_evidence() {
        QFETCH(QString, shape);
        QFETCH(bool, used);
        QTemporaryDir dir;
        const QString app = dir.filePath("app");
        // The folder layout matters here: the evidence is looked up under the same app folder that
        // holds program/ffmpeg-lgpl.
        EngineFolder engine(app + "/program/ffmpeg-lgpl", EngineKind::LGPL, ScriptEngine{});
        write_evidence(app, "FFmpeg-LGPL", LGPL_CONFIG, shape != "no-common", shape != "no-export",
                       shape == "template" ? "TeMpLaTe placeholder\n" : shape == "blocker" ? "release-blocker\n" : "");
        // Replaces the sound configure.txt written just before. The bytes 0xff and 0xfe never
        // occur in UTF-8, so the file cannot be decoded.
        if (shape == "binary") write_bytes(app + "/licenses/FFmpeg-LGPL/configure.txt", "configuration: \xff\xfe\n");
        AuditOptions options = quick();
        // Allows the audit to take sound evidence in place of its own runs. With evidence it
        // cannot use, it falls back to asking the engine.
        options.startup_fast = true;
        const EngineAudit audit = audit_engine(engine.paths, engine.hashes(), options);
        QCOMPARE(audit.static_evidence_used, used);
        if (!used) {
            // A lower bound is enough: the six queries show that the evidence was set aside. The
            // checks below read attested verdicts, so these rows end here.
            QVERIFY2(engine.runs().size() >= 6, "without sound evidence the six identity queries run");
            return;
        }
        QVERIFY2(engine.runs().isEmpty(), qPrintable(engine.runs().join(" / ")));
        QVERIFY2(audit.available, qPrintable(issue_list(audit)));
        QCOMPARE(audit.basic_smoke.detail, QStringLiteral("exact-hash release/installer smoke attestation"));
        QCOMPARE(audit.filter_tests.at("gblur").detail, QStringLiteral("exact-hash release/installer common-filter attestation"));
        // An attested filter is available but not marked as tested, so a reader of the audit can
        // tell a vouched-for component from one that ran on this machine.
        QVERIFY(audit.filter_tests.at("gblur").available && !audit.filter_tests.at("gblur").tested);
        // The engine itself is available in this case, yet none of its encoders may be offered: no
        // run was made and the evidence says nothing about them.
        if (shape == "no-export") {
            QCOMPARE(audit.encoder_tests.at("prores_ks").detail, QStringLiteral("not listed"));
            QCOMPARE(audit.encoder_tests.at("ffv1").detail, QStringLiteral("not listed"));
            QCOMPARE(audit.encoder_tests.at("libopenh264").detail, QStringLiteral("queued"));
            for (const QString name : {"prores_ks", "ffv1", "libopenh264"}) QVERIFY(!audit.encoder_tests.at(name).available);
        } else {
            QCOMPARE(audit.encoder_tests.at("libopenh264").detail, QStringLiteral("exact-hash release/installer encoder attestation"));
            QVERIFY(audit.encoder_tests.at("ffv1").available);
            // Even complete evidence does not vouch for a hardware encoder that this engine does
            // not offer.
            QVERIFY(!audit.encoder_tests.at("h264_nvenc").available);
        }
    }

    // Being listed is not enough. With the smoke tests switched off, the six queries still run,
    // but the engine stays invalid and its encoders read "not tested".
    void smoke_not_requested() {
        QTemporaryDir dir;
        EngineFolder engine(dir.filePath("lgpl"), EngineKind::LGPL, ScriptEngine{});
        AuditOptions options = quick();
        options.run_smoke = false;
        const EngineAudit audit = audit_engine(engine.paths, engine.hashes(), options);
        QCOMPARE(audit.status, QStringLiteral("invalid"));
        QVERIFY(has_issue(audit, "smoke_not_run", "capabilities remain disabled until bounded smoke tests complete"));
        QCOMPARE(audit.basic_smoke.detail, QStringLiteral("smoke tests were not requested"));
        QCOMPARE(audit.encoder_tests.at("ffv1").detail, QStringLiteral("not tested"));
        QCOMPARE(engine.runs().size(), 6);
    }

    void spent_deadline_fails_every_test() {
        QTemporaryDir dir;
        EngineFolder engine(dir.filePath("lgpl"), EngineKind::LGPL, ScriptEngine{});
        // The clock jumps past the deadline as soon as the encoder table is asked for.
        std::atomic<double> offset{0.0};
        AuditOptions options = quick();
        // Real time plus an offset. Raising the offset to 1000 s puts the clock far beyond the
        // start budget without any waiting. Both functions refer to local variables, so the audit
        // must end within this test.
        options.clock = [&] { return monotonic_seconds() + offset.load(); };
        options.runner = [&](const QString &exe, const QStringList &args, double timeout, const QString &cwd) {
            // The clock jumps before the query is passed on, and the query still runs and returns
            // its table. The time is thus used up exactly between the identity queries and the
            // first smoke test.
            if (args.contains("-encoders")) offset = 1000.0;
            return run_tool(exe, args, timeout, cwd);
        };
        EngineAudit audit = audit_engine(engine.paths, engine.hashes(), options);
        // A spent budget is a time-out: nothing is known against the engine.
        QCOMPARE(audit.status, QStringLiteral("unconfirmed"));
        QVERIFY(!audit.available);
        QVERIFY(audit.basic_smoke.detail.contains("FFmpeg audit global deadline exhausted"));
        QVERIFY(audit.filter_tests.at("gblur").detail.contains("FFmpeg audit global deadline exhausted"));
        QVERIFY(audit.encoder_tests.at("ffv1").detail.contains("FFmpeg audit global deadline exhausted"));
        QVERIFY(audit.basic_smoke.timed_out && audit.encoder_tests.at("ffv1").timed_out);
        QVERIFY(!has_issue(audit, "basic_smoke_failed"));
        QVERIFY(has_issue(audit, "smoke_timed_out", "smoke test did not finish within its time limit: basic engine run"));
        // The budget of 20.0 s is the default that quick() leaves alone. The message has to name
        // it, so a new default needs a change here too.
        QVERIFY(has_issue(audit, "audit_deadline_cleanup_overrun",
                          "audit exceeded its 20.0s start budget while bounded processes were cleaned up"));
        // Six runs are the queries alone: once the budget is spent, a smoke test is marked as
        // timed out without starting its process.
        QCOMPARE(engine.runs().size(), 6);

        // Made again with a budget of its own, every test passes.
        offset = 0.0;
        // These options have neither the shifted clock nor the wrapped runner, so the check starts
        // with a fresh budget. The call returns the new verdicts and also writes them into the
        // audit, which is why the audit is not const.
        const RecheckedVerdicts verdicts = recheck_unfinished_tests(audit, quick());
        QVERIFY(verdicts.basic_smoke && verdicts.basic_smoke->available);
        QCOMPARE(int(verdicts.filter_tests.size()), 4);
        QVERIFY2(audit.available, qPrintable(issue_list(audit)));
        QCOMPARE(audit.status, QStringLiteral("available"));
        // The findings are brought in line with the new verdicts. An old time-out message must not
        // outlive the test it speaks of.
        QVERIFY(!has_issue(audit, "smoke_timed_out"));
        QVERIFY(audit.encoder_available("ffv1") && audit.filter_available("gblur"));
    }

    // A test that runs out of time at the start is no verdict: its component
    // is unfinished and everything else of the engine stays usable; made
    // again with the longest smoke bound it passes, fails for real (and is
    // reported as such, the engine still standing unless it is the basic
    // run) or runs out of time once more (and still says so).
    void unfinished_test_made_again_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("pattern");        // the runs of the test
        QTest::addColumn<QString>("test");           // whose verdict
        QTest::addColumn<QString>("start_status");   // of the engine after the start
        QTest::addColumn<QString>("other");          // a component that passed all along
        QTest::addColumn<int>("on_recheck");
        QTest::addColumn<QString>("final_status");
        QTest::addColumn<QString>("final_code");     // the finding after the check, "" for none
        QTest::addColumn<int>("recheck_runs");
        const int passes = int(Outcome::Real), fails = int(Outcome::Fail), again = int(Outcome::TimeOut);
        const int lgpl = int(EngineKind::LGPL), gpl = int(EngineKind::GPL);
        // The basic run decides about the engine, so its time-out leaves the whole engine
        // "unconfirmed". In the rows for a filter or an encoder the engine is "available" from the
        // start.
        QTest::newRow("basic run, passes") << lgpl << "rawvideo" << "basic" << "unconfirmed" << "gblur" << passes
                                           << "available" << "" << 1;
        QTest::newRow("basic run, fails") << lgpl << "rawvideo" << "basic" << "unconfirmed" << "gblur" << fails
                                          << "invalid" << "basic_smoke_failed" << 1;
        QTest::newRow("basic run, out of time again") << lgpl << "rawvideo" << "basic" << "unconfirmed" << "gblur"
                                                      << again << "unconfirmed" << "smoke_timed_out" << 1;
        QTest::newRow("common filter, passes") << lgpl << "gblur=" << "gblur" << "available" << "lutyuv" << passes
                                               << "available" << "" << 1;
        QTest::newRow("common filter, fails") << lgpl << "gblur=" << "gblur" << "available" << "lutyuv" << fails
                                              << "available" << "common_filter_smoke_failed" << 1;
        // Two runs, the encode and then the decode of its output. The pattern with "-c:v " in
        // front catches the encode; the decode is not expected to carry that option.
        QTest::newRow("export encoder, passes") << lgpl << "-c:v ffv1" << "ffv1" << "available" << "prores_ks" << passes
                                                << "available" << "" << 2;
        QTest::newRow("extension filter, passes") << gpl << "-vf perspective" << "perspective" << "available" << "libx264"
                                                  << passes << "available" << "" << 1;
        QTest::newRow("extension encoder, passes") << gpl << "-c:v libx265" << "libx265" << "available" << "libx264"
                                                   << passes << "available" << "" << 2;
        // One run instead of two: after a failed encode there is nothing to decode. The same holds
        // for an encode that runs out of time again.
        QTest::newRow("extension encoder, fails") << gpl << "-c:v libx265" << "libx265" << "available" << "libx264"
                                                  << fails << "available" << "gpl_encoder_smoke_failed" << 1;
        QTest::newRow("extension encoder, out of time again") << gpl << "-c:v libx265" << "libx265" << "available"
                                                              << "libx264" << again << "available" << "smoke_timed_out" << 1;
    }
    void unfinished_test_made_again() {
        QFETCH(int, kind);
        QFETCH(QString, pattern);
        QFETCH(QString, test);
        QFETCH(QString, start_status);
        QFETCH(QString, other);
        QFETCH(int, on_recheck);
        QFETCH(QString, final_status);
        QFETCH(QString, final_code);
        QFETCH(int, recheck_runs);
        ScriptEngine spec;
        if (EngineKind(kind) == EngineKind::GPL) {
            spec.configuration = GPL_CONFIG;
            spec.license = "GNU General Public License";
            spec.filters << "perspective";
            spec.encoders << "libx264" << "libx265";
        }
        QTemporaryDir dir;
        EngineFolder engine(dir.filePath("engine"), EngineKind(kind), spec);
        // The remaining fields keep their defaults, so the object starts in the first phase, where
        // each matching run times out.
        ScriptedRunner scripted{pattern, Outcome::TimeOut, Outcome(on_recheck)};
        AuditOptions options = quick();
        options.runner = scripted.runner();
        EngineAudit audit = audit_engine(engine.paths, engine.hashes(), options);

        QCOMPARE(audit.status, start_status);
        QVERIFY(verdict_of(audit, test).timed_out);
        QVERIFY(!verdict_of(audit, test).available);
        QVERIFY2(verdict_of(audit, other).available, qPrintable(issue_list(audit)));
        const QString label = test == "basic" ? QStringLiteral("basic engine run") : test;
        QVERIFY2(has_issue(audit, "smoke_timed_out", "smoke test did not finish within its time limit: " + label),
                 qPrintable(issue_list(audit)));
        // A time-out is reported, but not with the severity of an error, because nothing has been
        // proved against the engine yet.
        QVERIFY2(audit.errors().isEmpty(), qPrintable(issue_list(audit)));
        QVERIFY(audit.has_unfinished_tests());
        // Read hopefully, the component may be offered once it is made again.
        const auto offered = [&](VerdictReading reading) {
            // The basic run is no component that could be offered. For it the question goes to a
            // filter that passed: read strictly it is held back, because the engine as a whole is
            // unconfirmed.
            return test == "basic" ? audit.filter_available(other, reading)
                   : audit.filter_tests.count(test) ? audit.filter_available(test, reading)
                                                    : audit.encoder_available(test, reading);
        };
        QVERIFY(!offered(VerdictReading::Passed));
        QVERIFY(offered(VerdictReading::PassedOrUnfinished));

        const int runs_before = engine.runs().size();
        // The new runner below points to the same object, so this switch decides what the second
        // check sees and starts the recording of time-outs.
        scripted.rechecking = true;
        AuditOptions again;
        again.smoke_timeout = RECHECK_SMOKE_TIMEOUT;
        again.audit_deadline = RECHECK_AUDIT_DEADLINE;
        again.runner = scripted.runner();
        const RecheckedVerdicts verdicts = recheck_unfinished_tests(audit, again);
        // Only the unfinished test ran again, with the longest smoke bound.
        QCOMPARE(scripted.recheck_timeouts.size(), recheck_runs);
        // Both runs of an encoder test must get the full 8 seconds. The overall deadline of the
        // check therefore must not cut the second one short.
        for (double timeout : scripted.recheck_timeouts) QCOMPARE(timeout, 8.0);
        // Made-up results start no process. A row that fails again records one run but adds no
        // line to the engine's log, hence the upper bound instead of an exact number.
        QVERIFY(engine.runs().size() - runs_before <= recheck_runs);
        // Another time-out is returned as a verdict too, so the result is empty only when there
        // was nothing to run or the check was cancelled.
        QVERIFY(!verdicts.empty());
        QCOMPARE(audit.status, final_status);
        QCOMPARE(audit.available, final_status == "available");
        const CapabilityTest &after = verdict_of(audit, test);
        QCOMPARE(after.available, Outcome(on_recheck) == Outcome::Real);
        QCOMPARE(after.timed_out, Outcome(on_recheck) == Outcome::TimeOut);
        // When the test passes at last, the earlier time-out finding has to go as well: the list
        // must be empty, not merely free of errors.
        if (final_code.isEmpty()) QVERIFY2(audit.issues.empty(), qPrintable(issue_list(audit)));
        else QVERIFY2(has_issue(audit, final_code), qPrintable(issue_list(audit)));
        if (Outcome(on_recheck) == Outcome::Fail) {
            QVERIFY2(after.detail.contains("exit=1;") && after.detail.contains("Unknown encoder or filter"),
                     qPrintable(after.detail));
            QVERIFY(!has_issue(audit, "smoke_timed_out"));
        }
        // The component that passed all along is kept, unless the basic run
        // failed and took the engine with it.
        QCOMPARE(verdict_of(audit, other).available, true);
        // A test that timed out again stays open and may be made again later. Passing and failing
        // both settle it.
        QCOMPARE(audit.has_unfinished_tests(), Outcome(on_recheck) == Outcome::TimeOut);
        // A second check has nothing left to do once the test settled.
        if (Outcome(on_recheck) != Outcome::TimeOut) {
            // The record is cleared first, so the emptiness below speaks of the second check
            // alone: it returns no verdict and starts no run. Rows that timed out again are left
            // out, since they still have a run to make.
            scripted.recheck_timeouts.clear();
            QVERIFY(recheck_unfinished_tests(audit, again).empty());
            QVERIFY(scripted.recheck_timeouts.isEmpty());
        }
    }

    // A verdict stored while the check ran (a lazy hardware test) is newer
    // than the one made again; a cancelled check changes nothing.
    void rechecked_verdicts_keep_newer_ones() {
        // The audit is put together by hand, without an engine folder, because applying verdicts
        // works on stored results alone and starts nothing.
        EngineAudit audit(EngineKind::LGPL);
        audit.installed = true;
        audit.basic_smoke = CapabilityTest{true, true, true, "generated", 1.0};
        // The last value marks the verdict as timed out. It is the mark that tells an unfinished
        // test from a failed one, as the real failure stored below leaves it unset.
        CapabilityTest unfinished{true, true, false, "exit=-9; timeout; no diagnostic output", 4000.0, true};
        audit.filter_tests["gblur"] = unfinished;
        audit.encoder_tests["h264_nvenc"] = unfinished;
        _add_issue(audit, "warning", "smoke_timed_out", "smoke test did not finish within its time limit: gblur");
        audit.available = true;
        // Replaces the unfinished verdict with a real failure, as if a lazy test had ended while
        // the check was still running.
        audit.encoder_tests["h264_nvenc"] = CapabilityTest{true, true, false, "encode failed: exit=1; no driver", 2.0};
        RecheckedVerdicts verdicts;
        verdicts.filter_tests["gblur"] = CapabilityTest{true, true, true, "smoke passed", 3.0};
        verdicts.encoder_tests["h264_nvenc"] = CapabilityTest{true, true, true, "short A/V encode passed", 3.0};
        // Both new verdicts claim a pass. The one for gblur is taken because the stored one is
        // still a time-out. The one for h264_nvenc is dropped because a settled verdict has taken
        // its place.
        apply_rechecked_verdicts(audit, verdicts);
        QVERIFY(audit.filter_available("gblur"));
        QCOMPARE(audit.encoder_tests.at("h264_nvenc").detail, QStringLiteral("encode failed: exit=1; no driver"));
        QVERIFY(!has_issue(audit, "smoke_timed_out"));
        QCOMPARE(audit.status, QStringLiteral("available"));

        // Gives the audit something to make again, so the empty result below comes from the
        // cancellation and not from a lack of work.
        audit.filter_tests["lutyuv"] = unfinished;
        CancelEvent cancel;
        cancel.set();
        AuditOptions options;
        options.cancel_event = &cancel;
        audit.paths = EnginePaths{EngineKind::LGPL, "/nowhere", "/nowhere/ffmpeg", "/nowhere/ffprobe", SOURCE_BUNDLED,
                                  std::nullopt};
        QVERIFY(recheck_unfinished_tests(audit, options).empty());
        QVERIFY(audit.filter_tests.at("lutyuv").timed_out);
    }

    void cancellation_before_and_during() {
        QTemporaryDir dir;
        EngineFolder engine(dir.filePath("lgpl"), EngineKind::LGPL, ScriptEngine{});
        CancelEvent event;
        event.set();
        AuditOptions options = quick();
        options.cancel_event = &event;
        // The event is set before the call, so the audit has to end as cancelled without starting
        // a single query.
        const EngineAudit before = audit_engine(engine.paths, engine.hashes(), options);
        QCOMPARE(before.status, QStringLiteral("cancelled"));
        QVERIFY(before.cancelled && !before.available);
        QVERIFY(has_issue(before, "audit_cancelled"));
        QVERIFY(engine.runs().isEmpty());

        event.clear();
        int calls = 0;
        options.cancel_event = nullptr;
        // Turns true once the log holds six lines, that is after the identity queries and before
        // the smoke tests are through. The first audit started nothing, so the count begins with
        // this one.
        options.cancel_requested = [&] { return engine.runs().size() >= 6 && ++calls > 0; };
        const EngineAudit during = audit_engine(engine.paths, engine.hashes(), options);
        QCOMPARE(during.status, QStringLiteral("cancelled"));
        // The callback keeps answering yes for as long as the audit asks, but the cancellation may
        // be reported only once.
        QCOMPARE(int(std::count_if(during.issues.begin(), during.issues.end(),
                                   [](const AuditIssue &i) { return i.code == "audit_cancelled"; })),
                 1);
    }

    void lazy_encoder_tests() {
        QTemporaryDir dir;
        ScriptEngine spec;
        spec.encoders << "h264_nvenc";
        EngineFolder engine(dir.filePath("lgpl"), EngineKind::LGPL, spec);
        EngineAudit audit = audit_engine(engine.paths, engine.hashes(), quick());
        QVERIFY(audit.available);
        // Taken after the start audit, so the checks below count only what a lazy test starts.
        const int runs = engine.runs().size();

        // The name is trimmed and put in small letters before it is used, as the verdict is stored
        // under "aac". The script lists this encoder, yet it is refused because it is not among
        // the audited ones.
        const CapabilityTest aac = audit_encoder_capability(audit, " AAC ");
        QCOMPARE(aac.detail, QStringLiteral("encoder is outside the audited allowlist"));
        QCOMPARE(audit.encoder_tests.at("aac").detail, aac.detail);
        // This name passes the allowlist but is missing from the engine's table. Like the refused
        // one it gets its answer without a process, as the unchanged run count shows.
        const CapabilityTest qsv = audit_encoder_capability(audit, "h264_qsv");
        QCOMPARE(qsv.detail, QStringLiteral("not listed"));
        QVERIFY(!qsv.tested);
        QCOMPARE(engine.runs().size(), runs);

        double used_timeout = 0.0;
        const CapabilityTest nvenc = audit_encoder_capability(
            audit, "h264_nvenc", 8.0, [&](const QString &exe, const QStringList &args, double timeout, const QString &cwd) {
                used_timeout = timeout;
                return run_tool(exe, args, timeout, cwd);
            });
        QVERIFY(nvenc.available);
        QCOMPARE(nvenc.detail, QStringLiteral("short A/V encode passed"));
        // The caller asks for 8 seconds but the run gets 3: a lazy hardware test has an upper
        // limit of its own, whatever longer time is passed in.
        QCOMPARE(used_timeout, 3.0);
        QVERIFY(audit.encoder_available("h264_nvenc"));

        CancelEvent cancel;
        cancel.set();
        const CapabilityTest cancelled = audit_encoder_capability(audit, "h264_nvenc", 8.0, {}, &cancel);
        QCOMPARE(cancelled.detail, QStringLiteral("encoder audit cancelled"));
        // The cancelled attempt replaces the pass stored a moment ago, so the encoder is no longer
        // offered until it is tested again.
        QVERIFY(!audit.encoder_available("h264_nvenc"));

        EngineAudit missing(EngineKind::LGPL);
        // The encoder is listed but the engine was never found usable. The verdict keeps the
        // listing and names the engine as the reason, not the encoder.
        missing.listed_encoders = {"h264_mf"};
        const CapabilityTest unavailable = audit_encoder_capability(missing, "h264_mf");
        QCOMPARE(unavailable.detail, QStringLiteral("engine is unavailable"));
        QVERIFY(unavailable.listed);
    }

    // ---- both engines ----------------------------------------------------

    void dual_outcomes_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("lgpl_status");
        QTest::addColumn<QStringList>("lgpl_codes");
        QTest::addColumn<QString>("gpl_status");
        QTest::addColumn<QStringList>("gpl_codes");
        // The two engines are not judged alike: a missing standard engine is a finding, while a
        // missing extension is a normal state and gives none.
        QTest::newRow("nothing installed") << "none" << "not_installed" << QStringList{"lgpl_engine_missing"}
                                           << "not_installed" << QStringList{};
        // One of two programs makes the extension "incomplete", which differs from not being
        // installed. The standard engine beside it is not affected.
        QTest::newRow("extension with ffmpeg only") << "gpl-partial" << "available" << QStringList{} << "incomplete"
                                                    << QStringList{"gpl_engine_incomplete"};
        QTest::newRow("packaged engine without manifest") << "no-manifest" << "invalid" << QStringList{"hash_manifest_missing"}
                                                          << "not_installed" << QStringList{};
        QTest::newRow("source tree engine without manifest") << "no-manifest-dev" << "available"
                                                             << QStringList{"hash_manifest_missing"} << "not_installed"
                                                             << QStringList{};
        QTest::newRow("invalid manifest") << "bad-manifest" << "invalid" << QStringList{"hash_manifest_invalid"}
                                          << "not_installed" << QStringList{};
        QTest::newRow("development cache root invalid") << "bad-dev-root" << "invalid"
                                                        << QStringList{"development_engine_root_invalid"} << "not_installed"
                                                        << QStringList{};
    }
    void dual_outcomes() {
        QFETCH(QString, layout);
        QFETCH(QString, lgpl_status);
        QFETCH(QStringList, lgpl_codes);
        QFETCH(QString, gpl_status);
        QFETCH(QStringList, gpl_codes);
        QTemporaryDir dir;
        EnvGuard env;
        // The folder is never created, so a search through PATH finds nothing. Without this, an
        // ffmpeg on the test machine would stand in for the missing engine and change the expected
        // states.
        env.set("PATH", dir.filePath("empty-path"));  // no system tools to fall back on
        const QString app = dir.filePath("app");
        QDir().mkpath(app);
        std::optional<EngineFolder> standard;
        if (layout != "none") {
            standard.emplace(app + "/program/ffmpeg-lgpl", EngineKind::LGPL, ScriptEngine{});
            // All other layouts with an engine get a manifest, including the one with the bad
            // development root, so that the fault named by the row is the only one.
            if (layout != "no-manifest" && layout != "no-manifest-dev") {
                Json files = Json::object();
                // The digests are read before manifest.json is written, so the manifest holds the
                // two programs and not itself.
                for (const auto &[name, digest] : standard->hashes()) files[name.toStdString()] = digest.toStdString();
                if (layout == "bad-manifest") files["ffprobe"] = "zz";
                Json manifest = Json::object();
                manifest["files"] = files;
                write_bytes(app + "/program/ffmpeg-lgpl/manifest.json", QByteArray::fromStdString(json_dump(manifest)));
            }
        }
        if (layout == "gpl-partial") write_bytes(app + "/program/ffmpeg-gpl/ffmpeg", "x");
        // A relative path is not accepted as a development root. The engine in the app folder is
        // intact, but it must not be started in place of the refused one.
        if (layout == "bad-dev-root") env.set("VELMORA_DEV_FFMPEG_LGPL_ROOT", "relative/cache");
        DualAuditOptions options;
        options.app_root = app;
        // The two development layouts run as a source tree and all others as a packaged program.
        // This alone makes the same missing manifest a warning in one row and a blocking fault in
        // the other.
        options.frozen = layout != "no-manifest-dev" && layout != "bad-dev-root";
        options.audit.timeout = 5.0;
        const DualFFmpegAudit audit = audit_dual_engines(options);
        QCOMPARE(audit.lgpl->status, lgpl_status);
        QCOMPARE(audit.gpl->status, gpl_status);
        for (const QString &code : lgpl_codes) QVERIFY2(has_issue(*audit.lgpl, code), qPrintable(issue_list(*audit.lgpl)));
        for (const QString &code : gpl_codes) QVERIFY2(has_issue(*audit.gpl, code), qPrintable(issue_list(*audit.gpl)));
        // Stricter than the check of the codes: an extension for which the row names no finding
        // must have none at all.
        if (gpl_codes.isEmpty()) QVERIFY2(audit.gpl->issues.empty(), qPrintable(issue_list(*audit.gpl)));
        if (layout == "no-manifest") {
            QVERIFY(has_issue(*audit.lgpl, "hash_manifest_missing", "LGPL engine hash manifest is missing"));
            QVERIFY2(standard->runs().isEmpty(), "a blocked audit starts no process");
        }
        if (layout == "no-manifest-dev") {
            // Without a required manifest the fault is only a warning.
            QCOMPARE(audit.lgpl->issues.front().severity, QStringLiteral("warning"));
        }
        if (layout == "gpl-partial") QVERIFY(audit.lgpl->hash_manifest_verified);
        if (layout == "bad-dev-root") {
            QVERIFY2(standard->runs().isEmpty(), "a refused development cache starts no process");
            QCOMPARE(audit.lgpl->basic_smoke.detail, QStringLiteral("manifest validation failed before executable launch"));
        }
        QVERIFY(!audit.audited_at_utc.isEmpty());
    }

    void caller_provided_hashes() {
        QTemporaryDir dir;
        EnvGuard env;
        env.set("PATH", dir.filePath("empty-path"));
        const QString app = dir.filePath("app");
        EngineFolder standard(app + "/program/ffmpeg-lgpl", EngineKind::LGPL, ScriptEngine{});
        DualAuditOptions options;
        options.app_root = app;
        options.frozen = true;  // no manifest file: the caller's digests stand in
        options.audit.timeout = 5.0;
        options.expected_hashes["LGPL"] = standard.hashes();
        DualFFmpegAudit audit = audit_dual_engines(options);
        QVERIFY2(audit.lgpl->available, qPrintable(issue_list(*audit.lgpl)));
        // The field normally holds the path of a manifest. With digests from the caller there is
        // no file, so a fixed word marks where they came from.
        QCOMPARE(audit.lgpl->hash_manifest_path, QStringLiteral("caller-provided"));
        QVERIFY(audit.lgpl->hash_manifest_verified);

        OrderedMap<QString> wrong = standard.hashes();
        // Well formed but wrong, so the audit has to reach the comparison with the file instead of
        // rejecting the form of the digest.
        wrong.insert("ffprobe", QString(64, 'b'));
        options.expected_hashes["LGPL"] = wrong;
        audit = audit_dual_engines(options);
        QCOMPARE(audit.lgpl->status, QStringLiteral("invalid"));
        QVERIFY(has_issue(*audit.lgpl, "hash_mismatch", "SHA-256 mismatch for ffprobe"));
        QVERIFY(!audit.lgpl->hash_manifest_verified);
    }

    void dual_cancelled() {
        QTemporaryDir dir;
        EnvGuard env;
        env.set("PATH", dir.filePath("empty-path"));
        const QString app = dir.filePath("app");
        EngineFolder standard(app + "/program/ffmpeg-lgpl", EngineKind::LGPL, ScriptEngine{});
        CancelEvent cancel;
        cancel.set();
        DualAuditOptions options;
        options.app_root = app;
        // In a source tree the missing manifest does not block the audit, so the empty log can
        // only come from the cancellation.
        options.frozen = false;
        options.audit.cancel_event = &cancel;
        const DualFFmpegAudit audit = audit_dual_engines(options);
        QCOMPARE(audit.lgpl->status, QStringLiteral("cancelled"));
        QVERIFY(audit.cancelled());
        QVERIFY(standard.runs().isEmpty());
    }

    // ---- the system's own engine ----------------------------------------

    void live_system_engine() {
        const QString ffmpeg = find_program("ffmpeg");
        if (ffmpeg.isEmpty()) QSKIP("the system has no ffmpeg");
        QTemporaryDir dir;  // an application folder that ships no engine
        DualAuditOptions options;
        options.app_root = dir.path();
        options.frozen = true;
        // The longest waits the audit accepts: on a busy machine the real
        // programs take long to list their encoders, which is no failure.
        options.audit.timeout = velmora::testing::scaled_ms(30000) / 1000.0;
        options.audit.smoke_timeout = velmora::testing::scaled_ms(8000) / 1000.0;
        options.audit.audit_deadline = velmora::testing::scaled_ms(60000) / 1000.0;
        QElapsedTimer timer;
        timer.start();
        const DualFFmpegAudit audit = audit_dual_engines(options);
        const qint64 elapsed = timer.elapsed();
        QVERIFY2(audit.lgpl->available, qPrintable(issue_list(*audit.lgpl) + " " + audit.lgpl->basic_smoke.detail));
        QCOMPARE(audit.lgpl->paths->source, SOURCE_SYSTEM);
        // A system engine has no manifest to be checked against. This is reported, but it must not
        // block the engine, as the check for availability above shows.
        QVERIFY2(has_issue(*audit.lgpl, "hash_manifest_unavailable"), qPrintable(issue_list(*audit.lgpl)));
        QVERIFY(!has_issue(*audit.lgpl, "lgpl_license_unverified"));
        // The checks above hold for any usable build. Those below need GPL parts such as libx264
        // and perspective, so another build ends the test here.
        if (audit.lgpl->license_mode != "gpl") QSKIP("the system ffmpeg is not a GPL build");
        QVERIFY2(audit.gpl->available, qPrintable(issue_list(*audit.gpl)));
        // One system program may serve as both engines. The audit then describes the same build
        // twice, and the function must recognise that.
        QVERIFY(shares_one_system_build(audit));
        const CapabilityMap caps = audit.capabilities();
        for (const QString key : {"color_adjust", "temperature_tint", "background_blur", "drop_shadow", "perspective"})
            QVERIFY2(caps.value(key), qPrintable(key));
        QVERIFY(caps.value("encoder_libx264"));
        QVERIFY(audit.gpl->encoder_available("libx264"));
        QVERIFY(audit.lgpl->encoder_available("ffv1"));
        QVERIFY(!caps.value("encoder_h264_nvenc"));  // no NVIDIA driver on the test machine
        qInfo("live dual audit: %lld ms", elapsed);
    }
};

// Supplies a main() with an application object but no window system, so the tests also run on a
// machine without a display. The moc file has to follow because the test class is declared in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestCapabilityAudit)
#include "tst_capability_audit.moc"
