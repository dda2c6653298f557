#pragma once
// The text rasteriser shared by both canvases and the export.
//
// A text clip is laid out once here with Qt's text layout and painted into
// transparent premultiplied images; the canvases show those pixels and the
// export takes each text clip as a PNG or a lossless FFV1 video made here
// (the text export asset), so the export never measures fonts with a second
// text engine.  Also the rule for the least box height a text needs.
//
// Everything runs on the GUI thread; the raster cache is not locked.  The
// only other thread is the frame writer of an animated asset, which owns the
// write end of ffmpeg's standard input.  Images above 35,000,000 pixels are
// refused before they are allocated.

#include "core/json.h"
#include "core/text_style.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace velmora::canvas {

// The family documents name when a text clip names none: the Windows
// Japanese interface font.  Other systems rarely have it.
inline const QString DEFAULT_TEXT_FAMILY = QStringLiteral("Meiryo");
// Installed families tried in order for a new text clip, the first one
// present winning: Meiryo where it exists, else a font that holds Japanese
// (Debian's fonts-noto-cjk), else DejaVu Sans.
inline const QStringList TEXT_FAMILY_PREFERENCE = {QStringLiteral("Meiryo"), QStringLiteral("Noto Sans CJK JP"),
                                                   QStringLiteral("Noto Sans JP"), QStringLiteral("DejaVu Sans")};
// The family a new text clip takes on this system: the first installed
// family of TEXT_FAMILY_PREFERENCE, else the system's general font.
// DEFAULT_TEXT_FAMILY until a QGuiApplication exists.
QString default_text_family();
// The family a stored family lays out with: an empty family and
// DEFAULT_TEXT_FAMILY lay out with default_text_family(), so a document
// written where Meiryo exists shows its texts in this system's Japanese
// font instead of whatever the font matcher puts in for an unknown name;
// any other family as given.
QString text_layout_family(const QString &family);
constexpr int TEXT_MIN_FONT_SIZE = 8;
constexpr int TEXT_MAX_FONT_SIZE = 1000;
constexpr int TEXT_MIN_WRAP_WIDTH = 20;
constexpr int TEXT_MAX_WRAP_WIDTH = 16384;
constexpr std::int64_t TEXT_MAX_PIXELS = 35000000;
// Budget of the text raster cache; an entry costs its image's byte size.
constexpr qint64 _CACHE_LIMIT_BYTES = 16777216;
// The shadow is drawn only above this opacity.
constexpr double TEXT_SHADOW_MIN_OPACITY = 0.0005;

inline const QString TEXT_BLOCK_TOO_LARGE_MESSAGE =
    QStringLiteral("テキストの描画領域が大きすぎます。文字数または枠の幅を調整してください。");
inline const QString TEXT_BOX_TOO_LARGE_MESSAGE =
    QStringLiteral("テキストの描画領域が大きすぎます。枠のサイズを調整してください。");
inline const QString TEXT_IMAGE_SAVE_FAILED_MESSAGE = QStringLiteral("テキスト画像を保存できませんでした。");
inline const QString TEXT_ASSET_STALLED_MESSAGE = QStringLiteral("テキスト画像の準備処理が応答しなくなりました。");
inline const QString TEXT_ASSET_TIMEOUT_MESSAGE =
    QStringLiteral("テキスト画像の準備が制限時間内に完了しませんでした。");
inline const QString TEXT_ASSET_WRITER_THREAD_NAME = QStringLiteral("VelmoraTextAssetWriter");

// The input of a text box: the clip's text style and, beside it, the clip's
// drop shadow and flips, which are not text style but change the box's
// pixels.  The names are the clip's field names.
struct TextBoxStyle {
    TextStyle text;                           // font size: layout clamps to 8..1000; family: text_layout_family
    bool drop_shadow_enabled = false;
    double drop_shadow_opacity = 0.0;        // 0..1
    double drop_shadow_offset_x = 0.0;       // canvas pixels, before rotation
    double drop_shadow_offset_y = 0.0;
    bool flip_horizontal = false;
    bool flip_vertical = false;

    // The style as one flat JSON object (enters the asset file name's
    // digest, so its keys and values never change: the size as an int, the
    // alignments as their words).
    Json to_json() const;
    bool operator==(const TextBoxStyle &) const = default;
};

// A rasterised text block.  The layout area starts at (padding, padding)
// and is as wide as the wrap width; the image is shared with the cache and
// must not be painted into.
struct TextRaster {
    QImage image;               // Format_ARGB32_Premultiplied
    double block_height = 0.0;  // pixels
    int padding = 0;            // transparent margin on every side
};

