// The transform keyframe rules without a window: what a clip allows, the
// frame tolerance and the choice of the keyframe at the playhead, the
// values an added keyframe takes, the table delete and the cells, and what
// the timeline buttons pick.
#include "inspector/transform_keyframes.h"
#include "support/history_fixtures.h"
#include "support/layer_edit_fixtures.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::inspector;

namespace {

// Every keyframe from here has the same 100 by 50 box, so tests tell keyframes apart by time and x
// alone. Fields not set, such as y, rotation and opacity, keep the struct's defaults.
KeyframeState key(std::int64_t time_ms, double x = 0.0) {
    KeyframeState k;
    k.time_ms = time_ms;
    k.x = x;
    k.width = 100;
    k.height = 50;
    return k;
}

// Only the time matters to the tests that use this: they count volume keyframes or look them up by
// time, and never read a value.
AudioKeyframeState volume_key(std::int64_t time_ms) {
    AudioKeyframeState k;
    k.time_ms = time_ms;
    return k;
}

// The numbers differ from field to field, so a rectangle, opacity or rotation taken from the wrong
// source shows up in a comparison. The clip starts without keyframes and spans 1000 to 5000 ms, so
// the playhead time of 2000 used below falls inside it.
LayerState keyframes_clip_of(ClipKind kind) {
    LayerState c;
    c.layer_id = QStringLiteral("c");
    c.kind = kind;
    c.start_ms = 1000;
    c.end_ms = 5000;
    c.x = 10;
    c.y = 20;
    c.width = 320;
    c.height = 180;
    c.opacity = 0.8;
    c.rotation = 12.5;
    return c;
}

// A count of 0 still returns a value: a probe that found no audio stream. That differs from
// std::nullopt, which the tests use for a source that was not probed.
std::optional<VideoInfo> probe_with_streams(int count) {
    VideoInfo info;
    for (int i = 0; i < count; ++i) info.audio_streams.append(AudioStreamInfo{});
    return info;
}

}  // namespace

// Qt Test keeps table cells in QVariant, so a type needs to be known to the meta-type system
// before addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(std::optional<qsizetype>)
Q_DECLARE_METATYPE(velmora::inspector::KeyframeKind)

