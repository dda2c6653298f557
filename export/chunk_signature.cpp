// The chunk concat signature: what makes two chunk files joinable by stream
// copy, how it is written in export.log and how two signatures differ.
#include "export/output_validation.h"

#include "core/errors.h"
#include "i18n/localization.h"

#include <QRegularExpression>

#include <functional>

namespace velmora {

namespace {

// A missing number prints as "-", so a value that was not reported can be told apart from a real 0
// in the log.
QString chunksig_number(const std::optional<std::int64_t> &value) {
    return value ? QString::number(*value) : QStringLiteral("-");
}

// One matching name is enough, because ffprobe reports this demuxer family as a list of aliases.
// The match is case-sensitive. The comparison below uses the result to decide whether the major
// brand matters.
bool chunksig_is_iso_media(const QStringList &containers) {
    static const QStringList iso = {QStringLiteral("3g2"), QStringLiteral("3gp"), QStringLiteral("m4a"),
                                    QStringLiteral("mj2"), QStringLiteral("mov"), QStringLiteral("mp4")};
    return std::any_of(containers.begin(), containers.end(), [](const QString &name) { return iso.contains(name); });
}

// Gives ('mov', 'mp4') for two names and () for an empty list, so an empty container list is still
// visible in the difference text.
QString chunksig_container_list(const QStringList &containers) {
    QStringList quoted;
    for (const QString &name : containers) quoted << QLatin1Char('\'') + name + QLatin1Char('\'');
    return QLatin1Char('(') + quoted.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace

// Turns a hex dump with rows such as "00000000: 0164 001f  .d.." into raw bytes, here 01 64 00 1f.
// Rows without a colon are skipped, and empty text gives an empty array. One malformed row throws,
// so the caller never gets a partly decoded result.
QByteArray decode_ffprobe_extradata(const QString &text) {
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    static const QRegularExpression blank(QStringLiteral("\\s"));
    QByteArray bytes;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0) continue;
        QString hex = line.mid(colon + 1).trimmed();
        // The printable column follows a gap of two or more blanks and may itself contain hex
        // digits. It has to be cut off before the single blanks between the byte groups are
        // removed, since after that the gap could no longer be found.
        const QRegularExpressionMatch cut = gap.match(hex);
        if (cut.hasMatch()) hex.truncate(cut.capturedStart());
        hex.remove(blank);
        if (hex.isEmpty()) continue;
        // QByteArray::fromHex skips characters that are not hex digits without reporting them, so
        // the row is checked first. An odd digit count is refused too, because it would leave half
        // a byte.
        bool valid = hex.size() % 2 == 0;
        for (const QChar c : hex)
            if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 127) valid = false;
        // Shown inside the chunk check's message: translated like the probe's other refusals.
        if (!valid) throw RuntimeError(velmora::tr(QStringLiteral("ffprobeのextradataを16進データとして解釈できません")));
        bytes += QByteArray::fromHex(hex.toLatin1());
    }
    return bytes;
}

// Returns a policy name together with the bytes to compare. Other codecs, and FLAC data that is
// not 34 bytes long, pass through unchanged as "exact". A 34-byte FLAC block is reduced to 12
// bytes, the 4 that stay plus the 8 masked ones.
std::pair<QString, QByteArray> canonical_chunk_extradata(const QString &codec, const QByteArray &data) {
    if (codec != QLatin1String("flac") || data.size() != 34) return {QStringLiteral("exact"), data};
    // STREAMINFO: block sizes (0..3) stay; bytes 10..17 hold the sample rate,
    // channels and bits per sample above the 36-bit total sample count,
    // which is cleared.  Frame size extremes and the MD5 differ per chunk.
    quint64 packed = 0;
    // The quint8 cast matters where char is signed: a byte such as 0xF0 would otherwise be
    // sign-extended and set all the higher bits of the packed value.
    for (int i = 10; i < 18; ++i) packed = (packed << 8) | quint8(data[i]);
    // The mask has the low 36 bits clear, so the upper 28 bits survive: 20 for the sample rate, 3
    // for the channels and 5 for the sample size.
    packed &= ~((quint64(1) << 36) - 1);
    QByteArray canonical = data.left(4);
    // Writes the most significant byte first, the same order in which the loop above read them.
    for (int shift = 56; shift >= 0; shift -= 8) canonical += char((packed >> shift) & 0xff);
    return {QStringLiteral("flac-streaminfo-static"), canonical};
}

