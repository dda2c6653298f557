// The volume rules of the inspector without a window: the decibel box on one
// clip (its gain or its keyframe at the playhead), one level for several
// clips with its label, the keyframe table's delete by row and the level
// text of a row.
#include "core/clip_evaluation.h"
#include "inspector/inspector_volume.h"
#include "support/layer_edit_fixtures.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::inspector;

namespace {

// The span from 1000 to 5000 ms matters to the tests that put the playhead outside the clip, and
// the gain of 1.0 is the value that has to survive keyframe edits.
LayerState volume_clip(const QString &id, ClipKind kind = ClipKind::Video) {
    LayerState c;
    c.layer_id = id;
    c.kind = kind;
    c.start_ms = 1000;
    c.end_ms = 5000;
    c.volume = 1.0;
    return c;
}

// Keeps the order given and does not sort, so a test can store keyframes out of time order on
// purpose.
QList<AudioKeyframeState> volume_keys(std::initializer_list<std::pair<std::int64_t, double>> list) {
    QList<AudioKeyframeState> out;
    for (const auto &[time_ms, volume] : list) out.append(AudioKeyframeState{time_ms, volume});
    return out;
}

// Each clip is filed under its own id, because the edits below find their clips by id.
canvas::LayerRecords volume_records(std::initializer_list<LayerState> clips) {
    canvas::LayerRecords records;
    for (const LayerState &clip : clips) records.insert(clip.layer_id, clip);
    return records;
}

}  // namespace

using VolumeKeys = QList<AudioKeyframeState>;
// Lets the list travel through the QVariant-based data columns of QtTest. The macro specialises a
// Qt template, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(VolumeKeys)

