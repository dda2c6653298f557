/*
 * Filters stored output settings into a snapshot of known values, then turns such values into
 * FFmpeg arguments, an even frame size and a frame rate. The snapshot is planned through
 * ExportProfileCatalog and checked against the same item lists that fill the dialog's pull-downs.
 * For a command, the profile and choice in force go to selected_encoder, which picks an encoder
 * and takes its arguments from encoder_base_options; the picked name then drives
 * rate_control_options and single_export_fallback_encoder. Encoder combinations that cannot work
 * throw, while an unusable rate text falls back to the sequence. Apart from lists built once,
 * nothing is kept between calls.
 */
#include "export/export_settings.h"

#include "core/errors.h"
#include "core/numeric.h"
#include "core/sequence_timecode.h"
#include "core/value_conversion.h"
#include "i18n/localization.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace velmora {

// Built on the first call and kept until exit, so the returned reference stays valid. The texts
// are both what the pull-down shows and what from_output_settings accepts, and
// parse_resolution_label splits the sized ones at "×".
const QStringList &EXPORT_RESOLUTION_ITEMS() {
    static const QStringList items{SEQUENCE_RESOLUTION_LABEL, SOURCE_MEDIA_LABEL, "3840×2160", "1920×1080", "1280×720", "854×480", "640×360"};
    return items;
}
// normalized_export_fps_ratio compares these texts whole with the preset labels, while
// export_output_fps strips " fps" and parses the number. A new numeric item therefore needs an
// equal label in FPS_PRESETS, or its exact ratio becomes the sequence's.
const QStringList &EXPORT_FPS_ITEMS() {
    static const QStringList items{"シーケンス", "23.976 fps", "24 fps", "25 fps", "29.97 fps",
                                   "30 fps",    "50 fps",     "59.94 fps", "60 fps", "元動画"};
    return items;
}
const QStringList &EXPORT_SPEED_ITEMS() {
    static const QStringList items{EXPORT_SPEED_FAST, EXPORT_SPEED_STANDARD, EXPORT_SPEED_QUALITY};
    return items;
}
const QStringList &EXPORT_RATE_MODE_ITEMS() {
    static const QStringList items{RATE_MODE_QUALITY, RATE_MODE_BITRATE};
    return items;
}
const QStringList &EXPORT_AUDIO_BITRATE_ITEMS() {
    static const QStringList items{"96 kbps", "128 kbps", "160 kbps", "192 kbps", "256 kbps", "320 kbps"};
    return items;
}
const QStringList &TRANSITION_ITEMS() {
    static const QStringList items{TRANSITION_NONE, "クロスディゾルブ", "暗転", "左ワイプ", "右ワイプ"};
    return items;
}

// --- settings snapshot ---------------------------------------------------------

std::optional<EncoderChoiceRef> ExportProfileCatalog::encoder_choice(const QString &text) const {
    // The namespace qualifier is needed: the member hides the free function of the same name, so
    // an unqualified call would recurse.
    const auto found = velmora::encoder_choice(text);
    if (!found) return std::nullopt;
    return EncoderChoiceRef{found->key, found->label};
}

QString ExportProfileCatalog::export_profile(const QString &text) const { return velmora::export_profile(text).key; }

QList<EncoderChoiceRef> ExportProfileCatalog::profile_encoders(const QString &profile_key) const {
    QList<EncoderChoiceRef> out;
    for (const QString &key : velmora::export_profile(profile_key).video_encoder_candidates) {
        const auto found = velmora::encoder_choice(key);
        out.append({found->key, found->label});
    }
    return out;
}

namespace {

// The match is exact: "1280x720" with a plain x is not the item "1280×720", so the target would
// keep its value.
void take_item(const QString &value, const QStringList &items, QString &target) {
    // A saved value that is not an item of its pull-down leaves it unchanged.
    if (items.contains(value)) target = value;
}

}  // namespace

