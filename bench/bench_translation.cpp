// Lookup costs of the translation layer: cache hits, pattern scans of filled
// texts, and tr_format, which looks the template up once.
#include "bench/bench.h"
#include "i18n/localization.h"

#include <QCoreApplication>

namespace {

void run_translation(QTextStream &out) {
    using namespace velmora;
    // Fixes the language to English, so the figures do not depend on the language of the machine,
    // and loads the catalogues before the first lookup.
    LocalizationSources sources;
    sources.preference = QStringLiteral("en");
    const Json diagnostics = bootstrap_localization(QCoreApplication::instance(), sources);
    out << "catalogues: " << QString::fromStdString(diagnostics["catalogs"].dump()) << "\n";
    constexpr int count = 100000;

    const double hits = bench::time_ms([] {
        for (int i = 0; i < count; ++i) translate_text(QStringLiteral("元に戻す"));
    });
    out << "cached lookups: " << count << " in " << hits << " ms\n";

    // Starts the second loop with an empty cache. Its 10,000 distinct texts come round ten times
    // each, so whether later rounds hit depends on the cache capacity. Building each text with arg
    // is part of the measured time.
    _translation_cache().clear();
    const double filled = bench::time_ms([] {
        for (int i = 0; i < count; ++i) translate_text(QStringLiteral("書き出し中 %1%").arg(i % 10000));
    });
    out << "filled texts (10000 distinct, pattern scans on misses): " << count << " in " << filled << " ms\n";

    // The template stays the same while only the number changes, unlike the loop above, where
    // every number makes a different text to look up.
    const double formatted = bench::time_ms([] {
        for (int i = 0; i < count; ++i) tr_format(QStringLiteral("書き出し中 {0}%"), i % 10000);
    });
    out << "tr_format of the template: " << count << " in " << formatted << " ms\n";
    out << "cache entries: " << _translation_cache().size() << " of " << TRANSLATION_CACHE_CAPACITY << "\n";
}

velmora::bench::Registrar translation_bench{QStringLiteral("translation-lookup"),
                                            QStringLiteral("translate_text and tr_format with the English catalogue"), run_translation};

}  // namespace
