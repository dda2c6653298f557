// The project load transaction against a fake window: both roads (probe of
// the reference video, offline restore) through their stages to the
// commit; a failure at each stage rolling back to the previous project; a
// rollback whose own rebuild fails; the offline fallback of a failed
// probe; recovery loads; the refusals.
#include "document/project_load_transaction.h"
#include "support/fake_host_services.h"

#include "core/errors.h"
#include "core/json.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

using namespace velmora;

namespace {

// The part of a window's project the fake keeps: enough to tell the
// previous project from a loaded one.
struct FakeProject {
    std::optional<QString> project_path;
    std::optional<QString> input_path;
    QStringList clips;
    QSet<QString> forced_offline;
    QStringList missing;
    bool manual_dirty = false;
    QString recovery_source;

    bool operator==(const FakeProject &other) const {
        return project_path == other.project_path && input_path == other.input_path && clips == other.clips &&
               forced_offline == other.forced_offline && missing == other.missing &&
               manual_dirty == other.manual_dirty && recovery_source == other.recovery_source;
    }
};

struct FakeLoadHost : ProjectLoadHost {
    FakeProject project;
    QStringList events;
    QStringList errors;
    bool loading = false;
    velmora::testing::FakeHostServices services;
    bool engines = true;          // both engine programs found
    bool probe_running = false;   // a reference probe outside the load
    bool import_busy = false;
    int engine_checks = 0;
    bool has_probe_program = true;
    QString invalid_marker;               // validate_document refuses a document holding it
    QString snapshot_failure;             // restore_document_snapshot raises it (load only)
    QString rollback_failure;             // restore_editing_state raises it
    bool migrate_on_restore = false;
    QSet<QString> last_forced_offline;
    Json last_snapshot;
    std::shared_ptr<SnapshotRecords> last_records;
    ProjectLoadTransaction *transaction = nullptr;
    // The fake keeps its state beside the checkpoint the transaction holds.
    std::map<const ProjectLoadCheckpoint *, FakeProject> saved;

    void show_load_error(const QString &text) override { errors << text; }
    // Each status as shown, with its time-out: "text (ms)".
    QStringList statuses() const {
        QStringList lines;
        for (const auto &status : services.statuses)
            lines << QStringLiteral("%1 (%2)").arg(translate(status.text, status.arguments)).arg(status.timeout_ms);
        return lines;
    }
    void validate_document(const Json &document) override {
        if (!invalid_marker.isEmpty() && document.contains(invalid_marker.toStdString()))
            throw ValueError(QStringLiteral("不正なプロジェクトです"));
    }
    // Clip sources are resolved like the window's: their paths change.
    void resolve_document_sources(Json &document, const QString &project_path) override {
        events << QStringLiteral("resolve ") + QFileInfo(project_path).fileName();
        Json &snapshot = document["snapshot"];
        if (snapshot.is_object() && snapshot.contains("layers")) {
            for (Json &clip : snapshot["layers"])
                if (clip.is_object() && clip.contains("path"))
                    clip["path"] = "/resolved/" + clip["path"].get<std::string>();
        }
    }
    bool engines_available() const override { return engines; }
    void check_engines() override { ++engine_checks; }
    bool reference_probe_running() const override { return probe_running; }
    bool media_import_busy() const override { return import_busy; }
    bool loading_project() const override { return loading; }
    void set_loading_project(bool value) override { loading = value; }

    void capture_editing_state(ProjectLoadCheckpoint &checkpoint) override { saved[&checkpoint] = project; }
    void restore_editing_state(const ProjectLoadCheckpoint &checkpoint) override {
        events << QStringLiteral("restore-previous");
        if (!rollback_failure.isEmpty()) throw RuntimeError(rollback_failure);
        project = saved.at(&checkpoint);
    }
    void clear_after_failed_rollback() override {
        project.project_path.reset();
        project.input_path.reset();
        project.clips.clear();
    }

    void advance_project_generation() override { events << QStringLiteral("generation"); }
    void add_forced_offline_path(const QString &canonical_path) override { project.forced_offline.insert(canonical_path); }
    void set_missing_sources(const QStringList &missing) override { project.missing = missing; }
    void clear_pending_media_drops() override { events << QStringLiteral("drop-media-jobs"); }

