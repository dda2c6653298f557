// Reading ffprobe's JSON answer into VideoInfo: origins, durations, audio
// stream records, rotation, display size and source timecode mode.
#include "core/errors.h"
#include "core/json.h"
#include "media/media.h"

#include <QTest>

using namespace velmora;
using namespace velmora::media;

namespace {

// Parses the literal and converts it in one step. A RuntimeError from either step passes through
// to the caller, which failure() relies on; the default kind suits the tests that look at picture
// data.
VideoInfo read(const char *json, ProbeKind kind = ProbeKind::Video) {
    return _media_info_from_probe_payload(json_parse(std::string_view(json)), kind);
}

// Turns a refusal into its message so that a test can compare it as plain text. When read()
// succeeds the marker string comes back instead, so a missing refusal shows up as a text mismatch.
// Exceptions of other types are not caught and end the running test as unexpected.
QString failure(const char *json, ProbeKind kind = ProbeKind::Video) {
    try {
        read(json, kind);
    } catch (const RuntimeError &e) {
        return e.message();
    }
    return QStringLiteral("<no failure>");
}

}  // namespace

// Qt Test runs the private slots; a slot with a partner named like it plus _data is called once
// per row of the table that the partner fills. A new case is therefore mostly a new row, whose
// values must follow the order of the addColumn calls, with the same types that QFETCH asks for.
class TestProbePayload : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // --- number readers -------------------------------------------------

    void seconds_to_ms_data() {
        // Holds JSON source, not the decoded value: "\"1.5\"" is a JSON string and 2.5 a JSON
        // number, and both forms have to be read as seconds.
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("ms");
        QTest::newRow("text") << "\"1.5\"" << true << qint64(1500);
        QTest::newRow("blanks") << "\" 2 \"" << true << qint64(2000);
        QTest::newRow("number") << "2.5" << true << qint64(2500);
        QTest::newRow("integer") << "3" << true << qint64(3000);
        // Ties go to the even millisecond: 0.0005 s is 0.5 ms and becomes 0, while 0.0015 s in the
        // next row is 1.5 ms and becomes 2. Plain half-up rounding would give 1 here.
        QTest::newRow("half to even down") << "\"0.0005\"" << true << qint64(0);
        QTest::newRow("half to even up") << "\"0.0015\"" << true << qint64(2);
        QTest::newRow("exponent") << "\"1e3\"" << true << qint64(1000000);
        QTest::newRow("negative") << "\"-0.25\"" << true << qint64(-250);
        // From here on the rows expect no value at all. Their ms is filler that the test does not
        // look at, so 0 here does not mean a length of zero.
        QTest::newRow("n/a") << "\"N/A\"" << false << qint64(0);
        QTest::newRow("inf") << "\"INF\"" << false << qint64(0);
        QTest::newRow("minus inf") << "\"-inf\"" << false << qint64(0);
        QTest::newRow("nan") << "\"NaN\"" << false << qint64(0);
        QTest::newRow("infinity word") << "\"infinity\"" << false << qint64(0);
        QTest::newRow("empty") << "\"  \"" << false << qint64(0);
        QTest::newRow("word") << "\"abc\"" << false << qint64(0);
        QTest::newRow("null") << "null" << false << qint64(0);
        // A JSON true must not slip through as the number 1, which would read as 1000 ms.
        QTest::newRow("bool") << "true" << false << qint64(0);
    }
    void seconds_to_ms() {
        QFETCH(QString, json);
        QFETCH(bool, valid);
        QFETCH(qint64, ms);
        const auto value = _probe_seconds_to_ms(json_parse(json));
        // QCOMPARE leaves the function when it fails, so the next line dereferences the optional
        // only when it is known to hold a value.
        QCOMPARE(value.has_value(), valid);
        if (valid) QCOMPARE(qint64(*value), ms);
    }

    void duration_tag_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("ms");
        QTest::newRow("matroska") << "00:00:10.500000000" << true << qint64(10500);
        QTest::newRow("no fraction") << " 01:00:00 " << true << qint64(3600000);
        // The sign covers the whole time and not just the hours: minus 1.5 s gives -1500.
        QTest::newRow("negative") << "-00:00:01.5" << true << qint64(-1500);
        // Minutes and seconds may exceed 59 in this reader: 99 * 60 + 99 = 6039 s. The timecode
        // labels further down are stricter and drop a minute field of 60.
        QTest::newRow("fields not limited") << "0:99:99" << true << qint64(6039000);
        QTest::newRow("many hour digits") << "123:00:00" << true << qint64(442800000);
        // Minutes need two digits, although a single hour digit is accepted in the "0:99:99" row.
        QTest::newRow("one digit minutes") << "1:2:03" << false << qint64(0);
        // A dot has to be followed by at least one digit; the tag is rejected as a whole instead
        // of being read as 1 s.
        QTest::newRow("dot without digits") << "00:00:01." << false << qint64(0);
        QTest::newRow("word") << "ten seconds" << false << qint64(0);
        QTest::newRow("trailing") << "00:00:01.0x" << false << qint64(0);
    }
    void duration_tag() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, ms);
        // The text is wrapped directly as a JSON value, so the rows need no inner quotes, unlike
        // those of seconds_to_ms.
        const auto value = _probe_duration_tag_to_ms(json_from(text));
        QCOMPARE(value.has_value(), valid);
        if (valid) QCOMPARE(qint64(*value), ms);
    }

    void stream_duration_data() {
        QTest::addColumn<QString>("stream");
        QTest::addColumn<QString>("time_base");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("ms");
        QTest::newRow("duration") << R"({"duration":"2.000"})" << "1/1000" << true << qint64(2000);
        // A readable duration wins even when it is zero. Falling through to the time stamps would
        // give 900 * 1/90 = 10 s instead of 0.
        QTest::newRow("zero duration taken") << R"({"duration":"0","duration_ts":900})" << "1/90" << true << qint64(0);
        QTest::newRow("negative duration taken") << R"({"duration":"-1"})" << "" << true << qint64(-1000);
        // With an unreadable duration the time stamps are next: 900000 ticks of 1/90000 s are 10
        // s.
        QTest::newRow("timestamps") << R"({"duration":"N/A","duration_ts":900000})" << "1/90000" << true << qint64(10000);
        // 1001 / 30000 s is 33.37 ms, rounded to 33. The tick count may be a JSON string as well
        // as a number.
        QTest::newRow("timestamps as text") << R"({"duration_ts":"1001"})" << "1/30000" << true << qint64(33);
        // One tick of 1/2000 s is exactly 0.5 ms, so the time stamp path shares the tie rule of
        // the seconds reader and gives 0.
        QTest::newRow("timestamps half to even") << R"({"duration_ts":"1"})" << "1/2000" << true << qint64(0);
        // The third source, the duration tag, is reached once both the duration and the time
        // stamps have yielded nothing.
        QTest::newRow("timestamps N/A then tag") << R"({"duration_ts":"N/A","tags":{"DURATION":"00:00:01.000"}})" << "1/1000"
                                                << true << qint64(1000);
        // A 0/0 time base makes the tick count unusable, so the tag supplies 2000. This row also
        // shows that the lower-case tag key is accepted.
        QTest::newRow("zero time base skipped") << R"({"duration_ts":5,"tags":{"duration":"00:00:02"}})" << "0/0" << true
                                               << qint64(2000);
        QTest::newRow("dash time base skipped") << R"({"duration_ts":5})" << "-" << false << qint64(0);
        // A zero denominator must lead to no value and not to a division; with no tag to fall back
        // on, the result is empty.
        QTest::newRow("zero denominator skipped") << R"({"duration_ts":5})" << "1/0" << false << qint64(0);
        // Once a DURATION tag is found its text settles the matter: "bad" gives no value, and the
        // readable 3 s under the lower-case key is not tried.
        QTest::newRow("first DURATION tag decides") << R"({"tags":{"DURATION":"bad","duration":"00:00:03"}})" << ""
                                                   << false << qint64(0);
        // An array that merely contains the word must not be searched as if it were the tag
        // object.
        QTest::newRow("tags not an object") << R"({"tags":["DURATION"]})" << "" << false << qint64(0);
        QTest::newRow("nothing") << R"({})" << "1/1000" << false << qint64(0);
    }
    void stream_duration() {
        QFETCH(QString, stream);
        QFETCH(QString, time_base);
        QFETCH(bool, valid);
        QFETCH(qint64, ms);
        // The time base is passed separately and not taken from the stream object, which is why it
        // has a column of its own.
        const auto value = _probe_stream_duration_ms(json_parse(stream), time_base);
        QCOMPARE(value.has_value(), valid);
        if (valid) QCOMPARE(qint64(*value), ms);
    }

    // --- origin and duration ------------------------------------------------

    void material_clock_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("origin");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("audio_start");  // first audio stream's start, -1 when none
        QTest::addColumn<qint64>("audio_duration");
        // The kinds travel through the table as int and are cast back to ProbeKind in the test.
        const int video = int(ProbeKind::Video), audio = int(ProbeKind::Audio);
        // Stream starts are given relative to the origin, so audio at 1.000 s lands on 0. The
        // container's 5.000 counts as an end time: 5000 - 1000 = 4000.
        QTest::newRow("all streams start at 1 s")
            << R"({"format":{"start_time":"1.000","duration":"5.000"},"streams":[
                 {"codec_type":"video","start_time":"1.000","duration":"4.000"},
                 {"codec_type":"audio","start_time":"1.000","duration":"4.000"}]})"
            << video << qint64(1000) << qint64(4000) << qint64(0) << qint64(4000);
        // The origin is the container's 500, so the audio starts at 700 - 500 = 200. The length
        // comes from the container, 3000 - 500 = 2500, since the audio ends earlier, at 200 + 2000
        // = 2200.
        QTest::newRow("container start when the video has none")
            << R"({"format":{"start_time":"0.5","duration":"3"},"streams":[
                 {"codec_type":"video"},{"codec_type":"audio","start_time":"0.7","duration":"2"}]})"
            << video << qint64(500) << qint64(2500) << qint64(200) << qint64(2000);
        // The data stream at 0.1 s does not count towards the origin; the earlier of the two audio
        // starts, 0.4 s, does. The first audio stream then starts at 700 - 400 = 300 and the
        // length is 3000 - 400 = 2600.
        QTest::newRow("earliest stream start without container start")
            << R"({"format":{"duration":"3"},"streams":[
                 {"codec_type":"video"},{"codec_type":"data","start_time":"0.1"},
                 {"codec_type":"audio","start_time":"0.7","duration":"2"},{"codec_type":"audio","start_time":"0.4"}]})"
            << video << qint64(400) << qint64(2600) << qint64(300) << qint64(2000);
        // With no start anywhere the origin falls back to 0. The -1 in the audio column says that
        // there must be no audio stream.
        QTest::newRow("no start at all")
            << R"({"format":{"duration":"3"},"streams":[{"codec_type":"video"}]})"
            << video << qint64(0) << qint64(3000) << qint64(-1) << qint64(0);
        QTest::newRow("container duration is an end time")
            << R"({"format":{"start_time":"1.000","duration":"11.000"},"streams":[
                 {"codec_type":"video","start_time":"1.000","duration":"10.000"},
                 {"codec_type":"audio","start_time":"1.000","duration":"10.000"}]})"
            << video << qint64(1000) << qint64(10000) << qint64(0) << qint64(10000);
        // The longest end decides: the audio runs to 500 + 2000 = 2500, past both the video and
        // the container at 2000.
        QTest::newRow("streams longer than the container")
            << R"({"format":{"duration":"2.000"},"streams":[
                 {"codec_type":"video","start_time":"0","duration":"2.000"},
                 {"codec_type":"audio","start_time":"0.5","duration":"2.000"}]})"
            << video << qint64(0) << qint64(2500) << qint64(500) << qint64(2000);
        // A negative origin lengthens the material, because the container's end is measured from
        // it: 2000 - (-500) = 2500.
        QTest::newRow("negative origin without stream lengths")
            << R"({"format":{"start_time":"-0.5","duration":"2.0"},"streams":[{"codec_type":"video"}]})"
            << video << qint64(-500) << qint64(2500) << qint64(-1) << qint64(0);
        // A stream's duration tag is treated as an end time, like the container duration: 10500 -
        // 500 = 10000 for the audio. The video's 900000 ticks of 1/90000 s are also 10000, so the
        // total is 10000.
        QTest::newRow("lengths from time stamps and tags only")
            << R"({"streams":[
                 {"codec_type":"video","duration":"N/A","duration_ts":900000,"time_base":"1/90000"},
                 {"codec_type":"audio","start_time":"0.5","tags":{"DURATION":"00:00:10.500000000"}}]})"
            << video << qint64(500) << qint64(10000) << qint64(0) << qint64(10000);
        // The same tag with a start of 0 keeps its full 10500, as nothing has to be subtracted.
        QTest::newRow("matroska tag with zero start")
            << R"({"streams":[{"codec_type":"video"},
                 {"codec_type":"audio","start_time":"0","tags":{"DURATION":"00:00:10.500000000"}}]})"
            << video << qint64(0) << qint64(10500) << qint64(0) << qint64(10500);
        // An audio stream of unknown length is taken to last until the material ends: 4000 - 1500
        // = 2500.
        QTest::newRow("audio without length fills to the end")
            << R"({"format":{"duration":"4.0"},"streams":[{"codec_type":"video","start_time":"0"},
                 {"codec_type":"audio","start_time":"1.5"}]})"
            << video << qint64(0) << qint64(4000) << qint64(1500) << qint64(2500);
        // Filling to the end would give 1000 - 5000, a negative length, so the stream gets the
        // minimum of 1 ms. The late start does not stretch the material, which stays at 1000.
        QTest::newRow("audio starting after the end gets 1 ms")
            << R"({"format":{"duration":"1.0"},"streams":[{"codec_type":"video","start_time":"0"},
                 {"codec_type":"audio","start_time":"5"}]})"
            << video << qint64(0) << qint64(1000) << qint64(5000) << qint64(1);
        // For an audio probe the origin is the audio's 300 although the video starts earlier, at
        // 100. The container end then gives 3000 - 300 = 2700.
        QTest::newRow("audio probe origin ignores video")
            << R"({"format":{"duration":"3"},"streams":[{"codec_type":"video","start_time":"0.1"},
                 {"codec_type":"audio","start_time":"0.3","duration":"2"}]})"
            << audio << qint64(300) << qint64(2700) << qint64(0) << qint64(2000);
        // The container start still takes precedence over the audio stream's own start: origin
        // 200, audio at 300 - 200 = 100, length 3000 - 200 = 2800.
        QTest::newRow("audio probe takes the container start")
            << R"({"format":{"start_time":"0.2","duration":"3"},"streams":[
                 {"codec_type":"audio","start_time":"0.3","duration":"2"}]})"
            << audio << qint64(200) << qint64(2800) << qint64(100) << qint64(2000);
        // Stray numbers, strings and nulls in the list are skipped without failing the probe; the
        // video entry after them is still found.
        QTest::newRow("entries that are not objects are ignored")
            << R"({"format":{"duration":"1"},"streams":[1,"x",null,{"codec_type":"video"}]})"
            << video << qint64(0) << qint64(1000) << qint64(-1) << qint64(0);
    }
    void material_clock() {
        QFETCH(QString, payload);
        QFETCH(int, kind);
        QFETCH(qint64, origin);
        QFETCH(qint64, duration);
        QFETCH(qint64, audio_start);
        QFETCH(qint64, audio_duration);
        const VideoInfo info = _media_info_from_probe_payload(json_parse(payload), ProbeKind(kind));
        QCOMPARE(qint64(info.timeline_origin_ms), origin);
        QCOMPARE(qint64(info.duration_ms), duration);
        // A negative expected start is the marker for "no audio", so this table cannot describe a
        // stream that really starts before the origin.
        if (audio_start < 0) {
            QVERIFY(info.audio_streams.isEmpty());
            QVERIFY(!info.has_audio);
        } else {
            QVERIFY(info.has_audio);
            QCOMPARE(qint64(info.audio_streams.front().start_time_ms), audio_start);
            QCOMPARE(qint64(info.audio_streams.front().duration_ms), audio_duration);
        }
    }

    // --- audio stream records -----------------------------------------------

    void audio_stream_records() {
        // Five streams, three of them audio, from fully described to nearly bare. Odd or missing
        // fields must cost a record only those fields, not drop the stream or fail the probe.
        const VideoInfo info = read(R"({"format":{"duration":"2"},"streams":[
            {"index":0,"codec_type":"video","width":160,"height":90,"r_frame_rate":"25/1"},
            {"index":1,"codec_type":"audio","codec_name":"aac","channels":2,"sample_rate":"48000",
             "duration":"2","tags":{"language":"jpn","title":"Main"}},
            {"index":2,"codec_type":"subtitle"},
            {"index":"3","codec_type":"audio","codec_name":"opus","channels":1,"sample_rate":44100,"tags":"odd"},
            {"codec_type":"audio","sample_rate":"fast"}]})");
        QCOMPARE(info.audio_streams.size(), 3);
        const AudioStreamInfo &a = info.audio_streams[0];
        // The ordinal counts audio streams alone, while stream_index keeps ffprobe's index across
        // all stream types. The first audio stream is therefore 0 by ordinal and 1 by index;
        // mixing the two up would select the wrong stream.
        QCOMPARE(a.ordinal, 0);
        QCOMPARE(a.stream_index, 1);
        QCOMPARE(a.codec, QStringLiteral("aac"));
        QCOMPARE(a.channels, 2);
        QCOMPARE(a.sample_rate, 48000);
        QCOMPARE(a.start_time_ms, 0);
        QCOMPARE(a.duration_ms, 2000);
        QCOMPARE(a.language, QStringLiteral("jpn"));
        QCOMPARE(a.title, QStringLiteral("Main"));
        const AudioStreamInfo &b = info.audio_streams[1];
        QCOMPARE(b.ordinal, 1);
        // The index was given as the string "3", and the sample rate below as a bare number; both
        // fields are read in either form.
        QCOMPARE(b.stream_index, 3);
        QCOMPARE(b.codec, QStringLiteral("opus"));
        QCOMPARE(b.sample_rate, 44100);
        // This stream states no duration and takes the material's 2000 ms from its start at 0.
        QCOMPARE(b.duration_ms, 2000);
        // Its tags value is a string and not an object, which counts as having no tags.
        QVERIFY(b.language.isEmpty() && b.title.isEmpty());
        const AudioStreamInfo &c = info.audio_streams[2];
        QCOMPARE(c.ordinal, 2);
        // A missing index becomes 0, the same number the video stream has here, so 0 alone does
        // not prove that an index was stated.
        QCOMPARE(c.stream_index, 0);
        QVERIFY(c.codec.isEmpty());
        QCOMPARE(c.channels, 0);
        // The unreadable rate "fast" becomes 0, just like the missing channel count above.
        QCOMPARE(c.sample_rate, 0);
        QCOMPARE(info.fps, 25.0);
    }

    void audio_probe_fields() {
        // The payload deliberately offers a size, a frame rate, a rotation and a timecode label,
        // so the empty fields checked below prove that an audio probe leaves them out even when
        // they are present.
        const VideoInfo info = read(R"({"format":{"duration":"2","tags":{"timecode":"01:00:00;00"}},"streams":[
            {"codec_type":"video","width":160,"height":90,"r_frame_rate":"25/1",
             "side_data_list":[{"side_data_type":"Display Matrix","rotation":90}]},
            {"codec_type":"audio","duration":"2"}]})",
                                    ProbeKind::Audio);
        QCOMPARE(info.width, 0);
        QCOMPARE(info.height, 0);
        QCOMPARE(info.coded_width, 0);
        QCOMPARE(info.coded_height, 0);
        QCOMPARE(info.fps, 0.0);
        QVERIFY(info.has_audio);
        QVERIFY(info.source_timecode_mode.isEmpty());
        QCOMPARE(info.source_rotation_degrees, 0.0);
        // The length is still worked out for an audio probe, unlike the picture fields.
        QCOMPARE(info.duration_ms, 2000);
    }

    // --- rotation and display size -------------------------------------------

    void rotation_data() {
        QTest::addColumn<QString>("side_data");
        QTest::addColumn<double>("rotation");
        // Tells whether the displayed width and height are exchanged against the coded 160x90.
        QTest::addColumn<bool>("swapped");
        QTest::newRow("minus 90") << R"([{"side_data_type":"Display Matrix","rotation":-90}])" << -90.0 << true;
        // The angle lies within 0.005 of a half turn and snaps to it. A half turn is reported as
        // 180, not -180, and leaves the sides as they are.
        QTest::newRow("near minus 180") << R"([{"side_data_type":"Display Matrix","rotation":-179.995}])" << 180.0 << false;
        // Angles are brought into the range up to 180: 270 - 360 = -90.
        QTest::newRow("270 is minus 90") << R"([{"side_data_type":"Display Matrix","rotation":270}])" << -90.0 << true;
        // Snapping and swapping have different tolerances. 90.3 is too far off to be snapped and
        // is reported unchanged, yet it still swaps the sides; 90.6 in the next row does neither.
        QTest::newRow("90.3 swaps") << R"([{"side_data_type":"Display Matrix","rotation":90.3}])" << 90.3 << true;
        QTest::newRow("90.6 does not") << R"([{"side_data_type":"Display Matrix","rotation":90.6}])" << 90.6 << false;
        QTest::newRow("45") << R"([{"side_data_type":"Display Matrix","rotation":45}])" << 45.0 << false;
        // Here 0.005 off is close enough to snap to 90, and the angle may be given as text.
        QTest::newRow("snap near 90") << R"([{"side_data_type":"Display Matrix","rotation":"90.005"}])" << 90.0 << true;
        // Several turns are removed, not just one: -540 + 720 = 180.
        QTest::newRow("minus 540") << R"([{"side_data_type":"Display Matrix","rotation":-540}])" << 180.0 << false;
        QTest::newRow("type trimmed, any case") << R"([{"side_data_type":"  display MATRIX ","rotation":90}])" << 90.0 << true;
        // The first matrix has no readable angle and the second entry is of another type, so both
        // are passed over. The third gives -90 and ends the search before the last entry's 90.
        QTest::newRow("first readable decides")
            << R"([{"side_data_type":"Display Matrix","rotation":"n/a"},{"side_data_type":"Stereo 3D","rotation":45},
                 {"side_data_type":"Display Matrix","rotation":-90},{"side_data_type":"Display Matrix","rotation":90}])"
            << -90.0 << true;
        QTest::newRow("none") << R"([])" << 0.0 << false;
    }
    void rotation() {
        QFETCH(QString, side_data);
        QFETCH(double, rotation);
        QFETCH(bool, swapped);
        const QString payload = QStringLiteral(
            R"({"format":{"duration":"1"},"streams":[{"codec_type":"video","width":160,"height":90,"side_data_list":%1}]})")
                                    .arg(side_data);
        const VideoInfo info = _media_info_from_probe_payload(json_parse(payload), ProbeKind::Video);
        // An absolute tolerance also works where 0 is expected, and 1e-9 is far below the 0.005
        // that snapping removes, so an unsnapped angle fails.
        QVERIFY2(qAbs(info.source_rotation_degrees - rotation) < 1e-9, qPrintable(QString::number(info.source_rotation_degrees)));
        QCOMPARE(info.width, swapped ? 90 : 160);
        QCOMPARE(info.height, swapped ? 160 : 90);
        // The coded size stays as stored in the stream whatever the rotation; only width and
        // height follow the display.
        QCOMPARE(info.coded_width, 160);
        QCOMPARE(info.coded_height, 90);
    }

    // The video stream's pixel format and colour tags, as they tell the
    // export how the colours are coded; a tag not stated (left out, or
    // "unknown" as older ffprobe writes it) is empty.
    void colour_tags_data() {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("pixel_format");
        QTest::addColumn<QString>("color_space");
        QTest::addColumn<QString>("color_range");
        QTest::newRow("tagged") << R"("pix_fmt":"yuv420p","color_space":"bt709","color_range":"tv")"
                                << "yuv420p" << "bt709" << "tv";
        // The pixel format is passed on as written, and no colour range is derived from it: the
        // range stays empty.
        QTest::newRow("untagged") << R"("pix_fmt":"yuvj420p")" << "yuvj420p" << "" << "";
        QTest::newRow("unknown") << R"("pix_fmt":"yuv420p","color_space":"unknown","color_range":"unknown")"
                                 << "yuv420p" << "" << "";
        // The index is filler. The fields go in after a comma, so an empty string would make the
        // payload invalid JSON.
        QTest::newRow("none") << R"("index":0)" << "" << "" << "";
    }
    void colour_tags() {
        QFETCH(QString, fields);
        QFETCH(QString, pixel_format);
        QFETCH(QString, color_space);
        QFETCH(QString, color_range);
        // The audio stream carries colour fields of its own, which must not end up in the result
        // in place of the video's missing ones.
        const QString payload = QStringLiteral(
            R"({"format":{"duration":"1"},"streams":[{"codec_type":"video","width":160,"height":90,%1},
                {"codec_type":"audio","pix_fmt":"s16","color_space":"bt470bg"}]})")
                                    .arg(fields);
        const VideoInfo info = _media_info_from_probe_payload(json_parse(payload), ProbeKind::Video);
        QCOMPARE(info.pixel_format, pixel_format);
        QCOMPARE(info.color_space, color_space);
        QCOMPARE(info.color_range, color_range);
        // The same payload read as audio must leave all three fields empty, even in the rows where
        // the video stream states them.
        const VideoInfo as_audio = _media_info_from_probe_payload(json_parse(payload), ProbeKind::Audio);
        QVERIFY(as_audio.pixel_format.isEmpty() && as_audio.color_space.isEmpty() && as_audio.color_range.isEmpty());
    }

    void rotate_tag_alone_changes_nothing() {
        // Rotation is taken from the display matrix in the side data; a "rotate" tag without one
        // neither turns the picture nor swaps its sides.
        const VideoInfo info = read(R"({"format":{"duration":"1"},"streams":[
            {"codec_type":"video","width":160,"height":90,"tags":{"rotate":"90"}}]})");
        QCOMPARE(info.source_rotation_degrees, 0.0);
        QCOMPARE(info.width, 160);
        QCOMPARE(info.height, 90);
    }

    void unreadable_size_gives_zero() {
        // One unreadable side voids the whole size: the height of 90 is dropped together with
        // "wide", as half a size is of no use.
        const VideoInfo info = read(R"({"format":{"duration":"1"},"streams":[
            {"codec_type":"video","width":"wide","height":90}]})");
        QCOMPARE(info.width, 0);
        QCOMPARE(info.height, 0);
        QCOMPARE(info.coded_width, 0);
        QCOMPARE(info.coded_height, 0);
        // A negative side is readable, so it is handled differently: the width alone becomes 0 and
        // the height, here given as text, keeps its 90.
        const VideoInfo negative = read(R"({"format":{"duration":"1"},"streams":[
            {"codec_type":"video","width":-5,"height":"90"}]})");
        QCOMPARE(negative.coded_width, 0);
        QCOMPARE(negative.coded_height, 90);
    }

    // --- source timecode mode -------------------------------------------------

    void timecode_mode_data() {
        QTest::addColumn<QString>("video_extra");
        QTest::addColumn<QString>("other_streams");
        QTest::addColumn<QString>("format_tags");
        QTest::addColumn<QString>("mode");
        // The separator before the frames decides the mode: semicolon, dot and comma mean drop
        // frame (DF), a colon means non-drop (NDF). An empty mode means that it is not known.
        QTest::newRow("drop frame tag") << R"("tags":{"timecode":"01:00:00;00"})" << "" << "{}" << "DF";
        QTest::newRow("dot is drop frame") << R"("tags":{"timecode":"01:00:00.00"})" << "" << "{}" << "DF";
        QTest::newRow("comma is drop frame") << R"("tags":{"timecode":"01:00:00,00"})" << "" << "{}" << "DF";
        QTest::newRow("colon is non drop") << R"("tags":{"timecode":"01:00:00:00"})" << "" << "{}" << "NDF";
        // The labels say DF and NDF. Neither place outranks the other, so the mode is left empty
        // instead of picking one.
        QTest::newRow("disagreement with tmcd")
            << R"("tags":{"timecode":"01:00:00;00"})"
            << R"(,{"codec_type":"data","codec_tag_string":"tmcd","tags":{"timecode":"01:00:00:00"}})" << "{}" << "";
        // A timecode track is recognised by codec_name as well as by the codec_tag_string of the
        // row above, with blanks and case ignored.
        QTest::newRow("tmcd by codec name")
            << R"("tags":{})" << R"(,{"codec_type":"data","codec_name":" TMCD ","tags":{"timecode":"00:00:00;00"}})"
            << "{}" << "DF";
        QTest::newRow("data stream that is not tmcd ignored")
            << R"("tags":{})" << R"(,{"codec_type":"data","codec_name":"bin_data","tags":{"timecode":"00:00:00;00"}})"
            << "{}" << "";
        // Labels are taken from the first video stream; a further one does not supply a mode even
        // when the first has none.
        QTest::newRow("second video stream ignored")
            << R"("tags":{})" << R"(,{"codec_type":"video","tags":{"timecode":"00:00:00;00"}})" << "{}" << "";
        QTest::newRow("format tags") << R"("tags":{})" << "" << R"({"timecode":"10:00:00:00"})" << "NDF";
        // Several labels are fine as long as they agree.
        QTest::newRow("format agrees with stream")
            << R"("tags":{"timecode":"10:00:00;00"})" << "" << R"({"timecode":"10:00:00;00"})" << "DF";
        QTest::newRow("side data label") << R"("side_data_list":[{"side_data_type":"SMPTE 12-1 timecode","timecode":"00:00:01;02"}])"
                                         << "" << "{}" << "DF";
        QTest::newRow("label on the stream object") << R"("timecode":"00:00:01:02")" << "" << "{}" << "NDF";
        QTest::newRow("key trimmed and case folded") << R"("tags":{" TimeCode ":"00:00:01;02"})" << "" << "{}" << "DF";
        // A label whose minutes reach 60 is not a valid timecode and is ignored entirely, so its
        // semicolon does not count.
        QTest::newRow("field out of range ignored") << R"("tags":{"timecode":"01:60:00;00"})" << "" << "{}" << "";
        // Frame numbers are limited in the same way: 60 is already too high.
        QTest::newRow("frames limited too") << R"("tags":{"timecode":"01:00:00;60"})" << "" << "{}" << "";
        QTest::newRow("no labels") << R"("tags":{})" << "" << "{}" << "";
    }
    void timecode_mode() {
        QFETCH(QString, video_extra);
        QFETCH(QString, other_streams);
        QFETCH(QString, format_tags);
        QFETCH(QString, mode);
        // The first value follows a comma and must hold at least one member, hence the empty
        // "tags" in some rows. The second brings its own leading comma, so that it can be left
        // empty. Passing all three to a single arg() call keeps inserted text from being searched
        // for placeholders again.
        const QString payload =
            QStringLiteral(R"({"format":{"duration":"1","tags":%3},"streams":[{"codec_type":"video","r_frame_rate":"25/1",%1}%2]})")
                .arg(video_extra, other_streams, format_tags);
        QCOMPARE(_media_info_from_probe_payload(json_parse(payload), ProbeKind::Video).source_timecode_mode, mode);
    }

    // --- failures --------------------------------------------------------------

    void failures_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        const int video = int(ProbeKind::Video), audio = int(ProbeKind::Audio);
        const QString unreadable = QStringLiteral("素材情報を読み取れませんでした。");
        QTest::newRow("empty object") << "{}" << video << unreadable;
        QTest::newRow("not an object") << "[1]" << video << unreadable;
        // An object in place of the list is reported as unreadable, not as missing audio.
        QTest::newRow("streams not a list") << R"({"streams":{}})" << audio << unreadable;
        QTest::newRow("no video") << R"({"format":{"duration":"1"},"streams":[{"codec_type":"audio","duration":"1"}]})"
                                  << video << QStringLiteral("映像ストリームが見つかりません。");
        QTest::newRow("no audio") << R"({"format":{"duration":"1"},"streams":[{"codec_type":"video"}]})" << audio
                                  << QStringLiteral("音声ストリームが見つかりません。");
        // Both the audio stream and the length are missing here. The missing stream is reported,
        // so that check has to come before the one for the length.
        QTest::newRow("no audio before no length") << R"({"streams":[{"codec_type":"video"}]})" << audio
                                                   << QStringLiteral("音声ストリームが見つかりません。");
        QTest::newRow("no length") << R"({"format":{"duration":"N/A"},"streams":[{"codec_type":"video"}]})" << video
                                   << QString::fromUtf8(PROBE_NO_DURATION_TEXT);
        // A readable length of zero is refused with the same text as an unknown one, so material
        // that passes has a length above zero.
        QTest::newRow("zero length") << R"({"format":{"duration":"0"},"streams":[{"codec_type":"video","duration":"0"}]})"
                                     << video << QString::fromUtf8(PROBE_NO_DURATION_TEXT);
    }
    void failures() {
        QFETCH(QString, payload);
        QFETCH(int, kind);
        QFETCH(QString, text);
        try {
            _media_info_from_probe_payload(json_parse(payload), ProbeKind(kind));
            // Reached only when the conversion did not throw. QFAIL records the failure and
            // returns, so the handler below does not see it.
            QFAIL("expected a failure");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.message(), text);
        }
    }

    // Sources no editor can use are refused by the probe itself, so every
    // road (import, first video, relink, restore) refuses them alike; the
    // largest usual frames and stream counts still pass.
    void source_limits_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("audio_streams");
        QTest::addColumn<QString>("refusal");
        const int video = int(ProbeKind::Video), audio = int(ProbeKind::Audio);
        // The messages name the offending numbers, so the expected texts are built from the row's
        // own values. A changed limit has to be changed in these templates too.
        const QString huge = QStringLiteral("映像のサイズが大きすぎるため読み込めません（%1×%2。上限は8192×8192相当、一辺16384ピクセルまで）。");
        const QString many = QStringLiteral("音声ストリームが多すぎるため読み込めません（%1本。上限は64本）。");
        // Each side is within 16384, but 16000 * 16000 = 256,000,000 pixels exceed the area limit
        // of 8192 * 8192 = 67,108,864.
        QTest::newRow("16000 square") << video << 16000 << 16000 << 1 << huge.arg(16000).arg(16000);
        // The smallest step above the area limit at this width: one more row of 8192 pixels.
        QTest::newRow("one pixel over the area") << video << 8192 << 8193 << 0 << huge.arg(8192).arg(8193);
        // The opposite case: only 262,160 pixels, but one side is a single pixel over 16384.
        QTest::newRow("side too long") << video << 16385 << 16 << 0 << huge.arg(16385).arg(16);
        QTest::newRow("999 audio streams") << video << 160 << 90 << 999 << many.arg(999);
        // The stream limit holds for audio probes as well. The sizes are 0 because no video stream
        // is built for this kind.
        QTest::newRow("999 audio streams, audio probe") << audio << 0 << 0 << 999 << many.arg(999);
        QTest::newRow("65 audio streams") << video << 160 << 90 << 65 << many.arg(65);
        QTest::newRow("DCI 8K") << video << 8192 << 4320 << 2 << QString();
        // Both limits are inclusive: exactly 8192 * 8192 passes here, as does a side of exactly
        // 16384 in the next row.
        QTest::newRow("8192 square") << video << 8192 << 8192 << 0 << QString();
        QTest::newRow("long panorama") << video << 16384 << 2048 << 0 << QString();
        // The last accepted count; 65 streams are refused above. An empty refusal marks the rows
        // that have to pass.
        QTest::newRow("64 audio streams") << video << 160 << 90 << 64 << QString();
    }
    void source_limits() {
        QFETCH(int, kind);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, audio_streams);
        QFETCH(QString, refusal);
        QString streams;
        if (ProbeKind(kind) == ProbeKind::Video)
            streams = QStringLiteral(R"({"codec_type":"video","width":%1,"height":%2,"r_frame_rate":"25/1"})").arg(width).arg(height);
        // The comma is left out while the list is still empty, as it is for an audio probe's first
        // stream. Indices start at 1 because the video comes first when there is one.
        for (int i = 0; i < audio_streams; ++i)
            streams += (streams.isEmpty() ? "" : ",") + QStringLiteral(R"({"codec_type":"audio","index":%1})").arg(i + 1);
        const QString payload = QStringLiteral(R"({"format":{"duration":"1"},"streams":[%1]})").arg(streams);
        try {
            const VideoInfo info = _media_info_from_probe_payload(json_parse(payload), ProbeKind(kind));
            // Getting this far means that the source was accepted, which is an error if the row
            // names a refusal.
            QVERIFY2(refusal.isEmpty(), "the source was accepted");
            QCOMPARE(info.audio_streams.size(), audio_streams);
        } catch (const RuntimeError &e) {
            // Also catches the opposite error: a source that should pass but is refused has an
            // empty expected text, which the message does not match.
            QCOMPARE(e.message(), refusal);
        }
    }

    void failure_texts_are_exact() {
        // Written out in full here because the failures table compares against the constant itself
        // and would not notice a change to its wording.
        QCOMPARE(QString::fromUtf8(PROBE_NO_DURATION_TEXT),
                 QStringLiteral("素材の長さを取得できませんでした。ファイルをパソコンに保存してから、正常に再生できることを確認し、もう一度追加してください。"));
        // An empty list is a valid list, so the complaint is about the missing video and not about
        // unreadable data. The payload has no length either, which shows that the stream check
        // comes first for video too.
        QCOMPARE(failure(R"({"streams":[]})"), QStringLiteral("映像ストリームが見つかりません。"));
    }
};

// Runs the tests without a GUI application, so no display is needed. The include below brings in
// the moc output, required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestProbePayload)
#include "tst_probe_payload.moc"
