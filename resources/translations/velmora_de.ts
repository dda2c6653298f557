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
    <message>
        <source>0件 / hit 0%</source>
        <translation>0 Einträge / Treffer 0 %</translation>
    </message>
    <message>
        <source>{0}件 / hit {1}%</source>
        <translation>{0} Einträge / Treffer {1} %</translation>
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
    <message>
        <source>待機していた素材 {0}件も追加していません。</source>
        <translation>Die {0} wartenden Mediendateien wurden ebenfalls nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>基準素材を解析できないため、保存済みの編集状態をオフラインで復元します。</source>
        <translation>Das Referenzmedium kann nicht analysiert werden; der gespeicherte Schnitt wird offline wiederhergestellt.</translation>
    </message>
    <message>
        <source>解析エラー</source>
        <translation>Analysefehler</translation>
    </message>
    <message>
        <source>素材解析中のため、{0}件を安全に待機しています。</source>
        <translation>Medien werden analysiert; {0} Dateien warten sicher.</translation>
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
        <source>保存先の空き容量を取得できませんでした。</source>
        <translation>Der freie Speicher des Zielordners konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>音声</source>
        <translation>Audio</translation>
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
    <message>
        <source>{0}件のファイルが既に存在します。すべて上書きしますか？</source>
        <translation>{0} Dateien existieren bereits. Alle überschreiben?</translation>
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
        <source>書き出しをキャンセルしました。</source>
        <translation>Export wurde abgebrochen.</translation>
    </message>
    <message>
        <source>書き出し処理が結果を返さず終了しました。</source>
        <translation>Der Exportvorgang endete ohne Ergebnis.</translation>
    </message>
    <message>
        <source>キューは空です</source>
        <translation>Die Warteschlange ist leer</translation>
    </message>
    <message>
        <source>{0}件 / 合計 {1}</source>
        <translation>{0} Aufträge / gesamt {1}</translation>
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
        <source>キューを書き出す（{0}件）</source>
        <translation>Warteschlange exportieren ({0})</translation>
    </message>
    <message>
        <source>ユーザープリセット</source>
        <translation>Benutzervorgaben</translation>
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
        <source>未選択</source>
        <translation>Nicht ausgewählt</translation>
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
    <message>
        <source>注意事項も {0}件あります。詳細は下のボタンから確認できます。</source>
        <translation>Es gibt außerdem {0} Hinweise. Details über die Schaltfläche unten.</translation>
    </message>
    <message>
        <source>問題を修正してから、もう一度書き出してください。詳細は下のボタンから確認できます。</source>
        <translation>Beheben Sie die Probleme und exportieren Sie erneut. Details über die Schaltfläche unten.</translation>
    </message>
    <message>
        <source>書き出しを開始できない問題が {0}件見つかりました。</source>
        <translation>{0} Probleme verhindern den Start des Exports.</translation>
    </message>
    <message>
        <source>書き出し前の注意事項が {0}件あります。</source>
        <translation>Vor dem Export gibt es {0} Hinweise.</translation>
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
        <source>映像と音声を処理しています</source>
        <translation>Video und Audio werden verarbeitet</translation>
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
        <source>ヘルプ</source>
        <translation>Hilfe</translation>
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
        <source>素材</source>
        <translation>Medien</translation>
    </message>
    <message>
        <source>キーフレーム</source>
        <translation>Keyframes</translation>
    </message>
    <message>
        <source>音量キーフレーム</source>
        <translation>Lautstärke-Keyframes</translation>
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
        <source>クロップ</source>
        <translation>Zuschnitt</translation>
    </message>
    <message>
        <source>実行環境</source>
        <translation>Laufzeitumgebung</translation>
    </message>
    <message>
        <source>タイムライン</source>
        <translation>Zeitleiste</translation>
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
        <source>開始</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>区間長</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
</context>
</TS>
