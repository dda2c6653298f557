/*
 * Turns a clip's peak bytes into pictures and keeps those pictures for reuse. The drawn range is
 * first mapped to a slice of peaks and a pixel size; slice, range, scale, selection and audio
 * settings then form the key, and the same arguments feed the renderer. Whatever else the drawing
 * comes to depend on must therefore enter the key too, or a lookup returns an outdated picture.
 * The cache holds a list in order of use, a hash of iterators into it and a pixel total, which
 * have to change together.
 */
#include "timeline/timeline_waveform.h"

#include "core/numeric.h"
#include "i18n/localization.h"
#include "timeline/timeline_envelope.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velmora::timeline {

namespace {

// A rate of zero or a non-finite one counts as 1; a negative one ends up at 0.25 through the
// clamp.
double playback_rate_of(const TimelineClip &clip) {
    const double rate = clip.playback_rate;
    if (!std::isfinite(rate) || rate == 0.0) return 1.0;
    return std::clamp(rate, 0.25, 4.0);
}

QString six_decimals(double value) { return QString::number(value, 'f', 6); }

}  // namespace

std::optional<int> waveform_peak_at(const LayerState &clip, const WaveformPeaks &waveform, std::int64_t project_ms) {
    if (waveform.peaks.isEmpty() || waveform.points_per_second <= 0) return std::nullopt;
    if (project_ms < clip.start_ms || project_ms >= clip.end_ms) return std::nullopt;
    const std::int64_t source = clip.source_in_ms + clip.source_offset_for_timeline_ms(project_ms - clip.start_ms);
    // Must come before the index is formed: a negative index would read in front of the buffer.
    if (source < 0) return std::nullopt;
    // At 100 points per second, source time 1234 ms gives 123.4 and so peak 123.
    const double index = std::floor(double(source) * double(waveform.points_per_second) / 1000.0);
    if (index >= double(waveform.peaks.size())) return std::nullopt;
    return int(static_cast<unsigned char>(waveform.peaks.at(qsizetype(index))));
}

// Timeline distances are multiplied by the playback rate to get source time. With source_in 500,
// rate 2 and 100 points per second, the range 2000..4000 ms after the clip's start covers source
// 4500..8500 ms, hence first 450 and last 851.
std::optional<WaveformSlice> waveform_slice(const TimelineClip &clip, const QRectF &rect, std::int64_t draw_start,
                                            std::int64_t draw_end) {
    const WaveformPeaks &wave = clip.waveform;
    if (wave.peaks.isEmpty() || wave.points_per_second <= 0 || !(rect.width() > 0.0)) return std::nullopt;
    const double rate = playback_rate_of(clip);
    const std::int64_t source_in = std::max<std::int64_t>(0, clip.source_in_ms);
    const std::int64_t source_start =
        source_in + std::max<std::int64_t>(0, round_half_even_int(double(draw_start - clip.start_ms) * rate));
    const std::int64_t source_end =
        source_in + std::max<std::int64_t>(1, round_half_even_int(double(draw_end - clip.start_ms) * rate));
    const std::int64_t pps = wave.points_per_second;
    const std::int64_t count = wave.peaks.size();
    const std::int64_t first = std::max<std::int64_t>(0, source_start * pps / 1000);
    // Asks for at least one peak but stays within the buffer; when first already lies at or past
    // the end, last ends up no greater than first and the next check returns nothing.
    const std::int64_t last = std::min(count, std::max(first + 1, source_end * pps / 1000 + 1));
    if (last <= first) return std::nullopt;
    WaveformSlice slice;
    slice.first = int(first);
    slice.last = int(last);
    slice.width = std::max(1, int(rect.width()));
    slice.height = std::max(1, int(rect.height()));
    return slice;
}

QString waveform_identity(const TimelineClip &clip) {
    if (!clip.waveform_key.isEmpty()) return clip.waveform_key;
    const QByteArray &peaks = clip.waveform.peaks;
    // A buffer shorter than eight bytes appears here twice in full, which does no harm to an
    // identity.
    const QByteArray ends = peaks.left(8) + peaks.right(8);
    return QStringLiteral("legacy:%1:%2:%3")
        .arg(quintptr(peaks.constData()), 0, 16)
        .arg(peaks.size())
        .arg(QString::fromLatin1(ends.toHex()));
}

