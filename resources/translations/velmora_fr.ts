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
        <source>破損したプレビュープロキシを削除できません。</source>
        <translation>Impossible de supprimer le proxy d'aperçu endommagé.</translation>
    </message>
    <message>
        <source>生成したプロキシの検証に失敗しました。</source>
        <translation>La vérification du proxy généré a échoué.</translation>
    </message>
    <message>
        <source>完成したプロキシをキャッシュへ確定できませんでした。ファイルが使用中の可能性があります。</source>
        <translation>Le proxy terminé n'a pas pu être placé dans le cache. Le fichier est peut-être en cours d'utilisation.</translation>
    </message>
    <message>
        <source>プレビュープロキシの生成に失敗しました。</source>
        <translation>La création du proxy d'aperçu a échoué.</translation>
    </message>
    <message>
        <source>キャンセルされました。</source>
        <translation>Annulé.</translation>
    </message>
    <message>
        <source>プロキシの保存先フォルダーを作成できません: </source>
        <translation>Impossible de créer le dossier des proxys : </translation>
    </message>
    <message>
        <source>ファイルが見つかったため、{0}素材（{1}クリップ）を再リンクしました。</source>
        <translation>Les fichiers ont été trouvés : {0} sources ({1} clips) ont été reliées.</translation>
    </message>
    <message>
        <source>{0}素材（{1}クリップ）を再リンクしました。</source>
        <translation>{0} sources ({1} clips) ont été reliées.</translation>
    </message>
    <message>
        <source>

候補競合: {0}素材
未解決: {1}素材
確認ファイル数: {2}</source>
        <translation>

Candidats en conflit : {0} sources
Non résolues : {1} sources
Fichiers vérifiés : {2}</translation>
    </message>
    <message>
        <source>素材の再リンクをキャンセルしました。</source>
        <translation>La reliaison des sources a été annulée.</translation>
    </message>
    <message>
        <source>候補ファイルの内容が確認中に変わったため、最新の状態をもう一度確認します。</source>
        <translation>Le fichier candidat a changé pendant la vérification ; son état actuel est vérifié à nouveau.</translation>
    </message>
    <message>
        <source>候補ファイルの尺・解像度・音声構成を確認できませんでした。</source>
        <translation>La durée, la résolution et la configuration audio du fichier candidat n'ont pas pu être vérifiées.</translation>
    </message>
    <message>
        <source>検査なしでこのファイルへ再リンクしますか？</source>
        <translation>Relier à ce fichier sans vérification ?</translation>
    </message>
    <message>
        <source>別の素材を選択している可能性があります。</source>
        <translation>Vous avez peut-être choisi une autre source.</translation>
    </message>
    <message>
        <source>内容を確認し、このファイルで再リンクする場合だけ続行してください。</source>
        <translation>Vérifiez les détails et ne continuez que si vous voulez relier à ce fichier.</translation>
    </message>
    <message>
        <source>別の素材再リンク処理が完了するまでお待ちください。</source>
        <translation>Veuillez attendre la fin de l'autre reliaison.</translation>
    </message>
    <message>
        <source>既存のプレビューPlayerを安全に退役させてから再リンクします…</source>
        <translation>Arrêt sûr des lecteurs d'aperçu avant la reliaison…</translation>
    </message>
    <message>
        <source>確認後に内容が変わった候補 </source>
        <translation>Candidats modifiés après la vérification : </translation>
    </message>
    <message>
        <source>件を除外しました。</source>
        <translation> écartés.</translation>
    </message>
    <message>
        <source>{0}素材（{1}クリップ）が見つかりません。</source>
        <translation>{0} sources ({1} clips) sont introuvables.</translation>
    </message>
    <message>
        <source>オフライン素材は［素材］メニューまたはクリップ右クリックから再リンクできます。</source>
        <translation>Les sources hors ligne peuvent être reliées depuis le menu [Médias] ou par un clic droit sur un clip.</translation>
    </message>
    <message>
        <source>ファイルを確認中…</source>
        <translation> fichiers vérifiés…</translation>
    </message>
    <message>
        <source>自動再リンクできる一意の候補は見つかりませんでした。</source>
        <translation>Aucun candidat unique pour une reliaison automatique n'a été trouvé.</translation>
    </message>
    <message>
        <source>

候補競合: {0}素材
未解決: {1}素材
確認ファイル数: {2}

</source>
        <translation>

Candidats en conflit : {0} sources
Non résolues : {1} sources
Fichiers vérifiés : {2}

