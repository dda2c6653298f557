<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name>Velmora</name>
    <message>
        <source>自動（システムの表示言語）</source>
        <translation>自动（系统显示语言）</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>言語設定</source>
        <translation>语言设置</translation>
    </message>
    <message>
        <source>選択した言語を保存できませんでした。</source>
        <translation>无法保存所选语言。</translation>
    </message>
    <message>
        <source>言語設定を保存しました。
変更はVelmoraを次回起動したときに反映されます。</source>
        <translation>已保存语言设置。
更改将在下次启动 Velmora 时生效。</translation>
    </message>
    <message>
        <source>待機中</source>
        <translation>等待中</translation>
    </message>
    <message>
        <source>待機</source>
        <translation>待处理</translation>
    </message>
    <message>
        <source>準備中</source>
        <translation>准备中</translation>
    </message>
    <message>
        <source>書き出し中 {0}%</source>
        <translation>导出中 {0}%</translation>
    </message>
    <message>
        <source>検証中</source>
        <translation>验证中</translation>
    </message>
    <message>
        <source>完了</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>失敗</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>キャンセル済み</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>範囲エラー</source>
        <translation>范围错误</translation>
    </message>
    <message>
        <source>素材確認エラー</source>
        <translation>素材检查错误</translation>
    </message>
    <message>
        <source>エンジンエラー</source>
        <translation>引擎错误</translation>
    </message>
    <message>
        <source>設定エラー</source>
        <translation>设置错误</translation>
    </message>
    <message>
        <source>0件 / hit 0%</source>
        <translation>0项 / 命中 0%</translation>
    </message>
    <message>
        <source>{0}件 / hit {1}%</source>
        <translation>{0}项 / 命中 {1}%</translation>
    </message>
    <message>
        <source>2秒ごとの軽量計測です。CPUはPC全体換算、RAMはこのアプリの常駐メモリ、Tickは50ms再生更新の平均/95%点です。</source>
        <translation>每2秒进行一次轻量测量。CPU按整台电脑换算，RAM为本应用的常驻内存，Tick为50ms播放更新的平均值/95%分位。</translation>
    </message>
    <message>
        <source>2秒計測+体感計測</source>
        <translation>2秒测量+体感测量</translation>
    </message>
    <message>
        <source>
CPUはPC全体換算。Tickは平均/95%点。性能計測は再生処理を変更しません。</source>
        <translation>