class TestInspectorVolume : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Without keyframes the clip's gain takes the level; with keyframes the
    // one within 2 ms of the playhead (kept inside the clip) does, or one is
    // inserted in time order, and the clip's own gain stays.
    void control_value_data() {
        QTest::addColumn<VolumeKeys>("stored");
        QTest::addColumn<qint64>("playhead");
        QTest::addColumn<double>("gain");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<double>("volume_after");
        QTest::addColumn<VolumeKeys>("keys_after");
        QTest::newRow("plain gain") << VolumeKeys{} << qint64(2000) << 0.5 << true << 0.5 << VolumeKeys{};
        // The difference of 0.00005 is below the tolerance, so nothing is written: the gain stays
        // exactly 1.0 and no edit is reported.
        QTest::newRow("plain gain within 0.0001") << VolumeKeys{} << qint64(2000) << 1.00005 << false << 1.0 << VolumeKeys{};
        // The gain is limited to 4.0, about +12 dB, before it is stored.
        QTest::newRow("gain above the range") << VolumeKeys{} << qint64(2000) << 9.0 << true << 4.0 << VolumeKeys{};
        QTest::newRow("between keyframes inserts a third")
            << volume_keys({{1000, 1.0}, {4000, 0.25}}) << qint64(2500) << 0.5 << true << 1.0
            << volume_keys({{1000, 1.0}, {2500, 0.5}, {4000, 0.25}});
        // 4000 - 3998 is 2, still inside the tolerance. The keyframe takes the new gain but keeps
        // its time of 4000 and does not move to the playhead.
        QTest::newRow("2 ms from a keyframe updates it")
            << volume_keys({{1000, 1.0}, {4000, 0.25}}) << qint64(3998) << 0.5 << true << 1.0
            << volume_keys({{1000, 1.0}, {4000, 0.5}});
        // One millisecond further away the playhead gets a keyframe of its own, so two can stand 3
        // ms apart.
        QTest::newRow("3 ms from a keyframe inserts")
            << volume_keys({{1000, 1.0}, {4000, 0.25}}) << qint64(3997) << 0.5 << true << 1.0
            << volume_keys({{1000, 1.0}, {3997, 0.5}, {4000, 0.25}});
        // The playhead matches the keyframe 1 ms away and the gain differs by only 0.00005, so
        // both tolerances apply and nothing changes.
        QTest::newRow("same gain at a keyframe is no change")
            << volume_keys({{2000, 0.5}}) << qint64(2001) << 0.50005 << false << 1.0 << volume_keys({{2000, 0.5}});
        // The playhead is moved to 1000 before a keyframe is looked for. None is within 2 ms of
        // that, so a new one goes in ahead of the one at 3000.
        QTest::newRow("before the clip lands on its start")
            << volume_keys({{3000, 1.0}}) << qint64(0) << 0.5 << true << 1.0 << volume_keys({{1000, 0.5}, {3000, 1.0}});
        QTest::newRow("after the clip lands on its end")
            << volume_keys({{3000, 1.0}}) << qint64(9000) << 0.5 << true << 1.0 << volume_keys({{3000, 1.0}, {5000, 0.5}});
    }
    void control_value() {
        QFETCH(VolumeKeys, stored);
        QFETCH(qint64, playhead);
        QFETCH(double, gain);
        QFETCH(bool, changed);
        QFETCH(double, volume_after);
        QFETCH(VolumeKeys, keys_after);
        LayerState clip = volume_clip(QStringLiteral("v"));
        clip.audio_keyframes = stored;
        // The return value, the clip's gain and its keyframes are checked separately, so a level
        // written to the wrong one of the two places is caught.
        QCOMPARE(apply_volume_control_value(clip, gain, playhead), changed);
        QCOMPARE(clip.volume, volume_after);
        QCOMPARE(clip.audio_keyframes, keys_after);
    }

    // The records edit: a clip with sound changes under its label, the
    // rest is left exactly as it was.
    void control_edit_over_records() {
        const canvas::LayerRecords before =
            volume_records({volume_clip(QStringLiteral("v")), volume_clip(QStringLiteral("t"), ClipKind::Text)});
        // The edit works on the records in place, so the untouched copy is needed to compare
        // against afterwards.
        canvas::LayerRecords records = before;
        const canvas::LayerEditResult result = set_volume_from_control(records, QStringLiteral("v"), 0.5, 2000);
        QVERIFY(result.changed());
        QCOMPARE(result.label, QStringLiteral("音量を数値変更"));
        QCOMPARE(records.at(QStringLiteral("v")).volume, 0.5);
        // The helper describes the first disagreement between the records before, the records
        // after and the reported result; an empty text means that they agree.
        QCOMPARE(testing::edit_contract_broken(before, records, result), QString());
        // No sound source, a missing clip, the same level: nothing.
        for (const QString &id : {QStringLiteral("t"), QStringLiteral("gone"), QStringLiteral("v")}) {
            const canvas::LayerRecords kept = records;
            // The edit above has already set clip v to 0.5, so asking for 0.5 again is the case of
            // an unchanged level.
            const canvas::LayerEditResult none = set_volume_from_control(records, id, 0.5, 2000);
            QVERIFY(!none.changed());
            QCOMPARE(testing::edit_contract_broken(kept, records, none), QString());
        }
    }

    // Every target with a sound stream takes the level and loses its
    // keyframes; one that already has it and no keyframes is not counted;
    // the label counts the clips that changed.
    void batch_sets_the_level_and_drops_keyframes() {
        // About 0.501. It comes from the same conversion as the edit uses, so the clip prepared
        // with it counts as already having the level.
        const double gain = _db_to_linear(-6.0);
        LayerState keyed = volume_clip(QStringLiteral("k"));
        // This clip already has the right gain, so dropping its keyframe is the only change, and
        // that must be enough to count it.
        keyed.volume = gain;
        keyed.audio_keyframes = volume_keys({{2000, 0.25}});
        LayerState already = volume_clip(QStringLiteral("same"));
        already.volume = gain;
        LayerState silent = volume_clip(QStringLiteral("silent"));
        LayerState audio = volume_clip(QStringLiteral("a"), ClipKind::Audio);
        LayerState plain = volume_clip(QStringLiteral("v"));
        LayerState text = volume_clip(QStringLiteral("t"), ClipKind::Text);
        const canvas::LayerRecords before = volume_records({keyed, already, silent, audio, plain, text});
        canvas::LayerRecords records = before;
        // Stands in for the probe of the media file. It answers true for the text clip as well, so
        // that clip has to be refused by its kind and not by this test.
        const auto has_stream = [](const LayerState &c) { return c.layer_id != QLatin1String("silent"); };
        const canvas::LayerEditResult result = apply_volume_to_clips(
            records, {QStringLiteral("k"), QStringLiteral("same"), QStringLiteral("silent"), QStringLiteral("a"),
                      QStringLiteral("v"), QStringLiteral("t"), QStringLiteral("gone")},
            -6.0, has_stream);
        QVERIFY(result.changed());
        QCOMPARE(result.changed_ids, (QStringList{QStringLiteral("k"), QStringLiteral("a"), QStringLiteral("v")}));
        // Seven ids were asked for, but the label gives three: one clip already had the level, one
        // has no stream, one is text and one does not exist.
        QCOMPARE(result.label, QStringLiteral("3クリップの音量を-6.0 dBに変更"));
        QVERIFY(records.at(QStringLiteral("k")).audio_keyframes.isEmpty());
        for (const QString &id : result.changed_ids) QCOMPARE(records.at(id).volume, gain);
        QCOMPARE(records.at(QStringLiteral("silent")).volume, 1.0);
        QCOMPARE(testing::edit_contract_broken(before, records, result), QString());
    }

    void batch_with_nothing_to_change_is_unchanged() {
        LayerState already = volume_clip(QStringLiteral("v"));
        already.volume = 0.5;
        const canvas::LayerRecords before = volume_records({already});
        canvas::LayerRecords records = before;
        // 0.5 is turned into about -6.02 dB and back again. A tiny rounding error on the way must
        // not be taken for a change.
        const canvas::LayerEditResult result =
            apply_volume_to_clips(records, {QStringLiteral("v")}, _linear_to_db(0.5), [](const LayerState &) { return true; });
        QVERIFY(!result.changed());
        QCOMPARE(testing::edit_contract_broken(before, records, result), QString());
        // An empty selection is a normal case and gives an unchanged result.
        QVERIFY(!apply_volume_to_clips(records, {}, -6.0, [](const LayerState &) { return true; }).changed());
    }

    void batch_label_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<double>("decibels");
        QTest::addColumn<QString>("label");
        QTest::newRow("three at -6") << qint64(3) << -6.0 << QStringLiteral("3クリップの音量を-6.0 dBに変更");
        // The decimal is written even for a whole number, so the labels keep one form.
        QTest::newRow("one at 0") << qint64(1) << 0.0 << QStringLiteral("1クリップの音量を0.0 dBに変更");
        QTest::newRow("one decimal") << qint64(2) << -12.5 << QStringLiteral("2クリップの音量を-12.5 dBに変更");
    }
    void batch_label() {
        QFETCH(qint64, count);
        QFETCH(double, decibels);
        QFETCH(QString, label);
        QCOMPARE(volume_batch_label(count, decibels), label);
    }

    // The table shows the keyframes in time order (stable): a row removes
    // exactly the keyframe it shows, even beside another at the same time.
    void delete_by_row_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<VolumeKeys>("keys_after");
        // Stored out of time order on purpose. The table shows 1000/0.2, 1000/0.3, 3000/0.1, so
        // rows 0, 1 and 2 stand for the stored positions 1, 2 and 0.
        const VolumeKeys stored = volume_keys({{3000, 0.1}, {1000, 0.2}, {1000, 0.3}});
        QTest::newRow("first row") << 0 << volume_keys({{3000, 0.1}, {1000, 0.3}});
        // Deleting by time alone could take the wrong one of the two at 1000, so the row must lead
        // to one stored entry.
        QTest::newRow("second of two at the same time") << 1 << volume_keys({{3000, 0.1}, {1000, 0.2}});
        QTest::newRow("last row") << 2 << volume_keys({{1000, 0.2}, {1000, 0.3}});
        // A row outside the table, on either side, leaves the keyframes as they were.
        QTest::newRow("past the end") << 3 << stored;
        QTest::newRow("no row") << -1 << stored;
    }
    void delete_by_row() {
        QFETCH(int, row);
        QFETCH(VolumeKeys, keys_after);
        LayerState clip = volume_clip(QStringLiteral("v"));
        clip.audio_keyframes = volume_keys({{3000, 0.1}, {1000, 0.2}, {1000, 0.3}});
        const canvas::LayerRecords before = volume_records({clip});
        canvas::LayerRecords records = before;
        const canvas::LayerEditResult result = remove_audio_keyframe_at_row(records, QStringLiteral("v"), row);
        // The remaining keyframes keep their stored order: after row 0 the one at 3000 still comes
        // first, so the sorting is for display only.
        QCOMPARE(records.at(QStringLiteral("v")).audio_keyframes, keys_after);
        // Three keyframes are stored, so two left means that one was removed and the edit must say
        // so; three left means no edit.
        QCOMPARE(result.changed(), keys_after.size() == 2);
        if (result.changed()) QCOMPARE(result.label, QStringLiteral("音量キーフレームを削除"));
        QCOMPARE(testing::edit_contract_broken(before, records, result), QString());
    }

    void level_text_data() {
        QTest::addColumn<double>("gain");
        QTest::addColumn<QString>("text");
        QTest::newRow("unity") << 1.0 << QStringLiteral("0.0 dB");
        // Half the gain is -6.02 dB, which one decimal shows as -6.0.
        QTest::newRow("half") << 0.5 << QStringLiteral("-6.0 dB");
        QTest::newRow("floor") << 0.001 << QStringLiteral("-60.0 dB");
        // Zero gain has no finite decibel value, so the text stops at the same -60.0 that a gain
        // of 0.001 reaches exactly.
        QTest::newRow("below the floor") << 0.0 << QStringLiteral("-60.0 dB");
        // A gain of 2.0 would be about +6 dB, but the text is limited to 0.0 at the top. The
        // stored gain can therefore be higher than the row shows.
        QTest::newRow("above unity shows 0") << 2.0 << QStringLiteral("0.0 dB");
    }
    void level_text() {
        QFETCH(double, gain);
        QFETCH(QString, text);
        QCOMPARE(volume_keyframe_level_text(AudioKeyframeState{0, gain}), text);
    }
};

// The volume rules need no widgets, so a QCoreApplication is enough to run them.
QTEST_GUILESS_MAIN(TestInspectorVolume)
#include "tst_inspector_volume.moc"
