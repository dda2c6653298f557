<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>Velmora</name>
    <message>
        <source>自動（システムの表示言語）</source>
        <translation>Automatic (system display language)</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>言語設定</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>破損したプレビュープロキシを削除できません。</source>
        <translation>The damaged preview proxy cannot be deleted.</translation>
    </message>
    <message>
        <source>生成したプロキシの検証に失敗しました。</source>
        <translation>The generated proxy failed verification.</translation>
    </message>
    <message>
        <source>完成したプロキシをキャッシュへ確定できませんでした。ファイルが使用中の可能性があります。</source>
        <translation>The finished proxy could not be moved into the cache. The file may be in use.</translation>
    </message>
    <message>
        <source>プレビュープロキシの生成に失敗しました。</source>
        <translation>Creating the preview proxy failed.</translation>
    </message>
    <message>
        <source>キャンセルされました。</source>
        <translation>Cancelled.</translation>
    </message>
    <message>
        <source>プロキシの保存先フォルダーを作成できません: </source>
        <translation>Cannot create the proxy folder: </translation>
    </message>
    <message>
        <source>ファイルが見つかったため、{0}素材（{1}クリップ）を再リンクしました。</source>
        <translation>The files were found, so {0} sources ({1} clips) were relinked.</translation>
    </message>
    <message>
        <source>{0}素材（{1}クリップ）を再リンクしました。</source>
        <translation>Relinked {0} sources ({1} clips).</translation>
    </message>
    <message>
        <source>

候補競合: {0}素材
未解決: {1}素材
確認ファイル数: {2}</source>
        <translation>

Conflicting candidates: {0} sources
Unresolved: {1} sources
Files checked: {2}</translation>
    </message>
    <message>
        <source>素材の再リンクをキャンセルしました。</source>
        <translation>Relinking the sources was cancelled.</translation>
    </message>
    <message>
        <source>候補ファイルの内容が確認中に変わったため、最新の状態をもう一度確認します。</source>
        <translation>The candidate file changed while it was being checked, so its current state is checked again.</translation>
    </message>
    <message>
        <source>候補ファイルの尺・解像度・音声構成を確認できませんでした。</source>
        <translation>The candidate file's duration, resolution and audio layout could not be checked.</translation>
    </message>
    <message>
        <source>検査なしでこのファイルへ再リンクしますか？</source>
        <translation>Relink to this file without the check?</translation>
    </message>
    <message>
        <source>別の素材を選択している可能性があります。</source>
        <translation>You may have chosen a different source.</translation>
    </message>
    <message>
        <source>内容を確認し、このファイルで再リンクする場合だけ続行してください。</source>
        <translation>Check the details and continue only if you want to relink to this file.</translation>
    </message>
    <message>
        <source>別の素材再リンク処理が完了するまでお待ちください。</source>
        <translation>Please wait until the other relink has finished.</translation>
    </message>
    <message>
        <source>既存のプレビューPlayerを安全に退役させてから再リンクします…</source>
        <translation>Safely retiring the current preview players before relinking…</translation>
    </message>
    <message>
        <source>確認後に内容が変わった候補 </source>
        <translation>Candidates changed after the check: </translation>
    </message>
    <message>
        <source>件を除外しました。</source>
        <translation> left out.</translation>
    </message>
    <message>
        <source>{0}素材（{1}クリップ）が見つかりません。</source>
        <translation>{0} sources ({1} clips) cannot be found.</translation>
    </message>
    <message>
        <source>オフライン素材は［素材］メニューまたはクリップ右クリックから再リンクできます。</source>
        <translation>Offline sources can be relinked from the [Media] menu or by right-clicking a clip.</translation>
    </message>
    <message>
        <source>ファイルを確認中…</source>
        <translation> files checked…</translation>
    </message>
    <message>
        <source>自動再リンクできる一意の候補は見つかりませんでした。</source>
        <translation>No unique candidate for an automatic relink was found.</translation>
    </message>
    <message>
        <source>

候補競合: {0}素材
未解決: {1}素材
確認ファイル数: {2}

</source>
        <translation>

Conflicting candidates: {0} sources
Unresolved: {1} sources
Files checked: {2}

</translation>
    </message>
    <message>
        <source>改名済みの素材は、オフラインクリップを右クリックして手動で指定してください。</source>
        <translation>For renamed sources, right-click the offline clip and choose the file by hand.</translation>
    </message>
    <message>
        <source>素材の再リンク</source>
        <translation>Relink Sources</translation>
    </message>
    <message>
        <source>オフライン素材を検索</source>
        <translation>Search for Offline Sources</translation>
    </message>
    <message>
        <source>プロジェクトフォルダーを検索</source>
        <translation>Search the Project Folder</translation>
    </message>
    <message>
        <source>別のフォルダーを選択…</source>
        <translation>Choose Another Folder…</translation>
    </message>
    <message>
        <source>後で</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>ここに素材をドロップして新規レイヤーを作成</source>
        <translation>Drop media here to create a new layer</translation>
    </message>
    <message>
        <source>選択した言語を保存できませんでした。</source>
        <translation>The selected language could not be saved.</translation>
    </message>
    <message>
        <source>言語設定を保存しました。
変更はVelmoraを次回起動したときに反映されます。</source>
        <translation>The language setting has been saved.
The change takes effect the next time Velmora starts.</translation>
    </message>
    <message>
        <source>待機中</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>待機</source>
        <translation>Queued</translation>
    </message>
    <message>
        <source>準備中</source>
        <translation>Preparing</translation>
    </message>
    <message>
        <source>書き出し中 {0}%</source>
        <translation>Exporting {0}%</translation>
    </message>
    <message>
        <source>検証中</source>
        <translation>Validating</translation>
    </message>
    <message>
        <source>完了</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>失敗</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>キャンセル済み</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>範囲エラー</source>
        <translation>Range error</translation>
    </message>
    <message>
        <source>素材確認エラー</source>
        <translation>Media check error</translation>
    </message>
    <message>
        <source>エンジンエラー</source>
        <translation>Engine error</translation>
    </message>
    <message>
        <source>設定エラー</source>
        <translation>Settings error</translation>
    </message>
    <message>
        <source>0件 / hit 0%</source>
        <translation>0 items / hit 0%</translation>
    </message>
    <message>
        <source>{0}件 / hit {1}%</source>
        <translation>{0} items / hit {1}%</translation>
    </message>
    <message>
        <source>{0}件</source>
        <translation>{0} items</translation>
    </message>
    <message>
        <source>{0}/{1}件</source>
        <translation>{0}/{1} items</translation>
    </message>
    <message>
        <source>2秒ごとの軽量計測です。CPUはPC全体換算、RAMはこのアプリの常駐メモリ、Tickは50ms再生更新の平均/95%点です。</source>
        <translation>Lightweight measurement every 2 seconds. CPU is relative to the whole PC, RAM is this app's resident memory, Tick is the average/95th percentile of the 50 ms playback update.</translation>
    </message>
    <message>
        <source>2秒計測+体感計測</source>
        <translation>2 s sampling + perceived metrics</translation>
    </message>
    <message>
        <source>
CPUはPC全体換算。Tickは平均/95%点。性能計測は再生処理を変更しません。</source>
        <translation>
CPU is relative to the whole PC. Tick is average/95th percentile. Performance monitoring does not change playback.</translation>
    </message>
    <message>
        <source>QSVはSW / その他HW+退避</source>
        <translation>QSV in software / other hardware with fallback</translation>
    </message>
    <message>
        <source>v9.6互換比較</source>
        <translation>v9.6-compatible comparison</translation>
    </message>
    <message>
        <source>v9.9互換全走査</source>
        <translation>v9.9-compatible full scan</translation>
    </message>
    <message>
        <source>{0}x{1} / {2}fps / GOP約1秒</source>
        <translation>{0}x{1} / {2}fps / GOP about 1 s</translation>
    </message>
    <message>
        <source>{0}秒</source>
        <translation>{0} s</translation>
    </message>
    <message>
        <source>アクティブ窓</source>
        <translation>active window</translation>
    </message>
    <message>
        <source>ソフトウェア</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>仮想化</source>
        <translation>virtualized</translation>
    </message>
    <message>
        <source>元動画</source>
        <translation>Source video</translation>
    </message>
    <message>
        <source>全クリップ比較</source>
        <translation>compare all clips</translation>
    </message>
    <message>
        <source>差分通知</source>
        <translation>change notification</translation>
    </message>
    <message>
        <source>性能計測: OFF</source>
        <translation>Performance monitor: OFF</translation>
    </message>
    <message>
        <source>性能計測: 準備中</source>
        <translation>Performance monitor: starting</translation>
    </message>
    <message>
        <source>未取得</source>
        <translation>not available</translation>
    </message>
    <message>
        <source>無効</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>履歴またはプロジェクトの復元中は編集できません。処理完了後に再度お試しください。</source>
        <translation>Editing is not possible while the history or the project is being restored. Please try again when it has finished.</translation>
    </message>
    <message>
        <source>Playerの安全な解放完了後に履歴を復元します…</source>
        <translation>The history will be restored once the players have been released safely…</translation>
    </message>
    <message>
        <source>履歴の復元中にエラーが発生しました。</source>
        <translation>An error occurred while restoring the history.</translation>
    </message>
    <message>
        <source>編集内容は復元前の状態に戻しました。</source>
        <translation>The project has been returned to its state before the restore.</translation>
    </message>
    <message>
        <source>復元前の状態に戻せなかったため、現在の編集状態を履歴の基準にしました。</source>
        <translation>The state before the restore could not be brought back, so the current state is now the basis of the history.</translation>
    </message>
    <message>
        <source>キャンバス設定を復元しています…</source>
        <translation>Restoring canvas settings…</translation>
    </message>
    <message>
        <source>レイヤー情報を復元しています…</source>
        <translation>Restoring layer information…</translation>
    </message>
    <message>
        <source>タイムライン表示を再構築しています…</source>
        <translation>Rebuilding the timeline view…</translation>
    </message>
    <message>
        <source>プレビューを更新しています…</source>
        <translation>Updating the preview…</translation>
    </message>
    <message>
        <source>差分履歴のレイヤー構成が現在のプロジェクトと一致しません。</source>
        <translation>The layers of the history step do not match the current project.</translation>
    </message>
    <message>
        <source>差分履歴のトラック構成が現在のプロジェクトと一致しません。</source>
        <translation>The tracks of the history step do not match the current project.</translation>
    </message>
    <message>
        <source>差分履歴のレイヤーデータが不正です。</source>
        <translation>The layer data of the history step is invalid.</translation>
    </message>
    <message>
        <source>差分履歴の追加レイヤーデータが不正です。</source>
        <translation>The added layer data of the history step is invalid.</translation>
    </message>
    <message>
        <source>差分履歴の削除レイヤーデータが不正です。</source>
        <translation>The removed layer data of the history step is invalid.</translation>
    </message>
    <message>
        <source>差分履歴のトラックデータが不正です。</source>
        <translation>The track data of the history step is invalid.</translation>
    </message>
    <message>
        <source>差分履歴の追加トラックデータが不正です。</source>
        <translation>The added track data of the history step is invalid.</translation>
    </message>
    <message>
        <source>差分履歴の削除トラックデータが不正です。</source>
        <translation>The removed track data of the history step is invalid.</translation>
    </message>
    <message>
        <source>差分履歴のシーケンスデータが不正です。</source>
        <translation>The sequence data of the history step is invalid.</translation>
    </message>
    <message>
        <source>差分履歴の出力キューデータが不正です。</source>
        <translation>The export queue data of the history step is invalid.</translation>
    </message>
    <message>
        <source>差分履歴の選択範囲データが不正です。</source>
        <translation>The range data of the history step is invalid.</translation>
    </message>
    <message>
        <source>差分履歴のマーカーデータが不正です。</source>
        <translation>The marker data of the history step is invalid.</translation>
    </message>
    <message>
        <source>差分履歴の適用後レイヤー構成が一致しません。</source>
        <translation>The layers after applying the history step do not match.</translation>
    </message>
    <message>
        <source>差分履歴の適用後トラック構成が一致しません。</source>
        <translation>The tracks after applying the history step do not match.</translation>
    </message>
    <message>
        <source>素材を復元しています…（{0}クリップ）</source>
        <translation>Restoring media… ({0} clips)</translation>
    </message>
    <message>
        <source>差分履歴のシーケンスフィールドが不正です：{0}</source>
        <translation>Invalid sequence field in the history step: {0}</translation>
    </message>
    <message>
        <source>差分履歴の適用前シーケンス状態が一致しません：{0}</source>
        <translation>The sequence does not match the history step: {0}</translation>
    </message>
    <message>
        <source>差分履歴の対象レイヤーが見つかりません：{0}</source>
        <translation>Layer of the history step not found: {0}</translation>
    </message>
    <message>
        <source>差分履歴で素材種別または参照先は変更できません：{0}</source>
        <translation>A history step cannot change the media kind or source: {0}</translation>
    </message>
    <message>
        <source>差分履歴の削除対象が見つかりません：{0}</source>
        <translation>Clip to remove in the history step not found: {0}</translation>
    </message>
    <message>
        <source>差分履歴の削除前状態が一致しません：{0}（{1}）</source>
        <translation>The clip to remove does not match the history step: {0} ({1})</translation>
    </message>
    <message>
        <source>差分履歴の追加対象が不正です：{0}</source>
        <translation>Invalid clip to add in the history step: {0}</translation>
    </message>
    <message>
        <source>差分履歴の対象トラックが見つかりません：{0}</source>
        <translation>Track of the history step not found: {0}</translation>
    </message>
    <message>
        <source>差分履歴の削除前トラック状態が一致しません：{0}</source>
        <translation>The track to remove does not match the history step: {0}</translation>
    </message>
    <message>
        <source>差分履歴のクリップを復元できません：{0}</source>
        <translation>The clip of the history step cannot be restored: {0}</translation>
    </message>
    <message>
        <source>差分履歴のフィールドデータが不正です：{0}/{1}</source>
        <translation>Invalid field data in the history step: {0}/{1}</translation>
    </message>
    <message>
        <source>差分履歴の適用前状態が一致しません：{0}（{1}）</source>
        <translation>The history step does not match the current state: {0} ({1})</translation>
    </message>
    <message>
        <source>差分履歴の適用前状態が一致しません：{0}</source>
        <translation>The history step does not match the current state: {0}</translation>
    </message>
    <message>
        <source>プロジェクトを保存しています：{0}</source>
        <translation>Saving project: {0}</translation>
    </message>
    <message>
        <source>プロジェクトを保存しました：{0}</source>
        <translation>Project saved: {0}</translation>
    </message>
    <message>
        <source>保存待ちの内容を最新状態へ更新しました：{0}</source>
        <translation>The waiting save now holds the latest state: {0}</translation>
    </message>
    <message>
        <source>プロジェクトを保存しました（保存開始後の変更は未保存です）：{0}</source>
        <translation>Project saved (changes made after the save began are not saved): {0}</translation>
    </message>
    <message>
        <source>以前のプロジェクトの保存に失敗しました：{0} / {1}</source>
        <translation>Saving the previous project failed: {0} / {1}</translation>
    </message>
    <message>
        <source>保存エラー</source>
        <translation>Save error</translation>
    </message>
    <message>
        <source>プロジェクト復元中</source>
        <translation>Restoring project</translation>
    </message>
    <message>
        <source>プロジェクトの復元が完了してから保存してください。</source>
        <translation>Please save after the project has finished restoring.</translation>
    </message>
    <message>
        <source>プロジェクト保存</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>先にシーケンスを作成してください。</source>
        <translation>Please create a sequence first.</translation>
    </message>
    <message>
        <source>現在の保存処理が完了してから、もう一度操作してください。</source>
        <translation>Please try again after the current save has finished.</translation>
    </message>
    <message>
        <source>プロジェクトを保存</source>
        <translation>Save Project</translation>
    </message>
    <message>
        <source>自動保存に失敗しました: {0}</source>
        <translation>Autosave failed: {0}</translation>
    </message>
    <message>
        <source>編集内容を自動保存しました。</source>
        <translation>Your edits were saved automatically.</translation>
    </message>
    <message>
        <source>未保存の変更</source>
        <translation>Unsaved changes</translation>
    </message>
    <message>
        <source>変更が保存されていません。現在のプロジェクトを保存しますか？</source>
        <translation>Your changes have not been saved. Save the current project?</translation>
    </message>
    <message>
        <source>保存せずに{0}と、現在の変更はプロジェクトファイルへ反映されません。</source>
        <translation>If you {0} without saving, the current changes will not be written to the project file.</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存せず続行</source>
        <translation>Continue without saving</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>別のプロジェクトを開く</source>
        <translation>open another project</translation>
    </message>
    <message>
        <source>新規プロジェクトを作成する</source>
        <translation>create a new project</translation>
    </message>
    <message>
        <source>基準素材はオフラインです。保存済みのシーケンス情報で復元します。</source>
        <translation>The reference media is offline. The sequence is restored from its saved information.</translation>
    </message>
    <message>
        <source>オフライン復元準備中</source>
        <translation>Preparing offline restore</translation>
    </message>
    <message>
        <source>基準動画を使用しない独立シーケンスを復元します。</source>
        <translation>Restoring an independent sequence that uses no reference video.</translation>
    </message>
    <message>
        <source>解析中…</source>
        <translation>Analyzing…</translation>
    </message>
    <message>
        <source>素材解析中</source>
        <translation>Analyzing media</translation>
    </message>
    <message>
        <source>現在の素材解析が完了してから新規プロジェクトを作成してください。</source>
        <translation>Please create a new project after the current media analysis has finished.</translation>
    </message>
    <message>
        <source>現在の素材解析が完了してからプロジェクトを開いてください。</source>
        <translation>Please open the project after the current media analysis has finished.</translation>
    </message>
    <message>
        <source>プロジェクトを開く</source>
        <translation>Open Project</translation>
    </message>
    <message>
        <source>プロジェクト読込エラー</source>
        <translation>Project load error</translation>
    </message>
    <message>
        <source>この版は .velprj プロジェクトのみ開けます。旧 .velmora / .nvproj 形式との互換性はありません。</source>
        <translation>This version opens only .velprj projects. It is not compatible with the old .velmora / .nvproj formats.</translation>
    </message>
    <message>
        <source>別の動画を解析中です。完了後に再度開いてください。</source>
        <translation>Another video is being analyzed. Please open it again when that has finished.</translation>
    </message>
    <message>
        <source>素材解析の完了後に再度開いてください。</source>
        <translation>Please open it again after the media analysis has finished.</translation>
    </message>
    <message>
        <source>別のプロジェクトを復元中です。完了後に再度開いてください。</source>
        <translation>Another project is being restored. Please open it again when that has finished.</translation>
    </message>
    <message>
        <source>プロジェクトの読み込みを開始できませんでした。</source>
        <translation>The project could not start loading.</translation>
    </message>
    <message>
        <source>基準素材を解析できませんでした。</source>
        <translation>The reference media could not be analyzed.</translation>
    </message>
    <message>
        <source>保存済みの編集状態も復元できませんでした。</source>
        <translation>The saved editing state could not be restored either.</translation>
    </message>
    <message>
        <source>基準素材を読み込めないため、保存済みの編集状態をオフラインで復元します…</source>
        <translation>The reference media cannot be read, so the saved editing state is restored offline…</translation>
    </message>
    <message>
        <source>独立シーケンスを復元しています…</source>
        <translation>Restoring the independent sequence…</translation>
    </message>
    <message>
        <source>オフライン素材を保持したままプロジェクトを復元しています…</source>
        <translation>Restoring the project with its offline media kept…</translation>
    </message>
    <message>
        <source>自動保存された編集内容を復元しました。</source>
        <translation>The autosaved edits have been restored.</translation>
    </message>
    <message>
        <source>プロジェクトを読み込みました：{0}</source>
        <translation>Project loaded: {0}</translation>
    </message>
    <message>
        <source>元の編集状態の画面復元にも失敗しました: {0}</source>
        <translation>Restoring the previous editing state on screen also failed: {0}</translation>
    </message>
    <message>
        <source>直前のプロジェクトと自動保存ファイルは変更していません。</source>
        <translation>The previous project and the autosave file have not been changed.</translation>
    </message>
    <message>
        <source>編集内容の復旧</source>
        <translation>Recover edits</translation>
    </message>
    <message>
        <source>前回、正常終了前に保存された編集内容が見つかりました。</source>
        <translation>Edits saved before the program last ended abnormally were found.</translation>
    </message>
    <message>
        <source>自動保存日時: {0}</source>
        <translation>Autosaved at: {0}</translation>
    </message>
    <message>
        <source>プロジェクト: {1}</source>
        <translation>Project: {1}</translation>
    </message>
    <message>
        <source>基準素材: {2}</source>
        <translation>Reference media: {2}</translation>
    </message>
    <message>
        <source>この内容を復旧しますか？</source>
        <translation>Recover these edits?</translation>
    </message>
    <message>
        <source>「いいえ」を選ぶと、この復旧データは破棄されます。</source>
        <translation>Choosing "No" discards this recovery data.</translation>
    </message>
    <message>
        <source>未保存のプロジェクト</source>
        <translation>Unsaved project</translation>
    </message>
    <message>
        <source>画像シーケンス</source>
        <translation>Image sequence</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>旧プロジェクト形式</source>
        <translation>Old project format</translation>
    </message>
    <message>
        <source>この版では旧 .velmora / .nvproj プロジェクトを開けません。</source>
        <translation>This version cannot open old .velmora / .nvproj projects.</translation>
    </message>
    <message>
        <source>新しい .velprj 形式でプロジェクトを作成してください。</source>
        <translation>Please create the project in the new .velprj format.</translation>
    </message>
    <message>
        <source>ファイルがUTF-8のテキストではありません。</source>
        <translation>The file is not UTF-8 text.</translation>
    </message>
    <message>
        <source>JSONを読み取れません: {0}</source>
        <translation>Cannot read the JSON: {0}</translation>
    </message>
    <message>
        <source>プロジェクトのルートがオブジェクトではありません。</source>
        <translation>The project root is not an object.</translation>
    </message>
    <message>
        <source>対応していないプロジェクト形式です。</source>
        <translation>Unsupported project format.</translation>
    </message>
    <message>
        <source>対応していないプロジェクトバージョンです: {0}。この版は新しい .velprj / version {1} のみ開けます。</source>
        <translation>Unsupported project version: {0}. This version opens only the new .velprj / version {1}.</translation>
    </message>
    <message>
        <source>プロジェクトのsnapshotが不正です。</source>
        <translation>The project's snapshot is invalid.</translation>
    </message>
    <message>
        <source>tracksまたはlayersが配列ではありません。</source>
        <translation>tracks or layers is not an array.</translation>
    </message>
    <message>
        <source>プロジェクト要素数が安全上限を超えています。</source>
        <translation>The project has more elements than the safety limit allows.</translation>
    </message>
    <message>
        <source>{0}が整数ではありません。</source>
        <translation>{0} is not an integer.</translation>
    </message>
    <message>
        <source>{0}が数値ではありません。</source>
        <translation>{0} is not a number.</translation>
    </message>
    <message>
        <source>{0}が有限の数値ではありません。</source>
        <translation>{0} is not a finite number.</translation>
    </message>
    <message>
        <source>トラック {0} の形式が不正です。</source>
        <translation>Track {0} has an invalid form.</translation>
    </message>
    <message>
        <source>トラックIDが文字列ではありません: {0}</source>
        <translation>Track ID is not a string: {0}</translation>
    </message>
    <message>
        <source>トラック名が文字列ではありません: {0}</source>
        <translation>Track name is not a string: {0}</translation>
    </message>
    <message>
        <source>トラックIDが空または重複しています: {0}</source>
        <translation>Track ID is empty or duplicated: {0}</translation>
    </message>
    <message>
        <source>トラック設定が真偽値ではありません: {0}/{1}</source>
        <translation>Track setting is not a boolean: {0}/{1}</translation>
    </message>
    <message>
        <source>トラック設定が不正です: {0}</source>
        <translation>Invalid track settings: {0}</translation>
    </message>
    <message>
        <source>クリップ {0} の形式が不正です。</source>
        <translation>Clip {0} has an invalid form.</translation>
    </message>
    <message>
        <source>クリップIDが文字列ではありません: {0}</source>
        <translation>Clip ID is not a string: {0}</translation>
    </message>
    <message>
        <source>クリップ設定が文字列ではありません: {0}/{1}</source>
        <translation>Clip setting is not a string: {0}/{1}</translation>
    </message>
    <message>
        <source>素材パスが文字列ではありません: {0}</source>
        <translation>Media path is not a string: {0}</translation>
    </message>
    <message>
        <source>クリップIDが空または重複しています: {0}</source>
        <translation>Clip ID is empty or duplicated: {0}</translation>
    </message>
    <message>
        <source>未対応のクリップ種類です: {0}/{1}</source>
        <translation>Unsupported clip kind: {0}/{1}</translation>
    </message>
    <message>
        <source>クリップの時間範囲が不正です: {0}</source>
        <translation>Invalid clip time range: {0}</translation>
    </message>
    <message>
        <source>存在しないトラックを参照しています: {0}/{1}</source>
        <translation>Refers to a track that does not exist: {0}/{1}</translation>
    </message>
    <message>
        <source>素材パスがありません: {0}</source>
        <translation>Media path is missing: {0}</translation>
    </message>
    <message>
        <source>キャンバス設定が不正です。</source>
        <translation>Invalid canvas settings.</translation>
    </message>
    <message>
        <source>キャンバス色が文字列ではありません。</source>
        <translation>Canvas colour is not a string.</translation>
    </message>
    <message>
        <source>キャンバスサイズが安全範囲外です: {0}x{1}</source>
        <translation>Canvas size is outside the safe range: {0}x{1}</translation>
    </message>
    <message>
        <source>シーケンス設定が不正です。</source>
        <translation>Invalid sequence settings.</translation>
    </message>
    <message>
        <source>シーケンスfps分子が不正です。</source>
        <translation>Invalid sequence fps numerator.</translation>
    </message>
    <message>
        <source>シーケンスfps分母が不正です。</source>
        <translation>Invalid sequence fps denominator.</translation>
    </message>
    <message>
        <source>シーケンス設定/{0}が文字列ではありません。</source>
        <translation>Sequence setting/{0} is not a string.</translation>
    </message>
    <message>
        <source>選択レイヤー一覧が配列ではありません。</source>
        <translation>The selected layer list is not an array.</translation>
    </message>
    <message>
        <source>選択レイヤーIDが文字列ではありません。</source>
        <translation>A selected layer ID is not a string.</translation>
    </message>
    <message>
        <source>選択レイヤーIDが不正です。</source>
        <translation>Invalid selected layer ID.</translation>
    </message>
    <message>
        <source>マーカー一覧が配列ではありません。</source>
        <translation>The marker list is not an array.</translation>
    </message>
    <message>
        <source>マーカー一覧の形式または件数が不正です。</source>
        <translation>The marker list has an invalid form or count.</translation>
    </message>
    <message>
        <source>キーフレーム形式が不正です: {0}</source>
        <translation>Invalid keyframe form: {0}</translation>
    </message>
    <message>
        <source>キーフレーム数が安全上限を超えています: {0}</source>
        <translation>More keyframes than the safety limit allows: {0}</translation>
    </message>
    <message>
        <source>キーフレーム要素の形式が不正です: {0}</source>
        <translation>Invalid keyframe element: {0}</translation>
    </message>
    <message>
        <source>クリップ設定が不正です: {0}</source>
        <translation>Invalid clip settings: {0}</translation>
    </message>
    <message>
        <source>書き出しキューの形式または件数が不正です。</source>
        <translation>The export queue has an invalid form or count.</translation>
    </message>
    <message>
        <source>書き出しキューの数値が不正です。</source>
        <translation>Invalid values in the export queue.</translation>
    </message>
    <message>
        <source>保存範囲の形式または件数が不正です。</source>
        <translation>The kept ranges have an invalid form or count.</translation>
    </message>
    <message>
        <source>保存範囲の数値が不正です。</source>
        <translation>Invalid values in the kept ranges.</translation>
    </message>
    <message>
        <source>書き出し設定が不正です。</source>
        <translation>Invalid export settings.</translation>
    </message>
    <message>
        <source>書き出し設定の数値が不正です。</source>
        <translation>Invalid values in the export settings.</translation>
    </message>
    <message>
        <source>画面状態の設定が不正です。</source>
        <translation>Invalid screen state settings.</translation>
    </message>
    <message>
        <source>トラック高さの設定が不正です。</source>
        <translation>Invalid track height settings.</translation>
    </message>
    <message>
        <source>トラック高さの数値が不正です。</source>
        <translation>Invalid track height value.</translation>
    </message>
    <message>
        <source>ターゲットトラックIDが文字列ではありません。</source>
        <translation>Target track ID is not a string.</translation>
    </message>
    <message>
        <source>フレーム時刻は HH:MM:SS:FF または HH:MM:SS;FF で入力してください。</source>
        <translation>Enter the frame time as HH:MM:SS:FF or HH:MM:SS;FF.</translation>
    </message>
    <message>
        <source>タイムコードの分・秒・フレーム値が範囲外です。</source>
        <translation>The minutes, seconds or frames of the timecode are out of range.</translation>
    </message>
    <message>
        <source>処理を中止しました。</source>
        <translation>The operation was cancelled.</translation>
    </message>
    <message>
        <source>ffprobeの実行に失敗しました。</source>
        <translation>ffprobe could not be run.</translation>
    </message>
    <message>
        <source>素材情報を読み取れませんでした。</source>
        <translation>The media information could not be read.</translation>
    </message>
    <message>
        <source>映像のサイズが大きすぎるため読み込めません（{0}×{1}。上限は{2}×{3}相当、一辺{4}ピクセルまで）。</source>
        <translation>The picture is too large to import ({0}×{1}; the limit is the equivalent of {2}×{3}, at most {4} pixels on a side).</translation>
    </message>
    <message>
        <source>音声ストリームが多すぎるため読み込めません（{0}本。上限は{1}本）。</source>
        <translation>The file has too many audio streams to import ({0}; the limit is {1}).</translation>
    </message>
    <message>
        <source>フレームレートを読み取れない素材です。シーケンスのフレームレートで扱います：{0}</source>
        <translation>The frame rate of this media could not be read; it follows the sequence frame rate: {0}</translation>
    </message>
    <message>
        <source>映像ストリームが見つかりません。</source>
        <translation>No video stream was found.</translation>
    </message>
    <message>
        <source>音声ストリームが見つかりません。</source>
        <translation>No audio stream was found.</translation>
    </message>
    <message>
        <source>素材の長さを取得できませんでした。ファイルをパソコンに保存してから、正常に再生できることを確認し、もう一度追加してください。</source>
        <translation>The length of the media could not be determined. Save the file on this computer, make sure it plays correctly, and add it again.</translation>
    </message>
    <message>
        <source>素材の読み込みに時間がかかっています。
