/*
 * Supplies the menu titles, the timeline key bindings and the help texts as plain data, without
 * creating a widget. The titles and the shortcut table are static locals, built on first use and
 * handed out by reference, while the help texts are assembled again on every call so that they
 * follow the language active at that moment. For the shortcut help, one function holds the source
 * texts, a second translates and joins them into blocks, and a third can set blank lines between
 * those blocks. The keys named in that help are typed separately from the shortcut table, so a
 * changed binding must be edited in both places.
 */
#include "shell/menu_model.h"

#include "i18n/localization.h"

namespace velmora::shell {

// The list is built once, so it must hold source texts: a translation stored here would stay in
// the language of the first call.
const QStringList &menu_titles() {
    static const QStringList titles = {
        QStringLiteral("ファイル"),     QStringLiteral("編集"),     QStringLiteral("クリップ"), QStringLiteral("素材"),
        QStringLiteral("エフェクト"),   QStringLiteral("シーケンス"), QStringLiteral("タイムライン"),
        QStringLiteral("表示"),         QStringLiteral("書き出し"), QStringLiteral("キュー"),   QStringLiteral("ヘルプ"),
    };
    return titles;
}

// A row without a third value passes 0.0, the default of the struct. The sign gives the direction,
// so Shift+Left passes -5 and PageDown 0.8. Two keys may share a command, as = and + do for one
// zoom step in.
const QList<TimelineShortcutSpec> &timeline_shortcut_table() {
    using C = TimelineCommand;
    static const QList<TimelineShortcutSpec> table = {
        {QStringLiteral("="), C::ZoomStep, 1},
        {QStringLiteral("+"), C::ZoomStep, 1},
        {QStringLiteral("-"), C::ZoomStep, -1},
        {QStringLiteral("\\"), C::FitAll},
        {QStringLiteral("Space"), C::TogglePlayback},
        {QStringLiteral("J"), C::DecreaseRate},
        {QStringLiteral("L"), C::IncreaseRate},
        {QStringLiteral("Left"), C::SeekFrames, -1},
        {QStringLiteral("Right"), C::SeekFrames, 1},
        {QStringLiteral("Shift+Left"), C::SeekFrames, -5},
        {QStringLiteral("Shift+Right"), C::SeekFrames, 5},
        {QStringLiteral("Home"), C::SeekStart},
        {QStringLiteral("End"), C::SeekEnd},
        {QStringLiteral("Up"), C::SeekEditPoint, -1},
        {QStringLiteral("Down"), C::SeekEditPoint, 1},
        {QStringLiteral("I"), C::SetInPoint},
        {QStringLiteral("O"), C::SetOutPoint},
        {QStringLiteral("V"), C::SelectTool},
        {QStringLiteral("C"), C::RazorTool},
        {QStringLiteral("M"), C::AddMarker},
        {QStringLiteral("Shift+M"), C::DeleteNearestMarker},
        {QStringLiteral("Ctrl+K"), C::SplitSelected},
        {QStringLiteral("Ctrl+Shift+K"), C::SplitAll},
        {QStringLiteral("Delete"), C::DeleteSelectedItem},
        {QStringLiteral("Backspace"), C::DeleteSelectedItem},
        {QStringLiteral("PageUp"), C::PanFraction, -0.8},
        {QStringLiteral("PageDown"), C::PanFraction, 0.8},
    };
    return table;
}

// The two page words are compared exactly, including case. Any other text, such as Ctrl+Shift+K,
// is left to Qt to read.
QKeySequence shortcut_key_sequence(const QString &key_text) {
    if (key_text == QStringLiteral("PageUp")) return QKeySequence(Qt::Key_PageUp);
    if (key_text == QStringLiteral("PageDown")) return QKeySequence(Qt::Key_PageDown);
    return QKeySequence(key_text);
}

// The step numbers, the slashes and the I / O hint are added outside tr, so each lookup uses the
// bare source text. Steps 2 and 3 translate every alternative by itself before joining them.
QStringList quick_start_lines() {
    const QString slash = QStringLiteral(" / ");
    return {
        QStringLiteral("1. ") + tr(QStringLiteral("動画・画像を読み込む")),
        QStringLiteral("2. ") + QStringList{tr(QStringLiteral("動画を現在位置へ追加…")), tr(QStringLiteral("画像を追加…")),
                                             tr(QStringLiteral("SRT字幕を読み込む…"))}
                                       .join(slash),
        QStringLiteral("3. ") + QStringList{tr(QStringLiteral("エフェクト設定を選択")), tr(QStringLiteral("テキストを選択"))}.join(slash),
        QStringLiteral("4. ") + tr(QStringLiteral("選択範囲をキューに追加")) + QStringLiteral(" (I / O)"),
        QStringLiteral("5. ") + tr(QStringLiteral("書き出し設定を開く")),
    };
}

namespace {

// One row of the shortcut reference: labels and the keys text (already
// assembled; an empty keys text leaves the line as the labels alone).
struct ReferenceRow {
    // Untranslated source texts, one per action. Where a row has several, their order matches the
    // order in the keys text: with J / L the first label belongs to J.
    QStringList labels;
    // Shown as it stands, without a later translation, so any word that needs translating must be
    // translated before it is stored here.
    QString keys;
};

struct ReferenceSection {
    QString title;
    QList<ReferenceRow> rows;
};

// Returns a new list on each call, since the mouse words are translated here and a static list
// would keep the language of its first use. Titles and labels leave as source texts, and
// shortcut_reference_blocks translates them.
QList<ReferenceSection> reference_sections() {
    // Only the mouse words of the keys texts are translated; key names stay.
    const QString wheel = tr(QStringLiteral("ホイール"));
    const QString horizontal_wheel = tr(QStringLiteral("横ホイール"));
    const QString middle_drag = tr(QStringLiteral("中ボタンドラッグ"));
    const QString middle_double = tr(QStringLiteral("中ボタンダブルクリック"));
    // Decodes the narrow literals as UTF-8, which the Japanese text and the arrow signs depend on.
    auto s = [](const char *text) { return QString::fromUtf8(text); };
    return {
        {s("ファイル"),
         {{{s("新規プロジェクト")}, s("Ctrl+N")},
          {{s("プロジェクトを開く…")}, s("Ctrl+O")},
          {{s("プロジェクトを保存")}, s("Ctrl+S")},
          {{s("名前を付けて保存…")}, s("Ctrl+Shift+S")},
          {{s("現在フレームを画像として保存…")}, s("Ctrl+Shift+E")}}},
        {s("編集"),
         {{{s("元に戻す")}, s("Ctrl+Z")},
          {{s("やり直す")}, s("Ctrl+Y / Ctrl+Shift+Z")},
          {{s("クリップをカット"), s("クリップをコピー"), s("再生ヘッド位置に貼り付け")}, s("Ctrl+X / Ctrl+C / Ctrl+V")},
          {{s("エフェクトのみをコピー"), s("選択クリップへエフェクトのみ貼り付け")}, s("Ctrl+Alt+C / Ctrl+Alt+V")},
          {{s("選択項目を削除")}, s("Delete / Backspace")}}},
        {s("タイムライン／再生"),
         {{{s("再生／一時停止")}, s("Space")},
          {{s("再生速度を下げる"), s("再生速度を上げる")}, s("J / L")},
          {{s("1フレーム戻る"), s("1フレーム進む")}, s("← / →")},
          {{s("5フレーム戻る"), s("5フレーム進む")}, s("Shift+← / Shift+→")},
          {{s("タイムラインの先頭へ移動"), s("タイムラインの末尾へ移動")}, s("Home / End")},
          {{s("前の編集点へ移動"), s("次の編集点へ移動")}, s("↑ / ↓")},
          {{s("現在位置を開始点に設定"), s("現在位置を終了点に設定")}, s("I / O")},
          {{s("選択ツール"), s("カットツール")}, s("V / C")},
          {{s("現在位置へマーカーを追加")}, s("M")},
          {{s("最寄りのマーカーを削除")}, s("Shift+M")},
          {{s("再生ヘッドで選択を分割")}, s("Ctrl+K")},
          {{s("再生ヘッドで全レイヤーを分割")}, s("Ctrl+Shift+K")},
          {{s("タイムラインを1段階拡大")}, s("= / +")},
          {{s("タイムラインを1段階縮小")}, s("-")},
          {{s("タイムライン全体を表示")}, s("\\")},
          {{s("表示範囲を左へ移動"), s("表示範囲を右へ移動")}, s("PageUp / PageDown")}}},
        {s("表示／選択"),
         {{{s("エフェクトを選択")}, s("Ctrl+1")},
          {{s("シーケンスを選択")}, s("Ctrl+2")},
          {{s("レイヤーを選択")}, s("Ctrl+3")},
          {{s("キューを選択")}, s("Ctrl+4")},
          {{s("テキストを選択")}, s("Ctrl+5")},
          {{s("選択中のマーカー名を変更"), s("選択中のレイヤー名を変更")}, s("F2")}}},
        {s("場面別のキー操作"),
         {{{s("現在時間欄の入力位置へ移動")}, s("Enter")},
          {{s("クロップを確定"), s("クロップをキャンセル")}, s("Enter / Esc")},
          {{s("テキスト編集を確定"), s("テキスト編集をキャンセル")}, s("Ctrl+Enter / Esc")}}},
        {s("タイムラインのマウス操作"),
         {{{s("ポインター位置を中心に拡大／縮小")}, s("Alt+") + wheel},
          {{s("表示範囲を左右へ移動")},
           s("Ctrl+") + wheel + s(" / Shift+") + wheel + s(" / ") + horizontal_wheel},
          {{s("表示範囲をすばやく左右へ移動")}, s("Ctrl+Shift+") + wheel},
          {{s("下部ナビゲーション上で段階ズーム")}, wheel},
          {{s("下部ナビゲーション中央をドラッグして移動、両端をドラッグして拡大／縮小")}, QString()}}},
        {s("プレビューのマウス操作"),
         {{{s("プレビューを拡大／縮小")}, s("Ctrl+") + wheel},
          {{s("拡大中のプレビュー表示位置を移動")}, middle_drag},
          {{s("プレビュー表示位置を中央へ戻す")}, middle_double}}},
        {s("サポート・診断（性能計測ON時のみ）"), {{{s("操作の引っかかりを記録（性能計測ON時）")}, s("Ctrl+Alt+H")}}},
    };
}

}  // namespace

// Each section becomes one string: a translated title in brackets, then one line per row.
QStringList shortcut_reference_blocks() {
    QStringList blocks;
    // The loop keeps the returned temporary list alive until it ends, so the section and row
    // references stay valid.
    for (const ReferenceSection &section : reference_sections()) {
        QStringList lines{QStringLiteral("【") + tr(section.title) + QStringLiteral("】")};
        for (const ReferenceRow &row : section.rows) {
            QStringList labels;
            // Labels are looked up one at a time, because the joined line is not itself a source
            // text.
            for (const QString &label : row.labels) labels << tr(label);
            QString line = labels.join(QStringLiteral(" / "));
            // A row with labels A and B and keys J / L reads "A / B — J / L". Without the test,
            // the navigation drag row, which has no keys, would end in a bare dash.
            if (!row.keys.isEmpty()) line += QStringLiteral(" \u2014 ") + row.keys;
            lines << line;
        }
        // A single break inside a block keeps its rows together when help_text_body puts a blank
        // line between blocks.
        blocks << lines.join(u'\n');
    }
    return blocks;
}

// Breaks are put only between entries, so the text has no trailing blank line and an empty list
// gives an empty text.
QString help_text_body(const QStringList &lines) { return lines.join(QStringLiteral("\n\n")); }

// The name goes in through {0}, so the translation lookup does not depend on it. A slash is
// appended to site_root, which must therefore come without one.
QString about_text(const QString &app_name, const QString &site_root) {
    return tr_format(QStringLiteral("{0}\n\nプレビューとタイムラインを中心に構成した動画編集ツールです。"), app_name) +
           QStringLiteral("\n\n") + site_root + u'/';
}

}  // namespace velmora::shell