CPU按整台电脑换算。Tick为平均值/95%分位。性能测量不会改变播放处理。</translation>
    </message>
    <message>
        <source>QSVはSW / その他HW+退避</source>
        <translation>QSV用软件 / 其他硬件+回退</translation>
    </message>
    <message>
        <source>v9.6互換比較</source>
        <translation>v9.6兼容比较</translation>
    </message>
    <message>
        <source>v9.9互換全走査</source>
        <translation>v9.9兼容全扫描</translation>
    </message>
    <message>
        <source>{0}x{1} / {2}fps / GOP約1秒</source>
        <translation>{0}x{1} / {2}fps / GOP约1秒</translation>
    </message>
    <message>
        <source>{0}秒</source>
        <translation>{0} 秒</translation>
    </message>
    <message>
        <source>アクティブ窓</source>
        <translation>活动窗口</translation>
    </message>
    <message>
        <source>ソフトウェア</source>
        <translation>软件</translation>
    </message>
    <message>
        <source>仮想化</source>
        <translation>虚拟化</translation>
    </message>
    <message>
        <source>元動画</source>
        <translation>原视频</translation>
    </message>
    <message>
        <source>全クリップ比較</source>
        <translation>比较全部片段</translation>
    </message>
    <message>
        <source>差分通知</source>
        <translation>差异通知</translation>
    </message>
    <message>
        <source>性能計測: OFF</source>
        <translation>性能测量: 关闭</translation>
    </message>
    <message>
        <source>性能計測: 準備中</source>
        <translation>性能测量: 准备中</translation>
    </message>
    <message>
        <source>未取得</source>
        <translation>未获取</translation>
    </message>
    <message>
        <source>無効</source>
        <translation>无效</translation>
    </message>
    <message>
        <source>履歴またはプロジェクトの復元中は編集できません。処理完了後に再度お試しください。</source>
        <translation>正在恢复历史记录或项目，无法编辑。请在处理完成后重试。</translation>
    </message>
    <message>
        <source>Playerの安全な解放完了後に履歴を復元します…</source>
        <translation>将在播放器安全释放后恢复历史记录…</translation>
    </message>
    <message>
        <source>履歴の復元中にエラーが発生しました。</source>
        <translation>恢复历史记录时发生错误。</translation>
    </message>
    <message>
        <source>編集内容は復元前の状態に戻しました。</source>
        <translation>编辑内容已恢复到还原前的状态。</translation>
    </message>
    <message>
        <source>復元前の状態に戻せなかったため、現在の編集状態を履歴の基準にしました。</source>
        <translation>无法恢复到还原前的状态，因此已将当前编辑状态作为历史记录的基准。</translation>
    </message>
    <message>
        <source>キャンバス設定を復元しています…</source>
        <translation>正在恢复画布设置…</translation>
    </message>
    <message>
        <source>レイヤー情報を復元しています…</source>
        <translation>正在恢复图层信息…</translation>
    </message>
    <message>
        <source>タイムライン表示を再構築しています…</source>
        <translation>正在重建时间线显示…</translation>
    </message>
    <message>
        <source>プレビューを更新しています…</source>
        <translation>正在更新预览…</translation>
    </message>
    <message>
        <source>差分履歴のレイヤー構成が現在のプロジェクトと一致しません。</source>
        <translation>差异历史记录的图层构成与当前项目不一致。</translation>
    </message>
    <message>
        <source>差分履歴のトラック構成が現在のプロジェクトと一致しません。</source>
        <translation>差异历史记录的轨道构成与当前项目不一致。</translation>
    </message>
    <message>
        <source>差分履歴のレイヤーデータが不正です。</source>
        <translation>差异历史记录的图层数据无效。</translation>
    </message>
    <message>
        <source>差分履歴の追加レイヤーデータが不正です。</source>
        <translation>差异历史记录的新增图层数据无效。</translation>
    </message>
    <message>
        <source>差分履歴の削除レイヤーデータが不正です。</source>
        <translation>差异历史记录的删除图层数据无效。</translation>
    </message>
    <message>
        <source>差分履歴のトラックデータが不正です。</source>
        <translation>差异历史记录的轨道数据无效。</translation>
    </message>
    <message>
        <source>差分履歴の追加トラックデータが不正です。</source>
        <translation>差异历史记录的新增轨道数据无效。</translation>
    </message>
    <message>
        <source>差分履歴の削除トラックデータが不正です。</source>
        <translation>差异历史记录的删除轨道数据无效。</translation>
    </message>
    <message>
        <source>差分履歴のシーケンスデータが不正です。</source>
        <translation>差异历史记录的序列数据无效。</translation>
    </message>
    <message>
        <source>差分履歴の出力キューデータが不正です。</source>
        <translation>差异历史记录的导出队列数据无效。</translation>
    </message>
    <message>
        <source>差分履歴の選択範囲データが不正です。</source>
        <translation>差异历史记录的选择范围数据无效。</translation>
    </message>
    <message>
        <source>差分履歴のマーカーデータが不正です。</source>
        <translation>差异历史记录的标记数据无效。</translation>
    </message>
    <message>
        <source>差分履歴の適用後レイヤー構成が一致しません。</source>
        <translation>应用差异历史记录后的图层构成不一致。</translation>
    </message>
    <message>
        <source>差分履歴の適用後トラック構成が一致しません。</source>
        <translation>应用差异历史记录后的轨道构成不一致。</translation>
    </message>
    <message>
        <source>素材を復元しています…（{0}クリップ）</source>
        <translation>正在恢复素材…（{0} 个剪辑）</translation>
    </message>
    <message>
        <source>差分履歴のシーケンスフィールドが不正です：{0}</source>
        <translation>差异历史记录的序列字段无效：{0}</translation>
    </message>
    <message>
        <source>差分履歴の適用前シーケンス状態が一致しません：{0}</source>
        <translation>序列状态与差异历史记录不一致：{0}</translation>
    </message>
    <message>
        <source>差分履歴の対象レイヤーが見つかりません：{0}</source>
        <translation>找不到差异历史记录的目标图层：{0}</translation>
    </message>
    <message>
        <source>差分履歴で素材種別または参照先は変更できません：{0}</source>
        <translation>差异历史记录不能更改素材类型或引用目标：{0}</translation>
    </message>
    <message>
        <source>差分履歴の削除対象が見つかりません：{0}</source>
        <translation>找不到差异历史记录的删除对象：{0}</translation>
    </message>
    <message>
        <source>差分履歴の削除前状態が一致しません：{0}（{1}）</source>
        <translation>删除前的状态与差异历史记录不一致：{0}（{1}）</translation>
    </message>
    <message>
        <source>差分履歴の追加対象が不正です：{0}</source>
        <translation>差异历史记录的添加对象无效：{0}</translation>
    </message>
    <message>
        <source>差分履歴の対象トラックが見つかりません：{0}</source>
        <translation>找不到差异历史记录的目标轨道：{0}</translation>
    </message>
    <message>
        <source>差分履歴の削除前トラック状態が一致しません：{0}</source>
        <translation>删除前的轨道状态与差异历史记录不一致：{0}</translation>
    </message>
    <message>
        <source>差分履歴のクリップを復元できません：{0}</source>
        <translation>无法恢复差异历史记录的剪辑：{0}</translation>
    </message>
    <message>
        <source>差分履歴のフィールドデータが不正です：{0}/{1}</source>
        <translation>差异历史记录的字段数据无效：{0}/{1}</translation>
    </message>
    <message>
        <source>差分履歴の適用前状態が一致しません：{0}（{1}）</source>
        <translation>当前状态与差异历史记录不一致：{0}（{1}）</translation>
    </message>
    <message>
        <source>差分履歴の適用前状態が一致しません：{0}</source>
        <translation>当前状态与差异历史记录不一致：{0}</translation>
    </message>
    <message>
        <source>プロジェクトを保存しています：{0}</source>
        <translation>正在保存项目：{0}</translation>
    </message>
    <message>
        <source>プロジェクトを保存しました：{0}</source>
        <translation>项目已保存：{0}</translation>
    </message>
    <message>
        <source>保存待ちの内容を最新状態へ更新しました：{0}</source>
        <translation>待保存的内容已更新为最新状态：{0}</translation>
    </message>
    <message>
        <source>プロジェクトを保存しました（保存開始後の変更は未保存です）：{0}</source>
        <translation>项目已保存（保存开始后的更改尚未保存）：{0}</translation>
    </message>
    <message>
        <source>以前のプロジェクトの保存に失敗しました：{0} / {1}</source>
        <translation>保存之前的项目失败：{0} / {1}</translation>
    </message>
    <message>
        <source>保存エラー</source>
        <translation>保存错误</translation>
    </message>
    <message>
        <source>プロジェクト復元中</source>
        <translation>正在恢复项目</translation>
    </message>
    <message>
        <source>プロジェクトの復元が完了してから保存してください。</source>
        <translation>请在项目恢复完成后再保存。</translation>
    </message>
    <message>
        <source>プロジェクト保存</source>
        <translation>保存项目</translation>
    </message>
    <message>
        <source>先にシーケンスを作成してください。</source>
        <translation>请先创建序列。</translation>
    </message>
    <message>
        <source>現在の保存処理が完了してから、もう一度操作してください。</source>
        <translation>请在当前保存完成后再操作一次。</translation>
    </message>
    <message>
        <source>プロジェクトを保存</source>
        <translation>保存项目</translation>
    </message>
    <message>
        <source>自動保存に失敗しました: {0}</source>
        <translation>自动保存失败：{0}</translation>
    </message>
    <message>
        <source>編集内容を自動保存しました。</source>
        <translation>已自动保存编辑内容。</translation>
    </message>
    <message>
        <source>未保存の変更</source>
        <translation>未保存的更改</translation>
    </message>
    <message>
        <source>変更が保存されていません。現在のプロジェクトを保存しますか？</source>
        <translation>更改尚未保存。要保存当前项目吗？</translation>
    </message>
    <message>
        <source>保存せずに{0}と、現在の変更はプロジェクトファイルへ反映されません。</source>
        <translation>如果不保存就{0}，当前的更改不会写入项目文件。</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>存储</translation>
    </message>
    <message>
        <source>保存せず続行</source>
        <translation>不保存并继续</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>別のプロジェクトを開く</source>
        <translation>打开其他项目</translation>
    </message>
    <message>
        <source>新規プロジェクトを作成する</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <source>素材解析中</source>
        <translation>正在分析素材</translation>
    </message>
    <message>
        <source>現在の素材解析が完了してから新規プロジェクトを作成してください。</source>
        <translation>请在当前素材分析完成后再新建项目。</translation>
    </message>
    <message>
        <source>現在の素材解析が完了してからプロジェクトを開いてください。</source>
        <translation>请在当前素材分析完成后再打开项目。</translation>
    </message>
    <message>
        <source>プロジェクトを開く</source>
        <translation>打开项目</translation>
    </message>
    <message>
        <source>プロジェクト読込エラー</source>
        <translation>项目读取错误</translation>
    </message>
    <message>
        <source>この版は .velprj プロジェクトのみ開けます。旧 .velmora / .nvproj 形式との互換性はありません。</source>
        <translation>此版本只能打开 .velprj 项目，与旧的 .velmora / .nvproj 格式不兼容。</translation>
    </message>
    <message>
        <source>別の動画を解析中です。完了後に再度開いてください。</source>
        <translation>正在分析其他视频。完成后请重新打开。</translation>
    </message>
    <message>
        <source>素材解析の完了後に再度開いてください。</source>
        <translation>请在素材分析完成后重新打开。</translation>
    </message>
    <message>
        <source>別のプロジェクトを復元中です。完了後に再度開いてください。</source>
        <translation>正在恢复其他项目。完成后请重新打开。</translation>
    </message>
    <message>
        <source>プロジェクトの読み込みを開始できませんでした。</source>
        <translation>无法开始读取项目。</translation>
    </message>
    <message>
        <source>基準素材を解析できませんでした。</source>
        <translation>无法分析基准素材。</translation>
    </message>
    <message>
        <source>保存済みの編集状態も復元できませんでした。</source>
        <translation>也无法恢复已保存的编辑状态。</translation>
    </message>
    <message>
        <source>基準素材を読み込めないため、保存済みの編集状態をオフラインで復元します…</source>
        <translation>无法读取基准素材，将以离线方式恢复已保存的编辑状态…</translation>
    </message>
    <message>
        <source>独立シーケンスを復元しています…</source>
        <translation>正在恢复独立序列…</translation>
    </message>
    <message>
        <source>オフライン素材を保持したままプロジェクトを復元しています…</source>
        <translation>正在保留离线素材并恢复项目…</translation>
    </message>
    <message>
        <source>自動保存された編集内容を復元しました。</source>
        <translation>已恢复自动保存的编辑内容。</translation>
    </message>
    <message>
        <source>プロジェクトを読み込みました：{0}</source>
        <translation>已读取项目：{0}</translation>
    </message>
    <message>
        <source>元の編集状態の画面復元にも失敗しました: {0}</source>
        <translation>在界面上恢复原来的编辑状态也失败了：{0}</translation>
    </message>
    <message>
        <source>直前のプロジェクトと自動保存ファイルは変更していません。</source>
        <translation>之前的项目和自动保存文件均未更改。</translation>
    </message>
    <message>
        <source>編集内容の復旧</source>
        <translation>恢复编辑内容</translation>
    </message>
    <message>
        <source>前回、正常終了前に保存された編集内容が見つかりました。</source>
        <translation>发现了上次未正常退出前保存的编辑内容。</translation>
    </message>
    <message>
        <source>自動保存日時: {0}</source>
        <translation>自动保存时间：{0}</translation>
    </message>
    <message>
        <source>プロジェクト: {1}</source>
        <translation>项目：{1}</translation>
    </message>
    <message>
        <source>基準素材: {2}</source>
        <translation>基准素材：{2}</translation>
    </message>
    <message>
        <source>この内容を復旧しますか？</source>
        <translation>要恢复这些内容吗？</translation>
    </message>
    <message>
        <source>「いいえ」を選ぶと、この復旧データは破棄されます。</source>
        <translation>选择“否”将丢弃此恢复数据。</translation>
    </message>
    <message>
        <source>未保存のプロジェクト</source>
        <translation>未保存的项目</translation>
    </message>
    <message>
        <source>画像シーケンス</source>
        <translation>图像序列</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>旧プロジェクト形式</source>
        <translation>旧项目格式</translation>
    </message>
    <message>
        <source>この版では旧 .velmora / .nvproj プロジェクトを開けません。</source>
        <translation>此版本无法打开旧的 .velmora / .nvproj 项目。</translation>
    </message>
    <message>
        <source>新しい .velprj 形式でプロジェクトを作成してください。</source>
        <translation>请以新的 .velprj 格式创建项目。</translation>
    </message>
    <message>
        <source>ファイルがUTF-8のテキストではありません。</source>
        <translation>文件不是 UTF-8 文本。</translation>
    </message>
    <message>
        <source>JSONを読み取れません: {0}</source>
        <translation>无法读取 JSON：{0}</translation>
    </message>
    <message>
        <source>プロジェクトのルートがオブジェクトではありません。</source>
        <translation>项目根节点不是对象。</translation>
    </message>
    <message>
        <source>対応していないプロジェクト形式です。</source>
        <translation>不支持的项目格式。</translation>
    </message>
    <message>
        <source>対応していないプロジェクトバージョンです: {0}。この版は新しい .velprj / version {1} のみ開けます。</source>
        <translation>不支持的项目版本：{0}。此版本只能打开新的 .velprj / version {1}。</translation>
    </message>
    <message>
        <source>プロジェクトのsnapshotが不正です。</source>
        <translation>项目的 snapshot 无效。</translation>
    </message>
    <message>
        <source>tracksまたはlayersが配列ではありません。</source>
        <translation>tracks 或 layers 不是数组。</translation>
    </message>
    <message>
        <source>プロジェクト要素数が安全上限を超えています。</source>
        <translation>项目元素数超过了安全上限。</translation>
    </message>
    <message>
        <source>{0}が整数ではありません。</source>
        <translation>{0}不是整数。</translation>
    </message>
    <message>
        <source>{0}が数値ではありません。</source>
        <translation>{0}不是数值。</translation>
    </message>
    <message>
        <source>{0}が有限の数値ではありません。</source>
        <translation>{0}不是有限数值。</translation>
    </message>
    <message>
        <source>トラック {0} の形式が不正です。</source>
        <translation>轨道 {0} 的格式无效。</translation>
    </message>
    <message>
        <source>トラックIDが文字列ではありません: {0}</source>
        <translation>轨道 ID 不是字符串：{0}</translation>
    </message>
    <message>
        <source>トラック名が文字列ではありません: {0}</source>
        <translation>轨道名称不是字符串：{0}</translation>
    </message>
    <message>
        <source>トラックIDが空または重複しています: {0}</source>
        <translation>轨道 ID 为空或重复：{0}</translation>
    </message>
    <message>
        <source>トラック設定が真偽値ではありません: {0}/{1}</source>
        <translation>轨道设置不是布尔值：{0}/{1}</translation>
    </message>
    <message>
        <source>トラック設定が不正です: {0}</source>
        <translation>轨道设置无效：{0}</translation>
    </message>
    <message>
        <source>クリップ {0} の形式が不正です。</source>
        <translation>剪辑 {0} 的格式无效。</translation>
    </message>
    <message>
        <source>クリップIDが文字列ではありません: {0}</source>
        <translation>剪辑 ID 不是字符串：{0}</translation>
    </message>
    <message>
        <source>クリップ設定が文字列ではありません: {0}/{1}</source>
        <translation>剪辑设置不是字符串：{0}/{1}</translation>
    </message>
    <message>
        <source>素材パスが文字列ではありません: {0}</source>
        <translation>素材路径不是字符串：{0}</translation>
    </message>
    <message>
        <source>クリップIDが空または重複しています: {0}</source>
        <translation>剪辑 ID 为空或重复：{0}</translation>
    </message>
    <message>
        <source>未対応のクリップ種類です: {0}/{1}</source>
        <translation>不支持的剪辑类型：{0}/{1}</translation>
    </message>
    <message>
        <source>クリップの時間範囲が不正です: {0}</source>
        <translation>剪辑的时间范围无效：{0}</translation>
    </message>
    <message>
        <source>存在しないトラックを参照しています: {0}/{1}</source>
        <translation>引用了不存在的轨道：{0}/{1}</translation>
    </message>
    <message>
        <source>素材パスがありません: {0}</source>
        <translation>缺少素材路径：{0}</translation>
    </message>
    <message>
        <source>キャンバス設定が不正です。</source>
        <translation>画布设置无效。</translation>
    </message>
    <message>
        <source>キャンバス色が文字列ではありません。</source>
        <translation>画布颜色不是字符串。</translation>
    </message>
    <message>
        <source>キャンバスサイズが安全範囲外です: {0}x{1}</source>
        <translation>画布尺寸超出安全范围：{0}x{1}</translation>
    </message>
    <message>
        <source>シーケンス設定が不正です。</source>
        <translation>序列设置无效。</translation>
    </message>
    <message>
        <source>シーケンスfps分子が不正です。</source>
        <translation>序列 fps 分子无效。</translation>
    </message>
    <message>
        <source>シーケンスfps分母が不正です。</source>
        <translation>序列 fps 分母无效。</translation>
    </message>
    <message>
        <source>シーケンス設定/{0}が文字列ではありません。</source>
        <translation>序列设置/{0}不是字符串。</translation>
    </message>
    <message>
        <source>選択レイヤー一覧が配列ではありません。</source>
        <translation>所选图层列表不是数组。</translation>
    </message>
    <message>
        <source>選択レイヤーIDが文字列ではありません。</source>
        <translation>所选图层 ID 不是字符串。</translation>
    </message>
    <message>
        <source>選択レイヤーIDが不正です。</source>
        <translation>所选图层 ID 无效。</translation>
    </message>
    <message>
        <source>マーカー一覧が配列ではありません。</source>
        <translation>标记列表不是数组。</translation>
    </message>
    <message>
        <source>マーカー一覧の形式または件数が不正です。</source>
        <translation>标记列表的格式或数量无效。</translation>
    </message>
    <message>
        <source>キーフレーム形式が不正です: {0}</source>
        <translation>关键帧格式无效：{0}</translation>
    </message>
    <message>
        <source>キーフレーム数が安全上限を超えています: {0}</source>
        <translation>关键帧数量超过安全上限：{0}</translation>
    </message>
    <message>
        <source>キーフレーム要素の形式が不正です: {0}</source>
        <translation>关键帧元素格式无效：{0}</translation>
    </message>
    <message>
        <source>クリップ設定が不正です: {0}</source>
        <translation>剪辑设置无效：{0}</translation>
    </message>
    <message>
        <source>書き出しキューの形式または件数が不正です。</source>
        <translation>导出队列的格式或数量无效。</translation>
    </message>
    <message>
        <source>書き出しキューの数値が不正です。</source>
        <translation>导出队列中的数值无效。</translation>
    </message>
    <message>
        <source>保存範囲の形式または件数が不正です。</source>
        <translation>保留范围的格式或数量无效。</translation>
    </message>
    <message>
        <source>保存範囲の数値が不正です。</source>
        <translation>保留范围中的数值无效。</translation>
    </message>
    <message>
        <source>書き出し設定が不正です。</source>
        <translation>导出设置无效。</translation>
    </message>
    <message>
        <source>書き出し設定の数値が不正です。</source>
        <translation>导出设置中的数值无效。</translation>
    </message>
    <message>
        <source>画面状態の設定が不正です。</source>
        <translation>界面状态设置无效。</translation>
    </message>
    <message>
        <source>トラック高さの設定が不正です。</source>
        <translation>轨道高度设置无效。</translation>
    </message>
    <message>
        <source>トラック高さの数値が不正です。</source>
        <translation>轨道高度数值无效。</translation>
    </message>
    <message>
        <source>ターゲットトラックIDが文字列ではありません。</source>
        <translation>目标轨道 ID 不是字符串。</translation>
    </message>
    <message>
        <source>フレーム時刻は HH:MM:SS:FF または HH:MM:SS;FF で入力してください。</source>
        <translation>请按 HH:MM:SS:FF 或 HH:MM:SS;FF 格式输入帧时间。</translation>
    </message>
    <message>
        <source>タイムコードの分・秒・フレーム値が範囲外です。</source>
        <translation>时间码的分、秒或帧值超出范围。</translation>
    </message>
    <message>
        <source>処理を中止しました。</source>
        <translation>已中止处理。</translation>
    </message>
    <message>
        <source>ffprobeの実行に失敗しました。</source>
        <translation>无法运行 ffprobe。</translation>
    </message>
    <message>
        <source>素材情報を読み取れませんでした。</source>
        <translation>无法读取素材信息。</translation>
    </message>
    <message>
        <source>映像ストリームが見つかりません。</source>
        <translation>未找到视频流。</translation>
    </message>
    <message>
        <source>音声ストリームが見つかりません。</source>
        <translation>未找到音频流。</translation>
    </message>
    <message>
        <source>素材の長さを取得できませんでした。ファイルをパソコンに保存してから、正常に再生できることを確認し、もう一度追加してください。</source>
        <translation>无法获取素材的时长。请将文件保存到电脑上，确认能正常播放后再次添加。</translation>
    </message>
    <message>
        <source>素材の読み込みに時間がかかっています。
