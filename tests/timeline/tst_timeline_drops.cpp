// Files dragged from the desktop onto the real timeline widget: hand-made
// drag and drop events carrying URLs, the highlight the widget then holds
// and paints, and the drop it reports.
#include "timeline/timeline_widget.h"
#include "timeline_fixtures.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::timeline::testing;

namespace {

// Rows 0, 1 and 2 are t1 with a clip at 0 to 1000 ms, the locked t2 and the empty t3, on a
// timeline of 10000 ms. The tests address the rows by these numbers, so a change in the track
// order changes what their positions mean.
std::unique_ptr<TimelineWidget> make_widget() {
    auto locked = track("t2");
    locked->locked = true;
    auto w = std::make_unique<TimelineWidget>();
    w->resize(1138, 600);
    // This has to be set before show(): the widget then counts as shown and gets its layout, but
    // no window appears on the desktop.
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->show();
    w->set_duration(10000);
    w->set_timeline_tracks({track("t1", {clip("a", 0, 1000)}), locked, track("t3")});
    w->set_sequence_timecode(1000, 1, QStringLiteral("NDF"));
    return w;
}

// The drag events take only a raw pointer to this data, so the caller must hold the returned owner
// for as long as it sends events with it.
std::unique_ptr<QMimeData> urls(const QList<QUrl> &list) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls(list);
    return data;
}

// The web link stands between the two local files, so one list checks both that the link is
// dropped and that the files around it keep their order.
const QList<QUrl> LOCAL_FILES{QUrl::fromLocalFile(QStringLiteral("/media/a.mp4")),
                              QUrl(QStringLiteral("https://example.com/b.mp4")),
                              QUrl::fromLocalFile(QStringLiteral("/media/c.wav"))};
const QStringList LOCAL_PATHS{QStringLiteral("/media/a.mp4"), QStringLiteral("/media/c.wav")};
const QList<QUrl> WEB_ONLY{QUrl(QStringLiteral("https://example.com/b.mp4")), QUrl(QStringLiteral("ftp://host/c.wav"))};