class TestTransformKeyframes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The keyframe edits over a project's clip records: the label and the
    // clip they name, and an edit that finds nothing leaves every record.
    void keyframe_edits_over_a_project_data() {
        // The edit column is plain text that the test body matches to a call. The two count
        // columns hold the list sizes after the edit; the clip starts with two transform keyframes
        // and one volume keyframe, so 2 and 1 mean that nothing was added or removed.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("transform_keys");
        QTest::addColumn<int>("volume_keys");
        QTest::newRow("add at the playhead") << "add" << true << KEYFRAME_UPSERT_LABEL << 3 << 1;
        QTest::newRow("add to an unknown clip") << "add unknown" << false << QString() << 2 << 1;
        QTest::newRow("table delete at a time") << "delete 2000" << true << KEYFRAME_TABLE_DELETE_LABEL << 1 << 1;
        // The clip has keyframes at 0 and 2000 only. A delete at 1500 finds none there, so it
        // reports no change and an empty label instead of taking a neighbour.
        QTest::newRow("table delete at a time without one") << "delete 1500" << false << QString() << 2 << 1;
        QTest::newRow("delete transform by index") << "index transform 0" << true << TRANSFORM_KEYFRAME_DELETE_LABEL << 1 << 1;
        QTest::newRow("delete volume by index") << "index volume 0" << true << VOLUME_KEYFRAME_DELETE_LABEL << 2 << 0;
        // The volume list has one entry, so index 1 is the first index out of range. It has to be
        // a quiet no-op, just like an unknown clip.
        QTest::newRow("index past the list") << "index volume 1" << false << QString() << 2 << 1;
        QTest::newRow("index of kind none") << "index none 0" << false << QString() << 2 << 1;
    }
    void keyframe_edits_over_a_project() {
        QFETCH(QString, edit);
        QFETCH(bool, changed);
        QFETCH(QString, label);
        QFETCH(int, transform_keys);
        QFETCH(int, volume_keys);
        // The fixture project has to contain a clip with the id v1, because the setup and the
        // checks below reach it through at().
        ProjectState state = testing::small_project();
        const QString id = QStringLiteral("v1");
        state.layers.at(id).keyframes = {key(0), key(2000, 40)};
        state.layers.at(id).audio_keyframes = {volume_key(500)};
        // This copy is taken after the keyframes are set up, so the later comparison of before and
        // after sees the edit alone and not the preparation.
        const ProjectState before = state;
        canvas::LayerEditResult result;
        const TransformKeyframeValues values{QRectF(1, 2, 30, 40), 0.5, 15.0};
        // These strings must match the rows of the data function exactly. A row whose text matches
        // no branch ends in the last else and runs the delete with kind None, so a new row needs
        // its own branch.
        if (edit == QLatin1String("add")) result = upsert_transform_keyframe(state.layers, id, 1000, values);
        else if (edit == QLatin1String("add unknown")) result = upsert_transform_keyframe(state.layers, QStringLiteral("zz"), 1000, values);
        else if (edit == QLatin1String("delete 2000")) result = remove_transform_keyframes_at(state.layers, id, 2000);
        else if (edit == QLatin1String("delete 1500")) result = remove_transform_keyframes_at(state.layers, id, 1500);
        else if (edit == QLatin1String("index transform 0")) result = remove_keyframe_at_index(state.layers, id, KeyframeKind::Transform, 0);
        else if (edit == QLatin1String("index volume 0")) result = remove_keyframe_at_index(state.layers, id, KeyframeKind::Volume, 0);
        else if (edit == QLatin1String("index volume 1")) result = remove_keyframe_at_index(state.layers, id, KeyframeKind::Volume, 1);
        else result = remove_keyframe_at_index(state.layers, id, KeyframeKind::None, 0);
        QCOMPARE(result.changed(), changed);
        QCOMPARE(result.label, label);
        // An edit that changed something names exactly the edited clip. One that changed nothing
        // has to leave the list empty, so that callers can rely on the ids.
        QCOMPARE(result.changed_ids, changed ? QStringList{id} : QStringList{});
        // The helper compares the records before and after with what the result claims and returns
        // a text about the mismatch. Empty means that they agree; otherwise QVERIFY2 prints the
        // text as the failure message.
        const QString broken = testing::edit_contract_broken(before.layers, state.layers, result);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
        // QCOMPARE leaves the test function on a mismatch, so the access to index 1 below is
        // reached only when the list has the three entries expected for an add.
        QCOMPARE(state.layers.at(id).keyframes.size(), transform_keys);
        QCOMPARE(state.layers.at(id).audio_keyframes.size(), volume_keys);
        if (edit == QLatin1String("add")) {
            // Index 1 is where 1000 belongs between 0 and 2000: the added keyframe goes in by time
            // and is not appended at the end.
            const KeyframeState &added = state.layers.at(id).keyframes[1];
            QCOMPARE(added.time_ms, 1000);
            QCOMPARE(added.rotation, 15.0);
            QCOMPARE(added.opacity, 0.5);
        }
    }

    void capabilities_follow_kind_probe_and_lock_data() {
        QTest::addColumn<ClipKind>("kind");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("streams");  // -1: no probe result
        QTest::addColumn<bool>("visual");
        QTest::addColumn<bool>("audio");
        // A clip gets transform keyframes from its kind and volume keyframes from its kind
        // together with at least one probed audio stream. The lock overrides both, as the last two
        // rows show.
        QTest::newRow("video with sound") << ClipKind::Video << false << 1 << true << true;
        QTest::newRow("video, silent source") << ClipKind::Video << false << 0 << true << false;
        // Without a probe result the sound is treated as absent, not as possible, so volume
        // keyframes stay off until the streams are known.
        QTest::newRow("video, not probed") << ClipKind::Video << false << -1 << true << false;
        QTest::newRow("base with sound") << ClipKind::Base << false << 2 << true << true;
        QTest::newRow("audio with sound") << ClipKind::Audio << false << 1 << false << true;
        QTest::newRow("audio, not probed") << ClipKind::Audio << false << -1 << false << false;
        // A probe of an image never makes it a sound source.
        QTest::newRow("image with a probed stream") << ClipKind::Image << false << 1 << true << false;
        QTest::newRow("text") << ClipKind::Text << false << -1 << true << false;
        QTest::newRow("color") << ClipKind::Color << false << -1 << true << false;
        QTest::newRow("shape") << ClipKind::Shape << false << -1 << true << false;
        QTest::newRow("locked video with sound") << ClipKind::Video << true << 1 << false << false;
        QTest::newRow("locked text") << ClipKind::Text << true << -1 << false << false;
    }
    void capabilities_follow_kind_probe_and_lock() {
        QFETCH(ClipKind, kind);
        QFETCH(bool, locked);
        QFETCH(int, streams);
        QFETCH(bool, visual);
        QFETCH(bool, audio);
        const LayerState clip = keyframes_clip_of(kind);
        // A negative count becomes a missing probe, while 0 becomes a probe with an empty stream
        // list. Both refuse volume keyframes, but they reach the function as different inputs.
        const std::optional<VideoInfo> probe = streams < 0 ? std::nullopt : probe_with_streams(streams);
        // The extra parentheses are needed because the preprocessor does not treat braces as
        // grouping; without them the comma in the braces would split the macro's arguments.
        QCOMPARE(keyframe_capabilities(&clip, locked, probe), (KeyframeCapabilities{visual, audio}));
    }

    void no_clip_allows_nothing() {
        // The other two arguments would allow sound keyframes on a video, being unlocked with one
        // audio stream, so it is the null clip alone that leads to the empty result.
        QCOMPARE(keyframe_capabilities(nullptr, false, probe_with_streams(1)), KeyframeCapabilities{});
    }

    void delete_tolerance_by_sequence_rate_data() {
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<qint64>("tolerance");
        // The tolerance is 0.55 of a frame in milliseconds, rounded up. Here a frame lasts 1000 *
        // 1001 / 24000 = 41.708 ms, 0.55 of it is 22.94, and the result is 23.
        QTest::newRow("23.976") << qint64(24000) << qint64(1001) << qint64(23);
        QTest::newRow("24") << qint64(24) << qint64(1) << qint64(23);
        // Whole-millisecond frames: 0.55 of 40 and of 20 ms is exact.
        QTest::newRow("25") << qint64(25) << qint64(1) << qint64(22);
        // This row shows that the rounding goes up and not to the nearest: a frame of 33.367 ms
        // gives 18.35, and the result is 19.
        QTest::newRow("29.97") << qint64(30000) << qint64(1001) << qint64(19);
        QTest::newRow("30") << qint64(30) << qint64(1) << qint64(19);
        QTest::newRow("50") << qint64(50) << qint64(1) << qint64(11);
        QTest::newRow("59.94") << qint64(60000) << qint64(1001) << qint64(10);
        QTest::newRow("60") << qint64(60) << qint64(1) << qint64(10);
        // A frame of 1 ms gives 0.55, which rounds up to 1 and is then raised to the minimum of 2.
        QTest::newRow("very high rate keeps the 2 ms floor") << qint64(1000) << qint64(1) << qint64(2);
        // A zero in either term is replaced by 1, which avoids a division by zero: 1/1 is one
        // frame per second, and 0.55 of 1000 ms is 550.
        QTest::newRow("zero terms count as 1") << qint64(0) << qint64(0) << qint64(550);
    }
    void delete_tolerance_by_sequence_rate() {
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(qint64, tolerance);
        QCOMPARE(keyframe_delete_tolerance_ms(num, den), tolerance);
    }

    void keyframe_near_the_playhead_data() {
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<qint64>("target");
        QTest::addColumn<qint64>("tolerance");
        // The expected value is an index into the stored list, not a time. An empty optional means
        // that no keyframe lies within the tolerance.
        QTest::addColumn<std::optional<qsizetype>>("expected");
        QTest::newRow("exact") << QList<qint64>{0, 1000, 2000} << qint64(1000) << qint64(19) << std::optional<qsizetype>(1);
        // The limit is inclusive: a distance of 1019 - 1000 = 19 still counts, while the 20 of the
        // next row does not.
        QTest::newRow("at the tolerance") << QList<qint64>{0, 1019} << qint64(1000) << qint64(19) << std::optional<qsizetype>(1);
        QTest::newRow("one past the tolerance") << QList<qint64>{0, 1020} << qint64(1000) << qint64(19)
                                                << std::optional<qsizetype>();
        QTest::newRow("before the target") << QList<qint64>{985} << qint64(1000) << qint64(19) << std::optional<qsizetype>(0);
        // Both are within 19 ms, at distances of 10 and 4, so the search cannot stop at the first
        // match. Since the tolerance is more than half a frame, keyframes on neighbouring frames
        // can both be in reach.
        QTest::newRow("nearest of two") << QList<qint64>{990, 1004} << qint64(1000) << qint64(19)
                                        << std::optional<qsizetype>(1);
        // Equal distance on both sides: the first in the stored list wins,
        // whatever the times' order.
        QTest::newRow("tie, earlier time first") << QList<qint64>{995, 1005} << qint64(1000) << qint64(19)
                                                 << std::optional<qsizetype>(0);
        QTest::newRow("tie, later time first") << QList<qint64>{1005, 995} << qint64(1000) << qint64(19)
                                               << std::optional<qsizetype>(0);
        QTest::newRow("empty") << QList<qint64>{} << qint64(1000) << qint64(19) << std::optional<qsizetype>();
        // The second time is 5 ms from the target. The difference to the first is 2^64 - 6, which
        // does not fit a qint64 and would wrap to -6, a distance that looks near. The search
        // therefore has to measure distances without such a wrap.
        QTest::newRow("extreme stored times do not wrap")
            << QList<qint64>{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()}
            << qint64(std::numeric_limits<qint64>::max() - 5) << qint64(19) << std::optional<qsizetype>(1);
    }
    void keyframe_near_the_playhead() {
        QFETCH(QList<qint64>, times);
        QFETCH(qint64, target);
        QFETCH(qint64, tolerance);
        QFETCH(std::optional<qsizetype>, expected);
        // Both list types are filled with the same times, since the search has to give the same
        // index for transform and for volume keyframes.
        QList<KeyframeState> transform;
        QList<AudioKeyframeState> volume;
        for (qint64 t : times) {
            transform.append(key(t));
            volume.append(volume_key(t));
        }
        QCOMPARE(keyframe_index_near(transform, target, tolerance), expected);
        QCOMPARE(keyframe_index_near(volume, target, tolerance), expected);
    }

    void added_keyframe_takes_the_shown_box() {
        LayerState clip = keyframes_clip_of(ClipKind::Video);
        // With an item, its rectangle wins over the clip's fields.
        auto values = keyframe_values_for_add(clip, QRectF(5, 6, 70, 80), 2000, 45, 30.0);
        QCOMPARE(values.rect, QRectF(5, 6, 70, 80));
        // The opacity comes from the percent argument, 45 / 100, and not from the clip's own 0.8.
        QCOMPARE(values.opacity, 0.45);
        QCOMPARE(values.rotation, 30.0);
        // Without an item and without keyframes: the clip's own box.
        values = keyframe_values_for_add(clip, std::nullopt, 2000, 100, 0.0);
        QCOMPARE(values.rect, QRectF(10, 20, 320, 180));
        // Without an item on a keyframed clip: the animated box at the
        // playhead, not the hidden base fields.
        clip.keyframes = {key(1000, 0.0), key(3000, 200.0)};
        // The playhead is halfway between 1000 and 3000, so x is 0 + (200 - 0) * 0.5 = 100, while
        // width and height are equal in both keyframes. Keyframe times and the playhead share one
        // scale: taking off the clip's start of 1000 first would land on the first keyframe and
        // give x 0.
        values = keyframe_values_for_add(clip, std::nullopt, 2000, 100, 0.0);
        QCOMPARE(values.rect, QRectF(100, 0, 100, 50));
    }

    void rotation_comes_from_the_box_only_where_it_applies_data() {
        QTest::addColumn<ClipKind>("kind");
        QTest::addColumn<double>("rotation");
        // Audio is not in the list; the capability rows above give it no transform keyframes to
        // add.
        for (const ClipKind kind : {ClipKind::Base, ClipKind::Video, ClipKind::Image, ClipKind::Color, ClipKind::Shape})
            QTest::newRow(qPrintable(clip_kind_name(kind))) << kind << 30.0;
        // A text clip's rotation box does not apply: it keeps its own.
        QTest::newRow("text") << ClipKind::Text << 12.5;
    }
    void rotation_comes_from_the_box_only_where_it_applies() {
        QFETCH(ClipKind, kind);
        QFETCH(double, rotation);
        const LayerState clip = keyframes_clip_of(kind);
        // The box says 30 and the clip itself 12.5, so the result shows which of the two was used.
        QCOMPARE(keyframe_values_for_add(clip, std::nullopt, 2000, 100, 30.0).rotation, rotation);
    }

    void table_delete_removes_every_keyframe_at_that_exact_time() {
        LayerState clip = keyframes_clip_of(ClipKind::Video);
        // The list is out of order on purpose and holds the time 2000 twice, with neighbours 1 ms
        // away on both sides. The delete takes both duplicates and, unlike the search at the
        // playhead, uses no tolerance.
        clip.keyframes = {key(1000), key(2000, 1.0), key(2001), key(2000, 2.0), key(1999)};
        QCOMPARE(remove_transform_keyframes_at(clip, 2000), qsizetype(2));
        QList<std::int64_t> left;
        for (const KeyframeState &k : clip.keyframes) left.append(k.time_ms);
        // The keyframes left keep their stored order; the delete does not sort them.
        QCOMPARE(left, (QList<std::int64_t>{1000, 2001, 1999}));
        QCOMPARE(remove_transform_keyframes_at(clip, 3000), qsizetype(0));
        QCOMPARE(clip.keyframes.size(), qsizetype(3));
    }

    void table_cells_show_time_box_rotation_and_opacity() {
        KeyframeState k;
        // This is 1 h (3600000) + 2 min (120000) + 3 s (3000) + 456 ms, which gives each part of
        // the time cell its own digits.
        k.time_ms = 3723456;
        k.x = -12.4;
        k.y = 7.4;
        k.width = 640.6;
        k.height = 360;
        k.rotation = -45.26;
        k.opacity = 0.374;
        const QStringList cells = keyframe_table_cells(k);
        // Box values are rounded to whole numbers, so 640.6 becomes 641 and -12.4 becomes -12.
        // Rotation keeps one decimal, and opacity is a whole percent. The eighth cell is empty but
        // must be present, or the lists differ in length.
        QCOMPARE(cells, (QStringList{QStringLiteral("01:02:03.456"), QStringLiteral("-12"), QStringLiteral("7"),
                                     QStringLiteral("641"), QStringLiteral("360"), QStringLiteral("-45.3°"),
                                     QStringLiteral("37%"), QString()}));
    }

    void timeline_buttons_follow_capabilities_data() {
        QTest::addColumn<bool>("visual");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<bool>("transform_actions");
        QTest::addColumn<bool>("audio_actions");
        // The buttons show when at least one kind is allowed, and each group of actions follows
        // its own capability alone.
        QTest::newRow("neither") << false << false << false << false << false;
        QTest::newRow("visual only") << true << false << true << true << false;
        QTest::newRow("audio only") << false << true << true << false << true;
        QTest::newRow("both") << true << true << true << true << true;
    }
    void timeline_buttons_follow_capabilities() {
        QFETCH(bool, visual);
        QFETCH(bool, audio);
        QFETCH(bool, buttons);
        QFETCH(bool, transform_actions);
        QFETCH(bool, audio_actions);
        QCOMPARE(timeline_keyframe_controls({visual, audio}),
                 (TimelineKeyframeControls{buttons, transform_actions, audio_actions}));
    }

    void plain_clicks_pick_a_kind_data() {
        QTest::addColumn<bool>("visual");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<bool>("transform_here");
        QTest::addColumn<bool>("volume_here");
        QTest::addColumn<KeyframeKind>("add");
        QTest::addColumn<KeyframeKind>("remove");
        using K = KeyframeKind;
        QTest::newRow("nothing allowed") << false << false << false << false << K::None << K::None;
        // With no keyframe at the playhead the delete choice falls back to the kind that an add
        // would pick: transform if the clip allows it, otherwise volume.
        QTest::newRow("visual, nothing here") << true << false << false << false << K::Transform << K::Transform;
        QTest::newRow("audio, nothing here") << false << true << false << false << K::Volume << K::Volume;
        QTest::newRow("both, nothing here") << true << true << false << false << K::Transform << K::Transform;
        // A volume keyframe at the playhead moves the delete to volume, but the add stays with
        // transform: what is already there does not affect it.
        QTest::newRow("both, volume here") << true << true << false << true << K::Transform << K::Volume;
        QTest::newRow("both, transform here") << true << true << true << false << K::Transform << K::Transform;
        // A clip with both kinds at the playhead loses its transform one first.
        QTest::newRow("both, both here") << true << true << true << true << K::Transform << K::Transform;
        // Keyframes of a kind the clip does not allow do not count.
        QTest::newRow("audio only, transform here") << false << true << true << false << K::Volume << K::Volume;
    }
    void plain_clicks_pick_a_kind() {
        QFETCH(bool, visual);
        QFETCH(bool, audio);
        QFETCH(bool, transform_here);
        QFETCH(bool, volume_here);
        QFETCH(KeyframeKind, add);
        QFETCH(KeyframeKind, remove);
        // The add choice receives only the capabilities, while the delete choice also needs to
        // know which kinds have a keyframe at the playhead.
        QCOMPARE(auto_add_kind({visual, audio}), add);
        QCOMPARE(auto_delete_kind({visual, audio}, transform_here, volume_here), remove);
    }

    void action_words_name_kinds() {
        QCOMPARE(keyframe_kind_of(QStringLiteral("audio")), KeyframeKind::Volume);
        // Two words, visual and transform, name the same kind, so turning a word into a kind
        // cannot be reversed to get the original word back.
        QCOMPARE(keyframe_kind_of(QStringLiteral("visual")), KeyframeKind::Transform);
        QCOMPARE(keyframe_kind_of(QStringLiteral("transform")), KeyframeKind::Transform);
        QCOMPARE(keyframe_kind_word(KeyframeKind::Volume), QStringLiteral("音量"));
        QCOMPARE(keyframe_kind_word(KeyframeKind::Transform), QStringLiteral("変形"));
    }
};

// This main creates a QCoreApplication, so the tests run without a display; code added here must
// not need a window or a pixmap. The .moc include below is needed because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestTransformKeyframes)
#include "tst_transform_keyframes.moc"
