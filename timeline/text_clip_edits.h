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

// ---- Text panel -------------------------------------------------------------
// The history label and status of a text committed from the panel's list.
inline const QString TEXT_PANEL_EDIT_LABEL = QStringLiteral("テキスト一覧から内容を編集");
inline const QString TEXT_PANEL_APPLIED_MESSAGE = QStringLiteral("テキスト内容を反映しました。");
constexpr int TEXT_PANEL_APPLIED_MESSAGE_MS = 1800;
constexpr int TEXT_PANEL_PREVIEW_MAX_CHARS = 120;

// The content cell of a text: lines trimmed and joined by " ↵ ", cut to
// 117 characters and "…" past 120; `fallback` when that leaves nothing.
QString text_panel_preview(const QString &text, const QString &fallback);
// The counter: "12件", or "3/12件" while a search is set.
QString text_panel_counter(qsizetype visible, qsizetype total, bool searching);
// Whether a row matches the search: the needle trimmed and case-folded
// occurs in the case-folded cells joined by single blanks (an empty
// needle matches every row).
bool text_panel_row_matches(const QString &needle, const QStringList &cells);
// The delay before a click opens the inline editor: long enough for a
// double click to cancel it.
int text_panel_inline_edit_delay_ms(int double_click_interval_ms);
// Line breaks as line feeds; a blank text becomes `fallback`.
QString normalized_committed_text(const QString &text, const QString &fallback);
// Commits a text typed in the panel: none when it equals the clip's text
// (nothing to record).  Otherwise sets the text, derives the name again
// from the first line and raises the box height to the text's minimum at
// the clip's size, family and width (the width never changes).
bool apply_text_panel_commit(LayerState &clip, const QString &text, const QString &fallback,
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
