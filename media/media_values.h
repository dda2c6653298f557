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

// Milliseconds as "HH:MM:SS.mmm" (hours take more digits from 100 on); the
// value is truncated and clamped at 0.  Without milliseconds the last part is
// dropped, never carried into the seconds.
QString format_ms(double ms, bool show_millis = true);

// A frame rate as ffprobe prints it ("30000/1001", "25", "0/0"); 0.0 for
// anything empty, unreadable, non-finite or with a zero denominator.
double parse_fps(const QString &text);

// Millisecond ranges merged: empty and reversed ranges dropped, bounds
// truncated and clamped at 0, sorted, and ranges that start within
// tolerance_ms of the previous end joined.
using MsRange = std::pair<std::int64_t, std::int64_t>;
std::vector<MsRange> merge_ranges(const std::vector<std::pair<double, double>> &ranges, std::int64_t tolerance_ms = 5);

// The deinterlacing filter of a clip's mode ("auto", "tff", "bff"), one
// frame out for each frame in; none for "off" and anything else.
std::optional<QString> deinterlace_filter(const QString &mode);

}  // namespace velmora::media

namespace velmora {

// A time typed against the sequence: frame timecode at the sequence rate
// and mode when the trimmed text holds ";" or at least three ":", otherwise
// clock time ("1:30.5").  Throws ValueError with the text of whichever
// parser refused it.
std::int64_t _parse_project_time(const QString &text, std::int64_t fps_num, std::int64_t fps_den,
                                 const QString &mode);

}  // namespace velmora
