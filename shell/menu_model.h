#pragma once
// The menu bar's fixed data: the order of the menus, the timeline panel's
// shortcut table, and the texts of the help dialogs.  Plain data and
// functions, so that tests read them without a window; the main window
// builds its menus and shortcuts from them.

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::shell {

// Root web address of the product's official site, without a trailing
// slash: the configured release host over a secure connection.
inline const QString OFFICIAL_SITE_ROOT = QStringLiteral("https://") + QStringLiteral(VELMORA_RELEASE_HOST);

// Menu titles (source texts) in the order they stand in the menu bar.
const QStringList &menu_titles();

// The commands a timeline shortcut can run.  The window maps each to its
// handler; `argument` carries the step or direction the row passes.
enum class TimelineCommand {
    ZoomStep,            // zoom_step(argument) of the timeline widget
    FitAll,              // fit_all of the timeline widget
    TogglePlayback,
    DecreaseRate,
    IncreaseRate,
    SeekFrames,          // seek_frames(argument)
    SeekStart,           // seek_to_position(0)
    SeekEnd,             // seek_to_position(project duration at the key press)
    SeekEditPoint,       // seek_edit_point(argument)
    SetInPoint,
    SetOutPoint,
    SelectTool,
    RazorTool,
    AddMarker,
    DeleteNearestMarker,
    SplitSelected,
    SplitAll,
    DeleteSelectedItem,
    PanFraction,         // pan_fraction(argument) of the timeline widget
};

struct TimelineShortcutSpec {
    QString key;  // portable key text
    TimelineCommand command;
    double argument = 0.0;
};

// One row per key, in the order the shortcuts are made.
const QList<TimelineShortcutSpec> &timeline_shortcut_table();

// The key a key text of the shortcut table stands for.  The table writes
// the page keys as "PageUp" and "PageDown", which Qt does not read (its
// names are "PgUp" and "PgDown": the other words give a sequence of an
// unknown key, a shortcut no key press reaches).
QKeySequence shortcut_key_sequence(const QString &key_text);

// The window-wide diagnostic shortcut (user hitch marker).
inline const QString HITCH_MARKER_SHORTCUT = QStringLiteral("Ctrl+Alt+H");

// Help texts, translated into the active language.
QStringList quick_start_lines();
// Eight blocks of lines joined by single line breaks.
QStringList shortcut_reference_blocks();
// The help dialog's text: the lines with a blank line between them.
QString help_text_body(const QStringList &lines);
// The about box's text for an application name and a site root.
QString about_text(const QString &app_name, const QString &site_root = OFFICIAL_SITE_ROOT);

}  // namespace velmora::shell
