/*
 * Turns source texts into the active interface language and keeps widget texts in step when that
 * language changes. The bootstrap resolves the language, loads catalogues and patterns, publishes
 * them in one locked state and installs an event filter; until it has run, lookups give back the
 * source text. A lookup copies what it needs from that state, then tries the cache, the exact
 * catalogue entry and at last the template patterns. The filter rewrites object properties and
 * remembers the source of a translated text in a dynamic property, so that the next change starts
 * from the source and not from a translation.
 */
#include "i18n/localization.h"

#include "core/errors.h"
#include "core/resource_utils.h"
#include "core/version_info.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QTranslator>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>
#include <shared_mutex>

namespace velmora {
namespace {

// --------------------------------------------------------------- state

// Written by the bootstrap, read by every lookup on any thread.
struct TranslationState {
    QString active = SOURCE_LANGUAGE;
    QString requested = SYSTEM_LANGUAGE;
    // The list is never altered once published. A lookup holding the old pointer can finish with
    // it after a new bootstrap has put another in place.
    std::shared_ptr<const std::vector<CompiledPattern>> patterns =
        std::make_shared<const std::vector<CompiledPattern>>();
    Json diagnostics = Json::object();
};

std::shared_mutex &state_mutex() {
    static std::shared_mutex mutex;
    return mutex;
}

// Hands out a bare reference, so callers must hold state_mutex() for as long as they use it.
TranslationState &state() {
    static TranslationState value;
    return value;
}

// The catalogues and the filter of one bootstrap, owned by the application.
class TranslationInstallation : public QObject {
public:
    using QObject::QObject;
    // Guarded pointers turn null if an object is deleted elsewhere, which the removal tests for
    // before touching it.
    QList<QPointer<QTranslator>> translators;
    QPointer<TranslationEventFilter> filter;
};

// The next bootstrap finds the installation it has to remove by this object name, among the
// application's direct children.
const QString INSTALLATION_NAME = QStringLiteral("_velmora_translation_state");

const QRegularExpression &placeholder_expression() {
    static const QRegularExpression expression(QStringLiteral("\\{([0-9]+)\\}"));
    return expression;
}

// The value of a placeholder's digits, or -1 when it does not fit.
int placeholder_number(QStringView digits) {
    // The conversion fails on overflow, so "{99999999999}" yields -1 and is treated as ordinary
    // text.
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? value : -1;
}

// Replaces every placeholder for which `value_of` has a value.
template <typename Lookup>
QString fill_placeholders(const QString &text, Lookup value_of) {
    // Makes a single pass over the original text, so a value that itself contains "{1}" is not
    // expanded again. A placeholder without a value is copied unchanged: "{0} / {1}" with only "3"
    // gives "3 / {1}".
    QString result;
    result.reserve(text.size());
    qsizetype last = 0;
    auto it = placeholder_expression().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(last, match.capturedStart() - last);
        const int number = placeholder_number(match.capturedView(1));
        const std::optional<QString> value = number >= 0 ? value_of(number) : std::nullopt;
        result += value ? *value : match.captured(0);
        last = match.capturedEnd();
    }
    result += QStringView(text).mid(last);
    return result;
}

QString catalogue_translation(const QByteArray &context, const QString &text) {
    // Callers take an unchanged text to mean that there is no translation, so the text itself is
    // the answer when there is no application object.
    if (!QCoreApplication::instance()) return text;
    return QCoreApplication::translate(context.constData(), text.toUtf8().constData());
}

QString lookup_uncached(const QString &text, const QString &context,
                        const std::vector<CompiledPattern> &patterns) {
    const QByteArray context_bytes = context.toUtf8();
    const QString direct = catalogue_translation(context_bytes, text);
    // A translation identical to its source looks the same as a missing one; both go on to the
    // patterns.
    if (direct != text) return direct;
    for (const CompiledPattern &pattern : patterns) {
        const QRegularExpressionMatch match = pattern.expression.match(text);
        if (!match.hasMatch()) continue;
        const QString translated = catalogue_translation(context_bytes, pattern.source);
        // A template that matches but has no translation is passed over, so a later one in the
        // list still gets its chance.
        if (translated == pattern.source) continue;
        return fill_placeholders(translated, [&](int number) -> std::optional<QString> {
            // Groups are numbered by first appearance in the source template, with group 0 being
            // the whole match. For "{1} of {0}" the placeholders are [1, 0], so number 0 sits at
            // index 1 and is read from group 2.
            const qsizetype group = pattern.placeholders.indexOf(number);
            if (group < 0) return std::nullopt;
            return match.captured(static_cast<int>(group) + 1);
        });
    }
    return text;
}

// Untranslated results are cached as well. The key holds the language but not the patterns, so the
// cache must be cleared whenever the patterns are exchanged.
QString translate_cached(const QString &text, const QString &context, const QString &language,
                         const std::vector<CompiledPattern> &patterns) {
    TranslationCache &cache = _translation_cache();
    if (std::optional<QString> hit = cache.get(text, context, language)) return *hit;
    const QString result = lookup_uncached(text, context, patterns);
    cache.put(text, context, language, result);
    return result;
}

// A history text that begins with `prefix` is shown as the translation of `action` alone, with an
// ellipsis added where the step is still under way.
struct HistoryPrefix {
    QString prefix;
    QString action;
    bool ellipsis;
};

const QList<HistoryPrefix> &history_prefixes() {
    // The search takes the first match. No prefix here begins another one, so their order is free;
    // a new entry that begins an existing one would have to come after it.
    static const QList<HistoryPrefix> prefixes = {
        {QStringLiteral("元に戻すを準備"), QStringLiteral("元に戻す"), true},
        {QStringLiteral("やり直しを準備"), QStringLiteral("やり直す"), true},
        {QStringLiteral("元に戻す処理中"), QStringLiteral("元に戻す"), true},
        {QStringLiteral("やり直し処理中"), QStringLiteral("やり直す"), true},
        {QStringLiteral("元に戻すしました："), QStringLiteral("元に戻す"), false},
        {QStringLiteral("元に戻すエラー"), QStringLiteral("元に戻す"), false},
        {QStringLiteral("元に戻す："), QStringLiteral("元に戻す"), false},
        {QStringLiteral("やり直ししました："), QStringLiteral("やり直す"), false},
        {QStringLiteral("やり直しエラー"), QStringLiteral("やり直す"), false},
        {QStringLiteral("やり直す："), QStringLiteral("やり直す"), false},
    };
    return prefixes;
}

// Reading is lenient: a value that is no supported code falls back to the system choice instead of
// failing. The comparison minds case, so "zh-CN" is accepted and "ZH-cn" is not.
QString normalized_preference(const QString &value) {
    const QString normalized = _normalized_locale_tag(value);
    if (normalized == SYSTEM_LANGUAGE || is_supported_language(normalized)) return normalized;
    return SYSTEM_LANGUAGE;
}

QString settings_status_name(QSettings::Status status) {
    switch (status) {
    case QSettings::NoError: return QStringLiteral("NoError");
    case QSettings::AccessError: return QStringLiteral("AccessError");
    case QSettings::FormatError: return QStringLiteral("FormatError");
    }
    return QString::number(static_cast<int>(status));
}

QString qt_locale_for(const QString &code) {
    for (const LanguageInfo &info : SUPPORTED_LANGUAGES())
        if (info.code == code) return info.qt_locale;
    return code;
}

// A catalogue file that Qt's translator accepts, or nothing.
QTranslator *load_translator(const QString &path, QObject *owner) {
    // QTranslator::load tries shortened names when a file is missing. Testing for the exact file
    // first keeps it from loading some other catalogue in place of this one.
    if (!QFileInfo(path).isFile()) return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(path)) return nullptr;
    // Ownership passes to the owner only after a successful load; until then the unique_ptr frees
    // a translator whose file was refused.
    translator->setParent(owner);
    return translator.release();
}

