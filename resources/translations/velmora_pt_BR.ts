<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="ja_JP">
<context>
    <name>Velmora</name>
    <message>
        <source>自動（システムの表示言語）</source>
        <translation>Automático (idioma de exibição do sistema)</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Desfazer</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>Refazer</translation>
    </message>
    <message>
        <source>言語設定</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>選択した言語を保存できませんでした。</source>
        <translation>Não foi possível salvar o idioma selecionado.</translation>
    </message>
    <message>
        <source>言語設定を保存しました。
変更はVelmoraを次回起動したときに反映されます。</source>
        <translation>A configuração de idioma foi salva.
A alteração terá efeito na próxima vez que o Velmora for iniciado.</translation>
    </message>
    <message>
        <source>待機中</source>
        <translation>Aguardando</translation>
    </message>
    <message>
        <source>待機</source>
        <translation>Na fila</translation>
    </message>
    <message>
        <source>準備中</source>
        <translation>Preparando</translation>
    </message>
    <message>
        <source>書き出し中 {0}%</source>
        <translation>Exportando {0}%</translation>
    </message>
    <message>
        <source>検証中</source>
        <translation>Validando</translation>
    </message>
    <message>
        <source>完了</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>失敗</source>
        <translation>Falhou</translation>
    </message>
    <message>
        <source>キャンセル済み</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>範囲エラー</source>
        <translation>Erro de intervalo</translation>
    </message>
    <message>
        <source>素材確認エラー</source>
        <translation>Erro na verificação da mídia</translation>
    </message>
    <message>
        <source>エンジンエラー</source>
        <translation>Erro do mecanismo</translation>
    </message>
    <message>
        <source>設定エラー</source>
        <translation>Erro de configuração</translation>
    </message>
    <message>
        <source>0件 / hit 0%</source>
        <translation>0 itens / acerto 0%</translation>
    </message>
    <message>
        <source>{0}件 / hit {1}%</source>
        <translation>{0} itens / acerto {1}%</translation>
    </message>
    <message>
        <source>2秒ごとの軽量計測です。CPUはPC全体換算、RAMはこのアプリの常駐メモリ、Tickは50ms再生更新の平均/95%点です。</source>
        <translation>Medição leve a cada 2 segundos. A CPU é relativa ao PC inteiro, a RAM é a memória residente deste aplicativo e Tick é a média/percentil 95 da atualização de reprodução de 50 ms.</translation>
    </message>
    <message>
        <source>2秒計測+体感計測</source>
        <translation>Medição a cada 2 s + métricas percebidas</translation>
    </message>
    <message>
        <source>
CPUはPC全体換算。Tickは平均/95%点。性能計測は再生処理を変更しません。</source>
        <translation>
