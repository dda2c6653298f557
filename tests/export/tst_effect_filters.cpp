// Layer effect filter builders: the exact text of every builder for
// representative settings, the work surfaces and memory estimate, and one
// table that feeds each built filter to the real ffmpeg over a lavfi source.
#include "export/effect_filters.h"
#include "support/test_support.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace velmora;

namespace {

// Common starting layer for the tests. The id matters as well as the size: memory_estimate stores
// its time interval under "clip", so a different layer_id here would leave the effect rows without
// an interval. Fields not set here keep their LayerState defaults, and some expected texts depend
// on those, such as the 8 px shadow offset in drop_shadow_graph.
LayerState box(double width, double height, ClipKind kind = ClipKind::Video) {
    LayerState clip;
    clip.layer_id = QStringLiteral("clip");
    clip.kind = kind;
    clip.width = width;
    clip.height = height;
    clip.start_ms = 0;
    clip.end_ms = 1000;
    return clip;
}

// The height is left at its default, so a test whose result depends on it has to assign it
// afterwards, as rotation_square_counts_keyframes does.
KeyframeState key(std::int64_t time_ms, double x, double width = 20.0, double rotation = 0.0) {
    KeyframeState k;
    k.time_ms = time_ms;
    k.x = x;
    k.width = width;
    k.rotation = rotation;
    return k;
}

// Expression for x going from 0 at 0 s to 100 at 1 s. The outer test holds the first value before
// the first key, the middle branch is a straight line, and the last value holds from then on. At
// t=0.25 it gives 0+100*0.25/1 = 25. Times have six decimals and values four.
const QString TWO_KEYS = QStringLiteral(
    "if(lt(t,0.000000),0.0000,if(lte(t,1.000000),0.0000+(100.0000)*(t-0.000000)/1.000000,100.0000))");

// Identity mapping of the four corners. The frame first gets a transparent border of 2 px, so
// corner positions are counted inside that border: a 64 px wide input becomes W=68, and the right
// corners land at 2+1*(68-4) = 66. The crop removes the border again, which gives back the input
// size. The border lets the cubic interpolation fade the outer edge into transparency.
const QString PERSPECTIVE_SQUARE = QStringLiteral(
    "pad=w=iw+4:h=ih+4:x=2:y=2:color=black@0,format=rgba,perspective=x0='2+0.0000000000*(W-4)':y0='2+0.0000000000*(H-4)':"
    "x1='2+1.0000000000*(W-4)':y1='2+0.0000000000*(H-4)':x2='2+0.0000000000*(W-4)':y2='2+1.0000000000*(H-4)':"
    "x3='2+1.0000000000*(W-4)':y3='2+1.0000000000*(H-4)':sense=destination:eval=frame:interpolation=cubic,"
    "crop=w=iw-4:h=ih-4:x=2:y=2");

}  // namespace

