#pragma once
// The persistent waveform cache: waveform peaks stored on disk between runs,
// one record file per source identity, named by a SHA-256 digest of the
// identity (which never enters the file).
//
// `load` reads and checks a record on the caller's thread; `enqueue` hands
// the write to one bounded writer thread and never waits for the disk.  A
// record is checked in full (sizes, digest, strict metadata) before its
// peaks are used, and a bad one is deleted.  After every write the folder is
// pruned to its item and size bounds, least recently used first.  Only
// record files and the writer's own temporary files are ever touched there.

#include "runtime/storage_maintenance.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

inline constexpr int WAVEFORM_CACHE_FORMAT_VERSION = 1;
inline constexpr char WAVEFORM_CACHE_MAGIC[8] = {'V', 'L', 'W', 'V', 'F', 'M', '1', '\0'};
inline const QString WAVEFORM_CACHE_SUFFIX = QStringLiteral(".vwave");
inline constexpr qint64 DEFAULT_WAVEFORM_CACHE_MAX_BYTES = 536870912;
inline constexpr qint64 DEFAULT_WAVEFORM_CACHE_MAX_ITEMS = 2048;
inline constexpr qint64 DEFAULT_WAVEFORM_CACHE_QUEUE_LIMIT = 64;
inline constexpr qint64 DEFAULT_WAVEFORM_CACHE_MAX_ENTRY_BYTES = 67108864;
inline constexpr int _WAVEFORM_HEADER_SIZE = 60;
inline constexpr qint64 _MAX_WAVEFORM_METADATA_BYTES = 4096;
inline constexpr qint64 _MAX_SIGNED_63 = 9223372036854775807LL;
inline constexpr qint64 _MAX_WAVEFORM_POINTS_PER_SECOND = 100000;
inline constexpr int _MAX_WAVEFORM_CACHE_DIRECTORY_ENTRIES = 10000;
// The writer thread's name in snapshots; the system allows 15 characters.
inline const QString WAVEFORM_CACHE_WRITER_NAME = QStringLiteral("velmora-waveform-cache-writer");

// The peaks of one source as the cache stores them.
struct WaveformPayload {
    QByteArray peaks;  // one byte per peak
    qint64 points_per_second = 0;
    qint64 duration_ms = 0;

    bool operator==(const WaveformPayload &) const = default;
};

struct WaveformWriterSnapshot {
    qint64 queued = 0;
    qint64 pending = 0;
    qint64 accepted = 0;
    qint64 completed = 0;
    qint64 failed = 0;
    qint64 dropped = 0;
    qint64 generation = 0;
    bool writer_alive = false;
};

// The per-user folder ".../cache/waveforms/v1".
QString default_waveform_cache_root();
// SHA-256 of the key domain and the identity, as 64 lowercase hex digits.
// Text is encoded as UTF-8 in which an unpaired surrogate keeps its
// three-byte form, so every file name the system gives has its own key.
QString waveform_cache_digest(const QString &source_identity);
QString waveform_cache_digest(const QByteArray &source_identity);
QByteArray _utf8_keeping_surrogates(const QString &text);

// The payload checked against the bounds (peaks 1..max_entry_bytes,
// points 1..100000, duration 0..2^63-1) and copied; none when refused.
std::optional<WaveformPayload> _normalize_waveform(const WaveformPayload &waveform, qint64 max_entry_bytes);
// The compact sorted metadata text.
QByteArray _encode_waveform_metadata(const WaveformPayload &waveform);
// A whole record file's bytes; empty when the metadata would be too long.
QByteArray _encode_record(const WaveformPayload &waveform);
// The strict metadata check: an object of exactly "duration_ms",
// "peak_count" and "points_per_second", no repeated key, whole numbers only,
// in their ranges; `peak_count` must equal `peak_bytes`.
std::optional<WaveformPayload> _parse_waveform_metadata(QByteArrayView metadata, qint64 peak_bytes);
// A whole record held in memory checked as `load` checks a file.
std::optional<WaveformPayload> _decode_record_bytes(QByteArrayView record,
                                                    qint64 max_entry_bytes = DEFAULT_WAVEFORM_CACHE_MAX_ENTRY_BYTES);

class PersistentWaveformCache {
public:
    struct Options {
        QString root;  // empty: the default folder
        qint64 max_bytes = DEFAULT_WAVEFORM_CACHE_MAX_BYTES;
        qint64 max_items = DEFAULT_WAVEFORM_CACHE_MAX_ITEMS;
        qint64 queue_limit = DEFAULT_WAVEFORM_CACHE_QUEUE_LIMIT;
        qint64 max_entry_bytes = DEFAULT_WAVEFORM_CACHE_MAX_ENTRY_BYTES;
    };

    PersistentWaveformCache();
    explicit PersistentWaveformCache(const Options &options);
    // Closes with a time-out of 0: the writer finishes or drops what is
    // queued on its own.
    ~PersistentWaveformCache();
    PersistentWaveformCache(const PersistentWaveformCache &) = delete;
    PersistentWaveformCache &operator=(const PersistentWaveformCache &) = delete;

    const QString &root() const;
    qint64 max_bytes() const;
    qint64 max_items() const;
    qint64 queue_limit() const;
    qint64 max_entry_bytes() const;
    // The record file of an identity.
    QString path_for(const QString &source_identity) const;
    // Raises ValueError for anything but 64 lowercase hex digits.
    QString _path_for_digest(const QString &digest) const;

    bool enqueue(const QString &source_identity, const WaveformPayload &waveform);
    bool enqueue(const QByteArray &source_identity, const WaveformPayload &waveform);
    std::optional<WaveformPayload> load(const QString &source_identity);
    std::optional<WaveformPayload> load(const QByteArray &source_identity);
    CleanupReport prune();
    CleanupReport clear(double timeout_seconds = 1.0, const CancelTest &cancelled = {});
    bool flush(double timeout_seconds = 10.0);
    bool close(double timeout_seconds = 10.0);
    WaveformWriterSnapshot writer_snapshot() const;

    // Test seam: called on the writer thread inside each commit, while the
    // maintenance lock is held.
    void set_commit_hook(std::function<void()> hook);

    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace velmora