オンラインの素材はダウンロードに時間がかかる場合があります。</source>
        <translation>素材加载耗时较长。
在线素材的下载可能需要一些时间。</translation>
    </message>
    <message>
        <source>素材の読み込みが時間内に完了しませんでした。オンラインの素材は「オフラインで使用可能」にするか、パソコンにコピーしてから、もう一度追加してください。</source>
        <translation>素材未能在规定时间内加载完成。请将在线素材设为“可脱机使用”或复制到电脑后再次添加。</translation>
    </message>
    <message>
        <source>通常のファイルではないため、素材として読み込めません。</source>
        <translation>这不是普通文件，无法作为素材加载。</translation>
    </message>
    <message>
        <source>時刻を入力してください。</source>
        <translation>请输入时间。</translation>
    </message>
    <message>
        <source>時刻は 00:00:00.000 の形式で入力してください。</source>
        <translation>请按 00:00:00.000 格式输入时间。</translation>
    </message>
    <message>
        <source>時刻には0以上の値を指定してください。</source>
        <translation>时间必须大于或等于 0。</translation>
    </message>
    <message>
        <source>分は0～59の範囲で入力してください。</source>
        <translation>分钟请输入 0～59 之间的值。</translation>
    </message>
    <message>
        <source>秒は0～59.999の範囲で入力してください。</source>
        <translation>秒请输入 0～59.999 之间的值。</translation>
    </message>
    <message>
        <source>ファイル関連付けはWindowsでのみ利用できます。</source>
        <translation>文件关联仅在 Windows 上可用。</translation>
    </message>
    <message>
        <source>履歴またはプロジェクトの復元完了後に、もう一度終了してください。</source>
        <translation>请在历史记录或项目恢复完成后再次退出。</translation>
    </message>
    <message>
        <source>保存せず終了</source>
        <translation>不保存并退出</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に終了しています…</source>
        <translation>正在安全结束后台处理…</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に終了しています… {0}件 / {1}秒</source>
        <translation>正在安全结束后台处理… {0} 项 / {1} 秒</translation>
    </message>
    <message>
        <source>FFmpegが見つかりません</source>
        <translation>未找到 FFmpeg</translation>
    </message>
    <message>
        <source>変更が保存されていません。プロジェクトファイルを保存しますか？</source>
        <translation>更改尚未保存。要保存项目文件吗？</translation>
    </message>
    <message>
        <source>保存せずに終了すると、今回の変更はプロジェクトファイルには反映されません。</source>
        <translation>如果不保存就退出，本次更改将不会写入项目文件。</translation>
    </message>
    <message>
        <source>検索パス（PATH）上に ffmpeg と ffprobe の両方を含むフォルダがありません。</source>
        <translation>搜索路径（PATH）中没有同时包含 ffmpeg 和 ffprobe 的文件夹。</translation>
    </message>
    <message>
        <source>program フォルダの FFmpeg に ffmpeg と ffprobe の両方がそろっていません。</source>
        <translation>program 文件夹中的 FFmpeg 未同时包含 ffmpeg 和 ffprobe。</translation>
    </message>
    <message>
        <source>program フォルダに配置してください。</source>
        <translation>请将其放在 program 文件夹中。</translation>
    </message>
    <message>
        <source>タイムライン長: {0}</source>
        <translation>时间线长度：{0}</translation>
    </message>
    <message>
        <source>バージョン: {0} | プレビュー描画: {1} | プロキシ: {2} | 先読み: {3} | 再生処理: {4} | QML同期: {5} | タイムライン: {6} | 性能計測: {7} | 書き出しデコード: {8}</source>
        <translation>版本: {0} | 预览绘制: {1} | 代理: {2} | 预读: {3} | 播放处理: {4} | QML同步: {5} | 时间线: {6} | 性能测量: {7} | 导出解码: {8}</translation>
    </message>
    <message>
        <source>バージョン: {0} | プレビュー描画: {1} | プロキシ: {2} | 先読み: {3} | 再生処理: {4} | QML同期: {5} | </source>
        <translation>版本: {0} | 预览绘制: {1} | 代理: {2} | 预读: {3} | 播放处理: {4} | QML同步: {5} | </translation>
    </message>
    <message>
        <source>タイムライン: {6} | 性能計測: {7} | 書き出しデコード: {8}</source>
        <translation>时间线: {6} | 性能测量: {7} | 导出解码: {8}</translation>
    </message>
    <message>
        <source>左右へドラッグして数値を変更します。Shift=微調整、Ctrl=大きく変更。右側の数値欄では従来どおり直接入力できます。</source>
        <translation>左右拖动以更改数值。Shift=微调，Ctrl=大幅调整。仍可在右侧数值框中直接输入。</translation>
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
        <translation>3840×2160（16:9，4K UHD）</translation>
    </message>
    <message>
        <source>1080×1920（9:16・縦動画）</source>
        <translation>1080×1920（9:16，竖屏视频）</translation>
    </message>
    <message>
        <source>2160×3840（9:16・4K縦動画）</source>
        <translation>2160×3840（9:16，4K 竖屏视频）</translation>
    </message>
    <message>
        <source>720×1280（9:16・軽量）</source>
        <translation>720×1280（9:16，轻量）</translation>
    </message>
    <message>
        <source>1080×1080（正方形）</source>
        <translation>1080×1080（方形）</translation>
    </message>
    <message>
        <source>854×480（軽量）</source>
        <translation>854×480（轻量）</translation>
    </message>
    <message>
        <source>自動（推奨）</source>
        <translation>自动（推荐）</translation>
    </message>
    <message>
        <source>高精度（最大4クリップ）</source>
        <translation>高精度（最多 4 个剪辑）</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>标准</translation>
    </message>
    <message>
        <source>オフ</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>シーケンス設定を変更：{0}×{1} / {2} {3} / 音声同期精度 {4}</source>
        <translation>更改序列设置：{0}×{1} / {2} {3} / 音频同步精度 {4}</translation>
    </message>
    <message>
        <source>標準レイアウト</source>
        <translation>标准布局</translation>
    </message>
    <message>
        <source>縦動画用レイアウト</source>
        <translation>竖屏视频布局</translation>
    </message>
    <message>
        <source>縦動画用</source>
        <translation>竖屏</translation>
    </message>
    <message>
        <source>詳細設定用レイアウト</source>
        <translation>详细设置布局</translation>
    </message>
    <message>
        <source>詳細設定用</source>
        <translation>详细设置</translation>
    </message>
    <message>
        <source>エフェクト</source>
        <translation>效果</translation>
    </message>
    <message>
        <source>シーケンス</source>
        <translation>序列</translation>
    </message>
    <message>
        <source>レイヤー</source>
        <translation>图层</translation>
    </message>
    <message>
        <source>テキスト</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>キュー</source>
        <translation>队列</translation>
    </message>
    <message>
        <source>超軽量プロキシ（480×270 / 15fps）</source>
        <translation>超轻量代理（480×270 / 15fps）</translation>
    </message>
    <message>
        <source>軽量プロキシ（640×360 / 20fps）</source>
        <translation>轻量代理（640×360 / 20fps）</translation>
    </message>
    <message>
        <source>標準プロキシ（960×540 / 24fps）</source>
        <translation>标准代理（960×540 / 24fps）</translation>
    </message>
    <message>
        <source>100%（全体表示）</source>
        <translation>100%（全部显示）</translation>
    </message>
    <message>
        <source>全体</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>{0}倍</source>
        <translation>{0} 倍</translation>
    </message>
    <message>
        <source>プロジェクト名未設定</source>
        <translation>未命名项目</translation>
    </message>
    <message>
        <source>中央をドラッグ：表示位置を移動／両端をドラッグ：再生ヘッド中心で拡大縮小／ホイール：段階ズーム</source>
        <translation>拖动中间：移动显示位置／拖动两端：以播放头为中心缩放／滚轮：分级缩放</translation>
    </message>
    <message>
        <source>ワークスペースレイアウトを切り替えます。</source>
        <translation>切换工作区布局。</translation>
    </message>
    <message>
        <source>設定パネルを非表示</source>
        <translation>隐藏设置面板</translation>
    </message>
    <message>
        <source>設定パネルに表示する内容を選択します。</source>
        <translation>选择设置面板显示的内容。</translation>
    </message>
    <message>
        <source>設定パネルの表示内容</source>
        <translation>设置面板内容</translation>
    </message>
    <message>
        <source>書き出し</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>書き出し設定を開く</source>
        <translation>打开导出设置</translation>
    </message>
    <message>
        <source>現在のレイアウトを初期化</source>
        <translation>重置当前布局</translation>
    </message>
    <message>
        <source>素材を読み込んで編集を始めます</source>
        <translation>导入素材开始编辑</translation>
    </message>
    <message>
        <source>動画または画像をこの画面へドラッグ＆ドロップするか、下のボタンから読み込んでください。
