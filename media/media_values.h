#pragma once
// Small value functions of the media module that many subsystems share.

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace velmora::media {

// Clock time typed by the user ("1:30.5", "90:00", "75") to milliseconds.
// Throws ValueError with the text to show the user.
std::int64_t parse_timecode(const QString &text);

}  // namespace velmora::media
