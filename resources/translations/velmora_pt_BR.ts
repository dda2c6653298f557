<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="ja_JP">
<context>
    <name>Velmora</name>
    <message>
        <source>自動（システムの表示言語）</source>
        <translation>Automático (idioma de exibição do sistema)</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Desfazer</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>Refazer</translation>
    </message>
    <message>
        <source>言語設定</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>選択した言語を保存できませんでした。</source>
        <translation>Não foi possível salvar o idioma selecionado.</translation>
    </message>
    <message>
        <source>言語設定を保存しました。
変更はVelmoraを次回起動したときに反映されます。</source>
        <translation>A configuração de idioma foi salva.
A alteração terá efeito na próxima vez que o Velmora for iniciado.</translation>
    </message>
    <message>
        <source>待機中</source>
        <translation>Aguardando</translation>
    </message>
    <message>
        <source>待機</source>
        <translation>Na fila</translation>
    </message>
    <message>
        <source>準備中</source>
        <translation>Preparando</translation>
    </message>
    <message>
        <source>書き出し中 {0}%</source>
        <translation>Exportando {0}%</translation>
    </message>
    <message>
        <source>検証中</source>
        <translation>Validando</translation>
    </message>
    <message>
        <source>完了</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>失敗</source>
        <translation>Falhou</translation>
    </message>
    <message>
        <source>キャンセル済み</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>範囲エラー</source>
        <translation>Erro de intervalo</translation>
    </message>
    <message>
        <source>素材確認エラー</source>
        <translation>Erro na verificação da mídia</translation>
    </message>
    <message>
        <source>エンジンエラー</source>
        <translation>Erro do mecanismo</translation>
    </message>
    <message>
        <source>設定エラー</source>
        <translation>Erro de configuração</translation>
    </message>
</context>
</TS>
