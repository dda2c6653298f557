<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="ja_JP">
<context>
    <name>Velmora</name>
    <message>
        <source>自動（システムの表示言語）</source>
        <translation>자동(시스템 표시 언어)</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>실행 취소</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>다시 실행</translation>
    </message>
    <message>
        <source>言語設定</source>
        <translation>언어 설정</translation>
    </message>
    <message>
        <source>選択した言語を保存できませんでした。</source>
        <translation>선택한 언어를 저장하지 못했습니다.</translation>
    </message>
    <message>
        <source>言語設定を保存しました。
変更はVelmoraを次回起動したときに反映されます。</source>
        <translation>언어 설정을 저장했습니다.
변경 사항은 다음에 Velmora를 시작할 때 적용됩니다.</translation>
    </message>
    <message>
        <source>待機中</source>
        <translation>대기 중</translation>
    </message>
    <message>
        <source>待機</source>
        <translation>대기</translation>
    </message>
    <message>
        <source>準備中</source>
        <translation>준비 중</translation>
    </message>
    <message>
        <source>書き出し中 {0}%</source>
        <translation>내보내는 중 {0}%</translation>
    </message>
    <message>
        <source>検証中</source>
        <translation>검증 중</translation>
    </message>
    <message>
        <source>完了</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>失敗</source>
        <translation>실패</translation>
    </message>
    <message>
        <source>キャンセル済み</source>
        <translation>취소됨</translation>
    </message>
    <message>
        <source>範囲エラー</source>
        <translation>범위 오류</translation>
    </message>
    <message>
        <source>素材確認エラー</source>
        <translation>소재 확인 오류</translation>
    </message>
    <message>
        <source>エンジンエラー</source>
        <translation>엔진 오류</translation>
    </message>
    <message>
        <source>設定エラー</source>
        <translation>설정 오류</translation>
    </message>
    <message>
        <source>0件 / hit 0%</source>
        <translation>0개 / 적중 0%</translation>
    </message>
    <message>
        <source>{0}件 / hit {1}%</source>
        <translation>{0}개 / 적중 {1}%</translation>
    </message>
    <message>
        <source>2秒ごとの軽量計測です。CPUはPC全体換算、RAMはこのアプリの常駐メモリ、Tickは50ms再生更新の平均/95%点です。</source>
        <translation>2초마다 가볍게 측정합니다. CPU는 PC 전체 기준, RAM은 이 앱의 상주 메모리, Tick은 50ms 재생 갱신의 평균/95% 지점입니다.</translation>
    </message>
    <message>
        <source>2秒計測+体感計測</source>
        <translation>2초 측정+체감 측정</translation>
    </message>
    <message>
        <source>
CPUはPC全体換算。Tickは平均/95%点。性能計測は再生処理を変更しません。</source>
        <translation>