// The plan reads and migrates the stored object; its values are then laid over the struct's
// defaults. Pull-down texts must be known items and numbers are clamped, while the profile,
// encoder, switches and output path are taken as planned.
ExportSettings ExportSettings::from_output_settings(const Json &settings) {
    ExportSettings out;
    const OutputSettingsApplication plan = plan_output_settings(settings, ExportProfileCatalog{});
    out.profile_key = plan.profile_key;
    out.encoder = plan.encoder_key;
    // A preset name that export_preset does not know leaves the default name in place.
    if (export_preset(plan.preset)) out.preset = plan.preset;
    take_item(plan.resolution, EXPORT_RESOLUTION_ITEMS(), out.resolution);
    // These are the live controls, not a stored document: the document's
    // reading of an old "元動画" rate as "シーケンス" must not turn the
    // user's choice of the source's rate into the sequence's.
    const auto fps = settings.find("fps");
    // The type is tested before text_form is called, so a missing or non-text rate uses the plan's
    // reading instead.
    const bool source_rate = fps != settings.end() && fps->is_string() && text_form(*fps) == SOURCE_MEDIA_LABEL;
    take_item(source_rate ? SOURCE_MEDIA_LABEL : plan.fps, EXPORT_FPS_ITEMS(), out.fps);
    take_item(plan.export_speed, EXPORT_SPEED_ITEMS(), out.export_speed);
    take_item(plan.rate_mode, EXPORT_RATE_MODE_ITEMS(), out.rate_mode);
    // An absent value keeps the default 22, and a stored 60 becomes 51. The bounds match the
    // dialog's spin box and rate_control_options, and must change together with them.
    if (plan.quality) out.quality = clamp_value<std::int64_t>(*plan.quality, 0, 51);
    if (plan.bitrate) out.bitrate_kbps = clamp_value<std::int64_t>(*plan.bitrate, 200, 100000);
    take_item(plan.audio_bitrate, EXPORT_AUDIO_BITRATE_ITEMS(), out.audio_bitrate);
    out.normalize = plan.normalize;
    out.faststart = plan.faststart;
    out.trim_trailing_blank = plan.trim_trailing_blank;
    take_item(plan.transition, TRANSITION_ITEMS(), out.transition);
    out.transition_duration_seconds = std::clamp(plan.transition_duration, 0.05, 5.0);
    out.output_dir = plan.output_dir;
    out.output_name = plan.output_name;
    return out;
}

const ExportProfile &profile_in_force(const QString &active_profile_key, const ExportSettings &settings) {
    return export_profile(active_profile_key.isEmpty() ? settings.profile_key : active_profile_key);
}

ExportEncoderChoice encoder_choice_in_force(const QString &active_choice_key, const ExportSettings &settings,
                                            const ExportProfile &profile) {
    if (!active_choice_key.isEmpty()) {
        // The active key is compared with choice keys alone, unlike the settings text below, which
        // may also be a label. A key that matches nothing is no error and falls through to the
        // settings.
        for (const ExportEncoderChoice &c : ENCODER_CHOICES())
            if (c.key == active_choice_key) return c;
    }
    if (auto chosen = encoder_choice(settings.encoder)) return *chosen;
    return default_encoder_choice(profile);
}

// --- encoder -------------------------------------------------------------------

const QStringList &AUTO_H264_ENCODER_CANDIDATES() {
    // libx264 comes last, so an engine that offers it beside one of the LGPL encoders still uses
    // the latter.
    static const QStringList candidates = LGPL_H264_ENCODER_PRIORITY() + QStringList{QStringLiteral("libx264")};
    return candidates;
}

