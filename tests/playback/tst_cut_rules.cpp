// The plain rules of cut continuity: switches read from the environment,
// the preload horizon, the pre-roll lead and its samples, the expected
// source position, keys, adjacency, the hand-off gate's eighteen checks,
// the split transfer's rules, the cross-fade levels and the log lines.
#include "playback/cut_rules.h"

#include <QTest>

using namespace velmora;

namespace {

// Fills in the id, the track and the timeline span only. The rest of the state keeps its defaults,
// so a rule tested with these clips can tell them apart by nothing else.
std::shared_ptr<LayerRuntime> cut_clip(const QString &id, const QString &track, qint64 start, qint64 end) {
    auto runtime = std::make_shared<LayerRuntime>();
    runtime->state.layer_id = id;
    runtime->state.track_id = track;
    runtime->state.start_ms = start;
    runtime->state.end_ms = end;
    return runtime;
}

// A latched, current request on a playing player with small drift: the
// gate passes "latched-ready"; each row spoils one thing.
CutGateInput latched_gate_input() {
    // Fields that the gate compares come in matching pairs: boundary and clip start, the two
    // source keys, the two player tokens, the two generations. A row that spoils one side of a
    // pair therefore trips exactly that check, and a new field added here must keep its pair equal
    // too.
    CutGateInput in;
    in.has_player = true;
    in.active = true;
    in.boundary_ms = 10000;
    in.clip_start_ms = 10000;
    in.source_identity = QStringLiteral("key");
    in.current_source_key = QStringLiteral("key");
    in.player_token = 7;
    in.current_player_token = 7;
    in.generation = 3;
    in.ready_generation = 3;
    in.media_loaded = true;
    in.ready = true;
    in.visual_enabled = true;
    // The serials must rise from the baseline to the latch frame to the live frame, here 10, 12,
    // 14. Both later ones lie above the baseline, so the frames count as fresh; setting either
    // back to 10 makes it stale.
    in.baseline_serial = 10;
    in.ready_frame_serial = 12;
    in.live_serial = 14;
    // Small enough to give neither "soft-drift" nor "drift-hard-limit", so the unspoiled input
    // reaches the last check.
    in.drift_ms = 40;
    in.status = QMediaPlayer::BufferedMedia;
    in.playback_state = QMediaPlayer::PlayingState;
    return in;
}

// Two halves of one clip cut at 4000 ms, with an input that is eligible as built. The input points
// at the fixture's own clips, so a row may edit them after construction and the rule sees the
// edit. A copied fixture would still point at the clips of the one it was copied from, so keep it
// in place.
struct SplitFixture {
    LayerState out;
    LayerState in;
    SplitTransferInput input;
    SplitFixture() {
        for (LayerState *s : {&out, &in}) {
            s->kind = ClipKind::Video;
            s->track_id = QStringLiteral("t1");
            s->path = QStringLiteral("/m/a.mp4");
        }
        // The timeline and the source both meet at 4000: the left half ends where the right half
        // starts, with a gap of 0 in each. The gap rows move only the right half, so its new value
        // minus 4000 is the gap under test.
        out.layer_id = QStringLiteral("left");
        out.start_ms = 0;
        out.end_ms = 4000;
        out.source_in_ms = 0;
        out.source_out_ms = 4000;
        in.layer_id = QStringLiteral("right");
        in.start_ms = 4000;
        in.end_ms = 8000;
        in.source_in_ms = 4000;
        in.source_out_ms = 8000;
        input.playing = true;
        input.outgoing_has_player = true;
        input.outgoing_loaded = true;
        input.incoming_visual_enabled = true;
        // Canonical is the clip's own file and effective is what is really opened, which differs
        // only when a proxy stands in. Without proxies all four paths are the same.
        input.outgoing_canonical_path = input.incoming_canonical_path = QStringLiteral("/m/a.mp4");
        input.outgoing_effective_canonical = input.incoming_effective_canonical = QStringLiteral("/m/a.mp4");
        input.outgoing = &out;
        input.incoming = &in;
    }
};

}  // namespace

