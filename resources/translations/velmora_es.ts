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
        <source>破損したプレビュープロキシを削除できません。</source>
        <translation>No se puede eliminar el proxy de vista previa dañado.</translation>
    </message>
    <message>
        <source>生成したプロキシの検証に失敗しました。</source>
        <translation>La verificación del proxy generado ha fallado.</translation>
    </message>
    <message>
        <source>完成したプロキシをキャッシュへ確定できませんでした。ファイルが使用中の可能性があります。</source>
        <translation>No se pudo mover el proxy terminado a la caché. Es posible que el archivo esté en uso.</translation>
    </message>
    <message>
        <source>プレビュープロキシの生成に失敗しました。</source>
        <translation>No se pudo generar el proxy de vista previa.</translation>
    </message>
    <message>
        <source>キャンセルされました。</source>
        <translation>Cancelado.</translation>
    </message>
    <message>
        <source>プロキシの保存先フォルダーを作成できません: </source>
        <translation>No se puede crear la carpeta de proxies: </translation>
    </message>
    <message>
        <source>ファイルが見つかったため、{0}素材（{1}クリップ）を再リンクしました。</source>
        <translation>Se encontraron los archivos y se volvieron a vincular {0} fuentes ({1} clips).</translation>
    </message>
    <message>
        <source>{0}素材（{1}クリップ）を再リンクしました。</source>
        <translation>Se volvieron a vincular {0} fuentes ({1} clips).</translation>
    </message>
    <message>
        <source>

候補競合: {0}素材
未解決: {1}素材
確認ファイル数: {2}</source>
        <translation>

Candidatos en conflicto: {0} fuentes
Sin resolver: {1} fuentes
Archivos comprobados: {2}</translation>
    </message>
    <message>
        <source>素材の再リンクをキャンセルしました。</source>
        <translation>Se canceló la revinculación de las fuentes.</translation>
    </message>
    <message>
        <source>候補ファイルの内容が確認中に変わったため、最新の状態をもう一度確認します。</source>
        <translation>El archivo candidato cambió durante la comprobación; se comprobará de nuevo su estado actual.</translation>
    </message>
    <message>
        <source>候補ファイルの尺・解像度・音声構成を確認できませんでした。</source>
        <translation>No se pudieron comprobar la duración, la resolución y la configuración de audio del archivo candidato.</translation>
    </message>
    <message>
        <source>検査なしでこのファイルへ再リンクしますか？</source>
        <translation>¿Volver a vincular con este archivo sin comprobarlo?</translation>
    </message>
    <message>
        <source>別の素材を選択している可能性があります。</source>
        <translation>Es posible que haya elegido otra fuente.</translation>
    </message>
    <message>
        <source>内容を確認し、このファイルで再リンクする場合だけ続行してください。</source>
        <translation>Revise los detalles y continúe solo si desea volver a vincular con este archivo.</translation>
    </message>
    <message>
        <source>別の素材再リンク処理が完了するまでお待ちください。</source>
        <translation>Espere a que termine la otra revinculación.</translation>
    </message>
    <message>
        <source>既存のプレビューPlayerを安全に退役させてから再リンクします…</source>
        <translation>Retirando de forma segura los reproductores de vista previa antes de volver a vincular…</translation>
    </message>
    <message>
        <source>確認後に内容が変わった候補 </source>
        <translation>Candidatos que cambiaron tras la comprobación: </translation>
    </message>
    <message>
        <source>件を除外しました。</source>
        <translation> omitidos.</translation>
    </message>
    <message>
        <source>{0}素材（{1}クリップ）が見つかりません。</source>
        <translation>No se encuentran {0} fuentes ({1} clips).</translation>
    </message>
    <message>
        <source>オフライン素材は［素材］メニューまたはクリップ右クリックから再リンクできます。</source>
        <translation>Las fuentes sin conexión se pueden volver a vincular desde el menú [Medios] o haciendo clic derecho en un clip.</translation>
    </message>
    <message>
        <source>ファイルを確認中…</source>
        <translation> archivos comprobados…</translation>
    </message>
    <message>
        <source>自動再リンクできる一意の候補は見つかりませんでした。</source>
        <translation>No se encontró ningún candidato único para la revinculación automática.</translation>
    </message>
    <message>
        <source>

候補競合: {0}素材
未解決: {1}素材
確認ファイル数: {2}

</source>
        <translation>

Candidatos en conflicto: {0} fuentes
Sin resolver: {1} fuentes
Archivos comprobados: {2}

</translation>
    </message>
    <message>
        <source>改名済みの素材は、オフラインクリップを右クリックして手動で指定してください。</source>
        <translation>Para las fuentes renombradas, haga clic derecho en el clip sin conexión y elija el archivo manualmente.</translation>
    </message>
    <message>
        <source>素材の再リンク</source>
        <translation>Volver a vincular fuentes</translation>
    </message>
    <message>
        <source>オフライン素材を検索</source>
        <translation>Buscar fuentes sin conexión</translation>
    </message>
    <message>
        <source>プロジェクトフォルダーを検索</source>
        <translation>Buscar en la carpeta del proyecto</translation>
    </message>
    <message>
        <source>別のフォルダーを選択…</source>
        <translation>Elegir otra carpeta…</translation>
    </message>
    <message>
        <source>後で</source>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>ここに素材をドロップして新規レイヤーを作成</source>
        <translation>Suelte medios aquí para crear una capa nueva</translation>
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
        <source>{0}件</source>
        <translation>{0} elementos</translation>
    </message>
    <message>
        <source>{0}/{1}件</source>
        <translation>{0}/{1} elementos</translation>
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
    <message>
        <source>プロジェクトを保存しています：{0}</source>
        <translation>Guardando el proyecto: {0}</translation>
    </message>
    <message>
        <source>プロジェクトを保存しました：{0}</source>
        <translation>Proyecto guardado: {0}</translation>
    </message>
    <message>
        <source>保存待ちの内容を最新状態へ更新しました：{0}</source>
        <translation>El guardado en espera se actualizó al estado más reciente: {0}</translation>
    </message>
    <message>
        <source>プロジェクトを保存しました（保存開始後の変更は未保存です）：{0}</source>
        <translation>Proyecto guardado (los cambios posteriores al inicio del guardado no se han guardado): {0}</translation>
    </message>
    <message>
        <source>以前のプロジェクトの保存に失敗しました：{0} / {1}</source>
        <translation>No se pudo guardar el proyecto anterior: {0} / {1}</translation>
    </message>
    <message>
        <source>保存エラー</source>
        <translation>Error al guardar</translation>
    </message>
    <message>
        <source>プロジェクト復元中</source>
        <translation>Restaurando el proyecto</translation>
    </message>
    <message>
        <source>プロジェクトの復元が完了してから保存してください。</source>
        <translation>Guarde cuando haya terminado la restauración del proyecto.</translation>
    </message>
    <message>
        <source>プロジェクト保存</source>
        <translation>Guardar proyecto</translation>
    </message>
    <message>
        <source>先にシーケンスを作成してください。</source>
        <translation>Cree primero una secuencia.</translation>
    </message>
    <message>
        <source>現在の保存処理が完了してから、もう一度操作してください。</source>
        <translation>Vuelva a intentarlo cuando termine el guardado actual.</translation>
    </message>
    <message>
        <source>プロジェクトを保存</source>
        <translation>Guardar el proyecto</translation>
    </message>
    <message>
        <source>自動保存に失敗しました: {0}</source>
        <translation>Error en el guardado automático: {0}</translation>
    </message>
    <message>
        <source>編集内容を自動保存しました。</source>
        <translation>Las ediciones se guardaron automáticamente.</translation>
    </message>
    <message>
        <source>未保存の変更</source>
        <translation>Cambios sin guardar</translation>
    </message>
    <message>
        <source>変更が保存されていません。現在のプロジェクトを保存しますか？</source>
        <translation>Los cambios no se han guardado. ¿Guardar el proyecto actual?</translation>
    </message>
    <message>
        <source>保存せずに{0}と、現在の変更はプロジェクトファイルへ反映されません。</source>
        <translation>Si decide {0} sin guardar, los cambios actuales no se escribirán en el archivo del proyecto.</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>保存せず続行</source>
        <translation>Continuar sin guardar</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>別のプロジェクトを開く</source>
        <translation>abrir otro proyecto</translation>
    </message>
    <message>
        <source>新規プロジェクトを作成する</source>
        <translation>crear un proyecto nuevo</translation>
    </message>
    <message>
        <source>基準素材はオフラインです。保存済みのシーケンス情報で復元します。</source>
        <translation>El material de referencia está sin conexión. La secuencia se restaura con la información guardada.</translation>
    </message>
    <message>
        <source>オフライン復元準備中</source>
        <translation>Preparando la restauración sin conexión</translation>
    </message>
    <message>
        <source>基準動画を使用しない独立シーケンスを復元します。</source>
        <translation>Se restaura una secuencia independiente que no usa vídeo de referencia.</translation>
    </message>
    <message>
        <source>解析中…</source>
        <translation>Analizando…</translation>
    </message>
    <message>
        <source>素材解析中</source>
        <translation>Analizando el material</translation>
    </message>
    <message>
        <source>現在の素材解析が完了してから新規プロジェクトを作成してください。</source>
        <translation>Cree un proyecto nuevo cuando termine el análisis actual del material.</translation>
    </message>
    <message>
        <source>現在の素材解析が完了してからプロジェクトを開いてください。</source>
        <translation>Abra el proyecto cuando termine el análisis actual del material.</translation>
    </message>
    <message>
        <source>プロジェクトを開く</source>
        <translation>Abrir proyecto</translation>
    </message>
    <message>
        <source>プロジェクト読込エラー</source>
        <translation>Error al cargar el proyecto</translation>
    </message>
    <message>
        <source>この版は .velprj プロジェクトのみ開けます。旧 .velmora / .nvproj 形式との互換性はありません。</source>
        <translation>Esta versión solo abre proyectos .velprj. No es compatible con los formatos antiguos .velmora / .nvproj.</translation>
    </message>
    <message>
        <source>別の動画を解析中です。完了後に再度開いてください。</source>
        <translation>Se está analizando otro vídeo. Vuelva a abrirlo cuando termine.</translation>
    </message>
    <message>
        <source>素材解析の完了後に再度開いてください。</source>
        <translation>Vuelva a abrirlo cuando termine el análisis del material.</translation>
    </message>
    <message>
        <source>別のプロジェクトを復元中です。完了後に再度開いてください。</source>
        <translation>Se está restaurando otro proyecto. Vuelva a abrirlo cuando termine.</translation>
    </message>
    <message>
        <source>プロジェクトの読み込みを開始できませんでした。</source>
        <translation>No se pudo iniciar la carga del proyecto.</translation>
    </message>
    <message>
        <source>基準素材を解析できませんでした。</source>
        <translation>No se pudo analizar el material de referencia.</translation>
    </message>
    <message>
        <source>保存済みの編集状態も復元できませんでした。</source>
        <translation>Tampoco se pudo restaurar el estado de edición guardado.</translation>
    </message>
    <message>
        <source>基準素材を読み込めないため、保存済みの編集状態をオフラインで復元します…</source>
        <translation>No se puede leer el material de referencia; el estado de edición guardado se restaura sin conexión…</translation>
    </message>
    <message>
        <source>独立シーケンスを復元しています…</source>
        <translation>Restaurando la secuencia independiente…</translation>
    </message>
    <message>
        <source>オフライン素材を保持したままプロジェクトを復元しています…</source>
        <translation>Restaurando el proyecto conservando el material sin conexión…</translation>
    </message>
    <message>
        <source>自動保存された編集内容を復元しました。</source>
        <translation>Se restauraron las ediciones guardadas automáticamente.</translation>
    </message>
    <message>
        <source>プロジェクトを読み込みました：{0}</source>
        <translation>Proyecto cargado: {0}</translation>
    </message>
    <message>
        <source>元の編集状態の画面復元にも失敗しました: {0}</source>
        <translation>También falló la restauración en pantalla del estado de edición anterior: {0}</translation>
    </message>
    <message>
        <source>直前のプロジェクトと自動保存ファイルは変更していません。</source>
        <translation>El proyecto anterior y el archivo de guardado automático no se han modificado.</translation>
    </message>
    <message>
        <source>編集内容の復旧</source>
        <translation>Recuperar ediciones</translation>
    </message>
    <message>
        <source>前回、正常終了前に保存された編集内容が見つかりました。</source>
        <translation>Se encontraron ediciones guardadas antes de que el programa se cerrara de forma anómala la última vez.</translation>
    </message>
    <message>
        <source>自動保存日時: {0}</source>
        <translation>Guardado automático: {0}</translation>
    </message>
    <message>
        <source>プロジェクト: {1}</source>
        <translation>Proyecto: {1}</translation>
    </message>
    <message>
        <source>基準素材: {2}</source>
        <translation>Material de referencia: {2}</translation>
    </message>
    <message>
        <source>この内容を復旧しますか？</source>
        <translation>¿Recuperar estas ediciones?</translation>
    </message>
    <message>
        <source>「いいえ」を選ぶと、この復旧データは破棄されます。</source>
        <translation>Si elige «No», estos datos de recuperación se descartarán.</translation>
    </message>
    <message>
        <source>未保存のプロジェクト</source>
        <translation>Proyecto sin guardar</translation>
    </message>
    <message>
        <source>画像シーケンス</source>
        <translation>Secuencia de imágenes</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>旧プロジェクト形式</source>
        <translation>Formato de proyecto antiguo</translation>
    </message>
    <message>
        <source>この版では旧 .velmora / .nvproj プロジェクトを開けません。</source>
        <translation>Esta versión no puede abrir proyectos antiguos .velmora / .nvproj.</translation>
    </message>
    <message>
        <source>新しい .velprj 形式でプロジェクトを作成してください。</source>
        <translation>Cree el proyecto en el nuevo formato .velprj.</translation>
    </message>
    <message>
        <source>ファイルがUTF-8のテキストではありません。</source>
        <translation>El archivo no es texto UTF-8.</translation>
    </message>
    <message>
        <source>JSONを読み取れません: {0}</source>
        <translation>No se puede leer el JSON: {0}</translation>
    </message>
    <message>
        <source>プロジェクトのルートがオブジェクトではありません。</source>
        <translation>La raíz del proyecto no es un objeto.</translation>
    </message>
    <message>
        <source>対応していないプロジェクト形式です。</source>
        <translation>Formato de proyecto no compatible.</translation>
    </message>
    <message>
        <source>対応していないプロジェクトバージョンです: {0}。この版は新しい .velprj / version {1} のみ開けます。</source>
        <translation>Versión de proyecto no compatible: {0}. Esta versión solo abre el nuevo .velprj / version {1}.</translation>
    </message>
    <message>
        <source>プロジェクトのsnapshotが不正です。</source>
        <translation>El snapshot del proyecto no es válido.</translation>
    </message>
    <message>
        <source>tracksまたはlayersが配列ではありません。</source>
        <translation>tracks o layers no es una matriz.</translation>
    </message>
    <message>
        <source>プロジェクト要素数が安全上限を超えています。</source>
        <translation>El proyecto supera el límite de seguridad de elementos.</translation>
    </message>
    <message>
        <source>{0}が整数ではありません。</source>
        <translation>{0} no es un número entero.</translation>
    </message>
    <message>
        <source>{0}が数値ではありません。</source>
        <translation>{0} no es un número.</translation>
    </message>
    <message>
        <source>{0}が有限の数値ではありません。</source>
        <translation>{0} no es un número finito.</translation>
    </message>
    <message>
        <source>トラック {0} の形式が不正です。</source>
        <translation>La pista {0} tiene un formato no válido.</translation>
    </message>
    <message>
        <source>トラックIDが文字列ではありません: {0}</source>
        <translation>El ID de pista no es una cadena: {0}</translation>
    </message>
    <message>
        <source>トラック名が文字列ではありません: {0}</source>
        <translation>El nombre de pista no es una cadena: {0}</translation>
    </message>
    <message>
        <source>トラックIDが空または重複しています: {0}</source>
        <translation>El ID de pista está vacío o duplicado: {0}</translation>
    </message>
    <message>
        <source>トラック設定が真偽値ではありません: {0}/{1}</source>
        <translation>El ajuste de pista no es un valor booleano: {0}/{1}</translation>
    </message>
    <message>
        <source>トラック設定が不正です: {0}</source>
        <translation>Ajustes de pista no válidos: {0}</translation>
    </message>
    <message>
        <source>クリップ {0} の形式が不正です。</source>
        <translation>El clip {0} tiene un formato no válido.</translation>
    </message>
    <message>
        <source>クリップIDが文字列ではありません: {0}</source>
        <translation>El ID de clip no es una cadena: {0}</translation>
    </message>
    <message>
        <source>クリップ設定が文字列ではありません: {0}/{1}</source>
        <translation>El ajuste del clip no es una cadena: {0}/{1}</translation>
    </message>
    <message>
        <source>素材パスが文字列ではありません: {0}</source>
        <translation>La ruta del material no es una cadena: {0}</translation>
    </message>
    <message>
        <source>クリップIDが空または重複しています: {0}</source>
        <translation>El ID de clip está vacío o duplicado: {0}</translation>
    </message>
    <message>
        <source>未対応のクリップ種類です: {0}/{1}</source>
        <translation>Tipo de clip no compatible: {0}/{1}</translation>
    </message>
    <message>
        <source>クリップの時間範囲が不正です: {0}</source>
        <translation>Intervalo de tiempo del clip no válido: {0}</translation>
    </message>
    <message>
        <source>存在しないトラックを参照しています: {0}/{1}</source>
        <translation>Hace referencia a una pista que no existe: {0}/{1}</translation>
    </message>
    <message>
        <source>素材パスがありません: {0}</source>
        <translation>Falta la ruta del material: {0}</translation>
    </message>
    <message>
        <source>キャンバス設定が不正です。</source>
        <translation>Ajustes de lienzo no válidos.</translation>
    </message>
    <message>
        <source>キャンバス色が文字列ではありません。</source>
        <translation>El color del lienzo no es una cadena.</translation>
    </message>
    <message>
        <source>キャンバスサイズが安全範囲外です: {0}x{1}</source>
        <translation>El tamaño del lienzo está fuera del rango seguro: {0}x{1}</translation>
    </message>
    <message>
        <source>シーケンス設定が不正です。</source>
        <translation>Ajustes de secuencia no válidos.</translation>
    </message>
    <message>
        <source>シーケンスfps分子が不正です。</source>
        <translation>Numerador de fps de la secuencia no válido.</translation>
    </message>
    <message>
        <source>シーケンスfps分母が不正です。</source>
        <translation>Denominador de fps de la secuencia no válido.</translation>
    </message>
    <message>
        <source>シーケンス設定/{0}が文字列ではありません。</source>
        <translation>El ajuste de secuencia/{0} no es una cadena.</translation>
    </message>
    <message>
        <source>選択レイヤー一覧が配列ではありません。</source>
        <translation>La lista de capas seleccionadas no es una matriz.</translation>
    </message>
    <message>
        <source>選択レイヤーIDが文字列ではありません。</source>
        <translation>Un ID de capa seleccionada no es una cadena.</translation>
    </message>
    <message>
        <source>選択レイヤーIDが不正です。</source>
        <translation>ID de capa seleccionada no válido.</translation>
    </message>
    <message>
        <source>マーカー一覧が配列ではありません。</source>
        <translation>La lista de marcadores no es una matriz.</translation>
    </message>
    <message>
        <source>マーカー一覧の形式または件数が不正です。</source>
        <translation>La lista de marcadores tiene un formato o número no válido.</translation>
    </message>
    <message>
        <source>キーフレーム形式が不正です: {0}</source>
        <translation>Formato de fotogramas clave no válido: {0}</translation>
    </message>
    <message>
        <source>キーフレーム数が安全上限を超えています: {0}</source>
        <translation>Más fotogramas clave de los que permite el límite de seguridad: {0}</translation>
    </message>
    <message>
        <source>キーフレーム要素の形式が不正です: {0}</source>
        <translation>Elemento de fotograma clave no válido: {0}</translation>
    </message>
    <message>
        <source>クリップ設定が不正です: {0}</source>
        <translation>Ajustes del clip no válidos: {0}</translation>
    </message>
    <message>
        <source>書き出しキューの形式または件数が不正です。</source>
        <translation>La cola de exportación tiene un formato o número no válido.</translation>
    </message>
    <message>
        <source>書き出しキューの数値が不正です。</source>
        <translation>Valores no válidos en la cola de exportación.</translation>
    </message>
    <message>
        <source>保存範囲の形式または件数が不正です。</source>
        <translation>Los rangos conservados tienen un formato o número no válido.</translation>
    </message>
    <message>
        <source>保存範囲の数値が不正です。</source>
        <translation>Valores no válidos en los rangos conservados.</translation>
    </message>
    <message>
        <source>書き出し設定が不正です。</source>
        <translation>Ajustes de exportación no válidos.</translation>
    </message>
    <message>
        <source>書き出し設定の数値が不正です。</source>
        <translation>Valores no válidos en los ajustes de exportación.</translation>
    </message>
    <message>
        <source>画面状態の設定が不正です。</source>
        <translation>Ajustes de estado de pantalla no válidos.</translation>
    </message>
    <message>
        <source>トラック高さの設定が不正です。</source>
        <translation>Ajustes de altura de pista no válidos.</translation>
    </message>
    <message>
        <source>トラック高さの数値が不正です。</source>
        <translation>Valor de altura de pista no válido.</translation>
    </message>
    <message>
        <source>ターゲットトラックIDが文字列ではありません。</source>
        <translation>El ID de la pista de destino no es una cadena.</translation>
    </message>
    <message>
        <source>フレーム時刻は HH:MM:SS:FF または HH:MM:SS;FF で入力してください。</source>
        <translation>Introduzca el tiempo de fotograma como HH:MM:SS:FF o HH:MM:SS;FF.</translation>
    </message>
    <message>
        <source>タイムコードの分・秒・フレーム値が範囲外です。</source>
        <translation>Los minutos, segundos o fotogramas del código de tiempo están fuera de rango.</translation>
    </message>
    <message>
        <source>処理を中止しました。</source>
        <translation>Se canceló la operación.</translation>
    </message>
    <message>
        <source>ffprobeの実行に失敗しました。</source>
        <translation>No se pudo ejecutar ffprobe.</translation>
    </message>
    <message>
        <source>素材情報を読み取れませんでした。</source>
        <translation>No se pudo leer la información del medio.</translation>
    </message>
    <message>
        <source>映像のサイズが大きすぎるため読み込めません（{0}×{1}。上限は{2}×{3}相当、一辺{4}ピクセルまで）。</source>
        <translation>La imagen es demasiado grande para importarla ({0}×{1}; el límite equivale a {2}×{3}, con un máximo de {4} píxeles por lado).</translation>
    </message>
    <message>
        <source>音声ストリームが多すぎるため読み込めません（{0}本。上限は{1}本）。</source>
        <translation>El archivo tiene demasiadas pistas de audio para importarlo ({0}; el límite es {1}).</translation>
    </message>
    <message>
        <source>フレームレートを読み取れない素材です。シーケンスのフレームレートで扱います：{0}</source>
        <translation>No se pudo leer la velocidad de fotogramas de este medio; sigue la de la secuencia: {0}</translation>
    </message>
    <message>
        <source>映像ストリームが見つかりません。</source>
        <translation>No se encontró ninguna secuencia de vídeo.</translation>
    </message>
    <message>
        <source>音声ストリームが見つかりません。</source>
        <translation>No se encontró ninguna secuencia de audio.</translation>
    </message>
    <message>
        <source>素材の長さを取得できませんでした。ファイルをパソコンに保存してから、正常に再生できることを確認し、もう一度追加してください。</source>
        <translation>No se pudo obtener la duración del medio. Guarde el archivo en este equipo, compruebe que se reproduce correctamente y vuelva a añadirlo.</translation>
    </message>
    <message>
        <source>素材の読み込みに時間がかかっています。
オンラインの素材はダウンロードに時間がかかる場合があります。</source>
        <translation>La carga del medio está tardando.
Los medios en línea pueden tardar en descargarse.</translation>
    </message>
    <message>
        <source>素材の読み込みが時間内に完了しませんでした。オンラインの素材は「オフラインで使用可能」にするか、パソコンにコピーしてから、もう一度追加してください。</source>
        <translation>El medio no terminó de cargarse a tiempo. Haga que los medios en línea estén disponibles sin conexión o cópielos a este equipo y vuelva a añadirlos.</translation>
    </message>
    <message>
        <source>通常のファイルではないため、素材として読み込めません。</source>
        <translation>No es un archivo normal y no se puede cargar como medio.</translation>
    </message>
    <message>
        <source>時刻を入力してください。</source>
        <translation>Introduzca una hora.</translation>
    </message>
    <message>
        <source>時刻は 00:00:00.000 の形式で入力してください。</source>
        <translation>Introduzca la hora con el formato 00:00:00.000.</translation>
    </message>
    <message>
        <source>時刻には0以上の値を指定してください。</source>
        <translation>La hora debe ser 0 o mayor.</translation>
    </message>
    <message>
        <source>分は0～59の範囲で入力してください。</source>
        <translation>Introduzca minutos entre 0 y 59.</translation>
    </message>
    <message>
        <source>秒は0～59.999の範囲で入力してください。</source>
        <translation>Introduzca segundos entre 0 y 59,999.</translation>
    </message>
    <message>
        <source>ファイル関連付けはWindowsでのみ利用できます。</source>
        <translation>Las asociaciones de archivos solo están disponibles en Windows.</translation>
    </message>
    <message>
        <source>履歴またはプロジェクトの復元完了後に、もう一度終了してください。</source>
        <translation>Vuelva a cerrar cuando termine la restauración del historial o del proyecto.</translation>
    </message>
    <message>
        <source>保存せず終了</source>
        <translation>Salir sin guardar</translation>
    </message>
    <message>
        <source>カット 全</source>
        <translation>Cortar todo</translation>
    </message>
    <message>
        <source>カット C</source>
        <translation>Cortar C</translation>
    </message>
    <message>
        <source>素材を読み込むと、ここにクリップと音声波形が表示されます</source>
        <translation>Importa material para ver aquí los clips y las formas de onda de audio</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に終了しています…</source>
        <translation>Deteniendo de forma segura el trabajo en segundo plano…</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に終了しています… {0}件 / {1}秒</source>
        <translation>Deteniendo de forma segura el trabajo en segundo plano… {0} en curso / {1} s</translation>
    </message>
    <message>
        <source>FFmpegが見つかりません</source>
        <translation>No se encontró FFmpeg</translation>
    </message>
    <message>
        <source>変更が保存されていません。プロジェクトファイルを保存しますか？</source>
        <translation>Los cambios no se han guardado. ¿Desea guardar el archivo del proyecto?</translation>
    </message>
    <message>
        <source>保存せずに終了すると、今回の変更はプロジェクトファイルには反映されません。</source>
        <translation>Si sale sin guardar, los cambios de esta sesión no se escribirán en el archivo del proyecto.</translation>
    </message>
    <message>
        <source>検索パス（PATH）上に ffmpeg と ffprobe の両方を含むフォルダがありません。</source>
        <translation>Ninguna carpeta de la ruta de búsqueda (PATH) contiene ffmpeg y ffprobe a la vez.</translation>
    </message>
    <message>
        <source>program フォルダの FFmpeg に ffmpeg と ffprobe の両方がそろっていません。</source>
        <translation>El FFmpeg de la carpeta program no contiene ffmpeg y ffprobe a la vez.</translation>
    </message>
    <message>
        <source>program フォルダに配置してください。</source>
        <translation>Colóquelos en la carpeta program.</translation>
    </message>
    <message>
        <source>タイムライン長: {0}</source>
        <translation>Duración de la línea de tiempo: {0}</translation>
    </message>
    <message>
        <source>バージョン: {0} | プレビュー描画: {1} | プロキシ: {2} | 先読み: {3} | 再生処理: {4} | QML同期: {5} | タイムライン: {6} | 性能計測: {7} | 書き出しデコード: {8}</source>
        <translation>Versión: {0} | Renderizado de vista previa: {1} | Proxy: {2} | Precarga: {3} | Reproducción: {4} | Sincronización QML: {5} | Línea de tiempo: {6} | Medición de rendimiento: {7} | Decodificación de exportación: {8}</translation>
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
        <source>左右へドラッグして数値を変更します。Shift=微調整、Ctrl=大きく変更。右側の数値欄では従来どおり直接入力できます。</source>
        <translation>Arrastre a izquierda o derecha para cambiar el valor. Mayús = fino, Ctrl = grueso. Puede seguir escribiendo en el campo de la derecha.</translation>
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
        <translation>1080×1920 (9:16, vídeo vertical)</translation>
    </message>
    <message>
        <source>2160×3840（9:16・4K縦動画）</source>
        <translation>2160×3840 (9:16, vídeo vertical 4K)</translation>
    </message>
    <message>
        <source>720×1280（9:16・軽量）</source>
        <translation>720×1280 (9:16, ligero)</translation>
    </message>
    <message>
        <source>1080×1080（正方形）</source>
        <translation>1080×1080 (cuadrado)</translation>
    </message>
    <message>
        <source>854×480（軽量）</source>
        <translation>854×480 (ligero)</translation>
    </message>
    <message>
        <source>自動（推奨）</source>
        <translation>Automático (recomendado)</translation>
    </message>
    <message>
        <source>高精度（最大4クリップ）</source>
        <translation>Alta precisión (hasta 4 clips)</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>オフ</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>シーケンス設定を変更：{0}×{1} / {2} {3} / 音声同期精度 {4}</source>
        <translation>Cambiar ajustes de secuencia: {0}×{1} / {2} {3} / sincronización de audio {4}</translation>
    </message>
    <message>
        <source>標準レイアウト</source>
        <translation>Diseño estándar</translation>
    </message>
    <message>
        <source>縦動画用レイアウト</source>
        <translation>Diseño para vídeo vertical</translation>
    </message>
    <message>
        <source>縦動画用</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>詳細設定用レイアウト</source>
        <translation>Diseño de ajustes detallados</translation>
    </message>
    <message>
        <source>詳細設定用</source>
        <translation>Detalle</translation>
    </message>
    <message>
        <source>エフェクト</source>
        <translation>Efectos</translation>
    </message>
    <message>
        <source>シーケンス</source>
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>レイヤー</source>
        <translation>Capas</translation>
    </message>
    <message>
        <source>テキスト</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>キュー</source>
        <translation>Cola</translation>
    </message>
    <message>
        <source>超軽量プロキシ（480×270 / 15fps）</source>
        <translation>Proxy ultraligero (480×270 / 15 fps)</translation>
    </message>
    <message>
        <source>軽量プロキシ（640×360 / 20fps）</source>
        <translation>Proxy ligero (640×360 / 20 fps)</translation>
    </message>
    <message>
        <source>標準プロキシ（960×540 / 24fps）</source>
        <translation>Proxy estándar (960×540 / 24 fps)</translation>
    </message>
    <message>
        <source>100%（全体表示）</source>
        <translation>100 % (ajustar)</translation>
    </message>
    <message>
        <source>全体</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>{0}倍</source>
        <translation>{0}×</translation>
    </message>
    <message>
        <source>プロジェクト名未設定</source>
        <translation>Proyecto sin título</translation>
    </message>
    <message>
        <source>中央をドラッグ：表示位置を移動／両端をドラッグ：再生ヘッド中心で拡大縮小／ホイール：段階ズーム</source>
        <translation>Arrastre el centro: mover la vista / arrastre un borde: zoom en el cabezal / rueda: paso de zoom</translation>
    </message>
    <message>
        <source>ワークスペースレイアウトを切り替えます。</source>
        <translation>Cambia el diseño del espacio de trabajo.</translation>
    </message>
    <message>
        <source>設定パネルを非表示</source>
        <translation>Ocultar panel de ajustes</translation>
    </message>
    <message>
        <source>設定パネルに表示する内容を選択します。</source>
        <translation>Elige lo que muestra el panel de ajustes.</translation>
    </message>
    <message>
        <source>設定パネルの表示内容</source>
        <translation>Contenido del panel de ajustes</translation>
    </message>
    <message>
        <source>書き出し</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>書き出し設定を開く</source>
        <translation>Abrir ajustes de exportación</translation>
    </message>
    <message>
        <source>現在のレイアウトを初期化</source>
        <translation>Restablecer el diseño actual</translation>
    </message>
    <message>
        <source>素材を読み込んで編集を始めます</source>
        <translation>Cargue medios para empezar a editar</translation>
    </message>
    <message>
        <source>動画または画像をこの画面へドラッグ＆ドロップするか、下のボタンから読み込んでください。
