// Fade envelopes, gain conversion, keyframe interpolation, the geometry
// keyframe upsert and the timeline-to-source position of a clip.
#include "core/clip_evaluation.h"
#include "core/numeric.h"

#include <QTest>
#include <cmath>

using namespace velmora;

namespace {

// Builds a clip with a fixed base rectangle of 10, 20, 640, 360, the values geometry_interpolation
// expects back while the clip has no keyframes. The times are stored as given, so a caller can
// make a clip of no length by passing the same start and end. Fades, volume, opacity, rotation and
// the keyframe lists keep their LayerState defaults until a test sets them.
LayerState clip_from(std::int64_t start, std::int64_t end) {
    LayerState clip;
    clip.layer_id = QStringLiteral("c");
    clip.kind = ClipKind::Video;
    clip.start_ms = start;
    clip.end_ms = end;
    clip.x = 10.0;
    clip.y = 20.0;
    clip.width = 640.0;
    clip.height = 360.0;
    return clip;
}

// Derives the whole rectangle from x, so a test can tell the four values apart and work them out
// by hand: y is 2x, width 100 + x and height 50 + x. For example key(3000, 100.0) holds 100, 200,
// 200, 150 at 3000 ms.
KeyframeState key(std::int64_t time, double x, double opacity = 1.0, double rotation = 0.0) {
    return KeyframeState{time, x, x * 2.0, 100.0 + x, 50.0 + x, opacity, rotation};
}

// Compares with an absolute tolerance, which still works when the expected value is 0, where a
// relative tolerance would shrink to nothing. A NaN on either side makes the comparison false, so
// a NaN result fails the check instead of slipping through.
bool near(double a, double b, double tolerance = 1e-12) { return std::fabs(a - b) <= tolerance; }

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data only supplies the
// rows for the slot of the same name without that ending. The column names and types must match
// the QFETCH lines there. Tests build their own clips, so they share no state and do not depend on
// the order they run in.
class TestClipEvaluation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // --- fades --------------------------------------------------------------

    void fade_pair_data() {
        // The rows fix the order of the steps: negative fades become 0, each fade is cut to the
        // duration, and a pair that is still too long is scaled to fill the duration exactly.
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("fade_in");
        QTest::addColumn<qint64>("fade_out");
        QTest::addColumn<qint64>("expected_in");
        QTest::addColumn<qint64>("expected_out");
        const qint64 MAX = INT64_MAX_VALUE;
        QTest::newRow("zero duration") << qint64(0) << qint64(100) << qint64(100) << qint64(0) << qint64(0);
        QTest::newRow("negative duration") << qint64(-10) << qint64(5) << qint64(5) << qint64(0) << qint64(0);
        QTest::newRow("negative fades") << qint64(1000) << qint64(-5) << qint64(-7) << qint64(0) << qint64(0);
        QTest::newRow("fitting fades stay") << qint64(1000) << qint64(300) << qint64(200) << qint64(300) << qint64(200);
        QTest::newRow("exactly filling") << qint64(1000) << qint64(400) << qint64(600) << qint64(400) << qint64(600);
        // The fade-in is scaled and rounded, and the fade-out takes what is left, so the two add
        // up to the duration. Here 1000 * 800 / 1400 = 571.4 gives 571, and 1000 - 571 = 429.
        QTest::newRow("scaled 800/600") << qint64(1000) << qint64(800) << qint64(600) << qint64(571) << qint64(429);
        QTest::newRow("scaled 800/800") << qint64(1000) << qint64(800) << qint64(800) << qint64(500) << qint64(500);
        // An exact half goes to the even neighbour: 5 * 5 / 10 = 2.5 becomes 2 and leaves 3, while
        // in the next row 7 * 7 / 14 = 3.5 becomes 4 and leaves 3. Rounding halves up would break
        // the first row, and rounding them down the second.
        QTest::newRow("half rounds to even 2") << qint64(5) << qint64(5) << qint64(5) << qint64(2) << qint64(3);
        QTest::newRow("half rounds to even 4") << qint64(7) << qint64(7) << qint64(7) << qint64(4) << qint64(3);
        QTest::newRow("each clamped to duration") << qint64(100) << qint64(500) << qint64(0) << qint64(100)
                                                  << qint64(0);
        // Both fades are cut to 100 before scaling, so they share the clip equally. Scaling the
        // raw 5000 and 300 would give about 94 and 6 instead.
        QTest::newRow("both clamped then scaled") << qint64(100) << qint64(5000) << qint64(300) << qint64(50)
                                                  << qint64(50);
        // The sum of the two fades does not fit in 64 signed bits, and neither does the product
        // used for scaling. The exact half of the duration ends in 903.5, so the fade-in rounds to
        // the even 904 and the fade-out keeps 903.
        QTest::newRow("hostile extremes") << MAX << MAX << MAX << qint64(4611686018427387904)
                                          << qint64(4611686018427387903);
    }
    void fade_pair() {
        QFETCH(qint64, duration);
        QFETCH(qint64, fade_in);
        QFETCH(qint64, fade_out);
        QFETCH(qint64, expected_in);
        QFETCH(qint64, expected_out);
        // The casts to qint64 are needed because QCOMPARE wants both sides to have the same type,
        // and std::int64_t is a different type from qint64 on platforms where it is a long.
        const auto [in, out] = _normalized_fade_pair(duration, fade_in, fade_out);
        QCOMPARE(qint64(in), expected_in);
        QCOMPARE(qint64(out), expected_out);
    }

