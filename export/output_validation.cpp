/*
 * Checks exported media against what was planned and moves a finished export into place. ffprobe's
 * JSON becomes either a ProbedOutput, whose timing validate_media_timing then judges, or a direct
 * profile verdict; both routes read rates through read_exact_rational, so they are compared as
 * fractions rather than as text. Results come back as a flag or optional with a message for the
 * user, and the functions that launch ffprobe turn exceptions into such messages. A separate group
 * names a hidden staging file beside the destination, swaps it into the export command, replaces
 * the destination on commit and sweeps up old leftovers.
 */
#include "export/output_validation.h"

#include "core/errors.h"
#include "core/file_retry.h"
#include "core/json.h"
#include "i18n/localization.h"
#include "media/media.h"
#include "media/media_values.h"
#include "media/stability.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace velmora {

namespace {

// Brings a fraction to lowest terms with the sign on the numerator, so equal values have equal
// fields: 50/2 and -50/-2 both give 25/1. The denominator must not be zero; callers rule that out
// first.
ExactRational reduced(std::int64_t num, std::int64_t den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // For a zero numerator the gcd is the denominator itself, so 0/600 becomes 0/1 and zero has a
    // single form.
    const std::int64_t g = std::gcd(num < 0 ? -num : num, den);
    return g > 1 ? ExactRational{num / g, den / g} : ExactRational{num, den};
}

// The closest fraction with a denominator of at most max_den (continued fractions).
ExactRational limited_rational(std::int64_t num, std::int64_t den, std::int64_t max_den) {
    // Small denominators are already exact enough and only need reducing; the search below runs
    // just for fractions such as 2997002997/125000000, which is 23.976023976 in lowest terms.
    if (den <= max_den) return reduced(num, den);
    // p1/q1 is the current convergent and p0/q0 the one before it. The starting values 0/1 and 1/0
    // are the usual seeds, and the first pass always yields denominator 1, so q1 is at least 1
    // when it is used as a divisor after the loop.
    std::int64_t p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    std::int64_t n = num, d = den;
    while (true) {
        const std::int64_t a = n / d;
        const std::int64_t q2 = q0 + a * q1;
        // Stops before the limit is crossed, leaving p1/q1 as the last convergent that fits. For
        // 23.976023976 and a limit of 1000000 that is 24000/1001, since the next convergent has a
        // denominator above forty million.
        if (q2 > max_den) break;
        const std::int64_t p2 = p0 + a * p1;
        p0 = p1;
        q0 = q1;
        p1 = p2;
        q1 = q2;
        const std::int64_t r = n - a * d;
        n = d;
        d = r;
        // The expansion ends when the remainder reaches zero; going on would divide by zero in the
        // next pass.
        if (d == 0) break;
    }
    // The best answer is either the last convergent or the intermediate fraction that takes as
    // many further steps towards the next one as the limit allows. k is that number of steps, so
    // q0 + k * q1 stays within max_den.
    const std::int64_t k = (max_den - q0) / q1;
    const ExactRational bound1 = reduced(p0 + k * p1, q0 + k * q1);
    const ExactRational bound2 = reduced(p1, q1);
    const long double target = static_cast<long double>(num) / den;
    const long double e1 = std::fabs(static_cast<long double>(bound1.num) / bound1.den - target);
    const long double e2 = std::fabs(static_cast<long double>(bound2.num) / bound2.den - target);
    // On a tie the convergent wins, which is the candidate with the smaller denominator.
    return e2 <= e1 ? bound2 : bound1;
}

// Folds the many ways of having no value (null, blank, "unknown", "n/a") into a single "-", so
// later code has one marker to test and two probes compare equal. Values that are not strings are
// written out as JSON text first, so the number 41 and the string "41" give the same result.
QString normalized_probe_text(const Json &value) {
    if (value.is_null()) return QStringLiteral("-");
    QString text = value.is_string() ? json_qstring(value) : QString::fromStdString(value.dump());
    text = text.trimmed().toLower();
    if (text.isEmpty() || text == QLatin1String("unknown") || text == QLatin1String("n/a")) return QStringLiteral("-");
    return text;
}

// Rewrites a rational in lowest terms so that 50/2 and 25/1 match as text. Something unreadable as
// a rational, such as 0/0, is kept as it came instead of becoming "-", so it still counts as
// present.
QString normalized_probe_rational(const Json &value) {
    const QString text = normalized_probe_text(value);
    if (text == QLatin1String("-")) return text;
    const auto rational = read_exact_rational(text);
    if (!rational) return text;
    return QStringLiteral("%1/%2").arg(rational->num).arg(rational->den);
}

QString bullet_lines(const QStringList &problems) {
    QStringList lines;
    for (const QString &problem : problems) lines << tr_format(QStringLiteral("・{0}"), problem);
    return lines.join(QLatin1Char('\n'));
}

// Runs ffprobe and returns its standard output, or throws with the message already built from
// failure_template. Callers look for that prefix to avoid adding it twice. The timeout is never
// below five seconds, whatever the caller asks for.
QString run_ffprobe_json(const QString &ffprobe_path, const QStringList &arguments, double timeout_seconds,
                         const QString &failure_template, const QString &empty_error_text) {
    QStringList command{ffprobe_path};
    command << arguments;
    const media::CompletedProcess done =
        media::run_capture_interruptibly(nullptr, command, std::max(5.0, timeout_seconds));
    if (done.exit_code != 0) {
        // A failed run may print nothing to stderr, in which case the caller's fallback text says
        // what went wrong.
        const QString error = done.stderr_text.trimmed();
        throw RuntimeError(tr_format(failure_template, error.isEmpty() ? tr(empty_error_text) : error));
    }
    return done.stdout_text;
}

// The set both removes duplicates and orders the values, so lists compare and print the same way
// regardless of the order ffprobe or the user gave them.
QStringList sorted_distinct(const QStringList &values) {
    std::set<QString> unique(values.begin(), values.end());
    QStringList out;
    for (const QString &value : unique) out << value;
    return out;
}

}  // namespace

