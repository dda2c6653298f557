/*
 * Builds the timeline's context menus as plain entry lists and turns such a list into a Qt menu
 * when it is to be shown. The builders only choose entries from the state they are given;
 * run_timeline_menu creates the widgets, waits for a choice and maps the chosen action back to its
 * entry. Carrying out the command is left to the caller, which receives a copy of that entry.
 */
#include "timeline/timeline_menus.h"

#include "canvas/shape_renderer.h"
#include "i18n/localization.h"
#include "i18n/localized_qt.h"
#include "media/media_values.h"

#include <QAction>
#include <QHash>

namespace velmora::timeline {

namespace {

TimelineMenuEntry entry(TimelineMenuCommand command, const QString &text) {
    TimelineMenuEntry e;
    e.command = command;
    e.text = text;
    return e;
}

TimelineMenuEntry menu_separator() { return {}; }

// Adds the entries to `menu`, remembering which action stands for which entry.
void add_menu_entries(::QMenu &menu, const std::vector<TimelineMenuEntry> &entries,
                 QHash<const ::QAction *, const TimelineMenuEntry *> &actions) {
    // The map stores pointers into `entries` and its nested submenus, so that list must stay alive
    // and unchanged until the chosen action has been looked up.
    for (const TimelineMenuEntry &e : entries) {
        if (e.is_separator()) {
            menu.addSeparator();
            continue;
        }
        // Translated here, once: the values (times, names) are never
        // looked up themselves.
        const QString shown = velmora::tr_format_values(e.text, e.values);
        if (!e.submenu.empty()) {
            ::QMenu *sub = menu.::QMenu::addMenu(shown);
            // Submenu items go into the same map, so one lookup finds a choice at any depth. The
            // submenu's own title is not recorded.
            add_menu_entries(*sub, e.submenu, actions);
            continue;
        }
        actions.insert(menu.::QMenu::addAction(shown), &e);
    }
}

}  // namespace

std::vector<TimelineMenuEntry> empty_area_menu_entries(bool paste_available,
                                                      const std::optional<std::pair<std::int64_t, std::int64_t>> &gap) {
    std::vector<TimelineMenuEntry> entries;
    if (paste_available) {
        entries.push_back(entry(TimelineMenuCommand::Paste, QStringLiteral("ペースト")));
        entries.push_back(menu_separator());
    }
    entries.push_back(entry(TimelineMenuCommand::AddText, QStringLiteral("テキストを追加")));
    entries.push_back(entry(TimelineMenuCommand::AddColorMatte, QStringLiteral("カラーマットを追加")));
    TimelineMenuEntry shapes = entry(TimelineMenuCommand::None, QStringLiteral("図形を追加"));
    for (const auto &[type, label] : canvas::SHAPE_TYPE_LABELS) {
        TimelineMenuEntry shape = entry(TimelineMenuCommand::AddShape, label);
        shape.shape_type = type;
        shapes.submenu.push_back(std::move(shape));
    }
    entries.push_back(std::move(shapes));
    if (gap) {
        TimelineMenuEntry ripple = entry(TimelineMenuCommand::RippleDeleteGap, QStringLiteral("空白をリップル削除（{0}）"));
        // The length travels apart from the text, which keeps the text a constant translation key.
        // A gap of (1000, 3000) is formatted from 2000 ms.
        ripple.values = {media::format_ms(double(gap->second - gap->first))};
        entries.push_back(std::move(ripple));
    }
    return entries;
}

std::vector<TimelineMenuEntry> marker_menu_entries(bool near_marker) {
    std::vector<TimelineMenuEntry> entries;
    if (near_marker) {
        entries.push_back(entry(TimelineMenuCommand::RenameMarker, QStringLiteral("マーカー名を変更")));
        entries.push_back(entry(TimelineMenuCommand::DeleteMarker, QStringLiteral("マーカーを削除")));
        entries.push_back(menu_separator());
    }
    entries.push_back(entry(TimelineMenuCommand::AddMarker, QStringLiteral("ここにマーカーを追加")));
    return entries;
}

// Blocks in the menu's own event loop and returns null when the menu is dismissed without a
// choice.
QAction *exec_menu(QMenu &menu, const QPoint &global_pos) { return menu.exec(global_pos); }

// A given `run` replaces the modal loop and must return an action of this menu or null; null or an
// unknown action gives none.
std::optional<TimelineMenuEntry> run_timeline_menu(QWidget *parent, const std::vector<TimelineMenuEntry> &entries,
                                                   const QPoint &global_pos, const MenuRunner &run) {
    ui::QMenu menu(parent);
    QHash<const ::QAction *, const TimelineMenuEntry *> actions;
    add_menu_entries(menu, entries, actions);
    ::QAction *chosen = run ? run(menu, global_pos) : exec_menu(menu, global_pos);
    const TimelineMenuEntry *found = chosen ? actions.value(chosen, nullptr) : nullptr;
    if (!found) return std::nullopt;
    // Returned by value, so the result does not depend on the local menu or on the caller's list.
    return *found;
}

}  // namespace velmora::timeline
