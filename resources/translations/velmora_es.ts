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
</context>
</TS>
