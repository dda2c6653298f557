// Project documents of a large project: the build on the GUI thread, the
// serialisation and durable write of the writer thread, and the validation
// and read of an open.
#include "bench/bench.h"
#include "document/document_validation.h"
#include "document/document_writer.h"
#include "document/project_document.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace velmora;

constexpr int DOCUMENTS_CLIP_COUNT = 5000;

Json large_snapshot() {
    Json tracks = Json::array();
    for (int t = 0; t < 12; ++t) tracks.push_back(Json{{"track_id", "track-" + std::to_string(t)}, {"order", t}});
    Json layers = Json::array();
    for (int i = 0; i < DOCUMENTS_CLIP_COUNT; ++i) {
        LayerState c;
        c.layer_id = QStringLiteral("layer-%1").arg(i);
        c.name = QStringLiteral("クリップ %1").arg(i);
        c.kind = ClipKind::Video;
        c.path = QStringLiteral("/media/source_%1.mp4").arg(i % 37);
        c.track_id = QStringLiteral("track-%1").arg(i % 12);
        c.start_ms = i * 1000;
        c.end_ms = i * 1000 + 900;
        c.width = 1920;
        c.height = 1080;
        for (int k = 0; k < 4; ++k) c.keyframes.push_back(KeyframeState{c.start_ms + k * 200, 0, 0, 1920, 1080, 1.0, 0.0});
        layers.push_back(c.to_dict());
    }
    return Json{{"sequence", Json{{"fps_num", 30000}, {"fps_den", 1001}}}, {"canvas", Json{{"width", 1920}, {"height", 1080}}},
                {"tracks", tracks}, {"layers", layers}};
}

const velmora::bench::Registrar documents{
    QStringLiteral("documents"),
    QStringLiteral("build, write, read and validate a project document of 5000 clips with keyframes"),
    [](QTextStream &out) {
        ProjectDocumentInputs in;
        in.reference_path = QStringLiteral("/media/reference.mp4");
        in.snapshot = large_snapshot();
        Json document;
        const double build = velmora::bench::time_ms([&] { document = build_project_document(in); });
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("large.velprj"));
        const double write = velmora::bench::time_ms([&] { atomic_write_project_json(path, document, true); });
        Json back;
        const double read = velmora::bench::time_ms([&] { back = read_project_document(path); });
        const double validate = velmora::bench::time_ms([&] { validate_project_document(back); });
        // The same file read and parsed as plain JSON: what an open costs
        // beyond the parser itself is the difference.
        QByteArray bytes;
        Json plain;
        const double plain_parse = velmora::bench::time_ms([&] {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
            plain = json_parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        });
        out << "documents: clips=" << DOCUMENTS_CLIP_COUNT << " bytes=" << bytes.size() << "\n"
            << "  save_ms=" << build + write << " (build_ms=" << build << " write_ms=" << write << ")\n"
            << "  open_ms=" << read + validate << " (read_parse_ms=" << read << " validate_ms=" << validate << ")\n"
            << "  plain_json_parse_ms=" << plain_parse << " open_overhead_ms=" << read + validate - plain_parse
            << " open_ratio=" << (plain_parse > 0 ? (read + validate) / plain_parse : 0.0) << "\n";
    }};

// One object of many keys against the same entries read as plain values:
// reading an object must cost what parsing its text costs, not the square of
// its key count.
const velmora::bench::Registrar json_object{
    QStringLiteral("json_object"),
    QStringLiteral("read a 5 MB JSON object of many keys against a plain parse of the same entries"),
    [](QTextStream &out) {
        constexpr std::size_t TARGET_BYTES = 5u * 1024u * 1024u;
        std::string object_text = "{";
        std::string array_text = "[";
        int keys = 0;
        while (object_text.size() < TARGET_BYTES) {
            const std::string entry = "\"clip-" + std::to_string(keys) + "\":" + std::to_string(keys * 7);
            if (keys) {
                object_text += ',';
                array_text += ',';
            }
            object_text += entry;
            // The same bytes as a list of two-value lists: no keys to look up.
            array_text += "[" + entry.substr(0, entry.find(':')) + "," + std::to_string(keys * 7) + "]";
            ++keys;
        }
        object_text += '}';
        array_text += ']';
        Json object;
        Json array;
        const double object_ms = velmora::bench::time_ms([&] { object = json_parse(std::string_view(object_text)); });
        const double plain_ms = velmora::bench::time_ms([&] { array = json_parse(std::string_view(array_text)); });
        out << "json_object: keys=" << keys << " bytes=" << object_text.size() << "\n"
            << "  object_read_ms=" << object_ms << " plain_parse_ms=" << plain_ms
            << " ratio=" << (plain_ms > 0 ? object_ms / plain_ms : 0.0) << "\n";
    }};

}  // namespace
