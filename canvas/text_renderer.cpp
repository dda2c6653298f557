/*
 * Lays out multi-line text with Qt, paints it into transparent images and turns a styled text box
 * into a file for export. A request is first sampled over its time span: if the box size, or the
 * rotation of a shadowed box, changes, frames go through a writer thread into an ffmpeg child,
 * otherwise one PNG is saved. Both ways draw through the same box painter, which takes its text
 * from a cache of finished rasters bounded by bytes. File names are hashes of the inputs, so an
 * existing file is reused, and new files appear under their final name only by rename.
 */
#include "canvas/text_renderer.h"

#include "core/child_spawn.h"
#include "core/errors.h"
#include "core/numeric.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <QUuid>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <tuple>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>


namespace velmora::canvas {

// Takes the first preferred family that is installed, then the system's general font, and the
// stored default only when that font has no family name.
QString default_text_family() {
    // The font database needs the application; asked before it exists, the
    // stored default is answered and nothing is remembered.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return DEFAULT_TEXT_FAMILY;
    // Worked out once: the text asset writer thread lays out text too.
    static const QString chosen = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString &family : TEXT_FAMILY_PREFERENCE)
            if (installed.contains(family, Qt::CaseInsensitive)) return family;
        const QString general = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        return general.isEmpty() ? DEFAULT_TEXT_FAMILY : general;
    }();
    return chosen;
}

// An empty family and the stored default both mean "choose for this machine"; another name passes
// through unchanged, whether installed or not.
QString text_layout_family(const QString &family) {
    if (family.isEmpty() || family == DEFAULT_TEXT_FAMILY) return default_text_family();
    return family;
}

namespace {

// ---- layout -----------------------------------------------------------------

struct LaidOutParagraph {
    std::unique_ptr<QTextLayout> layout;
    double y = 0.0;
};

// Holds only the non-empty paragraphs, each with its top edge in `y`; empty ones survive just as
// gaps between those values and as part of `block_height`.
struct TextLayoutResult {
    std::vector<LaidOutParagraph> paragraphs;
    double block_height = 0.0;
};

// The size is set in pixels, not points, so the layout doesn't depend on the screen's DPI.
// Subpixel antialiasing is off because its coloured edges would be baked into images that are
// later blended over other content.
QFont layout_font(const QString &family, int size) {
    QFont font(text_layout_family(family));
    font.setPixelSize(size);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

Qt::Alignment horizontal_alignment(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Center: return Qt::AlignHCenter;
    case TextAlignment::Right: return Qt::AlignRight;
    case TextAlignment::Left: break;
    }
    return Qt::AlignLeft;
}

// The size the layout starts from (then clamped to 8..1000).
int layout_size(const TextStyle &style) { return static_cast<int>(style.font_size); }

// Lays out every paragraph at the wrap width, stacked from y 0; an empty
// paragraph advances by one empty line.
TextLayoutResult _layout_text(const QString &text, int size, const QString &family, int wrap_width,
                              TextAlignment alignment) {
    const QFont font = layout_font(family, size);
    const double empty_line = QFontMetricsF(font).height();
    QTextOption option;
    // Breaks between words where it can and inside a word only when that word alone is wider than
    // the wrap width, so a long unbroken string still wraps.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(horizontal_alignment(alignment));
    TextLayoutResult result;
    double y = 0.0;
    // With a 20 unit line, "a\n\nb" puts "a" at 0, moves on by 20 for the empty paragraph and puts
    // "b" at 40, for a block height of 60.
    for (const QString &paragraph : text.split(u'\n')) {
        if (paragraph.isEmpty()) {
            y += empty_line;
            continue;
        }
        auto layout = std::make_unique<QTextLayout>(paragraph, font);
        layout->setTextOption(option);
        layout->beginLayout();
        double height = 0.0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            // The width must be set before the height is read: it decides which characters fall
            // into this line, and with that where the next `createLine` continues.
            line.setLineWidth(wrap_width);
            line.setPosition(QPointF(0.0, height));
            height += line.height();
        }
        layout->endLayout();
        result.paragraphs.push_back({std::move(layout), y});
        y += std::max(empty_line, height);
    }
    // Text without characters still splits into one empty paragraph, so even an empty block is one
    // line high.
    result.block_height = std::max(empty_line, y);
    return result;
}

// ---- raster cache -------------------------------------------------------------