画像だけの場合は1920×1080・30fps NDFのシーケンスを自動作成します。</source>
        <translation>将视频或图像拖放到此处，或使用下方按钮导入。
仅有图像时将自动创建 1920×1080、30fps NDF 的序列。</translation>
    </message>
    <message>
        <source>動画・画像を読み込む</source>
        <translation>导入视频或图像</translation>
    </message>
    <message>
        <source>最近使ったプロジェクト</source>
        <translation>最近的项目</translation>
    </message>
    <message>
        <source>5秒戻る</source>
        <translation>后退 5 秒</translation>
    </message>
    <message>
        <source>1フレーム戻る（←）</source>
        <translation>后退一帧（←）</translation>
    </message>
    <message>
        <source>再生／一時停止（Space）</source>
        <translation>播放／暂停（空格）</translation>
    </message>
    <message>
        <source>1フレーム進む（→）</source>
        <translation>前进一帧（→）</translation>
    </message>
    <message>
        <source>5秒進む</source>
        <translation>前进 5 秒</translation>
    </message>
    <message>
        <source>現在の再生時間です。クリックして直接入力し、Enterで移動します。
通常の入力欄と同様にCtrl+C／Ctrl+Vでコピー・貼り付けできます。</source>
        <translation>当前播放时间。点击后直接输入，按 Enter 跳转。
与普通输入框一样可用 Ctrl+C／Ctrl+V 复制粘贴。</translation>
    </message>
    <message>
        <source>タイムライン全体の長さです。ドラッグしてコピーできます。</source>
        <translation>整个时间线的长度。可拖动选择复制。</translation>
    </message>
    <message>
        <source>一時的なプレビュー再生速度です。Lで速く、Jで遅くします。停止すると1倍へ戻ります。</source>
        <translation>临时预览播放速度。按 L 加快，按 J 减慢。停止后恢复为 1 倍。</translation>
    </message>
    <message>
        <source>現在のフレームを画像として保存（Ctrl+Shift+E）</source>
        <translation>将当前帧保存为图像（Ctrl+Shift+E）</translation>
    </message>
    <message>
        <source>超軽量：起動時の既定値・低スペックPC向け
軽量：動きの確認を少し滑らかにしたい場合
標準：細部を確認しながら編集
元動画：最終画質確認向け（高負荷）

プロキシはプレビュー専用で、書き出しには常に元素材を使用します。</source>
        <translation>超轻量：启动时的默认值，适合低配置电脑
轻量：希望运动检查更流畅一些时
标准：边检查细节边编辑
原始视频：用于最终画质检查（高负载）

代理仅用于预览，导出始终使用原始素材。</translation>
    </message>
    <message>
        <source>プレビューの表示倍率です。書き出しサイズには影響しません。
Ctrl+ホイールでも変更できます。200%以上では中ボタンドラッグで表示位置を移動できます。</source>
        <translation>预览的显示倍率，不影响导出尺寸。
也可用 Ctrl+滚轮更改。200% 及以上时可用中键拖动移动显示位置。</translation>
    </message>
    <message>
        <source>停止中は高精細</source>
        <translation>停止时高清</translation>
    </message>
    <message>
        <source>再生中は選択中のプロキシを使用し、停止・シーク完了後だけ元素材から静止画を表示します。
音声同期と書き出しには影響しません。低スペックPC向けに静止画生成は1件ずつ処理します。</source>
        <translation>播放时使用所选代理，仅在停止或定位完成后显示原始素材的静止画面。
不影响音频同步和导出。为适应低配置电脑，静止画面逐个生成。</translation>
    </message>
    <message>
        <source>プレビュー設定</source>
        <translation>预览设置</translation>
    </message>
    <message>
        <source>品質</source>
        <translation>质量</translation>
    </message>
    <message>
        <source>表示倍率</source>
        <translation>显示倍率</translation>
    </message>
    <message>
        <source>選択したクリップ上端の黄色ハンドルを左右へドラッグすると、映像・音声のフェード時間を調整できます。</source>
        <translation>左右拖动所选剪辑顶部的黄色手柄，可调整视频和音频的淡入淡出时间。</translation>
    </message>
    <message>
        <source>選択ツール（V）</source>
        <translation>选择工具（V）</translation>
    </message>
    <message>
        <source>カットツール（C）
長押し：通常カット／全レイヤーカットを選択</source>
        <translation>剪切工具（C）
长按：选择普通剪切／全图层剪切</translation>
    </message>
    <message>
        <source>カットツール</source>
        <translation>剪切工具</translation>
    </message>
    <message>
        <source>全レイヤーカットツール</source>
        <translation>全图层剪切工具</translation>
    </message>
    <message>
        <source>空レイヤーを追加</source>
        <translation>添加空图层</translation>
    </message>
    <message>
        <source>前のマーカーへ移動</source>
        <translation>跳到上一个标记</translation>
    </message>
    <message>
        <source>現在位置へマーカーを追加（M）</source>
        <translation>在当前位置添加标记（M）</translation>
    </message>
    <message>
        <source>次のマーカーへ移動</source>
        <translation>跳到下一个标记</translation>
    </message>
    <message>
        <source>開始点を設定（I）
長押し：I／O設定・全体選択</source>
        <translation>设置入点（I）
长按：设置入点／出点或全选</translation>
    </message>
    <message>
        <source>開始点を設定（I）</source>
        <translation>设置入点（I）</translation>
    </message>
    <message>
        <source>終了点を設定（O）</source>
        <translation>设置出点（O）</translation>
    </message>
    <message>
        <source>タイムライン全体を選択</source>
        <translation>选择整个时间线</translation>
    </message>
    <message>
        <source>選択範囲をキューに追加</source>
        <translation>将所选范围加入队列</translation>
    </message>
    <message>
        <source>現在位置へキーフレームを追加／更新
長押し：変形／音量を選択</source>
        <translation>在当前位置添加／更新关键帧
长按：选择变换／音量</translation>
    </message>
    <message>
        <source>変形キーフレームを追加／更新</source>
        <translation>添加／更新变换关键帧</translation>
    </message>
    <message>
        <source>音量キーフレームを追加／更新</source>
        <translation>添加／更新音量关键帧</translation>
    </message>
    <message>
        <source>現在位置のキーフレームを削除
長押し：変形／音量を選択</source>
        <translation>删除当前位置的关键帧
长按：选择变换／音量</translation>
    </message>
    <message>
        <source>現在位置の変形キーフレームを削除</source>
        <translation>删除当前位置的变换关键帧</translation>
    </message>
    <message>
        <source>現在位置の音量キーフレームを削除</source>
        <translation>删除当前位置的音量关键帧</translation>
    </message>
    <message>
        <source>元に戻す（Ctrl+Z）</source>
        <translation>撤销（Ctrl+Z）</translation>
    </message>
    <message>
        <source>やり直す（Ctrl+Y / Ctrl+Shift+Z）</source>
        <translation>重做（Ctrl+Y / Ctrl+Shift+Z）</translation>
    </message>
    <message>
        <source>スナップ：クリップ端へ吸着します。Altを押している間は一時解除します。</source>
        <translation>吸附：吸附到剪辑边缘。按住 Alt 时暂时解除。</translation>
    </message>
    <message>
        <source>シーケンス設定を表示</source>
        <translation>显示序列设置</translation>
    </message>
    <message>
        <source>タイムライン設定</source>
        <translation>时间线设置</translation>
    </message>
    <message>
        <source>音声波形の表示振幅だけを変更します。</source>
        <translation>仅更改音频波形的显示振幅。</translation>
    </message>
    <message>
        <source>波形</source>
        <translation>波形显示</translation>
    </message>
    <message>
        <source>空白右クリックでリップル削除</source>
        <translation>右键单击空白处进行波纹删除</translation>
    </message>
    <message>
        <source>拡大中のタイムライン表示範囲を左右へ移動します。
ハンドル幅は高倍率でも差が分かるよう対数圧縮して表示します。</source>
        <translation>左右移动放大时的时间线显示范围。
手柄宽度经过压缩显示，高倍率时也能看出差别。</translation>
    </message>
    <message>
        <source>動画を読み込んでください。</source>
        <translation>请导入视频。</translation>
    </message>
    <message>
        <source>書き出し設定</source>
        <translation>导出设置</translation>
    </message>
    <message>
        <source>ワークスペース：{0}</source>
        <translation>工作区：{0}</translation>
    </message>
    <message>
        <source>設定パネルを表示</source>
        <translation>显示设置面板</translation>
    </message>
    <message>
        <source>設定パネルを表示すると内容を選択できます。</source>
        <translation>显示设置面板后即可选择内容。</translation>
    </message>
    <message>
        <source>現在時間（総時間は狭幅表示のため省略中）です。直接入力してEnterで移動できます。</source>
        <translation>当前时间（因窄幅显示已省略总时长）。可直接输入并按 Enter 跳转。</translation>
    </message>
    <message>
        <source>基準動画を使用しない独立シーケンス</source>
        <translation>不使用参考视频的独立序列</translation>
    </message>
    <message>
        <source>プリセット</source>
        <translation>预设</translation>
    </message>
    <message>
        <source>解像度、FPS、タイムコード、背景色、静止画の既定時間をまとめて保存します。</source>
        <translation>一并保存分辨率、FPS、时间码、背景色和静止图像默认时长。</translation>
    </message>
    <message>
        <source>適用</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>背景颜色</translation>
    </message>
    <message>
        <source>変更時にレイヤーも比率調整</source>
        <translation>更改时按比例调整图层</translation>
    </message>
    <message>
        <source>移動時にキャンバス枠・中央へスナップ</source>
        <translation>移动时吸附到画布边缘和中心</translation>
    </message>
    <message>
        <source>キャンバス</source>
        <translation>画布</translation>
    </message>
    <message>
        <source>タイムコード、1フレーム移動、書き出し合成の基準FPSです。</source>
        <translation>时间码、单帧移动和导出合成的基准 FPS。</translation>
    </message>
    <message>
        <source>変更は下部の『シーケンスを適用』を押すまで反映されません。</source>
        <translation>更改需按下方的“应用序列”后才会生效。</translation>
    </message>
    <message>
        <source>フレームレート</source>
        <translation>帧率</translation>
    </message>
    <message>
        <source>DFは29.97fps／59.94fpsのみ選択できます。映像フレームは削除しません。</source>
        <translation>DF 仅可用于 29.97fps／59.94fps，不会删除视频帧。</translation>
    </message>
    <message>
        <source>表示方式</source>
        <translation>显示方式</translation>
    </message>
    <message>
        <source>DFはフレーム番号表示だけを調整します。実際の映像フレーム数は変わりません。</source>
        <translation>DF 仅调整帧编号显示，实际视频帧数不变。</translation>
    </message>
    <message>
        <source>タイムコード</source>
        <translation>时间码</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> 秒钟</translation>
    </message>
    <message>
        <source>これから追加する画像クリップだけに使用します。既存クリップの長さは変わりません。</source>
        <translation>仅用于此后添加的图像剪辑，现有剪辑的长度不变。</translation>
    </message>
    <message>
        <source>既定の表示時間</source>
        <translation>默认显示时长</translation>
    </message>
    <message>
        <source>変更は新しく追加する画像にだけ適用されます。</source>
        <translation>更改仅适用于新添加的图像。</translation>
    </message>
    <message>
        <source>静止画</source>
        <translation>静止图像</translation>
    </message>
    <message>
        <source>音声同期精度</source>
        <translation>音频同步精度</translation>
    </message>
    <message>
        <source>同じ音声を含むクリップのプレビュー再生位置を合わせます。
クリップの配置や書き出しは変更しません。
高精度は音声マスターを含め最大4クリップまでです。</source>
        <translation>对包含相同音频的剪辑对齐预览播放位置。
