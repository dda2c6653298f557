// The theme on real widgets: colours sampled from painted widgets, the
// states that keep their colours, and re-polishing after a property change.

#include "shell/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace velmora;

namespace {

// Renders the widget off screen with grab() and reads the middle pixel. The midpoint comes from
// the image and not from the widget, because the two sizes differ when the device pixel ratio is
// not 1.
QColor centre_colour(QWidget *widget) {
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// A colour sampled near the left edge, inside the border.
QColor fill_colour(QWidget *widget) {
    const QImage image = widget->grab().toImage();
    // Column 3 lies left of any centred text, at half height and so clear of the rounded corners.
    return image.pixelColor(3, image.height() / 2);
}

}  // namespace

class TestTheme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An empty object name or property means the button goes without it, so the last row has
    // neither and meets just the rules for the bare class.
    void disabled_buttons_keep_their_colours_data() {
        QTest::addColumn<QString>("object_name");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("background");
        QTest::newRow("primary") << "primaryButton" << "" << "#505862";
        QTest::newRow("danger") << "dangerButton" << "" << "#2b2224";
        QTest::newRow("timeline tool") << "" << "timelineTool" << "#24282d";
        QTest::newRow("plain push button") << "" << "" << "#22252a";  // the disabled look of the bare class
    }
    void disabled_buttons_keep_their_colours() {
        QFETCH(QString, object_name);
        QFETCH(QString, property);
        QFETCH(QString, background);
        QWidget window;
        window.setStyleSheet(v14_theme_style_sheet());
        auto *layout = new QHBoxLayout(&window);
        // Blanks give the button a text without drawing any glyph that could land on the sampled
        // pixel.
        auto *button = new QPushButton(QStringLiteral("        "));
        button->setObjectName(object_name);
        // The property is set before the button joins the window, so the style sheet's selectors
        // see it when the button is first polished and no re-polish is needed.
        if (!property.isEmpty()) button->setProperty(property.toUtf8().constData(), true);
        button->setFixedSize(80, 30);
        button->setEnabled(false);
        layout->addWidget(button);
        window.show();
        QCOMPARE(fill_colour(button).name(), background);
    }

    void base_background_and_panels() {
        QWidget window;
        window.setStyleSheet(v14_theme_style_sheet());
        window.resize(100, 100);
        auto *panel = new QWidget(&window);
        panel->setObjectName(QStringLiteral("panelSurface"));
        // The panel spans 50 to 89 both ways, so (70, 70) below is its middle and (10, 10) is bare
        // window.
        panel->setGeometry(50, 50, 40, 40);
        window.show();
        const QImage image = window.grab().toImage();
        QCOMPARE(image.pixelColor(10, 10).name(), QStringLiteral("#14181d"));
        QCOMPARE(image.pixelColor(70, 70).name(), QStringLiteral("#242b32"));
    }

    void property_change_repolishes() {
        QWidget window;
        window.setStyleSheet(v14_theme_style_sheet());
        auto *label = new QLabel(QStringLiteral("1×"), &window);
        label->setObjectName(QStringLiteral("transportRateLabel"));
        window.show();
        // Polishing writes the style sheet's text colour into the palette, so the colour can be
        // read without sampling glyph pixels.
        QCOMPARE(label->palette().color(QPalette::WindowText).name(), QStringLiteral("#8f98a3"));
        // Qt does not re-evaluate property selectors after a plain setProperty(), so this passes
        // only if the helper also re-polishes the label. Setting false again below proves that the
        // first rule comes back.
        set_theme_property(label, "accelerated", true);
        QCOMPARE(label->palette().color(QPalette::WindowText).name(), QStringLiteral("#78c7ff"));
        set_theme_property(label, "accelerated", false);
        QCOMPARE(label->palette().color(QPalette::WindowText).name(), QStringLiteral("#8f98a3"));
    }

    void expanded_section_header_keeps_its_colour_on_hover() {
        QWidget window;
        window.setStyleSheet(v14_theme_style_sheet());
        auto *header = new QPushButton(QStringLiteral("   "), &window);
        header->setObjectName(QStringLiteral("inspectorHeader"));
        header->setCheckable(true);
        header->setChecked(true);
        header->resize(120, 30);
        window.resize(200, 100);
        window.show();
        QCOMPARE(centre_colour(header).name(), QStringLiteral("#303a44"));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // (60, 15) is the middle of the 120 × 30 header.
        QTest::mouseMove(header, QPoint(60, 15));
        // The enter event arrives through the event loop, so the hover state has to be waited for
        // before sampling.
        QTRY_VERIFY(header->underMouse());
        QCOMPARE(centre_colour(header).name(), QStringLiteral("#303a44"));
        // The pointer is still over the header, so unchecking it must show the hover colour; the
        // resting colour follows once the pointer has left.
        header->setChecked(false);
        QCOMPARE(centre_colour(header).name(), QStringLiteral("#353f49"));
        QTest::mouseMove(&window, QPoint(150, 80));
        QTRY_VERIFY(!header->underMouse());
        QCOMPARE(centre_colour(header).name(), QStringLiteral("#2b333c"));
    }
};

// QTEST_MAIN creates the QApplication that widgets need. The class has Q_OBJECT in a source file,
// which is why the .moc include has to follow.
QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
