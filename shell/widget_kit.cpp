// The editor's own widgets (see widget_kit.h).

#include "shell/widget_kit.h"

#include "core/numeric.h"
#include "shell/toolbar_icons.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidgetAction>
#include <QHBoxLayout>

#include <algorithm>
#include <cmath>

namespace velmora {

// ---------------------------------------------------------------------------
// Helpers

ui::QLabel *make_label(const QString &text, const QString &object_name, ::QWidget *parent) {
    // The label is created under `parent`, so Qt deletes it with that widget. An empty object name
    // leaves the label unnamed.
    auto *label = new ui::QLabel(text, parent);
    if (!object_name.isEmpty()) label->setObjectName(object_name);
    return label;
}

// Wraps a caption and `control` in one row and puts the row into `menu` as a widget action. Adding
// `control` to the layout reparents it to the row, the action takes over the row as its default
// widget, and the menu is the action's parent, so the caller must not delete any of them
// separately.
QWidgetAction *add_dropdown_control(::QMenu *menu, const QString &label_text, ::QWidget *control, int width) {
    auto *row = new ui::QWidget(menu);
    row->setMinimumWidth(width);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(8);
    auto *label = make_label(label_text, QStringLiteral("menuControlLabel"), row);
    label->setMinimumWidth(62);
    layout->addWidget(label);
    // Stretch 1 gives the control all the width left beside the caption, which has stretch 0 and a
    // minimum of 62 px.
    layout->addWidget(control, 1);
    auto *action = new QWidgetAction(menu);
    action->setDefaultWidget(row);
    menu->addAction(action);
    return action;
}

// Turns a plain push button into an icon-only one; a null button is ignored. The tool tip is
// translated here once, and the accessible name is cut from that same translation.
void _configure_icon_button(::QPushButton *button, const QString &icon_name, const QString &tool_tip,
                            const IconButtonOptions &options) {
    if (!button) return;
    button->setText(QString());
    button->setIcon(_toolbar_icon(icon_name));
    button->setIconSize(QSize(17, 17));
    button->setCheckable(options.checkable);
    const QString translated = velmora::tr(tool_tip);
    // The tool tip is already translated: set it raw so that no second
    // lookup happens when the language pass runs.
    button->setProperty(RAW_TOOLTIP_PROPERTY, true);
    _set_raw_property(button, "toolTip", translated);
    // The accessible name is the first line of the translated tool tip,
    // given through the translating setter.
    _set_translated_property(button, "accessibleName", translated.section(QLatin1Char('\n'), 0, 0));
    // The role text is the name of the property, not its value: a role "x" sets property "x" to
    // true.
    button->setProperty(options.role.toUtf8().constData(), true);
    button->setFixedSize(options.width_px, 25);
}

// Returns the dialog size and its minimum size. With a preferred size of 1000 x 800, a minimum of
// 900 x 500, an available 800 x 600 and a margin of 40, the width is min(1000, max(480, 760)) =
// 760 and the height min(800, max(420, 560)) = 560. The minimum shrinks to 760 x 500, so it can't
// exceed the size.
std::pair<QSize, QSize> fitted_dialog_size(const QSize &available, const DialogFitOptions &options) {
    // The floor of 480 (420 for the height) wins over a smaller screen: with 400 px available the
    // result is 480, unless the preferred width is smaller still.
    const int width = std::min(options.preferred.width(), std::max(480, available.width() - options.margin_px));
    const int height = std::min(options.preferred.height(), std::max(420, available.height() - options.margin_px));
    const QSize minimum(std::min(options.minimum.width(), width), std::min(options.minimum.height(), height));
    return {QSize(std::max(minimum.width(), width), std::max(minimum.height(), height)), minimum};
}

// An area given in the options takes precedence; otherwise the dialog's own screen is asked, then
// the primary one. Without any screen the preferred and minimum sizes are applied unreduced.
void _fit_dialog_to_available_screen(::QWidget *dialog, const DialogFitOptions &options) {
    if (!dialog) return;
    std::optional<QSize> available = options.available;
    if (!available) {
        QScreen *screen = dialog->screen();
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (screen) available = screen->availableGeometry().size();
    }
    if (!available) {
        dialog->setMinimumSize(options.minimum);
        dialog->resize(options.preferred);
        return;
    }
    const auto [size, minimum] = fitted_dialog_size(*available, options);
    // The minimum is set first because resize() is bounded by it: an older, larger minimum would
    // otherwise keep the dialog from shrinking to the fitted size.
    dialog->setMinimumSize(minimum);
    dialog->resize(size);
}

// ---------------------------------------------------------------------------
// LongPressMenuButton

LongPressMenuButton::LongPressMenuButton(::QWidget *parent) : ui::QPushButton(parent) {
    // The timer is single-shot, so one press opens the menu at most once, and it is a child of the
    // button, so it can't fire after the button is gone.
    _long_press_timer = new QTimer(this);
    _long_press_timer->setSingleShot(true);
    _long_press_timer->setInterval(LONG_PRESS_MS);
    QObject::connect(_long_press_timer, &QTimer::timeout, this, [this] { _show_long_press_menu(); });
}

// The repaint makes the corner triangle appear or vanish with the menu. A null menu turns the long
// press off.
void LongPressMenuButton::set_long_press_menu(::QMenu *menu) {
    _long_press_menu = menu;
    update();
}

// Draws the normal button first and then, only when a menu is set, a small triangle over its lower
// right corner. On a 30 x 25 button r is 27 and b is 22, so the corners are (22, 22), (27, 22) and
// (27, 17).
void LongPressMenuButton::paintEvent(QPaintEvent *event) {
    ui::QPushButton::paintEvent(event);
    if (!_long_press_menu) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(isEnabled() ? QStringLiteral("#d9dde1") : QStringLiteral("#666d75")));
    const double r = width() - 3;
    const double b = height() - 3;
    painter.drawPolygon(QPolygonF({QPointF(r - 5, b), QPointF(r, b), QPointF(r, b - 5)}));
}

