/*
 * Runs an FFmpeg export on its own thread, writes the result to a staging path, and moves it to
 * the destination only after the duration, profile and full-decode checks pass. Control flows from
 * run() through run_command(), which serves the render, the fallback, the stall retry and the
 * decode check alike, feeding child output line by line to the log sink, the progress watchdog and
 * the signals. Other threads step in through pause(), resume() and cancel(), so pause times, the
 * current child and the commit each have their own lock. When two locks are needed, pause_lock_ is
 * taken before process_lock_.
 */
#include "export/export_worker.h"
#include "media/worker_process_handle.h"

#include "core/clock.h"
#include "core/errors.h"
#include "core/numeric.h"
#include "i18n/localization.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>
#include <deque>
#include <typeinfo>

namespace velmora {

namespace {

// Entries must be lower case: they are compared with case-folded arguments and also searched for
// as substrings of the case-folded label.
const QStringList EXTENDED_STARTUP_ENCODERS = {QStringLiteral("ffv1"), QStringLiteral("prores_aw"),
                                               QStringLiteral("prores_ks")};
// Bounds how much FFmpeg output is quoted in retry messages and decode failures; export.log still
// receives the full stream.
constexpr int DIAGNOSTIC_TAIL_CHARS = 4000;
// Limits the startup policy's search of a filter script; a filter named beyond this many
// characters does not extend the timeout.
constexpr qsizetype FILTER_SCRIPT_SCAN_CHARS = 1048576;

QString local_stamp() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// A negative max_chars reads the whole file. The error is set only when opening fails and is not
// cleared on success, so callers pass in an empty string and test it afterwards. Invalid UTF-8
// becomes replacement characters instead of failing.
QString read_text_lossy(const QString &path, qsizetype max_chars, QString *error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return QString();
    }
    // UTF-8 takes at most four bytes per character.
    const QByteArray bytes = max_chars < 0 ? file.readAll() : file.read(max_chars * 4);
    QString text = QString::fromUtf8(bytes);
    // The byte limit is the worst case, so plain ASCII yields too much: a limit of 10 reads up to
    // 40 bytes, which may be 40 characters, and this cuts them back to 10.
    if (max_chars >= 0 && text.size() > max_chars) text.truncate(max_chars);
    return text;
}

QString fixed_text(double value, int decimals) { return QString::number(value, 'f', decimals); }

// The first match wins, so a type that derives from another one listed here has to be tested
// before its base.
QString error_kind(const std::exception &error) {
    if (dynamic_cast<const media::ProcessStartError *>(&error)) return QStringLiteral("ProcessStartError");
    if (dynamic_cast<const TimeoutError *>(&error)) return QStringLiteral("TimeoutError");
    if (dynamic_cast<const IoError *>(&error)) return QStringLiteral("IoError");
    if (dynamic_cast<const RuntimeError *>(&error)) return QStringLiteral("RuntimeError");
    return QStringLiteral("Error");
}

}  // namespace

// --- export.log ------------------------------------------------------------------

struct ExportDiagnosticSink::Impl {
    QFile file;
    // Cleared on the first failed write, which turns later writes into no-ops; logging trouble
    // therefore does not stop an export.
    bool open = false;
};

