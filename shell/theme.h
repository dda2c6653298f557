#pragma once
// The editor's one dark look, as a single Qt style sheet set on the main
// window once its widget tree is complete.  Builders attach the look to
// their widgets only through object names and boolean dynamic properties
// (the hooks listed in theme.cpp); no other code styles them.  The sheet
// does not depend on the language or the compact state.

#include <QString>

class QWidget;

namespace velmora {

// The whole style sheet.
const QString &v14_theme_style_sheet();

// Sets a boolean dynamic property that the sheet keys on and re-polishes the
// widget, because Qt reads dynamic properties only when a widget is
// polished.  Does nothing when the value is unchanged.
void set_theme_property(QWidget *widget, const char *name, bool value);

// Unpolishes and polishes the widget again and repaints it.
void repolish(QWidget *widget);

}  // namespace velmora
