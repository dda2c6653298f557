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
        <source>破損したプレビュープロキシを削除できません。</source>
        <translation>Der beschädigte Vorschau-Proxy kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>生成したプロキシの検証に失敗しました。</source>
        <translation>Die Prüfung des erzeugten Proxys ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>完成したプロキシをキャッシュへ確定できませんでした。ファイルが使用中の可能性があります。</source>
        <translation>Der fertige Proxy konnte nicht in den Cache übernommen werden. Die Datei wird möglicherweise verwendet.</translation>
    </message>
    <message>
        <source>プレビュープロキシの生成に失敗しました。</source>
        <translation>Der Vorschau-Proxy konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>キャンセルされました。</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>プロキシの保存先フォルダーを作成できません: </source>
        <translation>Der Proxy-Ordner kann nicht erstellt werden: </translation>
    </message>
    <message>
        <source>ファイルが見つかったため、{0}素材（{1}クリップ）を再リンクしました。</source>
        <translation>Die Dateien wurden gefunden; {0} Quellen ({1} Clips) wurden neu verknüpft.</translation>
    </message>
    <message>
        <source>{0}素材（{1}クリップ）を再リンクしました。</source>
        <translation>{0} Quellen ({1} Clips) wurden neu verknüpft.</translation>
    </message>
    <message>
        <source>

候補競合: {0}素材
未解決: {1}素材
確認ファイル数: {2}</source>
        <translation>

Mehrdeutige Kandidaten: {0} Quellen
Nicht gefunden: {1} Quellen
Geprüfte Dateien: {2}</translation>
    </message>
    <message>
        <source>素材の再リンクをキャンセルしました。</source>
        <translation>Das Neuverknüpfen der Quellen wurde abgebrochen.</translation>
    </message>
    <message>
        <source>候補ファイルの内容が確認中に変わったため、最新の状態をもう一度確認します。</source>
        <translation>Die Kandidatendatei hat sich während der Prüfung geändert; ihr aktueller Zustand wird erneut geprüft.</translation>
    </message>
    <message>
        <source>候補ファイルの尺・解像度・音声構成を確認できませんでした。</source>
        <translation>Dauer, Auflösung und Tonaufbau der Kandidatendatei konnten nicht geprüft werden.</translation>
    </message>
    <message>
        <source>検査なしでこのファイルへ再リンクしますか？</source>
        <translation>Ohne Prüfung mit dieser Datei neu verknüpfen?</translation>
    </message>
    <message>
        <source>別の素材を選択している可能性があります。</source>
        <translation>Möglicherweise wurde eine andere Quelle ausgewählt.</translation>
    </message>
    <message>
        <source>内容を確認し、このファイルで再リンクする場合だけ続行してください。</source>
        <translation>Prüfen Sie die Angaben und fahren Sie nur fort, wenn Sie mit dieser Datei neu verknüpfen möchten.</translation>
    </message>
    <message>
        <source>別の素材再リンク処理が完了するまでお待ちください。</source>
        <translation>Bitte warten Sie, bis das andere Neuverknüpfen abgeschlossen ist.</translation>
    </message>
    <message>
        <source>既存のプレビューPlayerを安全に退役させてから再リンクします…</source>
        <translation>Die aktuellen Vorschau-Player werden vor dem Neuverknüpfen sicher beendet…</translation>
    </message>
    <message>
        <source>確認後に内容が変わった候補 </source>
        <translation>Nach der Prüfung geänderte Kandidaten: </translation>
    </message>
    <message>
        <source>件を除外しました。</source>
        <translation> ausgelassen.</translation>
    </message>
    <message>
        <source>{0}素材（{1}クリップ）が見つかりません。</source>
        <translation>{0} Quellen ({1} Clips) wurden nicht gefunden.</translation>
    </message>
    <message>
        <source>オフライン素材は［素材］メニューまたはクリップ右クリックから再リンクできます。</source>
        <translation>Offline-Quellen lassen sich über das Menü [Medien] oder per Rechtsklick auf einen Clip neu verknüpfen.</translation>
    </message>
    <message>
        <source>ファイルを確認中…</source>
        <translation> Dateien geprüft…</translation>
    </message>
    <message>
        <source>自動再リンクできる一意の候補は見つかりませんでした。</source>
        <translation>Es wurde kein eindeutiger Kandidat für ein automatisches Neuverknüpfen gefunden.</translation>
    </message>
    <message>
        <source>

候補競合: {0}素材
未解決: {1}素材
確認ファイル数: {2}

</source>
        <translation>

Mehrdeutige Kandidaten: {0} Quellen
Nicht gefunden: {1} Quellen
Geprüfte Dateien: {2}

</translation>
    </message>
    <message>
        <source>改名済みの素材は、オフラインクリップを右クリックして手動で指定してください。</source>
        <translation>Für umbenannte Quellen klicken Sie mit der rechten Maustaste auf den Offline-Clip und wählen die Datei von Hand.</translation>
    </message>
    <message>
        <source>素材の再リンク</source>
        <translation>Quellen neu verknüpfen</translation>
    </message>
    <message>
        <source>オフライン素材を検索</source>
        <translation>Offline-Quellen suchen</translation>
    </message>
    <message>
        <source>プロジェクトフォルダーを検索</source>
        <translation>Projektordner durchsuchen</translation>
    </message>
    <message>
        <source>別のフォルダーを選択…</source>
        <translation>Anderen Ordner wählen…</translation>
    </message>
    <message>
        <source>後で</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>ここに素材をドロップして新規レイヤーを作成</source>
        <translation>Medien hier ablegen, um eine neue Ebene zu erstellen</translation>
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
    <message>
        <source>0件 / hit 0%</source>
        <translation>0 Einträge / Treffer 0 %</translation>
    </message>
    <message>
        <source>{0}件 / hit {1}%</source>
        <translation>{0} Einträge / Treffer {1} %</translation>
    </message>
    <message>
        <source>{0}件</source>
        <translation>{0} Einträge</translation>
    </message>
    <message>
        <source>{0}/{1}件</source>
        <translation>{0}/{1} Einträge</translation>
    </message>
    <message>
        <source>2秒ごとの軽量計測です。CPUはPC全体換算、RAMはこのアプリの常駐メモリ、Tickは50ms再生更新の平均/95%点です。</source>
        <translation>Leichte Messung alle 2 Sekunden. CPU bezogen auf den ganzen PC, RAM ist der residente Speicher dieser App, Tick ist Mittelwert/95-%-Punkt der 50-ms-Wiedergabeaktualisierung.</translation>
    </message>
    <message>
        <source>2秒計測+体感計測</source>
        <translation>2-s-Messung + wahrgenommene Messung</translation>
    </message>
    <message>
        <source>
CPUはPC全体換算。Tickは平均/95%点。性能計測は再生処理を変更しません。</source>
        <translation>
CPU bezogen auf den ganzen PC. Tick ist Mittelwert/95-%-Punkt. Die Leistungsmessung verändert die Wiedergabe nicht.</translation>
    </message>
    <message>
        <source>QSVはSW / その他HW+退避</source>
        <translation>QSV in Software / andere Hardware mit Rückfall</translation>
    </message>
    <message>
        <source>v9.6互換比較</source>
        <translation>v9.6-kompatibler Vergleich</translation>
    </message>
    <message>
        <source>v9.9互換全走査</source>
        <translation>v9.9-kompatibler Vollscan</translation>
    </message>
    <message>
        <source>{0}x{1} / {2}fps / GOP約1秒</source>
        <translation>{0}x{1} / {2}fps / GOP ca. 1 s</translation>
    </message>
    <message>
        <source>{0}秒</source>
        <translation>{0} s</translation>
    </message>
    <message>
        <source>アクティブ窓</source>
        <translation>aktives Fenster</translation>
    </message>
    <message>
        <source>ソフトウェア</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>仮想化</source>
        <translation>virtualisiert</translation>
    </message>
    <message>
        <source>元動画</source>
        <translation>Originalvideo</translation>
    </message>
    <message>
        <source>全クリップ比較</source>
        <translation>alle Clips vergleichen</translation>
    </message>
    <message>
        <source>差分通知</source>
        <translation>Änderungsmeldung</translation>
    </message>
    <message>
        <source>性能計測: OFF</source>
        <translation>Leistungsmessung: AUS</translation>
    </message>
    <message>
        <source>性能計測: 準備中</source>
        <translation>Leistungsmessung: wird vorbereitet</translation>
    </message>
    <message>
        <source>未取得</source>
        <translation>nicht verfügbar</translation>
    </message>
    <message>
        <source>無効</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>履歴またはプロジェクトの復元中は編集できません。処理完了後に再度お試しください。</source>
        <translation>Während der Verlauf oder das Projekt wiederhergestellt wird, ist keine Bearbeitung möglich. Bitte versuchen Sie es nach Abschluss erneut.</translation>
    </message>
    <message>
        <source>Playerの安全な解放完了後に履歴を復元します…</source>
        <translation>Der Verlauf wird wiederhergestellt, sobald die Player sicher freigegeben sind…</translation>
    </message>
    <message>
        <source>履歴の復元中にエラーが発生しました。</source>
        <translation>Beim Wiederherstellen des Verlaufs ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>編集内容は復元前の状態に戻しました。</source>
        <translation>Das Projekt wurde auf den Stand vor der Wiederherstellung zurückgesetzt.</translation>
    </message>
    <message>
        <source>復元前の状態に戻せなかったため、現在の編集状態を履歴の基準にしました。</source>
        <translation>Der Stand vor der Wiederherstellung konnte nicht zurückgeholt werden; der aktuelle Stand ist nun die Grundlage des Verlaufs.</translation>
    </message>
    <message>
        <source>キャンバス設定を復元しています…</source>
        <translation>Leinwandeinstellungen werden wiederhergestellt…</translation>
    </message>
    <message>
        <source>レイヤー情報を復元しています…</source>
        <translation>Ebeneninformationen werden wiederhergestellt…</translation>
    </message>
    <message>
        <source>タイムライン表示を再構築しています…</source>
        <translation>Zeitleistenansicht wird neu aufgebaut…</translation>
    </message>
    <message>
        <source>プレビューを更新しています…</source>
        <translation>Vorschau wird aktualisiert…</translation>
    </message>
    <message>
        <source>差分履歴のレイヤー構成が現在のプロジェクトと一致しません。</source>
        <translation>Die Ebenen des Verlaufsschritts stimmen nicht mit dem aktuellen Projekt überein.</translation>
    </message>
    <message>
        <source>差分履歴のトラック構成が現在のプロジェクトと一致しません。</source>
        <translation>Die Spuren des Verlaufsschritts stimmen nicht mit dem aktuellen Projekt überein.</translation>
    </message>
    <message>
        <source>差分履歴のレイヤーデータが不正です。</source>
        <translation>Die Daten der Ebenen des Verlaufsschritts sind ungültig.</translation>
    </message>
    <message>
        <source>差分履歴の追加レイヤーデータが不正です。</source>
        <translation>Die Daten der hinzugefügten Ebenen des Verlaufsschritts sind ungültig.</translation>
    </message>
    <message>
        <source>差分履歴の削除レイヤーデータが不正です。</source>
        <translation>Die Daten der entfernten Ebenen des Verlaufsschritts sind ungültig.</translation>
    </message>
    <message>
        <source>差分履歴のトラックデータが不正です。</source>
        <translation>Die Daten der Spuren des Verlaufsschritts sind ungültig.</translation>
    </message>
    <message>
        <source>差分履歴の追加トラックデータが不正です。</source>
        <translation>Die Daten der hinzugefügten Spuren des Verlaufsschritts sind ungültig.</translation>
    </message>
    <message>
        <source>差分履歴の削除トラックデータが不正です。</source>
        <translation>Die Daten der entfernten Spuren des Verlaufsschritts sind ungültig.</translation>
    </message>
    <message>
        <source>差分履歴のシーケンスデータが不正です。</source>
        <translation>Die Daten der Sequenz des Verlaufsschritts sind ungültig.</translation>
    </message>
    <message>
        <source>差分履歴の出力キューデータが不正です。</source>
        <translation>Die Exportwarteschlangen-Daten des Verlaufsschritts sind ungültig.</translation>
    </message>
    <message>
        <source>差分履歴の選択範囲データが不正です。</source>
        <translation>Die Bereichsdaten des Verlaufsschritts sind ungültig.</translation>
    </message>
    <message>
        <source>差分履歴のマーカーデータが不正です。</source>
        <translation>Die Markerdaten des Verlaufsschritts sind ungültig.</translation>
    </message>
    <message>
        <source>差分履歴の適用後レイヤー構成が一致しません。</source>
        <translation>Die Ebenen nach dem Anwenden des Verlaufsschritts stimmen nicht überein.</translation>
    </message>
    <message>
        <source>差分履歴の適用後トラック構成が一致しません。</source>
        <translation>Die Spuren nach dem Anwenden des Verlaufsschritts stimmen nicht überein.</translation>
    </message>
    <message>
        <source>素材を復元しています…（{0}クリップ）</source>
        <translation>Medien werden wiederhergestellt… ({0} Clips)</translation>
    </message>
    <message>
        <source>差分履歴のシーケンスフィールドが不正です：{0}</source>
        <translation>Ungültiges Sequenzfeld im Verlaufsschritt: {0}</translation>
    </message>
    <message>
        <source>差分履歴の適用前シーケンス状態が一致しません：{0}</source>
        <translation>Die Sequenz stimmt nicht mit dem Verlaufsschritt überein: {0}</translation>
    </message>
    <message>
        <source>差分履歴の対象レイヤーが見つかりません：{0}</source>
        <translation>Ebene des Verlaufsschritts nicht gefunden: {0}</translation>
    </message>
    <message>
        <source>差分履歴で素材種別または参照先は変更できません：{0}</source>
        <translation>Ein Verlaufsschritt kann Medienart oder Quelle nicht ändern: {0}</translation>
    </message>
    <message>
        <source>差分履歴の削除対象が見つかりません：{0}</source>
        <translation>Zu entfernender Clip des Verlaufsschritts nicht gefunden: {0}</translation>
    </message>
    <message>
        <source>差分履歴の削除前状態が一致しません：{0}（{1}）</source>
        <translation>Der zu entfernende Clip stimmt nicht mit dem Verlaufsschritt überein: {0} ({1})</translation>
    </message>
    <message>
        <source>差分履歴の追加対象が不正です：{0}</source>
        <translation>Ungültiger hinzuzufügender Clip im Verlaufsschritt: {0}</translation>
    </message>
    <message>
        <source>差分履歴の対象トラックが見つかりません：{0}</source>
        <translation>Spur des Verlaufsschritts nicht gefunden: {0}</translation>
    </message>
    <message>
        <source>差分履歴の削除前トラック状態が一致しません：{0}</source>
        <translation>Die zu entfernende Spur stimmt nicht mit dem Verlaufsschritt überein: {0}</translation>
    </message>
    <message>
        <source>差分履歴のクリップを復元できません：{0}</source>
        <translation>Der Clip des Verlaufsschritts kann nicht wiederhergestellt werden: {0}</translation>
    </message>
    <message>
        <source>差分履歴のフィールドデータが不正です：{0}/{1}</source>
        <translation>Ungültige Felddaten im Verlaufsschritt: {0}/{1}</translation>
    </message>
    <message>
        <source>差分履歴の適用前状態が一致しません：{0}（{1}）</source>
        <translation>Der Verlaufsschritt stimmt nicht mit dem aktuellen Stand überein: {0} ({1})</translation>
    </message>
    <message>
        <source>差分履歴の適用前状態が一致しません：{0}</source>
        <translation>Der Verlaufsschritt stimmt nicht mit dem aktuellen Stand überein: {0}</translation>
    </message>
    <message>
        <source>プロジェクトを保存しています：{0}</source>
        <translation>Projekt wird gespeichert: {0}</translation>
    </message>
    <message>
        <source>プロジェクトを保存しました：{0}</source>
        <translation>Projekt gespeichert: {0}</translation>
    </message>
    <message>
        <source>保存待ちの内容を最新状態へ更新しました：{0}</source>
        <translation>Der wartende Speichervorgang wurde auf den neuesten Stand gebracht: {0}</translation>
    </message>
    <message>
        <source>プロジェクトを保存しました（保存開始後の変更は未保存です）：{0}</source>
        <translation>Projekt gespeichert (Änderungen nach Beginn des Speicherns sind nicht gespeichert): {0}</translation>
    </message>
    <message>
        <source>以前のプロジェクトの保存に失敗しました：{0} / {1}</source>
        <translation>Das vorherige Projekt konnte nicht gespeichert werden: {0} / {1}</translation>
    </message>
    <message>
        <source>保存エラー</source>
        <translation>Speicherfehler</translation>
    </message>
    <message>
        <source>プロジェクト復元中</source>
        <translation>Projekt wird wiederhergestellt</translation>
    </message>
    <message>
        <source>プロジェクトの復元が完了してから保存してください。</source>
        <translation>Bitte speichern Sie, nachdem die Wiederherstellung des Projekts abgeschlossen ist.</translation>
    </message>
    <message>
        <source>プロジェクト保存</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>先にシーケンスを作成してください。</source>
        <translation>Bitte erstellen Sie zuerst eine Sequenz.</translation>
    </message>
    <message>
        <source>現在の保存処理が完了してから、もう一度操作してください。</source>
        <translation>Bitte versuchen Sie es erneut, wenn der laufende Speichervorgang abgeschlossen ist.</translation>
    </message>
    <message>
        <source>プロジェクトを保存</source>
        <translation>Projekt speichern unter</translation>
    </message>
    <message>
        <source>自動保存に失敗しました: {0}</source>
        <translation>Automatisches Speichern fehlgeschlagen: {0}</translation>
    </message>
    <message>
        <source>編集内容を自動保存しました。</source>
        <translation>Die Bearbeitung wurde automatisch gespeichert.</translation>
    </message>
    <message>
        <source>未保存の変更</source>
        <translation>Nicht gespeicherte Änderungen</translation>
    </message>
    <message>
        <source>変更が保存されていません。現在のプロジェクトを保存しますか？</source>
        <translation>Die Änderungen wurden nicht gespeichert. Aktuelles Projekt speichern?</translation>
    </message>
    <message>
        <source>保存せずに{0}と、現在の変更はプロジェクトファイルへ反映されません。</source>
        <translation>Wenn Sie ohne Speichern {0}, werden die aktuellen Änderungen nicht in die Projektdatei übernommen.</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>保存せず続行</source>
        <translation>Ohne Speichern fortfahren</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>別のプロジェクトを開く</source>
        <translation>ein anderes Projekt öffnen</translation>
    </message>
    <message>
        <source>新規プロジェクトを作成する</source>
        <translation>ein neues Projekt erstellen</translation>
    </message>
    <message>
        <source>基準素材はオフラインです。保存済みのシーケンス情報で復元します。</source>
        <translation>Das Referenzmaterial ist offline. Die Sequenz wird aus den gespeicherten Informationen wiederhergestellt.</translation>
    </message>
    <message>
        <source>オフライン復元準備中</source>
        <translation>Offline-Wiederherstellung wird vorbereitet</translation>
    </message>
    <message>
        <source>基準動画を使用しない独立シーケンスを復元します。</source>
        <translation>Eine unabhängige Sequenz ohne Referenzvideo wird wiederhergestellt.</translation>
    </message>
    <message>
        <source>解析中…</source>
        <translation>Wird analysiert…</translation>
    </message>
    <message>
        <source>素材解析中</source>
        <translation>Medien werden analysiert</translation>
    </message>
    <message>
        <source>現在の素材解析が完了してから新規プロジェクトを作成してください。</source>
        <translation>Bitte erstellen Sie ein neues Projekt, nachdem die laufende Medienanalyse abgeschlossen ist.</translation>
    </message>
    <message>
        <source>現在の素材解析が完了してからプロジェクトを開いてください。</source>
        <translation>Bitte öffnen Sie das Projekt, nachdem die laufende Medienanalyse abgeschlossen ist.</translation>
    </message>
    <message>
        <source>プロジェクトを開く</source>
        <translation>Projekt öffnen</translation>
    </message>
    <message>
        <source>プロジェクト読込エラー</source>
        <translation>Fehler beim Laden des Projekts</translation>
    </message>
    <message>
        <source>この版は .velprj プロジェクトのみ開けます。旧 .velmora / .nvproj 形式との互換性はありません。</source>
        <translation>Diese Version öffnet nur .velprj-Projekte. Die alten Formate .velmora / .nvproj werden nicht unterstützt.</translation>
    </message>
    <message>
        <source>別の動画を解析中です。完了後に再度開いてください。</source>
        <translation>Ein anderes Video wird analysiert. Bitte öffnen Sie es erneut, wenn dies abgeschlossen ist.</translation>
    </message>
    <message>
        <source>素材解析の完了後に再度開いてください。</source>
        <translation>Bitte öffnen Sie es erneut, nachdem die Medienanalyse abgeschlossen ist.</translation>
    </message>
    <message>
        <source>別のプロジェクトを復元中です。完了後に再度開いてください。</source>
        <translation>Ein anderes Projekt wird wiederhergestellt. Bitte öffnen Sie es erneut, wenn dies abgeschlossen ist.</translation>
    </message>
    <message>
        <source>プロジェクトの読み込みを開始できませんでした。</source>
        <translation>Das Laden des Projekts konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>基準素材を解析できませんでした。</source>
        <translation>Das Referenzmedium konnte nicht analysiert werden.</translation>
    </message>
    <message>
        <source>保存済みの編集状態も復元できませんでした。</source>
        <translation>Auch der gespeicherte Bearbeitungsstand konnte nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>基準素材を読み込めないため、保存済みの編集状態をオフラインで復元します…</source>
        <translation>Das Referenzmedium kann nicht gelesen werden; der gespeicherte Bearbeitungsstand wird offline wiederhergestellt…</translation>
    </message>
    <message>
        <source>独立シーケンスを復元しています…</source>
        <translation>Unabhängige Sequenz wird wiederhergestellt…</translation>
    </message>
    <message>
        <source>オフライン素材を保持したままプロジェクトを復元しています…</source>
        <translation>Projekt wird wiederhergestellt, Offline-Medien bleiben erhalten…</translation>
    </message>
    <message>
        <source>自動保存された編集内容を復元しました。</source>
        <translation>Die automatisch gespeicherte Bearbeitung wurde wiederhergestellt.</translation>
    </message>
    <message>
        <source>プロジェクトを読み込みました：{0}</source>
        <translation>Projekt geladen: {0}</translation>
    </message>
    <message>
        <source>元の編集状態の画面復元にも失敗しました: {0}</source>
        <translation>Auch die Wiederherstellung des vorherigen Bearbeitungsstands ist fehlgeschlagen: {0}</translation>
    </message>
    <message>
        <source>直前のプロジェクトと自動保存ファイルは変更していません。</source>
        <translation>Das vorherige Projekt und die Datei der automatischen Speicherung wurden nicht verändert.</translation>
    </message>
    <message>
        <source>編集内容の復旧</source>
        <translation>Bearbeitung wiederherstellen</translation>
    </message>
    <message>
        <source>前回、正常終了前に保存された編集内容が見つかりました。</source>
        <translation>Es wurde eine Bearbeitung gefunden, die vor dem letzten nicht ordnungsgemäßen Beenden gespeichert wurde.</translation>
    </message>
    <message>
        <source>自動保存日時: {0}</source>
        <translation>Automatisch gespeichert am: {0}</translation>
    </message>
    <message>
        <source>プロジェクト: {1}</source>
        <translation>Projekt: {1}</translation>
    </message>
    <message>
        <source>基準素材: {2}</source>
        <translation>Referenzmedium: {2}</translation>
    </message>
    <message>
        <source>この内容を復旧しますか？</source>
        <translation>Diese Bearbeitung wiederherstellen?</translation>
    </message>
    <message>
        <source>「いいえ」を選ぶと、この復旧データは破棄されます。</source>
        <translation>Mit „Nein“ werden diese Wiederherstellungsdaten verworfen.</translation>
    </message>
    <message>
        <source>未保存のプロジェクト</source>
        <translation>Nicht gespeichertes Projekt</translation>
    </message>
    <message>
        <source>画像シーケンス</source>
        <translation>Bildsequenz</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>旧プロジェクト形式</source>
        <translation>Altes Projektformat</translation>
    </message>
    <message>
        <source>この版では旧 .velmora / .nvproj プロジェクトを開けません。</source>
        <translation>Diese Version kann alte .velmora- / .nvproj-Projekte nicht öffnen.</translation>
    </message>
    <message>
        <source>新しい .velprj 形式でプロジェクトを作成してください。</source>
        <translation>Bitte erstellen Sie das Projekt im neuen .velprj-Format.</translation>
    </message>
    <message>
        <source>ファイルがUTF-8のテキストではありません。</source>
        <translation>Die Datei ist kein UTF-8-Text.</translation>
    </message>
    <message>
        <source>JSONを読み取れません: {0}</source>
        <translation>JSON kann nicht gelesen werden: {0}</translation>
    </message>
    <message>
        <source>プロジェクトのルートがオブジェクトではありません。</source>
        <translation>Die Wurzel des Projekts ist kein Objekt.</translation>
    </message>
    <message>
        <source>対応していないプロジェクト形式です。</source>
        <translation>Nicht unterstütztes Projektformat.</translation>
    </message>
    <message>
        <source>対応していないプロジェクトバージョンです: {0}。この版は新しい .velprj / version {1} のみ開けます。</source>
        <translation>Nicht unterstützte Projektversion: {0}. Diese Version öffnet nur das neue .velprj / version {1}.</translation>
    </message>
    <message>
        <source>プロジェクトのsnapshotが不正です。</source>
        <translation>Der snapshot des Projekts ist ungültig.</translation>
    </message>
    <message>
        <source>tracksまたはlayersが配列ではありません。</source>
        <translation>tracks oder layers ist kein Array.</translation>
    </message>
    <message>
        <source>プロジェクト要素数が安全上限を超えています。</source>
        <translation>Das Projekt überschreitet die sichere Höchstzahl an Elementen.</translation>
    </message>
    <message>
        <source>{0}が整数ではありません。</source>
        <translation>{0} ist keine ganze Zahl.</translation>
    </message>
    <message>
        <source>{0}が数値ではありません。</source>
        <translation>{0} ist keine Zahl.</translation>
    </message>
    <message>
        <source>{0}が有限の数値ではありません。</source>
        <translation>{0} ist keine endliche Zahl.</translation>
    </message>
    <message>
        <source>トラック {0} の形式が不正です。</source>
        <translation>Spur {0} hat eine ungültige Form.</translation>
    </message>
    <message>
        <source>トラックIDが文字列ではありません: {0}</source>
        <translation>Die Spur-ID ist keine Zeichenkette: {0}</translation>
    </message>
    <message>
        <source>トラック名が文字列ではありません: {0}</source>
        <translation>Der Spurname ist keine Zeichenkette: {0}</translation>
    </message>
    <message>
        <source>トラックIDが空または重複しています: {0}</source>
        <translation>Die Spur-ID ist leer oder doppelt: {0}</translation>
    </message>
    <message>
        <source>トラック設定が真偽値ではありません: {0}/{1}</source>
        <translation>Die Spureinstellung ist kein Wahrheitswert: {0}/{1}</translation>
    </message>
    <message>
        <source>トラック設定が不正です: {0}</source>
        <translation>Ungültige Spureinstellungen: {0}</translation>
    </message>
    <message>
        <source>クリップ {0} の形式が不正です。</source>
        <translation>Clip {0} hat eine ungültige Form.</translation>
    </message>
    <message>
        <source>クリップIDが文字列ではありません: {0}</source>
        <translation>Die Clip-ID ist keine Zeichenkette: {0}</translation>
    </message>
    <message>
        <source>クリップ設定が文字列ではありません: {0}/{1}</source>
        <translation>Die Clipeinstellung ist keine Zeichenkette: {0}/{1}</translation>
    </message>
    <message>
        <source>素材パスが文字列ではありません: {0}</source>
        <translation>Der Medienpfad ist keine Zeichenkette: {0}</translation>
    </message>
    <message>
        <source>クリップIDが空または重複しています: {0}</source>
        <translation>Die Clip-ID ist leer oder doppelt: {0}</translation>
    </message>
    <message>
        <source>未対応のクリップ種類です: {0}/{1}</source>
        <translation>Nicht unterstützte Clipart: {0}/{1}</translation>
    </message>
    <message>
        <source>クリップの時間範囲が不正です: {0}</source>
        <translation>Ungültiger Zeitbereich des Clips: {0}</translation>
    </message>
    <message>
        <source>存在しないトラックを参照しています: {0}/{1}</source>
        <translation>Verweist auf eine nicht vorhandene Spur: {0}/{1}</translation>
    </message>
    <message>
        <source>素材パスがありません: {0}</source>
        <translation>Der Medienpfad fehlt: {0}</translation>
    </message>
    <message>
        <source>キャンバス設定が不正です。</source>
        <translation>Ungültige Leinwandeinstellungen.</translation>
    </message>
    <message>
        <source>キャンバス色が文字列ではありません。</source>
        <translation>Die Leinwandfarbe ist keine Zeichenkette.</translation>
    </message>
    <message>
        <source>キャンバスサイズが安全範囲外です: {0}x{1}</source>
        <translation>Die Leinwandgröße liegt außerhalb des sicheren Bereichs: {0}x{1}</translation>
    </message>
    <message>
        <source>シーケンス設定が不正です。</source>
        <translation>Ungültige Sequenzeinstellungen.</translation>
    </message>
    <message>
        <source>シーケンスfps分子が不正です。</source>
        <translation>Ungültiger fps-Zähler der Sequenz.</translation>
    </message>
    <message>
        <source>シーケンスfps分母が不正です。</source>
        <translation>Ungültiger fps-Nenner der Sequenz.</translation>
    </message>
    <message>
        <source>シーケンス設定/{0}が文字列ではありません。</source>
        <translation>Sequenzeinstellung/{0} ist keine Zeichenkette.</translation>
    </message>
    <message>
        <source>選択レイヤー一覧が配列ではありません。</source>
        <translation>Die Liste der ausgewählten Ebenen ist kein Array.</translation>
    </message>
    <message>
        <source>選択レイヤーIDが文字列ではありません。</source>
        <translation>Eine ausgewählte Ebenen-ID ist keine Zeichenkette.</translation>
    </message>
    <message>
        <source>選択レイヤーIDが不正です。</source>
        <translation>Ungültige ausgewählte Ebenen-ID.</translation>
    </message>
    <message>
        <source>マーカー一覧が配列ではありません。</source>
        <translation>Die Markerliste ist kein Array.</translation>
    </message>
    <message>
        <source>マーカー一覧の形式または件数が不正です。</source>
        <translation>Die Markerliste hat eine ungültige Form oder Anzahl.</translation>
    </message>
    <message>
        <source>キーフレーム形式が不正です: {0}</source>
        <translation>Ungültige Form der Keyframes: {0}</translation>
    </message>
    <message>
        <source>キーフレーム数が安全上限を超えています: {0}</source>
        <translation>Mehr Keyframes als die sichere Höchstzahl: {0}</translation>
    </message>
    <message>
        <source>キーフレーム要素の形式が不正です: {0}</source>
        <translation>Ungültiges Keyframe-Element: {0}</translation>
    </message>
    <message>
        <source>クリップ設定が不正です: {0}</source>
        <translation>Ungültige Clipeinstellungen: {0}</translation>
    </message>
    <message>
        <source>書き出しキューの形式または件数が不正です。</source>
        <translation>Die Exportwarteschlange hat eine ungültige Form oder Anzahl.</translation>
    </message>
    <message>
        <source>書き出しキューの数値が不正です。</source>
        <translation>Ungültige Werte in der Exportwarteschlange.</translation>
    </message>
    <message>
        <source>保存範囲の形式または件数が不正です。</source>
        <translation>Die behaltenen Bereiche haben eine ungültige Form oder Anzahl.</translation>
    </message>
    <message>
        <source>保存範囲の数値が不正です。</source>
        <translation>Ungültige Werte in den behaltenen Bereichen.</translation>
    </message>
    <message>
        <source>書き出し設定が不正です。</source>
        <translation>Ungültige Exporteinstellungen.</translation>
    </message>
    <message>
        <source>書き出し設定の数値が不正です。</source>
        <translation>Ungültige Werte in den Exporteinstellungen.</translation>
    </message>
    <message>
        <source>画面状態の設定が不正です。</source>
        <translation>Ungültige Einstellungen des Bildschirmzustands.</translation>
    </message>
    <message>
        <source>トラック高さの設定が不正です。</source>
        <translation>Ungültige Einstellungen der Spurhöhe.</translation>
    </message>
    <message>
        <source>トラック高さの数値が不正です。</source>
        <translation>Ungültiger Wert der Spurhöhe.</translation>
    </message>
    <message>
        <source>ターゲットトラックIDが文字列ではありません。</source>
        <translation>Die Zielspur-ID ist keine Zeichenkette.</translation>
    </message>
    <message>
        <source>フレーム時刻は HH:MM:SS:FF または HH:MM:SS;FF で入力してください。</source>
        <translation>Geben Sie die Bildzeit als HH:MM:SS:FF oder HH:MM:SS;FF ein.</translation>
    </message>
    <message>
        <source>タイムコードの分・秒・フレーム値が範囲外です。</source>
        <translation>Minuten, Sekunden oder Bilder des Timecodes liegen außerhalb des gültigen Bereichs.</translation>
    </message>
    <message>
        <source>処理を中止しました。</source>
        <translation>Der Vorgang wurde abgebrochen.</translation>
    </message>
    <message>
        <source>ffprobeの実行に失敗しました。</source>
        <translation>ffprobe konnte nicht ausgeführt werden.</translation>
    </message>
    <message>
        <source>素材情報を読み取れませんでした。</source>
        <translation>Die Medieninformationen konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>映像のサイズが大きすぎるため読み込めません（{0}×{1}。上限は{2}×{3}相当、一辺{4}ピクセルまで）。</source>
        <translation>Das Bild ist zu groß zum Importieren ({0}×{1}; die Grenze entspricht {2}×{3}, höchstens {4} Pixel pro Seite).</translation>
    </message>
    <message>
        <source>音声ストリームが多すぎるため読み込めません（{0}本。上限は{1}本）。</source>
        <translation>Die Datei hat zu viele Audiospuren zum Importieren ({0}; die Grenze ist {1}).</translation>
    </message>
    <message>
        <source>フレームレートを読み取れない素材です。シーケンスのフレームレートで扱います：{0}</source>
        <translation>Die Bildrate dieses Mediums konnte nicht gelesen werden; es folgt der Bildrate der Sequenz: {0}</translation>
    </message>
    <message>
        <source>映像ストリームが見つかりません。</source>
        <translation>Es wurde kein Videostream gefunden.</translation>
    </message>
    <message>
        <source>音声ストリームが見つかりません。</source>
        <translation>Es wurde kein Audiostream gefunden.</translation>
    </message>
    <message>
        <source>素材の長さを取得できませんでした。ファイルをパソコンに保存してから、正常に再生できることを確認し、もう一度追加してください。</source>
        <translation>Die Länge des Mediums konnte nicht ermittelt werden. Speichern Sie die Datei auf diesem Computer, prüfen Sie, ob sie korrekt abgespielt wird, und fügen Sie sie erneut hinzu.</translation>
    </message>
    <message>
        <source>素材の読み込みに時間がかかっています。