// The encoder comes from the override if there is one, else from the automatic search, else from
// the codec the choice names. The checks run in that order, and encoder_base_options has the last
// word on whether the name is known.
SelectedEncoder selected_encoder(const EncoderRequest &request) {
    const ExportProfile &profile = request.profile;
    const ExportEncoderChoice &choice = request.choice;
    // Tested before the override is read, so a planned encoder does not excuse a choice that is
    // foreign to the profile.
    if (!profile.video_encoder_candidates.contains(choice.key)) {
        throw RuntimeError(tr_format(QStringLiteral("{0}とエンコーダー「{1}」の組み合わせは定義されていません。"),
                                     tr(profile.ui_label()), tr(choice.label)));
    }
    // The name is normalized because later comparisons are case-sensitive: " H264_NVENC " becomes
    // "h264_nvenc". An override skips the availability lookup below, and text of blanks alone
    // counts as no override.
    QString encoder = request.encoder_override.trimmed().toLower();
    if (encoder.isEmpty()) {
        if (choice.key == QStringLiteral("auto_h264")) {
            for (const QString &candidate : AUTO_H264_ENCODER_CANDIDATES()) {
                // The first available candidate wins, so the list order decides, not the order of
                // the set.
                if (request.available_encoders.contains(candidate)) {
                    encoder = candidate;
                    break;
                }
            }
            if (encoder.isEmpty()) {
                throw RuntimeError(tr(QStringLiteral(
                    "標準LGPL版で実機利用できるH.264エンコーダーがありません。FFmpeg機能確認の完了を待つか、環境を確認してください。")));
            }
        } else {
            // A named encoder is not swapped for another when it is unavailable; the user gets an
            // error instead.
            encoder = choice.codec;
            if (!request.available_encoders.contains(encoder)) {
                throw RuntimeError(tr_format(QStringLiteral("選択したエンコーダー {0} は、このFFmpegでは利用できません。"), encoder));
            }
        }
    }
    return {encoder, encoder_base_options(encoder, &choice, request.export_speed)};
}

QStringList encoder_base_options(const QString &encoder, const ExportEncoderChoice *choice, const QString &export_speed) {
    const QString speed = export_speed.isEmpty() ? EXPORT_SPEED_FAST : export_speed;
    // A speed word other than the standard and quality ones gives the fast value, so an unknown
    // text does not fail.
    const auto by_speed = [&](const char *fast, const char *standard, const char *quality) {
        if (speed == EXPORT_SPEED_STANDARD) return QString::fromUtf8(standard);
        if (speed == EXPORT_SPEED_QUALITY) return QString::fromUtf8(quality);
        return QString::fromUtf8(fast);
    };
    // An override or the automatic choice brings no fixed arguments: they
    // belong to the codec the choice names.
    const QStringList fixed = choice && choice->codec == encoder ? choice->ffmpeg_options : QStringList{};
    QStringList own;
    // These two have no arguments of their own here and depend on the choice's fixed ones.
    // Overriding an automatic H.264 choice with "ffv1" leaves fixed empty and ends in this error.
    if (encoder == QStringLiteral("ffv1") || encoder == QStringLiteral("prores_ks")) {
        if (fixed.isEmpty()) throw RuntimeError(tr_format(QStringLiteral("{0}の固定プロファイル設定が失われました。"), encoder));
    } else if (encoder == QStringLiteral("h264_nvenc")) {
        own = {"-preset", by_speed("p2", "p4", "p6")};
    } else if (encoder == QStringLiteral("h264_qsv")) {
        own = {"-preset", by_speed("veryfast", "medium", "slow")};
    } else if (encoder == QStringLiteral("h264_amf")) {
        own = {"-quality", by_speed("speed", "balanced", "quality")};
    } else if (encoder == QStringLiteral("h264_mf")) {
        // This encoder and libopenh264 get the same arguments at every speed, so the speed setting
        // has no effect on them.
        own = {"-scenario", "archive"};
    } else if (encoder == QStringLiteral("libopenh264")) {
        own = {"-profile:v", "high"};
    } else if (encoder == QStringLiteral("libx264") || encoder == QStringLiteral("libx265")) {
        // The standard word means "fast" here but "medium" for h264_qsv; the preset names are not
        // shared between encoders.
        own = {"-preset", by_speed("veryfast", "fast", "slow")};
    } else {
        throw RuntimeError(tr_format(QStringLiteral("エンコーダーオプションが未定義です: {0}"), encoder));
    }
    // The fixed arguments go last. The standard speed with h264_nvenc gives "-c:v h264_nvenc
    // -preset p4", then whatever the choice adds.
    return QStringList{QStringLiteral("-c:v"), encoder} + own + fixed;
}

