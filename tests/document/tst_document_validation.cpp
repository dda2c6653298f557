// The document validator: one case per rule with its exact message, the
// first broken rule wins, the safety limits at their edges, documents this
// program writes always pass (hostile values included), and hostile files
// are refused with a message instead of crashing the reader.
#include "document/document_validation.h"
#include "document/project_document.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace velmora;

namespace {

// A small valid document: one track, a video clip on it and a text clip.
Json base_document() {
    // Built from the program's own state types and passed through build_project_document(), so the
    // rules are tested against the shape that is really written. The patches address its parts by
    // position and id: track t1, clips c1 and c2, marker m1 and queue entry q1. Changing any of
    // these changes what many rows below hit.
    ProjectDocumentInputs in;
    in.reference_path = QStringLiteral("/media/a.mp4");
    TrackState track;
    track.track_id = QStringLiteral("t1");
    track.name = QStringLiteral("トラック 1");
    LayerState video;
    video.layer_id = QStringLiteral("c1");
    video.name = QStringLiteral("a.mp4");
    video.kind = ClipKind::Video;
    video.path = QStringLiteral("/media/a.mp4");
    video.track_id = QStringLiteral("t1");
    video.width = 1280;
    video.height = 720;
    video.end_ms = 1000;
    LayerState text;
    text.layer_id = QStringLiteral("c2");
    text.name = QStringLiteral("テキスト");
    text.kind = ClipKind::Text;
    text.track_id = QStringLiteral("t1");
    // Starts after 0 so that setting only the end to 0 makes this clip's range invalid, which one
    // of the order rows depends on.
    text.start_ms = 100;
    text.end_ms = 900;
    Json snapshot = Json::object();
    snapshot["sequence"] = Json{{"fps_num", 30000}, {"fps_den", 1001}, {"timecode_mode", "NDF"}, {"audio_sync_accuracy", "auto"}};
    snapshot["canvas"] = Json{{"width", 1280}, {"height", 720}, {"color", "#000000"}};
    snapshot["keep_ranges"] = Json::array();
    snapshot["markers"] = Json::array({Json{{"marker_id", "m1"}, {"time_ms", 10}}});
    // The queue is not empty, and the validator looks at keep_ranges only when the queue is null
    // or absent. Rows that test the ranges therefore have to take this queue away first.
    snapshot["export_queue"] = Json::array({Json{{"queue_id", "q1"}, {"start_ms", 0}, {"end_ms", 500}, {"filename", "a.mp4"}}});
    snapshot["sequence_duration_ms"] = 1000;
    snapshot["tracks"] = Json::array({track.to_dict()});
    snapshot["layers"] = Json::array({video.to_dict(), text.to_dict()});
    snapshot["selected_layer_id"] = "c1";
    snapshot["selected_layer_ids"] = Json::array({"c1"});
    in.snapshot = snapshot;
    OutputSettings output;
    output.preset = QStringLiteral("720p（HD・推奨）");
    output.quality = 23;
    output.bitrate = 8000;
    in.output_settings = output.to_dict();
    in.ui_state.timeline_track_heights = {{QStringLiteral("t1"), 64}};
    in.ui_state.target_track_id = QStringLiteral("t1");
    return build_project_document(in);
}

// Applies patches [[pointer, value], ...]; a value {"$remove": true}
// removes the member, a pointer ending in "/-" appends.
Json patched(const char *patches_text) {
    // Patches apply in the order given, each to the result of the one before. The text goes
    // through the program's own JSON reader, which also accepts NaN and Infinity, so rows can
    // place non-finite numbers that strict JSON cannot express.
    Json doc = base_document();
    const Json patches = json_parse(std::string_view(patches_text));
    for (const Json &patch : patches) {
        const std::string pointer = patch[0].get<std::string>();
        const Json &value = patch[1];
        // An empty pointer names the root, so the patch swaps the whole document; this is how the
        // row for a wrong root puts an array there.
        if (pointer.empty()) {
            doc = value;
            continue;
        }
        const Json::json_pointer ptr(pointer);
        // The member is erased through its parent: "/snapshot/tracks/0/track_id" becomes the
        // parent "/snapshot/tracks/0" and the key "track_id". This works for members of objects,
        // not for array elements.
        if (value.is_object() && value.contains("$remove")) {
            doc[ptr.parent_pointer()].erase(ptr.back());
        } else {
            doc[ptr] = value;
        }
    }
    return doc;
}

// Turns the validator's exception into a text that can be compared: the message on refusal, an
// empty text when the document passes. Any other kind of exception goes through and fails the
// test. On a pass the cause is left as it was, so callers must not read it then.
QString refusal(const Json &doc, QString *cause = nullptr) {
    try {
        validate_project_document(doc);
    } catch (const ProjectValidationError &error) {
        if (cause) *cause = error.cause();
        return error.message();
    }
    return QString();
}

// Carries just the fields a clip needs to be accepted. The text kind needs no media path, no track
// is named, and 0 to 1 ms is the shortest range that is not empty. The id follows from n, so
// different numbers never collide.
Json minimal_clip(std::size_t n) {
    return Json{{"layer_id", "c" + std::to_string(n)}, {"name", "n"}, {"kind", "text"}, {"x", 0}, {"y", 0},
                {"width", 1}, {"height", 1}, {"start_ms", 0}, {"end_ms", 1}};
}

}  // namespace

