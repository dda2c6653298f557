#pragma once
// The editor's own widgets, used wherever Qt's stock widgets behave badly in
// an editor: inputs the mouse wheel never changes while a panel scrolls, a
// label that scrubs its spin box by dragging, collapsible inspector
// sections, a push button with a long-press chooser menu, a splitter whose
// drag position stays visible above native video surfaces, the transport's
// current-time field, the timeline scroll area that hands navigation wheels
// to the timeline, the Windows native wheel filter, and two helpers (icon
// buttons and dialogs fitted to the screen).  The timeline navigator lives in
// navigation_slider.h.
//
// Display texts given to these widgets are Japanese source texts translated
// when shown (the translated classes of i18n/localized_qt.h).  None of these
// widgets commits anything: they report through their signals and the main
// window decides.

#include "i18n/localized_qt.h"

#include <QAbstractNativeEventFilter>
#include <QFrame>
#include <QPointer>
#include <QScrollArea>
#include <QSize>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>

class QAbstractSpinBox;
class QAbstractButton;
class QWidgetAction;

namespace velmora {

// Turns `button` into a toolbar icon button: no text, the drawn icon of
// `icon_name` at 17 x 17, the translated tool tip (set raw, so it is not
// looked up twice), the accessible name equal to the tool tip's first line,
// the boolean dynamic property `role` set for the theme, and a fixed size of
// width x 25 px.
struct IconButtonOptions {
    bool checkable = false;
    QString role = QStringLiteral("timelineTool");
    int width_px = 28;
};
void _configure_icon_button(::QPushButton *button, const QString &icon_name, const QString &tool_tip,
                            const IconButtonOptions &options = {});

// A label of the translated class with an object name for the theme (none
// when empty).
ui::QLabel *make_label(const QString &text, const QString &object_name, ::QWidget *parent);

// A menu row holding a label and a control (a combo box of a settings
// menu), at least `width` px wide; the row's action, added to `menu`.
QWidgetAction *add_dropdown_control(::QMenu *menu, const QString &label_text, ::QWidget *control, int width = 230);

// Sizes a dialog to its screen's available area (the primary screen when it
// has none): the preferred size shrunk to the area less the margin, never
// below 480 x 420, with the minimum size lowered to fit.  `available` stands
// in for the screen's available geometry (tests); without it and without
// any screen the dialog takes the preferred size and the minimum size as
// given.
struct DialogFitOptions {
    QSize preferred{980, 720};
    QSize minimum{720, 540};
    int margin_px = 72;
    std::optional<QSize> available;
};
void _fit_dialog_to_available_screen(::QWidget *dialog, const DialogFitOptions &options);
// The size and minimum size the fitting gives for an available area.
std::pair<QSize, QSize> fitted_dialog_size(const QSize &available, const DialogFitOptions &options);

// A push button that also opens a chooser menu when held for 480 ms.  A
// release before then is an ordinary click; after the menu opened the
// release is swallowed.  With a menu set, a small triangle marks the corner.
class LongPressMenuButton : public ui::QPushButton {
public:
    static constexpr int LONG_PRESS_MS = 480;
    explicit LongPressMenuButton(::QWidget *parent = nullptr);
    void set_long_press_menu(::QMenu *menu);
    ::QMenu *long_press_menu() const { return _long_press_menu; }
    QTimer *long_press_timer() const { return _long_press_timer; }
    bool long_press_triggered() const { return _long_press_triggered; }
    // Opens the menu when the button is still down (the timer's slot).
    void _show_long_press_menu();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPointer<::QMenu> _long_press_menu;
    bool _long_press_triggered = false;
    QTimer *_long_press_timer = nullptr;
};

class VisibleSplitter;

// The handle of a VisibleSplitter.  While dragged it shows a thin top-level
// guide frame at the drop position, because a native video surface would
// hide the splitter's own rubber band.
class VisibleSplitterHandle : public ::QSplitterHandle {
public:
    VisibleSplitterHandle(Qt::Orientation orientation, ::QSplitter *splitter);
    ~VisibleSplitterHandle() override;
    // The guide (absent until the first drag).
    ::QFrame *drag_guide() const { return _drag_guide.get(); }
    bool dragging() const { return _dragging; }
    void _ensure_drag_guide();
    void _position_drag_guide(const QPoint &global_pos);
    void _hide_drag_guide();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    QPointer<::QSplitter> _owner_splitter;
    // A top-level frame: no Qt parent, so the handle owns it.
    std::unique_ptr<::QFrame> _drag_guide;
    bool _dragging = false;
    QPoint _press_offset;
};

class VisibleSplitter : public ::QSplitter {
public:
    using ::QSplitter::QSplitter;

protected:
    ::QSplitterHandle *createHandle() override;
};

// A combo box the mouse wheel never changes, focused or not: the wheel goes
// on to the panel around it.
class WheelSafeComboBox : public ui::QComboBox {
public:
    explicit WheelSafeComboBox(::QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};

// The transport's current-time field: a click into it selects the whole time.
class CurrentTimeEdit : public ui::QLineEdit {
public:
    using ui::QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *event) override;
};

// Paints visible up and down arrows over a spin box's button areas, whose
// stock arrows the dark theme hides.
void _paint_visible_spinbox_arrows(::QAbstractSpinBox *spin_box);

// Spin boxes that take the wheel only after a mouse press on them and only
// while they keep the focus; otherwise the wheel goes on to the panel.
class WheelSafeSpinBox : public ui::QSpinBox {
public:
    explicit WheelSafeSpinBox(::QWidget *parent = nullptr);
    bool wheel_armed() const { return _wheel_armed; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool _wheel_armed = false;
};

class WheelSafeDoubleSpinBox : public ui::QDoubleSpinBox {
public:
    explicit WheelSafeDoubleSpinBox(::QWidget *parent = nullptr);
    bool wheel_armed() const { return _wheel_armed; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool _wheel_armed = false;
};

// A label that changes its spin box's value by horizontal dragging:
// sensitivity value units per pixel, x0.1 with Shift, x10 with Ctrl (both
// together: plain).  Every scrub_started is followed by exactly one
// scrub_finished; scrub_changed only when the value really moved.  A click
// without movement focuses the spin box with its text selected.
class ScrubbableValueLabel : public ui::QLabel {
    Q_OBJECT
public:
    ScrubbableValueLabel(const QString &text, ::QAbstractSpinBox *target, double sensitivity = 1.0,
                         ::QWidget *parent = nullptr);
    ::QAbstractSpinBox *target() const { return _target; }
    bool scrubbing() const { return _scrubbing; }

Q_SIGNALS:
    void scrub_started();
    void scrub_changed();
    void scrub_finished();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    double _target_value() const;
    void _set_target_value(double value);
    void _end_scrub();

