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
        <source>バージョン: {0} | プレビュー描画: {1} | プロキシ: {2} | 先読み: {3} | 再生処理: {4} | QML同期: {5} | </source>
        <translation>Version: {0} | Preview rendering: {1} | Proxy: {2} | Preload: {3} | Playback: {4} | QML sync: {5} | </translation>
    </message>
    <message>
        <source>タイムライン: {6} | 性能計測: {7} | 書き出しデコード: {8}</source>
        <translation>Timeline: {6} | Performance monitor: {7} | Export decoding: {8}</translation>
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
</context>
</TS>
