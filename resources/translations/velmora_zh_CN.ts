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
        <source>バージョン: {0} | プレビュー描画: {1} | プロキシ: {2} | 先読み: {3} | 再生処理: {4} | QML同期: {5} | </source>
        <translation>版本: {0} | 预览绘制: {1} | 代理: {2} | 预读: {3} | 播放处理: {4} | QML同步: {5} | </translation>
    </message>
    <message>
        <source>タイムライン: {6} | 性能計測: {7} | 書き出しデコード: {8}</source>
        <translation>时间线: {6} | 性能测量: {7} | 导出解码: {8}</translation>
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
        <source>自動（推奨）</source>
        <translation>自动（推荐）</translation>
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
</context>
</TS>