// Accepts "30000/1001" as well as decimals such as "29.97", which becomes exactly 2997/100 without
// passing through floating point. Blank, malformed or zero-denominator input gives no value; zero
// and negative results are returned, so callers that need a positive rate must test for it.
std::optional<ExactRational> read_exact_rational(const QString &raw) {
    const QString text = raw.trimmed();
    if (text.isEmpty()) return std::nullopt;
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    // The split is at the first slash, so in "1/2/3" the second half is "2/3", fails to parse as
    // an integer and the whole text is refused.
    if (slash >= 0) {
        bool ok_num = false, ok_den = false;
        const qlonglong num = text.left(slash).trimmed().toLongLong(&ok_num);
        const qlonglong den = text.mid(slash + 1).trimmed().toLongLong(&ok_den);
        if (!ok_num || !ok_den || den == 0) return std::nullopt;
        return reduced(num, den);
    }
    // A decimal read exactly: digits before and after the point.
    static const QRegularExpression decimal(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const auto match = decimal.match(text);
    // Both digit groups are optional so that ".5" and "5." are accepted, which means an empty
    // pair, as in "." or "+", has to be refused here.
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty())) return std::nullopt;
    // Digits past the twelfth are cut off, not rounded, which keeps the denominator at 10^12 or
    // less and inside 64 bits.
    const QString fraction = match.captured(3).left(12);
    std::int64_t den = 1;
    for (qsizetype i = 0; i < fraction.size(); ++i) den *= 10;
    bool ok = false;
    const qlonglong whole = match.captured(2).isEmpty() ? 0 : match.captured(2).toLongLong(&ok);
    if (!match.captured(2).isEmpty() && !ok) return std::nullopt;
    const qlonglong part = fraction.isEmpty() ? 0 : fraction.toLongLong();
    std::int64_t num = whole * den + part;
    // The sign is applied to the combined number, because in "-0.5" the whole part is 0 and could
    // not carry it: 0 * 10 + 5 gives 5, then -5/10 reduces to -1/2.
    if (match.captured(1) == QLatin1String("-")) num = -num;
    return reduced(num, den);
}

// An empty result means the user expects nothing in particular, and the profile check skips that
// property. Entries that are only spaces are dropped so they cannot turn into an expectation that
// nothing meets.
QStringList normalized_profile_expectation(const QStringList &value) {
    QStringList cleaned;
    for (const QString &item : value) {
        const QString text = item.trimmed().toLower();
        if (!text.isEmpty()) cleaned << text;
    }
    return sorted_distinct(cleaned);
}

// Blank text means no rate is expected and gives no value, whereas text that cannot be read or is
// not positive throws, so a typing error is not mistaken for an absent expectation.
std::optional<ExactRational> parse_expected_frame_rate(const QString &value) {
    if (value.trimmed().isEmpty()) return std::nullopt;
    const auto exact = read_exact_rational(value);
    if (!exact) throw RuntimeError(tr_format(QStringLiteral("不正な予定フレームレートです: {0}"), value));
    const ExactRational rate = limited_rational(exact->num, exact->den, 1000000);
    // Tested after the denominator is limited, because a tiny positive rate can round to zero:
    // 0.0000001 becomes 0/1 here and is refused.
    if (rate.num <= 0) throw RuntimeError(tr_format(QStringLiteral("予定フレームレートは正の値である必要があります: {0}"), value));
    return rate;
}

// Ten parts per million, but at least 0.0001 fps; the floor applies below 10 fps. At 30 fps the
// margin is 0.0003, which lets 29.97 stand for 30000/1001 (about 0.00003 apart) yet still
// separates 30000/1001 from 30 (about 0.03 apart).
double frame_rate_tolerance(const ExactRational &rate) { return std::max(1.0 / 10000.0, rate.value() / 100000.0); }

QString format_frame_rate(const ExactRational &rate) {
    return QStringLiteral("%1/%2 (%3 fps)").arg(rate.num).arg(rate.den).arg(rate.value(), 0, 'f', 6);
}

// Negative lengths are shown as zero.
QString format_duration_hms(std::int64_t ms) { return media::format_ms(double(std::max<std::int64_t>(0, ms))); }