オンラインの素材はダウンロードに時間がかかる場合があります。</source>
        <translation>Das Laden des Mediums dauert länger.
Online-Medien können einige Zeit zum Herunterladen benötigen.</translation>
    </message>
    <message>
        <source>素材の読み込みが時間内に完了しませんでした。オンラインの素材は「オフラインで使用可能」にするか、パソコンにコピーしてから、もう一度追加してください。</source>
        <translation>Das Medium wurde nicht rechtzeitig geladen. Machen Sie Online-Medien offline verfügbar oder kopieren Sie sie auf diesen Computer und fügen Sie sie dann erneut hinzu.</translation>
    </message>
    <message>
        <source>通常のファイルではないため、素材として読み込めません。</source>
        <translation>Dies ist keine normale Datei und kann nicht als Medium geladen werden.</translation>
    </message>
    <message>
        <source>時刻を入力してください。</source>
        <translation>Geben Sie eine Zeit ein.</translation>
    </message>
    <message>
        <source>時刻は 00:00:00.000 の形式で入力してください。</source>
        <translation>Geben Sie die Zeit im Format 00:00:00.000 ein.</translation>
    </message>
    <message>
        <source>時刻には0以上の値を指定してください。</source>
        <translation>Die Zeit muss 0 oder größer sein.</translation>
    </message>
    <message>
        <source>分は0～59の範囲で入力してください。</source>
        <translation>Geben Sie Minuten von 0 bis 59 ein.</translation>
    </message>
    <message>
        <source>秒は0～59.999の範囲で入力してください。</source>
        <translation>Geben Sie Sekunden von 0 bis 59,999 ein.</translation>
    </message>
    <message>
        <source>ファイル関連付けはWindowsでのみ利用できます。</source>
        <translation>Dateizuordnungen sind nur unter Windows verfügbar.</translation>
    </message>
    <message>
        <source>履歴またはプロジェクトの復元完了後に、もう一度終了してください。</source>
        <translation>Schließen Sie erneut, sobald die Wiederherstellung des Verlaufs oder Projekts abgeschlossen ist.</translation>
    </message>
    <message>
        <source>保存せず終了</source>
        <translation>Ohne Speichern beenden</translation>
    </message>
    <message>
        <source>カット 全</source>
        <translation>Schnitt alle</translation>
    </message>
    <message>
        <source>カット C</source>
        <translation>Schnitt C</translation>
    </message>
    <message>
        <source>素材を読み込むと、ここにクリップと音声波形が表示されます</source>
        <translation>Importieren Sie Medien, um hier Clips und Audio-Wellenformen zu sehen</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に終了しています…</source>
        <translation>Hintergrundvorgänge werden sicher beendet …</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に終了しています… {0}件 / {1}秒</source>
        <translation>Hintergrundvorgänge werden sicher beendet … {0} laufend / {1} s</translation>
    </message>
    <message>
        <source>FFmpegが見つかりません</source>
        <translation>FFmpeg nicht gefunden</translation>
    </message>
    <message>
        <source>変更が保存されていません。プロジェクトファイルを保存しますか？</source>
        <translation>Ihre Änderungen wurden nicht gespeichert. Projektdatei speichern?</translation>
    </message>
    <message>
        <source>保存せずに終了すると、今回の変更はプロジェクトファイルには反映されません。</source>
        <translation>Wenn Sie ohne Speichern beenden, werden die Änderungen dieser Sitzung nicht in die Projektdatei übernommen.</translation>
    </message>
    <message>
        <source>検索パス（PATH）上に ffmpeg と ffprobe の両方を含むフォルダがありません。</source>
        <translation>Kein Ordner im Suchpfad (PATH) enthält sowohl ffmpeg als auch ffprobe.</translation>
    </message>
    <message>
        <source>program フォルダの FFmpeg に ffmpeg と ffprobe の両方がそろっていません。</source>
        <translation>Das FFmpeg im Ordner „program“ enthält nicht sowohl ffmpeg als auch ffprobe.</translation>
    </message>
    <message>
        <source>program フォルダに配置してください。</source>
        <translation>Legen Sie sie im Ordner „program“ ab.</translation>
    </message>
    <message>
        <source>タイムライン長: {0}</source>
        <translation>Zeitleistenlänge: {0}</translation>
    </message>
    <message>
        <source>バージョン: {0} | プレビュー描画: {1} | プロキシ: {2} | 先読み: {3} | 再生処理: {4} | QML同期: {5} | タイムライン: {6} | 性能計測: {7} | 書き出しデコード: {8}</source>
        <translation>Version: {0} | Vorschau-Rendering: {1} | Proxy: {2} | Vorausladen: {3} | Wiedergabe: {4} | QML-Sync: {5} | Zeitleiste: {6} | Leistungsmessung: {7} | Export-Dekodierung: {8}</translation>
    </message>
    <message>
        <source>バージョン: {0} | プレビュー描画: {1} | プロキシ: {2} | 先読み: {3} | 再生処理: {4} | QML同期: {5} | </source>
        <translation>Version: {0} | Vorschau-Rendering: {1} | Proxy: {2} | Vorausladen: {3} | Wiedergabe: {4} | QML-Sync: {5} | </translation>
    </message>
    <message>
        <source>タイムライン: {6} | 性能計測: {7} | 書き出しデコード: {8}</source>
        <translation>Zeitleiste: {6} | Leistungsmessung: {7} | Export-Dekodierung: {8}</translation>
    </message>
    <message>
        <source>左右へドラッグして数値を変更します。Shift=微調整、Ctrl=大きく変更。右側の数値欄では従来どおり直接入力できます。</source>
        <translation>Nach links oder rechts ziehen, um den Wert zu ändern. Umschalt = fein, Strg = grob. Im Feld rechts kann weiterhin direkt eingegeben werden.</translation>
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
        <translation>1080×1920 (9:16, Hochformat)</translation>
    </message>
    <message>
        <source>2160×3840（9:16・4K縦動画）</source>
        <translation>2160×3840 (9:16, 4K-Hochformat)</translation>
    </message>
    <message>
        <source>720×1280（9:16・軽量）</source>
        <translation>720×1280 (9:16, leicht)</translation>
    </message>
    <message>
        <source>1080×1080（正方形）</source>
        <translation>1080×1080 (quadratisch)</translation>
    </message>
    <message>
        <source>854×480（軽量）</source>
        <translation>854×480 (leicht)</translation>
    </message>
    <message>
        <source>自動（推奨）</source>
        <translation>Automatisch (empfohlen)</translation>
    </message>
    <message>
        <source>高精度（最大4クリップ）</source>
        <translation>Hohe Genauigkeit (bis zu 4 Clips)</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>オフ</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>シーケンス設定を変更：{0}×{1} / {2} {3} / 音声同期精度 {4}</source>
        <translation>Sequenzeinstellungen ändern: {0}×{1} / {2} {3} / Audiosynchronisierung {4}</translation>
    </message>
    <message>
        <source>標準レイアウト</source>
        <translation>Standardlayout</translation>
    </message>
    <message>
        <source>縦動画用レイアウト</source>
        <translation>Layout für Hochformat</translation>
    </message>
    <message>
        <source>縦動画用</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>詳細設定用レイアウト</source>
        <translation>Layout für Detaileinstellungen</translation>
    </message>
    <message>
        <source>詳細設定用</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>エフェクト</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>シーケンス</source>
        <translation>Sequenz</translation>
    </message>
    <message>
        <source>レイヤー</source>
        <translation>Ebenen</translation>
    </message>
    <message>
        <source>テキスト</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>キュー</source>
        <translation>Warteschlange</translation>
    </message>
    <message>
        <source>超軽量プロキシ（480×270 / 15fps）</source>
        <translation>Ultraleichter Proxy (480×270 / 15 fps)</translation>
    </message>
    <message>
        <source>軽量プロキシ（640×360 / 20fps）</source>
        <translation>Leichter Proxy (640×360 / 20 fps)</translation>
    </message>
    <message>
        <source>標準プロキシ（960×540 / 24fps）</source>
        <translation>Standard-Proxy (960×540 / 24 fps)</translation>
    </message>
    <message>
        <source>100%（全体表示）</source>
        <translation>100 % (ganz)</translation>
    </message>
    <message>
        <source>全体</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>{0}倍</source>
        <translation>{0}×</translation>
    </message>
    <message>
        <source>プロジェクト名未設定</source>
        <translation>Unbenanntes Projekt</translation>
    </message>
    <message>
        <source>中央をドラッグ：表示位置を移動／両端をドラッグ：再生ヘッド中心で拡大縮小／ホイール：段階ズーム</source>
        <translation>Mitte ziehen: Ansicht verschieben / Rand ziehen: um den Abspielkopf zoomen / Mausrad: Zoomstufe</translation>
    </message>
    <message>
        <source>ワークスペースレイアウトを切り替えます。</source>
        <translation>Wechselt das Arbeitsbereich-Layout.</translation>
    </message>
    <message>
        <source>設定パネルを非表示</source>
        <translation>Einstellungsbereich ausblenden</translation>
    </message>
    <message>
        <source>設定パネルに表示する内容を選択します。</source>
        <translation>Wählt den Inhalt des Einstellungsbereichs.</translation>
    </message>
    <message>
        <source>設定パネルの表示内容</source>
        <translation>Inhalt des Einstellungsbereichs</translation>
    </message>
    <message>
        <source>書き出し</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>書き出し設定を開く</source>
        <translation>Exporteinstellungen öffnen</translation>
    </message>
    <message>
        <source>現在のレイアウトを初期化</source>
        <translation>Aktuelles Layout zurücksetzen</translation>
    </message>
    <message>
        <source>素材を読み込んで編集を始めます</source>
        <translation>Medien laden und mit dem Schnitt beginnen</translation>
    </message>
    <message>
        <source>動画または画像をこの画面へドラッグ＆ドロップするか、下のボタンから読み込んでください。
画像だけの場合は1920×1080・30fps NDFのシーケンスを自動作成します。</source>
        <translation>Videos oder Bilder hierher ziehen oder mit der Schaltfläche unten laden.
Nur mit Bildern wird automatisch eine Sequenz mit 1920×1080, 30 fps NDF erstellt.</translation>
    </message>
    <message>
        <source>動画・画像を読み込む</source>
        <translation>Video oder Bild laden</translation>
    </message>
    <message>
        <source>最近使ったプロジェクト</source>
        <translation>Zuletzt verwendete Projekte</translation>
    </message>
    <message>
        <source>5秒戻る</source>
        <translation>5 Sekunden zurück</translation>
    </message>
    <message>
        <source>1フレーム戻る（←）</source>
        <translation>Ein Bild zurück (←)</translation>
    </message>
    <message>
        <source>再生／一時停止（Space）</source>
        <translation>Wiedergabe / Pause (Leertaste)</translation>
    </message>
    <message>
        <source>1フレーム進む（→）</source>
        <translation>Ein Bild vor (→)</translation>
    </message>
    <message>
        <source>5秒進む</source>
        <translation>5 Sekunden vor</translation>
    </message>
    <message>
        <source>現在の再生時間です。クリックして直接入力し、Enterで移動します。
通常の入力欄と同様にCtrl+C／Ctrl+Vでコピー・貼り付けできます。</source>
        <translation>Die aktuelle Wiedergabezeit. Klicken, eine Zeit eingeben und mit Enter dorthin springen.
Kopieren und Einfügen mit Strg+C / Strg+V wie in jedem Eingabefeld.</translation>
    </message>
    <message>
        <source>タイムライン全体の長さです。ドラッグしてコピーできます。</source>
        <translation>Die Länge der gesamten Zeitleiste. Zum Kopieren markieren.</translation>
    </message>
    <message>
        <source>一時的なプレビュー再生速度です。Lで速く、Jで遅くします。停止すると1倍へ戻ります。</source>
        <translation>Die vorübergehende Vorschaugeschwindigkeit. L beschleunigt, J verlangsamt. Beim Stoppen wieder 1×.</translation>
    </message>
    <message>
        <source>現在のフレームを画像として保存（Ctrl+Shift+E）</source>
        <translation>Aktuelles Bild als Grafik speichern (Strg+Umschalt+E)</translation>
    </message>
    <message>
        <source>超軽量：起動時の既定値・低スペックPC向け
軽量：動きの確認を少し滑らかにしたい場合
標準：細部を確認しながら編集
元動画：最終画質確認向け（高負荷）

プロキシはプレビュー専用で、書き出しには常に元素材を使用します。</source>
        <translation>Ultraleicht: Standard beim Start, für leistungsschwache PCs
Leicht: für etwas flüssigere Bewegungsprüfung
Standard: Details beim Schneiden prüfen
Originalvideo: für die finale Qualitätsprüfung (hohe Last)

Proxys dienen nur der Vorschau; der Export nutzt immer die Originalmedien.</translation>
    </message>
    <message>
        <source>プレビューの表示倍率です。書き出しサイズには影響しません。
Ctrl+ホイールでも変更できます。200%以上では中ボタンドラッグで表示位置を移動できます。</source>
        <translation>Der Vorschau-Zoom. Er beeinflusst die Exportgröße nicht.
Auch mit Strg+Mausrad änderbar. Ab 200 % mit der mittleren Taste ziehen, um die Ansicht zu verschieben.</translation>
    </message>
    <message>
        <source>停止中は高精細</source>
        <translation>Scharf im Stillstand</translation>
    </message>
    <message>
        <source>再生中は選択中のプロキシを使用し、停止・シーク完了後だけ元素材から静止画を表示します。
音声同期と書き出しには影響しません。低スペックPC向けに静止画生成は1件ずつ処理します。</source>
        <translation>Bei der Wiedergabe wird der gewählte Proxy genutzt; erst nach Stopp oder Suche wird ein Standbild aus dem Original gezeigt.
Audiosynchronisierung und Export bleiben unberührt. Standbilder werden für schwache PCs einzeln erzeugt.</translation>
    </message>
    <message>
        <source>プレビュー設定</source>
        <translation>Vorschaueinstellungen</translation>
    </message>
    <message>
        <source>品質</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>表示倍率</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>選択したクリップ上端の黄色ハンドルを左右へドラッグすると、映像・音声のフェード時間を調整できます。</source>
        <translation>Die gelben Griffe oben am gewählten Clip nach links oder rechts ziehen, um Video- und Audioblenden einzustellen.</translation>
    </message>
    <message>
        <source>選択ツール（V）</source>
        <translation>Auswahlwerkzeug (V)</translation>
    </message>
    <message>
        <source>カットツール（C）
長押し：通常カット／全レイヤーカットを選択</source>
        <translation>Schnittwerkzeug (C)
Lange drücken: Einzel- oder Alle-Ebenen-Schnitt wählen</translation>
    </message>
    <message>
        <source>カットツール</source>
        <translation>Schnittwerkzeug</translation>
    </message>
    <message>
        <source>全レイヤーカットツール</source>
        <translation>Schnittwerkzeug für alle Ebenen</translation>
    </message>
    <message>
        <source>空レイヤーを追加</source>
        <translation>Leere Ebene hinzufügen</translation>
    </message>
    <message>
        <source>前のマーカーへ移動</source>
        <translation>Zur vorherigen Markierung</translation>
    </message>
    <message>
        <source>現在位置へマーカーを追加（M）</source>
        <translation>Markierung hier hinzufügen (M)</translation>
    </message>
    <message>
        <source>次のマーカーへ移動</source>
        <translation>Zur nächsten Markierung</translation>
    </message>
    <message>
        <source>開始点を設定（I）
長押し：I／O設定・全体選択</source>
        <translation>Startpunkt setzen (I)
Lange drücken: Start/Ende oder gesamte Zeitleiste</translation>
    </message>
    <message>
        <source>開始点を設定（I）</source>
        <translation>Startpunkt setzen (I)</translation>
    </message>
    <message>
        <source>終了点を設定（O）</source>
        <translation>Endpunkt setzen (O)</translation>
    </message>
    <message>
        <source>タイムライン全体を選択</source>
        <translation>Gesamte Zeitleiste auswählen</translation>
    </message>
    <message>
        <source>選択範囲をキューに追加</source>
        <translation>Bereich zur Warteschlange hinzufügen</translation>
    </message>
    <message>
        <source>現在位置へキーフレームを追加／更新
長押し：変形／音量を選択</source>
        <translation>Keyframe hier hinzufügen/aktualisieren
Lange drücken: Transformation oder Lautstärke</translation>
    </message>
    <message>
        <source>変形キーフレームを追加／更新</source>
        <translation>Transformations-Keyframe hinzufügen/aktualisieren</translation>
    </message>
    <message>
        <source>音量キーフレームを追加／更新</source>
        <translation>Lautstärke-Keyframe hinzufügen/aktualisieren</translation>
    </message>
    <message>
        <source>現在位置のキーフレームを削除
長押し：変形／音量を選択</source>
        <translation>Keyframe hier löschen
Lange drücken: Transformation oder Lautstärke</translation>
    </message>
    <message>
        <source>現在位置の変形キーフレームを削除</source>
        <translation>Transformations-Keyframe hier löschen</translation>
    </message>
    <message>
        <source>現在位置の音量キーフレームを削除</source>
        <translation>Lautstärke-Keyframe hier löschen</translation>
    </message>
    <message>
        <source>元に戻す（Ctrl+Z）</source>
        <translation>Rückgängig (Strg+Z)</translation>
    </message>
    <message>
        <source>やり直す（Ctrl+Y / Ctrl+Shift+Z）</source>
        <translation>Wiederholen (Strg+Y / Strg+Umschalt+Z)</translation>
    </message>
    <message>
        <source>スナップ：クリップ端へ吸着します。Altを押している間は一時解除します。</source>
        <translation>Einrasten: Clips haften an Clipkanten. Alt gedrückt halten setzt es aus.</translation>
    </message>
    <message>
        <source>シーケンス設定を表示</source>
        <translation>Sequenzeinstellungen anzeigen</translation>
    </message>
    <message>
        <source>タイムライン設定</source>
        <translation>Zeitleisteneinstellungen</translation>
    </message>
    <message>
        <source>音声波形の表示振幅だけを変更します。</source>
        <translation>Ändert nur die angezeigte Amplitude der Wellenformen.</translation>
    </message>
    <message>
        <source>波形</source>
        <translation>Wellenform</translation>
    </message>
    <message>
        <source>空白右クリックでリップル削除</source>
        <translation>Rechtsklick auf eine Lücke zum Lückenlöschen</translation>
    </message>
    <message>
        <source>拡大中のタイムライン表示範囲を左右へ移動します。
ハンドル幅は高倍率でも差が分かるよう対数圧縮して表示します。</source>
        <translation>Verschiebt den sichtbaren Bereich der gezoomten Zeitleiste.
Die Griffbreite ist gestaucht, damit Unterschiede auch bei starkem Zoom sichtbar bleiben.</translation>
    </message>
    <message>
        <source>動画を読み込んでください。</source>
        <translation>Bitte ein Video laden.</translation>
    </message>
    <message>
        <source>書き出し設定</source>
        <translation>Exporteinstellungen</translation>
    </message>
    <message>
        <source>ワークスペース：{0}</source>
        <translation>Arbeitsbereich: {0}</translation>
    </message>
    <message>
        <source>設定パネルを表示</source>
        <translation>Einstellungsbereich einblenden</translation>
    </message>
    <message>
        <source>設定パネルを表示すると内容を選択できます。</source>
        <translation>Einstellungsbereich einblenden, um den Inhalt zu wählen.</translation>
    </message>
    <message>
        <source>現在時間（総時間は狭幅表示のため省略中）です。直接入力してEnterで移動できます。</source>
        <translation>Die aktuelle Zeit (die Gesamtdauer ist bei schmaler Ansicht ausgeblendet). Zeit eingeben und mit Enter springen.</translation>
    </message>
    <message>
        <source>基準動画を使用しない独立シーケンス</source>
        <translation>Unabhängige Sequenz ohne Referenzvideo</translation>
    </message>
    <message>
        <source>プリセット</source>
        <translation>Vorgabe</translation>
    </message>
    <message>
        <source>解像度、FPS、タイムコード、背景色、静止画の既定時間をまとめて保存します。</source>
        <translation>Speichert Auflösung, FPS, Timecode, Hintergrundfarbe und Standard-Standbilddauer gemeinsam.</translation>
    </message>
    <message>
        <source>適用</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>変更時にレイヤーも比率調整</source>
        <translation>Ebenen bei Größenänderung skalieren</translation>
    </message>
    <message>
        <source>移動時にキャンバス枠・中央へスナップ</source>
        <translation>Beim Verschieben an Rand und Mitte einrasten</translation>
    </message>
    <message>
        <source>キャンバス</source>
        <translation>Leinwand</translation>
    </message>
    <message>
        <source>タイムコード、1フレーム移動、書き出し合成の基準FPSです。</source>
        <translation>Bildrate für Timecode, Einzelbildschritte und Export-Komposition.</translation>
    </message>
    <message>
        <source>変更は下部の『シーケンスを適用』を押すまで反映されません。</source>
        <translation>Änderungen werden erst mit „Sequenz anwenden“ unten wirksam.</translation>
    </message>
    <message>
        <source>フレームレート</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source>DFは29.97fps／59.94fpsのみ選択できます。映像フレームは削除しません。</source>
        <translation>DF ist nur bei 29,97 / 59,94 fps wählbar. Es werden keine Bilder entfernt.</translation>
    </message>
    <message>
        <source>表示方式</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>DFはフレーム番号表示だけを調整します。実際の映像フレーム数は変わりません。</source>
        <translation>DF passt nur die angezeigte Bildnummerierung an. Die tatsächliche Bildanzahl ändert sich nicht.</translation>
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
        <translation>Gilt nur für künftig hinzugefügte Bildclips. Vorhandene Clips behalten ihre Länge.</translation>
    </message>
    <message>
        <source>既定の表示時間</source>
        <translation>Standarddauer</translation>
    </message>
    <message>
        <source>変更は新しく追加する画像にだけ適用されます。</source>
        <translation>Änderungen gelten nur für neu hinzugefügte Bilder.</translation>
    </message>
    <message>
        <source>静止画</source>
        <translation>Standbilder</translation>
    </message>
    <message>
        <source>音声同期精度</source>
        <translation>Genauigkeit der Audiosynchronisierung</translation>
    </message>
    <message>
        <source>同じ音声を含むクリップのプレビュー再生位置を合わせます。
クリップの配置や書き出しは変更しません。
高精度は音声マスターを含め最大4クリップまでです。</source>
        <translation>Gleicht die Vorschauwiedergabe von Clips mit demselben Ton ab.
Clippositionen und Export bleiben unverändert.
Hohe Genauigkeit umfasst höchstens 4 Clips einschließlich Audio-Master.</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>変更はまだ適用されていません</source>
        <translation>Änderungen noch nicht angewendet</translation>
    </message>
    <message>
        <source>シーケンスを適用</source>
        <translation>Sequenz anwenden</translation>
    </message>
    <message>
        <source>背景色：{0}</source>
        <translation>Hintergrund: {0}</translation>
    </message>
    <message>
        <source>DFは29.97fpsまたは59.94fpsでのみ使用できます。NDFへ戻しました。</source>
        <translation>DF funktioniert nur bei 29,97 oder 59,94 fps. Zurück auf NDF gesetzt.</translation>
    </message>
    <message>
        <source>シーケンス設定を変更</source>
        <translation>Sequenzeinstellungen ändern</translation>
    </message>
    <message>
        <source>シーケンスのFPSまたはタイムコード方式を変更しますか？

タイムコード表示とフレーム境界が変わる場合があります。</source>
        <translation>Bildrate oder Timecode-Modus der Sequenz ändern?

Timecode-Anzeige und Bildgrenzen können sich ändern.</translation>
    </message>
    <message>
        <source>シーケンス設定を適用しました。</source>
        <translation>Sequenzeinstellungen angewendet.</translation>
    </message>
    <message>
        <source>シーケンス未作成の状態に既存クリップがあります。</source>
        <translation>Es gibt Clips, obwohl keine Sequenz erstellt wurde.</translation>
    </message>
    <message>
        <source>プリセット名：</source>
        <translation>Name der Vorgabe:</translation>
    </message>
    <message>
        <source>プリセット名を入力してください。</source>
        <translation>Bitte einen Namen für die Vorgabe eingeben.</translation>
    </message>
    <message>
        <source>プリセットを選択</source>
        <translation>Vorgabe wählen</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット</source>
        <translation>Sequenz- und Standbildvorgabe</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを保存</source>
        <translation>Sequenz- und Standbildvorgabe speichern</translation>
    </message>
    <message>
        <source>現在の設定をプリセットとして保存できません。</source>
        <translation>Die aktuellen Einstellungen können nicht als Vorgabe gespeichert werden.</translation>
    </message>
    <message>
        <source>保存できるプリセットは100件までです。</source>
        <translation>Es können höchstens 100 Vorgaben gespeichert werden.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを上書き</source>
        <translation>Sequenz- und Standbildvorgabe überschreiben</translation>
    </message>
    <message>
        <source>「{0}」を現在の設定で上書きしますか？</source>
        <translation>„{0}“ mit den aktuellen Einstellungen überschreiben?</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を保存しました。</source>
        <translation>Sequenz- und Standbildvorgabe „{0}“ gespeichert.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを削除</source>
        <translation>Sequenz- und Standbildvorgabe löschen</translation>
    </message>
    <message>
        <source>「{0}」を削除しますか？</source>
        <translation>„{0}“ löschen?</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を削除しました。</source>
        <translation>Sequenz- und Standbildvorgabe „{0}“ gelöscht.</translation>
    </message>
    <message>
        <source>プリセットデータが壊れているため適用できません。</source>
        <translation>Die Vorgabedaten sind beschädigt und können nicht angewendet werden.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を適用しました。</source>
        <translation>Sequenz- und Standbildvorgabe „{0}“ angewendet.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットの適用を取り消しました。</source>
        <translation>Anwenden der Sequenz- und Standbildvorgabe abgebrochen.</translation>
    </message>
    <message>
        <source>キャンバス背景色</source>
        <translation>Hintergrundfarbe der Leinwand</translation>
    </message>
    <message>
        <source>GPL版機能拡張が必要です。既存の設定値は保持されます。</source>
        <translation>Erfordert die GPL-Funktionserweiterung. Vorhandene Einstellungen bleiben erhalten.</translation>
    </message>
    <message>
        <source>FFmpeg機能を確認中です。</source>
        <translation>FFmpeg-Funktionen werden geprüft.</translation>
    </message>
    <message>
        <source>標準LGPL版FFmpegの必須機能を確認できません。既存の設定値は保持されます。</source>
        <translation>Die benötigten Funktionen des Standard-LGPL-FFmpeg konnten nicht bestätigt werden. Vorhandene Einstellungen bleiben erhalten.</translation>
    </message>
    <message>
        <source>GPUプレビューとLGPL/GPL共通のFFmpeg書き出しへ反映します。</source>
        <translation>Wirkt in der GPU-Vorschau und beim FFmpeg-Export mit LGPL- oder GPL-Engine.</translation>
    </message>
    <message>
        <source>LGPL/GPL共通のgblurで書き出します。</source>
        <translation>Wird mit gblur exportiert, das LGPL- und GPL-Engine bieten.</translation>
    </message>
    <message>
        <source>利用可能なH.264エンコーダーなし</source>
        <translation>Kein H.264-Encoder verfügbar</translation>
    </message>
    <message>
        <source>（システムのFFmpegが標準版と機能拡張を兼用）</source>
        <translation> (das System-FFmpeg dient als Standard-Engine und als Erweiterung)</translation>
    </message>
    <message>
        <source>（ハードウェアを逐次確認中）</source>
        <translation> (Hardware wird nacheinander geprüft)</translation>
    </message>
    <message>
        <source>4点変形</source>
        <translation>Vier-Ecken-Perspektive</translation>
    </message>
    <message>
        <source>名称なし</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>追加機能が必要なプロジェクト</source>
        <translation>Projekt benötigt zusätzliche Funktionen</translation>
    </message>
    <message>
        <source>このプロジェクトでは、標準版に含まれない機能が使用されています。</source>
        <translation>Dieses Projekt verwendet Funktionen, die die Standardausgabe nicht enthält.</translation>
    </message>
    <message>
        <source>{0}

