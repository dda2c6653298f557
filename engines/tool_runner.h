#pragma once
// The runners every engine process of the audit goes through, the time-out
// bounds, the cancellation helpers shared by all audit code, and the parsers
// of the version lines and capability tables the engines print.
//
// A run is bounded in time and in captured output, can be cancelled before
// or while it runs, and sees only its own engine folder on its search path.
// No runner raises for anything that happens to the process: a start
// failure, a time-out or a cancellation is a ToolResult like any other.

#include "engines/ffmpeg_engines.h"

#include <QString>
#include <QStringList>

#include <set>
#include <utility>

namespace velmora::engines {

// ---------------------------------------------------------------------------
// Bounds (seconds unless stated).

inline constexpr double MIN_TOOL_TIMEOUT = 0.25;
inline constexpr double _MAX_QUERY_TIMEOUT = 30.0;
inline constexpr double DEFAULT_TOOL_TIMEOUT = 8.0;
inline constexpr double _MAX_SMOKE_TIMEOUT = 8.0;
// Media Foundation may need seconds on its first encode to load its codec.
inline constexpr double _MAX_MEDIA_FOUNDATION_SMOKE_TIMEOUT = 8.0;
// Vendor interfaces keep a short cap: absent drivers must not add up.
inline constexpr double _MAX_HARDWARE_SMOKE_TIMEOUT = 3.0;
// How much longer than its request a brokered run waits for the broker.
inline constexpr double BROKER_ALLOWANCE = 1.0;
inline constexpr double TOOL_POLL_INTERVAL = 0.05;
inline constexpr double TERMINATE_GRACE = 0.5;
// Only the end of each output stream is read back.
inline constexpr qint64 _MAX_CAPTURE_BYTES = 2097152;
inline constexpr qint64 MIN_CAPTURE_BYTES = 1024;

inline const QString AUDIT_CANCELLED_TEXT = QStringLiteral("FFmpeg audit cancelled");
inline const QString BROKER_WORK_PREFIX = QStringLiteral("velmora_ffmpeg_broker_");

// ---------------------------------------------------------------------------
// Cancellation and bounds.

// The result of a run that never started because of cancellation: code -1,
// stderr "FFmpeg audit cancelled", cancelled, duration 0.
ToolResult _cancelled_tool_result(const QString &executable, const QStringList &arguments);

// Turns the audit into a cancelled one (status "cancelled", not available,
// duration since `started_seconds` on the monotonic clock) and adds the
// warning "audit_cancelled" once.
EngineAudit &_mark_audit_cancelled(EngineAudit &audit, double started_seconds);

// The value raised to 0.25 and lowered to `maximum`; NaN becomes `maximum`.
double _bounded_timeout(double value, double maximum);
// A text that is no number becomes `maximum`.
double _bounded_timeout(const QString &value, double maximum);
// The smoke time-out of one encoder: 8 s cap for "h264_mf", 3 s for the
// other hardware encoders, 8 s for everything else.
double _encoder_smoke_timeout(const QString &name, double requested);

// ---------------------------------------------------------------------------
// Runners.

// Runs the executable directly (see the file comment).  `cwd` empty: the
// executable's folder.  `capture_limit` bytes of each stream are kept.
ToolResult run_tool(const QString &executable, const QStringList &arguments, double timeout = DEFAULT_TOOL_TIMEOUT,
                    const QString &cwd = {}, const CancelEvent *cancel_event = nullptr,
                    const CancelRequested &cancel_requested = {}, qint64 capture_limit = _MAX_CAPTURE_BYTES);

// The lazy encoder tests' runner.  Where process creation can block without
// a way to interrupt it (Windows), the engine is started behind the audit
// broker; on this system it is run_tool.
ToolResult run_tool_brokered(const QString &executable, const QStringList &arguments,
                             double timeout = DEFAULT_TOOL_TIMEOUT, const QString &cwd = {},
                             const CancelEvent *cancel_event = nullptr, const CancelRequested &cancel_requested = {});

// The broker road itself: writes the request into a fresh private work
// folder in the system temporary folder, starts `broker_command` followed by
// the request path, waits up to the time-out plus 1 s, reads the outputs and
// removes the folder.  An empty command gives "FFmpeg audit broker is not
// packaged".  Used by run_tool_brokered where the broker is needed.
ToolResult _run_tool_through_broker(const QStringList &broker_command, const QString &executable,
                                    const QStringList &arguments, double timeout,
                                    const CancelEvent *cancel_event = nullptr,
                                    const CancelRequested &cancel_requested = {});

// The program's own executable followed by the broker switch, when it is a
// regular file; else empty.
QStringList _broker_launch_command();

// Calls a runner with the arguments, time-out and working folder; the audit
// calls its runner only through this.
ToolResult _run(const Runner &runner, const QString &executable, const QStringList &arguments, double timeout,
                const QString &cwd);

// ---------------------------------------------------------------------------
// Parsers.

// The first line that begins (after blanks) with the program name, blanks,
// "version", blanks and a token: (the line trimmed, the token); else two
// empty texts.
std::pair<QString, QString> parse_version_line(const QString &output, const QString &binary_name);

// The component names of the "filters" or "encoders" table; any other table
// name raises ValueError("unsupported FFmpeg table: " + name).
std::set<QString> parse_component_names(const QString &output, const QString &table_name);

// Standard output and standard error, the non-empty ones, joined by "\n".
QString _combined_output(const ToolResult &result);

}  // namespace velmora::engines