画像だけの場合は1920×1080・30fps NDFのシーケンスを自動作成します。</source>
        <translation>Arrastre vídeos o imágenes a esta área o cárguelos con el botón de abajo.
Solo con imágenes se crea automáticamente una secuencia de 1920×1080 a 30 fps NDF.</translation>
    </message>
    <message>
        <source>動画・画像を読み込む</source>
        <translation>Cargar vídeo o imagen</translation>
    </message>
    <message>
        <source>最近使ったプロジェクト</source>
        <translation>Proyectos recientes</translation>
    </message>
    <message>
        <source>5秒戻る</source>
        <translation>Retroceder 5 segundos</translation>
    </message>
    <message>
        <source>1フレーム戻る（←）</source>
        <translation>Retroceder un fotograma (←)</translation>
    </message>
    <message>
        <source>再生／一時停止（Space）</source>
        <translation>Reproducir / pausa (Espacio)</translation>
    </message>
    <message>
        <source>1フレーム進む（→）</source>
        <translation>Avanzar un fotograma (→)</translation>
    </message>
    <message>
        <source>5秒進む</source>
        <translation>Avanzar 5 segundos</translation>
    </message>
    <message>
        <source>現在の再生時間です。クリックして直接入力し、Enterで移動します。
通常の入力欄と同様にCtrl+C／Ctrl+Vでコピー・貼り付けできます。</source>
        <translation>El tiempo de reproducción actual. Haga clic para escribir un tiempo y pulse Intro para ir allí.
Copie y pegue con Ctrl+C / Ctrl+V como en cualquier campo.</translation>
    </message>
    <message>
        <source>タイムライン全体の長さです。ドラッグしてコピーできます。</source>
        <translation>La duración de toda la línea de tiempo. Arrastre para copiarla.</translation>
    </message>
    <message>
        <source>一時的なプレビュー再生速度です。Lで速く、Jで遅くします。停止すると1倍へ戻ります。</source>
        <translation>La velocidad temporal de la vista previa. L acelera, J ralentiza. Al detener vuelve a 1×.</translation>
    </message>
    <message>
        <source>現在のフレームを画像として保存（Ctrl+Shift+E）</source>
        <translation>Guardar el fotograma actual como imagen (Ctrl+Mayús+E)</translation>
    </message>
    <message>
        <source>超軽量：起動時の既定値・低スペックPC向け
軽量：動きの確認を少し滑らかにしたい場合
標準：細部を確認しながら編集
元動画：最終画質確認向け（高負荷）

プロキシはプレビュー専用で、書き出しには常に元素材を使用します。</source>
        <translation>Ultraligero: valor inicial, para equipos modestos
Ligero: para revisar el movimiento con algo más de fluidez
Estándar: editar revisando detalles
Vídeo original: para la revisión final de calidad (carga alta)

Los proxies son solo para la vista previa; la exportación usa siempre los medios originales.</translation>
    </message>
    <message>
        <source>プレビューの表示倍率です。書き出しサイズには影響しません。
Ctrl+ホイールでも変更できます。200%以上では中ボタンドラッグで表示位置を移動できます。</source>
        <translation>El zoom de la vista previa. No afecta al tamaño de exportación.
También con Ctrl+rueda. A partir de 200 %, arrastre con el botón central para mover la vista.</translation>
    </message>
    <message>
        <source>停止中は高精細</source>
        <translation>Nítido en pausa</translation>
    </message>
    <message>
        <source>再生中は選択中のプロキシを使用し、停止・シーク完了後だけ元素材から静止画を表示します。
音声同期と書き出しには影響しません。低スペックPC向けに静止画生成は1件ずつ処理します。</source>
        <translation>La reproducción usa el proxy elegido; solo tras detener o buscar se muestra una imagen fija del medio original.
No afecta a la sincronización de audio ni a la exportación. Las imágenes se generan de una en una para equipos modestos.</translation>
    </message>
    <message>
        <source>プレビュー設定</source>
        <translation>Ajustes de vista previa</translation>
    </message>
    <message>
        <source>品質</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>表示倍率</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>選択したクリップ上端の黄色ハンドルを左右へドラッグすると、映像・音声のフェード時間を調整できます。</source>
        <translation>Arrastre los tiradores amarillos del borde superior del clip seleccionado para ajustar los fundidos de vídeo y audio.</translation>
    </message>
    <message>
        <source>選択ツール（V）</source>
        <translation>Herramienta de selección (V)</translation>
    </message>
    <message>
        <source>カットツール（C）
長押し：通常カット／全レイヤーカットを選択</source>
        <translation>Herramienta de corte (C)
Pulsación larga: corte simple o en todas las capas</translation>
    </message>
    <message>
        <source>カットツール</source>
        <translation>Herramienta de corte</translation>
    </message>
    <message>
        <source>全レイヤーカットツール</source>
        <translation>Corte en todas las capas</translation>
    </message>
    <message>
        <source>空レイヤーを追加</source>
        <translation>Añadir capa vacía</translation>
    </message>
    <message>
        <source>前のマーカーへ移動</source>
        <translation>Ir al marcador anterior</translation>
    </message>
    <message>
        <source>現在位置へマーカーを追加（M）</source>
        <translation>Añadir un marcador aquí (M)</translation>
    </message>
    <message>
        <source>次のマーカーへ移動</source>
        <translation>Ir al marcador siguiente</translation>
    </message>
    <message>
        <source>開始点を設定（I）
長押し：I／O設定・全体選択</source>
        <translation>Establecer entrada (I)
Pulsación larga: entrada/salida o todo</translation>
    </message>
    <message>
        <source>開始点を設定（I）</source>
        <translation>Establecer entrada (I)</translation>
    </message>
    <message>
        <source>終了点を設定（O）</source>
        <translation>Establecer salida (O)</translation>
    </message>
    <message>
        <source>タイムライン全体を選択</source>
        <translation>Seleccionar toda la línea de tiempo</translation>
    </message>
    <message>
        <source>選択範囲をキューに追加</source>
        <translation>Añadir el rango a la cola</translation>
    </message>
    <message>
        <source>現在位置へキーフレームを追加／更新
長押し：変形／音量を選択</source>
        <translation>Añadir o actualizar un fotograma clave aquí
Pulsación larga: transformación o volumen</translation>
    </message>
    <message>
        <source>変形キーフレームを追加／更新</source>
        <translation>Añadir o actualizar fotograma clave de transformación</translation>
    </message>
    <message>
        <source>音量キーフレームを追加／更新</source>
        <translation>Añadir o actualizar fotograma clave de volumen</translation>
    </message>
    <message>
        <source>現在位置のキーフレームを削除
長押し：変形／音量を選択</source>
        <translation>Eliminar el fotograma clave aquí
Pulsación larga: transformación o volumen</translation>
    </message>
    <message>
        <source>現在位置の変形キーフレームを削除</source>
        <translation>Eliminar el fotograma clave de transformación aquí</translation>
    </message>
    <message>
        <source>現在位置の音量キーフレームを削除</source>
        <translation>Eliminar el fotograma clave de volumen aquí</translation>
    </message>
    <message>
        <source>元に戻す（Ctrl+Z）</source>
        <translation>Deshacer (Ctrl+Z)</translation>
    </message>
    <message>
        <source>やり直す（Ctrl+Y / Ctrl+Shift+Z）</source>
        <translation>Rehacer (Ctrl+Y / Ctrl+Mayús+Z)</translation>
    </message>
    <message>
        <source>スナップ：クリップ端へ吸着します。Altを押している間は一時解除します。</source>
        <translation>Ajuste: los clips se pegan a los bordes. Mantenga Alt para suspenderlo.</translation>
    </message>
    <message>
        <source>シーケンス設定を表示</source>
        <translation>Mostrar ajustes de secuencia</translation>
    </message>
    <message>
        <source>タイムライン設定</source>
        <translation>Ajustes de la línea de tiempo</translation>
    </message>
    <message>
        <source>音声波形の表示振幅だけを変更します。</source>
        <translation>Cambia solo la amplitud mostrada de las formas de onda.</translation>
    </message>
    <message>
        <source>波形</source>
        <translation>Forma de onda</translation>
    </message>
    <message>
        <source>空白右クリックでリップル削除</source>
        <translation>Clic derecho en un hueco para borrado en cascada</translation>
    </message>
    <message>
        <source>拡大中のタイムライン表示範囲を左右へ移動します。
ハンドル幅は高倍率でも差が分かるよう対数圧縮して表示します。</source>
        <translation>Mueve el rango visible de la línea de tiempo ampliada.
El ancho del tirador se comprime para que las diferencias sigan visibles con mucho zoom.</translation>
    </message>
    <message>
        <source>動画を読み込んでください。</source>
        <translation>Cargue un vídeo.</translation>
    </message>
    <message>
        <source>書き出し設定</source>
        <translation>Ajustes de exportación</translation>
    </message>
    <message>
        <source>ワークスペース：{0}</source>
        <translation>Espacio de trabajo: {0}</translation>
    </message>
    <message>
        <source>設定パネルを表示</source>
        <translation>Mostrar panel de ajustes</translation>
    </message>
    <message>
        <source>設定パネルを表示すると内容を選択できます。</source>
        <translation>Muestre el panel de ajustes para elegir su contenido.</translation>
    </message>
    <message>
        <source>現在時間（総時間は狭幅表示のため省略中）です。直接入力してEnterで移動できます。</source>
        <translation>El tiempo actual (el total se oculta mientras el panel es estrecho). Escriba un tiempo y pulse Intro para ir.</translation>
    </message>
    <message>
        <source>基準動画を使用しない独立シーケンス</source>
        <translation>Secuencia independiente sin vídeo de referencia</translation>
    </message>
    <message>
        <source>プリセット</source>
        <translation>Preajuste</translation>
    </message>
    <message>
        <source>解像度、FPS、タイムコード、背景色、静止画の既定時間をまとめて保存します。</source>
        <translation>Guarda juntos resolución, FPS, código de tiempo, color de fondo y duración predeterminada de imágenes.</translation>
    </message>
    <message>
        <source>適用</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>変更時にレイヤーも比率調整</source>
        <translation>Escalar capas al cambiar el tamaño</translation>
    </message>
    <message>
        <source>移動時にキャンバス枠・中央へスナップ</source>
        <translation>Ajustar a bordes y centro del lienzo al mover</translation>
    </message>
    <message>
        <source>キャンバス</source>
        <translation>Lienzo</translation>
    </message>
    <message>
        <source>タイムコード、1フレーム移動、書き出し合成の基準FPSです。</source>
        <translation>La velocidad de fotogramas del código de tiempo, los pasos de un fotograma y la composición de exportación.</translation>
    </message>
    <message>
        <source>変更は下部の『シーケンスを適用』を押すまで反映されません。</source>
        <translation>Los cambios se aplican al pulsar «Aplicar secuencia» abajo.</translation>
    </message>
    <message>
        <source>フレームレート</source>
        <translation>Velocidad de fotogramas</translation>
    </message>
    <message>
        <source>DFは29.97fps／59.94fpsのみ選択できます。映像フレームは削除しません。</source>
        <translation>DF solo está disponible a 29,97 / 59,94 fps. No se eliminan fotogramas.</translation>
    </message>
    <message>
        <source>表示方式</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>DFはフレーム番号表示だけを調整します。実際の映像フレーム数は変わりません。</source>
        <translation>DF solo ajusta la numeración mostrada. El número real de fotogramas no cambia.</translation>
    </message>
    <message>
        <source>タイムコード</source>
        <translation>Código de tiempo</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>これから追加する画像クリップだけに使用します。既存クリップの長さは変わりません。</source>
        <translation>Solo para clips de imagen que se añadan a partir de ahora. Los existentes conservan su duración.</translation>
    </message>
    <message>
        <source>既定の表示時間</source>
        <translation>Duración predeterminada</translation>
    </message>
    <message>
        <source>変更は新しく追加する画像にだけ適用されます。</source>
        <translation>Los cambios solo se aplican a imágenes nuevas.</translation>
    </message>
    <message>
        <source>静止画</source>
        <translation>Imágenes fijas</translation>
    </message>
    <message>
        <source>音声同期精度</source>
        <translation>Precisión de sincronización de audio</translation>
    </message>
    <message>
        <source>同じ音声を含むクリップのプレビュー再生位置を合わせます。
クリップの配置や書き出しは変更しません。
高精度は音声マスターを含め最大4クリップまでです。</source>
        <translation>Alinea la reproducción de vista previa de clips con el mismo audio.
No cambia la posición de los clips ni la exportación.
La alta precisión abarca como máximo 4 clips, incluido el maestro de audio.</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>変更はまだ適用されていません</source>
        <translation>Cambios aún no aplicados</translation>
    </message>
    <message>
        <source>シーケンスを適用</source>
        <translation>Aplicar secuencia</translation>
    </message>
    <message>
        <source>背景色：{0}</source>
        <translation>Fondo: {0}</translation>
    </message>
    <message>
        <source>DFは29.97fpsまたは59.94fpsでのみ使用できます。NDFへ戻しました。</source>
        <translation>DF solo funciona a 29,97 o 59,94 fps. Se volvió a NDF.</translation>
    </message>
    <message>
        <source>シーケンス設定を変更</source>
        <translation>Cambiar ajustes de secuencia</translation>
    </message>
    <message>
        <source>シーケンスのFPSまたはタイムコード方式を変更しますか？

タイムコード表示とフレーム境界が変わる場合があります。</source>
        <translation>¿Cambiar la velocidad de fotogramas o el modo de código de tiempo?

Pueden cambiar la visualización del código de tiempo y los límites de fotograma.</translation>
    </message>
    <message>
        <source>シーケンス設定を適用しました。</source>
        <translation>Ajustes de secuencia aplicados.</translation>
    </message>
    <message>
        <source>シーケンス未作成の状態に既存クリップがあります。</source>
        <translation>Hay clips aunque no se ha creado ninguna secuencia.</translation>
    </message>
    <message>
        <source>プリセット名：</source>
        <translation>Nombre del preajuste:</translation>
    </message>
    <message>
        <source>プリセット名を入力してください。</source>
        <translation>Introduzca un nombre de preajuste.</translation>
    </message>
    <message>
        <source>プリセットを選択</source>
        <translation>Elegir preajuste</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット</source>
        <translation>Preajuste de secuencia e imagen</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを保存</source>
        <translation>Guardar preajuste de secuencia e imagen</translation>
    </message>
    <message>
        <source>現在の設定をプリセットとして保存できません。</source>
        <translation>No se pueden guardar los ajustes actuales como preajuste.</translation>
    </message>
    <message>
        <source>保存できるプリセットは100件までです。</source>
        <translation>Se pueden guardar como máximo 100 preajustes.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを上書き</source>
        <translation>Sobrescribir preajuste de secuencia e imagen</translation>
    </message>
    <message>
        <source>「{0}」を現在の設定で上書きしますか？</source>
        <translation>¿Sobrescribir «{0}» con los ajustes actuales?</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を保存しました。</source>
        <translation>Preajuste de secuencia e imagen «{0}» guardado.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを削除</source>
        <translation>Eliminar preajuste de secuencia e imagen</translation>
    </message>
    <message>
        <source>「{0}」を削除しますか？</source>
        <translation>¿Eliminar «{0}»?</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を削除しました。</source>
        <translation>Preajuste de secuencia e imagen «{0}» eliminado.</translation>
    </message>
    <message>
        <source>プリセットデータが壊れているため適用できません。</source>
        <translation>Los datos del preajuste están dañados y no se pueden aplicar.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を適用しました。</source>
        <translation>Preajuste de secuencia e imagen «{0}» aplicado.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットの適用を取り消しました。</source>
        <translation>Se canceló la aplicación del preajuste de secuencia e imagen.</translation>
    </message>
    <message>
        <source>キャンバス背景色</source>
        <translation>Color de fondo del lienzo</translation>
    </message>
    <message>
        <source>GPL版機能拡張が必要です。既存の設定値は保持されます。</source>
        <translation>Requiere la extensión de funciones GPL. Se conservan los ajustes existentes.</translation>
    </message>
    <message>
        <source>FFmpeg機能を確認中です。</source>
        <translation>Comprobando las funciones de FFmpeg.</translation>
    </message>
    <message>
        <source>標準LGPL版FFmpegの必須機能を確認できません。既存の設定値は保持されます。</source>
        <translation>No se pudieron confirmar las funciones necesarias del FFmpeg LGPL estándar. Se conservan los ajustes existentes.</translation>
    </message>
    <message>
        <source>GPUプレビューとLGPL/GPL共通のFFmpeg書き出しへ反映します。</source>
        <translation>Se aplica a la vista previa por GPU y a la exportación FFmpeg con el motor LGPL o GPL.</translation>
    </message>
    <message>
        <source>LGPL/GPL共通のgblurで書き出します。</source>
        <translation>Se exporta con gblur, disponible en los motores LGPL y GPL.</translation>
    </message>
    <message>
        <source>利用可能なH.264エンコーダーなし</source>
        <translation>No hay codificador H.264 disponible</translation>
    </message>
    <message>
        <source>（システムのFFmpegが標準版と機能拡張を兼用）</source>
        <translation> (el FFmpeg del sistema actúa como motor estándar y como extensión)</translation>
    </message>
    <message>
        <source>（ハードウェアを逐次確認中）</source>
        <translation> (comprobando el hardware uno por uno)</translation>
    </message>
    <message>
        <source>4点変形</source>
        <translation>Perspectiva de cuatro esquinas</translation>
    </message>
    <message>
        <source>名称なし</source>
        <translation>Sin nombre</translation>
    </message>
    <message>
        <source>追加機能が必要なプロジェクト</source>
        <translation>El proyecto necesita funciones adicionales</translation>
    </message>
    <message>
        <source>このプロジェクトでは、標準版に含まれない機能が使用されています。</source>
        <translation>Este proyecto usa funciones que la edición estándar no incluye.</translation>
    </message>
    <message>
        <source>{0}

設定値は変更せず保持しています。完成動画を正しく書き出すには、インストーラーからGPL版機能拡張を追加してください。</source>
        <translation>{0}

Los ajustes se conservan sin cambios. Para exportar correctamente el vídeo final, añada la extensión de funciones GPL con el instalador.</translation>
    </message>
    <message>
        <source>{0}の新規変更にはGPL版機能拡張が必要です。既存値は保持されています。</source>
        <translation>Los nuevos cambios en {0} requieren la extensión de funciones GPL. Se conservan los valores existentes.</translation>
    </message>
    <message>
        <source>{0}に必要な標準LGPL版FFmpeg機能を確認できません。既存値は保持されています。</source>
        <translation>No se pudieron confirmar las funciones del FFmpeg LGPL estándar necesarias para {0}. Se conservan los valores existentes.</translation>
    </message>
    <message>
        <source>LGPL／GPL FFmpegの機能を実機確認中…</source>
        <translation>Probando las funciones de FFmpeg LGPL/GPL en este equipo…</translation>
    </message>
    <message>
        <source>FFmpeg能力監査に失敗しました。</source>
        <translation>La auditoría de capacidades de FFmpeg falló.</translation>
    </message>
    <message>
        <source>FFmpeg機能監査に失敗: {0}</source>
        <translation>Falló la auditoría de funciones de FFmpeg: {0}</translation>
    </message>
    <message>
        <source>表示される組み合わせは、選択した固定出力形式で短い実処理試験に成功したものだけです。</source>
        <translation>Solo se muestran las combinaciones que superaron una breve prueba real en el formato de salida fijo seleccionado.</translation>
    </message>
    <message>
        <source>H.264＋AAC。Web配布向けの標準形式です。</source>
        <translation>H.264 + AAC. El formato estándar para distribución web.</translation>
    </message>
    <message>
        <source>ProRes 422＋24-bit PCM。編集受け渡し用の大容量形式です。</source>
        <translation>ProRes 422 + PCM de 24 bits. Un formato grande para entregar a edición.</translation>
    </message>
    <message>
        <source>FFV1＋FLAC。可逆マスター用で、非常に大きな空き容量が必要です。</source>
        <translation>FFV1 + FLAC. Para másteres sin pérdida; necesita muchísimo espacio libre.</translation>
    </message>
    <message>
        <source>libx264＋AAC。検証済みGPL版機能拡張が必要です。</source>
        <translation>libx264 + AAC. Requiere la extensión de funciones GPL verificada.</translation>
    </message>
    <message>
        <source>libx265＋AAC。検証済みGPL版機能拡張が必要です。</source>
        <translation>libx265 + AAC. Requiere la extensión de funciones GPL verificada.</translation>
    </message>
    <message>
        <source>例：video_edited</source>
        <translation>p. ej., video_edited</translation>
    </message>
    <message>
        <source>{0}ではエンコーダー「{1}」を使用できません。</source>
        <translation>No se puede usar el codificador «{1}» con {0}.</translation>
    </message>
    <message>
        <source>選択したエンコーダー {0} は実処理試験に合格していません。</source>
        <translation>El codificador seleccionado {0} no ha superado una prueba real.</translation>
    </message>
    <message>
        <source>FFmpegの機能を実機確認中です。完了後にもう一度書き出してください。</source>
        <translation>Se están probando las funciones de FFmpeg en este equipo. Exporte de nuevo cuando termine.</translation>
    </message>
    <message>
        <source>FFmpegの能力情報を取得できませんでした。</source>
        <translation>No se pudo obtener la información de capacidades de FFmpeg.</translation>
    </message>
    <message>
        <source>選択されたFFmpegエンジンで実機利用できるH.264エンコーダーがありません。</source>
        <translation>El motor FFmpeg seleccionado no tiene ningún codificador H.264 que funcione en este equipo.</translation>
    </message>
    <message>
        <source>選択されたFFmpegエンジンの実行ファイルを確認できません。</source>
        <translation>No se pudieron confirmar los ejecutables del motor FFmpeg seleccionado.</translation>
    </message>
    <message>
        <source>GPL版機能拡張が必要です</source>
        <translation>Se requiere la extensión de funciones GPL</translation>
    </message>
    <message>
        <source>{0}による書き出しには、検証済みGPL版機能拡張が必要です。

インストーラーから機能拡張を追加するか、別のエンコーダーを選択してください。

詳細: {1}</source>
        <translation>Exportar con {0} requiere la extensión de funciones GPL verificada.

Añada la extensión con el instalador o elija otro codificador.

Detalles: {1}</translation>
    </message>
    <message>
        <source>書き出しエンジン</source>
        <translation>Motor de exportación</translation>
    </message>
    <message>
        <source>CPU H.264／HEVCエンコード</source>
        <translation>Codificación H.264/HEVC por CPU</translation>
    </message>
    <message>
        <source>この書き出しにはGPL版機能拡張が必要です。</source>
        <translation>Esta exportación requiere la extensión de funciones GPL.</translation>
    </message>
    <message>
        <source>使用中の機能:
</source>
        <translation>Funciones en uso:
</translation>
    </message>
    <message>
        <source>

インストーラーから機能拡張を追加するか、書き出しをキャンセルしてください。</source>
        <translation>

Añada la extensión con el instalador o cancele la exportación.</translation>
    </message>
    <message>
        <source>書き出しエンジンを使用できません</source>
        <translation>Motor de exportación no disponible</translation>
    </message>
    <message>
        <source>書き出しに使用できるFFmpegエンジンがありません。</source>
        <translation>No hay ningún motor FFmpeg que se pueda usar para la exportación.</translation>
    </message>
    <message>
        <source>書き出しエンジンの事前選択が失われました。</source>
        <translation>Se perdió el motor de exportación preseleccionado.</translation>
    </message>
    <message>
        <source>選択済みのLGPL版 ffmpeg.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>No se encontró el LGPL ffmpeg.exe seleccionado. Se detuvo la exportación. Repare la configuración de FFmpeg y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>選択済みのLGPL版 ffprobe.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>No se encontró el LGPL ffprobe.exe seleccionado. Se detuvo la exportación. Repare la configuración de FFmpeg y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>選択済みのGPL版 ffmpeg.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>No se encontró el GPL ffmpeg.exe seleccionado. Se detuvo la exportación. Repare la configuración de FFmpeg y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>選択済みのGPL版 ffprobe.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>No se encontró el GPL ffprobe.exe seleccionado. Se detuvo la exportación. Repare la configuración de FFmpeg y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>映像IN</source>
        <translation>Fundido de entrada de vídeo</translation>
    </message>
    <message>
        <source>映像OUT</source>
        <translation>Fundido de salida de vídeo</translation>
    </message>
    <message>
        <source>音量IN</source>
        <translation>Fundido de entrada de volumen</translation>
    </message>
    <message>
        <source>音量OUT</source>
        <translation>Fundido de salida de volumen</translation>
    </message>
    <message>
        <source>マーカー {0}</source>
        <translation>Marcador {0}</translation>
    </message>
    <message>
        <source> / {0}クリップ</source>
        <translation> / {0} clips</translation>
    </message>
    <message>
        <source>取得失敗</source>
        <translation>error al obtener</translation>
    </message>
    <message>
        <source>この版では旧 .velmora / .nvproj プロジェクトを開けません。
