// Clip records: JSON conversion of a large project and evaluation of every
// clip's keyframed properties across the timeline.
#include "bench/bench.h"
#include "core/clip_evaluation.h"
#include "core/model.h"

#include <QStringList>

namespace {

using namespace velmora;

// Times the life of clip records stage by stage: generating them, converting them to JSON values
// and back, writing and parsing the text, then evaluating their properties over the timeline. Each
// stage works on the result of an earlier one, so their order is fixed. Evaluation runs on the
// clips rebuilt from JSON, not on the generated ones. The generated list is kept to the end, where
// it is compared with the rebuilt one.
constexpr int RECORDS_CLIP_COUNT = 5000;
constexpr int POSITION_COUNT = 1000;
constexpr std::int64_t SEQUENCE_MS = 600000;  // ten minutes

// Every value derives from the clip number, with no randomness, so each run measures the same
// project.
QList<LayerState> generate_records_project() {
    static const QList<ClipKind> kinds = {ClipKind::Video, ClipKind::Image, ClipKind::Audio,
                                      ClipKind::Text, ClipKind::Shape};
    QList<LayerState> clips;
    clips.reserve(RECORDS_CLIP_COUNT);
    for (int i = 0; i < RECORDS_CLIP_COUNT; ++i) {
        LayerState c;
        c.layer_id = QStringLiteral("layer-%1").arg(i);
        c.name = QStringLiteral("クリップ %1").arg(i);
        c.kind = kinds[i % kinds.size()];
        if (c.kind != ClipKind::Text && c.kind != ClipKind::Shape) {
            c.path = QStringLiteral("/media/source_%1.mp4").arg(i % 37);
        }
        c.track_id = QStringLiteral("track-%1").arg(i % 12);
        c.z_index = i % 12;
        // Scatters the starts over the sequence instead of in clip order. The 20000 held back is
        // the longest clip, 4000 + 16 * 1000, so no clip ends past SEQUENCE_MS; changing the
        // length formula means changing it too. Clip 100 starts at 791900 % 580000 = 211900 and
        // ends at 230900.
        c.start_ms = (std::int64_t(i) * 7919) % (SEQUENCE_MS - 20000);
        c.end_ms = c.start_ms + 4000 + (i % 17) * 1000;
        c.source_duration_ms = 60000;
        c.source_in_ms = (i % 5) * 250;
        // Every third clip gets 0 and the others a 30-second window, so both forms pass through
        // the conversion and the evaluation. Clip 4 runs from 1000 to 31000, within the 60000 ms
        // source.
        c.source_out_ms = (i % 3 == 0) ? 0 : c.source_in_ms + 30000;
        c.playback_rate = 0.5 + (i % 8) * 0.25;
        c.x = i % 200;
        c.y = i % 100;
        c.width = 640;
        c.height = 360;
        c.fade_in_ms = 300;
        c.fade_out_ms = 500;
        c.visual_fade_in_ms = 200;
        c.visual_fade_out_ms = 200;
        const std::int64_t span = c.end_ms - c.start_ms;
        for (int k = 0; k < 4; ++k) {
            // Keyframe times are on the project timeline, not relative to the clip. Multiplying
            // before dividing puts the last one exactly on the clip's end: a span of 4000 gives
            // offsets 0, 1333, 2666 and 4000.
            const std::int64_t t = c.start_ms + span * k / 3;
            c.keyframes.push_back(KeyframeState{t, double(k * 40), double(k * 25), 640.0 + k * 10, 360.0 + k * 5,
                                                1.0 - k * 0.2, k * 30.0});
        }
        for (int k = 0; k < 3; ++k) {
            // Points at the start, middle and end: 1.5, down to 0.25, and back to 1.5.
            c.audio_keyframes.push_back(AudioKeyframeState{c.start_ms + span * k / 2, k == 1 ? 0.25 : 1.5});
        }
        clips.push_back(std::move(c));
    }
    return clips;
}

}  // namespace

