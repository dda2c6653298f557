/*
 * Turns explicit inputs into answers: which proxy or still a source needs, its cache name, its
 * encoder and size, and what a clean-up may drop. Nothing here keeps state between calls; only the
 * cache folder functions touch the disk, and preview_proxy_keep asks about files through a
 * callback. A proxy request runs from an item text to a profile, then to the size test, the key
 * and the encoder. A still request runs from sizes and a timeline position to a pixel size and a
 * snapped source time, which can both go into its key.
 */
#include "playback/preview_assets.h"

#include "core/numeric.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include <unistd.h>

namespace velmora {

namespace {

QString preview_assets_sha1(const QString &text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// A folder the current user owns and nobody else may write to (links are
// refused: what they point at can change).
bool preview_assets_private_folder(const QString &path) {
    // QFileInfo follows a link for exists and isDir, so the link itself has to be asked about
    // separately.
    const QFileInfo info(path);
    if (!info.exists() || !info.isDir() || info.isSymLink()) return false;
    if (info.ownerId() != ::getuid()) return false;
    const QFile::Permissions perms = info.permissions();
    return !(perms & (QFile::WriteGroup | QFile::WriteOther));
}

// mkpath also succeeds on a folder that already exists, whose permissions may be wide. The result
// of setPermissions is not looked at, because the final check reads the folder again and decides.
bool preview_assets_make_private(const QString &path) {
    if (!QDir().mkpath(path)) return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return preview_assets_private_folder(path);
}

}  // namespace

// Only the start is compared, so a label may carry more text after the name. The first name
// contains the second but does not start with it, so the two cannot be confused.
std::optional<PreviewProfile> preview_profile_for_quality(const QString &item_text) {
    if (item_text.startsWith(QStringLiteral("超軽量プロキシ"))) return PreviewProfile{480, 270, 15.0};
    if (item_text.startsWith(QStringLiteral("軽量プロキシ"))) return PreviewProfile{640, 360, 20.0};
    if (item_text.startsWith(QStringLiteral("標準プロキシ"))) return PreviewProfile{960, 540, 24.0};
    return std::nullopt;
}

double expected_preview_frame_rate(const std::optional<PreviewProfile> &profile, double reference_fps) {
    if (profile) return profile->fps;
    if (reference_fps > 0.0 && std::isfinite(reference_fps)) return reference_fps;
    return 30.0;
}

// The limits are rounded half to even: 480x270 gives 600 and 337.5, which becomes 338. A 600x338
// source is therefore used directly, while 601x338 or 600x339 gets a proxy.
bool preview_proxy_wanted(std::int64_t source_width, std::int64_t source_height, const PreviewProfile &profile) {
    if (source_width <= 0 || source_height <= 0) return true;
    const std::int64_t max_width = round_half_even_int(profile.width * 1.25);
    const std::int64_t max_height = round_half_even_int(profile.height * 1.25);
    return source_width > max_width || source_height > max_height;
}

// Size and modification time are part of the text, so an edited source gets a new key and its old
// proxy is no longer found. The frame rate is written with three decimals to give equal profiles
// equal text. Changing any part of this text orphans the files already cached.
QString preview_proxy_key(const PreviewSourceIdentity &identity, const PreviewProfile &profile,
                          const QString &deinterlace_mode) {
    const auto &[canonical, size, mtime_ns] = identity;
    return preview_assets_sha1(QStringLiteral("proxy-shortgop-v2|") + canonical + u'|' + QString::number(size) + u'|' +
                               QString::number(mtime_ns) + u'|' + QString::number(profile.width) + u'x' +
                               QString::number(profile.height) + u'@' + QString::number(profile.fps, 'f', 3) +
                               QStringLiteral("|deint=") + deinterlace_mode);
}

const QStringList &lgpl_h264_encoder_priority() {
    static const QStringList encoders{QStringLiteral("h264_nvenc"), QStringLiteral("h264_qsv"),
                                      QStringLiteral("h264_amf"), QStringLiteral("h264_mf"),
                                      QStringLiteral("libopenh264")};
    return encoders;
}

// The order of the list decides, not the order of the set, which has none. An empty result means
// no usable encoder was found.
QString preferred_proxy_encoder(const QSet<QString> &available_encoders) {
    for (const QString &encoder : lgpl_h264_encoder_priority())
        if (available_encoders.contains(encoder)) return encoder;
    // None of the list exists without special hardware here; the standard
    // engine's own H.264 encoder builds the proxy instead.
    if (available_encoders.contains(QStringLiteral("libx264"))) return QStringLiteral("libx264");
    return {};
}

// The cache folder between the root and the proxies is checked too, since whoever may write there
// could swap the inner folder. The program's folder is only tested and never has its permissions
// changed; any failure there falls through to the user's cache.
QString preview_proxy_cache_directory(const QString &application_root, const QString &user_cache_root) {
    if (!application_root.isEmpty() && preview_assets_private_folder(application_root)) {
        const QString cache = QDir(application_root).filePath(QStringLiteral("cache"));
        const QString folder = QDir(cache).filePath(QStringLiteral("preview_proxies"));
        if (QDir().mkpath(folder) && preview_assets_private_folder(cache) && preview_assets_private_folder(folder))
            return QDir(folder).absolutePath();
    }
    if (user_cache_root.isEmpty()) return {};
    const QString folder = QDir(user_cache_root).filePath(QStringLiteral("preview_proxies"));
    return preview_assets_make_private(folder) ? QDir(folder).absolutePath() : QString();
}

// A running build whose key is no longer live keeps its job and its mark but loses any queue
// entry, so it can finish without being started again. The file test runs only for results of live
// keys.
PreviewProxyKeep preview_proxy_keep(const QList<QString> &queue, const QStringList &job_keys,
                                    const QList<std::pair<QString, QString>> &results, const QSet<QString> &live_keys,
                                    const QString &running_key, const std::function<bool(const QString &)> &file_exists) {
    PreviewProxyKeep keep;
    for (const QString &key : queue)
        if (live_keys.contains(key)) keep.queue.append(key);
    for (const QString &key : job_keys)
        if (live_keys.contains(key) || (!running_key.isEmpty() && key == running_key)) keep.job_keys.insert(key);
    keep.enqueued = QSet<QString>(keep.queue.begin(), keep.queue.end());
    if (!running_key.isEmpty()) keep.enqueued.insert(running_key);
    for (const auto &[key, path] : results)
        if (live_keys.contains(key) && file_exists(path)) keep.result_keys.insert(key);
    return keep;
}

// The source is never enlarged. It is fitted into a box of 1280 to 1920 by 720 to 1920, then
// shrunk again if the area is over the pixel limit. A 3840x2160 source on a 1920x1080 canvas gets
// scale 0.5 and lands exactly on the limit. A 4000x4000 source on a 1920x1920 canvas first gets
// 0.48, which is too many pixels, then 0.36, giving 1440x1440.
std::pair<int, int> paused_still_target_size(std::int64_t source_width, std::int64_t source_height,
                                             std::int64_t canvas_width, std::int64_t canvas_height) {
    const double src_w = double(std::max<std::int64_t>(2, source_width));
    const double src_h = double(std::max<std::int64_t>(2, source_height));
    const double can_w = canvas_width > 0 ? double(std::max<std::int64_t>(16, canvas_width)) : 1280.0;
    const double can_h = canvas_height > 0 ? double(std::max<std::int64_t>(16, canvas_height)) : 720.0;
    const double box_w = std::min(1920.0, std::max(1280.0, can_w));
    const double box_h = std::min(1920.0, std::max(720.0, can_h));
    double scale = std::min({1.0, box_w / src_w, box_h / src_h});
    if (src_w * src_h * scale * scale > double(PAUSED_STILL_MAX_PIXELS))
        scale = std::min(scale, std::sqrt(double(PAUSED_STILL_MAX_PIXELS) / (src_w * src_h)));
    // Both sides come out even and at least 2: 853.3 rounds to 853 and drops to 852.
    const auto side = [scale](double source) {
        std::int64_t value = std::max<std::int64_t>(2, round_half_even_int(source * scale));
        if (value % 2) value -= 1;
        return int(std::max<std::int64_t>(2, value));
    };
    return {side(src_w), side(src_h)};
}

// The out point is exclusive, hence the limit of one millisecond before it; an out point not after
// the in point sets no limit. At 25 fps a frame lasts 40 ms, so 110 ms is 2.75 frames and snaps to
// 120, while 100 ms is 2.5 frames and goes to the even neighbour, 80.
std::int64_t paused_still_source_ms(const LayerState &clip, std::int64_t position_ms, double source_fps) {
    std::int64_t source = clip.source_in_ms + clip.source_offset_for_timeline_ms(position_ms - clip.start_ms);
    source = std::max<std::int64_t>(0, source);
    if (clip.source_out_ms > clip.source_in_ms) source = std::min(source, clip.source_out_ms - 1);
    const double fps = std::max(1.0, source_fps > 0.0 && std::isfinite(source_fps) ? source_fps : 30.0);
    const double frame = std::max(1.0, 1000.0 / fps);
    const double snapped = round_half_even(double(source) / frame) * frame;
    return std::max<std::int64_t>(0, std::int64_t(std::trunc(snapped)));
}

// The position enters in whole milliseconds, so positions share a still only once they are snapped
// to the same frame time. The prefix keeps these keys apart from the proxy keys.
QString paused_still_cache_key(const PreviewSourceIdentity &identity, std::int64_t source_ms, int width, int height,
                               const QString &deinterlace_mode) {
    const auto &[canonical, size, mtime_ns] = identity;
    return preview_assets_sha1(QStringLiteral("paused-still-v2|") + canonical + u'|' + QString::number(size) + u'|' +
                               QString::number(mtime_ns) + u'|' + QString::number(source_ms) + u'|' +
                               QString::number(width) + u'x' + QString::number(height) + u'|' + deinterlace_mode);
}

// Both limits are inclusive and both must hold before the walk stops. Protected entries still
// count towards the totals, so the cache can stay over a limit when they fill it. With sizes 50,
// 30 and 40, a byte limit of 80 and room for three, the first goes and 70 bytes remain.
QStringList paused_still_evictions(const QList<std::pair<QString, std::int64_t>> &cache_in_use_order,
                                   const QSet<QString> &protected_keys, int limit_count, std::int64_t limit_bytes) {
    qsizetype count = cache_in_use_order.size();
    std::int64_t bytes = 0;
    for (const auto &entry : cache_in_use_order) bytes += entry.second;
    QStringList evicted;
    for (const auto &[key, size] : cache_in_use_order) {
        if (count <= limit_count && bytes <= limit_bytes) break;
        if (protected_keys.contains(key)) continue;
        evicted << key;
        --count;
        bytes -= size;
    }
    return evicted;
}

}  // namespace velmora
