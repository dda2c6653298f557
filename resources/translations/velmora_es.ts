<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="ja_JP">
<context>
    <name>Velmora</name>
    <message>
        <source>自動（システムの表示言語）</source>
        <translation>Automático (idioma de visualización del sistema)</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>言語設定</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>選択した言語を保存できませんでした。</source>
        <translation>No se pudo guardar el idioma seleccionado.</translation>
    </message>
    <message>
        <source>言語設定を保存しました。
変更はVelmoraを次回起動したときに反映されます。</source>
        <translation>Se ha guardado la configuración de idioma.
El cambio se aplicará la próxima vez que se inicie Velmora.</translation>
    </message>
    <message>
        <source>待機中</source>
        <translation>En espera</translation>
    </message>
    <message>
        <source>待機</source>
        <translation>En cola</translation>
    </message>
    <message>
        <source>準備中</source>
        <translation>Preparando</translation>
    </message>
    <message>
        <source>書き出し中 {0}%</source>
        <translation>Exportando {0} %</translation>
    </message>
    <message>
        <source>検証中</source>
        <translation>Validando</translation>
    </message>
    <message>
        <source>完了</source>
        <translation>Completado</translation>
    </message>
    <message>
        <source>失敗</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>キャンセル済み</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>範囲エラー</source>
        <translation>Error de rango</translation>
    </message>
    <message>
        <source>素材確認エラー</source>
        <translation>Error al comprobar el material</translation>
    </message>
    <message>
        <source>エンジンエラー</source>
        <translation>Error del motor</translation>
    </message>
    <message>
        <source>設定エラー</source>
        <translation>Error de configuración</translation>
    </message>
</context>
</TS>