</translation>
    </message>
    <message>
        <source>改名済みの素材は、オフラインクリップを右クリックして手動で指定してください。</source>
        <translation>Pour les sources renommées, faites un clic droit sur le clip hors ligne et choisissez le fichier manuellement.</translation>
    </message>
    <message>
        <source>素材の再リンク</source>
        <translation>Relier les sources</translation>
    </message>
    <message>
        <source>オフライン素材を検索</source>
        <translation>Rechercher les sources hors ligne</translation>
    </message>
    <message>
        <source>プロジェクトフォルダーを検索</source>
        <translation>Rechercher dans le dossier du projet</translation>
    </message>
    <message>
        <source>別のフォルダーを選択…</source>
        <translation>Choisir un autre dossier…</translation>
    </message>
    <message>
        <source>後で</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>ここに素材をドロップして新規レイヤーを作成</source>
        <translation>Déposez des médias ici pour créer un nouveau calque</translation>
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
        <source>{0}件</source>
        <translation>{0} éléments</translation>
    </message>
    <message>
        <source>{0}/{1}件</source>
        <translation>{0}/{1} éléments</translation>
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
    <message>
        <source>プロジェクトを保存しています：{0}</source>
        <translation>Enregistrement du projet : {0}</translation>
    </message>
    <message>
        <source>プロジェクトを保存しました：{0}</source>
        <translation>Projet enregistré : {0}</translation>
    </message>
    <message>
        <source>保存待ちの内容を最新状態へ更新しました：{0}</source>
        <translation>L'enregistrement en attente a été mis à jour avec l'état le plus récent : {0}</translation>
    </message>
    <message>
        <source>プロジェクトを保存しました（保存開始後の変更は未保存です）：{0}</source>
        <translation>Projet enregistré (les modifications faites après le début de l'enregistrement ne sont pas enregistrées) : {0}</translation>
    </message>
    <message>
        <source>以前のプロジェクトの保存に失敗しました：{0} / {1}</source>
        <translation>L'enregistrement du projet précédent a échoué : {0} / {1}</translation>
    </message>
    <message>
        <source>保存エラー</source>
        <translation>Erreur d'enregistrement</translation>
    </message>
    <message>
        <source>プロジェクト復元中</source>
        <translation>Restauration du projet</translation>
    </message>
    <message>
        <source>プロジェクトの復元が完了してから保存してください。</source>
        <translation>Enregistrez une fois la restauration du projet terminée.</translation>
    </message>
    <message>
        <source>プロジェクト保存</source>
        <translation>Enregistrer le projet</translation>
    </message>
    <message>
        <source>先にシーケンスを作成してください。</source>
        <translation>Créez d'abord une séquence.</translation>
    </message>
    <message>
        <source>現在の保存処理が完了してから、もう一度操作してください。</source>
        <translation>Réessayez une fois l'enregistrement en cours terminé.</translation>
    </message>
    <message>
        <source>プロジェクトを保存</source>
        <translation>Enregistrer le projet sous</translation>
    </message>
    <message>
        <source>自動保存に失敗しました: {0}</source>
        <translation>Échec de l'enregistrement automatique : {0}</translation>
    </message>
    <message>
        <source>編集内容を自動保存しました。</source>
        <translation>Les modifications ont été enregistrées automatiquement.</translation>
    </message>
    <message>
        <source>未保存の変更</source>
        <translation>Modifications non enregistrées</translation>
    </message>
    <message>
        <source>変更が保存されていません。現在のプロジェクトを保存しますか？</source>
        <translation>Les modifications ne sont pas enregistrées. Enregistrer le projet actuel ?</translation>
    </message>
    <message>
        <source>保存せずに{0}と、現在の変更はプロジェクトファイルへ反映されません。</source>
        <translation>Si vous choisissez de {0} sans enregistrer, les modifications actuelles ne seront pas écrites dans le fichier du projet.</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>保存せず続行</source>
        <translation>Continuer sans enregistrer</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>別のプロジェクトを開く</source>
        <translation>ouvrir un autre projet</translation>
    </message>
    <message>
        <source>新規プロジェクトを作成する</source>
        <translation>créer un nouveau projet</translation>
    </message>
    <message>
        <source>基準素材はオフラインです。保存済みのシーケンス情報で復元します。</source>
        <translation>Le média de référence est hors ligne. La séquence est restaurée à partir des informations enregistrées.</translation>
    </message>
    <message>
        <source>オフライン復元準備中</source>
        <translation>Préparation de la restauration hors ligne</translation>
    </message>
    <message>
        <source>基準動画を使用しない独立シーケンスを復元します。</source>
        <translation>Restauration d'une séquence indépendante sans vidéo de référence.</translation>
    </message>
    <message>
        <source>解析中…</source>
        <translation>Analyse en cours…</translation>
    </message>
    <message>
        <source>素材解析中</source>
        <translation>Analyse du média</translation>
    </message>
    <message>
        <source>現在の素材解析が完了してから新規プロジェクトを作成してください。</source>
        <translation>Créez un nouveau projet une fois l'analyse du média en cours terminée.</translation>
    </message>
    <message>
        <source>現在の素材解析が完了してからプロジェクトを開いてください。</source>
        <translation>Ouvrez le projet une fois l'analyse du média en cours terminée.</translation>
    </message>
    <message>
        <source>プロジェクトを開く</source>
        <translation>Ouvrir un projet</translation>
    </message>
    <message>
        <source>プロジェクト読込エラー</source>
        <translation>Erreur de chargement du projet</translation>
    </message>
    <message>
        <source>この版は .velprj プロジェクトのみ開けます。旧 .velmora / .nvproj 形式との互換性はありません。</source>
        <translation>Cette version n'ouvre que les projets .velprj. Elle n'est pas compatible avec les anciens formats .velmora / .nvproj.</translation>
    </message>
    <message>
        <source>別の動画を解析中です。完了後に再度開いてください。</source>
        <translation>Une autre vidéo est en cours d'analyse. Rouvrez-le une fois l'analyse terminée.</translation>
    </message>
    <message>
        <source>素材解析の完了後に再度開いてください。</source>
        <translation>Rouvrez-le une fois l'analyse du média terminée.</translation>
    </message>
    <message>
        <source>別のプロジェクトを復元中です。完了後に再度開いてください。</source>
        <translation>Un autre projet est en cours de restauration. Rouvrez-le une fois la restauration terminée.</translation>
    </message>
    <message>
        <source>プロジェクトの読み込みを開始できませんでした。</source>
        <translation>Le chargement du projet n'a pas pu démarrer.</translation>
    </message>
    <message>
        <source>基準素材を解析できませんでした。</source>
        <translation>Le média de référence n'a pas pu être analysé.</translation>
    </message>
    <message>
        <source>保存済みの編集状態も復元できませんでした。</source>
        <translation>L'état d'édition enregistré n'a pas non plus pu être restauré.</translation>
    </message>
    <message>
        <source>基準素材を読み込めないため、保存済みの編集状態をオフラインで復元します…</source>
        <translation>Le média de référence est illisible : l'état d'édition enregistré est restauré hors ligne…</translation>
    </message>
    <message>
        <source>独立シーケンスを復元しています…</source>
        <translation>Restauration de la séquence indépendante…</translation>
    </message>
    <message>
        <source>オフライン素材を保持したままプロジェクトを復元しています…</source>
        <translation>Restauration du projet en conservant les médias hors ligne…</translation>
    </message>
    <message>
        <source>自動保存された編集内容を復元しました。</source>
        <translation>Les modifications enregistrées automatiquement ont été restaurées.</translation>
    </message>
    <message>
        <source>プロジェクトを読み込みました：{0}</source>
        <translation>Projet chargé : {0}</translation>
    </message>
    <message>
        <source>元の編集状態の画面復元にも失敗しました: {0}</source>
        <translation>La restauration à l'écran de l'état d'édition précédent a également échoué : {0}</translation>
    </message>
    <message>
        <source>直前のプロジェクトと自動保存ファイルは変更していません。</source>
        <translation>Le projet précédent et le fichier d'enregistrement automatique n'ont pas été modifiés.</translation>
    </message>
    <message>
        <source>編集内容の復旧</source>
        <translation>Récupérer les modifications</translation>
    </message>
    <message>
        <source>前回、正常終了前に保存された編集内容が見つかりました。</source>
        <translation>Des modifications enregistrées avant la dernière fermeture anormale du programme ont été trouvées.</translation>
    </message>
    <message>
        <source>自動保存日時: {0}</source>
        <translation>Enregistré automatiquement le : {0}</translation>
    </message>
    <message>
        <source>プロジェクト: {1}</source>
        <translation>Projet : {1}</translation>
    </message>
    <message>
        <source>基準素材: {2}</source>
        <translation>Média de référence : {2}</translation>
    </message>
    <message>
        <source>この内容を復旧しますか？</source>
        <translation>Récupérer ces modifications ?</translation>
    </message>
    <message>
        <source>「いいえ」を選ぶと、この復旧データは破棄されます。</source>
        <translation>Choisir « Non » supprime ces données de récupération.</translation>
    </message>
    <message>
        <source>未保存のプロジェクト</source>
        <translation>Projet non enregistré</translation>
    </message>
    <message>
        <source>画像シーケンス</source>
        <translation>Séquence d'images</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>旧プロジェクト形式</source>
        <translation>Ancien format de projet</translation>
    </message>
    <message>
        <source>この版では旧 .velmora / .nvproj プロジェクトを開けません。</source>
        <translation>Cette version ne peut pas ouvrir les anciens projets .velmora / .nvproj.</translation>
    </message>
    <message>
        <source>新しい .velprj 形式でプロジェクトを作成してください。</source>
        <translation>Créez le projet au nouveau format .velprj.</translation>
    </message>
    <message>
        <source>ファイルがUTF-8のテキストではありません。</source>
        <translation>Le fichier n'est pas du texte UTF-8.</translation>
    </message>
    <message>
        <source>JSONを読み取れません: {0}</source>
        <translation>Impossible de lire le JSON : {0}</translation>
    </message>
    <message>
        <source>プロジェクトのルートがオブジェクトではありません。</source>
        <translation>La racine du projet n'est pas un objet.</translation>
    </message>
    <message>
        <source>対応していないプロジェクト形式です。</source>
        <translation>Format de projet non pris en charge.</translation>
    </message>
    <message>
        <source>対応していないプロジェクトバージョンです: {0}。この版は新しい .velprj / version {1} のみ開けます。</source>
        <translation>Version de projet non prise en charge : {0}. Cette version n'ouvre que le nouveau .velprj / version {1}.</translation>
    </message>
    <message>
        <source>プロジェクトのsnapshotが不正です。</source>
        <translation>Le snapshot du projet n'est pas valide.</translation>
    </message>
    <message>
        <source>tracksまたはlayersが配列ではありません。</source>
        <translation>tracks ou layers n'est pas un tableau.</translation>
    </message>
    <message>
        <source>プロジェクト要素数が安全上限を超えています。</source>
        <translation>Le projet dépasse la limite de sécurité du nombre d'éléments.</translation>
    </message>
    <message>
        <source>{0}が整数ではありません。</source>
        <translation>{0} n'est pas un entier.</translation>
    </message>
    <message>
        <source>{0}が数値ではありません。</source>
        <translation>{0} n'est pas un nombre.</translation>
    </message>
    <message>
        <source>{0}が有限の数値ではありません。</source>
        <translation>{0} n'est pas un nombre fini.</translation>
    </message>
    <message>
        <source>トラック {0} の形式が不正です。</source>
        <translation>La piste {0} a une forme non valide.</translation>
    </message>
    <message>
        <source>トラックIDが文字列ではありません: {0}</source>
        <translation>L'ID de piste n'est pas une chaîne : {0}</translation>
    </message>
    <message>
        <source>トラック名が文字列ではありません: {0}</source>
        <translation>Le nom de piste n'est pas une chaîne : {0}</translation>
    </message>
    <message>
        <source>トラックIDが空または重複しています: {0}</source>
        <translation>L'ID de piste est vide ou en double : {0}</translation>
    </message>
    <message>
        <source>トラック設定が真偽値ではありません: {0}/{1}</source>
        <translation>Le réglage de piste n'est pas un booléen : {0}/{1}</translation>
    </message>
    <message>
        <source>トラック設定が不正です: {0}</source>
        <translation>Réglages de piste non valides : {0}</translation>
    </message>
    <message>
        <source>クリップ {0} の形式が不正です。</source>
        <translation>Le clip {0} a une forme non valide.</translation>
    </message>
    <message>
        <source>クリップIDが文字列ではありません: {0}</source>
        <translation>L'ID de clip n'est pas une chaîne : {0}</translation>
    </message>
    <message>
        <source>クリップ設定が文字列ではありません: {0}/{1}</source>
        <translation>Le réglage du clip n'est pas une chaîne : {0}/{1}</translation>
    </message>
    <message>
        <source>素材パスが文字列ではありません: {0}</source>
        <translation>Le chemin du média n'est pas une chaîne : {0}</translation>
    </message>
    <message>
        <source>クリップIDが空または重複しています: {0}</source>
        <translation>L'ID de clip est vide ou en double : {0}</translation>
    </message>
    <message>
        <source>未対応のクリップ種類です: {0}/{1}</source>
        <translation>Type de clip non pris en charge : {0}/{1}</translation>
    </message>
    <message>
        <source>クリップの時間範囲が不正です: {0}</source>
        <translation>Plage temporelle du clip non valide : {0}</translation>
    </message>
    <message>
        <source>存在しないトラックを参照しています: {0}/{1}</source>
        <translation>Fait référence à une piste inexistante : {0}/{1}</translation>
    </message>
    <message>
        <source>素材パスがありません: {0}</source>
        <translation>Le chemin du média est absent : {0}</translation>
    </message>
    <message>
        <source>キャンバス設定が不正です。</source>
        <translation>Réglages du canevas non valides.</translation>
    </message>
    <message>
        <source>キャンバス色が文字列ではありません。</source>
        <translation>La couleur du canevas n'est pas une chaîne.</translation>
    </message>
    <message>
        <source>キャンバスサイズが安全範囲外です: {0}x{1}</source>
        <translation>La taille du canevas est hors de la plage sûre : {0}x{1}</translation>
    </message>
    <message>
        <source>シーケンス設定が不正です。</source>
        <translation>Réglages de séquence non valides.</translation>
    </message>
    <message>
        <source>シーケンスfps分子が不正です。</source>
        <translation>Numérateur fps de la séquence non valide.</translation>
    </message>
    <message>
        <source>シーケンスfps分母が不正です。</source>
        <translation>Dénominateur fps de la séquence non valide.</translation>
    </message>
    <message>
        <source>シーケンス設定/{0}が文字列ではありません。</source>
        <translation>Le réglage de séquence/{0} n'est pas une chaîne.</translation>
    </message>
    <message>
        <source>選択レイヤー一覧が配列ではありません。</source>
        <translation>La liste des calques sélectionnés n'est pas un tableau.</translation>
    </message>
    <message>
        <source>選択レイヤーIDが文字列ではありません。</source>
        <translation>Un ID de calque sélectionné n'est pas une chaîne.</translation>
    </message>
    <message>
        <source>選択レイヤーIDが不正です。</source>
        <translation>ID de calque sélectionné non valide.</translation>
    </message>
    <message>
        <source>マーカー一覧が配列ではありません。</source>
        <translation>La liste des marqueurs n'est pas un tableau.</translation>
    </message>
    <message>
        <source>マーカー一覧の形式または件数が不正です。</source>
        <translation>La liste des marqueurs a une forme ou un nombre non valide.</translation>
    </message>
    <message>
        <source>キーフレーム形式が不正です: {0}</source>
        <translation>Forme d'images clés non valide : {0}</translation>
    </message>
    <message>
        <source>キーフレーム数が安全上限を超えています: {0}</source>
        <translation>Plus d'images clés que la limite de sécurité : {0}</translation>
    </message>
    <message>
        <source>キーフレーム要素の形式が不正です: {0}</source>
        <translation>Élément d'image clé non valide : {0}</translation>
    </message>
    <message>
        <source>クリップ設定が不正です: {0}</source>
        <translation>Réglages du clip non valides : {0}</translation>
    </message>
    <message>
        <source>書き出しキューの形式または件数が不正です。</source>
        <translation>La file d'exportation a une forme ou un nombre non valide.</translation>
    </message>
    <message>
        <source>書き出しキューの数値が不正です。</source>
        <translation>Valeurs non valides dans la file d'exportation.</translation>
    </message>
    <message>
        <source>保存範囲の形式または件数が不正です。</source>
        <translation>Les plages conservées ont une forme ou un nombre non valide.</translation>
    </message>
    <message>
        <source>保存範囲の数値が不正です。</source>
        <translation>Valeurs non valides dans les plages conservées.</translation>
    </message>
    <message>
        <source>書き出し設定が不正です。</source>
        <translation>Réglages d'exportation non valides.</translation>
    </message>
    <message>
        <source>書き出し設定の数値が不正です。</source>
        <translation>Valeurs non valides dans les réglages d'exportation.</translation>
    </message>
    <message>
        <source>画面状態の設定が不正です。</source>
        <translation>Réglages d'état de l'écran non valides.</translation>
    </message>
    <message>
        <source>トラック高さの設定が不正です。</source>
        <translation>Réglages de hauteur de piste non valides.</translation>
    </message>
    <message>
        <source>トラック高さの数値が不正です。</source>
        <translation>Valeur de hauteur de piste non valide.</translation>
    </message>
    <message>
        <source>ターゲットトラックIDが文字列ではありません。</source>
        <translation>L'ID de la piste cible n'est pas une chaîne.</translation>
    </message>
    <message>
        <source>フレーム時刻は HH:MM:SS:FF または HH:MM:SS;FF で入力してください。</source>
        <translation>Saisissez le temps d'image au format HH:MM:SS:FF ou HH:MM:SS;FF.</translation>
    </message>
    <message>
        <source>タイムコードの分・秒・フレーム値が範囲外です。</source>
        <translation>Les minutes, secondes ou images du timecode sont hors limites.</translation>
    </message>
    <message>
        <source>処理を中止しました。</source>
        <translation>L'opération a été annulée.</translation>
    </message>
    <message>
        <source>ffprobeの実行に失敗しました。</source>
        <translation>Impossible d'exécuter ffprobe.</translation>
    </message>
    <message>
        <source>素材情報を読み取れませんでした。</source>
        <translation>Impossible de lire les informations du média.</translation>
    </message>
    <message>
        <source>映像のサイズが大きすぎるため読み込めません（{0}×{1}。上限は{2}×{3}相当、一辺{4}ピクセルまで）。</source>
        <translation>L'image est trop grande pour être importée ({0}×{1} ; la limite équivaut à {2}×{3}, au plus {4} pixels de côté).</translation>
    </message>
    <message>
        <source>音声ストリームが多すぎるため読み込めません（{0}本。上限は{1}本）。</source>
        <translation>Le fichier contient trop de flux audio pour être importé ({0} ; la limite est de {1}).</translation>
    </message>
    <message>
        <source>フレームレートを読み取れない素材です。シーケンスのフレームレートで扱います：{0}</source>
        <translation>La fréquence d'images de ce média est illisible ; il suit celle de la séquence : {0}</translation>
    </message>
    <message>
        <source>映像ストリームが見つかりません。</source>
        <translation>Aucun flux vidéo trouvé.</translation>
    </message>
    <message>
        <source>音声ストリームが見つかりません。</source>
        <translation>Aucun flux audio trouvé.</translation>
    </message>
    <message>
        <source>素材の長さを取得できませんでした。ファイルをパソコンに保存してから、正常に再生できることを確認し、もう一度追加してください。</source>
        <translation>Impossible de déterminer la durée du média. Enregistrez le fichier sur cet ordinateur, vérifiez qu'il se lit correctement, puis ajoutez-le à nouveau.</translation>
    </message>
    <message>
        <source>素材の読み込みに時間がかかっています。
オンラインの素材はダウンロードに時間がかかる場合があります。</source>
        <translation>Le chargement du média prend du temps.
Les médias en ligne peuvent mettre du temps à se télécharger.</translation>
    </message>
    <message>
        <source>素材の読み込みが時間内に完了しませんでした。オンラインの素材は「オフラインで使用可能」にするか、パソコンにコピーしてから、もう一度追加してください。</source>
        <translation>Le média n'a pas fini de se charger à temps. Rendez les médias en ligne disponibles hors connexion ou copiez-les sur cet ordinateur, puis ajoutez-les à nouveau.</translation>
    </message>
    <message>
        <source>通常のファイルではないため、素材として読み込めません。</source>
        <translation>Ce n'est pas un fichier ordinaire ; il ne peut pas être chargé comme média.</translation>
    </message>
    <message>
        <source>時刻を入力してください。</source>
        <translation>Saisissez un temps.</translation>
    </message>
    <message>
        <source>時刻は 00:00:00.000 の形式で入力してください。</source>
        <translation>Saisissez le temps au format 00:00:00.000.</translation>
    </message>
    <message>
        <source>時刻には0以上の値を指定してください。</source>
        <translation>Le temps doit être supérieur ou égal à 0.</translation>
    </message>
    <message>
        <source>分は0～59の範囲で入力してください。</source>
        <translation>Saisissez des minutes entre 0 et 59.</translation>
    </message>
    <message>
        <source>秒は0～59.999の範囲で入力してください。</source>
        <translation>Saisissez des secondes entre 0 et 59,999.</translation>
    </message>
    <message>
        <source>ファイル関連付けはWindowsでのみ利用できます。</source>
        <translation>Les associations de fichiers ne sont disponibles que sous Windows.</translation>
    </message>
    <message>
        <source>履歴またはプロジェクトの復元完了後に、もう一度終了してください。</source>
        <translation>Fermez à nouveau une fois la restauration de l'historique ou du projet terminée.</translation>
    </message>
    <message>
        <source>保存せず終了</source>
        <translation>Quitter sans enregistrer</translation>
    </message>
    <message>
        <source>カット 全</source>
        <translation>Couper tout</translation>
    </message>
    <message>
        <source>カット C</source>
        <translation>Couper C</translation>
    </message>
    <message>
        <source>素材を読み込むと、ここにクリップと音声波形が表示されます</source>
        <translation>Importez des médias pour voir ici les clips et les formes d’onde audio</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に終了しています…</source>
        <translation>Arrêt sécurisé des tâches en arrière-plan…</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に終了しています… {0}件 / {1}秒</source>
        <translation>Arrêt sécurisé des tâches en arrière-plan… {0} en cours / {1} s</translation>
    </message>
    <message>
        <source>FFmpegが見つかりません</source>
        <translation>FFmpeg introuvable</translation>
    </message>
    <message>
        <source>変更が保存されていません。プロジェクトファイルを保存しますか？</source>
        <translation>Vos modifications n'ont pas été enregistrées. Enregistrer le fichier du projet ?</translation>
    </message>
    <message>
        <source>保存せずに終了すると、今回の変更はプロジェクトファイルには反映されません。</source>
        <translation>Si vous quittez sans enregistrer, les modifications de cette session ne seront pas écrites dans le fichier du projet.</translation>
    </message>
    <message>
        <source>検索パス（PATH）上に ffmpeg と ffprobe の両方を含むフォルダがありません。</source>
        <translation>Aucun dossier du chemin de recherche (PATH) ne contient à la fois ffmpeg et ffprobe.</translation>
    </message>
    <message>
        <source>program フォルダの FFmpeg に ffmpeg と ffprobe の両方がそろっていません。</source>
        <translation>Le FFmpeg du dossier program ne contient pas à la fois ffmpeg et ffprobe.</translation>
    </message>
    <message>
        <source>program フォルダに配置してください。</source>
        <translation>Placez-les dans le dossier program.</translation>
    </message>
    <message>
        <source>タイムライン長: {0}</source>
        <translation>Durée de la timeline : {0}</translation>
    </message>
    <message>
        <source>バージョン: {0} | プレビュー描画: {1} | プロキシ: {2} | 先読み: {3} | 再生処理: {4} | QML同期: {5} | タイムライン: {6} | 性能計測: {7} | 書き出しデコード: {8}</source>
        <translation>Version : {0} | Rendu de l’aperçu : {1} | Proxy : {2} | Préchargement : {3} | Lecture : {4} | Synchronisation QML : {5} | Timeline : {6} | Mesure des performances : {7} | Décodage d’export : {8}</translation>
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
        <source>左右へドラッグして数値を変更します。Shift=微調整、Ctrl=大きく変更。右側の数値欄では従来どおり直接入力できます。</source>
        <translation>Faites glisser à gauche ou à droite pour modifier la valeur. Maj = fin, Ctrl = grossier. Le champ de droite accepte toujours la saisie.</translation>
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
        <translation>1080×1920 (9:16, vidéo verticale)</translation>
    </message>
    <message>
        <source>2160×3840（9:16・4K縦動画）</source>
        <translation>2160×3840 (9:16, vidéo verticale 4K)</translation>
    </message>
    <message>
        <source>720×1280（9:16・軽量）</source>
        <translation>720×1280 (9:16, léger)</translation>
    </message>
    <message>
        <source>1080×1080（正方形）</source>
        <translation>1080×1080 (carré)</translation>
    </message>
    <message>
        <source>854×480（軽量）</source>
        <translation>854×480 (léger)</translation>
    </message>
    <message>
        <source>自動（推奨）</source>
        <translation>Automatique (recommandé)</translation>
    </message>
    <message>
        <source>高精度（最大4クリップ）</source>
        <translation>Haute précision (4 clips max.)</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>オフ</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>シーケンス設定を変更：{0}×{1} / {2} {3} / 音声同期精度 {4}</source>
        <translation>Modifier les réglages de séquence : {0}×{1} / {2} {3} / synchro audio {4}</translation>
    </message>
    <message>
        <source>標準レイアウト</source>
        <translation>Disposition standard</translation>
    </message>
    <message>
        <source>縦動画用レイアウト</source>
        <translation>Disposition vidéo verticale</translation>
    </message>
    <message>
        <source>縦動画用</source>
        <translation>Verticale</translation>
    </message>
    <message>
        <source>詳細設定用レイアウト</source>
        <translation>Disposition réglages détaillés</translation>
    </message>
    <message>
        <source>詳細設定用</source>
        <translation>Détail</translation>
    </message>
    <message>
        <source>エフェクト</source>
        <translation>Effets</translation>
    </message>
    <message>
        <source>シーケンス</source>
        <translation>Séquence</translation>
    </message>
    <message>
        <source>レイヤー</source>
        <translation>Calques</translation>
    </message>
    <message>
        <source>テキスト</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>キュー</source>
        <translation>File</translation>
    </message>
    <message>
        <source>超軽量プロキシ（480×270 / 15fps）</source>
        <translation>Proxy ultra-léger (480×270 / 15 i/s)</translation>
    </message>
    <message>
        <source>軽量プロキシ（640×360 / 20fps）</source>
        <translation>Proxy léger (640×360 / 20 i/s)</translation>
    </message>
    <message>
        <source>標準プロキシ（960×540 / 24fps）</source>
        <translation>Proxy standard (960×540 / 24 i/s)</translation>
    </message>
    <message>
        <source>100%（全体表示）</source>
        <translation>100 % (ajusté)</translation>
    </message>
    <message>
        <source>全体</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>{0}倍</source>
        <translation>{0}×</translation>
    </message>
    <message>
        <source>プロジェクト名未設定</source>
        <translation>Projet sans titre</translation>
    </message>
    <message>
        <source>中央をドラッグ：表示位置を移動／両端をドラッグ：再生ヘッド中心で拡大縮小／ホイール：段階ズーム</source>
        <translation>Glisser le centre : déplacer la vue / glisser un bord : zoom autour de la tête de lecture / molette : pas de zoom</translation>
    </message>
    <message>
        <source>ワークスペースレイアウトを切り替えます。</source>
        <translation>Change la disposition de l’espace de travail.</translation>
    </message>
    <message>
        <source>設定パネルを非表示</source>
        <translation>Masquer le panneau de réglages</translation>
    </message>
    <message>
        <source>設定パネルに表示する内容を選択します。</source>
        <translation>Choisit le contenu du panneau de réglages.</translation>
    </message>
    <message>
        <source>設定パネルの表示内容</source>
        <translation>Contenu du panneau de réglages</translation>
    </message>
    <message>
        <source>書き出し</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>書き出し設定を開く</source>
        <translation>Ouvrir les réglages d’export</translation>
    </message>
    <message>
        <source>現在のレイアウトを初期化</source>
        <translation>Réinitialiser la disposition actuelle</translation>
    </message>
    <message>
        <source>素材を読み込んで編集を始めます</source>
        <translation>Chargez des médias pour commencer le montage</translation>
    </message>
    <message>
        <source>動画または画像をこの画面へドラッグ＆ドロップするか、下のボタンから読み込んでください。
画像だけの場合は1920×1080・30fps NDFのシーケンスを自動作成します。</source>
        <translation>Glissez-déposez des vidéos ou des images ici, ou chargez-les avec le bouton ci-dessous.
Avec des images seules, une séquence 1920×1080 à 30 i/s NDF est créée automatiquement.</translation>
    </message>
    <message>
        <source>動画・画像を読み込む</source>
        <translation>Charger une vidéo ou une image</translation>
    </message>
    <message>
        <source>最近使ったプロジェクト</source>
        <translation>Projets récents</translation>
    </message>
    <message>
        <source>5秒戻る</source>
        <translation>Reculer de 5 secondes</translation>
    </message>
    <message>
        <source>1フレーム戻る（←）</source>
        <translation>Reculer d’une image (←)</translation>
    </message>
    <message>
        <source>再生／一時停止（Space）</source>
        <translation>Lecture / pause (Espace)</translation>
    </message>
    <message>
        <source>1フレーム進む（→）</source>
        <translation>Avancer d’une image (→)</translation>
    </message>
    <message>
        <source>5秒進む</source>
        <translation>Avancer de 5 secondes</translation>
    </message>
    <message>
        <source>現在の再生時間です。クリックして直接入力し、Enterで移動します。
通常の入力欄と同様にCtrl+C／Ctrl+Vでコピー・貼り付けできます。</source>
        <translation>Le temps de lecture actuel. Cliquez pour saisir un temps et appuyez sur Entrée pour y aller.
Copiez et collez avec Ctrl+C / Ctrl+V comme dans tout champ.</translation>
    </message>
    <message>
        <source>タイムライン全体の長さです。ドラッグしてコピーできます。</source>
        <translation>La durée de toute la timeline. Sélectionnez-la pour la copier.</translation>
    </message>
    <message>
        <source>一時的なプレビュー再生速度です。Lで速く、Jで遅くします。停止すると1倍へ戻ります。</source>
        <translation>La vitesse temporaire de l’aperçu. L accélère, J ralentit. L’arrêt revient à 1×.</translation>
    </message>
    <message>
        <source>現在のフレームを画像として保存（Ctrl+Shift+E）</source>
        <translation>Enregistrer l’image courante (Ctrl+Maj+E)</translation>
    </message>
    <message>
        <source>超軽量：起動時の既定値・低スペックPC向け
軽量：動きの確認を少し滑らかにしたい場合
標準：細部を確認しながら編集
元動画：最終画質確認向け（高負荷）

プロキシはプレビュー専用で、書き出しには常に元素材を使用します。</source>
        <translation>Ultra-léger : valeur par défaut au démarrage, pour PC modestes
Léger : pour vérifier les mouvements un peu plus fluidement
Standard : monter en vérifiant les détails
Vidéo source : pour le contrôle final de qualité (charge élevée)

Les proxys servent uniquement à l’aperçu ; l’export utilise toujours les médias d’origine.</translation>
    </message>
    <message>
        <source>プレビューの表示倍率です。書き出しサイズには影響しません。
Ctrl+ホイールでも変更できます。200%以上では中ボタンドラッグで表示位置を移動できます。</source>
        <translation>Le zoom de l’aperçu. Il n’affecte pas la taille d’export.
Aussi avec Ctrl+molette. À partir de 200 %, faites glisser avec le bouton du milieu pour déplacer la vue.</translation>
    </message>
    <message>
        <source>停止中は高精細</source>
        <translation>Net à l’arrêt</translation>
    </message>
    <message>
        <source>再生中は選択中のプロキシを使用し、停止・シーク完了後だけ元素材から静止画を表示します。
音声同期と書き出しには影響しません。低スペックPC向けに静止画生成は1件ずつ処理します。</source>
        <translation>La lecture utilise le proxy choisi ; une image fixe de l’original n’est affichée qu’après arrêt ou recherche.
La synchro audio et l’export ne sont pas affectés. Les images sont produites une à une pour les PC modestes.</translation>
    </message>
    <message>
        <source>プレビュー設定</source>
        <translation>Réglages de l’aperçu</translation>
    </message>
    <message>
        <source>品質</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>表示倍率</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>選択したクリップ上端の黄色ハンドルを左右へドラッグすると、映像・音声のフェード時間を調整できます。</source>
        <translation>Faites glisser les poignées jaunes en haut du clip sélectionné pour régler les fondus vidéo et audio.</translation>
    </message>
    <message>
        <source>選択ツール（V）</source>
        <translation>Outil de sélection (V)</translation>
    </message>
    <message>
        <source>カットツール（C）
長押し：通常カット／全レイヤーカットを選択</source>
        <translation>Outil de coupe (C)
Appui long : coupe simple ou de tous les calques</translation>
    </message>
    <message>
        <source>カットツール</source>
        <translation>Outil de coupe</translation>
    </message>
    <message>
        <source>全レイヤーカットツール</source>
        <translation>Coupe de tous les calques</translation>
    </message>
    <message>
        <source>空レイヤーを追加</source>
        <translation>Ajouter un calque vide</translation>
    </message>
    <message>
        <source>前のマーカーへ移動</source>
        <translation>Aller au marqueur précédent</translation>
    </message>
    <message>
        <source>現在位置へマーカーを追加（M）</source>
        <translation>Ajouter un marqueur ici (M)</translation>
    </message>
    <message>
        <source>次のマーカーへ移動</source>
        <translation>Aller au marqueur suivant</translation>
    </message>
    <message>
        <source>開始点を設定（I）
長押し：I／O設定・全体選択</source>
        <translation>Définir le point d’entrée (I)
Appui long : entrée/sortie ou tout</translation>
    </message>
    <message>
        <source>開始点を設定（I）</source>
        <translation>Définir le point d’entrée (I)</translation>
    </message>
    <message>
        <source>終了点を設定（O）</source>
        <translation>Définir le point de sortie (O)</translation>
    </message>
    <message>
        <source>タイムライン全体を選択</source>
        <translation>Sélectionner toute la timeline</translation>
    </message>
    <message>
        <source>選択範囲をキューに追加</source>
        <translation>Ajouter la plage à la file</translation>
    </message>
    <message>
        <source>現在位置へキーフレームを追加／更新
長押し：変形／音量を選択</source>
        <translation>Ajouter ou mettre à jour une image clé ici
Appui long : transformation ou volume</translation>
    </message>
    <message>
        <source>変形キーフレームを追加／更新</source>
        <translation>Ajouter ou mettre à jour une image clé de transformation</translation>
    </message>
    <message>
        <source>音量キーフレームを追加／更新</source>
        <translation>Ajouter ou mettre à jour une image clé de volume</translation>
    </message>
    <message>
        <source>現在位置のキーフレームを削除
長押し：変形／音量を選択</source>
        <translation>Supprimer l’image clé ici
Appui long : transformation ou volume</translation>
    </message>
    <message>
        <source>現在位置の変形キーフレームを削除</source>
        <translation>Supprimer l’image clé de transformation ici</translation>
    </message>
    <message>
        <source>現在位置の音量キーフレームを削除</source>
        <translation>Supprimer l’image clé de volume ici</translation>
    </message>
    <message>
        <source>元に戻す（Ctrl+Z）</source>
        <translation>Annuler (Ctrl+Z)</translation>
    </message>
    <message>
        <source>やり直す（Ctrl+Y / Ctrl+Shift+Z）</source>
        <translation>Rétablir (Ctrl+Y / Ctrl+Maj+Z)</translation>
    </message>
    <message>
        <source>スナップ：クリップ端へ吸着します。Altを押している間は一時解除します。</source>
        <translation>Magnétisme : les clips s’alignent sur les bords. Maintenez Alt pour le suspendre.</translation>
    </message>
    <message>
        <source>シーケンス設定を表示</source>
        <translation>Afficher les réglages de séquence</translation>
    </message>
    <message>
        <source>タイムライン設定</source>
        <translation>Réglages de la timeline</translation>
    </message>
    <message>
        <source>音声波形の表示振幅だけを変更します。</source>
        <translation>Modifie seulement l’amplitude affichée des formes d’onde.</translation>
    </message>
    <message>
        <source>波形</source>
        <translation>Forme d’onde</translation>
    </message>
    <message>
        <source>空白右クリックでリップル削除</source>
        <translation>Clic droit sur un vide pour supprimer en décalant</translation>
    </message>
    <message>
        <source>拡大中のタイムライン表示範囲を左右へ移動します。
ハンドル幅は高倍率でも差が分かるよう対数圧縮して表示します。</source>
        <translation>Déplace la plage visible de la timeline agrandie.
La largeur de la poignée est compressée pour rester lisible aux forts zooms.</translation>
    </message>
    <message>
        <source>動画を読み込んでください。</source>
        <translation>Veuillez charger une vidéo.</translation>
    </message>
    <message>
        <source>書き出し設定</source>
        <translation>Réglages d’export</translation>
    </message>
    <message>
        <source>ワークスペース：{0}</source>
        <translation>Espace de travail : {0}</translation>
    </message>
    <message>
        <source>設定パネルを表示</source>
        <translation>Afficher le panneau de réglages</translation>
    </message>
    <message>
        <source>設定パネルを表示すると内容を選択できます。</source>
        <translation>Affichez le panneau de réglages pour choisir son contenu.</translation>
    </message>
    <message>
        <source>現在時間（総時間は狭幅表示のため省略中）です。直接入力してEnterで移動できます。</source>
        <translation>Le temps actuel (la durée totale est masquée tant que le panneau est étroit). Saisissez un temps et appuyez sur Entrée.</translation>
    </message>
    <message>
        <source>基準動画を使用しない独立シーケンス</source>
        <translation>Séquence indépendante sans vidéo de référence</translation>
    </message>
    <message>
        <source>プリセット</source>
        <translation>Préréglage</translation>
    </message>
    <message>
        <source>解像度、FPS、タイムコード、背景色、静止画の既定時間をまとめて保存します。</source>
        <translation>Enregistre ensemble la résolution, les i/s, le timecode, la couleur de fond et la durée par défaut des images.</translation>
    </message>
    <message>
        <source>適用</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Fond</translation>
    </message>
    <message>
        <source>変更時にレイヤーも比率調整</source>
        <translation>Mettre les calques à l’échelle en cas de changement</translation>
    </message>
    <message>
        <source>移動時にキャンバス枠・中央へスナップ</source>
        <translation>Aimanter aux bords et au centre du canevas</translation>
    </message>
    <message>
        <source>キャンバス</source>
        <translation>Canevas</translation>
    </message>
    <message>
        <source>タイムコード、1フレーム移動、書き出し合成の基準FPSです。</source>
        <translation>La fréquence du timecode, des pas d’une image et de la composition d’export.</translation>
    </message>
    <message>
        <source>変更は下部の『シーケンスを適用』を押すまで反映されません。</source>
        <translation>Les modifications prennent effet après « Appliquer la séquence » ci-dessous.</translation>
    </message>
    <message>
        <source>フレームレート</source>
        <translation>Fréquence d’images</translation>
    </message>
    <message>
        <source>DFは29.97fps／59.94fpsのみ選択できます。映像フレームは削除しません。</source>
        <translation>DF n’est disponible qu’à 29,97 / 59,94 i/s. Aucune image n’est supprimée.</translation>
    </message>
    <message>
        <source>表示方式</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>DFはフレーム番号表示だけを調整します。実際の映像フレーム数は変わりません。</source>
        <translation>DF ajuste seulement la numérotation affichée. Le nombre réel d’images ne change pas.</translation>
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
        <translation>Utilisé seulement pour les clips d’image ajoutés désormais. Les clips existants gardent leur durée.</translation>
    </message>
    <message>
        <source>既定の表示時間</source>
        <translation>Durée par défaut</translation>
    </message>
    <message>
        <source>変更は新しく追加する画像にだけ適用されます。</source>
        <translation>Les modifications ne s’appliquent qu’aux nouvelles images.</translation>
    </message>
    <message>
        <source>静止画</source>
        <translation>Images fixes</translation>
    </message>
    <message>
        <source>音声同期精度</source>
        <translation>Précision de la synchro audio</translation>
    </message>
    <message>
        <source>同じ音声を含むクリップのプレビュー再生位置を合わせます。
クリップの配置や書き出しは変更しません。
高精度は音声マスターを含め最大4クリップまでです。</source>
        <translation>Aligne la lecture d’aperçu des clips contenant le même son.
Ne modifie ni la position des clips ni l’export.
La haute précision couvre au plus 4 clips, maître audio compris.</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>変更はまだ適用されていません</source>
        <translation>Modifications pas encore appliquées</translation>
    </message>
    <message>
        <source>シーケンスを適用</source>
        <translation>Appliquer la séquence</translation>
    </message>
    <message>
        <source>背景色：{0}</source>
        <translation>Fond : {0}</translation>
    </message>
    <message>
        <source>DFは29.97fpsまたは59.94fpsでのみ使用できます。NDFへ戻しました。</source>
        <translation>DF ne fonctionne qu’à 29,97 ou 59,94 i/s. Retour à NDF.</translation>
    </message>
    <message>
        <source>シーケンス設定を変更</source>
        <translation>Modifier les réglages de séquence</translation>
    </message>
    <message>
        <source>シーケンスのFPSまたはタイムコード方式を変更しますか？

タイムコード表示とフレーム境界が変わる場合があります。</source>
        <translation>Modifier la fréquence ou le mode de timecode de la séquence ?

L’affichage du timecode et les limites d’images peuvent changer.</translation>
    </message>
    <message>
        <source>シーケンス設定を適用しました。</source>
        <translation>Réglages de séquence appliqués.</translation>
    </message>
    <message>
        <source>シーケンス未作成の状態に既存クリップがあります。</source>
        <translation>Des clips existent alors qu’aucune séquence n’a été créée.</translation>
    </message>
    <message>
        <source>プリセット名：</source>
        <translation>Nom du préréglage :</translation>
    </message>
    <message>
        <source>プリセット名を入力してください。</source>
        <translation>Veuillez saisir un nom de préréglage.</translation>
    </message>
    <message>
        <source>プリセットを選択</source>
        <translation>Choisir un préréglage</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット</source>
        <translation>Préréglage de séquence et d’image</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを保存</source>
        <translation>Enregistrer le préréglage de séquence et d’image</translation>
    </message>
    <message>
        <source>現在の設定をプリセットとして保存できません。</source>
        <translation>Les réglages actuels ne peuvent pas être enregistrés comme préréglage.</translation>
    </message>
    <message>
        <source>保存できるプリセットは100件までです。</source>
        <translation>Au plus 100 préréglages peuvent être enregistrés.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを上書き</source>
        <translation>Remplacer le préréglage de séquence et d’image</translation>
    </message>
    <message>
        <source>「{0}」を現在の設定で上書きしますか？</source>
        <translation>Remplacer « {0} » par les réglages actuels ?</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を保存しました。</source>
        <translation>Préréglage de séquence et d’image « {0} » enregistré.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを削除</source>
        <translation>Supprimer le préréglage de séquence et d’image</translation>
    </message>
    <message>
        <source>「{0}」を削除しますか？</source>
        <translation>Supprimer « {0} » ?</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を削除しました。</source>
        <translation>Préréglage de séquence et d’image « {0} » supprimé.</translation>
    </message>
    <message>
        <source>プリセットデータが壊れているため適用できません。</source>
        <translation>Les données du préréglage sont endommagées et ne peuvent pas être appliquées.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を適用しました。</source>
        <translation>Préréglage de séquence et d’image « {0} » appliqué.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットの適用を取り消しました。</source>
        <translation>L’application du préréglage de séquence et d’image a été annulée.</translation>
    </message>
    <message>
        <source>キャンバス背景色</source>
        <translation>Couleur de fond du canevas</translation>
    </message>
    <message>
        <source>GPL版機能拡張が必要です。既存の設定値は保持されます。</source>
        <translation>Nécessite l’extension de fonctions GPL. Les réglages existants sont conservés.</translation>
    </message>
    <message>
        <source>FFmpeg機能を確認中です。</source>
        <translation>Vérification des fonctions FFmpeg.</translation>
    </message>
    <message>
        <source>標準LGPL版FFmpegの必須機能を確認できません。既存の設定値は保持されます。</source>
        <translation>Impossible de confirmer les fonctions requises du FFmpeg LGPL standard. Les réglages existants sont conservés.</translation>
    </message>
    <message>
        <source>GPUプレビューとLGPL/GPL共通のFFmpeg書き出しへ反映します。</source>
        <translation>Appliqué à l’aperçu GPU et à l’export FFmpeg avec le moteur LGPL ou GPL.</translation>
    </message>
    <message>
        <source>LGPL/GPL共通のgblurで書き出します。</source>
        <translation>Exporté avec gblur, disponible dans les moteurs LGPL et GPL.</translation>
    </message>
    <message>
        <source>利用可能なH.264エンコーダーなし</source>
        <translation>Aucun encodeur H.264 disponible</translation>
    </message>
    <message>
        <source>（システムのFFmpegが標準版と機能拡張を兼用）</source>
        <translation> (le FFmpeg du système sert de moteur standard et d’extension)</translation>
    </message>
    <message>
        <source>（ハードウェアを逐次確認中）</source>
        <translation> (vérification du matériel un par un)</translation>
    </message>
    <message>
        <source>4点変形</source>
        <translation>Perspective à quatre coins</translation>
    </message>
    <message>
        <source>名称なし</source>
        <translation>Sans nom</translation>
    </message>
    <message>
        <source>追加機能が必要なプロジェクト</source>
        <translation>Le projet nécessite des fonctions supplémentaires</translation>
    </message>
    <message>
        <source>このプロジェクトでは、標準版に含まれない機能が使用されています。</source>
        <translation>Ce projet utilise des fonctions que l’édition standard n’inclut pas.</translation>
    </message>
    <message>
        <source>{0}

設定値は変更せず保持しています。完成動画を正しく書き出すには、インストーラーからGPL版機能拡張を追加してください。</source>
        <translation>{0}

Les réglages sont conservés tels quels. Pour exporter correctement la vidéo finale, ajoutez l’extension de fonctions GPL avec le programme d’installation.</translation>
    </message>
    <message>
        <source>{0}の新規変更にはGPL版機能拡張が必要です。既存値は保持されています。</source>
        <translation>Les nouvelles modifications de {0} nécessitent l’extension de fonctions GPL. Les valeurs existantes sont conservées.</translation>
    </message>
    <message>
        <source>{0}に必要な標準LGPL版FFmpeg機能を確認できません。既存値は保持されています。</source>
        <translation>Impossible de confirmer les fonctions du FFmpeg LGPL standard nécessaires à {0}. Les valeurs existantes sont conservées.</translation>
    </message>
    <message>
        <source>LGPL／GPL FFmpegの機能を実機確認中…</source>
        <translation>Test des fonctions FFmpeg LGPL/GPL sur cette machine…</translation>
    </message>
    <message>
        <source>FFmpeg能力監査に失敗しました。</source>
        <translation>L’audit des capacités FFmpeg a échoué.</translation>
    </message>
    <message>
        <source>FFmpeg機能監査に失敗: {0}</source>
        <translation>Échec de l’audit des fonctions FFmpeg : {0}</translation>
    </message>
    <message>
        <source>表示される組み合わせは、選択した固定出力形式で短い実処理試験に成功したものだけです。</source>
        <translation>Seules les combinaisons ayant réussi un court test réel dans le format de sortie fixe choisi sont affichées.</translation>
    </message>
    <message>
        <source>H.264＋AAC。Web配布向けの標準形式です。</source>
        <translation>H.264 + AAC. Le format standard pour la diffusion sur le web.</translation>
    </message>
    <message>
        <source>ProRes 422＋24-bit PCM。編集受け渡し用の大容量形式です。</source>
        <translation>ProRes 422 + PCM 24 bits. Un format volumineux pour la transmission au montage.</translation>
    </message>
    <message>
        <source>FFV1＋FLAC。可逆マスター用で、非常に大きな空き容量が必要です。</source>
        <translation>FFV1 + FLAC. Pour les masters sans perte ; nécessite beaucoup d’espace libre.</translation>
    </message>
    <message>
        <source>libx264＋AAC。検証済みGPL版機能拡張が必要です。</source>
        <translation>libx264 + AAC. Nécessite l’extension de fonctions GPL vérifiée.</translation>
    </message>
    <message>
        <source>libx265＋AAC。検証済みGPL版機能拡張が必要です。</source>
        <translation>libx265 + AAC. Nécessite l’extension de fonctions GPL vérifiée.</translation>
    </message>
    <message>
        <source>例：video_edited</source>
        <translation>ex. : video_edited</translation>
    </message>
    <message>
        <source>{0}ではエンコーダー「{1}」を使用できません。</source>
        <translation>L’encodeur « {1} » ne peut pas être utilisé avec {0}.</translation>
    </message>
    <message>
        <source>選択したエンコーダー {0} は実処理試験に合格していません。</source>
        <translation>L’encodeur choisi {0} n’a pas réussi de test réel.</translation>
    </message>
    <message>
        <source>FFmpegの機能を実機確認中です。完了後にもう一度書き出してください。</source>
        <translation>Les fonctions FFmpeg sont en cours de test sur cette machine. Exportez à nouveau une fois le test terminé.</translation>
    </message>
    <message>
        <source>FFmpegの能力情報を取得できませんでした。</source>
        <translation>Impossible d’obtenir les informations de capacités de FFmpeg.</translation>
    </message>
    <message>
        <source>選択されたFFmpegエンジンで実機利用できるH.264エンコーダーがありません。</source>
        <translation>Le moteur FFmpeg choisi n’a aucun encodeur H.264 qui fonctionne sur cette machine.</translation>
    </message>
    <message>
        <source>選択されたFFmpegエンジンの実行ファイルを確認できません。</source>
        <translation>Impossible de confirmer les exécutables du moteur FFmpeg choisi.</translation>
    </message>
    <message>
        <source>GPL版機能拡張が必要です</source>
        <translation>Extension de fonctions GPL requise</translation>
    </message>
    <message>
        <source>{0}による書き出しには、検証済みGPL版機能拡張が必要です。

インストーラーから機能拡張を追加するか、別のエンコーダーを選択してください。

詳細: {1}</source>
        <translation>L’export avec {0} nécessite l’extension de fonctions GPL vérifiée.

Ajoutez l’extension avec le programme d’installation ou choisissez un autre encodeur.

Détails : {1}</translation>
    </message>
    <message>
        <source>書き出しエンジン</source>
        <translation>Moteur d’export</translation>
    </message>
    <message>
        <source>CPU H.264／HEVCエンコード</source>
        <translation>Encodage H.264/HEVC par le processeur</translation>
    </message>
    <message>
        <source>この書き出しにはGPL版機能拡張が必要です。</source>
        <translation>Cet export nécessite l’extension de fonctions GPL.</translation>
    </message>
    <message>
        <source>使用中の機能:
</source>
        <translation>Fonctions utilisées :
</translation>
    </message>
    <message>
        <source>

インストーラーから機能拡張を追加するか、書き出しをキャンセルしてください。</source>
        <translation>

Ajoutez l’extension avec le programme d’installation ou annulez l’export.</translation>
    </message>
    <message>
        <source>書き出しエンジンを使用できません</source>
        <translation>Moteur d’export indisponible</translation>
    </message>
    <message>
        <source>書き出しに使用できるFFmpegエンジンがありません。</source>
        <translation>Aucun moteur FFmpeg ne peut être utilisé pour l’export.</translation>
    </message>
    <message>
        <source>書き出しエンジンの事前選択が失われました。</source>
        <translation>Le moteur d’export présélectionné a été perdu.</translation>
    </message>
    <message>
        <source>選択済みのLGPL版 ffmpeg.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>Le ffmpeg.exe LGPL sélectionné est introuvable. L’export a été arrêté. Réparez la configuration FFmpeg puis réessayez.</translation>
    </message>
    <message>
        <source>選択済みのLGPL版 ffprobe.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>Le ffprobe.exe LGPL sélectionné est introuvable. L’export a été arrêté. Réparez la configuration FFmpeg puis réessayez.</translation>
    </message>
    <message>
        <source>選択済みのGPL版 ffmpeg.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>Le ffmpeg.exe GPL sélectionné est introuvable. L’export a été arrêté. Réparez la configuration FFmpeg puis réessayez.</translation>
    </message>
    <message>
        <source>選択済みのGPL版 ffprobe.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>Le ffprobe.exe GPL sélectionné est introuvable. L’export a été arrêté. Réparez la configuration FFmpeg puis réessayez.</translation>
    </message>
    <message>
        <source>映像IN</source>
        <translation>Fondu d'entrée vidéo</translation>
    </message>
    <message>
        <source>映像OUT</source>
        <translation>Fondu de sortie vidéo</translation>
    </message>
    <message>
        <source>音量IN</source>
        <translation>Fondu d'entrée du volume</translation>
    </message>
    <message>
        <source>音量OUT</source>
        <translation>Fondu de sortie du volume</translation>
    </message>
    <message>
        <source>マーカー {0}</source>
        <translation>Marqueur {0}</translation>
    </message>
    <message>
        <source> / {0}クリップ</source>
        <translation> / {0} clips</translation>
    </message>
    <message>
        <source>取得失敗</source>
        <translation>échec de la lecture</translation>
    </message>
    <message>
        <source>この版では旧 .velmora / .nvproj プロジェクトを開けません。
新しい .velprj 形式でプロジェクトを作成してください。</source>
        <translation>Cette version ne peut pas ouvrir les anciens projets .velmora / .nvproj.
Créez le projet au nouveau format .velprj.</translation>
    </message>
    <message>
        <source>動画・画像からシーケンスを作成</source>
        <translation>Créer une séquence à partir de vidéos et d'images</translation>
    </message>
    <message>
        <source>動画・画像 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm *.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>Vidéos et images (*.mp4 *.mov *.m4v *.mkv *.avi *.webm *.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>読み込みエラー</source>
        <translation>Erreur de chargement</translation>
    </message>
    <message>
        <source>シーケンス未作成</source>
        <translation>Aucune séquence</translation>
    </message>
    <message>
        <source>新規プロジェクトでは、最初に動画または画像を読み込んでください。</source>
        <translation>Dans un nouveau projet, chargez d'abord une vidéo ou une image.</translation>
    </message>
    <message>
        <source>対応する動画ファイルを指定してください。</source>
        <translation>Choisissez un fichier vidéo pris en charge.</translation>
    </message>
    <message>
        <source>別の動画を解析中です。追加素材は完了後に読み込みます。</source>
        <translation>Une autre vidéo est en cours d'analyse. Les médias ajoutés seront chargés ensuite.</translation>
    </message>
    <message>
        <source>追加素材の解析が完了してから別の動画を開いてください。</source>
        <translation>Ouvrez une autre vidéo une fois l'analyse des médias ajoutés terminée.</translation>
    </message>
    <message>
        <source>動画情報を解析しています…</source>
        <translation>Analyse des informations de la vidéo…</translation>
    </message>
    <message>
        <source>オンラインファイルの取得を待って、最新の状態を確認しています…</source>
        <translation>Attente du fichier en ligne et vérification de son dernier état…</translation>
    </message>
    <message>
        <source>最初の動画クリップを作成できませんでした。</source>
        <translation>Le premier clip vidéo n'a pas pu être créé.</translation>
    </message>
    <message>
        <source>読み込み完了。最初の動画も通常クリップとして削除・移動できます。</source>
        <translation>Chargement terminé. La première vidéo peut aussi être supprimée ou déplacée comme un clip.</translation>
    </message>
    <message numerus="yes">
        <source>待機していた素材 {0}件も追加していません。</source>
        <translation>
            <numerusform>{0} média en attente n'a pas non plus été ajouté.</numerusform>
            <numerusform>Les {0} médias en attente n'ont pas non plus été ajoutés.</numerusform>
        </translation>
    </message>
    <message>
        <source>基準素材を解析できないため、保存済みの編集状態をオフラインで復元します。</source>
        <translation>Le média de référence ne peut pas être analysé ; le montage enregistré est restauré hors ligne.</translation>
    </message>
    <message>
        <source>解析エラー</source>
        <translation>Erreur d'analyse</translation>
    </message>
    <message numerus="yes">
        <source>素材解析中のため、{0}件を安全に待機しています。</source>
        <translation>
            <numerusform>Analyse des médias en cours ; {0} fichier attend en sécurité.</numerusform>
            <numerusform>Analyse des médias en cours ; {0} fichiers attendent en sécurité.</numerusform>
        </translation>
    </message>
    <message>
        <source>シーケンスへ連結できない素材を省略しました：{0}</source>
        <translation>Média ignoré, impossible à joindre à la séquence : {0}</translation>
    </message>
    <message>
        <source>未対応ファイルを省略しました：{0}</source>
        <translation>Fichier non pris en charge ignoré : {0}</translation>
    </message>
    <message>
        <source>ffprobe が見つかりません。</source>
        <translation>ffprobe est introuvable.</translation>
    </message>
    <message>
        <source>素材を解析しています：{0}</source>
        <translation>Analyse du média : {0}</translation>
    </message>
    <message>
        <source>素材の追加を省略しました：{0} / {1}</source>
        <translation>Ajout du média ignoré : {0} / {1}</translation>
    </message>
    <message>
        <source>素材の内容が変わったため、最新の状態をもう一度確認しています：{0}</source>
        <translation>Le média a changé ; nouvelle vérification de son dernier état : {0}</translation>
    </message>
    <message>
        <source>素材ファイルを読み込めません。</source>
        <translation>Le fichier média ne peut pas être lu.</translation>
    </message>
    <message>
        <source>素材解析を省略しました：{0} / {1}</source>
        <translation>Analyse du média ignorée : {0} / {1}</translation>
    </message>
    <message>
        <source>素材が記録上の長さより前で終わっています：{0}（記録 {1} ms / 読み取れるのは {2} ms まで）</source>
        <translation>Le média se termine avant sa durée enregistrée : {0} (enregistrée {1} ms / lisible jusqu’à {2} ms)</translation>
    </message>
    <message>
        <source>素材を読み込み中</source>
        <translation>Chargement du média</translation>
    </message>
    <message>
        <source>素材の読み込みをキャンセルしました。</source>
        <translation>Le chargement du média a été annulé.</translation>
    </message>
    <message>
        <source>素材取得を中止し、保存済みの編集状態をオフラインで復元します。</source>
        <translation>Récupération du média arrêtée ; le montage enregistré est restauré hors ligne.</translation>
    </message>
    <message>
        <source>変更された素材を読み込み直しています。完了後にもう一度再生してください。</source>
        <translation>Les médias modifiés sont en cours de rechargement. Relancez la lecture ensuite.</translation>
    </message>
    <message>
        <source>動画クリップを追加</source>
        <translation>Ajouter un clip vidéo</translation>
    </message>
    <message>
        <source>音声クリップを追加</source>
        <translation>Ajouter un clip audio</translation>
    </message>
    <message>
        <source>動画を末尾に連結</source>
        <translation>Ajouter la vidéo à la fin</translation>
    </message>
    <message>
        <source>末尾に連結しました：{0} / {1} ～ {2}</source>
        <translation>Ajouté à la fin : {0} / {1} – {2}</translation>
    </message>
    <message>
        <source>画像エラー</source>
        <translation>Erreur d'image</translation>
    </message>
    <message>
        <source>画像を読み込めませんでした。</source>
        <translation>L'image n'a pas pu être lue.</translation>
    </message>
    <message>
        <source>シーケンス作成エラー</source>
        <translation>Erreur de création de séquence</translation>
    </message>
    <message>
        <source>シーケンス情報のないクリップが存在するため、画像シーケンスを作成できません。</source>
        <translation>Des clips sans informations de séquence existent ; impossible de créer une séquence d'images.</translation>
    </message>
    <message>
        <source>画像クリップを追加</source>
        <translation>Ajouter un clip image</translation>
    </message>
    <message>
        <source>画像レイヤーを作成できませんでした。</source>
        <translation>Le calque d'image n'a pas pu être créé.</translation>
    </message>
    <message>
        <source>画像シーケンスを作成しました：{0}×{1} / {2} {3}</source>
        <translation>Séquence d'images créée : {0}×{1} / {2} {3}</translation>
    </message>
    <message>
        <source>音声波形を生成できませんでした。</source>
        <translation>La forme d'onde audio n'a pas pu être générée.</translation>
    </message>
    <message>
        <source>サムネイルを生成できませんでした。</source>
        <translation>La miniature n'a pas pu être générée.</translation>
    </message>
    <message>
        <source>高精細静止画を生成できませんでした。</source>
        <translation>L'image fixe haute résolution n'a pas pu être générée.</translation>
    </message>
    <message>
        <source>通常のファイルではないため読み込めません：{0}</source>
        <translation>Ce n'est pas un fichier ordinaire, chargement impossible : {0}</translation>
    </message>
    <message>
        <source>尺が大きく異なります：旧素材 {0}秒 / 候補 {1}秒</source>
        <translation>La durée diffère fortement : ancien média {0} s / candidat {1} s</translation>
    </message>
    <message>
        <source>解像度が大きく異なります：旧素材 {0}×{1} / 候補 {2}×{3}</source>
        <translation>La résolution diffère fortement : ancien média {0}×{1} / candidat {2}×{3}</translation>
    </message>
    <message>
        <source>音声ストリーム数が異なります：旧素材 {0} / 候補 {1}</source>
        <translation>Le nombre de flux audio diffère : ancien média {0} / candidat {1}</translation>
    </message>
    <message>
        <source>{0}とエンコーダー「{1}」の組み合わせは定義されていません。</source>
        <translation>La combinaison de {0} et de l’encodeur « {1} » n’est pas définie.</translation>
    </message>
    <message>
        <source>標準LGPL版で実機利用できるH.264エンコーダーがありません。FFmpeg機能確認の完了を待つか、環境を確認してください。</source>
        <translation>Aucun encodeur H.264 de la version LGPL standard ne fonctionne sur cet ordinateur. Attendez la fin de la vérification de FFmpeg ou vérifiez l’environnement.</translation>
    </message>
    <message>
        <source>選択したエンコーダー {0} は、このFFmpegでは利用できません。</source>
        <translation>L’encodeur sélectionné {0} n’est pas disponible dans ce FFmpeg.</translation>
    </message>
    <message>
        <source>{0}の固定プロファイル設定が失われました。</source>
        <translation>Les réglages de profil fixes de {0} ont été perdus.</translation>
    </message>
    <message>
        <source>エンコーダーオプションが未定義です: {0}</source>
        <translation>Les options de l’encodeur ne sont pas définies : {0}</translation>
    </message>
    <message>
        <source>動画情報がありません。</source>
        <translation>Aucune information vidéo.</translation>
    </message>
    <message>
        <source>素材情報を確認しているため、まだ正確に書き出せません。

確認中: {0}
解析が完了してから、もう一度書き出してください。</source>
        <translation>Les informations des médias sont encore en cours de vérification ; l’export ne peut pas encore être exact.

Vérification : {0}
Exportez de nouveau une fois l’analyse terminée.</translation>
    </message>
    <message>
        <source>書き出し前の安全検査で問題を検出しました。

{0}</source>
        <translation>Le contrôle de sécurité avant l’export a détecté des problèmes.

{0}</translation>
    </message>
    <message>
        <source>キャンバスサイズが安全範囲外です: {0}×{1}</source>
        <translation>La taille du canevas est hors de la plage sûre : {0}×{1}</translation>
    </message>
    <message>
        <source>キャンバスの総画素数が大きすぎます: {0}×{1}</source>
        <translation>Le canevas contient trop de pixels : {0}×{1}</translation>
    </message>
    <message>
        <source>残す区間が不正です: {0} ～ {1}</source>
        <translation>Plage à conserver non valide : {0} – {1}</translation>
    </message>
    <message>
        <source>{0}: 素材の使用範囲が現在の素材尺を超えています （素材 {1} ms / 使用 {2}～{3} ms）。</source>
        <translation>{0} : La partie utilisée du média dépasse sa durée actuelle (média {1} ms / utilisé {2}–{3} ms).</translation>
    </message>
    <message>
        <source>{0}: 素材の使用範囲が不正です。</source>
        <translation>{0} : la plage utilisée du média n’est pas valide.</translation>
    </message>
    <message>
        <source>素材長 {0} ms / 使用 {1} ～ {2} ms</source>
        <translation>Durée du média {0} ms / utilisé {1}–{2} ms</translation>
    </message>
    <message>
        <source>{0}: クロップ後の表示範囲が小さすぎます。</source>
        <translation>{0} : La zone visible après recadrage est trop petite.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 位置またはサイズが数値ではありません。</source>
        <translation>{0} / valeur actuelle : La position ou la taille n’est pas un nombre.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 素材全体サイズ {2} が安全範囲外です。</source>
        <translation>{0} / valeur actuelle : La taille totale du média {2} est hors de la plage sûre.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 回転角度が不正です。</source>
        <translation>{0} / valeur actuelle : Angle de rotation non valide.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 不透明度が0～100%の範囲外です。</source>
        <translation>{0} / valeur actuelle : L’opacité est hors de la plage 0–100 %.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 位置またはサイズが数値ではありません。</source>
        <translation>{0} / image clé {1} : La position ou la taille n’est pas un nombre.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 素材全体サイズ {2} が安全範囲外です。</source>
        <translation>{0} / image clé {1} : La taille totale du média {2} est hors de la plage sûre.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 回転角度が不正です。</source>
        <translation>{0} / image clé {1} : Angle de rotation non valide.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 不透明度が0～100%の範囲外です。</source>
        <translation>{0} / image clé {1} : L’opacité est hors de la plage 0–100 %.</translation>
    </message>
    <message>
        <source>素材の内容が変更されたため、最新情報を確認しています。

{0}

解析が完了してから、もう一度書き出してください。</source>
        <translation>Des fichiers médias ont changé ; leurs informations les plus récentes sont en cours de vérification.

{0}

Exportez de nouveau une fois l’analyse terminée.</translation>
    </message>
    <message>
        <source>読み込めない素材があるため、書き出しを開始しませんでした。

{0}

素材を再リンクしてから、もう一度書き出してください。</source>
        <translation>L’export n’a pas démarré car certains médias sont illisibles.

{0}

Reliez les médias puis exportez de nouveau.</translation>
    </message>
    <message>
        <source>標準 MP4</source>
        <translation>MP4 standard</translation>
    </message>
    <message>
        <source>高品質 MOV</source>
        <translation>MOV haute qualité</translation>
    </message>
    <message>
        <source>可逆マスター MKV</source>
        <translation>Master sans perte MKV</translation>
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
        <translation>FFV1 (sans perte)</translation>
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
        <translation>Standard (résolution de la séquence, recommandé)</translation>
    </message>
    <message>
        <source>720p（HD・推奨）</source>
        <translation>720p (HD, recommandé)</translation>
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
        <translation>480p (SD, léger)</translation>
    </message>
    <message>
        <source>シーケンスの解像度（高画質）</source>
        <translation>Résolution de la séquence (haute qualité)</translation>
    </message>
    <message>
        <source>カスタム</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>シーケンスの解像度を維持する標準設定です。奇数寸法は動画互換性のため最大1px補完します。</source>
        <translation>Réglages standard qui conservent la résolution de la séquence. Les dimensions impaires sont complétées d’au plus 1 px pour la compatibilité.</translation>
    </message>
    <message>
        <source>画質、処理負荷、ファイル容量のバランスを重視した標準設定です。</source>
        <translation>Réglages standard équilibrant qualité, charge de traitement et taille de fichier.</translation>
    </message>
    <message>
        <source>フルHDで細部を維持したい場合の設定です。</source>
        <translation>Réglages pour conserver les détails en Full HD.</translation>
    </message>
    <message>
        <source>4K UHDで書き出します。低解像度シーケンスではアップスケールになります。</source>
        <translation>Exporte en 4K UHD. Les séquences de plus faible résolution sont agrandies.</translation>
    </message>
    <message>
        <source>処理負荷とファイル容量を抑える軽量設定です。</source>
        <translation>Réglages légers qui limitent la charge de traitement et la taille du fichier.</translation>
    </message>
    <message>
        <source>シーケンスの解像度を維持し、再圧縮による劣化を抑えます。</source>
        <translation>Conserve la résolution de la séquence et limite la perte due à la recompression.</translation>
    </message>
    <message>
        <source>解像度、画質またはビットレートなどを個別に指定できます。</source>
        <translation>Permet de régler séparément la résolution, la qualité, le débit, etc.</translation>
    </message>
    <message>
        <source>テキストの描画領域が大きすぎます。文字数または枠の幅を調整してください。</source>
        <translation>La zone de texte est trop grande. Raccourcissez le texte ou réduisez la largeur du cadre.</translation>
    </message>
    <message>
        <source>テキストの描画領域が大きすぎます。枠のサイズを調整してください。</source>
        <translation>La zone de texte est trop grande. Ajustez la taille du cadre.</translation>
    </message>
    <message>
        <source>テキスト画像を保存できませんでした。</source>
        <translation>Impossible d'enregistrer l'image du texte.</translation>
    </message>
    <message>
        <source>テキスト画像の準備処理が応答しなくなりました。</source>
        <translation>La préparation de l'image du texte ne répond plus.</translation>
    </message>
    <message>
        <source>テキスト画像の準備が制限時間内に完了しませんでした。</source>
        <translation>La préparation de l'image du texte ne s'est pas terminée à temps.</translation>
    </message>
    <message>
        <source>図形PNGを保存できませんでした: {0}</source>
        <translation>Impossible d'enregistrer le PNG de la forme : {0}</translation>
    </message>
    <message>
        <source>EXEにシェーダーが含まれていません: {0}</source>
        <translation>Le programme ne contient pas les shaders : {0}</translation>
    </message>
    <message>
        <source>クロマキープレビュー用シェーダーをコンパイルできませんでした。</source>
        <translation>Impossible de compiler les shaders de l'aperçu de l'incrustation.</translation>
    </message>
    <message>
        <source>Qtランタイムを再インストールし、シェーダーツール（qsb）が利用できることを確認してください。</source>
        <translation>Réinstallez l'environnement d'exécution Qt et vérifiez que son outil de shaders (qsb) est disponible.</translation>
    </message>
    <message>
        <source>テキストのプレビュー画像を保存できませんでした。</source>
        <translation>Impossible d'enregistrer l'image d'aperçu du texte.</translation>
    </message>
    <message>
        <source>長方形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>角丸長方形</source>
        <translation>Rectangle arrondi</translation>
    </message>
    <message>
        <source>楕円</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>直線</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>矢印</source>
        <translation>Flèche</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>クリップ</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>素材</source>
        <translation>Médias</translation>
    </message>
    <message>
        <source>タイムライン</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>動画を現在位置へ追加…</source>
        <translation>Ajouter une vidéo à la position actuelle…</translation>
    </message>
    <message>
        <source>画像を追加…</source>
        <translation>Ajouter une image…</translation>
    </message>
    <message>
        <source>SRT字幕を読み込む…</source>
        <translation>Importer des sous-titres SRT…</translation>
    </message>
    <message>
        <source>エフェクト設定を選択</source>
        <translation>Sélectionner les réglages d'effets</translation>
    </message>
    <message>
        <source>テキストを選択</source>
        <translation>Sélectionner le texte</translation>
    </message>
    <message>
        <source>ホイール</source>
        <translation>molette</translation>
    </message>
    <message>
        <source>横ホイール</source>
        <translation>molette horizontale</translation>
    </message>
    <message>
        <source>中ボタンドラッグ</source>
        <translation>glisser avec le bouton central</translation>
    </message>
    <message>
        <source>中ボタンダブルクリック</source>
        <translation>double-clic avec le bouton central</translation>
    </message>
    <message>
        <source>新規プロジェクト</source>
        <translation>Nouveau projet</translation>
    </message>
    <message>
        <source>プロジェクトを開く…</source>
        <translation>Ouvrir un projet…</translation>
    </message>
    <message>
        <source>名前を付けて保存…</source>
        <translation>Enregistrer sous…</translation>
    </message>
    <message>
        <source>現在フレームを画像として保存…</source>
        <translation>Enregistrer l'image actuelle…</translation>
    </message>
    <message>
        <source>クリップをカット</source>
        <translation>Couper les clips</translation>
    </message>
    <message>
        <source>クリップをコピー</source>
        <translation>Copier les clips</translation>
    </message>
    <message>
        <source>再生ヘッド位置に貼り付け</source>
        <translation>Coller à la tête de lecture</translation>
    </message>
    <message>
        <source>エフェクトのみをコピー</source>
        <translation>Copier uniquement les effets</translation>
    </message>
    <message>
        <source>選択クリップへエフェクトのみ貼り付け</source>
        <translation>Coller uniquement les effets sur les clips sélectionnés</translation>
    </message>
    <message>
        <source>設定を保存できませんでした。</source>
        <translation>Impossible d’enregistrer les réglages.</translation>
    </message>
    <message>
        <source>・</source>
        <translation>, </translation>
    </message>
    <message>
        <source>エフェクトをコピーするクリップを選択してください。</source>
        <translation>Sélectionnez un clip dont copier les effets.</translation>
    </message>
    <message>
        <source>選択クリップには指定したエフェクトがありません。</source>
        <translation>Le clip sélectionné ne possède pas l’effet demandé.</translation>
    </message>
    <message>
        <source>「{0}」の{1}をコピーしました。</source>
        <translation>{1} de « {0} » copié.</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraエフェクトがありません。</source>
        <translation>Aucun effet Velmora à coller.</translation>
    </message>
    <message>
        <source>クリップボードに指定したエフェクトがありません。</source>
        <translation>Le presse-papiers ne contient pas l’effet demandé.</translation>
    </message>
    <message>
        <source>エフェクトの貼り付け先クリップを選択してください。</source>
        <translation>Sélectionnez les clips sur lesquels coller les effets.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して貼り付けます。</source>
        <translation>Collage sans les {0} clips verrouillés.</translation>
    </message>
    <message>
        <source>{0}クリップへ{1}を貼り付け</source>
        <translation>Coller {1} sur {0} clips</translation>
    </message>
    <message>
        <source>{0}クリップへ{1}を貼り付けました。</source>
        <translation>{1} collé sur {0} clips.</translation>
    </message>
    <message>
        <source>選択クリップに適用できるエフェクトがないか、設定値がすでに同じです。</source>
        <translation>Aucun effet ne s’applique aux clips sélectionnés, ou leurs réglages sont déjà identiques.</translation>
    </message>
    <message>
        <source>エフェクトプリセット</source>
        <translation>Préréglage d’effets</translation>
    </message>
    <message>
        <source>適用可能なエフェクト設定がありません。</source>
        <translation>Aucun réglage d’effet à appliquer.</translation>
    </message>
    <message>
        <source>プリセットの適用先クリップを選択してください。</source>
        <translation>Sélectionnez les clips auxquels appliquer le préréglage.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して適用します。</source>
        <translation>Application sans les {0} clips verrouillés.</translation>
    </message>
    <message>
        <source>{0}クリップへエフェクトプリセット「{1}」を適用</source>
        <translation>Appliquer le préréglage d’effets « {1} » à {0} clips</translation>
    </message>
    <message>
        <source>{0}クリップへエフェクトプリセット「{1}」を適用しました。</source>
        <translation>Préréglage d’effets « {1} » appliqué à {0} clips.</translation>
    </message>
    <message>
        <source>選択クリップに適用できる設定がないか、設定値がすでに同じです。</source>
        <translation>Aucun réglage ne s’applique aux clips sélectionnés, ou leurs réglages sont déjà identiques.</translation>
    </message>
    <message>
        <source>プリセットにするクリップを選択してください。</source>
        <translation>Sélectionnez un clip à partir duquel créer le préréglage.</translation>
    </message>
    <message>
        <source>選択クリップには保存可能なエフェクトがありません。</source>
        <translation>Le clip sélectionné n’a aucun effet enregistrable.</translation>
    </message>
    <message>
        <source>{0} エフェクト</source>
        <translation>Effets de {0}</translation>
    </message>
    <message>
        <source>エフェクトプリセットを保存</source>
        <translation>Enregistrer le préréglage d’effets</translation>
    </message>
    <message>
        <source>エフェクトプリセットを上書き</source>
        <translation>Remplacer le préréglage d’effets</translation>
    </message>
    <message>
        <source>エフェクトプリセットを削除</source>
        <translation>Supprimer le préréglage d’effets</translation>
    </message>
    <message>
        <source>エフェクトプリセット「{0}」を保存しました（{1}）。</source>
        <translation>Préréglage d’effets « {0} » enregistré ({1}).</translation>
    </message>
    <message>
        <source>エフェクトプリセット「{0}」を削除しました。</source>
        <translation>Préréglage d’effets « {0} » supprimé.</translation>
    </message>
    <message>
        <source>基本変形（位置・サイズ・回転・反転・アンカー）</source>
        <translation>Transformation de base (position, taille, rotation, retournement, ancre)</translation>
    </message>
    <message>
        <source>図形スタイル</source>
        <translation>Style de forme</translation>
    </message>
    <message>
        <source>不透明度・映像フェード</source>
        <translation>Opacité et fondus vidéo</translation>
    </message>
    <message>
        <source>音量・音声フェード</source>
        <translation>Volume et fondus audio</translation>
    </message>
    <message>
        <source>色温度・色かぶり</source>
        <translation>Température et teinte</translation>
    </message>
    <message>
        <source>選択項目を削除</source>
        <translation>Supprimer l'élément sélectionné</translation>
    </message>
    <message>
        <source>タイムライン／再生</source>
        <translation>Timeline / lecture</translation>
    </message>
    <message>
        <source>再生／一時停止</source>
        <translation>Lecture / pause</translation>
    </message>
    <message>
        <source>再生速度を下げる</source>
        <translation>Diminuer la vitesse de lecture</translation>
    </message>
    <message>
        <source>再生速度を上げる</source>
        <translation>Augmenter la vitesse de lecture</translation>
    </message>
    <message>
        <source>1フレーム戻る</source>
        <translation>Reculer d'1 image</translation>
    </message>
    <message>
        <source>1フレーム進む</source>
        <translation>Avancer d'1 image</translation>
    </message>
    <message>
        <source>5フレーム戻る</source>
        <translation>Reculer de 5 images</translation>
    </message>
    <message>
        <source>5フレーム進む</source>
        <translation>Avancer de 5 images</translation>
    </message>
    <message>
        <source>タイムラインの先頭へ移動</source>
        <translation>Aller au début de la timeline</translation>
    </message>
    <message>
        <source>タイムラインの末尾へ移動</source>
        <translation>Aller à la fin de la timeline</translation>
    </message>
    <message>
        <source>前の編集点へ移動</source>
        <translation>Aller au point de montage précédent</translation>
    </message>
    <message>
        <source>次の編集点へ移動</source>
        <translation>Aller au point de montage suivant</translation>
    </message>
    <message>
        <source>現在位置を開始点に設定</source>
        <translation>Définir la position actuelle comme point d'entrée</translation>
    </message>
    <message>
        <source>現在位置を終了点に設定</source>
        <translation>Définir la position actuelle comme point de sortie</translation>
    </message>
    <message>
        <source>選択ツール</source>
        <translation>Outil de sélection</translation>
    </message>
    <message>
        <source>現在位置へマーカーを追加</source>
        <translation>Ajouter un marqueur à la position actuelle</translation>
    </message>
    <message>
        <source>最寄りのマーカーを削除</source>
        <translation>Supprimer le marqueur le plus proche</translation>
    </message>
    <message>
        <source>再生ヘッドで選択を分割</source>
        <translation>Scinder la sélection à la tête de lecture</translation>
    </message>
    <message>
        <source>再生ヘッドで全レイヤーを分割</source>
        <translation>Scinder tous les calques à la tête de lecture</translation>
    </message>
    <message>
        <source>タイムラインを1段階拡大</source>
        <translation>Zoomer la timeline d'un cran</translation>
    </message>
    <message>
        <source>タイムラインを1段階縮小</source>
        <translation>Dézoomer la timeline d'un cran</translation>
    </message>
    <message>
        <source>タイムライン全体を表示</source>
        <translation>Afficher toute la timeline</translation>
    </message>
    <message>
        <source>表示範囲を左へ移動</source>
        <translation>Déplacer la vue vers la gauche</translation>
    </message>
    <message>
        <source>表示範囲を右へ移動</source>
        <translation>Déplacer la vue vers la droite</translation>
    </message>
    <message>
        <source>表示／選択</source>
        <translation>Affichage / sélection</translation>
    </message>
    <message>
        <source>エフェクトを選択</source>
        <translation>Sélectionner les effets</translation>
    </message>
    <message>
        <source>シーケンスを選択</source>
        <translation>Sélectionner la séquence</translation>
    </message>
    <message>
        <source>レイヤーを選択</source>
        <translation>Sélectionner les calques</translation>
    </message>
    <message>
        <source>キューを選択</source>
        <translation>Sélectionner la file</translation>
    </message>
    <message>
        <source>選択中のマーカー名を変更</source>
        <translation>Renommer le marqueur sélectionné</translation>
    </message>
    <message>
        <source>選択中のレイヤー名を変更</source>
        <translation>Renommer le calque sélectionné</translation>
    </message>
    <message>
        <source>場面別のキー操作</source>
        <translation>Touches selon le contexte</translation>
    </message>
    <message>
        <source>現在時間欄の入力位置へ移動</source>
        <translation>Aller au temps saisi dans le champ du temps actuel</translation>
    </message>
    <message>
        <source>クロップを確定</source>
        <translation>Valider le recadrage</translation>
    </message>
    <message>
        <source>クロップをキャンセル</source>
        <translation>Annuler le recadrage</translation>
    </message>
    <message>
        <source>テキスト編集を確定</source>
        <translation>Valider la modification du texte</translation>
    </message>
    <message>
        <source>テキスト編集をキャンセル</source>
        <translation>Annuler la modification du texte</translation>
    </message>
    <message>
        <source>タイムラインのマウス操作</source>
        <translation>Actions de la souris sur la timeline</translation>
    </message>
    <message>
        <source>ポインター位置を中心に拡大／縮小</source>
        <translation>Zoomer / dézoomer autour du pointeur</translation>
    </message>
    <message>
        <source>表示範囲を左右へ移動</source>
        <translation>Déplacer la vue à gauche ou à droite</translation>
    </message>
    <message>
        <source>表示範囲をすばやく左右へ移動</source>
        <translation>Déplacer rapidement la vue à gauche ou à droite</translation>
    </message>
    <message>
        <source>下部ナビゲーション上で段階ズーム</source>
        <translation>Zoom par paliers sur le navigateur du bas</translation>
    </message>
    <message>
        <source>下部ナビゲーション中央をドラッグして移動、両端をドラッグして拡大／縮小</source>
        <translation>Faites glisser le centre du navigateur du bas pour déplacer, ses extrémités pour zoomer</translation>
    </message>
    <message>
        <source>プレビューのマウス操作</source>
        <translation>Actions de la souris sur l'aperçu</translation>
    </message>
    <message>
        <source>プレビューを拡大／縮小</source>
        <translation>Zoomer / dézoomer l'aperçu</translation>
    </message>
    <message>
        <source>拡大中のプレビュー表示位置を移動</source>
        <translation>Déplacer l'aperçu agrandi</translation>
    </message>
    <message>
        <source>プレビュー表示位置を中央へ戻す</source>
        <translation>Recentrer l'aperçu</translation>
    </message>
    <message>
        <source>サポート・診断（性能計測ON時のみ）</source>
        <translation>Assistance et diagnostic (uniquement avec la mesure des performances activée)</translation>
    </message>
    <message>
        <source>操作の引っかかりを記録（性能計測ON時）</source>
        <translation>Enregistrer un à-coup de l'interface (mesure des performances activée)</translation>
    </message>
    <message>
        <source>{0}

プレビューとタイムラインを中心に構成した動画編集ツールです。</source>
        <translation>{0}

Un éditeur vidéo construit autour de l'aperçu et de la timeline.</translation>
    </message>
    <message>
        <source>ユーザープリセット</source>
        <translation>Préréglages utilisateur</translation>
    </message>
    <message>
        <source>バックアップを書き出す…</source>
        <translation>Exporter une sauvegarde…</translation>
    </message>
    <message>
        <source>バックアップを読み込む…</source>
        <translation>Importer une sauvegarde…</translation>
    </message>
    <message>
        <source>現在の再生ヘッド位置の合成結果をPNGまたはJPEGで保存します</source>
        <translation>Enregistre l'image composée à la tête de lecture en PNG ou JPEG</translation>
    </message>
    <message>
        <source>選択中のクリップをクリップボードへ移し、タイムラインから削除します</source>
        <translation>Place les clips sélectionnés dans le presse-papiers et les retire de la timeline</translation>
    </message>
    <message>
        <source>選択中のクリップを属性・キーフレーム・相対位置ごとコピーします</source>
        <translation>Copie les clips sélectionnés avec leurs propriétés, images clés et positions relatives</translation>
    </message>
    <message>
        <source>コピーしたクリップ群の先頭を再生ヘッド位置に合わせて貼り付けます</source>
        <translation>Colle les clips copiés en alignant leur début sur la tête de lecture</translation>
    </message>
    <message>
        <source>主選択クリップの基本変形・クロップ・4点変形・不透明度・音量・カラー調整・背景ぼかしをコピーします</source>
        <translation>Copie la transformation, le recadrage, la déformation à 4 points, l'opacité, le volume, les réglages de couleur et le flou d'arrière-plan du clip principal sélectionné</translation>
    </message>
    <message>
        <source>コピーしたエフェクトを選択中の全クリップへ貼り付けます</source>
        <translation>Colle les effets copiés sur tous les clips sélectionnés</translation>
    </message>
    <message>
        <source>分割位置はクリップの内側に指定してください。</source>
        <translation>Placez le point de coupe à l’intérieur du clip.</translation>
    </message>
    <message>
        <source>クリップを分割</source>
        <translation>Diviser le clip</translation>
    </message>
    <message>
        <source>{0}クリップを一括分割</source>
        <translation>Diviser {0} clips</translation>
    </message>
    <message>
        <source>クリップを分割しました：{0}</source>
        <translation>Clip divisé : {0}</translation>
    </message>
    <message>
        <source>{0}クリップを {1} で分割しました。</source>
        <translation>{0} clips divisés à {1}.</translation>
    </message>
    <message>
        <source>再生ヘッド位置を通るクリップがありません。</source>
        <translation>Aucun clip ne passe sous la tête de lecture.</translation>
    </message>
    <message>
        <source>クリップ分割</source>
        <translation>Diviser le clip</translation>
    </message>
    <message>
        <source>タイムライン上のクリップを選択してください。</source>
        <translation>Sélectionnez un clip dans la timeline.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して削除します。</source>
        <translation>Suppression sans les {0} clips des calques verrouillés.</translation>
    </message>
    <message>
        <source>{0}クリップを削除</source>
        <translation>Supprimer {0} clips</translation>
    </message>
    <message>
        <source>レイヤーを削除</source>
        <translation>Supprimer le calque</translation>
    </message>
    <message>
        <source>レイヤーを削除（素材 {0}件を含む）</source>
        <translation>Supprimer le calque (avec {0} éléments)</translation>
    </message>
    <message>
        <source>レイヤー「{0}」と、その中の素材 {1}件を削除します。
よろしいですか？</source>
        <translation>Le calque « {0} » et ses {1} éléments seront supprimés.
Continuer ?</translation>
    </message>
    <message>
        <source>タイムライン上でレイヤーをドラッグ並べ替え</source>
        <translation>Réordonner les calques par glisser dans la timeline</translation>
    </message>
    <message>
        <source>レイヤーパネルでレイヤー順を変更</source>
        <translation>Modifier l’ordre des calques dans le panneau des calques</translation>
    </message>
    <message>
        <source>ロック中のレイヤーがあるため、レイヤー順の変更を中止しました。</source>
        <translation>L’ordre des calques n’a pas été modifié car un calque est verrouillé.</translation>
    </message>
    <message>
        <source>レイヤーの音声を切替</source>
        <translation>Basculer le son du calque</translation>
    </message>
    <message>
        <source>レイヤー内の全クリップ音声をON</source>
        <translation>Activer le son de tous les clips du calque</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>ペースト</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>すべて</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>エフェクトをコピー</source>
        <translation>Copier les effets</translation>
    </message>
    <message>
        <source>エフェクトを貼り付け</source>
        <translation>Coller les effets</translation>
    </message>
    <message>
        <source>図形設定を開く</source>
        <translation>Ouvrir les réglages de forme</translation>
    </message>
    <message>
        <source>グリーンをキー色に設定</source>
        <translation>Utiliser le vert comme couleur d’incrustation</translation>
    </message>
    <message>
        <source>ブルーをキー色に設定</source>
        <translation>Utiliser le bleu comme couleur d’incrustation</translation>
    </message>
    <message>
        <source>カスタム色を選択…</source>
        <translation>Choisir une couleur personnalisée…</translation>
    </message>
    <message>
        <source>詳細設定</source>
        <translation>Réglages avancés</translation>
    </message>
    <message>
        <source>回転・反転</source>
        <translation>Rotation / Retournement</translation>
    </message>
    <message>
        <source>左へ90°回転</source>
        <translation>Rotation de 90° à gauche</translation>
    </message>
    <message>
        <source>右へ90°回転</source>
        <translation>Rotation de 90° à droite</translation>
    </message>
    <message>
        <source>アンカーポイントを中央に戻す</source>
        <translation>Recentrer le point d’ancrage</translation>
    </message>
    <message>
        <source>写真モーションを解除</source>
        <translation>Supprimer le mouvement photo</translation>
    </message>
    <message>
        <source>写真のズーム・パン（Ken Burns）</source>
        <translation>Zoom et panoramique photo (Ken Burns)</translation>
    </message>
    <message>
        <source>ターゲットレイヤーに設定</source>
        <translation>Définir comme calque cible</translation>
    </message>
    <message>
        <source>このレイヤー内の音声をすべてON（{0}件）</source>
        <translation>Activer tout le son de ce calque ({0})</translation>
    </message>
    <message>
        <source>レイヤーの{0}を切り替えました。</source>
        <translation>{0} du calque basculé.</translation>
    </message>
    <message>
        <source>レイヤーの映像を切替</source>
        <translation>Basculer la vidéo du calque</translation>
    </message>
    <message>
        <source>レイヤー「{0}」の音声と波形を{1}件復帰しました。</source>
        <translation>Son et formes d’onde de {1} clips restaurés sur le calque « {0} ».</translation>
    </message>
    <message>
        <source>レイヤーの音声を切り替えました。</source>
        <translation>Son du calque basculé.</translation>
    </message>
    <message>
        <source>レイヤー「{0}」にある{1}件のクリップ音声をすべてONにします。
よろしいですか？</source>
        <translation>Le son des {1} clips du calque « {0} » sera activé.
Continuer ?</translation>
    </message>
    <message>
        <source>レイヤー「{0}」では、音声のある{1}件のクリップがすべて個別にOFFです。</source>
        <translation>Sur le calque « {0} », les {1} clips avec son ont tous leur son désactivé individuellement.</translation>
    </message>
    <message>
        <source>旧バージョンでレイヤー全体をOFFにした設定が残っている可能性があります。
音声と波形をまとめて復帰する場合は、全クリップの音声をONにしてください。</source>
        <translation>Cela peut provenir d’un calque désactivé dans une ancienne version.
Pour restaurer ensemble le son et les formes d’onde, activez le son de tous les clips.</translation>
    </message>
    <message>
        <source>全クリップの音声をON</source>
        <translation>Activer le son de tous les clips</translation>
    </message>
    <message>
        <source>個別設定を保持してレイヤーだけON</source>
        <translation>Conserver les réglages des clips, activer seulement le calque</translation>
    </message>
    <message>
        <source>{0}：長押しで切替。端／再生ヘッドへ吸着し、Altで一時解除します。</source>
        <translation>{0} : maintenez pour changer. S’aimante aux bords et à la tête de lecture ; Alt désactive.</translation>
    </message>
    <message>
        <source>選択ツール：再生ヘッドもクリップ端へ吸着します。</source>
        <translation>Outil de sélection : la tête de lecture s’aimante aussi aux bords des clips.</translation>
    </message>
    <message>
        <source>（C）
長押し：通常カット／全レイヤーカットを選択</source>
        <translation> (C)
Maintenir : choisir coupe simple ou tous calques</translation>
    </message>
    <message>
        <source>テキスト書式をコピー</source>
        <translation>Copier le style du texte</translation>
    </message>
    <message>
        <source>主選択テキストのフォント・文字サイズ・文字色・背景・揃えだけをコピーします</source>
        <translation>Copie uniquement la police, la taille, la couleur, le fond et l'alignement du texte principal sélectionné</translation>
    </message>
    <message>
        <source>選択テキストへ書式を貼り付け</source>
        <translation>Coller le style sur le texte sélectionné</translation>
    </message>
    <message>
        <source>コピーした書式を選択中の全テキストクリップへ1回のUndo履歴として貼り付けます</source>
        <translation>Colle le style copié sur tous les clips de texte sélectionnés en une seule étape d'annulation</translation>
    </message>
    <message>
        <source>クリップのリップル削除（一時停止中）</source>
        <translation>Suppression avec décalage des clips (suspendue)</translation>
    </message>
    <message>
        <source>安全性を優先し、クリップ選択からのリップル削除は一時停止しています。空白上の右クリックをご利用ください。</source>
        <translation>Par sécurité, la suppression avec décalage depuis une sélection de clips est suspendue. Faites un clic droit sur un espace vide.</translation>
    </message>
    <message>
        <source>動画を末尾に連結…</source>
        <translation>Ajouter une vidéo à la fin…</translation>
    </message>
    <message>
        <source>音声を追加…</source>
        <translation>Ajouter un audio…</translation>
    </message>
    <message>
        <source>テキストを追加</source>
        <translation>Ajouter un texte</translation>
    </message>
    <message>
        <source>カラーマットを追加</source>
        <translation>Ajouter un fond de couleur</translation>
    </message>
    <message>
        <source>図形を追加</source>
        <translation>Ajouter une forme</translation>
    </message>
    <message>
        <source>選択クリップを削除</source>
        <translation>Supprimer les clips sélectionnés</translation>
    </message>
    <message>
        <source>選択したオフライン素材を再リンク…</source>
        <translation>Relier à nouveau les médias hors ligne sélectionnés…</translation>
    </message>
    <message>
        <source>フォルダーからオフライン素材を検索・一括再リンク…</source>
        <translation>Rechercher les médias hors ligne dans un dossier et tout relier…</translation>
    </message>
    <message>
        <source>選択素材をキャンバスにフィット</source>
        <translation>Ajuster les médias sélectionnés au canevas</translation>
    </message>
    <message>
        <source>クロップをリセット</source>
        <translation>Réinitialiser le recadrage</translation>
    </message>
    <message>
        <source>4点変形をリセット</source>
        <translation>Réinitialiser la déformation à 4 points</translation>
    </message>
    <message>
        <source>シーケンス設定を選択</source>
        <translation>Sélectionner les réglages de séquence</translation>
    </message>
    <message>
        <source>キャンバス設定を選択</source>
        <translation>Sélectionner les réglages du canevas</translation>
    </message>
    <message>
        <source>フレームレート／タイムコードを選択</source>
        <translation>Sélectionner la fréquence d'images / le timecode</translation>
    </message>
    <message>
        <source>レイヤーを追加</source>
        <translation>Ajouter un calque</translation>
    </message>
    <message>
        <source>ワークスペース</source>
        <translation>Espace de travail</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>書き出し設定…</source>
        <translation>Réglages d'exportation…</translation>
    </message>
    <message>
        <source>キューの書き出し設定…</source>
        <translation>Réglages d'exportation de la file…</translation>
    </message>
    <message>
        <source>キューを空にする</source>
        <translation>Vider la file</translation>
    </message>
    <message>
        <source>クイックスタート</source>
        <translation>Démarrage rapide</translation>
    </message>
    <message>
        <source>ショートカット一覧</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>公式の使い方ページ</source>
        <translation>Page officielle d'utilisation</translation>
    </message>
    <message>
        <source>サポートページ</source>
        <translation>Page d'assistance</translation>
    </message>
    <message>
        <source>ストレージ使用量と整理…</source>
        <translation>Utilisation du stockage et nettoyage…</translation>
    </message>
    <message>
        <source>現在のセッションログを開く</source>
        <translation>Ouvrir le journal de la session actuelle</translation>
    </message>
    <message>
        <source>診断情報をコピー</source>
        <translation>Copier les informations de diagnostic</translation>
    </message>
    <message>
        <source>更新を確認…</source>
        <translation>Rechercher des mises à jour…</translation>
    </message>
    <message>
        <source>更新確認の設定…</source>
        <translation>Réglages de recherche de mises à jour…</translation>
    </message>
    <message>
        <source>起動時に更新を確認</source>
        <translation>Rechercher des mises à jour au démarrage</translation>
    </message>
    <message>
        <source>.velprjをVelmoraへ関連付ける…</source>
        <translation>Associer .velprj à Velmora…</translation>
    </message>
    <message>
        <source>.velprjの関連付けを解除…</source>
        <translation>Supprimer l'association de .velprj…</translation>
    </message>
    <message>
        <source>Velmoraについて</source>
        <translation>À propos de Velmora</translation>
    </message>
    <message>
        <source>・{0}</source>
        <translation>• {0}</translation>
    </message>
    <message>
        <source>不正な予定フレームレートです: {0}</source>
        <translation>Fréquence d’images attendue non valide : {0}</translation>
    </message>
    <message>
        <source>予定フレームレートは正の値である必要があります: {0}</source>
        <translation>La fréquence d’images attendue doit être positive : {0}</translation>
    </message>
    <message>
        <source>ffprobe JSONのルートがオブジェクトではありません</source>
        <translation>La racine du JSON ffprobe n’est pas un objet</translation>
    </message>
    <message>
        <source>ffprobe JSONにコンテナ情報がありません</source>
        <translation>Le JSON ffprobe ne contient aucune information de conteneur</translation>
    </message>
    <message>
        <source>コンテナ形式を取得できません</source>
        <translation>Impossible d’obtenir le format du conteneur</translation>
    </message>
    <message>
        <source>ffprobe JSONにストリーム情報がありません</source>
        <translation>Le JSON ffprobe ne contient aucune information de flux</translation>
    </message>
    <message>
        <source>ストリーム番号を取得できません</source>
        <translation>Impossible d’obtenir le numéro de flux</translation>
    </message>
    <message>
        <source>ストリーム{0}のcodec/time_baseを取得できません</source>
        <translation>Impossible d’obtenir codec/time_base du flux {0}</translation>
    </message>
    <message>
        <source>映像ストリーム{0}のpix_fmtを取得できません</source>
        <translation>Impossible d’obtenir pix_fmt du flux vidéo {0}</translation>
    </message>
    <message>
        <source>映像ストリームを取得できません</source>
        <translation>Aucun flux vidéo trouvé</translation>
    </message>
    <message>
        <source>チャンク互換性を検査するffprobeが設定されていません。</source>
        <translation>Aucun ffprobe n’est configuré pour vérifier les segments.</translation>
    </message>
    <message>
        <source>チャンクの互換性検査に失敗しました: {0}</source>
        <translation>La vérification du segment a échoué : {0}</translation>
    </message>
    <message>
        <source>ffprobeがチャンクを確認できませんでした。</source>
        <translation>ffprobe n’a pas pu lire le fichier.</translation>
    </message>
    <message>
        <source>コンテナのstart_timeを取得できません</source>
        <translation>Impossible d’obtenir le start_time du conteneur</translation>
    </message>
    <message>
        <source>コンテナstart_time: {0}ms (許容 ±{1}ms)</source>
        <translation>start_time du conteneur : {0}ms (tolérance ±{1}ms)</translation>
    </message>
    <message>
        <source>コンテナのdurationを取得できません</source>
        <translation>Impossible d’obtenir la durée du conteneur</translation>
    </message>
    <message>
        <source>コンテナduration: 予定{0}ms / 実際{1}ms (許容 ±{2}ms)</source>
        <translation>Durée du conteneur : prévue {0}ms / réelle {1}ms (tolérance ±{2}ms)</translation>
    </message>
    <message>
        <source>{0}ストリーム{1}</source>
        <translation>Flux {0} {1}</translation>
    </message>
    <message>
        <source>{0}のstart_timeを取得できません</source>
        <translation>Impossible d’obtenir le start_time de {0}</translation>
    </message>
    <message>
        <source>{0} start_time: {1}ms (許容 ±{2}ms)</source>
        <translation>{0} start_time : {1}ms (tolérance ±{2}ms)</translation>
    </message>
    <message>
        <source>{0}のdurationを取得できません</source>
        <translation>Impossible d’obtenir la durée de {0}</translation>
    </message>
    <message>
        <source>{0} duration: 予定{1}ms / 実際{2}ms (許容 ±{3}ms)</source>
        <translation>{0} durée : prévue {1}ms / réelle {2}ms (tolérance ±{3}ms)</translation>
    </message>
    <message>
        <source>{0}ストリームがありません</source>
        <translation>Aucun flux {0}</translation>
    </message>
    <message>
        <source>映像</source>
        <translation>vidéo</translation>
    </message>
    <message>
        <source>音声</source>
        <translation>audio</translation>
    </message>
    <message>
        <source>長さ検査: {0} / 許容 ±{1}ms</source>
        <translation>Vérification de durée : {0} / tolérance ±{1}ms</translation>
    </message>
    <message>
        <source>コンテナ: 予定 {0} / 実際 {1}</source>
        <translation>Conteneur : prévu {0} / réel {1}</translation>
    </message>
    <message>
        <source>拡張子: 予定 {0} / 実際 {1}</source>
        <translation>Extension : prévue {0} / réelle {1}</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>映像コーデック</source>
        <translation>Codec vidéo</translation>
    </message>
    <message>
        <source>音声コーデック</source>
        <translation>Codec audio</translation>
    </message>
    <message>
        <source>ピクセル形式</source>
        <translation>Format de pixel</translation>
    </message>
    <message>
        <source>{0}: 予定 {1} / 実際 {2}</source>
        <translation>{0} : prévu {1} / réel {2}</translation>
    </message>
    <message>
        <source>フレームレート: 検証する映像ストリームがありません</source>
        <translation>Fréquence d’images : aucun flux vidéo à vérifier</translation>
    </message>
    <message>
        <source>フレームレート（映像{0}）: 予定 {1} / 実際 avg_frame_rate={2}</source>
        <translation>Fréquence d’images (vidéo {0}) : prévue {1} / réelle avg_frame_rate={2}</translation>
    </message>
    <message>
        <source>フレームレート（映像{0}）: 予定 {1} / 実際 {2} / 許容 ±{3} fps</source>
        <translation>Fréquence d’images (vidéo {0}) : prévue {1} / réelle {2} / tolérance ±{3} fps</translation>
    </message>
    <message>
        <source>書き出し後のプロファイル検査で不一致を検出しました。</source>
        <translation>La vérification du profil après l’export a détecté des écarts.</translation>
    </message>
    <message>
        <source>書き出し後のプロファイル検査に失敗しました: {0}</source>
        <translation>La vérification du profil après l’export a échoué : {0}</translation>
    </message>
    <message>
        <source>ffprobeが出力形式を確認できませんでした。</source>
        <translation>ffprobe n’a pas pu vérifier le format de sortie.</translation>
    </message>
    <message>
        <source>プロファイル検査: </source>
        <translation>Vérification du profil : </translation>
    </message>
    <message>
        <source>書き出しプロファイルを検証するffprobeが設定されていません。</source>
        <translation>Aucun ffprobe n’est configuré pour vérifier le profil d’export.</translation>
    </message>
    <message>
        <source>書き出し完了ファイルが見つからないため、保存先を変更しませんでした。</source>
        <translation>Le fichier exporté est introuvable ; la destination n’a pas été modifiée.</translation>
    </message>
    <message>
        <source>書き出し完了ファイルを保存先へ確定できませんでした。既存のファイルは変更していません。</source>
        <translation>Impossible de placer le fichier exporté à destination. Le fichier existant n’a pas été modifié.</translation>
    </message>
    <message>
        <source>デコード経路: {0}</source>
        <translation>Chemin de décodage : {0}</translation>
    </message>
    <message>
        <source>書き出し後の長さ検査に失敗しました: {0}</source>
        <translation>La vérification de durée après l’export a échoué : {0}</translation>
    </message>
    <message>
        <source>書き出し後の長さ検査で不一致を検出しました。</source>
        <translation>La vérification de durée après l’export a détecté des écarts.</translation>
    </message>
    <message>
        <source>不完全な動画として扱い、設定または素材のタイムスタンプを確認してください。</source>
        <translation>La vidéo est considérée comme incomplète. Vérifiez les réglages ou les horodatages des sources.</translation>
    </message>
    <message>
        <source>全映像・音声検査の進捗停止を検出したため、1回だけ再試行します。</source>
        <translation>La vérification complète vidéo/audio n’avance plus ; nouvelle tentative unique.</translation>
    </message>
    <message>
        <source>全映像・音声検査の進捗停止が再試行後も続きました。</source>
        <translation>La vérification complète vidéo/audio n’avance toujours pas après la nouvelle tentative.</translation>
    </message>
    <message>
        <source>書き出しファイルの検査をキャンセルしました。</source>
        <translation>La vérification du fichier exporté a été annulée.</translation>
    </message>
    <message>
        <source>FFmpeg終了コード: {0}</source>
        <translation>Code de sortie FFmpeg : {0}</translation>
    </message>
    <message>
        <source>書き出しファイルの全映像・音声検査に失敗しました。不完全な出力ファイルは削除します。</source>
        <translation>La vérification complète vidéo/audio du fichier exporté a échoué. Le fichier incomplet sera supprimé.</translation>
    </message>
    <message>
        <source>全映像・音声検査: 完了（{0}秒）</source>
        <translation>Vérification complète vidéo/audio : terminée ({0} s)</translation>
    </message>
    <message>
        <source>書き出しコマンドの保存先を安全な一時ファイルへ切り替えられませんでした。</source>
        <translation>Impossible de rediriger la destination de la commande d’export vers un fichier temporaire sûr.</translation>
    </message>
    <message>
        <source>{0}で失敗したため、{1}で自動再試行します。</source>
        <translation>{0} a échoué ; nouvelle tentative automatique avec {1}.</translation>
    </message>
    <message>
        <source>{0}の進捗停止を検出しました。同じ処理を1回だけ再試行します。</source>
        <translation>{0} n’avance plus. Le même traitement sera relancé une fois.</translation>
    </message>
    <message>
        <source>{0} (進捗停止後の再試行 1/1)</source>
        <translation>{0} (nouvelle tentative après blocage 1/1)</translation>
    </message>
    <message>
        <source>FFmpegの進捗停止が1回の再試行後も続いたため、書き出しを中止しました。</source>
        <translation>FFmpeg n’avançait toujours pas après une nouvelle tentative ; l’export a été arrêté.</translation>
    </message>
    <message>
        <source>FFmpegを停止できなかったため、書き出しを中止しました。</source>
        <translation>FFmpeg n'a pas pu être arrêté ; l'exportation a été abandonnée.</translation>
    </message>
    <message>
        <source>FFmpegが終了コード{0}で終了しました。</source>
        <translation>FFmpeg s’est arrêté avec le code {0}.</translation>
    </message>
    <message>
        <source>この書き出しは色調補正／背景ぼかし／ドロップシャドウのFFmpegフィルターが同時に多数生成され、安全メモリ上限を超えます。</source>
        <translation>Cet export crée simultanément trop de filtres FFmpeg de correction colorimétrique, de flou d’arrière-plan et d’ombre portée et dépasse la limite de mémoire sûre.</translation>
    </message>
    <message>
        <source>色調補正: {0} ノード</source>
        <translation>Correction colorimétrique : {0} nœuds</translation>
    </message>
    <message>
        <source>ぼかし系エフェクト: {0} ノード</source>
        <translation>Effets de flou : {0} nœuds</translation>
    </message>
    <message>
        <source>安全側推定: {0} MiB （上限 1024 MiB）</source>
        <translation>Estimation prudente : {0} MiB (limite 1024 MiB)</translation>
    </message>
    <message>
        <source>OSの応答停止を防ぐため開始しませんでした。書き出し範囲を分けるか、該当エフェクトを減らしてください。</source>
        <translation>Non démarré pour éviter un blocage du système. Scindez la plage d’export ou réduisez ces effets.</translation>
    </message>
    <message>
        <source>フィルタースクリプトを書き込めませんでした: {0}</source>
        <translation>Impossible d’écrire le script de filtres : {0}</translation>
    </message>
    <message>
        <source>書き出しに必要なシーケンス情報がありません。</source>
        <translation>Les informations de séquence nécessaires à l’export sont absentes.</translation>
    </message>
    <message>
        <source>書き出す素材がありません。</source>
        <translation>Il n’y a rien à exporter.</translation>
    </message>
    <message>
        <source>書き出し形式とエンコーダーの固定計画が一致しません。</source>
        <translation>Le format d’export ne correspond pas au plan d’encodeur fixé.</translation>
    </message>
    <message>
        <source>書き出し範囲が1フレーム未満です。範囲を1フレーム以上に広げてください。</source>
        <translation>La plage d’export est plus courte qu’une image. Élargissez-la à au moins une image.</translation>
    </message>
    <message>
        <source>プロジェクトが変更されたため、書き出しを中止しました。</source>
        <translation>Le projet a changé ; l’export a été arrêté.</translation>
    </message>
    <message>
        <source>書き出す素材ファイルを読み込めません: {0}</source>
        <translation>Impossible de lire le fichier source : {0}</translation>
    </message>
    <message>
        <source>書き出し先フォルダーのパスに制御文字が含まれているため、書き出せません。</source>
        <translation>Le chemin du dossier de destination contient un caractère de contrôle ; l’export est impossible.</translation>
    </message>
    <message>
        <source>回転するテキストの描画領域が大きすぎます。枠のサイズを調整してください。</source>
        <translation>La zone de dessin du texte pivoté est trop grande. Ajustez la taille du cadre.</translation>
    </message>
    <message>
        <source>書き出しをキャンセルしました。</source>
        <translation>L’export a été annulé.</translation>
    </message>
    <message>
        <source>映像ストリーム数が1ではありません: {0}</source>
        <translation>Le nombre de flux vidéo n’est pas 1 : {0}</translation>
    </message>
    <message>
        <source>映像フレーム数の検査結果がチャンク数と一致しません: {0}/{1}</source>
        <translation>Les résultats du comptage des images vidéo ne correspondent pas au nombre de segments : {0}/{1}</translation>
    </message>
    <message>
        <source>映像concatリストを読み込めません: {0}</source>
        <translation>Impossible de lire la liste concat vidéo : {0}</translation>
    </message>
    <message>
        <source>映像concatリストを更新できません: {0}</source>
        <translation>Impossible de mettre à jour la liste concat vidéo : {0}</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式のconcat入力数が2ではありません: {0}</source>
        <translation>La méthode sidecar audio MP4 n’a pas 2 entrées concat : {0}</translation>
    </message>
    <message>
        <source>映像concatリストが不明です。</source>
        <translation>La liste concat vidéo est inconnue.</translation>
    </message>
    <message>
        <source>ffprobeのextradataを16進データとして解釈できません</source>
        <translation>Impossible d’interpréter les extradata de ffprobe comme des données hexadécimales</translation>
    </message>
    <message>
        <source>concat demuxerの-iに入力パスがありません</source>
        <translation>Le -i du démultiplexeur concat n’a pas de chemin d’entrée</translation>
    </message>
    <message>
        <source>concat demuxerの入力リストを特定できません</source>
        <translation>Impossible de déterminer la liste d’entrée du démultiplexeur concat</translation>
    </message>
    <message>
        <source>concat demuxerの入力リストが絶対パスではありません</source>
        <translation>La liste d’entrée du démultiplexeur concat n’est pas un chemin absolu</translation>
    </message>
    <message>
        <source>ffprobeから有効な映像nb_framesを取得できません</source>
        <translation>Impossible d’obtenir de ffprobe un nb_frames vidéo valide</translation>
    </message>
    <message>
        <source>映像フレーム数から長さを求めるフレームレートが不正です</source>
        <translation>La fréquence d’images servant à calculer la durée à partir du nombre d’images vidéo n’est pas valide</translation>
    </message>
    <message>
        <source>映像concatリストを確認できません</source>
        <translation>La liste concat vidéo est introuvable</translation>
    </message>
    <message>
        <source>チャンク出力パスが設定されていません</source>
        <translation>Le chemin de sortie d’un segment n’est pas défini</translation>
    </message>
    <message>
        <source>映像concatリストが検査済みチャンクの並びと一致しないため書き換えません</source>
        <translation>La liste concat vidéo ne correspond pas aux segments vérifiés ; elle n’est donc pas réécrite</translation>
    </message>
    <message>
        <source>映像フレーム数が不正です</source>
        <translation>Le nombre d’images vidéo n’est pas valide</translation>
    </message>
    <message>
        <source>映像フレーム数から算出したチャンク長が不正です</source>
        <translation>La durée de segment calculée à partir du nombre d’images vidéo n’est pas valide</translation>
    </message>
    <message>
        <source>MP4音声sidecarの設定が一部のチャンクにしかありません</source>
        <translation>Seuls certains segments ont un sidecar audio MP4</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の出力コンテナがMP4ではありません</source>
        <translation>Le conteneur de sortie de la méthode sidecar audio MP4 n’est pas MP4</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終音声がAACではありません</source>
        <translation>L’audio final de la méthode sidecar audio MP4 n’est pas AAC</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終映像がstream-copyではありません</source>
        <translation>La vidéo finale de la méthode sidecar audio MP4 n’est pas une copie de flux</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終音声コマンドがAACではありません</source>
        <translation>La commande audio finale de la méthode sidecar audio MP4 n’est pas AAC</translation>
    </message>
    <message>
        <source>MP4の映像と音声が同じconcatリストを参照しています</source>
        <translation>La vidéo et l’audio MP4 renvoient à la même liste concat</translation>
    </message>
    <message>
        <source>予定フレームレートが設定されていません。</source>
        <translation>La fréquence d’images prévue n’est pas définie.</translation>
    </message>
    <message>
        <source>チャンクの互換性を確認するffprobeが設定されていないため、安全な最終結合を開始できません。</source>
        <translation>ffprobe, qui vérifie la compatibilité des segments, n’est pas configuré ; l’assemblage final sécurisé ne peut pas commencer.</translation>
    </message>
    <message>
        <source>チャンク {0}/{1}</source>
        <translation>Segment {0}/{1}</translation>
    </message>
    <message>
        <source>ハードウェアデコードを外し、同じチャンクを再試行します。</source>
        <translation>Nouvelle tentative du même segment sans décodage matériel.</translation>
    </message>
    <message>
        <source>{0}の進捗停止を検出しました。チャンク {1} を1回だけ再試行します。</source>
        <translation>{0} n’avance plus. Nouvelle tentative unique du segment {1}.</translation>
    </message>
    <message>
        <source>{0}（進捗停止後の再試行 1/1）</source>
        <translation>{0} (nouvelle tentative après blocage 1/1)</translation>
    </message>
    <message>
        <source>FFmpegの進捗停止が1回の再試行後も続いたため、チャンク {0}/{1} を中止しました。</source>
        <translation>FFmpeg n’avançait toujours pas après une nouvelle tentative ; le segment {0}/{1} a été arrêté.</translation>
    </message>
    <message>
        <source>エンコーダーのメモリ確保失敗を検出しました。チャンクだけを再起動します。</source>
        <translation>L’encodeur n’a pas pu allouer de mémoire. Seul le segment est relancé.</translation>
    </message>
    <message>
        <source>長時間安定モードのチャンク {0}/{1} で失敗しました。

{2}</source>
        <translation>Le mode stable longue durée a échoué au segment {0}/{1}.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の出力ファイルを確認できません。</source>
        <translation>Impossible de vérifier le fichier de sortie du segment {0}/{1}.</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の音声sidecarを確認できません。</source>
        <translation>Impossible de vérifier le sidecar audio du segment {0}/{1}.</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の互換性を確認できませんでした。

{2}</source>
        <translation>Impossible de vérifier la compatibilité du segment {0}/{1}.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} のフレームレートが予定と一致しません。
映像の速度または音声同期が崩れる可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>La fréquence d’images du segment {0}/{1} ne correspond pas à celle prévue.
La vitesse de la vidéo ou la synchronisation audio pourrait être faussée ; l’assemblage final ne commencera pas.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の映像フレーム数を確認できません。
コンテナ音声の長さで映像の結合位置がずれる可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>Impossible de vérifier le nombre d’images vidéo du segment {0}/{1}.
La durée de l’audio du conteneur pourrait décaler les points de jonction de la vidéo ; l’assemblage final ne commencera pas.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の長さまたは開始位置が予定と一致しません。
破損の可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>La durée ou la position de départ du segment {0}/{1} ne correspond pas à celle prévue.
Il est peut-être endommagé ; l’assemblage final ne commencera pas.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の映像・音声形式が先頭チャンクと一致しません。
破損の可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>Le format vidéo/audio du segment {0}/{1} ne correspond pas à celui du premier segment.
Il est peut-être endommagé ; l’assemblage final ne commencera pas.

{2}</translation>
    </message>
    <message>
        <source>検査済みチャンクの合計時間が書き出し予定時間と一致しません。
予定: {0} / チャンク合計: {1} / 許容: ±{2}ms
不完全な動画になる可能性があるため、最終結合は開始しません。</source>
        <translation>La durée totale des segments vérifiés ne correspond pas à la durée d’export prévue.
Prévu : {0} / Total des segments : {1} / Tolérance : ±{2}ms
La vidéo pourrait être incomplète ; l’assemblage final ne commencera pas.</translation>
    </message>
    <message>
        <source>MP4映像concatの予定フレームレートが不明です。</source>
        <translation>La fréquence d’images prévue pour le concat vidéo MP4 est inconnue.</translation>
    </message>
    <message>
        <source>分割ファイルを最終出力へ結合しています。</source>
        <translation>Assemblage des fichiers de segments dans la sortie finale.</translation>
    </message>
    <message>
        <source>最終結合の進捗停止を検出したため、1回だけ再試行します。</source>
        <translation>L’assemblage final n’avance plus ; nouvelle tentative unique.</translation>
    </message>
    <message>
        <source>最終結合の進捗停止が1回の再試行後も続いたため、処理を中止しました。</source>
        <translation>L’assemblage final n’avançait toujours pas après une nouvelle tentative ; le traitement a été arrêté.</translation>
    </message>
    <message>
        <source>最終結合が終了コード{0}で終了しました。</source>
        <translation>L’assemblage final s’est arrêté avec le code {0}.</translation>
    </message>
    <message>
        <source>書き出し計画ファイルを書き込めません: {0}</source>
        <translation>Impossible d’écrire le fichier de plan d’export : {0}</translation>
    </message>
    <message>
        <source>長時間安定モードの退避エンコーダーが途中で変化しました。</source>
        <translation>L’encodeur de secours du mode stable longue durée a changé en cours de route.</translation>
    </message>
    <message>
        <source>長時間安定モードのエンコーダーが途中で変化しました。</source>
        <translation>L’encodeur du mode stable longue durée a changé en cours de route.</translation>
    </message>
    <message>
        <source>MP4音声sidecarの計画数が映像チャンク数と一致しません。</source>
        <translation>Le nombre de sidecars audio MP4 prévus ne correspond pas au nombre de segments vidéo.</translation>
    </message>
    <message>
        <source>書き出し形式の最終結合方式を安全に実行できません。</source>
        <translation>La méthode d’assemblage final de ce format d’export ne peut pas être exécutée en toute sécurité.</translation>
    </message>
    <message>
        <source>ストリーム{0}のextradata_sizeが不正です</source>
        <translation>L’extradata_size du flux {0} n’est pas valide</translation>
    </message>
    <message>
        <source>ストリーム{0}のextradataを完全に取得できません ({1}/{2} bytes)</source>
        <translation>Impossible de lire entièrement l’extradata du flux {0} ({1}/{2} bytes)</translation>
    </message>
    <message>
        <source>最終出力と検査済みチャンク合計の長さが一致しません。</source>
        <translation>La durée de la sortie finale ne correspond pas au total des segments vérifiés.</translation>
    </message>
    <message>
        <source>チャンク合計: {0} / 最終出力: {1} / 許容: ±{2}ms</source>
        <translation>Total des segments : {0} / Sortie finale : {1} / Tolérance : ±{2}ms</translation>
    </message>
    <message>
        <source> / チャンク合計: {0}</source>
        <translation> / Total des segments : {0}</translation>
    </message>
    <message>
        <source>映像ストリーム{0}: avg_frame_rate={1}</source>
        <translation>Flux vidéo {0} : avg_frame_rate={1}</translation>
    </message>
    <message>
        <source>映像ストリーム{0}: 予定 {1} / 実際 {2} / 許容 ±{3} fps</source>
        <translation>Flux vidéo {0} : prévu {1} / réel {2} / tolérance ±{3} fps</translation>
    </message>
    <message>
        <source>予定フレームレートを検証する映像ストリームがありません。</source>
        <translation>Aucun flux vidéo ne permet de vérifier la fréquence d’images prévue.</translation>
    </message>
    <message>
        <source>フレームレート検査で不一致を検出しました。</source>
        <translation>La vérification de la fréquence d’images a détecté une incohérence.</translation>
    </message>
    <message>
        <source>フレームレート検査: 予定 {0} / 実際 {1} / 許容 ±{2} fps</source>
        <translation>Vérification de la fréquence d’images : prévu {0} / réel {1} / tolérance ±{2} fps</translation>
    </message>
    <message>
        <source>適応分割後も書き出しコマンドがWindowsの安全上限に近づいています。

範囲: {0} ～ {1}
コマンド長: {2}文字 / 入力数: {3}
この範囲はこれ以上安全に分割できません。重なっている素材数を減らすか、書き出し範囲を分けてください。</source>
        <translation>Même après le découpage adaptatif, la commande d’export approche la limite de sécurité de Windows.

Plage : {0} – {1}
Longueur de la commande : {2} caractères / Entrées : {3}
Cette plage ne peut plus être découpée en toute sécurité. Réduisez le nombre de médias superposés ou divisez la plage d’export.</translation>
    </message>
    <message>
        <source>MP4の検査済み映像長をconcatリストに設定できません。

{0}</source>
        <translation>Impossible d’inscrire les durées vidéo MP4 vérifiées dans la liste concat.

{0}</translation>
    </message>
    <message>
        <source>MP4の検査済み映像長をconcatリストに設定できません。
音声コンテナの長さによる映像PTSのずれを避けるため、最終結合は開始しません。

{0}</source>
        <translation>Impossible d’inscrire les durées vidéo MP4 vérifiées dans la liste concat.
Pour éviter un décalage des PTS vidéo dû à la durée du conteneur audio, l’assemblage final ne commencera pas.

{0}</translation>
    </message>
    <message>
        <source>長時間安定モード: 分割レンダリング</source>
        <translation>Mode stable longue durée : rendu par segments</translation>
    </message>
    <message>
        <source>分割レンダリング</source>
        <translation>Rendu par segments</translation>
    </message>
    <message>
        <source>ソフトウェアデコード</source>
        <translation>Décodage logiciel</translation>
    </message>
    <message>
        <source>ソフトウェアデコード再試行</source>
        <translation>Nouvelle tentative en décodage logiciel</translation>
    </message>
    <message>
        <source>QSVセッション再起動後の再試行</source>
        <translation>Nouvelle tentative après redémarrage de la session QSV</translation>
    </message>
    <message>
        <source>最終結合（映像は再エンコードしません）</source>
        <translation>Assemblage final (la vidéo n’est pas réencodée)</translation>
    </message>
    <message>
        <source>最終結合（進捗停止後の再試行 1/1）</source>
        <translation>Assemblage final (nouvelle tentative après blocage 1/1)</translation>
    </message>
    <message>
        <source>映像と音声を処理しています</source>
        <translation>Traitement de la vidéo et de l’audio</translation>
    </message>
    <message>
        <source>処理経路を切り替えて再試行しています</source>
        <translation>Changement de chemin de traitement et nouvelle tentative</translation>
    </message>
    <message>
        <source>進捗停止を検出したため、同じ処理を1回だけ再試行しています</source>
        <translation>Blocage détecté ; nouvelle tentative unique du même traitement</translation>
    </message>
    <message>
        <source>出力ファイルを検証しています</source>
        <translation>Vérification du fichier de sortie</translation>
    </message>
    <message>
        <source>プレビュー再生速度：{0}×（Jで遅く／Lで速く）</source>
        <translation>Vitesse de lecture de l’aperçu : {0}× (J plus lent / L plus rapide)</translation>
    </message>
    <message>
        <source>プレビュー再生速度は1×です。</source>
        <translation>La vitesse de lecture de l’aperçu est de 1×.</translation>
    </message>
    <message>
        <source>一時停止（Space） / プレビュー {0}×（J／L）</source>
        <translation>Pause (Espace) / aperçu {0}× (J/L)</translation>
    </message>
    <message>
        <source>再生／一時停止（Space） / 倍速：J／L</source>
        <translation>Lecture/pause (Espace) / vitesse : J/L</translation>
    </message>
    <message>
        <source>プレビュー再生エラー: {0}</source>
        <translation>Erreur de lecture de l’aperçu : {0}</translation>
    </message>
    <message>
        <source>時刻入力エラー</source>
        <translation>Erreur de saisie de l’heure</translation>
    </message>
    <message>
        <source>タイムラインの長さを超えています。
{0}</source>
        <translation>Le temps dépasse la durée de la timeline.
{0}</translation>
    </message>
    <message>
        <source>カラーマットを作成できませんでした。</source>
        <translation>Impossible de créer le cache couleur.</translation>
    </message>
    <message>
        <source>図形レイヤーを作成できませんでした。</source>
        <translation>Impossible de créer le calque de forme.</translation>
    </message>
    <message>
        <source>テキストクリップを追加</source>
        <translation>Ajouter un clip texte</translation>
    </message>
    <message>
        <source>カラーマット</source>
        <translation>Cache couleur</translation>
    </message>
    <message>
        <source>カラーマット色</source>
        <translation>Couleur du cache</translation>
    </message>
    <message>
        <source>キャンバス設定を変更</source>
        <translation>Modifier les réglages du canevas</translation>
    </message>
    <message>
        <source>長方形を追加</source>
        <translation>Ajouter un rectangle</translation>
    </message>
    <message>
        <source>角丸長方形を追加</source>
        <translation>Ajouter un rectangle arrondi</translation>
    </message>
    <message>
        <source>楕円を追加</source>
        <translation>Ajouter une ellipse</translation>
    </message>
    <message>
        <source>直線を追加</source>
        <translation>Ajouter une ligne</translation>
    </message>
    <message>
        <source>矢印を追加</source>
        <translation>Ajouter une flèche</translation>
    </message>
    <message>
        <source>図形</source>
        <translation>Forme</translation>
    </message>
    <message>
        <source>合成動画を追加</source>
        <translation>Ajouter une vidéo en incrustation</translation>
    </message>
    <message>
        <source>音声を追加</source>
        <translation>Ajouter de l’audio</translation>
    </message>
    <message>
        <source>連結する動画を選択</source>
        <translation>Choisir la vidéo à ajouter</translation>
    </message>
    <message>
        <source>末尾に連結する動画</source>
        <translation>Vidéos à ajouter à la fin</translation>
    </message>
    <message>
        <source>画像を追加</source>
        <translation>Ajouter une image</translation>
    </message>
    <message>
        <source>動画 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm)</source>
        <translation>Vidéos (*.mp4 *.mov *.m4v *.mkv *.avi *.webm)</translation>
    </message>
    <message>
        <source>動画 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;すべてのファイル (*)</source>
        <translation>Vidéos (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>音声・動画 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma *.mp4 *.mov *.m4v *.mkv *.avi *.webm);;すべてのファイル (*)</source>
        <translation>Audio et vidéo (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma *.mp4 *.mov *.m4v *.mkv *.avi *.webm);;Tous les fichiers (*)</translation>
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
        <translation>Images (*.png *.jpg *.jpeg *.webp *.bmp);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>ドロップ先レイヤーはロック中のため、新規レイヤーへ追加します。</source>
        <translation>Le calque cible est verrouillé ; ajout sur un nouveau calque.</translation>
    </message>
    <message>
        <source>動画エラー</source>
        <translation>Erreur vidéo</translation>
    </message>
    <message>
        <source>動画レイヤーを作成できませんでした。</source>
        <translation>Impossible de créer le calque vidéo.</translation>
    </message>
    <message>
        <source>音声エラー</source>
        <translation>Erreur audio</translation>
    </message>
    <message>
        <source>音声クリップを作成できませんでした。</source>
        <translation>Impossible de créer le clip audio.</translation>
    </message>
    <message>
        <source>連結動画を作成できませんでした。</source>
        <translation>Impossible de créer la vidéo ajoutée.</translation>
    </message>
    <message>
        <source>先に動画を1本読み込んでシーケンスを作成してください。</source>
        <translation>Chargez d’abord une vidéo pour créer une séquence.</translation>
    </message>
    <message>
        <source>Qt Quick初期化失敗のため従来プレビューへ退避: {0}</source>
        <translation>Échec du démarrage de Qt Quick ; aperçu classique utilisé : {0}</translation>
    </message>
    <message>
        <source>基本変形</source>
        <translation>Transformation</translation>
    </message>
    <message>
        <source>時間・速度</source>
        <translation>Durée et vitesse</translation>
    </message>
    <message>
        <source>写真のズーム・パン</source>
        <translation>Zoom et panoramique photo</translation>
    </message>
    <message>
        <source>カラー調整</source>
        <translation>Réglage des couleurs</translation>
    </message>
    <message>
        <source>クロマキー</source>
        <translation>Incrustation chroma</translation>
    </message>
    <message>
        <source>背景ぼかし埋め</source>
        <translation>Remplissage d’arrière-plan flou</translation>
    </message>
    <message>
        <source>ドロップシャドウ</source>
        <translation>Ombre portée</translation>
    </message>
    <message>
        <source>インターレース解除</source>
        <translation>Désentrelacement</translation>
    </message>
    <message>
        <source>クロップ</source>
        <translation>Recadrage</translation>
    </message>
    <message>
        <source>音声・フェード</source>
        <translation>Audio et fondus</translation>
    </message>
    <message>
        <source>変形キーフレーム</source>
        <translation>Images clés de transformation</translation>
    </message>
    <message>
        <source>音声 {0}</source>
        <translation>Audio {0}</translation>
    </message>
    <message>
        <source>有効</source>
        <translation>Actif</translation>
    </message>
    <message>
        <source>鍵</source>
        <translation>Verrou</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>素材追加</source>
        <translation>Ajouter des médias</translation>
    </message>
    <message>
        <source>素材を追加</source>
        <translation>Ajouter des médias</translation>
    </message>
    <message>
        <source>動画（合成）</source>
        <translation>Vidéo (composition)</translation>
    </message>
    <message>
        <source>画像</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>SRT字幕</source>
        <translation>Sous-titres SRT</translation>
    </message>
    <message>
        <source>末尾へ動画</source>
        <translation>Vidéo à la fin</translation>
    </message>
    <message>
        <source>メインシーケンスの最後へ動画を連結します。</source>
        <translation>Ajoute une vidéo à la fin de la séquence principale.</translation>
    </message>
    <message>
        <source>ターゲットレイヤーへ配置</source>
        <translation>Placer sur le calque cible</translation>
    </message>
    <message>
        <source>オン：青いTで指定したレイヤーへ追加／オフ：新規レイヤーへ追加</source>
        <translation>Activé : ajouter au calque marqué du T bleu / Désactivé : ajouter à un nouveau calque</translation>
    </message>
    <message>
        <source>V／A／鍵はレイヤー全体、［有効］は選択素材だけに適用されます。並べ替えは行のドラッグで行えます。</source>
        <translation>V/A/Verrou s’appliquent au calque entier, [Actif] seulement au clip sélectionné. Faites glisser les lignes pour réordonner.</translation>
    </message>
    <message>
        <source>選択素材の名前を変更（F2）</source>
        <translation>Renommer le clip sélectionné (F2)</translation>
    </message>
    <message>
        <source>選択クリップを削除（Delete）</source>
        <translation>Supprimer le clip sélectionné (Suppr)</translation>
    </message>
    <message>
        <source>自動判定（推奨）</source>
        <translation>Automatique (recommandé)</translation>
    </message>
    <message>
        <source>上フィールド優先</source>
        <translation>Trame supérieure d’abord</translation>
    </message>
    <message>
        <source>下フィールド優先</source>
        <translation>Trame inférieure d’abord</translation>
    </message>
    <message>
        <source>選択中</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>未選択</source>
        <translation>Aucune sélection</translation>
    </message>
    <message>
        <source>選択クリップのエフェクト設定を、Velmora全体で再利用できるプリセットとして管理します。</source>
        <translation>Gère les réglages d’effets du clip sélectionné comme préréglages réutilisables dans tout Velmora.</translation>
    </message>
    <message>
        <source>縦横比を固定</source>
        <translation>Verrouiller les proportions</translation>
    </message>
    <message>
        <source>中央</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>アンカーポイントを素材中央へ戻します。回転と拡大縮小の基準点として使用されます。</source>
        <translation>Ramène le point d’ancrage au centre du clip. Il sert de pivot pour la rotation et la mise à l’échelle.</translation>
    </message>
    <message>
        <source>左右反転</source>
        <translation>Retourner horizontalement</translation>
    </message>
    <message>
        <source>上下反転</source>
        <translation>Retourner verticalement</translation>
    </message>
    <message>
        <source>回転・反転をリセット</source>
        <translation>Réinitialiser rotation et retournement</translation>
    </message>
    <message>
        <source>キャンバスにフィット</source>
        <translation>Ajuster au canevas</translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation>Opacité</translation>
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
        <translation>Taille complète de la source</translation>
    </message>
    <message>
        <source>アンカー</source>
        <translation>Ancrage</translation>
    </message>
    <message>
        <source>同じ時刻に別の音量キーフレームがあります。</source>
        <translation>Une autre image clé de volume existe déjà à cet instant.</translation>
    </message>
    <message>
        <source>タイムライン上でクリップ音量を変更</source>
        <translation>Modifier le volume du clip dans la timeline</translation>
    </message>
    <message>
        <source>{0}クリップの音量を一括変更</source>
        <translation>Modifier le volume de {0} clips</translation>
    </message>
    <message>
        <source>タイムライン上で音量キーフレームを変更</source>
        <translation>Modifier l’image clé de volume dans la timeline</translation>
    </message>
    <message>
        <source>反転</source>
        <translation>Retourner</translation>
    </message>
    <message>
        <source>4点変形を有効</source>
        <translation>Activer la déformation à quatre points</translation>
    </message>
    <message>
        <source>上辺を狭める</source>
        <translation>Rétrécir le bord supérieur</translation>
    </message>
    <message>
        <source>下辺を狭める</source>
        <translation>Rétrécir le bord inférieur</translation>
    </message>
    <message>
        <source>左辺を狭める</source>
        <translation>Rétrécir le bord gauche</translation>
    </message>
    <message>
        <source>右辺を狭める</source>
        <translation>Rétrécir le bord droit</translation>
    </message>
    <message>
        <source>四隅をリセット</source>
        <translation>Réinitialiser les coins</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>En haut à gauche</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>En haut à droite</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>En bas à gauche</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>En bas à droite</translation>
    </message>
    <message>
        <source>プレビューの水色ハンドルをドラッグ。Shift=水平/垂直、Ctrl=対角、Alt=同じ辺。</source>
        <translation>Faites glisser les poignées bleu clair de l’aperçu. Maj = horizontal/vertical, Ctrl = diagonale, Alt = même bord.</translation>
    </message>
    <message>
        <source>速度を適用</source>
        <translation>Appliquer la vitesse</translation>
    </message>
    <message>
        <source>タイムライン開始</source>
        <translation>Début sur la timeline</translation>
    </message>
    <message>
        <source>タイムライン終了</source>
        <translation>Fin sur la timeline</translation>
    </message>
    <message>
        <source>素材の使用範囲</source>
        <translation>Plage de source utilisée</translation>
    </message>
    <message>
        <source>再生速度</source>
        <translation>Vitesse de lecture</translation>
    </message>
    <message>
        <source>ゆっくりズームイン</source>
        <translation>Zoom avant lent</translation>
    </message>
    <message>
        <source>ゆっくりズームアウト</source>
        <translation>Zoom arrière lent</translation>
    </message>
    <message>
        <source>左から右へパン</source>
        <translation>Panoramique de gauche à droite</translation>
    </message>
    <message>
        <source>右から左へパン</source>
        <translation>Panoramique de droite à gauche</translation>
    </message>
    <message>
        <source>プリセットを適用</source>
        <translation>Appliquer le préréglage</translation>
    </message>
    <message>
        <source>画像クリップを選択して適用します。プレビュー／タイムラインの右クリックからも選べます。</source>
        <translation>Sélectionnez un clip image et appliquez. Aussi disponible par clic droit dans l’aperçu ou la timeline.</translation>
    </message>
    <message>
        <source>モーションを解除</source>
        <translation>Supprimer le mouvement</translation>
    </message>
    <message>
        <source>明るさ</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>暗くする／明るくする。GPUプレビューとFFmpeg書き出しへ反映します。</source>
        <translation>Assombrir / éclaircir. Appliqué à l’aperçu GPU et à l’export FFmpeg.</translation>
    </message>
    <message>
        <source>コントラスト</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>明暗差を弱くする／強くする。</source>
        <translation>Réduire / renforcer le contraste.</translation>
    </message>
    <message>
        <source>彩度</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>色を薄くする／鮮やかにする。-100でモノクロになります。</source>
        <translation>Désaturer / intensifier les couleurs. -100 donne du noir et blanc.</translation>
    </message>
    <message>
        <source>色温度  青 ↔ 橙</source>
        <translation>Température  bleu ↔ orange</translation>
    </message>
    <message>
        <source>左で青っぽく、右でオレンジっぽく補正します。</source>
        <translation>À gauche plus bleu, à droite plus orangé.</translation>
    </message>
    <message>
        <source>色かぶり  緑 ↔ 紫</source>
        <translation>Teinte  vert ↔ magenta</translation>
    </message>
    <message>
        <source>左で緑寄り、右で紫寄りに補正します。</source>
        <translation>À gauche plus vert, à droite plus magenta.</translation>
    </message>
    <message>
        <source>カラー調整をリセット</source>
        <translation>Réinitialiser le réglage des couleurs</translation>
    </message>
    <message>
        <source>クロマキーを有効</source>
        <translation>Activer l’incrustation chroma</translation>
    </message>
    <message>
        <source>グリーン</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>ブルー</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>キー色：#00ff00</source>
        <translation>Couleur clé : #00ff00</translation>
    </message>
    <message>
        <source>キー色プリセット</source>
        <translation>Préréglage de couleur clé</translation>
    </message>
    <message>
        <source>キー色</source>
        <translation>Couleur clé</translation>
    </message>
    <message>
        <source>類似度</source>
        <translation>Similarité</translation>
    </message>
    <message>
        <source>キー色として除去する色の範囲です。上げるほど広い色が透明になります。</source>
        <translation>Plage de couleurs retirées comme clé. Plus la valeur est haute, plus de couleurs deviennent transparentes.</translation>
    </message>
    <message>
        <source>滑らかさ</source>
        <translation>Douceur</translation>
    </message>
    <message>
        <source>境界を滑らかにします。上げすぎると被写体の輪郭も半透明になります。</source>
        <translation>Adoucit les bords. Trop élevé rend aussi le contour du sujet semi-transparent.</translation>
    </message>
    <message>
        <source>色かぶり除去</source>
        <translation>Suppression du débordement</translation>
    </message>
    <message>
        <source>輪郭に残る緑・青の色かぶりを抑えます。</source>
        <translation>Atténue le débordement vert ou bleu restant sur les contours.</translation>
    </message>
    <message>
        <source>クロマキーをリセット</source>
        <translation>Réinitialiser l’incrustation chroma</translation>
    </message>
    <message>
        <source>同じ素材を背面へ拡大し、ぼかしてキャンバスを埋める</source>
        <translation>Remplir le canevas avec une copie agrandie et floutée de la même source en arrière-plan</translation>
    </message>
    <message>
        <source>縦動画や縦長画像の左右帯を、同じ素材の拡大・中央クロップ・ぼかしで埋めます。</source>
        <translation>Remplit les bandes latérales des vidéos et images verticales avec la même source agrandie, recadrée au centre et floutée.</translation>
    </message>
    <message>
        <source>ぼかし強度</source>
        <translation>Intensité du flou</translation>
    </message>
    <message>
        <source>黒い影を追加</source>
        <translation>Ajouter une ombre noire</translation>
    </message>
    <message>
        <source>クリップの輪郭へ黒い影を追加します。プレビューとFFmpeg書き出しの両方へ反映します。</source>
        <translation>Ajoute une ombre noire au contour du clip. Appliqué à l’aperçu et à l’export FFmpeg.</translation>
    </message>
    <message>
        <source>ドロップシャドウをリセット</source>
        <translation>Réinitialiser l’ombre portée</translation>
    </message>
    <message>
        <source>ぼかし</source>
        <translation>Flou</translation>
    </message>
    <message>
        <source>オフセット</source>
        <translation>Décalage</translation>
    </message>
    <message>
        <source>自動判定はフィールド順をFFmpegへ自動判定させます。縞が残る場合のみフィールド順を明示してください。</source>
        <translation>Automatique laisse FFmpeg détecter l’ordre des trames. Précisez-le seulement s’il reste des stries.</translation>
    </message>
    <message>
        <source>方式</source>
        <translation>Méthode</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>左右（元素材px）</source>
        <translation>Gauche/droite (px source)</translation>
    </message>
    <message>
        <source>上下（元素材px）</source>
        <translation>Haut/bas (px source)</translation>
    </message>
    <message>
        <source>素材を右クリック→クロップで、プレビュー上の黄枠をドラッグできます。Enter／ダブルクリックで確定、Escでキャンセル。</source>
        <translation>Clic droit sur le clip → Recadrer pour faire glisser le cadre jaune dans l’aperçu. Entrée/double-clic valide, Échap annule.</translation>
    </message>
    <message>
        <source>数値入力も引き続き使用できます。クロップは素材全体の拡大率を変更しません。</source>
        <translation>La saisie numérique reste possible. Le recadrage ne change pas l’échelle de la source entière.</translation>
    </message>
    <message>
        <source>このクリップの音声を使用</source>
        <translation>Utiliser l’audio de ce clip</translation>
    </message>
    <message>
        <source>0 dBが元素材の音量です。-60～0 dB。完全消音は「このクリップの音声を使用」のチェックを外してください。</source>
        <translation>0 dB correspond au volume source. De -60 à 0 dB. Pour couper complètement, décochez « Utiliser l’audio de ce clip ».</translation>
    </message>
    <message>
        <source>選択クリップへ音量を一括適用</source>
        <translation>Appliquer le volume aux clips sélectionnés</translation>
    </message>
    <message>
        <source>選択中の音声クリップへ一定音量を適用します。既存の音量キーフレームは解除されます。</source>
        <translation>Applique un volume constant aux clips audio sélectionnés. Les images clés de volume existantes sont supprimées.</translation>
    </message>
    <message>
        <source>時刻</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>現在位置に音量キーフレーム追加／更新</source>
        <translation>Ajouter/mettre à jour une image clé de volume à la tête de lecture</translation>
    </message>
    <message>
        <source>選択した音量キーフレームを削除</source>
        <translation>Supprimer l’image clé de volume sélectionnée</translation>
    </message>
    <message>
        <source>クリップ開始から指定秒数をかけて無音から設定音量へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Passe du silence au volume réglé sur le nombre de secondes indiqué depuis le début du clip. Appliqué à l’aperçu et à l’export.</translation>
    </message>
    <message>
        <source>クリップ終了前の指定秒数をかけて設定音量から無音へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Passe du volume réglé au silence sur le nombre de secondes indiqué avant la fin du clip. Appliqué à l’aperçu et à l’export.</translation>
    </message>
    <message>
        <source>クリップ開始から指定秒数をかけて透明から通常表示へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Passe de transparent à visible sur le nombre de secondes indiqué depuis le début du clip. Appliqué à l’aperçu et à l’export.</translation>
    </message>
    <message>
        <source>クリップ終了前の指定秒数をかけて通常表示から透明へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Passe de visible à transparent sur le nombre de secondes indiqué avant la fin du clip. Appliqué à l’aperçu et à l’export.</translation>
    </message>
    <message>
        <source>音声フェードイン</source>
        <translation>Fondu d’entrée audio</translation>
    </message>
    <message>
        <source>音声フェードアウト</source>
        <translation>Fondu de sortie audio</translation>
    </message>
    <message>
        <source>映像フェードイン</source>
        <translation>Fondu d’entrée vidéo</translation>
    </message>
    <message>
        <source>映像フェードアウト</source>
        <translation>Fondu de sortie vidéo</translation>
    </message>
    <message>
        <source>音声ストリーム</source>
        <translation>Flux audio</translation>
    </message>
    <message>
        <source>音量キーフレーム</source>
        <translation>Images clés de volume</translation>
    </message>
    <message>
        <source>タイムラインの緑線を上下ドラッグして音量を調整できます。緑のひし形が音量キーフレームです。</source>
        <translation>Faites glisser la ligne verte de la timeline vers le haut ou le bas pour régler le volume. Les losanges verts sont des images clés de volume.</translation>
    </message>
    <message>
        <source>トランジション</source>
        <translation>Transition</translation>
    </message>
    <message>
        <source>クロスディゾルブ</source>
        <translation>Fondu enchaîné</translation>
    </message>
    <message>
        <source>暗転</source>
        <translation>Fondu au noir</translation>
    </message>
    <message>
        <source>左ワイプ</source>
        <translation>Volet vers la gauche</translation>
    </message>
    <message>
        <source>右ワイプ</source>
        <translation>Volet vers la droite</translation>
    </message>
    <message>
        <source>キュー内の複数区間のつなぎ目へ適用します。</source>
        <translation>Appliqué aux raccords entre les sections de la file.</translation>
    </message>
    <message>
        <source>各つなぎ目で使う時間です。短い区間では自動調整します。</source>
        <translation>Durée utilisée à chaque raccord. Ajustée automatiquement pour les sections courtes.</translation>
    </message>
    <message>
        <source>カット間</source>
        <translation>Entre les coupes</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>出力設定ではなく、編集シーケンスに属するつなぎ効果として管理します。</source>
        <translation>Géré comme transition de la séquence montée, et non comme réglage de sortie.</translation>
    </message>
    <message>
        <source>テキストを反映</source>
        <translation>Appliquer le texte</translation>
    </message>
    <message>
        <source>基本サイズ</source>
        <translation>Tailles standard</translation>
    </message>
    <message>
        <source>文字色：#ffffff</source>
        <translation>Couleur du texte : #ffffff</translation>
    </message>
    <message>
        <source>背景色：#000000</source>
        <translation>Arrière-plan : #000000</translation>
    </message>
    <message>
        <source>左揃え</source>
        <translation>Aligner à gauche</translation>
    </message>
    <message>
        <source>中央揃え</source>
        <translation>Centrer</translation>
    </message>
    <message>
        <source>右揃え</source>
        <translation>Aligner à droite</translation>
    </message>
    <message>
        <source>上揃え</source>
        <translation>Aligner en haut</translation>
    </message>
    <message>
        <source>下揃え</source>
        <translation>Aligner en bas</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Contenu</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>文字サイズ</source>
        <translation>Taille de police</translation>
    </message>
    <message>
        <source>文字色</source>
        <translation>Couleur du texte</translation>
    </message>
    <message>
        <source>背景色・透過</source>
        <translation>Arrière-plan et opacité</translation>
    </message>
    <message>
        <source>左右揃え</source>
        <translation>Alignement horizontal</translation>
    </message>
    <message>
        <source>上下揃え</source>
        <translation>Alignement vertical</translation>
    </message>
    <message>
        <source>塗りを使用</source>
        <translation>Utiliser un remplissage</translation>
    </message>
    <message>
        <source>塗り：#3b82f6</source>
        <translation>Remplissage : #3b82f6</translation>
    </message>
    <message>
        <source>線を使用</source>
        <translation>Utiliser un contour</translation>
    </message>
    <message>
        <source>線：#ffffff</source>
        <translation>Contour : #ffffff</translation>
    </message>
    <message>
        <source>線幅</source>
        <translation>Épaisseur du contour</translation>
    </message>
    <message>
        <source>角丸</source>
        <translation>Rayon des coins</translation>
    </message>
    <message>
        <source>塗り</source>
        <translation>Remplissage</translation>
    </message>
    <message>
        <source>線</source>
        <translation>Contour</translation>
    </message>
    <message>
        <source>色：#000000</source>
        <translation>Couleur : #000000</translation>
    </message>
    <message>
        <source>マット色</source>
        <translation>Couleur du cache</translation>
    </message>
    <message>
        <source>カラーマットは通常の映像レイヤーと同様に、移動・サイズ変更・不透明度・キーフレーム・映像フェードを使用できます。</source>
        <translation>Comme un calque vidéo normal, un cache de couleur peut être déplacé, redimensionné, fondu et animé avec opacité et images clés.</translation>
    </message>
    <message>
        <source>現在位置に追加／更新</source>
        <translation>Ajouter/mettre à jour à la tête de lecture</translation>
    </message>
    <message>
        <source>行を選択して素材を編集します。外部素材を行へドロップすると、そのレイヤーの再生ヘッド位置へ配置します。</source>
        <translation>Sélectionnez une ligne pour modifier le clip. Déposez un média externe sur une ligne pour le placer sur ce calque à la tête de lecture.</translation>
    </message>
    <message>
        <source>ロック中のレイヤーです。タイムラインの鍵アイコンから解除できます。</source>
        <translation>Ce calque est verrouillé. Déverrouillez-le avec l’icône de cadenas de la timeline.</translation>
    </message>
    <message>
        <source>字幕を大量配置しても軽快に保つため、文字の影はぼかしなしで描画します。</source>
        <translation>Les ombres de texte sont dessinées sans flou pour que de nombreux sous-titres restent fluides.</translation>
    </message>
    <message>
        <source>影の輪郭をぼかします。有効にしたクリップだけ書き出し負荷が増えます。</source>
        <translation>Adoucit les bords de l’ombre. Seuls les clips où elle est activée alourdissent l’export.</translation>
    </message>
    <message>
        <source>ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。</source>
        <translation>Un calque verrouillé ne peut pas être modifié. Déverrouillez-le dans l’en-tête de piste.</translation>
    </message>
    <message>
        <source>キー色：</source>
        <translation>Couleur clé : </translation>
    </message>
    <message>
        <source>文字色：</source>
        <translation>Couleur du texte : </translation>
    </message>
    <message>
        <source>背景色：</source>
        <translation>Arrière-plan : </translation>
    </message>
    <message>
        <source>色：</source>
        <translation>Couleur : </translation>
    </message>
    <message>
        <source>音声なし</source>
        <translation>Pas d’audio</translation>
    </message>
    <message>
        <source>カラー調整を変更</source>
        <translation>Modifier le réglage des couleurs</translation>
    </message>
    <message>
        <source>クロマキーを変更</source>
        <translation>Modifier l’incrustation chroma</translation>
    </message>
    <message>
        <source>クロマキーのキー色</source>
        <translation>Couleur de l’incrustation chroma</translation>
    </message>
    <message>
        <source>背景ぼかし</source>
        <translation>Flou d’arrière-plan</translation>
    </message>
    <message>
        <source>背景ぼかし埋めを変更</source>
        <translation>Modifier le remplissage d’arrière-plan flou</translation>
    </message>
    <message>
        <source>ドロップシャドウを変更</source>
        <translation>Modifier l’ombre portée</translation>
    </message>
    <message>
        <source>動画</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>マット</source>
        <translation>Cache</translation>
    </message>
    <message>
        <source>この素材だけを一時的に有効／無効にします。</source>
        <translation>Active ou désactive temporairement ce clip uniquement.</translation>
    </message>
    <message>
        <source>タイムライン上のレイヤー名です。右クリックから変更できます。</source>
        <translation>Nom du calque dans la timeline. Clic droit pour le modifier.</translation>
    </message>
    <message>
        <source>レイヤー: {0}
{1}</source>
        <translation>Calque : {0}
{1}</translation>
    </message>
    <message>
        <source>レイヤー全体の映像表示</source>
        <translation>Vidéo de tout le calque</translation>
    </message>
    <message>
        <source>レイヤー全体の音声再生</source>
        <translation>Audio de tout le calque</translation>
    </message>
    <message>
        <source>レイヤー全体の編集ロック</source>
        <translation>Verrouillage de tout le calque</translation>
    </message>
    <message>
        <source>素材がありません</source>
        <translation>Aucun média</translation>
    </message>
    <message>
        <source>動画を読み込むか、素材をここへドラッグ＆ドロップしてください。</source>
        <translation>Ouvrez une vidéo ou glissez-déposez des médias ici.</translation>
    </message>
    <message>
        <source>レイヤーをロック</source>
        <translation>Verrouiller le calque</translation>
    </message>
    <message>
        <source>レイヤーのロックを解除</source>
        <translation>Déverrouiller le calque</translation>
    </message>
    <message>
        <source>レイヤーをロック解除</source>
        <translation>Déverrouiller le calque</translation>
    </message>
    <message>
        <source>レイヤー「{0}」はロック中のためターゲットにできません。</source>
        <translation>Le calque « {0} » est verrouillé et ne peut pas être la cible.</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを「{0}」に設定しました。</source>
        <translation>Calque cible défini sur « {0} ».</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを解除しました。素材追加時は新規レイヤーを作成します。</source>
        <translation>Calque cible retiré. Les nouveaux médias iront sur un nouveau calque.</translation>
    </message>
    <message>
        <source>同じ時刻に別のキーフレームがあるため、移動を取り消しました。</source>
        <translation>Une autre image clé existe à ce moment ; le déplacement a été annulé.</translation>
    </message>
    <message>
        <source>タイムライン上でキーフレームを移動・不透明度変更</source>
        <translation>Déplacer l’image clé et modifier l’opacité dans la timeline</translation>
    </message>
    <message>
        <source>タイムライン上でキーフレームを移動</source>
        <translation>Déplacer l’image clé dans la timeline</translation>
    </message>
    <message>
        <source>タイムライン上でクリップの不透明度を変更</source>
        <translation>Modifier l’opacité du clip dans la timeline</translation>
    </message>
    <message>
        <source>{0}クリップの不透明度を一括変更</source>
        <translation>Modifier l’opacité de {0} clips</translation>
    </message>
    <message>
        <source>タイムライン上で{0}を変更</source>
        <translation>Modifier {0} dans la timeline</translation>
    </message>
    <message>
        <source>{0}クリップの{1}を一括変更</source>
        <translation>Modifier {1} de {0} clips</translation>
    </message>
    <message>
        <source>音声フェード</source>
        <translation>fondu audio</translation>
    </message>
    <message>
        <source>映像フェード</source>
        <translation>fondu vidéo</translation>
    </message>
    <message>
        <source>フェード</source>
        <translation>fondu</translation>
    </message>
    <message>
        <source>{0}クリップを一括移動</source>
        <translation>Déplacer {0} clips</translation>
    </message>
    <message>
        <source>{0}クリップを一括トリミング</source>
        <translation>Rogner {0} clips</translation>
    </message>
    <message>
        <source>{0}クリップを一括編集</source>
        <translation>Modifier {0} clips</translation>
    </message>
    <message>
        <source>{0}クリップを選択中。プレビュー上の水色枠で配置を保ったまま移動・拡大縮小できます。</source>
        <translation>{0} clips sélectionnés. Déplacez-les ou redimensionnez-les ensemble avec le cadre bleu clair de l’aperçu.</translation>
    </message>
    <message>
        <source>{0}クリップを選択中。大規模選択のためプレビュー操作は主選択のみ表示し、削除・移動などのタイムライン操作は全選択へ適用します。</source>
        <translation>{0} clips sélectionnés. Pour une sélection aussi grande, l’aperçu n’affiche et ne modifie que le clip principal ; les opérations de la timeline comme supprimer et déplacer s’appliquent à toute la sélection.</translation>
    </message>
    <message>
        <source>クリップの有効／無効を変更</source>
        <translation>Activer ou désactiver le clip</translation>
    </message>
    <message>
        <source>保存先の空き容量を取得できませんでした。</source>
        <translation>Impossible de lire l'espace libre du dossier de destination.</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>Nom de fichier</translation>
    </message>
    <message>
        <source>空欄</source>
        <translation>(vide)</translation>
    </message>
    <message>
        <source>出力ファイル名が重複しています。連番を付けて自動調整します。</source>
        <translation>Des noms de fichier de sortie sont en double. Des numéros seront ajoutés automatiquement.</translation>
    </message>
    <message>
        <source>保存先</source>
        <translation>Dossier de destination</translation>
    </message>
    <message>
        <source>書き出し中の安全余裕を含む空き容量が少ない可能性があります。</source>
        <translation>L'espace libre risque d'être insuffisant pour une marge de sécurité pendant l'exportation.</translation>
    </message>
    <message>
        <source>[エラー]</source>
        <translation>[Erreur]</translation>
    </message>
    <message>
        <source>[注意]</source>
        <translation>[Attention]</translation>
    </message>
    <message numerus="yes">
        <source>{0}件のファイルが既に存在します。すべて上書きしますか？</source>
        <translation>
            <numerusform>{0} fichier existe déjà. Le remplacer ?</numerusform>
            <numerusform>{0} fichiers existent déjà. Les remplacer tous ?</numerusform>
        </translation>
    </message>
    <message>
        <source>元素材と同じ名前・場所へは書き出せません。</source>
        <translation>Impossible d'exporter sous le même nom et au même emplacement qu'un fichier source.</translation>
    </message>
    <message>
        <source>書き出し中</source>
        <translation>Exportation en cours</translation>
    </message>
    <message>
        <source>現在の処理：{0}</source>
        <translation>Étape en cours : {0}</translation>
    </message>
    <message>
        <source>出力先：{0}</source>
        <translation>Sortie : {0}</translation>
    </message>
    <message>
        <source>再開</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>経過時間：{0}:{1}:{2}</source>
        <translation>Écoulé : {0}:{1}:{2}</translation>
    </message>
    <message>
        <source>書き出しエラー</source>
        <translation>Erreur d'exportation</translation>
    </message>
    <message>
        <source>書き出しに失敗しました。
