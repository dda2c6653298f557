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
        <source>破損したプレビュープロキシを削除できません。</source>
        <translation>Não é possível excluir o proxy de pré-visualização danificado.</translation>
    </message>
    <message>
        <source>生成したプロキシの検証に失敗しました。</source>
        <translation>A verificação do proxy gerado falhou.</translation>
    </message>
    <message>
        <source>完成したプロキシをキャッシュへ確定できませんでした。ファイルが使用中の可能性があります。</source>
        <translation>Não foi possível mover o proxy concluído para o cache. O arquivo pode estar em uso.</translation>
    </message>
    <message>
        <source>プレビュープロキシの生成に失敗しました。</source>
        <translation>Falha ao gerar o proxy de pré-visualização.</translation>
    </message>
    <message>
        <source>キャンセルされました。</source>
        <translation>Cancelado.</translation>
    </message>
    <message>
        <source>プロキシの保存先フォルダーを作成できません: </source>
        <translation>Não é possível criar a pasta de proxies: </translation>
    </message>
    <message>
        <source>ファイルが見つかったため、{0}素材（{1}クリップ）を再リンクしました。</source>
        <translation>Os arquivos foram encontrados e {0} mídias ({1} clipes) foram revinculadas.</translation>
    </message>
    <message>
        <source>{0}素材（{1}クリップ）を再リンクしました。</source>
        <translation>{0} mídias ({1} clipes) foram revinculadas.</translation>
    </message>
    <message>
        <source>

候補競合: {0}素材
未解決: {1}素材
確認ファイル数: {2}</source>
        <translation>

Candidatos em conflito: {0} mídias
Não resolvidas: {1} mídias
Arquivos verificados: {2}</translation>
    </message>
    <message>
        <source>素材の再リンクをキャンセルしました。</source>
        <translation>A revinculação das mídias foi cancelada.</translation>
    </message>
    <message>
        <source>候補ファイルの内容が確認中に変わったため、最新の状態をもう一度確認します。</source>
        <translation>O arquivo candidato mudou durante a verificação; seu estado atual será verificado novamente.</translation>
    </message>
    <message>
        <source>候補ファイルの尺・解像度・音声構成を確認できませんでした。</source>
        <translation>Não foi possível verificar a duração, a resolução e a configuração de áudio do arquivo candidato.</translation>
    </message>
    <message>
        <source>検査なしでこのファイルへ再リンクしますか？</source>
        <translation>Revincular a este arquivo sem a verificação?</translation>
    </message>
    <message>
        <source>別の素材を選択している可能性があります。</source>
        <translation>Talvez você tenha escolhido outra mídia.</translation>
    </message>
    <message>
        <source>内容を確認し、このファイルで再リンクする場合だけ続行してください。</source>
        <translation>Verifique os detalhes e continue somente se quiser revincular a este arquivo.</translation>
    </message>
    <message>
        <source>別の素材再リンク処理が完了するまでお待ちください。</source>
        <translation>Aguarde até que a outra revinculação termine.</translation>
    </message>
    <message>
        <source>既存のプレビューPlayerを安全に退役させてから再リンクします…</source>
        <translation>Encerrando com segurança os players de pré-visualização antes de revincular…</translation>
    </message>
    <message>
        <source>確認後に内容が変わった候補 </source>
        <translation>Candidatos alterados após a verificação: </translation>
    </message>
    <message>
        <source>件を除外しました。</source>
        <translation> ignorados.</translation>
    </message>
    <message>
        <source>{0}素材（{1}クリップ）が見つかりません。</source>
        <translation>{0} mídias ({1} clipes) não foram encontradas.</translation>
    </message>
    <message>
        <source>オフライン素材は［素材］メニューまたはクリップ右クリックから再リンクできます。</source>
        <translation>Mídias offline podem ser revinculadas pelo menu [Mídia] ou clicando com o botão direito em um clipe.</translation>
    </message>
    <message>
        <source>ファイルを確認中…</source>
        <translation> arquivos verificados…</translation>
    </message>
    <message>
        <source>自動再リンクできる一意の候補は見つかりませんでした。</source>
        <translation>Nenhum candidato único para revinculação automática foi encontrado.</translation>
    </message>
    <message>
        <source>

候補競合: {0}素材
未解決: {1}素材
確認ファイル数: {2}

</source>
        <translation>

Candidatos em conflito: {0} mídias
Não resolvidas: {1} mídias
Arquivos verificados: {2}

</translation>
    </message>
    <message>
        <source>改名済みの素材は、オフラインクリップを右クリックして手動で指定してください。</source>
        <translation>Para mídias renomeadas, clique com o botão direito no clipe offline e escolha o arquivo manualmente.</translation>
    </message>
    <message>
        <source>素材の再リンク</source>
        <translation>Revincular mídias</translation>
    </message>
    <message>
        <source>オフライン素材を検索</source>
        <translation>Procurar mídias offline</translation>
    </message>
    <message>
        <source>プロジェクトフォルダーを検索</source>
        <translation>Procurar na pasta do projeto</translation>
    </message>
    <message>
        <source>別のフォルダーを選択…</source>
        <translation>Escolher outra pasta…</translation>
    </message>
    <message>
        <source>後で</source>
        <translation>Mais tarde</translation>
    </message>
    <message>
        <source>ここに素材をドロップして新規レイヤーを作成</source>
        <translation>Solte mídias aqui para criar uma nova camada</translation>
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
        <source>{0}件</source>
        <translation>{0} itens</translation>
    </message>
    <message>
        <source>{0}/{1}件</source>
        <translation>{0}/{1} itens</translation>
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
    <message>
        <source>プロジェクトを保存しています：{0}</source>
        <translation>Salvando o projeto: {0}</translation>
    </message>
    <message>
        <source>プロジェクトを保存しました：{0}</source>
        <translation>Projeto salvo: {0}</translation>
    </message>
    <message>
        <source>保存待ちの内容を最新状態へ更新しました：{0}</source>
        <translation>O salvamento pendente foi atualizado para o estado mais recente: {0}</translation>
    </message>
    <message>
        <source>プロジェクトを保存しました（保存開始後の変更は未保存です）：{0}</source>
        <translation>Projeto salvo (as alterações feitas após o início do salvamento não foram salvas): {0}</translation>
    </message>
    <message>
        <source>以前のプロジェクトの保存に失敗しました：{0} / {1}</source>
        <translation>Falha ao salvar o projeto anterior: {0} / {1}</translation>
    </message>
    <message>
        <source>保存エラー</source>
        <translation>Erro ao salvar</translation>
    </message>
    <message>
        <source>プロジェクト復元中</source>
        <translation>Restaurando o projeto</translation>
    </message>
    <message>
        <source>プロジェクトの復元が完了してから保存してください。</source>
        <translation>Salve depois que a restauração do projeto terminar.</translation>
    </message>
    <message>
        <source>プロジェクト保存</source>
        <translation>Salvar projeto</translation>
    </message>
    <message>
        <source>先にシーケンスを作成してください。</source>
        <translation>Crie uma sequência primeiro.</translation>
    </message>
    <message>
        <source>現在の保存処理が完了してから、もう一度操作してください。</source>
        <translation>Tente novamente depois que o salvamento atual terminar.</translation>
    </message>
    <message>
        <source>プロジェクトを保存</source>
        <translation>Salvar o projeto</translation>
    </message>
    <message>
        <source>自動保存に失敗しました: {0}</source>
        <translation>Falha no salvamento automático: {0}</translation>
    </message>
    <message>
        <source>編集内容を自動保存しました。</source>
        <translation>As edições foram salvas automaticamente.</translation>
    </message>
    <message>
        <source>未保存の変更</source>
        <translation>Alterações não salvas</translation>
    </message>
    <message>
        <source>変更が保存されていません。現在のプロジェクトを保存しますか？</source>
        <translation>As alterações não foram salvas. Salvar o projeto atual?</translation>
    </message>
    <message>
        <source>保存せずに{0}と、現在の変更はプロジェクトファイルへ反映されません。</source>
        <translation>Se você {0} sem salvar, as alterações atuais não serão gravadas no arquivo do projeto.</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>保存せず続行</source>
        <translation>Continuar sem salvar</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>別のプロジェクトを開く</source>
        <translation>abrir outro projeto</translation>
    </message>
    <message>
        <source>新規プロジェクトを作成する</source>
        <translation>criar um novo projeto</translation>
    </message>
    <message>
        <source>基準素材はオフラインです。保存済みのシーケンス情報で復元します。</source>
        <translation>A mídia de referência está offline. A sequência é restaurada com as informações salvas.</translation>
    </message>
    <message>
        <source>オフライン復元準備中</source>
        <translation>Preparando a restauração offline</translation>
    </message>
    <message>
        <source>基準動画を使用しない独立シーケンスを復元します。</source>
        <translation>Restaurando uma sequência independente que não usa vídeo de referência.</translation>
    </message>
    <message>
        <source>解析中…</source>
        <translation>Analisando…</translation>
    </message>
    <message>
        <source>素材解析中</source>
        <translation>Analisando a mídia</translation>
    </message>
    <message>
        <source>現在の素材解析が完了してから新規プロジェクトを作成してください。</source>
        <translation>Crie um novo projeto depois que a análise atual da mídia terminar.</translation>
    </message>
    <message>
        <source>現在の素材解析が完了してからプロジェクトを開いてください。</source>
        <translation>Abra o projeto depois que a análise atual da mídia terminar.</translation>
    </message>
    <message>
        <source>プロジェクトを開く</source>
        <translation>Abrir projeto</translation>
    </message>
    <message>
        <source>プロジェクト読込エラー</source>
        <translation>Erro ao carregar o projeto</translation>
    </message>
    <message>
        <source>この版は .velprj プロジェクトのみ開けます。旧 .velmora / .nvproj 形式との互換性はありません。</source>
        <translation>Esta versão abre apenas projetos .velprj. Não é compatível com os formatos antigos .velmora / .nvproj.</translation>
    </message>
    <message>
        <source>別の動画を解析中です。完了後に再度開いてください。</source>
        <translation>Outro vídeo está sendo analisado. Abra novamente quando terminar.</translation>
    </message>
    <message>
        <source>素材解析の完了後に再度開いてください。</source>
        <translation>Abra novamente depois que a análise da mídia terminar.</translation>
    </message>
    <message>
        <source>別のプロジェクトを復元中です。完了後に再度開いてください。</source>
        <translation>Outro projeto está sendo restaurado. Abra novamente quando terminar.</translation>
    </message>
    <message>
        <source>プロジェクトの読み込みを開始できませんでした。</source>
        <translation>Não foi possível iniciar o carregamento do projeto.</translation>
    </message>
    <message>
        <source>基準素材を解析できませんでした。</source>
        <translation>Não foi possível analisar a mídia de referência.</translation>
    </message>
    <message>
        <source>保存済みの編集状態も復元できませんでした。</source>
        <translation>O estado de edição salvo também não pôde ser restaurado.</translation>
    </message>
    <message>
        <source>基準素材を読み込めないため、保存済みの編集状態をオフラインで復元します…</source>
        <translation>Não é possível ler a mídia de referência; o estado de edição salvo será restaurado offline…</translation>
    </message>
    <message>
        <source>独立シーケンスを復元しています…</source>
        <translation>Restaurando a sequência independente…</translation>
    </message>
    <message>
        <source>オフライン素材を保持したままプロジェクトを復元しています…</source>
        <translation>Restaurando o projeto mantendo a mídia offline…</translation>
    </message>
    <message>
        <source>自動保存された編集内容を復元しました。</source>
        <translation>As edições salvas automaticamente foram restauradas.</translation>
    </message>
    <message>
        <source>プロジェクトを読み込みました：{0}</source>
        <translation>Projeto carregado: {0}</translation>
    </message>
    <message>
        <source>元の編集状態の画面復元にも失敗しました: {0}</source>
        <translation>A restauração na tela do estado de edição anterior também falhou: {0}</translation>
    </message>
    <message>
        <source>直前のプロジェクトと自動保存ファイルは変更していません。</source>
        <translation>O projeto anterior e o arquivo de salvamento automático não foram alterados.</translation>
    </message>
    <message>
        <source>編集内容の復旧</source>
        <translation>Recuperar edições</translation>
    </message>
    <message>
        <source>前回、正常終了前に保存された編集内容が見つかりました。</source>
        <translation>Foram encontradas edições salvas antes de o programa ser encerrado de forma anormal da última vez.</translation>
    </message>
    <message>
        <source>自動保存日時: {0}</source>
        <translation>Salvo automaticamente em: {0}</translation>
    </message>
    <message>
        <source>プロジェクト: {1}</source>
        <translation>Projeto: {1}</translation>
    </message>
    <message>
        <source>基準素材: {2}</source>
        <translation>Mídia de referência: {2}</translation>
    </message>
    <message>
        <source>この内容を復旧しますか？</source>
        <translation>Recuperar estas edições?</translation>
    </message>
    <message>
        <source>「いいえ」を選ぶと、この復旧データは破棄されます。</source>
        <translation>Se escolher "Não", estes dados de recuperação serão descartados.</translation>
    </message>
    <message>
        <source>未保存のプロジェクト</source>
        <translation>Projeto não salvo</translation>
    </message>
    <message>
        <source>画像シーケンス</source>
        <translation>Sequência de imagens</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>Desconhecido</translation>
    </message>
    <message>
        <source>旧プロジェクト形式</source>
        <translation>Formato de projeto antigo</translation>
    </message>
    <message>
        <source>この版では旧 .velmora / .nvproj プロジェクトを開けません。</source>
        <translation>Esta versão não pode abrir projetos antigos .velmora / .nvproj.</translation>
    </message>
    <message>
        <source>新しい .velprj 形式でプロジェクトを作成してください。</source>
        <translation>Crie o projeto no novo formato .velprj.</translation>
    </message>
    <message>
        <source>ファイルがUTF-8のテキストではありません。</source>
        <translation>O arquivo não é texto UTF-8.</translation>
    </message>
    <message>
        <source>JSONを読み取れません: {0}</source>
        <translation>Não é possível ler o JSON: {0}</translation>
    </message>
    <message>
        <source>プロジェクトのルートがオブジェクトではありません。</source>
        <translation>A raiz do projeto não é um objeto.</translation>
    </message>
    <message>
        <source>対応していないプロジェクト形式です。</source>
        <translation>Formato de projeto não suportado.</translation>
    </message>
    <message>
        <source>対応していないプロジェクトバージョンです: {0}。この版は新しい .velprj / version {1} のみ開けます。</source>
        <translation>Versão de projeto não suportada: {0}. Esta versão abre apenas o novo .velprj / version {1}.</translation>
    </message>
    <message>
        <source>プロジェクトのsnapshotが不正です。</source>
        <translation>O snapshot do projeto é inválido.</translation>
    </message>
    <message>
        <source>tracksまたはlayersが配列ではありません。</source>
        <translation>tracks ou layers não é uma matriz.</translation>
    </message>
    <message>
        <source>プロジェクト要素数が安全上限を超えています。</source>
        <translation>O projeto excede o limite de segurança de elementos.</translation>
    </message>
    <message>
        <source>{0}が整数ではありません。</source>
        <translation>{0} não é um número inteiro.</translation>
    </message>
    <message>
        <source>{0}が数値ではありません。</source>
        <translation>{0} não é um número.</translation>
    </message>
    <message>
        <source>{0}が有限の数値ではありません。</source>
        <translation>{0} não é um número finito.</translation>
    </message>
    <message>
        <source>トラック {0} の形式が不正です。</source>
        <translation>A faixa {0} tem um formato inválido.</translation>
    </message>
    <message>
        <source>トラックIDが文字列ではありません: {0}</source>
        <translation>O ID da faixa não é uma string: {0}</translation>
    </message>
    <message>
        <source>トラック名が文字列ではありません: {0}</source>
        <translation>O nome da faixa não é uma string: {0}</translation>
    </message>
    <message>
        <source>トラックIDが空または重複しています: {0}</source>
        <translation>O ID da faixa está vazio ou duplicado: {0}</translation>
    </message>
    <message>
        <source>トラック設定が真偽値ではありません: {0}/{1}</source>
        <translation>A configuração da faixa não é um booleano: {0}/{1}</translation>
    </message>
    <message>
        <source>トラック設定が不正です: {0}</source>
        <translation>Configurações de faixa inválidas: {0}</translation>
    </message>
    <message>
        <source>クリップ {0} の形式が不正です。</source>
        <translation>O clipe {0} tem um formato inválido.</translation>
    </message>
    <message>
        <source>クリップIDが文字列ではありません: {0}</source>
        <translation>O ID do clipe não é uma string: {0}</translation>
    </message>
    <message>
        <source>クリップ設定が文字列ではありません: {0}/{1}</source>
        <translation>A configuração do clipe não é uma string: {0}/{1}</translation>
    </message>
    <message>
        <source>素材パスが文字列ではありません: {0}</source>
        <translation>O caminho da mídia não é uma string: {0}</translation>
    </message>
    <message>
        <source>クリップIDが空または重複しています: {0}</source>
        <translation>O ID do clipe está vazio ou duplicado: {0}</translation>
    </message>
    <message>
        <source>未対応のクリップ種類です: {0}/{1}</source>
        <translation>Tipo de clipe não suportado: {0}/{1}</translation>
    </message>
    <message>
        <source>クリップの時間範囲が不正です: {0}</source>
        <translation>Intervalo de tempo do clipe inválido: {0}</translation>
    </message>
    <message>
        <source>存在しないトラックを参照しています: {0}/{1}</source>
        <translation>Faz referência a uma faixa inexistente: {0}/{1}</translation>
    </message>
    <message>
        <source>素材パスがありません: {0}</source>
        <translation>O caminho da mídia está ausente: {0}</translation>
    </message>
    <message>
        <source>キャンバス設定が不正です。</source>
        <translation>Configurações de tela inválidas.</translation>
    </message>
    <message>
        <source>キャンバス色が文字列ではありません。</source>
        <translation>A cor da tela não é uma string.</translation>
    </message>
    <message>
        <source>キャンバスサイズが安全範囲外です: {0}x{1}</source>
        <translation>O tamanho da tela está fora do intervalo seguro: {0}x{1}</translation>
    </message>
    <message>
        <source>シーケンス設定が不正です。</source>
        <translation>Configurações de sequência inválidas.</translation>
    </message>
    <message>
        <source>シーケンスfps分子が不正です。</source>
        <translation>Numerador de fps da sequência inválido.</translation>
    </message>
    <message>
        <source>シーケンスfps分母が不正です。</source>
        <translation>Denominador de fps da sequência inválido.</translation>
    </message>
    <message>
        <source>シーケンス設定/{0}が文字列ではありません。</source>
        <translation>A configuração de sequência/{0} não é uma string.</translation>
    </message>
    <message>
        <source>選択レイヤー一覧が配列ではありません。</source>
        <translation>A lista de camadas selecionadas não é uma matriz.</translation>
    </message>
    <message>
        <source>選択レイヤーIDが文字列ではありません。</source>
        <translation>Um ID de camada selecionada não é uma string.</translation>
    </message>
    <message>
        <source>選択レイヤーIDが不正です。</source>
        <translation>ID de camada selecionada inválido.</translation>
    </message>
    <message>
        <source>マーカー一覧が配列ではありません。</source>
        <translation>A lista de marcadores não é uma matriz.</translation>
    </message>
    <message>
        <source>マーカー一覧の形式または件数が不正です。</source>
        <translation>A lista de marcadores tem formato ou quantidade inválidos.</translation>
    </message>
    <message>
        <source>キーフレーム形式が不正です: {0}</source>
        <translation>Formato de quadros-chave inválido: {0}</translation>
    </message>
    <message>
        <source>キーフレーム数が安全上限を超えています: {0}</source>
        <translation>Mais quadros-chave do que o limite de segurança permite: {0}</translation>
    </message>
    <message>
        <source>キーフレーム要素の形式が不正です: {0}</source>
        <translation>Elemento de quadro-chave inválido: {0}</translation>
    </message>
    <message>
        <source>クリップ設定が不正です: {0}</source>
        <translation>Configurações do clipe inválidas: {0}</translation>
    </message>
    <message>
        <source>書き出しキューの形式または件数が不正です。</source>
        <translation>A fila de exportação tem formato ou quantidade inválidos.</translation>
    </message>
    <message>
        <source>書き出しキューの数値が不正です。</source>
        <translation>Valores inválidos na fila de exportação.</translation>
    </message>
    <message>
        <source>保存範囲の形式または件数が不正です。</source>
        <translation>Os intervalos mantidos têm formato ou quantidade inválidos.</translation>
    </message>
    <message>
        <source>保存範囲の数値が不正です。</source>
        <translation>Valores inválidos nos intervalos mantidos.</translation>
    </message>
    <message>
        <source>書き出し設定が不正です。</source>
        <translation>Configurações de exportação inválidas.</translation>
    </message>
    <message>
        <source>書き出し設定の数値が不正です。</source>
        <translation>Valores inválidos nas configurações de exportação.</translation>
    </message>
    <message>
        <source>画面状態の設定が不正です。</source>
        <translation>Configurações de estado da tela inválidas.</translation>
    </message>
    <message>
        <source>トラック高さの設定が不正です。</source>
        <translation>Configurações de altura de faixa inválidas.</translation>
    </message>
    <message>
        <source>トラック高さの数値が不正です。</source>
        <translation>Valor de altura de faixa inválido.</translation>
    </message>
    <message>
        <source>ターゲットトラックIDが文字列ではありません。</source>
        <translation>O ID da faixa de destino não é uma string.</translation>
    </message>
    <message>
        <source>フレーム時刻は HH:MM:SS:FF または HH:MM:SS;FF で入力してください。</source>
        <translation>Informe o tempo do quadro como HH:MM:SS:FF ou HH:MM:SS;FF.</translation>
    </message>
    <message>
        <source>タイムコードの分・秒・フレーム値が範囲外です。</source>
        <translation>Os minutos, segundos ou quadros do timecode estão fora do intervalo.</translation>
    </message>
    <message>
        <source>処理を中止しました。</source>
        <translation>A operação foi cancelada.</translation>
    </message>
    <message>
        <source>ffprobeの実行に失敗しました。</source>
        <translation>Não foi possível executar o ffprobe.</translation>
    </message>
    <message>
        <source>素材情報を読み取れませんでした。</source>
        <translation>Não foi possível ler as informações da mídia.</translation>
    </message>
    <message>
        <source>映像のサイズが大きすぎるため読み込めません（{0}×{1}。上限は{2}×{3}相当、一辺{4}ピクセルまで）。</source>
        <translation>A imagem é grande demais para importar ({0}×{1}; o limite equivale a {2}×{3}, no máximo {4} pixels por lado).</translation>
    </message>
    <message>
        <source>音声ストリームが多すぎるため読み込めません（{0}本。上限は{1}本）。</source>
        <translation>O arquivo tem fluxos de áudio demais para importar ({0}; o limite é {1}).</translation>
    </message>
    <message>
        <source>フレームレートを読み取れない素材です。シーケンスのフレームレートで扱います：{0}</source>
        <translation>Não foi possível ler a taxa de quadros desta mídia; ela segue a taxa da sequência: {0}</translation>
    </message>
    <message>
        <source>映像ストリームが見つかりません。</source>
        <translation>Nenhum fluxo de vídeo foi encontrado.</translation>
    </message>
    <message>
        <source>音声ストリームが見つかりません。</source>
        <translation>Nenhum fluxo de áudio foi encontrado.</translation>
    </message>
    <message>
        <source>素材の長さを取得できませんでした。ファイルをパソコンに保存してから、正常に再生できることを確認し、もう一度追加してください。</source>
        <translation>Não foi possível obter a duração da mídia. Salve o arquivo neste computador, verifique se ele é reproduzido corretamente e adicione-o novamente.</translation>
    </message>
    <message>
        <source>素材の読み込みに時間がかかっています。
オンラインの素材はダウンロードに時間がかかる場合があります。</source>
        <translation>O carregamento da mídia está demorando.
Mídias online podem levar algum tempo para serem baixadas.</translation>
    </message>
    <message>
        <source>素材の読み込みが時間内に完了しませんでした。オンラインの素材は「オフラインで使用可能」にするか、パソコンにコピーしてから、もう一度追加してください。</source>
        <translation>A mídia não terminou de carregar a tempo. Deixe as mídias online disponíveis offline ou copie-as para este computador e adicione-as novamente.</translation>
    </message>
    <message>
        <source>通常のファイルではないため、素材として読み込めません。</source>
        <translation>Não é um arquivo comum e não pode ser carregado como mídia.</translation>
    </message>
    <message>
        <source>時刻を入力してください。</source>
        <translation>Informe um tempo.</translation>
    </message>
    <message>
        <source>時刻は 00:00:00.000 の形式で入力してください。</source>
        <translation>Informe o tempo no formato 00:00:00.000.</translation>
    </message>
    <message>
        <source>時刻には0以上の値を指定してください。</source>
        <translation>O tempo deve ser 0 ou maior.</translation>
    </message>
    <message>
        <source>分は0～59の範囲で入力してください。</source>
        <translation>Informe minutos de 0 a 59.</translation>
    </message>
    <message>
        <source>秒は0～59.999の範囲で入力してください。</source>
        <translation>Informe segundos de 0 a 59,999.</translation>
    </message>
    <message>
        <source>ファイル関連付けはWindowsでのみ利用できます。</source>
        <translation>As associações de arquivos estão disponíveis apenas no Windows.</translation>
    </message>
    <message>
        <source>履歴またはプロジェクトの復元完了後に、もう一度終了してください。</source>
        <translation>Feche novamente quando a restauração do histórico ou do projeto terminar.</translation>
    </message>
    <message>
        <source>保存せず終了</source>
        <translation>Sair sem salvar</translation>
    </message>
    <message>
        <source>カット 全</source>
        <translation>Cortar tudo</translation>
    </message>
    <message>
        <source>カット C</source>
        <translation>Cortar C</translation>
    </message>
    <message>
        <source>素材を読み込むと、ここにクリップと音声波形が表示されます</source>
        <translation>Importe mídia para ver aqui os clipes e as formas de onda de áudio</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に終了しています…</source>
        <translation>Encerrando com segurança o trabalho em segundo plano…</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に終了しています… {0}件 / {1}秒</source>
        <translation>Encerrando com segurança o trabalho em segundo plano… {0} em execução / {1} s</translation>
    </message>
    <message>
        <source>FFmpegが見つかりません</source>
        <translation>FFmpeg não encontrado</translation>
    </message>
    <message>
        <source>変更が保存されていません。プロジェクトファイルを保存しますか？</source>
        <translation>Suas alterações não foram salvas. Salvar o arquivo do projeto?</translation>
    </message>
    <message>
        <source>保存せずに終了すると、今回の変更はプロジェクトファイルには反映されません。</source>
        <translation>Se você sair sem salvar, as alterações desta sessão não serão gravadas no arquivo do projeto.</translation>
    </message>
    <message>
        <source>検索パス（PATH）上に ffmpeg と ffprobe の両方を含むフォルダがありません。</source>
        <translation>Nenhuma pasta no caminho de busca (PATH) contém ffmpeg e ffprobe ao mesmo tempo.</translation>
    </message>
    <message>
        <source>program フォルダの FFmpeg に ffmpeg と ffprobe の両方がそろっていません。</source>
        <translation>O FFmpeg da pasta program não contém ffmpeg e ffprobe ao mesmo tempo.</translation>
    </message>
    <message>
        <source>program フォルダに配置してください。</source>
        <translation>Coloque-os na pasta program.</translation>
    </message>
    <message>
        <source>タイムライン長: {0}</source>
        <translation>Duração da linha do tempo: {0}</translation>
    </message>
    <message>
        <source>バージョン: {0} | プレビュー描画: {1} | プロキシ: {2} | 先読み: {3} | 再生処理: {4} | QML同期: {5} | タイムライン: {6} | 性能計測: {7} | 書き出しデコード: {8}</source>
        <translation>Versão: {0} | Renderização da prévia: {1} | Proxy: {2} | Pré-carregamento: {3} | Reprodução: {4} | Sincronização QML: {5} | Linha do tempo: {6} | Medição de desempenho: {7} | Decodificação da exportação: {8}</translation>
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
        <source>左右へドラッグして数値を変更します。Shift=微調整、Ctrl=大きく変更。右側の数値欄では従来どおり直接入力できます。</source>
        <translation>Arraste para a esquerda ou direita para mudar o valor. Shift = fino, Ctrl = grosso. Ainda é possível digitar no campo à direita.</translation>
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
        <translation>720×1280 (9:16, leve)</translation>
    </message>
    <message>
        <source>1080×1080（正方形）</source>
        <translation>1080×1080 (quadrado)</translation>
    </message>
    <message>
        <source>854×480（軽量）</source>
        <translation>854×480 (leve)</translation>
    </message>
    <message>
        <source>自動（推奨）</source>
        <translation>Automático (recomendado)</translation>
    </message>
    <message>
        <source>高精度（最大4クリップ）</source>
        <translation>Alta precisão (até 4 clipes)</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>オフ</source>
        <translation>Desligado</translation>
    </message>
    <message>
        <source>シーケンス設定を変更：{0}×{1} / {2} {3} / 音声同期精度 {4}</source>
        <translation>Alterar configurações da sequência: {0}×{1} / {2} {3} / sincronia de áudio {4}</translation>
    </message>
    <message>
        <source>標準レイアウト</source>
        <translation>Layout padrão</translation>
    </message>
    <message>
        <source>縦動画用レイアウト</source>
        <translation>Layout para vídeo vertical</translation>
    </message>
    <message>
        <source>縦動画用</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>詳細設定用レイアウト</source>
        <translation>Layout de configurações detalhadas</translation>
    </message>
    <message>
        <source>詳細設定用</source>
        <translation>Detalhe</translation>
    </message>
    <message>
        <source>エフェクト</source>
        <translation>Efeitos</translation>
    </message>
    <message>
        <source>シーケンス</source>
        <translation>Sequência</translation>
    </message>
    <message>
        <source>レイヤー</source>
        <translation>Camadas</translation>
    </message>
    <message>
        <source>テキスト</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>キュー</source>
        <translation>Fila</translation>
    </message>
    <message>
        <source>超軽量プロキシ（480×270 / 15fps）</source>
        <translation>Proxy ultraleve (480×270 / 15 fps)</translation>
    </message>
    <message>
        <source>軽量プロキシ（640×360 / 20fps）</source>
        <translation>Proxy leve (640×360 / 20 fps)</translation>
    </message>
    <message>
        <source>標準プロキシ（960×540 / 24fps）</source>
        <translation>Proxy padrão (960×540 / 24 fps)</translation>
    </message>
    <message>
        <source>100%（全体表示）</source>
        <translation>100% (ajustar)</translation>
    </message>
    <message>
        <source>全体</source>
        <translation>Tudo</translation>
    </message>
    <message>
        <source>{0}倍</source>
        <translation>{0}×</translation>
    </message>
    <message>
        <source>プロジェクト名未設定</source>
        <translation>Projeto sem título</translation>
    </message>
    <message>
        <source>中央をドラッグ：表示位置を移動／両端をドラッグ：再生ヘッド中心で拡大縮小／ホイール：段階ズーム</source>
        <translation>Arraste o centro: mover a vista / arraste uma borda: zoom no cursor / roda: passo de zoom</translation>
    </message>
    <message>
        <source>ワークスペースレイアウトを切り替えます。</source>
        <translation>Alterna o layout do espaço de trabalho.</translation>
    </message>
    <message>
        <source>設定パネルを非表示</source>
        <translation>Ocultar painel de configurações</translation>
    </message>
    <message>
        <source>設定パネルに表示する内容を選択します。</source>
        <translation>Escolhe o que o painel de configurações mostra.</translation>
    </message>
    <message>
        <source>設定パネルの表示内容</source>
        <translation>Conteúdo do painel de configurações</translation>
    </message>
    <message>
        <source>書き出し</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>書き出し設定を開く</source>
        <translation>Abrir configurações de exportação</translation>
    </message>
    <message>
        <source>現在のレイアウトを初期化</source>
        <translation>Redefinir o layout atual</translation>
    </message>
    <message>
        <source>素材を読み込んで編集を始めます</source>
        <translation>Carregue mídia para começar a editar</translation>
    </message>
    <message>
        <source>動画または画像をこの画面へドラッグ＆ドロップするか、下のボタンから読み込んでください。
