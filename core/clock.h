#pragma once
// The one monotonic clock every time measurement uses (worker stamps,
// metrics, time-outs), so stamps taken in different subsystems compare.

namespace velmora {

// High-resolution monotonic clock in seconds (arbitrary origin).
double monotonic_seconds();

}  // namespace velmora
