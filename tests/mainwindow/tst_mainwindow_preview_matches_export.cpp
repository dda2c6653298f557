// The preview shows what the export writes, in every state a user sees it:
// three copies of a generated red clip, each at half opacity, side by side
// on a 192 x 64 sequence, one over the black canvas, one over a blue matte
// and one with its saturation lowered.  The canvas is read while paused with
// the high-resolution still shown over the paused frame and while playing;
// the window's frame export PNG and the window's export of the sequence
// decoded by ffmpeg are read too; each must be within 3 levels per channel
// of the exported frame.  On the Qt Quick canvas and on the graphics-view
// canvas, which shows no colour adjustment (its adjusted clip is not
// compared).  Needs the X server that ./test.sh starts
// (VELMORA_TEST_DISPLAY) and an OpenGL scene graph for the Qt Quick canvas;
// it skips without them.

#include "canvas/canvas_view.h"
#include "canvas/legacy_canvas_view.h"
#include "canvas/legacy_transform_layer_item.h"
#include "canvas/transform_layer_item.h"
#include "real_engine_window.h"
#include "support/history_fixtures.h"
#include "support/test_support.h"
#include "timeline/sequence_settings_page.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

using namespace velmora;
using namespace velmora::testing;
using namespace velmora::testing::real_engine;

namespace {

constexpr int MATCH_CANVAS_WIDTH = 192;
constexpr int MATCH_CANVAS_HEIGHT = 64;
constexpr std::int64_t MATCH_CLIP_MS = 10000;
constexpr std::int64_t MATCH_PLAYHEAD_MS = 1000;

// One compared clip: its id, where its box starts on the canvas, and
// whether the graphics-view canvas can show it (it shows no colour
// adjustment).
struct MatchedClip {
    QString name;
    QString layer_id;
    double x = 0;
    bool shown_on_legacy = true;
};

// The canvas point of a clip's box centre.
QPointF box_centre(const MatchedClip &clip) { return {clip.x + 32.0, 32.0}; }

// A window whose one engine, in both slots as on Debian, is the installed
// ffmpeg and ffprobe, with every message answered and recorded.
struct MatchWindow {
    QTemporaryDir engines;
    MainWindow w;
    QStringList messages;

    bool setup() {
        const QString folder = engines.filePath(QStringLiteral("system"));
        if (!link_engine(folder)) return false;
        EngineSpec lgpl;
        lgpl.listed_filters = COMMON + QStringList{"tpad", "overlay"};
        lgpl.passed_filters = COMMON;
        lgpl.listed_encoders = {"ffv1", "prores_ks", "aac", "libx264"};
        lgpl.passed_encoders = {"ffv1", "prores_ks", "libx264"};
        lgpl.root = folder;
        lgpl.source = SOURCE_SYSTEM;
        EngineSpec gpl = healthy_gpl();
        gpl.passed_encoders = {"libx264"};
        gpl.root = folder;
        gpl.source = SOURCE_SYSTEM;
        const engines::DualFFmpegAudit audit = make_audit(lgpl, gpl);
        w._engines->set_audit_call([audit](const QString &, const engines::CancelEvent *) { return audit; });
        if (!QTest::qWaitFor([&] { return bool(w._engines->audit()); }, scaled_ms(10000))) return false;
        w._engines->set_ffmpeg_path(find_program(QStringLiteral("ffmpeg")));
        w._engines->set_ffprobe_path(find_program(QStringLiteral("ffprobe")));
        w.export_road()->set_message_answer([this](int, const QString &title, const QString &text, int) {
            messages << title + u'|' + text;
            return int(QMessageBox::Ok);
        });
        w._engines->set_message_box([this](int, const engines::PlanMessage &message) { messages << message.text; });
        return true;
    }
};

// Reads canvas points from what a canvas shows on the screen.
class CanvasReader {
public:
    explicit CanvasReader(MainWindow &w) : w_(w) {}

    // Takes a fresh picture of the canvas; false when none could be had.
    bool grab() {
        if (canvas::CanvasView *quick = w_._quick_canvas()) {
            const int serial = quick->presentation_serial();
            quick->request_presentation_update();
            if (!QTest::qWaitFor([&] { return quick->presentation_serial() > serial; }, scaled_ms(5000))) return false;
            frame_ = quick->_view_window()->grabWindow();
        } else if (auto *legacy = qobject_cast<canvas::LegacyCanvasView *>(w_.canvas_view.data())) {
            const int serial = legacy->presentation_serial();
            legacy->request_presentation_update();
            if (!QTest::qWaitFor([&] { return legacy->presentation_serial() > serial; }, scaled_ms(5000))) return false;
            frame_ = legacy->viewport()->grab().toImage();
        }
        return !frame_.isNull();
    }
    const QImage &frame() const { return frame_; }