void LongPressMenuButton::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && _long_press_menu) {
        // Clears a flag left by an earlier long press whose release never reached the button;
        // otherwise this press's release would be swallowed as well.
        _long_press_triggered = false;
        _long_press_timer->start();
    }
    ui::QPushButton::mousePressEvent(event);
}

void LongPressMenuButton::mouseReleaseEvent(QMouseEvent *event) {
    // Stopping the timer on release keeps a short click from opening the menu afterwards.
    _long_press_timer->stop();
    // The release that ends a long press is not passed to the base class, so holding the button
    // for the menu does not also count as a click.
    if (event->button() == Qt::LeftButton && _long_press_triggered) {
        setDown(false);
        _long_press_triggered = false;
        event->accept();
        return;
    }
    ui::QPushButton::mouseReleaseEvent(event);
}

void LongPressMenuButton::leaveEvent(QEvent *event) {
    // While the button is held down the countdown goes on; the timer's handler checks the state
    // again when it fires.
    if (!isDown()) _long_press_timer->stop();
    ui::QPushButton::leaveEvent(event);
}

void LongPressMenuButton::_show_long_press_menu() {
    // Qt clears the down state when a held pointer is dragged off the button, so a press that was
    // moved away opens nothing.
    if (!_long_press_menu || !isDown()) return;
    _long_press_triggered = true;
    // setDown() raises the button without emitting clicked. popup() then returns at once, unlike
    // exec(), so the event loop is not nested here.
    setDown(false);
    _long_press_menu->popup(mapToGlobal(rect().bottomLeft()));
}

// ---------------------------------------------------------------------------
// VisibleSplitterHandle / VisibleSplitter

VisibleSplitterHandle::VisibleSplitterHandle(Qt::Orientation orientation, ::QSplitter *splitter)
    : ::QSplitterHandle(orientation, splitter), _owner_splitter(splitter) {
    // Lets a style sheet paint the background of this QWidget subclass.
    setAttribute(Qt::WA_StyledBackground, true);
}

VisibleSplitterHandle::~VisibleSplitterHandle() = default;