WaveformImageKey waveform_image_key(const TimelineClip &clip, const WaveformSlice &slice, double amplitude_scale,
                                    bool selected, std::int64_t draw_start, std::int64_t draw_end) {
    WaveformImageKey key;
    key.identity = waveform_identity(clip);
    key.first = slice.first;
    key.last = slice.last;
    key.width = slice.width;
    key.height = slice.height;
    // Scales are compared in thousandths, so 1.25 becomes 1250 and smaller differences share one
    // image.
    key.amplitude_milli = round_half_even_int(amplitude_scale * 1000.0);
    key.selected = selected;
    key.draw_start = draw_start;
    key.draw_end = draw_end;
    const double volume = std::isfinite(clip.audio_volume) && clip.audio_volume != 0.0 ? clip.audio_volume : 1.0;
    QStringList parts{six_decimals(volume)};
    for (const VolumeKeyframe &k : audio_keyframes(clip)) parts << QString::number(k.time_ms) + u'@' + six_decimals(k.volume);
    // The clip's edges take part because fades are measured from them, so moving a clip leads to a
    // new image.
    parts << QString::number(clip.audio_fade_in_ms) << QString::number(clip.audio_fade_out_ms)
          << QString::number(clip.start_ms) << QString::number(clip.end_ms);
    key.audio_signature = parts.join(u'|');
    return key;
}

QImage render_waveform_image(const TimelineClip &clip, const WaveformSlice &slice, double amplitude_scale,
                             bool selected, std::int64_t draw_start, std::int64_t draw_end) {
    const int width = std::max(1, slice.width);
    const int height = std::max(1, slice.height);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(selected ? QStringLiteral("#dce3ea") : QStringLiteral("#aeb8c2")), 1.0));

    const double centre = height / 2.0;
    const double half = std::max(2.0, height / 2.0 - 1.0);
    const std::int64_t span = std::int64_t(slice.last) - slice.first;
    const double draw_span = double(std::max<std::int64_t>(1, draw_end - draw_start));
    // Levels in dB between keyframes, so the ramp looks as it sounds.
    const std::vector<VolumeKeyframe> keys = audio_keyframes(clip);
    std::vector<double> levels;
    levels.reserve(keys.size());
    // Converted once up front, so a column only interpolates. Halfway between 0 dB and -12 dB the
    // gain is that of -6 dB.
    for (const VolumeKeyframe &k : keys) levels.push_back(linear_to_db(k.volume));
    const double base_volume = std::clamp(std::isfinite(clip.audio_volume) ? clip.audio_volume : 1.0, 0.001, 1.0);
    const auto [fade_in, fade_out] = normalized_fades(clip, FadeChannel::Audio);
    const auto *peaks = reinterpret_cast<const unsigned char *>(clip.waveform.peaks.constData());
    const std::int64_t peak_count = clip.waveform.peaks.size();
    std::size_t right = 0;  // first keyframe after t; t only grows with the column
    for (int p = 0; p < width; ++p) {
        // Neighbouring columns share their boundary, so no peak falls between them: 10 peaks over
        // 4 columns start at offsets 0, 2, 5 and 7.
        const std::int64_t a = slice.first + span * p / width;
        std::int64_t b = slice.first + span * (p + 1) / width;
        // With fewer peaks than columns a and b can coincide; raising b makes several columns
        // repeat one peak instead of leaving gaps.
        b = std::max(a + 1, std::min<std::int64_t>(slice.last, b));
        int loudest = 0;
        for (std::int64_t i = std::max<std::int64_t>(0, a); i < std::min(b, peak_count); ++i) loudest = std::max(loudest, int(peaks[i]));
        const double peak = loudest / 255.0;
        // Time at the middle of the column, rounded to whole milliseconds.
        const double t = double(draw_start) + double(round_half_even_int(draw_span * (p + 0.5) / width));

        double volume = base_volume;
        if (!keys.empty()) {
            while (right < keys.size() && double(keys[right].time_ms) <= t) ++right;
            if (right == 0) {
                volume = db_to_linear(levels.front());
            } else if (right == keys.size()) {
                volume = db_to_linear(levels.back());
            } else {
                const VolumeKeyframe &l = keys[right - 1];
                const VolumeKeyframe &r = keys[right];
                // Here the left keyframe is at or before t and the right one after it, so the
                // ratio runs from 0 up to just below 1.
                const double ratio = (t - double(l.time_ms)) / double(std::max<std::int64_t>(1, r.time_ms - l.time_ms));
                volume = db_to_linear(levels[right - 1] + (levels[right] - levels[right - 1]) * ratio);
            }
        }
        double fade = 1.0;
        if (fade_in > 0 && t < double(clip.start_ms + fade_in)) {
            fade = std::min(fade, std::max(0.0, (t - double(clip.start_ms)) / double(std::max<std::int64_t>(1, fade_in))));
        }
        if (fade_out > 0 && t > double(clip.end_ms - fade_out)) {
            // Where both fades overlap the smaller factor counts, not their product.
            fade = std::min(fade, std::max(0.0, (double(clip.end_ms) - t) / double(std::max<std::int64_t>(1, fade_out))));
        }
        const double gain = std::clamp(volume * fade, 0.0, 1.0);
        // The cut at the edge comes before the gain, so an overdriven peak still shrinks in a
        // fade: peak 0.5, half 19 and scale 4 give 38, cut to 19, and gain 0.5 leaves 9.5.
        const double h = std::min(half, peak * half * amplitude_scale) * gain;
        painter.drawLine(QPointF(p + 0.5, centre - h), QPointF(p + 0.5, centre + h));
    }
    painter.end();
    return image;
}

