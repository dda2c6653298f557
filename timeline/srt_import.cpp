/*
 * Turns a subtitle file into placed time ranges in three steps that share no state.
 * read_subtitle_text refuses unsuitable or oversized files and passes the bytes to
 * decode_subtitle_bytes, which tries strict UTF-8 before code page 932. parse_srt_entries cuts the
 * text into blocks and reads each timing line through parse_srt_timestamp, catching its ValueError
 * so that one bad time costs one block. place_srt_cues then shifts the cues by an offset and cuts
 * them to the sequence's length.
 */
#include "timeline/srt_import.h"

#include "core/errors.h"
#include "i18n/localization.h"
#include "media/media_import.h"
#include "project/project_invariants.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace velmora::timeline {

namespace {

// A whole number as the SRT fields hold it: surrounding white space and
// one leading sign allowed, ASCII digits only; none on anything else or
// on overflow.
std::optional<std::int64_t> srt_integer(const QString &given) {
    const QString text = given.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    if (i >= text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9') return std::nullopt;
        // The magnitude grows as a non-negative number, so the negation at the end cannot
        // overflow; the smallest 64-bit value is refused in exchange.
        if (__builtin_mul_overflow(value, std::int64_t(10), &value) ||
            __builtin_add_overflow(value, std::int64_t(c.unicode() - u'0'), &value))
            return std::nullopt;
    }
    return negative ? -value : value;
}

// a * factor + b, none on overflow.
std::optional<std::int64_t> srt_scaled_sum(std::int64_t a, std::int64_t factor, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_mul_overflow(a, factor, &out) || __builtin_add_overflow(out, b, &out)) return std::nullopt;
    return out;
}

std::optional<QString> srt_decode_iconv(const QByteArray &bytes, const char *encoding) {
    iconv_t converter = iconv_open("UTF-8", encoding);
    if (converter == iconv_t(-1)) return std::nullopt;
    struct Closer {
        iconv_t handle;
        ~Closer() { iconv_close(handle); }
    } closer{converter};
    // Three bytes per input byte fit a one-byte half-width katakana, which takes three in UTF-8.
    // The extra 16 keep the size above zero for empty input, so that doubling it can help.
    std::string out(std::size_t(bytes.size()) * 3 + 16, '\0');
    char *in_ptr = const_cast<char *>(bytes.constData());
    std::size_t in_left = std::size_t(bytes.size());
    std::size_t written = 0;
    while (true) {
        char *out_ptr = out.data() + written;
        std::size_t out_left = out.size() - written;
        // The final call (no input left) flushes any pending shift state.
        const std::size_t result = in_left > 0 ? iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left)
                                               : iconv(converter, nullptr, nullptr, &out_ptr, &out_left);
        written = std::size_t(out_ptr - out.data());
        if (result != std::size_t(-1)) {
            if (in_left == 0) break;
            continue;
        }
        // An invalid or cut-off sequence is no code page 932 text.
        if (errno != E2BIG) return std::nullopt;
        // Only a full output gets here. iconv has already moved in_ptr and in_left past what it
        // converted, so the next pass resumes there and repeats nothing.
        out.resize(out.size() * 2);
    }
    return QString::fromUtf8(out.data(), qsizetype(written));
}

}  // namespace

SubtitleRead read_subtitle_text(const QString &path) {
    SubtitleRead read;
    const QFileInfo info(path);
    // Opening a pipe would wait for a writer; a device or a folder is no file.
    if (info.exists() && !info.isFile()) {
        read.error = tr_format(QString::fromUtf8(media::NOT_REGULAR_FILE_TEXT), path);
        return read;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = file.errorString();
        return read;
    }
    const auto too_large = [&read](qint64 size) {
        read.error = tr_format(SRT_TOO_LARGE_TEXT, QString::number(double(size) / (1024.0 * 1024.0), 'f', 1),
                               SRT_MAX_FILE_BYTES / (1024 * 1024));
    };
    if (file.size() > SRT_MAX_FILE_BYTES) {
        too_large(file.size());
        return read;
    }
    // A file that grew since its size was read is refused all the same.
    const QByteArray bytes = file.read(SRT_MAX_FILE_BYTES + 1);
    // read() gives empty bytes for a failure as well as for an empty file; the error state tells
    // them apart.
    if (file.error() != QFileDevice::NoError) {
        read.error = file.errorString();
        return read;
    }
    // The read stops one byte past the limit, so a longer result proves the file too large without
    // loading the rest of it.
    if (bytes.size() > SRT_MAX_FILE_BYTES) {
        too_large(bytes.size());
        return read;
    }
    read.text = decode_subtitle_bytes(bytes);
    return read;
}

std::optional<QString> decode_cp932(const QByteArray &bytes) {
    if (std::optional<QString> text = srt_decode_iconv(bytes, "CP932")) return text;
    return srt_decode_iconv(bytes, "SHIFT_JIS");
}

QString decode_subtitle_bytes(const QByteArray &bytes) {
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // further call.
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = strict.decode(bytes);
    if (!strict.hasError()) {
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        return text;
    }
    // The order matters: UTF-8 bytes can often be read as code page 932 and yield wrong
    // characters, while Japanese text in code page 932 rarely passes the strict UTF-8 test.
    if (std::optional<QString> cp932 = decode_cp932(bytes)) return *cp932;
    // Neither reads cleanly: UTF-8 with replacement characters.
    return QString::fromUtf8(bytes);
}

