#pragma once
// The audit broker: a hidden mode of the program's own executable that runs
// exactly one verified ffmpeg process for a lazy encoder test, bounded in
// time, and writes what happened into a response file.
//
// The request is a narrow private protocol.  The request file must lie in a
// freshly made, private broker work folder directly in the system temporary
// folder, be owned by this user and be no link; the executable must be the
// ffmpeg of one of the program-folder engines (or of the fixed development
// engine cache in a run from a source tree) and is never a program the
// request merely names; output names, working folder and environment are
// fixed here.  Every refusal fails closed: no engine is started.
//
// Where the platform has kill-on-close job objects (Windows) the broker puts
// itself into one, so that killing the broker kills the engine.  Here the
// engine instead receives the kill signal when the broker ends.

#include "core/errors.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::engines {

inline constexpr int BROKER_REQUEST_SCHEMA = 1;
inline constexpr qint64 BROKER_MAX_REQUEST_BYTES = 65536;
inline constexpr int BROKER_MAX_ARGUMENT_COUNT = 192;
inline constexpr int BROKER_MAX_ARGUMENT_LENGTH = 8192;
inline constexpr qint64 BROKER_MAX_ARGUMENT_BYTES = 49152;
inline constexpr double BROKER_DEFAULT_TIMEOUT = 8.0;

inline constexpr int BROKER_EXIT_OK = 0;
inline constexpr int BROKER_EXIT_USAGE = 64;
inline constexpr int BROKER_EXIT_REFUSED = 65;
inline constexpr int BROKER_EXIT_FAILURE = 70;

inline const QString BROKER_SWITCH = QStringLiteral("--internal-ffmpeg-audit-broker");
inline const QString BROKER_FOLDER_PREFIX = QStringLiteral("velmora_ffmpeg_broker_");

// A refusal of the request's location, content or executable; the message
// is the reason written into the response.
class BrokerRefusal : public ValueError {
    using ValueError::ValueError;
};

// The validated request.
struct BrokerRequest {
    QString request_path;
    QString work_root;
    QString executable;
    QStringList arguments;
    double timeout = BROKER_DEFAULT_TIMEOUT;  // seconds, 0.25..30
    QString stdout_path;
    QString stderr_path;
    QString response_path;
};

// Where the broker looks for the trusted engines.
struct BrokerContext {
    QString application_root;  // absolute, links not resolved
    bool packaged = false;     // a packaged run never accepts the development cache
    QString temp_root;         // empty: the system temporary folder, links resolved
};

// The default context: the folder of the running executable and the build's
// packaging flag.
BrokerContext default_broker_context();

// Runs the broker on its arguments (the request path alone) and returns the
// exit code: 0 ran, 64 not exactly one argument, 65 refused, 70 failed after
// validation.
int audit_broker_main(const QStringList &arguments, const BrokerContext &context = default_broker_context());

// The steps, for tests.  Each raises BrokerRefusal with the exact reason.
QString _validate_request_location(const QString &argument, const BrokerContext &context);
BrokerRequest _read_validated_request(const QString &request_path, const BrokerContext &context);
QString _validate_executable(const QString &executable, const BrokerContext &context);
// The accepted path, nothing when the rule does not apply, or a refusal.
std::optional<QString> _validate_development_cache_executable(const QString &executable,
                                                              const BrokerContext &context);

}  // namespace velmora::engines