オンラインの素材はダウンロードに時間がかかる場合があります。</source>
        <translation>Loading the media is taking a while.
Online media may take some time to download.</translation>
    </message>
    <message>
        <source>素材の読み込みが時間内に完了しませんでした。オンラインの素材は「オフラインで使用可能」にするか、パソコンにコピーしてから、もう一度追加してください。</source>
        <translation>The media did not finish loading in time. Make online media available offline or copy it to this computer, then add it again.</translation>
    </message>
    <message>
        <source>通常のファイルではないため、素材として読み込めません。</source>
        <translation>This is not a regular file and cannot be loaded as media.</translation>
    </message>
    <message>
        <source>時刻を入力してください。</source>
        <translation>Enter a time.</translation>
    </message>
    <message>
        <source>時刻は 00:00:00.000 の形式で入力してください。</source>
        <translation>Enter the time in the form 00:00:00.000.</translation>
    </message>
    <message>
        <source>時刻には0以上の値を指定してください。</source>
        <translation>The time must be 0 or more.</translation>
    </message>
    <message>
        <source>分は0～59の範囲で入力してください。</source>
        <translation>Enter minutes from 0 to 59.</translation>
    </message>
    <message>
        <source>秒は0～59.999の範囲で入力してください。</source>
        <translation>Enter seconds from 0 to 59.999.</translation>
    </message>
    <message>
        <source>ファイル関連付けはWindowsでのみ利用できます。</source>
        <translation>File associations are available on Windows only.</translation>
    </message>
    <message>
        <source>履歴またはプロジェクトの復元完了後に、もう一度終了してください。</source>
        <translation>Close again once the history or project restore has finished.</translation>
    </message>
    <message>
        <source>保存せず終了</source>
        <translation>Quit without saving</translation>
    </message>
    <message>
        <source>カット 全</source>
        <translation>Cut All</translation>
    </message>
    <message>
        <source>カット C</source>
        <translation>Cut C</translation>
    </message>
    <message>
        <source>素材を読み込むと、ここにクリップと音声波形が表示されます</source>
        <translation>Import media to see clips and audio waveforms here</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に終了しています…</source>
        <translation>Safely stopping background work…</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に終了しています… {0}件 / {1}秒</source>
        <translation>Safely stopping background work… {0} running / {1} s</translation>
    </message>
    <message>
        <source>FFmpegが見つかりません</source>
        <translation>FFmpeg not found</translation>
    </message>
    <message>
        <source>変更が保存されていません。プロジェクトファイルを保存しますか？</source>
        <translation>Your changes have not been saved. Save the project file?</translation>
    </message>
    <message>
        <source>保存せずに終了すると、今回の変更はプロジェクトファイルには反映されません。</source>
        <translation>If you quit without saving, this session's changes will not be written to the project file.</translation>
    </message>
    <message>
        <source>検索パス（PATH）上に ffmpeg と ffprobe の両方を含むフォルダがありません。</source>
        <translation>No folder on the search path (PATH) contains both ffmpeg and ffprobe.</translation>
    </message>
    <message>
        <source>program フォルダの FFmpeg に ffmpeg と ffprobe の両方がそろっていません。</source>
        <translation>The FFmpeg in the program folder does not contain both ffmpeg and ffprobe.</translation>
    </message>
    <message>
        <source>program フォルダに配置してください。</source>
        <translation>Place them in the program folder.</translation>
    </message>
    <message>
        <source>タイムライン長: {0}</source>
        <translation>Timeline length: {0}</translation>
    </message>
    <message>
        <source>バージョン: {0} | プレビュー描画: {1} | プロキシ: {2} | 先読み: {3} | 再生処理: {4} | QML同期: {5} | タイムライン: {6} | 性能計測: {7} | 書き出しデコード: {8}</source>
        <translation>Version: {0} | Preview rendering: {1} | Proxy: {2} | Preload: {3} | Playback: {4} | QML sync: {5} | Timeline: {6} | Performance monitor: {7} | Export decoding: {8}</translation>
    </message>
    <message>
        <source>バージョン: {0} | プレビュー描画: {1} | プロキシ: {2} | 先読み: {3} | 再生処理: {4} | QML同期: {5} | </source>
        <translation>Version: {0} | Preview rendering: {1} | Proxy: {2} | Preload: {3} | Playback: {4} | QML sync: {5} | </translation>
    </message>
    <message>
        <source>タイムライン: {6} | 性能計測: {7} | 書き出しデコード: {8}</source>
        <translation>Timeline: {6} | Performance monitor: {7} | Export decoding: {8}</translation>
    </message>
    <message>
        <source>左右へドラッグして数値を変更します。Shift=微調整、Ctrl=大きく変更。右側の数値欄では従来どおり直接入力できます。</source>
        <translation>Drag left or right to change the value. Shift = fine, Ctrl = coarse. You can still type into the field on the right.</translation>
    </message>
    <message>
        <source>1280×720（16:9）</source>
        <translation>1280×720 (16:9)</translation>
    </message>
    <message>
        <source>1920×1080（16:9）</source>
        <translation>1920×1080 (16:9)</translation>
    </message>
    <message>
        <source>3840×2160（16:9・4K UHD）</source>
        <translation>3840×2160 (16:9, 4K UHD)</translation>
    </message>
    <message>
        <source>1080×1920（9:16・縦動画）</source>
        <translation>1080×1920 (9:16, vertical video)</translation>
    </message>
    <message>
        <source>2160×3840（9:16・4K縦動画）</source>
        <translation>2160×3840 (9:16, 4K vertical video)</translation>
    </message>
    <message>
        <source>720×1280（9:16・軽量）</source>
        <translation>720×1280 (9:16, light)</translation>
    </message>
    <message>
        <source>1080×1080（正方形）</source>
        <translation>1080×1080 (square)</translation>
    </message>
    <message>
        <source>854×480（軽量）</source>
        <translation>854×480 (light)</translation>
    </message>
    <message>
        <source>自動（推奨）</source>
        <translation>Automatic (recommended)</translation>
    </message>
    <message>
        <source>高精度（最大4クリップ）</source>
        <translation>High precision (up to 4 clips)</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>オフ</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>シーケンス設定を変更：{0}×{1} / {2} {3} / 音声同期精度 {4}</source>
        <translation>Change sequence settings: {0}×{1} / {2} {3} / audio sync {4}</translation>
    </message>
    <message>
        <source>標準レイアウト</source>
        <translation>Standard layout</translation>
    </message>
    <message>
        <source>縦動画用レイアウト</source>
        <translation>Vertical video layout</translation>
    </message>
    <message>
        <source>縦動画用</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>詳細設定用レイアウト</source>
        <translation>Detailed settings layout</translation>
    </message>
    <message>
        <source>詳細設定用</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>エフェクト</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>シーケンス</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>レイヤー</source>
        <translation>Layers</translation>
    </message>
    <message>
        <source>テキスト</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>キュー</source>
        <translation>Queue</translation>
    </message>
    <message>
        <source>超軽量プロキシ（480×270 / 15fps）</source>
        <translation>Ultra-light proxy (480×270 / 15 fps)</translation>
    </message>
    <message>
        <source>軽量プロキシ（640×360 / 20fps）</source>
        <translation>Light proxy (640×360 / 20 fps)</translation>
    </message>
    <message>
        <source>標準プロキシ（960×540 / 24fps）</source>
        <translation>Standard proxy (960×540 / 24 fps)</translation>
    </message>
    <message>
        <source>100%（全体表示）</source>
        <translation>100% (fit)</translation>
    </message>
    <message>
        <source>全体</source>
        <translation>Whole</translation>
    </message>
    <message>
        <source>{0}倍</source>
        <translation>{0}×</translation>
    </message>
    <message>
        <source>プロジェクト名未設定</source>
        <translation>Untitled project</translation>
    </message>
    <message>
        <source>中央をドラッグ：表示位置を移動／両端をドラッグ：再生ヘッド中心で拡大縮小／ホイール：段階ズーム</source>
        <translation>Drag the middle: move the view / drag an edge: zoom around the playhead / wheel: zoom step</translation>
    </message>
    <message>
        <source>ワークスペースレイアウトを切り替えます。</source>
        <translation>Switches the workspace layout.</translation>
    </message>
    <message>
        <source>設定パネルを非表示</source>
        <translation>Hide settings panel</translation>
    </message>
    <message>
        <source>設定パネルに表示する内容を選択します。</source>
        <translation>Chooses what the settings panel shows.</translation>
    </message>
    <message>
        <source>設定パネルの表示内容</source>
        <translation>Settings panel content</translation>
    </message>
    <message>
        <source>書き出し</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>書き出し設定を開く</source>
        <translation>Open export settings</translation>
    </message>
    <message>
        <source>現在のレイアウトを初期化</source>
        <translation>Reset current layout</translation>
    </message>
    <message>
        <source>素材を読み込んで編集を始めます</source>
        <translation>Load media to start editing</translation>
    </message>
    <message>
        <source>動画または画像をこの画面へドラッグ＆ドロップするか、下のボタンから読み込んでください。
画像だけの場合は1920×1080・30fps NDFのシーケンスを自動作成します。</source>
        <translation>Drag and drop videos or images onto this area, or load them with the button below.
With images only, a 1920×1080, 30 fps NDF sequence is created automatically.</translation>
    </message>
    <message>
        <source>動画・画像を読み込む</source>
        <translation>Load video or image</translation>
    </message>
    <message>
        <source>最近使ったプロジェクト</source>
        <translation>Recent projects</translation>
    </message>
    <message>
        <source>5秒戻る</source>
        <translation>Back 5 seconds</translation>
    </message>
    <message>
        <source>1フレーム戻る（←）</source>
        <translation>Back one frame (←)</translation>
    </message>
    <message>
        <source>再生／一時停止（Space）</source>
        <translation>Play / pause (Space)</translation>
    </message>
    <message>
        <source>1フレーム進む（→）</source>
        <translation>Forward one frame (→)</translation>
    </message>
    <message>
        <source>5秒進む</source>
        <translation>Forward 5 seconds</translation>
    </message>
    <message>
        <source>現在の再生時間です。クリックして直接入力し、Enterで移動します。
通常の入力欄と同様にCtrl+C／Ctrl+Vでコピー・貼り付けできます。</source>
        <translation>The current playback time. Click to type a time and press Enter to go there.
Copy and paste with Ctrl+C / Ctrl+V as in any input field.</translation>
    </message>
    <message>
        <source>タイムライン全体の長さです。ドラッグしてコピーできます。</source>
        <translation>The length of the whole timeline. Drag over it to copy.</translation>
    </message>
    <message>
        <source>一時的なプレビュー再生速度です。Lで速く、Jで遅くします。停止すると1倍へ戻ります。</source>
        <translation>The temporary preview playback rate. L speeds it up, J slows it down. Stopping returns to 1×.</translation>
    </message>
    <message>
        <source>現在のフレームを画像として保存（Ctrl+Shift+E）</source>
        <translation>Save the current frame as an image (Ctrl+Shift+E)</translation>
    </message>
    <message>
        <source>超軽量：起動時の既定値・低スペックPC向け
軽量：動きの確認を少し滑らかにしたい場合
標準：細部を確認しながら編集
元動画：最終画質確認向け（高負荷）

プロキシはプレビュー専用で、書き出しには常に元素材を使用します。</source>
        <translation>Ultra-light: the start-up default, for low-end PCs
Light: for slightly smoother motion checks
Standard: edit while checking details
Source video: for the final quality check (heavy)

Proxies are for the preview only; exports always use the original media.</translation>
    </message>
    <message>
        <source>プレビューの表示倍率です。書き出しサイズには影響しません。
Ctrl+ホイールでも変更できます。200%以上では中ボタンドラッグで表示位置を移動できます。</source>
        <translation>The preview zoom. It does not affect the export size.
Ctrl+wheel also changes it. At 200% or more, drag with the middle button to move the view.</translation>
    </message>
    <message>
        <source>停止中は高精細</source>
        <translation>Sharp while stopped</translation>
    </message>
    <message>
        <source>再生中は選択中のプロキシを使用し、停止・シーク完了後だけ元素材から静止画を表示します。
音声同期と書き出しには影響しません。低スペックPC向けに静止画生成は1件ずつ処理します。</source>
        <translation>Playback uses the selected proxy; only after stopping or seeking is a still shown from the original media.
Audio sync and export are not affected. Stills are made one at a time for low-end PCs.</translation>
    </message>
    <message>
        <source>プレビュー設定</source>
        <translation>Preview settings</translation>
    </message>
    <message>
        <source>品質</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>表示倍率</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>選択したクリップ上端の黄色ハンドルを左右へドラッグすると、映像・音声のフェード時間を調整できます。</source>
        <translation>Drag the yellow handles at the top of the selected clip left or right to adjust the video and audio fades.</translation>
    </message>
    <message>
        <source>選択ツール（V）</source>
        <translation>Selection tool (V)</translation>
    </message>
    <message>
        <source>カットツール（C）
長押し：通常カット／全レイヤーカットを選択</source>
        <translation>Razor tool (C)
Long press: choose single or all-layer cut</translation>
    </message>
    <message>
        <source>カットツール</source>
        <translation>Razor tool</translation>
    </message>
    <message>
        <source>全レイヤーカットツール</source>
        <translation>All-layer razor tool</translation>
    </message>
    <message>
        <source>空レイヤーを追加</source>
        <translation>Add empty layer</translation>
    </message>
    <message>
        <source>前のマーカーへ移動</source>
        <translation>Go to previous marker</translation>
    </message>
    <message>
        <source>現在位置へマーカーを追加（M）</source>
        <translation>Add a marker here (M)</translation>
    </message>
    <message>
        <source>次のマーカーへ移動</source>
        <translation>Go to next marker</translation>
    </message>
    <message>
        <source>開始点を設定（I）
長押し：I／O設定・全体選択</source>
        <translation>Set in point (I)
Long press: in/out or whole timeline</translation>
    </message>
    <message>
        <source>開始点を設定（I）</source>
        <translation>Set in point (I)</translation>
    </message>
    <message>
        <source>終了点を設定（O）</source>
        <translation>Set out point (O)</translation>
    </message>
    <message>
        <source>タイムライン全体を選択</source>
        <translation>Select the whole timeline</translation>
    </message>
    <message>
        <source>選択範囲をキューに追加</source>
        <translation>Add the range to the queue</translation>
    </message>
    <message>
        <source>現在位置へキーフレームを追加／更新
長押し：変形／音量を選択</source>
        <translation>Add or update a keyframe here
Long press: choose transform or volume</translation>
    </message>
    <message>
        <source>変形キーフレームを追加／更新</source>
        <translation>Add or update a transform keyframe</translation>
    </message>
    <message>
        <source>音量キーフレームを追加／更新</source>
        <translation>Add or update a volume keyframe</translation>
    </message>
    <message>
        <source>現在位置のキーフレームを削除
長押し：変形／音量を選択</source>
        <translation>Delete the keyframe here
Long press: choose transform or volume</translation>
    </message>
    <message>
        <source>現在位置の変形キーフレームを削除</source>
        <translation>Delete the transform keyframe here</translation>
    </message>
    <message>
        <source>現在位置の音量キーフレームを削除</source>
        <translation>Delete the volume keyframe here</translation>
    </message>
    <message>
        <source>元に戻す（Ctrl+Z）</source>
        <translation>Undo (Ctrl+Z)</translation>
    </message>
    <message>
        <source>やり直す（Ctrl+Y / Ctrl+Shift+Z）</source>
        <translation>Redo (Ctrl+Y / Ctrl+Shift+Z)</translation>
    </message>
    <message>
        <source>スナップ：クリップ端へ吸着します。Altを押している間は一時解除します。</source>
        <translation>Snap: clips stick to clip edges. Hold Alt to suspend it.</translation>
    </message>
    <message>
        <source>シーケンス設定を表示</source>
        <translation>Show sequence settings</translation>
    </message>
    <message>
        <source>タイムライン設定</source>
        <translation>Timeline settings</translation>
    </message>
    <message>
        <source>音声波形の表示振幅だけを変更します。</source>
        <translation>Changes only the displayed amplitude of audio waveforms.</translation>
    </message>
    <message>
        <source>波形</source>
        <translation>Waveform</translation>
    </message>
    <message>
        <source>空白右クリックでリップル削除</source>
        <translation>Right-click a gap to ripple delete</translation>
    </message>
    <message>
        <source>拡大中のタイムライン表示範囲を左右へ移動します。
ハンドル幅は高倍率でも差が分かるよう対数圧縮して表示します。</source>
        <translation>Moves the visible range of the zoomed timeline.
The handle width is compressed so that differences stay visible at high zoom.</translation>
    </message>
    <message>
        <source>動画を読み込んでください。</source>
        <translation>Please load a video.</translation>
    </message>
    <message>
        <source>書き出し設定</source>
        <translation>Export settings</translation>
    </message>
    <message>
        <source>ワークスペース：{0}</source>
        <translation>Workspace: {0}</translation>
    </message>
    <message>
        <source>設定パネルを表示</source>
        <translation>Show settings panel</translation>
    </message>
    <message>
        <source>設定パネルを表示すると内容を選択できます。</source>
        <translation>Show the settings panel to choose its content.</translation>
    </message>
    <message>
        <source>現在時間（総時間は狭幅表示のため省略中）です。直接入力してEnterで移動できます。</source>
        <translation>The current time (the total is hidden while the panel is narrow). Type a time and press Enter to go there.</translation>
    </message>
    <message>
        <source>基準動画を使用しない独立シーケンス</source>
        <translation>Independent sequence without a reference video</translation>
    </message>
    <message>
        <source>プリセット</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>解像度、FPS、タイムコード、背景色、静止画の既定時間をまとめて保存します。</source>
        <translation>Saves resolution, FPS, timecode, background colour and the default still duration together.</translation>
    </message>
    <message>
        <source>適用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>変更時にレイヤーも比率調整</source>
        <translation>Scale layers when the size changes</translation>
    </message>
    <message>
        <source>移動時にキャンバス枠・中央へスナップ</source>
        <translation>Snap to the canvas edges and centre when moving</translation>
    </message>
    <message>
        <source>キャンバス</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <source>タイムコード、1フレーム移動、書き出し合成の基準FPSです。</source>
        <translation>The frame rate of the timecode, single-frame steps and export compositing.</translation>
    </message>
    <message>
        <source>変更は下部の『シーケンスを適用』を押すまで反映されません。</source>
        <translation>Changes take effect only after pressing “Apply sequence” below.</translation>
    </message>
    <message>
        <source>フレームレート</source>
        <translation>Frame rate</translation>
    </message>
    <message>
        <source>DFは29.97fps／59.94fpsのみ選択できます。映像フレームは削除しません。</source>
        <translation>DF is available only at 29.97 / 59.94 fps. No video frames are dropped.</translation>
    </message>
    <message>
        <source>表示方式</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>DFはフレーム番号表示だけを調整します。実際の映像フレーム数は変わりません。</source>
        <translation>DF only adjusts the frame numbering shown. The actual number of video frames does not change.</translation>
    </message>
    <message>
        <source>タイムコード</source>
        <translation>Timecode</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>これから追加する画像クリップだけに使用します。既存クリップの長さは変わりません。</source>
        <translation>Used only for image clips added from now on. Existing clips keep their lengths.</translation>
    </message>
    <message>
        <source>既定の表示時間</source>
        <translation>Default duration</translation>
    </message>
    <message>
        <source>変更は新しく追加する画像にだけ適用されます。</source>
        <translation>Changes apply only to newly added images.</translation>
    </message>
    <message>
        <source>静止画</source>
        <translation>Still images</translation>
    </message>
    <message>
        <source>音声同期精度</source>
        <translation>Audio sync accuracy</translation>
    </message>
    <message>
        <source>同じ音声を含むクリップのプレビュー再生位置を合わせます。
クリップの配置や書き出しは変更しません。
高精度は音声マスターを含め最大4クリップまでです。</source>
        <translation>Aligns the preview playback of clips that contain the same audio.
It changes neither clip positions nor the export.
High precision covers at most 4 clips including the audio master.</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>変更はまだ適用されていません</source>
        <translation>Changes not applied yet</translation>
    </message>
    <message>
        <source>シーケンスを適用</source>
        <translation>Apply sequence</translation>
    </message>
    <message>
        <source>背景色：{0}</source>
        <translation>Background: {0}</translation>
    </message>
    <message>
        <source>DFは29.97fpsまたは59.94fpsでのみ使用できます。NDFへ戻しました。</source>
        <translation>DF works only at 29.97 or 59.94 fps. Switched back to NDF.</translation>
    </message>
    <message>
        <source>シーケンス設定を変更</source>
        <translation>Change sequence settings</translation>
    </message>
    <message>
        <source>シーケンスのFPSまたはタイムコード方式を変更しますか？

タイムコード表示とフレーム境界が変わる場合があります。</source>
        <translation>Change the sequence frame rate or timecode mode?

The timecode display and frame boundaries may change.</translation>
    </message>
    <message>
        <source>シーケンス設定を適用しました。</source>
        <translation>Sequence settings applied.</translation>
    </message>
    <message>
        <source>シーケンス未作成の状態に既存クリップがあります。</source>
        <translation>Clips exist although no sequence has been created.</translation>
    </message>
    <message>
        <source>プリセット名：</source>
        <translation>Preset name:</translation>
    </message>
    <message>
        <source>プリセット名を入力してください。</source>
        <translation>Please enter a preset name.</translation>
    </message>
    <message>
        <source>プリセットを選択</source>
        <translation>Choose a preset</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット</source>
        <translation>Sequence and still preset</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを保存</source>
        <translation>Save sequence and still preset</translation>
    </message>
    <message>
        <source>現在の設定をプリセットとして保存できません。</source>
        <translation>The current settings cannot be saved as a preset.</translation>
    </message>
    <message>
        <source>保存できるプリセットは100件までです。</source>
        <translation>At most 100 presets can be saved.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを上書き</source>
        <translation>Overwrite sequence and still preset</translation>
    </message>
    <message>
        <source>「{0}」を現在の設定で上書きしますか？</source>
        <translation>Overwrite “{0}” with the current settings?</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を保存しました。</source>
        <translation>Saved the sequence and still preset “{0}”.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを削除</source>
        <translation>Delete sequence and still preset</translation>
    </message>
    <message>
        <source>「{0}」を削除しますか？</source>
        <translation>Delete “{0}”?</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を削除しました。</source>
        <translation>Deleted the sequence and still preset “{0}”.</translation>
    </message>
    <message>
        <source>プリセットデータが壊れているため適用できません。</source>
        <translation>The preset data is damaged and cannot be applied.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を適用しました。</source>
        <translation>Applied the sequence and still preset “{0}”.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットの適用を取り消しました。</source>
        <translation>Applying the sequence and still preset was cancelled.</translation>
    </message>
    <message>
        <source>キャンバス背景色</source>
        <translation>Canvas background colour</translation>
    </message>
    <message>
        <source>GPL版機能拡張が必要です。既存の設定値は保持されます。</source>
        <translation>Requires the GPL feature extension. Existing settings are kept.</translation>
    </message>
    <message>
        <source>FFmpeg機能を確認中です。</source>
        <translation>Checking FFmpeg features.</translation>
    </message>
    <message>
        <source>標準LGPL版FFmpegの必須機能を確認できません。既存の設定値は保持されます。</source>
        <translation>The required features of the standard LGPL FFmpeg could not be confirmed. Existing settings are kept.</translation>
    </message>
    <message>
        <source>GPUプレビューとLGPL/GPL共通のFFmpeg書き出しへ反映します。</source>
        <translation>Applied to the GPU preview and to FFmpeg export with either the LGPL or the GPL engine.</translation>
    </message>
    <message>
        <source>LGPL/GPL共通のgblurで書き出します。</source>
        <translation>Exported with gblur, available in both the LGPL and the GPL engine.</translation>
    </message>
    <message>
        <source>利用可能なH.264エンコーダーなし</source>
        <translation>No H.264 encoder available</translation>
    </message>
    <message>
        <source>（システムのFFmpegが標準版と機能拡張を兼用）</source>
        <translation> (the system FFmpeg serves as both the standard engine and the extension)</translation>
    </message>
    <message>
        <source>（ハードウェアを逐次確認中）</source>
        <translation> (checking hardware one by one)</translation>
    </message>
    <message>
        <source>4点変形</source>
        <translation>Four-corner perspective</translation>
    </message>
    <message>
        <source>名称なし</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>追加機能が必要なプロジェクト</source>
        <translation>Project needs additional features</translation>
    </message>
    <message>
        <source>このプロジェクトでは、標準版に含まれない機能が使用されています。</source>
        <translation>This project uses features that the standard edition does not include.</translation>
    </message>
    <message>
        <source>{0}