// Takes the translators and the filter out of the application before deleting the object that owns
// them. On the first bootstrap there is nothing to find and nothing happens.
void remove_previous_installation(QCoreApplication *app) {
    auto *previous = app->findChild<TranslationInstallation *>(INSTALLATION_NAME, Qt::FindDirectChildrenOnly);
    if (!previous) return;
    for (const QPointer<QTranslator> &translator : previous->translators)
        if (translator) QCoreApplication::removeTranslator(translator);
    if (previous->filter) app->removeEventFilter(previous->filter);
    delete previous;
}

Json string_list_json(const QStringList &values) {
    Json list = Json::array();
    for (const QString &value : values) list.push_back(value.toStdString());
    return list;
}

// ----------------------------------------------- remembered sources

constexpr char RECORD_PREFIX[] = "_velmora_i18n:";

// What a property was last given: its source, the text shown for it and how that text was made.
// Comparing `shown` with the present text reveals whether other code has changed the property
// since.
struct Record {
    QString source;
    QString shown;
    TextMode mode = TextMode::Plain;
};

QByteArray record_name(const char *name) { return QByteArray(RECORD_PREFIX) + name; }

std::optional<Record> read_record(const QObject *object, const char *name) {
    const QStringList values = object->property(record_name(name).constData()).toStringList();
    // A missing property reads as an empty list, so this test covers both no record and one of the
    // wrong shape.
    if (values.size() != 3) return std::nullopt;
    return Record{values[0], values[1], values[2] == u"h" ? TextMode::History : TextMode::Plain};
}

