// Every text the program hands to the translation has an entry in all seven
// catalogues, so that a new untranslated text fails here instead of reaching
// a user in Japanese.
//
// The texts are gathered from the sources: literal arguments of the
// translation calls and of the calls that translate what they show
// (message boxes, status texts, translated widgets), and the message
// constants that are translated where they are shown (names ending in TEXT,
// TITLE, MESSAGE, REFUSAL or HINT, and the constants of the time-entry
// messages).  The tables of choices the export and sequence controls offer
// (output-settings defaults, export profiles, encoders and presets, canvas
// presets) are read from the program itself.  A shown text counts when it
// holds Japanese or full-width punctuation, which an English interface must
// not show either.  A text counted with tr_count carries plural forms in
// every catalogue whose language has two.
#include "document/output_settings_defaults.h"
#include "export/export_profiles.h"
#include "export/export_settings.h"
#include "shell/sequence_settings.h"
#include "shell/window_layout.h"

#include <QDir>
#include <QHash>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

#ifndef VELMORA_SOURCE_DIR
#error "VELMORA_SOURCE_DIR must name the source tree"
#endif

namespace {

const QStringList PROGRAM_FOLDERS = {"core",    "document", "history", "media",    "runtime",   "engines",
                                     "export",  "i18n",     "launcher", "mainwindow", "timeline", "canvas",
                                     "playback", "inspector", "services", "shell",    "project"};
const QStringList LANGUAGES = {"de", "en", "es", "fr", "ko", "pt_BR", "zh_CN"};

QString source_dir() { return QStringLiteral(VELMORA_SOURCE_DIR); }

// The C++ string literal's text: the escapes the sources use.
QString unescape(const QString &literal) {
    QString out;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        const QChar c = literal[i];
        if (c != u'\\' || i + 1 >= literal.size()) {
            out += c;
            continue;
        }
        const QChar next = literal[++i];
        if (next == u'n') out += u'\n';
        else if (next == u't') out += u'\t';
        else out += next;
    }
    return out;
}

// Kana, kanji, or the full-width punctuation ("（", "：", "－", "～") that
// Japanese texts use and an English one must not show.
bool has_japanese(const QString &text) {
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{3040}-\\x{30ff}\\x{3400}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return japanese.match(text).hasMatch();
}

// The shown texts of the tables the export and sequence controls are filled
// from, with the table each comes from.
QList<QPair<QString, QString>> table_texts() {
    QList<QPair<QString, QString>> texts;
    const auto add = [&texts](const QString &table, const QString &text) {
        if (has_japanese(text)) texts.append({table, text});
    };
    for (const char *key : {"preset", "resolution", "fps", "encoder", "export_speed", "preview_quality", "rate_mode",
                            "audio_bitrate", "transition"}) {
        for (const QString &text : velmora::output_settings_choices(key))
            add(QStringLiteral("output settings ") + QLatin1String(key), text);
    }
    for (const velmora::ExportPresetValues &preset : velmora::builtin_export_presets()) {
        for (const std::optional<QString> &value : {preset.resolution, preset.fps, preset.rate_mode, preset.audio_bitrate})
            if (value) add(QStringLiteral("preset values"), *value);
    }
    for (const velmora::ExportProfile &profile : velmora::EXPORT_PROFILES()) {
        add(QStringLiteral("export profiles"), profile.label);
        add(QStringLiteral("export profiles"), profile.ui_label());
    }
    for (const velmora::ExportEncoderChoice &choice : velmora::ENCODER_CHOICES()) add(QStringLiteral("encoders"), choice.label);
    for (const velmora::ExportPreset &preset : velmora::PRESETS()) {
        add(QStringLiteral("export presets"), preset.name);
        add(QStringLiteral("export presets"), preset.description);
        for (const std::optional<QString> &value : {preset.resolution, preset.fps, preset.rate_mode, preset.audio_bitrate})
            if (value) add(QStringLiteral("export presets"), *value);
    }
    for (const QStringList *items : {&velmora::EXPORT_RESOLUTION_ITEMS(), &velmora::EXPORT_FPS_ITEMS(),
                                     &velmora::EXPORT_SPEED_ITEMS(), &velmora::EXPORT_RATE_MODE_ITEMS(),
                                     &velmora::EXPORT_AUDIO_BITRATE_ITEMS(), &velmora::PREVIEW_QUALITY_ITEMS()})
        for (const QString &text : *items) add(QStringLiteral("export choices"), text);
    for (const velmora::CanvasPreset &preset : velmora::CANVAS_PRESETS()) add(QStringLiteral("canvas presets"), preset.name);
    return texts;
}

