<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="ja_JP">
<context>
    <name>Velmora</name>
    <message>
        <source>自動（システムの表示言語）</source>
        <translation>Automatique (langue d’affichage du système)</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>言語設定</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>選択した言語を保存できませんでした。</source>
        <translation>Impossible d’enregistrer la langue sélectionnée.</translation>
    </message>
    <message>
        <source>言語設定を保存しました。
変更はVelmoraを次回起動したときに反映されます。</source>
        <translation>Le réglage de langue a été enregistré.
La modification prendra effet au prochain démarrage de Velmora.</translation>
    </message>
    <message>
        <source>待機中</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>待機</source>
        <translation>En file</translation>
    </message>
    <message>
        <source>準備中</source>
        <translation>Préparation</translation>
    </message>
    <message>
        <source>書き出し中 {0}%</source>
        <translation>Exportation {0} %</translation>
    </message>
    <message>
        <source>検証中</source>
        <translation>Vérification</translation>
    </message>
    <message>
        <source>完了</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>失敗</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>キャンセル済み</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>範囲エラー</source>
        <translation>Erreur de plage</translation>
    </message>
    <message>
        <source>素材確認エラー</source>
        <translation>Erreur de vérification des médias</translation>
    </message>
    <message>
        <source>エンジンエラー</source>
        <translation>Erreur du moteur</translation>
    </message>
    <message>
        <source>設定エラー</source>
        <translation>Erreur de paramètres</translation>
    </message>
</context>
</TS>