設定値は変更せず保持しています。完成動画を正しく書き出すには、インストーラーからGPL版機能拡張を追加してください。</source>
        <translation>{0}

The settings are kept unchanged. To export the finished video correctly, add the GPL feature extension with the installer.</translation>
    </message>
    <message>
        <source>{0}の新規変更にはGPL版機能拡張が必要です。既存値は保持されています。</source>
        <translation>New changes to {0} require the GPL feature extension. Existing values are kept.</translation>
    </message>
    <message>
        <source>{0}に必要な標準LGPL版FFmpeg機能を確認できません。既存値は保持されています。</source>
        <translation>The standard LGPL FFmpeg features needed for {0} could not be confirmed. Existing values are kept.</translation>
    </message>
    <message>
        <source>LGPL／GPL FFmpegの機能を実機確認中…</source>
        <translation>Testing the LGPL/GPL FFmpeg features on this machine…</translation>
    </message>
    <message>
        <source>FFmpeg能力監査に失敗しました。</source>
        <translation>The FFmpeg capability audit failed.</translation>
    </message>
    <message>
        <source>FFmpeg機能監査に失敗: {0}</source>
        <translation>FFmpeg feature audit failed: {0}</translation>
    </message>
    <message>
        <source>表示される組み合わせは、選択した固定出力形式で短い実処理試験に成功したものだけです。</source>
        <translation>Only combinations that passed a short real test in the selected fixed output format are shown.</translation>
    </message>
    <message>
        <source>H.264＋AAC。Web配布向けの標準形式です。</source>
        <translation>H.264 + AAC. The standard format for web distribution.</translation>
    </message>
    <message>
        <source>ProRes 422＋24-bit PCM。編集受け渡し用の大容量形式です。</source>
        <translation>ProRes 422 + 24-bit PCM. A large format for handing over to editing.</translation>
    </message>
    <message>
        <source>FFV1＋FLAC。可逆マスター用で、非常に大きな空き容量が必要です。</source>
        <translation>FFV1 + FLAC. For lossless masters; needs a great deal of free space.</translation>
    </message>
    <message>
        <source>libx264＋AAC。検証済みGPL版機能拡張が必要です。</source>
        <translation>libx264 + AAC. Requires the verified GPL feature extension.</translation>
    </message>
    <message>
        <source>libx265＋AAC。検証済みGPL版機能拡張が必要です。</source>
        <translation>libx265 + AAC. Requires the verified GPL feature extension.</translation>
    </message>
    <message>
        <source>例：video_edited</source>
        <translation>e.g. video_edited</translation>
    </message>
    <message>
        <source>{0}ではエンコーダー「{1}」を使用できません。</source>
        <translation>The encoder “{1}” cannot be used with {0}.</translation>
    </message>
    <message>
        <source>選択したエンコーダー {0} は実処理試験に合格していません。</source>
        <translation>The selected encoder {0} has not passed a real test.</translation>
    </message>
    <message>
        <source>FFmpegの機能を実機確認中です。完了後にもう一度書き出してください。</source>
        <translation>FFmpeg features are being tested on this machine. Export again once the test has finished.</translation>
    </message>
    <message>
        <source>FFmpegの能力情報を取得できませんでした。</source>
        <translation>The FFmpeg capability information could not be obtained.</translation>
    </message>
    <message>
        <source>選択されたFFmpegエンジンで実機利用できるH.264エンコーダーがありません。</source>
        <translation>The selected FFmpeg engine has no H.264 encoder that works on this machine.</translation>
    </message>
    <message>
        <source>選択されたFFmpegエンジンの実行ファイルを確認できません。</source>
        <translation>The executables of the selected FFmpeg engine could not be confirmed.</translation>
    </message>
    <message>
        <source>GPL版機能拡張が必要です</source>
        <translation>GPL feature extension required</translation>
    </message>
    <message>
        <source>{0}による書き出しには、検証済みGPL版機能拡張が必要です。

インストーラーから機能拡張を追加するか、別のエンコーダーを選択してください。

詳細: {1}</source>
        <translation>Exporting with {0} requires the verified GPL feature extension.

Add the extension with the installer or choose another encoder.

Details: {1}</translation>
    </message>
    <message>
        <source>書き出しエンジン</source>
        <translation>Export engine</translation>
    </message>
    <message>
        <source>CPU H.264／HEVCエンコード</source>
        <translation>CPU H.264/HEVC encoding</translation>
    </message>
    <message>
        <source>この書き出しにはGPL版機能拡張が必要です。</source>
        <translation>This export requires the GPL feature extension.</translation>
    </message>
    <message>
        <source>使用中の機能:
</source>
        <translation>Features in use:
</translation>
    </message>
    <message>
        <source>

インストーラーから機能拡張を追加するか、書き出しをキャンセルしてください。</source>
        <translation>

Add the extension with the installer or cancel the export.</translation>
    </message>
    <message>
        <source>書き出しエンジンを使用できません</source>
        <translation>Export engine unavailable</translation>
    </message>
    <message>
        <source>書き出しに使用できるFFmpegエンジンがありません。</source>
        <translation>No FFmpeg engine can be used for the export.</translation>
    </message>
    <message>
        <source>書き出しエンジンの事前選択が失われました。</source>
        <translation>The preselected export engine was lost.</translation>
    </message>
    <message>
        <source>選択済みのLGPL版 ffmpeg.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>The selected LGPL ffmpeg.exe was not found. The export was stopped. Repair the FFmpeg setup and try again.</translation>
    </message>
    <message>
        <source>選択済みのLGPL版 ffprobe.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>The selected LGPL ffprobe.exe was not found. The export was stopped. Repair the FFmpeg setup and try again.</translation>
    </message>
    <message>
        <source>選択済みのGPL版 ffmpeg.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>The selected GPL ffmpeg.exe was not found. The export was stopped. Repair the FFmpeg setup and try again.</translation>
    </message>
    <message>
        <source>選択済みのGPL版 ffprobe.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>The selected GPL ffprobe.exe was not found. The export was stopped. Repair the FFmpeg setup and try again.</translation>
    </message>
    <message>
        <source>映像IN</source>
        <translation>Video fade in</translation>
    </message>
    <message>
        <source>映像OUT</source>
        <translation>Video fade out</translation>
    </message>
    <message>
        <source>音量IN</source>
        <translation>Volume fade in</translation>
    </message>
    <message>
        <source>音量OUT</source>
        <translation>Volume fade out</translation>
    </message>
    <message>
        <source>マーカー {0}</source>
        <translation>Marker {0}</translation>
    </message>
    <message>
        <source> / {0}クリップ</source>
        <translation> / {0} clips</translation>
    </message>
    <message>
        <source>取得失敗</source>
        <translation>failed to read</translation>
    </message>
    <message>
        <source>この版では旧 .velmora / .nvproj プロジェクトを開けません。
新しい .velprj 形式でプロジェクトを作成してください。</source>
        <translation>This version cannot open old .velmora / .nvproj projects.