    void fade_factor_data() {
        QTest::addColumn<double>("position");
        QTest::addColumn<qint64>("fade_in");
        QTest::addColumn<qint64>("fade_out");
        QTest::addColumn<double>("expected");
        // A clip from 0 to 1000.
        QTest::newRow("in: start is silent") << 0.0 << qint64(200) << qint64(0) << 0.0;
        // During the fade-in the factor is the time since the start divided by the fade length,
        // 100 / 200 = 0.5. During the fade-out it is the time left divided by the fade length, so
        // position 950 gives 50 / 200 = 0.25.
        QTest::newRow("in: half way") << 100.0 << qint64(200) << qint64(0) << 0.5;
        QTest::newRow("in: end of fade") << 200.0 << qint64(200) << qint64(0) << 1.0;
        QTest::newRow("out: 950") << 950.0 << qint64(0) << qint64(200) << 0.25;
        QTest::newRow("out: last millisecond") << 999.0 << qint64(0) << qint64(200) << 1.0 / 200.0;
        QTest::newRow("out: at end") << 1000.0 << qint64(0) << qint64(200) << 0.0;
        // Both fades are 0 here, so the 0.0 comes from the position lying outside the clip and not
        // from a fade.
        QTest::newRow("before start") << -1.0 << qint64(0) << qint64(0) << 0.0;
        QTest::newRow("no fades inside") << 500.0 << qint64(0) << qint64(0) << 1.0;
        QTest::newRow("overlapping fades peak") << 500.0 << qint64(800) << qint64(800) << 1.0;
        // The fades go through the same fitting as in fade_pair, so 800/800 becomes 500/500 and
        // position 250 gives 250 / 500 = 0.5. With the raw length it would be 250 / 800 = 0.3125.
        QTest::newRow("overlapping fades before peak") << 250.0 << qint64(800) << qint64(800) << 0.5;
        QTest::newRow("overlapping fades after peak") << 750.0 << qint64(800) << qint64(800) << 0.5;
        QTest::newRow("out of both fades") << 900.0 << qint64(300) << qint64(200) << 0.5;
        // A fractional position is used as it is: 50.5 / 101 is exactly 0.5, while a position cut
        // to 50 would give about 0.495 and fail.
        QTest::newRow("real position") << 50.5 << qint64(101) << qint64(0) << 0.5;
        QTest::newRow("NaN position") << double(NAN) << qint64(200) << qint64(200) << 0.0;
    }
    void fade_factor() {
        QFETCH(double, position);
        QFETCH(qint64, fade_in);
        QFETCH(qint64, fade_out);
        QFETCH(double, expected);
        QVERIFY(near(_fade_factor(position, 0, 1000, fade_in, fade_out), expected));
    }