    QPointer<::QAbstractSpinBox> _target;
    double _sensitivity = 1.0;
    double _press_x = 0.0;
    double _start_value = 0.0;
    bool _scrubbing = false;
    bool _changed = false;
};

// A collapsible section of a settings page: a checkable header button
// ("▼  title" expanded, "▶  title" collapsed) above the content.
class InspectorSection : public ui::QWidget {
public:
    InspectorSection(const QString &title, ::QWidget *content, bool expanded = false, ::QWidget *parent = nullptr);
    bool is_expanded() const;
    // Applies the state even when the header already has it.
    void set_expanded(bool expanded);
    ::QWidget *content() const { return _content; }
    const QString &title() const { return _title; }
    ui::QPushButton *header_button = nullptr;
    void _apply_expanded_state(bool expanded);

protected:
    void _retranslate_owned_texts() override { _apply_expanded_state(is_expanded()); }

private:
    QString _title;
    QPointer<::QWidget> _content;
};

// The scroll area around the timeline.  Navigation wheels (zoom and pan
// gestures) are offered to `navigation_wheel_router` first; the timeline
// wheel routing installs it.  Without a timeline widget or a router every
// wheel scrolls the tracks.
class TimelineScrollArea : public ::QScrollArea {
public:
    using ::QScrollArea::QScrollArea;
    void set_timeline_widget(::QWidget *timeline_widget);
    ::QWidget *timeline_widget() const { return _timeline_widget; }
    // Returns whether the wheel event was taken as navigation.
    std::function<bool(QWheelEvent *)> navigation_wheel_router;
    bool _route_navigation_wheel(QWheelEvent *event);

protected:
    bool viewportEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QPointer<::QWidget> _timeline_widget;
};

// Native wheel messages of Windows, handed to the timeline before Qt sees
// them.  `handler` receives the wheel delta and whether the wheel is
// horizontal and answers whether it handled the message.  On other systems
// every message is passed on.
class WindowsTimelineWheelFilter : public QAbstractNativeEventFilter {
public:
    static constexpr unsigned WM_MOUSEWHEEL = 522;
    static constexpr unsigned WM_MOUSEHWHEEL = 526;
    explicit WindowsTimelineWheelFilter(std::function<bool(int delta, bool horizontal)> handler);
    bool nativeEventFilter(const QByteArray &event_type, void *message, qintptr *result) override;
    // The decision for a message number and wParam, on every system (the
    // Windows path reads these two from the message).
    bool handle_wheel_message(unsigned message, quint64 wparam) const;

private:
    std::function<bool(int, bool)> _handler;
};

}  // namespace velmora
