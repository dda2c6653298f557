#pragma once
// The Text page of the settings panel: a header bar (add, SRT import,
// search, row counter), the text style bar, the style preset bar and the
// list of text clips with the inline editor of its content column.  The
// page only lays its widgets out; the rows, the search, the selection and
// every edit belong to TextPanelController, which builds the page and
// wires it.  The style and preset bars are filled and enabled by the
// inspector's text style commands.

#include "i18n/localized_qt.h"

#include <QPointer>

namespace velmora {
class WheelSafeComboBox;
}  // namespace velmora

namespace velmora::timeline {

class TextPanelContentDelegate;

// Columns of the list.
enum class TextPanelColumn { Enabled = 0, Start, End, Track, Content, Size };
constexpr int TEXT_PANEL_COLUMN_COUNT = 6;
// Cells of clips on locked tracks are drawn in this colour.
inline const QString TEXT_PANEL_LOCKED_COLOR = QStringLiteral("#818a94");

class TextPanelView : public ui::QWidget {
public:
    explicit TextPanelView(::QWidget *parent = nullptr);
    // The list and its editor fall silent first: their owner may already be
    // gone while the window tears its children down.
    ~TextPanelView() override;

    QPointer<ui::QPushButton> add_button;
    QPointer<ui::QPushButton> import_srt_button;
    QPointer<ui::QLineEdit> search_edit;
    QPointer<ui::QLabel> count_label;
    QPointer<ui::QLabel> selection_label;
    QPointer<ui::QPushButton> copy_style_button;
    QPointer<ui::QPushButton> paste_style_button;
    QPointer<WheelSafeComboBox> user_preset_combo;
    QPointer<ui::QPushButton> user_preset_apply_button;
    QPointer<ui::QPushButton> user_preset_save_button;
    QPointer<ui::QPushButton> user_preset_delete_button;
    QPointer<ui::QTableWidget> table;
    QPointer<TextPanelContentDelegate> content_delegate;
};

}  // namespace velmora::timeline