static velmora::bench::Registrar records_bench{
    QStringLiteral("records"),
    QStringLiteral("5,000 keyframed clips: records to JSON and back, property evaluation at 1,000 positions"),
    [](QTextStream &out) {
        using velmora::bench::time_ms;
        QList<LayerState> clips;
        const double generate = time_ms([&] { clips = generate_records_project(); });

        Json documents = Json::array();
        const double to_json = time_ms([&] {
            for (const LayerState &c : clips) documents.push_back(c.to_dict());
        });
        QList<LayerState> reloaded;
        reloaded.reserve(clips.size());
        // Reads the JSON values built above, not the parsed text, so the round trip reported at
        // the end covers to_dict and from_dict only.
        const double from_json = time_ms([&] {
            for (const Json &d : documents) reloaded.push_back(LayerState::from_dict(d));
        });
        std::string text;
        const double dump = time_ms([&] { text = json_dump(documents); });
        Json parsed;
        const double parse = time_ms([&] { parsed = json_parse(text); });

        // Every clip at every position across the sequence, inside or
        // outside its range, the way a full preview sweep or export asks.
        double checksum = 0.0;
        const double evaluate = time_ms([&] {
            for (const LayerState &c : reloaded) {
                for (int p = 0; p < POSITION_COUNT; ++p) {
                    // Steps of 600 ms, from 0 to 599400; the sequence's end itself is not sampled.
                    const std::int64_t position = SEQUENCE_MS * p / POSITION_COUNT;
                    const ClipGeometry g = _interpolated_geometry(c, double(position));
                    // Summing every result and printing the sum keeps the optimizer from dropping
                    // the calls being timed.
                    checksum += g.x + g.width;
                    checksum += _interpolated_opacity(c, double(position));
                    checksum += _interpolated_rotation(c, double(position));
                    checksum += _interpolated_volume(c, double(position));
                    checksum += _fade_factor(double(position), c.start_ms, c.end_ms, c.fade_in_ms, c.fade_out_ms);
                    checksum += double(_preview_target_position_for_state(c, position));
                }
            }
        });
        const double evaluations = double(RECORDS_CLIP_COUNT) * POSITION_COUNT;

        out << "clips: " << RECORDS_CLIP_COUNT << " (4 transform and 3 volume keyframes each)\n";
        out << QStringLiteral("generate: %1 ms\n").arg(generate, 0, 'f', 2);
        out << QStringLiteral("to_dict all: %1 ms (%2 us per clip)\n").arg(to_json, 0, 'f', 2).arg(to_json * 1000.0 / RECORDS_CLIP_COUNT, 0, 'f', 2);
        out << QStringLiteral("from_dict all: %1 ms (%2 us per clip)\n").arg(from_json, 0, 'f', 2).arg(from_json * 1000.0 / RECORDS_CLIP_COUNT, 0, 'f', 2);
        out << QStringLiteral("write JSON text: %1 ms (%2 bytes)\n").arg(dump, 0, 'f', 2).arg(text.size());
        out << QStringLiteral("parse JSON text: %1 ms\n").arg(parse, 0, 'f', 2);
        // Each arg() fills the lowest-numbered marker left, so the calls must follow the order of
        // the markers. An evaluation of 2000 ms over 5,000,000 pairs prints 400.0 ns.
        out << QStringLiteral("evaluate %1 clips x %2 positions (geometry, opacity, rotation, volume, fade, source "
                              "position): %3 ms (%4 ns per clip and position)\n")
                   .arg(RECORDS_CLIP_COUNT)
                   .arg(POSITION_COUNT)
                   .arg(evaluate, 0, 'f', 2)
                   .arg(evaluate * 1e6 / evaluations, 0, 'f', 1);
        out << QStringLiteral("round trip identical: %1, checksum %2\n")
                   .arg(reloaded == clips ? QStringLiteral("yes") : QStringLiteral("no"))
                   .arg(checksum, 0, 'g', 12);
    }};
