// Project documents of a large project: the build on the GUI thread, the
// serialisation and durable write of the writer thread, and the validation
// and read of an open.  Then the same in the real window with 20,000 clips:
// how long a save through the Save command holds the window and how much
// memory it takes on the way, and how long an open leaves the window without
// an answer.
#include "bench/bench.h"
#include "bench/bench_projects.h"
#include "bench/bench_window.h"
#include "document/document_controller.h"
#include "document/document_validation.h"
#include "document/document_writer.h"
#include "document/project_document.h"
#include "document/project_load_transaction.h"
#include "document/project_save.h"
#include "engines/engine_controller.h"
#include "history/project_snapshot.h"
#include "mainwindow/app.h"
#include "runtime/diagnostics_monitor.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>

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

// ---- the real window -------------------------------------------------------

constexpr int WINDOW_DOCUMENT_CLIPS = 20000;
constexpr int WINDOW_DOCUMENT_TRACKS = 12;
constexpr int WINDOW_DOCUMENT_WAIT_MS = 600000;

// Text and colour clips with two keyframes each: no source files, so an open
// neither probes nor asks about missing media.
ProjectState window_document_project() {
    ProjectState state = velmora::bench::project_with_tracks(WINDOW_DOCUMENT_TRACKS);
    for (int i = 0; i < WINDOW_DOCUMENT_CLIPS; ++i) {
        LayerState c = velmora::bench::numbered_clip(i, WINDOW_DOCUMENT_TRACKS);
        c.kind = i % 2 == 0 ? ClipKind::Text : ClipKind::Color;
        c.text_style.text = QStringLiteral("字幕 %1").arg(i);
        c.start_ms = std::int64_t(i / WINDOW_DOCUMENT_TRACKS) * 1200;
        c.end_ms = c.start_ms + 1000;
        for (int k = 0; k < 2; ++k)
            c.keyframes.push_back(KeyframeState{c.start_ms + k * 500, 0, 0, 1280, 720, 1.0, 0.0});
        state.layers.insert_or_assign(c.layer_id, c);
    }
    state.sequence_fps_num = 30;
    state.sequence_fps_den = 1;
    return state;
}

void settle_document_window(MainWindow &window) { bench::settle_window(window, WINDOW_DOCUMENT_WAIT_MS); }

// The process's resident memory now and at its peak, in MB, from
// /proc/self/status; 0 where the line is missing.
struct DocumentProcessMemory {
    double rss_mb = 0.0;
    double peak_mb = 0.0;
};

DocumentProcessMemory document_process_memory() {
    DocumentProcessMemory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return memory;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const auto kilobytes = [&](const char *key) { return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toDouble(); };
        if (line.startsWith("VmRSS:")) memory.rss_mb = kilobytes("VmRSS:") / 1024.0;
        if (line.startsWith("VmHWM:")) memory.peak_mb = kilobytes("VmHWM:") / 1024.0;
    }
    return memory;
}

// Resets the peak (VmHWM) to the present resident size; false where the
// system refuses, and then the heartbeat's samples give the peak.
bool reset_peak_memory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly)) return false;
    return clear.write("5") == 1 && clear.flush();
}

// A 10 ms timer on the GUI thread: the longest gap between two of its ticks
// is the longest time the window could not answer.  Each tick also samples
// the resident memory.
class DocumentHeartbeat : public QObject {
public:
    DocumentHeartbeat() {
        clock_.start();
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start(10);
    }
    double now_ms() const { return double(clock_.nsecsElapsed()) / 1e6; }
    // Forgets the gaps and samples so far.
    void reset() {
        last_ms_ = now_ms();
        longest_gap_ms = 0.0;
        sampled_peak_mb = document_process_memory().rss_mb;
    }
    double last_tick_ms() const { return last_ms_; }
    double longest_gap_ms = 0.0;
    double sampled_peak_mb = 0.0;

private:
    void tick() {
        const double now = now_ms();
        longest_gap_ms = std::max(longest_gap_ms, now - last_ms_);
        last_ms_ = now;
        sampled_peak_mb = std::max(sampled_peak_mb, document_process_memory().rss_mb);
    }
    QTimer timer_;
    QElapsedTimer clock_;
    double last_ms_ = 0.0;
};

QString document_figure(double value, int decimals = 1) { return QString::number(value, 'f', decimals); }

// Runs the event loop until a heartbeat tick later than `after_ms` has come:
// the window answered.
void wait_for_tick_after(const DocumentHeartbeat &heartbeat, double after_ms) {
    velmora::bench::wait_until([&] { return heartbeat.last_tick_ms() > after_ms; }, WINDOW_DOCUMENT_WAIT_MS);
}

// The 20,000-clip document written as a save would write it.
void write_window_document(const QString &path) {
    ProjectDocumentInputs in;
    in.snapshot = editable_snapshot(window_document_project()).to_json();
    atomic_write_project_json(path, build_project_document(in), false);
}