// Qt Test runs each private slot as a test and pairs a slot named x with x_data by name. The data
// slot builds the rows, then x runs once per row, so the two names must be changed together.
class TestCutRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- Environment switches ----------------------------------------------

    void switches_parse_whole_numbers_only_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("text");  // "<unset>" for an unset variable
        QTest::addColumn<qint64>("expected");  // -1 for none
        // The qint64 casts are needed: the type streamed into a row must match its column, and a
        // bare literal would be an int. The horizon falls back to 5000 when the text is missing or
        // is not a whole number, and is otherwise held to 500..15000.
        QTest::newRow("horizon unset") << "horizon" << "<unset>" << qint64(5000);
        QTest::newRow("horizon 100 raised") << "horizon" << "100" << qint64(500);
        QTest::newRow("horizon 20000 lowered") << "horizon" << "20000" << qint64(15000);
        QTest::newRow("horizon letters") << "horizon" << "12a" << qint64(5000);
        QTest::newRow("horizon fraction") << "horizon" << "2500.5" << qint64(5000);
        QTest::newRow("horizon blanks") << "horizon" << " 7000 " << qint64(7000);
        QTest::newRow("horizon empty") << "horizon" << "" << qint64(5000);
        // A fixed lead has no fallback number: bad or missing text means no fixed lead at all.
        // Valid text is held to 300..2500, so 50 becomes 300 and 9999 becomes 2500.
        QTest::newRow("lead 500 kept") << "lead" << "500" << qint64(500);
        QTest::newRow("lead 50 raised") << "lead" << "50" << qint64(300);
        QTest::newRow("lead 9999 lowered") << "lead" << "9999" << qint64(2500);
        QTest::newRow("lead a word") << "lead" << "fast" << qint64(-1);
        QTest::newRow("lead unset") << "lead" << "<unset>" << qint64(-1);
        QTest::newRow("lead empty") << "lead" << "" << qint64(-1);
        // The fallback here is 8 and the range is 0..20. Zero is a valid result, so -5 gives 0 and
        // not the fallback.
        QTest::newRow("crossfade unset") << "crossfade" << "<unset>" << qint64(8);
        QTest::newRow("crossfade 25") << "crossfade" << "25" << qint64(20);
        QTest::newRow("crossfade -5") << "crossfade" << "-5" << qint64(0);
        QTest::newRow("crossfade letter") << "crossfade" << "x" << qint64(8);
        QTest::newRow("crossfade blanks") << "crossfade" << " 12 " << qint64(12);
    }
    void switches_parse_whole_numbers_only() {
        QFETCH(QString, which);
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        // Unset and empty are kept apart, because the parsers take an optional: the marker text
        // becomes no value, while "" is passed on as a present but empty string.
        const std::optional<QString> given = text == QLatin1String("<unset>") ? std::nullopt : std::optional(text);
        qint64 got = -1;
        if (which == QLatin1String("horizon")) got = preload_horizon_from_text(given);
        // A missing lead is folded into -1 so that one integer column serves all three parsers. It
        // can't be mistaken for a real lead, which is never below 300.
        if (which == QLatin1String("lead")) got = hot_preroll_fixed_from_text(given).value_or(-1);
        if (which == QLatin1String("crossfade")) got = cut_crossfade_ms_from_text(given);
        QCOMPARE(got, expected);
    }

    void horizon_widens_with_the_transport_only_under_hot_preroll_data() {
        QTest::addColumn<qint64>("configured");
        QTest::addColumn<bool>("hot");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("expected");
        // Under hot pre-roll the expected values follow the larger of the configured horizon and
        // 2500 ms times the transport rate. At 2x that product is 5000 and changes nothing; at 3x
        // it is 7500 and wins.
        QTest::newRow("1x") << qint64(5000) << true << 1.0 << qint64(5000);
        QTest::newRow("2x") << qint64(5000) << true << 2.0 << qint64(5000);
        QTest::newRow("3x") << qint64(5000) << true << 3.0 << qint64(7500);
        QTest::newRow("4x") << qint64(5000) << true << 4.0 << qint64(10000);
        QTest::newRow("4x without hot pre-roll") << qint64(5000) << false << 4.0 << qint64(5000);
        QTest::newRow("a longer horizon stays") << qint64(12000) << true << 4.0 << qint64(12000);
        // The configured 500 is small on purpose, so that the rate decides the result: 8x counts
        // as 4x and gives 4 * 2500 = 10000, not 20000.
        QTest::newRow("rates above 4 count as 4") << qint64(500) << true << 8.0 << qint64(10000);
    }
    void horizon_widens_with_the_transport_only_under_hot_preroll() {
        QFETCH(qint64, configured);
        QFETCH(bool, hot);
        QFETCH(double, rate);
        QFETCH(qint64, expected);
        QCOMPARE(effective_preload_horizon_ms(configured, hot, rate), expected);
    }

    // ---- Lead ----------------------------------------------------------------

    void adaptive_lead_data() {
        QTest::addColumn<QList<double>>("samples");
        QTest::addColumn<qint64>("fixed");  // -1 none
        QTest::addColumn<qint64>("expected");
        // Eighteen samples from 101 to 118 and one outlier of 1400. The 95th percentile of 19
        // values is rank 18.05, rounded up to 19, so the outlier itself is picked.
        QList<double> nineteen;
        for (int i = 1; i <= 18; ++i) nineteen << 100.0 + i;
        nineteen << 1400.0;  // the largest
        QList<double> twenty = nineteen;
        // With 20 values the rank is exactly 19, which is still the 1400. Picking the largest by
        // mistake would start from 1700 and give 2000, so the row would fail.
        twenty << 1700.0;  // now the largest; the 95th percentile is the 1400
        // Without samples the lead is 1500. With them the expected values are the percentile plus
        // 300, held to 800..2500: 1400 gives 1700, 110 gives 410 and is raised to 800, and 5000 is
        // lowered to 2500.
        QTest::newRow("no samples") << QList<double>{} << qint64(-1) << qint64(1500);
        QTest::newRow("all near 100 raised to 800") << QList<double>{100, 110, 90} << qint64(-1) << qint64(800);
        QTest::newRow("19 samples: the largest") << nineteen << qint64(-1) << qint64(1700);
        QTest::newRow("20 samples: the second largest") << twenty << qint64(-1) << qint64(1700);
        QTest::newRow("a stored 5000 gives 2500") << QList<double>{5000} << qint64(-1) << qint64(2500);
        // A fixed lead is returned as it is. The 500 stays below the adaptive minimum of 800, and
        // the 2000 ms sample plays no part.
        QTest::newRow("fixed beats samples, not raised") << QList<double>{2000} << qint64(500) << qint64(500);
    }
    void adaptive_lead() {
        QFETCH(QList<double>, samples);
        QFETCH(qint64, fixed);
        QFETCH(qint64, expected);
        // Any negative value in the fixed column stands for no fixed lead, so the samples decide.
        QCOMPARE(adaptive_cut_preroll_lead_ms(samples, fixed < 0 ? std::nullopt : std::optional(fixed)), expected);
    }

    void samples_are_clamped_and_bounded() {
        QList<double> samples;
        // Samples are clamped on the way in to 1..5000 ms, so 9000 is stored as 5000 and 0.2 as 1.
        // One absurd measurement can't then dominate the list beyond that limit.
        append_cut_preroll_sample(samples, 9000.0);
        append_cut_preroll_sample(samples, 0.2);
        // The extra parentheses are needed, since the comma inside the braces would otherwise
        // split the macro's argument in two.
        QCOMPARE(samples, (QList<double>{5000.0, 1.0}));
        // With the two samples above this makes 32 entries, of which 24 are kept. The eight
        // dropped are 5000, 1 and 100 to 105, which leaves 106 at the front and 129 at the end.
        for (int i = 0; i < 30; ++i) append_cut_preroll_sample(samples, 100.0 + i);
        QCOMPARE(samples.size(), 24);
        QCOMPARE(samples.first(), 106.0);  // the oldest went first
        QCOMPARE(samples.last(), 129.0);
    }

    void available_lead_data() {
        QTest::addColumn<bool>("hot");
        QTest::addColumn<qint64>("in_ms");
        QTest::addColumn<double>("clip_rate");
        QTest::addColumn<qint64>("request_lead");  // 0 none
        QTest::addColumn<qint64>("adaptive");
        QTest::addColumn<double>("transport");
        QTest::addColumn<qint64>("expected");
        // Zero means that no pre-roll is possible: either the feature is off, or the in point is 0
        // and there is no source before it to roll through.
        QTest::newRow("hot pre-roll off") << false << qint64(5000) << 1.0 << qint64(0) << qint64(1500) << 1.0 << qint64(0);
        QTest::newRow("in point 0") << true << qint64(0) << 1.0 << qint64(0) << qint64(1500) << 1.0 << qint64(0);
        QTest::newRow("adaptive at 1x") << true << qint64(5000) << 1.0 << qint64(0) << qint64(1500) << 1.0 << qint64(1500);
        // The adaptive lead is in wall time and the result in timeline time, so it grows with the
        // transport: 1500 * 2 = 3000, still within the 5000 ms of source before the in point.
        QTest::newRow("adaptive at 2x") << true << qint64(5000) << 1.0 << qint64(0) << qint64(1500) << 2.0 << qint64(3000);
        // The source before the in point caps the lead, measured at the clip's rate: 1000 ms of
        // source played at rate 2 lasts 500 ms.
        QTest::newRow("in 1000 at clip rate 2") << true << qint64(1000) << 2.0 << qint64(0) << qint64(1500) << 1.0 << qint64(500);
        // The cap is applied last. A minimum lead must not push the start before the beginning of
        // the file, so only the 70 ms that exist are used.
        QTest::newRow("in 70: below the least lead") << true << qint64(70) << 1.0 << qint64(0) << qint64(1500) << 1.0 << qint64(70);
        // A lead already set on the request is not scaled by the transport, so 900 stays 900 even
        // at 4x. The source cap still applies to it, as the next row shows with 600.
        QTest::newRow("the request's lead holds") << true << qint64(5000) << 1.0 << qint64(900) << qint64(2500) << 4.0 << qint64(900);
        QTest::newRow("the request's lead capped") << true << qint64(600) << 1.0 << qint64(900) << qint64(1500) << 1.0 << qint64(600);
    }
    void available_lead() {
        QFETCH(bool, hot);
        QFETCH(qint64, in_ms);
        QFETCH(double, clip_rate);
        QFETCH(qint64, request_lead);
        QFETCH(qint64, adaptive);
        QFETCH(double, transport);
        QFETCH(qint64, expected);
        LayerState state;
        state.source_in_ms = in_ms;
        state.playback_rate = clip_rate;
        // Zero in the column stands for a request without a lead of its own, in which case the
        // adaptive lead is used.
        const auto request = request_lead > 0 ? std::optional(request_lead) : std::nullopt;
        QCOMPARE(available_cut_preroll_lead_ms(hot, state, request, adaptive, transport), expected);
    }

    void expected_source_position_data() {
        QTest::addColumn<qint64>("in_ms");
        QTest::addColumn<qint64>("out_ms");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("expected");
        // The result is the in point minus the time left to the boundary times the clip rate. One
        // second before the cut that is 5000 - 1000 = 4000 at 1x and 5000 - 2000 = 3000 at rate 2.
        // An out point of 0 sets no upper limit here.
        QTest::newRow("a second before, 1x") << qint64(5000) << qint64(0) << 1.0 << qint64(9000) << qint64(4000);
        QTest::newRow("a second before, rate 2") << qint64(5000) << qint64(0) << 2.0 << qint64(9000) << qint64(3000);
        QTest::newRow("at the boundary") << qint64(5000) << qint64(0) << 1.0 << qint64(10000) << qint64(5000);
        // Past the boundary the time left counts as 0. The target stays at the in point and does
        // not run on with the timeline.
        QTest::newRow("after the boundary") << qint64(5000) << qint64(0) << 1.0 << qint64(10400) << qint64(5000);
        // 300 - 1000 would be -700, so the result is held at 0.
        QTest::newRow("never before the file") << qint64(300) << qint64(0) << 1.0 << qint64(9000) << qint64(0);
        QTest::newRow("below the out point") << qint64(5000) << qint64(5001) << 1.0 << qint64(10000) << qint64(5000);
    }
    void expected_source_position() {
        QFETCH(qint64, in_ms);
        QFETCH(qint64, out_ms);
        QFETCH(double, rate);
        QFETCH(qint64, position);
        QFETCH(qint64, expected);
        LayerState state;
        state.source_in_ms = in_ms;
        state.source_out_ms = out_ms;
        state.playback_rate = rate;
        // The boundary is fixed at 10000 for all rows; the position column is read against it.
        QCOMPARE(cut_preroll_expected_source_ms(state, 10000, position), expected);
    }

    // ---- Keys ----------------------------------------------------------------

    void keys_name_what_the_player_decodes() {
        LayerState state;
        state.layer_id = QStringLiteral("L1");
        state.source_in_ms = 2500;
        state.source_out_ms = 6000;
        // An empty deinterlace mode is written as "off" and stream -1 as 0, so a clip left at its
        // defaults and one set to those values share a key.
        state.deinterlace_mode = QString();
        state.selected_audio_stream = -1;
        state.playback_rate = 1.0;
        QCOMPARE(cut_preroll_profile_key(QStringLiteral("/m/a.mp4"), state), QStringLiteral("/m/a.mp4|off|0|1.000"));
        // The source key adds the layer id and the in and out points, and writes the rate with six
        // decimals instead of three. It names one particular cut, where the profile key names only
        // a way of decoding a file.
        QCOMPARE(cut_preroll_source_key(QStringLiteral("/m/a.mp4"), state),
                 QStringLiteral("L1|/m/a.mp4|2500|6000|off|0|1.000000"));
        // The rate is clamped before it is written, so 9.0 appears as 4.000 in the profile key.
        state.playback_rate = 9.0;
        QVERIFY(cut_preroll_profile_key(QStringLiteral("/m/a.mp4"), state).endsWith(QLatin1String("|4.000")));
        // Every edit that changes the decode changes the source key; the in
        // point leaves the profile (what readiness is learned for) alone.
        const LayerState base = state;
        // The base keeps the rate of 9.0 set above. The rate edit below has to land on a value
        // that is written differently after clamping, which 2.0 does.
        const QString source = cut_preroll_source_key(QStringLiteral("p"), base);
        const QString profile = cut_preroll_profile_key(QStringLiteral("p"), base);
        QList<LayerState> edits;
        LayerState e = base;
        // This edit has to stay first in the list, because the profile check at the end takes it
        // by position.
        e.source_in_ms += 1;
        edits << e;
        // Starting again from the base keeps each edit down to one field, so a field missing from
        // the key can't be hidden by another one.
        e = base;
        e.playback_rate = 2.0;
        edits << e;
        e = base;
        // Stream 1 and not 0, since the base's -1 is already written as 0 and the key would not
        // change.
        e.selected_audio_stream = 1;
        edits << e;
        e = base;
        e.deinterlace_mode = QStringLiteral("tff");
        edits << e;
        for (const LayerState &edited : edits) QVERIFY(cut_preroll_source_key(QStringLiteral("p"), edited) != source);
        // The path is part of the key, so moving a clip between its file and a proxy makes an
        // earlier source key stale.
        QVERIFY(cut_preroll_source_key(QStringLiteral("proxy"), base) != source);
        QCOMPARE(cut_preroll_profile_key(QStringLiteral("p"), edits.first()), profile);
    }

    // ---- Adjacency and ranking ----------------------------------------------

    void adjacent_cut_data() {
        QTest::addColumn<QList<qint64>>("ends");       // candidates on track t1
        QTest::addColumn<qint64>("other_track_end");  // -1 none
        QTest::addColumn<int>("expected");            // index in ends, -1 none
        // The incoming clip starts at 10002, so an end of 10000 or 10004 is 2 ms away and still
        // counts, while 9999 is 3 ms away and does not. The tolerance works for small overlaps as
        // well as gaps.
        QTest::newRow("2 ms apart is a cut") << QList<qint64>{10000} << qint64(-1) << 0;
        QTest::newRow("2 ms past is a cut") << QList<qint64>{10004} << qint64(-1) << 0;
        QTest::newRow("3 ms apart is not") << QList<qint64>{9999} << qint64(-1) << -1;
        // This clip ends exactly where the incoming one starts, so only its track can rule it out.
        QTest::newRow("another track is not") << QList<qint64>{} << qint64(10002) << -1;
        // Distances of 2 and 1 ms: the later candidate wins because it is nearer. In the next row
        // both are 1 ms away, and the earlier one in the list is kept.
        QTest::newRow("the nearer of two") << QList<qint64>{10000, 10001} << qint64(-1) << 1;
        QTest::newRow("the first of equals") << QList<qint64>{10001, 10003} << qint64(-1) << 0;
    }
    void adjacent_cut() {
        QFETCH(QList<qint64>, ends);
        QFETCH(qint64, other_track_end);
        QFETCH(int, expected);
        const auto incoming = cut_clip(QStringLiteral("in"), QStringLiteral("t1"), 10002, 12000);
        // The list begins with a null entry in every row, so the search has to skip nulls before
        // it reads a clip.
        QList<std::shared_ptr<LayerRuntime>> candidates{nullptr};
        if (other_track_end >= 0)
            candidates << cut_clip(QStringLiteral("other"), QStringLiteral("t2"), 8000, other_track_end);
        // Kept apart from the full list so that the expected index counts only the clips on the
        // same track, whatever stands before them.
        QList<std::shared_ptr<LayerRuntime>> on_track;
        for (qint64 end : ends)
            on_track << cut_clip(QStringLiteral("c%1").arg(on_track.size()), QStringLiteral("t1"), 8000, end);
        candidates << on_track;
        const auto found = adjacent_cut_outgoing(candidates, *incoming);
        // Shared pointers are compared by address, so the search must return the very runtime it
        // was given and not an equal one.
        QCOMPARE(found, expected < 0 ? nullptr : on_track[expected]);
    }

    void hot_candidates_rank_visual_after_the_master_first() {
        // A lower class goes first. The first flag outweighs the second: with only the first set
        // the class is 1, with only the second it is 2.
        QCOMPARE(hot_candidate_class(true, true), 0);
        QCOMPARE(hot_candidate_class(true, false), 1);
        QCOMPARE(hot_candidate_class(false, true), 2);
        QCOMPARE(hot_candidate_class(false, false), 3);
    }

    // ---- The hand-off gate -----------------------------------------------------

    void gate_data() {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("cleared");
        // The row numbers give the order of the checks, and the first one that applies decides the
        // reason. The last column tells whether the latch must be dropped: a retiring or inactive
        // player leaves it alone, while a changed clip, source or player makes it worthless.
        QTest::newRow("1 retiring player") << "blocked" << false << "player-retiring" << false;
        QTest::newRow("2 no player") << "no-player" << false << "player-reassigned" << true;
        QTest::newRow("3 not active") << "inactive" << false << "not-active" << false;
        QTest::newRow("4 no boundary") << "no-boundary" << false << "generation-changed" << true;
        QTest::newRow("5 clip moved") << "moved" << false << "generation-changed" << true;
        QTest::newRow("6 source edited") << "source" << false << "generation-changed" << true;
        QTest::newRow("6 no source identity") << "no-identity" << false << "generation-changed" << true;
        QTest::newRow("7 another player") << "player" << false << "player-reassigned" << true;
        QTest::newRow("8 generation 0") << "generation-0" << false << "generation-changed" << true;
        QTest::newRow("9 media not loaded") << "unloaded" << false << "player-reassigned" << true;
        QTest::newRow("10 unlatched, no fresh frame") << "unlatched-stale" << false << "no-fresh-frame" << false;
        QTest::newRow("11 unlatched") << "unlatched" << false << "no-ready-latch" << false;
        QTest::newRow("12 latch of an older generation") << "old-latch" << false << "generation-changed" << true;
        QTest::newRow("13 latch frame gone stale") << "stale-frame" << false << "no-fresh-frame" << true;
        QTest::newRow("14 drift 1201") << "drift-1201" << false << "drift-hard-limit" << true;
        // The hard limit is inclusive: 1200 passes with a soft reason and keeps the latch, while
        // 1201 fails and clears it.
        QTest::newRow("14 drift 1200 still passes") << "drift-1200" << true << "soft-drift" << false;
        QTest::newRow("15 buffering") << "buffering" << true << "buffering-media" << false;
        QTest::newRow("16 drift 900") << "drift-900" << true << "soft-drift" << false;
        QTest::newRow("17 paused, small drift") << "paused" << true << "player-state-transient" << false;
        QTest::newRow("18 latched and ready") << "" << true << "latched-ready" << false;
        QTest::newRow("audio only: no frame check") << "audio-only" << true << "latched-ready" << false;
    }
    void gate() {
        QFETCH(QString, spoil);
        QFETCH(bool, passed);
        QFETCH(QString, reason);
        QFETCH(bool, cleared);
        // Every row starts from a fresh passing input, so no change carries over. An empty spoil
        // matches none of the branches and tests the input as it is.
        CutGateInput in = latched_gate_input();
        if (spoil == "blocked") in.native_calls_blocked = true;
        if (spoil == "no-player") in.has_player = false;
        if (spoil == "inactive") in.active = false;
        if (spoil == "no-boundary") in.boundary_ms.reset();
        // The clip now starts 40 ms after the boundary the request was made for, so the request
        // belongs to a cut that no longer exists.
        if (spoil == "moved") in.clip_start_ms = 10040;
        if (spoil == "source") in.current_source_key = QStringLiteral("edited");
        if (spoil == "no-identity") in.source_identity.clear();
        if (spoil == "player") in.current_player_token = 8;
        // Both generations are set to 0 so that they still agree. Only the rule that 0 is no valid
        // generation can fail this row, not the older-latch check.
        if (spoil == "generation-0") in.generation = in.ready_generation = 0;
        if (spoil == "unloaded") in.media_loaded = false;
        // Without a latch the live serial is compared with the baseline. At 10 against 10 nothing
        // new has arrived, so the reason is "no-fresh-frame"; in the next case it is 14 and only
        // the latch is missing.
        if (spoil == "unlatched-stale") {
            in.ready = false;
            in.live_serial = in.baseline_serial;
        }
        if (spoil == "unlatched") in.ready = false;
        if (spoil == "old-latch") in.ready_generation = 2;
        // The live serial stays at 14 here. A latch is judged by the frame it was set on, so newer
        // live frames don't rescue it.
        if (spoil == "stale-frame") in.ready_frame_serial = in.baseline_serial;
        if (spoil == "drift-1201") in.drift_ms = 1201;
        if (spoil == "drift-1200") in.drift_ms = 1200;
        if (spoil == "buffering") {
            in.status = QMediaPlayer::BufferingMedia;
            // A drift of 900 alone would give "soft-drift", so getting "buffering-media" proves
            // the order of the two checks.
            in.drift_ms = 900;  // buffering is checked before the drift
        }
        if (spoil == "drift-900") in.drift_ms = 900;
        if (spoil == "paused") in.playback_state = QMediaPlayer::PausedState;
        if (spoil == "audio-only") {
            in.visual_enabled = false;
            // With the picture on, equal serials would fail as stale. Passing with all of them at
            // 0 shows that the frame checks are skipped for a clip without visuals.
            in.live_serial = in.ready_frame_serial = in.baseline_serial = 0;
        }
        const CutGateVerdict verdict = evaluate_cut_handoff_gate(in);
        QCOMPARE(verdict.passed, passed);
        QCOMPARE(verdict.reason, reason);
        QCOMPARE(verdict.clear_latch, cleared);
        // Only the verdict for a retiring player asks for no log line; passes and all other
        // failures are logged.
        QCOMPARE(verdict.log, spoil != QLatin1String("blocked"));
        QCOMPARE(cut_gate_hard_limit_ms(260, 1200.0), 1200);
    }

    // ---- Split transfer ----------------------------------------------------------

    void split_transfer_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("eligible");
        QTest::newRow("a split while playing") << "" << true;
        // Gaps of up to 50 ms in the source and 2 ms on the timeline are accepted, both inclusive.
        // The timeline tolerance is the same as for an adjacent cut.
        QTest::newRow("source gap 50") << "source-50" << true;
        QTest::newRow("source gap 51") << "source-51" << false;
        QTest::newRow("timeline gap 2") << "timeline-2" << true;
        QTest::newRow("timeline gap 3") << "timeline-3" << false;
        QTest::newRow("continuity off") << "off" << false;
        QTest::newRow("paused pass") << "paused" << false;
        QTest::newRow("paused split") << "paused-split" << true;
        QTest::newRow("paused split, no source yet") << "paused-split-unloaded" << true;
        QTest::newRow("playing, outgoing not loaded") << "unloaded" << false;
        QTest::newRow("incoming has a player") << "incoming-player" << false;
        QTest::newRow("detached audio") << "detached" << false;
        QTest::newRow("another track") << "track" << false;
        QTest::newRow("no track") << "no-track" << false;
        QTest::newRow("incoming disabled") << "disabled" << false;
        QTest::newRow("hidden with audio off") << "hidden" << false;
        QTest::newRow("hidden, audio with a stream") << "hidden-audible" << true;
        QTest::newRow("another file") << "file" << false;
        // The two proxy rows are not symmetric. A player already on the proxy of the same file may
        // carry on into a clip without one, but a player on the original file can't stand in for a
        // clip that expects its proxy.
        QTest::newRow("outgoing on a proxy, incoming without") << "proxy-out" << true;
        QTest::newRow("outgoing on its file, incoming on a proxy") << "proxy-in" << false;
        QTest::newRow("other rate") << "rate" << false;
        QTest::newRow("other stream") << "stream" << false;
        QTest::newRow("other deinterlace") << "deinterlace" << false;
        QTest::newRow("an image") << "image" << false;
        QTest::newRow("retiring") << "blocked" << false;
    }
    void split_transfer() {
        QFETCH(QString, change);
        QFETCH(bool, eligible);
        SplitFixture f;
        // Mind the names: in is the transfer input with its flags and paths, while f.in is the
        // incoming clip it points to.
        auto &in = f.input;
        if (change == "source-50") f.in.source_in_ms = 4050;
        if (change == "source-51") f.in.source_in_ms = 4051;
        if (change == "timeline-2") f.in.start_ms = 4002;
        if (change == "timeline-3") f.in.start_ms = 4003;
        if (change == "off") in.continuity_enabled = false;
        if (change == "paused") in.playing = false;
        if (change == "paused-split" || change == "paused-split-unloaded") {
            // Allowing a paused transfer lifts two conditions at once: the transport need not play
            // and the outgoing source need not be loaded yet. While playing, an unloaded source
            // still refuses the transfer.
            in.playing = false;
            in.allow_paused = true;
            in.outgoing_loaded = change == "paused-split";
        }
        if (change == "unloaded") in.outgoing_loaded = false;
        if (change == "incoming-player") in.incoming_has_player = true;
        if (change == "detached") in.detached_audio = true;
        if (change == "track") f.in.track_id = QStringLiteral("t2");
        // Both tracks are emptied, so they are still equal. The transfer has to be refused because
        // there is no track, not because the tracks differ.
        if (change == "no-track") f.in.track_id = f.out.track_id = QString();
        if (change == "disabled") f.in.enabled = false;
        if (change == "hidden") in.incoming_visual_enabled = false;
        if (change == "hidden-audible") {
            in.incoming_visual_enabled = false;
            // A hidden clip still needs the player when it is heard, which takes both audio
            // enabled and a stream to play.
            in.incoming_audio_enabled = in.incoming_has_audio_stream = true;
        }
        // Both paths of the incoming clip change together, as for a real other file without a
        // proxy.
        if (change == "file") in.incoming_canonical_path = in.incoming_effective_canonical = QStringLiteral("/m/b.mp4");
        if (change == "proxy-out") {
            in.outgoing_has_proxy = true;
            in.outgoing_effective_canonical = QStringLiteral("/cache/p.mp4");
        }
        if (change == "proxy-in") {
            in.incoming_has_proxy = true;
            in.incoming_effective_canonical = QStringLiteral("/cache/p.mp4");
        }
        if (change == "rate") f.in.playback_rate = 1.5;
        if (change == "stream") f.in.selected_audio_stream = 1;
        if (change == "deinterlace") f.in.deinterlace_mode = QStringLiteral("bff");
        // Both clips become images so that their kinds still match; the refusal then comes from
        // the kind itself.
        if (change == "image") f.in.kind = f.out.kind = ClipKind::Image;
        if (change == "blocked") in.outgoing_blocked = true;
        QCOMPARE(split_transfer_eligible(in), eligible);
    }

    // ---- Tail and cross-fade -------------------------------------------------------

    void tail_reason_and_crossfade_levels() {
        // The first flag gives "ready-tail" and the second "frame-ready"; with neither set, the
        // tail was let go because time ran out.
        QCOMPARE(cut_tail_release_reason(true, false), QStringLiteral("ready-tail"));
        QCOMPARE(cut_tail_release_reason(false, true), QStringLiteral("frame-ready"));
        QCOMPARE(cut_tail_release_reason(false, false), QStringLiteral("timeout"));
        // Each side is clamped to 1 and then halved, so the two together never exceed full level:
        // 2.0 gives 0.5 and 0.8 gives 0.4.
        const auto loud = cut_crossfade_levels(2.0, 0.8);
        QVERIFY(!loud.silent);
        QCOMPARE(loud.incoming, 0.5);  // clamped to 1 before halving
        QCOMPARE(loud.outgoing, 0.4);
        // Silence is decided with a small threshold, not by comparing with zero: an incoming level
        // of 0.0001 already counts as silent, even with the outgoing side at full level.
        QVERIFY(cut_crossfade_levels(0.0, 1.0).silent);
        QVERIFY(cut_crossfade_levels(0.0001, 1.0).silent);
        QCOMPARE(cut_crossfade_levels(0.5, 3.0).outgoing, 0.5);
    }

    // ---- Log lines ------------------------------------------------------------------

    void log_lines_keep_their_field_order_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // Filled by position, so the values follow the declaration order of the struct, and
        // reordering its fields would change this test. The drift of 900 agrees with the current
        // position 5900 and the target 5000.
        CutGateLogFields gate{QStringLiteral("L2"), QStringLiteral("soft-drift"), 3, 3,
                              QMediaPlayer::BufferedMedia, QMediaPlayer::PlayingState, 900, 1200, 5900, 5000, 14,
                              12, 10};
        // The lines are built here while the rows are made, and the test only compares finished
        // strings. The expected texts pin names, order and number format, so any change to a line
        // has to be made here as well.
        QTest::newRow("start") << cut_preroll_start_line("L2", 10000, 1500, 3500, 1)
                               << "cut-hot-preroll-start layer=L2 boundary=10000 lead=1500 source=3500 generation=1";
        QTest::newRow("start without boundary")
            << cut_preroll_start_line("L2", std::nullopt, 0, 0, 0)
            << "cut-hot-preroll-start layer=L2 boundary=none lead=0 source=0 generation=0";
        QTest::newRow("correction")
            << cut_preroll_correction_line("L2", "final", 2, 4, 4700, 4300, 9)
            << "cut-hot-preroll-correction layer=L2 reason=final count=2 generation=4 target=4700 current=4300 frame-base=9";
        QTest::newRow("latch set")
            << cut_latch_set_line("L2", 3, 12, 10, 10000, QMediaPlayer::BufferedMedia, 40)
            << "cut-ready-latch-set layer=L2 reason=fresh-frame generation=3 frame=12/10 boundary=10000 status=BufferedMedia drift=40";
        QTest::newRow("latch clear")
            << cut_latch_clear_line("L2", "generation-changed", 3, 4, 12, 13, 10000)
            << "cut-ready-latch-clear layer=L2 reason=generation-changed generation=3/4 frame=12/13 boundary=10000";
        QTest::newRow("latch keep")
            << cut_latch_keep_line("L2", "lead-updated", 3, 12, 10, 10000, "lead=900")
            << "cut-ready-latch-keep layer=L2 reason=lead-updated generation=3 frame=12/10 boundary=10000 lead=900";
        // An empty detail must leave no trailing space after the boundary.
        QTest::newRow("latch keep without detail")
            << cut_latch_keep_line("L2", "soft-drift", 3, 12, 10, 10000, QString())
            << "cut-ready-latch-keep layer=L2 reason=soft-drift generation=3 frame=12/10 boundary=10000";
        QTest::newRow("gate pass") << cut_gate_pass_line(gate)
                                   << "cut-handoff-gate-pass layer=L2 reason=soft-drift generation=3/3 status=BufferedMedia "
                                      "playback=PlayingState drift=900 current=5900 target=5000 frame=14/12/10";
        gate.reason = QStringLiteral("drift-hard-limit");
        // The row above already holds its finished line, so changing the fields now affects only
        // the next one. With 0 against 3 the output shows that the ready generation is printed
        // before the current one.
        gate.ready_generation = 0;
        QTest::newRow("gate fail") << cut_gate_fail_line(gate)
                                   << "cut-handoff-gate-fail layer=L2 reason=drift-hard-limit generation=0/3 status=BufferedMedia "
                                      "playback=PlayingState drift=900 hard=1200 current=5900 target=5000 frame=14/12/10";
        // Durations are written with two decimals and a unit, so 12.345 becomes 12.35ms.
        QTest::newRow("sink frame") << cut_visual_sink_frame_line("A", "B", 12.345, 7, 5010, 5000)
                                    << "cut-visual-sink-frame outgoing=A incoming=B duration=12.35ms serial=7 source=5010 target=5000";
        QTest::newRow("present request") << cut_visual_present_request_line("A", "B", "bridge", 40)
                                         << "cut-visual-present-request outgoing=A incoming=B kind=bridge serial=40";
        QTest::newRow("presented") << cut_visual_presented_line("A", "B", "live-present-timeout", 650.0, 40)
                                   << "cut-visual-qml-presented outgoing=A incoming=B kind=live-present-timeout duration=650.00ms serial=40";
        QTest::newRow("bridge timeout") << cut_visual_bridge_timeout_line("A", "B", 2504.5)
                                        << "cut-visual-bridge-timeout outgoing=A incoming=B elapsed=2504.50ms";
        QTest::newRow("hand-off") << cut_visual_handoff_line("A", "B", "post-boundary-presented", 33.0, 16.5, true, 6, 9)
                                  << "cut-visual-handoff outgoing=A incoming=B reason=post-boundary-presented elapsed=33.00ms "
                                     "sink=16.50ms bridge=1 baseline=6 serial=9";
        QTest::newRow("hand-off cancelled, no sink, clip gone")
            << cut_visual_handoff_line("A", "B", "cancelled", 4.0, -1.0, false, 6, -1)
            << "cut-visual-handoff outgoing=A incoming=B reason=cancelled elapsed=4.00ms sink=-1 bridge=0 baseline=6 serial=-1";
        // This line names the outgoing clip "layer", where the visual lines above call it
        // "outgoing".
        QTest::newRow("tail") << cut_tail_release_line("A", "B", "ready-tail")
                              << "cut-hot-tail-release layer=A incoming=B reason=ready-tail";
    }
    void log_lines_keep_their_field_order() {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(line, expected);
    }
};

// The guiless main starts a core application only, so the test runs without a display. The moc
// include after it is needed because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_GUILESS_MAIN(TestCutRules)
#include "tst_cut_rules.moc"