不会更改剪辑位置或导出。
高精度最多支持包括音频主轨在内的 4 个剪辑。</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>変更はまだ適用されていません</source>
        <translation>更改尚未应用</translation>
    </message>
    <message>
        <source>シーケンスを適用</source>
        <translation>应用序列</translation>
    </message>
    <message>
        <source>背景色：{0}</source>
        <translation>背景颜色：{0}</translation>
    </message>
    <message>
        <source>DFは29.97fpsまたは59.94fpsでのみ使用できます。NDFへ戻しました。</source>
        <translation>DF 仅可用于 29.97fps 或 59.94fps，已恢复为 NDF。</translation>
    </message>
    <message>
        <source>シーケンス設定を変更</source>
        <translation>更改序列设置</translation>
    </message>
    <message>
        <source>シーケンスのFPSまたはタイムコード方式を変更しますか？

タイムコード表示とフレーム境界が変わる場合があります。</source>
        <translation>要更改序列的 FPS 或时间码方式吗？

时间码显示和帧边界可能会改变。</translation>
    </message>
    <message>
        <source>シーケンス設定を適用しました。</source>
        <translation>已应用序列设置。</translation>
    </message>
    <message>
        <source>シーケンス未作成の状態に既存クリップがあります。</source>
        <translation>尚未创建序列，但已存在剪辑。</translation>
    </message>
    <message>
        <source>プリセット名：</source>
        <translation>预设名称：</translation>
    </message>
    <message>
        <source>プリセット名を入力してください。</source>
        <translation>请输入预设名称。</translation>
    </message>
    <message>
        <source>プリセットを選択</source>
        <translation>选择预设</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット</source>
        <translation>序列・静止图像预设</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを保存</source>
        <translation>保存序列・静止图像预设</translation>
    </message>
    <message>
        <source>現在の設定をプリセットとして保存できません。</source>
        <translation>无法将当前设置保存为预设。</translation>
    </message>
    <message>
        <source>保存できるプリセットは100件までです。</source>
        <translation>最多可保存 100 个预设。</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを上書き</source>
        <translation>覆盖序列・静止图像预设</translation>
    </message>
    <message>
        <source>「{0}」を現在の設定で上書きしますか？</source>
        <translation>要用当前设置覆盖“{0}”吗？</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を保存しました。</source>
        <translation>已保存序列・静止图像预设“{0}”。</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを削除</source>
        <translation>删除序列・静止图像预设</translation>
    </message>
    <message>
        <source>「{0}」を削除しますか？</source>
        <translation>要删除“{0}”吗？</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を削除しました。</source>
        <translation>已删除序列・静止图像预设“{0}”。</translation>
    </message>
    <message>
        <source>プリセットデータが壊れているため適用できません。</source>
        <translation>预设数据已损坏，无法应用。</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を適用しました。</source>
        <translation>已应用序列・静止图像预设“{0}”。</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットの適用を取り消しました。</source>
        <translation>已取消应用序列・静止图像预设。</translation>
    </message>
    <message>
        <source>キャンバス背景色</source>
        <translation>画布背景色</translation>
    </message>
    <message>
        <source>GPL版機能拡張が必要です。既存の設定値は保持されます。</source>
        <translation>需要 GPL 功能扩展。现有设置将被保留。</translation>
    </message>
    <message>
        <source>FFmpeg機能を確認中です。</source>
        <translation>正在检查 FFmpeg 功能。</translation>
    </message>
    <message>
        <source>標準LGPL版FFmpegの必須機能を確認できません。既存の設定値は保持されます。</source>
        <translation>无法确认标准 LGPL 版 FFmpeg 的必需功能。现有设置将被保留。</translation>
    </message>
    <message>
        <source>GPUプレビューとLGPL/GPL共通のFFmpeg書き出しへ反映します。</source>
        <translation>应用于 GPU 预览以及 LGPL/GPL 通用的 FFmpeg 导出。</translation>
    </message>
    <message>
        <source>LGPL/GPL共通のgblurで書き出します。</source>
        <translation>使用 LGPL/GPL 通用的 gblur 导出。</translation>
    </message>
    <message>
        <source>利用可能なH.264エンコーダーなし</source>
        <translation>没有可用的 H.264 编码器</translation>
    </message>
    <message>
        <source>（システムのFFmpegが標準版と機能拡張を兼用）</source>
        <translation>（系统 FFmpeg 同时用作标准版和功能扩展）</translation>
    </message>
    <message>
        <source>（ハードウェアを逐次確認中）</source>
        <translation>（正在逐个检查硬件）</translation>
    </message>
    <message>
        <source>4点変形</source>
        <translation>四点变形</translation>
    </message>
    <message>
        <source>名称なし</source>
        <translation>未命名</translation>
    </message>
    <message>
        <source>追加機能が必要なプロジェクト</source>
        <translation>项目需要附加功能</translation>
    </message>
    <message>
        <source>このプロジェクトでは、標準版に含まれない機能が使用されています。</source>
        <translation>此项目使用了标准版不包含的功能。</translation>
    </message>
    <message>
        <source>{0}

設定値は変更せず保持しています。完成動画を正しく書き出すには、インストーラーからGPL版機能拡張を追加してください。</source>
        <translation>{0}

设置值保持不变。要正确导出成品视频，请通过安装程序添加 GPL 功能扩展。</translation>
    </message>
    <message>
        <source>{0}の新規変更にはGPL版機能拡張が必要です。既存値は保持されています。</source>
        <translation>对{0}的新更改需要 GPL 功能扩展。现有值已保留。</translation>
    </message>
    <message>
        <source>{0}に必要な標準LGPL版FFmpeg機能を確認できません。既存値は保持されています。</source>
        <translation>无法确认{0}所需的标准 LGPL 版 FFmpeg 功能。现有值已保留。</translation>
    </message>
    <message>
        <source>LGPL／GPL FFmpegの機能を実機確認中…</source>
        <translation>正在本机实测 LGPL/GPL FFmpeg 功能…</translation>
    </message>
    <message>
        <source>FFmpeg能力監査に失敗しました。</source>
        <translation>FFmpeg 能力审核失败。</translation>
    </message>
    <message>
        <source>FFmpeg機能監査に失敗: {0}</source>
        <translation>FFmpeg 功能审核失败：{0}</translation>
    </message>
    <message>
        <source>表示される組み合わせは、選択した固定出力形式で短い実処理試験に成功したものだけです。</source>
        <translation>仅显示在所选固定输出格式下通过简短实测的组合。</translation>
    </message>
    <message>
        <source>H.264＋AAC。Web配布向けの標準形式です。</source>
        <translation>H.264＋AAC。适用于网络分发的标准格式。</translation>
    </message>
    <message>
        <source>ProRes 422＋24-bit PCM。編集受け渡し用の大容量形式です。</source>
        <translation>ProRes 422＋24 位 PCM。用于剪辑交接的大容量格式。</translation>
    </message>
    <message>
        <source>FFV1＋FLAC。可逆マスター用で、非常に大きな空き容量が必要です。</source>
        <translation>FFV1＋FLAC。用于无损母版，需要非常大的可用空间。</translation>
    </message>
    <message>
        <source>libx264＋AAC。検証済みGPL版機能拡張が必要です。</source>
        <translation>libx264＋AAC。需要经过验证的 GPL 功能扩展。</translation>
    </message>
    <message>
        <source>libx265＋AAC。検証済みGPL版機能拡張が必要です。</source>
        <translation>libx265＋AAC。需要经过验证的 GPL 功能扩展。</translation>
    </message>
    <message>
        <source>例：video_edited</source>
        <translation>示例：video_edited</translation>
    </message>
    <message>
        <source>{0}ではエンコーダー「{1}」を使用できません。</source>
        <translation>{0}不能使用编码器“{1}”。</translation>
    </message>
    <message>
        <source>選択したエンコーダー {0} は実処理試験に合格していません。</source>
        <translation>所选编码器 {0} 未通过实测。</translation>
    </message>
    <message>
        <source>FFmpegの機能を実機確認中です。完了後にもう一度書き出してください。</source>
        <translation>正在本机实测 FFmpeg 功能。完成后请重新导出。</translation>
    </message>
    <message>
        <source>FFmpegの能力情報を取得できませんでした。</source>
        <translation>无法获取 FFmpeg 能力信息。</translation>
    </message>
    <message>
        <source>選択されたFFmpegエンジンで実機利用できるH.264エンコーダーがありません。</source>
        <translation>所选 FFmpeg 引擎没有可在本机使用的 H.264 编码器。</translation>
    </message>
    <message>
        <source>選択されたFFmpegエンジンの実行ファイルを確認できません。</source>
        <translation>无法确认所选 FFmpeg 引擎的可执行文件。</translation>
    </message>
    <message>
        <source>GPL版機能拡張が必要です</source>
        <translation>需要 GPL 功能扩展</translation>
    </message>
    <message>
        <source>{0}による書き出しには、検証済みGPL版機能拡張が必要です。

インストーラーから機能拡張を追加するか、別のエンコーダーを選択してください。

詳細: {1}</source>
        <translation>使用{0}导出需要经过验证的 GPL 功能扩展。

请通过安装程序添加功能扩展，或选择其他编码器。

详细信息：{1}</translation>
    </message>
    <message>
        <source>書き出しエンジン</source>
        <translation>导出引擎</translation>
    </message>
    <message>
        <source>CPU H.264／HEVCエンコード</source>
        <translation>CPU H.264/HEVC 编码</translation>
    </message>
    <message>
        <source>この書き出しにはGPL版機能拡張が必要です。</source>
        <translation>此导出需要 GPL 功能扩展。</translation>
    </message>
    <message>
        <source>使用中の機能:
</source>
        <translation>正在使用的功能：
</translation>
    </message>
    <message>
        <source>

インストーラーから機能拡張を追加するか、書き出しをキャンセルしてください。</source>
        <translation>

请通过安装程序添加功能扩展，或取消导出。</translation>
    </message>
    <message>
        <source>書き出しエンジンを使用できません</source>
        <translation>无法使用导出引擎</translation>
    </message>
    <message>
        <source>書き出しに使用できるFFmpegエンジンがありません。</source>
        <translation>没有可用于导出的 FFmpeg 引擎。</translation>
    </message>
    <message>
        <source>書き出しエンジンの事前選択が失われました。</source>
        <translation>导出引擎的预先选择已丢失。</translation>
    </message>
    <message>
        <source>選択済みのLGPL版 ffmpeg.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>找不到所选的 LGPL 版 ffmpeg.exe。导出已中止。请修复 FFmpeg 配置后重试。</translation>
    </message>
    <message>
        <source>選択済みのLGPL版 ffprobe.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>找不到所选的 LGPL 版 ffprobe.exe。导出已中止。请修复 FFmpeg 配置后重试。</translation>
    </message>
    <message>
        <source>選択済みのGPL版 ffmpeg.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>找不到所选的 GPL 版 ffmpeg.exe。导出已中止。请修复 FFmpeg 配置后重试。</translation>
    </message>
    <message>
        <source>選択済みのGPL版 ffprobe.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>找不到所选的 GPL 版 ffprobe.exe。导出已中止。请修复 FFmpeg 配置后重试。</translation>
    </message>
    <message>
        <source>映像IN</source>
        <translation>视频淡入</translation>
    </message>
    <message>
        <source>映像OUT</source>
        <translation>视频淡出</translation>
    </message>
    <message>
        <source>音量IN</source>
        <translation>音量淡入</translation>
    </message>
    <message>
        <source>音量OUT</source>
        <translation>音量淡出</translation>
    </message>
    <message>
        <source>マーカー {0}</source>
        <translation>标记 {0}</translation>
    </message>
    <message>
        <source> / {0}クリップ</source>
        <translation> / {0} 个剪辑</translation>
    </message>
    <message>
        <source>取得失敗</source>
        <translation>获取失败</translation>
    </message>
    <message>
        <source>この版では旧 .velmora / .nvproj プロジェクトを開けません。