// Opening the document: from the request until the project is shown and
// the window answers again.
void window_open_figures(QTextStream &out, MainWindow &window, const QString &path, double plain_parse_ms) {
    DocumentHeartbeat heartbeat;
    velmora::bench::wait_until([] { return false; }, 100);
    heartbeat.reset();
    bool asked = false;
    bool started = false;
    double asked_at = 0.0;
    QTimer::singleShot(0, &window, [&] {
        asked_at = heartbeat.now_ms();
        asked = true;
        started = window._project_load()->load_from_path(path, false);
    });
    const auto shown = [&] {
        return asked && !window.document()->loading_project() && window._project_load() &&
               !window._project_load()->has_pending_document() && window.layers.size() == WINDOW_DOCUMENT_CLIPS;
    };
    const bool loaded = velmora::bench::wait_until(shown, WINDOW_DOCUMENT_WAIT_MS);
    const double shown_at = heartbeat.now_ms();
    wait_for_tick_after(heartbeat, shown_at);
    const double answered_at = heartbeat.last_tick_ms();
    out << "  window_open: clips=" << window.layers.size() << " started=" << (started ? 1 : 0)
        << " shown=" << (loaded ? 1 : 0) << "\n"
        << "  open_responsive_ms=" << document_figure(answered_at - asked_at) << " (target 3000) open_shown_ms="
        << document_figure(shown_at - asked_at) << " open_stall_ms=" << document_figure(heartbeat.longest_gap_ms)
        << " open_plain_parse_ms=" << document_figure(plain_parse_ms)
        << " open_responsive_ratio=" << document_figure(plain_parse_ms > 0 ? (answered_at - asked_at) / plain_parse_ms : 0.0, 2)
        << "\n";
}

// Saving the opened project through the Save command over an existing file
// (so the backup step runs too).
void window_save_figures(QTextStream &out, MainWindow &window, const QString &path) {
    DocumentHeartbeat heartbeat;
    window.document()->set_project_path(path);
    {
        QFile existing(path);
        if (existing.open(QIODevice::WriteOnly)) existing.write("{}\n");
    }
    velmora::bench::wait_until([] { return false; }, 100);
    const DocumentProcessMemory before = document_process_memory();
    const bool peak_reset = reset_peak_memory();
    heartbeat.reset();
    bool asked = false;
    bool accepted = false;
    double asked_at = 0.0;
    QTimer::singleShot(0, &window, [&] {
        asked_at = heartbeat.now_ms();
        asked = true;
        accepted = window.document()->save_project();
    });
    const ProjectSaveController &saves = window.document()->save();
    velmora::bench::wait_until([&] { return asked && !saves.save_in_progress(); }, WINDOW_DOCUMENT_WAIT_MS);
    const double written_ms = heartbeat.now_ms() - asked_at;
    wait_for_tick_after(heartbeat, heartbeat.now_ms());
    const DocumentProcessMemory after = document_process_memory();
    const double peak_mb = peak_reset && after.peak_mb > 0 ? after.peak_mb : heartbeat.sampled_peak_mb;
    out << "  window_save: clips=" << window.layers.size() << " accepted=" << (accepted ? 1 : 0)
        << " completed=" << saves.completed_total() << " failed=" << saves.failed_total()
        << " bytes=" << QFileInfo(path).size() << "\n"
        << "  save_stall_ms=" << document_figure(heartbeat.longest_gap_ms) << " (target 100) save_total_ms=" << document_figure(written_ms)
        << "\n"
        << "  save_rss_before_mb=" << document_figure(before.rss_mb) << " save_peak_mb=" << document_figure(peak_mb)
        << " save_peak_mb_ratio=" << document_figure(before.rss_mb > 0 ? peak_mb / before.rss_mb : 0.0, 3)
        << " (target 1.2; peak " << (peak_reset ? "from VmHWM" : "sampled every 10 ms") << ")\n";
}

// The open's own account of its two long steps on the window's thread, from
// the last "project-load-apply" line of the performance log (written once
// the window has closed its log).
void window_open_log_figures(QTextStream &out, const QString &log_directory) {
    QFile log(QDir(log_directory).filePath(QStringLiteral("performance.log")));
    QString found;
    if (log.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : log.readAll().split('\n'))
            if (line.contains("project-load-apply ")) found = QString::fromUtf8(line);
    }
    const QRegularExpression figures(QStringLiteral("restore=([0-9.]+)ms history=([0-9.]+)ms"));
    const QRegularExpressionMatch match = figures.match(found);
    if (!match.hasMatch()) {
        out << "  open_apply_log=missing\n";
        return;
    }
    out << "  open_apply_restore_ms=" << match.captured(1) << " open_apply_history_ms=" << match.captured(2)
        << " (from the log's project-load-apply line)\n";
}

void window_document_figures(QTextStream &out) {
    QTemporaryDir dir;
    const QString opened = dir.filePath(QStringLiteral("window.velprj"));
    write_window_document(opened);
    // The baseline of the open, in the same run: a plain parse of the same bytes.
    double plain_parse = 0.0;
    {
        QByteArray bytes;
        Json plain;
        plain_parse = velmora::bench::time_ms([&] {
            QFile file(opened);
            if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
            plain = json_parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        });
    }
    MainWindow window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1600, 1000);
    window.show();
    settle_document_window(window);
    window_open_figures(out, window, opened, plain_parse);
    if (window.layers.size() == WINDOW_DOCUMENT_CLIPS) {
        settle_document_window(window);
        window_save_figures(out, window, dir.filePath(QStringLiteral("saved.velprj")));
    }
    window.document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
        return MainWindow::UnsavedChangesAnswer::Discard;
    };
    window.close();
    velmora::bench::wait_until([&] { return window.isHidden(); }, WINDOW_DOCUMENT_WAIT_MS);
    if (window._diagnostics) window._diagnostics->close_log_writer();
    window_open_log_figures(out, window._log_directory);
}

const velmora::bench::Registrar documents{
    QStringLiteral("documents"),
    QStringLiteral("build, write, read and validate a project document of 5000 clips with keyframes; save and open "
                   "20000 clips in the window: GUI stall, peak memory, time to an answering window"),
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
        window_document_figures(out);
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
