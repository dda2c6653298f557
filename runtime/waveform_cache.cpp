/*
 * Keeps waveform peaks on disk as one checked record file per source, named by a SHA-256 of the
 * source's identity. Storing is asynchronous: enqueue copies the waveform into a bounded queue,
 * and a detached writer thread encodes it, writes a temporary file, renames it into place and
 * prunes the directory. Loading runs on the caller's thread, verifies the record and refreshes its
 * modification time, which sets the order of pruning. A shared state object holds the queue, the
 * counters and two locks; where both are held, maintenance is taken before state_mutex. Once close
 * has begun, new requests are refused.
 */
#include "runtime/waveform_cache.h"

#include "core/errors.h"
#include "core/resource_utils.h"
#include "runtime/safe_fs.h"

#include <QCryptographicHash>
#include <QFile>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace velmora {

namespace {

// The terminating NUL is hashed too, since sizeof counts it. Changing this text changes the
// digests, so records stored under the old names are no longer found.
constexpr char WAVE_KEY_DOMAIN[] = "Velmora waveform cache key v1";          // + its NUL: 30 bytes
constexpr char WAVE_HASH_DOMAIN[] = "Velmora waveform cache payload v1";     // + its NUL: 34 bytes
// The writer thread's name as the system shows it (at most 15 characters).
constexpr char WAVE_WRITER_OS_NAME[] = "velmora-wavewr";
// Longest single wait for the maintenance lock in clear, and so roughly how late a cancellation is
// noticed there.
constexpr std::chrono::milliseconds WAVE_CLEAR_SLICE{50};
constexpr std::chrono::milliseconds WAVE_FLUSH_SLICE{250};

using WaveClock = std::chrono::steady_clock;

WaveClock::time_point wave_deadline(double seconds) {
    // The upper bound keeps the conversion to clock ticks from overflowing: 1.0e7 seconds is 1e16
    // nanoseconds, well inside 64 bits. A negative timeout becomes 0, so the deadline is now.
    const double bounded = std::clamp(seconds, 0.0, 1.0e7);
    return WaveClock::now() + std::chrono::duration_cast<WaveClock::duration>(std::chrono::duration<double>(bounded));
}

QByteArray wave_native(const QString &path) { return QFile::encodeName(path); }

// Lowercase digits only, matching what toHex produces; a name in uppercase is not taken for a
// record.
bool wave_is_hex64(QByteArrayView text) {
    if (text.size() != 64) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool wave_is_record_name(QByteArrayView name) {
    return name.size() == 70 && name.endsWith(".vwave") && wave_is_hex64(name.first(64));
}

// "." + 64 hex + "." + 32 hex + ".tmp"
bool wave_is_temp_name(QByteArrayView name) {
    // The parts add up to 102 characters. The length is tested first, so the indexes after it stay
    // in range: the second dot sits at 1 + 64 = 65 and the id starts at 66.
    if (name.size() != 1 + 64 + 1 + 32 + 4 || name[0] != '.' || name[65] != '.' || !name.endsWith(".tmp")) return false;
    if (!wave_is_hex64(name.sliced(1, 64))) return false;
    const QByteArrayView id = name.sliced(66, 32);
    return std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Big-endian, so a record reads the same whatever the machine's byte order: bytes 01 02 give 1 *
// 256 + 2 = 258. The cast to unsigned char stops bytes from 0x80 up from being sign-extended into
// the higher bits.
quint64 wave_read_be(const char *data, int width) {
    quint64 value = 0;
    for (int i = 0; i < width; ++i) value = (value << 8) | quint64(static_cast<unsigned char>(data[i]));
    return value;
}

void wave_write_be(char *data, quint64 value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        data[i] = char(value & 0xff);
        value >>= 8;
    }
}

QByteArray wave_payload_digest(QByteArrayView metadata, QByteArrayView peaks) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(WAVE_HASH_DOMAIN, sizeof(WAVE_HASH_DOMAIN)));
    hash.addData(metadata);
    hash.addData(peaks);
    return hash.result();
}

