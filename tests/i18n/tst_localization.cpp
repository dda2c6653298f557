// Language resolution, catalogue loading, pattern templates, the lookup
// cache and the text functions of the translation layer.
#include "i18n_fixtures.h"

#include "core/errors.h"
#include "core/resource_utils.h"
#include "i18n/localization.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <atomic>
#include <thread>
#include <unistd.h>

using namespace velmora;
using velmora::testing::boot_fixture;

namespace {

// Drops the folders, so expectations hold wherever the build tree lies. The order of the list is
// kept, and the bootstrap rows depend on it: the English catalogue is listed before the French
// one.
QStringList file_names(const Json &list) {
    QStringList names;
    for (const Json &entry : list) names << QFileInfo(json_qstring(entry)).fileName();
    return names;
}

// The QFile closes when the helper returns, so the bytes are on disk before the caller loads the
// file.
void write_file(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Source texts of a .ts catalogue in the program's resources.
QStringList localization_catalogue_sources(const QString &path) {
    QFile file(path);
    // An unreadable catalogue gives an empty list. The shipped-catalogue test notices it, because
    // it looks for a known source text and compares the lists with each other.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader reader(&file);
    QStringList sources;
    // File order and duplicates are kept, so comparing two of these lists also compares the order
    // of the entries.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"source")
            sources << reader.readElementText();
    }
    return sources;
}

}  // namespace

// Drives the translation layer from its small pure functions up to the whole bootstrap. The
// language tests pass tags and candidates in by hand, so the machine's own locale does not decide
// them. Lookup tests first call boot_fixture, which replaces the process-wide catalogues,
// patterns, active language and cache; a test that looks up text therefore has to boot the
// language it expects. Settings go to a temporary folder set up in initTestCase. The last test
// leaves the fixtures and loads the catalogues the program ships.
class TestLocalization : public QObject {
    Q_OBJECT

    QTemporaryDir settings_dir;

private Q_SLOTS:
    // Runs before the other slots and sends user-scope settings to the temporary folder.
    // QSettings::setPath affects only objects created afterwards, so it has to come before the
    // first read or write of the preference, or the tests would change the user's real settings.
    void initTestCase() {
        QVERIFY(settings_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_dir.path());
    }

    // ---------------------------------------------------- language tables

    void supported_code_for_locale_data() {
        // An empty code in these rows means that no supported language fits the tag.
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("code");
        QTest::newRow("en") << "en" << "en";
        QTest::newRow("en-US") << "en-US" << "en";
        QTest::newRow("EN_gb upper case") << "EN_gb" << "en";
        // The language part has to match as a whole: "english" begins with "en" but is not
        // accepted for it.
        QTest::newRow("english is no tag") << "english" << "";
        QTest::newRow("ja-JP") << "ja-JP" << "ja";
        // Traditional Chinese, told by the script Hant or by the regions TW, HK and MO, gets no
        // code instead of the simplified catalogue. Bare "zh" and Hans do map to zh_CN.
        QTest::newRow("zh-Hant-TW") << "zh-Hant-TW" << "";
        QTest::newRow("zh_TW") << "zh_TW" << "";
        QTest::newRow("zh-HK") << "zh-HK" << "";
        QTest::newRow("zh-MO") << "zh-MO" << "";
        QTest::newRow("zh-Hans-CN") << "zh-Hans-CN" << "zh_CN";
        QTest::newRow("zh") << "zh" << "zh_CN";
        // Portuguese has one catalogue, so Portugal and the bare language share the Brazilian one.
        QTest::newRow("pt-PT") << "pt-PT" << "pt_BR";
        QTest::newRow("pt") << "pt" << "pt_BR";
        QTest::newRow("ko-KR") << "ko-KR" << "ko";
        QTest::newRow("es-419") << "es-419" << "es";
        QTest::newRow("fr-CA") << "fr-CA" << "fr";
        QTest::newRow("de-AT") << "de-AT" << "de";
        QTest::newRow("it-IT") << "it-IT" << "";
        QTest::newRow("padded") << "  de-DE  " << "de";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("C locale") << "C" << "";
    }
    void supported_code_for_locale() {
        QFETCH(QString, tag);
        QFETCH(QString, code);
        QCOMPARE(_supported_code_for_locale(tag), code);
    }

    void system_candidates_data() {
        QTest::addColumn<QStringList>("ui_languages");
        QTest::addColumn<QStringList>("candidates");
        // zh-Hant-TW has no code and drops out, ja-JP becomes ja, and English is appended as the
        // last resort.
        QTest::newRow("traditional chinese skipped") << QStringList{"zh-Hant-TW", "ja-JP"} << QStringList{"ja", "en"};
        QTest::newRow("portugal") << QStringList{"pt-PT"} << QStringList{"pt_BR", "en"};
        QTest::newRow("italian only") << QStringList{"it-IT"} << QStringList{"en"};
        // en-US and en both give en, which keeps its first place. English is already present, so
        // it is not appended again after fr.
        QTest::newRow("no duplicates") << QStringList{"en-US", "en", "fr"} << QStringList{"en", "fr"};
        QTest::newRow("empty list") << QStringList{} << QStringList{"en"};
        QTest::newRow("order kept") << QStringList{"de-DE", "de", "ja"} << QStringList{"de", "ja", "en"};
    }
    void system_candidates() {
        QFETCH(QStringList, ui_languages);
        QFETCH(QStringList, candidates);
        QCOMPARE(_system_language_candidates_from(ui_languages), candidates);
        // The real system list differs between machines, so all that can be checked is that it is
        // not empty. English at the end guarantees that, as the empty-list row shows.
        QVERIFY(!system_language_candidates().isEmpty());
    }