新しい .velprj 形式でプロジェクトを作成してください。</source>
        <translation>Esta versión no puede abrir proyectos antiguos .velmora / .nvproj.
Cree el proyecto en el nuevo formato .velprj.</translation>
    </message>
    <message>
        <source>動画・画像からシーケンスを作成</source>
        <translation>Crear una secuencia a partir de vídeos e imágenes</translation>
    </message>
    <message>
        <source>動画・画像 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm *.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>Vídeos e imágenes (*.mp4 *.mov *.m4v *.mkv *.avi *.webm *.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>読み込みエラー</source>
        <translation>Error de carga</translation>
    </message>
    <message>
        <source>シーケンス未作成</source>
        <translation>Aún no hay secuencia</translation>
    </message>
    <message>
        <source>新規プロジェクトでは、最初に動画または画像を読み込んでください。</source>
        <translation>En un proyecto nuevo, cargue primero un vídeo o una imagen.</translation>
    </message>
    <message>
        <source>対応する動画ファイルを指定してください。</source>
        <translation>Elija un archivo de vídeo compatible.</translation>
    </message>
    <message>
        <source>別の動画を解析中です。追加素材は完了後に読み込みます。</source>
        <translation>Se está analizando otro vídeo. El material añadido se cargará al terminar.</translation>
    </message>
    <message>
        <source>追加素材の解析が完了してから別の動画を開いてください。</source>
        <translation>Abra otro vídeo cuando termine el análisis del material añadido.</translation>
    </message>
    <message>
        <source>動画情報を解析しています…</source>
        <translation>Analizando la información del vídeo…</translation>
    </message>
    <message>
        <source>オンラインファイルの取得を待って、最新の状態を確認しています…</source>
        <translation>Esperando el archivo en línea y comprobando su estado más reciente…</translation>
    </message>
    <message>
        <source>最初の動画クリップを作成できませんでした。</source>
        <translation>No se pudo crear el primer clip de vídeo.</translation>
    </message>
    <message>
        <source>読み込み完了。最初の動画も通常クリップとして削除・移動できます。</source>
        <translation>Carga completa. El primer vídeo también se puede eliminar o mover como cualquier clip.</translation>
    </message>
    <message numerus="yes">
        <source>待機していた素材 {0}件も追加していません。</source>
        <translation>
            <numerusform>Tampoco se añadió {0} archivo en espera.</numerusform>
            <numerusform>Tampoco se añadieron los {0} archivos en espera.</numerusform>
        </translation>
    </message>
    <message>
        <source>基準素材を解析できないため、保存済みの編集状態をオフラインで復元します。</source>
        <translation>No se puede analizar el material de referencia; la edición guardada se restaura sin conexión.</translation>
    </message>
    <message>
        <source>解析エラー</source>
        <translation>Error de análisis</translation>
    </message>
    <message numerus="yes">
        <source>素材解析中のため、{0}件を安全に待機しています。</source>
        <translation>
            <numerusform>Se está analizando material; {0} archivo espera de forma segura.</numerusform>
            <numerusform>Se está analizando material; {0} archivos esperan de forma segura.</numerusform>
        </translation>
    </message>
    <message>
        <source>シーケンスへ連結できない素材を省略しました：{0}</source>
        <translation>Se omitió material que no se puede unir a la secuencia: {0}</translation>
    </message>
    <message>
        <source>未対応ファイルを省略しました：{0}</source>
        <translation>Se omitió un archivo no compatible: {0}</translation>
    </message>
    <message>
        <source>ffprobe が見つかりません。</source>
        <translation>No se encontró ffprobe.</translation>
    </message>
    <message>
        <source>素材を解析しています：{0}</source>
        <translation>Analizando material: {0}</translation>
    </message>
    <message>
        <source>素材の追加を省略しました：{0} / {1}</source>
        <translation>Se omitió añadir el material: {0} / {1}</translation>
    </message>
    <message>
        <source>素材の内容が変わったため、最新の状態をもう一度確認しています：{0}</source>
        <translation>El material cambió; comprobando de nuevo su estado más reciente: {0}</translation>
    </message>
    <message>
        <source>素材ファイルを読み込めません。</source>
        <translation>No se puede leer el archivo de material.</translation>
    </message>
    <message>
        <source>素材解析を省略しました：{0} / {1}</source>
        <translation>Se omitió el análisis del material: {0} / {1}</translation>
    </message>
    <message>
        <source>素材が記録上の長さより前で終わっています：{0}（記録 {1} ms / 読み取れるのは {2} ms まで）</source>
        <translation>El material termina antes de su duración registrada: {0} (registrada {1} ms / legible hasta {2} ms)</translation>
    </message>
    <message>
        <source>素材を読み込み中</source>
        <translation>Cargando material</translation>
    </message>
    <message>
        <source>素材の読み込みをキャンセルしました。</source>
        <translation>Se canceló la carga del material.</translation>
    </message>
    <message>
        <source>素材取得を中止し、保存済みの編集状態をオフラインで復元します。</source>
        <translation>Se detuvo la obtención del material; la edición guardada se restaura sin conexión.</translation>
    </message>
    <message>
        <source>変更された素材を読み込み直しています。完了後にもう一度再生してください。</source>
        <translation>Se está recargando el material modificado. Vuelva a reproducir cuando termine.</translation>
    </message>
    <message>
        <source>動画クリップを追加</source>
        <translation>Añadir clip de vídeo</translation>
    </message>
    <message>
        <source>音声クリップを追加</source>
        <translation>Añadir clip de audio</translation>
    </message>
    <message>
        <source>動画を末尾に連結</source>
        <translation>Unir vídeo al final</translation>
    </message>
    <message>
        <source>末尾に連結しました：{0} / {1} ～ {2}</source>
        <translation>Unido al final: {0} / {1} – {2}</translation>
    </message>
    <message>
        <source>画像エラー</source>
        <translation>Error de imagen</translation>
    </message>
    <message>
        <source>画像を読み込めませんでした。</source>
        <translation>No se pudo leer la imagen.</translation>
    </message>
    <message>
        <source>シーケンス作成エラー</source>
        <translation>Error al crear la secuencia</translation>
    </message>
    <message>
        <source>シーケンス情報のないクリップが存在するため、画像シーケンスを作成できません。</source>
        <translation>Hay clips sin información de secuencia; no se puede crear una secuencia de imágenes.</translation>
    </message>
    <message>
        <source>画像クリップを追加</source>
        <translation>Añadir clip de imagen</translation>
    </message>
    <message>
        <source>画像レイヤーを作成できませんでした。</source>
        <translation>No se pudo crear la capa de imagen.</translation>
    </message>
    <message>
        <source>画像シーケンスを作成しました：{0}×{1} / {2} {3}</source>
        <translation>Secuencia de imágenes creada: {0}×{1} / {2} {3}</translation>
    </message>
    <message>
        <source>音声波形を生成できませんでした。</source>
        <translation>No se pudo generar la forma de onda del audio.</translation>
    </message>
    <message>
        <source>サムネイルを生成できませんでした。</source>
        <translation>No se pudo generar la miniatura.</translation>
    </message>
    <message>
        <source>高精細静止画を生成できませんでした。</source>
        <translation>No se pudo generar la imagen fija de alta resolución.</translation>
    </message>
    <message>
        <source>通常のファイルではないため読み込めません：{0}</source>
        <translation>No es un archivo normal, no se puede cargar: {0}</translation>
    </message>
    <message>
        <source>尺が大きく異なります：旧素材 {0}秒 / 候補 {1}秒</source>
        <translation>La duración es muy distinta: material anterior {0} s / candidato {1} s</translation>
    </message>
    <message>
        <source>解像度が大きく異なります：旧素材 {0}×{1} / 候補 {2}×{3}</source>
        <translation>La resolución es muy distinta: material anterior {0}×{1} / candidato {2}×{3}</translation>
    </message>
    <message>
        <source>音声ストリーム数が異なります：旧素材 {0} / 候補 {1}</source>
        <translation>El número de pistas de audio es distinto: material anterior {0} / candidato {1}</translation>
    </message>
    <message>
        <source>{0}とエンコーダー「{1}」の組み合わせは定義されていません。</source>
        <translation>La combinación de {0} y el codificador «{1}» no está definida.</translation>
    </message>
    <message>
        <source>標準LGPL版で実機利用できるH.264エンコーダーがありません。FFmpeg機能確認の完了を待つか、環境を確認してください。</source>
        <translation>Ningún codificador H.264 de la versión LGPL estándar funciona en este equipo. Espere a que termine la comprobación de FFmpeg o revise el entorno.</translation>
    </message>
    <message>
        <source>選択したエンコーダー {0} は、このFFmpegでは利用できません。</source>
        <translation>El codificador seleccionado {0} no está disponible en este FFmpeg.</translation>
    </message>
    <message>
        <source>{0}の固定プロファイル設定が失われました。</source>
        <translation>Se perdió la configuración de perfil fija de {0}.</translation>
    </message>
    <message>
        <source>エンコーダーオプションが未定義です: {0}</source>
        <translation>Las opciones del codificador no están definidas: {0}</translation>
    </message>
    <message>
        <source>動画情報がありません。</source>
        <translation>No hay información del vídeo.</translation>
    </message>
    <message>
        <source>素材情報を確認しているため、まだ正確に書き出せません。

確認中: {0}
解析が完了してから、もう一度書き出してください。</source>
        <translation>Aún se está comprobando la información de los medios, por lo que todavía no se puede exportar con precisión.

Comprobando: {0}
Vuelva a exportar cuando termine el análisis.</translation>
    </message>
    <message>
        <source>書き出し前の安全検査で問題を検出しました。

{0}</source>
        <translation>La comprobación de seguridad previa a la exportación encontró problemas.

{0}</translation>
    </message>
    <message>
        <source>キャンバスサイズが安全範囲外です: {0}×{1}</source>
        <translation>El tamaño del lienzo está fuera del rango seguro: {0}×{1}</translation>
    </message>
    <message>
        <source>キャンバスの総画素数が大きすぎます: {0}×{1}</source>
        <translation>El lienzo tiene demasiados píxeles: {0}×{1}</translation>
    </message>
    <message>
        <source>残す区間が不正です: {0} ～ {1}</source>
        <translation>Intervalo a conservar no válido: {0} – {1}</translation>
    </message>
    <message>
        <source>{0}: 素材の使用範囲が現在の素材尺を超えています （素材 {1} ms / 使用 {2}～{3} ms）。</source>
        <translation>{0}: La parte usada del medio supera su duración actual (medio {1} ms / uso {2}–{3} ms).</translation>
    </message>
    <message>
        <source>{0}: 素材の使用範囲が不正です。</source>
        <translation>{0}: El rango usado del medio no es válido.</translation>
    </message>
    <message>
        <source>素材長 {0} ms / 使用 {1} ～ {2} ms</source>
        <translation>Duración del medio {0} ms / usado {1}–{2} ms</translation>
    </message>
    <message>
        <source>{0}: クロップ後の表示範囲が小さすぎます。</source>
        <translation>{0}: El área visible tras el recorte es demasiado pequeña.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 位置またはサイズが数値ではありません。</source>
        <translation>{0} / valor actual: La posición o el tamaño no es un número.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 素材全体サイズ {2} が安全範囲外です。</source>
        <translation>{0} / valor actual: El tamaño completo del medio {2} está fuera del rango seguro.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 回転角度が不正です。</source>
        <translation>{0} / valor actual: Ángulo de rotación no válido.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 不透明度が0～100%の範囲外です。</source>
        <translation>{0} / valor actual: La opacidad está fuera del rango 0–100 %.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 位置またはサイズが数値ではありません。</source>
        <translation>{0} / fotograma clave {1}: La posición o el tamaño no es un número.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 素材全体サイズ {2} が安全範囲外です。</source>
        <translation>{0} / fotograma clave {1}: El tamaño completo del medio {2} está fuera del rango seguro.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 回転角度が不正です。</source>
        <translation>{0} / fotograma clave {1}: Ángulo de rotación no válido.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 不透明度が0～100%の範囲外です。</source>
        <translation>{0} / fotograma clave {1}: La opacidad está fuera del rango 0–100 %.</translation>
    </message>
    <message>
        <source>素材の内容が変更されたため、最新情報を確認しています。

{0}

解析が完了してから、もう一度書き出してください。</source>
        <translation>Los archivos de medios cambiaron, por lo que se está comprobando su información más reciente.

{0}

Vuelva a exportar cuando termine el análisis.</translation>
    </message>
    <message>
        <source>読み込めない素材があるため、書き出しを開始しませんでした。

{0}

素材を再リンクしてから、もう一度書き出してください。</source>
        <translation>No se inició la exportación porque hay medios que no se pueden leer.

{0}

Vuelva a vincular los medios y exporte de nuevo.</translation>
    </message>
    <message>
        <source>標準 MP4</source>
        <translation>MP4 estándar</translation>
    </message>
    <message>
        <source>高品質 MOV</source>
        <translation>MOV de alta calidad</translation>
    </message>
    <message>
        <source>可逆マスター MKV</source>
        <translation>Máster sin pérdida MKV</translation>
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
        <translation>FFV1 (sin pérdida)</translation>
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
        <translation>Estándar (resolución de la secuencia, recomendado)</translation>
    </message>
    <message>
        <source>720p（HD・推奨）</source>
        <translation>720p (HD, recomendado)</translation>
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
        <translation>480p (SD, ligero)</translation>
    </message>
    <message>
        <source>シーケンスの解像度（高画質）</source>
        <translation>Resolución de la secuencia (alta calidad)</translation>
    </message>
    <message>
        <source>カスタム</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>シーケンスの解像度を維持する標準設定です。奇数寸法は動画互換性のため最大1px補完します。</source>
        <translation>Ajustes estándar que mantienen la resolución de la secuencia. Las dimensiones impares se completan hasta 1 px por compatibilidad.</translation>
    </message>
    <message>
        <source>画質、処理負荷、ファイル容量のバランスを重視した標準設定です。</source>
        <translation>Ajustes estándar que equilibran calidad, carga de procesamiento y tamaño de archivo.</translation>
    </message>
    <message>
        <source>フルHDで細部を維持したい場合の設定です。</source>
        <translation>Ajustes para conservar el detalle en Full HD.</translation>
    </message>
    <message>
        <source>4K UHDで書き出します。低解像度シーケンスではアップスケールになります。</source>
        <translation>Exporta en 4K UHD. Las secuencias de menor resolución se escalan.</translation>
    </message>
    <message>
        <source>処理負荷とファイル容量を抑える軽量設定です。</source>
        <translation>Ajustes ligeros que reducen la carga de procesamiento y el tamaño de archivo.</translation>
    </message>
    <message>
        <source>シーケンスの解像度を維持し、再圧縮による劣化を抑えます。</source>
        <translation>Mantiene la resolución de la secuencia y limita la pérdida por recompresión.</translation>
    </message>
    <message>
        <source>解像度、画質またはビットレートなどを個別に指定できます。</source>
        <translation>Permite indicar por separado la resolución, la calidad, la tasa de bits y más.</translation>
    </message>
    <message>
        <source>テキストの描画領域が大きすぎます。文字数または枠の幅を調整してください。</source>
        <translation>El área de texto es demasiado grande. Acorte el texto o reduzca el ancho del cuadro.</translation>
    </message>
    <message>
        <source>テキストの描画領域が大きすぎます。枠のサイズを調整してください。</source>
        <translation>El área de texto es demasiado grande. Ajuste el tamaño del cuadro.</translation>
    </message>
    <message>
        <source>テキスト画像を保存できませんでした。</source>
        <translation>No se pudo guardar la imagen del texto.</translation>
    </message>
    <message>
        <source>テキスト画像の準備処理が応答しなくなりました。</source>
        <translation>La preparación de la imagen del texto dejó de responder.</translation>
    </message>
    <message>
        <source>テキスト画像の準備が制限時間内に完了しませんでした。</source>
        <translation>La preparación de la imagen del texto no terminó a tiempo.</translation>
    </message>
    <message>
        <source>図形PNGを保存できませんでした: {0}</source>
        <translation>No se pudo guardar el PNG de la forma: {0}</translation>
    </message>
    <message>
        <source>EXEにシェーダーが含まれていません: {0}</source>
        <translation>El programa no contiene los sombreadores: {0}</translation>
    </message>
    <message>
        <source>クロマキープレビュー用シェーダーをコンパイルできませんでした。</source>
        <translation>No se pudieron compilar los sombreadores de la vista previa de croma.</translation>
    </message>
    <message>
        <source>Qtランタイムを再インストールし、シェーダーツール（qsb）が利用できることを確認してください。</source>
        <translation>Reinstale el entorno de ejecución de Qt y compruebe que su herramienta de sombreadores (qsb) esté disponible.</translation>
    </message>
    <message>
        <source>テキストのプレビュー画像を保存できませんでした。</source>
        <translation>No se pudo guardar la imagen de vista previa del texto.</translation>
    </message>
    <message>
        <source>長方形</source>
        <translation>Rectángulo</translation>
    </message>
    <message>
        <source>角丸長方形</source>
        <translation>Rectángulo redondeado</translation>
    </message>
    <message>
        <source>楕円</source>
        <translation>Elipse</translation>
    </message>
    <message>
        <source>直線</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>矢印</source>
        <translation>Flecha</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>クリップ</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>素材</source>
        <translation>Medios</translation>
    </message>
    <message>
        <source>タイムライン</source>
        <translation>Línea de tiempo</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>動画を現在位置へ追加…</source>
        <translation>Añadir vídeo en la posición actual…</translation>
    </message>
    <message>
        <source>画像を追加…</source>
        <translation>Añadir imagen…</translation>
    </message>
    <message>
        <source>SRT字幕を読み込む…</source>
        <translation>Importar subtítulos SRT…</translation>
    </message>
    <message>
        <source>エフェクト設定を選択</source>
        <translation>Seleccionar ajustes de efectos</translation>
    </message>
    <message>
        <source>テキストを選択</source>
        <translation>Seleccionar texto</translation>
    </message>
    <message>
        <source>ホイール</source>
        <translation>rueda</translation>
    </message>
    <message>
        <source>横ホイール</source>
        <translation>rueda horizontal</translation>
    </message>
    <message>
        <source>中ボタンドラッグ</source>
        <translation>arrastrar con botón central</translation>
    </message>
    <message>
        <source>中ボタンダブルクリック</source>
        <translation>doble clic con botón central</translation>
    </message>
    <message>
        <source>新規プロジェクト</source>
        <translation>Nuevo proyecto</translation>
    </message>
    <message>
        <source>プロジェクトを開く…</source>
        <translation>Abrir proyecto…</translation>
    </message>
    <message>
        <source>名前を付けて保存…</source>
        <translation>Guardar como…</translation>
    </message>
    <message>
        <source>現在フレームを画像として保存…</source>
        <translation>Guardar fotograma actual como imagen…</translation>
    </message>
    <message>
        <source>クリップをカット</source>
        <translation>Cortar clips</translation>
    </message>
    <message>
        <source>クリップをコピー</source>
        <translation>Copiar clips</translation>
    </message>
    <message>
        <source>再生ヘッド位置に貼り付け</source>
        <translation>Pegar en el cabezal</translation>
    </message>
    <message>
        <source>エフェクトのみをコピー</source>
        <translation>Copiar solo efectos</translation>
    </message>
    <message>
        <source>選択クリップへエフェクトのみ貼り付け</source>
        <translation>Pegar solo efectos en los clips seleccionados</translation>
    </message>
    <message>
        <source>設定を保存できませんでした。</source>
        <translation>No se pudieron guardar los ajustes.</translation>
    </message>
    <message>
        <source>・</source>
        <translation>, </translation>
    </message>
    <message>
        <source>エフェクトをコピーするクリップを選択してください。</source>
        <translation>Selecciona un clip del que copiar los efectos.</translation>
    </message>
    <message>
        <source>選択クリップには指定したエフェクトがありません。</source>
        <translation>El clip seleccionado no tiene el efecto indicado.</translation>
    </message>
    <message>
        <source>「{0}」の{1}をコピーしました。</source>
        <translation>Se copió {1} de «{0}».</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraエフェクトがありません。</source>
        <translation>No hay efectos de Velmora para pegar.</translation>
    </message>
    <message>
        <source>クリップボードに指定したエフェクトがありません。</source>
        <translation>El portapapeles no contiene el efecto indicado.</translation>
    </message>
    <message>
        <source>エフェクトの貼り付け先クリップを選択してください。</source>
        <translation>Selecciona los clips en los que pegar los efectos.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して貼り付けます。</source>
        <translation>Se pegará sin los {0} clips bloqueados.</translation>
    </message>
    <message>
        <source>{0}クリップへ{1}を貼り付け</source>
        <translation>Pegar {1} en {0} clips</translation>
    </message>
    <message>
        <source>{0}クリップへ{1}を貼り付けました。</source>
        <translation>Se pegó {1} en {0} clips.</translation>
    </message>
    <message>
        <source>選択クリップに適用できるエフェクトがないか、設定値がすでに同じです。</source>
        <translation>Ningún efecto se aplica a los clips seleccionados o sus ajustes ya son iguales.</translation>
    </message>
    <message>
        <source>エフェクトプリセット</source>
        <translation>Preajuste de efectos</translation>
    </message>
    <message>
        <source>適用可能なエフェクト設定がありません。</source>
        <translation>No hay ajustes de efectos que aplicar.</translation>
    </message>
    <message>
        <source>プリセットの適用先クリップを選択してください。</source>
        <translation>Selecciona los clips a los que aplicar el preajuste.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して適用します。</source>
        <translation>Se aplicará sin los {0} clips bloqueados.</translation>
    </message>
    <message>
        <source>{0}クリップへエフェクトプリセット「{1}」を適用</source>
        <translation>Aplicar el preajuste de efectos «{1}» a {0} clips</translation>
    </message>
    <message>
        <source>{0}クリップへエフェクトプリセット「{1}」を適用しました。</source>
        <translation>Se aplicó el preajuste de efectos «{1}» a {0} clips.</translation>
    </message>
    <message>
        <source>選択クリップに適用できる設定がないか、設定値がすでに同じです。</source>
        <translation>Ningún ajuste se aplica a los clips seleccionados o sus ajustes ya son iguales.</translation>
    </message>
    <message>
        <source>プリセットにするクリップを選択してください。</source>
        <translation>Selecciona un clip del que crear el preajuste.</translation>
    </message>
    <message>
        <source>選択クリップには保存可能なエフェクトがありません。</source>
        <translation>El clip seleccionado no tiene efectos que se puedan guardar.</translation>
    </message>
    <message>
        <source>{0} エフェクト</source>
        <translation>Efectos de {0}</translation>
    </message>
    <message>
        <source>エフェクトプリセットを保存</source>
        <translation>Guardar preajuste de efectos</translation>
    </message>
    <message>
        <source>エフェクトプリセットを上書き</source>
        <translation>Sobrescribir preajuste de efectos</translation>
    </message>
    <message>
        <source>エフェクトプリセットを削除</source>
        <translation>Eliminar preajuste de efectos</translation>
    </message>
    <message>
        <source>エフェクトプリセット「{0}」を保存しました（{1}）。</source>
        <translation>Se guardó el preajuste de efectos «{0}» ({1}).</translation>
    </message>
    <message>
        <source>エフェクトプリセット「{0}」を削除しました。</source>
        <translation>Se eliminó el preajuste de efectos «{0}».</translation>
    </message>
    <message>
        <source>基本変形（位置・サイズ・回転・反転・アンカー）</source>
        <translation>Transformación básica (posición, tamaño, rotación, volteo, ancla)</translation>
    </message>
    <message>
        <source>図形スタイル</source>
        <translation>Estilo de forma</translation>
    </message>
    <message>
        <source>不透明度・映像フェード</source>
        <translation>Opacidad y fundidos de vídeo</translation>
    </message>
    <message>
        <source>音量・音声フェード</source>
        <translation>Volumen y fundidos de audio</translation>
    </message>
    <message>
        <source>色温度・色かぶり</source>
        <translation>Temperatura y matiz</translation>
    </message>
    <message>
        <source>選択項目を削除</source>
        <translation>Eliminar elemento seleccionado</translation>
    </message>
    <message>
        <source>タイムライン／再生</source>
        <translation>Línea de tiempo / reproducción</translation>
    </message>
    <message>
        <source>再生／一時停止</source>
        <translation>Reproducir / pausar</translation>
    </message>
    <message>
        <source>再生速度を下げる</source>
        <translation>Reducir velocidad de reproducción</translation>
    </message>
    <message>
        <source>再生速度を上げる</source>
        <translation>Aumentar velocidad de reproducción</translation>
    </message>
    <message>
        <source>1フレーム戻る</source>
        <translation>Retroceder 1 fotograma</translation>
    </message>
    <message>
        <source>1フレーム進む</source>
        <translation>Avanzar 1 fotograma</translation>
    </message>
    <message>
        <source>5フレーム戻る</source>
        <translation>Retroceder 5 fotogramas</translation>
    </message>
    <message>
        <source>5フレーム進む</source>
        <translation>Avanzar 5 fotogramas</translation>
    </message>
    <message>
        <source>タイムラインの先頭へ移動</source>
        <translation>Ir al inicio de la línea de tiempo</translation>
    </message>
    <message>
        <source>タイムラインの末尾へ移動</source>
        <translation>Ir al final de la línea de tiempo</translation>
    </message>
    <message>
        <source>前の編集点へ移動</source>
        <translation>Ir al punto de edición anterior</translation>
    </message>
    <message>
        <source>次の編集点へ移動</source>
        <translation>Ir al siguiente punto de edición</translation>
    </message>
    <message>
        <source>現在位置を開始点に設定</source>
        <translation>Fijar posición actual como punto de entrada</translation>
    </message>
    <message>
        <source>現在位置を終了点に設定</source>
        <translation>Fijar posición actual como punto de salida</translation>
    </message>
    <message>
        <source>選択ツール</source>
        <translation>Herramienta de selección</translation>
    </message>
    <message>
        <source>現在位置へマーカーを追加</source>
        <translation>Añadir marcador en la posición actual</translation>
    </message>
    <message>
        <source>最寄りのマーカーを削除</source>
        <translation>Eliminar el marcador más cercano</translation>
    </message>
    <message>
        <source>再生ヘッドで選択を分割</source>
        <translation>Dividir selección en el cabezal</translation>
    </message>
    <message>
        <source>再生ヘッドで全レイヤーを分割</source>
        <translation>Dividir todas las capas en el cabezal</translation>
    </message>
    <message>
        <source>タイムラインを1段階拡大</source>
        <translation>Acercar la línea de tiempo un paso</translation>
    </message>
    <message>
        <source>タイムラインを1段階縮小</source>
        <translation>Alejar la línea de tiempo un paso</translation>
    </message>
    <message>
        <source>タイムライン全体を表示</source>
        <translation>Mostrar toda la línea de tiempo</translation>
    </message>
    <message>
        <source>表示範囲を左へ移動</source>
        <translation>Mover la vista a la izquierda</translation>
    </message>
    <message>
        <source>表示範囲を右へ移動</source>
        <translation>Mover la vista a la derecha</translation>
    </message>
    <message>
        <source>表示／選択</source>
        <translation>Ver / seleccionar</translation>
    </message>
    <message>
        <source>エフェクトを選択</source>
        <translation>Seleccionar efectos</translation>
    </message>
    <message>
        <source>シーケンスを選択</source>
        <translation>Seleccionar secuencia</translation>
    </message>
    <message>
        <source>レイヤーを選択</source>
        <translation>Seleccionar capas</translation>
    </message>
    <message>
        <source>キューを選択</source>
        <translation>Seleccionar cola</translation>
    </message>
    <message>
        <source>選択中のマーカー名を変更</source>
        <translation>Renombrar marcador seleccionado</translation>
    </message>
    <message>
        <source>選択中のレイヤー名を変更</source>
        <translation>Renombrar capa seleccionada</translation>
    </message>
    <message>
        <source>場面別のキー操作</source>
        <translation>Teclas según el contexto</translation>
    </message>
    <message>
        <source>現在時間欄の入力位置へ移動</source>
        <translation>Ir al tiempo escrito en el campo de tiempo actual</translation>
    </message>
    <message>
        <source>クロップを確定</source>
        <translation>Confirmar recorte</translation>
    </message>
    <message>
        <source>クロップをキャンセル</source>
        <translation>Cancelar recorte</translation>
    </message>
    <message>
        <source>テキスト編集を確定</source>
        <translation>Confirmar edición de texto</translation>
    </message>
    <message>
        <source>テキスト編集をキャンセル</source>
        <translation>Cancelar edición de texto</translation>
    </message>
    <message>
        <source>タイムラインのマウス操作</source>
        <translation>Acciones del ratón en la línea de tiempo</translation>
    </message>
    <message>
        <source>ポインター位置を中心に拡大／縮小</source>
        <translation>Acercar / alejar en torno al puntero</translation>
    </message>
    <message>
        <source>表示範囲を左右へ移動</source>
        <translation>Mover la vista a izquierda o derecha</translation>
    </message>
    <message>
        <source>表示範囲をすばやく左右へ移動</source>
        <translation>Mover la vista rápidamente a izquierda o derecha</translation>
    </message>
    <message>
        <source>下部ナビゲーション上で段階ズーム</source>
        <translation>Zoom por pasos sobre el navegador inferior</translation>
    </message>
    <message>
        <source>下部ナビゲーション中央をドラッグして移動、両端をドラッグして拡大／縮小</source>
        <translation>Arrastre el centro del navegador inferior para mover y sus extremos para acercar o alejar</translation>
    </message>
    <message>
        <source>プレビューのマウス操作</source>
        <translation>Acciones del ratón en la vista previa</translation>
    </message>
    <message>
        <source>プレビューを拡大／縮小</source>
        <translation>Acercar / alejar la vista previa</translation>
    </message>
    <message>
        <source>拡大中のプレビュー表示位置を移動</source>
        <translation>Mover la vista previa ampliada</translation>
    </message>
    <message>
        <source>プレビュー表示位置を中央へ戻す</source>
        <translation>Volver a centrar la vista previa</translation>
    </message>
    <message>
        <source>サポート・診断（性能計測ON時のみ）</source>
        <translation>Soporte y diagnóstico (solo con la medición de rendimiento activada)</translation>
    </message>
    <message>
        <source>操作の引っかかりを記録（性能計測ON時）</source>
        <translation>Registrar un tirón de la interfaz (medición de rendimiento activada)</translation>
    </message>
    <message>
        <source>{0}

プレビューとタイムラインを中心に構成した動画編集ツールです。</source>
        <translation>{0}

Un editor de vídeo construido en torno a la vista previa y la línea de tiempo.</translation>
    </message>
    <message>
        <source>ユーザープリセット</source>
        <translation>Ajustes de usuario</translation>
    </message>
    <message>
        <source>バックアップを書き出す…</source>
        <translation>Exportar copia de seguridad…</translation>
    </message>
    <message>
        <source>バックアップを読み込む…</source>
        <translation>Importar copia de seguridad…</translation>
    </message>
    <message>
        <source>現在の再生ヘッド位置の合成結果をPNGまたはJPEGで保存します</source>
        <translation>Guarda la imagen compuesta en el cabezal como PNG o JPEG</translation>
    </message>
    <message>
        <source>選択中のクリップをクリップボードへ移し、タイムラインから削除します</source>
        <translation>Mueve los clips seleccionados al portapapeles y los quita de la línea de tiempo</translation>
    </message>
    <message>
        <source>選択中のクリップを属性・キーフレーム・相対位置ごとコピーします</source>
        <translation>Copia los clips seleccionados con sus propiedades, fotogramas clave y posiciones relativas</translation>
    </message>
    <message>
        <source>コピーしたクリップ群の先頭を再生ヘッド位置に合わせて貼り付けます</source>
        <translation>Pega los clips copiados con su inicio en el cabezal</translation>
    </message>
    <message>
        <source>主選択クリップの基本変形・クロップ・4点変形・不透明度・音量・カラー調整・背景ぼかしをコピーします</source>
        <translation>Copia transformación, recorte, perspectiva de 4 puntos, opacidad, volumen, ajustes de color y desenfoque de fondo del clip principal seleccionado</translation>
    </message>
    <message>
        <source>コピーしたエフェクトを選択中の全クリップへ貼り付けます</source>
        <translation>Pega los efectos copiados en todos los clips seleccionados</translation>
    </message>
    <message>
        <source>分割位置はクリップの内側に指定してください。</source>
        <translation>Coloque el punto de división dentro del clip.</translation>
    </message>
    <message>
        <source>クリップを分割</source>
        <translation>Dividir clip</translation>
    </message>
    <message>
        <source>{0}クリップを一括分割</source>
        <translation>Dividir {0} clips</translation>
    </message>
    <message>
        <source>クリップを分割しました：{0}</source>
        <translation>Clip dividido: {0}</translation>
    </message>
    <message>
        <source>{0}クリップを {1} で分割しました。</source>
        <translation>Se dividieron {0} clips en {1}.</translation>
    </message>
    <message>
        <source>再生ヘッド位置を通るクリップがありません。</source>
        <translation>Ningún clip pasa por el cabezal de reproducción.</translation>
    </message>
    <message>
        <source>クリップ分割</source>
        <translation>Dividir clip</translation>
    </message>
    <message>
        <source>タイムライン上のクリップを選択してください。</source>
        <translation>Seleccione un clip en la línea de tiempo.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して削除します。</source>
        <translation>Se eliminará sin los {0} clips de capas bloqueadas.</translation>
    </message>
    <message>
        <source>{0}クリップを削除</source>
        <translation>Eliminar {0} clips</translation>
    </message>
    <message>
        <source>レイヤーを削除</source>
        <translation>Eliminar capa</translation>
    </message>
    <message>
        <source>レイヤーを削除（素材 {0}件を含む）</source>
        <translation>Eliminar capa (con {0} elementos)</translation>
    </message>
    <message>
        <source>レイヤー「{0}」と、その中の素材 {1}件を削除します。
よろしいですか？</source>
        <translation>Se eliminará la capa «{0}» y sus {1} elementos.
¿Continuar?</translation>
    </message>
    <message>
        <source>タイムライン上でレイヤーをドラッグ並べ替え</source>
        <translation>Reordenar capas arrastrando en la línea de tiempo</translation>
    </message>
    <message>
        <source>レイヤーパネルでレイヤー順を変更</source>
        <translation>Cambiar el orden de capas en el panel de capas</translation>
    </message>
    <message>
        <source>ロック中のレイヤーがあるため、レイヤー順の変更を中止しました。</source>
        <translation>No se cambió el orden de las capas porque hay una capa bloqueada.</translation>
    </message>
    <message>
        <source>レイヤーの音声を切替</source>
        <translation>Alternar audio de la capa</translation>
    </message>
    <message>
        <source>レイヤー内の全クリップ音声をON</source>
        <translation>Activar el audio de todos los clips de la capa</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>ペースト</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>すべて</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>エフェクトをコピー</source>
        <translation>Copiar efectos</translation>
    </message>
    <message>
        <source>エフェクトを貼り付け</source>
        <translation>Pegar efectos</translation>
    </message>
    <message>
        <source>図形設定を開く</source>
        <translation>Abrir ajustes de forma</translation>
    </message>
    <message>
        <source>グリーンをキー色に設定</source>
        <translation>Usar verde como color clave</translation>
    </message>
    <message>
        <source>ブルーをキー色に設定</source>
        <translation>Usar azul como color clave</translation>
    </message>
    <message>
        <source>カスタム色を選択…</source>
        <translation>Elegir color personalizado…</translation>
    </message>
    <message>
        <source>詳細設定</source>
        <translation>Ajustes avanzados</translation>
    </message>
    <message>
        <source>回転・反転</source>
        <translation>Girar / Voltear</translation>
    </message>
    <message>
        <source>左へ90°回転</source>
        <translation>Girar 90° a la izquierda</translation>
    </message>
    <message>
        <source>右へ90°回転</source>
        <translation>Girar 90° a la derecha</translation>
    </message>
    <message>
        <source>アンカーポイントを中央に戻す</source>
        <translation>Restablecer el punto de anclaje al centro</translation>
    </message>
    <message>
        <source>写真モーションを解除</source>
        <translation>Quitar movimiento de foto</translation>
    </message>
    <message>
        <source>写真のズーム・パン（Ken Burns）</source>
        <translation>Zoom y paneo de foto (Ken Burns)</translation>
    </message>
    <message>
        <source>ターゲットレイヤーに設定</source>
        <translation>Establecer como capa de destino</translation>
    </message>
    <message>
        <source>このレイヤー内の音声をすべてON（{0}件）</source>
        <translation>Activar todo el audio de esta capa ({0})</translation>
    </message>
    <message>
        <source>レイヤーの{0}を切り替えました。</source>
        <translation>Se alternó {0} de la capa.</translation>
    </message>
    <message>
        <source>レイヤーの映像を切替</source>
        <translation>Alternar vídeo de la capa</translation>
    </message>
    <message>
        <source>レイヤー「{0}」の音声と波形を{1}件復帰しました。</source>
        <translation>Se restauraron el audio y las formas de onda de {1} clips en la capa «{0}».</translation>
    </message>
    <message>
        <source>レイヤーの音声を切り替えました。</source>
        <translation>Se alternó el audio de la capa.</translation>
    </message>
    <message>
        <source>レイヤー「{0}」にある{1}件のクリップ音声をすべてONにします。
よろしいですか？</source>
        <translation>Se activará el audio de los {1} clips de la capa «{0}».
¿Continuar?</translation>
    </message>
    <message>
        <source>レイヤー「{0}」では、音声のある{1}件のクリップがすべて個別にOFFです。</source>
        <translation>En la capa «{0}», los {1} clips con audio tienen su audio desactivado individualmente.</translation>
    </message>
    <message>
        <source>旧バージョンでレイヤー全体をOFFにした設定が残っている可能性があります。
音声と波形をまとめて復帰する場合は、全クリップの音声をONにしてください。</source>
        <translation>Puede deberse a una capa desactivada en una versión anterior.
Para restaurar audio y formas de onda a la vez, active el audio de todos los clips.</translation>
    </message>
    <message>
        <source>全クリップの音声をON</source>
        <translation>Activar audio de todos los clips</translation>
    </message>
    <message>
        <source>個別設定を保持してレイヤーだけON</source>
        <translation>Mantener ajustes de clips y activar solo la capa</translation>
    </message>
    <message>
        <source>{0}：長押しで切替。端／再生ヘッドへ吸着し、Altで一時解除します。</source>
        <translation>{0}: mantenga pulsado para cambiar. Se ajusta a bordes y cabezal; Alt lo desactiva.</translation>
    </message>
    <message>
        <source>選択ツール：再生ヘッドもクリップ端へ吸着します。</source>
        <translation>Herramienta de selección: el cabezal también se ajusta a los bordes de clips.</translation>
    </message>
    <message>
        <source>（C）
長押し：通常カット／全レイヤーカットを選択</source>
        <translation> (C)
Mantener: elegir corte normal o de todas las capas</translation>
    </message>
    <message>
        <source>テキスト書式をコピー</source>
        <translation>Copiar estilo de texto</translation>
    </message>
    <message>
        <source>主選択テキストのフォント・文字サイズ・文字色・背景・揃えだけをコピーします</source>
        <translation>Copia solo fuente, tamaño, color, fondo y alineación del texto principal seleccionado</translation>
    </message>
    <message>
        <source>選択テキストへ書式を貼り付け</source>
        <translation>Pegar estilo en el texto seleccionado</translation>
    </message>
    <message>
        <source>コピーした書式を選択中の全テキストクリップへ1回のUndo履歴として貼り付けます</source>
        <translation>Pega el estilo copiado en todos los clips de texto seleccionados como un solo paso de deshacer</translation>
    </message>
    <message>
        <source>クリップのリップル削除（一時停止中）</source>
        <translation>Eliminar clips con cierre de huecos (en pausa)</translation>
    </message>
    <message>
        <source>安全性を優先し、クリップ選択からのリップル削除は一時停止しています。空白上の右クリックをご利用ください。</source>
        <translation>Por seguridad, la eliminación con cierre de huecos desde una selección de clips está en pausa. Haga clic derecho sobre un hueco.</translation>
    </message>
    <message>
        <source>動画を末尾に連結…</source>
        <translation>Añadir vídeo al final…</translation>
    </message>
    <message>
        <source>音声を追加…</source>
        <translation>Añadir audio…</translation>
    </message>
    <message>
        <source>テキストを追加</source>
        <translation>Añadir texto</translation>
    </message>
    <message>
        <source>カラーマットを追加</source>
        <translation>Añadir fondo de color</translation>
    </message>
    <message>
        <source>図形を追加</source>
        <translation>Añadir forma</translation>
    </message>
    <message>
        <source>選択クリップを削除</source>
        <translation>Eliminar clips seleccionados</translation>
    </message>
    <message>
        <source>選択したオフライン素材を再リンク…</source>
        <translation>Volver a vincular los medios sin conexión seleccionados…</translation>
    </message>
    <message>
        <source>フォルダーからオフライン素材を検索・一括再リンク…</source>
        <translation>Buscar medios sin conexión en una carpeta y volver a vincularlos todos…</translation>
    </message>
    <message>
        <source>選択素材をキャンバスにフィット</source>
        <translation>Ajustar medios seleccionados al lienzo</translation>
    </message>
    <message>
        <source>クロップをリセット</source>
        <translation>Restablecer recorte</translation>
    </message>
    <message>
        <source>4点変形をリセット</source>
        <translation>Restablecer perspectiva de 4 puntos</translation>
    </message>
    <message>
        <source>シーケンス設定を選択</source>
        <translation>Seleccionar ajustes de secuencia</translation>
    </message>
    <message>
        <source>キャンバス設定を選択</source>
        <translation>Seleccionar ajustes del lienzo</translation>
    </message>
    <message>
        <source>フレームレート／タイムコードを選択</source>
        <translation>Seleccionar velocidad de fotogramas / código de tiempo</translation>
    </message>
    <message>
        <source>レイヤーを追加</source>
        <translation>Añadir capa</translation>
    </message>
    <message>
        <source>ワークスペース</source>
        <translation>Espacio de trabajo</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>書き出し設定…</source>
        <translation>Ajustes de exportación…</translation>
    </message>
    <message>
        <source>キューの書き出し設定…</source>
        <translation>Ajustes de exportación de la cola…</translation>
    </message>
    <message>
        <source>キューを空にする</source>
        <translation>Vaciar cola</translation>
    </message>
    <message>
        <source>クイックスタート</source>
        <translation>Inicio rápido</translation>
    </message>
    <message>
        <source>ショートカット一覧</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>公式の使い方ページ</source>
        <translation>Página oficial de uso</translation>
    </message>
    <message>
        <source>サポートページ</source>
        <translation>Página de soporte</translation>
    </message>
    <message>
        <source>ストレージ使用量と整理…</source>
        <translation>Uso del almacenamiento y limpieza…</translation>
    </message>
    <message>
        <source>現在のセッションログを開く</source>
        <translation>Abrir el registro de la sesión actual</translation>
    </message>
    <message>
        <source>診断情報をコピー</source>
        <translation>Copiar información de diagnóstico</translation>
    </message>
    <message>
        <source>更新を確認…</source>
        <translation>Buscar actualizaciones…</translation>
    </message>
    <message>
        <source>更新確認の設定…</source>
        <translation>Ajustes de búsqueda de actualizaciones…</translation>
    </message>
    <message>
        <source>起動時に更新を確認</source>
        <translation>Buscar actualizaciones al iniciar</translation>
    </message>
    <message>
        <source>.velprjをVelmoraへ関連付ける…</source>
        <translation>Asociar .velprj con Velmora…</translation>
    </message>
    <message>
        <source>.velprjの関連付けを解除…</source>
        <translation>Quitar la asociación de .velprj…</translation>
    </message>
    <message>
        <source>Velmoraについて</source>
        <translation>Acerca de Velmora</translation>
    </message>
    <message>
        <source>・{0}</source>
        <translation>• {0}</translation>
    </message>
    <message>
        <source>不正な予定フレームレートです: {0}</source>
        <translation>Velocidad de fotogramas esperada no válida: {0}</translation>
    </message>
    <message>
        <source>予定フレームレートは正の値である必要があります: {0}</source>
        <translation>La velocidad de fotogramas esperada debe ser positiva: {0}</translation>
    </message>
    <message>
        <source>ffprobe JSONのルートがオブジェクトではありません</source>
        <translation>La raíz del JSON de ffprobe no es un objeto</translation>
    </message>
    <message>
        <source>ffprobe JSONにコンテナ情報がありません</source>
        <translation>El JSON de ffprobe no tiene información del contenedor</translation>
    </message>
    <message>
        <source>コンテナ形式を取得できません</source>
        <translation>No se puede obtener el formato del contenedor</translation>
    </message>
    <message>
        <source>ffprobe JSONにストリーム情報がありません</source>
        <translation>El JSON de ffprobe no tiene información de las pistas</translation>
    </message>
    <message>
        <source>ストリーム番号を取得できません</source>
        <translation>No se puede obtener el número de pista</translation>
    </message>
    <message>
        <source>ストリーム{0}のcodec/time_baseを取得できません</source>
        <translation>No se puede obtener codec/time_base de la pista {0}</translation>
    </message>
    <message>
        <source>映像ストリーム{0}のpix_fmtを取得できません</source>
        <translation>No se puede obtener pix_fmt de la pista de vídeo {0}</translation>
    </message>
    <message>
        <source>映像ストリームを取得できません</source>
        <translation>No se encuentra ninguna pista de vídeo</translation>
    </message>
    <message>
        <source>チャンク互換性を検査するffprobeが設定されていません。</source>
        <translation>No hay ffprobe configurado para comprobar los fragmentos.</translation>
    </message>
    <message>
        <source>チャンクの互換性検査に失敗しました: {0}</source>
        <translation>Falló la comprobación del fragmento: {0}</translation>
    </message>
    <message>
        <source>ffprobeがチャンクを確認できませんでした。</source>
        <translation>ffprobe no pudo leer el archivo.</translation>
    </message>
    <message>
        <source>コンテナのstart_timeを取得できません</source>
        <translation>No se puede obtener el start_time del contenedor</translation>
    </message>
    <message>
        <source>コンテナstart_time: {0}ms (許容 ±{1}ms)</source>
        <translation>start_time del contenedor: {0}ms (permitido ±{1}ms)</translation>
    </message>
    <message>
        <source>コンテナのdurationを取得できません</source>
        <translation>No se puede obtener la duración del contenedor</translation>
    </message>
    <message>
        <source>コンテナduration: 予定{0}ms / 実際{1}ms (許容 ±{2}ms)</source>
        <translation>Duración del contenedor: prevista {0}ms / real {1}ms (permitido ±{2}ms)</translation>
    </message>
    <message>
        <source>{0}ストリーム{1}</source>
        <translation>Pista de {0} {1}</translation>
    </message>
    <message>
        <source>{0}のstart_timeを取得できません</source>
        <translation>No se puede obtener el start_time de {0}</translation>
    </message>
    <message>
        <source>{0} start_time: {1}ms (許容 ±{2}ms)</source>
        <translation>{0} start_time: {1}ms (permitido ±{2}ms)</translation>
    </message>
    <message>
        <source>{0}のdurationを取得できません</source>
        <translation>No se puede obtener la duración de {0}</translation>
    </message>
    <message>
        <source>{0} duration: 予定{1}ms / 実際{2}ms (許容 ±{3}ms)</source>
        <translation>{0} duración: prevista {1}ms / real {2}ms (permitido ±{3}ms)</translation>
    </message>
    <message>
        <source>{0}ストリームがありません</source>
        <translation>No hay pista de {0}</translation>
    </message>
    <message>
        <source>映像</source>
        <translation>vídeo</translation>
    </message>
    <message>
        <source>音声</source>
        <translation>audio</translation>
    </message>
    <message>
        <source>長さ検査: {0} / 許容 ±{1}ms</source>
        <translation>Comprobación de duración: {0} / permitido ±{1}ms</translation>
    </message>
    <message>
        <source>コンテナ: 予定 {0} / 実際 {1}</source>
        <translation>Contenedor: previsto {0} / real {1}</translation>
    </message>
    <message>
        <source>拡張子: 予定 {0} / 実際 {1}</source>
        <translation>Extensión: prevista {0} / real {1}</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>映像コーデック</source>
        <translation>Códec de vídeo</translation>
    </message>
    <message>
        <source>音声コーデック</source>
        <translation>Códec de audio</translation>
    </message>
    <message>
        <source>ピクセル形式</source>
        <translation>Formato de píxel</translation>
    </message>
    <message>
        <source>{0}: 予定 {1} / 実際 {2}</source>
        <translation>{0}: previsto {1} / real {2}</translation>
    </message>
    <message>
        <source>フレームレート: 検証する映像ストリームがありません</source>
        <translation>Velocidad de fotogramas: no hay pista de vídeo que comprobar</translation>
    </message>
    <message>
        <source>フレームレート（映像{0}）: 予定 {1} / 実際 avg_frame_rate={2}</source>
        <translation>Velocidad de fotogramas (vídeo {0}): prevista {1} / real avg_frame_rate={2}</translation>
    </message>
    <message>
        <source>フレームレート（映像{0}）: 予定 {1} / 実際 {2} / 許容 ±{3} fps</source>
        <translation>Velocidad de fotogramas (vídeo {0}): prevista {1} / real {2} / permitido ±{3} fps</translation>
    </message>
    <message>
        <source>書き出し後のプロファイル検査で不一致を検出しました。</source>
        <translation>La comprobación del perfil tras la exportación encontró diferencias.</translation>
    </message>
    <message>
        <source>書き出し後のプロファイル検査に失敗しました: {0}</source>
        <translation>Falló la comprobación del perfil tras la exportación: {0}</translation>
    </message>
    <message>
        <source>ffprobeが出力形式を確認できませんでした。</source>
        <translation>ffprobe no pudo comprobar el formato de salida.</translation>
    </message>
    <message>
        <source>プロファイル検査: </source>
        <translation>Comprobación del perfil: </translation>
    </message>
    <message>
        <source>書き出しプロファイルを検証するffprobeが設定されていません。</source>
        <translation>No hay ffprobe configurado para comprobar el perfil de exportación.</translation>
    </message>
    <message>
        <source>書き出し完了ファイルが見つからないため、保存先を変更しませんでした。</source>
        <translation>No se encontró el archivo exportado, por lo que el destino no se modificó.</translation>
    </message>
    <message>
        <source>書き出し完了ファイルを保存先へ確定できませんでした。既存のファイルは変更していません。</source>
        <translation>No se pudo confirmar el archivo exportado en el destino. El archivo existente no se ha modificado.</translation>
    </message>
    <message>
        <source>デコード経路: {0}</source>
        <translation>Ruta de decodificación: {0}</translation>
    </message>
    <message>
        <source>書き出し後の長さ検査に失敗しました: {0}</source>
        <translation>Falló la comprobación de duración tras la exportación: {0}</translation>
    </message>
    <message>
        <source>書き出し後の長さ検査で不一致を検出しました。</source>
        <translation>La comprobación de duración tras la exportación encontró diferencias.</translation>
    </message>
    <message>
        <source>不完全な動画として扱い、設定または素材のタイムスタンプを確認してください。</source>
        <translation>El vídeo se considera incompleto. Compruebe los ajustes o las marcas de tiempo de los materiales.</translation>
    </message>
    <message>
        <source>全映像・音声検査の進捗停止を検出したため、1回だけ再試行します。</source>
        <translation>La comprobación completa de vídeo y audio dejó de avanzar; se reintentará una vez.</translation>
    </message>
    <message>
        <source>全映像・音声検査の進捗停止が再試行後も続きました。</source>
        <translation>La comprobación completa de vídeo y audio siguió sin avanzar tras el reintento.</translation>
    </message>
    <message>
        <source>書き出しファイルの検査をキャンセルしました。</source>
        <translation>Se canceló la comprobación del archivo exportado.</translation>
    </message>
    <message>
        <source>FFmpeg終了コード: {0}</source>
        <translation>Código de salida de FFmpeg: {0}</translation>
    </message>
    <message>
        <source>書き出しファイルの全映像・音声検査に失敗しました。不完全な出力ファイルは削除します。</source>
        <translation>Falló la comprobación completa de vídeo y audio del archivo exportado. Se eliminará el archivo incompleto.</translation>
    </message>
    <message>
        <source>全映像・音声検査: 完了（{0}秒）</source>
        <translation>Comprobación completa de vídeo y audio: terminada ({0} s)</translation>
    </message>
    <message>
        <source>書き出しコマンドの保存先を安全な一時ファイルへ切り替えられませんでした。</source>
        <translation>No se pudo cambiar el destino del comando de exportación a un archivo temporal seguro.</translation>
    </message>
    <message>
        <source>{0}で失敗したため、{1}で自動再試行します。</source>
        <translation>{0} falló; se reintentará automáticamente con {1}.</translation>
    </message>
    <message>
        <source>{0}の進捗停止を検出しました。同じ処理を1回だけ再試行します。</source>
        <translation>{0} dejó de avanzar. Se reintentará el mismo proceso una vez.</translation>
    </message>
    <message>
        <source>{0} (進捗停止後の再試行 1/1)</source>
        <translation>{0} (reintento tras detención 1/1)</translation>
    </message>
    <message>
        <source>FFmpegの進捗停止が1回の再試行後も続いたため、書き出しを中止しました。</source>
        <translation>FFmpeg siguió sin avanzar tras un reintento, por lo que se detuvo la exportación.</translation>
    </message>
    <message>
        <source>FFmpegを停止できなかったため、書き出しを中止しました。</source>
        <translation>No se pudo detener FFmpeg, por lo que se abandonó la exportación.</translation>
    </message>
    <message>
        <source>FFmpegが終了コード{0}で終了しました。</source>
        <translation>FFmpeg terminó con el código {0}.</translation>
    </message>
    <message>
        <source>この書き出しは色調補正／背景ぼかし／ドロップシャドウのFFmpegフィルターが同時に多数生成され、安全メモリ上限を超えます。</source>
        <translation>Esta exportación genera a la vez demasiados filtros de FFmpeg de corrección de color, desenfoque de fondo y sombra, y supera el límite seguro de memoria.</translation>
    </message>
    <message>
        <source>色調補正: {0} ノード</source>
        <translation>Corrección de color: {0} nodos</translation>
    </message>
    <message>
        <source>ぼかし系エフェクト: {0} ノード</source>
        <translation>Efectos de desenfoque: {0} nodos</translation>
    </message>
    <message>
        <source>安全側推定: {0} MiB （上限 1024 MiB）</source>
        <translation>Estimación prudente: {0} MiB (límite 1024 MiB)</translation>
    </message>
    <message>
        <source>OSの応答停止を防ぐため開始しませんでした。書き出し範囲を分けるか、該当エフェクトを減らしてください。</source>
        <translation>No se inició para evitar que el sistema deje de responder. Divida el rango de exportación o reduzca esos efectos.</translation>
    </message>
    <message>
        <source>フィルタースクリプトを書き込めませんでした: {0}</source>
        <translation>No se pudo escribir el script de filtros: {0}</translation>
    </message>
    <message>
        <source>書き出しに必要なシーケンス情報がありません。</source>
        <translation>Falta la información de secuencia necesaria para exportar.</translation>
    </message>
    <message>
        <source>書き出す素材がありません。</source>
        <translation>No hay material que exportar.</translation>
    </message>
    <message>
        <source>書き出し形式とエンコーダーの固定計画が一致しません。</source>
        <translation>El formato de exportación no coincide con el plan de codificador fijado.</translation>
    </message>
    <message>
        <source>書き出し範囲が1フレーム未満です。範囲を1フレーム以上に広げてください。</source>
        <translation>El rango de exportación dura menos de un fotograma. Amplíelo a un fotograma como mínimo.</translation>
    </message>
    <message>
        <source>プロジェクトが変更されたため、書き出しを中止しました。</source>
        <translation>El proyecto cambió, por lo que se detuvo la exportación.</translation>
    </message>
    <message>
        <source>書き出す素材ファイルを読み込めません: {0}</source>
        <translation>No se puede leer el archivo de material: {0}</translation>
    </message>
    <message>
        <source>書き出し先フォルダーのパスに制御文字が含まれているため、書き出せません。</source>
        <translation>La ruta de la carpeta de destino contiene un carácter de control, por lo que no se puede exportar.</translation>
    </message>
    <message>
        <source>回転するテキストの描画領域が大きすぎます。枠のサイズを調整してください。</source>
        <translation>El área de dibujo del texto girado es demasiado grande. Ajuste el tamaño del cuadro.</translation>
    </message>
    <message>
        <source>書き出しをキャンセルしました。</source>
        <translation>Se canceló la exportación.</translation>
    </message>
    <message>
        <source>映像ストリーム数が1ではありません: {0}</source>
        <translation>El número de flujos de vídeo no es 1: {0}</translation>
    </message>
    <message>
        <source>映像フレーム数の検査結果がチャンク数と一致しません: {0}/{1}</source>
        <translation>Los resultados del recuento de fotogramas de vídeo no coinciden con el número de fragmentos: {0}/{1}</translation>
    </message>
    <message>
        <source>映像concatリストを読み込めません: {0}</source>
        <translation>No se puede leer la lista concat de vídeo: {0}</translation>
    </message>
    <message>
        <source>映像concatリストを更新できません: {0}</source>
        <translation>No se puede actualizar la lista concat de vídeo: {0}</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式のconcat入力数が2ではありません: {0}</source>
        <translation>El método de sidecar de audio MP4 no tiene 2 entradas concat: {0}</translation>
    </message>
    <message>
        <source>映像concatリストが不明です。</source>
        <translation>Se desconoce la lista concat de vídeo.</translation>
    </message>
    <message>
        <source>ffprobeのextradataを16進データとして解釈できません</source>
        <translation>No se pueden interpretar los extradata de ffprobe como datos hexadecimales</translation>
    </message>
    <message>
        <source>concat demuxerの-iに入力パスがありません</source>
        <translation>Al -i del demuxer concat le falta la ruta de entrada</translation>
    </message>
    <message>
        <source>concat demuxerの入力リストを特定できません</source>
        <translation>No se puede determinar la lista de entrada del demuxer concat</translation>
    </message>
    <message>
        <source>concat demuxerの入力リストが絶対パスではありません</source>
        <translation>La lista de entrada del demuxer concat no es una ruta absoluta</translation>
    </message>
    <message>
        <source>ffprobeから有効な映像nb_framesを取得できません</source>
        <translation>No se puede obtener de ffprobe un nb_frames de vídeo válido</translation>
    </message>
    <message>
        <source>映像フレーム数から長さを求めるフレームレートが不正です</source>
        <translation>La velocidad de fotogramas para calcular la duración a partir del número de fotogramas de vídeo no es válida</translation>
    </message>
    <message>
        <source>映像concatリストを確認できません</source>
        <translation>No se encuentra la lista concat de vídeo</translation>
    </message>
    <message>
        <source>チャンク出力パスが設定されていません</source>
        <translation>No se ha establecido la ruta de salida de un fragmento</translation>
    </message>
    <message>
        <source>映像concatリストが検査済みチャンクの並びと一致しないため書き換えません</source>
        <translation>La lista concat de vídeo no coincide con los fragmentos comprobados, por lo que no se reescribe</translation>
    </message>
    <message>
        <source>映像フレーム数が不正です</source>
        <translation>El número de fotogramas de vídeo no es válido</translation>
    </message>
    <message>
        <source>映像フレーム数から算出したチャンク長が不正です</source>
        <translation>La duración del fragmento calculada a partir del número de fotogramas de vídeo no es válida</translation>
    </message>
    <message>
        <source>MP4音声sidecarの設定が一部のチャンクにしかありません</source>
        <translation>Solo algunos fragmentos tienen un sidecar de audio MP4</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の出力コンテナがMP4ではありません</source>
        <translation>El contenedor de salida del método de sidecar de audio MP4 no es MP4</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終音声がAACではありません</source>
        <translation>El audio final del método de sidecar de audio MP4 no es AAC</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終映像がstream-copyではありません</source>
        <translation>El vídeo final del método de sidecar de audio MP4 no es una copia de flujo</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終音声コマンドがAACではありません</source>
        <translation>El comando de audio final del método de sidecar de audio MP4 no es AAC</translation>
    </message>
    <message>
        <source>MP4の映像と音声が同じconcatリストを参照しています</source>
        <translation>El vídeo y el audio MP4 hacen referencia a la misma lista concat</translation>
    </message>
    <message>
        <source>予定フレームレートが設定されていません。</source>
        <translation>No se ha establecido la velocidad de fotogramas prevista.</translation>
    </message>
    <message>
        <source>チャンクの互換性を確認するffprobeが設定されていないため、安全な最終結合を開始できません。</source>
        <translation>ffprobe, que comprueba la compatibilidad de los fragmentos, no está configurado, así que no se puede iniciar la unión final segura.</translation>
    </message>
    <message>
        <source>チャンク {0}/{1}</source>
        <translation>Fragmento {0}/{1}</translation>
    </message>
    <message>
        <source>ハードウェアデコードを外し、同じチャンクを再試行します。</source>
        <translation>Se reintentará el mismo fragmento sin decodificación por hardware.</translation>
    </message>
    <message>
        <source>{0}の進捗停止を検出しました。チャンク {1} を1回だけ再試行します。</source>
        <translation>{0} dejó de avanzar. Se reintentará el fragmento {1} una vez.</translation>
    </message>
    <message>
        <source>{0}（進捗停止後の再試行 1/1）</source>
        <translation>{0} (reintento tras detenerse el progreso 1/1)</translation>
    </message>
    <message>
        <source>FFmpegの進捗停止が1回の再試行後も続いたため、チャンク {0}/{1} を中止しました。</source>
        <translation>FFmpeg siguió sin avanzar tras un reintento, por lo que se detuvo el fragmento {0}/{1}.</translation>
    </message>
    <message>
        <source>エンコーダーのメモリ確保失敗を検出しました。チャンクだけを再起動します。</source>
        <translation>El codificador no pudo reservar memoria. Solo se reiniciará el fragmento.</translation>
    </message>
    <message>
        <source>長時間安定モードのチャンク {0}/{1} で失敗しました。

{2}</source>
        <translation>El modo estable de larga duración falló en el fragmento {0}/{1}.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の出力ファイルを確認できません。</source>
        <translation>No se puede comprobar el archivo de salida del fragmento {0}/{1}.</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の音声sidecarを確認できません。</source>
        <translation>No se puede comprobar el sidecar de audio del fragmento {0}/{1}.</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の互換性を確認できませんでした。

{2}</source>
        <translation>No se pudo comprobar la compatibilidad del fragmento {0}/{1}.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} のフレームレートが予定と一致しません。
