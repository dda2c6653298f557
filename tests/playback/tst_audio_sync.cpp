// The plain decisions of the preview's sound: the output level and its
// mute, the stream clamp, the waveform offset search on generated peak
// trains, the offset cache, the master and the high-precision set, the
// sync hold's per-clip verdict and the detached player's seek and trim.
#include "playback/audio_sync.h"

#include <QTest>
#include <cmath>

using namespace velmora;

namespace {

// Fields not set here keep their defaults, so a test that depends on gain, path, rate or source
// range sets it itself.
LayerState audio_clip_state(const QString &id, std::int64_t start, std::int64_t end) {
    LayerState state;
    state.layer_id = id;
    state.kind = ClipKind::Video;
    state.start_ms = start;
    state.end_ms = end;
    state.audio_enabled = true;
    return state;
}

// A deterministic train of bursts, one value per 25 ms bin: irregular, so
// only the true shift correlates.
QList<int> burst_train(int bins, unsigned seed) {
    QList<int> values;
    unsigned x = seed;
    for (int i = 0; i < bins; ++i) {
        // The multiplication is meant to overflow; unsigned arithmetic wraps, so the sequence is
        // well defined and the same for a given seed.
        x = x * 1103515245u + 12345u;
        // The largest value is 199 + 55 = 254, which still fits the 0..255 range of a one-byte
        // peak.
        values.append(int((x >> 16) % 200u) + ((x >> 8) % 7u == 0 ? 55 : 0));
    }
    return values;
}

// A lookup over a clip [start, end) whose sound at timeline time t is
// `train` at t - delay (25 ms bins).
PeakLookup train_lookup(const QList<int> &train, std::int64_t start, std::int64_t end, std::int64_t delay_ms) {
    // Captures by value, so the lookup keeps its own train and stays usable after the arguments
    // are gone.
    return [=](std::int64_t t) -> std::optional<int> {
        if (t < start || t >= end) return std::nullopt;
        const std::int64_t bin = (t - delay_ms) / 25;
        // The sign has to be tested on the time, not on the bin, because integer division cuts
        // toward zero. With a delay of 2000, t = 1990 gives -10 / 25 = 0 and would wrongly read
        // the first bin.
        if (t - delay_ms < 0 || bin >= train.size()) return std::nullopt;
        return train.at(qsizetype(bin));
    };
}

}  // namespace