Please create the project in the new .velprj format.</translation>
    </message>
    <message>
        <source>動画・画像からシーケンスを作成</source>
        <translation>Create a sequence from videos and images</translation>
    </message>
    <message>
        <source>動画・画像 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm *.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>Videos and images (*.mp4 *.mov *.m4v *.mkv *.avi *.webm *.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>読み込みエラー</source>
        <translation>Load error</translation>
    </message>
    <message>
        <source>シーケンス未作成</source>
        <translation>No sequence yet</translation>
    </message>
    <message>
        <source>新規プロジェクトでは、最初に動画または画像を読み込んでください。</source>
        <translation>In a new project, load a video or an image first.</translation>
    </message>
    <message>
        <source>対応する動画ファイルを指定してください。</source>
        <translation>Please choose a supported video file.</translation>
    </message>
    <message>
        <source>別の動画を解析中です。追加素材は完了後に読み込みます。</source>
        <translation>Another video is being analysed. The added media will be loaded when it is done.</translation>
    </message>
    <message>
        <source>追加素材の解析が完了してから別の動画を開いてください。</source>
        <translation>Open another video after the added media have been analysed.</translation>
    </message>
    <message>
        <source>動画情報を解析しています…</source>
        <translation>Analysing video information…</translation>
    </message>
    <message>
        <source>オンラインファイルの取得を待って、最新の状態を確認しています…</source>
        <translation>Waiting for the online file and checking its latest state…</translation>
    </message>
    <message>
        <source>最初の動画クリップを作成できませんでした。</source>
        <translation>The first video clip could not be created.</translation>
    </message>
    <message>
        <source>読み込み完了。最初の動画も通常クリップとして削除・移動できます。</source>
        <translation>Loaded. The first video can also be deleted or moved like any clip.</translation>
    </message>
    <message numerus="yes">
        <source>待機していた素材 {0}件も追加していません。</source>
        <translation>
            <numerusform>The {0} waiting media file was not added either.</numerusform>
            <numerusform>The {0} waiting media files were not added either.</numerusform>
        </translation>
    </message>
    <message>
        <source>基準素材を解析できないため、保存済みの編集状態をオフラインで復元します。</source>
        <translation>The reference media cannot be analysed, so the saved edit is restored offline.</translation>
    </message>
    <message>
        <source>解析エラー</source>
        <translation>Analysis error</translation>
    </message>
    <message numerus="yes">
        <source>素材解析中のため、{0}件を安全に待機しています。</source>
        <translation>
            <numerusform>Media are being analysed; {0} file is waiting safely.</numerusform>
            <numerusform>Media are being analysed; {0} files are waiting safely.</numerusform>
        </translation>
    </message>
    <message>
        <source>シーケンスへ連結できない素材を省略しました：{0}</source>
        <translation>Skipped media that cannot join the sequence: {0}</translation>
    </message>
    <message>
        <source>未対応ファイルを省略しました：{0}</source>
        <translation>Skipped unsupported file: {0}</translation>
    </message>
    <message>
        <source>ffprobe が見つかりません。</source>
        <translation>ffprobe was not found.</translation>
    </message>
    <message>
        <source>素材を解析しています：{0}</source>
        <translation>Analysing media: {0}</translation>
    </message>
    <message>
        <source>素材の追加を省略しました：{0} / {1}</source>
        <translation>Skipped adding media: {0} / {1}</translation>
    </message>
    <message>
        <source>素材の内容が変わったため、最新の状態をもう一度確認しています：{0}</source>
        <translation>The media changed; checking its latest state again: {0}</translation>
    </message>
    <message>
        <source>素材ファイルを読み込めません。</source>
        <translation>The media file cannot be read.</translation>
    </message>
    <message>
        <source>素材解析を省略しました：{0} / {1}</source>
        <translation>Skipped media analysis: {0} / {1}</translation>
    </message>
    <message>
        <source>素材が記録上の長さより前で終わっています：{0}（記録 {1} ms / 読み取れるのは {2} ms まで）</source>
        <translation>The media file ends before its recorded length: {0} (recorded {1} ms / readable up to {2} ms)</translation>
    </message>
    <message>
        <source>素材を読み込み中</source>
        <translation>Loading media</translation>
    </message>
    <message>
        <source>素材の読み込みをキャンセルしました。</source>
        <translation>Loading the media was cancelled.</translation>
    </message>
    <message>
        <source>素材取得を中止し、保存済みの編集状態をオフラインで復元します。</source>
        <translation>Stopped fetching the media; the saved edit is restored offline.</translation>
    </message>
    <message>
        <source>変更された素材を読み込み直しています。完了後にもう一度再生してください。</source>
        <translation>Changed media are being reloaded. Please play again when this is done.</translation>
    </message>
    <message>
        <source>動画クリップを追加</source>
        <translation>Add video clip</translation>
    </message>
    <message>
        <source>音声クリップを追加</source>
        <translation>Add audio clip</translation>
    </message>
    <message>
        <source>動画を末尾に連結</source>
        <translation>Append video to the end</translation>
    </message>
    <message>
        <source>末尾に連結しました：{0} / {1} ～ {2}</source>
        <translation>Appended to the end: {0} / {1} – {2}</translation>
    </message>
    <message>
        <source>画像エラー</source>
        <translation>Image error</translation>
    </message>
    <message>
        <source>画像を読み込めませんでした。</source>
        <translation>The image could not be read.</translation>
    </message>
    <message>
        <source>シーケンス作成エラー</source>
        <translation>Sequence creation error</translation>
    </message>
    <message>
        <source>シーケンス情報のないクリップが存在するため、画像シーケンスを作成できません。</source>
        <translation>Clips without sequence information exist, so an image sequence cannot be created.</translation>
    </message>
    <message>
        <source>画像クリップを追加</source>
        <translation>Add image clip</translation>
    </message>
    <message>
        <source>画像レイヤーを作成できませんでした。</source>
        <translation>The image layer could not be created.</translation>
    </message>
    <message>
        <source>画像シーケンスを作成しました：{0}×{1} / {2} {3}</source>
        <translation>Image sequence created: {0}×{1} / {2} {3}</translation>
    </message>
    <message>
        <source>音声波形を生成できませんでした。</source>
        <translation>The audio waveform could not be generated.</translation>
    </message>
    <message>
        <source>サムネイルを生成できませんでした。</source>
        <translation>The thumbnail could not be generated.</translation>
    </message>
    <message>
        <source>高精細静止画を生成できませんでした。</source>
        <translation>The high-resolution still could not be generated.</translation>
    </message>
    <message>
        <source>通常のファイルではないため読み込めません：{0}</source>
        <translation>Not a regular file, so it cannot be loaded: {0}</translation>
    </message>
    <message>
        <source>尺が大きく異なります：旧素材 {0}秒 / 候補 {1}秒</source>
        <translation>The duration differs greatly: old media {0} s / candidate {1} s</translation>
    </message>
    <message>
        <source>解像度が大きく異なります：旧素材 {0}×{1} / 候補 {2}×{3}</source>
        <translation>The resolution differs greatly: old media {0}×{1} / candidate {2}×{3}</translation>
    </message>
    <message>
        <source>音声ストリーム数が異なります：旧素材 {0} / 候補 {1}</source>
        <translation>The number of audio streams differs: old media {0} / candidate {1}</translation>
    </message>
    <message>
        <source>{0}とエンコーダー「{1}」の組み合わせは定義されていません。</source>
        <translation>The combination of {0} and the encoder “{1}” is not defined.</translation>
    </message>
    <message>
        <source>標準LGPL版で実機利用できるH.264エンコーダーがありません。FFmpeg機能確認の完了を待つか、環境を確認してください。</source>
        <translation>No H.264 encoder of the standard LGPL build works on this computer. Wait for the FFmpeg capability check to finish, or check your environment.</translation>
    </message>
    <message>
        <source>選択したエンコーダー {0} は、このFFmpegでは利用できません。</source>
        <translation>The selected encoder {0} is not available in this FFmpeg.</translation>
    </message>
    <message>
        <source>{0}の固定プロファイル設定が失われました。</source>
        <translation>The fixed profile settings of {0} were lost.</translation>
    </message>
    <message>
        <source>エンコーダーオプションが未定義です: {0}</source>
        <translation>Encoder options are not defined: {0}</translation>
    </message>
    <message>
        <source>動画情報がありません。</source>
        <translation>There is no video information.</translation>
    </message>
    <message>
        <source>素材情報を確認しているため、まだ正確に書き出せません。

確認中: {0}
解析が完了してから、もう一度書き出してください。</source>
        <translation>Media information is still being checked, so the export cannot be accurate yet.

Checking: {0}
Please export again after the analysis has finished.</translation>
    </message>
    <message>
        <source>書き出し前の安全検査で問題を検出しました。

{0}</source>
        <translation>The safety check before export found problems.

{0}</translation>
    </message>
    <message>
        <source>キャンバスサイズが安全範囲外です: {0}×{1}</source>
        <translation>Canvas size is outside the safe range: {0}×{1}</translation>
    </message>
    <message>
        <source>キャンバスの総画素数が大きすぎます: {0}×{1}</source>
        <translation>The canvas has too many pixels: {0}×{1}</translation>
    </message>
    <message>
        <source>残す区間が不正です: {0} ～ {1}</source>
        <translation>Invalid range to keep: {0} – {1}</translation>
    </message>
    <message>
        <source>{0}: 素材の使用範囲が現在の素材尺を超えています （素材 {1} ms / 使用 {2}～{3} ms）。</source>
        <translation>{0}: The used part of the media exceeds its current length (media {1} ms / used {2}–{3} ms).</translation>
    </message>
    <message>
        <source>{0}: 素材の使用範囲が不正です。</source>
        <translation>{0}: The used range of the media is invalid.</translation>
    </message>
    <message>
        <source>素材長 {0} ms / 使用 {1} ～ {2} ms</source>
        <translation>Media length {0} ms / used {1}–{2} ms</translation>
    </message>
    <message>
        <source>{0}: クロップ後の表示範囲が小さすぎます。</source>
        <translation>{0}: The visible area after cropping is too small.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 位置またはサイズが数値ではありません。</source>
        <translation>{0} / current value: Position or size is not a number.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 素材全体サイズ {2} が安全範囲外です。</source>
        <translation>{0} / current value: The full media size {2} is outside the safe range.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 回転角度が不正です。</source>
        <translation>{0} / current value: Invalid rotation angle.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 不透明度が0～100%の範囲外です。</source>
        <translation>{0} / current value: Opacity is outside 0–100%.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 位置またはサイズが数値ではありません。</source>
        <translation>{0} / keyframe {1}: Position or size is not a number.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 素材全体サイズ {2} が安全範囲外です。</source>
        <translation>{0} / keyframe {1}: The full media size {2} is outside the safe range.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 回転角度が不正です。</source>
        <translation>{0} / keyframe {1}: Invalid rotation angle.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 不透明度が0～100%の範囲外です。</source>
        <translation>{0} / keyframe {1}: Opacity is outside 0–100%.</translation>
    </message>
    <message>
        <source>素材の内容が変更されたため、最新情報を確認しています。

{0}

解析が完了してから、もう一度書き出してください。</source>
        <translation>Media files have changed, so their latest information is being checked.

{0}

Please export again after the analysis has finished.</translation>
    </message>
    <message>
        <source>読み込めない素材があるため、書き出しを開始しませんでした。

{0}

素材を再リンクしてから、もう一度書き出してください。</source>
        <translation>The export was not started because some media cannot be read.

{0}

Please relink the media and export again.</translation>
    </message>
    <message>
        <source>標準 MP4</source>
        <translation>Standard MP4</translation>
    </message>
    <message>
        <source>高品質 MOV</source>
        <translation>High-quality MOV</translation>
    </message>
    <message>
        <source>可逆マスター MKV</source>
        <translation>Lossless master MKV</translation>
    </message>
    <message>
        <source>CPU / libx264（H.264・GPL）</source>
        <translation>CPU / libx264 (H.264, GPL)</translation>
    </message>
    <message>
        <source>CPU / libx265（HEVC・GPL）</source>
        <translation>CPU / libx265 (HEVC, GPL)</translation>
    </message>
    <message>
        <source>FFV1（可逆）</source>
        <translation>FFV1 (lossless)</translation>
    </message>
    <message>
        <source>CPU H.264 MP4（GPL）</source>
        <translation>CPU H.264 MP4 (GPL)</translation>
    </message>
    <message>
        <source>CPU HEVC MP4（GPL）</source>
        <translation>CPU HEVC MP4 (GPL)</translation>
    </message>
    <message>
        <source>標準（シーケンスの解像度・推奨）</source>
        <translation>Standard (sequence resolution, recommended)</translation>
    </message>
    <message>
        <source>720p（HD・推奨）</source>
        <translation>720p (HD, recommended)</translation>
    </message>
    <message>
        <source>1080p（フルHD）</source>
        <translation>1080p (Full HD)</translation>
    </message>
    <message>
        <source>2160p（4K UHD）</source>
        <translation>2160p (4K UHD)</translation>
    </message>
    <message>
        <source>480p（SD・軽量）</source>
        <translation>480p (SD, light)</translation>
    </message>
    <message>
        <source>シーケンスの解像度（高画質）</source>
        <translation>Sequence resolution (high quality)</translation>
    </message>
    <message>
        <source>カスタム</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>シーケンスの解像度を維持する標準設定です。奇数寸法は動画互換性のため最大1px補完します。</source>
        <translation>Standard settings that keep the sequence resolution. Odd dimensions are padded by up to 1 px for video compatibility.</translation>
    </message>
    <message>
        <source>画質、処理負荷、ファイル容量のバランスを重視した標準設定です。</source>
        <translation>Standard settings balancing quality, processing load and file size.</translation>
    </message>
    <message>
        <source>フルHDで細部を維持したい場合の設定です。</source>
        <translation>Settings for keeping detail in Full HD.</translation>
    </message>
    <message>
        <source>4K UHDで書き出します。低解像度シーケンスではアップスケールになります。</source>
        <translation>Exports in 4K UHD. Lower-resolution sequences are upscaled.</translation>
    </message>
    <message>
        <source>処理負荷とファイル容量を抑える軽量設定です。</source>
        <translation>Light settings that keep processing load and file size low.</translation>
    </message>
    <message>
        <source>シーケンスの解像度を維持し、再圧縮による劣化を抑えます。</source>
        <translation>Keeps the sequence resolution and limits loss from recompression.</translation>
    </message>
    <message>
        <source>解像度、画質またはビットレートなどを個別に指定できます。</source>
        <translation>Set resolution, quality, bitrate and more individually.</translation>
    </message>
    <message>
        <source>テキストの描画領域が大きすぎます。文字数または枠の幅を調整してください。</source>
        <translation>The text area is too large. Shorten the text or reduce the box width.</translation>
    </message>
    <message>
        <source>テキストの描画領域が大きすぎます。枠のサイズを調整してください。</source>
        <translation>The text area is too large. Adjust the size of the box.</translation>
    </message>
    <message>
        <source>テキスト画像を保存できませんでした。</source>
        <translation>The text image could not be saved.</translation>
    </message>
    <message>
        <source>テキスト画像の準備処理が応答しなくなりました。</source>
        <translation>Preparing the text image stopped responding.</translation>
    </message>
    <message>
        <source>テキスト画像の準備が制限時間内に完了しませんでした。</source>
        <translation>Preparing the text image did not finish in time.</translation>
    </message>
    <message>
        <source>図形PNGを保存できませんでした: {0}</source>
        <translation>The shape PNG could not be saved: {0}</translation>
    </message>
    <message>
        <source>EXEにシェーダーが含まれていません: {0}</source>
        <translation>The program does not contain the shaders: {0}</translation>
    </message>
    <message>
        <source>クロマキープレビュー用シェーダーをコンパイルできませんでした。</source>
        <translation>The shaders for the chroma key preview could not be compiled.</translation>
    </message>
    <message>
        <source>Qtランタイムを再インストールし、シェーダーツール（qsb）が利用できることを確認してください。</source>
        <translation>Reinstall the Qt runtime and make sure its shader tool (qsb) is available.</translation>
    </message>
    <message>
        <source>テキストのプレビュー画像を保存できませんでした。</source>
        <translation>The text preview image could not be saved.</translation>
    </message>
    <message>
        <source>長方形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>角丸長方形</source>
        <translation>Rounded rectangle</translation>
    </message>
    <message>
        <source>楕円</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>直線</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>矢印</source>
        <translation>Arrow</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>クリップ</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>素材</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>タイムライン</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>View</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>動画を現在位置へ追加…</source>
        <translation>Add video at current position…</translation>
    </message>
    <message>
        <source>画像を追加…</source>
        <translation>Add image…</translation>
    </message>
    <message>
        <source>SRT字幕を読み込む…</source>
        <translation>Import SRT subtitles…</translation>
    </message>
    <message>
        <source>エフェクト設定を選択</source>
        <translation>Select effect settings</translation>
    </message>
    <message>
        <source>テキストを選択</source>
        <translation>Select text</translation>
    </message>
    <message>
        <source>ホイール</source>
        <translation>wheel</translation>
    </message>
    <message>
        <source>横ホイール</source>
        <translation>horizontal wheel</translation>
    </message>
    <message>
        <source>中ボタンドラッグ</source>
        <translation>middle-button drag</translation>
    </message>
    <message>
        <source>中ボタンダブルクリック</source>
        <translation>middle-button double click</translation>
    </message>
    <message>
        <source>新規プロジェクト</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>プロジェクトを開く…</source>
        <translation>Open project…</translation>
    </message>
    <message>
        <source>名前を付けて保存…</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>現在フレームを画像として保存…</source>
        <translation>Save current frame as image…</translation>
    </message>
    <message>
        <source>クリップをカット</source>
        <translation>Cut clips</translation>
    </message>
    <message>
        <source>クリップをコピー</source>
        <translation>Copy clips</translation>
    </message>
    <message>
        <source>再生ヘッド位置に貼り付け</source>
        <translation>Paste at playhead</translation>
    </message>
    <message>
        <source>エフェクトのみをコピー</source>
        <translation>Copy effects only</translation>
    </message>
    <message>
        <source>選択クリップへエフェクトのみ貼り付け</source>
        <translation>Paste effects only to selected clips</translation>
    </message>
    <message>
        <source>設定を保存できませんでした。</source>
        <translation>Could not save the settings.</translation>
    </message>
    <message>
        <source>・</source>
        <translation>, </translation>
    </message>
    <message>
        <source>エフェクトをコピーするクリップを選択してください。</source>
        <translation>Select a clip to copy effects from.</translation>
    </message>
    <message>
        <source>選択クリップには指定したエフェクトがありません。</source>
        <translation>The selected clip does not have the requested effect.</translation>
    </message>
    <message>
        <source>「{0}」の{1}をコピーしました。</source>
        <translation>Copied {1} of “{0}”.</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraエフェクトがありません。</source>
        <translation>There are no Velmora effects to paste.</translation>
    </message>
    <message>
        <source>クリップボードに指定したエフェクトがありません。</source>
        <translation>The clipboard does not hold the requested effect.</translation>
    </message>
    <message>
        <source>エフェクトの貼り付け先クリップを選択してください。</source>
        <translation>Select the clips to paste the effects onto.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して貼り付けます。</source>
        <translation>Pasting without the {0} locked clip(s).</translation>
    </message>
    <message>
        <source>{0}クリップへ{1}を貼り付け</source>
        <translation>Paste {1} to {0} clip(s)</translation>
    </message>
    <message>
        <source>{0}クリップへ{1}を貼り付けました。</source>
        <translation>Pasted {1} to {0} clip(s).</translation>
    </message>
    <message>
        <source>選択クリップに適用できるエフェクトがないか、設定値がすでに同じです。</source>
        <translation>No effect applies to the selected clips, or their settings are already the same.</translation>
    </message>
    <message>
        <source>エフェクトプリセット</source>
        <translation>Effect preset</translation>
    </message>
    <message>
        <source>適用可能なエフェクト設定がありません。</source>
        <translation>There are no effect settings to apply.</translation>
    </message>
    <message>
        <source>プリセットの適用先クリップを選択してください。</source>
        <translation>Select the clips to apply the preset to.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して適用します。</source>
        <translation>Applying without the {0} locked clip(s).</translation>
    </message>
    <message>
        <source>{0}クリップへエフェクトプリセット「{1}」を適用</source>
        <translation>Apply effect preset “{1}” to {0} clip(s)</translation>
    </message>
    <message>
        <source>{0}クリップへエフェクトプリセット「{1}」を適用しました。</source>
        <translation>Applied effect preset “{1}” to {0} clip(s).</translation>
    </message>
    <message>
        <source>選択クリップに適用できる設定がないか、設定値がすでに同じです。</source>
        <translation>No setting applies to the selected clips, or their settings are already the same.</translation>
    </message>
    <message>
        <source>プリセットにするクリップを選択してください。</source>
        <translation>Select a clip to make a preset from.</translation>
    </message>
    <message>
        <source>選択クリップには保存可能なエフェクトがありません。</source>
        <translation>The selected clip has no effects that can be saved.</translation>
    </message>
    <message>
        <source>{0} エフェクト</source>
        <translation>{0} effects</translation>
    </message>
    <message>
        <source>エフェクトプリセットを保存</source>
        <translation>Save effect preset</translation>
    </message>
    <message>
        <source>エフェクトプリセットを上書き</source>
        <translation>Overwrite effect preset</translation>
    </message>
    <message>
        <source>エフェクトプリセットを削除</source>
        <translation>Delete effect preset</translation>
    </message>
    <message>
        <source>エフェクトプリセット「{0}」を保存しました（{1}）。</source>
        <translation>Saved effect preset “{0}” ({1}).</translation>
    </message>
    <message>
        <source>エフェクトプリセット「{0}」を削除しました。</source>
        <translation>Deleted effect preset “{0}”.</translation>
    </message>
    <message>
        <source>基本変形（位置・サイズ・回転・反転・アンカー）</source>
        <translation>Basic transform (position, size, rotation, flip, anchor)</translation>
    </message>
    <message>
        <source>図形スタイル</source>
        <translation>Shape style</translation>
    </message>
    <message>
        <source>不透明度・映像フェード</source>
        <translation>Opacity and video fades</translation>
    </message>
    <message>
        <source>音量・音声フェード</source>
        <translation>Volume and audio fades</translation>
    </message>
    <message>
        <source>色温度・色かぶり</source>
        <translation>Temperature and tint</translation>
    </message>
    <message>
        <source>選択項目を削除</source>
        <translation>Delete selected item</translation>
    </message>
    <message>
        <source>タイムライン／再生</source>
        <translation>Timeline / playback</translation>
    </message>
    <message>
        <source>再生／一時停止</source>
        <translation>Play / pause</translation>
    </message>
    <message>
        <source>再生速度を下げる</source>
        <translation>Decrease playback speed</translation>
    </message>
    <message>
        <source>再生速度を上げる</source>
        <translation>Increase playback speed</translation>
    </message>
    <message>
        <source>1フレーム戻る</source>
        <translation>Back 1 frame</translation>
    </message>
    <message>
        <source>1フレーム進む</source>
        <translation>Forward 1 frame</translation>
    </message>
    <message>
        <source>5フレーム戻る</source>
        <translation>Back 5 frames</translation>
    </message>
    <message>
        <source>5フレーム進む</source>
        <translation>Forward 5 frames</translation>
    </message>
    <message>
        <source>タイムラインの先頭へ移動</source>
        <translation>Go to timeline start</translation>
    </message>
    <message>
        <source>タイムラインの末尾へ移動</source>
        <translation>Go to timeline end</translation>
    </message>
    <message>
        <source>前の編集点へ移動</source>
        <translation>Go to previous edit point</translation>
    </message>
    <message>
        <source>次の編集点へ移動</source>
        <translation>Go to next edit point</translation>
    </message>
    <message>
        <source>現在位置を開始点に設定</source>
        <translation>Set current position as in point</translation>
    </message>
    <message>
        <source>現在位置を終了点に設定</source>
        <translation>Set current position as out point</translation>
    </message>
    <message>
        <source>選択ツール</source>
        <translation>Select tool</translation>
    </message>
    <message>
        <source>現在位置へマーカーを追加</source>
        <translation>Add marker at current position</translation>
    </message>
    <message>
        <source>最寄りのマーカーを削除</source>
        <translation>Delete nearest marker</translation>
    </message>
    <message>
        <source>再生ヘッドで選択を分割</source>
        <translation>Split selection at playhead</translation>
    </message>
    <message>
        <source>再生ヘッドで全レイヤーを分割</source>
        <translation>Split all layers at playhead</translation>
    </message>
    <message>
        <source>タイムラインを1段階拡大</source>
        <translation>Zoom timeline in one step</translation>
    </message>
    <message>
        <source>タイムラインを1段階縮小</source>
        <translation>Zoom timeline out one step</translation>
    </message>
    <message>
        <source>タイムライン全体を表示</source>
        <translation>Show whole timeline</translation>
    </message>
    <message>
        <source>表示範囲を左へ移動</source>
        <translation>Move view left</translation>
    </message>
    <message>
        <source>表示範囲を右へ移動</source>
        <translation>Move view right</translation>
    </message>
    <message>
        <source>表示／選択</source>
        <translation>View / select</translation>
    </message>
    <message>
        <source>エフェクトを選択</source>
        <translation>Select effects</translation>
    </message>
    <message>
        <source>シーケンスを選択</source>
        <translation>Select sequence</translation>
    </message>
    <message>
        <source>レイヤーを選択</source>
        <translation>Select layers</translation>
    </message>
    <message>
        <source>キューを選択</source>
        <translation>Select queue</translation>
    </message>
    <message>
        <source>選択中のマーカー名を変更</source>
        <translation>Rename selected marker</translation>
    </message>
    <message>
        <source>選択中のレイヤー名を変更</source>
        <translation>Rename selected layer</translation>
    </message>
    <message>
        <source>場面別のキー操作</source>
        <translation>Keys in context</translation>
    </message>
    <message>
        <source>現在時間欄の入力位置へ移動</source>
        <translation>Go to the time typed in the current time field</translation>
    </message>
    <message>
        <source>クロップを確定</source>
        <translation>Confirm crop</translation>
    </message>
    <message>
        <source>クロップをキャンセル</source>
        <translation>Cancel crop</translation>
    </message>
    <message>
        <source>テキスト編集を確定</source>
        <translation>Confirm text editing</translation>
    </message>
    <message>
        <source>テキスト編集をキャンセル</source>
        <translation>Cancel text editing</translation>
    </message>
    <message>
        <source>タイムラインのマウス操作</source>
        <translation>Timeline mouse actions</translation>
    </message>
    <message>
        <source>ポインター位置を中心に拡大／縮小</source>
        <translation>Zoom in / out around the pointer</translation>
    </message>
    <message>
        <source>表示範囲を左右へ移動</source>
        <translation>Move view left or right</translation>
    </message>
    <message>
        <source>表示範囲をすばやく左右へ移動</source>
        <translation>Move view quickly left or right</translation>
    </message>
    <message>
        <source>下部ナビゲーション上で段階ズーム</source>
        <translation>Step zoom over the bottom navigator</translation>
    </message>
    <message>
        <source>下部ナビゲーション中央をドラッグして移動、両端をドラッグして拡大／縮小</source>
        <translation>Drag the middle of the bottom navigator to move, drag its ends to zoom</translation>
    </message>
    <message>
        <source>プレビューのマウス操作</source>
        <translation>Preview mouse actions</translation>
    </message>
    <message>
        <source>プレビューを拡大／縮小</source>
        <translation>Zoom preview in / out</translation>
    </message>
    <message>
        <source>拡大中のプレビュー表示位置を移動</source>
        <translation>Move the zoomed preview</translation>
    </message>
    <message>
        <source>プレビュー表示位置を中央へ戻す</source>
        <translation>Centre the preview again</translation>
    </message>
    <message>
        <source>サポート・診断（性能計測ON時のみ）</source>
        <translation>Support and diagnostics (only with performance measurement on)</translation>
    </message>
    <message>
        <source>操作の引っかかりを記録（性能計測ON時）</source>
        <translation>Record an interaction hitch (performance measurement on)</translation>
    </message>
    <message>
        <source>{0}

プレビューとタイムラインを中心に構成した動画編集ツールです。</source>
        <translation>{0}

A video editor built around the preview and the timeline.</translation>
    </message>
    <message>
        <source>ユーザープリセット</source>
        <translation>User presets</translation>
    </message>
    <message>
        <source>バックアップを書き出す…</source>
        <translation>Export backup…</translation>
    </message>
    <message>
        <source>バックアップを読み込む…</source>
        <translation>Import backup…</translation>
    </message>
    <message>
        <source>現在の再生ヘッド位置の合成結果をPNGまたはJPEGで保存します</source>
        <translation>Saves the composited image at the playhead as PNG or JPEG</translation>
    </message>
    <message>
        <source>選択中のクリップをクリップボードへ移し、タイムラインから削除します</source>
        <translation>Moves the selected clips to the clipboard and removes them from the timeline</translation>
    </message>
    <message>
        <source>選択中のクリップを属性・キーフレーム・相対位置ごとコピーします</source>
        <translation>Copies the selected clips with their properties, keyframes and relative positions</translation>
    </message>
    <message>
        <source>コピーしたクリップ群の先頭を再生ヘッド位置に合わせて貼り付けます</source>
        <translation>Pastes the copied clips with their start at the playhead</translation>
    </message>
    <message>
        <source>主選択クリップの基本変形・クロップ・4点変形・不透明度・音量・カラー調整・背景ぼかしをコピーします</source>
        <translation>Copies transform, crop, corner pin, opacity, volume, colour adjustments and background blur of the primary selected clip</translation>
    </message>
    <message>
        <source>コピーしたエフェクトを選択中の全クリップへ貼り付けます</source>
        <translation>Pastes the copied effects to all selected clips</translation>
    </message>
    <message>
        <source>分割位置はクリップの内側に指定してください。</source>
        <translation>Place the split point inside the clip.</translation>
    </message>
    <message>
        <source>クリップを分割</source>
        <translation>Split clip</translation>
    </message>
    <message>
        <source>{0}クリップを一括分割</source>
        <translation>Split {0} clips</translation>
    </message>
    <message>
        <source>クリップを分割しました：{0}</source>
        <translation>Clip split: {0}</translation>
    </message>
    <message>
        <source>{0}クリップを {1} で分割しました。</source>
        <translation>Split {0} clips at {1}.</translation>
    </message>
    <message>
        <source>再生ヘッド位置を通るクリップがありません。</source>
        <translation>No clip crosses the playhead.</translation>
    </message>
    <message>
        <source>クリップ分割</source>
        <translation>Split Clip</translation>
    </message>
    <message>
        <source>タイムライン上のクリップを選択してください。</source>
        <translation>Select a clip on the timeline.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して削除します。</source>
        <translation>Deleting without the {0} clips on locked layers.</translation>
    </message>
    <message>
        <source>{0}クリップを削除</source>
        <translation>Delete {0} clips</translation>
    </message>
    <message>
        <source>レイヤーを削除</source>
        <translation>Delete layer</translation>
    </message>
    <message>
        <source>レイヤーを削除（素材 {0}件を含む）</source>
        <translation>Delete layer (including {0} items)</translation>
    </message>
    <message>
        <source>レイヤー「{0}」と、その中の素材 {1}件を削除します。
よろしいですか？</source>
        <translation>The layer “{0}” and its {1} items will be deleted.
Continue?</translation>
    </message>
    <message>
        <source>タイムライン上でレイヤーをドラッグ並べ替え</source>
        <translation>Reorder layers by dragging on the timeline</translation>
    </message>
    <message>
        <source>レイヤーパネルでレイヤー順を変更</source>
        <translation>Change layer order in the layer panel</translation>
    </message>
    <message>
        <source>ロック中のレイヤーがあるため、レイヤー順の変更を中止しました。</source>
        <translation>The layer order was not changed because a layer is locked.</translation>
    </message>
    <message>
        <source>レイヤーの音声を切替</source>
        <translation>Toggle layer audio</translation>
    </message>
    <message>
        <source>レイヤー内の全クリップ音声をON</source>
        <translation>Turn on audio of all clips in the layer</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>ペースト</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>すべて</source>
        <translation>All</translation>
    </message>
    <message>
        <source>エフェクトをコピー</source>
        <translation>Copy effects</translation>
    </message>
    <message>
        <source>エフェクトを貼り付け</source>
        <translation>Paste effects</translation>
    </message>
    <message>
        <source>図形設定を開く</source>
        <translation>Open shape settings</translation>
    </message>
    <message>
        <source>グリーンをキー色に設定</source>
        <translation>Use green as key colour</translation>
    </message>
    <message>
        <source>ブルーをキー色に設定</source>
        <translation>Use blue as key colour</translation>
    </message>
    <message>
        <source>カスタム色を選択…</source>
        <translation>Choose custom colour…</translation>
    </message>
    <message>
        <source>詳細設定</source>
        <translation>Advanced settings</translation>
    </message>
    <message>
        <source>回転・反転</source>
        <translation>Rotate / Flip</translation>
    </message>
    <message>
        <source>左へ90°回転</source>
        <translation>Rotate 90° left</translation>
    </message>
    <message>
        <source>右へ90°回転</source>
        <translation>Rotate 90° right</translation>
    </message>
    <message>
        <source>アンカーポイントを中央に戻す</source>
        <translation>Reset anchor point to centre</translation>
    </message>
    <message>
        <source>写真モーションを解除</source>
        <translation>Remove photo motion</translation>
    </message>
    <message>
        <source>写真のズーム・パン（Ken Burns）</source>
        <translation>Photo zoom and pan (Ken Burns)</translation>
    </message>
    <message>
        <source>ターゲットレイヤーに設定</source>
        <translation>Set as target layer</translation>
    </message>
    <message>
        <source>このレイヤー内の音声をすべてON（{0}件）</source>
        <translation>Turn on all audio in this layer ({0})</translation>
    </message>
    <message>
        <source>レイヤーの{0}を切り替えました。</source>
        <translation>Layer {0} toggled.</translation>
    </message>
    <message>
        <source>レイヤーの映像を切替</source>
        <translation>Toggle layer video</translation>
    </message>
    <message>
        <source>レイヤー「{0}」の音声と波形を{1}件復帰しました。</source>
        <translation>Restored audio and waveforms of {1} clips on layer “{0}”.</translation>
    </message>
    <message>
        <source>レイヤーの音声を切り替えました。</source>
        <translation>Layer audio toggled.</translation>
    </message>
    <message>
        <source>レイヤー「{0}」にある{1}件のクリップ音声をすべてONにします。
よろしいですか？</source>
        <translation>The audio of all {1} clips on layer “{0}” will be turned on.
Continue?</translation>
    </message>
    <message>
        <source>レイヤー「{0}」では、音声のある{1}件のクリップがすべて個別にOFFです。</source>
        <translation>On layer “{0}”, all {1} clips with audio have their own audio turned off.</translation>
    </message>
    <message>
        <source>旧バージョンでレイヤー全体をOFFにした設定が残っている可能性があります。
音声と波形をまとめて復帰する場合は、全クリップの音声をONにしてください。</source>
        <translation>This may be left over from a layer turned off in an older version.
To restore audio and waveforms together, turn on the audio of all clips.</translation>
    </message>
    <message>
        <source>全クリップの音声をON</source>
        <translation>Turn on audio of all clips</translation>
    </message>
    <message>
        <source>個別設定を保持してレイヤーだけON</source>
        <translation>Keep clip settings, turn on layer only</translation>
    </message>
    <message>
        <source>{0}：長押しで切替。端／再生ヘッドへ吸着し、Altで一時解除します。</source>
        <translation>{0}: hold to switch. Snaps to edges and the playhead; hold Alt to release.</translation>
    </message>
    <message>
        <source>選択ツール：再生ヘッドもクリップ端へ吸着します。</source>
        <translation>Select tool: the playhead also snaps to clip edges.</translation>
    </message>
    <message>
        <source>（C）
長押し：通常カット／全レイヤーカットを選択</source>
        <translation> (C)
Hold: choose single or all-layer cut</translation>
    </message>
    <message>
        <source>テキスト書式をコピー</source>
        <translation>Copy text style</translation>
    </message>
    <message>
        <source>主選択テキストのフォント・文字サイズ・文字色・背景・揃えだけをコピーします</source>
        <translation>Copies only font, size, colour, background and alignment of the primary selected text</translation>
    </message>
    <message>
        <source>選択テキストへ書式を貼り付け</source>
        <translation>Paste style to selected text</translation>
    </message>
    <message>
        <source>コピーした書式を選択中の全テキストクリップへ1回のUndo履歴として貼り付けます</source>
        <translation>Pastes the copied style to all selected text clips as one undo step</translation>
    </message>
    <message>
        <source>クリップのリップル削除（一時停止中）</source>
        <translation>Ripple delete clips (paused)</translation>
    </message>
    <message>
        <source>安全性を優先し、クリップ選択からのリップル削除は一時停止しています。空白上の右クリックをご利用ください。</source>
        <translation>For safety, ripple delete from a clip selection is paused. Right-click on a gap instead.</translation>
    </message>
    <message>
        <source>動画を末尾に連結…</source>
        <translation>Append video to the end…</translation>
    </message>
    <message>
        <source>音声を追加…</source>
        <translation>Add audio…</translation>
    </message>
    <message>
        <source>テキストを追加</source>
        <translation>Add text</translation>
    </message>
    <message>
        <source>カラーマットを追加</source>
        <translation>Add colour matte</translation>
    </message>
    <message>
        <source>図形を追加</source>
        <translation>Add shape</translation>
    </message>
    <message>
        <source>選択クリップを削除</source>
        <translation>Delete selected clips</translation>
    </message>
    <message>
        <source>選択したオフライン素材を再リンク…</source>
        <translation>Relink selected offline media…</translation>
    </message>
    <message>
        <source>フォルダーからオフライン素材を検索・一括再リンク…</source>
        <translation>Search a folder for offline media and relink all…</translation>
    </message>
    <message>
        <source>選択素材をキャンバスにフィット</source>
        <translation>Fit selected media to canvas</translation>
    </message>
    <message>
        <source>クロップをリセット</source>
        <translation>Reset crop</translation>
    </message>
    <message>
        <source>4点変形をリセット</source>
        <translation>Reset corner pin</translation>
    </message>
    <message>
        <source>シーケンス設定を選択</source>
        <translation>Select sequence settings</translation>
    </message>
    <message>
        <source>キャンバス設定を選択</source>
        <translation>Select canvas settings</translation>
    </message>
    <message>
        <source>フレームレート／タイムコードを選択</source>
        <translation>Select frame rate / timecode</translation>
    </message>
    <message>
        <source>レイヤーを追加</source>
        <translation>Add layer</translation>
    </message>
    <message>
        <source>ワークスペース</source>
        <translation>Workspace</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>書き出し設定…</source>
        <translation>Export settings…</translation>
    </message>
    <message>
        <source>キューの書き出し設定…</source>
        <translation>Queue export settings…</translation>
    </message>
    <message>
        <source>キューを空にする</source>
        <translation>Clear queue</translation>
    </message>
    <message>
        <source>クイックスタート</source>
        <translation>Quick start</translation>
    </message>
    <message>
        <source>ショートカット一覧</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>公式の使い方ページ</source>
        <translation>Official how-to page</translation>
    </message>
    <message>
        <source>サポートページ</source>
        <translation>Support page</translation>
    </message>
    <message>
        <source>ストレージ使用量と整理…</source>
        <translation>Storage usage and clean-up…</translation>
    </message>
    <message>
        <source>現在のセッションログを開く</source>
        <translation>Open current session log</translation>
    </message>
    <message>
        <source>診断情報をコピー</source>
        <translation>Copy diagnostics</translation>
    </message>
    <message>
        <source>更新を確認…</source>
        <translation>Check for updates…</translation>
    </message>
    <message>
        <source>更新確認の設定…</source>
        <translation>Update check settings…</translation>
    </message>
    <message>
        <source>起動時に更新を確認</source>
        <translation>Check for updates at start-up</translation>
    </message>
    <message>
        <source>.velprjをVelmoraへ関連付ける…</source>
        <translation>Associate .velprj with Velmora…</translation>
    </message>
    <message>
        <source>.velprjの関連付けを解除…</source>
        <translation>Remove the .velprj association…</translation>
    </message>
    <message>
        <source>Velmoraについて</source>
        <translation>About Velmora</translation>
    </message>
    <message>
        <source>・{0}</source>
        <translation>• {0}</translation>
    </message>
    <message>
        <source>不正な予定フレームレートです: {0}</source>
        <translation>Invalid expected frame rate: {0}</translation>
    </message>
    <message>
        <source>予定フレームレートは正の値である必要があります: {0}</source>
        <translation>The expected frame rate must be positive: {0}</translation>
    </message>
    <message>
        <source>ffprobe JSONのルートがオブジェクトではありません</source>
        <translation>The root of the ffprobe JSON is not an object</translation>
    </message>
    <message>
        <source>ffprobe JSONにコンテナ情報がありません</source>
        <translation>The ffprobe JSON has no container information</translation>
    </message>
    <message>
        <source>コンテナ形式を取得できません</source>
        <translation>Cannot read the container format</translation>
    </message>
    <message>
        <source>ffprobe JSONにストリーム情報がありません</source>
        <translation>The ffprobe JSON has no stream information</translation>
    </message>
    <message>
        <source>ストリーム番号を取得できません</source>
        <translation>Cannot read the stream index</translation>
    </message>
    <message>
        <source>ストリーム{0}のcodec/time_baseを取得できません</source>
        <translation>Cannot read codec/time_base of stream {0}</translation>
    </message>
    <message>
        <source>映像ストリーム{0}のpix_fmtを取得できません</source>
        <translation>Cannot read pix_fmt of video stream {0}</translation>
    </message>
    <message>
        <source>映像ストリームを取得できません</source>
        <translation>Cannot find a video stream</translation>
    </message>
    <message>
        <source>チャンク互換性を検査するffprobeが設定されていません。</source>
        <translation>No ffprobe is set up to check the chunks.</translation>
    </message>
    <message>
        <source>チャンクの互換性検査に失敗しました: {0}</source>
        <translation>Checking the chunk failed: {0}</translation>
    </message>
    <message>
        <source>ffprobeがチャンクを確認できませんでした。</source>
        <translation>ffprobe could not read the file.</translation>
    </message>
    <message>
        <source>コンテナのstart_timeを取得できません</source>
        <translation>Cannot read the container start_time</translation>
    </message>
    <message>
        <source>コンテナstart_time: {0}ms (許容 ±{1}ms)</source>
        <translation>Container start_time: {0}ms (allowed ±{1}ms)</translation>
    </message>
    <message>
        <source>コンテナのdurationを取得できません</source>
        <translation>Cannot read the container duration</translation>
    </message>
    <message>
        <source>コンテナduration: 予定{0}ms / 実際{1}ms (許容 ±{2}ms)</source>
        <translation>Container duration: expected {0}ms / actual {1}ms (allowed ±{2}ms)</translation>
    </message>
    <message>
        <source>{0}ストリーム{1}</source>
        <translation>{0} stream {1}</translation>
    </message>
    <message>
        <source>{0}のstart_timeを取得できません</source>
        <translation>Cannot read the start_time of {0}</translation>
    </message>
    <message>
        <source>{0} start_time: {1}ms (許容 ±{2}ms)</source>
        <translation>{0} start_time: {1}ms (allowed ±{2}ms)</translation>
    </message>
    <message>
        <source>{0}のdurationを取得できません</source>
        <translation>Cannot read the duration of {0}</translation>
    </message>
    <message>
        <source>{0} duration: 予定{1}ms / 実際{2}ms (許容 ±{3}ms)</source>
        <translation>{0} duration: expected {1}ms / actual {2}ms (allowed ±{3}ms)</translation>
    </message>
    <message>
        <source>{0}ストリームがありません</source>
        <translation>There is no {0} stream</translation>
    </message>
    <message>
        <source>映像</source>
        <translation>video</translation>
    </message>
    <message>
        <source>音声</source>
        <translation>audio</translation>
    </message>
    <message>
        <source>長さ検査: {0} / 許容 ±{1}ms</source>
        <translation>Length check: {0} / allowed ±{1}ms</translation>
    </message>
    <message>
        <source>コンテナ: 予定 {0} / 実際 {1}</source>
        <translation>Container: expected {0} / actual {1}</translation>
    </message>
    <message>
        <source>拡張子: 予定 {0} / 実際 {1}</source>
        <translation>Extension: expected {0} / actual {1}</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>映像コーデック</source>
        <translation>Video codec</translation>
    </message>
    <message>
        <source>音声コーデック</source>
        <translation>Audio codec</translation>
    </message>
    <message>
        <source>ピクセル形式</source>
        <translation>Pixel format</translation>
    </message>
    <message>
        <source>{0}: 予定 {1} / 実際 {2}</source>
        <translation>{0}: expected {1} / actual {2}</translation>
    </message>
    <message>
        <source>フレームレート: 検証する映像ストリームがありません</source>
        <translation>Frame rate: no video stream to check</translation>
    </message>
    <message>
        <source>フレームレート（映像{0}）: 予定 {1} / 実際 avg_frame_rate={2}</source>
        <translation>Frame rate (video {0}): expected {1} / actual avg_frame_rate={2}</translation>
    </message>
    <message>
        <source>フレームレート（映像{0}）: 予定 {1} / 実際 {2} / 許容 ±{3} fps</source>
        <translation>Frame rate (video {0}): expected {1} / actual {2} / allowed ±{3} fps</translation>
    </message>
    <message>
        <source>書き出し後のプロファイル検査で不一致を検出しました。</source>
        <translation>The profile check after export found mismatches.</translation>
    </message>
    <message>
        <source>書き出し後のプロファイル検査に失敗しました: {0}</source>
        <translation>The profile check after export failed: {0}</translation>
    </message>
    <message>
        <source>ffprobeが出力形式を確認できませんでした。</source>
        <translation>ffprobe could not check the output format.</translation>
    </message>
    <message>
        <source>プロファイル検査: </source>
        <translation>Profile check: </translation>
    </message>
    <message>
        <source>書き出しプロファイルを検証するffprobeが設定されていません。</source>
        <translation>No ffprobe is set up to check the export profile.</translation>
    </message>
    <message>
        <source>書き出し完了ファイルが見つからないため、保存先を変更しませんでした。</source>
        <translation>The finished export file was not found, so the destination was not changed.</translation>
    </message>
    <message>
        <source>書き出し完了ファイルを保存先へ確定できませんでした。既存のファイルは変更していません。</source>
        <translation>The export file could not be committed to the destination. The existing file was not changed.</translation>
    </message>
    <message>
        <source>デコード経路: {0}</source>
        <translation>Decode path: {0}</translation>
    </message>
    <message>
        <source>書き出し後の長さ検査に失敗しました: {0}</source>
        <translation>The length check after export failed: {0}</translation>
    </message>
    <message>
        <source>書き出し後の長さ検査で不一致を検出しました。</source>
        <translation>The length check after export found mismatches.</translation>
    </message>
    <message>
        <source>不完全な動画として扱い、設定または素材のタイムスタンプを確認してください。</source>
        <translation>The video is treated as incomplete. Check the settings or the timestamps of the sources.</translation>
    </message>
    <message>
        <source>全映像・音声検査の進捗停止を検出したため、1回だけ再試行します。</source>
        <translation>The full video/audio check stopped progressing; retrying once.</translation>
    </message>
    <message>
        <source>全映像・音声検査の進捗停止が再試行後も続きました。</source>
        <translation>The full video/audio check still did not progress after the retry.</translation>
    </message>
    <message>
        <source>書き出しファイルの検査をキャンセルしました。</source>
        <translation>The check of the export file was cancelled.</translation>
    </message>
    <message>
        <source>FFmpeg終了コード: {0}</source>
        <translation>FFmpeg exit code: {0}</translation>
    </message>
    <message>
        <source>書き出しファイルの全映像・音声検査に失敗しました。不完全な出力ファイルは削除します。</source>
        <translation>The full video/audio check of the export file failed. The incomplete output file will be deleted.</translation>
    </message>
    <message>
        <source>全映像・音声検査: 完了（{0}秒）</source>
        <translation>Full video/audio check: done ({0} s)</translation>
    </message>
    <message>
        <source>書き出しコマンドの保存先を安全な一時ファイルへ切り替えられませんでした。</source>
        <translation>The export command's destination could not be switched to a safe temporary file.</translation>
    </message>
    <message>
        <source>{0}で失敗したため、{1}で自動再試行します。</source>
        <translation>{0} failed; retrying automatically with {1}.</translation>
    </message>
    <message>
        <source>{0}の進捗停止を検出しました。同じ処理を1回だけ再試行します。</source>
        <translation>{0} stopped progressing. Retrying the same work once.</translation>
    </message>
    <message>
        <source>{0} (進捗停止後の再試行 1/1)</source>
        <translation>{0} (retry after stall 1/1)</translation>
    </message>
    <message>
        <source>FFmpegの進捗停止が1回の再試行後も続いたため、書き出しを中止しました。</source>
        <translation>FFmpeg still did not progress after one retry, so the export was stopped.</translation>
    </message>
    <message>
        <source>FFmpegを停止できなかったため、書き出しを中止しました。</source>
        <translation>FFmpeg could not be stopped, so the export was abandoned.</translation>
    </message>
    <message>
        <source>FFmpegが終了コード{0}で終了しました。</source>
        <translation>FFmpeg exited with code {0}.</translation>
    </message>
    <message>
        <source>この書き出しは色調補正／背景ぼかし／ドロップシャドウのFFmpegフィルターが同時に多数生成され、安全メモリ上限を超えます。</source>
        <translation>This export creates too many FFmpeg colour, background blur and drop shadow filters at once and exceeds the safe memory limit.</translation>
    </message>
    <message>
        <source>色調補正: {0} ノード</source>
        <translation>Colour adjustment: {0} nodes</translation>
    </message>
    <message>
        <source>ぼかし系エフェクト: {0} ノード</source>
        <translation>Blur effects: {0} nodes</translation>
    </message>
    <message>
        <source>安全側推定: {0} MiB （上限 1024 MiB）</source>
        <translation>Cautious estimate: {0} MiB (limit 1024 MiB)</translation>
    </message>
    <message>
        <source>OSの応答停止を防ぐため開始しませんでした。書き出し範囲を分けるか、該当エフェクトを減らしてください。</source>
        <translation>Not started, to keep the system responsive. Split the export range or reduce these effects.</translation>
    </message>
    <message>
        <source>フィルタースクリプトを書き込めませんでした: {0}</source>
        <translation>Could not write the filter script: {0}</translation>
    </message>
    <message>
        <source>書き出しに必要なシーケンス情報がありません。</source>
        <translation>The sequence information needed for export is missing.</translation>
    </message>
    <message>
        <source>書き出す素材がありません。</source>
        <translation>There is nothing to export.</translation>
    </message>
    <message>
        <source>書き出し形式とエンコーダーの固定計画が一致しません。</source>
        <translation>The export format does not match the fixed encoder plan.</translation>
    </message>
    <message>
        <source>書き出し範囲が1フレーム未満です。範囲を1フレーム以上に広げてください。</source>
        <translation>The export range is shorter than one frame. Widen it to at least one frame.</translation>
    </message>
    <message>
        <source>プロジェクトが変更されたため、書き出しを中止しました。</source>
        <translation>The project changed, so the export was stopped.</translation>
    </message>
    <message>
        <source>書き出す素材ファイルを読み込めません: {0}</source>
        <translation>Cannot read the source file: {0}</translation>
    </message>
    <message>
        <source>書き出し先フォルダーのパスに制御文字が含まれているため、書き出せません。</source>
        <translation>The destination folder's path contains a control character, so the export cannot run.</translation>
    </message>
    <message>
        <source>回転するテキストの描画領域が大きすぎます。枠のサイズを調整してください。</source>
        <translation>The drawing area of the rotating text is too large. Adjust the box size.</translation>
    </message>
    <message>
        <source>書き出しをキャンセルしました。</source>
        <translation>The export was cancelled.</translation>
    </message>
    <message>
        <source>映像ストリーム数が1ではありません: {0}</source>
        <translation>The number of video streams is not 1: {0}</translation>
    </message>
    <message>
        <source>映像フレーム数の検査結果がチャンク数と一致しません: {0}/{1}</source>
        <translation>The video frame count results do not match the number of chunks: {0}/{1}</translation>
    </message>
    <message>
        <source>映像concatリストを読み込めません: {0}</source>
        <translation>Cannot read the video concat list: {0}</translation>
    </message>
    <message>
        <source>映像concatリストを更新できません: {0}</source>
        <translation>Cannot update the video concat list: {0}</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式のconcat入力数が2ではありません: {0}</source>
        <translation>The MP4 audio sidecar method does not have 2 concat inputs: {0}</translation>
    </message>
    <message>
        <source>映像concatリストが不明です。</source>
        <translation>The video concat list is unknown.</translation>
    </message>
    <message>
        <source>ffprobeのextradataを16進データとして解釈できません</source>
        <translation>The extradata from ffprobe cannot be read as hexadecimal data</translation>
    </message>
    <message>
        <source>concat demuxerの-iに入力パスがありません</source>
        <translation>The -i of the concat demuxer has no input path</translation>
    </message>
    <message>
        <source>concat demuxerの入力リストを特定できません</source>
        <translation>The input list of the concat demuxer cannot be determined</translation>
    </message>
    <message>
        <source>concat demuxerの入力リストが絶対パスではありません</source>
        <translation>The input list of the concat demuxer is not an absolute path</translation>
    </message>
    <message>
        <source>ffprobeから有効な映像nb_framesを取得できません</source>
        <translation>No valid video nb_frames can be obtained from ffprobe</translation>
    </message>
    <message>
        <source>映像フレーム数から長さを求めるフレームレートが不正です</source>
        <translation>The frame rate for computing the length from the video frame count is invalid</translation>
    </message>
    <message>
        <source>映像concatリストを確認できません</source>
        <translation>The video concat list cannot be found</translation>
    </message>
    <message>
        <source>チャンク出力パスが設定されていません</source>
        <translation>A chunk output path is not set</translation>
    </message>
    <message>
        <source>映像concatリストが検査済みチャンクの並びと一致しないため書き換えません</source>
        <translation>The video concat list does not match the verified chunks, so it is not rewritten</translation>
    </message>
    <message>
        <source>映像フレーム数が不正です</source>
        <translation>The video frame count is invalid</translation>
    </message>
    <message>
        <source>映像フレーム数から算出したチャンク長が不正です</source>
        <translation>The chunk length computed from the video frame count is invalid</translation>
    </message>
    <message>
        <source>MP4音声sidecarの設定が一部のチャンクにしかありません</source>
        <translation>Only some chunks have an MP4 audio sidecar</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の出力コンテナがMP4ではありません</source>
        <translation>The output container of the MP4 audio sidecar method is not MP4</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終音声がAACではありません</source>
        <translation>The final audio of the MP4 audio sidecar method is not AAC</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終映像がstream-copyではありません</source>
        <translation>The final video of the MP4 audio sidecar method is not a stream copy</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終音声コマンドがAACではありません</source>
        <translation>The final audio command of the MP4 audio sidecar method is not AAC</translation>
    </message>
    <message>
        <source>MP4の映像と音声が同じconcatリストを参照しています</source>
        <translation>The MP4 video and audio refer to the same concat list</translation>
    </message>
    <message>
        <source>予定フレームレートが設定されていません。</source>
        <translation>The planned frame rate is not set.</translation>
    </message>
    <message>
        <source>チャンクの互換性を確認するffprobeが設定されていないため、安全な最終結合を開始できません。</source>
        <translation>ffprobe, which checks chunk compatibility, is not set up, so the safe final join cannot start.</translation>
    </message>
    <message>
        <source>チャンク {0}/{1}</source>
        <translation>Chunk {0}/{1}</translation>
    </message>
    <message>
        <source>ハードウェアデコードを外し、同じチャンクを再試行します。</source>
        <translation>Retrying the same chunk without hardware decoding.</translation>
    </message>
    <message>
        <source>{0}の進捗停止を検出しました。チャンク {1} を1回だけ再試行します。</source>
        <translation>{0} stopped progressing. Retrying chunk {1} once.</translation>
    </message>
    <message>
        <source>{0}（進捗停止後の再試行 1/1）</source>
        <translation>{0} (retry after stalled progress 1/1)</translation>
    </message>
    <message>
        <source>FFmpegの進捗停止が1回の再試行後も続いたため、チャンク {0}/{1} を中止しました。</source>
        <translation>FFmpeg still made no progress after one retry, so chunk {0}/{1} was stopped.</translation>
    </message>
    <message>
        <source>エンコーダーのメモリ確保失敗を検出しました。チャンクだけを再起動します。</source>
        <translation>The encoder failed to allocate memory. Restarting only the chunk.</translation>
    </message>
    <message>
        <source>長時間安定モードのチャンク {0}/{1} で失敗しました。

{2}</source>
        <translation>Long-duration stable mode failed at chunk {0}/{1}.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の出力ファイルを確認できません。</source>
        <translation>Cannot verify the output file of chunk {0}/{1}.</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の音声sidecarを確認できません。</source>
        <translation>Cannot verify the audio sidecar of chunk {0}/{1}.</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の互換性を確認できませんでした。

{2}</source>
        <translation>Could not verify the compatibility of chunk {0}/{1}.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} のフレームレートが予定と一致しません。