// Turns ffprobe's JSON into normalized records, throwing when something needed for comparison is
// absent: a container name, a stream list, a codec or time base, or at least one video stream.
// Blank text is read as an empty object and so ends at the missing container name.
ProbedOutput probed_output_from_json(const QString &json_text) {
    const Json root = json_text.trimmed().isEmpty() ? Json::object() : json_parse(json_text);
    if (!root.is_object()) throw RuntimeError(tr(QStringLiteral("ffprobe JSONのルートがオブジェクトではありません")));
    ProbedOutput probed;
    const Json format = root.contains("format") ? root["format"] : Json::object();
    if (!format.is_object()) throw RuntimeError(tr(QStringLiteral("ffprobe JSONにコンテナ情報がありません")));
    QStringList names;
    if (format.contains("format_name") && format["format_name"].is_string()) {
        // ffprobe names a family of formats in one comma-separated field, such as
        // "mov,mp4,m4a,3gp,3g2,mj2", so each part is kept as its own entry.
        for (const QString &name : json_qstring(format["format_name"]).split(QLatin1Char(',')))
            if (!name.trimmed().isEmpty()) names << name.trimmed().toLower();
    }
    probed.containers = sorted_distinct(names);
    if (probed.containers.isEmpty()) throw RuntimeError(tr(QStringLiteral("コンテナ形式を取得できません")));
    if (format.contains("tags") && format["tags"].is_object()) {
        // Tag keys are compared without regard to case, which a direct lookup by name could not
        // do.
        for (auto it = format["tags"].begin(); it != format["tags"].end(); ++it)
            if (QString::fromStdString(it.key()).toLower() == QLatin1String("major_brand"))
                probed.major_brand = normalized_probe_text(it.value());
    }
    probed.format_start_ms = media::_probe_seconds_to_ms(format.value("start_time", Json()));
    probed.format_duration_ms = media::_probe_seconds_to_ms(format.value("duration", Json()));
    const Json streams = root.contains("streams") ? root["streams"] : Json();
    if (!streams.is_array()) throw RuntimeError(tr(QStringLiteral("ffprobe JSONにストリーム情報がありません")));
    std::vector<std::pair<std::int64_t, ProbedStream>> indexed;
    for (const Json &stream : streams) {
        if (!stream.is_object()) continue;
        const QString type = normalized_probe_text(stream.value("codec_type", Json()));
        // Subtitle, data and other streams are dropped before the checks below, so a missing codec
        // name on one of them cannot fail the whole probe.
        if (type != QLatin1String("video") && type != QLatin1String("audio")) continue;
        // The index is needed both for ordering the records and for naming the stream in the
        // errors that follow.
        if (!stream.contains("index") || !stream["index"].is_number_integer())
            throw RuntimeError(tr(QStringLiteral("ストリーム番号を取得できません")));
        const std::int64_t index = stream["index"].get<std::int64_t>();
        ProbedStream record;
        record.type = type;
        record.codec = normalized_probe_text(stream.value("codec_name", Json()));
        const QString time_base = normalized_probe_rational(stream.value("time_base", Json()));
        // The "-" marker also covers values such as "unknown", so a codec that ffprobe could not
        // identify is refused just like a missing one.
        if (record.codec == QLatin1String("-") || time_base == QLatin1String("-"))
            throw RuntimeError(tr_format(QStringLiteral("ストリーム{0}のcodec/time_baseを取得できません"), index));
        if (type == QLatin1String("video") && normalized_probe_text(stream.value("pix_fmt", Json())) == QLatin1String("-"))
            throw RuntimeError(tr_format(QStringLiteral("映像ストリーム{0}のpix_fmtを取得できません"), index));
        const bool video = type == QLatin1String("video");
        const auto text = [&](const char *key) { return normalized_probe_text(stream.value(key, Json())); };
        // Takes a number or a numeric string, since ffprobe writes some counts, nb_frames among
        // them, as strings. Anything missing or unreadable becomes 0.
        const auto integer = [&](const char *key) -> std::int64_t {
            const Json value = stream.value(key, Json());
            if (value.is_number_integer()) return value.get<std::int64_t>();
            if (value.is_string()) return json_qstring(value).trimmed().toLongLong();
            return 0;
        };
        // Unlike the text helper, a missing value becomes an empty string here and "unknown" is
        // kept as written. The audio fields below therefore do not use the "-" marker, and code
        // comparing them must not expect it.
        const auto raw_lower = [&](const char *key) {
            const Json value = stream.value(key, Json());
            if (value.is_null()) return QString();
            return (value.is_string() ? json_qstring(value) : QString::fromStdString(value.dump())).trimmed().toLower();
        };
        record.index = index;
        record.time_base = time_base;
        record.profile = text("profile");
        record.level = text("level");
        record.codec_tag = text("codec_tag_string");
        record.r_frame_rate = normalized_probe_rational(stream.value("r_frame_rate", Json()));
        record.avg_frame_rate = normalized_probe_rational(stream.value("avg_frame_rate", Json()));
        if (video) {
            const std::int64_t frames = integer("nb_frames");
            // An unset count means the frame count is not known; zero is not stored, because the
            // integer helper also returns it for an absent or unreadable field.
            if (frames > 0) record.nb_frames = frames;
            record.pix_fmt = text("pix_fmt");
            record.field_order = text("field_order");
            record.color_range = text("color_range");
            record.color_space = text("color_space");
            record.color_transfer = text("color_transfer");
            record.color_primaries = text("color_primaries");
            record.chroma_location = text("chroma_location");
            record.width = integer("width");
            record.height = integer("height");
        } else {
            record.sample_fmt = raw_lower("sample_fmt");
            record.sample_rate = raw_lower("sample_rate");
            record.channel_layout = raw_lower("channel_layout");
            record.channels = integer("channels");
        }
        record.bits_per_raw_sample = text("bits_per_raw_sample");
        record.bits_per_sample = text("bits_per_sample");
        record.start_ms = media::_probe_seconds_to_ms(stream.value("start_time", Json()));
        record.duration_ms = media::_probe_stream_duration_ms(stream, time_base);
        // The codec's private data decides whether two chunks can share one
        // stream header: compared by digest, FLAC's per-file fields aside.
        const Json declared = stream.value("extradata_size", Json());
        std::optional<std::int64_t> declared_size;
        if (!declared.is_null()) {
            if (!declared.is_number_integer())
                throw RuntimeError(tr_format(QStringLiteral("ストリーム{0}のextradata_sizeが不正です"), index));
            declared_size = declared.get<std::int64_t>();
        }
        const Json dump = stream.value("extradata", Json());
        const QByteArray data = dump.is_string() ? decode_ffprobe_extradata(json_qstring(dump)) : QByteArray();
        // A partial dump would yield a digest for the wrong bytes, so the decoded length has to
        // equal the size ffprobe declares. Declaring 45 bytes and decoding 32, for instance,
        // throws. A missing, zero or negative size switches the comparison off.
        if (declared_size && *declared_size > 0 && *declared_size != data.size())
            throw RuntimeError(tr_format(QStringLiteral("ストリーム{0}のextradataを完全に取得できません ({1}/{2} bytes)"), index,
                                         data.size(), *declared_size));
        // The size refers to the bytes as they were dumped, while the digest is taken over the
        // canonical form returned for this codec, so the two should not be assumed to describe the
        // same bytes.
        record.extradata_size = declared_size && *declared_size > 0 ? *declared_size : data.size();
        const auto [policy, canonical] = canonical_chunk_extradata(record.codec, data);
        record.extradata_policy = policy;
        record.extradata_digest =
            canonical.isEmpty() ? QStringLiteral("-")
                                : QString::fromLatin1(QCryptographicHash::hash(canonical, QCryptographicHash::Sha256).toHex());
        indexed.emplace_back(index, record);
    }
    // Records end up in container index order whatever their order in the JSON; should two carry
    // the same index, the stable sort leaves them as listed.
    std::stable_sort(indexed.begin(), indexed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (auto &[index, record] : indexed) probed.streams.push_back(record);
    const bool has_video = std::any_of(probed.streams.begin(), probed.streams.end(),
                                       [](const ProbedStream &s) { return s.type == QLatin1String("video"); });
    if (!has_video) throw RuntimeError(tr(QStringLiteral("映像ストリームを取得できません")));
    return probed;
}

// Either a result with an empty message or no result with a message to show; exceptions thrown
// while probing or parsing do not leave this function.
std::pair<std::optional<ProbedOutput>, QString> probe_output_streams(const QString &ffprobe_path,
                                                                     const QString &media_path,
                                                                     double timeout_seconds) {
    const QString failure = QStringLiteral("チャンクの互換性検査に失敗しました: {0}");
    if (ffprobe_path.isEmpty()) return {std::nullopt, tr(QStringLiteral("チャンク互換性を検査するffprobeが設定されていません。"))};
    try {
        // The -show_data option makes ffprobe include the extradata dump that the parser hashes. A
        // new field read in probed_output_from_json must also be added to this entry list, or it
        // will look absent.
        const QString json = run_ffprobe_json(
            ffprobe_path,
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_data"), QStringLiteral("-show_entries"),
             QStringLiteral("format=format_name,start_time,duration:format_tags=major_brand:stream=index,codec_type,"
                            "codec_name,profile,level,codec_tag_string,r_frame_rate,avg_frame_rate,nb_frames,pix_fmt,"
                            "time_base,start_time,duration,duration_ts,field_order,bits_per_raw_sample,bits_per_sample,"
                            "color_range,color_space,color_transfer,color_primaries,chroma_location,extradata_size,"
                            "extradata,width,height,sample_fmt,sample_rate,channels,channel_layout:stream_tags=DURATION"),
             QStringLiteral("-of"), QStringLiteral("json"), media::ffprobe_input_argument(media_path)},
            timeout_seconds, failure, QStringLiteral("ffprobeがチャンクを確認できませんでした。"));
        return {probed_output_from_json(json), QString()};
    } catch (const std::exception &error) {
        const QString text = QString::fromUtf8(error.what());
        // Errors from the ffprobe run already carry the failure text, but parsing errors do not,
        // so the prefix is added only where it is lacking. The test works because {0} is the last
        // thing in the template, so filling it with nothing leaves just the prefix.
        if (text.startsWith(tr_format(failure, QString()))) return {std::nullopt, text};
        return {std::nullopt, tr_format(failure, text)};
    }
}