// Qt Test calls the slot ending in _data first and then runs the slot of the same name once per
// row, so the two names must stay paired and the QFETCH types must match the addColumn types. The
// exact-text tests pin what the builders write; ffmpeg_accepts_filters at the end checks that
// ffmpeg can run such text. A change in a builder's wording therefore needs new expected strings
// here, and the last test tells whether the new wording is still valid.
class TestEffectFilters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyframe_expression_data() {
        QTest::addColumn<int>("keys");  // 0, 1 or 2 keyframes; 3: two at the same time
        QTest::addColumn<double>("offset");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("expression");
        QTest::newRow("plain value") << 0 << 0.0 << "t" << "12.5000";
        QTest::newRow("one keyframe holds") << 1 << 3.0 << "t" << "30.0000";
        QTest::newRow("two keyframes") << 2 << 0.0 << "t" << TWO_KEYS;
        // An offset of 1e-10 s would print as +0.000000, so the builder must treat it as zero and
        // leave the variable bare.
        QTest::newRow("tiny offset keeps bare variable") << 2 << 1e-10 << "t" << TWO_KEYS;
        // The offset is added to the variable wherever it occurs, while the key times stay as they
        // are. With 1.5 s, a frame at t=0 is already past the second key and gets 100.
        QTest::newRow("offset") << 2 << 1.5 << "t" << QString(TWO_KEYS).replace("(t", "((t+1.500000)").replace(",t", ",(t+1.500000)");
        // The replacements match the variable together with the character next to it, so the t
        // inside the function names lt and lte is left alone.
        QTest::newRow("variable name") << 2 << 0.0 << "T" << QString(TWO_KEYS).replace("t,", "T,").replace("(t-", "(T-");
        // Two keys at 1 s have a span of zero, and the divisor 0.001 stands in for it. At t=1 the
        // middle branch gives 0+100*0/0.001 = 0, and just after that the last branch gives 100, so
        // the value jumps without a division by zero.
        QTest::newRow("same time divides by 0.001")
            << 3 << 0.0 << "t"
            << "if(lt(t,1.000000),0.0000,if(lte(t,1.000000),0.0000+(100.0000)*(t-1.000000)/0.001000,100.0000))";
    }
    void keyframe_expression() {
        QFETCH(int, keys);
        QFETCH(double, offset);
        QFETCH(QString, variable);
        QFETCH(QString, expression);
        LayerState clip = box(100, 50);
        // The layer's own x must appear in the result just when there are no keyframes. A row with
        // keyframes that showed 12.5 would mean the static value leaked in.
        clip.x = 12.5;
        if (keys == 1) clip.keyframes = {key(500, 30.0)};
        // The builder has to order the keys by time itself. Taken as stored, the ramp would run
        // backwards from 1 s to 0 s.
        if (keys == 2) clip.keyframes = {key(1000, 100.0), key(0, 0.0)};  // stored out of order
        if (keys == 3) clip.keyframes = {key(1000, 0.0), key(1000, 100.0)};
        // The namespace is written out because inside this class the plain name means the test
        // slot, which hides the function.
        QCOMPARE(velmora::keyframe_expression(clip, "x", offset, variable), expression);
    }

    void bounded_dimension() {
        // The result is an even number from 2 to 16384. An input width of 63 at scale 0.5 gives
        // 31.5, half of that is 15.75, rounded up 16, and doubled 32. The commas sit inside the
        // expression, so a caller has to quote it within a filter option, as the bounded scale row
        // of ffmpeg_accepts_filters does.
        QCOMPARE(bounded_dimension_expression("iw", 0.5), QStringLiteral("max(2,min(16384,2*ceil(((iw)*0.5000000000)/2)))"));
        // A scale of zero is raised to 0.000001, and the lower bound then gives 2 px, so the
        // filter is not handed an empty size.
        QCOMPARE(bounded_dimension_expression("w", 0.0), QStringLiteral("max(2,min(16384,2*ceil(((w)*0.0000010000)/2)))"));
    }

    void perspective_data() {
        QTest::addColumn<bool>("enabled");
        // The bottom-left corner comes before the bottom-right one, so the list does not run
        // around the outline. A new row written in outline order would describe a crossed shape.
        QTest::addColumn<QList<double>>("corners");  // tl x, y, tr x, y, bl x, y, br x, y
        QTest::addColumn<QString>("filter");         // empty: none
        // Corners at their neutral places still produce the filter while the switch is on; the
        // builder does not drop the identity case.
        QTest::newRow("unit square") << true << QList<double>{0, 0, 1, 0, 0, 1, 1, 1} << PERSPECTIVE_SQUARE;
        QTest::newRow("switched off") << false << QList<double>{0, 0, 1, 0, 0, 1, 1, 1} << "";
        // Pulling the bottom-right corner to (0.2, 0.2) puts it inside the triangle of the other
        // three, so the outline bends inwards there. The crossed row instead swaps the two bottom
        // corners, which makes the left and right edges meet at (0.5, 0.5).
        QTest::newRow("concave") << true << QList<double>{0, 0, 1, 0, 0, 1, 0.2, 0.2} << "";
        QTest::newRow("crossed") << true << QList<double>{0, 0, 1, 0, 1, 1, 0, 1} << "";
        QTest::newRow("degenerate") << true << QList<double>{0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5} << "";
        // A convex square can be refused as well: sides of 0.05 leave 0.05*0.05 = 0.0025 of the
        // layer's area.
        QTest::newRow("too small") << true << QList<double>{0, 0, 0.05, 0, 0, 0.05, 0.05, 0.05} << "";
        QTest::newRow("not finite") << true << QList<double>{0, 0, std::nan(""), 0, 0, 1, 1, 1} << "";
    }
    void perspective() {
        QFETCH(bool, enabled);
        QFETCH(QList<double>, corners);
        QFETCH(QString, filter);
        LayerState clip = box(64, 36);
        clip.perspective_enabled = enabled;
        clip.perspective_tl_x = corners[0], clip.perspective_tl_y = corners[1];
        clip.perspective_tr_x = corners[2], clip.perspective_tr_y = corners[3];
        clip.perspective_bl_x = corners[4], clip.perspective_bl_y = corners[5];
        clip.perspective_br_x = corners[6], clip.perspective_br_y = corners[7];
        // Rows that expect no filter compare with an empty text, because value_or turns the
        // missing optional into one.
        QCOMPARE(ffmpeg_perspective_filter(clip).value_or(QString()), filter);
    }

    void rotation_square_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("anchor");
        QTest::addColumn<double>("width_ratio");
        QTest::addColumn<qint64>("side");
        // The side is twice the distance from the anchor to the farthest corner, so the layer fits
        // at any angle. From the centre that is hypot(200, 150) = 250, hence 500; from the
        // top-left corner it is hypot(400, 300) = 500, hence 1000.
        QTest::newRow("centre") << 400.0 << 300.0 << 0.5 << 1.0 << qint64(500);
        QTest::newRow("top-left anchor") << 400.0 << 300.0 << 0.0 << 1.0 << qint64(1000);
        // An anchor of -3 counts as 0, which is why this row matches the one above.
        QTest::newRow("anchor clamped") << 400.0 << 300.0 << -3.0 << 1.0 << qint64(1000);
        QTest::newRow("minimum") << 10.0 << 10.0 << 0.5 << 1.0 << qint64(32);
        // The width becomes 800 before the distance is taken: hypot(400, 150)*2 is about 854.4,
        // rounded up to the even 856. The minimum and maximum rows show the limits: a diagonal of
        // about 14 is raised to 32, and one of about 42426 is cut to 16384.
        QTest::newRow("ratio widens") << 400.0 << 300.0 << 0.5 << 2.0 << qint64(856);
        QTest::newRow("maximum") << 30000.0 << 30000.0 << 0.5 << 1.0 << qint64(16384);
    }
    void rotation_square() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, anchor);
        QFETCH(double, width_ratio);
        QFETCH(qint64, side);
        LayerState clip = box(width, height);
        clip.anchor_x = clip.anchor_y = anchor;
        QCOMPARE(rotation_canvas_size(clip, width_ratio, 1.0), side);
    }

    void rotation_square_counts_keyframes() {
        LayerState clip = box(10, 10);
        // The layer itself is 10x10 and would get the minimum side of 32. The keyframe grows it to
        // 400x300, and the canvas must hold the largest state, so 500 is expected.
        clip.keyframes = {key(0, 0, 400.0)};
        clip.keyframes[0].height = 300.0;
        QCOMPARE(rotation_canvas_size(clip), 500);
        QVERIFY(!state_has_rotation(clip));
        // Rotation counts by its size and not its sign, and a rotated keyframe is enough even when
        // the layer itself is not rotated. Values as small as 0.00005 count as none, both on the
        // keyframe and on the layer.
        clip.keyframes[0].rotation = -0.001;
        QVERIFY(state_has_rotation(clip));
        clip.keyframes[0].rotation = 0.00005;
        clip.rotation = 0.00005;
        QVERIFY(!state_has_rotation(clip));
    }

    void volume_filter_data() {
        QTest::addColumn<double>("volume");
        QTest::addColumn<bool>("keyed");
        QTest::addColumn<qint64>("offset_ms");
        QTest::addColumn<QString>("filter");
        // Gains are interpolated in decibels: 1.0 is 0 dB and 0.1 is 20*log10(0.1) = -20 dB.
        // Halfway, at t=0.5, the line gives -10 dB, and pow(10, -10/20) is about 0.316. Without
        // eval=frame the volume filter would evaluate the expression once and hold that gain.
        const QString keyed = QStringLiteral(
            "volume='pow(10,(if(lt(%1,0.000000),0.00000000,if(lte(%1,1.000000),0.00000000+(-20.00000000)*(%1-0.000000)/"
            "1.000000,-20.00000000)))/20)':eval=frame");
        QTest::newRow("plain gain") << 0.5 << false << qint64(0) << "volume=0.50000000";
        // A fixed gain is held between 0.001 and 4. The floor of 0.001 equals -60 dB, so a volume
        // of zero becomes very quiet instead of exact silence.
        QTest::newRow("gain above 4") << 9.0 << false << qint64(0) << "volume=4.00000000";
        QTest::newRow("gain floor") << 0.0 << false << qint64(0) << "volume=0.00100000";
        QTest::newRow("keyframes") << 1.0 << true << qint64(0) << keyed.arg("t");
        QTest::newRow("keyframes with offset") << 1.0 << true << qint64(1500) << keyed.arg("(t+1.500000)");
    }
    void volume_filter() {
        QFETCH(double, volume);
        QFETCH(bool, keyed);
        QFETCH(qint64, offset_ms);
        QFETCH(QString, filter);
        LayerState clip = box(10, 10, ClipKind::Audio);
        clip.volume = volume;
        // Stored in reverse time order, so these rows also require the builder to sort the audio
        // keys.
        if (keyed) clip.audio_keyframes = {AudioKeyframeState{1000, 0.1}, AudioKeyframeState{0, 1.0}};
        QCOMPARE(ffmpeg_audio_volume_filter(clip, offset_ms), filter);
    }

    void atempo_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QStringList>("filters");
        // The product of the stages is the requested rate, and each stage in these rows stays
        // between 0.5 and 2. A rate of 3 becomes 2*1.5, and 0.3 becomes 0.5*0.6. At rate 1 the
        // list is empty, so a caller must not join it into a chain without checking.
        QTest::newRow("unity") << 1.0 << QStringList{};
        QTest::newRow("3x") << 3.0 << QStringList{"atempo=2.00000000", "atempo=1.50000000"};
        QTest::newRow("quarter") << 0.25 << QStringList{"atempo=0.50000000", "atempo=0.50000000"};
        QTest::newRow("4x") << 4.0 << QStringList{"atempo=2.00000000", "atempo=2.00000000"};
        // The lowest rate is 0.25, so 0.1 gives the same two stages as the quarter row.
        QTest::newRow("below range clamps") << 0.1 << QStringList{"atempo=0.50000000", "atempo=0.50000000"};
        QTest::newRow("0.3") << 0.3 << QStringList{"atempo=0.50000000", "atempo=0.60000000"};
        QTest::newRow("1.5 single") << 1.5 << QStringList{"atempo=1.50000000"};
    }
    void atempo() {
        QFETCH(double, rate);
        QFETCH(QStringList, filters);
        QCOMPARE(atempo_filters(rate), filters);
    }

    void seek_and_audio_window() {
        VideoInfo media;
        media.timeline_origin_ms = 1200;
        // Seek positions are relative to the timeline origin, so the origin is added back:
        // 1200+500 = 1700. Without media information the position passes through unchanged.
        QCOMPARE(absolute_media_seek_ms(media, 500), 1700);
        QCOMPARE(absolute_media_seek_ms(std::nullopt, 500), 500);

        QVERIFY(!audio_stream_export_window(media, 0, 0, 2000, 1.0));  // no sound
        AudioStreamInfo late;
        late.start_time_ms = 500;
        AudioStreamInfo short_stream;
        short_stream.duration_ms = 1000;
        // The order gives the ordinals used below: 0 is the stream that ends at 1000 ms, 1 is the
        // one that starts at 500 ms.
        media.audio_streams = {short_stream, late};
        QVERIFY(!audio_stream_export_window(media, 1, 2000, 2000, 1.0));  // empty window
        // The fields are start, end and delay. The stream has no sound before 500 ms, so the
        // window starts there and the missing part becomes a delay in output time: 500/2.0 = 250.
        // The timeline origin of 1200 set above has no part in this. In the next check the rate
        // 0.1 is raised to 0.25, so the delay is 500/0.25 = 2000 and not 5000.
        QCOMPARE(*audio_stream_export_window(media, 1, 0, 2000, 2.0), (AudioStreamWindow{500, 2000, 250.0}));
        // An ordinal past the streams takes the last one.
        QCOMPARE(*audio_stream_export_window(media, 9, 0, 2000, 0.1), (AudioStreamWindow{500, 2000, 2000.0}));
        // The end is cut to the stream's length. No delay is needed, because the stream already
        // has sound at 200 ms.
        QCOMPARE(*audio_stream_export_window(media, 0, 200, 3000, 1.0), (AudioStreamWindow{200, 1000, 0.0}));
        QVERIFY(!audio_stream_export_window(media, 0, 1500, 3000, 1.0));  // the stream ended before
    }

    void blur_parameters_data() {
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::addColumn<double>("strength");
        QTest::addColumn<qint64>("radius");
        QTest::addColumn<qint64>("work_width");
        QTest::addColumn<qint64>("work_height");
        QTest::addColumn<double>("sigma");
        // The radius is 20 times the strength, so 0.55 gives 11. At that radius the blur runs on a
        // third of the canvas, 640x360. Sigma shrinks slightly more than the surface: a third of
        // the full 10.318915 would be 3.439638, while 3.403103 is expected, so new rows cannot be
        // worked out by plain division.
        QTest::newRow("default strength") << qint64(1920) << qint64(1080) << 0.55 << qint64(11) << qint64(640) << qint64(360) << 3.403103;
        QTest::newRow("radius 1") << qint64(1920) << qint64(1080) << 0.05 << qint64(1) << qint64(1280) << qint64(720) << 0.683401;
        // Halves round to the even number: 0.025*20 = 0.5 goes to 0 here, and 0.075*20 = 1.5 goes
        // to 2 in the next row. Radius 0 means no blur, with the full canvas and sigma 0.
        QTest::newRow("rounds to none") << qint64(1920) << qint64(1080) << 0.025 << qint64(0) << qint64(1920) << qint64(1080) << 0.0;
        QTest::newRow("rounds to 2") << qint64(1920) << qint64(1080) << 0.075 << qint64(2) << qint64(960) << qint64(540) << 0.979796;
        QTest::newRow("small canvas keeps full sigma") << qint64(320) << qint64(240) << 0.55 << qint64(11) << qint64(320)
                                                       << qint64(240) << 10.318915;
        // A canvas side of zero or below is raised to 2.
        QTest::newRow("sides at least 2") << qint64(0) << qint64(-5) << 1.0 << qint64(20) << qint64(2) << qint64(2) << 18.406521;
    }
    void blur_parameters() {
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        QFETCH(double, strength);
        QFETCH(qint64, radius);
        QFETCH(qint64, work_width);
        QFETCH(qint64, work_height);
        QFETCH(double, sigma);
        const BlurParameters p = background_blur_export_parameters(width, height, strength);
        QCOMPARE(p.radius, radius);
        QCOMPARE(p.work_width, work_width);
        QCOMPARE(p.work_height, work_height);
        // The expected values carry six decimals, so both sides are printed that way. QCOMPARE on
        // the raw doubles is much stricter and would reject the rounded table values.
        QCOMPARE(QString::asprintf("%.6f", p.sigma), QString::asprintf("%.6f", sigma));
    }

    void drop_shadow_parameters_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<QList<double>>("expected");  // scale, padding, sigma, width, height, output padding
        // The work size is the layer plus padding on both sides: 640+2*12 = 664 and 360+2*12 =
        // 384.
        QTest::newRow("640x360") << 640.0 << 360.0 << 0.0 << QList<double>{1, 12, 4.0, 664, 384, 12.0};
        // A large layer is blurred at half scale, so padding and sigma are halved too:
        // 3840*0.5+2*6 = 1932. Output padding is given in full-size pixels, 6/0.5 = 12, and stays
        // equal to the small layer's.
        QTest::newRow("3840x2160") << 3840.0 << 2160.0 << 0.0 << QList<double>{0.5, 6, 2.0, 1932, 1092, 12.0};
        // Rotating 400x300 around its centre needs a 500 px square.
        QTest::newRow("rotated") << 400.0 << 300.0 << 45.0 << QList<double>{1, 12, 4.0, 524, 524, 12.0};
    }
    void drop_shadow_parameters() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, rotation);
        QFETCH(QList<double>, expected);
        LayerState clip = box(width, height);
        clip.rotation = rotation;
        const DropShadowParameters p = drop_shadow_export_parameters(clip);
        QCOMPARE(p.scale, expected[0]);
        // The padding and sizes are converted because QCOMPARE wants both sides to have the same
        // type, and the table holds doubles.
        QCOMPARE(double(p.work_padding), expected[1]);
        QCOMPARE(p.work_sigma, expected[2]);
        QCOMPARE(double(p.work_width), expected[3]);
        QCOMPARE(double(p.work_height), expected[4]);
        QCOMPARE(p.output_padding, expected[5]);
    }

    void drop_shadow_graph_data() {
        QTest::addColumn<ClipKind>("kind");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<double>("blur");
        QTest::addColumn<double>("width");
        QTest::addColumn<QStringList>("graph");
        // The surface placed here starts with its padding, so the padding is subtracted from the
        // position; otherwise the shadow would sit 12 px too far right and down in the blurred
        // rows. The labels carry the 2 and 5 passed in by the test, which keeps them distinct when
        // several shadows share one graph.
        const QString overlay = QStringLiteral(
            "[base][seg2shadow5]overlay=x='(X)+(8.000000)-%1':y='(Y)+(8.000000)-%1':eval=frame:eof_action=pass:"
            "repeatlast=0:shortest=0:format=auto[seg2shadowcomp5]");
        // A filter label can be consumed once, so the source is split: one copy becomes the shadow
        // and the other stays as the picture drawn over it.
        const QString split = QStringLiteral("[src]split=2[seg2shadowfg5][seg2shadowsrc5]");
        QTest::newRow("text draws its own") << ClipKind::Text << true << 12.0 << 640.0 << QStringList{};
        QTest::newRow("off") << ClipKind::Video << false << 12.0 << 640.0 << QStringList{};
        // The mixer sets red, green and blue to zero and halves alpha, which leaves a black
        // silhouette. A blur of 0.01 is too small to matter, so padding and gblur are left out and
        // the subtracted padding is 0.
        QTest::newRow("sharp shadow") << ClipKind::Video << true << 0.01 << 640.0
                                      << QStringList{split,
                                                     "[seg2shadowsrc5]format=gbrap,colorchannelmixer=rr=0:gg=0:bb=0:aa=0.500000,"
                                                     "format=rgba[seg2shadow5]",
                                                     overlay.arg("0.000000")};
        // A blur of 12 gives padding 12 and sigma 4, so the 640x36 layer needs 664x60. In gbrap,
        // planes=8 selects the alpha plane; the colour is black throughout, so blurring it would
        // change nothing.
        QTest::newRow("blurred") << ClipKind::Image << true << 12.0 << 640.0
                                 << QStringList{split,
                                                "[seg2shadowsrc5]format=gbrap,colorchannelmixer=rr=0:gg=0:bb=0:aa=0.500000,"
                                                "pad=w=664:h=60:x=12:y=12:color=black@0:eval=frame,"
                                                "gblur=sigma=4.000000:sigmaV=4.000000:steps=2:planes=8,format=rgba[seg2shadow5]",
                                                overlay.arg("12.000000")};
        // Half scale turns 3840x36 into 1920x18, and with 6 px of padding into 1932x30. Scaling
        // back by 1/0.5 gives 3864x60, which is the layer plus 12 px on each side, so the overlay
        // subtracts the full-size 12 and not 6.
        QTest::newRow("reduced surface") << ClipKind::Shape << true << 12.0 << 3840.0
                                         << QStringList{split,
                                                        "[seg2shadowsrc5]format=gbrap,colorchannelmixer=rr=0:gg=0:bb=0:aa=0.500000,"
                                                        "scale=w='max(2,iw*0.5000000000)':h='max(2,ih*0.5000000000)':eval=frame,"
                                                        "pad=w=1932:h=30:x=6:y=6:color=black@0:eval=frame,"
                                                        "gblur=sigma=2.000000:sigmaV=2.000000:steps=2:planes=8,"
                                                        "scale=w='max(2,iw/0.5000000000)':h='max(2,ih/0.5000000000)':eval=frame,"
                                                        "format=rgba[seg2shadow5]",
                                                        overlay.arg("12.000000")};
    }
    void drop_shadow_graph() {
        QFETCH(ClipKind, kind);
        QFETCH(bool, enabled);
        QFETCH(double, blur);
        QFETCH(double, width);
        QFETCH(QStringList, graph);
        LayerState clip = box(width, 36, kind);
        clip.drop_shadow_enabled = enabled;
        clip.drop_shadow_blur = blur;
        // The first entry stands for a graph already under construction. The builder has to append
        // behind it, and mid(1) below compares just what was added.
        QStringList built{"existing"};
        const auto labels = append_drop_shadow_graph(built, {&clip, "src", "base", "X", "Y", 2, 5, "frame"});
        QCOMPARE(built.mid(1), graph);
        if (graph.isEmpty()) {
            // With no shadow the labels come back unchanged, so the caller can go on in the same
            // way in both cases: the first label is the background to draw on, the second the
            // picture to draw.
            QCOMPARE(labels, std::make_pair(QStringLiteral("base"), QStringLiteral("src")));
        } else {
            QCOMPARE(labels, std::make_pair(QStringLiteral("seg2shadowcomp5"), QStringLiteral("seg2shadowfg5")));
        }
    }

    void memory_estimate_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("color_nodes");
        QTest::addColumn<qint64>("blur_nodes");
        // The sum is a fixed 134217728 bytes plus 30965760 for the blur node. The next row has
        // three nodes, 3*30965760 = 92897280, with the fixed part counted once. With no nodes the
        // fixed part is dropped as well and the estimate is zero.
        QTest::newRow("one background blur") << "blur" << qint64(165183488) << qint64(0) << qint64(1);
        QTest::newRow("blur over three segments") << "blur_long" << qint64(134217728 + 92897280) << qint64(0) << qint64(3);
        QTest::newRow("colour adjustment") << "color" << qint64(134217728 + 1032192) << qint64(1) << qint64(0);
        // 640x360 shadow: work 664x384, aligned 704x384.
        QTest::newRow("drop shadow") << "shadow" << qint64(134217728 + 34062336) << qint64(0) << qint64(1);
        QTest::newRow("no effects") << "plain" << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("outside every segment") << "outside" << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("hidden clip") << "hidden" << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("track switched off") << "track_off" << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("no interval") << "no_interval" << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("text gets no colour or shadow") << "text" << qint64(0) << qint64(0) << qint64(0);
    }
    void memory_estimate() {
        QFETCH(QString, setup);
        QFETCH(qint64, bytes);
        QFETCH(qint64, color_nodes);
        QFETCH(qint64, blur_nodes);
        LayerState clip = box(640, 360, setup == "text" ? ClipKind::Text : ClipKind::Video);
        clip.track_id = "t1";
        TrackState track;
        track.track_id = "t1";
        track.video_enabled = setup != "track_off";
        // The map holds a pointer to the local track, which has to outlive the call to the
        // estimate.
        const QHash<QString, const TrackState *> tracks{{"t1", &track}};
        // The setups that expect zero because of visibility, track or time still have the blur
        // switched on, so the zero comes from the exclusion under test and not from a missing
        // effect.
        if (setup.startsWith("blur") || setup == "outside" || setup == "hidden" || setup == "track_off" || setup == "no_interval")
            clip.background_blur_enabled = true;
        if (setup == "color" || setup == "text") clip.color_contrast = 0.3;
        if (setup == "shadow" || setup == "text") clip.drop_shadow_enabled = true;
        if (setup == "hidden") clip.visible = false;
        QHash<QString, MsInterval> intervals;
        // The interval 1000 to 2000 touches the first and third segments at their edges. Touching
        // does not count as overlap, so one node is expected, while 0 to 3000 covers all three
        // segments.
        if (setup != "no_interval") intervals.insert("clip", setup == "blur_long" ? MsInterval{0, 3000} : MsInterval{1000, 2000});
        if (setup == "outside") intervals["clip"] = {5000, 6000};
        const std::vector<MsInterval> segments{{0, 1000}, {1000, 2000}, {2000, 3000}};
        const auto estimate = estimate_common_filter_memory({&clip}, intervals, segments, 1920, 1080, &tracks);
        QCOMPARE(estimate, (FilterMemoryEstimate{bytes, color_nodes, blur_nodes}));
        // Without segments nothing is rendered, so the result is the zero estimate whatever
        // effects the row has set.
        QCOMPARE(estimate_common_filter_memory({&clip}, intervals, {}, 1920, 1080), FilterMemoryEstimate{});
    }

    void color_adjustment_data() {
        QTest::addColumn<QList<double>>("values");  // brightness, contrast, saturation, temperature, tint
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // Full scale of the sample format. For limited-range 8-bit video minval is 16, so this is
        // 16*16-1 = 255; for 10 bits it is 16*64-1 = 1023. When minval is 0, maxval already is
        // full scale.
        const QString fs = "if(eq(minval,0),maxval,16*minval-1)";
        // A contrast of 0.0004 is too small to be worth a filter pass, so both lists stay empty.
        QTest::newRow("none") << QList<double>{0, 0.0004, 0, 0, 0} << QStringList{} << QStringList{};
        QTest::newRow("temperature") << QList<double>{0, 0, 0, 0.5, 0} << QStringList{}
                                     << QStringList{"colorchannelmixer=rr=1.070000:gg=0.980000:bb=0.930000:aa=1.000000"};
        // Saturation scales the distance from neutral chroma, (fs+1)/2, which is 128 for 8 bits.
        // With a factor of 1+0.5 a sample of 168 becomes 40*1.5+128 = 188. Brightness and contrast
        // leave chroma alone and change y instead.
        QTest::newRow("saturation only")
            << QList<double>{0, 0, 0.5, 0, 0}
            << QStringList{QString("lutyuv=y='val':u='min(max((val-(((%1)+1)/2))*1.50000000+(((%1)+1)/2),0),(%1))':"
                                   "v='min(max((val-(((%1)+1)/2))*1.50000000+(((%1)+1)/2),0),(%1))':a='val'")
                               .arg(fs)}
            << QStringList{};
        // Contrast 5 counts as 1 and gives the gain 1.75; tint -9 counts as -1. Brightness 0.25
        // adds 0.15 of full scale. For an 8-bit sample of 100 that is (100-127.5)*1.75+127.5+38.25
        // = 117.625, and the outer min and max keep brighter samples from passing 255.
        QTest::newRow("brightness and contrast clamp")
            << QList<double>{0.25, 5.0, 0, 0, -9}
            << QStringList{QString("lutyuv=y='min(max((val-(%1)/2)*1.75000000+(%1)/2+0.15000000*(%1),0),(%1))':u='val':v='val':a='val'")
                               .arg(fs)}
            << QStringList{"colorchannelmixer=rr=0.930000:gg=1.100000:bb=0.930000:aa=1.000000"};
        QTest::newRow("unreadable is zero") << QList<double>{std::nan(""), 0, 0, 0, 0} << QStringList{} << QStringList{};
    }
    void color_adjustment() {
        QFETCH(QList<double>, values);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        LayerState clip = box(64, 36);
        clip.color_brightness = values[0];
        clip.color_contrast = values[1];
        clip.color_saturation = values[2];
        clip.color_temperature = values[3];
        clip.color_tint = values[4];
        // The first list works on YUV samples and the second on RGB channels, so a caller has to
        // put the format change between them, as the colour row of ffmpeg_accepts_filters does.
        const auto [b, a] = ffmpeg_color_adjustment_filters(clip);
        QCOMPARE(b, before);
        QCOMPARE(a, after);
    }

    void chroma_key_data() {
        QTest::addColumn<QString>("color");
        QTest::addColumn<double>("spill");
        QTest::addColumn<QStringList>("filters");
        const QString key = "chromakey=0x%1:0.131522:0.018385";
        // The spill setting is spread over the channels: the key colour loses two thirds of it and
        // each other channel gains one third. A spill of 0.1 gives -0.066667 and 0.033333. The key
        // runs on yuva444p, which has alpha and full-size chroma, and the change to rgba has to
        // come before despill, which works on RGB.
        QTest::newRow("defaults") << "#00ff00" << 0.1
                                  << QStringList{"format=yuva444p", key.arg("00FF00"), "format=rgba",
                                                 "despill=type=green:mix=0.500000:expand=0:red=0.033333:green=-0.066667:"
                                                 "blue=0.033333:brightness=0:alpha=0"};
        // The despill filter knows green and blue screens, so a red key is cut out without it even
        // though the spill is not zero.
        QTest::newRow("red key has no despill") << "#FF0000" << 0.1 << QStringList{"format=yuva444p", key.arg("FF0000"), "format=rgba"};
        QTest::newRow("blue key") << "#0000ff" << 0.3
                                  << QStringList{"format=yuva444p", key.arg("0000FF"), "format=rgba",
                                                 "despill=type=blue:mix=0.500000:expand=0:red=0.100000:green=0.100000:"
                                                 "blue=-0.200000:brightness=0:alpha=0"};
        QTest::newRow("no spill") << "#00ff00" << 0.0 << QStringList{"format=yuva444p", key.arg("00FF00"), "format=rgba"};
        // A colour text that would end the option and start another filter
        // is no colour: the key falls back to green.
        QTest::newRow("hostile colour text") << "#00ff00:0.9,split" << 0.0
                                             << QStringList{"format=yuva444p", key.arg("00FF00"), "format=rgba"};
        QTest::newRow("empty colour") << "" << 0.0 << QStringList{"format=yuva444p", key.arg("00FF00"), "format=rgba"};
    }
    void chroma_key() {
        QFETCH(QString, color);
        QFETCH(double, spill);
        QFETCH(QStringList, filters);
        LayerState clip = box(64, 36);
        clip.chroma_key_enabled = true;
        clip.chroma_key_color = color;
        clip.chroma_key_spill = spill;
        QCOMPARE(ffmpeg_chroma_key_filters(clip), filters);
        clip.chroma_key_enabled = false;
        QCOMPARE(ffmpeg_chroma_key_filters(clip), QStringList{});
    }

    void chroma_values_fall_back() {
        // A value that is not a number takes the given fallback, while a number out of range is
        // clamped to the nearest limit instead.
        QCOMPARE(clamp_chroma_value(std::nan(""), 0.4), 0.4);
        QCOMPARE(clamp_chroma_value(7.0, 0.4), 1.0);
        // Colour names are accepted, and the result is lower-case hex. The filter text above
        // writes the same colour in upper case.
        QCOMPARE(normalized_chroma_color("red"), QStringLiteral("#ff0000"));
        QCOMPARE(normalized_chroma_color("#ABCDEF"), QStringLiteral("#abcdef"));
    }

    void output_filters_data() {
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<QString>("fps");
        QTest::addColumn<QString>("pixel_format");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<bool>("composite_in_bt709");
        // setparams labels the frames without touching the pixels. It therefore stands last, after
        // the conversion that makes the labels true.
        const QString params = "setparams=range=limited:color_primaries=bt709:color_trc=bt709:colorspace=bt709";
        // Y'CbCr outputs are converted with the coefficients they are tagged with.
        const QString to_709 = "scale=in_color_matrix=bt709:in_range=tv:out_color_matrix=bt709:out_range=tv";
        // The picture is fitted inside the target without distortion and centred on bars. The
        // sequence rate comes from the 30000 and 1001 handed over by the test.
        QTest::newRow("fixed size") << "1280×720" << "シーケンス" << "yuv420p"
                                    << QStringList{"scale=1280:720:force_original_aspect_ratio=decrease",
                                                   "pad=1280:720:(ow-iw)/2:(oh-ih)/2", "fps=30000/1001", to_709, "format=yuv420p", params}
                                    << false;
        QTest::newRow("sequence size pads odd canvas") << "シーケンスの解像度" << "25 fps" << "yuv420p"
                                                       << QStringList{"pad=ceil(iw/2)*2:ceil(ih/2)*2:0:0", "fps=25/1",
                                                                      to_709, "format=yuv420p", params} << false;
        // The pixel format is recognised whatever its case, for padding and for conversion, yet
        // written to the filter as given.
        QTest::newRow("4:2:2 pads too") << "キャンバス" << "シーケンス" << "YUV422P10LE"
                                        << QStringList{"pad=ceil(iw/2)*2:ceil(ih/2)*2:0:0", "fps=30000/1001",
                                                       to_709, "format=YUV422P10LE", params} << false;
        QTest::newRow("no format no pad") << "シーケンスの解像度" << "シーケンス" << ""
                                          << QStringList{"fps=30000/1001", params} << false;
        QTest::newRow("RGB output is not converted") << "シーケンスの解像度" << "シーケンス" << "gbrp10le"
                                                     << QStringList{"fps=30000/1001", "format=gbrp10le", params} << false;
        // The odd source size 1919x1079 is raised to the even 1920x1080, and 12.5 frames per
        // second becomes the fraction 25/2.
        QTest::newRow("source size and rate") << "元動画" << "元動画" << "yuv420p"
                                              << QStringList{"scale=1920:1080:force_original_aspect_ratio=decrease",
                                                             "pad=1920:1080:(ow-iw)/2:(oh-ih)/2", "fps=25/2",
                                                             to_709, "format=yuv420p", params} << false;
        // A 4:2:0 composite is BT.709 already: no frame is copied by a
        // conversion to the same coefficients.
        QTest::newRow("BT.709 composite") << "1280×720" << "シーケンス" << "yuv420p"
                                          << QStringList{"scale=1280:720:force_original_aspect_ratio=decrease",
                                                         "pad=1280:720:(ow-iw)/2:(oh-ih)/2", "fps=30000/1001",
                                                         "format=yuv420p", params} << true;
    }
    void output_filters() {
        QFETCH(QString, resolution);
        QFETCH(QString, fps);
        QFETCH(QString, pixel_format);
        QFETCH(QStringList, filters);
        QFETCH(bool, composite_in_bt709);
        VideoInfo reference;
        reference.width = 1919;
        reference.height = 1079;
        reference.fps = 12.5;
        QCOMPARE(video_output_filters({resolution, fps, pixel_format, reference, 30000, 1001, composite_in_bt709}), filters);
    }

    // Every builder's text once through ffmpeg's parser and filters, so a
    // syntax fault (quoting, option names, expressions) shows.
    void ffmpeg_accepts_filters_data() {
        QTest::addColumn<QString>("graph");  // filter_complex over [0:v] (rgba, 63x35) and [1:a]
        LayerState keyed = box(63, 35);
        // The last key at 200 ms lies inside the 0.3 s source, so ffmpeg evaluates both the ramp
        // and the held value after it. The odd 63x35 frame also exercises the even-size rounding.
        keyed.keyframes = {key(0, 0.0, 10.0, 0.0), key(200, 20.0, 40.0, 30.0)};
        LayerState rotated = keyed;
        rotated.rotation = 10;
        LayerState perspective = box(63, 35);
        perspective.perspective_enabled = true;
        perspective.perspective_tr_y = 0.2;
        perspective.perspective_br_x = 0.8;
        LayerState colour = box(63, 35);
        colour.color_brightness = 0.2;
        colour.color_contrast = -0.4;
        colour.color_saturation = 0.6;
        colour.color_temperature = -0.3;
        colour.color_tint = 0.2;
        LayerState chroma = box(63, 35);
        chroma.chroma_key_enabled = true;
        LayerState blue_key = chroma;
        blue_key.chroma_key_color = "#1020f0";
        LayerState sound = box(10, 10, ClipKind::Audio);
        sound.audio_keyframes = {AudioKeyframeState{0, 1.0}, AudioKeyframeState{150, 0.2}};
        const auto [before, after] = ffmpeg_color_adjustment_filters(colour);
        const QString x = velmora::keyframe_expression(keyed, "x", 0.04);
        // The keyframe expression is nested inside the size bound, which checks that the brackets
        // of both still match once combined.
        const QString w = bounded_dimension_expression(velmora::keyframe_expression(keyed, "width"), 1.5);
        const QString a = velmora::keyframe_expression(rotated, "rotation", 0.0);
        QTest::newRow("keyframed overlay") << QString("[0:v]split[a][b];[a][b]overlay=x='%1':y=0:eval=frame").arg(x);
        QTest::newRow("bounded scale") << QString("[0:v]scale=w='%1':h=-2:eval=frame").arg(w);
        // The filter takes radians while the layer stores degrees, hence PI/180. The canvas side
        // is a fixed number that has to hold the layer over the whole animation.
        QTest::newRow("keyframed rotation") << QString("[0:v]rotate=a='(%1)*PI/180':ow=%2:oh=%2:c=none")
                                                   .arg(a)
                                                   .arg(rotation_canvas_size(rotated));
        QTest::newRow("perspective") << "[0:v]" + *ffmpeg_perspective_filter(perspective);
        // The luma and chroma steps need a YUV format before them and the channel mixer needs RGB
        // after them.
        QTest::newRow("colour") << "[0:v]format=yuv420p," + (before + QStringList{"format=rgba"} + after).join(',');
        QTest::newRow("chroma key") << "[0:v]" + ffmpeg_chroma_key_filters(chroma).join(',');
        QTest::newRow("blue chroma key") << "[0:v]" + ffmpeg_chroma_key_filters(blue_key).join(',');
        // Keeps the 63x35 size, so the padding has work to do: ceil(63/2)*2 = 64 and ceil(35/2)*2
        // = 36.
        QTest::newRow("output chain") << "[0:v]" + video_output_filters({"シーケンスの解像度", "元動画", "yuv420p", VideoInfo{}, 25, 1}).join(',');
        QTest::newRow("output chain scaled") << "[0:v]" + video_output_filters({"640x360", "59.94 fps", "yuv422p10le", {}, 25, 1}).join(',');
        const BlurParameters blur = background_blur_export_parameters(63, 35, 0.55);
        QTest::newRow("background blur surface")
            << QString("[0:v]scale=%1:%2,gblur=sigma=%3:steps=2").arg(blur.work_width).arg(blur.work_height).arg(blur.sigma);
        QTest::newRow("volume keyframes") << "[1:a]" + ffmpeg_audio_volume_filter(sound, 40);
        QTest::newRow("volume plain") << "[1:a]" + ffmpeg_audio_volume_filter(box(1, 1, ClipKind::Audio), 0);
        QTest::newRow("atempo chain") << "[1:a]" + atempo_filters(0.3).join(',');
        for (const ClipKind kind : {ClipKind::Video, ClipKind::Shape}) {
            // The wide shape is there to reach the half-scale surface, as the 3840 px layer does
            // in drop_shadow_graph. The layer's width decides this, not the frame's, so the same
            // small source serves both kinds.
            LayerState shadowed = box(kind == ClipKind::Video ? 63 : 4000, 35, kind);
            shadowed.drop_shadow_enabled = true;
            shadowed.drop_shadow_blur = 6;
            // The builder expects both input labels to exist, so they are made first. The base is
            // 64 px larger each way to leave room for the shadow beside the picture.
            QStringList graph{"[0:v]split[src][base0]", "[base0]pad=iw+64:ih+64[base]"};
            const auto labels = append_drop_shadow_graph(graph, {&shadowed, "src", "base", "4", "5", 0, 1, "frame"});
            // Draws the picture over the shadowed background with the two returned labels. The
            // output has no label, so ffmpeg maps it to the null output.
            graph << QString("[%1][%2]overlay=x=4:y=5").arg(labels.first, labels.second);
            QTest::newRow(qPrintable("drop shadow " + clip_kind_name(kind))) << graph.join(';');
        }
    }
    void ffmpeg_accepts_filters() {
        if (testing::find_program("ffmpeg").isEmpty()) QSKIP("ffmpeg is needed");
        QFETCH(QString, graph);
        // Two generated inputs, so no media file is needed: input 0 is the picture and input 1 the
        // tone. The null output decodes and filters the frames and then discards them.
        const QStringList args{"-f", "lavfi", "-i", "color=c=red:size=63x35:rate=25:duration=0.3,format=rgba",
                               "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=0.3",
                               "-filter_complex", graph, "-f", "null", "-"};
        QString error;
        // The graph is part of the message, since ffmpeg's own error seldom shows which text it
        // was given.
        QVERIFY2(testing::run_ffmpeg(args, &error), qPrintable(graph + "\n" + error));
    }
};

// No window system is needed. The moc include below has to stay, because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestEffectFilters)
#include "tst_effect_filters.moc"