設定値は変更せず保持しています。完成動画を正しく書き出すには、インストーラーからGPL版機能拡張を追加してください。</source>
        <translation>{0}

Die Einstellungen bleiben unverändert erhalten. Um das fertige Video korrekt zu exportieren, fügen Sie mit dem Installationsprogramm die GPL-Funktionserweiterung hinzu.</translation>
    </message>
    <message>
        <source>{0}の新規変更にはGPL版機能拡張が必要です。既存値は保持されています。</source>
        <translation>Neue Änderungen an {0} erfordern die GPL-Funktionserweiterung. Vorhandene Werte bleiben erhalten.</translation>
    </message>
    <message>
        <source>{0}に必要な標準LGPL版FFmpeg機能を確認できません。既存値は保持されています。</source>
        <translation>Die für {0} benötigten Funktionen des Standard-LGPL-FFmpeg konnten nicht bestätigt werden. Vorhandene Werte bleiben erhalten.</translation>
    </message>
    <message>
        <source>LGPL／GPL FFmpegの機能を実機確認中…</source>
        <translation>LGPL/GPL-FFmpeg-Funktionen werden auf diesem Rechner geprüft…</translation>
    </message>
    <message>
        <source>FFmpeg能力監査に失敗しました。</source>
        <translation>Die FFmpeg-Funktionsprüfung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>FFmpeg機能監査に失敗: {0}</source>
        <translation>FFmpeg-Funktionsprüfung fehlgeschlagen: {0}</translation>
    </message>
    <message>
        <source>表示される組み合わせは、選択した固定出力形式で短い実処理試験に成功したものだけです。</source>
        <translation>Angezeigt werden nur Kombinationen, die im gewählten festen Ausgabeformat einen kurzen Praxistest bestanden haben.</translation>
    </message>
    <message>
        <source>H.264＋AAC。Web配布向けの標準形式です。</source>
        <translation>H.264 + AAC. Das Standardformat für die Verbreitung im Web.</translation>
    </message>
    <message>
        <source>ProRes 422＋24-bit PCM。編集受け渡し用の大容量形式です。</source>
        <translation>ProRes 422 + 24-Bit-PCM. Ein großes Format für die Übergabe an den Schnitt.</translation>
    </message>
    <message>
        <source>FFV1＋FLAC。可逆マスター用で、非常に大きな空き容量が必要です。</source>
        <translation>FFV1 + FLAC. Für verlustfreie Master; benötigt sehr viel freien Speicher.</translation>
    </message>
    <message>
        <source>libx264＋AAC。検証済みGPL版機能拡張が必要です。</source>
        <translation>libx264 + AAC. Erfordert die geprüfte GPL-Funktionserweiterung.</translation>
    </message>
    <message>
        <source>libx265＋AAC。検証済みGPL版機能拡張が必要です。</source>
        <translation>libx265 + AAC. Erfordert die geprüfte GPL-Funktionserweiterung.</translation>
    </message>
    <message>
        <source>例：video_edited</source>
        <translation>z. B. video_edited</translation>
    </message>
    <message>
        <source>{0}ではエンコーダー「{1}」を使用できません。</source>
        <translation>Der Encoder „{1}“ kann mit {0} nicht verwendet werden.</translation>
    </message>
    <message>
        <source>選択したエンコーダー {0} は実処理試験に合格していません。</source>
        <translation>Der gewählte Encoder {0} hat keinen Praxistest bestanden.</translation>
    </message>
    <message>
        <source>FFmpegの機能を実機確認中です。完了後にもう一度書き出してください。</source>
        <translation>Die FFmpeg-Funktionen werden auf diesem Rechner geprüft. Exportieren Sie nach Abschluss erneut.</translation>
    </message>
    <message>
        <source>FFmpegの能力情報を取得できませんでした。</source>
        <translation>Die FFmpeg-Funktionsinformationen konnten nicht ermittelt werden.</translation>
    </message>
    <message>
        <source>選択されたFFmpegエンジンで実機利用できるH.264エンコーダーがありません。</source>
        <translation>Die gewählte FFmpeg-Engine hat keinen H.264-Encoder, der auf diesem Rechner funktioniert.</translation>
    </message>
    <message>
        <source>選択されたFFmpegエンジンの実行ファイルを確認できません。</source>
        <translation>Die Programmdateien der gewählten FFmpeg-Engine konnten nicht bestätigt werden.</translation>
    </message>
    <message>
        <source>GPL版機能拡張が必要です</source>
        <translation>GPL-Funktionserweiterung erforderlich</translation>
    </message>
    <message>
        <source>{0}による書き出しには、検証済みGPL版機能拡張が必要です。

インストーラーから機能拡張を追加するか、別のエンコーダーを選択してください。

詳細: {1}</source>
        <translation>Der Export mit {0} erfordert die geprüfte GPL-Funktionserweiterung.

Fügen Sie die Erweiterung mit dem Installationsprogramm hinzu oder wählen Sie einen anderen Encoder.

Details: {1}</translation>
    </message>
    <message>
        <source>書き出しエンジン</source>
        <translation>Export-Engine</translation>
    </message>
    <message>
        <source>CPU H.264／HEVCエンコード</source>
        <translation>CPU-H.264/HEVC-Kodierung</translation>
    </message>
    <message>
        <source>この書き出しにはGPL版機能拡張が必要です。</source>
        <translation>Dieser Export erfordert die GPL-Funktionserweiterung.</translation>
    </message>
    <message>
        <source>使用中の機能:
</source>
        <translation>Verwendete Funktionen:
</translation>
    </message>
    <message>
        <source>

インストーラーから機能拡張を追加するか、書き出しをキャンセルしてください。</source>
        <translation>

Fügen Sie die Erweiterung mit dem Installationsprogramm hinzu oder brechen Sie den Export ab.</translation>
    </message>
    <message>
        <source>書き出しエンジンを使用できません</source>
        <translation>Export-Engine nicht verfügbar</translation>
    </message>
    <message>
        <source>書き出しに使用できるFFmpegエンジンがありません。</source>
        <translation>Für den Export kann keine FFmpeg-Engine verwendet werden.</translation>
    </message>
    <message>
        <source>書き出しエンジンの事前選択が失われました。</source>
        <translation>Die vorab gewählte Export-Engine ist verloren gegangen.</translation>
    </message>
    <message>
        <source>選択済みのLGPL版 ffmpeg.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>Das gewählte LGPL-ffmpeg.exe wurde nicht gefunden. Der Export wurde abgebrochen. Reparieren Sie die FFmpeg-Einrichtung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>選択済みのLGPL版 ffprobe.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>Das gewählte LGPL-ffprobe.exe wurde nicht gefunden. Der Export wurde abgebrochen. Reparieren Sie die FFmpeg-Einrichtung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>選択済みのGPL版 ffmpeg.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>Das gewählte GPL-ffmpeg.exe wurde nicht gefunden. Der Export wurde abgebrochen. Reparieren Sie die FFmpeg-Einrichtung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>選択済みのGPL版 ffprobe.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>Das gewählte GPL-ffprobe.exe wurde nicht gefunden. Der Export wurde abgebrochen. Reparieren Sie die FFmpeg-Einrichtung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>映像IN</source>
        <translation>Video-Einblendung</translation>
    </message>
    <message>
        <source>映像OUT</source>
        <translation>Video-Ausblendung</translation>
    </message>
    <message>
        <source>音量IN</source>
        <translation>Lautstärke-Einblendung</translation>
    </message>
    <message>
        <source>音量OUT</source>
        <translation>Lautstärke-Ausblendung</translation>
    </message>
    <message>
        <source>マーカー {0}</source>
        <translation>Marker {0}</translation>
    </message>
    <message>
        <source> / {0}クリップ</source>
        <translation> / {0} Clips</translation>
    </message>
    <message>
        <source>取得失敗</source>
        <translation>Abruf fehlgeschlagen</translation>
    </message>
    <message>
        <source>この版では旧 .velmora / .nvproj プロジェクトを開けません。
新しい .velprj 形式でプロジェクトを作成してください。</source>
        <translation>Diese Version kann alte .velmora-/.nvproj-Projekte nicht öffnen.
