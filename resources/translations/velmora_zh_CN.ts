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
</context>
</TS>