画像だけの場合は1920×1080・30fps NDFのシーケンスを自動作成します。</source>
        <translation>Arraste e solte vídeos ou imagens nesta área, ou carregue-os com o botão abaixo.
Somente com imagens, uma sequência 1920×1080 a 30 fps NDF é criada automaticamente.</translation>
    </message>
    <message>
        <source>動画・画像を読み込む</source>
        <translation>Carregar vídeo ou imagem</translation>
    </message>
    <message>
        <source>最近使ったプロジェクト</source>
        <translation>Projetos recentes</translation>
    </message>
    <message>
        <source>5秒戻る</source>
        <translation>Voltar 5 segundos</translation>
    </message>
    <message>
        <source>1フレーム戻る（←）</source>
        <translation>Voltar um quadro (←)</translation>
    </message>
    <message>
        <source>再生／一時停止（Space）</source>
        <translation>Reproduzir / pausar (Espaço)</translation>
    </message>
    <message>
        <source>1フレーム進む（→）</source>
        <translation>Avançar um quadro (→)</translation>
    </message>
    <message>
        <source>5秒進む</source>
        <translation>Avançar 5 segundos</translation>
    </message>
    <message>
        <source>現在の再生時間です。クリックして直接入力し、Enterで移動します。
通常の入力欄と同様にCtrl+C／Ctrl+Vでコピー・貼り付けできます。</source>
        <translation>O tempo de reprodução atual. Clique para digitar um tempo e pressione Enter para ir até ele.
Copie e cole com Ctrl+C / Ctrl+V como em qualquer campo.</translation>
    </message>
    <message>
        <source>タイムライン全体の長さです。ドラッグしてコピーできます。</source>
        <translation>A duração de toda a linha do tempo. Arraste para copiar.</translation>
    </message>
    <message>
        <source>一時的なプレビュー再生速度です。Lで速く、Jで遅くします。停止すると1倍へ戻ります。</source>
        <translation>A velocidade temporária da pré-visualização. L acelera, J desacelera. Ao parar volta a 1×.</translation>
    </message>
    <message>
        <source>現在のフレームを画像として保存（Ctrl+Shift+E）</source>
        <translation>Salvar o quadro atual como imagem (Ctrl+Shift+E)</translation>
    </message>
    <message>
        <source>超軽量：起動時の既定値・低スペックPC向け
軽量：動きの確認を少し滑らかにしたい場合
標準：細部を確認しながら編集
元動画：最終画質確認向け（高負荷）

プロキシはプレビュー専用で、書き出しには常に元素材を使用します。</source>
        <translation>Ultraleve: padrão ao iniciar, para PCs modestos
Leve: para conferir o movimento com um pouco mais de fluidez
Padrão: editar conferindo detalhes
Vídeo original: para a verificação final de qualidade (carga alta)

Proxies são apenas para a pré-visualização; a exportação sempre usa a mídia original.</translation>
    </message>
    <message>
        <source>プレビューの表示倍率です。書き出しサイズには影響しません。
Ctrl+ホイールでも変更できます。200%以上では中ボタンドラッグで表示位置を移動できます。</source>
        <translation>O zoom da pré-visualização. Não afeta o tamanho da exportação.
Ctrl+roda também o altera. A partir de 200%, arraste com o botão do meio para mover a vista.</translation>
    </message>
    <message>
        <source>停止中は高精細</source>
        <translation>Nítido quando parado</translation>
    </message>
    <message>
        <source>再生中は選択中のプロキシを使用し、停止・シーク完了後だけ元素材から静止画を表示します。
音声同期と書き出しには影響しません。低スペックPC向けに静止画生成は1件ずつ処理します。</source>
        <translation>A reprodução usa o proxy selecionado; somente após parar ou buscar uma imagem estática da mídia original é mostrada.
Sincronia de áudio e exportação não são afetadas. As imagens são geradas uma a uma para PCs modestos.</translation>
    </message>
    <message>
        <source>プレビュー設定</source>
        <translation>Configurações de pré-visualização</translation>
    </message>
    <message>
        <source>品質</source>
        <translation>Qualidade</translation>
    </message>
    <message>
        <source>表示倍率</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>選択したクリップ上端の黄色ハンドルを左右へドラッグすると、映像・音声のフェード時間を調整できます。</source>
        <translation>Arraste as alças amarelas no topo do clipe selecionado para ajustar os fades de vídeo e áudio.</translation>
    </message>
    <message>
        <source>選択ツール（V）</source>
        <translation>Ferramenta de seleção (V)</translation>
    </message>
    <message>
        <source>カットツール（C）
長押し：通常カット／全レイヤーカットを選択</source>
        <translation>Ferramenta de corte (C)
Pressionar e segurar: corte simples ou em todas as camadas</translation>
    </message>
    <message>
        <source>カットツール</source>
        <translation>Ferramenta de corte</translation>
    </message>
    <message>
        <source>全レイヤーカットツール</source>
        <translation>Corte em todas as camadas</translation>
    </message>
    <message>
        <source>空レイヤーを追加</source>
        <translation>Adicionar camada vazia</translation>
    </message>
    <message>
        <source>前のマーカーへ移動</source>
        <translation>Ir ao marcador anterior</translation>
    </message>
    <message>
        <source>現在位置へマーカーを追加（M）</source>
        <translation>Adicionar marcador aqui (M)</translation>
    </message>
    <message>
        <source>次のマーカーへ移動</source>
        <translation>Ir ao próximo marcador</translation>
    </message>
    <message>
        <source>開始点を設定（I）
長押し：I／O設定・全体選択</source>
        <translation>Definir ponto de entrada (I)
Pressionar e segurar: entrada/saída ou tudo</translation>
    </message>
    <message>
        <source>開始点を設定（I）</source>
        <translation>Definir ponto de entrada (I)</translation>
    </message>
    <message>
        <source>終了点を設定（O）</source>
        <translation>Definir ponto de saída (O)</translation>
    </message>
    <message>
        <source>タイムライン全体を選択</source>
        <translation>Selecionar toda a linha do tempo</translation>
    </message>
    <message>
        <source>選択範囲をキューに追加</source>
        <translation>Adicionar o intervalo à fila</translation>
    </message>
    <message>
        <source>現在位置へキーフレームを追加／更新
長押し：変形／音量を選択</source>
        <translation>Adicionar ou atualizar um quadro-chave aqui
Pressionar e segurar: transformação ou volume</translation>
    </message>
    <message>
        <source>変形キーフレームを追加／更新</source>
        <translation>Adicionar ou atualizar quadro-chave de transformação</translation>
    </message>
    <message>
        <source>音量キーフレームを追加／更新</source>
        <translation>Adicionar ou atualizar quadro-chave de volume</translation>
    </message>
    <message>
        <source>現在位置のキーフレームを削除
長押し：変形／音量を選択</source>
        <translation>Excluir o quadro-chave aqui
Pressionar e segurar: transformação ou volume</translation>
    </message>
    <message>
        <source>現在位置の変形キーフレームを削除</source>
        <translation>Excluir o quadro-chave de transformação aqui</translation>
    </message>
    <message>
        <source>現在位置の音量キーフレームを削除</source>
        <translation>Excluir o quadro-chave de volume aqui</translation>
    </message>
    <message>
        <source>元に戻す（Ctrl+Z）</source>
        <translation>Desfazer (Ctrl+Z)</translation>
    </message>
    <message>
        <source>やり直す（Ctrl+Y / Ctrl+Shift+Z）</source>
        <translation>Refazer (Ctrl+Y / Ctrl+Shift+Z)</translation>
    </message>
    <message>
        <source>スナップ：クリップ端へ吸着します。Altを押している間は一時解除します。</source>
        <translation>Encaixe: clipes aderem às bordas. Segure Alt para suspender.</translation>
    </message>
    <message>
        <source>シーケンス設定を表示</source>
        <translation>Mostrar configurações da sequência</translation>
    </message>
    <message>
        <source>タイムライン設定</source>
        <translation>Configurações da linha do tempo</translation>
    </message>
    <message>
        <source>音声波形の表示振幅だけを変更します。</source>
        <translation>Altera apenas a amplitude exibida das formas de onda.</translation>
    </message>
    <message>
        <source>波形</source>
        <translation>Forma de onda</translation>
    </message>
    <message>
        <source>空白右クリックでリップル削除</source>
        <translation>Clique direito num vazio para exclusão em cascata</translation>
    </message>
    <message>
        <source>拡大中のタイムライン表示範囲を左右へ移動します。
ハンドル幅は高倍率でも差が分かるよう対数圧縮して表示します。</source>
        <translation>Move o intervalo visível da linha do tempo ampliada.
A largura da alça é comprimida para que as diferenças fiquem visíveis em zoom alto.</translation>
    </message>
    <message>
        <source>動画を読み込んでください。</source>
        <translation>Carregue um vídeo.</translation>
    </message>
    <message>
        <source>書き出し設定</source>
        <translation>Configurações de exportação</translation>
    </message>
    <message>
        <source>ワークスペース：{0}</source>
        <translation>Espaço de trabalho: {0}</translation>
    </message>
    <message>
        <source>設定パネルを表示</source>
        <translation>Mostrar painel de configurações</translation>
    </message>
    <message>
        <source>設定パネルを表示すると内容を選択できます。</source>
        <translation>Mostre o painel de configurações para escolher o conteúdo.</translation>
    </message>
    <message>
        <source>現在時間（総時間は狭幅表示のため省略中）です。直接入力してEnterで移動できます。</source>
        <translation>O tempo atual (o total fica oculto enquanto o painel está estreito). Digite um tempo e pressione Enter.</translation>
    </message>
    <message>
        <source>基準動画を使用しない独立シーケンス</source>
        <translation>Sequência independente sem vídeo de referência</translation>
    </message>
    <message>
        <source>プリセット</source>
        <translation>Predefinição</translation>
    </message>
    <message>
        <source>解像度、FPS、タイムコード、背景色、静止画の既定時間をまとめて保存します。</source>
        <translation>Salva juntos resolução, FPS, timecode, cor de fundo e duração padrão de imagens.</translation>
    </message>
    <message>
        <source>適用</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Fundo</translation>
    </message>
    <message>
        <source>変更時にレイヤーも比率調整</source>
        <translation>Dimensionar camadas ao mudar o tamanho</translation>
    </message>
    <message>
        <source>移動時にキャンバス枠・中央へスナップ</source>
        <translation>Encaixar nas bordas e no centro da tela ao mover</translation>
    </message>
    <message>
        <source>キャンバス</source>
        <translation>Tela</translation>
    </message>
    <message>
        <source>タイムコード、1フレーム移動、書き出し合成の基準FPSです。</source>
        <translation>A taxa de quadros do timecode, dos passos de um quadro e da composição de exportação.</translation>
    </message>
    <message>
        <source>変更は下部の『シーケンスを適用』を押すまで反映されません。</source>
        <translation>As alterações só valem após pressionar “Aplicar sequência” abaixo.</translation>
    </message>
    <message>
        <source>フレームレート</source>
        <translation>Taxa de quadros</translation>
    </message>
    <message>
        <source>DFは29.97fps／59.94fpsのみ選択できます。映像フレームは削除しません。</source>
        <translation>DF só está disponível a 29,97 / 59,94 fps. Nenhum quadro é removido.</translation>
    </message>
    <message>
        <source>表示方式</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>DFはフレーム番号表示だけを調整します。実際の映像フレーム数は変わりません。</source>
        <translation>DF ajusta apenas a numeração exibida. O número real de quadros não muda.</translation>
    </message>
    <message>
        <source>タイムコード</source>
        <translation>Timecode</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>これから追加する画像クリップだけに使用します。既存クリップの長さは変わりません。</source>
        <translation>Usado apenas para clipes de imagem adicionados daqui em diante. Os existentes mantêm a duração.</translation>
    </message>
    <message>
        <source>既定の表示時間</source>
        <translation>Duração padrão</translation>
    </message>
    <message>
        <source>変更は新しく追加する画像にだけ適用されます。</source>
        <translation>As alterações valem apenas para imagens novas.</translation>
    </message>
    <message>
        <source>静止画</source>
        <translation>Imagens estáticas</translation>
    </message>
    <message>
        <source>音声同期精度</source>
        <translation>Precisão da sincronia de áudio</translation>
    </message>
    <message>
        <source>同じ音声を含むクリップのプレビュー再生位置を合わせます。
クリップの配置や書き出しは変更しません。
高精度は音声マスターを含め最大4クリップまでです。</source>
        <translation>Alinha a reprodução de pré-visualização de clipes com o mesmo áudio.
Não altera a posição dos clipes nem a exportação.
A alta precisão abrange no máximo 4 clipes, incluindo o mestre de áudio.</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Pré-visualização</translation>
    </message>
    <message>
        <source>変更はまだ適用されていません</source>
        <translation>Alterações ainda não aplicadas</translation>
    </message>
    <message>
        <source>シーケンスを適用</source>
        <translation>Aplicar sequência</translation>
    </message>
    <message>
        <source>背景色：{0}</source>
        <translation>Fundo: {0}</translation>
    </message>
    <message>
        <source>DFは29.97fpsまたは59.94fpsでのみ使用できます。NDFへ戻しました。</source>
        <translation>DF só funciona a 29,97 ou 59,94 fps. Voltou para NDF.</translation>
    </message>
    <message>
        <source>シーケンス設定を変更</source>
        <translation>Alterar configurações da sequência</translation>
    </message>
    <message>
        <source>シーケンスのFPSまたはタイムコード方式を変更しますか？

タイムコード表示とフレーム境界が変わる場合があります。</source>
        <translation>Alterar a taxa de quadros ou o modo de timecode da sequência?

A exibição do timecode e os limites de quadro podem mudar.</translation>
    </message>
    <message>
        <source>シーケンス設定を適用しました。</source>
        <translation>Configurações da sequência aplicadas.</translation>
    </message>
    <message>
        <source>シーケンス未作成の状態に既存クリップがあります。</source>
        <translation>Há clipes embora nenhuma sequência tenha sido criada.</translation>
    </message>
    <message>
        <source>プリセット名：</source>
        <translation>Nome da predefinição:</translation>
    </message>
    <message>
        <source>プリセット名を入力してください。</source>
        <translation>Digite um nome de predefinição.</translation>
    </message>
    <message>
        <source>プリセットを選択</source>
        <translation>Escolher predefinição</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット</source>
        <translation>Predefinição de sequência e imagem</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを保存</source>
        <translation>Salvar predefinição de sequência e imagem</translation>
    </message>
    <message>
        <source>現在の設定をプリセットとして保存できません。</source>
        <translation>As configurações atuais não podem ser salvas como predefinição.</translation>
    </message>
    <message>
        <source>保存できるプリセットは100件までです。</source>
        <translation>No máximo 100 predefinições podem ser salvas.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを上書き</source>
        <translation>Sobrescrever predefinição de sequência e imagem</translation>
    </message>
    <message>
        <source>「{0}」を現在の設定で上書きしますか？</source>
        <translation>Sobrescrever “{0}” com as configurações atuais?</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を保存しました。</source>
        <translation>Predefinição de sequência e imagem “{0}” salva.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを削除</source>
        <translation>Excluir predefinição de sequência e imagem</translation>
    </message>
    <message>
        <source>「{0}」を削除しますか？</source>
        <translation>Excluir “{0}”?</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を削除しました。</source>
        <translation>Predefinição de sequência e imagem “{0}” excluída.</translation>
    </message>
    <message>
        <source>プリセットデータが壊れているため適用できません。</source>
        <translation>Os dados da predefinição estão danificados e não podem ser aplicados.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を適用しました。</source>
        <translation>Predefinição de sequência e imagem “{0}” aplicada.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットの適用を取り消しました。</source>
        <translation>A aplicação da predefinição de sequência e imagem foi cancelada.</translation>
    </message>
    <message>
        <source>キャンバス背景色</source>
        <translation>Cor de fundo da tela</translation>
    </message>
    <message>
        <source>GPL版機能拡張が必要です。既存の設定値は保持されます。</source>
        <translation>Requer a extensão de recursos GPL. As configurações existentes são mantidas.</translation>
    </message>
    <message>
        <source>FFmpeg機能を確認中です。</source>
        <translation>Verificando os recursos do FFmpeg.</translation>
    </message>
    <message>
        <source>標準LGPL版FFmpegの必須機能を確認できません。既存の設定値は保持されます。</source>
        <translation>Não foi possível confirmar os recursos necessários do FFmpeg LGPL padrão. As configurações existentes são mantidas.</translation>
    </message>
    <message>
        <source>GPUプレビューとLGPL/GPL共通のFFmpeg書き出しへ反映します。</source>
        <translation>Aplicado à pré-visualização por GPU e à exportação FFmpeg com o motor LGPL ou GPL.</translation>
    </message>
    <message>
        <source>LGPL/GPL共通のgblurで書き出します。</source>
        <translation>Exportado com gblur, disponível nos motores LGPL e GPL.</translation>
    </message>
    <message>
        <source>利用可能なH.264エンコーダーなし</source>
        <translation>Nenhum codificador H.264 disponível</translation>
    </message>
    <message>
        <source>（システムのFFmpegが標準版と機能拡張を兼用）</source>
        <translation> (o FFmpeg do sistema serve como motor padrão e como extensão)</translation>
    </message>
    <message>
        <source>（ハードウェアを逐次確認中）</source>
        <translation> (verificando o hardware um por um)</translation>
    </message>
    <message>
        <source>4点変形</source>
        <translation>Perspectiva de quatro cantos</translation>
    </message>
    <message>
        <source>名称なし</source>
        <translation>Sem nome</translation>
    </message>
    <message>
        <source>追加機能が必要なプロジェクト</source>
        <translation>O projeto precisa de recursos adicionais</translation>
    </message>
    <message>
        <source>このプロジェクトでは、標準版に含まれない機能が使用されています。</source>
        <translation>Este projeto usa recursos que a edição padrão não inclui.</translation>
    </message>
    <message>
        <source>{0}

設定値は変更せず保持しています。完成動画を正しく書き出すには、インストーラーからGPL版機能拡張を追加してください。</source>
        <translation>{0}

As configurações são mantidas sem alteração. Para exportar o vídeo final corretamente, adicione a extensão de recursos GPL pelo instalador.</translation>
    </message>
    <message>
        <source>{0}の新規変更にはGPL版機能拡張が必要です。既存値は保持されています。</source>
        <translation>Novas alterações em {0} exigem a extensão de recursos GPL. Os valores existentes são mantidos.</translation>
    </message>
    <message>
        <source>{0}に必要な標準LGPL版FFmpeg機能を確認できません。既存値は保持されています。</source>
        <translation>Não foi possível confirmar os recursos do FFmpeg LGPL padrão necessários para {0}. Os valores existentes são mantidos.</translation>
    </message>
    <message>
        <source>LGPL／GPL FFmpegの機能を実機確認中…</source>
        <translation>Testando os recursos do FFmpeg LGPL/GPL nesta máquina…</translation>
    </message>
    <message>
        <source>FFmpeg能力監査に失敗しました。</source>
        <translation>A auditoria de recursos do FFmpeg falhou.</translation>
    </message>
    <message>
        <source>FFmpeg機能監査に失敗: {0}</source>
        <translation>Falha na auditoria de recursos do FFmpeg: {0}</translation>
    </message>
    <message>
        <source>表示される組み合わせは、選択した固定出力形式で短い実処理試験に成功したものだけです。</source>
        <translation>Só são mostradas as combinações aprovadas num breve teste real no formato de saída fixo selecionado.</translation>
    </message>
    <message>
        <source>H.264＋AAC。Web配布向けの標準形式です。</source>
        <translation>H.264 + AAC. O formato padrão para distribuição na web.</translation>
    </message>
    <message>
        <source>ProRes 422＋24-bit PCM。編集受け渡し用の大容量形式です。</source>
        <translation>ProRes 422 + PCM de 24 bits. Um formato grande para entrega à edição.</translation>
    </message>
    <message>
        <source>FFV1＋FLAC。可逆マスター用で、非常に大きな空き容量が必要です。</source>
        <translation>FFV1 + FLAC. Para masters sem perdas; precisa de muito espaço livre.</translation>
    </message>
    <message>
        <source>libx264＋AAC。検証済みGPL版機能拡張が必要です。</source>
        <translation>libx264 + AAC. Requer a extensão de recursos GPL verificada.</translation>
    </message>
    <message>
        <source>libx265＋AAC。検証済みGPL版機能拡張が必要です。</source>
        <translation>libx265 + AAC. Requer a extensão de recursos GPL verificada.</translation>
    </message>
    <message>
        <source>例：video_edited</source>
        <translation>ex.: video_edited</translation>
    </message>
    <message>
        <source>{0}ではエンコーダー「{1}」を使用できません。</source>
        <translation>O codificador “{1}” não pode ser usado com {0}.</translation>
    </message>
    <message>
        <source>選択したエンコーダー {0} は実処理試験に合格していません。</source>
        <translation>O codificador selecionado {0} não passou num teste real.</translation>
    </message>
    <message>
        <source>FFmpegの機能を実機確認中です。完了後にもう一度書き出してください。</source>
        <translation>Os recursos do FFmpeg estão sendo testados nesta máquina. Exporte novamente quando o teste terminar.</translation>
    </message>
    <message>
        <source>FFmpegの能力情報を取得できませんでした。</source>
        <translation>Não foi possível obter as informações de recursos do FFmpeg.</translation>
    </message>
    <message>
        <source>選択されたFFmpegエンジンで実機利用できるH.264エンコーダーがありません。</source>
        <translation>O motor FFmpeg selecionado não tem nenhum codificador H.264 que funcione nesta máquina.</translation>
    </message>
    <message>
        <source>選択されたFFmpegエンジンの実行ファイルを確認できません。</source>
        <translation>Não foi possível confirmar os executáveis do motor FFmpeg selecionado.</translation>
    </message>
    <message>
        <source>GPL版機能拡張が必要です</source>
        <translation>Extensão de recursos GPL necessária</translation>
    </message>
    <message>
        <source>{0}による書き出しには、検証済みGPL版機能拡張が必要です。

インストーラーから機能拡張を追加するか、別のエンコーダーを選択してください。

詳細: {1}</source>
        <translation>Exportar com {0} requer a extensão de recursos GPL verificada.

Adicione a extensão pelo instalador ou escolha outro codificador.

Detalhes: {1}</translation>
    </message>
    <message>
        <source>書き出しエンジン</source>
        <translation>Motor de exportação</translation>
    </message>
    <message>
        <source>CPU H.264／HEVCエンコード</source>
        <translation>Codificação H.264/HEVC por CPU</translation>
    </message>
    <message>
        <source>この書き出しにはGPL版機能拡張が必要です。</source>
        <translation>Esta exportação requer a extensão de recursos GPL.</translation>
    </message>
    <message>
        <source>使用中の機能:
</source>
        <translation>Recursos em uso:
</translation>
    </message>
    <message>
        <source>

インストーラーから機能拡張を追加するか、書き出しをキャンセルしてください。</source>
        <translation>

Adicione a extensão pelo instalador ou cancele a exportação.</translation>
    </message>
    <message>
        <source>書き出しエンジンを使用できません</source>
        <translation>Motor de exportação indisponível</translation>
    </message>
    <message>
        <source>書き出しに使用できるFFmpegエンジンがありません。</source>
        <translation>Nenhum motor FFmpeg pode ser usado para a exportação.</translation>
    </message>
    <message>
        <source>書き出しエンジンの事前選択が失われました。</source>
        <translation>O motor de exportação pré-selecionado foi perdido.</translation>
    </message>
    <message>
        <source>選択済みのLGPL版 ffmpeg.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>O ffmpeg.exe LGPL selecionado não foi encontrado. A exportação foi interrompida. Repare a configuração do FFmpeg e tente novamente.</translation>
    </message>
    <message>
        <source>選択済みのLGPL版 ffprobe.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>O ffprobe.exe LGPL selecionado não foi encontrado. A exportação foi interrompida. Repare a configuração do FFmpeg e tente novamente.</translation>
    </message>
    <message>
        <source>選択済みのGPL版 ffmpeg.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>O ffmpeg.exe GPL selecionado não foi encontrado. A exportação foi interrompida. Repare a configuração do FFmpeg e tente novamente.</translation>
    </message>
    <message>
        <source>選択済みのGPL版 ffprobe.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>O ffprobe.exe GPL selecionado não foi encontrado. A exportação foi interrompida. Repare a configuração do FFmpeg e tente novamente.</translation>
    </message>
    <message>
        <source>映像IN</source>
        <translation>Fade in de vídeo</translation>
    </message>
    <message>
        <source>映像OUT</source>
        <translation>Fade out de vídeo</translation>
    </message>
    <message>
        <source>音量IN</source>
        <translation>Fade in de volume</translation>
    </message>
    <message>
        <source>音量OUT</source>
        <translation>Fade out de volume</translation>
    </message>
    <message>
        <source>マーカー {0}</source>
        <translation>Marcador {0}</translation>
    </message>
    <message>
        <source> / {0}クリップ</source>
        <translation> / {0} clipes</translation>
    </message>
    <message>
        <source>取得失敗</source>
        <translation>falha ao obter</translation>
    </message>
    <message>
        <source>この版では旧 .velmora / .nvproj プロジェクトを開けません。
