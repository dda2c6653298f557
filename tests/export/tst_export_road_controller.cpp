// The export road on fake hosts: the in and out marks and their refusals,
// the queue commands and the one undo step each commits, a renamed job
// kept unique, the clear question, the status cell of a running job, the
// enabling of the start buttons, the output folder's fallback and the
// whole-timeline job.
#include "export/export_queue_view.h"
#include "export/export_road_controller.h"
#include "export/null_export_batch_host.h"
#include "project/project_model.h"

#include <QFile>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Answers the road's questions from plain public fields and records what the road does in return,
// so a test sets the fields before a call and reads the recordings after it. Queue, playhead and
// marks really change or pile up here; most other questions get a fixed answer.
class FakeRoadHost : public ExportRoadHost {
public:
    bool clips = true;
    std::int64_t position = 0;
    // The sequence runs 2000 ms past its content, so a job that ends with the content (8000) can
    // be told from one that ends with the sequence (10000).
    std::int64_t duration = 10000;
    std::int64_t content_end = 8000;
    // Holds the queue only while `model` is null. Once a model is set, export_queue() reads the
    // model's list and this one is no longer written, so such a test has to check model.state()
    // instead.
    QList<ExportQueueItem> queue;
    // Each queue handed to the project, in order.
    QList<QList<ExportQueueItem>> handed;
    // When set, the project holding the queue: each handed queue is one
    // edit of it, announced to the road if it follows the model.
    ProjectModel *model = nullptr;
    // The label of each undo step in the order committed. An empty list proves that a command made
    // no undo step, and the size tells one step from two.
    QStringList commits;
    QList<std::pair<std::optional<qint64>, std::optional<qint64>>> shown_marks;
    QString remembered;
    QString fallback;
    QStringList remembered_writes;
    // Empty until the road first sets the toolbar, which keeps "never told" apart from "told to
    // disable".
    std::optional<bool> toolbar_enabled;
    int feature_refreshes = 0;
    int range_syncs = 0;

    bool has_clips() const override { return clips; }
    std::int64_t position_ms() const override { return position; }
    void move_playhead(std::int64_t position_ms) override { position = position_ms; }
    std::int64_t duration_ms() const override { return duration; }
    void recalculate_duration() override {}
    std::int64_t fps_num() const override { return 30; }
    std::int64_t fps_den() const override { return 1; }
    QString timecode_mode() const override { return QStringLiteral("NDF"); }
    QString sequence_name_stem() const override { return QStringLiteral("seq"); }
    // One clip per test sequence, reaching to `content_end` (none at 0).
    mutable LayerState clip;
    // Hands out a pointer to the member `clip`, so the result stays valid only as long as this
    // host, and a later call rewrites the same object. The member is mutable because this const
    // method fills it in. With `content_end` at 0 the sequence has no clips at all, which is how
    // the "no content" row gets its refusal.
    std::vector<const LayerState *> clip_states() const override {
        if (content_end <= 0) return {};
        clip.kind = ClipKind::Text;
        clip.end_ms = content_end;
        return {&clip};
    }
    std::vector<ExportCheckClip> check_clips() const override {
        if (content_end <= 0) return {};
        return {ExportCheckClip{&clip, std::nullopt, {1920, 1080}}};
    }
    QHash<QString, const TrackState *> tracks() const override { return {}; }
    std::optional<VideoInfo> reference_video() const override { return std::nullopt; }
    bool reference_offline() const override { return false; }
    std::int64_t canvas_width() const override { return 1920; }
    std::int64_t canvas_height() const override { return 1080; }
    QString canvas_color() const override { return QStringLiteral("#000000"); }
    Json output_settings() const override { return Json::object(); }
    QSet<QString> available_encoders() const override { return {}; }
    QStringList pending_probe_names() const override { return {}; }
    SourceReadiness check_source_readiness() override { return {}; }
    // Returns the live list and not a copy, so a reference kept by a caller shows later changes
    // too. Which list that is depends on `model`.
    const QList<ExportQueueItem> &export_queue() const override { return model ? model->state().export_queue : queue; }
    // Records the queue before storing it, with or without a model, so `handed` counts every
    // handover, including one that leaves the queue as it was.
    void set_export_queue(const QList<ExportQueueItem> &next) override {
        handed.append(next);
        if (!model) {
            queue = next;
            return;
        }
        // The change goes through the model and not straight into a list, so a road that follows
        // the model is told of its own edit. That is the case
        // the_road_shows_its_own_queue_changes_itself() is about.
        model->apply(QString(), [&next](ProjectState &state) -> std::optional<QString> {
            state.export_queue = next;
            return std::nullopt;
        });
    }
    void sync_keep_ranges() override { ++range_syncs; }
    void commit_history(const QString &label) override { commits << label; }
    // Each entry holds both marks as they stand, not just the one that changed, so the last entry
    // can be compared directly with the road's in_ms() and out_ms().
    void show_marks(const std::optional<qint64> &in_ms, const std::optional<qint64> &out_ms) override {
        shown_marks.append({in_ms, out_ms});
    }
    engines::EncoderAvailability encoder_availability() const override { return {}; }
    bool engine_audit_pending() const override { return false; }
    QString remembered_output_directory() const override { return remembered; }
    QString default_output_directory() const override { return fallback; }
    void remember_output_directory(const QString &folder) override { remembered_writes << folder; }
    std::optional<QString> existing_directory(const QString &) const override { return std::nullopt; }
    // Paths come back unchanged, so a test can compare the folder the road settles on with the
    // exact text it typed.
    QString expanded_path(const QString &text) const override { return text; }
    void set_toolbar_export_enabled(bool enabled) override { toolbar_enabled = enabled; }
    QWidget *dialog_parent() override { return nullptr; }

public:
    // The hooks this test does not watch.
    std::optional<QString> reference_path() const override { return std::nullopt; }
};