// Creates the guide line on first use and keeps it for later drags. It is a parentless top-level
// window, so it can lie over the splitter's children, and the unique_ptr is its only owner. The
// flags and attributes keep it from taking focus, activation or mouse input, any of which would
// disturb the drag in progress.
void VisibleSplitterHandle::_ensure_drag_guide() {
    if (_drag_guide) return;
    _drag_guide = std::make_unique<::QFrame>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint |
                                                          Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint |
                                                          Qt::WindowTransparentForInput);
    _drag_guide->setAttribute(Qt::WA_NativeWindow, true);
    _drag_guide->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    _drag_guide->setAttribute(Qt::WA_ShowWithoutActivating, true);
    _drag_guide->setObjectName(QStringLiteral("splitterDragGuide"));
    _drag_guide->setStyleSheet(
        QStringLiteral("QFrame#splitterDragGuide { background: #8b98a5; border: 1px solid #d0d5da; }"));
    // Asking for the window id forces the native window to exist before the guide is first placed
    // and shown.
    _drag_guide->winId();
}

// Places the guide along the handle's centre line for a pointer position in global coordinates.
// Nothing is shown while the splitter is hidden.
void VisibleSplitterHandle::_position_drag_guide(const QPoint &global_pos) {
    if (!_owner_splitter || !_owner_splitter->isVisible()) return;
    _ensure_drag_guide();
    const QPoint top_left = _owner_splitter->mapToGlobal(QPoint(0, 0));
    if (orientation() == Qt::Horizontal) {
        // Subtracting the press offset gives the handle's left edge, and half its width the
        // centre. Pressed 2 px into a 6 px handle with the pointer at 502, the centre is 502 - 2 +
        // 3 = 503 and the 5 px line starts at 501.
        int centre = global_pos.x() - _press_offset.x() + std::max(1, width()) / 2;
        // Keeps the line within the splitter: one at x 100 and 800 px wide allows 100 to 899. The
        // inner max() keeps the upper bound from falling below the lower one, which std::clamp
        // does not permit.
        centre = std::clamp(centre, top_left.x(), top_left.x() + std::max(0, _owner_splitter->width() - 1));
        _drag_guide->setGeometry(centre - 2, top_left.y(), 5, std::max(1, _owner_splitter->height()));
    } else {
        int centre = global_pos.y() - _press_offset.y() + std::max(1, height()) / 2;
        centre = std::clamp(centre, top_left.y(), top_left.y() + std::max(0, _owner_splitter->height() - 1));
        _drag_guide->setGeometry(top_left.x(), centre - 2, std::max(1, _owner_splitter->width()), 5);
    }
    _drag_guide->show();
    _drag_guide->raise();
    _drag_guide->update();
}

// Ends the drag state and hides the guide. It may be called repeatedly, and before a guide exists.
void VisibleSplitterHandle::_hide_drag_guide() {
    _dragging = false;
    if (_drag_guide) _drag_guide->hide();
}

void VisibleSplitterHandle::mousePressEvent(QMouseEvent *event) {
    ::QSplitterHandle::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    _dragging = true;
    // The offset within the handle is kept for the whole drag, so the guide follows the handle's
    // centre rather than the pointer.
    _press_offset = event->position().toPoint();
    _position_drag_guide(event->globalPosition().toPoint());
}

void VisibleSplitterHandle::mouseMoveEvent(QMouseEvent *event) {
    // The guide moves only while the left button is really held; the base class gets the move in
    // either case and does the resizing.
    if (_dragging && (event->buttons() & Qt::LeftButton)) _position_drag_guide(event->globalPosition().toPoint());
    ::QSplitterHandle::mouseMoveEvent(event);
}

void VisibleSplitterHandle::mouseReleaseEvent(QMouseEvent *event) {
    ::QSplitterHandle::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) _hide_drag_guide();
}

// A drag can end without a release reaching the handle, when it is hidden, loses the mouse grab or
// its window is deactivated. The guide is a separate top-level window and would stay on screen, so
// it is hidden here; the event still goes on to the base class.
bool VisibleSplitterHandle::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::Hide:
    case QEvent::UngrabMouse:
    case QEvent::WindowDeactivate: _hide_drag_guide(); break;
    default: break;
    }
    return ::QSplitterHandle::event(event);
}

