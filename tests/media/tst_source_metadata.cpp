// What a saved clip tells about its source before it is probed (the
// placeholder a restored clip shows at once) and the waveform cache key.

#include "media/source_metadata.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::media;

// The table slot feeds saved clip values to placeholder_media_info without opening a media file,
// and the last slot checks the waveform key as plain text.
class TestSourceMetadata : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this slot with placeholder_from_the_saved_clip by the "_data" ending, so both
    // must be renamed together. Values in a row must follow the column order and match the column
    // types exactly, which is why integers are wrapped in qint64().
    void placeholder_from_the_saved_clip_data() {
        QTest::addColumn<ClipKind>("clip_kind");
        QTest::addColumn<QString>("probe_kind");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<QList<qint64>>("crops");  // left, top, right, bottom
        QTest::addColumn<QList<qint64>>("timing");  // source duration, in, out, start, end
        QTest::addColumn<double>("rate");
        // May be negative in a row; the check clamps it to 0.
        QTest::addColumn<qint64>("stream");
        QTest::addColumn<qint64>("duration_ms");
        QTest::addColumn<qint64>("source_width");
        QTest::addColumn<qint64>("source_height");
        // Number of audio streams the placeholder must list, 0 or 1 in these rows.
        QTest::addColumn<int>("streams");
        // 640.5 rounds to 640 (halves to even), plus 10 + 10 of crop.
        QTest::newRow("fractional width and crops")
            << ClipKind::Video << QStringLiteral("video") << 640.5 << 360.0 << QList<qint64>{10, 0, 10, 0}
            << QList<qint64>{4000, 0, 4000, 0, 4000} << 1.0 << qint64(1) << qint64(4000) << qint64(660) << qint64(360) << 1;
        // 641.5 lies between 641 and 642 and goes to the even 642. 359.5 goes to 360 in the same
        // way, and the crops 3 + 4 bring the height to 367.
        QTest::newRow("641.5 rounds up to 642") << ClipKind::Video << QStringLiteral("video") << 641.5 << 359.5
                                               << QList<qint64>{0, 3, 0, 4} << QList<qint64>{1000, 0, 1000, 0, 1000}
                                               << 1.0 << qint64(0) << qint64(1000) << qint64(642) << qint64(367) << 1;
        // 0.4 rounds to 0 and 1.0 stays 1, and both are raised to the minimum of 2. If the crops
        // of -5 were added, they would pull the sizes below zero before that.
        QTest::newRow("negative crops count as none, tiny sizes become 2")
            << ClipKind::Video << QStringLiteral("video") << 0.4 << 1.0 << QList<qint64>{-5, -5, -5, -5}
            << QList<qint64>{1000, 0, 1000, 0, 1000} << 1.0 << qint64(0) << qint64(1000) << qint64(2) << qint64(2) << 1;
        // No saved source values: in 1000 plus 3000 ms played at 1.5.
        QTest::newRow("span at rate 1.5") << ClipKind::Video << QStringLiteral("video") << 100.0 << 100.0
                                          << QList<qint64>{0, 0, 0, 0} << QList<qint64>{0, 1000, 0, 2000, 5000} << 1.5
                                          << qint64(0) << qint64(5500) << qint64(100) << qint64(100) << 1;
        // The candidates are a saved duration of 800, an out point of 9000 and a span of 500, and
        // the largest wins. The size of 100 x 100 is ignored for an audio source, and stream -3
        // becomes 0.
        QTest::newRow("saved out point is the longest") << ClipKind::Audio << QStringLiteral("audio") << 100.0 << 100.0
                                                      << QList<qint64>{0, 0, 0, 0} << QList<qint64>{800, 0, 9000, 0, 500}
                                                      << 1.0 << qint64(-3) << qint64(9000) << qint64(0) << qint64(0) << 1;
        // The duration has a floor of 1 ms, so code that divides by it does not meet zero.
        QTest::newRow("nothing saved is 1 ms") << ClipKind::Audio << QStringLiteral("audio") << 0.0 << 0.0
                                             << QList<qint64>{0, 0, 0, 0} << QList<qint64>{0, 0, 0, 0, 0} << 1.0
                                             << qint64(0) << qint64(1) << qint64(0) << qint64(0) << 1;
        // The probe kind is video, so the size is kept, but the clip kind is Image and that alone
        // removes the audio stream. The duration of 1000 comes from the span on the timeline.
        QTest::newRow("an image has no sound") << ClipKind::Image << QStringLiteral("video") << 50.0 << 40.0
                                             << QList<qint64>{0, 0, 0, 0} << QList<qint64>{0, 0, 0, 0, 1000} << 1.0
                                             << qint64(0) << qint64(1000) << qint64(50) << qint64(40) << 0;
    }
    void placeholder_from_the_saved_clip() {
        QFETCH(ClipKind, clip_kind);
        QFETCH(QString, probe_kind);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(QList<qint64>, crops);
        QFETCH(QList<qint64>, timing);
        QFETCH(double, rate);
        QFETCH(qint64, stream);
        QFETCH(qint64, duration_ms);
        QFETCH(qint64, source_width);
        QFETCH(qint64, source_height);
        QFETCH(int, streams);
        // Fields not set here keep the defaults of LayerState, so a row varies just the values in
        // its columns.
        LayerState state;
        state.kind = clip_kind;
        state.width = width;
        state.height = height;
        // The list positions follow the order given at the crops column; the timing list below
        // works in the same way.
        state.crop_left = crops[0];
        state.crop_top = crops[1];
        state.crop_right = crops[2];
        state.crop_bottom = crops[3];
        state.source_duration_ms = timing[0];
        state.source_in_ms = timing[1];
        state.source_out_ms = timing[2];
        state.start_ms = timing[3];
        state.end_ms = timing[4];
        state.playback_rate = rate;
        state.selected_audio_stream = stream;
        // The last two arguments are the numerator and denominator of the frame rate, 30000 / 1001
        // or about 29.97 frames per second.
        const VideoInfo info = placeholder_media_info(state, probe_kind, 30000, 1001);
        QCOMPARE(info.duration_ms, duration_ms);
        QCOMPARE(info.width, source_width);
        QCOMPARE(info.height, source_height);
        // An audio source has no frames, so its rate must be 0 and not the rate passed in.
        QCOMPARE(info.fps, probe_kind == u"audio" ? 0.0 : 30000.0 / 1001.0);
        QCOMPARE(int(info.audio_streams.size()), streams);
        QCOMPARE(info.has_audio, streams > 0);
        // The image row has an empty stream list, so reading element 0 without this guard would be
        // out of range.
        if (streams) {
            // The template argument is spelled out because 0 is an int and stream a qint64, and
            // std::max cannot deduce one type from both.
            QCOMPARE(info.audio_streams[0].ordinal, std::max<qint64>(0, stream));
            QCOMPARE(info.audio_streams[0].stream_index, std::max<qint64>(0, stream));
            QCOMPARE(info.audio_streams[0].duration_ms, duration_ms);
        }
    }

    void waveform_key_names_stream_file_state_and_start() {
        // Main fields are joined by "::" and the two file state numbers by a single ":". A
        // negative start keeps its sign. The leading text is part of the key, so changing it makes
        // keys stored earlier stop matching.
        QCOMPARE(waveform_cache_key_text(QStringLiteral("/m/a.mp4"), 2, 1234, 99, -40),
                 QStringLiteral("waveform-alignment-v2::/m/a.mp4::2::1234:99::audio-start=-40"));
        // A negative stream number is written as 0, so it shares its key with stream 0 of the same
        // file.
        QCOMPARE(waveform_cache_key_text(QStringLiteral("/m/a.mp4"), -1, 0, 0, 0),
                 QStringLiteral("waveform-alignment-v2::/m/a.mp4::0::0:0::audio-start=0"));
    }
};

// Unlike the guiless main, QTEST_MAIN creates a GUI or widgets application when those modules are
// linked, which needs a usable Qt platform plugin at run time.
QTEST_MAIN(TestSourceMetadata)
#include "tst_source_metadata.moc"