Bitte erstellen Sie das Projekt im neuen .velprj-Format.</translation>
    </message>
    <message>
        <source>動画・画像からシーケンスを作成</source>
        <translation>Sequenz aus Videos und Bildern erstellen</translation>
    </message>
    <message>
        <source>動画・画像 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm *.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>Videos und Bilder (*.mp4 *.mov *.m4v *.mkv *.avi *.webm *.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>読み込みエラー</source>
        <translation>Ladefehler</translation>
    </message>
    <message>
        <source>シーケンス未作成</source>
        <translation>Noch keine Sequenz</translation>
    </message>
    <message>
        <source>新規プロジェクトでは、最初に動画または画像を読み込んでください。</source>
        <translation>Laden Sie in einem neuen Projekt zuerst ein Video oder ein Bild.</translation>
    </message>
    <message>
        <source>対応する動画ファイルを指定してください。</source>
        <translation>Bitte wählen Sie eine unterstützte Videodatei.</translation>
    </message>
    <message>
        <source>別の動画を解析中です。追加素材は完了後に読み込みます。</source>
        <translation>Ein anderes Video wird analysiert. Die hinzugefügten Medien werden danach geladen.</translation>
    </message>
    <message>
        <source>追加素材の解析が完了してから別の動画を開いてください。</source>
        <translation>Öffnen Sie ein anderes Video, nachdem die hinzugefügten Medien analysiert wurden.</translation>
    </message>
    <message>
        <source>動画情報を解析しています…</source>
        <translation>Videoinformationen werden analysiert…</translation>
    </message>
    <message>
        <source>オンラインファイルの取得を待って、最新の状態を確認しています…</source>
        <translation>Warte auf die Online-Datei und prüfe ihren aktuellen Stand…</translation>
    </message>
    <message>
        <source>最初の動画クリップを作成できませんでした。</source>
        <translation>Der erste Videoclip konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>読み込み完了。最初の動画も通常クリップとして削除・移動できます。</source>
        <translation>Geladen. Auch das erste Video lässt sich wie jeder Clip löschen oder verschieben.</translation>
    </message>
    <message numerus="yes">
        <source>待機していた素材 {0}件も追加していません。</source>
        <translation>
            <numerusform>Die {0} wartende Mediendatei wurde ebenfalls nicht hinzugefügt.</numerusform>
            <numerusform>Die {0} wartenden Mediendateien wurden ebenfalls nicht hinzugefügt.</numerusform>
        </translation>
    </message>
    <message>
        <source>基準素材を解析できないため、保存済みの編集状態をオフラインで復元します。</source>
        <translation>Das Referenzmedium kann nicht analysiert werden; der gespeicherte Schnitt wird offline wiederhergestellt.</translation>
    </message>
    <message>
        <source>解析エラー</source>
        <translation>Analysefehler</translation>
    </message>
    <message numerus="yes">
        <source>素材解析中のため、{0}件を安全に待機しています。</source>
        <translation>
            <numerusform>Medien werden analysiert; {0} Datei wartet sicher.</numerusform>
            <numerusform>Medien werden analysiert; {0} Dateien warten sicher.</numerusform>
        </translation>
    </message>
    <message>
        <source>シーケンスへ連結できない素材を省略しました：{0}</source>
        <translation>Medium übersprungen, das nicht an die Sequenz angehängt werden kann: {0}</translation>
    </message>
    <message>
        <source>未対応ファイルを省略しました：{0}</source>
        <translation>Nicht unterstützte Datei übersprungen: {0}</translation>
    </message>
    <message>
        <source>ffprobe が見つかりません。</source>
        <translation>ffprobe wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>素材を解析しています：{0}</source>
        <translation>Medium wird analysiert: {0}</translation>
    </message>
    <message>
        <source>素材の追加を省略しました：{0} / {1}</source>
        <translation>Hinzufügen übersprungen: {0} / {1}</translation>
    </message>
    <message>
        <source>素材の内容が変わったため、最新の状態をもう一度確認しています：{0}</source>
        <translation>Das Medium hat sich geändert; der aktuelle Stand wird erneut geprüft: {0}</translation>
    </message>
    <message>
        <source>素材ファイルを読み込めません。</source>
        <translation>Die Mediendatei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>素材解析を省略しました：{0} / {1}</source>
        <translation>Medienanalyse übersprungen: {0} / {1}</translation>
    </message>
    <message>
        <source>素材が記録上の長さより前で終わっています：{0}（記録 {1} ms / 読み取れるのは {2} ms まで）</source>
        <translation>Die Mediendatei endet vor ihrer angegebenen Länge: {0} (angegeben {1} ms / lesbar bis {2} ms)</translation>
    </message>
    <message>
        <source>素材を読み込み中</source>
        <translation>Medien werden geladen</translation>
    </message>
    <message>
        <source>素材の読み込みをキャンセルしました。</source>
        <translation>Das Laden des Mediums wurde abgebrochen.</translation>
    </message>
    <message>
        <source>素材取得を中止し、保存済みの編集状態をオフラインで復元します。</source>
        <translation>Abruf des Mediums abgebrochen; der gespeicherte Schnitt wird offline wiederhergestellt.</translation>
    </message>
    <message>
        <source>変更された素材を読み込み直しています。完了後にもう一度再生してください。</source>
        <translation>Geänderte Medien werden neu geladen. Bitte danach erneut abspielen.</translation>
    </message>
    <message>
        <source>動画クリップを追加</source>
        <translation>Videoclip hinzufügen</translation>
    </message>
    <message>
        <source>音声クリップを追加</source>
        <translation>Audioclip hinzufügen</translation>
    </message>
    <message>
        <source>動画を末尾に連結</source>
        <translation>Video ans Ende anhängen</translation>
    </message>
    <message>
        <source>末尾に連結しました：{0} / {1} ～ {2}</source>
        <translation>Ans Ende angehängt: {0} / {1} – {2}</translation>
    </message>
    <message>
        <source>画像エラー</source>
        <translation>Bildfehler</translation>
    </message>
    <message>
        <source>画像を読み込めませんでした。</source>
        <translation>Das Bild konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>シーケンス作成エラー</source>
        <translation>Fehler beim Erstellen der Sequenz</translation>
    </message>
    <message>
        <source>シーケンス情報のないクリップが存在するため、画像シーケンスを作成できません。</source>
        <translation>Es gibt Clips ohne Sequenzinformationen; eine Bildsequenz kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>画像クリップを追加</source>
        <translation>Bildclip hinzufügen</translation>
    </message>
    <message>
        <source>画像レイヤーを作成できませんでした。</source>
        <translation>Die Bildebene konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>画像シーケンスを作成しました：{0}×{1} / {2} {3}</source>
        <translation>Bildsequenz erstellt: {0}×{1} / {2} {3}</translation>
    </message>
    <message>
        <source>音声波形を生成できませんでした。</source>
        <translation>Die Audio-Wellenform konnte nicht erzeugt werden.</translation>
    </message>
    <message>
        <source>サムネイルを生成できませんでした。</source>
        <translation>Die Miniatur konnte nicht erzeugt werden.</translation>
    </message>
    <message>
        <source>高精細静止画を生成できませんでした。</source>
        <translation>Das hochauflösende Standbild konnte nicht erzeugt werden.</translation>
    </message>
    <message>
        <source>通常のファイルではないため読み込めません：{0}</source>
        <translation>Keine reguläre Datei, daher nicht ladbar: {0}</translation>
    </message>
    <message>
        <source>尺が大きく異なります：旧素材 {0}秒 / 候補 {1}秒</source>
        <translation>Die Dauer weicht stark ab: altes Medium {0} s / Kandidat {1} s</translation>
    </message>
    <message>
        <source>解像度が大きく異なります：旧素材 {0}×{1} / 候補 {2}×{3}</source>
        <translation>Die Auflösung weicht stark ab: altes Medium {0}×{1} / Kandidat {2}×{3}</translation>
    </message>
    <message>
        <source>音声ストリーム数が異なります：旧素材 {0} / 候補 {1}</source>
        <translation>Die Anzahl der Audiospuren weicht ab: altes Medium {0} / Kandidat {1}</translation>
    </message>
    <message>
        <source>{0}とエンコーダー「{1}」の組み合わせは定義されていません。</source>
        <translation>Die Kombination aus {0} und dem Encoder „{1}“ ist nicht definiert.</translation>
    </message>
    <message>
        <source>標準LGPL版で実機利用できるH.264エンコーダーがありません。FFmpeg機能確認の完了を待つか、環境を確認してください。</source>
        <translation>Kein H.264-Encoder der Standard-LGPL-Version funktioniert auf diesem Computer. Warten Sie, bis die FFmpeg-Funktionsprüfung abgeschlossen ist, oder prüfen Sie die Umgebung.</translation>
    </message>
    <message>
        <source>選択したエンコーダー {0} は、このFFmpegでは利用できません。</source>
        <translation>Der gewählte Encoder {0} ist in diesem FFmpeg nicht verfügbar.</translation>
    </message>
    <message>
        <source>{0}の固定プロファイル設定が失われました。</source>
        <translation>Die festen Profileinstellungen von {0} sind verloren gegangen.</translation>
    </message>
    <message>
        <source>エンコーダーオプションが未定義です: {0}</source>
        <translation>Encoder-Optionen sind nicht definiert: {0}</translation>
    </message>
    <message>
        <source>動画情報がありません。</source>
        <translation>Keine Videoinformationen vorhanden.</translation>
    </message>
    <message>
        <source>素材情報を確認しているため、まだ正確に書き出せません。

確認中: {0}
解析が完了してから、もう一度書き出してください。</source>
        <translation>Die Medieninformationen werden noch geprüft, daher kann noch nicht genau exportiert werden.

Wird geprüft: {0}
Bitte exportieren Sie erneut, wenn die Analyse abgeschlossen ist.</translation>
    </message>
    <message>
        <source>書き出し前の安全検査で問題を検出しました。

{0}</source>
        <translation>Die Sicherheitsprüfung vor dem Export hat Probleme gefunden.

{0}</translation>
    </message>
    <message>
        <source>キャンバスサイズが安全範囲外です: {0}×{1}</source>
        <translation>Die Leinwandgröße liegt außerhalb des sicheren Bereichs: {0}×{1}</translation>
    </message>
    <message>
        <source>キャンバスの総画素数が大きすぎます: {0}×{1}</source>
        <translation>Die Leinwand hat zu viele Pixel: {0}×{1}</translation>
    </message>
    <message>
        <source>残す区間が不正です: {0} ～ {1}</source>
        <translation>Ungültiger Bereich: {0} – {1}</translation>
    </message>
    <message>
        <source>{0}: 素材の使用範囲が現在の素材尺を超えています （素材 {1} ms / 使用 {2}～{3} ms）。</source>
        <translation>{0}: Der verwendete Teil des Mediums überschreitet seine aktuelle Länge (Medium {1} ms / verwendet {2}–{3} ms).</translation>
    </message>
    <message>
        <source>{0}: 素材の使用範囲が不正です。</source>
        <translation>{0}: Der verwendete Bereich des Mediums ist ungültig.</translation>
    </message>
    <message>
        <source>素材長 {0} ms / 使用 {1} ～ {2} ms</source>
        <translation>Medienlänge {0} ms / verwendet {1}–{2} ms</translation>
    </message>
    <message>
        <source>{0}: クロップ後の表示範囲が小さすぎます。</source>
        <translation>{0}: Der sichtbare Bereich nach dem Zuschneiden ist zu klein.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 位置またはサイズが数値ではありません。</source>
        <translation>{0} / aktueller Wert: Position oder Größe ist keine Zahl.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 素材全体サイズ {2} が安全範囲外です。</source>
        <translation>{0} / aktueller Wert: Die Gesamtgröße des Mediums {2} liegt außerhalb des sicheren Bereichs.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 回転角度が不正です。</source>
        <translation>{0} / aktueller Wert: Ungültiger Drehwinkel.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 不透明度が0～100%の範囲外です。</source>
        <translation>{0} / aktueller Wert: Die Deckkraft liegt außerhalb von 0–100 %.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 位置またはサイズが数値ではありません。</source>
        <translation>{0} / Keyframe {1}: Position oder Größe ist keine Zahl.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 素材全体サイズ {2} が安全範囲外です。</source>
        <translation>{0} / Keyframe {1}: Die Gesamtgröße des Mediums {2} liegt außerhalb des sicheren Bereichs.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 回転角度が不正です。</source>
        <translation>{0} / Keyframe {1}: Ungültiger Drehwinkel.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 不透明度が0～100%の範囲外です。</source>
        <translation>{0} / Keyframe {1}: Die Deckkraft liegt außerhalb von 0–100 %.</translation>
    </message>
    <message>
        <source>素材の内容が変更されたため、最新情報を確認しています。

{0}

解析が完了してから、もう一度書き出してください。</source>
        <translation>Mediendateien wurden geändert; ihre aktuellen Informationen werden geprüft.

{0}

Bitte exportieren Sie erneut, wenn die Analyse abgeschlossen ist.</translation>
    </message>
    <message>
        <source>読み込めない素材があるため、書き出しを開始しませんでした。

{0}

素材を再リンクしてから、もう一度書き出してください。</source>
        <translation>Der Export wurde nicht gestartet, weil einige Medien nicht gelesen werden können.

{0}

Bitte verknüpfen Sie die Medien neu und exportieren Sie erneut.</translation>
    </message>
    <message>
        <source>標準 MP4</source>
        <translation>Standard-MP4</translation>
    </message>
    <message>
        <source>高品質 MOV</source>
        <translation>Hochwertiges MOV</translation>
    </message>
    <message>
        <source>可逆マスター MKV</source>
        <translation>Verlustfreier Master MKV</translation>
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
        <translation>FFV1 (verlustfrei)</translation>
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
        <translation>Standard (Sequenzauflösung, empfohlen)</translation>
    </message>
    <message>
        <source>720p（HD・推奨）</source>
        <translation>720p (HD, empfohlen)</translation>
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
        <translation>480p (SD, leicht)</translation>
    </message>
    <message>
        <source>シーケンスの解像度（高画質）</source>
        <translation>Sequenzauflösung (hohe Qualität)</translation>
    </message>
    <message>
        <source>カスタム</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>シーケンスの解像度を維持する標準設定です。奇数寸法は動画互換性のため最大1px補完します。</source>
        <translation>Standardeinstellungen, die die Sequenzauflösung beibehalten. Ungerade Abmessungen werden für die Videokompatibilität um bis zu 1 px ergänzt.</translation>
    </message>
    <message>
        <source>画質、処理負荷、ファイル容量のバランスを重視した標準設定です。</source>
        <translation>Standardeinstellungen mit ausgewogener Qualität, Rechenlast und Dateigröße.</translation>
    </message>
    <message>
        <source>フルHDで細部を維持したい場合の設定です。</source>
        <translation>Einstellungen, um Details in Full HD zu erhalten.</translation>
    </message>
    <message>
        <source>4K UHDで書き出します。低解像度シーケンスではアップスケールになります。</source>
        <translation>Exportiert in 4K UHD. Sequenzen mit geringerer Auflösung werden hochskaliert.</translation>
    </message>
    <message>
        <source>処理負荷とファイル容量を抑える軽量設定です。</source>
        <translation>Leichte Einstellungen, die Rechenlast und Dateigröße gering halten.</translation>
    </message>
    <message>
        <source>シーケンスの解像度を維持し、再圧縮による劣化を抑えます。</source>
        <translation>Behält die Sequenzauflösung bei und begrenzt Verluste durch erneute Kompression.</translation>
    </message>
    <message>
        <source>解像度、画質またはビットレートなどを個別に指定できます。</source>
        <translation>Auflösung, Qualität, Bitrate usw. lassen sich einzeln festlegen.</translation>
    </message>
    <message>
        <source>テキストの描画領域が大きすぎます。文字数または枠の幅を調整してください。</source>
        <translation>Der Textbereich ist zu groß. Kürzen Sie den Text oder verringern Sie die Rahmenbreite.</translation>
    </message>
    <message>
        <source>テキストの描画領域が大きすぎます。枠のサイズを調整してください。</source>
        <translation>Der Textbereich ist zu groß. Passen Sie die Rahmengröße an.</translation>
    </message>
    <message>
        <source>テキスト画像を保存できませんでした。</source>
        <translation>Das Textbild konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>テキスト画像の準備処理が応答しなくなりました。</source>
        <translation>Die Vorbereitung des Textbilds reagiert nicht mehr.</translation>
    </message>
    <message>
        <source>テキスト画像の準備が制限時間内に完了しませんでした。</source>
        <translation>Die Vorbereitung des Textbilds wurde nicht rechtzeitig abgeschlossen.</translation>
    </message>
    <message>
        <source>図形PNGを保存できませんでした: {0}</source>
        <translation>Das Form-PNG konnte nicht gespeichert werden: {0}</translation>
    </message>
    <message>
        <source>EXEにシェーダーが含まれていません: {0}</source>
        <translation>Das Programm enthält die Shader nicht: {0}</translation>
    </message>
    <message>
        <source>クロマキープレビュー用シェーダーをコンパイルできませんでした。</source>
        <translation>Die Shader für die Chroma-Key-Vorschau konnten nicht kompiliert werden.</translation>
    </message>
    <message>
        <source>Qtランタイムを再インストールし、シェーダーツール（qsb）が利用できることを確認してください。</source>
        <translation>Installieren Sie die Qt-Laufzeit neu und stellen Sie sicher, dass ihr Shader-Werkzeug (qsb) verfügbar ist.</translation>
    </message>
    <message>
        <source>テキストのプレビュー画像を保存できませんでした。</source>
        <translation>Das Vorschaubild des Texts konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>長方形</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>角丸長方形</source>
        <translation>Abgerundetes Rechteck</translation>
    </message>
    <message>
        <source>楕円</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>直線</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>矢印</source>
        <translation>Pfeil</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>クリップ</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>素材</source>
        <translation>Medien</translation>
    </message>
    <message>
        <source>タイムライン</source>
        <translation>Zeitleiste</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>動画を現在位置へ追加…</source>
        <translation>Video an aktueller Position hinzufügen…</translation>
    </message>
    <message>
        <source>画像を追加…</source>
        <translation>Bild hinzufügen…</translation>
    </message>
    <message>
        <source>SRT字幕を読み込む…</source>
        <translation>SRT-Untertitel importieren…</translation>
    </message>
    <message>
        <source>エフェクト設定を選択</source>
        <translation>Effekteinstellungen auswählen</translation>
    </message>
    <message>
        <source>テキストを選択</source>
        <translation>Text auswählen</translation>
    </message>
    <message>
        <source>ホイール</source>
        <translation>Mausrad</translation>
    </message>
    <message>
        <source>横ホイール</source>
        <translation>horizontales Mausrad</translation>
    </message>
    <message>
        <source>中ボタンドラッグ</source>
        <translation>Ziehen mit mittlerer Taste</translation>
    </message>
    <message>
        <source>中ボタンダブルクリック</source>
        <translation>Doppelklick mit mittlerer Taste</translation>
    </message>
    <message>
        <source>新規プロジェクト</source>
        <translation>Neues Projekt</translation>
    </message>
    <message>
        <source>プロジェクトを開く…</source>
        <translation>Projekt öffnen…</translation>
    </message>
    <message>
        <source>名前を付けて保存…</source>
        <translation>Speichern unter…</translation>
    </message>
    <message>
        <source>現在フレームを画像として保存…</source>
        <translation>Aktuelles Bild als Bild speichern…</translation>
    </message>
    <message>
        <source>クリップをカット</source>
        <translation>Clips ausschneiden</translation>
    </message>
    <message>
        <source>クリップをコピー</source>
        <translation>Clips kopieren</translation>
    </message>
    <message>
        <source>再生ヘッド位置に貼り付け</source>
        <translation>An Abspielposition einfügen</translation>
    </message>
    <message>
        <source>エフェクトのみをコピー</source>
        <translation>Nur Effekte kopieren</translation>
    </message>
    <message>
        <source>選択クリップへエフェクトのみ貼り付け</source>
        <translation>Nur Effekte in ausgewählte Clips einfügen</translation>
    </message>
    <message>
        <source>設定を保存できませんでした。</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>・</source>
        <translation>, </translation>
    </message>
    <message>
        <source>エフェクトをコピーするクリップを選択してください。</source>
        <translation>Wählen Sie einen Clip aus, dessen Effekte kopiert werden sollen.</translation>
    </message>
    <message>
        <source>選択クリップには指定したエフェクトがありません。</source>
        <translation>Der ausgewählte Clip hat den angegebenen Effekt nicht.</translation>
    </message>
    <message>
        <source>「{0}」の{1}をコピーしました。</source>
        <translation>{1} von „{0}“ kopiert.</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraエフェクトがありません。</source>
        <translation>Es gibt keine Velmora-Effekte zum Einfügen.</translation>
    </message>
    <message>
        <source>クリップボードに指定したエフェクトがありません。</source>
        <translation>Die Zwischenablage enthält den angegebenen Effekt nicht.</translation>
    </message>
    <message>
        <source>エフェクトの貼り付け先クリップを選択してください。</source>
        <translation>Wählen Sie die Clips aus, in die die Effekte eingefügt werden sollen.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して貼り付けます。</source>
        <translation>Einfügen ohne die {0} gesperrten Clips.</translation>
    </message>
    <message>
        <source>{0}クリップへ{1}を貼り付け</source>
        <translation>{1} in {0} Clips einfügen</translation>
    </message>
    <message>
        <source>{0}クリップへ{1}を貼り付けました。</source>
        <translation>{1} in {0} Clips eingefügt.</translation>
    </message>
    <message>
        <source>選択クリップに適用できるエフェクトがないか、設定値がすでに同じです。</source>
        <translation>Kein Effekt passt zu den ausgewählten Clips, oder die Einstellungen sind bereits gleich.</translation>
    </message>
    <message>
        <source>エフェクトプリセット</source>
        <translation>Effektvorlage</translation>
    </message>
    <message>
        <source>適用可能なエフェクト設定がありません。</source>
        <translation>Es gibt keine anwendbaren Effekteinstellungen.</translation>
    </message>
    <message>
        <source>プリセットの適用先クリップを選択してください。</source>
        <translation>Wählen Sie die Clips aus, auf die die Vorlage angewendet werden soll.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して適用します。</source>
        <translation>Anwenden ohne die {0} gesperrten Clips.</translation>
    </message>
    <message>
        <source>{0}クリップへエフェクトプリセット「{1}」を適用</source>
        <translation>Effektvorlage „{1}“ auf {0} Clips anwenden</translation>
    </message>
    <message>
        <source>{0}クリップへエフェクトプリセット「{1}」を適用しました。</source>
        <translation>Effektvorlage „{1}“ auf {0} Clips angewendet.</translation>
    </message>
    <message>
        <source>選択クリップに適用できる設定がないか、設定値がすでに同じです。</source>
        <translation>Keine Einstellung passt zu den ausgewählten Clips, oder die Einstellungen sind bereits gleich.</translation>
    </message>
    <message>
        <source>プリセットにするクリップを選択してください。</source>
        <translation>Wählen Sie einen Clip aus, aus dem eine Vorlage werden soll.</translation>
    </message>
    <message>
        <source>選択クリップには保存可能なエフェクトがありません。</source>
        <translation>Der ausgewählte Clip hat keine speicherbaren Effekte.</translation>
    </message>
    <message>
        <source>{0} エフェクト</source>
        <translation>{0} Effekte</translation>
    </message>
    <message>
        <source>エフェクトプリセットを保存</source>
        <translation>Effektvorlage speichern</translation>
    </message>
    <message>
        <source>エフェクトプリセットを上書き</source>
        <translation>Effektvorlage überschreiben</translation>
    </message>
    <message>
        <source>エフェクトプリセットを削除</source>
        <translation>Effektvorlage löschen</translation>
    </message>
    <message>
        <source>エフェクトプリセット「{0}」を保存しました（{1}）。</source>
        <translation>Effektvorlage „{0}“ gespeichert ({1}).</translation>
    </message>
    <message>
        <source>エフェクトプリセット「{0}」を削除しました。</source>
        <translation>Effektvorlage „{0}“ gelöscht.</translation>
    </message>
    <message>
        <source>基本変形（位置・サイズ・回転・反転・アンカー）</source>
        <translation>Grundtransformation (Position, Größe, Drehung, Spiegelung, Ankerpunkt)</translation>
    </message>
    <message>
        <source>図形スタイル</source>
        <translation>Formstil</translation>
    </message>
    <message>
        <source>不透明度・映像フェード</source>
        <translation>Deckkraft und Bildblenden</translation>
    </message>
    <message>
        <source>音量・音声フェード</source>
        <translation>Lautstärke und Tonblenden</translation>
    </message>
    <message>
        <source>色温度・色かぶり</source>
        <translation>Farbtemperatur und Tönung</translation>
    </message>
    <message>
        <source>選択項目を削除</source>
        <translation>Ausgewähltes Element löschen</translation>
    </message>
    <message>
        <source>タイムライン／再生</source>
        <translation>Zeitleiste / Wiedergabe</translation>
    </message>
    <message>
        <source>再生／一時停止</source>
        <translation>Wiedergabe / Pause</translation>
    </message>
    <message>
        <source>再生速度を下げる</source>
        <translation>Wiedergabegeschwindigkeit verringern</translation>
    </message>
    <message>
        <source>再生速度を上げる</source>
        <translation>Wiedergabegeschwindigkeit erhöhen</translation>
    </message>
    <message>
        <source>1フレーム戻る</source>
        <translation>1 Bild zurück</translation>
    </message>
    <message>
        <source>1フレーム進む</source>
        <translation>1 Bild vor</translation>
    </message>
    <message>
        <source>5フレーム戻る</source>
        <translation>5 Bilder zurück</translation>
    </message>
    <message>
        <source>5フレーム進む</source>
        <translation>5 Bilder vor</translation>
    </message>
    <message>
        <source>タイムラインの先頭へ移動</source>
        <translation>Zum Anfang der Zeitleiste</translation>
    </message>
    <message>
        <source>タイムラインの末尾へ移動</source>
        <translation>Zum Ende der Zeitleiste</translation>
    </message>
    <message>
        <source>前の編集点へ移動</source>
        <translation>Zum vorherigen Schnittpunkt</translation>
    </message>
    <message>
        <source>次の編集点へ移動</source>
        <translation>Zum nächsten Schnittpunkt</translation>
    </message>
    <message>
        <source>現在位置を開始点に設定</source>
        <translation>Aktuelle Position als Startpunkt setzen</translation>
    </message>
    <message>
        <source>現在位置を終了点に設定</source>
        <translation>Aktuelle Position als Endpunkt setzen</translation>
    </message>
    <message>
        <source>選択ツール</source>
        <translation>Auswahlwerkzeug</translation>
    </message>
    <message>
        <source>現在位置へマーカーを追加</source>
        <translation>Marker an aktueller Position hinzufügen</translation>
    </message>
    <message>
        <source>最寄りのマーカーを削除</source>
        <translation>Nächsten Marker löschen</translation>
    </message>
    <message>
        <source>再生ヘッドで選択を分割</source>
        <translation>Auswahl an Abspielposition teilen</translation>
    </message>
    <message>
        <source>再生ヘッドで全レイヤーを分割</source>
        <translation>Alle Ebenen an Abspielposition teilen</translation>
    </message>
    <message>
        <source>タイムラインを1段階拡大</source>
        <translation>Zeitleiste eine Stufe vergrößern</translation>
    </message>
    <message>
        <source>タイムラインを1段階縮小</source>
        <translation>Zeitleiste eine Stufe verkleinern</translation>
    </message>
    <message>
        <source>タイムライン全体を表示</source>
        <translation>Ganze Zeitleiste anzeigen</translation>
    </message>
    <message>
        <source>表示範囲を左へ移動</source>
        <translation>Ansicht nach links verschieben</translation>
    </message>
    <message>
        <source>表示範囲を右へ移動</source>
        <translation>Ansicht nach rechts verschieben</translation>
    </message>
    <message>
        <source>表示／選択</source>
        <translation>Ansicht / Auswahl</translation>
    </message>
    <message>
        <source>エフェクトを選択</source>
        <translation>Effekte auswählen</translation>
    </message>
    <message>
        <source>シーケンスを選択</source>
        <translation>Sequenz auswählen</translation>
    </message>
    <message>
        <source>レイヤーを選択</source>
        <translation>Ebenen auswählen</translation>
    </message>
    <message>
        <source>キューを選択</source>
        <translation>Warteschlange auswählen</translation>
    </message>
    <message>
        <source>選択中のマーカー名を変更</source>
        <translation>Ausgewählten Marker umbenennen</translation>
    </message>
    <message>
        <source>選択中のレイヤー名を変更</source>
        <translation>Ausgewählte Ebene umbenennen</translation>
    </message>
    <message>
        <source>場面別のキー操作</source>
        <translation>Tasten je nach Situation</translation>
    </message>
    <message>
        <source>現在時間欄の入力位置へ移動</source>
        <translation>Zur im Zeitfeld eingegebenen Zeit springen</translation>
    </message>
    <message>
        <source>クロップを確定</source>
        <translation>Zuschnitt bestätigen</translation>
    </message>
    <message>
        <source>クロップをキャンセル</source>
        <translation>Zuschnitt abbrechen</translation>
    </message>
    <message>
        <source>テキスト編集を確定</source>
        <translation>Textbearbeitung bestätigen</translation>
    </message>
    <message>
        <source>テキスト編集をキャンセル</source>
        <translation>Textbearbeitung abbrechen</translation>
    </message>
    <message>
        <source>タイムラインのマウス操作</source>
        <translation>Mausbedienung der Zeitleiste</translation>
    </message>
    <message>
        <source>ポインター位置を中心に拡大／縮小</source>
        <translation>Um den Mauszeiger vergrößern / verkleinern</translation>
    </message>
    <message>
        <source>表示範囲を左右へ移動</source>
        <translation>Ansicht nach links oder rechts verschieben</translation>
    </message>
    <message>
        <source>表示範囲をすばやく左右へ移動</source>
        <translation>Ansicht schnell nach links oder rechts verschieben</translation>
    </message>
    <message>
        <source>下部ナビゲーション上で段階ズーム</source>
        <translation>Stufenweiser Zoom über der unteren Navigation</translation>
    </message>
    <message>
        <source>下部ナビゲーション中央をドラッグして移動、両端をドラッグして拡大／縮小</source>
        <translation>Mitte der unteren Navigation ziehen zum Verschieben, Enden ziehen zum Zoomen</translation>
    </message>
    <message>
        <source>プレビューのマウス操作</source>
        <translation>Mausbedienung der Vorschau</translation>
    </message>
    <message>
        <source>プレビューを拡大／縮小</source>
        <translation>Vorschau vergrößern / verkleinern</translation>
    </message>
    <message>
        <source>拡大中のプレビュー表示位置を移動</source>
        <translation>Vergrößerte Vorschau verschieben</translation>
    </message>
    <message>
        <source>プレビュー表示位置を中央へ戻す</source>
        <translation>Vorschau wieder zentrieren</translation>
    </message>
    <message>
        <source>サポート・診断（性能計測ON時のみ）</source>
        <translation>Support und Diagnose (nur bei aktiver Leistungsmessung)</translation>
    </message>
    <message>
        <source>操作の引っかかりを記録（性能計測ON時）</source>
        <translation>Hänger bei der Bedienung festhalten (Leistungsmessung an)</translation>
    </message>
    <message>
        <source>{0}

プレビューとタイムラインを中心に構成した動画編集ツールです。</source>
        <translation>{0}

Ein Videoeditor rund um Vorschau und Zeitleiste.</translation>
    </message>
    <message>
        <source>ユーザープリセット</source>
        <translation>Benutzervorgaben</translation>
    </message>
    <message>
        <source>バックアップを書き出す…</source>
        <translation>Sicherung exportieren…</translation>
    </message>
    <message>
        <source>バックアップを読み込む…</source>
        <translation>Sicherung importieren…</translation>
    </message>
    <message>
        <source>現在の再生ヘッド位置の合成結果をPNGまたはJPEGで保存します</source>
        <translation>Speichert das zusammengesetzte Bild an der Abspielposition als PNG oder JPEG</translation>
    </message>
    <message>
        <source>選択中のクリップをクリップボードへ移し、タイムラインから削除します</source>
        <translation>Verschiebt die ausgewählten Clips in die Zwischenablage und entfernt sie aus der Zeitleiste</translation>
    </message>
    <message>
        <source>選択中のクリップを属性・キーフレーム・相対位置ごとコピーします</source>
        <translation>Kopiert die ausgewählten Clips mit Eigenschaften, Keyframes und relativen Positionen</translation>
    </message>
    <message>
        <source>コピーしたクリップ群の先頭を再生ヘッド位置に合わせて貼り付けます</source>
        <translation>Fügt die kopierten Clips mit ihrem Anfang an der Abspielposition ein</translation>
    </message>
    <message>
        <source>主選択クリップの基本変形・クロップ・4点変形・不透明度・音量・カラー調整・背景ぼかしをコピーします</source>
        <translation>Kopiert Transformation, Zuschnitt, Eckpunkte, Deckkraft, Lautstärke, Farbkorrektur und Hintergrundunschärfe des primär ausgewählten Clips</translation>
    </message>
    <message>
        <source>コピーしたエフェクトを選択中の全クリップへ貼り付けます</source>
        <translation>Fügt die kopierten Effekte in alle ausgewählten Clips ein</translation>
    </message>
    <message>
        <source>分割位置はクリップの内側に指定してください。</source>
        <translation>Setzen Sie den Schnittpunkt innerhalb des Clips.</translation>
    </message>
    <message>
        <source>クリップを分割</source>
        <translation>Clip teilen</translation>
    </message>
    <message>
        <source>{0}クリップを一括分割</source>
        <translation>{0} Clips teilen</translation>
    </message>
    <message>
        <source>クリップを分割しました：{0}</source>
        <translation>Clip geteilt: {0}</translation>
    </message>
    <message>
        <source>{0}クリップを {1} で分割しました。</source>
        <translation>{0} Clips bei {1} geteilt.</translation>
    </message>
    <message>
        <source>再生ヘッド位置を通るクリップがありません。</source>
        <translation>Kein Clip liegt unter dem Abspielkopf.</translation>
    </message>
    <message>
        <source>クリップ分割</source>
        <translation>Clip teilen</translation>
    </message>
    <message>
        <source>タイムライン上のクリップを選択してください。</source>
        <translation>Wählen Sie einen Clip in der Zeitleiste aus.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して削除します。</source>
        <translation>Löschen ohne die {0} Clips auf gesperrten Ebenen.</translation>
    </message>
    <message>
        <source>{0}クリップを削除</source>
        <translation>{0} Clips löschen</translation>
    </message>
    <message>
        <source>レイヤーを削除</source>
        <translation>Ebene löschen</translation>
    </message>
    <message>
        <source>レイヤーを削除（素材 {0}件を含む）</source>
        <translation>Ebene löschen (mit {0} Elementen)</translation>
    </message>
    <message>
        <source>レイヤー「{0}」と、その中の素材 {1}件を削除します。
よろしいですか？</source>
        <translation>Die Ebene „{0}“ und ihre {1} Elemente werden gelöscht.
Fortfahren?</translation>
    </message>
    <message>
        <source>タイムライン上でレイヤーをドラッグ並べ替え</source>
        <translation>Ebenen in der Zeitleiste per Ziehen umordnen</translation>
    </message>
    <message>
        <source>レイヤーパネルでレイヤー順を変更</source>
        <translation>Ebenenreihenfolge im Ebenenbereich ändern</translation>
    </message>
    <message>
        <source>ロック中のレイヤーがあるため、レイヤー順の変更を中止しました。</source>
        <translation>Die Ebenenreihenfolge wurde nicht geändert, da eine Ebene gesperrt ist.</translation>
    </message>
    <message>
        <source>レイヤーの音声を切替</source>
        <translation>Ebenenton umschalten</translation>
    </message>
    <message>
        <source>レイヤー内の全クリップ音声をON</source>
        <translation>Ton aller Clips der Ebene einschalten</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>ペースト</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>すべて</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>エフェクトをコピー</source>
        <translation>Effekte kopieren</translation>
    </message>
    <message>
        <source>エフェクトを貼り付け</source>
        <translation>Effekte einfügen</translation>
    </message>
    <message>
        <source>図形設定を開く</source>
        <translation>Formeinstellungen öffnen</translation>
    </message>
    <message>
        <source>グリーンをキー色に設定</source>
        <translation>Grün als Keyfarbe verwenden</translation>
    </message>
    <message>
        <source>ブルーをキー色に設定</source>
        <translation>Blau als Keyfarbe verwenden</translation>
    </message>
    <message>
        <source>カスタム色を選択…</source>
        <translation>Eigene Farbe wählen…</translation>
    </message>
    <message>
        <source>詳細設定</source>
        <translation>Erweiterte Einstellungen</translation>
    </message>
    <message>
        <source>回転・反転</source>
        <translation>Drehen / Spiegeln</translation>
    </message>
    <message>
        <source>左へ90°回転</source>
        <translation>90° nach links drehen</translation>
    </message>
    <message>
        <source>右へ90°回転</source>
        <translation>90° nach rechts drehen</translation>
    </message>
    <message>
        <source>アンカーポイントを中央に戻す</source>
        <translation>Ankerpunkt auf Mitte zurücksetzen</translation>
    </message>
    <message>
        <source>写真モーションを解除</source>
        <translation>Fotobewegung entfernen</translation>
    </message>
    <message>
        <source>写真のズーム・パン（Ken Burns）</source>
        <translation>Foto-Zoom und -Schwenk (Ken Burns)</translation>
    </message>
    <message>
        <source>ターゲットレイヤーに設定</source>
        <translation>Als Zielebene festlegen</translation>
    </message>
    <message>
        <source>このレイヤー内の音声をすべてON（{0}件）</source>
        <translation>Gesamten Ton dieser Ebene einschalten ({0})</translation>
    </message>
    <message>
        <source>レイヤーの{0}を切り替えました。</source>
        <translation>Ebene: {0} umgeschaltet.</translation>
    </message>
    <message>
        <source>レイヤーの映像を切替</source>
        <translation>Ebenenbild umschalten</translation>
    </message>
    <message>
        <source>レイヤー「{0}」の音声と波形を{1}件復帰しました。</source>
        <translation>Ton und Wellenformen von {1} Clips auf Ebene „{0}“ wiederhergestellt.</translation>
    </message>
    <message>
        <source>レイヤーの音声を切り替えました。</source>
        <translation>Ebenenton umgeschaltet.</translation>
    </message>
    <message>
        <source>レイヤー「{0}」にある{1}件のクリップ音声をすべてONにします。
よろしいですか？</source>
        <translation>Der Ton aller {1} Clips auf Ebene „{0}“ wird eingeschaltet.
Fortfahren?</translation>
    </message>
    <message>
        <source>レイヤー「{0}」では、音声のある{1}件のクリップがすべて個別にOFFです。</source>
        <translation>Auf Ebene „{0}“ ist der Ton aller {1} Clips mit Ton einzeln ausgeschaltet.</translation>
    </message>
    <message>
        <source>旧バージョンでレイヤー全体をOFFにした設定が残っている可能性があります。
音声と波形をまとめて復帰する場合は、全クリップの音声をONにしてください。</source>
        <translation>Dies stammt möglicherweise von einer in einer älteren Version ausgeschalteten Ebene.
Um Ton und Wellenformen gemeinsam wiederherzustellen, schalten Sie den Ton aller Clips ein.</translation>
    </message>
    <message>
        <source>全クリップの音声をON</source>
        <translation>Ton aller Clips einschalten</translation>
    </message>
    <message>
        <source>個別設定を保持してレイヤーだけON</source>
        <translation>Clip-Einstellungen behalten, nur Ebene einschalten</translation>
    </message>
    <message>
        <source>{0}：長押しで切替。端／再生ヘッドへ吸着し、Altで一時解除します。</source>
        <translation>{0}: Gedrückt halten zum Wechseln. Rastet an Kanten und Abspielkopf ein; Alt hebt dies auf.</translation>
    </message>
    <message>
        <source>選択ツール：再生ヘッドもクリップ端へ吸着します。</source>
        <translation>Auswahlwerkzeug: Auch der Abspielkopf rastet an Clipkanten ein.</translation>
    </message>
    <message>
        <source>（C）
長押し：通常カット／全レイヤーカットを選択</source>
        <translation> (C)
Gedrückt halten: Einzel- oder Alle-Ebenen-Schnitt wählen</translation>
    </message>
    <message>
        <source>テキスト書式をコピー</source>
        <translation>Textformat kopieren</translation>
    </message>
    <message>
        <source>主選択テキストのフォント・文字サイズ・文字色・背景・揃えだけをコピーします</source>
        <translation>Kopiert nur Schrift, Größe, Farbe, Hintergrund und Ausrichtung des primär ausgewählten Texts</translation>
    </message>
    <message>
        <source>選択テキストへ書式を貼り付け</source>
        <translation>Format in ausgewählten Text einfügen</translation>
    </message>
    <message>
        <source>コピーした書式を選択中の全テキストクリップへ1回のUndo履歴として貼り付けます</source>
        <translation>Fügt das kopierte Format in alle ausgewählten Textclips als ein Rückgängig-Schritt ein</translation>
    </message>
    <message>
        <source>クリップのリップル削除（一時停止中）</source>
        <translation>Clips mit Lückenschluss löschen (ausgesetzt)</translation>
    </message>
    <message>
        <source>安全性を優先し、クリップ選択からのリップル削除は一時停止しています。空白上の右クリックをご利用ください。</source>
        <translation>Aus Sicherheitsgründen ist das Löschen mit Lückenschluss aus einer Clipauswahl ausgesetzt. Klicken Sie stattdessen mit der rechten Maustaste auf eine Lücke.</translation>
    </message>
    <message>
        <source>動画を末尾に連結…</source>
        <translation>Video am Ende anfügen…</translation>
    </message>
    <message>
        <source>音声を追加…</source>
        <translation>Audio hinzufügen…</translation>
    </message>
    <message>
        <source>テキストを追加</source>
        <translation>Text hinzufügen</translation>
    </message>
    <message>
        <source>カラーマットを追加</source>
        <translation>Farbfläche hinzufügen</translation>
    </message>
    <message>
        <source>図形を追加</source>
        <translation>Form hinzufügen</translation>
    </message>
    <message>
        <source>選択クリップを削除</source>
        <translation>Ausgewählte Clips löschen</translation>
    </message>
    <message>
        <source>選択したオフライン素材を再リンク…</source>
        <translation>Ausgewählte Offline-Medien neu verknüpfen…</translation>
    </message>
    <message>
        <source>フォルダーからオフライン素材を検索・一括再リンク…</source>
        <translation>Ordner nach Offline-Medien durchsuchen und alle neu verknüpfen…</translation>
    </message>
    <message>
        <source>選択素材をキャンバスにフィット</source>
        <translation>Ausgewählte Medien an Leinwand anpassen</translation>
    </message>
    <message>
        <source>クロップをリセット</source>
        <translation>Zuschnitt zurücksetzen</translation>
    </message>
    <message>
        <source>4点変形をリセット</source>
        <translation>Eckpunkte zurücksetzen</translation>
    </message>
    <message>
        <source>シーケンス設定を選択</source>
        <translation>Sequenzeinstellungen auswählen</translation>
    </message>
    <message>
        <source>キャンバス設定を選択</source>
        <translation>Leinwandeinstellungen auswählen</translation>
    </message>
    <message>
        <source>フレームレート／タイムコードを選択</source>
        <translation>Bildrate / Timecode auswählen</translation>
    </message>
    <message>
        <source>レイヤーを追加</source>
        <translation>Ebene hinzufügen</translation>
    </message>
    <message>
        <source>ワークスペース</source>
        <translation>Arbeitsbereich</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>書き出し設定…</source>
        <translation>Exporteinstellungen…</translation>
    </message>
    <message>
        <source>キューの書き出し設定…</source>
        <translation>Exporteinstellungen der Warteschlange…</translation>
    </message>
    <message>
        <source>キューを空にする</source>
        <translation>Warteschlange leeren</translation>
    </message>
    <message>
        <source>クイックスタート</source>
        <translation>Schnellstart</translation>
    </message>
    <message>
        <source>ショートカット一覧</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>公式の使い方ページ</source>
        <translation>Offizielle Anleitung</translation>
    </message>
    <message>
        <source>サポートページ</source>
        <translation>Supportseite</translation>
    </message>
    <message>
        <source>ストレージ使用量と整理…</source>
        <translation>Speichernutzung und Bereinigung…</translation>
    </message>
    <message>
        <source>現在のセッションログを開く</source>
        <translation>Aktuelles Sitzungsprotokoll öffnen</translation>
    </message>
    <message>
        <source>診断情報をコピー</source>
        <translation>Diagnoseinformationen kopieren</translation>
    </message>
    <message>
        <source>更新を確認…</source>
        <translation>Nach Updates suchen…</translation>
    </message>
    <message>
        <source>更新確認の設定…</source>
        <translation>Einstellungen der Update-Suche…</translation>
    </message>
    <message>
        <source>起動時に更新を確認</source>
        <translation>Beim Start nach Updates suchen</translation>
    </message>
    <message>
        <source>.velprjをVelmoraへ関連付ける…</source>
        <translation>.velprj mit Velmora verknüpfen…</translation>
    </message>
    <message>
        <source>.velprjの関連付けを解除…</source>
        <translation>Verknüpfung von .velprj aufheben…</translation>
    </message>
    <message>
        <source>Velmoraについて</source>
        <translation>Über Velmora</translation>
    </message>
    <message>
        <source>・{0}</source>
        <translation>• {0}</translation>
    </message>
    <message>
        <source>不正な予定フレームレートです: {0}</source>
        <translation>Ungültige erwartete Bildrate: {0}</translation>
    </message>
    <message>
        <source>予定フレームレートは正の値である必要があります: {0}</source>
        <translation>Die erwartete Bildrate muss positiv sein: {0}</translation>
    </message>
    <message>
        <source>ffprobe JSONのルートがオブジェクトではありません</source>
        <translation>Die Wurzel des ffprobe-JSON ist kein Objekt</translation>
    </message>
    <message>
        <source>ffprobe JSONにコンテナ情報がありません</source>
        <translation>Das ffprobe-JSON enthält keine Container-Angaben</translation>
    </message>
    <message>
        <source>コンテナ形式を取得できません</source>
        <translation>Das Containerformat kann nicht ermittelt werden</translation>
    </message>
    <message>
        <source>ffprobe JSONにストリーム情報がありません</source>
        <translation>Das ffprobe-JSON enthält keine Stream-Angaben</translation>
    </message>
    <message>
        <source>ストリーム番号を取得できません</source>
        <translation>Die Stream-Nummer kann nicht ermittelt werden</translation>
    </message>
    <message>
        <source>ストリーム{0}のcodec/time_baseを取得できません</source>
        <translation>codec/time_base von Stream {0} kann nicht ermittelt werden</translation>
    </message>
    <message>
        <source>映像ストリーム{0}のpix_fmtを取得できません</source>
        <translation>pix_fmt von Videostream {0} kann nicht ermittelt werden</translation>
    </message>
    <message>
        <source>映像ストリームを取得できません</source>
        <translation>Kein Videostream gefunden</translation>
    </message>
    <message>
        <source>チャンク互換性を検査するffprobeが設定されていません。</source>
        <translation>Für die Prüfung der Abschnitte ist kein ffprobe eingerichtet.</translation>
    </message>
    <message>
        <source>チャンクの互換性検査に失敗しました: {0}</source>
        <translation>Die Prüfung der Abschnitte ist fehlgeschlagen: {0}</translation>
    </message>
    <message>
        <source>ffprobeがチャンクを確認できませんでした。</source>
        <translation>ffprobe konnte die Datei nicht lesen.</translation>
    </message>
    <message>
        <source>コンテナのstart_timeを取得できません</source>
        <translation>start_time des Containers kann nicht ermittelt werden</translation>
    </message>
    <message>
        <source>コンテナstart_time: {0}ms (許容 ±{1}ms)</source>
        <translation>Container start_time: {0}ms (zulässig ±{1}ms)</translation>
    </message>
    <message>
        <source>コンテナのdurationを取得できません</source>
        <translation>duration des Containers kann nicht ermittelt werden</translation>
    </message>
    <message>
        <source>コンテナduration: 予定{0}ms / 実際{1}ms (許容 ±{2}ms)</source>
        <translation>Container-Dauer: erwartet {0}ms / tatsächlich {1}ms (zulässig ±{2}ms)</translation>
    </message>
    <message>
        <source>{0}ストリーム{1}</source>
        <translation>{0}-Stream {1}</translation>
    </message>
    <message>
        <source>{0}のstart_timeを取得できません</source>
        <translation>start_time von {0} kann nicht ermittelt werden</translation>
    </message>
    <message>
        <source>{0} start_time: {1}ms (許容 ±{2}ms)</source>
        <translation>{0} start_time: {1}ms (zulässig ±{2}ms)</translation>
    </message>
    <message>
        <source>{0}のdurationを取得できません</source>
        <translation>Dauer von {0} kann nicht ermittelt werden</translation>
    </message>
    <message>
        <source>{0} duration: 予定{1}ms / 実際{2}ms (許容 ±{3}ms)</source>
        <translation>{0} Dauer: erwartet {1}ms / tatsächlich {2}ms (zulässig ±{3}ms)</translation>
    </message>
    <message>
        <source>{0}ストリームがありません</source>
        <translation>Kein {0}-Stream vorhanden</translation>
    </message>
    <message>
        <source>映像</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>音声</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>長さ検査: {0} / 許容 ±{1}ms</source>
        <translation>Längenprüfung: {0} / zulässig ±{1}ms</translation>
    </message>
    <message>
        <source>コンテナ: 予定 {0} / 実際 {1}</source>
        <translation>Container: erwartet {0} / tatsächlich {1}</translation>
    </message>
    <message>
        <source>拡張子: 予定 {0} / 実際 {1}</source>
        <translation>Dateiendung: erwartet {0} / tatsächlich {1}</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>映像コーデック</source>
        <translation>Videocodec</translation>
    </message>
    <message>
        <source>音声コーデック</source>
        <translation>Audiocodec</translation>
    </message>
    <message>
        <source>ピクセル形式</source>
        <translation>Pixelformat</translation>
    </message>
    <message>
        <source>{0}: 予定 {1} / 実際 {2}</source>
        <translation>{0}: erwartet {1} / tatsächlich {2}</translation>
    </message>
    <message>
        <source>フレームレート: 検証する映像ストリームがありません</source>
        <translation>Bildrate: kein Videostream zum Prüfen</translation>
    </message>
    <message>
        <source>フレームレート（映像{0}）: 予定 {1} / 実際 avg_frame_rate={2}</source>
        <translation>Bildrate (Video {0}): erwartet {1} / tatsächlich avg_frame_rate={2}</translation>
    </message>
    <message>
        <source>フレームレート（映像{0}）: 予定 {1} / 実際 {2} / 許容 ±{3} fps</source>
        <translation>Bildrate (Video {0}): erwartet {1} / tatsächlich {2} / zulässig ±{3} fps</translation>
    </message>
    <message>
        <source>書き出し後のプロファイル検査で不一致を検出しました。</source>
        <translation>Die Profilprüfung nach dem Export hat Abweichungen gefunden.</translation>
    </message>
    <message>
        <source>書き出し後のプロファイル検査に失敗しました: {0}</source>
        <translation>Die Profilprüfung nach dem Export ist fehlgeschlagen: {0}</translation>
    </message>
    <message>
        <source>ffprobeが出力形式を確認できませんでした。</source>
        <translation>ffprobe konnte das Ausgabeformat nicht prüfen.</translation>
    </message>
    <message>
        <source>プロファイル検査: </source>
        <translation>Profilprüfung: </translation>
    </message>
    <message>
        <source>書き出しプロファイルを検証するffprobeが設定されていません。</source>
        <translation>Für die Prüfung des Exportprofils ist kein ffprobe eingerichtet.</translation>
    </message>
    <message>
        <source>書き出し完了ファイルが見つからないため、保存先を変更しませんでした。</source>
        <translation>Die fertige Exportdatei wurde nicht gefunden; das Ziel wurde nicht verändert.</translation>
    </message>
    <message>
        <source>書き出し完了ファイルを保存先へ確定できませんでした。既存のファイルは変更していません。</source>
        <translation>Die Exportdatei konnte nicht am Ziel abgelegt werden. Die vorhandene Datei ist unverändert.</translation>
    </message>
    <message>
        <source>デコード経路: {0}</source>
        <translation>Decodierpfad: {0}</translation>
    </message>
    <message>
        <source>書き出し後の長さ検査に失敗しました: {0}</source>
        <translation>Die Längenprüfung nach dem Export ist fehlgeschlagen: {0}</translation>
    </message>
    <message>
        <source>書き出し後の長さ検査で不一致を検出しました。</source>
        <translation>Die Längenprüfung nach dem Export hat Abweichungen gefunden.</translation>
    </message>
    <message>
        <source>不完全な動画として扱い、設定または素材のタイムスタンプを確認してください。</source>
        <translation>Das Video gilt als unvollständig. Bitte prüfen Sie die Einstellungen oder die Zeitstempel der Quellen.</translation>
    </message>
    <message>
        <source>全映像・音声検査の進捗停止を検出したため、1回だけ再試行します。</source>
        <translation>Die vollständige Video- und Audioprüfung kommt nicht voran; sie wird einmal wiederholt.</translation>
    </message>
    <message>
        <source>全映像・音声検査の進捗停止が再試行後も続きました。</source>
        <translation>Die vollständige Video- und Audioprüfung kam auch nach der Wiederholung nicht voran.</translation>
    </message>
    <message>
        <source>書き出しファイルの検査をキャンセルしました。</source>
        <translation>Die Prüfung der Exportdatei wurde abgebrochen.</translation>
    </message>
    <message>
        <source>FFmpeg終了コード: {0}</source>
        <translation>FFmpeg-Exitcode: {0}</translation>
    </message>
    <message>
        <source>書き出しファイルの全映像・音声検査に失敗しました。不完全な出力ファイルは削除します。</source>
        <translation>Die vollständige Video- und Audioprüfung der Exportdatei ist fehlgeschlagen. Die unvollständige Datei wird gelöscht.</translation>
    </message>
    <message>
        <source>全映像・音声検査: 完了（{0}秒）</source>
        <translation>Vollständige Video- und Audioprüfung: abgeschlossen ({0} s)</translation>
    </message>
    <message>
        <source>書き出しコマンドの保存先を安全な一時ファイルへ切り替えられませんでした。</source>
        <translation>Das Ziel des Exportbefehls konnte nicht auf eine sichere temporäre Datei umgestellt werden.</translation>
    </message>
    <message>
        <source>{0}で失敗したため、{1}で自動再試行します。</source>
        <translation>{0} ist fehlgeschlagen; automatischer neuer Versuch mit {1}.</translation>
    </message>
    <message>
        <source>{0}の進捗停止を検出しました。同じ処理を1回だけ再試行します。</source>
        <translation>{0} kommt nicht voran. Der Vorgang wird einmal wiederholt.</translation>
    </message>
    <message>
        <source>{0} (進捗停止後の再試行 1/1)</source>
        <translation>{0} (Wiederholung nach Stillstand 1/1)</translation>
    </message>
    <message>
        <source>FFmpegの進捗停止が1回の再試行後も続いたため、書き出しを中止しました。</source>
        <translation>FFmpeg kam auch nach einer Wiederholung nicht voran; der Export wurde abgebrochen.</translation>
    </message>
    <message>
        <source>FFmpegを停止できなかったため、書き出しを中止しました。</source>
        <translation>FFmpeg konnte nicht beendet werden, daher wurde der Export abgebrochen.</translation>
    </message>
    <message>
        <source>FFmpegが終了コード{0}で終了しました。</source>
        <translation>FFmpeg wurde mit Exitcode {0} beendet.</translation>
    </message>
    <message>
        <source>この書き出しは色調補正／背景ぼかし／ドロップシャドウのFFmpegフィルターが同時に多数生成され、安全メモリ上限を超えます。</source>
        <translation>Dieser Export erzeugt gleichzeitig zu viele FFmpeg-Filter für Farbkorrektur, Hintergrundunschärfe und Schlagschatten und überschreitet die sichere Speichergrenze.</translation>
    </message>
    <message>
        <source>色調補正: {0} ノード</source>
        <translation>Farbkorrektur: {0} Knoten</translation>
    </message>
    <message>
        <source>ぼかし系エフェクト: {0} ノード</source>
        <translation>Unschärfe-Effekte: {0} Knoten</translation>
    </message>
    <message>
        <source>安全側推定: {0} MiB （上限 1024 MiB）</source>
        <translation>Vorsichtige Schätzung: {0} MiB (Grenze 1024 MiB)</translation>
    </message>
    <message>
        <source>OSの応答停止を防ぐため開始しませんでした。書き出し範囲を分けるか、該当エフェクトを減らしてください。</source>
        <translation>Um ein Einfrieren des Systems zu vermeiden, wurde nicht gestartet. Teilen Sie den Exportbereich auf oder verringern Sie diese Effekte.</translation>
    </message>
    <message>
        <source>フィルタースクリプトを書き込めませんでした: {0}</source>
        <translation>Das Filterskript konnte nicht geschrieben werden: {0}</translation>
    </message>
    <message>
        <source>書き出しに必要なシーケンス情報がありません。</source>
        <translation>Die für den Export nötigen Sequenzangaben fehlen.</translation>
    </message>
    <message>
        <source>書き出す素材がありません。</source>
        <translation>Es gibt nichts zu exportieren.</translation>
    </message>
    <message>
        <source>書き出し形式とエンコーダーの固定計画が一致しません。</source>
        <translation>Exportformat und festgelegter Encoder-Plan passen nicht zusammen.</translation>
    </message>
    <message>
        <source>書き出し範囲が1フレーム未満です。範囲を1フレーム以上に広げてください。</source>
        <translation>Der Exportbereich ist kürzer als ein Bild. Erweitern Sie ihn auf mindestens ein Bild.</translation>
    </message>
    <message>
        <source>プロジェクトが変更されたため、書き出しを中止しました。</source>
        <translation>Das Projekt wurde gewechselt; der Export wurde abgebrochen.</translation>
    </message>
    <message>
        <source>書き出す素材ファイルを読み込めません: {0}</source>
        <translation>Die Quelldatei kann nicht gelesen werden: {0}</translation>
    </message>
    <message>
        <source>書き出し先フォルダーのパスに制御文字が含まれているため、書き出せません。</source>
        <translation>Der Pfad des Zielordners enthält ein Steuerzeichen; der Export ist nicht möglich.</translation>
    </message>
    <message>
        <source>回転するテキストの描画領域が大きすぎます。枠のサイズを調整してください。</source>
        <translation>Der Zeichenbereich des gedrehten Texts ist zu groß. Passen Sie die Rahmengröße an.</translation>
    </message>
    <message>
        <source>書き出しをキャンセルしました。</source>
        <translation>Der Export wurde abgebrochen.</translation>
    </message>
    <message>
        <source>映像ストリーム数が1ではありません: {0}</source>
        <translation>Die Anzahl der Videostreams ist nicht 1: {0}</translation>
    </message>
    <message>
        <source>映像フレーム数の検査結果がチャンク数と一致しません: {0}/{1}</source>
        <translation>Die Ergebnisse der Videobildzählung stimmen nicht mit der Anzahl der Abschnitte überein: {0}/{1}</translation>
    </message>
    <message>
        <source>映像concatリストを読み込めません: {0}</source>
        <translation>Die Video-Concat-Liste kann nicht gelesen werden: {0}</translation>
    </message>
    <message>
        <source>映像concatリストを更新できません: {0}</source>
        <translation>Die Video-Concat-Liste kann nicht aktualisiert werden: {0}</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式のconcat入力数が2ではありません: {0}</source>
        <translation>Die MP4-Audio-Sidecar-Methode hat nicht 2 Concat-Eingaben: {0}</translation>
    </message>
    <message>
        <source>映像concatリストが不明です。</source>
        <translation>Die Video-Concat-Liste ist unbekannt.</translation>
    </message>
    <message>
        <source>ffprobeのextradataを16進データとして解釈できません</source>
        <translation>Die extradata von ffprobe können nicht als Hexadezimaldaten gelesen werden</translation>
    </message>
    <message>
        <source>concat demuxerの-iに入力パスがありません</source>
        <translation>Beim -i des Concat-Demuxers fehlt der Eingabepfad</translation>
    </message>
    <message>
        <source>concat demuxerの入力リストを特定できません</source>
        <translation>Die Eingabeliste des Concat-Demuxers kann nicht ermittelt werden</translation>
    </message>
    <message>
        <source>concat demuxerの入力リストが絶対パスではありません</source>
        <translation>Die Eingabeliste des Concat-Demuxers ist kein absoluter Pfad</translation>
    </message>
    <message>
        <source>ffprobeから有効な映像nb_framesを取得できません</source>
        <translation>Von ffprobe ist kein gültiger nb_frames-Wert des Videos zu erhalten</translation>
    </message>
    <message>
        <source>映像フレーム数から長さを求めるフレームレートが不正です</source>
        <translation>Die Bildrate zur Berechnung der Länge aus der Videobildanzahl ist ungültig</translation>
    </message>
    <message>
        <source>映像concatリストを確認できません</source>
        <translation>Die Video-Concat-Liste kann nicht gefunden werden</translation>
    </message>
    <message>
        <source>チャンク出力パスが設定されていません</source>
        <translation>Ein Ausgabepfad eines Abschnitts ist nicht festgelegt</translation>
    </message>
    <message>
        <source>映像concatリストが検査済みチャンクの並びと一致しないため書き換えません</source>
        <translation>Die Video-Concat-Liste stimmt nicht mit den geprüften Abschnitten überein und wird daher nicht neu geschrieben</translation>
    </message>
    <message>
        <source>映像フレーム数が不正です</source>
        <translation>Die Videobildanzahl ist ungültig</translation>
    </message>
    <message>
        <source>映像フレーム数から算出したチャンク長が不正です</source>
        <translation>Die aus der Videobildanzahl berechnete Abschnittslänge ist ungültig</translation>
    </message>
    <message>
        <source>MP4音声sidecarの設定が一部のチャンクにしかありません</source>
        <translation>Nur einige Abschnitte haben eine MP4-Audio-Sidecar-Datei</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の出力コンテナがMP4ではありません</source>
        <translation>Der Ausgabecontainer der MP4-Audio-Sidecar-Methode ist nicht MP4</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終音声がAACではありません</source>
        <translation>Der endgültige Ton der MP4-Audio-Sidecar-Methode ist nicht AAC</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終映像がstream-copyではありません</source>
        <translation>Das endgültige Video der MP4-Audio-Sidecar-Methode ist keine Stream-Kopie</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終音声コマンドがAACではありません</source>
        <translation>Der endgültige Audiobefehl der MP4-Audio-Sidecar-Methode ist nicht AAC</translation>
    </message>
    <message>
        <source>MP4の映像と音声が同じconcatリストを参照しています</source>
        <translation>MP4-Video und -Ton verweisen auf dieselbe Concat-Liste</translation>
    </message>
    <message>
        <source>予定フレームレートが設定されていません。</source>
        <translation>Die geplante Bildrate ist nicht festgelegt.</translation>
    </message>
    <message>
        <source>チャンクの互換性を確認するffprobeが設定されていないため、安全な最終結合を開始できません。</source>
        <translation>ffprobe zur Prüfung der Abschnittskompatibilität ist nicht eingerichtet, daher kann das sichere abschließende Zusammenfügen nicht beginnen.</translation>
    </message>
    <message>
        <source>チャンク {0}/{1}</source>
        <translation>Abschnitt {0}/{1}</translation>
    </message>
    <message>
        <source>ハードウェアデコードを外し、同じチャンクを再試行します。</source>
        <translation>Derselbe Abschnitt wird ohne Hardware-Dekodierung erneut versucht.</translation>
    </message>
    <message>
        <source>{0}の進捗停止を検出しました。チャンク {1} を1回だけ再試行します。</source>
        <translation>{0} kommt nicht voran. Abschnitt {1} wird einmal wiederholt.</translation>
    </message>
    <message>
        <source>{0}（進捗停止後の再試行 1/1）</source>
        <translation>{0} (Wiederholung nach Stillstand 1/1)</translation>
    </message>
    <message>
        <source>FFmpegの進捗停止が1回の再試行後も続いたため、チャンク {0}/{1} を中止しました。</source>
        <translation>FFmpeg kam auch nach einer Wiederholung nicht voran, daher wurde Abschnitt {0}/{1} abgebrochen.</translation>
    </message>
    <message>
        <source>エンコーダーのメモリ確保失敗を検出しました。チャンクだけを再起動します。</source>
        <translation>Der Encoder konnte keinen Speicher reservieren. Nur der Abschnitt wird neu gestartet.</translation>
    </message>
    <message>
        <source>長時間安定モードのチャンク {0}/{1} で失敗しました。

{2}</source>
        <translation>Der stabile Modus für lange Exporte ist bei Abschnitt {0}/{1} fehlgeschlagen.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の出力ファイルを確認できません。</source>
        <translation>Die Ausgabedatei von Abschnitt {0}/{1} kann nicht geprüft werden.</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の音声sidecarを確認できません。</source>
        <translation>Die Audio-Sidecar-Datei von Abschnitt {0}/{1} kann nicht geprüft werden.</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の互換性を確認できませんでした。

{2}</source>
        <translation>Die Kompatibilität von Abschnitt {0}/{1} konnte nicht geprüft werden.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} のフレームレートが予定と一致しません。
