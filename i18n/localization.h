#pragma once
// Run-time translation of the interface.
//
// Every text the interface shows is written in Japanese where the code
// composes it and is translated only when it is handed to a widget, a dialog
// or the status bar.  A lookup tries the compiled catalogues (context
// "Velmora"), then the text templates of "patterns.json", and otherwise
// returns the text unchanged, so data, file names and user text that reach a
// translating call by accident are shown as they are.
//
// `tr`, `tr_format` and `translate_text` are safe to call from any thread.
//
// Inside a class that declares Q_OBJECT, an unqualified `tr` is Qt's own
// per-class `tr` (context = class name), which knows nothing of these
// catalogues: write `velmora::tr(...)` there.  The translated widget classes
// of i18n/localized_qt.h hide Qt's `tr` with this one.

#include "core/json.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <concepts>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace velmora {

inline const QString LANGUAGE_SETTINGS_KEY = QStringLiteral("v14/ui/language");
inline const QString SYSTEM_LANGUAGE = QStringLiteral("system");
inline const QString DEFAULT_FALLBACK_LANGUAGE = QStringLiteral("en");
inline const QString SOURCE_LANGUAGE = QStringLiteral("ja");
inline const QString TRANSLATION_CONTEXT = QStringLiteral("Velmora");
// Entries of the lookup cache before the least recently used one is dropped.
constexpr std::size_t TRANSLATION_CACHE_CAPACITY = 4096;

struct LanguageInfo {
    QString code;
    QString endonym;    // the language's name in itself, shown as written
    QString qt_locale;  // suffix of Qt's own catalogue "qtbase_<qt_locale>.qm"
};

// The interface languages in the order of the language menu.
const QList<LanguageInfo> &SUPPORTED_LANGUAGES();
// Their codes, compared case-sensitively.
const QStringList &SUPPORTED_LANGUAGE_CODES();
bool is_supported_language(const QString &code);

// ---------------------------------------------------------------- lookups

// The text looked up in the active language (context "Velmora").
QString tr(const QString &text);
// The text looked up in another catalogue context.
QString tr_context(const QString &context, const QString &text);
// The text looked up in the active language; never fails.  An empty text and
// every text under the source language come back as they are.
QString translate_text(const QString &text, const QString &context = TRANSLATION_CONTEXT);

// Text form of one `tr_format` value: texts as they are, whole numbers in
// plain decimal, real numbers in their shortest exact form ("2.0", "0.25").
inline QString _format_value(const QString &value) { return value; }
inline QString _format_value(QStringView value) { return value.toString(); }
inline QString _format_value(const char *value) { return QString::fromUtf8(value); }
inline QString _format_value(QChar value) { return QString(value); }
template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
QString _format_value(T value) {
    return QString::number(value);
}
QString _format_value(double value);
inline QString _format_value(float value) { return _format_value(static_cast<double>(value)); }

// Replaces "{n}" by values[n] wherever n has a value; other placeholders stay
// as written, surplus values are ignored.
QString _format_template(const QString &template_text, const QStringList &values);

// The template translated (and cached) in the given context, then filled.
QString tr_format_values(const QString &template_text, const QStringList &values,
                         const QString &context = TRANSLATION_CONTEXT);

// The template translated, then "{0}", "{1}" … filled with the values in
// order.  Values are never translated; translate a value that is itself a
// source text first.  Prefer this over translating an already filled text:
// the template is served from the cache.
template <typename... Args>
QString tr_format(const QString &template_text, const Args &...values) {
    return tr_format_values(template_text, QStringList{_format_value(values)...});
}

// A template that counts something ("{0}件のファイルが…"), translated in the
// form the active language uses for `count` (the catalogue entry's plural
// forms: "1 file", "2 files"), then filled like `tr_format`.  Japanese has
// one form; a catalogue entry without plural forms gives its one
// translation, and a template the catalogue lacks goes through the patterns
// as any text does.
QString tr_count_values(const QString &template_text, std::int64_t count, const QStringList &values,
                        const QString &context = TRANSLATION_CONTEXT);
template <typename... Args>
QString tr_count(const QString &template_text, std::int64_t count, const Args &...values) {
    return tr_count_values(template_text, count, QStringList{_format_value(values)...});
}

// Texts that tell the progress of undo and redo are shortened to the
// translated action word in every language but Japanese (the Japanese step
// label never shows in a translated interface); any other text is translated.
QString _history_compatible_text(const QString &text);

// ---------------------------------------------------------- language choice

// The stored preference: a supported code or "system".
QString language_preference();
// Stores a supported code or "system" (normalised: "zh-CN" -> "zh_CN").
// Throws ValueError for any other value and IoError when the settings store
// cannot write it.  Takes effect at the next start.
void set_language_preference(const QString &code);
// The language a preference resolves to (the stored one when none is given).
QString resolve_language(const std::optional<QString> &preference = std::nullopt);
// Supported codes derived from the system's display languages, "en" last
// unless already present; never empty.
QStringList system_language_candidates();
// (value, label) pairs of the language menu: ("system", source text of the
// automatic entry) first, then (code, endonym) of each language.
QList<QPair<QString, QString>> language_options();