新しい .velprj 形式でプロジェクトを作成してください。</source>
        <translation>Esta versão não pode abrir projetos antigos .velmora / .nvproj.
Crie o projeto no novo formato .velprj.</translation>
    </message>
    <message>
        <source>動画・画像からシーケンスを作成</source>
        <translation>Criar uma sequência a partir de vídeos e imagens</translation>
    </message>
    <message>
        <source>動画・画像 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm *.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>Vídeos e imagens (*.mp4 *.mov *.m4v *.mkv *.avi *.webm *.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>読み込みエラー</source>
        <translation>Erro ao carregar</translation>
    </message>
    <message>
        <source>シーケンス未作成</source>
        <translation>Nenhuma sequência ainda</translation>
    </message>
    <message>
        <source>新規プロジェクトでは、最初に動画または画像を読み込んでください。</source>
        <translation>Em um projeto novo, carregue primeiro um vídeo ou uma imagem.</translation>
    </message>
    <message>
        <source>対応する動画ファイルを指定してください。</source>
        <translation>Escolha um arquivo de vídeo compatível.</translation>
    </message>
    <message>
        <source>別の動画を解析中です。追加素材は完了後に読み込みます。</source>
        <translation>Outro vídeo está sendo analisado. A mídia adicionada será carregada ao terminar.</translation>
    </message>
    <message>
        <source>追加素材の解析が完了してから別の動画を開いてください。</source>
        <translation>Abra outro vídeo depois que a mídia adicionada for analisada.</translation>
    </message>
    <message>
        <source>動画情報を解析しています…</source>
        <translation>Analisando as informações do vídeo…</translation>
    </message>
    <message>
        <source>オンラインファイルの取得を待って、最新の状態を確認しています…</source>
        <translation>Aguardando o arquivo online e verificando seu estado mais recente…</translation>
    </message>
    <message>
        <source>最初の動画クリップを作成できませんでした。</source>
        <translation>Não foi possível criar o primeiro clipe de vídeo.</translation>
    </message>
    <message>
        <source>読み込み完了。最初の動画も通常クリップとして削除・移動できます。</source>
        <translation>Carregado. O primeiro vídeo também pode ser excluído ou movido como qualquer clipe.</translation>
    </message>
    <message numerus="yes">
        <source>待機していた素材 {0}件も追加していません。</source>
        <translation>
            <numerusform>{0} arquivo em espera também não foi adicionado.</numerusform>
            <numerusform>Os {0} arquivos em espera também não foram adicionados.</numerusform>
        </translation>
    </message>
    <message>
        <source>基準素材を解析できないため、保存済みの編集状態をオフラインで復元します。</source>
        <translation>A mídia de referência não pode ser analisada; a edição salva será restaurada offline.</translation>
    </message>
    <message>
        <source>解析エラー</source>
        <translation>Erro de análise</translation>
    </message>
    <message numerus="yes">
        <source>素材解析中のため、{0}件を安全に待機しています。</source>
        <translation>
            <numerusform>Mídia em análise; {0} arquivo aguarda com segurança.</numerusform>
            <numerusform>Mídia em análise; {0} arquivos aguardam com segurança.</numerusform>
        </translation>
    </message>
    <message>
        <source>シーケンスへ連結できない素材を省略しました：{0}</source>
        <translation>Mídia que não pode ser unida à sequência foi ignorada: {0}</translation>
    </message>
    <message>
        <source>未対応ファイルを省略しました：{0}</source>
        <translation>Arquivo não compatível ignorado: {0}</translation>
    </message>
    <message>
        <source>ffprobe が見つかりません。</source>
        <translation>O ffprobe não foi encontrado.</translation>
    </message>
    <message>
        <source>素材を解析しています：{0}</source>
        <translation>Analisando mídia: {0}</translation>
    </message>
    <message>
        <source>素材の追加を省略しました：{0} / {1}</source>
        <translation>Adição de mídia ignorada: {0} / {1}</translation>
    </message>
    <message>
        <source>素材の内容が変わったため、最新の状態をもう一度確認しています：{0}</source>
        <translation>A mídia mudou; verificando novamente seu estado mais recente: {0}</translation>
    </message>
    <message>
        <source>素材ファイルを読み込めません。</source>
        <translation>Não é possível ler o arquivo de mídia.</translation>
    </message>
    <message>
        <source>素材解析を省略しました：{0} / {1}</source>
        <translation>Análise de mídia ignorada: {0} / {1}</translation>
    </message>
    <message>
        <source>素材が記録上の長さより前で終わっています：{0}（記録 {1} ms / 読み取れるのは {2} ms まで）</source>
        <translation>A mídia termina antes da duração registrada: {0} (registrada {1} ms / legível até {2} ms)</translation>
    </message>
    <message>
        <source>素材を読み込み中</source>
        <translation>Carregando mídia</translation>
    </message>
    <message>
        <source>素材の読み込みをキャンセルしました。</source>
        <translation>O carregamento da mídia foi cancelado.</translation>
    </message>
    <message>
        <source>素材取得を中止し、保存済みの編集状態をオフラインで復元します。</source>
        <translation>A obtenção da mídia foi interrompida; a edição salva será restaurada offline.</translation>
    </message>
    <message>
        <source>変更された素材を読み込み直しています。完了後にもう一度再生してください。</source>
        <translation>A mídia alterada está sendo recarregada. Reproduza novamente quando terminar.</translation>
    </message>
    <message>
        <source>動画クリップを追加</source>
        <translation>Adicionar clipe de vídeo</translation>
    </message>
    <message>
        <source>音声クリップを追加</source>
        <translation>Adicionar clipe de áudio</translation>
    </message>
    <message>
        <source>動画を末尾に連結</source>
        <translation>Anexar vídeo ao final</translation>
    </message>
    <message>
        <source>末尾に連結しました：{0} / {1} ～ {2}</source>
        <translation>Anexado ao final: {0} / {1} – {2}</translation>
    </message>
    <message>
        <source>画像エラー</source>
        <translation>Erro de imagem</translation>
    </message>
    <message>
        <source>画像を読み込めませんでした。</source>
        <translation>Não foi possível ler a imagem.</translation>
    </message>
    <message>
        <source>シーケンス作成エラー</source>
        <translation>Erro ao criar a sequência</translation>
    </message>
    <message>
        <source>シーケンス情報のないクリップが存在するため、画像シーケンスを作成できません。</source>
        <translation>Existem clipes sem informações de sequência; não é possível criar uma sequência de imagens.</translation>
    </message>
    <message>
        <source>画像クリップを追加</source>
        <translation>Adicionar clipe de imagem</translation>
    </message>
    <message>
        <source>画像レイヤーを作成できませんでした。</source>
        <translation>Não foi possível criar a camada de imagem.</translation>
    </message>
    <message>
        <source>画像シーケンスを作成しました：{0}×{1} / {2} {3}</source>
        <translation>Sequência de imagens criada: {0}×{1} / {2} {3}</translation>
    </message>
    <message>
        <source>音声波形を生成できませんでした。</source>
        <translation>Não foi possível gerar a forma de onda do áudio.</translation>
    </message>
    <message>
        <source>サムネイルを生成できませんでした。</source>
        <translation>Não foi possível gerar a miniatura.</translation>
    </message>
    <message>
        <source>高精細静止画を生成できませんでした。</source>
        <translation>Não foi possível gerar a imagem estática de alta resolução.</translation>
    </message>
    <message>
        <source>通常のファイルではないため読み込めません：{0}</source>
        <translation>Não é um arquivo comum, não pode ser carregado: {0}</translation>
    </message>
    <message>
        <source>尺が大きく異なります：旧素材 {0}秒 / 候補 {1}秒</source>
        <translation>A duração é muito diferente: mídia antiga {0} s / candidata {1} s</translation>
    </message>
    <message>
        <source>解像度が大きく異なります：旧素材 {0}×{1} / 候補 {2}×{3}</source>
        <translation>A resolução é muito diferente: mídia antiga {0}×{1} / candidata {2}×{3}</translation>
    </message>
    <message>
        <source>音声ストリーム数が異なります：旧素材 {0} / 候補 {1}</source>
        <translation>O número de faixas de áudio é diferente: mídia antiga {0} / candidata {1}</translation>
    </message>
    <message>
        <source>{0}とエンコーダー「{1}」の組み合わせは定義されていません。</source>
        <translation>A combinação de {0} com o codificador “{1}” não está definida.</translation>
    </message>
    <message>
        <source>標準LGPL版で実機利用できるH.264エンコーダーがありません。FFmpeg機能確認の完了を待つか、環境を確認してください。</source>
        <translation>Nenhum codificador H.264 da versão LGPL padrão funciona neste computador. Aguarde a verificação do FFmpeg terminar ou verifique o ambiente.</translation>
    </message>
    <message>
        <source>選択したエンコーダー {0} は、このFFmpegでは利用できません。</source>
        <translation>O codificador selecionado {0} não está disponível neste FFmpeg.</translation>
    </message>
    <message>
        <source>{0}の固定プロファイル設定が失われました。</source>
        <translation>As configurações de perfil fixas de {0} foram perdidas.</translation>
    </message>
    <message>
        <source>エンコーダーオプションが未定義です: {0}</source>
        <translation>As opções do codificador não estão definidas: {0}</translation>
    </message>
    <message>
        <source>動画情報がありません。</source>
        <translation>Não há informações do vídeo.</translation>
    </message>
    <message>
        <source>素材情報を確認しているため、まだ正確に書き出せません。

確認中: {0}
解析が完了してから、もう一度書き出してください。</source>
        <translation>As informações da mídia ainda estão sendo verificadas, então ainda não é possível exportar com precisão.

Verificando: {0}
Exporte novamente após o término da análise.</translation>
    </message>
    <message>
        <source>書き出し前の安全検査で問題を検出しました。

{0}</source>
        <translation>A verificação de segurança antes da exportação encontrou problemas.

{0}</translation>
    </message>
    <message>
        <source>キャンバスサイズが安全範囲外です: {0}×{1}</source>
        <translation>O tamanho da tela está fora do intervalo seguro: {0}×{1}</translation>
    </message>
    <message>
        <source>キャンバスの総画素数が大きすぎます: {0}×{1}</source>
        <translation>A tela tem pixels demais: {0}×{1}</translation>
    </message>
    <message>
        <source>残す区間が不正です: {0} ～ {1}</source>
        <translation>Intervalo a manter inválido: {0} – {1}</translation>
    </message>
    <message>
        <source>{0}: 素材の使用範囲が現在の素材尺を超えています （素材 {1} ms / 使用 {2}～{3} ms）。</source>
        <translation>{0}: O trecho usado da mídia excede sua duração atual (mídia {1} ms / uso {2}–{3} ms).</translation>
    </message>
    <message>
        <source>{0}: 素材の使用範囲が不正です。</source>
        <translation>{0}: O intervalo usado da mídia é inválido.</translation>
    </message>
    <message>
        <source>素材長 {0} ms / 使用 {1} ～ {2} ms</source>
        <translation>Duração da mídia {0} ms / usado {1}–{2} ms</translation>
    </message>
    <message>
        <source>{0}: クロップ後の表示範囲が小さすぎます。</source>
        <translation>{0}: A área visível após o corte é pequena demais.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 位置またはサイズが数値ではありません。</source>
        <translation>{0} / valor atual: A posição ou o tamanho não é um número.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 素材全体サイズ {2} が安全範囲外です。</source>
        <translation>{0} / valor atual: O tamanho total da mídia {2} está fora do intervalo seguro.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 回転角度が不正です。</source>
        <translation>{0} / valor atual: Ângulo de rotação inválido.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 不透明度が0～100%の範囲外です。</source>
        <translation>{0} / valor atual: A opacidade está fora do intervalo de 0–100%.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 位置またはサイズが数値ではありません。</source>
        <translation>{0} / quadro-chave {1}: A posição ou o tamanho não é um número.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 素材全体サイズ {2} が安全範囲外です。</source>
        <translation>{0} / quadro-chave {1}: O tamanho total da mídia {2} está fora do intervalo seguro.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 回転角度が不正です。</source>
        <translation>{0} / quadro-chave {1}: Ângulo de rotação inválido.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 不透明度が0～100%の範囲外です。</source>
        <translation>{0} / quadro-chave {1}: A opacidade está fora do intervalo de 0–100%.</translation>
    </message>
    <message>
        <source>素材の内容が変更されたため、最新情報を確認しています。

{0}

解析が完了してから、もう一度書き出してください。</source>
        <translation>Os arquivos de mídia foram alterados, então suas informações mais recentes estão sendo verificadas.

{0}

Exporte novamente após o término da análise.</translation>
    </message>
    <message>
        <source>読み込めない素材があるため、書き出しを開始しませんでした。

{0}

素材を再リンクしてから、もう一度書き出してください。</source>
        <translation>A exportação não foi iniciada porque há mídias que não podem ser lidas.

{0}

Vincule as mídias novamente e exporte outra vez.</translation>
    </message>
    <message>
        <source>標準 MP4</source>
        <translation>MP4 padrão</translation>
    </message>
    <message>
        <source>高品質 MOV</source>
        <translation>MOV de alta qualidade</translation>
    </message>
    <message>
        <source>可逆マスター MKV</source>
        <translation>Master sem perdas MKV</translation>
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
        <translation>FFV1 (sem perdas)</translation>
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
        <translation>Padrão (resolução da sequência, recomendado)</translation>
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
        <translation>480p (SD, leve)</translation>
    </message>
    <message>
        <source>シーケンスの解像度（高画質）</source>
        <translation>Resolução da sequência (alta qualidade)</translation>
    </message>
    <message>
        <source>カスタム</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>シーケンスの解像度を維持する標準設定です。奇数寸法は動画互換性のため最大1px補完します。</source>
        <translation>Configuração padrão que mantém a resolução da sequência. Dimensões ímpares são completadas em até 1 px por compatibilidade.</translation>
    </message>
    <message>
        <source>画質、処理負荷、ファイル容量のバランスを重視した標準設定です。</source>
        <translation>Configuração padrão que equilibra qualidade, carga de processamento e tamanho do arquivo.</translation>
    </message>
    <message>
        <source>フルHDで細部を維持したい場合の設定です。</source>
        <translation>Configuração para manter os detalhes em Full HD.</translation>
    </message>
    <message>
        <source>4K UHDで書き出します。低解像度シーケンスではアップスケールになります。</source>
        <translation>Exporta em 4K UHD. Sequências de resolução menor são ampliadas.</translation>
    </message>
    <message>
        <source>処理負荷とファイル容量を抑える軽量設定です。</source>
        <translation>Configuração leve que reduz a carga de processamento e o tamanho do arquivo.</translation>
    </message>
    <message>
        <source>シーケンスの解像度を維持し、再圧縮による劣化を抑えます。</source>
        <translation>Mantém a resolução da sequência e reduz a perda por recompressão.</translation>
    </message>
    <message>
        <source>解像度、画質またはビットレートなどを個別に指定できます。</source>
        <translation>Permite definir separadamente resolução, qualidade, taxa de bits e mais.</translation>
    </message>
    <message>
        <source>テキストの描画領域が大きすぎます。文字数または枠の幅を調整してください。</source>
        <translation>A área de texto é grande demais. Encurte o texto ou reduza a largura da caixa.</translation>
    </message>
    <message>
        <source>テキストの描画領域が大きすぎます。枠のサイズを調整してください。</source>
        <translation>A área de texto é grande demais. Ajuste o tamanho da caixa.</translation>
    </message>
    <message>
        <source>テキスト画像を保存できませんでした。</source>
        <translation>Não foi possível salvar a imagem do texto.</translation>
    </message>
    <message>
        <source>テキスト画像の準備処理が応答しなくなりました。</source>
        <translation>A preparação da imagem do texto parou de responder.</translation>
    </message>
    <message>
        <source>テキスト画像の準備が制限時間内に完了しませんでした。</source>
        <translation>A preparação da imagem do texto não terminou a tempo.</translation>
    </message>
    <message>
        <source>図形PNGを保存できませんでした: {0}</source>
        <translation>Não foi possível salvar o PNG da forma: {0}</translation>
    </message>
    <message>
        <source>EXEにシェーダーが含まれていません: {0}</source>
        <translation>O programa não contém os shaders: {0}</translation>
    </message>
    <message>
        <source>クロマキープレビュー用シェーダーをコンパイルできませんでした。</source>
        <translation>Não foi possível compilar os shaders da pré-visualização de chroma key.</translation>
    </message>
    <message>
        <source>Qtランタイムを再インストールし、シェーダーツール（qsb）が利用できることを確認してください。</source>
        <translation>Reinstale o runtime do Qt e verifique se a ferramenta de shaders (qsb) está disponível.</translation>
    </message>
    <message>
        <source>テキストのプレビュー画像を保存できませんでした。</source>
        <translation>Não foi possível salvar a imagem de pré-visualização do texto.</translation>
    </message>
    <message>
        <source>長方形</source>
        <translation>Retângulo</translation>
    </message>
    <message>
        <source>角丸長方形</source>
        <translation>Retângulo arredondado</translation>
    </message>
    <message>
        <source>楕円</source>
        <translation>Elipse</translation>
    </message>
    <message>
        <source>直線</source>
        <translation>Linha</translation>
    </message>
    <message>
        <source>矢印</source>
        <translation>Seta</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>クリップ</source>
        <translation>Clipe</translation>
    </message>
    <message>
        <source>素材</source>
        <translation>Mídia</translation>
    </message>
    <message>
        <source>タイムライン</source>
        <translation>Linha do tempo</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>Exibir</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>動画を現在位置へ追加…</source>
        <translation>Adicionar vídeo na posição atual…</translation>
    </message>
    <message>
        <source>画像を追加…</source>
        <translation>Adicionar imagem…</translation>
    </message>
    <message>
        <source>SRT字幕を読み込む…</source>
        <translation>Importar legendas SRT…</translation>
    </message>
    <message>
        <source>エフェクト設定を選択</source>
        <translation>Selecionar configurações de efeitos</translation>
    </message>
    <message>
        <source>テキストを選択</source>
        <translation>Selecionar texto</translation>
    </message>
    <message>
        <source>ホイール</source>
        <translation>roda</translation>
    </message>
    <message>
        <source>横ホイール</source>
        <translation>roda horizontal</translation>
    </message>
    <message>
        <source>中ボタンドラッグ</source>
        <translation>arrastar com botão do meio</translation>
    </message>
    <message>
        <source>中ボタンダブルクリック</source>
        <translation>clique duplo com botão do meio</translation>
    </message>
    <message>
        <source>新規プロジェクト</source>
        <translation>Novo projeto</translation>
    </message>
    <message>
        <source>プロジェクトを開く…</source>
        <translation>Abrir projeto…</translation>
    </message>
    <message>
        <source>名前を付けて保存…</source>
        <translation>Salvar como…</translation>
    </message>
    <message>
        <source>現在フレームを画像として保存…</source>
        <translation>Salvar quadro atual como imagem…</translation>
    </message>
    <message>
        <source>クリップをカット</source>
        <translation>Recortar clipes</translation>
    </message>
    <message>
        <source>クリップをコピー</source>
        <translation>Copiar clipes</translation>
    </message>
    <message>
        <source>再生ヘッド位置に貼り付け</source>
        <translation>Colar na agulha</translation>
    </message>
    <message>
        <source>エフェクトのみをコピー</source>
        <translation>Copiar apenas efeitos</translation>
    </message>
    <message>
        <source>選択クリップへエフェクトのみ貼り付け</source>
        <translation>Colar apenas efeitos nos clipes selecionados</translation>
    </message>
    <message>
        <source>設定を保存できませんでした。</source>
        <translation>Não foi possível salvar as configurações.</translation>
    </message>
    <message>
        <source>・</source>
        <translation>, </translation>
    </message>
    <message>
        <source>エフェクトをコピーするクリップを選択してください。</source>
        <translation>Selecione um clipe para copiar os efeitos.</translation>
    </message>
    <message>
        <source>選択クリップには指定したエフェクトがありません。</source>
        <translation>O clipe selecionado não tem o efeito indicado.</translation>
    </message>
    <message>
        <source>「{0}」の{1}をコピーしました。</source>
        <translation>{1} de “{0}” copiado.</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraエフェクトがありません。</source>
        <translation>Não há efeitos do Velmora para colar.</translation>
    </message>
    <message>
        <source>クリップボードに指定したエフェクトがありません。</source>
        <translation>A área de transferência não contém o efeito indicado.</translation>
    </message>
    <message>
        <source>エフェクトの貼り付け先クリップを選択してください。</source>
        <translation>Selecione os clipes nos quais colar os efeitos.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して貼り付けます。</source>
        <translation>Colando sem os {0} clipes bloqueados.</translation>
    </message>
    <message>
        <source>{0}クリップへ{1}を貼り付け</source>
        <translation>Colar {1} em {0} clipes</translation>
    </message>
    <message>
        <source>{0}クリップへ{1}を貼り付けました。</source>
        <translation>{1} colado em {0} clipes.</translation>
    </message>
    <message>
        <source>選択クリップに適用できるエフェクトがないか、設定値がすでに同じです。</source>
        <translation>Nenhum efeito se aplica aos clipes selecionados ou os ajustes já são iguais.</translation>
    </message>
    <message>
        <source>エフェクトプリセット</source>
        <translation>Predefinição de efeitos</translation>
    </message>
    <message>
        <source>適用可能なエフェクト設定がありません。</source>
        <translation>Não há ajustes de efeitos para aplicar.</translation>
    </message>
    <message>
        <source>プリセットの適用先クリップを選択してください。</source>
        <translation>Selecione os clipes aos quais aplicar a predefinição.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して適用します。</source>
        <translation>Aplicando sem os {0} clipes bloqueados.</translation>
    </message>
    <message>
        <source>{0}クリップへエフェクトプリセット「{1}」を適用</source>
        <translation>Aplicar a predefinição de efeitos “{1}” a {0} clipes</translation>
    </message>
    <message>
        <source>{0}クリップへエフェクトプリセット「{1}」を適用しました。</source>
        <translation>Predefinição de efeitos “{1}” aplicada a {0} clipes.</translation>
    </message>
    <message>
        <source>選択クリップに適用できる設定がないか、設定値がすでに同じです。</source>
        <translation>Nenhum ajuste se aplica aos clipes selecionados ou os ajustes já são iguais.</translation>
    </message>
    <message>
        <source>プリセットにするクリップを選択してください。</source>
        <translation>Selecione um clipe para criar a predefinição.</translation>
    </message>
    <message>
        <source>選択クリップには保存可能なエフェクトがありません。</source>
        <translation>O clipe selecionado não tem efeitos que possam ser salvos.</translation>
    </message>
    <message>
        <source>{0} エフェクト</source>
        <translation>Efeitos de {0}</translation>
    </message>
    <message>
        <source>エフェクトプリセットを保存</source>
        <translation>Salvar predefinição de efeitos</translation>
    </message>
    <message>
        <source>エフェクトプリセットを上書き</source>
        <translation>Substituir predefinição de efeitos</translation>
    </message>
    <message>
        <source>エフェクトプリセットを削除</source>
        <translation>Excluir predefinição de efeitos</translation>
    </message>
    <message>
        <source>エフェクトプリセット「{0}」を保存しました（{1}）。</source>
        <translation>Predefinição de efeitos “{0}” salva ({1}).</translation>
    </message>
    <message>
        <source>エフェクトプリセット「{0}」を削除しました。</source>
        <translation>Predefinição de efeitos “{0}” excluída.</translation>
    </message>
    <message>
        <source>基本変形（位置・サイズ・回転・反転・アンカー）</source>
        <translation>Transformação básica (posição, tamanho, rotação, espelhamento, âncora)</translation>
    </message>
    <message>
        <source>図形スタイル</source>
        <translation>Estilo da forma</translation>
    </message>
    <message>
        <source>不透明度・映像フェード</source>
        <translation>Opacidade e fades de vídeo</translation>
    </message>
    <message>
        <source>音量・音声フェード</source>
        <translation>Volume e fades de áudio</translation>
    </message>
    <message>
        <source>色温度・色かぶり</source>
        <translation>Temperatura e matiz</translation>
    </message>
    <message>
        <source>選択項目を削除</source>
        <translation>Excluir item selecionado</translation>
    </message>
    <message>
        <source>タイムライン／再生</source>
        <translation>Linha do tempo / reprodução</translation>
    </message>
    <message>
        <source>再生／一時停止</source>
        <translation>Reproduzir / pausar</translation>
    </message>
    <message>
        <source>再生速度を下げる</source>
        <translation>Diminuir velocidade de reprodução</translation>
    </message>
    <message>
        <source>再生速度を上げる</source>
        <translation>Aumentar velocidade de reprodução</translation>
    </message>
    <message>
        <source>1フレーム戻る</source>
        <translation>Voltar 1 quadro</translation>
    </message>
    <message>
        <source>1フレーム進む</source>
        <translation>Avançar 1 quadro</translation>
    </message>
    <message>
        <source>5フレーム戻る</source>
        <translation>Voltar 5 quadros</translation>
    </message>
    <message>
        <source>5フレーム進む</source>
        <translation>Avançar 5 quadros</translation>
    </message>
    <message>
        <source>タイムラインの先頭へ移動</source>
        <translation>Ir para o início da linha do tempo</translation>
    </message>
    <message>
        <source>タイムラインの末尾へ移動</source>
        <translation>Ir para o fim da linha do tempo</translation>
    </message>
    <message>
        <source>前の編集点へ移動</source>
        <translation>Ir para o ponto de edição anterior</translation>
    </message>
    <message>
        <source>次の編集点へ移動</source>
        <translation>Ir para o próximo ponto de edição</translation>
    </message>
    <message>
        <source>現在位置を開始点に設定</source>
        <translation>Definir posição atual como ponto de entrada</translation>
    </message>
    <message>
        <source>現在位置を終了点に設定</source>
        <translation>Definir posição atual como ponto de saída</translation>
    </message>
    <message>
        <source>選択ツール</source>
        <translation>Ferramenta de seleção</translation>
    </message>
    <message>
        <source>現在位置へマーカーを追加</source>
        <translation>Adicionar marcador na posição atual</translation>
    </message>
    <message>
        <source>最寄りのマーカーを削除</source>
        <translation>Excluir marcador mais próximo</translation>
    </message>
    <message>
        <source>再生ヘッドで選択を分割</source>
        <translation>Dividir seleção na agulha</translation>
    </message>
    <message>
        <source>再生ヘッドで全レイヤーを分割</source>
        <translation>Dividir todas as camadas na agulha</translation>
    </message>
    <message>
        <source>タイムラインを1段階拡大</source>
        <translation>Aproximar a linha do tempo um passo</translation>
    </message>
    <message>
        <source>タイムラインを1段階縮小</source>
        <translation>Afastar a linha do tempo um passo</translation>
    </message>
    <message>
        <source>タイムライン全体を表示</source>
        <translation>Mostrar toda a linha do tempo</translation>
    </message>
    <message>
        <source>表示範囲を左へ移動</source>
        <translation>Mover a visualização para a esquerda</translation>
    </message>
    <message>
        <source>表示範囲を右へ移動</source>
        <translation>Mover a visualização para a direita</translation>
    </message>
    <message>
        <source>表示／選択</source>
        <translation>Exibir / selecionar</translation>
    </message>
    <message>
        <source>エフェクトを選択</source>
        <translation>Selecionar efeitos</translation>
    </message>
    <message>
        <source>シーケンスを選択</source>
        <translation>Selecionar sequência</translation>
    </message>
    <message>
        <source>レイヤーを選択</source>
        <translation>Selecionar camadas</translation>
    </message>
    <message>
        <source>キューを選択</source>
        <translation>Selecionar fila</translation>
    </message>
    <message>
        <source>選択中のマーカー名を変更</source>
        <translation>Renomear marcador selecionado</translation>
    </message>
    <message>
        <source>選択中のレイヤー名を変更</source>
        <translation>Renomear camada selecionada</translation>
    </message>
    <message>
        <source>場面別のキー操作</source>
        <translation>Teclas por contexto</translation>
    </message>
    <message>
        <source>現在時間欄の入力位置へ移動</source>
        <translation>Ir para o tempo digitado no campo de tempo atual</translation>
    </message>
    <message>
        <source>クロップを確定</source>
        <translation>Confirmar corte</translation>
    </message>
    <message>
        <source>クロップをキャンセル</source>
        <translation>Cancelar corte</translation>
    </message>
    <message>
        <source>テキスト編集を確定</source>
        <translation>Confirmar edição de texto</translation>
    </message>
    <message>
        <source>テキスト編集をキャンセル</source>
        <translation>Cancelar edição de texto</translation>
    </message>
    <message>
        <source>タイムラインのマウス操作</source>
        <translation>Ações do mouse na linha do tempo</translation>
    </message>
    <message>
        <source>ポインター位置を中心に拡大／縮小</source>
        <translation>Aproximar / afastar em torno do ponteiro</translation>
    </message>
    <message>
        <source>表示範囲を左右へ移動</source>
        <translation>Mover a visualização para os lados</translation>
    </message>
    <message>
        <source>表示範囲をすばやく左右へ移動</source>
        <translation>Mover a visualização rapidamente para os lados</translation>
    </message>
    <message>
        <source>下部ナビゲーション上で段階ズーム</source>
        <translation>Zoom em passos sobre o navegador inferior</translation>
    </message>
    <message>
        <source>下部ナビゲーション中央をドラッグして移動、両端をドラッグして拡大／縮小</source>
        <translation>Arraste o centro do navegador inferior para mover e as pontas para aproximar ou afastar</translation>
    </message>
    <message>
        <source>プレビューのマウス操作</source>
        <translation>Ações do mouse na pré-visualização</translation>
    </message>
    <message>
        <source>プレビューを拡大／縮小</source>
        <translation>Aproximar / afastar a pré-visualização</translation>
    </message>
    <message>
        <source>拡大中のプレビュー表示位置を移動</source>
        <translation>Mover a pré-visualização ampliada</translation>
    </message>
    <message>
        <source>プレビュー表示位置を中央へ戻す</source>
        <translation>Centralizar a pré-visualização novamente</translation>
    </message>
    <message>
        <source>サポート・診断（性能計測ON時のみ）</source>
        <translation>Suporte e diagnóstico (somente com a medição de desempenho ativada)</translation>
    </message>
    <message>
        <source>操作の引っかかりを記録（性能計測ON時）</source>
        <translation>Registrar um travamento da interface (medição de desempenho ativada)</translation>
    </message>
    <message>
        <source>{0}

プレビューとタイムラインを中心に構成した動画編集ツールです。</source>
        <translation>{0}

Um editor de vídeo construído em torno da pré-visualização e da linha do tempo.</translation>
    </message>
    <message>
        <source>ユーザープリセット</source>
        <translation>Predefinições do usuário</translation>
    </message>
    <message>
        <source>バックアップを書き出す…</source>
        <translation>Exportar backup…</translation>
    </message>
    <message>
        <source>バックアップを読み込む…</source>
        <translation>Importar backup…</translation>
    </message>
    <message>
        <source>現在の再生ヘッド位置の合成結果をPNGまたはJPEGで保存します</source>
        <translation>Salva a imagem composta na agulha como PNG ou JPEG</translation>
    </message>
    <message>
        <source>選択中のクリップをクリップボードへ移し、タイムラインから削除します</source>
        <translation>Move os clipes selecionados para a área de transferência e os remove da linha do tempo</translation>
    </message>
    <message>
        <source>選択中のクリップを属性・キーフレーム・相対位置ごとコピーします</source>
        <translation>Copia os clipes selecionados com propriedades, quadros-chave e posições relativas</translation>
    </message>
    <message>
        <source>コピーしたクリップ群の先頭を再生ヘッド位置に合わせて貼り付けます</source>
        <translation>Cola os clipes copiados com o início na agulha</translation>
    </message>
    <message>
        <source>主選択クリップの基本変形・クロップ・4点変形・不透明度・音量・カラー調整・背景ぼかしをコピーします</source>
        <translation>Copia transformação, corte, perspectiva de 4 pontos, opacidade, volume, ajustes de cor e desfoque de fundo do clipe principal selecionado</translation>
    </message>
    <message>
        <source>コピーしたエフェクトを選択中の全クリップへ貼り付けます</source>
        <translation>Cola os efeitos copiados em todos os clipes selecionados</translation>
    </message>
    <message>
        <source>分割位置はクリップの内側に指定してください。</source>
        <translation>Coloque o ponto de divisão dentro do clipe.</translation>
    </message>
    <message>
        <source>クリップを分割</source>
        <translation>Dividir clipe</translation>
    </message>
    <message>
        <source>{0}クリップを一括分割</source>
        <translation>Dividir {0} clipes</translation>
    </message>
    <message>
        <source>クリップを分割しました：{0}</source>
        <translation>Clipe dividido: {0}</translation>
    </message>
    <message>
        <source>{0}クリップを {1} で分割しました。</source>
        <translation>{0} clipes divididos em {1}.</translation>
    </message>
    <message>
        <source>再生ヘッド位置を通るクリップがありません。</source>
        <translation>Nenhum clipe passa pelo cursor de reprodução.</translation>
    </message>
    <message>
        <source>クリップ分割</source>
        <translation>Dividir clipe</translation>
    </message>
    <message>
        <source>タイムライン上のクリップを選択してください。</source>
        <translation>Selecione um clipe na linha do tempo.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して削除します。</source>
        <translation>Excluindo sem os {0} clipes de camadas bloqueadas.</translation>
    </message>
    <message>
        <source>{0}クリップを削除</source>
        <translation>Excluir {0} clipes</translation>
    </message>
    <message>
        <source>レイヤーを削除</source>
        <translation>Excluir camada</translation>
    </message>
    <message>
        <source>レイヤーを削除（素材 {0}件を含む）</source>
        <translation>Excluir camada (com {0} itens)</translation>
    </message>
    <message>
        <source>レイヤー「{0}」と、その中の素材 {1}件を削除します。
よろしいですか？</source>
        <translation>A camada “{0}” e seus {1} itens serão excluídos.
Continuar?</translation>
    </message>
    <message>
        <source>タイムライン上でレイヤーをドラッグ並べ替え</source>
        <translation>Reordenar camadas arrastando na linha do tempo</translation>
    </message>
    <message>
        <source>レイヤーパネルでレイヤー順を変更</source>
        <translation>Alterar a ordem das camadas no painel de camadas</translation>
    </message>
    <message>
        <source>ロック中のレイヤーがあるため、レイヤー順の変更を中止しました。</source>
        <translation>A ordem das camadas não foi alterada porque há uma camada bloqueada.</translation>
    </message>
    <message>
        <source>レイヤーの音声を切替</source>
        <translation>Alternar áudio da camada</translation>
    </message>
    <message>
        <source>レイヤー内の全クリップ音声をON</source>
        <translation>Ativar o áudio de todos os clipes da camada</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>ペースト</source>
        <translation>Colar</translation>
    </message>
    <message>
        <source>すべて</source>
        <translation>Tudo</translation>
    </message>
    <message>
        <source>エフェクトをコピー</source>
        <translation>Copiar efeitos</translation>
    </message>
    <message>
        <source>エフェクトを貼り付け</source>
        <translation>Colar efeitos</translation>
    </message>
    <message>
        <source>図形設定を開く</source>
        <translation>Abrir configurações da forma</translation>
    </message>
    <message>
        <source>グリーンをキー色に設定</source>
        <translation>Usar verde como cor-chave</translation>
    </message>
    <message>
        <source>ブルーをキー色に設定</source>
        <translation>Usar azul como cor-chave</translation>
    </message>
    <message>
        <source>カスタム色を選択…</source>
        <translation>Escolher cor personalizada…</translation>
    </message>
    <message>
        <source>詳細設定</source>
        <translation>Configurações avançadas</translation>
    </message>
    <message>
        <source>回転・反転</source>
        <translation>Girar / Espelhar</translation>
    </message>
    <message>
        <source>左へ90°回転</source>
        <translation>Girar 90° à esquerda</translation>
    </message>
    <message>
        <source>右へ90°回転</source>
        <translation>Girar 90° à direita</translation>
    </message>
    <message>
        <source>アンカーポイントを中央に戻す</source>
        <translation>Redefinir ponto de ancoragem para o centro</translation>
    </message>
    <message>
        <source>写真モーションを解除</source>
        <translation>Remover movimento da foto</translation>
    </message>
    <message>
        <source>写真のズーム・パン（Ken Burns）</source>
        <translation>Zoom e panorâmica de foto (Ken Burns)</translation>
    </message>
    <message>
        <source>ターゲットレイヤーに設定</source>
        <translation>Definir como camada de destino</translation>
    </message>
    <message>
        <source>このレイヤー内の音声をすべてON（{0}件）</source>
        <translation>Ativar todo o áudio desta camada ({0})</translation>
    </message>
    <message>
        <source>レイヤーの{0}を切り替えました。</source>
        <translation>{0} da camada alternado.</translation>
    </message>
    <message>
        <source>レイヤーの映像を切替</source>
        <translation>Alternar vídeo da camada</translation>
    </message>
    <message>
        <source>レイヤー「{0}」の音声と波形を{1}件復帰しました。</source>
        <translation>Áudio e formas de onda de {1} clipes restaurados na camada “{0}”.</translation>
    </message>
    <message>
        <source>レイヤーの音声を切り替えました。</source>
        <translation>Áudio da camada alternado.</translation>
    </message>
    <message>
        <source>レイヤー「{0}」にある{1}件のクリップ音声をすべてONにします。
よろしいですか？</source>
        <translation>O áudio dos {1} clipes da camada “{0}” será ativado.
Continuar?</translation>
    </message>
    <message>
        <source>レイヤー「{0}」では、音声のある{1}件のクリップがすべて個別にOFFです。</source>
        <translation>Na camada “{0}”, todos os {1} clipes com áudio estão com o áudio desativado individualmente.</translation>
    </message>
    <message>
        <source>旧バージョンでレイヤー全体をOFFにした設定が残っている可能性があります。
音声と波形をまとめて復帰する場合は、全クリップの音声をONにしてください。</source>
        <translation>Isso pode ter restado de uma camada desativada em uma versão anterior.
Para restaurar áudio e formas de onda juntos, ative o áudio de todos os clipes.</translation>
    </message>
    <message>
        <source>全クリップの音声をON</source>
        <translation>Ativar áudio de todos os clipes</translation>
    </message>
    <message>
        <source>個別設定を保持してレイヤーだけON</source>
        <translation>Manter ajustes dos clipes e ativar só a camada</translation>
    </message>
    <message>
        <source>{0}：長押しで切替。端／再生ヘッドへ吸着し、Altで一時解除します。</source>
        <translation>{0}: mantenha pressionado para alternar. Ajusta às bordas e ao cursor; Alt desativa.</translation>
    </message>
    <message>
        <source>選択ツール：再生ヘッドもクリップ端へ吸着します。</source>
        <translation>Ferramenta de seleção: o cursor também se ajusta às bordas dos clipes.</translation>
    </message>
    <message>
        <source>（C）
長押し：通常カット／全レイヤーカットを選択</source>
        <translation> (C)
Manter: escolher corte normal ou de todas as camadas</translation>
    </message>
    <message>
        <source>テキスト書式をコピー</source>
        <translation>Copiar estilo de texto</translation>
    </message>
    <message>
        <source>主選択テキストのフォント・文字サイズ・文字色・背景・揃えだけをコピーします</source>
        <translation>Copia apenas fonte, tamanho, cor, fundo e alinhamento do texto principal selecionado</translation>
    </message>
    <message>
        <source>選択テキストへ書式を貼り付け</source>
        <translation>Colar estilo no texto selecionado</translation>
    </message>
    <message>
        <source>コピーした書式を選択中の全テキストクリップへ1回のUndo履歴として貼り付けます</source>
        <translation>Cola o estilo copiado em todos os clipes de texto selecionados como uma única etapa de desfazer</translation>
    </message>
    <message>
        <source>クリップのリップル削除（一時停止中）</source>
        <translation>Excluir clipes com fechamento de lacuna (pausado)</translation>
    </message>
    <message>
        <source>安全性を優先し、クリップ選択からのリップル削除は一時停止しています。空白上の右クリックをご利用ください。</source>
        <translation>Por segurança, a exclusão com fechamento de lacuna a partir de uma seleção de clipes está pausada. Clique com o botão direito em uma lacuna.</translation>
    </message>
    <message>
        <source>動画を末尾に連結…</source>
        <translation>Anexar vídeo ao final…</translation>
    </message>
    <message>
        <source>音声を追加…</source>
        <translation>Adicionar áudio…</translation>
    </message>
    <message>
        <source>テキストを追加</source>
        <translation>Adicionar texto</translation>
    </message>
    <message>
        <source>カラーマットを追加</source>
        <translation>Adicionar fundo de cor</translation>
    </message>
    <message>
        <source>図形を追加</source>
        <translation>Adicionar forma</translation>
    </message>
    <message>
        <source>選択クリップを削除</source>
        <translation>Excluir clipes selecionados</translation>
    </message>
    <message>
        <source>選択したオフライン素材を再リンク…</source>
        <translation>Revincular mídia offline selecionada…</translation>
    </message>
    <message>
        <source>フォルダーからオフライン素材を検索・一括再リンク…</source>
        <translation>Procurar mídia offline em uma pasta e revincular tudo…</translation>
    </message>
    <message>
        <source>選択素材をキャンバスにフィット</source>
        <translation>Ajustar mídia selecionada à tela</translation>
    </message>
    <message>
        <source>クロップをリセット</source>
        <translation>Redefinir corte</translation>
    </message>
    <message>
        <source>4点変形をリセット</source>
        <translation>Redefinir perspectiva de 4 pontos</translation>
    </message>
    <message>
        <source>シーケンス設定を選択</source>
        <translation>Selecionar configurações da sequência</translation>
    </message>
    <message>
        <source>キャンバス設定を選択</source>
        <translation>Selecionar configurações da tela</translation>
    </message>
    <message>
        <source>フレームレート／タイムコードを選択</source>
        <translation>Selecionar taxa de quadros / timecode</translation>
    </message>
    <message>
        <source>レイヤーを追加</source>
        <translation>Adicionar camada</translation>
    </message>
    <message>
        <source>ワークスペース</source>
        <translation>Espaço de trabalho</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>書き出し設定…</source>
        <translation>Configurações de exportação…</translation>
    </message>
    <message>
        <source>キューの書き出し設定…</source>
        <translation>Configurações de exportação da fila…</translation>
    </message>
    <message>
        <source>キューを空にする</source>
        <translation>Limpar fila</translation>
    </message>
    <message>
        <source>クイックスタート</source>
        <translation>Início rápido</translation>
    </message>
    <message>
        <source>ショートカット一覧</source>
        <translation>Atalhos de teclado</translation>
    </message>
    <message>
        <source>公式の使い方ページ</source>
        <translation>Página oficial de uso</translation>
    </message>
    <message>
        <source>サポートページ</source>
        <translation>Página de suporte</translation>
    </message>
    <message>
        <source>ストレージ使用量と整理…</source>
        <translation>Uso do armazenamento e limpeza…</translation>
    </message>
    <message>
        <source>現在のセッションログを開く</source>
        <translation>Abrir log da sessão atual</translation>
    </message>
    <message>
        <source>診断情報をコピー</source>
        <translation>Copiar informações de diagnóstico</translation>
    </message>
    <message>
        <source>更新を確認…</source>
        <translation>Verificar atualizações…</translation>
    </message>
    <message>
        <source>更新確認の設定…</source>
        <translation>Configurações de verificação de atualizações…</translation>
    </message>
    <message>
        <source>起動時に更新を確認</source>
        <translation>Verificar atualizações ao iniciar</translation>
    </message>
    <message>
        <source>.velprjをVelmoraへ関連付ける…</source>
        <translation>Associar .velprj ao Velmora…</translation>
    </message>
    <message>
        <source>.velprjの関連付けを解除…</source>
        <translation>Remover a associação de .velprj…</translation>
    </message>
    <message>
        <source>Velmoraについて</source>
        <translation>Sobre o Velmora</translation>
    </message>
    <message>
        <source>・{0}</source>
        <translation>• {0}</translation>
    </message>
    <message>
        <source>不正な予定フレームレートです: {0}</source>
        <translation>Taxa de quadros esperada inválida: {0}</translation>
    </message>
    <message>
        <source>予定フレームレートは正の値である必要があります: {0}</source>
        <translation>A taxa de quadros esperada deve ser positiva: {0}</translation>
    </message>
    <message>
        <source>ffprobe JSONのルートがオブジェクトではありません</source>
        <translation>A raiz do JSON do ffprobe não é um objeto</translation>
    </message>
    <message>
        <source>ffprobe JSONにコンテナ情報がありません</source>
        <translation>O JSON do ffprobe não tem informações do contêiner</translation>
    </message>
    <message>
        <source>コンテナ形式を取得できません</source>
        <translation>Não é possível obter o formato do contêiner</translation>
    </message>
    <message>
        <source>ffprobe JSONにストリーム情報がありません</source>
        <translation>O JSON do ffprobe não tem informações de fluxos</translation>
    </message>
    <message>
        <source>ストリーム番号を取得できません</source>
        <translation>Não é possível obter o número do fluxo</translation>
    </message>
    <message>
        <source>ストリーム{0}のcodec/time_baseを取得できません</source>
        <translation>Não é possível obter codec/time_base do fluxo {0}</translation>
    </message>
    <message>
        <source>映像ストリーム{0}のpix_fmtを取得できません</source>
        <translation>Não é possível obter pix_fmt do fluxo de vídeo {0}</translation>
    </message>
    <message>
        <source>映像ストリームを取得できません</source>
        <translation>Não é possível obter um fluxo de vídeo</translation>
    </message>
    <message>
        <source>チャンク互換性を検査するffprobeが設定されていません。</source>
        <translation>Nenhum ffprobe configurado para verificar os blocos.</translation>
    </message>
    <message>
        <source>チャンクの互換性検査に失敗しました: {0}</source>
        <translation>Falha ao verificar o bloco: {0}</translation>
    </message>
    <message>
        <source>ffprobeがチャンクを確認できませんでした。</source>
        <translation>O ffprobe não conseguiu ler o arquivo.</translation>
    </message>
    <message>
        <source>コンテナのstart_timeを取得できません</source>
        <translation>Não é possível obter o start_time do contêiner</translation>
    </message>
    <message>
        <source>コンテナstart_time: {0}ms (許容 ±{1}ms)</source>
        <translation>start_time do contêiner: {0}ms (permitido ±{1}ms)</translation>
    </message>
    <message>
        <source>コンテナのdurationを取得できません</source>
        <translation>Não é possível obter a duração do contêiner</translation>
    </message>
    <message>
        <source>コンテナduration: 予定{0}ms / 実際{1}ms (許容 ±{2}ms)</source>
        <translation>Duração do contêiner: prevista {0}ms / real {1}ms (permitido ±{2}ms)</translation>
    </message>
    <message>
        <source>{0}ストリーム{1}</source>
        <translation>Fluxo de {0} {1}</translation>
    </message>
    <message>
        <source>{0}のstart_timeを取得できません</source>
        <translation>Não é possível obter o start_time de {0}</translation>
    </message>
    <message>
        <source>{0} start_time: {1}ms (許容 ±{2}ms)</source>
        <translation>{0} start_time: {1}ms (permitido ±{2}ms)</translation>
    </message>
    <message>
        <source>{0}のdurationを取得できません</source>
        <translation>Não é possível obter a duração de {0}</translation>
    </message>
    <message>
        <source>{0} duration: 予定{1}ms / 実際{2}ms (許容 ±{3}ms)</source>
        <translation>{0} duração: prevista {1}ms / real {2}ms (permitido ±{3}ms)</translation>
    </message>
    <message>
        <source>{0}ストリームがありません</source>
        <translation>Não há fluxo de {0}</translation>
    </message>
    <message>
        <source>映像</source>
        <translation>vídeo</translation>
    </message>
    <message>
        <source>音声</source>
        <translation>áudio</translation>
    </message>
    <message>
        <source>長さ検査: {0} / 許容 ±{1}ms</source>
        <translation>Verificação de duração: {0} / permitido ±{1}ms</translation>
    </message>
    <message>
        <source>コンテナ: 予定 {0} / 実際 {1}</source>
        <translation>Contêiner: previsto {0} / real {1}</translation>
    </message>
    <message>
        <source>拡張子: 予定 {0} / 実際 {1}</source>
        <translation>Extensão: prevista {0} / real {1}</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>nenhum</translation>
    </message>
    <message>
        <source>映像コーデック</source>
        <translation>Codec de vídeo</translation>
    </message>
    <message>
        <source>音声コーデック</source>
        <translation>Codec de áudio</translation>
    </message>
    <message>
        <source>ピクセル形式</source>
        <translation>Formato de pixel</translation>
    </message>
    <message>
        <source>{0}: 予定 {1} / 実際 {2}</source>
        <translation>{0}: previsto {1} / real {2}</translation>
    </message>
    <message>
        <source>フレームレート: 検証する映像ストリームがありません</source>
        <translation>Taxa de quadros: nenhum fluxo de vídeo para verificar</translation>
    </message>
    <message>
        <source>フレームレート（映像{0}）: 予定 {1} / 実際 avg_frame_rate={2}</source>
        <translation>Taxa de quadros (vídeo {0}): prevista {1} / real avg_frame_rate={2}</translation>
    </message>
    <message>
        <source>フレームレート（映像{0}）: 予定 {1} / 実際 {2} / 許容 ±{3} fps</source>
        <translation>Taxa de quadros (vídeo {0}): prevista {1} / real {2} / permitido ±{3} fps</translation>
    </message>
    <message>
        <source>書き出し後のプロファイル検査で不一致を検出しました。</source>
        <translation>A verificação do perfil após a exportação encontrou divergências.</translation>
    </message>
    <message>
        <source>書き出し後のプロファイル検査に失敗しました: {0}</source>
        <translation>Falha na verificação do perfil após a exportação: {0}</translation>
    </message>
    <message>
        <source>ffprobeが出力形式を確認できませんでした。</source>
        <translation>O ffprobe não conseguiu verificar o formato de saída.</translation>
    </message>
    <message>
        <source>プロファイル検査: </source>
        <translation>Verificação do perfil: </translation>
    </message>
    <message>
        <source>書き出しプロファイルを検証するffprobeが設定されていません。</source>
        <translation>Nenhum ffprobe configurado para verificar o perfil de exportação.</translation>
    </message>
    <message>
        <source>書き出し完了ファイルが見つからないため、保存先を変更しませんでした。</source>
        <translation>O arquivo exportado não foi encontrado; o destino não foi alterado.</translation>
    </message>
    <message>
        <source>書き出し完了ファイルを保存先へ確定できませんでした。既存のファイルは変更していません。</source>
        <translation>Não foi possível confirmar o arquivo exportado no destino. O arquivo existente não foi alterado.</translation>
    </message>
    <message>
        <source>デコード経路: {0}</source>
        <translation>Caminho de decodificação: {0}</translation>
    </message>
    <message>
        <source>書き出し後の長さ検査に失敗しました: {0}</source>
        <translation>Falha na verificação de duração após a exportação: {0}</translation>
    </message>
    <message>
        <source>書き出し後の長さ検査で不一致を検出しました。</source>
        <translation>A verificação de duração após a exportação encontrou divergências.</translation>
    </message>
    <message>
        <source>不完全な動画として扱い、設定または素材のタイムスタンプを確認してください。</source>
        <translation>O vídeo é tratado como incompleto. Verifique as configurações ou os carimbos de tempo dos materiais.</translation>
    </message>
    <message>
        <source>全映像・音声検査の進捗停止を検出したため、1回だけ再試行します。</source>
        <translation>A verificação completa de vídeo/áudio parou de avançar; tentando novamente uma vez.</translation>
    </message>
    <message>
        <source>全映像・音声検査の進捗停止が再試行後も続きました。</source>
        <translation>A verificação completa de vídeo/áudio continuou parada após a nova tentativa.</translation>
    </message>
    <message>
        <source>書き出しファイルの検査をキャンセルしました。</source>
        <translation>A verificação do arquivo exportado foi cancelada.</translation>
    </message>
    <message>
        <source>FFmpeg終了コード: {0}</source>
        <translation>Código de saída do FFmpeg: {0}</translation>
    </message>
    <message>
        <source>書き出しファイルの全映像・音声検査に失敗しました。不完全な出力ファイルは削除します。</source>
        <translation>A verificação completa de vídeo/áudio do arquivo exportado falhou. O arquivo incompleto será excluído.</translation>
    </message>
    <message>
        <source>全映像・音声検査: 完了（{0}秒）</source>
        <translation>Verificação completa de vídeo/áudio: concluída ({0} s)</translation>
    </message>
    <message>
        <source>書き出しコマンドの保存先を安全な一時ファイルへ切り替えられませんでした。</source>
        <translation>Não foi possível trocar o destino do comando de exportação por um arquivo temporário seguro.</translation>
    </message>
    <message>
        <source>{0}で失敗したため、{1}で自動再試行します。</source>
        <translation>{0} falhou; tentando novamente automaticamente com {1}.</translation>
    </message>
    <message>
        <source>{0}の進捗停止を検出しました。同じ処理を1回だけ再試行します。</source>
        <translation>{0} parou de avançar. O mesmo processo será repetido uma vez.</translation>
    </message>
    <message>
        <source>{0} (進捗停止後の再試行 1/1)</source>
        <translation>{0} (nova tentativa após parada 1/1)</translation>
    </message>
    <message>
        <source>FFmpegの進捗停止が1回の再試行後も続いたため、書き出しを中止しました。</source>
        <translation>O FFmpeg continuou parado após uma nova tentativa; a exportação foi interrompida.</translation>
    </message>
    <message>
        <source>FFmpegを停止できなかったため、書き出しを中止しました。</source>
        <translation>Não foi possível parar o FFmpeg, por isso a exportação foi abandonada.</translation>
    </message>
    <message>
        <source>FFmpegが終了コード{0}で終了しました。</source>
        <translation>O FFmpeg terminou com o código {0}.</translation>
    </message>
    <message>
        <source>この書き出しは色調補正／背景ぼかし／ドロップシャドウのFFmpegフィルターが同時に多数生成され、安全メモリ上限を超えます。</source>
        <translation>Esta exportação cria ao mesmo tempo muitos filtros FFmpeg de correção de cor, desfoque de fundo e sombra e excede o limite seguro de memória.</translation>
    </message>
    <message>
        <source>色調補正: {0} ノード</source>
        <translation>Correção de cor: {0} nós</translation>
    </message>
    <message>
        <source>ぼかし系エフェクト: {0} ノード</source>
        <translation>Efeitos de desfoque: {0} nós</translation>
    </message>
    <message>
        <source>安全側推定: {0} MiB （上限 1024 MiB）</source>
        <translation>Estimativa conservadora: {0} MiB (limite 1024 MiB)</translation>
    </message>
    <message>
        <source>OSの応答停止を防ぐため開始しませんでした。書き出し範囲を分けるか、該当エフェクトを減らしてください。</source>
        <translation>Não iniciado para evitar que o sistema pare de responder. Divida o intervalo de exportação ou reduza esses efeitos.</translation>
    </message>
    <message>
        <source>フィルタースクリプトを書き込めませんでした: {0}</source>
        <translation>Não foi possível gravar o script de filtros: {0}</translation>
    </message>
    <message>
        <source>書き出しに必要なシーケンス情報がありません。</source>
        <translation>Faltam as informações de sequência necessárias para exportar.</translation>
    </message>
    <message>
        <source>書き出す素材がありません。</source>
        <translation>Não há material para exportar.</translation>
    </message>
    <message>
        <source>書き出し形式とエンコーダーの固定計画が一致しません。</source>
        <translation>O formato de exportação não corresponde ao plano de codificador fixado.</translation>
    </message>
    <message>
        <source>書き出し範囲が1フレーム未満です。範囲を1フレーム以上に広げてください。</source>
        <translation>O intervalo de exportação é menor que um quadro. Amplie-o para pelo menos um quadro.</translation>
    </message>
    <message>
        <source>プロジェクトが変更されたため、書き出しを中止しました。</source>
        <translation>O projeto mudou; a exportação foi interrompida.</translation>
    </message>
    <message>
        <source>書き出す素材ファイルを読み込めません: {0}</source>
        <translation>Não é possível ler o arquivo de material: {0}</translation>
    </message>
    <message>
        <source>書き出し先フォルダーのパスに制御文字が含まれているため、書き出せません。</source>
        <translation>O caminho da pasta de destino contém um caractere de controle; não é possível exportar.</translation>
    </message>
    <message>
        <source>回転するテキストの描画領域が大きすぎます。枠のサイズを調整してください。</source>
        <translation>A área de desenho do texto girado é grande demais. Ajuste o tamanho da caixa.</translation>
    </message>
    <message>
        <source>書き出しをキャンセルしました。</source>
        <translation>A exportação foi cancelada.</translation>
    </message>
    <message>
        <source>映像ストリーム数が1ではありません: {0}</source>
        <translation>O número de fluxos de vídeo não é 1: {0}</translation>
    </message>
    <message>
        <source>映像フレーム数の検査結果がチャンク数と一致しません: {0}/{1}</source>
        <translation>Os resultados da contagem de quadros de vídeo não correspondem ao número de partes: {0}/{1}</translation>
    </message>
    <message>
        <source>映像concatリストを読み込めません: {0}</source>
        <translation>Não é possível ler a lista concat de vídeo: {0}</translation>
    </message>
    <message>
        <source>映像concatリストを更新できません: {0}</source>
        <translation>Não é possível atualizar a lista concat de vídeo: {0}</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式のconcat入力数が2ではありません: {0}</source>
        <translation>O método de sidecar de áudio MP4 não tem 2 entradas concat: {0}</translation>
    </message>
    <message>
        <source>映像concatリストが不明です。</source>
        <translation>A lista concat de vídeo é desconhecida.</translation>
    </message>
    <message>
        <source>ffprobeのextradataを16進データとして解釈できません</source>
        <translation>Não é possível interpretar os extradata do ffprobe como dados hexadecimais</translation>
    </message>
    <message>
        <source>concat demuxerの-iに入力パスがありません</source>
        <translation>O -i do demuxer concat não tem caminho de entrada</translation>
    </message>
    <message>
        <source>concat demuxerの入力リストを特定できません</source>
        <translation>Não é possível determinar a lista de entrada do demuxer concat</translation>
    </message>
    <message>
        <source>concat demuxerの入力リストが絶対パスではありません</source>
        <translation>A lista de entrada do demuxer concat não é um caminho absoluto</translation>
    </message>
    <message>
        <source>ffprobeから有効な映像nb_framesを取得できません</source>
        <translation>Não é possível obter do ffprobe um nb_frames de vídeo válido</translation>
    </message>
    <message>
        <source>映像フレーム数から長さを求めるフレームレートが不正です</source>
        <translation>A taxa de quadros para calcular a duração a partir do número de quadros de vídeo é inválida</translation>
    </message>
    <message>
        <source>映像concatリストを確認できません</source>
        <translation>Não é possível encontrar a lista concat de vídeo</translation>
    </message>
    <message>
        <source>チャンク出力パスが設定されていません</source>
        <translation>O caminho de saída de uma parte não está definido</translation>
    </message>
    <message>
        <source>映像concatリストが検査済みチャンクの並びと一致しないため書き換えません</source>
        <translation>A lista concat de vídeo não corresponde às partes verificadas, por isso não é reescrita</translation>
    </message>
    <message>
        <source>映像フレーム数が不正です</source>
        <translation>O número de quadros de vídeo é inválido</translation>
    </message>
    <message>
        <source>映像フレーム数から算出したチャンク長が不正です</source>
        <translation>A duração da parte calculada a partir do número de quadros de vídeo é inválida</translation>
    </message>
    <message>
        <source>MP4音声sidecarの設定が一部のチャンクにしかありません</source>
        <translation>Apenas algumas partes têm um sidecar de áudio MP4</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の出力コンテナがMP4ではありません</source>
        <translation>O contêiner de saída do método de sidecar de áudio MP4 não é MP4</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終音声がAACではありません</source>
        <translation>O áudio final do método de sidecar de áudio MP4 não é AAC</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終映像がstream-copyではありません</source>
        <translation>O vídeo final do método de sidecar de áudio MP4 não é uma cópia de fluxo</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終音声コマンドがAACではありません</source>
        <translation>O comando de áudio final do método de sidecar de áudio MP4 não é AAC</translation>
    </message>
    <message>
        <source>MP4の映像と音声が同じconcatリストを参照しています</source>
        <translation>O vídeo e o áudio MP4 fazem referência à mesma lista concat</translation>
    </message>
    <message>
        <source>予定フレームレートが設定されていません。</source>
        <translation>A taxa de quadros planejada não está definida.</translation>
    </message>
    <message>
        <source>チャンクの互換性を確認するffprobeが設定されていないため、安全な最終結合を開始できません。</source>
        <translation>O ffprobe, que verifica a compatibilidade das partes, não está configurado; a junção final segura não pode ser iniciada.</translation>
    </message>
    <message>
        <source>チャンク {0}/{1}</source>
        <translation>Parte {0}/{1}</translation>
    </message>
    <message>
        <source>ハードウェアデコードを外し、同じチャンクを再試行します。</source>
        <translation>Tentando novamente a mesma parte sem decodificação por hardware.</translation>
    </message>
    <message>
        <source>{0}の進捗停止を検出しました。チャンク {1} を1回だけ再試行します。</source>
        <translation>{0} parou de avançar. Tentando novamente a parte {1} uma vez.</translation>
    </message>
    <message>
        <source>{0}（進捗停止後の再試行 1/1）</source>
        <translation>{0} (nova tentativa após parada do progresso 1/1)</translation>
    </message>
    <message>
        <source>FFmpegの進捗停止が1回の再試行後も続いたため、チャンク {0}/{1} を中止しました。</source>
        <translation>O FFmpeg continuou sem avançar após uma nova tentativa, então a parte {0}/{1} foi interrompida.</translation>
    </message>
    <message>
        <source>エンコーダーのメモリ確保失敗を検出しました。チャンクだけを再起動します。</source>
        <translation>O codificador não conseguiu alocar memória. Apenas a parte será reiniciada.</translation>
    </message>
    <message>
        <source>長時間安定モードのチャンク {0}/{1} で失敗しました。

{2}</source>
        <translation>O modo estável de longa duração falhou na parte {0}/{1}.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の出力ファイルを確認できません。</source>
        <translation>Não é possível verificar o arquivo de saída da parte {0}/{1}.</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の音声sidecarを確認できません。</source>
        <translation>Não é possível verificar o sidecar de áudio da parte {0}/{1}.</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の互換性を確認できませんでした。

{2}</source>
        <translation>Não foi possível verificar a compatibilidade da parte {0}/{1}.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} のフレームレートが予定と一致しません。