映像の速度または音声同期が崩れる可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>La velocidad de fotogramas del fragmento {0}/{1} no coincide con la prevista.
La velocidad del vídeo o la sincronización del audio podrían alterarse, por lo que no se iniciará la unión final.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の映像フレーム数を確認できません。
コンテナ音声の長さで映像の結合位置がずれる可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>No se puede comprobar el número de fotogramas de vídeo del fragmento {0}/{1}.
La duración del audio del contenedor podría desplazar los puntos de unión del vídeo, por lo que no se iniciará la unión final.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の長さまたは開始位置が予定と一致しません。
破損の可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>La duración o la posición inicial del fragmento {0}/{1} no coincide con la prevista.
Puede estar dañado, por lo que no se iniciará la unión final.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の映像・音声形式が先頭チャンクと一致しません。
破損の可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>El formato de vídeo/audio del fragmento {0}/{1} no coincide con el del primer fragmento.
Puede estar dañado, por lo que no se iniciará la unión final.

{2}</translation>
    </message>
    <message>
        <source>検査済みチャンクの合計時間が書き出し予定時間と一致しません。
予定: {0} / チャンク合計: {1} / 許容: ±{2}ms
不完全な動画になる可能性があるため、最終結合は開始しません。</source>
        <translation>La duración total de los fragmentos comprobados no coincide con la duración de exportación prevista.