void write_record(QObject *object, const char *name, const Record &record) {
    object->setProperty(record_name(name).constData(),
                        QStringList{record.source, record.shown,
                                    record.mode == TextMode::History ? QStringLiteral("h") : QStringLiteral("p")});
}

void drop_record(QObject *object, const char *name) {
    const QByteArray key = record_name(name);
    // Setting an invalid QVariant removes a dynamic property rather than storing an empty value.
    if (object->property(key.constData()).isValid()) object->setProperty(key.constData(), QVariant());
}

bool has_text_property(const QObject *object, const char *name) {
    // Looks at declared properties only. Setting an undeclared name would silently create a
    // dynamic property, so callers check here first.
    return object->metaObject()->indexOfProperty(name) >= 0;
}

QString shown_form(const QString &source, TextMode mode) {
    return mode == TextMode::History ? _history_compatible_text(source) : translate_text(source);
}

bool flag_set(const QObject *object, const char *name) { return object->property(name).toBool(); }

// Used for actions met directly, listed in a menu or menu bar, or just added to a widget. The
// raw-text flags are not consulted here.
void retranslate_action(QAction *action) {
    for (const char *name : {"text", "toolTip", "statusTip", "whatsThis"}) _retranslate_property(action, name);
}

}  // namespace

// ------------------------------------------------------------ languages

const QList<LanguageInfo> &SUPPORTED_LANGUAGES() {
    // The code also forms the catalogue's file name, as in velmora_zh_CN.qm, so its spelling and
    // case must match the file. A new language also needs a rule in _supported_code_for_locale, or
    // the system's language list will never select it.
    static const QList<LanguageInfo> languages = {
        {QStringLiteral("en"), QStringLiteral("English"), QStringLiteral("en")},
        {QStringLiteral("ja"), QStringLiteral("日本語"), QStringLiteral("ja")},
        {QStringLiteral("zh_CN"), QStringLiteral("简体中文"), QStringLiteral("zh_CN")},
        {QStringLiteral("ko"), QStringLiteral("한국어"), QStringLiteral("ko")},
        {QStringLiteral("es"), QStringLiteral("Español"), QStringLiteral("es")},
        {QStringLiteral("pt_BR"), QStringLiteral("Português (Brasil)"), QStringLiteral("pt_BR")},
        {QStringLiteral("fr"), QStringLiteral("Français"), QStringLiteral("fr")},
        {QStringLiteral("de"), QStringLiteral("Deutsch"), QStringLiteral("de")},
    };
    return languages;
}

const QStringList &SUPPORTED_LANGUAGE_CODES() {
    static const QStringList codes = [] {
        QStringList result;
        for (const LanguageInfo &info : SUPPORTED_LANGUAGES()) result << info.code;
        return result;
    }();
    return codes;
}

bool is_supported_language(const QString &code) { return SUPPORTED_LANGUAGE_CODES().contains(code); }

// Trims and turns hyphens into underscores but keeps the case: " pt-BR " becomes "pt_BR".
QString _normalized_locale_tag(const QString &tag) {
    QString text = tag.trimmed();
    text.replace(u'-', u'_');
    return text;
}

// Maps a system locale tag to an offered code, or to an empty string. "en-US" gives en, "pt-PT"
// gives pt_BR, "zh-Hans-CN" gives zh_CN and "zh-Hant-TW" gives nothing.
QString _supported_code_for_locale(const QString &tag) {
    const QString normalized = _normalized_locale_tag(tag);
    if (normalized.isEmpty()) return {};
    const QString lower = normalized.toLower();
    // Traditional Chinese is not offered; it must not fall to Simplified.
    for (const char *traditional : {"zh_hant", "zh_tw", "zh_hk", "zh_mo"})
        if (lower.startsWith(QLatin1String(traditional))) return {};
    if (lower.startsWith(u"zh")) return QStringLiteral("zh_CN");
    if (lower.startsWith(u"pt")) return QStringLiteral("pt_BR");
    for (const char *code : {"en", "ja", "ko", "es", "fr", "de"}) {
        const QString c = QString::fromLatin1(code);
        // The underscore keeps longer language codes from matching by their first letters: "fr_CA"
        // is fr, but "frr_DE" is not.
        if (lower == c || lower.startsWith(c + u'_')) return c;
    }
    return {};
}