struct CacheKey {
    // Each input that changes the pixels must be a member here and in the comparison below; one
    // left out would let two different texts share a raster. Callers fill it with values already
    // normalised and clamped, so equivalent requests meet in one entry.
    QString text;
    int size = 0;
    QString family;
    QString color;
    int wrap = 0;
    TextAlignment alignment = TextAlignment::Left;
    bool operator<(const CacheKey &other) const {
        return std::tie(text, size, family, color, wrap, alignment) <
               std::tie(other.text, other.size, other.family, other.color, other.wrap, other.alignment);
    }
};

struct RasterCache {
    // Most recently used at the front.
    std::list<std::pair<CacheKey, TextRaster>> entries;
    // The iterators stay valid while other entries are added, removed or moved, which a list
    // guarantees. `index` and `entries` must always change together, and `bytes` is the sum of the
    // pixel sizes of the listed images.
    std::map<CacheKey, std::list<std::pair<CacheKey, TextRaster>>::iterator> index;
    qint64 bytes = 0;
};

// One cache for the whole process, created at first use. Nothing here takes a lock, so calls that
// reach it must not overlap between threads.
RasterCache &raster_cache() {
    static RasterCache cache;
    return cache;
}

qint64 image_cost(const QImage &image) { return image.sizeInBytes(); }

// Call it only after a lookup missed: inserting a key twice would leave an old entry in the list
// that the index no longer points to. An image larger than the whole limit is not kept, since
// emptying the cache would still not make room for it.
void cache_insert(const CacheKey &key, const TextRaster &raster) {
    RasterCache &cache = raster_cache();
    const qint64 cost = image_cost(raster.image);
    if (cost > _CACHE_LIMIT_BYTES) return;
    while (!cache.entries.empty() && cache.bytes + cost > _CACHE_LIMIT_BYTES) {
        // `last` refers into the list, so its cost and key have to be used before `pop_back`
        // destroys the entry.
        auto &last = cache.entries.back();
        cache.bytes -= image_cost(last.second.image);
        cache.index.erase(last.first);
        cache.entries.pop_back();
    }
    cache.entries.emplace_front(key, raster);
    cache.index[key] = cache.entries.begin();
    cache.bytes += cost;
}

// Takes 64-bit sides so that the product doesn't overflow as it could with int. A size of exactly
// the limit is accepted.
void refuse_above_limit(std::int64_t width, std::int64_t height, const QString &message) {
    if (width * height > TEXT_MAX_PIXELS) throw ValueError(message);
}

// Rounds up but forgives tiny floating-point excess: 12.0000000001 gives 12 instead of 13, while
// 12.1 gives 13.
int ceil_int(double value) { return static_cast<int>(std::ceil(value - 1e-9)); }

}  // namespace

// This object goes into the hash that names the exported file. A style field that changes the
// picture has to be written here, or a changed style would find and reuse the file of the old one.
Json TextBoxStyle::to_json() const {
    Json out = Json::object();
    out["text"] = text.text.toStdString();
    out["font_size"] = layout_size(text);
    out["font_family"] = text.font_family.toStdString();
    out["font_color"] = text.font_color.toStdString();
    out["text_alignment"] = text_alignment_word(text.text_alignment).toStdString();
    out["text_vertical_alignment"] = text_vertical_alignment_word(text.text_vertical_alignment).toStdString();
    out["text_background_color"] = text.text_background_color.toStdString();
    out["text_background_opacity"] = text.text_background_opacity;
    out["drop_shadow_enabled"] = drop_shadow_enabled;
    out["drop_shadow_opacity"] = drop_shadow_opacity;
    out["drop_shadow_offset_x"] = drop_shadow_offset_x;
    out["drop_shadow_offset_y"] = drop_shadow_offset_y;
    out["flip_horizontal"] = flip_horizontal;
    out["flip_vertical"] = flip_vertical;
    return out;
}

// Turns any width into a usable wrap width. NaN and minus infinity give the minimum and plus
// infinity the maximum; they are handled first because they can't be converted to an int. Finite
// values are rounded before they are clamped.
int text_width(double width) {
    if (!std::isfinite(width)) return std::isnan(width) ? TEXT_MIN_WRAP_WIDTH : (width > 0 ? TEXT_MAX_WRAP_WIDTH : TEXT_MIN_WRAP_WIDTH);
    const double rounded = round_half_even(width);
    return static_cast<int>(std::clamp(rounded, double(TEXT_MIN_WRAP_WIDTH), double(TEXT_MAX_WRAP_WIDTH)));
}

int clamped_font_size(int font_size) { return std::clamp(font_size, TEXT_MIN_FONT_SIZE, TEXT_MAX_FONT_SIZE); }

