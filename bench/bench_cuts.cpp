// Cuts played in the real window, judged by what reaches the screen.  A
// generated sequence of 21 clips on one track makes 20 cuts: ten between
// files and ten between the two pieces of a split file.  Every frame of
// every file is a row of coloured stripes: two green markers at the ends,
// the file's number, the frame's number and a parity stripe in between,
// each bit blue (0) or yellow (1), so no frame is ever black.  Each incoming
// clip starts at least 2.5 s into its file, where a pre-roll has a lead.
//
// While the sequence plays at 1x, the row through the middle of the
// picture is read back from the canvas's framebuffer on the render thread
// just before each swap, and decoded.  Around each cut every picture is
// classed: incoming (a frame of the clip after the cut), held (a frame of
// the clip before the cut, still on screen after the playhead reached the
// cut) or black (near-black, or no stripe readable).  The same sequence,
// played first in a window built with cut continuity switched off, is the
// anchor.
//
// Runs under an X server with OpenGL (as the test script starts it) and
// plays its sound into whatever PulseAudio server the environment names;
// without a display it says why it skipped.  It only runs when named:
// `velmora_bench cuts`.  With VELMORA_BENCH_CUTS_TRACE set, each cut's line
// also lists its pictures: milliseconds from the cut's due time and the
// class (I incoming, O outgoing, B black, S neither clip).
#include "bench/bench.h"
#include "tests/support/imports_idle.h"
#include "canvas/canvas_view.h"
#include "core/clock.h"
#include "mainwindow/app.h"
#include "media/media_import_queue.h"
#include "playback/layer_runtime.h"
#include "playback/preview_controller.h"
#include "shell/main_layout.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QProcess>
#include <QPushButton>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

using namespace velmora;

constexpr int CUTS_FILES = 11;      // ten split in two, the last one whole
constexpr int CUTS_FPS = 30;
constexpr double CUTS_FRAME_MS = 1000.0 / CUTS_FPS;
constexpr double CUTS_FILE_SECONDS = 9.5;
constexpr int CUTS_STRIPES = 16;
constexpr int CUTS_FILE_BITS = 4;   // stripes 1 .. 4
constexpr int CUTS_FRAME_BITS = 9;  // stripes 5 .. 13; 9.5 s at 30 fps is under 512 frames
constexpr int CUTS_PARITY_STRIPE = 1 + CUTS_FILE_BITS + CUTS_FRAME_BITS;
// Colours as generated; the decoder takes the nearest within a distance, so
// the YUV round trip and the scaling may move them a little.
constexpr int CUTS_BLUE[3] = {40, 60, 230};
constexpr int CUTS_YELLOW[3] = {240, 200, 20};
constexpr int CUTS_GREEN[3] = {30, 200, 60};
constexpr int CUTS_COLOUR_TOLERANCE = 110;
constexpr int CUTS_NEAR_BLACK = 40;  // brightest channel, averaged over the stripes
// Pictures from this long before the playhead reaches a cut are watched
// (a picture hidden early shows there), and this long after the first
// incoming one (a flicker back shows there).
constexpr double CUTS_WINDOW_BEFORE_MS = 150.0;
constexpr double CUTS_WINDOW_AFTER_MS = 300.0;

// ---- The sequence ----------------------------------------------------------

// One clip on the track.  All times fall on whole 100 ms, which are whole
// frames at 30 fps: the frame before a split and the frame after it differ.
struct CutsClip {
    int file = 0;
    qint64 start_ms = 0, end_ms = 0, in_ms = 0;
    qint64 out_ms() const { return in_ms + end_ms - start_ms; }
};

// Files 0 .. 9 in two pieces each, file 10 whole; lengths 2 .. 3 s and in
// points 2.5 .. 2.9 s from a fixed recipe.
QList<CutsClip> cuts_sequence() {
    QList<CutsClip> clips;
    qint64 at = 0;
    for (int file = 0; file < CUTS_FILES; ++file) {
        const qint64 in = 2500 + 100 * (file % 5);
        const qint64 first = 2000 + 100 * ((7 * file + 3) % 11);
        clips.append({file, at, at + first, in});
        at += first;
        if (file == CUTS_FILES - 1) break;
        const qint64 second = 2000 + 100 * ((5 * file + 2) % 11);
        clips.append({file, at, at + second, in + first});
        at += second;
    }
    return clips;
}

