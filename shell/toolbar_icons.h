#pragma once
// The editor's toolbar and menu icons, drawn at run time.
//
// Every icon of the toolbars, tool buttons, panel selector and add-media
// menus is a small monochrome vector glyph on an 18 x 18 design grid; the
// program ships no icon images or icon fonts for them.  `_toolbar_icon`
// draws one glyph in the four state colours and returns the four pixmaps as
// one QIcon.  Nothing is cached: callers that swap icons often (play and
// pause) keep the icons they made.  An unknown name gives four transparent
// pixmaps, never an error.

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>

class QPainter;

namespace velmora {

// The state colours, one pixmap each in an icon.
inline const QColor TOOLBAR_ICON_NORMAL_OFF{QStringLiteral("#b7bec6")};
inline const QColor TOOLBAR_ICON_NORMAL_ON{QStringLiteral("#eef0f2")};
inline const QColor TOOLBAR_ICON_DISABLED_OFF{QStringLiteral("#687079")};
inline const QColor TOOLBAR_ICON_DISABLED_ON{QStringLiteral("#7b838c")};
// The plus and minus of the keyframe glyphs keep this dark colour in every state.
inline const QColor TOOLBAR_ICON_KEYFRAME_MARK{QStringLiteral("#101318")};

// The glyph names, in the order of the icon table.
const QStringList &toolbar_icon_names();

// Draws the glyph `name` with `painter`, whose transform already maps the
// 18-unit grid onto the target; `color` is the state colour.  Unknown names
// draw nothing.
void paint_toolbar_glyph(QPainter &painter, const QString &name, const QColor &color);

// The icon of `name`: four pixmaps of size x size px (normal/disabled x
// off/on).
QIcon _toolbar_icon(const QString &name, int size = 18);

}  // namespace velmora
