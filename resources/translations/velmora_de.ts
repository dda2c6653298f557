<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="ja_JP">
<context>
    <name>Velmora</name>
    <message>
        <source>自動（システムの表示言語）</source>
        <translation>Automatisch (Anzeigesprache des Systems)</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>言語設定</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>選択した言語を保存できませんでした。</source>
        <translation>Die ausgewählte Sprache konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>言語設定を保存しました。
変更はVelmoraを次回起動したときに反映されます。</source>
        <translation>Die Spracheinstellung wurde gespeichert.
Die Änderung wird beim nächsten Start von Velmora wirksam.</translation>
    </message>
    <message>
        <source>待機中</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>待機</source>
        <translation>In Warteschlange</translation>
    </message>
    <message>
        <source>準備中</source>
        <translation>Wird vorbereitet</translation>
    </message>
    <message>
        <source>書き出し中 {0}%</source>
        <translation>Exportiere {0} %</translation>
    </message>
    <message>
        <source>検証中</source>
        <translation>Wird geprüft</translation>
    </message>
    <message>
        <source>完了</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>失敗</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>キャンセル済み</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>範囲エラー</source>
        <translation>Bereichsfehler</translation>
    </message>
    <message>
        <source>素材確認エラー</source>
        <translation>Fehler bei der Medienprüfung</translation>
    </message>
    <message>
        <source>エンジンエラー</source>
        <translation>Engine-Fehler</translation>
    </message>
    <message>
        <source>設定エラー</source>
        <translation>Einstellungsfehler</translation>
    </message>
</context>
</TS>
