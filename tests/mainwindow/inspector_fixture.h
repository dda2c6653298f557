#pragma once
// A window for the inspector tests: the small project with an image, a
// shape and an audio clip on a second track, probe results (v1 1920 x 1080
// with one audio stream, v2 without audio, a1 with two streams), every
// engine feature available, an injected clock and an empty history.

#include "i18n/localization.h"
#include "inspector/inspector_rules.h"
#include "mainwindow/app.h"
#include "support/history_fixtures.h"
#include "window_fixture.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>

#include <memory>

namespace velmora::testing {

inline const inspector::EngineFeatures ALL_FEATURES{true, true, true, true, true};

struct InspectorWindow {
    std::unique_ptr<MainWindow> window;
    double clock = 100.0;

    InspectorWindow() {
        window = std::make_unique<MainWindow>();
        MainWindow &w = *window;
        w._monotonic_clock = [this] { return clock; };
        VideoInfo info;
        info.width = 1280;
        info.height = 720;
        info.fps = 30.0;
        info.duration_ms = 6000;
        w.video_info = info;
        ProjectState state = small_project();
        add_track(state, make_track(QStringLiteral("t2"), 2));
        add_clip(state, make_clip(QStringLiteral("i1"), ClipKind::Image, QStringLiteral("t2"), 2, 0, 2000,
                                  QStringLiteral("/nonexistent/velmora-test/i.png")));
        add_clip(state, make_clip(QStringLiteral("s1"), ClipKind::Shape, QStringLiteral("t2"), 2, 2000, 3000));
        add_clip(state, make_clip(QStringLiteral("a1"), ClipKind::Audio, QStringLiteral("t2"), 2, 3000, 4000,
                                  QStringLiteral("/nonexistent/velmora-test/a.wav")));
        w._apply_project_state(state, {});
        w._recalculate_project_duration();
        // Probe results: v1 is 1920 × 1080 with one audio stream, v2 has no
        // audio, a1 has two streams.
        VideoInfo v1;
        v1.width = 1920;
        v1.height = 1080;
        v1.audio_streams = {AudioStreamInfo{}};
        w.layers.value(QStringLiteral("v1"))->video_info = v1;
        VideoInfo v2;
        v2.width = 640;
        v2.height = 360;
        w.layers.value(QStringLiteral("v2"))->video_info = v2;
        VideoInfo a1;
        AudioStreamInfo second;
        second.ordinal = 1;
        second.codec = QStringLiteral("aac");
        a1.audio_streams = {AudioStreamInfo{}, second};
        w.layers.value(QStringLiteral("a1"))->video_info = a1;
        w.inspector_controller().features_override = ALL_FEATURES;
        w._reset_history();
    }

    MainWindow &w() { return *window; }
    inspector::InspectorPage &page() { return *window->inspector_page; }
    const LayerState &clip(const QString &id) { return window->layers.value(id)->state; }
    int steps() const { return int(window->_history->undo_stack().size()); }
    QString last_label() const { return window->_history->undo_stack().last()->label; }

    void select(const QString &id) {
        window->_follow_selection(id, {id});
        window->_load_selected_layer_into_controls();
    }

    bool run(bool redo) {
        QSignalSpy spy(window->_history.data(), &EditHistoryController::history_restore_finished);
        if (redo) window->history().redo();
        else window->history().undo();
        if (spy.isEmpty() && !spy.wait(velmora::testing::scaled_ms(3000))) return false;
        return spy.takeFirst().at(0).toBool();
    }
    // Shows the window with one section expanded so that its sliders have
    // a size for the mouse.
    void show_section(const QString &key) {
        window->show();
        window->inspector_sections.at(key)->set_expanded(true);
        window->layout_view->right_tabs->setCurrentIndex(window->workspace->right_tab_index(QStringLiteral("composite")));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QApplication::processEvents();
    }
};

// Types into a spin box or line edit as a user does (all of it replaced;
// empty text erases it) and confirms with Enter.
inline void type_and_confirm(QWidget *field, const QString &text) {
    field->setFocus();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(field)) spin->selectAll();
    if (auto *edit = qobject_cast<QLineEdit *>(field)) edit->selectAll();
    if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Backspace);
    else QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

inline QPoint handle_centre(QSlider *slider) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
}

}  // namespace velmora::testing