Previsto: {0} / Total de fragmentos: {1} / Tolerancia: ±{2}ms
El vídeo podría quedar incompleto, por lo que no se iniciará la unión final.</translation>
    </message>
    <message>
        <source>MP4映像concatの予定フレームレートが不明です。</source>
        <translation>Se desconoce la velocidad de fotogramas prevista para el concat de vídeo MP4.</translation>
    </message>
    <message>
        <source>分割ファイルを最終出力へ結合しています。</source>
        <translation>Uniendo los archivos de fragmentos en la salida final.</translation>
    </message>
    <message>
        <source>最終結合の進捗停止を検出したため、1回だけ再試行します。</source>
        <translation>La unión final dejó de avanzar; se reintentará una vez.</translation>
    </message>
    <message>
        <source>最終結合の進捗停止が1回の再試行後も続いたため、処理を中止しました。</source>
        <translation>La unión final siguió sin avanzar tras un reintento, por lo que se detuvo el proceso.</translation>
    </message>
    <message>
        <source>最終結合が終了コード{0}で終了しました。</source>
        <translation>La unión final terminó con el código {0}.</translation>
    </message>
    <message>
        <source>書き出し計画ファイルを書き込めません: {0}</source>
        <translation>No se puede escribir el archivo del plan de exportación: {0}</translation>
    </message>
    <message>
        <source>長時間安定モードの退避エンコーダーが途中で変化しました。</source>
        <translation>El codificador de respaldo del modo estable de larga duración cambió a mitad del proceso.</translation>
    </message>
    <message>
        <source>長時間安定モードのエンコーダーが途中で変化しました。</source>
        <translation>El codificador del modo estable de larga duración cambió a mitad del proceso.</translation>
    </message>
    <message>
        <source>MP4音声sidecarの計画数が映像チャンク数と一致しません。</source>
        <translation>El número de sidecars de audio MP4 previstos no coincide con el número de fragmentos de vídeo.</translation>
    </message>
    <message>
        <source>書き出し形式の最終結合方式を安全に実行できません。</source>
        <translation>El método de unión final de este formato de exportación no se puede ejecutar de forma segura.</translation>
    </message>
    <message>
        <source>ストリーム{0}のextradata_sizeが不正です</source>
        <translation>El extradata_size del flujo {0} no es válido</translation>
    </message>
    <message>
        <source>ストリーム{0}のextradataを完全に取得できません ({1}/{2} bytes)</source>
        <translation>No se puede obtener el extradata completo del flujo {0} ({1}/{2} bytes)</translation>
    </message>
    <message>
        <source>最終出力と検査済みチャンク合計の長さが一致しません。</source>
        <translation>La duración de la salida final no coincide con el total de los fragmentos comprobados.</translation>
    </message>
    <message>
        <source>チャンク合計: {0} / 最終出力: {1} / 許容: ±{2}ms</source>
        <translation>Total de fragmentos: {0} / Salida final: {1} / Tolerancia: ±{2}ms</translation>
    </message>
    <message>
        <source> / チャンク合計: {0}</source>
        <translation> / Total de fragmentos: {0}</translation>
    </message>
    <message>
        <source>映像ストリーム{0}: avg_frame_rate={1}</source>
        <translation>Flujo de vídeo {0}: avg_frame_rate={1}</translation>
    </message>
    <message>
        <source>映像ストリーム{0}: 予定 {1} / 実際 {2} / 許容 ±{3} fps</source>
        <translation>Flujo de vídeo {0}: previsto {1} / real {2} / tolerancia ±{3} fps</translation>
    </message>
    <message>
        <source>予定フレームレートを検証する映像ストリームがありません。</source>
        <translation>No hay ningún flujo de vídeo con el que comprobar la velocidad de fotogramas prevista.</translation>
    </message>
    <message>
        <source>フレームレート検査で不一致を検出しました。</source>
        <translation>La comprobación de la velocidad de fotogramas detectó una discrepancia.</translation>
    </message>
    <message>
        <source>フレームレート検査: 予定 {0} / 実際 {1} / 許容 ±{2} fps</source>
        <translation>Comprobación de la velocidad de fotogramas: previsto {0} / real {1} / tolerancia ±{2} fps</translation>
    </message>
    <message>
        <source>適応分割後も書き出しコマンドがWindowsの安全上限に近づいています。

範囲: {0} ～ {1}
コマンド長: {2}文字 / 入力数: {3}
この範囲はこれ以上安全に分割できません。重なっている素材数を減らすか、書き出し範囲を分けてください。</source>
        <translation>Incluso tras la división adaptativa, el comando de exportación se acerca al límite de seguridad de Windows.

Rango: {0} – {1}
Longitud del comando: {2} caracteres / Entradas: {3}
Este rango no se puede dividir más de forma segura. Reduzca el número de medios superpuestos o divida el rango de exportación.</translation>
    </message>
    <message>
        <source>MP4の検査済み映像長をconcatリストに設定できません。

{0}</source>
        <translation>No se pueden establecer las duraciones de vídeo MP4 comprobadas en la lista concat.

{0}</translation>
    </message>
    <message>
        <source>MP4の検査済み映像長をconcatリストに設定できません。
音声コンテナの長さによる映像PTSのずれを避けるため、最終結合は開始しません。

{0}</source>
        <translation>No se pueden establecer las duraciones de vídeo MP4 comprobadas en la lista concat.
Para evitar desplazamientos del PTS de vídeo causados por la duración del contenedor de audio, no se iniciará la unión final.

