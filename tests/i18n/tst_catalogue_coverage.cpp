// Every text the program hands to the translation has an entry in all seven
// catalogues, so that a new untranslated text fails here instead of reaching
// a user in Japanese.
//
// The texts are gathered from the sources: literal arguments of the
// translation calls and of the calls that translate what they show
// (message boxes, status texts, translated widgets), and the message
// constants that are translated where they are shown (names ending in TEXT,
// TITLE, MESSAGE, REFUSAL or HINT, and the constants of the time-entry
// messages).
#include <QDir>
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
                                     "playback", "inspector", "services"};
const QStringList LANGUAGES = {"de", "en", "es", "fr", "ko", "pt_BR", "zh_CN"};

QString source_dir() { return QStringLiteral(VELMORA_SOURCE_DIR); }

bool has_japanese(const QString &text) {
    static const QRegularExpression kana_or_kanji(QStringLiteral("[\\x{3040}-\\x{30ff}\\x{3400}-\\x{9fff}]"));
    return kana_or_kanji.match(text).hasMatch();
}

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

struct Found {
    QString text;
    QString where;
};

QList<Found> texts_passed_to_translation() {
    // A call that translates its literal arguments, up to the end of its
    // statement.
    static const QRegularExpression call(QStringLiteral(
        "\\b(?:tr|tr_format|tr_format_values|translate_text|translate|show_status|setText|setWindowTitle|"
        "setInformativeText|setToolTip|setPlaceholderText|addButton|_show_document_message|information|warning|"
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

QSet<QString> catalogue_sources(const QString &language) {
    QSet<QString> sources;
    QFile file(source_dir() + QStringLiteral("/resources/translations/velmora_") + language + QStringLiteral(".ts"));
    if (!file.open(QIODevice::ReadOnly)) return sources;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("source")) source = xml.readElementText();
        if (xml.name() == QLatin1String("translation")) {
            const QString translation = xml.readElementText();
            if (!translation.trimmed().isEmpty()) sources.insert(source);
        }
    }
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
};

QTEST_GUILESS_MAIN(TestCatalogueCoverage)
#include "tst_catalogue_coverage.moc"