void WaveformRenderCache::erase(Entries::iterator it) {
    // Must charge exactly what store added, including the minimum of one pixel per side for an
    // empty image.
    pixels_ -= std::int64_t(std::max(1, it->image.width())) * std::max(1, it->image.height());
    // The key lives in the list node, so the hash entry has to go before the node does.
    index_.remove(it->key);
    entries_.erase(it);
}

const QImage *WaveformRenderCache::lookup(const WaveformImageKey &key) {
    const auto found = index_.constFind(key);
    if (found == index_.constEnd()) {
        ++misses_;
        return nullptr;
    }
    ++hits_;
    // Splicing moves the node without copying it, so the iterator in the hash stays valid. The
    // returned pointer lasts until the entry is evicted, replaced or cleared.
    entries_.splice(entries_.end(), entries_, *found);
    return &entries_.back().image;
}

void WaveformRenderCache::store(const WaveformImageKey &key, const QImage &image, const QByteArray &source) {
    // An old entry under this key goes first; otherwise its pixels would stay counted with no hash
    // entry leading to it.
    if (const auto found = index_.constFind(key); found != index_.constEnd()) erase(*found);
    entries_.push_back(Entry{key, image, source});
    index_.insert(key, std::prev(entries_.end()));
    // Eviction starts at the front, so an image larger than the budget pushes out the others
    // before it goes itself.
    pixels_ += std::int64_t(std::max(1, image.width())) * std::max(1, image.height());
    while (!entries_.empty() && pixels_ > PIXEL_BUDGET) erase(entries_.begin());
}

void WaveformRenderCache::clear() {
    entries_.clear();
    index_.clear();
    pixels_ = 0;
}

QString WaveformRenderCache::summary(bool localized) const {
    const std::int64_t lookups = hits_ + misses_;
    // Two hits and one miss give 67; with no lookups yet the rate is 0 rather than a division by
    // zero.
    const std::int64_t rate = lookups > 0 ? round_half_even_int(double(hits_) * 100.0 / double(lookups)) : 0;
    const QString template_text = QStringLiteral("{0}件 / hit {1}%");
    const QStringList values{QString::number(size()), QString::number(rate)};
    return localized ? tr_format_values(template_text, values) : _format_template(template_text, values);
}

}  // namespace velmora::timeline