新しい .velprj 形式でプロジェクトを作成してください。</source>
        <translation>此版本无法打开旧的 .velmora / .nvproj 项目。
请使用新的 .velprj 格式创建项目。</translation>
    </message>
    <message>
        <source>動画・画像からシーケンスを作成</source>
        <translation>从视频和图像创建序列</translation>
    </message>
    <message>
        <source>動画・画像 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm *.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>视频和图像 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm *.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>読み込みエラー</source>
        <translation>读取错误</translation>
    </message>
    <message>
        <source>シーケンス未作成</source>
        <translation>尚未创建序列</translation>
    </message>
    <message>
        <source>新規プロジェクトでは、最初に動画または画像を読み込んでください。</source>
        <translation>在新项目中，请先读取视频或图像。</translation>
    </message>
    <message>
        <source>対応する動画ファイルを指定してください。</source>
        <translation>请指定受支持的视频文件。</translation>
    </message>
    <message>
        <source>別の動画を解析中です。追加素材は完了後に読み込みます。</source>
        <translation>正在分析另一个视频。追加的素材将在完成后读取。</translation>
    </message>
    <message>
        <source>追加素材の解析が完了してから別の動画を開いてください。</source>
        <translation>请在追加素材分析完成后再打开其他视频。</translation>
    </message>
    <message>
        <source>動画情報を解析しています…</source>
        <translation>正在分析视频信息…</translation>
    </message>
    <message>
        <source>オンラインファイルの取得を待って、最新の状態を確認しています…</source>
        <translation>正在等待在线文件并确认其最新状态…</translation>
    </message>
    <message>
        <source>最初の動画クリップを作成できませんでした。</source>
        <translation>无法创建第一个视频片段。</translation>
    </message>
    <message>
        <source>読み込み完了。最初の動画も通常クリップとして削除・移動できます。</source>
        <translation>读取完成。第一个视频也可以像普通片段一样删除或移动。</translation>
    </message>
    <message>
        <source>待機していた素材 {0}件も追加していません。</source>
        <translation>等待中的 {0} 个素材也未添加。</translation>
    </message>
    <message>
        <source>基準素材を解析できないため、保存済みの編集状態をオフラインで復元します。</source>
        <translation>无法分析基准素材，将以离线方式恢复已保存的编辑状态。</translation>
    </message>
    <message>
        <source>解析エラー</source>
        <translation>分析错误</translation>
    </message>
    <message>
        <source>素材解析中のため、{0}件を安全に待機しています。</source>
        <translation>正在分析素材，{0} 个文件正在安全等待。</translation>
    </message>
    <message>
        <source>シーケンスへ連結できない素材を省略しました：{0}</source>
        <translation>已跳过无法连接到序列的素材：{0}</translation>
    </message>
    <message>
        <source>未対応ファイルを省略しました：{0}</source>
        <translation>已跳过不受支持的文件：{0}</translation>
    </message>
    <message>
        <source>ffprobe が見つかりません。</source>
        <translation>找不到 ffprobe。</translation>
    </message>
    <message>
        <source>素材を解析しています：{0}</source>
        <translation>正在分析素材：{0}</translation>
    </message>
    <message>
        <source>素材の追加を省略しました：{0} / {1}</source>
        <translation>已跳过添加素材：{0} / {1}</translation>
    </message>
    <message>
        <source>素材の内容が変わったため、最新の状態をもう一度確認しています：{0}</source>
        <translation>素材内容已变化，正在重新确认最新状态：{0}</translation>
    </message>
    <message>
        <source>素材ファイルを読み込めません。</source>
        <translation>无法读取素材文件。</translation>
    </message>
    <message>
        <source>素材解析を省略しました：{0} / {1}</source>
        <translation>已跳过素材分析：{0} / {1}</translation>
    </message>
    <message>
        <source>素材を読み込み中</source>
        <translation>正在读取素材</translation>
    </message>
    <message>
        <source>素材の読み込みをキャンセルしました。</source>
        <translation>已取消读取素材。</translation>
    </message>
    <message>
        <source>素材取得を中止し、保存済みの編集状態をオフラインで復元します。</source>
        <translation>已停止获取素材，将以离线方式恢复已保存的编辑状态。</translation>
    </message>
    <message>
        <source>変更された素材を読み込み直しています。完了後にもう一度再生してください。</source>
        <translation>正在重新读取已更改的素材。完成后请再次播放。</translation>
    </message>
    <message>
        <source>動画クリップを追加</source>
        <translation>添加视频片段</translation>
    </message>
    <message>
        <source>音声クリップを追加</source>
        <translation>添加音频片段</translation>
    </message>
    <message>
        <source>動画を末尾に連結</source>
        <translation>将视频连接到末尾</translation>
    </message>
    <message>
        <source>末尾に連結しました：{0} / {1} ～ {2}</source>
        <translation>已连接到末尾：{0} / {1} ～ {2}</translation>
    </message>
    <message>
        <source>画像エラー</source>
        <translation>图像错误</translation>
    </message>
    <message>
        <source>画像を読み込めませんでした。</source>
        <translation>无法读取图像。</translation>
    </message>
    <message>
        <source>シーケンス作成エラー</source>
        <translation>序列创建错误</translation>
    </message>
    <message>
        <source>シーケンス情報のないクリップが存在するため、画像シーケンスを作成できません。</source>
        <translation>存在没有序列信息的片段，无法创建图像序列。</translation>
    </message>
    <message>
        <source>画像クリップを追加</source>
        <translation>添加图像片段</translation>
    </message>
    <message>
        <source>画像レイヤーを作成できませんでした。</source>
        <translation>无法创建图像图层。</translation>
    </message>
    <message>
        <source>画像シーケンスを作成しました：{0}×{1} / {2} {3}</source>
        <translation>已创建图像序列：{0}×{1} / {2} {3}</translation>
    </message>
    <message>
        <source>音声波形を生成できませんでした。</source>
        <translation>无法生成音频波形。</translation>
    </message>
    <message>
        <source>サムネイルを生成できませんでした。</source>
        <translation>无法生成缩略图。</translation>
    </message>
    <message>
        <source>高精細静止画を生成できませんでした。</source>
        <translation>无法生成高清静止图像。</translation>
    </message>
    <message>
        <source>通常のファイルではないため読み込めません：{0}</source>
        <translation>不是普通文件，无法读取：{0}</translation>
    </message>
    <message>
        <source>尺が大きく異なります：旧素材 {0}秒 / 候補 {1}秒</source>
        <translation>时长差异很大：原素材 {0} 秒 / 候选 {1} 秒</translation>
    </message>
    <message>
        <source>解像度が大きく異なります：旧素材 {0}×{1} / 候補 {2}×{3}</source>
        <translation>分辨率差异很大：原素材 {0}×{1} / 候选 {2}×{3}</translation>
    </message>
    <message>
        <source>音声ストリーム数が異なります：旧素材 {0} / 候補 {1}</source>
        <translation>音频流数量不同：原素材 {0} / 候选 {1}</translation>
    </message>
    <message>
        <source>{0}とエンコーダー「{1}」の組み合わせは定義されていません。</source>
        <translation>未定义{0}与编码器“{1}”的组合。</translation>
    </message>
    <message>
        <source>標準LGPL版で実機利用できるH.264エンコーダーがありません。FFmpeg機能確認の完了を待つか、環境を確認してください。</source>
        <translation>标准 LGPL 版中没有可在本机使用的 H.264 编码器。请等待 FFmpeg 功能检查完成，或检查运行环境。</translation>
    </message>
    <message>
        <source>選択したエンコーダー {0} は、このFFmpegでは利用できません。</source>
        <translation>所选编码器 {0} 在此 FFmpeg 中不可用。</translation>
    </message>
    <message>
        <source>{0}の固定プロファイル設定が失われました。</source>
        <translation>{0} 的固定配置文件设置已丢失。</translation>
    </message>
    <message>
        <source>エンコーダーオプションが未定義です: {0}</source>
        <translation>未定义编码器选项：{0}</translation>
    </message>
    <message>
        <source>動画情報がありません。</source>
        <translation>没有视频信息。</translation>
    </message>
    <message>
        <source>素材情報を確認しているため、まだ正確に書き出せません。

確認中: {0}
解析が完了してから、もう一度書き出してください。</source>
        <translation>正在确认素材信息，暂时无法准确导出。

确认中：{0}
请在分析完成后重新导出。</translation>
    </message>
    <message>
        <source>書き出し前の安全検査で問題を検出しました。

{0}</source>
        <translation>导出前的安全检查发现了问题。

{0}</translation>
    </message>
    <message>
        <source>キャンバスサイズが安全範囲外です: {0}×{1}</source>
        <translation>画布尺寸超出安全范围：{0}×{1}</translation>
    </message>
    <message>
        <source>キャンバスの総画素数が大きすぎます: {0}×{1}</source>
        <translation>画布总像素数过大：{0}×{1}</translation>
    </message>
    <message>
        <source>残す区間が不正です: {0} ～ {1}</source>
        <translation>保留区间无效：{0} ～ {1}</translation>
    </message>
    <message>
        <source>{0}: 素材の使用範囲が現在の素材尺を超えています （素材 {1} ms / 使用 {2}～{3} ms）。</source>
        <translation>{0}：素材的使用范围超出了当前素材长度（素材 {1} ms / 使用 {2}～{3} ms）。</translation>
    </message>
    <message>
        <source>{0}: クロップ後の表示範囲が小さすぎます。</source>
        <translation>{0}：裁剪后的显示范围过小。</translation>
    </message>
    <message>
        <source>{0} / 現在値: 位置またはサイズが数値ではありません。</source>
        <translation>{0} / 当前值：位置或尺寸不是数值。</translation>
    </message>
    <message>
        <source>{0} / 現在値: 素材全体サイズ {2} が安全範囲外です。</source>
        <translation>{0} / 当前值：素材整体尺寸 {2} 超出安全范围。</translation>
    </message>
    <message>
        <source>{0} / 現在値: 回転角度が不正です。</source>
        <translation>{0} / 当前值：旋转角度无效。</translation>
    </message>
    <message>
        <source>{0} / 現在値: 不透明度が0～100%の範囲外です。</source>
        <translation>{0} / 当前值：不透明度超出 0～100% 范围。</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 位置またはサイズが数値ではありません。</source>
        <translation>{0} / 关键帧 {1}：位置或尺寸不是数值。</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 素材全体サイズ {2} が安全範囲外です。</source>
        <translation>{0} / 关键帧 {1}：素材整体尺寸 {2} 超出安全范围。</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 回転角度が不正です。</source>
        <translation>{0} / 关键帧 {1}：旋转角度无效。</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 不透明度が0～100%の範囲外です。</source>
        <translation>{0} / 关键帧 {1}：不透明度超出 0～100% 范围。</translation>
    </message>
    <message>
        <source>素材の内容が変更されたため、最新情報を確認しています。

{0}

解析が完了してから、もう一度書き出してください。</source>
        <translation>素材内容已更改，正在确认最新信息。

{0}

请在分析完成后重新导出。</translation>
    </message>
    <message>
        <source>読み込めない素材があるため、書き出しを開始しませんでした。

{0}