A CPU é relativa ao PC inteiro. Tick é média/percentil 95. A medição de desempenho não altera a reprodução.</translation>
    </message>
    <message>
        <source>QSVはSW / その他HW+退避</source>
        <translation>QSV por software / outro hardware com alternativa</translation>
    </message>
    <message>
        <source>v9.6互換比較</source>
        <translation>comparação compatível com v9.6</translation>
    </message>
    <message>
        <source>v9.9互換全走査</source>
        <translation>varredura completa compatível com v9.9</translation>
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
        <translation>janela ativa</translation>
    </message>
    <message>
        <source>ソフトウェア</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>バージョン: {0} | プレビュー描画: {1} | プロキシ: {2} | 先読み: {3} | 再生処理: {4} | QML同期: {5} | </source>
        <translation>Versão: {0} | Renderização da prévia: {1} | Proxy: {2} | Pré-carregamento: {3} | Reprodução: {4} | Sincronização QML: {5} | </translation>
    </message>
    <message>
        <source>タイムライン: {6} | 性能計測: {7} | 書き出しデコード: {8}</source>
        <translation>Linha do tempo: {6} | Medição de desempenho: {7} | Decodificação da exportação: {8}</translation>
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
        <translation>comparar todos os clipes</translation>
    </message>
    <message>
        <source>差分通知</source>
        <translation>notificação de alterações</translation>
    </message>
    <message>
        <source>性能計測: OFF</source>
        <translation>Medição de desempenho: DESLIGADA</translation>
    </message>
    <message>
        <source>性能計測: 準備中</source>
        <translation>Medição de desempenho: preparando</translation>
    </message>
    <message>
        <source>未取得</source>
        <translation>indisponível</translation>
    </message>
    <message>
        <source>無効</source>
        <translation>Desativado</translation>
    </message>
    <message>
        <source>履歴またはプロジェクトの復元中は編集できません。処理完了後に再度お試しください。</source>
        <translation>Não é possível editar enquanto o histórico ou o projeto está sendo restaurado. Tente novamente quando terminar.</translation>
    </message>
    <message>
        <source>Playerの安全な解放完了後に履歴を復元します…</source>
        <translation>O histórico será restaurado depois que os players forem liberados com segurança…</translation>
    </message>
    <message>
        <source>履歴の復元中にエラーが発生しました。</source>
        <translation>Ocorreu um erro ao restaurar o histórico.</translation>
    </message>
    <message>
        <source>編集内容は復元前の状態に戻しました。</source>
        <translation>O projeto foi devolvido ao estado anterior à restauração.</translation>
    </message>
    <message>
        <source>復元前の状態に戻せなかったため、現在の編集状態を履歴の基準にしました。</source>
        <translation>Não foi possível voltar ao estado anterior à restauração; o estado atual passa a ser a base do histórico.</translation>
    </message>
    <message>
        <source>キャンバス設定を復元しています…</source>
        <translation>Restaurando as configurações da tela…</translation>
    </message>
    <message>
        <source>レイヤー情報を復元しています…</source>
        <translation>Restaurando as informações das camadas…</translation>
    </message>
    <message>
        <source>タイムライン表示を再構築しています…</source>
        <translation>Reconstruindo a exibição da linha do tempo…</translation>
    </message>
    <message>
        <source>プレビューを更新しています…</source>
        <translation>Atualizando a pré-visualização…</translation>
    </message>
    <message>
        <source>差分履歴のレイヤー構成が現在のプロジェクトと一致しません。</source>
        <translation>As camadas da etapa do histórico não correspondem ao projeto atual.</translation>
    </message>
    <message>
        <source>差分履歴のトラック構成が現在のプロジェクトと一致しません。</source>
        <translation>As faixas da etapa do histórico não correspondem ao projeto atual.</translation>
    </message>
    <message>
        <source>差分履歴のレイヤーデータが不正です。</source>
        <translation>Os dados de camadas da etapa do histórico são inválidos.</translation>
    </message>
    <message>
        <source>差分履歴の追加レイヤーデータが不正です。</source>
        <translation>Os dados de camadas adicionadas da etapa do histórico são inválidos.</translation>
    </message>
    <message>
        <source>差分履歴の削除レイヤーデータが不正です。</source>
        <translation>Os dados de camadas removidas da etapa do histórico são inválidos.</translation>
    </message>
    <message>
        <source>差分履歴のトラックデータが不正です。</source>
        <translation>Os dados de faixas da etapa do histórico são inválidos.</translation>
    </message>
    <message>
        <source>差分履歴の追加トラックデータが不正です。</source>
        <translation>Os dados de faixas adicionadas da etapa do histórico são inválidos.</translation>
    </message>
    <message>
        <source>差分履歴の削除トラックデータが不正です。</source>
        <translation>Os dados de faixas removidas da etapa do histórico são inválidos.</translation>
    </message>
    <message>
        <source>差分履歴のシーケンスデータが不正です。</source>
        <translation>Os dados de sequência da etapa do histórico são inválidos.</translation>
    </message>
    <message>
        <source>差分履歴の出力キューデータが不正です。</source>
        <translation>Os dados da fila de exportação da etapa do histórico são inválidos.</translation>
    </message>
    <message>
        <source>差分履歴の選択範囲データが不正です。</source>
        <translation>Os dados de intervalos da etapa do histórico são inválidos.</translation>
    </message>
    <message>
        <source>差分履歴のマーカーデータが不正です。</source>
        <translation>Os dados de marcadores da etapa do histórico são inválidos.</translation>
    </message>
    <message>
        <source>差分履歴の適用後レイヤー構成が一致しません。</source>
        <translation>As camadas após aplicar a etapa do histórico não correspondem.</translation>
    </message>
    <message>
        <source>差分履歴の適用後トラック構成が一致しません。</source>
        <translation>As faixas após aplicar a etapa do histórico não correspondem.</translation>
    </message>
    <message>
        <source>素材を復元しています…（{0}クリップ）</source>
        <translation>Restaurando as mídias… ({0} clipes)</translation>
    </message>
    <message>
        <source>差分履歴のシーケンスフィールドが不正です：{0}</source>
        <translation>Campo de sequência inválido na etapa do histórico: {0}</translation>
    </message>
    <message>
        <source>差分履歴の適用前シーケンス状態が一致しません：{0}</source>
        <translation>A sequência não corresponde à etapa do histórico: {0}</translation>
    </message>
    <message>
        <source>差分履歴の対象レイヤーが見つかりません：{0}</source>
        <translation>Camada da etapa do histórico não encontrada: {0}</translation>
    </message>
    <message>
        <source>差分履歴で素材種別または参照先は変更できません：{0}</source>
        <translation>Uma etapa do histórico não pode alterar o tipo nem a origem da mídia: {0}</translation>
    </message>
    <message>
        <source>差分履歴の削除対象が見つかりません：{0}</source>
        <translation>Clipe a remover na etapa do histórico não encontrado: {0}</translation>
    </message>
    <message>
        <source>差分履歴の削除前状態が一致しません：{0}（{1}）</source>
        <translation>O clipe a remover não corresponde à etapa do histórico: {0} ({1})</translation>
    </message>
    <message>
        <source>差分履歴の追加対象が不正です：{0}</source>
        <translation>Clipe inválido a adicionar na etapa do histórico: {0}</translation>
    </message>
    <message>
        <source>差分履歴の対象トラックが見つかりません：{0}</source>
        <translation>Faixa da etapa do histórico não encontrada: {0}</translation>
    </message>
    <message>
        <source>差分履歴の削除前トラック状態が一致しません：{0}</source>
        <translation>A faixa a remover não corresponde à etapa do histórico: {0}</translation>
    </message>
    <message>
        <source>差分履歴のクリップを復元できません：{0}</source>
        <translation>Não é possível restaurar o clipe da etapa do histórico: {0}</translation>
    </message>
    <message>
        <source>差分履歴のフィールドデータが不正です：{0}/{1}</source>
        <translation>Dados de campo inválidos na etapa do histórico: {0}/{1}</translation>
    </message>
    <message>
        <source>差分履歴の適用前状態が一致しません：{0}（{1}）</source>
        <translation>A etapa do histórico não corresponde ao estado atual: {0} ({1})</translation>
    </message>
    <message>
        <source>差分履歴の適用前状態が一致しません：{0}</source>
        <translation>A etapa do histórico não corresponde ao estado atual: {0}</translation>
    </message>
</context>
</TS>