    // With 800/800 fitted to 500/500 the fade-in ends just where the fade-out begins, so there is
    // no flat stretch at full level. One millisecond to either side gives 499 / 500 = 0.998.
    void fade_factor_peaks_only_at_the_middle_when_fades_overlap() {
        QCOMPARE(_fade_factor(500, 0, 1000, 800, 800), 1.0);
        QVERIFY(_fade_factor(499, 0, 1000, 800, 800) < 1.0);
        QVERIFY(_fade_factor(501, 0, 1000, 800, 800) < 1.0);
    }

    void fade_factor_on_hostile_ranges() {
        // Reversed and extreme ranges give a value in 0..1 without overflow.
        QCOMPARE(_fade_factor(5, 10, 0, 100, 100), 0.0);
        // The length of this range is 2^64 - 1, which a signed 64-bit subtraction cannot hold.
        // Only the bounds of the result are checked, not an exact value.
        const double f = _fade_factor(0, INT64_MIN_VALUE, INT64_MAX_VALUE, INT64_MAX_VALUE, INT64_MAX_VALUE);
        QVERIFY(f >= 0.0 && f <= 1.0);
    }

    // _normalize_state_fades fits the visual pair and the audio pair separately, each against the
    // length of the clip, and returns true only when it changed a value. A caller can use the
    // result to tell whether the clip was altered.
    void normalize_state_fades() {
        LayerState clip = clip_from(1000, 2000);
        clip.visual_fade_in_ms = 300;
        clip.visual_fade_out_ms = 200;
        clip.fade_in_ms = 0;
        clip.fade_out_ms = 100;
        // Both pairs fit into the 1000 ms, 300 + 200 and 0 + 100, so nothing changes and the
        // result is false.
        QVERIFY(!_normalize_state_fades(clip));

        clip.visual_fade_in_ms = 800;
        clip.visual_fade_out_ms = 600;
        // Only the visual pair is too long. It is scaled as in the 800/600 row of fade_pair, and
        // the audio fade-out of 100 must come through untouched.
        QVERIFY(_normalize_state_fades(clip));
        QCOMPARE(qint64(clip.visual_fade_in_ms), qint64(571));
        QCOMPARE(qint64(clip.visual_fade_out_ms), qint64(429));
        QCOMPARE(qint64(clip.fade_out_ms), qint64(100));

        // The visual pair now adds up to exactly 1000 and stays, so the true result can only come
        // from the negative audio fade being raised to 0.
        clip.fade_in_ms = -50;
        QVERIFY(_normalize_state_fades(clip));
        QCOMPARE(qint64(clip.fade_in_ms), qint64(0));

        // A clip of no length counts as 1 ms long.
        LayerState empty = clip_from(500, 500);
        // The two fades set here belong to different pairs, so they do not compete for the single
        // millisecond and both are cut from 5 to 1. Passing a duration of 0 straight to
        // _normalized_fade_pair would give 0 instead.
        empty.fade_in_ms = 5;
        empty.visual_fade_out_ms = 5;
        QVERIFY(_normalize_state_fades(empty));
        QCOMPARE(qint64(empty.fade_in_ms), qint64(1));
        QCOMPARE(qint64(empty.visual_fade_out_ms), qint64(1));
    }

    // --- decibels and gain -------------------------------------------------------

    void db_to_linear_data() {
        // The gain is 10^(dB / 20), with the decibels first held to -60..0. So -20 gives 0.1, -80
        // counts as -60 and gives 0.001, and +6 gives 1.0 where the bare formula would give about
        // 2.
        QTest::addColumn<double>("decibels");
        QTest::addColumn<double>("expected");
        QTest::newRow("-80 clamps") << -80.0 << 0.001;
        QTest::newRow("-60") << -60.0 << 0.001;
        QTest::newRow("-20") << -20.0 << 0.1;
        QTest::newRow("0") << 0.0 << 1.0;
        QTest::newRow("+6 clamps") << 6.0 << 1.0;
        QTest::newRow("NaN counts as 0 dB") << double(NAN) << 1.0;
    }
    void db_to_linear() {
        QFETCH(double, decibels);
        QFETCH(double, expected);
        QVERIFY2(near(_db_to_linear(decibels), expected), qPrintable(QString::number(_db_to_linear(decibels), 'g', 17)));
    }