素材を再リンクしてから、もう一度書き出してください。</source>
        <translation>由于存在无法读取的素材，未开始导出。

{0}

请重新链接素材后再次导出。</translation>
    </message>
    <message>
        <source>標準 MP4</source>
        <translation>标准 MP4</translation>
    </message>
    <message>
        <source>高品質 MOV</source>
        <translation>高质量 MOV</translation>
    </message>
    <message>
        <source>可逆マスター MKV</source>
        <translation>无损母版 MKV</translation>
    </message>
    <message>
        <source>CPU / libx264（H.264・GPL）</source>
        <translation>CPU / libx264（H.264，GPL 版）</translation>
    </message>
    <message>
        <source>CPU / libx265（HEVC・GPL）</source>
        <translation>CPU / libx265（HEVC，GPL 版）</translation>
    </message>
    <message>
        <source>FFV1（可逆）</source>
        <translation>FFV1（无损）</translation>
    </message>
    <message>
        <source>CPU H.264 MP4（GPL）</source>
        <translation>CPU H.264 MP4（GPL 版）</translation>
    </message>
    <message>
        <source>CPU HEVC MP4（GPL）</source>
        <translation>CPU HEVC MP4（GPL 版）</translation>
    </message>
    <message>
        <source>標準（シーケンスの解像度・推奨）</source>
        <translation>标准（序列分辨率・推荐）</translation>
    </message>
    <message>
        <source>720p（HD・推奨）</source>
        <translation>720p（HD・推荐）</translation>
    </message>
    <message>
        <source>1080p（フルHD）</source>
        <translation>1080p（全高清）</translation>
    </message>
    <message>
        <source>2160p（4K UHD）</source>
        <translation>2160p（4K 超高清）</translation>
    </message>
    <message>
        <source>480p（SD・軽量）</source>
        <translation>480p（SD・轻量）</translation>
    </message>
    <message>
        <source>シーケンスの解像度（高画質）</source>
        <translation>序列分辨率（高画质）</translation>
    </message>
    <message>
        <source>カスタム</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>シーケンスの解像度を維持する標準設定です。奇数寸法は動画互換性のため最大1px補完します。</source>
        <translation>保持序列分辨率的标准设置。为兼容视频，奇数尺寸最多补齐 1px。</translation>
    </message>
    <message>
        <source>画質、処理負荷、ファイル容量のバランスを重視した標準設定です。</source>
        <translation>兼顾画质、处理负荷和文件大小的标准设置。</translation>
    </message>
    <message>
        <source>フルHDで細部を維持したい場合の設定です。</source>
        <translation>适用于以全高清保留细节的设置。</translation>
    </message>
    <message>
        <source>4K UHDで書き出します。低解像度シーケンスではアップスケールになります。</source>
        <translation>以 4K UHD 导出。低分辨率序列将被放大。</translation>
    </message>
    <message>
        <source>処理負荷とファイル容量を抑える軽量設定です。</source>
        <translation>降低处理负荷和文件大小的轻量设置。</translation>
    </message>
    <message>
        <source>シーケンスの解像度を維持し、再圧縮による劣化を抑えます。</source>
        <translation>保持序列分辨率，并抑制重新压缩造成的画质下降。</translation>
    </message>
    <message>
        <source>解像度、画質またはビットレートなどを個別に指定できます。</source>
        <translation>可分别指定分辨率、画质或比特率等。</translation>
    </message>
    <message>
        <source>テキストの描画領域が大きすぎます。文字数または枠の幅を調整してください。</source>
        <translation>文本区域过大。请减少字数或调整文本框宽度。</translation>
    </message>
    <message>
        <source>テキストの描画領域が大きすぎます。枠のサイズを調整してください。</source>
        <translation>文本区域过大。请调整文本框大小。</translation>
    </message>
    <message>
        <source>テキスト画像を保存できませんでした。</source>
        <translation>无法保存文本图像。</translation>
    </message>
    <message>
        <source>テキスト画像の準備処理が応答しなくなりました。</source>
        <translation>文本图像的准备处理已停止响应。</translation>
    </message>
    <message>
        <source>テキスト画像の準備が制限時間内に完了しませんでした。</source>
        <translation>文本图像未能在限定时间内准备完成。</translation>
    </message>
    <message>
        <source>図形PNGを保存できませんでした: {0}</source>
        <translation>无法保存图形 PNG：{0}</translation>
    </message>
    <message>
        <source>EXEにシェーダーが含まれていません: {0}</source>
        <translation>程序中不包含着色器：{0}</translation>
    </message>
    <message>
        <source>クロマキープレビュー用シェーダーをコンパイルできませんでした。</source>
        <translation>无法编译色度键预览用的着色器。</translation>
    </message>
    <message>
        <source>Qtランタイムを再インストールし、シェーダーツール（qsb）が利用できることを確認してください。</source>
        <translation>请重新安装 Qt 运行时，并确认其着色器工具（qsb）可用。</translation>
    </message>
    <message>
        <source>テキストのプレビュー画像を保存できませんでした。</source>
        <translation>无法保存文本预览图像。</translation>
    </message>
    <message>
        <source>長方形</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>角丸長方形</source>
        <translation>圆角矩形</translation>
    </message>
    <message>
        <source>楕円</source>
        <translation>椭圆</translation>
    </message>
    <message>
        <source>直線</source>
        <translation>直线</translation>
    </message>
    <message>
        <source>矢印</source>
        <translation>箭头</translation>
    </message>
    <message>
        <source>保存先の空き容量を取得できませんでした。</source>
        <translation>无法读取输出文件夹的可用空间。</translation>
    </message>
    <message>
        <source>音声</source>
        <translation>音频</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>空欄</source>
        <translation>（空白）</translation>
    </message>
    <message>
        <source>出力ファイル名が重複しています。連番を付けて自動調整します。</source>
        <translation>输出文件名重复。将自动添加编号。</translation>
    </message>
    <message>
        <source>保存先</source>
        <translation>保存位置</translation>
    </message>
    <message>
        <source>書き出し中の安全余裕を含む空き容量が少ない可能性があります。</source>
        <translation>可用空间可能不足以在导出时保留安全余量。</translation>
    </message>
    <message>
        <source>[エラー]</source>
        <translation>[错误]</translation>
    </message>
    <message>
        <source>[注意]</source>
        <translation>[提示]</translation>
    </message>
    <message>
        <source>{0}件のファイルが既に存在します。すべて上書きしますか？</source>
        <translation>已存在 {0} 个文件。全部覆盖吗？</translation>
    </message>
    <message>
        <source>元素材と同じ名前・場所へは書き出せません。</source>
        <translation>无法导出到与源素材相同的名称和位置。</translation>
    </message>
    <message>
        <source>書き出し中</source>
        <translation>正在导出</translation>
    </message>
    <message>
        <source>現在の処理：{0}</source>
        <translation>当前处理：{0}</translation>
    </message>
    <message>
        <source>出力先：{0}</source>
        <translation>输出位置：{0}</translation>
    </message>
    <message>
        <source>再開</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>経過時間：{0}:{1}:{2}</source>
        <translation>已用时间：{0}:{1}:{2}</translation>
    </message>
    <message>
        <source>書き出しエラー</source>
        <translation>导出错误</translation>
    </message>
    <message>
        <source>書き出しに失敗しました。
概要：{0}</source>
        <translation>导出失败。
概要：{0}</translation>
    </message>
    <message>
        <source>詳細を表示</source>
        <translation>显示详细信息</translation>
    </message>
    <message>
        <source>詳細を隠す</source>
        <translation>隐藏详细信息</translation>
    </message>
    <message>
        <source>コピーしました</source>
        <translation>已复制</translation>
    </message>
    <message>
        <source>内容をコピー</source>
        <translation>复制内容</translation>
    </message>
    <message>
        <source>書き出しをキャンセルしました。</source>
        <translation>已取消导出。</translation>
    </message>
    <message>
        <source>書き出し処理が結果を返さず終了しました。</source>
        <translation>导出处理未返回结果就结束了。</translation>
    </message>
    <message>
        <source>キューは空です</source>
        <translation>队列为空</translation>
    </message>
    <message>
        <source>{0}件 / 合計 {1}</source>
        <translation>{0} 项 / 合计 {1}</translation>
    </message>
    <message>
        <source>保存先：{0}</source>
        <translation>保存位置：{0}</translation>
    </message>
    <message>
        <source>未設定</source>
        <translation>未设置</translation>
    </message>
    <message>
        <source>素材を読み込むと出力情報を表示します</source>
        <translation>导入素材后显示输出信息</translation>
    </message>
    <message>
        <source>タイムライン {0}  /  キュー {1}件</source>
        <translation>时间线 {0}  /  队列 {1} 项</translation>
    </message>
    <message>
        <source>キューを書き出す（{0}件）</source>
        <translation>导出队列（{0} 项）</translation>
    </message>
    <message>
        <source>ユーザープリセット</source>
        <translation>用户预设</translation>
    </message>
    <message>
        <source>映像設定</source>
        <translation>视频设置</translation>
    </message>
    <message>
        <source>合成フィルター後のエンコード速度を調整します。画質値・ビットレート設定は維持されます。</source>
        <translation>调整合成滤镜后的编码速度。画质值和码率设置保持不变。</translation>
    </message>
    <message>
        <source>Web再生向けに最適化（faststart）</source>
        <translation>针对网页播放优化（faststart）</translation>
    </message>
    <message>
        <source>末尾の空白を除外（推奨）</source>
        <translation>排除末尾空白（推荐）</translation>
    </message>
    <message>
        <source>全体書き出し時は最後の有効クリップの終端で止めます。</source>
        <translation>整体导出在最后一个有效片段的末尾停止。</translation>
    </message>
    <message>
        <source>音声設定</source>
        <translation>音频设置</translation>
    </message>
    <message>
        <source>音量を自動調整（dynaudnorm）</source>
        <translation>自动调整音量（dynaudnorm）</translation>
    </message>
    <message>
        <source>参照</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>例：video_edited.mp4</source>
        <translation>示例：video_edited.mp4</translation>
    </message>
    <message>
        <source>名前を付けて選択</source>
        <translation>指定名称</translation>
    </message>
    <message>
        <source>出力概要</source>
        <translation>输出概要</translation>
    </message>
    <message>
        <source>キュー：0件</source>
        <translation>队列：0 项</translation>
    </message>
    <message>
        <source>未選択</source>
        <translation>未选择</translation>
    </message>
    <message>
        <source>検出中…</source>
        <translation>检测中…</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>全体を書き出す</source>
        <translation>导出全部</translation>
    </message>
    <message>
        <source>キューを書き出す（0件）</source>
        <translation>导出队列（0 项）</translation>
    </message>
    <message>
        <source>最近使ったプロジェクトが見つかりません。</source>
        <translation>找不到最近使用的项目。</translation>
    </message>
    <message>
        <source>場所を指定…</source>
        <translation>指定位置…</translation>
    </message>
    <message>
        <source>一覧から削除</source>
        <translation>从列表中删除</translation>
    </message>
    <message>
        <source>プロジェクトの場所を指定</source>
        <translation>指定项目位置</translation>
    </message>
    <message>
        <source>開始点 I：</source>
        <translation>开始点 I：</translation>
    </message>
    <message>
        <source>終了点 O：</source>
        <translation>结束点 O：</translation>
    </message>
    <message>
        <source> － 追加ボタンでキューへ登録できます</source>
        <translation> – 可用添加按钮加入队列</translation>
    </message>
    <message>
        <source>キューへ追加しました：</source>
        <translation>已加入队列：</translation>
    </message>
    <message>
        <source>タイムライン全体を選択しました：</source>
        <translation>已选择整个时间线：</translation>
    </message>
    <message>
        <source>保存先：未設定</source>
        <translation>保存位置：未设置</translation>
    </message>
    <message>
        <source>選択ジョブを削除</source>
        <translation>删除所选任务</translation>
    </message>
    <message>
        <source>すべて削除</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>映像・音声・保存先を確認してから書き出します</source>
        <translation>确认视频、音频和保存位置后再导出</translation>
    </message>
    <message>
        <source>問題を修正してから、もう一度書き出してください。</source>
        <translation>请修正问题后再次导出。</translation>
    </message>
    <message>
        <source>注意事項も {0}件あります。詳細は下のボタンから確認できます。</source>
        <translation>另有 {0} 条注意事项。可通过下方按钮查看详细信息。</translation>
    </message>
    <message>
        <source>問題を修正してから、もう一度書き出してください。詳細は下のボタンから確認できます。</source>
        <translation>请修正问题后再次导出。可通过下方按钮查看详细信息。</translation>
    </message>
    <message>
        <source>書き出しを開始できない問題が {0}件見つかりました。</source>
        <translation>发现 {0} 个导致无法开始导出的问题。</translation>
    </message>
    <message>
        <source>書き出し前の注意事項が {0}件あります。</source>
        <translation>导出前有 {0} 条注意事项。</translation>
    </message>
    <message>
        <source>内容を確認したうえで、そのまま書き出しますか？</source>
        <translation>确认内容后，仍要导出吗？</translation>
    </message>
    <message>
        <source>保存先がフォルダではありません。</source>
        <translation>保存位置不是文件夹。</translation>
    </message>
    <message>
        <source>{0}完了</source>
        <translation>{0}完成</translation>
    </message>
    <message>
        <source>{0}/{1}件を書き出しました。