bool wave_equal_constant_time(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

struct WaveHeader {
    qint64 metadata_length = 0;
    qint64 payload_length = 0;
    QByteArray digest;
};

// Layout: magic in bytes 0 to 7, version in 8 and 9, zero in 10 and 11, metadata length in 12 to
// 19, payload length in 20 to 27, digest in 28 to 59. The caller must supply at least these bytes.
std::optional<WaveHeader> wave_parse_header(const char *data, qint64 max_entry_bytes, qint64 file_size) {
    if (std::memcmp(data, WAVEFORM_CACHE_MAGIC, 8) != 0) return std::nullopt;
    if (wave_read_be(data + 8, 2) != quint64(WAVEFORM_CACHE_FORMAT_VERSION)) return std::nullopt;
    if (wave_read_be(data + 10, 2) != 0) return std::nullopt;
    const quint64 metadata_length = wave_read_be(data + 12, 8);
    const quint64 payload_length = wave_read_be(data + 20, 8);
    if (metadata_length < 1 || metadata_length > quint64(_MAX_WAVEFORM_METADATA_BYTES)) return std::nullopt;
    if (payload_length < 1 || payload_length > quint64(max_entry_bytes)) return std::nullopt;
    // Both lengths have been bounded by now, so the sum cannot wrap. It must match the file size
    // exactly, which refuses truncated records as well as trailing bytes.
    if (quint64(_WAVEFORM_HEADER_SIZE) + metadata_length + payload_length != quint64(file_size)) return std::nullopt;
    return WaveHeader{qint64(metadata_length), qint64(payload_length), QByteArray(data + 28, 32)};
}

// The digest is checked before the metadata is parsed, so damaged bytes are turned away before the
// parser sees them. peaks is taken by value and moved into the result, which avoids another copy.
std::optional<WaveformPayload> wave_finish_decode(const WaveHeader &header, QByteArrayView metadata, QByteArray peaks) {
    if (!wave_equal_constant_time(wave_payload_digest(metadata, peaks), header.digest)) return std::nullopt;
    std::optional<WaveformPayload> payload = _parse_waveform_metadata(metadata, peaks.size());
    if (!payload) return std::nullopt;
    payload->peaks = std::move(peaks);
    return payload;
}

// ---- strict metadata reader ------------------------------------------------

class WaveMetadataReader {
public:
    // Keeps a view, not a copy, so the text must outlive the reader. A failed read may leave the
    // position partway through a token; the caller gives up then rather than trying again.
    explicit WaveMetadataReader(QByteArrayView text) : _text(text) {}

    void skip_space() {
        while (_pos < _text.size() && (_text[_pos] == ' ' || _text[_pos] == '\t' || _text[_pos] == '\n' || _text[_pos] == '\r'))
            ++_pos;
    }
    bool take(char c) {
        if (_pos < _text.size() && _text[_pos] == c) {
            ++_pos;
            return true;
        }
        return false;
    }
    bool at_end() const { return _pos == _text.size(); }

    // A JSON string; escapes decoded to UTF-16 code units.
    std::optional<std::u16string> string() {
        if (!take('"')) return std::nullopt;
        std::u16string out;
        while (_pos < _text.size()) {
            const unsigned char c = static_cast<unsigned char>(_text[_pos++]);
            if (c == '"') return out;
            if (c < 0x20) return std::nullopt;
            if (c != '\\') {
                out.push_back(char16_t(c));
                continue;
            }
            if (_pos >= _text.size()) return std::nullopt;
            const char e = _text[_pos++];
            switch (e) {
            case '"': out.push_back(u'"'); break;
            case '\\': out.push_back(u'\\'); break;
            case '/': out.push_back(u'/'); break;
            case 'b': out.push_back(u'\b'); break;
            case 'f': out.push_back(u'\f'); break;
            case 'n': out.push_back(u'\n'); break;
            case 'r': out.push_back(u'\r'); break;
            case 't': out.push_back(u'\t'); break;
            case 'u': {
                if (_text.size() - _pos < 4) return std::nullopt;
                unsigned value = 0;
                for (int i = 0; i < 4; ++i) {
                    const char h = _text[_pos++];
                    value <<= 4;
                    if (h >= '0' && h <= '9') value |= unsigned(h - '0');
                    else if (h >= 'a' && h <= 'f') value |= unsigned(h - 'a' + 10);
                    else if (h >= 'A' && h <= 'F') value |= unsigned(h - 'A' + 10);
                    else return std::nullopt;
                }
                out.push_back(char16_t(value));
                break;
            }
            default: return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // A JSON number that is a whole number within 64 bits; anything else
    // (a fraction, an exponent, another kind of value) is refused.
    std::optional<qint64> integer() {
        const bool negative = take('-');
        if (_pos >= _text.size() || _text[_pos] < '0' || _text[_pos] > '9') return std::nullopt;
        quint64 value = 0;
        // A leading zero must stand alone: 0 is read here, and the check after the loop refuses 07
        // because a digit still follows.
        if (_text[_pos] == '0') {
            ++_pos;
        } else {
            while (_pos < _text.size() && _text[_pos] >= '0' && _text[_pos] <= '9') {
                const unsigned digit = unsigned(_text[_pos++] - '0');
                // Tests before multiplying, so the value never passes the limit. With a limit of
                // 127, 12 followed by 7 passes since (127 - 7) / 10 is 12, while 12 followed by 8
                // is refused since (127 - 8) / 10 is 11.
                if (value > (quint64(_MAX_SIGNED_63) - digit) / 10) return std::nullopt;
                value = value * 10 + digit;
            }
        }
        if (_pos < _text.size() && (_text[_pos] == '.' || _text[_pos] == 'e' || _text[_pos] == 'E' ||
                                    (_text[_pos] >= '0' && _text[_pos] <= '9')))
            return std::nullopt;
        return negative ? -qint64(value) : qint64(value);
    }

private:
    QByteArrayView _text;
    qsizetype _pos = 0;
};

}  // namespace

// ---- keys and records ------------------------------------------------------

QString default_waveform_cache_root() { return _lexical_absolute(user_data_root() + QStringLiteral("/cache/waveforms/v1")); }

QByteArray _utf8_keeping_surrogates(const QString &text) {
    QByteArray out;
    out.reserve(text.size() * 3);
    const auto put = [&out](char32_t cp) {
        if (cp < 0x80) {
            out.append(char(cp));
        } else if (cp < 0x800) {
            out.append(char(0xc0 | (cp >> 6)));
            out.append(char(0x80 | (cp & 0x3f)));
        } else if (cp < 0x10000) {
            out.append(char(0xe0 | (cp >> 12)));
            out.append(char(0x80 | ((cp >> 6) & 0x3f)));
            out.append(char(0x80 | (cp & 0x3f)));
        } else {
            out.append(char(0xf0 | (cp >> 18)));
            out.append(char(0x80 | ((cp >> 12) & 0x3f)));
            out.append(char(0x80 | ((cp >> 6) & 0x3f)));
            out.append(char(0x80 | (cp & 0x3f)));
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // A proper pair becomes one code point: D83D DE00 gives U+1F600, written F0 9F 98 80. A
        // lone D800 goes to put as it is and becomes ED A0 80, so different strings keep different
        // bytes to hash.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            put(QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else {
            put(unit);  // an unpaired surrogate keeps its three-byte form
        }
    }
    return out;
}

QString waveform_cache_digest(const QByteArray &source_identity) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(WAVE_KEY_DOMAIN, sizeof(WAVE_KEY_DOMAIN)));
    hash.addData(source_identity);
    return QString::fromLatin1(hash.result().toHex());
}

QString waveform_cache_digest(const QString &source_identity) {
    // Text and byte identities share one digest function, so a QString and its UTF-8 bytes address
    // the same record.
    return waveform_cache_digest(_utf8_keeping_surrogates(source_identity));
}

std::optional<WaveformPayload> _normalize_waveform(const WaveformPayload &waveform, qint64 max_entry_bytes) {
    // Empty peaks are refused because the header parser demands a payload of at least one byte;
    // the upper bound is the one applied again on load.
    if (waveform.peaks.isEmpty() || waveform.peaks.size() > max_entry_bytes) return std::nullopt;
    if (waveform.points_per_second < 1 || waveform.points_per_second > _MAX_WAVEFORM_POINTS_PER_SECOND) return std::nullopt;
    if (waveform.duration_ms < 0) return std::nullopt;
    // A fresh copy: the caller may change its buffer afterwards.
    WaveformPayload copy{QByteArray(waveform.peaks.constData(), waveform.peaks.size()), waveform.points_per_second,
                         waveform.duration_ms};
    return copy;
}

QByteArray _encode_waveform_metadata(const WaveformPayload &waveform) {
    // Keys are written in alphabetical order without spaces, for example
    // {"duration_ms":1500,"peak_count":300,"points_per_second":200}. The parser also accepts
    // another order and white space between tokens.
    return QByteArrayLiteral("{\"duration_ms\":") + QByteArray::number(waveform.duration_ms) +
           QByteArrayLiteral(",\"peak_count\":") + QByteArray::number(waveform.peaks.size()) +
           QByteArrayLiteral(",\"points_per_second\":") + QByteArray::number(waveform.points_per_second) + '}';
}

QByteArray _encode_record(const WaveformPayload &waveform) {
    const QByteArray metadata = _encode_waveform_metadata(waveform);
    if (metadata.size() > _MAX_WAVEFORM_METADATA_BYTES) return {};
    QByteArray record(_WAVEFORM_HEADER_SIZE, '\0');
    char *header = record.data();
    std::memcpy(header, WAVEFORM_CACHE_MAGIC, 8);
    wave_write_be(header + 8, WAVEFORM_CACHE_FORMAT_VERSION, 2);
    wave_write_be(header + 10, 0, 2);
    wave_write_be(header + 12, quint64(metadata.size()), 8);
    wave_write_be(header + 20, quint64(waveform.peaks.size()), 8);
    const QByteArray digest = wave_payload_digest(metadata, waveform.peaks);
    std::memcpy(header + 28, digest.constData(), 32);
    // Reserving may move the buffer, so header must not be used after this point.
    record.reserve(_WAVEFORM_HEADER_SIZE + metadata.size() + waveform.peaks.size());
    record.append(metadata);
    record.append(waveform.peaks);
    return record;
}

std::optional<WaveformPayload> _parse_waveform_metadata(QByteArrayView metadata, qint64 peak_bytes) {
    if (metadata.isEmpty() || metadata.size() > _MAX_WAVEFORM_METADATA_BYTES) return std::nullopt;
    // The reader turns each byte into one UTF-16 unit, which is right just for ASCII, so higher
    // bytes are refused up front.
    for (const char c : metadata)
        if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
    WaveMetadataReader reader(metadata);
    std::optional<qint64> duration, count, points;
    reader.skip_space();
    if (!reader.take('{')) return std::nullopt;
    reader.skip_space();
    if (reader.take('}')) return std::nullopt;  // no key at all
    while (true) {
        reader.skip_space();
        const std::optional<std::u16string> key = reader.string();
        if (!key) return std::nullopt;
        reader.skip_space();
        if (!reader.take(':')) return std::nullopt;
        reader.skip_space();
        const std::optional<qint64> value = reader.integer();
        if (!value) return std::nullopt;
        std::optional<qint64> *slot = nullptr;
        if (*key == u"duration_ms") slot = &duration;
        else if (*key == u"peak_count") slot = &count;
        else if (*key == u"points_per_second") slot = &points;
        if (!slot || slot->has_value()) return std::nullopt;  // a foreign or repeated key
        *slot = value;
        reader.skip_space();
        // After a comma another key must follow, so a trailing comma before the brace is refused
        // by string().
        if (reader.take(',')) continue;
        if (reader.take('}')) break;
        return std::nullopt;
    }
    reader.skip_space();
    if (!reader.at_end() || !duration || !count || !points) return std::nullopt;
    // peak_count must equal the number of payload bytes, that is, one byte per peak.
    if (*points < 1 || *points > _MAX_WAVEFORM_POINTS_PER_SECOND || *duration < 0 || *count != peak_bytes)
        return std::nullopt;
    return WaveformPayload{QByteArray(), *points, *duration};
}

std::optional<WaveformPayload> _decode_record_bytes(QByteArrayView record, qint64 max_entry_bytes) {
    const qint64 size = record.size();
    // The size is checked before the header is read, since wave_parse_header reads fixed offsets
    // without checking that the buffer reaches that far.
    if (size < _WAVEFORM_HEADER_SIZE || size > _WAVEFORM_HEADER_SIZE + _MAX_WAVEFORM_METADATA_BYTES + max_entry_bytes)
        return std::nullopt;
    const std::optional<WaveHeader> header = wave_parse_header(record.data(), max_entry_bytes, size);
    if (!header) return std::nullopt;
    const QByteArrayView metadata = record.sliced(_WAVEFORM_HEADER_SIZE, header->metadata_length);
    const QByteArrayView peaks = record.sliced(_WAVEFORM_HEADER_SIZE + header->metadata_length);
    return wave_finish_decode(*header, metadata, peaks.toByteArray());
}

// ---- the cache -------------------------------------------------------------

namespace {

struct WaveWriteRequest {
    // The cache's generation at the time of queuing. clear raises the cache's number, which makes
    // older requests fail in commit.
    qint64 generation = 0;
    QString digest;
    WaveformPayload waveform;
};

bool wave_read_exact(int fd, char *data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, data + done, size_t(std::min<qint64>(size - done, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        done += n;
    }
    return true;
}

bool wave_write_all(int fd, const QByteArray &bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += n;
    }
    return true;
}

// The whole record file checked; none for any fault.
std::optional<WaveformPayload> wave_decode_file(const QString &path, qint64 max_entry_bytes) {
    struct stat before {};
    const QByteArray name = wave_native(path);
    // lstat looks at the entry itself, so a symbolic link is refused even if it leads to a regular
    // file.
    if (::lstat(name.constData(), &before) != 0 || !S_ISREG(before.st_mode)) return std::nullopt;
    if (before.st_size < _WAVEFORM_HEADER_SIZE ||
        before.st_size > _WAVEFORM_HEADER_SIZE + _MAX_WAVEFORM_METADATA_BYTES + max_entry_bytes)
        return std::nullopt;
    // O_NOFOLLOW refuses a link put in place since lstat, and O_NONBLOCK keeps open from hanging
    // if the name has become a FIFO.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_size != before.st_size) return std::nullopt;
    // Device and inode tie the opened file to the one examined by name; an inode of 0 is treated
    // as unknown and skips the comparison.
    if (before.st_ino != 0 && opened.st_ino != 0 && (before.st_ino != opened.st_ino || before.st_dev != opened.st_dev))
        return std::nullopt;
    char header_bytes[_WAVEFORM_HEADER_SIZE];
    if (!wave_read_exact(fd, header_bytes, _WAVEFORM_HEADER_SIZE)) return std::nullopt;
    const std::optional<WaveHeader> header = wave_parse_header(header_bytes, max_entry_bytes, opened.st_size);
    if (!header) return std::nullopt;
    QByteArray metadata(header->metadata_length, Qt::Uninitialized);
    QByteArray peaks(header->payload_length, Qt::Uninitialized);
    if (!wave_read_exact(fd, metadata.data(), metadata.size()) || !wave_read_exact(fd, peaks.data(), peaks.size()))
        return std::nullopt;
    char extra = 0;
    // The file must end here; it may have grown since fstat.
    if (::read(fd, &extra, 1) != 0) return std::nullopt;
    return wave_finish_decode(*header, metadata, std::move(peaks));
}

}  // namespace

// Owned jointly by the cache and its detached writer thread through shared_ptr, so it outlives the
// cache object while a write is still running. state_mutex guards the queue, flags, counters and
// hook; the root and limits above it are set in the constructor, before a writer exists, and are
// not changed later.
struct PersistentWaveformCache::State {
    QString root;
    qint64 max_bytes = 1;
    qint64 max_items = 1;
    qint64 queue_limit = 1;
    qint64 max_entry_bytes = 1;

    std::mutex state_mutex;
    std::condition_variable state_changed;
    // A null entry is the stop marker.
    std::deque<std::shared_ptr<const WaveWriteRequest>> queue;
    // Held by commit, prune or clear while it changes the directory; load works without it. It is
    // timed so that clear can give up. Code holding state_mutex does not wait for it, which rules
    // out a deadlock between the two.
    std::timed_mutex maintenance;
    bool writer_alive = false;
    bool closing = false;
    qint64 generation = 0;
    // Requests accepted and not yet settled, including the one being written, which has already
    // left the queue.
    qint64 pending = 0;
    qint64 accepted = 0;
    qint64 completed = 0;
    qint64 failed = 0;
    qint64 dropped = 0;
    std::function<void()> commit_hook;

    QString record_path(const QString &digest) const { return root + u'/' + digest + WAVEFORM_CACHE_SUFFIX; }
    bool commit(const WaveWriteRequest &request);
    CleanupReport prune_locked();
};

namespace {

// Each pass takes one request, calls commit without holding state_mutex so that enqueue is not
// held up while the record is written, then settles the counters and wakes the waiters.
void wave_writer_loop(std::shared_ptr<PersistentWaveformCache::State> state) {
    pthread_setname_np(pthread_self(), WAVE_WRITER_OS_NAME);
    while (true) {
        std::shared_ptr<const WaveWriteRequest> request;
        {
            std::unique_lock lock(state->state_mutex);
            state->state_changed.wait(lock, [&] { return !state->queue.empty(); });
            request = state->queue.front();
            state->queue.pop_front();
            if (!request) {
                state->writer_alive = false;
                state->state_changed.notify_all();
                return;
            }
        }
        bool ok = false;
        // An exception leaving the thread function would end the process, so it is counted as a
        // failed write instead.
        try {
            ok = state->commit(*request);
        } catch (...) {
            ok = false;
        }
        std::lock_guard lock(state->state_mutex);
        state->pending = std::max<qint64>(0, state->pending - 1);
        if (ok) {
            ++state->completed;
        } else {
            ++state->failed;
        }
        // A second way out, for when close could not queue its stop marker because the queue
        // stayed full. With a marker queued, the queue is not empty and the next pass takes it.
        const bool drained = state->closing && state->pending == 0 && state->queue.empty();
        if (drained) state->writer_alive = false;
        state->state_changed.notify_all();
        if (drained) return;
    }
}

}  // namespace

// Returns true once the record has its final name. The steps run under maintenance, so pruning and
// clearing through this object do not overlap with a write.
bool PersistentWaveformCache::State::commit(const WaveWriteRequest &request) {
    std::lock_guard maintenance_lock(maintenance);
    std::function<void()> hook;
    {
        std::lock_guard lock(state_mutex);
        if (closing || request.generation != generation) return false;
        hook = commit_hook;
    }
    if (hook) hook();
    {
        // The hook ran without state_mutex, so clear or close may have come in meanwhile; the
        // check is repeated before any file is touched.
        std::lock_guard lock(state_mutex);
        if (closing || request.generation != generation) return false;
    }
    const QByteArray record = _encode_record(request.waveform);
    if (record.isEmpty() || record.size() > _WAVEFORM_HEADER_SIZE + _MAX_WAVEFORM_METADATA_BYTES + max_entry_bytes)
        return false;
    if (!_ensure_direct_directory(root)) return false;
    const QString destination = record_path(request.digest);
    // The random id gives each attempt its own file, in the same directory as the destination so
    // that the rename need not cross file systems. The name has the form wave_is_temp_name
    // accepts, so prune and clear recognise a leftover.
    const QString temporary = root + QStringLiteral("/.") + request.digest + u'.' +
                              QUuid::createUuid().toString(QUuid::Id128).toLower() + QStringLiteral(".tmp");
    const QByteArray temp_name = wave_native(temporary);
    const auto drop_temporary = [&] {
        if (_is_direct_regular_file(temporary)) ::unlink(temp_name.constData());
    };
    const int fd = ::open(temp_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The data is synced before the rename, so that the final name does not come to stand for a
    // record whose contents never reached the disk.
    bool written = wave_write_all(fd, record) && ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even after a failed
    // write; its own error counts as a failure too.
    written = (::close(fd) == 0) && written;
    if (!written) {
        drop_temporary();
        return false;
    }
    {
        // state_mutex is held across the rename, so clear cannot raise the generation between the
        // check and the rename. If the rename wins, clear then waits for maintenance and meets the
        // new record in its scan.
        std::lock_guard lock(state_mutex);
        bool usable = !closing && request.generation == generation;
        struct stat st {};
        const QByteArray dest_name = wave_native(destination);
        if (usable && ::lstat(dest_name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
            // Only a dangling link counts as absent; anything else is not ours to replace.
            struct stat target {};
            usable = S_ISLNK(st.st_mode) && ::stat(dest_name.constData(), &target) != 0 && errno == ENOENT;
        }
        if (!usable || ::rename(temp_name.constData(), dest_name.constData()) != 0) {
            drop_temporary();
            return false;
        }
    }
    prune_locked();
    return true;
}

// The caller must hold maintenance. Temporaries go first, whatever the limits say; then the oldest
// records go until both limits are met. commit has already renamed its own temporary when it calls
// this.
CleanupReport PersistentWaveformCache::State::prune_locked() {
    CleanupReport report;
    if (!_is_direct_directory(root)) {
        report.skipped_entries = 1;
        return report;
    }
    struct Record {
        qint64 mtime_ns;
        QByteArray name;
        qint64 size;
    };
    std::vector<Record> records;
    std::vector<std::pair<QByteArray, qint64>> temporaries;
    const QByteArray root_name = wave_native(root);
    DIR *dir = ::opendir(root_name.constData());
    if (!dir) {
        report.errors = 1;
        return report;
    }
    qint64 looked = 0;
    while (true) {
        // readdir returns null both at the end and on error; a cleared errno tells them apart.
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            if (errno != 0) {
                ::closedir(dir);
                report.errors = 1;
                return report;
            }
            break;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        const QByteArrayView name(entry->d_name);
        // Caps the work in a huge directory. Foreign names count towards the cap as well, and
        // records beyond it are left out of the totals in this pass.
        if (++looked > _MAX_WAVEFORM_CACHE_DIRECTORY_ENTRIES) {
            report.skipped_entries += 1;
            break;
        }
        const bool is_record = wave_is_record_name(name);
        if (!is_record && !wave_is_temp_name(name)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) {
            report.skipped_entries += 1;
            continue;
        }
        if (is_record) {
            records.push_back({qint64(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec, name.toByteArray(),
                               std::max<qint64>(0, st.st_size)});
        } else {
            temporaries.emplace_back(name.toByteArray(), std::max<qint64>(0, st.st_size));
        }
    }
    ::closedir(dir);
    std::sort(records.begin(), records.end(), [](const Record &a, const Record &b) {
        return a.mtime_ns != b.mtime_ns ? a.mtime_ns < b.mtime_ns : a.name < b.name;
    });
    qint64 total = 0;
    for (const Record &record : records) total += record.size;
    // With 5 records and max_items 3 the excess is 2, so the two oldest go; more follow while the
    // bytes are above max_bytes.
    qint64 excess = std::max<qint64>(0, qint64(records.size()) - max_items);
    for (const auto &[name, size] : temporaries) {
        const auto [removed, bytes] = _safe_unlink_direct(root + u'/' + QFile::decodeName(name));
        if (removed) {
            report.removed_files += 1;
            report.removed_bytes += bytes;
        } else {
            report.skipped_entries += 1;
        }
    }
    for (const Record &record : records) {
        // A record that could not be removed changes neither number, so the loop moves on to the
        // next newer one instead.
        if (excess <= 0 && total <= max_bytes) break;
        const auto [removed, bytes] = _safe_unlink_direct(root + u'/' + QFile::decodeName(record.name));
        if (removed) {
            report.removed_files += 1;
            report.removed_bytes += bytes;
            total -= record.size;
            excess -= 1;
        } else {
            report.skipped_entries += 1;
        }
    }
    return report;
}

PersistentWaveformCache::PersistentWaveformCache() : PersistentWaveformCache(Options{}) {}

PersistentWaveformCache::PersistentWaveformCache(const Options &options) : _state(std::make_shared<State>()) {
    _state->root = options.root.trimmed().isEmpty() ? default_waveform_cache_root() : _lexical_absolute(options.root);
    _state->max_bytes = std::max<qint64>(1, options.max_bytes);
    _state->max_items = std::max<qint64>(1, options.max_items);
    _state->queue_limit = std::max<qint64>(1, options.queue_limit);
    _state->max_entry_bytes = std::max<qint64>(1, options.max_entry_bytes);
}

// Does not wait: requests still queued are turned down by commit once closing is set, so call
// flush or close with a timeout first to keep them.
PersistentWaveformCache::~PersistentWaveformCache() { close(0.0); }

const QString &PersistentWaveformCache::root() const { return _state->root; }
qint64 PersistentWaveformCache::max_bytes() const { return _state->max_bytes; }
qint64 PersistentWaveformCache::max_items() const { return _state->max_items; }
qint64 PersistentWaveformCache::queue_limit() const { return _state->queue_limit; }
qint64 PersistentWaveformCache::max_entry_bytes() const { return _state->max_entry_bytes; }

QString PersistentWaveformCache::_path_for_digest(const QString &digest) const {
    // The digest is checked before it becomes part of a path. toLatin1 replaces characters outside
    // Latin-1, and the replacement then fails the digit test.
    if (!wave_is_hex64(digest.toLatin1()) || digest.size() != 64) throw ValueError("invalid waveform cache digest");
    return _state->record_path(digest);
}

QString PersistentWaveformCache::path_for(const QString &source_identity) const {
    return _path_for_digest(waveform_cache_digest(source_identity));
}

namespace {

bool wave_enqueue(const std::shared_ptr<PersistentWaveformCache::State> &state, const QString &digest,
                  const WaveformPayload &waveform) {
    std::optional<WaveformPayload> normalized = _normalize_waveform(waveform, state->max_entry_bytes);
    if (!normalized) return false;
    std::lock_guard lock(state->state_mutex);
    if (state->closing) return false;
    // Counted as dropped; a waveform refused by the checks above raises no counter. The limit
    // applies to waiting requests, not to the one being written.
    if (qint64(state->queue.size()) >= state->queue_limit) {
        ++state->dropped;
        return false;
    }
    state->queue.push_back(
        std::make_shared<const WaveWriteRequest>(WaveWriteRequest{state->generation, digest, std::move(*normalized)}));
    ++state->pending;
    ++state->accepted;
    // The new thread first needs state_mutex, which is held here, so it cannot clear writer_alive
    // before this code sets it.
    if (!state->writer_alive) {
        try {
            std::thread(wave_writer_loop, state).detach();
            state->writer_alive = true;
        } catch (const std::exception &) {
            // No thread: the request stays queued for the next start.
        }
    }
    state->state_changed.notify_all();
    return true;
}

std::optional<WaveformPayload> wave_load(PersistentWaveformCache::State &state, const QString &digest) {
    const QString path = state.record_path(digest);
    if (!_validated_direct_child(state.root, path, false)) return std::nullopt;
    std::optional<WaveformPayload> payload;
    try {
        payload = wave_decode_file(path, state.max_entry_bytes);
    } catch (...) {
        payload.reset();
    }
    // Covers a missing file as well as a damaged one. The path is checked again before the
    // deletion, which keeps a bad record from being read again on each load.
    if (!payload) {
        if (_validated_direct_child(state.root, path, false)) _safe_unlink_direct(path);
        return std::nullopt;
    }
    if (!_validated_direct_child(state.root, path, false)) return std::nullopt;
    // Recently used: the prune deletes the least recently used first.
    ::utimensat(AT_FDCWD, wave_native(path).constData(), nullptr, AT_SYMLINK_NOFOLLOW);
    return payload;
}

}  // namespace

bool PersistentWaveformCache::enqueue(const QString &source_identity, const WaveformPayload &waveform) {
    return wave_enqueue(_state, waveform_cache_digest(source_identity), waveform);
}

bool PersistentWaveformCache::enqueue(const QByteArray &source_identity, const WaveformPayload &waveform) {
    return wave_enqueue(_state, waveform_cache_digest(source_identity), waveform);
}

std::optional<WaveformPayload> PersistentWaveformCache::load(const QString &source_identity) {
    return wave_load(*_state, waveform_cache_digest(source_identity));
}

std::optional<WaveformPayload> PersistentWaveformCache::load(const QByteArray &source_identity) {
    return wave_load(*_state, waveform_cache_digest(source_identity));
}

CleanupReport PersistentWaveformCache::prune() {
    std::lock_guard lock(_state->maintenance);
    return _state->prune_locked();
}

CleanupReport PersistentWaveformCache::clear(double timeout_seconds, const CancelTest &cancelled) {
    CleanupReport report;
    {
        std::lock_guard lock(_state->state_mutex);
        if (_state->closing) {
            report.skipped_entries = 1;
            return report;
        }
        // Raising the generation also reaches a request the writer has already taken out of the
        // queue; commit then refuses it unless its rename is done.
        ++_state->generation;
        qint64 drained = 0;
        std::deque<std::shared_ptr<const WaveWriteRequest>> kept;
        for (auto &entry : _state->queue) {
            if (entry) {
                ++drained;
            } else {
                kept.push_back(entry);
            }
        }
        _state->queue.swap(kept);
        // Discarded requests settle as failed, which lets a waiting flush finish.
        _state->pending = std::max<qint64>(0, _state->pending - drained);
        _state->failed += drained;
        if (drained) _state->state_changed.notify_all();
    }
    const auto is_cancelled = [&cancelled] {
        if (!cancelled) return false;
        try {
            return bool(cancelled());
        } catch (...) {
            // A cancel test that throws is taken as a yes.
            return true;
        }
    };
    const WaveClock::time_point deadline = wave_deadline(timeout_seconds);
    std::unique_lock maintenance(_state->maintenance, std::defer_lock);
    bool first = true;
    while (true) {
        // The deadline is ignored in the first round, so a timeout of 0 still gets one attempt at
        // the lock.
        if (is_cancelled() || (!first && WaveClock::now() >= deadline)) {
            report.skipped_entries = 1;
            return report;
        }
        const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - WaveClock::now());
        // Later rounds wait between 1 and 50 ms each: with 120 ms left the wait is 50, with 20 ms
        // left it is 20.
        if (first ? maintenance.try_lock() : maintenance.try_lock_for(std::clamp(remaining, std::chrono::milliseconds(1),
                                                                                   WAVE_CLEAR_SLICE)))
            break;
        first = false;
    }
    const QString &root = _state->root;
    struct stat st {};
    if (::lstat(wave_native(root).constData(), &st) != 0) {
        // No directory means nothing to clear, so the report stays empty and shows no error.
        if (errno == ENOENT || errno == ENOTDIR) return report;
        report.skipped_entries = 1;
        return report;
    }
    if (!S_ISDIR(st.st_mode)) {
        report.skipped_entries = 1;
        return report;
    }
    DIR *dir = ::opendir(wave_native(root).constData());
    if (!dir) {
        report.errors = 1;
        return report;
    }
    qint64 looked = 0;
    while (true) {
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            if (errno != 0) report.errors = 1;
            break;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        const QByteArrayView name(entry->d_name);
        // Files deleted before the stop stay deleted and counted; the extra skipped entry tells
        // the caller that the scan was incomplete.
        if (is_cancelled() || ++looked > _MAX_WAVEFORM_CACHE_DIRECTORY_ENTRIES) {
            report.skipped_entries += 1;
            break;
        }
        if (!wave_is_record_name(name) && !wave_is_temp_name(name)) continue;
        const auto [removed, bytes] = _safe_unlink_direct(root + u'/' + QFile::decodeName(entry->d_name));
        if (removed) {
            report.removed_files += 1;
            report.removed_bytes += bytes;
        } else {
            report.skipped_entries += 1;
        }
    }
    ::closedir(dir);
    return report;
}

bool PersistentWaveformCache::flush(double timeout_seconds) {
    const WaveClock::time_point deadline = wave_deadline(timeout_seconds);
    std::unique_lock lock(_state->state_mutex);
    // pending is watched rather than the queue size, because the request being written is no
    // longer in the queue. Failed writes lower it too, so a true result does not mean that the
    // records were stored.
    while (_state->pending > 0) {
        const WaveClock::time_point now = WaveClock::now();
        if (now >= deadline) return false;
        _state->state_changed.wait_until(lock, std::min(deadline, now + WAVE_FLUSH_SLICE));
    }
    return true;
}

bool PersistentWaveformCache::close(double timeout_seconds) {
    const WaveClock::time_point deadline = wave_deadline(timeout_seconds);
    const auto left = [&] { return std::max(0.0, std::chrono::duration<double>(deadline - WaveClock::now()).count()); };
    // Flushing has to come before closing is set, since commit refuses requests from then on.
    const bool flushed = flush(left());
    std::unique_lock lock(_state->state_mutex);
    if (!_state->closing) {
        _state->closing = true;
        if (_state->writer_alive) {
            // The marker takes a queue slot, so close waits for room. If time runs out first,
            // closing stays set and the writer leaves by itself after the last request.
            while (qint64(_state->queue.size()) >= _state->queue_limit) {
                if (WaveClock::now() >= deadline) return false;
                _state->state_changed.wait_until(lock, deadline);
            }
            _state->queue.push_back(nullptr);
            _state->state_changed.notify_all();
        }
    }
    while (_state->writer_alive && WaveClock::now() < deadline) _state->state_changed.wait_until(lock, deadline);
    // True needs both: pending requests were settled in time and no writer is left. A repeated
    // call skips the marker and just waits again.
    return flushed && !_state->writer_alive;
}

WaveformWriterSnapshot PersistentWaveformCache::writer_snapshot() const {
    std::lock_guard lock(_state->state_mutex);
    return {qint64(_state->queue.size()), _state->pending,   _state->accepted,   _state->completed,
            _state->failed,               _state->dropped,   _state->generation, _state->writer_alive};
}

// commit runs the hook on the writer thread between its two generation checks, with maintenance
// held but not state_mutex. The hook must therefore not call prune, which locks maintenance
// itself.
void PersistentWaveformCache::set_commit_hook(std::function<void()> hook) {
    std::lock_guard lock(_state->state_mutex);
    _state->commit_hook = std::move(hook);
}

}  // namespace velmora