    void linear_to_db_data() {
        // The inverse is 20 * log10(gain), held to the same -60..0 range. Zero and negative gains
        // have no finite logarithm and must end at the floor of -60, and gains above 1 end at 0
        // dB.
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("expected");
        QTest::newRow("0 clamps") << 0.0 << -60.0;
        QTest::newRow("negative clamps") << -1.0 << -60.0;
        QTest::newRow("0.001") << 0.001 << -60.0;
        QTest::newRow("0.1") << 0.1 << -20.0;
        QTest::newRow("1.0") << 1.0 << 0.0;
        QTest::newRow("2.0 is 0 dB") << 2.0 << 0.0;
        QTest::newRow("10 is 0 dB") << 10.0 << 0.0;
        QTest::newRow("NaN counts as 0 dB") << double(NAN) << 0.0;
    }
    void linear_to_db() {
        QFETCH(double, gain);
        QFETCH(double, expected);
        // The tolerance is wider than in db_to_linear because results here reach a size of 60,
        // where rounding errors are larger in absolute terms. The failure message prints 17
        // digits, enough to tell any two doubles apart.
        QVERIFY2(near(_linear_to_db(gain), expected, 1e-9), qPrintable(QString::number(_linear_to_db(gain), 'g', 17)));
    }

    // --- keyframe interpolation ---------------------------------------------------

    void volume_interpolation_data() {
        // Two rules meet in these rows. At or outside the first and last keyframe the stored gain
        // is returned, limited to 0.001..4. Between two keyframes the value is interpolated in
        // decibels, which stop at 0 dB, so a gain of 2.0 on both sides still gives 1.0 in the
        // middle.
        QTest::addColumn<double>("first_gain");
        QTest::addColumn<double>("second_gain");
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("expected");
        // Keyframes at 1000 and 2000.
        QTest::newRow("gain above 1 at first") << 2.0 << 2.0 << 1000.0 << 2.0;
        QTest::newRow("gain above 1 at last") << 2.0 << 2.0 << 2000.0 << 2.0;
        QTest::newRow("gain above 1 before") << 2.0 << 2.0 << 0.0 << 2.0;
        QTest::newRow("gain above 1 between is 0 dB") << 2.0 << 2.0 << 1500.0 << 1.0;
        // A gain of 1 is 0 dB and 0.001 is -60 dB, so halfway is -30 dB, or 10^(-30 / 20) =
        // 10^-1.5, about 0.032. Interpolating the gains directly would give about 0.5.
        QTest::newRow("halfway in decibels") << 1.0 << 0.001 << 1500.0 << std::pow(10.0, -1.5);
        QTest::newRow("quarter way in decibels") << 1.0 << 0.001 << 1250.0 << std::pow(10.0, -0.75);
        QTest::newRow("stored gain clamped at the end") << 1.0 << 9.0 << 2500.0 << 4.0;
        QTest::newRow("stored gain clamped low") << 0.0 << 1.0 << 500.0 << 0.001;
    }
    void volume_interpolation() {
        QFETCH(double, first_gain);
        QFETCH(double, second_gain);
        QFETCH(double, position);
        QFETCH(double, expected);
        LayerState clip = clip_from(0, 5000);
        clip.audio_keyframes = {AudioKeyframeState{1000, first_gain}, AudioKeyframeState{2000, second_gain}};
        QVERIFY2(near(_interpolated_volume(clip, position), expected, 1e-12),
                 qPrintable(QString::number(_interpolated_volume(clip, position), 'g', 17)));
    }

