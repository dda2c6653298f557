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
</context>
</TS>