{0}</translation>
    </message>
    <message>
        <source>長時間安定モード: 分割レンダリング</source>
        <translation>Modo estable de larga duración: renderizado por fragmentos</translation>
    </message>
    <message>
        <source>分割レンダリング</source>
        <translation>Renderizado por fragmentos</translation>
    </message>
    <message>
        <source>ソフトウェアデコード</source>
        <translation>Decodificación por software</translation>
    </message>
    <message>
        <source>ソフトウェアデコード再試行</source>
        <translation>Reintento con decodificación por software</translation>
    </message>
    <message>
        <source>QSVセッション再起動後の再試行</source>
        <translation>Reintento tras reiniciar la sesión QSV</translation>
    </message>
    <message>
        <source>最終結合（映像は再エンコードしません）</source>
        <translation>Unión final (el vídeo no se recodifica)</translation>
    </message>
    <message>
        <source>最終結合（進捗停止後の再試行 1/1）</source>
        <translation>Unión final (reintento tras detenerse el progreso 1/1)</translation>
    </message>
    <message>
        <source>映像と音声を処理しています</source>
        <translation>Procesando vídeo y audio</translation>
    </message>
    <message>
        <source>処理経路を切り替えて再試行しています</source>
        <translation>Cambiando la ruta de proceso y reintentando</translation>
    </message>
    <message>
        <source>進捗停止を検出したため、同じ処理を1回だけ再試行しています</source>
        <translation>Se detectó una detención; reintentando el mismo proceso una vez</translation>
    </message>
    <message>
        <source>出力ファイルを検証しています</source>
        <translation>Verificando el archivo de salida</translation>
    </message>
    <message>
        <source>プレビュー再生速度：{0}×（Jで遅く／Lで速く）</source>
        <translation>Velocidad de reproducción de la vista previa: {0}× (J más lento / L más rápido)</translation>
    </message>
    <message>
        <source>プレビュー再生速度は1×です。</source>
        <translation>La velocidad de reproducción de la vista previa es 1×.</translation>
    </message>
    <message>
        <source>一時停止（Space） / プレビュー {0}×（J／L）</source>
        <translation>Pausa (Espacio) / vista previa {0}× (J/L)</translation>
    </message>
    <message>
        <source>再生／一時停止（Space） / 倍速：J／L</source>
        <translation>Reproducir/pausa (Espacio) / velocidad: J/L</translation>
    </message>
    <message>
        <source>プレビュー再生エラー: {0}</source>
        <translation>Error de reproducción de la vista previa: {0}</translation>
    </message>
    <message>
        <source>時刻入力エラー</source>
        <translation>Error al introducir la hora</translation>
    </message>
    <message>
        <source>タイムラインの長さを超えています。
{0}</source>
        <translation>El tiempo supera la duración de la línea de tiempo.
{0}</translation>
    </message>
    <message>
        <source>カラーマットを作成できませんでした。</source>
        <translation>No se pudo crear el mate de color.</translation>
    </message>
    <message>
        <source>図形レイヤーを作成できませんでした。</source>
        <translation>No se pudo crear la capa de forma.</translation>
    </message>
    <message>
        <source>テキストクリップを追加</source>
        <translation>Añadir clip de texto</translation>
    </message>
    <message>
        <source>カラーマット</source>
        <translation>Mate de color</translation>
    </message>
    <message>
        <source>カラーマット色</source>
        <translation>Color del mate</translation>
    </message>
    <message>
        <source>キャンバス設定を変更</source>
        <translation>Cambiar ajustes del lienzo</translation>
    </message>
    <message>
        <source>長方形を追加</source>
        <translation>Añadir rectángulo</translation>
    </message>
    <message>
        <source>角丸長方形を追加</source>
        <translation>Añadir rectángulo redondeado</translation>
    </message>
    <message>
        <source>楕円を追加</source>
        <translation>Añadir elipse</translation>
    </message>
    <message>
        <source>直線を追加</source>
        <translation>Añadir línea</translation>
    </message>
    <message>
        <source>矢印を追加</source>
        <translation>Añadir flecha</translation>
    </message>
    <message>
        <source>図形</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>合成動画を追加</source>
        <translation>Añadir vídeo superpuesto</translation>
    </message>
    <message>
        <source>音声を追加</source>
        <translation>Añadir audio</translation>
    </message>
    <message>
        <source>連結する動画を選択</source>
        <translation>Elegir el vídeo que se añadirá</translation>
    </message>
    <message>
        <source>末尾に連結する動画</source>
        <translation>Vídeos que se añadirán al final</translation>
    </message>
    <message>
        <source>画像を追加</source>
        <translation>Añadir imagen</translation>
    </message>
    <message>
        <source>動画 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm)</source>
        <translation>Vídeos (*.mp4 *.mov *.m4v *.mkv *.avi *.webm)</translation>
    </message>
    <message>
        <source>動画 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;すべてのファイル (*)</source>
        <translation>Vídeos (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>音声・動画 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma *.mp4 *.mov *.m4v *.mkv *.avi *.webm);;すべてのファイル (*)</source>
        <translation>Audio y vídeo (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma *.mp4 *.mov *.m4v *.mkv *.avi *.webm);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>音声 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma)</source>
        <translation>Audio (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma)</translation>
    </message>
    <message>
        <source>画像 (*.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>画像 (*.png *.jpg *.jpeg *.webp *.bmp);;すべてのファイル (*)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg *.webp *.bmp);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>ドロップ先レイヤーはロック中のため、新規レイヤーへ追加します。</source>
        <translation>La capa de destino está bloqueada; se añadirá a una capa nueva.</translation>
    </message>
    <message>
        <source>動画エラー</source>
        <translation>Error de vídeo</translation>
    </message>
    <message>
        <source>動画レイヤーを作成できませんでした。</source>
        <translation>No se pudo crear la capa de vídeo.</translation>
    </message>
    <message>
        <source>音声エラー</source>
        <translation>Error de audio</translation>
    </message>
    <message>
        <source>音声クリップを作成できませんでした。</source>
        <translation>No se pudo crear el clip de audio.</translation>
    </message>
    <message>
        <source>連結動画を作成できませんでした。</source>
        <translation>No se pudo crear el vídeo añadido.</translation>
    </message>
    <message>
        <source>先に動画を1本読み込んでシーケンスを作成してください。</source>
        <translation>Cargue primero un vídeo para crear una secuencia.</translation>
    </message>
    <message>
        <source>Qt Quick初期化失敗のため従来プレビューへ退避: {0}</source>
        <translation>Qt Quick no pudo iniciarse; se usa la vista previa clásica: {0}</translation>
    </message>
    <message>
        <source>基本変形</source>
        <translation>Transformación</translation>
    </message>
    <message>
        <source>時間・速度</source>
        <translation>Tiempo y velocidad</translation>
    </message>
    <message>
        <source>写真のズーム・パン</source>
        <translation>Zoom y paneo de foto</translation>
    </message>
    <message>
        <source>カラー調整</source>
        <translation>Ajuste de color</translation>
    </message>
    <message>
        <source>クロマキー</source>
        <translation>Croma</translation>
    </message>
    <message>
        <source>背景ぼかし埋め</source>
        <translation>Relleno de fondo desenfocado</translation>
    </message>
    <message>
        <source>ドロップシャドウ</source>
        <translation>Sombra paralela</translation>
    </message>
    <message>
        <source>インターレース解除</source>
        <translation>Desentrelazado</translation>
    </message>
    <message>
        <source>クロップ</source>
        <translation>Recorte</translation>
    </message>
    <message>
        <source>音声・フェード</source>
        <translation>Audio y fundidos</translation>
    </message>
    <message>
        <source>変形キーフレーム</source>
        <translation>Fotogramas clave de transformación</translation>
    </message>
    <message>
        <source>音声 {0}</source>
        <translation>Audio {0}</translation>
    </message>
    <message>
        <source>有効</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>鍵</source>
        <translation>Bloqueo</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>素材追加</source>
        <translation>Añadir medios</translation>
    </message>
    <message>
        <source>素材を追加</source>
        <translation>Añadir medios</translation>
    </message>
    <message>
        <source>動画（合成）</source>
        <translation>Vídeo (composición)</translation>
    </message>
    <message>
        <source>画像</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>SRT字幕</source>
        <translation>Subtítulos SRT</translation>
    </message>
    <message>
        <source>末尾へ動画</source>
        <translation>Vídeo al final</translation>
    </message>
    <message>
        <source>メインシーケンスの最後へ動画を連結します。</source>
        <translation>Añade un vídeo al final de la secuencia principal.</translation>
    </message>
    <message>
        <source>ターゲットレイヤーへ配置</source>
        <translation>Colocar en la capa de destino</translation>
    </message>
    <message>
        <source>オン：青いTで指定したレイヤーへ追加／オフ：新規レイヤーへ追加</source>
        <translation>Activado: añadir a la capa marcada con la T azul / Desactivado: añadir a una capa nueva</translation>
    </message>
    <message>
        <source>V／A／鍵はレイヤー全体、［有効］は選択素材だけに適用されます。並べ替えは行のドラッグで行えます。</source>
        <translation>V/A/Bloqueo se aplican a toda la capa; [Activo], solo al clip seleccionado. Arrastre las filas para reordenar.</translation>
    </message>
    <message>
        <source>選択素材の名前を変更（F2）</source>
        <translation>Cambiar el nombre del clip seleccionado (F2)</translation>
    </message>
    <message>
        <source>選択クリップを削除（Delete）</source>
        <translation>Eliminar el clip seleccionado (Supr)</translation>
    </message>
    <message>
        <source>自動判定（推奨）</source>
        <translation>Automático (recomendado)</translation>
    </message>
    <message>
        <source>上フィールド優先</source>
        <translation>Campo superior primero</translation>
    </message>
    <message>
        <source>下フィールド優先</source>
        <translation>Campo inferior primero</translation>
    </message>
    <message>
        <source>選択中</source>
        <translation>Seleccionado</translation>
    </message>
    <message>
        <source>未選択</source>
        <translation>Nada seleccionado</translation>
    </message>
    <message>
        <source>選択クリップのエフェクト設定を、Velmora全体で再利用できるプリセットとして管理します。</source>
        <translation>Gestiona los ajustes de efectos del clip seleccionado como preajustes reutilizables en todo Velmora.</translation>
    </message>
    <message>
        <source>縦横比を固定</source>
        <translation>Bloquear relación de aspecto</translation>
    </message>
    <message>
        <source>中央</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>アンカーポイントを素材中央へ戻します。回転と拡大縮小の基準点として使用されます。</source>
        <translation>Devuelve el punto de anclaje al centro del clip. Es el punto de referencia para rotar y escalar.</translation>
    </message>
    <message>
        <source>左右反転</source>
        <translation>Voltear horizontalmente</translation>
    </message>
    <message>
        <source>上下反転</source>
        <translation>Voltear verticalmente</translation>
    </message>
    <message>
        <source>回転・反転をリセット</source>
        <translation>Restablecer rotación y volteo</translation>
    </message>
    <message>
        <source>キャンバスにフィット</source>
        <translation>Ajustar al lienzo</translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>回転</source>
        <translation>Rotación</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>素材全体サイズ</source>
        <translation>Tamaño completo de la fuente</translation>
    </message>
    <message>
        <source>アンカー</source>
        <translation>Anclaje</translation>
    </message>
    <message>
        <source>同じ時刻に別の音量キーフレームがあります。</source>
        <translation>Ya hay otro fotograma clave de volumen en ese tiempo.</translation>
    </message>
    <message>
        <source>タイムライン上でクリップ音量を変更</source>
        <translation>Cambiar volumen del clip en la línea de tiempo</translation>
    </message>
    <message>
        <source>{0}クリップの音量を一括変更</source>
        <translation>Cambiar volumen de {0} clips</translation>
    </message>
    <message>
        <source>タイムライン上で音量キーフレームを変更</source>
        <translation>Cambiar fotograma clave de volumen en la línea de tiempo</translation>
    </message>
    <message>
        <source>反転</source>
        <translation>Voltear</translation>
    </message>
    <message>
        <source>4点変形を有効</source>
        <translation>Activar deformación de cuatro puntos</translation>
    </message>
    <message>
        <source>上辺を狭める</source>
        <translation>Estrechar el borde superior</translation>
    </message>
    <message>
        <source>下辺を狭める</source>
        <translation>Estrechar el borde inferior</translation>
    </message>
    <message>
        <source>左辺を狭める</source>
        <translation>Estrechar el borde izquierdo</translation>
    </message>
    <message>
        <source>右辺を狭める</source>
        <translation>Estrechar el borde derecho</translation>
    </message>
    <message>
        <source>四隅をリセット</source>
        <translation>Restablecer esquinas</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>Superior izquierda</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>Superior derecha</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Inferior izquierda</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Inferior derecha</translation>
    </message>
    <message>
        <source>プレビューの水色ハンドルをドラッグ。Shift=水平/垂直、Ctrl=対角、Alt=同じ辺。</source>
        <translation>Arrastre los tiradores celestes de la vista previa. Mayús = horizontal/vertical, Ctrl = diagonal, Alt = mismo borde.</translation>
    </message>
    <message>
        <source>速度を適用</source>
        <translation>Aplicar velocidad</translation>
    </message>
    <message>
        <source>タイムライン開始</source>
        <translation>Inicio en la línea de tiempo</translation>
    </message>
    <message>
        <source>タイムライン終了</source>
        <translation>Fin en la línea de tiempo</translation>
    </message>
    <message>
        <source>素材の使用範囲</source>
        <translation>Rango de fuente usado</translation>
    </message>
    <message>
        <source>再生速度</source>
        <translation>Velocidad de reproducción</translation>
    </message>
    <message>
        <source>ゆっくりズームイン</source>
        <translation>Acercamiento lento</translation>
    </message>
    <message>
        <source>ゆっくりズームアウト</source>
        <translation>Alejamiento lento</translation>
    </message>
    <message>
        <source>左から右へパン</source>
        <translation>Paneo de izquierda a derecha</translation>
    </message>
    <message>
        <source>右から左へパン</source>
        <translation>Paneo de derecha a izquierda</translation>
    </message>
    <message>
        <source>プリセットを適用</source>
        <translation>Aplicar preajuste</translation>
    </message>
    <message>
        <source>画像クリップを選択して適用します。プレビュー／タイムラインの右クリックからも選べます。</source>
        <translation>Seleccione un clip de imagen y aplique. También disponible en el menú contextual de la vista previa o la línea de tiempo.</translation>
    </message>
    <message>
        <source>モーションを解除</source>
        <translation>Quitar movimiento</translation>
    </message>
    <message>
        <source>明るさ</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>暗くする／明るくする。GPUプレビューとFFmpeg書き出しへ反映します。</source>
        <translation>Oscurecer / aclarar. Se aplica a la vista previa GPU y a la exportación FFmpeg.</translation>
    </message>
    <message>
        <source>コントラスト</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>明暗差を弱くする／強くする。</source>
        <translation>Reducir / aumentar el contraste.</translation>
    </message>
    <message>
        <source>彩度</source>
        <translation>Saturación</translation>
    </message>
    <message>
        <source>色を薄くする／鮮やかにする。-100でモノクロになります。</source>
        <translation>Desaturar / intensificar colores. -100 da blanco y negro.</translation>
    </message>
    <message>
        <source>色温度  青 ↔ 橙</source>
        <translation>Temperatura  azul ↔ naranja</translation>
    </message>
    <message>
        <source>左で青っぽく、右でオレンジっぽく補正します。</source>
        <translation>A la izquierda más azul, a la derecha más naranja.</translation>
    </message>
    <message>
        <source>色かぶり  緑 ↔ 紫</source>
        <translation>Tinte  verde ↔ magenta</translation>
    </message>
    <message>
        <source>左で緑寄り、右で紫寄りに補正します。</source>
        <translation>A la izquierda más verde, a la derecha más magenta.</translation>
    </message>
    <message>
        <source>カラー調整をリセット</source>
        <translation>Restablecer ajuste de color</translation>
    </message>
    <message>
        <source>クロマキーを有効</source>
        <translation>Activar croma</translation>
    </message>
    <message>
        <source>グリーン</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>ブルー</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>キー色：#00ff00</source>
        <translation>Color clave: #00ff00</translation>
    </message>
    <message>
        <source>キー色プリセット</source>
        <translation>Preajuste de color clave</translation>
    </message>
    <message>
        <source>キー色</source>
        <translation>Color clave</translation>
    </message>
    <message>
        <source>類似度</source>
        <translation>Similitud</translation>
    </message>
    <message>
        <source>キー色として除去する色の範囲です。上げるほど広い色が透明になります。</source>
        <translation>Rango de colores eliminados como clave. Valores más altos vuelven transparentes más colores.</translation>
    </message>
    <message>
        <source>滑らかさ</source>
        <translation>Suavidad</translation>
    </message>
    <message>
        <source>境界を滑らかにします。上げすぎると被写体の輪郭も半透明になります。</source>
        <translation>Suaviza los bordes. Demasiado alto vuelve semitransparente también el contorno del sujeto.</translation>
    </message>
    <message>
        <source>色かぶり除去</source>
        <translation>Eliminar derrame de color</translation>
    </message>
    <message>
        <source>輪郭に残る緑・青の色かぶりを抑えます。</source>
        <translation>Reduce el derrame verde o azul que queda en los bordes.</translation>
    </message>
    <message>
        <source>クロマキーをリセット</source>
        <translation>Restablecer croma</translation>
    </message>
    <message>
        <source>同じ素材を背面へ拡大し、ぼかしてキャンバスを埋める</source>
        <translation>Rellenar el lienzo con una copia ampliada y desenfocada de la misma fuente detrás</translation>
    </message>
    <message>
        <source>縦動画や縦長画像の左右帯を、同じ素材の拡大・中央クロップ・ぼかしで埋めます。</source>
        <translation>Rellena las franjas laterales de vídeos e imágenes verticales con la misma fuente ampliada, recortada al centro y desenfocada.</translation>
    </message>
    <message>
        <source>ぼかし強度</source>
        <translation>Intensidad del desenfoque</translation>
    </message>
    <message>
        <source>黒い影を追加</source>
        <translation>Añadir una sombra negra</translation>
    </message>
    <message>
        <source>クリップの輪郭へ黒い影を追加します。プレビューとFFmpeg書き出しの両方へ反映します。</source>
        <translation>Añade una sombra negra al contorno del clip. Se aplica a la vista previa y a la exportación FFmpeg.</translation>
    </message>
    <message>
        <source>ドロップシャドウをリセット</source>
        <translation>Restablecer sombra paralela</translation>
    </message>
    <message>
        <source>ぼかし</source>
        <translation>Desenfoque</translation>
    </message>
    <message>
        <source>オフセット</source>
        <translation>Desplazamiento</translation>
    </message>
    <message>
        <source>自動判定はフィールド順をFFmpegへ自動判定させます。縞が残る場合のみフィールド順を明示してください。</source>
        <translation>Automático deja que FFmpeg detecte el orden de campos. Indíquelo explícitamente solo si quedan rayas.</translation>
    </message>
    <message>
        <source>方式</source>
        <translation>Método</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>左右（元素材px）</source>
        <translation>Izquierda/derecha (px de origen)</translation>
    </message>
    <message>
        <source>上下（元素材px）</source>
        <translation>Arriba/abajo (px de origen)</translation>
    </message>
    <message>
        <source>素材を右クリック→クロップで、プレビュー上の黄枠をドラッグできます。Enter／ダブルクリックで確定、Escでキャンセル。</source>
        <translation>Clic derecho en el clip → Recorte para arrastrar el marco amarillo de la vista previa. Intro/doble clic confirma, Esc cancela.</translation>
    </message>
    <message>
        <source>数値入力も引き続き使用できます。クロップは素材全体の拡大率を変更しません。</source>
        <translation>La entrada numérica sigue disponible. El recorte no cambia la escala de toda la fuente.</translation>
    </message>
    <message>
        <source>このクリップの音声を使用</source>
        <translation>Usar el audio de este clip</translation>
    </message>
    <message>
        <source>0 dBが元素材の音量です。-60～0 dB。完全消音は「このクリップの音声を使用」のチェックを外してください。</source>
        <translation>0 dB es el volumen de origen. De -60 a 0 dB. Para silenciar por completo, desmarque «Usar el audio de este clip».</translation>
    </message>
    <message>
        <source>選択クリップへ音量を一括適用</source>
        <translation>Aplicar volumen a los clips seleccionados</translation>
    </message>
    <message>
        <source>選択中の音声クリップへ一定音量を適用します。既存の音量キーフレームは解除されます。</source>
        <translation>Aplica un volumen constante a los clips de audio seleccionados. Se quitan los fotogramas clave de volumen existentes.</translation>
    </message>
    <message>
        <source>時刻</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>現在位置に音量キーフレーム追加／更新</source>
        <translation>Añadir/actualizar fotograma clave de volumen en el cabezal</translation>
    </message>
    <message>
        <source>選択した音量キーフレームを削除</source>
        <translation>Eliminar el fotograma clave de volumen seleccionado</translation>
    </message>
    <message>
        <source>クリップ開始から指定秒数をかけて無音から設定音量へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Sube del silencio al volumen fijado durante los segundos indicados desde el inicio del clip. Se aplica a la vista previa y la exportación.</translation>
    </message>
    <message>
        <source>クリップ終了前の指定秒数をかけて設定音量から無音へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Baja del volumen fijado al silencio durante los segundos indicados antes del final del clip. Se aplica a la vista previa y la exportación.</translation>
    </message>
    <message>
        <source>クリップ開始から指定秒数をかけて透明から通常表示へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Pasa de transparente a visible durante los segundos indicados desde el inicio del clip. Se aplica a la vista previa y la exportación.</translation>
    </message>
    <message>
        <source>クリップ終了前の指定秒数をかけて通常表示から透明へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Pasa de visible a transparente durante los segundos indicados antes del final del clip. Se aplica a la vista previa y la exportación.</translation>
    </message>
    <message>
        <source>音声フェードイン</source>
        <translation>Fundido de entrada de audio</translation>
    </message>
    <message>
        <source>音声フェードアウト</source>
        <translation>Fundido de salida de audio</translation>
    </message>
    <message>
        <source>映像フェードイン</source>
        <translation>Fundido de entrada de vídeo</translation>
    </message>
    <message>
        <source>映像フェードアウト</source>
        <translation>Fundido de salida de vídeo</translation>
    </message>
    <message>
        <source>音声ストリーム</source>
        <translation>Pista de audio</translation>
    </message>
    <message>
        <source>音量キーフレーム</source>
        <translation>Fotogramas clave de volumen</translation>
    </message>
    <message>
        <source>タイムラインの緑線を上下ドラッグして音量を調整できます。緑のひし形が音量キーフレームです。</source>
        <translation>Arrastre la línea verde de la línea de tiempo arriba o abajo para ajustar el volumen. Los rombos verdes son fotogramas clave de volumen.</translation>
    </message>
    <message>
        <source>トランジション</source>
        <translation>Transición</translation>
    </message>
    <message>
        <source>クロスディゾルブ</source>
        <translation>Fundido cruzado</translation>
    </message>
    <message>
        <source>暗転</source>
        <translation>Fundido a negro</translation>
    </message>
    <message>
        <source>左ワイプ</source>
        <translation>Barrido a la izquierda</translation>
    </message>
    <message>
        <source>右ワイプ</source>
        <translation>Barrido a la derecha</translation>
    </message>
    <message>
        <source>キュー内の複数区間のつなぎ目へ適用します。</source>
        <translation>Se aplica en las uniones entre los tramos de la cola.</translation>
    </message>
    <message>
        <source>各つなぎ目で使う時間です。短い区間では自動調整します。</source>
        <translation>Duración usada en cada unión. Se ajusta automáticamente en tramos cortos.</translation>
    </message>
    <message>
        <source>カット間</source>
        <translation>Entre cortes</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>出力設定ではなく、編集シーケンスに属するつなぎ効果として管理します。</source>
        <translation>Se gestiona como transición de la secuencia editada, no como ajuste de salida.</translation>
    </message>
    <message>
        <source>テキストを反映</source>
        <translation>Aplicar texto</translation>
    </message>
    <message>
        <source>基本サイズ</source>
        <translation>Tamaños estándar</translation>
    </message>
    <message>
        <source>文字色：#ffffff</source>
        <translation>Color del texto: #ffffff</translation>
    </message>
    <message>
        <source>背景色：#000000</source>
        <translation>Fondo: #000000</translation>
    </message>
    <message>
        <source>左揃え</source>
        <translation>Alinear a la izquierda</translation>
    </message>
    <message>
        <source>中央揃え</source>
        <translation>Centrar</translation>
    </message>
    <message>
        <source>右揃え</source>
        <translation>Alinear a la derecha</translation>
    </message>
    <message>
        <source>上揃え</source>
        <translation>Alinear arriba</translation>
    </message>
    <message>
        <source>下揃え</source>
        <translation>Alinear abajo</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>文字サイズ</source>
        <translation>Tamaño de fuente</translation>
    </message>
    <message>
        <source>文字色</source>
        <translation>Color del texto</translation>
    </message>
    <message>
        <source>背景色・透過</source>
        <translation>Fondo y opacidad</translation>
    </message>
    <message>
        <source>左右揃え</source>
        <translation>Alineación horizontal</translation>
    </message>
    <message>
        <source>上下揃え</source>
        <translation>Alineación vertical</translation>
    </message>
    <message>
        <source>塗りを使用</source>
        <translation>Usar relleno</translation>
    </message>
    <message>
        <source>塗り：#3b82f6</source>
        <translation>Relleno: #3b82f6</translation>
    </message>
    <message>
        <source>線を使用</source>
        <translation>Usar trazo</translation>
    </message>
    <message>
        <source>線：#ffffff</source>
        <translation>Trazo: #ffffff</translation>
    </message>
    <message>
        <source>線幅</source>
        <translation>Grosor del trazo</translation>
    </message>
    <message>
        <source>角丸</source>
        <translation>Radio de esquina</translation>
    </message>
    <message>
        <source>塗り</source>
        <translation>Relleno</translation>
    </message>
    <message>
        <source>線</source>
        <translation>Trazo</translation>
    </message>
    <message>
        <source>色：#000000</source>
        <translation>Color: #000000</translation>
    </message>
    <message>
        <source>マット色</source>
        <translation>Color del mate</translation>
    </message>
    <message>
        <source>カラーマットは通常の映像レイヤーと同様に、移動・サイズ変更・不透明度・キーフレーム・映像フェードを使用できます。</source>
        <translation>Como una capa de vídeo normal, un mate de color se puede mover, redimensionar, fundir y animar con opacidad y fotogramas clave.</translation>
    </message>
    <message>
        <source>現在位置に追加／更新</source>
        <translation>Añadir/actualizar en el cabezal</translation>
    </message>
    <message>
        <source>行を選択して素材を編集します。外部素材を行へドロップすると、そのレイヤーの再生ヘッド位置へ配置します。</source>
        <translation>Seleccione una fila para editar el clip. Suelte medios externos en una fila para colocarlos en esa capa en el cabezal.</translation>
    </message>
    <message>
        <source>ロック中のレイヤーです。タイムラインの鍵アイコンから解除できます。</source>
        <translation>Esta capa está bloqueada. Desbloquéela con el icono de candado de la línea de tiempo.</translation>
    </message>
    <message>
        <source>字幕を大量配置しても軽快に保つため、文字の影はぼかしなしで描画します。</source>
        <translation>Las sombras de texto se dibujan sin desenfoque para que muchos subtítulos sigan siendo fluidos.</translation>
    </message>
    <message>
        <source>影の輪郭をぼかします。有効にしたクリップだけ書き出し負荷が増えます。</source>
        <translation>Difumina los bordes de la sombra. Solo los clips con esta opción activa aumentan la carga de exportación.</translation>
    </message>
    <message>
        <source>ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。</source>
        <translation>No se puede editar una capa bloqueada. Desbloquéela en el encabezado de la pista.</translation>
    </message>
    <message>
        <source>キー色：</source>
        <translation>Color clave: </translation>
    </message>
    <message>
        <source>文字色：</source>
        <translation>Color del texto: </translation>
    </message>
    <message>
        <source>背景色：</source>
        <translation>Fondo: </translation>
    </message>
    <message>
        <source>色：</source>
        <translation>Color: </translation>
    </message>
    <message>
        <source>音声なし</source>
        <translation>Sin audio</translation>
    </message>
    <message>
        <source>カラー調整を変更</source>
        <translation>Cambiar ajuste de color</translation>
    </message>
    <message>
        <source>クロマキーを変更</source>
        <translation>Cambiar croma</translation>
    </message>
    <message>
        <source>クロマキーのキー色</source>
        <translation>Color clave del croma</translation>
    </message>
    <message>
        <source>背景ぼかし</source>
        <translation>Desenfoque de fondo</translation>
    </message>
    <message>
        <source>背景ぼかし埋めを変更</source>
        <translation>Cambiar relleno de fondo desenfocado</translation>
    </message>
    <message>
        <source>ドロップシャドウを変更</source>
        <translation>Cambiar sombra paralela</translation>
    </message>
    <message>
        <source>動画</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>マット</source>
        <translation>Mate</translation>
    </message>
    <message>
        <source>この素材だけを一時的に有効／無効にします。</source>
        <translation>Activa o desactiva temporalmente solo este clip.</translation>
    </message>
    <message>
        <source>タイムライン上のレイヤー名です。右クリックから変更できます。</source>
        <translation>Nombre de la capa en la línea de tiempo. Haga clic derecho para cambiarlo.</translation>
    </message>
    <message>
        <source>レイヤー: {0}
{1}</source>
        <translation>Capa: {0}
{1}</translation>
    </message>
    <message>
        <source>レイヤー全体の映像表示</source>
        <translation>Vídeo de toda la capa</translation>
    </message>
    <message>
        <source>レイヤー全体の音声再生</source>
        <translation>Audio de toda la capa</translation>
    </message>
    <message>
        <source>レイヤー全体の編集ロック</source>
        <translation>Bloqueo de edición de toda la capa</translation>
    </message>
    <message>
        <source>素材がありません</source>
        <translation>Aún no hay medios</translation>
    </message>
    <message>
        <source>動画を読み込むか、素材をここへドラッグ＆ドロップしてください。</source>
        <translation>Abra un vídeo o arrastre y suelte medios aquí.</translation>
    </message>
    <message>
        <source>レイヤーをロック</source>
        <translation>Bloquear capa</translation>
    </message>
    <message>
        <source>レイヤーのロックを解除</source>
        <translation>Desbloquear capa</translation>
    </message>
    <message>
        <source>レイヤーをロック解除</source>
        <translation>Desbloquear capa</translation>
    </message>
    <message>
        <source>レイヤー「{0}」はロック中のためターゲットにできません。</source>
        <translation>La capa «{0}» está bloqueada y no puede ser el destino.</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを「{0}」に設定しました。</source>
        <translation>Capa de destino establecida en «{0}».</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを解除しました。素材追加時は新規レイヤーを作成します。</source>
        <translation>Capa de destino quitada. Los nuevos medios irán a una capa nueva.</translation>
    </message>
    <message>
        <source>同じ時刻に別のキーフレームがあるため、移動を取り消しました。</source>
        <translation>Ya hay otro fotograma clave en ese momento; se canceló el movimiento.</translation>
    </message>
    <message>
        <source>タイムライン上でキーフレームを移動・不透明度変更</source>
        <translation>Mover fotograma clave y cambiar opacidad en la línea de tiempo</translation>
    </message>
    <message>
        <source>タイムライン上でキーフレームを移動</source>
        <translation>Mover fotograma clave en la línea de tiempo</translation>
    </message>
    <message>
        <source>タイムライン上でクリップの不透明度を変更</source>
        <translation>Cambiar opacidad del clip en la línea de tiempo</translation>
    </message>
    <message>
        <source>{0}クリップの不透明度を一括変更</source>
        <translation>Cambiar opacidad de {0} clips</translation>
    </message>
    <message>
        <source>タイムライン上で{0}を変更</source>
        <translation>Cambiar {0} en la línea de tiempo</translation>
    </message>
    <message>
        <source>{0}クリップの{1}を一括変更</source>
        <translation>Cambiar {1} de {0} clips</translation>
    </message>
    <message>
        <source>音声フェード</source>
        <translation>fundido de audio</translation>
    </message>
    <message>
        <source>映像フェード</source>
        <translation>fundido de vídeo</translation>
    </message>
    <message>
        <source>フェード</source>
        <translation>fundido</translation>
    </message>
    <message>
        <source>{0}クリップを一括移動</source>
        <translation>Mover {0} clips</translation>
    </message>
    <message>
        <source>{0}クリップを一括トリミング</source>
        <translation>Recortar {0} clips</translation>
    </message>
    <message>
        <source>{0}クリップを一括編集</source>
        <translation>Editar {0} clips</translation>
    </message>
    <message>
        <source>{0}クリップを選択中。プレビュー上の水色枠で配置を保ったまま移動・拡大縮小できます。</source>
        <translation>{0} clips seleccionados. Muévalos o escálelos juntos con el marco celeste de la vista previa.</translation>
    </message>
    <message>
        <source>{0}クリップを選択中。大規模選択のためプレビュー操作は主選択のみ表示し、削除・移動などのタイムライン操作は全選択へ適用します。</source>
        <translation>{0} clips seleccionados. Con una selección tan grande, la vista previa solo muestra y edita el clip principal; las operaciones de la línea de tiempo, como eliminar y mover, se aplican a toda la selección.</translation>
    </message>
    <message>
        <source>クリップの有効／無効を変更</source>
        <translation>Activar o desactivar clip</translation>
    </message>
    <message>
        <source>保存先の空き容量を取得できませんでした。</source>
        <translation>No se pudo leer el espacio libre de la carpeta de destino.</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>Nombre de archivo</translation>
    </message>
    <message>
        <source>空欄</source>
        <translation>(vacío)</translation>
    </message>
    <message>
        <source>出力ファイル名が重複しています。連番を付けて自動調整します。</source>
        <translation>Hay nombres de archivo de salida duplicados. Se añadirán números automáticamente.</translation>
    </message>
    <message>
        <source>保存先</source>
        <translation>Carpeta de destino</translation>
    </message>
    <message>
        <source>書き出し中の安全余裕を含む空き容量が少ない可能性があります。</source>
        <translation>Puede que el espacio libre no baste para un margen de seguridad durante la exportación.</translation>
    </message>
    <message>
        <source>[エラー]</source>
        <translation>[Error]</translation>
    </message>
    <message>
        <source>[注意]</source>
        <translation>[Aviso]</translation>
    </message>
    <message numerus="yes">
        <source>{0}件のファイルが既に存在します。すべて上書きしますか？</source>
        <translation>
            <numerusform>Ya existe {0} archivo. ¿Sobrescribirlo?</numerusform>
            <numerusform>Ya existen {0} archivos. ¿Sobrescribirlos todos?</numerusform>
        </translation>
    </message>
    <message>
        <source>元素材と同じ名前・場所へは書き出せません。</source>
        <translation>No se puede exportar con el mismo nombre y ubicación que un archivo de origen.</translation>
    </message>
    <message>
        <source>書き出し中</source>
        <translation>Exportando</translation>
    </message>
    <message>
        <source>現在の処理：{0}</source>
        <translation>Paso actual: {0}</translation>
    </message>
    <message>
        <source>出力先：{0}</source>
        <translation>Salida: {0}</translation>
    </message>
    <message>
        <source>再開</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>経過時間：{0}:{1}:{2}</source>
        <translation>Transcurrido: {0}:{1}:{2}</translation>
    </message>
    <message>
        <source>書き出しエラー</source>
        <translation>Error de exportación</translation>
    </message>
    <message>
        <source>書き出しに失敗しました。
概要：{0}</source>
        <translation>La exportación falló.
Resumen: {0}</translation>
    </message>
    <message>
        <source>詳細を表示</source>
        <translation>Mostrar detalles</translation>
    </message>
    <message>
        <source>詳細を隠す</source>
        <translation>Ocultar detalles</translation>
    </message>
    <message>
        <source>コピーしました</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>内容をコピー</source>
        <translation>Copiar contenido</translation>
    </message>
    <message>
        <source>書き出し処理が結果を返さず終了しました。</source>
        <translation>El proceso de exportación terminó sin resultado.</translation>
    </message>
    <message>
        <source>キューは空です</source>
        <translation>La cola está vacía</translation>
    </message>
    <message numerus="yes">
        <source>{0}件 / 合計 {1}</source>
        <translation>
            <numerusform>{0} trabajo / total {1}</numerusform>
            <numerusform>{0} trabajos / total {1}</numerusform>
        </translation>
    </message>
    <message>
        <source>保存先：{0}</source>
        <translation>Carpeta de destino: {0}</translation>
    </message>
    <message>
        <source>未設定</source>
        <translation>Sin definir</translation>
    </message>
    <message>
        <source>素材を読み込むと出力情報を表示します</source>
        <translation>Los detalles de salida aparecen al cargar medios</translation>
    </message>
    <message>
        <source>タイムライン {0}  /  キュー {1}件</source>
        <translation>Línea de tiempo {0}  /  Cola {1}</translation>
    </message>
    <message>
        <source>空白をリップル削除（{0}）</source>
        <translation>Eliminar hueco con cierre de huecos ({0})</translation>
    </message>
    <message>
        <source>マーカー名を変更</source>
        <translation>Cambiar nombre del marcador</translation>
    </message>
    <message>
        <source>マーカーを削除</source>
        <translation>Eliminar marcador</translation>
    </message>
    <message>
        <source>ここにマーカーを追加</source>
        <translation>Añadir marcador aquí</translation>
    </message>
    <message>
        <source>クリック／ドラッグでフレーム単位に再生ヘッドを移動。左右キーで1フレーム、Shift＋左右で5フレーム。マーカーはDeleteで削除、右クリックで名前変更／削除。</source>
        <translation>Haz clic o arrastra para mover el cabezal fotograma a fotograma. Izquierda/derecha: un fotograma; Mayús+izquierda/derecha: cinco. Supr elimina un marcador; clic derecho para renombrarlo o eliminarlo.</translation>
    </message>
    <message>
        <source>キューを書き出す（{0}件）</source>
        <translation>Exportar cola ({0})</translation>
    </message>
    <message>
        <source>映像設定</source>
        <translation>Ajustes de vídeo</translation>
    </message>
    <message>
        <source>合成フィルター後のエンコード速度を調整します。画質値・ビットレート設定は維持されます。</source>
        <translation>Ajusta la velocidad de codificación tras los filtros de composición. Se mantienen la calidad y la tasa de bits.</translation>
    </message>
    <message>
        <source>Web再生向けに最適化（faststart）</source>
        <translation>Optimizar para reproducción web (faststart)</translation>
    </message>
    <message>
        <source>末尾の空白を除外（推奨）</source>
        <translation>Excluir el vacío final (recomendado)</translation>
    </message>
    <message>
        <source>全体書き出し時は最後の有効クリップの終端で止めます。</source>
        <translation>La exportación completa se detiene al final del último clip válido.</translation>
    </message>
    <message>
        <source>音声設定</source>
        <translation>Ajustes de audio</translation>
    </message>
    <message>
        <source>音量を自動調整（dynaudnorm）</source>
        <translation>Ajustar el volumen automáticamente (dynaudnorm)</translation>
    </message>
    <message>
        <source>参照</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>例：video_edited.mp4</source>
        <translation>p. ej. video_edited.mp4</translation>
    </message>
    <message>
        <source>名前を付けて選択</source>
        <translation>Elegir nombre…</translation>
    </message>
    <message>
        <source>出力概要</source>
        <translation>Resumen de salida</translation>
    </message>
    <message>
        <source>キュー：0件</source>
        <translation>Cola: 0</translation>
    </message>
    <message>
        <source>検出中…</source>
        <translation>Detectando…</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>全体を書き出す</source>
        <translation>Exportar todo</translation>
    </message>
    <message>
        <source>選択範囲を書き出す</source>
        <translation>Exportar el rango marcado</translation>
    </message>
    <message>
        <source>キューを書き出す（0件）</source>
        <translation>Exportar cola (0)</translation>
    </message>
    <message>
        <source>最近使ったプロジェクトが見つかりません。</source>
        <translation>No se encontró el proyecto reciente.</translation>
    </message>
    <message>
        <source>場所を指定…</source>
        <translation>Localizar…</translation>
    </message>
    <message>
        <source>一覧から削除</source>
        <translation>Quitar de la lista</translation>
    </message>
    <message>
        <source>プロジェクトの場所を指定</source>
        <translation>Localizar el proyecto</translation>
    </message>
    <message>
        <source>開始点 I：</source>
        <translation>Punto de entrada I: </translation>
    </message>
    <message>
        <source>終了点 O：</source>
        <translation>Punto de salida O: </translation>
    </message>
    <message>
        <source> － 追加ボタンでキューへ登録できます</source>
        <translation> – añádalo a la cola con el botón Añadir</translation>
    </message>
    <message>
        <source>キューへ追加しました：</source>
        <translation>Añadido a la cola: </translation>
    </message>
    <message>
        <source>タイムライン全体を選択しました：</source>
        <translation>Se seleccionó toda la línea de tiempo: </translation>
    </message>
    <message>
        <source>保存先：未設定</source>
        <translation>Carpeta de destino: sin definir</translation>
    </message>
    <message>
        <source>選択ジョブを削除</source>
        <translation>Eliminar trabajo seleccionado</translation>
    </message>
    <message>
        <source>すべて削除</source>
        <translation>Eliminar todo</translation>
    </message>
    <message>
        <source>映像・音声・保存先を確認してから書き出します</source>
        <translation>Compruebe vídeo, audio y destino antes de exportar</translation>
    </message>
    <message>
        <source>問題を修正してから、もう一度書き出してください。</source>
        <translation>Corrija los problemas y vuelva a exportar.</translation>
    </message>
    <message numerus="yes">
        <source>注意事項も {0}件あります。詳細は下のボタンから確認できます。</source>
        <translation>
            <numerusform>También hay {0} aviso. Vea los detalles con el botón de abajo.</numerusform>
            <numerusform>También hay {0} avisos. Vea los detalles con el botón de abajo.</numerusform>
        </translation>
    </message>
    <message>
        <source>問題を修正してから、もう一度書き出してください。詳細は下のボタンから確認できます。</source>
        <translation>Corrija los problemas y vuelva a exportar. Vea los detalles con el botón de abajo.</translation>
    </message>
    <message numerus="yes">
        <source>書き出しを開始できない問題が {0}件見つかりました。</source>
        <translation>
            <numerusform>Se encontró {0} problema que impide iniciar la exportación.</numerusform>
            <numerusform>Se encontraron {0} problemas que impiden iniciar la exportación.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>書き出し前の注意事項が {0}件あります。</source>
        <translation>
            <numerusform>Hay {0} aviso antes de exportar.</numerusform>
            <numerusform>Hay {0} avisos antes de exportar.</numerusform>
        </translation>
    </message>
    <message>
        <source>内容を確認したうえで、そのまま書き出しますか？</source>
        <translation>Revíselos. ¿Exportar de todos modos?</translation>
    </message>
    <message>
        <source>保存先がフォルダではありません。</source>
        <translation>El destino no es una carpeta.</translation>
    </message>
    <message>
        <source>保存先を確認できません。</source>
        <translation>No se puede comprobar el destino.</translation>
    </message>
    <message>
        <source>{0}完了</source>
        <translation>{0} completado</translation>
    </message>
    <message>
        <source>{0}/{1}件を書き出しました。

{2}</source>
        <translation>Se exportaron {0}/{1}.