    // Without keyframes the clip's own volume goes through the same 0.001..4 limits as a stored
    // keyframe gain. The conversion to decibels is not involved, so 2.5 is not cut to 1. A volume
    // of 0 gives 0.001, not silence.
    void volume_without_keyframes_is_the_clamped_clip_volume() {
        LayerState clip = clip_from(0, 1000);
        clip.volume = 2.5;
        QCOMPARE(_interpolated_volume(clip, 500), 2.5);
        clip.volume = 10.0;
        QCOMPARE(_interpolated_volume(clip, 500), 4.0);
        clip.volume = 0.0;
        QCOMPARE(_interpolated_volume(clip, 500), 0.001);
    }

    void geometry_interpolation() {
        LayerState clip = clip_from(0, 5000);
        QCOMPARE(_interpolated_geometry(clip, 100), (ClipGeometry{10.0, 20.0, 640.0, 360.0}));
        // The first keyframe's rectangle holds before 1000 and the last one's after 3000. Between
        // them the four values move linearly: at 1500 the fraction is 500 / 2000 = 0.25, so x is
        // 25, y 50, width 125 and height 75.
        clip.keyframes = {key(1000, 0.0), key(3000, 100.0)};
        QCOMPARE(_interpolated_geometry(clip, 0), (ClipGeometry{0.0, 0.0, 100.0, 50.0}));
        QCOMPARE(_interpolated_geometry(clip, 1500), (ClipGeometry{25.0, 50.0, 125.0, 75.0}));
        QCOMPARE(_interpolated_geometry(clip, 2000), (ClipGeometry{50.0, 100.0, 150.0, 100.0}));
        QCOMPARE(_interpolated_geometry(clip, 3000), (ClipGeometry{100.0, 200.0, 200.0, 150.0}));
        QCOMPARE(_interpolated_geometry(clip, 9000), (ClipGeometry{100.0, 200.0, 200.0, 150.0}));
        // A real position between keyframes.
        QCOMPARE(_interpolated_geometry(clip, 1000.5).x, 0.025);
    }

    void interpolation_uses_time_order_without_touching_the_list() {
        LayerState clip = clip_from(0, 5000);
        // The later keyframe is stored first. Position 0 must take the opacity 1.0 of the earliest
        // keyframe in time, not the 0.0 of the first one in the list.
        clip.keyframes = {key(3000, 100.0, 0.0, 90.0), key(1000, 0.0, 1.0, 0.0)};
        // This copy keeps the stored order for the comparison below, which fails if a read sorts
        // the clip's own list in place.
        const QList<KeyframeState> stored = clip.keyframes;
        QCOMPARE(_interpolated_geometry(clip, 2000).x, 50.0);
        QCOMPARE(_interpolated_opacity(clip, 2000), 0.5);
        QCOMPARE(_interpolated_rotation(clip, 2000), 45.0);
        QCOMPARE(_interpolated_opacity(clip, 0), 1.0);
        QCOMPARE(clip.keyframes, stored);

        clip.audio_keyframes = {AudioKeyframeState{2000, 0.001}, AudioKeyframeState{1000, 1.0}};
        QVERIFY(near(_interpolated_volume(clip, 1500), std::pow(10.0, -1.5)));
        QCOMPARE(qint64(clip.audio_keyframes[0].time_ms), qint64(2000));
    }

    void equal_times_keep_the_first_stored_value() {
        LayerState clip = clip_from(0, 5000);
        // Two keyframes at one time form a jump: at 2000 the first stored one counts, and from
        // 2001 on the second. The pair spans 0 ms, so no fraction can be computed between its two
        // members.
        clip.keyframes = {key(2000, 7.0, 0.2, 10.0), key(2000, 9.0, 0.8, 20.0)};
        QCOMPARE(_interpolated_geometry(clip, 2000).x, 7.0);
        QCOMPARE(_interpolated_opacity(clip, 2000), 0.2);
        QCOMPARE(_interpolated_rotation(clip, 2000), 10.0);
        // After the pair the last one holds.
        QCOMPARE(_interpolated_geometry(clip, 2001).x, 9.0);

        // Between other keyframes, equal times sort in stored order and the
        // first enclosing pair ends at the first stored one.
        clip.keyframes = {key(2000, 7.0), key(0, 1.0), key(2000, 9.0), key(4000, 11.0)};
        // Sorted by time, the x values are 1, 7, 9, 11, which needs a sort that keeps equal times
        // in stored order. Position 1000 lies between 1 and 7 and gives 4, and position 3000 lies
        // between 9 and 11 and gives 10.
        QCOMPARE(_interpolated_geometry(clip, 2000).x, 7.0);
        QCOMPARE(_interpolated_geometry(clip, 1000).x, 4.0);
        QCOMPARE(_interpolated_geometry(clip, 3000).x, 10.0);
        const QList<KeyframeState> sorted = sorted_keyframes(clip.keyframes);
        QCOMPARE(sorted[0].x, 1.0);
        QCOMPARE(sorted[1].x, 7.0);
        QCOMPARE(sorted[2].x, 9.0);
        QCOMPARE(sorted[3].x, 11.0);
    }