概要：{0}</source>
        <translation>L'exportation a échoué.
Résumé : {0}</translation>
    </message>
    <message>
        <source>詳細を表示</source>
        <translation>Afficher les détails</translation>
    </message>
    <message>
        <source>詳細を隠す</source>
        <translation>Masquer les détails</translation>
    </message>
    <message>
        <source>コピーしました</source>
        <translation>Copié</translation>
    </message>
    <message>
        <source>内容をコピー</source>
        <translation>Copier le contenu</translation>
    </message>
    <message>
        <source>書き出し処理が結果を返さず終了しました。</source>
        <translation>Le processus d'exportation s'est terminé sans résultat.</translation>
    </message>
    <message>
        <source>キューは空です</source>
        <translation>La file est vide</translation>
    </message>
    <message numerus="yes">
        <source>{0}件 / 合計 {1}</source>
        <translation>
            <numerusform>{0} tâche / total {1}</numerusform>
            <numerusform>{0} tâches / total {1}</numerusform>
        </translation>
    </message>
    <message>
        <source>保存先：{0}</source>
        <translation>Dossier de destination : {0}</translation>
    </message>
    <message>
        <source>未設定</source>
        <translation>Non défini</translation>
    </message>
    <message>
        <source>素材を読み込むと出力情報を表示します</source>
        <translation>Les détails de sortie s'affichent après le chargement des médias</translation>
    </message>
    <message>
        <source>タイムライン {0}  /  キュー {1}件</source>
        <translation>Timeline {0}  /  File {1}</translation>
    </message>
    <message>
        <source>空白をリップル削除（{0}）</source>
        <translation>Supprimer le vide avec décalage ({0})</translation>
    </message>
    <message>
        <source>マーカー名を変更</source>
        <translation>Renommer le marqueur</translation>
    </message>
    <message>
        <source>マーカーを削除</source>
        <translation>Supprimer le marqueur</translation>
    </message>
    <message>
        <source>ここにマーカーを追加</source>
        <translation>Ajouter un marqueur ici</translation>
    </message>
    <message>
        <source>クリック／ドラッグでフレーム単位に再生ヘッドを移動。左右キーで1フレーム、Shift＋左右で5フレーム。マーカーはDeleteで削除、右クリックで名前変更／削除。</source>
        <translation>Cliquez ou faites glisser pour déplacer la tête de lecture image par image. Gauche/droite : une image, Maj+gauche/droite : cinq images. Suppr supprime un marqueur ; clic droit pour le renommer ou le supprimer.</translation>
    </message>
    <message>
        <source>キューを書き出す（{0}件）</source>
        <translation>Exporter la file ({0})</translation>
    </message>
    <message>
        <source>映像設定</source>
        <translation>Paramètres vidéo</translation>
    </message>
    <message>
        <source>合成フィルター後のエンコード速度を調整します。画質値・ビットレート設定は維持されます。</source>
        <translation>Ajuste la vitesse d'encodage après les filtres de composition. Les réglages de qualité et de débit sont conservés.</translation>
    </message>
    <message>
        <source>Web再生向けに最適化（faststart）</source>
        <translation>Optimiser pour la lecture web (faststart)</translation>
    </message>
    <message>
        <source>末尾の空白を除外（推奨）</source>
        <translation>Exclure le vide final (recommandé)</translation>
    </message>
    <message>
        <source>全体書き出し時は最後の有効クリップの終端で止めます。</source>
        <translation>L'exportation complète s'arrête à la fin du dernier clip valide.</translation>
    </message>
    <message>
        <source>音声設定</source>
        <translation>Paramètres audio</translation>
    </message>
    <message>
        <source>音量を自動調整（dynaudnorm）</source>
        <translation>Ajuster le volume automatiquement (dynaudnorm)</translation>
    </message>
    <message>
        <source>参照</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>例：video_edited.mp4</source>
        <translation>ex. video_edited.mp4</translation>
    </message>
    <message>
        <source>名前を付けて選択</source>
        <translation>Choisir le nom…</translation>
    </message>
    <message>
        <source>出力概要</source>
        <translation>Résumé de sortie</translation>
    </message>
    <message>
        <source>キュー：0件</source>
        <translation>File : 0</translation>
    </message>
    <message>
        <source>検出中…</source>
        <translation>Détection…</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>全体を書き出す</source>
        <translation>Tout exporter</translation>
    </message>
    <message>
        <source>選択範囲を書き出す</source>
        <translation>Exporter la plage marquée</translation>
    </message>
    <message>
        <source>キューを書き出す（0件）</source>
        <translation>Exporter la file (0)</translation>
    </message>
    <message>
        <source>最近使ったプロジェクトが見つかりません。</source>
        <translation>Le projet récent est introuvable.</translation>
    </message>
    <message>
        <source>場所を指定…</source>
        <translation>Localiser…</translation>
    </message>
    <message>
        <source>一覧から削除</source>
        <translation>Retirer de la liste</translation>
    </message>
    <message>
        <source>プロジェクトの場所を指定</source>
        <translation>Localiser le projet</translation>
    </message>
    <message>
        <source>開始点 I：</source>
        <translation>Point d'entrée I : </translation>
    </message>
    <message>
        <source>終了点 O：</source>
        <translation>Point de sortie O : </translation>
    </message>
    <message>
        <source> － 追加ボタンでキューへ登録できます</source>
        <translation> – ajoutez-le à la file avec le bouton Ajouter</translation>
    </message>
    <message>
        <source>キューへ追加しました：</source>
        <translation>Ajouté à la file : </translation>
    </message>
    <message>
        <source>タイムライン全体を選択しました：</source>
        <translation>Timeline entière sélectionnée : </translation>
    </message>
    <message>
        <source>保存先：未設定</source>
        <translation>Dossier de destination : non défini</translation>
    </message>
    <message>
        <source>選択ジョブを削除</source>
        <translation>Supprimer la tâche sélectionnée</translation>
    </message>
    <message>
        <source>すべて削除</source>
        <translation>Tout supprimer</translation>
    </message>
    <message>
        <source>映像・音声・保存先を確認してから書き出します</source>
        <translation>Vérifiez la vidéo, l'audio et la destination avant d'exporter</translation>
    </message>
    <message>
        <source>問題を修正してから、もう一度書き出してください。</source>
        <translation>Corrigez les problèmes, puis exportez à nouveau.</translation>
    </message>
    <message numerus="yes">
        <source>注意事項も {0}件あります。詳細は下のボタンから確認できます。</source>
        <translation>
            <numerusform>Il y a aussi {0} remarque. Voir les détails avec le bouton ci-dessous.</numerusform>
            <numerusform>Il y a aussi {0} remarques. Voir les détails avec le bouton ci-dessous.</numerusform>
        </translation>
    </message>
    <message>
        <source>問題を修正してから、もう一度書き出してください。詳細は下のボタンから確認できます。</source>
        <translation>Corrigez les problèmes, puis exportez à nouveau. Voir les détails avec le bouton ci-dessous.</translation>
    </message>
    <message numerus="yes">
        <source>書き出しを開始できない問題が {0}件見つかりました。</source>
        <translation>
            <numerusform>{0} problème empêche de démarrer l'exportation.</numerusform>
            <numerusform>{0} problèmes empêchent de démarrer l'exportation.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>書き出し前の注意事項が {0}件あります。</source>
        <translation>
            <numerusform>Il y a {0} remarque avant l'exportation.</numerusform>
            <numerusform>Il y a {0} remarques avant l'exportation.</numerusform>
        </translation>
    </message>
    <message>
        <source>内容を確認したうえで、そのまま書き出しますか？</source>
        <translation>Vérifiez-les. Exporter quand même ?</translation>
    </message>
    <message>
        <source>保存先がフォルダではありません。</source>
        <translation>La destination n'est pas un dossier.</translation>
    </message>
    <message>
        <source>保存先を確認できません。</source>
        <translation>Impossible de vérifier la destination.</translation>
    </message>
    <message>
        <source>{0}完了</source>
        <translation>{0} terminé</translation>
    </message>
    <message>
        <source>{0}/{1}件を書き出しました。

