// Engine hash manifests (text and JSON forms, candidates, the installed GPL
// manifest) and block-wise, cancellable file hashing.
#include "engine_fixtures.h"
#include "engines/ffmpeg_engines.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace velmora;
using namespace velmora::engines;
using namespace velmora::testing;

namespace {

// D1 is lowercase hex, so it comes back from the loader unchanged and can be compared as it
// stands. D2 mixes cases: wherever it is expected back, the rows compare against its lowercase
// form.
const QString D1 = QString(64, 'a');
const QString D2 = QStringLiteral("0123456789ABCDEF0123456789abcdef0123456789ABCDEF0123456789abcdef");
const QString D3 = QString(64, '3');

using Hashes = QList<QPair<QString, QString>>;

// Keeps the map's iteration order, so comparing the resulting lists checks the order of the
// entries as well as their names and digests.
Hashes to_list(const OrderedMap<QString> &map) {
    Hashes out;
    for (const auto &[k, v] : map) out.append({k, v});
    return out;
}

}  // namespace

// Checks the manifest loader and the file hasher against real files below one temporary folder,
// which goes away with the test object. Tests that write manifests build a small application root,
// load it by engine kind and compare the whole result, issues included. Each test takes its own
// root, so none sees files left by another.
class TestHashManifests : public QObject {
    Q_OBJECT

    QTemporaryDir _tmp;
    int _counter = 0;

    // The counter rises before use, giving root1, root2 and so on. Only the path is made up here:
    // the folder does not exist until a test writes below it or creates it.
    QString fresh_root() { return _tmp.path() + QStringLiteral("/root%1").arg(++_counter); }

private Q_SLOTS:
    // One row per manifest shape. The expected hashes and issues are complete and in order, so an
    // extra, lost or reordered message fails the row.
    void manifest_forms_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file");  // relative to the application root
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<Hashes>("hashes");
        QTest::addColumn<QStringList>("issues");
        const QString lgpl_txt = "licenses/FFmpeg-LGPL/checksums.txt";
        const QString lgpl_json = "program/ffmpeg-lgpl/manifest.json";
        const QString gpl_json = "program/ffmpeg-gpl/manifest.json";
        const QString gpl_txt = "licenses/FFmpeg-GPL/checksums.txt";
        const QByteArray d1 = D1.toLatin1(), d2 = D2.toLatin1(), d3 = D3.toLatin1();
        const QString d2l = D2.toLower();
        const QString no_ffmpeg = "required hash is missing: ffmpeg";
        const QString no_ffprobe = "required hash is missing: ffprobe";
        const QString none = "hash manifest contains no engine binaries";