// Keeps the system's order of preference and drops unsupported tags and repeats: "zh-TW", "fr-CA",
// "fr-FR" leaves a single fr. The fallback is added at the end if it is not there yet, so the list
// is never empty.
QStringList _system_language_candidates_from(const QStringList &ui_languages) {
    QStringList candidates;
    for (const QString &tag : ui_languages) {
        const QString code = _supported_code_for_locale(tag);
        if (!code.isEmpty() && !candidates.contains(code)) candidates << code;
    }
    if (!candidates.contains(DEFAULT_FALLBACK_LANGUAGE)) candidates << DEFAULT_FALLBACK_LANGUAGE;
    return candidates;
}

QStringList system_language_candidates() {
    const QLocale locale = QLocale::system();
    QStringList tags = locale.uiLanguages();
    if (tags.isEmpty()) tags << locale.name();
    return _system_language_candidates_from(tags);
}

// An explicit supported preference wins; the system choice and unknown codes alike take the first
// candidate. The empty test serves callers that pass a list of their own.
QString _resolve_language_with(const QString &preference, const QStringList &candidates) {
    const QString normalized = _normalized_locale_tag(preference);
    if (is_supported_language(normalized)) return normalized;
    return candidates.isEmpty() ? DEFAULT_FALLBACK_LANGUAGE : candidates.first();
}

QString resolve_language(const std::optional<QString> &preference) {
    return _resolve_language_with(preference ? *preference : language_preference(), system_language_candidates());
}

QString language_preference() {
    QSettings settings(SETTINGS_ORGANIZATION, SETTINGS_APPLICATION);
    const QVariant value = settings.value(LANGUAGE_SETTINGS_KEY, SYSTEM_LANGUAGE);
    if (!value.canConvert<QString>()) return SYSTEM_LANGUAGE;
    return normalized_preference(value.toString());
}

// Stricter than reading: an unsupported code throws and nothing is stored. Only the saved
// preference changes; the running language stays until the bootstrap is run again.
void set_language_preference(const QString &code) {
    const QString normalized = _normalized_locale_tag(code);
    if (normalized != SYSTEM_LANGUAGE && !is_supported_language(normalized))
        throw ValueError(QStringLiteral("unsupported Velmora UI language: '%1'").arg(code));
    QSettings settings(SETTINGS_ORGANIZATION, SETTINGS_APPLICATION);
    settings.setValue(LANGUAGE_SETTINGS_KEY, normalized);
    // QSettings writes lazily. Syncing here makes a failed write show up in status(), where it can
    // still be reported to the caller.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw IoError(QStringLiteral("QSettings failed to persist UI language: ") + settings_status_name(settings.status()));
}

QList<QPair<QString, QString>> language_options() {
    QList<QPair<QString, QString>> options;
    // This label is handed out as source text, whereas the languages below carry their own names,
    // which stay the same in every interface language.
    options.append({SYSTEM_LANGUAGE, QStringLiteral("自動（システムの表示言語）")});
    for (const LanguageInfo &info : SUPPORTED_LANGUAGES()) options.append({info.code, info.endonym});
    return options;
}

QString active_language() {
    std::shared_lock lock(state_mutex());
    return state().active;
}

QString requested_language() {
    std::shared_lock lock(state_mutex());
    return state().requested;
}

// A copy of what the last bootstrap recorded; an empty object before the first one.
Json translation_diagnostics() {
    std::shared_lock lock(state_mutex());
    return state().diagnostics;
}

QString translation_root() {
#if defined(VELMORA_BUILD_TRANSLATIONS_DIR)
    // A source-tree build runs beside its build tree, where the catalogues
    // are compiled; a packaged build carries them in its data folder.
    const QString base = running_packaged() ? QDir(bundled_root()).filePath(QStringLiteral("translations"))
                                            : QStringLiteral(VELMORA_BUILD_TRANSLATIONS_DIR);
#else
    const QString base = QDir(bundled_root()).filePath(QStringLiteral("translations"));
#endif
    return _translation_root_in(base);
}

