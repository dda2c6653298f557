/*
 * Builds the layer page of the inspector: a group with the controls for adding material above a
 * group with the layer table and its rename and delete buttons. The table is made by the caller
 * and handed to the constructor, which takes it into the page and runs it through
 * configure_layer_table; that function reads its headers, widths and resize modes from one shared
 * column list. The constructor leaves the controls in members and connects no signals itself.
 */
#include "inspector/layer_page.h"

#include "canvas/shape_renderer.h"
#include "shell/toolbar_icons.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora::inspector {

// A column's place in this list is its number in the table, so reordering entries moves columns
// for any code that uses the numbers. The list is built on the first call and lives until the
// program ends, so references to it stay valid. A width of 0 means that no width is set, as for
// the stretching column.
const QList<LayerColumn> &LAYER_TABLE_COLUMNS() {
    static const QList<LayerColumn> columns = {
        {QStringLiteral("有効"), 48, QHeaderView::Fixed},        {QStringLiteral("レイヤー"), 170, QHeaderView::Interactive},
        {QStringLiteral("素材"), 0, QHeaderView::Stretch},       {QStringLiteral("V"), 38, QHeaderView::Fixed},
        {QStringLiteral("A"), 38, QHeaderView::Fixed},           {QStringLiteral("鍵"), 38, QHeaderView::Fixed},
        {QStringLiteral("種類"), 92, QHeaderView::Interactive},  {QStringLiteral("開始"), 94, QHeaderView::Interactive},
        {QStringLiteral("終了"), 94, QHeaderView::Interactive}};
    return columns;
}

// Works in layers, by what the view turns out to be: a table widget gets columns and headers, any
// table view gets section sizes, and every item view gets the selection, scrolling and tooltip
// settings. Null is accepted and ignored.
void configure_layer_table(::QAbstractItemView *table) {
    if (!table) return;
    auto *view = qobject_cast<::QTableView *>(table);
    if (auto *widget = qobject_cast<::QTableWidget *>(table)) {
        // Columns have to exist before the sizing below, which stops at the header's section
        // count. The count is only ever raised, so a table with extra columns keeps them.
        if (widget->columnCount() < LAYER_TABLE_COLUMNS().size()) widget->setColumnCount(LAYER_TABLE_COLUMNS().size());
        QStringList headers;
        for (const LayerColumn &column : LAYER_TABLE_COLUMNS()) headers << column.header;
        // setHorizontalHeaderLabels is not virtual in Qt, so a version declared by
        // ui::QTableWidget is reached only through a pointer of that type.
        if (auto *localized = dynamic_cast<ui::QTableWidget *>(widget)) localized->setHorizontalHeaderLabels(headers);
        else widget->setHorizontalHeaderLabels(headers);
    }
    if (view) {
        QHeaderView *header = view->horizontalHeader();
        // Lower than the smallest width set below, 38, and the limit to which Interactive columns
        // can be dragged.
        header->setMinimumSectionSize(28);
        // Otherwise the last column would stretch too, instead of leaving the spare width to the
        // one column in Stretch mode.
        header->setStretchLastSection(false);
        for (int i = 0; i < LAYER_TABLE_COLUMNS().size(); ++i) {
            const LayerColumn &column = LAYER_TABLE_COLUMNS()[i];
            // A view can have fewer sections than the list, or none while it has no model; the
            // resize calls need an existing section.
            if (i >= header->count()) break;
            header->setSectionResizeMode(i, column.mode);
            if (column.width > 0) header->resizeSection(i, column.width);
        }
        // Rows keep one height of 25 px; with word wrap off, long text does not ask for more.
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setDefaultSectionSize(25);
        view->setWordWrap(false);
    }
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Also keeps F2 from opening a cell editor, which leaves the key to the rename shortcut.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    // Same split as for the headers, but here the plain widget's text goes through velmora::tr
    // first.
    if (auto *localized = dynamic_cast<ui::QTableWidget *>(table)) localized->setToolTip(LAYER_TABLE_TOOLTIP);
    else table->setToolTip(velmora::tr(LAYER_TABLE_TOOLTIP));
}