QString cuts_colour(const int (&rgb)[3]) {
    return QStringLiteral("0x%1%2%3")
        .arg(rgb[0], 2, 16, QLatin1Char('0'))
        .arg(rgb[1], 2, 16, QLatin1Char('0'))
        .arg(rgb[2], 2, 16, QLatin1Char('0'));
}

QString cuts_stripe(int stripe, const int (&rgb)[3], const QString &enable = QString()) {
    QString box = QStringLiteral("drawbox=x=%1:y=0:w=%2:h=720:color=%3:t=fill")
                      .arg(stripe * 1280 / CUTS_STRIPES)
                      .arg(1280 / CUTS_STRIPES)
                      .arg(cuts_colour(rgb));
    if (!enable.isEmpty()) box += QStringLiteral(":enable='%1'").arg(enable);
    return box;
}

// The stripes of one file: blue ground, green markers, the file's bits, the
// frame number's bits (n is the frame's number in the file) and the parity
// of all of them (the sum of floor(n / 2^b) over the bits has n's bit
// count's parity).
QStringList cuts_ffmpeg_arguments(int file, const QString &path) {
    QStringList filters{cuts_stripe(0, CUTS_GREEN), cuts_stripe(CUTS_STRIPES - 1, CUTS_GREEN)};
    int file_ones = 0;
    for (int b = 0; b < CUTS_FILE_BITS; ++b)
        if (file >> b & 1) {
            filters << cuts_stripe(1 + b, CUTS_YELLOW);
            ++file_ones;
        }
    QStringList frame_terms;
    for (int b = 0; b < CUTS_FRAME_BITS; ++b) {
        filters << cuts_stripe(1 + CUTS_FILE_BITS + b, CUTS_YELLOW, QStringLiteral("mod(floor(n/%1),2)").arg(1 << b));
        frame_terms << QStringLiteral("floor(n/%1)").arg(1 << b);
    }
    filters << cuts_stripe(CUTS_PARITY_STRIPE, CUTS_YELLOW,
                           QStringLiteral("mod(%1+%2,2)").arg(frame_terms.join(u'+')).arg(file_ones));
    const QString seconds = QString::number(CUTS_FILE_SECONDS);
    return {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
            QStringLiteral("-nostdin"), QStringLiteral("-y"),
            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("color=c=%1:s=1280x720:r=%2:d=%3").arg(cuts_colour(CUTS_BLUE)).arg(CUTS_FPS).arg(seconds),
            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2").arg(300 + 40 * file).arg(seconds),
            QStringLiteral("-vf"), filters.join(u','), QStringLiteral("-af"), QStringLiteral("volume=0.05"),
            QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-map"), QStringLiteral("1:a"),
            QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
            QStringLiteral("-g"), QString::number(CUTS_FPS), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
            QStringLiteral("-c:a"), QStringLiteral("aac"), path};
}

// Generates the files two at a time; empty on success, else why not.
QString cuts_generate(const QString &ffmpeg, const QStringList &paths) {
    for (int first = 0; first < paths.size(); first += 2) {
        QList<std::shared_ptr<QProcess>> running;
        for (int file = first; file < std::min<int>(first + 2, paths.size()); ++file) {
            auto process = std::make_shared<QProcess>();
            process->start(ffmpeg, cuts_ffmpeg_arguments(file, paths[file]));
            running << process;
        }
        for (const auto &process : running) {
            const bool done = process->waitForFinished(300000);
            if (!done || process->exitCode() != 0) {
                if (!done) process->kill();
                const QString error = QString::fromUtf8(process->readAllStandardError()).simplified();
                return error.isEmpty() ? QStringLiteral("ffmpeg-failed") : error;
            }
        }
    }
    return {};
}

// ---- Reading the screen ----------------------------------------------------

enum class CutsPicture { Decoded, Black, Garbled };

struct CutsSwap {
    double at = 0.0;  // monotonic seconds
    CutsPicture kind = CutsPicture::Black;
    int file = -1, frame = -1;
};

