/*
 * Offers one of two menus, picked by whether clip facts are given, and turns the action the runner
 * returns into a command. Both paths work alike: the entries are built first and their pointers
 * kept, the runner is called once, and the returned pointer is compared with the kept ones. The
 * facts only shape texts, enabled state and the relink entry, so the caller reads the new state
 * from its own data when it carries out a command.
 */
#include "timeline/layer_table_menu.h"

#include "i18n/localized_qt.h"
#include "shell/toolbar_icons.h"

#include <QAction>

namespace velmora::timeline {

LayerMenuCommand run_layer_table_menu(QWidget *parent, const LayerMenuFacts *clip, const QPoint &global_pos,
                                      const MenuRunner &run) {
    // The menu lives on the stack, and the submenu and actions go with it, so the kept pointers
    // hold only until this function returns.
    ui::QMenu menu(parent);
    if (!clip) {
        auto *add_menu = new ui::QMenu(QStringLiteral("素材を追加"), &menu);
        menu.addMenu(add_menu);
        ::QAction *video = add_menu->addAction(_toolbar_icon(QStringLiteral("video_add")), QStringLiteral("動画（合成）"));
        ::QAction *image = add_menu->addAction(_toolbar_icon(QStringLiteral("image_add")), QStringLiteral("画像"));
        ::QAction *audio = add_menu->addAction(_toolbar_icon(QStringLiteral("audio_add")), QStringLiteral("音声"));
        ::QAction *chosen = run(menu, global_pos);
        if (chosen && chosen == video) return LayerMenuCommand::AddVideo;
        if (chosen && chosen == image) return LayerMenuCommand::AddImage;
        if (chosen && chosen == audio) return LayerMenuCommand::AddAudio;
        return LayerMenuCommand::None;
    }
    ::QAction *rename = menu.addAction(_toolbar_icon(QStringLiteral("rename")), QStringLiteral("素材名を変更（F2）"));
    ::QAction *relink = nullptr;
    if (clip->offline_media) relink = menu.addAction(QStringLiteral("オフライン素材を再リンク…"));
    ::QAction *rename_track = menu.addAction(QStringLiteral("レイヤー名を変更"));
    ::QAction *target = menu.addAction(clip->track_is_target ? QStringLiteral("ターゲットレイヤーを解除")
                                                             : QStringLiteral("このレイヤーをターゲットに設定"));
    // Unlocking stays possible below, so a locked track can be unlocked first and targeted from
    // the next menu.
    target->setEnabled(!clip->track_locked);
    menu.addSeparator();
    ::QAction *toggle_enabled =
        menu.addAction(clip->clip_enabled ? QStringLiteral("素材を無効化") : QStringLiteral("素材を有効化"));
    ::QAction *toggle_lock =
        menu.addAction(clip->track_locked ? QStringLiteral("レイヤーのロックを解除") : QStringLiteral("レイヤーをロック"));
    menu.addSeparator();
    ::QAction *remove = menu.addAction(_toolbar_icon(QStringLiteral("delete")), QStringLiteral("素材を削除"));

    ::QAction *chosen = run(menu, global_pos);
    if (!chosen) return LayerMenuCommand::None;
    if (chosen == rename) return LayerMenuCommand::Rename;
    // When the media is online, relink stays null and matches nothing.
    if (relink && chosen == relink) return LayerMenuCommand::Relink;
    if (chosen == rename_track) return LayerMenuCommand::RenameTrack;
    if (chosen == target) return LayerMenuCommand::ToggleTarget;
    if (chosen == toggle_enabled) return LayerMenuCommand::ToggleEnabled;
    if (chosen == toggle_lock) return LayerMenuCommand::ToggleLock;
    if (chosen == remove) return LayerMenuCommand::Delete;
    // Reached when the runner returns an action that is none of the entries above.
    return LayerMenuCommand::None;
}

}  // namespace velmora::timeline