// The runner is never started here; its host only has to exist.
class IdleBatchHost : public testing::NullExportBatchHost {
public:
    bool has_exportable_sequence() const override { return false; }
    std::int64_t project_duration_ms() const override { return 0; }
    QStringList source_paths() const override { return {}; }
    std::vector<MsInterval> clip_spans() const override { return {}; }
    void assert_sources_ready(const MsInterval &) override {}
    ExportSettings export_settings() const override { return {}; }
    ExportSequenceFacts sequence_facts() const override { return {}; }
    SegmentCompositorRequest segment_compositor_request() const override { return {}; }
    QList<ExportQueueItem> export_queue() const override { return {}; }
    QueueNaming queue_naming() const override { return {}; }
    void apply_prepared_queue_items(const QList<ExportQueueItem> &) override {}
    void set_queue_item_status(const QString &, const QString &, bool) override {}
    QString resolve_output_dir() override { return {}; }
    engines::PlanOutcome plan_export_engines(const std::vector<engines::PlanItem> &) override { return {}; }
    QString current_profile_key() const override { return STANDARD_MP4; }
    void fill_preflight_context(PreflightContext &) override {}
    int message(int, const QString &, const QString &, int, int, const QString &) override { return 0; }
    int success_dialog_answer(const QString &, const QString &, int) override { return 0; }
};

// A road with its dialog and queue page built, every message box answered
// by `answer` and recorded by title.
struct Road {
    QWidget dialog_parent;  // owns the settings dialog
    // Not owned: the road takes over the fake in the constructor, so this pointer is valid only
    // while `road` lives.
    FakeRoadHost *host = nullptr;
    // Declared before `road` and therefore destroyed after it. The road goes on consulting this
    // very object, which is why marks_need_a_sequence() can switch the sequence off after the road
    // has been built.
    testing::FakeHostServices services{true};
    std::unique_ptr<ExportRoadController> road;
    QTabWidget tabs;
    QStringList boxes;
    // Read at the moment a box is answered, not when the handler is installed, so a test may
    // change it between two calls, as deleting_and_clearing() does with No and then Yes.
    int answer = QMessageBox::Ok;