QStringList rate_control_options(const QString &encoder, const ExportEncoderChoice &choice_in_force,
                                 const QString &rate_mode, std::int64_t quality, std::int64_t bitrate_kbps) {
    if (encoder == QStringLiteral("ffv1") || encoder == QStringLiteral("prores_ks")) return {};
    // Applies when the choice's own codec is in use. If an override put another encoder in its
    // place, that encoder still gets rate arguments.
    if (choice_in_force.codec == encoder && !choice_in_force.rate_control) return {};
    // Clamped here as well as in the snapshot, so a caller that passes raw numbers stays in range.
    const std::int64_t q = clamp_value<std::int64_t>(quality, 0, 51);
    const std::int64_t b = clamp_value<std::int64_t>(bitrate_kbps, 200, 100000);
    const QString qs = QString::number(q);
    const QString kbps = QString::number(b) + QLatin1Char('k');
    // Adding 1 before the integer division rounds up: 2500 gives 3750k, and 2501 gives 7504 / 2 =
    // 3752k where 1.5 times is 3751.5. The buffer is twice the bitrate, 5000k for 2500.
    const QString maxrate = QString::number((3 * b + 1) / 2) + QLatin1Char('k');  // ceil(1.5 x B)
    const QString bufsize = QString::number(2 * b) + QLatin1Char('k');
    const QStringList bitrate_args{"-b:v", kbps, "-maxrate", maxrate, "-bufsize", bufsize};
    if (rate_mode == RATE_MODE_QUALITY) {
        // The zero bitrate removes the bitrate target, so the -cq value governs the quality.
        if (encoder == QStringLiteral("h264_nvenc")) return {"-rc", "vbr", "-cq", qs, "-b:v", "0"};
        if (encoder == QStringLiteral("h264_qsv")) return {"-global_quality", qs};
        if (encoder == QStringLiteral("h264_amf")) return {"-rc", "cqp", "-qp_i", qs, "-qp_p", qs, "-qp_b", qs};
        // This scale runs the other way, with 100 as the best, so Q is mirrored and rounded to the
        // nearest integer. Q 22 gives (29 * 200 + 51) / 102 = 57, Q 0 gives 100, and Q 51 gives 0,
        // which the clamp lifts to 1.
        if (encoder == QStringLiteral("h264_mf")) {
            // (51 - Q) * 100 / 51 never lies halfway between two integers.
            const std::int64_t m = clamp_value<std::int64_t>(((51 - q) * 200 + 51) / 102, 1, 100);
            return {"-rate_control", "quality", "-quality", QString::number(m)};
        }
        // The bitrate arguments go along even in quality mode, so the bitrate setting still
        // reaches this encoder while the quality value does not.
        if (encoder == QStringLiteral("libopenh264")) return QStringList{"-rc_mode", "quality"} + bitrate_args;
        // Serves the encoders not handled above, such as libx264 and libx265, which take Q
        // directly.
        return {"-crf", qs};
    }
    if (encoder == QStringLiteral("h264_mf")) return QStringList{"-rate_control", "pc_vbr"} + bitrate_args;
    return bitrate_args;
}

QString single_export_fallback_encoder(const QString &primary_encoder, const ExportProfile &profile,
                                       const ExportEncoderChoice &choice, const std::optional<ActiveEngine> &engine) {
    // Only the automatic choice of the standard profile may change encoder:
    // every other choice names exactly what the user asked for.
    if (profile.key != STANDARD_MP4 || choice.key != QStringLiteral("auto_h264") || !engine) return {};
    QStringList candidates = LGPL_H264_ENCODER_PRIORITY();
    // Without a GPL engine libx264 is not even considered, although AUTO_H264_ENCODER_CANDIDATES
    // lists it.
    if (engine->is_gpl) candidates << QStringLiteral("libx264");
    for (const QString &candidate : candidates) {
        // The search starts at the top of the list, so the fallback may rank above the primary
        // encoder. When the primary is the sole one available, the result is empty and there is no
        // retry.
        if (candidate != primary_encoder && engine->available_encoders.contains(candidate)) return candidate;
    }
    return {};
}

// --- output size and rate ------------------------------------------------------------

std::int64_t even_dimension(std::int64_t value) {
    // The upper bound is an even number, so adding 1 to an odd value cannot overflow. 641 becomes
    // 642, while 0 and negative sizes become 2.
    const std::int64_t v = clamp_value<std::int64_t>(value, 2, INT64_MAX_VALUE - 1);
    return v % 2 ? v + 1 : v;
}