映像の速度または音声同期が崩れる可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>The frame rate of chunk {0}/{1} does not match the plan.
The video speed or audio sync could break, so the final join will not start.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の映像フレーム数を確認できません。
コンテナ音声の長さで映像の結合位置がずれる可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>Cannot verify the video frame count of chunk {0}/{1}.
The length of the container audio could shift the video join points, so the final join will not start.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の長さまたは開始位置が予定と一致しません。
破損の可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>The length or start position of chunk {0}/{1} does not match the plan.
It may be damaged, so the final join will not start.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の映像・音声形式が先頭チャンクと一致しません。
破損の可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>The video/audio format of chunk {0}/{1} does not match the first chunk.
It may be damaged, so the final join will not start.

{2}</translation>
    </message>
    <message>
        <source>検査済みチャンクの合計時間が書き出し予定時間と一致しません。
予定: {0} / チャンク合計: {1} / 許容: ±{2}ms
不完全な動画になる可能性があるため、最終結合は開始しません。</source>
        <translation>The total duration of the checked chunks does not match the planned export duration.
Planned: {0} / Chunk total: {1} / Tolerance: ±{2}ms
The video could be incomplete, so the final join will not start.</translation>
    </message>
    <message>
        <source>MP4映像concatの予定フレームレートが不明です。</source>
        <translation>The planned frame rate for the MP4 video concat is unknown.</translation>
    </message>
    <message>
        <source>分割ファイルを最終出力へ結合しています。</source>
        <translation>Joining the chunk files into the final output.</translation>
    </message>
    <message>
        <source>最終結合の進捗停止を検出したため、1回だけ再試行します。</source>
        <translation>The final join stopped progressing; retrying once.</translation>
    </message>
    <message>
        <source>最終結合の進捗停止が1回の再試行後も続いたため、処理を中止しました。</source>
        <translation>The final join still made no progress after one retry, so processing was stopped.</translation>
    </message>
    <message>
        <source>最終結合が終了コード{0}で終了しました。</source>
        <translation>The final join exited with code {0}.</translation>
    </message>
    <message>
        <source>書き出し計画ファイルを書き込めません: {0}</source>
        <translation>Cannot write the export plan file: {0}</translation>
    </message>
    <message>
        <source>長時間安定モードの退避エンコーダーが途中で変化しました。</source>
        <translation>The fallback encoder of long-duration stable mode changed partway through.</translation>
    </message>
    <message>
        <source>長時間安定モードのエンコーダーが途中で変化しました。</source>
        <translation>The encoder of long-duration stable mode changed partway through.</translation>
    </message>
    <message>
        <source>MP4音声sidecarの計画数が映像チャンク数と一致しません。</source>
        <translation>The number of planned MP4 audio sidecars does not match the number of video chunks.</translation>
    </message>
    <message>
        <source>書き出し形式の最終結合方式を安全に実行できません。</source>
        <translation>The final join method for this export format cannot be run safely.</translation>
    </message>
    <message>
        <source>ストリーム{0}のextradata_sizeが不正です</source>
        <translation>The extradata_size of stream {0} is invalid</translation>
    </message>
    <message>
        <source>ストリーム{0}のextradataを完全に取得できません ({1}/{2} bytes)</source>
        <translation>Cannot read the complete extradata of stream {0} ({1}/{2} bytes)</translation>
    </message>
    <message>
        <source>最終出力と検査済みチャンク合計の長さが一致しません。</source>
        <translation>The length of the final output does not match the total of the checked chunks.</translation>
    </message>
    <message>
        <source>チャンク合計: {0} / 最終出力: {1} / 許容: ±{2}ms</source>
        <translation>Chunk total: {0} / Final output: {1} / Tolerance: ±{2}ms</translation>
    </message>
    <message>
        <source> / チャンク合計: {0}</source>
        <translation> / Chunk total: {0}</translation>
    </message>
    <message>
        <source>映像ストリーム{0}: avg_frame_rate={1}</source>
        <translation>Video stream {0}: avg_frame_rate={1}</translation>
    </message>
    <message>
        <source>映像ストリーム{0}: 予定 {1} / 実際 {2} / 許容 ±{3} fps</source>
        <translation>Video stream {0}: planned {1} / actual {2} / tolerance ±{3} fps</translation>
    </message>
    <message>
        <source>予定フレームレートを検証する映像ストリームがありません。</source>
        <translation>There is no video stream to check the planned frame rate against.</translation>
    </message>
    <message>
        <source>フレームレート検査で不一致を検出しました。</source>
        <translation>The frame rate check found a mismatch.</translation>
    </message>
    <message>
        <source>フレームレート検査: 予定 {0} / 実際 {1} / 許容 ±{2} fps</source>
        <translation>Frame rate check: planned {0} / actual {1} / tolerance ±{2} fps</translation>
    </message>
    <message>
        <source>適応分割後も書き出しコマンドがWindowsの安全上限に近づいています。

範囲: {0} ～ {1}
コマンド長: {2}文字 / 入力数: {3}
この範囲はこれ以上安全に分割できません。重なっている素材数を減らすか、書き出し範囲を分けてください。</source>
        <translation>Even after adaptive splitting, the export command is close to the Windows safety limit.

Range: {0} – {1}
Command length: {2} characters / Inputs: {3}
This range cannot be split any further safely. Reduce the number of overlapping media or split the export range.</translation>
    </message>
    <message>
        <source>MP4の検査済み映像長をconcatリストに設定できません。

{0}</source>
        <translation>Cannot set the checked MP4 video lengths in the concat list.

{0}</translation>
    </message>
    <message>
        <source>MP4の検査済み映像長をconcatリストに設定できません。
音声コンテナの長さによる映像PTSのずれを避けるため、最終結合は開始しません。

{0}</source>
        <translation>Cannot set the checked MP4 video lengths in the concat list.
To avoid video PTS shifts caused by the audio container length, the final join will not start.