// The templates the sources count with tr_count.
QSet<QString> counted_templates() {
    static const QRegularExpression call(QStringLiteral("\\btr_count(?:_values)?\\s*\\(\\s*QStringLiteral\\(\"((?:[^\"\\\\]|\\\\.)*)\"\\)"));
    QSet<QString> found;
    for (const QString &folder : PROGRAM_FOLDERS) {
        QDirIterator it(source_dir() + u'/' + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QString source = QString::fromUtf8(file.readAll());
            for (auto calls = call.globalMatch(source); calls.hasNext();) found.insert(unescape(calls.next().captured(1)));
        }
    }
    return found;
}

struct Found {
    QString text;
    QString where;
};

QList<Found> texts_passed_to_translation() {
    // A call that translates its literal arguments, up to the end of its
    // statement.
    static const QRegularExpression call(QStringLiteral(
        "\\b(?:tr|tr_format|tr_format_values|tr_count|tr_count_values|translate_text|translate|show_status|setText|setWindowTitle|"
        "setInformativeText|setToolTip|setPlaceholderText|addButton|show_message|information|warning|"
        "critical|question|ask_unsaved_changes|ui::Q[A-Za-z]+)\\s*[({]([^;]*);"));
    static const QRegularExpression literal(QStringLiteral("QStringLiteral\\(\"((?:[^\"\\\\]|\\\\.)*)\"\\)"));
    static const QRegularExpression constant(QStringLiteral(
        "\\b[A-Z_]*(?:TEXT|TITLE|MESSAGE|REFUSAL|HINT|TEXT_[A-Z]+)\\s*=\\s*(?:QStringLiteral\\()?\\s*"
        "\"((?:[^\"\\\\]|\\\\.)*)\"(?:\\s*\"((?:[^\"\\\\]|\\\\.)*)\")?"));
    static const QRegularExpression comment(QStringLiteral("//[^\\n]*"));
    static const QRegularExpression composed_format(QStringLiteral("\"[^\"]*%\\d"));
    QList<Found> found;
    for (const QString &folder : PROGRAM_FOLDERS) {
        QDirIterator it(source_dir() + u'/' + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) continue;
            QString source = QString::fromUtf8(file.readAll());
            source.replace(comment, QString());
            const QString where = QDir(source_dir()).relativeFilePath(path);
            for (auto calls = call.globalMatch(source); calls.hasNext();) {
                const QString arguments = calls.next().captured(1);
                // A text composed with QString::arg or by concatenation is
                // translated as a whole by the patterns, not by its parts.
                if (arguments.contains(composed_format) || arguments.contains(QStringLiteral(".arg("))) continue;
                for (auto literals = literal.globalMatch(arguments); literals.hasNext();) {
                    const auto match = literals.next();
                    const QString before = arguments.left(match.capturedStart()).trimmed();
                    const QString after = arguments.mid(match.capturedEnd()).trimmed();
                    if (before.endsWith(u'+') || after.startsWith(u'+')) continue;
                    const QString text = unescape(match.captured(1));
                    if (has_japanese(text)) found.append({text, where});
                }
            }
            for (auto constants = constant.globalMatch(source); constants.hasNext();) {
                const auto match = constants.next();
                const QString text = unescape(match.captured(1) + match.captured(2));
                if (has_japanese(text)) found.append({text, where});
            }
        }
    }
    return found;
}

// The number of plural forms each language's catalogue gives a counted text.
int plural_forms(const QString &language) {
    return language == u"ko" || language == u"zh_CN" ? 1 : 2;
}

struct CatalogueEntry {
    QString translation;  // the forms joined, for a counted entry
    int forms = 0;        // 0: a plain entry
};

QHash<QString, CatalogueEntry> catalogue_entries(const QString &language) {
    QHash<QString, CatalogueEntry> entries;
    QFile file(source_dir() + QStringLiteral("/resources/translations/velmora_") + language + QStringLiteral(".ts"));
    if (!file.open(QIODevice::ReadOnly)) return entries;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            CatalogueEntry entry;
            QString text;
            // A counted entry holds its forms as child elements.
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isCharacters()) text += xml.text();
                if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) {
                    ++entry.forms;
                    text += xml.readElementText();
                }
                if (xml.isEndElement() && xml.name() == QLatin1String("translation")) break;
            }
            entry.translation = text.trimmed();
            entries.insert(source, entry);
        }
    }
    return entries;
}