{2}</source>
        <translation>已导出 {0}/{1} 项。

{2}</translation>
    </message>
    <message>
        <source>保存先不明</source>
        <translation>保存位置不明</translation>
    </message>
    <message>
        <source>完成ファイルを開く</source>
        <translation>打开成品文件</translation>
    </message>
    <message>
        <source>保存先を開く</source>
        <translation>打开保存位置</translation>
    </message>
    <message>
        <source>{0}を書き出し中</source>
        <translation>正在导出{0}</translation>
    </message>
    <message>
        <source>{0}が完了しました。</source>
        <translation>{0}已完成。</translation>
    </message>
    <message>
        <source>書き出し処理を開始できませんでした。</source>
        <translation>无法开始导出处理。</translation>
    </message>
    <message>
        <source> の書き出しに失敗しました。</source>
        <translation> 导出失败。</translation>
    </message>
    <message>
        <source>現在の書き出しをキャンセルしますか？</source>
        <translation>要取消当前导出吗？</translation>
    </message>
    <message>
        <source>作成途中のファイルは削除されます。</source>
        <translation>未完成的文件将被删除。</translation>
    </message>
    <message>
        <source>{0}エラー</source>
        <translation>{0}错误</translation>
    </message>
    <message>
        <source>開始点が未指定です</source>
        <translation>未指定开始点</translation>
    </message>
    <message>
        <source>先に開始点 I を指定してください。</source>
        <translation>请先指定开始点 I。</translation>
    </message>
    <message>
        <source>終了位置エラー</source>
        <translation>结束位置错误</translation>
    </message>
    <message>
        <source>終了点 O は開始点 I より後に指定してください。</source>
        <translation>请将结束点 O 指定在开始点 I 之后。</translation>
    </message>
    <message>
        <source>選択範囲が未指定です</source>
        <translation>未指定选择范围</translation>
    </message>
    <message>
        <source>開始点 I と終了点 O を設定してから、選択範囲をキューに追加してください。</source>
        <translation>请设置开始点 I 和结束点 O 后，再将选择范围加入队列。</translation>
    </message>
    <message>
        <source>選択範囲エラー</source>
        <translation>选择范围错误</translation>
    </message>
    <message>
        <source>範囲指定エラー</source>
        <translation>范围指定错误</translation>
    </message>
    <message>
        <source>選択できる有効クリップがありません。</source>
        <translation>没有可选择的有效片段。</translation>
    </message>
    <message>
        <source>出力キューを空にする</source>
        <translation>清空输出队列</translation>
    </message>
    <message>
        <source>登録済みの出力ジョブをすべて削除しますか？</source>
        <translation>要删除所有已登记的输出任务吗？</translation>
    </message>
    <message>
        <source>書き出し前検査</source>
        <translation>导出前检查</translation>
    </message>
    <message>
        <source>書き出し前検査が完了しました。問題はありません。</source>
        <translation>导出前检查已完成。没有问题。</translation>
    </message>
    <message>
        <source>保存先エラー</source>
        <translation>保存位置错误</translation>
    </message>
    <message>
        <source>書き出し可能な有効クリップがありません。</source>
        <translation>没有可导出的有效片段。</translation>
    </message>
    <message>
        <source>書き出し対象がありません</source>
        <translation>没有导出对象</translation>
    </message>
    <message>
        <source>書き出す対象がありません。</source>
        <translation>没有要导出的对象。</translation>
    </message>
    <message>
        <source>書き出し可能なジョブがありません。</source>
        <translation>没有可导出的任务。</translation>
    </message>
    <message>
        <source>ファイル名エラー</source>
        <translation>文件名错误</translation>
    </message>
    <message>
        <source>上書き確認</source>
        <translation>覆盖确认</translation>
    </message>
    <message>
        <source>書き出し完了</source>
        <translation>导出完成</translation>
    </message>
    <message>
        <source>書き出しは完了しましたが、完成ファイルを開けませんでした。</source>
        <translation>导出已完成，但无法打开成品文件。</translation>
    </message>
    <message>
        <source>書き出しは完了しましたが、保存先を開けませんでした。</source>
        <translation>导出已完成，但无法打开保存位置。</translation>
    </message>
    <message>
        <source>キューが空です</source>
        <translation>队列为空</translation>
    </message>
    <message>
        <source>書き出すキュージョブがありません。</source>
        <translation>没有要导出的队列任务。</translation>
    </message>
    <message>
        <source>書き出しを準備しています</source>
        <translation>正在准备导出</translation>
    </message>
    <message>
        <source>映像と音声を処理しています</source>
        <translation>正在处理视频和音频</translation>
    </message>
    <message>
        <source>書き出しを一時停止</source>
        <translation>暂停导出</translation>
    </message>
    <message>
        <source>現在の書き出しを一時停止しますか？</source>
        <translation>要暂停当前导出吗？</translation>
    </message>
    <message>
        <source>一時停止できません</source>
        <translation>无法暂停</translation>
    </message>
    <message>
        <source>FFmpeg処理を一時停止できませんでした。</source>
        <translation>无法暂停 FFmpeg 处理。</translation>
    </message>
    <message>
        <source>書き出しを一時停止しています</source>
        <translation>导出已暂停</translation>
    </message>
    <message>
        <source>書き出しをキャンセル</source>
        <translation>取消导出</translation>
    </message>
    <message>
        <source>キャンセルしています</source>
        <translation>正在取消</translation>
    </message>
    <message>
        <source>完了しました</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>キャンセルしました</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>エラーが発生しました</source>
        <translation>发生错误</translation>
    </message>
    <message>
        <source>ログを開く</source>
        <translation>打开日志</translation>
    </message>
    <message>
        <source>最近使ったプロジェクトを消去しました。</source>
        <translation>已清除最近使用的项目。</translation>
    </message>
    <message>
        <source>履歴はありません</source>
        <translation>没有历史记录</translation>
    </message>
    <message>
        <source>履歴を消去</source>
        <translation>清除历史记录</translation>
    </message>
    <message>
        <source>プロジェクトの復元または素材解析が完了してから、もう一度操作してください。</source>
        <translation>请在项目恢复或素材分析完成后再操作。</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>公式ページを開けませんでした。</source>
        <translation>无法打开官方页面。</translation>
    </message>
    <message>
        <source>ログフォルダーを開けませんでした。</source>
        <translation>无法打开日志文件夹。</translation>
    </message>
    <message>
        <source>診断情報をクリップボードへコピーしました。</source>
        <translation>已将诊断信息复制到剪贴板。</translation>
    </message>
    <message>
        <source>保存先フォルダを選択</source>
        <translation>选择保存文件夹</translation>
    </message>
    <message>
        <source>書き出すファイル名を指定</source>
        <translation>指定导出文件名</translation>
    </message>
    <message>
        <source>素材</source>
        <translation>素材文件</translation>
    </message>
    <message>
        <source>キーフレーム</source>
        <translation>关键帧</translation>
    </message>
    <message>
        <source>音量キーフレーム</source>
        <translation>音量关键帧</translation>
    </message>
    <message>
        <source>クリップ範囲</source>
        <translation>片段范围</translation>
    </message>
    <message>
        <source>素材範囲</source>
        <translation>素材范围</translation>
    </message>
    <message>
        <source>表示設定</source>
        <translation>显示设置</translation>
    </message>
    <message>
        <source>クロップ</source>
        <translation>裁剪</translation>
    </message>
    <message>
        <source>実行環境</source>
        <translation>运行环境</translation>
    </message>
    <message>
        <source>タイムライン</source>
        <translation>时间线</translation>
    </message>
    <message>
        <source>エンコーダー</source>
        <translation>编码器</translation>
    </message>
    <message>
        <source>出力キュー</source>
        <translation>输出队列</translation>
    </message>
    <message>
        <source>タイムライン全体</source>
        <translation>整个时间线</translation>
    </message>
    <message>
        <source>出力形式</source>
        <translation>输出格式</translation>
    </message>
    <message>
        <source>解像度</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>処理速度</source>
        <translation>处理速度</translation>
    </message>
    <message>
        <source>レート制御</source>
        <translation>码率控制</translation>
    </message>
    <message>
        <source>画質値</source>
        <translation>画质值</translation>
    </message>
    <message>
        <source>映像ビットレート</source>
        <translation>视频码率</translation>
    </message>
    <message>
        <source>配布最適化</source>
        <translation>发布优化</translation>
    </message>
    <message>
        <source>全体書き出し</source>
        <translation>整体导出</translation>
    </message>
    <message>
        <source>音声ビットレート</source>
        <translation>音频码率</translation>
    </message>
    <message>
        <source>音声処理</source>
        <translation>音频处理</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>基本ファイル名</source>
        <translation>基本文件名</translation>
    </message>
    <message>
        <source>基準設定</source>
        <translation>基准设置</translation>
    </message>
    <message>
        <source>利用可能</source>
        <translation>可用</translation>
    </message>
    <message>
        <source>全体とキューは別のボタンから明示的に開始します。</source>
        <translation>整体和队列分别通过不同按钮明确开始。</translation>
    </message>
    <message>
        <source>全体書き出しは基本ファイル名を使用します。キューは _01、_02…を付け、一覧で個別変更できます。</source>
        <translation>整体导出使用基本文件名。队列会添加 _01、_02…，可在列表中单独修改。</translation>
    </message>
    <message>
        <source>出力形式・解像度・FPS・エンコーダー・画質・音声設定を保存します。保存先とファイル名は含みません。</source>
        <translation>保存输出格式、分辨率、FPS、编码器、画质和音频设置。不包括保存位置和文件名。</translation>
    </message>
    <message>
        <source>  ※小さいほど高画質</source>
        <translation>  ※越小画质越高</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>结束</translation>
    </message>
    <message>
        <source>区間長</source>
        <translation>区间长度</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>状态</translation>
    </message>
</context>
</TS>