映像の速度または音声同期が崩れる可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>A taxa de quadros da parte {0}/{1} não corresponde à planejada.
A velocidade do vídeo ou a sincronia do áudio podem ser comprometidas; a junção final não será iniciada.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の映像フレーム数を確認できません。
コンテナ音声の長さで映像の結合位置がずれる可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>Não é possível verificar o número de quadros de vídeo da parte {0}/{1}.
A duração do áudio do contêiner pode deslocar os pontos de junção do vídeo; a junção final não será iniciada.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の長さまたは開始位置が予定と一致しません。
破損の可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>A duração ou a posição inicial da parte {0}/{1} não corresponde à planejada.
Ela pode estar corrompida; a junção final não será iniciada.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の映像・音声形式が先頭チャンクと一致しません。
破損の可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>O formato de vídeo/áudio da parte {0}/{1} não corresponde ao da primeira parte.
Ela pode estar corrompida; a junção final não será iniciada.

{2}</translation>
    </message>
    <message>
        <source>検査済みチャンクの合計時間が書き出し予定時間と一致しません。
予定: {0} / チャンク合計: {1} / 許容: ±{2}ms
不完全な動画になる可能性があるため、最終結合は開始しません。</source>
        <translation>A duração total das partes verificadas não corresponde à duração de exportação planejada.