::QSplitterHandle *VisibleSplitter::createHandle() { return new VisibleSplitterHandle(orientation(), this); }

// ---------------------------------------------------------------------------
// Inputs

WheelSafeComboBox::WheelSafeComboBox(::QWidget *parent) : ui::QComboBox(parent) { setFocusPolicy(Qt::ClickFocus); }

// An ignored wheel passes on to the parent, so a scrolling panel keeps scrolling and the selection
// stays as it is.
void WheelSafeComboBox::wheelEvent(QWheelEvent *event) { event->ignore(); }

// Selects the whole text on focus. The selection waits for the next pass of the event loop,
// because the mouse press that gave the focus is handled after this event and would clear it. The
// guarded pointer covers a widget deleted in between.
void CurrentTimeEdit::focusInEvent(QFocusEvent *event) {
    ui::QLineEdit::focusInEvent(event);
    QPointer<CurrentTimeEdit> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->selectAll();
    });
}

// Paints both arrows over a spin box that has already drawn itself, in the rectangles the current
// style reports for the step buttons. It must run inside the box's paint event, after the base
// class has painted.
void _paint_visible_spinbox_arrows(::QAbstractSpinBox *spin_box) {
    if (!spin_box) return;
    QStyleOptionSpinBox option;
    option.initFrom(spin_box);
    option.buttonSymbols = spin_box->buttonSymbols();
    option.frame = spin_box->hasFrame();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp |
                         QStyle::SC_SpinBoxDown;
    // Both directions are marked as enabled, so the arrows' look does not depend on whether the
    // value is at an end of its range.
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect up = spin_box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin_box);
    const QRect down =
        spin_box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, spin_box);
    // Without step buttons there is nothing to draw, and no painter is opened.
    if (up.isEmpty() && down.isEmpty()) return;
    const bool enabled = spin_box->isEnabled();
    const QPoint pointer = spin_box->mapFromGlobal(QCursor::pos());
    QPainter painter(spin_box);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    auto draw = [&](const QRect &area, bool upward) {
        if (area.isEmpty()) return;
        QColor colour(enabled ? QStringLiteral("#aeb6bf") : QStringLiteral("#626a73"));
        // The lighter colour applies to the arrow under the pointer at the time of painting, and
        // only in an enabled box.
        if (enabled && area.contains(pointer)) colour = QColor(QStringLiteral("#e2e7ec"));
        painter.setBrush(colour);
        const QPointF c = QRectF(area).center();
        // The half width and half height scale with the button but stay within narrow limits. For
        // a 16 x 11 area, 0.24 * 16 = 3.84 is cut to 3.5 and 0.22 * 11 = 2.42 stands, giving an
        // arrow 7 wide and 4.84 high.
        const double hw = std::clamp(0.24 * area.width(), 2.5, 3.5);
        const double hh = std::clamp(0.22 * area.height(), 1.8, 2.6);
        if (upward)
            painter.drawPolygon(
                QPolygonF({QPointF(c.x(), c.y() - hh), QPointF(c.x() - hw, c.y() + hh), QPointF(c.x() + hw, c.y() + hh)}));
        else
            painter.drawPolygon(
                QPolygonF({QPointF(c.x() - hw, c.y() - hh), QPointF(c.x() + hw, c.y() - hh), QPointF(c.x(), c.y() + hh)}));
    };
    draw(up, true);
    draw(down, false);
}

namespace {

// The shared behaviour of the two wheel-safe spin boxes.
template <class SpinBox>
bool spin_wheel_allowed(const SpinBox &box, bool armed) {
    // Focus alone is not enough: a box focused from code has not been armed by a mouse press, so a
    // passing wheel leaves its value alone.
    return armed && box.hasFocus();
}

}  // namespace

// Click focus replaces the spin box default, under which turning the wheel over the box would
// itself give it the focus.
WheelSafeSpinBox::WheelSafeSpinBox(::QWidget *parent) : ui::QSpinBox(parent) { setFocusPolicy(Qt::ClickFocus); }

// Arms the wheel until the box loses focus.
void WheelSafeSpinBox::mousePressEvent(QMouseEvent *event) {
    _wheel_armed = true;
    ui::QSpinBox::mousePressEvent(event);
}

