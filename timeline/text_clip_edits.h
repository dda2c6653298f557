#pragma once
// The plain rules behind editing a clip's identity after it was created:
// applying the text dialog's values to a text clip, accepting a typed
// rename, and the placement line of the layer page.  The main window's glue
// gathers the values, calls these and then refreshes and commits; nothing
// here opens a dialog or touches a widget.

#include "canvas/clip_placement.h"
#include "core/model.h"

#include <QString>
#include <functional>
#include <optional>

namespace velmora::timeline {

// The least box height that shows a text at a size and family in a width
// (the measurement preview and export share).
using MinimumTextHeight = std::function<int(const QString &text, int font_size, const QString &family, double width)>;

// The clip's text and basic style as the text dialog shows them.
TextStyle text_style_of(const LayerState &clip);

// Applies the dialog's values to a text clip.  Blank text becomes
// default_text.  Returns false, leaving the clip untouched, when all eight
// values equal the clip's.  Otherwise: a changed font size scales the box
// by new / old (each side at least 20) when the old size was above 0; the
// height grows to the minimum height of the new text in the current width;
// the style is stored and the name is derived again from the first line
// (replacing any rename).
bool apply_text_edit(LayerState &clip, const TextStyle &values, const QString &default_text,
                     const MinimumTextHeight &minimum_height);

// The name a rename stores: the entry trimmed, when the dialog was accepted
// and the result is neither blank nor the current name; none otherwise.
std::optional<QString> accepted_rename(const QString &current, const QString &entry, bool accepted);

// What the layer page's placement line says after the playhead time:
// "新規レイヤー" when adding to the target is off (or the box is absent),
// "T: " and the valid target's name when on, "T: 未指定→新規レイヤー" without
// a valid target.  `translate` turns a source text into the shown one; the
// track name is user text and is never translated.
QString layer_add_placement_text(bool add_to_target, const std::optional<QString> &target_name,
                                 const std::function<QString(const QString &)> &translate);

}  // namespace velmora::timeline
