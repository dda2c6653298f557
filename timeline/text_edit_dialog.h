#pragma once
// The modal editor of a text clip's text and basic style (font, size,
// colours, background opacity, alignments).  Clip creation and text editing
// open it; the caller reads the values only when it was accepted.  The
// dialog edits nothing by itself and never touches a clip.
//
// The colour buttons ask `color_chooser` when it is set (tests answer
// through it), else the system colour dialog.

#include "canvas/clip_placement.h"
#include "i18n/localized_qt.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace velmora {
class WheelSafeComboBox;
class WheelSafeSpinBox;
}  // namespace velmora

namespace velmora::timeline {

class TextEditDialog : public ui::QDialog {
public:
    // (label, value) rows of the alignment pull-downs.
    static const QList<std::pair<QString, QString>> ALIGNMENTS;
    static const QList<std::pair<QString, QString>> VERTICAL_ALIGNMENTS;
    static const QList<int> FONT_SIZE_PRESETS;

    // `initial` gives the text and style shown first; the size is clamped
    // to 8..500, unparsable colours start as "#ffffff" and "#000000",
    // unknown alignments as "left" and "top".
    TextEditDialog(const TextStyle &initial, ::QWidget *parent = nullptr,
                   const QString &title = QStringLiteral("テキストを編集"));

    // The editor's text unchanged (callers replace an empty one).
    QString text_value() const;
    int font_size_value() const;
    QString font_color_value() const { return font_color_; }
    // The family typed or chosen, trimmed; this system's default text
    // family (canvas::default_text_family) when empty.
    QString font_family_value() const;
    QString background_color_value() const { return background_color_; }
    double background_opacity_value() const;
    // The alignments chosen (the pull-downs hold their words).
    TextAlignment alignment_value() const;
    TextVerticalAlignment vertical_alignment_value() const;
    // All eight values together.
    TextStyle values() const;

    // Answers in place of the system colour dialog: (current, title) to the
    // chosen colour, none when cancelled.
    std::function<std::optional<QColor>(const QColor &, const QString &)> color_chooser;

    QPointer<ui::QPlainTextEdit> text_edit;
    QPointer<WheelSafeComboBox> font_combo;
    QPointer<WheelSafeSpinBox> font_size_spin;
    QPointer<WheelSafeComboBox> font_size_preset_combo;
    QPointer<ui::QPushButton> font_color_button;
    QPointer<ui::QPushButton> background_color_button;
    QPointer<ui::QSlider> background_opacity_slider;
    QPointer<ui::QLabel> background_opacity_label;
    QPointer<WheelSafeComboBox> alignment_combo;
    QPointer<WheelSafeComboBox> vertical_alignment_combo;

private:
    void choose_color(bool background);
    static void style_color_button(::QPushButton *button, const QString &color);

    QString font_color_;
    QString background_color_;
};

}  // namespace velmora::timeline
