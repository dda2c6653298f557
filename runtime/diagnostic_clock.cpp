#include "runtime/diagnostic_clock.h"

#include <chrono>

namespace velmora {

QDateTime local_now() { return QDateTime::currentDateTime(); }

}  // namespace velmora
