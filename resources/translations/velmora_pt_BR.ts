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
</context>
</TS>
