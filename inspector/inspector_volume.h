#pragma once
// Rules of the inspector's volume tools, free of widgets: the decibel box
// applied to one clip (its gain, or its volume keyframe at the playhead),
// one level for several clips, the keyframe table's delete by row and the
// table's cells.  Gains within GAIN_EQUAL_EPSILON count as equal, so
// entering the value already shown records nothing.
//
// The edits over clip records answer as the other inspector edits do
// (canvas::LayerEditResult); locks and the probe (whether a clip's source
// really has a sound stream) are the caller's questions, passed in.

#include "canvas/canvas_edits.h"
#include "core/model.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace velmora::inspector {

inline constexpr double GAIN_EQUAL_EPSILON = 0.0001;

inline const QString VOLUME_CONTROL_LABEL = QStringLiteral("音量を数値変更");
// Built as count + "クリップの音量を" + decibels (one decimal) + " dBに変更".
inline const QString VOLUME_BATCH_LABEL_TEMPLATE = QStringLiteral("{0}クリップの音量を{1} dBに変更");
inline const QString VOLUME_BATCH_METRIC = QStringLiteral("audio-volume-batch");

// The decibel box's level applied to one clip: with volume keyframes, the
// keyframe within 2 ms of the playhead (clamped into the clip) takes the gain,
// or a new keyframe is inserted there and the list sorted; the clip's own
// gain stays.  Without keyframes the clip's gain is set.  True when a value
// moved.
bool apply_volume_control_value(LayerState &clip, double gain, std::int64_t playhead_ms);

// apply_volume_control_value over the records, for a clip with a sound
// source; changed under VOLUME_CONTROL_LABEL.
canvas::LayerEditResult set_volume_from_control(canvas::LayerRecords &layers, const QString &layer_id, double gain,
                                                std::int64_t playhead_ms);

// The batch label: "3クリップの音量を-6.0 dBに変更".
QString volume_batch_label(qsizetype count, double decibels);

// One gain for every target with a sound stream (`has_audio_stream`): each
// takes it and loses its volume keyframes; a clip that already has that
// gain and no keyframes is skipped.  Changed under volume_batch_label when
// at least one clip moved.
canvas::LayerEditResult apply_volume_to_clips(canvas::LayerRecords &layers, const QStringList &target_ids,
                                              double decibels,
                                              const std::function<bool(const LayerState &)> &has_audio_stream);

// Removes the keyframe shown in the table's row `row` (the keyframes in time
// order, stable): exactly that one, another at the same time stays.
// Unchanged for a row outside the list.
canvas::LayerEditResult remove_audio_keyframe_at_row(canvas::LayerRecords &layers, const QString &layer_id, int row);

// The two cells of a table row: the time as the caller formats it, and the
// level in decibels with one decimal and " dB".
QString volume_keyframe_level_text(const AudioKeyframeState &keyframe);

}  // namespace velmora::inspector