映像の速度または音声同期が崩れる可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>Die Bildrate von Abschnitt {0}/{1} entspricht nicht der Planung.
Videogeschwindigkeit oder Audiosynchronität könnten gestört werden, daher wird das abschließende Zusammenfügen nicht gestartet.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の映像フレーム数を確認できません。
コンテナ音声の長さで映像の結合位置がずれる可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>Die Anzahl der Videobilder von Abschnitt {0}/{1} kann nicht geprüft werden.
Die Länge des Container-Audios könnte die Verbindungsstellen des Videos verschieben, daher wird das abschließende Zusammenfügen nicht gestartet.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の長さまたは開始位置が予定と一致しません。
破損の可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>Länge oder Startposition von Abschnitt {0}/{1} entspricht nicht der Planung.
Er ist möglicherweise beschädigt, daher wird das abschließende Zusammenfügen nicht gestartet.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の映像・音声形式が先頭チャンクと一致しません。
破損の可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>Das Video-/Audioformat von Abschnitt {0}/{1} entspricht nicht dem des ersten Abschnitts.
Er ist möglicherweise beschädigt, daher wird das abschließende Zusammenfügen nicht gestartet.

{2}</translation>
    </message>
    <message>
        <source>検査済みチャンクの合計時間が書き出し予定時間と一致しません。
予定: {0} / チャンク合計: {1} / 許容: ±{2}ms
不完全な動画になる可能性があるため、最終結合は開始しません。</source>
        <translation>Die Gesamtdauer der geprüften Abschnitte entspricht nicht der geplanten Exportdauer.
Geplant: {0} / Summe der Abschnitte: {1} / Toleranz: ±{2}ms
Das Video könnte unvollständig werden, daher wird das abschließende Zusammenfügen nicht gestartet.</translation>
    </message>
    <message>
        <source>MP4映像concatの予定フレームレートが不明です。</source>
        <translation>Die geplante Bildrate für das MP4-Video-Concat ist unbekannt.</translation>
    </message>
    <message>
        <source>分割ファイルを最終出力へ結合しています。</source>
        <translation>Die Abschnittsdateien werden zur endgültigen Ausgabe zusammengefügt.</translation>
    </message>
    <message>
        <source>最終結合の進捗停止を検出したため、1回だけ再試行します。</source>
        <translation>Das abschließende Zusammenfügen kommt nicht voran; es wird einmal wiederholt.</translation>
    </message>
    <message>
        <source>最終結合の進捗停止が1回の再試行後も続いたため、処理を中止しました。</source>
        <translation>Das abschließende Zusammenfügen kam auch nach einer Wiederholung nicht voran, daher wurde die Verarbeitung abgebrochen.</translation>
    </message>
    <message>
        <source>最終結合が終了コード{0}で終了しました。</source>
        <translation>Das abschließende Zusammenfügen wurde mit Exitcode {0} beendet.</translation>
    </message>
    <message>
        <source>書き出し計画ファイルを書き込めません: {0}</source>
        <translation>Die Exportplandatei kann nicht geschrieben werden: {0}</translation>
    </message>
    <message>
        <source>長時間安定モードの退避エンコーダーが途中で変化しました。</source>
        <translation>Der Ausweich-Encoder des stabilen Modus für lange Exporte hat sich unterwegs geändert.</translation>
    </message>
    <message>
        <source>長時間安定モードのエンコーダーが途中で変化しました。</source>
        <translation>Der Encoder des stabilen Modus für lange Exporte hat sich unterwegs geändert.</translation>
    </message>
    <message>
        <source>MP4音声sidecarの計画数が映像チャンク数と一致しません。</source>
        <translation>Die Anzahl der geplanten MP4-Audio-Sidecars stimmt nicht mit der Anzahl der Videoabschnitte überein.</translation>
    </message>
    <message>
        <source>書き出し形式の最終結合方式を安全に実行できません。</source>
        <translation>Die Methode zum abschließenden Zusammenfügen für dieses Exportformat kann nicht sicher ausgeführt werden.</translation>
    </message>
    <message>
        <source>ストリーム{0}のextradata_sizeが不正です</source>
        <translation>Die extradata_size von Stream {0} ist ungültig</translation>
    </message>
    <message>
        <source>ストリーム{0}のextradataを完全に取得できません ({1}/{2} bytes)</source>
        <translation>Die extradata von Stream {0} können nicht vollständig gelesen werden ({1}/{2} bytes)</translation>
    </message>
    <message>
        <source>最終出力と検査済みチャンク合計の長さが一致しません。</source>
        <translation>Die Länge der endgültigen Ausgabe stimmt nicht mit der Summe der geprüften Abschnitte überein.</translation>
    </message>
    <message>
        <source>チャンク合計: {0} / 最終出力: {1} / 許容: ±{2}ms</source>
        <translation>Summe der Abschnitte: {0} / Endgültige Ausgabe: {1} / Toleranz: ±{2}ms</translation>
    </message>
    <message>
        <source> / チャンク合計: {0}</source>
        <translation> / Summe der Abschnitte: {0}</translation>
    </message>
    <message>
        <source>映像ストリーム{0}: avg_frame_rate={1}</source>
        <translation>Videostream {0}: avg_frame_rate={1}</translation>
    </message>
    <message>
        <source>映像ストリーム{0}: 予定 {1} / 実際 {2} / 許容 ±{3} fps</source>
        <translation>Videostream {0}: geplant {1} / tatsächlich {2} / Toleranz ±{3} fps</translation>
    </message>
    <message>
        <source>予定フレームレートを検証する映像ストリームがありません。</source>
        <translation>Es gibt keinen Videostream, an dem die geplante Bildrate geprüft werden kann.</translation>
    </message>
    <message>
        <source>フレームレート検査で不一致を検出しました。</source>
        <translation>Die Bildratenprüfung hat eine Abweichung festgestellt.</translation>
    </message>
    <message>
        <source>フレームレート検査: 予定 {0} / 実際 {1} / 許容 ±{2} fps</source>
        <translation>Bildratenprüfung: geplant {0} / tatsächlich {1} / Toleranz ±{2} fps</translation>
    </message>
    <message>
        <source>適応分割後も書き出しコマンドがWindowsの安全上限に近づいています。

範囲: {0} ～ {1}
コマンド長: {2}文字 / 入力数: {3}
この範囲はこれ以上安全に分割できません。重なっている素材数を減らすか、書き出し範囲を分けてください。</source>
        <translation>Auch nach der adaptiven Aufteilung liegt der Exportbefehl nahe an der Windows-Sicherheitsgrenze.

Bereich: {0} – {1}
Befehlslänge: {2} Zeichen / Eingaben: {3}
Dieser Bereich kann nicht weiter sicher aufgeteilt werden. Verringern Sie die Anzahl überlappender Medien oder teilen Sie den Exportbereich auf.</translation>
    </message>
    <message>
        <source>MP4の検査済み映像長をconcatリストに設定できません。

{0}</source>
        <translation>Die geprüften MP4-Videolängen können nicht in die Concat-Liste eingetragen werden.

{0}</translation>
    </message>
    <message>
        <source>MP4の検査済み映像長をconcatリストに設定できません。
音声コンテナの長さによる映像PTSのずれを避けるため、最終結合は開始しません。

{0}</source>
        <translation>Die geprüften MP4-Videolängen können nicht in die Concat-Liste eingetragen werden.
Um eine Verschiebung der Video-PTS durch die Länge des Audiocontainers zu vermeiden, wird das abschließende Zusammenfügen nicht gestartet.

