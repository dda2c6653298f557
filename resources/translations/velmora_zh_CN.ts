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
        <source>破損したプレビュープロキシを削除できません。</source>
        <translation>无法删除已损坏的预览代理。</translation>
    </message>
    <message>
        <source>生成したプロキシの検証に失敗しました。</source>
        <translation>生成的代理未通过验证。</translation>
    </message>
    <message>
        <source>完成したプロキシをキャッシュへ確定できませんでした。ファイルが使用中の可能性があります。</source>
        <translation>无法将完成的代理写入缓存。文件可能正在使用中。</translation>
    </message>
    <message>
        <source>プレビュープロキシの生成に失敗しました。</source>
        <translation>生成预览代理失败。</translation>
    </message>
    <message>
        <source>キャンセルされました。</source>
        <translation>已取消。</translation>
    </message>
    <message>
        <source>プロキシの保存先フォルダーを作成できません: </source>
        <translation>无法创建代理保存文件夹：</translation>
    </message>
    <message>
        <source>ファイルが見つかったため、{0}素材（{1}クリップ）を再リンクしました。</source>
        <translation>已找到文件，已重新链接 {0} 个素材（{1} 个片段）。</translation>
    </message>
    <message>
        <source>{0}素材（{1}クリップ）を再リンクしました。</source>
        <translation>已重新链接 {0} 个素材（{1} 个片段）。</translation>
    </message>
    <message>
        <source>

候補競合: {0}素材
未解決: {1}素材
確認ファイル数: {2}</source>
        <translation>

候选冲突：{0} 个素材
未解决：{1} 个素材
已检查文件数：{2}</translation>
    </message>
    <message>
        <source>素材の再リンクをキャンセルしました。</source>
        <translation>已取消重新链接素材。</translation>
    </message>
    <message>
        <source>候補ファイルの内容が確認中に変わったため、最新の状態をもう一度確認します。</source>
        <translation>候选文件在检查期间发生了变化，将重新检查其最新状态。</translation>
    </message>
    <message>
        <source>候補ファイルの尺・解像度・音声構成を確認できませんでした。</source>
        <translation>无法检查候选文件的时长、分辨率和音频配置。</translation>
    </message>
    <message>
        <source>検査なしでこのファイルへ再リンクしますか？</source>
        <translation>要在不检查的情况下重新链接到此文件吗？</translation>
    </message>
    <message>
        <source>別の素材を選択している可能性があります。</source>
        <translation>您可能选择了其他素材。</translation>
    </message>
    <message>
        <source>内容を確認し、このファイルで再リンクする場合だけ続行してください。</source>
        <translation>请确认内容，仅在要重新链接到此文件时继续。</translation>
    </message>
    <message>
        <source>別の素材再リンク処理が完了するまでお待ちください。</source>
        <translation>请等待其他素材重新链接处理完成。</translation>
    </message>
    <message>
        <source>既存のプレビューPlayerを安全に退役させてから再リンクします…</source>
        <translation>正在安全停用现有预览播放器，然后重新链接…</translation>
    </message>
    <message>
        <source>確認後に内容が変わった候補 </source>
        <translation>确认后内容发生变化的候选 </translation>
    </message>
    <message>
        <source>件を除外しました。</source>
        <translation> 个已排除。</translation>
    </message>
    <message>
        <source>{0}素材（{1}クリップ）が見つかりません。</source>
        <translation>找不到 {0} 个素材（{1} 个片段）。</translation>
    </message>
    <message>
        <source>オフライン素材は［素材］メニューまたはクリップ右クリックから再リンクできます。</source>
        <translation>可通过［素材］菜单或右键单击片段重新链接离线素材。</translation>
    </message>
    <message>
        <source>ファイルを確認中…</source>
        <translation> 个文件检查中…</translation>
    </message>
    <message>
        <source>自動再リンクできる一意の候補は見つかりませんでした。</source>
        <translation>未找到可自动重新链接的唯一候选。</translation>
    </message>
    <message>
        <source>

候補競合: {0}素材
未解決: {1}素材
確認ファイル数: {2}

</source>
        <translation>

候选冲突：{0} 个素材
未解决：{1} 个素材
已检查文件数：{2}

</translation>
    </message>
    <message>
        <source>改名済みの素材は、オフラインクリップを右クリックして手動で指定してください。</source>
        <translation>对于已重命名的素材，请右键单击离线片段并手动指定文件。</translation>
    </message>
    <message>
        <source>素材の再リンク</source>
        <translation>重新链接素材</translation>
    </message>
    <message>
        <source>オフライン素材を検索</source>
        <translation>搜索离线素材</translation>
    </message>
    <message>
        <source>プロジェクトフォルダーを検索</source>
        <translation>搜索项目文件夹</translation>
    </message>
    <message>
        <source>別のフォルダーを選択…</source>
        <translation>选择其他文件夹…</translation>
    </message>
    <message>
        <source>後で</source>
        <translation>稍后</translation>
    </message>
    <message>
        <source>ここに素材をドロップして新規レイヤーを作成</source>
        <translation>将素材拖放到此处以创建新图层</translation>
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
        <source>{0}件</source>
        <translation>{0}项</translation>
    </message>
    <message>
        <source>{0}/{1}件</source>
        <translation>{0}/{1}项</translation>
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
        <source>基準素材はオフラインです。保存済みのシーケンス情報で復元します。</source>
        <translation>基准素材处于离线状态。将使用已保存的序列信息恢复。</translation>
    </message>
    <message>
        <source>オフライン復元準備中</source>
        <translation>正在准备离线恢复</translation>
    </message>
    <message>
        <source>基準動画を使用しない独立シーケンスを復元します。</source>
        <translation>正在恢复不使用参考视频的独立序列。</translation>
    </message>
    <message>
        <source>解析中…</source>
        <translation>正在分析…</translation>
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
        <source>映像のサイズが大きすぎるため読み込めません（{0}×{1}。上限は{2}×{3}相当、一辺{4}ピクセルまで）。</source>
        <translation>画面尺寸过大，无法导入（{0}×{1}。上限相当于 {2}×{3}，单边最多 {4} 像素）。</translation>
    </message>
    <message>
        <source>音声ストリームが多すぎるため読み込めません（{0}本。上限は{1}本）。</source>
        <translation>音频流过多，无法导入（{0} 条。上限为 {1} 条）。</translation>
    </message>
    <message>
        <source>フレームレートを読み取れない素材です。シーケンスのフレームレートで扱います：{0}</source>
        <translation>无法读取此素材的帧率，将按序列帧率处理：{0}</translation>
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
        <source>カット 全</source>
        <translation>切割 全部</translation>
    </message>
    <message>
        <source>カット C</source>
        <translation>切割 C</translation>
    </message>
    <message>
        <source>素材を読み込むと、ここにクリップと音声波形が表示されます</source>
        <translation>导入素材后，片段和音频波形将显示在这里</translation>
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
        <source>素材が記録上の長さより前で終わっています：{0}（記録 {1} ms / 読み取れるのは {2} ms まで）</source>
        <translation>素材在记录的长度之前结束：{0}（记录 {1} ms / 可读取至 {2} ms）</translation>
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
        <source>{0}: 素材の使用範囲が不正です。</source>
        <translation>{0}: 素材的使用范围无效。</translation>
    </message>
    <message>
        <source>素材長 {0} ms / 使用 {1} ～ {2} ms</source>
        <translation>素材时长 {0} ms / 使用 {1} ～ {2} ms</translation>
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
        <source>ファイル</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>クリップ</source>
        <translation>剪辑</translation>
    </message>
    <message>
        <source>素材</source>
        <translation>媒体</translation>
    </message>
    <message>
        <source>タイムライン</source>
        <translation>时间线</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>動画を現在位置へ追加…</source>
        <translation>在当前位置添加视频…</translation>
    </message>
    <message>
        <source>画像を追加…</source>
        <translation>添加图像…</translation>
    </message>
    <message>
        <source>SRT字幕を読み込む…</source>
        <translation>导入 SRT 字幕…</translation>
    </message>
    <message>
        <source>エフェクト設定を選択</source>
        <translation>选择效果设置</translation>
    </message>
    <message>
        <source>テキストを選択</source>
        <translation>选择文本</translation>
    </message>
    <message>
        <source>ホイール</source>
        <translation>滚轮</translation>
    </message>
    <message>
        <source>横ホイール</source>
        <translation>水平滚轮</translation>
    </message>
    <message>
        <source>中ボタンドラッグ</source>
        <translation>中键拖动</translation>
    </message>
    <message>
        <source>中ボタンダブルクリック</source>
        <translation>中键双击</translation>
    </message>
    <message>
        <source>新規プロジェクト</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <source>プロジェクトを開く…</source>
        <translation>打开项目…</translation>
    </message>
    <message>
        <source>名前を付けて保存…</source>
        <translation>另存为…</translation>
    </message>
    <message>
        <source>現在フレームを画像として保存…</source>
        <translation>将当前帧另存为图像…</translation>
    </message>
    <message>
        <source>クリップをカット</source>
        <translation>剪切剪辑</translation>
    </message>
    <message>
        <source>クリップをコピー</source>
        <translation>复制剪辑</translation>
    </message>
    <message>
        <source>再生ヘッド位置に貼り付け</source>
        <translation>粘贴到播放头位置</translation>
    </message>
    <message>
        <source>エフェクトのみをコピー</source>
        <translation>仅复制效果</translation>
    </message>
    <message>
        <source>選択クリップへエフェクトのみ貼り付け</source>
        <translation>仅将效果粘贴到所选剪辑</translation>
    </message>
    <message>
        <source>設定を保存できませんでした。</source>
        <translation>无法保存设置。</translation>
    </message>
    <message>
        <source>・</source>
        <translation>、</translation>
    </message>
    <message>
        <source>エフェクトをコピーするクリップを選択してください。</source>
        <translation>请选择要复制效果的片段。</translation>
    </message>
    <message>
        <source>選択クリップには指定したエフェクトがありません。</source>
        <translation>所选片段没有指定的效果。</translation>
    </message>
    <message>
        <source>「{0}」の{1}をコピーしました。</source>
        <translation>已复制“{0}”的{1}。</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraエフェクトがありません。</source>
        <translation>没有可粘贴的 Velmora 效果。</translation>
    </message>
    <message>
        <source>クリップボードに指定したエフェクトがありません。</source>
        <translation>剪贴板中没有指定的效果。</translation>
    </message>
    <message>
        <source>エフェクトの貼り付け先クリップを選択してください。</source>
        <translation>请选择要粘贴效果的片段。</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して貼り付けます。</source>
        <translation>将排除 {0} 个锁定的片段进行粘贴。</translation>
    </message>
    <message>
        <source>{0}クリップへ{1}を貼り付け</source>
        <translation>将{1}粘贴到 {0} 个片段</translation>
    </message>
    <message>
        <source>{0}クリップへ{1}を貼り付けました。</source>
        <translation>已将{1}粘贴到 {0} 个片段。</translation>
    </message>
    <message>
        <source>選択クリップに適用できるエフェクトがないか、設定値がすでに同じです。</source>
        <translation>没有可应用到所选片段的效果，或设置值已相同。</translation>
    </message>
    <message>
        <source>エフェクトプリセット</source>
        <translation>效果预设</translation>
    </message>
    <message>
        <source>適用可能なエフェクト設定がありません。</source>
        <translation>没有可应用的效果设置。</translation>
    </message>
    <message>
        <source>プリセットの適用先クリップを選択してください。</source>
        <translation>请选择要应用预设的片段。</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して適用します。</source>
        <translation>将排除 {0} 个锁定的片段进行应用。</translation>
    </message>
    <message>
        <source>{0}クリップへエフェクトプリセット「{1}」を適用</source>
        <translation>将效果预设“{1}”应用到 {0} 个片段</translation>
    </message>
    <message>
        <source>{0}クリップへエフェクトプリセット「{1}」を適用しました。</source>
        <translation>已将效果预设“{1}”应用到 {0} 个片段。</translation>
    </message>
    <message>
        <source>選択クリップに適用できる設定がないか、設定値がすでに同じです。</source>
        <translation>没有可应用到所选片段的设置，或设置值已相同。</translation>
    </message>
    <message>
        <source>プリセットにするクリップを選択してください。</source>
        <translation>请选择要作为预设的片段。</translation>
    </message>
    <message>
        <source>選択クリップには保存可能なエフェクトがありません。</source>
        <translation>所选片段没有可保存的效果。</translation>
    </message>
    <message>
        <source>{0} エフェクト</source>
        <translation>{0} 效果</translation>
    </message>
    <message>
        <source>エフェクトプリセットを保存</source>
        <translation>保存效果预设</translation>
    </message>
    <message>
        <source>エフェクトプリセットを上書き</source>
        <translation>覆盖效果预设</translation>
    </message>
    <message>
        <source>エフェクトプリセットを削除</source>
        <translation>删除效果预设</translation>
    </message>
    <message>
        <source>エフェクトプリセット「{0}」を保存しました（{1}）。</source>
        <translation>已保存效果预设“{0}”（{1}）。</translation>
    </message>
    <message>
        <source>エフェクトプリセット「{0}」を削除しました。</source>
        <translation>已删除效果预设“{0}”。</translation>
    </message>
    <message>
        <source>基本変形（位置・サイズ・回転・反転・アンカー）</source>
        <translation>基本变换（位置、大小、旋转、翻转、锚点）</translation>
    </message>
    <message>
        <source>図形スタイル</source>
        <translation>图形样式</translation>
    </message>
    <message>
        <source>不透明度・映像フェード</source>
        <translation>不透明度与画面淡入淡出</translation>
    </message>
    <message>
        <source>音量・音声フェード</source>
        <translation>音量与声音淡入淡出</translation>
    </message>
    <message>
        <source>色温度・色かぶり</source>
        <translation>色温与色调</translation>
    </message>
    <message>
        <source>選択項目を削除</source>
        <translation>删除所选项目</translation>
    </message>
    <message>
        <source>タイムライン／再生</source>
        <translation>时间线／播放</translation>
    </message>
    <message>
        <source>再生／一時停止</source>
        <translation>播放／暂停</translation>
    </message>
    <message>
        <source>再生速度を下げる</source>
        <translation>降低播放速度</translation>
    </message>
    <message>
        <source>再生速度を上げる</source>
        <translation>提高播放速度</translation>
    </message>
    <message>
        <source>1フレーム戻る</source>
        <translation>后退 1 帧</translation>
    </message>
    <message>
        <source>1フレーム進む</source>
        <translation>前进 1 帧</translation>
    </message>
    <message>
        <source>5フレーム戻る</source>
        <translation>后退 5 帧</translation>
    </message>
    <message>
        <source>5フレーム進む</source>
        <translation>前进 5 帧</translation>
    </message>
    <message>
        <source>タイムラインの先頭へ移動</source>
        <translation>移到时间线开头</translation>
    </message>
    <message>
        <source>タイムラインの末尾へ移動</source>
        <translation>移到时间线末尾</translation>
    </message>
    <message>
        <source>前の編集点へ移動</source>
        <translation>移到上一个编辑点</translation>
    </message>
    <message>
        <source>次の編集点へ移動</source>
        <translation>移到下一个编辑点</translation>
    </message>
    <message>
        <source>現在位置を開始点に設定</source>
        <translation>将当前位置设为入点</translation>
    </message>
    <message>
        <source>現在位置を終了点に設定</source>
        <translation>将当前位置设为出点</translation>
    </message>
    <message>
        <source>選択ツール</source>
        <translation>选择工具</translation>
    </message>
    <message>
        <source>現在位置へマーカーを追加</source>
        <translation>在当前位置添加标记</translation>
    </message>
    <message>
        <source>最寄りのマーカーを削除</source>
        <translation>删除最近的标记</translation>
    </message>
    <message>
        <source>再生ヘッドで選択を分割</source>
        <translation>在播放头处拆分所选</translation>
    </message>
    <message>
        <source>再生ヘッドで全レイヤーを分割</source>
        <translation>在播放头处拆分所有图层</translation>
    </message>
    <message>
        <source>タイムラインを1段階拡大</source>
        <translation>时间线放大一级</translation>
    </message>
    <message>
        <source>タイムラインを1段階縮小</source>
        <translation>时间线缩小一级</translation>
    </message>
    <message>
        <source>タイムライン全体を表示</source>
        <translation>显示整个时间线</translation>
    </message>
    <message>
        <source>表示範囲を左へ移動</source>
        <translation>视图左移</translation>
    </message>
    <message>
        <source>表示範囲を右へ移動</source>
        <translation>视图右移</translation>
    </message>
    <message>
        <source>表示／選択</source>
        <translation>视图／选择</translation>
    </message>
    <message>
        <source>エフェクトを選択</source>
        <translation>选择效果</translation>
    </message>
    <message>
        <source>シーケンスを選択</source>
        <translation>选择序列</translation>
    </message>
    <message>
        <source>レイヤーを選択</source>
        <translation>选择图层</translation>
    </message>
    <message>
        <source>キューを選択</source>
        <translation>选择队列</translation>
    </message>
    <message>
        <source>選択中のマーカー名を変更</source>
        <translation>重命名所选标记</translation>
    </message>
    <message>
        <source>選択中のレイヤー名を変更</source>
        <translation>重命名所选图层</translation>
    </message>
    <message>
        <source>場面別のキー操作</source>
        <translation>场景按键操作</translation>
    </message>
    <message>
        <source>現在時間欄の入力位置へ移動</source>
        <translation>跳到当前时间栏输入的位置</translation>
    </message>
    <message>
        <source>クロップを確定</source>
        <translation>确认裁剪</translation>
    </message>
    <message>
        <source>クロップをキャンセル</source>
        <translation>取消裁剪</translation>
    </message>
    <message>
        <source>テキスト編集を確定</source>
        <translation>确认文本编辑</translation>
    </message>
    <message>
        <source>テキスト編集をキャンセル</source>
        <translation>取消文本编辑</translation>
    </message>
    <message>
        <source>タイムラインのマウス操作</source>
        <translation>时间线鼠标操作</translation>
    </message>
    <message>
        <source>ポインター位置を中心に拡大／縮小</source>
        <translation>以指针位置为中心放大／缩小</translation>
    </message>
    <message>
        <source>表示範囲を左右へ移動</source>
        <translation>左右移动视图</translation>
    </message>
    <message>
        <source>表示範囲をすばやく左右へ移動</source>
        <translation>快速左右移动视图</translation>
    </message>
    <message>
        <source>下部ナビゲーション上で段階ズーム</source>
        <translation>在底部导航条上分级缩放</translation>
    </message>
    <message>
        <source>下部ナビゲーション中央をドラッグして移動、両端をドラッグして拡大／縮小</source>
        <translation>拖动底部导航条中部可移动，拖动两端可缩放</translation>
    </message>
    <message>
        <source>プレビューのマウス操作</source>
        <translation>预览鼠标操作</translation>
    </message>
    <message>
        <source>プレビューを拡大／縮小</source>
        <translation>放大／缩小预览</translation>
    </message>
    <message>
        <source>拡大中のプレビュー表示位置を移動</source>
        <translation>移动放大中的预览位置</translation>
    </message>
    <message>
        <source>プレビュー表示位置を中央へ戻す</source>
        <translation>将预览位置恢复到中央</translation>
    </message>
    <message>
        <source>サポート・診断（性能計測ON時のみ）</source>
        <translation>支持与诊断（仅在性能测量开启时）</translation>
    </message>
    <message>
        <source>操作の引っかかりを記録（性能計測ON時）</source>
        <translation>记录操作卡顿（性能测量开启时）</translation>
    </message>
    <message>
        <source>{0}