    Road() {
        auto fake = std::make_unique<FakeRoadHost>();
        // The raw pointer has to be taken before the std::move below, which leaves `fake` null.
        host = fake.get();
        road = std::make_unique<ExportRoadController>(std::move(fake), std::make_unique<IdleBatchHost>(), services,
                                                      QString());
        // The dialog and the page must exist before a test starts: settings_dialog() and
        // queue_view() are dereferenced without a check, also by table().
        road->build_settings_dialog(&dialog_parent);
        road->build_queue_page(&tabs);
        // Stands in for the modal message boxes, which would otherwise wait for a user and hang
        // the test. Only the title is kept; the kind, the text and the last argument are dropped,
        // so tests tell boxes apart by title alone.
        road->set_message_answer([this](int, const QString &title, const QString &, int) {
            boxes << title;
            return answer;
        });
    }
    // The columns the tests read are 1 for the file name, 3 for the end of the range and 5 for the
    // status. A change in the column order has to be followed in those item() calls.
    QTableWidget *table() const { return road->queue_view()->range_table; }
};

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data", if there is one. Every test function builds a fresh Road for each run, so no
// queue, mark or recorded box carries over.
class TestExportRoadController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The columns are plain integers, so -1 stands for "no mark"; 0 could not, because it is a
    // valid position.
    void marks_data() {
        QTest::addColumn<qint64>("in_at");   // playhead at I; -1: no I
        QTest::addColumn<qint64>("out_at");  // playhead at O
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<qint64>("in_after");
        QTest::addColumn<qint64>("out_after");  // -1: none
        QTest::newRow("in then out") << qint64(1000) << qint64(5000) << QString() << qint64(1000) << qint64(5000);
        // An out mark needs an in mark first: with the playhead at 5000 and no in mark, one box
        // appears and both marks stay unset.
        QTest::newRow("out without in") << qint64(-1) << qint64(5000) << QStringLiteral("開始点が未指定です") << qint64(-1)
                                        << qint64(-1);
        // 1000 lies before the in mark at 5000, so the out mark is refused. The refusal does not
        // cost the user the in mark, which stays at 5000.
        QTest::newRow("out before in") << qint64(5000) << qint64(1000) << QStringLiteral("終了位置エラー") << qint64(5000)
                                       << qint64(-1);
        // Equal marks would make a range of no length, so the out mark has to lie strictly after
        // the in mark.
        QTest::newRow("out on in") << qint64(2000) << qint64(2000) << QStringLiteral("終了位置エラー") << qint64(2000)
                                   << qint64(-1);
    }
    // The road takes a mark from the host's playhead, so the playhead is moved before each of the
    // two calls.
    void marks() {
        QFETCH(qint64, in_at);
        QFETCH(qint64, out_at);
        QFETCH(QString, refusal);
        QFETCH(qint64, in_after);
        QFETCH(qint64, out_after);
        Road r;
        if (in_at >= 0) {
            r.host->position = in_at;
            r.road->set_in_point();
        }
        r.host->position = out_at;
        r.road->set_out_point();
        // Compares the whole list of boxes: an accepted mark must raise none, and a refused one
        // exactly one.
        QCOMPARE(r.boxes, refusal.isEmpty() ? QStringList{} : QStringList{refusal});
        QCOMPARE(r.road->in_ms(), in_after < 0 ? std::nullopt : std::optional<qint64>(in_after));
        QCOMPARE(r.road->out_ms(), out_after < 0 ? std::nullopt : std::optional<qint64>(out_after));
        // The timeline is shown every mark that was taken, and nothing else.
        if (!r.host->shown_marks.isEmpty()) {
            QCOMPARE(r.host->shown_marks.last().first, r.road->in_ms());
            QCOMPARE(r.host->shown_marks.last().second, r.road->out_ms());
        }
        QVERIFY(r.host->commits.isEmpty());  // marks are no undo step
    }

    // Without a sequence both commands do nothing and stay silent: no mark, nothing shown on the
    // timeline and no status text.
    void marks_need_a_sequence() {
        Road r;
        r.services.sequence = false;
        r.host->position = 1000;
        r.road->set_in_point();
        r.road->select_full_timeline_range();
        QVERIFY(!r.road->in_ms());
        QVERIFY(r.host->shown_marks.isEmpty());
        QVERIFY(r.services.status_texts().isEmpty());
    }

    void queue_tool_runs_its_mode() {
        Road r;
        r.host->position = 3000;
        // An unknown mode does not fail but falls back to "in", and the returned entry tells which
        // mode is in force. The next call then marks the playhead at 3000.
        QCOMPARE(r.road->set_queue_tool_mode(QStringLiteral("stray")).mode, QStringLiteral("in"));
        r.road->execute_queue_tool();
        QCOMPARE(r.road->in_ms(), std::optional<qint64>(3000));
        // The full mode sets both marks and overwrites the in mark at 3000. The range becomes 0 to
        // 10000, the length of the sequence, not the 8000 where its content ends.
        r.road->set_queue_tool_mode(QStringLiteral("full"));
        r.road->execute_queue_tool();
        QCOMPARE(r.road->in_ms(), std::optional<qint64>(0));
        QCOMPARE(r.road->out_ms(), std::optional<qint64>(10000));
    }

    void adding_the_marked_range_is_one_step() {
        Road r;
        // With no marks set, the command must stop at its box, before the queue or the undo
        // history is touched.
        r.road->add_selected_range_to_queue();
        QCOMPARE(r.boxes, QStringList{QStringLiteral("選択範囲が未指定です")});
        QVERIFY(r.host->queue.isEmpty());
        QVERIFY(r.host->commits.isEmpty());

        // Sets both marks in one call, without the playhead. The same command that was just
        // refused now succeeds.
        r.road->set_marks(1000, 4000);
        r.road->add_selected_range_to_queue();
        QCOMPARE(r.host->queue.size(), 1);
        QCOMPARE(r.host->queue[0].start_ms, std::int64_t(1000));
        QCOMPARE(r.host->queue[0].end_ms, std::int64_t(4000));
        QCOMPARE(r.host->commits, QStringList{QStringLiteral("選択範囲を出力キューへ追加")});
        QVERIFY2(!r.road->in_ms() && !r.road->out_ms(), "the marks are cleared once the job is queued");
        // The table has to follow the queue without a refresh call from the test.
        QCOMPARE(r.table()->rowCount(), 1);
        QCOMPARE(r.table()->item(0, 1)->text(), r.host->queue[0].filename);
        QVERIFY(r.host->range_syncs > 0);
        QVERIFY(r.services.status_texts().last().contains(r.host->queue[0].filename));
    }

    void deleting_and_clearing() {
        Road r;
        QVERIFY(r.road->add_queue_item(0, 1000));
        QVERIFY(r.road->add_queue_item(1000, 2000));
        r.road->delete_selected_range();  // nothing selected: nothing happens
        QCOMPARE(r.host->queue.size(), 2);
        // The delete command works on the table's selection, so the row is selected first. Row 1
        // holds the job from 1000 to 2000, and the job starting at 0 must be the one that stays.
        r.table()->selectRow(1);
        r.road->delete_selected_range();
        QCOMPARE(r.host->queue.size(), 1);
        QCOMPARE(r.host->queue[0].start_ms, std::int64_t(0));
        // The two add_queue_item() calls above left no undo step of their own; the step for an
        // added range comes from add_selected_range_to_queue(). Only the delete is listed here.
        QCOMPARE(r.host->commits, QStringList{QStringLiteral("出力キューから削除")});

        // Answering No must leave everything alone: the question is recorded, but the queue keeps
        // its one job and the history its one step.
        r.answer = QMessageBox::No;
        r.road->clear_export_queue();
        QCOMPARE(r.boxes, QStringList{QStringLiteral("出力キューを空にする")});
        QCOMPARE(r.host->queue.size(), 1);
        QCOMPARE(r.host->commits.size(), 1);
        r.answer = QMessageBox::Yes;
        r.road->clear_export_queue();
        QVERIFY(r.host->queue.isEmpty());
        QCOMPARE(r.table()->rowCount(), 0);
        QCOMPARE(r.host->commits.last(), QStringLiteral("出力キューを空にする"));
        // Forgets the two questions asked so far, so that the check below speaks only of the last
        // call.
        r.boxes.clear();
        r.road->clear_export_queue();  // an empty queue is not asked about
        QVERIFY(r.boxes.isEmpty());
    }

    void renamed_cell_stays_unique() {
        Road r;
        const auto first = r.road->add_queue_item(0, 1000, QStringLiteral("a.mp4"));
        QVERIFY(r.road->add_queue_item(1000, 2000, QStringLiteral("b.mp4")));
        QVERIFY(first);
        // Changing the item's text makes the table report an edit, just as typing into the cell
        // would. Names are compared without regard to case, so "A.mp4" clashes with "a.mp4" and
        // becomes "A_02.mp4".
        r.table()->item(1, 1)->setText(QStringLiteral("A.mp4"));
        QCOMPARE(r.host->queue[1].filename, QStringLiteral("A_02.mp4"));
        // The corrected name is written back into the cell that was just edited. The single commit
        // checked below shows that this write is not taken for a second rename.
        QCOMPARE(r.table()->item(1, 1)->text(), QStringLiteral("A_02.mp4"));
        QCOMPARE(r.host->commits, QStringList{QStringLiteral("キューのファイル名を変更")});
        QCOMPARE(r.host->queue[0].filename, QStringLiteral("a.mp4"));
    }

    // Each queue command hands the project its new queue once (one change,
    // one announcement), built from the queue the project holds.
    void each_queue_command_hands_one_queue_data() {
        // The names are matched by the if chain in the test. A new row needs a branch of its own,
        // because the last else takes whatever is not matched, which now is only "renormalized".
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("names_after");
        QTest::newRow("add") << "add" << QStringList{"a.mp4", "b.mp4", "c.mp4"};
        QTest::newRow("delete") << "delete" << QStringList{"a.mp4"};
        QTest::newRow("clear") << "clear" << QStringList{};
        QTest::newRow("rename") << "rename" << QStringList{"a.mp4", "d.mp4"};
        // Here and for "renormalized" the names stay the same, yet the road must still hand over
        // one queue.
        QTest::newRow("status") << "status" << QStringList{"a.mp4", "b.mp4"};
        QTest::newRow("prepared") << "prepared" << QStringList{"a.mp4", "e.mp4"};
        QTest::newRow("renormalized") << "renormalized" << QStringList{"a.mp4", "b.mp4"};
    }
    void each_queue_command_hands_one_queue() {
        QFETCH(QString, command);
        QFETCH(QStringList, names_after);
        Road r;
        // Needed by the clear command, which asks first and would leave the queue full on any
        // other answer than Yes.
        r.answer = QMessageBox::Yes;
        QVERIFY(r.road->add_queue_item(0, 1000, QStringLiteral("a.mp4")));
        QVERIFY(r.road->add_queue_item(1000, 2000, QStringLiteral("b.mp4")));
        // The two adds above were handed over as well; dropping them makes the count below that of
        // the command alone.
        r.host->handed.clear();
        // A copy, not a reference, because the command under test replaces the queue this job sits
        // in.
        const ExportQueueItem second = r.host->queue[1];
        if (command == "add") {
            QVERIFY(r.road->add_queue_item(2000, 3000, QStringLiteral("c.mp4")));
        } else if (command == "delete") {
            r.table()->selectRow(1);
            r.road->delete_selected_range();
        } else if (command == "clear") {
            r.road->clear_export_queue();
        } else if (command == "rename") {
            r.table()->item(1, 1)->setText(QStringLiteral("d.mp4"));
        } else if (command == "status") {
            r.road->set_queue_item_status(second.queue_id, EXPORT_STATUS_DONE, false);
            QCOMPARE(r.host->queue[1].status, EXPORT_STATUS_DONE);
        } else if (command == "prepared") {
            // Only the second job is passed, under the id it already has. "a.mp4" is not in the
            // list and still has to remain, so prepared items update their jobs and do not replace
            // the queue.
            ExportQueueItem prepared = second;
            prepared.filename = QStringLiteral("e.mp4");
            r.road->apply_prepared_queue_items({prepared});
        } else {
            r.road->renormalize_queue_filenames();
        }
        QCOMPARE(r.host->handed.size(), 1);
        // Equal to what the project now holds, so the one handover carried the complete result of
        // the command.
        QCOMPARE(r.host->handed[0], r.host->queue);
        QStringList names;
        for (const ExportQueueItem &item : r.host->queue) names << item.filename;
        QCOMPARE(names, names_after);
    }

    // Following the project, the road does not rebuild the page for a queue
    // it handed over itself: a running job's row and a cell being edited
    // stay.  A queue changed elsewhere (an undo) is shown anew.
    void the_road_shows_its_own_queue_changes_itself() {
        Road r;
        ProjectModel model;
        // The host has to point at the model before the first job is added; otherwise the job
        // would land in the host's own list and the model would stay empty.
        r.host->model = &model;
        r.road->follow_project(model);
        const auto item = r.road->add_queue_item(0, 1000, QStringLiteral("a.mp4"));
        QVERIFY(item);
        QCOMPARE(model.state().export_queue.size(), 1);
        QCOMPARE(r.table()->rowCount(), 1);
        // Keeps the item's address as a witness: rebuilding the page would put new items in the
        // table, so finding the same pointer later shows that the row was left in place.
        QTableWidgetItem *name_cell = r.table()->item(0, 1);
        r.road->set_queue_item_status(item->queue_id, QStringLiteral("書き出し中"), false);
        QCOMPARE(model.state().export_queue[0].status, QStringLiteral("書き出し中"));
        QCOMPARE(r.table()->item(0, 1), name_cell);
        name_cell->setText(QStringLiteral("b.mp4"));
        QCOMPARE(model.state().export_queue[0].filename, QStringLiteral("b.mp4"));
        QCOMPARE(r.table()->item(0, 1), name_cell);

        // Imitates an undo: the changed state is a copy and goes to the model past the road, which
        // can learn of the second job only from the model's announcement.
        ProjectState undone = model.state();
        undone.export_queue.append(ExportQueueItem{QStringLiteral("c"), 2000, 3000, QStringLiteral("c.mp4")});
        model.restore(undone);
        QCOMPARE(r.table()->rowCount(), 2);
        QCOMPARE(r.table()->item(1, 1)->text(), QStringLiteral("c.mp4"));
    }

    void double_click_moves_the_playhead() {
        Road r;
        QVERIFY(r.road->add_queue_item(2500, 3000));
        // Emitting the signal takes the place of a real double click. Row 0 starts at 2500, so the
        // playhead goes there from 0; row 3 does not exist and must leave it where it is.
        Q_EMIT r.road->queue_view()->row_activated(0);
        QCOMPARE(r.host->position, std::int64_t(2500));
        Q_EMIT r.road->queue_view()->row_activated(3);  // out of range
        QCOMPARE(r.host->position, std::int64_t(2500));
    }

    void running_status_touches_only_its_cell() {
        Road r;
        const auto item = r.road->add_queue_item(0, 1000);
        QVERIFY(item);
        QTableWidgetItem *name_cell = r.table()->item(0, 1);
        r.road->set_queue_item_status(item->queue_id, QStringLiteral("書き出し中"), false);
        QCOMPARE(r.host->queue[0].status, QStringLiteral("書き出し中"));
        QCOMPARE(r.table()->item(0, 1), name_cell);  // the row was not rebuilt
        // A running status is also told by its colour, so the text alone would not be enough of a
        // check.
        QCOMPARE(r.table()->item(0, 5)->foreground().color(), QColor(EXPORT_STATUS_PROGRESS_COLOR));
        r.road->set_queue_item_status(item->queue_id, EXPORT_STATUS_WAITING, true);
        QCOMPARE(r.host->queue[0].status, EXPORT_STATUS_WAITING);
        QCOMPARE(r.table()->item(0, 5)->text(), EXPORT_STATUS_WAITING);
    }

    // A batch writes the files under the names and ranges preparation made of
    // the jobs; the queue and its table must show those, not the old ones.
    void prepared_names_and_ranges_reach_the_table() {
        Road r;
        // Written straight into the host, so the table knows nothing of it until refresh_queue().
        // The four jobs cover a name that differs from another only in case, a name without
        // extension whose range passes the end at 10000, and a range that starts beyond that end.
        r.host->queue = {ExportQueueItem{QStringLiteral("a"), 0, 1000, QStringLiteral("Clip.mp4")},
                         ExportQueueItem{QStringLiteral("b"), 1000, 2000, QStringLiteral("clip.mp4")},
                         ExportQueueItem{QStringLiteral("c"), 9000, 12000, QStringLiteral("tail")},
                         ExportQueueItem{QStringLiteral("d"), 11000, 12000, QStringLiteral("gone.mp4")}};
        r.road->refresh_queue();
        const QString end_before = r.table()->item(2, 3)->text();
        // A working copy: preparation writes the new names, ranges and states into `items`, while
        // the host's queue stays as it was until they are applied.
        QList<ExportQueueItem> items = r.host->queue;
        const PreparedBatchItems prepared = prepare_batch_items(items, r.host->duration, r.road->queue_naming(), true, r.host->queue);
        QCOMPARE(prepared.kept.size(), 3);
        r.road->apply_prepared_queue_items(items);
        const QList<ExportQueueItem> &queue = r.host->queue;
        // The job that lies outside the sequence is left out of the batch but not out of the
        // queue, where it stays as the fourth entry with a range error.
        QCOMPARE(queue.size(), 4);
        QCOMPARE(queue[0].filename, QStringLiteral("Clip.mp4"));
        // The new name is not spelled out here. It has to be the one the batch will write, and it
        // must differ from "clip.mp4" even when case is ignored.
        QCOMPARE(queue[1].filename, prepared.kept[1].filename);
        QVERIFY(queue[1].filename.compare(QStringLiteral("clip.mp4"), Qt::CaseInsensitive) != 0);
        QCOMPARE(queue[2].filename, QStringLiteral("tail.mp4"));
        // The range from 9000 to 12000 is cut at the sequence's end, which leaves 9000 to 10000.
        QCOMPARE(queue[2].end_ms, std::int64_t(10000));
        QCOMPARE(queue[3].status, EXPORT_STATUS_RANGE_ERROR);
        // A row number also serves as an index into `kept` only because the job that was dropped
        // is the last one.
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(r.table()->item(row, 1)->text(), prepared.kept[row].filename);
            QCOMPARE(r.table()->item(row, 5)->text(), EXPORT_STATUS_WAITING);
        }
        QVERIFY(r.table()->item(2, 3)->text() != end_before);  // the clamped end is shown
    }

    void start_buttons_follow_the_queue() {
        Road r;
        ExportSettingsDialog *d = r.road->settings_dialog();
        r.road->set_export_enabled(true);
        QVERIFY(d->export_dialog_full_button->isEnabled());
        // Enabling export is not enough for the queue button: with an empty queue it stays off,
        // while the whole-timeline button and the toolbar are on.
        QVERIFY(!d->export_dialog_queue_button->isEnabled());
        QCOMPARE(r.host->toolbar_enabled, std::optional<bool>(true));
        QVERIFY(r.road->add_queue_item(0, 1000));
        // Called again after the add, so the test does not claim that adding a job enables the
        // button by itself.
        r.road->set_export_enabled(true);
        QVERIFY(d->export_dialog_queue_button->isEnabled());
        r.road->set_export_enabled(false);
        QVERIFY(!d->export_dialog_full_button->isEnabled());
        QVERIFY(!d->export_dialog_queue_button->isEnabled());
        QVERIFY(!r.road->queue_view()->queue_open_output_button->isEnabled());
        QVERIFY(!r.road->export_enabled());
    }

    void output_folder_falls_back() {
        Road r;
        QTemporaryDir dir;
        // A plain file occupies the path, so no folder of that name can be made or used there.
        QFile file(dir.filePath(QStringLiteral("taken")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        r.host->fallback = dir.filePath(QStringLiteral("fallback"));
        r.road->settings_dialog()->output_dir_edit->setText(file.fileName());
        QCOMPARE(r.road->resolve_output_dir(), r.host->fallback);
        // The fallback is not just returned: it also replaces the text in the dialog and is
        // remembered, all without a box.
        QCOMPARE(r.road->output_folder_text(), r.host->fallback);
        QCOMPARE(r.host->remembered_writes, QStringList{r.host->fallback});
        QVERIFY(r.boxes.isEmpty());

        // The fallback is the folder that failed: an error box and no folder.
        r.host->fallback = file.fileName();
        r.road->settings_dialog()->output_dir_edit->setText(file.fileName());
        QCOMPARE(r.road->resolve_output_dir(), QString());
        QCOMPARE(r.boxes, QStringList{QStringLiteral("保存先エラー")});
    }

    void whole_timeline_job_data() {
        QTest::addColumn<std::int64_t>("content_end");
        QTest::addColumn<bool>("trim");
        QTest::addColumn<std::int64_t>("end");  // -1: refused
        // With trimming the job ends at the content's end, 8000; without it, in the next row, it
        // runs on to the sequence's 10000.
        QTest::newRow("trimmed") << std::int64_t(8000) << true << std::int64_t(8000);
        QTest::newRow("to the sequence's end") << std::int64_t(8000) << false << std::int64_t(10000);
        QTest::newRow("no content") << std::int64_t(0) << true << std::int64_t(-1);
    }
    void whole_timeline_job() {
        QFETCH(std::int64_t, content_end);
        QFETCH(bool, trim);
        QFETCH(std::int64_t, end);
        Road r;
        r.host->content_end = content_end;
        r.road->settings_dialog()->trim_trailing_blank_checkbox->setChecked(trim);
        const auto item = r.road->build_full_timeline_item();
        QCOMPARE(item.has_value(), end >= 0);
        QCOMPARE(r.boxes, end >= 0 ? QStringList{} : QStringList{QStringLiteral("書き出しエラー")});
        // A refused row ends here, as there is no job to look into.
        if (!item) return;
        QCOMPARE(item->start_ms, std::int64_t(0));
        QCOMPARE(item->end_ms, end);
        // "seq" comes from the host's sequence_name_stem().
        QCOMPARE(item->filename, QStringLiteral("seq_edited.mp4"));
        QVERIFY(r.host->queue.isEmpty());  // the job is not queued
    }

    // A marked range exports under a name of its own, made of the whole
    // export's name and the range, so that it never proposes (nor asks to
    // overwrite) the whole export's file; the range ends at the sequence's
    // end at the latest, and the name says so.
    void marked_range_job_has_a_name_of_its_own_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<qint64>("in_ms");
        QTest::addColumn<qint64>("out_ms");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("range");
        QTest::newRow("typed name") << "movie.mp4" << qint64(1000) << qint64(4000) << "movie.mp4"
                                    << "movie_00-00-01-000_00-00-04-000.mp4";
        QTest::newRow("empty name") << "" << qint64(0) << qint64(2500) << "seq_edited.mp4"
                                    << "seq_edited_00-00-00-000_00-00-02-500.mp4";
        // The extension is replaced by ".mp4" in both names. The marks are only 100 ms apart, so
        // the milliseconds are what keeps start and end distinct in the range's name.
        QTest::newRow("other extension") << "movie.mov" << qint64(6100) << qint64(6200) << "movie.mp4"
                                         << "movie_00-00-06-100_00-00-06-200.mp4";
        // The folders in the typed name are dropped and the missing extension is added. The out
        // mark at 12000 becomes 10000 in the job as well as in its name.
        QTest::newRow("past the end") << "a/b/clip" << qint64(9000) << qint64(12000) << "clip.mp4"
                                      << "clip_00-00-09-000_00-00-10-000.mp4";
    }
    void marked_range_job_has_a_name_of_its_own() {
        QFETCH(QString, base);
        QFETCH(qint64, in_ms);
        QFETCH(qint64, out_ms);
        QFETCH(QString, whole);
        QFETCH(QString, range);
        Road r;
        r.road->settings_dialog()->output_name_edit->setText(base);
        r.road->set_marks(in_ms, out_ms);
        const auto item = r.road->build_marked_range_item();
        QVERIFY(item);
        QCOMPARE(item->start_ms, std::int64_t(in_ms));
        QCOMPARE(item->end_ms, std::min<std::int64_t>(out_ms, r.host->duration));
        QCOMPARE(item->filename, range);
        // Built while the marks are still set, which shows that they do not affect the whole
        // export's name.
        const auto full = r.road->build_full_timeline_item();
        QVERIFY(full);
        QCOMPARE(full->filename, whole);
        // Case is ignored because on some file systems two names that differ only in case are the
        // same file.
        QVERIFY(item->filename.compare(full->filename, Qt::CaseInsensitive) != 0);
        QVERIFY(r.boxes.isEmpty());
        QVERIFY(r.host->queue.isEmpty());  // the job is not queued
    }

    void empty_queue_start_is_refused() {
        Road r;
        // The refusal has to come from the road itself, as the batch host behind it can only give
        // empty answers.
        r.road->start_queue_export_from_settings_dialog();
        QCOMPARE(r.boxes, QStringList{QStringLiteral("キューが空です")});
    }
};

// Supplies the main function with the application object that the widgets above need. The moc file
// included below is required because a class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_MAIN(TestExportRoadController)
#include "tst_export_road_controller.moc"
