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
</context>
</TS>