{0}</translation>
    </message>
    <message>
        <source>長時間安定モード: 分割レンダリング</source>
        <translation>Long-duration stable mode: chunked rendering</translation>
    </message>
    <message>
        <source>分割レンダリング</source>
        <translation>Chunked rendering</translation>
    </message>
    <message>
        <source>ソフトウェアデコード</source>
        <translation>Software decoding</translation>
    </message>
    <message>
        <source>ソフトウェアデコード再試行</source>
        <translation>Software decoding retry</translation>
    </message>
    <message>
        <source>QSVセッション再起動後の再試行</source>
        <translation>Retry after restarting the QSV session</translation>
    </message>
    <message>
        <source>最終結合（映像は再エンコードしません）</source>
        <translation>Final join (video is not re-encoded)</translation>
    </message>
    <message>
        <source>最終結合（進捗停止後の再試行 1/1）</source>
        <translation>Final join (retry after stalled progress 1/1)</translation>
    </message>
    <message>
        <source>映像と音声を処理しています</source>
        <translation>Processing video and audio</translation>
    </message>
    <message>
        <source>処理経路を切り替えて再試行しています</source>
        <translation>Switching the processing path and retrying</translation>
    </message>
    <message>
        <source>進捗停止を検出したため、同じ処理を1回だけ再試行しています</source>
        <translation>Progress stalled; retrying the same work once</translation>
    </message>
    <message>
        <source>出力ファイルを検証しています</source>
        <translation>Verifying the output file</translation>
    </message>
    <message>
        <source>プレビュー再生速度：{0}×（Jで遅く／Lで速く）</source>
        <translation>Preview playback rate: {0}× (J slower / L faster)</translation>
    </message>
    <message>
        <source>プレビュー再生速度は1×です。</source>
        <translation>The preview playback rate is 1×.</translation>
    </message>
    <message>
        <source>一時停止（Space） / プレビュー {0}×（J／L）</source>
        <translation>Pause (Space) / preview {0}× (J/L)</translation>
    </message>
    <message>
        <source>再生／一時停止（Space） / 倍速：J／L</source>
        <translation>Play/pause (Space) / speed: J/L</translation>
    </message>
    <message>
        <source>プレビュー再生エラー: {0}</source>
        <translation>Preview playback error: {0}</translation>
    </message>
    <message>
        <source>時刻入力エラー</source>
        <translation>Time entry error</translation>
    </message>
    <message>
        <source>タイムラインの長さを超えています。
{0}</source>
        <translation>The time is beyond the length of the timeline.
{0}</translation>
    </message>
    <message>
        <source>カラーマットを作成できませんでした。</source>
        <translation>Could not create the colour matte.</translation>
    </message>
    <message>
        <source>図形レイヤーを作成できませんでした。</source>
        <translation>Could not create the shape layer.</translation>
    </message>
    <message>
        <source>テキストクリップを追加</source>
        <translation>Add text clip</translation>
    </message>
    <message>
        <source>カラーマット</source>
        <translation>Colour matte</translation>
    </message>
    <message>
        <source>カラーマット色</source>
        <translation>Colour matte colour</translation>
    </message>
    <message>
        <source>キャンバス設定を変更</source>
        <translation>Change canvas settings</translation>
    </message>
    <message>
        <source>長方形を追加</source>
        <translation>Add rectangle</translation>
    </message>
    <message>
        <source>角丸長方形を追加</source>
        <translation>Add rounded rectangle</translation>
    </message>
    <message>
        <source>楕円を追加</source>
        <translation>Add ellipse</translation>
    </message>
    <message>
        <source>直線を追加</source>
        <translation>Add line</translation>
    </message>
    <message>
        <source>矢印を追加</source>
        <translation>Add arrow</translation>
    </message>
    <message>
        <source>図形</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>合成動画を追加</source>
        <translation>Add overlay video</translation>
    </message>
    <message>
        <source>音声を追加</source>
        <translation>Add audio</translation>
    </message>
    <message>
        <source>連結する動画を選択</source>
        <translation>Choose a video to append</translation>
    </message>
    <message>
        <source>末尾に連結する動画</source>
        <translation>Videos to append at the end</translation>
    </message>
    <message>
        <source>画像を追加</source>
        <translation>Add image</translation>
    </message>
    <message>
        <source>動画 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm)</source>
        <translation>Videos (*.mp4 *.mov *.m4v *.mkv *.avi *.webm)</translation>
    </message>
    <message>
        <source>動画 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;すべてのファイル (*)</source>
        <translation>Videos (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;All files (*)</translation>
    </message>
    <message>
        <source>音声・動画 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma *.mp4 *.mov *.m4v *.mkv *.avi *.webm);;すべてのファイル (*)</source>
        <translation>Audio and video (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma *.mp4 *.mov *.m4v *.mkv *.avi *.webm);;All files (*)</translation>
    </message>
    <message>
        <source>音声 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma)</source>
        <translation>Audio (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma)</translation>
    </message>
    <message>
        <source>画像 (*.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>Images (*.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>画像 (*.png *.jpg *.jpeg *.webp *.bmp);;すべてのファイル (*)</source>
        <translation>Images (*.png *.jpg *.jpeg *.webp *.bmp);;All files (*)</translation>
    </message>
    <message>
        <source>ドロップ先レイヤーはロック中のため、新規レイヤーへ追加します。</source>
        <translation>The target layer is locked; adding to a new layer.</translation>
    </message>
    <message>
        <source>動画エラー</source>
        <translation>Video error</translation>
    </message>
    <message>
        <source>動画レイヤーを作成できませんでした。</source>
        <translation>Could not create the video layer.</translation>
    </message>
    <message>
        <source>音声エラー</source>
        <translation>Audio error</translation>
    </message>
    <message>
        <source>音声クリップを作成できませんでした。</source>
        <translation>Could not create the audio clip.</translation>
    </message>
    <message>
        <source>連結動画を作成できませんでした。</source>
        <translation>Could not create the appended video.</translation>
    </message>
    <message>
        <source>先に動画を1本読み込んでシーケンスを作成してください。</source>
        <translation>Load a video first to create a sequence.</translation>
    </message>
    <message>
        <source>Qt Quick初期化失敗のため従来プレビューへ退避: {0}</source>
        <translation>Qt Quick failed to start; using the classic preview: {0}</translation>
    </message>
    <message>
        <source>基本変形</source>
        <translation>Transform</translation>
    </message>
    <message>
        <source>時間・速度</source>
        <translation>Time and speed</translation>
    </message>
    <message>
        <source>写真のズーム・パン</source>
        <translation>Photo zoom and pan</translation>
    </message>
    <message>
        <source>カラー調整</source>
        <translation>Color adjustment</translation>
    </message>
    <message>
        <source>クロマキー</source>
        <translation>Chroma key</translation>
    </message>
    <message>
        <source>背景ぼかし埋め</source>
        <translation>Blurred background fill</translation>
    </message>
    <message>
        <source>ドロップシャドウ</source>
        <translation>Drop shadow</translation>
    </message>
    <message>
        <source>インターレース解除</source>
        <translation>Deinterlace</translation>
    </message>
    <message>
        <source>クロップ</source>
        <translation>Crop</translation>
    </message>
    <message>
        <source>音声・フェード</source>
        <translation>Audio and fades</translation>
    </message>
    <message>
        <source>変形キーフレーム</source>
        <translation>Transform keyframes</translation>
    </message>
    <message>
        <source>音声 {0}</source>
        <translation>Audio {0}</translation>
    </message>
    <message>
        <source>有効</source>
        <translation>On</translation>
    </message>
    <message>
        <source>鍵</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>End</translation>
    </message>
    <message>
        <source>素材追加</source>
        <translation>Add media</translation>
    </message>
    <message>
        <source>素材を追加</source>
        <translation>Add media</translation>
    </message>
    <message>
        <source>動画（合成）</source>
        <translation>Video (composite)</translation>
    </message>
    <message>
        <source>画像</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>SRT字幕</source>
        <translation>SRT subtitles</translation>
    </message>
    <message>
        <source>末尾へ動画</source>
        <translation>Video at end</translation>
    </message>
    <message>
        <source>メインシーケンスの最後へ動画を連結します。</source>
        <translation>Appends a video to the end of the main sequence.</translation>
    </message>
    <message>
        <source>ターゲットレイヤーへ配置</source>
        <translation>Place on target layer</translation>
    </message>
    <message>
        <source>オン：青いTで指定したレイヤーへ追加／オフ：新規レイヤーへ追加</source>
        <translation>On: add to the layer marked with the blue T / Off: add to a new layer</translation>
    </message>
    <message>
        <source>V／A／鍵はレイヤー全体、［有効］は選択素材だけに適用されます。並べ替えは行のドラッグで行えます。</source>
        <translation>V/A/Lock apply to the whole layer, [On] only to the selected clip. Drag rows to reorder.</translation>
    </message>
    <message>
        <source>選択素材の名前を変更（F2）</source>
        <translation>Rename the selected clip (F2)</translation>
    </message>
    <message>
        <source>選択クリップを削除（Delete）</source>
        <translation>Delete the selected clip (Delete)</translation>
    </message>
    <message>
        <source>自動判定（推奨）</source>
        <translation>Automatic (recommended)</translation>
    </message>
    <message>
        <source>上フィールド優先</source>
        <translation>Top field first</translation>
    </message>
    <message>
        <source>下フィールド優先</source>
        <translation>Bottom field first</translation>
    </message>
    <message>
        <source>選択中</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>未選択</source>
        <translation>Nothing selected</translation>
    </message>
    <message>
        <source>選択クリップのエフェクト設定を、Velmora全体で再利用できるプリセットとして管理します。</source>
        <translation>Manages the selected clip's effect settings as presets reusable throughout Velmora.</translation>
    </message>
    <message>
        <source>縦横比を固定</source>
        <translation>Lock aspect ratio</translation>
    </message>
    <message>
        <source>中央</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>アンカーポイントを素材中央へ戻します。回転と拡大縮小の基準点として使用されます。</source>
        <translation>Returns the anchor point to the center of the clip. It is the pivot for rotation and scaling.</translation>
    </message>
    <message>
        <source>左右反転</source>
        <translation>Flip horizontally</translation>
    </message>
    <message>
        <source>上下反転</source>
        <translation>Flip vertically</translation>
    </message>
    <message>
        <source>回転・反転をリセット</source>
        <translation>Reset rotation and flips</translation>
    </message>
    <message>
        <source>キャンバスにフィット</source>
        <translation>Fit to canvas</translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>回転</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>素材全体サイズ</source>
        <translation>Full source size</translation>
    </message>
    <message>
        <source>アンカー</source>
        <translation>Anchor</translation>
    </message>
    <message>
        <source>同じ時刻に別の音量キーフレームがあります。</source>
        <translation>Another volume keyframe is already at this time.</translation>
    </message>
    <message>
        <source>タイムライン上でクリップ音量を変更</source>
        <translation>Change clip volume on the timeline</translation>
    </message>
    <message>
        <source>{0}クリップの音量を一括変更</source>
        <translation>Change volume of {0} clips</translation>
    </message>
    <message>
        <source>タイムライン上で音量キーフレームを変更</source>
        <translation>Change volume keyframe on the timeline</translation>
    </message>
    <message>
        <source>反転</source>
        <translation>Flip</translation>
    </message>
    <message>
        <source>4点変形を有効</source>
        <translation>Enable four-point warp</translation>
    </message>
    <message>
        <source>上辺を狭める</source>
        <translation>Narrow the top edge</translation>
    </message>
    <message>
        <source>下辺を狭める</source>
        <translation>Narrow the bottom edge</translation>
    </message>
    <message>
        <source>左辺を狭める</source>
        <translation>Narrow the left edge</translation>
    </message>
    <message>
        <source>右辺を狭める</source>
        <translation>Narrow the right edge</translation>
    </message>
    <message>
        <source>四隅をリセット</source>
        <translation>Reset corners</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <source>プレビューの水色ハンドルをドラッグ。Shift=水平/垂直、Ctrl=対角、Alt=同じ辺。</source>
        <translation>Drag the light blue handles in the preview. Shift = horizontal/vertical, Ctrl = diagonal, Alt = same edge.</translation>
    </message>
    <message>
        <source>速度を適用</source>
        <translation>Apply speed</translation>
    </message>
    <message>
        <source>タイムライン開始</source>
        <translation>Timeline start</translation>
    </message>
    <message>
        <source>タイムライン終了</source>
        <translation>Timeline end</translation>
    </message>
    <message>
        <source>素材の使用範囲</source>
        <translation>Source range used</translation>
    </message>
    <message>
        <source>再生速度</source>
        <translation>Playback speed</translation>
    </message>
    <message>
        <source>ゆっくりズームイン</source>
        <translation>Slow zoom in</translation>
    </message>
    <message>
        <source>ゆっくりズームアウト</source>
        <translation>Slow zoom out</translation>
    </message>
    <message>
        <source>左から右へパン</source>
        <translation>Pan left to right</translation>
    </message>
    <message>
        <source>右から左へパン</source>
        <translation>Pan right to left</translation>
    </message>
    <message>
        <source>プリセットを適用</source>
        <translation>Apply preset</translation>
    </message>
    <message>
        <source>画像クリップを選択して適用します。プレビュー／タイムラインの右クリックからも選べます。</source>
        <translation>Select an image clip and apply. Also available from the right-click menu of the preview or timeline.</translation>
    </message>
    <message>
        <source>モーションを解除</source>
        <translation>Remove motion</translation>
    </message>
    <message>
        <source>明るさ</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>暗くする／明るくする。GPUプレビューとFFmpeg書き出しへ反映します。</source>
        <translation>Darken / brighten. Applied to the GPU preview and the FFmpeg export.</translation>
    </message>
    <message>
        <source>コントラスト</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>明暗差を弱くする／強くする。</source>
        <translation>Weaken / strengthen the contrast.</translation>
    </message>
    <message>
        <source>彩度</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>色を薄くする／鮮やかにする。-100でモノクロになります。</source>
        <translation>Desaturate / intensify colors. -100 gives black and white.</translation>
    </message>
    <message>
        <source>色温度  青 ↔ 橙</source>
        <translation>Temperature  blue ↔ orange</translation>
    </message>
    <message>
        <source>左で青っぽく、右でオレンジっぽく補正します。</source>
        <translation>Left shifts toward blue, right toward orange.</translation>
    </message>
    <message>
        <source>色かぶり  緑 ↔ 紫</source>
        <translation>Tint  green ↔ magenta</translation>
    </message>
    <message>
        <source>左で緑寄り、右で紫寄りに補正します。</source>
        <translation>Left shifts toward green, right toward magenta.</translation>
    </message>
    <message>
        <source>カラー調整をリセット</source>
        <translation>Reset color adjustment</translation>
    </message>
    <message>
        <source>クロマキーを有効</source>
        <translation>Enable chroma key</translation>
    </message>
    <message>
        <source>グリーン</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>ブルー</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>キー色：#00ff00</source>
        <translation>Key color: #00ff00</translation>
    </message>
    <message>
        <source>キー色プリセット</source>
        <translation>Key color preset</translation>
    </message>
    <message>
        <source>キー色</source>
        <translation>Key color</translation>
    </message>
    <message>
        <source>類似度</source>
        <translation>Similarity</translation>
    </message>
    <message>
        <source>キー色として除去する色の範囲です。上げるほど広い色が透明になります。</source>
        <translation>Range of colors removed as the key. Higher values make more colors transparent.</translation>
    </message>
    <message>
        <source>滑らかさ</source>
        <translation>Smoothness</translation>
    </message>
    <message>
        <source>境界を滑らかにします。上げすぎると被写体の輪郭も半透明になります。</source>
        <translation>Smooths the edges. Too high makes the subject's outline semi-transparent too.</translation>
    </message>
    <message>
        <source>色かぶり除去</source>
        <translation>Spill removal</translation>
    </message>
    <message>
        <source>輪郭に残る緑・青の色かぶりを抑えます。</source>
        <translation>Suppresses green or blue spill left on the edges.</translation>
    </message>
    <message>
        <source>クロマキーをリセット</source>
        <translation>Reset chroma key</translation>
    </message>
    <message>
        <source>同じ素材を背面へ拡大し、ぼかしてキャンバスを埋める</source>
        <translation>Fill the canvas with an enlarged, blurred copy of the same source behind it</translation>
    </message>
    <message>
        <source>縦動画や縦長画像の左右帯を、同じ素材の拡大・中央クロップ・ぼかしで埋めます。</source>
        <translation>Fills the side bars of portrait videos and images with the same source enlarged, center-cropped and blurred.</translation>
    </message>
    <message>
        <source>ぼかし強度</source>
        <translation>Blur strength</translation>
    </message>
    <message>
        <source>黒い影を追加</source>
        <translation>Add a black shadow</translation>
    </message>
    <message>
        <source>クリップの輪郭へ黒い影を追加します。プレビューとFFmpeg書き出しの両方へ反映します。</source>
        <translation>Adds a black shadow to the clip's outline. Applied to both the preview and the FFmpeg export.</translation>
    </message>
    <message>
        <source>ドロップシャドウをリセット</source>
        <translation>Reset drop shadow</translation>
    </message>
    <message>
        <source>ぼかし</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>オフセット</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>自動判定はフィールド順をFFmpegへ自動判定させます。縞が残る場合のみフィールド順を明示してください。</source>
        <translation>Automatic lets FFmpeg detect the field order. Set the field order explicitly only if stripes remain.</translation>
    </message>
    <message>
        <source>方式</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>左右（元素材px）</source>
        <translation>Left/right (source px)</translation>
    </message>
    <message>
        <source>上下（元素材px）</source>
        <translation>Top/bottom (source px)</translation>
    </message>
    <message>
        <source>素材を右クリック→クロップで、プレビュー上の黄枠をドラッグできます。Enter／ダブルクリックで確定、Escでキャンセル。</source>
        <translation>Right-click the clip → Crop to drag the yellow frame in the preview. Enter/double-click confirms, Esc cancels.</translation>
    </message>
    <message>
        <source>数値入力も引き続き使用できます。クロップは素材全体の拡大率を変更しません。</source>
        <translation>Numeric entry still works. Cropping does not change the scale of the whole source.</translation>
    </message>
    <message>
        <source>このクリップの音声を使用</source>
        <translation>Use this clip's audio</translation>
    </message>
    <message>
        <source>0 dBが元素材の音量です。-60～0 dB。完全消音は「このクリップの音声を使用」のチェックを外してください。</source>
        <translation>0 dB is the source volume. -60 to 0 dB. To mute completely, clear "Use this clip's audio".</translation>
    </message>
    <message>
        <source>選択クリップへ音量を一括適用</source>
        <translation>Apply volume to selected clips</translation>
    </message>
    <message>
        <source>選択中の音声クリップへ一定音量を適用します。既存の音量キーフレームは解除されます。</source>
        <translation>Applies a constant volume to the selected audio clips. Existing volume keyframes are removed.</translation>
    </message>
    <message>
        <source>時刻</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>現在位置に音量キーフレーム追加／更新</source>
        <translation>Add/update volume keyframe at playhead</translation>
    </message>
    <message>
        <source>選択した音量キーフレームを削除</source>
        <translation>Delete selected volume keyframe</translation>
    </message>
    <message>
        <source>クリップ開始から指定秒数をかけて無音から設定音量へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Rises from silence to the set volume over the given seconds from the clip start. Applied to preview and export.</translation>
    </message>
    <message>
        <source>クリップ終了前の指定秒数をかけて設定音量から無音へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Falls from the set volume to silence over the given seconds before the clip end. Applied to preview and export.</translation>
    </message>
    <message>
        <source>クリップ開始から指定秒数をかけて透明から通常表示へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Goes from transparent to fully visible over the given seconds from the clip start. Applied to preview and export.</translation>
    </message>
    <message>
        <source>クリップ終了前の指定秒数をかけて通常表示から透明へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Goes from fully visible to transparent over the given seconds before the clip end. Applied to preview and export.</translation>
    </message>
    <message>
        <source>音声フェードイン</source>
        <translation>Audio fade-in</translation>
    </message>
    <message>
        <source>音声フェードアウト</source>
        <translation>Audio fade-out</translation>
    </message>
    <message>
        <source>映像フェードイン</source>
        <translation>Video fade-in</translation>
    </message>
    <message>
        <source>映像フェードアウト</source>
        <translation>Video fade-out</translation>
    </message>
    <message>
        <source>音声ストリーム</source>
        <translation>Audio stream</translation>
    </message>
    <message>
        <source>音量キーフレーム</source>
        <translation>Volume keyframes</translation>
    </message>
    <message>
        <source>タイムラインの緑線を上下ドラッグして音量を調整できます。緑のひし形が音量キーフレームです。</source>
        <translation>Drag the green line on the timeline up or down to adjust the volume. The green diamonds are volume keyframes.</translation>
    </message>
    <message>
        <source>トランジション</source>
        <translation>Transition</translation>
    </message>
    <message>
        <source>クロスディゾルブ</source>
        <translation>Cross dissolve</translation>
    </message>
    <message>
        <source>暗転</source>
        <translation>Fade to black</translation>
    </message>
    <message>
        <source>左ワイプ</source>
        <translation>Wipe left</translation>
    </message>
    <message>
        <source>右ワイプ</source>
        <translation>Wipe right</translation>
    </message>
    <message>
        <source>キュー内の複数区間のつなぎ目へ適用します。</source>
        <translation>Applied at the joins between the sections in the queue.</translation>
    </message>
    <message>
        <source>各つなぎ目で使う時間です。短い区間では自動調整します。</source>
        <translation>Duration used at each join. Adjusted automatically for short sections.</translation>
    </message>
    <message>
        <source>カット間</source>
        <translation>Between cuts</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>出力設定ではなく、編集シーケンスに属するつなぎ効果として管理します。</source>
        <translation>Managed as a transition of the edited sequence, not as an output setting.</translation>
    </message>
    <message>
        <source>テキストを反映</source>
        <translation>Apply text</translation>
    </message>
    <message>
        <source>基本サイズ</source>
        <translation>Standard sizes</translation>
    </message>
    <message>
        <source>文字色：#ffffff</source>
        <translation>Text color: #ffffff</translation>
    </message>
    <message>
        <source>背景色：#000000</source>
        <translation>Background: #000000</translation>
    </message>
    <message>
        <source>左揃え</source>
        <translation>Align left</translation>
    </message>
    <message>
        <source>中央揃え</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>右揃え</source>
        <translation>Align right</translation>
    </message>
    <message>
        <source>上揃え</source>
        <translation>Align top</translation>
    </message>
    <message>
        <source>下揃え</source>
        <translation>Align bottom</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>文字サイズ</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>文字色</source>
        <translation>Text color</translation>
    </message>
    <message>
        <source>背景色・透過</source>
        <translation>Background and opacity</translation>
    </message>
    <message>
        <source>左右揃え</source>
        <translation>Horizontal alignment</translation>
    </message>
    <message>
        <source>上下揃え</source>
        <translation>Vertical alignment</translation>
    </message>
    <message>
        <source>塗りを使用</source>
        <translation>Use fill</translation>
    </message>
    <message>
        <source>塗り：#3b82f6</source>
        <translation>Fill: #3b82f6</translation>
    </message>
    <message>
        <source>線を使用</source>
        <translation>Use stroke</translation>
    </message>
    <message>
        <source>線：#ffffff</source>
        <translation>Stroke: #ffffff</translation>
    </message>
    <message>
        <source>線幅</source>
        <translation>Stroke width</translation>
    </message>
    <message>
        <source>角丸</source>
        <translation>Corner radius</translation>
    </message>
    <message>
        <source>塗り</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>線</source>
        <translation>Stroke</translation>
    </message>
    <message>
        <source>色：#000000</source>
        <translation>Color: #000000</translation>
    </message>
    <message>
        <source>マット色</source>
        <translation>Matte color</translation>
    </message>
    <message>
        <source>カラーマットは通常の映像レイヤーと同様に、移動・サイズ変更・不透明度・キーフレーム・映像フェードを使用できます。</source>
        <translation>Like a regular video layer, a color matte can be moved, resized, faded and animated with opacity and keyframes.</translation>
    </message>
    <message>
        <source>現在位置に追加／更新</source>
        <translation>Add/update at playhead</translation>
    </message>
    <message>
        <source>行を選択して素材を編集します。外部素材を行へドロップすると、そのレイヤーの再生ヘッド位置へ配置します。</source>
        <translation>Select a row to edit the clip. Drop external media on a row to place it on that layer at the playhead.</translation>
    </message>
    <message>
        <source>ロック中のレイヤーです。タイムラインの鍵アイコンから解除できます。</source>
        <translation>This layer is locked. Unlock it with the lock icon in the timeline.</translation>
    </message>
    <message>
        <source>字幕を大量配置しても軽快に保つため、文字の影はぼかしなしで描画します。</source>
        <translation>Text shadows are drawn without blur so that many subtitles stay fast.</translation>
    </message>
    <message>
        <source>影の輪郭をぼかします。有効にしたクリップだけ書き出し負荷が増えます。</source>
        <translation>Blurs the shadow's edges. Only clips with it turned on cost more to export.</translation>
    </message>
    <message>
        <source>ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。</source>
        <translation>A locked layer cannot be edited. Unlock it in the track header.</translation>
    </message>
    <message>
        <source>キー色：</source>
        <translation>Key color: </translation>
    </message>
    <message>
        <source>文字色：</source>
        <translation>Text color: </translation>
    </message>
    <message>
        <source>背景色：</source>
        <translation>Background: </translation>
    </message>
    <message>
        <source>色：</source>
        <translation>Color: </translation>
    </message>
    <message>
        <source>音声なし</source>
        <translation>No audio</translation>
    </message>
    <message>
        <source>カラー調整を変更</source>
        <translation>Change color adjustment</translation>
    </message>
    <message>
        <source>クロマキーを変更</source>
        <translation>Change chroma key</translation>
    </message>
    <message>
        <source>クロマキーのキー色</source>
        <translation>Chroma key color</translation>
    </message>
    <message>
        <source>背景ぼかし</source>
        <translation>Background blur</translation>
    </message>
    <message>
        <source>背景ぼかし埋めを変更</source>
        <translation>Change blurred background fill</translation>
    </message>
    <message>
        <source>ドロップシャドウを変更</source>
        <translation>Change drop shadow</translation>
    </message>
    <message>
        <source>動画</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>マット</source>
        <translation>Matte</translation>
    </message>
    <message>
        <source>この素材だけを一時的に有効／無効にします。</source>
        <translation>Temporarily turns only this clip on or off.</translation>
    </message>
    <message>
        <source>タイムライン上のレイヤー名です。右クリックから変更できます。</source>
        <translation>The layer name on the timeline. Right-click to change it.</translation>
    </message>
    <message>
        <source>レイヤー: {0}
{1}</source>
        <translation>Layer: {0}
{1}</translation>
    </message>
    <message>
        <source>レイヤー全体の映像表示</source>
        <translation>Video of the whole layer</translation>
    </message>
    <message>
        <source>レイヤー全体の音声再生</source>
        <translation>Audio of the whole layer</translation>
    </message>
    <message>
        <source>レイヤー全体の編集ロック</source>
        <translation>Edit lock of the whole layer</translation>
    </message>
    <message>
        <source>素材がありません</source>
        <translation>No media yet</translation>
    </message>
    <message>
        <source>動画を読み込むか、素材をここへドラッグ＆ドロップしてください。</source>
        <translation>Open a video, or drag and drop media here.</translation>
    </message>
    <message>
        <source>レイヤーをロック</source>
        <translation>Lock layer</translation>
    </message>
    <message>
        <source>レイヤーのロックを解除</source>
        <translation>Unlock layer</translation>
    </message>
    <message>
        <source>レイヤーをロック解除</source>
        <translation>Unlock layer</translation>
    </message>
    <message>
        <source>レイヤー「{0}」はロック中のためターゲットにできません。</source>
        <translation>Layer “{0}” is locked and cannot be the target.</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを「{0}」に設定しました。</source>
        <translation>Target layer set to “{0}”.</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを解除しました。素材追加時は新規レイヤーを作成します。</source>
        <translation>Target layer cleared. New media will go on a new layer.</translation>
    </message>
    <message>
        <source>同じ時刻に別のキーフレームがあるため、移動を取り消しました。</source>
        <translation>Another keyframe is at that time, so the move was cancelled.</translation>
    </message>
    <message>
        <source>タイムライン上でキーフレームを移動・不透明度変更</source>
        <translation>Move keyframe and change opacity on the timeline</translation>
    </message>
    <message>
        <source>タイムライン上でキーフレームを移動</source>
        <translation>Move keyframe on the timeline</translation>
    </message>
    <message>
        <source>タイムライン上でクリップの不透明度を変更</source>
        <translation>Change clip opacity on the timeline</translation>
    </message>
    <message>
        <source>{0}クリップの不透明度を一括変更</source>
        <translation>Change opacity of {0} clips</translation>
    </message>
    <message>
        <source>タイムライン上で{0}を変更</source>
        <translation>Change {0} on the timeline</translation>
    </message>
    <message>
        <source>{0}クリップの{1}を一括変更</source>
        <translation>Change {1} of {0} clips</translation>
    </message>
    <message>
        <source>音声フェード</source>
        <translation>audio fade</translation>
    </message>
    <message>
        <source>映像フェード</source>
        <translation>video fade</translation>
    </message>
    <message>
        <source>フェード</source>
        <translation>fade</translation>
    </message>
    <message>
        <source>{0}クリップを一括移動</source>
        <translation>Move {0} clips</translation>
    </message>
    <message>
        <source>{0}クリップを一括トリミング</source>
        <translation>Trim {0} clips</translation>
    </message>
    <message>
        <source>{0}クリップを一括編集</source>
        <translation>Edit {0} clips</translation>
    </message>
    <message>
        <source>{0}クリップを選択中。プレビュー上の水色枠で配置を保ったまま移動・拡大縮小できます。</source>
        <translation>{0} clips selected. Move or scale them together with the light-blue frame in the preview.</translation>
    </message>
    <message>
        <source>{0}クリップを選択中。大規模選択のためプレビュー操作は主選択のみ表示し、削除・移動などのタイムライン操作は全選択へ適用します。</source>
        <translation>{0} clips selected. With a selection this large the preview shows and edits only the primary clip; timeline operations such as delete and move apply to the whole selection.</translation>
    </message>
    <message>
        <source>クリップの有効／無効を変更</source>
        <translation>Turn clip on or off</translation>
    </message>
    <message>
        <source>保存先の空き容量を取得できませんでした。</source>
        <translation>Could not read the free space of the output folder.</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>空欄</source>
        <translation>(blank)</translation>
    </message>
    <message>
        <source>出力ファイル名が重複しています。連番を付けて自動調整します。</source>
        <translation>Output file names are duplicated. Numbers will be added automatically.</translation>
    </message>
    <message>
        <source>保存先</source>
        <translation>Output folder</translation>
    </message>
    <message>
        <source>書き出し中の安全余裕を含む空き容量が少ない可能性があります。</source>
        <translation>Free space may be too low to keep a safety margin during export.</translation>
    </message>
    <message>
        <source>[エラー]</source>
        <translation>[Error]</translation>
    </message>
    <message>
        <source>[注意]</source>
        <translation>[Note]</translation>
    </message>
    <message numerus="yes">
        <source>{0}件のファイルが既に存在します。すべて上書きしますか？</source>
        <translation>
            <numerusform>{0} file already exists. Overwrite it?</numerusform>
            <numerusform>{0} files already exist. Overwrite all of them?</numerusform>
        </translation>
    </message>
    <message>
        <source>元素材と同じ名前・場所へは書き出せません。</source>
        <translation>Cannot export to the same name and location as a source file.</translation>
    </message>
    <message>
        <source>書き出し中</source>
        <translation>Exporting</translation>
    </message>
    <message>
        <source>現在の処理：{0}</source>
        <translation>Current step: {0}</translation>
    </message>
    <message>
        <source>出力先：{0}</source>
        <translation>Output: {0}</translation>
    </message>
    <message>
        <source>再開</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>経過時間：{0}:{1}:{2}</source>
        <translation>Elapsed: {0}:{1}:{2}</translation>
    </message>
    <message>
        <source>書き出しエラー</source>
        <translation>Export error</translation>
    </message>
    <message>
        <source>書き出しに失敗しました。
概要：{0}</source>
        <translation>Export failed.
Summary: {0}</translation>
    </message>
    <message>
        <source>詳細を表示</source>
        <translation>Show details</translation>
    </message>
    <message>
        <source>詳細を隠す</source>
        <translation>Hide details</translation>
    </message>
    <message>
        <source>コピーしました</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>内容をコピー</source>
        <translation>Copy details</translation>
    </message>
    <message>
        <source>書き出し処理が結果を返さず終了しました。</source>
        <translation>The export process ended without a result.</translation>
    </message>
    <message>
        <source>キューは空です</source>
        <translation>The queue is empty</translation>
    </message>
    <message numerus="yes">
        <source>{0}件 / 合計 {1}</source>
        <translation>
            <numerusform>{0} job / total {1}</numerusform>
            <numerusform>{0} jobs / total {1}</numerusform>
        </translation>
    </message>
    <message>
        <source>保存先：{0}</source>
        <translation>Output folder: {0}</translation>
    </message>
    <message>
        <source>未設定</source>
        <translation>Not set</translation>
    </message>
    <message>
        <source>素材を読み込むと出力情報を表示します</source>
        <translation>Output details appear once media is loaded</translation>
    </message>
    <message>
        <source>タイムライン {0}  /  キュー {1}件</source>
        <translation>Timeline {0}  /  Queue {1}</translation>
    </message>
    <message>
        <source>空白をリップル削除（{0}）</source>
        <translation>Ripple delete gap ({0})</translation>
    </message>
    <message>
        <source>マーカー名を変更</source>
        <translation>Rename marker</translation>
    </message>
    <message>
        <source>マーカーを削除</source>
        <translation>Delete marker</translation>
    </message>
    <message>
        <source>ここにマーカーを追加</source>
        <translation>Add marker here</translation>
    </message>
    <message>
        <source>クリック／ドラッグでフレーム単位に再生ヘッドを移動。左右キーで1フレーム、Shift＋左右で5フレーム。マーカーはDeleteで削除、右クリックで名前変更／削除。</source>
        <translation>Click or drag to move the playhead frame by frame. Left/Right moves one frame, Shift+Left/Right five frames. Delete removes a marker; right-click to rename or delete it.</translation>
    </message>
    <message>
        <source>キューを書き出す（{0}件）</source>
        <translation>Export queue ({0})</translation>
    </message>
    <message>
        <source>映像設定</source>
        <translation>Video settings</translation>
    </message>
    <message>
        <source>合成フィルター後のエンコード速度を調整します。画質値・ビットレート設定は維持されます。</source>
        <translation>Adjusts encoding speed after the compositing filters. Quality and bitrate settings are kept.</translation>
    </message>
    <message>
        <source>Web再生向けに最適化（faststart）</source>
        <translation>Optimise for web playback (faststart)</translation>
    </message>
    <message>
        <source>末尾の空白を除外（推奨）</source>
        <translation>Exclude trailing blank (recommended)</translation>
    </message>
    <message>
        <source>全体書き出し時は最後の有効クリップの終端で止めます。</source>
        <translation>A whole-timeline export stops at the end of the last valid clip.</translation>
    </message>
    <message>
        <source>音声設定</source>
        <translation>Audio settings</translation>
    </message>
    <message>
        <source>音量を自動調整（dynaudnorm）</source>
        <translation>Adjust volume automatically (dynaudnorm)</translation>
    </message>
    <message>
        <source>参照</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>例：video_edited.mp4</source>
        <translation>e.g. video_edited.mp4</translation>
    </message>
    <message>
        <source>名前を付けて選択</source>
        <translation>Choose name…</translation>
    </message>
    <message>
        <source>出力概要</source>
        <translation>Output summary</translation>
    </message>
    <message>
        <source>キュー：0件</source>
        <translation>Queue: 0</translation>
    </message>
    <message>
        <source>検出中…</source>
        <translation>Detecting…</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>全体を書き出す</source>
        <translation>Export whole timeline</translation>
    </message>
    <message>
        <source>選択範囲を書き出す</source>
        <translation>Export marked range</translation>
    </message>
    <message>
        <source>キューを書き出す（0件）</source>
        <translation>Export queue (0)</translation>
    </message>
    <message>
        <source>最近使ったプロジェクトが見つかりません。</source>
        <translation>The recent project could not be found.</translation>
    </message>
    <message>
        <source>場所を指定…</source>
        <translation>Locate…</translation>
    </message>
    <message>
        <source>一覧から削除</source>
        <translation>Remove from list</translation>
    </message>
    <message>
        <source>プロジェクトの場所を指定</source>
        <translation>Locate the project</translation>
    </message>
    <message>
        <source>開始点 I：</source>
        <translation>In point I: </translation>
    </message>
    <message>
        <source>終了点 O：</source>
        <translation>Out point O: </translation>
    </message>
    <message>
        <source> － 追加ボタンでキューへ登録できます</source>
        <translation> – add it to the queue with the add button</translation>
    </message>
    <message>
        <source>キューへ追加しました：</source>
        <translation>Added to the queue: </translation>
    </message>
    <message>
        <source>タイムライン全体を選択しました：</source>
        <translation>Selected the whole timeline: </translation>
    </message>
    <message>
        <source>保存先：未設定</source>
        <translation>Output folder: not set</translation>
    </message>
    <message>
        <source>選択ジョブを削除</source>
        <translation>Delete selected job</translation>
    </message>
    <message>
        <source>すべて削除</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>映像・音声・保存先を確認してから書き出します</source>
        <translation>Check video, audio and output folder before exporting</translation>
    </message>
    <message>
        <source>問題を修正してから、もう一度書き出してください。</source>
        <translation>Fix the problems, then export again.</translation>
    </message>
    <message numerus="yes">
        <source>注意事項も {0}件あります。詳細は下のボタンから確認できます。</source>
        <translation>
            <numerusform>There is also {0} note. See the details with the button below.</numerusform>
            <numerusform>There are also {0} notes. See the details with the button below.</numerusform>
        </translation>
    </message>
    <message>
        <source>問題を修正してから、もう一度書き出してください。詳細は下のボタンから確認できます。</source>
        <translation>Fix the problems, then export again. See the details with the button below.</translation>
    </message>
    <message numerus="yes">
        <source>書き出しを開始できない問題が {0}件見つかりました。</source>
        <translation>
            <numerusform>Found {0} problem that prevents the export from starting.</numerusform>
            <numerusform>Found {0} problems that prevent the export from starting.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>書き出し前の注意事項が {0}件あります。</source>
        <translation>
            <numerusform>There is {0} note before export.</numerusform>
            <numerusform>There are {0} notes before export.</numerusform>
        </translation>
    </message>
    <message>
        <source>内容を確認したうえで、そのまま書き出しますか？</source>
        <translation>Review them. Export anyway?</translation>
    </message>
    <message>
        <source>保存先がフォルダではありません。</source>
        <translation>The output folder is not a folder.</translation>
    </message>
    <message>
        <source>保存先を確認できません。</source>
        <translation>The output folder cannot be checked.</translation>
    </message>
    <message>
        <source>{0}完了</source>
        <translation>{0} complete</translation>
    </message>
    <message>
        <source>{0}/{1}件を書き出しました。

{2}</source>
        <translation>Exported {0}/{1}.

{2}</translation>
    </message>
    <message>
        <source>保存先不明</source>
        <translation>Unknown output folder</translation>
    </message>
    <message>
        <source>完成ファイルを開く</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>保存先を開く</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>{0}を書き出し中</source>
        <translation>Exporting {0}</translation>
    </message>
    <message>
        <source>{0}が完了しました。</source>
        <translation>{0} finished.</translation>
    </message>
    <message>
        <source>書き出し処理を開始できませんでした。</source>
        <translation>The export process could not be started.</translation>
    </message>
    <message>
        <source> の書き出しに失敗しました。</source>
        <translation> could not be exported.</translation>
    </message>
    <message>
        <source>現在の書き出しをキャンセルしますか？</source>
        <translation>Cancel the current export?</translation>
    </message>
    <message>
        <source>作成途中のファイルは削除されます。</source>
        <translation>The partly written file will be deleted.</translation>
    </message>
    <message>
        <source>{0}エラー</source>
        <translation>{0} error</translation>
    </message>
    <message>
        <source>開始点が未指定です</source>
        <translation>In point not set</translation>
    </message>
    <message>
        <source>先に開始点 I を指定してください。</source>
        <translation>Set the in point I first.</translation>
    </message>
    <message>
        <source>終了位置エラー</source>
        <translation>Out point error</translation>
    </message>
    <message>
        <source>終了点 O は開始点 I より後に指定してください。</source>
        <translation>Set the out point O after the in point I.</translation>
    </message>
    <message>
        <source>選択範囲が未指定です</source>
        <translation>No range selected</translation>
    </message>
    <message>
        <source>開始点 I と終了点 O を設定してから、選択範囲をキューに追加してください。</source>
        <translation>Set the in point I and the out point O, then add the range to the queue.</translation>
    </message>
    <message>
        <source>選択範囲エラー</source>
        <translation>Range error</translation>
    </message>
    <message>
        <source>範囲指定エラー</source>
        <translation>Range error</translation>
    </message>
    <message>
        <source>選択できる有効クリップがありません。</source>
        <translation>There are no valid clips to select.</translation>
    </message>
    <message>
        <source>出力キューを空にする</source>
        <translation>Clear export queue</translation>
    </message>
    <message>
        <source>登録済みの出力ジョブをすべて削除しますか？</source>
        <translation>Delete all queued export jobs?</translation>
    </message>
    <message>
        <source>書き出し前検査</source>
        <translation>Pre-export check</translation>
    </message>
    <message>
        <source>書き出し前検査が完了しました。問題はありません。</source>
        <translation>Pre-export check finished. No problems found.</translation>
    </message>
    <message>
        <source>上書きしなかったため、何も書き出していません。</source>
        <translation>Nothing was exported, as the existing files were not overwritten.</translation>
    </message>
    <message>
        <source>保存先エラー</source>
        <translation>Output folder error</translation>
    </message>
    <message>
        <source>書き出し可能な有効クリップがありません。</source>
        <translation>There are no valid clips to export.</translation>
    </message>
    <message>
        <source>書き出し対象がありません</source>
        <translation>Nothing to export</translation>
    </message>
    <message>
        <source>書き出す対象がありません。</source>
        <translation>There is nothing to export.</translation>
    </message>
    <message>
        <source>書き出し可能なジョブがありません。</source>
        <translation>There are no jobs that can be exported.</translation>
    </message>
    <message>
        <source>ファイル名エラー</source>
        <translation>File name error</translation>
    </message>
    <message>
        <source>上書き確認</source>
        <translation>Confirm overwrite</translation>
    </message>
    <message>
        <source>書き出し完了</source>
        <translation>Export finished</translation>
    </message>
    <message>
        <source>書き出しは完了しましたが、完成ファイルを開けませんでした。</source>
        <translation>The export finished, but the file could not be opened.</translation>
    </message>
    <message>
        <source>書き出しは完了しましたが、保存先を開けませんでした。</source>
        <translation>The export finished, but the folder could not be opened.</translation>
    </message>
    <message>
        <source>キューが空です</source>
        <translation>Queue is empty</translation>
    </message>
    <message>
        <source>書き出すキュージョブがありません。</source>
        <translation>There are no queue jobs to export.</translation>
    </message>
    <message>
        <source>書き出しを準備しています</source>
        <translation>Preparing the export</translation>
    </message>
    <message>
        <source>書き出しを一時停止</source>
        <translation>Pause export</translation>
    </message>
    <message>
        <source>現在の書き出しを一時停止しますか？</source>
        <translation>Pause the current export?</translation>
    </message>
    <message>
        <source>プレビュープロキシ処理を安全に停止できなかったため、書き出しを開始しませんでした。</source>
        <translation>The export was not started because the preview proxy work could not be stopped safely.</translation>
    </message>
    <message>
        <source>数秒後にもう一度書き出してください。</source>
        <translation>Please try the export again in a few seconds.</translation>
    </message>
    <message>
        <source>自動フォールバックのエンコーダー固定に失敗しました。</source>
        <translation>The encoder for the automatic fallback could not be fixed.</translation>
    </message>
    <message>
        <source>一時停止できません</source>
        <translation>Cannot pause</translation>
    </message>
    <message>
        <source>FFmpeg処理を一時停止できませんでした。</source>
        <translation>The FFmpeg process could not be paused.</translation>
    </message>
    <message>
        <source>書き出しを一時停止しています</source>
        <translation>Export paused</translation>
    </message>
    <message>
        <source>書き出しをキャンセル</source>
        <translation>Cancel export</translation>
    </message>
    <message>
        <source>キャンセルしています</source>
        <translation>Cancelling</translation>
    </message>
    <message>
        <source>完了しました</source>
        <translation>Finished</translation>
    </message>
    <message>
        <source>キャンセルしました</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>エラーが発生しました</source>
        <translation>An error occurred</translation>
    </message>
    <message>
        <source>ログを開く</source>
        <translation>Open log</translation>
    </message>
    <message>
        <source>最近使ったプロジェクトを消去しました。</source>
        <translation>Cleared the recent projects.</translation>
    </message>
    <message>
        <source>履歴はありません</source>
        <translation>No history</translation>
    </message>
    <message>
        <source>履歴を消去</source>
        <translation>Clear history</translation>
    </message>
    <message>
        <source>プロジェクトの復元または素材解析が完了してから、もう一度操作してください。</source>
        <translation>Try again after the project restore or media analysis has finished.</translation>
    </message>
    <message>
        <source>公式ページを開けませんでした。</source>
        <translation>Could not open the official page.</translation>
    </message>
    <message>
        <source>ログフォルダーを開けませんでした。</source>
        <translation>Could not open the log folder.</translation>
    </message>
    <message>
        <source>診断情報をクリップボードへコピーしました。</source>
        <translation>Copied the diagnostic information to the clipboard.</translation>
    </message>
    <message>
        <source>保存先フォルダを選択</source>
        <translation>Choose the output folder</translation>
    </message>
    <message>
        <source>書き出すファイル名を指定</source>
        <translation>Choose the export file name</translation>
    </message>
    <message>
        <source>キーフレーム</source>
        <translation>Keyframes</translation>
    </message>
    <message>
        <source>クリップ範囲</source>
        <translation>Clip range</translation>
    </message>
    <message>
        <source>素材範囲</source>
        <translation>Source range</translation>
    </message>
    <message>
        <source>表示設定</source>
        <translation>Display settings</translation>
    </message>
    <message>
        <source>実行環境</source>
        <translation>Runtime</translation>
    </message>
    <message>
        <source>エンコーダー</source>
        <translation>Encoder</translation>
    </message>
    <message>
        <source>出力キュー</source>
        <translation>Export queue</translation>
    </message>
    <message>
        <source>タイムライン全体</source>
        <translation>Whole timeline</translation>
    </message>
    <message>
        <source>選択範囲</source>
        <translation>Marked range</translation>
    </message>
    <message>
        <source>出力形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>解像度</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>処理速度</source>
        <translation>Processing speed</translation>
    </message>
    <message>
        <source>レート制御</source>
        <translation>Rate control</translation>
    </message>
    <message>
        <source>画質値</source>
        <translation>Quality value</translation>
    </message>
    <message>
        <source>映像ビットレート</source>
        <translation>Video bitrate</translation>
    </message>
    <message>
        <source>配布最適化</source>
        <translation>Distribution</translation>
    </message>
    <message>
        <source>全体書き出し</source>
        <translation>Whole export</translation>
    </message>
    <message>
        <source>音声ビットレート</source>
        <translation>Audio bitrate</translation>
    </message>
    <message>
        <source>音声処理</source>
        <translation>Audio processing</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>基本ファイル名</source>
        <translation>Base file name</translation>
    </message>
    <message>
        <source>基準設定</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>利用可能</source>
        <translation>Available</translation>
    </message>
    <message>
        <source>全体とキューは別のボタンから明示的に開始します。</source>
        <translation>The whole timeline and the queue are started with separate buttons.</translation>
    </message>
    <message>
        <source>全体書き出しは基本ファイル名を使用します。キューは _01、_02…を付け、一覧で個別変更できます。</source>
        <translation>The whole export uses the base file name. Queue jobs get _01, _02… and can be renamed in the list.</translation>
    </message>
    <message>
        <source>出力形式・解像度・FPS・エンコーダー・画質・音声設定を保存します。保存先とファイル名は含みません。</source>
        <translation>Saves format, resolution, FPS, encoder, quality and audio settings. The output folder and file name are not included.</translation>
    </message>
    <message>
        <source>  ※小さいほど高画質</source>
        <translation>  *lower is better quality</translation>
    </message>
    <message>
        <source>区間長</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>時刻設定</source>
        <translation>Time setting</translation>
    </message>
    <message>
        <source>レイヤー時刻</source>
        <translation>Layer time</translation>
    </message>
    <message>
        <source>タイムライン終了は開始より後に指定してください。</source>
        <translation>Set the timeline end after the start.</translation>
    </message>
    <message>
        <source>素材の範囲内で開始・終了位置を指定してください。
素材長: {0} ms</source>
        <translation>Set the start and end within the source.
Source length: {0} ms</translation>
    </message>
    <message>
        <source>四隅が交差する、または面積が小さすぎる形は設定できません。</source>
        <translation>Corners that cross or enclose too small an area cannot be set.</translation>
    </message>
    <message>
        <source>フェード時間をクリップ尺内に自動調整しました。</source>
        <translation>Fade times were fitted to the clip length.</translation>
    </message>
    <message>
        <source>レイヤー設定を変更</source>
        <translation>Change layer settings</translation>
    </message>
    <message>
        <source>文字色を変更</source>
        <translation>Change text color</translation>
    </message>
    <message>
        <source>テキスト背景色</source>
        <translation>Text background color</translation>
    </message>
    <message>
        <source>テキスト背景色を変更</source>
        <translation>Change text background color</translation>
    </message>
    <message>
        <source>インターレース解除を変更</source>
        <translation>Change deinterlacing</translation>
    </message>
    <message>
        <source>インターレース解除を更新しました。プロキシ使用時は準備完了後に再生へ反映します。</source>
        <translation>Deinterlacing updated. With proxies, playback shows it once the proxy is ready.</translation>
    </message>
    <message>
        <source>速度を変更できる動画または音声クリップを選択してください。</source>
        <translation>Select a video or audio clip whose speed can be changed.</translation>
    </message>
    <message>
        <source>{0}クリップの再生速度を{1}倍に変更</source>
        <translation>Change speed of {0} clips to {1}×</translation>
    </message>
    <message>
        <source>{0}クリップを{1}倍へ変更しました。</source>
        <translation>Changed {0} clips to {1}×.</translation>
    </message>
    <message>
        <source>図形設定を変更</source>
        <translation>Change shape settings</translation>
    </message>
    <message>
        <source>図形の塗り色</source>
        <translation>Shape fill color</translation>
    </message>
    <message>
        <source>図形の線色</source>
        <translation>Shape stroke color</translation>
    </message>
    <message>
        <source>図形の塗り色を変更</source>
        <translation>Change shape fill color</translation>
    </message>
    <message>
        <source>図形の線色を変更</source>
        <translation>Change shape stroke color</translation>
    </message>
    <message>
        <source>カラーマット色を変更</source>
        <translation>Change color matte color</translation>
    </message>
    <message>
        <source>キーフレームを追加できるクリップを選択してください。</source>
        <translation>Select a clip that can take a keyframe.</translation>
    </message>
    <message>
        <source>キーフレームを削除できるクリップを選択してください。</source>
        <translation>Select a clip whose keyframe can be deleted.</translation>
    </message>
    <message>
        <source>選択クリップには音声がありません。</source>
        <translation>The selected clip has no audio.</translation>
    </message>
    <message>
        <source>選択クリップには映像キーフレームを追加できません。</source>
        <translation>Video keyframes cannot be added to the selected clip.</translation>
    </message>
    <message>
        <source>現在位置に{0}キーフレームがありません。</source>
        <translation>There is no {0} keyframe at the current position.</translation>
    </message>
    <message>
        <source>変形</source>
        <translation>transform</translation>
    </message>
    <message>
        <source>キーフレームを追加／更新</source>
        <translation>Add or update keyframe</translation>
    </message>
    <message>
        <source>キーフレームを削除</source>
        <translation>Delete keyframe</translation>
    </message>
    <message>
        <source>変形キーフレームを削除</source>
        <translation>Delete transform keyframe</translation>
    </message>
    <message>
        <source>音量キーフレームを削除</source>
        <translation>Delete volume keyframe</translation>
    </message>
    <message>
        <source>四隅が交差する変形は適用できません。</source>
        <translation>A warp whose corners cross cannot be applied.</translation>
    </message>
    <message>
        <source>クロップモード：黄枠の辺／角をドラッグ。Enterまたはダブルクリックで確定、Escでキャンセル。</source>
        <translation>Crop mode: drag the edges or corners of the yellow frame. Enter or double-click to confirm, Esc to cancel.</translation>
    </message>
    <message>
        <source>クロップを確定しました。</source>
        <translation>Crop applied.</translation>
    </message>
    <message>
        <source>クロップをキャンセルしました。</source>
        <translation>Crop cancelled.</translation>
    </message>
    <message>
        <source>レイヤーを移動／サイズ変更</source>
        <translation>Move/resize layer</translation>
    </message>
    <message>
        <source>キーフレーム位置・サイズを変更</source>
        <translation>Change keyframe position and size</translation>
    </message>
    <message>
        <source>キーフレーム回転を変更</source>
        <translation>Change keyframe rotation</translation>
    </message>
    <message>
        <source>レイヤーを回転</source>
        <translation>Rotate layer</translation>
    </message>
    <message>
        <source>レイヤーを90度回転</source>
        <translation>Rotate layer by 90°</translation>
    </message>
    <message>
        <source>レイヤーの反転を変更</source>
        <translation>Change layer mirroring</translation>
    </message>
    <message>
        <source>アンカーポイントを変更</source>
        <translation>Change anchor point</translation>
    </message>
    <message>
        <source>アンカーポイントを中央へ戻す</source>
        <translation>Reset anchor point to centre</translation>
    </message>
    <message>
        <source>4点変形を変更</source>
        <translation>Change four-corner warp</translation>
    </message>
    <message>
        <source>4点変形を切替</source>
        <translation>Toggle four-corner warp</translation>
    </message>
    <message>
        <source>4点変形を数値変更</source>
        <translation>Set four-corner warp values</translation>
    </message>
    <message>
        <source>4点変形プリセットを適用</source>
        <translation>Apply four-corner warp preset</translation>
    </message>
    <message>
        <source>プレビュー上でクロップ</source>
        <translation>Crop in preview</translation>
    </message>
    <message>
        <source>{0}クリップをグループ変形</source>
        <translation>Transform {0} clips as a group</translation>
    </message>
    <message>
        <source>テキストを編集</source>
        <translation>Edit text</translation>
    </message>
    <message>
        <source>表示するテキストを入力してください。Enterキーで改行できます。</source>
        <translation>Enter the text to display. Press Enter for a new line.</translation>
    </message>
    <message>
        <source>Enterキーで改行できます。複数行の場合は、表示枠の高さも自動的に広げます。</source>
        <translation>Press Enter for a new line. With several lines the text box grows taller automatically.</translation>
    </message>
    <message>
        <source>新規レイヤー</source>
        <translation>New layer</translation>
    </message>
    <message>
        <source>T: 未指定→新規レイヤー</source>
        <translation>T: none → new layer</translation>
    </message>
    <message>
        <source>素材は再生ヘッド位置へ追加されます。タイムライン左端の青いT、またはレイヤーの右クリックからターゲットを指定できます。</source>
        <translation>Media is added at the playhead. Choose the target with the blue T at the left edge of the timeline or by right-clicking a layer.</translation>
    </message>
    <message>
        <source>素材名を変更</source>
        <translation>Rename clip</translation>
    </message>
    <message>
        <source>素材名</source>
        <translation>Clip name</translation>
    </message>
    <message>
        <source>レイヤー名を変更</source>
        <translation>Rename layer</translation>
    </message>
    <message>
        <source>レイヤー名</source>
        <translation>Layer name</translation>
    </message>
    <message>
        <source>レイヤー追加</source>
        <translation>Add layer</translation>
    </message>
    <message>
        <source>空のレイヤー {0} を追加しました。動画・画像・音声・テキストを配置できます。</source>
        <translation>Added the empty layer {0}. You can place video, images, audio and text on it.</translation>
    </message>
    <message>
        <source>素材名を変更（F2）</source>
        <translation>Rename clip (F2)</translation>
    </message>
    <message>
        <source>オフライン素材を再リンク…</source>
        <translation>Relink offline media…</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを解除</source>
        <translation>Clear target layer</translation>
    </message>
    <message>
        <source>このレイヤーをターゲットに設定</source>
        <translation>Set this layer as target</translation>
    </message>
    <message>
        <source>素材を無効化</source>
        <translation>Disable clip</translation>
    </message>
    <message>
        <source>素材を有効化</source>
        <translation>Enable clip</translation>
    </message>
    <message>
        <source>素材を削除</source>
        <translation>Delete clip</translation>
    </message>
    <message>
        <source>長押し：キューツールを選択</source>
        <translation>Long press: choose the queue tool</translation>
    </message>
    <message>
        <source>形式: {0} / 推定出力: {1} GB / {2}推奨空き: {3} GB / 現在の空き: {4} GB</source>
        <translation>Format: {0} / Estimated output: {1} GB / {2}Recommended free: {3} GB / Current free: {4} GB</translation>
    </message>
    <message>
        <source>音声一時領域: {0} GB / </source>
        <translation>Audio scratch space: {0} GB / </translation>
    </message>
    <message>
        <source>必要なLGPL／GPL書き出しエンジンを選択できません。</source>
        <translation>The required LGPL/GPL export engine cannot be selected.</translation>
    </message>
    <message>
        <source>推定出力と一時ファイルを保存できる空き容量がありません。</source>
        <translation>There is not enough free space for the estimated output and temporary files.</translation>
    </message>
    <message>
        <source>FFmpegエンジン</source>
        <translation>FFmpeg engine</translation>
    </message>
    <message>
        <source>SRTを読み込む</source>
        <translation>Import SRT</translation>
    </message>
    <message>
        <source>テキスト・レイヤー名を検索</source>
        <translation>Search text or layer name</translation>
    </message>
    <message>
        <source>テキスト未選択</source>
        <translation>No text selected</translation>
    </message>
    <message>
        <source>書式をコピー</source>
        <translation>Copy style</translation>
    </message>
    <message>
        <source>選択へ書式を貼り付け</source>
        <translation>Paste style to selection</translation>
    </message>
    <message>
        <source>主選択テキストのフォント・サイズ・文字色・背景・揃えをコピーします。</source>
        <translation>Copies the font, size, text colour, background and alignment of the primary selected text.</translation>
    </message>
    <message>
        <source>Ctrl／Shift／Ctrl+Aで選択したテキストへ書式だけを一括適用します。本文・時刻・位置は変更しません。</source>
        <translation>Applies only the style to every text selected with Ctrl/Shift/Ctrl+A. Content, times and position stay unchanged.</translation>
    </message>
    <message>
        <source>書式プリセット</source>
        <translation>Style presets</translation>
    </message>
    <message>
        <source>テキストまたは字幕の書式をVelmora全体で再利用します。本文、時刻、位置は保存しません。</source>
        <translation>Reuses the style of a text or subtitle throughout Velmora. Content, times and position are not saved.</translation>
    </message>
    <message>
        <source>このテキストクリップを一時的に有効／無効にします。</source>
        <translation>Temporarily turns this text clip on or off.</translation>
    </message>
    <message>
        <source>Ctrl／Shift／Ctrl+Aで複数行を選択できます。内容セルをクリックすると一覧内で直接編集し、フォーカスを外すかCtrl+Enterで確定します。行をダブルクリックすると詳細編集を開きます。</source>
        <translation>Select several rows with Ctrl/Shift/Ctrl+A. Click a content cell to edit it in the list; leave the field or press Ctrl+Enter to confirm. Double-click a row to open the full editor.</translation>
    </message>
    <message>
        <source>テキストクリップの有効状態を変更</source>
        <translation>Change text clip enabled state</translation>
    </message>
    <message>
        <source>タイムラインマーカーがありません。</source>
        <translation>There are no timeline markers.</translation>
    </message>
    <message>
        <source>性能計測がOFFのため、引っかかりマーカーを記録できません。</source>
        <translation>Performance monitoring is off, so no hitch marker can be recorded.</translation>
    </message>
    <message>
        <source>引っかかりマーカーを記録しました：{0}</source>
        <translation>Hitch marker recorded: {0}</translation>
    </message>
    <message>
        <source>マーカーを追加</source>
        <translation>Add marker</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>タイムラインマーカーを追加</source>
        <translation>Add timeline marker</translation>
    </message>
    <message>
        <source>タイムラインマーカーを削除</source>
        <translation>Delete timeline marker</translation>
    </message>
    <message>
        <source>コピーするクリップを選択してください。</source>
        <translation>Select the clips to copy.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外してコピーします。</source>
        <translation>Copying without the {0} clip(s) on locked tracks.</translation>
    </message>
    <message>
        <source>{0}クリップをコピーしました。</source>
        <translation>Copied {0} clip(s).</translation>
    </message>
    <message>
        <source>カットするクリップを選択してください。</source>
        <translation>Select the clips to cut.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外してカットします。</source>
        <translation>Cutting without the {0} clip(s) on locked tracks.</translation>
    </message>
    <message>
        <source>クリップボードへのコピーに失敗したため、カットを中止しました。</source>
        <translation>Copying to the clipboard failed, so the cut was cancelled.</translation>
    </message>
    <message>
        <source>{0}クリップをカット</source>
        <translation>Cut {0} clip(s)</translation>
    </message>
    <message>
        <source>{0}クリップをカットしました。Ctrl+Vで再生ヘッド位置へ貼り付けられます。</source>
        <translation>Cut {0} clip(s). Press Ctrl+V to paste them at the playhead.</translation>
    </message>
    <message>
        <source>クリップを貼り付け</source>
        <translation>Paste clips</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraクリップがありません。</source>
        <translation>There are no Velmora clips to paste.</translation>
    </message>
    <message>
        <source>コピー内容を読み取れませんでした。</source>
        <translation>The copied content could not be read.</translation>
    </message>
    <message>
        <source>素材が見つかりません</source>
        <translation>Media not found</translation>
    </message>
    <message>
        <source>次の素材が見つからないため、貼り付けを中止しました。</source>
        <translation>The paste was cancelled because the following media could not be found.</translation>
    </message>
    <message>
        <source>ほか {0}件</source>
        <translation>and {0} more</translation>
    </message>
    <message>
        <source>クリップの生成に失敗したため、貼り付けを取り消しました。</source>
        <translation>Creating the clips failed, so the paste was undone.</translation>
    </message>
    <message>
        <source>{0}クリップを貼り付け</source>
        <translation>Paste {0} clip(s)</translation>
    </message>
    <message>
        <source>{0}クリップを再生ヘッド位置 {1} に貼り付けました。</source>
        <translation>Pasted {0} clip(s) at the playhead {1}.</translation>
    </message>
    <message>
        <source>テキスト一覧から内容を編集</source>
        <translation>Edit text from the text list</translation>
    </message>
    <message>
        <source>テキスト内容を反映しました。</source>
        <translation>Text applied.</translation>
    </message>
    <message>
        <source>改行できます。Ctrl+Enterで確定、Escでキャンセルします。</source>
        <translation>Line breaks allowed. Ctrl+Enter to apply, Esc to cancel.</translation>
    </message>
    <message>
        <source>一時フォルダを作成できませんでした。</source>
        <translation>Could not create the temporary folder.</translation>
    </message>
    <message>
        <source>変更された素材を読み込み直しています。完了後にもう一度書き出してください。</source>
        <translation>Changed sources are being reloaded. Export again when this is done.</translation>
    </message>
    <message>
        <source>選択したエンコーダーを使用できません。</source>
        <translation>The selected encoder cannot be used.</translation>
    </message>
    <message>
        <source>保存先の空き容量が512MB未満です。</source>
        <translation>The destination has less than 512 MB of free space.</translation>
    </message>
    <message>
        <source>タイムライン上でレイヤー順を変更</source>
        <translation>Change layer order on the timeline</translation>
    </message>
    <message>
        <source>音声波形の自動同期は安定性確認のため一時停止中です。プレビューのドリフト補正は継続しています。</source>
        <translation>Automatic audio waveform sync is paused while its stability is checked. Preview drift correction continues.</translation>
    </message>
    <message>
        <source>シーケンスの解像度</source>
        <translation>Sequence resolution</translation>
    </message>
    <message>
        <source>ビットレート指定</source>
        <translation>Set bitrate</translation>
    </message>
    <message>
        <source>画質指定</source>
        <translation>Set quality</translation>
    </message>
    <message>
        <source>画質優先</source>
        <translation>Quality first</translation>
    </message>
    <message>
        <source>速度優先（推奨）</source>
        <translation>Speed first (recommended)</translation>
    </message>
    <message>
        <source>fps不明</source>
        <translation>fps unknown</translation>
    </message>
    <message>
        <source>音声あり</source>
        <translation>With audio</translation>
    </message>
    <message>
        <source>－</source>
        <translation>–</translation>
    </message>
    <message>
        <source>～</source>
        <translation>–</translation>
    </message>
    <message>
        <source> ～ </source>
        <translation> – </translation>
    </message>
    <message>
        <source>{0} ～ {1} ms</source>
        <translation>{0}–{1} ms</translation>
    </message>
    <message>
        <source>{0} ～ {1}</source>
        <translation>{0} – {1}</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>オンライン素材の読み込みが一時的に完了しなかったため、{0}ミリ秒後に再確認します（{1}/{2}）。</source>
        <translation>Reading the online source did not finish this time; checking again in {0} ms ({1}/{2}).</translation>
    </message>
    <message>
        <source>素材情報のバックグラウンド更新を省略しました: {0}</source>
        <translation>Skipped the background update of source information: {0}</translation>
    </message>
    <message>
        <source>サムネイル生成を省略: {0}</source>
        <translation>Skipped the thumbnail: {0}</translation>
    </message>
    <message>
        <source>音声波形を生成しています：</source>
        <translation>Generating the audio waveform: </translation>
    </message>
    <message>
        <source>時間固定方式で音声波形を更新しました。</source>
        <translation>Updated the audio waveform on a fixed time grid.</translation>
    </message>
    <message>
        <source>波形生成を省略: {0}</source>
        <translation>Skipped the waveform: {0}</translation>
    </message>
    <message>
        <source>SubRip字幕 (*.srt)</source>
        <translation>SubRip subtitles (*.srt)</translation>
    </message>
    <message>
        <source>SRT字幕を読み込み</source>
        <translation>Import SRT subtitles</translation>
    </message>
    <message>
        <source>SRT読み込みエラー</source>
        <translation>SRT import error</translation>
    </message>
    <message>
        <source>SRT読み込み</source>
        <translation>SRT import</translation>
    </message>
    <message>
        <source>有効な字幕を読み取れませんでした。</source>
        <translation>No valid subtitles could be read.</translation>
    </message>
    <message>
        <source>シーケンス範囲内に配置できる字幕がありませんでした。</source>
        <translation>No subtitles could be placed within the sequence.</translation>
    </message>
    <message>
        <source>SRTファイルが大きすぎるため読み込めません（{0} MiB、上限 {1} MiB）。</source>
        <translation>The SRT file is too large to import ({0} MiB, limit {1} MiB).</translation>
    </message>
    <message>
        <source>字幕が多すぎるため読み込めません（{0}件。上限は{1}件）。</source>
        <translation>There are too many subtitles to import ({0}; the limit is {1}).</translation>
    </message>
    <message>
        <source>SRT字幕を{0}件読み込みました。</source>
        <translation>Imported {0} SRT subtitles.</translation>
    </message>
    <message>
        <source> シーケンス末尾を超える{0}件は省略または短縮しました。</source>
        <translation> {0} running past the end of the sequence were left out or shortened.</translation>
    </message>
    <message>
        <source>SRT字幕を読み込み（{0}件）</source>
        <translation>Import SRT subtitles ({0})</translation>
    </message>
    <message>
        <source>字幕</source>
        <translation>Subtitles</translation>
    </message>
    <message>
        <source>リップル削除</source>
        <translation>Ripple delete</translation>
    </message>
    <message>
        <source>削除できる空白区間がありません。</source>
        <translation>There is no blank stretch that can be removed.</translation>
    </message>
    <message>
        <source>空白 {0} を全レイヤーから詰めると、ほかのレイヤーのクリップ {1}件が短くなるか、分割または削除されます。
よろしいですか？</source>
        <translation>Closing the blank of {0} on every layer shortens, splits or deletes {1} clips on other layers.
Continue?</translation>
    </message>
    <message>
        <source>クリップの生成に失敗したため、リップル削除を取り消しました。</source>
        <translation>A clip could not be created, so the ripple delete was undone.</translation>
    </message>
    <message>
        <source>ロック中のレイヤーが移動対象になるため、空白のリップル削除を中止しました。</source>
        <translation>A locked layer would be moved, so the blank ripple delete was stopped.</translation>
    </message>
    <message>
        <source>空白をリップル削除</source>
        <translation>Ripple delete blank</translation>
    </message>
    <message>
        <source>リップル削除：{0} を全レイヤーから詰めました{1}。</source>
        <translation>Ripple delete: closed {0} on every layer{1}.</translation>
    </message>
    <message>
        <source>／マーカー {0}件を追従</source>
        <translation> / {0} markers followed</translation>
    </message>
    <message>
        <source>クリップ選択からのリップル削除は一時停止中です。空白上を右クリックしてください。</source>
        <translation>Ripple delete from a clip selection is paused. Right-click a blank stretch instead.</translation>
    </message>
    <message>
        <source>クリップのリップル削除は一時停止中です。空白部分を右クリックして「空白をリップル削除」を使用してください。</source>
        <translation>Clip ripple delete is paused. Right-click a blank stretch and use “Ripple delete blank”.</translation>
    </message>
    <message>
        <source>自動・</source>
        <translation>Auto · </translation>
    </message>
    <message>
        <source>プレビュー音声同期：{0}高精度 {1}/4クリップ</source>
        <translation>Preview audio sync: {0}high precision {1}/4 clips</translation>
    </message>
    <message>
        <source>プレビュー音声同期：{0}標準</source>
        <translation>Preview audio sync: {0}standard</translation>
    </message>
    <message>
        <source>プレビュー音声同期：待機中（有効音声1本）</source>
        <translation>Preview audio sync: waiting (one audible clip)</translation>
    </message>
    <message>
        <source>プレビュー音声同期：待機中（同一音声を検出していません）</source>
        <translation>Preview audio sync: waiting (no matching audio detected)</translation>
    </message>
    <message>
        <source>プレビュー音声同期：オフ</source>
        <translation>Preview audio sync: off</translation>
    </message>
    <message>
        <source>音量を数値変更</source>
        <translation>Change volume value</translation>
    </message>
    <message>
        <source>{0}クリップの音量を{1} dBに変更</source>
        <translation>Change volume of {0} clips to {1} dB</translation>
    </message>
    <message>
        <source>基本変形をドラッグ変更</source>
        <translation>Drag basic transform</translation>
    </message>
    <message>
        <source>クロップをドラッグ変更</source>
        <translation>Drag crop</translation>
    </message>
    <message>
        <source>4点変形をドラッグ変更</source>
        <translation>Drag four-corner warp</translation>
    </message>
    <message>
        <source>音量をドラッグ変更</source>
        <translation>Drag volume</translation>
    </message>
    <message>
        <source>フェードをドラッグ変更</source>
        <translation>Drag fades</translation>
    </message>
    <message>
        <source>図形の線幅・角丸をドラッグ変更</source>
        <translation>Drag shape stroke width and corner radius</translation>
    </message>
    <message>
        <source>エフェクト値をドラッグ変更</source>
        <translation>Drag effect value</translation>
    </message>
    <message>
        <source>四隅が交差する値は適用せず、直前の有効な4点変形へ戻しました。</source>
        <translation>Crossing corners were not applied; the last valid four-corner warp was restored.</translation>
    </message>
    <message>
        <source>更新情報のアドレスには https のURLを使用してください。</source>
        <translation>Use an https address for the update information.</translation>
    </message>
    <message>
        <source>配布ページURLが不正です。</source>
        <translation>The release page URL is invalid.</translation>
    </message>
    <message>
        <source>更新マニフェストが大きすぎます。</source>
        <translation>The update manifest is too large.</translation>
    </message>
    <message>
        <source>更新マニフェストURLが設定されていません。</source>
        <translation>No update manifest URL is set.</translation>
    </message>
    <message>
        <source>更新マニフェストのルートがオブジェクトではありません。</source>
        <translation>The root of the update manifest is not an object.</translation>
    </message>
    <message>
        <source>schemaまたはversion_codeが不正です。</source>
        <translation>schema or version_code is invalid.</translation>
    </message>
    <message>
        <source>未対応の更新マニフェストschemaです: </source>
        <translation>Unsupported update manifest schema: </translation>
    </message>
    <message>
        <source>version_codeは1以上である必要があります。</source>
        <translation>version_code must be 1 or greater.</translation>
    </message>
    <message>
        <source>更新確認の設定</source>
        <translation>Update check settings</translation>
    </message>
    <message>
        <source>更新情報のアドレス（https:// で始まるURL、またはファイルのパス）:</source>
        <translation>Update information address (an https:// URL or a file path):</translation>
    </message>
    <message>
        <source>ダウンロードページのアドレス（省略可）:</source>
        <translation>Download page address (optional):</translation>
    </message>
    <message>
        <source>更新確認の設定を保存しました。</source>
        <translation>Update check settings saved.</translation>
    </message>
    <message>
        <source>自動更新確認を無効化しました。</source>
        <translation>Automatic update checks turned off.</translation>
    </message>
    <message>
        <source>更新を確認</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>このVelmoraには更新の確認先が設定されていません。
確認先のアドレスをお持ちの場合は、ヘルプ → 更新確認の設定… から登録してください。</source>
        <translation>No update source is set for this copy of Velmora.
If you have an update address, enter it under Help → Update check settings….</translation>
    </message>
    <message>
        <source>更新を確認中です…</source>
        <translation>An update check is already running…</translation>
    </message>
    <message>
        <source>更新を確認しています…</source>
        <translation>Checking for updates…</translation>
    </message>
    <message>
        <source>現在のバージョンが最新です。</source>
        <translation>You are using the latest version.</translation>
    </message>
    <message>
        <source>Velmoraは最新です。</source>
        <translation>Velmora is up to date.</translation>
    </message>
    <message>
        <source>Velmoraの更新</source>
        <translation>Velmora update</translation>
    </message>
    <message>
        <source>新しいバージョン {0} を利用できます。</source>
        <translation>A new version {0} is available.</translation>
    </message>
    <message>
        <source>配布ページで更新内容を確認してください。</source>
        <translation>See the release page for what has changed.</translation>
    </message>
    <message>
        <source>配布ページを開く</source>
        <translation>Open release page</translation>
    </message>
    <message>
        <source>更新確認エラー</source>
        <translation>Update check error</translation>
    </message>
    <message>
        <source>更新情報を取得できませんでした。</source>
        <translation>Could not get the update information.</translation>
    </message>
    <message>
        <source>更新確認を省略しました: {0}</source>
        <translation>Update check skipped: {0}</translation>
    </message>
    <message>
        <source>Velmoraで開く</source>
        <translation>Open with Velmora</translation>
    </message>
    <message>
        <source>ファイル関連付けに失敗しました。
{0}</source>
        <translation>Could not associate the file type.
{0}</translation>
    </message>
    <message>
        <source>ファイル関連付けの解除に失敗しました。
{0}</source>
        <translation>Could not remove the file association.
{0}</translation>
    </message>
    <message>
        <source>.velprjをVelmoraへ関連付けました。</source>
        <translation>.velprj is now associated with Velmora.</translation>
    </message>
    <message>
        <source>.velprjのVelmora関連付けを解除しました。</source>
        <translation>Removed the .velprj association with Velmora.</translation>
    </message>
    <message>
        <source>プロジェクトファイルの関連付け</source>
        <translation>Project file association</translation>
    </message>
    <message>
        <source>.velprjファイルをダブルクリックでVelmoraから開けるようにしますか？

管理者権限は不要で、現在のWindowsユーザーにだけ登録されます。</source>
        <translation>Open .velprj files in Velmora with a double click?

No administrator rights are needed; it is registered for the current user only.</translation>
    </message>
    <message>
        <source>確認版ではファイル関連付けを変更しません。</source>
        <translation>A preview build does not change file associations.</translation>
    </message>
    <message>
        <source>ストレージ整理</source>
        <translation>Storage clean-up</translation>
    </message>
    <message>
        <source>ストレージの確認または整理を実行しています。</source>
        <translation>Storage is already being checked or cleaned.</translation>
    </message>
    <message>
        <source>ストレージ情報を確認できませんでした。</source>
        <translation>The storage information could not be determined.</translation>
    </message>
    <message>
        <source>不要データを安全に整理しています…</source>
        <translation>Safely cleaning up unneeded data…</translation>
    </message>
    <message>
        <source>ストレージ使用量を確認しています…</source>
        <translation>Checking storage usage…</translation>
    </message>
    <message>
        <source>波形キャッシュ</source>
        <translation>Waveform cache</translation>
    </message>
    <message>
        <source>一時キャッシュ</source>
        <translation>Temporary cache</translation>
    </message>
    <message>
        <source>セッションログ</source>
        <translation>Session logs</translation>
    </message>
    <message>
        <source>{0}：{1}（{2}ファイル）{3}</source>
        <translation>{0}: {1} ({2} files){3}</translation>
    </message>
    <message>
        <source>（一部を確認できませんでした）</source>
        <translation> (some items could not be checked)</translation>
    </message>
    <message>
        <source>ストレージ使用量と整理</source>
        <translation>Storage usage and clean-up</translation>
    </message>
    <message>
        <source>Velmoraが使用している一時データの容量です。</source>
        <translation>This is the space Velmora's temporary data takes.</translation>
    </message>
    <message>
        <source>整理すると、波形キャッシュと終了済みセッションの一時データを削除し、</source>
        <translation>Cleaning up deletes the waveform cache and the temporary data of ended sessions, </translation>
    </message>
    <message>
        <source>ログは現在の回と直近10回分を残します。素材、プロジェクト、書き出したファイルは削除しません。</source>
        <translation>and keeps the logs of this run and the last 10 runs. Media, projects and exported files are never deleted.</translation>
    </message>
    <message>
        <source>不要データを整理</source>
        <translation>Clean up unneeded data</translation>
    </message>
    <message>
        <source>ストレージ使用量を確認しました。</source>
        <translation>Storage usage checked.</translation>
    </message>
    <message>
        <source>{0}の不要データを整理しました。</source>
        <translation>Cleaned up {0} of unneeded data.</translation>
    </message>
    <message>
        <source>削除できなかった項目があります。使用中の項目は次回以降に整理できます。</source>
        <translation>Some items could not be deleted. Items in use can be cleaned up in a later run.</translation>
    </message>
    <message>
        <source>必要になったキャッシュは自動で作り直されます。</source>
        <translation>Caches are rebuilt automatically when needed.</translation>
    </message>
    <message>
        <source>ストレージの整理が完了しました。</source>
        <translation>Storage clean-up finished.</translation>
    </message>
    <message>
        <source>ストレージの確認または整理を完了できませんでした。素材やプロジェクトには影響ありません。</source>
        <translation>The storage check or clean-up could not be completed. Media and projects are not affected.</translation>
    </message>
    <message>
        <source>現在フレームを保存</source>
        <translation>Save current frame</translation>
    </message>
    <message>
        <source>PNG画像</source>
        <translation>PNG image</translation>
    </message>
    <message>
        <source>JPEG画像</source>
        <translation>JPEG image</translation>
    </message>
    <message>
        <source>先に素材を読み込んでください。</source>
        <translation>Load media first.</translation>
    </message>
    <message>
        <source>現在フレームを保存できません</source>
        <translation>Cannot save the current frame</translation>
    </message>
    <message>
        <source>素材の確認が完了するまで現在フレームを保存できません。</source>
        <translation>The current frame cannot be saved until the media check is complete.</translation>
    </message>
    <message>
        <source>現在フレームを合成しています…</source>
        <translation>Composing the current frame…</translation>
    </message>
    <message>
        <source>現在フレームを保存しました: </source>
        <translation>Saved the current frame: </translation>
    </message>
    <message>
        <source>現在フレームの保存に失敗</source>
        <translation>Saving the current frame failed</translation>
    </message>
    <message>
        <source>現在フレームの保存に失敗しました。</source>
        <translation>The current frame could not be saved.</translation>
    </message>
    <message>
        <source>FFmpegが画像用フレームを生成できませんでした。</source>
        <translation>FFmpeg could not produce a frame for the image.</translation>
    </message>
    <message>
        <source>画像ファイルを保存できませんでした。</source>
        <translation>The image file could not be saved.</translation>
    </message>
    <message>
        <source>バックアップファイルが大きすぎます。</source>
        <translation>The backup file is too large.</translation>
    </message>
    <message>
        <source>使用できない数値です: {0}</source>
        <translation>Unusable number: {0}</translation>
    </message>
    <message>
        <source>Velmoraのユーザープリセットバックアップではありません。</source>
        <translation>This is not a Velmora user preset backup.</translation>
    </message>
    <message>
        <source>バックアップ内のプリセット件数が上限を超えています。</source>
        <translation>The backup holds more presets than allowed.</translation>
    </message>
    <message>
        <source>バックアップ内に壊れたプリセットがあります。</source>
        <translation>The backup contains a damaged preset.</translation>
    </message>
    <message>
        <source>保存できるプリセット件数の上限を超えています。</source>
        <translation>More presets are stored than allowed.</translation>
    </message>
    <message>
        <source>壊れたユーザープリセットがあるためバックアップできません。</source>
        <translation>A damaged user preset prevents the backup.</translation>
    </message>
    <message>
        <source>別名のプリセットを作成できませんでした。</source>
        <translation>Could not create a preset under another name.</translation>
    </message>
    <message>
        <source>読み込み後のプリセット件数が100件を超えます。</source>
        <translation>After the import there would be more than 100 presets.</translation>
    </message>
    <message>
        <source>UTF-8として読めない文字があります。</source>
        <translation>The file contains characters that are not valid UTF-8.</translation>
    </message>
    <message>
        <source>使用できない数値が含まれています。</source>
        <translation>The data contains an unusable number.</translation>
    </message>
    <message>
        <source>ユーザープリセットのバックアップを書き出す</source>
        <translation>Export User Preset Backup</translation>
    </message>
    <message>
        <source>ユーザープリセットのバックアップを読み込む</source>
        <translation>Import User Preset Backup</translation>
    </message>
    <message>
        <source>ユーザープリセットを読み込む</source>
        <translation>Import User Presets</translation>
    </message>
    <message>
        <source>同じ名前のプリセットが{0}件あります。</source>
        <translation>{0} presets with the same name already exist.</translation>
    </message>
    <message>
        <source>スキップ（推奨）</source>
        <translation>Skip (recommended)</translation>
    </message>
    <message>
        <source>既存プリセットを上書き</source>
        <translation>Overwrite existing presets</translation>
    </message>
    <message>
        <source>別名で追加</source>
        <translation>Add under another name</translation>
    </message>
    <message>
        <source>バックアップを書き出せませんでした。</source>
        <translation>Could not export the backup.</translation>
    </message>
    <message>
        <source>バックアップを書き出しました。</source>
        <translation>The backup has been exported.</translation>
    </message>
    <message>
        <source>バックアップを読み込めませんでした。</source>
        <translation>Could not read the backup.</translation>
    </message>
    <message>
        <source>バックアップを反映できませんでした。設定は変更していません。</source>
        <translation>Could not apply the backup. The settings were not changed.</translation>
    </message>
    <message>
        <source>バックアップを読み込みました。</source>
        <translation>The backup has been imported.</translation>
    </message>
    <message>
        <source>追加: {0}件</source>
        <translation>Added: {0}</translation>
    </message>
    <message>
        <source>上書き: {1}件</source>
        <translation>Overwritten: {1}</translation>
    </message>
    <message>
        <source>別名: {2}件</source>
        <translation>Renamed: {2}</translation>
    </message>
    <message>
        <source>スキップ: {3}件</source>
        <translation>Skipped: {3}</translation>
    </message>
    <message>
        <source>書式をコピーするテキストクリップを選択してください。</source>
        <translation>Select a text clip to copy its style from.</translation>
    </message>
    <message>
        <source>「{0}」のテキスト書式をコピーしました。</source>
        <translation>Copied the text style of “{0}”.</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraテキスト書式がありません。</source>
        <translation>There is no Velmora text style to paste.</translation>
    </message>
    <message>
        <source>書式の貼り付け先テキストを選択してください。</source>
        <translation>Select the texts to paste the style onto.</translation>
    </message>
    <message>
        <source>選択テキストの書式はすでに同じです。</source>
        <translation>The selected texts already have this style.</translation>
    </message>
    <message>
        <source>{0}テキストクリップへ書式を貼り付け</source>
        <translation>Paste style onto {0} text clips</translation>
    </message>
    <message>
        <source>（ロック中{0}件を除外）</source>
        <translation> ({0} locked skipped)</translation>
    </message>
    <message>
        <source>{0}件のテキストへ{1}を適用しました。{2}</source>
        <translation>Applied {1} to {0} texts.{2}</translation>
    </message>
    <message>
        <source>書式</source>
        <translation>the style</translation>
    </message>
    <message>
        <source>テキスト {0}件選択</source>
        <translation>{0} texts selected</translation>
    </message>
    <message>
        <source>テキスト書式プリセット</source>
        <translation>Text Style Presets</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを保存</source>
        <translation>Save Text Style Preset</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを上書き</source>
        <translation>Overwrite Text Style Preset</translation>
    </message>
    <message>
        <source>「{0}」を現在の書式で上書きしますか？</source>
        <translation>Overwrite “{0}” with the current style?</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを削除</source>
        <translation>Delete Text Style Preset</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を保存しました。</source>
        <translation>Saved text style preset “{0}”.</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を削除しました。</source>
        <translation>Deleted text style preset “{0}”.</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を適用</source>
        <translation>Apply text style preset “{0}”</translation>
    </message>
    <message>
        <source>書式プリセット「{0}」</source>
        <translation>style preset “{0}”</translation>
    </message>
    <message>
        <source>書式プリセットにするテキストを選択してください。</source>
        <translation>Select a text to make a style preset from.</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を省略しました: {0}</source>
        <translation>Skipped the high-resolution still while stopped: {0}</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を無効にしました。</source>
        <translation>High-resolution stills while stopped are off.</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を有効にしました。</source>
        <translation>High-resolution stills while stopped are on.</translation>
    </message>
    <message>
        <source>プロキシ用エンコーダーの実機確認を待っています。</source>
        <translation>Waiting for the encoder check before building proxies.</translation>
    </message>
    <message>
        <source>プロキシ生成を省略し元素材でプレビューします: {0}</source>
        <translation>Proxy skipped; previewing the source: {0}</translation>
    </message>
    <message>
        <source>プレビュープロキシを準備中: </source>
        <translation>Preparing preview proxy: </translation>
    </message>
    <message>
        <source>（編集・書き出しは継続できます）</source>
        <translation> (you can keep editing and exporting)</translation>
    </message>
    <message>
        <source>プレビュープロキシ生成中 </source>
        <translation>Building preview proxy </translation>
    </message>
    <message>
        <source>プレビュープロキシの準備が完了しました。停止時に安全に切り替えます。</source>
        <translation>Preview proxy ready. It is swapped in when playback stops.</translation>
    </message>
    <message>
        <source>プレビュープロキシの準備が完了しました。書き出しには元素材を使用します。</source>
        <translation>Preview proxy ready. Export always uses the source.</translation>
    </message>
    <message>
        <source>再生を優先するため、プロキシ生成を一時停止しました。停止後に続きから再開します。</source>
        <translation>Proxy building paused for playback. It continues when playback stops.</translation>
    </message>
    <message>
        <source>再生を優先するため、プロキシ生成を停止しました。停止後に再開します。</source>
        <translation>Proxy building stopped for playback. It restarts when playback stops.</translation>
    </message>
    <message>
        <source>プレビュープロキシ生成を続きから再開しました。</source>
        <translation>Preview proxy building continues where it stopped.</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に停止しています。操作は継続できます。</source>
        <translation>Stopping background work safely. You can keep working.</translation>
    </message>
    <message>
        <source>Ken Burns</source>
        <translation>Ken Burns effect</translation>
    </message>
    <message>
        <source>クリップが短すぎるためモーションを設定できません。</source>
        <translation>The clip is too short for motion.</translation>
    </message>
    <message>
        <source>既存の位置・サイズ・不透明度・回転キーフレームをプリセットで置き換えますか？</source>
        <translation>Replace the existing position, size, opacity and rotation keyframes with the preset?</translation>
    </message>
    <message>
        <source>Ken Burnsプリセットを適用</source>
        <translation>Apply Ken Burns preset</translation>
    </message>
    <message>
        <source>レイヤーをキャンバスにフィット</source>
        <translation>Fit layer to canvas</translation>
    </message>
    <message>
        <source>書き出しプリセット</source>
        <translation>Export preset</translation>
    </message>
    <message>
        <source>書き出しプリセットを保存</source>
        <translation>Save export preset</translation>
    </message>
    <message>
        <source>書き出しプリセットを上書き</source>
        <translation>Overwrite export preset</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を保存しました。</source>
        <translation>Saved export preset "{0}".</translation>
    </message>
    <message>
        <source>書き出しプリセットを削除</source>
        <translation>Delete export preset</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を削除しました。</source>
        <translation>Deleted export preset "{0}".</translation>
    </message>
    <message>
        <source>書き出し形式を使用できません</source>
        <translation>Export format unavailable</translation>
    </message>
    <message>
        <source>このプリセットは「{0}」を使用します。</source>
        <translation>This preset uses "{0}".</translation>
    </message>
    <message>
        <source>設定値とプリセットは保持されていますが、必要なFFmpeg実処理試験に合格するまで新しいプロジェクトへは適用しません。</source>
        <translation>The values and the preset are kept, but they are not applied until the required FFmpeg processing test passes.</translation>
    </message>
    <message>
        <source>エンコーダーを使用できません</source>
        <translation>Encoder unavailable</translation>
    </message>
    <message>
        <source>設定値とプリセットは保持されていますが、このPCで実処理試験に合格するまで適用しません。</source>
        <translation>The values and the preset are kept, but they are not applied until the processing test passes on this PC.</translation>
    </message>
    <message>
        <source>ユーザープリセット「{0}」</source>
        <translation>User preset "{0}"</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を適用しました。</source>
        <translation>Applied export preset "{0}".</translation>
    </message>
    <message>
        <source>（時間内に終わらなかった確認は後でやり直します）</source>
        <translation> (checks that ran out of time will be repeated)</translation>
    </message>
    <message>
        <source>（時間内に終わらなかった確認をやり直し中）</source>
        <translation> (repeating the checks that ran out of time)</translation>
    </message>
    <message>
        <source>{0}の確認は時間内に終わりませんでした（{1}秒で打ち切り）。重い処理が終わってから、もう一度お試しください。</source>
        <translation>The check of {0} could not finish: it ran out of time after {1} s. Try again once heavy work on this computer has finished.</translation>
    </message>
    <message>
        <source>{0}の確認に失敗しました: {1}</source>
        <translation>The check of {0} failed: {1}</translation>
    </message>
    <message>
        <source>FFmpegの基本動作</source>
        <translation>FFmpeg's basic run</translation>
    </message>
    <message>
        <source>時間内に終わらなかったFFmpegの確認をやり直しています。終わりしだい書き出しを続けます。</source>
        <translation>Repeating the FFmpeg checks that ran out of time. The export continues as soon as they finish.</translation>
    </message>
    <message>
        <source>時間内に終わらなかったFFmpegの確認をやり直しています。しばらくお待ちください。</source>
        <translation>Repeating the FFmpeg checks that ran out of time. Please wait a moment.</translation>
    </message>
    <message>
        <source>FFmpegの確認をやり直しました。</source>
        <translation>The FFmpeg checks were repeated.</translation>
    </message>
    <message>
        <source>FFmpegの機能を実機確認中です。終わりしだい書き出しを続けます。</source>
        <translation>Checking FFmpeg's features on this computer. The export continues as soon as the check finishes.</translation>
    </message>
</context>
</TS>