        // Comments and blank lines are skipped, the binary marker, folder and carriage return are
        // dropped, and names and digests become lowercase. README.txt has a good digest but is no
        // engine binary, so it vanishes without an issue.
        QTest::newRow("checksum tool output")
            << "lgpl" << lgpl_txt
            << QByteArray("# engine files\n\n; another comment\n" + d1 + " *program/ffmpeg-lgpl/FFMPEG\r\n" + d2 +
                          "  ffprobe   \n" + d3 + "  README.txt\n" + d3 + " avcodec-61.DLL\n")
            << Hashes{{"ffmpeg", D1}, {"ffprobe", d2l}, {"avcodec-61.dll", D3}} << QStringList{};
        // The tag is matched in either case and with or without spaces around it. The C++ escape
        // leaves a single backslash, so bin\ffmpeg must be cut at a Windows separator too.
        QTest::newRow("tagged rows") << "gpl" << gpl_txt
                                     << QByteArray("sha256 (bin\\ffmpeg) = " + d1 + "\nSHA256(ffprobe)=" + d2 + "  \n")
                                     << Hashes{{"ffmpeg", D1}, {"ffprobe", d2l}} << QStringList{};
        // Ending the name at the first closing bracket would give "dir (x". Running to the last
        // one gives "dir (x)/ffmpeg", which reduces to ffmpeg. The second row also shows that one
        // space is enough between digest and name.
        QTest::newRow("tagged name runs to the last bracket")
            << "lgpl" << lgpl_txt
            << QByteArray("SHA256 (dir (x)/ffmpeg) = " + d1 + "\n" + d2 + " ffprobe\n")
            << Hashes{{"ffmpeg", D1}, {"ffprobe", d2l}} << QStringList{};
        // The mark sits directly before the first digest, so it must be removed or that row would
        // not be recognised. The last row has no line end and still counts.
        QTest::newRow("byte-order mark") << "lgpl" << lgpl_txt
                                         << QByteArray("\xEF\xBB\xBF" + d1 + "  ffmpeg\n" + d2 + "  ffprobe")
                                         << Hashes{{"ffmpeg", D1}, {"ffprobe", d2l}} << QStringList{};
        // Rows count from 1. Rows 3 and 4 mention an engine binary without a digest and are
        // reported; row 5, "free text", mentions none and is passed over. The issues make the
        // manifest invalid although both required hashes were found.
        QTest::newRow("unrecognised rows")
            << "lgpl" << lgpl_txt
            << QByteArray(d1 + "  ffmpeg\n" + d2 + "  ffprobe\nffmpeg.exe has no digest\nnotes about swscale.DLL\nfree text\n")
            << Hashes{{"ffmpeg", D1}, {"ffprobe", d2l}}
            << QStringList{"unrecognized checksum row 3", "unrecognized checksum row 4"};
        // Row 2 repeats the digest of row 1 under a folder and is accepted silently. Row 3 gives
        // the same name, once lowercased, another digest: that is the conflict, and the first
        // digest stays.
        QTest::newRow("conflicting rows keep the first")
            << "lgpl" << lgpl_txt << QByteArray(d1 + "  ffmpeg\n" + d1 + "  dir/ffmpeg\n" + d3 + "  FFmpeg\n" + d2 + "  ffprobe\n")
            << Hashes{{"ffmpeg", D1}, {"ffprobe", d2l}} << QStringList{"conflicting SHA-256 entries for ffmpeg"};
        // An empty result reports each required name first and then the lack of any binary.
        QTest::newRow("only comments") << "lgpl" << lgpl_txt << QByteArray("# nothing\n") << Hashes{}
                                       << QStringList{no_ffmpeg, no_ffprobe, none};
        // One binary is present here, so the "contains no engine binaries" issue must not appear
        // beside the missing name.
        QTest::newRow("ffprobe missing") << "lgpl" << lgpl_txt << QByteArray(d1 + "  ffmpeg\n")
                                         << Hashes{{"ffmpeg", D1}} << QStringList{no_ffprobe};