namespace {

std::int64_t even_dimension_of_text(const QString &text) {
    bool ok = false;
    // Text that is not a whole number, or is too large for one, counts as 2, the smallest size.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return even_dimension(ok ? value : 2);
}

}  // namespace

bool keeps_sequence_resolution(const QString &label) {
    return label == SEQUENCE_RESOLUTION_LABEL || label == QStringLiteral("キャンバス");
}

std::optional<std::pair<std::int64_t, std::int64_t>> parse_resolution_label(const QString &label) {
    qsizetype cut = -1;
    // Stops at the first separator, so "1280x720x2" leaves "720x2" on the right, which is no
    // number and yields a height of 2. An upper-case X does not separate.
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label[i] == QChar(0x00D7) || label[i] == QLatin1Char('x')) {
            cut = i;
            break;
        }
    }
    if (cut < 0) return std::nullopt;
    return std::pair{even_dimension_of_text(label.left(cut)), even_dimension_of_text(label.mid(cut + 1))};
}

std::pair<std::int64_t, std::int64_t> export_output_dimensions(const QString &resolution,
                                                               const std::optional<VideoInfo> &reference,
                                                               std::int64_t canvas_width, std::int64_t canvas_height) {
    // Without a reference video the source label fails this test and the next one, and so ends at
    // the canvas size.
    if (resolution == SOURCE_MEDIA_LABEL && reference) return {even_dimension(reference->width), even_dimension(reference->height)};
    if (resolution != SOURCE_MEDIA_LABEL && !keeps_sequence_resolution(resolution)) {
        if (auto size = parse_resolution_label(resolution)) return *size;
    }
    return {even_dimension(canvas_width), even_dimension(canvas_height)};
}

double export_output_fps(const QString &fps_label, const std::optional<VideoInfo> &reference, std::int64_t sequence_num,
                         std::int64_t sequence_den) {
    // Zero, negative, infinite and NaN source rates are refused and lead to the sequence rate
    // below.
    if (fps_label == SOURCE_MEDIA_LABEL && reference && std::isfinite(reference->fps) && reference->fps > 0)
        return reference->fps;
    if (fps_label != SOURCE_MEDIA_LABEL && fps_label != FPS_LABEL_SEQUENCE) {
        QString text = fps_label;
        text.replace(QStringLiteral(" fps"), QString());
        // "29.97 fps" gives 29.97 and "0.5 fps" is raised to 1.0; text that does not parse falls
        // through to the sequence.
        if (auto value = parse_real_text(text.toStdString()); value && std::isfinite(*value)) return std::max(1.0, *value);
    }
    // The denominator is held to at least 1 so that a zero cannot divide.
    return std::max(1.0, double(sequence_num) / double(std::max<std::int64_t>(1, sequence_den)));
}

namespace {

// The exact value of a double's shortest decimal writing, as n / d; nothing
// when it would not fit the arithmetic below (rates outside 1e-6 .. 1e6).
std::optional<std::pair<i128, i128>> shortest_decimal_fraction(double value) {
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(value >= 1e-6 && value <= 1e6)) return std::nullopt;
    // The shortest text that reads back as the same double gives the decimal meant, not its binary
    // expansion. 23.976 becomes "2.3976e+01": digits 23976, four after the point, exponent 1, so
    // scale is -3 and the fraction 23976/1000, reduced to 2997/125.
    const QString text = QString::number(value, 'e', QLocale::FloatingPointShortest);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    const QString mantissa = text.left(e);
    const int exponent = text.mid(e + 1).toInt();
    QString digits = mantissa;
    digits.remove(QLatin1Char('.'));
    const qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    const int fraction_digits = point < 0 ? 0 : int(mantissa.size() - point - 1);
    i128 n = 0;
    for (QChar c : digits) n = n * 10 + (c.unicode() - '0');
    i128 d = 1;
    const int scale = exponent - fraction_digits;
    for (int i = 0; i < std::abs(scale); ++i) (scale < 0 ? d : n) *= 10;
    // Euclid's algorithm; a ends as the greatest common divisor. It cannot be zero because the
    // range check keeps n positive.
    i128 a = n, b = d;
    while (b != 0) {
        const i128 r = a % b;
        a = b;
        b = r;
    }
    return std::pair{n / a, d / a};
}