class TestDocumentValidation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void base_document_passes() {
        const Json doc = base_document();
        QCOMPARE(refusal(doc), QString());
        // Compares addresses: the validator hands back a reference to its argument, not a repaired
        // copy.
        QCOMPARE(&validate_project_document(doc), &doc);  // the same object, unchanged
    }

    // Each row breaks the valid document with one or more patches and gives the complete message
    // expected. The number that starts a row name groups the rows of one rule. Since messages are
    // compared in full, changing a single character of one in the validator means changing it here
    // too.
    void rules_data() {
        QTest::addColumn<QString>("patches");
        QTest::addColumn<QString>("message");
        const auto row = [](const char *name, const char *patches, const char *message) {
            QTest::newRow(name) << QString::fromUtf8(patches) << QString::fromUtf8(message);
        };
        row("01 root", R"([["", []]])", "プロジェクトのルートがオブジェクトではありません。");
        row("02 format", R"([["/format", "velmora_projects"]])", "対応していないプロジェクト形式です。");
        row("02 format missing", R"([["/format", {"$remove": true}]])", "対応していないプロジェクト形式です。");
        // 25.0 is refused although its value is whole, and true is refused although it could be
        // converted: only a JSON integer counts as a version.
        row("03 version real", R"([["/version", 25.0]])", "プロジェクトのバージョン番号が整数ではありません。");
        row("03 version bool", R"([["/version", true]])", "プロジェクトのバージョン番号が整数ではありません。");
        row("03 version text", R"([["/version", "25"]])", "プロジェクトのバージョン番号が整数ではありません。");
        // A version that is absent is treated as 0 and so fails as an unsupported version, not as
        // a value of the wrong type.
        row("04 version missing", R"([["/version", {"$remove": true}]])",
            "対応していないプロジェクトバージョンです: 0。この版は新しい .velprj / version 25 のみ開けます。");
        row("04 version 24", R"([["/version", 24]])",
            "対応していないプロジェクトバージョンです: 24。この版は新しい .velprj / version 25 のみ開けます。");
        row("05 snapshot", R"([["/snapshot", []]])", "プロジェクトのsnapshotが不正です。");
        row("05 snapshot missing", R"([["/snapshot", {"$remove": true}]])", "プロジェクトのsnapshotが不正です。");
        row("06 tracks", R"([["/snapshot/tracks", {}]])", "tracksまたはlayersが配列ではありません。");
        row("06 layers", R"([["/snapshot/layers", null]])", "tracksまたはlayersが配列ではありません。");
        // Positions in messages count from 1, so the element at index 0 is reported as track 1.
        // The clip rules do the same, and index 1 is named as 2.
        row("08 track element", R"([["/snapshot/tracks/0", "t1"]])", "トラック 1 の形式が不正です。");
        row("09 track id", R"([["/snapshot/tracks/0/track_id", 5]])", "トラックIDが文字列ではありません: 1");
        row("09 track id missing", R"([["/snapshot/tracks/0/track_id", {"$remove": true}]])",
            "トラックIDが文字列ではありません: 1");
        row("10 track name", R"([["/snapshot/tracks/0/name", null]])", "トラック名が文字列ではありません: 1");
        // An empty id cannot identify the track, so the message falls back to its position; a
        // duplicate is named by the id itself. The clip rule behaves in the same way.
        row("11 track id empty", R"([["/snapshot/tracks/0/track_id", ""]])", "トラックIDが空または重複しています: 1");
        row("11 track id duplicate", R"([["/snapshot/tracks/-", {"track_id": "t1"}]])",
            "トラックIDが空または重複しています: t1");
        row("12 track order", R"([["/snapshot/tracks/0/order", 1.5]])", "トラック順序: t1が整数ではありません。");
        row("13 track switch", R"([["/snapshot/tracks/0/locked", "yes"]])", "トラック設定が真偽値ではありません: t1/locked");
        // Both switches are wrong, and persistent is patched first, yet video_enabled is reported.
        // The validator's own field order decides, not the order in the document or in the patch.
        row("13 track switch order", R"([["/snapshot/tracks/0/persistent", 1], ["/snapshot/tracks/0/video_enabled", 0]])",
            "トラック設定が真偽値ではありません: t1/video_enabled");
        row("15 clip element", R"([["/snapshot/layers/0", 5]])", "クリップ 1 の形式が不正です。");
        row("16 clip id", R"([["/snapshot/layers/1/layer_id", null]])", "クリップIDが文字列ではありません: 2");
        row("17 clip text field", R"([["/snapshot/layers/0/timeline_role", 3]])",
            "クリップ設定が文字列ではありません: 1/timeline_role");
        row("17 clip text order", R"([["/snapshot/layers/0/track_id", 1], ["/snapshot/layers/0/name", 1]])",
            "クリップ設定が文字列ではありません: 1/name");
        row("18 clip path", R"([["/snapshot/layers/0/path", 5]])", "素材パスが文字列ではありません: 1");
        row("19 clip id duplicate", R"([["/snapshot/layers/1/layer_id", "c1"]])", "クリップIDが空または重複しています: c1");
        row("19 clip id empty", R"([["/snapshot/layers/1/layer_id", ""]])", "クリップIDが空または重複しています: 2");
        row("20 clip kind", R"([["/snapshot/layers/0/kind", "movie"]])", "未対応のクリップ種類です: c1/movie");
        // An absent kind is reported as an empty one, so the message ends right after the slash.
        row("20 clip kind missing", R"([["/snapshot/layers/0/kind", {"$remove": true}]])", "未対応のクリップ種類です: c1/");
        row("21 start", R"([["/snapshot/layers/0/start_ms", 1.5]])", "クリップ開始位置: c1が整数ではありません。");
        row("21 end", R"([["/snapshot/layers/0/end_ms", "1000"]])", "クリップ終了位置: c1が整数ではありません。");
        // A boolean does not pass as a number. NaN in the next row does pass as a number and fails
        // the separate test for finite values, hence the different message.
        row("22 width bool", R"([["/snapshot/layers/0/width", true]])", "クリップwidth: c1が数値ではありません。");
        row("22 x nan", R"([["/snapshot/layers/0/x", NaN]])", "クリップx: c1が有限の数値ではありません。");
        // The end must lie after the start, so a clip with nothing in between is refused; a
        // negative start is refused even when the end lies well behind it.
        row("23 empty range", R"([["/snapshot/layers/0/end_ms", 0]])", "クリップの時間範囲が不正です: c1");
        row("23 negative start", R"([["/snapshot/layers/0/start_ms", -1]])", "クリップの時間範囲が不正です: c1");
        row("24 unknown track", R"([["/snapshot/layers/0/track_id", "nope"]])", "存在しないトラックを参照しています: c1/nope");
        row("25 media without path", R"([["/snapshot/layers/0/path", ""]])", "素材パスがありません: c1");
        row("25 base without path", R"([["/snapshot/layers/0/kind", "base"], ["/snapshot/layers/0/path", {"$remove": true}]])",
            "素材パスがありません: c1");
        row("26 canvas", R"([["/snapshot/canvas", 5]])", "キャンバス設定が不正です。");
        // Canvas sizes must be JSON integers, so 1280.0 fails, while the width of a clip may be
        // given either as a real or as an integer.
        row("27 canvas width", R"([["/snapshot/canvas/width", 1280.0]])", "キャンバス幅が整数ではありません。");
        row("27 canvas height", R"([["/snapshot/canvas/height", "720"]])", "キャンバス高さが整数ではありません。");
        row("28 canvas colour", R"([["/snapshot/canvas/color", 0]])", "キャンバス色が文字列ではありません。");
        // 8193 and 15 lie just one past the accepted edges of 8192 and 16, which the passing rows
        // use. The message quotes both dimensions, also the one that is in order.
        row("29 canvas too wide", R"([["/snapshot/canvas/width", 8193]])", "キャンバスサイズが安全範囲外です: 8193x720");
        row("29 canvas too low", R"([["/snapshot/canvas/height", 15]])", "キャンバスサイズが安全範囲外です: 1280x15");
        row("30 sequence", R"([["/snapshot/sequence", []]])", "シーケンス設定が不正です。");
        row("31 fps num kind", R"([["/snapshot/sequence/fps_num", 29.97]])", "シーケンスfps分子が整数ではありません。");
        // Two steps: the value must first be an integer, and only then is its range tested. Zero
        // and negative values get the second message.
        row("31 fps num zero", R"([["/snapshot/sequence/fps_num", 0]])", "シーケンスfps分子が不正です。");
        row("32 fps den kind", R"([["/snapshot/sequence/fps_den", null]])", "シーケンスfps分母が整数ではありません。");
        row("32 fps den negative", R"([["/snapshot/sequence/fps_den", -1]])", "シーケンスfps分母が不正です。");
        row("33 timecode mode", R"([["/snapshot/sequence/timecode_mode", 1]])", "シーケンス設定/timecode_modeが文字列ではありません。");
        row("33 sync accuracy", R"([["/snapshot/sequence/audio_sync_accuracy", null]])",
            "シーケンス設定/audio_sync_accuracyが文字列ではありません。");
        row("34 duration", R"([["/snapshot/sequence_duration_ms", 1.5]])", "シーケンス長が整数ではありません。");
        row("35 selection list", R"([["/snapshot/selected_layer_ids", {}]])", "選択レイヤー一覧が配列ではありません。");
        row("35 selection element", R"([["/snapshot/selected_layer_ids", ["c1", 2]]])", "選択レイヤーIDが文字列ではありません。");
        row("36 selected id", R"([["/snapshot/selected_layer_id", 1]])", "選択レイヤーIDが不正です。");
        row("37 markers", R"([["/snapshot/markers", {}]])", "マーカー一覧が配列ではありません。");
        row("37 marker element", R"([["/snapshot/markers/-", 1]])", "マーカー一覧の形式または件数が不正です。");
        row("38 keyframes", R"([["/snapshot/layers/0/keyframes", {}]])", "キーフレーム形式が不正です: c1");
        row("38 audio keyframes", R"([["/snapshot/layers/1/audio_keyframes", null]])", "キーフレーム形式が不正です: c2");
        row("40 keyframe element", R"([["/snapshot/layers/0/keyframes", [1]]])", "キーフレーム要素の形式が不正です: c1");
        // From here the message only names the clip; the field at fault is kept in the cause,
        // which has a test of its own further down.
        row("41 boolean", R"([["/snapshot/layers/0/visible", "yes"]])", "クリップ設定が不正です: c1");
        row("41 integer", R"([["/snapshot/layers/1/font_size", 48.5]])", "クリップ設定が不正です: c2");
        row("41 number", R"([["/snapshot/layers/0/opacity", Infinity]])", "クリップ設定が不正です: c1");
        row("41 keyframe", R"([["/snapshot/layers/0/keyframes", [{"time_ms": 1.5}]]])", "クリップ設定が不正です: c1");
        row("41 audio keyframe", R"([["/snapshot/layers/0/audio_keyframes", [{"volume": "x"}]]])", "クリップ設定が不正です: c1");
        // A clip without a name gets past the rule for text fields, which objects only to a value
        // of the wrong type. It is refused later, when the clip as a whole cannot be read.
        row("41 unreadable", R"([["/snapshot/layers/0/name", {"$remove": true}]])", "クリップ設定が不正です: c1");
        row("42 queue kind", R"([["/snapshot/export_queue", {}]])", "書き出しキューの形式または件数が不正です。");
        row("42 queue time", R"([["/snapshot/export_queue/0/end_ms", 1.5]])", "書き出しキューの数値が不正です。");
        row("42 queue element", R"([["/snapshot/export_queue/-", 5]])", "書き出しキューの数値が不正です。");
        // The ranges are reached only with the queue set to null or removed, so these rows do
        // both. In the second, the entry [5] fails because a range needs two numbers.
        row("43 ranges kind", R"([["/snapshot/export_queue", null], ["/snapshot/keep_ranges", "x"]])",
            "保存範囲の形式または件数が不正です。");
        row("43 ranges values", R"([["/snapshot/export_queue", {"$remove": true}], ["/snapshot/keep_ranges", [[0, 1], [5]]]])",
            "保存範囲の数値が不正です。");
        row("43 ranges real", R"([["/snapshot/export_queue", null], ["/snapshot/keep_ranges", [[0, 1.5]]]])",
            "保存範囲の数値が不正です。");
        row("44 output", R"([["/output_settings", []]])", "書き出し設定が不正です。");
        row("45 quality", R"([["/output_settings/quality", 23.5]])", "書き出し設定の数値が不正です。");
        row("45 duration", R"([["/output_settings/transition_duration", NaN]])", "書き出し設定の数値が不正です。");
        row("45 flag", R"([["/output_settings/faststart", "yes"]])", "書き出し設定の数値が不正です。");
        row("45 text", R"([["/output_settings/preset", 5]])", "書き出し設定の数値が不正です。");
        row("46 ui state", R"([["/ui_state", 1]])", "画面状態の設定が不正です。");
        row("47 heights", R"([["/ui_state/timeline_track_heights", []]])", "トラック高さの設定が不正です。");
        row("48 height", R"([["/ui_state/timeline_track_heights/t1", 64.5]])", "トラック高さの数値が不正です。");
        row("49 target", R"([["/ui_state/target_track_id", 5]])", "ターゲットトラックIDが文字列ではありません。");
        // The first broken rule wins.
        row("order format before version", R"([["/version", 24], ["/format", "x"]])", "対応していないプロジェクト形式です。");
        row("order tracks before clips", R"([["/snapshot/layers/0", 5], ["/snapshot/tracks/0", 5]])",
            "トラック 1 の形式が不正です。");
        row("order clips before canvas", R"([["/snapshot/canvas", 5], ["/snapshot/layers/0/kind", "x"]])",
            "未対応のクリップ種類です: c1/x");
        // The bad switch sits in the first clip and the bad range in the second, yet the range is
        // reported. The time ranges of all clips are therefore tested before the detailed settings
        // of any clip.
        row("order first pass before second", R"([["/snapshot/layers/0/visible", 5], ["/snapshot/layers/1/end_ms", 0]])",
            "クリップの時間範囲が不正です: c2");
        // The patches are listed in the reverse of the order in which the rules run, so the
        // expected message cannot come from the order of patching.
        row("order canvas before markers", R"([["/snapshot/markers", 5], ["/snapshot/canvas/width", 9000]])",
            "キャンバスサイズが安全範囲外です: 9000x720");
        row("order queue before output", R"([["/output_settings", 5], ["/snapshot/export_queue", 5]])",
            "書き出しキューの形式または件数が不正です。");
        row("order output before ui", R"([["/ui_state", 5], ["/output_settings", 5]])", "書き出し設定が不正です。");
    }
    void rules() {
        QFETCH(QString, patches);
        QFETCH(QString, message);
        // An empty message would mean that the document passed, so a rule that stops firing also
        // shows up here as a mismatch.
        QCOMPARE(refusal(patched(patches.toUtf8().constData())), message);
    }

    // The counterpart of the refusals: values at the limits, and parts the validator deliberately
    // leaves alone. A rule made stricter would turn files that open today into refused ones, and
    // shows up here.
    void passing_edges_data() {
        QTest::addColumn<QString>("patches");
        const auto row = [](const char *name, const char *patches) { QTest::newRow(name) << QString::fromUtf8(patches); };
        row("text clip without path", R"([["/snapshot/layers/1/path", {"$remove": true}]])");
        row("colour clip with null path", R"([["/snapshot/layers/1/kind", "color"], ["/snapshot/layers/1/path", null]])");
        // Both limits are inclusive: 16 and 8192 pass, while the rows above show 15 and 8193
        // refused.
        row("smallest and largest canvas", R"([["/snapshot/canvas/width", 16], ["/snapshot/canvas/height", 8192]])");
        row("no canvas", R"([["/snapshot/canvas", {"$remove": true}]])");
        row("clip with empty track id", R"([["/snapshot/layers/0/track_id", ""]])");
        // With an empty track list the reference check is skipped altogether, so "x" passes here,
        // whereas "nope" is refused as soon as one track exists.
        row("no tracks accept any track id", R"([["/snapshot/tracks", []], ["/snapshot/layers/0/track_id", "x"]])");
        // An empty queue still counts as a queue, so the broken range [1] is never looked at. In
        // the next row the queue is null and the ranges are read; the third element "x" is
        // ignored, because only the first two are tested.
        row("empty queue hides bad ranges", R"([["/snapshot/export_queue", []], ["/snapshot/keep_ranges", [[1]]]])");
        row("ranges without queue", R"([["/snapshot/export_queue", null], ["/snapshot/keep_ranges", [[0, 1, "x"]]]])");
        row("null selection", R"([["/snapshot/selected_layer_id", null]])");
        row("null target track", R"([["/ui_state/target_track_id", null]])");
        row("autosave section untested", R"([["/autosave", 5]])");
        row("untested sections", R"([["/reference_media", 5], ["/source_references", []], ["/missing_sources", 1]])");
        row("no optional sections", R"([["/output_settings", {"$remove": true}], ["/ui_state", {"$remove": true}]])");
        // For markers only the list, its length and the kind of each element are tested; the
        // fields inside a marker may hold anything.
        row("marker contents untested", R"([["/snapshot/markers/0/time_ms", "x"]])");
        row("integer width", R"([["/snapshot/layers/0/width", 1280]])");
    }
    void passing_edges() {
        QFETCH(QString, patches);
        QCOMPARE(refusal(patched(patches.toUtf8().constData())), QString());
    }

    void summary_messages_carry_their_cause() {
        // The message is a short summary for the user, and the cause names the exact field. These
        // cases check the pair for a clip, a keyframe, the output settings and a queue entry,
        // where the entry at index 0 is named as 1.
        QString cause;
        QCOMPARE(refusal(patched(R"([["/snapshot/layers/0/visible", "yes"]])"), &cause),
                 QStringLiteral("クリップ設定が不正です: c1"));
        QCOMPARE(cause, QStringLiteral("c1/visibleが真偽値ではありません。"));
        QCOMPARE(refusal(patched(R"([["/snapshot/layers/0/keyframes", [{"x": NaN}]]])"), &cause),
                 QStringLiteral("クリップ設定が不正です: c1"));
        QCOMPARE(cause, QStringLiteral("c1/keyframe/xが有限の数値ではありません。"));
        QCOMPARE(refusal(patched(R"([["/output_settings/normalize", 1]])"), &cause),
                 QStringLiteral("書き出し設定の数値が不正です。"));
        QCOMPARE(cause, QStringLiteral("書き出し設定/normalizeが真偽値ではありません。"));
        QCOMPARE(refusal(patched(R"([["/snapshot/export_queue/0/start_ms", "1"]])"), &cause),
                 QStringLiteral("書き出しキューの数値が不正です。"));
        QCOMPARE(cause, QStringLiteral("書き出しキュー1/start_msが整数ではありません。"));
        // Several broken fields: the cause names the first in the order the
        // fields are tested (integers, numbers, switches, then keyframes),
        // wherever the document places them.
        QCOMPARE(refusal(patched(R"([["/snapshot/layers/0/keyframes", [{"time_ms": 0.5}]],
                                     ["/snapshot/layers/0/visible", 2], ["/snapshot/layers/0/opacity", "x"],
                                     ["/snapshot/layers/0/z_index", 1.5]])"),
                         &cause),
                 QStringLiteral("クリップ設定が不正です: c1"));
        QCOMPARE(cause, QStringLiteral("c1/z_indexが整数ではありません。"));
        // The same clip as before but without the broken z_index, so the next field in the testing
        // order, opacity, is reported ahead of visible and the keyframes.
        QCOMPARE(refusal(patched(R"([["/snapshot/layers/0/keyframes", [{"rotation": "r", "time_ms": 0.5}]],
                                     ["/snapshot/layers/0/visible", 2], ["/snapshot/layers/0/opacity", "x"]])"),
                         &cause),
                 QStringLiteral("クリップ設定が不正です: c1"));
        QCOMPARE(cause, QStringLiteral("c1/opacityが数値ではありません。"));
        // Inside a keyframe, too, integers come before numbers: time_ms is named although rotation
        // stands first in the text.
        QCOMPARE(refusal(patched(R"([["/snapshot/layers/0/keyframes", [{"rotation": "r", "time_ms": 0.5}]]])"), &cause),
                 QStringLiteral("クリップ設定が不正です: c1"));
        QCOMPARE(cause, QStringLiteral("c1/keyframe/time_msが整数ではありません。"));
        // A key the rules do not know passes whatever it holds.
        QCOMPARE(refusal(patched(R"([["/snapshot/layers/0/keyframes", [{"time_ms": 5, "easing": [1]}]]])")), QString());
    }

    // The document must be UTF-8 throughout: every malformed form is refused
    // before it is parsed, and every well-formed one passes.
    void utf8_check_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        // The texts are quoted so that the well-formed ones are also complete JSON strings, and
        // nothing but the encoding can be the reason for the refusal looked for here.
        QTest::newRow("ascii") << QByteArray("\"a\"") << true;
        QTest::newRow("japanese") << QByteArray("\"\xe6\x97\xa5\xe6\x9c\xac\"") << true;
        QTest::newRow("four bytes") << QByteArray("\"\xf0\x9f\x8e\xac\"") << true;
        // This is U+10FFFF, the highest code point that UTF-8 may encode. The row for the value
        // just past it differs only in the last three bytes and must be refused.
        QTest::newRow("last code point") << QByteArray("\"\xf4\x8f\xbf\xbf\"") << true;
        QTest::newRow("stray continuation") << QByteArray("\"\x80\"") << false;
        QTest::newRow("cut sequence") << QByteArray("\"\xe6\x97\"") << false;
        QTest::newRow("cut at the end") << QByteArray("\"a\"\xe6") << false;
        QTest::newRow("overlong slash") << QByteArray("\"\xc0\xaf\"") << false;
        QTest::newRow("overlong three bytes") << QByteArray("\"\xe0\x80\xaf\"") << false;
        QTest::newRow("surrogate") << QByteArray("\"\xed\xa0\x80\"") << false;
        QTest::newRow("past the last code point") << QByteArray("\"\xf4\x90\x80\x80\"") << false;
        QTest::newRow("byte ff") << QByteArray("\"\xff\"") << false;
        // A large text is checked in parts on several threads; long runs of
        // three- and four-byte characters lie across the places it is cut.
        QByteArray large = "[\"";
        // Each round adds 5000 pairs of seven bytes and one "a", 35001 bytes in all. That is one
        // more than a multiple of seven, so every round shifts the characters by a byte, and cuts
        // at regular distances fall on different places within a character.
        while (large.size() < 24 * 1024 * 1024) {
            for (int i = 0; i < 5000; ++i) large += "\xe6\x97\xa5\xf0\x9f\x8e\xac";
            large += 'a';
        }
        large += "\"]";
        QTest::newRow("large, valid throughout") << large << true;
        QByteArray stray = large;
        // Counted from the end, the text closes with one pair, an "a" and two closing characters,
        // so the tenth byte from the end is the first byte of the last three-byte character.
        // Overwriting it leaves continuation bytes with no leading byte.
        stray[stray.size() - 10] = '\x80';
        QTest::newRow("large, a stray byte near the end") << stray << false;
        QByteArray cut = large;
        // The text grows to 720 rounds, or 25200724 bytes, so the half is 12600362. The remainder
        // is 3 and the byte removed is at index 12600359, the third byte of a four-byte character,
        // which is then one byte short. Changing the size or the pattern above moves this place,
        // so it has to be worked out again.
        cut.remove(cut.size() / 2 - (cut.size() / 2 - 2) % 7, 1);
        QTest::newRow("large, a character cut in the middle") << cut << false;
    }
    void utf8_check() {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        // Only the encoding message counts. The valid samples are not project documents, so any
        // other ValueError they might cause is no concern of this test.
        bool refused_as_text = false;
        try {
            parse_project_document(text);
        } catch (const ValueError &error) {
            refused_as_text = error.message() == QStringLiteral("ファイルがUTF-8のテキストではありません。");
        }
        QCOMPARE(refused_as_text, !valid);
    }

    // A refusal quotes a short, elided prefix of a hostile value, never the
    // value itself: a message box laying out a megabyte of text freezes.
    void refusals_quote_a_short_prefix_of_long_values_data() {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QString>("starts_with");
        // The prefix ends in a few x characters, so these rows also show that the start of the
        // long value is quoted. The clip time and the version rows make no such demand; an empty
        // prefix matches any message.
        QTest::newRow("duplicate clip id") << "/snapshot/layers/1/layer_id" << "クリップIDが空または重複しています: xxxx";
        QTest::newRow("clip kind") << "/snapshot/layers/0/kind" << "未対応のクリップ種類です: c1/xxxx";
        QTest::newRow("clip track") << "/snapshot/layers/0/track_id" << "存在しないトラックを参照しています: c1/xxxx";
        QTest::newRow("clip time as text") << "/snapshot/layers/0/start_ms" << "クリップ開始位置: c1が整数ではありません";
        QTest::newRow("format version") << "/version" << "";
    }
    void refusals_quote_a_short_prefix_of_long_values() {
        QFETCH(QString, pointer);
        QFETCH(QString, starts_with);
        Json doc = base_document();
        // 1 << 20 is 1048576 characters, far more than the 200 allowed for a message and the 400
        // for a cause, so quoting the value in full anywhere would fail the test.
        const std::string huge(1 << 20, 'x');
        doc[Json::json_pointer(pointer.toStdString())] = huge;
        // A long id in the second clip alone would simply be unique and valid. The first clip
        // needs the same id for the duplicate rule to fire.
        if (pointer.endsWith(QLatin1String("layers/1/layer_id"))) doc["snapshot"]["layers"][0]["layer_id"] = huge;
        QString cause;
        const QString message = refusal(doc, &cause);
        QVERIFY2(!message.isEmpty(), "refused");
        QVERIFY2(message.startsWith(starts_with), qPrintable(message.left(200)));
        QVERIFY2(message.size() < 200, qPrintable(message.left(200)));
        QVERIFY2(cause.size() < 400, qPrintable(cause.left(200)));
        // The ellipsis is required only where the value is quoted at all, since some refusals name
        // just the field.
        if (message.contains(QStringLiteral("xxxx"))) QVERIFY2(message.contains(QStringLiteral("…")), qPrintable(message));
    }

    void queue_entries_go_through_the_queue_reader() {
        const Json doc = base_document();
        int seen = 0;
        // The optional second argument is called for each queue entry with its position counted
        // from 1. The base document has one entry, so the last position seen is 1.
        validate_project_document(doc, [&](const Json &, int position) { seen = position; });
        QCOMPARE(seen, 1);
        try {
            // A reader that cannot convert an entry must not let its own exception escape: it is
            // turned into the usual refusal, with the reader's text as the cause.
            validate_project_document(doc, [](const Json &, int) { throw ConversionError("unreadable entry"); });
            QFAIL("the reader's refusal must refuse the document");
        } catch (const ProjectValidationError &error) {
            QCOMPARE(error.message(), QStringLiteral("書き出しキューの数値が不正です。"));
            QCOMPARE(error.cause(), QStringLiteral("unreadable entry"));
        }
    }

    void track_and_clip_limits() {
        // The list grows from the one track t1 to exactly the limit, with ids made from the
        // current size plus one, so they run t2, t3 and so on without a duplicate. tracks is a
        // reference into doc, so every push changes the document being tested.
        Json doc = base_document();
        Json &tracks = doc["snapshot"]["tracks"];
        while (tracks.size() < DOCUMENT_MAX_TRACKS) tracks.push_back(Json{{"track_id", "t" + std::to_string(tracks.size() + 1)}});
        QCOMPARE(refusal(doc), QString());
        tracks.push_back(Json{{"track_id", "extra"}});
        QCOMPARE(refusal(doc), QStringLiteral("プロジェクト要素数が安全上限を超えています。"));

        Json clips_doc = base_document();
        Json layers = Json::array();
        // Fills the list to exactly the limit, which must pass. The clip added afterwards has a
        // new id and is valid in itself, so only the count can be the reason for the refusal.
        for (std::size_t n = 0; n < DOCUMENT_MAX_CLIPS; ++n) layers.push_back(minimal_clip(n));
        clips_doc["snapshot"]["layers"] = std::move(layers);
        clips_doc["snapshot"]["export_queue"] = Json::array();
        QCOMPARE(refusal(clips_doc), QString());
        clips_doc["snapshot"]["layers"].push_back(minimal_clip(DOCUMENT_MAX_CLIPS));
        QCOMPARE(refusal(clips_doc), QStringLiteral("プロジェクト要素数が安全上限を超えています。"));
    }

    // A long clip list is checked in parts on several threads: the refusal
    // names the first bad clip in the list's order, wherever the others are.
    void a_long_clip_list_is_refused_at_its_first_bad_clip_data() {
        QTest::addColumn<QList<int>>("bad");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all good") << QList<int>{} << QString();
        QTest::newRow("one bad near the end") << QList<int>{8990} << QStringLiteral("クリップ設定が不正です: c8990");
        // Membership is all that matters in the list of bad clips. Clip 12 must be named even if
        // the part holding clip 7001 finishes first, so the results have to be merged in clip
        // order.
        QTest::newRow("later part's clip before the earlier part's")
            << QList<int>{7001, 12} << QStringLiteral("クリップ設定が不正です: c12");
        QTest::newRow("two bad in one part") << QList<int>{4700, 4600} << QStringLiteral("クリップ設定が不正です: c4600");
    }
    void a_long_clip_list_is_refused_at_its_first_bad_clip() {
        QFETCH(QList<int>, bad);
        QFETCH(QString, expected);
        Json doc = base_document();
        Json layers = Json::array();
        for (int n = 0; n < 9000; ++n) {
            Json clip = minimal_clip(std::size_t(n));
            // Text in a number field breaks one of the detailed clip rules and none of the earlier
            // ones, so the refusal comes from the stage this test is about.
            if (bad.contains(n)) clip["opacity"] = "half";
            layers.push_back(std::move(clip));
        }
        doc["snapshot"]["layers"] = std::move(layers);
        doc["snapshot"]["export_queue"] = Json::array();
        QCOMPARE(refusal(doc), expected);
    }

    void keyframe_marker_queue_and_range_limits() {
        Json doc = base_document();
        Json keyframes = Json::array();
        // Exactly the permitted number of keyframes, which must pass; the empty keyframe added
        // next is valid in itself and only exceeds the count.
        for (std::size_t n = 0; n < DOCUMENT_MAX_KEYFRAMES; ++n) keyframes.push_back(Json{{"time_ms", n}});
        doc["snapshot"]["layers"][0]["keyframes"] = keyframes;
        QCOMPARE(refusal(doc), QString());
        doc["snapshot"]["layers"][0]["keyframes"].push_back(Json::object());
        QCOMPARE(refusal(doc), QStringLiteral("キーフレーム数が安全上限を超えています: c1"));
        // The first clip has to be emptied again, because its refusal would come first and hide
        // the one expected for the second clip. The local list then gets one entry more than
        // allowed and is used for the audio keyframes.
        doc["snapshot"]["layers"][0]["keyframes"] = Json::array();
        keyframes.push_back(Json::object());
        doc["snapshot"]["layers"][1]["audio_keyframes"] = keyframes;
        QCOMPARE(refusal(doc), QStringLiteral("キーフレーム数が安全上限を超えています: c2"));
        doc["snapshot"]["layers"][1]["audio_keyframes"] = Json::array();

        Json markers = Json::array();
        // The loop runs up to and including the limit, so it yields one entry too many; erasing
        // the last one afterwards gives the largest list that passes. The queue and the ranges
        // below are filled the same way.
        for (std::size_t n = 0; n <= DOCUMENT_MAX_MARKERS; ++n) markers.push_back(Json::object());
        doc["snapshot"]["markers"] = markers;
        QCOMPARE(refusal(doc), QStringLiteral("マーカー一覧の形式または件数が不正です。"));
        markers.erase(markers.size() - 1);
        doc["snapshot"]["markers"] = markers;
        QCOMPARE(refusal(doc), QString());

        Json queue = Json::array();
        for (std::size_t n = 0; n <= DOCUMENT_MAX_QUEUE_ENTRIES; ++n) queue.push_back(Json::object());
        doc["snapshot"]["export_queue"] = queue;
        QCOMPARE(refusal(doc), QStringLiteral("書き出しキューの形式または件数が不正です。"));
        // Without this the ranges would not be looked at, and the oversized queue would still be
        // the first thing refused.
        doc["snapshot"]["export_queue"] = nullptr;
        Json ranges = Json::array();
        for (std::size_t n = 0; n <= DOCUMENT_MAX_KEEP_RANGES; ++n) ranges.push_back(Json::array({0, 1}));
        doc["snapshot"]["keep_ranges"] = ranges;
        QCOMPARE(refusal(doc), QStringLiteral("保存範囲の形式または件数が不正です。"));
        ranges.erase(ranges.size() - 1);
        doc["snapshot"]["keep_ranges"] = ranges;
        QCOMPARE(refusal(doc), QString());
    }

    // Every clip field holding a hostile value (non-finite, huge, odd text)
    // still gives a document that its own validator accepts after a write
    // and a read.
    void written_documents_pass_their_own_validator() {
        const Json defaults = LayerState{}.to_dict();
        const Json base = base_document();
        // Goes through every field a clip has and picks the test values by the JSON type the field
        // has in the base document. A field added to LayerState is thus covered by itself; one
        // whose sample is null gets no values and is passed over.
        for (const std::string_view field : LayerState::field_names()) {
            const std::string key(field);
            std::vector<Json> hostile;
            const Json &sample = base["snapshot"]["layers"][0][key];
            if (sample.is_number_float()) {
                hostile = {std::nan(""), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), 1.0e308, -1.0e308};
            } else if (sample.is_number_integer()) {
                // The start stops one short of the largest integer, which leaves room for the end
                // at the maximum. The other integer fields also get the smallest value, but a
                // start or an end down there would make the time range invalid, which is a
                // rightful refusal.
                if (key == "start_ms") {
                    hostile = {std::numeric_limits<std::int64_t>::max() - 1};
                } else if (key == "end_ms") {
                    hostile = {std::numeric_limits<std::int64_t>::max()};
                } else {
                    hostile = {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()};
                }
            } else if (sample.is_boolean()) {
                hostile = {true, false};
            } else if (sample.is_string()) {
                hostile = {"\"quoted\"\n\\ 改行 \xF0\x9F\x8E\xAC", ""};
                // These fields hold an id, a kind, a path or a track reference. Arbitrary or empty
                // text in them can break a rule of its own, so the test goes on to the next field.
                if (key == "layer_id" || key == "kind" || key == "path" || key == "track_id") continue;
            } else if (sample.is_array()) {
                const double nan = std::nan("");
                hostile = {key == "keyframes" ? Json::array({Json{{"time_ms", 5}, {"x", nan}, {"y", 1.0e308},
                                                                  {"width", -nan}, {"height", 2.0},
                                                                  {"opacity", nan}, {"rotation", nan}}})
                                              : Json::array({Json{{"time_ms", 5}, {"volume", nan}}})};
            }
            for (const Json &value : hostile) {
                Json doc_in = base;
                Json &clip = doc_in["snapshot"]["layers"][0];
                clip[key] = value;
                // The clip normally ends at 1000, far before the huge start, so its end has to
                // move along or the range rule would refuse the document.
                if (key == "start_ms") clip["end_ms"] = std::numeric_limits<std::int64_t>::max();
                ProjectDocumentInputs in;
                in.snapshot = doc_in["snapshot"];
                in.output_settings = doc_in["output_settings"];
                // The full way a file takes: built, written as text, and parsed again. The
                // validator is given the parsed result and not the values in memory, so anything
                // lost or changed in writing counts too.
                const Json written = parse_project_document(serialize_project_document(build_project_document(in)));
                const QString message = refusal(written);
                QVERIFY2(message.isEmpty(), qPrintable(QStringLiteral("%1 = %2: %3")
                                                           .arg(QString::fromStdString(key),
                                                                QString::fromStdString(json_dump(value, -1)), message)));
                const Json &back = written["snapshot"]["layers"][0][key];
                // A non-finite number must come back as the field's default, and every other
                // single value unchanged, including 1.0e308 and the extreme integers. Arrays are
                // left out, because the NaN members inside them are replaced and the whole could
                // not be equal.
                if (value.is_number_float() && !std::isfinite(value.get<double>())) {
                    QVERIFY(json_equal(back, defaults[key]));  // non-finite: the field's default
                } else if (!value.is_array()) {
                    QVERIFY(json_equal(back, value));  // anything readable is kept exactly
                }
            }
        }
        // A NaN opacity is written as the default opacity, a NaN keyframe
        // field as the keyframe's default.
        Json snapshot = base["snapshot"];
        snapshot["layers"][0]["opacity"] = std::nan("");
        snapshot["layers"][0]["keyframes"] = Json::array({Json{{"time_ms", 0}, {"opacity", std::nan("")}, {"x", INFINITY}}});
        // Returns a cleaned copy. That the original still holds its NaN is checked last, since the
        // same snapshot may be in use by the live project.
        const Json clean = sanitize_snapshot_for_document(snapshot);
        QCOMPARE(clean["layers"][0]["opacity"].get<double>(), 1.0);
        QCOMPARE(clean["layers"][0]["keyframes"][0]["opacity"].get<double>(), 1.0);
        QCOMPARE(clean["layers"][0]["keyframes"][0]["x"].get<double>(), 0.0);
        QVERIFY(std::isnan(snapshot["layers"][0]["opacity"].get<double>()));  // the caller's snapshot is untouched
    }

    // Where reading refuses, writing corrects: the width 100000 is brought down to 8192, the
    // height 2 up to 16, the frame rate denominator 0 becomes 1, and a NaN transition length
    // becomes its default of 0.5. Otherwise the program could save a file that it would not open
    // again.
    void sequence_values_no_reader_accepts_are_written_readable() {
        ProjectDocumentInputs in;
        in.snapshot = base_document()["snapshot"];
        in.snapshot["canvas"]["width"] = 100000;
        in.snapshot["canvas"]["height"] = 2;
        in.snapshot["sequence"]["fps_den"] = 0;
        OutputSettings output;
        output.transition_duration = std::nan("");
        in.output_settings = output.to_dict();
        const Json doc = build_project_document(in);
        QCOMPARE(refusal(doc), QString());
        QCOMPARE(doc["snapshot"]["canvas"]["width"].get<int>(), 8192);
        QCOMPARE(doc["snapshot"]["canvas"]["height"].get<int>(), 16);
        QCOMPARE(doc["snapshot"]["sequence"]["fps_den"].get<int>(), 1);
        QCOMPARE(doc["output_settings"]["transition_duration"].get<double>(), 0.5);
    }

    void hostile_files_are_refused_with_a_load_message() {
        // 200000 nested arrays could exhaust the stack of a reader that recurses once per level.
        // The reader must stop at a depth limit and report it as an ordinary ValueError whose text
        // mentions the nesting.
        const QByteArray deep = QByteArray(200000, '[') + QByteArray(200000, ']');
        try {
            parse_project_document(deep);
            QFAIL("deep nesting must be refused");
        } catch (const ValueError &error) {
            QVERIFY(error.message().startsWith(QStringLiteral("JSONを読み取れません: ")));
            QVERIFY(error.message().contains(QStringLiteral("nesting")));
        }
        // The same depth problem with objects, here never closed, so the reader has to give up on
        // the way down and cannot depend on finding the end.
        const QByteArray deep_objects = QByteArray("{\"a\":").repeated(100000);
        QVERIFY_THROWS_EXCEPTION(ValueError, parse_project_document(deep_objects));
        QVERIFY_THROWS_EXCEPTION(ValueError, parse_project_document(QByteArray("{\"format\": \"\xff\"}")));
        QVERIFY_THROWS_EXCEPTION(ValueError, parse_project_document(QByteArray("{\"a\": 1} trailing")));
        // A file that cannot be opened raises IoError and not ValueError, so callers can tell an
        // unreadable path from unreadable content.
        QVERIFY_THROWS_EXCEPTION(IoError, read_project_document(QStringLiteral("/nonexistent/p.velprj")));
        // Non-finite tokens read, and then fail the number test.
        const Json doc = parse_project_document(serialize_project_document(patched(R"([["/snapshot/layers/0/y", -Infinity]])")));
        QCOMPARE(refusal(doc), QStringLiteral("クリップy: c1が有限の数値ではありません。"));
    }
};

// Nothing here needs a window, so the test runs with a core application only and no display is
// required.
QTEST_GUILESS_MAIN(TestDocumentValidation)
#include "tst_document_validation.moc"