{2}</source>
        <translation>{0}/{1} exporté(s).

{2}</translation>
    </message>
    <message>
        <source>保存先不明</source>
        <translation>Destination inconnue</translation>
    </message>
    <message>
        <source>完成ファイルを開く</source>
        <translation>Ouvrir le fichier</translation>
    </message>
    <message>
        <source>保存先を開く</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>{0}を書き出し中</source>
        <translation>Exportation de {0}</translation>
    </message>
    <message>
        <source>{0}が完了しました。</source>
        <translation>{0} terminé.</translation>
    </message>
    <message>
        <source>書き出し処理を開始できませんでした。</source>
        <translation>Impossible de démarrer le processus d'exportation.</translation>
    </message>
    <message>
        <source> の書き出しに失敗しました。</source>
        <translation> n'a pas pu être exporté.</translation>
    </message>
    <message>
        <source>現在の書き出しをキャンセルしますか？</source>
        <translation>Annuler l'exportation en cours ?</translation>
    </message>
    <message>
        <source>作成途中のファイルは削除されます。</source>
        <translation>Le fichier partiellement écrit sera supprimé.</translation>
    </message>
    <message>
        <source>{0}エラー</source>
        <translation>Erreur de {0}</translation>
    </message>
    <message>
        <source>開始点が未指定です</source>
        <translation>Point d'entrée non défini</translation>
    </message>
    <message>
        <source>先に開始点 I を指定してください。</source>
        <translation>Définissez d'abord le point d'entrée I.</translation>
    </message>
    <message>
        <source>終了位置エラー</source>
        <translation>Erreur de point de sortie</translation>
    </message>
    <message>
        <source>終了点 O は開始点 I より後に指定してください。</source>
        <translation>Placez le point de sortie O après le point d'entrée I.</translation>
    </message>
    <message>
        <source>選択範囲が未指定です</source>
        <translation>Aucune plage sélectionnée</translation>
    </message>
    <message>
        <source>開始点 I と終了点 O を設定してから、選択範囲をキューに追加してください。</source>
        <translation>Définissez les points I et O, puis ajoutez la plage à la file.</translation>
    </message>
    <message>
        <source>選択範囲エラー</source>
        <translation>Erreur de plage</translation>
    </message>
    <message>
        <source>範囲指定エラー</source>
        <translation>Erreur de plage</translation>
    </message>
    <message>
        <source>選択できる有効クリップがありません。</source>
        <translation>Aucun clip valide à sélectionner.</translation>
    </message>
    <message>
        <source>出力キューを空にする</source>
        <translation>Vider la file d'exportation</translation>
    </message>
    <message>
        <source>登録済みの出力ジョブをすべて削除しますか？</source>
        <translation>Supprimer toutes les tâches d'exportation en file ?</translation>
    </message>
    <message>
        <source>書き出し前検査</source>
        <translation>Vérification avant exportation</translation>
    </message>
    <message>
        <source>書き出し前検査が完了しました。問題はありません。</source>
        <translation>Vérification terminée. Aucun problème.</translation>
    </message>
    <message>
        <source>上書きしなかったため、何も書き出していません。</source>
        <translation>Rien n'a été exporté, car les fichiers existants n'ont pas été écrasés.</translation>
    </message>
    <message>
        <source>保存先エラー</source>
        <translation>Erreur du dossier de destination</translation>
    </message>
    <message>
        <source>書き出し可能な有効クリップがありません。</source>
        <translation>Aucun clip valide à exporter.</translation>
    </message>
    <message>
        <source>書き出し対象がありません</source>
        <translation>Rien à exporter</translation>
    </message>
    <message>
        <source>書き出す対象がありません。</source>
        <translation>Il n'y a rien à exporter.</translation>
    </message>
    <message>
        <source>書き出し可能なジョブがありません。</source>
        <translation>Aucune tâche exportable.</translation>
    </message>
    <message>
        <source>ファイル名エラー</source>
        <translation>Erreur de nom de fichier</translation>
    </message>
    <message>
        <source>上書き確認</source>
        <translation>Confirmer le remplacement</translation>
    </message>
    <message>
        <source>書き出し完了</source>
        <translation>Exportation terminée</translation>
    </message>
    <message>
        <source>書き出しは完了しましたが、完成ファイルを開けませんでした。</source>
        <translation>L'exportation est terminée, mais le fichier n'a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>書き出しは完了しましたが、保存先を開けませんでした。</source>
        <translation>L'exportation est terminée, mais le dossier n'a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>キューが空です</source>
        <translation>File vide</translation>
    </message>
    <message>
        <source>書き出すキュージョブがありません。</source>
        <translation>Aucune tâche en file à exporter.</translation>
    </message>
    <message>
        <source>書き出しを準備しています</source>
        <translation>Préparation de l'exportation</translation>
    </message>
    <message>
        <source>書き出しを一時停止</source>
        <translation>Suspendre l'exportation</translation>
    </message>
    <message>
        <source>現在の書き出しを一時停止しますか？</source>
        <translation>Suspendre l'exportation en cours ?</translation>
    </message>
    <message>
        <source>プレビュープロキシ処理を安全に停止できなかったため、書き出しを開始しませんでした。</source>
        <translation>L'export n'a pas démarré car le traitement des proxys d'aperçu n'a pas pu être arrêté en toute sécurité.</translation>
    </message>
    <message>
        <source>数秒後にもう一度書き出してください。</source>
        <translation>Veuillez relancer l’export dans quelques secondes.</translation>
    </message>
    <message>
        <source>自動フォールバックのエンコーダー固定に失敗しました。</source>
        <translation>L'encodeur du repli automatique n'a pas pu être fixé.</translation>
    </message>
    <message>
        <source>一時停止できません</source>
        <translation>Impossible de suspendre</translation>
    </message>
    <message>
        <source>FFmpeg処理を一時停止できませんでした。</source>
        <translation>Impossible de suspendre le processus FFmpeg.</translation>
    </message>
    <message>
        <source>書き出しを一時停止しています</source>
        <translation>Exportation suspendue</translation>
    </message>
    <message>
        <source>書き出しをキャンセル</source>
        <translation>Annuler l'exportation</translation>
    </message>
    <message>
        <source>キャンセルしています</source>
        <translation>Annulation</translation>
    </message>
    <message>
        <source>完了しました</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>キャンセルしました</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>エラーが発生しました</source>
        <translation>Une erreur s'est produite</translation>
    </message>
    <message>
        <source>ログを開く</source>
        <translation>Ouvrir le journal</translation>
    </message>
    <message>
        <source>最近使ったプロジェクトを消去しました。</source>
        <translation>Projets récents effacés.</translation>
    </message>
    <message>
        <source>履歴はありません</source>
        <translation>Aucun historique</translation>
    </message>
    <message>
        <source>履歴を消去</source>
        <translation>Effacer l'historique</translation>
    </message>
    <message>
        <source>プロジェクトの復元または素材解析が完了してから、もう一度操作してください。</source>
        <translation>Réessayez une fois la restauration du projet ou l'analyse des médias terminée.</translation>
    </message>
    <message>
        <source>公式ページを開けませんでした。</source>
        <translation>Impossible d'ouvrir la page officielle.</translation>
    </message>
    <message>
        <source>ログフォルダーを開けませんでした。</source>
        <translation>Impossible d'ouvrir le dossier des journaux.</translation>
    </message>
    <message>
        <source>診断情報をクリップボードへコピーしました。</source>
        <translation>Informations de diagnostic copiées dans le presse-papiers.</translation>
    </message>
    <message>
        <source>保存先フォルダを選択</source>
        <translation>Choisir le dossier de destination</translation>
    </message>
    <message>
        <source>書き出すファイル名を指定</source>
        <translation>Choisir le nom du fichier</translation>
    </message>
    <message>
        <source>キーフレーム</source>
        <translation>Images clés</translation>
    </message>
    <message>
        <source>クリップ範囲</source>
        <translation>Plage du clip</translation>
    </message>
    <message>
        <source>素材範囲</source>
        <translation>Plage source</translation>
    </message>
    <message>
        <source>表示設定</source>
        <translation>Paramètres d'affichage</translation>
    </message>
    <message>
        <source>実行環境</source>
        <translation>Environnement d'exécution</translation>
    </message>
    <message>
        <source>エンコーダー</source>
        <translation>Encodeur</translation>
    </message>
    <message>
        <source>出力キュー</source>
        <translation>File d'exportation</translation>
    </message>
    <message>
        <source>タイムライン全体</source>
        <translation>Timeline entière</translation>
    </message>
    <message>
        <source>選択範囲</source>
        <translation>Plage marquée</translation>
    </message>
    <message>
        <source>出力形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>解像度</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>処理速度</source>
        <translation>Vitesse de traitement</translation>
    </message>
    <message>
        <source>レート制御</source>
        <translation>Contrôle du débit</translation>
    </message>
    <message>
        <source>画質値</source>
        <translation>Valeur de qualité</translation>
    </message>
    <message>
        <source>映像ビットレート</source>
        <translation>Débit vidéo</translation>
    </message>
    <message>
        <source>配布最適化</source>
        <translation>Diffusion</translation>
    </message>
    <message>
        <source>全体書き出し</source>
        <translation>Exportation complète</translation>
    </message>
    <message>
        <source>音声ビットレート</source>
        <translation>Débit audio</translation>
    </message>
    <message>
        <source>音声処理</source>
        <translation>Traitement audio</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>基本ファイル名</source>
        <translation>Nom de base</translation>
    </message>
    <message>
        <source>基準設定</source>
        <translation>Référence</translation>
    </message>
    <message>
        <source>利用可能</source>
        <translation>Disponible</translation>
    </message>
    <message>
        <source>全体とキューは別のボタンから明示的に開始します。</source>
        <translation>L'export complet et la file se lancent avec des boutons distincts.</translation>
    </message>
    <message>
        <source>全体書き出しは基本ファイル名を使用します。キューは _01、_02…を付け、一覧で個別変更できます。</source>
        <translation>L'export complet utilise le nom de base. Les tâches en file reçoivent _01, _02… et peuvent être renommées dans la liste.</translation>
    </message>
    <message>
        <source>出力形式・解像度・FPS・エンコーダー・画質・音声設定を保存します。保存先とファイル名は含みません。</source>
        <translation>Enregistre format, résolution, FPS, encodeur, qualité et audio. Le dossier et le nom de fichier ne sont pas inclus.</translation>
    </message>
    <message>
        <source>  ※小さいほど高画質</source>
        <translation>  *plus bas = meilleure qualité</translation>
    </message>
    <message>
        <source>区間長</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>État</translation>
    </message>
    <message>
        <source>時刻設定</source>
        <translation>Réglage de l'heure</translation>
    </message>
    <message>
        <source>レイヤー時刻</source>
        <translation>Temps du calque</translation>
    </message>
    <message>
        <source>タイムライン終了は開始より後に指定してください。</source>
        <translation>La fin sur la timeline doit être après le début.</translation>
    </message>
    <message>
        <source>素材の範囲内で開始・終了位置を指定してください。
