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
</context>
</TS>