// Builds text for the log; chunks are judged by the comparison below, not by this string. It also
// shows frame counts, start times and durations, which the comparison leaves out because they may
// differ between chunks that can still be joined.
QString chunk_concat_signature_summary(const ChunkConcatSignature &signature) {
    QStringList streams;
    for (const ProbedStream &s : signature.streams) {
        streams << QString::number(s.index) + u':' + s.type + u':' + s.codec + QStringLiteral(":profile=") + s.profile +
                       QStringLiteral(":tag=") + s.codec_tag + QStringLiteral(":pix=") + s.pix_fmt + QStringLiteral(":fps=") +
                       s.r_frame_rate + QStringLiteral(":avg_fps=") + s.avg_frame_rate + QStringLiteral(":frames=") +
                       chunksig_number(s.nb_frames) + QStringLiteral(":tb=") + s.time_base + QStringLiteral(":start=") +
                       chunksig_number(s.start_ms) + QStringLiteral("ms:duration=") + chunksig_number(s.duration_ms) +
                       QStringLiteral("ms:extra=") + s.extradata_policy + u'/' + QString::number(s.extradata_size) + u'/' +
                       s.extradata_digest.left(12);
    }
    return QStringLiteral("container=") +
           (signature.containers.isEmpty() ? QStringLiteral("-") : signature.containers.join(u',')) +
           QStringLiteral(" brand=") + signature.major_brand + QStringLiteral(" start=") +
           chunksig_number(signature.format_start_ms) + QStringLiteral("ms duration=") +
           chunksig_number(signature.format_duration_ms) + QStringLiteral("ms streams=") +
           (streams.isEmpty() ? QStringLiteral("-") : streams.join(u';'));
}

// Collects all differences instead of stopping at the first, so one failed chunk gives a complete
// report. Streams are paired by position and their values compared as text, so rates of 30/1 and
// 60/2 would count as different.
std::pair<bool, QString> compare_chunk_concat_signatures(const ChunkConcatSignature &reference,
                                                         const ChunkConcatSignature &candidate) {
    QStringList differences;
    if (reference.containers != candidate.containers)
        differences << QStringLiteral("container: ") + chunksig_container_list(reference.containers) + QStringLiteral(" -> ") +
                           chunksig_container_list(candidate.containers);
    // The brand counts when both sides belong to the ISO family. If just one side does, the
    // container lists already differ and that is reported above.
    if (chunksig_is_iso_media(reference.containers) && chunksig_is_iso_media(candidate.containers) &&
        reference.major_brand != candidate.major_brand)
        differences << QStringLiteral("major_brand: ") + reference.major_brand + QStringLiteral(" -> ") + candidate.major_brand;
    if (reference.streams.size() != candidate.streams.size())
        differences << QStringLiteral("stream_count: %1 -> %2").arg(reference.streams.size()).arg(candidate.streams.size());
    using Field = std::function<QString(const ProbedStream &)>;
    // Wraps a member pointer in a function that returns text, so numeric and string fields can
    // share one table and one comparison loop.
    const auto num = [](std::int64_t ProbedStream::*member) {
        return Field([member](const ProbedStream &s) { return QString::number(s.*member); });
    };
    const auto txt = [](QString ProbedStream::*member) { return Field([member](const ProbedStream &s) { return s.*member; }); };
    const std::vector<std::pair<const char *, Field>> fields = {
        {"index", num(&ProbedStream::index)},
        {"type", txt(&ProbedStream::type)},
        {"codec", txt(&ProbedStream::codec)},
        {"profile", txt(&ProbedStream::profile)},
        {"level", txt(&ProbedStream::level)},
        {"codec_tag", txt(&ProbedStream::codec_tag)},
        {"r_frame_rate", txt(&ProbedStream::r_frame_rate)},
        {"avg_frame_rate", txt(&ProbedStream::avg_frame_rate)},
        {"pix_fmt", txt(&ProbedStream::pix_fmt)},
        {"time_base", txt(&ProbedStream::time_base)},
        {"field_order", txt(&ProbedStream::field_order)},
        {"bits_per_raw_sample", txt(&ProbedStream::bits_per_raw_sample)},
        {"bits_per_sample", txt(&ProbedStream::bits_per_sample)},
        {"color_range", txt(&ProbedStream::color_range)},
        {"color_space", txt(&ProbedStream::color_space)},
        {"color_transfer", txt(&ProbedStream::color_transfer)},
        {"color_primaries", txt(&ProbedStream::color_primaries)},
        {"chroma_location", txt(&ProbedStream::chroma_location)},
        {"width", num(&ProbedStream::width)},
        {"height", num(&ProbedStream::height)},
        {"sample_fmt", txt(&ProbedStream::sample_fmt)},
        {"sample_rate", txt(&ProbedStream::sample_rate)},
        {"channels", num(&ProbedStream::channels)},
        {"channel_layout", txt(&ProbedStream::channel_layout)},
        {"extradata_size", num(&ProbedStream::extradata_size)},
        {"extradata_policy", txt(&ProbedStream::extradata_policy)},
        {"extradata_digest", Field([](const ProbedStream &s) { return s.extradata_digest.left(12); })},
    };
    // The shorter list sets the limit, which keeps both lookups in range. Surplus streams show up
    // in the stream_count line alone.
    const std::size_t pairs = std::min(reference.streams.size(), candidate.streams.size());
    for (std::size_t position = 0; position < pairs; ++position) {
        for (const auto &[name, read] : fields) {
            const QString before = read(reference.streams[position]);
            const QString after = read(candidate.streams[position]);
            if (before != after)
                differences << QStringLiteral("stream[%1].").arg(position) + QLatin1String(name) + QStringLiteral(": ") +
                                   before + QStringLiteral(" -> ") + after;
        }
    }
    // A match returns an empty message, and the caller logs its own "match" text for it.
    if (differences.isEmpty()) return {true, QString()};
    QStringList lines;
    for (const QString &difference : differences) lines << tr_format(QStringLiteral("・{0}"), difference);
    return {false, lines.join(u'\n')};
}