素材長: {0} ms</source>
        <translation>Indiquez le début et la fin dans la durée du média.
Durée du média : {0} ms</translation>
    </message>
    <message>
        <source>四隅が交差する、または面積が小さすぎる形は設定できません。</source>
        <translation>Des coins qui se croisent ou une surface trop petite ne sont pas possibles.</translation>
    </message>
    <message>
        <source>フェード時間をクリップ尺内に自動調整しました。</source>
        <translation>Les durées de fondu ont été ajustées à la durée du clip.</translation>
    </message>
    <message>
        <source>レイヤー設定を変更</source>
        <translation>Modifier les réglages du calque</translation>
    </message>
    <message>
        <source>文字色を変更</source>
        <translation>Modifier la couleur du texte</translation>
    </message>
    <message>
        <source>テキスト背景色</source>
        <translation>Couleur de fond du texte</translation>
    </message>
    <message>
        <source>テキスト背景色を変更</source>
        <translation>Modifier la couleur de fond du texte</translation>
    </message>
    <message>
        <source>インターレース解除を変更</source>
        <translation>Modifier le désentrelacement</translation>
    </message>
    <message>
        <source>インターレース解除を更新しました。プロキシ使用時は準備完了後に再生へ反映します。</source>
        <translation>Désentrelacement mis à jour. Avec des proxys, la lecture l'affiche dès que le proxy est prêt.</translation>
    </message>
    <message>
        <source>速度を変更できる動画または音声クリップを選択してください。</source>
        <translation>Sélectionnez un clip vidéo ou audio dont la vitesse peut changer.</translation>
    </message>
    <message>
        <source>{0}クリップの再生速度を{1}倍に変更</source>
        <translation>Changer la vitesse de {0} clips à {1}×</translation>
    </message>
    <message>
        <source>{0}クリップを{1}倍へ変更しました。</source>
        <translation>{0} clips passés à {1}×.</translation>
    </message>
    <message>
        <source>図形設定を変更</source>
        <translation>Modifier les réglages de la forme</translation>
    </message>
    <message>
        <source>図形の塗り色</source>
        <translation>Couleur de remplissage de la forme</translation>
    </message>
    <message>
        <source>図形の線色</source>
        <translation>Couleur du contour de la forme</translation>
    </message>
    <message>
        <source>図形の塗り色を変更</source>
        <translation>Modifier la couleur de remplissage</translation>
    </message>
    <message>
        <source>図形の線色を変更</source>
        <translation>Modifier la couleur du contour</translation>
    </message>
    <message>
        <source>カラーマット色を変更</source>
        <translation>Modifier la couleur du cache couleur</translation>
    </message>
    <message>
        <source>キーフレームを追加できるクリップを選択してください。</source>
        <translation>Sélectionnez un clip auquel une image clé peut être ajoutée.</translation>
    </message>
    <message>
        <source>キーフレームを削除できるクリップを選択してください。</source>
        <translation>Sélectionnez un clip dont l’image clé peut être supprimée.</translation>
    </message>
    <message>
        <source>選択クリップには音声がありません。</source>
        <translation>Le clip sélectionné n’a pas d’audio.</translation>
    </message>
    <message>
        <source>選択クリップには映像キーフレームを追加できません。</source>
        <translation>Impossible d’ajouter des images clés vidéo au clip sélectionné.</translation>
    </message>
    <message>
        <source>現在位置に{0}キーフレームがありません。</source>
        <translation>Aucune image clé de {0} à la position actuelle.</translation>
    </message>
    <message>
        <source>変形</source>
        <translation>transformation</translation>
    </message>
    <message>
        <source>キーフレームを追加／更新</source>
        <translation>Ajouter ou mettre à jour l’image clé</translation>
    </message>
    <message>
        <source>キーフレームを削除</source>
        <translation>Supprimer l’image clé</translation>
    </message>
    <message>
        <source>変形キーフレームを削除</source>
        <translation>Supprimer l’image clé de transformation</translation>
    </message>
    <message>
        <source>音量キーフレームを削除</source>
        <translation>Supprimer l’image clé de volume</translation>
    </message>
    <message>
        <source>四隅が交差する変形は適用できません。</source>
        <translation>Une déformation dont les coins se croisent ne peut pas être appliquée.</translation>
    </message>
    <message>
        <source>クロップモード：黄枠の辺／角をドラッグ。Enterまたはダブルクリックで確定、Escでキャンセル。</source>
        <translation>Mode recadrage : faites glisser les bords ou les coins du cadre jaune. Entrée ou double-clic pour valider, Échap pour annuler.</translation>
    </message>
    <message>
        <source>クロップを確定しました。</source>
        <translation>Recadrage appliqué.</translation>
    </message>
    <message>
        <source>クロップをキャンセルしました。</source>
        <translation>Recadrage annulé.</translation>
    </message>
    <message>
        <source>レイヤーを移動／サイズ変更</source>
        <translation>Déplacer/redimensionner le calque</translation>
    </message>
    <message>
        <source>キーフレーム位置・サイズを変更</source>
        <translation>Modifier la position et la taille de l'image clé</translation>
    </message>
    <message>
        <source>キーフレーム回転を変更</source>
        <translation>Modifier la rotation de l'image clé</translation>
    </message>
    <message>
        <source>レイヤーを回転</source>
        <translation>Faire pivoter le calque</translation>
    </message>
    <message>
        <source>レイヤーを90度回転</source>
        <translation>Faire pivoter le calque de 90°</translation>
    </message>
    <message>
        <source>レイヤーの反転を変更</source>
        <translation>Modifier la symétrie du calque</translation>
    </message>
    <message>
        <source>アンカーポイントを変更</source>
        <translation>Modifier le point d'ancrage</translation>
    </message>
    <message>
        <source>アンカーポイントを中央へ戻す</source>
        <translation>Ramener le point d'ancrage au centre</translation>
    </message>
    <message>
        <source>4点変形を変更</source>
        <translation>Modifier la perspective à quatre coins</translation>
    </message>
    <message>
        <source>4点変形を切替</source>
        <translation>Activer/désactiver la perspective à quatre coins</translation>
    </message>
    <message>
        <source>4点変形を数値変更</source>
        <translation>Saisir les valeurs de la perspective à quatre coins</translation>
    </message>
    <message>
        <source>4点変形プリセットを適用</source>
        <translation>Appliquer un préréglage de perspective à quatre coins</translation>
    </message>
    <message>
        <source>プレビュー上でクロップ</source>
        <translation>Recadrer dans l'aperçu</translation>
    </message>
    <message>
        <source>{0}クリップをグループ変形</source>
        <translation>Transformer {0} clips en groupe</translation>
    </message>
    <message>
        <source>テキストを編集</source>
        <translation>Modifier le texte</translation>
    </message>
    <message>
        <source>表示するテキストを入力してください。Enterキーで改行できます。</source>
        <translation>Saisissez le texte à afficher. Appuyez sur Entrée pour aller à la ligne.</translation>
    </message>
    <message>
        <source>Enterキーで改行できます。複数行の場合は、表示枠の高さも自動的に広げます。</source>
        <translation>Appuyez sur Entrée pour aller à la ligne. Sur plusieurs lignes, le cadre du texte s’agrandit automatiquement.</translation>
    </message>
    <message>
        <source>新規レイヤー</source>
        <translation>Nouveau calque</translation>
    </message>
    <message>
        <source>T: 未指定→新規レイヤー</source>
        <translation>T : aucun → nouveau calque</translation>
    </message>
    <message>
        <source>素材は再生ヘッド位置へ追加されます。タイムライン左端の青いT、またはレイヤーの右クリックからターゲットを指定できます。</source>
        <translation>Les médias sont ajoutés à la tête de lecture. Choisissez la cible avec le T bleu à gauche de la timeline ou par un clic droit sur un calque.</translation>
    </message>
    <message>
        <source>素材名を変更</source>
        <translation>Renommer le clip</translation>
    </message>
    <message>
        <source>素材名</source>
        <translation>Nom du clip</translation>
    </message>
    <message>
        <source>レイヤー名を変更</source>
        <translation>Renommer le calque</translation>
    </message>
    <message>
        <source>レイヤー名</source>
        <translation>Nom du calque</translation>
    </message>
    <message>
        <source>レイヤー追加</source>
        <translation>Ajouter un calque</translation>
    </message>
    <message>
        <source>空のレイヤー {0} を追加しました。動画・画像・音声・テキストを配置できます。</source>
        <translation>Calque vide {0} ajouté. Vous pouvez y placer vidéo, images, audio et texte.</translation>
    </message>
    <message>
        <source>素材名を変更（F2）</source>
        <translation>Renommer le clip (F2)</translation>
    </message>
    <message>
        <source>オフライン素材を再リンク…</source>
        <translation>Relier à nouveau le média hors ligne…</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを解除</source>
        <translation>Retirer le calque cible</translation>
    </message>
    <message>
        <source>このレイヤーをターゲットに設定</source>
        <translation>Définir ce calque comme cible</translation>
    </message>
    <message>
        <source>素材を無効化</source>
        <translation>Désactiver le clip</translation>
    </message>
    <message>
        <source>素材を有効化</source>
        <translation>Activer le clip</translation>
    </message>
    <message>
        <source>素材を削除</source>
        <translation>Supprimer le clip</translation>
    </message>
    <message>
        <source>長押し：キューツールを選択</source>
        <translation>Appui long : choisir l’outil de file</translation>
    </message>
    <message>
        <source>形式: {0} / 推定出力: {1} GB / {2}推奨空き: {3} GB / 現在の空き: {4} GB</source>
        <translation>Format : {0} / Sortie estimée : {1} Go / {2}Espace libre recommandé : {3} Go / Espace libre actuel : {4} Go</translation>
    </message>
    <message>
        <source>音声一時領域: {0} GB / </source>
        <translation>Espace temporaire audio : {0} Go / </translation>
    </message>
    <message>
        <source>必要なLGPL／GPL書き出しエンジンを選択できません。</source>
        <translation>Impossible de sélectionner le moteur d’exportation LGPL/GPL requis.</translation>
    </message>
    <message>
        <source>推定出力と一時ファイルを保存できる空き容量がありません。</source>
        <translation>Espace libre insuffisant pour la sortie estimée et les fichiers temporaires.</translation>
    </message>
    <message>
        <source>FFmpegエンジン</source>
        <translation>Moteur FFmpeg</translation>
    </message>
    <message>
        <source>SRTを読み込む</source>
        <translation>Importer un SRT</translation>
    </message>
    <message>
        <source>テキスト・レイヤー名を検索</source>
        <translation>Rechercher un texte ou un nom de calque</translation>
    </message>
    <message>
        <source>テキスト未選択</source>
        <translation>Aucun texte sélectionné</translation>
    </message>
    <message>
        <source>書式をコピー</source>
        <translation>Copier le style</translation>
    </message>
    <message>
        <source>選択へ書式を貼り付け</source>
        <translation>Coller le style sur la sélection</translation>
    </message>
    <message>
        <source>主選択テキストのフォント・サイズ・文字色・背景・揃えをコピーします。</source>
        <translation>Copie la police, la taille, la couleur du texte, le fond et l'alignement du texte principal sélectionné.</translation>
    </message>
    <message>
        <source>Ctrl／Shift／Ctrl+Aで選択したテキストへ書式だけを一括適用します。本文・時刻・位置は変更しません。</source>
        <translation>Applique uniquement le style à tous les textes sélectionnés avec Ctrl/Maj/Ctrl+A. Le contenu, les temps et la position ne changent pas.</translation>
    </message>
    <message>
        <source>書式プリセット</source>
        <translation>Préréglages de style</translation>
    </message>
    <message>
        <source>テキストまたは字幕の書式をVelmora全体で再利用します。本文、時刻、位置は保存しません。</source>
        <translation>Réutilise le style d'un texte ou d'un sous-titre dans tout Velmora. Le contenu, les temps et la position ne sont pas enregistrés.</translation>
    </message>
    <message>
        <source>このテキストクリップを一時的に有効／無効にします。</source>
        <translation>Active ou désactive temporairement ce clip de texte.</translation>
    </message>
    <message>
        <source>Ctrl／Shift／Ctrl+Aで複数行を選択できます。内容セルをクリックすると一覧内で直接編集し、フォーカスを外すかCtrl+Enterで確定します。行をダブルクリックすると詳細編集を開きます。</source>
        <translation>Sélectionnez plusieurs lignes avec Ctrl/Maj/Ctrl+A. Cliquez sur une cellule de contenu pour la modifier dans la liste ; quittez le champ ou appuyez sur Ctrl+Entrée pour valider. Double-cliquez sur une ligne pour ouvrir l'édition détaillée.</translation>
    </message>
    <message>
        <source>テキストクリップの有効状態を変更</source>
        <translation>Modifier l'état actif du clip de texte</translation>
    </message>
    <message>
        <source>タイムラインマーカーがありません。</source>
        <translation>Aucun marqueur sur la timeline.</translation>
    </message>
    <message>
        <source>性能計測がOFFのため、引っかかりマーカーを記録できません。</source>
        <translation>La mesure des performances est désactivée : impossible d’enregistrer un marqueur d’à-coup.</translation>
    </message>
    <message>
        <source>引っかかりマーカーを記録しました：{0}</source>
        <translation>Marqueur d’à-coup enregistré : {0}</translation>
    </message>
    <message>
        <source>マーカーを追加</source>
        <translation>Ajouter un marqueur</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>タイムラインマーカーを追加</source>
        <translation>Ajouter un marqueur de timeline</translation>
    </message>
    <message>
        <source>タイムラインマーカーを削除</source>
        <translation>Supprimer le marqueur de timeline</translation>
    </message>
    <message>
        <source>コピーするクリップを選択してください。</source>
        <translation>Sélectionnez les clips à copier.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外してコピーします。</source>
        <translation>Copie sans les {0} clip(s) des pistes verrouillées.</translation>
    </message>
    <message>
        <source>{0}クリップをコピーしました。</source>
        <translation>{0} clip(s) copié(s).</translation>
    </message>
    <message>
        <source>カットするクリップを選択してください。</source>
        <translation>Sélectionnez les clips à couper.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外してカットします。</source>
        <translation>Coupe sans les {0} clip(s) des pistes verrouillées.</translation>
    </message>
    <message>
        <source>クリップボードへのコピーに失敗したため、カットを中止しました。</source>
        <translation>La copie dans le presse-papiers a échoué ; la coupe a été annulée.</translation>
    </message>
    <message>
        <source>{0}クリップをカット</source>
        <translation>Couper {0} clip(s)</translation>
    </message>
    <message>
        <source>{0}クリップをカットしました。Ctrl+Vで再生ヘッド位置へ貼り付けられます。</source>
        <translation>{0} clip(s) coupé(s). Ctrl+V pour les coller à la tête de lecture.</translation>
    </message>
    <message>
        <source>クリップを貼り付け</source>
        <translation>Coller des clips</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraクリップがありません。</source>
        <translation>Aucun clip Velmora à coller.</translation>
    </message>
    <message>
        <source>コピー内容を読み取れませんでした。</source>
        <translation>Le contenu copié n’a pas pu être lu.</translation>
    </message>
    <message>
        <source>素材が見つかりません</source>
        <translation>Médias introuvables</translation>
    </message>
    <message>
        <source>次の素材が見つからないため、貼り付けを中止しました。</source>
        <translation>Le collage a été annulé, car les médias suivants sont introuvables.</translation>
    </message>
    <message>
        <source>ほか {0}件</source>
        <translation>et {0} de plus</translation>
    </message>
    <message>
        <source>クリップの生成に失敗したため、貼り付けを取り消しました。</source>
        <translation>La création des clips a échoué ; le collage a été annulé.</translation>
    </message>
    <message>
        <source>{0}クリップを貼り付け</source>
        <translation>Coller {0} clip(s)</translation>
    </message>
    <message>
        <source>{0}クリップを再生ヘッド位置 {1} に貼り付けました。</source>
        <translation>{0} clip(s) collé(s) à la tête de lecture {1}.</translation>
    </message>
    <message>
        <source>テキスト一覧から内容を編集</source>
        <translation>Modifier le texte depuis la liste des textes</translation>
    </message>
    <message>
        <source>テキスト内容を反映しました。</source>
        <translation>Texte appliqué.</translation>
    </message>
    <message>
        <source>改行できます。Ctrl+Enterで確定、Escでキャンセルします。</source>
        <translation>Retours à la ligne possibles. Ctrl+Entrée pour valider, Échap pour annuler.</translation>
    </message>
    <message>
        <source>一時フォルダを作成できませんでした。</source>
        <translation>Impossible de créer le dossier temporaire.</translation>
    </message>
    <message>
        <source>変更された素材を読み込み直しています。完了後にもう一度書き出してください。</source>
        <translation>Les médias modifiés sont en cours de rechargement. Exportez à nouveau une fois terminé.</translation>
    </message>
    <message>
        <source>選択したエンコーダーを使用できません。</source>
        <translation>Impossible d’utiliser l’encodeur sélectionné.</translation>
    </message>
    <message>
        <source>保存先の空き容量が512MB未満です。</source>
        <translation>La destination dispose de moins de 512 Mo d’espace libre.</translation>
    </message>
    <message>
        <source>タイムライン上でレイヤー順を変更</source>
        <translation>Modifier l’ordre des calques dans la timeline</translation>
    </message>
    <message>
        <source>音声波形の自動同期は安定性確認のため一時停止中です。プレビューのドリフト補正は継続しています。</source>
        <translation>La synchronisation automatique par forme d’onde audio est suspendue pendant la vérification de sa stabilité. La correction de dérive de l’aperçu continue.</translation>
    </message>
    <message>
        <source>シーケンスの解像度</source>
        <translation>Résolution de la séquence</translation>
    </message>
    <message>
        <source>ビットレート指定</source>
        <translation>Débit imposé</translation>
    </message>
    <message>
        <source>画質指定</source>
        <translation>Qualité imposée</translation>
    </message>
    <message>
        <source>画質優先</source>
        <translation>Priorité à la qualité</translation>
    </message>
    <message>
        <source>速度優先（推奨）</source>
        <translation>Priorité à la vitesse (recommandé)</translation>
    </message>
    <message>
        <source>fps不明</source>
        <translation>fps inconnus</translation>
    </message>
    <message>
        <source>音声あり</source>
        <translation>Avec audio</translation>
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
        <translation> : </translation>
    </message>
    <message>
        <source>オンライン素材の読み込みが一時的に完了しなかったため、{0}ミリ秒後に再確認します（{1}/{2}）。</source>
        <translation>La lecture de la source en ligne ne s'est pas terminée pour l'instant ; nouvelle vérification dans {0} ms ({1}/{2}).</translation>
    </message>
    <message>
        <source>素材情報のバックグラウンド更新を省略しました: {0}</source>
        <translation>Mise à jour en arrière-plan des informations de la source ignorée : {0}</translation>
    </message>
    <message>
        <source>サムネイル生成を省略: {0}</source>
        <translation>Vignette ignorée : {0}</translation>
    </message>
    <message>
        <source>音声波形を生成しています：</source>
        <translation>Génération de la forme d’onde audio : </translation>
    </message>
    <message>
        <source>時間固定方式で音声波形を更新しました。</source>
        <translation>La forme d’onde audio a été mise à jour sur une grille temporelle fixe.</translation>
    </message>
    <message>
        <source>波形生成を省略: {0}</source>
        <translation>Forme d’onde ignorée : {0}</translation>
    </message>
    <message>
        <source>SubRip字幕 (*.srt)</source>
        <translation>Sous-titres SubRip (*.srt)</translation>
    </message>
    <message>
        <source>SRT字幕を読み込み</source>
        <translation>Importer des sous-titres SRT</translation>
    </message>
    <message>
        <source>SRT読み込みエラー</source>
        <translation>Erreur d'importation SRT</translation>
    </message>
    <message>
        <source>SRT読み込み</source>
        <translation>Importation SRT</translation>
    </message>
    <message>
        <source>有効な字幕を読み取れませんでした。</source>
        <translation>Aucun sous-titre valide n'a pu être lu.</translation>
    </message>
    <message>
        <source>シーケンス範囲内に配置できる字幕がありませんでした。</source>
        <translation>Aucun sous-titre ne peut être placé dans la séquence.</translation>
    </message>
    <message>
        <source>SRTファイルが大きすぎるため読み込めません（{0} MiB、上限 {1} MiB）。</source>
        <translation>Le fichier SRT est trop volumineux pour être importé ({0} Mio, limite {1} Mio).</translation>
    </message>
    <message>
        <source>字幕が多すぎるため読み込めません（{0}件。上限は{1}件）。</source>
        <translation>Il y a trop de sous-titres à importer ({0} ; la limite est de {1}).</translation>
    </message>
    <message>
        <source>SRT字幕を{0}件読み込みました。</source>
        <translation>{0} sous-titres SRT importés.</translation>
    </message>
    <message>
        <source> シーケンス末尾を超える{0}件は省略または短縮しました。</source>
        <translation> {0} dépassant la fin de la séquence ont été omis ou raccourcis.</translation>
    </message>
    <message>
        <source>SRT字幕を読み込み（{0}件）</source>
        <translation>Importer des sous-titres SRT ({0})</translation>
    </message>
    <message>
        <source>字幕</source>
        <translation>Sous-titres</translation>
    </message>
    <message>
        <source>リップル削除</source>
        <translation>Suppression avec décalage</translation>
    </message>
    <message>
        <source>削除できる空白区間がありません。</source>
        <translation>Aucun intervalle vide ne peut être supprimé.</translation>
    </message>
    <message>
        <source>空白 {0} を全レイヤーから詰めると、ほかのレイヤーのクリップ {1}件が短くなるか、分割または削除されます。