    // The mean colour around a canvas point in the last picture.
    QColor at(const QPointF &canvas_point) const {
        const double ratio = frame_.devicePixelRatio();
        QPointF view_point;
        if (w_._quick_canvas()) {
            // The scene fits the canvas into the view less 6 pixels a side
            // and centres it.
            const double view_w = frame_.width() / ratio, view_h = frame_.height() / ratio;
            const double scale = std::min((view_w - 12) / MATCH_CANVAS_WIDTH, (view_h - 12) / MATCH_CANVAS_HEIGHT);
            view_point = {(view_w - MATCH_CANVAS_WIDTH * scale) / 2.0 + canvas_point.x() * scale,
                          (view_h - MATCH_CANVAS_HEIGHT * scale) / 2.0 + canvas_point.y() * scale};
        } else {
            auto *legacy = qobject_cast<canvas::LegacyCanvasView *>(w_.canvas_view.data());
            view_point = legacy->mapFromScene(canvas_point);
        }
        return mean_colour(frame_, QPoint(int(view_point.x() * ratio), int(view_point.y() * ratio)), 2);
    }

private:
    MainWindow &w_;
    QImage frame_;
};

// Whether an item at or below `item` is a visible picture of `url` whose
// file has been decoded.
bool shows_ready_picture(QQuickItem *item, const QUrl &url) {
    if (item->property("source").toUrl() == url && item->isVisible() &&
        item->property("status").toInt() == 1 /* Image.Ready */)
        return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.begin(), children.end(), [&](QQuickItem *child) { return shows_ready_picture(child, url); });
}

// Whether the paused still is on the clip's canvas item, drawn.
bool still_shown(MainWindow &w, const QString &layer_id) {
    const std::shared_ptr<LayerRuntime> runtime = w.layers.value(layer_id);
    if (!runtime || !runtime->item || !runtime->paused_still_key) return false;
    if (auto *item = dynamic_cast<canvas::TransformLayerItem *>(runtime->item.get())) {
        if (!item->_row().value(QStringLiteral("useStill")).toBool()) return false;
        // The scene decodes the still asynchronously: shown once the
        // picture of the still's file is ready and visible.
        canvas::CanvasView *quick = w._quick_canvas();
        if (!quick) return false;
        const QUrl still_url(item->_row().value(QStringLiteral("stillUrl")).toString());
        return shows_ready_picture(quick->_view_window()->contentItem(), still_url);
        return false;
    }
    // On the graphics-view canvas: a picture child shown on the video clip
    // (a thumbnail is hidden once a live frame has arrived).
    auto *legacy = dynamic_cast<canvas::LegacyTransformLayerItem *>(runtime->item.get());
    if (!legacy) return false;
    const QList<QGraphicsItem *> children = legacy->childItems();
    return std::any_of(children.begin(), children.end(), [](QGraphicsItem *child) {
        auto *picture = dynamic_cast<QGraphicsPixmapItem *>(child);
        return picture && picture->isVisible() && !picture->pixmap().isNull();
    });
}

}  // namespace