QSet<QString> catalogue_sources(const QString &language) {
    QSet<QString> sources;
    const QHash<QString, CatalogueEntry> entries = catalogue_entries(language);
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        if (!it.value().translation.isEmpty()) sources.insert(it.key());
    return sources;
}

}  // namespace

class TestCatalogueCoverage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void the_scan_finds_the_program_texts() {
        // Guards the scan itself: a few texts known to go through the
        // translation must be among those found.
        QSet<QString> texts;
        for (const Found &f : texts_passed_to_translation()) texts.insert(f.text);
        QVERIFY2(texts.size() > 50, qPrintable(QString::number(texts.size())));
        for (const QString &known : {QStringLiteral("未保存の変更"), QStringLiteral("自動保存に失敗しました: {0}"),
                                     QStringLiteral("処理を中止しました。"), QStringLiteral("時刻を入力してください。"),
                                     QStringLiteral("変更が保存されていません。プロジェクトファイルを保存しますか？"),
                                     QStringLiteral("FFmpegが見つかりません")}) {
            QVERIFY2(texts.contains(known), qPrintable(known));
        }
    }

    void every_text_has_a_translation_data() {
        QTest::addColumn<QString>("language");
        for (const QString &language : LANGUAGES) QTest::newRow(qPrintable(language)) << language;
    }
    void every_text_has_a_translation() {
        QFETCH(QString, language);
        const QSet<QString> sources = catalogue_sources(language);
        QVERIFY2(!sources.isEmpty(), qPrintable(language));
        QStringList missing;
        for (const Found &f : texts_passed_to_translation()) {
            if (!sources.contains(f.text)) missing << f.where + QStringLiteral(": ") + f.text;
        }
        missing.removeDuplicates();
        for (const QString &line : missing) qWarning("%s", qPrintable(line));
        QCOMPARE(missing.size(), 0);
    }

    // The choices of the export dialog and the sequence page are shown
    // through the translated combo boxes; a choice without an entry stays
    // Japanese in every other language.
    void every_table_choice_has_a_translation_data() { every_text_has_a_translation_data(); }
    void every_table_choice_has_a_translation() {
        QFETCH(QString, language);
        const QList<QPair<QString, QString>> texts = table_texts();
        // Guards the gathering: the defaults a new user meets first are in it.
        QSet<QString> gathered;
        for (const auto &[table, text] : texts) gathered.insert(text);
        for (const QString &known : {QStringLiteral("シーケンスの解像度"), QStringLiteral("速度優先（推奨）"),
                                     QStringLiteral("画質指定"), QStringLiteral("標準 MP4"), QStringLiteral("1280×720（16:9）")})
            QVERIFY2(gathered.contains(known), qPrintable(known));
        const QSet<QString> sources = catalogue_sources(language);
        QStringList missing;
        for (const auto &[table, text] : texts)
            if (!sources.contains(text)) missing << table + QStringLiteral(": ") + text;
        missing.removeDuplicates();
        for (const QString &line : missing) qWarning("%s", qPrintable(line));
        QCOMPARE(missing.size(), 0);
    }

    // A counted text reads "1 file" and "2 files": its entry carries one
    // form per plural form of the language, each with the count in it.
    void counted_texts_have_their_plural_forms_data() { every_text_has_a_translation_data(); }
    void counted_texts_have_their_plural_forms() {
        QFETCH(QString, language);
        const QSet<QString> counted = counted_templates();
        QVERIFY2(counted.contains(QStringLiteral("{0}件のファイルが既に存在します。すべて上書きしますか？")),
                 qPrintable(QStringList(counted.begin(), counted.end()).join(u'|')));
        const QHash<QString, CatalogueEntry> entries = catalogue_entries(language);
        QStringList wrong;
        for (const QString &text : counted) {
            const CatalogueEntry entry = entries.value(text);
            const int wanted = plural_forms(language);
            // A language with one form may keep a plain entry.
            const bool forms_fit = entry.forms == wanted || (wanted == 1 && entry.forms == 0);
            if (!forms_fit || !entry.translation.contains(QStringLiteral("{0}")))
                wrong << QStringLiteral("%1 (%2 forms)").arg(text).arg(entry.forms);
        }
        for (const QString &line : wrong) qWarning("%s", qPrintable(line));
        QCOMPARE(wrong.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCatalogueCoverage)
#include "tst_catalogue_coverage.moc"