// Checks the average rate of each video stream against the planned rate. A planned rate that
// cannot be parsed fails with the parser's own message, so a bad setting is not mistaken for
// having no setting.
std::pair<bool, QString> validate_signature_frame_rate(const ChunkConcatSignature &signature,
                                                       const QString &expected_frame_rate) {
    std::optional<ExactRational> expected;
    try {
        expected = parse_expected_frame_rate(expected_frame_rate);
    } catch (const Error &error) {
        return {false, error.message()};
    }
    // No planned rate means there is nothing to check. The empty message lets the caller log the
    // check as skipped.
    if (!expected) return {true, QString()};
    const double tolerance = frame_rate_tolerance(*expected);
    QStringList problems, measured;
    // Counts video streams from 1 for the messages. It is not the stream index: a first video
    // stream with index 2 is still reported as number 1.
    int number = 0;
    for (const ProbedStream &stream : signature.streams) {
        if (stream.type != QLatin1String("video")) continue;
        ++number;
        const auto rate = read_exact_rational(stream.avg_frame_rate);
        // A rate that is zero or negative is handled like one that cannot be read. Both are
        // recorded as problems, and the loop goes on so later streams are reported too.
        if (!rate || rate->num <= 0) {
            const QString raw = stream.avg_frame_rate == QLatin1String("-") ? QString() : stream.avg_frame_rate;
            problems << tr_format(QStringLiteral("映像ストリーム{0}: avg_frame_rate={1}"), number,
                                  raw.isEmpty() ? velmora::tr(QStringLiteral("不明")) : raw);
            continue;
        }
        measured << format_frame_rate(*rate);
        // A difference exactly equal to the tolerance still passes.
        if (std::abs(rate->value() - expected->value()) > tolerance)
            problems << tr_format(QStringLiteral("映像ストリーム{0}: 予定 {1} / 実際 {2} / 許容 ±{3} fps"), number,
                                  format_frame_rate(*expected), format_frame_rate(*rate),
                                  QString::number(tolerance, 'f', 6));
    }
    // Without this test a file with no video stream would leave the problem list empty and pass.
    if (number == 0) return {false, velmora::tr(QStringLiteral("予定フレームレートを検証する映像ストリームがありません。"))};
    if (!problems.isEmpty()) {
        QStringList lines;
        for (const QString &problem : problems) lines << tr_format(QStringLiteral("・{0}"), problem);
        return {false, velmora::tr(QStringLiteral("フレームレート検査で不一致を検出しました。")) + u'\n' + lines.join(u'\n')};
    }
    return {true, tr_format(QStringLiteral("フレームレート検査: 予定 {0} / 実際 {1} / 許容 ±{2} fps"), format_frame_rate(*expected),
                            measured.join(QStringLiteral(", ")), QString::number(tolerance, 'f', 6))};
}

}  // namespace velmora