void WheelSafeSpinBox::focusOutEvent(QFocusEvent *event) {
    _wheel_armed = false;
    ui::QSpinBox::focusOutEvent(event);
}

// The wheel changes the value only in an armed and focused box; otherwise it is ignored, so that a
// parent can scroll with it.
void WheelSafeSpinBox::wheelEvent(QWheelEvent *event) {
    if (spin_wheel_allowed(*this, _wheel_armed))
        ui::QSpinBox::wheelEvent(event);
    else
        event->ignore();
}

void WheelSafeSpinBox::paintEvent(QPaintEvent *event) {
    ui::QSpinBox::paintEvent(event);
    // The arrows come after the base class, which would otherwise paint over them.
    _paint_visible_spinbox_arrows(this);
}

WheelSafeDoubleSpinBox::WheelSafeDoubleSpinBox(::QWidget *parent) : ui::QDoubleSpinBox(parent) {
    setFocusPolicy(Qt::ClickFocus);
}

void WheelSafeDoubleSpinBox::mousePressEvent(QMouseEvent *event) {
    _wheel_armed = true;
    ui::QDoubleSpinBox::mousePressEvent(event);
}

void WheelSafeDoubleSpinBox::focusOutEvent(QFocusEvent *event) {
    _wheel_armed = false;
    ui::QDoubleSpinBox::focusOutEvent(event);
}

// Follows the same arming rule as the integer box: press to arm, focus loss to disarm, and an
// ignored wheel goes to the parent.
void WheelSafeDoubleSpinBox::wheelEvent(QWheelEvent *event) {
    if (spin_wheel_allowed(*this, _wheel_armed))
        ui::QDoubleSpinBox::wheelEvent(event);
    else
        event->ignore();
}

void WheelSafeDoubleSpinBox::paintEvent(QPaintEvent *event) {
    ui::QDoubleSpinBox::paintEvent(event);
    _paint_visible_spinbox_arrows(this);
}

// ---------------------------------------------------------------------------
// ScrubbableValueLabel

ScrubbableValueLabel::ScrubbableValueLabel(const QString &text, ::QAbstractSpinBox *target, double sensitivity,
                                           ::QWidget *parent)
    : ui::QLabel(text, parent), _target(target), _sensitivity(sensitivity) {
    if (_target) {
        _target->setProperty("flatNumeric", true);
        _target->setMinimumWidth(54);
        // The horizontal size hint of the field is ignored, so the layout may shrink it down to
        // the 54 px minimum set above or stretch it freely.
        _target->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    setObjectName(QStringLiteral("scrubbableValueLabel"));
    setCursor(Qt::SizeHorCursor);
    setToolTip(QStringLiteral("左右へドラッグして数値を変更します。Shift=微調整、Ctrl=大きく変更。右側の数値欄では従来どおり直接入力できます。"));
}

// Reads either kind of spin box as a double. A deleted target or another kind of spin box gives 0.
double ScrubbableValueLabel::_target_value() const {
    if (auto *spin = qobject_cast<::QSpinBox *>(_target.data())) return spin->value();
    if (auto *spin = qobject_cast<::QDoubleSpinBox *>(_target.data())) return spin->value();
    return 0.0;
}

// The integer box gets a rounded value, since a bare cast would cut 4.9 down to 4. Both boxes
// limit the value to their own range, so the value read back may differ from the one passed in.
void ScrubbableValueLabel::_set_target_value(double value) {
    if (auto *spin = qobject_cast<::QSpinBox *>(_target.data()))
        spin->setValue(static_cast<int>(round_half_even(value)));
    else if (auto *spin = qobject_cast<::QDoubleSpinBox *>(_target.data()))
        spin->setValue(value);
}

// Starts a scrub only for the left button and an existing, enabled target. The pointer position
// and the value at the press are the fixed origin for every later move.
void ScrubbableValueLabel::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !_target || !_target->isEnabled()) {
        ui::QLabel::mousePressEvent(event);
        return;
    }
    _press_x = event->globalPosition().x();
    _start_value = _target_value();
    _scrubbing = true;
    _changed = false;
    // With the mouse grabbed, moves and the release arrive even when the pointer leaves the narrow
    // label.
    grabMouse();
    Q_EMIT scrub_started();
    event->accept();
}

