/*
 * Works out which context menu entries a clip or a track gets, then shows such a list as a Qt menu
 * and reports the choice. The two list builders look only at the facts passed in and touch no
 * widget. Running a list turns it recursively into actions, remembers which entry each action came
 * from, and maps the chosen action back to a command, an argument and a new checked state. Nothing
 * is carried out here; the caller acts on the returned choice.
 */
#include "timeline/clip_menus.h"

#include "i18n/localization.h"
#include "i18n/localized_qt.h"
#include "timeline/clip_commands.h"

#include <QAction>
#include <QHash>

namespace velmora::timeline {

// Decides who gets the chroma key submenu and an enabled crop entry. Colour and shape clips are
// left out here, although they can be rotated and flipped.
bool is_visual_media_kind(ClipKind kind) {
    return kind == ClipKind::Base || kind == ClipKind::Image || kind == ClipKind::Video;
}

bool is_transformable_kind(ClipKind kind) {
    return kind == ClipKind::Base || kind == ClipKind::Color || kind == ClipKind::Image || kind == ClipKind::Shape ||
           kind == ClipKind::Video;
}

namespace {

MenuEntry entry(const QString &text, MenuCommand command, const QString &argument = {}) {
    MenuEntry e;
    e.text = text;
    e.command = command;
    e.argument = argument;
    return e;
}

MenuEntry check_entry(const QString &text, MenuCommand command, bool checked, const QString &argument = {}) {
    MenuEntry e = entry(text, command, argument);
    e.checkable = true;
    e.checked = checked;
    return e;
}

// A default entry has neither text nor children, and that is exactly what is_separator() tests.
MenuEntry separator() { return MenuEntry{}; }

// The children must not be empty: is_submenu() goes by them alone, so an empty list would give a
// plain entry with the command None.
MenuEntry submenu(const QString &text, QList<MenuEntry> children) {
    MenuEntry e;
    e.text = text;
    e.children = std::move(children);
    return e;
}

bool has_relinkable_source(ClipKind kind) {
    return kind == ClipKind::Base || kind == ClipKind::Audio || kind == ClipKind::Image || kind == ClipKind::Video;
}

}  // namespace

// The order of the two early returns matters: a locked track hides everything but the unlock
// entry, even while the clip is being cropped. Past them, entries that make no sense for the
// clip's kind are mostly left out, while those that only lack something at the moment are mostly
// shown disabled.
QList<MenuEntry> clip_menu_entries(const ClipMenuFacts &f) {
    if (f.locked) return {entry(QStringLiteral("レイヤーのロックを解除"), MenuCommand::UnlockTrack)};
    if (f.in_crop_mode)
        return {entry(QStringLiteral("クロップを確定"), MenuCommand::ConfirmCrop),
                entry(QStringLiteral("クロップをキャンセル"), MenuCommand::CancelCrop), separator(),
                entry(QStringLiteral("キャンバスにフィット"), MenuCommand::FitAfterCrop)};

    QList<MenuEntry> menu;
    menu << entry(QStringLiteral("コピー"), MenuCommand::Copy);
    if (f.clipboard_has_clips) menu << entry(QStringLiteral("ペースト"), MenuCommand::Paste);
    menu << separator() << entry(QStringLiteral("削除"), MenuCommand::Delete);
    if (f.offline && has_relinkable_source(f.kind))
        menu << entry(QStringLiteral("オフライン素材を再リンク…"), MenuCommand::Relink);
    menu << separator();

    QList<MenuEntry> copy_effects{entry(QStringLiteral("すべて"), MenuCommand::CopyEffects, QStringLiteral("all"))};
    // With no categories the submenu still appears, holding just a greyed "all" entry, so it is
    // never an empty submenu.
    copy_effects[0].enabled = !f.effect_categories.isEmpty();
    if (!f.effect_categories.isEmpty()) {
        copy_effects << separator();
        for (const auto &[category, label] : f.effect_categories)
            copy_effects << entry(label, MenuCommand::CopyEffects, category);
    }
    menu << submenu(QStringLiteral("エフェクトをコピー"), copy_effects);
    // Both facts are needed: effects may have been copied, yet share no category with this clip,
    // and then there is nothing to paste. Since the list is not empty here, the "all" entry can
    // stay enabled.
    if (f.effects_payload && !f.paste_categories.isEmpty()) {
        QList<MenuEntry> paste{entry(QStringLiteral("すべて"), MenuCommand::PasteEffects, QStringLiteral("all")),
                               separator()};
        for (const auto &[category, label] : f.paste_categories)
            paste << entry(label, MenuCommand::PasteEffects, category);
        menu << submenu(QStringLiteral("エフェクトを貼り付け"), paste);
    }
    menu << separator();

    if (f.kind == ClipKind::Text) menu << entry(QStringLiteral("テキストを編集"), MenuCommand::EditText) << separator();
    if (f.kind == ClipKind::Color)
        menu << entry(QStringLiteral("カラーマット色を変更"), MenuCommand::EditColorMatte) << separator();
    if (f.kind == ClipKind::Shape) menu << entry(QStringLiteral("図形設定を開く"), MenuCommand::EditShape) << separator();

    const bool visual_media = is_visual_media_kind(f.kind);
    if (visual_media) {
        menu << submenu(QStringLiteral("クロマキー"),
                        {check_entry(QStringLiteral("クロマキーを有効"), MenuCommand::ChromaEnabled, f.chroma_key_enabled),
                         separator(),
                         entry(QStringLiteral("グリーンをキー色に設定"), MenuCommand::ChromaPreset, QStringLiteral("green")),
                         entry(QStringLiteral("ブルーをキー色に設定"), MenuCommand::ChromaPreset, QStringLiteral("blue")),
                         entry(QStringLiteral("カスタム色を選択…"), MenuCommand::ChromaPreset, QStringLiteral("custom")),
                         separator(), entry(QStringLiteral("詳細設定"), MenuCommand::ChromaDetails),
                         entry(QStringLiteral("クロマキーをリセット"), MenuCommand::ChromaReset)})
             << separator();
    }
    if (f.kind == ClipKind::Base || f.kind == ClipKind::Video) {
        static const QList<std::pair<QString, QString>> modes{
            {QStringLiteral("なし"), QStringLiteral("off")},
            {QStringLiteral("自動判定（推奨）"), QStringLiteral("auto")},
            {QStringLiteral("上フィールド優先"), QStringLiteral("tff")},
            {QStringLiteral("下フィールド優先"), QStringLiteral("bff")}};
        QList<MenuEntry> deinterlace;
        // The entries act as a radio group by comparison with the current mode; a mode outside the
        // table leaves all four unchecked. Picking the mode already in use reports checked as
        // false, so the argument, not the checked state, tells which mode was picked.
        for (const auto &[label, mode] : modes)
            deinterlace << check_entry(label, MenuCommand::Deinterlace, f.deinterlace_mode == mode, mode);
        menu << submenu(QStringLiteral("インターレース解除"), deinterlace) << separator();
    }
    if (is_transformable_kind(f.kind)) {
        menu << submenu(QStringLiteral("回転・反転"),
                        {entry(QStringLiteral("左へ90°回転"), MenuCommand::RotateLeft),
                         entry(QStringLiteral("右へ90°回転"), MenuCommand::RotateRight), separator(),
                         check_entry(QStringLiteral("左右反転"), MenuCommand::FlipHorizontal, f.flip_horizontal),
                         check_entry(QStringLiteral("上下反転"), MenuCommand::FlipVertical, f.flip_vertical), separator(),
                         entry(QStringLiteral("回転・反転をリセット"), MenuCommand::ResetRotationFlip),
                         entry(QStringLiteral("アンカーポイントを中央に戻す"), MenuCommand::ResetAnchor)});
        // Saved four-point values keep the submenu visible when the feature is unavailable, but
        // greyed out. Available false and saved true shows it disabled; both false leaves it out.
        if (f.perspective_available || f.perspective_saved) {
            MenuEntry four = submenu(
                QStringLiteral("4点変形"),
                {check_entry(QStringLiteral("4点変形を有効"), MenuCommand::PerspectiveEnabled, f.perspective_enabled),
                 separator(),
                 entry(QStringLiteral("上辺を狭める"), MenuCommand::PerspectivePreset, QStringLiteral("top")),
                 entry(QStringLiteral("下辺を狭める"), MenuCommand::PerspectivePreset, QStringLiteral("bottom")),
                 entry(QStringLiteral("左辺を狭める"), MenuCommand::PerspectivePreset, QStringLiteral("left")),
                 entry(QStringLiteral("右辺を狭める"), MenuCommand::PerspectivePreset, QStringLiteral("right")),
                 entry(QStringLiteral("四隅をリセット"), MenuCommand::PerspectivePreset, QStringLiteral("reset"))});
            four.enabled = f.perspective_available;
            menu << four;
        }
        menu << separator();
    }
    if (f.kind == ClipKind::Image) {
        MenuEntry clear = entry(QStringLiteral("写真モーションを解除"), MenuCommand::ClearPhotoMotion);
        clear.enabled = f.has_keyframes;
        menu << submenu(QStringLiteral("写真のズーム・パン（Ken Burns）"),
                        {entry(QStringLiteral("ゆっくりズームイン"), MenuCommand::PhotoMotion, QStringLiteral("zoom_in")),
                         entry(QStringLiteral("ゆっくりズームアウト"), MenuCommand::PhotoMotion, QStringLiteral("zoom_out")),
                         entry(QStringLiteral("左から右へパン"), MenuCommand::PhotoMotion, QStringLiteral("pan_right")),
                         entry(QStringLiteral("右から左へパン"), MenuCommand::PhotoMotion, QStringLiteral("pan_left")),
                         separator(), clear})
             << separator();
    }
    // These three are listed for every kind and only greyed out where they do not apply. A text
    // clip, for example, gets fit alone, an audio clip none of them, and an uncropped image crop
    // and fit but no crop reset.
    MenuEntry crop = entry(QStringLiteral("クロップ"), MenuCommand::Crop);
    crop.enabled = visual_media;
    MenuEntry fit = entry(QStringLiteral("キャンバスにフィット"), MenuCommand::Fit);
    fit.enabled = f.kind != ClipKind::Audio && f.kind != ClipKind::Unknown;
    MenuEntry reset_crop = entry(QStringLiteral("クロップをリセット"), MenuCommand::ResetCrop);
    reset_crop.enabled = visual_media && f.has_crop;
    menu << crop << fit << reset_crop;
    return menu;
}

// Without a track, as below the last one, adding a track is the whole menu. On a locked track,
// only adding a track and toggling the lock stay enabled; the other entries are shown greyed.
QList<MenuEntry> track_menu_entries(const std::optional<TrackMenuFacts> &track) {
    QList<MenuEntry> menu{entry(QStringLiteral("レイヤーを追加"), MenuCommand::AddTrack)};
    if (!track) return menu;
    menu << separator();
    MenuEntry target = entry(track->is_target ? QStringLiteral("ターゲットレイヤーを解除")
                                              : QStringLiteral("ターゲットレイヤーに設定"),
                             MenuCommand::ToggleTarget);
    target.enabled = !track->locked;
    menu << target;
    menu << entry(track->locked ? QStringLiteral("レイヤーのロックを解除") : QStringLiteral("レイヤーをロック"),
                  MenuCommand::ToggleLock);
    if (track->muted_audio_members > 0) {
        MenuEntry audio = entry(tr_format(QStringLiteral("このレイヤー内の音声をすべてON（{0}件）"), track->muted_audio_members),
                                MenuCommand::RestoreTrackAudio);
        // The count is already filled into the translated text, so it must not go through
        // translation a second time.
        audio.raw_text = true;
        audio.enabled = !track->locked;
        menu << audio;
    }
    // A negative count is treated as an empty track. The same clamped number picks the label and
    // fills it, so the two cannot disagree; with 0 members the label is translated without a
    // number.
    const int members = std::max(0, track->member_count);
    MenuEntry remove = entry(members > 0 ? tr_format(track_delete_action_label(members), members)
                                         : velmora::tr(track_delete_action_label(members)),
                             MenuCommand::DeleteTrack);
    remove.raw_text = true;
    remove.enabled = !track->locked;
    menu << remove;
    return menu;
}

namespace {

// Adds the entries to the menu in order and calls itself for submenus. The map stores pointers
// into the given list and its nested children, so that list must stay alive and unchanged for as
// long as the map is used. Separators and submenu titles are not recorded.
void add_entries(::QMenu &menu, const QList<MenuEntry> &entries, QHash<::QAction *, const MenuEntry *> &actions,
                 bool enabled) {
    for (const MenuEntry &e : entries) {
        if (e.is_separator()) {
            menu.addSeparator();
            continue;
        }
        if (e.is_submenu()) {
            auto *sub = new ui::QMenu(e.text, &menu);
            sub->setEnabled(e.enabled);
            menu.addMenu(sub);
            // The enabled state is combined on the way down, so one disabled submenu disables
            // every action beneath it, at any depth.
            add_entries(*sub, e.children, actions, enabled && e.enabled);
            continue;
        }
        ::QAction *action = nullptr;
        // Finished text goes into a plain QAction and is shown as it stands. Otherwise ui::QMenu
        // receives the source text itself, while an ordinary QMenu receives text translated here.
        if (e.raw_text) {
            action = new ::QAction(e.text, &menu);
            menu.addAction(action);
        } else if (auto *localized = dynamic_cast<ui::QMenu *>(&menu)) {
            action = localized->addAction(e.text);
        } else {
            action = menu.addAction(velmora::tr(e.text));
        }
        // Entries of a disabled submenu cannot be chosen either.
        action->setEnabled(enabled && e.enabled);
        action->setCheckable(e.checkable);
        action->setChecked(e.checked);
        actions.insert(action, &e);
    }
}

}  // namespace

// Without a runner the menu runs in its own modal loop. The answer is a default choice with the
// command None when nothing was chosen, when the action is not one recorded here, or when it is
// disabled; the last check matters because a runner may return any action. The choice copies the
// command and argument, so it outlives both the menu and the entries.
MenuChoice run_menu_entries(QWidget *parent, const QList<MenuEntry> &entries, const QPoint &global_pos,
                            const MenuRunner &run) {
    ui::QMenu menu(parent);
    QHash<::QAction *, const MenuEntry *> actions;
    add_entries(menu, entries, actions, true);
    ::QAction *chosen = run ? run(menu, global_pos) : menu.exec(global_pos);
    const MenuEntry *picked = chosen ? actions.value(chosen) : nullptr;
    if (!picked || !chosen->isEnabled()) return {};
    // Choosing a checkable entry flips it: the new state is the opposite of
    // the one the menu showed (whether or not a real click toggled the action).
    return {picked->command, picked->argument, picked->checkable && !picked->checked};
}

}  // namespace velmora::timeline
