// The rules of finished canvas edits: warp presets and corner clamps, the
// crop kept inside the source, the selection a click on a layer asks for,
// and the boxes read from a committed group transform.
#include "canvas/canvas_edits.h"
#include "canvas/canvas_selection.h"
#include "canvas/perspective.h"

#include <QRect>
#include <QVariantMap>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace velmora::canvas;


class TestCanvasEdits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kinds_data() {
        QTest::addColumn<ClipKind>("kind");
        QTest::addColumn<bool>("transformable");
        QTest::addColumn<bool>("croppable");
        QTest::newRow("base") << ClipKind::Base << true << true;
        QTest::newRow("video") << ClipKind::Video << true << true;
        QTest::newRow("image") << ClipKind::Image << true << true;
        QTest::newRow("color") << ClipKind::Color << true << false;
        QTest::newRow("shape") << ClipKind::Shape << true << false;
        QTest::newRow("text") << ClipKind::Text << false << false;
        QTest::newRow("audio") << ClipKind::Audio << false << false;
    }
    void kinds() {
        QFETCH(ClipKind, kind);
        QFETCH(bool, transformable);
        QFETCH(bool, croppable);
        QCOMPARE(is_transformable_kind(kind), transformable);
        QCOMPARE(is_croppable_kind(kind), croppable);
    }

    void presets_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<double>>("corners");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("reset") << "reset" << QList<double>{0, 0, 1, 0, 0, 1, 1, 1} << false;
        QTest::newRow("top") << "top" << QList<double>{0.15, 0, 0.85, 0, 0, 1, 1, 1} << true;
        QTest::newRow("bottom") << "bottom" << QList<double>{0, 0, 1, 0, 0.15, 1, 0.85, 1} << true;
        QTest::newRow("left") << "left" << QList<double>{0, 0.15, 1, 0, 0, 0.85, 1, 1} << true;
        QTest::newRow("right") << "right" << QList<double>{0, 0, 1, 0.15, 0, 1, 1, 0.85} << true;
    }
    void presets() {
        QFETCH(QString, key);
        QFETCH(QList<double>, corners);
        QFETCH(bool, enabled);
        const auto preset = perspective_preset(key);
        QVERIFY(preset);
        QCOMPARE(preset->corners, corners);
        QCOMPARE(preset->enabled, enabled);
        // Every preset is a shape the warp accepts.
        QVERIFY(_valid_perspective_values(preset->corners));
    }

    void unknown_preset_has_none() { QVERIFY(!perspective_preset(QStringLiteral("diagonal"))); }

    void corner_values_are_clamped_and_nan_kept_for_refusal() {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const QList<double> clamped = clamp_perspective_values({-0.5, 0, 1.5, 0, 0, 1, 1, nan});
        QCOMPARE(clamped.mid(0, 7), (QList<double>{0, 0, 1, 0, 0, 1, 1}));
        QVERIFY(std::isnan(clamped[7]));
        QVERIFY(!_valid_perspective_values(clamped));
        // Out of range values from elsewhere become the plain rectangle.
        QVERIFY(_valid_perspective_values(clamp_perspective_values({-1, -1, 2, -1, -1, 2, 2, 2})));
    }

    void crop_stays_inside_the_source_data() {
        QTest::addColumn<QList<qint64>>("given");   // left, top, right, bottom, width, height
        QTest::addColumn<QList<int>>("stored");
        QTest::newRow("inside") << QList<qint64>{10, 20, 30, 40, 1920, 1080} << QList<int>{10, 20, 30, 40};
        QTest::newRow("left wins over right") << QList<qint64>{5000, 0, 40, 0, 1920, 1080} << QList<int>{1918, 0, 0, 0};
        QTest::newRow("top wins over bottom") << QList<qint64>{0, 600, 0, 600, 1920, 1080} << QList<int>{0, 600, 0, 478};
        QTest::newRow("negative margins") << QList<qint64>{-5, -1, -3, -2, 100, 100} << QList<int>{0, 0, 0, 0};
        QTest::newRow("one pixel source") << QList<qint64>{3, 3, 3, 3, 1, 1} << QList<int>{0, 0, 0, 0};
    }
    void crop_stays_inside_the_source() {
        QFETCH(QList<qint64>, given);
        QFETCH(QList<int>, stored);
        const auto crop = clamp_crop_to_source(given[0], given[1], given[2], given[3], given[4], given[5]);
        QCOMPARE((QList<int>{crop[0], crop[1], crop[2], crop[3]}), stored);
    }

    void selection_request_data() {
        QTest::addColumn<QStringList>("base");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("new_primary");
        const int ctrl = int(Qt::ControlModifier);
        const int shift = int(Qt::ShiftModifier);
        QTest::newRow("plain click selects alone") << QStringList{"a"} << "a" << "b" << 0 << QStringList{"b"} << "b";
        QTest::newRow("plain click inside a group keeps it") << QStringList{"a", "b", "c"} << "a" << "b" << 0
                                                             << QStringList{"a", "b", "c"} << "b";
        QTest::newRow("ctrl adds") << QStringList{"a"} << "a" << "b" << ctrl << QStringList{"a", "b"} << "b";
        QTest::newRow("ctrl removes from a group") << QStringList{"a", "b"} << "a" << "b" << ctrl << QStringList{"a"}
                                                   << "a";
        QTest::newRow("ctrl removing the primary moves it") << QStringList{"a", "b", "c"} << "b" << "b" << ctrl
                                                            << QStringList{"a", "c"} << "a";
        QTest::newRow("ctrl on the only selected clip keeps it") << QStringList{"a"} << "a" << "a" << ctrl
                                                                 << QStringList{"a"} << "a";
        QTest::newRow("shift adds") << QStringList{"a"} << "a" << "b" << shift << QStringList{"a", "b"} << "b";
        QTest::newRow("shift on a member only moves the primary") << QStringList{"a", "b"} << "a" << "b" << shift
                                                                  << QStringList{"a", "b"} << "b";
        QTest::newRow("click with nothing selected") << QStringList{} << "" << "a" << 0 << QStringList{"a"} << "a";
    }
    void selection_request() {
        QFETCH(QStringList, base);
        QFETCH(QString, primary);
        QFETCH(QString, clicked);
        QFETCH(int, modifiers);
        QFETCH(QStringList, ids);
        QFETCH(QString, new_primary);
        const auto result = canvas_selection_after_press(
            base, primary.isEmpty() ? std::nullopt : std::optional<QString>(primary), clicked, modifiers, {});
        QCOMPARE(result.layer_ids, ids);
        QCOMPARE(result.primary.value_or(QString()), new_primary);
    }

    void group_entries_keep_only_rectangles() {
        QVariantMap payload;
        payload.insert(QStringLiteral("a"), QRectF(10, 20, 300, 200));
        payload.insert(QStringLiteral("b"), QRect(0, 0, 5, 40));   // a side below 20 is raised
        payload.insert(QStringLiteral("c"), QStringLiteral("not a box"));
        payload.insert(QStringLiteral("d"), QRectF(std::numeric_limits<double>::infinity(), 0, 50, 50));
        payload.insert(QString(), QRectF(0, 0, 50, 50));
        const auto entries = group_transform_entries(QVariant(payload));
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].first, QStringLiteral("a"));
        QCOMPARE(entries[0].second, QRectF(10, 20, 300, 200));
        QCOMPARE(entries[1].first, QStringLiteral("b"));
        QCOMPARE(entries[1].second, QRectF(0, 0, 20, 40));
        // Anything but a map gives nothing.
        QVERIFY(group_transform_entries(QVariant(QVariantList{QRectF(0, 0, 50, 50)})).isEmpty());
        QVERIFY(group_transform_entries(QVariant()).isEmpty());
    }

    void committed_box_refuses_non_finite_values() {
        QVERIFY(!committed_layer_box(QRectF(std::nan(""), 0, 100, 100)));
        QCOMPARE(*committed_layer_box(QRectF(-40, 5, 10, 300)), QRectF(-40, 5, 20, 300));
    }
};

QTEST_GUILESS_MAIN(TestCanvasEdits)
#include "tst_canvas_edits.moc"
