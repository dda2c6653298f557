// The preview canvas: presented frames per second while a clip is dragged
// with 1, 8 and 32 visible clips (images and shapes, one video), and the
// time of a 100-clip bulk update.  Run it on a display with OpenGL (Xvfb
// with Mesa) for meaningful frame rates.

#include "bench/bench.h"
#include "canvas/canvas_view.h"
#include "canvas/transform_layer_item.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>

#include <memory>
#include <vector>

namespace velmora::bench {
namespace {

using Items = std::vector<std::unique_ptr<canvas::TransformLayerItem>>;

void fill(Items &items, int count, const QPixmap &picture) {
    for (int i = 0; i < count; ++i) {
        const QString kind = i == 0 ? QStringLiteral("video")
                             : i % 2 ? QStringLiteral("image")
                                     : QStringLiteral("shape");
        auto item = std::make_unique<canvas::TransformLayerItem>(QStringLiteral("c%1").arg(i), 160, 90, kind);
        item->set_geometry_values(20 + (i % 8) * 150, 20 + (i / 8) * 100, 160, 90);
        if (kind == QStringLiteral("image")) item->set_image(picture);
        if (kind == QStringLiteral("shape")) item->set_shape({});
        items.push_back(std::move(item));
    }
}

double drag_fps(int count, const QPixmap &picture) {
    canvas::CanvasView view;
    view.set_canvas(1280, 720, QColor(Qt::black));
    Items items;
    fill(items, count, picture);
    for (auto &item : items) view.add_layer_item(item.get());
    view.resize(960, 540);
    view.show();
    QElapsedTimer clock;
    clock.start();
    const int start = view.presentation_serial();
    int step = 0;
    // Two seconds of dragging the first clip one pixel per turn.
    while (clock.elapsed() < 2000) {
        items.front()->set_geometry_values(20 + (step % 400), 20, 160, 90);
        ++step;
        view.request_presentation_update();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const int frames = view.presentation_serial() - start;
    view.shutdown();
    return frames / seconds;
}

double bulk_update_ms(const QPixmap &picture) {
    canvas::CanvasView view;
    Items items;
    fill(items, 100, picture);
    return time_ms([&] {
        view.begin_bulk_layer_update(true);
        for (auto &item : items) view.add_layer_item(item.get());
        view.end_bulk_layer_update();
    });
}

const Registrar canvas_bench(QStringLiteral("canvas"),
                             QStringLiteral("canvas frames per second while dragging; 100-clip bulk update"),
                             [](QTextStream &out) {
                                 QImage image(160, 90, QImage::Format_RGB32);
                                 image.fill(Qt::darkCyan);
                                 const QPixmap picture = QPixmap::fromImage(image);
                                 try {
                                     for (int count : {1, 8, 32})
                                         out << "fps_" << count << "=" << QString::number(drag_fps(count, picture), 'f', 1)
                                             << "\n";
                                     out << "bulk_update_ms=" << QString::number(bulk_update_ms(picture), 'f', 3) << "\n";
                                 } catch (const std::exception &error) {
                                     out << "error=" << error.what() << "\n";
                                 }
                             });

}  // namespace
}  // namespace velmora::bench
