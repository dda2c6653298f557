/*
 * Decides whether time ranges can be rendered from the current clips, and refuses by throwing an
 * error whose text is meant for the user. assert_export_sources_ready is the outermost gate: it
 * looks at the state of the sources, then hands over to validate_export_project, which throws when
 * export_safety_findings returns at least one finding. Conditions that stop the checks altogether
 * throw at once, while bad values are collected in source text so that several can be shown
 * together. The two helpers for source sizes and pending names are not called by these checks.
 * Nothing is kept between calls.
 */
#include "export/export_checks.h"

#include "core/errors.h"
#include "core/numeric.h"
#include "i18n/localization.h"
#include "media/media_values.h"

#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <cmath>

namespace velmora {

namespace {

QString joined_first(const QStringList &lines, int limit) { return lines.mid(0, limit).join(QLatin1Char('\n')); }

// A finding in its source text; it is translated when the message is made.
template <typename... Args>
QString finding(const char *template_text, const Args &...values) {
    return _format_template(QString::fromUtf8(template_text), QStringList{_format_value(values)...});
}

QString clip_label(const LayerState &clip) { return clip.name.isEmpty() ? clip.layer_id : clip.name; }

}  // namespace

// Tries the sources of a size in order of trust: canvas for a colour, the clip's own rounded size
// for a shape, then the probe, the image file and finally the reference media. Each side is raised
// to at least 1, so a probe of 640×0 gives 640×1.
std::pair<std::int64_t, std::int64_t> source_dimensions(const LayerState &clip, const std::optional<VideoInfo> &probed,
                                                        std::int64_t canvas_width, std::int64_t canvas_height,
                                                        const std::optional<VideoInfo> &reference) {
    const auto at_least_one = [](std::int64_t v) { return std::max<std::int64_t>(1, v); };
    if (clip.kind == ClipKind::Color) return {at_least_one(canvas_width), at_least_one(canvas_height)};
    if (clip.kind == ClipKind::Shape)
        return {at_least_one(round_half_even_int(clip.width)), at_least_one(round_half_even_int(clip.height))};
    if (probed && probed->width > 0) return {at_least_one(probed->width), at_least_one(probed->height)};
    if (clip.kind == ClipKind::Image && clip.path && !clip.path->isEmpty()) {
        // QImageReader takes the size without decoding the picture; it is invalid when the file
        // can't be read or its format doesn't tell, and the reference is used then.
        const QSize size = QImageReader(*clip.path).size();
        if (size.isValid() && size.width() > 0) return {at_least_one(size.width()), at_least_one(size.height())};
    }
    // Without a reference the answer is 1×1, a size that fails the crop check below even with no
    // crop.
    return {at_least_one(reference ? reference->width : 1), at_least_one(reference ? reference->height : 1)};
}

QStringList pending_restore_probe_source_names(const std::vector<const LayerState *> &clips,
                                               const std::function<bool(const QString &, const QString &)> &is_pending) {
    QStringList names;
    for (const LayerState *clip : clips) {
        if (!clip->has_audio_source() || !clip->path || clip->path->isEmpty()) continue;
        const QString kind = source_kind_for(clip->kind);
        if (!is_pending(*clip->path, kind)) continue;
        const QString name = QFileInfo(*clip->path).fileName();
        if (!names.contains(name)) names << name;
    }
    return names;
}

// An out point at or before the in point sets no end, so only the start must lie inside the
// source. With a 5000 ms source, 1000 to 5000 passes, 0 to 0 passes, and 5000 to 5000 fails.
bool source_span_within(std::int64_t source_in_ms, std::int64_t source_out_ms, std::int64_t source_duration_ms) {
    if (source_in_ms < 0) return false;
    if (source_out_ms <= source_in_ms) return source_in_ms < source_duration_ms;
    return source_out_ms <= source_duration_ms;
}

namespace {

void check_source_range(const ExportCheckClip &entry, const QString &label, QStringList &findings) {
    const LayerState &clip = *entry.state;
    if (!clip.has_audio_source()) return;
    const std::int64_t duration = effective_source_duration_ms(clip, entry.probed);
    // An unknown length can't be exceeded, so it gives no finding.
    if (duration <= 0) return;
    if (source_span_within(clip.source_in_ms, clip.source_out_ms, duration)) return;
    findings << finding("{0}: 素材の使用範囲が現在の素材尺を超えています （素材 {1} ms / 使用 {2}～{3} ms）。", label, duration,
                        clip.source_in_ms, clip.source_out_ms);
}

// The clip's own values, or one keyframe's (time text given).
struct Place {
    std::optional<QString> keyframe_time;
    double x, y, width, height, rotation, opacity;
};

// "<clip> / 現在値: <text>" or "<clip> / キーフレーム <time>: <text>"; the
// text may name one more value as {2}.  Filled in one pass, so braces in a
// clip name stay as they are.
QString place_finding(const QString &label, const Place &place, const char *text, const QString &value = {}) {
    const QString head = place.keyframe_time ? QStringLiteral("{0} / キーフレーム {1}: ") : QStringLiteral("{0} / 現在値: ");
    return _format_template(head + QString::fromUtf8(text), {label, place.keyframe_time.value_or(QString()), value});
}

void check_visual_values(const ExportCheckClip &entry, const QString &label, QStringList &findings) {
    const LayerState &clip = *entry.state;
    const auto [source_w, source_h] = entry.source_size;
    // At least 2 pixels must remain each way: a 1920 wide source cropped by 960 and 959 leaves 1
    // and is reported.
    if (source_w - clip.crop_left - clip.crop_right < 2 || source_h - clip.crop_top - clip.crop_bottom < 2)
        findings << finding("{0}: クロップ後の表示範囲が小さすぎます。", label);

    // The clip's own values come first, without a time; the keyframes follow and pass the same
    // tests.
    std::vector<Place> places{{std::nullopt, clip.x, clip.y, clip.width, clip.height, clip.rotation, clip.opacity}};
    for (const KeyframeState &key : clip.keyframes)
        places.push_back({media::format_ms(double(key.time_ms)), key.x, key.y, key.width, key.height, key.rotation, key.opacity});
    for (const Place &p : places) {
        // Tested before the limits because comparisons with NaN are false, so a NaN size would
        // otherwise pass as in range.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.width) || !std::isfinite(p.height)) {
            findings << place_finding(label, p, "位置またはサイズが数値ではありません。");
        } else if (p.width < 2 || p.height < 2 || p.width > 16384 || p.height > 16384) {
            const QString size = QString::asprintf("%.0f", p.width) + QStringLiteral("×") + QString::asprintf("%.0f", p.height);
            findings << place_finding(label, p, "素材全体サイズ {2} が安全範囲外です。", size);
        }
    }
    // Separate loops group the findings by kind: sizes of all places, then rotations, then
    // opacities. One place can appear in each group.
    for (const Place &p : places)
        if (!std::isfinite(p.rotation) || std::fabs(p.rotation) > 100000.0) findings << place_finding(label, p, "回転角度が不正です。");
    for (const Place &p : places)
        if (!std::isfinite(p.opacity) || p.opacity < 0.0 || p.opacity > 1.0)
            findings << place_finding(label, p, "不透明度が0～100%の範囲外です。");
}

}  // namespace