Planejado: {0} / Total das partes: {1} / Tolerância: ±{2}ms
O vídeo pode ficar incompleto; a junção final não será iniciada.</translation>
    </message>
    <message>
        <source>MP4映像concatの予定フレームレートが不明です。</source>
        <translation>A taxa de quadros planejada para o concat de vídeo MP4 é desconhecida.</translation>
    </message>
    <message>
        <source>分割ファイルを最終出力へ結合しています。</source>
        <translation>Unindo os arquivos das partes na saída final.</translation>
    </message>
    <message>
        <source>最終結合の進捗停止を検出したため、1回だけ再試行します。</source>
        <translation>A junção final parou de avançar; tentando novamente uma vez.</translation>
    </message>
    <message>
        <source>最終結合の進捗停止が1回の再試行後も続いたため、処理を中止しました。</source>
        <translation>A junção final continuou sem avançar após uma nova tentativa, então o processamento foi interrompido.</translation>
    </message>
    <message>
        <source>最終結合が終了コード{0}で終了しました。</source>
        <translation>A junção final terminou com o código {0}.</translation>
    </message>
    <message>
        <source>書き出し計画ファイルを書き込めません: {0}</source>
        <translation>Não é possível gravar o arquivo do plano de exportação: {0}</translation>
    </message>
    <message>
        <source>長時間安定モードの退避エンコーダーが途中で変化しました。</source>
        <translation>O codificador alternativo do modo estável de longa duração mudou no meio do processo.</translation>
    </message>
    <message>
        <source>長時間安定モードのエンコーダーが途中で変化しました。</source>
        <translation>O codificador do modo estável de longa duração mudou no meio do processo.</translation>
    </message>
    <message>
        <source>MP4音声sidecarの計画数が映像チャンク数と一致しません。</source>
        <translation>O número de sidecars de áudio MP4 planejados não corresponde ao número de partes de vídeo.</translation>
    </message>
    <message>
        <source>書き出し形式の最終結合方式を安全に実行できません。</source>
        <translation>O método de junção final deste formato de exportação não pode ser executado com segurança.</translation>
    </message>
    <message>
        <source>ストリーム{0}のextradata_sizeが不正です</source>
        <translation>O extradata_size do fluxo {0} é inválido</translation>
    </message>
    <message>
        <source>ストリーム{0}のextradataを完全に取得できません ({1}/{2} bytes)</source>
        <translation>Não é possível obter o extradata completo do fluxo {0} ({1}/{2} bytes)</translation>
    </message>
    <message>
        <source>最終出力と検査済みチャンク合計の長さが一致しません。</source>
        <translation>A duração da saída final não corresponde ao total das partes verificadas.</translation>
    </message>
    <message>
        <source>チャンク合計: {0} / 最終出力: {1} / 許容: ±{2}ms</source>
        <translation>Total das partes: {0} / Saída final: {1} / Tolerância: ±{2}ms</translation>
    </message>
    <message>
        <source> / チャンク合計: {0}</source>
        <translation> / Total das partes: {0}</translation>
    </message>
    <message>
        <source>映像ストリーム{0}: avg_frame_rate={1}</source>
        <translation>Fluxo de vídeo {0}: avg_frame_rate={1}</translation>
    </message>
    <message>
        <source>映像ストリーム{0}: 予定 {1} / 実際 {2} / 許容 ±{3} fps</source>
        <translation>Fluxo de vídeo {0}: planejado {1} / real {2} / tolerância ±{3} fps</translation>
    </message>
    <message>
        <source>予定フレームレートを検証する映像ストリームがありません。</source>
        <translation>Não há fluxo de vídeo para verificar a taxa de quadros planejada.</translation>
    </message>
    <message>
        <source>フレームレート検査で不一致を検出しました。</source>
        <translation>A verificação da taxa de quadros detectou uma divergência.</translation>
    </message>
    <message>
        <source>フレームレート検査: 予定 {0} / 実際 {1} / 許容 ±{2} fps</source>
        <translation>Verificação da taxa de quadros: planejado {0} / real {1} / tolerância ±{2} fps</translation>
    </message>
    <message>
        <source>適応分割後も書き出しコマンドがWindowsの安全上限に近づいています。

範囲: {0} ～ {1}
コマンド長: {2}文字 / 入力数: {3}
この範囲はこれ以上安全に分割できません。重なっている素材数を減らすか、書き出し範囲を分けてください。</source>
        <translation>Mesmo após a divisão adaptativa, o comando de exportação está próximo do limite de segurança do Windows.

Intervalo: {0} – {1}
Comprimento do comando: {2} caracteres / Entradas: {3}
Este intervalo não pode mais ser dividido com segurança. Reduza o número de mídias sobrepostas ou divida o intervalo de exportação.</translation>
    </message>
    <message>
        <source>MP4の検査済み映像長をconcatリストに設定できません。

{0}</source>
        <translation>Não é possível definir as durações de vídeo MP4 verificadas na lista concat.

{0}</translation>
    </message>
    <message>
        <source>MP4の検査済み映像長をconcatリストに設定できません。
音声コンテナの長さによる映像PTSのずれを避けるため、最終結合は開始しません。

{0}</source>
        <translation>Não é possível definir as durações de vídeo MP4 verificadas na lista concat.
Para evitar deslocamentos do PTS do vídeo causados pela duração do contêiner de áudio, a junção final não será iniciada.

