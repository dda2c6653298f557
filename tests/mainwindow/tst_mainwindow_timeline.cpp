// The main window's timeline glue: the widgets it builds and the timeline's
// piece of the performance summary.
#include "mainwindow/app.h"
#include "mainwindow/window_fixture.h"
#include "timeline/timeline_header_widget.h"
#include "timeline/timeline_widget.h"

#include <QtTest>

using namespace velmora;

class TestMainWindowTimeline : public QObject {
    Q_OBJECT
    // Settings, autosaves and logs in a home of this run: an autosave left in
    // the user's profile would be offered as a recovery whose prompt waits.
    test::WindowHome home_;
private Q_SLOTS:
    // Each window starts from an empty profile: an earlier window's autosave
    // would otherwise come back as a recovery prompt.
    void init() { test::WindowHome::clear_settings(); }
    void builds_the_timeline_with_external_ruler() {
        MainWindow w;
        auto *timeline = qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
        QVERIFY(timeline);
        QVERIFY(!timeline->_embedded_ruler);
        QCOMPARE(timeline->_timeline_top, 8);
        QVERIFY(!timeline->ranges_editable);
        auto *header = qobject_cast<timeline::TimelineHeaderWidget *>(w.timeline_panel->timeline_header.data());
        QVERIFY(header);
        QCOMPARE(header->timeline(), timeline);
        const QString text = w._performance_runtime_text(false);
        QVERIFY2(text.contains(QStringLiteral(" | timeline=ON rows=0.0/0 clips=0.0/0 ")), qPrintable(text));
    }
};

QTEST_MAIN(TestMainWindowTimeline)
#include "tst_mainwindow_timeline.moc"