    bool tear_down_for_reference_probe(const QString &path) override {
        if (!has_probe_program) return false;
        project.clips.clear();
        project.input_path = path;
        return true;
    }
    void start_reference_probe_worker(const QString &path) override {
        events << QStringLiteral("probe ") + QFileInfo(path).fileName();
    }
    std::optional<QString> reference_path() const override { return project.input_path; }

    void clear_for_offline_restore(const Json &, const std::optional<QString> &kept) override {
        project.clips.clear();
        project.input_path = kept;
        events << QStringLiteral("offline ") + (kept ? QFileInfo(*kept).fileName() : QStringLiteral("-"));
    }
    void set_export_enabled(bool) override {}
    void show_source_labels(const QString &name, bool name_is_file, const QString &info) override {
        events << QStringLiteral("labels ") + name + (name_is_file ? QStringLiteral(" (file)") : QString()) + u'|' + info;
    }

    void apply_document_settings(const Json &) override { events << QStringLiteral("settings"); }
    void restore_document_snapshot(const Json &snapshot, std::shared_ptr<SnapshotRecords> records,
                                   const QSet<QString> &forced, bool migrate) override {
        last_forced_offline = forced;
        last_snapshot = snapshot;
        last_records = records;
        // The rebuild raises a record's error where it takes the records.
        if (records) records->rethrow_if_failed(SnapshotRecords::Failure::Layers);
        if (migrate && !snapshot_failure.isEmpty()) throw RuntimeError(snapshot_failure);
        project.clips.clear();
        for (const Json &clip : snapshot.value("clips", Json::array())) project.clips << json_qstring(clip);
        if (migrate_on_restore) transaction->note_restore_duration_migrated();
    }
    void finish_document_restore() override {}
    void reset_history() override { events << QStringLiteral("reset-history"); }
    QString error_kind_name(const std::exception &) const override { return QStringLiteral("RuntimeError"); }

    std::optional<QString> project_path() const override { return project.project_path; }
    void set_project_path(const std::optional<QString> &path) override { project.project_path = path; }
    void set_autosave_recovery_source(const QString &path) override { project.recovery_source = path; }
    void discard_current_autosave() override { events << QStringLiteral("discard-autosave"); }
    void discard_recovery_source() override {
        events << QStringLiteral("discard-recovery");
        project.recovery_source.clear();
    }
    void clear_restricted_warning_signature() override {}
    void mark_project_dirty() override { project.manual_dirty = true; }
    void set_manual_save_dirty(bool dirty) override { project.manual_dirty = dirty; }
    void remember_recent_project(const QString &path) override {
        events << QStringLiteral("recent ") + QFileInfo(path).fileName();
    }
    void schedule_missing_source_recovery_prompt() override { events << QStringLiteral("missing-prompt"); }
    void warn_if_project_uses_unavailable_restricted_features() override {
        events << QStringLiteral("restricted-warning");
    }
    void start_next_media_drop_job() override { events << QStringLiteral("next-drop-job"); }
};

struct Fixture {
    QTemporaryDir dir;
    FakeLoadHost host;
    ProjectLoadTransaction load{host, host.services};
    QStringList stages;
    QString failing_stage;
    QString injected;

    Fixture() {
        host.transaction = &load;
        // The previous project, which every failure must bring back.
        host.project.project_path = path(QStringLiteral("old.velprj"));
        host.project.input_path = path(QStringLiteral("old.mp4"));
        host.project.clips = {QStringLiteral("a"), QStringLiteral("b")};
        host.project.manual_dirty = true;
        host.project.recovery_source = QStringLiteral("earlier.velautosave");
        load.set_stage_fault([this](const QString &stage) {
            stages << stage;
            if (stage == failing_stage) throw RuntimeError(injected);
        });
        QFile reference(path(QStringLiteral("ref.mp4")));
        reference.open(QIODevice::WriteOnly);
    }

    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }

