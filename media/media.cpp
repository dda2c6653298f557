/*
 * Turns ffprobe's JSON into a VideoInfo and finds where a source's packets really end. A probe
 * runs the command, parses its output and hands it to _media_info_from_probe_payload, which fixes
 * the material's origin first, then the duration against it, then the stream details. Times are
 * whole milliseconds, and most unreadable fields become absent, zero or empty instead of failing
 * the probe. The packet check is a separate run: probes leave content_end_pending set and
 * check_content_end clears it. The probe workers turn exceptions into failed signals and stay
 * silent once interrupted.
 */
#include "media/media.h"

#include "core/numeric.h"
#include "core/resource_utils.h"
#include "media/media_limits.h"

#include <QDebug>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <set>
#include <system_error>
#include <vector>

#include <sys/stat.h>

namespace velmora::media {
namespace {

using i128 = __int128;

// The pointer leads into the given object and is good only while that object lives unchanged. Null
// covers both a missing key and a value that is not an object; a key holding JSON null still gives
// a pointer.
const Json *member(const Json &object, const char *key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A JSON value as the text ffprobe printed: texts as they are, numbers in
// decimal; null, booleans and containers have no text.
std::optional<QString> text_of(const Json *value) {
    if (!value) return std::nullopt;
    if (value->is_string()) return QString::fromStdString(value->get<std::string>());
    if (value->is_number_integer()) {
        // Read as unsigned first: a value above the signed range would otherwise print as a
        // negative number.
        if (value->is_number_unsigned()) return QString::number(value->get<std::uint64_t>());
        return QString::number(value->get<std::int64_t>());
    }
    // Seventeen significant digits are enough to give back the same double when the text is read
    // again.
    if (value->is_number_float()) return QString::number(value->get<double>(), 'g', 17);
    return std::nullopt;
}

QString text_or_empty(const Json *value) { return text_of(value).value_or(QString()); }

bool is_codec_type(const Json &stream, const char *type) {
    const Json *value = member(stream, "codec_type");
    return value && value->is_string() && value->get<std::string>() == type;
}

// A decimal number (optional sign, fraction and exponent) as a real.
std::optional<double> read_decimal(const QString &text) {
    static const QRegularExpression re(QStringLiteral("\\A[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\z"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// A finite real from a JSON number or a decimal text.
std::optional<double> read_finite(const Json *value) {
    if (!value) return std::nullopt;
    std::optional<double> v;
    if (value->is_number()) {
        v = value->get<double>();
    } else if (value->is_string()) {
        v = read_decimal(QString::fromStdString(value->get<std::string>()));
    }
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// An integer from a JSON integer, an integral real or an integral text.
std::optional<std::int64_t> read_integer(const Json *value) {
    if (!value) return std::nullopt;
    if (value->is_number_integer()) {
        // An unsigned value above the signed range is held at INT64_MAX instead of turning
        // negative.
        if (value->is_number_unsigned()) return std::int64_t(std::min<std::uint64_t>(value->get<std::uint64_t>(), INT64_MAX));
        return value->get<std::int64_t>();
    }
    if (value->is_number_float()) {
        const double v = value->get<double>();
        if (!std::isfinite(v)) return std::nullopt;
        // A fraction is cut towards zero, so 47.9 reads as 47, and a real too large for the type
        // is held at its limit.
        return saturating_int64(std::trunc(v));
    }
    if (value->is_string()) {
        static const QRegularExpression re(QStringLiteral("\\A[+-]?\\d+\\z"));
        const QString t = QString::fromStdString(value->get<std::string>()).trimmed();
        if (!re.match(t).hasMatch()) return std::nullopt;
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        // Digits beyond 64 bits give nothing here, where an oversized JSON number is held at the
        // limit.
        if (!ok) return std::nullopt;
        return v;
    }
    return std::nullopt;
}

std::int64_t integer_or_zero(const Json *value) { return read_integer(value).value_or(0); }

// An exact fraction read from a text: an integer, "a/b", or a decimal with
// an optional exponent.  None when unreadable, too large, or the
// denominator is 0.
struct Fraction {
    // read_fraction hands it out with a positive denominator and the sign in the numerator, though
    // not reduced to lowest terms.
    i128 numerator = 0;
    i128 denominator = 1;
};

// Low enough that the next step, value * 10 plus a digit, still fits in 127 bits, so the test
// after each digit comes before any overflow.
constexpr i128 FRACTION_LIMIT = i128(1) << 100;

std::optional<i128> read_big_integer(const QString &text) {
    static const QRegularExpression re(QStringLiteral("\\A[+-]?\\d+\\z"));
    // Also guarantees that a sign can stand only in front and that the other characters are the
    // digits 0 to 9, which the loop relies on when it subtracts u'0'.
    if (!re.match(text).hasMatch()) return std::nullopt;
    i128 value = 0;
    bool negative = false;
    for (QChar c : text) {
        if (c == u'-') {
            negative = true;
            continue;
        }
        if (c == u'+') continue;
        value = value * 10 + (c.unicode() - u'0');
        // Tested on the magnitude, before the sign is applied, so positive and negative numbers
        // have the same limit.
        if (value > FRACTION_LIMIT) return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<Fraction> read_fraction(const QString &raw) {
    const QString text = raw.trimmed();
    const qsizetype slash = text.indexOf(u'/');
    // Two integers around a slash, as in ffprobe's time bases: "1/90000" is kept exactly. Decimals
    // on either side of the slash are refused.
    if (slash >= 0) {
        const auto n = read_big_integer(text.left(slash).trimmed());
        const auto d = read_big_integer(text.mid(slash + 1).trimmed());
        if (!n || !d || *d == 0) return std::nullopt;
        Fraction f{*n, *d};
        // Moves the sign up, so "1/-25" becomes -1/25.
        if (f.denominator < 0) {
            f.numerator = -f.numerator;
            f.denominator = -f.denominator;
        }
        return f;
    }
    static const QRegularExpression re(QStringLiteral("\\A([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d+))?\\z"));
    const QRegularExpressionMatch m = re.match(text);
    // Every part of the pattern is optional, so an empty text or a lone "." would match; at least
    // one digit is required here.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) return std::nullopt;
    // The digits on both sides of the point are read as one integer and the point becomes a power
    // of ten. "12.50e1" gives 1250 with a scale of 1 - 2 = -1, hence 1250/10.
    const auto digits = read_big_integer(m.captured(2) + m.captured(3));
    if (!digits) return std::nullopt;
    bool ok = true;
    const int exponent = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt(&ok);
    const int scale = exponent - int(m.captured(3).size());
    // 10 to the 30th is still below FRACTION_LIMIT, so the power fits and the division in the test
    // below never yields 0.
    if (!ok || scale > 30 || scale < -30) return std::nullopt;
    Fraction f{*digits, 1};
    i128 power = 1;
    for (int i = 0; i < std::abs(scale); ++i) power *= 10;
    if (scale >= 0) {
        // Compared by division before multiplying, so the product cannot pass the limit.
        if (f.numerator > FRACTION_LIMIT / power) return std::nullopt;
        f.numerator *= power;
    } else {
        f.denominator = power;
    }
    // The digits were read without their sign, so the limit tests saw the magnitude; the sign goes
    // on last.
    if (m.captured(1) == QLatin1String("-")) f.numerator = -f.numerator;
    return f;
}

// duration_ts × time base × 1000 as an exact fraction, to the nearest
// millisecond (via a real, halves to even).
std::optional<std::int64_t> duration_from_timestamps(const Json &stream, const QString &time_base) {
    const Json *ts_value = member(stream, "duration_ts");
    const std::optional<QString> ts_text = text_of(ts_value);
    // A duration_ts of 90090 with a time base of 1/90000 gives 90090 * 1000 / 90000 = 1001 ms.
    if (!ts_text) return std::nullopt;
    const QString ts = ts_text->trimmed();
    const QString tb = time_base.trimmed();
    if (ts.isEmpty() || ts == QLatin1String("N/A")) return std::nullopt;
    if (tb.isEmpty() || tb == QLatin1String("-") || tb == QLatin1String("0/0")) return std::nullopt;
    const auto a = read_fraction(ts);
    const auto b = read_fraction(tb);
    if (!a || !b) return std::nullopt;
    i128 numerator = 0, denominator = 0;
    // Each factor may reach 100 bits, so a product can overflow even 128. In that case the value
    // is worked out in long double, which gives up exactness but still gives an answer.
    if (__builtin_mul_overflow(a->numerator, b->numerator, &numerator) ||
        __builtin_mul_overflow(numerator, i128(1000), &numerator) ||
        __builtin_mul_overflow(a->denominator, b->denominator, &denominator)) {
        const long double value =
            (long double)a->numerator * (long double)b->numerator * 1000.0L / ((long double)a->denominator * (long double)b->denominator);
        return round_half_even_int(double(value));
    }
    // The whole part and the remainder are converted apart, so only the last step is rounded. Both
    // are cut towards zero and share a sign, so negative values add up correctly too.
    const i128 whole = numerator / denominator;
    const i128 rest = numerator % denominator;
    const double value = double(whole) + double(rest) / double(denominator);
    return round_half_even_int(value);
}

// Milliseconds of a stream's or the container's start_time.
std::optional<std::int64_t> start_ms(const Json &object) { return _probe_seconds_to_ms(object.is_object() ? object.value("start_time", Json()) : Json()); }

QString time_base_of(const Json &stream) { return text_or_empty(member(stream, "time_base")); }

// The stream's positive length in milliseconds, or 0.
std::int64_t positive_stream_duration_ms(const Json &stream) {
    // The sources are tried from the most direct to the least: the duration field, then
    // duration_ts, then a tag. A value of zero or less does not stop the search. The stream must
    // be a JSON object, which stream_set has already ensured for its entries.
    if (const auto seconds = _probe_seconds_to_ms(stream.value("duration", Json())); seconds && *seconds > 0) {
        return *seconds;
    }
    if (const auto ts = duration_from_timestamps(stream, time_base_of(stream)); ts && *ts > 0) return *ts;
    const Json *tags = member(stream, "tags");
    if (tags && tags->is_object()) {
        for (auto it = tags->begin(); it != tags->end(); ++it) {
            if (QString::fromStdString(it.key()).toCaseFolded() != QLatin1String("duration")) continue;
            const auto tag = _probe_duration_tag_to_ms(it.value());
            if (!tag || *tag <= 0) continue;
            const auto start = start_ms(stream);
            // The tag is treated as an end time on the stream's own clock, so the start is taken
            // off: a tag of 10 s with a start of 500 ms gives 9500 ms, and a start of -20 ms gives
            // 10020 ms. A start at or past the tag leaves the tag as it is.
            if (start && *start != 0 && *start < *tag) return *tag - *start;
            return *tag;
        }
    }
    return 0;
}

// Holds pointers into the streams array of the probe's JSON, so that array must outlive the set
// and stay unchanged.
struct StreamSet {
    std::vector<const Json *> all;
    std::vector<const Json *> audio;
    const Json *first_video = nullptr;
};

StreamSet stream_set(const Json &streams) {
    StreamSet set;
    for (const Json &stream : streams) {
        // Entries that are not objects are dropped here, so the functions that take a StreamSet
        // can use its streams as objects.
        if (!stream.is_object()) continue;
        set.all.push_back(&stream);
        if (is_codec_type(stream, "audio")) set.audio.push_back(&stream);
        if (!set.first_video && is_codec_type(stream, "video")) set.first_video = &stream;
    }
    return set;
}

// Picks the moment on the file's clock that becomes 0 ms of the material. For a video this is the
// first video stream's start, then the container's, then the earliest start of a counted stream,
// and 0 when none is stated. If the video starts at 1.400 s and the sound at 1.380 s, the origin
// is 1400 and the sound begins at -20 ms.
std::int64_t material_origin_ms(const StreamSet &streams, const Json &format, ProbeKind kind) {
    if (kind == ProbeKind::Video && streams.first_video) {
        if (const auto start = start_ms(*streams.first_video)) return *start;
    }
    if (const auto container = start_ms(format)) return *container;
    std::optional<std::int64_t> earliest;
    for (const Json *stream : streams.all) {
        // In an audio probe a video stream, such as a cover picture, has no say in the origin.
        const bool counted = is_codec_type(*stream, "audio") || (kind == ProbeKind::Video && is_codec_type(*stream, "video"));
        if (!counted) continue;
        if (const auto start = start_ms(*stream)) earliest = earliest ? std::min(*earliest, *start) : *start;
    }
    return earliest.value_or(0);
}

std::int64_t stream_start_on_material(const Json &stream, std::int64_t origin) {
    const auto start = start_ms(stream);
    // A stream without a stated start is taken to begin at the origin. The subtraction saturates,
    // since both times come from the file.
    return start ? sat_sub(*start, origin) : 0;
}

// Weighs the container's stated duration against the furthest end of any audio or video stream,
// measured from the origin. Either may be missing; 0 comes back when neither gives a length, and
// the caller then refuses the file.
std::int64_t material_duration_ms(const StreamSet &streams, const Json &format, std::int64_t origin) {
    std::int64_t d = 0;
    if (const auto container = _probe_seconds_to_ms(format.is_object() ? format.value("duration", Json()) : Json());
        container && *container > 0) {
        d = *container;
    }
    std::optional<std::int64_t> extent;
    for (const Json *stream : streams.all) {
        if (!is_codec_type(*stream, "audio") && !is_codec_type(*stream, "video")) continue;
        const std::int64_t length = positive_stream_duration_ms(*stream);
        if (length <= 0) continue;
        // An end, not a length: a stream of 5000 ms that starts 300 ms after the origin reaches
        // 5300.
        const std::int64_t end = sat_add(stream_start_on_material(*stream, origin), length);
        extent = extent ? std::max(*extent, end) : end;
    }
    const std::int64_t e = extent.value_or(0);
    if (d > 0 && e > 0) {
        // A container duration that lies closer to the streams once the
        // origin is taken off is an end time on the absolute clock.
        const std::int64_t rebased = sat_sub(d, origin);
        // With d = 70000, an origin of 10000 and streams ending at 60000, the rebased 60000 is
        // nearer to the streams and replaces d. With d = 60000 the rebased 50000 is further off
        // and d stays. The distances are taken in double so the differences cannot overflow.
        if (rebased > 0 && std::abs(double(rebased) - double(e)) < std::abs(double(d) - double(e))) d = rebased;
    } else if (d > 0 && e == 0 && origin < 0) {
        // No stream states a length and the material begins before the clock's zero, so the part
        // before zero is added: 5000 with an origin of -200 gives 5200.
        d = sat_sub(d, origin);
    }
    // Never shorter than the longest stream, so no stream runs past the end of the material.
    if (e > 0) d = std::max(d, e);
    return d;
}

// Timecode labels of one object: "NDF" for ":" before the frames, "DF" for
// ";", "." or ",".
void collect_timecode_modes(const Json *object, std::set<QString> &modes) {
    // Only the separator before the frames is captured: "01:00:00;00" counts as drop frame and
    // "01:00:00:00" as non-drop. Text of any other shape says nothing about the mode.
    static const QRegularExpression pattern(QStringLiteral("\\A\\d+:[0-5]\\d:[0-5]\\d([:;.,])[0-5]\\d\\z"));
    // Accepts null, so callers can pass a member that may be absent.
    if (!object || !object->is_object()) return;
    for (auto it = object->begin(); it != object->end(); ++it) {
        if (QString::fromStdString(it.key()).trimmed().toCaseFolded() != QLatin1String("timecode")) continue;
        if (!it.value().is_string()) continue;
        const QRegularExpressionMatch m = pattern.match(QString::fromStdString(it.value().get<std::string>()).trimmed());
        if (!m.hasMatch()) continue;
        modes.insert(m.captured(1) == QLatin1String(":") ? QStringLiteral("NDF") : QStringLiteral("DF"));
    }
}

// A stream can carry its timecode in its tags, in a field of its own or in side data; all three
// are gathered so that a contradiction between them shows.
void collect_stream_timecode_modes(const Json &stream, std::set<QString> &modes) {
    collect_timecode_modes(member(stream, "tags"), modes);
    collect_timecode_modes(&stream, modes);
    if (const Json *side = member(stream, "side_data_list"); side && side->is_array()) {
        for (const Json &entry : *side) collect_timecode_modes(&entry, modes);
    }
}

QString source_timecode_mode(const StreamSet &streams, const Json &format) {
    std::set<QString> modes;
    if (streams.first_video) collect_stream_timecode_modes(*streams.first_video, modes);
    for (const Json *stream : streams.all) {
        if (!is_codec_type(*stream, "data")) continue;
        const QString tag = text_or_empty(member(*stream, "codec_tag_string")).trimmed().toCaseFolded();
        const QString name = text_or_empty(member(*stream, "codec_name")).trimmed().toCaseFolded();
        // Other data streams may hold unrelated fields; only a timecode track is asked.
        if (tag == QLatin1String("tmcd") || name == QLatin1String("tmcd")) collect_stream_timecode_modes(*stream, modes);
    }
    collect_timecode_modes(member(format, "tags"), modes);
    // The mode is named only when every label found agrees. No label, or both kinds together,
    // gives an empty text.
    return modes.size() == 1 ? *modes.begin() : QString();
}

// Brings an angle into the range above -180 up to and including 180, so each orientation has one
// value: 270 becomes -90, and -180 becomes 180.
double normalise_rotation(double value) {
    double r = std::fmod(value, 360.0);
    if (r <= -180.0) r += 360.0;
    if (r > 180.0) r -= 360.0;
    for (double snap : {-180.0, -90.0, 0.0, 90.0, 180.0}) {
        // Angles within a hundredth of a degree of a quarter turn become exact, which takes out
        // rounding noise from the matrix. -179.995 snaps to -180 and is given as 180.
        if (std::abs(r - snap) <= 0.01) return snap == -180.0 ? 180.0 : snap;
    }
    return r;
}

double display_matrix_rotation(const Json &video) {
    const Json *side = member(video, "side_data_list");
    if (!side || !side->is_array()) return 0.0;
    for (const Json &entry : *side) {
        if (!entry.is_object()) continue;
        const QString type = text_or_empty(member(entry, "side_data_type")).trimmed().toCaseFolded();
        if (!type.contains(QLatin1String("display matrix"))) continue;
        // The first display matrix with a readable angle decides; one without is passed over, and
        // 0 is the answer when none has one.
        if (const auto rotation = read_finite(member(entry, "rotation"))) return normalise_rotation(*rotation);
    }
    return 0.0;
}

CompletedProcess run_probe_once(QThread *owner, const QString &ffprobe_path, const QString &input_path, double timeout) {
    return run_capture_interruptibly(owner, probe_command(ffprobe_path, input_path), timeout);
}

// ffprobe's own words (English, with its internals) are for the log: the
// user reads that the file could not be read, in the interface's language.
// The log is standard error, which the launcher keeps in the session's
// media log.
void log_probe_failure(const QString &input_path, const QString &detail) {
    qWarning().noquote() << QStringLiteral("media probe failed: %1: %2").arg(input_path, detail);
}

VideoInfo info_from_completed(const CompletedProcess &completed, const QString &input_path, ProbeKind kind,
                              bool empty_is_object) {
    if (completed.exit_code != 0) {
        const QString text = completed.stderr_text.trimmed();
        // With nothing on standard error there is nothing to log, and the message says only that
        // the probe failed.
        if (text.isEmpty()) throw RuntimeError(QString::fromUtf8(PROBE_FAILED_TEXT));
        log_probe_failure(input_path, text);
        throw RuntimeError(QString::fromUtf8(PROBE_UNREADABLE_TEXT));
    }
    Json payload;
    try {
        // Only the retrying probe sets empty_is_object. Its empty output skips the parser and then
        // fails for want of a streams array, so it ends in the same unreadable-file text.
        payload = (empty_is_object && completed.stdout_bytes.isEmpty())
                      ? Json::object()
                      : json_parse(std::string_view(completed.stdout_bytes.constData(), size_t(completed.stdout_bytes.size())));
    } catch (const JsonParseError &error) {
        log_probe_failure(input_path, QString::fromUtf8(error.what()));
        // Thrown again as the same type, with the offset kept and the parser's wording replaced by
        // text for the user.
        throw JsonParseError(PROBE_UNREADABLE_TEXT, error.offset());
    }
    return _media_info_from_probe_payload(payload, kind);
}

}  // namespace

// "-v error" keeps standard error to actual errors, so info_from_completed can log that text as
// the reason for a failed run.
QStringList probe_command(const QString &ffprobe_path, const QString &input_path) {
    return {ffprobe_path,
            QStringLiteral("-v"),
            QStringLiteral("error"),
            QStringLiteral("-show_entries"),
            QString::fromLatin1(_VIDEO_PROBE_SHOW_ENTRIES),
            QStringLiteral("-of"),
            QStringLiteral("json"),
            ffprobe_input_argument(input_path)};
}

std::optional<FileStat> stat_file(const QString &path) {
    struct stat info {};
    // stat follows links, so the result describes the target: a link to a regular file counts as
    // regular. An empty path, like one that cannot be read, gives nothing.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    FileStat result;
    result.regular = S_ISREG(info.st_mode);
    result.size = info.st_size;
    // Saturates instead of wrapping if the file carries an extreme modification time.
    result.mtime_ns = sat_add(sat_mul(std::int64_t(info.st_mtim.tv_sec), 1000000000), std::int64_t(info.st_mtim.tv_nsec));
    return result;
}

// Keeps ffprobe away from pipes, devices and folders, where reading could wait without end. A path
// that cannot be examined passes, which leaves it to ffprobe to report the missing file.
void ensure_probe_input_is_regular(const QString &input_path) {
    const auto info = stat_file(input_path);
    if (info && !info->regular) throw RuntimeError(PROBE_NOT_REGULAR_TEXT);
}

// Also serves start times, so zero and negative results are valid and callers that need a length
// must test for it. "12.345" gives 12345; a text such as "N/A" gives nothing.
std::optional<std::int64_t> _probe_seconds_to_ms(const Json &value) {
    std::optional<double> seconds;
    if (value.is_number()) {
        seconds = value.get<double>();
    } else if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
        const QString lower = text.toLower();
        if (lower.isEmpty() || lower == QLatin1String("inf") || lower == QLatin1String("nan") ||
            lower == QLatin1String("n/a") || lower == QLatin1String("-inf")) {
            return std::nullopt;
        }
        seconds = read_decimal(text);
    }
    if (!seconds || !std::isfinite(*seconds)) return std::nullopt;
    return round_half_even_int(*seconds * 1000.0);
}

// Reads "00:01:02.500" as 62.5 s, hence 62500 ms. A leading minus applies to the whole time, not
// to the hours alone.
std::optional<std::int64_t> _probe_duration_tag_to_ms(const Json &value) {
    if (!value.is_string()) return std::nullopt;
    static const QRegularExpression re(QStringLiteral("\\A(-)?(\\d+):(\\d{2}):(\\d{2}(?:\\.\\d+)?)\\z"));
    const QRegularExpressionMatch m = re.match(QString::fromStdString(value.get<std::string>()).trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const double hours = m.captured(2).toDouble();
    const double minutes = m.captured(3).toDouble();
    const double seconds = m.captured(4).toDouble();
    double total = hours * 3600.0 + minutes * 60.0 + seconds;
    if (!m.captured(1).isEmpty()) total = -total;
    return round_half_even_int(total * 1000.0);
}

// Returns the first readable value even when it is zero or negative, and takes a tag as it stands
// without subtracting the start; positive_stream_duration_ms does neither.
std::optional<std::int64_t> _probe_stream_duration_ms(const Json &stream, const QString &time_base) {
    if (!stream.is_object()) return std::nullopt;
    if (const auto seconds = _probe_seconds_to_ms(stream.value("duration", Json()))) return seconds;
    if (const auto ts = duration_from_timestamps(stream, time_base)) return ts;
    const Json *tags = member(stream, "tags");
    if (!tags || !tags->is_object()) return std::nullopt;
    for (auto it = tags->begin(); it != tags->end(); ++it) {
        if (QString::fromStdString(it.key()).toUpper() == QLatin1String("DURATION")) {
            // The first tag of that name decides, even if its value cannot be read.
            return _probe_duration_tag_to_ms(it.value());
        }
    }
    return std::nullopt;
}

// Builds the whole result or throws. The order of the tests decides which message the user sees:
// no stream list, no video, no audio, no duration, and last the limits on what may be opened.
VideoInfo _media_info_from_probe_payload(const Json &payload, ProbeKind kind) {
    const Json *streams_value = member(payload, "streams");
    if (!streams_value || !streams_value->is_array()) throw RuntimeError(PROBE_UNREADABLE_TEXT);
    const StreamSet streams = stream_set(*streams_value);
    if (kind == ProbeKind::Video && !streams.first_video) throw RuntimeError(PROBE_NO_VIDEO_TEXT);

    const Json *format_value = member(payload, "format");
    // A missing or malformed format becomes an empty object, and the streams alone then supply the
    // times.
    const Json format = format_value && format_value->is_object() ? *format_value : Json::object();
    const std::int64_t origin = material_origin_ms(streams, format, kind);
    const std::int64_t duration = material_duration_ms(streams, format, origin);

    VideoInfo info;
    for (const Json *stream : streams.audio) {
        AudioStreamInfo audio;
        // Its place among the audio streams, counted from 0, the way ffmpeg's "0:a:N" counts.
        // stream_index below is the place among all streams, and the two must not be swapped.
        audio.ordinal = info.audio_streams.size();
        audio.stream_index = integer_or_zero(member(*stream, "index"));
        audio.codec = text_or_empty(member(*stream, "codec_name"));
        audio.channels = integer_or_zero(member(*stream, "channels"));
        audio.sample_rate = integer_or_zero(member(*stream, "sample_rate"));
        audio.start_time_ms = stream_start_on_material(*stream, origin);
        const std::int64_t length = positive_stream_duration_ms(*stream);
        // A stream without a length is taken to run to the end of the material: with a duration of
        // 10000 and a start at 400 it gets 9600. The floor of 1 keeps the length positive if the
        // start lies past the end.
        audio.duration_ms = length > 0 ? length : std::max<std::int64_t>(1, sat_sub(duration, audio.start_time_ms));
        if (const Json *tags = member(*stream, "tags"); tags && tags->is_object()) {
            audio.language = text_or_empty(member(*tags, "language"));
            audio.title = text_or_empty(member(*tags, "title"));
        }
        info.audio_streams.append(audio);
    }
    // Only an audio probe insists on sound; a silent video passes with has_audio false.
    if (kind == ProbeKind::Audio && info.audio_streams.isEmpty()) throw RuntimeError(PROBE_NO_AUDIO_TEXT);
    if (duration <= 0) throw RuntimeError(PROBE_NO_DURATION_TEXT);

    info.duration_ms = duration;
    info.has_audio = !info.audio_streams.isEmpty();
    info.timeline_origin_ms = origin;
    if (kind == ProbeKind::Video) {
        const Json &video = *streams.first_video;
        const auto width = read_integer(member(video, "width"));
        const auto height = read_integer(member(video, "height"));
        // One dimension alone is of no use, so if either is unreadable both become 0.
        const std::int64_t coded_width = width && height ? std::max<std::int64_t>(0, *width) : 0;
        const std::int64_t coded_height = width && height ? std::max<std::int64_t>(0, *height) : 0;
        info.coded_width = coded_width;
        info.coded_height = coded_height;
        info.fps = parse_fps(text_or_empty(member(video, "r_frame_rate")));
        info.source_timecode_mode = source_timecode_mode(streams, format);
        info.source_rotation_degrees = display_matrix_rotation(video);
        info.pixel_format = text_or_empty(member(video, "pix_fmt"));
        // ffprobe leaves out the tags a stream does not state; older
        // versions wrote "unknown" for them.
        const auto tag = [&](const char *name) {
            const QString value = text_or_empty(member(video, name));
            return value == QLatin1String("unknown") ? QString() : value;
        };
        info.color_space = tag("color_space");
        info.color_range = tag("color_range");
        // Width and height change places only for an odd number of quarter turns. -90 gives one
        // turn, so 1920x1080 is shown as 1080x1920; 180 gives two and stays; 45 lies far from any
        // quarter turn and stays. The absolute value is needed because fmod of a negative count is
        // itself negative.
        const double quarter_turns = round_half_even(info.source_rotation_degrees / 90.0);
        const bool swap = std::abs(info.source_rotation_degrees - 90.0 * quarter_turns) <= 0.5 &&
                          std::fmod(std::abs(quarter_turns), 2.0) == 1.0;
        info.width = swap ? coded_height : coded_width;
        info.height = swap ? coded_width : coded_height;
    }
    // Comes last because it judges the finished info.
    if (const std::optional<QString> refusal = probed_source_refusal(info)) throw RuntimeError(*refusal);
    return info;
}

// Each line holds a packet's time and duration in seconds. The furthest end is kept, not the last
// line's, because packets come in decoding order and a later line may be shown earlier.
// "9.960000,0.040000" gives 10000 ms.
std::optional<std::int64_t> packet_end_ms_from_csv(const QByteArray &csv) {
    std::optional<double> end_seconds;
    for (const QByteArray &line : csv.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        // Blank lines, such as the one after the final line break, have a single field and are
        // skipped.
        if (fields.size() < 2) continue;
        bool pts_ok = false;
        bool duration_ok = false;
        const double pts = fields[0].toDouble(&pts_ok);
        double duration = fields[1].toDouble(&duration_ok);
        if (!pts_ok || !std::isfinite(pts)) continue;
        // A packet without a usable duration still counts, up to its own start time.
        if (!duration_ok || !std::isfinite(duration) || duration < 0.0) duration = 0.0;
        // Seeded with the first packet itself, not with 0, so a stream lying wholly before zero is
        // recognised by the test below.
        end_seconds = std::max(end_seconds.value_or(pts + duration), pts + duration);
    }
    if (!end_seconds || *end_seconds < 0.0) return std::nullopt;
    return std::int64_t(std::nearbyint(*end_seconds * 1000.0));
}

// Half a second of difference is tolerated, since stated durations are often a little off. For a
// stated 10000 ms an end at 9500 is accepted and one at 9499 counts as early.
bool source_ends_early(std::int64_t stated_ms, std::int64_t content_end_ms) {
    return stated_ms > 0 && content_end_ms >= 0 && content_end_ms + 500 < stated_ms;
}

std::optional<std::int64_t> probe_content_end_ms(QThread *owner, const QString &ffprobe_path, const QString &input_path,
                                                 std::int64_t stated_ms, double timeout) {
    // Without a stated duration there is neither a place to seek to nor anything to compare with.
    if (stated_ms <= 0) return std::nullopt;
    const auto packets_command = [&](const QStringList &interval) {
        return QStringList{ffprobe_path, QStringLiteral("-v"), QStringLiteral("error")} + interval +
               QStringList{QStringLiteral("-show_entries"), QStringLiteral("packet=pts_time,duration_time"), QStringLiteral("-of"),
                           QStringLiteral("csv=p=0"), ffprobe_input_argument(input_path)};
    };
    try {
        // ffprobe seeks to the key frame before the last second and reads to
        // the end: one group of pictures on a whole file.  A cut file makes
        // ffprobe complain but still list what it read.
        const double start = std::max<double>(0.0, double(stated_ms - 1000) / 1000.0);
        // For a stated 10000 ms the interval is "9.000%", meaning from there to the end; a source
        // shorter than a second is read from 0.
        const CompletedProcess tail = run_capture_interruptibly(
            owner, packets_command({QStringLiteral("-read_intervals"), QString::number(start, 'f', 3) + u'%'}), timeout);
        if (const std::optional<std::int64_t> end = packet_end_ms_from_csv(tail.stdout_bytes)) return end;
        // Nothing there: the index points past the end of the data.  Only
        // such a file pays for a read from its start, which stops where its
        // data does.
        return packet_end_ms_from_csv(run_capture_interruptibly(owner, packets_command({}), timeout).stdout_bytes);
    } catch (const InterruptedError &) {
        // Passed on before the general handler can see it: a cancelled check must not look like
        // one that found nothing.
        throw;
    } catch (const std::exception &) {
        // A timeout or a process that cannot start leaves the end unknown, which callers treat as
        // no early end.
        return std::nullopt;
    }
}

std::int64_t read_early_content_end_ms(QThread *owner, const QString &ffprobe_path, const QString &input_path,
                                       std::int64_t stated_ms, double timeout) {
    const std::optional<std::int64_t> end = probe_content_end_ms(owner, ffprobe_path, input_path, stated_ms, timeout);
    // 0 means that the source is whole or that its end could not be found. An early end at 0 ms is
    // therefore given as 1, so it stays distinct from that answer.
    return end && source_ends_early(stated_ms, *end) ? std::max<std::int64_t>(1, *end) : 0;
}

void check_content_end(QThread *owner, const QString &ffprobe_path, const QString &input_path, VideoInfo &info,
                       double timeout) {
    info.content_end_ms = read_early_content_end_ms(owner, ffprobe_path, input_path, info.duration_ms, timeout);
    // Cleared only after the read has returned; an interruption leaves the check marked as still
    // to do.
    info.content_end_pending = false;
}

namespace {

// Blocks the calling thread and has no owner thread through which to be interrupted, so the
// timeout is what bounds it. It makes a single attempt and leaves the packet check to the caller.
VideoInfo probe_sync(const QString &ffprobe_path, const QString &input_path, double timeout, ProbeKind kind) {
    ensure_probe_input_is_regular(input_path);
    VideoInfo info = info_from_completed(run_probe_once(nullptr, ffprobe_path, input_path, timeout), input_path, kind, false);
    info.content_end_pending = true;
    return info;
}

}  // namespace

VideoInfo probe_video(const QString &ffprobe_path, const QString &input_path, double timeout) {
    return probe_sync(ffprobe_path, input_path, timeout, ProbeKind::Video);
}

VideoInfo probe_audio(const QString &ffprobe_path, const QString &input_path, double timeout) {
    return probe_sync(ffprobe_path, input_path, timeout, ProbeKind::Audio);
}

VideoInfo _run_probe_with_retry(QThread *owner, const QString &ffprobe_path, const QString &input_path,
                                ProbeKind kind, double first_timeout, double retry_timeout,
                                const std::function<void(const QString &)> &on_waiting) {
    // Done once, ahead of both attempts.
    ensure_probe_input_is_regular(input_path);
    CompletedProcess completed;
    try {
        completed = run_probe_once(owner, ffprobe_path, input_path, first_timeout);
    } catch (const ProcessTimeoutError &) {
        // Only a timeout leads to a second attempt; other errors go straight to the caller. If the
        // worker was cancelled while waiting, it stops here without showing the notice or starting
        // ffprobe again.
        if (owner && owner->isInterruptionRequested()) throw InterruptedError();
        if (on_waiting) on_waiting(QString::fromUtf8(PROBE_WAITING_TEXT));
        try {
            completed = run_probe_once(owner, ffprobe_path, input_path, retry_timeout);
        } catch (const ProcessTimeoutError &) {
            // The second timeout is final and is given as text for the user instead of the process
            // error.
            throw RuntimeError(PROBE_RETRY_TIMEOUT_TEXT);
        }
    }
    VideoInfo info = info_from_completed(completed, input_path, kind, true);
    // Where its packets end is read later (ContentEndWorker), so that an
    // import waits for one ffprobe run only.
    info.content_end_pending = true;
    return info;
}

// ---------------------------------------------------------------------------
// Engine programs

QString app_root() { return engines::application_root(); }

std::optional<engines::EnginePaths> default_engine_resolver(engines::EngineKind kind, const QString &root, bool frozen,
                                                            bool allow_source_path) {
    return engines::resolve_engine_paths(kind, root, frozen, allow_source_path);
}

std::optional<QString> find_binary(const QString &name, const EngineResolver &resolver) {
    // Other names are refused, so this cannot be used to look up arbitrary programs.
    if (name != QLatin1String("ffmpeg") && name != QLatin1String("ffprobe")) return std::nullopt;
    if (!resolver) return std::nullopt;
    std::optional<engines::EnginePaths> engine;
    try {
        const bool packaged = running_packaged();
        // A packaged program passes false for the last argument, so the source path is allowed
        // only when running unpackaged.
        engine = resolver(engines::EngineKind::LGPL, app_root(), packaged, !packaged);
    } catch (const ValueError &) {
        // These three kinds of error mean that no engine is available, the same answer as an empty
        // result; anything else goes on to the caller.
        return std::nullopt;
    } catch (const IoError &) {
        return std::nullopt;
    } catch (const std::system_error &) {
        return std::nullopt;
    }
    // The resolver can be supplied by the caller, so its answer is checked: the engine must be of
    // the kind asked for, and the program must be an existing regular file.
    if (!engine || engine->kind != engines::EngineKind::LGPL) return std::nullopt;
    const QString path = name == QLatin1String("ffmpeg") ? engine->ffmpeg : engine->ffprobe;
    const auto info = stat_file(path);
    if (!info || !info->regular) return std::nullopt;
    return path;
}

// ---------------------------------------------------------------------------
// Workers

ProbeWorkerBase::ProbeWorkerBase(const QString &ffprobe_path, const QString &input_path, QObject *parent)
    : QThread(parent), ffprobe_path_(ffprobe_path), input_path_(input_path) {}

// The waits are atomic, so another thread may set them. A run reads both when its probe begins,
// and later changes do not affect it.
void ProbeWorkerBase::set_waits(double first_timeout_seconds, double retry_timeout_seconds) {
    first_timeout_.store(first_timeout_seconds);
    retry_timeout_.store(retry_timeout_seconds);
}

// Gives a result only for a run that succeeded and was not interrupted, and the caller then emits
// its own signal. Failures go through emit_failed, because the workers' failed signals take
// different arguments; an interrupted run reports nothing.
std::optional<VideoInfo> ProbeWorkerBase::_run_probe(ProbeKind kind,
                                                     const std::function<void(const QString &)> &emit_failed) {
    try {
        VideoInfo info = _run_probe_with_retry(this, ffprobe_path_, input_path_, kind, first_timeout_.load(),
                                               retry_timeout_.load(),
                                               [this](const QString &notice) { Q_EMIT waiting(notice); });
        // The probe may finish just as the cancel arrives; its result is dropped so that nothing
        // follows a cancel.
        if (isInterruptionRequested()) return std::nullopt;
        _mark_worker_run_completed(this);
        return info;
    } catch (const InterruptedError &) {
        return std::nullopt;
    } catch (const std::exception &e) {
        // Cancelling can make the child fail in some other way, so the flag is asked before the
        // error is reported.
        if (!isInterruptionRequested()) {
            _mark_worker_run_completed(this);
            emit_failed(QString::fromUtf8(e.what()));
        }
        return std::nullopt;
    }
}

ProbeWorker::ProbeWorker(const QString &ffprobe_path, const QString &input_path, QObject *parent)
    : ProbeWorkerBase(ffprobe_path, input_path, parent) {}

void ProbeWorker::run() {
    if (auto info = _run_probe(ProbeKind::Video, [this](const QString &message) { Q_EMIT failed(message); })) {
        Q_EMIT succeeded(*info);
    }
}

// Any kind other than "audio" is taken as "video", so kind_ and the signals carry one of these two
// texts.
MediaProbeWorker::MediaProbeWorker(const QString &ffprobe_path, const QString &input_path, const QString &kind,
                                   const QString &token, QObject *parent)
    : ProbeWorkerBase(ffprobe_path, input_path, parent),
      kind_(kind == QLatin1String("audio") ? QStringLiteral("audio") : QStringLiteral("video")),
      token_(token) {}

void MediaProbeWorker::run() {
    const ProbeKind kind = kind_ == QLatin1String("audio") ? ProbeKind::Audio : ProbeKind::Video;
    if (auto info = _run_probe(kind, [this](const QString &message) { Q_EMIT failed(token_, kind_, message); })) {
        // The token and the kind come back with the result, so a receiver can match it to its
        // request when several workers run at once.
        Q_EMIT succeeded(token_, kind_, *info);
    }
}

ContentEndWorker::ContentEndWorker(const QString &ffprobe_path, const QString &input_path, std::int64_t stated_ms,
                                   const QString &token, QObject *parent)
    : QThread(parent), ffprobe_path_(ffprobe_path), input_path_(input_path), stated_ms_(stated_ms), token_(token) {}

// Errors other than an interruption have already become "unknown" in probe_content_end_ms, so
// there is no failed signal: checked carries 0 both for a whole source and for one whose end could
// not be read.
void ContentEndWorker::run() {
    try {
        const std::int64_t end = read_early_content_end_ms(this, ffprobe_path_, input_path_, stated_ms_, timeout_.load());
        // A cancel that arrives after the last read still suppresses the answer.
        if (isInterruptionRequested()) return;
        _mark_worker_run_completed(this);
        Q_EMIT checked(token_, end);
    } catch (const InterruptedError &) {
    }
}

}  // namespace velmora::media
