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
        <source>バージョン: {0} | プレビュー描画: {1} | プロキシ: {2} | 先読み: {3} | 再生処理: {4} | QML同期: {5} | </source>
        <translation>Version: {0} | Vorschau-Rendering: {1} | Proxy: {2} | Vorausladen: {3} | Wiedergabe: {4} | QML-Sync: {5} | </translation>
    </message>
    <message>
        <source>タイムライン: {6} | 性能計測: {7} | 書き出しデコード: {8}</source>
        <translation>Zeitleiste: {6} | Leistungsmessung: {7} | Export-Dekodierung: {8}</translation>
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
</context>
</TS>