// An empty path, or a file that cannot be opened, leaves the sink closed and its writes silent.
// Append mode keeps the blocks of earlier attempts, and unbuffered mode hands each write to the
// system at once instead of holding it in QFile.
ExportDiagnosticSink::ExportDiagnosticSink(const QString &path) : impl_(std::make_unique<Impl>()) {
    if (path.isEmpty()) return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    impl_->file.setFileName(path);
    impl_->open = impl_->file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

ExportDiagnosticSink::~ExportDiagnosticSink() { close(); }

void ExportDiagnosticSink::write(const QString &text) {
    if (!impl_->open || text.isEmpty()) return;
    const QByteArray bytes = text.toUtf8();
    // A short count or -1 both differ from the size, so a full disk closes the sink instead of
    // leaving gaps between later lines.
    if (impl_->file.write(bytes) != bytes.size()) close();
}

// Opens the block that finish_attempt() ends. Filter scripts are copied into the log, so it shows
// their content at the start of the attempt even if the script files change or vanish later.
void ExportDiagnosticSink::write_attempt_header(const QString &label, const QStringList &command) {
    QString header = QStringLiteral("\n") + QString(80, QLatin1Char('=')) + QLatin1Char('\n');
    header += QStringLiteral("FFmpeg attempt: ") + label + QLatin1Char('\n');
    header += QStringLiteral("Started: ") + local_stamp() + QLatin1Char('\n');
    header += QStringLiteral("Command:\n") + windows_command_line(command) + QLatin1Char('\n');
    // Stopping one short of the end keeps command[i + 1] valid when a script flag is the last
    // argument and has no value.
    for (qsizetype i = 0; i + 1 < command.size(); ++i) {
        if (command[i] != QLatin1String("-filter_script") && command[i] != QLatin1String("-filter_complex_script")) continue;
        header += QStringLiteral("Filter script: ") + command[i + 1] + QLatin1Char('\n');
        header += QStringLiteral("--- filter script begin ---\n");
        QString error;
        const QString script = read_text_lossy(command[i + 1], -1, &error);
        header += error.isEmpty() ? script : QStringLiteral("<unable to read filter script: ") + error + QLatin1Char('>');
        header += QStringLiteral("\n--- filter script end ---\n");
    }
    header += QStringLiteral("--- raw stdout+stderr begin ---\n");
    write(header);
}

// Must be the last call for an attempt: it closes the sink, and text written afterwards is
// dropped.
void ExportDiagnosticSink::finish_attempt(int return_code, double elapsed_seconds) {
    write(QStringLiteral("--- raw stdout+stderr end ---\nReturn code: %1\nElapsed: %2s\n")
              .arg(return_code)
              .arg(fixed_text(elapsed_seconds, 3)));
    close();
}

// Can be called repeatedly; a failed write, finish_attempt() and the destructor may each reach it
// for the same sink.
void ExportDiagnosticSink::close() {
    if (impl_->open) impl_->file.close();
    impl_->open = false;
}

// Opens and closes the file on each call, so events can be logged between attempts without a
// lasting handle. A missing final newline is added, while empty text writes nothing, which fail()
// relies on when it is given no event line.
void append_export_diagnostic(const QString &path, const QString &text) {
    if (path.isEmpty()) return;
    ExportDiagnosticSink sink(path);
    sink.write(text.isEmpty() || text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n'));
}

// Joins arguments by the quoting rules of the Microsoft C runtime, where backslashes are literal
// unless they stand before a double quote. They are therefore counted first and written out only
// once the next character is known.
QString windows_command_line(const QStringList &command) {
    QStringList parts;
    for (const QString &argument : command) {
        if (!argument.isEmpty() && !argument.contains(QLatin1Char(' ')) && !argument.contains(QLatin1Char('\t')) &&
            !argument.contains(QLatin1Char('"'))) {
            parts << argument;
            continue;
        }
        // Only empty arguments and those with a space or tab are wrapped in quotes. One with just
        // an inner quote is escaped but left bare: a"b becomes a\"b.
        const bool quote = argument.isEmpty() || argument.contains(QLatin1Char(' ')) || argument.contains(QLatin1Char('\t'));
        QString out;
        int backslashes = 0;
        for (const QChar c : argument) {
            if (c == QLatin1Char('\\')) {
                ++backslashes;
                continue;
            }
            if (c == QLatin1Char('"')) {
                // Each backslash before a quote is doubled and one more escapes the quote itself,
                // so one backslash and a quote become three backslashes and a quote.
                out += QString(backslashes * 2 + 1, QLatin1Char('\\')) + QLatin1Char('"');
            } else {
                out += QString(backslashes, QLatin1Char('\\')) + c;
            }
            backslashes = 0;
        }
        out += QString(quote ? backslashes * 2 : backslashes, QLatin1Char('\\'));
        parts << (quote ? QLatin1Char('"') + out + QLatin1Char('"') : out);
    }
    return parts.join(QLatin1Char(' '));
}

// --- progress watchdog ------------------------------------------------------------

ExportProgressWatchdog::Observation ExportProgressWatchdog::observe(const QString &line, double active_elapsed) {
    // Progress means a metric rising above its own highest value so far. For frame values 10, 10,
    // 8, 12, only the first 10 and the 12 advance, so repeated or falling values do not hide a
    // stall.
    Observation result;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    bool marker = false;
    if (eq >= 0) {
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        int metric = -1;
        // Both out_time keys share slot 0, since FFmpeg reports microseconds under either name;
        // the second of an equal pair therefore does not count as a new advance.
        if (key == QLatin1String("out_time_ms") || key == QLatin1String("out_time_us")) metric = 0;
        else if (key == QLatin1String("frame")) metric = 1;
        else if (key == QLatin1String("total_size")) metric = 2;
        if (metric >= 0) {
            bool ok = false;
            const qlonglong parsed = value.toLongLong(&ok);
            // Text such as N/A fails to parse and leaves both the last and the highest value as
            // they were.
            if (ok) {
                last_[metric] = parsed;
                // The first number seen for a metric counts as an advance even when it is 0,
                // because no maximum exists yet.
                if (!maximum_[metric] || parsed > *maximum_[metric]) {
                    maximum_[metric] = parsed;
                    result.advanced = true;
                }
            }
        }
        // A progress= line proves that FFmpeg has started, but it does not restart the stall clock
        // later, as it keeps arriving while the numbers stand still.
        marker = key == QLatin1String("progress") && !value.isEmpty();
    }
    // Happens once per watchdog, and each attempt creates its own. From here on the stall limit
    // applies instead of the startup limit.
    if (!first_progress_ && (result.advanced || marker)) {
        first_progress_ = true;
        last_advancement_ = active_elapsed;
        result.became_first = true;
    } else if (result.advanced) {
        last_advancement_ = active_elapsed;
    }
    return result;
}

// Gives 0 before the first progress, so a slow start is judged by the startup timeout alone. Both
// times are active times, which leaves pauses out.
double ExportProgressWatchdog::stalled_for(double active_elapsed) const {
    return first_progress_ ? std::max(0.0, active_elapsed - last_advancement_) : 0.0;
}

// Reports the latest values, not the highest ones; a metric that never parsed shows as unknown.
QString ExportProgressWatchdog::summary() const {
    const auto value = [](const std::optional<std::int64_t> &v) {
        return v ? QString::number(*v) : QStringLiteral("unknown");
    };
    return QStringLiteral("out_time_us=%1 frame=%2 total_size=%3").arg(value(last_[0]), value(last_[1]), value(last_[2]));
}

// --- policies -----------------------------------------------------------------------

StartupTimeoutPolicy ExportWorker::startup_timeout_policy(
    const QStringList &command, const QString &label,
    const std::optional<std::pair<std::int64_t, std::int64_t>> &dimensions) {
    // The first match decides, in this order: environment, output size, encoder, label, filter
    // argument, filter script. A set variable ends the search even when its text is not a number;
    // it then gets the standard timeout within the same 10 to 300 second range, so 5 becomes 10
    // and 500 becomes 300.
    if (qEnvironmentVariableIsSet("NOVUE_EXPORT_START_TIMEOUT")) {
        bool ok = false;
        double value = qEnvironmentVariable("NOVUE_EXPORT_START_TIMEOUT").trimmed().toDouble(&ok);
        // "inf" and "-inf" are numbers and meet the clamp; "nan" is none.
        if (!ok || std::isnan(value)) value = STANDARD_STARTUP_TIMEOUT_SECONDS;
        return {std::clamp(value, 10.0, 300.0), QStringLiteral("environment")};
    }
    // Pixels are counted, not width, so orientation does not matter: 3840x2160 and 2160x3840 both
    // give 8294400. The sign checks keep two negative sizes from multiplying into a large positive
    // count.
    if (dimensions && dimensions->first > 0 && dimensions->second > 0 &&
        dimensions->first * dimensions->second >= FOUR_K_PIXEL_THRESHOLD)
        return {FOUR_K_STARTUP_TIMEOUT_SECONDS,
                QStringLiteral("output:4k:%1x%2").arg(dimensions->first).arg(dimensions->second)};
    // The folded copy is only for comparing. Script paths are later read from the original
    // command, because folding or trimming could point to a different file.
    QStringList folded;
    for (const QString &argument : command) folded << argument.trimmed().toCaseFolded();
    for (qsizetype i = 0; i + 1 < folded.size(); ++i) {
        if (folded[i] == QLatin1String("-c:v") || folded[i] == QLatin1String("-vcodec") ||
            folded[i] == QLatin1String("-codec:v")) {
            // The encoder name must match in full here, and the scan goes on to later codec flags
            // if this one does not match.
            if (EXTENDED_STARTUP_ENCODERS.contains(folded[i + 1]))
                return {EXTENDED_STARTUP_TIMEOUT_SECONDS, QStringLiteral("encoder:") + folded[i + 1]};
        }
    }
    const QString folded_label = label.trimmed().toCaseFolded();
    // The label is searched by substring, so it can extend the timeout even when the command has
    // no matching codec flag.
    for (const QString &name : EXTENDED_STARTUP_ENCODERS)
        if (folded_label.contains(name)) return {EXTENDED_STARTUP_TIMEOUT_SECONDS, QStringLiteral("label:") + name};
    for (const QString &argument : folded)
        if (argument.contains(QLatin1String("dynaudnorm")))
            return {EXTENDED_STARTUP_TIMEOUT_SECONDS, QStringLiteral("filter:dynaudnorm")};
    for (qsizetype i = 0; i < command.size(); ++i) {
        QString script;
        if (command[i] == QLatin1String("-filter_complex_script") && i + 1 < command.size()) script = command[i + 1];
        else if (command[i].startsWith(QLatin1String("-filter_complex_script="))) script = command[i].mid(23);
        if (script.isEmpty()) continue;
        QString error;
        const QString text = read_text_lossy(script, FILTER_SCRIPT_SCAN_CHARS, &error);
        // An unreadable script is passed over, and the timeout falls through to the default; the
        // attempt itself will show whether FFmpeg can open it.
        if (error.isEmpty() && text.contains(QLatin1String("dynaudnorm")))
            return {EXTENDED_STARTUP_TIMEOUT_SECONDS, QStringLiteral("filter-script:dynaudnorm")};
    }
    return {};
}

// An unset, unreadable or infinite value gives 240 seconds, unlike the startup variable, where
// infinity meets the upper bound. Finite values are clamped, so 0 becomes 0.25 and cannot trip the
// watchdog at once.
double ExportWorker::stall_timeout_seconds() {
    bool ok = false;
    double value = qEnvironmentVariable("NOVUE_EXPORT_STALL_TIMEOUT").trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) value = 240.0;
    return std::clamp(value, 0.25, 3600.0);
}

// --- the worker ---------------------------------------------------------------------

ExportWorker::ExportWorker(ExportWorkerOptions options, QObject *parent)
    : QThread(parent), options_(std::move(options)) {
    // Both commands are rewritten to write to the same staging path, which keeps the destination
    // untouched until the commit. A failed rewrite is only recorded here; run() reports it, once
    // signals can be received.
    final_output_path_ = options_.output_path;
    staging_path_ = transactional_export_path(final_output_path_);
    bool primary_bound = false;
    std::tie(command_, primary_bound) = bind_export_command_output(options_.command, final_output_path_, staging_path_);
    // Starts as true so that having no fallback command does not count as a failed binding.
    bool fallback_bound = true;
    if (!options_.fallback_command.isEmpty())
        std::tie(fallback_command_, fallback_bound) =
            bind_export_command_output(options_.fallback_command, final_output_path_, staging_path_);
    output_commands_bound_ = primary_bound && fallback_bound;
    total_duration_ms_ = std::max<std::int64_t>(1, options_.total_duration_ms);
    // An absent, zero or negative expected duration falls back to the total. The total scales the
    // progress percentage, while the expected value drives the duration check and the speed
    // figure. The floor of 1 ms keeps both usable as divisors or targets.
    const std::int64_t expected = options_.expected_duration_ms.value_or(0);
    expected_duration_ms_ = std::max<std::int64_t>(1, expected > 0 ? expected : total_duration_ms_);
}

ExportWorker::~ExportWorker() {
    // The owner waits for the thread before releasing the worker; a child
    // that somehow outlives the run is still never left behind.
    if (auto child = process()) media::stop_process(child);
}

// A supplied clock replaces the monotonic one for elapsed, pause and timeout arithmetic alike, so
// values from the two are never mixed.
double ExportWorker::now() const { return options_.clock ? options_.clock() : monotonic_seconds(); }

// Subtracts finished pauses and the one still open. Started at 100, paused from 110 to 115 and
// asked at 130, it gives 25; during a pause the result stands still, which keeps paused time out
// of both watchdog limits.
double ExportWorker::active_elapsed(double started) const {
    std::lock_guard guard(pause_lock_);
    double paused = pause_accumulated_;
    if (paused_) paused += now() - pause_started_at_;
    return std::max(0.0, now() - started - paused);
}

// Returns a shared copy, so a caller can go on using the child after the attempt has cleared
// process_. The lock covers only the copy, not the use.
std::shared_ptr<media::ChildProcess> ExportWorker::process() const {
    std::lock_guard guard(process_lock_);
    return process_;
}

void ExportWorker::set_process(std::shared_ptr<media::ChildProcess> process) {
    std::lock_guard guard(process_lock_);
    process_ = std::move(process);
}

bool ExportWorker::is_paused() const {
    std::lock_guard guard(pause_lock_);
    return paused_;
}

// True means the export is now paused, also if it was before. The child is suspended before the
// state changes, so a failure leaves the clock running. process() takes process_lock_ inside
// pause_lock_; code holding process_lock_ must not ask for pause_lock_, or the two can deadlock.
bool ExportWorker::pause() {
    std::lock_guard guard(pause_lock_);
    if (paused_) return true;
    const auto child = process();
    if (!child || !media::_set_process_suspended(child, true)) return false;
    paused_ = true;
    pause_started_at_ = now();
    const QString text = QStringLiteral("export_process_paused pid=%1").arg(child->pid());
    Q_EMIT diagnostic(text);
    write_event(text);
    return true;
}

// The counterpart of pause(): already running counts as success, and if the child cannot be woken
// the state stays paused and the open pause keeps counting.
bool ExportWorker::resume() {
    std::lock_guard guard(pause_lock_);
    if (!paused_) return true;
    const auto child = process();
    if (!child || !media::_set_process_suspended(child, false)) return false;
    // Moves the open pause into the total: paused at 40 and resumed at 55 adds 15 seconds that
    // active_elapsed() will leave out.
    pause_accumulated_ += now() - pause_started_at_;
    pause_started_at_ = 0.0;
    paused_ = false;
    const QString text = QStringLiteral("export_process_resumed pid=%1").arg(child->pid());
    Q_EMIT diagnostic(text);
    write_event(text);
    return true;
}

// Only requests the end; run() notices the flag, cleans up and emits completed. A request that
// arrives after the commit changes nothing about the result, and the finished file stays.
void ExportWorker::cancel() {
    {
        // Waits out a commit in progress; after this no commit starts.
        std::lock_guard guard(commit_lock_);
        cancelled_.store(true);
    }
    write_event(QStringLiteral("Cancellation requested"));
    // The flag is already set, so the loop in run_command() will stop the child instead of reading
    // on once it is resumed.
    if (is_paused()) resume();
    // An empty poll() means the child has not ended; one that has is not terminated again.
    if (const auto child = process(); child && !child->poll()) child->terminate();
}

void ExportWorker::write_event(const QString &text) { append_export_diagnostic(options_.diagnostic_log_path, text); }

// Touches only the staging file. The result is ignored because the file may not exist yet.
void ExportWorker::remove_partial_output() { QFile::remove(staging_path_); }

// The shared exit for failures and cancellations. The partial file is gone and the run is marked
// completed before the signal is emitted, so a receiver finds both already done. An empty event
// line adds nothing to the log, for callers that have already written their result.
void ExportWorker::fail(const QString &event_line, const QString &message) {
    write_event(event_line);
    remove_partial_output();
    media::_mark_worker_run_completed(this);
    Q_EMIT completed(false, message);
}

// Runs one attempt from start to end and returns its code, the kept messages and the active
// seconds. Cancelling does not have a code of its own, so callers must test cancelled_ before they
// judge the code. A child that cannot be started raises an exception instead of returning.
AttemptResult ExportWorker::run_command(const QStringList &command, const QString &label, double progress_start,
                                        double progress_span, std::int64_t time_base_ms) {
    const std::int64_t time_base = std::max<std::int64_t>(1, time_base_ms > 0 ? time_base_ms : total_duration_ms_);
    Q_EMIT log(attempt_style_.label_only_log ? velmora::tr(label)
                                             : tr_format(QStringLiteral("デコード経路: {0}"), velmora::tr(label)));
    const double started = now();
    {
        // Pauses of an earlier attempt must not be subtracted from this one. No child is
        // registered between attempts, so pause() fails there and this reset cannot wipe out a
        // real pause.
        std::lock_guard guard(pause_lock_);
        pause_accumulated_ = 0.0;
        pause_started_at_ = 0.0;
        paused_ = false;
    }
    const StartupTimeoutPolicy startup = startup_timeout_policy(command, label, options_.expectations.output_dimensions);
    const double stall_timeout = stall_timeout_seconds();
    ExportDiagnosticSink sink(options_.diagnostic_log_path);
    sink.write_attempt_header(label, command);

    std::shared_ptr<media::ChildProcess> child;
    try {
        // Standard error shares the output pipe, so the attempt block holds
        // ffmpeg's messages where they happened among its progress lines.
        media::ChildProcess::Options options;
        options.stderr_to_stdout = true;
        child = media::ChildProcess::start(command, options);
    } catch (const std::exception &error) {
        // The log block is closed before the exception goes on to the catch in run(), which ends
        // the export without trying the fallback or a retry.
        sink.write(QStringLiteral("<process start failed: ") + error_kind(error) + QStringLiteral(": ") +
                   QString::fromUtf8(error.what()) + QStringLiteral(">\n"));
        sink.finish_attempt(EXPORT_PROCESS_START_FAILED_RETURN_CODE, active_elapsed(started));
        throw;
    }
    // From here pause(), cancel() and the destructor can reach the child. A cancel that came
    // earlier found none, and is caught by the first check in the loop below.
    set_process(child);
    Q_EMIT diagnostic(QStringLiteral("export_process_start label=%1 pid=%2 startup_timeout=%3s startup_policy=%4 "
                                   "stall_timeout=%5s")
                        .arg(label)
                        .arg(child->pid())
                        .arg(fixed_text(startup.seconds, 0), startup.policy, fixed_text(stall_timeout, 2)));

    ExportProgressWatchdog watchdog;
    std::deque<QString> diagnostics;
    const auto store_diagnostic = [&](const QString &line) {
        diagnostics.push_back(line);
        if (static_cast<int>(diagnostics.size()) > attempt_style_.max_diagnostic_lines)
            diagnostics.erase(diagnostics.begin(), diagnostics.begin() + attempt_style_.dropped_diagnostic_lines);
    };
    // These progress lines would push real messages out of the bounded list. They are still
    // written to export.log.
    static const QStringList quiet_prefixes = {
        QStringLiteral("frame="),      QStringLiteral("fps="),        QStringLiteral("stream_"),
        QStringLiteral("bitrate="),    QStringLiteral("total_size="), QStringLiteral("out_time="),
        QStringLiteral("dup_frames="), QStringLiteral("drop_frames=")};
    bool stalled = false, timed_out = false;
    // Holds raw bytes until a line end arrives, so a UTF-8 character split between two reads is
    // joined before it is decoded.
    QByteArray pending;
    QStringDecoder decoder(QStringDecoder::Utf8);

    const auto handle_line = [&](const QString &raw) {
        // The log gets the line before trimming and filtering, so its block stays complete
        // whatever is done with the line afterwards.
        sink.write(raw + QLatin1Char('\n'));
        const QString line = raw.trimmed();
        const double active = active_elapsed(started);
        if (watchdog.observe(line, active).became_first)
            Q_EMIT diagnostic(QStringLiteral("export_process_first_progress label=%1 elapsed=%2s").arg(label, fixed_text(active, 2)));
        if (line.startsWith(QLatin1String("out_time_ms=")) || line.startsWith(QLatin1String("out_time_us="))) {
            bool ok = false;
            // Both prefixes are 12 characters long and both values are microseconds, despite the
            // ms in one name.
            const qlonglong micros = line.mid(12).trimmed().toLongLong(&ok);
            if (!ok) return;
            // With a time base of 20000 ms, a value of 5000000 is 5000 ms and gives 0.25; a start
            // of 0 and a span of 100 make that 25 percent.
            const double fraction = std::clamp(micros / 1000.0 / static_cast<double>(time_base), 0.0, 1.0);
            // Capped at 99 because run() sends 100 itself, only after the file has been committed.
            const double percent = std::clamp(round_half_even(progress_start + progress_span * fraction), 0.0, 99.0);
            Q_EMIT progress(static_cast<int>(percent));
        } else if (line.startsWith(QLatin1String("speed=")) || line.startsWith(QLatin1String("progress="))) {
            Q_EMIT log(line);
        } else if (!line.isEmpty() && std::none_of(quiet_prefixes.begin(), quiet_prefixes.end(),
                                                   [&](const QString &p) { return line.startsWith(p); })) {
            store_diagnostic(line);
        }
    };
    // Lines end at "\n", "\r\n" or a lone "\r".
    const auto drain = [&](bool final) {
        qsizetype start = 0;
        for (qsizetype i = 0; i < pending.size(); ++i) {
            const char c = pending[i];
            if (c != '\n' && c != '\r') continue;
            // A "\r" at the end of the buffer may be the first half of "\r\n" whose "\n" is still
            // to come. Taking it as a line end now would add an empty line on the next read, so it
            // waits unless no more data will follow.
            if (c == '\r' && i + 1 == pending.size() && !final) break;
            handle_line(decoder.decode(pending.mid(start, i - start)));
            if (c == '\r' && i + 1 < pending.size() && pending[i + 1] == '\n') ++i;
            start = i + 1;
        }
        pending.remove(0, start);
        // Output that ends without a line break, such as a last error message, would otherwise be
        // lost.
        if (final && !pending.isEmpty()) {
            handle_line(decoder.decode(pending));
            pending.clear();
        }
    };

    const auto stop = [&] {
        if (options_.stop_child) options_.stop_child(*child);
        else media::stop_process(child.get());
    };
    bool output_done = false;
    while (true) {
        // Cancellation is tested before the pause, so a paused export can still be cancelled.
        if (cancelled_.load()) {
            stop();
            break;
        }
        if (is_paused()) {
            QThread::msleep(100);
            continue;
        }
        const double active = active_elapsed(started);
        // A child that has already ended is not timed out; the loop goes on to collect its
        // remaining output instead.
        const bool running = !child->poll().has_value();
        if (!watchdog.first_progress() && running && active >= startup.seconds) {
            const QString message = QStringLiteral("FFmpegが%1秒以内に最初の進捗を返しませんでした。 "
                                                   "デコーダー初期化または入力シークが停止した可能性があります。")
                                        .arg(fixed_text(startup.seconds, 0));
            store_diagnostic(message);
            Q_EMIT log(message);
            sink.write(QStringLiteral("<watchdog: ") + message + QStringLiteral(">\n"));
            Q_EMIT diagnostic(QStringLiteral("export_process_start_timeout label=%1 elapsed=%2s").arg(label, fixed_text(active, 2)));
            stop();
            timed_out = true;
            break;
        }
        // Cannot overlap with the startup check, since the two need opposite values of
        // first_progress().
        if (watchdog.first_progress() && running && watchdog.stalled_for(active) >= stall_timeout) {
            const double stalled_seconds = watchdog.stalled_for(active);
            const QString message = QStringLiteral("FFmpegの進捗が%1秒間進みませんでした。 最終値: %2")
                                        .arg(fixed_text(stalled_seconds, 1), watchdog.summary());
            store_diagnostic(message);
            Q_EMIT log(message);
            sink.write(QStringLiteral("<watchdog-stall: ") + message + QStringLiteral(">\n"));
            Q_EMIT diagnostic(QStringLiteral("export_process_stall label=%1 stalled=%2s active_elapsed=%3s %4")
                                .arg(label, fixed_text(stalled_seconds, 2), fixed_text(active, 2), watchdog.summary()));
            stop();
            stalled = true;
            break;
        }
        // The bytes are taken and drained before the loop is left, so output that arrives with the
        // end signal is still handled.
        output_done = child->collect(200);
        pending += child->take_stdout();
        drain(false);
        if (output_done) break;
    }
    // A cancel may arrive after the loop has ended through another branch, while the child is
    // still running.
    if (cancelled_.load() && !child->poll()) stop();
    // Here the child has ended or the stop has run its two bounded waits; a
    // child still running now (held in the kernel) is given up rather than
    // waited for without limit, and its attempt can never count as done.
    const bool ended = child->poll().has_value();
    // Picks up what the child wrote while it was being stopped, and drain(true) releases a line
    // still waiting for its end.
    child->collect(0);
    pending += child->take_stdout();
    drain(true);
    int code = child->poll().value_or(-1);
    if (!ended) {
        const QString message = velmora::tr(QStringLiteral("FFmpegを停止できなかったため、書き出しを中止しました。"));
        store_diagnostic(message);
        sink.write(QStringLiteral("<stop given up: pid=%1 still running>\n").arg(child->pid()));
        Q_EMIT diagnostic(QStringLiteral("export_process_stop_given_up label=%1 pid=%2").arg(label).arg(child->pid()));
        // This code overrides the others and keeps run() from starting the fallback, which would
        // write to the same staging path as the child that is still running.
        code = EXPORT_PROCESS_UNSTOPPABLE_RETURN_CODE;
    } else if (stalled) {
        // Replaces any exit code, even 0, because run() and validate_output_decode() decide on
        // their single retry by this value.
        code = EXPORT_PROCESS_STALL_RETURN_CODE;
    } else if (timed_out && code == 0) {
        // A stopped child's own non-zero code is kept. Only 0 is replaced, so that an attempt cut
        // off at startup cannot pass as a success.
        code = EXPORT_STARTUP_TIMEOUT_RETURN_CODE;
    }
    // The floor keeps the time above zero for later sums and divisions.
    const double active = std::max(0.001, active_elapsed(started));
    double paused_seconds = 0.0;
    {
        std::lock_guard guard(pause_lock_);
        paused_seconds = pause_accumulated_;
    }
    Q_EMIT diagnostic(QStringLiteral("export_process_end label=%1 code=%2 elapsed=%3s paused=%4s progress=%5 stalled=%6 %7")
                        .arg(label)
                        .arg(code)
                        .arg(fixed_text(active, 2), fixed_text(paused_seconds, 2))
                        .arg(watchdog.first_progress() ? 1 : 0)
                        .arg(stalled ? 1 : 0)
                        .arg(watchdog.summary()));
    sink.finish_attempt(code, active);
    set_process(nullptr);
    QStringList lines(diagnostics.begin(), diagnostics.end());
    return {code, lines.join(QLatin1Char('\n')).trimmed(), active};
}

// Returns success and a message. Without an ffprobe path the check passes with an empty message,
// which run() logs as skipped. Otherwise the staging file is probed, and a failed probe counts as
// a failed check.
std::pair<bool, QString> ExportWorker::validate_output_duration(double timeout_seconds, int stage_count,
                                                                std::optional<std::int64_t> chunk_total_ms) {
    if (options_.ffprobe_path.isEmpty()) return {true, QString()};
    const auto [probed, probe_message] = probe_output_streams(options_.ffprobe_path, staging_path_, timeout_seconds);
    if (!probed) return {false, tr_format(QStringLiteral("書き出し後の長さ検査に失敗しました: {0}"), probe_message)};
    // A missing audio stream is an error only when the export is expected to have an audio codec.
    const bool require_audio = !normalized_profile_expectation(options_.expectations.audio_codec).isEmpty();
    const std::int64_t tolerance = final_duration_tolerance_ms(*probed, stage_count);
    const TimingCheck timing = validate_media_timing(*probed, expected_duration_ms_, tolerance, true, require_audio);
    if (!timing.valid)
        return {false, velmora::tr(QStringLiteral("書き出し後の長さ検査で不一致を検出しました。")) + QLatin1Char('\n') + timing.message +
                           QLatin1Char('\n') +
                           velmora::tr(QStringLiteral("不完全な動画として扱い、設定または素材のタイムスタンプを確認してください。"))};
    if (chunk_total_ms && timing.container_duration_ms) {
        // The join must hold exactly the chunks that were verified.
        if (std::llabs(*timing.container_duration_ms - *chunk_total_ms) > tolerance)
            return {false, velmora::tr(QStringLiteral("最終出力と検査済みチャンク合計の長さが一致しません。")) + QLatin1Char('\n') +
                               tr_format(QStringLiteral("チャンク合計: {0} / 最終出力: {1} / 許容: ±{2}ms"),
                                         format_duration_hms(*chunk_total_ms),
                                         format_duration_hms(*timing.container_duration_ms), tolerance)};
    }
    if (chunk_total_ms)
        return {true, timing.message + tr_format(QStringLiteral(" / チャンク合計: {0}"), format_duration_hms(*chunk_total_ms))};
    return {true, timing.message};
}

std::pair<bool, QString> ExportWorker::validate_output_profile(double timeout_seconds) {
    return validate_export_profile_expectations(options_.ffprobe_path, staging_path_, options_.expectations, timeout_seconds);
}

// An empty result means cancelled, while a pair is the commit's own success and message; callers
// must handle the two separately. The lock is held for the whole commit, so cancel() blocks until
// it has finished.
std::optional<std::pair<bool, QString>> ExportWorker::commit_unless_cancelled() {
    // The commit and a cancel exclude each other: a worker that was
    // cancelled never replaces the destination, even when ffmpeg and
    // every check finished before the request arrived.
    std::lock_guard commit_guard(commit_lock_);
    if (cancelled_.load()) return std::nullopt;
    return commit_export_output(staging_path_, final_output_path_);
}

// Decodes the whole staging file with the program named first in the primary command, even when
// the fallback made the file. A start of 99 and a span of 0 hold the progress bar at 99
// throughout.
ExportWorker::DecodeCheck ExportWorker::validate_output_decode(std::int64_t time_base_ms) {
    const QStringList command = full_decode_validation_command(command_.value(0), staging_path_);
    AttemptResult result = run_command(command, QStringLiteral("Full video/audio decode validation"), 99.0, 0.0, time_base_ms);
    double seconds = result.active_seconds;
    QString diagnostics = result.diagnostics;
    // Only a stall is worth a second try; other failures are reported at once. The seconds and
    // messages of both attempts are combined, while the code of the retry decides.
    if (result.code == EXPORT_PROCESS_STALL_RETURN_CODE && !cancelled_.load()) {
        write_event(QStringLiteral("Retry: phase=full_decode reason=progress_stall attempt=1/1"));
        Q_EMIT log(velmora::tr(QStringLiteral("全映像・音声検査の進捗停止を検出したため、1回だけ再試行します。")));
        const AttemptResult retry =
            run_command(command, QStringLiteral("Full video/audio decode validation (stall retry 1/1)"), 99.0, 0.0, time_base_ms);
        seconds += retry.active_seconds;
        diagnostics = QStringList{diagnostics, retry.diagnostics}.join(QLatin1Char('\n')).trimmed();
        result.code = retry.code;
        if (retry.code == EXPORT_PROCESS_STALL_RETURN_CODE) {
            diagnostics += QLatin1Char('\n') + velmora::tr(QStringLiteral("全映像・音声検査の進捗停止が再試行後も続きました。"));
            write_event(QStringLiteral("Retry exhausted: phase=full_decode reason=progress_stall attempts=1"));
        }
    }
    // Tested before the code, because a child ended by cancel() usually returns non-zero and would
    // be reported as a damaged file.
    if (cancelled_.load()) return {false, velmora::tr(QStringLiteral("書き出しファイルの検査をキャンセルしました。")), seconds};
    if (result.code != 0) {
        const QString detail = diagnostics.isEmpty() ? tr_format(QStringLiteral("FFmpeg終了コード: {0}"), result.code)
                                                     : media::text_tail(diagnostics, DIAGNOSTIC_TAIL_CHARS);
        return {false,
                velmora::tr(QStringLiteral("書き出しファイルの全映像・音声検査に失敗しました。不完全な出力ファイルは削除します。")) +
                    QStringLiteral("\n\n") + detail,
                seconds};
    }
    return {true, tr_format(QStringLiteral("全映像・音声検査: 完了（{0}秒）"), fixed_text(seconds, 1)), seconds};
}

// Each stage either goes on to the next or leaves through fail(), so a run caught here ends with
// one completed signal. There are at most three renders: the primary, the fallback and one stall
// retry.
void ExportWorker::run() {
    const auto cancel_with = [&](const QString &event_line) { fail(event_line, EXPORT_CANCELLED_TEXT); };
    try {
        if (!output_commands_bound_) {
            fail(QStringLiteral("Export result: success=0 reason=transactional_output_binding_failed"),
                 velmora::tr(QStringLiteral("書き出しコマンドの保存先を安全な一時ファイルへ切り替えられませんでした。")));
            return;
        }
        Q_EMIT phase(QStringLiteral("映像と音声を処理しています"));
        AttemptResult result = run_command(command_, options_.primary_label);
        QStringList active_command = command_;
        QString active_label = options_.primary_label;
        double render_seconds = result.active_seconds;
        // Must come before the code is looked at; a cancelled child usually returns non-zero,
        // which would start the fallback.
        if (cancelled_.load()) return cancel_with(QStringLiteral("Export result: cancelled"));

        // A stall of the primary command also leads here when a fallback exists, so the same
        // command is retried only if there is none.
        if (result.code != 0 && result.code != EXPORT_PROCESS_UNSTOPPABLE_RETURN_CODE && !fallback_command_.isEmpty()) {
            write_event(QStringLiteral("Fallback: %1 -> %2; reason=return_code_%3")
                            .arg(options_.primary_label, options_.fallback_label)
                            .arg(result.code));
            Q_EMIT phase(QStringLiteral("処理経路を切り替えて再試行しています"));
            QString message = tr_format(QStringLiteral("{0}で失敗したため、{1}で自動再試行します。"),
                                        velmora::tr(options_.primary_label), velmora::tr(options_.fallback_label));
            if (!result.diagnostics.isEmpty()) message += QLatin1Char('\n') + media::text_tail(result.diagnostics, DIAGNOSTIC_TAIL_CHARS);
            Q_EMIT log(message);
            // The fallback writes to the same staging path, so the remains of the first attempt
            // are removed first.
            remove_partial_output();
            Q_EMIT progress(0);
            result = run_command(fallback_command_, options_.fallback_label);
            render_seconds += result.active_seconds;
            // Remembers which command ran last, so that a stall in the fallback repeats the
            // fallback and not the primary command.
            active_command = fallback_command_;
            active_label = options_.fallback_label;
            if (cancelled_.load()) return cancel_with(QStringLiteral("Export result: cancelled during fallback"));
        }
        // Reached by a primary stall without a fallback or by a stall of the fallback. The retry
        // is not itself repeated.
        if (result.code == EXPORT_PROCESS_STALL_RETURN_CODE) {
            write_event(QStringLiteral("Retry: path=%1 reason=progress_stall attempt=1/1").arg(active_label));
            Q_EMIT phase(QStringLiteral("進捗停止を検出したため、同じ処理を1回だけ再試行しています"));
            QString message = tr_format(QStringLiteral("{0}の進捗停止を検出しました。同じ処理を1回だけ再試行します。"), velmora::tr(active_label));
            if (!result.diagnostics.isEmpty()) message += QLatin1Char('\n') + media::text_tail(result.diagnostics, DIAGNOSTIC_TAIL_CHARS);
            Q_EMIT log(message);
            remove_partial_output();
            Q_EMIT progress(0);
            result = run_command(active_command,
                                 tr_format(QStringLiteral("{0} (進捗停止後の再試行 1/1)"), velmora::tr(active_label)));
            render_seconds += result.active_seconds;
            if (result.code == EXPORT_PROCESS_STALL_RETURN_CODE) {
                result.diagnostics = QStringList{result.diagnostics,
                                                 velmora::tr(QStringLiteral("FFmpegの進捗停止が1回の再試行後も続いたため、書き出しを中止しました。"))}
                                         .join(QLatin1Char('\n'))
                                         .trimmed();
                write_event(QStringLiteral("Retry exhausted: path=%1 reason=progress_stall attempts=1 detail=%2")
                                .arg(active_label, result.diagnostics));
            }
            if (cancelled_.load()) return cancel_with(QStringLiteral("Export result: cancelled during progress-stall retry"));
        }
        // Whatever attempt ran last decides here. Messages from FFmpeg are preferred, and the bare
        // code is shown only when there are none.
        if (result.code != 0) {
            const QString message = result.diagnostics.isEmpty()
                                        ? tr_format(QStringLiteral("FFmpegが終了コード{0}で終了しました。"), result.code)
                                        : result.diagnostics;
            fail(QStringLiteral("Export result: success=0 return_code=%1 detail=%2").arg(result.code).arg(result.diagnostics),
                 message);
            return;
        }

        Q_EMIT phase(QStringLiteral("出力ファイルを検証しています"));
        const auto [duration_ok, duration_message] = validate_output_duration();
        write_event(QStringLiteral("Validation result: success=%1 detail=%2")
                        .arg(duration_ok ? 1 : 0)
                        .arg(duration_message.isEmpty() ? QStringLiteral("duration check skipped") : duration_message));
        if (!duration_message.isEmpty()) Q_EMIT log(duration_message);
        // The result was logged just above, so the empty event line keeps fail() from writing a
        // second entry.
        if (!duration_ok) return fail(QString(), duration_message);

        const auto [profile_ok, profile_message] = validate_output_profile();
        write_event(QStringLiteral("Profile validation result: success=%1 detail=%2")
                        .arg(profile_ok ? 1 : 0)
                        .arg(profile_message.isEmpty() ? QStringLiteral("profile check skipped") : profile_message));
        if (!profile_message.isEmpty()) Q_EMIT log(profile_message);
        if (!profile_ok) return fail(QString(), profile_message);

        const DecodeCheck decode = validate_output_decode();
        write_event(QStringLiteral("Full decode validation result: success=%1 elapsed=%2s detail=%3")
                        .arg(decode.valid ? 1 : 0)
                        .arg(fixed_text(decode.seconds, 3), decode.message));
        // Asked again before the decode result is used, so that a cancel is reported as such and
        // not as a failed check.
        if (cancelled_.load()) return cancel_with(QStringLiteral("Export result: cancelled during full decode validation"));
        if (!decode.valid) return fail(QString(), decode.message);
        Q_EMIT log(decode.message);

        const auto commit = commit_unless_cancelled();
        // Covers a cancel that arrived after the last test; the staging file is then removed and
        // the destination stays as it was.
        if (!commit) return cancel_with(QStringLiteral("Export result: cancelled before commit"));
        const auto &[committed, commit_message] = *commit;
        write_event(QStringLiteral("Transactional output commit: success=%1 destination=%2 detail=%3")
                        .arg(committed ? 1 : 0)
                        .arg(final_output_path_, commit_message.isEmpty() ? QStringLiteral("committed") : commit_message));
        if (!committed) return fail(QString(), commit_message);

        // Counts the active time of all render attempts but not the decode check. An expected
        // 60000 ms rendered in 20 seconds gives a speed of 3.00x.
        const double render = std::max(0.001, render_seconds);
        const double speed = expected_duration_ms_ / 1000.0 / render;
        Q_EMIT log(QStringLiteral("書き出し時間: %1秒 / 平均速度: %2x").arg(fixed_text(render, 1), fixed_text(speed, 2)));
        write_event(QStringLiteral("Export result: success=1 output=%1 elapsed=%2s validation_elapsed=%3s speed=%4x")
                        .arg(final_output_path_, fixed_text(render, 3), fixed_text(decode.seconds, 3), fixed_text(speed, 3)));
        Q_EMIT progress(100);
        media::_mark_worker_run_completed(this);
        // The text carries the output path on success and the error message on failure, so
        // receivers must look at the flag first.
        Q_EMIT completed(true, final_output_path_);
    } catch (const std::exception &error) {
        const QString text = QString::fromUtf8(error.what());
        // Also receives the start failure rethrown by run_command(), whose log block is already
        // closed by then.
        fail(QStringLiteral("Export exception: ") + error_kind(error) + QStringLiteral(": ") + text, text);
    }
}

}  // namespace velmora

namespace velmora {

// Describes the child of the current attempt only. A fallback or retry starts a new process, so
// handles obtained earlier do not cover it.
std::vector<WorkerProcessHandle> ExportWorker::child_processes() const {
    return media::worker_process_handles(process());
}

}  // namespace velmora