// Where the picture's stripes are in the framebuffer: the row to read (top
// down) and the picture's left and right edge on it.
struct CutsGeometry {
    int row = -1, left = 0, right = 0;
    bool valid() const { return row >= 0 && right - left >= CUTS_STRIPES * 8; }
};

int cuts_distance(const int (&a)[3], const uchar *pixel) {
    const int dr = a[0] - pixel[0], dg = a[1] - pixel[1], db = a[2] - pixel[2];
    return int(std::sqrt(double(dr * dr + dg * dg + db * db)));
}

// 0 blue, 1 yellow, 2 green, -1 none near.
int cuts_stripe_colour(const uchar *rgb) {
    const int d[3] = {cuts_distance(CUTS_BLUE, rgb), cuts_distance(CUTS_YELLOW, rgb), cuts_distance(CUTS_GREEN, rgb)};
    const int best = int(std::min_element(d, d + 3) - d);
    return d[best] <= CUTS_COLOUR_TOLERANCE ? best : -1;
}

// Decodes one row of RGBA pixels (left to right) at the picture's edges.
// Each stripe is the mean of the middle third of it.
CutsSwap cuts_decode_row(const uchar *rgba, const CutsGeometry &g) {
    CutsSwap swap;
    const double width = double(g.right - g.left) / CUTS_STRIPES;
    int colours[CUTS_STRIPES];
    int readable = 0;
    double brightest = 0.0;
    for (int s = 0; s < CUTS_STRIPES; ++s) {
        const int from = g.left + int(width * (s + 1.0 / 3.0)), to = g.left + int(width * (s + 2.0 / 3.0));
        double sum[3] = {0, 0, 0};
        for (int x = from; x < to; ++x)
            for (int c = 0; c < 3; ++c) sum[c] += rgba[x * 4 + c];
        const int n = std::max(1, to - from);
        const uchar mean[3] = {uchar(sum[0] / n), uchar(sum[1] / n), uchar(sum[2] / n)};
        brightest += std::max({mean[0], mean[1], mean[2]});
        colours[s] = cuts_stripe_colour(mean);
        if (colours[s] >= 0) ++readable;
    }
    if (readable == 0 || brightest / CUTS_STRIPES < CUTS_NEAR_BLACK) return swap;  // Black
    swap.kind = CutsPicture::Garbled;
    if (colours[0] != 2 || colours[CUTS_STRIPES - 1] != 2) return swap;
    int file = 0, frame = 0, ones = 0;
    for (int s = 1; s <= CUTS_PARITY_STRIPE; ++s) {
        if (colours[s] != 0 && colours[s] != 1) return swap;
        ones += colours[s];
        if (s == CUTS_PARITY_STRIPE) break;
        if (s <= CUTS_FILE_BITS) file |= colours[s] << (s - 1);
        else frame |= colours[s] << (s - 1 - CUTS_FILE_BITS);
    }
    if (ones % 2 != 0 || file >= CUTS_FILES) return swap;
    swap.kind = CutsPicture::Decoded;
    swap.file = file;
    swap.frame = frame;
    return swap;
}

// The stripes' row and edges on a grab of the view: the row through the
// middle with the widest span between the first and last green pixel.
CutsGeometry cuts_find_geometry(const QImage &grab) {
    CutsGeometry best;
    if (grab.isNull()) return best;
    const QImage image = grab.convertToFormat(QImage::Format_RGBA8888);
    for (int i = 1; i < 8; ++i) {
        const int y = image.height() * i / 8;
        const uchar *line = image.constScanLine(y);
        int left = -1, right = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (cuts_distance(CUTS_GREEN, line + x * 4) > CUTS_COLOUR_TOLERANCE / 2) continue;
            if (left < 0) left = x;
            right = x + 1;
        }
        // The middle row wins a tie: it stays clear of the picture's edges.
        if (left >= 0 && (right - left > best.right - best.left ||
                          (right - left == best.right - best.left && std::abs(i - 4) < 1))) {
            best = {y, left, right};
        }
    }
    return best;
}

