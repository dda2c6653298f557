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
    <message>
        <source>0件 / hit 0%</source>
        <translation>0 élément / succès 0 %</translation>
    </message>
    <message>
        <source>{0}件 / hit {1}%</source>
        <translation>{0} éléments / succès {1} %</translation>
    </message>
    <message>
        <source>2秒ごとの軽量計測です。CPUはPC全体換算、RAMはこのアプリの常駐メモリ、Tickは50ms再生更新の平均/95%点です。</source>
        <translation>Mesure légère toutes les 2 secondes. Le CPU est rapporté à tout le PC, la RAM est la mémoire résidente de cette application, Tick est la moyenne/le 95e centile de la mise à jour de lecture de 50 ms.</translation>
    </message>
    <message>
        <source>2秒計測+体感計測</source>
        <translation>Mesure toutes les 2 s + mesures perçues</translation>
    </message>
    <message>
        <source>
CPUはPC全体換算。Tickは平均/95%点。性能計測は再生処理を変更しません。</source>
        <translation>
Le CPU est rapporté à tout le PC. Tick est la moyenne/le 95e centile. La mesure des performances ne modifie pas la lecture.</translation>
    </message>
    <message>
        <source>QSVはSW / その他HW+退避</source>
        <translation>QSV en logiciel / autre matériel avec repli</translation>
    </message>
    <message>
        <source>v9.6互換比較</source>
        <translation>comparaison compatible v9.6</translation>
    </message>
    <message>
        <source>v9.9互換全走査</source>
        <translation>parcours complet compatible v9.9</translation>
    </message>
    <message>
        <source>{0}x{1} / {2}fps / GOP約1秒</source>
        <translation>{0}x{1} / {2}fps / GOP d’environ 1 s</translation>
    </message>
    <message>
        <source>{0}秒</source>
        <translation>{0} s</translation>
    </message>
    <message>
        <source>アクティブ窓</source>
        <translation>fenêtre active</translation>
    </message>
    <message>
        <source>ソフトウェア</source>
        <translation>Logiciel</translation>
    </message>
    <message>
        <source>バージョン: {0} | プレビュー描画: {1} | プロキシ: {2} | 先読み: {3} | 再生処理: {4} | QML同期: {5} | </source>
        <translation>Version : {0} | Rendu de l’aperçu : {1} | Proxy : {2} | Préchargement : {3} | Lecture : {4} | Synchronisation QML : {5} | </translation>
    </message>
    <message>
        <source>タイムライン: {6} | 性能計測: {7} | 書き出しデコード: {8}</source>
        <translation>Timeline : {6} | Mesure des performances : {7} | Décodage d’export : {8}</translation>
    </message>
    <message>
        <source>仮想化</source>
        <translation>virtualisée</translation>
    </message>
    <message>
        <source>元動画</source>
        <translation>Vidéo source</translation>
    </message>
    <message>
        <source>全クリップ比較</source>
        <translation>comparer tous les clips</translation>
    </message>
    <message>
        <source>差分通知</source>
        <translation>notification des changements</translation>
    </message>
    <message>
        <source>性能計測: OFF</source>
        <translation>Mesure des performances : DÉSACTIVÉE</translation>
    </message>
    <message>
        <source>性能計測: 準備中</source>
        <translation>Mesure des performances : préparation</translation>
    </message>
    <message>
        <source>未取得</source>
        <translation>non disponible</translation>
    </message>
    <message>
        <source>無効</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>履歴またはプロジェクトの復元中は編集できません。処理完了後に再度お試しください。</source>
        <translation>Impossible de modifier pendant la restauration de l'historique ou du projet. Réessayez une fois l'opération terminée.</translation>
    </message>
    <message>
        <source>Playerの安全な解放完了後に履歴を復元します…</source>
        <translation>L'historique sera restauré une fois les lecteurs libérés en toute sécurité…</translation>
    </message>
    <message>
        <source>履歴の復元中にエラーが発生しました。</source>
        <translation>Une erreur s'est produite lors de la restauration de l'historique.</translation>
    </message>
    <message>
        <source>編集内容は復元前の状態に戻しました。</source>
        <translation>Le projet a été ramené à son état d'avant la restauration.</translation>
    </message>
    <message>
        <source>復元前の状態に戻せなかったため、現在の編集状態を履歴の基準にしました。</source>
        <translation>L'état d'avant la restauration n'a pas pu être rétabli ; l'état actuel sert désormais de base à l'historique.</translation>
    </message>
    <message>
        <source>キャンバス設定を復元しています…</source>
        <translation>Restauration des réglages du canevas…</translation>
    </message>
    <message>
        <source>レイヤー情報を復元しています…</source>
        <translation>Restauration des informations des calques…</translation>
    </message>
    <message>
        <source>タイムライン表示を再構築しています…</source>
        <translation>Reconstruction de l'affichage de la timeline…</translation>
    </message>
    <message>
        <source>プレビューを更新しています…</source>
        <translation>Mise à jour de l'aperçu…</translation>
    </message>
    <message>
        <source>差分履歴のレイヤー構成が現在のプロジェクトと一致しません。</source>
        <translation>Les calques de l'étape d'historique ne correspondent pas au projet actuel.</translation>
    </message>
    <message>
        <source>差分履歴のトラック構成が現在のプロジェクトと一致しません。</source>
        <translation>Les pistes de l'étape d'historique ne correspondent pas au projet actuel.</translation>
    </message>
    <message>
        <source>差分履歴のレイヤーデータが不正です。</source>
        <translation>Les données de calques de l'étape d'historique ne sont pas valides.</translation>
    </message>
    <message>
        <source>差分履歴の追加レイヤーデータが不正です。</source>
        <translation>Les données de calques ajoutés de l'étape d'historique ne sont pas valides.</translation>
    </message>
    <message>
        <source>差分履歴の削除レイヤーデータが不正です。</source>
        <translation>Les données de calques supprimés de l'étape d'historique ne sont pas valides.</translation>
    </message>
    <message>
        <source>差分履歴のトラックデータが不正です。</source>
        <translation>Les données de pistes de l'étape d'historique ne sont pas valides.</translation>
    </message>
    <message>
        <source>差分履歴の追加トラックデータが不正です。</source>
        <translation>Les données de pistes ajoutées de l'étape d'historique ne sont pas valides.</translation>
    </message>
    <message>
        <source>差分履歴の削除トラックデータが不正です。</source>
        <translation>Les données de pistes supprimées de l'étape d'historique ne sont pas valides.</translation>
    </message>
    <message>
        <source>差分履歴のシーケンスデータが不正です。</source>
        <translation>Les données de séquence de l'étape d'historique ne sont pas valides.</translation>
    </message>
    <message>
        <source>差分履歴の出力キューデータが不正です。</source>
        <translation>Les données de la file d'export de l'étape d'historique ne sont pas valides.</translation>
    </message>
    <message>
        <source>差分履歴の選択範囲データが不正です。</source>
        <translation>Les données de plages de l'étape d'historique ne sont pas valides.</translation>
    </message>
    <message>
        <source>差分履歴のマーカーデータが不正です。</source>
        <translation>Les données de marqueurs de l'étape d'historique ne sont pas valides.</translation>
    </message>
    <message>
        <source>差分履歴の適用後レイヤー構成が一致しません。</source>
        <translation>Les calques après application de l'étape d'historique ne correspondent pas.</translation>
    </message>
    <message>
        <source>差分履歴の適用後トラック構成が一致しません。</source>
        <translation>Les pistes après application de l'étape d'historique ne correspondent pas.</translation>
    </message>
    <message>
        <source>素材を復元しています…（{0}クリップ）</source>
        <translation>Restauration des médias… ({0} clips)</translation>
    </message>
    <message>
        <source>差分履歴のシーケンスフィールドが不正です：{0}</source>
        <translation>Champ de séquence non valide dans l'étape d'historique : {0}</translation>
    </message>
    <message>
        <source>差分履歴の適用前シーケンス状態が一致しません：{0}</source>
        <translation>La séquence ne correspond pas à l'étape d'historique : {0}</translation>
    </message>
    <message>
        <source>差分履歴の対象レイヤーが見つかりません：{0}</source>
        <translation>Calque de l'étape d'historique introuvable : {0}</translation>
    </message>
    <message>
        <source>差分履歴で素材種別または参照先は変更できません：{0}</source>
        <translation>Une étape d'historique ne peut pas changer le type ni la source du média : {0}</translation>
    </message>
    <message>
        <source>差分履歴の削除対象が見つかりません：{0}</source>
        <translation>Clip à supprimer de l'étape d'historique introuvable : {0}</translation>
    </message>
    <message>
        <source>差分履歴の削除前状態が一致しません：{0}（{1}）</source>
        <translation>Le clip à supprimer ne correspond pas à l'étape d'historique : {0} ({1})</translation>
    </message>
    <message>
        <source>差分履歴の追加対象が不正です：{0}</source>
        <translation>Clip à ajouter non valide dans l'étape d'historique : {0}</translation>
    </message>
    <message>
        <source>差分履歴の対象トラックが見つかりません：{0}</source>
        <translation>Piste de l'étape d'historique introuvable : {0}</translation>
    </message>
    <message>
        <source>差分履歴の削除前トラック状態が一致しません：{0}</source>
        <translation>La piste à supprimer ne correspond pas à l'étape d'historique : {0}</translation>
    </message>
    <message>
        <source>差分履歴のクリップを復元できません：{0}</source>
        <translation>Impossible de restaurer le clip de l'étape d'historique : {0}</translation>
    </message>
    <message>
        <source>差分履歴のフィールドデータが不正です：{0}/{1}</source>
        <translation>Données de champ non valides dans l'étape d'historique : {0}/{1}</translation>
    </message>
    <message>
        <source>差分履歴の適用前状態が一致しません：{0}（{1}）</source>
        <translation>L'étape d'historique ne correspond pas à l'état actuel : {0} ({1})</translation>
    </message>
    <message>
        <source>差分履歴の適用前状態が一致しません：{0}</source>
        <translation>L'étape d'historique ne correspond pas à l'état actuel : {0}</translation>
    </message>
</context>
</TS>
