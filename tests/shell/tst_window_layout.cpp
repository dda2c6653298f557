// Window layout rules: the preview profile switch, the zoom item choice,
// the timeline zoom labels and the header text.

#include "shell/window_layout.h"

#include <QtTest>

using namespace velmora;

// Qt Test cases for the pure functions behind the window's layout choices. The table-driven tests
// come in pairs: the `_data` slot runs first and fills named columns, then the slot of the same
// name runs once per row and reads them with `QFETCH`. The other tests check fixed inputs inline.
// No window is built and no state passes between tests, so each can run alone.
class TestWindowLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void preview_profile_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("item");  // -1: no change
        QTest::newRow("standard with blanks and capitals") << "  StAnDaRd " << 2;
        QTest::newRow("normal is 640x360") << "normal" << 1;
        QTest::newRow("ultra") << "480x270" << 0;
        QTest::newRow("native") << "Original" << 3;
        QTest::newRow("unknown") << "fast" << -1;
        QTest::newRow("unset") << "" << -1;
    }
    void preview_profile() {
        QFETCH(QString, value);
        QFETCH(int, item);
        // The row's -1 stands for an empty optional, so an unknown or unset profile must leave the
        // current quality alone rather than select a default.
        const auto chosen = preview_quality_for_profile(value);
        if (item < 0)
            QVERIFY(!chosen);
        else
            QCOMPARE(*chosen, PREVIEW_QUALITY_ITEMS().at(item));
    }

    void nearest_zoom_data() {
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("index");
        QTest::newRow("3.0 ties to the lower") << 3.0 << 2;
        QTest::newRow("0.75 ties to 50%") << 0.75 << 0;
        QTest::newRow("8.0") << 8.0 << 3;
        QTest::newRow("1.1") << 1.1 << 1;
    }
    void nearest_zoom() {
        QFETCH(double, factor);
        QFETCH(int, index);
        QList<QVariant> factors;
        // The factors are taken in menu order, so the returned index is also the position of the
        // zoom item.
        for (const auto &item : PREVIEW_ZOOM_ITEMS()) factors << item.second;
        QCOMPARE(nearest_zoom_index(factors, factor), index);
    }

    void item_without_a_number_counts_as_one() {
        QCOMPARE(zoom_factor_of(QVariant(QStringLiteral("big"))), 1.0);
        QCOMPARE(zoom_factor_of(QVariant()), 1.0);
        // The empty variant counts as 1.0, which is 0.1 away from 0.9, while 0.5 is 0.4 away, so
        // index 1 wins. An empty list has nothing to choose and gives -1.
        QCOMPARE(nearest_zoom_index({QVariant(0.5), QVariant()}, 0.9), 1);
        QCOMPARE(nearest_zoom_index({}, 2.0), -1);
    }

    void timeline_zoom_labels() {
        // Factor 1.0 has a label of its own instead of "1倍"; larger whole factors print without
        // decimals or grouping.
        QCOMPARE(timeline_zoom_label(1.0), QStringLiteral("全体"));
        QCOMPARE(timeline_zoom_label(2.0), QStringLiteral("2倍"));
        QCOMPARE(timeline_zoom_label(16384.0), QStringLiteral("16384倍"));
    }

    void header_text() {
        const auto same = [](const QString &text) { return text; };
        // With no project path the unsaved mark is left out even though the modified flag is true.
        // The identity function stands in for the translator, so the expected strings are the
        // source texts.
        QCOMPARE(header_project_text(std::nullopt, true, same), QStringLiteral("プロジェクト名未設定"));
        QCOMPARE(header_project_text(QStringLiteral("/work/a/b.velprj"), false, same), QStringLiteral("b.velprj"));
        QCOMPARE(header_project_text(QStringLiteral("/work/a/b.velprj"), true, same),
                 QStringLiteral("b.velprj  ● 未保存の変更"));
    }
};

QTEST_MAIN(TestWindowLayout)
#include "tst_window_layout.moc"