// A whole text box: background, shadow, text and flips, with the box's
// top-left corner at (pad, pad).
struct TextBoxImage {
    QImage image;
    int pad = 0;
};

// The wrap width of a box width: rounded (halves to even), 20..16384.
int text_width(double width);
// The font size the layout uses: 8..1000.
int clamped_font_size(int font_size);
// "\r\n" and "\r" become "\n".
QString normalized_text(const QString &text);

// The laid-out height of the text in pixels (at least one empty line).
double text_block_height(const QString &text, int font_size, const QString &family, int wrap_width,
                         TextAlignment alignment = TextAlignment::Left);

// The text painted in one colour through the cache.  Throws ValueError with
// TEXT_BLOCK_TOO_LARGE_MESSAGE above 35,000,000 pixels.
TextRaster render_text_block(const QString &text, int font_size, const QString &family, const QString &color,
                             double width, TextAlignment alignment = TextAlignment::Left);

// Where the block's top sits inside the box.
double vertical_text_offset(double box_height, double block_height, TextVerticalAlignment vertical_alignment);

// The least box height that shows the laid-out text: max(70, ceil(block) + 16).
int minimum_text_box_height(const QString &text, int font_size, const QString &family = DEFAULT_TEXT_FAMILY,
                            double width = TEXT_MAX_WRAP_WIDTH);

// The shadow offset in the box's own frame, so that after the box is
// rotated by rotation_degrees the shadow lies at (dx, dy) on the canvas.
QPointF text_shadow_local_offset(double dx, double dy, double rotation_degrees);
// Whether the style draws a shadow (enabled and opacity above 0.0005).
bool text_shadow_visible(const TextBoxStyle &style);

struct TextBoxOptions {
    double rotation = 0.0;            // degrees
    std::optional<QSize> cell_size;   // image size; default: fitted to the box
    std::optional<int> padding;       // margin; default: computed
};
// The image of the whole box.  Throws ValueError with
// TEXT_BOX_TOO_LARGE_MESSAGE above 35,000,000 pixels.
TextBoxImage render_text_box(const TextBoxStyle &style, double box_width, double box_height,
                             const TextBoxOptions &options = {});

// ---- text export asset ----------------------------------------------------

struct TextAssetRequest {
    QString root;                 // asset folder, created with its parents
    TextBoxStyle style;
    std::int64_t start_ms = 0;    // export segment
    std::int64_t end_ms = 0;
    std::int64_t fps_num = 30;    // sequence frame rate
    std::int64_t fps_den = 1;
    std::function<QRectF(double)> geometry_at;   // box x, y, width, height at a moment (ms)
    std::function<double(double)> rotation_at;   // degrees at a moment
    QString ffmpeg;               // the export engine's ffmpeg program
    // The clip's keyframes: time in ms first (the export passes time, x, y,
    // width, height and rotation).
    std::vector<std::vector<double>> transform_keys;
    // Called often while the asset is made; may throw to abort.
    std::function<void()> keep_responsive;
    // Waits, in ms; the defaults are the program's.
    int frame_timeout_ms = 15000;
    int exit_timeout_ms = 60000;
    int writer_join_ms = 1000;
};

struct TextAsset {
    QString path;
    int pad = 0;
    bool animated = false;
    int width = 0;   // static image, or animation cell
    int height = 0;
};

// "text_" + 24 hex digits of the SHA-256 of the canonical JSON of the
// signature + suffix.
QString text_asset_file_name(const Json &signature, bool animated);
// Frames of an animated asset: max(1, ceil((end - start) * num / (1000 * den))).
std::int64_t text_asset_frame_count(std::int64_t start_ms, std::int64_t end_ms, std::int64_t fps_num,
                                    std::int64_t fps_den);
// The ffmpeg arguments after the program path for an animation cell.
QStringList text_asset_ffmpeg_arguments(const QSize &cell, std::int64_t fps_num, std::int64_t fps_den,
                                        const QString &output_path);

// Makes (or reuses) the asset of one text clip for one export segment.
// Files are written under a temporary name and renamed into place only when
// complete.  Throws the texts above, ffmpeg's error output on a non-zero
// exit, or whatever keep_responsive throws (the partial file is removed).
TextAsset prepare_text_asset(const TextAssetRequest &request);

// ---- cache inspection (tests, diagnostics) --------------------------------

qint64 text_raster_cache_bytes();
int text_raster_cache_entries();
void clear_text_raster_cache();

}  // namespace velmora::canvas
