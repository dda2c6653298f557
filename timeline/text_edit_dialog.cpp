/*
 * Builds a form prefilled from a TextStyle and gives the edited state back through values(). The
 * constructor first brings the initial style into the ranges its widgets accept, then wires the
 * signals. The two colours live in font_color_ and background_color_, which choose_color changes
 * and style_color_button mirrors on the buttons; the other values are read from the widgets when
 * asked for. The style passed in is never written to, so an edit takes effect only through what
 * values() returns.
 */
#include "timeline/text_edit_dialog.h"

#include "canvas/text_renderer.h"
#include "core/numeric.h"
#include "shell/widget_kit.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velmora::timeline {

// Each pair is the label shown and the word stored as item data. The order is that of the
// pull-down, and the first entry doubles as the fallback for an unknown word, so reordering
// changes that default.
const QList<std::pair<QString, QString>> TextEditDialog::ALIGNMENTS = {
    {QStringLiteral("左揃え"), QStringLiteral("left")},
    {QStringLiteral("中央揃え"), QStringLiteral("center")},
    {QStringLiteral("右揃え"), QStringLiteral("right")},
};
const QList<std::pair<QString, QString>> TextEditDialog::VERTICAL_ALIGNMENTS = {
    {QStringLiteral("上揃え"), QStringLiteral("top")},
    {QStringLiteral("中央揃え"), QStringLiteral("center")},
    {QStringLiteral("下揃え"), QStringLiteral("bottom")},
};
const QList<int> TextEditDialog::FONT_SIZE_PRESETS = {12, 16, 20, 24, 32, 40, 48, 60, 72, 96, 120, 144, 180, 240};

namespace {

// Gives a lower-case #rrggbb whatever notation QColor accepted: "Red" becomes "#ff0000", and an
// alpha part is dropped. The fallback must itself be a valid colour, as it is used unchecked.
QString parsed_color(const QString &text, const QString &fallback) {
    const QColor colour(text.trimmed());
    return colour.isValid() ? colour.name(QColor::HexRgb).toLower() : fallback;
}

// The value of a pull-down's current item when it is one of the table's,
// else the table's first value.
QString table_value(const ::QComboBox *combo, const QList<std::pair<QString, QString>> &table) {
    // A missing pull-down yields an empty string, which matches no table word and so ends at the
    // first entry.
    const QString value = combo ? combo->currentData().toString() : QString();
    for (const auto &[label, known] : table)
        if (known == value) return value;
    return table.first().second;
}

void fill_alignment_combo(WheelSafeComboBox *combo, const QList<std::pair<QString, QString>> &table,
                          const QString &value) {
    int current = 0;
    for (int i = 0; i < table.size(); ++i) {
        combo->addItem(table[i].first, table[i].second);
        if (table[i].second == value) current = i;
    }
    combo->setCurrentIndex(current);
}

}  // namespace

