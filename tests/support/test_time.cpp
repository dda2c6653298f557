#include "support/test_time.h"

#include <QTest>
#include <QThread>

#include <cstdlib>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora::testing {

double parse_time_scale(const QByteArray &text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0.0) return DEFAULT_TIME_SCALE;
    return value;
}

double load_time_factor(double load_average, int cpus) {
    if (!std::isfinite(load_average) || cpus <= 0) return 1.0;
    return std::clamp(load_average / double(cpus), 1.0, MAX_LOAD_TIME_FACTOR);
}

double time_scale() {
    static const double scale = [] {
        const QByteArray text = qgetenv(TIME_SCALE_VARIABLE);
        bool ok = false;
        const double given = text.trimmed().toDouble(&ok);
        if (ok && std::isfinite(given) && given > 0.0) return given;
        // Unset: a machine already running more work than it has processors
        // (other tests, a build, a stress run) gets that much more time.
        double load = 0.0;
        if (::getloadavg(&load, 1) != 1) load = 0.0;
        return DEFAULT_TIME_SCALE * load_time_factor(load, QThread::idealThreadCount());
    }();
    return scale;
}

int scaled_ms(int ms) {
    if (ms <= 0) return ms;
    const double scaled = std::ceil(double(ms) * time_scale());
    return int(std::clamp(scaled, 1.0, double(std::numeric_limits<int>::max())));
}

int scaled_ms_below(int ms, int limit_ms) { return std::min(scaled_ms(ms), std::max(ms, limit_ms - 1)); }

QDeadlineTimer scaled_deadline(int ms) { return QDeadlineTimer(scaled_ms(ms)); }

bool try_until(const std::function<bool()> &done, int timeout_ms) {
    if (done()) return true;
    const int timeout = scaled_ms(timeout_ms);
    // Short waits poll often enough to notice their condition well before
    // the deadline; long ones need not spin.
    const int step = std::clamp(timeout / 7 + 1, 1, 50);
    const QDeadlineTimer deadline(timeout);
    while (!deadline.hasExpired()) {
        QTest::qWait(step);
        if (done()) return true;
        if (QTest::runningTest() && QTest::currentTestFailed()) return false;
    }
    return done();
}

}  // namespace velmora::testing
