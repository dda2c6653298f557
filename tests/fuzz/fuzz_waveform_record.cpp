// Fuzz target for the persistent waveform cache's record reader: the bytes
// are read as a whole record in memory, as a record file through `load`,
// and as a metadata block alone.  Every input must end as a payload or a
// miss; a crash, a sanitizer report, an exception or an allocation beyond
// the input's own size is a fault.  The seeds in corpus_waveform/ are
// records the encoder wrote.

#include "runtime/waveform_cache.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Small enough that no input grows a read beyond a few megabytes.
constexpr qint64 FUZZ_MAX_ENTRY_BYTES = 1 << 20;

velmora::PersistentWaveformCache &fuzz_cache() {
    static const QString root = [] {
        QByteArray templ = QDir::tempPath().toUtf8() + "/velmora_fuzz_waveXXXXXX";
        const char *made = ::mkdtemp(templ.data());
        return made ? QString::fromUtf8(made) : QDir::tempPath() + QStringLiteral("/velmora_fuzz_wave");
    }();
    static velmora::PersistentWaveformCache cache({root, velmora::DEFAULT_WAVEFORM_CACHE_MAX_BYTES,
                                                   velmora::DEFAULT_WAVEFORM_CACHE_MAX_ITEMS, 1, FUZZ_MAX_ENTRY_BYTES});
    return cache;
}

void check_payload(const std::optional<velmora::WaveformPayload> &payload, std::size_t size) {
    if (!payload) return;
    // A payload is only ever what the input held, within every bound.
    if (payload->peaks.isEmpty() || std::size_t(payload->peaks.size()) > size ||
        payload->points_per_second < 1 || payload->points_per_second > 100000 || payload->duration_ms < 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    check_payload(velmora::_decode_record_bytes(bytes, FUZZ_MAX_ENTRY_BYTES), size);

    // The same bytes as a record file.
    velmora::PersistentWaveformCache &cache = fuzz_cache();
    const QString path = cache.path_for(QStringLiteral("fuzz"));
    {
        QDir().mkpath(cache.root());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes.data(), bytes.size());
    }
    check_payload(cache.load(QStringLiteral("fuzz")), size);

    // The bytes as a metadata block, with the peak count taken from the
    // first byte so that matching counts are reached too.
    const qint64 peaks = size ? qint64(data[0]) : 0;
    const std::optional<velmora::WaveformPayload> metadata = velmora::_parse_waveform_metadata(bytes, peaks);
    if (metadata && (metadata->points_per_second < 1 || metadata->duration_ms < 0)) std::abort();
    return 0;
}