// Uses r_frame_rate, so 30000/1001 gives about 33.37 ms. A video stream with a zero or negative
// rate is passed over in favour of the next one, while an unreadable rate such as 0/0 ends the
// search without a value.
std::optional<double> video_frame_duration_ms(const ProbedOutput &probed) {
    for (const ProbedStream &stream : probed.streams) {
        if (stream.type != QLatin1String("video")) continue;
        const auto rate = read_exact_rational(stream.r_frame_rate);
        if (!rate) return std::nullopt;
        if (rate->num <= 0) continue;
        return 1000.0 / rate->value();
    }
    return std::nullopt;
}

// Allows three frames, kept between 100 and 250 ms. At 24 fps that is 125 ms, at 60 fps the 50 ms
// are raised to 100, and with no known rate 50 ms per frame gives 150. Subtracting 1e-9 keeps
// rounding noise just above 125 from becoming 126.
std::int64_t stage_duration_tolerance_ms(const ProbedOutput &probed) {
    const double frame = video_frame_duration_ms(probed).value_or(50.0);
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::ceil(frame * 3.0 - 1e-9)), 100, 250);
}

// Allows one frame of drift for each stage plus 100 ms, kept between 500 and 2000 ms. Twenty
// stages at 24 fps give 833.3 + 100, rounded up to 934; a stage count below one is treated as one.
std::int64_t final_duration_tolerance_ms(const ProbedOutput &probed, int stage_count) {
    const double frame = video_frame_duration_ms(probed).value_or(50.0);
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::ceil(frame * std::max(1, stage_count) + 100.0 - 1e-9)),
                                    500, 2000);
}

