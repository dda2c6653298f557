#pragma once
// The timeline's own menus: the empty-area menu of the track rows (paste,
// add text, a colour matte or a shape at the playhead, ripple-delete the
// blank gap under the click) and the marker menu of the ruler header.
//
// Each menu is first a list of entries built from plain values, so what it
// offers is decided and tested without a widget; `run_timeline_menu` then
// shows the entries through a menu runner (the modal loop, or a chooser the
// window's tests install) and answers the entry chosen.  Nothing here
// emits or edits: the widget that asked turns the answer into its signal.

#include "timeline/layer_table_menu.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace velmora::timeline {

enum class TimelineMenuCommand {
    None,  // a separator or a submenu title
    Paste,
    AddText,
    AddColorMatte,
    AddShape,
    RippleDeleteGap,
    RenameMarker,
    DeleteMarker,
    AddMarker,
};

struct TimelineMenuEntry {
    TimelineMenuCommand command = TimelineMenuCommand::None;
    // Source text, translated when shown, with {0}, {1} … filled from
    // `values`; empty for a separator.
    QString text;
    QStringList values;
    // The shape kind an AddShape entry adds ("rectangle" …).
    QString shape_type;
    // The entries of a submenu titled `text`.
    std::vector<TimelineMenuEntry> submenu;

    bool is_separator() const { return text.isEmpty(); }
};

// The empty-area menu: "ペースト" and a separator only while paste is
// available; the three add entries (shapes in a submenu, in the shape
// table's order); the gap entry, its length written as "HH:MM:SS.mmm",
// only when a blank gap (start, end) lies under the click.
std::vector<TimelineMenuEntry> empty_area_menu_entries(bool paste_available,
                                                      const std::optional<std::pair<std::int64_t, std::int64_t>> &gap);

// The ruler header's marker menu: rename, delete and a separator when a
// marker is near the pointer; always "add a marker here".
std::vector<TimelineMenuEntry> marker_menu_entries(bool near_marker);

// Builds a translated menu of the entries, runs it through `run` at the
// global position and returns the chosen entry, or none when the menu was
// dismissed (or the runner answered an action of no entry).
std::optional<TimelineMenuEntry> run_timeline_menu(QWidget *parent, const std::vector<TimelineMenuEntry> &entries,
                                                   const QPoint &global_pos, const MenuRunner &run);

// The runner used when none is installed: the menu's own modal loop.
QAction *exec_menu(QMenu &menu, const QPoint &global_pos);

}  // namespace velmora::timeline