{0}</translation>
    </message>
    <message>
        <source>長時間安定モード: 分割レンダリング</source>
        <translation>Stabiler Modus für lange Exporte: Rendern in Abschnitten</translation>
    </message>
    <message>
        <source>分割レンダリング</source>
        <translation>Rendern in Abschnitten</translation>
    </message>
    <message>
        <source>ソフトウェアデコード</source>
        <translation>Software-Dekodierung</translation>
    </message>
    <message>
        <source>ソフトウェアデコード再試行</source>
        <translation>Wiederholung mit Software-Dekodierung</translation>
    </message>
    <message>
        <source>QSVセッション再起動後の再試行</source>
        <translation>Wiederholung nach Neustart der QSV-Sitzung</translation>
    </message>
    <message>
        <source>最終結合（映像は再エンコードしません）</source>
        <translation>Abschließendes Zusammenfügen (Video wird nicht neu kodiert)</translation>
    </message>
    <message>
        <source>最終結合（進捗停止後の再試行 1/1）</source>
        <translation>Abschließendes Zusammenfügen (Wiederholung nach Stillstand 1/1)</translation>
    </message>
    <message>
        <source>映像と音声を処理しています</source>
        <translation>Video und Audio werden verarbeitet</translation>
    </message>
    <message>
        <source>処理経路を切り替えて再試行しています</source>
        <translation>Anderer Verarbeitungsweg, neuer Versuch</translation>
    </message>
    <message>
        <source>進捗停止を検出したため、同じ処理を1回だけ再試行しています</source>
        <translation>Stillstand erkannt, der Vorgang wird einmal wiederholt</translation>
    </message>
    <message>
        <source>出力ファイルを検証しています</source>
        <translation>Ausgabedatei wird geprüft</translation>
    </message>
    <message>
        <source>プレビュー再生速度：{0}×（Jで遅く／Lで速く）</source>
        <translation>Vorschau-Wiedergabegeschwindigkeit: {0}× (J langsamer / L schneller)</translation>
    </message>
    <message>
        <source>プレビュー再生速度は1×です。</source>
        <translation>Die Vorschau-Wiedergabegeschwindigkeit ist 1×.</translation>
    </message>
    <message>
        <source>一時停止（Space） / プレビュー {0}×（J／L）</source>
        <translation>Pause (Leertaste) / Vorschau {0}× (J/L)</translation>
    </message>
    <message>
        <source>再生／一時停止（Space） / 倍速：J／L</source>
        <translation>Wiedergabe/Pause (Leertaste) / Geschwindigkeit: J/L</translation>
    </message>
    <message>
        <source>プレビュー再生エラー: {0}</source>
        <translation>Fehler bei der Vorschau-Wiedergabe: {0}</translation>
    </message>
    <message>
        <source>時刻入力エラー</source>
        <translation>Fehler bei der Zeiteingabe</translation>
    </message>
    <message>
        <source>タイムラインの長さを超えています。
{0}</source>
        <translation>Die Zeit liegt hinter dem Ende der Zeitleiste.
{0}</translation>
    </message>
    <message>
        <source>カラーマットを作成できませんでした。</source>
        <translation>Die Farbfläche konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>図形レイヤーを作成できませんでした。</source>
        <translation>Die Formebene konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>テキストクリップを追加</source>
        <translation>Textclip hinzufügen</translation>
    </message>
    <message>
        <source>カラーマット</source>
        <translation>Farbfläche</translation>
    </message>
    <message>
        <source>カラーマット色</source>
        <translation>Farbe der Farbfläche</translation>
    </message>
    <message>
        <source>キャンバス設定を変更</source>
        <translation>Leinwandeinstellungen ändern</translation>
    </message>
    <message>
        <source>長方形を追加</source>
        <translation>Rechteck hinzufügen</translation>
    </message>
    <message>
        <source>角丸長方形を追加</source>
        <translation>Abgerundetes Rechteck hinzufügen</translation>
    </message>
    <message>
        <source>楕円を追加</source>
        <translation>Ellipse hinzufügen</translation>
    </message>
    <message>
        <source>直線を追加</source>
        <translation>Linie hinzufügen</translation>
    </message>
    <message>
        <source>矢印を追加</source>
        <translation>Pfeil hinzufügen</translation>
    </message>
    <message>
        <source>図形</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>合成動画を追加</source>
        <translation>Overlay-Video hinzufügen</translation>
    </message>
    <message>
        <source>音声を追加</source>
        <translation>Audio hinzufügen</translation>
    </message>
    <message>
        <source>連結する動画を選択</source>
        <translation>Anzuhängendes Video wählen</translation>
    </message>
    <message>
        <source>末尾に連結する動画</source>
        <translation>Am Ende anzuhängende Videos</translation>
    </message>
    <message>
        <source>画像を追加</source>
        <translation>Bild hinzufügen</translation>
    </message>
    <message>
        <source>動画 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm)</source>
        <translation>Videos (*.mp4 *.mov *.m4v *.mkv *.avi *.webm)</translation>
    </message>
    <message>
        <source>動画 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;すべてのファイル (*)</source>
        <translation>Videos (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>音声・動画 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma *.mp4 *.mov *.m4v *.mkv *.avi *.webm);;すべてのファイル (*)</source>
        <translation>Audio und Video (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma *.mp4 *.mov *.m4v *.mkv *.avi *.webm);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>音声 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma)</source>
        <translation>Audio (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma)</translation>
    </message>
    <message>
        <source>画像 (*.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>画像 (*.png *.jpg *.jpeg *.webp *.bmp);;すべてのファイル (*)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.webp *.bmp);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>ドロップ先レイヤーはロック中のため、新規レイヤーへ追加します。</source>
        <translation>Die Zielebene ist gesperrt; es wird auf eine neue Ebene eingefügt.</translation>
    </message>
    <message>
        <source>動画エラー</source>
        <translation>Videofehler</translation>
    </message>
    <message>
        <source>動画レイヤーを作成できませんでした。</source>
        <translation>Die Videoebene konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>音声エラー</source>
        <translation>Audiofehler</translation>
    </message>
    <message>
        <source>音声クリップを作成できませんでした。</source>
        <translation>Der Audioclip konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>連結動画を作成できませんでした。</source>
        <translation>Das angehängte Video konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>先に動画を1本読み込んでシーケンスを作成してください。</source>
        <translation>Laden Sie zuerst ein Video, um eine Sequenz zu erstellen.</translation>
    </message>
    <message>
        <source>Qt Quick初期化失敗のため従来プレビューへ退避: {0}</source>
        <translation>Qt Quick konnte nicht starten; klassische Vorschau wird verwendet: {0}</translation>
    </message>
    <message>
        <source>基本変形</source>
        <translation>Transformation</translation>
    </message>
    <message>
        <source>時間・速度</source>
        <translation>Zeit und Tempo</translation>
    </message>
    <message>
        <source>写真のズーム・パン</source>
        <translation>Foto-Zoom und -Schwenk</translation>
    </message>
    <message>
        <source>カラー調整</source>
        <translation>Farbkorrektur</translation>
    </message>
    <message>
        <source>クロマキー</source>
        <translation>Chroma-Key</translation>
    </message>
    <message>
        <source>背景ぼかし埋め</source>
        <translation>Unscharfe Hintergrundfüllung</translation>
    </message>
    <message>
        <source>ドロップシャドウ</source>
        <translation>Schlagschatten</translation>
    </message>
    <message>
        <source>インターレース解除</source>
        <translation>Deinterlacing</translation>
    </message>
    <message>
        <source>クロップ</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>音声・フェード</source>
        <translation>Audio und Blenden</translation>
    </message>
    <message>
        <source>変形キーフレーム</source>
        <translation>Transformations-Keyframes</translation>
    </message>
    <message>
        <source>音声 {0}</source>
        <translation>Audio {0}</translation>
    </message>
    <message>
        <source>有効</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>鍵</source>
        <translation>Sperre</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>素材追加</source>
        <translation>Medien hinzufügen</translation>
    </message>
    <message>
        <source>素材を追加</source>
        <translation>Medien hinzufügen</translation>
    </message>
    <message>
        <source>動画（合成）</source>
        <translation>Video (Komposition)</translation>
    </message>
    <message>
        <source>画像</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>SRT字幕</source>
        <translation>SRT-Untertitel</translation>
    </message>
    <message>
        <source>末尾へ動画</source>
        <translation>Video ans Ende</translation>
    </message>
    <message>
        <source>メインシーケンスの最後へ動画を連結します。</source>
        <translation>Hängt ein Video an das Ende der Hauptsequenz an.</translation>
    </message>
    <message>
        <source>ターゲットレイヤーへ配置</source>
        <translation>Auf Zielebene platzieren</translation>
    </message>
    <message>
        <source>オン：青いTで指定したレイヤーへ追加／オフ：新規レイヤーへ追加</source>
        <translation>Ein: zur mit dem blauen T markierten Ebene hinzufügen / Aus: zu einer neuen Ebene hinzufügen</translation>
    </message>
    <message>
        <source>V／A／鍵はレイヤー全体、［有効］は選択素材だけに適用されます。並べ替えは行のドラッグで行えます。</source>
        <translation>V/A/Sperre gelten für die ganze Ebene, [Aktiv] nur für den ausgewählten Clip. Zum Umsortieren Zeilen ziehen.</translation>
    </message>
    <message>
        <source>選択素材の名前を変更（F2）</source>
        <translation>Ausgewählten Clip umbenennen (F2)</translation>
    </message>
    <message>
        <source>選択クリップを削除（Delete）</source>
        <translation>Ausgewählten Clip löschen (Entf)</translation>
    </message>
    <message>
        <source>自動判定（推奨）</source>
        <translation>Automatisch (empfohlen)</translation>
    </message>
    <message>
        <source>上フィールド優先</source>
        <translation>Oberes Halbbild zuerst</translation>
    </message>
    <message>
        <source>下フィールド優先</source>
        <translation>Unteres Halbbild zuerst</translation>
    </message>
    <message>
        <source>選択中</source>
        <translation>Ausgewählt</translation>
    </message>
    <message>
        <source>未選択</source>
        <translation>Nichts ausgewählt</translation>
    </message>
    <message>
        <source>選択クリップのエフェクト設定を、Velmora全体で再利用できるプリセットとして管理します。</source>
        <translation>Verwaltet die Effekteinstellungen des ausgewählten Clips als in ganz Velmora wiederverwendbare Vorgaben.</translation>
    </message>
    <message>
        <source>縦横比を固定</source>
        <translation>Seitenverhältnis sperren</translation>
    </message>
    <message>
        <source>中央</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>アンカーポイントを素材中央へ戻します。回転と拡大縮小の基準点として使用されます。</source>
        <translation>Setzt den Ankerpunkt in die Mitte des Clips zurück. Er ist der Bezugspunkt für Drehung und Skalierung.</translation>
    </message>
    <message>
        <source>左右反転</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>上下反転</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>回転・反転をリセット</source>
        <translation>Drehung und Spiegelung zurücksetzen</translation>
    </message>
    <message>
        <source>キャンバスにフィット</source>
        <translation>An Leinwand anpassen</translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>回転</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>素材全体サイズ</source>
        <translation>Gesamtgröße der Quelle</translation>
    </message>
    <message>
        <source>アンカー</source>
        <translation>Anker</translation>
    </message>
    <message>
        <source>同じ時刻に別の音量キーフレームがあります。</source>
        <translation>Zu dieser Zeit gibt es bereits einen anderen Lautstärke-Keyframe.</translation>
    </message>
    <message>
        <source>タイムライン上でクリップ音量を変更</source>
        <translation>Clip-Lautstärke in der Zeitleiste ändern</translation>
    </message>
    <message>
        <source>{0}クリップの音量を一括変更</source>
        <translation>Lautstärke von {0} Clips ändern</translation>
    </message>
    <message>
        <source>タイムライン上で音量キーフレームを変更</source>
        <translation>Lautstärke-Keyframe in der Zeitleiste ändern</translation>
    </message>
    <message>
        <source>反転</source>
        <translation>Spiegeln</translation>
    </message>
    <message>
        <source>4点変形を有効</source>
        <translation>Vierpunkt-Verzerrung aktivieren</translation>
    </message>
    <message>
        <source>上辺を狭める</source>
        <translation>Obere Kante verengen</translation>
    </message>
    <message>
        <source>下辺を狭める</source>
        <translation>Untere Kante verengen</translation>
    </message>
    <message>
        <source>左辺を狭める</source>
        <translation>Linke Kante verengen</translation>
    </message>
    <message>
        <source>右辺を狭める</source>
        <translation>Rechte Kante verengen</translation>
    </message>
    <message>
        <source>四隅をリセット</source>
        <translation>Ecken zurücksetzen</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>プレビューの水色ハンドルをドラッグ。Shift=水平/垂直、Ctrl=対角、Alt=同じ辺。</source>
        <translation>Ziehen Sie die hellblauen Griffe in der Vorschau. Umschalt = horizontal/vertikal, Strg = diagonal, Alt = gleiche Kante.</translation>
    </message>
    <message>
        <source>速度を適用</source>
        <translation>Tempo anwenden</translation>
    </message>
    <message>
        <source>タイムライン開始</source>
        <translation>Zeitleistenstart</translation>
    </message>
    <message>
        <source>タイムライン終了</source>
        <translation>Zeitleistenende</translation>
    </message>
    <message>
        <source>素材の使用範囲</source>
        <translation>Verwendeter Quellbereich</translation>
    </message>
    <message>
        <source>再生速度</source>
        <translation>Wiedergabetempo</translation>
    </message>
    <message>
        <source>ゆっくりズームイン</source>
        <translation>Langsam einzoomen</translation>
    </message>
    <message>
        <source>ゆっくりズームアウト</source>
        <translation>Langsam auszoomen</translation>
    </message>
    <message>
        <source>左から右へパン</source>
        <translation>Schwenk von links nach rechts</translation>
    </message>
    <message>
        <source>右から左へパン</source>
        <translation>Schwenk von rechts nach links</translation>
    </message>
    <message>
        <source>プリセットを適用</source>
        <translation>Vorgabe anwenden</translation>
    </message>
    <message>
        <source>画像クリップを選択して適用します。プレビュー／タイムラインの右クリックからも選べます。</source>
        <translation>Bildclip auswählen und anwenden. Auch über das Kontextmenü von Vorschau oder Zeitleiste verfügbar.</translation>
    </message>
    <message>
        <source>モーションを解除</source>
        <translation>Bewegung entfernen</translation>
    </message>
    <message>
        <source>明るさ</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>暗くする／明るくする。GPUプレビューとFFmpeg書き出しへ反映します。</source>
        <translation>Abdunkeln / aufhellen. Wirkt in der GPU-Vorschau und im FFmpeg-Export.</translation>
    </message>
    <message>
        <source>コントラスト</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>明暗差を弱くする／強くする。</source>
        <translation>Kontrast verringern / verstärken.</translation>
    </message>
    <message>
        <source>彩度</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>色を薄くする／鮮やかにする。-100でモノクロになります。</source>
        <translation>Farben abschwächen / verstärken. -100 ergibt Schwarzweiß.</translation>
    </message>
    <message>
        <source>色温度  青 ↔ 橙</source>
        <translation>Farbtemperatur  Blau ↔ Orange</translation>
    </message>
    <message>
        <source>左で青っぽく、右でオレンジっぽく補正します。</source>
        <translation>Links bläulicher, rechts orangefarbener.</translation>
    </message>
    <message>
        <source>色かぶり  緑 ↔ 紫</source>
        <translation>Farbstich  Grün ↔ Magenta</translation>
    </message>
    <message>
        <source>左で緑寄り、右で紫寄りに補正します。</source>
        <translation>Links grünlicher, rechts magentafarbener.</translation>
    </message>
    <message>
        <source>カラー調整をリセット</source>
        <translation>Farbkorrektur zurücksetzen</translation>
    </message>
    <message>
        <source>クロマキーを有効</source>
        <translation>Chroma-Key aktivieren</translation>
    </message>
    <message>
        <source>グリーン</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>ブルー</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>キー色：#00ff00</source>
        <translation>Keyfarbe: #00ff00</translation>
    </message>
    <message>
        <source>キー色プリセット</source>
        <translation>Keyfarben-Vorgabe</translation>
    </message>
    <message>
        <source>キー色</source>
        <translation>Keyfarbe</translation>
    </message>
    <message>
        <source>類似度</source>
        <translation>Ähnlichkeit</translation>
    </message>
    <message>
        <source>キー色として除去する色の範囲です。上げるほど広い色が透明になります。</source>
        <translation>Farbbereich, der als Key entfernt wird. Höhere Werte machen mehr Farben transparent.</translation>
    </message>
    <message>
        <source>滑らかさ</source>
        <translation>Weichheit</translation>
    </message>
    <message>
        <source>境界を滑らかにします。上げすぎると被写体の輪郭も半透明になります。</source>
        <translation>Glättet die Ränder. Zu hoch macht auch die Kontur des Motivs halbtransparent.</translation>
    </message>
    <message>
        <source>色かぶり除去</source>
        <translation>Farbsaum entfernen</translation>
    </message>
    <message>
        <source>輪郭に残る緑・青の色かぶりを抑えます。</source>
        <translation>Unterdrückt grüne oder blaue Farbsäume an den Rändern.</translation>
    </message>
    <message>
        <source>クロマキーをリセット</source>
        <translation>Chroma-Key zurücksetzen</translation>
    </message>
    <message>
        <source>同じ素材を背面へ拡大し、ぼかしてキャンバスを埋める</source>
        <translation>Leinwand mit einer vergrößerten, unscharfen Kopie derselben Quelle dahinter füllen</translation>
    </message>
    <message>
        <source>縦動画や縦長画像の左右帯を、同じ素材の拡大・中央クロップ・ぼかしで埋めます。</source>
        <translation>Füllt die Seitenbalken von Hochformat-Videos und -Bildern mit derselben Quelle, vergrößert, mittig zugeschnitten und unscharf.</translation>
    </message>
    <message>
        <source>ぼかし強度</source>
        <translation>Unschärfestärke</translation>
    </message>
    <message>
        <source>黒い影を追加</source>
        <translation>Schwarzen Schatten hinzufügen</translation>
    </message>
    <message>
        <source>クリップの輪郭へ黒い影を追加します。プレビューとFFmpeg書き出しの両方へ反映します。</source>
        <translation>Fügt der Kontur des Clips einen schwarzen Schatten hinzu. Wirkt in Vorschau und FFmpeg-Export.</translation>
    </message>
    <message>
        <source>ドロップシャドウをリセット</source>
        <translation>Schlagschatten zurücksetzen</translation>
    </message>
    <message>
        <source>ぼかし</source>
        <translation>Unschärfe</translation>
    </message>
    <message>
        <source>オフセット</source>
        <translation>Versatz</translation>
    </message>
    <message>
        <source>自動判定はフィールド順をFFmpegへ自動判定させます。縞が残る場合のみフィールド順を明示してください。</source>
        <translation>Automatisch lässt FFmpeg die Halbbildreihenfolge erkennen. Nur bei verbleibenden Streifen explizit festlegen.</translation>
    </message>
    <message>
        <source>方式</source>
        <translation>Verfahren</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>左右（元素材px）</source>
        <translation>Links/rechts (Quell-px)</translation>
    </message>
    <message>
        <source>上下（元素材px）</source>
        <translation>Oben/unten (Quell-px)</translation>
    </message>
    <message>
        <source>素材を右クリック→クロップで、プレビュー上の黄枠をドラッグできます。Enter／ダブルクリックで確定、Escでキャンセル。</source>
        <translation>Rechtsklick auf den Clip → Zuschneiden, um den gelben Rahmen in der Vorschau zu ziehen. Eingabe/Doppelklick bestätigt, Esc bricht ab.</translation>
    </message>
    <message>
        <source>数値入力も引き続き使用できます。クロップは素材全体の拡大率を変更しません。</source>
        <translation>Zahleneingabe funktioniert weiterhin. Zuschneiden ändert die Skalierung der gesamten Quelle nicht.</translation>
    </message>
    <message>
        <source>このクリップの音声を使用</source>
        <translation>Audio dieses Clips verwenden</translation>
    </message>
    <message>
        <source>0 dBが元素材の音量です。-60～0 dB。完全消音は「このクリップの音声を使用」のチェックを外してください。</source>
        <translation>0 dB ist die Quelllautstärke. -60 bis 0 dB. Zum vollständigen Stummschalten „Audio dieses Clips verwenden“ deaktivieren.</translation>
    </message>
    <message>
        <source>選択クリップへ音量を一括適用</source>
        <translation>Lautstärke auf ausgewählte Clips anwenden</translation>
    </message>
    <message>
        <source>選択中の音声クリップへ一定音量を適用します。既存の音量キーフレームは解除されます。</source>
        <translation>Wendet eine konstante Lautstärke auf die ausgewählten Audioclips an. Vorhandene Lautstärke-Keyframes werden entfernt.</translation>
    </message>
    <message>
        <source>時刻</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>現在位置に音量キーフレーム追加／更新</source>
        <translation>Lautstärke-Keyframe an der Abspielposition hinzufügen/aktualisieren</translation>
    </message>
    <message>
        <source>選択した音量キーフレームを削除</source>
        <translation>Ausgewählten Lautstärke-Keyframe löschen</translation>
    </message>
    <message>
        <source>クリップ開始から指定秒数をかけて無音から設定音量へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Steigt ab Clipbeginn über die angegebenen Sekunden von Stille auf die eingestellte Lautstärke. Wirkt in Vorschau und Export.</translation>
    </message>
    <message>
        <source>クリップ終了前の指定秒数をかけて設定音量から無音へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Fällt in den angegebenen Sekunden vor Clipende von der eingestellten Lautstärke auf Stille. Wirkt in Vorschau und Export.</translation>
    </message>
    <message>
        <source>クリップ開始から指定秒数をかけて透明から通常表示へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Wird ab Clipbeginn über die angegebenen Sekunden von transparent zu voll sichtbar. Wirkt in Vorschau und Export.</translation>
    </message>
    <message>
        <source>クリップ終了前の指定秒数をかけて通常表示から透明へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Wird in den angegebenen Sekunden vor Clipende von voll sichtbar zu transparent. Wirkt in Vorschau und Export.</translation>
    </message>
    <message>
        <source>音声フェードイン</source>
        <translation>Audio-Einblendung</translation>
    </message>
    <message>
        <source>音声フェードアウト</source>
        <translation>Audio-Ausblendung</translation>
    </message>
    <message>
        <source>映像フェードイン</source>
        <translation>Video-Einblendung</translation>
    </message>
    <message>
        <source>映像フェードアウト</source>
        <translation>Video-Ausblendung</translation>
    </message>
    <message>
        <source>音声ストリーム</source>
        <translation>Audiostream</translation>
    </message>
    <message>
        <source>音量キーフレーム</source>
        <translation>Lautstärke-Keyframes</translation>
    </message>
    <message>
        <source>タイムラインの緑線を上下ドラッグして音量を調整できます。緑のひし形が音量キーフレームです。</source>
        <translation>Ziehen Sie die grüne Linie in der Zeitleiste nach oben oder unten, um die Lautstärke anzupassen. Die grünen Rauten sind Lautstärke-Keyframes.</translation>
    </message>
    <message>
        <source>トランジション</source>
        <translation>Übergang</translation>
    </message>
    <message>
        <source>クロスディゾルブ</source>
        <translation>Überblendung</translation>
    </message>
    <message>
        <source>暗転</source>
        <translation>Abblende zu Schwarz</translation>
    </message>
    <message>
        <source>左ワイプ</source>
        <translation>Wischen nach links</translation>
    </message>
    <message>
        <source>右ワイプ</source>
        <translation>Wischen nach rechts</translation>
    </message>
    <message>
        <source>キュー内の複数区間のつなぎ目へ適用します。</source>
        <translation>Wird an den Übergängen zwischen den Abschnitten der Warteschlange angewendet.</translation>
    </message>
    <message>
        <source>各つなぎ目で使う時間です。短い区間では自動調整します。</source>
        <translation>Dauer an jedem Übergang. Bei kurzen Abschnitten automatisch angepasst.</translation>
    </message>
    <message>
        <source>カット間</source>
        <translation>Zwischen Schnitten</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>出力設定ではなく、編集シーケンスに属するつなぎ効果として管理します。</source>
        <translation>Wird als Übergang der bearbeiteten Sequenz verwaltet, nicht als Ausgabeeinstellung.</translation>
    </message>
    <message>
        <source>テキストを反映</source>
        <translation>Text übernehmen</translation>
    </message>
    <message>
        <source>基本サイズ</source>
        <translation>Standardgrößen</translation>
    </message>
    <message>
        <source>文字色：#ffffff</source>
        <translation>Textfarbe: #ffffff</translation>
    </message>
    <message>
        <source>背景色：#000000</source>
        <translation>Hintergrund: #000000</translation>
    </message>
    <message>
        <source>左揃え</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>中央揃え</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>右揃え</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>上揃え</source>
        <translation>Oben ausrichten</translation>
    </message>
    <message>
        <source>下揃え</source>
        <translation>Unten ausrichten</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>文字サイズ</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>文字色</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>背景色・透過</source>
        <translation>Hintergrund und Deckkraft</translation>
    </message>
    <message>
        <source>左右揃え</source>
        <translation>Horizontale Ausrichtung</translation>
    </message>
    <message>
        <source>上下揃え</source>
        <translation>Vertikale Ausrichtung</translation>
    </message>
    <message>
        <source>塗りを使用</source>
        <translation>Füllung verwenden</translation>
    </message>
    <message>
        <source>塗り：#3b82f6</source>
        <translation>Füllung: #3b82f6</translation>
    </message>
    <message>
        <source>線を使用</source>
        <translation>Kontur verwenden</translation>
    </message>
    <message>
        <source>線：#ffffff</source>
        <translation>Kontur: #ffffff</translation>
    </message>
    <message>
        <source>線幅</source>
        <translation>Konturstärke</translation>
    </message>
    <message>
        <source>角丸</source>
        <translation>Eckenradius</translation>
    </message>
    <message>
        <source>塗り</source>
        <translation>Füllung</translation>
    </message>
    <message>
        <source>線</source>
        <translation>Kontur</translation>
    </message>
    <message>
        <source>色：#000000</source>
        <translation>Farbe: #000000</translation>
    </message>
    <message>
        <source>マット色</source>
        <translation>Flächenfarbe</translation>
    </message>
    <message>
        <source>カラーマットは通常の映像レイヤーと同様に、移動・サイズ変更・不透明度・キーフレーム・映像フェードを使用できます。</source>
        <translation>Wie eine normale Videoebene kann eine Farbfläche verschoben, skaliert, geblendet und mit Deckkraft und Keyframes animiert werden.</translation>
    </message>
    <message>
        <source>現在位置に追加／更新</source>
        <translation>An Abspielposition hinzufügen/aktualisieren</translation>
    </message>
    <message>
        <source>行を選択して素材を編集します。外部素材を行へドロップすると、そのレイヤーの再生ヘッド位置へ配置します。</source>
        <translation>Zeile auswählen, um den Clip zu bearbeiten. Externe Medien auf eine Zeile ziehen, um sie auf dieser Ebene an der Abspielposition zu platzieren.</translation>
    </message>
    <message>
        <source>ロック中のレイヤーです。タイムラインの鍵アイコンから解除できます。</source>
        <translation>Diese Ebene ist gesperrt. Entsperren Sie sie über das Schloss-Symbol in der Zeitleiste.</translation>
    </message>
    <message>
        <source>字幕を大量配置しても軽快に保つため、文字の影はぼかしなしで描画します。</source>
        <translation>Textschatten werden ohne Unschärfe gezeichnet, damit viele Untertitel flüssig bleiben.</translation>
    </message>
    <message>
        <source>影の輪郭をぼかします。有効にしたクリップだけ書き出し負荷が増えます。</source>
        <translation>Macht die Schattenkanten weich. Nur Clips, bei denen es aktiv ist, verlängern den Export.</translation>
    </message>
    <message>
        <source>ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。</source>
        <translation>Eine gesperrte Ebene kann nicht bearbeitet werden. Entsperren Sie sie im Spurkopf.</translation>
    </message>
    <message>
        <source>キー色：</source>
        <translation>Keyfarbe: </translation>
    </message>
    <message>
        <source>文字色：</source>
        <translation>Textfarbe: </translation>
    </message>
    <message>
        <source>背景色：</source>
        <translation>Hintergrund: </translation>
    </message>
    <message>
        <source>色：</source>
        <translation>Farbe: </translation>
    </message>
    <message>
        <source>音声なし</source>
        <translation>Kein Audio</translation>
    </message>
    <message>
        <source>カラー調整を変更</source>
        <translation>Farbkorrektur ändern</translation>
    </message>
    <message>
        <source>クロマキーを変更</source>
        <translation>Chroma-Key ändern</translation>
    </message>
    <message>
        <source>クロマキーのキー色</source>
        <translation>Chroma-Key-Farbe</translation>
    </message>
    <message>
        <source>背景ぼかし</source>
        <translation>Hintergrundunschärfe</translation>
    </message>
    <message>
        <source>背景ぼかし埋めを変更</source>
        <translation>Unscharfe Hintergrundfüllung ändern</translation>
    </message>
    <message>
        <source>ドロップシャドウを変更</source>
        <translation>Schlagschatten ändern</translation>
    </message>
    <message>
        <source>動画</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>マット</source>
        <translation>Farbfläche</translation>
    </message>
    <message>
        <source>この素材だけを一時的に有効／無効にします。</source>
        <translation>Schaltet nur diesen Clip vorübergehend ein oder aus.</translation>
    </message>
    <message>
        <source>タイムライン上のレイヤー名です。右クリックから変更できます。</source>
        <translation>Der Ebenenname in der Zeitleiste. Per Rechtsklick änderbar.</translation>
    </message>
    <message>
        <source>レイヤー: {0}
{1}</source>
        <translation>Ebene: {0}
{1}</translation>
    </message>
    <message>
        <source>レイヤー全体の映像表示</source>
        <translation>Bild der ganzen Ebene</translation>
    </message>
    <message>
        <source>レイヤー全体の音声再生</source>
        <translation>Ton der ganzen Ebene</translation>
    </message>
    <message>
        <source>レイヤー全体の編集ロック</source>
        <translation>Bearbeitungssperre der ganzen Ebene</translation>
    </message>
    <message>
        <source>素材がありません</source>
        <translation>Noch kein Material</translation>
    </message>
    <message>
        <source>動画を読み込むか、素材をここへドラッグ＆ドロップしてください。</source>
        <translation>Öffnen Sie ein Video oder ziehen Sie Material hierher.</translation>
    </message>
    <message>
        <source>レイヤーをロック</source>
        <translation>Ebene sperren</translation>
    </message>
    <message>
        <source>レイヤーのロックを解除</source>
        <translation>Ebene entsperren</translation>
    </message>
    <message>
        <source>レイヤーをロック解除</source>
        <translation>Ebene entsperren</translation>
    </message>
    <message>
        <source>レイヤー「{0}」はロック中のためターゲットにできません。</source>
        <translation>Ebene „{0}“ ist gesperrt und kann kein Ziel sein.</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを「{0}」に設定しました。</source>
        <translation>Zielebene auf „{0}“ gesetzt.</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを解除しました。素材追加時は新規レイヤーを作成します。</source>
        <translation>Zielebene aufgehoben. Neues Material kommt auf eine neue Ebene.</translation>
    </message>
    <message>
        <source>同じ時刻に別のキーフレームがあるため、移動を取り消しました。</source>
        <translation>Zu diesem Zeitpunkt liegt bereits ein Keyframe; das Verschieben wurde abgebrochen.</translation>
    </message>
    <message>
        <source>タイムライン上でキーフレームを移動・不透明度変更</source>
        <translation>Keyframe in der Zeitleiste verschieben und Deckkraft ändern</translation>
    </message>
    <message>
        <source>タイムライン上でキーフレームを移動</source>
        <translation>Keyframe in der Zeitleiste verschieben</translation>
    </message>
    <message>
        <source>タイムライン上でクリップの不透明度を変更</source>
        <translation>Clip-Deckkraft in der Zeitleiste ändern</translation>
    </message>
    <message>
        <source>{0}クリップの不透明度を一括変更</source>
        <translation>Deckkraft von {0} Clips ändern</translation>
    </message>
    <message>
        <source>タイムライン上で{0}を変更</source>
        <translation>{0} in der Zeitleiste ändern</translation>
    </message>
    <message>
        <source>{0}クリップの{1}を一括変更</source>
        <translation>{1} von {0} Clips ändern</translation>
    </message>
    <message>
        <source>音声フェード</source>
        <translation>Audio-Blende</translation>
    </message>
    <message>
        <source>映像フェード</source>
        <translation>Bildblende</translation>
    </message>
    <message>
        <source>フェード</source>
        <translation>Blende</translation>
    </message>
    <message>
        <source>{0}クリップを一括移動</source>
        <translation>{0} Clips verschieben</translation>
    </message>
    <message>
        <source>{0}クリップを一括トリミング</source>
        <translation>{0} Clips trimmen</translation>
    </message>
    <message>
        <source>{0}クリップを一括編集</source>
        <translation>{0} Clips bearbeiten</translation>
    </message>
    <message>
        <source>{0}クリップを選択中。プレビュー上の水色枠で配置を保ったまま移動・拡大縮小できます。</source>
        <translation>{0} Clips ausgewählt. Mit dem hellblauen Rahmen in der Vorschau gemeinsam verschieben oder skalieren.</translation>
    </message>
    <message>
        <source>{0}クリップを選択中。大規模選択のためプレビュー操作は主選択のみ表示し、削除・移動などのタイムライン操作は全選択へ適用します。</source>
        <translation>{0} Clips ausgewählt. Bei einer so großen Auswahl zeigt und bearbeitet die Vorschau nur den Hauptclip; Zeitleistenaktionen wie Löschen und Verschieben gelten für die gesamte Auswahl.</translation>
    </message>
    <message>
        <source>クリップの有効／無効を変更</source>
        <translation>Clip ein- oder ausschalten</translation>
    </message>
    <message>
        <source>保存先の空き容量を取得できませんでした。</source>
        <translation>Der freie Speicher des Zielordners konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>空欄</source>
        <translation>(leer)</translation>
    </message>
    <message>
        <source>出力ファイル名が重複しています。連番を付けて自動調整します。</source>
        <translation>Ausgabedateinamen sind doppelt. Es werden automatisch Nummern angehängt.</translation>
    </message>
    <message>
        <source>保存先</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <source>書き出し中の安全余裕を含む空き容量が少ない可能性があります。</source>
        <translation>Der freie Speicher reicht möglicherweise nicht für einen Sicherheitsabstand beim Export.</translation>
    </message>
    <message>
        <source>[エラー]</source>
        <translation>[Fehler]</translation>
    </message>
    <message>
        <source>[注意]</source>
        <translation>[Hinweis]</translation>
    </message>
    <message numerus="yes">
        <source>{0}件のファイルが既に存在します。すべて上書きしますか？</source>
        <translation>
            <numerusform>{0} Datei existiert bereits. Überschreiben?</numerusform>
            <numerusform>{0} Dateien existieren bereits. Alle überschreiben?</numerusform>
        </translation>
    </message>
    <message>
        <source>元素材と同じ名前・場所へは書き出せません。</source>
        <translation>Export an denselben Namen und Ort wie eine Quelldatei ist nicht möglich.</translation>
    </message>
    <message>
        <source>書き出し中</source>
        <translation>Export läuft</translation>
    </message>
    <message>
        <source>現在の処理：{0}</source>
        <translation>Aktueller Schritt: {0}</translation>
    </message>
    <message>
        <source>出力先：{0}</source>
        <translation>Ausgabe: {0}</translation>
    </message>
    <message>
        <source>再開</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>経過時間：{0}:{1}:{2}</source>
        <translation>Verstrichen: {0}:{1}:{2}</translation>
    </message>
    <message>
        <source>書き出しエラー</source>
        <translation>Exportfehler</translation>
    </message>
    <message>
        <source>書き出しに失敗しました。
概要：{0}</source>
        <translation>Export fehlgeschlagen.
Zusammenfassung: {0}</translation>
    </message>
    <message>
        <source>詳細を表示</source>
        <translation>Details anzeigen</translation>
    </message>
    <message>
        <source>詳細を隠す</source>
        <translation>Details ausblenden</translation>
    </message>
    <message>
        <source>コピーしました</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>内容をコピー</source>
        <translation>Inhalt kopieren</translation>
    </message>
    <message>
        <source>書き出し処理が結果を返さず終了しました。</source>
        <translation>Der Exportvorgang endete ohne Ergebnis.</translation>
    </message>
    <message>
        <source>キューは空です</source>
        <translation>Die Warteschlange ist leer</translation>
    </message>
    <message numerus="yes">
        <source>{0}件 / 合計 {1}</source>
        <translation>
            <numerusform>{0} Auftrag / gesamt {1}</numerusform>
            <numerusform>{0} Aufträge / gesamt {1}</numerusform>
        </translation>
    </message>
    <message>
        <source>保存先：{0}</source>
        <translation>Zielordner: {0}</translation>
    </message>
    <message>
        <source>未設定</source>
        <translation>Nicht festgelegt</translation>
    </message>
    <message>
        <source>素材を読み込むと出力情報を表示します</source>
        <translation>Ausgabedetails erscheinen nach dem Laden von Medien</translation>
    </message>
    <message>
        <source>タイムライン {0}  /  キュー {1}件</source>
        <translation>Zeitleiste {0}  /  Warteschlange {1}</translation>
    </message>
    <message>
        <source>空白をリップル削除（{0}）</source>
        <translation>Lücke mit Lückenschluss löschen ({0})</translation>
    </message>
    <message>
        <source>マーカー名を変更</source>
        <translation>Marker umbenennen</translation>
    </message>
    <message>
        <source>マーカーを削除</source>
        <translation>Marker löschen</translation>
    </message>
    <message>
        <source>ここにマーカーを追加</source>
        <translation>Marker hier hinzufügen</translation>
    </message>
    <message>
        <source>クリック／ドラッグでフレーム単位に再生ヘッドを移動。左右キーで1フレーム、Shift＋左右で5フレーム。マーカーはDeleteで削除、右クリックで名前変更／削除。</source>
        <translation>Klicken oder ziehen, um den Abspielkopf bildgenau zu bewegen. Links/Rechts: ein Bild, Umschalt+Links/Rechts: fünf Bilder. Entf löscht einen Marker, Rechtsklick zum Umbenennen oder Löschen.</translation>
    </message>
    <message>
        <source>キューを書き出す（{0}件）</source>
        <translation>Warteschlange exportieren ({0})</translation>
    </message>
    <message>
        <source>映像設定</source>
        <translation>Videoeinstellungen</translation>
    </message>
    <message>
        <source>合成フィルター後のエンコード速度を調整します。画質値・ビットレート設定は維持されます。</source>
        <translation>Passt die Kodiergeschwindigkeit nach den Compositing-Filtern an. Qualitäts- und Bitrateneinstellungen bleiben erhalten.</translation>
    </message>
    <message>
        <source>Web再生向けに最適化（faststart）</source>
        <translation>Für Webwiedergabe optimieren (faststart)</translation>
    </message>
    <message>
        <source>末尾の空白を除外（推奨）</source>
        <translation>Leeres Ende ausschließen (empfohlen)</translation>
    </message>
    <message>
        <source>全体書き出し時は最後の有効クリップの終端で止めます。</source>
        <translation>Ein Gesamtexport endet am Ende des letzten gültigen Clips.</translation>
    </message>
    <message>
        <source>音声設定</source>
        <translation>Audioeinstellungen</translation>
    </message>
    <message>
        <source>音量を自動調整（dynaudnorm）</source>
        <translation>Lautstärke automatisch anpassen (dynaudnorm)</translation>
    </message>
    <message>
        <source>参照</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>例：video_edited.mp4</source>
        <translation>z. B. video_edited.mp4</translation>
    </message>
    <message>
        <source>名前を付けて選択</source>
        <translation>Namen wählen…</translation>
    </message>
    <message>
        <source>出力概要</source>
        <translation>Ausgabeübersicht</translation>
    </message>
    <message>
        <source>キュー：0件</source>
        <translation>Warteschlange: 0</translation>
    </message>
    <message>
        <source>検出中…</source>
        <translation>Wird erkannt…</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>全体を書き出す</source>
        <translation>Gesamte Zeitleiste exportieren</translation>
    </message>
    <message>
        <source>選択範囲を書き出す</source>
        <translation>Markierten Bereich exportieren</translation>
    </message>
    <message>
        <source>キューを書き出す（0件）</source>
        <translation>Warteschlange exportieren (0)</translation>
    </message>
    <message>
        <source>最近使ったプロジェクトが見つかりません。</source>
        <translation>Das zuletzt verwendete Projekt wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>場所を指定…</source>
        <translation>Suchen…</translation>
    </message>
    <message>
        <source>一覧から削除</source>
        <translation>Aus der Liste entfernen</translation>
    </message>
    <message>
        <source>プロジェクトの場所を指定</source>
        <translation>Projekt suchen</translation>
    </message>
    <message>
        <source>開始点 I：</source>
        <translation>Startpunkt I: </translation>
    </message>
    <message>
        <source>終了点 O：</source>
        <translation>Endpunkt O: </translation>
    </message>
    <message>
        <source> － 追加ボタンでキューへ登録できます</source>
        <translation> – mit der Hinzufügen-Schaltfläche zur Warteschlange hinzufügen</translation>
    </message>
    <message>
        <source>キューへ追加しました：</source>
        <translation>Zur Warteschlange hinzugefügt: </translation>
    </message>
    <message>
        <source>タイムライン全体を選択しました：</source>
        <translation>Gesamte Zeitleiste ausgewählt: </translation>
    </message>
    <message>
        <source>保存先：未設定</source>
        <translation>Zielordner: nicht festgelegt</translation>
    </message>
    <message>
        <source>選択ジョブを削除</source>
        <translation>Ausgewählten Auftrag löschen</translation>
    </message>
    <message>
        <source>すべて削除</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>映像・音声・保存先を確認してから書き出します</source>
        <translation>Video, Audio und Zielordner vor dem Export prüfen</translation>
    </message>
    <message>
        <source>問題を修正してから、もう一度書き出してください。</source>
        <translation>Beheben Sie die Probleme und exportieren Sie erneut.</translation>
    </message>
    <message numerus="yes">
        <source>注意事項も {0}件あります。詳細は下のボタンから確認できます。</source>
        <translation>
            <numerusform>Es gibt außerdem {0} Hinweis. Details über die Schaltfläche unten.</numerusform>
            <numerusform>Es gibt außerdem {0} Hinweise. Details über die Schaltfläche unten.</numerusform>
        </translation>
    </message>
    <message>
        <source>問題を修正してから、もう一度書き出してください。詳細は下のボタンから確認できます。</source>
        <translation>Beheben Sie die Probleme und exportieren Sie erneut. Details über die Schaltfläche unten.</translation>
    </message>
    <message numerus="yes">
        <source>書き出しを開始できない問題が {0}件見つかりました。</source>
        <translation>
            <numerusform>{0} Problem verhindert den Start des Exports.</numerusform>
            <numerusform>{0} Probleme verhindern den Start des Exports.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>書き出し前の注意事項が {0}件あります。</source>
        <translation>
            <numerusform>Vor dem Export gibt es {0} Hinweis.</numerusform>
            <numerusform>Vor dem Export gibt es {0} Hinweise.</numerusform>
        </translation>
    </message>
    <message>
        <source>内容を確認したうえで、そのまま書き出しますか？</source>
        <translation>Bitte prüfen. Trotzdem exportieren?</translation>
    </message>
    <message>
        <source>保存先がフォルダではありません。</source>
        <translation>Der Zielordner ist kein Ordner.</translation>
    </message>
    <message>
        <source>保存先を確認できません。</source>
        <translation>Der Zielordner kann nicht geprüft werden.</translation>
    </message>
    <message>
        <source>{0}完了</source>
        <translation>{0} abgeschlossen</translation>
    </message>
    <message>
        <source>{0}/{1}件を書き出しました。