// Compares the container and each audio or video stream with the same expected length and collects
// all the problems instead of stopping at the first, so the user sees them together. A start time
// or duration that is absent counts as a problem too.
TimingCheck validate_media_timing(const ProbedOutput &probed, std::int64_t expected_duration_ms,
                                  std::int64_t tolerance_ms, bool require_video, bool require_audio) {
    const std::int64_t expected = std::max<std::int64_t>(1, expected_duration_ms);
    const std::int64_t tolerance = std::max<std::int64_t>(1, tolerance_ms);
    // Start offsets have their own limit of 100 to 250 ms, so a generous length tolerance such as
    // 934 ms still permits a start shifted by no more than 250.
    const std::int64_t start_tolerance = std::clamp<std::int64_t>(tolerance, 100, 250);
    QStringList problems;
    if (!probed.format_start_ms) {
        problems << tr(QStringLiteral("コンテナのstart_timeを取得できません"));
    } else if (std::llabs(*probed.format_start_ms) > start_tolerance) {
        problems << tr_format(QStringLiteral("コンテナstart_time: {0}ms (許容 ±{1}ms)"), *probed.format_start_ms,
                              start_tolerance);
    }
    if (!probed.format_duration_ms) {
        problems << tr(QStringLiteral("コンテナのdurationを取得できません"));
    } else if (std::llabs(*probed.format_duration_ms - expected) > tolerance) {
        problems << tr_format(QStringLiteral("コンテナduration: 予定{0}ms / 実際{1}ms (許容 ±{2}ms)"), expected,
                              *probed.format_duration_ms, tolerance);
    }
    const std::pair<QString, QString> kinds[] = {{QStringLiteral("video"), QStringLiteral("映像")},
                                                 {QStringLiteral("audio"), QStringLiteral("音声")}};
    for (const auto &[type, word] : kinds) {
        const bool required = type == QLatin1String("video") ? require_video : require_audio;
        int number = 0;
        for (const ProbedStream &stream : probed.streams) {
            if (stream.type != type) continue;
            // Counts within one kind from 1, so the message says "audio 1" in the user's language
            // rather than giving the container's stream index.
            ++number;
            const QString prefix = tr_format(QStringLiteral("{0}ストリーム{1}"), tr(word), number);
            if (!stream.start_ms) {
                problems << tr_format(QStringLiteral("{0}のstart_timeを取得できません"), prefix);
            } else if (std::llabs(*stream.start_ms) > start_tolerance) {
                problems << tr_format(QStringLiteral("{0} start_time: {1}ms (許容 ±{2}ms)"), prefix, *stream.start_ms,
                                      start_tolerance);
            }
            if (!stream.duration_ms) {
                problems << tr_format(QStringLiteral("{0}のdurationを取得できません"), prefix);
            } else if (std::llabs(*stream.duration_ms - expected) > tolerance) {
                problems << tr_format(QStringLiteral("{0} duration: 予定{1}ms / 実際{2}ms (許容 ±{3}ms)"), prefix,
                                      expected, *stream.duration_ms, tolerance);
            }
        }
        // The flags only decide whether a kind may be absent. Streams that exist are checked above
        // even when they are not required.
        if (required && number == 0) problems << tr_format(QStringLiteral("{0}ストリームがありません"), tr(word));
    }
    if (!problems.isEmpty()) return {false, bullet_lines(problems), probed.format_duration_ms};
    // The container duration can be read here without a test, since an absent one has already put
    // an entry in the problem list.
    return {true,
            tr_format(QStringLiteral("長さ検査: {0} / 許容 ±{1}ms"), format_duration_hms(*probed.format_duration_ms),
                      tolerance),
            probed.format_duration_ms};
}

