/*
 * Builds the page once, from top to bottom, in the constructor: three horizontal bars and a table
 * stacked in one vertical layout, where the table takes the spare height. Nothing is connected
 * here; the widgets that other code works with are published through the class's pointer members,
 * which are all set when the constructor returns. Every widget and the column delegate hang below
 * the page in Qt's parent tree, so Qt deletes them and the destructor only silences signals.
 */
#include "timeline/text_panel_view.h"

#include "shell/toolbar_icons.h"
#include "shell/widget_kit.h"
#include "timeline/text_clip_edits.h"
#include "timeline/text_panel_delegate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace velmora::timeline {

namespace {

::QHBoxLayout *bar_layout(::QWidget *bar, const QString &object_name, int top_bottom, int spacing) {
    bar->setObjectName(object_name);
    // Passing the bar as parent installs the layout on it, so no setLayout call follows; the bar
    // must not have a layout yet.
    auto *layout = new ::QHBoxLayout(bar);
    layout->setContentsMargins(8, top_bottom, 8, top_bottom);
    layout->setSpacing(spacing);
    return layout;
}

}  // namespace

TextPanelView::TextPanelView(::QWidget *parent) : ui::QWidget(parent) {
    auto *root = new ::QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(6);

    auto *header = new ui::QWidget(this);
    ::QHBoxLayout *header_row = bar_layout(header, QStringLiteral("inspectorSelectionBar"), 6, 6);
    add_button = new ui::QPushButton(_toolbar_icon(QStringLiteral("text_add")), QStringLiteral("テキストを追加"), header);
    import_srt_button =
        new ui::QPushButton(_toolbar_icon(QStringLiteral("subtitle_add")), QStringLiteral("SRTを読み込む"), header);
    search_edit = new ui::QLineEdit(header);
    search_edit->setPlaceholderText(QStringLiteral("テキスト・レイヤー名を検索"));
    search_edit->setClearButtonEnabled(true);
    count_label = new ui::QLabel(header);
    count_label->setObjectName(QStringLiteral("mutedLabel"));
    count_label->setRawText(text_panel_counter(0, 0, false));
    header_row->addWidget(add_button);
    header_row->addWidget(import_srt_button);
    // The only stretch factor in the header: the search field takes the spare width, while the
    // buttons and the counter stay near their natural size.
    header_row->addWidget(search_edit, 1);
    header_row->addWidget(count_label);
    root->addWidget(header);

    auto *style_bar = new ui::QWidget(this);
    ::QHBoxLayout *style_row = bar_layout(style_bar, QStringLiteral("inspectorSelectionBar"), 4, 6);
    selection_label = new ui::QLabel(QStringLiteral("テキスト未選択"), style_bar);
    selection_label->setObjectName(QStringLiteral("mutedLabel"));
    copy_style_button = new ui::QPushButton(QStringLiteral("書式をコピー"), style_bar);
    copy_style_button->setToolTip(QStringLiteral("主選択テキストのフォント・サイズ・文字色・背景・揃えをコピーします。"));
    paste_style_button = new ui::QPushButton(QStringLiteral("選択へ書式を貼り付け"), style_bar);
    paste_style_button->setToolTip(QStringLiteral(
        "Ctrl／Shift／Ctrl+Aで選択したテキストへ書式だけを一括適用します。本文・時刻・位置は変更しません。"));
    copy_style_button->setEnabled(false);
    paste_style_button->setEnabled(false);
    style_row->addWidget(selection_label, 1);
    style_row->addWidget(copy_style_button);
    style_row->addWidget(paste_style_button);
    root->addWidget(style_bar);

    auto *preset_bar = new ui::QWidget(this);
    ::QHBoxLayout *preset_row = bar_layout(preset_bar, QStringLiteral("userPresetBar"), 4, 5);
    preset_row->addWidget(new ui::QLabel(QStringLiteral("書式プリセット"), preset_bar));
    user_preset_combo = new WheelSafeComboBox(preset_bar);
    user_preset_combo->setMinimumWidth(0);
    // Ignored drops the combo's size hint, so a long preset name cannot widen the panel; its width
    // comes from the stretch factor it gets in the row.
    user_preset_combo->setSizePolicy(::QSizePolicy::Ignored, ::QSizePolicy::Fixed);
    user_preset_combo->setToolTip(
        QStringLiteral("テキストまたは字幕の書式をVelmora全体で再利用します。本文、時刻、位置は保存しません。"));
    preset_row->addWidget(user_preset_combo, 1);
    // Each pair holds the address of a member, so assigning through it fills that member; the
    // buttons appear in the order listed.
    for (auto [button, text] : {std::pair{&user_preset_apply_button, QStringLiteral("適用")},
                                std::pair{&user_preset_save_button, QStringLiteral("保存")},
                                std::pair{&user_preset_delete_button, QStringLiteral("削除")}}) {
        *button = new ui::QPushButton(text, preset_bar);
        (*button)->setMinimumWidth(46);
        preset_row->addWidget(*button);
    }
    root->addWidget(preset_bar);

    table = new ui::QTableWidget(0, TEXT_PANEL_COLUMN_COUNT, this);
    table->setObjectName(QStringLiteral("textPanelTable"));
    // Labels are matched by position, so their order must follow TextPanelColumn: the fifth label
    // belongs to Content, which is 4.
    table->setHorizontalHeaderLabels({QStringLiteral("有効"), QStringLiteral("開始"), QStringLiteral("終了"),
                                      QStringLiteral("レイヤー"), QStringLiteral("内容"), QStringLiteral("サイズ")});
    table->setSelectionBehavior(::QAbstractItemView::SelectRows);
    table->setSelectionMode(::QAbstractItemView::ExtendedSelection);
    // Editing starts only through the panel's own code (a delayed click).
    table->setEditTriggers(::QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->verticalHeader()->setVisible(false);
    // Set while the table has no rows, so each row added later starts at this height; a taller row
    // needs its own explicit height.
    table->verticalHeader()->setDefaultSectionSize(TEXT_PANEL_ROW_HEIGHT);
    ::QHeaderView *columns = table->horizontalHeader();
    // The sections must already exist when their mode is set, which the column count given to the
    // table's constructor ensures. Content fills what the other five leave after fitting their
    // contents.
    for (int column = 0; column < TEXT_PANEL_COLUMN_COUNT; ++column)
        columns->setSectionResizeMode(column, column == int(TextPanelColumn::Content) ? ::QHeaderView::Stretch
                                                                                     : ::QHeaderView::ResizeToContents);
    table->setToolTip(QStringLiteral("Ctrl／Shift／Ctrl+Aで複数行を選択できます。内容セルをクリックすると一覧内で直接編集し、フォーカスを外すかCtrl+Enterで確定します。行をダブルクリックすると詳細編集を開きます。"));
    // A view does not take ownership of its delegate, so the table is made its parent.
    content_delegate = new TextPanelContentDelegate(table);
    table->setItemDelegateForColumn(int(TextPanelColumn::Content), content_delegate);
    root->addWidget(table, 1);
}

// This body runs before the base class deletes the children, so the table is normally still alive;
// the pointers read null if it went earlier.
TextPanelView::~TextPanelView() {
    if (table) {
        table->blockSignals(true);
        // Blocking works per object: the selection model emits its own signals, which blocking the
        // table does not stop.
        if (table->selectionModel()) table->selectionModel()->blockSignals(true);
    }
    if (content_delegate) content_delegate->blockSignals(true);
}

}  // namespace velmora::timeline