CPU는 PC 전체 기준입니다. Tick은 평균/95% 지점입니다. 성능 측정은 재생 처리를 바꾸지 않습니다.</translation>
    </message>
    <message>
        <source>QSVはSW / その他HW+退避</source>
        <translation>QSV는 SW / 기타 HW+대체</translation>
    </message>
    <message>
        <source>v9.6互換比較</source>
        <translation>v9.6 호환 비교</translation>
    </message>
    <message>
        <source>v9.9互換全走査</source>
        <translation>v9.9 호환 전체 검사</translation>
    </message>
    <message>
        <source>{0}x{1} / {2}fps / GOP約1秒</source>
        <translation>{0}x{1} / {2}fps / GOP 약 1초</translation>
    </message>
    <message>
        <source>{0}秒</source>
        <translation>{0}초</translation>
    </message>
    <message>
        <source>アクティブ窓</source>
        <translation>활성 창</translation>
    </message>
    <message>
        <source>ソフトウェア</source>
        <translation>소프트웨어</translation>
    </message>
    <message>
        <source>バージョン: {0} | プレビュー描画: {1} | プロキシ: {2} | 先読み: {3} | 再生処理: {4} | QML同期: {5} | </source>
        <translation>버전: {0} | 미리보기 렌더링: {1} | 프록시: {2} | 미리 읽기: {3} | 재생 처리: {4} | QML 동기화: {5} | </translation>
    </message>
    <message>
        <source>タイムライン: {6} | 性能計測: {7} | 書き出しデコード: {8}</source>
        <translation>타임라인: {6} | 성능 측정: {7} | 내보내기 디코딩: {8}</translation>
    </message>
    <message>
        <source>仮想化</source>
        <translation>가상화</translation>
    </message>
    <message>
        <source>元動画</source>
        <translation>원본 동영상</translation>
    </message>
    <message>
        <source>全クリップ比較</source>
        <translation>전체 클립 비교</translation>
    </message>
    <message>
        <source>差分通知</source>
        <translation>차이 알림</translation>
    </message>
    <message>
        <source>性能計測: OFF</source>
        <translation>성능 측정: 끔</translation>
    </message>
    <message>
        <source>性能計測: 準備中</source>
        <translation>성능 측정: 준비 중</translation>
    </message>
    <message>
        <source>未取得</source>
        <translation>미취득</translation>
    </message>
    <message>
        <source>無効</source>
        <translation>사용 안 함</translation>
    </message>
    <message>
        <source>履歴またはプロジェクトの復元中は編集できません。処理完了後に再度お試しください。</source>
        <translation>기록 또는 프로젝트를 복원하는 중에는 편집할 수 없습니다. 처리가 끝난 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Playerの安全な解放完了後に履歴を復元します…</source>
        <translation>플레이어가 안전하게 해제된 후 기록을 복원합니다…</translation>
    </message>
    <message>
        <source>履歴の復元中にエラーが発生しました。</source>
        <translation>기록을 복원하는 중 오류가 발생했습니다.</translation>
    </message>
    <message>
        <source>編集内容は復元前の状態に戻しました。</source>
        <translation>편집 내용을 복원 전 상태로 되돌렸습니다.</translation>
    </message>
    <message>
        <source>復元前の状態に戻せなかったため、現在の編集状態を履歴の基準にしました。</source>
        <translation>복원 전 상태로 되돌릴 수 없어 현재 편집 상태를 기록의 기준으로 삼았습니다.</translation>
    </message>
    <message>
        <source>キャンバス設定を復元しています…</source>
        <translation>캔버스 설정을 복원하는 중…</translation>
    </message>
    <message>
        <source>レイヤー情報を復元しています…</source>
        <translation>레이어 정보를 복원하는 중…</translation>
    </message>
    <message>
        <source>タイムライン表示を再構築しています…</source>
        <translation>타임라인 표시를 다시 구성하는 중…</translation>
    </message>
    <message>
        <source>プレビューを更新しています…</source>
        <translation>미리보기를 업데이트하는 중…</translation>
    </message>
    <message>
        <source>差分履歴のレイヤー構成が現在のプロジェクトと一致しません。</source>
        <translation>차분 기록의 레이어 구성이 현재 프로젝트와 일치하지 않습니다.</translation>
    </message>
    <message>
        <source>差分履歴のトラック構成が現在のプロジェクトと一致しません。</source>
        <translation>차분 기록의 트랙 구성이 현재 프로젝트와 일치하지 않습니다.</translation>
    </message>
    <message>
        <source>差分履歴のレイヤーデータが不正です。</source>
        <translation>차분 기록의 레이어 데이터가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>差分履歴の追加レイヤーデータが不正です。</source>
        <translation>차분 기록의 추가 레이어 데이터가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>差分履歴の削除レイヤーデータが不正です。</source>
        <translation>차분 기록의 삭제 레이어 데이터가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>差分履歴のトラックデータが不正です。</source>
        <translation>차분 기록의 트랙 데이터가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>差分履歴の追加トラックデータが不正です。</source>
        <translation>차분 기록의 추가 트랙 데이터가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>差分履歴の削除トラックデータが不正です。</source>
        <translation>차분 기록의 삭제 트랙 데이터가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>差分履歴のシーケンスデータが不正です。</source>
        <translation>차분 기록의 시퀀스 데이터가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>差分履歴の出力キューデータが不正です。</source>
        <translation>차분 기록의 출력 대기열 데이터가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>差分履歴の選択範囲データが不正です。</source>
        <translation>차분 기록의 선택 범위 데이터가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>差分履歴のマーカーデータが不正です。</source>
        <translation>차분 기록의 마커 데이터가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>差分履歴の適用後レイヤー構成が一致しません。</source>
        <translation>차분 기록 적용 후 레이어 구성이 일치하지 않습니다.</translation>
    </message>
    <message>
        <source>差分履歴の適用後トラック構成が一致しません。</source>
        <translation>차분 기록 적용 후 트랙 구성이 일치하지 않습니다.</translation>
    </message>
    <message>
        <source>素材を復元しています…（{0}クリップ）</source>
        <translation>소재를 복원하는 중…({0}개 클립)</translation>
    </message>
    <message>
        <source>差分履歴のシーケンスフィールドが不正です：{0}</source>
        <translation>차분 기록의 시퀀스 필드가 올바르지 않습니다: {0}</translation>
    </message>
    <message>
        <source>差分履歴の適用前シーケンス状態が一致しません：{0}</source>
        <translation>시퀀스 상태가 차분 기록과 일치하지 않습니다: {0}</translation>
    </message>
    <message>
        <source>差分履歴の対象レイヤーが見つかりません：{0}</source>
        <translation>차분 기록의 대상 레이어를 찾을 수 없습니다: {0}</translation>
    </message>
    <message>
        <source>差分履歴で素材種別または参照先は変更できません：{0}</source>
        <translation>차분 기록으로 소재 종류나 참조 대상을 변경할 수 없습니다: {0}</translation>
    </message>
    <message>
        <source>差分履歴の削除対象が見つかりません：{0}</source>
        <translation>차분 기록의 삭제 대상을 찾을 수 없습니다: {0}</translation>
    </message>
    <message>
        <source>差分履歴の削除前状態が一致しません：{0}（{1}）</source>
        <translation>삭제 전 상태가 차분 기록과 일치하지 않습니다: {0} ({1})</translation>
    </message>
    <message>
        <source>差分履歴の追加対象が不正です：{0}</source>
        <translation>차분 기록의 추가 대상이 올바르지 않습니다: {0}</translation>
    </message>
    <message>
        <source>差分履歴の対象トラックが見つかりません：{0}</source>
        <translation>차분 기록의 대상 트랙을 찾을 수 없습니다: {0}</translation>
    </message>
    <message>
        <source>差分履歴の削除前トラック状態が一致しません：{0}</source>
        <translation>삭제 전 트랙 상태가 차분 기록과 일치하지 않습니다: {0}</translation>
    </message>
    <message>
        <source>差分履歴のクリップを復元できません：{0}</source>
        <translation>차분 기록의 클립을 복원할 수 없습니다: {0}</translation>
    </message>
    <message>
        <source>差分履歴のフィールドデータが不正です：{0}/{1}</source>
        <translation>차분 기록의 필드 데이터가 올바르지 않습니다: {0}/{1}</translation>
    </message>
    <message>
        <source>差分履歴の適用前状態が一致しません：{0}（{1}）</source>
        <translation>현재 상태가 차분 기록과 일치하지 않습니다: {0} ({1})</translation>
    </message>
    <message>
        <source>差分履歴の適用前状態が一致しません：{0}</source>
        <translation>현재 상태가 차분 기록과 일치하지 않습니다: {0}</translation>
    </message>
    <message>
        <source>プロジェクトを保存しています：{0}</source>
        <translation>프로젝트를 저장하는 중: {0}</translation>
    </message>
    <message>
        <source>プロジェクトを保存しました：{0}</source>
        <translation>프로젝트를 저장했습니다: {0}</translation>
    </message>
    <message>
        <source>保存待ちの内容を最新状態へ更新しました：{0}</source>
        <translation>대기 중인 저장 내용을 최신 상태로 갱신했습니다: {0}</translation>
    </message>
    <message>
        <source>プロジェクトを保存しました（保存開始後の変更は未保存です）：{0}</source>
        <translation>프로젝트를 저장했습니다(저장 시작 후의 변경은 저장되지 않았습니다): {0}</translation>
    </message>
    <message>
        <source>以前のプロジェクトの保存に失敗しました：{0} / {1}</source>
        <translation>이전 프로젝트 저장에 실패했습니다: {0} / {1}</translation>
    </message>
    <message>
        <source>保存エラー</source>
        <translation>저장 오류</translation>
    </message>
    <message>
        <source>プロジェクト復元中</source>
        <translation>프로젝트 복원 중</translation>
    </message>
    <message>
        <source>プロジェクトの復元が完了してから保存してください。</source>
        <translation>프로젝트 복원이 끝난 후 저장하세요.</translation>
    </message>
    <message>
        <source>プロジェクト保存</source>
        <translation>프로젝트 저장</translation>
    </message>
    <message>
        <source>先にシーケンスを作成してください。</source>
        <translation>먼저 시퀀스를 만드세요.</translation>
    </message>
    <message>
        <source>現在の保存処理が完了してから、もう一度操作してください。</source>
        <translation>현재 저장이 끝난 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>プロジェクトを保存</source>
        <translation>프로젝트를 저장</translation>
    </message>
    <message>
        <source>自動保存に失敗しました: {0}</source>
        <translation>자동 저장에 실패했습니다: {0}</translation>
    </message>
    <message>
        <source>編集内容を自動保存しました。</source>
        <translation>편집 내용을 자동 저장했습니다.</translation>
    </message>
    <message>
        <source>未保存の変更</source>
        <translation>저장되지 않은 변경</translation>
    </message>
    <message>
        <source>変更が保存されていません。現在のプロジェクトを保存しますか？</source>
        <translation>변경 내용이 저장되지 않았습니다. 현재 프로젝트를 저장할까요?</translation>
    </message>
    <message>
        <source>保存せずに{0}と、現在の変更はプロジェクトファイルへ反映されません。</source>
        <translation>저장하지 않고 {0} 현재 변경 내용은 프로젝트 파일에 반영되지 않습니다.</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>保存せず続行</source>
        <translation>저장하지 않고 계속</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>別のプロジェクトを開く</source>
        <translation>다른 프로젝트를 열면</translation>
    </message>
    <message>
        <source>新規プロジェクトを作成する</source>
        <translation>새 프로젝트를 만들면</translation>
    </message>
    <message>
        <source>素材解析中</source>
        <translation>소재 분석 중</translation>
    </message>
    <message>
        <source>現在の素材解析が完了してから新規プロジェクトを作成してください。</source>
        <translation>현재 소재 분석이 끝난 후 새 프로젝트를 만드세요.</translation>
    </message>
    <message>
        <source>現在の素材解析が完了してからプロジェクトを開いてください。</source>
        <translation>현재 소재 분석이 끝난 후 프로젝트를 여세요.</translation>
    </message>
    <message>
        <source>プロジェクトを開く</source>
        <translation>프로젝트 열기</translation>
    </message>
    <message>
        <source>プロジェクト読込エラー</source>
        <translation>프로젝트 읽기 오류</translation>
    </message>
    <message>
        <source>この版は .velprj プロジェクトのみ開けます。旧 .velmora / .nvproj 形式との互換性はありません。</source>
        <translation>이 버전은 .velprj 프로젝트만 열 수 있습니다. 이전 .velmora / .nvproj 형식과는 호환되지 않습니다.</translation>
    </message>
    <message>
        <source>別の動画を解析中です。完了後に再度開いてください。</source>
        <translation>다른 동영상을 분석하는 중입니다. 완료된 후 다시 여세요.</translation>
    </message>
    <message>
        <source>素材解析の完了後に再度開いてください。</source>
        <translation>소재 분석이 끝난 후 다시 여세요.</translation>
    </message>
    <message>
        <source>別のプロジェクトを復元中です。完了後に再度開いてください。</source>
        <translation>다른 프로젝트를 복원하는 중입니다. 완료된 후 다시 여세요.</translation>
    </message>
    <message>
        <source>プロジェクトの読み込みを開始できませんでした。</source>
        <translation>프로젝트 읽기를 시작할 수 없었습니다.</translation>
    </message>
    <message>
        <source>基準素材を解析できませんでした。</source>
        <translation>기준 소재를 분석할 수 없었습니다.</translation>
    </message>
    <message>
        <source>保存済みの編集状態も復元できませんでした。</source>
        <translation>저장된 편집 상태도 복원할 수 없었습니다.</translation>
    </message>
    <message>
        <source>基準素材を読み込めないため、保存済みの編集状態をオフラインで復元します…</source>
        <translation>기준 소재를 읽을 수 없어 저장된 편집 상태를 오프라인으로 복원합니다…</translation>
    </message>
    <message>
        <source>独立シーケンスを復元しています…</source>
        <translation>독립 시퀀스를 복원하는 중…</translation>
    </message>
    <message>
        <source>オフライン素材を保持したままプロジェクトを復元しています…</source>
        <translation>오프라인 소재를 유지한 채 프로젝트를 복원하는 중…</translation>
    </message>
    <message>
        <source>自動保存された編集内容を復元しました。</source>
        <translation>자동 저장된 편집 내용을 복원했습니다.</translation>
    </message>
    <message>
        <source>プロジェクトを読み込みました：{0}</source>
        <translation>프로젝트를 불러왔습니다: {0}</translation>
    </message>
    <message>
        <source>元の編集状態の画面復元にも失敗しました: {0}</source>
        <translation>원래 편집 상태를 화면에 복원하는 데도 실패했습니다: {0}</translation>
    </message>
    <message>
        <source>直前のプロジェクトと自動保存ファイルは変更していません。</source>
        <translation>직전 프로젝트와 자동 저장 파일은 변경하지 않았습니다.</translation>
    </message>
    <message>
        <source>編集内容の復旧</source>
        <translation>편집 내용 복구</translation>
    </message>
    <message>
        <source>前回、正常終了前に保存された編集内容が見つかりました。</source>
        <translation>지난번 정상 종료 전에 저장된 편집 내용이 있습니다.</translation>
    </message>
    <message>
        <source>自動保存日時: {0}</source>
        <translation>자동 저장 일시: {0}</translation>
    </message>
    <message>
        <source>プロジェクト: {1}</source>
        <translation>프로젝트: {1}</translation>
    </message>
    <message>
        <source>基準素材: {2}</source>
        <translation>기준 소재: {2}</translation>
    </message>
    <message>
        <source>この内容を復旧しますか？</source>
        <translation>이 내용을 복구할까요?</translation>
    </message>
    <message>
        <source>「いいえ」を選ぶと、この復旧データは破棄されます。</source>
        <translation>'아니요'를 선택하면 이 복구 데이터는 삭제됩니다.</translation>
    </message>
    <message>
        <source>未保存のプロジェクト</source>
        <translation>저장되지 않은 프로젝트</translation>
    </message>
    <message>
        <source>画像シーケンス</source>
        <translation>이미지 시퀀스</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>알 수 없음</translation>
    </message>
    <message>
        <source>旧プロジェクト形式</source>
        <translation>이전 프로젝트 형식</translation>
    </message>
    <message>
        <source>この版では旧 .velmora / .nvproj プロジェクトを開けません。</source>
        <translation>이 버전에서는 이전 .velmora / .nvproj 프로젝트를 열 수 없습니다.</translation>
    </message>
    <message>
        <source>新しい .velprj 形式でプロジェクトを作成してください。</source>
        <translation>새 .velprj 형식으로 프로젝트를 만드세요.</translation>
    </message>
    <message>
        <source>ファイルがUTF-8のテキストではありません。</source>
        <translation>파일이 UTF-8 텍스트가 아닙니다.</translation>
    </message>
    <message>
        <source>JSONを読み取れません: {0}</source>
        <translation>JSON을 읽을 수 없습니다: {0}</translation>
    </message>
    <message>
        <source>プロジェクトのルートがオブジェクトではありません。</source>
        <translation>프로젝트 루트가 객체가 아닙니다.</translation>
    </message>
    <message>
        <source>対応していないプロジェクト形式です。</source>
        <translation>지원하지 않는 프로젝트 형식입니다.</translation>
    </message>
    <message>
        <source>対応していないプロジェクトバージョンです: {0}。この版は新しい .velprj / version {1} のみ開けます。</source>
        <translation>지원하지 않는 프로젝트 버전입니다: {0}. 이 버전은 새 .velprj / version {1}만 열 수 있습니다.</translation>
    </message>
    <message>
        <source>プロジェクトのsnapshotが不正です。</source>
        <translation>프로젝트의 snapshot이 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>tracksまたはlayersが配列ではありません。</source>
        <translation>tracks 또는 layers가 배열이 아닙니다.</translation>
    </message>
    <message>
        <source>プロジェクト要素数が安全上限を超えています。</source>
        <translation>프로젝트 요소 수가 안전 상한을 초과했습니다.</translation>
    </message>
    <message>
        <source>{0}が整数ではありません。</source>
        <translation>{0}이(가) 정수가 아닙니다.</translation>
    </message>
    <message>
        <source>{0}が数値ではありません。</source>
        <translation>{0}이(가) 숫자가 아닙니다.</translation>
    </message>
    <message>
        <source>{0}が有限の数値ではありません。</source>
        <translation>{0}이(가) 유한한 숫자가 아닙니다.</translation>
    </message>
    <message>
        <source>トラック {0} の形式が不正です。</source>
        <translation>트랙 {0}의 형식이 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>トラックIDが文字列ではありません: {0}</source>
        <translation>트랙 ID가 문자열이 아닙니다: {0}</translation>
    </message>
    <message>
        <source>トラック名が文字列ではありません: {0}</source>
        <translation>트랙 이름이 문자열이 아닙니다: {0}</translation>
    </message>
    <message>
        <source>トラックIDが空または重複しています: {0}</source>
        <translation>트랙 ID가 비어 있거나 중복됩니다: {0}</translation>
    </message>
    <message>
        <source>トラック設定が真偽値ではありません: {0}/{1}</source>
        <translation>트랙 설정이 불리언 값이 아닙니다: {0}/{1}</translation>
    </message>
    <message>
        <source>トラック設定が不正です: {0}</source>
        <translation>트랙 설정이 올바르지 않습니다: {0}</translation>
    </message>
    <message>
        <source>クリップ {0} の形式が不正です。</source>
        <translation>클립 {0}의 형식이 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>クリップIDが文字列ではありません: {0}</source>
        <translation>클립 ID가 문자열이 아닙니다: {0}</translation>
    </message>
    <message>
        <source>クリップ設定が文字列ではありません: {0}/{1}</source>
        <translation>클립 설정이 문자열이 아닙니다: {0}/{1}</translation>
    </message>
    <message>
        <source>素材パスが文字列ではありません: {0}</source>
        <translation>소재 경로가 문자열이 아닙니다: {0}</translation>
    </message>
    <message>
        <source>クリップIDが空または重複しています: {0}</source>
        <translation>클립 ID가 비어 있거나 중복됩니다: {0}</translation>
    </message>
    <message>
        <source>未対応のクリップ種類です: {0}/{1}</source>
        <translation>지원하지 않는 클립 종류입니다: {0}/{1}</translation>
    </message>
    <message>
        <source>クリップの時間範囲が不正です: {0}</source>
        <translation>클립의 시간 범위가 올바르지 않습니다: {0}</translation>
    </message>
    <message>
        <source>存在しないトラックを参照しています: {0}/{1}</source>
        <translation>존재하지 않는 트랙을 참조합니다: {0}/{1}</translation>
    </message>
    <message>
        <source>素材パスがありません: {0}</source>
        <translation>소재 경로가 없습니다: {0}</translation>
    </message>
    <message>
        <source>キャンバス設定が不正です。</source>
        <translation>캔버스 설정이 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>キャンバス色が文字列ではありません。</source>
        <translation>캔버스 색이 문자열이 아닙니다.</translation>
    </message>
    <message>
        <source>キャンバスサイズが安全範囲外です: {0}x{1}</source>
        <translation>캔버스 크기가 안전 범위를 벗어났습니다: {0}x{1}</translation>
    </message>
    <message>
        <source>シーケンス設定が不正です。</source>
        <translation>시퀀스 설정이 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>シーケンスfps分子が不正です。</source>
        <translation>시퀀스 fps 분자가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>シーケンスfps分母が不正です。</source>
        <translation>시퀀스 fps 분모가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>シーケンス設定/{0}が文字列ではありません。</source>
        <translation>시퀀스 설정/{0}이(가) 문자열이 아닙니다.</translation>
    </message>
    <message>
        <source>選択レイヤー一覧が配列ではありません。</source>
        <translation>선택 레이어 목록이 배열이 아닙니다.</translation>
    </message>
    <message>
        <source>選択レイヤーIDが文字列ではありません。</source>
        <translation>선택 레이어 ID가 문자열이 아닙니다.</translation>
    </message>
    <message>
        <source>選択レイヤーIDが不正です。</source>
        <translation>선택 레이어 ID가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>マーカー一覧が配列ではありません。</source>
        <translation>마커 목록이 배열이 아닙니다.</translation>
    </message>
    <message>
        <source>マーカー一覧の形式または件数が不正です。</source>
        <translation>마커 목록의 형식 또는 개수가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>キーフレーム形式が不正です: {0}</source>
        <translation>키프레임 형식이 올바르지 않습니다: {0}</translation>
    </message>
    <message>
        <source>キーフレーム数が安全上限を超えています: {0}</source>
        <translation>키프레임 수가 안전 상한을 초과했습니다: {0}</translation>
    </message>
    <message>
        <source>キーフレーム要素の形式が不正です: {0}</source>
        <translation>키프레임 요소의 형식이 올바르지 않습니다: {0}</translation>
    </message>
    <message>
        <source>クリップ設定が不正です: {0}</source>
        <translation>클립 설정이 올바르지 않습니다: {0}</translation>
    </message>
    <message>
        <source>書き出しキューの形式または件数が不正です。</source>
        <translation>내보내기 대기열의 형식 또는 개수가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>書き出しキューの数値が不正です。</source>
        <translation>내보내기 대기열의 수치가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>保存範囲の形式または件数が不正です。</source>
        <translation>보존 범위의 형식 또는 개수가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>保存範囲の数値が不正です。</source>
        <translation>보존 범위의 수치가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>書き出し設定が不正です。</source>
        <translation>내보내기 설정이 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>書き出し設定の数値が不正です。</source>
        <translation>내보내기 설정의 수치가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>画面状態の設定が不正です。</source>
        <translation>화면 상태 설정이 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>トラック高さの設定が不正です。</source>
        <translation>트랙 높이 설정이 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>トラック高さの数値が不正です。</source>
        <translation>트랙 높이 수치가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>ターゲットトラックIDが文字列ではありません。</source>
        <translation>대상 트랙 ID가 문자열이 아닙니다.</translation>
    </message>
    <message>
        <source>テキストの描画領域が大きすぎます。文字数または枠の幅を調整してください。</source>
        <translation>텍스트 영역이 너무 큽니다. 글자 수나 상자 너비를 조정하세요.</translation>
    </message>
    <message>
        <source>テキストの描画領域が大きすぎます。枠のサイズを調整してください。</source>
        <translation>텍스트 영역이 너무 큽니다. 상자 크기를 조정하세요.</translation>
    </message>
    <message>
        <source>テキスト画像を保存できませんでした。</source>
        <translation>텍스트 이미지를 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>テキスト画像の準備処理が応答しなくなりました。</source>
        <translation>텍스트 이미지 준비가 응답하지 않습니다.</translation>
    </message>
    <message>
        <source>テキスト画像の準備が制限時間内に完了しませんでした。</source>
        <translation>텍스트 이미지 준비가 제한 시간 안에 끝나지 않았습니다.</translation>
    </message>
    <message>
        <source>図形PNGを保存できませんでした: {0}</source>
        <translation>도형 PNG를 저장할 수 없습니다: {0}</translation>
    </message>
    <message>
        <source>EXEにシェーダーが含まれていません: {0}</source>
        <translation>프로그램에 셰이더가 포함되어 있지 않습니다: {0}</translation>
    </message>
    <message>
        <source>クロマキープレビュー用シェーダーをコンパイルできませんでした。</source>
        <translation>크로마 키 미리보기용 셰이더를 컴파일할 수 없습니다.</translation>
    </message>
    <message>
        <source>Qtランタイムを再インストールし、シェーダーツール（qsb）が利用できることを確認してください。</source>
        <translation>Qt 런타임을 다시 설치하고 셰이더 도구(qsb)를 사용할 수 있는지 확인하세요.</translation>
    </message>
    <message>
        <source>テキストのプレビュー画像を保存できませんでした。</source>
        <translation>텍스트 미리보기 이미지를 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>長方形</source>
        <translation>사각형</translation>
    </message>
    <message>
        <source>角丸長方形</source>
        <translation>둥근 사각형</translation>
    </message>
    <message>
        <source>楕円</source>
        <translation>타원</translation>
    </message>
    <message>
        <source>直線</source>
        <translation>직선</translation>
    </message>
    <message>
        <source>矢印</source>
        <translation>화살표</translation>
    </message>
</context>
</TS>
