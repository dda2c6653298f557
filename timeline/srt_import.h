#pragma once
// SubRip (SRT) subtitle files as plain values: reading and decoding a file,
// parsing its cues and placing them on the sequence.  The clip creation
// controller (clip_creation_controller.h) turns the placed cues into text
// clips on one track as one undo step.
//
// Reading opens only a regular file (a pipe or a device would block the
// editor) and refuses one over SRT_MAX_FILE_BYTES before reading it.  Times
// are 64-bit with overflow checks; a time the editing core could not hold
// (beyond TIMELINE_MAX_MS either way) drops its block like an unreadable one.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace velmora::timeline {

// Texts of the import (source texts, translated when shown).
inline const QString SRT_DIALOG_TITLE = QStringLiteral("SRT字幕を読み込み");
inline const QString SRT_DIALOG_FILTER = QStringLiteral("SubRip字幕 (*.srt)");
inline const QString SRT_READ_ERROR_TITLE = QStringLiteral("SRT読み込みエラー");
inline const QString SRT_IMPORT_TITLE = QStringLiteral("SRT読み込み");
inline const QString SRT_NO_CUES_TEXT = QStringLiteral("有効な字幕を読み取れませんでした。");
inline const QString SRT_NOTHING_PLACED_TEXT = QStringLiteral("シーケンス範囲内に配置できる字幕がありませんでした。");
inline const QString SRT_TOO_LARGE_TEXT =
    QStringLiteral("SRTファイルが大きすぎるため読み込めません（{0} MiB、上限 {1} MiB）。");
inline const QString SRT_TOO_MANY_CUES_TEXT =
    QStringLiteral("字幕が多すぎるため読み込めません（{0}件。上限は{1}件）。");
inline const QString SRT_DONE_MESSAGE = QStringLiteral("SRT字幕を{0}件読み込みました。");
inline const QString SRT_CLIPPED_MESSAGE = QStringLiteral(" シーケンス末尾を超える{0}件は省略または短縮しました。");
constexpr int SRT_DONE_MESSAGE_MS = 7000;
// The history label; its count is filled in before the step is recorded.
inline const QString SRT_IMPORT_LABEL = QStringLiteral("SRT字幕を読み込み（{0}件）");
// The name of a track made for the import, translated when it is made.
inline const QString SRT_TRACK_NAME = QStringLiteral("字幕");
// The start of the refusal of a time that cannot be read.
inline const QString SRT_TIME_ERROR_PREFIX = QStringLiteral("SRT時刻形式が不正です: ");

constexpr std::int64_t SRT_MAX_FILE_BYTES = 32LL * 1024 * 1024;
// Every cue becomes a clip in one undo step made in one turn of the event
// loop: a feature film has one or two thousand cues, and a file with more
// than this is refused (with SRT_TOO_MANY_CUES_TEXT) rather than holding the
// window for seconds.
constexpr int SRT_MAX_CUES = 10000;

// One cue: end after start, text trimmed and never empty.
struct SrtCue {
    std::int64_t start_ms = 0;
    std::int64_t end_ms = 0;
    QString text;
    bool operator==(const SrtCue &) const = default;
};

// The file's text, or the message to show (the system's own text for a
// file that cannot be opened or read).
struct SubtitleRead {
    std::optional<QString> text;
    QString error;  // already translated
};
SubtitleRead read_subtitle_text(const QString &path);

// The bytes as UTF-8 (a leading byte-order mark removed), else as Windows
// code page 932, else as UTF-8 with replacement characters.
QString decode_subtitle_bytes(const QByteArray &bytes);
// Code page 932 through the system's converter ("CP932", else
// "SHIFT_JIS"); none when a sequence is invalid or cut off.
std::optional<QString> decode_cp932(const QByteArray &bytes);

// "HH:MM:SS,mmm" (or with "."), fields without range limits, signs and
// surrounding spaces tolerated, the fraction padded and cut to three digits.
// Throws ValueError with SRT_TIME_ERROR_PREFIX and the text when it is not
// three fields of whole numbers, overflows, or lies beyond TIMELINE_MAX_MS.
std::int64_t parse_srt_timestamp(const QString &text);

// The cues of the text in file order (neither sorted nor tested for
// overlap); blocks without a readable timing line or without text drop.
std::vector<SrtCue> parse_srt_entries(const QString &text);

// The cues placed at the offset on a sequence of `duration_ms`: a cue
// starting at or after the end is left out, one running past it is cut,
// both counted as clipped; one whose end is not after its start (after
// the start was held at 0) is left out uncounted.  Without a duration the
// editing core's time limit bounds them, uncounted.
struct SrtPlacement {
    std::int64_t start_ms = 0;
    std::int64_t end_ms = 0;
    QString text;
};
struct SrtPlan {
    std::vector<SrtPlacement> placements;
    int clipped = 0;
};
SrtPlan place_srt_cues(const std::vector<SrtCue> &cues, std::int64_t start_offset_ms, std::int64_t duration_ms);

}  // namespace velmora::timeline
