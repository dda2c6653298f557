#pragma once
// The layer page of the right panel: the "素材追加" group with the add
// commands (media menu, append video, empty track, target toggle) and the
// "レイヤー" group hosting the clip list table with its rename and delete
// buttons.  The page only holds controls: the main window connects every
// command to the timeline editing slots, and the table's rows are built by
// the table's owner.  The table widget is given by the caller (it belongs to
// the timeline editing code); the page lays it out and sets up its columns.

#include "i18n/localized_qt.h"

#include <QHeaderView>
#include <QList>
#include <QPointer>
#include <QShortcut>
#include <QString>

#include <utility>

class QAbstractItemView;

namespace velmora::inspector {

// Columns of the clip list: header, width (0: stretches), user resizable.
struct LayerColumn {
    QString header;
    int width = 0;
    QHeaderView::ResizeMode mode = QHeaderView::Fixed;
};
const QList<LayerColumn> &LAYER_TABLE_COLUMNS();

inline const QString LAYER_TABLE_TOOLTIP =
    QStringLiteral("行を選択して素材を編集します。外部素材を行へドロップすると、そのレイヤーの再生ヘッド位置へ配置します。");

// Header sizes and modes, selection, scrolling and edit settings of the
// clip list; works on any item view whose model has the nine columns.
void configure_layer_table(::QAbstractItemView *table);

class LayerPage : public ui::QWidget {
public:
    // `layer_table` is placed in the page (reparented); it may be null
    // while no table exists.
    explicit LayerPage(::QWidget *layer_table, ::QWidget *parent = nullptr);

    QPointer<ui::QToolButton> add_media_button;
    QPointer<ui::QMenu> add_media_menu;
    QPointer<::QAction> add_video_action, add_image_action, add_audio_action, add_text_action,
        add_color_matte_action, import_srt_action;
    QPointer<::QMenu> add_shape_menu;
    // Each action of the shape submenu with its shape key, in menu order.
    QList<std::pair<QPointer<::QAction>, QString>> add_shape_actions;
    QPointer<ui::QToolButton> append_video_button, add_empty_track_button;
    QPointer<ui::QCheckBox> layer_add_to_selected_checkbox;
    QPointer<ui::QLabel> layer_add_context_label;
    QPointer<::QWidget> layer_table;
    QPointer<ui::QPushButton> rename_layer_button, delete_layer_button;
    QPointer<QShortcut> rename_layer_shortcut;
};

}  // namespace velmora::inspector
