// User preset stores: names, matching, the stored text, records and the
// all-or-nothing replacement of the four stores, against scratch settings
// files.
#include "services/user_preset_store.h"
#include "services/user_preset_bundle_controller.h"

#include "core/errors.h"
#include "core/json_forms.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace velmora;

namespace {

// A backup host on a scratch settings file, at a fixed time, answering
// every box silently.
class FixedTimeBundleHost : public UserPresetBundleHost {
public:
    // Has to be set before preset_settings() is called, since every call opens this path anew.
    QString settings_path;
    QDateTime now;
    QStringList warnings;
    // The caller owns the returned object. Ini format with an explicit path keeps the test inside
    // its scratch folder, away from the settings of the person running it.
    std::unique_ptr<QSettings> preset_settings() override {
        return std::make_unique<QSettings>(settings_path, QSettings::IniFormat);
    }
    // Names no path. The backup test hands its target over through the controller's
    // bundle_save_path_prompt instead.
    std::optional<QString> choose_bundle_save_path(const QString &, const QString &, const QString &) override {
        return std::nullopt;
    }
    std::optional<QString> choose_bundle_open_path(const QString &, const QString &) override { return std::nullopt; }
    PresetImportPolicy ask_import_conflict_policy(const QString &, const QString &) override {
        return PresetImportPolicy::Cancel;
    }
    void show_bundle_information(const QString &, const QString &) override {}
    // Keeps the text rather than showing a box, so a test can compare the list with an empty one
    // and have the warning printed when they differ.
    void show_bundle_warning(const QString &, const QString &text) override { warnings << text; }
    QDateTime bundle_now() const override { return now; }
};

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs first and
// supplies the rows, and its partner then runs once per row, fetching the columns by name. The
// scratch folder is shared by all tests and goes away with the object, so tests keep apart by
// taking a new path each.
class TestUserPresetStore : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Raised before use, so the first path is settings1.ini. The backup test reads it again after
    // fresh_path() to number its own file alike.
    int serial = 0;
    QString fresh_path() { return dir.filePath(QStringLiteral("settings%1.ini").arg(++serial)); }

private Q_SLOTS:
    void names_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // The blanks around the line break and the break itself form one run, which becomes a
        // single space; the double space inside the second line shrinks too, and both ends are
        // trimmed.
        QTest::newRow("two lines become one") << QStringLiteral("  first line \r\n second  line ")
                                             << QStringLiteral("first line second line");
        QTest::newRow("tabs and ideographic space") << QStringLiteral("a\t\tb\u3000\u3000c") << QStringLiteral("a b c");
        // Nothing but blanks leaves an empty name, which the store reader below drops.
        QTest::newRow("blanks only") << QStringLiteral(" \r\n\t\u3000 ") << QString();
        QTest::newRow("85 keep 80") << QString(85, QLatin1Char('x')) << QString(80, QLatin1Char('x'));
        // Lengths count code points: 85 emoji (170 UTF-16 units) keep 80.
        QString emoji;
        // U+1F600 takes two UTF-16 units, so the expected left(160) is 80 whole emoji. A limit
        // counted in units would keep only 40.
        for (int i = 0; i < 85; ++i) emoji += QString::fromUcs4(U"\U0001F600", 1);
        QTest::newRow("code points, not units") << emoji << emoji.left(160);
        // The cut may fall just behind a blank; the next normalisation drops it.
        QTest::newRow("cut behind a blank") << QString(79, QLatin1Char('y')) + QStringLiteral(" zz")
                                            << QString(79, QLatin1Char('y')) + QLatin1Char(' ');
    }
    void names() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(normalized_user_preset_name(input), expected);
        // Counted in code points because the emoji row's result has a size() of 160 and is still
        // within the limit.
        QVERIFY(code_point_count(normalized_user_preset_name(input)) <= 80);
    }

    // Full folding can change a name's length: "ß" folds to "ss" and the ligature "ﬁ" to "fi".
    // Comparing character by character would miss both. The answer is the spelling held in the
    // store, not the one asked for.
    void matching_uses_full_case_folding() {
        Json store = Json::object();
        store["Title"] = Json::object();
        store["Straße"] = Json::object();
        store["ﬁle"] = Json::object();
        QCOMPARE(matching_user_preset_name(store, QStringLiteral("tITLE")), std::optional<QString>(QStringLiteral("Title")));
        QCOMPARE(matching_user_preset_name(store, QStringLiteral("STRASSE")),
                 std::optional<QString>(QStringLiteral("Straße")));
        QCOMPARE(matching_user_preset_name(store, QStringLiteral("FILE")), std::optional<QString>(QStringLiteral("ﬁle")));
        // The whole name has to match: "Title" is only the beginning of "Titles".
        QVERIFY(!matching_user_preset_name(store, QStringLiteral("Titles")));
        // A store that is not an object gives no match instead of throwing.
        QVERIFY(!matching_user_preset_name(Json::array(), QStringLiteral("Title")));
        // Sorted by the folded form, whatever the letter case.
        Json sorted = Json::object();
        // Plain byte order would put "Alpha" and "Gamma" ahead of "alpha2" and "beta", so this mix
        // tells the two orders apart.
        for (const char *name : {"beta", "Alpha", "alpha2", "Gamma"}) sorted[name] = Json::object();
        QCOMPARE(sorted_user_preset_names(sorted), (QStringList{"Alpha", "alpha2", "beta", "Gamma"}));
    }

    void store_text_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Valid JSON of the wrong type reads as an empty store, just like broken or missing text
        // in the next two rows.
        QTest::newRow("list") << QStringLiteral("[1,2]") << QStringLiteral("{}");
        QTest::newRow("not json") << QStringLiteral("{broken") << QStringLiteral("{}");
        QTest::newRow("empty") << QString() << QStringLiteral("{}");
        // In this raw string \n is a JSON escape, so the parsed key holds a real line break that
        // normalising turns into a space. The blank key ends up empty and the value 3 is not an
        // object, so both entries go; "alpha" stays although its record is empty.
        QTest::newRow("bad entries dropped, names normalised")
            << QStringLiteral(R"({"  Vertical \n one ": {"a": 1}, "  ": {}, "bad": 3, "alpha": {}})")
            << QStringLiteral(R"({"Vertical one":{"a":1},"alpha":{}})");
        // "a  b" normalises to "a b" and takes the first place. The later "a b" then replaces the
        // value with n = 2 but does not move behind "c".
        QTest::newRow("later of two equal names wins in the earlier place")
            << QStringLiteral(R"({"a  b": {"n": 1}, "c": {}, "a b": {"n": 2}})")
            << QStringLiteral(R"({"a b":{"n":2},"c":{}})");
    }
    void store_text() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Compares the written text and not the parsed objects, so a change in the order of
        // entries fails as well.
        QCOMPARE(user_preset_store_text(user_preset_store_from_text(text)), expected);
    }

    void store_text_is_compact_utf8_in_first_stored_order() {
        Json store = Json::object();
        store["縦動画"] = Json{{"saved_at", "2026-01-02T03:04:05+09:00"}, {"n", 1.5}};
        store["b"] = Json::object();
        store["a"] = Json::object();
        const QString text = user_preset_store_text(store);
        QCOMPARE(text, QStringLiteral(R"({"縦動画":{"saved_at":"2026-01-02T03:04:05+09:00","n":1.5},"b":{},"a":{}})"));
        // Storing the same name again keeps its place; another case moves it to the end.
        put_user_preset(store, QStringLiteral("b"), Json{{"n", 2}});
        QCOMPARE(QString::fromStdString(store.begin().value().dump()), QStringLiteral(R"({"saved_at":"2026-01-02T03:04:05+09:00","n":1.5})"));
        QCOMPARE(std::next(store.begin()).key(), std::string("b"));
        // "B" matches the stored "b" when folded, so the old entry is removed and the new one
        // appended: the order goes from 縦動画, b, a to 縦動画, a, B.
        put_user_preset(store, QStringLiteral("B"), Json{{"n", 3}});
        QVERIFY(!store.contains("b"));
        QCOMPARE(std::prev(store.end()).key(), std::string("B"));
    }

    void strict_serialisation_refuses_non_finite() {
        Json store = Json::object();
        // The infinity sits two levels below the preset's name, so a check of the top level alone
        // would not find it.
        store["x"] = Json{{"data", {{"v", std::numeric_limits<double>::infinity()}}}};
        // The plain writer lets the number through as the word Infinity, which is not valid JSON.
        // Only the strict writer below throws.
        QVERIFY(user_preset_store_text(store).contains(QStringLiteral("Infinity")));
        QVERIFY_THROWS_EXCEPTION(ValueError, serialized_user_preset_store(store));
        // Very large but finite, so the strict writer accepts it and both writers give the same
        // text.
        store["x"]["data"]["v"] = 1e300;
        QCOMPARE(serialized_user_preset_store(store), user_preset_store_text(store));
    }

    void save_plan_limits_new_names_only() {
        Json store = Json::object();
        // Fills the store exactly to its limit with p0, p1 and so on.
        for (int i = 0; i < USER_PRESET_LIMIT_PER_KIND; ++i) store[QStringLiteral("p%1").arg(i).toStdString()] = Json::object();
        QCOMPARE(plan_user_preset_save(store, QStringLiteral("new")).check, PresetSaveCheck::StoreFull);
        // "P7" matches "p7" when folded, so saving it adds no entry and is allowed even in a full
        // store. The plan names the existing spelling.
        const PresetSavePlan overwrite = plan_user_preset_save(store, QStringLiteral("P7"));
        QCOMPARE(overwrite.check, PresetSaveCheck::Overwrite);
        QCOMPARE(*overwrite.existing_name, QStringLiteral("p7"));
        // One entry below the limit is enough for a new name to be accepted again.
        store.erase("p0");
        QCOMPARE(plan_user_preset_save(store, QStringLiteral("new")).check, PresetSaveCheck::New);
    }

    void record_payloads_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("expected_format");
        QTest::addColumn<QString>("payload");  // empty: none
        // The record's tag equals the expected one, so only the inner data object is returned,
        // without the wrapper.
        QTest::newRow("wrapped") << QStringLiteral(R"({"format":"t","version":1,"saved_at":"","data":{"a":1}})")
                                 << QStringLiteral("t") << QStringLiteral(R"({"a":1})");
        QTest::newRow("other tag") << QStringLiteral(R"({"format":"u","data":{"a":1}})") << QStringLiteral("t") << QString();
        QTest::newRow("data not object") << QStringLiteral(R"({"format":"t","data":3})") << QStringLiteral("t") << QString();
        // A payload stored without a wrapper carries its own format tag. It is accepted whole
        // although that tag differs from the expected "t".
        QTest::newRow("bare export payload")
            << QStringLiteral(R"({"format":"velmora_export_preset","quality":20})") << QStringLiteral("t")
            << QStringLiteral(R"({"format":"velmora_export_preset","quality":20})");
        QTest::newRow("bare effects payload") << QStringLiteral(R"({"format":"velmora_effects","categories":{}})")
                                              << QStringLiteral("t")
                                              << QStringLiteral(R"({"format":"velmora_effects","categories":{}})");
        QTest::newRow("categories not object") << QStringLiteral(R"({"categories":[]})") << QStringLiteral("t") << QString();
        // Unlike the export and effects payloads above, a bare text style is not taken as a
        // record, even when the text style record tag is expected.
        QTest::newRow("bare text style payload")
            << QStringLiteral(R"({"format":"velmora_text_style","style":{}})")
            << QStringLiteral("velmora_text_style_preset_record") << QString();
        QTest::newRow("not an object") << QStringLiteral("[1]") << QStringLiteral("t") << QString();
    }
    void record_payloads() {
        QFETCH(QString, record);
        QFETCH(QString, expected_format);
        QFETCH(QString, payload);
        const auto got = user_preset_record_payload(json_parse(record), expected_format);
        // An empty column can safely mean "none", because even an empty payload object would be
        // written as "{}".
        if (payload.isEmpty()) QVERIFY(!got);
        else QCOMPARE(QString::fromStdString(json_dump_compact(*got)), payload);
    }

    void records_carry_the_kind_tag_and_time() {
        const Json record = user_preset_record(UserPresetKind::Effects, Json{{"x", 1}}, QStringLiteral("T"));
        QCOMPARE(QString::fromStdString(json_dump_compact(record)),
                 QStringLiteral(R"({"format":"velmora_effect_preset","version":1,"saved_at":"T","data":{"x":1}})"));
        // The offset is always spelled out, "+00:00" included (never "Z").
        const QByteArray zone = qgetenv("TZ");
        // Puts local time at offset zero, the one case where a time could be written with "Z"
        // instead of digits.
        qputenv("TZ", "UTC");
        const QString saved_at = user_preset_saved_at_now();
        // A null array means the variable was not set at all, which differs from set but empty. It
        // is restored before the checks, since a failing QVERIFY leaves the function at once and
        // later tests would run in the wrong zone.
        if (zone.isNull()) qunsetenv("TZ");
        else qputenv("TZ", zone);
        static const QRegularExpression form(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\+00:00$)"));
        QVERIFY2(form.match(saved_at).hasMatch(), qPrintable(saved_at));
        QCOMPARE(user_preset_settings_key(QStringLiteral("text_styles")), QStringLiteral("v14/user_presets/text_styles_v1"));
        // The key for "sequence" ends in sequence_still_v1, so keys cannot be built from the
        // kind's name by adding "_v1". An unknown name gives an empty key.
        QCOMPARE(user_preset_settings_key(QStringLiteral("sequence")), QStringLiteral("v14/user_presets/sequence_still_v1"));
        QCOMPARE(user_preset_settings_key(QStringLiteral("other")), QString());
    }

    // A backup names its time with the offset spelled out, "+00:00"
    // included (never "Z"), whatever the clock's zone.
    void backup_time_spells_out_its_offset_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("expected");
        const QDate day(2026, 1, 2);
        const QTime time(3, 4, 5);
        QTest::newRow("utc") << QDateTime(day, time, Qt::UTC) << "2026-01-02T03:04:05+00:00";
        QTest::newRow("zero offset") << QDateTime(day, time, Qt::OffsetFromUTC, 0) << "2026-01-02T03:04:05+00:00";
        QTest::newRow("east") << QDateTime(day, time, Qt::OffsetFromUTC, 9 * 3600) << "2026-01-02T03:04:05+09:00";
        // 3 * 3600 + 1800 is 12600 seconds, or three and a half hours; the minus sign has to apply
        // to the whole offset, giving -03:30.
        QTest::newRow("west, half hour") << QDateTime(day, time, Qt::OffsetFromUTC, -(3 * 3600 + 1800))
                                         << "2026-01-02T03:04:05-03:30";
    }
    void backup_time_spells_out_its_offset() {
        QFETCH(QDateTime, now);
        QFETCH(QString, expected);
        FixedTimeBundleHost host;
        // Has to come before the target path is built, because it raises serial and so gives every
        // row its own backup file.
        host.settings_path = fresh_path();
        host.now = now;
        UserPresetBundleController bundles(host, UserPresetPayloadChecks{});
        const QString target = dir.filePath(QStringLiteral("backup%1.velmora-presets.json").arg(serial));
        bundles.bundle_save_path_prompt = [&](const QString &, const QString &) { return std::optional<QString>(target); };
        bundles.export_user_preset_bundle();
        // Checked before the file is opened, so an export that warned fails with its own text
        // rather than with a missing file.
        QCOMPARE(host.warnings, QStringList());
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Read from the written file, not from the controller. A missing field gives an empty
        // string, which no row expects.
        QCOMPARE(QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("created_at")).toString(), expected);
    }

    void settings_round_trip_and_byte_values() {
        const QString path = fresh_path();
        {
            // Lives in a block of its own so that its destructor writes the pending values before
            // the second object reads them.
            QSettings settings(path, QSettings::IniFormat);
            Json store = Json::object();
            store["Grüße"] = user_preset_record(UserPresetKind::TextStyles, Json::object(), QStringLiteral("T"));
            QVERIFY(save_user_preset_store(settings, UserPresetKind::TextStyles, store));
            // Stored as bytes rather than as a string; the loader has to accept both.
            settings.setValue(QStringLiteral("v14/user_presets/effects_v1"), QByteArray("{\"a\":{}}"));
            // The byte 0xFF cannot occur in UTF-8, so this store must load as empty without
            // disturbing the other three.
            settings.setValue(QStringLiteral("v14/user_presets/export_v1"), QByteArray("{\"\xff\":{}}"));
        }
        QSettings settings(path, QSettings::IniFormat);
        const UserPresetStores stores = load_user_preset_stores(settings);
        QVERIFY(store_of(stores, UserPresetKind::TextStyles).contains("Grüße"));
        QVERIFY(store_of(stores, UserPresetKind::Effects).contains("a"));
        QVERIFY(store_of(stores, UserPresetKind::Export).empty());  // not UTF-8
        QVERIFY(store_of(stores, UserPresetKind::Sequence).empty());  // never written
    }

    void replace_writes_all_four() {
        QSettings settings(fresh_path(), QSettings::IniFormat);
        UserPresetStores stores;
        for (const UserPresetKindInfo &info : USER_PRESET_KINDS())
            store_of(stores, info.kind)[info.name] = user_preset_record(info.kind, Json::object(), QStringLiteral("T"));
        replace_user_preset_stores(settings, stores);
        QVERIFY(load_user_preset_stores(settings) == stores);
    }

    void replace_rolls_back_on_non_finite_number() {
        QSettings settings(fresh_path(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("v14/user_presets/effects_v1"), QStringLiteral(R"({"old":{}})"));
        UserPresetStores stores;
        store_of(stores, UserPresetKind::TextStyles)["new"] = Json::object();
        // The bad number is in one store while the others are valid, so a failure there must also
        // undo or hold back the stores that could be written.
        store_of(stores, UserPresetKind::Sequence)["x"] = Json{{"v", std::numeric_limits<double>::quiet_NaN()}};
        QVERIFY_THROWS_EXCEPTION(ValueError, replace_user_preset_stores(settings, stores));
        // The key was absent before and must be absent again; an empty store left in its place
        // would not count as rolled back.
        QVERIFY(!settings.contains(QStringLiteral("v14/user_presets/text_styles_v1")));
        // The new effects store is empty, so this text survives only if the old value was kept or
        // put back.
        QCOMPARE(settings.value(QStringLiteral("v14/user_presets/effects_v1")).toString(), QStringLiteral(R"({"old":{}})"));
    }

    void replace_rolls_back_on_failed_flush() {
        // The settings file's place is taken by a folder once the earlier
        // values are on disk: every later flush fails.
        const QString path = fresh_path();
        QSettings settings(path, QSettings::IniFormat);
        // Two kinds have earlier values and two have none, so the rollback must both restore
        // values and remove keys.
        settings.setValue(QStringLiteral("v14/user_presets/text_styles_v1"), QStringLiteral(R"({"keep":{}})"));
        settings.setValue(QStringLiteral("v14/user_presets/export_v1"), QStringLiteral(R"({"e":{}})"));
        // Puts the values on disk while the path still works; the status check makes sure that the
        // later failure comes from the folder alone.
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
        QVERIFY(QFile::remove(path));
        // Creating the subfolder makes the path itself a folder, and one that is not empty, so it
        // can be neither opened as a file nor simply replaced by one.
        QVERIFY(QDir().mkpath(path + QStringLiteral("/blocked")));
        UserPresetStores stores;
        // All four stores hold valid records, so only the flush can make the replacement fail.
        for (const UserPresetKindInfo &info : USER_PRESET_KINDS()) store_of(stores, info.kind)["new"] = Json::object();
        try {
            replace_user_preset_stores(settings, stores);
            QFAIL("the flush did not fail");
        } catch (const ValueError &error) {
            QCOMPARE(error.message(), QStringLiteral("設定を保存できませんでした。"));
        }
        // The file is gone, so these reads show what the settings object holds in memory: the
        // rollback must hold there even though nothing can be written.
        QCOMPARE(settings.value(QStringLiteral("v14/user_presets/text_styles_v1")).toString(), QStringLiteral(R"({"keep":{}})"));
        QCOMPARE(settings.value(QStringLiteral("v14/user_presets/export_v1")).toString(), QStringLiteral(R"({"e":{}})"));
        QVERIFY(!settings.contains(QStringLiteral("v14/user_presets/effects_v1")));
        QVERIFY(!settings.contains(QStringLiteral("v14/user_presets/sequence_still_v1")));
    }
};

// The test class uses Q_OBJECT inside a .cpp file, so its generated moc code has to be included
// here, after the class is defined.
QTEST_MAIN(TestUserPresetStore)
#include "tst_user_preset_store.moc"
