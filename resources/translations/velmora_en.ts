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
</context>
</TS>