    void opacity_interpolation_clamps() {
        LayerState clip = clip_from(0, 5000);
        clip.opacity = 1.5;
        QCOMPARE(_interpolated_opacity(clip, 0), 1.0);
        clip.opacity = -0.5;
        QCOMPARE(_interpolated_opacity(clip, 0), 0.0);
        // The stored opacities are limited to 0 and 1 before they are interpolated, so the middle
        // is 0.5. Interpolating -1 and 3 first and limiting afterwards would give 1.0.
        clip.keyframes = {key(0, 0.0, -1.0), key(1000, 0.0, 3.0)};
        QCOMPARE(_interpolated_opacity(clip, 0), 0.0);     // end value clamped
        QCOMPARE(_interpolated_opacity(clip, 1000), 1.0);
        QCOMPARE(_interpolated_opacity(clip, 500), 0.5);   // clamped ends interpolated
    }

    // Angles are treated as plain numbers, so whole turns survive: 350 to 730 passes through 540
    // halfway. Reducing 730 to 10 degrees first would turn the clip a different way.
    void rotation_interpolation_neither_clamps_nor_wraps() {
        LayerState clip = clip_from(0, 5000);
        clip.rotation = 725.0;
        QCOMPARE(_interpolated_rotation(clip, 0), 725.0);
        clip.keyframes = {key(0, 0.0, 1.0, 350.0), key(1000, 0.0, 1.0, 730.0)};
        QCOMPARE(_interpolated_rotation(clip, 500), 540.0);
        QCOMPARE(_interpolated_rotation(clip, 2000), 730.0);
    }

    // --- geometry keyframe upsert ------------------------------------------------------

    void upsert_data() {
        // A keyframe within 2 ms of the requested time is overwritten and keeps its own time, and
        // anything farther away adds a new one. Requested times are limited to the clip's
        // 500..4000, so -5 is stored at 500.
        QTest::addColumn<qint64>("time");
        QTest::addColumn<bool>("inserted");
        QTest::addColumn<qint64>("stored_time");  // time of the keyframe written
        QTest::newRow("same time updates") << qint64(1000) << false << qint64(1000);
        QTest::newRow("1 ms after updates") << qint64(1001) << false << qint64(1000);
        QTest::newRow("2 ms after updates") << qint64(1002) << false << qint64(1000);
        QTest::newRow("2 ms before updates") << qint64(998) << false << qint64(1000);
        QTest::newRow("3 ms after inserts") << qint64(1003) << true << qint64(1003);
        QTest::newRow("3 ms before inserts") << qint64(997) << true << qint64(997);
        QTest::newRow("beyond end clamps to end") << qint64(99999) << true << qint64(4000);
        QTest::newRow("before start clamps to start") << qint64(-5) << true << qint64(500);
        QTest::newRow("hostile time clamps") << qint64(INT64_MIN_VALUE) << true << qint64(500);
    }
    void upsert() {
        QFETCH(qint64, time);
        QFETCH(bool, inserted);
        QFETCH(qint64, stored_time);
        LayerState clip = clip_from(500, 4000);
        // The x values 1 and 2 differ from the 5.0 written below, so the search by x finds just
        // the keyframe that the call wrote.
        clip.keyframes = {key(3000, 1.0), key(1000, 2.0)};  // stored out of order
        QCOMPARE(_upsert_geometry_keyframe(clip, std::int64_t(time), QRectF(5.0, 6.0, 300.0, 5.0), 0.4, 30.0),
                 inserted);
        QCOMPARE(clip.keyframes.size(), inserted ? 3 : 2);
        const auto it = std::find_if(clip.keyframes.begin(), clip.keyframes.end(),
                                     [](const KeyframeState &k) { return k.x == 5.0; });
        QVERIFY(it != clip.keyframes.end());
        // The rectangle passed in is only 5 high but is stored with a height of 20, the smallest
        // size the upsert accepts. The width of 300 is kept.
        QCOMPARE(*it, (KeyframeState{stored_time, 5.0, 6.0, 300.0, 20.0, 0.4, 30.0}));
        if (inserted) {
            // Inserting sorts the stored list by time.
            QVERIFY(std::is_sorted(clip.keyframes.begin(), clip.keyframes.end(),
                                   [](const KeyframeState &a, const KeyframeState &b) { return a.time_ms < b.time_ms; }));
        } else {
            // Updating leaves the stored order alone.
            QCOMPARE(qint64(clip.keyframes[0].time_ms), qint64(3000));
        }
    }