namespace {

ui::QToolButton *tool_button(::QWidget *parent, const QString &name, const QString &icon) {
    auto *button = new ui::QToolButton(parent);
    button->setObjectName(name);
    // Drawn at the same 17 px as the icon size set next, so the two numbers should change
    // together.
    button->setIcon(_toolbar_icon(icon, 17));
    button->setIconSize(QSize(17, 17));
    return button;
}

::QAction *menu_action(ui::QMenu *menu, const QString &name, const QString &icon, const QString &text) {
    ::QAction *action = menu->addAction(_toolbar_icon(icon), text);
    action->setObjectName(name);
    return action;
}

}  // namespace

// The table may be null: the page is then built without a table and without the F2 shortcut. A
// table that is given becomes a child of the layer group and is destroyed with the page.
LayerPage::LayerPage(::QWidget *table, ::QWidget *parent) : ui::QWidget(parent) {
    auto *page_layout = new QVBoxLayout(this);

    auto *add_group = new ui::QGroupBox(QStringLiteral("素材追加"), this);
    auto *add_layout = new QVBoxLayout(add_group);
    add_layout->setContentsMargins(7, 7, 7, 7);
    add_layout->setSpacing(5);
    auto *toolbar = new ::QWidget(add_group);
    auto *toolbar_layout = new QHBoxLayout(toolbar);
    toolbar_layout->setContentsMargins(0, 0, 0, 0);
    toolbar_layout->setSpacing(4);
    add_media_button = tool_button(toolbar, QStringLiteral("add_media_button"), QStringLiteral("media_add"));
    add_media_button->setText(QStringLiteral("素材を追加"));
    add_media_button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A click opens the menu at once, so the choice is made through the menu's actions.
    add_media_button->setPopupMode(::QToolButton::InstantPopup);
    // The button is given as parent because setMenu does not take ownership of the menu.
    add_media_menu = new ui::QMenu(add_media_button);
    add_media_menu->setObjectName(QStringLiteral("add_media_menu"));
    add_media_button->setMenu(add_media_menu);
    add_video_action = menu_action(add_media_menu, QStringLiteral("add_video_action"), QStringLiteral("video_add"), QStringLiteral("動画（合成）"));
    add_image_action = menu_action(add_media_menu, QStringLiteral("add_image_action"), QStringLiteral("image_add"), QStringLiteral("画像"));
    add_audio_action = menu_action(add_media_menu, QStringLiteral("add_audio_action"), QStringLiteral("audio_add"), QStringLiteral("音声"));
    add_media_menu->addSeparator();
    add_text_action = menu_action(add_media_menu, QStringLiteral("add_text_action"), QStringLiteral("text_add"), QStringLiteral("テキスト"));
    add_color_matte_action = menu_action(add_media_menu, QStringLiteral("add_color_matte_action"), QStringLiteral("color_add"), QStringLiteral("カラーマット"));
    add_shape_menu = add_media_menu->addMenu(_toolbar_icon(QStringLiteral("shape_add")), QStringLiteral("図形"));
    add_shape_menu->setObjectName(QStringLiteral("add_shape_menu"));
    for (const auto &[key, label] : canvas::SHAPE_TYPE_LABELS) {
        ::QAction *action = add_shape_menu->addAction(label);
        // The key travels with the action, so the shape can be told without reading the visible
        // label. The same key is paired with the action in add_shape_actions.
        action->setProperty("shapeKey", key);
        add_shape_actions.append({action, key});
    }
    // Menu entries appear in the order of these calls, which puts this one below the shape
    // submenu.
    import_srt_action = menu_action(add_media_menu, QStringLiteral("import_srt_action"), QStringLiteral("subtitle_add"), QStringLiteral("SRT字幕"));
    append_video_button = tool_button(toolbar, QStringLiteral("append_video_button"), QStringLiteral("append_video"));
    append_video_button->setText(QStringLiteral("末尾へ動画"));
    append_video_button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    append_video_button->setToolTip(QStringLiteral("メインシーケンスの最後へ動画を連結します。"));
    add_empty_track_button = tool_button(toolbar, QStringLiteral("add_empty_track_button"), QStringLiteral("layer_add"));
    add_empty_track_button->setFixedSize(29, 25);
    add_empty_track_button->setToolTip(QStringLiteral("空レイヤーを追加"));
    toolbar_layout->addWidget(add_media_button);
    toolbar_layout->addWidget(append_video_button);
    // The stretch takes the free width and pushes the empty-track button to the right edge.
    toolbar_layout->addStretch(1);
    toolbar_layout->addWidget(add_empty_track_button);
    auto *target = new ::QWidget(add_group);
    auto *target_layout = new QHBoxLayout(target);
    target_layout->setContentsMargins(0, 0, 0, 0);
    target_layout->setSpacing(6);
    layer_add_to_selected_checkbox = new ui::QCheckBox(QStringLiteral("ターゲットレイヤーへ配置"), target);
    layer_add_to_selected_checkbox->setObjectName(QStringLiteral("layer_add_to_selected_checkbox"));
    layer_add_to_selected_checkbox->setChecked(true);
    layer_add_to_selected_checkbox->setToolTip(
        QStringLiteral("オン：青いTで指定したレイヤーへ追加／オフ：新規レイヤーへ追加"));
    layer_add_context_label = new ui::QLabel(target);
    // This object name is shared with the note below the table, so it does not identify a single
    // label.
    layer_add_context_label->setObjectName(QStringLiteral("mutedLabel"));
    layer_add_context_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    target_layout->addWidget(layer_add_to_selected_checkbox);
    target_layout->addWidget(layer_add_context_label, 1);
    add_layout->addWidget(toolbar);
    add_layout->addWidget(target);

    auto *layer_group = new ui::QGroupBox(QStringLiteral("レイヤー"), this);
    auto *layer_layout = new QVBoxLayout(layer_group);
    layer_table = table;
    if (table) {
        table->setParent(layer_group);
        // A table that is not an item view casts to null, which configure_layer_table ignores; it
        // is still placed in the layout.
        configure_layer_table(qobject_cast<::QAbstractItemView *>(table));
        layer_layout->addWidget(table, 1);
        // As a child of the table the shortcut goes away with it. Its default context is the whole
        // window, so F2 works without focus in the table.
        rename_layer_shortcut = new QShortcut(QKeySequence(QStringLiteral("F2")), table);
        rename_layer_shortcut->setObjectName(QStringLiteral("rename_layer_shortcut"));
    }
    auto *actions = new ::QWidget(layer_group);
    auto *actions_layout = new QHBoxLayout(actions);
    actions_layout->setContentsMargins(0, 0, 0, 0);
    actions_layout->setSpacing(4);
    auto *note = new ui::QLabel(
        QStringLiteral("V／A／鍵はレイヤー全体、［有効］は選択素材だけに適用されます。並べ替えは行のドラッグで行えます。"), actions);
    // Without wrapping, the full sentence would set the label's minimum width and force the page
    // wide.
    note->setWordWrap(true);
    note->setObjectName(QStringLiteral("mutedLabel"));
    rename_layer_button = new ui::QPushButton(_toolbar_icon(QStringLiteral("rename")), QString(), actions);
    rename_layer_button->setObjectName(QStringLiteral("rename_layer_button"));
    rename_layer_button->setFixedSize(29, 25);
    rename_layer_button->setToolTip(QStringLiteral("選択素材の名前を変更（F2）"));
    delete_layer_button = new ui::QPushButton(_toolbar_icon(QStringLiteral("delete")), QString(), actions);
    delete_layer_button->setObjectName(QStringLiteral("delete_layer_button"));
    delete_layer_button->setFixedSize(29, 25);
    delete_layer_button->setToolTip(QStringLiteral("選択クリップを削除（Delete）"));
    actions_layout->addWidget(note, 1);
    actions_layout->addWidget(rename_layer_button);
    actions_layout->addWidget(delete_layer_button);
    layer_layout->addWidget(actions);

    page_layout->addWidget(add_group);
    // Only this group has a stretch factor, so extra height goes to it and, through the table's
    // own factor, to the rows.
    page_layout->addWidget(layer_group, 1);
}

}  // namespace velmora::inspector