QString normalized_text(const QString &text) {
    QString out = text;
    // The pair has to go first: replacing lone carriage returns first would turn each "\r\n" into
    // two line breaks and add an empty paragraph.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

// Runs a full layout on each call without using the raster cache. The font size is clamped here,
// but `wrap_width` is used as given, so callers pass it through `text_width` first.
double text_block_height(const QString &text, int font_size, const QString &family, int wrap_width,
                         TextAlignment alignment) {
    return _layout_text(normalized_text(text), clamped_font_size(font_size), family, wrap_width, alignment)
        .block_height;
}

// Clamps and normalises the inputs, looks them up, and lays out and paints only on a miss. The
// raster has a transparent margin of `padding` on all sides, so a caller that wants the text at x
// has to draw the image at x minus the padding.
TextRaster render_text_block(const QString &text, int font_size, const QString &family, const QString &color,
                             double width, TextAlignment alignment) {
    const int size = clamped_font_size(font_size);
    const int wrap = text_width(width);
    const QString body = normalized_text(text);
    const QColor qcolor(color);
    // The colour is keyed by its parsed form, so "#fff" and "#ffffff" share an entry.
    const CacheKey key{body, size, family, qcolor.name(QColor::HexArgb), wrap, alignment};
    RasterCache &cache = raster_cache();
    if (auto found = cache.index.find(key); found != cache.index.end()) {
        // Moves the entry to the front as the most recently used. A splice relinks the node
        // without copying it, so the iterator held by the index remains usable on the next line.
        cache.entries.splice(cache.entries.begin(), cache.entries, found->second);
        return found->second->second;
    }
    const TextLayoutResult layout = _layout_text(body, size, family, wrap, alignment);
    // The margin of half the font size leaves room for glyph parts that reach outside their line.
    // For size 48, wrap 400 and a block 57.6 high, padding is 24 and the image is 448 by 106.
    const int padding = std::max(2, ceil_int(size * 0.5));
    const std::int64_t image_width = std::int64_t(wrap) + 2 * padding;
    const std::int64_t image_height = std::max(1, ceil_int(layout.block_height)) + std::int64_t(2) * padding;
    refuse_above_limit(image_width, image_height, TEXT_BLOCK_TOO_LARGE_MESSAGE);
    QImage image(int(image_width), int(image_height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is shared with the result and the
        // cache.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setPen(qcolor);
        for (const LaidOutParagraph &paragraph : layout.paragraphs) {
            paragraph.layout->draw(&painter, QPointF(padding, padding + paragraph.y));
        }
    }
    TextRaster raster{image, layout.block_height, padding};
    cache_insert(key, raster);
    return raster;
}

// For a box of 100 and a block of 40 the spare space is 60, giving 0, 30 or 60 for top, centre and
// bottom. A block taller than its box has no spare space, so it starts at the top and runs over
// the lower edge under each alignment.
double vertical_text_offset(double box_height, double block_height, TextVerticalAlignment vertical_alignment) {
    const double spare = std::max(0.0, box_height - block_height);
    switch (vertical_alignment) {
    case TextVerticalAlignment::Center: return spare / 2.0;
    case TextVerticalAlignment::Bottom: return spare;
    case TextVerticalAlignment::Top: break;
    }
    return 0.0;
}

// Adds 16 to the rounded-up block height and never goes below 70: a block of 40.2 gives 57 and so
// 70, one of 60 gives 76.
int minimum_text_box_height(const QString &text, int font_size, const QString &family, double width) {
    const double block = text_block_height(text, font_size, family, text_width(width));
    return std::max(70, ceil_int(block) + 16);
}

// Turns the offset back by the box's rotation, so that once the finished image is rotated the
// shadow falls in the wanted direction on the canvas. With 90 degrees, (10, 0) becomes (0, -10),
// which the rotation carries back to (10, 0).
QPointF text_shadow_local_offset(double dx, double dy, double rotation_degrees) {
    const double a = rotation_degrees * M_PI / 180.0;
    return {dx * std::cos(a) + dy * std::sin(a), -dx * std::sin(a) + dy * std::cos(a)};
}

bool text_shadow_visible(const TextBoxStyle &style) {
    return style.drop_shadow_enabled && std::clamp(style.drop_shadow_opacity, 0.0, 1.0) > TEXT_SHADOW_MIN_OPACITY;
}

// Paints background, shadow and text, in that order, into an image with `pad` pixels around the
// box. Without options, pad and size follow from the content; an animation passes both so that its
// frames all have the same size and the box stays at the same place in them.
TextBoxImage render_text_box(const TextBoxStyle &style, double box_width, double box_height,
                             const TextBoxOptions &options) {
    const TextStyle &text = style.text;
    const TextRaster block = render_text_block(text.text, layout_size(text), text.font_family, text.font_color,
                                               box_width, text.text_alignment);
    const int wrap = text_width(box_width);
    const bool shadow = text_shadow_visible(style);
    const double dx = shadow ? style.drop_shadow_offset_x : 0.0;
    const double dy = shadow ? style.drop_shadow_offset_y : 0.0;
    const QPointF local = text_shadow_local_offset(dx, dy, options.rotation);
    // Text taller than its box hangs out below it. A vertical flip mirrors about the box and moves
    // that excess above it, where only the padding can hold it.
    const double overflow = style.flip_vertical ? std::max(0.0, block.block_height - box_height) : 0.0;
    // The length of the shadow offset is enough whatever the rotation, since turning the offset
    // doesn't change its length: (3, 4) adds 5 pixels on each side.
    const int pad = options.padding ? *options.padding : block.padding + ceil_int(std::hypot(dx, dy) + overflow);
    QSize size;
    if (options.cell_size) {
        size = *options.cell_size;
    } else {
        size = QSize(wrap + 2 * pad, ceil_int(std::max(box_height, block.block_height)) + 2 * pad);
    }
    refuse_above_limit(size.width(), size.height(), TEXT_BOX_TOO_LARGE_MESSAGE);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (style.flip_horizontal || style.flip_vertical) {
        // Mirrors about the centre of the box, not of the image. With pad 20 and wrap 100 the
        // shift is 140, so x 20 lands on 120 and 120 on 20, and the box covers the same pixels as
        // before.
        painter.translate(style.flip_horizontal ? 2.0 * pad + wrap : 0.0,
                          style.flip_vertical ? 2.0 * pad + box_height : 0.0);
        painter.scale(style.flip_horizontal ? -1.0 : 1.0, style.flip_vertical ? -1.0 : 1.0);
    }
    QColor background(text.text_background_color);
    if (!background.isValid()) background = QColor(Qt::black);
    // Replaces whatever alpha the colour text carried; the opacity setting alone decides.
    background.setAlphaF(float(std::clamp(text.text_background_opacity, 0.0, 1.0)));
    painter.fillRect(QRectF(pad, pad, wrap, std::max(1.0, round_half_even(box_height))), background);
    const double top = vertical_text_offset(box_height, block.block_height, text.text_vertical_alignment);
    // The raster brings its own margin, so it is placed that much further out and its text starts
    // exactly at `pad`.
    const double origin = pad - block.padding;
    if (shadow) {
        // The same text in black is a second raster with its own cache entry. Its layout matches
        // the coloured one because only the colour differs.
        const TextRaster dark = render_text_block(text.text, layout_size(text), text.font_family,
                                                  QStringLiteral("#000000"), box_width, text.text_alignment);
        painter.setOpacity(std::clamp(style.drop_shadow_opacity, 0.0, 1.0));
        painter.drawImage(QPointF(origin + local.x(), origin + top + local.y()), dark.image);
        painter.setOpacity(1.0);
    }
    painter.drawImage(QPointF(origin, origin + top), block.image);
    // Painting has to be over before the image is copied into the result, so that the copy can
    // share the pixels.
    painter.end();
    return {image, pad};
}

// ---- text export asset ----------------------------------------------------------

QString text_asset_file_name(const Json &signature, bool animated) {
    // nlohmann::json (not the ordered flavour) keeps object keys sorted, which
    // makes the text canonical for equal inputs.
    const nlohmann::json canonical = nlohmann::json::parse(signature.dump());
    const std::string text = canonical.dump(-1, ' ', false);
    // The first 24 hex digits keep 96 bits of the hash. Equal signatures give equal names, which
    // is what lets a later export find the file again.
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("text_") + QString::fromLatin1(digest.left(24)) +
           (animated ? QStringLiteral(".nut") : QStringLiteral(".velcache"));
}

// Rounds up so that a partly covered last frame is kept, and gives at least one frame even when
// the end is not after the start. At 30/1, 1000 ms give 30 frames and 1001 ms give 31. The
// products are 128 bits wide so that long spans with large rate terms don't overflow.
std::int64_t text_asset_frame_count(std::int64_t start_ms, std::int64_t end_ms, std::int64_t fps_num,
                                    std::int64_t fps_den) {
    const i128 numerator = i128(std::max<std::int64_t>(0, end_ms - start_ms)) * fps_num;
    const i128 denominator = i128(1000) * std::max<std::int64_t>(1, fps_den);
    const i128 frames = (numerator + denominator - 1) / denominator;
    return std::max<std::int64_t>(1, saturate_int64(frames));
}

// The input is headerless, so ffmpeg cuts the stream into frames by `cell` alone, four bytes per
// pixel. The output format is named explicitly because the temporary file ends in ".part", which
// tells ffmpeg nothing.
QStringList text_asset_ffmpeg_arguments(const QSize &cell, std::int64_t fps_num, std::int64_t fps_den,
                                        const QString &output_path) {
    return {QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"),
            QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pixel_format"), QStringLiteral("bgra"),
            QStringLiteral("-video_size"), QStringLiteral("%1x%2").arg(cell.width()).arg(cell.height()),
            QStringLiteral("-framerate"), QStringLiteral("%1/%2").arg(fps_num).arg(fps_den),
            QStringLiteral("-i"), QStringLiteral("pipe:0"), QStringLiteral("-an"), QStringLiteral("-c:v"),
            QStringLiteral("ffv1"), QStringLiteral("-level"), QStringLiteral("3"), QStringLiteral("-pix_fmt"),
            QStringLiteral("bgra"), QStringLiteral("-f"), QStringLiteral("nut"), output_path};
}

namespace {

using SteadyClock = std::chrono::steady_clock;

// The state the GUI thread and the frame writer share.  Owned jointly so that
// a writer that is given up on (still blocked in a write) keeps it alive.
struct WriterChannel {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::optional<QImage>> queue;   // capacity 1; nullopt is the end marker
    bool frame_written = false;
    bool stop = false;
    bool finished = false;
    QStringList write_errors;
    int fd = -1;                               // write end of ffmpeg's stdin, owned by the writer
};

// Takes frames from the channel and writes them to the pipe until the end marker, a stop request
// or a write error. The blocking write happens outside the lock, which leaves the producer free to
// time out and keep the interface alive.
void writer_main(std::shared_ptr<WriterChannel> channel) {
    // Linux keeps 15 characters of a thread name.
    pthread_setname_np(pthread_self(), TEXT_ASSET_WRITER_THREAD_NAME.left(15).toLatin1().constData());
    // A write to a pipe whose reader died must fail with EPIPE, not end the
    // process.
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &block, nullptr);
    for (;;) {
        std::optional<QImage> item;
        {
            std::unique_lock lock(channel->mutex);
            channel->changed.wait(lock, [&] { return channel->stop || !channel->queue.empty(); });
            // Checked before the queue, so an aborted run drops a frame that is still waiting.
            if (channel->stop) break;
            item = std::move(channel->queue.front());
            channel->queue.pop_front();
            channel->changed.notify_all();
        }
        if (!item) break;
        const char *bytes = reinterpret_cast<const char *>(item->constBits());
        // ARGB32 rows are four bytes per pixel with no filler at the end, so the whole buffer can
        // be sent in one go.
        qsizetype left = item->sizeInBytes();
        QString error;
        while (left > 0) {
            const ssize_t n = ::write(channel->fd, bytes, size_t(left));
            if (n < 0) {
                if (errno == EINTR) continue;
                error = QString::fromLocal8Bit(strerror(errno));
                break;
            }
            // A pipe may accept only part of a frame; the loop carries on from the first unsent
            // byte.
            bytes += n;
            left -= n;
        }
        std::unique_lock lock(channel->mutex);
        if (!error.isEmpty()) channel->write_errors << error;
        // Set after a failure too, so the producer wakes at once and reads the error instead of
        // running into its timeout.
        channel->frame_written = true;
        channel->changed.notify_all();
        if (!error.isEmpty()) break;
    }
    std::unique_lock lock(channel->mutex);
    // Closing the write end is what tells ffmpeg that the input is complete. It happens on each
    // way out of the loop, and before `finished` is announced.
    if (channel->fd >= 0) {
        ::close(channel->fd);
        channel->fd = -1;
    }
    channel->finished = true;
    channel->changed.notify_all();
}

// The receiver has to reap the pid, close `stdin_fd` and close `stderr_file`; nothing here is
// released automatically.
struct SpawnedProcess {
    pid_t pid = -1;
    int stdin_fd = -1;
    FILE *stderr_file = nullptr;
};

SpawnedProcess spawn_ffmpeg(const QString &program, const QStringList &arguments) {
    int pipe_fds[2];
    // Close-on-exec keeps stray copies of the write end out of child processes. A child holding
    // one would keep the pipe open, and ffmpeg would wait for more input after the writer had
    // closed its end.
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) throw IoError(QString::fromLocal8Bit(strerror(errno)));
    // Errors go to a temporary file rather than a second pipe, which someone would have to drain
    // while frames are sent, or ffmpeg could block on it.
    FILE *err = std::tmpfile();
    if (!err) {
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        throw IoError(QString::fromLocal8Bit(strerror(errno)));
    }
    // The renderer dies with the editor, like every engine child.
    ChildSpawn spawn;
    spawn.program = program;
    spawn.arguments = arguments;
    spawn.stdin_fd = pipe_fds[0];
    spawn.stderr_fd = fileno(err);
    spawn.own_process_group = false;
    int error = 0;
    // The parent closes its copy of the read end right after this. If it stayed open, the death of
    // ffmpeg would not break the pipe, and the writer would block instead of getting EPIPE.
    const pid_t pid = spawn_child(spawn, &error);
    ::close(pipe_fds[0]);
    if (pid < 0) {
        ::close(pipe_fds[1]);
        std::fclose(err);
        throw IoError(QStringLiteral("%1: %2").arg(program, QString::fromLocal8Bit(strerror(error))));
    }
    return {pid, pipe_fds[1], err};
}

// The exit code once the process ended, nothing while it runs.
std::optional<int> poll_exit(pid_t pid) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == 0) return std::nullopt;
    if (r < 0) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return -1;
}