void ScrubbableValueLabel::mouseMoveEvent(QMouseEvent *event) {
    if (!_scrubbing) {
        ui::QLabel::mouseMoveEvent(event);
        return;
    }
    const double delta = event->globalPosition().x() - _press_x;
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool shift = mods.testFlag(Qt::ShiftModifier);
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    // Shift gives a tenth and Ctrl ten times the step; both together cancel out to 1. With a
    // sensitivity of 0.5, a 20 px drag from 10 leads to 20, with Shift to 11 and with Ctrl to 110.
    double multiplier = 1.0;
    if (shift && !ctrl) multiplier = 0.1;
    if (ctrl && !shift) multiplier = 10.0;
    const double before = _target_value();
    // The value is computed from the press, not from the previous move, so rounding does not add
    // up over a drag. Pressing or releasing a modifier midway therefore rescales the whole
    // distance dragged so far.
    _set_target_value(_start_value + delta * _sensitivity * multiplier);
    // Compares the values read back from the box, so a move that is rounded away or stopped at the
    // range limit emits no change.
    if (std::abs(_target_value() - before) > 1e-9) {
        _changed = true;
        Q_EMIT scrub_changed();
    }
    event->accept();
}

void ScrubbableValueLabel::_end_scrub() {
    _scrubbing = false;
    releaseMouse();
}

void ScrubbableValueLabel::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !_scrubbing) {
        ui::QLabel::mouseReleaseEvent(event);
        return;
    }
    // The scrub ends and the mouse is released before the signal goes out, so its receivers no
    // longer meet a grabbed mouse.
    _end_scrub();
    // A press and release that never changed the value count as a click: the number field gets the
    // focus with its text selected, ready for typing. The finished signal follows in both cases.
    if (!_changed && _target) {
        _target->setFocus(Qt::MouseFocusReason);
        _target->selectAll();
    }
    Q_EMIT scrub_finished();
    event->accept();
}

// Losing focus in the middle of a scrub ends it like a release, with the finished signal but
// without focusing the field. The value reached so far stays.
void ScrubbableValueLabel::focusOutEvent(QFocusEvent *event) {
    if (_scrubbing) {
        _end_scrub();
        Q_EMIT scrub_finished();
    }
    ui::QLabel::focusOutEvent(event);
}

// ---------------------------------------------------------------------------
// InspectorSection

InspectorSection::InspectorSection(const QString &title, ::QWidget *content, bool expanded, ::QWidget *parent)
    : ui::QWidget(parent), _title(title), _content(content) {
    setObjectName(QStringLiteral("inspectorSection"));
    setMinimumWidth(0);
    // The vertical Maximum policy keeps the section from growing beyond its size hint, so spare
    // height is not spread into it.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    header_button = new ui::QPushButton(this);
    header_button->setObjectName(QStringLiteral("inspectorHeader"));
    header_button->setCheckable(true);
    header_button->setChecked(expanded);
    header_button->setMinimumWidth(0);
    header_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header_button->setCursor(Qt::PointingHandCursor);
    // Connected after the initial setChecked(), so the handler does not run while the section is
    // half built; the call at the end of the constructor applies the first state.
    QObject::connect(header_button, &::QPushButton::toggled, this, [this](bool on) { _apply_expanded_state(on); });
    layout->addWidget(header_button);
    if (_content) {
        if (auto *group = qobject_cast<::QGroupBox *>(_content.data())) {
            // The header button already shows the title, so a group box gives up its own title and
            // frame.
            group->setTitle(QString());
            group->setFlat(true);
        }
        _content->setObjectName(QStringLiteral("inspectorContent"));
        _content->setMinimumWidth(0);
        // The content's preferred width is ignored, so wide controls don't force the section
        // wider.
        _content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->addWidget(_content);
    }
    _apply_expanded_state(expanded);
}

bool InspectorSection::is_expanded() const { return header_button->isChecked(); }