// Prefers the "runtime" subfolder when it exists. Otherwise the folder itself is returned, even if
// it is missing, in which case the loaders simply find no files.
QString _translation_root_in(const QString &translations_folder) {
    const QString runtime = QDir(translations_folder).filePath(QStringLiteral("runtime"));
    return QFileInfo(runtime).isDir() ? QDir::cleanPath(runtime) : QDir::cleanPath(translations_folder);
}

// -------------------------------------------------------------- lookups

QString translate_text(const QString &text, const QString &context) {
    if (text.isEmpty()) return text;
    QString language;
    std::shared_ptr<const std::vector<CompiledPattern>> patterns;
    {
        // The lock covers only these copies, so a slow lookup does not hold up a bootstrap, and
        // language and patterns come from the same one. The shared pointer keeps the list alive if
        // it is replaced meanwhile.
        std::shared_lock lock(state_mutex());
        if (state().active == SOURCE_LANGUAGE) return text;
        language = state().active;
        patterns = state().patterns;
    }
    return translate_cached(text, context, language, *patterns);
}

QString tr(const QString &text) { return translate_text(text, TRANSLATION_CONTEXT); }

QString tr_context(const QString &context, const QString &text) { return translate_text(text, context); }

// Gives the shortest digits that read back as the same double, with ".0" added to whole numbers,
// so 3 becomes "3.0". The special values are handled first, or infinity would end up as "inf.0".
QString _format_value(double value) {
    if (std::isnan(value)) return QStringLiteral("nan");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'e')) text += QStringLiteral(".0");
    return text;
}

QString _format_template(const QString &template_text, const QStringList &values) {
    return fill_placeholders(template_text, [&](int number) -> std::optional<QString> {
        // A number beyond the given values stays visible as its placeholder instead of becoming
        // empty.
        if (number < values.size()) return values[number];
        return std::nullopt;
    });
}

// The template is translated before it is filled, so one catalogue entry and one cache entry serve
// all values.
QString tr_format_values(const QString &template_text, const QStringList &values, const QString &context) {
    return _format_template(translate_text(template_text, context), values);
}

QString tr_count_values(const QString &template_text, std::int64_t count, const QStringList &values,
                        const QString &context) {
    if (template_text.isEmpty() || active_language() == SOURCE_LANGUAGE) return _format_template(template_text, values);
    // Qt picks the plural form by the catalogue language's rules; the count
    // only chooses the form, the values fill the placeholders afterwards.
    const int n = int(std::clamp<std::int64_t>(count, 0, std::numeric_limits<int>::max()));
    const QByteArray source = template_text.toUtf8();
    const QByteArray context_bytes = context.toUtf8();
    // The plural result is not cached: the cache key has no count, and the forms for 1 and 5 may
    // differ.
    QString translated = QCoreApplication::translate(context_bytes.constData(), source.constData(), nullptr, n);
    // Without a plural entry the ordinary lookup takes over, which also covers the patterns.
    if (translated.isEmpty() || translated == template_text) translated = translate_text(template_text, context);
    return _format_template(translated, values);
}

// Shortens known history texts to their action and drops whatever follows the prefix: "元に戻す：ABC"
// is shown as the translation of "元に戻す" alone. In the source language the full text is kept.
QString _history_compatible_text(const QString &text) {
    if (active_language() == SOURCE_LANGUAGE) return translate_text(text);
    for (const HistoryPrefix &entry : history_prefixes()) {
        if (!text.startsWith(entry.prefix)) continue;
        QString result = translate_text(entry.action);
        if (entry.ellipsis) result += QChar(0x2026);
        return result;
    }
    return translate_text(text);
}

// ------------------------------------------------------------- patterns

