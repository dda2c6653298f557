// The ruler header follows its timeline and outlives it safely.
#include "timeline/timeline_header_widget.h"
#include "timeline/timeline_widget.h"

#include <QSignalSpy>
#include <QTest>

using namespace velmora::timeline;

class TestTimelineHeaderWidget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paints_with_and_without_its_timeline() {
        auto timeline = std::make_unique<TimelineWidget>();
        timeline->resize(800, 300);
        timeline->set_duration(60000);
        timeline->set_markers({velmora::Json{{"marker_id", "m"}, {"time_ms", 1000}}});
        TimelineHeaderWidget header(timeline.get());
        header.resize(800, 40);
        QCOMPARE(header.height(), TimelineHeaderWidget::RULER_HEIGHT);
        QVERIFY(!header.grab().isNull());
        timeline.reset();
        QVERIFY(!header.timeline());
        QVERIFY(!header.grab().isNull());
    }
};

QTEST_MAIN(TestTimelineHeaderWidget)
#include "tst_timeline_header_widget.moc"
