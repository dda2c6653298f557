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
</context>
</TS>
