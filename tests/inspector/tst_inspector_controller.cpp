// The inspector controller on a fake host: the engine features and the
// colour question with and without their test seams, the locked-clip
// message, the apply trigger handed over once, the slider commits queued to
// the next turn (and left to a held slider's release), and the keyframe
// table's rows.
#include "core/model.h"
#include "inspector/inspector_controller.h"

#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QtTest>

using namespace velmora;
using namespace velmora::inspector;

namespace {

class FakeHost final : public InspectorHost {
public:
    EngineFeatures detected;
    std::optional<QColor> answer;
    QStringList asked;
    QList<std::pair<QString, int>> statuses;

    EngineFeatures detected_engine_features() const override { return detected; }
    std::optional<QColor> ask_colour(const QString &title, const QColor &) override {
        asked << title;
        return answer;
    }
    void show_status(const QString &text, int timeout_ms) override { statuses.append({text, timeout_ms}); }
};

KeyframeState key_at(std::int64_t time_ms, double x) {
    KeyframeState k;
    k.time_ms = time_ms;
    k.x = x;
    return k;
}

}  // namespace

class TestInspectorController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void features_come_from_the_override_first() {
        FakeHost host;
        host.detected.color_adjust = true;
        InspectorController controller(host);
        QVERIFY(controller.engine_features().color_adjust);
        QVERIFY(!controller.engine_features().perspective);
        EngineFeatures only_warp;
        only_warp.perspective = true;
        controller.features_override = only_warp;
        QVERIFY(controller.engine_features().perspective);
        QVERIFY(!controller.engine_features().color_adjust);
    }

    void colour_question_goes_to_the_prompt_or_the_host() {
        FakeHost host;
        host.answer = QColor(Qt::red);
        InspectorController controller(host);
        QCOMPARE(controller.pick_colour(QStringLiteral("文字色"), Qt::white), std::optional<QColor>(QColor(Qt::red)));
        QCOMPARE(host.asked, QStringList{QStringLiteral("文字色")});
        controller.colour_prompt = [](const QString &, const QColor &) -> std::optional<QColor> { return std::nullopt; };
        QVERIFY(!controller.pick_colour(QStringLiteral("線"), Qt::white));
        QCOMPARE(host.asked.size(), 1);  // the prompt answered, not the dialog
    }

    void locked_message_is_the_inspector_text() {
        FakeHost host;
        InspectorController controller(host);
        controller.show_locked_message();
        QCOMPARE(host.statuses.size(), 1);
        QCOMPARE(host.statuses[0].first, INSPECTOR_LOCKED_MESSAGE);
        QCOMPARE(host.statuses[0].second, INSPECTOR_LOCKED_MESSAGE_MS);
    }

    void apply_trigger_is_handed_over_once() {
        FakeHost host;
        InspectorController controller(host);
        QObject control;
        controller.set_apply_trigger(&control);
        QCOMPARE(controller.take_apply_trigger().data(), &control);
        QVERIFY(controller.take_apply_trigger().isNull());
        {
            QObject gone;
            controller.set_apply_trigger(&gone);
        }
        QVERIFY(controller.take_apply_trigger().isNull());
    }

    void slider_commit_runs_on_the_next_turn_unless_held() {
        FakeHost host;
        InspectorController controller(host);
        QSlider slider;
        int commits = 0;
        controller.queue_slider_commit(&slider, [&] { ++commits; });
        QCOMPARE(commits, 0);  // the slider has not taken its value yet
        QTRY_COMPARE_WITH_TIMEOUT(commits, 1, 5000);
        slider.setSliderDown(true);
        controller.queue_slider_commit(&slider, [&] { ++commits; });
        QTest::qWait(50);
        QCOMPARE(commits, 1);  // the release commits a held slider
    }

    void keyframe_table_rows_are_in_time_order() {
        QTableWidget table(0, 8);
        LayerState clip;
        clip.keyframes = {key_at(2000, 30), key_at(500, 10)};
        InspectorController::fill_keyframe_table(table, &clip);
        QCOMPARE(table.rowCount(), 2);
        QCOMPARE(table.item(0, 0)->data(Qt::UserRole).toLongLong(), 500);
        QCOMPARE(table.item(1, 7)->data(Qt::UserRole).toLongLong(), 2000);
        QCOMPARE(table.item(0, 1)->text(), QStringLiteral("10"));
        InspectorController::fill_keyframe_table(table, nullptr);
        QCOMPARE(table.rowCount(), 0);
    }
};

QTEST_MAIN(TestInspectorController)
#include "tst_inspector_controller.moc"