    void resolve_data() {
        QTest::addColumn<QString>("preference");
        QTest::addColumn<QStringList>("candidates");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("system follows first candidate") << "system" << QStringList{"ja", "en"} << "ja";
        // The dash becomes an underscore before the code is compared, and an explicit choice
        // ignores the candidates.
        QTest::newRow("normalised code") << "zh-CN" << QStringList{"en"} << "zh_CN";
        QTest::newRow("explicit code wins") << "fr" << QStringList{"ja", "en"} << "fr";
        QTest::newRow("unsupported reads as system") << "xx" << QStringList{"ko", "en"} << "ko";
        // With no candidate to follow, English is the final answer.
        QTest::newRow("no candidates") << "system" << QStringList{} << "en";
    }
    void resolve() {
        QFETCH(QString, preference);
        QFETCH(QStringList, candidates);
        QFETCH(QString, resolved);
        QCOMPARE(_resolve_language_with(preference, candidates), resolved);
    }

    void stored_preference_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("preference");
        QTest::newRow("zh-CN") << QVariant(QStringLiteral("zh-CN")) << "zh_CN";
        // Stored codes may use a dash for the underscore, but their case has to match. This is
        // stricter than the locale tags above, where "EN_gb" is accepted.
        QTest::newRow("ZH_cn") << QVariant(QStringLiteral("ZH_cn")) << "system";
        QTest::newRow("unsupported") << QVariant(QStringLiteral("it")) << "system";
        QTest::newRow("system") << QVariant(QStringLiteral("system")) << "system";
        QTest::newRow("padded") << QVariant(QStringLiteral(" de ")) << "de";
        QTest::newRow("empty") << QVariant(QString()) << "system";
        // A value that is not a single text reads as if nothing had been chosen.
        QTest::newRow("a list") << QVariant(QStringList{"en", "fr"}) << "system";
        QTest::newRow("missing") << QVariant() << "system";
    }
    void stored_preference() {
        QFETCH(QVariant, stored);
        QFETCH(QString, preference);
        {
            // The inner scope destroys this QSettings object, which writes its pending changes,
            // before language_preference reads the value back.
            QSettings settings(QStringLiteral("Velmora"), QStringLiteral("Velmora"));
            // An invalid variant stands for a missing key. The key has to be removed explicitly,
            // because the row before has left its value in the same settings.
            if (stored.isValid()) {
                settings.setValue(LANGUAGE_SETTINGS_KEY, stored);
            } else {
                settings.remove(LANGUAGE_SETTINGS_KEY);
            }
        }
        QCOMPARE(language_preference(), preference);
    }

    void set_preference() {
        set_language_preference(QStringLiteral("pt-BR"));
        // The normalised form is what gets stored: "pt-BR" goes in and "pt_BR" is read straight
        // from the settings.
        QCOMPARE(QSettings(QStringLiteral("Velmora"), QStringLiteral("Velmora")).value(LANGUAGE_SETTINGS_KEY).toString(),
                 QStringLiteral("pt_BR"));
        QCOMPARE(language_preference(), QStringLiteral("pt_BR"));
        try {
            set_language_preference(QStringLiteral("xx"));
            QFAIL("an unsupported language was stored");
        } catch (const ValueError &error) {
            QCOMPARE(error.message(), QStringLiteral("unsupported Velmora UI language: 'xx'"));
        }
        // The rejected "xx" must not disturb the earlier choice.
        QCOMPARE(language_preference(), QStringLiteral("pt_BR"));
        set_language_preference(QStringLiteral("system"));
        QCOMPARE(language_preference(), QStringLiteral("system"));
    }

    void set_preference_storage_error() {
        if (geteuid() == 0) QSKIP("file permissions do not bind the super-user");
        QTemporaryDir locked;
        QVERIFY(locked.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, locked.path());
        // The owner may read and enter the folder but not write, so QSettings cannot create its
        // file there and reports an access error.
        QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // Records whether the exception came, so that this is checked only after the permissions
        // and the settings path are restored. A failing QVERIFY returns at once and would skip the
        // restoring.
        bool raised = false;
        try {
            set_language_preference(QStringLiteral("en"));
        } catch (const IoError &error) {
            raised = true;
            QCOMPARE(error.message(), QStringLiteral("QSettings failed to persist UI language: AccessError"));
        }
        // With write permission back, QTemporaryDir can clear the folder when it is destroyed. The
        // settings path then returns to the shared folder for the tests that follow.
        QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_dir.path());
        QVERIFY(raised);
    }

    void options() {
        const auto options = language_options();
        // Eight languages plus "system", which holds index 0 and so shifts each language by one.
        QCOMPARE(options.size(), 9);
        QCOMPARE(options[0].first, QStringLiteral("system"));
        QCOMPARE(options[0].second, QStringLiteral("自動（システムの表示言語）"));
        QStringList codes;
        for (qsizetype i = 1; i < options.size(); ++i) codes << options[i].first;
        QCOMPARE(codes, (QStringList{"en", "ja", "zh_CN", "ko", "es", "pt_BR", "fr", "de"}));
        // Languages are named in their own language whatever the interface shows. Index 3 is
        // zh_CN, the third code in the list above.
        QCOMPARE(options[3].second, QStringLiteral("简体中文"));
        QCOMPARE(options[6].second, QStringLiteral("Português (Brasil)"));
    }

    // ---------------------------------------------------------- bootstrap

    void bootstrap_outcomes_data() {
        // "resolved" is the language chosen from the preference and the system list; "active" is
        // the one the catalogues found can deliver. They differ when a catalogue is missing: with
        // French asked for and only English on disk, resolved is fr and active is en.
        QTest::addColumn<QString>("preference");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QString>("resolved");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QStringList>("catalogs");
        QTest::addColumn<QString>("qt_catalog");
        const QStringList us{"en-US"};
        // Japanese is the language of the source texts, so neither a program catalogue nor a Qt
        // one is loaded for it.
        QTest::newRow("ja") << "ja" << "full" << us << "ja" << "ja" << QStringList{} << "";
        QTest::newRow("en") << "en" << "full" << us << "en" << "en" << QStringList{"velmora_en.qm"} << "qtbase_en.qm";
        // French loads the English catalogue as well, which then answers for texts the French one
        // lacks.
        QTest::newRow("fr both") << "fr" << "full" << us << "fr" << "fr"
                                 << QStringList{"velmora_en.qm", "velmora_fr.qm"} << "qtbase_fr.qm";
        QTest::newRow("fr english only") << "fr" << "en_only" << us << "fr" << "en" << QStringList{"velmora_en.qm"}
                                         << "qtbase_en.qm";
        QTest::newRow("de missing") << "de" << "full" << us << "de" << "en" << QStringList{"velmora_en.qm"}
                                    << "qtbase_en.qm";
        // Without any program catalogue the active language still becomes English, and Qt's
        // English catalogue is loaded because it comes from a folder of its own.
        QTest::newRow("fr none") << "fr" << "missing" << us << "fr" << "en" << QStringList{} << "qtbase_en.qm";
        QTest::newRow("en none") << "en" << "missing" << us << "en" << "en" << QStringList{} << "qtbase_en.qm";
        QTest::newRow("system to ja") << "system" << "full" << QStringList{"zh-Hant-TW", "ja-JP"} << "ja" << "ja"
                                      << QStringList{} << "";
        QTest::newRow("system to fr") << "system" << "full" << QStringList{"fr-FR"} << "fr" << "fr"
                                      << QStringList{"velmora_en.qm", "velmora_fr.qm"} << "qtbase_fr.qm";
    }
    void bootstrap_outcomes() {
        QFETCH(QString, preference);
        QFETCH(QString, set);
        QFETCH(QStringList, system);
        QFETCH(QString, resolved);
        QFETCH(QString, active);
        QFETCH(QStringList, catalogs);
        QFETCH(QString, qt_catalog);
        const Json diagnostics = boot_fixture(preference, set, system);
        QCOMPARE(json_qstring(diagnostics["requested"]), preference);
        QCOMPARE(json_qstring(diagnostics["resolved"]), resolved);
        QCOMPARE(json_qstring(diagnostics["active"]), active);
        QCOMPARE(file_names(diagnostics["catalogs"]), catalogs);
        QCOMPARE(QFileInfo(json_qstring(diagnostics["qt_catalog"])).fileName(), qt_catalog);
        Json expected_candidates = Json::array();
        // The expected candidates come from the same pure function that system_candidates checks
        // row by row, so this comparison only shows that the bootstrap reports them unchanged.
        for (const QString &code : _system_language_candidates_from(system)) expected_candidates.push_back(code.toStdString());
        QCOMPARE(diagnostics["system_candidates"].dump(), expected_candidates.dump());
        // The pattern count depends on the fixture set and not on the language: "full" gives 10
        // under Japanese too, and the other sets have no patterns file.
        QCOMPARE(diagnostics["patterns"].get<int>(), set == u"full" ? 10 : 0);
        QCOMPARE(active_language(), active);
        QCOMPARE(requested_language(), preference);
        QCOMPARE(translation_diagnostics().dump(), diagnostics.dump());
        // Qt's own catalogue answers only for Qt's contexts.
        const QString qt_cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
        QCOMPARE(qt_cancel == u"Cancel", qt_catalog.isEmpty());
        // The program's own lookup uses its own context, so the Qt catalogue just seen to answer
        // must not leak into it.
        QCOMPARE(translate_text(QStringLiteral("Cancel")), QStringLiteral("Cancel"));
    }

    // Boots three languages in a row without any cleanup in between. If an earlier catalogue
    // stayed installed or a cached answer survived, the same text would still come back in the
    // previous language.
    void bootstrap_replaces_previous_catalogues() {
        boot_fixture(QStringLiteral("fr"));
        QCOMPARE(velmora::tr(QStringLiteral("保存")), QStringLiteral("Enregistrer"));
        boot_fixture(QStringLiteral("en"));
        QCOMPARE(velmora::tr(QStringLiteral("保存")), QStringLiteral("Save"));
        const Json diagnostics = boot_fixture(QStringLiteral("ja"));
        QCOMPARE(velmora::tr(QStringLiteral("保存")), QStringLiteral("保存"));
        // Under Japanese no catalogue is consulted even if one is installed.
        QCOMPARE(QCoreApplication::translate("Velmora", "保存"), QStringLiteral("保存"));
        // The patterns are loaded under Japanese as well, although lookups there leave the text as
        // it is.
        QCOMPARE(diagnostics["patterns"].get<int>(), 10);
    }

    // --------------------------------------------------------- lookups

    void lookup_english_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("direct") << "保存" << "Save";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("unknown stays") << "未知だ" << "未知だ";
        QTest::newRow("file name stays") << "clip_01.mp4" << "clip_01.mp4";
        // An entry that translates a text to itself counts as no translation, so the search moves
        // on to the patterns. There 同一{0} matches with an empty capture, which leaves the trailing
        // space.
        QTest::newRow("identity entry goes on to patterns") << "同一" << "Same ";
        // The general {0}：{1} would match as well and give "ファイル | a.mp4". The longer template is
        // tried first.
        QTest::newRow("longer pattern first") << "ファイル：a.mp4" << "File: a.mp4";
        // The first placeholder takes as little as it can, so the text splits at the first colon
        // and the second one stays inside the last capture.
        QTest::newRow("two colons") << "A：B：C" << "A | B：C";
        QTest::newRow("repeated placeholder") << "猫と猫" << "猫 and again 猫";
        // Both places of {0} must hold the same text. 猫 and 犬 differ, so the pattern does not
        // match and the text comes back unchanged.
        QTest::newRow("repeated placeholder differs") << "猫と犬" << "猫と犬";
        // The shorter {0}を削除 matches too, but would carry クリップ1 through untranslated.
        QTest::newRow("longest translated wins") << "クリップ1を削除" << "Delete clip 1";
        // The longer 項目{0}を削除 matches but has no translation, so the search goes on to {0}を削除,
        // which captures 項目7 as one piece.
        QTest::newRow("untranslated longer falls to shorter") << "項目7を削除" << "Delete 項目7";
        // {0}の{1} and {1}の{0} are equally long and both match. The one that stands first in
        // patterns.json decides.
        QTest::newRow("equal length in file order") << "AのB" << "B of A";
        // The translation mentions {5}, a number the pattern never captured, so that placeholder
        // is left standing.
        QTest::newRow("unknown number stays literal") << "3番" << "No. 3 {5}";
        QTest::newRow("capture spans lines") << "ファイル：a\nb" << "File: a\nb";
        // 保存 has an entry of its own, yet captured text is put in as it is. File names and other
        // user text would otherwise be changed.
        QTest::newRow("captured text untranslated") << "ファイル：保存" << "File: 保存";
    }
    void lookup_english() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        boot_fixture(QStringLiteral("en"));
        QCOMPARE(translate_text(text), expected);
        // A second lookup is served from the cache with the same answer.
        QCOMPARE(translate_text(text), expected);
    }

    void lookup_falls_back_per_text() {
        boot_fixture(QStringLiteral("fr"));
        QCOMPARE(velmora::tr(QStringLiteral("保存")), QStringLiteral("Enregistrer"));
        // The fallback works text by text: the French catalogue lacks this one and the English
        // catalogue answers, while its neighbours stay French. The clip pattern below behaves the
        // same way.
        QCOMPARE(velmora::tr(QStringLiteral("開く")), QStringLiteral("Open"));
        QCOMPARE(velmora::tr(QStringLiteral("ファイル：x")), QStringLiteral("Fichier : x"));
        QCOMPARE(velmora::tr(QStringLiteral("クリップ1を削除")), QStringLiteral("Delete clip 1"));
        QCOMPARE(velmora::tr(QStringLiteral("未知")), QStringLiteral("未知"));
        // The entry belongs to the program's default context, so another context does not find it
        // and returns the source.
        QCOMPARE(tr_context(QStringLiteral("Other"), QStringLiteral("保存")), QStringLiteral("保存"));
    }

    void lookup_japanese_unchanged() {
        boot_fixture(QStringLiteral("ja"));
        // Lookups under Japanese are expected to bypass the cache altogether, so its size must be
        // the same at the end.
        const std::size_t before = _translation_cache().size();
        for (const char *text : {"保存", "ファイル：x", "同一", "元に戻す：クリップ移動"})
            QCOMPARE(translate_text(QString::fromUtf8(text)), QString::fromUtf8(text));
        // The template stays Japanese but its values are still filled in.
        QCOMPARE(tr_format(QStringLiteral("{0}件中{1}件"), 10, 3), QStringLiteral("10件中3件"));
        QCOMPARE(_history_compatible_text(QStringLiteral("元に戻す：クリップ移動")), QStringLiteral("元に戻す：クリップ移動"));
        QCOMPARE(_translation_cache().size(), before);
    }

    void null_text_stays_null() {
        boot_fixture(QStringLiteral("en"));
        // Tests isNull because QString compares null and empty as equal, so QCOMPARE could not
        // tell them apart.
        QVERIFY(translate_text(QString()).isNull());
    }

    // ---------------------------------------------------------- tr_format

    void format() {
        boot_fixture(QStringLiteral("en"));
        // Values belong to placeholder numbers, not positions: {0} is 10 and {1} is 3, and the
        // English template names them the other way round.
        QCOMPARE(tr_format(QStringLiteral("{0}件中{1}件"), 10, 3), QStringLiteral("3 of 10"));
        // A missing value leaves its placeholder visible, and a surplus one, as in the next check,
        // is ignored.
        QCOMPARE(tr_format(QStringLiteral("{0}件中{1}件"), 10), QStringLiteral("{1} of 10"));
        QCOMPARE(tr_format(QStringLiteral("ファイル：{0}"), "x", "surplus"), QStringLiteral("File: x"));
        // The template is translated first and the value inserted afterwards, so 保存 is not looked
        // up although it has an entry.
        QCOMPARE(tr_format(QStringLiteral("ファイル：{0}"), QStringLiteral("保存")), QStringLiteral("File: 保存"));
        // A whole floating-point number keeps its ".0", which sets it apart from an integer
        // argument.
        QCOMPARE(tr_format(QStringLiteral("ファイル：{0}"), 2.0), QStringLiteral("File: 2.0"));
        QCOMPARE(tr_format(QStringLiteral("ファイル：{0}"), 0.25), QStringLiteral("File: 0.25"));
        QCOMPARE(tr_format(QStringLiteral("ファイル：{0}"), -7LL), QStringLiteral("File: -7"));
        QCOMPARE(tr_format(QStringLiteral("未知{0}"), 5u), QStringLiteral("未知5"));
        QCOMPARE(tr_format_values(QStringLiteral("保存"), {}, QStringLiteral("Other")), QStringLiteral("保存"));
    }

    // ---------------------------------------------------------- tr_count

    // The count picks the form by the catalogue language's rules (French
    // counts 0 as singular, English as plural); the values fill the
    // template afterwards, and a text without forms keeps its one
    // translation for any count.
    void count_forms_data() {
        // In each row {0} receives the count and {1} the word "inbox".
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        const QString waiting = QStringLiteral("{0}個のファイルが{1}で待機中");
        QTest::newRow("en one") << "en" << waiting << 1 << "1 file waits in inbox";
        QTest::newRow("en two") << "en" << waiting << 2 << "2 files wait in inbox";
        QTest::newRow("en none") << "en" << waiting << 0 << "0 files wait in inbox";
        QTest::newRow("fr none") << "fr" << waiting << 0 << "0 fichier attend dans inbox";
        QTest::newRow("fr many") << "fr" << waiting << 12 << "12 fichiers attendent dans inbox";
        // No catalogue is involved here: the source text itself is the template, and the count
        // changes nothing but the number.
        QTest::newRow("ja") << "ja" << waiting << 1 << "1個のファイルがinboxで待機中";
        // {0} is 1 and {1} is "inbox", and the English template puts {1} first.
        QTest::newRow("plain entry") << "en" << QStringLiteral("{0}件中{1}件") << 1 << "inbox of 1";
        QTest::newRow("fr lacks it: English") << "fr" << QStringLiteral("{0}件中{1}件") << 2 << "inbox of 2";
        // The template has no entry of its own. The pattern ファイル：{0} matches it and captures the
        // literal "{0}", giving "File: {0}", and the count is filled in after that.
        QTest::newRow("through a pattern") << "en" << QStringLiteral("ファイル：{0}") << 3 << "File: 3";
        QTest::newRow("unknown stays") << "en" << QStringLiteral("未知{0}") << 1 << "未知1";
    }
    void count_forms() {
        QFETCH(QString, language);
        QFETCH(QString, source);
        QFETCH(int, count);
        QFETCH(QString, expected);
        boot_fixture(language);
        // The count is passed twice: the first picks the plural form, the second is the value for
        // {0}.
        QCOMPARE(tr_count(source, count, count, QStringLiteral("inbox")), expected);
        boot_fixture(QStringLiteral("ja"));
    }

    void format_template_data() {
        QTest::addColumn<QString>("template_text");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("expected");
        QTest::newRow("repeated") << "{0}{0}{1}" << QStringList{"a"} << "aa{1}";
        QTest::newRow("reordered") << "{1}-{0}" << QStringList{"a", "b"} << "b-a";
        // Only digits directly between the braces make a placeholder; letters, nothing or a space
        // leave the text as it stands.
        QTest::newRow("not a placeholder") << "{x}{}{ 0}" << QStringList{"a"} << "{x}{}{ 0}";
        // The digits are read as a number, so "00" means value 0.
        QTest::newRow("leading zero") << "{00}" << QStringList{"a"} << "a";
        // The number does not fit an int. It has to stay literal and must not wrap round to some
        // valid index.
        QTest::newRow("huge number") << "{99999999999999}" << QStringList{"a"} << "{99999999999999}";
        // Filling is a single pass: the "{1}" that arrives as a value is not expanded again, so
        // the result is "{1}z" and not "zz".
        QTest::newRow("value with braces") << "{0}{1}" << QStringList{"{1}", "z"} << "{1}z";
    }
    void format_template() {
        QFETCH(QString, template_text);
        QFETCH(QStringList, values);
        QFETCH(QString, expected);
        QCOMPARE(_format_template(template_text, values), expected);
    }

    // ------------------------------------------------------------ patterns

    void compile_template_data() {
        QTest::addColumn<QString>("template_text");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<QStringList>("captures");
        QTest::newRow("colon twice") << "{0}：{1}" << "A：B：C" << true << QStringList{"A", "B：C"};
        QTest::newRow("empty capture") << "同一{0}" << "同一" << true << QStringList{""};
        QTest::newRow("same number twice") << "{0}と{0}" << "猫と猫" << true << QStringList{"猫"};
        QTest::newRow("same number differs") << "{0}と{0}" << "猫と犬" << false << QStringList{};
        // The repeated {0} refers back to the first capture and is followed by a literal 1. The
        // two must not run together into a reference to group 11: "5-51" is 5, a dash, 5 again,
        // then 1.
        QTest::newRow("digits after a repeat") << "{0}-{0}1" << "5-51" << true << QStringList{"5"};
        QTest::newRow("special characters literal") << "(*.mp4) {0} [x]" << "(*.mp4) abc [x]" << true
                                                    << QStringList{"abc"};
        // Were the asterisk read as a file wildcard, a.mp4 would match.
        QTest::newRow("special characters not wild") << "(*.mp4) {0} [x]" << "(a.mp4) abc [x]" << false
                                                     << QStringList{};
        QTest::newRow("case-sensitive") << "File{0}" << "file1" << false << QStringList{};
        // The match is anchored at both ends, so a template cannot pick its words out of a longer
        // sentence.
        QTest::newRow("whole text only") << "File{0}" << "A File1" << false << QStringList{};
        QTest::newRow("line breaks") << "{0}/{1}" << "a\nb/c\nd" << true << QStringList{"a\nb", "c\nd"};
        // Capture groups follow the order in which the placeholders appear: {1} comes first and
        // holds "a". The pattern's placeholders list tells which number each group belongs to.
        QTest::newRow("numbers in first-appearance order") << "{1}x{0}" << "axb" << true << QStringList{"a", "b"};
    }
    void compile_template() {
        QFETCH(QString, template_text);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QFETCH(QStringList, captures);
        const std::optional<CompiledPattern> pattern = _compile_template(template_text);
        QVERIFY(pattern);
        const QRegularExpressionMatch match = pattern->expression.match(text);
        QCOMPARE(match.hasMatch(), matches);
        // A failed match has no captures to compare.
        if (!matches) return;
        QStringList captured;
        // Group 0 is the whole match, so the captures start at 1. A repeated placeholder opens no
        // second group, which is why 猫と猫 gives one capture.
        for (int i = 1; i <= match.lastCapturedIndex(); ++i) captured << match.captured(i);
        QCOMPARE(captured, captures);
    }

    void compile_template_placeholders() {
        // A text without placeholders gives no pattern, since a direct catalogue lookup already
        // covers it.
        QVERIFY(!_compile_template(QStringLiteral("定数のみ")));
        QVERIFY(!_compile_template(QString()));
        const auto pattern = _compile_template(QStringLiteral("{1}a{0}b{1}"));
        QVERIFY(pattern);
        // Entry i names the placeholder held by capture group i + 1. The second {1} is a
        // back-reference and adds no entry.
        QCOMPARE(pattern->placeholders, (QList<int>{1, 0}));
    }

    void load_patterns_order() {
        const std::vector<CompiledPattern> patterns = _load_patterns(velmora::testing::i18n_fixture("full"));
        QStringList sources;
        for (const CompiledPattern &pattern : patterns) sources << pattern.source;
        // Longest template first, counted with its placeholders: クリップ{0}を削除 has 10 characters, the
        // next two have 8, then four with 7, then 6, 5 and 4. Equal lengths keep their order in
        // the file. Lookups try the patterns in this order, so changing it changes which
        // translation wins.
        QCOMPARE(sources, (QStringList{"クリップ{0}を削除", "ファイル：{0}", "項目{0}を削除", "{0}：{1}", "{0}と{0}",
                                       "{0}の{1}", "{1}の{0}", "{0}を削除", "同一{0}", "{2}番"}));
    }

    void load_patterns_malformed_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("count");
        // A null byte array means that no file is written at all; the check on isNull in the test
        // depends on it.
        QTest::newRow("missing file") << QByteArray() << 0;
        QTest::newRow("not json") << QByteArray("{\"patterns\": [") << 0;
        // Valid JSON of the wrong shape gives an empty list, the same as broken JSON, and no
        // exception.
        QTest::newRow("top-level list") << QByteArray("[{\"source\": \"a{0}\"}]") << 0;
        QTest::newRow("patterns not a list") << QByteArray("{\"patterns\": {\"source\": \"a{0}\"}}") << 0;
        QTest::newRow("no patterns key") << QByteArray("{}") << 0;
        // Bad entries are skipped one at a time: the number, the null source and "b", which has no
        // placeholder, drop out. "a{0}" stays despite its extra key, so the count is 1.
        QTest::newRow("entries one by one")
            << QByteArray("{\"patterns\": [1, {\"source\": \"a{0}\", \"x\": 1}, {\"source\": null}, {\"source\": \"b\"}]}")
            << 1;
    }
    void load_patterns_malformed() {
        QFETCH(QByteArray, content);
        QFETCH(int, count);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (!content.isNull()) write_file(dir.filePath(QStringLiteral("patterns.json")), content);
        QCOMPARE(static_cast<int>(_load_patterns(dir.path()).size()), count);
    }

    // -------------------------------------------------- history-compatible

    void history_compatible_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString dots(QChar(0x2026));
        // History texts shrink to the bare action word, and the name of the operation after the
        // colon or line break is dropped. Texts for work in preparation or in progress keep an
        // ellipsis, while finished and failed ones do not.
        QTest::newRow("undo entry") << "元に戻す：クリップ移動" << "Undo";
        QTest::newRow("redo entry") << "やり直す：クリップ移動" << "Redo";
        QTest::newRow("undo preparing") << "元に戻すを準備しています…\nクリップ移動" << "Undo" + dots;
        QTest::newRow("redo preparing") << "やり直しを準備しています…\nクリップ移動" << "Redo" + dots;
        QTest::newRow("undo running") << "元に戻す処理中…" << "Undo" + dots;
        QTest::newRow("redo running status") << "やり直し処理中：クリップ移動" << "Redo" + dots;
        QTest::newRow("undo done") << "元に戻すしました：クリップ移動（差分）" << "Undo";
        QTest::newRow("redo done") << "やり直ししました：クリップ移動" << "Redo";
        QTest::newRow("undo error") << "元に戻すエラー" << "Undo";
        QTest::newRow("redo error") << "やり直しエラー" << "Redo";
        // A text that is not about undo or redo takes the ordinary translation.
        QTest::newRow("other text") << "保存" << "Save";
    }
    void history_compatible() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        boot_fixture(QStringLiteral("en"));
        QCOMPARE(_history_compatible_text(text), expected);
    }

    // ------------------------------------------------------------- cache

    void lru_cache() {
        // With room for three, "a" is the oldest entry until the lookup below renews it. A cache
        // that went by insertion order alone would drop "a" instead of "b" when "d" arrives.
        TranslationCache cache(3);
        const QString ctx = QStringLiteral("Velmora");
        const QString en = QStringLiteral("en");
        cache.put("a", ctx, en, "A");
        cache.put("b", ctx, en, "B");
        cache.put("c", ctx, en, "C");
        QCOMPARE(cache.get("a", ctx, en), std::optional<QString>(QStringLiteral("A")));  // now most recent
        cache.put("d", ctx, en, "D");                                                      // evicts b
        QCOMPARE(cache.size(), std::size_t(3));
        QVERIFY(!cache.get("b", ctx, en));
        QVERIFY(cache.get("a", ctx, en));
        QVERIFY(cache.get("c", ctx, en));
        QVERIFY(cache.get("d", ctx, en));
        cache.put("a", ctx, en, "A2");  // update, no growth
        QCOMPARE(cache.size(), std::size_t(3));
        QCOMPARE(*cache.get("a", ctx, en), QStringLiteral("A2"));
        // Context and language are part of the key.
        QVERIFY(!cache.get("a", ctx, QStringLiteral("fr")));
        QVERIFY(!cache.get("a", QStringLiteral("Other"), en));
        cache.clear();
        QCOMPARE(cache.size(), std::size_t(0));
    }

    void global_cache_bounded() {
        boot_fixture(QStringLiteral("en"));
        QCOMPARE(_translation_cache().size(), std::size_t(0));  // emptied by the bootstrap
        QCOMPARE(velmora::tr(QStringLiteral("保存")), QStringLiteral("Save"));
        QCOMPARE(_translation_cache().size(), std::size_t(1));
        // None of these texts has a translation, so reaching the capacity shows that failed
        // lookups are cached too, and stopping there shows that old entries make room.
        for (int i = 0; i < 5000; ++i) velmora::tr(QStringLiteral("未知%1").arg(i));
        QCOMPARE(_translation_cache().size(), TRANSLATION_CACHE_CAPACITY);
        // Lookups must still be right once the cache is full and evicting.
        QCOMPARE(velmora::tr(QStringLiteral("ファイル：z")), QStringLiteral("File: z"));
    }

    void concurrent_lookups() {
        // The bootstrap finishes before the first thread starts; the threads do nothing but look
        // up.
        boot_fixture(QStringLiteral("fr"));
        // The workers count their failures, because QCOMPARE reports by returning from the
        // function it stands in. The main thread makes the one comparison after the join.
        std::atomic<int> failures{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 6; ++t) {
            // The thread number is captured by value, since the loop variable changes while the
            // threads run.
            threads.emplace_back([t, &failures] {
                for (int i = 0; i < 3000; ++i) {
                    bool ok = velmora::tr(QStringLiteral("保存")) == u"Enregistrer";
                    // Fifty texts take turns, so the threads meet on the same entries, sometimes
                    // cached and sometimes evicted.
                    ok = ok && velmora::tr(QStringLiteral("ファイル：%1").arg(i % 50)) == QStringLiteral("Fichier : %1").arg(i % 50);
                    // The French catalogue lacks this template, so the English fallback is
                    // exercised here as well: {0} is i and {1} is t, shown as "t of i".
                    ok = ok && tr_format(QStringLiteral("{0}件中{1}件"), i, t) == QStringLiteral("%1 of %2").arg(t).arg(i);
                    // Unique texts keep the cache inserting and evicting.
                    const QString unknown = QStringLiteral("未知%1-%2").arg(t).arg(i);
                    ok = ok && velmora::tr(unknown) == unknown;
                    ok = ok && _history_compatible_text(QStringLiteral("元に戻す：x")) == u"Annuler";
                    if (!ok) failures.fetch_add(1);
                }
            });
        }
        for (std::thread &thread : threads) thread.join();
        QCOMPARE(failures.load(), 0);
        // Six threads with 3000 unique texts each offer 18000 entries, and the bound has to hold
        // all the same.
        QVERIFY(_translation_cache().size() <= TRANSLATION_CACHE_CAPACITY);
    }

    void translation_root_prefers_runtime() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QCOMPARE(_translation_root_in(dir.path()), QDir::cleanPath(dir.path()));
        // A plain file called "runtime" must not be taken for the folder, so the root stays where
        // it was. It is removed afterwards because the folder needs the same name.
        write_file(dir.filePath(QStringLiteral("runtime")), "a file, not a folder");
        QCOMPARE(_translation_root_in(dir.path()), QDir::cleanPath(dir.path()));
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("runtime"))));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("runtime")));
        // The folder wins as soon as it exists, even while it is empty.
        QCOMPARE(_translation_root_in(dir.path()), QDir::cleanPath(dir.filePath(QStringLiteral("runtime"))));
    }

    // ------------------------------------------------ shipped catalogues

    void shipped_catalogues_translate_every_text() {
        const QString root = translation_root();
        QVERIFY2(QFileInfo(QDir(root).filePath(QStringLiteral("velmora_en.qm"))).isFile(), qPrintable(root));
        QVERIFY(QFileInfo(QDir(root).filePath(QStringLiteral("patterns.json"))).isFile());
        const QStringList sources = localization_catalogue_sources(
            QDir(QStringLiteral(VELMORA_SOURCE_DIR)).filePath(QStringLiteral("resources/translations/velmora_en.ts")));
        // Guards against an empty list, with which the loop over the sources below would pass
        // without checking anything.
        QVERIFY(sources.contains(QStringLiteral("自動（システムの表示言語）")));
        for (const LanguageInfo &language : SUPPORTED_LANGUAGES()) {
            // Japanese is the source language and needs no catalogue.
            if (language.code == SOURCE_LANGUAGE) continue;
            // Root and Qt folder keep their defaults here, unlike in boot_fixture, so the shipped
            // catalogues are loaded and not the fixtures.
            LocalizationSources load;
            load.preference = language.code;
            load.system_ui_languages = QStringList{};
            const Json diagnostics = bootstrap_localization(QCoreApplication::instance(), load);
            QCOMPARE(json_qstring(diagnostics["active"]), language.code);
            QVERIFY(file_names(diagnostics["catalogs"]).contains("velmora_" + language.code + ".qm"));
            // Qt's own catalogue comes from Qt's translations folder.
            const QString qt_file = QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                                        .filePath("qtbase_" + language.qt_locale + ".qm");
            // Qt's translations may not be installed on the machine; the path reported must then
            // be empty.
            QCOMPARE(json_qstring(diagnostics["qt_catalog"]), QFileInfo(qt_file).isFile() ? qt_file : QString());
            // Each catalogue answers every text itself, not through English.
            const QStringList own = localization_catalogue_sources(QDir(QStringLiteral(VELMORA_SOURCE_DIR))
                                                          .filePath("resources/translations/velmora_" + language.code + ".ts"));
            // The same texts in the same order as English. The lookup below could not reveal a
            // missing entry, because the English fallback would answer and also differ from the
            // source.
            QCOMPARE(own, sources);
            for (const QString &source : sources) {
                const QString shown = translate_text(source);
                QVERIFY2(shown != source, qPrintable(language.code + ": " + source));
            }
            // The shipped pattern carries the number through.
            const QString exporting = velmora::tr(QStringLiteral("書き出し中 42%"));
            // The percentage is no part of the catalogue entry, so it must have been captured and
            // put back.
            QVERIFY(exporting.contains(QStringLiteral("42")));
            QVERIFY(exporting != u"書き出し中 42%");
        }
        // Ends on Japanese, which removes the shipped catalogues again.
        boot_fixture(QStringLiteral("ja"));
    }
};

QTEST_GUILESS_MAIN(TestLocalization)
#include "tst_localization.moc"
