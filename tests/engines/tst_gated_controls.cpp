// The engine gates on a widget tree: a closed gate puts its tooltip on
// every control of its group and shows its note; an open gate gives the
// controls their own tooltips back and hides the note; the perspective
// series (spins and scrub labels) follow by name prefix; missing controls
// are skipped.
#include "engines/gated_controls.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

using namespace velmora;
using namespace velmora::engines;

namespace {

template <typename T>
T *child(QWidget &root, const char *name, const QString &tooltip = {}) {
    auto *widget = new T(&root);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setToolTip(tooltip);
    return widget;
}

// A translator that marks what it translated; an empty text stays empty, as
// the program's own does.
QString marked(const QString &text) { return text.isEmpty() ? text : QStringLiteral("[") + text + u']'; }

FeatureGates gates(bool available) {
    FeatureGates g;
    for (FeatureGate *gate : {&g.color, &g.blur, &g.shadow, &g.perspective}) {
        gate->available = available;
        gate->note = available ? QString() : QStringLiteral("needs the extension");
        gate->tooltip = available ? QString() : QStringLiteral("gated");
    }
    g.perspective_section_visible = available;
    g.perspective_reset_enabled = available;
    return g;
}

}  // namespace

class TestGatedControls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void closing_and_opening_the_gates() {
        QWidget root;
        auto *slider = child<QSlider>(root, "color_brightness_slider", QStringLiteral("own brightness"));
        auto *blur = child<QCheckBox>(root, "background_blur_checkbox", QStringLiteral("own blur"));
        auto *note = child<QLabel>(root, "color_adjustment_license_note");
        auto *spin = child<QSpinBox>(root, "perspective_spin_top_left_x", QStringLiteral("own corner"));
        auto *scrub = child<QLabel>(root, "perspective_scrub_label_0");
        auto *section = child<QWidget>(root, "perspective_section");
        auto *reset = new QAction(&root);
        reset->setObjectName(QStringLiteral("perspective_reset_action"));
        root.show();

        apply_feature_gates(&root, gates(false), marked);
        QCOMPARE(slider->toolTip(), QStringLiteral("[gated]"));
        QCOMPARE(blur->toolTip(), QStringLiteral("[gated]"));
        QCOMPARE(note->text(), gate_note_text(gates(false).color, marked));
        QVERIFY(note->isVisible());
        QCOMPARE(spin->toolTip(), QStringLiteral("[needs the extension]"));
        QVERIFY(!scrub->isEnabled());
        QVERIFY(!section->isVisible());
        QVERIFY(!reset->isVisible() && !reset->isEnabled());

        apply_feature_gates(&root, gates(true), marked);
        QCOMPARE(slider->toolTip(), QStringLiteral("own brightness"));
        QCOMPARE(blur->toolTip(), QStringLiteral("own blur"));
        QCOMPARE(spin->toolTip(), QStringLiteral("own corner"));
        QVERIFY(!note->isVisible());
        QVERIFY(scrub->isEnabled());
        QVERIFY(section->isVisible());
        QVERIFY(reset->isVisible() && reset->isEnabled());

        // Closing again keeps the remembered own tooltip, not the gated one.
        apply_feature_gates(&root, gates(false), marked);
        apply_feature_gates(&root, gates(true), marked);
        QCOMPARE(slider->toolTip(), QStringLiteral("own brightness"));
    }

    void missing_controls_are_skipped() {
        QWidget root;
        apply_feature_gates(&root, gates(false), marked);  // nothing to gate: no crash
        set_named_raw_text(&root, "encoder_info_label", QStringLiteral("x"));
        auto *label = child<QLabel>(root, "encoder_info_label");
        set_named_raw_text(&root, "encoder_info_label", QStringLiteral("libx264"));
        QCOMPARE(label->text(), QStringLiteral("libx264"));
    }
};

QTEST_MAIN(TestGatedControls)
#include "tst_gated_controls.moc"