// Judges the JSON alone, taking the output path only for its extension. An unreadable expected
// rate returns a failed verdict, while a JSON root that is not an object throws and is left to the
// caller. Missing sections count as empty and then show up as mismatches wherever something was
// expected.
std::pair<bool, QString> profile_check_from_json(const QString &json_text, const QString &output_path,
                                                 const OutputExpectations &expectations) {
    const QStringList container = normalized_profile_expectation(expectations.container);
    const QStringList video = normalized_profile_expectation(expectations.video_codec);
    const QStringList audio = normalized_profile_expectation(expectations.audio_codec);
    const QStringList pix = normalized_profile_expectation(expectations.pix_fmt);
    std::optional<ExactRational> rate;
    try {
        rate = parse_expected_frame_rate(expectations.frame_rate);
    } catch (const std::exception &error) {
        return {false, QString::fromUtf8(error.what())};
    }
    const Json root = json_text.trimmed().isEmpty() ? Json::object() : json_parse(json_text);
    if (!root.is_object()) throw RuntimeError(tr(QStringLiteral("ffprobe JSONのルートがオブジェクトではありません")));
    const Json format = root.contains("format") && root["format"].is_object() ? root["format"] : Json::object();
    const Json streams = root.contains("streams") && root["streams"].is_array() ? root["streams"] : Json::array();
    QStringList actual_containers, video_codecs, audio_codecs, pix_fmts, video_rates;
    if (format.contains("format_name") && format["format_name"].is_string())
        for (const QString &name : json_qstring(format["format_name"]).split(QLatin1Char(',')))
            if (!name.trimmed().isEmpty()) actual_containers << name.trimmed().toLower();
    for (const Json &stream : streams) {
        if (!stream.is_object()) continue;
        const QString type = QString::fromStdString(stream.value("codec_type", std::string()));
        const QString codec = QString::fromStdString(stream.value("codec_name", std::string())).trimmed().toLower();
        if (type == QLatin1String("video")) {
            if (!codec.isEmpty()) video_codecs << codec;
            const QString fmt = QString::fromStdString(stream.value("pix_fmt", std::string())).trimmed().toLower();
            if (!fmt.isEmpty()) pix_fmts << fmt;
            // Added even when empty, so that the position in this list matches the number of the
            // video stream in the messages below.
            video_rates << QString::fromStdString(stream.value("avg_frame_rate", std::string()));
        } else if (type == QLatin1String("audio") && !codec.isEmpty()) {
            audio_codecs << codec;
        }
    }
    QStringList problems;
    const auto joined_or = [](const QStringList &values, const QString &none) {
        const QStringList sorted = sorted_distinct(values);
        return sorted.isEmpty() ? tr(none) : sorted.join(QStringLiteral(", "));
    };
    if (!container.isEmpty()) {
        QStringList wanted;
        std::set<QString> suffixes;
        for (const QString &name : container) {
            // ffprobe reports these files as "matroska,webm", so the everyday name has to be
            // translated before comparing.
            const QString canonical = name == QLatin1String("mkv") ? QStringLiteral("matroska") : name;
            wanted << canonical;
            // ffprobe gives mp4 and mov files the same list of format names, so the container
            // comparison cannot tell them apart; the file extension does. Only the names handled
            // here contribute accepted extensions, so a further container needs its own entry.
            if (canonical == QLatin1String("mp4")) suffixes.insert({QStringLiteral(".mp4"), QStringLiteral(".m4v")});
            if (canonical == QLatin1String("mov")) suffixes.insert(QStringLiteral(".mov"));
            if (canonical == QLatin1String("matroska")) suffixes.insert(QStringLiteral(".mkv"));
        }
        // One name in common is enough, because a single file is reported under several format
        // names.
        const bool shared = std::any_of(wanted.begin(), wanted.end(),
                                        [&](const QString &w) { return actual_containers.contains(w); });
        if (!shared)
            problems << tr_format(QStringLiteral("コンテナ: 予定 {0} / 実際 {1}"), container.join(QStringLiteral(", ")),
                                  joined_or(actual_containers, QStringLiteral("不明")));
        const QString suffix = QFileInfo(output_path).suffix().isEmpty()
                                   ? QString()
                                   : QLatin1Char('.') + QFileInfo(output_path).suffix().toLower();
        if (!suffixes.count(suffix)) {
            QStringList listed(suffixes.begin(), suffixes.end());
            problems << tr_format(QStringLiteral("拡張子: 予定 {0} / 実際 {1}"), listed.join(QStringLiteral(", ")),
                                  suffix.isEmpty() ? tr(QStringLiteral("なし")) : suffix);
        }
    }
    const std::tuple<QString, QStringList, QStringList> sets[] = {
        {QStringLiteral("映像コーデック"), video, video_codecs},
        {QStringLiteral("音声コーデック"), audio, audio_codecs},
        {QStringLiteral("ピクセル形式"), pix, pix_fmts}};
    for (const auto &[label, wanted, actual] : sets) {
        if (wanted.isEmpty()) continue;
        // A lambda cannot capture a structured binding in C++17, so it captures this ordinary
        // reference instead.
        const QStringList &wanted_set = wanted;
        const bool outside =
            std::any_of(actual.begin(), actual.end(), [&wanted_set](const QString &a) { return !wanted_set.contains(a); });
        // The expected list is a set of permitted values: every stream has to fall within it, but
        // not every permitted value has to occur. With h264 and hevc expected, h264 alone passes,
        // while h264 beside mjpeg fails. Having no stream of the kind fails as well.
        if (actual.isEmpty() || outside)
            problems << tr_format(QStringLiteral("{0}: 予定 {1} / 実際 {2}"), tr(label), wanted.join(QStringLiteral(", ")),
                                  joined_or(actual, QStringLiteral("なし")));
    }
    QStringList measured_rates;
    if (rate) {
        if (video_rates.isEmpty()) problems << tr(QStringLiteral("フレームレート: 検証する映像ストリームがありません"));
        for (int i = 0; i < video_rates.size(); ++i) {
            const auto measured = read_exact_rational(video_rates[i]);
            // A stream reported as 0/0 has no usable average rate and is listed as a mismatch with
            // its raw text, since there is no number to compare.
            if (!measured || measured->num <= 0) {
                problems << tr_format(QStringLiteral("フレームレート（映像{0}）: 予定 {1} / 実際 avg_frame_rate={2}"), i + 1,
                                      format_frame_rate(*rate),
                                      video_rates[i].isEmpty() ? tr(QStringLiteral("不明")) : video_rates[i]);
                continue;
            }
            measured_rates << QStringLiteral("%1/%2").arg(measured->num).arg(measured->den);
            const double tolerance = frame_rate_tolerance(*rate);
            // Each video stream is measured by its average rate. With 30 expected, 30000/1001 is
            // off by about 0.03 against a margin of 0.0003 and is reported.
            if (std::fabs(measured->value() - rate->value()) > tolerance)
                problems << tr_format(QStringLiteral("フレームレート（映像{0}）: 予定 {1} / 実際 {2} / 許容 ±{3} fps"), i + 1,
                                      format_frame_rate(*rate), format_frame_rate(*measured),
                                      QString::number(tolerance, 'f', 6));
        }
    }
    if (!problems.isEmpty())
        return {false, tr(QStringLiteral("書き出し後のプロファイル検査で不一致を検出しました。")) + QLatin1Char('\n') +
                           bullet_lines(problems)};
    const auto summary = [](const QStringList &values) {
        const QStringList sorted = sorted_distinct(values);
        return sorted.isEmpty() ? QStringLiteral("-") : sorted.join(QLatin1Char(','));
    };
    return {true, tr(QStringLiteral("プロファイル検査: ")) +
                      QStringList{QStringLiteral("container=") + summary(actual_containers),
                                  QStringLiteral("video=") + summary(video_codecs),
                                  QStringLiteral("audio=") + summary(audio_codecs),
                                  QStringLiteral("pix_fmt=") + summary(pix_fmts),
                                  QStringLiteral("avg_fps=") +
                                      (measured_rates.isEmpty() ? QStringLiteral("-") : measured_rates.join(QLatin1Char(',')))}
                          .join(QStringLiteral(" / "))};
}