よろしいですか？</source>
        <translation>Refermer le vide de {0} sur tous les calques raccourcit, coupe ou supprime {1} clips d’autres calques.
Continuer ?</translation>
    </message>
    <message>
        <source>クリップの生成に失敗したため、リップル削除を取り消しました。</source>
        <translation>Un clip n'a pas pu être créé ; la suppression avec décalage a été annulée.</translation>
    </message>
    <message>
        <source>ロック中のレイヤーが移動対象になるため、空白のリップル削除を中止しました。</source>
        <translation>Un calque verrouillé serait déplacé ; la suppression avec décalage du vide a été interrompue.</translation>
    </message>
    <message>
        <source>空白をリップル削除</source>
        <translation>Supprimer le vide avec décalage</translation>
    </message>
    <message>
        <source>リップル削除：{0} を全レイヤーから詰めました{1}。</source>
        <translation>Suppression avec décalage : {0} refermé sur tous les calques{1}.</translation>
    </message>
    <message>
        <source>／マーカー {0}件を追従</source>
        <translation> / {0} marqueurs suivis</translation>
    </message>
    <message>
        <source>クリップ選択からのリップル削除は一時停止中です。空白上を右クリックしてください。</source>
        <translation>La suppression avec décalage depuis une sélection de clips est suspendue. Faites un clic droit sur un vide.</translation>
    </message>
    <message>
        <source>クリップのリップル削除は一時停止中です。空白部分を右クリックして「空白をリップル削除」を使用してください。</source>
        <translation>La suppression de clips avec décalage est suspendue. Faites un clic droit sur un vide et utilisez « Supprimer le vide avec décalage ».</translation>
    </message>
    <message>
        <source>自動・</source>
        <translation>Auto · </translation>
    </message>
    <message>
        <source>プレビュー音声同期：{0}高精度 {1}/4クリップ</source>
        <translation>Synchronisation audio de l’aperçu : {0}haute précision {1}/4 clips</translation>
    </message>
    <message>
        <source>プレビュー音声同期：{0}標準</source>
        <translation>Synchronisation audio de l’aperçu : {0}standard</translation>
    </message>
    <message>
        <source>プレビュー音声同期：待機中（有効音声1本）</source>
        <translation>Synchronisation audio de l’aperçu : en attente (un clip audible)</translation>
    </message>
    <message>
        <source>プレビュー音声同期：待機中（同一音声を検出していません）</source>
        <translation>Synchronisation audio de l’aperçu : en attente (aucun son identique détecté)</translation>
    </message>
    <message>
        <source>プレビュー音声同期：オフ</source>
        <translation>Synchronisation audio de l’aperçu : désactivée</translation>
    </message>
    <message>
        <source>音量を数値変更</source>
        <translation>Modifier la valeur du volume</translation>
    </message>
    <message>
        <source>{0}クリップの音量を{1} dBに変更</source>
        <translation>Régler le volume de {0} clips sur {1} dB</translation>
    </message>
    <message>
        <source>基本変形をドラッグ変更</source>
        <translation>Modifier la transformation de base par glissement</translation>
    </message>
    <message>
        <source>クロップをドラッグ変更</source>
        <translation>Modifier le recadrage par glissement</translation>
    </message>
    <message>
        <source>4点変形をドラッグ変更</source>
        <translation>Modifier la déformation à quatre points par glissement</translation>
    </message>
    <message>
        <source>音量をドラッグ変更</source>
        <translation>Modifier le volume par glissement</translation>
    </message>
    <message>
        <source>フェードをドラッグ変更</source>
        <translation>Modifier les fondus par glissement</translation>
    </message>
    <message>
        <source>図形の線幅・角丸をドラッグ変更</source>
        <translation>Modifier l’épaisseur du trait et l’arrondi de la forme par glissement</translation>
    </message>
    <message>
        <source>エフェクト値をドラッグ変更</source>
        <translation>Modifier la valeur d’effet par glissement</translation>
    </message>
    <message>
        <source>四隅が交差する値は適用せず、直前の有効な4点変形へ戻しました。</source>
        <translation>Les coins qui se croisent n’ont pas été appliqués ; la dernière déformation à quatre points valide a été rétablie.</translation>
    </message>
    <message>
        <source>更新情報のアドレスには https のURLを使用してください。</source>
        <translation>Utilisez une adresse https pour les informations de mise à jour.</translation>
    </message>
    <message>
        <source>配布ページURLが不正です。</source>
        <translation>L’URL de la page de téléchargement n’est pas valide.</translation>
    </message>
    <message>
        <source>更新マニフェストが大きすぎます。</source>
        <translation>Le manifeste de mise à jour est trop volumineux.</translation>
    </message>
    <message>
        <source>更新マニフェストURLが設定されていません。</source>
        <translation>Aucune URL de manifeste de mise à jour n’est définie.</translation>
    </message>
    <message>
        <source>更新マニフェストのルートがオブジェクトではありません。</source>
        <translation>La racine du manifeste de mise à jour n’est pas un objet.</translation>
    </message>
    <message>
        <source>schemaまたはversion_codeが不正です。</source>
        <translation>schema ou version_code n’est pas valide.</translation>
    </message>
    <message>
        <source>未対応の更新マニフェストschemaです: </source>
        <translation>schema de manifeste de mise à jour non pris en charge : </translation>
    </message>
    <message>
        <source>version_codeは1以上である必要があります。</source>
        <translation>version_code doit être supérieur ou égal à 1.</translation>
    </message>
    <message>
        <source>更新確認の設定</source>
        <translation>Paramètres de vérification des mises à jour</translation>
    </message>
    <message>
        <source>更新情報のアドレス（https:// で始まるURL、またはファイルのパス）:</source>
        <translation>Adresse des informations de mise à jour (URL https:// ou chemin de fichier) :</translation>
    </message>
    <message>
        <source>ダウンロードページのアドレス（省略可）:</source>
        <translation>Adresse de la page de téléchargement (facultatif) :</translation>
    </message>
    <message>
        <source>更新確認の設定を保存しました。</source>
        <translation>Paramètres de vérification des mises à jour enregistrés.</translation>
    </message>
    <message>
        <source>自動更新確認を無効化しました。</source>
        <translation>Vérification automatique des mises à jour désactivée.</translation>
    </message>
    <message>
        <source>更新を確認</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>このVelmoraには更新の確認先が設定されていません。
確認先のアドレスをお持ちの場合は、ヘルプ → 更新確認の設定… から登録してください。</source>
        <translation>Aucune source de mises à jour n’est définie pour ce Velmora.
Si vous disposez d’une adresse de mises à jour, saisissez-la dans Aide → Réglages de recherche de mises à jour….</translation>
    </message>
    <message>
        <source>更新を確認中です…</source>
        <translation>Une vérification est déjà en cours…</translation>
    </message>
    <message>
        <source>更新を確認しています…</source>
        <translation>Recherche de mises à jour…</translation>
    </message>
    <message>
        <source>現在のバージョンが最新です。</source>
        <translation>Vous utilisez la dernière version.</translation>
    </message>
    <message>
        <source>Velmoraは最新です。</source>
        <translation>Velmora est à jour.</translation>
    </message>
    <message>
        <source>Velmoraの更新</source>
        <translation>Mise à jour de Velmora</translation>
    </message>
    <message>
        <source>新しいバージョン {0} を利用できます。</source>
        <translation>Une nouvelle version {0} est disponible.</translation>
    </message>
    <message>
        <source>配布ページで更新内容を確認してください。</source>
        <translation>Consultez la page de téléchargement pour les nouveautés.</translation>
    </message>
    <message>
        <source>配布ページを開く</source>
        <translation>Ouvrir la page de téléchargement</translation>
    </message>
    <message>
        <source>更新確認エラー</source>
        <translation>Erreur de vérification des mises à jour</translation>
    </message>
    <message>
        <source>更新情報を取得できませんでした。</source>
        <translation>Impossible d’obtenir les informations de mise à jour.</translation>
    </message>
    <message>
        <source>更新確認を省略しました: {0}</source>
        <translation>Vérification des mises à jour ignorée : {0}</translation>
    </message>
    <message>
        <source>Velmoraで開く</source>
        <translation>Ouvrir avec Velmora</translation>
    </message>
    <message>
        <source>ファイル関連付けに失敗しました。
{0}</source>
        <translation>Impossible d’associer le type de fichier.
{0}</translation>
    </message>
    <message>
        <source>ファイル関連付けの解除に失敗しました。
{0}</source>
        <translation>Impossible de supprimer l’association de fichiers.
{0}</translation>
    </message>
    <message>
        <source>.velprjをVelmoraへ関連付けました。</source>
        <translation>.velprj est maintenant associé à Velmora.</translation>
    </message>
    <message>
        <source>.velprjのVelmora関連付けを解除しました。</source>
        <translation>L’association de .velprj avec Velmora a été supprimée.</translation>
    </message>
    <message>
        <source>プロジェクトファイルの関連付け</source>
        <translation>Association des fichiers de projet</translation>
    </message>
    <message>
        <source>.velprjファイルをダブルクリックでVelmoraから開けるようにしますか？

管理者権限は不要で、現在のWindowsユーザーにだけ登録されます。</source>
        <translation>Ouvrir les fichiers .velprj dans Velmora par un double-clic ?

Aucun droit d’administrateur n’est nécessaire ; l’association ne concerne que l’utilisateur actuel.</translation>
    </message>
    <message>
        <source>確認版ではファイル関連付けを変更しません。</source>
        <translation>Une version préliminaire ne modifie pas les associations de fichiers.</translation>
    </message>
    <message>
        <source>ストレージ整理</source>
        <translation>Nettoyage du stockage</translation>
    </message>
    <message>
        <source>ストレージの確認または整理を実行しています。</source>
        <translation>Le stockage est déjà en cours de vérification ou de nettoyage.</translation>
    </message>
    <message>
        <source>ストレージ情報を確認できませんでした。</source>
        <translation>Impossible de déterminer les informations de stockage.</translation>
    </message>
    <message>
        <source>不要データを安全に整理しています…</source>
        <translation>Nettoyage sécurisé des données inutiles…</translation>
    </message>
    <message>
        <source>ストレージ使用量を確認しています…</source>
        <translation>Vérification de l’utilisation du stockage…</translation>
    </message>
    <message>
        <source>波形キャッシュ</source>
        <translation>Cache des formes d’onde</translation>
    </message>
    <message>
        <source>一時キャッシュ</source>
        <translation>Cache temporaire</translation>
    </message>
    <message>
        <source>セッションログ</source>
        <translation>Journaux de session</translation>
    </message>
    <message>
        <source>{0}：{1}（{2}ファイル）{3}</source>
        <translation>{0} : {1} ({2} fichiers){3}</translation>
    </message>
    <message>
        <source>（一部を確認できませんでした）</source>
        <translation> (certains éléments n’ont pas pu être vérifiés)</translation>
    </message>
    <message>
        <source>ストレージ使用量と整理</source>
        <translation>Utilisation et nettoyage du stockage</translation>
    </message>
    <message>
        <source>Velmoraが使用している一時データの容量です。</source>
        <translation>Voici l’espace occupé par les données temporaires de Velmora.</translation>
    </message>
    <message>
        <source>整理すると、波形キャッシュと終了済みセッションの一時データを削除し、</source>
        <translation>Le nettoyage supprime le cache des formes d’onde et les données temporaires des sessions terminées, </translation>
    </message>
    <message>
        <source>ログは現在の回と直近10回分を残します。素材、プロジェクト、書き出したファイルは削除しません。</source>
        <translation>et conserve les journaux de cette exécution et des 10 précédentes. Les médias, projets et fichiers exportés ne sont jamais supprimés.</translation>
    </message>
    <message>
        <source>不要データを整理</source>
        <translation>Nettoyer les données inutiles</translation>
    </message>
    <message>
        <source>ストレージ使用量を確認しました。</source>
        <translation>Utilisation du stockage vérifiée.</translation>
    </message>
    <message>
        <source>{0}の不要データを整理しました。</source>
        <translation>{0} de données inutiles nettoyées.</translation>
    </message>
    <message>
        <source>削除できなかった項目があります。使用中の項目は次回以降に整理できます。</source>
        <translation>Certains éléments n’ont pas pu être supprimés. Les éléments en cours d’utilisation pourront être nettoyés plus tard.</translation>
    </message>
    <message>
        <source>必要になったキャッシュは自動で作り直されます。</source>
        <translation>Les caches sont recréés automatiquement si nécessaire.</translation>
    </message>
    <message>
        <source>ストレージの整理が完了しました。</source>
        <translation>Nettoyage du stockage terminé.</translation>
    </message>
    <message>
        <source>ストレージの確認または整理を完了できませんでした。素材やプロジェクトには影響ありません。</source>
        <translation>La vérification ou le nettoyage du stockage n’a pas pu aboutir. Les médias et projets ne sont pas affectés.</translation>
    </message>
    <message>
        <source>現在フレームを保存</source>
        <translation>Enregistrer l’image actuelle</translation>
    </message>
    <message>
        <source>PNG画像</source>
        <translation>Image PNG</translation>
    </message>
    <message>
        <source>JPEG画像</source>
        <translation>Image JPEG</translation>
    </message>
    <message>
        <source>先に素材を読み込んでください。</source>
        <translation>Chargez d’abord un média.</translation>
    </message>
    <message>
        <source>現在フレームを保存できません</source>
        <translation>Impossible d’enregistrer l’image actuelle</translation>
    </message>
    <message>
        <source>素材の確認が完了するまで現在フレームを保存できません。</source>
        <translation>L’image actuelle ne peut pas être enregistrée avant la fin de la vérification des médias.</translation>
    </message>
    <message>
        <source>現在フレームを合成しています…</source>
        <translation>Composition de l’image actuelle…</translation>
    </message>
    <message>
        <source>現在フレームを保存しました: </source>
        <translation>Image actuelle enregistrée : </translation>
    </message>
    <message>
        <source>現在フレームの保存に失敗</source>
        <translation>Échec de l’enregistrement de l’image actuelle</translation>
    </message>
    <message>
        <source>現在フレームの保存に失敗しました。</source>
        <translation>L’image actuelle n’a pas pu être enregistrée.</translation>
    </message>
    <message>
        <source>FFmpegが画像用フレームを生成できませんでした。</source>
        <translation>FFmpeg n’a pas pu produire l’image.</translation>
    </message>
    <message>
        <source>画像ファイルを保存できませんでした。</source>
        <translation>Le fichier image n’a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>バックアップファイルが大きすぎます。</source>
        <translation>Le fichier de sauvegarde est trop volumineux.</translation>
    </message>
    <message>
        <source>使用できない数値です: {0}</source>
        <translation>Nombre inutilisable : {0}</translation>
    </message>
    <message>
        <source>Velmoraのユーザープリセットバックアップではありません。</source>
        <translation>Ce n'est pas une sauvegarde de préréglages utilisateur Velmora.</translation>
    </message>
    <message>
        <source>バックアップ内のプリセット件数が上限を超えています。</source>
        <translation>La sauvegarde contient plus de préréglages que permis.</translation>
    </message>
    <message>
        <source>バックアップ内に壊れたプリセットがあります。</source>
        <translation>La sauvegarde contient un préréglage endommagé.</translation>
    </message>
    <message>
        <source>保存できるプリセット件数の上限を超えています。</source>
        <translation>Plus de préréglages sont enregistrés que permis.</translation>
    </message>
    <message>
        <source>壊れたユーザープリセットがあるためバックアップできません。</source>
        <translation>Un préréglage utilisateur endommagé empêche la sauvegarde.</translation>
    </message>
    <message>
        <source>別名のプリセットを作成できませんでした。</source>
        <translation>Impossible de créer le préréglage sous un autre nom.</translation>
    </message>
    <message>
        <source>読み込み後のプリセット件数が100件を超えます。</source>
        <translation>Après l'importation, il y aurait plus de 100 préréglages.</translation>
    </message>
    <message>
        <source>UTF-8として読めない文字があります。</source>
        <translation>Le fichier contient des caractères UTF-8 non valides.</translation>
    </message>
    <message>
        <source>使用できない数値が含まれています。</source>
        <translation>Les données contiennent un nombre inutilisable.</translation>
    </message>
    <message>
        <source>ユーザープリセットのバックアップを書き出す</source>
        <translation>Exporter la sauvegarde des préréglages utilisateur</translation>
    </message>
    <message>
        <source>ユーザープリセットのバックアップを読み込む</source>
        <translation>Importer une sauvegarde des préréglages utilisateur</translation>
    </message>
    <message>
        <source>ユーザープリセットを読み込む</source>
        <translation>Importer les préréglages utilisateur</translation>
    </message>
    <message>
        <source>同じ名前のプリセットが{0}件あります。</source>
        <translation>{0} préréglages portent déjà le même nom.</translation>
    </message>
    <message>
        <source>スキップ（推奨）</source>
        <translation>Ignorer (recommandé)</translation>
    </message>
    <message>
        <source>既存プリセットを上書き</source>
        <translation>Écraser les préréglages existants</translation>
    </message>
    <message>
        <source>別名で追加</source>
        <translation>Ajouter sous un autre nom</translation>
    </message>
    <message>
        <source>バックアップを書き出せませんでした。</source>
        <translation>Impossible d'exporter la sauvegarde.</translation>
    </message>
    <message>
        <source>バックアップを書き出しました。</source>
        <translation>La sauvegarde a été exportée.</translation>
    </message>
    <message>
        <source>バックアップを読み込めませんでした。</source>
        <translation>Impossible de lire la sauvegarde.</translation>
    </message>
    <message>
        <source>バックアップを反映できませんでした。設定は変更していません。</source>
        <translation>Impossible d'appliquer la sauvegarde. Les paramètres n'ont pas été modifiés.</translation>
    </message>
    <message>
        <source>バックアップを読み込みました。</source>
        <translation>La sauvegarde a été importée.</translation>
    </message>
    <message>
        <source>追加: {0}件</source>
        <translation>Ajoutés : {0}</translation>
    </message>
    <message>
        <source>上書き: {1}件</source>
        <translation>Écrasés : {1}</translation>
    </message>
    <message>
        <source>別名: {2}件</source>
        <translation>Renommés : {2}</translation>
    </message>
    <message>
        <source>スキップ: {3}件</source>
        <translation>Ignorés : {3}</translation>
    </message>
    <message>
        <source>書式をコピーするテキストクリップを選択してください。</source>
        <translation>Sélectionnez un clip de texte dont copier le style.</translation>
    </message>
    <message>
        <source>「{0}」のテキスト書式をコピーしました。</source>
        <translation>Style de texte de « {0} » copié.</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraテキスト書式がありません。</source>
        <translation>Aucun style de texte Velmora à coller.</translation>
    </message>
    <message>
        <source>書式の貼り付け先テキストを選択してください。</source>
        <translation>Sélectionnez les textes sur lesquels coller le style.</translation>
    </message>
    <message>
        <source>選択テキストの書式はすでに同じです。</source>
        <translation>Les textes sélectionnés ont déjà ce style.</translation>
    </message>
    <message>
        <source>{0}テキストクリップへ書式を貼り付け</source>
        <translation>Coller le style sur {0} clips de texte</translation>
    </message>
    <message>
        <source>（ロック中{0}件を除外）</source>
        <translation> ({0} verrouillés ignorés)</translation>
    </message>
    <message>
        <source>{0}件のテキストへ{1}を適用しました。{2}</source>
        <translation>{1} appliqué à {0} textes.{2}</translation>
    </message>
    <message>
        <source>書式</source>
        <translation>le style</translation>
    </message>
    <message>
        <source>テキスト {0}件選択</source>
        <translation>{0} textes sélectionnés</translation>
    </message>
    <message>
        <source>テキスト書式プリセット</source>
        <translation>Préréglages de style de texte</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを保存</source>
        <translation>Enregistrer le préréglage de style de texte</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを上書き</source>
        <translation>Écraser le préréglage de style de texte</translation>
    </message>
    <message>
        <source>「{0}」を現在の書式で上書きしますか？</source>
        <translation>Écraser « {0} » avec le style actuel ?</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを削除</source>
        <translation>Supprimer le préréglage de style de texte</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を保存しました。</source>
        <translation>Préréglage de style de texte « {0} » enregistré.</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を削除しました。</source>
        <translation>Préréglage de style de texte « {0} » supprimé.</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を適用</source>
        <translation>Appliquer le préréglage de style de texte « {0} »</translation>
    </message>
    <message>
        <source>書式プリセット「{0}」</source>
        <translation>le préréglage de style « {0} »</translation>
    </message>
    <message>
        <source>書式プリセットにするテキストを選択してください。</source>
        <translation>Sélectionnez un texte pour en faire un préréglage de style.</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を省略しました: {0}</source>
        <translation>Image fixe haute résolution à l’arrêt ignorée : {0}</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を無効にしました。</source>
        <translation>Images fixes haute résolution à l’arrêt désactivées.</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を有効にしました。</source>
        <translation>Images fixes haute résolution à l’arrêt activées.</translation>
    </message>
    <message>
        <source>プロキシ用エンコーダーの実機確認を待っています。</source>
        <translation>En attente de la vérification de l’encodeur pour les proxys.</translation>
    </message>
    <message>
        <source>プロキシ生成を省略し元素材でプレビューします: {0}</source>
        <translation>Proxy ignoré ; aperçu depuis la source : {0}</translation>
    </message>
    <message>
        <source>プレビュープロキシを準備中: </source>
        <translation>Préparation du proxy d’aperçu : </translation>
    </message>
    <message>
        <source>（編集・書き出しは継続できます）</source>
        <translation> (vous pouvez continuer à éditer et exporter)</translation>
    </message>
    <message>
        <source>プレビュープロキシ生成中 </source>
        <translation>Création du proxy d’aperçu </translation>
    </message>
    <message>
        <source>プレビュープロキシの準備が完了しました。停止時に安全に切り替えます。</source>
        <translation>Proxy d’aperçu prêt. Il sera utilisé à l’arrêt de la lecture.</translation>
    </message>
    <message>
        <source>プレビュープロキシの準備が完了しました。書き出しには元素材を使用します。</source>
        <translation>Proxy d’aperçu prêt. L’export utilise toujours la source.</translation>
    </message>
    <message>
        <source>再生を優先するため、プロキシ生成を一時停止しました。停止後に続きから再開します。</source>
        <translation>Création du proxy en pause pour la lecture. Elle reprendra à l’arrêt.</translation>
    </message>
    <message>
        <source>再生を優先するため、プロキシ生成を停止しました。停止後に再開します。</source>
        <translation>Création du proxy arrêtée pour la lecture. Elle redémarrera à l’arrêt.</translation>
    </message>
    <message>
        <source>プレビュープロキシ生成を続きから再開しました。</source>
        <translation>La création du proxy d’aperçu reprend.</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に停止しています。操作は継続できます。</source>
        <translation>Arrêt sûr du travail en arrière-plan. Vous pouvez continuer.</translation>
    </message>
    <message>
        <source>Ken Burns</source>
        <translation>Effet Ken Burns</translation>
    </message>
    <message>
        <source>クリップが短すぎるためモーションを設定できません。</source>
        <translation>Le clip est trop court pour un mouvement.</translation>
    </message>
    <message>
        <source>既存の位置・サイズ・不透明度・回転キーフレームをプリセットで置き換えますか？</source>
        <translation>Remplacer les images clés de position, taille, opacité et rotation par le préréglage ?</translation>
    </message>
    <message>
        <source>Ken Burnsプリセットを適用</source>
        <translation>Appliquer le préréglage Ken Burns</translation>
    </message>
    <message>
        <source>レイヤーをキャンバスにフィット</source>
        <translation>Ajuster le calque au canevas</translation>
    </message>
    <message>
        <source>書き出しプリセット</source>
        <translation>Préréglage d’exportation</translation>
    </message>
    <message>
        <source>書き出しプリセットを保存</source>
        <translation>Enregistrer le préréglage d’exportation</translation>
    </message>
    <message>
        <source>書き出しプリセットを上書き</source>
        <translation>Remplacer le préréglage d’exportation</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を保存しました。</source>
        <translation>Préréglage d’exportation « {0} » enregistré.</translation>
    </message>
    <message>
        <source>書き出しプリセットを削除</source>
        <translation>Supprimer le préréglage d’exportation</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を削除しました。</source>
        <translation>Préréglage d’exportation « {0} » supprimé.</translation>
    </message>
    <message>
        <source>書き出し形式を使用できません</source>
        <translation>Format d’exportation indisponible</translation>
    </message>
    <message>
        <source>このプリセットは「{0}」を使用します。</source>
        <translation>Ce préréglage utilise « {0} ».</translation>
    </message>
    <message>
        <source>設定値とプリセットは保持されていますが、必要なFFmpeg実処理試験に合格するまで新しいプロジェクトへは適用しません。</source>
        <translation>Les valeurs et le préréglage sont conservés, mais ne seront appliqués qu’après la réussite du test de traitement FFmpeg requis.</translation>
    </message>
    <message>
        <source>エンコーダーを使用できません</source>
        <translation>Encodeur indisponible</translation>
    </message>
    <message>
        <source>設定値とプリセットは保持されていますが、このPCで実処理試験に合格するまで適用しません。</source>
        <translation>Les valeurs et le préréglage sont conservés, mais ne seront appliqués qu’après la réussite du test de traitement sur ce PC.</translation>
    </message>
    <message>
        <source>ユーザープリセット「{0}」</source>
        <translation>Préréglage utilisateur « {0} »</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を適用しました。</source>
        <translation>Préréglage d’exportation « {0} » appliqué.</translation>
    </message>
    <message>
        <source>（時間内に終わらなかった確認は後でやり直します）</source>
        <translation> (les vérifications qui n’ont pas abouti à temps seront refaites)</translation>
    </message>
    <message>
        <source>（時間内に終わらなかった確認をやり直し中）</source>
        <translation> (nouvelle vérification de ce qui n’a pas abouti à temps)</translation>
    </message>
    <message>
        <source>{0}の確認は時間内に終わりませんでした（{1}秒で打ち切り）。重い処理が終わってから、もう一度お試しください。</source>
        <translation>La vérification de {0} n’a pas pu aboutir : délai dépassé après {1} s. Réessayez une fois les traitements lourds terminés.</translation>
    </message>
    <message>
        <source>{0}の確認に失敗しました: {1}</source>
        <translation>La vérification de {0} a échoué : {1}</translation>
    </message>
    <message>
        <source>FFmpegの基本動作</source>
        <translation>le fonctionnement de base de FFmpeg</translation>
    </message>
    <message>
        <source>時間内に終わらなかったFFmpegの確認をやり直しています。終わりしだい書き出しを続けます。</source>
        <translation>Nouvelle vérification des fonctions FFmpeg qui n’ont pas abouti à temps. L’exportation reprendra dès la fin.</translation>
    </message>
    <message>
        <source>時間内に終わらなかったFFmpegの確認をやり直しています。しばらくお待ちください。</source>
        <translation>Nouvelle vérification des fonctions FFmpeg qui n’ont pas abouti à temps. Veuillez patienter.</translation>
    </message>
    <message>
        <source>FFmpegの確認をやり直しました。</source>
        <translation>Les vérifications FFmpeg ont été refaites.</translation>
    </message>
    <message>
        <source>FFmpegの機能を実機確認中です。終わりしだい書き出しを続けます。</source>
        <translation>Vérification des fonctions FFmpeg sur cet ordinateur. L’exportation reprendra dès la fin de la vérification.</translation>
    </message>
</context>
</TS>