{2}</source>
        <translation>{0}/{1} exportiert.

{2}</translation>
    </message>
    <message>
        <source>保存先不明</source>
        <translation>Unbekannter Zielordner</translation>
    </message>
    <message>
        <source>完成ファイルを開く</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>保存先を開く</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>{0}を書き出し中</source>
        <translation>{0} wird exportiert</translation>
    </message>
    <message>
        <source>{0}が完了しました。</source>
        <translation>{0} abgeschlossen.</translation>
    </message>
    <message>
        <source>書き出し処理を開始できませんでした。</source>
        <translation>Der Exportvorgang konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source> の書き出しに失敗しました。</source>
        <translation> konnte nicht exportiert werden.</translation>
    </message>
    <message>
        <source>現在の書き出しをキャンセルしますか？</source>
        <translation>Aktuellen Export abbrechen?</translation>
    </message>
    <message>
        <source>作成途中のファイルは削除されます。</source>
        <translation>Die teilweise geschriebene Datei wird gelöscht.</translation>
    </message>
    <message>
        <source>{0}エラー</source>
        <translation>{0}-Fehler</translation>
    </message>
    <message>
        <source>開始点が未指定です</source>
        <translation>Startpunkt nicht festgelegt</translation>
    </message>
    <message>
        <source>先に開始点 I を指定してください。</source>
        <translation>Legen Sie zuerst den Startpunkt I fest.</translation>
    </message>
    <message>
        <source>終了位置エラー</source>
        <translation>Endpunktfehler</translation>
    </message>
    <message>
        <source>終了点 O は開始点 I より後に指定してください。</source>
        <translation>Legen Sie den Endpunkt O nach dem Startpunkt I fest.</translation>
    </message>
    <message>
        <source>選択範囲が未指定です</source>
        <translation>Kein Bereich ausgewählt</translation>
    </message>
    <message>
        <source>開始点 I と終了点 O を設定してから、選択範囲をキューに追加してください。</source>
        <translation>Legen Sie Startpunkt I und Endpunkt O fest und fügen Sie dann den Bereich zur Warteschlange hinzu.</translation>
    </message>
    <message>
        <source>選択範囲エラー</source>
        <translation>Bereichsfehler</translation>
    </message>
    <message>
        <source>範囲指定エラー</source>
        <translation>Bereichsfehler</translation>
    </message>
    <message>
        <source>選択できる有効クリップがありません。</source>
        <translation>Es gibt keine gültigen Clips zur Auswahl.</translation>
    </message>
    <message>
        <source>出力キューを空にする</source>
        <translation>Export-Warteschlange leeren</translation>
    </message>
    <message>
        <source>登録済みの出力ジョブをすべて削除しますか？</source>
        <translation>Alle eingereihten Exportaufträge löschen?</translation>
    </message>
    <message>
        <source>書き出し前検査</source>
        <translation>Prüfung vor dem Export</translation>
    </message>
    <message>
        <source>書き出し前検査が完了しました。問題はありません。</source>
        <translation>Prüfung vor dem Export abgeschlossen. Keine Probleme.</translation>
    </message>
    <message>
        <source>上書きしなかったため、何も書き出していません。</source>
        <translation>Es wurde nichts exportiert, da die vorhandenen Dateien nicht überschrieben wurden.</translation>
    </message>
    <message>
        <source>保存先エラー</source>
        <translation>Zielordnerfehler</translation>
    </message>
    <message>
        <source>書き出し可能な有効クリップがありません。</source>
        <translation>Es gibt keine gültigen Clips zum Exportieren.</translation>
    </message>
    <message>
        <source>書き出し対象がありません</source>
        <translation>Nichts zu exportieren</translation>
    </message>
    <message>
        <source>書き出す対象がありません。</source>
        <translation>Es gibt nichts zu exportieren.</translation>
    </message>
    <message>
        <source>書き出し可能なジョブがありません。</source>
        <translation>Es gibt keine exportierbaren Aufträge.</translation>
    </message>
    <message>
        <source>ファイル名エラー</source>
        <translation>Dateinamenfehler</translation>
    </message>
    <message>
        <source>上書き確認</source>
        <translation>Überschreiben bestätigen</translation>
    </message>
    <message>
        <source>書き出し完了</source>
        <translation>Export abgeschlossen</translation>
    </message>
    <message>
        <source>書き出しは完了しましたが、完成ファイルを開けませんでした。</source>
        <translation>Der Export ist abgeschlossen, aber die Datei konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>書き出しは完了しましたが、保存先を開けませんでした。</source>
        <translation>Der Export ist abgeschlossen, aber der Ordner konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>キューが空です</source>
        <translation>Warteschlange ist leer</translation>
    </message>
    <message>
        <source>書き出すキュージョブがありません。</source>
        <translation>Es gibt keine Warteschlangenaufträge zum Exportieren.</translation>
    </message>
    <message>
        <source>書き出しを準備しています</source>
        <translation>Export wird vorbereitet</translation>
    </message>
    <message>
        <source>書き出しを一時停止</source>
        <translation>Export anhalten</translation>
    </message>
    <message>
        <source>現在の書き出しを一時停止しますか？</source>
        <translation>Aktuellen Export anhalten?</translation>
    </message>
    <message>
        <source>プレビュープロキシ処理を安全に停止できなかったため、書き出しを開始しませんでした。</source>
        <translation>Der Export wurde nicht gestartet, weil die Vorschau-Proxy-Verarbeitung nicht sicher angehalten werden konnte.</translation>
    </message>
    <message>
        <source>数秒後にもう一度書き出してください。</source>
        <translation>Bitte exportieren Sie in einigen Sekunden erneut.</translation>
    </message>
    <message>
        <source>自動フォールバックのエンコーダー固定に失敗しました。</source>
        <translation>Der Encoder für den automatischen Fallback konnte nicht festgelegt werden.</translation>
    </message>
    <message>
        <source>一時停止できません</source>
        <translation>Anhalten nicht möglich</translation>
    </message>
    <message>
        <source>FFmpeg処理を一時停止できませんでした。</source>
        <translation>Der FFmpeg-Prozess konnte nicht angehalten werden.</translation>
    </message>
    <message>
        <source>書き出しを一時停止しています</source>
        <translation>Export angehalten</translation>
    </message>
    <message>
        <source>書き出しをキャンセル</source>
        <translation>Export abbrechen</translation>
    </message>
    <message>
        <source>キャンセルしています</source>
        <translation>Wird abgebrochen</translation>
    </message>
    <message>
        <source>完了しました</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>キャンセルしました</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>エラーが発生しました</source>
        <translation>Ein Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>ログを開く</source>
        <translation>Protokoll öffnen</translation>
    </message>
    <message>
        <source>最近使ったプロジェクトを消去しました。</source>
        <translation>Zuletzt verwendete Projekte gelöscht.</translation>
    </message>
    <message>
        <source>履歴はありません</source>
        <translation>Kein Verlauf</translation>
    </message>
    <message>
        <source>履歴を消去</source>
        <translation>Verlauf löschen</translation>
    </message>
    <message>
        <source>プロジェクトの復元または素材解析が完了してから、もう一度操作してください。</source>
        <translation>Versuchen Sie es erneut, wenn die Projektwiederherstellung oder Medienanalyse abgeschlossen ist.</translation>
    </message>
    <message>
        <source>公式ページを開けませんでした。</source>
        <translation>Die offizielle Seite konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>ログフォルダーを開けませんでした。</source>
        <translation>Der Protokollordner konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>診断情報をクリップボードへコピーしました。</source>
        <translation>Diagnoseinformationen in die Zwischenablage kopiert.</translation>
    </message>
    <message>
        <source>保存先フォルダを選択</source>
        <translation>Zielordner wählen</translation>
    </message>
    <message>
        <source>書き出すファイル名を指定</source>
        <translation>Exportdateinamen festlegen</translation>
    </message>
    <message>
        <source>キーフレーム</source>
        <translation>Keyframes</translation>
    </message>
    <message>
        <source>クリップ範囲</source>
        <translation>Clipbereich</translation>
    </message>
    <message>
        <source>素材範囲</source>
        <translation>Quellbereich</translation>
    </message>
    <message>
        <source>表示設定</source>
        <translation>Anzeigeeinstellungen</translation>
    </message>
    <message>
        <source>実行環境</source>
        <translation>Laufzeitumgebung</translation>
    </message>
    <message>
        <source>エンコーダー</source>
        <translation>Encoder</translation>
    </message>
    <message>
        <source>出力キュー</source>
        <translation>Export-Warteschlange</translation>
    </message>
    <message>
        <source>タイムライン全体</source>
        <translation>Gesamte Zeitleiste</translation>
    </message>
    <message>
        <source>選択範囲</source>
        <translation>Markierter Bereich</translation>
    </message>
    <message>
        <source>出力形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>解像度</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>処理速度</source>
        <translation>Verarbeitungsgeschwindigkeit</translation>
    </message>
    <message>
        <source>レート制御</source>
        <translation>Ratensteuerung</translation>
    </message>
    <message>
        <source>画質値</source>
        <translation>Qualitätswert</translation>
    </message>
    <message>
        <source>映像ビットレート</source>
        <translation>Videobitrate</translation>
    </message>
    <message>
        <source>配布最適化</source>
        <translation>Verteilung</translation>
    </message>
    <message>
        <source>全体書き出し</source>
        <translation>Gesamtexport</translation>
    </message>
    <message>
        <source>音声ビットレート</source>
        <translation>Audiobitrate</translation>
    </message>
    <message>
        <source>音声処理</source>
        <translation>Audioverarbeitung</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>基本ファイル名</source>
        <translation>Basisdateiname</translation>
    </message>
    <message>
        <source>基準設定</source>
        <translation>Referenz</translation>
    </message>
    <message>
        <source>利用可能</source>
        <translation>Verfügbar</translation>
    </message>
    <message>
        <source>全体とキューは別のボタンから明示的に開始します。</source>
        <translation>Gesamtexport und Warteschlange werden mit getrennten Schaltflächen gestartet.</translation>
    </message>
    <message>
        <source>全体書き出しは基本ファイル名を使用します。キューは _01、_02…を付け、一覧で個別変更できます。</source>
        <translation>Der Gesamtexport verwendet den Basisdateinamen. Warteschlangenaufträge erhalten _01, _02… und können in der Liste umbenannt werden.</translation>
    </message>
    <message>
        <source>出力形式・解像度・FPS・エンコーダー・画質・音声設定を保存します。保存先とファイル名は含みません。</source>
        <translation>Speichert Format, Auflösung, FPS, Encoder, Qualität und Audio. Zielordner und Dateiname sind nicht enthalten.</translation>
    </message>
    <message>
        <source>  ※小さいほど高画質</source>
        <translation>  *kleiner ist besser</translation>
    </message>
    <message>
        <source>区間長</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>時刻設定</source>
        <translation>Zeiteinstellung</translation>
    </message>
    <message>
        <source>レイヤー時刻</source>
        <translation>Ebenenzeit</translation>
    </message>
    <message>
        <source>タイムライン終了は開始より後に指定してください。</source>
        <translation>Das Zeitleistenende muss nach dem Anfang liegen.</translation>
    </message>
    <message>
        <source>素材の範囲内で開始・終了位置を指定してください。
素材長: {0} ms</source>
        <translation>Anfang und Ende müssen innerhalb des Materials liegen.
Materiallänge: {0} ms</translation>
    </message>
    <message>
        <source>四隅が交差する、または面積が小さすぎる形は設定できません。</source>
        <translation>Ecken, die sich kreuzen oder eine zu kleine Fläche bilden, sind nicht möglich.</translation>
    </message>
    <message>
        <source>フェード時間をクリップ尺内に自動調整しました。</source>
        <translation>Die Blendenzeiten wurden an die Cliplänge angepasst.</translation>
    </message>
    <message>
        <source>レイヤー設定を変更</source>
        <translation>Ebeneneinstellungen ändern</translation>
    </message>
    <message>
        <source>文字色を変更</source>
        <translation>Textfarbe ändern</translation>
    </message>
    <message>
        <source>テキスト背景色</source>
        <translation>Texthintergrundfarbe</translation>
    </message>
    <message>
        <source>テキスト背景色を変更</source>
        <translation>Texthintergrundfarbe ändern</translation>
    </message>
    <message>
        <source>インターレース解除を変更</source>
        <translation>Deinterlacing ändern</translation>
    </message>
    <message>
        <source>インターレース解除を更新しました。プロキシ使用時は準備完了後に再生へ反映します。</source>
        <translation>Deinterlacing aktualisiert. Mit Proxys wirkt es in der Wiedergabe, sobald der Proxy bereit ist.</translation>
    </message>
    <message>
        <source>速度を変更できる動画または音声クリップを選択してください。</source>
        <translation>Wählen Sie einen Video- oder Audioclip, dessen Geschwindigkeit änderbar ist.</translation>
    </message>
    <message>
        <source>{0}クリップの再生速度を{1}倍に変更</source>
        <translation>Geschwindigkeit von {0} Clips auf {1}× ändern</translation>
    </message>
    <message>
        <source>{0}クリップを{1}倍へ変更しました。</source>
        <translation>{0} Clips auf {1}× geändert.</translation>
    </message>
    <message>
        <source>図形設定を変更</source>
        <translation>Formeinstellungen ändern</translation>
    </message>
    <message>
        <source>図形の塗り色</source>
        <translation>Füllfarbe der Form</translation>
    </message>
    <message>
        <source>図形の線色</source>
        <translation>Linienfarbe der Form</translation>
    </message>
    <message>
        <source>図形の塗り色を変更</source>
        <translation>Füllfarbe der Form ändern</translation>
    </message>
    <message>
        <source>図形の線色を変更</source>
        <translation>Linienfarbe der Form ändern</translation>
    </message>
    <message>
        <source>カラーマット色を変更</source>
        <translation>Farbe der Farbfläche ändern</translation>
    </message>
    <message>
        <source>キーフレームを追加できるクリップを選択してください。</source>
        <translation>Wählen Sie einen Clip aus, dem ein Keyframe hinzugefügt werden kann.</translation>
    </message>
    <message>
        <source>キーフレームを削除できるクリップを選択してください。</source>
        <translation>Wählen Sie einen Clip aus, dessen Keyframe gelöscht werden kann.</translation>
    </message>
    <message>
        <source>選択クリップには音声がありません。</source>
        <translation>Der ausgewählte Clip hat keinen Ton.</translation>
    </message>
    <message>
        <source>選択クリップには映像キーフレームを追加できません。</source>
        <translation>Dem ausgewählten Clip können keine Bild-Keyframes hinzugefügt werden.</translation>
    </message>
    <message>
        <source>現在位置に{0}キーフレームがありません。</source>
        <translation>An der aktuellen Position gibt es keinen {0}-Keyframe.</translation>
    </message>
    <message>
        <source>変形</source>
        <translation>Transformations</translation>
    </message>
    <message>
        <source>キーフレームを追加／更新</source>
        <translation>Keyframe hinzufügen/aktualisieren</translation>
    </message>
    <message>
        <source>キーフレームを削除</source>
        <translation>Keyframe löschen</translation>
    </message>
    <message>
        <source>変形キーフレームを削除</source>
        <translation>Transformations-Keyframe löschen</translation>
    </message>
    <message>
        <source>音量キーフレームを削除</source>
        <translation>Lautstärke-Keyframe löschen</translation>
    </message>
    <message>
        <source>四隅が交差する変形は適用できません。</source>
        <translation>Eine Verzerrung mit sich kreuzenden Ecken kann nicht angewendet werden.</translation>
    </message>
    <message>
        <source>クロップモード：黄枠の辺／角をドラッグ。Enterまたはダブルクリックで確定、Escでキャンセル。</source>
        <translation>Zuschneidemodus: Kanten oder Ecken des gelben Rahmens ziehen. Eingabe oder Doppelklick bestätigt, Esc bricht ab.</translation>
    </message>
    <message>
        <source>クロップを確定しました。</source>
        <translation>Zuschnitt übernommen.</translation>
    </message>
    <message>
        <source>クロップをキャンセルしました。</source>
        <translation>Zuschnitt abgebrochen.</translation>
    </message>
    <message>
        <source>レイヤーを移動／サイズ変更</source>
        <translation>Ebene verschieben/Größe ändern</translation>
    </message>
    <message>
        <source>キーフレーム位置・サイズを変更</source>
        <translation>Position und Größe des Keyframes ändern</translation>
    </message>
    <message>
        <source>キーフレーム回転を変更</source>
        <translation>Keyframe-Drehung ändern</translation>
    </message>
    <message>
        <source>レイヤーを回転</source>
        <translation>Ebene drehen</translation>
    </message>
    <message>
        <source>レイヤーを90度回転</source>
        <translation>Ebene um 90° drehen</translation>
    </message>
    <message>
        <source>レイヤーの反転を変更</source>
        <translation>Spiegelung der Ebene ändern</translation>
    </message>
    <message>
        <source>アンカーポイントを変更</source>
        <translation>Ankerpunkt ändern</translation>
    </message>
    <message>
        <source>アンカーポイントを中央へ戻す</source>
        <translation>Ankerpunkt zur Mitte zurücksetzen</translation>
    </message>
    <message>
        <source>4点変形を変更</source>
        <translation>Vier-Ecken-Verzerrung ändern</translation>
    </message>
    <message>
        <source>4点変形を切替</source>
        <translation>Vier-Ecken-Verzerrung umschalten</translation>
    </message>
    <message>
        <source>4点変形を数値変更</source>
        <translation>Werte der Vier-Ecken-Verzerrung festlegen</translation>
    </message>
    <message>
        <source>4点変形プリセットを適用</source>
        <translation>Vorgabe der Vier-Ecken-Verzerrung anwenden</translation>
    </message>
    <message>
        <source>プレビュー上でクロップ</source>
        <translation>In der Vorschau zuschneiden</translation>
    </message>
    <message>
        <source>{0}クリップをグループ変形</source>
        <translation>{0} Clips als Gruppe transformieren</translation>
    </message>
    <message>
        <source>テキストを編集</source>
        <translation>Text bearbeiten</translation>
    </message>
    <message>
        <source>表示するテキストを入力してください。Enterキーで改行できます。</source>
        <translation>Geben Sie den anzuzeigenden Text ein. Mit der Eingabetaste beginnen Sie eine neue Zeile.</translation>
    </message>
    <message>
        <source>Enterキーで改行できます。複数行の場合は、表示枠の高さも自動的に広げます。</source>
        <translation>Mit der Eingabetaste beginnen Sie eine neue Zeile. Bei mehreren Zeilen wird der Textrahmen automatisch höher.</translation>
    </message>
    <message>
        <source>新規レイヤー</source>
        <translation>Neue Ebene</translation>
    </message>
    <message>
        <source>T: 未指定→新規レイヤー</source>
        <translation>T: keine → neue Ebene</translation>
    </message>
    <message>
        <source>素材は再生ヘッド位置へ追加されます。タイムライン左端の青いT、またはレイヤーの右クリックからターゲットを指定できます。</source>
        <translation>Medien werden an der Abspielposition eingefügt. Das Ziel legen Sie mit dem blauen T am linken Rand der Zeitleiste oder per Rechtsklick auf eine Ebene fest.</translation>
    </message>
    <message>
        <source>素材名を変更</source>
        <translation>Clip umbenennen</translation>
    </message>
    <message>
        <source>素材名</source>
        <translation>Clipname</translation>
    </message>
    <message>
        <source>レイヤー名を変更</source>
        <translation>Ebene umbenennen</translation>
    </message>
    <message>
        <source>レイヤー名</source>
        <translation>Ebenenname</translation>
    </message>
    <message>
        <source>レイヤー追加</source>
        <translation>Ebene hinzufügen</translation>
    </message>
    <message>
        <source>空のレイヤー {0} を追加しました。動画・画像・音声・テキストを配置できます。</source>
        <translation>Leere Ebene {0} hinzugefügt. Sie können Video, Bilder, Audio und Text darauf platzieren.</translation>
    </message>
    <message>
        <source>素材名を変更（F2）</source>
        <translation>Clip umbenennen (F2)</translation>
    </message>
    <message>
        <source>オフライン素材を再リンク…</source>
        <translation>Offline-Medien neu verknüpfen…</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを解除</source>
        <translation>Zielebene aufheben</translation>
    </message>
    <message>
        <source>このレイヤーをターゲットに設定</source>
        <translation>Diese Ebene als Ziel festlegen</translation>
    </message>
    <message>
        <source>素材を無効化</source>
        <translation>Clip deaktivieren</translation>
    </message>
    <message>
        <source>素材を有効化</source>
        <translation>Clip aktivieren</translation>
    </message>
    <message>
        <source>素材を削除</source>
        <translation>Clip löschen</translation>
    </message>
    <message>
        <source>長押し：キューツールを選択</source>
        <translation>Lange drücken: Warteschlangen-Werkzeug wählen</translation>
    </message>
    <message>
        <source>形式: {0} / 推定出力: {1} GB / {2}推奨空き: {3} GB / 現在の空き: {4} GB</source>
        <translation>Format: {0} / Geschätzte Ausgabe: {1} GB / {2}Empfohlener freier Speicher: {3} GB / Aktuell frei: {4} GB</translation>
    </message>
    <message>
        <source>音声一時領域: {0} GB / </source>
        <translation>Temporärer Audiospeicher: {0} GB / </translation>
    </message>
    <message>
        <source>必要なLGPL／GPL書き出しエンジンを選択できません。</source>
        <translation>Die benötigte LGPL/GPL-Export-Engine kann nicht gewählt werden.</translation>
    </message>
    <message>
        <source>推定出力と一時ファイルを保存できる空き容量がありません。</source>
        <translation>Nicht genug freier Speicher für die geschätzte Ausgabe und temporäre Dateien.</translation>
    </message>
    <message>
        <source>FFmpegエンジン</source>
        <translation>FFmpeg-Engine</translation>
    </message>
    <message>
        <source>SRTを読み込む</source>
        <translation>SRT importieren</translation>
    </message>
    <message>
        <source>テキスト・レイヤー名を検索</source>
        <translation>Text oder Ebenenname suchen</translation>
    </message>
    <message>
        <source>テキスト未選択</source>
        <translation>Kein Text ausgewählt</translation>
    </message>
    <message>
        <source>書式をコピー</source>
        <translation>Format kopieren</translation>
    </message>
    <message>
        <source>選択へ書式を貼り付け</source>
        <translation>Format auf Auswahl einfügen</translation>
    </message>
    <message>
        <source>主選択テキストのフォント・サイズ・文字色・背景・揃えをコピーします。</source>
        <translation>Kopiert Schrift, Größe, Textfarbe, Hintergrund und Ausrichtung des primär ausgewählten Texts.</translation>
    </message>
    <message>
        <source>Ctrl／Shift／Ctrl+Aで選択したテキストへ書式だけを一括適用します。本文・時刻・位置は変更しません。</source>
        <translation>Wendet nur das Format auf alle mit Strg/Umschalt/Strg+A ausgewählten Texte an. Inhalt, Zeiten und Position bleiben unverändert.</translation>
    </message>
    <message>
        <source>書式プリセット</source>
        <translation>Formatvorlagen</translation>
    </message>
    <message>
        <source>テキストまたは字幕の書式をVelmora全体で再利用します。本文、時刻、位置は保存しません。</source>
        <translation>Verwendet das Format von Texten oder Untertiteln in ganz Velmora wieder. Inhalt, Zeiten und Position werden nicht gespeichert.</translation>
    </message>
    <message>
        <source>このテキストクリップを一時的に有効／無効にします。</source>
        <translation>Schaltet diesen Textclip vorübergehend ein oder aus.</translation>
    </message>
    <message>
        <source>Ctrl／Shift／Ctrl+Aで複数行を選択できます。内容セルをクリックすると一覧内で直接編集し、フォーカスを外すかCtrl+Enterで確定します。行をダブルクリックすると詳細編集を開きます。</source>
        <translation>Mit Strg/Umschalt/Strg+A lassen sich mehrere Zeilen auswählen. Ein Klick auf die Inhaltszelle bearbeitet den Text direkt in der Liste; Verlassen des Felds oder Strg+Eingabe übernimmt ihn. Ein Doppelklick auf eine Zeile öffnet die ausführliche Bearbeitung.</translation>
    </message>
    <message>
        <source>テキストクリップの有効状態を変更</source>
        <translation>Aktivierung des Textclips ändern</translation>
    </message>
    <message>
        <source>タイムラインマーカーがありません。</source>
        <translation>Keine Zeitleistenmarker vorhanden.</translation>
    </message>
    <message>
        <source>性能計測がOFFのため、引っかかりマーカーを記録できません。</source>
        <translation>Die Leistungsmessung ist aus; es kann kein Ruckler-Marker aufgezeichnet werden.</translation>
    </message>
    <message>
        <source>引っかかりマーカーを記録しました：{0}</source>
        <translation>Ruckler-Marker aufgezeichnet: {0}</translation>
    </message>
    <message>
        <source>マーカーを追加</source>
        <translation>Marker hinzufügen</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>タイムラインマーカーを追加</source>
        <translation>Zeitleistenmarker hinzufügen</translation>
    </message>
    <message>
        <source>タイムラインマーカーを削除</source>
        <translation>Zeitleistenmarker löschen</translation>
    </message>
    <message>
        <source>コピーするクリップを選択してください。</source>
        <translation>Wählen Sie die zu kopierenden Clips aus.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外してコピーします。</source>
        <translation>{0} Clip(s) auf gesperrten Spuren werden beim Kopieren ausgelassen.</translation>
    </message>
    <message>
        <source>{0}クリップをコピーしました。</source>
        <translation>{0} Clip(s) kopiert.</translation>
    </message>
    <message>
        <source>カットするクリップを選択してください。</source>
        <translation>Wählen Sie die auszuschneidenden Clips aus.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外してカットします。</source>
        <translation>{0} Clip(s) auf gesperrten Spuren werden beim Ausschneiden ausgelassen.</translation>
    </message>
    <message>
        <source>クリップボードへのコピーに失敗したため、カットを中止しました。</source>
        <translation>Das Kopieren in die Zwischenablage ist fehlgeschlagen; das Ausschneiden wurde abgebrochen.</translation>
    </message>
    <message>
        <source>{0}クリップをカット</source>
        <translation>{0} Clip(s) ausschneiden</translation>
    </message>
    <message>
        <source>{0}クリップをカットしました。Ctrl+Vで再生ヘッド位置へ貼り付けられます。</source>
        <translation>{0} Clip(s) ausgeschnitten. Mit Strg+V an der Abspielposition einfügen.</translation>
    </message>
    <message>
        <source>クリップを貼り付け</source>
        <translation>Clips einfügen</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraクリップがありません。</source>
        <translation>Keine einfügbaren Velmora-Clips vorhanden.</translation>
    </message>
    <message>
        <source>コピー内容を読み取れませんでした。</source>
        <translation>Der kopierte Inhalt konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>素材が見つかりません</source>
        <translation>Medien nicht gefunden</translation>
    </message>
    <message>
        <source>次の素材が見つからないため、貼り付けを中止しました。</source>
        <translation>Das Einfügen wurde abgebrochen, da die folgenden Medien nicht gefunden wurden.</translation>
    </message>
    <message>
        <source>ほか {0}件</source>
        <translation>und {0} weitere</translation>
    </message>
    <message>
        <source>クリップの生成に失敗したため、貼り付けを取り消しました。</source>
        <translation>Das Erstellen der Clips ist fehlgeschlagen; das Einfügen wurde rückgängig gemacht.</translation>
    </message>
    <message>
        <source>{0}クリップを貼り付け</source>
        <translation>{0} Clip(s) einfügen</translation>
    </message>
    <message>
        <source>{0}クリップを再生ヘッド位置 {1} に貼り付けました。</source>
        <translation>{0} Clip(s) an der Abspielposition {1} eingefügt.</translation>
    </message>
    <message>
        <source>テキスト一覧から内容を編集</source>
        <translation>Text in der Textliste bearbeiten</translation>
    </message>
    <message>
        <source>テキスト内容を反映しました。</source>
        <translation>Text übernommen.</translation>
    </message>
    <message>
        <source>改行できます。Ctrl+Enterで確定、Escでキャンセルします。</source>
        <translation>Zeilenumbrüche möglich. Strg+Eingabe übernimmt, Esc bricht ab.</translation>
    </message>
    <message>
        <source>一時フォルダを作成できませんでした。</source>
        <translation>Der temporäre Ordner konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>変更された素材を読み込み直しています。完了後にもう一度書き出してください。</source>
        <translation>Geänderte Quellen werden neu eingelesen. Danach bitte erneut exportieren.</translation>
    </message>
    <message>
        <source>選択したエンコーダーを使用できません。</source>
        <translation>Der gewählte Encoder kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>保存先の空き容量が512MB未満です。</source>
        <translation>Am Speicherort sind weniger als 512 MB frei.</translation>
    </message>
    <message>
        <source>タイムライン上でレイヤー順を変更</source>
        <translation>Ebenenreihenfolge in der Zeitleiste ändern</translation>
    </message>
    <message>
        <source>音声波形の自動同期は安定性確認のため一時停止中です。プレビューのドリフト補正は継続しています。</source>
        <translation>Die automatische Synchronisierung per Audiowellenform ist zur Stabilitätsprüfung pausiert. Die Driftkorrektur der Vorschau läuft weiter.</translation>
    </message>
    <message>
        <source>シーケンスの解像度</source>
        <translation>Sequenzauflösung</translation>
    </message>
    <message>
        <source>ビットレート指定</source>
        <translation>Bitrate festlegen</translation>
    </message>
    <message>
        <source>画質指定</source>
        <translation>Qualität festlegen</translation>
    </message>
    <message>
        <source>画質優先</source>
        <translation>Qualität zuerst</translation>
    </message>
    <message>
        <source>速度優先（推奨）</source>
        <translation>Geschwindigkeit zuerst (empfohlen)</translation>
    </message>
    <message>
        <source>fps不明</source>
        <translation>fps unbekannt</translation>
    </message>
    <message>
        <source>音声あり</source>
        <translation>Mit Audio</translation>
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
        <translation>: </translation>
    </message>
    <message>
        <source>オンライン素材の読み込みが一時的に完了しなかったため、{0}ミリ秒後に再確認します（{1}/{2}）。</source>
        <translation>Das Einlesen der Onlinequelle wurde vorübergehend nicht abgeschlossen; erneute Prüfung in {0} ms ({1}/{2}).</translation>
    </message>
    <message>
        <source>素材情報のバックグラウンド更新を省略しました: {0}</source>
        <translation>Hintergrundaktualisierung der Quelleninformationen übersprungen: {0}</translation>
    </message>
    <message>
        <source>サムネイル生成を省略: {0}</source>
        <translation>Vorschaubild übersprungen: {0}</translation>
    </message>
    <message>
        <source>音声波形を生成しています：</source>
        <translation>Audiowellenform wird erstellt: </translation>
    </message>
    <message>
        <source>時間固定方式で音声波形を更新しました。</source>
        <translation>Die Audiowellenform wurde mit festem Zeitraster aktualisiert.</translation>
    </message>
    <message>
        <source>波形生成を省略: {0}</source>
        <translation>Wellenform übersprungen: {0}</translation>
    </message>
    <message>
        <source>SubRip字幕 (*.srt)</source>
        <translation>SubRip-Untertitel (*.srt)</translation>
    </message>
    <message>
        <source>SRT字幕を読み込み</source>
        <translation>SRT-Untertitel importieren</translation>
    </message>
    <message>
        <source>SRT読み込みエラー</source>
        <translation>SRT-Importfehler</translation>
    </message>
    <message>
        <source>SRT読み込み</source>
        <translation>SRT-Import</translation>
    </message>
    <message>
        <source>有効な字幕を読み取れませんでした。</source>
        <translation>Es konnten keine gültigen Untertitel gelesen werden.</translation>
    </message>
    <message>
        <source>シーケンス範囲内に配置できる字幕がありませんでした。</source>
        <translation>Keine Untertitel ließen sich innerhalb der Sequenz platzieren.</translation>
    </message>
    <message>
        <source>SRTファイルが大きすぎるため読み込めません（{0} MiB、上限 {1} MiB）。</source>
        <translation>Die SRT-Datei ist zu groß zum Importieren ({0} MiB, Grenze {1} MiB).</translation>
    </message>
    <message>
        <source>字幕が多すぎるため読み込めません（{0}件。上限は{1}件）。</source>
        <translation>Zu viele Untertitel zum Importieren ({0}; die Grenze ist {1}).</translation>
    </message>
    <message>
        <source>SRT字幕を{0}件読み込みました。</source>
        <translation>{0} SRT-Untertitel importiert.</translation>
    </message>
    <message>
        <source> シーケンス末尾を超える{0}件は省略または短縮しました。</source>
        <translation> {0} über das Sequenzende hinausreichende wurden ausgelassen oder gekürzt.</translation>
    </message>
    <message>
        <source>SRT字幕を読み込み（{0}件）</source>
        <translation>SRT-Untertitel importieren ({0})</translation>
    </message>
    <message>
        <source>字幕</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>リップル削除</source>
        <translation>Lückenlos löschen</translation>
    </message>
    <message>
        <source>削除できる空白区間がありません。</source>
        <translation>Es gibt keinen leeren Abschnitt, der entfernt werden kann.</translation>
    </message>
    <message>
        <source>空白 {0} を全レイヤーから詰めると、ほかのレイヤーのクリップ {1}件が短くなるか、分割または削除されます。