QString read_error_output(FILE *file) {
    std::fflush(file);
    // The child wrote through the same open file, so the position stands after its output and has
    // to go back to the start. At most the first 4096 bytes are returned.
    std::rewind(file);
    QByteArray bytes(4096, '\0');
    const size_t n = std::fread(bytes.data(), 1, size_t(bytes.size()), file);
    bytes.truncate(qsizetype(n));
    return QString::fromUtf8(bytes);
}

// Stays in the target's directory so that the later rename doesn't cross file systems. The random
// part keeps two runs for the same target apart: "a.nut" becomes something like
// ".a.nut.1f2e3d4c.part".
QString temporary_sibling(const QString &path) {
    const QFileInfo info(path);
    return info.dir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".") +
                               QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".part"));
}

// Replaces an existing target in one step, so a reader sees either the old file or the complete
// new one.
bool rename_into_place(const QString &from, const QString &to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Runs the animation through ffmpeg; the caller has decided the cell, pad
// and path.  Cleans everything up and rethrows on any failure.
void write_animated_asset(const TextAssetRequest &request, const QString &path, const QSize &cell, int pad) {
    const QString partial = temporary_sibling(path);
    const std::int64_t frames = text_asset_frame_count(request.start_ms, request.end_ms, request.fps_num,
                                                       request.fps_den);
    SpawnedProcess process =
        spawn_ffmpeg(request.ffmpeg, text_asset_ffmpeg_arguments(cell, request.fps_num, request.fps_den, partial));
    auto channel = std::make_shared<WriterChannel>();
    channel->fd = process.stdin_fd;
    std::thread writer(writer_main, channel);
    bool writer_joined = false;
    // A `std::thread` must be joined or detached before it is destroyed, or the program
    // terminates. This does one of the two once and ignores later calls, so both the normal path
    // and the cleanup may call it.
    auto join_writer = [&](int timeout_ms) {
        if (writer_joined) return;
        std::unique_lock lock(channel->mutex);
        const bool done = channel->changed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                                    [&] { return channel->finished; });
        lock.unlock();
        if (done) writer.join();
        else writer.detach();   // still blocked in a write; it ends when the pipe breaks
        writer_joined = true;
    };
    bool process_done = false;
    try {
        QElapsedTimer since_responsive;
        bool responsive_called = false;
        auto maybe_responsive = [&] {
            if (!request.keep_responsive) return;
            if (!responsive_called || since_responsive.elapsed() >= 50) {
                request.keep_responsive();
                responsive_called = true;
                since_responsive.restart();
            }
        };
        for (std::int64_t i = 0; i < frames; ++i) {
            maybe_responsive();
            // Computed from the index rather than added up, so rounding errors don't accumulate.
            // At 30000/1001 frame 1 lies about 33.37 ms after the start.
            const double moment = double(request.start_ms) +
                                  double(i) * 1000.0 * double(request.fps_den) / double(request.fps_num);
            const QRectF box = request.geometry_at(moment);
            const double rotation = request.rotation_at ? request.rotation_at(moment) : 0.0;
            TextBoxOptions options;
            options.rotation = rotation;
            options.cell_size = cell;
            options.padding = pad;
            // The painter works with premultiplied alpha, while ffmpeg's bgra expects straight
            // alpha; in memory ARGB32 has that byte order on little-endian machines.
            QImage frame = render_text_box(request.style, box.width(), box.height(), options)
                               .image.convertToFormat(QImage::Format_ARGB32);
            {
                std::unique_lock lock(channel->mutex);
                // Reset under the same lock that queues the frame; a flag left over from the
                // previous frame would end the wait below too early.
                channel->frame_written = false;
                channel->queue.push_back(std::move(frame));
                channel->changed.notify_all();
            }
            QElapsedTimer waited;
            waited.start();
            // Waits until this frame is fully written before the next is rendered, which keeps the
            // queue at one frame. The wait is cut into 50 ms slices so that the callback runs in
            // between.
            for (;;) {
                {
                    std::unique_lock lock(channel->mutex);
                    if (channel->changed.wait_for(lock, std::chrono::milliseconds(50),
                                                  [&] { return channel->frame_written; })) {
                        if (!channel->write_errors.isEmpty()) throw IoError(channel->write_errors.constFirst());
                        break;
                    }
                }
                if (request.keep_responsive) {
                    request.keep_responsive();
                    since_responsive.restart();
                }
                if (waited.elapsed() >= request.frame_timeout_ms) throw RuntimeError(TEXT_ASSET_STALLED_MESSAGE);
            }
        }
        {
            std::unique_lock lock(channel->mutex);
            channel->queue.push_back(std::nullopt);
            channel->changed.notify_all();
        }
        // The writer closes the pipe as it finishes, and ffmpeg exits only after that, so this
        // comes before the wait for the exit code.
        join_writer(request.writer_join_ms);
        QElapsedTimer waited;
        waited.start();
        std::optional<int> code;
        for (;;) {
            code = poll_exit(process.pid);
            if (code) break;
            {
                // A 50 ms slice; nothing signals the exit, so wait on the channel.
                std::unique_lock lock(channel->mutex);
                channel->changed.wait_for(lock, std::chrono::milliseconds(50), [] { return false; });
            }
            if (request.keep_responsive) request.keep_responsive();
            if (waited.elapsed() >= request.exit_timeout_ms) throw RuntimeError(TEXT_ASSET_TIMEOUT_MESSAGE);
        }
        // Set before the code is examined: the child is already reaped, and the cleanup must not
        // wait for or kill a pid that the system may have given to another process.
        process_done = true;
        if (*code != 0) throw RuntimeError(read_error_output(process.stderr_file));
        std::fclose(process.stderr_file);
        // Cleared so that the cleanup doesn't close the file a second time if the rename fails.
        process.stderr_file = nullptr;
        if (!rename_into_place(partial, path)) throw IoError(TEXT_IMAGE_SAVE_FAILED_MESSAGE);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        {
            // The order of the cleanup matters. The stop flag ends a writer that is waiting,
            // killing ffmpeg breaks the pipe for one that is stuck in a write, and only then can
            // the join be expected to succeed quickly.
            std::unique_lock lock(channel->mutex);
            channel->stop = true;
            channel->changed.notify_all();
        }
        if (!process_done) {
            if (!poll_exit(process.pid)) {
                ::kill(process.pid, SIGKILL);
                int status = 0;
                ::waitpid(process.pid, &status, 0);
            }
        }
        {
            std::unique_lock lock(channel->mutex);
            if (channel->queue.empty()) channel->queue.push_back(std::nullopt);
            channel->changed.notify_all();
        }
        join_writer(request.writer_join_ms);
        if (process.stderr_file) std::fclose(process.stderr_file);
        // Also covers a failed rename, which leaves the finished file under its temporary name.
        QFile::remove(partial);
        std::rethrow_exception(failure);
    }
}

}  // namespace

