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
</context>
</TS>