よろしいですか？</source>
        <translation>Wird die Lücke von {0} auf allen Ebenen geschlossen, werden {1} Clips auf anderen Ebenen gekürzt, geteilt oder gelöscht.
Fortfahren?</translation>
    </message>
    <message>
        <source>クリップの生成に失敗したため、リップル削除を取り消しました。</source>
        <translation>Ein Clip konnte nicht erstellt werden, daher wurde das lückenlose Löschen zurückgenommen.</translation>
    </message>
    <message>
        <source>ロック中のレイヤーが移動対象になるため、空白のリップル削除を中止しました。</source>
        <translation>Eine gesperrte Ebene wäre verschoben worden, daher wurde das lückenlose Löschen der Lücke abgebrochen.</translation>
    </message>
    <message>
        <source>空白をリップル削除</source>
        <translation>Lücke lückenlos löschen</translation>
    </message>
    <message>
        <source>リップル削除：{0} を全レイヤーから詰めました{1}。</source>
        <translation>Lückenlos gelöscht: {0} auf allen Ebenen geschlossen{1}.</translation>
    </message>
    <message>
        <source>／マーカー {0}件を追従</source>
        <translation> / {0} Marker mitgeführt</translation>
    </message>
    <message>
        <source>クリップ選択からのリップル削除は一時停止中です。空白上を右クリックしてください。</source>
        <translation>Lückenloses Löschen aus einer Clip-Auswahl ist ausgesetzt. Klicken Sie stattdessen mit der rechten Maustaste auf eine Lücke.</translation>
    </message>
    <message>
        <source>クリップのリップル削除は一時停止中です。空白部分を右クリックして「空白をリップル削除」を使用してください。</source>
        <translation>Lückenloses Löschen von Clips ist ausgesetzt. Klicken Sie mit der rechten Maustaste auf eine Lücke und wählen Sie „Lücke lückenlos löschen“.</translation>
    </message>
    <message>
        <source>自動・</source>
        <translation>Auto · </translation>
    </message>
    <message>
        <source>プレビュー音声同期：{0}高精度 {1}/4クリップ</source>
        <translation>Vorschau-Audiosynchronisation: {0}hohe Präzision {1}/4 Clips</translation>
    </message>
    <message>
        <source>プレビュー音声同期：{0}標準</source>
        <translation>Vorschau-Audiosynchronisation: {0}Standard</translation>
    </message>
    <message>
        <source>プレビュー音声同期：待機中（有効音声1本）</source>
        <translation>Vorschau-Audiosynchronisation: wartet (ein hörbarer Clip)</translation>
    </message>
    <message>
        <source>プレビュー音声同期：待機中（同一音声を検出していません）</source>
        <translation>Vorschau-Audiosynchronisation: wartet (kein gleicher Ton erkannt)</translation>
    </message>
    <message>
        <source>プレビュー音声同期：オフ</source>
        <translation>Vorschau-Audiosynchronisation: aus</translation>
    </message>
    <message>
        <source>音量を数値変更</source>
        <translation>Lautstärkewert ändern</translation>
    </message>
    <message>
        <source>{0}クリップの音量を{1} dBに変更</source>
        <translation>Lautstärke von {0} Clips auf {1} dB ändern</translation>
    </message>
    <message>
        <source>基本変形をドラッグ変更</source>
        <translation>Grundtransformation durch Ziehen ändern</translation>
    </message>
    <message>
        <source>クロップをドラッグ変更</source>
        <translation>Zuschnitt durch Ziehen ändern</translation>
    </message>
    <message>
        <source>4点変形をドラッグ変更</source>
        <translation>Vier-Punkt-Verzerrung durch Ziehen ändern</translation>
    </message>
    <message>
        <source>音量をドラッグ変更</source>
        <translation>Lautstärke durch Ziehen ändern</translation>
    </message>
    <message>
        <source>フェードをドラッグ変更</source>
        <translation>Blenden durch Ziehen ändern</translation>
    </message>
    <message>
        <source>図形の線幅・角丸をドラッグ変更</source>
        <translation>Linienbreite und Eckenradius der Form durch Ziehen ändern</translation>
    </message>
    <message>
        <source>エフェクト値をドラッグ変更</source>
        <translation>Effektwert durch Ziehen ändern</translation>
    </message>
    <message>
        <source>四隅が交差する値は適用せず、直前の有効な4点変形へ戻しました。</source>
        <translation>Sich kreuzende Ecken wurden nicht übernommen; die letzte gültige Vier-Punkt-Verzerrung wurde wiederhergestellt.</translation>
    </message>
    <message>
        <source>更新情報のアドレスには https のURLを使用してください。</source>
        <translation>Verwenden Sie für die Update-Informationen eine https-Adresse.</translation>
    </message>
    <message>
        <source>配布ページURLが不正です。</source>
        <translation>Die URL der Download-Seite ist ungültig.</translation>
    </message>
    <message>
        <source>更新マニフェストが大きすぎます。</source>
        <translation>Das Update-Manifest ist zu groß.</translation>
    </message>
    <message>
        <source>更新マニフェストURLが設定されていません。</source>
        <translation>Es ist keine URL für das Update-Manifest festgelegt.</translation>
    </message>
    <message>
        <source>更新マニフェストのルートがオブジェクトではありません。</source>
        <translation>Die Wurzel des Update-Manifests ist kein Objekt.</translation>
    </message>
    <message>
        <source>schemaまたはversion_codeが不正です。</source>
        <translation>schema oder version_code ist ungültig.</translation>
    </message>
    <message>
        <source>未対応の更新マニフェストschemaです: </source>
        <translation>Nicht unterstütztes schema des Update-Manifests: </translation>
    </message>
    <message>
        <source>version_codeは1以上である必要があります。</source>
        <translation>version_code muss mindestens 1 sein.</translation>
    </message>
    <message>
        <source>更新確認の設定</source>
        <translation>Einstellungen der Update-Prüfung</translation>
    </message>
    <message>
        <source>更新情報のアドレス（https:// で始まるURL、またはファイルのパス）:</source>
        <translation>Adresse der Update-Informationen (eine https://-URL oder ein Dateipfad):</translation>
    </message>
    <message>
        <source>ダウンロードページのアドレス（省略可）:</source>
        <translation>Adresse der Download-Seite (optional):</translation>
    </message>
    <message>
        <source>更新確認の設定を保存しました。</source>
        <translation>Einstellungen der Update-Prüfung gespeichert.</translation>
    </message>
    <message>
        <source>自動更新確認を無効化しました。</source>
        <translation>Automatische Update-Prüfung deaktiviert.</translation>
    </message>
    <message>
        <source>更新を確認</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>このVelmoraには更新の確認先が設定されていません。
確認先のアドレスをお持ちの場合は、ヘルプ → 更新確認の設定… から登録してください。</source>
        <translation>Für dieses Velmora ist keine Update-Quelle festgelegt.
Wenn Sie eine Update-Adresse haben, tragen Sie sie unter Hilfe → Einstellungen der Update-Suche… ein.</translation>
    </message>
    <message>
        <source>更新を確認中です…</source>
        <translation>Die Update-Prüfung läuft bereits…</translation>
    </message>
    <message>
        <source>更新を確認しています…</source>
        <translation>Suche nach Updates…</translation>
    </message>
    <message>
        <source>現在のバージョンが最新です。</source>
        <translation>Sie verwenden die neueste Version.</translation>
    </message>
    <message>
        <source>Velmoraは最新です。</source>
        <translation>Velmora ist auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>Velmoraの更新</source>
        <translation>Velmora-Update</translation>
    </message>
    <message>
        <source>新しいバージョン {0} を利用できます。</source>
        <translation>Eine neue Version {0} ist verfügbar.</translation>
    </message>
    <message>
        <source>配布ページで更新内容を確認してください。</source>
        <translation>Was sich geändert hat, steht auf der Download-Seite.</translation>
    </message>
    <message>
        <source>配布ページを開く</source>
        <translation>Download-Seite öffnen</translation>
    </message>
    <message>
        <source>更新確認エラー</source>
        <translation>Fehler bei der Update-Prüfung</translation>
    </message>
    <message>
        <source>更新情報を取得できませんでした。</source>
        <translation>Die Update-Informationen konnten nicht abgerufen werden.</translation>
    </message>
    <message>
        <source>更新確認を省略しました: {0}</source>
        <translation>Update-Prüfung übersprungen: {0}</translation>
    </message>
    <message>
        <source>Velmoraで開く</source>
        <translation>Mit Velmora öffnen</translation>
    </message>
    <message>
        <source>ファイル関連付けに失敗しました。
{0}</source>
        <translation>Die Dateizuordnung ist fehlgeschlagen.
{0}</translation>
    </message>
    <message>
        <source>ファイル関連付けの解除に失敗しました。
{0}</source>
        <translation>Die Dateizuordnung konnte nicht aufgehoben werden.
{0}</translation>
    </message>
    <message>
        <source>.velprjをVelmoraへ関連付けました。</source>
        <translation>.velprj ist jetzt mit Velmora verknüpft.</translation>
    </message>
    <message>
        <source>.velprjのVelmora関連付けを解除しました。</source>
        <translation>Die Verknüpfung von .velprj mit Velmora wurde aufgehoben.</translation>
    </message>
    <message>
        <source>プロジェクトファイルの関連付け</source>
        <translation>Zuordnung von Projektdateien</translation>
    </message>
    <message>
        <source>.velprjファイルをダブルクリックでVelmoraから開けるようにしますか？

管理者権限は不要で、現在のWindowsユーザーにだけ登録されます。</source>
        <translation>Sollen .velprj-Dateien per Doppelklick in Velmora geöffnet werden?

Administratorrechte sind nicht nötig; die Zuordnung gilt nur für den aktuellen Benutzer.</translation>
    </message>
    <message>
        <source>確認版ではファイル関連付けを変更しません。</source>
        <translation>Eine Vorabversion ändert keine Dateizuordnungen.</translation>
    </message>
    <message>
        <source>ストレージ整理</source>
        <translation>Speicherbereinigung</translation>
    </message>
    <message>
        <source>ストレージの確認または整理を実行しています。</source>
        <translation>Der Speicher wird bereits geprüft oder bereinigt.</translation>
    </message>
    <message>
        <source>ストレージ情報を確認できませんでした。</source>
        <translation>Die Speicherinformationen konnten nicht ermittelt werden.</translation>
    </message>
    <message>
        <source>不要データを安全に整理しています…</source>
        <translation>Nicht benötigte Daten werden sicher bereinigt…</translation>
    </message>
    <message>
        <source>ストレージ使用量を確認しています…</source>
        <translation>Speichernutzung wird geprüft…</translation>
    </message>
    <message>
        <source>波形キャッシュ</source>
        <translation>Wellenform-Cache</translation>
    </message>
    <message>
        <source>一時キャッシュ</source>
        <translation>Temporärer Cache</translation>
    </message>
    <message>
        <source>セッションログ</source>
        <translation>Sitzungsprotokolle</translation>
    </message>
    <message>
        <source>{0}：{1}（{2}ファイル）{3}</source>
        <translation>{0}: {1} ({2} Dateien){3}</translation>
    </message>
    <message>
        <source>（一部を確認できませんでした）</source>
        <translation> (einige Einträge konnten nicht geprüft werden)</translation>
    </message>
    <message>
        <source>ストレージ使用量と整理</source>
        <translation>Speichernutzung und Bereinigung</translation>
    </message>
    <message>
        <source>Velmoraが使用している一時データの容量です。</source>
        <translation>So viel Platz belegen die temporären Daten von Velmora.</translation>
    </message>
    <message>
        <source>整理すると、波形キャッシュと終了済みセッションの一時データを削除し、</source>
        <translation>Die Bereinigung löscht den Wellenform-Cache und die temporären Daten beendeter Sitzungen </translation>
    </message>
    <message>
        <source>ログは現在の回と直近10回分を残します。素材、プロジェクト、書き出したファイルは削除しません。</source>
        <translation>und behält die Protokolle dieses und der letzten 10 Läufe. Medien, Projekte und exportierte Dateien werden nie gelöscht.</translation>
    </message>
    <message>
        <source>不要データを整理</source>
        <translation>Nicht benötigte Daten bereinigen</translation>
    </message>
    <message>
        <source>ストレージ使用量を確認しました。</source>
        <translation>Speichernutzung geprüft.</translation>
    </message>
    <message>
        <source>{0}の不要データを整理しました。</source>
        <translation>{0} nicht benötigte Daten bereinigt.</translation>
    </message>
    <message>
        <source>削除できなかった項目があります。使用中の項目は次回以降に整理できます。</source>
        <translation>Einige Einträge konnten nicht gelöscht werden. Verwendete Einträge können später bereinigt werden.</translation>
    </message>
    <message>
        <source>必要になったキャッシュは自動で作り直されます。</source>
        <translation>Caches werden bei Bedarf automatisch neu erstellt.</translation>
    </message>
    <message>
        <source>ストレージの整理が完了しました。</source>
        <translation>Speicherbereinigung abgeschlossen.</translation>
    </message>
    <message>
        <source>ストレージの確認または整理を完了できませんでした。素材やプロジェクトには影響ありません。</source>
        <translation>Die Speicherprüfung oder -bereinigung konnte nicht abgeschlossen werden. Medien und Projekte sind nicht betroffen.</translation>
    </message>
    <message>
        <source>現在フレームを保存</source>
        <translation>Aktuelles Bild speichern</translation>
    </message>
    <message>
        <source>PNG画像</source>
        <translation>PNG-Bild</translation>
    </message>
    <message>
        <source>JPEG画像</source>
        <translation>JPEG-Bild</translation>
    </message>
    <message>
        <source>先に素材を読み込んでください。</source>
        <translation>Bitte zuerst Material laden.</translation>
    </message>
    <message>
        <source>現在フレームを保存できません</source>
        <translation>Aktuelles Bild kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>素材の確認が完了するまで現在フレームを保存できません。</source>
        <translation>Das aktuelle Bild kann erst nach der Prüfung des Materials gespeichert werden.</translation>
    </message>
    <message>
        <source>現在フレームを合成しています…</source>
        <translation>Aktuelles Bild wird zusammengesetzt…</translation>
    </message>
    <message>
        <source>現在フレームを保存しました: </source>
        <translation>Aktuelles Bild gespeichert: </translation>
    </message>
    <message>
        <source>現在フレームの保存に失敗</source>
        <translation>Speichern des aktuellen Bildes fehlgeschlagen</translation>
    </message>
    <message>
        <source>現在フレームの保存に失敗しました。</source>
        <translation>Das aktuelle Bild konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>FFmpegが画像用フレームを生成できませんでした。</source>
        <translation>FFmpeg konnte kein Bild für das Foto erzeugen.</translation>
    </message>
    <message>
        <source>画像ファイルを保存できませんでした。</source>
        <translation>Die Bilddatei konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>バックアップファイルが大きすぎます。</source>
        <translation>Die Sicherungsdatei ist zu groß.</translation>
    </message>
    <message>
        <source>使用できない数値です: {0}</source>
        <translation>Unbrauchbare Zahl: {0}</translation>
    </message>
    <message>
        <source>Velmoraのユーザープリセットバックアップではありません。</source>
        <translation>Dies ist keine Velmora-Sicherung von Benutzervorgaben.</translation>
    </message>
    <message>
        <source>バックアップ内のプリセット件数が上限を超えています。</source>
        <translation>Die Sicherung enthält mehr Vorgaben als erlaubt.</translation>
    </message>
    <message>
        <source>バックアップ内に壊れたプリセットがあります。</source>
        <translation>Die Sicherung enthält eine beschädigte Vorgabe.</translation>
    </message>
    <message>
        <source>保存できるプリセット件数の上限を超えています。</source>
        <translation>Es sind mehr Vorgaben gespeichert als erlaubt.</translation>
    </message>
    <message>
        <source>壊れたユーザープリセットがあるためバックアップできません。</source>
        <translation>Eine beschädigte Benutzervorgabe verhindert die Sicherung.</translation>
    </message>
    <message>
        <source>別名のプリセットを作成できませんでした。</source>
        <translation>Die Vorgabe konnte nicht unter einem anderen Namen angelegt werden.</translation>
    </message>
    <message>
        <source>読み込み後のプリセット件数が100件を超えます。</source>
        <translation>Nach dem Import wären es mehr als 100 Vorgaben.</translation>
    </message>
    <message>
        <source>UTF-8として読めない文字があります。</source>
        <translation>Die Datei enthält Zeichen, die kein gültiges UTF-8 sind.</translation>
    </message>
    <message>
        <source>使用できない数値が含まれています。</source>
        <translation>Die Daten enthalten eine unbrauchbare Zahl.</translation>
    </message>
    <message>
        <source>ユーザープリセットのバックアップを書き出す</source>
        <translation>Sicherung der Benutzervorgaben exportieren</translation>
    </message>
    <message>
        <source>ユーザープリセットのバックアップを読み込む</source>
        <translation>Sicherung der Benutzervorgaben importieren</translation>
    </message>
    <message>
        <source>ユーザープリセットを読み込む</source>
        <translation>Benutzervorgaben importieren</translation>
    </message>
    <message>
        <source>同じ名前のプリセットが{0}件あります。</source>
        <translation>{0} Vorgaben mit demselben Namen sind bereits vorhanden.</translation>
    </message>
    <message>
        <source>スキップ（推奨）</source>
        <translation>Überspringen (empfohlen)</translation>
    </message>
    <message>
        <source>既存プリセットを上書き</source>
        <translation>Vorhandene Vorgaben überschreiben</translation>
    </message>
    <message>
        <source>別名で追加</source>
        <translation>Unter anderem Namen hinzufügen</translation>
    </message>
    <message>
        <source>バックアップを書き出せませんでした。</source>
        <translation>Die Sicherung konnte nicht exportiert werden.</translation>
    </message>
    <message>
        <source>バックアップを書き出しました。</source>
        <translation>Die Sicherung wurde exportiert.</translation>
    </message>
    <message>
        <source>バックアップを読み込めませんでした。</source>
        <translation>Die Sicherung konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>バックアップを反映できませんでした。設定は変更していません。</source>
        <translation>Die Sicherung konnte nicht übernommen werden. Die Einstellungen blieben unverändert.</translation>
    </message>
    <message>
        <source>バックアップを読み込みました。</source>
        <translation>Die Sicherung wurde importiert.</translation>
    </message>
    <message>
        <source>追加: {0}件</source>
        <translation>Hinzugefügt: {0}</translation>
    </message>
    <message>
        <source>上書き: {1}件</source>
        <translation>Überschrieben: {1}</translation>
    </message>
    <message>
        <source>別名: {2}件</source>
        <translation>Umbenannt: {2}</translation>
    </message>
    <message>
        <source>スキップ: {3}件</source>
        <translation>Übersprungen: {3}</translation>
    </message>
    <message>
        <source>書式をコピーするテキストクリップを選択してください。</source>
        <translation>Wählen Sie einen Textclip, dessen Format kopiert werden soll.</translation>
    </message>
    <message>
        <source>「{0}」のテキスト書式をコピーしました。</source>
        <translation>Textformat von „{0}“ kopiert.</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraテキスト書式がありません。</source>
        <translation>Es gibt kein Velmora-Textformat zum Einfügen.</translation>
    </message>
    <message>
        <source>書式の貼り付け先テキストを選択してください。</source>
        <translation>Wählen Sie die Texte, auf die das Format eingefügt werden soll.</translation>
    </message>
    <message>
        <source>選択テキストの書式はすでに同じです。</source>
        <translation>Die ausgewählten Texte haben dieses Format bereits.</translation>
    </message>
    <message>
        <source>{0}テキストクリップへ書式を貼り付け</source>
        <translation>Format auf {0} Textclips einfügen</translation>
    </message>
    <message>
        <source>（ロック中{0}件を除外）</source>
        <translation> ({0} gesperrte ausgelassen)</translation>
    </message>
    <message>
        <source>{0}件のテキストへ{1}を適用しました。{2}</source>
        <translation>{1} auf {0} Texte angewendet.{2}</translation>
    </message>
    <message>
        <source>書式</source>
        <translation>das Format</translation>
    </message>
    <message>
        <source>テキスト {0}件選択</source>
        <translation>{0} Texte ausgewählt</translation>
    </message>
    <message>
        <source>テキスト書式プリセット</source>
        <translation>Textformat-Vorgaben</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを保存</source>
        <translation>Textformat-Vorgabe speichern</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを上書き</source>
        <translation>Textformat-Vorgabe überschreiben</translation>
    </message>
    <message>
        <source>「{0}」を現在の書式で上書きしますか？</source>
        <translation>„{0}“ mit dem aktuellen Format überschreiben?</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを削除</source>
        <translation>Textformat-Vorgabe löschen</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を保存しました。</source>
        <translation>Textformat-Vorgabe „{0}“ gespeichert.</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を削除しました。</source>
        <translation>Textformat-Vorgabe „{0}“ gelöscht.</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を適用</source>
        <translation>Textformat-Vorgabe „{0}“ anwenden</translation>
    </message>
    <message>
        <source>書式プリセット「{0}」</source>
        <translation>Formatvorgabe „{0}“</translation>
    </message>
    <message>
        <source>書式プリセットにするテキストを選択してください。</source>
        <translation>Wählen Sie einen Text für die Formatvorgabe.</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を省略しました: {0}</source>
        <translation>Hochauflösendes Standbild im Stillstand übersprungen: {0}</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を無効にしました。</source>
        <translation>Hochauflösende Standbilder im Stillstand sind aus.</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を有効にしました。</source>
        <translation>Hochauflösende Standbilder im Stillstand sind an.</translation>
    </message>
    <message>
        <source>プロキシ用エンコーダーの実機確認を待っています。</source>
        <translation>Warte auf die Encoder-Prüfung für Proxys.</translation>
    </message>
    <message>
        <source>プロキシ生成を省略し元素材でプレビューします: {0}</source>
        <translation>Proxy übersprungen; Vorschau aus der Quelle: {0}</translation>
    </message>
    <message>
        <source>プレビュープロキシを準備中: </source>
        <translation>Vorschau-Proxy wird vorbereitet: </translation>
    </message>
    <message>
        <source>（編集・書き出しは継続できます）</source>
        <translation> (Bearbeiten und Exportieren gehen weiter)</translation>
    </message>
    <message>
        <source>プレビュープロキシ生成中 </source>
        <translation>Vorschau-Proxy wird erstellt </translation>
    </message>
    <message>
        <source>プレビュープロキシの準備が完了しました。停止時に安全に切り替えます。</source>
        <translation>Vorschau-Proxy bereit. Er wird beim Anhalten eingesetzt.</translation>
    </message>
    <message>
        <source>プレビュープロキシの準備が完了しました。書き出しには元素材を使用します。</source>
        <translation>Vorschau-Proxy bereit. Der Export nutzt immer die Quelle.</translation>
    </message>
    <message>
        <source>再生を優先するため、プロキシ生成を一時停止しました。停止後に続きから再開します。</source>
        <translation>Proxy-Erstellung für die Wiedergabe angehalten. Sie wird nach dem Anhalten fortgesetzt.</translation>
    </message>
    <message>
        <source>再生を優先するため、プロキシ生成を停止しました。停止後に再開します。</source>
        <translation>Proxy-Erstellung für die Wiedergabe gestoppt. Sie beginnt nach dem Anhalten neu.</translation>
    </message>
    <message>
        <source>プレビュープロキシ生成を続きから再開しました。</source>
        <translation>Vorschau-Proxy-Erstellung wird fortgesetzt.</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に停止しています。操作は継続できます。</source>
        <translation>Hintergrundarbeit wird sicher beendet. Sie können weiterarbeiten.</translation>
    </message>
    <message>
        <source>Ken Burns</source>
        <translation>Ken-Burns-Effekt</translation>
    </message>
    <message>
        <source>クリップが短すぎるためモーションを設定できません。</source>
        <translation>Der Clip ist für eine Bewegung zu kurz.</translation>
    </message>
    <message>
        <source>既存の位置・サイズ・不透明度・回転キーフレームをプリセットで置き換えますか？</source>
        <translation>Vorhandene Position-, Größen-, Deckkraft- und Drehungs-Keyframes durch die Vorgabe ersetzen?</translation>
    </message>
    <message>
        <source>Ken Burnsプリセットを適用</source>
        <translation>Ken-Burns-Vorgabe anwenden</translation>
    </message>
    <message>
        <source>レイヤーをキャンバスにフィット</source>
        <translation>Ebene an Leinwand anpassen</translation>
    </message>
    <message>
        <source>書き出しプリセット</source>
        <translation>Exportvorgabe</translation>
    </message>
    <message>
        <source>書き出しプリセットを保存</source>
        <translation>Exportvorgabe speichern</translation>
    </message>
    <message>
        <source>書き出しプリセットを上書き</source>
        <translation>Exportvorgabe überschreiben</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を保存しました。</source>
        <translation>Exportvorgabe „{0}“ gespeichert.</translation>
    </message>
    <message>
        <source>書き出しプリセットを削除</source>
        <translation>Exportvorgabe löschen</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を削除しました。</source>
        <translation>Exportvorgabe „{0}“ gelöscht.</translation>
    </message>
    <message>
        <source>書き出し形式を使用できません</source>
        <translation>Exportformat nicht verfügbar</translation>
    </message>
    <message>
        <source>このプリセットは「{0}」を使用します。</source>
        <translation>Diese Vorgabe verwendet „{0}“.</translation>
    </message>
    <message>
        <source>設定値とプリセットは保持されていますが、必要なFFmpeg実処理試験に合格するまで新しいプロジェクトへは適用しません。</source>
        <translation>Werte und Vorgabe bleiben erhalten, werden aber erst angewendet, wenn die nötige FFmpeg-Praxisprüfung bestanden ist.</translation>
    </message>
    <message>
        <source>エンコーダーを使用できません</source>
        <translation>Encoder nicht verfügbar</translation>
    </message>
    <message>
        <source>設定値とプリセットは保持されていますが、このPCで実処理試験に合格するまで適用しません。</source>
        <translation>Werte und Vorgabe bleiben erhalten, werden aber erst angewendet, wenn die Praxisprüfung auf diesem PC bestanden ist.</translation>
    </message>
    <message>
        <source>ユーザープリセット「{0}」</source>
        <translation>Benutzervorgabe „{0}“</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を適用しました。</source>
        <translation>Exportvorgabe „{0}“ angewendet.</translation>
    </message>
    <message>
        <source>（時間内に終わらなかった確認は後でやり直します）</source>
        <translation> (Prüfungen, die nicht rechtzeitig fertig wurden, werden wiederholt)</translation>
    </message>
    <message>
        <source>（時間内に終わらなかった確認をやり直し中）</source>
        <translation> (Prüfungen, die nicht rechtzeitig fertig wurden, werden wiederholt …)</translation>
    </message>
    <message>
        <source>{0}の確認は時間内に終わりませんでした（{1}秒で打ち切り）。重い処理が終わってから、もう一度お試しください。</source>
        <translation>Die Prüfung von {0} konnte nicht abgeschlossen werden: Zeitlimit nach {1} s überschritten. Versuchen Sie es erneut, sobald rechenintensive Arbeiten beendet sind.</translation>
    </message>
    <message>
        <source>{0}の確認に失敗しました: {1}</source>
        <translation>Die Prüfung von {0} ist fehlgeschlagen: {1}</translation>
    </message>
    <message>
        <source>FFmpegの基本動作</source>
        <translation>Grundfunktion von FFmpeg</translation>
    </message>
    <message>
        <source>時間内に終わらなかったFFmpegの確認をやり直しています。終わりしだい書き出しを続けます。</source>
        <translation>FFmpeg-Prüfungen, die nicht rechtzeitig fertig wurden, werden wiederholt. Der Export wird danach fortgesetzt.</translation>
    </message>
    <message>
        <source>時間内に終わらなかったFFmpegの確認をやり直しています。しばらくお待ちください。</source>
        <translation>FFmpeg-Prüfungen, die nicht rechtzeitig fertig wurden, werden wiederholt. Bitte einen Moment warten.</translation>
    </message>
    <message>
        <source>FFmpegの確認をやり直しました。</source>
        <translation>Die FFmpeg-Prüfungen wurden wiederholt.</translation>
    </message>
    <message>
        <source>FFmpegの機能を実機確認中です。終わりしだい書き出しを続けます。</source>
        <translation>Die FFmpeg-Funktionen werden auf diesem Computer geprüft. Der Export wird fortgesetzt, sobald die Prüfung fertig ist.</translation>
    </message>
</context>
</TS>