// Throws when the reference or a probe is still lacking; otherwise returns every finding, canvas
// first, then ranges, then clips in order. An empty list means that nothing was found.
QStringList export_safety_findings(const ExportCheckContext &context, const std::vector<MsInterval> &ranges) {
    if (!context.has_reference_video) throw RuntimeError(tr(QStringLiteral("動画情報がありません。")));
    if (!context.pending_probe_names.isEmpty()) {
        throw RuntimeError(tr_format(QStringLiteral("素材情報を確認しているため、まだ正確に書き出せません。\n\n確認中: {0}\n"
                                                    "解析が完了してから、もう一度書き出してください。"),
                                     context.pending_probe_names.mid(0, 3).join(tr(QStringLiteral("、")))));
    }
    QStringList findings;
    const std::int64_t w = context.canvas_width, h = context.canvas_height;
    if (w < EXPORT_CANVAS_MIN_SIDE || h < EXPORT_CANVAS_MIN_SIDE || w > EXPORT_CANVAS_MAX_SIDE || h > EXPORT_CANVAS_MAX_SIDE)
        findings << finding("キャンバスサイズが安全範囲外です: {0}×{1}", w, h);
    // The product is taken in 128 bits because oversized sides were only noted above and still
    // arrive here, where 64 bits could overflow.
    if (i128(w) * h > EXPORT_CANVAS_MAX_PIXELS) findings << finding("キャンバスの総画素数が大きすぎます: {0}×{1}", w, h);
    for (const auto &[start, end] : ranges) {
        // A range may end exactly at the project's end, but an empty one is refused: in a 10000 ms
        // project 0 to 10000 passes, 4000 to 4000 doesn't.
        if (start < 0 || end <= start || end > context.project_duration_ms) {
            findings << finding("残す区間が不正です: {0} ～ {1}", media::format_ms(double(start)), media::format_ms(double(end)));
        }
    }
    for (const ExportCheckClip &entry : context.clips) {
        const QString label = clip_label(*entry.state);
        check_source_range(entry, label, findings);
        if (entry.state->has_visual()) check_visual_values(entry, label, findings);
    }
    return findings;
}

void validate_export_project(const ExportCheckContext &context, const std::vector<MsInterval> &ranges) {
    const QStringList findings = export_safety_findings(context, ranges);
    if (findings.isEmpty()) return;
    QStringList shown;
    // Only the first findings up to the limit are translated and shown; the rest still count
    // towards the refusal.
    for (const QString &text : findings.mid(0, EXPORT_CHECK_MESSAGE_LIMIT)) shown << tr(text);
    throw RuntimeError(tr_format(QStringLiteral("書き出し前の安全検査で問題を検出しました。\n\n{0}"), shown.join(QLatin1Char('\n'))));
}

// Changed sources are reported before missing ones, and only one of the two messages appears per
// call. The value checks come last, so they run only when neither list has an entry.
void assert_export_sources_ready(const SourceReadiness &sources, const ExportCheckContext &context,
                                 const std::vector<MsInterval> &ranges) {
    if (!sources.changed_paths.isEmpty()) {
        throw RuntimeError(tr_format(QStringLiteral("素材の内容が変更されたため、最新情報を確認しています。\n\n{0}\n\n"
                                                    "解析が完了してから、もう一度書き出してください。"),
                                     joined_first(sources.changed_paths, EXPORT_CHECK_MESSAGE_LIMIT)));
    }
    if (!sources.missing_paths.isEmpty()) {
        throw RuntimeError(tr_format(QStringLiteral("読み込めない素材があるため、書き出しを開始しませんでした。\n\n{0}\n\n"
                                                    "素材を再リンクしてから、もう一度書き出してください。"),
                                     joined_first(sources.missing_paths, EXPORT_CHECK_MESSAGE_LIMIT)));
    }
    validate_export_project(context, ranges);
}

}  // namespace velmora