// Checks the expectations before launching anything: a malformed rate is reported at once, and
// with nothing expected the result is a pass with an empty message, even if no ffprobe is
// configured. Keep that order, or users without expectations would need ffprobe.
std::pair<bool, QString> validate_export_profile_expectations(const QString &ffprobe_path, const QString &output_path,
                                                              const OutputExpectations &expectations,
                                                              double timeout_seconds) {
    try {
        (void)parse_expected_frame_rate(expectations.frame_rate);
    } catch (const std::exception &error) {
        return {false, QString::fromUtf8(error.what())};
    }
    if (normalized_profile_expectation(expectations.container).isEmpty() &&
        normalized_profile_expectation(expectations.video_codec).isEmpty() &&
        normalized_profile_expectation(expectations.audio_codec).isEmpty() &&
        normalized_profile_expectation(expectations.pix_fmt).isEmpty() && expectations.frame_rate.trimmed().isEmpty())
        return {true, QString()};
    if (ffprobe_path.isEmpty()) return {false, tr(QStringLiteral("書き出しプロファイルを検証するffprobeが設定されていません。"))};
    const QString failure = QStringLiteral("書き出し後のプロファイル検査に失敗しました: {0}");
    try {
        const QString json = run_ffprobe_json(
            ffprobe_path,
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
             QStringLiteral("format=format_name:stream=codec_type,codec_name,pix_fmt,avg_frame_rate"),
             QStringLiteral("-of"), QStringLiteral("json"), media::ffprobe_input_argument(output_path)},
            timeout_seconds, failure, QStringLiteral("ffprobeが出力形式を確認できませんでした。"));
        return profile_check_from_json(json, output_path, expectations);
    } catch (const std::exception &error) {
        const QString text = QString::fromUtf8(error.what());
        // Same prefix test as in probe_output_streams, so the failure text is not shown twice.
        if (text.startsWith(tr_format(failure, QString()))) return {false, text};
        return {false, tr_format(failure, text)};
    }
}