// Reads the row on the render thread after the scene is drawn and before
// it is swapped: what this reads is the picture the swap shows.
class CutsScreenReader {
public:
    void attach(QQuickView *view, const CutsGeometry &geometry) {
        geometry_ = geometry;
        view_ = view;
        connection_ = QObject::connect(
            view, &QQuickWindow::afterRendering, view, [this] { read(); }, Qt::DirectConnection);
    }
    void detach() { QObject::disconnect(connection_); }
    QList<CutsSwap> swaps() const {
        std::lock_guard lock(mutex_);
        return swaps_;
    }
    bool failed() const {
        std::lock_guard lock(mutex_);
        return failed_;
    }

private:
    void read() {
        const double at = monotonic_seconds();
        QOpenGLContext *context = QOpenGLContext::currentContext();
        if (!context || !view_) {
            std::lock_guard lock(mutex_);
            failed_ = true;
            return;
        }
        // The scene graph records its commands first; this runs them, so
        // the back buffer holds the finished picture when it is read.
        view_->beginExternalCommands();
        QOpenGLFunctions *gl = context->functions();
        const int height = int(std::lround(view_->height() * view_->devicePixelRatio()));
        const int width = int(std::lround(view_->width() * view_->devicePixelRatio()));
        row_.resize(qsizetype(width) * 4);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, context->defaultFramebufferObject());
        gl->glPixelStorei(GL_PACK_ALIGNMENT, 1);
        gl->glReadPixels(0, height - 1 - geometry_.row, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, row_.data());
        view_->endExternalCommands();
        CutsSwap swap = geometry_.right <= width ? cuts_decode_row(row_.data(), geometry_) : CutsSwap{};
        swap.at = at;
        std::lock_guard lock(mutex_);
        swaps_ << swap;
    }

    QQuickView *view_ = nullptr;
    CutsGeometry geometry_;
    QMetaObject::Connection connection_;
    std::vector<uchar> row_;
    mutable std::mutex mutex_;
    QList<CutsSwap> swaps_;
    bool failed_ = false;
};

// ---- Classing --------------------------------------------------------------

struct CutsFigures {
    int cuts = 0;
    int black_frames = 0;
    int held_frames = 0;
    double held_ms_max = 0.0;
    int garbled_frames = 0;     // not black, yet no valid stripe code (counted in black_frames too)
    int stale_frames = 0;       // a frame of neither clip of the cut
    int cuts_never_incoming = 0;
    int swaps = 0;
    // One line per cut: its kind and what was seen there.
    QStringList details;
};