void InspectorSection::set_expanded(bool expanded) {
    header_button->setChecked(expanded);
    // setChecked() emits toggled only when the state changes, so this direct call makes sure that
    // the text and visibility are refreshed when it was already right.
    _apply_expanded_state(expanded);
}

void InspectorSection::_apply_expanded_state(bool expanded) {
    const QString marker = expanded ? QStringLiteral("▼  ") : QStringLiteral("▶  ");
    // The marker and the translated title are one text: shown raw, and
    // rebuilt by this section when the language changes.
    header_button->setProperty(RAW_TEXT_PROPERTY, true);
    // `_title` stays untranslated, so each call looks it up again in the current language.
    _set_raw_property(header_button, "text", marker + velmora::tr(_title));
    if (_content) _content->setVisible(expanded);
    // Showing or hiding the content changes the size hint: the cached layout is dropped and the
    // parent layout is told to ask again.
    if (layout()) layout()->invalidate();
    updateGeometry();
}

// ---------------------------------------------------------------------------
// TimelineScrollArea

void TimelineScrollArea::set_timeline_widget(::QWidget *timeline_widget) { _timeline_widget = timeline_widget; }

// Without a timeline widget or a router function no wheel counts as navigation, and the area
// scrolls normally.
bool TimelineScrollArea::_route_navigation_wheel(QWheelEvent *event) {
    if (!_timeline_widget || !navigation_wheel_router) return false;
    return navigation_wheel_router(event);
}

// Wheels over the viewport arrive here first. Returning true stops a routed wheel before the
// scroll area can scroll with it.
bool TimelineScrollArea::viewportEvent(QEvent *event) {
    if (event->type() == QEvent::Wheel && _route_navigation_wheel(static_cast<QWheelEvent *>(event))) return true;
    return ::QScrollArea::viewportEvent(event);
}

void TimelineScrollArea::wheelEvent(QWheelEvent *event) {
    if (_route_navigation_wheel(event)) {
        event->accept();
        return;
    }
    ::QScrollArea::wheelEvent(event);
}

// ---------------------------------------------------------------------------
// WindowsTimelineWheelFilter

WindowsTimelineWheelFilter::WindowsTimelineWheelFilter(std::function<bool(int, bool)> handler)
    : _handler(std::move(handler)) {}

bool WindowsTimelineWheelFilter::handle_wheel_message(unsigned message, quint64 wparam) const {
    if (message != WM_MOUSEWHEEL && message != WM_MOUSEHWHEEL) return false;
    const auto low32 = static_cast<quint32>(wparam & 0xffffffffULL);
    // The signed delta is the high word of the low 32 bits. For 0xFF880000 the high word is
    // 0xFF88, which read as a signed 16-bit number is -120; without the narrowing it would be
    // 65416.
    const auto delta = static_cast<qint16>(static_cast<quint16>((low32 >> 16) & 0xffffU));
    if (delta == 0 || !_handler) return false;
    // The handler's answer is passed on unchanged, with true as the second argument for a
    // horizontal wheel.
    return _handler(delta, message == WM_MOUSEHWHEEL);
}

// Returning true stops Qt from handling the message itself, so this happens only when the handler
// took the wheel.
bool WindowsTimelineWheelFilter::nativeEventFilter(const QByteArray &event_type, void *message, qintptr *result) {
    (void)event_type;
    if (result) *result = 0;
#ifdef Q_OS_WIN
    if (!message) return false;
    // The MSG record's layout, declared here so no platform header is needed:
    // window handle, message number, wParam, lParam, time, cursor point,
    // private word.
    struct NativeMessage {
        // Field order and widths must match the system's record, because the message pointer is
        // cast to this type. Only the message number and wparam are read.
        void *hwnd;
        quint32 message;
        quintptr wparam;
        qintptr lparam;
        quint32 time;
        qint32 x;
        qint32 y;
        quint32 private_word;
    };
    // An exception from the handler must not travel through Qt's native event dispatch; it counts
    // as a message not taken.
    try {
        const auto *msg = static_cast<const NativeMessage *>(message);
        return handle_wheel_message(msg->message, static_cast<quint64>(msg->wparam));
    } catch (...) {
        return false;
    }
#else
    (void)message;
    return false;
#endif
}

}  // namespace velmora