std::optional<CompiledPattern> _compile_template(const QString &template_text) {
    // Builds an expression that matches a filled-in text as a whole. "x{0}y{0}" becomes
    // \A(?:x(.*?)y\g{1})\z, which accepts "x1y1" but not "x1y2", since a repeated placeholder must
    // hold the same value. The order of `placeholders` is the order of the groups.
    CompiledPattern pattern;
    pattern.source = template_text;
    QString expression = QStringLiteral("\\A(?:");
    qsizetype last = 0;
    auto it = placeholder_expression().globalMatch(template_text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const int number = placeholder_number(match.capturedView(1));
        if (number < 0) continue;  // too large to be a placeholder: stays literal text
        // `last` is not moved past a skipped placeholder, so its braces and digits are escaped
        // here along with the text around it.
        expression += QRegularExpression::escape(template_text.mid(last, match.capturedStart() - last));
        const qsizetype group = pattern.placeholders.indexOf(number);
        if (group < 0) {
            pattern.placeholders << number;
            expression += QStringLiteral("(.*?)");
        } else {
            // The braces keep the group number apart from a literal digit that may follow in the
            // template.
            expression += QStringLiteral("\\g{%1}").arg(group + 1);
        }
        last = match.capturedEnd();
    }
    // A template without placeholders could match only itself, which the exact lookup already
    // covers.
    if (pattern.placeholders.isEmpty()) return std::nullopt;
    expression += QRegularExpression::escape(template_text.mid(last));
    expression += QStringLiteral(")\\z");
    // The option lets a placeholder's value run over several lines.
    pattern.expression = QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
    if (!pattern.expression.isValid()) return std::nullopt;
    pattern.expression.optimize();
    return pattern;
}

// A missing or malformed file gives an empty list and a malformed entry is skipped, so the
// bootstrap goes on with exact translations alone.
std::vector<CompiledPattern> _load_patterns(const QString &root) {
    std::vector<CompiledPattern> patterns;
    QFile file(QDir(root).filePath(QStringLiteral("patterns.json")));
    if (!file.open(QIODevice::ReadOnly)) return patterns;
    Json document;
    try {
        const QByteArray bytes = file.readAll();
        document = json_parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const std::exception &) {
        return patterns;
    }
    if (!document.is_object() || !document.contains("patterns") || !document["patterns"].is_array()) return patterns;
    for (const Json &entry : document["patterns"]) {
        if (!entry.is_object() || !entry.contains("source") || !entry["source"].is_string()) continue;
        const QString source = json_qstring(entry["source"]);
        if (source.isEmpty()) continue;
        if (std::optional<CompiledPattern> compiled = _compile_template(source)) patterns.push_back(std::move(*compiled));
    }
    // Longer templates are tried first as the more specific ones: "Error: disk full" matches both
    // "Error: {0}" and "{0}: {1}", and the first should win. Length is counted in code points, and
    // equal lengths keep the file's order.
    std::stable_sort(patterns.begin(), patterns.end(), [](const CompiledPattern &a, const CompiledPattern &b) {
        return a.source.toUcs4().size() > b.source.toUcs4().size();
    });
    return patterns;
}

// ---------------------------------------------------------------- cache

std::size_t TranslationCache::KeyHash::operator()(const Key &key) const noexcept {
    // Mixing in the shifted seed makes the position of each string count, so swapping text and
    // context changes how the hash is formed.
    std::size_t seed = qHash(key.text);
    seed ^= qHash(key.context) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
    seed ^= qHash(key.language) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
    return seed;
}

// The capacity is at least 1, so put never evicts the entry it has just added.
TranslationCache::TranslationCache(std::size_t capacity) : _capacity(std::max<std::size_t>(capacity, 1)) {}

std::optional<QString> TranslationCache::get(const QString &text, const QString &context, const QString &language) {
    // Even a hit changes the list order, so reading takes the exclusive lock too.
    std::lock_guard lock(_mutex);
    const auto found = _index.find(Key{text, context, language});
    if (found == _index.end()) return std::nullopt;
    // The front of the list is the entry used last. Splicing moves the node without invalidating
    // the iterators held by the index.
    _order.splice(_order.begin(), _order, found->second);
    return found->second->second;
}

void TranslationCache::put(const QString &text, const QString &context, const QString &language,
                           const QString &value) {
    std::lock_guard lock(_mutex);
    Key key{text, context, language};
    // Two threads can miss the same key and both store it; the second call then updates the entry
    // instead of adding a duplicate that the index could not reach.
    if (const auto found = _index.find(key); found != _index.end()) {
        found->second->second = value;
        _order.splice(_order.begin(), _order, found->second);
        return;
    }
    _order.emplace_front(key, value);
    _index.emplace(std::move(key), _order.begin());
    while (_order.size() > _capacity) {
        // The index entry goes first, because the key used to find it lives in the list node that
        // is removed next.
        _index.erase(_order.back().first);
        _order.pop_back();
    }
}

void TranslationCache::clear() {
    std::lock_guard lock(_mutex);
    _index.clear();
    _order.clear();
}

std::size_t TranslationCache::size() const {
    std::lock_guard lock(_mutex);
    return _order.size();
}

TranslationCache &_translation_cache() {
    static TranslationCache cache;
    return cache;
}

// ------------------------------------------------------------ bootstrap