    // A document whose reference video exists (`online`) or that keeps no
    // reference (the offline road).
    QString write(const QString &name, bool online, Json extra = Json::object()) {
        Json document = {{"version", 25},
                         {"snapshot", {{"clips", Json::array({"x", "y", "z"})}}},
                         {"missing_sources", Json::array({path(QStringLiteral("gone.png")).toStdString()})}};
        if (online) document["reference_path"] = path(QStringLiteral("ref.mp4")).toStdString();
        for (auto it = extra.begin(); it != extra.end(); ++it) document[it.key()] = it.value();
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::fromStdString(json_dump(document)));
        return path(name);
    }

    // Runs the event loop until the pending load has ended.
    bool settle() {
        return QTest::qWaitFor([this] { return !host.loading && !load.has_pending_document(); }, 5000);
    }
};

const QStringList OFFLINE_STAGES = {"start", "offline", "apply", "history", "commit"};
const QStringList ONLINE_STAGES = {"start", "teardown", "apply", "history", "commit"};

}  // namespace

class TestProjectLoadTransaction : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The offline road: the project is torn down at once, the document
    // applied on the next turn of the event loop and committed; the old
    // autosave and recovery source go, and the project counts as saved.
    void offline_load_commits() {
        Fixture f;
        const QString file = f.write(QStringLiteral("p.velprj"), false);
        QVERIFY(f.load.load_from_path(file, false));
        QVERIFY(f.host.loading);
        QVERIFY(f.load.has_pending_document());
        QVERIFY(f.load.checkpoint());
        QCOMPARE(f.load.target_path(), std::optional<QString>(file));
        QCOMPARE(f.load.pending_version(), 25);
        QVERIFY(f.host.project.clips.isEmpty());
        QVERIFY(f.host.project.forced_offline.contains(f.path(QStringLiteral("gone.png"))));
        // Without a reference the sequence is restored as independent, and
        // the source labels say so until the load ends.
        QCOMPARE(f.host.events.filter(QStringLiteral("labels ")),
                 QStringList{QStringLiteral("labels 画像シーケンス|基準動画を使用しない独立シーケンスを復元します。")});
        QVERIFY(f.settle());

        QCOMPARE(f.stages, OFFLINE_STAGES);
        QCOMPARE(f.host.project.clips, (QStringList{"x", "y", "z"}));
        QCOMPARE(f.host.project.project_path, std::optional<QString>(file));
        QVERIFY(!f.host.project.input_path);
        QVERIFY(!f.host.project.manual_dirty);
        QVERIFY(f.host.project.recovery_source.isEmpty());
        QVERIFY(f.host.events.contains(QStringLiteral("discard-autosave")));
        QVERIFY(f.host.events.contains(QStringLiteral("recent p.velprj")));
        QVERIFY(f.host.events.contains(QStringLiteral("missing-prompt")));
        QCOMPARE(f.host.statuses().last(), QStringLiteral("プロジェクトを読み込みました：%1 (0)").arg(file));
        QVERIFY(!f.load.checkpoint());
        QVERIFY(!f.load.target_path());
        QVERIFY(f.host.errors.isEmpty());
        // Media dropped during the load runs once the load has ended.
        QTRY_VERIFY(f.host.events.contains(QStringLiteral("next-drop-job")));
        QVERIFY(f.host.events.indexOf(QStringLiteral("missing-prompt")) < f.host.events.indexOf(QStringLiteral("next-drop-job")));
        QTRY_VERIFY(f.host.events.contains(QStringLiteral("restricted-warning")));
    }

    // The online road: the reference becomes the project's reference and its
    // probe starts; the document is applied when the probe answers.
    void online_load_waits_for_the_probe() {
        Fixture f;
        const QString file = f.write(QStringLiteral("p.velprj"), true);
        QVERIFY(f.load.load_from_path(file, false));
        QCOMPARE(f.host.events.last(), QStringLiteral("probe ref.mp4"));
        QCOMPARE(f.host.project.input_path, std::optional<QString>(f.path(QStringLiteral("ref.mp4"))));
        QCOMPARE(f.stages, (QStringList{"start", "teardown"}));
        QTest::qWait(20);
        QVERIFY(f.load.has_pending_document());  // nothing happens before the probe answers

        f.load.restore_after_reference_probe();
        QCOMPARE(f.stages, ONLINE_STAGES);
        QVERIFY(!f.host.loading && !f.load.has_pending_document());
        QCOMPARE(f.host.project.clips, (QStringList{"x", "y", "z"}));
        QCOMPARE(f.host.project.project_path, std::optional<QString>(file));
        QVERIFY(f.host.last_forced_offline.isEmpty());
    }

    void failed_load_stage_rolls_back_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("starts");   // load_from_path still reports a started load
        QTest::addColumn<bool>("logged");   // the rollback is written to the performance log
        QTest::newRow("start offline") << "start" << false << false << false;
        QTest::newRow("start online") << "start" << true << false << false;
        QTest::newRow("teardown") << "teardown" << true << false << false;
        QTest::newRow("offline") << "offline" << false << false << false;
        QTest::newRow("apply") << "apply" << false << true << true;
        QTest::newRow("snapshot") << "snapshot" << false << true << true;
        QTest::newRow("history") << "history" << true << true << true;
        QTest::newRow("commit") << "commit" << false << true << true;
    }

    // Whatever stage fails, the previous project comes back as it was: the
    // clips, the paths, the dirty mark, the recovery source; its autosave is
    // neither discarded nor replaced, and the user is told so.
    void failed_load_stage_rolls_back() {
        QFETCH(QString, stage);
        QFETCH(bool, online);
        QFETCH(bool, starts);
        QFETCH(bool, logged);
        Fixture f;
        const FakeProject before = f.host.project;
        f.injected = QStringLiteral("段階 %1 で失敗しました。").arg(stage);
        if (stage == u"snapshot") f.host.snapshot_failure = f.injected;
        else f.failing_stage = stage;

        QCOMPARE(f.load.load_from_path(f.write(QStringLiteral("p.velprj"), online), false), starts);
        if (online && f.load.has_pending_document()) f.load.restore_after_reference_probe();
        QVERIFY(f.settle());

        QCOMPARE(f.host.errors, QStringList{f.injected + QStringLiteral("\n\n") + ROLLBACK_UNCHANGED_NOTE});
        QVERIFY(f.host.project == before);
        QVERIFY(!f.host.events.contains(QStringLiteral("discard-autosave")));
        QVERIFY(!f.host.events.contains(QStringLiteral("discard-recovery")));
        QVERIFY(!f.load.checkpoint());
        QVERIFY(!f.load.target_path());
        QVERIFY(!f.load.recovery_source());
        QVERIFY(!f.load.offline_fallback_requested());
        QCOMPARE(f.host.services.log_lines,
                 logged ? QStringList{QStringLiteral("project-load-rollback reason=RuntimeError: ") + f.injected}
                        : QStringList{});
        // The transaction is free for the next load.
        f.failing_stage.clear();
        f.host.snapshot_failure.clear();
        QVERIFY(f.load.load_from_path(f.write(QStringLiteral("q.velprj"), false), false));
        QVERIFY(f.settle());
        QCOMPARE(f.host.project.clips, (QStringList{"x", "y", "z"}));
    }

    // When even the previous project cannot be rebuilt, the window is left
    // empty rather than half-built, and the message says both.
    void rollback_whose_restore_fails_leaves_an_empty_project() {
        Fixture f;
        f.failing_stage = QStringLiteral("apply");
        f.injected = QStringLiteral("適用に失敗");
        f.host.rollback_failure = QStringLiteral("復元に失敗");
        QVERIFY(f.load.load_from_path(f.write(QStringLiteral("p.velprj"), false), false));
        QVERIFY(f.settle());
        QCOMPARE(f.host.errors, QStringList{QStringLiteral("適用に失敗\n\n元の編集状態の画面復元にも失敗しました: 復元に失敗\n\n") +
                                            ROLLBACK_UNCHANGED_NOTE});
        QVERIFY(!f.host.project.project_path);
        QVERIFY(f.host.project.clips.isEmpty());
        QVERIFY(!f.host.loading);
    }

    // A probe that fails turns the load offline once the probe has finished:
    // the reference is kept but forced offline, and the document applied.
    void failed_probe_falls_back_offline() {
        Fixture f;
        QVERIFY(!f.load.request_offline_fallback(QStringLiteral("no load")));  // nothing pending
        const QString file = f.write(QStringLiteral("p.velprj"), true);
        QVERIFY(f.load.load_from_path(file, false));
        const QString reference = canonical_source_path(f.path(QStringLiteral("ref.mp4")));

        QVERIFY(f.load.request_offline_fallback(QStringLiteral("解析できません")));
        QVERIFY(f.load.offline_fallback_requested());
        QCOMPARE(f.load.forced_offline_reference(), reference);
        QVERIFY(f.host.project.forced_offline.contains(reference));
        QVERIFY(f.host.events.contains(QStringLiteral("drop-media-jobs")));
        QCOMPARE(f.host.statuses().last(),
                 QStringLiteral("基準素材を読み込めないため、保存済みの編集状態をオフラインで復元します… (6000)"));
        QCOMPARE(f.host.events.filter(QStringLiteral("labels ")), QStringList{QStringLiteral("labels |オフライン復元準備中")});

        f.load.on_reference_probe_finished();
        QVERIFY(f.host.events.contains(QStringLiteral("offline ref.mp4")));
        QCOMPARE(f.host.events.filter(QStringLiteral("labels ")).last(),
                 QStringLiteral("labels ref.mp4 (file)|基準素材はオフラインです。保存済みのシーケンス情報で復元します。"));
        QVERIFY(f.host.events.indexOf(QStringLiteral("offline ref.mp4")) <
                f.host.events.indexOf(f.host.events.filter(QStringLiteral("labels ")).last()));
        QVERIFY(f.settle());
        QCOMPARE(f.stages, (QStringList{"start", "teardown", "offline", "apply", "history", "commit"}));
        QCOMPARE(f.host.last_forced_offline, QSet<QString>{reference});
        QCOMPARE(f.host.project.project_path, std::optional<QString>(file));
        QVERIFY(f.load.forced_offline_reference().isEmpty());
        QVERIFY(f.host.errors.isEmpty());
    }

    // A fallback whose offline road cannot start rolls back with the
    // probe's reason.
    void blocked_fallback_rolls_back_with_the_reason() {
        Fixture f;
        const FakeProject before = f.host.project;
        QVERIFY(f.load.load_from_path(f.write(QStringLiteral("p.velprj"), true), false));
        QVERIFY(f.load.request_offline_fallback(QStringLiteral("解析できません")));
        f.host.engines = false;
        f.load.on_reference_probe_finished();
        QVERIFY(!f.host.loading && !f.load.has_pending_document());
        QCOMPARE(f.host.errors, QStringList{QStringLiteral("解析できません\n\n保存済みの編集状態も復元できませんでした。\n\n") +
                                            ROLLBACK_UNCHANGED_NOTE});
        QVERIFY(f.host.project == before);
    }

    // An autosave reopens the project it was recorded for: the autosave
    // becomes the recovery source and stays, and the project counts as
    // changed (it differs from the file on disk).
    void recovery_load_keeps_autosave_and_marks_dirty() {
        Fixture f;
        f.host.project.manual_dirty = false;
        const QString recorded = f.path(QStringLiteral("proj.velprj"));
        const QString autosave = f.write(QStringLiteral("session_1_abc.velautosave"), false,
                                         {{"autosave", {{"project_path", recorded.toStdString()}}}});
        QVERIFY(f.load.load_from_path(autosave, true));
        QVERIFY(f.load.pending_is_recovery());
        QCOMPARE(f.load.target_path(), std::optional<QString>(recorded));
        QCOMPARE(f.load.recovery_source(), std::optional<QString>(autosave));
        QVERIFY(f.host.events.contains(QStringLiteral("resolve proj.velprj")));
        QVERIFY(f.settle());
        QVERIFY(!f.load.pending_is_recovery());
        QCOMPARE(f.host.project.project_path, std::optional<QString>(recorded));
        QCOMPARE(f.host.project.recovery_source, autosave);
        QVERIFY(f.host.project.manual_dirty);
        QVERIFY(!f.host.events.contains(QStringLiteral("discard-autosave")));
        QVERIFY(!f.host.events.contains(QStringLiteral("recent proj.velprj")));
        QCOMPARE(f.host.statuses().last(), QStringLiteral("自動保存された編集内容を復元しました。 (8000)"));
    }

    // An autosave of a never-saved project has no project path to restore.
    void recovery_of_an_unsaved_project_has_no_path() {
        Fixture f;
        const QString autosave = f.write(QStringLiteral("session_1_abc.velautosave"), false);
        QVERIFY(f.load.load_from_path(autosave, true));
        QVERIFY(!f.host.events.contains(QStringLiteral("resolve session_1_abc.velautosave")));
        QVERIFY(f.settle());
        QVERIFY(!f.host.project.project_path);
        QCOMPARE(f.host.project.recovery_source, autosave);
    }

    // Durations moved to their sources during the load make a plain load
    // count as changed, and the project is still remembered.
    void duration_migration_marks_the_loaded_project_changed() {
        Fixture f;
        f.host.migrate_on_restore = true;
        QVERIFY(f.load.load_from_path(f.write(QStringLiteral("p.velprj"), false), false));
        QVERIFY(f.settle());
        QVERIFY(f.host.project.manual_dirty);
        QVERIFY(f.host.events.contains(QStringLiteral("recent p.velprj")));
        QVERIFY(!f.load.restore_duration_migrated());
    }

    void refusals_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("status");
        QTest::newRow("legacy suffix") << "legacy" << LEGACY_SUFFIX_REFUSAL << QString();
        QTest::newRow("unreadable") << "missing" << QStringLiteral("*") << QString();
        QTest::newRow("invalid") << "invalid" << QStringLiteral("不正なプロジェクトです") << QString();
        QTest::newRow("blocked") << "blocked" << QString() << QString();
        QTest::newRow("loading") << "loading" << QString()
                                 << QStringLiteral("別のプロジェクトを復元中です。完了後に再度開いてください。 (5000)");
        QTest::newRow("no probe program") << "no-probe" << QString() << QString();
    }

    // A refused load changes nothing: no checkpoint, no pending document,
    // the previous project untouched (a load that cannot start its probe
    // rolls back silently).
    void refusals() {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        QFETCH(QString, status);
        Fixture f;
        const FakeProject before = f.host.project;
        QString file = f.write(QStringLiteral("p.velprj"), kind == u"no-probe",
                               kind == u"invalid" ? Json{{"bad", true}} : Json::object());
        if (kind == u"legacy") file = f.write(QStringLiteral("p.velmora"), false);
        if (kind == u"missing") file = f.path(QStringLiteral("absent.velprj"));
        if (kind == u"invalid") f.host.invalid_marker = QStringLiteral("bad");
        if (kind == u"blocked") f.host.engines = false;
        if (kind == u"loading") f.host.loading = true;
        if (kind == u"no-probe") f.host.has_probe_program = false;

        QVERIFY(!f.load.load_from_path(file, false));
        if (error == u"*") QCOMPARE(f.host.errors.size(), 1);
        else QCOMPARE(f.host.errors, error.isEmpty() ? QStringList{} : QStringList{error});
        if (!status.isEmpty()) QCOMPARE(f.host.statuses().last(), status);
        QVERIFY(!f.load.has_pending_document());
        QVERIFY(!f.load.checkpoint());
        QCOMPARE(f.host.loading, kind == u"loading");
        QVERIFY(f.host.project == before);
    }

    // What a load waits for, first match wins: a missing engine runs the
    // engine check (which says what is missing) and shows no status; a
    // running reference probe is named before a running media import.
    void load_refusal_names_the_first_thing_it_waits_for() {
        struct Case {
            const char *name;
            bool engines, probe, import;
            bool refused;
            int engine_checks;
            const char *status;
        };
        const Case cases[] = {
            {"nothing running", true, false, false, false, 0, ""},
            {"no engine", false, true, true, true, 1, ""},
            {"reference probe", true, true, true, true, 0, "別の動画を解析中です。完了後に再度開いてください。 (5000)"},
            {"media import", true, false, true, true, 0, "素材解析の完了後に再度開いてください。 (5000)"},
        };
        for (const Case &c : cases) {
            Fixture f;
            const FakeProject before = f.host.project;
            f.host.engines = c.engines;
            f.host.probe_running = c.probe;
            f.host.import_busy = c.import;
            const QString file = f.write(QStringLiteral("p.velprj"), false);
            QVERIFY2(f.load.load_from_path(file, false) == !c.refused, c.name);
            QVERIFY2(f.host.engine_checks == c.engine_checks, c.name);
            QVERIFY2(f.host.errors.isEmpty(), c.name);
            if (c.refused) {
                QCOMPARE(f.host.statuses().join(u'|'), QString::fromUtf8(c.status));
                QVERIFY2(!f.load.has_pending_document() && f.host.project == before, c.name);
            } else {
                QVERIFY(f.settle());
                QVERIFY(!f.host.statuses().join(u'|').contains(QStringLiteral("再度開いて")));
            }
        }
    }

    // A second load while one is pending is refused and leaves the first
    // one running.
    void second_load_while_pending_is_refused() {
        Fixture f;
        const QString first = f.write(QStringLiteral("p.velprj"), true);
        QVERIFY(f.load.load_from_path(first, false));
        f.host.loading = false;  // the pending document alone refuses
        QVERIFY(!f.load.load_from_path(f.write(QStringLiteral("q.velprj"), false), false));
        QCOMPARE(f.load.target_path(), std::optional<QString>(first));
        f.host.loading = true;
        f.load.restore_after_reference_probe();
        QCOMPARE(f.host.project.project_path, std::optional<QString>(first));
    }

    // A large document is read, validated and resolved on a reader thread:
    // load_from_path returns at once with the project as it was (the load
    // owns it, so a second load is refused), and the load then ends as one
    // read on the window's thread would: committed, refused with nothing
    // changed, rolled back when a later stage fails, or dropped when a close
    // began meanwhile.
    void background_read_data() {
        QTest::addColumn<QString>("outcome");
        QTest::newRow("committed") << "commit";
        QTest::newRow("invalid") << "invalid";
        QTest::newRow("unreadable") << "unreadable";
        QTest::newRow("fails part-way") << "apply";
        QTest::newRow("close during the read") << "shutdown";
    }
    void background_read() {
        QFETCH(QString, outcome);
        Fixture f;
        f.load.set_background_read_bytes(0);
        const FakeProject before = f.host.project;
        QString file = f.write(QStringLiteral("p.velprj"), false,
                               outcome == u"invalid" ? Json{{"bad", true}} : Json::object());
        if (outcome == u"invalid") f.host.invalid_marker = QStringLiteral("bad");
        if (outcome == u"unreadable") {
            QFile::remove(file);
            QVERIFY(QDir().mkpath(file));  // a folder by the document's name
        }
        if (outcome == u"apply") {
            f.failing_stage = QStringLiteral("apply");
            f.injected = QStringLiteral("適用に失敗");
        }

        QVERIFY(f.load.load_from_path(file, false));
        QVERIFY(f.load.reading_document());
        QVERIFY(f.host.loading);
        QVERIFY(!f.load.checkpoint());
        QVERIFY(f.host.project == before);
        QVERIFY(!f.load.load_from_path(f.write(QStringLiteral("q.velprj"), false), false));
        QCOMPARE(f.host.statuses().last(), QStringLiteral("別のプロジェクトを復元中です。完了後に再度開いてください。 (5000)"));
        if (outcome == u"shutdown") f.host.services.shutting_down = true;
        QVERIFY(QTest::qWaitFor([&] { return !f.load.reading_document(); }, 10000));
        QVERIFY(f.settle());

        QVERIFY(!f.load.checkpoint());
        if (outcome == u"commit") {
            QVERIFY(f.host.errors.isEmpty());
            QCOMPARE(f.stages, OFFLINE_STAGES);
            QCOMPARE(f.host.project.clips, (QStringList{"x", "y", "z"}));
            QCOMPARE(f.host.project.project_path, std::optional<QString>(file));
            QVERIFY(f.host.events.contains(QStringLiteral("resolve p.velprj")));
            return;
        }
        QVERIFY(f.host.project == before);
        QVERIFY(!f.host.events.contains(QStringLiteral("discard-autosave")));
        if (outcome == u"apply") {
            QCOMPARE(f.host.errors, QStringList{f.injected + QStringLiteral("\n\n") + ROLLBACK_UNCHANGED_NOTE});
            return;
        }
        // Refused or dropped before the transaction began: not even the
        // generation moved.
        QVERIFY(!f.host.events.contains(QStringLiteral("generation")));
        if (outcome == u"invalid") QCOMPARE(f.host.errors, QStringList{QStringLiteral("不正なプロジェクトです")});
        if (outcome == u"unreadable") QCOMPARE(f.host.errors.size(), 1);
        if (outcome == u"shutdown") QVERIFY(f.host.errors.isEmpty());
    }

    // The snapshot's clip and track records are decoded where the document
    // is read (a reader thread for a large one), after its sources are
    // resolved, and handed to the rebuild equal to what decoding the
    // applied snapshot gives; a clip that cannot be decoded fails the load
    // with its own error and rolls it back.
    void records_are_decoded_where_the_document_is_read_data() {
        QTest::addColumn<bool>("background");
        QTest::addColumn<bool>("bad_clip");
        QTest::newRow("window thread") << false << false;
        QTest::newRow("reader thread") << true << false;
        QTest::newRow("reader thread, bad clip") << true << true;
    }
    void records_are_decoded_where_the_document_is_read() {
        QFETCH(bool, background);
        QFETCH(bool, bad_clip);
        Fixture f;
        if (background) f.load.set_background_read_bytes(0);
        const FakeProject before = f.host.project;
        Json layers = Json::array();
        for (int i = 0; i < 3; ++i) {
            LayerState clip;
            clip.layer_id = QStringLiteral("c%1").arg(i);
            clip.name = QStringLiteral("クリップ %1").arg(i);
            clip.kind = ClipKind::Video;
            clip.path = QStringLiteral("media/%1.mp4").arg(i);
            clip.track_id = QStringLiteral("t1");
            clip.start_ms = i * 1000;
            clip.end_ms = clip.start_ms + 900;
            layers.push_back(clip.to_dict());
        }
        if (bad_clip) layers[1]["start_ms"] = "soon";
        TrackState track;
        track.track_id = QStringLiteral("t1");
        const Json snapshot = {{"clips", Json::array({"x", "y", "z"})}, {"tracks", Json::array({track.to_dict()})},
                               {"layers", layers}};
        const QString file = f.write(QStringLiteral("p.velprj"), false, Json{{"snapshot", snapshot}});
        QVERIFY(f.load.load_from_path(file, false));
        QCOMPARE(f.load.reading_document(), background);
        QVERIFY(QTest::qWaitFor([&] { return !f.load.reading_document(); }, 10000));
        QVERIFY(f.settle());

        QVERIFY(f.host.last_records);
        const SnapshotRecords &records = *f.host.last_records;
        const SnapshotRecords expected = decode_snapshot_records(f.host.last_snapshot);
        QCOMPARE(f.host.last_snapshot["layers"][0]["path"].get<std::string>(), std::string("/resolved/media/0.mp4"));
        QCOMPARE(records.tracks, expected.tracks);
        QCOMPARE(records.track_items, std::size_t(1));
        QCOMPARE(records.layer_items, std::size_t(3));
        if (!bad_clip) {
            QCOMPARE(records.failure, SnapshotRecords::Failure::None);
            QVERIFY(records.layers == expected.layers);
            QCOMPARE(records.layers.at(2).path, std::optional<QString>(QStringLiteral("/resolved/media/2.mp4")));
            QVERIFY(f.host.errors.isEmpty());
            QCOMPARE(f.host.project.clips, (QStringList{"x", "y", "z"}));
            return;
        }
        QCOMPARE(records.failure, SnapshotRecords::Failure::Layers);
        QString own;
        try {
            (void)LayerState::from_dict(f.host.last_snapshot["layers"][1]);
        } catch (const ConversionError &error) {
            own = error.message();
        }
        QVERIFY(!own.isEmpty());
        QCOMPARE(f.host.errors, QStringList{own + QStringLiteral("\n\n") + ROLLBACK_UNCHANGED_NOTE});
        QVERIFY(f.host.project == before);
        QVERIFY(!f.load.pending_records());
    }

    // A close that begins while the document waits drops it unapplied.
    void shutdown_drops_the_pending_document() {
        Fixture f;
        QVERIFY(f.load.load_from_path(f.write(QStringLiteral("p.velprj"), true), false));
        f.host.services.shutting_down = true;
        f.load.restore_after_reference_probe();
        QVERIFY(!f.host.loading);
        QVERIFY(!f.load.has_pending_document());
        QVERIFY(!f.load.checkpoint());
        QCOMPARE(f.stages, (QStringList{"start", "teardown"}));
        QVERIFY(f.host.errors.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProjectLoadTransaction)
#include "tst_project_load_transaction.moc"