// Qt Test runs a slot once per row of the slot with the same name plus "_data", so the columns
// declared there and the QFETCH names and types in the test must be changed together.
class TestAudioSync : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- Level and stream ---------------------------------------------------

    void level_is_gain_times_fade_never_amplified_data() {
        QTest::addColumn<double>("volume");
        QTest::addColumn<bool>("keyframed");
        QTest::addColumn<qint64>("fade_in_ms");
        QTest::addColumn<qint64>("position_ms");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("muted");
        QTest::newRow("gain 2.0 plays at full volume") << 2.0 << false << qint64(0) << qint64(500) << 1.0 << false;
        QTest::newRow("keyframed gain 2.0 too") << 2.0 << true << qint64(0) << qint64(500) << 1.0 << false;
        // Shows that the limit applies after the multiplication: 4.0 * 0.5 = 2.0 is cut to 1.0.
        // Limiting the gain first would give 1.0 * 0.5 = 0.5.
        QTest::newRow("gain 4.0 under a half fade") << 4.0 << false << qint64(1000) << qint64(500) << 1.0 << false;
        QTest::newRow("half gain under a half fade") << 0.5 << false << qint64(1000) << qint64(500) << 0.25 << false;
        QTest::newRow("0.001 gain is heard") << 0.001 << false << qint64(0) << qint64(500) << 0.001 << false;
        // 50 ms into a 1000 ms fade is a factor of 0.05, and 0.001 * 0.05 = 0.00005. The row above
        // plays the same gain without a fade and stays audible, so muting depends on the product
        // rather than on the gain alone.
        QTest::newRow("gain times fade at 0.0001 mutes") << 0.001 << false << qint64(1000) << qint64(50) << 0.00005
                                                         << true;
        // Position 5000 lies past the 4000 ms end of the clip that the test builds.
        QTest::newRow("outside the clip: silent") << 1.0 << false << qint64(0) << qint64(5000) << 0.0 << true;
    }
    void level_is_gain_times_fade_never_amplified() {
        QFETCH(double, volume);
        QFETCH(bool, keyframed);
        QFETCH(qint64, fade_in_ms);
        QFETCH(qint64, position_ms);
        QFETCH(double, expected);
        QFETCH(bool, muted);
        LayerState state = audio_clip_state(QStringLiteral("a"), 0, 4000);
        state.fade_in_ms = fade_in_ms;
        // Two equal keyframes at the clip's ends keep the gain constant, so keyframed and plain
        // rows can expect the same level. The plain volume is left at its default in that case,
        // which shows that the keyframes are what counts.
        if (keyframed)
            state.audio_keyframes = {AudioKeyframeState{0, volume}, AudioKeyframeState{4000, volume}};
        else
            state.volume = volume;
        const double level = preview_audio_level(state, position_ms);
        QVERIFY2(std::abs(level - expected) < 1e-9, qPrintable(QString::number(level, 'g', 12)));
        // Mute is decided from the level just computed, with the clip's sound switched on and
        // neither a hold nor a detached player, so the level alone settles the result.
        QCOMPARE(preview_output_muted(true, level, false, false), muted);
    }

    void mute_follows_switch_hold_and_detached_player() {
        // The baseline is audible; each of the next three lines changes one input, and any one of
        // them is enough to mute.
        QVERIFY(!preview_output_muted(true, 0.8, false, false));
        QVERIFY(preview_output_muted(false, 0.8, false, false));
        QVERIFY(preview_output_muted(true, 0.8, true, false));
        QVERIFY(preview_output_muted(true, 0.8, false, true));
        // Volume steps of 0.002 or less are not written; an unknown one always is.
        QVERIFY(audio_volume_write_needed(std::nullopt, 0.5));
        // The two values step by 0.0019 and 0.0021, on either side of the limit; a step of exactly
        // 0.002 would hang on floating-point rounding.
        QVERIFY(!audio_volume_write_needed(0.5, 0.5019));
        QVERIFY(audio_volume_write_needed(0.5, 0.5021));
    }

    void stream_index_is_clamped_to_the_listed_tracks() {
        // The second argument is a track count, so the highest index that can come back is one
        // less than it.
        QCOMPARE(clamped_audio_track(0, 2), 0);
        QCOMPARE(clamped_audio_track(1, 2), 1);
        QCOMPARE(clamped_audio_track(5, 2), 1);  // past the end: the last track
        QCOMPARE(clamped_audio_track(-3, 2), 0);
        QCOMPARE(clamped_audio_track(3, 1), 0);
    }

    void peak_lookup_maps_timeline_to_source() {
        AudioPeaks peaks;
        // Each peak holds its own bin number up to 255, so the expected values below can be read
        // as bin numbers.
        for (int i = 0; i < 400; ++i) peaks.peaks.append(char(i % 256));
        LayerState state = audio_clip_state(QStringLiteral("a"), 1000, 3000);
        state.source_in_ms = 2000;  // bin 80
        QCOMPARE(waveform_peak_at(state, peaks, 999), std::nullopt);
        QCOMPARE(waveform_peak_at(state, peaks, 1000), std::optional<int>(80));
        QCOMPARE(waveform_peak_at(state, peaks, 1024), std::optional<int>(80));
        // 25 ms into the clip is source time 2000 + 25 = 2025, and 2025 / 25 = 81. One millisecond
        // earlier, 2024 / 25 still cuts to 80.
        QCOMPARE(waveform_peak_at(state, peaks, 1025), std::optional<int>(81));
        QCOMPARE(waveform_peak_at(state, peaks, 3000), std::nullopt);  // end excluded
        state.playback_rate = 2.0;
        // At double rate 25 ms of timeline cover 50 ms of source: (2000 + 50) / 25 = 82.
        QCOMPARE(waveform_peak_at(state, peaks, 1025), std::optional<int>(82));
        // 10000 / 25 = 400 is the first bin after the 400 stored ones, and it gives no value
        // rather than the last peak.
        state.source_in_ms = 10000;  // past the peaks
        QCOMPARE(waveform_peak_at(state, peaks, 1000), std::nullopt);
        QCOMPARE(waveform_peak_at(state, AudioPeaks{}, 1500), std::nullopt);
    }

    // ---- Offset search --------------------------------------------------------

    void search_finds_the_true_shift_data() {
        QTest::addColumn<qint64>("delay_ms");
        QTest::addColumn<qint64>("overlap_ms");
        QTest::addColumn<bool>("found");
        QTest::newRow("100 ms later") << qint64(100) << qint64(10000) << true;
        QTest::newRow("300 ms earlier") << qint64(-300) << qint64(10000) << true;
        QTest::newRow("the edge, +1500") << qint64(1500) << qint64(10000) << true;
        QTest::newRow("the edge, -1500") << qint64(-1500) << qint64(10000) << true;
        // One 25 ms bin beyond the widest accepted shift. The candidate still has sound throughout
        // its span, so the miss comes from the search range and not from missing data.
        QTest::newRow("past the edge, +1525") << qint64(1525) << qint64(10000) << false;
        QTest::newRow("an overlap of 2000 ms is searched") << qint64(0) << qint64(2000) << true;
        QTest::newRow("an overlap of 1999 ms is not") << qint64(0) << qint64(1999) << false;
    }
    void search_finds_the_true_shift() {
        QFETCH(qint64, delay_ms);
        QFETCH(qint64, overlap_ms);
        QFETCH(bool, found);
        // 1200 bins of 25 ms make 30000 ms of sound, enough for each row: the candidate reads from
        // 5000 - 2000 - delay, which is 1475 ms into the train for +1525 and 4500 ms for -1500.
        const QList<int> train = burst_train(1200, 7);
        // The reference spans 0..30000 with the train from 2000; the
        // candidate's own span decides the overlap.
        const auto reference = train_lookup(train, 0, 30000, 2000);
        const std::int64_t candidate_start = 5000;
        const auto candidate =
            train_lookup(train, candidate_start, candidate_start + overlap_ms, 2000 + delay_ms);
        // The arguments are span and lookup of the reference, span and lookup of the candidate,
        // then a timeline position, here the middle of the candidate.
        const auto match = search_audio_offset(0, 30000, reference, candidate_start, candidate_start + overlap_ms,
                                               candidate, candidate_start + overlap_ms / 2);
        // QCOMPARE leaves the test when it fails, so the dereferences below are reached only with
        // a match present.
        QCOMPARE(match.has_value(), found);
        if (found) {
            // A positive shift means that the candidate's sound comes later on the timeline than
            // the reference's. The train is the same in both, so the score comes close to a
            // perfect correlation.
            QCOMPARE(match->shift_ms, delay_ms);
            QVERIFY(match->score > 0.99);
        }
    }

    void ties_prefer_the_shift_nearer_zero() {
        // A train repeating every 400 ms correlates equally at every multiple
        // of its period; the one nearest zero wins, whether it lies before
        // or after the others in the ascending scan.
        QList<int> period;
        // 16 bins of 25 ms make the 400 ms period. The extra 150 at bin 3 gives one value of 160
        // where the others stay at or below 100, so shifts inside a period do not match equally
        // well.
        for (int i = 0; i < 16; ++i) period.append((i * 37) % 101 + (i == 3 ? 150 : 0));
        QList<int> train;
        for (int i = 0; i < 1200; ++i) train.append(period.at(i % 16));
        const auto reference = train_lookup(train, 0, 20000, 0);
        // With a delay of 100 the equal candidates include -300, 100 and 500; with -100 they
        // include -500, -100 and 300. The expected answer is the one with the smallest distance
        // from zero, so neither the first nor the last one found will do.
        for (const std::int64_t delay : {std::int64_t(0), std::int64_t(100), std::int64_t(-100)}) {
            const auto candidate = train_lookup(train, 0, 20000, delay);
            const auto match = search_audio_offset(0, 20000, reference, 0, 20000, candidate, 10000);
            QVERIFY(match);
            QCOMPARE(match->shift_ms, delay);
        }
    }

    void weak_or_flat_sound_matches_nothing() {
        // Two seeds give unrelated trains of 800 bins, exactly the 20000 ms span, so the first
        // check fails on a weak correlation and not on a lack of data.
        const QList<int> one = burst_train(800, 3);
        const QList<int> other = burst_train(800, 11);
        QVERIFY(!search_audio_offset(0, 20000, train_lookup(one, 0, 20000, 0), 0, 20000,
                                     train_lookup(other, 0, 20000, 0), 10000));
        // A constant has no variation, and correlation divides by the variation, so even two
        // identical flat signals must count as no match.
        const PeakLookup flat = [](std::int64_t) { return std::optional<int>(90); };
        QVERIFY(!search_audio_offset(0, 20000, flat, 0, 20000, flat, 10000));
        // Too few pairs: peaks only every 2 s.
        const PeakLookup sparse = [&](std::int64_t t) -> std::optional<int> {
            if (t % 2000 != 0) return std::nullopt;
            // There is no span check here: the train ends at bin 799, so the lookup is valid only
            // for times from 0 up to, but not including, 20000.
            return one.at(qsizetype(t / 25));
        };
        QVERIFY(!search_audio_offset(0, 20000, sparse, 0, 20000, sparse, 10000));
    }

    // ---- Cache -------------------------------------------------------------------

    void cache_keys_compare_every_field() {
        LayerState a = audio_clip_state(QStringLiteral("a"), 0, 4000);
        a.path = QStringLiteral("/m/a.mp4");
        // The second half of the pair is held at an empty array, so differences from this key come
        // from the first clip's state.
        const QString base = audio_sync_offset_cache_key(audio_sync_cache_state_key(a), Json::array());
        // The tag is part of the key text, so changing it makes each entry stored under the old
        // tag miss.
        QVERIFY(base.contains(QStringLiteral("preview-audio-offset-v1")));
        LayerState b = a;
        // 1.0000004 becomes 1.000000 at six decimals, while the 1.000001 used further down
        // survives the rounding and changes the key.
        b.playback_rate = 1.0000004;  // rounded to 6 decimals: the same
        QCOMPARE(audio_sync_offset_cache_key(audio_sync_cache_state_key(b), Json::array()), base);
        // Edits a fresh copy of the state each time, so a check covers one field alone and edits
        // do not add up.
        const auto changed = [&](auto edit) {
            LayerState c = a;
            edit(c);
            return audio_sync_offset_cache_key(audio_sync_cache_state_key(c), Json::array()) != base;
        };
        QVERIFY(changed([](LayerState &c) { c.playback_rate = 1.000001; }));
        QVERIFY(changed([](LayerState &c) { c.selected_audio_stream = 1; }));
        QVERIFY(changed([](LayerState &c) { c.source_in_ms = 1; }));
        QVERIFY(changed([](LayerState &c) { c.source_out_ms = 1; }));
        QVERIFY(changed([](LayerState &c) { c.end_ms = 4001; }));
        // A clip without a path also gets a key, different from that of the clip with one.
        QVERIFY(changed([](LayerState &c) { c.path.reset(); }));
        // The playhead is no part of the key; the pair's order is.
        const Json ka = audio_sync_cache_state_key(a);
        const Json kb = audio_sync_cache_state_key(audio_clip_state(QStringLiteral("b"), 0, 4000));
        QVERIFY(audio_sync_offset_cache_key(ka, kb) != audio_sync_offset_cache_key(kb, ka));
    }

    void cache_keeps_the_newest_entries() {
        // The map keeps insertion order, which is what lets the oldest entries be found: storing
        // 130 results under a limit of 128 drops the first two, "0" and "1".
        OrderedMap<QString, Json> cache;
        for (int i = 0; i < 130; ++i)
            store_audio_offset_result(cache, QString::number(i), AudioOffsetMatch{0.9, i}, 128);
        QCOMPARE(cache.size(), 128);
        QVERIFY(!cache.contains(QStringLiteral("0")));
        QVERIFY(!cache.contains(QStringLiteral("1")));
        QCOMPARE(cache.keys().first(), QStringLiteral("2"));
        // Score and shift must survive the trip through the stored Json unchanged.
        QCOMPARE(audio_offset_from_cache_value(cache.at(QStringLiteral("129"))), (AudioOffsetMatch{0.9, 129}));
        // A value of the wrong shape reads as no result, so the caller can treat it like a cache
        // miss.
        QCOMPARE(audio_offset_from_cache_value(Json("junk")), std::nullopt);
    }

    // ---- Master and the high-precision set ---------------------------------------

    void master_order_and_stickiness() {
        QList<AudibleClip> clips{{QStringLiteral("c"), false, 0, 0},
                                 {QStringLiteral("b"), false, 0, 500},
                                 {QStringLiteral("a"), false, 1, 0},
                                 {QStringLiteral("d"), false, 0, 0}};
        // The third field outranks the fourth: "b" with 0 and 500 comes before "a" with 1 and 0.
        // "c" and "d" are equal in both, and "c" leads.
        QCOMPARE(order_audible_clips(clips), (QStringList{"c", "d", "b", "a"}));
        clips.append({QStringLiteral("seq"), true, 5, 900});
        const QStringList ordered = order_audible_clips(clips);
        // The true flag outranks both numbers: "seq" leads in spite of its 5 and 900.
        QCOMPARE(ordered.first(), QStringLiteral("seq"));
        // A sequence clip that becomes audible does not take over.
        QCOMPARE(choose_audio_master(QStringLiteral("b"), ordered), std::optional<QString>("b"));
        // A master that is no longer audible is replaced by the first clip in order; with nothing
        // audible there is no master at all.
        QCOMPARE(choose_audio_master(QStringLiteral("gone"), ordered), std::optional<QString>("seq"));
        QCOMPARE(choose_audio_master(std::nullopt, {}), std::nullopt);
    }

    void five_matches_keep_the_master_and_the_best_three() {
        AudioSyncMatches matches;
        matches.insert(QStringLiteral("m"), {0, 1.0});
        matches.insert(QStringLiteral("low"), {0, 0.6});
        matches.insert(QStringLiteral("far"), {300, 0.9});
        matches.insert(QStringLiteral("near-b"), {-50, 0.9});
        matches.insert(QStringLiteral("near-a"), {50, 0.9});
        // The limit of 4 includes the master, which leaves three places. "low" loses on its score
        // of 0.6; the others share 0.9, so the smaller distance puts both 50 ms matches before
        // "far". "near-a" leads "near-b" although it was inserted later.
        const auto limited = limit_high_precision_matches(matches, QStringLiteral("m"), 4);
        QCOMPARE(limited.keys(), (QStringList{"m", "near-a", "near-b", "far"}));
        QVERIFY(has_fixed_audio_offset(limited, QStringLiteral("m")));
        // Without a master among the matches there is nothing to align to, so the whole set is
        // dropped rather than trimmed.
        QVERIFY(limit_high_precision_matches(matches, QStringLiteral("x"), 4).isEmpty());
        QVERIFY(limit_high_precision_matches(matches, std::nullopt, 4).isEmpty());

        AudioSyncMatches small;
        small.insert(QStringLiteral("m"), {0, 1.0});
        // An offset counts by its size, not its sign, from 25 ms up: -24 does not, -25 does. One
        // such clip besides the master is enough.
        small.insert(QStringLiteral("b"), {-24, 0.9});
        QVERIFY(!has_fixed_audio_offset(small, QStringLiteral("m")));
        small.insert(QStringLiteral("c"), {-25, 0.9});
        QVERIFY(has_fixed_audio_offset(small, QStringLiteral("m")));
    }

    // ---- Sync hold ------------------------------------------------------------------

    void hold_verdict_data() {
        QTest::addColumn<bool>("media_ready");
        QTest::addColumn<qint64>("drift_ms");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<double>("elapsed_ms");
        QTest::addColumn<bool>("may_seek");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<int>("action");
        // The enum values travel as int, so the table needs no metatype or printer for the enum.
        const int none = int(HoldClipAction::None);
        const int seek = int(HoldClipAction::HardSeek);
        const int start = int(HoldClipAction::Start);
        QTest::newRow("not loaded") << false << qint64(0) << true << 100.0 << true << false << none;
        QTest::newRow("within 35 ms and playing") << true << qint64(35) << true << 100.0 << true << true << none;
        QTest::newRow("36 ms off: aligned") << true << qint64(36) << true << 100.0 << true << false << seek;
        // While seeking is not allowed the clip gets no action, yet it is still not ready, so the
        // cool-down cannot pass for alignment.
        QTest::newRow("36 ms off in the cool-down") << true << qint64(36) << true << 100.0 << false << false << none;
        // Starting the clip does not make it ready in the same verdict; a later reading has to
        // find it playing.
        QTest::newRow("within but paused: started") << true << qint64(10) << false << 100.0 << true << false << start;
        // The elapsed time equals the 520 ms limit handed in below, so the limit itself already
        // counts as timed out. The 300 ms of drift is then accepted without a seek.
        QTest::newRow("off at the time-out counts as within") << true << qint64(300) << true << 520.0 << true << true
                                                              << none;
    }
    void hold_verdict() {
        QFETCH(bool, media_ready);
        QFETCH(qint64, drift_ms);
        QFETCH(bool, playing);
        QFETCH(double, elapsed_ms);
        QFETCH(bool, may_seek);
        QFETCH(bool, ready);
        QFETCH(int, action);
        // The first argument is filled by position: loaded, drift, playing. The 520.0 is the
        // time-out that the last row is written against.
        const auto verdict = hold_clip_verdict({media_ready, drift_ms, playing}, elapsed_ms, 520.0, may_seek);
        QCOMPARE(verdict.ready, ready);
        QCOMPARE(int(verdict.action), action);
    }

    // ---- Detached players -----------------------------------------------------------

    void detached_step_data() {
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("entered");
        QTest::addColumn<bool>("periodic");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<qint64>("drift_ms");
        QTest::addColumn<double>("since_seek");
        QTest::addColumn<int>("move");
        QTest::addColumn<double>("correction");
        QTest::addColumn<bool>("keeps_sound");
        const int none = int(DetachedAudioMove::None);
        const int seek = int(DetachedAudioMove::Seek);
        const int trim = int(DetachedAudioMove::Trim);
        // Positive drift means that the player is behind, and the correction has the same sign:
        // faster when behind, slower when ahead.
        QTest::newRow("419 ms behind: trimmed") << false << false << true << true << qint64(419) << 5.0 << trim
                                                << 0.015 << true;
        QTest::newRow("419 ms ahead: trimmed") << false << false << true << true << qint64(-419) << 5.0 << trim
                                               << -0.015 << true;
        // 80 ms gives 0.01 while 419 ms gives only 0.015, so the correction does not grow in
        // proportion to the drift.
        QTest::newRow("80 ms behind: a small trim") << false << false << true << true << qint64(80) << 5.0 << trim
                                                    << 0.01 << true;
        // Outside a periodic check even a large drift is left alone, unless the clip was forced or
        // entered.
        QTest::newRow("419 ms between checks: left") << false << false << false << true << qint64(419) << 5.0 << none
                                                     << 0.0 << true;
        // The boundary is inclusive: 419 ms is still trimmed, 420 ms is sought.
        QTest::newRow("420 ms: re-seeked") << false << false << true << true << qint64(420) << 5.0 << seek << 0.0 << true;
        // With a seek 0.1 s ago nothing happens, not even a trim; at 0.2 s a new seek is allowed
        // again.
        QTest::newRow("420 ms 0.1 s after a seek: left") << false << false << true << true << qint64(420) << 0.1
                                                         << none << 0.0 << true;
        // The drift here is negative, so being 420 ms ahead leads to a seek just as being behind
        // does.
        QTest::newRow("420 ms 0.2 s after a seek") << false << false << true << true << qint64(-420) << 0.2 << seek
                                                   << 0.0 << true;
        // Forced skips the drift limit, the periodic check and the wait after a seek: it seeks
        // with no drift and 0.0 s since the last one.
        QTest::newRow("forced, right after a seek") << true << false << false << true << qint64(0) << 0.0 << seek
                                                    << 0.0 << true;
        QTest::newRow("entered") << false << true << false << true << qint64(0) << 5.0 << seek << 0.0 << true;
        // Where a rate change drops the sound, a player off by more than the
        // audible bound is re-seeked instead of trimmed; closer, it is left.
        QTest::newRow("no trims: 56 ms re-seeked") << false << false << true << true << qint64(56) << 5.0 << seek
                                                   << 0.0 << false;
        // 419 ms would be trimmed on a player that keeps its sound; here it is a seek, in both
        // directions.
        QTest::newRow("no trims: -419 ms re-seeked") << false << false << true << true << qint64(-419) << 5.0
                                                     << seek << 0.0 << false;
        QTest::newRow("no trims: 55 ms left") << false << false << true << true << qint64(55) << 5.0 << none << 0.0
                                              << false;
        // The wait after a seek and the periodic check still hold without trims, so the lower 55
        // ms bound cannot cause a run of seeks.
        QTest::newRow("no trims: 80 ms 0.1 s after a seek: left")
            << false << false << true << true << qint64(80) << 0.1 << none << 0.0 << false;
        QTest::newRow("no trims: 80 ms between checks: left")
            << false << false << false << true << qint64(80) << 5.0 << none << 0.0 << false;
        // Being loaded is tested ahead of everything else: neither force nor 900 ms of drift moves
        // a player that is not ready.
        QTest::newRow("not loaded: nothing") << true << false << true << false << qint64(900) << 5.0 << none << 0.0 << true;
    }
    void detached_step() {
        QFETCH(bool, forced);
        QFETCH(bool, entered);
        QFETCH(bool, periodic);
        QFETCH(bool, ready);
        QFETCH(qint64, drift_ms);
        QFETCH(double, since_seek);
        QFETCH(int, move);
        QFETCH(double, correction);
        QFETCH(bool, keeps_sound);
        // Filled by position, so the order of the values must follow the field order of the
        // struct; the neighbouring booleans would swap without a build error.
        DetachedAudioReading reading{forced, entered, periodic, ready, drift_ms, since_seek, keeps_sound};
        const auto step = detached_audio_step(reading);
        QCOMPARE(int(step.move), move);
        QVERIFY2(std::abs(step.correction - correction) < 1e-12, qPrintable(QString::number(step.correction)));
    }

    // A seek that lands behind by a steady amount is led by it next time:
    // one landing reading moves the lead to the landing error.
    void detached_seek_lead_learns_the_landing() {
        // The new lead is the old one plus the landing error, kept within -300..300: 95 + 10 =
        // 105, 95 - 20 = 75, and 250 + 100 = 350 is cut to 300.
        QCOMPARE(detached_audio_seek_lead(0, 95), 95);    // landed 95 ms behind
        QCOMPARE(detached_audio_seek_lead(95, 10), 105);  // led, still 10 behind
        QCOMPARE(detached_audio_seek_lead(95, -20), 75);  // led too far: ahead now
        QCOMPARE(detached_audio_seek_lead(0, -40), -40);
        QCOMPARE(detached_audio_seek_lead(250, 100), 300);  // bounded
        QCOMPARE(detached_audio_seek_lead(-250, -100), -300);
        QCOMPARE(detached_audio_seek_lead(95, 420), 95);   // far off: not a landing
        QCOMPARE(detached_audio_seek_lead(95, -420), 95);
        // 419 is the largest error still taken as a landing: 95 + 419 = 514, cut to 300. From 420
        // on, the size at which a player is sought again, the lead stays as it was.
        QCOMPARE(detached_audio_seek_lead(95, 419), 300);
    }

    void detached_output_sounds_only_near_its_target() {
        // 55 ms is included in both directions. The last three checks have no drift, so each shows
        // a single other input silencing the player; a level of 0.0001 already counts as silent.
        QVERIFY(detached_audio_sounds(true, true, 0.8, 55));
        QVERIFY(detached_audio_sounds(true, true, 0.8, -55));
        QVERIFY(!detached_audio_sounds(true, true, 0.8, 56));
        QVERIFY(!detached_audio_sounds(true, true, 0.8, -56));
        QVERIFY(!detached_audio_sounds(false, true, 0.8, 0));
        QVERIFY(!detached_audio_sounds(true, false, 0.8, 0));
        QVERIFY(!detached_audio_sounds(true, true, 0.0001, 0));
    }

    void detached_target_stays_in_the_source_span() {
        // An out point of 0 sets no upper bound here: 1000 + 100 = 1100 passes unchanged, while
        // the lower bound still lifts 50 - 100 = -50 to 0.
        QCOMPARE(detached_audio_target(1000, 100, 0, 0), 1100);
        QCOMPARE(detached_audio_target(50, -100, 0, 0), 0);
        // The out point is exclusive: 4950 + 100 = 5050 is cut to 4999, the last millisecond
        // before 5000. The in point is inclusive, so 950 becomes 1000.
        QCOMPARE(detached_audio_target(4950, 100, 1000, 5000), 4999);
        QCOMPARE(detached_audio_target(1050, -100, 1000, 5000), 1000);
    }
};

// Runs under a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestAudioSync)
#include "tst_audio_sync.moc"