{2}</translation>
    </message>
    <message>
        <source>保存先不明</source>
        <translation>Destino desconocido</translation>
    </message>
    <message>
        <source>完成ファイルを開く</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <source>保存先を開く</source>
        <translation>Abrir carpeta</translation>
    </message>
    <message>
        <source>{0}を書き出し中</source>
        <translation>Exportando {0}</translation>
    </message>
    <message>
        <source>{0}が完了しました。</source>
        <translation>{0} terminado.</translation>
    </message>
    <message>
        <source>書き出し処理を開始できませんでした。</source>
        <translation>No se pudo iniciar el proceso de exportación.</translation>
    </message>
    <message>
        <source> の書き出しに失敗しました。</source>
        <translation> no se pudo exportar.</translation>
    </message>
    <message>
        <source>現在の書き出しをキャンセルしますか？</source>
        <translation>¿Cancelar la exportación actual?</translation>
    </message>
    <message>
        <source>作成途中のファイルは削除されます。</source>
        <translation>Se eliminará el archivo a medio crear.</translation>
    </message>
    <message>
        <source>{0}エラー</source>
        <translation>Error de {0}</translation>
    </message>
    <message>
        <source>開始点が未指定です</source>
        <translation>Punto de entrada sin definir</translation>
    </message>
    <message>
        <source>先に開始点 I を指定してください。</source>
        <translation>Defina primero el punto de entrada I.</translation>
    </message>
    <message>
        <source>終了位置エラー</source>
        <translation>Error del punto de salida</translation>
    </message>
    <message>
        <source>終了点 O は開始点 I より後に指定してください。</source>
        <translation>Defina el punto de salida O después del punto de entrada I.</translation>
    </message>
    <message>
        <source>選択範囲が未指定です</source>
        <translation>No hay rango seleccionado</translation>
    </message>
    <message>
        <source>開始点 I と終了点 O を設定してから、選択範囲をキューに追加してください。</source>
        <translation>Defina los puntos I y O y luego añada el rango a la cola.</translation>
    </message>
    <message>
        <source>選択範囲エラー</source>
        <translation>Error de rango</translation>
    </message>
    <message>
        <source>範囲指定エラー</source>
        <translation>Error de rango</translation>
    </message>
    <message>
        <source>選択できる有効クリップがありません。</source>
        <translation>No hay clips válidos para seleccionar.</translation>
    </message>
    <message>
        <source>出力キューを空にする</source>
        <translation>Vaciar la cola de exportación</translation>
    </message>
    <message>
        <source>登録済みの出力ジョブをすべて削除しますか？</source>
        <translation>¿Eliminar todos los trabajos de exportación en cola?</translation>
    </message>
    <message>
        <source>書き出し前検査</source>
        <translation>Comprobación previa</translation>
    </message>
    <message>
        <source>書き出し前検査が完了しました。問題はありません。</source>
        <translation>Comprobación previa terminada. Sin problemas.</translation>
    </message>
    <message>
        <source>上書きしなかったため、何も書き出していません。</source>
        <translation>No se ha exportado nada, porque no se sobrescribieron los archivos existentes.</translation>
    </message>
    <message>
        <source>保存先エラー</source>
        <translation>Error de la carpeta de destino</translation>
    </message>
    <message>
        <source>書き出し可能な有効クリップがありません。</source>
        <translation>No hay clips válidos para exportar.</translation>
    </message>
    <message>
        <source>書き出し対象がありません</source>
        <translation>Nada que exportar</translation>
    </message>
    <message>
        <source>書き出す対象がありません。</source>
        <translation>No hay nada que exportar.</translation>
    </message>
    <message>
        <source>書き出し可能なジョブがありません。</source>
        <translation>No hay trabajos exportables.</translation>
    </message>
    <message>
        <source>ファイル名エラー</source>
        <translation>Error de nombre de archivo</translation>
    </message>
    <message>
        <source>上書き確認</source>
        <translation>Confirmar sobrescritura</translation>
    </message>
    <message>
        <source>書き出し完了</source>
        <translation>Exportación terminada</translation>
    </message>
    <message>
        <source>書き出しは完了しましたが、完成ファイルを開けませんでした。</source>
        <translation>La exportación terminó, pero no se pudo abrir el archivo.</translation>
    </message>
    <message>
        <source>書き出しは完了しましたが、保存先を開けませんでした。</source>
        <translation>La exportación terminó, pero no se pudo abrir la carpeta.</translation>
    </message>
    <message>
        <source>キューが空です</source>
        <translation>La cola está vacía</translation>
    </message>
    <message>
        <source>書き出すキュージョブがありません。</source>
        <translation>No hay trabajos en cola para exportar.</translation>
    </message>
    <message>
        <source>書き出しを準備しています</source>
        <translation>Preparando la exportación</translation>
    </message>
    <message>
        <source>書き出しを一時停止</source>
        <translation>Pausar exportación</translation>
    </message>
    <message>
        <source>現在の書き出しを一時停止しますか？</source>
        <translation>¿Pausar la exportación actual?</translation>
    </message>
    <message>
        <source>プレビュープロキシ処理を安全に停止できなかったため、書き出しを開始しませんでした。</source>
        <translation>La exportación no se inició porque el procesamiento de proxies de vista previa no pudo detenerse de forma segura.</translation>
    </message>
    <message>
        <source>数秒後にもう一度書き出してください。</source>
        <translation>Vuelva a exportar dentro de unos segundos.</translation>
    </message>
    <message>
        <source>自動フォールバックのエンコーダー固定に失敗しました。</source>
        <translation>No se pudo fijar el codificador del respaldo automático.</translation>
    </message>
    <message>
        <source>一時停止できません</source>
        <translation>No se puede pausar</translation>
    </message>
    <message>
        <source>FFmpeg処理を一時停止できませんでした。</source>
        <translation>No se pudo pausar el proceso de FFmpeg.</translation>
    </message>
    <message>
        <source>書き出しを一時停止しています</source>
        <translation>Exportación en pausa</translation>
    </message>
    <message>
        <source>書き出しをキャンセル</source>
        <translation>Cancelar exportación</translation>
    </message>
    <message>
        <source>キャンセルしています</source>
        <translation>Cancelando</translation>
    </message>
    <message>
        <source>完了しました</source>
        <translation>Terminado</translation>
    </message>
    <message>
        <source>キャンセルしました</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>エラーが発生しました</source>
        <translation>Se produjo un error</translation>
    </message>
    <message>
        <source>ログを開く</source>
        <translation>Abrir registro</translation>
    </message>
    <message>
        <source>最近使ったプロジェクトを消去しました。</source>
        <translation>Se borraron los proyectos recientes.</translation>
    </message>
    <message>
        <source>履歴はありません</source>
        <translation>Sin historial</translation>
    </message>
    <message>
        <source>履歴を消去</source>
        <translation>Borrar historial</translation>
    </message>
    <message>
        <source>プロジェクトの復元または素材解析が完了してから、もう一度操作してください。</source>
        <translation>Vuelva a intentarlo cuando termine la restauración del proyecto o el análisis de medios.</translation>
    </message>
    <message>
        <source>公式ページを開けませんでした。</source>
        <translation>No se pudo abrir la página oficial.</translation>
    </message>
    <message>
        <source>ログフォルダーを開けませんでした。</source>
        <translation>No se pudo abrir la carpeta de registros.</translation>
    </message>
    <message>
        <source>診断情報をクリップボードへコピーしました。</source>
        <translation>Se copió la información de diagnóstico al portapapeles.</translation>
    </message>
    <message>
        <source>保存先フォルダを選択</source>
        <translation>Elegir la carpeta de destino</translation>
    </message>
    <message>
        <source>書き出すファイル名を指定</source>
        <translation>Elegir el nombre del archivo</translation>
    </message>
    <message>
        <source>キーフレーム</source>
        <translation>Fotogramas clave</translation>
    </message>
    <message>
        <source>クリップ範囲</source>
        <translation>Rango del clip</translation>
    </message>
    <message>
        <source>素材範囲</source>
        <translation>Rango de origen</translation>
    </message>
    <message>
        <source>表示設定</source>
        <translation>Ajustes de visualización</translation>
    </message>
    <message>
        <source>実行環境</source>
        <translation>Entorno de ejecución</translation>
    </message>
    <message>
        <source>エンコーダー</source>
        <translation>Codificador</translation>
    </message>
    <message>
        <source>出力キュー</source>
        <translation>Cola de exportación</translation>
    </message>
    <message>
        <source>タイムライン全体</source>
        <translation>Toda la línea de tiempo</translation>
    </message>
    <message>
        <source>選択範囲</source>
        <translation>Rango marcado</translation>
    </message>
    <message>
        <source>出力形式</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>解像度</source>
        <translation>Resolución</translation>
    </message>
    <message>
        <source>処理速度</source>
        <translation>Velocidad de proceso</translation>
    </message>
    <message>
        <source>レート制御</source>
        <translation>Control de tasa</translation>
    </message>
    <message>
        <source>画質値</source>
        <translation>Valor de calidad</translation>
    </message>
    <message>
        <source>映像ビットレート</source>
        <translation>Tasa de bits de vídeo</translation>
    </message>
    <message>
        <source>配布最適化</source>
        <translation>Distribución</translation>
    </message>
    <message>
        <source>全体書き出し</source>
        <translation>Exportación completa</translation>
    </message>
    <message>
        <source>音声ビットレート</source>
        <translation>Tasa de bits de audio</translation>
    </message>
    <message>
        <source>音声処理</source>
        <translation>Procesamiento de audio</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>基本ファイル名</source>
        <translation>Nombre base</translation>
    </message>
    <message>
        <source>基準設定</source>
        <translation>Referencia</translation>
    </message>
    <message>
        <source>利用可能</source>
        <translation>Disponible</translation>
    </message>
    <message>
        <source>全体とキューは別のボタンから明示的に開始します。</source>
        <translation>Todo y la cola se inician con botones separados.</translation>
    </message>
    <message>
        <source>全体書き出しは基本ファイル名を使用します。キューは _01、_02…を付け、一覧で個別変更できます。</source>
        <translation>La exportación completa usa el nombre base. Los trabajos en cola reciben _01, _02… y se pueden renombrar en la lista.</translation>
    </message>
    <message>
        <source>出力形式・解像度・FPS・エンコーダー・画質・音声設定を保存します。保存先とファイル名は含みません。</source>
        <translation>Guarda formato, resolución, FPS, codificador, calidad y audio. No incluye destino ni nombre de archivo.</translation>
    </message>
    <message>
        <source>  ※小さいほど高画質</source>
        <translation>  *menor es mejor calidad</translation>
    </message>
    <message>
        <source>区間長</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>時刻設定</source>
        <translation>Ajuste de tiempo</translation>
    </message>
    <message>
        <source>レイヤー時刻</source>
        <translation>Tiempo de capa</translation>
    </message>
    <message>
        <source>タイムライン終了は開始より後に指定してください。</source>
        <translation>El final en la línea de tiempo debe ser posterior al inicio.</translation>
    </message>
    <message>
        <source>素材の範囲内で開始・終了位置を指定してください。
素材長: {0} ms</source>
        <translation>Indique el inicio y el final dentro del material.
Duración del material: {0} ms</translation>
    </message>
    <message>
        <source>四隅が交差する、または面積が小さすぎる形は設定できません。</source>
        <translation>No se pueden usar esquinas que se cruzan o encierran un área demasiado pequeña.</translation>
    </message>
    <message>
        <source>フェード時間をクリップ尺内に自動調整しました。</source>
        <translation>Las duraciones de fundido se ajustaron a la duración del clip.</translation>
    </message>
    <message>
        <source>レイヤー設定を変更</source>
        <translation>Cambiar ajustes de capa</translation>
    </message>
    <message>
        <source>文字色を変更</source>
        <translation>Cambiar color del texto</translation>
    </message>
    <message>
        <source>テキスト背景色</source>
        <translation>Color de fondo del texto</translation>
    </message>
    <message>
        <source>テキスト背景色を変更</source>
        <translation>Cambiar color de fondo del texto</translation>
    </message>
    <message>
        <source>インターレース解除を変更</source>
        <translation>Cambiar desentrelazado</translation>
    </message>
    <message>
        <source>インターレース解除を更新しました。プロキシ使用時は準備完了後に再生へ反映します。</source>
        <translation>Desentrelazado actualizado. Con proxies, la reproducción lo muestra cuando el proxy esté listo.</translation>
    </message>
    <message>
        <source>速度を変更できる動画または音声クリップを選択してください。</source>
        <translation>Seleccione un clip de vídeo o audio cuya velocidad se pueda cambiar.</translation>
    </message>
    <message>
        <source>{0}クリップの再生速度を{1}倍に変更</source>
        <translation>Cambiar la velocidad de {0} clips a {1}×</translation>
    </message>
    <message>
        <source>{0}クリップを{1}倍へ変更しました。</source>
        <translation>Se cambiaron {0} clips a {1}×.</translation>
    </message>
    <message>
        <source>図形設定を変更</source>
        <translation>Cambiar ajustes de la forma</translation>
    </message>
    <message>
        <source>図形の塗り色</source>
        <translation>Color de relleno de la forma</translation>
    </message>
    <message>
        <source>図形の線色</source>
        <translation>Color de trazo de la forma</translation>
    </message>
    <message>
        <source>図形の塗り色を変更</source>
        <translation>Cambiar color de relleno de la forma</translation>
    </message>
    <message>
        <source>図形の線色を変更</source>
        <translation>Cambiar color de trazo de la forma</translation>
    </message>
    <message>
        <source>カラーマット色を変更</source>
        <translation>Cambiar color del mate de color</translation>
    </message>
    <message>
        <source>キーフレームを追加できるクリップを選択してください。</source>
        <translation>Seleccione un clip al que se pueda añadir un fotograma clave.</translation>
    </message>
    <message>
        <source>キーフレームを削除できるクリップを選択してください。</source>
        <translation>Seleccione un clip cuyo fotograma clave se pueda eliminar.</translation>
    </message>
    <message>
        <source>選択クリップには音声がありません。</source>
        <translation>El clip seleccionado no tiene audio.</translation>
    </message>
    <message>
        <source>選択クリップには映像キーフレームを追加できません。</source>
        <translation>No se pueden añadir fotogramas clave de imagen al clip seleccionado.</translation>
    </message>
    <message>
        <source>現在位置に{0}キーフレームがありません。</source>
        <translation>No hay ningún fotograma clave de {0} en la posición actual.</translation>
    </message>
    <message>
        <source>変形</source>
        <translation>transformación</translation>
    </message>
    <message>
        <source>キーフレームを追加／更新</source>
        <translation>Añadir o actualizar fotograma clave</translation>
    </message>
    <message>
        <source>キーフレームを削除</source>
        <translation>Eliminar fotograma clave</translation>
    </message>
    <message>
        <source>変形キーフレームを削除</source>
        <translation>Eliminar fotograma clave de transformación</translation>
    </message>
    <message>
        <source>音量キーフレームを削除</source>
        <translation>Eliminar fotograma clave de volumen</translation>
    </message>
    <message>
        <source>四隅が交差する変形は適用できません。</source>
        <translation>No se puede aplicar una deformación cuyas esquinas se cruzan.</translation>
    </message>
    <message>
        <source>クロップモード：黄枠の辺／角をドラッグ。Enterまたはダブルクリックで確定、Escでキャンセル。</source>
        <translation>Modo de recorte: arrastre los bordes o esquinas del marco amarillo. Intro o doble clic para confirmar, Esc para cancelar.</translation>
    </message>
    <message>
        <source>クロップを確定しました。</source>
        <translation>Recorte aplicado.</translation>
    </message>
    <message>
        <source>クロップをキャンセルしました。</source>
        <translation>Recorte cancelado.</translation>
    </message>
    <message>
        <source>レイヤーを移動／サイズ変更</source>
        <translation>Mover/redimensionar capa</translation>
    </message>
    <message>
        <source>キーフレーム位置・サイズを変更</source>
        <translation>Cambiar posición y tamaño del fotograma clave</translation>
    </message>
    <message>
        <source>キーフレーム回転を変更</source>
        <translation>Cambiar rotación del fotograma clave</translation>
    </message>
    <message>
        <source>レイヤーを回転</source>
        <translation>Rotar capa</translation>
    </message>
    <message>
        <source>レイヤーを90度回転</source>
        <translation>Rotar capa 90°</translation>
    </message>
    <message>
        <source>レイヤーの反転を変更</source>
        <translation>Cambiar reflejo de la capa</translation>
    </message>
    <message>
        <source>アンカーポイントを変更</source>
        <translation>Cambiar punto de anclaje</translation>
    </message>
    <message>
        <source>アンカーポイントを中央へ戻す</source>
        <translation>Devolver el punto de anclaje al centro</translation>
    </message>
    <message>
        <source>4点変形を変更</source>
        <translation>Cambiar deformación de cuatro esquinas</translation>
    </message>
    <message>
        <source>4点変形を切替</source>
        <translation>Alternar deformación de cuatro esquinas</translation>
    </message>
    <message>
        <source>4点変形を数値変更</source>
        <translation>Establecer valores de deformación de cuatro esquinas</translation>
    </message>
    <message>
        <source>4点変形プリセットを適用</source>
        <translation>Aplicar ajuste predefinido de deformación de cuatro esquinas</translation>
    </message>
    <message>
        <source>プレビュー上でクロップ</source>
        <translation>Recortar en la vista previa</translation>
    </message>
    <message>
        <source>{0}クリップをグループ変形</source>
        <translation>Transformar {0} clips en grupo</translation>
    </message>
    <message>
        <source>テキストを編集</source>
        <translation>Editar texto</translation>
    </message>
    <message>
        <source>表示するテキストを入力してください。Enterキーで改行できます。</source>
        <translation>Introduzca el texto que se mostrará. Pulse Intro para una nueva línea.</translation>
    </message>
    <message>
        <source>Enterキーで改行できます。複数行の場合は、表示枠の高さも自動的に広げます。</source>
        <translation>Pulse Intro para una nueva línea. Con varias líneas, el cuadro de texto se hace más alto automáticamente.</translation>
    </message>
    <message>
        <source>新規レイヤー</source>
        <translation>Nueva capa</translation>
    </message>
    <message>
        <source>T: 未指定→新規レイヤー</source>
        <translation>T: ninguna → nueva capa</translation>
    </message>
    <message>
        <source>素材は再生ヘッド位置へ追加されます。タイムライン左端の青いT、またはレイヤーの右クリックからターゲットを指定できます。</source>
        <translation>Los medios se añaden en el cabezal de reproducción. Elija el destino con la T azul del borde izquierdo de la línea de tiempo o con clic derecho en una capa.</translation>
    </message>
    <message>
        <source>素材名を変更</source>
        <translation>Renombrar clip</translation>
    </message>
    <message>
        <source>素材名</source>
        <translation>Nombre del clip</translation>
    </message>
    <message>
        <source>レイヤー名を変更</source>
        <translation>Renombrar capa</translation>
    </message>
    <message>
        <source>レイヤー名</source>
        <translation>Nombre de la capa</translation>
    </message>
    <message>
        <source>レイヤー追加</source>
        <translation>Añadir capa</translation>
    </message>
    <message>
        <source>空のレイヤー {0} を追加しました。動画・画像・音声・テキストを配置できます。</source>
        <translation>Se ha añadido la capa vacía {0}. Puede colocar en ella vídeo, imágenes, audio y texto.</translation>
    </message>
    <message>
        <source>素材名を変更（F2）</source>
        <translation>Renombrar clip (F2)</translation>
    </message>
    <message>
        <source>オフライン素材を再リンク…</source>
        <translation>Volver a vincular medios sin conexión…</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを解除</source>
        <translation>Quitar capa de destino</translation>
    </message>
    <message>
        <source>このレイヤーをターゲットに設定</source>
        <translation>Establecer esta capa como destino</translation>
    </message>
    <message>
        <source>素材を無効化</source>
        <translation>Desactivar clip</translation>
    </message>
    <message>
        <source>素材を有効化</source>
        <translation>Activar clip</translation>
    </message>
    <message>
        <source>素材を削除</source>
        <translation>Eliminar clip</translation>
    </message>
    <message>
        <source>長押し：キューツールを選択</source>
        <translation>Mantener pulsado: elegir la herramienta de cola</translation>
    </message>
    <message>
        <source>形式: {0} / 推定出力: {1} GB / {2}推奨空き: {3} GB / 現在の空き: {4} GB</source>
        <translation>Formato: {0} / Salida estimada: {1} GB / {2}Espacio libre recomendado: {3} GB / Espacio libre actual: {4} GB</translation>
    </message>
    <message>
        <source>音声一時領域: {0} GB / </source>
        <translation>Espacio temporal de audio: {0} GB / </translation>
    </message>
    <message>
        <source>必要なLGPL／GPL書き出しエンジンを選択できません。</source>
        <translation>No se puede seleccionar el motor de exportación LGPL/GPL necesario.</translation>
    </message>
    <message>
        <source>推定出力と一時ファイルを保存できる空き容量がありません。</source>
        <translation>No hay espacio libre suficiente para la salida estimada y los archivos temporales.</translation>
    </message>
    <message>
        <source>FFmpegエンジン</source>
        <translation>Motor FFmpeg</translation>
    </message>
    <message>
        <source>SRTを読み込む</source>
        <translation>Importar SRT</translation>
    </message>
    <message>
        <source>テキスト・レイヤー名を検索</source>
        <translation>Buscar texto o nombre de capa</translation>
    </message>
    <message>
        <source>テキスト未選択</source>
        <translation>Ningún texto seleccionado</translation>
    </message>
    <message>
        <source>書式をコピー</source>
        <translation>Copiar formato</translation>
    </message>
    <message>
        <source>選択へ書式を貼り付け</source>
        <translation>Pegar formato en la selección</translation>
    </message>
    <message>
        <source>主選択テキストのフォント・サイズ・文字色・背景・揃えをコピーします。</source>
        <translation>Copia la fuente, el tamaño, el color del texto, el fondo y la alineación del texto principal seleccionado.</translation>
    </message>
    <message>
        <source>Ctrl／Shift／Ctrl+Aで選択したテキストへ書式だけを一括適用します。本文・時刻・位置は変更しません。</source>
        <translation>Aplica solo el formato a todos los textos seleccionados con Ctrl/Mayús/Ctrl+A. El contenido, los tiempos y la posición no cambian.</translation>
    </message>
    <message>
        <source>書式プリセット</source>
        <translation>Ajustes de formato</translation>
    </message>
    <message>
        <source>テキストまたは字幕の書式をVelmora全体で再利用します。本文、時刻、位置は保存しません。</source>
        <translation>Reutiliza el formato de textos o subtítulos en todo Velmora. No se guardan el contenido, los tiempos ni la posición.</translation>
    </message>
    <message>
        <source>このテキストクリップを一時的に有効／無効にします。</source>
        <translation>Activa o desactiva temporalmente este clip de texto.</translation>
    </message>
    <message>
        <source>Ctrl／Shift／Ctrl+Aで複数行を選択できます。内容セルをクリックすると一覧内で直接編集し、フォーカスを外すかCtrl+Enterで確定します。行をダブルクリックすると詳細編集を開きます。</source>
        <translation>Seleccione varias filas con Ctrl/Mayús/Ctrl+A. Haga clic en una celda de contenido para editarla en la lista; salga del campo o pulse Ctrl+Intro para confirmar. Haga doble clic en una fila para abrir la edición detallada.</translation>
    </message>
    <message>
        <source>テキストクリップの有効状態を変更</source>
        <translation>Cambiar el estado activo del clip de texto</translation>
    </message>
    <message>
        <source>タイムラインマーカーがありません。</source>
        <translation>No hay marcadores en la línea de tiempo.</translation>
    </message>
    <message>
        <source>性能計測がOFFのため、引っかかりマーカーを記録できません。</source>
        <translation>La medición de rendimiento está desactivada; no se puede registrar un marcador de tirón.</translation>
    </message>
    <message>
        <source>引っかかりマーカーを記録しました：{0}</source>
        <translation>Marcador de tirón registrado: {0}</translation>
    </message>
    <message>
        <source>マーカーを追加</source>
        <translation>Añadir marcador</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>タイムラインマーカーを追加</source>
        <translation>Añadir marcador de línea de tiempo</translation>
    </message>
    <message>
        <source>タイムラインマーカーを削除</source>
        <translation>Eliminar marcador de línea de tiempo</translation>
    </message>
    <message>
        <source>コピーするクリップを選択してください。</source>
        <translation>Seleccione los clips que desea copiar.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外してコピーします。</source>
        <translation>Se copia sin los {0} clips de pistas bloqueadas.</translation>
    </message>
    <message>
        <source>{0}クリップをコピーしました。</source>
        <translation>Se copiaron {0} clips.</translation>
    </message>
    <message>
        <source>カットするクリップを選択してください。</source>
        <translation>Seleccione los clips que desea cortar.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外してカットします。</source>
        <translation>Se corta sin los {0} clips de pistas bloqueadas.</translation>
    </message>
    <message>
        <source>クリップボードへのコピーに失敗したため、カットを中止しました。</source>
        <translation>No se pudo copiar al portapapeles; se canceló el corte.</translation>
    </message>
    <message>
        <source>{0}クリップをカット</source>
        <translation>Cortar {0} clips</translation>
    </message>
    <message>
        <source>{0}クリップをカットしました。Ctrl+Vで再生ヘッド位置へ貼り付けられます。</source>
        <translation>Se cortaron {0} clips. Pulse Ctrl+V para pegarlos en el cabezal.</translation>
    </message>
    <message>
        <source>クリップを貼り付け</source>
        <translation>Pegar clips</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraクリップがありません。</source>
        <translation>No hay clips de Velmora para pegar.</translation>
    </message>
    <message>
        <source>コピー内容を読み取れませんでした。</source>
        <translation>No se pudo leer el contenido copiado.</translation>
    </message>
    <message>
        <source>素材が見つかりません</source>
        <translation>No se encuentran los medios</translation>
    </message>
    <message>
        <source>次の素材が見つからないため、貼り付けを中止しました。</source>
        <translation>Se canceló el pegado porque no se encontraron los siguientes medios.</translation>
    </message>
    <message>
        <source>ほか {0}件</source>
        <translation>y {0} más</translation>
    </message>
    <message>
        <source>クリップの生成に失敗したため、貼り付けを取り消しました。</source>
        <translation>No se pudieron crear los clips; se deshizo el pegado.</translation>
    </message>
    <message>
        <source>{0}クリップを貼り付け</source>
        <translation>Pegar {0} clips</translation>
    </message>
    <message>
        <source>{0}クリップを再生ヘッド位置 {1} に貼り付けました。</source>
        <translation>Se pegaron {0} clips en el cabezal {1}.</translation>
    </message>
    <message>
        <source>テキスト一覧から内容を編集</source>
        <translation>Editar texto desde la lista de textos</translation>
    </message>
    <message>
        <source>テキスト内容を反映しました。</source>
        <translation>Se aplicó el texto.</translation>
    </message>
    <message>
        <source>改行できます。Ctrl+Enterで確定、Escでキャンセルします。</source>
        <translation>Se admiten saltos de línea. Ctrl+Intro para confirmar, Esc para cancelar.</translation>
    </message>
    <message>
        <source>一時フォルダを作成できませんでした。</source>
        <translation>No se pudo crear la carpeta temporal.</translation>
    </message>
    <message>
        <source>変更された素材を読み込み直しています。完了後にもう一度書き出してください。</source>
        <translation>Se están volviendo a cargar los medios modificados. Exporte de nuevo cuando termine.</translation>
    </message>
    <message>
        <source>選択したエンコーダーを使用できません。</source>
        <translation>No se puede usar el codificador seleccionado.</translation>
    </message>
    <message>
        <source>保存先の空き容量が512MB未満です。</source>
        <translation>El destino tiene menos de 512 MB libres.</translation>
    </message>
    <message>
        <source>タイムライン上でレイヤー順を変更</source>
        <translation>Cambiar el orden de capas en la línea de tiempo</translation>
    </message>
    <message>
        <source>音声波形の自動同期は安定性確認のため一時停止中です。プレビューのドリフト補正は継続しています。</source>
        <translation>La sincronización automática por forma de onda de audio está en pausa mientras se comprueba su estabilidad. La corrección de deriva de la vista previa continúa.</translation>
    </message>
    <message>
        <source>シーケンスの解像度</source>
        <translation>Resolución de la secuencia</translation>
    </message>
    <message>
        <source>ビットレート指定</source>
        <translation>Especificar tasa de bits</translation>
    </message>
    <message>
        <source>画質指定</source>
        <translation>Especificar calidad</translation>
    </message>
    <message>
        <source>画質優先</source>
        <translation>Prioridad a la calidad</translation>
    </message>
    <message>
        <source>速度優先（推奨）</source>
        <translation>Prioridad a la velocidad (recomendado)</translation>
    </message>
    <message>
        <source>fps不明</source>
        <translation>fps desconocidos</translation>
    </message>
    <message>
        <source>音声あり</source>
        <translation>Con audio</translation>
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
        <translation>La lectura del recurso en línea no terminó por ahora; se volverá a comprobar en {0} ms ({1}/{2}).</translation>
    </message>
    <message>
        <source>素材情報のバックグラウンド更新を省略しました: {0}</source>
        <translation>Se omitió la actualización en segundo plano de la información del recurso: {0}</translation>
    </message>
    <message>
        <source>サムネイル生成を省略: {0}</source>
        <translation>Miniatura omitida: {0}</translation>
    </message>
    <message>
        <source>音声波形を生成しています：</source>
        <translation>Generando la forma de onda de audio: </translation>
    </message>
    <message>
        <source>時間固定方式で音声波形を更新しました。</source>
        <translation>Se actualizó la forma de onda de audio con una cuadrícula de tiempo fija.</translation>
    </message>
    <message>
        <source>波形生成を省略: {0}</source>
        <translation>Forma de onda omitida: {0}</translation>
    </message>
    <message>
        <source>SubRip字幕 (*.srt)</source>
        <translation>Subtítulos SubRip (*.srt)</translation>
    </message>
    <message>
        <source>SRT字幕を読み込み</source>
        <translation>Importar subtítulos SRT</translation>
    </message>
    <message>
        <source>SRT読み込みエラー</source>
        <translation>Error al importar SRT</translation>
    </message>
    <message>
        <source>SRT読み込み</source>
        <translation>Importación SRT</translation>
    </message>
    <message>
        <source>有効な字幕を読み取れませんでした。</source>
        <translation>No se pudo leer ningún subtítulo válido.</translation>
    </message>
    <message>
        <source>シーケンス範囲内に配置できる字幕がありませんでした。</source>
        <translation>No hay subtítulos que puedan colocarse dentro de la secuencia.</translation>
    </message>
    <message>
        <source>SRTファイルが大きすぎるため読み込めません（{0} MiB、上限 {1} MiB）。</source>
        <translation>El archivo SRT es demasiado grande para importarlo ({0} MiB, límite {1} MiB).</translation>
    </message>
    <message>
        <source>字幕が多すぎるため読み込めません（{0}件。上限は{1}件）。</source>
        <translation>Hay demasiados subtítulos para importar ({0}; el límite es {1}).</translation>
    </message>
    <message>
        <source>SRT字幕を{0}件読み込みました。</source>
        <translation>Se importaron {0} subtítulos SRT.</translation>
    </message>
    <message>
        <source> シーケンス末尾を超える{0}件は省略または短縮しました。</source>
        <translation> {0} que superaban el final de la secuencia se omitieron o acortaron.</translation>
    </message>
    <message>
        <source>SRT字幕を読み込み（{0}件）</source>
        <translation>Importar subtítulos SRT ({0})</translation>
    </message>
    <message>
        <source>字幕</source>
        <translation>Subtítulos</translation>
    </message>
    <message>
        <source>リップル削除</source>
        <translation>Eliminación en cascada</translation>
    </message>
    <message>
        <source>削除できる空白区間がありません。</source>
        <translation>No hay ningún tramo vacío que se pueda eliminar.</translation>
    </message>
    <message>
        <source>空白 {0} を全レイヤーから詰めると、ほかのレイヤーのクリップ {1}件が短くなるか、分割または削除されます。
