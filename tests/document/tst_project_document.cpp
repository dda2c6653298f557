// The project document's sections and the pure output-settings rules.
#include "document/project_document.h"
#include "core/errors.h"
#include "core/version_info.h"
#include "history/project_snapshot.h"

#include "support/history_fixtures.h"

#include <cmath>
#include <limits>

#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

using namespace velmora;

namespace {

// A catalogue with two profiles: the standard one (automatic and OpenH264
// encoders) and the GPL H.264 one (libx264).
class FakeCatalog : public OutputSettingsCatalog {
public:
    // Key and label are compared exactly, so a stored setting may hold either form. Text that
    // matches neither, and is not the older label below, gives no choice instead of a default.
    std::optional<EncoderChoiceRef> encoder_choice(const QString &text) const override {
        for (const EncoderChoiceRef &e : all()) {
            if (text == e.key || text == e.label) return e;
        }
        // The short text differs from the current label "CPU / libx264（H.264・GPL）", so the loop
        // above misses it. The migration test stores this form and expects the key libx264 back.
        if (text == QLatin1String("CPU / libx264")) return all()[2];  // an older label
        return std::nullopt;
    }
    // Unknown and empty text both come out as the standard profile, so callers get a profile that
    // profile_encoders can list.
    QString export_profile(const QString &text) const override {
        return text == QLatin1String("cpu_h264_mp4_gpl") ? text : QStringLiteral("standard_mp4");
    }
    // The order within a profile matters to the tests: they expect auto_h264, the first entry of
    // the standard list, where no usable encoder is stored.
    QList<EncoderChoiceRef> profile_encoders(const QString &profile) const override {
        if (profile == QLatin1String("cpu_h264_mp4_gpl")) return {all()[2]};
        return {all()[0], all()[1]};
    }

private:
    // The methods above pick entries by position: 0 and 1 belong to the standard profile, 2 to the
    // GPL one and to the older label. Reordering this list changes what they return.
    static QList<EncoderChoiceRef> all() {
        return {{QStringLiteral("auto_h264"), QStringLiteral("自動（推奨）")},
                {QStringLiteral("openh264"), QStringLiteral("CPU / OpenH264")},
                {QStringLiteral("libx264"), QStringLiteral("CPU / libx264（H.264・GPL）")}};
    }
};

// Collects the keys in the order the object iterates them. Since QStringList comparison is
// sensitive to order, the tests check the written key order along with the set of keys.
QStringList keys_of(const Json &object) {
    QStringList keys;
    for (const auto &[key, value] : object.items()) keys << QString::fromStdString(key);
    return keys;
}

}  // namespace