// `ticks`: (monotonic seconds, playhead ms) after each playback tick.  A
// cut is due at the first tick whose playhead is at or past it: from then
// on the incoming clip's picture belongs on screen.  Around each cut every
// picture on screen is a span from its swap to the next; a black span
// counts its frames (at least one), a held one the frames from the cut's
// due time until the first incoming picture.
CutsFigures cuts_classify(const QList<CutsClip> &clips, const QList<std::pair<double, qint64>> &ticks,
                          const QList<CutsSwap> &swaps) {
    enum { Incoming, Outgoing, Blank, Stale };
    CutsFigures figures;
    figures.swaps = swaps.size();
    QList<double> due;
    for (int j = 0; j + 1 < clips.size(); ++j) {
        const qint64 boundary = clips[j + 1].start_ms;
        const auto tick = std::find_if(ticks.begin(), ticks.end(), [&](const auto &t) { return t.second >= boundary; });
        due << (tick == ticks.end() ? -1.0 : tick->first);
    }
    const double before = CUTS_WINDOW_BEFORE_MS / 1000.0, after = CUTS_WINDOW_AFTER_MS / 1000.0;
    for (int j = 0; j < due.size(); ++j) {
        const double d = due[j];
        if (d < 0) continue;
        ++figures.cuts;
        // The outgoing player may run on a little past its clip's end
        // before it is paused: those frames are still the outgoing
        // picture.  A frame of the incoming file from before its in point
        // (a pre-roll frame shown) is of neither clip.
        const auto class_of = [&](const CutsSwap &s) {
            if (s.kind != CutsPicture::Decoded) return int(Blank);
            const double source_ms = s.frame * CUTS_FRAME_MS + 0.5;
            const CutsClip &in = clips[j + 1], &out = clips[j];
            if (s.file == in.file && source_ms >= double(in.in_ms) && source_ms < double(in.out_ms())) return int(Incoming);
            if (s.file == out.file && source_ms >= double(out.in_ms) && source_ms < double(out.out_ms()) + 1000.0)
                return int(Outgoing);
            return int(Stale);
        };
        const double from = d - before;
        double limit = d + 2.5;
        if (j + 1 < due.size() && due[j + 1] > 0) limit = std::min(limit, due[j + 1] - before);
        // The pictures of the window: the one showing at its start, then
        // each swapped in before its end.
        int first = 0;
        while (first + 1 < swaps.size() && swaps[first + 1].at <= from) ++first;
        struct Span {
            double a, b;
            int kind;
            bool garbled;
        };
        QList<Span> spans;
        for (int i = first; i < swaps.size() && swaps[i].at < limit; ++i) {
            const double a = std::max(swaps[i].at, from);
            const double b = i + 1 < swaps.size() ? std::min(swaps[i + 1].at, limit) : limit;
            if (b < from) continue;
            spans.append({a, std::max(a, b), class_of(swaps[i]), swaps[i].kind == CutsPicture::Garbled});
        }
        std::optional<double> incoming_at;
        for (const Span &span : spans)
            if (span.kind == Incoming) {
                incoming_at = span.a;
                break;
            }
        const double end = incoming_at ? std::min(limit, *incoming_at + after) : limit;
        double held = 0.0;
        int black_here = figures.black_frames, stale_here = figures.stale_frames;
        QStringList trace;
        for (const Span &span : spans) {
            if (qEnvironmentVariableIsSet("VELMORA_BENCH_CUTS_TRACE") && span.a < end)
                trace << QStringLiteral("%1:%2").arg((span.a - d) * 1000.0, 0, 'f', 0).arg("IOBS"[span.kind]);
            if (span.a >= end) break;
            const double b = std::min(span.b, end);
            if (span.kind == Blank) {
                figures.black_frames += std::max(1, int(std::ceil((b - span.a) * 1000.0 / CUTS_FRAME_MS - 1e-6)));
                if (span.garbled) ++figures.garbled_frames;
            } else if (span.kind == Stale && span.a > from) {
                ++figures.stale_frames;
            } else if (span.kind == Outgoing) {
                const double held_end = std::min(b, incoming_at.value_or(end));
                held += std::max(0.0, held_end - std::max(span.a, d));
            }
        }
        if (!incoming_at) ++figures.cuts_never_incoming;
        black_here = figures.black_frames - black_here;
        stale_here = figures.stale_frames - stale_here;
        figures.details << QStringLiteral("%1 %2 black=%3 held_ms=%4 stale=%5 incoming_ms=%6%7")
                               .arg(j + 1, 2, 10, QLatin1Char('0'))
                               .arg(clips[j].file == clips[j + 1].file ? QStringLiteral("split") : QStringLiteral("files"))
                               .arg(black_here)
                               .arg(held * 1000.0, 0, 'f', 1)
                               .arg(stale_here)
                               .arg(incoming_at ? QString::number((*incoming_at - d) * 1000.0, 'f', 1) : QStringLiteral("none"))
                               .arg(trace.isEmpty() ? QString() : QStringLiteral(" ") + trace.join(u' '));
        if (held > 0.0) {
            figures.held_ms_max = std::max(figures.held_ms_max, held * 1000.0);
            figures.held_frames += int(std::ceil(held * 1000.0 / CUTS_FRAME_MS - 1e-6));
        }
    }
    return figures;
}

// ---- The window ------------------------------------------------------------

struct CutsRun {
    QString failure;
    CutsFigures figures;
    qint64 gates_passed = 0, bridges = 0, prerolls = 0, handoffs = 0, transfers = 0;
};

void cuts_close(MainWindow &w) {
    w.document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
        return MainWindow::UnsavedChangesAnswer::Discard;
    };
    w.close();
    bench::wait_until([&] { return w.isHidden(); }, 20000);
}