TextEditDialog::TextEditDialog(const TextStyle &initial, ::QWidget *parent, const QString &title)
    : ui::QDialog(parent) {
    setWindowTitle(title);
    _fit_dialog_to_available_screen(this, DialogFitOptions{QSize(660, 470), QSize(520, 420), 56, std::nullopt});
    font_color_ = parsed_color(initial.font_color, QStringLiteral("#ffffff"));
    background_color_ = parsed_color(initial.text_background_color, QStringLiteral("#000000"));

    auto *layout = new QVBoxLayout(this);
    text_edit = new ui::QPlainTextEdit(this);
    // User text: set as it is, never translated.
    text_edit->setPlainText(initial.text);
    text_edit->setPlaceholderText(QStringLiteral("表示するテキストを入力してください。Enterキーで改行できます。"));
    layout->addWidget(text_edit, 1);
    auto *hint = new ui::QLabel(QStringLiteral("Enterキーで改行できます。複数行の場合は、表示枠の高さも自動的に広げます。"), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto *form = new ui::QFormLayout();
    font_combo = new WheelSafeComboBox(this);
    font_combo->setEditable(true);
    QStringList families;
    // Filters repeated names here and later tells whether the clip's own family is installed.
    QSet<QString> seen;
    for (const QString &family : QFontDatabase::families()) {
        if (seen.contains(family)) continue;
        seen.insert(family);
        families << family;
    }
    // Sorting on the folded names keeps capitals from grouping apart; the stable sort leaves names
    // that differ only in case in the order the database gave.
    std::stable_sort(families.begin(), families.end(),
                     [](const QString &a, const QString &b) { return a.toCaseFolded() < b.toCaseFolded(); });
    const QString family = initial.font_family.trimmed();
    // A family this system lacks is still offered, so opening and accepting the dialog does not
    // swap the clip's font. It is added after the sort to stay on top.
    if (!family.isEmpty() && !seen.contains(family)) families.prepend(family);
    font_combo->addRawItems(families);
    font_combo->setEditText(family.isEmpty() ? canvas::default_text_family() : family);
    form->addRow(QStringLiteral("フォント"), font_combo);

    auto *size_row = new QHBoxLayout();
    font_size_spin = new WheelSafeSpinBox(this);
    font_size_spin->setRange(8, 500);
    // Clamped while still 64-bit, since narrowing a huge size to int first could wrap it into the
    // valid range.
    font_size_spin->setValue(int(std::clamp<std::int64_t>(initial.font_size, 8, 500)));
    font_size_preset_combo = new WheelSafeComboBox(this);
    font_size_preset_combo->addItem(QStringLiteral("基本サイズ"));
    for (int size : FONT_SIZE_PRESETS) font_size_preset_combo->addRawItem(QString::number(size), size);
    // activated fires on a user's choice even if the item is already current, so a preset can be
    // picked again after the size was changed by hand. The heading at index 0 carries no size and
    // is ignored.
    connect(font_size_preset_combo, &::QComboBox::activated, this, [this](int index) {
        bool ok = false;
        const int size = font_size_preset_combo->itemData(index).toInt(&ok);
        if (ok && index > 0) font_size_spin->setValue(size);
    });
    size_row->addWidget(font_size_spin, 1);
    size_row->addWidget(font_size_preset_combo);
    form->addRow(QStringLiteral("文字サイズ"), size_row);

    font_color_button = new ui::QPushButton(this);
    style_color_button(font_color_button, font_color_);
    connect(font_color_button, &::QPushButton::clicked, this, [this] { choose_color(false); });
    form->addRow(QStringLiteral("文字色"), font_color_button);

    auto *background_row = new QHBoxLayout();
    background_color_button = new ui::QPushButton(this);
    style_color_button(background_color_button, background_color_);
    connect(background_color_button, &::QPushButton::clicked, this, [this] { choose_color(true); });
    background_opacity_slider = new ui::QSlider(Qt::Horizontal, this);
    background_opacity_slider->setRange(0, 100);
    background_opacity_slider->setSingleStep(1);
    background_opacity_slider->setPageStep(10);
    // clamp would let a NaN through, and converting that to int is undefined; anything not finite
    // becomes fully transparent instead.
    const double opacity =
        std::isfinite(initial.text_background_opacity) ? std::clamp(initial.text_background_opacity, 0.0, 1.0) : 0.0;
    background_opacity_label = new ui::QLabel(this);
    background_opacity_label->setMinimumWidth(48);
    connect(background_opacity_slider, &::QSlider::valueChanged, this,
            [this](int value) { background_opacity_label->setRawText(QString::number(value) + QStringLiteral(" %")); });
    background_opacity_slider->setValue(int(round_half_even(opacity * 100.0)));
    // Needed for an opacity of 0: the slider already stands there, so valueChanged does not fire
    // and the label would stay empty.
    background_opacity_label->setRawText(QString::number(background_opacity_slider->value()) + QStringLiteral(" %"));
    background_row->addWidget(background_color_button);
    background_row->addWidget(background_opacity_slider, 1);
    background_row->addWidget(background_opacity_label);
    form->addRow(QStringLiteral("背景色・透過"), background_row);

    alignment_combo = new WheelSafeComboBox(this);
    fill_alignment_combo(alignment_combo, ALIGNMENTS, text_alignment_word(initial.text_alignment));
    form->addRow(QStringLiteral("左右揃え"), alignment_combo);
    vertical_alignment_combo = new WheelSafeComboBox(this);
    fill_alignment_combo(vertical_alignment_combo, VERTICAL_ALIGNMENTS,
                         text_vertical_alignment_word(initial.text_vertical_alignment));
    form->addRow(QStringLiteral("上下揃え"), vertical_alignment_combo);
    layout->addLayout(form);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Accepting checks nothing, so an empty text can leave the dialog; apply_text_edit is where a
    // blank one is replaced by the default.
    connect(buttons, &QDialogButtonBox::accepted, this, &::QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &::QDialog::reject);
    layout->addWidget(buttons);

    text_edit->setFocus();
    text_edit->selectAll();
}

void TextEditDialog::style_color_button(::QPushButton *button, const QString &color) {
    // Keeps the code legible on its own colour: "#000080" has a lightness near 64 and gets white
    // text, "#ffffff" has 255 and gets black.
    const QString foreground = QColor(color).lightness() < 128 ? QStringLiteral("#ffffff") : QStringLiteral("#000000");
    // The colour code is technical text: shown as it is.
    button->::QPushButton::setText(color);
    button->setStyleSheet(QStringLiteral("background:%1; color:%2;").arg(color, foreground));
}

void TextEditDialog::choose_color(bool background) {
    // A reference, so the assignment further down updates the member itself.
    QString &color = background ? background_color_ : font_color_;
    const QString title = background ? QStringLiteral("テキスト背景色") : QStringLiteral("文字色");
    std::optional<QColor> chosen;
    if (color_chooser) {
        chosen = color_chooser(QColor(color), title);
    } else {
        const QColor answer = ui::QColorDialog::getColor(QColor(color), this, title);
        if (answer.isValid()) chosen = answer;
    }
    // Cancelling arrives here as an empty optional, because getColor then returns an invalid
    // colour; the member and its button both stay as they were.
    if (!chosen || !chosen->isValid()) return;
    color = chosen->name(QColor::HexRgb).toLower();
    style_color_button(background ? background_color_button.data() : font_color_button.data(), color);
}

QString TextEditDialog::text_value() const { return text_edit ? text_edit->toPlainText() : QString(); }

int TextEditDialog::font_size_value() const { return font_size_spin ? font_size_spin->value() : 48; }

QString TextEditDialog::font_family_value() const {
    // For an editable pull-down this is the text in its edit line, so a family typed by hand
    // counts even when the list lacks it.
    const QString family = font_combo ? font_combo->::QComboBox::currentText().trimmed() : QString();
    return family.isEmpty() ? canvas::default_text_family() : family;
}

double TextEditDialog::background_opacity_value() const {
    return background_opacity_slider ? background_opacity_slider->value() / 100.0 : 0.0;
}

TextAlignment TextEditDialog::alignment_value() const {
    return text_alignment_from_word(table_value(alignment_combo, ALIGNMENTS));
}

TextVerticalAlignment TextEditDialog::vertical_alignment_value() const {
    return text_vertical_alignment_from_word(table_value(vertical_alignment_combo, VERTICAL_ALIGNMENTS));
}

TextStyle TextEditDialog::values() const {
    // Starts from a default style rather than the initial one, so a field added to TextStyle comes
    // back as its default until it is set here. Whether the dialog was accepted is not looked at;
    // that is for the caller to check.
    TextStyle out;
    out.text = text_value();
    out.font_size = font_size_value();
    out.font_color = font_color_value();
    out.font_family = font_family_value();
    out.text_alignment = alignment_value();
    out.text_vertical_alignment = vertical_alignment_value();
    out.text_background_color = background_color_value();
    out.text_background_opacity = background_opacity_value();
    return out;
}

}  // namespace velmora::timeline