// The event starts out refused, so a true result can only come from the widget's own handling. The
// move and drop helpers work in the same way; as in a real drag, the tests send enter first, then
// moves, then the drop.
bool send_enter(TimelineWidget &w, const QMimeData &data, const QPoint &pos) {
    QDragEnterEvent event(pos, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    QCoreApplication::sendEvent(&w, &event);
    return event.isAccepted();
}

bool send_move(TimelineWidget &w, const QMimeData &data, const QPoint &pos) {
    QDragMoveEvent event(pos, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    QCoreApplication::sendEvent(&w, &event);
    return event.isAccepted();
}

bool send_drop(TimelineWidget &w, const QMimeData &data, const QPoint &pos) {
    QDropEvent event(QPointF(pos), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    QCoreApplication::sendEvent(&w, &event);
    return event.isAccepted();
}

// Converts a row number to a y in the middle of that row, half the row's own height below its top
// and cut to a whole pixel, because drag positions are integers.
int row_middle(const TimelineWidget &w, int row) { return int(w._row_top(row) + w._track_height_for_row(row) / 2.0); }
// With the band reaching from 3 to 27 pixels below the last row, 20 pixels is a point inside it.
int below_rows(const TimelineWidget &w) { return int(w._tracks_bottom()) + 20; }
int x_for(const TimelineWidget &w, double ms) { return int(std::lround(w._x_for_ms(ms))); }

}  // namespace

class TestTimelineDrops : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void local_files_keep_order_and_skip_links() {
        auto w = make_widget();
        const auto mixed = urls(LOCAL_FILES);
        QDropEvent event(QPointF(300, 100), Qt::CopyAction, mixed.get(), Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(TimelineWidget::_local_files(&event), LOCAL_PATHS);
        // A path given as plain text is not a URL, so it yields an empty list even though the same
        // path would be taken from a URL.
        QMimeData text;
        text.setText(QStringLiteral("/media/a.mp4"));
        QDropEvent plain(QPointF(300, 100), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(TimelineWidget::_local_files(&plain).isEmpty());
    }

    // Highlight and target differ on purpose for a new track: the widget holds the marker
    // "__new_external__" while dragging, but the signal carries an empty optional, which the test
    // reads back as "none".
    void drop_targets_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("highlight");  // "" for none
        QTest::addColumn<QString>("target");     // "none" for a null track
        QTest::newRow("first row") << "row0" << true << "t1" << "t1";
        QTest::newRow("last row") << "row2" << true << "t3" << "t3";
        QTest::newRow("locked row refuses") << "row1" << false << "" << "";
        QTest::newRow("below the rows: new track") << "below" << true << "__new_external__" << "none";
        QTest::newRow("above the rows: new track") << "above" << true << "__new_external__" << "none";
    }
    void drop_targets() {
        QFETCH(QString, where);
        QFETCH(bool, accepted);
        QFETCH(QString, highlight);
        QFETCH(QString, target);
        auto w = make_widget();
        QSignalSpy dropped(w.get(), &TimelineWidget::media_files_dropped);
        int y = 0;
        // The digit after "row" is the row number, so "row2" gives the middle of t3; "above" ends
        // up 4 pixels over the first row.
        if (where.startsWith(QStringLiteral("row"))) y = row_middle(*w, where.mid(3).toInt());
        else if (where == QStringLiteral("below")) y = below_rows(*w);
        else y = int(w->_row_top(0)) - 4;
        // 4000 ms lies well past the end of the clip at 1000 ms, so the pointer is over empty
        // track space.
        const QPoint pos(x_for(*w, 4000), y);
        const auto data = urls(LOCAL_FILES);
        // Enter is expected to be accepted even over the locked row, since the data holds local
        // files; the refusal by position comes with the move below.
        QVERIFY(send_enter(*w, *data, pos));
        // A highlight from an earlier row never survives a move onto a locked one.
        QVERIFY(send_move(*w, *data, QPoint(pos.x(), row_middle(*w, 0))));
        // The move before this one left t1 highlighted. For the locked row the move must both be
        // refused and empty that highlight, which the next check sees as "".
        QCOMPARE(send_move(*w, *data, pos), accepted);
        QCOMPARE(w->_drop_track_id.value_or(QString()), highlight);
        QCOMPARE(send_drop(*w, *data, pos), accepted);
        // The highlight is gone after a drop whether the drop was taken or refused.
        QVERIFY(!w->_drop_track_id.has_value());
        if (!accepted) {
            QCOMPARE(dropped.size(), 0);
            return;
        }
        QCOMPARE(dropped.size(), 1);
        QCOMPARE(dropped.at(0).at(0).toStringList(), LOCAL_PATHS);
        // The pixel was rounded from 4000 ms, so converting it back need not give 4000. The
        // expected time is therefore computed from the same pixel and cut to whole milliseconds
        // like the reported one.
        QCOMPARE(dropped.at(0).at(1).value<qint64>(), qint64(w->_ms_for_x(pos.x())));
        const auto track_id = dropped.at(0).at(2).value<std::optional<QString>>();
        QCOMPARE(track_id.value_or(QStringLiteral("none")), target);
    }

    void web_links_are_refused_everywhere() {
        auto w = make_widget();
        QSignalSpy dropped(w.get(), &TimelineWidget::media_files_dropped);
        const auto data = urls(WEB_ONLY);
        QVERIFY(!send_enter(*w, *data, QPoint(400, row_middle(*w, 0))));
        // An open row, another open row and the area for a new track: each would take local files,
        // so the refusal here is due to the data alone.
        for (const int y : {row_middle(*w, 0), row_middle(*w, 2), below_rows(*w)}) {
            QVERIFY(!send_move(*w, *data, QPoint(400, y)));
            QVERIFY(!w->_drop_track_id.has_value());
        }
        QVERIFY(!send_drop(*w, *data, QPoint(400, row_middle(*w, 0))));
        QCOMPARE(dropped.size(), 0);
    }

    void drop_in_header_column_lands_at_visible_start() {
        auto w = make_widget();
        w->set_zoom_factor(4.0);
        w->set_view_start_ms(3000.0);
        const auto [visible_start, visible_end] = w->_visible_bounds();
        // The view has to start after 0, otherwise a drop wrongly placed at 0 would pass the time
        // check below.
        QVERIFY(visible_start > 0.0);
        QSignalSpy dropped(w.get(), &TimelineWidget::media_files_dropped);
        const auto data = urls(LOCAL_FILES);
        // x = 10 lies in the header column, left of the time area, so it stands for no time of its
        // own; the y still picks the row, here t3.
        const QPoint in_header(10, row_middle(*w, 2));
        QVERIFY(send_enter(*w, *data, in_header));
        QVERIFY(send_move(*w, *data, in_header));
        QCOMPARE(w->_drop_track_id.value_or(QString()), QStringLiteral("t3"));
        QVERIFY(send_drop(*w, *data, in_header));
        QCOMPARE(dropped.size(), 1);
        QCOMPARE(dropped.at(0).at(1).value<qint64>(), qint64(std::llround(visible_start)));
        QCOMPARE(dropped.at(0).at(2).value<std::optional<QString>>(), std::optional<QString>(QStringLiteral("t3")));
    }

    void new_track_band_is_painted_below_the_rows_and_cleared_on_leave() {
        auto w = make_widget();
        const auto data = urls(LOCAL_FILES);
        const QPoint below(x_for(*w, 4000), below_rows(*w));
        QVERIFY(!w->_drop_band_rect().has_value());
        // Taken before the drag starts, as the reference for the pixel both while the band shows
        // and after it is gone.
        const QImage before = w->grab().toImage();
        QVERIFY(send_enter(*w, *data, below));
        QVERIFY(send_move(*w, *data, below));
        const auto band = w->_drop_band_rect();
        QVERIFY(band.has_value());
        QCOMPARE(band->top(), w->_tracks_bottom() + 3.0);
        QCOMPARE(band->height(), 24.0);
        QCOMPARE(band->left(), w->_header_width);
        // 8 pixels in from the band's left edge and halfway down its 24 pixels, which is 15 below
        // the last row and so clear of the band's border.
        const QPoint probe(int(band->left()) + 8, int(band->center().y()));
        const QImage during = w->grab().toImage();
        QVERIFY(during.pixel(probe) != before.pixel(probe));
        // A row highlight has no band.
        QVERIFY(send_move(*w, *data, QPoint(below.x(), row_middle(*w, 0))));
        QVERIFY(!w->_drop_band_rect().has_value());
        // Brings the band back after the row highlight, so that the leave event has something to
        // clear.
        QVERIFY(send_move(*w, *data, below));
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(w.get(), &leave);
        QVERIFY(!w->_drop_track_id.has_value());
        QCOMPARE(w->grab().toImage().pixel(probe), before.pixel(probe));
    }

    void clip_move_band_above_the_rows_for_a_new_front_track() {
        auto w = make_widget();
        // Set by hand, without a drag event: only the band's geometry for this marker is tested.
        // The band ends where the rows begin and is 24 pixels high, or less when there is not that
        // much room above, as its top stops at 0.
        w->_drop_track_id = NEW_FRONT_TRACK_ID;
        const auto band = w->_drop_band_rect();
        QVERIFY(band.has_value());
        QCOMPARE(band->bottom(), double(w->_timeline_top));
        QCOMPARE(band->top(), std::max(0.0, double(w->_timeline_top) - 24.0));
    }
};

QTEST_MAIN(TestTimelineDrops)
#include "tst_timeline_drops.moc"