TextAsset prepare_text_asset(const TextAssetRequest &request) {
    if (!QDir().mkpath(request.root)) throw IoError(TEXT_IMAGE_SAVE_FAILED_MESSAGE);
    const TextBoxStyle &style = request.style;
    // Samples the two ends and the transform keys strictly between them; `key[0]` is the key's
    // time in milliseconds. The cell size below is taken from these samples, so the box must reach
    // its extreme sizes at these moments.
    std::vector<double> moments{double(request.start_ms), double(request.end_ms)};
    for (const std::vector<double> &key : request.transform_keys) {
        if (!key.empty() && key[0] > double(request.start_ms) && key[0] < double(request.end_ms)) {
            moments.push_back(key[0]);
        }
    }
    std::set<std::pair<int, double>> sizes;
    std::set<double> rotations;
    std::vector<QRectF> boxes;
    for (double moment : moments) {
        const QRectF box = request.geometry_at(moment);
        boxes.push_back(box);
        // Compares sizes as they will be drawn, after rounding, so a change too small to move a
        // pixel doesn't start a video encode.
        sizes.insert({text_width(box.width()), round_half_even(box.height())});
        const double rotation = request.rotation_at ? request.rotation_at(moment) : 0.0;
        // Four decimals absorb floating-point noise: 45.00001 and 45 count as one rotation.
        rotations.insert(std::round(rotation * 10000.0) / 10000.0);
    }
    // Rotation alone doesn't alter the picture, as it is not drawn into it. With a shadow it does,
    // because the shadow's offset inside the box depends on the angle.
    const bool animated = sizes.size() > 1 || (style.drop_shadow_enabled && rotations.size() > 1);
    const double start_rotation = request.rotation_at ? request.rotation_at(double(request.start_ms)) : 0.0;
    Json signature = Json::array();
    signature.push_back(style.to_json());
    // The signature has to contain all that shapes the file. A still needs its box and angle; an
    // animation needs the time span, the frame rate and the keys that drive the movement.
    if (!animated) {
        signature.push_back(boxes[0].width());
        signature.push_back(boxes[0].height());
        signature.push_back(start_rotation);
    } else {
        signature.push_back(request.start_ms);
        signature.push_back(request.end_ms);
        signature.push_back(request.fps_num);
        signature.push_back(request.fps_den);
        Json keys = Json::array();
        for (const std::vector<double> &key : request.transform_keys) keys.push_back(key);
        signature.push_back(keys);
    }
    const QString path = QDir(request.root).filePath(text_asset_file_name(signature, animated));

    if (!animated) {
        TextBoxOptions options;
        options.rotation = start_rotation;
        // Rendered even when the file already exists, because the padding and the image size
        // returned below come from the result.
        const TextBoxImage box = render_text_box(style, boxes[0].width(), boxes[0].height(), options);
        if (!QFileInfo(path).isFile()) {
            const QString partial = temporary_sibling(path);
            if (!box.image.save(partial, "PNG") || !rename_into_place(partial, path)) {
                QFile::remove(partial);
                throw IoError(TEXT_IMAGE_SAVE_FAILED_MESSAGE);
            }
        }
        return {path, box.pad, false, box.image.width(), box.image.height()};
    }

    const double shadow_distance =
        style.drop_shadow_enabled ? std::hypot(style.drop_shadow_offset_x, style.drop_shadow_offset_y) : 0.0;
    // The narrowest box wraps into the most lines and so gives the tallest block, while the widest
    // sets the cell's width. The two may come from different moments; the cell has to hold both.
    double narrowest = boxes[0].width();
    double smallest_height = boxes[0].height();
    double largest_height = boxes[0].height();
    int widest = text_width(boxes[0].width());
    for (const QRectF &box : boxes) {
        narrowest = std::min(narrowest, box.width());
        smallest_height = std::min(smallest_height, box.height());
        largest_height = std::max(largest_height, box.height());
        widest = std::max(widest, text_width(box.width()));
    }
    const int size = clamped_font_size(layout_size(style.text));
    const double tallest = text_block_height(style.text.text, size, style.text.font_family, text_width(narrowest),
                                             style.text.text_alignment);
    const double overflow = style.flip_vertical ? std::max(0.0, tallest - smallest_height) : 0.0;
    // Follows the padding rule of `render_text_box` with the worst overflow of the samples. Size
    // 48 with a shadow offset of (3, 4) and no overflow gives 24 + 5 = 29, so a widest box of 400
    // makes a cell 458 wide.
    const int pad = std::max(2, ceil_int(size * 0.5)) + ceil_int(shadow_distance + overflow);
    const std::int64_t cell_width = std::int64_t(widest) + 2 * pad;
    const std::int64_t cell_height = ceil_int(std::max(largest_height, tallest)) + std::int64_t(2) * pad;
    refuse_above_limit(cell_width, cell_height, TEXT_BOX_TOO_LARGE_MESSAGE);
    const QSize cell{int(cell_width), int(cell_height)};
    const QFileInfo existing(path);
    // Checked after the geometry is worked out, since the caller needs pad and cell size for a
    // reused file as well. An empty file doesn't count and is written again.
    if (existing.isFile() && existing.size() > 0) return {path, pad, true, cell.width(), cell.height()};
    write_animated_asset(request, path, cell, pad);
    return {path, pad, true, cell.width(), cell.height()};
}

qint64 text_raster_cache_bytes() { return raster_cache().bytes; }
int text_raster_cache_entries() { return int(raster_cache().entries.size()); }
// All three members are reset together: an index entry left behind would point to a destroyed list
// node, and a stale byte count would cause needless evictions.
void clear_text_raster_cache() {
    RasterCache &cache = raster_cache();
    cache.entries.clear();
    cache.index.clear();
    cache.bytes = 0;
}

}  // namespace velmora::canvas
