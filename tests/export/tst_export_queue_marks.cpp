// Queue naming, unique counters, marks on a 30000/1001 grid and adding jobs.
#include "export/export_queue_marks.h"

#include <QTest>

using namespace velmora;

namespace {
// The naming holds a pointer to the profile, the base name and a sequence name. The last one,
// "slideshow", is what default names are built from when the base is empty or unusable.
QueueNaming marks_naming(const QString &base, const QString &profile_key = STANDARD_MP4) {
    return {&export_profile(profile_key), base, QStringLiteral("slideshow")};
}
// The tests that use these jobs look only at identifiers and file names, so the range and status
// are fixed.
ExportQueueItem marks_job(const QString &id, const QString &name) { return {id, 0, 1000, name, EXPORT_STATUS_WAITING}; }
}  // namespace

// Tests the rules between the user's marks or typed names and the queue. Names must be usable as
// file names and unique without regard to case, and times must fall on frame boundaries inside the
// timeline. Jobs that break the time rules are refused and not repaired.
class TestExportQueueMarks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void renaming_gives_safe_names_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("expected");
        // The queue holds two jobs, so the fallback is the default name of job 3.
        QTest::newRow("reserved device") << "con.mp4" << STANDARD_MP4 << "video_edited_03.mp4";
        // Device names are reserved whatever their case or suffix, so "Com7.txt" is refused as a
        // name just like "con.mp4".
        QTest::newRow("reserved com port any case") << "Com7.txt" << STANDARD_MP4 << "video_edited_03.mp4";
        // Only the reserved port names are blocked, and com0 is not one of them.
        QTest::newRow("com0 is allowed") << "com0" << STANDARD_MP4 << "com0.mp4";
        // A trailing dot makes the typed name unusable and brings in the default.
        // normalized_output_filename is more lenient and turns "name." into "name.mp4".
        QTest::newRow("trailing dot") << "report." << STANDARD_MP4 << "video_edited_03.mp4";
        QTest::newRow("question mark") << "a?b.mp4" << STANDARD_MP4 << "video_edited_03.mp4";
        QTest::newRow("two dots") << ".." << STANDARD_MP4 << "video_edited_03.mp4";
        QTest::newRow("blanks only") << "   " << STANDARD_MP4 << "video_edited_03.mp4";
        QTest::newRow("control character") << QStringLiteral("a\tb.mp4") << STANDARD_MP4 << "video_edited_03.mp4";
        QTest::newRow("escape character") << QStringLiteral("a\x1b.mp4") << STANDARD_MP4 << "video_edited_03.mp4";
        QTest::newRow("profile extension") << "clip" << HIGH_QUALITY_MOV << "clip.mov";
        QTest::newRow("folders dropped") << "sub/dir/clip.mp4" << STANDARD_MP4 << "clip.mp4";
        // Backslashes separate folders as well, whichever platform the test runs on.
        QTest::newRow("backslash folders dropped") << "sub\\clip.mp4" << STANDARD_MP4 << "clip.mp4";
        QTest::newRow("case kept, suffix replaced") << "A.MP4" << STANDARD_MP4 << "A.mp4";
    }
    void renaming_gives_safe_names() {
        QFETCH(QString, typed);
        QFETCH(QString, profile);
        QFETCH(QString, expected);
        const QList<ExportQueueItem> queue{marks_job("1", "x.mp4"), marks_job("2", "y.mp4")};
        QString expected_name = expected;
        if (profile == HIGH_QUALITY_MOV) expected_name.replace(".mp4", ".mov");
        // The last argument names the job being renamed, so its own entry does not count as a
        // clash.
        QCOMPARE(unique_queue_filename(typed, queue, marks_naming(QStringLiteral("video_edited.mp4"), profile), QStringLiteral("1")),
                 expected_name);
    }

    void default_names_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("from the base field") << "video_edited.mp4" << STANDARD_MP4 << 1 << "video_edited_01.mp4";
        QTest::newRow("profile extension") << "video_edited.mp4" << HIGH_QUALITY_MOV << 3 << "video_edited_03.mov";
        // Without a base the name is built from the sequence name, "_edited" and the two-digit
        // index.
        QTest::newRow("empty base uses sequence") << "" << STANDARD_MP4 << 2 << "slideshow_edited_02.mp4";
        // An index below one is raised to 1, so no file is numbered 00.
        QTest::newRow("index below one") << "v.mp4" << STANDARD_MP4 << 0 << "v_01.mp4";
        QTest::newRow("unsafe base character") << "bad|name.mp4" << STANDARD_MP4 << 1 << "slideshow_edited_01.mp4";
        QTest::newRow("base is a device name") << "NUL.mp4" << STANDARD_MP4 << 4 << "slideshow_edited_04.mp4";
        // A base with folders is rejected as a whole and the sequence name takes over. A typed
        // name is treated differently: there only the folders are dropped.
        QTest::newRow("base with folder separator") << "../../etc/x" << STANDARD_MP4 << 1 << "slideshow_edited_01.mp4";
    }
    void default_names() {
        QFETCH(QString, base);
        QFETCH(QString, profile);
        QFETCH(int, index);
        QFETCH(QString, expected);
        QCOMPARE(queue_default_filename(index, marks_naming(base, profile)), expected);
    }

    void unique_counters_ignore_case() {
        const QList<ExportQueueItem> queue{marks_job("1", "a.mp4"), marks_job("2", "a_02.mp4")};
        // "A.mp4" clashes with a.mp4 and "A_02.mp4" with a_02.mp4, so the counter goes on to 03.
        // Case is ignored because such names denote the same file on some file systems, but the
        // typed case is kept.
        QCOMPARE(unique_queue_filename(QStringLiteral("A.MP4"), queue, marks_naming({})), QStringLiteral("A_03.mp4"));
        // Renaming job 1 to job 2's name in another case.
        const QList<ExportQueueItem> two{marks_job("1", "one.mp4"), marks_job("2", "two.mp4")};
        QCOMPARE(unique_queue_filename(QStringLiteral("TWO.mp4"), two, marks_naming({}), QStringLiteral("1")),
                 QStringLiteral("TWO_02.mp4"));
        // A job's own name is not a clash for itself.
        QCOMPARE(unique_queue_filename(QStringLiteral("one.mp4"), two, marks_naming({}), QStringLiteral("1")),
                 QStringLiteral("one.mp4"));
    }

    void marks_on_ntsc_grid() {
        // A frame lasts 1001/30 ms, about 33.37 ms. 1000 ms is closest to frame 30, which starts
        // at 30 x 1001 / 30 = 1001 ms.
        QCOMPARE(snapped_mark_ms(1000, 30000, 1001, 60000), 1001);
        // A mark past the end is held to the duration, the last argument.
        QCOMPARE(snapped_mark_ms(90000, 30000, 1001, 60000), 60000);
        const OutMarkDecision same = decide_out_mark(1001, 1000, 30000, 1001, 60000);
        // The out mark is snapped before it is compared. 1000 becomes 1001, the same as the in
        // mark, and an empty range is refused.
        QCOMPARE(same.refusal, MarkRefusal::OutNotAfterIn);
        QCOMPARE(decide_out_mark(std::nullopt, 1000, 30000, 1001, 60000).refusal, MarkRefusal::MissingIn);
        const OutMarkDecision later = decide_out_mark(1001, 2000, 30000, 1001, 60000);
        QCOMPARE(later.refusal, MarkRefusal::None);
        // 2000 ms snaps to frame 60, which starts at 2002 ms.
        QCOMPARE(later.out_ms, 2002);
        // One missing mark is enough to refuse the range.
        QCOMPARE(marked_range(1001, std::nullopt, 30000, 1001).refusal, MarkRefusal::MissingMarks);
        const MarkedRange range = marked_range(1001, 2002, 30000, 1001);
        QCOMPARE(range.refusal, MarkRefusal::None);
        QCOMPARE(range.start_ms, 1001);
        QCOMPARE(range.end_ms, 2002);
    }

    void full_timeline_marks_stay_inside() {
        // 10010 ms is exactly 300 frames, so snapping leaves the end unchanged.
        QCOMPARE(full_timeline_marks(10010, 30000, 1001), (std::pair<std::int64_t, std::int64_t>{0, 10010}));
        // 10 ms snaps to 0 on the grid; the duration itself is used then.
        QCOMPARE(full_timeline_marks(10, 30000, 1001), (std::pair<std::int64_t, std::int64_t>{0, 10}));
        // Snapping up past the end is held to the duration.
        QCOMPARE(full_timeline_marks(1000, 30000, 1001).second, 1000);
    }

    void adding_clamps_and_names() {
        QList<ExportQueueItem> queue;
        // The range is clamped to the timeline of 2000 ms before it is stored: -50 becomes 0 and
        // 3000 becomes 2000.
        const auto first = add_export_queue_item(queue, -50, 3000, 2000, marks_naming(QStringLiteral("video_edited.mp4")));
        QVERIFY(first);
        QCOMPARE(first->start_ms, 0);
        QCOMPARE(first->end_ms, 2000);
        QCOMPARE(first->filename, QStringLiteral("video_edited_01.mp4"));
        // Both ends lie beyond 2000 ms, so nothing is left after clamping and no job is added. The
        // size check further down would count one that slipped in.
        QVERIFY(!add_export_queue_item(queue, 2500, 3000, 2000, marks_naming({})));  // empty after clamping
        const auto second = add_export_queue_item(queue, 0, 100, 2000, marks_naming(QStringLiteral("video_edited.mp4")),
                                                  QStringLiteral("VIDEO_EDITED_01.mp4"));
        // The wanted name matches the first job except for case, so it gets a counter. The "_01"
        // already in it belongs to the stem, hence "_01_02".
        QCOMPARE(second->filename, QStringLiteral("VIDEO_EDITED_01_02.mp4"));
        QCOMPARE(queue.size(), 2);
        queue[0].status = EXPORT_STATUS_DONE;
        // Resetting puts even a finished job back to waiting, so it can be exported again.
        reset_queue_statuses(queue);
        QCOMPARE(queue[0].status, EXPORT_STATUS_WAITING);
    }
};

QTEST_GUILESS_MAIN(TestExportQueueMarks)
#include "tst_export_queue_marks.moc"