プレビューとタイムラインを中心に構成した動画編集ツールです。</source>
        <translation>{0}

以预览和时间线为核心的视频编辑工具。</translation>
    </message>
    <message>
        <source>ユーザープリセット</source>
        <translation>用户预设</translation>
    </message>
    <message>
        <source>バックアップを書き出す…</source>
        <translation>导出备份…</translation>
    </message>
    <message>
        <source>バックアップを読み込む…</source>
        <translation>导入备份…</translation>
    </message>
    <message>
        <source>現在の再生ヘッド位置の合成結果をPNGまたはJPEGで保存します</source>
        <translation>将播放头位置的合成结果保存为 PNG 或 JPEG</translation>
    </message>
    <message>
        <source>選択中のクリップをクリップボードへ移し、タイムラインから削除します</source>
        <translation>将所选剪辑移到剪贴板并从时间线删除</translation>
    </message>
    <message>
        <source>選択中のクリップを属性・キーフレーム・相対位置ごとコピーします</source>
        <translation>复制所选剪辑及其属性、关键帧和相对位置</translation>
    </message>
    <message>
        <source>コピーしたクリップ群の先頭を再生ヘッド位置に合わせて貼り付けます</source>
        <translation>将复制的剪辑组开头对齐播放头位置粘贴</translation>
    </message>
    <message>
        <source>主選択クリップの基本変形・クロップ・4点変形・不透明度・音量・カラー調整・背景ぼかしをコピーします</source>
        <translation>复制主选剪辑的基本变换、裁剪、四点变形、不透明度、音量、颜色调整和背景模糊</translation>
    </message>
    <message>
        <source>コピーしたエフェクトを選択中の全クリップへ貼り付けます</source>
        <translation>将复制的效果粘贴到所有所选剪辑</translation>
    </message>
    <message>
        <source>分割位置はクリップの内側に指定してください。</source>
        <translation>请将分割位置指定在剪辑内部。</translation>
    </message>
    <message>
        <source>クリップを分割</source>
        <translation>分割剪辑</translation>
    </message>
    <message>
        <source>{0}クリップを一括分割</source>
        <translation>批量分割 {0} 个剪辑</translation>
    </message>
    <message>
        <source>クリップを分割しました：{0}</source>
        <translation>已分割剪辑：{0}</translation>
    </message>
    <message>
        <source>{0}クリップを {1} で分割しました。</source>
        <translation>已在 {1} 处分割 {0} 个剪辑。</translation>
    </message>
    <message>
        <source>再生ヘッド位置を通るクリップがありません。</source>
        <translation>没有剪辑经过播放头位置。</translation>
    </message>
    <message>
        <source>クリップ分割</source>
        <translation>分割剪辑</translation>
    </message>
    <message>
        <source>タイムライン上のクリップを選択してください。</source>
        <translation>请在时间线上选择剪辑。</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して削除します。</source>
        <translation>将排除 {0} 个锁定中的剪辑后删除。</translation>
    </message>
    <message>
        <source>{0}クリップを削除</source>
        <translation>删除 {0} 个剪辑</translation>
    </message>
    <message>
        <source>レイヤーを削除</source>
        <translation>删除图层</translation>
    </message>
    <message>
        <source>レイヤーを削除（素材 {0}件を含む）</source>
        <translation>删除图层（包含 {0} 个素材）</translation>
    </message>
    <message>
        <source>レイヤー「{0}」と、その中の素材 {1}件を削除します。
よろしいですか？</source>
        <translation>将删除图层“{0}”及其中的 {1} 个素材。
确定吗？</translation>
    </message>
    <message>
        <source>タイムライン上でレイヤーをドラッグ並べ替え</source>
        <translation>在时间线上拖动重新排列图层</translation>
    </message>
    <message>
        <source>レイヤーパネルでレイヤー順を変更</source>
        <translation>在图层面板中更改图层顺序</translation>
    </message>
    <message>
        <source>ロック中のレイヤーがあるため、レイヤー順の変更を中止しました。</source>
        <translation>由于存在锁定的图层，已取消更改图层顺序。</translation>
    </message>
    <message>
        <source>レイヤーの音声を切替</source>
        <translation>切换图层音频</translation>
    </message>
    <message>
        <source>レイヤー内の全クリップ音声をON</source>
        <translation>开启图层内所有剪辑的音频</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>ペースト</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>すべて</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>エフェクトをコピー</source>
        <translation>复制效果</translation>
    </message>
    <message>
        <source>エフェクトを貼り付け</source>
        <translation>粘贴效果</translation>
    </message>
    <message>
        <source>図形設定を開く</source>
        <translation>打开图形设置</translation>
    </message>
    <message>
        <source>グリーンをキー色に設定</source>
        <translation>将绿色设为抠像颜色</translation>
    </message>
    <message>
        <source>ブルーをキー色に設定</source>
        <translation>将蓝色设为抠像颜色</translation>
    </message>
    <message>
        <source>カスタム色を選択…</source>
        <translation>选择自定义颜色…</translation>
    </message>
    <message>
        <source>詳細設定</source>
        <translation>详细设置</translation>
    </message>
    <message>
        <source>回転・反転</source>
        <translation>旋转/翻转</translation>
    </message>
    <message>
        <source>左へ90°回転</source>
        <translation>向左旋转 90°</translation>
    </message>
    <message>
        <source>右へ90°回転</source>
        <translation>向右旋转 90°</translation>
    </message>
    <message>
        <source>アンカーポイントを中央に戻す</source>
        <translation>将锚点恢复到中心</translation>
    </message>
    <message>
        <source>写真モーションを解除</source>
        <translation>解除照片运动</translation>
    </message>
    <message>
        <source>写真のズーム・パン（Ken Burns）</source>
        <translation>照片缩放与平移（Ken Burns）</translation>
    </message>
    <message>
        <source>ターゲットレイヤーに設定</source>
        <translation>设为目标图层</translation>
    </message>
    <message>
        <source>このレイヤー内の音声をすべてON（{0}件）</source>
        <translation>开启此图层内的全部音频（{0} 个）</translation>
    </message>
    <message>
        <source>レイヤーの{0}を切り替えました。</source>
        <translation>已切换图层的{0}。</translation>
    </message>
    <message>
        <source>レイヤーの映像を切替</source>
        <translation>切换图层视频</translation>
    </message>
    <message>
        <source>レイヤー「{0}」の音声と波形を{1}件復帰しました。</source>
        <translation>已恢复图层“{0}”中 {1} 个剪辑的音频和波形。</translation>
    </message>
    <message>
        <source>レイヤーの音声を切り替えました。</source>
        <translation>已切换图层音频。</translation>
    </message>
    <message>
        <source>レイヤー「{0}」にある{1}件のクリップ音声をすべてONにします。
よろしいですか？</source>
        <translation>将开启图层“{0}”中 {1} 个剪辑的全部音频。
确定吗？</translation>
    </message>
    <message>
        <source>レイヤー「{0}」では、音声のある{1}件のクリップがすべて個別にOFFです。</source>
        <translation>图层“{0}”中有音频的 {1} 个剪辑均已单独关闭音频。</translation>
    </message>
    <message>
        <source>旧バージョンでレイヤー全体をOFFにした設定が残っている可能性があります。
音声と波形をまとめて復帰する場合は、全クリップの音声をONにしてください。</source>
        <translation>可能残留了旧版本中关闭整个图层的设置。
若要一并恢复音频和波形，请开启所有剪辑的音频。</translation>
    </message>
    <message>
        <source>全クリップの音声をON</source>
        <translation>开启所有剪辑的音频</translation>
    </message>
    <message>
        <source>個別設定を保持してレイヤーだけON</source>
        <translation>保留单独设置，仅开启图层</translation>
    </message>
    <message>
        <source>{0}：長押しで切替。端／再生ヘッドへ吸着し、Altで一時解除します。</source>
        <translation>{0}：长按切换。吸附到边缘/播放头，按住 Alt 暂时解除。</translation>
    </message>
    <message>
        <source>選択ツール：再生ヘッドもクリップ端へ吸着します。</source>
        <translation>选择工具：播放头也会吸附到剪辑边缘。</translation>
    </message>
    <message>
        <source>（C）
長押し：通常カット／全レイヤーカットを選択</source>
        <translation>（C）