        // A value may be the digest itself or an object holding it, and spaces around it are
        // trimmed. LICENSE has a bad digest but is no engine binary, so it is ignored; swscale.dll
        // is not required, yet its missing digest is still reported.
        QTest::newRow("json files object") << "lgpl" << lgpl_json
                                           << QByteArray(R"({"files": {"program/ffmpeg-lgpl/ffmpeg": ")" + d1 +
                                                         R"(", "ffprobe": {"sha256": " )" + d2 +
                                                         R"( "}, "LICENSE": "x", "swscale.dll": {}}})")
                                           << Hashes{{"ffmpeg", D1}, {"ffprobe", d2l}}
                                           << QStringList{"invalid SHA-256 for swscale.dll"};
        // An empty path falls back to the name, and sha256 wins over hash when both are given.
        // List entries count from 0, unlike text rows, so the number 7 is entry 1. The entry for
        // a.txt lacks a digest but raises no issue, as it names no engine binary.
        QTest::newRow("json artifacts list")
            << "gpl" << gpl_json
            << QByteArray(R"({"artifacts": [{"path": "", "name": "ffmpeg", "hash": ")" + d1 +
                          R"("}, 7, {"path": "x\\ffprobe", "sha256": ")" + d2 + R"(", "hash": "ignored"}, {"name": "a.txt"}]})")
            << Hashes{{"ffmpeg", D1}, {"ffprobe", d2l}} << QStringList{"invalid files entry 1"};
        // The two collections are not merged: ffprobe stands only under artifacts and is therefore
        // reported missing.
        QTest::newRow("json files preferred over artifacts")
            << "lgpl" << lgpl_json
            << QByteArray(R"({"files": {"ffmpeg": ")" + d1 + R"("}, "artifacts": {"ffprobe": ")" + d2 + R"("}})")
            << Hashes{{"ffmpeg", D1}} << QStringList{no_ffprobe};
        QTest::newRow("json top-level list") << "lgpl" << lgpl_json
                                             << QByteArray(R"([{"name": "ffmpeg", "sha256": ")" + d1 +
                                                           R"("}, {"name": "ffprobe", "sha256": ")" + d2 + R"("}])")
                                             << Hashes{{"ffmpeg", D1}, {"ffprobe", d2l}} << QStringList{};
        // An object with neither collection acts like an empty one. The "collection is missing"
        // issue is kept for a value of the wrong type, as in the next two rows.
        QTest::newRow("json without files") << "lgpl" << lgpl_json << QByteArray(R"({"version": 1})") << Hashes{}
                                            << QStringList{no_ffmpeg, no_ffprobe, none};
        QTest::newRow("json files not a collection")
            << "lgpl" << lgpl_json << QByteArray(R"({"files": 12})") << Hashes{}
            << QStringList{"manifest files collection is missing", no_ffmpeg, no_ffprobe, none};
        QTest::newRow("json scalar") << "lgpl" << lgpl_json << QByteArray("\"text\"") << Hashes{}
                                     << QStringList{"manifest files collection is missing", no_ffmpeg, no_ffprobe, none};
        // A bad digest for a required name is reported twice, once as invalid and once as missing,
        // because the entry is never stored. The equally bad "other" is no engine binary and stays
        // silent.
        QTest::newRow("json invalid digest") << "lgpl" << lgpl_json
                                             << QByteArray(R"({"files": {"ffmpeg": "abc", "ffprobe": ")" + d2 +
                                                           R"(", "other": "abc"}})")
                                             << Hashes{{"ffprobe", d2l}}
                                             << QStringList{"invalid SHA-256 for ffmpeg", no_ffmpeg};
        // A digest of the wrong JSON type must end in the same issues as a malformed string, not
        // in an exception.
        QTest::newRow("json number digest") << "lgpl" << lgpl_json
                                            << QByteArray(R"({"files": {"ffmpeg": 5, "ffprobe": ")" + d2 + R"("}})")
                                            << Hashes{{"ffprobe", d2l}}
                                            << QStringList{"invalid SHA-256 for ffmpeg", no_ffmpeg};
    }

    // Runs once per row above. A manifest is valid exactly when it has no issues, so validity is
    // derived from the expected list instead of being a column of its own.
    void manifest_forms() {
        QFETCH(QString, kind);
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(Hashes, hashes);
        QFETCH(QStringList, issues);
        const QString root = fresh_root();
        write_bytes(root + "/" + file, content);
        const HashManifest m = load_expected_hash_manifest(_engine_kind(kind), root);
        QVERIFY(m.found);
        // The loader reports a resolved path, so the root is resolved as well; otherwise a
        // temporary folder reached through a link would fail the comparison.
        QCOMPARE(m.path.value_or(QString()), QFileInfo(root).canonicalFilePath() + "/" + file);
        QCOMPARE(to_list(m.hashes), hashes);
        QCOMPARE(m.issues, issues);
        QCOMPARE(m.valid, issues.isEmpty());
    }

    void malformed_json() {
        const QString root = fresh_root();
        write_bytes(root + "/program/ffmpeg-lgpl/manifest.json", "{\"files\": {\"ffmpeg\": ");
        const HashManifest m = load_expected_hash_manifest(EngineKind::LGPL, root);
        QVERIFY(m.found);
        QVERIFY(!m.valid);
        QVERIFY(m.hashes.empty());
        QCOMPARE(m.issues.size(), 4);  // the parse error, the two required names, no binaries
        // Only the start is compared, since the rest of the message carries the parser's own
        // wording.
        QVERIFY(m.issues.at(0).startsWith("invalid JSON manifest: "));
        QCOMPARE(m.issues.at(1), QStringLiteral("required hash is missing: ffmpeg"));
    }

    void missing_and_unreadable() {
        const QString root = fresh_root();
        // The root has to exist, so that the result is about the absent manifest and not about an
        // absent application folder.
        QDir().mkpath(root);
        HashManifest m = load_expected_hash_manifest(EngineKind::GPL, root);
        QVERIFY(!m.found);
        QVERIFY(!m.valid);
        QVERIFY(!m.path);
        QCOMPARE(m.issues, QStringList{"hash manifest is missing"});
        // The absent path is written out as an empty string, not as null.
        QVERIFY(m.to_dict()["path"] == Json(""));

        // A folder in place of the first candidate is no candidate.
        QDir().mkpath(root + "/licenses/FFmpeg-LGPL/checksums.txt");
        QVERIFY(!load_expected_hash_manifest(EngineKind::LGPL, root).found);

        // The byte C3 opens a two-byte UTF-8 sequence, but 28 cannot continue it, so the text
        // cannot be decoded. The folder made above still occupies the first candidate's place,
        // which shows that the search moves on to the JSON file.
        write_bytes(root + "/program/ffmpeg-lgpl/manifest.json", "{\"files\": \"\xC3\x28\"}");
        m = load_expected_hash_manifest(EngineKind::LGPL, root);
        QVERIFY(m.found);
        QVERIFY(!m.valid);
        QVERIFY(m.hashes.empty());
        // A manifest that cannot be read gives one issue only. The required names are not listed
        // as missing, unlike after a JSON parse error, where they follow it.
        QCOMPARE(m.issues.size(), 1);
        QVERIFY2(m.issues.at(0).startsWith("could not read hash manifest: "), qPrintable(m.issues.at(0)));
    }

    void oversized_manifest() {
        const QString root = fresh_root();
        // The two good rows take 147 bytes, and the filler alone is as long as the limit, so the
        // file is 147 bytes too big. The filler is one long comment line: without the size check
        // the manifest would parse, so the empty hashes show it was refused first.
        QByteArray big = (D1 + "  ffmpeg\n" + D2 + "  ffprobe\n").toLatin1();
        big += QByteArray(MAX_MANIFEST_BYTES, '#');
        write_bytes(root + "/licenses/FFmpeg-LGPL/checksums.txt", big);
        const HashManifest m = load_expected_hash_manifest(EngineKind::LGPL, root);
        QVERIFY(m.found);
        QVERIFY(!m.valid);
        QVERIFY(m.hashes.empty());
        QCOMPARE(m.issues, QStringList{QStringLiteral("could not read hash manifest: file is larger than %1 bytes")
                                           .arg(MAX_MANIFEST_BYTES)});
    }

    void linked_manifest_is_not_trusted() {
        // A linked first candidate must not let the next candidate be read.
        const QString root = fresh_root();
        write_bytes(root + "/real.txt", (D1 + "  ffmpeg\n" + D2 + "  ffprobe\n").toLatin1());
        // Both the link's target and the JSON manifest below hold good hashes, so an invalid
        // result can only come from refusing the link itself.
        QVERIFY(make_link(root + "/real.txt", root + "/licenses/FFmpeg-LGPL/checksums.txt"));
        write_bytes(root + "/program/ffmpeg-lgpl/manifest.json",
                    R"({"files": {"ffmpeg": ")" + D1.toLatin1() + R"(", "ffprobe": ")" + D2.toLatin1() + R"("}})");
        const HashManifest m = load_expected_hash_manifest(EngineKind::LGPL, root);
        QVERIFY(m.found);
        QVERIFY(!m.valid);
        // The path names the link's own place, neither its target real.txt nor the next candidate.
        QVERIFY(m.path->endsWith("checksums.txt"));
        QCOMPARE(m.issues.size(), 1);
        QVERIFY(m.issues.at(0).startsWith("could not read hash manifest: "));
    }

    void candidate_order() {
        const QString root = fresh_root();
        write_bytes(root + "/licenses/FFmpeg-LGPL/checksums.txt", (D1 + "  ffmpeg\n" + D2 + "  ffprobe\n").toLatin1());
        // Were this second candidate read as well, it would add a parse error; a valid result
        // shows that the search stops at the first file found.
        write_bytes(root + "/program/ffmpeg-lgpl/manifest.json", "not json");
        HashManifest m = load_expected_hash_manifest(EngineKind::LGPL, root);
        QVERIFY(m.valid);
        QVERIFY(m.path->endsWith("licenses/FFmpeg-LGPL/checksums.txt"));

        // An install manifest, even an invalid one, hides the other two.
        write_bytes(root + "/program/ffmpeg-gpl/INSTALL_MANIFEST.json", "[");
        write_bytes(root + "/program/ffmpeg-gpl/manifest.json",
                    R"({"files": {"ffmpeg": ")" + D1.toLatin1() + R"(", "ffprobe": ")" + D2.toLatin1() + R"("}})");
        write_bytes(root + "/licenses/FFmpeg-GPL/checksums.txt", (D1 + "  ffmpeg\n" + D2 + "  ffprobe\n").toLatin1());
        m = load_expected_hash_manifest(EngineKind::GPL, root);
        QVERIFY(!m.valid);
        QVERIFY(m.path->endsWith("INSTALL_MANIFEST.json"));
        QVERIFY(m.issues.at(0).startsWith("invalid JSON manifest: "));
        // The check of the signed manifest's hash is reported even when the JSON did not parse,
        // next to the parse error.
        QVERIFY(m.issues.contains("installed GPL manifest has no valid signed_manifest_sha256"));

        // Taking away the leading candidate each time brings up the next one: the install
        // manifest, then manifest.json, then checksums.txt.
        QVERIFY(QFile::remove(root + "/program/ffmpeg-gpl/INSTALL_MANIFEST.json"));
        m = load_expected_hash_manifest(EngineKind::GPL, root);
        QVERIFY(m.valid);
        QVERIFY(m.path->endsWith("program/ffmpeg-gpl/manifest.json"));
        QVERIFY(QFile::remove(root + "/program/ffmpeg-gpl/manifest.json"));
        QVERIFY(load_expected_hash_manifest(EngineKind::GPL, root).path->endsWith("licenses/FFmpeg-GPL/checksums.txt"));
    }

    void installed_gpl_manifest_data() {
        QTest::addColumn<QString>("signed_member");  // "<absent>" leaves it out
        QTest::addColumn<QByteArray>("signed_file"); // empty: no file
        QTest::addColumn<QStringList>("issues");
        const QByteArray signed_bytes = "{\"signed\": true}\n";
        // Uppercase and padded on purpose: the member must be trimmed and compared without regard
        // to case.
        const QString good = " " + sha256_hex(signed_bytes).toUpper() + " ";
        QTest::newRow("matches") << good << signed_bytes << QStringList{};
        QTest::newRow("member absent") << "<absent>" << signed_bytes
                                       << QStringList{"installed GPL manifest has no valid signed_manifest_sha256"};
        QTest::newRow("member malformed") << "abc" << signed_bytes
                                          << QStringList{"installed GPL manifest has no valid signed_manifest_sha256"};
        // The member is well formed here, so the issue concerns the file alone. The empty byte
        // array makes the test write no signed file.
        QTest::newRow("signed file missing") << good << QByteArray()
                                             << QStringList{"installed signed GPL manifest is missing"};
        QTest::newRow("signed file changed") << good << QByteArray("{\"signed\": false}\n")
                                             << QStringList{"installed signed GPL manifest hash does not match"};
    }

    // The install manifest records the SHA-256 of a second file, the signed manifest kept under
    // licenses. The engine hashes stay correct in each row, so the issues come from that link
    // between the two files.
    void installed_gpl_manifest() {
        QFETCH(QString, signed_member);
        QFETCH(QByteArray, signed_file);
        QFETCH(QStringList, issues);
        const QString root = fresh_root();
        Json top = Json::object();
        top["files"] = Json::object({{"ffmpeg", D1.toStdString()}, {"ffprobe", D2.toStdString()}});
        if (signed_member != "<absent>") top["signed_manifest_sha256"] = signed_member.toStdString();
        write_bytes(root + "/program/ffmpeg-gpl/INSTALL_MANIFEST.json", QByteArray::fromStdString(json_dump(top)));
        if (!signed_file.isEmpty()) write_bytes(root + "/licenses/FFmpeg-GPL/installed-signed-manifest.json", signed_file);
        const HashManifest m = load_expected_hash_manifest(EngineKind::GPL, root);
        QCOMPARE(m.issues, issues);
        QCOMPARE(m.valid, issues.isEmpty());
        // A failed check makes the manifest invalid but does not discard the hashes already
        // parsed.
        QCOMPARE(m.hashes.size(), std::size_t(2));
    }

    void manifest_of_a_fake_engine() {
        // A manifest written by the common checksum tool matches what the
        // engine module hashes; one changed byte breaks the match.
        const QString root = fresh_root();
        const QString engine = root + "/program/ffmpeg-lgpl";
        make_fake_engine(engine);
        // At 4096 bytes a block this file needs 18 reads, the last one short, so the comparison
        // below covers hashing across blocks.
        write_bytes(engine + "/avutil-59.dll", QByteArray(70000, 'u'));
        QProcess tool;
        // Running inside the engine folder lets the tool print bare file names; the binary option
        // puts an asterisk before each.
        tool.setWorkingDirectory(engine);
        tool.start("sha256sum", {"--binary", "ffmpeg", "ffprobe", "avutil-59.dll"});
        QVERIFY(tool.waitForFinished(velmora::testing::scaled_ms(10000)));
        QCOMPARE(tool.exitCode(), 0);
        write_bytes(root + "/licenses/FFmpeg-LGPL/checksums.txt", tool.readAllStandardOutput());
        const HashManifest m = load_expected_hash_manifest(EngineKind::LGPL, root);
        QVERIFY2(m.valid, qPrintable(m.issues.join("; ")));
        QCOMPARE(m.hashes.keys(), (QStringList{"ffmpeg", "ffprobe", "avutil-59.dll"}));
        for (const QString &name : m.hashes.keys())
            QCOMPARE(sha256_file(engine + "/" + name, 4096), m.hashes.value(name));
        // Rewritten after the manifest was loaded, so the recorded digest still describes the old
        // content and must differ now.
        make_fake_binary(engine + "/ffprobe", "5.1-tampered");
        QVERIFY(sha256_file(engine + "/ffprobe") != m.hashes.value("ffprobe"));

        const Json d = m.to_dict();
        QStringList keys;
        for (auto it = d.begin(); it != d.end(); ++it) keys << QString::fromStdString(it.key());
        // The order is part of the check: the members come out as they were inserted, not sorted
        // by name.
        QCOMPARE(keys, (QStringList{"kind", "path", "found", "valid", "hashes", "issues"}));
        QVERIFY(d["kind"] == Json("lgpl"));
    }

    // The first two digests are the well-known ones for the empty input and "abc". The last row
    // compares 60 full blocks of 5000 bytes with hashing the same bytes in one go.
    void sha256_known_answers_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("chunk");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << QByteArray() << qint64(1048576)
                               << "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
        QTest::newRow("abc") << QByteArray("abc") << qint64(1)
                             << "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
        const QByteArray big(300000, 'q');
        QTest::newRow("many blocks") << big << qint64(5000) << sha256_hex(big);
    }

    void sha256_known_answers() {
        QFETCH(QByteArray, content);
        QFETCH(qint64, chunk);
        QFETCH(QString, digest);
        const QString path = fresh_root() + "/file.bin";
        write_bytes(path, content);
        QCOMPARE(sha256_file(path, chunk), digest);
    }

    void sha256_blocks_and_cancellation() {
        const QString path = fresh_root() + "/blocks.bin";
        write_bytes(path, QByteArray(10000, 'x'));
        // Blocks are at least 4096 bytes: 4096 + 4096 + 1808, then the end;
        // the test is asked before every read.
        int asked = 0;
        QCOMPARE(sha256_file(path, 1, nullptr, [&] { ++asked; return false; }), sha256_hex(QByteArray(10000, 'x')));
        // The fourth question comes before the read that finds the end of the file. The requested
        // block size of 1 was raised to 4096; otherwise there would be thousands of questions.
        QCOMPARE(asked, 4);

        asked = 0;
        try {
            // The first question lets one block through and the second cancels, so hashing ends
            // with more than half of the file unread.
            sha256_file(path, 4096, nullptr, [&] { return ++asked == 2; });
            QFAIL("hashing should have been cancelled");
        } catch (const AuditCancelledError &e) {
            QCOMPARE(e.message(), QStringLiteral("hashing cancelled"));
        }
        QCOMPARE(asked, 2);  // stopped within one block

        CancelEvent event;
        QVERIFY(!event.is_set());
        QCOMPARE(sha256_file(path, 4096, &event), sha256_hex(QByteArray(10000, 'x')));
        event.set();
        QVERIFY_THROWS_EXCEPTION(AuditCancelledError, sha256_file(path, 4096, &event));
        event.clear();
        // A test that cannot answer counts as a request to cancel.
        QVERIFY_THROWS_EXCEPTION(AuditCancelledError,
                                 sha256_file(path, 4096, nullptr, []() -> bool { throw std::runtime_error("x"); }));
    }

    // Either source is enough to cancel: the event or the function. With neither given, nothing is
    // cancelled.
    void cancellation_test_inputs() {
        CancelEvent event;
        QVERIFY(!_is_cancelled(nullptr, {}));
        QVERIFY(!_is_cancelled(&event, [] { return false; }));
        QVERIFY(_is_cancelled(&event, [] { return true; }));
        event.set();
        QVERIFY(_is_cancelled(&event, [] { return false; }));
        // wait tells whether the event is set: at once when it already is, and false when the time
        // runs out after the clear below.
        QVERIFY(event.wait(0));
        event.clear();
        QVERIFY(!event.wait(1));
    }

    // Only a regular file reached without a link is hashed. A link, an absent path, a folder and a
    // pipe each raise the same error type.
    void sha256_refusals() {
        const QString root = fresh_root();
        write_bytes(root + "/real.bin", "data");
        QVERIFY(make_link(root + "/real.bin", root + "/link.bin"));
        QVERIFY_THROWS_EXCEPTION(IoError, sha256_file(root + "/link.bin"));
        QVERIFY_THROWS_EXCEPTION(IoError, sha256_file(root + "/absent.bin"));
        QVERIFY_THROWS_EXCEPTION(IoError, sha256_file(root));
        // A named pipe is refused at once instead of blocking the reader.
        const QByteArray fifo = QFile::encodeName(root + "/pipe");
        // Nothing ever opens this pipe for writing, so a plain blocking open for reading would
        // hang the test instead of failing it.
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        QVERIFY_THROWS_EXCEPTION(IoError, sha256_file(root + "/pipe"));
    }
};

// The guiless main creates a core application only, so these tests need no display.
QTEST_GUILESS_MAIN(TestHashManifests)
#include "tst_hash_manifests.moc"
