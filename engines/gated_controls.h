#pragma once
// The engine gates applied to the controls they gate.  The controls belong
// to the inspector page and the export settings panel; they are found in a
// widget tree by object name ("perspective_checkbox", "color_brightness_slider",
// ...), the member names those panels give them, so that whatever part of the
// window exists is gated and the rest is skipped.  The window calls this
// whenever the gates change; the rules themselves are feature_gating.h's.
// Nothing here enables or disables an effect's own controls: the inspector
// does that when it reloads the selected clip.

#include "engines/feature_gating.h"

#include <QString>

class QObject;

namespace velmora::engines {

// Tooltips, notes, the perspective section and its reset action under
// `root` follow `gates`; texts go through `translate`.  A control's own
// tooltip comes back once its gate opens.
void apply_feature_gates(const QObject *root, const FeatureGates &gates, const Translate &translate);

// Sets a label's text under `root` as already translated, when the label exists.
void set_named_raw_text(const QObject *root, const char *name, const QString &text);

}  // namespace velmora::engines