std::int64_t parse_srt_timestamp(const QString &given) {
    const auto refuse = [&given]() -> std::int64_t { throw ValueError(SRT_TIME_ERROR_PREFIX + given); };
    QString text = given.trimmed();
    text.replace(u'.', u',');
    const QStringList fields = text.split(u':');
    if (fields.size() != 3) return refuse();
    const QStringList pieces = fields[2].split(u',');
    // The fraction counts as decimals, not as a number of milliseconds: "5" becomes 500, "1234"
    // becomes 123 and a missing one 000.
    const QString fraction = (pieces.size() > 1 ? pieces[1] : QStringLiteral("0")).leftJustified(3, u'0', true);
    const std::optional<std::int64_t> hours = srt_integer(fields[0]);
    const std::optional<std::int64_t> minutes = srt_integer(fields[1]);
    const std::optional<std::int64_t> seconds = srt_integer(pieces[0]);
    const std::optional<std::int64_t> millis = srt_integer(fraction);
    if (!hours || !minutes || !seconds || !millis) return refuse();
    // For "00:01:02.5" the total runs 1 minute, 62 seconds, 62500 milliseconds. An overflow
    // empties the optional, and the later steps are skipped.
    std::optional<std::int64_t> total = srt_scaled_sum(*hours, 60, *minutes);
    if (total) total = srt_scaled_sum(*total, 60, *seconds);
    if (total) total = srt_scaled_sum(*total, 1000, *millis);
    if (!total || *total > TIMELINE_MAX_MS || *total < -TIMELINE_MAX_MS) return refuse();
    return *total;
}

std::vector<SrtCue> parse_srt_entries(const QString &given) {
    QString text = given;
    // Pairs go first: if each \r became a line feed before this, one break would turn into two,
    // and the blank lines would tear the blocks apart.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    while (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

    // Blocks of consecutive lines that are not blank; lines keep their own
    // white space.
    std::vector<QStringList> blocks;
    QStringList current;
    for (const QString &line : text.split(u'\n')) {
        if (line.trimmed().isEmpty()) {
            if (!current.isEmpty()) blocks.push_back(std::exchange(current, {}));
            continue;
        }
        current.append(line);
    }
    if (!current.isEmpty()) blocks.push_back(current);

    static const QRegularExpression white_space(QStringLiteral("\\s+"));
    const QString arrow = QStringLiteral("-->");
    std::vector<SrtCue> cues;
    for (const QStringList &block : blocks) {
        qsizetype timing = -1;
        // The first line with an arrow is the timing line; whatever stands before it, such as a
        // cue number, is neither needed nor checked, and later arrows belong to the text.
        for (qsizetype i = 0; i < block.size(); ++i) {
            if (block[i].contains(arrow)) {
                timing = i;
                break;
            }
        }
        // Text that follows a blank line inside a cue usually ends here too: it forms a block of
        // its own without an arrow.
        if (timing < 0) continue;
        const QString &line = block[timing];
        const qsizetype at = line.indexOf(arrow);
        const QString left = line.left(at).trimmed();
        // Position hints after the end time are ignored.
        const QStringList right = line.mid(at + arrow.size()).trimmed().split(white_space, Qt::SkipEmptyParts);
        if (right.isEmpty()) continue;
        SrtCue cue;
        try {
            cue.start_ms = parse_srt_timestamp(left);
            cue.end_ms = parse_srt_timestamp(right.first());
        } catch (const ValueError &) {
            continue;
        }
        cue.text = block.mid(timing + 1).join(u'\n').trimmed();
        if (cue.text.isEmpty() || cue.end_ms <= cue.start_ms) continue;
        cues.push_back(std::move(cue));
    }
    return cues;
}

SrtPlan place_srt_cues(const std::vector<SrtCue> &cues, std::int64_t start_offset_ms, std::int64_t duration_ms) {
    SrtPlan plan;
    const std::int64_t offset = std::max<std::int64_t>(0, start_offset_ms);
    const std::int64_t e = std::max<std::int64_t>(0, duration_ms);
    // With offset 5000 and duration 10000, a cue of 4000 to 7000 moves to 9000 to 12000 and is cut
    // at 10000; one of 6000 to 8000 would start at 11000 and is left out. Together they make
    // clipped 2.
    for (const SrtCue &cue : cues) {
        std::int64_t start = 0;
        std::int64_t end = 0;
        if (__builtin_add_overflow(offset, cue.start_ms, &start) || __builtin_add_overflow(offset, cue.end_ms, &end))
            continue;
        // A cue before the sequence's start begins at 0.
        start = std::max<std::int64_t>(0, start);
        if (e > 0) {
            if (start >= e) {
                ++plan.clipped;
                continue;
            }
            if (end > e) {
                end = e;
                ++plan.clipped;
            }
        } else {
            if (start >= TIMELINE_MAX_MS) continue;
            end = std::min(end, TIMELINE_MAX_MS);
        }
        // Catches a cue that ended before the sequence began: -3000 to -1000 at offset 0 has
        // become 0 to -1000.
        if (end <= start) continue;
        plan.placements.push_back({start, end, cue.text});
    }
    return plan;
}

}  // namespace velmora::timeline