class TestMainWindowPreviewMatchesExport : public QObject {
    Q_OBJECT
    QTemporaryDir media_;
    QStringList sources_;

private Q_SLOTS:
    void initTestCase() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) QSKIP("needs the test X server");
        if (!engines_installed()) QSKIP("ffmpeg and ffprobe are needed");
        // One red clip, copied so that each compared clip has a file of its own.
        const QString red = media_.filePath(QStringLiteral("red0.mp4"));
        QString error;
        // Tagged BT.709, as the preview and the export then read it alike
        // (untagged sources are a matter of their own).
        QVERIFY2(run_ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("color=c=0xff0000:size=64x64:rate=25:duration=%1,format=rgb24").arg(MATCH_CLIP_MS / 1000),
                             QStringLiteral("-vf"), QStringLiteral("scale=out_color_matrix=bt709:out_range=tv"),
                             QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                             QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                             QStringLiteral("-colorspace"), QStringLiteral("bt709"), QStringLiteral("-color_primaries"),
                             QStringLiteral("bt709"), QStringLiteral("-color_trc"), QStringLiteral("bt709"),
                             QStringLiteral("-color_range"), QStringLiteral("tv"), red},
                            &error),
                 qPrintable(error));
        sources_ << red;
        for (int i = 1; i < 3; ++i) {
            const QString copy = media_.filePath(QStringLiteral("red%1.mp4").arg(i));
            QVERIFY(QFile::copy(red, copy));
            sources_ << copy;
        }
    }

    void preview_states_match_the_export_data() {
        QTest::addColumn<bool>("legacy");
        QTest::newRow("Qt Quick canvas") << false;
        QTest::newRow("graphics-view canvas") << true;
    }
    void preview_states_match_the_export() {
        QFETCH(bool, legacy);
        const ExportFolders folders;
        // The canvas is chosen when the window is built.
        if (legacy) {
            qputenv("NOVUE_LEGACY_PREVIEW", "1");
            qputenv("NOVUE_SOFTWARE_CANVAS", "1");
        }
        const auto r = std::make_unique<MatchWindow>();
        qunsetenv("NOVUE_LEGACY_PREVIEW");
        qunsetenv("NOVUE_SOFTWARE_CANVAS");
        QVERIFY(r->setup());
        MainWindow &w = r->w;
        QVERIFY(show_window(w));
        if (!legacy) {
            canvas::CanvasView *quick = w._quick_canvas();
            if (!quick) QSKIP(qPrintable(QStringLiteral("no Qt Quick canvas: ") + w._preview->fallback_message()));
            QQuickView *view = quick->_view_window();
            if (!view->rendererInterface() || view->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
                QSKIP("no OpenGL scene graph on this display");
        } else {
            QVERIFY(qobject_cast<canvas::LegacyCanvasView *>(w.canvas_view.data()));
        }

        // The sequence before the first clip: a small canvas on black.
        timeline::SequenceSettingsPage &page = *w.sequence_page;
        page.canvas_preset_combo->setCurrentText(QStringLiteral("カスタム"));
        page.canvas_width_spin->setValue(MATCH_CANVAS_WIDTH);
        page.canvas_height_spin->setValue(MATCH_CANVAS_HEIGHT);
        w._apply_sequence_settings();
        QVERIFY(import_dropped(w, sources_, 3));
        QStringList ids = w.layers.keys();
        std::sort(ids.begin(), ids.end(), [&](const QString &a, const QString &b) {
            return w.layers.value(a)->state.path.value_or(QString()) < w.layers.value(b)->state.path.value_or(QString());
        });
        const QList<MatchedClip> clips{{QStringLiteral("over black"), ids.at(0), 0, true},
                                       {QStringLiteral("over a blue matte"), ids.at(1), 64, true},
                                       {QStringLiteral("saturation lowered"), ids.at(2), 128, false}};
        // Each clip on a track of its own from 0 on, over a blue matte
        // under the middle one.
        test::load_change(w, [&](ProjectState &state) {
            for (int i = 0; i < 4; ++i) add_track(state, make_track(QStringLiteral("m%1").arg(i), i));
            LayerState matte = make_clip(QStringLiteral("matte"), ClipKind::Color, QStringLiteral("m0"), 1, 0, MATCH_CLIP_MS);
            matte.matte_color = QStringLiteral("#0000ff");
            matte.x = 64;
            matte.width = 64;
            matte.height = 64;
            add_clip(state, matte);
            for (int i = 0; i < clips.size(); ++i) {
                LayerState *clip = state.layers.find(clips[i].layer_id);
                clip->track_id = QStringLiteral("m%1").arg(i + 1);
                clip->z_index = 2 + i;
                clip->start_ms = 0;
                clip->end_ms = MATCH_CLIP_MS;
                clip->x = clips[i].x;
                clip->y = 0;
                clip->width = 64;
                clip->height = 64;
                clip->opacity = 0.5;
                if (i == 2) clip->color_saturation = -0.5;
            }
        });
        w.select_layer(std::nullopt);

        // The reference: the window's export of the moment, decoded by ffmpeg.
        const QString movie = folders.out.filePath(QStringLiteral("moment.mp4"));
        {
            ExportBatchRunner &runner = *w.export_road()->runner();
            const ExportQueueItem item{QStringLiteral("moment"), MATCH_PLAYHEAD_MS, MATCH_PLAYHEAD_MS + 400,
                                       QStringLiteral("moment.mp4")};
            QVERIFY2(runner.configure_engine_plan({item}, true), qPrintable(r->messages.join(u'\n')));
            runner.activate_engine_for_item(item);
            const auto [command, encoder] = runner.build_export_command(movie, {{MATCH_PLAYHEAD_MS, MATCH_PLAYHEAD_MS + 400}});
            QString error;
            QVERIFY2(run_ffmpeg(command.mid(1), &error), qPrintable(error));
            runner.clear_engine_plan();
        }
        const QImage exported = decode_rgb_frame(movie, 0.1);
        QCOMPARE(exported.size(), QSize(MATCH_CANVAS_WIDTH, MATCH_CANVAS_HEIGHT));

        // Every compared clip's colour in a picture, against the export's.
        QStringList wrong;
        const auto compare = [&](const QString &state, const std::function<QColor(const MatchedClip &)> &seen_at) {
            for (const MatchedClip &clip : clips) {
                if (legacy && !clip.shown_on_legacy) continue;
                const QPointF centre = box_centre(clip);
                const QColor expected = mean_colour(exported, centre.toPoint(), 2);
                const QColor seen = seen_at(clip);
                if (colour_difference(seen, expected) > 3)
                    wrong << QStringLiteral("%1, %2: %3 for %4").arg(state, clip.name, seen.name(), expected.name());
            }
        };
        // A canvas state: the picture settles once the content is drawn, a
        // few more grabs let a late frame or texture upload land.
        CanvasReader reader(w);
        const auto compare_canvas = [&](const QString &state) {
            QStringList seen_wrong;
            for (int attempt = 0; attempt < 6; ++attempt) {
                if (attempt > 0) QTest::qWait(50);
                if (!reader.grab()) continue;
                const QStringList before = wrong;
                compare(state, [&](const MatchedClip &clip) { return reader.at(box_centre(clip)); });
                seen_wrong = wrong.mid(before.size());
                wrong = before;
                if (seen_wrong.isEmpty()) break;
            }
            wrong << seen_wrong;
            const QString folder = QDir(build_dir()).filePath(QStringLiteral("artefacts"));
            if (QDir().mkpath(folder))
                reader.frame().save(QDir(folder).filePath(
                    QStringLiteral("preview-matches-export-%1-%2.png").arg(legacy ? "legacy" : "quick", state)));
        };

        // Paused at the moment: the live frames of every clip, then the
        // still of every clip over them.
        w._set_project_position(MATCH_PLAYHEAD_MS, true);
        for (const MatchedClip &clip : clips) {
            const std::shared_ptr<LayerRuntime> runtime = w.layers.value(clip.layer_id);
            QTRY_VERIFY_WITH_TIMEOUT(runtime->item && runtime->item->has_live_video_frame(), scaled_ms(15000));
            QTRY_VERIFY_WITH_TIMEOUT(still_shown(w, clip.layer_id), scaled_ms(30000));
        }
        compare_canvas(QStringLiteral("paused"));

        // The frame export PNG of the same moment.
        const QString png = folders.out.filePath(QStringLiteral("frame.png"));
        w.frame_export()->set_save_file_answer([&](const QString &, const QString &, const QString &) {
            return std::optional<FrameExportController::SaveChoice>(
                FrameExportController::SaveChoice{png, QStringLiteral("PNG画像 (*.png)")});
        });
        w.export_current_frame();
        QVERIFY2(QFileInfo(png).isFile(), qPrintable(r->messages.join(u'\n')));
        const QImage saved = QImage(png).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(saved.size(), QSize(MATCH_CANVAS_WIDTH, MATCH_CANVAS_HEIGHT));
        compare(QStringLiteral("frame PNG"), [&](const MatchedClip &clip) { return mean_colour(saved, box_centre(clip).toPoint(), 2); });

        // Playing: the players' live frames, the stills gone.
        std::map<QString, qint64> serials;
        for (const MatchedClip &clip : clips) serials[clip.layer_id] = w.layers.value(clip.layer_id)->item->video_frame_serial();
        w._preview->toggle_playback();
        QVERIFY(w._preview->playing());
        for (const MatchedClip &clip : clips) {
            QTRY_VERIFY_WITH_TIMEOUT(!still_shown(w, clip.layer_id) &&
                                         w.layers.value(clip.layer_id)->item->video_frame_serial() > serials[clip.layer_id],
                                     scaled_ms(10000));
        }
        compare_canvas(QStringLiteral("playing"));
        w._pause_project_playback();

        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        QVERIFY(close_window(w));
    }
};

int main(int argc, char **argv) {
    // A real X server with Mesa's OpenGL when the test script provides one.
    use_test_display();
    if (!qEnvironmentVariableIsEmpty("VELMORA_TEST_DISPLAY")) qputenv("QSG_RHI_BACKEND", "opengl");
    QApplication app(argc, argv);
    TestMainWindowPreviewMatchesExport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_preview_matches_export.moc"