よろしいですか？</source>
        <translation>Cerrar el hueco de {0} en todas las capas acorta, divide o elimina {1} clips de otras capas.
¿Continuar?</translation>
    </message>
    <message>
        <source>クリップの生成に失敗したため、リップル削除を取り消しました。</source>
        <translation>No se pudo crear un clip, así que se anuló la eliminación en cascada.</translation>
    </message>
    <message>
        <source>ロック中のレイヤーが移動対象になるため、空白のリップル削除を中止しました。</source>
        <translation>Se movería una capa bloqueada, así que se canceló la eliminación en cascada del hueco.</translation>
    </message>
    <message>
        <source>空白をリップル削除</source>
        <translation>Eliminar hueco en cascada</translation>
    </message>
    <message>
        <source>リップル削除：{0} を全レイヤーから詰めました{1}。</source>
        <translation>Eliminación en cascada: se cerraron {0} en todas las capas{1}.</translation>
    </message>
    <message>
        <source>／マーカー {0}件を追従</source>
        <translation> / {0} marcadores desplazados</translation>
    </message>
    <message>
        <source>クリップ選択からのリップル削除は一時停止中です。空白上を右クリックしてください。</source>
        <translation>La eliminación en cascada desde una selección de clips está en pausa. Haga clic derecho en un hueco.</translation>
    </message>
    <message>
        <source>クリップのリップル削除は一時停止中です。空白部分を右クリックして「空白をリップル削除」を使用してください。</source>
        <translation>La eliminación en cascada de clips está en pausa. Haga clic derecho en un hueco y use «Eliminar hueco en cascada».</translation>
    </message>
    <message>
        <source>自動・</source>
        <translation>Auto · </translation>
    </message>
    <message>
        <source>プレビュー音声同期：{0}高精度 {1}/4クリップ</source>
        <translation>Sincronización de audio de la vista previa: {0}alta precisión {1}/4 clips</translation>
    </message>
    <message>
        <source>プレビュー音声同期：{0}標準</source>
        <translation>Sincronización de audio de la vista previa: {0}estándar</translation>
    </message>
    <message>
        <source>プレビュー音声同期：待機中（有効音声1本）</source>
        <translation>Sincronización de audio de la vista previa: en espera (un clip audible)</translation>
    </message>
    <message>
        <source>プレビュー音声同期：待機中（同一音声を検出していません）</source>
        <translation>Sincronización de audio de la vista previa: en espera (no se detectó el mismo audio)</translation>
    </message>
    <message>
        <source>プレビュー音声同期：オフ</source>
        <translation>Sincronización de audio de la vista previa: desactivada</translation>
    </message>
    <message>
        <source>音量を数値変更</source>
        <translation>Cambiar valor de volumen</translation>
    </message>
    <message>
        <source>{0}クリップの音量を{1} dBに変更</source>
        <translation>Cambiar el volumen de {0} clips a {1} dB</translation>
    </message>
    <message>
        <source>基本変形をドラッグ変更</source>
        <translation>Arrastrar transformación básica</translation>
    </message>
    <message>
        <source>クロップをドラッグ変更</source>
        <translation>Arrastrar recorte</translation>
    </message>
    <message>
        <source>4点変形をドラッグ変更</source>
        <translation>Arrastrar deformación de cuatro puntos</translation>
    </message>
    <message>
        <source>音量をドラッグ変更</source>
        <translation>Arrastrar volumen</translation>
    </message>
    <message>
        <source>フェードをドラッグ変更</source>
        <translation>Arrastrar fundidos</translation>
    </message>
    <message>
        <source>図形の線幅・角丸をドラッグ変更</source>
        <translation>Arrastrar grosor de línea y radio de esquina de la forma</translation>
    </message>
    <message>
        <source>エフェクト値をドラッグ変更</source>
        <translation>Arrastrar valor de efecto</translation>
    </message>
    <message>
        <source>四隅が交差する値は適用せず、直前の有効な4点変形へ戻しました。</source>
        <translation>No se aplicaron esquinas que se cruzan; se restauró la última deformación de cuatro puntos válida.</translation>
    </message>
    <message>
        <source>更新情報のアドレスには https のURLを使用してください。</source>
        <translation>Use una dirección https para la información de actualizaciones.</translation>
    </message>
    <message>
        <source>配布ページURLが不正です。</source>
        <translation>La URL de la página de descarga no es válida.</translation>
    </message>
    <message>
        <source>更新マニフェストが大きすぎます。</source>
        <translation>El manifiesto de actualización es demasiado grande.</translation>
    </message>
    <message>
        <source>更新マニフェストURLが設定されていません。</source>
        <translation>No se ha configurado la URL del manifiesto de actualización.</translation>
    </message>
    <message>
        <source>更新マニフェストのルートがオブジェクトではありません。</source>
        <translation>La raíz del manifiesto de actualización no es un objeto.</translation>
    </message>
    <message>
        <source>schemaまたはversion_codeが不正です。</source>
        <translation>schema o version_code no es válido.</translation>
    </message>
    <message>
        <source>未対応の更新マニフェストschemaです: </source>
        <translation>schema del manifiesto de actualización no compatible: </translation>
    </message>
    <message>
        <source>version_codeは1以上である必要があります。</source>
        <translation>version_code debe ser 1 o mayor.</translation>
    </message>
    <message>
        <source>更新確認の設定</source>
        <translation>Configuración de la búsqueda de actualizaciones</translation>
    </message>
    <message>
        <source>更新情報のアドレス（https:// で始まるURL、またはファイルのパス）:</source>
        <translation>Dirección de la información de actualizaciones (una URL https:// o la ruta de un archivo):</translation>
    </message>
    <message>
        <source>ダウンロードページのアドレス（省略可）:</source>
        <translation>Dirección de la página de descarga (opcional):</translation>
    </message>
    <message>
        <source>更新確認の設定を保存しました。</source>
        <translation>Se guardó la configuración de la búsqueda de actualizaciones.</translation>
    </message>
    <message>
        <source>自動更新確認を無効化しました。</source>
        <translation>Se desactivó la búsqueda automática de actualizaciones.</translation>
    </message>
    <message>
        <source>更新を確認</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>このVelmoraには更新の確認先が設定されていません。
確認先のアドレスをお持ちの場合は、ヘルプ → 更新確認の設定… から登録してください。</source>
        <translation>Esta copia de Velmora no tiene un origen de actualizaciones.
Si tiene una dirección de actualizaciones, introdúzcala en Ayuda → Ajustes de búsqueda de actualizaciones….</translation>
    </message>
    <message>
        <source>更新を確認中です…</source>
        <translation>Ya se están buscando actualizaciones…</translation>
    </message>
    <message>
        <source>更新を確認しています…</source>
        <translation>Buscando actualizaciones…</translation>
    </message>
    <message>
        <source>現在のバージョンが最新です。</source>
        <translation>Está usando la versión más reciente.</translation>
    </message>
    <message>
        <source>Velmoraは最新です。</source>
        <translation>Velmora está actualizado.</translation>
    </message>
    <message>
        <source>Velmoraの更新</source>
        <translation>Actualización de Velmora</translation>
    </message>
    <message>
        <source>新しいバージョン {0} を利用できます。</source>
        <translation>Hay una nueva versión {0} disponible.</translation>
    </message>
    <message>
        <source>配布ページで更新内容を確認してください。</source>
        <translation>Consulte los cambios en la página de descarga.</translation>
    </message>
    <message>
        <source>配布ページを開く</source>
        <translation>Abrir la página de descarga</translation>
    </message>
    <message>
        <source>更新確認エラー</source>
        <translation>Error al buscar actualizaciones</translation>
    </message>
    <message>
        <source>更新情報を取得できませんでした。</source>
        <translation>No se pudo obtener la información de actualizaciones.</translation>
    </message>
    <message>
        <source>更新確認を省略しました: {0}</source>
        <translation>Se omitió la búsqueda de actualizaciones: {0}</translation>
    </message>
    <message>
        <source>Velmoraで開く</source>
        <translation>Abrir con Velmora</translation>
    </message>
    <message>
        <source>ファイル関連付けに失敗しました。
{0}</source>
        <translation>No se pudo asociar el tipo de archivo.
{0}</translation>
    </message>
    <message>
        <source>ファイル関連付けの解除に失敗しました。
{0}</source>
        <translation>No se pudo quitar la asociación de archivos.
{0}</translation>
    </message>
    <message>
        <source>.velprjをVelmoraへ関連付けました。</source>
        <translation>.velprj ahora está asociado con Velmora.</translation>
    </message>
    <message>
        <source>.velprjのVelmora関連付けを解除しました。</source>
        <translation>Se quitó la asociación de .velprj con Velmora.</translation>
    </message>
    <message>
        <source>プロジェクトファイルの関連付け</source>
        <translation>Asociación de archivos de proyecto</translation>
    </message>
    <message>
        <source>.velprjファイルをダブルクリックでVelmoraから開けるようにしますか？

管理者権限は不要で、現在のWindowsユーザーにだけ登録されます。</source>
        <translation>¿Abrir los archivos .velprj en Velmora con doble clic?

No se necesitan permisos de administrador; solo se registra para el usuario actual.</translation>
    </message>
    <message>
        <source>確認版ではファイル関連付けを変更しません。</source>
        <translation>Una versión preliminar no cambia las asociaciones de archivos.</translation>
    </message>
    <message>
        <source>ストレージ整理</source>
        <translation>Limpieza de almacenamiento</translation>
    </message>
    <message>
        <source>ストレージの確認または整理を実行しています。</source>
        <translation>Ya se está comprobando o limpiando el almacenamiento.</translation>
    </message>
    <message>
        <source>ストレージ情報を確認できませんでした。</source>
        <translation>No se pudo obtener la información de almacenamiento.</translation>
    </message>
    <message>
        <source>不要データを安全に整理しています…</source>
        <translation>Limpiando de forma segura los datos innecesarios…</translation>
    </message>
    <message>
        <source>ストレージ使用量を確認しています…</source>
        <translation>Comprobando el uso de almacenamiento…</translation>
    </message>
    <message>
        <source>波形キャッシュ</source>
        <translation>Caché de formas de onda</translation>
    </message>
    <message>
        <source>一時キャッシュ</source>
        <translation>Caché temporal</translation>
    </message>
    <message>
        <source>セッションログ</source>
        <translation>Registros de sesión</translation>
    </message>
    <message>
        <source>{0}：{1}（{2}ファイル）{3}</source>
        <translation>{0}: {1} ({2} archivos){3}</translation>
    </message>
    <message>
        <source>（一部を確認できませんでした）</source>
        <translation> (no se pudieron comprobar algunos elementos)</translation>
    </message>
    <message>
        <source>ストレージ使用量と整理</source>
        <translation>Uso y limpieza del almacenamiento</translation>
    </message>
    <message>
        <source>Velmoraが使用している一時データの容量です。</source>
        <translation>Este es el espacio que ocupan los datos temporales de Velmora.</translation>
    </message>
    <message>
        <source>整理すると、波形キャッシュと終了済みセッションの一時データを削除し、</source>
        <translation>La limpieza elimina la caché de formas de onda y los datos temporales de las sesiones finalizadas, </translation>
    </message>
    <message>
        <source>ログは現在の回と直近10回分を残します。素材、プロジェクト、書き出したファイルは削除しません。</source>
        <translation>y conserva los registros de esta ejecución y de las 10 anteriores. Nunca se eliminan medios, proyectos ni archivos exportados.</translation>
    </message>
    <message>
        <source>不要データを整理</source>
        <translation>Limpiar datos innecesarios</translation>
    </message>
    <message>
        <source>ストレージ使用量を確認しました。</source>
        <translation>Uso de almacenamiento comprobado.</translation>
    </message>
    <message>
        <source>{0}の不要データを整理しました。</source>
        <translation>Se limpiaron {0} de datos innecesarios.</translation>
    </message>
    <message>
        <source>削除できなかった項目があります。使用中の項目は次回以降に整理できます。</source>
        <translation>Algunos elementos no se pudieron eliminar. Los elementos en uso se pueden limpiar más adelante.</translation>
    </message>
    <message>
        <source>必要になったキャッシュは自動で作り直されます。</source>
        <translation>Las cachés se vuelven a crear automáticamente cuando se necesitan.</translation>
    </message>
    <message>
        <source>ストレージの整理が完了しました。</source>
        <translation>Limpieza de almacenamiento finalizada.</translation>
    </message>
    <message>
        <source>ストレージの確認または整理を完了できませんでした。素材やプロジェクトには影響ありません。</source>
        <translation>No se pudo completar la comprobación o limpieza del almacenamiento. Los medios y proyectos no se ven afectados.</translation>
    </message>
    <message>
        <source>現在フレームを保存</source>
        <translation>Guardar fotograma actual</translation>
    </message>
    <message>
        <source>PNG画像</source>
        <translation>Imagen PNG</translation>
    </message>
    <message>
        <source>JPEG画像</source>
        <translation>Imagen JPEG</translation>
    </message>
    <message>
        <source>先に素材を読み込んでください。</source>
        <translation>Cargue primero el material.</translation>
    </message>
    <message>
        <source>現在フレームを保存できません</source>
        <translation>No se puede guardar el fotograma actual</translation>
    </message>
    <message>
        <source>素材の確認が完了するまで現在フレームを保存できません。</source>
        <translation>No se puede guardar el fotograma actual hasta que termine la comprobación del material.</translation>
    </message>
    <message>
        <source>現在フレームを合成しています…</source>
        <translation>Componiendo el fotograma actual…</translation>
    </message>
    <message>
        <source>現在フレームを保存しました: </source>
        <translation>Fotograma actual guardado: </translation>
    </message>
    <message>
        <source>現在フレームの保存に失敗</source>
        <translation>Error al guardar el fotograma actual</translation>
    </message>
    <message>
        <source>現在フレームの保存に失敗しました。</source>
        <translation>No se pudo guardar el fotograma actual.</translation>
    </message>
    <message>
        <source>FFmpegが画像用フレームを生成できませんでした。</source>
        <translation>FFmpeg no pudo generar el fotograma para la imagen.</translation>
    </message>
    <message>
        <source>画像ファイルを保存できませんでした。</source>
        <translation>No se pudo guardar el archivo de imagen.</translation>
    </message>
    <message>
        <source>バックアップファイルが大きすぎます。</source>
        <translation>El archivo de copia de seguridad es demasiado grande.</translation>
    </message>
    <message>
        <source>使用できない数値です: {0}</source>
        <translation>Número no válido: {0}</translation>
    </message>
    <message>
        <source>Velmoraのユーザープリセットバックアップではありません。</source>
        <translation>No es una copia de seguridad de ajustes de usuario de Velmora.</translation>
    </message>
    <message>
        <source>バックアップ内のプリセット件数が上限を超えています。</source>
        <translation>La copia de seguridad contiene más ajustes de los permitidos.</translation>
    </message>
    <message>
        <source>バックアップ内に壊れたプリセットがあります。</source>
        <translation>La copia de seguridad contiene un ajuste dañado.</translation>
    </message>
    <message>
        <source>保存できるプリセット件数の上限を超えています。</source>
        <translation>Hay más ajustes guardados de los permitidos.</translation>
    </message>
    <message>
        <source>壊れたユーザープリセットがあるためバックアップできません。</source>
        <translation>Un ajuste de usuario dañado impide la copia de seguridad.</translation>
    </message>
    <message>
        <source>別名のプリセットを作成できませんでした。</source>
        <translation>No se pudo crear el ajuste con otro nombre.</translation>
    </message>
    <message>
        <source>読み込み後のプリセット件数が100件を超えます。</source>
        <translation>Tras la importación habría más de 100 ajustes.</translation>
    </message>
    <message>
        <source>UTF-8として読めない文字があります。</source>
        <translation>El archivo contiene caracteres UTF-8 no válidos.</translation>
    </message>
    <message>
        <source>使用できない数値が含まれています。</source>
        <translation>Los datos contienen un número no válido.</translation>
    </message>
    <message>
        <source>ユーザープリセットのバックアップを書き出す</source>
        <translation>Exportar copia de seguridad de ajustes de usuario</translation>
    </message>
    <message>
        <source>ユーザープリセットのバックアップを読み込む</source>
        <translation>Importar copia de seguridad de ajustes de usuario</translation>
    </message>
    <message>
        <source>ユーザープリセットを読み込む</source>
        <translation>Importar ajustes de usuario</translation>
    </message>
    <message>
        <source>同じ名前のプリセットが{0}件あります。</source>
        <translation>Ya existen {0} ajustes con el mismo nombre.</translation>
    </message>
    <message>
        <source>スキップ（推奨）</source>
        <translation>Omitir (recomendado)</translation>
    </message>
    <message>
        <source>既存プリセットを上書き</source>
        <translation>Sobrescribir ajustes existentes</translation>
    </message>
    <message>
        <source>別名で追加</source>
        <translation>Añadir con otro nombre</translation>
    </message>
    <message>
        <source>バックアップを書き出せませんでした。</source>
        <translation>No se pudo exportar la copia de seguridad.</translation>
    </message>
    <message>
        <source>バックアップを書き出しました。</source>
        <translation>Se exportó la copia de seguridad.</translation>
    </message>
    <message>
        <source>バックアップを読み込めませんでした。</source>
        <translation>No se pudo leer la copia de seguridad.</translation>
    </message>
    <message>
        <source>バックアップを反映できませんでした。設定は変更していません。</source>
        <translation>No se pudo aplicar la copia de seguridad. La configuración no ha cambiado.</translation>
    </message>
    <message>
        <source>バックアップを読み込みました。</source>
        <translation>Se importó la copia de seguridad.</translation>
    </message>
    <message>
        <source>追加: {0}件</source>
        <translation>Añadidos: {0}</translation>
    </message>
    <message>
        <source>上書き: {1}件</source>
        <translation>Sobrescritos: {1}</translation>
    </message>
    <message>
        <source>別名: {2}件</source>
        <translation>Con otro nombre: {2}</translation>
    </message>
    <message>
        <source>スキップ: {3}件</source>
        <translation>Omitidos: {3}</translation>
    </message>
    <message>
        <source>書式をコピーするテキストクリップを選択してください。</source>
        <translation>Seleccione un clip de texto para copiar su formato.</translation>
    </message>
    <message>
        <source>「{0}」のテキスト書式をコピーしました。</source>
        <translation>Se copió el formato de texto de «{0}».</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraテキスト書式がありません。</source>
        <translation>No hay ningún formato de texto de Velmora para pegar.</translation>
    </message>
    <message>
        <source>書式の貼り付け先テキストを選択してください。</source>
        <translation>Seleccione los textos en los que pegar el formato.</translation>
    </message>
    <message>
        <source>選択テキストの書式はすでに同じです。</source>
        <translation>Los textos seleccionados ya tienen este formato.</translation>
    </message>
    <message>
        <source>{0}テキストクリップへ書式を貼り付け</source>
        <translation>Pegar formato en {0} clips de texto</translation>
    </message>
    <message>
        <source>（ロック中{0}件を除外）</source>
        <translation> ({0} bloqueados omitidos)</translation>
    </message>
    <message>
        <source>{0}件のテキストへ{1}を適用しました。{2}</source>
        <translation>Se aplicó {1} a {0} textos.{2}</translation>
    </message>
    <message>
        <source>書式</source>
        <translation>el formato</translation>
    </message>
    <message>
        <source>テキスト {0}件選択</source>
        <translation>{0} textos seleccionados</translation>
    </message>
    <message>
        <source>テキスト書式プリセット</source>
        <translation>Ajustes de formato de texto</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを保存</source>
        <translation>Guardar ajuste de formato de texto</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを上書き</source>
        <translation>Sobrescribir ajuste de formato de texto</translation>
    </message>
    <message>
        <source>「{0}」を現在の書式で上書きしますか？</source>
        <translation>¿Sobrescribir «{0}» con el formato actual?</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを削除</source>
        <translation>Eliminar ajuste de formato de texto</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を保存しました。</source>
        <translation>Se guardó el ajuste de formato de texto «{0}».</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を削除しました。</source>
        <translation>Se eliminó el ajuste de formato de texto «{0}».</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を適用</source>
        <translation>Aplicar ajuste de formato de texto «{0}»</translation>
    </message>
    <message>
        <source>書式プリセット「{0}」</source>
        <translation>el ajuste de formato «{0}»</translation>
    </message>
    <message>
        <source>書式プリセットにするテキストを選択してください。</source>
        <translation>Seleccione un texto para crear el ajuste de formato.</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を省略しました: {0}</source>
        <translation>Se omitió la imagen fija de alta resolución en pausa: {0}</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を無効にしました。</source>
        <translation>Imágenes fijas de alta resolución en pausa desactivadas.</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を有効にしました。</source>
        <translation>Imágenes fijas de alta resolución en pausa activadas.</translation>
    </message>
    <message>
        <source>プロキシ用エンコーダーの実機確認を待っています。</source>
        <translation>Esperando la comprobación del codificador para los proxies.</translation>
    </message>
    <message>
        <source>プロキシ生成を省略し元素材でプレビューします: {0}</source>
        <translation>Proxy omitido; vista previa desde el original: {0}</translation>
    </message>
    <message>
        <source>プレビュープロキシを準備中: </source>
        <translation>Preparando proxy de vista previa: </translation>
    </message>
    <message>
        <source>（編集・書き出しは継続できます）</source>
        <translation> (puede seguir editando y exportando)</translation>
    </message>
    <message>
        <source>プレビュープロキシ生成中 </source>
        <translation>Creando proxy de vista previa </translation>
    </message>
    <message>
        <source>プレビュープロキシの準備が完了しました。停止時に安全に切り替えます。</source>
        <translation>Proxy de vista previa listo. Se usará al detener la reproducción.</translation>
    </message>
    <message>
        <source>プレビュープロキシの準備が完了しました。書き出しには元素材を使用します。</source>
        <translation>Proxy de vista previa listo. La exportación usa siempre el original.</translation>
    </message>
    <message>
        <source>再生を優先するため、プロキシ生成を一時停止しました。停止後に続きから再開します。</source>
        <translation>Creación de proxy en pausa por la reproducción. Continuará al detenerla.</translation>
    </message>
    <message>
        <source>再生を優先するため、プロキシ生成を停止しました。停止後に再開します。</source>
        <translation>Creación de proxy detenida por la reproducción. Se reiniciará al detenerla.</translation>
    </message>
    <message>
        <source>プレビュープロキシ生成を続きから再開しました。</source>
        <translation>La creación del proxy de vista previa continúa.</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に停止しています。操作は継続できます。</source>
        <translation>Deteniendo el trabajo en segundo plano. Puede seguir trabajando.</translation>
    </message>
    <message>
        <source>Ken Burns</source>
        <translation>Efecto Ken Burns</translation>
    </message>
    <message>
        <source>クリップが短すぎるためモーションを設定できません。</source>
        <translation>El clip es demasiado corto para el movimiento.</translation>
    </message>
    <message>
        <source>既存の位置・サイズ・不透明度・回転キーフレームをプリセットで置き換えますか？</source>
        <translation>¿Reemplazar los fotogramas clave de posición, tamaño, opacidad y rotación por el ajuste?</translation>
    </message>
    <message>
        <source>Ken Burnsプリセットを適用</source>
        <translation>Aplicar ajuste Ken Burns</translation>
    </message>
    <message>
        <source>レイヤーをキャンバスにフィット</source>
        <translation>Ajustar capa al lienzo</translation>
    </message>
    <message>
        <source>書き出しプリセット</source>
        <translation>Preajuste de exportación</translation>
    </message>
    <message>
        <source>書き出しプリセットを保存</source>
        <translation>Guardar preajuste de exportación</translation>
    </message>
    <message>
        <source>書き出しプリセットを上書き</source>
        <translation>Sobrescribir preajuste de exportación</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を保存しました。</source>
        <translation>Preajuste de exportación «{0}» guardado.</translation>
    </message>
    <message>
        <source>書き出しプリセットを削除</source>
        <translation>Eliminar preajuste de exportación</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を削除しました。</source>
        <translation>Preajuste de exportación «{0}» eliminado.</translation>
    </message>
    <message>
        <source>書き出し形式を使用できません</source>
        <translation>Formato de exportación no disponible</translation>
    </message>
    <message>
        <source>このプリセットは「{0}」を使用します。</source>
        <translation>Este preajuste usa «{0}».</translation>
    </message>
    <message>
        <source>設定値とプリセットは保持されていますが、必要なFFmpeg実処理試験に合格するまで新しいプロジェクトへは適用しません。</source>
        <translation>Los valores y el preajuste se conservan, pero no se aplican hasta superar la prueba de procesamiento de FFmpeg necesaria.</translation>
    </message>
    <message>
        <source>エンコーダーを使用できません</source>
        <translation>Codificador no disponible</translation>
    </message>
    <message>
        <source>設定値とプリセットは保持されていますが、このPCで実処理試験に合格するまで適用しません。</source>
        <translation>Los valores y el preajuste se conservan, pero no se aplican hasta superar la prueba de procesamiento en este PC.</translation>
    </message>
    <message>
        <source>ユーザープリセット「{0}」</source>
        <translation>Preajuste de usuario «{0}»</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を適用しました。</source>
        <translation>Preajuste de exportación «{0}» aplicado.</translation>
    </message>
    <message>
        <source>（時間内に終わらなかった確認は後でやり直します）</source>
        <translation> (las comprobaciones que no terminaron a tiempo se repetirán)</translation>
    </message>
    <message>
        <source>（時間内に終わらなかった確認をやり直し中）</source>
        <translation> (repitiendo las comprobaciones que no terminaron a tiempo)</translation>
    </message>
    <message>
        <source>{0}の確認は時間内に終わりませんでした（{1}秒で打ち切り）。重い処理が終わってから、もう一度お試しください。</source>
        <translation>La comprobación de {0} no pudo terminar: se agotó el tiempo tras {1} s. Vuelva a intentarlo cuando terminen los procesos pesados.</translation>
    </message>
    <message>
        <source>{0}の確認に失敗しました: {1}</source>
        <translation>La comprobación de {0} falló: {1}</translation>
    </message>
    <message>
        <source>FFmpegの基本動作</source>
        <translation>el funcionamiento básico de FFmpeg</translation>
    </message>
    <message>
        <source>時間内に終わらなかったFFmpegの確認をやり直しています。終わりしだい書き出しを続けます。</source>
        <translation>Repitiendo las comprobaciones de FFmpeg que no terminaron a tiempo. La exportación continuará en cuanto terminen.</translation>
    </message>
    <message>
        <source>時間内に終わらなかったFFmpegの確認をやり直しています。しばらくお待ちください。</source>
        <translation>Repitiendo las comprobaciones de FFmpeg que no terminaron a tiempo. Espere un momento.</translation>
    </message>
    <message>
        <source>FFmpegの確認をやり直しました。</source>
        <translation>Se repitieron las comprobaciones de FFmpeg.</translation>
    </message>
    <message>
        <source>FFmpegの機能を実機確認中です。終わりしだい書き出しを続けます。</source>
        <translation>Comprobando las funciones de FFmpeg en este equipo. La exportación continuará en cuanto termine la comprobación.</translation>
    </message>
</context>
</TS>
