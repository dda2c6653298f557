// A picture of the whole editor window at 1480 x 920, saved as
// artefacts/main-window.png in the build tree, with a check that the main
// areas are painted.  ./test.sh runs it on a real X server (Xvfb) through
// VELMORA_TEST_DISPLAY; without one it renders offscreen.

#include "mainwindow/app.h"
#include "support/test_support.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSet>
#include <QSplitter>

using namespace velmora;

namespace {

QColor colour_at(const QImage &image, QWidget *window, QWidget *widget, QPoint offset) {
    const QPoint p = widget->mapTo(window, offset) * image.devicePixelRatio();
    return image.pixelColor(p);
}

}  // namespace

class TestMainWindowScreenshot : public QObject {
    Q_OBJECT

private:
    test::WindowHome home_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(home_.valid());
        test::WindowHome::clear_settings();
    }

    void whole_window_is_painted() {
        MainWindow w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.resize(1480, 920);
        w.move(0, 0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(w._startup_trace.contains(QStringLiteral("_restore_ui_layout")));
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        QCOMPARE(w.size(), QSize(1480, 920));

        QImage image;
        if (QGuiApplication::platformName() == QStringLiteral("xcb"))
            image = w.screen()->grabWindow(w.winId()).toImage();
        else
            image = w.grab().toImage();
        QVERIFY(!image.isNull());
        const QString folder = QDir(testing::build_dir()).filePath(QStringLiteral("artefacts"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(image.save(QDir(folder).filePath(QStringLiteral("main-window.png"))));

        // Each main area shows its own surface colour.
        const struct {
            QWidget *widget;
            QPoint at;
            QString colour;
        } areas[] = {
            {w.layout_view->workspace_header, {300, 5}, QStringLiteral("#20272e")},
            {w.layout_view->empty_project_widget, {10, 10}, QStringLiteral("#0c0f12")},
            {w.transport_bar->preview_controls, {w.transport_bar->preview_controls->width() / 2, 2}, QStringLiteral("#1a2026")},
            {w.layout_view->right_panel, {3, 3}, QStringLiteral("#242b32")},
            {w.timeline_panel->timeline_toolbar, {w.timeline_panel->timeline_toolbar->width() / 2, 20}, QStringLiteral("#242b32")},
        };
        for (const auto &area : areas)
            QCOMPARE(colour_at(image, &w, area.widget, area.at).name(), area.colour);
        // Not blank: icons, texts and surfaces give many colours.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 40, qPrintable(QString::number(colours.size())));
        w.close();
    }
};

int main(int argc, char **argv) {
    velmora::testing::use_test_display();
    QApplication app(argc, argv);
    TestMainWindowScreenshot test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_window_screenshot.moc"