QString active_language();
QString requested_language();
// Copy of the record built by the last bootstrap: "requested", "resolved",
// "active", "system_candidates", "catalogs", "qt_catalog", "patterns".
Json translation_diagnostics();
// Folder of the catalogues and "patterns.json": "translations" in the
// program's data folder, or its subfolder "runtime" when that exists.  A
// build run from the source tree reads the catalogues compiled into its build
// tree instead.
QString translation_root();

// What the bootstrap reads from the environment, overridable so that tests
// can run it against their own catalogues and languages.
struct LocalizationSources {
    std::optional<QString> preference;          // default: language_preference()
    std::optional<QString> root;                // default: translation_root()
    std::optional<QStringList> system_ui_languages;  // default: the system's list
    std::optional<QString> qt_translations_dir;  // default: Qt's translations folder
};

// Loads and installs the catalogues in the active language and installs the
// translation event filter on the application; returns the diagnostics.
// Called once per process after the application object exists and before any
// window.  Calling it again replaces the previous catalogues and filter; open
// widgets built from the translated classes then show their texts in the new
// language once the language-change events have been delivered.
Json bootstrap_localization(QCoreApplication *app);
Json bootstrap_localization(QCoreApplication *app, const LocalizationSources &sources);

// ------------------------------------------- pieces exposed for the tests

// Text form of a locale tag: trimmed, "-" replaced by "_".
QString _normalized_locale_tag(const QString &tag);
// Supported code for a locale tag, or the empty text when none fits.
QString _supported_code_for_locale(const QString &tag);
// The candidates for a given list of system UI language tags.
QStringList _system_language_candidates_from(const QStringList &ui_languages);
// The translation root inside a given translations folder.
QString _translation_root_in(const QString &translations_folder);
// Resolution with the system candidates given.
QString _resolve_language_with(const QString &preference, const QStringList &candidates);

struct CompiledPattern {
    QString source;             // the template as written
    QRegularExpression expression;  // matches a whole text
    QList<int> placeholders;    // distinct numbers in order of first appearance
};
// A pattern for a template with at least one placeholder.
std::optional<CompiledPattern> _compile_template(const QString &template_text);
// Patterns of <root>/patterns.json, longest source first (stable).
std::vector<CompiledPattern> _load_patterns(const QString &root);

// Least-recently-used cache of lookups keyed by (text, context, language),
// safe for concurrent lookups and insertions.
class TranslationCache {
public:
    explicit TranslationCache(std::size_t capacity = TRANSLATION_CACHE_CAPACITY);
    std::optional<QString> get(const QString &text, const QString &context, const QString &language);
    void put(const QString &text, const QString &context, const QString &language, const QString &value);
    void clear();
    std::size_t size() const;
    std::size_t capacity() const { return _capacity; }

private:
    struct Key {
        QString text, context, language;
        bool operator==(const Key &) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key &key) const noexcept;
    };
    using Entry = std::pair<Key, QString>;
    std::size_t _capacity;
    mutable std::mutex _mutex;
    std::list<Entry> _order;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> _index;
};
// The process-wide cache used by translate_text.
TranslationCache &_translation_cache();

// ------------------------------------- remembered sources of shown texts
// A translated property keeps its source text on the object, so that the
// texts can be shown again in another language and so that a second
// translation pass over an already translated text changes nothing.

enum class TextMode { Plain, History };

// Boolean widget properties that keep translation off a widget's text or
// tool tip (set by the raw setters of the translated classes).
inline constexpr char RAW_TEXT_PROPERTY[] = "velmoraI18nRawText";
inline constexpr char RAW_TOOLTIP_PROPERTY[] = "velmoraI18nRawToolTip";

// Shows the source through the object's Qt property `name` (translated, or
// history-compatible) and remembers the source.
void _set_translated_property(QObject *object, const char *name, const QString &source,
                              TextMode mode = TextMode::Plain);
// Shows the text verbatim through the property and forgets any source.
void _set_raw_property(QObject *object, const char *name, const QString &text);
// Translates the property's current text again (its remembered source when it
// still shows what was last put there).  Returns whether it changed.
bool _retranslate_property(QObject *object, const char *name);
// Every property of the object that the translation layer covers: the texts
// the event filter looks after plus every remembered source.
void _retranslate_object(QObject *object, bool language_changed);

// The application-wide filter: on Show, Polish, ActionAdded, ChildPolished
// and LanguageChange it translates the texts of widgets and actions that
// were not built from the translated classes.  It never consumes an event.
class TranslationEventFilter : public QObject {
    Q_OBJECT
public:
    explicit TranslationEventFilter(QObject *parent = nullptr);
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace velmora