// Qt Test runs each private slot as a test of its own, except that a slot named with the suffix
// _data supplies the rows for the slot without it. The test slot then runs once per row, and
// QFETCH finds a column by its name, so column names and variable names must agree.
class TestProjectDocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Builds a document twice from the same inputs object, first as a manual save and then, after
    // two changes, as an autosave.
    void manual_and_autosave_documents() {
        ProjectDocumentInputs in;
        in.reference_path = QStringLiteral("/m/ref.mp4");
        in.reference_source_id = QStringLiteral("src1");
        in.project_path = QStringLiteral("/p/a.velprj");
        // Out of order and with a duplicate on purpose: z, b, z must be written as b, z.
        in.missing_sources = {QStringLiteral("/m/z.mp4"), QStringLiteral("/m/b.mp4"), QStringLiteral("/m/z.mp4")};
        // The lambda is called on the spot, which fills a VideoInfo inside the expression and
        // leaves no half-set variable behind.
        in.reference_media = ReferenceMediaSummary::from_video_info([] { VideoInfo v; v.duration_ms = 5000; v.width = 1920; v.height = 1080; v.fps = 29.97; v.has_audio = true; return v; }());
        // t2 is listed before t1 so that the check on ui_state below can tell kept insertion order
        // from sorted keys.
        in.ui_state.timeline_track_heights = {{QStringLiteral("t2"), 80}, {QStringLiteral("t1"), 64}};
        const Json manual = build_project_document(in);
        // The list has no "autosave" entry: a manual document lacks the key altogether, rather
        // than holding a null there.
        QCOMPARE(keys_of(manual), QStringList({"format", "version", "app_version", "reference_path", "base_path",
                                               "sequence_reference_mode", "reference_source_id", "source_references",
                                               "project_path", "missing_sources", "reference_media", "snapshot",
                                               "output_settings", "ui_state"}));
        QCOMPARE(manual["format"].get<std::string>(), std::string("velmora_project"));
        // Checked apart from the value, because get<int>() would also convert a floating-point
        // 25.0 without complaint.
        QVERIFY(manual["version"].is_number_integer());
        QCOMPARE(manual["version"].get<int>(), 25);
        QCOMPARE(json_qstring(manual["app_version"]), APP_VERSION);
        QCOMPARE(json_qstring(manual["base_path"]), QStringLiteral("/m/ref.mp4"));
        QCOMPARE(json_qstring(manual["sequence_reference_mode"]), QStringLiteral("media"));
        QCOMPARE(QString::fromStdString(json_dump(manual["missing_sources"], -1)), QStringLiteral(R"(["/m/b.mp4", "/m/z.mp4"])"));
        QCOMPARE(keys_of(manual["reference_media"]), QStringList({"duration_ms", "width", "height", "fps", "has_audio"}));
        QCOMPARE(QString::fromStdString(json_dump(manual["ui_state"], -1)),
                 QStringLiteral(R"({"timeline_track_heights": {"t2": 80, "t1": 64}, "target_track_id": ""})"));

        // The source id and the media summary stay set, yet the mode must turn from "media" to
        // "independent" once the reference path is empty.
        in.reference_path.clear();
        in.autosave = AutosaveMetadata{QDateTime::currentDateTime(), QStringLiteral("/p/a.velprj"),
                                       QStringLiteral("4242_0123456789")};
        const Json autosave = build_project_document(in);
        QCOMPARE(json_qstring(autosave["sequence_reference_mode"]), QStringLiteral("independent"));
        QCOMPARE(keys_of(autosave).last(), QStringLiteral("autosave"));
        QCOMPARE(keys_of(autosave["autosave"]), QStringList({"saved_at", "project_path", "session_id"}));
        QCOMPARE(json_qstring(autosave["autosave"]["session_id"]), QStringLiteral("4242_0123456789"));
    }

    void saved_at_has_its_utc_offset() {
        // A fixed offset of 9 × 3600 = 32400 seconds needs no time zone database. The 250 ms are
        // there to show that the fraction is dropped from the text.
        const QDateTime tokyo(QDate(2026, 12, 14), QTime(9, 5, 7, 250), QTimeZone(9 * 3600));
        const QString text = iso_local_timestamp(tokyo);
        // The anchored pattern leaves no room for a fraction or for a closing "Z". The offset
        // itself may have any value here; the comparison of instants below checks that it fits the
        // clock time.
        QVERIFY2(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$)")).match(text).hasMatch(),
                 qPrintable(text));
        // Read back with its offset it is the same instant, to the second.
        QCOMPARE(QDateTime::fromString(text, Qt::ISODate).toSecsSinceEpoch(), tokyo.toSecsSinceEpoch());
    }

    void output_settings_keys_in_order() {
        OutputSettings s;
        // A default-constructed object already writes the whole list, so a key's presence does not
        // depend on its value having been set.
        QCOMPARE(keys_of(s.to_dict()),
                 QStringList({"export_profile", "preset", "resolution", "fps", "encoder", "export_speed",
                              "preview_quality", "paused_high_res_still", "rate_mode", "quality", "bitrate",
                              "audio_bitrate", "normalize", "faststart", "trim_trailing_blank", "transition",
                              "transition_duration", "output_dir", "output_name"}));
    }

    // Inputs are JSON text, which lets one string column carry numbers, quoted strings, null and
    // NaN through json_parse.
    void even_video_dimension_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("1") << "1" << qint64(2);
        // An odd size goes up to the next even one, 853 to 854, while the row for 854 shows that
        // an even size is left alone.
        QTest::newRow("853") << "853" << qint64(854);
        QTest::newRow("853.9") << "853.9" << qint64(854);
        QTest::newRow("854") << "854" << qint64(854);
        // 2 is the smallest result: negative numbers, null, NaN and text that is no number all end
        // there.
        QTest::newRow("negative") << "-7" << qint64(2);
        QTest::newRow("not a number") << "\"abc\"" << qint64(2);
        QTest::newRow("numeric text") << "\"1081\"" << qint64(1082);
        QTest::newRow("null") << "null" << qint64(2);
        QTest::newRow("NaN") << "NaN" << qint64(2);
        // 9223372036854775807 is the largest 64-bit signed value and is odd, so going up by one
        // would overflow. The expected result is the even number just below it.
        QTest::newRow("huge") << "9223372036854775807" << qint64(9223372036854775806);
    }
    void even_video_dimension() {
        QFETCH(QString, value);
        QFETCH(qint64, expected);
        // The slot has the same name as the function under test and hides it inside the class,
        // hence the qualified call. The cast gives both sides of QCOMPARE one type.
        QCOMPARE(qint64(velmora::even_video_dimension(json_parse(value))), expected);
    }

    void normalized_resolution_label_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // Surrounding blanks are ignored, and two older labels lead to the same current one. Qt
        // Test reads these plain literals as UTF-8 when it stores them in a QString column.
        QTest::newRow("canvas with blanks") << "\"  キャンバス \"" << "シーケンスの解像度";
        QTest::newRow("original") << "\"元の解像度\"" << "シーケンスの解像度";
        QTest::newRow("current") << "\"1920×1080\"" << "1920×1080";
        QTest::newRow("empty") << "\"\"" << "";
        // A null must not turn into the text "null"; it gives the same empty label as an empty
        // string.
        QTest::newRow("null") << "null" << "";
    }
    void normalized_resolution_label() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(normalized_export_resolution_label(json_parse(value)), expected);
    }

    void older_settings_are_migrated_without_touching_the_caller() {
        FakeCatalog catalog;
        // No export_profile is stored, so the plan has to find it from the encoder: the older
        // label gives libx264, which belongs to cpu_h264_mp4_gpl.
        const Json stored = json_parse(std::string_view(R"({"preset": "講義動画・標準（推奨）", "resolution": "キャンバス",
            "encoder": "CPU / libx264", "preview_quality": "元素材", "fps": "元動画"})"));
        const Json before = stored;
        const OutputSettingsApplication plan = plan_output_settings(stored, catalog);
        QVERIFY(json_equal(stored, before));
        QCOMPARE(plan.preset, QStringLiteral("720p（HD・推奨）"));
        QCOMPARE(plan.resolution, QStringLiteral("シーケンスの解像度"));
        // The migrated name must reach the settings object carried by the plan as well as the
        // plan's own field, or the two would disagree.
        QCOMPARE(json_qstring(plan.settings["preset"]), QStringLiteral("720p（HD・推奨）"));
        QCOMPARE(plan.profile_key, QStringLiteral("cpu_h264_mp4_gpl"));  // inferred from the GPL encoder
        QCOMPARE(plan.encoder_key, QStringLiteral("libx264"));
        QCOMPARE(plan.encoder_label, QStringLiteral("CPU / libx264（H.264・GPL）"));
        QCOMPARE(plan.preview_quality, QStringLiteral("元動画"));
        // Migration depends on the key: "元動画" is the current value for preview_quality just above,
        // but an older value for fps, where it becomes "シーケンス". One replacement table for all keys
        // would break one of them.
        QCOMPARE(plan.fps, QStringLiteral("シーケンス"));
    }

    void missing_values_take_their_defaults() {
        FakeCatalog catalog;
        const OutputSettingsApplication plan = plan_output_settings(Json::object(), catalog);
        QCOMPARE(plan.profile_key, QStringLiteral("standard_mp4"));
        QCOMPARE(plan.encoder_key, QStringLiteral("auto_h264"));  // the profile's default
        QCOMPARE(plan.preset, QString());                           // the combo keeps its selection
        QCOMPARE(plan.export_speed, QStringLiteral("速度優先（推奨）"));
        QCOMPARE(plan.preview_quality, QStringLiteral("超軽量プロキシ（480×270 / 15fps）"));
        // Quality and bitrate stay unset instead of taking a number, so a caller can tell "not
        // stored" from a stored value.
        QVERIFY(!plan.quality && !plan.bitrate);
        QVERIFY(plan.normalize && plan.faststart && plan.trim_trailing_blank && plan.paused_high_res_still);
        QCOMPARE(plan.transition_duration, 0.5);
        QCOMPARE(plan.output_name, QString());
    }

    // Here the profile is stored, so it wins over the encoder, the reverse of the migration case:
    // libx264 is not in standard_mp4 and gives way to auto_h264. The bitrate is given as text and
    // must still be read as the number 8000.
    void an_encoder_the_profile_lacks_becomes_its_default() {
        FakeCatalog catalog;
        const OutputSettingsApplication plan = plan_output_settings(
            json_parse(std::string_view(R"({"export_profile": "standard_mp4", "encoder": "libx264", "quality": 23,
                "bitrate": "8000", "normalize": false, "transition_duration": "nan", "output_name": "a.mp4"})")),
            catalog);
        QCOMPARE(plan.profile_key, QStringLiteral("standard_mp4"));
        QCOMPARE(plan.encoder_key, QStringLiteral("auto_h264"));
        QCOMPARE(plan.quality, std::optional<std::int64_t>(23));
        QCOMPARE(plan.bitrate, std::optional<std::int64_t>(8000));
        QVERIFY(!plan.normalize);
        // The stored text "nan" could pass as a floating-point number, but it is no usable
        // duration, so the default of 0.5 is expected.
        QCOMPARE(plan.transition_duration, 0.5);
        QCOMPARE(plan.output_name, QStringLiteral("a.mp4"));
    }

    void non_ascii_text_round_trips_unescaped() {
        ProjectDocumentInputs in;
        in.project_path = QStringLiteral("/プロジェクト/講義 №1.velprj");
        LayerState clip;
        clip.layer_id = QStringLiteral("c1");
        clip.name = QStringLiteral("字幕 🎬");
        clip.kind = ClipKind::Text;
        clip.end_ms = 10;
        in.snapshot = Json{{"layers", Json::array({clip.to_dict()})}};
        const Json doc = build_project_document(in);
        const QByteArray bytes = serialize_project_document(doc);
        QVERIFY(bytes.contains(QStringLiteral("字幕 🎬").toUtf8()));
        // Searches for a backslash followed by u, the start of a JSON escape. The emoji lies
        // outside the basic plane and would show up as two such escapes if the writer escaped it.
        QVERIFY(!bytes.contains("\\u"));
        const Json back = parse_project_document(bytes);
        QVERIFY(json_equal(back, doc));
        QCOMPARE(LayerState::from_dict(back["snapshot"]["layers"][0]).name, QStringLiteral("字幕 🎬"));
    }

    // The streamed document (snapshot read clip by clip from the shared
    // snapshot, text handed on in pieces) has exactly the bytes of the whole
    // document serialised at once, for every shape a snapshot may take.
    void streamed_document_has_the_bytes_of_the_whole_one_data() {
        QTest::addColumn<QByteArray>("snapshot_text");
        QTest::addColumn<int>("clip_count");  // clips added to the snapshot's list
        QTest::addColumn<bool>("several_pieces");
        // Rows with a clip count need a "layers" array to append to. Rows with 0 skip the loop, so
        // their snapshot may lack the list or not be an object at all.
        QTest::newRow("plain") << QByteArray(R"({"sequence": {"fps_num": 30, "fps_den": 1}, "tracks": [{"track_id": "t1"}],
                                               "layers": []})") << 3 << false;
        QTest::newRow("values the sanitiser mends")
            << QByteArray(R"({"sequence": {"fps_num": 0, "fps_den": -2}, "canvas": {"width": 99999, "height": 2},
                             "layers": [{"layer_id": "n", "x": NaN, "opacity": Infinity,
                                         "keyframes": [{"time_ms": 5, "x": -Infinity}]}, 7, "text"],
                             "tracks": {"not": "a list"}})")
            << 0 << false;
        QTest::newRow("empty lists and objects")
            << QByteArray(R"({"layers": [], "tracks": [], "markers": [], "canvas": {}, "selected_layer_ids": []})") << 0
            << false;
        QTest::newRow("empty snapshot") << QByteArray("{}") << 0 << false;
        QTest::newRow("snapshot not an object") << QByteArray(R"(["odd"])") << 0 << false;
        QTest::newRow("large, in several pieces") << QByteArray(R"({"tracks": [], "layers": []})") << 1500 << true;
    }
    void streamed_document_has_the_bytes_of_the_whole_one() {
        QFETCH(QByteArray, snapshot_text);
        QFETCH(int, clip_count);
        QFETCH(bool, several_pieces);
        // The parser serves here as a plain JSON reader for the snapshot alone; it must accept
        // NaN, Infinity and a top-level array for the rows above.
        Json snapshot = parse_project_document(snapshot_text);
        for (int i = 0; i < clip_count; ++i) {
            LayerState clip;
            clip.layer_id = QStringLiteral("clip-%1").arg(i);
            // Quotes and a newline need escaping and the emoji takes four UTF-8 bytes, so a piece
            // boundary that damaged either would show in the byte comparison.
            clip.name = QStringLiteral("字幕 \"%1\"\n🎬").arg(i);
            clip.kind = ClipKind::Text;
            clip.start_ms = i * 100;
            clip.end_ms = i * 100 + 90;
            // Clips 0, 7, 14 and so on carry a NaN, which puts values to be mended among ordinary
            // ones; with three clips it is just clip 0.
            clip.opacity = i % 7 == 0 ? std::nan("") : 0.5;
            clip.keyframes.push_back(KeyframeState{clip.start_ms, 1.0, 2.0, 100.0, 50.0, 0.5, 10.0});
            snapshot["layers"].push_back(clip.to_dict());
        }
        ProjectDocumentInputs in;
        in.reference_path = QStringLiteral("/素材/基準.mp4");
        in.project_path = QStringLiteral("/プロジェクト/a.velprj");
        in.missing_sources = {QStringLiteral("/b.mp4"), QStringLiteral("/a.mp4")};
        in.snapshot = snapshot;
        const QByteArray whole = serialize_project_document(build_project_document(in));

        // The document now holds null in the snapshot's place, and the writer must put the shared
        // snapshot there. The expected bytes were taken before this change.
        in.snapshot = Json(nullptr);
        const Json without_snapshot = build_project_document(in);
        const EditableSnapshot shared(snapshot);
        QByteArray streamed;
        int pieces = 0;
        // The bytes are copied inside the callback, so the test does not depend on the pointer
        // after the callback returns.
        write_project_document(without_snapshot, &shared, [&](const char *data, qsizetype size) {
            streamed.append(data, size);
            ++pieces;
        });
        QCOMPARE(streamed, whole);
        // Works in both directions: the small documents must arrive in one piece, and the one with
        // 1500 clips in more than one.
        QCOMPARE(pieces > 1, several_pieces);

        // A document that holds its own snapshot streams the same bytes.
        QByteArray own;
        // The copy is taken while the snapshot is null, so it has to be set again; the nullptr
        // below then says that no separate snapshot is supplied.
        ProjectDocumentInputs with_own = in;
        with_own.snapshot = snapshot;
        write_project_document(build_project_document(with_own), nullptr,
                               [&](const char *data, qsizetype size) { own.append(data, size); });
        QCOMPARE(own, whole);
    }

    // A save's captured state written clip by clip, each clip's document
    // form made only when the writer reaches it, has exactly the bytes of
    // the state's whole snapshot serialised at once: the clips come in the
    // snapshot's order (z index, start, id, ties as the state holds them),
    // mended as the whole snapshot's are.
    void state_streamed_clip_by_clip_has_the_bytes_of_the_whole_snapshot_data() {
        QTest::addColumn<QString>("shape");
        QTest::newRow("small project") << QStringLiteral("small");
        QTest::newRow("no clips") << QStringLiteral("empty");
        QTest::newRow("order by stacking, start, then id") << QStringLiteral("order");
        QTest::newRow("values the sanitiser mends") << QStringLiteral("mended");
        QTest::newRow("large, in several pieces") << QStringLiteral("large");
    }
    void state_streamed_clip_by_clip_has_the_bytes_of_the_whole_snapshot() {
        QFETCH(QString, shape);
        using namespace velmora::testing;
        ProjectState state = small_project();
        state.selected_layer_id = QStringLiteral("x1");
        state.selected_layer_ids = {QStringLiteral("x1"), QStringLiteral("v2")};
        // The selection set above stays, so it now names clips the state no longer has; both ways
        // of writing must treat that alike.
        if (shape == QStringLiteral("empty")) state.layers.clear();
        if (shape == QStringLiteral("order")) {
            // Added against the order the snapshot lists them in: a later
            // stacking first, equal stacking and start told apart by id, and
            // ids that sort by their bytes, not by their numbers.
            add_clip(state, make_clip(QStringLiteral("z9"), ClipKind::Text, QStringLiteral("t1"), 5, 0, 100));
            // The five added clips must be listed as n-1, a0, b10, b9, z9, by stackings -1, 0, 1,
            // 1 and 5. b10 and b9 share stacking and start, and "1" sorts before "9".
            add_clip(state, make_clip(QStringLiteral("b10"), ClipKind::Text, QStringLiteral("t1"), 1, 1000, 1500));
            add_clip(state, make_clip(QStringLiteral("b9"), ClipKind::Text, QStringLiteral("t1"), 1, 1000, 1500));
            add_clip(state, make_clip(QStringLiteral("a0"), ClipKind::Color, QStringLiteral("t0"), 0, 7000, 8000));
            add_clip(state, make_clip(QStringLiteral("n-1"), ClipKind::Shape, QStringLiteral("t0"), -1, 9000, 9100));
        }
        if (shape == QStringLiteral("mended")) {
            LayerState odd = make_clip(QStringLiteral("odd"), ClipKind::Text, QStringLiteral("t1"), 1, 3000, 3500);
            odd.opacity = std::nan("");
            odd.rotation = std::numeric_limits<double>::infinity();
            odd.name = QStringLiteral("字幕 \"引用\"\n🎬");
            odd.keyframes.push_back(KeyframeState{3000, -std::numeric_limits<double>::infinity(), 0.0, 10.0, 10.0, 1.0, 0.0});
            add_clip(state, odd);
        }
        if (shape == QStringLiteral("large")) {
            for (int i = 0; i < 1500; ++i) {
                // Stacking cycles through 0, 1, 2 while starts run backwards, so the order added
                // is far from the order written: clip-0 starts at 15000 and clip-3, with the same
                // stacking, at 14970, which puts clip-3 first.
                LayerState clip = make_clip(QStringLiteral("clip-%1").arg(i), ClipKind::Text, QStringLiteral("t1"),
                                            i % 3, (1500 - i) * 10, (1500 - i) * 10 + 5);
                clip.keyframes.push_back(KeyframeState{clip.start_ms, 1.0, 2.0, 100.0, 50.0, 0.5, 10.0});
                add_clip(state, clip);
            }
        }
        ProjectDocumentInputs in;
        in.reference_path = QStringLiteral("/素材/基準.mp4");
        in.snapshot = editable_snapshot(state).to_json();
        const QByteArray whole = serialize_project_document(build_project_document(in));

        in.snapshot = Json(nullptr);
        const Json without_snapshot = build_project_document(in);
        // The deferred snapshot gets its own shared, constant copy of the state, so it does not
        // hang on the local variable.
        const DeferredSnapshot deferred = deferred_editable_snapshot(std::make_shared<const ProjectState>(state));
        // The count is available before anything is streamed, and must agree with the count the
        // stream itself reports.
        QCOMPARE(deferred.layer_count, std::size_t(state.layers.size()));
        QVERIFY(deferred.stream);
        const StreamedSnapshot streamed = deferred.stream();
        QCOMPARE(streamed.clips.count, std::size_t(state.layers.size()));
        QByteArray written;
        int pieces = 0;
        write_project_document(without_snapshot, streamed, [&](const char *data, qsizetype size) {
            written.append(data, size);
            ++pieces;
        });
        QCOMPARE(written, whole);
        QCOMPARE(pieces > 1, shape == QStringLiteral("large"));
    }

    // Text that is not UTF-8 is refused on the streamed road as on the whole
    // one, with the same message.
    void streamed_document_refuses_text_that_is_not_utf8() {
        // 0xff and 0xfe occur in no valid UTF-8 text. The Json value stores the bytes unchecked,
        // so the error is expected when the document is written.
        const Json snapshot = Json{{"layers", Json::array({Json{{"layer_id", "bad"}, {"name", std::string("\xff\xfe")}}})}};
        ProjectDocumentInputs in;
        in.snapshot = snapshot;
        QString whole_error;
        try {
            serialize_project_document(build_project_document(in));
        } catch (const ValueError &error) {
            whole_error = error.message();
        }
        // Without this check the test would also pass if neither way threw, since two empty
        // messages compare equal.
        QVERIFY(!whole_error.isEmpty());
        in.snapshot = Json(nullptr);
        const EditableSnapshot shared(snapshot);
        QString streamed_error;
        try {
            // The callback throws the bytes away because just the exception matters here.
            write_project_document(build_project_document(in), &shared, [](const char *, qsizetype) {});
        } catch (const ValueError &error) {
            streamed_error = error.message();
        }
        QCOMPARE(streamed_error, whole_error);
    }
};

// Runs the tests under a QCoreApplication, with no display needed. The .moc include that follows
// is required because the Q_OBJECT class is declared in a source file rather than a header.
QTEST_GUILESS_MAIN(TestProjectDocument)
#include "tst_project_document.moc"