{0}</translation>
    </message>
    <message>
        <source>長時間安定モード: 分割レンダリング</source>
        <translation>Modo estável de longa duração: renderização em partes</translation>
    </message>
    <message>
        <source>分割レンダリング</source>
        <translation>Renderização em partes</translation>
    </message>
    <message>
        <source>ソフトウェアデコード</source>
        <translation>Decodificação por software</translation>
    </message>
    <message>
        <source>ソフトウェアデコード再試行</source>
        <translation>Nova tentativa com decodificação por software</translation>
    </message>
    <message>
        <source>QSVセッション再起動後の再試行</source>
        <translation>Nova tentativa após reiniciar a sessão QSV</translation>
    </message>
    <message>
        <source>最終結合（映像は再エンコードしません）</source>
        <translation>Junção final (o vídeo não é recodificado)</translation>
    </message>
    <message>
        <source>最終結合（進捗停止後の再試行 1/1）</source>
        <translation>Junção final (nova tentativa após parada do progresso 1/1)</translation>
    </message>
    <message>
        <source>映像と音声を処理しています</source>
        <translation>Processando vídeo e áudio</translation>
    </message>
    <message>
        <source>処理経路を切り替えて再試行しています</source>
        <translation>Trocando o caminho de processamento e tentando novamente</translation>
    </message>
    <message>
        <source>進捗停止を検出したため、同じ処理を1回だけ再試行しています</source>
        <translation>Parada detectada; repetindo o mesmo processo uma vez</translation>
    </message>
    <message>
        <source>出力ファイルを検証しています</source>
        <translation>Verificando o arquivo de saída</translation>
    </message>
    <message>
        <source>プレビュー再生速度：{0}×（Jで遅く／Lで速く）</source>
        <translation>Velocidade de reprodução da prévia: {0}× (J mais lento / L mais rápido)</translation>
    </message>
    <message>
        <source>プレビュー再生速度は1×です。</source>
        <translation>A velocidade de reprodução da prévia é 1×.</translation>
    </message>
    <message>
        <source>一時停止（Space） / プレビュー {0}×（J／L）</source>
        <translation>Pausar (Espaço) / prévia {0}× (J/L)</translation>
    </message>
    <message>
        <source>再生／一時停止（Space） / 倍速：J／L</source>
        <translation>Reproduzir/pausar (Espaço) / velocidade: J/L</translation>
    </message>
    <message>
        <source>プレビュー再生エラー: {0}</source>
        <translation>Erro de reprodução da prévia: {0}</translation>
    </message>
    <message>
        <source>時刻入力エラー</source>
        <translation>Erro na entrada de tempo</translation>
    </message>
    <message>
        <source>タイムラインの長さを超えています。
{0}</source>
        <translation>O tempo ultrapassa a duração da linha do tempo.
{0}</translation>
    </message>
    <message>
        <source>カラーマットを作成できませんでした。</source>
        <translation>Não foi possível criar o fundo de cor.</translation>
    </message>
    <message>
        <source>図形レイヤーを作成できませんでした。</source>
        <translation>Não foi possível criar a camada de forma.</translation>
    </message>
    <message>
        <source>テキストクリップを追加</source>
        <translation>Adicionar clipe de texto</translation>
    </message>
    <message>
        <source>カラーマット</source>
        <translation>Fundo de cor</translation>
    </message>
    <message>
        <source>カラーマット色</source>
        <translation>Cor do fundo</translation>
    </message>
    <message>
        <source>キャンバス設定を変更</source>
        <translation>Alterar configurações da tela</translation>
    </message>
    <message>
        <source>長方形を追加</source>
        <translation>Adicionar retângulo</translation>
    </message>
    <message>
        <source>角丸長方形を追加</source>
        <translation>Adicionar retângulo arredondado</translation>
    </message>
    <message>
        <source>楕円を追加</source>
        <translation>Adicionar elipse</translation>
    </message>
    <message>
        <source>直線を追加</source>
        <translation>Adicionar linha</translation>
    </message>
    <message>
        <source>矢印を追加</source>
        <translation>Adicionar seta</translation>
    </message>
    <message>
        <source>図形</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>合成動画を追加</source>
        <translation>Adicionar vídeo sobreposto</translation>
    </message>
    <message>
        <source>音声を追加</source>
        <translation>Adicionar áudio</translation>
    </message>
    <message>
        <source>連結する動画を選択</source>
        <translation>Escolher o vídeo a anexar</translation>
    </message>
    <message>
        <source>末尾に連結する動画</source>
        <translation>Vídeos a anexar no final</translation>
    </message>
    <message>
        <source>画像を追加</source>
        <translation>Adicionar imagem</translation>
    </message>
    <message>
        <source>動画 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm)</source>
        <translation>Vídeos (*.mp4 *.mov *.m4v *.mkv *.avi *.webm)</translation>
    </message>
    <message>
        <source>動画 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;すべてのファイル (*)</source>
        <translation>Vídeos (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>音声・動画 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma *.mp4 *.mov *.m4v *.mkv *.avi *.webm);;すべてのファイル (*)</source>
        <translation>Áudio e vídeo (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma *.mp4 *.mov *.m4v *.mkv *.avi *.webm);;Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>音声 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma)</source>
        <translation>Áudio (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma)</translation>
    </message>
    <message>
        <source>画像 (*.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>Imagens (*.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>画像 (*.png *.jpg *.jpeg *.webp *.bmp);;すべてのファイル (*)</source>
        <translation>Imagens (*.png *.jpg *.jpeg *.webp *.bmp);;Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>ドロップ先レイヤーはロック中のため、新規レイヤーへ追加します。</source>
        <translation>A camada de destino está bloqueada; adicionando a uma nova camada.</translation>
    </message>
    <message>
        <source>動画エラー</source>
        <translation>Erro de vídeo</translation>
    </message>
    <message>
        <source>動画レイヤーを作成できませんでした。</source>
        <translation>Não foi possível criar a camada de vídeo.</translation>
    </message>
    <message>
        <source>音声エラー</source>
        <translation>Erro de áudio</translation>
    </message>
    <message>
        <source>音声クリップを作成できませんでした。</source>
        <translation>Não foi possível criar o clipe de áudio.</translation>
    </message>
    <message>
        <source>連結動画を作成できませんでした。</source>
        <translation>Não foi possível criar o vídeo anexado.</translation>
    </message>
    <message>
        <source>先に動画を1本読み込んでシーケンスを作成してください。</source>
        <translation>Carregue primeiro um vídeo para criar uma sequência.</translation>
    </message>
    <message>
        <source>Qt Quick初期化失敗のため従来プレビューへ退避: {0}</source>
        <translation>O Qt Quick não iniciou; usando a pré-visualização clássica: {0}</translation>
    </message>
    <message>
        <source>基本変形</source>
        <translation>Transformação</translation>
    </message>
    <message>
        <source>時間・速度</source>
        <translation>Tempo e velocidade</translation>
    </message>
    <message>
        <source>写真のズーム・パン</source>
        <translation>Zoom e pan de foto</translation>
    </message>
    <message>
        <source>カラー調整</source>
        <translation>Ajuste de cor</translation>
    </message>
    <message>
        <source>クロマキー</source>
        <translation>Chroma key</translation>
    </message>
    <message>
        <source>背景ぼかし埋め</source>
        <translation>Preenchimento de fundo desfocado</translation>
    </message>
    <message>
        <source>ドロップシャドウ</source>
        <translation>Sombra projetada</translation>
    </message>
    <message>
        <source>インターレース解除</source>
        <translation>Desentrelaçamento</translation>
    </message>
    <message>
        <source>クロップ</source>
        <translation>Corte</translation>
    </message>
    <message>
        <source>音声・フェード</source>
        <translation>Áudio e fades</translation>
    </message>
    <message>
        <source>変形キーフレーム</source>
        <translation>Keyframes de transformação</translation>
    </message>
    <message>
        <source>音声 {0}</source>
        <translation>Áudio {0}</translation>
    </message>
    <message>
        <source>有効</source>
        <translation>Ativo</translation>
    </message>
    <message>
        <source>鍵</source>
        <translation>Bloqueio</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Início</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Fim</translation>
    </message>
    <message>
        <source>素材追加</source>
        <translation>Adicionar mídia</translation>
    </message>
    <message>
        <source>素材を追加</source>
        <translation>Adicionar mídia</translation>
    </message>
    <message>
        <source>動画（合成）</source>
        <translation>Vídeo (composição)</translation>
    </message>
    <message>
        <source>画像</source>
        <translation>Imagem</translation>
    </message>
    <message>
        <source>SRT字幕</source>
        <translation>Legendas SRT</translation>
    </message>
    <message>
        <source>末尾へ動画</source>
        <translation>Vídeo no final</translation>
    </message>
    <message>
        <source>メインシーケンスの最後へ動画を連結します。</source>
        <translation>Anexa um vídeo ao final da sequência principal.</translation>
    </message>
    <message>
        <source>ターゲットレイヤーへ配置</source>
        <translation>Colocar na camada de destino</translation>
    </message>
    <message>
        <source>オン：青いTで指定したレイヤーへ追加／オフ：新規レイヤーへ追加</source>
        <translation>Ligado: adicionar à camada marcada com o T azul / Desligado: adicionar a uma nova camada</translation>
    </message>
    <message>
        <source>V／A／鍵はレイヤー全体、［有効］は選択素材だけに適用されます。並べ替えは行のドラッグで行えます。</source>
        <translation>V/A/Bloqueio se aplicam à camada inteira, [Ativo] só ao clipe selecionado. Arraste as linhas para reordenar.</translation>
    </message>
    <message>
        <source>選択素材の名前を変更（F2）</source>
        <translation>Renomear o clipe selecionado (F2)</translation>
    </message>
    <message>
        <source>選択クリップを削除（Delete）</source>
        <translation>Excluir o clipe selecionado (Delete)</translation>
    </message>
    <message>
        <source>自動判定（推奨）</source>
        <translation>Automático (recomendado)</translation>
    </message>
    <message>
        <source>上フィールド優先</source>
        <translation>Campo superior primeiro</translation>
    </message>
    <message>
        <source>下フィールド優先</source>
        <translation>Campo inferior primeiro</translation>
    </message>
    <message>
        <source>選択中</source>
        <translation>Selecionado</translation>
    </message>
    <message>
        <source>未選択</source>
        <translation>Nada selecionado</translation>
    </message>
    <message>
        <source>選択クリップのエフェクト設定を、Velmora全体で再利用できるプリセットとして管理します。</source>
        <translation>Gerencia as configurações de efeito do clipe selecionado como predefinições reutilizáveis em todo o Velmora.</translation>
    </message>
    <message>
        <source>縦横比を固定</source>
        <translation>Travar proporção</translation>
    </message>
    <message>
        <source>中央</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>アンカーポイントを素材中央へ戻します。回転と拡大縮小の基準点として使用されます。</source>
        <translation>Retorna o ponto de âncora ao centro do clipe. Ele é o pivô da rotação e da escala.</translation>
    </message>
    <message>
        <source>左右反転</source>
        <translation>Inverter horizontalmente</translation>
    </message>
    <message>
        <source>上下反転</source>
        <translation>Inverter verticalmente</translation>
    </message>
    <message>
        <source>回転・反転をリセット</source>
        <translation>Redefinir rotação e inversão</translation>
    </message>
    <message>
        <source>キャンバスにフィット</source>
        <translation>Ajustar à tela</translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>回転</source>
        <translation>Rotação</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Posição</translation>
    </message>
    <message>
        <source>素材全体サイズ</source>
        <translation>Tamanho total da fonte</translation>
    </message>
    <message>
        <source>アンカー</source>
        <translation>Âncora</translation>
    </message>
    <message>
        <source>同じ時刻に別の音量キーフレームがあります。</source>
        <translation>Já existe outro quadro-chave de volume nesse tempo.</translation>
    </message>
    <message>
        <source>タイムライン上でクリップ音量を変更</source>
        <translation>Alterar volume do clipe na linha do tempo</translation>
    </message>
    <message>
        <source>{0}クリップの音量を一括変更</source>
        <translation>Alterar volume de {0} clipes</translation>
    </message>
    <message>
        <source>タイムライン上で音量キーフレームを変更</source>
        <translation>Alterar quadro-chave de volume na linha do tempo</translation>
    </message>
    <message>
        <source>反転</source>
        <translation>Inverter</translation>
    </message>
    <message>
        <source>4点変形を有効</source>
        <translation>Ativar distorção de quatro pontos</translation>
    </message>
    <message>
        <source>上辺を狭める</source>
        <translation>Estreitar a borda superior</translation>
    </message>
    <message>
        <source>下辺を狭める</source>
        <translation>Estreitar a borda inferior</translation>
    </message>
    <message>
        <source>左辺を狭める</source>
        <translation>Estreitar a borda esquerda</translation>
    </message>
    <message>
        <source>右辺を狭める</source>
        <translation>Estreitar a borda direita</translation>
    </message>
    <message>
        <source>四隅をリセット</source>
        <translation>Redefinir cantos</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>Superior esquerdo</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>Superior direito</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Inferior esquerdo</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Inferior direito</translation>
    </message>
    <message>
        <source>プレビューの水色ハンドルをドラッグ。Shift=水平/垂直、Ctrl=対角、Alt=同じ辺。</source>
        <translation>Arraste as alças azul-claras na prévia. Shift = horizontal/vertical, Ctrl = diagonal, Alt = mesma borda.</translation>
    </message>
    <message>
        <source>速度を適用</source>
        <translation>Aplicar velocidade</translation>
    </message>
    <message>
        <source>タイムライン開始</source>
        <translation>Início na linha do tempo</translation>
    </message>
    <message>
        <source>タイムライン終了</source>
        <translation>Fim na linha do tempo</translation>
    </message>
    <message>
        <source>素材の使用範囲</source>
        <translation>Intervalo da fonte usado</translation>
    </message>
    <message>
        <source>再生速度</source>
        <translation>Velocidade de reprodução</translation>
    </message>
    <message>
        <source>ゆっくりズームイン</source>
        <translation>Zoom in lento</translation>
    </message>
    <message>
        <source>ゆっくりズームアウト</source>
        <translation>Zoom out lento</translation>
    </message>
    <message>
        <source>左から右へパン</source>
        <translation>Pan da esquerda para a direita</translation>
    </message>
    <message>
        <source>右から左へパン</source>
        <translation>Pan da direita para a esquerda</translation>
    </message>
    <message>
        <source>プリセットを適用</source>
        <translation>Aplicar predefinição</translation>
    </message>
    <message>
        <source>画像クリップを選択して適用します。プレビュー／タイムラインの右クリックからも選べます。</source>
        <translation>Selecione um clipe de imagem e aplique. Também disponível no menu de contexto da prévia ou da linha do tempo.</translation>
    </message>
    <message>
        <source>モーションを解除</source>
        <translation>Remover movimento</translation>
    </message>
    <message>
        <source>明るさ</source>
        <translation>Brilho</translation>
    </message>
    <message>
        <source>暗くする／明るくする。GPUプレビューとFFmpeg書き出しへ反映します。</source>
        <translation>Escurecer / clarear. Aplicado à prévia por GPU e à exportação FFmpeg.</translation>
    </message>
    <message>
        <source>コントラスト</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>明暗差を弱くする／強くする。</source>
        <translation>Diminuir / aumentar o contraste.</translation>
    </message>
    <message>
        <source>彩度</source>
        <translation>Saturação</translation>
    </message>
    <message>
        <source>色を薄くする／鮮やかにする。-100でモノクロになります。</source>
        <translation>Dessaturar / intensificar cores. -100 resulta em preto e branco.</translation>
    </message>
    <message>
        <source>色温度  青 ↔ 橙</source>
        <translation>Temperatura  azul ↔ laranja</translation>
    </message>
    <message>
        <source>左で青っぽく、右でオレンジっぽく補正します。</source>
        <translation>À esquerda mais azul, à direita mais laranja.</translation>
    </message>
    <message>
        <source>色かぶり  緑 ↔ 紫</source>
        <translation>Matiz  verde ↔ magenta</translation>
    </message>
    <message>
        <source>左で緑寄り、右で紫寄りに補正します。</source>
        <translation>À esquerda mais verde, à direita mais magenta.</translation>
    </message>
    <message>
        <source>カラー調整をリセット</source>
        <translation>Redefinir ajuste de cor</translation>
    </message>
    <message>
        <source>クロマキーを有効</source>
        <translation>Ativar chroma key</translation>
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
        <translation>Cor-chave: #00ff00</translation>
    </message>
    <message>
        <source>キー色プリセット</source>
        <translation>Predefinição de cor-chave</translation>
    </message>
    <message>
        <source>キー色</source>
        <translation>Cor-chave</translation>
    </message>
    <message>
        <source>類似度</source>
        <translation>Similaridade</translation>
    </message>
    <message>
        <source>キー色として除去する色の範囲です。上げるほど広い色が透明になります。</source>
        <translation>Faixa de cores removidas como chave. Valores maiores tornam mais cores transparentes.</translation>
    </message>
    <message>
        <source>滑らかさ</source>
        <translation>Suavidade</translation>
    </message>
    <message>
        <source>境界を滑らかにします。上げすぎると被写体の輪郭も半透明になります。</source>
        <translation>Suaviza as bordas. Alto demais deixa o contorno do objeto semitransparente.</translation>
    </message>
    <message>
        <source>色かぶり除去</source>
        <translation>Remoção de vazamento</translation>
    </message>
    <message>
        <source>輪郭に残る緑・青の色かぶりを抑えます。</source>
        <translation>Reduz o vazamento verde ou azul que fica nas bordas.</translation>
    </message>
    <message>
        <source>クロマキーをリセット</source>
        <translation>Redefinir chroma key</translation>
    </message>
    <message>
        <source>同じ素材を背面へ拡大し、ぼかしてキャンバスを埋める</source>
        <translation>Preencher a tela com uma cópia ampliada e desfocada da mesma fonte atrás</translation>
    </message>
    <message>
        <source>縦動画や縦長画像の左右帯を、同じ素材の拡大・中央クロップ・ぼかしで埋めます。</source>
        <translation>Preenche as faixas laterais de vídeos e imagens verticais com a mesma fonte ampliada, cortada ao centro e desfocada.</translation>
    </message>
    <message>
        <source>ぼかし強度</source>
        <translation>Intensidade do desfoque</translation>
    </message>
    <message>
        <source>黒い影を追加</source>
        <translation>Adicionar sombra preta</translation>
    </message>
    <message>
        <source>クリップの輪郭へ黒い影を追加します。プレビューとFFmpeg書き出しの両方へ反映します。</source>
        <translation>Adiciona uma sombra preta ao contorno do clipe. Aplicado à prévia e à exportação FFmpeg.</translation>
    </message>
    <message>
        <source>ドロップシャドウをリセット</source>
        <translation>Redefinir sombra projetada</translation>
    </message>
    <message>
        <source>ぼかし</source>
        <translation>Desfoque</translation>
    </message>
    <message>
        <source>オフセット</source>
        <translation>Deslocamento</translation>
    </message>
    <message>
        <source>自動判定はフィールド順をFFmpegへ自動判定させます。縞が残る場合のみフィールド順を明示してください。</source>
        <translation>Automático deixa o FFmpeg detectar a ordem dos campos. Defina-a explicitamente só se restarem listras.</translation>
    </message>
    <message>
        <source>方式</source>
        <translation>Método</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Esquerda</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Direita</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Topo</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>左右（元素材px）</source>
        <translation>Esquerda/direita (px da fonte)</translation>
    </message>
    <message>
        <source>上下（元素材px）</source>
        <translation>Topo/base (px da fonte)</translation>
    </message>
    <message>
        <source>素材を右クリック→クロップで、プレビュー上の黄枠をドラッグできます。Enter／ダブルクリックで確定、Escでキャンセル。</source>
        <translation>Clique com o botão direito no clipe → Corte para arrastar a moldura amarela na prévia. Enter/duplo clique confirma, Esc cancela.</translation>
    </message>
    <message>
        <source>数値入力も引き続き使用できます。クロップは素材全体の拡大率を変更しません。</source>
        <translation>A entrada numérica continua disponível. O corte não altera a escala da fonte inteira.</translation>
    </message>
    <message>
        <source>このクリップの音声を使用</source>
        <translation>Usar o áudio deste clipe</translation>
    </message>
    <message>
        <source>0 dBが元素材の音量です。-60～0 dB。完全消音は「このクリップの音声を使用」のチェックを外してください。</source>
        <translation>0 dB é o volume da fonte. De -60 a 0 dB. Para silenciar por completo, desmarque "Usar o áudio deste clipe".</translation>
    </message>
    <message>
        <source>選択クリップへ音量を一括適用</source>
        <translation>Aplicar volume aos clipes selecionados</translation>
    </message>
    <message>
        <source>選択中の音声クリップへ一定音量を適用します。既存の音量キーフレームは解除されます。</source>
        <translation>Aplica um volume constante aos clipes de áudio selecionados. Os keyframes de volume existentes são removidos.</translation>
    </message>
    <message>
        <source>時刻</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>現在位置に音量キーフレーム追加／更新</source>
        <translation>Adicionar/atualizar keyframe de volume no cursor</translation>
    </message>
    <message>
        <source>選択した音量キーフレームを削除</source>
        <translation>Excluir o keyframe de volume selecionado</translation>
    </message>
    <message>
        <source>クリップ開始から指定秒数をかけて無音から設定音量へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Sobe do silêncio ao volume definido nos segundos indicados desde o início do clipe. Aplicado à prévia e à exportação.</translation>
    </message>
    <message>
        <source>クリップ終了前の指定秒数をかけて設定音量から無音へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Desce do volume definido ao silêncio nos segundos indicados antes do fim do clipe. Aplicado à prévia e à exportação.</translation>
    </message>
    <message>
        <source>クリップ開始から指定秒数をかけて透明から通常表示へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Passa de transparente a visível nos segundos indicados desde o início do clipe. Aplicado à prévia e à exportação.</translation>
    </message>
    <message>
        <source>クリップ終了前の指定秒数をかけて通常表示から透明へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>Passa de visível a transparente nos segundos indicados antes do fim do clipe. Aplicado à prévia e à exportação.</translation>
    </message>
    <message>
        <source>音声フェードイン</source>
        <translation>Fade-in de áudio</translation>
    </message>
    <message>
        <source>音声フェードアウト</source>
        <translation>Fade-out de áudio</translation>
    </message>
    <message>
        <source>映像フェードイン</source>
        <translation>Fade-in de vídeo</translation>
    </message>
    <message>
        <source>映像フェードアウト</source>
        <translation>Fade-out de vídeo</translation>
    </message>
    <message>
        <source>音声ストリーム</source>
        <translation>Fluxo de áudio</translation>
    </message>
    <message>
        <source>音量キーフレーム</source>
        <translation>Keyframes de volume</translation>
    </message>
    <message>
        <source>タイムラインの緑線を上下ドラッグして音量を調整できます。緑のひし形が音量キーフレームです。</source>
        <translation>Arraste a linha verde da linha do tempo para cima ou para baixo para ajustar o volume. Os losangos verdes são keyframes de volume.</translation>
    </message>
    <message>
        <source>トランジション</source>
        <translation>Transição</translation>
    </message>
    <message>
        <source>クロスディゾルブ</source>
        <translation>Dissolução cruzada</translation>
    </message>
    <message>
        <source>暗転</source>
        <translation>Fade para preto</translation>
    </message>
    <message>
        <source>左ワイプ</source>
        <translation>Wipe para a esquerda</translation>
    </message>
    <message>
        <source>右ワイプ</source>
        <translation>Wipe para a direita</translation>
    </message>
    <message>
        <source>キュー内の複数区間のつなぎ目へ適用します。</source>
        <translation>Aplicado nas junções entre os trechos da fila.</translation>
    </message>
    <message>
        <source>各つなぎ目で使う時間です。短い区間では自動調整します。</source>
        <translation>Duração usada em cada junção. Ajustada automaticamente em trechos curtos.</translation>
    </message>
    <message>
        <source>カット間</source>
        <translation>Entre cortes</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Duração</translation>
    </message>
    <message>
        <source>出力設定ではなく、編集シーケンスに属するつなぎ効果として管理します。</source>
        <translation>Gerenciado como transição da sequência editada, não como configuração de saída.</translation>
    </message>
    <message>
        <source>テキストを反映</source>
        <translation>Aplicar texto</translation>
    </message>
    <message>
        <source>基本サイズ</source>
        <translation>Tamanhos padrão</translation>
    </message>
    <message>
        <source>文字色：#ffffff</source>
        <translation>Cor do texto: #ffffff</translation>
    </message>
    <message>
        <source>背景色：#000000</source>
        <translation>Fundo: #000000</translation>
    </message>
    <message>
        <source>左揃え</source>
        <translation>Alinhar à esquerda</translation>
    </message>
    <message>
        <source>中央揃え</source>
        <translation>Centralizar</translation>
    </message>
    <message>
        <source>右揃え</source>
        <translation>Alinhar à direita</translation>
    </message>
    <message>
        <source>上揃え</source>
        <translation>Alinhar ao topo</translation>
    </message>
    <message>
        <source>下揃え</source>
        <translation>Alinhar à base</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Conteúdo</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>Fonte</translation>
    </message>
    <message>
        <source>文字サイズ</source>
        <translation>Tamanho da fonte</translation>
    </message>
    <message>
        <source>文字色</source>
        <translation>Cor do texto</translation>
    </message>
    <message>
        <source>背景色・透過</source>
        <translation>Fundo e opacidade</translation>
    </message>
    <message>
        <source>左右揃え</source>
        <translation>Alinhamento horizontal</translation>
    </message>
    <message>
        <source>上下揃え</source>
        <translation>Alinhamento vertical</translation>
    </message>
    <message>
        <source>塗りを使用</source>
        <translation>Usar preenchimento</translation>
    </message>
    <message>
        <source>塗り：#3b82f6</source>
        <translation>Preenchimento: #3b82f6</translation>
    </message>
    <message>
        <source>線を使用</source>
        <translation>Usar contorno</translation>
    </message>
    <message>
        <source>線：#ffffff</source>
        <translation>Contorno: #ffffff</translation>
    </message>
    <message>
        <source>線幅</source>
        <translation>Espessura do contorno</translation>
    </message>
    <message>
        <source>角丸</source>
        <translation>Raio do canto</translation>
    </message>
    <message>
        <source>塗り</source>
        <translation>Preenchimento</translation>
    </message>
    <message>
        <source>線</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>色：#000000</source>
        <translation>Cor: #000000</translation>
    </message>
    <message>
        <source>マット色</source>
        <translation>Cor do matte</translation>
    </message>
    <message>
        <source>カラーマットは通常の映像レイヤーと同様に、移動・サイズ変更・不透明度・キーフレーム・映像フェードを使用できます。</source>
        <translation>Como uma camada de vídeo comum, um matte de cor pode ser movido, redimensionado, esmaecido e animado com opacidade e keyframes.</translation>
    </message>
    <message>
        <source>現在位置に追加／更新</source>
        <translation>Adicionar/atualizar no cursor</translation>
    </message>
    <message>
        <source>行を選択して素材を編集します。外部素材を行へドロップすると、そのレイヤーの再生ヘッド位置へ配置します。</source>
        <translation>Selecione uma linha para editar o clipe. Solte mídia externa em uma linha para colocá-la nessa camada no cursor.</translation>
    </message>
    <message>
        <source>ロック中のレイヤーです。タイムラインの鍵アイコンから解除できます。</source>
        <translation>Esta camada está bloqueada. Desbloqueie-a pelo ícone de cadeado na linha do tempo.</translation>
    </message>
    <message>
        <source>字幕を大量配置しても軽快に保つため、文字の影はぼかしなしで描画します。</source>
        <translation>As sombras de texto são desenhadas sem desfoque para que muitas legendas continuem leves.</translation>
    </message>
    <message>
        <source>影の輪郭をぼかします。有効にしたクリップだけ書き出し負荷が増えます。</source>
        <translation>Desfoca as bordas da sombra. Só os clipes com a opção ativada aumentam a carga da exportação.</translation>
    </message>
    <message>
        <source>ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。</source>
        <translation>Uma camada bloqueada não pode ser editada. Desbloqueie-a no cabeçalho da faixa.</translation>
    </message>
    <message>
        <source>キー色：</source>
        <translation>Cor-chave: </translation>
    </message>
    <message>
        <source>文字色：</source>
        <translation>Cor do texto: </translation>
    </message>
    <message>
        <source>背景色：</source>
        <translation>Fundo: </translation>
    </message>
    <message>
        <source>色：</source>
        <translation>Cor: </translation>
    </message>
    <message>
        <source>音声なし</source>
        <translation>Sem áudio</translation>
    </message>
    <message>
        <source>カラー調整を変更</source>
        <translation>Alterar ajuste de cor</translation>
    </message>
    <message>
        <source>クロマキーを変更</source>
        <translation>Alterar chroma key</translation>
    </message>
    <message>
        <source>クロマキーのキー色</source>
        <translation>Cor do chroma key</translation>
    </message>
    <message>
        <source>背景ぼかし</source>
        <translation>Desfoque de fundo</translation>
    </message>
    <message>
        <source>背景ぼかし埋めを変更</source>
        <translation>Alterar preenchimento de fundo desfocado</translation>
    </message>
    <message>
        <source>ドロップシャドウを変更</source>
        <translation>Alterar sombra projetada</translation>
    </message>
    <message>
        <source>動画</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>マット</source>
        <translation>Fosco</translation>
    </message>
    <message>
        <source>この素材だけを一時的に有効／無効にします。</source>
        <translation>Ativa ou desativa temporariamente apenas este clipe.</translation>
    </message>
    <message>
        <source>タイムライン上のレイヤー名です。右クリックから変更できます。</source>
        <translation>Nome da camada na linha do tempo. Clique com o botão direito para alterar.</translation>
    </message>
    <message>
        <source>レイヤー: {0}
{1}</source>
        <translation>Camada: {0}
{1}</translation>
    </message>
    <message>
        <source>レイヤー全体の映像表示</source>
        <translation>Vídeo de toda a camada</translation>
    </message>
    <message>
        <source>レイヤー全体の音声再生</source>
        <translation>Áudio de toda a camada</translation>
    </message>
    <message>
        <source>レイヤー全体の編集ロック</source>
        <translation>Bloqueio de edição de toda a camada</translation>
    </message>
    <message>
        <source>素材がありません</source>
        <translation>Nenhuma mídia</translation>
    </message>
    <message>
        <source>動画を読み込むか、素材をここへドラッグ＆ドロップしてください。</source>
        <translation>Abra um vídeo ou arraste e solte mídias aqui.</translation>
    </message>
    <message>
        <source>レイヤーをロック</source>
        <translation>Bloquear camada</translation>
    </message>
    <message>
        <source>レイヤーのロックを解除</source>
        <translation>Desbloquear camada</translation>
    </message>
    <message>
        <source>レイヤーをロック解除</source>
        <translation>Desbloquear camada</translation>
    </message>
    <message>
        <source>レイヤー「{0}」はロック中のためターゲットにできません。</source>
        <translation>A camada “{0}” está bloqueada e não pode ser o destino.</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを「{0}」に設定しました。</source>
        <translation>Camada de destino definida como “{0}”.</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを解除しました。素材追加時は新規レイヤーを作成します。</source>
        <translation>Camada de destino removida. Novas mídias irão para uma nova camada.</translation>
    </message>
    <message>
        <source>同じ時刻に別のキーフレームがあるため、移動を取り消しました。</source>
        <translation>Já existe outro quadro-chave nesse momento; a movimentação foi cancelada.</translation>
    </message>
    <message>
        <source>タイムライン上でキーフレームを移動・不透明度変更</source>
        <translation>Mover quadro-chave e alterar opacidade na linha do tempo</translation>
    </message>
    <message>
        <source>タイムライン上でキーフレームを移動</source>
        <translation>Mover quadro-chave na linha do tempo</translation>
    </message>
    <message>
        <source>タイムライン上でクリップの不透明度を変更</source>
        <translation>Alterar opacidade do clipe na linha do tempo</translation>
    </message>
    <message>
        <source>{0}クリップの不透明度を一括変更</source>
        <translation>Alterar opacidade de {0} clipes</translation>
    </message>
    <message>
        <source>タイムライン上で{0}を変更</source>
        <translation>Alterar {0} na linha do tempo</translation>
    </message>
    <message>
        <source>{0}クリップの{1}を一括変更</source>
        <translation>Alterar {1} de {0} clipes</translation>
    </message>
    <message>
        <source>音声フェード</source>
        <translation>fade de áudio</translation>
    </message>
    <message>
        <source>映像フェード</source>
        <translation>fade de vídeo</translation>
    </message>
    <message>
        <source>フェード</source>
        <translation>fade</translation>
    </message>
    <message>
        <source>{0}クリップを一括移動</source>
        <translation>Mover {0} clipes</translation>
    </message>
    <message>
        <source>{0}クリップを一括トリミング</source>
        <translation>Aparar {0} clipes</translation>
    </message>
    <message>
        <source>{0}クリップを一括編集</source>
        <translation>Editar {0} clipes</translation>
    </message>
    <message>
        <source>{0}クリップを選択中。プレビュー上の水色枠で配置を保ったまま移動・拡大縮小できます。</source>
        <translation>{0} clipes selecionados. Mova ou redimensione-os juntos com a moldura azul-clara da pré-visualização.</translation>
    </message>
    <message>
        <source>{0}クリップを選択中。大規模選択のためプレビュー操作は主選択のみ表示し、削除・移動などのタイムライン操作は全選択へ適用します。</source>
        <translation>{0} clipes selecionados. Em uma seleção tão grande, a prévia mostra e edita apenas o clipe principal; operações da linha do tempo, como excluir e mover, valem para toda a seleção.</translation>
    </message>
    <message>
        <source>クリップの有効／無効を変更</source>
        <translation>Ativar ou desativar clipe</translation>
    </message>
    <message>
        <source>保存先の空き容量を取得できませんでした。</source>
        <translation>Não foi possível ler o espaço livre da pasta de destino.</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>Nome do arquivo</translation>
    </message>
    <message>
        <source>空欄</source>
        <translation>(vazio)</translation>
    </message>
    <message>
        <source>出力ファイル名が重複しています。連番を付けて自動調整します。</source>
        <translation>Há nomes de arquivo de saída duplicados. Números serão adicionados automaticamente.</translation>
    </message>
    <message>
        <source>保存先</source>
        <translation>Pasta de destino</translation>
    </message>
    <message>
        <source>書き出し中の安全余裕を含む空き容量が少ない可能性があります。</source>
        <translation>O espaço livre pode ser insuficiente para uma margem de segurança durante a exportação.</translation>
    </message>
    <message>
        <source>[エラー]</source>
        <translation>[Erro]</translation>
    </message>
    <message>
        <source>[注意]</source>
        <translation>[Aviso]</translation>
    </message>
    <message numerus="yes">
        <source>{0}件のファイルが既に存在します。すべて上書きしますか？</source>
        <translation>
            <numerusform>{0} arquivo já existe. Substituí-lo?</numerusform>
            <numerusform>{0} arquivos já existem. Substituir todos?</numerusform>
        </translation>
    </message>
    <message>
        <source>元素材と同じ名前・場所へは書き出せません。</source>
        <translation>Não é possível exportar com o mesmo nome e local de um arquivo de origem.</translation>
    </message>
    <message>
        <source>書き出し中</source>
        <translation>Exportando</translation>
    </message>
    <message>
        <source>現在の処理：{0}</source>
        <translation>Etapa atual: {0}</translation>
    </message>
    <message>
        <source>出力先：{0}</source>
        <translation>Saída: {0}</translation>
    </message>
    <message>
        <source>再開</source>
        <translation>Retomar</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>経過時間：{0}:{1}:{2}</source>
        <translation>Decorrido: {0}:{1}:{2}</translation>
    </message>
    <message>
        <source>書き出しエラー</source>
        <translation>Erro de exportação</translation>
    </message>
    <message>
        <source>書き出しに失敗しました。
概要：{0}</source>
        <translation>A exportação falhou.
Resumo: {0}</translation>
    </message>
    <message>
        <source>詳細を表示</source>
        <translation>Mostrar detalhes</translation>
    </message>
    <message>
        <source>詳細を隠す</source>
        <translation>Ocultar detalhes</translation>
    </message>
    <message>
        <source>コピーしました</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>内容をコピー</source>
        <translation>Copiar conteúdo</translation>
    </message>
    <message>
        <source>書き出し処理が結果を返さず終了しました。</source>
        <translation>O processo de exportação terminou sem resultado.</translation>
    </message>
    <message>
        <source>キューは空です</source>
        <translation>A fila está vazia</translation>
    </message>
    <message numerus="yes">
        <source>{0}件 / 合計 {1}</source>
        <translation>
            <numerusform>{0} trabalho / total {1}</numerusform>
            <numerusform>{0} trabalhos / total {1}</numerusform>
        </translation>
    </message>
    <message>
        <source>保存先：{0}</source>
        <translation>Pasta de destino: {0}</translation>
    </message>
    <message>
        <source>未設定</source>
        <translation>Não definido</translation>
    </message>
    <message>
        <source>素材を読み込むと出力情報を表示します</source>
        <translation>Os detalhes de saída aparecem após carregar mídia</translation>
    </message>
    <message>
        <source>タイムライン {0}  /  キュー {1}件</source>
        <translation>Linha do tempo {0}  /  Fila {1}</translation>
    </message>
    <message>
        <source>空白をリップル削除（{0}）</source>
        <translation>Excluir lacuna com fechamento ({0})</translation>
    </message>
    <message>
        <source>マーカー名を変更</source>
        <translation>Renomear marcador</translation>
    </message>
    <message>
        <source>マーカーを削除</source>
        <translation>Excluir marcador</translation>
    </message>
    <message>
        <source>ここにマーカーを追加</source>
        <translation>Adicionar marcador aqui</translation>
    </message>
    <message>
        <source>クリック／ドラッグでフレーム単位に再生ヘッドを移動。左右キーで1フレーム、Shift＋左右で5フレーム。マーカーはDeleteで削除、右クリックで名前変更／削除。</source>
        <translation>Clique ou arraste para mover o cursor de reprodução quadro a quadro. Esquerda/direita: um quadro; Shift+esquerda/direita: cinco quadros. Delete exclui um marcador; clique com o botão direito para renomear ou excluir.</translation>
    </message>
    <message>
        <source>キューを書き出す（{0}件）</source>
        <translation>Exportar fila ({0})</translation>
    </message>
    <message>
        <source>映像設定</source>
        <translation>Configurações de vídeo</translation>
    </message>
    <message>
        <source>合成フィルター後のエンコード速度を調整します。画質値・ビットレート設定は維持されます。</source>
        <translation>Ajusta a velocidade de codificação após os filtros de composição. As configurações de qualidade e taxa de bits são mantidas.</translation>
    </message>
    <message>
        <source>Web再生向けに最適化（faststart）</source>
        <translation>Otimizar para reprodução na web (faststart)</translation>
    </message>
    <message>
        <source>末尾の空白を除外（推奨）</source>
        <translation>Excluir o vazio final (recomendado)</translation>
    </message>
    <message>
        <source>全体書き出し時は最後の有効クリップの終端で止めます。</source>
        <translation>A exportação completa para no fim do último clipe válido.</translation>
    </message>
    <message>
        <source>音声設定</source>
        <translation>Configurações de áudio</translation>
    </message>
    <message>
        <source>音量を自動調整（dynaudnorm）</source>
        <translation>Ajustar o volume automaticamente (dynaudnorm)</translation>
    </message>
    <message>
        <source>参照</source>
        <translation>Procurar</translation>
    </message>
    <message>
        <source>例：video_edited.mp4</source>
        <translation>ex.: video_edited.mp4</translation>
    </message>
    <message>
        <source>名前を付けて選択</source>
        <translation>Escolher nome…</translation>
    </message>
    <message>
        <source>出力概要</source>
        <translation>Resumo da saída</translation>
    </message>
    <message>
        <source>キュー：0件</source>
        <translation>Fila: 0</translation>
    </message>
    <message>
        <source>検出中…</source>
        <translation>Detectando…</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>全体を書き出す</source>
        <translation>Exportar tudo</translation>
    </message>
    <message>
        <source>選択範囲を書き出す</source>
        <translation>Exportar o intervalo marcado</translation>
    </message>
    <message>
        <source>キューを書き出す（0件）</source>
        <translation>Exportar fila (0)</translation>
    </message>
    <message>
        <source>最近使ったプロジェクトが見つかりません。</source>
        <translation>O projeto recente não foi encontrado.</translation>
    </message>
    <message>
        <source>場所を指定…</source>
        <translation>Localizar…</translation>
    </message>
    <message>
        <source>一覧から削除</source>
        <translation>Remover da lista</translation>
    </message>
    <message>
        <source>プロジェクトの場所を指定</source>
        <translation>Localizar o projeto</translation>
    </message>
    <message>
        <source>開始点 I：</source>
        <translation>Ponto de entrada I: </translation>
    </message>
    <message>
        <source>終了点 O：</source>
        <translation>Ponto de saída O: </translation>
    </message>
    <message>
        <source> － 追加ボタンでキューへ登録できます</source>
        <translation> – adicione à fila com o botão Adicionar</translation>
    </message>
    <message>
        <source>キューへ追加しました：</source>
        <translation>Adicionado à fila: </translation>
    </message>
    <message>
        <source>タイムライン全体を選択しました：</source>
        <translation>Linha do tempo inteira selecionada: </translation>
    </message>
    <message>
        <source>保存先：未設定</source>
        <translation>Pasta de destino: não definida</translation>
    </message>
    <message>
        <source>選択ジョブを削除</source>
        <translation>Excluir trabalho selecionado</translation>
    </message>
    <message>
        <source>すべて削除</source>
        <translation>Excluir tudo</translation>
    </message>
    <message>
        <source>映像・音声・保存先を確認してから書き出します</source>
        <translation>Verifique vídeo, áudio e destino antes de exportar</translation>
    </message>
    <message>
        <source>問題を修正してから、もう一度書き出してください。</source>
        <translation>Corrija os problemas e exporte novamente.</translation>
    </message>
    <message numerus="yes">
        <source>注意事項も {0}件あります。詳細は下のボタンから確認できます。</source>
        <translation>
            <numerusform>Também há {0} aviso. Veja os detalhes no botão abaixo.</numerusform>
            <numerusform>Também há {0} avisos. Veja os detalhes no botão abaixo.</numerusform>
        </translation>
    </message>
    <message>
        <source>問題を修正してから、もう一度書き出してください。詳細は下のボタンから確認できます。</source>
        <translation>Corrija os problemas e exporte novamente. Veja os detalhes no botão abaixo.</translation>
    </message>
    <message numerus="yes">
        <source>書き出しを開始できない問題が {0}件見つかりました。</source>
        <translation>
            <numerusform>Foi encontrado {0} problema que impede a exportação.</numerusform>
            <numerusform>Foram encontrados {0} problemas que impedem a exportação.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>書き出し前の注意事項が {0}件あります。</source>
        <translation>
            <numerusform>Há {0} aviso antes da exportação.</numerusform>
            <numerusform>Há {0} avisos antes da exportação.</numerusform>
        </translation>
    </message>
    <message>
        <source>内容を確認したうえで、そのまま書き出しますか？</source>
        <translation>Revise-os. Exportar mesmo assim?</translation>
    </message>
    <message>
        <source>保存先がフォルダではありません。</source>
        <translation>O destino não é uma pasta.</translation>
    </message>
    <message>
        <source>保存先を確認できません。</source>
        <translation>Não é possível verificar o destino.</translation>
    </message>
    <message>
        <source>{0}完了</source>
        <translation>{0} concluído</translation>
    </message>
    <message>
        <source>{0}/{1}件を書き出しました。

{2}</source>
        <translation>{0}/{1} exportados.

{2}</translation>
    </message>
    <message>
        <source>保存先不明</source>
        <translation>Destino desconhecido</translation>
    </message>
    <message>
        <source>完成ファイルを開く</source>
        <translation>Abrir arquivo</translation>
    </message>
    <message>
        <source>保存先を開く</source>
        <translation>Abrir pasta</translation>
    </message>
    <message>
        <source>{0}を書き出し中</source>
        <translation>Exportando {0}</translation>
    </message>
    <message>
        <source>{0}が完了しました。</source>
        <translation>{0} concluído.</translation>
    </message>
    <message>
        <source>書き出し処理を開始できませんでした。</source>
        <translation>Não foi possível iniciar o processo de exportação.</translation>
    </message>
    <message>
        <source> の書き出しに失敗しました。</source>
        <translation> não pôde ser exportado.</translation>
    </message>
    <message>
        <source>現在の書き出しをキャンセルしますか？</source>
        <translation>Cancelar a exportação atual?</translation>
    </message>
    <message>
        <source>作成途中のファイルは削除されます。</source>
        <translation>O arquivo parcialmente criado será excluído.</translation>
    </message>
    <message>
        <source>{0}エラー</source>
        <translation>Erro de {0}</translation>
    </message>
    <message>
        <source>開始点が未指定です</source>
        <translation>Ponto de entrada não definido</translation>
    </message>
    <message>
        <source>先に開始点 I を指定してください。</source>
        <translation>Defina primeiro o ponto de entrada I.</translation>
    </message>
    <message>
        <source>終了位置エラー</source>
        <translation>Erro do ponto de saída</translation>
    </message>
    <message>
        <source>終了点 O は開始点 I より後に指定してください。</source>
        <translation>Defina o ponto de saída O após o ponto de entrada I.</translation>
    </message>
    <message>
        <source>選択範囲が未指定です</source>
        <translation>Nenhum intervalo selecionado</translation>
    </message>
    <message>
        <source>開始点 I と終了点 O を設定してから、選択範囲をキューに追加してください。</source>
        <translation>Defina os pontos I e O e depois adicione o intervalo à fila.</translation>
    </message>
    <message>
        <source>選択範囲エラー</source>
        <translation>Erro de intervalo</translation>
    </message>
    <message>
        <source>範囲指定エラー</source>
        <translation>Erro de intervalo</translation>
    </message>
    <message>
        <source>選択できる有効クリップがありません。</source>
        <translation>Não há clipes válidos para selecionar.</translation>
    </message>
    <message>
        <source>出力キューを空にする</source>
        <translation>Esvaziar a fila de exportação</translation>
    </message>
    <message>
        <source>登録済みの出力ジョブをすべて削除しますか？</source>
        <translation>Excluir todos os trabalhos de exportação na fila?</translation>
    </message>
    <message>
        <source>書き出し前検査</source>
        <translation>Verificação antes da exportação</translation>
    </message>
    <message>
        <source>書き出し前検査が完了しました。問題はありません。</source>
        <translation>Verificação concluída. Nenhum problema.</translation>
    </message>
    <message>
        <source>上書きしなかったため、何も書き出していません。</source>
        <translation>Nada foi exportado, pois os arquivos existentes não foram substituídos.</translation>
    </message>
    <message>
        <source>保存先エラー</source>
        <translation>Erro da pasta de destino</translation>
    </message>
    <message>
        <source>書き出し可能な有効クリップがありません。</source>
        <translation>Não há clipes válidos para exportar.</translation>
    </message>
    <message>
        <source>書き出し対象がありません</source>
        <translation>Nada para exportar</translation>
    </message>
    <message>
        <source>書き出す対象がありません。</source>
        <translation>Não há nada para exportar.</translation>
    </message>
    <message>
        <source>書き出し可能なジョブがありません。</source>
        <translation>Não há trabalhos exportáveis.</translation>
    </message>
    <message>
        <source>ファイル名エラー</source>
        <translation>Erro de nome de arquivo</translation>
    </message>
    <message>
        <source>上書き確認</source>
        <translation>Confirmar substituição</translation>
    </message>
    <message>
        <source>書き出し完了</source>
        <translation>Exportação concluída</translation>
    </message>
    <message>
        <source>書き出しは完了しましたが、完成ファイルを開けませんでした。</source>
        <translation>A exportação foi concluída, mas o arquivo não pôde ser aberto.</translation>
    </message>
    <message>
        <source>書き出しは完了しましたが、保存先を開けませんでした。</source>
        <translation>A exportação foi concluída, mas a pasta não pôde ser aberta.</translation>
    </message>
    <message>
        <source>キューが空です</source>
        <translation>Fila vazia</translation>
    </message>
    <message>
        <source>書き出すキュージョブがありません。</source>
        <translation>Não há trabalhos na fila para exportar.</translation>
    </message>
    <message>
        <source>書き出しを準備しています</source>
        <translation>Preparando a exportação</translation>
    </message>
    <message>
        <source>書き出しを一時停止</source>
        <translation>Pausar exportação</translation>
    </message>
    <message>
        <source>現在の書き出しを一時停止しますか？</source>
        <translation>Pausar a exportação atual?</translation>
    </message>
    <message>
        <source>プレビュープロキシ処理を安全に停止できなかったため、書き出しを開始しませんでした。</source>
        <translation>A exportação não foi iniciada porque o processamento de proxies de pré-visualização não pôde ser interrompido com segurança.</translation>
    </message>
    <message>
        <source>数秒後にもう一度書き出してください。</source>
        <translation>Exporte novamente em alguns segundos.</translation>
    </message>
    <message>
        <source>自動フォールバックのエンコーダー固定に失敗しました。</source>
        <translation>Não foi possível fixar o codificador do fallback automático.</translation>
    </message>
    <message>
        <source>一時停止できません</source>
        <translation>Não é possível pausar</translation>
    </message>
    <message>
        <source>FFmpeg処理を一時停止できませんでした。</source>
        <translation>Não foi possível pausar o processo do FFmpeg.</translation>
    </message>
    <message>
        <source>書き出しを一時停止しています</source>
        <translation>Exportação pausada</translation>
    </message>
    <message>
        <source>書き出しをキャンセル</source>
        <translation>Cancelar exportação</translation>
    </message>
    <message>
        <source>キャンセルしています</source>
        <translation>Cancelando</translation>
    </message>
    <message>
        <source>完了しました</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>キャンセルしました</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>エラーが発生しました</source>
        <translation>Ocorreu um erro</translation>
    </message>
    <message>
        <source>ログを開く</source>
        <translation>Abrir log</translation>
    </message>
    <message>
        <source>最近使ったプロジェクトを消去しました。</source>
        <translation>Projetos recentes apagados.</translation>
    </message>
    <message>
        <source>履歴はありません</source>
        <translation>Sem histórico</translation>
    </message>
    <message>
        <source>履歴を消去</source>
        <translation>Limpar histórico</translation>
    </message>
    <message>
        <source>プロジェクトの復元または素材解析が完了してから、もう一度操作してください。</source>
        <translation>Tente novamente após concluir a restauração do projeto ou a análise de mídia.</translation>
    </message>
    <message>
        <source>公式ページを開けませんでした。</source>
        <translation>Não foi possível abrir a página oficial.</translation>
    </message>
    <message>
        <source>ログフォルダーを開けませんでした。</source>
        <translation>Não foi possível abrir a pasta de logs.</translation>
    </message>
    <message>
        <source>診断情報をクリップボードへコピーしました。</source>
        <translation>Informações de diagnóstico copiadas para a área de transferência.</translation>
    </message>
    <message>
        <source>保存先フォルダを選択</source>
        <translation>Escolher a pasta de destino</translation>
    </message>
    <message>
        <source>書き出すファイル名を指定</source>
        <translation>Escolher o nome do arquivo</translation>
    </message>
    <message>
        <source>キーフレーム</source>
        <translation>Quadros-chave</translation>
    </message>
    <message>
        <source>クリップ範囲</source>
        <translation>Intervalo do clipe</translation>
    </message>
    <message>
        <source>素材範囲</source>
        <translation>Intervalo de origem</translation>
    </message>
    <message>
        <source>表示設定</source>
        <translation>Configurações de exibição</translation>
    </message>
    <message>
        <source>実行環境</source>
        <translation>Ambiente de execução</translation>
    </message>
    <message>
        <source>エンコーダー</source>
        <translation>Codificador</translation>
    </message>
    <message>
        <source>出力キュー</source>
        <translation>Fila de exportação</translation>
    </message>
    <message>
        <source>タイムライン全体</source>
        <translation>Linha do tempo inteira</translation>
    </message>
    <message>
        <source>選択範囲</source>
        <translation>Intervalo marcado</translation>
    </message>
    <message>
        <source>出力形式</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>解像度</source>
        <translation>Resolução</translation>
    </message>
    <message>
        <source>処理速度</source>
        <translation>Velocidade de processamento</translation>
    </message>
    <message>
        <source>レート制御</source>
        <translation>Controle de taxa</translation>
    </message>
    <message>
        <source>画質値</source>
        <translation>Valor de qualidade</translation>
    </message>
    <message>
        <source>映像ビットレート</source>
        <translation>Taxa de bits de vídeo</translation>
    </message>
    <message>
        <source>配布最適化</source>
        <translation>Distribuição</translation>
    </message>
    <message>
        <source>全体書き出し</source>
        <translation>Exportação completa</translation>
    </message>
    <message>
        <source>音声ビットレート</source>
        <translation>Taxa de bits de áudio</translation>
    </message>
    <message>
        <source>音声処理</source>
        <translation>Processamento de áudio</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>Pasta</translation>
    </message>
    <message>
        <source>基本ファイル名</source>
        <translation>Nome base</translation>
    </message>
    <message>
        <source>基準設定</source>
        <translation>Referência</translation>
    </message>
    <message>
        <source>利用可能</source>
        <translation>Disponível</translation>
    </message>
    <message>
        <source>全体とキューは別のボタンから明示的に開始します。</source>
        <translation>Tudo e a fila são iniciados por botões separados.</translation>
    </message>
    <message>
        <source>全体書き出しは基本ファイル名を使用します。キューは _01、_02…を付け、一覧で個別変更できます。</source>
        <translation>A exportação completa usa o nome base. Os trabalhos da fila recebem _01, _02… e podem ser renomeados na lista.</translation>
    </message>
    <message>
        <source>出力形式・解像度・FPS・エンコーダー・画質・音声設定を保存します。保存先とファイル名は含みません。</source>
        <translation>Salva formato, resolução, FPS, codificador, qualidade e áudio. A pasta e o nome do arquivo não são incluídos.</translation>
    </message>
    <message>
        <source>  ※小さいほど高画質</source>
        <translation>  *menor é melhor qualidade</translation>
    </message>
    <message>
        <source>区間長</source>
        <translation>Duração</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>時刻設定</source>
        <translation>Configuração de tempo</translation>
    </message>
    <message>
        <source>レイヤー時刻</source>
        <translation>Tempo da camada</translation>
    </message>
    <message>
        <source>タイムライン終了は開始より後に指定してください。</source>
        <translation>Defina o fim na linha do tempo depois do início.</translation>
    </message>
    <message>
        <source>素材の範囲内で開始・終了位置を指定してください。
素材長: {0} ms</source>
        <translation>Defina início e fim dentro da mídia.
Duração da mídia: {0} ms</translation>
    </message>
    <message>
        <source>四隅が交差する、または面積が小さすぎる形は設定できません。</source>
        <translation>Cantos que se cruzam ou com área pequena demais não podem ser definidos.</translation>
    </message>
    <message>
        <source>フェード時間をクリップ尺内に自動調整しました。</source>
        <translation>As durações de fade foram ajustadas à duração do clipe.</translation>
    </message>
    <message>
        <source>レイヤー設定を変更</source>
        <translation>Alterar configurações da camada</translation>
    </message>
    <message>
        <source>文字色を変更</source>
        <translation>Alterar cor do texto</translation>
    </message>
    <message>
        <source>テキスト背景色</source>
        <translation>Cor de fundo do texto</translation>
    </message>
    <message>
        <source>テキスト背景色を変更</source>
        <translation>Alterar cor de fundo do texto</translation>
    </message>
    <message>
        <source>インターレース解除を変更</source>
        <translation>Alterar desentrelaçamento</translation>
    </message>
    <message>
        <source>インターレース解除を更新しました。プロキシ使用時は準備完了後に再生へ反映します。</source>
        <translation>Desentrelaçamento atualizado. Com proxies, a reprodução mostra quando o proxy estiver pronto.</translation>
    </message>
    <message>
        <source>速度を変更できる動画または音声クリップを選択してください。</source>
        <translation>Selecione um clipe de vídeo ou áudio cuja velocidade possa ser alterada.</translation>
    </message>
    <message>
        <source>{0}クリップの再生速度を{1}倍に変更</source>
        <translation>Alterar a velocidade de {0} clipes para {1}×</translation>
    </message>
    <message>
        <source>{0}クリップを{1}倍へ変更しました。</source>
        <translation>{0} clipes alterados para {1}×.</translation>
    </message>
    <message>
        <source>図形設定を変更</source>
        <translation>Alterar configurações da forma</translation>
    </message>
    <message>
        <source>図形の塗り色</source>
        <translation>Cor de preenchimento da forma</translation>
    </message>
    <message>
        <source>図形の線色</source>
        <translation>Cor do contorno da forma</translation>
    </message>
    <message>
        <source>図形の塗り色を変更</source>
        <translation>Alterar cor de preenchimento da forma</translation>
    </message>
    <message>
        <source>図形の線色を変更</source>
        <translation>Alterar cor do contorno da forma</translation>
    </message>
    <message>
        <source>カラーマット色を変更</source>
        <translation>Alterar cor do fundo de cor</translation>
    </message>
    <message>
        <source>キーフレームを追加できるクリップを選択してください。</source>
        <translation>Selecione um clipe que possa receber um quadro-chave.</translation>
    </message>
    <message>
        <source>キーフレームを削除できるクリップを選択してください。</source>
        <translation>Selecione um clipe cujo quadro-chave possa ser excluído.</translation>
    </message>
    <message>
        <source>選択クリップには音声がありません。</source>
        <translation>O clipe selecionado não tem áudio.</translation>
    </message>
    <message>
        <source>選択クリップには映像キーフレームを追加できません。</source>
        <translation>Não é possível adicionar quadros-chave de vídeo ao clipe selecionado.</translation>
    </message>
    <message>
        <source>現在位置に{0}キーフレームがありません。</source>
        <translation>Não há quadro-chave de {0} na posição atual.</translation>
    </message>
    <message>
        <source>変形</source>
        <translation>transformação</translation>
    </message>
    <message>
        <source>キーフレームを追加／更新</source>
        <translation>Adicionar ou atualizar quadro-chave</translation>
    </message>
    <message>
        <source>キーフレームを削除</source>
        <translation>Excluir quadro-chave</translation>
    </message>
    <message>
        <source>変形キーフレームを削除</source>
        <translation>Excluir quadro-chave de transformação</translation>
    </message>
    <message>
        <source>音量キーフレームを削除</source>
        <translation>Excluir quadro-chave de volume</translation>
    </message>
    <message>
        <source>四隅が交差する変形は適用できません。</source>
        <translation>Uma distorção cujos cantos se cruzam não pode ser aplicada.</translation>
    </message>
    <message>
        <source>クロップモード：黄枠の辺／角をドラッグ。Enterまたはダブルクリックで確定、Escでキャンセル。</source>
        <translation>Modo de corte: arraste as bordas ou os cantos do quadro amarelo. Enter ou clique duplo para confirmar, Esc para cancelar.</translation>
    </message>
    <message>
        <source>クロップを確定しました。</source>
        <translation>Corte aplicado.</translation>
    </message>
    <message>
        <source>クロップをキャンセルしました。</source>
        <translation>Corte cancelado.</translation>
    </message>
    <message>
        <source>レイヤーを移動／サイズ変更</source>
        <translation>Mover/redimensionar camada</translation>
    </message>
    <message>
        <source>キーフレーム位置・サイズを変更</source>
        <translation>Alterar posição e tamanho do quadro-chave</translation>
    </message>
    <message>
        <source>キーフレーム回転を変更</source>
        <translation>Alterar rotação do quadro-chave</translation>
    </message>
    <message>
        <source>レイヤーを回転</source>
        <translation>Girar camada</translation>
    </message>
    <message>
        <source>レイヤーを90度回転</source>
        <translation>Girar camada em 90°</translation>
    </message>
    <message>
        <source>レイヤーの反転を変更</source>
        <translation>Alterar espelhamento da camada</translation>
    </message>
    <message>
        <source>アンカーポイントを変更</source>
        <translation>Alterar ponto de ancoragem</translation>
    </message>
    <message>
        <source>アンカーポイントを中央へ戻す</source>
        <translation>Voltar o ponto de ancoragem ao centro</translation>
    </message>
    <message>
        <source>4点変形を変更</source>
        <translation>Alterar distorção de quatro cantos</translation>
    </message>
    <message>
        <source>4点変形を切替</source>
        <translation>Alternar distorção de quatro cantos</translation>
    </message>
    <message>
        <source>4点変形を数値変更</source>
        <translation>Definir valores da distorção de quatro cantos</translation>
    </message>
    <message>
        <source>4点変形プリセットを適用</source>
        <translation>Aplicar predefinição de distorção de quatro cantos</translation>
    </message>
    <message>
        <source>プレビュー上でクロップ</source>
        <translation>Cortar na pré-visualização</translation>
    </message>
    <message>
        <source>{0}クリップをグループ変形</source>
        <translation>Transformar {0} clipes em grupo</translation>
    </message>
    <message>
        <source>テキストを編集</source>
        <translation>Editar texto</translation>
    </message>
    <message>
        <source>表示するテキストを入力してください。Enterキーで改行できます。</source>
        <translation>Digite o texto a exibir. Pressione Enter para uma nova linha.</translation>
    </message>
    <message>
        <source>Enterキーで改行できます。複数行の場合は、表示枠の高さも自動的に広げます。</source>
        <translation>Pressione Enter para uma nova linha. Com várias linhas, a caixa de texto fica mais alta automaticamente.</translation>
    </message>
    <message>
        <source>新規レイヤー</source>
        <translation>Nova camada</translation>
    </message>
    <message>
        <source>T: 未指定→新規レイヤー</source>
        <translation>T: nenhuma → nova camada</translation>
    </message>
    <message>
        <source>素材は再生ヘッド位置へ追加されます。タイムライン左端の青いT、またはレイヤーの右クリックからターゲットを指定できます。</source>
        <translation>A mídia é adicionada na posição do cursor de reprodução. Escolha o destino com o T azul na borda esquerda da linha do tempo ou clicando com o botão direito em uma camada.</translation>
    </message>
    <message>
        <source>素材名を変更</source>
        <translation>Renomear clipe</translation>
    </message>
    <message>
        <source>素材名</source>
        <translation>Nome do clipe</translation>
    </message>
    <message>
        <source>レイヤー名を変更</source>
        <translation>Renomear camada</translation>
    </message>
    <message>
        <source>レイヤー名</source>
        <translation>Nome da camada</translation>
    </message>
    <message>
        <source>レイヤー追加</source>
        <translation>Adicionar camada</translation>
    </message>
    <message>
        <source>空のレイヤー {0} を追加しました。動画・画像・音声・テキストを配置できます。</source>
        <translation>Camada vazia {0} adicionada. Você pode colocar vídeo, imagens, áudio e texto nela.</translation>
    </message>
    <message>
        <source>素材名を変更（F2）</source>
        <translation>Renomear clipe (F2)</translation>
    </message>
    <message>
        <source>オフライン素材を再リンク…</source>
        <translation>Vincular novamente mídia offline…</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを解除</source>
        <translation>Remover camada de destino</translation>
    </message>
    <message>
        <source>このレイヤーをターゲットに設定</source>
        <translation>Definir esta camada como destino</translation>
    </message>
    <message>
        <source>素材を無効化</source>
        <translation>Desativar clipe</translation>
    </message>
    <message>
        <source>素材を有効化</source>
        <translation>Ativar clipe</translation>
    </message>
    <message>
        <source>素材を削除</source>
        <translation>Excluir clipe</translation>
    </message>
    <message>
        <source>長押し：キューツールを選択</source>
        <translation>Manter pressionado: escolher a ferramenta de fila</translation>
    </message>
    <message>
        <source>形式: {0} / 推定出力: {1} GB / {2}推奨空き: {3} GB / 現在の空き: {4} GB</source>
        <translation>Formato: {0} / Saída estimada: {1} GB / {2}Espaço livre recomendado: {3} GB / Espaço livre atual: {4} GB</translation>
    </message>
    <message>
        <source>音声一時領域: {0} GB / </source>
        <translation>Espaço temporário de áudio: {0} GB / </translation>
    </message>
    <message>
        <source>必要なLGPL／GPL書き出しエンジンを選択できません。</source>
        <translation>Não é possível selecionar o mecanismo de exportação LGPL/GPL necessário.</translation>
    </message>
    <message>
        <source>推定出力と一時ファイルを保存できる空き容量がありません。</source>
        <translation>Não há espaço livre suficiente para a saída estimada e os arquivos temporários.</translation>
    </message>
    <message>
        <source>FFmpegエンジン</source>
        <translation>Mecanismo FFmpeg</translation>
    </message>
    <message>
        <source>SRTを読み込む</source>
        <translation>Importar SRT</translation>
    </message>
    <message>
        <source>テキスト・レイヤー名を検索</source>
        <translation>Pesquisar texto ou nome da camada</translation>
    </message>
    <message>
        <source>テキスト未選択</source>
        <translation>Nenhum texto selecionado</translation>
    </message>
    <message>
        <source>書式をコピー</source>
        <translation>Copiar formatação</translation>
    </message>
    <message>
        <source>選択へ書式を貼り付け</source>
        <translation>Colar formatação na seleção</translation>
    </message>
    <message>
        <source>主選択テキストのフォント・サイズ・文字色・背景・揃えをコピーします。</source>
        <translation>Copia a fonte, o tamanho, a cor do texto, o fundo e o alinhamento do texto principal selecionado.</translation>
    </message>
    <message>
        <source>Ctrl／Shift／Ctrl+Aで選択したテキストへ書式だけを一括適用します。本文・時刻・位置は変更しません。</source>
        <translation>Aplica apenas a formatação a todos os textos selecionados com Ctrl/Shift/Ctrl+A. Conteúdo, tempos e posição não mudam.</translation>
    </message>
    <message>
        <source>書式プリセット</source>
        <translation>Predefinições de formatação</translation>
    </message>
    <message>
        <source>テキストまたは字幕の書式をVelmora全体で再利用します。本文、時刻、位置は保存しません。</source>
        <translation>Reutiliza a formatação de textos ou legendas em todo o Velmora. Conteúdo, tempos e posição não são salvos.</translation>
    </message>
    <message>
        <source>このテキストクリップを一時的に有効／無効にします。</source>
        <translation>Ativa ou desativa temporariamente este clipe de texto.</translation>
    </message>
    <message>
        <source>Ctrl／Shift／Ctrl+Aで複数行を選択できます。内容セルをクリックすると一覧内で直接編集し、フォーカスを外すかCtrl+Enterで確定します。行をダブルクリックすると詳細編集を開きます。</source>
        <translation>Selecione várias linhas com Ctrl/Shift/Ctrl+A. Clique numa célula de conteúdo para editá-la na lista; saia do campo ou pressione Ctrl+Enter para confirmar. Clique duas vezes numa linha para abrir a edição detalhada.</translation>
    </message>
    <message>
        <source>テキストクリップの有効状態を変更</source>
        <translation>Alterar estado ativo do clipe de texto</translation>
    </message>
    <message>
        <source>タイムラインマーカーがありません。</source>
        <translation>Não há marcadores na linha do tempo.</translation>
    </message>
    <message>
        <source>性能計測がOFFのため、引っかかりマーカーを記録できません。</source>
        <translation>A medição de desempenho está desligada; não é possível registrar um marcador de travamento.</translation>
    </message>
    <message>
        <source>引っかかりマーカーを記録しました：{0}</source>
        <translation>Marcador de travamento registrado: {0}</translation>
    </message>
    <message>
        <source>マーカーを追加</source>
        <translation>Adicionar marcador</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>タイムラインマーカーを追加</source>
        <translation>Adicionar marcador da linha do tempo</translation>
    </message>
    <message>
        <source>タイムラインマーカーを削除</source>
        <translation>Excluir marcador da linha do tempo</translation>
    </message>
    <message>
        <source>コピーするクリップを選択してください。</source>
        <translation>Selecione os clipes a copiar.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外してコピーします。</source>
        <translation>Copiando sem os {0} clipes de faixas bloqueadas.</translation>
    </message>
    <message>
        <source>{0}クリップをコピーしました。</source>
        <translation>{0} clipes copiados.</translation>
    </message>
    <message>
        <source>カットするクリップを選択してください。</source>
        <translation>Selecione os clipes a recortar.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外してカットします。</source>
        <translation>Recortando sem os {0} clipes de faixas bloqueadas.</translation>
    </message>
    <message>
        <source>クリップボードへのコピーに失敗したため、カットを中止しました。</source>
        <translation>A cópia para a área de transferência falhou; o recorte foi cancelado.</translation>
    </message>
    <message>
        <source>{0}クリップをカット</source>
        <translation>Recortar {0} clipes</translation>
    </message>
    <message>
        <source>{0}クリップをカットしました。Ctrl+Vで再生ヘッド位置へ貼り付けられます。</source>
        <translation>{0} clipes recortados. Pressione Ctrl+V para colá-los no cursor de reprodução.</translation>
    </message>
    <message>
        <source>クリップを貼り付け</source>
        <translation>Colar clipes</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraクリップがありません。</source>
        <translation>Não há clipes do Velmora para colar.</translation>
    </message>
    <message>
        <source>コピー内容を読み取れませんでした。</source>
        <translation>Não foi possível ler o conteúdo copiado.</translation>
    </message>
    <message>
        <source>素材が見つかりません</source>
        <translation>Mídia não encontrada</translation>
    </message>
    <message>
        <source>次の素材が見つからないため、貼り付けを中止しました。</source>
        <translation>A colagem foi cancelada porque as mídias a seguir não foram encontradas.</translation>
    </message>
    <message>
        <source>ほか {0}件</source>
        <translation>e mais {0}</translation>
    </message>
    <message>
        <source>クリップの生成に失敗したため、貼り付けを取り消しました。</source>
        <translation>A criação dos clipes falhou; a colagem foi desfeita.</translation>
    </message>
    <message>
        <source>{0}クリップを貼り付け</source>
        <translation>Colar {0} clipes</translation>
    </message>
    <message>
        <source>{0}クリップを再生ヘッド位置 {1} に貼り付けました。</source>
        <translation>{0} clipes colados no cursor de reprodução {1}.</translation>
    </message>
    <message>
        <source>テキスト一覧から内容を編集</source>
        <translation>Editar texto na lista de textos</translation>
    </message>
    <message>
        <source>テキスト内容を反映しました。</source>
        <translation>Texto aplicado.</translation>
    </message>
    <message>
        <source>改行できます。Ctrl+Enterで確定、Escでキャンセルします。</source>
        <translation>Quebras de linha permitidas. Ctrl+Enter para confirmar, Esc para cancelar.</translation>
    </message>
    <message>
        <source>一時フォルダを作成できませんでした。</source>
        <translation>Não foi possível criar a pasta temporária.</translation>
    </message>
    <message>
        <source>変更された素材を読み込み直しています。完了後にもう一度書き出してください。</source>
        <translation>As mídias alteradas estão sendo recarregadas. Exporte novamente quando terminar.</translation>
    </message>
    <message>
        <source>選択したエンコーダーを使用できません。</source>
        <translation>Não é possível usar o codificador selecionado.</translation>
    </message>
    <message>
        <source>保存先の空き容量が512MB未満です。</source>
        <translation>O destino tem menos de 512 MB livres.</translation>
    </message>
    <message>
        <source>タイムライン上でレイヤー順を変更</source>
        <translation>Alterar a ordem das camadas na linha do tempo</translation>
    </message>
    <message>
        <source>音声波形の自動同期は安定性確認のため一時停止中です。プレビューのドリフト補正は継続しています。</source>
        <translation>A sincronização automática por forma de onda de áudio está pausada enquanto a estabilidade é verificada. A correção de desvio da pré-visualização continua.</translation>
    </message>
    <message>
        <source>シーケンスの解像度</source>
        <translation>Resolução da sequência</translation>
    </message>
    <message>
        <source>ビットレート指定</source>
        <translation>Definir taxa de bits</translation>
    </message>
    <message>
        <source>画質指定</source>
        <translation>Definir qualidade</translation>
    </message>
    <message>
        <source>画質優先</source>
        <translation>Prioridade à qualidade</translation>
    </message>
    <message>
        <source>速度優先（推奨）</source>
        <translation>Prioridade à velocidade (recomendado)</translation>
    </message>
    <message>
        <source>fps不明</source>
        <translation>fps desconhecido</translation>
    </message>
    <message>
        <source>音声あり</source>
        <translation>Com áudio</translation>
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
        <translation>A leitura da mídia online não terminou por enquanto; nova verificação em {0} ms ({1}/{2}).</translation>
    </message>
    <message>
        <source>素材情報のバックグラウンド更新を省略しました: {0}</source>
        <translation>A atualização em segundo plano das informações da mídia foi ignorada: {0}</translation>
    </message>
    <message>
        <source>サムネイル生成を省略: {0}</source>
        <translation>Miniatura ignorada: {0}</translation>
    </message>
    <message>
        <source>音声波形を生成しています：</source>
        <translation>Gerando a forma de onda do áudio: </translation>
    </message>
    <message>
        <source>時間固定方式で音声波形を更新しました。</source>
        <translation>A forma de onda do áudio foi atualizada em uma grade de tempo fixa.</translation>
    </message>
    <message>
        <source>波形生成を省略: {0}</source>
        <translation>Forma de onda ignorada: {0}</translation>
    </message>
    <message>
        <source>SubRip字幕 (*.srt)</source>
        <translation>Legendas SubRip (*.srt)</translation>
    </message>
    <message>
        <source>SRT字幕を読み込み</source>
        <translation>Importar legendas SRT</translation>
    </message>
    <message>
        <source>SRT読み込みエラー</source>
        <translation>Erro ao importar SRT</translation>
    </message>
    <message>
        <source>SRT読み込み</source>
        <translation>Importação SRT</translation>
    </message>
    <message>
        <source>有効な字幕を読み取れませんでした。</source>
        <translation>Nenhuma legenda válida pôde ser lida.</translation>
    </message>
    <message>
        <source>シーケンス範囲内に配置できる字幕がありませんでした。</source>
        <translation>Nenhuma legenda pôde ser colocada dentro da sequência.</translation>
    </message>
    <message>
        <source>SRTファイルが大きすぎるため読み込めません（{0} MiB、上限 {1} MiB）。</source>
        <translation>O arquivo SRT é grande demais para importar ({0} MiB, limite {1} MiB).</translation>
    </message>
    <message>
        <source>字幕が多すぎるため読み込めません（{0}件。上限は{1}件）。</source>
        <translation>Há legendas demais para importar ({0}; o limite é {1}).</translation>
    </message>
    <message>
        <source>SRT字幕を{0}件読み込みました。</source>
        <translation>{0} legendas SRT importadas.</translation>
    </message>
    <message>
        <source> シーケンス末尾を超える{0}件は省略または短縮しました。</source>
        <translation> {0} que passavam do fim da sequência foram omitidas ou encurtadas.</translation>
    </message>
    <message>
        <source>SRT字幕を読み込み（{0}件）</source>
        <translation>Importar legendas SRT ({0})</translation>
    </message>
    <message>
        <source>字幕</source>
        <translation>Legendas</translation>
    </message>
    <message>
        <source>リップル削除</source>
        <translation>Exclusão em cascata</translation>
    </message>
    <message>
        <source>削除できる空白区間がありません。</source>
        <translation>Não há trecho vazio que possa ser removido.</translation>
    </message>
    <message>
        <source>空白 {0} を全レイヤーから詰めると、ほかのレイヤーのクリップ {1}件が短くなるか、分割または削除されます。
よろしいですか？</source>
        <translation>Fechar o espaço de {0} em todas as camadas encurta, divide ou exclui {1} clipes de outras camadas.
Continuar?</translation>
    </message>
    <message>
        <source>クリップの生成に失敗したため、リップル削除を取り消しました。</source>
        <translation>Não foi possível criar um clipe, então a exclusão em cascata foi desfeita.</translation>
    </message>
    <message>
        <source>ロック中のレイヤーが移動対象になるため、空白のリップル削除を中止しました。</source>
        <translation>Uma camada bloqueada seria movida, então a exclusão em cascata do espaço foi interrompida.</translation>
    </message>
    <message>
        <source>空白をリップル削除</source>
        <translation>Excluir espaço em cascata</translation>
    </message>
    <message>
        <source>リップル削除：{0} を全レイヤーから詰めました{1}。</source>
        <translation>Exclusão em cascata: {0} fechado em todas as camadas{1}.</translation>
    </message>
    <message>
        <source>／マーカー {0}件を追従</source>
        <translation> / {0} marcadores acompanharam</translation>
    </message>
    <message>
        <source>クリップ選択からのリップル削除は一時停止中です。空白上を右クリックしてください。</source>
        <translation>A exclusão em cascata a partir da seleção de clipes está pausada. Clique com o botão direito em um espaço vazio.</translation>
    </message>
    <message>
        <source>クリップのリップル削除は一時停止中です。空白部分を右クリックして「空白をリップル削除」を使用してください。</source>
        <translation>A exclusão em cascata de clipes está pausada. Clique com o botão direito em um espaço vazio e use “Excluir espaço em cascata”.</translation>
    </message>
    <message>
        <source>自動・</source>
        <translation>Auto · </translation>
    </message>
    <message>
        <source>プレビュー音声同期：{0}高精度 {1}/4クリップ</source>
        <translation>Sincronização de áudio da prévia: {0}alta precisão {1}/4 clipes</translation>
    </message>
    <message>
        <source>プレビュー音声同期：{0}標準</source>
        <translation>Sincronização de áudio da prévia: {0}padrão</translation>
    </message>
    <message>
        <source>プレビュー音声同期：待機中（有効音声1本）</source>
        <translation>Sincronização de áudio da prévia: aguardando (um clipe audível)</translation>
    </message>
    <message>
        <source>プレビュー音声同期：待機中（同一音声を検出していません）</source>
        <translation>Sincronização de áudio da prévia: aguardando (nenhum áudio igual detectado)</translation>
    </message>
    <message>
        <source>プレビュー音声同期：オフ</source>
        <translation>Sincronização de áudio da prévia: desativada</translation>
    </message>
    <message>
        <source>音量を数値変更</source>
        <translation>Alterar valor do volume</translation>
    </message>
    <message>
        <source>{0}クリップの音量を{1} dBに変更</source>
        <translation>Alterar o volume de {0} clipes para {1} dB</translation>
    </message>
    <message>
        <source>基本変形をドラッグ変更</source>
        <translation>Arrastar transformação básica</translation>
    </message>
    <message>
        <source>クロップをドラッグ変更</source>
        <translation>Arrastar recorte</translation>
    </message>
    <message>
        <source>4点変形をドラッグ変更</source>
        <translation>Arrastar distorção de quatro pontos</translation>
    </message>
    <message>
        <source>音量をドラッグ変更</source>
        <translation>Arrastar volume</translation>
    </message>
    <message>
        <source>フェードをドラッグ変更</source>
        <translation>Arrastar fades</translation>
    </message>
    <message>
        <source>図形の線幅・角丸をドラッグ変更</source>
        <translation>Arrastar espessura do traço e raio do canto da forma</translation>
    </message>
    <message>
        <source>エフェクト値をドラッグ変更</source>
        <translation>Arrastar valor de efeito</translation>
    </message>
    <message>
        <source>四隅が交差する値は適用せず、直前の有効な4点変形へ戻しました。</source>
        <translation>Cantos que se cruzam não foram aplicados; a última distorção de quatro pontos válida foi restaurada.</translation>
    </message>
    <message>
        <source>更新情報のアドレスには https のURLを使用してください。</source>
        <translation>Use um endereço https para as informações de atualização.</translation>
    </message>
    <message>
        <source>配布ページURLが不正です。</source>
        <translation>A URL da página de download é inválida.</translation>
    </message>
    <message>
        <source>更新マニフェストが大きすぎます。</source>
        <translation>O manifesto de atualização é grande demais.</translation>
    </message>
    <message>
        <source>更新マニフェストURLが設定されていません。</source>
        <translation>Nenhuma URL de manifesto de atualização foi definida.</translation>
    </message>
    <message>
        <source>更新マニフェストのルートがオブジェクトではありません。</source>
        <translation>A raiz do manifesto de atualização não é um objeto.</translation>
    </message>
    <message>
        <source>schemaまたはversion_codeが不正です。</source>
        <translation>schema ou version_code é inválido.</translation>
    </message>
    <message>
        <source>未対応の更新マニフェストschemaです: </source>
        <translation>schema de manifesto de atualização não suportado: </translation>
    </message>
    <message>
        <source>version_codeは1以上である必要があります。</source>
        <translation>version_code deve ser 1 ou maior.</translation>
    </message>
    <message>
        <source>更新確認の設定</source>
        <translation>Configurações da verificação de atualizações</translation>
    </message>
    <message>
        <source>更新情報のアドレス（https:// で始まるURL、またはファイルのパス）:</source>
        <translation>Endereço das informações de atualização (URL https:// ou caminho de arquivo):</translation>
    </message>
    <message>
        <source>ダウンロードページのアドレス（省略可）:</source>
        <translation>Endereço da página de download (opcional):</translation>
    </message>
    <message>
        <source>更新確認の設定を保存しました。</source>
        <translation>Configurações da verificação de atualizações salvas.</translation>
    </message>
    <message>
        <source>自動更新確認を無効化しました。</source>
        <translation>Verificação automática de atualizações desativada.</translation>
    </message>
    <message>
        <source>更新を確認</source>
        <translation>Verificar atualizações</translation>
    </message>
    <message>
        <source>このVelmoraには更新の確認先が設定されていません。
確認先のアドレスをお持ちの場合は、ヘルプ → 更新確認の設定… から登録してください。</source>
        <translation>Esta cópia do Velmora não tem uma origem de atualizações.
Se você tiver um endereço de atualizações, informe-o em Ajuda → Configurações de verificação de atualizações….</translation>
    </message>
    <message>
        <source>更新を確認中です…</source>
        <translation>A verificação de atualizações já está em andamento…</translation>
    </message>
    <message>
        <source>更新を確認しています…</source>
        <translation>Verificando atualizações…</translation>
    </message>
    <message>
        <source>現在のバージョンが最新です。</source>
        <translation>Você está usando a versão mais recente.</translation>
    </message>
    <message>
        <source>Velmoraは最新です。</source>
        <translation>O Velmora está atualizado.</translation>
    </message>
    <message>
        <source>Velmoraの更新</source>
        <translation>Atualização do Velmora</translation>
    </message>
    <message>
        <source>新しいバージョン {0} を利用できます。</source>
        <translation>Uma nova versão {0} está disponível.</translation>
    </message>
    <message>
        <source>配布ページで更新内容を確認してください。</source>
        <translation>Veja as novidades na página de download.</translation>
    </message>
    <message>
        <source>配布ページを開く</source>
        <translation>Abrir a página de download</translation>
    </message>
    <message>
        <source>更新確認エラー</source>
        <translation>Erro na verificação de atualizações</translation>
    </message>
    <message>
        <source>更新情報を取得できませんでした。</source>
        <translation>Não foi possível obter as informações de atualização.</translation>
    </message>
    <message>
        <source>更新確認を省略しました: {0}</source>
        <translation>Verificação de atualizações ignorada: {0}</translation>
    </message>
    <message>
        <source>Velmoraで開く</source>
        <translation>Abrir com o Velmora</translation>
    </message>
    <message>
        <source>ファイル関連付けに失敗しました。
{0}</source>
        <translation>Não foi possível associar o tipo de arquivo.
{0}</translation>
    </message>
    <message>
        <source>ファイル関連付けの解除に失敗しました。
{0}</source>
        <translation>Não foi possível remover a associação de arquivos.
{0}</translation>
    </message>
    <message>
        <source>.velprjをVelmoraへ関連付けました。</source>
        <translation>.velprj agora está associado ao Velmora.</translation>
    </message>
    <message>
        <source>.velprjのVelmora関連付けを解除しました。</source>
        <translation>A associação de .velprj com o Velmora foi removida.</translation>
    </message>
    <message>
        <source>プロジェクトファイルの関連付け</source>
        <translation>Associação de arquivos de projeto</translation>
    </message>
    <message>
        <source>.velprjファイルをダブルクリックでVelmoraから開けるようにしますか？

管理者権限は不要で、現在のWindowsユーザーにだけ登録されます。</source>
        <translation>Abrir arquivos .velprj no Velmora com um clique duplo?

Não são necessários direitos de administrador; o registro vale apenas para o usuário atual.</translation>
    </message>
    <message>
        <source>確認版ではファイル関連付けを変更しません。</source>
        <translation>Uma versão de avaliação não altera as associações de arquivos.</translation>
    </message>
    <message>
        <source>ストレージ整理</source>
        <translation>Limpeza de armazenamento</translation>
    </message>
    <message>
        <source>ストレージの確認または整理を実行しています。</source>
        <translation>O armazenamento já está sendo verificado ou limpo.</translation>
    </message>
    <message>
        <source>ストレージ情報を確認できませんでした。</source>
        <translation>Não foi possível obter as informações de armazenamento.</translation>
    </message>
    <message>
        <source>不要データを安全に整理しています…</source>
        <translation>Limpando com segurança os dados desnecessários…</translation>
    </message>
    <message>
        <source>ストレージ使用量を確認しています…</source>
        <translation>Verificando o uso de armazenamento…</translation>
    </message>
    <message>
        <source>波形キャッシュ</source>
        <translation>Cache de formas de onda</translation>
    </message>
    <message>
        <source>一時キャッシュ</source>
        <translation>Cache temporário</translation>
    </message>
    <message>
        <source>セッションログ</source>
        <translation>Logs de sessão</translation>
    </message>
    <message>
        <source>{0}：{1}（{2}ファイル）{3}</source>
        <translation>{0}: {1} ({2} arquivos){3}</translation>
    </message>
    <message>
        <source>（一部を確認できませんでした）</source>
        <translation> (alguns itens não puderam ser verificados)</translation>
    </message>
    <message>
        <source>ストレージ使用量と整理</source>
        <translation>Uso e limpeza do armazenamento</translation>
    </message>
    <message>
        <source>Velmoraが使用している一時データの容量です。</source>
        <translation>Este é o espaço ocupado pelos dados temporários do Velmora.</translation>
    </message>
    <message>
        <source>整理すると、波形キャッシュと終了済みセッションの一時データを削除し、</source>
        <translation>A limpeza exclui o cache de formas de onda e os dados temporários das sessões encerradas, </translation>
    </message>
    <message>
        <source>ログは現在の回と直近10回分を残します。素材、プロジェクト、書き出したファイルは削除しません。</source>
        <translation>e mantém os logs desta execução e das 10 anteriores. Mídias, projetos e arquivos exportados nunca são excluídos.</translation>
    </message>
    <message>
        <source>不要データを整理</source>
        <translation>Limpar dados desnecessários</translation>
    </message>
    <message>
        <source>ストレージ使用量を確認しました。</source>
        <translation>Uso de armazenamento verificado.</translation>
    </message>
    <message>
        <source>{0}の不要データを整理しました。</source>
        <translation>{0} de dados desnecessários foram limpos.</translation>
    </message>
    <message>
        <source>削除できなかった項目があります。使用中の項目は次回以降に整理できます。</source>
        <translation>Alguns itens não puderam ser excluídos. Itens em uso podem ser limpos em uma próxima execução.</translation>
    </message>
    <message>
        <source>必要になったキャッシュは自動で作り直されます。</source>
        <translation>Os caches são recriados automaticamente quando necessário.</translation>
    </message>
    <message>
        <source>ストレージの整理が完了しました。</source>
        <translation>Limpeza de armazenamento concluída.</translation>
    </message>
    <message>
        <source>ストレージの確認または整理を完了できませんでした。素材やプロジェクトには影響ありません。</source>
        <translation>Não foi possível concluir a verificação ou limpeza do armazenamento. Mídias e projetos não são afetados.</translation>
    </message>
    <message>
        <source>現在フレームを保存</source>
        <translation>Salvar quadro atual</translation>
    </message>
    <message>
        <source>PNG画像</source>
        <translation>Imagem PNG</translation>
    </message>
    <message>
        <source>JPEG画像</source>
        <translation>Imagem JPEG</translation>
    </message>
    <message>
        <source>先に素材を読み込んでください。</source>
        <translation>Carregue a mídia primeiro.</translation>
    </message>
    <message>
        <source>現在フレームを保存できません</source>
        <translation>Não é possível salvar o quadro atual</translation>
    </message>
    <message>
        <source>素材の確認が完了するまで現在フレームを保存できません。</source>
        <translation>O quadro atual só pode ser salvo após a verificação da mídia.</translation>
    </message>
    <message>
        <source>現在フレームを合成しています…</source>
        <translation>Compondo o quadro atual…</translation>
    </message>
    <message>
        <source>現在フレームを保存しました: </source>
        <translation>Quadro atual salvo: </translation>
    </message>
    <message>
        <source>現在フレームの保存に失敗</source>
        <translation>Falha ao salvar o quadro atual</translation>
    </message>
    <message>
        <source>現在フレームの保存に失敗しました。</source>
        <translation>Não foi possível salvar o quadro atual.</translation>
    </message>
    <message>
        <source>FFmpegが画像用フレームを生成できませんでした。</source>
        <translation>O FFmpeg não conseguiu gerar o quadro para a imagem.</translation>
    </message>
    <message>
        <source>画像ファイルを保存できませんでした。</source>
        <translation>Não foi possível salvar o arquivo de imagem.</translation>
    </message>
    <message>
        <source>バックアップファイルが大きすぎます。</source>
        <translation>O arquivo de backup é grande demais.</translation>
    </message>
    <message>
        <source>使用できない数値です: {0}</source>
        <translation>Número inutilizável: {0}</translation>
    </message>
    <message>
        <source>Velmoraのユーザープリセットバックアップではありません。</source>
        <translation>Não é um backup de predefinições de usuário do Velmora.</translation>
    </message>
    <message>
        <source>バックアップ内のプリセット件数が上限を超えています。</source>
        <translation>O backup contém mais predefinições do que o permitido.</translation>
    </message>
    <message>
        <source>バックアップ内に壊れたプリセットがあります。</source>
        <translation>O backup contém uma predefinição danificada.</translation>
    </message>
    <message>
        <source>保存できるプリセット件数の上限を超えています。</source>
        <translation>Há mais predefinições salvas do que o permitido.</translation>
    </message>
    <message>
        <source>壊れたユーザープリセットがあるためバックアップできません。</source>
        <translation>Uma predefinição de usuário danificada impede o backup.</translation>
    </message>
    <message>
        <source>別名のプリセットを作成できませんでした。</source>
        <translation>Não foi possível criar a predefinição com outro nome.</translation>
    </message>
    <message>
        <source>読み込み後のプリセット件数が100件を超えます。</source>
        <translation>Após a importação haveria mais de 100 predefinições.</translation>
    </message>
    <message>
        <source>UTF-8として読めない文字があります。</source>
        <translation>O arquivo contém caracteres UTF-8 inválidos.</translation>
    </message>
    <message>
        <source>使用できない数値が含まれています。</source>
        <translation>Os dados contêm um número inutilizável.</translation>
    </message>
    <message>
        <source>ユーザープリセットのバックアップを書き出す</source>
        <translation>Exportar backup de predefinições de usuário</translation>
    </message>
    <message>
        <source>ユーザープリセットのバックアップを読み込む</source>
        <translation>Importar backup de predefinições de usuário</translation>
    </message>
    <message>
        <source>ユーザープリセットを読み込む</source>
        <translation>Importar predefinições de usuário</translation>
    </message>
    <message>
        <source>同じ名前のプリセットが{0}件あります。</source>
        <translation>Já existem {0} predefinições com o mesmo nome.</translation>
    </message>
    <message>
        <source>スキップ（推奨）</source>
        <translation>Ignorar (recomendado)</translation>
    </message>
    <message>
        <source>既存プリセットを上書き</source>
        <translation>Substituir predefinições existentes</translation>
    </message>
    <message>
        <source>別名で追加</source>
        <translation>Adicionar com outro nome</translation>
    </message>
    <message>
        <source>バックアップを書き出せませんでした。</source>
        <translation>Não foi possível exportar o backup.</translation>
    </message>
    <message>
        <source>バックアップを書き出しました。</source>
        <translation>O backup foi exportado.</translation>
    </message>
    <message>
        <source>バックアップを読み込めませんでした。</source>
        <translation>Não foi possível ler o backup.</translation>
    </message>
    <message>
        <source>バックアップを反映できませんでした。設定は変更していません。</source>
        <translation>Não foi possível aplicar o backup. As configurações não foram alteradas.</translation>
    </message>
    <message>
        <source>バックアップを読み込みました。</source>
        <translation>O backup foi importado.</translation>
    </message>
    <message>
        <source>追加: {0}件</source>
        <translation>Adicionadas: {0}</translation>
    </message>
    <message>
        <source>上書き: {1}件</source>
        <translation>Substituídas: {1}</translation>
    </message>
    <message>
        <source>別名: {2}件</source>
        <translation>Com outro nome: {2}</translation>
    </message>
    <message>
        <source>スキップ: {3}件</source>
        <translation>Ignoradas: {3}</translation>
    </message>
    <message>
        <source>書式をコピーするテキストクリップを選択してください。</source>
        <translation>Selecione um clipe de texto para copiar o estilo.</translation>
    </message>
    <message>
        <source>「{0}」のテキスト書式をコピーしました。</source>
        <translation>Estilo de texto de “{0}” copiado.</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraテキスト書式がありません。</source>
        <translation>Não há estilo de texto do Velmora para colar.</translation>
    </message>
    <message>
        <source>書式の貼り付け先テキストを選択してください。</source>
        <translation>Selecione os textos onde colar o estilo.</translation>
    </message>
    <message>
        <source>選択テキストの書式はすでに同じです。</source>
        <translation>Os textos selecionados já têm este estilo.</translation>
    </message>
    <message>
        <source>{0}テキストクリップへ書式を貼り付け</source>
        <translation>Colar estilo em {0} clipes de texto</translation>
    </message>
    <message>
        <source>（ロック中{0}件を除外）</source>
        <translation> ({0} bloqueados ignorados)</translation>
    </message>
    <message>
        <source>{0}件のテキストへ{1}を適用しました。{2}</source>
        <translation>{1} aplicado a {0} textos.{2}</translation>
    </message>
    <message>
        <source>書式</source>
        <translation>o estilo</translation>
    </message>
    <message>
        <source>テキスト {0}件選択</source>
        <translation>{0} textos selecionados</translation>
    </message>
    <message>
        <source>テキスト書式プリセット</source>
        <translation>Predefinições de estilo de texto</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを保存</source>
        <translation>Salvar predefinição de estilo de texto</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを上書き</source>
        <translation>Substituir predefinição de estilo de texto</translation>
    </message>
    <message>
        <source>「{0}」を現在の書式で上書きしますか？</source>
        <translation>Substituir “{0}” pelo estilo atual?</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを削除</source>
        <translation>Excluir predefinição de estilo de texto</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を保存しました。</source>
        <translation>Predefinição de estilo de texto “{0}” salva.</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を削除しました。</source>
        <translation>Predefinição de estilo de texto “{0}” excluída.</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を適用</source>
        <translation>Aplicar predefinição de estilo de texto “{0}”</translation>
    </message>
    <message>
        <source>書式プリセット「{0}」</source>
        <translation>a predefinição de estilo “{0}”</translation>
    </message>
    <message>
        <source>書式プリセットにするテキストを選択してください。</source>
        <translation>Selecione um texto para criar a predefinição de estilo.</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を省略しました: {0}</source>
        <translation>Imagem estática em alta resolução na pausa ignorada: {0}</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を無効にしました。</source>
        <translation>Imagens estáticas em alta resolução na pausa desativadas.</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を有効にしました。</source>
        <translation>Imagens estáticas em alta resolução na pausa ativadas.</translation>
    </message>
    <message>
        <source>プロキシ用エンコーダーの実機確認を待っています。</source>
        <translation>Aguardando a verificação do codificador para proxies.</translation>
    </message>
    <message>
        <source>プロキシ生成を省略し元素材でプレビューします: {0}</source>
        <translation>Proxy ignorado; prévia a partir do original: {0}</translation>
    </message>
    <message>
        <source>プレビュープロキシを準備中: </source>
        <translation>Preparando proxy de prévia: </translation>
    </message>
    <message>
        <source>（編集・書き出しは継続できます）</source>
        <translation> (você pode continuar editando e exportando)</translation>
    </message>
    <message>
        <source>プレビュープロキシ生成中 </source>
        <translation>Criando proxy de prévia </translation>
    </message>
    <message>
        <source>プレビュープロキシの準備が完了しました。停止時に安全に切り替えます。</source>
        <translation>Proxy de prévia pronto. Será usado ao parar a reprodução.</translation>
    </message>
    <message>
        <source>プレビュープロキシの準備が完了しました。書き出しには元素材を使用します。</source>
        <translation>Proxy de prévia pronto. A exportação sempre usa o original.</translation>
    </message>
    <message>
        <source>再生を優先するため、プロキシ生成を一時停止しました。停止後に続きから再開します。</source>
        <translation>Criação de proxy pausada para a reprodução. Continua ao parar.</translation>
    </message>
    <message>
        <source>再生を優先するため、プロキシ生成を停止しました。停止後に再開します。</source>
        <translation>Criação de proxy interrompida para a reprodução. Recomeça ao parar.</translation>
    </message>
    <message>
        <source>プレビュープロキシ生成を続きから再開しました。</source>
        <translation>A criação do proxy de prévia continua.</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に停止しています。操作は継続できます。</source>
        <translation>Parando o trabalho em segundo plano. Você pode continuar.</translation>
    </message>
    <message>
        <source>Ken Burns</source>
        <translation>Efeito Ken Burns</translation>
    </message>
    <message>
        <source>クリップが短すぎるためモーションを設定できません。</source>
        <translation>O clipe é curto demais para movimento.</translation>
    </message>
    <message>
        <source>既存の位置・サイズ・不透明度・回転キーフレームをプリセットで置き換えますか？</source>
        <translation>Substituir os quadros-chave de posição, tamanho, opacidade e rotação pela predefinição?</translation>
    </message>
    <message>
        <source>Ken Burnsプリセットを適用</source>
        <translation>Aplicar predefinição Ken Burns</translation>
    </message>
    <message>
        <source>レイヤーをキャンバスにフィット</source>
        <translation>Ajustar camada à tela</translation>
    </message>
    <message>
        <source>書き出しプリセット</source>
        <translation>Predefinição de exportação</translation>
    </message>
    <message>
        <source>書き出しプリセットを保存</source>
        <translation>Salvar predefinição de exportação</translation>
    </message>
    <message>
        <source>書き出しプリセットを上書き</source>
        <translation>Substituir predefinição de exportação</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を保存しました。</source>
        <translation>Predefinição de exportação "{0}" salva.</translation>
    </message>
    <message>
        <source>書き出しプリセットを削除</source>
        <translation>Excluir predefinição de exportação</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を削除しました。</source>
        <translation>Predefinição de exportação "{0}" excluída.</translation>
    </message>
    <message>
        <source>書き出し形式を使用できません</source>
        <translation>Formato de exportação indisponível</translation>
    </message>
    <message>
        <source>このプリセットは「{0}」を使用します。</source>
        <translation>Esta predefinição usa "{0}".</translation>
    </message>
    <message>
        <source>設定値とプリセットは保持されていますが、必要なFFmpeg実処理試験に合格するまで新しいプロジェクトへは適用しません。</source>
        <translation>Os valores e a predefinição são mantidos, mas só serão aplicados após o teste de processamento do FFmpeg necessário.</translation>
    </message>
    <message>
        <source>エンコーダーを使用できません</source>
        <translation>Codificador indisponível</translation>
    </message>
    <message>
        <source>設定値とプリセットは保持されていますが、このPCで実処理試験に合格するまで適用しません。</source>
        <translation>Os valores e a predefinição são mantidos, mas só serão aplicados após o teste de processamento neste PC.</translation>
    </message>
    <message>
        <source>ユーザープリセット「{0}」</source>
        <translation>Predefinição do usuário "{0}"</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を適用しました。</source>
        <translation>Predefinição de exportação "{0}" aplicada.</translation>
    </message>
    <message>
        <source>（時間内に終わらなかった確認は後でやり直します）</source>
        <translation> (as verificações que não terminaram a tempo serão repetidas)</translation>
    </message>
    <message>
        <source>（時間内に終わらなかった確認をやり直し中）</source>
        <translation> (repetindo as verificações que não terminaram a tempo)</translation>
    </message>
    <message>
        <source>{0}の確認は時間内に終わりませんでした（{1}秒で打ち切り）。重い処理が終わってから、もう一度お試しください。</source>
        <translation>A verificação de {0} não pôde terminar: o tempo se esgotou após {1} s. Tente novamente quando o processamento pesado terminar.</translation>
    </message>
    <message>
        <source>{0}の確認に失敗しました: {1}</source>
        <translation>A verificação de {0} falhou: {1}</translation>
    </message>
    <message>
        <source>FFmpegの基本動作</source>
        <translation>o funcionamento básico do FFmpeg</translation>
    </message>
    <message>
        <source>時間内に終わらなかったFFmpegの確認をやり直しています。終わりしだい書き出しを続けます。</source>
        <translation>Repetindo as verificações do FFmpeg que não terminaram a tempo. A exportação continuará assim que terminarem.</translation>
    </message>
    <message>
        <source>時間内に終わらなかったFFmpegの確認をやり直しています。しばらくお待ちください。</source>
        <translation>Repetindo as verificações do FFmpeg que não terminaram a tempo. Aguarde um momento.</translation>
    </message>
    <message>
        <source>FFmpegの確認をやり直しました。</source>
        <translation>As verificações do FFmpeg foram repetidas.</translation>
    </message>
    <message>
        <source>FFmpegの機能を実機確認中です。終わりしだい書き出しを続けます。</source>
        <translation>Verificando os recursos do FFmpeg neste computador. A exportação continuará assim que a verificação terminar.</translation>
    </message>
</context>
</TS>
