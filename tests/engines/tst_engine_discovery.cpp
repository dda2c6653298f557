// Where each engine pair is found: the program folder, the development
// cache, the development search-path opt-in and the system's own tools.
#include "engine_fixtures.h"
#include "engines/ffmpeg_engines.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace velmora;
using namespace velmora::engines;
using namespace velmora::testing;

namespace {

// 64 lower-case hex digits. The same text names the cache folder and goes into its metadata as
// engine_sha256, so the two agree unless a test breaks one of them. It is not computed from the
// fake engine files.
const QString CONTENT_ID = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");

// canonicalFilePath gives an empty string for a path that does not exist, so call this only after
// the fixture has made the file or folder.
QString discovery_canonical(const QString &path) { return QFileInfo(path).canonicalFilePath(); }

// The development cache metadata with the given members.
QByteArray cache_metadata(int schema, const QString &engine_sha256, const Json &files) {
    Json meta = Json::object();
    meta["schema"] = schema;
    meta["engine_sha256"] = engine_sha256.toStdString();
    // Taken as any Json value, not just an object, so the "meta-files" refusal can pass an array
    // here.
    meta["files"] = files;
    return QByteArray::fromStdString(json_dump(meta));
}

// A complete fixed development cache below `base`:
//   base/app   the source tree (with licenses/FFmpeg-LGPL evidence)
//   base/local the local application data folder holding the cache
struct DevCache {
    QString app;
    QString local;
    // The content-addressed folder: its last part is CONTENT_ID. The engine, the cache metadata
    // and the evidence snapshot all lie below it.
    QString content;
    QString engine;
    // The cached copy of the license evidence, in a folder named by `digest`. Changing the source
    // evidence later therefore makes discovery look for another folder.
    QString snapshot;
    QString digest;
};

// Builds a cache that resolves without error; dev_cache_refusals then breaks one thing at a time.
// The order matters: the source evidence must be on disk before it is hashed, and its digest must
// be known before the snapshot folder can be named. The returned paths are as built, not
// canonical.
DevCache make_dev_cache(const QString &base) {
    DevCache c;
    c.app = base + "/app";
    c.local = base + "/local";
    c.content = c.local + "/Velmora/DevCache/ffmpeg-lgpl/" + CONTENT_ID;
    c.engine = c.content + "/program/ffmpeg-lgpl";
    make_fake_engine(c.engine);
    write_bytes(c.engine + "/libavcodec.so", "library bytes");
    // The digest is written in upper case while the folder name is lower case; dev_cache_accepted
    // passes only if the comparison ignores case.
    write_bytes(c.content + "/.velmora-dev-cache.json", cache_metadata(2, CONTENT_ID.toUpper(), Json::object()));
    write_bytes(c.app + "/licenses/FFmpeg-LGPL/checksums.txt", "# release checksums\n");
    write_bytes(c.app + "/licenses/FFmpeg-LGPL/Docs/LICENSE.md", "LGPL text");
    // The second argument is put in front of each key, giving names such as
    // licenses/FFmpeg-LGPL/checksums.txt rather than paths relative to the hashed folder.
    const OrderedMap<QString> map = _development_tree_hashes(c.app + "/licenses/FFmpeg-LGPL", "licenses/FFmpeg-LGPL");
    c.digest = _development_content_digest(map);
    c.snapshot = c.content + "/evidence/" + c.digest;
    // These two files must stay byte for byte the same as the two source files above, or each test
    // that expects a valid cache fails.
    write_bytes(c.snapshot + "/licenses/FFmpeg-LGPL/checksums.txt", "# release checksums\n");
    write_bytes(c.snapshot + "/licenses/FFmpeg-LGPL/Docs/LICENSE.md", "LGPL text");
    Json files = Json::object();
    // Here `digest` is the hash of one file and hides nothing of c.digest, which covers the whole
    // map.
    for (const auto &[name, digest] : map) files[name.toStdString()] = digest.toStdString();
    Json meta = Json::object();
    meta["files"] = files;
    meta["evidence_sha256"] = c.digest.toStdString();
    meta["schema"] = 1;
    // Written beside the licenses folder, not inside it, so the metadata is not itself part of the
    // evidence tree it describes. Its schema is 1, whereas the cache metadata above uses 2.
    write_bytes(c.snapshot + "/.velmora-dev-evidence.json", QByteArray::fromStdString(json_dump(meta)));
    return c;
}

// Resolves as a source tree, since the development switches do not count when packaged. The result
// is dropped, so both a found engine and an empty result come back as "<no error>", which then
// shows up in the failed comparison.
QString resolve_error(EngineKind kind, const QString &app) {
    try {
        resolve_engine_paths(kind, app, false);
    } catch (const Error &e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

}  // namespace

// Qt Test runs the private slots in order of declaration, calls init before each test function and
// each data row, and feeds a function from the slot of the same name ending in _data. One
// temporary folder serves the whole run, so each test works below a subfolder name of its own.
class TestEngineDiscovery : public QObject {
    Q_OBJECT

    QTemporaryDir _tmp;
    // Declared after _tmp and so destroyed before it, while the temporary folder still exists.
    EnvGuard _env;

private Q_SLOTS:
    void init() {
        // Every test starts without the switches and with a search path that
        // holds nothing, so the machine's own tools never leak in.
        _env.unset(DEV_FFMPEG_LGPL_ROOT_ENV);
        _env.unset(DEV_ALLOW_FFMPEG_PATH_ENV);
        // The "no-local" refusal depends on this: it sets nothing and expects the variable to be
        // absent.
        _env.unset(LOCAL_APP_DATA_ENV);
        _env.set("PATH", _tmp.path() + "/empty-path");
    }

    void expected_paths() {
        const QString app = _tmp.path() + "/expected";
        QDir().mkpath(app);
        // The kind comes from its text name here, so this also checks that "GPL" maps to the
        // engine whose folder is ffmpeg-gpl.
        const EnginePaths gpl = expected_engine_paths(_engine_kind("GPL"), app);
        QCOMPARE(gpl.root, discovery_canonical(app) + "/program/ffmpeg-gpl");
        QCOMPARE(gpl.ffmpeg, gpl.root + "/ffmpeg");
        QCOMPARE(gpl.ffprobe, gpl.root + "/ffprobe");
        QCOMPARE(gpl.source, SOURCE_BUNDLED);
        QVERIFY(!gpl.evidence_root);
        // Only the application folder exists, so the paths are worked out without the programs
        // being there; pair_present is the separate check of the disk.
        QVERIFY(!gpl.pair_present());
        // The application root is taken with links resolved.
        QVERIFY(make_link(app, _tmp.path() + "/expected-link"));
        // The path goes in through the link, yet the expected root starts with the real folder.
        QCOMPARE(expected_engine_paths(EngineKind::LGPL, _tmp.path() + "/expected-link").root,
                 discovery_canonical(app) + "/program/ffmpeg-lgpl");
    }

    void packaged_program_folder() {
        const QString app = _tmp.path() + "/packaged";
        make_fake_engine(app + "/program/ffmpeg-lgpl");
        make_fake_engine(app + "/program/ffmpeg-gpl");
        for (EngineKind kind : {EngineKind::LGPL, EngineKind::GPL}) {
            const auto found = resolve_engine_paths(kind, app, true);
            QVERIFY(found);
            // For a complete bundled pair, resolving adds nothing to the expected paths: the two
            // results must be equal as a whole.
            QCOMPARE(*found, expected_engine_paths(kind, app));
            QVERIFY(found->pair_present());
            QVERIFY(!found->system_provided());
            // For the same bundled pair the hash manifest is demanded in packaged mode and not in
            // a source tree.
            QVERIFY(hash_manifest_required(*found, true));
            QVERIFY(!hash_manifest_required(*found, false));
        }
    }

    void packaged_incomplete_engine_is_absent() {
        // Only ffmpeg shipped: no fall-back anywhere, whatever the switches
        // and the search path say.
        const QString app = _tmp.path() + "/partial";
        make_fake_binary(app + "/program/ffmpeg-lgpl/ffmpeg");
        make_fake_engine(_tmp.path() + "/partial-path");
        _env.set("PATH", _tmp.path() + "/partial-path");
        _env.set(DEV_ALLOW_FFMPEG_PATH_ENV, "1");
        // In a source tree a relative value raises an error, as the "relative" refusal shows.
        // Getting an empty result below instead of an exception proves that packaged mode does not
        // read the switch.
        _env.set(DEV_FFMPEG_LGPL_ROOT_ENV, "relative/never/read");
        QVERIFY(!resolve_engine_paths(EngineKind::LGPL, app, true));
        // The GPL engine has no folder here at all, unlike the LGPL one with half a pair; both
        // count as absent.
        QVERIFY(!resolve_engine_paths(EngineKind::GPL, app, true));
    }

    void linked_executable_is_not_present() {
        const QString app = _tmp.path() + "/linked";
        make_fake_engine(_tmp.path() + "/elsewhere");
        // The link leads to a working fake program and ffprobe is a regular file, so the link
        // alone is what makes the pair incomplete.
        QVERIFY(make_link(_tmp.path() + "/elsewhere/ffmpeg", app + "/program/ffmpeg-lgpl/ffmpeg"));
        make_fake_binary(app + "/program/ffmpeg-lgpl/ffprobe");
        QVERIFY(!expected_engine_paths(EngineKind::LGPL, app).pair_present());
        QVERIFY(!resolve_engine_paths(EngineKind::LGPL, app, true));
    }

    void system_road_data() {
        QTest::addColumn<bool>("packaged");
        QTest::addColumn<bool>("dev_switch_on");
        QTest::addColumn<QString>("expected_source");
        QTest::newRow("packaged") << true << false << SOURCE_SYSTEM;
        QTest::newRow("packaged ignores the development opt-in") << true << true << SOURCE_SYSTEM;
        QTest::newRow("source tree") << false << false << SOURCE_SYSTEM;
        // The one row where the opt-in changes the outcome: it needs both a source tree and the
        // switch.
        QTest::newRow("source tree with opt-in") << false << true << SOURCE_PATH;
    }

    void system_road() {
        QFETCH(bool, packaged);
        QFETCH(bool, dev_switch_on);
        QFETCH(QString, expected_source);
        // Made without a program folder on purpose. An existing program/ffmpeg-lgpl folder, even
        // an empty one, would close the system road, as the "shipped-folder" refusal shows.
        const QString app = _tmp.path() + "/no-engine-folder";
        QDir().mkpath(app);
        const QString tools = _tmp.path() + "/usr-bin";
        make_fake_engine(tools);
        // The first absolute folder that holds the program wins; a relative
        // entry is never consulted.
        _env.set("PATH", "relative-bin::" + _tmp.path() + "/empty:" + tools + ":/usr/bin");
        // The blanks and the capital letter check that the switch value is trimmed and compared
        // without regard to case.
        if (dev_switch_on) _env.set(DEV_ALLOW_FFMPEG_PATH_ENV, " Yes ");
        const auto found = resolve_engine_paths(EngineKind::LGPL, app, packaged);
        QVERIFY(found);
        QCOMPARE(found->source, expected_source);
        QCOMPARE(found->root, discovery_canonical(tools));
        QCOMPARE(found->ffmpeg, discovery_canonical(tools) + "/ffmpeg");
        QCOMPARE(found->ffprobe, discovery_canonical(tools) + "/ffprobe");
        QVERIFY(!found->evidence_root);
        QCOMPARE(found->system_provided(), expected_source == SOURCE_SYSTEM);
        // System tools do not come with a manifest of ours, so none is required even in the
        // packaged rows.
        if (expected_source == SOURCE_SYSTEM) QVERIFY(!hash_manifest_required(*found, packaged));
        // The extension engine is never taken from the system.
        QVERIFY(!resolve_engine_paths(EngineKind::GPL, app, packaged));
        // allow_source_path governs only the development opt-in.
        const auto without_opt_in = resolve_engine_paths(EngineKind::LGPL, app, packaged, false);
        QVERIFY(without_opt_in);
        QCOMPARE(without_opt_in->source, SOURCE_SYSTEM);
    }

    void system_road_refusals_data() {
        QTest::addColumn<QString>("layout");
        QTest::newRow("ffprobe missing") << "only-ffmpeg";
        QTest::newRow("two folders") << "split";
        QTest::newRow("relative entries only") << "relative";
        QTest::newRow("empty entry means the current folder") << "empty-entry";
        QTest::newRow("not executable") << "not-executable";
        QTest::newRow("links into two folders") << "links-split";
        QTest::newRow("engine folder shipped but empty") << "shipped-folder";
    }

    // Each layout has its own base folder and sets up one reason for refusal. The same search path
    // is then tried in packaged mode and as a source tree, and neither may find an engine.
    void system_road_refusals() {
        QFETCH(QString, layout);
        const QString base = _tmp.path() + "/refuse-" + layout;
        const QString app = base + "/app";
        QDir().mkpath(app);
        QString path;
        if (layout == "only-ffmpeg") {
            make_fake_binary(base + "/bin/ffmpeg");
            path = base + "/bin";
        } else if (layout == "split") {
            make_fake_binary(base + "/a/ffmpeg");
            make_fake_binary(base + "/b/ffprobe");
            path = base + "/a:" + base + "/b";
        } else if (layout == "relative" || layout == "empty-entry") {
            make_fake_engine(base + "/bin");
            // The current folder holds a complete pair, so "." or an empty entry would succeed if
            // it were taken to mean the current folder. ":" splits into two empty entries.
            QVERIFY(QDir::setCurrent(base + "/bin"));
            path = layout == "relative" ? "." : ":";
        } else if (layout == "not-executable") {
            make_fake_engine(base + "/bin");
            // Read and write are kept and the execute right is dropped for ffprobe alone; ffmpeg
            // stays runnable, so one unusable program is enough to refuse the pair.
            QFile::setPermissions(base + "/bin/ffprobe", QFile::ReadOwner | QFile::WriteOwner);
            path = base + "/bin";
        } else if (layout == "links-split") {
            make_fake_binary(base + "/real1/ffmpeg");
            make_fake_binary(base + "/real2/ffprobe");
            // Both names are found in the one bin folder, but once the links are resolved the
            // programs lie in real1 and real2. The pair must share a folder after resolving, not
            // just before.
            QVERIFY(make_link(base + "/real1/ffmpeg", base + "/bin/ffmpeg"));
            QVERIFY(make_link(base + "/real2/ffprobe", base + "/bin/ffprobe"));
            path = base + "/bin";
        } else if (layout == "shipped-folder") {
            make_fake_engine(base + "/bin");
            // An empty engine folder counts as shipped, so the complete pair on the search path
            // must not stand in for it.
            QDir().mkpath(app + "/program/ffmpeg-lgpl");
            path = base + "/bin";
        }
        _env.set("PATH", path);
        const auto packaged = resolve_engine_paths(EngineKind::LGPL, app, true);
        const auto source_tree = resolve_engine_paths(EngineKind::LGPL, app, false);
        // Leave the bin folder before checking: a failed QVERIFY returns from the function at
        // once, and later tests would then run with the changed current folder.
        QDir::setCurrent(_tmp.path());
        QVERIFY(!packaged);
        QVERIFY(!source_tree);
    }

    // A lone ffmpeg earlier on the path never hides a complete pair later
    // on it; with no pair anywhere the reason says so.
    void system_road_takes_the_first_folder_with_both() {
        const QString base = _tmp.path() + "/first-pair";
        make_fake_binary(base + "/wrapper/ffmpeg");
        make_fake_binary(base + "/probe-only/ffprobe");
        make_fake_engine(base + "/complete");
        QDir().mkpath(base + "/app");
        // The first two folders hold one program each, so the search must go on past both to the
        // third.
        _env.set("PATH", base + "/wrapper:" + base + "/probe-only:" + base + "/complete");
        const auto found = resolve_engine_paths(EngineKind::LGPL, base + "/app", true);
        QVERIFY(found);
        QCOMPARE(found->root, discovery_canonical(base + "/complete"));
        QCOMPARE(found->ffmpeg, discovery_canonical(base + "/complete") + "/ffmpeg");
        QVERIFY(engine_missing_reason(EngineKind::LGPL, base + "/app", true).isEmpty());

        // Both programs are still on the path, but in different folders, and they must not be
        // combined into a pair.
        _env.set("PATH", base + "/wrapper:" + base + "/probe-only");
        QVERIFY(!resolve_engine_paths(EngineKind::LGPL, base + "/app", true));
        QCOMPARE(engine_missing_reason(EngineKind::LGPL, base + "/app", true),
                 QStringLiteral("検索パス（PATH）上に ffmpeg と ffprobe の両方を含むフォルダがありません。"));
        // Merely creating the folder changes the reason: the message now speaks of the incomplete
        // program folder and no longer of the search path, which is not consulted any more.
        QDir().mkpath(base + "/app/program/ffmpeg-lgpl");
        QCOMPARE(engine_missing_reason(EngineKind::LGPL, base + "/app", true),
                 QStringLiteral("program フォルダの FFmpeg に ffmpeg と ffprobe の両方がそろっていません。"));
    }

    void system_road_resolves_links() {
        // A search-path entry that links to the real programs in one folder
        // gives the real, canonical files.
        const QString base = _tmp.path() + "/alternatives";
        // The counterpart of the "links-split" refusal: here both links end in the same folder, so
        // the pair is accepted.
        make_fake_engine(base + "/real");
        QVERIFY(make_link(base + "/real/ffmpeg", base + "/bin/ffmpeg"));
        QVERIFY(make_link(base + "/real/ffprobe", base + "/bin/ffprobe"));
        QDir().mkpath(base + "/app");
        _env.set("PATH", base + "/bin");
        const auto found = resolve_engine_paths(EngineKind::LGPL, base + "/app", true);
        QVERIFY(found);
        QCOMPARE(found->ffmpeg, discovery_canonical(base + "/real/ffmpeg"));
        QCOMPARE(found->root, discovery_canonical(base + "/real"));
    }

    // The steps build on each other: the program folder starts with ffprobe alone and is completed
    // only near the end, while the search path offers a complete pair throughout.
    void source_tree_roads() {
        const QString app = _tmp.path() + "/tree";
        const QString tools = _tmp.path() + "/tree-tools";
        make_fake_engine(tools);
        _env.set("PATH", tools);
        // A shipped but incomplete folder closes the system road ...
        make_fake_binary(app + "/program/ffmpeg-lgpl/ffprobe");
        QVERIFY(!resolve_engine_paths(EngineKind::LGPL, app, false));
        // ... and only the explicit opt-in opens the search path.
        _env.set(DEV_ALLOW_FFMPEG_PATH_ENV, "on");
        auto found = resolve_engine_paths(EngineKind::LGPL, app, false);
        QVERIFY(found);
        QCOMPARE(found->source, SOURCE_PATH);
        // Without the opt-in nothing is left, because the incomplete program folder also closes
        // the system road. In system_road the same argument still finds the system tools, as no
        // such folder exists there.
        QVERIFY(!resolve_engine_paths(EngineKind::LGPL, app, false, /*allow_source_path=*/false));
        QVERIFY(!resolve_engine_paths(EngineKind::GPL, app, false));
        // Not just any non-empty value turns the switch on: "2" counts as off, while "on" above
        // and "true" below are accepted.
        _env.set(DEV_ALLOW_FFMPEG_PATH_ENV, "2");
        QVERIFY(!resolve_engine_paths(EngineKind::LGPL, app, false));
        // A complete program-folder pair comes first.
        _env.set(DEV_ALLOW_FFMPEG_PATH_ENV, "true");
        // Adds the missing half. The opt-in and the search path are still set, so the bundled
        // result shows which road is tried first.
        make_fake_binary(app + "/program/ffmpeg-lgpl/ffmpeg");
        found = resolve_engine_paths(EngineKind::LGPL, app, false);
        QVERIFY(found);
        QCOMPARE(found->source, SOURCE_BUNDLED);
    }

    void dev_cache_accepted() {
        const DevCache cache = make_dev_cache(_tmp.path() + "/devcache-ok");
        // The blanks around the value must be trimmed, or the path would not be absolute.
        _env.set(LOCAL_APP_DATA_ENV, "  " + cache.local + "  ");
        // The trailing slash must not matter; the root below is compared without it.
        _env.set(DEV_FFMPEG_LGPL_ROOT_ENV, cache.engine + "/");
        make_fake_engine(cache.app + "/program/ffmpeg-lgpl");  // not used: the switch wins
        const auto found = resolve_engine_paths(EngineKind::LGPL, cache.app, false);
        QVERIFY(found);
        QCOMPARE(found->source, SOURCE_DEV_FIXED);
        QCOMPARE(found->root, discovery_canonical(cache.engine));
        QCOMPARE(found->ffmpeg, discovery_canonical(cache.engine) + "/ffmpeg");
        // The evidence comes from the snapshot inside the cache, not from the source tree it was
        // compared with.
        QCOMPARE(found->evidence_root.value_or(QString()), discovery_canonical(cache.snapshot + "/licenses/FFmpeg-LGPL"));
        // The switch is only for the standard engine and never packaged.
        QVERIFY(!resolve_engine_paths(EngineKind::GPL, cache.app, false));
        // The switch is still set, so packaged mode ignores it and takes the program folder filled
        // above.
        const auto packaged = resolve_engine_paths(EngineKind::LGPL, cache.app, true);
        QVERIFY(packaged);
        QCOMPARE(packaged->source, SOURCE_BUNDLED);
        // The public resolver quietly skips the switch for the GPL engine, but calling the cache
        // check directly with that kind is an error.
        QVERIFY_THROWS_EXCEPTION(ValueError, _fixed_dev_engine_paths(EngineKind::GPL, cache.engine, cache.app));
    }

    void dev_cache_refusals_data() {
        QTest::addColumn<QString>("change");
        // "%L" stands for the link made by the row, and a closing "*" means that only the text
        // before it must match.
        QTest::addColumn<QString>("error");  // "%E" stands for the engine folder path
        const QString sw = QStringLiteral("VELMORA_DEV_FFMPEG_LGPL_ROOT");
        QTest::newRow("unc backslashes") << "unc-back" << sw + " must not be a UNC path";
        QTest::newRow("unc forward slashes") << "unc-forward" << sw + " must not be a UNC path";
        QTest::newRow("unc mixed") << "unc-mixed" << sw + " must not be a UNC path";
        QTest::newRow("relative") << "relative" << sw + " must be an absolute path";
        QTest::newRow("missing folder") << "missing" << sw + " does not exist: %E/nothing";
        // The message names the link itself, not the longer path that runs through it.
        QTest::newRow("link on the way") << "link-root" << sw + " contains a reparse point: %L";
        QTest::newRow("wrong folder name") << "wrong-name" << sw + " does not identify a fixed cache engine directory";
        QTest::newRow("not content addressed") << "not-hex" << sw + " is not a content-addressed cache path";
        QTest::newRow("no local app data") << "no-local" << "LOCALAPPDATA is required for the fixed development FFmpeg cache";
        QTest::newRow("relative local app data") << "relative-local" << "LOCALAPPDATA must be an absolute path";
        QTest::newRow("outside the cache") << "outside" << sw + " is outside Velmora's LOCALAPPDATA cache";
        QTest::newRow("metadata missing") << "meta-missing" << "fixed development FFmpeg cache metadata is missing or redirected";
        QTest::newRow("metadata linked") << "meta-link" << "fixed development FFmpeg cache metadata is missing or redirected";
        QTest::newRow("metadata malformed") << "meta-bad" << "fixed development FFmpeg cache metadata is invalid: *";
        QTest::newRow("metadata schema") << "meta-schema" << "fixed development FFmpeg cache metadata identity is invalid";
        QTest::newRow("metadata digest") << "meta-id" << "fixed development FFmpeg cache metadata identity is invalid";
        QTest::newRow("metadata files") << "meta-files" << "fixed development FFmpeg cache metadata identity is invalid";
        // The name in the message is relative to the engine folder.
        QTest::newRow("linked library") << "engine-link" << "fixed development FFmpeg cache contains a reparse point: libextra.so";
        QTest::newRow("incomplete pair") << "no-ffprobe" << "fixed development FFmpeg cache does not contain a complete engine pair";
        QTest::newRow("no source evidence") << "no-source-evidence" << "source LGPL evidence root does not exist: *";
        QTest::newRow("evidence metadata missing") << "evidence-meta-missing" << "fixed development FFmpeg evidence metadata is missing or redirected";
        QTest::newRow("evidence metadata malformed") << "evidence-meta-bad" << "fixed development FFmpeg evidence metadata is invalid: *";
        QTest::newRow("evidence metadata extra member") << "evidence-meta-extra" << "fixed development FFmpeg evidence metadata does not match the source";
        QTest::newRow("snapshot differs in one byte") << "snapshot-byte" << "fixed development FFmpeg evidence snapshot is not byte-identical to the source";
        // Changed source evidence gives a new digest and so a snapshot folder name that was never
        // made. The error is therefore a missing folder and not a difference in bytes.
        QTest::newRow("source changed since the snapshot") << "source-changed" << "cached LGPL evidence root does not exist: *";
        QTest::newRow("link in the evidence") << "evidence-link" << "development FFmpeg evidence contains a reparse point: *";
        QTest::newRow("pipe in the evidence") << "evidence-fifo" << "development FFmpeg evidence contains a non-regular file: *";
    }

    // Each row starts from a valid cache, applies the one change it names and compares the error
    // text. A row that matches none of the conditions below would leave the cache valid and fail
    // with "<no error>".
    void dev_cache_refusals() {
        QFETCH(QString, change);
        QFETCH(QString, error);
        const QString base = _tmp.path() + "/dc-" + change;
        DevCache c = make_dev_cache(base);
        // A complete program-folder engine must not be used as a fall-back.
        make_fake_engine(c.app + "/program/ffmpeg-lgpl");
        QString root = c.engine;
        QString local = c.local;
        QString link;
        const QString meta = c.content + "/.velmora-dev-cache.json";
        if (change == "unc-back") root = "\\\\server\\share\\program\\ffmpeg-lgpl";
        if (change == "unc-forward") root = "//server/share/program/ffmpeg-lgpl";
        // After C++ escaping this is one backslash followed by one slash; mixed separators must
        // count as a UNC start too.
        if (change == "unc-mixed") root = "\\/server/share";
        if (change == "relative") root = "program/ffmpeg-lgpl";
        if (change == "missing") root = c.engine + "/nothing";
        if (change == "link-root") {
            // The link stands in for the local data folder while LOCALAPPDATA keeps the real path.
            // The target is a valid cache, so only the way to it is wrong.
            link = base + "/local-link";
            QVERIFY(make_link(c.local, link));
            root = link + "/Velmora/DevCache/ffmpeg-lgpl/" + CONTENT_ID + "/program/ffmpeg-lgpl";
        }
        if (change == "wrong-name") {
            // The folder is renamed and not just misnamed in the switch, so the path exists and
            // the check of the name is what refuses it.
            QVERIFY(QDir().rename(c.engine, c.content + "/program/ffmpeg-gpl"));
            root = c.content + "/program/ffmpeg-gpl";
        }
        if (change == "not-hex") {
            const QString other = c.local + "/Velmora/DevCache/ffmpeg-lgpl/not-a-digest";
            QVERIFY(QDir().rename(c.content, other));
            root = other + "/program/ffmpeg-lgpl";
        }
        if (change == "no-local") local.clear();
        if (change == "relative-local") local = "local";
        if (change == "outside") {
            // Keeps the digest as folder name, so the path is still content-addressed and fails
            // only for lying outside the local data folder. The parent is made first because
            // rename does not create it.
            const QString other = base + "/other/" + CONTENT_ID;
            QDir().mkpath(base + "/other");
            QVERIFY(QDir().rename(c.content, other));
            root = other + "/program/ffmpeg-lgpl";
        }
        if (change == "meta-missing") QVERIFY(QFile::remove(meta));
        if (change == "meta-link") {
            // The valid metadata stays readable through the link, so the link itself is the reason
            // for the refusal.
            QVERIFY(QFile::rename(meta, base + "/meta.json"));
            QVERIFY(make_link(base + "/meta.json", meta));
        }
        if (change == "meta-bad") write_bytes(meta, "{\"schema\": 2,");
        if (change == "meta-schema")
            write_bytes(meta, cache_metadata(1, CONTENT_ID, Json::object()));
        if (change == "meta-id")
            write_bytes(meta, cache_metadata(2, QString(64, 'f'), Json::object()));
        if (change == "meta-files")
            write_bytes(meta, cache_metadata(2, CONTENT_ID, Json::array()));
        // Even a link to a library in the same engine folder is refused.
        if (change == "engine-link") QVERIFY(make_link(c.engine + "/libavcodec.so", c.engine + "/libextra.so"));
        if (change == "no-ffprobe") QVERIFY(QFile::remove(c.engine + "/ffprobe"));
        if (change == "no-source-evidence") QVERIFY(QDir(c.app + "/licenses").removeRecursively());
        if (change == "evidence-meta-missing") QVERIFY(QFile::remove(c.snapshot + "/.velmora-dev-evidence.json"));
        if (change == "evidence-meta-bad") write_bytes(c.snapshot + "/.velmora-dev-evidence.json", "[1,");
        if (change == "evidence-meta-extra") {
            // Reads the valid metadata back and adds one member, so the known members still match
            // and the extra one alone causes the error.
            QFile f(c.snapshot + "/.velmora-dev-evidence.json");
            QVERIFY(f.open(QIODevice::ReadOnly));
            Json j = json_parse(f.readAll().toStdString());
            f.close();
            j["note"] = "extra";
            write_bytes(f.fileName(), QByteArray::fromStdString(json_dump(j)));
        }
        // Only the last letter changes case. The file keeps its length of 9 bytes, so a check by
        // size would miss it.
        if (change == "snapshot-byte") write_bytes(c.snapshot + "/licenses/FFmpeg-LGPL/Docs/LICENSE.md", "LGPL texT");
        if (change == "source-changed") write_bytes(c.app + "/licenses/FFmpeg-LGPL/checksums.txt", "# changed\n");
        if (change == "evidence-link") QVERIFY(make_link(c.app + "/licenses/FFmpeg-LGPL/checksums.txt",
                                                         c.app + "/licenses/FFmpeg-LGPL/Docs/copy.txt"));
        if (change == "evidence-fifo") {
            // mkfifo needs the name in the file system's encoding. Opening a pipe for reading
            // blocks while nobody writes to it, so the file type has to be checked before the
            // contents are hashed, or this row would hang.
            const QByteArray fifo = QFile::encodeName(c.app + "/licenses/FFmpeg-LGPL/pipe");
            QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        }
        // For "no-local" the variable stays unset, as init left it.
        if (!local.isEmpty()) _env.set(LOCAL_APP_DATA_ENV, local);
        _env.set(DEV_FFMPEG_LGPL_ROOT_ENV, root);
        // The opt-in is on as well, to show that a refused cache raises its error instead of
        // moving on to the search path.
        _env.set(DEV_ALLOW_FFMPEG_PATH_ENV, "1");

        QString expected = error;
        // c.engine is the path from before any renaming. For "missing" this gives the engine
        // folder followed by /nothing, the same text that was put in the switch.
        expected.replace("%E", c.engine);
        expected.replace("%L", link);
        const QString actual = resolve_error(EngineKind::LGPL, c.app);
        if (expected.endsWith('*'))
            QVERIFY2(actual.startsWith(expected.chopped(1)), qPrintable(actual));
        else
            QCOMPARE(actual, expected);
        // The GPL engine ignores the switch.
        QVERIFY(resolve_engine_paths(EngineKind::GPL, c.app, false) == std::nullopt);
    }

    void validated_local_path() {
        const QString real = _tmp.path() + "/vlp/real";
        QDir().mkpath(real + "/inner");
        // The dots collapse first: real/./inner/../inner becomes real/inner, which has no link in
        // it and is returned in canonical form.
        QCOMPARE(_validated_absolute_local_path(real + "/./inner/../inner", "X"), discovery_canonical(real + "/inner"));
        QVERIFY(make_link(real, _tmp.path() + "/vlp/alias"));
        QVERIFY_THROWS_EXCEPTION(ValueError, _validated_absolute_local_path(_tmp.path() + "/vlp/alias/inner", "X"));
        // The same call again, this time to read the message; the check above has already proved
        // that it throws. The message starts with the given label and stops at the link, without
        // the inner folder below it.
        try {
            _validated_absolute_local_path(_tmp.path() + "/vlp/alias/inner", "LABEL");
        } catch (const ValueError &e) {
            QCOMPARE(e.message(), "LABEL contains a reparse point: " + _tmp.path() + "/vlp/alias");
        }
    }

    void content_digest_known_answer() {
        // Ordered by lower-cased names; backslashes written as slashes;
        // digests written in lower case.
        OrderedMap<QString> entries;
        // Inserted last-first: in digest order this entry, read as x/y, comes after both license
        // files. The upper-case A digest below must count as lower-case a.
        entries.insert("x\\y", QString(64, 'c'));
        entries.insert("licenses/FFmpeg-LGPL/b.txt", QString(64, 'A'));
        entries.insert("Licenses/FFmpeg-LGPL/a.txt", QString(64, 'b'));
        // A fixed answer guards the format itself. Snapshot folders are named by this digest, so a
        // change in ordering or spelling would make existing caches impossible to find.
        QCOMPARE(_development_content_digest(entries),
                 QStringLiteral("cc311010b2219322c3c4a0a2df7c295ec6ad327db3ba948dc21da37d2d4f0e28"));
    }

    void tree_hashes() {
        const QString root = _tmp.path() + "/tree-hash";
        write_bytes(root + "/b.txt", "b");
        // "A" and "a" must be two separate folders, so this test needs a file system that tells
        // upper and lower case apart.
        write_bytes(root + "/A/z.txt", "z");
        write_bytes(root + "/a/y.txt", "y");
        const OrderedMap<QString> map = _development_tree_hashes(root, "pre");
        QCOMPARE(map.keys(), (QStringList{"pre/a/y.txt", "pre/A/z.txt", "pre/b.txt"}));
        QCOMPARE(map.value("pre/b.txt"), sha256_hex("b"));
    }
};

// Supplies a main function that needs no display. The .moc file must be included after the class
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestEngineDiscovery)
#include "tst_engine_discovery.moc"