Json bootstrap_localization(QCoreApplication *app) { return bootstrap_localization(app, LocalizationSources{}); }

// Sets up translation for the application and may be run again, replacing the earlier
// installation. Each value given in `sources` takes the place of the saved preference, the system
// languages or a default folder. Throws RuntimeError when there is no application object.
Json bootstrap_localization(QCoreApplication *app, const LocalizationSources &sources) {
    if (!app) app = QCoreApplication::instance();
    if (!app) throw RuntimeError(QStringLiteral("the translation layer needs the application object"));
    _translation_cache().clear();
    const QString preference = sources.preference ? normalized_preference(*sources.preference) : language_preference();
    const QStringList candidates = sources.system_ui_languages
                                       ? _system_language_candidates_from(*sources.system_ui_languages)
                                       : system_language_candidates();
    const QString resolved = _resolve_language_with(preference, candidates);
    const QString root = sources.root ? *sources.root : translation_root();

    remove_previous_installation(app);
    auto *installation = new TranslationInstallation(app);
    installation->setObjectName(INSTALLATION_NAME);

    // Qt searches the translator installed last first. Loading the fallback before the resolved
    // language means a text missing from the latter is still found in the former.
    QStringList order;
    if (resolved == DEFAULT_FALLBACK_LANGUAGE) {
        order << DEFAULT_FALLBACK_LANGUAGE;
    } else if (resolved != SOURCE_LANGUAGE) {
        order << DEFAULT_FALLBACK_LANGUAGE << resolved;
    }
    QString effective = resolved;
    QStringList catalogs;
    std::vector<QTranslator *> loaded;
    for (const QString &code : order) {
        const QString path = QDir(root).filePath(QStringLiteral("velmora_%1.qm").arg(code));
        if (QTranslator *translator = load_translator(path, installation)) {
            loaded.push_back(translator);
            catalogs << path;
        } else if (code == resolved) {
            // Without its own catalogue the resolved language cannot be shown, so the fallback is
            // reported as active, and Qt's own texts follow it below.
            effective = DEFAULT_FALLBACK_LANGUAGE;
        }
    }
    const QString qt_dir =
        sources.qt_translations_dir ? *sources.qt_translations_dir : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString qt_path =
        QDir(qt_dir).filePath(QStringLiteral("qtbase_%1.qm").arg(qt_locale_for(effective)));
    QString qt_catalog;
    if (QTranslator *translator = load_translator(qt_path, installation)) {
        loaded.push_back(translator);
        qt_catalog = qt_path;
    }
    auto patterns = std::make_shared<const std::vector<CompiledPattern>>(_load_patterns(root));

    Json diagnostics = Json::object();
    diagnostics["requested"] = preference.toStdString();
    diagnostics["resolved"] = resolved.toStdString();
    diagnostics["active"] = (resolved == SOURCE_LANGUAGE ? SOURCE_LANGUAGE : effective).toStdString();
    diagnostics["system_candidates"] = string_list_json(
        sources.system_ui_languages ? candidates : system_language_candidates());
    diagnostics["catalogs"] = string_list_json(catalogs);
    diagnostics["qt_catalog"] = qt_catalog.toStdString();
    diagnostics["patterns"] = patterns->size();
    // The active language goes into effect before the catalogues are
    // installed, so that the language-change events they cause find it.
    {
        // All four values change under one exclusive lock, so no lookup can pair the new language
        // with the old patterns.
        std::unique_lock lock(state_mutex());
        state().requested = preference;
        state().active = resolved == SOURCE_LANGUAGE ? SOURCE_LANGUAGE : effective;
        state().patterns = patterns;
        state().diagnostics = diagnostics;
    }
    for (QTranslator *translator : loaded) {
        QCoreApplication::installTranslator(translator);
        installation->translators << translator;
    }
    installation->filter = new TranslationEventFilter(installation);
    // A filter on the application object sees the events of the objects in its thread, so widgets
    // need no translation code of their own.
    app->installEventFilter(installation->filter);
    // Lookups made while the catalogues were being exchanged may have cached
    // an incomplete answer.
    _translation_cache().clear();
    return diagnostics;
}

// ----------------------------------------------- remembered sources

void _set_translated_property(QObject *object, const char *name, const QString &source, TextMode mode) {
    // Shows the translation and remembers the source beside it for later language changes. A null
    // object or an undeclared property name is ignored.
    if (!object || !has_text_property(object, name)) return;
    const QString shown = shown_form(source, mode);
    object->setProperty(name, shown);
    write_record(object, name, Record{source, shown, mode});
}

