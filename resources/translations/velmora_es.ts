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
    <message>
        <source>0件 / hit 0%</source>
        <translation>0 elementos / acierto 0%</translation>
    </message>
    <message>
        <source>{0}件 / hit {1}%</source>
        <translation>{0} elementos / acierto {1}%</translation>
    </message>
    <message>
        <source>2秒ごとの軽量計測です。CPUはPC全体換算、RAMはこのアプリの常駐メモリ、Tickは50ms再生更新の平均/95%点です。</source>
        <translation>Medición ligera cada 2 segundos. La CPU es relativa a todo el PC, la RAM es la memoria residente de esta aplicación y Tick es la media/percentil 95 de la actualización de reproducción de 50 ms.</translation>
    </message>
    <message>
        <source>2秒計測+体感計測</source>
        <translation>Medición cada 2 s + métricas percibidas</translation>
    </message>
    <message>
        <source>
CPUはPC全体換算。Tickは平均/95%点。性能計測は再生処理を変更しません。</source>
        <translation>
La CPU es relativa a todo el PC. Tick es media/percentil 95. La medición de rendimiento no cambia la reproducción.</translation>
    </message>
    <message>
        <source>QSVはSW / その他HW+退避</source>
        <translation>QSV por software / otro hardware con respaldo</translation>
    </message>
    <message>
        <source>v9.6互換比較</source>
        <translation>comparación compatible con v9.6</translation>
    </message>
    <message>
        <source>v9.9互換全走査</source>
        <translation>recorrido completo compatible con v9.9</translation>
    </message>
    <message>
        <source>{0}x{1} / {2}fps / GOP約1秒</source>
        <translation>{0}x{1} / {2}fps / GOP de aprox. 1 s</translation>
    </message>
    <message>
        <source>{0}秒</source>
        <translation>{0} s</translation>
    </message>
    <message>
        <source>アクティブ窓</source>
        <translation>ventana activa</translation>
    </message>
    <message>
        <source>ソフトウェア</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>バージョン: {0} | プレビュー描画: {1} | プロキシ: {2} | 先読み: {3} | 再生処理: {4} | QML同期: {5} | </source>
        <translation>Versión: {0} | Renderizado de vista previa: {1} | Proxy: {2} | Precarga: {3} | Reproducción: {4} | Sincronización QML: {5} | </translation>
    </message>
    <message>
        <source>タイムライン: {6} | 性能計測: {7} | 書き出しデコード: {8}</source>
        <translation>Línea de tiempo: {6} | Medición de rendimiento: {7} | Decodificación de exportación: {8}</translation>
    </message>
    <message>
        <source>仮想化</source>
        <translation>virtualizada</translation>
    </message>
    <message>
        <source>元動画</source>
        <translation>Vídeo original</translation>
    </message>
    <message>
        <source>全クリップ比較</source>
        <translation>comparar todos los clips</translation>
    </message>
    <message>
        <source>差分通知</source>
        <translation>notificación de cambios</translation>
    </message>
    <message>
        <source>性能計測: OFF</source>
        <translation>Medición de rendimiento: DESACTIVADA</translation>
    </message>
    <message>
        <source>性能計測: 準備中</source>
        <translation>Medición de rendimiento: preparando</translation>
    </message>
    <message>
        <source>未取得</source>
        <translation>no disponible</translation>
    </message>
    <message>
        <source>無効</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>履歴またはプロジェクトの復元中は編集できません。処理完了後に再度お試しください。</source>
        <translation>No se puede editar mientras se restaura el historial o el proyecto. Vuelva a intentarlo cuando termine.</translation>
    </message>
    <message>
        <source>Playerの安全な解放完了後に履歴を復元します…</source>
        <translation>El historial se restaurará cuando los reproductores se hayan liberado de forma segura…</translation>
    </message>
    <message>
        <source>履歴の復元中にエラーが発生しました。</source>
        <translation>Se produjo un error al restaurar el historial.</translation>
    </message>
    <message>
        <source>編集内容は復元前の状態に戻しました。</source>
        <translation>El proyecto se ha devuelto a su estado anterior a la restauración.</translation>
    </message>
    <message>
        <source>復元前の状態に戻せなかったため、現在の編集状態を履歴の基準にしました。</source>
        <translation>No se pudo volver al estado anterior a la restauración; el estado actual pasa a ser la base del historial.</translation>
    </message>
    <message>
        <source>キャンバス設定を復元しています…</source>
        <translation>Restaurando la configuración del lienzo…</translation>
    </message>
    <message>
        <source>レイヤー情報を復元しています…</source>
        <translation>Restaurando la información de las capas…</translation>
    </message>
    <message>
        <source>タイムライン表示を再構築しています…</source>
        <translation>Reconstruyendo la vista de la línea de tiempo…</translation>
    </message>
    <message>
        <source>プレビューを更新しています…</source>
        <translation>Actualizando la vista previa…</translation>
    </message>
    <message>
        <source>差分履歴のレイヤー構成が現在のプロジェクトと一致しません。</source>
        <translation>Las capas del paso del historial no coinciden con el proyecto actual.</translation>
    </message>
    <message>
        <source>差分履歴のトラック構成が現在のプロジェクトと一致しません。</source>
        <translation>Las pistas del paso del historial no coinciden con el proyecto actual.</translation>
    </message>
    <message>
        <source>差分履歴のレイヤーデータが不正です。</source>
        <translation>Los datos de capas del paso del historial no son válidos.</translation>
    </message>
    <message>
        <source>差分履歴の追加レイヤーデータが不正です。</source>
        <translation>Los datos de capas añadidas del paso del historial no son válidos.</translation>
    </message>
    <message>
        <source>差分履歴の削除レイヤーデータが不正です。</source>
        <translation>Los datos de capas eliminadas del paso del historial no son válidos.</translation>
    </message>
    <message>
        <source>差分履歴のトラックデータが不正です。</source>
        <translation>Los datos de pistas del paso del historial no son válidos.</translation>
    </message>
    <message>
        <source>差分履歴の追加トラックデータが不正です。</source>
        <translation>Los datos de pistas añadidas del paso del historial no son válidos.</translation>
    </message>
    <message>
        <source>差分履歴の削除トラックデータが不正です。</source>
        <translation>Los datos de pistas eliminadas del paso del historial no son válidos.</translation>
    </message>
    <message>
        <source>差分履歴のシーケンスデータが不正です。</source>
        <translation>Los datos de secuencia del paso del historial no son válidos.</translation>
    </message>
    <message>
        <source>差分履歴の出力キューデータが不正です。</source>
        <translation>Los datos de la cola de exportación del paso del historial no son válidos.</translation>
    </message>
    <message>
        <source>差分履歴の選択範囲データが不正です。</source>
        <translation>Los datos de rangos del paso del historial no son válidos.</translation>
    </message>
    <message>
        <source>差分履歴のマーカーデータが不正です。</source>
        <translation>Los datos de marcadores del paso del historial no son válidos.</translation>
    </message>
    <message>
        <source>差分履歴の適用後レイヤー構成が一致しません。</source>
        <translation>Las capas tras aplicar el paso del historial no coinciden.</translation>
    </message>
    <message>
        <source>差分履歴の適用後トラック構成が一致しません。</source>
        <translation>Las pistas tras aplicar el paso del historial no coinciden.</translation>
    </message>
    <message>
        <source>素材を復元しています…（{0}クリップ）</source>
        <translation>Restaurando los medios… ({0} clips)</translation>
    </message>
    <message>
        <source>差分履歴のシーケンスフィールドが不正です：{0}</source>
        <translation>Campo de secuencia no válido en el paso del historial: {0}</translation>
    </message>
    <message>
        <source>差分履歴の適用前シーケンス状態が一致しません：{0}</source>
        <translation>La secuencia no coincide con el paso del historial: {0}</translation>
    </message>
    <message>
        <source>差分履歴の対象レイヤーが見つかりません：{0}</source>
        <translation>No se encuentra la capa del paso del historial: {0}</translation>
    </message>
    <message>
        <source>差分履歴で素材種別または参照先は変更できません：{0}</source>
        <translation>Un paso del historial no puede cambiar el tipo ni el origen del medio: {0}</translation>
    </message>
    <message>
        <source>差分履歴の削除対象が見つかりません：{0}</source>
        <translation>No se encuentra el clip que el paso del historial elimina: {0}</translation>
    </message>
    <message>
        <source>差分履歴の削除前状態が一致しません：{0}（{1}）</source>
        <translation>El clip que se elimina no coincide con el paso del historial: {0} ({1})</translation>
    </message>
    <message>
        <source>差分履歴の追加対象が不正です：{0}</source>
        <translation>Clip no válido para añadir en el paso del historial: {0}</translation>
    </message>
    <message>
        <source>差分履歴の対象トラックが見つかりません：{0}</source>
        <translation>No se encuentra la pista del paso del historial: {0}</translation>
    </message>
    <message>
        <source>差分履歴の削除前トラック状態が一致しません：{0}</source>
        <translation>La pista que se elimina no coincide con el paso del historial: {0}</translation>
    </message>
    <message>
        <source>差分履歴のクリップを復元できません：{0}</source>
        <translation>No se puede restaurar el clip del paso del historial: {0}</translation>
    </message>
    <message>
        <source>差分履歴のフィールドデータが不正です：{0}/{1}</source>
        <translation>Datos de campo no válidos en el paso del historial: {0}/{1}</translation>
    </message>
    <message>
        <source>差分履歴の適用前状態が一致しません：{0}（{1}）</source>
        <translation>El paso del historial no coincide con el estado actual: {0} ({1})</translation>
    </message>
    <message>
        <source>差分履歴の適用前状態が一致しません：{0}</source>
        <translation>El paso del historial no coincide con el estado actual: {0}</translation>
    </message>
</context>
</TS>
