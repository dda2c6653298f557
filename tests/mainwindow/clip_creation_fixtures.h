#pragma once
// Windows for the clip creation tests: a main window with (or without) a
// sequence on a canvas of a given size, an answerer for modal message
// boxes, and small probe results.

#include "mainwindow/app.h"
#include "mainwindow/window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

namespace velmora::test {

// Answers every modal message box and records "title|text": the button
// named `answer` when it has one, else its escape or default button.
class BoxAnswerer : public QObject {
public:
    QStringList seen;
    QString answer;
    BoxAnswerer() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box == last_) return;
            last_ = box;
            seen << box->windowTitle() + u'|' + box->text();
            QAbstractButton *button = nullptr;
            for (QAbstractButton *offered : box->buttons())
                if (!button && !answer.isEmpty() && offered->text() == answer) button = offered;
            if (!button) button = box->escapeButton() ? box->escapeButton() : box->defaultButton();
            if (!button && !box->buttons().isEmpty()) button = box->buttons().first();
            if (button) QTimer::singleShot(0, button, [button] { button->click(); });
        });
        timer_.start();
    }

private:
    QTimer timer_;
    QPointer<QMessageBox> last_;
};

inline bool near(double a, double b) { return std::abs(a - b) < 0.01; }

inline QString box_text(const LayerState &s) {
    return QStringLiteral("%1,%2 %3x%4").arg(s.x).arg(s.y).arg(s.width).arg(s.height);
}

// A window with a sequence on a canvas of the given size.
struct SequenceWindow {
    // One home for the whole test process: the canvas keeps its session
    // cache folder (where text previews are written) for the process.
    static test::WindowHome &home() {
        static test::WindowHome shared;
        return shared;
    }
    std::unique_ptr<MainWindow> window;
    SequenceWindow(int width, int height, bool with_sequence = true) {
        home();
        test::WindowHome::clear_settings();
        window = std::make_unique<MainWindow>();
        window->sequence_page->canvas_width_spin->setValue(width);
        window->sequence_page->canvas_height_spin->setValue(height);
        window->_apply_canvas_settings(true);
        if (with_sequence) {
            VideoInfo info;
            info.width = width;
            info.height = height;
            info.fps = 30.0;
            info.duration_ms = 60000;
            window->video_info = info;
            test::load_change(*window, [&](ProjectState &state) { state.project_duration_ms = 60000; });
            window->_engines->set_ffprobe_path(QStringLiteral("/usr/bin/ffprobe"));
        }
        window->_reset_history();
    }
    MainWindow &w() { return *window; }
    const LayerState &clip(const QString &id) { return window->layers.value(id)->state; }
    int undo_steps() const { return int(window->_history->undo_stack().size()); }
    QString last_label() const { return window->_history->undo_stack().last()->label; }
};

inline VideoInfo probe(int width, int height, qint64 duration, bool audio = true) {
    VideoInfo info;
    info.width = width;
    info.height = height;
    info.duration_ms = duration;
    info.fps = 25.0;
    info.has_audio = audio;
    return info;
}


}  // namespace velmora::test