长按：选择普通剪切/全图层剪切</translation>
    </message>
    <message>
        <source>テキスト書式をコピー</source>
        <translation>复制文本格式</translation>
    </message>
    <message>
        <source>主選択テキストのフォント・文字サイズ・文字色・背景・揃えだけをコピーします</source>
        <translation>仅复制主选文本的字体、字号、文字颜色、背景和对齐</translation>
    </message>
    <message>
        <source>選択テキストへ書式を貼り付け</source>
        <translation>将格式粘贴到所选文本</translation>
    </message>
    <message>
        <source>コピーした書式を選択中の全テキストクリップへ1回のUndo履歴として貼り付けます</source>
        <translation>将复制的格式作为一次撤销记录粘贴到所有所选文本剪辑</translation>
    </message>
    <message>
        <source>クリップのリップル削除（一時停止中）</source>
        <translation>波纹删除剪辑（已暂停）</translation>
    </message>
    <message>
        <source>安全性を優先し、クリップ選択からのリップル削除は一時停止しています。空白上の右クリックをご利用ください。</source>
        <translation>为安全起见，已暂停从剪辑选择进行波纹删除。请在空白处右键单击。</translation>
    </message>
    <message>
        <source>動画を末尾に連結…</source>
        <translation>将视频连接到末尾…</translation>
    </message>
    <message>
        <source>音声を追加…</source>
        <translation>添加音频…</translation>
    </message>
    <message>
        <source>テキストを追加</source>
        <translation>添加文本</translation>
    </message>
    <message>
        <source>カラーマットを追加</source>
        <translation>添加颜色遮罩</translation>
    </message>
    <message>
        <source>図形を追加</source>
        <translation>添加图形</translation>
    </message>
    <message>
        <source>選択クリップを削除</source>
        <translation>删除所选剪辑</translation>
    </message>
    <message>
        <source>選択したオフライン素材を再リンク…</source>
        <translation>重新链接所选脱机素材…</translation>
    </message>
    <message>
        <source>フォルダーからオフライン素材を検索・一括再リンク…</source>
        <translation>从文件夹搜索脱机素材并批量重新链接…</translation>
    </message>
    <message>
        <source>選択素材をキャンバスにフィット</source>
        <translation>使所选素材适合画布</translation>
    </message>
    <message>
        <source>クロップをリセット</source>
        <translation>重置裁剪</translation>
    </message>
    <message>
        <source>4点変形をリセット</source>
        <translation>重置四点变形</translation>
    </message>
    <message>
        <source>シーケンス設定を選択</source>
        <translation>选择序列设置</translation>
    </message>
    <message>
        <source>キャンバス設定を選択</source>
        <translation>选择画布设置</translation>
    </message>
    <message>
        <source>フレームレート／タイムコードを選択</source>
        <translation>选择帧率／时间码</translation>
    </message>
    <message>
        <source>レイヤーを追加</source>
        <translation>添加图层</translation>
    </message>
    <message>
        <source>ワークスペース</source>
        <translation>工作区</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>書き出し設定…</source>
        <translation>导出设置…</translation>
    </message>
    <message>
        <source>キューの書き出し設定…</source>
        <translation>队列导出设置…</translation>
    </message>
    <message>
        <source>キューを空にする</source>
        <translation>清空队列</translation>
    </message>
    <message>
        <source>クイックスタート</source>
        <translation>快速入门</translation>
    </message>
    <message>
        <source>ショートカット一覧</source>
        <translation>快捷键列表</translation>
    </message>
    <message>
        <source>公式の使い方ページ</source>
        <translation>官方使用说明页面</translation>
    </message>
    <message>
        <source>サポートページ</source>
        <translation>支持页面</translation>
    </message>
    <message>
        <source>ストレージ使用量と整理…</source>
        <translation>存储使用量与清理…</translation>
    </message>
    <message>
        <source>現在のセッションログを開く</source>
        <translation>打开当前会话日志</translation>
    </message>
    <message>
        <source>診断情報をコピー</source>
        <translation>复制诊断信息</translation>
    </message>
    <message>
        <source>更新を確認…</source>
        <translation>检查更新…</translation>
    </message>
    <message>
        <source>更新確認の設定…</source>
        <translation>更新检查设置…</translation>
    </message>
    <message>
        <source>起動時に更新を確認</source>
        <translation>启动时检查更新</translation>
    </message>
    <message>
        <source>.velprjをVelmoraへ関連付ける…</source>
        <translation>将 .velprj 关联到 Velmora…</translation>
    </message>
    <message>
        <source>.velprjの関連付けを解除…</source>
        <translation>解除 .velprj 关联…</translation>
    </message>
    <message>
        <source>Velmoraについて</source>
        <translation>关于 Velmora</translation>
    </message>
    <message>
        <source>・{0}</source>
        <translation>• {0}</translation>
    </message>
    <message>
        <source>不正な予定フレームレートです: {0}</source>
        <translation>预期帧率无效：{0}</translation>
    </message>
    <message>
        <source>予定フレームレートは正の値である必要があります: {0}</source>
        <translation>预期帧率必须为正值：{0}</translation>
    </message>
    <message>
        <source>ffprobe JSONのルートがオブジェクトではありません</source>
        <translation>ffprobe JSON 的根不是对象</translation>
    </message>
    <message>
        <source>ffprobe JSONにコンテナ情報がありません</source>
        <translation>ffprobe JSON 中没有容器信息</translation>
    </message>
    <message>
        <source>コンテナ形式を取得できません</source>
        <translation>无法获取容器格式</translation>
    </message>
    <message>
        <source>ffprobe JSONにストリーム情報がありません</source>
        <translation>ffprobe JSON 中没有流信息</translation>
    </message>
    <message>
        <source>ストリーム番号を取得できません</source>
        <translation>无法获取流编号</translation>
    </message>
    <message>
        <source>ストリーム{0}のcodec/time_baseを取得できません</source>
        <translation>无法获取流 {0} 的 codec/time_base</translation>
    </message>
    <message>
        <source>映像ストリーム{0}のpix_fmtを取得できません</source>
        <translation>无法获取视频流 {0} 的 pix_fmt</translation>
    </message>
    <message>
        <source>映像ストリームを取得できません</source>
        <translation>无法获取视频流</translation>
    </message>
    <message>
        <source>チャンク互換性を検査するffprobeが設定されていません。</source>
        <translation>未设置用于检查分段兼容性的 ffprobe。</translation>
    </message>
    <message>
        <source>チャンクの互換性検査に失敗しました: {0}</source>
        <translation>分段兼容性检查失败：{0}</translation>
    </message>
    <message>
        <source>ffprobeがチャンクを確認できませんでした。</source>
        <translation>ffprobe 无法读取该文件。</translation>
    </message>
    <message>
        <source>コンテナのstart_timeを取得できません</source>
        <translation>无法获取容器的 start_time</translation>
    </message>
    <message>
        <source>コンテナstart_time: {0}ms (許容 ±{1}ms)</source>
        <translation>容器 start_time：{0}ms（允许 ±{1}ms）</translation>
    </message>
    <message>
        <source>コンテナのdurationを取得できません</source>
        <translation>无法获取容器的时长</translation>
    </message>
    <message>
        <source>コンテナduration: 予定{0}ms / 実際{1}ms (許容 ±{2}ms)</source>
        <translation>容器时长：预期 {0}ms / 实际 {1}ms（允许 ±{2}ms）</translation>
    </message>
    <message>
        <source>{0}ストリーム{1}</source>
        <translation>{0}流 {1}</translation>
    </message>
    <message>
        <source>{0}のstart_timeを取得できません</source>
        <translation>无法获取{0}的 start_time</translation>
    </message>
    <message>
        <source>{0} start_time: {1}ms (許容 ±{2}ms)</source>
        <translation>{0} start_time：{1}ms（允许 ±{2}ms）</translation>
    </message>
    <message>
        <source>{0}のdurationを取得できません</source>
        <translation>无法获取{0}的时长</translation>
    </message>
    <message>
        <source>{0} duration: 予定{1}ms / 実際{2}ms (許容 ±{3}ms)</source>
        <translation>{0} 时长：预期 {1}ms / 实际 {2}ms（允许 ±{3}ms）</translation>
    </message>
    <message>
        <source>{0}ストリームがありません</source>
        <translation>没有{0}流</translation>
    </message>
    <message>
        <source>映像</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>音声</source>
        <translation>音频</translation>
    </message>
    <message>
        <source>長さ検査: {0} / 許容 ±{1}ms</source>
        <translation>时长检查：{0} / 允许 ±{1}ms</translation>
    </message>
    <message>
        <source>コンテナ: 予定 {0} / 実際 {1}</source>
        <translation>容器：预期 {0} / 实际 {1}</translation>
    </message>
    <message>
        <source>拡張子: 予定 {0} / 実際 {1}</source>
        <translation>扩展名：预期 {0} / 实际 {1}</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>无</translation>
    </message>
    <message>
        <source>映像コーデック</source>
        <translation>视频编解码器</translation>
    </message>
    <message>
        <source>音声コーデック</source>
        <translation>音频编解码器</translation>
    </message>
    <message>
        <source>ピクセル形式</source>
        <translation>像素格式</translation>
    </message>
    <message>
        <source>{0}: 予定 {1} / 実際 {2}</source>
        <translation>{0}：预期 {1} / 实际 {2}</translation>
    </message>
    <message>
        <source>フレームレート: 検証する映像ストリームがありません</source>
        <translation>帧率：没有可检查的视频流</translation>
    </message>
    <message>
        <source>フレームレート（映像{0}）: 予定 {1} / 実際 avg_frame_rate={2}</source>
        <translation>帧率（视频 {0}）：预期 {1} / 实际 avg_frame_rate={2}</translation>
    </message>
    <message>
        <source>フレームレート（映像{0}）: 予定 {1} / 実際 {2} / 許容 ±{3} fps</source>
        <translation>帧率（视频 {0}）：预期 {1} / 实际 {2} / 允许 ±{3} fps</translation>
    </message>
    <message>
        <source>書き出し後のプロファイル検査で不一致を検出しました。</source>
        <translation>导出后的配置检查发现不一致。</translation>
    </message>
    <message>
        <source>書き出し後のプロファイル検査に失敗しました: {0}</source>
        <translation>导出后的配置检查失败：{0}</translation>
    </message>
    <message>
        <source>ffprobeが出力形式を確認できませんでした。</source>
        <translation>ffprobe 无法检查输出格式。</translation>
    </message>
    <message>
        <source>プロファイル検査: </source>
        <translation>配置检查：</translation>
    </message>
    <message>
        <source>書き出しプロファイルを検証するffprobeが設定されていません。</source>
        <translation>未设置用于验证导出配置的 ffprobe。</translation>
    </message>
    <message>
        <source>書き出し完了ファイルが見つからないため、保存先を変更しませんでした。</source>
        <translation>找不到导出完成的文件，因此未更改保存位置。</translation>
    </message>
    <message>
        <source>書き出し完了ファイルを保存先へ確定できませんでした。既存のファイルは変更していません。</source>
        <translation>无法将导出文件确定到保存位置。现有文件未被更改。</translation>
    </message>
    <message>
        <source>デコード経路: {0}</source>
        <translation>解码路径：{0}</translation>
    </message>
    <message>
        <source>書き出し後の長さ検査に失敗しました: {0}</source>
        <translation>导出后的时长检查失败：{0}</translation>
    </message>
    <message>
        <source>書き出し後の長さ検査で不一致を検出しました。</source>
        <translation>导出后的时长检查发现不一致。</translation>
    </message>
    <message>
        <source>不完全な動画として扱い、設定または素材のタイムスタンプを確認してください。</source>
        <translation>视为不完整的视频，请检查设置或素材的时间戳。</translation>
    </message>
    <message>
        <source>全映像・音声検査の進捗停止を検出したため、1回だけ再試行します。</source>
        <translation>检测到完整视频/音频检查停止进展，将重试一次。</translation>
    </message>
    <message>
        <source>全映像・音声検査の進捗停止が再試行後も続きました。</source>
        <translation>重试后完整视频/音频检查仍未进展。</translation>
    </message>
    <message>
        <source>書き出しファイルの検査をキャンセルしました。</source>
        <translation>已取消导出文件的检查。</translation>
    </message>
    <message>
        <source>FFmpeg終了コード: {0}</source>
        <translation>FFmpeg 退出代码：{0}</translation>
    </message>
    <message>
        <source>書き出しファイルの全映像・音声検査に失敗しました。不完全な出力ファイルは削除します。</source>
        <translation>导出文件的完整视频/音频检查失败。将删除不完整的输出文件。</translation>
    </message>
    <message>
        <source>全映像・音声検査: 完了（{0}秒）</source>
        <translation>完整视频/音频检查：完成（{0} 秒）</translation>
    </message>
    <message>
        <source>書き出しコマンドの保存先を安全な一時ファイルへ切り替えられませんでした。</source>
        <translation>无法将导出命令的保存位置切换到安全的临时文件。</translation>
    </message>
    <message>
        <source>{0}で失敗したため、{1}で自動再試行します。</source>
        <translation>{0} 失败，将自动使用 {1} 重试。</translation>
    </message>
    <message>
        <source>{0}の進捗停止を検出しました。同じ処理を1回だけ再試行します。</source>
        <translation>检测到 {0} 停止进展。将重试同一处理一次。</translation>
    </message>
    <message>
        <source>{0} (進捗停止後の再試行 1/1)</source>
        <translation>{0}（停止后重试 1/1）</translation>
    </message>
    <message>
        <source>FFmpegの進捗停止が1回の再試行後も続いたため、書き出しを中止しました。</source>
        <translation>FFmpeg 在重试一次后仍未进展，已中止导出。</translation>
    </message>
    <message>
        <source>FFmpegを停止できなかったため、書き出しを中止しました。</source>
        <translation>无法停止 FFmpeg，因此已放弃导出。</translation>
    </message>
    <message>
        <source>FFmpegが終了コード{0}で終了しました。</source>
        <translation>FFmpeg 以退出代码 {0} 结束。</translation>
    </message>
    <message>
        <source>この書き出しは色調補正／背景ぼかし／ドロップシャドウのFFmpegフィルターが同時に多数生成され、安全メモリ上限を超えます。</source>
        <translation>此导出会同时生成大量调色/背景模糊/投影的 FFmpeg 滤镜，超出安全内存上限。</translation>
    </message>
    <message>
        <source>色調補正: {0} ノード</source>
        <translation>调色：{0} 个节点</translation>
    </message>
    <message>
        <source>ぼかし系エフェクト: {0} ノード</source>
        <translation>模糊类效果：{0} 个节点</translation>
    </message>
    <message>
        <source>安全側推定: {0} MiB （上限 1024 MiB）</source>
        <translation>保守估计：{0} MiB（上限 1024 MiB）</translation>
    </message>
    <message>
        <source>OSの応答停止を防ぐため開始しませんでした。書き出し範囲を分けるか、該当エフェクトを減らしてください。</source>
        <translation>为防止系统停止响应，未开始。请拆分导出范围或减少相关效果。</translation>
    </message>
    <message>
        <source>フィルタースクリプトを書き込めませんでした: {0}</source>
        <translation>无法写入滤镜脚本：{0}</translation>
    </message>
    <message>
        <source>書き出しに必要なシーケンス情報がありません。</source>
        <translation>缺少导出所需的序列信息。</translation>
    </message>
    <message>
        <source>書き出す素材がありません。</source>
        <translation>没有可导出的素材。</translation>
    </message>
    <message>
        <source>書き出し形式とエンコーダーの固定計画が一致しません。</source>
        <translation>导出格式与固定的编码器计划不一致。</translation>
    </message>
    <message>
        <source>書き出し範囲が1フレーム未満です。範囲を1フレーム以上に広げてください。</source>
        <translation>导出范围不足 1 帧。请将范围扩大到 1 帧以上。</translation>
    </message>
    <message>
        <source>プロジェクトが変更されたため、書き出しを中止しました。</source>
        <translation>项目已更改，已中止导出。</translation>
    </message>
    <message>
        <source>書き出す素材ファイルを読み込めません: {0}</source>
        <translation>无法读取要导出的素材文件：{0}</translation>
    </message>
    <message>
        <source>書き出し先フォルダーのパスに制御文字が含まれているため、書き出せません。</source>
        <translation>保存文件夹路径包含控制字符，无法导出。</translation>
    </message>
    <message>
        <source>回転するテキストの描画領域が大きすぎます。枠のサイズを調整してください。</source>
        <translation>旋转文本的绘制区域过大。请调整框的大小。</translation>
    </message>
    <message>
        <source>書き出しをキャンセルしました。</source>
        <translation>已取消导出。</translation>
    </message>
    <message>
        <source>映像ストリーム数が1ではありません: {0}</source>
        <translation>视频流数量不是 1：{0}</translation>
    </message>
    <message>
        <source>映像フレーム数の検査結果がチャンク数と一致しません: {0}/{1}</source>
        <translation>视频帧数检查结果与分块数量不一致：{0}/{1}</translation>
    </message>
    <message>
        <source>映像concatリストを読み込めません: {0}</source>
        <translation>无法读取视频 concat 列表：{0}</translation>
    </message>
    <message>
        <source>映像concatリストを更新できません: {0}</source>
        <translation>无法更新视频 concat 列表：{0}</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式のconcat入力数が2ではありません: {0}</source>
        <translation>MP4 音频 sidecar 方式的 concat 输入数不是 2：{0}</translation>
    </message>
    <message>
        <source>映像concatリストが不明です。</source>
        <translation>视频 concat 列表未知。</translation>
    </message>
    <message>
        <source>ffprobeのextradataを16進データとして解釈できません</source>
        <translation>无法将 ffprobe 的 extradata 解析为十六进制数据</translation>
    </message>
    <message>
        <source>concat demuxerの-iに入力パスがありません</source>
        <translation>concat demuxer 的 -i 缺少输入路径</translation>
    </message>
    <message>
        <source>concat demuxerの入力リストを特定できません</source>
        <translation>无法确定 concat demuxer 的输入列表</translation>
    </message>
    <message>
        <source>concat demuxerの入力リストが絶対パスではありません</source>
        <translation>concat demuxer 的输入列表不是绝对路径</translation>
    </message>
    <message>
        <source>ffprobeから有効な映像nb_framesを取得できません</source>
        <translation>无法从 ffprobe 获取有效的视频 nb_frames</translation>
    </message>
    <message>
        <source>映像フレーム数から長さを求めるフレームレートが不正です</source>
        <translation>用于由视频帧数计算时长的帧率无效</translation>
    </message>
    <message>
        <source>映像concatリストを確認できません</source>
        <translation>无法确认视频 concat 列表</translation>
    </message>
    <message>
        <source>チャンク出力パスが設定されていません</source>
        <translation>未设置分块输出路径</translation>
    </message>
    <message>
        <source>映像concatリストが検査済みチャンクの並びと一致しないため書き換えません</source>
        <translation>视频 concat 列表与已检查的分块顺序不一致，因此不予改写</translation>
    </message>
    <message>
        <source>映像フレーム数が不正です</source>
        <translation>视频帧数无效</translation>
    </message>
    <message>
        <source>映像フレーム数から算出したチャンク長が不正です</source>
        <translation>由视频帧数算出的分块时长无效</translation>
    </message>
    <message>
        <source>MP4音声sidecarの設定が一部のチャンクにしかありません</source>
        <translation>只有部分分块设置了 MP4 音频 sidecar</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の出力コンテナがMP4ではありません</source>
        <translation>MP4 音频 sidecar 方式的输出容器不是 MP4</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終音声がAACではありません</source>
        <translation>MP4 音频 sidecar 方式的最终音频不是 AAC</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終映像がstream-copyではありません</source>
        <translation>MP4 音频 sidecar 方式的最终视频不是 stream-copy</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終音声コマンドがAACではありません</source>
        <translation>MP4 音频 sidecar 方式的最终音频命令不是 AAC</translation>
    </message>
    <message>
        <source>MP4の映像と音声が同じconcatリストを参照しています</source>
        <translation>MP4 的视频和音频引用了同一个 concat 列表</translation>
    </message>
    <message>
        <source>予定フレームレートが設定されていません。</source>
        <translation>未设置预定帧率。</translation>
    </message>
    <message>
        <source>チャンクの互換性を確認するffprobeが設定されていないため、安全な最終結合を開始できません。</source>
        <translation>未设置用于检查分块兼容性的 ffprobe，无法开始安全的最终合并。</translation>
    </message>
    <message>
        <source>チャンク {0}/{1}</source>
        <translation>分块 {0}/{1}</translation>
    </message>
    <message>
        <source>ハードウェアデコードを外し、同じチャンクを再試行します。</source>
        <translation>将停用硬件解码并重试同一分块。</translation>
    </message>
    <message>
        <source>{0}の進捗停止を検出しました。チャンク {1} を1回だけ再試行します。</source>
        <translation>检测到{0}停止进展。将重试分块 {1} 一次。</translation>
    </message>
    <message>
        <source>{0}（進捗停止後の再試行 1/1）</source>
        <translation>{0}（进度停止后的重试 1/1）</translation>
    </message>
    <message>
        <source>FFmpegの進捗停止が1回の再試行後も続いたため、チャンク {0}/{1} を中止しました。</source>
        <translation>FFmpeg 在重试一次后仍停止进展，已中止分块 {0}/{1}。</translation>
    </message>
    <message>
        <source>エンコーダーのメモリ確保失敗を検出しました。チャンクだけを再起動します。</source>
        <translation>检测到编码器内存分配失败。仅重新启动该分块。</translation>
    </message>
    <message>
        <source>長時間安定モードのチャンク {0}/{1} で失敗しました。

{2}</source>
        <translation>长时间稳定模式在分块 {0}/{1} 处失败。

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の出力ファイルを確認できません。</source>
        <translation>无法确认分块 {0}/{1} 的输出文件。</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の音声sidecarを確認できません。</source>
        <translation>无法确认分块 {0}/{1} 的音频 sidecar。</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の互換性を確認できませんでした。

{2}</source>
        <translation>无法确认分块 {0}/{1} 的兼容性。

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} のフレームレートが予定と一致しません。
映像の速度または音声同期が崩れる可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>分块 {0}/{1} 的帧率与预定不一致。
视频速度或音频同步可能出错，因此不会开始最终合并。

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の映像フレーム数を確認できません。
コンテナ音声の長さで映像の結合位置がずれる可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>无法确认分块 {0}/{1} 的视频帧数。
容器音频的长度可能导致视频拼接位置偏移，因此不会开始最终合并。

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の長さまたは開始位置が予定と一致しません。
破損の可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>分块 {0}/{1} 的长度或起始位置与预定不一致。
可能已损坏，因此不会开始最终合并。

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の映像・音声形式が先頭チャンクと一致しません。
破損の可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>分块 {0}/{1} 的视频/音频格式与第一个分块不一致。
可能已损坏，因此不会开始最终合并。

{2}</translation>
    </message>
    <message>
        <source>検査済みチャンクの合計時間が書き出し予定時間と一致しません。