// Opens the files as a user does, lays the clips out on the first clip's
// track, splits the ten files in two and plays the sequence to its end.
CutsRun cuts_play(const QStringList &paths, const QList<CutsClip> &clips, bool continuity) {
    CutsRun run;
    if (!continuity) qputenv("VELMORA_DISABLE_CUT_CONTINUITY", "1");
    MainWindow w;
    if (!continuity) qunsetenv("VELMORA_DISABLE_CUT_CONTINUITY");
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.resize(1480, 920);
    w.show();
    bench::wait_until([&] { return w.isVisible(); }, 5000);
    const auto fail = [&](const QString &why) {
        run.failure = why;
        cuts_close(w);
        return run;
    };
    canvas::CanvasView *canvas = w._quick_canvas();
    if (!canvas || !canvas->_view_window()) return fail(QStringLiteral("no-quick-canvas"));
    w._media_file_dialog = [paths] { return paths; };
    w.layout_view->empty_load_video_button->click();
    if (!bench::wait_until([&] { return testing::imports_idle(*w.media_import) && w.layers.size() == CUTS_FILES; }, 180000))
        return fail(QStringLiteral("import-failed layers=%1").arg(w.layers.size()));
    QHash<QString, QString> id_of_path;
    w.layers.for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime->state.path) id_of_path.insert(*runtime->state.path, id);
    });
    const auto first_runtime = w.layers.value(id_of_path.value(paths.first()));
    if (!first_runtime) return fail(QStringLiteral("first-clip-missing"));
    const QString track = first_runtime->state.track_id;
    // Each file's clip spans both its pieces; the split then cuts it where
    // the second piece begins, as the razor does.
    // The clips are laid out in the project model, which the runtimes follow.
    QList<std::pair<QString, qint64>> splits;
    ProjectState laid_out = w._project_state();
    for (int i = 0; i < clips.size(); ++i) {
        const CutsClip &c = clips[i];
        if (i > 0 && clips[i - 1].file == c.file) continue;
        const qint64 end = i + 1 < clips.size() && clips[i + 1].file == c.file ? clips[i + 1].end_ms : c.end_ms;
        const QString id = id_of_path.value(paths[c.file]);
        LayerState *s = laid_out.layers.find(id);
        if (!s) return fail(QStringLiteral("clip-missing file=%1").arg(c.file));
        s->track_id = track;
        s->start_ms = c.start_ms;
        s->end_ms = end;
        s->source_in_ms = c.in_ms;
        s->source_out_ms = c.in_ms + end - c.start_ms;
        if (end != c.end_ms) splits.append({id, c.end_ms});
    }
    w._apply_project_state(std::move(laid_out), {});
    w._preview->mark_timeline_activity_index_dirty();
    w._follow_timing([&](SequenceTiming &timing) { timing.project_duration_ms = clips.last().end_ms; });
    for (const auto &[id, at] : splits) w.split_clip_at(id, at);
    if (w.layers.size() != clips.size())
        return fail(QStringLiteral("split-failed layers=%1").arg(w.layers.size()));
    w.select_layers({});
    w._set_project_position(0, true);
    if (!bench::wait_until([&] { return first_runtime->item && first_runtime->item->video_frame_serial() > 0; }, 30000))
        return fail(QStringLiteral("first-frame-missing"));
    // The engines' start-up audit runs ffmpeg for a while; the figures are
    // of playback, so it plays once that is over.
    bench::wait_until(
        [&] {
            return !w._engines->audit_pending() && !w._engines->audit_worker() && !w._engines->hardware_audit_worker() &&
                   !w._engines->hardware_audit_pending();
        },
        90000);
    bench::wait_until([] { return false; }, 500);  // the first frame reaches the screen
    QQuickView *view = canvas->_view_window();
    const auto api = view->rendererInterface() ? view->rendererInterface()->graphicsApi() : QSGRendererInterface::Unknown;
    if (api != QSGRendererInterface::OpenGL) return fail(QStringLiteral("not-opengl"));
    const CutsGeometry geometry = cuts_find_geometry(view->grabWindow());
    if (!geometry.valid()) return fail(QStringLiteral("stripes-not-found"));

    CutsScreenReader reader;
    reader.attach(view, geometry);
    QList<std::pair<double, qint64>> ticks;
    QObject probe;
    // Connected after the preview's own handler: the playhead read here is
    // the one that tick set.
    QObject::connect(w._preview->clock_timer(), &QTimer::timeout, &probe,
                     [&] { ticks.append({monotonic_seconds(), w.project_model()->project_position_ms()}); });
    QTextStream(stderr) << "cuts: playing with cut continuity " << (continuity ? "on" : "off") << "\n";
    w._preview->toggle_playback();
    const bool started = w._preview->playing();
    bench::wait_until([&] { return !w._preview->playing(); }, int(clips.last().end_ms) + 60000);
    if (w._preview->playing()) w._preview->toggle_playback();
    bench::wait_until([] { return false; }, 300);
    reader.detach();
    if (!started) return fail(QStringLiteral("playback-not-started"));
    if (reader.failed()) return fail(QStringLiteral("no-gl-context"));
    run.figures = cuts_classify(clips, ticks, reader.swaps());
    const PreviewController &p = *w._preview;
    run.gates_passed = p.counters().hot_preroll_hit_total;
    run.bridges = p.counters().cut_visual_bridge_total;
    run.prerolls = p.counters().hot_preroll_started_total;
    run.handoffs = p.counters().cut_visual_presented_total;
    run.transfers = p.counters().player_transfer_total;
    cuts_close(w);
    return run;
}