i128 abs128(i128 v) { return v < 0 ? -v : v; }

// The fraction nearest to n / d whose denominator is at most max_den (on a
// tie the one found first by the continued fraction).
std::pair<i128, i128> limit_denominator(i128 n, i128 d, i128 max_den) {
    if (d <= max_den) return {n, d};
    i128 p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    // Walks the continued fraction of n / d, with p1/q1 the latest convergent and p0/q0 the one
    // before. For 157/50 and a limit of 10 it passes 3/1 and 22/7, and stops as the next
    // denominator would be 50.
    i128 num = n, den = d;
    while (true) {
        const i128 a = num / den;
        const i128 q2 = q0 + a * q1;
        if (q2 > max_den) break;
        const i128 p2 = p0 + a * p1;
        p0 = p1;
        q0 = q1;
        p1 = p2;
        q1 = q2;
        const i128 rest = num - a * den;
        num = den;
        den = rest;
        if (den == 0) break;
    }
    // The best fraction may lie between two convergents, so the largest step k that stays within
    // the limit is tried as well. In the example k = (10 - 1) / 7 = 1 gives 25/8, and 22/7 wins
    // with an error of 8 against 42. The first round sets q1 to 1, so this does not divide by
    // zero.
    const i128 k = (max_den - q0) / q1;
    const i128 bp = p0 + k * p1, bq = q0 + k * q1;
    // |p1/q1 - n/d| <= |bp/bq - n/d|, compared without division.
    const i128 err_convergent = abs128(p1 * d - n * q1) * bq;
    const i128 err_bound = abs128(bp * d - n * bq) * q1;
    return err_convergent <= err_bound ? std::pair{p1, q1} : std::pair{bp, bq};
}

}  // namespace

std::pair<std::int64_t, std::int64_t> normalized_export_fps_ratio(const QString &fps_label, std::int64_t sequence_num,
                                                                  std::int64_t sequence_den, double source_fps) {
    // Both parts are raised to at least 1, which makes every fallback to the sequence a valid
    // ratio.
    const std::pair sequence{std::max<std::int64_t>(1, sequence_num), std::max<std::int64_t>(1, sequence_den)};
    const QString label = fps_label.isEmpty() ? FPS_LABEL_SEQUENCE : fps_label;
    if (label == FPS_LABEL_SEQUENCE) return sequence;
    for (const auto &preset : sequence_timecode::FPS_PRESETS)
        if (preset.label == label) return {preset.numerator, preset.denominator};
    if (label == SOURCE_MEDIA_LABEL && std::isfinite(source_fps) && source_fps > 0) {
        for (const auto &preset : sequence_timecode::FPS_PRESETS) {
            // A source reported as 29.97 differs from 30000/1001 by about 0.00003 and matches it,
            // while 23.976 and 24 are 0.024 apart and stay distinct.
            if (std::fabs(double(preset.numerator) / double(preset.denominator) - source_fps) <= 0.001)
                return {preset.numerator, preset.denominator};
        }
        // Rates that are no preset are kept as their decimal value: 12.5 becomes 125/10 and then
        // 25/2.
        if (auto exact = shortest_decimal_fraction(source_fps)) {
            const auto [n, d] = limit_denominator(exact->first, exact->second, 100000);
            // A rate so low that it has no fraction of that size is no rate.
            if (n >= 1) return {std::int64_t(n), std::int64_t(d)};
        }
    }
    // Also reached with the source label when source_fps is left at its default 0.0, since that is
    // no usable rate.
    return sequence;
}

QString audio_bitrate_argument(const QString &audio_bitrate_label) {
    // Copied because replace changes the string in place. A label without " kbps" comes out
    // unchanged.
    QString text = audio_bitrate_label;
    return text.replace(QStringLiteral(" kbps"), QStringLiteral("k"));
}

}  // namespace velmora
