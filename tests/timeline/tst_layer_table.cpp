// The layer list table: grouped patch notifications, check boxes, row
// reordering by mouse, file drops and the empty state.
#include "timeline/layer_table.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using namespace velmora;
using namespace velmora::timeline;

namespace {

// Goes through the real row builder, so two calls with the same id give equal rows. The
// replacement test relies on that.
LayerTableRow row(const QString &id, const QString &track = QStringLiteral("t1")) {
    LayerState clip;
    clip.layer_id = id;
    clip.name = id;
    clip.kind = ClipKind::Video;
    clip.track_id = track;
    TrackState t;
    t.track_id = track;
    t.name = QStringLiteral("L1");
    return build_layer_table_row(clip, &t, true, false, {});
}

// Ids are numbered by position, so "c7" starts out in row 7 and tests can name rows through ids.
std::vector<LayerTableRow> rows(int n) {
    std::vector<LayerTableRow> out;
    for (int i = 0; i < n; ++i) out.push_back(row(QStringLiteral("c%1").arg(i)));
    return out;
}

QStringList ids(std::initializer_list<int> indexes) {
    QStringList out;
    for (int i : indexes) out << QStringLiteral("c%1").arg(i);
    return out;
}

}  // namespace

class TestLayerTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void row_builder_fills_cells_checks_and_glyphs() {
        LayerState clip;
        clip.layer_id = QStringLiteral("x");
        clip.name = QStringLiteral("clip");
        // A color clip has a picture but no sound, so it gives both a cell with a check box and
        // one without.
        clip.kind = ClipKind::Color;
        clip.enabled = false;
        clip.track_id = QStringLiteral("t");
        TrackState track;
        track.track_id = QStringLiteral("t");
        track.name = QStringLiteral("L3");
        track.locked = true;
        const LayerTableRow r = build_layer_table_row(clip, &track, true, false, [](std::int64_t ms) { return QString::number(ms); });
        QCOMPARE(r.cells.at(0), QStringLiteral("○"));
        QCOMPARE(r.cells.at(3), QStringLiteral("V"));
        QCOMPARE(r.cells.at(4), QStringLiteral("—"));
        QCOMPARE(r.cells.at(5), QStringLiteral("🔒"));
        QCOMPARE(r.cells.at(6), QStringLiteral("マット"));
        QCOMPARE(r.tooltips.at(2), QStringLiteral("レイヤー: L3\nclip"));
        QVERIFY(r.checks[3].has_value());
        // No value means that the cell has no check box at all, which is different from an
        // unchecked one. It goes with the dash in cell 4.
        QVERIFY(!r.checks[4].has_value());
        // The lock is a property of the track, and the row only mirrors it.
        QCOMPARE(r.checks[5], std::optional<bool>(true));
        QVERIFY(r.locked);
    }

    // Removals are announced run by run while there are few of them, and as one model reset beyond
    // that. The rows sit on both sides of the limits.
    void removal_groups_runs_or_resets_data() {
        QTest::addColumn<QStringList>("remove");
        QTest::addColumn<int>("removals");
        QTest::addColumn<int>("resets");
        QStringList seven_runs;  // 63 rows in 7 runs of 9
        // The runs start 20 rows apart and are 9 long, so they never touch and cannot merge into
        // one. The highest row is 6 * 20 + 8 = 128, well inside the 200.
        for (int run = 0; run < 7; ++run)
            for (int i = 0; i < 9; ++i) seven_runs << QStringLiteral("c%1").arg(run * 20 + i);
        QStringList sixty_four = seven_runs;
        sixty_four << QStringLiteral("c150");
        QStringList eight_runs;
        // Eight single rows with gaps between them: far below the row limit, so the number of runs
        // alone causes the reset.
        for (int run = 0; run < 8; ++run) eight_runs << QStringLiteral("c%1").arg(run * 3);
        QTest::newRow("63 rows in 7 runs") << seven_runs << 7 << 0;
        QTest::newRow("64 rows") << sixty_four << 0 << 1;
        QTest::newRow("8 runs") << eight_runs << 0 << 1;
    }
    void removal_groups_runs_or_resets() {
        QFETCH(QStringList, remove);
        QFETCH(int, removals);
        QFETCH(int, resets);
        LayerTableModel model;
        model.reset_rows(rows(200));
        // The spies are attached after the rows are loaded, or the reset from loading would be
        // counted too.
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.remove_layer_ids(remove);
        QCOMPARE(removed.size(), removals);
        QCOMPARE(reset.size(), resets);
        QCOMPARE(model.rowCount(), 200 - int(remove.size()));
        // The lookup from id to row has to be updated along with the rows, in the reset case as
        // well.
        for (const QString &id : remove) QCOMPARE(model.row_for_layer_id(id), -1);
        // Working from the bottom up keeps the row numbers of the runs still to be removed valid.
        if (removals > 1) QVERIFY(removed.first().at(1).toInt() > removed.last().at(1).toInt());  // last run first
        QCOMPARE(model.layer_id_at(0), std::optional<QString>(model.layer_ids().first()));
    }

    void insertion_at_final_positions() {
        LayerTableModel model;
        model.reset_rows(rows(6));
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // The numbers are positions in the finished list, given here out of order. The result is
        // c0 c1 n2 n3 c2 c3 c4 n7 c5, so 7 is right only once the two earlier rows are in.
        model.insert_rows_data({{7, row("n7")}, {2, row("n2")}, {3, row("n3")}});
        // Positions 2 and 3 touch and share one notification; 7 gets its own.
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(inserted.at(0).at(1).toInt(), 2);
        QCOMPARE(inserted.at(0).at(2).toInt(), 3);
        QCOMPARE(inserted.at(1).at(1).toInt(), 7);
        QCOMPARE(model.row_for_layer_id("n2"), 2);
        QCOMPARE(model.row_for_layer_id("n3"), 3);
        QCOMPARE(model.row_for_layer_id("n7"), 7);
    }

    void replacement_skips_equal_rows_and_groups_runs() {
        LayerTableModel model;
        model.reset_rows(rows(12));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // A row equal to the stored one is neither counted nor announced, which spares the view a
        // repaint.
        QCOMPARE(model.update_rows_data({{QStringLiteral("c4"), row("c4")}}), 0);
        QCOMPARE(changed.size(), 0);
        QHash<QString, LayerTableRow> updates;
        // Rows 4 and 5 form one run and 9 stands alone: three rows changed, two notifications.
        for (const int i : {4, 5, 9}) {
            LayerTableRow r = row(QStringLiteral("c%1").arg(i));
            r.cells[2] = QStringLiteral("renamed");
            updates.insert(r.layer_id, r);
        }
        const qint64 before = model.estimated_payload_bytes();
        // The columns of the notification come from this argument, not from comparing cells: the
        // text changed in column 2, yet 3 to 4 is announced.
        QCOMPARE(model.update_rows_data(updates, {3, 4}), 3);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.at(0).at(0).toModelIndex().column(), 3);
        QCOMPARE(changed.at(0).at(1).toModelIndex().column(), 4);
        // The size estimate has to follow replacements too, since "renamed" is longer than the
        // text it replaces.
        QVERIFY(model.estimated_payload_bytes() != before);
    }

    void lock_check_box_turns_row_locked() {
        LayerTableModel model;
        model.reset_rows(rows(3));
        QSignalSpy checks(&model, &LayerTableModel::check_state_changed);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(model.setData(model.index(1, 5), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(model.data(model.index(1, 5)).toString(), QStringLiteral("🔒"));
        // The lock shows in the whole row: a cell in another column gets its own text color.
        QVERIFY(model.data(model.index(1, 2), Qt::ForegroundRole).isValid());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex(), model.index(1, 5));
        QCOMPARE(checks.size(), 1);
        // Receivers read the signal by position: argument 2 is the column, argument 3 the new
        // state.
        QCOMPARE(checks.first().at(2).toInt(), 5);
        QCOMPARE(checks.first().at(3).toBool(), true);
        QVERIFY(!model.setData(model.index(1, 5), Qt::Checked, Qt::CheckStateRole));  // unchanged
        QVERIFY(!model.setData(model.index(1, 2), Qt::Checked, Qt::CheckStateRole));  // no box
    }

    void moved_order_rule() {
        const QStringList order = {"a", "b", "c", "d", "e"};
        // The target is a gap counted before the row is taken out. Moving b from 1 to gap 4 puts
        // it at index 3, because the rows after it close up.
        QCOMPARE(LayerTableWidget::moved_order(order, 1, 4), (QStringList{"a", "c", "d", "b", "e"}));
        QCOMPARE(LayerTableWidget::moved_order(order, 1, 1), order);
        // Gap 2 is directly below row 1, so the row is already there.
        QCOMPARE(LayerTableWidget::moved_order(order, 1, 2), order);
        QCOMPARE(LayerTableWidget::moved_order(order, 9, 0), order);
    }

    void row_drag_reorders_after_six_pixels() {
        LayerTableWidget table(0, 9);
        table.resize(600, 400);
        // The widget is laid out as if shown but no window appears. The row and column positions
        // below need that layout.
        table.setAttribute(Qt::WA_DontShowOnScreen);
        table.show();
        std::vector<LayerTableRow> five;
        for (const char *id : {"a", "b", "c", "d", "e"}) five.push_back(row(QString::fromLatin1(id)));
        table.set_rows(five);
        QSignalSpy orders(&table, &LayerTableWidget::layer_order_changed);
        QWidget *vp = table.viewport();
        // Column 2 has no check box, so a press there cannot be taken for a toggle.
        const int x = table.columnViewportPosition(2) + 5;
        const QPoint from(x, table.rowViewportPosition(1) + table.rowHeight(1) / 2);
        // 5 px keeps the view's own handling; the release emits nothing.
        QTest::mousePress(vp, Qt::LeftButton, {}, from);
        QTest::mouseMove(vp, from + QPoint(0, 5));
        QVERIFY(!table.reorder_target_row());
        QTest::mouseRelease(vp, Qt::LeftButton, {}, from + QPoint(0, 5));
        QCOMPARE(orders.size(), 0);
        // Into the lower half of row 3: target 4.
        const QPoint lower(x, table.rowViewportPosition(3) + table.rowHeight(3) * 3 / 4);
        QTest::mousePress(vp, Qt::LeftButton, {}, from);
        // The sixth pixel starts the reordering; the next move then only has to set the target.
        QTest::mouseMove(vp, from + QPoint(0, 6));
        QTest::mouseMove(vp, lower);
        QCOMPARE(table.reorder_target_row(), std::optional<int>(4));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, lower);
        QCOMPARE(orders.size(), 1);
        QCOMPARE(orders.last().at(0).toStringList(), (QStringList{"a", "c", "d", "b", "e"}));
    }

    void file_drops_target_rows() {
        LayerTableWidget table(0, 9);
        table.resize(600, 400);
        table.setAttribute(Qt::WA_DontShowOnScreen);
        table.show();
        QSignalSpy to_row(&table, &LayerTableWidget::files_dropped_to_row);
        QSignalSpy plain(&table, &LayerTableWidget::files_dropped);
        // The events keep a plain pointer to this object and do not own it, so it has to outlive
        // every drop sent below.
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.mp4"))});
        const auto drop = [&](const QPoint &pos) {
            QDragEnterEvent enter(pos, Qt::CopyAction, &mime, Qt::LeftButton, {});
            // Sent to the viewport because a scroll area receives its drag and mouse events there,
            // not on the outer widget.
            QCoreApplication::sendEvent(table.viewport(), &enter);
            QDropEvent dropped(pos, Qt::CopyAction, &mime, Qt::LeftButton, {});
            QCoreApplication::sendEvent(table.viewport(), &dropped);
        };
        drop(QPoint(20, 20));
        QCOMPARE(to_row.last().at(1).toInt(), -1);  // empty table
        table.set_rows(rows(3));
        drop(QPoint(20, table.viewport()->height() - 5));  // below the last row
        // Space below the rows counts as the last row, so -1 is left to mean an empty table.
        QCOMPARE(to_row.last().at(1).toInt(), 2);
        QCOMPARE(to_row.last().at(0).toStringList(), QStringList{QStringLiteral("/tmp/x.mp4")});
        // Each drop emits both signals, with and without a row, so a receiver connected to both
        // would handle the same files twice.
        QCOMPARE(plain.size(), 2);
    }

    void select_layer_id_is_silent() {
        LayerTableWidget table(0, 9);
        table.set_rows(rows(3));
        QSignalSpy selection(table.selectionModel(), &QItemSelectionModel::selectionChanged);
        QVERIFY(table.select_layer_id(QStringLiteral("c2")));
        QCOMPARE(table.selectionModel()->currentIndex().row(), 2);
        QVERIFY(!table.select_layer_id(QStringLiteral("nope")));
        // The current row changed without a selectionChanged signal, so code that selects a row
        // this way must do its own follow-up work.
        QCOMPARE(selection.size(), 0);
    }

    void delete_key_requests_deletion() {
        LayerTableWidget table(0, 9);
        QSignalSpy deletes(&table, &LayerTableWidget::delete_requested);
        // The table is empty here and the request is still sent, so the receiver has to cope with
        // having nothing to delete.
        QTest::keyClick(&table, Qt::Key_Delete);
        QTest::keyClick(&table, Qt::Key_Backspace);
        QCOMPARE(deletes.size(), 2);
    }
};

// Widgets need a full application object, so the variant without a GUI would not do here.
QTEST_MAIN(TestLayerTable)
#include "tst_layer_table.moc"