    void upsert_takes_interpolated_opacity_and_rotation() {
        LayerState clip = clip_from(0, 4000);
        clip.keyframes = {key(0, 0.0, 0.0, 0.0), key(2000, 0.0, 1.0, 100.0)};
        // Opacity and rotation are left out, so they are taken from the existing keyframes at that
        // time: halfway between 0 and 2000 gives 0.5 and 50. The new keyframe therefore does not
        // disturb those two curves. The width of 3 is raised to 20.
        QVERIFY(_upsert_geometry_keyframe(clip, std::int64_t(1000), QRectF(1, 2, 3, 400)));
        QCOMPARE(clip.keyframes.size(), 3);
        QCOMPARE(clip.keyframes[1], (KeyframeState{1000, 1.0, 2.0, 20.0, 400.0, 0.5, 50.0}));

        // The first keyframe: values from the clip itself.
        LayerState fresh = clip_from(0, 4000);
        fresh.opacity = 0.7;
        fresh.rotation = -15.0;
        // The opacity is given here, so the clip's 0.7 is not used and 3.0 is cut to 1.0. The
        // rotation is left out, and with no keyframes to read it from, the clip's own -15 is
        // stored.
        QVERIFY(_upsert_geometry_keyframe(fresh, std::int64_t(100), QRectF(0, 0, 50, 50), 3.0));
        QCOMPARE(fresh.keyframes[0].opacity, 1.0);  // given opacity clamped
        QCOMPARE(fresh.keyframes[0].rotation, -15.0);
    }

    // Time 1001 is 1 ms away from both keyframes. The one that comes first in the list is updated,
    // not the earlier one in time, and it stays at 1002.
    void upsert_updates_the_first_match_in_list_order() {
        LayerState clip = clip_from(0, 4000);
        clip.keyframes = {key(1002, 1.0), key(1000, 2.0)};
        QVERIFY(!_upsert_geometry_keyframe(clip, std::int64_t(1001), QRectF(9, 9, 30, 30), 1.0, 0.0));
        QCOMPARE(clip.keyframes[0].x, 9.0);
        QCOMPARE(qint64(clip.keyframes[0].time_ms), qint64(1002));
        QCOMPARE(clip.keyframes[1].x, 2.0);
    }

    void upsert_with_a_real_time() {
        LayerState clip = clip_from(0, 4000);
        // A real time is cut to whole milliseconds, not rounded, so 1500.9 is stored as 1500. NaN
        // cannot be converted and throws, and the size check at the end shows that the failed call
        // added nothing.
        QVERIFY(_upsert_geometry_keyframe(clip, 1500.9, QRectF(0, 0, 30, 30)));
        QCOMPARE(qint64(clip.keyframes[0].time_ms), qint64(1500));
        QVERIFY_THROWS_EXCEPTION(ConversionError, _upsert_geometry_keyframe(clip, double(NAN), QRectF(0, 0, 30, 30)));
        QCOMPARE(clip.keyframes.size(), 1);
    }