// Builds a command that decodes the audio and video and discards the result through the null
// muxer. -xerror makes ffmpeg stop with an error on damaged data, the question marks let a file
// lack one kind of stream, and progress goes to standard output so that standard error holds only
// errors.
QStringList full_decode_validation_command(const QString &ffmpeg_path, const QString &media_path) {
    return {ffmpeg_path,          QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-loglevel"),
            QStringLiteral("error"), QStringLiteral("-xerror"),   QStringLiteral("-i"),       media_path,
            QStringLiteral("-map"), QStringLiteral("0:v?"),       QStringLiteral("-map"),     QStringLiteral("0:a?"),
            QStringLiteral("-progress"), QStringLiteral("pipe:1"), QStringLiteral("-nostats"), QStringLiteral("-f"),
            QStringLiteral("null"), QStringLiteral("-")};
}

// Names the staging file in the destination's own folder, so the final replacement does not have
// to cross file systems. For clip.mp4 the name is a dot, "clip", ".velmora-", 32 hex digits and
// ".partial.mp4". The real extension stays last because ffmpeg picks the output format from it.
// remove_abandoned_export_staging recognises this exact shape, so change the two together.
QString transactional_export_path(const QString &destination) {
    const QFileInfo info(destination);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = suffix.isEmpty() ? info.fileName() : info.fileName().chopped(suffix.size());
    // Id128 writes the identifier without braces or hyphens, which gives the 32 lowercase digits
    // the clean-up pattern expects.
    const QString hex = QUuid::createUuid().toString(QUuid::Id128).toLower();
    return info.dir().filePath(QLatin1Char('.') + stem + QStringLiteral(".velmora-") + hex + QStringLiteral(".partial") + suffix);
}

namespace {
QString bound_output_path_key(const QString &text) {
    // An empty argument must stay empty; resolved against the current folder it would become that
    // folder's path.
    if (text.isEmpty()) return text;
    // On this platform paths compare case-sensitively; Windows folds case and separators.
    QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(text));
#ifdef Q_OS_WIN
    absolute = absolute.toLower();
#endif
    return absolute;
}
}  // namespace

// Returns the command with its output redirected to the staging file, or the unchanged command and
// false when no argument names the destination. On false the command would not write the staging
// file, so there would be nothing to commit.
std::pair<QStringList, bool> bind_export_command_output(const QStringList &command, const QString &destination,
                                                        const QString &staging_path) {
    const QString key = bound_output_path_key(destination);
    QStringList bound = command;
    // Searches from the end and replaces a single match, because ffmpeg takes its output after the
    // inputs; an earlier argument with the same path is left as it is. Both sides are made
    // absolute first, so "out/../clip.mp4" matches "clip.mp4" in the current folder.
    for (qsizetype i = bound.size() - 1; i >= 0; --i) {
        if (bound_output_path_key(bound[i]) == key) {
            bound[i] = staging_path;
            return {bound, true};
        }
    }
    return {command, false};
}

// Call this once the export and its checks are finished, as success puts the staging file in the
// destination's place. The tests come first so that a missing or empty result leaves an existing
// destination alone.
std::pair<bool, QString> commit_export_output(const QString &staging_path, const QString &destination) {
    const auto stat = media::stat_file(staging_path);
    const QFileInfo info(staging_path);
    // isFile follows symbolic links, so a link has to be excluded by its own test.
    if (!info.exists() || !info.isFile() || info.isSymLink() || info.size() <= 0 || !stat)
        return {false, tr(QStringLiteral("書き出し完了ファイルが見つからないため、保存先を変更しませんでした。"))};
    if (!replace_with_retry(staging_path, destination))
        return {false, tr(QStringLiteral("書き出し完了ファイルを保存先へ確定できませんでした。既存のファイルは変更していません。"))};
    return {true, QString()};
}

// Deletes staging files left by exports that never reached the commit and returns how many were
// really removed; a file that cannot be deleted is simply not counted. The age limit should exceed
// the longest pause between writes of a running export, whose staging file matches the same
// pattern.
int remove_abandoned_export_staging(const QString &folder, double older_than_seconds) {
    // The last group is optional because a destination without an extension gives a name that ends
    // in ".partial".
    static const QRegularExpression name(QStringLiteral("^\\..*\\.velmora-[0-9a-f]{32}\\.partial(\\.[^.]*)?$"));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    int removed = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || !entry.isFile() || !name.match(entry.fileName()).hasMatch()) continue;
        // With a limit of 3600 seconds, a file changed less than 3,600,000 ms ago is kept. A
        // modification time in the future gives a negative age and is kept too, provided the limit
        // is not negative.
        if (entry.lastModified().toUTC().msecsTo(now) < older_than_seconds * 1000.0) continue;
        if (QFile::remove(entry.absoluteFilePath())) ++removed;
    }
    return removed;
}

}  // namespace velmora