予定: {0} / チャンク合計: {1} / 許容: ±{2}ms
不完全な動画になる可能性があるため、最終結合は開始しません。</source>
        <translation>已检查分块的总时长与预定导出时长不一致。
预定：{0} / 分块合计：{1} / 容差：±{2}ms
可能生成不完整的视频，因此不会开始最终合并。</translation>
    </message>
    <message>
        <source>MP4映像concatの予定フレームレートが不明です。</source>
        <translation>MP4 视频 concat 的预定帧率未知。</translation>
    </message>
    <message>
        <source>分割ファイルを最終出力へ結合しています。</source>
        <translation>正在将分块文件合并为最终输出。</translation>
    </message>
    <message>
        <source>最終結合の進捗停止を検出したため、1回だけ再試行します。</source>
        <translation>检测到最终合并停止进展，将重试一次。</translation>
    </message>
    <message>
        <source>最終結合の進捗停止が1回の再試行後も続いたため、処理を中止しました。</source>
        <translation>最终合并在重试一次后仍停止进展，已中止处理。</translation>
    </message>
    <message>
        <source>最終結合が終了コード{0}で終了しました。</source>
        <translation>最终合并以退出代码 {0} 结束。</translation>
    </message>
    <message>
        <source>書き出し計画ファイルを書き込めません: {0}</source>
        <translation>无法写入导出计划文件：{0}</translation>
    </message>
    <message>
        <source>長時間安定モードの退避エンコーダーが途中で変化しました。</source>
        <translation>长时间稳定模式的备用编码器中途发生了变化。</translation>
    </message>
    <message>
        <source>長時間安定モードのエンコーダーが途中で変化しました。</source>
        <translation>长时间稳定模式的编码器中途发生了变化。</translation>
    </message>
    <message>
        <source>MP4音声sidecarの計画数が映像チャンク数と一致しません。</source>
        <translation>计划的 MP4 音频 sidecar 数量与视频分块数量不一致。</translation>
    </message>
    <message>
        <source>書き出し形式の最終結合方式を安全に実行できません。</source>
        <translation>无法安全执行该导出格式的最终合并方式。</translation>
    </message>
    <message>
        <source>ストリーム{0}のextradata_sizeが不正です</source>
        <translation>流 {0} 的 extradata_size 无效</translation>
    </message>
    <message>
        <source>ストリーム{0}のextradataを完全に取得できません ({1}/{2} bytes)</source>
        <translation>无法完整获取流 {0} 的 extradata（{1}/{2} bytes）</translation>
    </message>
    <message>
        <source>最終出力と検査済みチャンク合計の長さが一致しません。</source>
        <translation>最终输出与已检查分块合计的长度不一致。</translation>
    </message>
    <message>
        <source>チャンク合計: {0} / 最終出力: {1} / 許容: ±{2}ms</source>
        <translation>分块合计：{0} / 最终输出：{1} / 容差：±{2}ms</translation>
    </message>
    <message>
        <source> / チャンク合計: {0}</source>
        <translation> / 分块合计：{0}</translation>
    </message>
    <message>
        <source>映像ストリーム{0}: avg_frame_rate={1}</source>
        <translation>视频流 {0}：avg_frame_rate={1}</translation>
    </message>
    <message>
        <source>映像ストリーム{0}: 予定 {1} / 実際 {2} / 許容 ±{3} fps</source>
        <translation>视频流 {0}：预定 {1} / 实际 {2} / 容差 ±{3} fps</translation>
    </message>
    <message>
        <source>予定フレームレートを検証する映像ストリームがありません。</source>
        <translation>没有可用于验证预定帧率的视频流。</translation>
    </message>
    <message>
        <source>フレームレート検査で不一致を検出しました。</source>
        <translation>帧率检查发现不一致。</translation>
    </message>
    <message>
        <source>フレームレート検査: 予定 {0} / 実際 {1} / 許容 ±{2} fps</source>
        <translation>帧率检查：预定 {0} / 实际 {1} / 容差 ±{2} fps</translation>
    </message>
    <message>
        <source>適応分割後も書き出しコマンドがWindowsの安全上限に近づいています。

範囲: {0} ～ {1}
コマンド長: {2}文字 / 入力数: {3}
この範囲はこれ以上安全に分割できません。重なっている素材数を減らすか、書き出し範囲を分けてください。</source>
        <translation>即使经过自适应分割，导出命令仍接近 Windows 的安全上限。

范围：{0} ～ {1}
命令长度：{2} 个字符 / 输入数：{3}
此范围无法再安全分割。请减少重叠的素材数量，或拆分导出范围。</translation>
    </message>
    <message>
        <source>MP4の検査済み映像長をconcatリストに設定できません。

{0}</source>
        <translation>无法将已检查的 MP4 视频长度写入 concat 列表。

{0}</translation>
    </message>
    <message>
        <source>MP4の検査済み映像長をconcatリストに設定できません。
音声コンテナの長さによる映像PTSのずれを避けるため、最終結合は開始しません。

{0}</source>
        <translation>无法将已检查的 MP4 视频长度写入 concat 列表。
为避免音频容器长度导致视频 PTS 偏移，不会开始最终合并。

