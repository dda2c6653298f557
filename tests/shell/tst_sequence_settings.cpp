// Sequence page rules: presets of the canvas, pending state, clip scaling,
// audio sync labels and the sequence user presets with their store.

#include "shell/sequence_settings.h"

#include <QtTest>

using namespace velmora;

namespace {

// Tests the rules behind the sequence page as plain functions on strings, numbers and JSON, with
// no widgets. The preset tests start from this payload, which is accepted but not yet in normal
// form: the mode is in lower case, the colour in capitals and the duration has a fraction. One
// test checks how these are normalised, another breaks one thing at a time and expects a refusal,
// and the last wraps the payload in a record and takes it out again.
Json valid_payload() {
    return json_parse(QStringLiteral(R"({"format": "velmora_sequence_still_preset", "version": 1,
        "sequence": {"fps_num": 30000, "fps_den": 1001, "timecode_mode": "df"},
        "canvas": {"width": 1080, "height": 1920, "color": "#FFAA00"},
        "still_duration_ms": 2500.5})"));
}

}  // namespace

class TestSequenceSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void canvas_preset_names() {
        QCOMPARE(canvas_preset_name_for_size(1080, 1920), QStringLiteral("1080×1920（9:16・縦動画）"));
        // A size that matches no preset gets the custom label. The reverse lookup of that label
        // gives no size, so callers must handle an empty result.
        QCOMPARE(canvas_preset_name_for_size(1000, 1000), QStringLiteral("カスタム"));
        QCOMPARE(canvas_preset_size(QStringLiteral("854×480（軽量）")), std::optional<QSize>(QSize(854, 480)));
        QVERIFY(!canvas_preset_size(QStringLiteral("カスタム")));
        QCOMPARE(CANVAS_PRESETS().size(), 9);
    }

    void audio_sync_labels() {
        QCOMPARE(audio_sync_accuracy_label(QStringLiteral("HIGH")), QStringLiteral("高精度（最大4クリップ）"));
        // Case is ignored, and an empty or unknown mode falls back to the automatic label.
        QCOMPARE(audio_sync_accuracy_label(QString()), QStringLiteral("自動（推奨）"));
        QCOMPARE(audio_sync_accuracy_label(QStringLiteral("bogus")), QStringLiteral("自動（推奨）"));
        // Surrounding spaces and case are dropped. Unlike the label lookup, an unknown mode gives
        // an empty result and not a default.
        QCOMPARE(forced_audio_sync_mode(QStringLiteral(" Off ")), std::optional<QString>(QStringLiteral("off")));
        QVERIFY(!forced_audio_sync_mode(QStringLiteral("loud")));
    }

    // The values are JSON text, so "\"soon\"" is a JSON string while null is a real JSON null.
    void still_durations_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("whole") << "2000" << 2000;
        // Ties go to the even neighbour: 2500.5 becomes 2500, where std::round would give 2501.
        QTest::newRow("half to even") << "2500.5" << 2500;
        QTest::newRow("half to even up") << "2501.5" << 2502;
        // A number out of range is clamped to 100 or 3600000. Values that are not numbers get the
        // default of 5000 instead.
        QTest::newRow("too short") << "5" << 100;
        QTest::newRow("too long") << "99999999" << 3600000;
        QTest::newRow("unreadable") << "\"soon\"" << 5000;
        QTest::newRow("null") << "null" << 5000;
    }
    void still_durations() {
        QFETCH(QString, value);
        QFETCH(int, expected);
        QCOMPARE(normalized_still_duration_ms(json_parse(value)), expected);
    }

    void drop_frame_only_at_drop_frame_rates() {
        // At 30/1 a request for drop frame is turned into NDF; at 60000/1001 it is kept and
        // written in capitals.
        QCOMPARE(timecode_mode_for_rate(QStringLiteral("DF"), 30, 1), QStringLiteral("NDF"));
        QCOMPARE(timecode_mode_for_rate(QStringLiteral("df"), 60000, 1001), QStringLiteral("DF"));
        QCOMPARE(fps_pair_for_label(QStringLiteral("59.94 fps")), std::make_optional(std::make_pair<std::int64_t, std::int64_t>(60000, 1001)));
        QVERIFY(!fps_pair_for_label(QStringLiteral("48 fps")));
    }

    void pending_compares_every_staged_value() {
        SequenceSettingsValues applied;
        SequenceSettingsValues page = applied;
        QVERIFY(!sequence_settings_pending(page, applied));
        // Counts as unchanged only because the default colour is black, which #000 also means.
        page.color = QStringLiteral("#000");  // the same colour in another form
        QVERIFY(!sequence_settings_pending(page, applied));
        page.width = 1920;
        QVERIFY(sequence_settings_pending(page, applied));
        // Puts the width back, so the audio mode is the only difference left and must be noticed
        // by itself.
        page.width = applied.width;
        page.audio_sync = QStringLiteral("off");
        QVERIFY(sequence_settings_pending(page, applied));
    }

    void scaling_touches_geometry_and_keyframes_only() {
        LayerState layer;
        layer.x = 100;
        layer.y = 50;
        layer.width = 640;
        layer.height = 360;
        layer.rotation = 12;
        layer.start_ms = 1000;
        KeyframeState keyframe;
        keyframe.x = 10;
        keyframe.y = 20;
        keyframe.width = 30;
        keyframe.height = 40;
        keyframe.time_ms = 500;
        layer.keyframes = {keyframe};
        // Copied before scaling, so the fields that must stay the same can be compared afterwards.
        const LayerState before = layer;
        // With 1.5 on both axes the layer's x goes from 100 to 150 and its height from 360 to 540.
        // The keyframe's own width goes from 30 to 45, while its time stays at 500.
        scale_layer_geometry(layer, 1.5, 1.5);
        QCOMPARE(layer.x, 150.0);
        QCOMPARE(layer.height, 540.0);
        QCOMPARE(layer.keyframes.at(0).width, 45.0);
        QCOMPARE(layer.keyframes.at(0).y, 30.0);
        QCOMPARE(layer.keyframes.at(0).time_ms, std::int64_t(500));
        QCOMPARE(layer.rotation, before.rotation);
        QCOMPARE(layer.start_ms, before.start_ms);
    }

    void history_label() {
        QCOMPARE(sequence_settings_history_label(1920, 1080, QStringLiteral("30 fps"), QStringLiteral("NDF"),
                                                 QStringLiteral("オフ")),
                 QStringLiteral("シーケンス設定を変更：1920×1080 / 30 fps NDF / 音声同期精度 オフ"));
    }

    void payload_normalisation() {
        // The result is optional: it is empty when the payload is refused, so it has to be tested
        // before it is read.
        const auto normalized = normalized_sequence_user_preset_payload(valid_payload());
        QVERIFY(normalized);
        QCOMPARE(json_qstring((*normalized)["sequence"]["timecode_mode"]), QStringLiteral("DF"));
        QCOMPARE(json_qstring((*normalized)["canvas"]["color"]), QStringLiteral("#ffaa00"));
        QCOMPARE((*normalized)["still_duration_ms"].get<int>(), 2500);
        QCOMPARE((*normalized)["version"].get<int>(), 1);
        // Text numbers and fractions are read as whole numbers.
        Json text = valid_payload();
        text["canvas"]["width"] = "1280";
        // Canvas sizes drop the fraction, so 720.9 becomes 720 and not 721. The still duration is
        // rounded instead.
        text["canvas"]["height"] = 720.9;
        const auto read = normalized_sequence_user_preset_payload(text);
        QVERIFY(read);
        QCOMPARE((*read)["canvas"]["height"].get<int>(), 720);
    }

    // Each row spoils one part of an otherwise valid payload, so a refusal can be traced to that
    // part.
    void broken_payloads_data() {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QString>("value");  // JSON; "remove" drops the key
        QTest::newRow("format") << "/format" << "\"other\"";
        // The payload keeps its "df" mode, which does not go with a rate of 30/1.
        QTest::newRow("df at 30 fps") << "/sequence/fps_num" << "30";
        QTest::newRow("rate not a preset") << "/sequence/fps_den" << "7";
        QTest::newRow("mode") << "/sequence/timecode_mode" << "\"XDF\"";
        // Canvas sizes out of range are refused here and in the next row, not clamped as still
        // durations are.
        QTest::newRow("too wide") << "/canvas/width" << "7681";
        QTest::newRow("too small") << "/canvas/height" << "63";
        QTest::newRow("width text") << "/canvas/width" << "\"wide\"";
        QTest::newRow("colour") << "/canvas/color" << "\"not a colour\"";
        QTest::newRow("no duration") << "/still_duration_ms" << "remove";
        QTest::newRow("sequence not object") << "/sequence" << "[]";
    }
    void broken_payloads() {
        QFETCH(QString, pointer);
        QFETCH(QString, value);
        Json payload = valid_payload();
        const Json::json_pointer ptr(pointer.toStdString());
        if (value == QStringLiteral("remove")) {
            // Erases by the last part of the pointer on the top-level object, so "remove" works
            // only for top-level keys.
            payload.erase(ptr.back());
        } else {
            // The value is parsed as JSON, so a row can also change the type, as the "[]" for the
            // sequence does.
            payload[ptr] = json_parse(value);
            // Without this the rate would be 30/1001 and could be refused as an unknown rate; a
            // denominator of 1 makes it a true 30 fps, so the drop-frame mode is what is tested.
            if (pointer == QStringLiteral("/sequence/fps_num")) payload["sequence"]["fps_den"] = 1;
        }
        QVERIFY(!normalized_sequence_user_preset_payload(payload));
    }

    void record_payload() {
        const Json record = sequence_user_preset_record(valid_payload(), QStringLiteral("2026-01-02T03:04:05+09:00"));
        // The payload comes back exactly as it went in, with its lower-case mode and fractional
        // duration, so wrapping it does not normalise it.
        QCOMPARE(user_preset_record_payload(record, SEQUENCE_PRESET_RECORD_FORMAT), std::optional<Json>(valid_payload()));
        QVERIFY(!user_preset_record_payload(record, QStringLiteral("other")));
        // The format matches here, but data is a number and not an object, so there is no payload
        // to return.
        QVERIFY(!user_preset_record_payload(Json{{"format", "velmora_sequence_still_preset_record"}, {"data", 3}},
                                            SEQUENCE_PRESET_RECORD_FORMAT));
    }
};

QTEST_MAIN(TestSequenceSettings)
#include "tst_sequence_settings.moc"