void _set_raw_property(QObject *object, const char *name, const QString &text) {
    if (!object || !has_text_property(object, name)) return;
    // The record must go, or a raw text that happens to equal the remembered one would be taken
    // for a translation. This alone does not exempt the text from later passes; for text and
    // tooltip the raw flags do that.
    drop_record(object, name);
    object->setProperty(name, text);
}

bool _retranslate_property(QObject *object, const char *name) {
    if (!object || !has_text_property(object, name)) return false;
    const QVariant value = object->property(name);
    if (value.isValid() && !value.canConvert<QString>()) return false;
    const QString current = value.toString();
    const std::optional<Record> record = read_record(object, name);
    // The record counts only while the property still shows what it recorded. If other code has
    // set a new text since, that text becomes the new source and is looked up in plain mode.
    const bool from_record = record && record->shown == current;
    const QString input = from_record ? record->source : current;
    const TextMode mode = from_record ? record->mode : TextMode::Plain;
    const QString result = shown_form(input, mode);
    if (result != current) object->setProperty(name, result);
    // A remembered source is kept even when its translation equals it, as after a return to the
    // source language. Otherwise a record is made only if the lookup changed the text, and a stale
    // one is dropped.
    if (from_record || result != input) {
        if (!record || record->source != input || record->shown != result || record->mode != mode)
            write_record(object, name, Record{input, result, mode});
    } else if (record) {
        drop_record(object, name);
    }
    return result != current;
}

// Translates the usual text properties of an action or widget. A language change also revisits
// every remembered property of the object, whatever its type.
void _retranslate_object(QObject *object, bool language_changed) {
    if (!object) return;
    if (auto *action = qobject_cast<QAction *>(object)) {
        retranslate_action(action);
    } else if (auto *widget = qobject_cast<QWidget *>(object)) {
        _retranslate_property(widget, "windowTitle");
        if (!flag_set(widget, RAW_TOOLTIP_PROPERTY)) _retranslate_property(widget, "toolTip");
        for (const char *name : {"statusTip", "whatsThis", "accessibleName", "accessibleDescription"})
            _retranslate_property(widget, name);
        // Limited to labels and buttons, because the text of other widgets, such as line edits,
        // can be what the user typed.
        if ((qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget)) &&
            !flag_set(widget, RAW_TEXT_PROPERTY))
            _retranslate_property(widget, "text");
        if (qobject_cast<QGroupBox *>(widget) || qobject_cast<QMenu *>(widget)) _retranslate_property(widget, "title");
        if (qobject_cast<QMenu *>(widget) || qobject_cast<QMenuBar *>(widget))
            for (QAction *action : widget->actions()) retranslate_action(action);
    }
    if (!language_changed) return;
    // Texts the translated classes put elsewhere (placeholders, prefixes,
    // message texts …) come back from their remembered sources.
    const QByteArray prefix(RECORD_PREFIX);
    // The names come as a separate list, so records can be rewritten or dropped inside the loop.
    for (const QByteArray &key : object->dynamicPropertyNames()) {
        if (!key.startsWith(prefix)) continue;
        const QByteArray name = key.mid(prefix.size());
        // A raw flag may have been set after the record was made; it still wins here.
        if (name == "text" && flag_set(object, RAW_TEXT_PROPERTY)) continue;
        if (name == "toolTip" && flag_set(object, RAW_TOOLTIP_PROPERTY)) continue;
        _retranslate_property(object, name.constData());
    }
}

TranslationEventFilter::TranslationEventFilter(QObject *parent) : QObject(parent) {}

// Show and polish events catch texts set before a widget appears, and added actions are handled at
// once. Exceptions are held back because they must not pass through Qt's event delivery.
bool TranslationEventFilter::eventFilter(QObject *watched, QEvent *event) {
    try {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Polish:
        case QEvent::ChildPolished:
            _retranslate_object(watched, false);
            break;
        case QEvent::LanguageChange:
            _retranslate_object(watched, true);
            break;
        case QEvent::ActionAdded:
            _retranslate_object(watched, false);
            if (QAction *action = static_cast<QActionEvent *>(event)->action()) retranslate_action(action);
            break;
        default:
            break;
        }
    } catch (...) {
        // A text that cannot be translated stays as it is; the event goes on.
    }
    // Returning false lets the event go on to the object it was meant for.
    return false;
}

}  // namespace velmora