{0}</translation>
    </message>
    <message>
        <source>長時間安定モード: 分割レンダリング</source>
        <translation>长时间稳定模式：分块渲染</translation>
    </message>
    <message>
        <source>分割レンダリング</source>
        <translation>分块渲染</translation>
    </message>
    <message>
        <source>ソフトウェアデコード</source>
        <translation>软件解码</translation>
    </message>
    <message>
        <source>ソフトウェアデコード再試行</source>
        <translation>软件解码重试</translation>
    </message>
    <message>
        <source>QSVセッション再起動後の再試行</source>
        <translation>重启 QSV 会话后的重试</translation>
    </message>
    <message>
        <source>最終結合（映像は再エンコードしません）</source>
        <translation>最终合并（不重新编码视频）</translation>
    </message>
    <message>
        <source>最終結合（進捗停止後の再試行 1/1）</source>
        <translation>最终合并（进度停止后的重试 1/1）</translation>
    </message>
    <message>
        <source>映像と音声を処理しています</source>
        <translation>正在处理视频和音频</translation>
    </message>
    <message>
        <source>処理経路を切り替えて再試行しています</source>
        <translation>正在切换处理路径并重试</translation>
    </message>
    <message>
        <source>進捗停止を検出したため、同じ処理を1回だけ再試行しています</source>
        <translation>检测到停止进展，正在重试同一处理一次</translation>
    </message>
    <message>
        <source>出力ファイルを検証しています</source>
        <translation>正在验证输出文件</translation>
    </message>
    <message>
        <source>プレビュー再生速度：{0}×（Jで遅く／Lで速く）</source>
        <translation>预览播放速度：{0}×（J 减速／L 加速）</translation>
    </message>
    <message>
        <source>プレビュー再生速度は1×です。</source>
        <translation>预览播放速度为 1×。</translation>
    </message>
    <message>
        <source>一時停止（Space） / プレビュー {0}×（J／L）</source>
        <translation>暂停（Space）/ 预览 {0}×（J／L）</translation>
    </message>
    <message>
        <source>再生／一時停止（Space） / 倍速：J／L</source>
        <translation>播放／暂停（Space）/ 倍速：J／L</translation>
    </message>
    <message>
        <source>プレビュー再生エラー: {0}</source>
        <translation>预览播放错误：{0}</translation>
    </message>
    <message>
        <source>時刻入力エラー</source>
        <translation>时间输入错误</translation>
    </message>
    <message>
        <source>タイムラインの長さを超えています。
{0}</source>
        <translation>超出了时间线的长度。
{0}</translation>
    </message>
    <message>
        <source>カラーマットを作成できませんでした。</source>
        <translation>无法创建颜色遮罩。</translation>
    </message>
    <message>
        <source>図形レイヤーを作成できませんでした。</source>
        <translation>无法创建形状图层。</translation>
    </message>
    <message>
        <source>テキストクリップを追加</source>
        <translation>添加文本片段</translation>
    </message>
    <message>
        <source>カラーマット</source>
        <translation>颜色遮罩</translation>
    </message>
    <message>
        <source>カラーマット色</source>
        <translation>颜色遮罩的颜色</translation>
    </message>
    <message>
        <source>キャンバス設定を変更</source>
        <translation>更改画布设置</translation>
    </message>
    <message>
        <source>長方形を追加</source>
        <translation>添加矩形</translation>
    </message>
    <message>
        <source>角丸長方形を追加</source>
        <translation>添加圆角矩形</translation>
    </message>
    <message>
        <source>楕円を追加</source>
        <translation>添加椭圆</translation>
    </message>
    <message>
        <source>直線を追加</source>
        <translation>添加直线</translation>
    </message>
    <message>
        <source>矢印を追加</source>
        <translation>添加箭头</translation>
    </message>
    <message>
        <source>図形</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>合成動画を追加</source>
        <translation>添加叠加视频</translation>
    </message>
    <message>
        <source>音声を追加</source>
        <translation>添加音频</translation>
    </message>
    <message>
        <source>連結する動画を選択</source>
        <translation>选择要连接的视频</translation>
    </message>
    <message>
        <source>末尾に連結する動画</source>
        <translation>要连接到末尾的视频</translation>
    </message>
    <message>
        <source>画像を追加</source>
        <translation>添加图像</translation>
    </message>
    <message>
        <source>動画 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm)</source>
        <translation>视频 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm)</translation>
    </message>
    <message>
        <source>動画 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;すべてのファイル (*)</source>
        <translation>视频 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;所有文件 (*)</translation>
    </message>
    <message>
        <source>音声・動画 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma *.mp4 *.mov *.m4v *.mkv *.avi *.webm);;すべてのファイル (*)</source>
        <translation>音频和视频 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma *.mp4 *.mov *.m4v *.mkv *.avi *.webm);;所有文件 (*)</translation>
    </message>
    <message>
        <source>音声 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma)</source>
        <translation>音频 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma)</translation>
    </message>
    <message>
        <source>画像 (*.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>图像 (*.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>画像 (*.png *.jpg *.jpeg *.webp *.bmp);;すべてのファイル (*)</source>
        <translation>图像 (*.png *.jpg *.jpeg *.webp *.bmp);;所有文件 (*)</translation>
    </message>
    <message>
        <source>ドロップ先レイヤーはロック中のため、新規レイヤーへ追加します。</source>
        <translation>目标图层已锁定，将添加到新图层。</translation>
    </message>
    <message>
        <source>動画エラー</source>
        <translation>视频错误</translation>
    </message>
    <message>
        <source>動画レイヤーを作成できませんでした。</source>
        <translation>无法创建视频图层。</translation>
    </message>
    <message>
        <source>音声エラー</source>
        <translation>音频错误</translation>
    </message>
    <message>
        <source>音声クリップを作成できませんでした。</source>
        <translation>无法创建音频片段。</translation>
    </message>
    <message>
        <source>連結動画を作成できませんでした。</source>
        <translation>无法创建连接的视频。</translation>
    </message>
    <message>
        <source>先に動画を1本読み込んでシーケンスを作成してください。</source>
        <translation>请先载入一个视频以创建序列。</translation>
    </message>
    <message>
        <source>Qt Quick初期化失敗のため従来プレビューへ退避: {0}</source>
        <translation>Qt Quick 初始化失败，已切换到传统预览：{0}</translation>
    </message>
    <message>
        <source>基本変形</source>
        <translation>基本变换</translation>
    </message>
    <message>
        <source>時間・速度</source>
        <translation>时间与速度</translation>
    </message>
    <message>
        <source>写真のズーム・パン</source>
        <translation>照片缩放与平移</translation>
    </message>
    <message>
        <source>カラー調整</source>
        <translation>颜色调整</translation>
    </message>
    <message>
        <source>クロマキー</source>
        <translation>色度键</translation>
    </message>
    <message>
        <source>背景ぼかし埋め</source>
        <translation>模糊背景填充</translation>
    </message>
    <message>
        <source>ドロップシャドウ</source>
        <translation>投影</translation>
    </message>
    <message>
        <source>インターレース解除</source>
        <translation>去隔行</translation>
    </message>
    <message>
        <source>クロップ</source>
        <translation>裁剪</translation>
    </message>
    <message>
        <source>音声・フェード</source>
        <translation>音频与淡入淡出</translation>
    </message>
    <message>
        <source>変形キーフレーム</source>
        <translation>变换关键帧</translation>
    </message>
    <message>
        <source>音声 {0}</source>
        <translation>音频 {0}</translation>
    </message>
    <message>
        <source>有効</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>鍵</source>
        <translation>锁定</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>类型</translation>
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
        <source>素材追加</source>
        <translation>添加素材</translation>
    </message>
    <message>
        <source>素材を追加</source>
        <translation>添加素材</translation>
    </message>
    <message>
        <source>動画（合成）</source>
        <translation>视频（合成）</translation>
    </message>
    <message>
        <source>画像</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>SRT字幕</source>
        <translation>SRT 字幕</translation>
    </message>
    <message>
        <source>末尾へ動画</source>
        <translation>视频追加到末尾</translation>
    </message>
    <message>
        <source>メインシーケンスの最後へ動画を連結します。</source>
        <translation>将视频连接到主序列末尾。</translation>
    </message>
    <message>
        <source>ターゲットレイヤーへ配置</source>
        <translation>放置到目标图层</translation>
    </message>
    <message>
        <source>オン：青いTで指定したレイヤーへ追加／オフ：新規レイヤーへ追加</source>
        <translation>开：添加到蓝色 T 指定的图层／关：添加到新图层</translation>
    </message>
    <message>
        <source>V／A／鍵はレイヤー全体、［有効］は選択素材だけに適用されます。並べ替えは行のドラッグで行えます。</source>
        <translation>V/A/锁定作用于整个图层，[启用] 仅作用于所选片段。拖动行可调整顺序。</translation>
    </message>
    <message>
        <source>選択素材の名前を変更（F2）</source>
        <translation>重命名所选片段（F2）</translation>
    </message>
    <message>
        <source>選択クリップを削除（Delete）</source>
        <translation>删除所选片段（Delete）</translation>
    </message>
    <message>
        <source>自動判定（推奨）</source>
        <translation>自动判断（推荐）</translation>
    </message>
    <message>
        <source>上フィールド優先</source>
        <translation>顶场优先</translation>
    </message>
    <message>
        <source>下フィールド優先</source>
        <translation>底场优先</translation>
    </message>
    <message>
        <source>選択中</source>
        <translation>当前选择</translation>
    </message>
    <message>
        <source>未選択</source>
        <translation>未选择</translation>
    </message>
    <message>
        <source>選択クリップのエフェクト設定を、Velmora全体で再利用できるプリセットとして管理します。</source>
        <translation>将所选片段的效果设置作为可在整个 Velmora 中重复使用的预设进行管理。</translation>
    </message>
    <message>
        <source>縦横比を固定</source>
        <translation>锁定宽高比</translation>
    </message>
    <message>
        <source>中央</source>
        <translation>居中</translation>
    </message>
    <message>
        <source>アンカーポイントを素材中央へ戻します。回転と拡大縮小の基準点として使用されます。</source>
        <translation>将锚点恢复到素材中心。它用作旋转和缩放的基准点。</translation>
    </message>
    <message>
        <source>左右反転</source>
        <translation>水平翻转</translation>
    </message>
    <message>
        <source>上下反転</source>
        <translation>垂直翻转</translation>
    </message>
    <message>
        <source>回転・反転をリセット</source>
        <translation>重置旋转与翻转</translation>
    </message>
    <message>
        <source>キャンバスにフィット</source>
        <translation>适应画布</translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation>不透明程度</translation>
    </message>
    <message>
        <source>回転</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>位置坐标</translation>
    </message>
    <message>
        <source>素材全体サイズ</source>
        <translation>素材整体尺寸</translation>
    </message>
    <message>
        <source>アンカー</source>
        <translation>锚点</translation>
    </message>
    <message>
        <source>同じ時刻に別の音量キーフレームがあります。</source>
        <translation>同一时间已有另一个音量关键帧。</translation>
    </message>
    <message>
        <source>タイムライン上でクリップ音量を変更</source>
        <translation>在时间线上更改片段音量</translation>
    </message>
    <message>
        <source>{0}クリップの音量を一括変更</source>
        <translation>批量更改 {0} 个片段的音量</translation>
    </message>
    <message>
        <source>タイムライン上で音量キーフレームを変更</source>
        <translation>在时间线上更改音量关键帧</translation>
    </message>
    <message>
        <source>反転</source>
        <translation>翻转</translation>
    </message>
    <message>
        <source>4点変形を有効</source>
        <translation>启用四点变形</translation>
    </message>
    <message>
        <source>上辺を狭める</source>
        <translation>收窄上边</translation>
    </message>
    <message>
        <source>下辺を狭める</source>
        <translation>收窄下边</translation>
    </message>
    <message>
        <source>左辺を狭める</source>
        <translation>收窄左边</translation>
    </message>
    <message>
        <source>右辺を狭める</source>
        <translation>收窄右边</translation>
    </message>
    <message>
        <source>四隅をリセット</source>
        <translation>重置四角</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>左上角</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>右上角</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>左下角</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>右下角</translation>
    </message>
    <message>
        <source>プレビューの水色ハンドルをドラッグ。Shift=水平/垂直、Ctrl=対角、Alt=同じ辺。</source>
        <translation>拖动预览中的浅蓝色手柄。Shift=水平/垂直，Ctrl=对角，Alt=同一边。</translation>
    </message>
    <message>
        <source>速度を適用</source>
        <translation>应用速度</translation>
    </message>
    <message>
        <source>タイムライン開始</source>
        <translation>时间线开始</translation>
    </message>
    <message>
        <source>タイムライン終了</source>
        <translation>时间线结束</translation>
    </message>
    <message>
        <source>素材の使用範囲</source>
        <translation>素材使用范围</translation>
    </message>
    <message>
        <source>再生速度</source>
        <translation>播放速度</translation>
    </message>
    <message>
        <source>ゆっくりズームイン</source>
        <translation>缓慢放大</translation>
    </message>
    <message>
        <source>ゆっくりズームアウト</source>
        <translation>缓慢缩小</translation>
    </message>
    <message>
        <source>左から右へパン</source>
        <translation>从左向右平移</translation>
    </message>
    <message>
        <source>右から左へパン</source>
        <translation>从右向左平移</translation>
    </message>
    <message>
        <source>プリセットを適用</source>
        <translation>应用预设</translation>
    </message>
    <message>
        <source>画像クリップを選択して適用します。プレビュー／タイムラインの右クリックからも選べます。</source>
        <translation>选择图像片段后应用。也可在预览／时间线的右键菜单中选择。</translation>
    </message>
    <message>
        <source>モーションを解除</source>
        <translation>取消运动</translation>
    </message>
    <message>
        <source>明るさ</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>暗くする／明るくする。GPUプレビューとFFmpeg書き出しへ反映します。</source>
        <translation>变暗／变亮。反映到 GPU 预览和 FFmpeg 导出。</translation>
    </message>
    <message>
        <source>コントラスト</source>
        <translation>对比度</translation>
    </message>
    <message>
        <source>明暗差を弱くする／強くする。</source>
        <translation>减弱／增强明暗差。</translation>
    </message>
    <message>
        <source>彩度</source>
        <translation>饱和度</translation>
    </message>
    <message>
        <source>色を薄くする／鮮やかにする。-100でモノクロになります。</source>
        <translation>降低／提高色彩鲜艳度。-100 为黑白。</translation>
    </message>
    <message>
        <source>色温度  青 ↔ 橙</source>
        <translation>色温  蓝 ↔ 橙</translation>
    </message>
    <message>
        <source>左で青っぽく、右でオレンジっぽく補正します。</source>
        <translation>向左偏蓝，向右偏橙。</translation>
    </message>
    <message>
        <source>色かぶり  緑 ↔ 紫</source>
        <translation>色调  绿 ↔ 紫</translation>
    </message>
    <message>
        <source>左で緑寄り、右で紫寄りに補正します。</source>
        <translation>向左偏绿，向右偏紫。</translation>
    </message>
    <message>
        <source>カラー調整をリセット</source>
        <translation>重置颜色调整</translation>
    </message>
    <message>
        <source>クロマキーを有効</source>
        <translation>启用色度键</translation>
    </message>
    <message>
        <source>グリーン</source>
        <translation>绿色</translation>
    </message>
    <message>
        <source>ブルー</source>
        <translation>蓝色</translation>
    </message>
    <message>
        <source>キー色：#00ff00</source>
        <translation>键色：#00ff00</translation>
    </message>
    <message>
        <source>キー色プリセット</source>
        <translation>键色预设</translation>
    </message>
    <message>
        <source>キー色</source>
        <translation>键色</translation>
    </message>
    <message>
        <source>類似度</source>
        <translation>相似度</translation>
    </message>
    <message>
        <source>キー色として除去する色の範囲です。上げるほど広い色が透明になります。</source>
        <translation>作为键色去除的颜色范围。数值越高，越多颜色变为透明。</translation>
    </message>
    <message>
        <source>滑らかさ</source>
        <translation>平滑度</translation>
    </message>
    <message>
        <source>境界を滑らかにします。上げすぎると被写体の輪郭も半透明になります。</source>
        <translation>使边界平滑。过高会使主体轮廓也变得半透明。</translation>
    </message>
    <message>
        <source>色かぶり除去</source>
        <translation>去除溢色</translation>
    </message>
    <message>
        <source>輪郭に残る緑・青の色かぶりを抑えます。</source>
        <translation>抑制轮廓残留的绿色或蓝色溢色。</translation>
    </message>
    <message>
        <source>クロマキーをリセット</source>
        <translation>重置色度键</translation>
    </message>
    <message>
        <source>同じ素材を背面へ拡大し、ぼかしてキャンバスを埋める</source>
        <translation>将同一素材放大模糊置于背后以填满画布</translation>
    </message>
    <message>
        <source>縦動画や縦長画像の左右帯を、同じ素材の拡大・中央クロップ・ぼかしで埋めます。</source>
        <translation>用同一素材的放大、居中裁剪和模糊来填充竖屏视频或竖长图像的左右空白。</translation>
    </message>
    <message>
        <source>ぼかし強度</source>
        <translation>模糊强度</translation>
    </message>
    <message>
        <source>黒い影を追加</source>
        <translation>添加黑色阴影</translation>
    </message>
    <message>
        <source>クリップの輪郭へ黒い影を追加します。プレビューとFFmpeg書き出しの両方へ反映します。</source>
        <translation>为片段轮廓添加黑色阴影。同时反映到预览和 FFmpeg 导出。</translation>
    </message>
    <message>
        <source>ドロップシャドウをリセット</source>
        <translation>重置投影</translation>
    </message>
    <message>
        <source>ぼかし</source>
        <translation>模糊</translation>
    </message>
    <message>
        <source>オフセット</source>
        <translation>偏移</translation>
    </message>
    <message>
        <source>自動判定はフィールド順をFFmpegへ自動判定させます。縞が残る場合のみフィールド順を明示してください。</source>
        <translation>自动判断由 FFmpeg 自动判断场序。仅在残留条纹时再明确指定场序。</translation>
    </message>
    <message>
        <source>方式</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>左</source>
        <translation>左边</translation>
    </message>
    <message>
        <source>右</source>
        <translation>右边</translation>
    </message>
    <message>
        <source>上</source>
        <translation>上边</translation>
    </message>
    <message>
        <source>下</source>
        <translation>下边</translation>
    </message>
    <message>
        <source>左右（元素材px）</source>
        <translation>左右（原素材 px）</translation>
    </message>
    <message>
        <source>上下（元素材px）</source>
        <translation>上下（原素材 px）</translation>
    </message>
    <message>
        <source>素材を右クリック→クロップで、プレビュー上の黄枠をドラッグできます。Enter／ダブルクリックで確定、Escでキャンセル。</source>
        <translation>右键单击素材→裁剪，即可拖动预览上的黄色框。Enter／双击确认，Esc 取消。</translation>
    </message>
    <message>
        <source>数値入力も引き続き使用できます。クロップは素材全体の拡大率を変更しません。</source>
        <translation>仍可使用数值输入。裁剪不会改变素材整体的缩放比例。</translation>
    </message>
    <message>
        <source>このクリップの音声を使用</source>
        <translation>使用此片段的音频</translation>
    </message>
    <message>
        <source>0 dBが元素材の音量です。-60～0 dB。完全消音は「このクリップの音声を使用」のチェックを外してください。</source>
        <translation>0 dB 为原素材音量。-60～0 dB。完全静音请取消勾选“使用此片段的音频”。</translation>
    </message>
    <message>
        <source>選択クリップへ音量を一括適用</source>
        <translation>将音量批量应用到所选片段</translation>
    </message>
    <message>
        <source>選択中の音声クリップへ一定音量を適用します。既存の音量キーフレームは解除されます。</source>
        <translation>为所选音频片段应用固定音量。现有音量关键帧将被解除。</translation>
    </message>
    <message>
        <source>時刻</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>音量大小</translation>
    </message>
    <message>
        <source>現在位置に音量キーフレーム追加／更新</source>
        <translation>在当前位置添加／更新音量关键帧</translation>
    </message>
    <message>
        <source>選択した音量キーフレームを削除</source>
        <translation>删除所选音量关键帧</translation>
    </message>
    <message>
        <source>クリップ開始から指定秒数をかけて無音から設定音量へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>从片段开始用指定秒数由静音变为设定音量。反映到预览和导出。</translation>
    </message>
    <message>
        <source>クリップ終了前の指定秒数をかけて設定音量から無音へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>在片段结束前用指定秒数由设定音量变为静音。反映到预览和导出。</translation>
    </message>
    <message>
        <source>クリップ開始から指定秒数をかけて透明から通常表示へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>从片段开始用指定秒数由透明变为正常显示。反映到预览和导出。</translation>
    </message>
    <message>
        <source>クリップ終了前の指定秒数をかけて通常表示から透明へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>在片段结束前用指定秒数由正常显示变为透明。反映到预览和导出。</translation>
    </message>
    <message>
        <source>音声フェードイン</source>
        <translation>音频淡入</translation>
    </message>
    <message>
        <source>音声フェードアウト</source>
        <translation>音频淡出</translation>
    </message>
    <message>
        <source>映像フェードイン</source>
        <translation>画面淡入</translation>
    </message>
    <message>
        <source>映像フェードアウト</source>
        <translation>画面淡出</translation>
    </message>
    <message>
        <source>音声ストリーム</source>
        <translation>音频流</translation>
    </message>
    <message>
        <source>音量キーフレーム</source>
        <translation>音量关键帧</translation>
    </message>
    <message>
        <source>タイムラインの緑線を上下ドラッグして音量を調整できます。緑のひし形が音量キーフレームです。</source>
        <translation>上下拖动时间线上的绿线可调整音量。绿色菱形为音量关键帧。</translation>
    </message>
    <message>
        <source>トランジション</source>
        <translation>转场</translation>
    </message>
    <message>
        <source>クロスディゾルブ</source>
        <translation>交叉溶解</translation>
    </message>
    <message>
        <source>暗転</source>
        <translation>黑场过渡</translation>
    </message>
    <message>
        <source>左ワイプ</source>
        <translation>左擦除</translation>
    </message>
    <message>
        <source>右ワイプ</source>
        <translation>右擦除</translation>
    </message>
    <message>
        <source>キュー内の複数区間のつなぎ目へ適用します。</source>
        <translation>应用于队列中多个区间的衔接处。</translation>
    </message>
    <message>
        <source>各つなぎ目で使う時間です。短い区間では自動調整します。</source>
        <translation>每个衔接处使用的时间。短区间会自动调整。</translation>
    </message>
    <message>
        <source>カット間</source>
        <translation>剪辑之间</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>出力設定ではなく、編集シーケンスに属するつなぎ効果として管理します。</source>
        <translation>作为编辑序列所属的衔接效果管理，而非输出设置。</translation>
    </message>
    <message>
        <source>テキストを反映</source>
        <translation>应用文本</translation>
    </message>
    <message>
        <source>基本サイズ</source>
        <translation>基本尺寸</translation>
    </message>
    <message>
        <source>文字色：#ffffff</source>
        <translation>文字颜色：#ffffff</translation>
    </message>
    <message>
        <source>背景色：#000000</source>
        <translation>背景颜色：#000000</translation>
    </message>
    <message>
        <source>左揃え</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>中央揃え</source>
        <translation>居中对齐</translation>
    </message>
    <message>
        <source>右揃え</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>上揃え</source>
        <translation>顶端对齐</translation>
    </message>
    <message>
        <source>下揃え</source>
        <translation>底端对齐</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>文本内容</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>文字サイズ</source>
        <translation>字号</translation>
    </message>
    <message>
        <source>文字色</source>
        <translation>文字颜色</translation>
    </message>
    <message>
        <source>背景色・透過</source>
        <translation>背景色与透明度</translation>
    </message>
    <message>
        <source>左右揃え</source>
        <translation>水平对齐</translation>
    </message>
    <message>
        <source>上下揃え</source>
        <translation>垂直对齐</translation>
    </message>
    <message>
        <source>塗りを使用</source>
        <translation>使用填充</translation>
    </message>
    <message>
        <source>塗り：#3b82f6</source>
        <translation>填充：#3b82f6</translation>
    </message>
    <message>
        <source>線を使用</source>
        <translation>使用描边</translation>
    </message>
    <message>
        <source>線：#ffffff</source>
        <translation>描边：#ffffff</translation>
    </message>
    <message>
        <source>線幅</source>
        <translation>描边宽度</translation>
    </message>
    <message>
        <source>角丸</source>
        <translation>圆角</translation>
    </message>
    <message>
        <source>塗り</source>
        <translation>填充</translation>
    </message>
    <message>
        <source>線</source>
        <translation>描边</translation>
    </message>
    <message>
        <source>色：#000000</source>
        <translation>颜色：#000000</translation>
    </message>
    <message>
        <source>マット色</source>
        <translation>遮罩颜色</translation>
    </message>
    <message>
        <source>カラーマットは通常の映像レイヤーと同様に、移動・サイズ変更・不透明度・キーフレーム・映像フェードを使用できます。</source>
        <translation>纯色遮罩与普通视频图层一样，可使用移动、调整大小、不透明度、关键帧和画面淡入淡出。</translation>
    </message>
    <message>
        <source>現在位置に追加／更新</source>
        <translation>在当前位置添加／更新</translation>
    </message>
    <message>
        <source>行を選択して素材を編集します。外部素材を行へドロップすると、そのレイヤーの再生ヘッド位置へ配置します。</source>
        <translation>选择行以编辑素材。将外部素材拖放到行上，会放置到该图层的播放头位置。</translation>
    </message>
    <message>
        <source>ロック中のレイヤーです。タイムラインの鍵アイコンから解除できます。</source>
        <translation>此图层已锁定。可通过时间线上的锁图标解除。</translation>
    </message>
    <message>
        <source>字幕を大量配置しても軽快に保つため、文字の影はぼかしなしで描画します。</source>
        <translation>为在大量放置字幕时保持流畅，文字阴影不做模糊绘制。</translation>
    </message>
    <message>
        <source>影の輪郭をぼかします。有効にしたクリップだけ書き出し負荷が増えます。</source>
        <translation>模糊阴影轮廓。仅启用的片段会增加导出负荷。</translation>
    </message>
    <message>
        <source>ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。</source>
        <translation>锁定的图层无法编辑。请在轨道标题中解除锁定。</translation>
    </message>
    <message>
        <source>キー色：</source>
        <translation>键色：</translation>
    </message>
    <message>
        <source>文字色：</source>
        <translation>文字颜色：</translation>
    </message>
    <message>
        <source>背景色：</source>
        <translation>背景颜色：</translation>
    </message>
    <message>
        <source>色：</source>
        <translation>颜色：</translation>
    </message>
    <message>
        <source>音声なし</source>
        <translation>无音频</translation>
    </message>
    <message>
        <source>カラー調整を変更</source>
        <translation>更改颜色调整</translation>
    </message>
    <message>
        <source>クロマキーを変更</source>
        <translation>更改色度键</translation>
    </message>
    <message>
        <source>クロマキーのキー色</source>
        <translation>色度键颜色</translation>
    </message>
    <message>
        <source>背景ぼかし</source>
        <translation>背景模糊</translation>
    </message>
    <message>
        <source>背景ぼかし埋めを変更</source>
        <translation>更改模糊背景填充</translation>
    </message>
    <message>
        <source>ドロップシャドウを変更</source>
        <translation>更改投影</translation>
    </message>
    <message>
        <source>動画</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>マット</source>
        <translation>色块</translation>
    </message>
    <message>
        <source>この素材だけを一時的に有効／無効にします。</source>
        <translation>仅临时启用或禁用此素材。</translation>
    </message>
    <message>
        <source>タイムライン上のレイヤー名です。右クリックから変更できます。</source>
        <translation>时间线上的图层名称。可通过右键更改。</translation>
    </message>
    <message>
        <source>レイヤー: {0}
{1}</source>
        <translation>图层：{0}
{1}</translation>
    </message>
    <message>
        <source>レイヤー全体の映像表示</source>
        <translation>整个图层的视频显示</translation>
    </message>
    <message>
        <source>レイヤー全体の音声再生</source>
        <translation>整个图层的音频播放</translation>
    </message>
    <message>
        <source>レイヤー全体の編集ロック</source>
        <translation>整个图层的编辑锁定</translation>
    </message>
    <message>
        <source>素材がありません</source>
        <translation>没有素材</translation>
    </message>
    <message>
        <source>動画を読み込むか、素材をここへドラッグ＆ドロップしてください。</source>
        <translation>请打开视频，或将素材拖放到此处。</translation>
    </message>
    <message>
        <source>レイヤーをロック</source>
        <translation>锁定图层</translation>
    </message>
    <message>
        <source>レイヤーのロックを解除</source>
        <translation>解除图层锁定</translation>
    </message>
    <message>
        <source>レイヤーをロック解除</source>
        <translation>解锁图层</translation>
    </message>
    <message>
        <source>レイヤー「{0}」はロック中のためターゲットにできません。</source>
        <translation>图层“{0}”已锁定，无法设为目标。</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを「{0}」に設定しました。</source>
        <translation>已将目标图层设为“{0}”。</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを解除しました。素材追加時は新規レイヤーを作成します。</source>
        <translation>已取消目标图层。添加素材时将创建新图层。</translation>
    </message>
    <message>
        <source>同じ時刻に別のキーフレームがあるため、移動を取り消しました。</source>
        <translation>同一时间已有其他关键帧，已取消移动。</translation>
    </message>
    <message>
        <source>タイムライン上でキーフレームを移動・不透明度変更</source>
        <translation>在时间线上移动关键帧并更改不透明度</translation>
    </message>
    <message>
        <source>タイムライン上でキーフレームを移動</source>
        <translation>在时间线上移动关键帧</translation>
    </message>
    <message>
        <source>タイムライン上でクリップの不透明度を変更</source>
        <translation>在时间线上更改片段不透明度</translation>
    </message>
    <message>
        <source>{0}クリップの不透明度を一括変更</source>
        <translation>批量更改 {0} 个片段的不透明度</translation>
    </message>
    <message>
        <source>タイムライン上で{0}を変更</source>
        <translation>在时间线上更改{0}</translation>
    </message>
    <message>
        <source>{0}クリップの{1}を一括変更</source>
        <translation>批量更改 {0} 个片段的{1}</translation>
    </message>
    <message>
        <source>音声フェード</source>
        <translation>音频淡化</translation>
    </message>
    <message>
        <source>映像フェード</source>
        <translation>视频淡化</translation>
    </message>
    <message>
        <source>フェード</source>
        <translation>淡化</translation>
    </message>
    <message>
        <source>{0}クリップを一括移動</source>
        <translation>批量移动 {0} 个片段</translation>
    </message>
    <message>
        <source>{0}クリップを一括トリミング</source>
        <translation>批量修剪 {0} 个片段</translation>
    </message>
    <message>
        <source>{0}クリップを一括編集</source>
        <translation>批量编辑 {0} 个片段</translation>
    </message>
    <message>
        <source>{0}クリップを選択中。プレビュー上の水色枠で配置を保ったまま移動・拡大縮小できます。</source>
        <translation>已选择 {0} 个片段。可用预览中的浅蓝色框保持布局进行移动和缩放。</translation>
    </message>
    <message>
        <source>{0}クリップを選択中。大規模選択のためプレビュー操作は主選択のみ表示し、削除・移動などのタイムライン操作は全選択へ適用します。</source>
        <translation>已选择 {0} 个片段。由于选择范围较大，预览仅显示并操作主选择；删除、移动等时间线操作将应用于全部选择。</translation>
    </message>
    <message>
        <source>クリップの有効／無効を変更</source>
        <translation>更改片段启用／禁用</translation>
    </message>
    <message>
        <source>保存先の空き容量を取得できませんでした。</source>
        <translation>无法读取输出文件夹的可用空间。</translation>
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
        <source>空白をリップル削除（{0}）</source>
        <translation>波纹删除空隙（{0}）</translation>
    </message>
    <message>
        <source>マーカー名を変更</source>
        <translation>重命名标记</translation>
    </message>
    <message>
        <source>マーカーを削除</source>
        <translation>删除标记</translation>
    </message>
    <message>
        <source>ここにマーカーを追加</source>
        <translation>在此添加标记</translation>
    </message>
    <message>
        <source>クリック／ドラッグでフレーム単位に再生ヘッドを移動。左右キーで1フレーム、Shift＋左右で5フレーム。マーカーはDeleteで削除、右クリックで名前変更／削除。</source>
        <translation>单击/拖动以逐帧移动播放头。左右键移动1帧，Shift+左右键移动5帧。按Delete删除标记，右键可重命名/删除。</translation>
    </message>
    <message>
        <source>キューを書き出す（{0}件）</source>
        <translation>导出队列（{0} 项）</translation>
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
        <source>選択範囲を書き出す</source>
        <translation>导出标记范围</translation>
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
        <source>保存先を確認できません。</source>
        <translation>无法检查保存位置。</translation>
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
        <source>上書きしなかったため、何も書き出していません。</source>
        <translation>由于未覆盖现有文件，没有导出任何内容。</translation>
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
        <source>書き出しを一時停止</source>
        <translation>暂停导出</translation>
    </message>
    <message>
        <source>現在の書き出しを一時停止しますか？</source>
        <translation>要暂停当前导出吗？</translation>
    </message>
    <message>
        <source>プレビュープロキシ処理を安全に停止できなかったため、書き出しを開始しませんでした。</source>
        <translation>无法安全停止预览代理处理，因此未开始导出。</translation>
    </message>
    <message>
        <source>数秒後にもう一度書き出してください。</source>
        <translation>请几秒钟后再次导出。</translation>
    </message>
    <message>
        <source>自動フォールバックのエンコーダー固定に失敗しました。</source>
        <translation>无法固定自动回退的编码器。</translation>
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
        <source>キーフレーム</source>
        <translation>关键帧</translation>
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
        <source>実行環境</source>
        <translation>运行环境</translation>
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
        <source>選択範囲</source>
        <translation>标记范围</translation>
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
        <source>区間長</source>
        <translation>区间长度</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>時刻設定</source>
        <translation>时间设置</translation>
    </message>
    <message>
        <source>レイヤー時刻</source>
        <translation>图层时间</translation>
    </message>
    <message>
        <source>タイムライン終了は開始より後に指定してください。</source>
        <translation>时间轴结束必须晚于开始。</translation>
    </message>
    <message>
        <source>素材の範囲内で開始・終了位置を指定してください。
素材長: {0} ms</source>
        <translation>请在素材范围内指定开始和结束位置。
素材长度：{0} ms</translation>
    </message>
    <message>
        <source>四隅が交差する、または面積が小さすぎる形は設定できません。</source>
        <translation>不能设置四角交叉或面积过小的形状。</translation>
    </message>
    <message>
        <source>フェード時間をクリップ尺内に自動調整しました。</source>
        <translation>已将淡入淡出时间自动调整到剪辑长度内。</translation>
    </message>
    <message>
        <source>レイヤー設定を変更</source>
        <translation>更改图层设置</translation>
    </message>
    <message>
        <source>文字色を変更</source>
        <translation>更改文字颜色</translation>
    </message>
    <message>
        <source>テキスト背景色</source>
        <translation>文字背景色</translation>
    </message>
    <message>
        <source>テキスト背景色を変更</source>
        <translation>更改文字背景色</translation>
    </message>
    <message>
        <source>インターレース解除を変更</source>
        <translation>更改去隔行</translation>
    </message>
    <message>
        <source>インターレース解除を更新しました。プロキシ使用時は準備完了後に再生へ反映します。</source>
        <translation>已更新去隔行。使用代理时，代理准备完成后在播放中生效。</translation>
    </message>
    <message>
        <source>速度を変更できる動画または音声クリップを選択してください。</source>
        <translation>请选择可以更改速度的视频或音频剪辑。</translation>
    </message>
    <message>
        <source>{0}クリップの再生速度を{1}倍に変更</source>
        <translation>将{0}个剪辑的播放速度改为{1}倍</translation>
    </message>
    <message>
        <source>{0}クリップを{1}倍へ変更しました。</source>
        <translation>已将{0}个剪辑改为{1}倍。</translation>
    </message>
    <message>
        <source>図形設定を変更</source>
        <translation>更改图形设置</translation>
    </message>
    <message>
        <source>図形の塗り色</source>
        <translation>图形填充色</translation>
    </message>
    <message>
        <source>図形の線色</source>
        <translation>图形线条色</translation>
    </message>
    <message>
        <source>図形の塗り色を変更</source>
        <translation>更改图形填充色</translation>
    </message>
    <message>
        <source>図形の線色を変更</source>
        <translation>更改图形线条色</translation>
    </message>
    <message>
        <source>カラーマット色を変更</source>
        <translation>更改颜色遮罩颜色</translation>
    </message>
    <message>
        <source>キーフレームを追加できるクリップを選択してください。</source>
        <translation>请选择可以添加关键帧的剪辑。</translation>
    </message>
    <message>
        <source>キーフレームを削除できるクリップを選択してください。</source>
        <translation>请选择可以删除关键帧的剪辑。</translation>
    </message>
    <message>
        <source>選択クリップには音声がありません。</source>
        <translation>所选剪辑没有音频。</translation>
    </message>
    <message>
        <source>選択クリップには映像キーフレームを追加できません。</source>
        <translation>无法为所选剪辑添加画面关键帧。</translation>
    </message>
    <message>
        <source>現在位置に{0}キーフレームがありません。</source>
        <translation>当前位置没有{0}关键帧。</translation>
    </message>
    <message>
        <source>変形</source>
        <translation>变换</translation>
    </message>
    <message>
        <source>キーフレームを追加／更新</source>
        <translation>添加/更新关键帧</translation>
    </message>
    <message>
        <source>キーフレームを削除</source>
        <translation>删除关键帧</translation>
    </message>
    <message>
        <source>変形キーフレームを削除</source>
        <translation>删除变换关键帧</translation>
    </message>
    <message>
        <source>音量キーフレームを削除</source>
        <translation>删除音量关键帧</translation>
    </message>
    <message>
        <source>四隅が交差する変形は適用できません。</source>
        <translation>无法应用四角交叉的变形。</translation>
    </message>
    <message>
        <source>クロップモード：黄枠の辺／角をドラッグ。Enterまたはダブルクリックで確定、Escでキャンセル。</source>
        <translation>裁剪模式：拖动黄色边框的边或角。按 Enter 或双击确认，按 Esc 取消。</translation>
    </message>
    <message>
        <source>クロップを確定しました。</source>
        <translation>已确认裁剪。</translation>
    </message>
    <message>
        <source>クロップをキャンセルしました。</source>
        <translation>已取消裁剪。</translation>
    </message>
    <message>
        <source>レイヤーを移動／サイズ変更</source>
        <translation>移动/调整图层大小</translation>
    </message>
    <message>
        <source>キーフレーム位置・サイズを変更</source>
        <translation>更改关键帧位置和大小</translation>
    </message>
    <message>
        <source>キーフレーム回転を変更</source>
        <translation>更改关键帧旋转</translation>
    </message>
    <message>
        <source>レイヤーを回転</source>
        <translation>旋转图层</translation>
    </message>
    <message>
        <source>レイヤーを90度回転</source>
        <translation>将图层旋转 90 度</translation>
    </message>
    <message>
        <source>レイヤーの反転を変更</source>
        <translation>更改图层翻转</translation>
    </message>
    <message>
        <source>アンカーポイントを変更</source>
        <translation>更改锚点</translation>
    </message>
    <message>
        <source>アンカーポイントを中央へ戻す</source>
        <translation>将锚点恢复到中心</translation>
    </message>
    <message>
        <source>4点変形を変更</source>
        <translation>更改四点变形</translation>
    </message>
    <message>
        <source>4点変形を切替</source>
        <translation>切换四点变形</translation>
    </message>
    <message>
        <source>4点変形を数値変更</source>
        <translation>数值更改四点变形</translation>
    </message>
    <message>
        <source>4点変形プリセットを適用</source>
        <translation>应用四点变形预设</translation>
    </message>
    <message>
        <source>プレビュー上でクロップ</source>
        <translation>在预览中裁剪</translation>
    </message>
    <message>
        <source>{0}クリップをグループ変形</source>
        <translation>成组变换 {0} 个片段</translation>
    </message>
    <message>
        <source>テキストを編集</source>
        <translation>编辑文本</translation>
    </message>
    <message>
        <source>表示するテキストを入力してください。Enterキーで改行できます。</source>
        <translation>请输入要显示的文本。按 Enter 键换行。</translation>
    </message>
    <message>
        <source>Enterキーで改行できます。複数行の場合は、表示枠の高さも自動的に広げます。</source>
        <translation>按 Enter 键换行。多行时，文本框的高度会自动增加。</translation>
    </message>
    <message>
        <source>新規レイヤー</source>
        <translation>新图层</translation>
    </message>
    <message>
        <source>T: 未指定→新規レイヤー</source>
        <translation>T: 未指定→新图层</translation>
    </message>
    <message>
        <source>素材は再生ヘッド位置へ追加されます。タイムライン左端の青いT、またはレイヤーの右クリックからターゲットを指定できます。</source>
        <translation>素材会添加到播放头位置。可通过时间轴左端的蓝色 T 或右键单击图层来指定目标。</translation>
    </message>
    <message>
        <source>素材名を変更</source>
        <translation>重命名素材</translation>
    </message>
    <message>
        <source>素材名</source>
        <translation>素材名称</translation>
    </message>
    <message>
        <source>レイヤー名を変更</source>
        <translation>重命名图层</translation>
    </message>
    <message>
        <source>レイヤー名</source>
        <translation>图层名称</translation>
    </message>
    <message>
        <source>レイヤー追加</source>
        <translation>添加图层</translation>
    </message>
    <message>
        <source>空のレイヤー {0} を追加しました。動画・画像・音声・テキストを配置できます。</source>
        <translation>已添加空图层 {0}。可以放置视频、图像、音频和文本。</translation>
    </message>
    <message>
        <source>素材名を変更（F2）</source>
        <translation>重命名素材（F2）</translation>
    </message>
    <message>
        <source>オフライン素材を再リンク…</source>
        <translation>重新链接离线素材…</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを解除</source>
        <translation>取消目标图层</translation>
    </message>
    <message>
        <source>このレイヤーをターゲットに設定</source>
        <translation>将此图层设为目标</translation>
    </message>
    <message>
        <source>素材を無効化</source>
        <translation>停用素材</translation>
    </message>
    <message>
        <source>素材を有効化</source>
        <translation>启用素材</translation>
    </message>
    <message>
        <source>素材を削除</source>
        <translation>删除素材</translation>
    </message>
    <message>
        <source>長押し：キューツールを選択</source>
        <translation>长按：选择队列工具</translation>
    </message>
    <message>
        <source>形式: {0} / 推定出力: {1} GB / {2}推奨空き: {3} GB / 現在の空き: {4} GB</source>
        <translation>格式: {0} / 预计输出: {1} GB / {2}建议可用空间: {3} GB / 当前可用: {4} GB</translation>
    </message>
    <message>
        <source>音声一時領域: {0} GB / </source>
        <translation>音频临时空间: {0} GB / </translation>
    </message>
    <message>
        <source>必要なLGPL／GPL書き出しエンジンを選択できません。</source>
        <translation>无法选择所需的 LGPL/GPL 导出引擎。</translation>
    </message>
    <message>
        <source>推定出力と一時ファイルを保存できる空き容量がありません。</source>
        <translation>可用空间不足以保存预计输出和临时文件。</translation>
    </message>
    <message>
        <source>FFmpegエンジン</source>
        <translation>FFmpeg 引擎</translation>
    </message>
    <message>
        <source>SRTを読み込む</source>
        <translation>导入 SRT</translation>
    </message>
    <message>
        <source>テキスト・レイヤー名を検索</source>
        <translation>搜索文本或图层名称</translation>
    </message>
    <message>
        <source>テキスト未選択</source>
        <translation>未选择文本</translation>
    </message>
    <message>
        <source>書式をコピー</source>
        <translation>复制格式</translation>
    </message>
    <message>
        <source>選択へ書式を貼り付け</source>
        <translation>将格式粘贴到所选项</translation>
    </message>
    <message>
        <source>主選択テキストのフォント・サイズ・文字色・背景・揃えをコピーします。</source>
        <translation>复制主选文本的字体、字号、文字颜色、背景和对齐。</translation>
    </message>
    <message>
        <source>Ctrl／Shift／Ctrl+Aで選択したテキストへ書式だけを一括適用します。本文・時刻・位置は変更しません。</source>
        <translation>仅将格式批量应用到用 Ctrl/Shift/Ctrl+A 选中的文本。正文、时间和位置不变。</translation>
    </message>
    <message>
        <source>書式プリセット</source>
        <translation>格式预设</translation>
    </message>
    <message>
        <source>テキストまたは字幕の書式をVelmora全体で再利用します。本文、時刻、位置は保存しません。</source>
        <translation>在整个 Velmora 中重复使用文本或字幕的格式。不保存正文、时间和位置。</translation>
    </message>
    <message>
        <source>このテキストクリップを一時的に有効／無効にします。</source>
        <translation>暂时启用或停用此文本片段。</translation>
    </message>
    <message>
        <source>Ctrl／Shift／Ctrl+Aで複数行を選択できます。内容セルをクリックすると一覧内で直接編集し、フォーカスを外すかCtrl+Enterで確定します。行をダブルクリックすると詳細編集を開きます。</source>
        <translation>可用 Ctrl/Shift/Ctrl+A 选择多行。单击内容单元格可在列表中直接编辑，移开焦点或按 Ctrl+Enter 确认。双击行可打开详细编辑。</translation>
    </message>
    <message>
        <source>テキストクリップの有効状態を変更</source>
        <translation>更改文本片段的启用状态</translation>
    </message>
    <message>
        <source>タイムラインマーカーがありません。</source>
        <translation>时间线上没有标记。</translation>
    </message>
    <message>
        <source>性能計測がOFFのため、引っかかりマーカーを記録できません。</source>
        <translation>性能监测已关闭，无法记录卡顿标记。</translation>
    </message>
    <message>
        <source>引っかかりマーカーを記録しました：{0}</source>
        <translation>已记录卡顿标记：{0}</translation>
    </message>
    <message>
        <source>マーカーを追加</source>
        <translation>添加标记</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>タイムラインマーカーを追加</source>
        <translation>添加时间线标记</translation>
    </message>
    <message>
        <source>タイムラインマーカーを削除</source>
        <translation>删除时间线标记</translation>
    </message>
    <message>
        <source>コピーするクリップを選択してください。</source>
        <translation>请选择要复制的片段。</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外してコピーします。</source>
        <translation>将排除锁定中的 {0} 个片段进行复制。</translation>
    </message>
    <message>
        <source>{0}クリップをコピーしました。</source>
        <translation>已复制 {0} 个片段。</translation>
    </message>
    <message>
        <source>カットするクリップを選択してください。</source>
        <translation>请选择要剪切的片段。</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外してカットします。</source>
        <translation>将排除锁定中的 {0} 个片段进行剪切。</translation>
    </message>
    <message>
        <source>クリップボードへのコピーに失敗したため、カットを中止しました。</source>
        <translation>复制到剪贴板失败，已取消剪切。</translation>
    </message>
    <message>
        <source>{0}クリップをカット</source>
        <translation>剪切 {0} 个片段</translation>
    </message>
    <message>
        <source>{0}クリップをカットしました。Ctrl+Vで再生ヘッド位置へ貼り付けられます。</source>
        <translation>已剪切 {0} 个片段。按 Ctrl+V 可粘贴到播放头位置。</translation>
    </message>
    <message>
        <source>クリップを貼り付け</source>
        <translation>粘贴片段</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraクリップがありません。</source>
        <translation>没有可粘贴的 Velmora 片段。</translation>
    </message>
    <message>
        <source>コピー内容を読み取れませんでした。</source>
        <translation>无法读取复制的内容。</translation>
    </message>
    <message>
        <source>素材が見つかりません</source>
        <translation>找不到素材</translation>
    </message>
    <message>
        <source>次の素材が見つからないため、貼り付けを中止しました。</source>
        <translation>找不到以下素材，已取消粘贴。</translation>
    </message>
    <message>
        <source>ほか {0}件</source>
        <translation>另外 {0} 项</translation>
    </message>
    <message>
        <source>クリップの生成に失敗したため、貼り付けを取り消しました。</source>
        <translation>片段创建失败，已撤销粘贴。</translation>
    </message>
    <message>
        <source>{0}クリップを貼り付け</source>
        <translation>粘贴 {0} 个片段</translation>
    </message>
    <message>
        <source>{0}クリップを再生ヘッド位置 {1} に貼り付けました。</source>
        <translation>已将 {0} 个片段粘贴到播放头位置 {1}。</translation>
    </message>
    <message>
        <source>テキスト一覧から内容を編集</source>
        <translation>在文本列表中编辑内容</translation>
    </message>
    <message>
        <source>テキスト内容を反映しました。</source>
        <translation>已应用文本内容。</translation>
    </message>
    <message>
        <source>改行できます。Ctrl+Enterで確定、Escでキャンセルします。</source>
        <translation>可以换行。按 Ctrl+Enter 确认，按 Esc 取消。</translation>
    </message>
    <message>
        <source>一時フォルダを作成できませんでした。</source>
        <translation>无法创建临时文件夹。</translation>
    </message>
    <message>
        <source>変更された素材を読み込み直しています。完了後にもう一度書き出してください。</source>
        <translation>正在重新读取已更改的素材。完成后请再次导出。</translation>
    </message>
    <message>
        <source>選択したエンコーダーを使用できません。</source>
        <translation>无法使用所选编码器。</translation>
    </message>
    <message>
        <source>保存先の空き容量が512MB未満です。</source>
        <translation>保存位置的可用空间不足 512MB。</translation>
    </message>
    <message>
        <source>タイムライン上でレイヤー順を変更</source>
        <translation>在时间线上更改图层顺序</translation>
    </message>
    <message>
        <source>音声波形の自動同期は安定性確認のため一時停止中です。プレビューのドリフト補正は継続しています。</source>
        <translation>音频波形自动同步因稳定性确认而暂停。预览漂移校正仍在继续。</translation>
    </message>
    <message>
        <source>シーケンスの解像度</source>
        <translation>序列分辨率</translation>
    </message>
    <message>
        <source>ビットレート指定</source>
        <translation>指定码率</translation>
    </message>
    <message>
        <source>画質指定</source>
        <translation>指定画质</translation>
    </message>
    <message>
        <source>画質優先</source>
        <translation>画质优先</translation>
    </message>
    <message>
        <source>速度優先（推奨）</source>
        <translation>速度优先（推荐）</translation>
    </message>
    <message>
        <source>fps不明</source>
        <translation>fps 未知</translation>
    </message>
    <message>
        <source>音声あり</source>
        <translation>有音频</translation>
    </message>
    <message>
        <source>－</source>
        <translation>—</translation>
    </message>
    <message>
        <source>～</source>
        <translation>~</translation>
    </message>
    <message>
        <source> ～ </source>
        <translation> ~ </translation>
    </message>
    <message>
        <source>{0} ～ {1} ms</source>
        <translation>{0} ~ {1} ms</translation>
    </message>
    <message>
        <source>{0} ～ {1}</source>
        <translation>{0} ~ {1}</translation>
    </message>
    <message>
        <source>、</source>
        <translation>，</translation>
    </message>
    <message>
        <source>：</source>
        <translation>:</translation>
    </message>
    <message>
        <source>オンライン素材の読み込みが一時的に完了しなかったため、{0}ミリ秒後に再確認します（{1}/{2}）。</source>
        <translation>在线素材暂时未能读取完成，将在 {0} 毫秒后重新检查（{1}/{2}）。</translation>
    </message>
    <message>
        <source>素材情報のバックグラウンド更新を省略しました: {0}</source>
        <translation>已跳过素材信息的后台更新：{0}</translation>
    </message>
    <message>
        <source>サムネイル生成を省略: {0}</source>
        <translation>已跳过缩略图生成：{0}</translation>
    </message>
    <message>
        <source>音声波形を生成しています：</source>
        <translation>正在生成音频波形：</translation>
    </message>
    <message>
        <source>時間固定方式で音声波形を更新しました。</source>
        <translation>已按固定时间方式更新音频波形。</translation>
    </message>
    <message>
        <source>波形生成を省略: {0}</source>
        <translation>已跳过波形生成：{0}</translation>
    </message>
    <message>
        <source>SubRip字幕 (*.srt)</source>
        <translation>SubRip 字幕 (*.srt)</translation>
    </message>
    <message>
        <source>SRT字幕を読み込み</source>
        <translation>导入 SRT 字幕</translation>
    </message>
    <message>
        <source>SRT読み込みエラー</source>
        <translation>SRT 导入错误</translation>
    </message>
    <message>
        <source>SRT読み込み</source>
        <translation>SRT 导入</translation>
    </message>
    <message>
        <source>有効な字幕を読み取れませんでした。</source>
        <translation>未能读取到有效的字幕。</translation>
    </message>
    <message>
        <source>シーケンス範囲内に配置できる字幕がありませんでした。</source>
        <translation>没有可放置在序列范围内的字幕。</translation>
    </message>
    <message>
        <source>SRTファイルが大きすぎるため読み込めません（{0} MiB、上限 {1} MiB）。</source>
        <translation>SRT 文件过大，无法导入（{0} MiB，上限 {1} MiB）。</translation>
    </message>
    <message>
        <source>字幕が多すぎるため読み込めません（{0}件。上限は{1}件）。</source>
        <translation>字幕过多，无法导入（{0} 条。上限为 {1} 条）。</translation>
    </message>
    <message>
        <source>SRT字幕を{0}件読み込みました。</source>
        <translation>已导入 {0} 条 SRT 字幕。</translation>
    </message>
    <message>
        <source> シーケンス末尾を超える{0}件は省略または短縮しました。</source>
        <translation> 超出序列末尾的 {0} 条已省略或缩短。</translation>
    </message>
    <message>
        <source>SRT字幕を読み込み（{0}件）</source>
        <translation>导入 SRT 字幕（{0} 条）</translation>
    </message>
    <message>
        <source>字幕</source>
        <translation>字幕轨道</translation>
    </message>
    <message>
        <source>リップル削除</source>
        <translation>波纹删除</translation>
    </message>
    <message>
        <source>削除できる空白区間がありません。</source>
        <translation>没有可删除的空白区间。</translation>
    </message>
    <message>
        <source>空白 {0} を全レイヤーから詰めると、ほかのレイヤーのクリップ {1}件が短くなるか、分割または削除されます。
よろしいですか？</source>
        <translation>在所有图层中收拢 {0} 的空白，会使其他图层上的 {1} 个剪辑被缩短、拆分或删除。
是否继续？</translation>
    </message>
    <message>
        <source>クリップの生成に失敗したため、リップル削除を取り消しました。</source>
        <translation>由于无法生成剪辑，已撤销波纹删除。</translation>
    </message>
    <message>
        <source>ロック中のレイヤーが移動対象になるため、空白のリップル削除を中止しました。</source>
        <translation>锁定的图层将被移动，已中止空白波纹删除。</translation>
    </message>
    <message>
        <source>空白をリップル削除</source>
        <translation>波纹删除空白</translation>
    </message>
    <message>
        <source>リップル削除：{0} を全レイヤーから詰めました{1}。</source>
        <translation>波纹删除：已在所有图层中收拢 {0}{1}。</translation>
    </message>
    <message>
        <source>／マーカー {0}件を追従</source>
        <translation>／{0} 个标记已跟随</translation>
    </message>
    <message>
        <source>クリップ選択からのリップル削除は一時停止中です。空白上を右クリックしてください。</source>
        <translation>从剪辑选择进行的波纹删除已暂停。请在空白处右键单击。</translation>
    </message>
    <message>
        <source>クリップのリップル削除は一時停止中です。空白部分を右クリックして「空白をリップル削除」を使用してください。</source>
        <translation>剪辑波纹删除已暂停。请在空白处右键单击并使用“波纹删除空白”。</translation>
    </message>
    <message>
        <source>自動・</source>
        <translation>自动·</translation>
    </message>
    <message>
        <source>プレビュー音声同期：{0}高精度 {1}/4クリップ</source>
        <translation>预览音频同步：{0}高精度 {1}/4 个片段</translation>
    </message>
    <message>
        <source>プレビュー音声同期：{0}標準</source>
        <translation>预览音频同步：{0}标准</translation>
    </message>
    <message>
        <source>プレビュー音声同期：待機中（有効音声1本）</source>
        <translation>预览音频同步：等待中（1 路有效音频）</translation>
    </message>
    <message>
        <source>プレビュー音声同期：待機中（同一音声を検出していません）</source>
        <translation>预览音频同步：等待中（未检测到相同音频）</translation>
    </message>
    <message>
        <source>プレビュー音声同期：オフ</source>
        <translation>预览音频同步：关闭</translation>
    </message>
    <message>
        <source>音量を数値変更</source>
        <translation>更改音量数值</translation>
    </message>
    <message>
        <source>{0}クリップの音量を{1} dBに変更</source>
        <translation>将 {0} 个片段的音量改为 {1} dB</translation>
    </message>
    <message>
        <source>基本変形をドラッグ変更</source>
        <translation>拖动更改基本变换</translation>
    </message>
    <message>
        <source>クロップをドラッグ変更</source>
        <translation>拖动更改裁剪</translation>
    </message>
    <message>
        <source>4点変形をドラッグ変更</source>
        <translation>拖动更改四点变形</translation>
    </message>
    <message>
        <source>音量をドラッグ変更</source>
        <translation>拖动更改音量</translation>
    </message>
    <message>
        <source>フェードをドラッグ変更</source>
        <translation>拖动更改淡入淡出</translation>
    </message>
    <message>
        <source>図形の線幅・角丸をドラッグ変更</source>
        <translation>拖动更改图形线宽和圆角</translation>
    </message>
    <message>
        <source>エフェクト値をドラッグ変更</source>
        <translation>拖动更改效果值</translation>
    </message>
    <message>
        <source>四隅が交差する値は適用せず、直前の有効な4点変形へ戻しました。</source>
        <translation>未应用交叉的四角数值，已恢复为上一个有效的四点变形。</translation>
    </message>
    <message>
        <source>更新情報のアドレスには https のURLを使用してください。</source>
        <translation>更新信息请使用 https 地址。</translation>
    </message>
    <message>
        <source>配布ページURLが不正です。</source>
        <translation>发布页面 URL 无效。</translation>
    </message>
    <message>
        <source>更新マニフェストが大きすぎます。</source>
        <translation>更新清单过大。</translation>
    </message>
    <message>
        <source>更新マニフェストURLが設定されていません。</source>
        <translation>尚未设置更新清单 URL。</translation>
    </message>
    <message>
        <source>更新マニフェストのルートがオブジェクトではありません。</source>
        <translation>更新清单的根不是对象。</translation>
    </message>
    <message>
        <source>schemaまたはversion_codeが不正です。</source>
        <translation>schema 或 version_code 无效。</translation>
    </message>
    <message>
        <source>未対応の更新マニフェストschemaです: </source>
        <translation>不支持的更新清单 schema: </translation>
    </message>
    <message>
        <source>version_codeは1以上である必要があります。</source>
        <translation>version_code 必须大于或等于 1。</translation>
    </message>
    <message>
        <source>更新確認の設定</source>
        <translation>更新检查设置</translation>
    </message>
    <message>
        <source>更新情報のアドレス（https:// で始まるURL、またはファイルのパス）:</source>
        <translation>更新信息地址（以 https:// 开头的网址或文件路径）：</translation>
    </message>
    <message>
        <source>ダウンロードページのアドレス（省略可）:</source>
        <translation>下载页面地址（可选）：</translation>
    </message>
    <message>
        <source>更新確認の設定を保存しました。</source>
        <translation>已保存更新检查设置。</translation>
    </message>
    <message>
        <source>自動更新確認を無効化しました。</source>
        <translation>已关闭自动更新检查。</translation>
    </message>
    <message>
        <source>更新を確認</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>このVelmoraには更新の確認先が設定されていません。
確認先のアドレスをお持ちの場合は、ヘルプ → 更新確認の設定… から登録してください。</source>
        <translation>此 Velmora 未设置更新来源。
如果您有更新地址，请在 帮助 → 更新检查设置… 中登记。</translation>
    </message>
    <message>
        <source>更新を確認中です…</source>
        <translation>正在检查更新…</translation>
    </message>
    <message>
        <source>更新を確認しています…</source>
        <translation>正在检查更新…</translation>
    </message>
    <message>
        <source>現在のバージョンが最新です。</source>
        <translation>当前版本已是最新。</translation>
    </message>
    <message>
        <source>Velmoraは最新です。</source>
        <translation>Velmora 已是最新版本。</translation>
    </message>
    <message>
        <source>Velmoraの更新</source>
        <translation>Velmora 更新</translation>
    </message>
    <message>
        <source>新しいバージョン {0} を利用できます。</source>
        <translation>有新版本 {0} 可用。</translation>
    </message>
    <message>
        <source>配布ページで更新内容を確認してください。</source>
        <translation>请在发布页面查看更新内容。</translation>
    </message>
    <message>
        <source>配布ページを開く</source>
        <translation>打开发布页面</translation>
    </message>
    <message>
        <source>更新確認エラー</source>
        <translation>更新检查错误</translation>
    </message>
    <message>
        <source>更新情報を取得できませんでした。</source>
        <translation>无法获取更新信息。</translation>
    </message>
    <message>
        <source>更新確認を省略しました: {0}</source>
        <translation>已跳过更新检查：{0}</translation>
    </message>
    <message>
        <source>Velmoraで開く</source>
        <translation>用 Velmora 打开</translation>
    </message>
    <message>
        <source>ファイル関連付けに失敗しました。
{0}</source>
        <translation>文件关联失败。
{0}</translation>
    </message>
    <message>
        <source>ファイル関連付けの解除に失敗しました。
{0}</source>
        <translation>解除文件关联失败。
{0}</translation>
    </message>
    <message>
        <source>.velprjをVelmoraへ関連付けました。</source>
        <translation>已将 .velprj 关联到 Velmora。</translation>
    </message>
    <message>
        <source>.velprjのVelmora関連付けを解除しました。</source>
        <translation>已解除 .velprj 与 Velmora 的关联。</translation>
    </message>
    <message>
        <source>プロジェクトファイルの関連付け</source>
        <translation>项目文件关联</translation>
    </message>
    <message>
        <source>.velprjファイルをダブルクリックでVelmoraから開けるようにしますか？

管理者権限は不要で、現在のWindowsユーザーにだけ登録されます。</source>
        <translation>要让 .velprj 文件双击即可在 Velmora 中打开吗？

无需管理员权限，仅为当前用户注册。</translation>
    </message>
    <message>
        <source>確認版ではファイル関連付けを変更しません。</source>
        <translation>预览版不会更改文件关联。</translation>
    </message>
    <message>
        <source>ストレージ整理</source>
        <translation>存储清理</translation>
    </message>
    <message>
        <source>ストレージの確認または整理を実行しています。</source>
        <translation>正在检查或清理存储。</translation>
    </message>
    <message>
        <source>ストレージ情報を確認できませんでした。</source>
        <translation>无法确定存储信息。</translation>
    </message>
    <message>
        <source>不要データを安全に整理しています…</source>
        <translation>正在安全清理不需要的数据…</translation>
    </message>
    <message>
        <source>ストレージ使用量を確認しています…</source>
        <translation>正在检查存储使用量…</translation>
    </message>
    <message>
        <source>波形キャッシュ</source>
        <translation>波形缓存</translation>
    </message>
    <message>
        <source>一時キャッシュ</source>
        <translation>临时缓存</translation>
    </message>
    <message>
        <source>セッションログ</source>
        <translation>会话日志</translation>
    </message>
    <message>
        <source>{0}：{1}（{2}ファイル）{3}</source>
        <translation>{0}：{1}（{2} 个文件）{3}</translation>
    </message>
    <message>
        <source>（一部を確認できませんでした）</source>
        <translation>（部分项目无法检查）</translation>
    </message>
    <message>
        <source>ストレージ使用量と整理</source>
        <translation>存储使用量与清理</translation>
    </message>
    <message>
        <source>Velmoraが使用している一時データの容量です。</source>
        <translation>这是 Velmora 的临时数据所占用的空间。</translation>
    </message>
    <message>
        <source>整理すると、波形キャッシュと終了済みセッションの一時データを削除し、</source>
        <translation>清理会删除波形缓存和已结束会话的临时数据，</translation>
    </message>
    <message>
        <source>ログは現在の回と直近10回分を残します。素材、プロジェクト、書き出したファイルは削除しません。</source>
        <translation>并保留本次及最近 10 次运行的日志。素材、项目和导出的文件不会被删除。</translation>
    </message>
    <message>
        <source>不要データを整理</source>
        <translation>清理不需要的数据</translation>
    </message>
    <message>
        <source>ストレージ使用量を確認しました。</source>
        <translation>已检查存储使用量。</translation>
    </message>
    <message>
        <source>{0}の不要データを整理しました。</source>
        <translation>已清理 {0} 不需要的数据。</translation>
    </message>
    <message>
        <source>削除できなかった項目があります。使用中の項目は次回以降に整理できます。</source>
        <translation>有些项目无法删除。正在使用的项目可在之后清理。</translation>
    </message>
    <message>
        <source>必要になったキャッシュは自動で作り直されます。</source>
        <translation>需要时会自动重建缓存。</translation>
    </message>
    <message>
        <source>ストレージの整理が完了しました。</source>
        <translation>存储清理已完成。</translation>
    </message>
    <message>
        <source>ストレージの確認または整理を完了できませんでした。素材やプロジェクトには影響ありません。</source>
        <translation>无法完成存储检查或清理。素材和项目不受影响。</translation>
    </message>
    <message>
        <source>現在フレームを保存</source>
        <translation>保存当前帧</translation>
    </message>
    <message>
        <source>PNG画像</source>
        <translation>PNG 图像</translation>
    </message>
    <message>
        <source>JPEG画像</source>
        <translation>JPEG 图像</translation>
    </message>
    <message>
        <source>先に素材を読み込んでください。</source>
        <translation>请先载入素材。</translation>
    </message>
    <message>
        <source>現在フレームを保存できません</source>
        <translation>无法保存当前帧</translation>
    </message>
    <message>
        <source>素材の確認が完了するまで現在フレームを保存できません。</source>
        <translation>素材检查完成前无法保存当前帧。</translation>
    </message>
    <message>
        <source>現在フレームを合成しています…</source>
        <translation>正在合成当前帧…</translation>
    </message>
    <message>
        <source>現在フレームを保存しました: </source>
        <translation>已保存当前帧: </translation>
    </message>
    <message>
        <source>現在フレームの保存に失敗</source>
        <translation>保存当前帧失败</translation>
    </message>
    <message>
        <source>現在フレームの保存に失敗しました。</source>
        <translation>未能保存当前帧。</translation>
    </message>
    <message>
        <source>FFmpegが画像用フレームを生成できませんでした。</source>
        <translation>FFmpeg 无法生成用于图像的帧。</translation>
    </message>
    <message>
        <source>画像ファイルを保存できませんでした。</source>
        <translation>无法保存图像文件。</translation>
    </message>
    <message>
        <source>バックアップファイルが大きすぎます。</source>
        <translation>备份文件过大。</translation>
    </message>
    <message>
        <source>使用できない数値です: {0}</source>
        <translation>无法使用的数值: {0}</translation>
    </message>
    <message>
        <source>Velmoraのユーザープリセットバックアップではありません。</source>
        <translation>这不是 Velmora 用户预设备份。</translation>
    </message>
    <message>
        <source>バックアップ内のプリセット件数が上限を超えています。</source>
        <translation>备份中的预设数量超过上限。</translation>
    </message>
    <message>
        <source>バックアップ内に壊れたプリセットがあります。</source>
        <translation>备份中有损坏的预设。</translation>
    </message>
    <message>
        <source>保存できるプリセット件数の上限を超えています。</source>
        <translation>已保存的预设数量超过上限。</translation>
    </message>
    <message>
        <source>壊れたユーザープリセットがあるためバックアップできません。</source>
        <translation>存在损坏的用户预设，无法备份。</translation>
    </message>
    <message>
        <source>別名のプリセットを作成できませんでした。</source>
        <translation>无法以其他名称创建预设。</translation>
    </message>
    <message>
        <source>読み込み後のプリセット件数が100件を超えます。</source>
        <translation>导入后预设数量将超过 100 个。</translation>
    </message>
    <message>
        <source>UTF-8として読めない文字があります。</source>
        <translation>文件中有无法按 UTF-8 读取的字符。</translation>
    </message>
    <message>
        <source>使用できない数値が含まれています。</source>
        <translation>数据中包含无法使用的数值。</translation>
    </message>
    <message>
        <source>ユーザープリセットのバックアップを書き出す</source>
        <translation>导出用户预设备份</translation>
    </message>
    <message>
        <source>ユーザープリセットのバックアップを読み込む</source>
        <translation>导入用户预设备份</translation>
    </message>
    <message>
        <source>ユーザープリセットを読み込む</source>
        <translation>导入用户预设</translation>
    </message>
    <message>
        <source>同じ名前のプリセットが{0}件あります。</source>
        <translation>有 {0} 个同名预设。</translation>
    </message>
    <message>
        <source>スキップ（推奨）</source>
        <translation>跳过（推荐）</translation>
    </message>
    <message>
        <source>既存プリセットを上書き</source>
        <translation>覆盖现有预设</translation>
    </message>
    <message>
        <source>別名で追加</source>
        <translation>以其他名称添加</translation>
    </message>
    <message>
        <source>バックアップを書き出せませんでした。</source>
        <translation>无法导出备份。</translation>
    </message>
    <message>
        <source>バックアップを書き出しました。</source>
        <translation>已导出备份。</translation>
    </message>
    <message>
        <source>バックアップを読み込めませんでした。</source>
        <translation>无法读取备份。</translation>
    </message>
    <message>
        <source>バックアップを反映できませんでした。設定は変更していません。</source>
        <translation>无法应用备份。设置未更改。</translation>
    </message>
    <message>
        <source>バックアップを読み込みました。</source>
        <translation>已导入备份。</translation>
    </message>
    <message>
        <source>追加: {0}件</source>
        <translation>添加: {0} 个</translation>
    </message>
    <message>
        <source>上書き: {1}件</source>
        <translation>覆盖: {1} 个</translation>
    </message>
    <message>
        <source>別名: {2}件</source>
        <translation>另存名称: {2} 个</translation>
    </message>
    <message>
        <source>スキップ: {3}件</source>
        <translation>跳过: {3} 个</translation>
    </message>
    <message>
        <source>書式をコピーするテキストクリップを選択してください。</source>
        <translation>请选择要复制格式的文本片段。</translation>
    </message>
    <message>
        <source>「{0}」のテキスト書式をコピーしました。</source>
        <translation>已复制“{0}”的文本格式。</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraテキスト書式がありません。</source>
        <translation>没有可粘贴的 Velmora 文本格式。</translation>
    </message>
    <message>
        <source>書式の貼り付け先テキストを選択してください。</source>
        <translation>请选择要粘贴格式的文本。</translation>
    </message>
    <message>
        <source>選択テキストの書式はすでに同じです。</source>
        <translation>所选文本的格式已相同。</translation>
    </message>
    <message>
        <source>{0}テキストクリップへ書式を貼り付け</source>
        <translation>将格式粘贴到 {0} 个文本片段</translation>
    </message>
    <message>
        <source>（ロック中{0}件を除外）</source>
        <translation>（已排除 {0} 个锁定项）</translation>
    </message>
    <message>
        <source>{0}件のテキストへ{1}を適用しました。{2}</source>
        <translation>已将{1}应用到 {0} 个文本。{2}</translation>
    </message>
    <message>
        <source>書式</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>テキスト {0}件選択</source>
        <translation>已选择 {0} 个文本</translation>
    </message>
    <message>
        <source>テキスト書式プリセット</source>
        <translation>文本格式预设</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを保存</source>
        <translation>保存文本格式预设</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを上書き</source>
        <translation>覆盖文本格式预设</translation>
    </message>
    <message>
        <source>「{0}」を現在の書式で上書きしますか？</source>
        <translation>用当前格式覆盖“{0}”吗？</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを削除</source>
        <translation>删除文本格式预设</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を保存しました。</source>
        <translation>已保存文本格式预设“{0}”。</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を削除しました。</source>
        <translation>已删除文本格式预设“{0}”。</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を適用</source>
        <translation>应用文本格式预设“{0}”</translation>
    </message>
    <message>
        <source>書式プリセット「{0}」</source>
        <translation>格式预设“{0}”</translation>
    </message>
    <message>
        <source>書式プリセットにするテキストを選択してください。</source>
        <translation>请选择要作为格式预设的文本。</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を省略しました: {0}</source>
        <translation>已跳过停止时的高清静帧：{0}</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を無効にしました。</source>
        <translation>已关闭停止时的高清静帧。</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を有効にしました。</source>
        <translation>已开启停止时的高清静帧。</translation>
    </message>
    <message>
        <source>プロキシ用エンコーダーの実機確認を待っています。</source>
        <translation>正在等待代理编码器的实机检测。</translation>
    </message>
    <message>
        <source>プロキシ生成を省略し元素材でプレビューします: {0}</source>
        <translation>已跳过代理生成，使用原素材预览：{0}</translation>
    </message>
    <message>
        <source>プレビュープロキシを準備中: </source>
        <translation>正在准备预览代理：</translation>
    </message>
    <message>
        <source>（編集・書き出しは継続できます）</source>
        <translation>（可继续编辑和导出）</translation>
    </message>
    <message>
        <source>プレビュープロキシ生成中 </source>
        <translation>正在生成预览代理 </translation>
    </message>
    <message>
        <source>プレビュープロキシの準備が完了しました。停止時に安全に切り替えます。</source>
        <translation>预览代理已就绪，停止播放时安全切换。</translation>
    </message>
    <message>
        <source>プレビュープロキシの準備が完了しました。書き出しには元素材を使用します。</source>
        <translation>预览代理已就绪，导出始终使用原素材。</translation>
    </message>
    <message>
        <source>再生を優先するため、プロキシ生成を一時停止しました。停止後に続きから再開します。</source>
        <translation>为优先播放，已暂停代理生成。停止后将继续。</translation>
    </message>
    <message>
        <source>再生を優先するため、プロキシ生成を停止しました。停止後に再開します。</source>
        <translation>为优先播放，已停止代理生成。停止后将重新开始。</translation>
    </message>
    <message>
        <source>プレビュープロキシ生成を続きから再開しました。</source>
        <translation>已从中断处继续生成预览代理。</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に停止しています。操作は継続できます。</source>
        <translation>正在安全停止后台处理，可继续操作。</translation>
    </message>
    <message>
        <source>Ken Burns</source>
        <translation>肯·伯恩斯效果</translation>
    </message>
    <message>
        <source>クリップが短すぎるためモーションを設定できません。</source>
        <translation>剪辑太短，无法设置运动。</translation>
    </message>
    <message>
        <source>既存の位置・サイズ・不透明度・回転キーフレームをプリセットで置き換えますか？</source>
        <translation>要用预设替换现有的位置、大小、不透明度和旋转关键帧吗？</translation>
    </message>
    <message>
        <source>Ken Burnsプリセットを適用</source>
        <translation>应用 Ken Burns 预设</translation>
    </message>
    <message>
        <source>レイヤーをキャンバスにフィット</source>
        <translation>图层适应画布</translation>
    </message>
    <message>
        <source>書き出しプリセット</source>
        <translation>导出预设</translation>
    </message>
    <message>
        <source>書き出しプリセットを保存</source>
        <translation>保存导出预设</translation>
    </message>
    <message>
        <source>書き出しプリセットを上書き</source>
        <translation>覆盖导出预设</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を保存しました。</source>
        <translation>已保存导出预设“{0}”。</translation>
    </message>
    <message>
        <source>書き出しプリセットを削除</source>
        <translation>删除导出预设</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を削除しました。</source>
        <translation>已删除导出预设“{0}”。</translation>
    </message>
    <message>
        <source>書き出し形式を使用できません</source>
        <translation>无法使用导出格式</translation>
    </message>
    <message>
        <source>このプリセットは「{0}」を使用します。</source>
        <translation>此预设使用“{0}”。</translation>
    </message>
    <message>
        <source>設定値とプリセットは保持されていますが、必要なFFmpeg実処理試験に合格するまで新しいプロジェクトへは適用しません。</source>
        <translation>设置值和预设已保留，但在通过所需的 FFmpeg 实际处理测试之前不会应用。</translation>
    </message>
    <message>
        <source>エンコーダーを使用できません</source>
        <translation>无法使用编码器</translation>
    </message>
    <message>
        <source>設定値とプリセットは保持されていますが、このPCで実処理試験に合格するまで適用しません。</source>
        <translation>设置值和预设已保留，但在此电脑通过实际处理测试之前不会应用。</translation>
    </message>
    <message>
        <source>ユーザープリセット「{0}」</source>
        <translation>用户预设“{0}”</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を適用しました。</source>
        <translation>已应用导出预设“{0}”。</translation>
    </message>
    <message>
        <source>（時間内に終わらなかった確認は後でやり直します）</source>
        <translation>（未能按时完成的检查稍后将重新进行）</translation>
    </message>
    <message>
        <source>（時間内に終わらなかった確認をやり直し中）</source>
        <translation>（正在重新进行未能按时完成的检查）</translation>
    </message>
    <message>
        <source>{0}の確認は時間内に終わりませんでした（{1}秒で打ち切り）。重い処理が終わってから、もう一度お試しください。</source>
        <translation>{0} 的检查未能完成：{1} 秒后超时。请在繁重的处理结束后重试。</translation>
    </message>
    <message>
        <source>{0}の確認に失敗しました: {1}</source>
        <translation>{0} 的检查失败：{1}</translation>
    </message>
    <message>
        <source>FFmpegの基本動作</source>
        <translation>FFmpeg 基本运行</translation>
    </message>
    <message>
        <source>時間内に終わらなかったFFmpegの確認をやり直しています。終わりしだい書き出しを続けます。</source>
        <translation>正在重新进行未能按时完成的 FFmpeg 检查。完成后将继续导出。</translation>
    </message>
    <message>
        <source>時間内に終わらなかったFFmpegの確認をやり直しています。しばらくお待ちください。</source>
        <translation>正在重新进行未能按时完成的 FFmpeg 检查。请稍候。</translation>
    </message>
    <message>
        <source>FFmpegの確認をやり直しました。</source>
        <translation>已重新进行 FFmpeg 检查。</translation>
    </message>
    <message>
        <source>FFmpegの機能を実機確認中です。終わりしだい書き出しを続けます。</source>
        <translation>正在本机上检查 FFmpeg 功能。检查完成后将继续导出。</translation>
    </message>
</context>
</TS>
