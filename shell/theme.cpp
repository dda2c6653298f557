// The dark graphite style sheet.  Splitter handles show a 1 px line in the
// middle of their width through a gradient: margins would widen the handle
// itself.  A look given to an object name or to a
// dynamic property together with a state outranks the bare class's state,
// which is why primary, danger and tool buttons keep their colours when
// disabled, pressed or focused.

#include "shell/theme.h"

#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace velmora {

// Hands out the one style sheet string that the rest of the look hangs on. Its rules find widgets
// by class, by "#" object name, and by dynamic property compared with the text "true", so a
// renamed object or property has to change here as well: a selector that matches no widget is
// dropped without any message. Each property selector here styles the very widget that carries the
// property, never a child of it, and that is why repolish can limit itself to a single widget.
const QString &v14_theme_style_sheet() {
    // The raw string ends only at its own QSS delimiter, so quotes and brackets inside need no
    // escaping. Between rules of equal weight the later one wins, so order matters: a focused
    // workspaceLayoutButton keeps its resting background under the mouse because its :focus rule
    // follows :hover. The plain splitter stops, 0.429 to 0.571, are 3/7 and 4/7, one pixel of a 7
    // px handle; the main splitter's 0.444 and 0.556 are 4/9 and 5/9, one of 9 px. A focused
    // flatNumeric box gives up 1 px of left padding for its border, 0 + 3 against 1 + 2, so the
    // text stays put.
    static const QString sheet = QStringLiteral(R"QSS(
QWidget { background: #14181d; color: #d0d5db; font-size: 12px; }
QToolTip { background: #252a30; color: #d0d5da; border: 1px solid #505861; padding: 5px 7px; }
QMenuBar { background: #0e1216; color: #d0d5db; border-bottom: 1px solid #3b444e; padding: 1px 3px; }
QMenuBar::item { background: transparent; padding: 5px 9px; border-radius: 3px; }
QMenuBar::item:selected { background: #313a44; color: #f0f3f6; }
QMenu { background: #20272e; color: #d8dde2; border: 1px solid #4b5662; padding: 4px; }
QMenu::item { padding: 5px 10px; border-radius: 2px; }
QMenu::item:selected { background: #3b424a; color: #ffffff; }
QStatusBar { background: #0e1216; color: #aab3bd; border-top: 1px solid #3b444e; }

QWidget#workspaceHeader { background: #20272e; border: none; border-bottom: 1px solid #3b444e; border-radius: 0px; }
QWidget#workspaceHeader QLabel { background: transparent; }
QLabel#projectHeaderLabel { background: transparent; color: #9ba3ac; font-size: 11px; padding: 0px 5px; }
QLabel#projectHeaderLabel:hover { color: #c7cdd3; }
QToolButton#workspaceLayoutButton, QToolButton#rightPanelToggleButton {
    background: #25292e; color: #bfc5cb; border: 1px solid #3a3f46; border-radius: 3px; padding: 2px 6px; }
QToolButton#workspaceLayoutButton:hover, QToolButton#rightPanelToggleButton:hover { background: #33383f; }
QToolButton#rightPanelToggleButton:checked, QToolButton#rightPanelToggleButton:checked:hover {
    background: #454c55; border: 1px solid #626b76; }
QToolButton#workspaceLayoutButton:focus { background: #25292e; border: 1px solid #3a3f46; }
QToolButton#rightPanelToggleButton:focus:!checked { background: #25292e; border: 1px solid #3a3f46; }
QComboBox#rightPanelSelector { background: #303943; color: #d5d9de; border: 1px solid #596674; border-radius: 3px;
    padding: 3px 6px; min-height: 17px; }
QComboBox#rightPanelSelector:hover { background: #343a41; border: 1px solid #59626d; }
QComboBox#rightPanelSelector:disabled { background: #22262a; color: #69717a; border: 1px solid #343940; }
QComboBox#rightPanelSelector:focus:!hover { background: #303943; border: 1px solid #596674; }

QWidget#panelSurface { background: #242b32; border: none; border-radius: 0px; }
QWidget#previewSurfaceHost { background: #080a0c; }
QWidget#emptyProjectWidget { background: #0c0f12; border: none; }
QLabel#emptyProjectTitle { color: #c5cbd2; font-size: 16px; font-weight: 600; }
QLabel#emptyProjectMessage { color: #828c97; font-size: 12px; }
QWidget#previewControls { background: #1a2026; border-top: 1px solid #3e4853; }

QPushButton { background: #2d353e; color: #d8dde2; border: 1px solid #4c5864; border-radius: 3px; padding: 3px 8px;
    min-height: 16px; }
QPushButton:focus { border: 1px solid #78838e; }
QPushButton:hover { background: #3a4550; color: #f1f3f5; border: 1px solid #667482; }
QPushButton:pressed { background: #3b4148; border: 1px solid #626a74; }
QPushButton:checked { background: #454c55; color: #e0e3e7; border: 1px solid #69727d; }
QPushButton:disabled { background: #22252a; color: #666d75; border: 1px solid #30343a; }

QPushButton[previewTransport="true"], QToolButton[previewTransport="true"],
QPushButton[previewTransport="true"]:focus, QToolButton[previewTransport="true"]:focus,
QPushButton[previewTransport="true"]:disabled, QToolButton[previewTransport="true"]:disabled {
    background: #24282d; border: 1px solid #363b42; border-radius: 3px; padding: 1px; min-height: 15px; }
QPushButton[previewTransport="true"]:hover, QToolButton[previewTransport="true"]:hover {
    background: #30353b; border: 1px solid #4b525b; }
QPushButton[previewTransport="true"]:pressed, QToolButton[previewTransport="true"]:pressed {
    background: #3b4148; border: 1px solid #626a74; }

QLabel#transportRateLabel { background: transparent; color: #8f98a3; font-family: "Consolas", monospace;
    font-size: 12px; font-weight: 700; padding: 0px 3px; }
QLabel#transportRateLabel[accelerated="true"] { color: #78c7ff; }
QLineEdit#currentTimeEdit { background: transparent; border: none; border-radius: 0px; color: #79b7c9;
    font-family: "Consolas", monospace; font-size: 13px; font-weight: 600; padding: 1px 3px; }
QLineEdit#currentTimeEdit:focus { background: #252b31; color: #9fd0df; border: none; }
QLabel#durationTimeDisplay { color: #aeb5bd; font-family: "Consolas", monospace; font-size: 13px; font-weight: 600; }
QLabel#mutedLabel, QLabel#color_adjustment_license_note, QLabel#background_blur_license_note,
QLabel#drop_shadow_license_note, QLabel#perspective_license_note { background: transparent; color: #9ca6b1; }
QLabel#menuControlLabel { color: #9da5ae; font-size: 11px; }

QSlider::groove:horizontal { height: 4px; background: #343940; border-radius: 2px; }
QSlider::handle:horizontal { background: #929aa4; width: 12px; margin: -4px 0px; border-radius: 6px; }
QSlider::handle:horizontal:hover { background: #b0b6bd; }

QPushButton#primaryButton, QPushButton#primaryButton:focus, QPushButton#primaryButton:disabled {
    background: #505862; color: #f0f1f3; border: 1px solid #69727d; font-weight: 600; padding: 4px 12px;
    border-radius: 3px; min-height: 16px; }
QPushButton#primaryButton:hover { background: #5b646f; border: 1px solid #7a8490; }
QPushButton#primaryButton:pressed { background: #474e57; }
QPushButton#secondaryButton, QPushButton#secondaryButton:pressed, QPushButton#secondaryButton:focus {
    background: #272b30; color: #d8dde2; border: 1px solid #454b53; }
QPushButton#secondaryButton:hover { background: #272b30; border: 1px solid #454b53; color: #f1f3f5; }
QPushButton#secondaryButton:disabled { background: #272b30; border: 1px solid #454b53; color: #666d75; }
QPushButton#dangerButton, QPushButton#dangerButton:pressed, QPushButton#dangerButton:disabled,
QPushButton#dangerButton:focus { background: #2b2224; color: #cfa3a3; border: 1px solid #5c4141; }
QPushButton#dangerButton:hover { background: #38282b; color: #e0b7b7; border: 1px solid #765152; }

QPushButton[timelineTool="true"], QToolButton[timelineTool="true"],
QPushButton[timelineTool="true"]:pressed, QToolButton[timelineTool="true"]:pressed,
QPushButton[timelineTool="true"]:disabled, QToolButton[timelineTool="true"]:disabled,
QPushButton[timelineTool="true"]:focus, QToolButton[timelineTool="true"]:focus {
    background: #24282d; color: #adb4bc; border: 1px solid #363b42; border-radius: 3px; padding: 2px 7px;
    min-height: 15px; }
QPushButton[timelineTool="true"]:hover, QToolButton[timelineTool="true"]:hover {
    background: #30353b; color: #d0d4d9; border: 1px solid #4b525b; }
QPushButton[timelineTool="true"]:checked, QPushButton[timelineTool="true"]:checked:hover,
QToolButton[timelineTool="true"]:checked, QToolButton[timelineTool="true"]:checked:hover {
    background: #464d56; color: #e1e4e7; border: 1px solid #68717c; }
QWidget#timelineToolbar { background: #242b32; border: none; }
QWidget#timelineToolGroup { background: transparent; border: none; }

QTabWidget#rightPanelStack::pane { background: transparent; border: none; top: 0px; }
QTabWidget#rightPanelStack QLabel, QTabWidget#rightPanelStack QCheckBox { background: transparent; }
QWidget#inspectorSelectionBar { background: #191f25; border: none; }
QWidget#inspectorSelectionBar QLabel { background: transparent; }
QLabel#inspectorSelectionCaption { color: #7f8791; font-size: 11px; }
QLabel#inspectorSelectionName { color: #c9ced4; font-weight: 600; }
QWidget#inspectorSection, QWidget#perspective_section { background: #1d242b; margin-top: 2px; }
QWidget#inspectorSection QLabel, QWidget#inspectorSection QCheckBox,
QWidget#perspective_section QLabel, QWidget#perspective_section QCheckBox { background: transparent; }
QPushButton#inspectorHeader { background: #2b333c; color: #d0d6dc; border: none; border-radius: 3px; padding: 6px 8px;
    min-height: 18px; text-align: left; font-weight: 600; }
QPushButton#inspectorHeader:hover { background: #353f49; color: #f1f3f5; }
QPushButton#inspectorHeader:checked, QPushButton#inspectorHeader:checked:hover { background: #303a44; color: #f1f3f5; }
QWidget#inspectorContent { background: #1d242b; border: none; margin-top: 0px; padding: 6px 7px 7px 7px;
    font-weight: normal; }
QLabel#scrubbableValueLabel { background: transparent; color: #4aa3e8; font-weight: 500; padding: 2px; }
QLabel#scrubbableValueLabel:hover { color: #78c7ff; }
QLabel#scrubbableValueLabel:disabled { color: #557184; }
QWidget[rightPanelRow="true"] { background: transparent; border: none; }

QLineEdit, QPlainTextEdit, QComboBox, QSpinBox, QDoubleSpinBox { background: #11171d; color: #d5dae0;
    border: 1px solid #505d69; border-radius: 3px; padding: 3px 5px; selection-background-color: #4b535d;
    selection-color: #e4e6e9; }
QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus, QSpinBox:focus, QDoubleSpinBox:focus { border: 1px solid #7d8b99; }
QComboBox::drop-down { width: 20px; border-left: 1px solid #3b4047; }
QComboBox QAbstractItemView { background: #20272e; color: #d8dde2; border: 1px solid #4c5864;
    selection-background-color: #3b5265; }
QSpinBox::up-button, QDoubleSpinBox::up-button { subcontrol-origin: border; subcontrol-position: top right;
    background: transparent; border: none; width: 15px; height: 12px; }
QSpinBox::down-button, QDoubleSpinBox::down-button { subcontrol-origin: border; subcontrol-position: bottom right;
    background: transparent; border: none; width: 15px; height: 12px; }
QSpinBox[flatNumeric="true"], QDoubleSpinBox[flatNumeric="true"] { background: transparent; color: #c8cdd3;
    border: none; border-bottom: 1px solid #343a41; border-radius: 0px; padding: 2px 14px 2px 3px; }
QSpinBox[flatNumeric="true"]:hover, QDoubleSpinBox[flatNumeric="true"]:hover { border-bottom: 1px solid #59636e; }
QSpinBox[flatNumeric="true"]:focus, QDoubleSpinBox[flatNumeric="true"]:focus { background: rgba(0, 0, 0, 38);
    border: 1px solid #646d78; border-radius: 2px; padding: 1px 13px 1px 2px; }

QTableView, QTableWidget { background: #11171d; alternate-background-color: #1b232b; color: #d5dae0;
    gridline-color: #3c4752; border: none; selection-background-color: #3d5d73; selection-color: #f4f6f8; }
QTableView::item, QTableWidget::item { padding: 3px; }
QTableView::item:selected, QTableWidget::item:selected { background: #3d5665; color: #e4e9ed; }
QHeaderView::section { background: #2a333c; color: #d0d6dc; border: none; border-right: 1px solid #4a5662;
    border-bottom: 1px solid #4a5662; padding: 4px; }
QTableWidget#exportQueueTable { background: #1b1e22; alternate-background-color: #20242a; }

QGroupBox { border: none; border-radius: 0px; margin-top: 7px; padding-top: 4px; font-weight: 600; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0px 5px; color: #bcc2c9; }
QCheckBox { color: #bcc2c9; spacing: 6px; }
QScrollArea { background: transparent; border: none; }
QScrollBar:vertical { width: 11px; background: #10161c; margin: 0px; }
QScrollBar:horizontal { height: 11px; background: #10161c; margin: 0px; }
QScrollBar::handle { background: #53616e; border-radius: 5px; }
QScrollBar::handle:vertical { min-height: 24px; }
QScrollBar::handle:horizontal { min-width: 24px; }
QScrollBar::handle:hover { background: #555e68; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QSplitter::handle:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 transparent, stop:0.428 transparent, stop:0.429 #3b4651, stop:0.571 #3b4651, stop:0.572 transparent, stop:1 transparent); }
QSplitter::handle:vertical { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 transparent, stop:0.428 transparent, stop:0.429 #3b4651, stop:0.571 #3b4651, stop:0.572 transparent, stop:1 transparent); }
QSplitter::handle:horizontal:hover { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 transparent, stop:0.428 transparent, stop:0.429 #737e89, stop:0.571 #737e89, stop:0.572 transparent, stop:1 transparent); }
QSplitter::handle:vertical:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 transparent, stop:0.428 transparent, stop:0.429 #737e89, stop:0.571 #737e89, stop:0.572 transparent, stop:1 transparent); }
QSplitter#mainWorkspaceSplitter::handle:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 transparent, stop:0.443 transparent, stop:0.444 #4a5662, stop:0.556 #4a5662, stop:0.557 transparent, stop:1 transparent); }
QSplitter#mainWorkspaceSplitter::handle:vertical { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 transparent, stop:0.443 transparent, stop:0.444 #4a5662, stop:0.556 #4a5662, stop:0.557 transparent, stop:1 transparent); }
QSplitter#mainWorkspaceSplitter::handle:horizontal:hover { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 transparent, stop:0.443 transparent, stop:0.444 #737e89, stop:0.556 #737e89, stop:0.557 transparent, stop:1 transparent); }
QSplitter#mainWorkspaceSplitter::handle:vertical:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 transparent, stop:0.443 transparent, stop:0.444 #737e89, stop:0.556 #737e89, stop:0.557 transparent, stop:1 transparent); }

QWidget#exportSummaryBar { background: #23272c; border-bottom: 1px solid #343a41; }
QLabel#exportSummaryPrimary { color: #d0d5da; font-weight: 600; }
QLabel#exportSummarySecondary { color: #8f98a2; }
QWidget#queueWorkspace QLabel#exportSummaryPrimary, QWidget#queueWorkspace QLabel#exportSummarySecondary {
    background: transparent; }
QWidget#exportActionBar { background: #1d2024; border-top: 1px solid #343a41; }
QWidget#queueTablePanel { background: transparent; border: none; }
QDialog#exportProgressDialog { background: #1b1e22; }
QLabel#exportProgressTitle { color: #d2d6dc; font-size: 13px; font-weight: 600; padding: 2px 0px; }
QLabel#exportProgressMeta { color: #9ba4ae; padding: 1px 0px; }
QPlainTextEdit#exportErrorDetails, QTextEdit#exportErrorDetails { background: #15181b; border: 1px solid #343a41;
    font-family: "Consolas", monospace; }
)QSS");
    // The reference stays valid until static objects are destroyed at exit, because the string is
    // a function-local static that is built once, on the first call. A caller that copies it only
    // shares the same character data, since QString copies on write.
    return sheet;
}

// Makes the style look at one widget afresh: it drops the old match, matches again, then asks for
// a repaint. Children are not visited, so a rule that styled a child through a property of its
// parent would need every such child to be repolished too. It reads the widget's state as it is
// now, so change names or properties before the call.
void repolish(QWidget *widget) {
    // A null widget is accepted and ignored, which lets callers pass a widget that was never
    // created. Without this return the style() call below would dereference null.
    if (!widget) return;
    // Unpolish has to come first. The style sheet style remembers which rules matched a widget,
    // and this makes it forget them; polishing on top of the remembered match could leave the old
    // look in place.
    widget->style()->unpolish(widget);
    // Here the selectors are matched again, against the object name and property values the widget
    // has at this moment. The style is fetched through the widget rather than the application,
    // because a sheet set on a parent window gives the widgets below it a style of their own.
    widget->style()->polish(widget);
    // Polishing settles the rules but does not promise a repaint, so one is requested. The update
    // is only queued for the event loop, and several requests made before it runs are merged, so
    // switching two properties in a row on a visible widget does not paint it twice.
    widget->update();
}

// Stores a flag that the sheet can key on and repolishes only when the stored value really
// changes, so callers may pass the current state as often as they like at little cost. The name
// has to match the sheet letter for letter, as in "timelineTool". Qt turns the bool into the text
// "true" or "false" for the comparison, so false simply stops matching the ="true" rules and the
// widget falls back to its more general ones.
void set_theme_property(QWidget *widget, const char *name, bool value) {
    // Null is ignored here as well, before the property is read; the check inside repolish would
    // come too late, since property() and setProperty() are called on the widget first.
    if (!widget) return;
    // property() answers with an invalid QVariant when the widget has no property of that name,
    // and the next check relies on that to tell a flag that was never set from one that is set to
    // false.
    const QVariant current = widget->property(name);
    // An invalid QVariant also converts to false, so comparing values alone would treat an unset
    // flag as already false. Traced: on a fresh widget, a call with false finds an invalid value,
    // goes on and stores false; a second call with false finds a valid false and returns here; a
    // call with true differs and goes on. Skipping equal values matters because repolishing is
    // much dearer than this comparison.
    if (current.isValid() && current.toBool() == value) return;
    // For a dynamic property setProperty returns false even though the value was stored, so its
    // result says nothing about failure and is not looked at.
    widget->setProperty(name, value);
    // This must follow the write: the selectors are matched during polishing, so repolishing any
    // earlier would match the old value and the widget would keep its old look until something
    // else repolished it.
    repolish(widget);
}

}  // namespace velmora