void run_cuts(QTextStream &out) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QStringLiteral("offscreen") || platform == QStringLiteral("minimal")) {
        out << "skipped=no-display\n";
        return;
    }
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        out << "skipped=ffmpeg-missing\n";
        return;
    }
    QTemporaryDir dir;
    QStringList paths;
    for (int file = 0; file < CUTS_FILES; ++file) paths << dir.filePath(QStringLiteral("cut%1.mp4").arg(file, 2, 10, QLatin1Char('0')));
    if (const QString error = cuts_generate(ffmpeg, paths); !error.isEmpty()) {
        out << "skipped=generation-failed " << error << "\n";
        return;
    }
    const QList<CutsClip> clips = cuts_sequence();
    // The anchor plays first and its figures are printed at once: they
    // stand even when the run with cut continuity does not finish.
    const CutsRun anchor = cuts_play(paths, clips, false);
    if (!anchor.failure.isEmpty()) {
        out << "anchor_skipped=" << anchor.failure << "\n";
    } else {
        out << "anchor_black_frames=" << anchor.figures.black_frames << "\n";
        out << "anchor_held_frames=" << anchor.figures.held_frames << "\n";
        out << "anchor_held_ms_max=" << QString::number(anchor.figures.held_ms_max, 'f', 1) << "\n";
        out << "anchor_stale_frames=" << anchor.figures.stale_frames << "\n";
        out << "anchor_swaps=" << anchor.figures.swaps << "\n";
        for (const QString &line : anchor.figures.details) out << "anchor_cut_" << line << "\n";
    }
    out.flush();
    const CutsRun run = cuts_play(paths, clips, true);
    if (!run.failure.isEmpty()) {
        out << "skipped=" << run.failure << "\n";
        return;
    }
    const CutsFigures &f = run.figures;
    out << "cuts=" << f.cuts << "\n";
    out << "black_frames=" << f.black_frames << "\n";
    out << "held_frames=" << f.held_frames << "\n";
    out << "held_ms_max=" << QString::number(f.held_ms_max, 'f', 1) << "\n";
    out << "gates_passed=" << run.gates_passed << "\n";
    out << "bridges=" << run.bridges << "\n";
    // What explains the figures above.
    out << "swaps=" << f.swaps << "\n";
    out << "garbled_frames=" << f.garbled_frames << "\n";
    out << "stale_frames=" << f.stale_frames << "\n";
    out << "cuts_never_incoming=" << f.cuts_never_incoming << "\n";
    for (const QString &line : f.details) out << "cut_" << line << "\n";
    out << "prerolls_started=" << run.prerolls << "\n";
    out << "presentations=" << run.handoffs << "\n";
    out << "player_transfers=" << run.transfers << "\n";
    // Nothing read at a cut is no evidence of a clean cut.
    const bool seen = f.swaps > 0 && f.cuts == clips.size() - 1 && f.cuts_never_incoming == 0;
    out << "goal_met=" << (seen && f.black_frames == 0 ? 1 : 0) << "\n";
}

const bench::Registrar cuts_bench(QStringLiteral("cuts"),
                                  QStringLiteral("black and held frames on screen at 20 cuts (10 between files, 10 "
                                                 "between split pieces) played at 1x, against cut continuity off"),
                                  run_cuts, bench::Registrar::NamedOnly);

}  // namespace
