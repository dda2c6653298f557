// The preview canvas: presented frames per second while a clip is dragged
// with 1, 8 and 32 visible clips (images and shapes, one playing video), and
// the time of a 100-clip bulk update.  Run it on a display with OpenGL (Xvfb
// with Mesa's software OpenGL, QSG_RHI_BACKEND=opengl) for meaningful frame
// rates; "renderer=" says which scene graph drew the frames.

#include "bench/bench.h"
#include "canvas/canvas_view.h"
#include "canvas/transform_layer_item.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMediaPlayer>
#include <QPixmap>
#include <QProcess>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace velmora::bench {
namespace {

using Items = std::vector<std::unique_ptr<canvas::TransformLayerItem>>;

void fill(Items &items, int count, const QPixmap &picture) {
    for (int i = 0; i < count; ++i) {
        const ClipKind kind = i == 0 ? ClipKind::Video
                             : i % 2 ? ClipKind::Image
                                     : ClipKind::Shape;
        auto item = std::make_unique<canvas::TransformLayerItem>(QStringLiteral("c%1").arg(i), 160, 90, kind);
        item->set_geometry_values(20 + (i % 8) * 150, 20 + (i / 8) * 100, 160, 90);
        if (kind == ClipKind::Image) item->set_image(picture);
        if (kind == ClipKind::Shape) item->set_shape({});
        items.push_back(std::move(item));
    }
}

// Runs the event loop until `done` holds or `limit_ms` passed.
bool wait_until(const std::function<bool()> &done, int limit_ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limit_ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A short generated video for the video layer; empty when ffmpeg is missing.
QString make_video(const QTemporaryDir &dir) {
    const QString path = dir.filePath(QStringLiteral("bench.mp4"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                  QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("testsrc2=size=320x180:rate=30:duration=5"), QStringLiteral("-c:v"),
                  QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                  QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), path});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) return {};
    return path;
}

QString renderer_name(canvas::CanvasView &view) {
    QSGRendererInterface *renderer = view._view_window() ? view._view_window()->rendererInterface() : nullptr;
    if (!renderer) return QStringLiteral("none");
    return renderer->graphicsApi() == QSGRendererInterface::Software ? QStringLiteral("software")
           : renderer->graphicsApi() == QSGRendererInterface::OpenGL ? QStringLiteral("opengl")
                                                                      : QStringLiteral("other");
}

double drag_fps(int count, const QPixmap &picture, const QString &video_path, QString *renderer) {
    canvas::CanvasView view;
    view.set_canvas(1280, 720, QColor(Qt::black));
    Items items;
    fill(items, count, picture);
    for (auto &item : items) view.add_layer_item(item.get());
    view.resize(960, 540);
    view.show();
    if (!wait_until([&] { return view._view_window() && view._view_window()->isExposed(); }, 5000)) return 0.0;
    // The first layer is the video, playing in a loop while the others move.
    QMediaPlayer player;
    if (!video_path.isEmpty()) {
        player.setSource(QUrl::fromLocalFile(video_path));
        player.setLoops(QMediaPlayer::Infinite);
        items.front()->set_player(&player);
        player.play();
        wait_until([&] { return items.front()->has_live_video_frame(); }, 5000);
    }
    if (renderer) *renderer = renderer_name(view);
    // The dragged clip is the last one, an image or a shape above the video.
    canvas::TransformLayerItem *dragged = items.back().get();
    QElapsedTimer clock;
    clock.start();
    const int start = view.presentation_serial();
    int step = 0;
    // Two seconds of dragging the first clip one pixel per turn.
    while (clock.elapsed() < 2000) {
        dragged->set_geometry_values(20 + (step % 400), 20 + (step % 200), 160, 90);
        ++step;
        view.request_presentation_update();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const int frames = view.presentation_serial() - start;
    player.stop();
    items.front()->set_player(nullptr);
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
                                 const QTemporaryDir dir;
                                 const QString video = make_video(dir);
                                 if (video.isEmpty()) out << "note=no ffmpeg: the video layer shows no frames\n";
                                 try {
                                     QString renderer;
                                     for (int count : {1, 8, 32})
                                         out << "fps_" << count << "="
                                             << QString::number(drag_fps(count, picture, video, &renderer), 'f', 1) << "\n";
                                     out << "renderer=" << renderer << "\n";
                                     out << "bulk_update_ms=" << QString::number(bulk_update_ms(picture), 'f', 3) << "\n";
                                 } catch (const std::exception &error) {
                                     out << "error=" << error.what() << "\n";
                                 }
                             });

}  // namespace
}  // namespace velmora::bench
