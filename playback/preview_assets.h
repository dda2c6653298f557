#pragma once
// Plain rules of the preview's background assets: the quality profiles and
// the proxy files they ask for, and the full-quality stills shown while the
// playhead rests.  No state, no widgets: the preview controller applies them
// (preview_proxies.cpp, paused_stills.cpp).

#include "core/model.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>

namespace velmora {

// (canonical path, size in bytes, modification time in ns) of a source file.
using PreviewSourceIdentity = std::tuple<QString, std::int64_t, std::int64_t>;

struct PreviewProfile {
    int width = 0;
    int height = 0;
    double fps = 0.0;
    bool operator==(const PreviewProfile &) const = default;
};

// The profile an item text selects, recognised by its start; none (the
// source itself) for anything else.
std::optional<PreviewProfile> preview_profile_for_quality(const QString &item_text);
// The frame rate the performance metrics expect: the profile's, else the
// sequence's when known and not zero, else 30.
double expected_preview_frame_rate(const std::optional<PreviewProfile> &profile, double reference_fps);

// Whether a source of this probed size is larger than 1.25 times the
// profile on either side (a size of 0 is unknown and counts as large).
bool preview_proxy_wanted(std::int64_t source_width, std::int64_t source_height, const PreviewProfile &profile);
// The proxy's name: SHA-1 (40 lower-case hex digits) of the source identity
// and the proxy settings.
QString preview_proxy_key(const PreviewSourceIdentity &identity, const PreviewProfile &profile,
                          const QString &deinterlace_mode = QStringLiteral("off"));
// The encoders a proxy may use, most preferred first.
const QStringList &lgpl_h264_encoder_priority();
// The first of the list the audit found; this platform's software encoder
// when none of them is there but it is; empty otherwise.
QString preferred_proxy_encoder(const QSet<QString> &available_encoders);
// The proxy cache folder: under the program's folder only when that folder
// belongs to the user and nobody else may write to it; else under the user's
// cache folder.  Both are created (the fallback private); empty on failure.
QString preview_proxy_cache_directory(const QString &application_root, const QString &user_cache_root);

// What the idle clean-up keeps of the proxy bookkeeping: queue entries of
// live keys (in queue order), jobs of live keys and of the running build,
// marks for the kept queue and the running build, and results of live keys
// whose file still exists.  `running_key` is empty without a build.
struct PreviewProxyKeep {
    QList<QString> queue;
    QSet<QString> job_keys;
    QSet<QString> enqueued;
    QSet<QString> result_keys;
};
PreviewProxyKeep preview_proxy_keep(const QList<QString> &queue, const QStringList &job_keys,
                                    const QList<std::pair<QString, QString>> &results, const QSet<QString> &live_keys,
                                    const QString &running_key, const std::function<bool(const QString &)> &file_exists);

// ---- Paused stills ---------------------------------------------------------
inline constexpr int PAUSED_STILL_DEFAULT_DELAY_MS = 420;
inline constexpr std::int64_t PAUSED_STILL_MAX_PIXELS = 2073600;

// The still's size for a source on a canvas (sizes of 0 are unknown).
std::pair<int, int> paused_still_target_size(std::int64_t source_width, std::int64_t source_height,
                                             std::int64_t canvas_width, std::int64_t canvas_height);
// The clip's source position at a timeline position, snapped to the
// source's frame grid (fps of 0 reads as 30).
std::int64_t paused_still_source_ms(const LayerState &clip, std::int64_t position_ms, double source_fps);
QString paused_still_cache_key(const PreviewSourceIdentity &identity, std::int64_t source_ms, int width, int height,
                               const QString &deinterlace_mode);
// The keys a prune removes, least recently used first: the cache is in
// use order (oldest first); protected keys stay whatever the totals.
QStringList paused_still_evictions(const QList<std::pair<QString, std::int64_t>> &cache_in_use_order,
                                   const QSet<QString> &protected_keys, int limit_count, std::int64_t limit_bytes);

}  // namespace velmora
