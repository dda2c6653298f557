// Opacity and volume envelopes in a clip rectangle, decibel conversion,
// keyframe interpolation and audio fades.
#include "timeline/timeline_envelope.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace velmora::timeline;
using velmora::ClipKind;

namespace {

// The tolerance is absolute, which suits values at or near 0 where a relative comparison would be
// too strict. NaN fails the check, because a comparison with NaN is false.
bool near(double a, double b, double tolerance = 1e-9) { return std::fabs(a - b) <= tolerance; }

// A sound-only clip with no fades, volume or keyframes set here, so a test sees just the envelope
// values it adds itself.
TimelineClip audio_clip(std::int64_t start = 0, std::int64_t end = 1000) {
    TimelineClip c;
    c.kind = ClipKind::Audio;
    c.has_visual = false;
    c.has_audio_source = true;
    c.start_ms = start;
    c.end_ms = end;
    return c;
}

}  // namespace

// QtTest runs the private slots as tests, and a slot whose name ends in _data fills the rows for
// the test of the same name.
class TestTimelineEnvelope : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decibels_data() {
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("db");
        QTest::newRow("unity") << 1.0 << 0.0;
        QTest::newRow("gain 2 caps at 0 dB") << 2.0 << 0.0;
        // The logarithm of 0 is minus infinity, so the scale needs a floor: -60 dB, the level of
        // gain 0.001.
        QTest::newRow("silence floors at -60") << 0.0 << -60.0;
        QTest::newRow("tenth") << 0.1 << -20.0;
        QTest::newRow("not a number is unity") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    }
    void decibels() {
        QFETCH(double, gain);
        QFETCH(double, db);
        QVERIFY2(near(linear_to_db(gain), db), qPrintable(QString::number(linear_to_db(gain))));
    }

    void db_to_gain_is_clamped() {
        // -80 dB is raised to -60 dB, which is 0.001, and 6 dB is cut to 0 dB, which is 1.0.
        // Inside the range the gain is 10^(dB/20), so -20 dB gives 0.1.
        QVERIFY(near(db_to_linear(-80.0), 0.001));
        QVERIFY(near(db_to_linear(6.0), 1.0));
        QVERIFY(near(db_to_linear(-20.0), 0.1));
        QVERIFY(near(db_to_linear(std::numeric_limits<double>::quiet_NaN()), 1.0));
    }

    void volume_interpolates_in_decibels() {
        TimelineClip c = audio_clip();
        c.audio_keyframes = {{1000, 0.001}, {0, 1.0}};  // unsorted on purpose
        // Halfway between 0 dB and -60 dB is -30 dB, a gain of about 0.032. A straight line
        // between the two gains would give about 0.5 instead.
        QVERIFY(near(linear_to_db(audio_volume_at(c, 500)), -30.0, 1e-6));
        QVERIFY(near(audio_volume_at(c, 500), std::pow(10.0, -1.5), 1e-9));
        // Before the first key in time order the value of that key holds, which is the 1.0 stored
        // second in the list.
        QVERIFY(near(audio_volume_at(c, -50), 1.0));
    }

    void gain_above_unity_only_at_and_after_last_key() {
        TimelineClip c = audio_clip();
        c.audio_keyframes = {{0, 0.5}, {800, 2.0}};
        QCOMPARE(audio_volume_at(c, 800), 2.0);
        QCOMPARE(audio_volume_at(c, 900), 2.0);
        // Interpolation runs on the decibel scale that ends at 0 dB, so the gain cannot pass 1.0
        // between keys and jumps to 2.0 at the key itself.
        QVERIFY(audio_volume_at(c, 799) <= 1.0);
        c.audio_keyframes = {{0, 9.0}};
        QCOMPARE(audio_volume_at(c, 0), 4.0);  // stored gains clamp to 4
    }

    void base_volume_zero_reads_as_unity() {
        TimelineClip c = audio_clip();
        // Without keyframes a stored volume of 0 counts as not set and reads as 1.0, while a small
        // value such as 0.25 is used as it stands.
        c.audio_volume = 0.0;
        QCOMPARE(audio_volume_at(c, 10), 1.0);
        c.audio_volume = 0.25;
        QCOMPARE(audio_volume_at(c, 10), 0.25);
    }

    void audio_fades_are_normalised_and_multiply() {
        TimelineClip c = audio_clip();
        c.audio_fade_in_ms = 600;
        c.audio_fade_out_ms = 600;
        // Together the fades take 1200 ms of a 1000 ms clip, so both are scaled by 1000/1200 to
        // 500 ms. At 250 ms the fade in is then half done.
        QCOMPARE(normalized_fades(c, FadeChannel::Audio), std::make_pair(std::int64_t(500), std::int64_t(500)));
        QVERIFY(near(audio_fade_gain(c, 250), 0.5));
        c.audio_volume = 0.5;
        QVERIFY(near(audio_effective_volume_at(c, 250), 0.25));
        // The inverse divides by the fade gain: 0.25 / 0.5 gives back the clip volume 0.5.
        QVERIFY(near(audio_volume_from_effective(c, 250, 0.25), 0.5));
        QVERIFY(near(audio_volume_from_effective(c, 0, 0.9), 0.5));  // silenced by the fade: unchanged
        QVERIFY(near(audio_effective_volume_at(c, 0), 0.001));       // never below the floor
        QVERIFY(near(audio_volume_from_effective(c, 500, 3.0), 1.0)); // never above unity
    }

    void uneven_fades_scale_down_together() {
        TimelineClip c = audio_clip(0, 1000);
        c.visual_fade_in_ms = 900;
        c.visual_fade_out_ms = 300;
        // The factor is 1000/1200, so 900 becomes 750 and 300 becomes 250, and the ratio of the
        // two is kept.
        QCOMPARE(normalized_fades(c, FadeChannel::Visual), std::make_pair(std::int64_t(750), std::int64_t(250)));
        c.visual_fade_in_ms = -20;
        c.visual_fade_out_ms = 5000;
        // A negative length counts as 0 and a length beyond the clip is cut to its 1000 ms.
        QCOMPARE(normalized_fades(c, FadeChannel::Visual), std::make_pair(std::int64_t(0), std::int64_t(1000)));
    }

    void opacity_band_and_keyframes() {
        const QRectF r(0.0, 0.0, 100.0, 87.0);  // band 3.5 .. 83.5
        QCOMPARE(opacity_y(r, 1.0), 3.5);
        QCOMPARE(opacity_y(r, 0.0), 83.5);
        QCOMPARE(opacity_y(r, 7.0), 3.5);
        QCOMPARE(opacity_for_y(r, 43.5), 0.5);
        QCOMPARE(opacity_for_y(r, 500.0), 0.0);
        TimelineClip c;
        c.start_ms = 0;
        c.end_ms = 100;
        // An opacity that is not a number reads as fully opaque.
        c.opacity = std::numeric_limits<double>::quiet_NaN();
        QCOMPARE(opacity_at(c, 50), 1.0);
        c.opacity_keyframes = {{0, 0.0}, {20, 1.0}};
        // Rounding the half upwards would read the time as 11 and give 0.55, the value of the next
        // check.
        QCOMPARE(opacity_at(c, 10.5), 0.5);  // 10.5 rounds to 10
        QCOMPARE(opacity_at(c, 11.0), 0.55);
        QCOMPARE(opacity_at(c, 90), 1.0);
    }

    void volume_position_in_wave_rect() {
        const QRectF r(10.0, 0.0, 100.0, 87.0);
        const QRectF w = audio_wave_rect(r);
        // The wave area is 2 px in at the sides, 23 px below the top and 4 px above the bottom.
        // Its 60 px cover 60 dB, so one pixel is one decibel here.
        QCOMPARE(w, QRectF(12.0, 23.0, 96.0, 60.0));
        QVERIFY(near(volume_y(r, 0.1), w.bottom() - w.height() * 2.0 / 3.0));
        QVERIFY(near(volume_for_y(r, w.bottom() - w.height() * 2.0 / 3.0), 0.1));
        QCOMPARE(volume_y(r, 3.0), w.top());
        QVERIFY(near(volume_for_y(r, 1000.0), 0.001));
        // A clip this low has no room left for those margins, so the height stays at 8 px instead
        // of turning negative.
        QCOMPARE(audio_wave_rect(QRectF(0, 0, 2, 10)).height(), 8.0);
    }

    void zigzag_shape() {
        // A line of 9 px is too short for a zigzag and comes back as its two end points.
        const QPolygonF short_line = zigzag_points(QPointF(0, 0), QPointF(9, 0));
        QCOMPARE(short_line.size(), 2);
        const QPolygonF line = zigzag_points(QPointF(0, 10), QPointF(40, 10));
        QCOMPARE(line.size(), 6);  // 5 steps: both ends and 4 shifted points
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(line[i].x(), 8.0 * i);
            QVERIFY(near(line[i].y(), 10.0 + (i % 2 == 1 ? 1.8 : -1.8)));
        }
        QCOMPARE(line.last(), QPointF(40, 10));
    }

    void value_badge_stays_inside() {
        const QSizeF widget(800.0, 300.0);
        // Near the right edge: 4 px inside.
        QRectF r = value_badge_rect(QPointF(790, 150), 50.0, 14.0, widget, 128.0);
        QCOMPARE(r.right(), 800.0 - 4.0);
        QCOMPARE(r.width(), 62.0);
        // Text 14 px high gives a badge of 20 px, yet text 10 px high gives 18 px below, so the
        // height is not the text plus a fixed margin.
        QCOMPARE(r.height(), 20.0);
        // Near the top: 2 px below it.
        r = value_badge_rect(QPointF(300, 5), 50.0, 10.0, widget, 128.0);
        QCOMPARE(r.top(), 2.0);
        QCOMPARE(r.height(), 18.0);
        // Never over the header column.
        r = value_badge_rect(QPointF(0, 150), 50.0, 10.0, widget, 128.0);
        // The header is 128 px wide and the badge keeps 2 px clear of it, although its anchor is
        // at x 0.
        QCOMPARE(r.left(), 130.0);
        QCOMPARE(r.bottom(), 150.0 - 8.0);
    }

    void labels() {
        QCOMPARE(seconds_label(1234.0), QStringLiteral("1.23秒"));
        QCOMPARE(seconds_label(-5.0), QStringLiteral("0.00秒"));
        QCOMPARE(fade_badge_label(FadeChannel::Audio, true), QStringLiteral("音量IN"));
        QCOMPARE(fade_badge_label(FadeChannel::Visual, false), QStringLiteral("映像OUT"));
        // A single clip gets no suffix, so its badge shows the bare value.
        QCOMPARE(multi_clip_badge_suffix(1), QString());
        QCOMPARE(multi_clip_badge_suffix(3), QStringLiteral(" / 3クリップ"));
    }
};

// Defines main(), so this file builds as its own test program. The moc output is included after it
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestTimelineEnvelope)
#include "tst_timeline_envelope.moc"