    // --- source position ------------------------------------------------------------

    void source_position_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("in");
        QTest::addColumn<qint64>("out");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("expected");
        // The source position is in + (position - start) * rate, so 500 ms into the clip at rate 2
        // gives 1000 + 1000 = 2000. The out point is exclusive: 1500 would reach 4000 and is held
        // at 3000 - 1 = 2999.
        QTest::newRow("at start") << qint64(0) << qint64(1000) << qint64(3000) << 2.0 << qint64(0) << qint64(1000);
        QTest::newRow("scaled by rate") << qint64(0) << qint64(1000) << qint64(3000) << 2.0 << qint64(500)
                                        << qint64(2000);
        QTest::newRow("capped before out") << qint64(0) << qint64(1000) << qint64(3000) << 2.0 << qint64(1500)
                                           << qint64(2999);
        QTest::newRow("capped far beyond") << qint64(0) << qint64(1000) << qint64(3000) << 2.0 << qint64(90000)
                                           << qint64(2999);
        QTest::newRow("before start gives in") << qint64(5000) << qint64(1000) << qint64(3000) << 1.0 << qint64(0)
                                               << qint64(1000);
        // With in and out both 0 there is no upper limit. The position also lies far beyond the
        // clip's own end, which source_position puts at start + 2000, so the clip end does not
        // limit the result either.
        QTest::newRow("no out: uncapped") << qint64(100) << qint64(0) << qint64(0) << 1.0 << qint64(10100)
                                          << qint64(10000);
        // The product 5 * 0.5 = 2.5 is an exact half and rounds to the even 2.
        QTest::newRow("rate rounding halves to even") << qint64(0) << qint64(0) << qint64(0) << 0.5 << qint64(5)
                                                      << qint64(2);
        // Position minus start alone is 2^64 - 1, before the rate and the in point are applied.
        // The result has to stop at the largest 64-bit value instead of wrapping round to a
        // negative one.
        QTest::newRow("hostile position") << qint64(INT64_MIN_VALUE) << qint64(INT64_MAX_VALUE) << qint64(0) << 4.0
                                          << qint64(INT64_MAX_VALUE) << qint64(INT64_MAX_VALUE);
        QTest::newRow("negative in is floored at 0") << qint64(0) << qint64(-500) << qint64(-600) << 1.0
                                                     << qint64(100) << qint64(0);
        // Without a limit this would be -5 + 100 = 95. The out point 0 lies after the in point -5,
        // and a limit of 0 - 1 = -1 raised to the floor of 0 gives the expected value.
        QTest::newRow("negative trim range never goes before 0") << qint64(0) << qint64(-5) << qint64(0) << 1.0
                                                                 << qint64(100) << qint64(0);
    }
    void source_position() {
        QFETCH(qint64, start);
        QFETCH(qint64, in);
        QFETCH(qint64, out);
        QFETCH(double, rate);
        QFETCH(qint64, position);
        QFETCH(qint64, expected);
        LayerState clip = clip_from(start, start + 2000);
        clip.source_in_ms = in;
        clip.source_out_ms = out;
        clip.playback_rate = rate;
        QCOMPARE(qint64(_preview_target_position_for_state(clip, std::int64_t(position))), expected);
    }

    void source_position_with_a_real_position() {
        LayerState clip = clip_from(0, 2000);
        clip.source_in_ms = 1000;
        clip.playback_rate = 2.0;
        // The position is cut to 500 before scaling, giving 1000 + 500 * 2 = 2000. Scaling 500.9
        // directly would give 2001.8.
        QCOMPARE(qint64(_preview_target_position_for_state(clip, 500.9)), qint64(2000));
        QVERIFY_THROWS_EXCEPTION(ConversionError, _preview_target_position_for_state(clip, double(INFINITY)));
    }
};

// The guiless main starts a QCoreApplication only, so the tests run without a display. The moc
// include after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestClipEvaluation)
#include "tst_clip_evaluation.moc"
