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
        <source>破損したプレビュープロキシを削除できません。</source>
        <translation>손상된 미리보기 프록시를 삭제할 수 없습니다.</translation>
    </message>
    <message>
        <source>生成したプロキシの検証に失敗しました。</source>
        <translation>생성된 프록시를 검증하지 못했습니다.</translation>
    </message>
    <message>
        <source>完成したプロキシをキャッシュへ確定できませんでした。ファイルが使用中の可能性があります。</source>
        <translation>완성된 프록시를 캐시에 확정하지 못했습니다. 파일이 사용 중일 수 있습니다.</translation>
    </message>
    <message>
        <source>プレビュープロキシの生成に失敗しました。</source>
        <translation>미리보기 프록시를 생성하지 못했습니다.</translation>
    </message>
    <message>
        <source>キャンセルされました。</source>
        <translation>취소되었습니다.</translation>
    </message>
    <message>
        <source>プロキシの保存先フォルダーを作成できません: </source>
        <translation>프록시 저장 폴더를 만들 수 없습니다: </translation>
    </message>
    <message>
        <source>ファイルが見つかったため、{0}素材（{1}クリップ）を再リンクしました。</source>
        <translation>파일을 찾아 소재 {0}개(클립 {1}개)를 다시 연결했습니다.</translation>
    </message>
    <message>
        <source>{0}素材（{1}クリップ）を再リンクしました。</source>
        <translation>소재 {0}개(클립 {1}개)를 다시 연결했습니다.</translation>
    </message>
    <message>
        <source>

候補競合: {0}素材
未解決: {1}素材
確認ファイル数: {2}</source>
        <translation>

후보 충돌: 소재 {0}개
미해결: 소재 {1}개
확인한 파일 수: {2}</translation>
    </message>
    <message>
        <source>素材の再リンクをキャンセルしました。</source>
        <translation>소재 다시 연결을 취소했습니다.</translation>
    </message>
    <message>
        <source>候補ファイルの内容が確認中に変わったため、最新の状態をもう一度確認します。</source>
        <translation>확인하는 동안 후보 파일의 내용이 바뀌어 최신 상태를 다시 확인합니다.</translation>
    </message>
    <message>
        <source>候補ファイルの尺・解像度・音声構成を確認できませんでした。</source>
        <translation>후보 파일의 길이·해상도·오디오 구성을 확인하지 못했습니다.</translation>
    </message>
    <message>
        <source>検査なしでこのファイルへ再リンクしますか？</source>
        <translation>검사 없이 이 파일로 다시 연결하시겠습니까?</translation>
    </message>
    <message>
        <source>別の素材を選択している可能性があります。</source>
        <translation>다른 소재를 선택했을 수 있습니다.</translation>
    </message>
    <message>
        <source>内容を確認し、このファイルで再リンクする場合だけ続行してください。</source>
        <translation>내용을 확인하고 이 파일로 다시 연결하려는 경우에만 계속하십시오.</translation>
    </message>
    <message>
        <source>別の素材再リンク処理が完了するまでお待ちください。</source>
        <translation>다른 소재 다시 연결 작업이 끝날 때까지 기다려 주십시오.</translation>
    </message>
    <message>
        <source>既存のプレビューPlayerを安全に退役させてから再リンクします…</source>
        <translation>기존 미리보기 플레이어를 안전하게 종료한 후 다시 연결합니다…</translation>
    </message>
    <message>
        <source>確認後に内容が変わった候補 </source>
        <translation>확인 후 내용이 바뀐 후보 </translation>
    </message>
    <message>
        <source>件を除外しました。</source>
        <translation>건을 제외했습니다.</translation>
    </message>
    <message>
        <source>{0}素材（{1}クリップ）が見つかりません。</source>
        <translation>소재 {0}개(클립 {1}개)를 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>オフライン素材は［素材］メニューまたはクリップ右クリックから再リンクできます。</source>
        <translation>오프라인 소재는 [소재] 메뉴 또는 클립을 마우스 오른쪽 버튼으로 클릭하여 다시 연결할 수 있습니다.</translation>
    </message>
    <message>
        <source>ファイルを確認中…</source>
        <translation>개 파일 확인 중…</translation>
    </message>
    <message>
        <source>自動再リンクできる一意の候補は見つかりませんでした。</source>
        <translation>자동으로 다시 연결할 수 있는 고유한 후보를 찾지 못했습니다.</translation>
    </message>
    <message>
        <source>

候補競合: {0}素材
未解決: {1}素材
確認ファイル数: {2}

</source>
        <translation>

후보 충돌: 소재 {0}개
미해결: 소재 {1}개
확인한 파일 수: {2}

</translation>
    </message>
    <message>
        <source>改名済みの素材は、オフラインクリップを右クリックして手動で指定してください。</source>
        <translation>이름이 바뀐 소재는 오프라인 클립을 마우스 오른쪽 버튼으로 클릭하여 직접 지정하십시오.</translation>
    </message>
    <message>
        <source>素材の再リンク</source>
        <translation>소재 다시 연결</translation>
    </message>
    <message>
        <source>オフライン素材を検索</source>
        <translation>오프라인 소재 검색</translation>
    </message>
    <message>
        <source>プロジェクトフォルダーを検索</source>
        <translation>프로젝트 폴더 검색</translation>
    </message>
    <message>
        <source>別のフォルダーを選択…</source>
        <translation>다른 폴더 선택…</translation>
    </message>
    <message>
        <source>後で</source>
        <translation>나중에</translation>
    </message>
    <message>
        <source>ここに素材をドロップして新規レイヤーを作成</source>
        <translation>여기에 소재를 놓아 새 레이어를 만드십시오</translation>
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
        <source>{0}件</source>
        <translation>{0}개</translation>
    </message>
    <message>
        <source>{0}/{1}件</source>
        <translation>{0}/{1}개</translation>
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
        <source>基準素材はオフラインです。保存済みのシーケンス情報で復元します。</source>
        <translation>기준 소재가 오프라인입니다. 저장된 시퀀스 정보로 복원합니다.</translation>
    </message>
    <message>
        <source>オフライン復元準備中</source>
        <translation>오프라인 복원 준비 중</translation>
    </message>
    <message>
        <source>基準動画を使用しない独立シーケンスを復元します。</source>
        <translation>기준 동영상을 사용하지 않는 독립 시퀀스를 복원합니다.</translation>
    </message>
    <message>
        <source>解析中…</source>
        <translation>분석 중…</translation>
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
        <source>フレーム時刻は HH:MM:SS:FF または HH:MM:SS;FF で入力してください。</source>
        <translation>프레임 시간을 HH:MM:SS:FF 또는 HH:MM:SS;FF 형식으로 입력하세요.</translation>
    </message>
    <message>
        <source>タイムコードの分・秒・フレーム値が範囲外です。</source>
        <translation>타임코드의 분·초·프레임 값이 범위를 벗어났습니다.</translation>
    </message>
    <message>
        <source>処理を中止しました。</source>
        <translation>처리를 중지했습니다.</translation>
    </message>
    <message>
        <source>ffprobeの実行に失敗しました。</source>
        <translation>ffprobe를 실행하지 못했습니다.</translation>
    </message>
    <message>
        <source>素材情報を読み取れませんでした。</source>
        <translation>소재 정보를 읽을 수 없었습니다.</translation>
    </message>
    <message>
        <source>映像のサイズが大きすぎるため読み込めません（{0}×{1}。上限は{2}×{3}相当、一辺{4}ピクセルまで）。</source>
        <translation>영상 크기가 너무 커서 가져올 수 없습니다({0}×{1}. 한도는 {2}×{3} 상당, 한 변 {4}픽셀까지).</translation>
    </message>
    <message>
        <source>音声ストリームが多すぎるため読み込めません（{0}本。上限は{1}本）。</source>
        <translation>오디오 스트림이 너무 많아 가져올 수 없습니다({0}개. 한도는 {1}개).</translation>
    </message>
    <message>
        <source>フレームレートを読み取れない素材です。シーケンスのフレームレートで扱います：{0}</source>
        <translation>이 소재의 프레임 레이트를 읽을 수 없습니다. 시퀀스의 프레임 레이트로 처리합니다: {0}</translation>
    </message>
    <message>
        <source>映像ストリームが見つかりません。</source>
        <translation>영상 스트림을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>音声ストリームが見つかりません。</source>
        <translation>음성 스트림을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>素材の長さを取得できませんでした。ファイルをパソコンに保存してから、正常に再生できることを確認し、もう一度追加してください。</source>
        <translation>소재의 길이를 가져올 수 없었습니다. 파일을 PC에 저장하고 정상적으로 재생되는지 확인한 다음 다시 추가하세요.</translation>
    </message>
    <message>
        <source>素材の読み込みに時間がかかっています。
オンラインの素材はダウンロードに時間がかかる場合があります。</source>
        <translation>소재를 불러오는 데 시간이 걸리고 있습니다.
온라인 소재는 다운로드에 시간이 걸릴 수 있습니다.</translation>
    </message>
    <message>
        <source>素材の読み込みが時間内に完了しませんでした。オンラインの素材は「オフラインで使用可能」にするか、パソコンにコピーしてから、もう一度追加してください。</source>
        <translation>소재 불러오기가 시간 내에 완료되지 않았습니다. 온라인 소재는 '오프라인에서 사용 가능'으로 설정하거나 PC에 복사한 다음 다시 추가하세요.</translation>
    </message>
    <message>
        <source>通常のファイルではないため、素材として読み込めません。</source>
        <translation>일반 파일이 아니므로 소재로 불러올 수 없습니다.</translation>
    </message>
    <message>
        <source>時刻を入力してください。</source>
        <translation>시간을 입력하세요.</translation>
    </message>
    <message>
        <source>時刻は 00:00:00.000 の形式で入力してください。</source>
        <translation>시간을 00:00:00.000 형식으로 입력하세요.</translation>
    </message>
    <message>
        <source>時刻には0以上の値を指定してください。</source>
        <translation>시간에는 0 이상의 값을 지정하세요.</translation>
    </message>
    <message>
        <source>分は0～59の範囲で入力してください。</source>
        <translation>분은 0~59 범위로 입력하세요.</translation>
    </message>
    <message>
        <source>秒は0～59.999の範囲で入力してください。</source>
        <translation>초는 0~59.999 범위로 입력하세요.</translation>
    </message>
    <message>
        <source>ファイル関連付けはWindowsでのみ利用できます。</source>
        <translation>파일 연결은 Windows에서만 사용할 수 있습니다.</translation>
    </message>
    <message>
        <source>履歴またはプロジェクトの復元完了後に、もう一度終了してください。</source>
        <translation>기록 또는 프로젝트 복원이 완료된 후 다시 종료하세요.</translation>
    </message>
    <message>
        <source>保存せず終了</source>
        <translation>저장하지 않고 종료</translation>
    </message>
    <message>
        <source>カット 全</source>
        <translation>컷 전체</translation>
    </message>
    <message>
        <source>カット C</source>
        <translation>컷 C</translation>
    </message>
    <message>
        <source>素材を読み込むと、ここにクリップと音声波形が表示されます</source>
        <translation>소재를 불러오면 여기에 클립과 오디오 파형이 표시됩니다</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に終了しています…</source>
        <translation>백그라운드 처리를 안전하게 종료하고 있습니다…</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に終了しています… {0}件 / {1}秒</source>
        <translation>백그라운드 처리를 안전하게 종료하고 있습니다… {0}건 / {1}초</translation>
    </message>
    <message>
        <source>FFmpegが見つかりません</source>
        <translation>FFmpeg를 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>変更が保存されていません。プロジェクトファイルを保存しますか？</source>
        <translation>변경 내용이 저장되지 않았습니다. 프로젝트 파일을 저장하시겠습니까?</translation>
    </message>
    <message>
        <source>保存せずに終了すると、今回の変更はプロジェクトファイルには反映されません。</source>
        <translation>저장하지 않고 종료하면 이번 변경 내용은 프로젝트 파일에 반영되지 않습니다.</translation>
    </message>
    <message>
        <source>検索パス（PATH）上に ffmpeg と ffprobe の両方を含むフォルダがありません。</source>
        <translation>검색 경로(PATH)에 ffmpeg와 ffprobe가 모두 들어 있는 폴더가 없습니다.</translation>
    </message>
    <message>
        <source>program フォルダの FFmpeg に ffmpeg と ffprobe の両方がそろっていません。</source>
        <translation>program 폴더의 FFmpeg에 ffmpeg와 ffprobe가 모두 있지 않습니다.</translation>
    </message>
    <message>
        <source>program フォルダに配置してください。</source>
        <translation>program 폴더에 배치하세요.</translation>
    </message>
    <message>
        <source>タイムライン長: {0}</source>
        <translation>타임라인 길이: {0}</translation>
    </message>
    <message>
        <source>バージョン: {0} | プレビュー描画: {1} | プロキシ: {2} | 先読み: {3} | 再生処理: {4} | QML同期: {5} | タイムライン: {6} | 性能計測: {7} | 書き出しデコード: {8}</source>
        <translation>버전: {0} | 미리보기 렌더링: {1} | 프록시: {2} | 미리 읽기: {3} | 재생 처리: {4} | QML 동기화: {5} | 타임라인: {6} | 성능 측정: {7} | 내보내기 디코딩: {8}</translation>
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
        <source>左右へドラッグして数値を変更します。Shift=微調整、Ctrl=大きく変更。右側の数値欄では従来どおり直接入力できます。</source>
        <translation>좌우로 드래그하여 값을 변경합니다. Shift=미세 조정, Ctrl=크게 변경. 오른쪽 입력란에 직접 입력할 수도 있습니다.</translation>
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
        <translation>1080×1920 (9:16, 세로 영상)</translation>
    </message>
    <message>
        <source>2160×3840（9:16・4K縦動画）</source>
        <translation>2160×3840 (9:16, 4K 세로 영상)</translation>
    </message>
    <message>
        <source>720×1280（9:16・軽量）</source>
        <translation>720×1280 (9:16, 경량)</translation>
    </message>
    <message>
        <source>1080×1080（正方形）</source>
        <translation>1080×1080 (정사각형)</translation>
    </message>
    <message>
        <source>854×480（軽量）</source>
        <translation>854×480 (경량)</translation>
    </message>
    <message>
        <source>自動（推奨）</source>
        <translation>자동(권장)</translation>
    </message>
    <message>
        <source>高精度（最大4クリップ）</source>
        <translation>고정밀(최대 4클립)</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>표준</translation>
    </message>
    <message>
        <source>オフ</source>
        <translation>끄기</translation>
    </message>
    <message>
        <source>シーケンス設定を変更：{0}×{1} / {2} {3} / 音声同期精度 {4}</source>
        <translation>시퀀스 설정 변경: {0}×{1} / {2} {3} / 오디오 동기화 {4}</translation>
    </message>
    <message>
        <source>標準レイアウト</source>
        <translation>표준 레이아웃</translation>
    </message>
    <message>
        <source>縦動画用レイアウト</source>
        <translation>세로 영상용 레이아웃</translation>
    </message>
    <message>
        <source>縦動画用</source>
        <translation>세로 영상용</translation>
    </message>
    <message>
        <source>詳細設定用レイアウト</source>
        <translation>상세 설정용 레이아웃</translation>
    </message>
    <message>
        <source>詳細設定用</source>
        <translation>상세 설정용</translation>
    </message>
    <message>
        <source>エフェクト</source>
        <translation>효과</translation>
    </message>
    <message>
        <source>シーケンス</source>
        <translation>시퀀스</translation>
    </message>
    <message>
        <source>レイヤー</source>
        <translation>레이어</translation>
    </message>
    <message>
        <source>テキスト</source>
        <translation>텍스트</translation>
    </message>
    <message>
        <source>キュー</source>
        <translation>대기열</translation>
    </message>
    <message>
        <source>超軽量プロキシ（480×270 / 15fps）</source>
        <translation>초경량 프록시(480×270 / 15fps)</translation>
    </message>
    <message>
        <source>軽量プロキシ（640×360 / 20fps）</source>
        <translation>경량 프록시(640×360 / 20fps)</translation>
    </message>
    <message>
        <source>標準プロキシ（960×540 / 24fps）</source>
        <translation>표준 프록시(960×540 / 24fps)</translation>
    </message>
    <message>
        <source>100%（全体表示）</source>
        <translation>100%(전체 표시)</translation>
    </message>
    <message>
        <source>全体</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>{0}倍</source>
        <translation>{0}배</translation>
    </message>
    <message>
        <source>プロジェクト名未設定</source>
        <translation>이름 없는 프로젝트</translation>
    </message>
    <message>
        <source>中央をドラッグ：表示位置を移動／両端をドラッグ：再生ヘッド中心で拡大縮小／ホイール：段階ズーム</source>
        <translation>가운데 드래그: 표시 위치 이동 / 양 끝 드래그: 재생 헤드 중심 확대·축소 / 휠: 단계 확대</translation>
    </message>
    <message>
        <source>ワークスペースレイアウトを切り替えます。</source>
        <translation>작업 공간 레이아웃을 전환합니다.</translation>
    </message>
    <message>
        <source>設定パネルを非表示</source>
        <translation>설정 패널 숨기기</translation>
    </message>
    <message>
        <source>設定パネルに表示する内容を選択します。</source>
        <translation>설정 패널에 표시할 내용을 선택합니다.</translation>
    </message>
    <message>
        <source>設定パネルの表示内容</source>
        <translation>설정 패널 표시 내용</translation>
    </message>
    <message>
        <source>書き出し</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>書き出し設定を開く</source>
        <translation>내보내기 설정 열기</translation>
    </message>
    <message>
        <source>現在のレイアウトを初期化</source>
        <translation>현재 레이아웃 초기화</translation>
    </message>
    <message>
        <source>素材を読み込んで編集を始めます</source>
        <translation>소재를 불러와 편집을 시작합니다</translation>
    </message>
    <message>
        <source>動画または画像をこの画面へドラッグ＆ドロップするか、下のボタンから読み込んでください。
画像だけの場合は1920×1080・30fps NDFのシーケンスを自動作成します。</source>
        <translation>동영상이나 이미지를 이 화면으로 드래그 앤 드롭하거나 아래 버튼으로 불러오세요.
이미지만 있는 경우 1920×1080·30fps NDF 시퀀스를 자동으로 만듭니다.</translation>
    </message>
    <message>
        <source>動画・画像を読み込む</source>
        <translation>동영상·이미지 불러오기</translation>
    </message>
    <message>
        <source>最近使ったプロジェクト</source>
        <translation>최근 프로젝트</translation>
    </message>
    <message>
        <source>5秒戻る</source>
        <translation>5초 뒤로</translation>
    </message>
    <message>
        <source>1フレーム戻る（←）</source>
        <translation>1프레임 뒤로(←)</translation>
    </message>
    <message>
        <source>再生／一時停止（Space）</source>
        <translation>재생/일시 정지(Space)</translation>
    </message>
    <message>
        <source>1フレーム進む（→）</source>
        <translation>1프레임 앞으로(→)</translation>
    </message>
    <message>
        <source>5秒進む</source>
        <translation>5초 앞으로</translation>
    </message>
    <message>
        <source>現在の再生時間です。クリックして直接入力し、Enterで移動します。
通常の入力欄と同様にCtrl+C／Ctrl+Vでコピー・貼り付けできます。</source>
        <translation>현재 재생 시간입니다. 클릭하여 직접 입력하고 Enter로 이동합니다.
일반 입력란처럼 Ctrl+C/Ctrl+V로 복사·붙여넣기할 수 있습니다.</translation>
    </message>
    <message>
        <source>タイムライン全体の長さです。ドラッグしてコピーできます。</source>
        <translation>전체 타임라인 길이입니다. 드래그하여 복사할 수 있습니다.</translation>
    </message>
    <message>
        <source>一時的なプレビュー再生速度です。Lで速く、Jで遅くします。停止すると1倍へ戻ります。</source>
        <translation>임시 미리보기 재생 속도입니다. L로 빠르게, J로 느리게 합니다. 정지하면 1배로 돌아갑니다.</translation>
    </message>
    <message>
        <source>現在のフレームを画像として保存（Ctrl+Shift+E）</source>
        <translation>현재 프레임을 이미지로 저장(Ctrl+Shift+E)</translation>
    </message>
    <message>
        <source>超軽量：起動時の既定値・低スペックPC向け
軽量：動きの確認を少し滑らかにしたい場合
標準：細部を確認しながら編集
元動画：最終画質確認向け（高負荷）

プロキシはプレビュー専用で、書き出しには常に元素材を使用します。</source>
        <translation>초경량: 시작 시 기본값, 저사양 PC용
경량: 움직임을 조금 더 부드럽게 확인할 때
표준: 세부를 확인하며 편집
원본 동영상: 최종 화질 확인용(고부하)

프록시는 미리보기 전용이며 내보내기에는 항상 원본 소재를 사용합니다.</translation>
    </message>
    <message>
        <source>プレビューの表示倍率です。書き出しサイズには影響しません。
Ctrl+ホイールでも変更できます。200%以上では中ボタンドラッグで表示位置を移動できます。</source>
        <translation>미리보기 표시 배율입니다. 내보내기 크기에는 영향을 주지 않습니다.
Ctrl+휠로도 변경할 수 있습니다. 200% 이상에서는 가운데 버튼 드래그로 표시 위치를 옮길 수 있습니다.</translation>
    </message>
    <message>
        <source>停止中は高精細</source>
        <translation>정지 중 고화질</translation>
    </message>
    <message>
        <source>再生中は選択中のプロキシを使用し、停止・シーク完了後だけ元素材から静止画を表示します。
音声同期と書き出しには影響しません。低スペックPC向けに静止画生成は1件ずつ処理します。</source>
        <translation>재생 중에는 선택한 프록시를 사용하고, 정지·탐색이 끝난 뒤에만 원본 소재의 정지 이미지를 표시합니다.
오디오 동기화와 내보내기에는 영향이 없습니다. 저사양 PC를 위해 정지 이미지는 한 장씩 생성합니다.</translation>
    </message>
    <message>
        <source>プレビュー設定</source>
        <translation>미리보기 설정</translation>
    </message>
    <message>
        <source>品質</source>
        <translation>품질</translation>
    </message>
    <message>
        <source>表示倍率</source>
        <translation>표시 배율</translation>
    </message>
    <message>
        <source>選択したクリップ上端の黄色ハンドルを左右へドラッグすると、映像・音声のフェード時間を調整できます。</source>
        <translation>선택한 클립 위쪽의 노란 핸들을 좌우로 드래그하면 영상·음성 페이드 시간을 조정할 수 있습니다.</translation>
    </message>
    <message>
        <source>選択ツール（V）</source>
        <translation>선택 도구(V)</translation>
    </message>
    <message>
        <source>カットツール（C）
長押し：通常カット／全レイヤーカットを選択</source>
        <translation>자르기 도구(C)
길게 누르기: 일반 자르기/전체 레이어 자르기 선택</translation>
    </message>
    <message>
        <source>カットツール</source>
        <translation>자르기 도구</translation>
    </message>
    <message>
        <source>全レイヤーカットツール</source>
        <translation>전체 레이어 자르기 도구</translation>
    </message>
    <message>
        <source>空レイヤーを追加</source>
        <translation>빈 레이어 추가</translation>
    </message>
    <message>
        <source>前のマーカーへ移動</source>
        <translation>이전 마커로 이동</translation>
    </message>
    <message>
        <source>現在位置へマーカーを追加（M）</source>
        <translation>현재 위치에 마커 추가(M)</translation>
    </message>
    <message>
        <source>次のマーカーへ移動</source>
        <translation>다음 마커로 이동</translation>
    </message>
    <message>
        <source>開始点を設定（I）
長押し：I／O設定・全体選択</source>
        <translation>시작점 설정(I)
길게 누르기: I/O 설정·전체 선택</translation>
    </message>
    <message>
        <source>開始点を設定（I）</source>
        <translation>시작점 설정(I)</translation>
    </message>
    <message>
        <source>終了点を設定（O）</source>
        <translation>종료점 설정(O)</translation>
    </message>
    <message>
        <source>タイムライン全体を選択</source>
        <translation>타임라인 전체 선택</translation>
    </message>
    <message>
        <source>選択範囲をキューに追加</source>
        <translation>선택 범위를 대기열에 추가</translation>
    </message>
    <message>
        <source>現在位置へキーフレームを追加／更新
長押し：変形／音量を選択</source>
        <translation>현재 위치에 키프레임 추가/갱신
길게 누르기: 변형/음량 선택</translation>
    </message>
    <message>
        <source>変形キーフレームを追加／更新</source>
        <translation>변형 키프레임 추가/갱신</translation>
    </message>
    <message>
        <source>音量キーフレームを追加／更新</source>
        <translation>음량 키프레임 추가/갱신</translation>
    </message>
    <message>
        <source>現在位置のキーフレームを削除
長押し：変形／音量を選択</source>
        <translation>현재 위치의 키프레임 삭제
길게 누르기: 변형/음량 선택</translation>
    </message>
    <message>
        <source>現在位置の変形キーフレームを削除</source>
        <translation>현재 위치의 변형 키프레임 삭제</translation>
    </message>
    <message>
        <source>現在位置の音量キーフレームを削除</source>
        <translation>현재 위치의 음량 키프레임 삭제</translation>
    </message>
    <message>
        <source>元に戻す（Ctrl+Z）</source>
        <translation>실행 취소(Ctrl+Z)</translation>
    </message>
    <message>
        <source>やり直す（Ctrl+Y / Ctrl+Shift+Z）</source>
        <translation>다시 실행(Ctrl+Y / Ctrl+Shift+Z)</translation>
    </message>
    <message>
        <source>スナップ：クリップ端へ吸着します。Altを押している間は一時解除します。</source>
        <translation>스냅: 클립 끝에 달라붙습니다. Alt를 누르는 동안 일시 해제합니다.</translation>
    </message>
    <message>
        <source>シーケンス設定を表示</source>
        <translation>시퀀스 설정 표시</translation>
    </message>
    <message>
        <source>タイムライン設定</source>
        <translation>타임라인 설정</translation>
    </message>
    <message>
        <source>音声波形の表示振幅だけを変更します。</source>
        <translation>음성 파형의 표시 진폭만 변경합니다.</translation>
    </message>
    <message>
        <source>波形</source>
        <translation>파형</translation>
    </message>
    <message>
        <source>空白右クリックでリップル削除</source>
        <translation>빈 곳 오른쪽 클릭으로 리플 삭제</translation>
    </message>
    <message>
        <source>拡大中のタイムライン表示範囲を左右へ移動します。
ハンドル幅は高倍率でも差が分かるよう対数圧縮して表示します。</source>
        <translation>확대 중인 타임라인 표시 범위를 좌우로 이동합니다.
핸들 폭은 높은 배율에서도 차이를 알 수 있도록 압축해 표시합니다.</translation>
    </message>
    <message>
        <source>動画を読み込んでください。</source>
        <translation>동영상을 불러오세요.</translation>
    </message>
    <message>
        <source>書き出し設定</source>
        <translation>내보내기 설정</translation>
    </message>
    <message>
        <source>ワークスペース：{0}</source>
        <translation>작업 공간: {0}</translation>
    </message>
    <message>
        <source>設定パネルを表示</source>
        <translation>설정 패널 표시</translation>
    </message>
    <message>
        <source>設定パネルを表示すると内容を選択できます。</source>
        <translation>설정 패널을 표시하면 내용을 선택할 수 있습니다.</translation>
    </message>
    <message>
        <source>現在時間（総時間は狭幅表示のため省略中）です。直接入力してEnterで移動できます。</source>
        <translation>현재 시간입니다(좁은 표시로 총 시간은 생략 중). 직접 입력하고 Enter로 이동할 수 있습니다.</translation>
    </message>
    <message>
        <source>基準動画を使用しない独立シーケンス</source>
        <translation>기준 동영상을 사용하지 않는 독립 시퀀스</translation>
    </message>
    <message>
        <source>プリセット</source>
        <translation>프리셋</translation>
    </message>
    <message>
        <source>解像度、FPS、タイムコード、背景色、静止画の既定時間をまとめて保存します。</source>
        <translation>해상도, FPS, 타임코드, 배경색, 정지 이미지 기본 시간을 함께 저장합니다.</translation>
    </message>
    <message>
        <source>適用</source>
        <translation>적용</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>배경</translation>
    </message>
    <message>
        <source>変更時にレイヤーも比率調整</source>
        <translation>변경 시 레이어도 비율 조정</translation>
    </message>
    <message>
        <source>移動時にキャンバス枠・中央へスナップ</source>
        <translation>이동 시 캔버스 테두리·중앙에 스냅</translation>
    </message>
    <message>
        <source>キャンバス</source>
        <translation>캔버스</translation>
    </message>
    <message>
        <source>タイムコード、1フレーム移動、書き出し合成の基準FPSです。</source>
        <translation>타임코드, 1프레임 이동, 내보내기 합성의 기준 FPS입니다.</translation>
    </message>
    <message>
        <source>変更は下部の『シーケンスを適用』を押すまで反映されません。</source>
        <translation>변경 사항은 아래의 『시퀀스 적용』을 누를 때까지 반영되지 않습니다.</translation>
    </message>
    <message>
        <source>フレームレート</source>
        <translation>프레임 레이트</translation>
    </message>
    <message>
        <source>DFは29.97fps／59.94fpsのみ選択できます。映像フレームは削除しません。</source>
        <translation>DF는 29.97fps/59.94fps에서만 선택할 수 있습니다. 영상 프레임은 삭제하지 않습니다.</translation>
    </message>
    <message>
        <source>表示方式</source>
        <translation>표시 방식</translation>
    </message>
    <message>
        <source>DFはフレーム番号表示だけを調整します。実際の映像フレーム数は変わりません。</source>
        <translation>DF는 프레임 번호 표시만 조정합니다. 실제 영상 프레임 수는 바뀌지 않습니다.</translation>
    </message>
    <message>
        <source>タイムコード</source>
        <translation>타임코드</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation>초</translation>
    </message>
    <message>
        <source>これから追加する画像クリップだけに使用します。既存クリップの長さは変わりません。</source>
        <translation>앞으로 추가하는 이미지 클립에만 사용합니다. 기존 클립 길이는 바뀌지 않습니다.</translation>
    </message>
    <message>
        <source>既定の表示時間</source>
        <translation>기본 표시 시간</translation>
    </message>
    <message>
        <source>変更は新しく追加する画像にだけ適用されます。</source>
        <translation>변경 사항은 새로 추가하는 이미지에만 적용됩니다.</translation>
    </message>
    <message>
        <source>静止画</source>
        <translation>정지 이미지</translation>
    </message>
    <message>
        <source>音声同期精度</source>
        <translation>오디오 동기화 정밀도</translation>
    </message>
    <message>
        <source>同じ音声を含むクリップのプレビュー再生位置を合わせます。
クリップの配置や書き出しは変更しません。
高精度は音声マスターを含め最大4クリップまでです。</source>
        <translation>같은 음성을 포함한 클립의 미리보기 재생 위치를 맞춥니다.
클립 배치나 내보내기는 변경하지 않습니다.
고정밀은 오디오 마스터를 포함해 최대 4클립까지입니다.</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>미리보기</translation>
    </message>
    <message>
        <source>変更はまだ適用されていません</source>
        <translation>변경 사항이 아직 적용되지 않았습니다</translation>
    </message>
    <message>
        <source>シーケンスを適用</source>
        <translation>시퀀스 적용</translation>
    </message>
    <message>
        <source>背景色：{0}</source>
        <translation>배경색: {0}</translation>
    </message>
    <message>
        <source>DFは29.97fpsまたは59.94fpsでのみ使用できます。NDFへ戻しました。</source>
        <translation>DF는 29.97fps 또는 59.94fps에서만 사용할 수 있습니다. NDF로 되돌렸습니다.</translation>
    </message>
    <message>
        <source>シーケンス設定を変更</source>
        <translation>시퀀스 설정 변경</translation>
    </message>
    <message>
        <source>シーケンスのFPSまたはタイムコード方式を変更しますか？

タイムコード表示とフレーム境界が変わる場合があります。</source>
        <translation>시퀀스의 FPS 또는 타임코드 방식을 변경하시겠습니까?

타임코드 표시와 프레임 경계가 바뀔 수 있습니다.</translation>
    </message>
    <message>
        <source>シーケンス設定を適用しました。</source>
        <translation>시퀀스 설정을 적용했습니다.</translation>
    </message>
    <message>
        <source>シーケンス未作成の状態に既存クリップがあります。</source>
        <translation>시퀀스가 만들어지지 않은 상태에서 기존 클립이 있습니다.</translation>
    </message>
    <message>
        <source>プリセット名：</source>
        <translation>프리셋 이름:</translation>
    </message>
    <message>
        <source>プリセット名を入力してください。</source>
        <translation>프리셋 이름을 입력하세요.</translation>
    </message>
    <message>
        <source>プリセットを選択</source>
        <translation>프리셋 선택</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット</source>
        <translation>시퀀스·정지 이미지 프리셋</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを保存</source>
        <translation>시퀀스·정지 이미지 프리셋 저장</translation>
    </message>
    <message>
        <source>現在の設定をプリセットとして保存できません。</source>
        <translation>현재 설정을 프리셋으로 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>保存できるプリセットは100件までです。</source>
        <translation>프리셋은 최대 100개까지 저장할 수 있습니다.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを上書き</source>
        <translation>시퀀스·정지 이미지 프리셋 덮어쓰기</translation>
    </message>
    <message>
        <source>「{0}」を現在の設定で上書きしますか？</source>
        <translation>“{0}”을(를) 현재 설정으로 덮어쓰시겠습니까?</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を保存しました。</source>
        <translation>시퀀스·정지 이미지 프리셋 “{0}”을(를) 저장했습니다.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットを削除</source>
        <translation>시퀀스·정지 이미지 프리셋 삭제</translation>
    </message>
    <message>
        <source>「{0}」を削除しますか？</source>
        <translation>“{0}”을(를) 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を削除しました。</source>
        <translation>시퀀스·정지 이미지 프리셋 “{0}”을(를) 삭제했습니다.</translation>
    </message>
    <message>
        <source>プリセットデータが壊れているため適用できません。</source>
        <translation>프리셋 데이터가 손상되어 적용할 수 없습니다.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセット「{0}」を適用しました。</source>
        <translation>시퀀스·정지 이미지 프리셋 “{0}”을(를) 적용했습니다.</translation>
    </message>
    <message>
        <source>シーケンス・静止画プリセットの適用を取り消しました。</source>
        <translation>시퀀스·정지 이미지 프리셋 적용을 취소했습니다.</translation>
    </message>
    <message>
        <source>キャンバス背景色</source>
        <translation>캔버스 배경색</translation>
    </message>
    <message>
        <source>GPL版機能拡張が必要です。既存の設定値は保持されます。</source>
        <translation>GPL 기능 확장이 필요합니다. 기존 설정값은 유지됩니다.</translation>
    </message>
    <message>
        <source>FFmpeg機能を確認中です。</source>
        <translation>FFmpeg 기능을 확인하는 중입니다.</translation>
    </message>
    <message>
        <source>標準LGPL版FFmpegの必須機能を確認できません。既存の設定値は保持されます。</source>
        <translation>표준 LGPL판 FFmpeg의 필수 기능을 확인할 수 없습니다. 기존 설정값은 유지됩니다.</translation>
    </message>
    <message>
        <source>GPUプレビューとLGPL/GPL共通のFFmpeg書き出しへ反映します。</source>
        <translation>GPU 미리보기와 LGPL/GPL 공통 FFmpeg 내보내기에 반영됩니다.</translation>
    </message>
    <message>
        <source>LGPL/GPL共通のgblurで書き出します。</source>
        <translation>LGPL/GPL 공통 gblur로 내보냅니다.</translation>
    </message>
    <message>
        <source>利用可能なH.264エンコーダーなし</source>
        <translation>사용 가능한 H.264 인코더 없음</translation>
    </message>
    <message>
        <source>（システムのFFmpegが標準版と機能拡張を兼用）</source>
        <translation> (시스템 FFmpeg가 표준판과 기능 확장을 겸용)</translation>
    </message>
    <message>
        <source>（ハードウェアを逐次確認中）</source>
        <translation> (하드웨어를 순차 확인 중)</translation>
    </message>
    <message>
        <source>4点変形</source>
        <translation>4점 변형</translation>
    </message>
    <message>
        <source>名称なし</source>
        <translation>이름 없음</translation>
    </message>
    <message>
        <source>追加機能が必要なプロジェクト</source>
        <translation>추가 기능이 필요한 프로젝트</translation>
    </message>
    <message>
        <source>このプロジェクトでは、標準版に含まれない機能が使用されています。</source>
        <translation>이 프로젝트에는 표준판에 포함되지 않은 기능이 사용되고 있습니다.</translation>
    </message>
    <message>
        <source>{0}

設定値は変更せず保持しています。完成動画を正しく書き出すには、インストーラーからGPL版機能拡張を追加してください。</source>
        <translation>{0}

설정값은 변경하지 않고 유지합니다. 완성 동영상을 올바르게 내보내려면 설치 프로그램에서 GPL 기능 확장을 추가하세요.</translation>
    </message>
    <message>
        <source>{0}の新規変更にはGPL版機能拡張が必要です。既存値は保持されています。</source>
        <translation>{0}의 새 변경에는 GPL 기능 확장이 필요합니다. 기존 값은 유지됩니다.</translation>
    </message>
    <message>
        <source>{0}に必要な標準LGPL版FFmpeg機能を確認できません。既存値は保持されています。</source>
        <translation>{0}에 필요한 표준 LGPL판 FFmpeg 기능을 확인할 수 없습니다. 기존 값은 유지됩니다.</translation>
    </message>
    <message>
        <source>LGPL／GPL FFmpegの機能を実機確認中…</source>
        <translation>LGPL/GPL FFmpeg 기능을 실제 장치에서 확인하는 중…</translation>
    </message>
    <message>
        <source>FFmpeg能力監査に失敗しました。</source>
        <translation>FFmpeg 기능 감사에 실패했습니다.</translation>
    </message>
    <message>
        <source>FFmpeg機能監査に失敗: {0}</source>
        <translation>FFmpeg 기능 감사 실패: {0}</translation>
    </message>
    <message>
        <source>表示される組み合わせは、選択した固定出力形式で短い実処理試験に成功したものだけです。</source>
        <translation>표시되는 조합은 선택한 고정 출력 형식으로 짧은 실제 처리 시험에 성공한 것뿐입니다.</translation>
    </message>
    <message>
        <source>H.264＋AAC。Web配布向けの標準形式です。</source>
        <translation>H.264＋AAC. 웹 배포용 표준 형식입니다.</translation>
    </message>
    <message>
        <source>ProRes 422＋24-bit PCM。編集受け渡し用の大容量形式です。</source>
        <translation>ProRes 422＋24-bit PCM. 편집 전달용 대용량 형식입니다.</translation>
    </message>
    <message>
        <source>FFV1＋FLAC。可逆マスター用で、非常に大きな空き容量が必要です。</source>
        <translation>FFV1＋FLAC. 무손실 마스터용으로 매우 큰 여유 공간이 필요합니다.</translation>
    </message>
    <message>
        <source>libx264＋AAC。検証済みGPL版機能拡張が必要です。</source>
        <translation>libx264＋AAC. 검증된 GPL 기능 확장이 필요합니다.</translation>
    </message>
    <message>
        <source>libx265＋AAC。検証済みGPL版機能拡張が必要です。</source>
        <translation>libx265＋AAC. 검증된 GPL 기능 확장이 필요합니다.</translation>
    </message>
    <message>
        <source>例：video_edited</source>
        <translation>예: video_edited</translation>
    </message>
    <message>
        <source>{0}ではエンコーダー「{1}」を使用できません。</source>
        <translation>{0}에서는 인코더 「{1}」을(를) 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>選択したエンコーダー {0} は実処理試験に合格していません。</source>
        <translation>선택한 인코더 {0}은(는) 실제 처리 시험에 합격하지 않았습니다.</translation>
    </message>
    <message>
        <source>FFmpegの機能を実機確認中です。完了後にもう一度書き出してください。</source>
        <translation>FFmpeg 기능을 실제 장치에서 확인하는 중입니다. 완료 후 다시 내보내세요.</translation>
    </message>
    <message>
        <source>FFmpegの能力情報を取得できませんでした。</source>
        <translation>FFmpeg 기능 정보를 가져올 수 없습니다.</translation>
    </message>
    <message>
        <source>選択されたFFmpegエンジンで実機利用できるH.264エンコーダーがありません。</source>
        <translation>선택된 FFmpeg 엔진에 이 장치에서 사용할 수 있는 H.264 인코더가 없습니다.</translation>
    </message>
    <message>
        <source>選択されたFFmpegエンジンの実行ファイルを確認できません。</source>
        <translation>선택된 FFmpeg 엔진의 실행 파일을 확인할 수 없습니다.</translation>
    </message>
    <message>
        <source>GPL版機能拡張が必要です</source>
        <translation>GPL 기능 확장이 필요합니다</translation>
    </message>
    <message>
        <source>{0}による書き出しには、検証済みGPL版機能拡張が必要です。

インストーラーから機能拡張を追加するか、別のエンコーダーを選択してください。

詳細: {1}</source>
        <translation>{0}(으)로 내보내려면 검증된 GPL 기능 확장이 필요합니다.

설치 프로그램에서 기능 확장을 추가하거나 다른 인코더를 선택하세요.

상세: {1}</translation>
    </message>
    <message>
        <source>書き出しエンジン</source>
        <translation>내보내기 엔진</translation>
    </message>
    <message>
        <source>CPU H.264／HEVCエンコード</source>
        <translation>CPU H.264/HEVC 인코딩</translation>
    </message>
    <message>
        <source>この書き出しにはGPL版機能拡張が必要です。</source>
        <translation>이 내보내기에는 GPL 기능 확장이 필요합니다.</translation>
    </message>
    <message>
        <source>使用中の機能:
</source>
        <translation>사용 중인 기능:
</translation>
    </message>
    <message>
        <source>

インストーラーから機能拡張を追加するか、書き出しをキャンセルしてください。</source>
        <translation>

설치 프로그램에서 기능 확장을 추가하거나 내보내기를 취소하세요.</translation>
    </message>
    <message>
        <source>書き出しエンジンを使用できません</source>
        <translation>내보내기 엔진을 사용할 수 없습니다</translation>
    </message>
    <message>
        <source>書き出しに使用できるFFmpegエンジンがありません。</source>
        <translation>내보내기에 사용할 수 있는 FFmpeg 엔진이 없습니다.</translation>
    </message>
    <message>
        <source>書き出しエンジンの事前選択が失われました。</source>
        <translation>내보내기 엔진의 사전 선택이 사라졌습니다.</translation>
    </message>
    <message>
        <source>選択済みのLGPL版 ffmpeg.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>선택한 LGPL판 ffmpeg.exe을(를) 찾을 수 없습니다. 내보내기를 중지했습니다. FFmpeg 구성을 복구한 후 다시 실행하세요.</translation>
    </message>
    <message>
        <source>選択済みのLGPL版 ffprobe.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>선택한 LGPL판 ffprobe.exe을(를) 찾을 수 없습니다. 내보내기를 중지했습니다. FFmpeg 구성을 복구한 후 다시 실행하세요.</translation>
    </message>
    <message>
        <source>選択済みのGPL版 ffmpeg.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>선택한 GPL판 ffmpeg.exe을(를) 찾을 수 없습니다. 내보내기를 중지했습니다. FFmpeg 구성을 복구한 후 다시 실행하세요.</translation>
    </message>
    <message>
        <source>選択済みのGPL版 ffprobe.exe が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。</source>
        <translation>선택한 GPL판 ffprobe.exe을(를) 찾을 수 없습니다. 내보내기를 중지했습니다. FFmpeg 구성을 복구한 후 다시 실행하세요.</translation>
    </message>
    <message>
        <source>映像IN</source>
        <translation>영상 페이드 인</translation>
    </message>
    <message>
        <source>映像OUT</source>
        <translation>영상 페이드 아웃</translation>
    </message>
    <message>
        <source>音量IN</source>
        <translation>볼륨 페이드 인</translation>
    </message>
    <message>
        <source>音量OUT</source>
        <translation>볼륨 페이드 아웃</translation>
    </message>
    <message>
        <source>マーカー {0}</source>
        <translation>마커 {0}</translation>
    </message>
    <message>
        <source> / {0}クリップ</source>
        <translation> / 클립 {0}개</translation>
    </message>
    <message>
        <source>取得失敗</source>
        <translation>취득 실패</translation>
    </message>
    <message>
        <source>この版では旧 .velmora / .nvproj プロジェクトを開けません。
新しい .velprj 形式でプロジェクトを作成してください。</source>
        <translation>이 버전에서는 이전 .velmora / .nvproj 프로젝트를 열 수 없습니다.
새 .velprj 형식으로 프로젝트를 만드세요.</translation>
    </message>
    <message>
        <source>動画・画像からシーケンスを作成</source>
        <translation>동영상·이미지로 시퀀스 만들기</translation>
    </message>
    <message>
        <source>動画・画像 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm *.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>동영상·이미지 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm *.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>読み込みエラー</source>
        <translation>불러오기 오류</translation>
    </message>
    <message>
        <source>シーケンス未作成</source>
        <translation>시퀀스 없음</translation>
    </message>
    <message>
        <source>新規プロジェクトでは、最初に動画または画像を読み込んでください。</source>
        <translation>새 프로젝트에서는 먼저 동영상이나 이미지를 불러오세요.</translation>
    </message>
    <message>
        <source>対応する動画ファイルを指定してください。</source>
        <translation>지원되는 동영상 파일을 지정하세요.</translation>
    </message>
    <message>
        <source>別の動画を解析中です。追加素材は完了後に読み込みます。</source>
        <translation>다른 동영상을 분석 중입니다. 추가 소재는 완료 후 불러옵니다.</translation>
    </message>
    <message>
        <source>追加素材の解析が完了してから別の動画を開いてください。</source>
        <translation>추가 소재 분석이 끝난 뒤 다른 동영상을 여세요.</translation>
    </message>
    <message>
        <source>動画情報を解析しています…</source>
        <translation>동영상 정보를 분석하는 중…</translation>
    </message>
    <message>
        <source>オンラインファイルの取得を待って、最新の状態を確認しています…</source>
        <translation>온라인 파일을 기다리며 최신 상태를 확인하는 중…</translation>
    </message>
    <message>
        <source>最初の動画クリップを作成できませんでした。</source>
        <translation>첫 번째 동영상 클립을 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>読み込み完了。最初の動画も通常クリップとして削除・移動できます。</source>
        <translation>불러오기 완료. 첫 번째 동영상도 일반 클립처럼 삭제·이동할 수 있습니다.</translation>
    </message>
    <message>
        <source>待機していた素材 {0}件も追加していません。</source>
        <translation>대기 중이던 소재 {0}개도 추가하지 않았습니다.</translation>
    </message>
    <message>
        <source>基準素材を解析できないため、保存済みの編集状態をオフラインで復元します。</source>
        <translation>기준 소재를 분석할 수 없어 저장된 편집 상태를 오프라인으로 복원합니다.</translation>
    </message>
    <message>
        <source>解析エラー</source>
        <translation>분석 오류</translation>
    </message>
    <message>
        <source>素材解析中のため、{0}件を安全に待機しています。</source>
        <translation>소재 분석 중이므로 {0}개를 안전하게 대기시키고 있습니다.</translation>
    </message>
    <message>
        <source>シーケンスへ連結できない素材を省略しました：{0}</source>
        <translation>시퀀스에 연결할 수 없는 소재를 건너뛰었습니다: {0}</translation>
    </message>
    <message>
        <source>未対応ファイルを省略しました：{0}</source>
        <translation>지원되지 않는 파일을 건너뛰었습니다: {0}</translation>
    </message>
    <message>
        <source>ffprobe が見つかりません。</source>
        <translation>ffprobe를 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>素材を解析しています：{0}</source>
        <translation>소재를 분석하는 중: {0}</translation>
    </message>
    <message>
        <source>素材の追加を省略しました：{0} / {1}</source>
        <translation>소재 추가를 건너뛰었습니다: {0} / {1}</translation>
    </message>
    <message>
        <source>素材の内容が変わったため、最新の状態をもう一度確認しています：{0}</source>
        <translation>소재 내용이 바뀌어 최신 상태를 다시 확인하고 있습니다: {0}</translation>
    </message>
    <message>
        <source>素材ファイルを読み込めません。</source>
        <translation>소재 파일을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>素材解析を省略しました：{0} / {1}</source>
        <translation>소재 분석을 건너뛰었습니다: {0} / {1}</translation>
    </message>
    <message>
        <source>素材が記録上の長さより前で終わっています：{0}（記録 {1} ms / 読み取れるのは {2} ms まで）</source>
        <translation>소재가 기록된 길이보다 먼저 끝납니다: {0} (기록 {1} ms / {2} ms까지 읽을 수 있음)</translation>
    </message>
    <message>
        <source>素材を読み込み中</source>
        <translation>소재 불러오는 중</translation>
    </message>
    <message>
        <source>素材の読み込みをキャンセルしました。</source>
        <translation>소재 불러오기를 취소했습니다.</translation>
    </message>
    <message>
        <source>素材取得を中止し、保存済みの編集状態をオフラインで復元します。</source>
        <translation>소재 가져오기를 중단하고 저장된 편집 상태를 오프라인으로 복원합니다.</translation>
    </message>
    <message>
        <source>変更された素材を読み込み直しています。完了後にもう一度再生してください。</source>
        <translation>변경된 소재를 다시 불러오는 중입니다. 완료 후 다시 재생하세요.</translation>
    </message>
    <message>
        <source>動画クリップを追加</source>
        <translation>동영상 클립 추가</translation>
    </message>
    <message>
        <source>音声クリップを追加</source>
        <translation>오디오 클립 추가</translation>
    </message>
    <message>
        <source>動画を末尾に連結</source>
        <translation>동영상을 끝에 연결</translation>
    </message>
    <message>
        <source>末尾に連結しました：{0} / {1} ～ {2}</source>
        <translation>끝에 연결했습니다: {0} / {1} ～ {2}</translation>
    </message>
    <message>
        <source>画像エラー</source>
        <translation>이미지 오류</translation>
    </message>
    <message>
        <source>画像を読み込めませんでした。</source>
        <translation>이미지를 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>シーケンス作成エラー</source>
        <translation>시퀀스 생성 오류</translation>
    </message>
    <message>
        <source>シーケンス情報のないクリップが存在するため、画像シーケンスを作成できません。</source>
        <translation>시퀀스 정보가 없는 클립이 있어 이미지 시퀀스를 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>画像クリップを追加</source>
        <translation>이미지 클립 추가</translation>
    </message>
    <message>
        <source>画像レイヤーを作成できませんでした。</source>
        <translation>이미지 레이어를 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>画像シーケンスを作成しました：{0}×{1} / {2} {3}</source>
        <translation>이미지 시퀀스를 만들었습니다: {0}×{1} / {2} {3}</translation>
    </message>
    <message>
        <source>音声波形を生成できませんでした。</source>
        <translation>오디오 파형을 생성할 수 없습니다.</translation>
    </message>
    <message>
        <source>サムネイルを生成できませんでした。</source>
        <translation>썸네일을 생성할 수 없습니다.</translation>
    </message>
    <message>
        <source>高精細静止画を生成できませんでした。</source>
        <translation>고해상도 정지 이미지를 생성할 수 없습니다.</translation>
    </message>
    <message>
        <source>通常のファイルではないため読み込めません：{0}</source>
        <translation>일반 파일이 아니므로 불러올 수 없습니다: {0}</translation>
    </message>
    <message>
        <source>尺が大きく異なります：旧素材 {0}秒 / 候補 {1}秒</source>
        <translation>길이가 크게 다릅니다: 이전 소재 {0}초 / 후보 {1}초</translation>
    </message>
    <message>
        <source>解像度が大きく異なります：旧素材 {0}×{1} / 候補 {2}×{3}</source>
        <translation>해상도가 크게 다릅니다: 이전 소재 {0}×{1} / 후보 {2}×{3}</translation>
    </message>
    <message>
        <source>音声ストリーム数が異なります：旧素材 {0} / 候補 {1}</source>
        <translation>오디오 스트림 수가 다릅니다: 이전 소재 {0} / 후보 {1}</translation>
    </message>
    <message>
        <source>{0}とエンコーダー「{1}」の組み合わせは定義されていません。</source>
        <translation>{0}와(과) 인코더 “{1}”의 조합은 정의되어 있지 않습니다.</translation>
    </message>
    <message>
        <source>標準LGPL版で実機利用できるH.264エンコーダーがありません。FFmpeg機能確認の完了を待つか、環境を確認してください。</source>
        <translation>표준 LGPL 버전에서 이 컴퓨터에서 사용할 수 있는 H.264 인코더가 없습니다. FFmpeg 기능 확인이 끝날 때까지 기다리거나 환경을 확인하세요.</translation>
    </message>
    <message>
        <source>選択したエンコーダー {0} は、このFFmpegでは利用できません。</source>
        <translation>선택한 인코더 {0}은(는) 이 FFmpeg에서 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>{0}の固定プロファイル設定が失われました。</source>
        <translation>{0}의 고정 프로필 설정이 손실되었습니다.</translation>
    </message>
    <message>
        <source>エンコーダーオプションが未定義です: {0}</source>
        <translation>인코더 옵션이 정의되지 않았습니다: {0}</translation>
    </message>
    <message>
        <source>動画情報がありません。</source>
        <translation>동영상 정보가 없습니다.</translation>
    </message>
    <message>
        <source>素材情報を確認しているため、まだ正確に書き出せません。

確認中: {0}
解析が完了してから、もう一度書き出してください。</source>
        <translation>소재 정보를 확인하는 중이므로 아직 정확하게 내보낼 수 없습니다.

확인 중: {0}
분석이 끝난 후 다시 내보내세요.</translation>
    </message>
    <message>
        <source>書き出し前の安全検査で問題を検出しました。

{0}</source>
        <translation>내보내기 전 안전 검사에서 문제가 발견되었습니다.

{0}</translation>
    </message>
    <message>
        <source>キャンバスサイズが安全範囲外です: {0}×{1}</source>
        <translation>캔버스 크기가 안전 범위를 벗어났습니다: {0}×{1}</translation>
    </message>
    <message>
        <source>キャンバスの総画素数が大きすぎます: {0}×{1}</source>
        <translation>캔버스의 총 화소 수가 너무 많습니다: {0}×{1}</translation>
    </message>
    <message>
        <source>残す区間が不正です: {0} ～ {1}</source>
        <translation>유지할 구간이 올바르지 않습니다: {0} ~ {1}</translation>
    </message>
    <message>
        <source>{0}: 素材の使用範囲が現在の素材尺を超えています （素材 {1} ms / 使用 {2}～{3} ms）。</source>
        <translation>{0}: 소재의 사용 범위가 현재 소재 길이를 초과합니다 (소재 {1} ms / 사용 {2}~{3} ms).</translation>
    </message>
    <message>
        <source>{0}: 素材の使用範囲が不正です。</source>
        <translation>{0}: 소재의 사용 범위가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>素材長 {0} ms / 使用 {1} ～ {2} ms</source>
        <translation>소재 길이 {0} ms / 사용 {1} ～ {2} ms</translation>
    </message>
    <message>
        <source>{0}: クロップ後の表示範囲が小さすぎます。</source>
        <translation>{0}: 자르기 후 표시 범위가 너무 작습니다.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 位置またはサイズが数値ではありません。</source>
        <translation>{0} / 현재 값: 위치 또는 크기가 숫자가 아닙니다.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 素材全体サイズ {2} が安全範囲外です。</source>
        <translation>{0} / 현재 값: 소재 전체 크기 {2}가 안전 범위를 벗어났습니다.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 回転角度が不正です。</source>
        <translation>{0} / 현재 값: 회전 각도가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>{0} / 現在値: 不透明度が0～100%の範囲外です。</source>
        <translation>{0} / 현재 값: 불투명도가 0~100% 범위를 벗어났습니다.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 位置またはサイズが数値ではありません。</source>
        <translation>{0} / 키프레임 {1}: 위치 또는 크기가 숫자가 아닙니다.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 素材全体サイズ {2} が安全範囲外です。</source>
        <translation>{0} / 키프레임 {1}: 소재 전체 크기 {2}가 안전 범위를 벗어났습니다.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 回転角度が不正です。</source>
        <translation>{0} / 키프레임 {1}: 회전 각도가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>{0} / キーフレーム {1}: 不透明度が0～100%の範囲外です。</source>
        <translation>{0} / 키프레임 {1}: 불투명도가 0~100% 범위를 벗어났습니다.</translation>
    </message>
    <message>
        <source>素材の内容が変更されたため、最新情報を確認しています。

{0}

解析が完了してから、もう一度書き出してください。</source>
        <translation>소재 내용이 변경되어 최신 정보를 확인하고 있습니다.

{0}

분석이 끝난 후 다시 내보내세요.</translation>
    </message>
    <message>
        <source>読み込めない素材があるため、書き出しを開始しませんでした。

{0}

素材を再リンクしてから、もう一度書き出してください。</source>
        <translation>읽을 수 없는 소재가 있어 내보내기를 시작하지 않았습니다.

{0}

소재를 다시 연결한 후 다시 내보내세요.</translation>
    </message>
    <message>
        <source>標準 MP4</source>
        <translation>표준 MP4</translation>
    </message>
    <message>
        <source>高品質 MOV</source>
        <translation>고품질 MOV</translation>
    </message>
    <message>
        <source>可逆マスター MKV</source>
        <translation>무손실 마스터 MKV</translation>
    </message>
    <message>
        <source>CPU / libx264（H.264・GPL）</source>
        <translation>CPU / libx264 (H.264·GPL)</translation>
    </message>
    <message>
        <source>CPU / libx265（HEVC・GPL）</source>
        <translation>CPU / libx265 (HEVC·GPL)</translation>
    </message>
    <message>
        <source>FFV1（可逆）</source>
        <translation>FFV1 (무손실)</translation>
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
        <translation>표준 (시퀀스 해상도·권장)</translation>
    </message>
    <message>
        <source>720p（HD・推奨）</source>
        <translation>720p (HD·권장)</translation>
    </message>
    <message>
        <source>1080p（フルHD）</source>
        <translation>1080p (풀HD)</translation>
    </message>
    <message>
        <source>2160p（4K UHD）</source>
        <translation>2160p (4K UHD)</translation>
    </message>
    <message>
        <source>480p（SD・軽量）</source>
        <translation>480p (SD·경량)</translation>
    </message>
    <message>
        <source>シーケンスの解像度（高画質）</source>
        <translation>시퀀스 해상도 (고화질)</translation>
    </message>
    <message>
        <source>カスタム</source>
        <translation>사용자 지정</translation>
    </message>
    <message>
        <source>シーケンスの解像度を維持する標準設定です。奇数寸法は動画互換性のため最大1px補完します。</source>
        <translation>시퀀스 해상도를 유지하는 표준 설정입니다. 홀수 크기는 동영상 호환성을 위해 최대 1px 보완합니다.</translation>
    </message>
    <message>
        <source>画質、処理負荷、ファイル容量のバランスを重視した標準設定です。</source>
        <translation>화질, 처리 부하, 파일 크기의 균형을 중시한 표준 설정입니다.</translation>
    </message>
    <message>
        <source>フルHDで細部を維持したい場合の設定です。</source>
        <translation>풀HD로 세부 묘사를 유지하고 싶을 때의 설정입니다.</translation>
    </message>
    <message>
        <source>4K UHDで書き出します。低解像度シーケンスではアップスケールになります。</source>
        <translation>4K UHD로 내보냅니다. 저해상도 시퀀스는 업스케일됩니다.</translation>
    </message>
    <message>
        <source>処理負荷とファイル容量を抑える軽量設定です。</source>
        <translation>처리 부하와 파일 크기를 줄이는 경량 설정입니다.</translation>
    </message>
    <message>
        <source>シーケンスの解像度を維持し、再圧縮による劣化を抑えます。</source>
        <translation>시퀀스 해상도를 유지하고 재압축으로 인한 열화를 줄입니다.</translation>
    </message>
    <message>
        <source>解像度、画質またはビットレートなどを個別に指定できます。</source>
        <translation>해상도, 화질 또는 비트레이트 등을 개별적으로 지정할 수 있습니다.</translation>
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
    <message>
        <source>ファイル</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>クリップ</source>
        <translation>클립</translation>
    </message>
    <message>
        <source>素材</source>
        <translation>소스</translation>
    </message>
    <message>
        <source>タイムライン</source>
        <translation>타임라인</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>보기</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>動画を現在位置へ追加…</source>
        <translation>현재 위치에 동영상 추가…</translation>
    </message>
    <message>
        <source>画像を追加…</source>
        <translation>이미지 추가…</translation>
    </message>
    <message>
        <source>SRT字幕を読み込む…</source>
        <translation>SRT 자막 가져오기…</translation>
    </message>
    <message>
        <source>エフェクト設定を選択</source>
        <translation>효과 설정 선택</translation>
    </message>
    <message>
        <source>テキストを選択</source>
        <translation>텍스트 선택</translation>
    </message>
    <message>
        <source>ホイール</source>
        <translation>휠</translation>
    </message>
    <message>
        <source>横ホイール</source>
        <translation>가로 휠</translation>
    </message>
    <message>
        <source>中ボタンドラッグ</source>
        <translation>가운데 버튼 드래그</translation>
    </message>
    <message>
        <source>中ボタンダブルクリック</source>
        <translation>가운데 버튼 더블 클릭</translation>
    </message>
    <message>
        <source>新規プロジェクト</source>
        <translation>새 프로젝트</translation>
    </message>
    <message>
        <source>プロジェクトを開く…</source>
        <translation>프로젝트 열기…</translation>
    </message>
    <message>
        <source>名前を付けて保存…</source>
        <translation>다른 이름으로 저장…</translation>
    </message>
    <message>
        <source>現在フレームを画像として保存…</source>
        <translation>현재 프레임을 이미지로 저장…</translation>
    </message>
    <message>
        <source>クリップをカット</source>
        <translation>클립 잘라내기</translation>
    </message>
    <message>
        <source>クリップをコピー</source>
        <translation>클립 복사</translation>
    </message>
    <message>
        <source>再生ヘッド位置に貼り付け</source>
        <translation>재생 헤드 위치에 붙여넣기</translation>
    </message>
    <message>
        <source>エフェクトのみをコピー</source>
        <translation>효과만 복사</translation>
    </message>
    <message>
        <source>選択クリップへエフェクトのみ貼り付け</source>
        <translation>선택한 클립에 효과만 붙여넣기</translation>
    </message>
    <message>
        <source>設定を保存できませんでした。</source>
        <translation>설정을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>・</source>
        <translation>, </translation>
    </message>
    <message>
        <source>エフェクトをコピーするクリップを選択してください。</source>
        <translation>효과를 복사할 클립을 선택하세요.</translation>
    </message>
    <message>
        <source>選択クリップには指定したエフェクトがありません。</source>
        <translation>선택한 클립에는 지정한 효과가 없습니다.</translation>
    </message>
    <message>
        <source>「{0}」の{1}をコピーしました。</source>
        <translation>“{0}”의 {1}을(를) 복사했습니다.</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraエフェクトがありません。</source>
        <translation>붙여넣을 수 있는 Velmora 효과가 없습니다.</translation>
    </message>
    <message>
        <source>クリップボードに指定したエフェクトがありません。</source>
        <translation>클립보드에 지정한 효과가 없습니다.</translation>
    </message>
    <message>
        <source>エフェクトの貼り付け先クリップを選択してください。</source>
        <translation>효과를 붙여넣을 클립을 선택하세요.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して貼り付けます。</source>
        <translation>잠긴 클립 {0}개를 제외하고 붙여넣습니다.</translation>
    </message>
    <message>
        <source>{0}クリップへ{1}を貼り付け</source>
        <translation>클립 {0}개에 {1} 붙여넣기</translation>
    </message>
    <message>
        <source>{0}クリップへ{1}を貼り付けました。</source>
        <translation>클립 {0}개에 {1}을(를) 붙여넣었습니다.</translation>
    </message>
    <message>
        <source>選択クリップに適用できるエフェクトがないか、設定値がすでに同じです。</source>
        <translation>선택한 클립에 적용할 수 있는 효과가 없거나 설정값이 이미 같습니다.</translation>
    </message>
    <message>
        <source>エフェクトプリセット</source>
        <translation>효과 프리셋</translation>
    </message>
    <message>
        <source>適用可能なエフェクト設定がありません。</source>
        <translation>적용할 수 있는 효과 설정이 없습니다.</translation>
    </message>
    <message>
        <source>プリセットの適用先クリップを選択してください。</source>
        <translation>프리셋을 적용할 클립을 선택하세요.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して適用します。</source>
        <translation>잠긴 클립 {0}개를 제외하고 적용합니다.</translation>
    </message>
    <message>
        <source>{0}クリップへエフェクトプリセット「{1}」を適用</source>
        <translation>클립 {0}개에 효과 프리셋 “{1}” 적용</translation>
    </message>
    <message>
        <source>{0}クリップへエフェクトプリセット「{1}」を適用しました。</source>
        <translation>클립 {0}개에 효과 프리셋 “{1}”을(를) 적용했습니다.</translation>
    </message>
    <message>
        <source>選択クリップに適用できる設定がないか、設定値がすでに同じです。</source>
        <translation>선택한 클립에 적용할 수 있는 설정이 없거나 설정값이 이미 같습니다.</translation>
    </message>
    <message>
        <source>プリセットにするクリップを選択してください。</source>
        <translation>프리셋으로 만들 클립을 선택하세요.</translation>
    </message>
    <message>
        <source>選択クリップには保存可能なエフェクトがありません。</source>
        <translation>선택한 클립에는 저장할 수 있는 효과가 없습니다.</translation>
    </message>
    <message>
        <source>{0} エフェクト</source>
        <translation>{0} 효과</translation>
    </message>
    <message>
        <source>エフェクトプリセットを保存</source>
        <translation>효과 프리셋 저장</translation>
    </message>
    <message>
        <source>エフェクトプリセットを上書き</source>
        <translation>효과 프리셋 덮어쓰기</translation>
    </message>
    <message>
        <source>エフェクトプリセットを削除</source>
        <translation>효과 프리셋 삭제</translation>
    </message>
    <message>
        <source>エフェクトプリセット「{0}」を保存しました（{1}）。</source>
        <translation>효과 프리셋 “{0}”을(를) 저장했습니다({1}).</translation>
    </message>
    <message>
        <source>エフェクトプリセット「{0}」を削除しました。</source>
        <translation>효과 프리셋 “{0}”을(를) 삭제했습니다.</translation>
    </message>
    <message>
        <source>基本変形（位置・サイズ・回転・反転・アンカー）</source>
        <translation>기본 변형(위치·크기·회전·반전·기준점)</translation>
    </message>
    <message>
        <source>図形スタイル</source>
        <translation>도형 스타일</translation>
    </message>
    <message>
        <source>不透明度・映像フェード</source>
        <translation>불투명도·영상 페이드</translation>
    </message>
    <message>
        <source>音量・音声フェード</source>
        <translation>음량·오디오 페이드</translation>
    </message>
    <message>
        <source>色温度・色かぶり</source>
        <translation>색온도·색조</translation>
    </message>
    <message>
        <source>選択項目を削除</source>
        <translation>선택 항목 삭제</translation>
    </message>
    <message>
        <source>タイムライン／再生</source>
        <translation>타임라인 / 재생</translation>
    </message>
    <message>
        <source>再生／一時停止</source>
        <translation>재생 / 일시 정지</translation>
    </message>
    <message>
        <source>再生速度を下げる</source>
        <translation>재생 속도 낮추기</translation>
    </message>
    <message>
        <source>再生速度を上げる</source>
        <translation>재생 속도 높이기</translation>
    </message>
    <message>
        <source>1フレーム戻る</source>
        <translation>1프레임 뒤로</translation>
    </message>
    <message>
        <source>1フレーム進む</source>
        <translation>1프레임 앞으로</translation>
    </message>
    <message>
        <source>5フレーム戻る</source>
        <translation>5프레임 뒤로</translation>
    </message>
    <message>
        <source>5フレーム進む</source>
        <translation>5프레임 앞으로</translation>
    </message>
    <message>
        <source>タイムラインの先頭へ移動</source>
        <translation>타임라인 처음으로 이동</translation>
    </message>
    <message>
        <source>タイムラインの末尾へ移動</source>
        <translation>타임라인 끝으로 이동</translation>
    </message>
    <message>
        <source>前の編集点へ移動</source>
        <translation>이전 편집점으로 이동</translation>
    </message>
    <message>
        <source>次の編集点へ移動</source>
        <translation>다음 편집점으로 이동</translation>
    </message>
    <message>
        <source>現在位置を開始点に設定</source>
        <translation>현재 위치를 시작점으로 설정</translation>
    </message>
    <message>
        <source>現在位置を終了点に設定</source>
        <translation>현재 위치를 끝점으로 설정</translation>
    </message>
    <message>
        <source>選択ツール</source>
        <translation>선택 도구</translation>
    </message>
    <message>
        <source>現在位置へマーカーを追加</source>
        <translation>현재 위치에 마커 추가</translation>
    </message>
    <message>
        <source>最寄りのマーカーを削除</source>
        <translation>가장 가까운 마커 삭제</translation>
    </message>
    <message>
        <source>再生ヘッドで選択を分割</source>
        <translation>재생 헤드에서 선택 분할</translation>
    </message>
    <message>
        <source>再生ヘッドで全レイヤーを分割</source>
        <translation>재생 헤드에서 모든 레이어 분할</translation>
    </message>
    <message>
        <source>タイムラインを1段階拡大</source>
        <translation>타임라인 한 단계 확대</translation>
    </message>
    <message>
        <source>タイムラインを1段階縮小</source>
        <translation>타임라인 한 단계 축소</translation>
    </message>
    <message>
        <source>タイムライン全体を表示</source>
        <translation>타임라인 전체 보기</translation>
    </message>
    <message>
        <source>表示範囲を左へ移動</source>
        <translation>표시 범위를 왼쪽으로 이동</translation>
    </message>
    <message>
        <source>表示範囲を右へ移動</source>
        <translation>표시 범위를 오른쪽으로 이동</translation>
    </message>
    <message>
        <source>表示／選択</source>
        <translation>보기 / 선택</translation>
    </message>
    <message>
        <source>エフェクトを選択</source>
        <translation>효과 선택</translation>
    </message>
    <message>
        <source>シーケンスを選択</source>
        <translation>시퀀스 선택</translation>
    </message>
    <message>
        <source>レイヤーを選択</source>
        <translation>레이어 선택</translation>
    </message>
    <message>
        <source>キューを選択</source>
        <translation>대기열 선택</translation>
    </message>
    <message>
        <source>選択中のマーカー名を変更</source>
        <translation>선택한 마커 이름 변경</translation>
    </message>
    <message>
        <source>選択中のレイヤー名を変更</source>
        <translation>선택한 레이어 이름 변경</translation>
    </message>
    <message>
        <source>場面別のキー操作</source>
        <translation>상황별 키 조작</translation>
    </message>
    <message>
        <source>現在時間欄の入力位置へ移動</source>
        <translation>현재 시간 칸에 입력한 위치로 이동</translation>
    </message>
    <message>
        <source>クロップを確定</source>
        <translation>자르기 확정</translation>
    </message>
    <message>
        <source>クロップをキャンセル</source>
        <translation>자르기 취소</translation>
    </message>
    <message>
        <source>テキスト編集を確定</source>
        <translation>텍스트 편집 확정</translation>
    </message>
    <message>
        <source>テキスト編集をキャンセル</source>
        <translation>텍스트 편집 취소</translation>
    </message>
    <message>
        <source>タイムラインのマウス操作</source>
        <translation>타임라인 마우스 조작</translation>
    </message>
    <message>
        <source>ポインター位置を中心に拡大／縮小</source>
        <translation>포인터 위치를 중심으로 확대 / 축소</translation>
    </message>
    <message>
        <source>表示範囲を左右へ移動</source>
        <translation>표시 범위를 좌우로 이동</translation>
    </message>
    <message>
        <source>表示範囲をすばやく左右へ移動</source>
        <translation>표시 범위를 빠르게 좌우로 이동</translation>
    </message>
    <message>
        <source>下部ナビゲーション上で段階ズーム</source>
        <translation>하단 탐색 막대에서 단계 확대/축소</translation>
    </message>
    <message>
        <source>下部ナビゲーション中央をドラッグして移動、両端をドラッグして拡大／縮小</source>
        <translation>하단 탐색 막대의 가운데를 드래그하면 이동, 양 끝을 드래그하면 확대/축소</translation>
    </message>
    <message>
        <source>プレビューのマウス操作</source>
        <translation>미리보기 마우스 조작</translation>
    </message>
    <message>
        <source>プレビューを拡大／縮小</source>
        <translation>미리보기 확대 / 축소</translation>
    </message>
    <message>
        <source>拡大中のプレビュー表示位置を移動</source>
        <translation>확대된 미리보기 위치 이동</translation>
    </message>
    <message>
        <source>プレビュー表示位置を中央へ戻す</source>
        <translation>미리보기 위치를 가운데로 되돌리기</translation>
    </message>
    <message>
        <source>サポート・診断（性能計測ON時のみ）</source>
        <translation>지원 · 진단 (성능 측정 ON일 때만)</translation>
    </message>
    <message>
        <source>操作の引っかかりを記録（性能計測ON時）</source>
        <translation>조작 끊김 기록 (성능 측정 ON일 때)</translation>
    </message>
    <message>
        <source>{0}

プレビューとタイムラインを中心に構成した動画編集ツールです。</source>
        <translation>{0}

미리보기와 타임라인을 중심으로 구성한 동영상 편집 도구입니다.</translation>
    </message>
    <message>
        <source>ユーザープリセット</source>
        <translation>사용자 프리셋</translation>
    </message>
    <message>
        <source>バックアップを書き出す…</source>
        <translation>백업 내보내기…</translation>
    </message>
    <message>
        <source>バックアップを読み込む…</source>
        <translation>백업 가져오기…</translation>
    </message>
    <message>
        <source>現在の再生ヘッド位置の合成結果をPNGまたはJPEGで保存します</source>
        <translation>현재 재생 헤드 위치의 합성 결과를 PNG 또는 JPEG로 저장합니다</translation>
    </message>
    <message>
        <source>選択中のクリップをクリップボードへ移し、タイムラインから削除します</source>
        <translation>선택한 클립을 클립보드로 옮기고 타임라인에서 삭제합니다</translation>
    </message>
    <message>
        <source>選択中のクリップを属性・キーフレーム・相対位置ごとコピーします</source>
        <translation>선택한 클립을 속성 · 키프레임 · 상대 위치와 함께 복사합니다</translation>
    </message>
    <message>
        <source>コピーしたクリップ群の先頭を再生ヘッド位置に合わせて貼り付けます</source>
        <translation>복사한 클립들의 시작을 재생 헤드 위치에 맞춰 붙여넣습니다</translation>
    </message>
    <message>
        <source>主選択クリップの基本変形・クロップ・4点変形・不透明度・音量・カラー調整・背景ぼかしをコピーします</source>
        <translation>주 선택 클립의 기본 변형 · 자르기 · 4점 변형 · 불투명도 · 볼륨 · 색 보정 · 배경 흐림을 복사합니다</translation>
    </message>
    <message>
        <source>コピーしたエフェクトを選択中の全クリップへ貼り付けます</source>
        <translation>복사한 효과를 선택한 모든 클립에 붙여넣습니다</translation>
    </message>
    <message>
        <source>分割位置はクリップの内側に指定してください。</source>
        <translation>분할 위치는 클립 안쪽으로 지정하세요.</translation>
    </message>
    <message>
        <source>クリップを分割</source>
        <translation>클립 분할</translation>
    </message>
    <message>
        <source>{0}クリップを一括分割</source>
        <translation>클립 {0}개 일괄 분할</translation>
    </message>
    <message>
        <source>クリップを分割しました：{0}</source>
        <translation>클립을 분할했습니다: {0}</translation>
    </message>
    <message>
        <source>{0}クリップを {1} で分割しました。</source>
        <translation>클립 {0}개를 {1}에서 분할했습니다.</translation>
    </message>
    <message>
        <source>再生ヘッド位置を通るクリップがありません。</source>
        <translation>재생 헤드 위치를 지나는 클립이 없습니다.</translation>
    </message>
    <message>
        <source>クリップ分割</source>
        <translation>클립 분할</translation>
    </message>
    <message>
        <source>タイムライン上のクリップを選択してください。</source>
        <translation>타임라인에서 클립을 선택하세요.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外して削除します。</source>
        <translation>잠긴 클립 {0}개를 제외하고 삭제합니다.</translation>
    </message>
    <message>
        <source>{0}クリップを削除</source>
        <translation>클립 {0}개 삭제</translation>
    </message>
    <message>
        <source>レイヤーを削除</source>
        <translation>레이어 삭제</translation>
    </message>
    <message>
        <source>レイヤーを削除（素材 {0}件を含む）</source>
        <translation>레이어 삭제(소재 {0}개 포함)</translation>
    </message>
    <message>
        <source>レイヤー「{0}」と、その中の素材 {1}件を削除します。
よろしいですか？</source>
        <translation>레이어 「{0}」와 그 안의 소재 {1}개를 삭제합니다.
계속하시겠습니까?</translation>
    </message>
    <message>
        <source>タイムライン上でレイヤーをドラッグ並べ替え</source>
        <translation>타임라인에서 레이어를 드래그하여 정렬</translation>
    </message>
    <message>
        <source>レイヤーパネルでレイヤー順を変更</source>
        <translation>레이어 패널에서 레이어 순서 변경</translation>
    </message>
    <message>
        <source>ロック中のレイヤーがあるため、レイヤー順の変更を中止しました。</source>
        <translation>잠긴 레이어가 있어 레이어 순서 변경을 중지했습니다.</translation>
    </message>
    <message>
        <source>レイヤーの音声を切替</source>
        <translation>레이어 오디오 전환</translation>
    </message>
    <message>
        <source>レイヤー内の全クリップ音声をON</source>
        <translation>레이어 내 모든 클립 오디오 켜기</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>ペースト</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>すべて</source>
        <translation>모두</translation>
    </message>
    <message>
        <source>エフェクトをコピー</source>
        <translation>효과 복사</translation>
    </message>
    <message>
        <source>エフェクトを貼り付け</source>
        <translation>효과 붙여넣기</translation>
    </message>
    <message>
        <source>図形設定を開く</source>
        <translation>도형 설정 열기</translation>
    </message>
    <message>
        <source>グリーンをキー色に設定</source>
        <translation>그린을 키 색으로 설정</translation>
    </message>
    <message>
        <source>ブルーをキー色に設定</source>
        <translation>블루를 키 색으로 설정</translation>
    </message>
    <message>
        <source>カスタム色を選択…</source>
        <translation>사용자 색 선택…</translation>
    </message>
    <message>
        <source>詳細設定</source>
        <translation>세부 설정</translation>
    </message>
    <message>
        <source>回転・反転</source>
        <translation>회전·반전</translation>
    </message>
    <message>
        <source>左へ90°回転</source>
        <translation>왼쪽으로 90° 회전</translation>
    </message>
    <message>
        <source>右へ90°回転</source>
        <translation>오른쪽으로 90° 회전</translation>
    </message>
    <message>
        <source>アンカーポイントを中央に戻す</source>
        <translation>앵커 포인트를 중앙으로 되돌리기</translation>
    </message>
    <message>
        <source>写真モーションを解除</source>
        <translation>사진 모션 해제</translation>
    </message>
    <message>
        <source>写真のズーム・パン（Ken Burns）</source>
        <translation>사진 줌·팬(Ken Burns)</translation>
    </message>
    <message>
        <source>ターゲットレイヤーに設定</source>
        <translation>타깃 레이어로 설정</translation>
    </message>
    <message>
        <source>このレイヤー内の音声をすべてON（{0}件）</source>
        <translation>이 레이어의 오디오 모두 켜기({0}개)</translation>
    </message>
    <message>
        <source>レイヤーの{0}を切り替えました。</source>
        <translation>레이어의 {0}을(를) 전환했습니다.</translation>
    </message>
    <message>
        <source>レイヤーの映像を切替</source>
        <translation>레이어 영상 전환</translation>
    </message>
    <message>
        <source>レイヤー「{0}」の音声と波形を{1}件復帰しました。</source>
        <translation>레이어 「{0}」의 오디오와 파형 {1}개를 복구했습니다.</translation>
    </message>
    <message>
        <source>レイヤーの音声を切り替えました。</source>
        <translation>레이어 오디오를 전환했습니다.</translation>
    </message>
    <message>
        <source>レイヤー「{0}」にある{1}件のクリップ音声をすべてONにします。
よろしいですか？</source>
        <translation>레이어 「{0}」에 있는 클립 {1}개의 오디오를 모두 켭니다.
계속하시겠습니까?</translation>
    </message>
    <message>
        <source>レイヤー「{0}」では、音声のある{1}件のクリップがすべて個別にOFFです。</source>
        <translation>레이어 「{0}」에서는 오디오가 있는 클립 {1}개가 모두 개별적으로 꺼져 있습니다.</translation>
    </message>
    <message>
        <source>旧バージョンでレイヤー全体をOFFにした設定が残っている可能性があります。
音声と波形をまとめて復帰する場合は、全クリップの音声をONにしてください。</source>
        <translation>이전 버전에서 레이어 전체를 끈 설정이 남아 있을 수 있습니다.
오디오와 파형을 함께 복구하려면 모든 클립의 오디오를 켜세요.</translation>
    </message>
    <message>
        <source>全クリップの音声をON</source>
        <translation>모든 클립 오디오 켜기</translation>
    </message>
    <message>
        <source>個別設定を保持してレイヤーだけON</source>
        <translation>개별 설정 유지하고 레이어만 켜기</translation>
    </message>
    <message>
        <source>{0}：長押しで切替。端／再生ヘッドへ吸着し、Altで一時解除します。</source>
        <translation>{0}: 길게 눌러 전환. 가장자리/재생 헤드에 스냅되며 Alt로 일시 해제합니다.</translation>
    </message>
    <message>
        <source>選択ツール：再生ヘッドもクリップ端へ吸着します。</source>
        <translation>선택 도구: 재생 헤드도 클립 가장자리에 스냅됩니다.</translation>
    </message>
    <message>
        <source>（C）
長押し：通常カット／全レイヤーカットを選択</source>
        <translation> (C)
길게 누르기: 일반 컷/전체 레이어 컷 선택</translation>
    </message>
    <message>
        <source>テキスト書式をコピー</source>
        <translation>텍스트 서식 복사</translation>
    </message>
    <message>
        <source>主選択テキストのフォント・文字サイズ・文字色・背景・揃えだけをコピーします</source>
        <translation>주 선택 텍스트의 글꼴 · 글자 크기 · 글자 색 · 배경 · 정렬만 복사합니다</translation>
    </message>
    <message>
        <source>選択テキストへ書式を貼り付け</source>
        <translation>선택한 텍스트에 서식 붙여넣기</translation>
    </message>
    <message>
        <source>コピーした書式を選択中の全テキストクリップへ1回のUndo履歴として貼り付けます</source>
        <translation>복사한 서식을 선택한 모든 텍스트 클립에 한 번의 실행 취소 단계로 붙여넣습니다</translation>
    </message>
    <message>
        <source>クリップのリップル削除（一時停止中）</source>
        <translation>클립 리플 삭제 (일시 중지됨)</translation>
    </message>
    <message>
        <source>安全性を優先し、クリップ選択からのリップル削除は一時停止しています。空白上の右クリックをご利用ください。</source>
        <translation>안전을 위해 클립 선택에서의 리플 삭제는 일시 중지되었습니다. 빈 공간에서 마우스 오른쪽 버튼을 사용하세요.</translation>
    </message>
    <message>
        <source>動画を末尾に連結…</source>
        <translation>동영상을 끝에 연결…</translation>
    </message>
    <message>
        <source>音声を追加…</source>
        <translation>오디오 추가…</translation>
    </message>
    <message>
        <source>テキストを追加</source>
        <translation>텍스트 추가</translation>
    </message>
    <message>
        <source>カラーマットを追加</source>
        <translation>컬러 매트 추가</translation>
    </message>
    <message>
        <source>図形を追加</source>
        <translation>도형 추가</translation>
    </message>
    <message>
        <source>選択クリップを削除</source>
        <translation>선택한 클립 삭제</translation>
    </message>
    <message>
        <source>選択したオフライン素材を再リンク…</source>
        <translation>선택한 오프라인 소스 다시 연결…</translation>
    </message>
    <message>
        <source>フォルダーからオフライン素材を検索・一括再リンク…</source>
        <translation>폴더에서 오프라인 소스 검색 · 일괄 다시 연결…</translation>
    </message>
    <message>
        <source>選択素材をキャンバスにフィット</source>
        <translation>선택한 소스를 캔버스에 맞추기</translation>
    </message>
    <message>
        <source>クロップをリセット</source>
        <translation>자르기 재설정</translation>
    </message>
    <message>
        <source>4点変形をリセット</source>
        <translation>4점 변형 재설정</translation>
    </message>
    <message>
        <source>シーケンス設定を選択</source>
        <translation>시퀀스 설정 선택</translation>
    </message>
    <message>
        <source>キャンバス設定を選択</source>
        <translation>캔버스 설정 선택</translation>
    </message>
    <message>
        <source>フレームレート／タイムコードを選択</source>
        <translation>프레임 레이트 / 타임코드 선택</translation>
    </message>
    <message>
        <source>レイヤーを追加</source>
        <translation>레이어 추가</translation>
    </message>
    <message>
        <source>ワークスペース</source>
        <translation>작업 공간</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>書き出し設定…</source>
        <translation>내보내기 설정…</translation>
    </message>
    <message>
        <source>キューの書き出し設定…</source>
        <translation>대기열 내보내기 설정…</translation>
    </message>
    <message>
        <source>キューを空にする</source>
        <translation>대기열 비우기</translation>
    </message>
    <message>
        <source>クイックスタート</source>
        <translation>빠른 시작</translation>
    </message>
    <message>
        <source>ショートカット一覧</source>
        <translation>단축키 목록</translation>
    </message>
    <message>
        <source>公式の使い方ページ</source>
        <translation>공식 사용법 페이지</translation>
    </message>
    <message>
        <source>サポートページ</source>
        <translation>지원 페이지</translation>
    </message>
    <message>
        <source>ストレージ使用量と整理…</source>
        <translation>저장 공간 사용량 및 정리…</translation>
    </message>
    <message>
        <source>現在のセッションログを開く</source>
        <translation>현재 세션 로그 열기</translation>
    </message>
    <message>
        <source>診断情報をコピー</source>
        <translation>진단 정보 복사</translation>
    </message>
    <message>
        <source>更新を確認…</source>
        <translation>업데이트 확인…</translation>
    </message>
    <message>
        <source>更新確認の設定…</source>
        <translation>업데이트 확인 설정…</translation>
    </message>
    <message>
        <source>起動時に更新を確認</source>
        <translation>시작할 때 업데이트 확인</translation>
    </message>
    <message>
        <source>.velprjをVelmoraへ関連付ける…</source>
        <translation>.velprj를 Velmora에 연결…</translation>
    </message>
    <message>
        <source>.velprjの関連付けを解除…</source>
        <translation>.velprj 연결 해제…</translation>
    </message>
    <message>
        <source>Velmoraについて</source>
        <translation>Velmora 정보</translation>
    </message>
    <message>
        <source>・{0}</source>
        <translation>• {0}</translation>
    </message>
    <message>
        <source>不正な予定フレームレートです: {0}</source>
        <translation>잘못된 예상 프레임 레이트입니다: {0}</translation>
    </message>
    <message>
        <source>予定フレームレートは正の値である必要があります: {0}</source>
        <translation>예상 프레임 레이트는 양수여야 합니다: {0}</translation>
    </message>
    <message>
        <source>ffprobe JSONのルートがオブジェクトではありません</source>
        <translation>ffprobe JSON의 루트가 객체가 아닙니다</translation>
    </message>
    <message>
        <source>ffprobe JSONにコンテナ情報がありません</source>
        <translation>ffprobe JSON에 컨테이너 정보가 없습니다</translation>
    </message>
    <message>
        <source>コンテナ形式を取得できません</source>
        <translation>컨테이너 형식을 가져올 수 없습니다</translation>
    </message>
    <message>
        <source>ffprobe JSONにストリーム情報がありません</source>
        <translation>ffprobe JSON에 스트림 정보가 없습니다</translation>
    </message>
    <message>
        <source>ストリーム番号を取得できません</source>
        <translation>스트림 번호를 가져올 수 없습니다</translation>
    </message>
    <message>
        <source>ストリーム{0}のcodec/time_baseを取得できません</source>
        <translation>스트림 {0}의 codec/time_base를 가져올 수 없습니다</translation>
    </message>
    <message>
        <source>映像ストリーム{0}のpix_fmtを取得できません</source>
        <translation>영상 스트림 {0}의 pix_fmt를 가져올 수 없습니다</translation>
    </message>
    <message>
        <source>映像ストリームを取得できません</source>
        <translation>영상 스트림을 가져올 수 없습니다</translation>
    </message>
    <message>
        <source>チャンク互換性を検査するffprobeが設定されていません。</source>
        <translation>청크 호환성을 검사할 ffprobe가 설정되지 않았습니다.</translation>
    </message>
    <message>
        <source>チャンクの互換性検査に失敗しました: {0}</source>
        <translation>청크 호환성 검사에 실패했습니다: {0}</translation>
    </message>
    <message>
        <source>ffprobeがチャンクを確認できませんでした。</source>
        <translation>ffprobe가 파일을 확인하지 못했습니다.</translation>
    </message>
    <message>
        <source>コンテナのstart_timeを取得できません</source>
        <translation>컨테이너의 start_time을 가져올 수 없습니다</translation>
    </message>
    <message>
        <source>コンテナstart_time: {0}ms (許容 ±{1}ms)</source>
        <translation>컨테이너 start_time: {0}ms (허용 ±{1}ms)</translation>
    </message>
    <message>
        <source>コンテナのdurationを取得できません</source>
        <translation>컨테이너의 duration을 가져올 수 없습니다</translation>
    </message>
    <message>
        <source>コンテナduration: 予定{0}ms / 実際{1}ms (許容 ±{2}ms)</source>
        <translation>컨테이너 duration: 예정 {0}ms / 실제 {1}ms (허용 ±{2}ms)</translation>
    </message>
    <message>
        <source>{0}ストリーム{1}</source>
        <translation>{0} 스트림 {1}</translation>
    </message>
    <message>
        <source>{0}のstart_timeを取得できません</source>
        <translation>{0}의 start_time을 가져올 수 없습니다</translation>
    </message>
    <message>
        <source>{0} start_time: {1}ms (許容 ±{2}ms)</source>
        <translation>{0} start_time: {1}ms (허용 ±{2}ms)</translation>
    </message>
    <message>
        <source>{0}のdurationを取得できません</source>
        <translation>{0}의 duration을 가져올 수 없습니다</translation>
    </message>
    <message>
        <source>{0} duration: 予定{1}ms / 実際{2}ms (許容 ±{3}ms)</source>
        <translation>{0} duration: 예정 {1}ms / 실제 {2}ms (허용 ±{3}ms)</translation>
    </message>
    <message>
        <source>{0}ストリームがありません</source>
        <translation>{0} 스트림이 없습니다</translation>
    </message>
    <message>
        <source>映像</source>
        <translation>영상</translation>
    </message>
    <message>
        <source>音声</source>
        <translation>음성</translation>
    </message>
    <message>
        <source>長さ検査: {0} / 許容 ±{1}ms</source>
        <translation>길이 검사: {0} / 허용 ±{1}ms</translation>
    </message>
    <message>
        <source>コンテナ: 予定 {0} / 実際 {1}</source>
        <translation>컨테이너: 예정 {0} / 실제 {1}</translation>
    </message>
    <message>
        <source>拡張子: 予定 {0} / 実際 {1}</source>
        <translation>확장자: 예정 {0} / 실제 {1}</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>映像コーデック</source>
        <translation>영상 코덱</translation>
    </message>
    <message>
        <source>音声コーデック</source>
        <translation>음성 코덱</translation>
    </message>
    <message>
        <source>ピクセル形式</source>
        <translation>픽셀 형식</translation>
    </message>
    <message>
        <source>{0}: 予定 {1} / 実際 {2}</source>
        <translation>{0}: 예정 {1} / 실제 {2}</translation>
    </message>
    <message>
        <source>フレームレート: 検証する映像ストリームがありません</source>
        <translation>프레임 레이트: 검증할 영상 스트림이 없습니다</translation>
    </message>
    <message>
        <source>フレームレート（映像{0}）: 予定 {1} / 実際 avg_frame_rate={2}</source>
        <translation>프레임 레이트(영상 {0}): 예정 {1} / 실제 avg_frame_rate={2}</translation>
    </message>
    <message>
        <source>フレームレート（映像{0}）: 予定 {1} / 実際 {2} / 許容 ±{3} fps</source>
        <translation>프레임 레이트(영상 {0}): 예정 {1} / 실제 {2} / 허용 ±{3} fps</translation>
    </message>
    <message>
        <source>書き出し後のプロファイル検査で不一致を検出しました。</source>
        <translation>내보내기 후 프로파일 검사에서 불일치를 발견했습니다.</translation>
    </message>
    <message>
        <source>書き出し後のプロファイル検査に失敗しました: {0}</source>
        <translation>내보내기 후 프로파일 검사에 실패했습니다: {0}</translation>
    </message>
    <message>
        <source>ffprobeが出力形式を確認できませんでした。</source>
        <translation>ffprobe가 출력 형식을 확인하지 못했습니다.</translation>
    </message>
    <message>
        <source>プロファイル検査: </source>
        <translation>프로파일 검사: </translation>
    </message>
    <message>
        <source>書き出しプロファイルを検証するffprobeが設定されていません。</source>
        <translation>내보내기 프로파일을 검증할 ffprobe가 설정되지 않았습니다.</translation>
    </message>
    <message>
        <source>書き出し完了ファイルが見つからないため、保存先を変更しませんでした。</source>
        <translation>내보내기 완료 파일을 찾을 수 없어 저장 위치를 변경하지 않았습니다.</translation>
    </message>
    <message>
        <source>書き出し完了ファイルを保存先へ確定できませんでした。既存のファイルは変更していません。</source>
        <translation>내보내기 파일을 저장 위치에 확정하지 못했습니다. 기존 파일은 변경되지 않았습니다.</translation>
    </message>
    <message>
        <source>デコード経路: {0}</source>
        <translation>디코드 경로: {0}</translation>
    </message>
    <message>
        <source>書き出し後の長さ検査に失敗しました: {0}</source>
        <translation>내보내기 후 길이 검사에 실패했습니다: {0}</translation>
    </message>
    <message>
        <source>書き出し後の長さ検査で不一致を検出しました。</source>
        <translation>내보내기 후 길이 검사에서 불일치를 발견했습니다.</translation>
    </message>
    <message>
        <source>不完全な動画として扱い、設定または素材のタイムスタンプを確認してください。</source>
        <translation>불완전한 동영상으로 처리합니다. 설정 또는 소재의 타임스탬프를 확인하세요.</translation>
    </message>
    <message>
        <source>全映像・音声検査の進捗停止を検出したため、1回だけ再試行します。</source>
        <translation>전체 영상·음성 검사의 진행 정지를 감지하여 한 번만 다시 시도합니다.</translation>
    </message>
    <message>
        <source>全映像・音声検査の進捗停止が再試行後も続きました。</source>
        <translation>재시도 후에도 전체 영상·음성 검사의 진행 정지가 계속되었습니다.</translation>
    </message>
    <message>
        <source>書き出しファイルの検査をキャンセルしました。</source>
        <translation>내보내기 파일 검사를 취소했습니다.</translation>
    </message>
    <message>
        <source>FFmpeg終了コード: {0}</source>
        <translation>FFmpeg 종료 코드: {0}</translation>
    </message>
    <message>
        <source>書き出しファイルの全映像・音声検査に失敗しました。不完全な出力ファイルは削除します。</source>
        <translation>내보내기 파일의 전체 영상·음성 검사에 실패했습니다. 불완전한 출력 파일은 삭제합니다.</translation>
    </message>
    <message>
        <source>全映像・音声検査: 完了（{0}秒）</source>
        <translation>전체 영상·음성 검사: 완료({0}초)</translation>
    </message>
    <message>
        <source>書き出しコマンドの保存先を安全な一時ファイルへ切り替えられませんでした。</source>
        <translation>내보내기 명령의 저장 위치를 안전한 임시 파일로 전환하지 못했습니다.</translation>
    </message>
    <message>
        <source>{0}で失敗したため、{1}で自動再試行します。</source>
        <translation>{0}에서 실패하여 {1}(으)로 자동 재시도합니다.</translation>
    </message>
    <message>
        <source>{0}の進捗停止を検出しました。同じ処理を1回だけ再試行します。</source>
        <translation>{0}의 진행 정지를 감지했습니다. 같은 처리를 한 번만 다시 시도합니다.</translation>
    </message>
    <message>
        <source>{0} (進捗停止後の再試行 1/1)</source>
        <translation>{0} (진행 정지 후 재시도 1/1)</translation>
    </message>
    <message>
        <source>FFmpegの進捗停止が1回の再試行後も続いたため、書き出しを中止しました。</source>
        <translation>FFmpeg의 진행 정지가 1회 재시도 후에도 계속되어 내보내기를 중지했습니다.</translation>
    </message>
    <message>
        <source>FFmpegを停止できなかったため、書き出しを中止しました。</source>
        <translation>FFmpeg를 중지할 수 없어 내보내기를 중단했습니다.</translation>
    </message>
    <message>
        <source>FFmpegが終了コード{0}で終了しました。</source>
        <translation>FFmpeg가 종료 코드 {0}(으)로 종료되었습니다.</translation>
    </message>
    <message>
        <source>この書き出しは色調補正／背景ぼかし／ドロップシャドウのFFmpegフィルターが同時に多数生成され、安全メモリ上限を超えます。</source>
        <translation>이 내보내기는 색 보정/배경 흐림/그림자 FFmpeg 필터가 동시에 많이 생성되어 안전 메모리 상한을 초과합니다.</translation>
    </message>
    <message>
        <source>色調補正: {0} ノード</source>
        <translation>색 보정: {0} 노드</translation>
    </message>
    <message>
        <source>ぼかし系エフェクト: {0} ノード</source>
        <translation>흐림 효과: {0} 노드</translation>
    </message>
    <message>
        <source>安全側推定: {0} MiB （上限 1024 MiB）</source>
        <translation>안전 측 추정: {0} MiB (상한 1024 MiB)</translation>
    </message>
    <message>
        <source>OSの応答停止を防ぐため開始しませんでした。書き出し範囲を分けるか、該当エフェクトを減らしてください。</source>
        <translation>OS 응답 정지를 막기 위해 시작하지 않았습니다. 내보내기 범위를 나누거나 해당 효과를 줄이세요.</translation>
    </message>
    <message>
        <source>フィルタースクリプトを書き込めませんでした: {0}</source>
        <translation>필터 스크립트를 쓸 수 없습니다: {0}</translation>
    </message>
    <message>
        <source>書き出しに必要なシーケンス情報がありません。</source>
        <translation>내보내기에 필요한 시퀀스 정보가 없습니다.</translation>
    </message>
    <message>
        <source>書き出す素材がありません。</source>
        <translation>내보낼 소재가 없습니다.</translation>
    </message>
    <message>
        <source>書き出し形式とエンコーダーの固定計画が一致しません。</source>
        <translation>내보내기 형식과 인코더 고정 계획이 일치하지 않습니다.</translation>
    </message>
    <message>
        <source>書き出し範囲が1フレーム未満です。範囲を1フレーム以上に広げてください。</source>
        <translation>내보내기 범위가 1프레임 미만입니다. 범위를 1프레임 이상으로 넓히세요.</translation>
    </message>
    <message>
        <source>プロジェクトが変更されたため、書き出しを中止しました。</source>
        <translation>프로젝트가 변경되어 내보내기를 중지했습니다.</translation>
    </message>
    <message>
        <source>書き出す素材ファイルを読み込めません: {0}</source>
        <translation>내보낼 소재 파일을 읽을 수 없습니다: {0}</translation>
    </message>
    <message>
        <source>書き出し先フォルダーのパスに制御文字が含まれているため、書き出せません。</source>
        <translation>저장 폴더 경로에 제어 문자가 포함되어 있어 내보낼 수 없습니다.</translation>
    </message>
    <message>
        <source>回転するテキストの描画領域が大きすぎます。枠のサイズを調整してください。</source>
        <translation>회전하는 텍스트의 그리기 영역이 너무 큽니다. 틀의 크기를 조정하세요.</translation>
    </message>
    <message>
        <source>書き出しをキャンセルしました。</source>
        <translation>내보내기를 취소했습니다.</translation>
    </message>
    <message>
        <source>映像ストリーム数が1ではありません: {0}</source>
        <translation>영상 스트림 수가 1이 아닙니다: {0}</translation>
    </message>
    <message>
        <source>映像フレーム数の検査結果がチャンク数と一致しません: {0}/{1}</source>
        <translation>영상 프레임 수 검사 결과가 청크 수와 일치하지 않습니다: {0}/{1}</translation>
    </message>
    <message>
        <source>映像concatリストを読み込めません: {0}</source>
        <translation>영상 concat 목록을 읽을 수 없습니다: {0}</translation>
    </message>
    <message>
        <source>映像concatリストを更新できません: {0}</source>
        <translation>영상 concat 목록을 업데이트할 수 없습니다: {0}</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式のconcat入力数が2ではありません: {0}</source>
        <translation>MP4 오디오 sidecar 방식의 concat 입력 수가 2가 아닙니다: {0}</translation>
    </message>
    <message>
        <source>映像concatリストが不明です。</source>
        <translation>영상 concat 목록을 알 수 없습니다.</translation>
    </message>
    <message>
        <source>ffprobeのextradataを16進データとして解釈できません</source>
        <translation>ffprobe의 extradata를 16진 데이터로 해석할 수 없습니다</translation>
    </message>
    <message>
        <source>concat demuxerの-iに入力パスがありません</source>
        <translation>concat demuxer의 -i에 입력 경로가 없습니다</translation>
    </message>
    <message>
        <source>concat demuxerの入力リストを特定できません</source>
        <translation>concat demuxer의 입력 목록을 특정할 수 없습니다</translation>
    </message>
    <message>
        <source>concat demuxerの入力リストが絶対パスではありません</source>
        <translation>concat demuxer의 입력 목록이 절대 경로가 아닙니다</translation>
    </message>
    <message>
        <source>ffprobeから有効な映像nb_framesを取得できません</source>
        <translation>ffprobe에서 유효한 영상 nb_frames를 가져올 수 없습니다</translation>
    </message>
    <message>
        <source>映像フレーム数から長さを求めるフレームレートが不正です</source>
        <translation>영상 프레임 수로 길이를 구할 프레임 레이트가 올바르지 않습니다</translation>
    </message>
    <message>
        <source>映像concatリストを確認できません</source>
        <translation>영상 concat 목록을 확인할 수 없습니다</translation>
    </message>
    <message>
        <source>チャンク出力パスが設定されていません</source>
        <translation>청크 출력 경로가 설정되어 있지 않습니다</translation>
    </message>
    <message>
        <source>映像concatリストが検査済みチャンクの並びと一致しないため書き換えません</source>
        <translation>영상 concat 목록이 검사된 청크의 순서와 일치하지 않으므로 다시 쓰지 않습니다</translation>
    </message>
    <message>
        <source>映像フレーム数が不正です</source>
        <translation>영상 프레임 수가 올바르지 않습니다</translation>
    </message>
    <message>
        <source>映像フレーム数から算出したチャンク長が不正です</source>
        <translation>영상 프레임 수로 계산한 청크 길이가 올바르지 않습니다</translation>
    </message>
    <message>
        <source>MP4音声sidecarの設定が一部のチャンクにしかありません</source>
        <translation>MP4 오디오 sidecar 설정이 일부 청크에만 있습니다</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の出力コンテナがMP4ではありません</source>
        <translation>MP4 오디오 sidecar 방식의 출력 컨테이너가 MP4가 아닙니다</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終音声がAACではありません</source>
        <translation>MP4 오디오 sidecar 방식의 최종 오디오가 AAC가 아닙니다</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終映像がstream-copyではありません</source>
        <translation>MP4 오디오 sidecar 방식의 최종 영상이 stream-copy가 아닙니다</translation>
    </message>
    <message>
        <source>MP4音声sidecar方式の最終音声コマンドがAACではありません</source>
        <translation>MP4 오디오 sidecar 방식의 최종 오디오 명령이 AAC가 아닙니다</translation>
    </message>
    <message>
        <source>MP4の映像と音声が同じconcatリストを参照しています</source>
        <translation>MP4 영상과 오디오가 같은 concat 목록을 참조하고 있습니다</translation>
    </message>
    <message>
        <source>予定フレームレートが設定されていません。</source>
        <translation>예정 프레임 레이트가 설정되어 있지 않습니다.</translation>
    </message>
    <message>
        <source>チャンクの互換性を確認するffprobeが設定されていないため、安全な最終結合を開始できません。</source>
        <translation>청크 호환성을 확인하는 ffprobe가 설정되어 있지 않아 안전한 최종 결합을 시작할 수 없습니다.</translation>
    </message>
    <message>
        <source>チャンク {0}/{1}</source>
        <translation>청크 {0}/{1}</translation>
    </message>
    <message>
        <source>ハードウェアデコードを外し、同じチャンクを再試行します。</source>
        <translation>하드웨어 디코딩을 끄고 같은 청크를 다시 시도합니다.</translation>
    </message>
    <message>
        <source>{0}の進捗停止を検出しました。チャンク {1} を1回だけ再試行します。</source>
        <translation>{0}의 진행 정지를 감지했습니다. 청크 {1}을(를) 한 번만 다시 시도합니다.</translation>
    </message>
    <message>
        <source>{0}（進捗停止後の再試行 1/1）</source>
        <translation>{0}(진행 정지 후 재시도 1/1)</translation>
    </message>
    <message>
        <source>FFmpegの進捗停止が1回の再試行後も続いたため、チャンク {0}/{1} を中止しました。</source>
        <translation>FFmpeg의 진행 정지가 한 번 재시도한 후에도 계속되어 청크 {0}/{1}을(를) 중지했습니다.</translation>
    </message>
    <message>
        <source>エンコーダーのメモリ確保失敗を検出しました。チャンクだけを再起動します。</source>
        <translation>인코더의 메모리 할당 실패를 감지했습니다. 청크만 다시 시작합니다.</translation>
    </message>
    <message>
        <source>長時間安定モードのチャンク {0}/{1} で失敗しました。

{2}</source>
        <translation>장시간 안정 모드의 청크 {0}/{1}에서 실패했습니다.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の出力ファイルを確認できません。</source>
        <translation>청크 {0}/{1}의 출력 파일을 확인할 수 없습니다.</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の音声sidecarを確認できません。</source>
        <translation>청크 {0}/{1}의 오디오 sidecar를 확인할 수 없습니다.</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の互換性を確認できませんでした。

{2}</source>
        <translation>청크 {0}/{1}의 호환성을 확인할 수 없었습니다.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} のフレームレートが予定と一致しません。
映像の速度または音声同期が崩れる可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>청크 {0}/{1}의 프레임 레이트가 예정과 일치하지 않습니다.
영상 속도나 음성 동기가 어긋날 수 있으므로 최종 결합을 시작하지 않습니다.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の映像フレーム数を確認できません。
コンテナ音声の長さで映像の結合位置がずれる可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>청크 {0}/{1}의 영상 프레임 수를 확인할 수 없습니다.
컨테이너 오디오 길이로 인해 영상 결합 위치가 어긋날 수 있으므로 최종 결합을 시작하지 않습니다.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の長さまたは開始位置が予定と一致しません。
破損の可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>청크 {0}/{1}의 길이 또는 시작 위치가 예정과 일치하지 않습니다.
손상되었을 수 있으므로 최종 결합을 시작하지 않습니다.

{2}</translation>
    </message>
    <message>
        <source>チャンク {0}/{1} の映像・音声形式が先頭チャンクと一致しません。
破損の可能性があるため、最終結合は開始しません。

{2}</source>
        <translation>청크 {0}/{1}의 영상·음성 형식이 첫 번째 청크와 일치하지 않습니다.
손상되었을 수 있으므로 최종 결합을 시작하지 않습니다.

{2}</translation>
    </message>
    <message>
        <source>検査済みチャンクの合計時間が書き出し予定時間と一致しません。
予定: {0} / チャンク合計: {1} / 許容: ±{2}ms
不完全な動画になる可能性があるため、最終結合は開始しません。</source>
        <translation>검사된 청크의 총 시간이 내보내기 예정 시간과 일치하지 않습니다.
예정: {0} / 청크 합계: {1} / 허용: ±{2}ms
불완전한 동영상이 될 수 있으므로 최종 결합을 시작하지 않습니다.</translation>
    </message>
    <message>
        <source>MP4映像concatの予定フレームレートが不明です。</source>
        <translation>MP4 영상 concat의 예정 프레임 레이트를 알 수 없습니다.</translation>
    </message>
    <message>
        <source>分割ファイルを最終出力へ結合しています。</source>
        <translation>분할 파일을 최종 출력으로 결합하는 중입니다.</translation>
    </message>
    <message>
        <source>最終結合の進捗停止を検出したため、1回だけ再試行します。</source>
        <translation>최종 결합의 진행 정지를 감지하여 한 번만 다시 시도합니다.</translation>
    </message>
    <message>
        <source>最終結合の進捗停止が1回の再試行後も続いたため、処理を中止しました。</source>
        <translation>최종 결합의 진행 정지가 한 번 재시도한 후에도 계속되어 처리를 중지했습니다.</translation>
    </message>
    <message>
        <source>最終結合が終了コード{0}で終了しました。</source>
        <translation>최종 결합이 종료 코드 {0}(으)로 종료되었습니다.</translation>
    </message>
    <message>
        <source>書き出し計画ファイルを書き込めません: {0}</source>
        <translation>내보내기 계획 파일을 쓸 수 없습니다: {0}</translation>
    </message>
    <message>
        <source>長時間安定モードの退避エンコーダーが途中で変化しました。</source>
        <translation>장시간 안정 모드의 대체 인코더가 도중에 바뀌었습니다.</translation>
    </message>
    <message>
        <source>長時間安定モードのエンコーダーが途中で変化しました。</source>
        <translation>장시간 안정 모드의 인코더가 도중에 바뀌었습니다.</translation>
    </message>
    <message>
        <source>MP4音声sidecarの計画数が映像チャンク数と一致しません。</source>
        <translation>계획된 MP4 오디오 sidecar 수가 영상 청크 수와 일치하지 않습니다.</translation>
    </message>
    <message>
        <source>書き出し形式の最終結合方式を安全に実行できません。</source>
        <translation>내보내기 형식의 최종 결합 방식을 안전하게 실행할 수 없습니다.</translation>
    </message>
    <message>
        <source>ストリーム{0}のextradata_sizeが不正です</source>
        <translation>스트림 {0}의 extradata_size가 올바르지 않습니다</translation>
    </message>
    <message>
        <source>ストリーム{0}のextradataを完全に取得できません ({1}/{2} bytes)</source>
        <translation>스트림 {0}의 extradata를 완전히 가져올 수 없습니다 ({1}/{2} bytes)</translation>
    </message>
    <message>
        <source>最終出力と検査済みチャンク合計の長さが一致しません。</source>
        <translation>최종 출력과 검사된 청크 합계의 길이가 일치하지 않습니다.</translation>
    </message>
    <message>
        <source>チャンク合計: {0} / 最終出力: {1} / 許容: ±{2}ms</source>
        <translation>청크 합계: {0} / 최종 출력: {1} / 허용: ±{2}ms</translation>
    </message>
    <message>
        <source> / チャンク合計: {0}</source>
        <translation> / 청크 합계: {0}</translation>
    </message>
    <message>
        <source>映像ストリーム{0}: avg_frame_rate={1}</source>
        <translation>영상 스트림 {0}: avg_frame_rate={1}</translation>
    </message>
    <message>
        <source>映像ストリーム{0}: 予定 {1} / 実際 {2} / 許容 ±{3} fps</source>
        <translation>영상 스트림 {0}: 예정 {1} / 실제 {2} / 허용 ±{3} fps</translation>
    </message>
    <message>
        <source>予定フレームレートを検証する映像ストリームがありません。</source>
        <translation>예정 프레임 레이트를 검증할 영상 스트림이 없습니다.</translation>
    </message>
    <message>
        <source>フレームレート検査で不一致を検出しました。</source>
        <translation>프레임 레이트 검사에서 불일치를 감지했습니다.</translation>
    </message>
    <message>
        <source>フレームレート検査: 予定 {0} / 実際 {1} / 許容 ±{2} fps</source>
        <translation>프레임 레이트 검사: 예정 {0} / 실제 {1} / 허용 ±{2} fps</translation>
    </message>
    <message>
        <source>適応分割後も書き出しコマンドがWindowsの安全上限に近づいています。

範囲: {0} ～ {1}
コマンド長: {2}文字 / 入力数: {3}
この範囲はこれ以上安全に分割できません。重なっている素材数を減らすか、書き出し範囲を分けてください。</source>
        <translation>적응 분할 후에도 내보내기 명령이 Windows 안전 한도에 가깝습니다.

범위: {0} ~ {1}
명령 길이: {2}자 / 입력 수: {3}
이 범위는 더 이상 안전하게 분할할 수 없습니다. 겹친 소재 수를 줄이거나 내보내기 범위를 나누세요.</translation>
    </message>
    <message>
        <source>MP4の検査済み映像長をconcatリストに設定できません。

{0}</source>
        <translation>검사된 MP4 영상 길이를 concat 목록에 설정할 수 없습니다.

{0}</translation>
    </message>
    <message>
        <source>MP4の検査済み映像長をconcatリストに設定できません。
音声コンテナの長さによる映像PTSのずれを避けるため、最終結合は開始しません。

{0}</source>
        <translation>검사된 MP4 영상 길이를 concat 목록에 설정할 수 없습니다.
오디오 컨테이너 길이로 인한 영상 PTS 어긋남을 피하기 위해 최종 결합을 시작하지 않습니다.

{0}</translation>
    </message>
    <message>
        <source>長時間安定モード: 分割レンダリング</source>
        <translation>장시간 안정 모드: 분할 렌더링</translation>
    </message>
    <message>
        <source>分割レンダリング</source>
        <translation>분할 렌더링</translation>
    </message>
    <message>
        <source>ソフトウェアデコード</source>
        <translation>소프트웨어 디코딩</translation>
    </message>
    <message>
        <source>ソフトウェアデコード再試行</source>
        <translation>소프트웨어 디코딩 재시도</translation>
    </message>
    <message>
        <source>QSVセッション再起動後の再試行</source>
        <translation>QSV 세션 재시작 후 재시도</translation>
    </message>
    <message>
        <source>最終結合（映像は再エンコードしません）</source>
        <translation>최종 결합(영상은 다시 인코딩하지 않음)</translation>
    </message>
    <message>
        <source>最終結合（進捗停止後の再試行 1/1）</source>
        <translation>최종 결합(진행 정지 후 재시도 1/1)</translation>
    </message>
    <message>
        <source>映像と音声を処理しています</source>
        <translation>영상과 음성을 처리하고 있습니다</translation>
    </message>
    <message>
        <source>処理経路を切り替えて再試行しています</source>
        <translation>처리 경로를 전환하여 다시 시도하고 있습니다</translation>
    </message>
    <message>
        <source>進捗停止を検出したため、同じ処理を1回だけ再試行しています</source>
        <translation>진행 정지를 감지하여 같은 처리를 한 번만 다시 시도하고 있습니다</translation>
    </message>
    <message>
        <source>出力ファイルを検証しています</source>
        <translation>출력 파일을 검증하고 있습니다</translation>
    </message>
    <message>
        <source>プレビュー再生速度：{0}×（Jで遅く／Lで速く）</source>
        <translation>미리보기 재생 속도: {0}× (J 느리게 / L 빠르게)</translation>
    </message>
    <message>
        <source>プレビュー再生速度は1×です。</source>
        <translation>미리보기 재생 속도는 1×입니다.</translation>
    </message>
    <message>
        <source>一時停止（Space） / プレビュー {0}×（J／L）</source>
        <translation>일시 정지(Space) / 미리보기 {0}×(J/L)</translation>
    </message>
    <message>
        <source>再生／一時停止（Space） / 倍速：J／L</source>
        <translation>재생/일시 정지(Space) / 배속: J/L</translation>
    </message>
    <message>
        <source>プレビュー再生エラー: {0}</source>
        <translation>미리보기 재생 오류: {0}</translation>
    </message>
    <message>
        <source>時刻入力エラー</source>
        <translation>시간 입력 오류</translation>
    </message>
    <message>
        <source>タイムラインの長さを超えています。
{0}</source>
        <translation>타임라인 길이를 초과합니다.
{0}</translation>
    </message>
    <message>
        <source>カラーマットを作成できませんでした。</source>
        <translation>컬러 매트를 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>図形レイヤーを作成できませんでした。</source>
        <translation>도형 레이어를 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>テキストクリップを追加</source>
        <translation>텍스트 클립 추가</translation>
    </message>
    <message>
        <source>カラーマット</source>
        <translation>컬러 매트</translation>
    </message>
    <message>
        <source>カラーマット色</source>
        <translation>컬러 매트 색</translation>
    </message>
    <message>
        <source>キャンバス設定を変更</source>
        <translation>캔버스 설정 변경</translation>
    </message>
    <message>
        <source>長方形を追加</source>
        <translation>직사각형 추가</translation>
    </message>
    <message>
        <source>角丸長方形を追加</source>
        <translation>둥근 직사각형 추가</translation>
    </message>
    <message>
        <source>楕円を追加</source>
        <translation>타원 추가</translation>
    </message>
    <message>
        <source>直線を追加</source>
        <translation>직선 추가</translation>
    </message>
    <message>
        <source>矢印を追加</source>
        <translation>화살표 추가</translation>
    </message>
    <message>
        <source>図形</source>
        <translation>도형</translation>
    </message>
    <message>
        <source>合成動画を追加</source>
        <translation>합성 동영상 추가</translation>
    </message>
    <message>
        <source>音声を追加</source>
        <translation>오디오 추가</translation>
    </message>
    <message>
        <source>連結する動画を選択</source>
        <translation>이어 붙일 동영상 선택</translation>
    </message>
    <message>
        <source>末尾に連結する動画</source>
        <translation>끝에 이어 붙일 동영상</translation>
    </message>
    <message>
        <source>画像を追加</source>
        <translation>이미지 추가</translation>
    </message>
    <message>
        <source>動画 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm)</source>
        <translation>동영상 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm)</translation>
    </message>
    <message>
        <source>動画 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;すべてのファイル (*)</source>
        <translation>동영상 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>音声・動画 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma *.mp4 *.mov *.m4v *.mkv *.avi *.webm);;すべてのファイル (*)</source>
        <translation>오디오·동영상 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma *.mp4 *.mov *.m4v *.mkv *.avi *.webm);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>音声 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma)</source>
        <translation>오디오 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma)</translation>
    </message>
    <message>
        <source>画像 (*.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>이미지 (*.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>画像 (*.png *.jpg *.jpeg *.webp *.bmp);;すべてのファイル (*)</source>
        <translation>이미지 (*.png *.jpg *.jpeg *.webp *.bmp);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>ドロップ先レイヤーはロック中のため、新規レイヤーへ追加します。</source>
        <translation>대상 레이어가 잠겨 있어 새 레이어에 추가합니다.</translation>
    </message>
    <message>
        <source>動画エラー</source>
        <translation>동영상 오류</translation>
    </message>
    <message>
        <source>動画レイヤーを作成できませんでした。</source>
        <translation>동영상 레이어를 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>音声エラー</source>
        <translation>오디오 오류</translation>
    </message>
    <message>
        <source>音声クリップを作成できませんでした。</source>
        <translation>오디오 클립을 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>連結動画を作成できませんでした。</source>
        <translation>이어 붙인 동영상을 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>先に動画を1本読み込んでシーケンスを作成してください。</source>
        <translation>먼저 동영상을 하나 불러와 시퀀스를 만드세요.</translation>
    </message>
    <message>
        <source>Qt Quick初期化失敗のため従来プレビューへ退避: {0}</source>
        <translation>Qt Quick 초기화 실패로 기존 미리보기로 전환: {0}</translation>
    </message>
    <message>
        <source>基本変形</source>
        <translation>기본 변형</translation>
    </message>
    <message>
        <source>時間・速度</source>
        <translation>시간·속도</translation>
    </message>
    <message>
        <source>写真のズーム・パン</source>
        <translation>사진 줌·팬</translation>
    </message>
    <message>
        <source>カラー調整</source>
        <translation>색상 조정</translation>
    </message>
    <message>
        <source>クロマキー</source>
        <translation>크로마 키</translation>
    </message>
    <message>
        <source>背景ぼかし埋め</source>
        <translation>배경 흐림 채우기</translation>
    </message>
    <message>
        <source>ドロップシャドウ</source>
        <translation>그림자</translation>
    </message>
    <message>
        <source>インターレース解除</source>
        <translation>디인터레이스</translation>
    </message>
    <message>
        <source>クロップ</source>
        <translation>자르기</translation>
    </message>
    <message>
        <source>音声・フェード</source>
        <translation>오디오·페이드</translation>
    </message>
    <message>
        <source>変形キーフレーム</source>
        <translation>변형 키프레임</translation>
    </message>
    <message>
        <source>音声 {0}</source>
        <translation>오디오 {0}</translation>
    </message>
    <message>
        <source>有効</source>
        <translation>사용</translation>
    </message>
    <message>
        <source>鍵</source>
        <translation>잠금</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>종류</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>끝</translation>
    </message>
    <message>
        <source>素材追加</source>
        <translation>소스 추가</translation>
    </message>
    <message>
        <source>素材を追加</source>
        <translation>소스 추가</translation>
    </message>
    <message>
        <source>動画（合成）</source>
        <translation>동영상(합성)</translation>
    </message>
    <message>
        <source>画像</source>
        <translation>이미지</translation>
    </message>
    <message>
        <source>SRT字幕</source>
        <translation>SRT 자막</translation>
    </message>
    <message>
        <source>末尾へ動画</source>
        <translation>끝에 동영상</translation>
    </message>
    <message>
        <source>メインシーケンスの最後へ動画を連結します。</source>
        <translation>메인 시퀀스 끝에 동영상을 이어 붙입니다.</translation>
    </message>
    <message>
        <source>ターゲットレイヤーへ配置</source>
        <translation>대상 레이어에 배치</translation>
    </message>
    <message>
        <source>オン：青いTで指定したレイヤーへ追加／オフ：新規レイヤーへ追加</source>
        <translation>켜짐: 파란 T로 지정한 레이어에 추가 / 꺼짐: 새 레이어에 추가</translation>
    </message>
    <message>
        <source>V／A／鍵はレイヤー全体、［有効］は選択素材だけに適用されます。並べ替えは行のドラッグで行えます。</source>
        <translation>V/A/잠금은 레이어 전체에, [사용]은 선택한 클립에만 적용됩니다. 행을 드래그해 순서를 바꿀 수 있습니다.</translation>
    </message>
    <message>
        <source>選択素材の名前を変更（F2）</source>
        <translation>선택한 클립 이름 바꾸기(F2)</translation>
    </message>
    <message>
        <source>選択クリップを削除（Delete）</source>
        <translation>선택한 클립 삭제(Delete)</translation>
    </message>
    <message>
        <source>自動判定（推奨）</source>
        <translation>자동 판정(권장)</translation>
    </message>
    <message>
        <source>上フィールド優先</source>
        <translation>상위 필드 우선</translation>
    </message>
    <message>
        <source>下フィールド優先</source>
        <translation>하위 필드 우선</translation>
    </message>
    <message>
        <source>選択中</source>
        <translation>선택 중</translation>
    </message>
    <message>
        <source>未選択</source>
        <translation>선택 안 됨</translation>
    </message>
    <message>
        <source>選択クリップのエフェクト設定を、Velmora全体で再利用できるプリセットとして管理します。</source>
        <translation>선택한 클립의 효과 설정을 Velmora 전체에서 재사용할 수 있는 프리셋으로 관리합니다.</translation>
    </message>
    <message>
        <source>縦横比を固定</source>
        <translation>가로세로 비율 고정</translation>
    </message>
    <message>
        <source>中央</source>
        <translation>중앙</translation>
    </message>
    <message>
        <source>アンカーポイントを素材中央へ戻します。回転と拡大縮小の基準点として使用されます。</source>
        <translation>앵커 포인트를 소스 중앙으로 되돌립니다. 회전과 크기 조정의 기준점으로 사용됩니다.</translation>
    </message>
    <message>
        <source>左右反転</source>
        <translation>좌우 반전</translation>
    </message>
    <message>
        <source>上下反転</source>
        <translation>상하 반전</translation>
    </message>
    <message>
        <source>回転・反転をリセット</source>
        <translation>회전·반전 초기화</translation>
    </message>
    <message>
        <source>キャンバスにフィット</source>
        <translation>캔버스에 맞추기</translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation>불투명도</translation>
    </message>
    <message>
        <source>回転</source>
        <translation>회전</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>위치</translation>
    </message>
    <message>
        <source>素材全体サイズ</source>
        <translation>소스 전체 크기</translation>
    </message>
    <message>
        <source>アンカー</source>
        <translation>앵커</translation>
    </message>
    <message>
        <source>同じ時刻に別の音量キーフレームがあります。</source>
        <translation>같은 시간에 다른 볼륨 키프레임이 있습니다.</translation>
    </message>
    <message>
        <source>タイムライン上でクリップ音量を変更</source>
        <translation>타임라인에서 클립 볼륨 변경</translation>
    </message>
    <message>
        <source>{0}クリップの音量を一括変更</source>
        <translation>{0}개 클립의 볼륨 일괄 변경</translation>
    </message>
    <message>
        <source>タイムライン上で音量キーフレームを変更</source>
        <translation>타임라인에서 볼륨 키프레임 변경</translation>
    </message>
    <message>
        <source>反転</source>
        <translation>반전</translation>
    </message>
    <message>
        <source>4点変形を有効</source>
        <translation>4점 변형 사용</translation>
    </message>
    <message>
        <source>上辺を狭める</source>
        <translation>윗변 좁히기</translation>
    </message>
    <message>
        <source>下辺を狭める</source>
        <translation>아랫변 좁히기</translation>
    </message>
    <message>
        <source>左辺を狭める</source>
        <translation>왼쪽 변 좁히기</translation>
    </message>
    <message>
        <source>右辺を狭める</source>
        <translation>오른쪽 변 좁히기</translation>
    </message>
    <message>
        <source>四隅をリセット</source>
        <translation>네 모서리 초기화</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>왼쪽 위</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>오른쪽 위</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>왼쪽 아래</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>오른쪽 아래</translation>
    </message>
    <message>
        <source>プレビューの水色ハンドルをドラッグ。Shift=水平/垂直、Ctrl=対角、Alt=同じ辺。</source>
        <translation>미리보기의 하늘색 핸들을 드래그. Shift=수평/수직, Ctrl=대각선, Alt=같은 변.</translation>
    </message>
    <message>
        <source>速度を適用</source>
        <translation>속도 적용</translation>
    </message>
    <message>
        <source>タイムライン開始</source>
        <translation>타임라인 시작</translation>
    </message>
    <message>
        <source>タイムライン終了</source>
        <translation>타임라인 끝</translation>
    </message>
    <message>
        <source>素材の使用範囲</source>
        <translation>소스 사용 범위</translation>
    </message>
    <message>
        <source>再生速度</source>
        <translation>재생 속도</translation>
    </message>
    <message>
        <source>ゆっくりズームイン</source>
        <translation>천천히 줌 인</translation>
    </message>
    <message>
        <source>ゆっくりズームアウト</source>
        <translation>천천히 줌 아웃</translation>
    </message>
    <message>
        <source>左から右へパン</source>
        <translation>왼쪽에서 오른쪽으로 팬</translation>
    </message>
    <message>
        <source>右から左へパン</source>
        <translation>오른쪽에서 왼쪽으로 팬</translation>
    </message>
    <message>
        <source>プリセットを適用</source>
        <translation>프리셋 적용</translation>
    </message>
    <message>
        <source>画像クリップを選択して適用します。プレビュー／タイムラインの右クリックからも選べます。</source>
        <translation>이미지 클립을 선택해 적용합니다. 미리보기/타임라인의 우클릭 메뉴에서도 선택할 수 있습니다.</translation>
    </message>
    <message>
        <source>モーションを解除</source>
        <translation>모션 해제</translation>
    </message>
    <message>
        <source>明るさ</source>
        <translation>밝기</translation>
    </message>
    <message>
        <source>暗くする／明るくする。GPUプレビューとFFmpeg書き出しへ反映します。</source>
        <translation>어둡게/밝게. GPU 미리보기와 FFmpeg 내보내기에 반영됩니다.</translation>
    </message>
    <message>
        <source>コントラスト</source>
        <translation>대비</translation>
    </message>
    <message>
        <source>明暗差を弱くする／強くする。</source>
        <translation>명암 차이를 약하게/강하게.</translation>
    </message>
    <message>
        <source>彩度</source>
        <translation>채도</translation>
    </message>
    <message>
        <source>色を薄くする／鮮やかにする。-100でモノクロになります。</source>
        <translation>색을 연하게/선명하게. -100이면 흑백이 됩니다.</translation>
    </message>
    <message>
        <source>色温度  青 ↔ 橙</source>
        <translation>색온도  파랑 ↔ 주황</translation>
    </message>
    <message>
        <source>左で青っぽく、右でオレンジっぽく補正します。</source>
        <translation>왼쪽은 푸르게, 오른쪽은 주황빛으로 보정합니다.</translation>
    </message>
    <message>
        <source>色かぶり  緑 ↔ 紫</source>
        <translation>색조  초록 ↔ 보라</translation>
    </message>
    <message>
        <source>左で緑寄り、右で紫寄りに補正します。</source>
        <translation>왼쪽은 초록빛, 오른쪽은 보랏빛으로 보정합니다.</translation>
    </message>
    <message>
        <source>カラー調整をリセット</source>
        <translation>색상 조정 초기화</translation>
    </message>
    <message>
        <source>クロマキーを有効</source>
        <translation>크로마 키 사용</translation>
    </message>
    <message>
        <source>グリーン</source>
        <translation>그린</translation>
    </message>
    <message>
        <source>ブルー</source>
        <translation>블루</translation>
    </message>
    <message>
        <source>キー色：#00ff00</source>
        <translation>키 색: #00ff00</translation>
    </message>
    <message>
        <source>キー色プリセット</source>
        <translation>키 색 프리셋</translation>
    </message>
    <message>
        <source>キー色</source>
        <translation>키 색</translation>
    </message>
    <message>
        <source>類似度</source>
        <translation>유사도</translation>
    </message>
    <message>
        <source>キー色として除去する色の範囲です。上げるほど広い色が透明になります。</source>
        <translation>키 색으로 제거할 색 범위입니다. 높일수록 넓은 범위의 색이 투명해집니다.</translation>
    </message>
    <message>
        <source>滑らかさ</source>
        <translation>부드러움</translation>
    </message>
    <message>
        <source>境界を滑らかにします。上げすぎると被写体の輪郭も半透明になります。</source>
        <translation>경계를 부드럽게 합니다. 너무 높이면 피사체 윤곽도 반투명해집니다.</translation>
    </message>
    <message>
        <source>色かぶり除去</source>
        <translation>색 번짐 제거</translation>
    </message>
    <message>
        <source>輪郭に残る緑・青の色かぶりを抑えます。</source>
        <translation>윤곽에 남는 초록·파랑 색 번짐을 억제합니다.</translation>
    </message>
    <message>
        <source>クロマキーをリセット</source>
        <translation>크로마 키 초기화</translation>
    </message>
    <message>
        <source>同じ素材を背面へ拡大し、ぼかしてキャンバスを埋める</source>
        <translation>같은 소스를 뒤에 확대·흐림 처리해 캔버스를 채우기</translation>
    </message>
    <message>
        <source>縦動画や縦長画像の左右帯を、同じ素材の拡大・中央クロップ・ぼかしで埋めます。</source>
        <translation>세로 동영상이나 세로 이미지의 좌우 여백을 같은 소스의 확대·중앙 자르기·흐림으로 채웁니다.</translation>
    </message>
    <message>
        <source>ぼかし強度</source>
        <translation>흐림 강도</translation>
    </message>
    <message>
        <source>黒い影を追加</source>
        <translation>검은 그림자 추가</translation>
    </message>
    <message>
        <source>クリップの輪郭へ黒い影を追加します。プレビューとFFmpeg書き出しの両方へ反映します。</source>
        <translation>클립 윤곽에 검은 그림자를 추가합니다. 미리보기와 FFmpeg 내보내기 모두에 반영됩니다.</translation>
    </message>
    <message>
        <source>ドロップシャドウをリセット</source>
        <translation>그림자 초기화</translation>
    </message>
    <message>
        <source>ぼかし</source>
        <translation>흐림</translation>
    </message>
    <message>
        <source>オフセット</source>
        <translation>오프셋</translation>
    </message>
    <message>
        <source>自動判定はフィールド順をFFmpegへ自動判定させます。縞が残る場合のみフィールド順を明示してください。</source>
        <translation>자동 판정은 필드 순서를 FFmpeg가 자동으로 판정합니다. 줄무늬가 남을 때만 필드 순서를 지정하세요.</translation>
    </message>
    <message>
        <source>方式</source>
        <translation>방식</translation>
    </message>
    <message>
        <source>左</source>
        <translation>왼쪽</translation>
    </message>
    <message>
        <source>右</source>
        <translation>오른쪽</translation>
    </message>
    <message>
        <source>上</source>
        <translation>위</translation>
    </message>
    <message>
        <source>下</source>
        <translation>아래</translation>
    </message>
    <message>
        <source>左右（元素材px）</source>
        <translation>좌우(원본 px)</translation>
    </message>
    <message>
        <source>上下（元素材px）</source>
        <translation>상하(원본 px)</translation>
    </message>
    <message>
        <source>素材を右クリック→クロップで、プレビュー上の黄枠をドラッグできます。Enter／ダブルクリックで確定、Escでキャンセル。</source>
        <translation>소스를 우클릭→자르기로 미리보기의 노란 틀을 드래그할 수 있습니다. Enter/더블클릭으로 확정, Esc로 취소.</translation>
    </message>
    <message>
        <source>数値入力も引き続き使用できます。クロップは素材全体の拡大率を変更しません。</source>
        <translation>숫자 입력도 계속 사용할 수 있습니다. 자르기는 소스 전체의 배율을 바꾸지 않습니다.</translation>
    </message>
    <message>
        <source>このクリップの音声を使用</source>
        <translation>이 클립의 오디오 사용</translation>
    </message>
    <message>
        <source>0 dBが元素材の音量です。-60～0 dB。完全消音は「このクリップの音声を使用」のチェックを外してください。</source>
        <translation>0 dB가 원본 음량입니다. -60~0 dB. 완전 음소거는 "이 클립의 오디오 사용" 체크를 해제하세요.</translation>
    </message>
    <message>
        <source>選択クリップへ音量を一括適用</source>
        <translation>선택한 클립에 음량 일괄 적용</translation>
    </message>
    <message>
        <source>選択中の音声クリップへ一定音量を適用します。既存の音量キーフレームは解除されます。</source>
        <translation>선택 중인 오디오 클립에 일정한 음량을 적용합니다. 기존 음량 키프레임은 해제됩니다.</translation>
    </message>
    <message>
        <source>時刻</source>
        <translation>시각</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>음량</translation>
    </message>
    <message>
        <source>現在位置に音量キーフレーム追加／更新</source>
        <translation>현재 위치에 음량 키프레임 추가/갱신</translation>
    </message>
    <message>
        <source>選択した音量キーフレームを削除</source>
        <translation>선택한 음량 키프레임 삭제</translation>
    </message>
    <message>
        <source>クリップ開始から指定秒数をかけて無音から設定音量へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>클립 시작부터 지정한 초 동안 무음에서 설정 음량으로 변화합니다. 미리보기와 내보내기에 반영됩니다.</translation>
    </message>
    <message>
        <source>クリップ終了前の指定秒数をかけて設定音量から無音へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>클립 끝나기 전 지정한 초 동안 설정 음량에서 무음으로 변화합니다. 미리보기와 내보내기에 반영됩니다.</translation>
    </message>
    <message>
        <source>クリップ開始から指定秒数をかけて透明から通常表示へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>클립 시작부터 지정한 초 동안 투명에서 일반 표시로 변화합니다. 미리보기와 내보내기에 반영됩니다.</translation>
    </message>
    <message>
        <source>クリップ終了前の指定秒数をかけて通常表示から透明へ変化します。プレビューと書き出しに反映されます。</source>
        <translation>클립 끝나기 전 지정한 초 동안 일반 표시에서 투명으로 변화합니다. 미리보기와 내보내기에 반영됩니다.</translation>
    </message>
    <message>
        <source>音声フェードイン</source>
        <translation>오디오 페이드 인</translation>
    </message>
    <message>
        <source>音声フェードアウト</source>
        <translation>오디오 페이드 아웃</translation>
    </message>
    <message>
        <source>映像フェードイン</source>
        <translation>영상 페이드 인</translation>
    </message>
    <message>
        <source>映像フェードアウト</source>
        <translation>영상 페이드 아웃</translation>
    </message>
    <message>
        <source>音声ストリーム</source>
        <translation>오디오 스트림</translation>
    </message>
    <message>
        <source>音量キーフレーム</source>
        <translation>음량 키프레임</translation>
    </message>
    <message>
        <source>タイムラインの緑線を上下ドラッグして音量を調整できます。緑のひし形が音量キーフレームです。</source>
        <translation>타임라인의 초록 선을 위아래로 드래그해 음량을 조정할 수 있습니다. 초록 마름모가 음량 키프레임입니다.</translation>
    </message>
    <message>
        <source>トランジション</source>
        <translation>트랜지션</translation>
    </message>
    <message>
        <source>クロスディゾルブ</source>
        <translation>크로스 디졸브</translation>
    </message>
    <message>
        <source>暗転</source>
        <translation>암전</translation>
    </message>
    <message>
        <source>左ワイプ</source>
        <translation>왼쪽 와이프</translation>
    </message>
    <message>
        <source>右ワイプ</source>
        <translation>오른쪽 와이프</translation>
    </message>
    <message>
        <source>キュー内の複数区間のつなぎ目へ適用します。</source>
        <translation>큐 안의 여러 구간 연결 부분에 적용합니다.</translation>
    </message>
    <message>
        <source>各つなぎ目で使う時間です。短い区間では自動調整します。</source>
        <translation>각 연결 부분에 사용하는 시간입니다. 짧은 구간에서는 자동 조정합니다.</translation>
    </message>
    <message>
        <source>カット間</source>
        <translation>컷 사이</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>出力設定ではなく、編集シーケンスに属するつなぎ効果として管理します。</source>
        <translation>출력 설정이 아니라 편집 시퀀스에 속한 연결 효과로 관리합니다.</translation>
    </message>
    <message>
        <source>テキストを反映</source>
        <translation>텍스트 반영</translation>
    </message>
    <message>
        <source>基本サイズ</source>
        <translation>기본 크기</translation>
    </message>
    <message>
        <source>文字色：#ffffff</source>
        <translation>글자 색: #ffffff</translation>
    </message>
    <message>
        <source>背景色：#000000</source>
        <translation>배경색: #000000</translation>
    </message>
    <message>
        <source>左揃え</source>
        <translation>왼쪽 정렬</translation>
    </message>
    <message>
        <source>中央揃え</source>
        <translation>가운데 정렬</translation>
    </message>
    <message>
        <source>右揃え</source>
        <translation>오른쪽 정렬</translation>
    </message>
    <message>
        <source>上揃え</source>
        <translation>위쪽 정렬</translation>
    </message>
    <message>
        <source>下揃え</source>
        <translation>아래쪽 정렬</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>내용</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>글꼴</translation>
    </message>
    <message>
        <source>文字サイズ</source>
        <translation>글자 크기</translation>
    </message>
    <message>
        <source>文字色</source>
        <translation>글자 색</translation>
    </message>
    <message>
        <source>背景色・透過</source>
        <translation>배경색·투명도</translation>
    </message>
    <message>
        <source>左右揃え</source>
        <translation>좌우 정렬</translation>
    </message>
    <message>
        <source>上下揃え</source>
        <translation>상하 정렬</translation>
    </message>
    <message>
        <source>塗りを使用</source>
        <translation>채우기 사용</translation>
    </message>
    <message>
        <source>塗り：#3b82f6</source>
        <translation>채우기: #3b82f6</translation>
    </message>
    <message>
        <source>線を使用</source>
        <translation>선 사용</translation>
    </message>
    <message>
        <source>線：#ffffff</source>
        <translation>선: #ffffff</translation>
    </message>
    <message>
        <source>線幅</source>
        <translation>선 두께</translation>
    </message>
    <message>
        <source>角丸</source>
        <translation>모서리 둥글기</translation>
    </message>
    <message>
        <source>塗り</source>
        <translation>채우기</translation>
    </message>
    <message>
        <source>線</source>
        <translation>선</translation>
    </message>
    <message>
        <source>色：#000000</source>
        <translation>색: #000000</translation>
    </message>
    <message>
        <source>マット色</source>
        <translation>매트 색</translation>
    </message>
    <message>
        <source>カラーマットは通常の映像レイヤーと同様に、移動・サイズ変更・不透明度・キーフレーム・映像フェードを使用できます。</source>
        <translation>컬러 매트는 일반 영상 레이어처럼 이동·크기 변경·불투명도·키프레임·영상 페이드를 사용할 수 있습니다.</translation>
    </message>
    <message>
        <source>現在位置に追加／更新</source>
        <translation>현재 위치에 추가/갱신</translation>
    </message>
    <message>
        <source>行を選択して素材を編集します。外部素材を行へドロップすると、そのレイヤーの再生ヘッド位置へ配置します。</source>
        <translation>행을 선택해 소스를 편집합니다. 외부 소스를 행에 놓으면 그 레이어의 재생 헤드 위치에 배치합니다.</translation>
    </message>
    <message>
        <source>ロック中のレイヤーです。タイムラインの鍵アイコンから解除できます。</source>
        <translation>잠긴 레이어입니다. 타임라인의 자물쇠 아이콘으로 해제할 수 있습니다.</translation>
    </message>
    <message>
        <source>字幕を大量配置しても軽快に保つため、文字の影はぼかしなしで描画します。</source>
        <translation>자막을 많이 배치해도 가볍게 유지하도록 글자 그림자는 흐림 없이 그립니다.</translation>
    </message>
    <message>
        <source>影の輪郭をぼかします。有効にしたクリップだけ書き出し負荷が増えます。</source>
        <translation>그림자 윤곽을 흐리게 합니다. 사용한 클립만 내보내기 부하가 늘어납니다.</translation>
    </message>
    <message>
        <source>ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。</source>
        <translation>잠긴 레이어는 편집할 수 없습니다. 트랙 헤더의 자물쇠를 해제하세요.</translation>
    </message>
    <message>
        <source>キー色：</source>
        <translation>키 색: </translation>
    </message>
    <message>
        <source>文字色：</source>
        <translation>글자 색: </translation>
    </message>
    <message>
        <source>背景色：</source>
        <translation>배경색: </translation>
    </message>
    <message>
        <source>色：</source>
        <translation>색: </translation>
    </message>
    <message>
        <source>音声なし</source>
        <translation>오디오 없음</translation>
    </message>
    <message>
        <source>カラー調整を変更</source>
        <translation>색상 조정 변경</translation>
    </message>
    <message>
        <source>クロマキーを変更</source>
        <translation>크로마 키 변경</translation>
    </message>
    <message>
        <source>クロマキーのキー色</source>
        <translation>크로마 키 색</translation>
    </message>
    <message>
        <source>背景ぼかし</source>
        <translation>배경 흐림</translation>
    </message>
    <message>
        <source>背景ぼかし埋めを変更</source>
        <translation>배경 흐림 채우기 변경</translation>
    </message>
    <message>
        <source>ドロップシャドウを変更</source>
        <translation>그림자 변경</translation>
    </message>
    <message>
        <source>動画</source>
        <translation>동영상</translation>
    </message>
    <message>
        <source>マット</source>
        <translation>매트</translation>
    </message>
    <message>
        <source>この素材だけを一時的に有効／無効にします。</source>
        <translation>이 소재만 일시적으로 켜거나 끕니다.</translation>
    </message>
    <message>
        <source>タイムライン上のレイヤー名です。右クリックから変更できます。</source>
        <translation>타임라인의 레이어 이름입니다. 오른쪽 클릭으로 변경할 수 있습니다.</translation>
    </message>
    <message>
        <source>レイヤー: {0}
{1}</source>
        <translation>레이어: {0}
{1}</translation>
    </message>
    <message>
        <source>レイヤー全体の映像表示</source>
        <translation>레이어 전체의 영상 표시</translation>
    </message>
    <message>
        <source>レイヤー全体の音声再生</source>
        <translation>레이어 전체의 오디오 재생</translation>
    </message>
    <message>
        <source>レイヤー全体の編集ロック</source>
        <translation>레이어 전체의 편집 잠금</translation>
    </message>
    <message>
        <source>素材がありません</source>
        <translation>소재가 없습니다</translation>
    </message>
    <message>
        <source>動画を読み込むか、素材をここへドラッグ＆ドロップしてください。</source>
        <translation>동영상을 불러오거나 소재를 여기에 끌어다 놓으세요.</translation>
    </message>
    <message>
        <source>レイヤーをロック</source>
        <translation>레이어 잠금</translation>
    </message>
    <message>
        <source>レイヤーのロックを解除</source>
        <translation>레이어 잠금 해제</translation>
    </message>
    <message>
        <source>レイヤーをロック解除</source>
        <translation>레이어 잠금 해제</translation>
    </message>
    <message>
        <source>レイヤー「{0}」はロック中のためターゲットにできません。</source>
        <translation>레이어 「{0}」은(는) 잠겨 있어 대상으로 지정할 수 없습니다.</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを「{0}」に設定しました。</source>
        <translation>대상 레이어를 「{0}」(으)로 설정했습니다.</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを解除しました。素材追加時は新規レイヤーを作成します。</source>
        <translation>대상 레이어를 해제했습니다. 소재를 추가하면 새 레이어를 만듭니다.</translation>
    </message>
    <message>
        <source>同じ時刻に別のキーフレームがあるため、移動を取り消しました。</source>
        <translation>같은 시각에 다른 키프레임이 있어 이동을 취소했습니다.</translation>
    </message>
    <message>
        <source>タイムライン上でキーフレームを移動・不透明度変更</source>
        <translation>타임라인에서 키프레임 이동·불투명도 변경</translation>
    </message>
    <message>
        <source>タイムライン上でキーフレームを移動</source>
        <translation>타임라인에서 키프레임 이동</translation>
    </message>
    <message>
        <source>タイムライン上でクリップの不透明度を変更</source>
        <translation>타임라인에서 클립 불투명도 변경</translation>
    </message>
    <message>
        <source>{0}クリップの不透明度を一括変更</source>
        <translation>{0}개 클립의 불투명도 일괄 변경</translation>
    </message>
    <message>
        <source>タイムライン上で{0}を変更</source>
        <translation>타임라인에서 {0} 변경</translation>
    </message>
    <message>
        <source>{0}クリップの{1}を一括変更</source>
        <translation>{0}개 클립의 {1} 일괄 변경</translation>
    </message>
    <message>
        <source>音声フェード</source>
        <translation>오디오 페이드</translation>
    </message>
    <message>
        <source>映像フェード</source>
        <translation>영상 페이드</translation>
    </message>
    <message>
        <source>フェード</source>
        <translation>페이드</translation>
    </message>
    <message>
        <source>{0}クリップを一括移動</source>
        <translation>{0}개 클립 일괄 이동</translation>
    </message>
    <message>
        <source>{0}クリップを一括トリミング</source>
        <translation>{0}개 클립 일괄 트리밍</translation>
    </message>
    <message>
        <source>{0}クリップを一括編集</source>
        <translation>{0}개 클립 일괄 편집</translation>
    </message>
    <message>
        <source>{0}クリップを選択中。プレビュー上の水色枠で配置を保ったまま移動・拡大縮小できます。</source>
        <translation>{0}개 클립 선택 중. 미리보기의 하늘색 테두리로 배치를 유지한 채 이동·확대/축소할 수 있습니다.</translation>
    </message>
    <message>
        <source>{0}クリップを選択中。大規模選択のためプレビュー操作は主選択のみ表示し、削除・移動などのタイムライン操作は全選択へ適用します。</source>
        <translation>{0}개 클립 선택됨. 대규모 선택이므로 미리보기에서는 주 선택만 표시하고 조작하며, 삭제·이동 등 타임라인 작업은 전체 선택에 적용됩니다.</translation>
    </message>
    <message>
        <source>クリップの有効／無効を変更</source>
        <translation>클립 사용/사용 안 함 변경</translation>
    </message>
    <message>
        <source>保存先の空き容量を取得できませんでした。</source>
        <translation>저장 폴더의 여유 공간을 확인할 수 없습니다.</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>파일 이름</translation>
    </message>
    <message>
        <source>空欄</source>
        <translation>(빈칸)</translation>
    </message>
    <message>
        <source>出力ファイル名が重複しています。連番を付けて自動調整します。</source>
        <translation>출력 파일 이름이 중복됩니다. 번호를 붙여 자동으로 조정합니다.</translation>
    </message>
    <message>
        <source>保存先</source>
        <translation>저장 위치</translation>
    </message>
    <message>
        <source>書き出し中の安全余裕を含む空き容量が少ない可能性があります。</source>
        <translation>내보내기 중 안전 여유를 포함한 여유 공간이 부족할 수 있습니다.</translation>
    </message>
    <message>
        <source>[エラー]</source>
        <translation>[오류]</translation>
    </message>
    <message>
        <source>[注意]</source>
        <translation>[주의]</translation>
    </message>
    <message>
        <source>{0}件のファイルが既に存在します。すべて上書きしますか？</source>
        <translation>파일 {0}개가 이미 있습니다. 모두 덮어쓰시겠습니까?</translation>
    </message>
    <message>
        <source>元素材と同じ名前・場所へは書き出せません。</source>
        <translation>원본 소재와 같은 이름·위치로는 내보낼 수 없습니다.</translation>
    </message>
    <message>
        <source>書き出し中</source>
        <translation>내보내는 중</translation>
    </message>
    <message>
        <source>現在の処理：{0}</source>
        <translation>현재 처리: {0}</translation>
    </message>
    <message>
        <source>出力先：{0}</source>
        <translation>출력 위치: {0}</translation>
    </message>
    <message>
        <source>再開</source>
        <translation>재개</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source>経過時間：{0}:{1}:{2}</source>
        <translation>경과 시간: {0}:{1}:{2}</translation>
    </message>
    <message>
        <source>書き出しエラー</source>
        <translation>내보내기 오류</translation>
    </message>
    <message>
        <source>書き出しに失敗しました。
概要：{0}</source>
        <translation>내보내기에 실패했습니다.
개요: {0}</translation>
    </message>
    <message>
        <source>詳細を表示</source>
        <translation>자세히 보기</translation>
    </message>
    <message>
        <source>詳細を隠す</source>
        <translation>자세히 숨기기</translation>
    </message>
    <message>
        <source>コピーしました</source>
        <translation>복사했습니다</translation>
    </message>
    <message>
        <source>内容をコピー</source>
        <translation>내용 복사</translation>
    </message>
    <message>
        <source>書き出し処理が結果を返さず終了しました。</source>
        <translation>내보내기 처리가 결과 없이 종료되었습니다.</translation>
    </message>
    <message>
        <source>キューは空です</source>
        <translation>대기열이 비어 있습니다</translation>
    </message>
    <message>
        <source>{0}件 / 合計 {1}</source>
        <translation>{0}건 / 합계 {1}</translation>
    </message>
    <message>
        <source>保存先：{0}</source>
        <translation>저장 위치: {0}</translation>
    </message>
    <message>
        <source>未設定</source>
        <translation>미설정</translation>
    </message>
    <message>
        <source>素材を読み込むと出力情報を表示します</source>
        <translation>소재를 불러오면 출력 정보를 표시합니다</translation>
    </message>
    <message>
        <source>タイムライン {0}  /  キュー {1}件</source>
        <translation>타임라인 {0}  /  대기열 {1}건</translation>
    </message>
    <message>
        <source>空白をリップル削除（{0}）</source>
        <translation>빈 공간 리플 삭제 ({0})</translation>
    </message>
    <message>
        <source>マーカー名を変更</source>
        <translation>마커 이름 변경</translation>
    </message>
    <message>
        <source>マーカーを削除</source>
        <translation>마커 삭제</translation>
    </message>
    <message>
        <source>ここにマーカーを追加</source>
        <translation>여기에 마커 추가</translation>
    </message>
    <message>
        <source>クリック／ドラッグでフレーム単位に再生ヘッドを移動。左右キーで1フレーム、Shift＋左右で5フレーム。マーカーはDeleteで削除、右クリックで名前変更／削除。</source>
        <translation>클릭/드래그로 재생 헤드를 프레임 단위로 이동합니다. 좌우 키로 1프레임, Shift+좌우로 5프레임 이동합니다. 마커는 Delete로 삭제하고, 우클릭으로 이름 변경/삭제합니다.</translation>
    </message>
    <message>
        <source>キューを書き出す（{0}件）</source>
        <translation>대기열 내보내기 ({0}건)</translation>
    </message>
    <message>
        <source>映像設定</source>
        <translation>영상 설정</translation>
    </message>
    <message>
        <source>合成フィルター後のエンコード速度を調整します。画質値・ビットレート設定は維持されます。</source>
        <translation>합성 필터 이후의 인코딩 속도를 조정합니다. 화질 값과 비트레이트 설정은 유지됩니다.</translation>
    </message>
    <message>
        <source>Web再生向けに最適化（faststart）</source>
        <translation>웹 재생용으로 최적화(faststart)</translation>
    </message>
    <message>
        <source>末尾の空白を除外（推奨）</source>
        <translation>끝부분 공백 제외(권장)</translation>
    </message>
    <message>
        <source>全体書き出し時は最後の有効クリップの終端で止めます。</source>
        <translation>전체 내보내기는 마지막 유효 클립의 끝에서 멈춥니다.</translation>
    </message>
    <message>
        <source>音声設定</source>
        <translation>오디오 설정</translation>
    </message>
    <message>
        <source>音量を自動調整（dynaudnorm）</source>
        <translation>음량 자동 조정(dynaudnorm)</translation>
    </message>
    <message>
        <source>参照</source>
        <translation>찾아보기</translation>
    </message>
    <message>
        <source>例：video_edited.mp4</source>
        <translation>예: video_edited.mp4</translation>
    </message>
    <message>
        <source>名前を付けて選択</source>
        <translation>이름 지정하여 선택</translation>
    </message>
    <message>
        <source>出力概要</source>
        <translation>출력 개요</translation>
    </message>
    <message>
        <source>キュー：0件</source>
        <translation>대기열: 0건</translation>
    </message>
    <message>
        <source>検出中…</source>
        <translation>검출 중…</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>全体を書き出す</source>
        <translation>전체 내보내기</translation>
    </message>
    <message>
        <source>選択範囲を書き出す</source>
        <translation>표시한 구간 내보내기</translation>
    </message>
    <message>
        <source>キューを書き出す（0件）</source>
        <translation>대기열 내보내기 (0건)</translation>
    </message>
    <message>
        <source>最近使ったプロジェクトが見つかりません。</source>
        <translation>최근 사용한 프로젝트를 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>場所を指定…</source>
        <translation>위치 지정…</translation>
    </message>
    <message>
        <source>一覧から削除</source>
        <translation>목록에서 삭제</translation>
    </message>
    <message>
        <source>プロジェクトの場所を指定</source>
        <translation>프로젝트 위치 지정</translation>
    </message>
    <message>
        <source>開始点 I：</source>
        <translation>시작점 I: </translation>
    </message>
    <message>
        <source>終了点 O：</source>
        <translation>종료점 O: </translation>
    </message>
    <message>
        <source> － 追加ボタンでキューへ登録できます</source>
        <translation> – 추가 버튼으로 대기열에 등록할 수 있습니다</translation>
    </message>
    <message>
        <source>キューへ追加しました：</source>
        <translation>대기열에 추가했습니다: </translation>
    </message>
    <message>
        <source>タイムライン全体を選択しました：</source>
        <translation>타임라인 전체를 선택했습니다: </translation>
    </message>
    <message>
        <source>保存先：未設定</source>
        <translation>저장 위치: 미설정</translation>
    </message>
    <message>
        <source>選択ジョブを削除</source>
        <translation>선택한 작업 삭제</translation>
    </message>
    <message>
        <source>すべて削除</source>
        <translation>모두 삭제</translation>
    </message>
    <message>
        <source>映像・音声・保存先を確認してから書き出します</source>
        <translation>영상·오디오·저장 위치를 확인한 후 내보냅니다</translation>
    </message>
    <message>
        <source>問題を修正してから、もう一度書き出してください。</source>
        <translation>문제를 수정한 후 다시 내보내십시오.</translation>
    </message>
    <message>
        <source>注意事項も {0}件あります。詳細は下のボタンから確認できます。</source>
        <translation>주의 사항도 {0}건 있습니다. 아래 버튼에서 자세히 확인할 수 있습니다.</translation>
    </message>
    <message>
        <source>問題を修正してから、もう一度書き出してください。詳細は下のボタンから確認できます。</source>
        <translation>문제를 수정한 후 다시 내보내십시오. 아래 버튼에서 자세히 확인할 수 있습니다.</translation>
    </message>
    <message>
        <source>書き出しを開始できない問題が {0}件見つかりました。</source>
        <translation>내보내기를 시작할 수 없는 문제가 {0}건 발견되었습니다.</translation>
    </message>
    <message>
        <source>書き出し前の注意事項が {0}件あります。</source>
        <translation>내보내기 전 주의 사항이 {0}건 있습니다.</translation>
    </message>
    <message>
        <source>内容を確認したうえで、そのまま書き出しますか？</source>
        <translation>내용을 확인한 후 그대로 내보내시겠습니까?</translation>
    </message>
    <message>
        <source>保存先がフォルダではありません。</source>
        <translation>저장 위치가 폴더가 아닙니다.</translation>
    </message>
    <message>
        <source>保存先を確認できません。</source>
        <translation>저장 위치를 확인할 수 없습니다.</translation>
    </message>
    <message>
        <source>{0}完了</source>
        <translation>{0} 완료</translation>
    </message>
    <message>
        <source>{0}/{1}件を書き出しました。

{2}</source>
        <translation>{0}/{1}건을 내보냈습니다.

{2}</translation>
    </message>
    <message>
        <source>保存先不明</source>
        <translation>저장 위치 불명</translation>
    </message>
    <message>
        <source>完成ファイルを開く</source>
        <translation>완성 파일 열기</translation>
    </message>
    <message>
        <source>保存先を開く</source>
        <translation>저장 위치 열기</translation>
    </message>
    <message>
        <source>{0}を書き出し中</source>
        <translation>{0} 내보내는 중</translation>
    </message>
    <message>
        <source>{0}が完了しました。</source>
        <translation>{0}이(가) 완료되었습니다.</translation>
    </message>
    <message>
        <source>書き出し処理を開始できませんでした。</source>
        <translation>내보내기 처리를 시작할 수 없습니다.</translation>
    </message>
    <message>
        <source> の書き出しに失敗しました。</source>
        <translation> 내보내기에 실패했습니다.</translation>
    </message>
    <message>
        <source>現在の書き出しをキャンセルしますか？</source>
        <translation>현재 내보내기를 취소하시겠습니까?</translation>
    </message>
    <message>
        <source>作成途中のファイルは削除されます。</source>
        <translation>작성 중인 파일은 삭제됩니다.</translation>
    </message>
    <message>
        <source>{0}エラー</source>
        <translation>{0} 오류</translation>
    </message>
    <message>
        <source>開始点が未指定です</source>
        <translation>시작점이 지정되지 않았습니다</translation>
    </message>
    <message>
        <source>先に開始点 I を指定してください。</source>
        <translation>먼저 시작점 I를 지정하십시오.</translation>
    </message>
    <message>
        <source>終了位置エラー</source>
        <translation>종료 위치 오류</translation>
    </message>
    <message>
        <source>終了点 O は開始点 I より後に指定してください。</source>
        <translation>종료점 O는 시작점 I보다 뒤에 지정하십시오.</translation>
    </message>
    <message>
        <source>選択範囲が未指定です</source>
        <translation>선택 범위가 지정되지 않았습니다</translation>
    </message>
    <message>
        <source>開始点 I と終了点 O を設定してから、選択範囲をキューに追加してください。</source>
        <translation>시작점 I와 종료점 O를 설정한 후 선택 범위를 대기열에 추가하십시오.</translation>
    </message>
    <message>
        <source>選択範囲エラー</source>
        <translation>선택 범위 오류</translation>
    </message>
    <message>
        <source>範囲指定エラー</source>
        <translation>범위 지정 오류</translation>
    </message>
    <message>
        <source>選択できる有効クリップがありません。</source>
        <translation>선택할 수 있는 유효한 클립이 없습니다.</translation>
    </message>
    <message>
        <source>出力キューを空にする</source>
        <translation>출력 대기열 비우기</translation>
    </message>
    <message>
        <source>登録済みの出力ジョブをすべて削除しますか？</source>
        <translation>등록된 출력 작업을 모두 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>書き出し前検査</source>
        <translation>내보내기 전 검사</translation>
    </message>
    <message>
        <source>書き出し前検査が完了しました。問題はありません。</source>
        <translation>내보내기 전 검사가 완료되었습니다. 문제가 없습니다.</translation>
    </message>
    <message>
        <source>上書きしなかったため、何も書き出していません。</source>
        <translation>기존 파일을 덮어쓰지 않았으므로 아무것도 내보내지 않았습니다.</translation>
    </message>
    <message>
        <source>保存先エラー</source>
        <translation>저장 위치 오류</translation>
    </message>
    <message>
        <source>書き出し可能な有効クリップがありません。</source>
        <translation>내보낼 수 있는 유효한 클립이 없습니다.</translation>
    </message>
    <message>
        <source>書き出し対象がありません</source>
        <translation>내보낼 대상이 없습니다</translation>
    </message>
    <message>
        <source>書き出す対象がありません。</source>
        <translation>내보낼 대상이 없습니다.</translation>
    </message>
    <message>
        <source>書き出し可能なジョブがありません。</source>
        <translation>내보낼 수 있는 작업이 없습니다.</translation>
    </message>
    <message>
        <source>ファイル名エラー</source>
        <translation>파일 이름 오류</translation>
    </message>
    <message>
        <source>上書き確認</source>
        <translation>덮어쓰기 확인</translation>
    </message>
    <message>
        <source>書き出し完了</source>
        <translation>내보내기 완료</translation>
    </message>
    <message>
        <source>書き出しは完了しましたが、完成ファイルを開けませんでした。</source>
        <translation>내보내기는 완료되었지만 완성 파일을 열 수 없습니다.</translation>
    </message>
    <message>
        <source>書き出しは完了しましたが、保存先を開けませんでした。</source>
        <translation>내보내기는 완료되었지만 저장 위치를 열 수 없습니다.</translation>
    </message>
    <message>
        <source>キューが空です</source>
        <translation>대기열이 비어 있습니다</translation>
    </message>
    <message>
        <source>書き出すキュージョブがありません。</source>
        <translation>내보낼 대기열 작업이 없습니다.</translation>
    </message>
    <message>
        <source>書き出しを準備しています</source>
        <translation>내보내기를 준비하고 있습니다</translation>
    </message>
    <message>
        <source>書き出しを一時停止</source>
        <translation>내보내기 일시 정지</translation>
    </message>
    <message>
        <source>現在の書き出しを一時停止しますか？</source>
        <translation>현재 내보내기를 일시 정지하시겠습니까?</translation>
    </message>
    <message>
        <source>プレビュープロキシ処理を安全に停止できなかったため、書き出しを開始しませんでした。</source>
        <translation>미리보기 프록시 처리를 안전하게 중지할 수 없어 내보내기를 시작하지 않았습니다.</translation>
    </message>
    <message>
        <source>数秒後にもう一度書き出してください。</source>
        <translation>몇 초 후에 다시 내보내 주세요.</translation>
    </message>
    <message>
        <source>自動フォールバックのエンコーダー固定に失敗しました。</source>
        <translation>자동 대체 인코더를 고정하지 못했습니다.</translation>
    </message>
    <message>
        <source>一時停止できません</source>
        <translation>일시 정지할 수 없습니다</translation>
    </message>
    <message>
        <source>FFmpeg処理を一時停止できませんでした。</source>
        <translation>FFmpeg 처리를 일시 정지할 수 없습니다.</translation>
    </message>
    <message>
        <source>書き出しを一時停止しています</source>
        <translation>내보내기를 일시 정지했습니다</translation>
    </message>
    <message>
        <source>書き出しをキャンセル</source>
        <translation>내보내기 취소</translation>
    </message>
    <message>
        <source>キャンセルしています</source>
        <translation>취소하고 있습니다</translation>
    </message>
    <message>
        <source>完了しました</source>
        <translation>완료되었습니다</translation>
    </message>
    <message>
        <source>キャンセルしました</source>
        <translation>취소했습니다</translation>
    </message>
    <message>
        <source>エラーが発生しました</source>
        <translation>오류가 발생했습니다</translation>
    </message>
    <message>
        <source>ログを開く</source>
        <translation>로그 열기</translation>
    </message>
    <message>
        <source>最近使ったプロジェクトを消去しました。</source>
        <translation>최근 사용한 프로젝트를 지웠습니다.</translation>
    </message>
    <message>
        <source>履歴はありません</source>
        <translation>기록이 없습니다</translation>
    </message>
    <message>
        <source>履歴を消去</source>
        <translation>기록 지우기</translation>
    </message>
    <message>
        <source>プロジェクトの復元または素材解析が完了してから、もう一度操作してください。</source>
        <translation>프로젝트 복원 또는 소재 분석이 완료된 후 다시 시도하십시오.</translation>
    </message>
    <message>
        <source>公式ページを開けませんでした。</source>
        <translation>공식 페이지를 열 수 없습니다.</translation>
    </message>
    <message>
        <source>ログフォルダーを開けませんでした。</source>
        <translation>로그 폴더를 열 수 없습니다.</translation>
    </message>
    <message>
        <source>診断情報をクリップボードへコピーしました。</source>
        <translation>진단 정보를 클립보드에 복사했습니다.</translation>
    </message>
    <message>
        <source>保存先フォルダを選択</source>
        <translation>저장 폴더 선택</translation>
    </message>
    <message>
        <source>書き出すファイル名を指定</source>
        <translation>내보낼 파일 이름 지정</translation>
    </message>
    <message>
        <source>キーフレーム</source>
        <translation>키프레임</translation>
    </message>
    <message>
        <source>クリップ範囲</source>
        <translation>클립 범위</translation>
    </message>
    <message>
        <source>素材範囲</source>
        <translation>소재 범위</translation>
    </message>
    <message>
        <source>表示設定</source>
        <translation>표시 설정</translation>
    </message>
    <message>
        <source>実行環境</source>
        <translation>실행 환경</translation>
    </message>
    <message>
        <source>エンコーダー</source>
        <translation>인코더</translation>
    </message>
    <message>
        <source>出力キュー</source>
        <translation>출력 대기열</translation>
    </message>
    <message>
        <source>タイムライン全体</source>
        <translation>타임라인 전체</translation>
    </message>
    <message>
        <source>選択範囲</source>
        <translation>표시한 구간</translation>
    </message>
    <message>
        <source>出力形式</source>
        <translation>출력 형식</translation>
    </message>
    <message>
        <source>解像度</source>
        <translation>해상도</translation>
    </message>
    <message>
        <source>処理速度</source>
        <translation>처리 속도</translation>
    </message>
    <message>
        <source>レート制御</source>
        <translation>레이트 제어</translation>
    </message>
    <message>
        <source>画質値</source>
        <translation>화질 값</translation>
    </message>
    <message>
        <source>映像ビットレート</source>
        <translation>영상 비트레이트</translation>
    </message>
    <message>
        <source>配布最適化</source>
        <translation>배포 최적화</translation>
    </message>
    <message>
        <source>全体書き出し</source>
        <translation>전체 내보내기</translation>
    </message>
    <message>
        <source>音声ビットレート</source>
        <translation>오디오 비트레이트</translation>
    </message>
    <message>
        <source>音声処理</source>
        <translation>오디오 처리</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>폴더</translation>
    </message>
    <message>
        <source>基本ファイル名</source>
        <translation>기본 파일 이름</translation>
    </message>
    <message>
        <source>基準設定</source>
        <translation>기준 설정</translation>
    </message>
    <message>
        <source>利用可能</source>
        <translation>사용 가능</translation>
    </message>
    <message>
        <source>全体とキューは別のボタンから明示的に開始します。</source>
        <translation>전체와 대기열은 각각의 버튼으로 명시적으로 시작합니다.</translation>
    </message>
    <message>
        <source>全体書き出しは基本ファイル名を使用します。キューは _01、_02…を付け、一覧で個別変更できます。</source>
        <translation>전체 내보내기는 기본 파일 이름을 사용합니다. 대기열은 _01, _02…를 붙이며 목록에서 개별 변경할 수 있습니다.</translation>
    </message>
    <message>
        <source>出力形式・解像度・FPS・エンコーダー・画質・音声設定を保存します。保存先とファイル名は含みません。</source>
        <translation>출력 형식·해상도·FPS·인코더·화질·오디오 설정을 저장합니다. 저장 위치와 파일 이름은 포함하지 않습니다.</translation>
    </message>
    <message>
        <source>  ※小さいほど高画質</source>
        <translation>  ※작을수록 고화질</translation>
    </message>
    <message>
        <source>区間長</source>
        <translation>구간 길이</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>時刻設定</source>
        <translation>시간 설정</translation>
    </message>
    <message>
        <source>レイヤー時刻</source>
        <translation>레이어 시간</translation>
    </message>
    <message>
        <source>タイムライン終了は開始より後に指定してください。</source>
        <translation>타임라인 끝은 시작보다 뒤로 지정하세요.</translation>
    </message>
    <message>
        <source>素材の範囲内で開始・終了位置を指定してください。
素材長: {0} ms</source>
        <translation>소재 범위 안에서 시작과 끝을 지정하세요.
소재 길이: {0} ms</translation>
    </message>
    <message>
        <source>四隅が交差する、または面積が小さすぎる形は設定できません。</source>
        <translation>모서리가 교차하거나 면적이 너무 작은 모양은 설정할 수 없습니다.</translation>
    </message>
    <message>
        <source>フェード時間をクリップ尺内に自動調整しました。</source>
        <translation>페이드 시간을 클립 길이에 맞게 자동 조정했습니다.</translation>
    </message>
    <message>
        <source>レイヤー設定を変更</source>
        <translation>레이어 설정 변경</translation>
    </message>
    <message>
        <source>文字色を変更</source>
        <translation>글자색 변경</translation>
    </message>
    <message>
        <source>テキスト背景色</source>
        <translation>텍스트 배경색</translation>
    </message>
    <message>
        <source>テキスト背景色を変更</source>
        <translation>텍스트 배경색 변경</translation>
    </message>
    <message>
        <source>インターレース解除を変更</source>
        <translation>인터레이스 해제 변경</translation>
    </message>
    <message>
        <source>インターレース解除を更新しました。プロキシ使用時は準備完了後に再生へ反映します。</source>
        <translation>인터레이스 해제를 업데이트했습니다. 프록시 사용 시 준비가 끝나면 재생에 반영됩니다.</translation>
    </message>
    <message>
        <source>速度を変更できる動画または音声クリップを選択してください。</source>
        <translation>속도를 변경할 수 있는 동영상 또는 오디오 클립을 선택하세요.</translation>
    </message>
    <message>
        <source>{0}クリップの再生速度を{1}倍に変更</source>
        <translation>{0}개 클립의 재생 속도를 {1}배로 변경</translation>
    </message>
    <message>
        <source>{0}クリップを{1}倍へ変更しました。</source>
        <translation>{0}개 클립을 {1}배로 변경했습니다.</translation>
    </message>
    <message>
        <source>図形設定を変更</source>
        <translation>도형 설정 변경</translation>
    </message>
    <message>
        <source>図形の塗り色</source>
        <translation>도형 채우기 색</translation>
    </message>
    <message>
        <source>図形の線色</source>
        <translation>도형 선 색</translation>
    </message>
    <message>
        <source>図形の塗り色を変更</source>
        <translation>도형 채우기 색 변경</translation>
    </message>
    <message>
        <source>図形の線色を変更</source>
        <translation>도형 선 색 변경</translation>
    </message>
    <message>
        <source>カラーマット色を変更</source>
        <translation>컬러 매트 색 변경</translation>
    </message>
    <message>
        <source>キーフレームを追加できるクリップを選択してください。</source>
        <translation>키프레임을 추가할 수 있는 클립을 선택하세요.</translation>
    </message>
    <message>
        <source>キーフレームを削除できるクリップを選択してください。</source>
        <translation>키프레임을 삭제할 수 있는 클립을 선택하세요.</translation>
    </message>
    <message>
        <source>選択クリップには音声がありません。</source>
        <translation>선택한 클립에 오디오가 없습니다.</translation>
    </message>
    <message>
        <source>選択クリップには映像キーフレームを追加できません。</source>
        <translation>선택한 클립에는 영상 키프레임을 추가할 수 없습니다.</translation>
    </message>
    <message>
        <source>現在位置に{0}キーフレームがありません。</source>
        <translation>현재 위치에 {0} 키프레임이 없습니다.</translation>
    </message>
    <message>
        <source>変形</source>
        <translation>변형</translation>
    </message>
    <message>
        <source>キーフレームを追加／更新</source>
        <translation>키프레임 추가/업데이트</translation>
    </message>
    <message>
        <source>キーフレームを削除</source>
        <translation>키프레임 삭제</translation>
    </message>
    <message>
        <source>変形キーフレームを削除</source>
        <translation>변형 키프레임 삭제</translation>
    </message>
    <message>
        <source>音量キーフレームを削除</source>
        <translation>볼륨 키프레임 삭제</translation>
    </message>
    <message>
        <source>四隅が交差する変形は適用できません。</source>
        <translation>모서리가 교차하는 변형은 적용할 수 없습니다.</translation>
    </message>
    <message>
        <source>クロップモード：黄枠の辺／角をドラッグ。Enterまたはダブルクリックで確定、Escでキャンセル。</source>
        <translation>자르기 모드: 노란 테두리의 변이나 모서리를 드래그하세요. Enter 또는 더블 클릭으로 확정, Esc로 취소.</translation>
    </message>
    <message>
        <source>クロップを確定しました。</source>
        <translation>자르기를 확정했습니다.</translation>
    </message>
    <message>
        <source>クロップをキャンセルしました。</source>
        <translation>자르기를 취소했습니다.</translation>
    </message>
    <message>
        <source>レイヤーを移動／サイズ変更</source>
        <translation>레이어 이동/크기 변경</translation>
    </message>
    <message>
        <source>キーフレーム位置・サイズを変更</source>
        <translation>키프레임 위치·크기 변경</translation>
    </message>
    <message>
        <source>キーフレーム回転を変更</source>
        <translation>키프레임 회전 변경</translation>
    </message>
    <message>
        <source>レイヤーを回転</source>
        <translation>레이어 회전</translation>
    </message>
    <message>
        <source>レイヤーを90度回転</source>
        <translation>레이어 90도 회전</translation>
    </message>
    <message>
        <source>レイヤーの反転を変更</source>
        <translation>레이어 반전 변경</translation>
    </message>
    <message>
        <source>アンカーポイントを変更</source>
        <translation>기준점 변경</translation>
    </message>
    <message>
        <source>アンカーポイントを中央へ戻す</source>
        <translation>기준점을 중앙으로 되돌리기</translation>
    </message>
    <message>
        <source>4点変形を変更</source>
        <translation>4점 변형 변경</translation>
    </message>
    <message>
        <source>4点変形を切替</source>
        <translation>4점 변형 전환</translation>
    </message>
    <message>
        <source>4点変形を数値変更</source>
        <translation>4점 변형 수치 변경</translation>
    </message>
    <message>
        <source>4点変形プリセットを適用</source>
        <translation>4점 변형 프리셋 적용</translation>
    </message>
    <message>
        <source>プレビュー上でクロップ</source>
        <translation>미리보기에서 자르기</translation>
    </message>
    <message>
        <source>{0}クリップをグループ変形</source>
        <translation>{0}개 클립 그룹 변형</translation>
    </message>
    <message>
        <source>テキストを編集</source>
        <translation>텍스트 편집</translation>
    </message>
    <message>
        <source>表示するテキストを入力してください。Enterキーで改行できます。</source>
        <translation>표시할 텍스트를 입력하세요. Enter 키로 줄을 바꿀 수 있습니다.</translation>
    </message>
    <message>
        <source>Enterキーで改行できます。複数行の場合は、表示枠の高さも自動的に広げます。</source>
        <translation>Enter 키로 줄을 바꿀 수 있습니다. 여러 줄이면 표시 영역의 높이도 자동으로 늘어납니다.</translation>
    </message>
    <message>
        <source>新規レイヤー</source>
        <translation>새 레이어</translation>
    </message>
    <message>
        <source>T: 未指定→新規レイヤー</source>
        <translation>T: 미지정→새 레이어</translation>
    </message>
    <message>
        <source>素材は再生ヘッド位置へ追加されます。タイムライン左端の青いT、またはレイヤーの右クリックからターゲットを指定できます。</source>
        <translation>소스는 재생 헤드 위치에 추가됩니다. 타임라인 왼쪽 끝의 파란 T 또는 레이어의 오른쪽 클릭으로 대상을 지정할 수 있습니다.</translation>
    </message>
    <message>
        <source>素材名を変更</source>
        <translation>클립 이름 변경</translation>
    </message>
    <message>
        <source>素材名</source>
        <translation>클립 이름</translation>
    </message>
    <message>
        <source>レイヤー名を変更</source>
        <translation>레이어 이름 변경</translation>
    </message>
    <message>
        <source>レイヤー名</source>
        <translation>레이어 이름</translation>
    </message>
    <message>
        <source>レイヤー追加</source>
        <translation>레이어 추가</translation>
    </message>
    <message>
        <source>空のレイヤー {0} を追加しました。動画・画像・音声・テキストを配置できます。</source>
        <translation>빈 레이어 {0}을(를) 추가했습니다. 동영상·이미지·오디오·텍스트를 배치할 수 있습니다.</translation>
    </message>
    <message>
        <source>素材名を変更（F2）</source>
        <translation>클립 이름 변경(F2)</translation>
    </message>
    <message>
        <source>オフライン素材を再リンク…</source>
        <translation>오프라인 소스 다시 연결…</translation>
    </message>
    <message>
        <source>ターゲットレイヤーを解除</source>
        <translation>대상 레이어 해제</translation>
    </message>
    <message>
        <source>このレイヤーをターゲットに設定</source>
        <translation>이 레이어를 대상으로 지정</translation>
    </message>
    <message>
        <source>素材を無効化</source>
        <translation>클립 비활성화</translation>
    </message>
    <message>
        <source>素材を有効化</source>
        <translation>클립 활성화</translation>
    </message>
    <message>
        <source>素材を削除</source>
        <translation>클립 삭제</translation>
    </message>
    <message>
        <source>長押し：キューツールを選択</source>
        <translation>길게 누르기: 대기열 도구 선택</translation>
    </message>
    <message>
        <source>形式: {0} / 推定出力: {1} GB / {2}推奨空き: {3} GB / 現在の空き: {4} GB</source>
        <translation>형식: {0} / 예상 출력: {1} GB / {2}권장 여유 공간: {3} GB / 현재 여유 공간: {4} GB</translation>
    </message>
    <message>
        <source>音声一時領域: {0} GB / </source>
        <translation>오디오 임시 공간: {0} GB / </translation>
    </message>
    <message>
        <source>必要なLGPL／GPL書き出しエンジンを選択できません。</source>
        <translation>필요한 LGPL/GPL 내보내기 엔진을 선택할 수 없습니다.</translation>
    </message>
    <message>
        <source>推定出力と一時ファイルを保存できる空き容量がありません。</source>
        <translation>예상 출력과 임시 파일을 저장할 여유 공간이 없습니다.</translation>
    </message>
    <message>
        <source>FFmpegエンジン</source>
        <translation>FFmpeg 엔진</translation>
    </message>
    <message>
        <source>SRTを読み込む</source>
        <translation>SRT 불러오기</translation>
    </message>
    <message>
        <source>テキスト・レイヤー名を検索</source>
        <translation>텍스트 · 레이어 이름 검색</translation>
    </message>
    <message>
        <source>テキスト未選択</source>
        <translation>선택한 텍스트 없음</translation>
    </message>
    <message>
        <source>書式をコピー</source>
        <translation>서식 복사</translation>
    </message>
    <message>
        <source>選択へ書式を貼り付け</source>
        <translation>선택 항목에 서식 붙여넣기</translation>
    </message>
    <message>
        <source>主選択テキストのフォント・サイズ・文字色・背景・揃えをコピーします。</source>
        <translation>주 선택 텍스트의 글꼴 · 크기 · 글자 색 · 배경 · 정렬을 복사합니다.</translation>
    </message>
    <message>
        <source>Ctrl／Shift／Ctrl+Aで選択したテキストへ書式だけを一括適用します。本文・時刻・位置は変更しません。</source>
        <translation>Ctrl/Shift/Ctrl+A로 선택한 텍스트에 서식만 일괄 적용합니다. 본문 · 시간 · 위치는 바뀌지 않습니다.</translation>
    </message>
    <message>
        <source>書式プリセット</source>
        <translation>서식 프리셋</translation>
    </message>
    <message>
        <source>テキストまたは字幕の書式をVelmora全体で再利用します。本文、時刻、位置は保存しません。</source>
        <translation>텍스트 또는 자막의 서식을 Velmora 전체에서 재사용합니다. 본문, 시간, 위치는 저장하지 않습니다.</translation>
    </message>
    <message>
        <source>このテキストクリップを一時的に有効／無効にします。</source>
        <translation>이 텍스트 클립을 일시적으로 켜거나 끕니다.</translation>
    </message>
    <message>
        <source>Ctrl／Shift／Ctrl+Aで複数行を選択できます。内容セルをクリックすると一覧内で直接編集し、フォーカスを外すかCtrl+Enterで確定します。行をダブルクリックすると詳細編集を開きます。</source>
        <translation>Ctrl/Shift/Ctrl+A로 여러 행을 선택할 수 있습니다. 내용 셀을 클릭하면 목록에서 바로 편집하며, 포커스를 벗어나거나 Ctrl+Enter로 확정합니다. 행을 더블클릭하면 상세 편집이 열립니다.</translation>
    </message>
    <message>
        <source>テキストクリップの有効状態を変更</source>
        <translation>텍스트 클립 사용 상태 변경</translation>
    </message>
    <message>
        <source>タイムラインマーカーがありません。</source>
        <translation>타임라인 마커가 없습니다.</translation>
    </message>
    <message>
        <source>性能計測がOFFのため、引っかかりマーカーを記録できません。</source>
        <translation>성능 측정이 꺼져 있어 끊김 마커를 기록할 수 없습니다.</translation>
    </message>
    <message>
        <source>引っかかりマーカーを記録しました：{0}</source>
        <translation>끊김 마커를 기록했습니다: {0}</translation>
    </message>
    <message>
        <source>マーカーを追加</source>
        <translation>마커 추가</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>タイムラインマーカーを追加</source>
        <translation>타임라인 마커 추가</translation>
    </message>
    <message>
        <source>タイムラインマーカーを削除</source>
        <translation>타임라인 마커 삭제</translation>
    </message>
    <message>
        <source>コピーするクリップを選択してください。</source>
        <translation>복사할 클립을 선택하세요.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外してコピーします。</source>
        <translation>잠긴 {0}개 클립을 제외하고 복사합니다.</translation>
    </message>
    <message>
        <source>{0}クリップをコピーしました。</source>
        <translation>{0}개 클립을 복사했습니다.</translation>
    </message>
    <message>
        <source>カットするクリップを選択してください。</source>
        <translation>잘라낼 클립을 선택하세요.</translation>
    </message>
    <message>
        <source>ロック中の{0}クリップを除外してカットします。</source>
        <translation>잠긴 {0}개 클립을 제외하고 잘라냅니다.</translation>
    </message>
    <message>
        <source>クリップボードへのコピーに失敗したため、カットを中止しました。</source>
        <translation>클립보드에 복사하지 못해 잘라내기를 중단했습니다.</translation>
    </message>
    <message>
        <source>{0}クリップをカット</source>
        <translation>{0}개 클립 잘라내기</translation>
    </message>
    <message>
        <source>{0}クリップをカットしました。Ctrl+Vで再生ヘッド位置へ貼り付けられます。</source>
        <translation>{0}개 클립을 잘라냈습니다. Ctrl+V로 재생 헤드 위치에 붙여넣을 수 있습니다.</translation>
    </message>
    <message>
        <source>クリップを貼り付け</source>
        <translation>클립 붙여넣기</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraクリップがありません。</source>
        <translation>붙여넣을 수 있는 Velmora 클립이 없습니다.</translation>
    </message>
    <message>
        <source>コピー内容を読み取れませんでした。</source>
        <translation>복사한 내용을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>素材が見つかりません</source>
        <translation>소재를 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>次の素材が見つからないため、貼り付けを中止しました。</source>
        <translation>다음 소재를 찾을 수 없어 붙여넣기를 중단했습니다.</translation>
    </message>
    <message>
        <source>ほか {0}件</source>
        <translation>외 {0}건</translation>
    </message>
    <message>
        <source>クリップの生成に失敗したため、貼り付けを取り消しました。</source>
        <translation>클립을 생성하지 못해 붙여넣기를 취소했습니다.</translation>
    </message>
    <message>
        <source>{0}クリップを貼り付け</source>
        <translation>{0}개 클립 붙여넣기</translation>
    </message>
    <message>
        <source>{0}クリップを再生ヘッド位置 {1} に貼り付けました。</source>
        <translation>{0}개 클립을 재생 헤드 위치 {1}에 붙여넣었습니다.</translation>
    </message>
    <message>
        <source>テキスト一覧から内容を編集</source>
        <translation>텍스트 목록에서 내용 편집</translation>
    </message>
    <message>
        <source>テキスト内容を反映しました。</source>
        <translation>텍스트 내용을 반영했습니다.</translation>
    </message>
    <message>
        <source>改行できます。Ctrl+Enterで確定、Escでキャンセルします。</source>
        <translation>줄바꿈할 수 있습니다. Ctrl+Enter로 확정, Esc로 취소합니다.</translation>
    </message>
    <message>
        <source>一時フォルダを作成できませんでした。</source>
        <translation>임시 폴더를 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>変更された素材を読み込み直しています。完了後にもう一度書き出してください。</source>
        <translation>변경된 소스를 다시 읽는 중입니다. 완료 후 다시 내보내세요.</translation>
    </message>
    <message>
        <source>選択したエンコーダーを使用できません。</source>
        <translation>선택한 인코더를 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>保存先の空き容量が512MB未満です。</source>
        <translation>저장 위치의 여유 공간이 512MB 미만입니다.</translation>
    </message>
    <message>
        <source>タイムライン上でレイヤー順を変更</source>
        <translation>타임라인에서 레이어 순서 변경</translation>
    </message>
    <message>
        <source>音声波形の自動同期は安定性確認のため一時停止中です。プレビューのドリフト補正は継続しています。</source>
        <translation>오디오 파형 자동 동기화는 안정성 확인을 위해 일시 중지되었습니다. 미리보기 드리프트 보정은 계속됩니다.</translation>
    </message>
    <message>
        <source>シーケンスの解像度</source>
        <translation>시퀀스 해상도</translation>
    </message>
    <message>
        <source>ビットレート指定</source>
        <translation>비트레이트 지정</translation>
    </message>
    <message>
        <source>画質指定</source>
        <translation>화질 지정</translation>
    </message>
    <message>
        <source>画質優先</source>
        <translation>화질 우선</translation>
    </message>
    <message>
        <source>速度優先（推奨）</source>
        <translation>속도 우선(권장)</translation>
    </message>
    <message>
        <source>fps不明</source>
        <translation>fps 알 수 없음</translation>
    </message>
    <message>
        <source>音声あり</source>
        <translation>오디오 있음</translation>
    </message>
    <message>
        <source>－</source>
        <translation>–</translation>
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
        <translation>, </translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>オンライン素材の読み込みが一時的に完了しなかったため、{0}ミリ秒後に再確認します（{1}/{2}）。</source>
        <translation>온라인 소스를 일시적으로 읽지 못했습니다. {0}ms 후에 다시 확인합니다({1}/{2}).</translation>
    </message>
    <message>
        <source>素材情報のバックグラウンド更新を省略しました: {0}</source>
        <translation>소스 정보의 백그라운드 업데이트를 건너뛰었습니다: {0}</translation>
    </message>
    <message>
        <source>サムネイル生成を省略: {0}</source>
        <translation>썸네일 생성을 건너뜀: {0}</translation>
    </message>
    <message>
        <source>音声波形を生成しています：</source>
        <translation>오디오 파형을 생성하는 중: </translation>
    </message>
    <message>
        <source>時間固定方式で音声波形を更新しました。</source>
        <translation>고정 시간 방식으로 오디오 파형을 업데이트했습니다.</translation>
    </message>
    <message>
        <source>波形生成を省略: {0}</source>
        <translation>파형 생성을 건너뜀: {0}</translation>
    </message>
    <message>
        <source>SubRip字幕 (*.srt)</source>
        <translation>SubRip 자막 (*.srt)</translation>
    </message>
    <message>
        <source>SRT字幕を読み込み</source>
        <translation>SRT 자막 가져오기</translation>
    </message>
    <message>
        <source>SRT読み込みエラー</source>
        <translation>SRT 가져오기 오류</translation>
    </message>
    <message>
        <source>SRT読み込み</source>
        <translation>SRT 가져오기</translation>
    </message>
    <message>
        <source>有効な字幕を読み取れませんでした。</source>
        <translation>유효한 자막을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>シーケンス範囲内に配置できる字幕がありませんでした。</source>
        <translation>시퀀스 범위 안에 배치할 수 있는 자막이 없습니다.</translation>
    </message>
    <message>
        <source>SRTファイルが大きすぎるため読み込めません（{0} MiB、上限 {1} MiB）。</source>
        <translation>SRT 파일이 너무 커서 가져올 수 없습니다({0} MiB, 한도 {1} MiB).</translation>
    </message>
    <message>
        <source>字幕が多すぎるため読み込めません（{0}件。上限は{1}件）。</source>
        <translation>자막이 너무 많아 가져올 수 없습니다({0}개. 한도는 {1}개).</translation>
    </message>
    <message>
        <source>SRT字幕を{0}件読み込みました。</source>
        <translation>SRT 자막 {0}개를 가져왔습니다.</translation>
    </message>
    <message>
        <source> シーケンス末尾を超える{0}件は省略または短縮しました。</source>
        <translation> 시퀀스 끝을 넘는 {0}개는 생략하거나 줄였습니다.</translation>
    </message>
    <message>
        <source>SRT字幕を読み込み（{0}件）</source>
        <translation>SRT 자막 가져오기({0}개)</translation>
    </message>
    <message>
        <source>字幕</source>
        <translation>자막</translation>
    </message>
    <message>
        <source>リップル削除</source>
        <translation>리플 삭제</translation>
    </message>
    <message>
        <source>削除できる空白区間がありません。</source>
        <translation>삭제할 수 있는 빈 구간이 없습니다.</translation>
    </message>
    <message>
        <source>空白 {0} を全レイヤーから詰めると、ほかのレイヤーのクリップ {1}件が短くなるか、分割または削除されます。
よろしいですか？</source>
        <translation>모든 레이어에서 {0} 공백을 당기면 다른 레이어의 클립 {1}개가 짧아지거나 분할 또는 삭제됩니다.
계속하시겠습니까?</translation>
    </message>
    <message>
        <source>クリップの生成に失敗したため、リップル削除を取り消しました。</source>
        <translation>클립을 만들지 못해 리플 삭제를 취소했습니다.</translation>
    </message>
    <message>
        <source>ロック中のレイヤーが移動対象になるため、空白のリップル削除を中止しました。</source>
        <translation>잠긴 레이어가 이동 대상이 되므로 빈 구간 리플 삭제를 중지했습니다.</translation>
    </message>
    <message>
        <source>空白をリップル削除</source>
        <translation>빈 구간 리플 삭제</translation>
    </message>
    <message>
        <source>リップル削除：{0} を全レイヤーから詰めました{1}。</source>
        <translation>리플 삭제: 모든 레이어에서 {0}을(를) 당겼습니다{1}.</translation>
    </message>
    <message>
        <source>／マーカー {0}件を追従</source>
        <translation> / 마커 {0}개 이동</translation>
    </message>
    <message>
        <source>クリップ選択からのリップル削除は一時停止中です。空白上を右クリックしてください。</source>
        <translation>클립 선택에서의 리플 삭제는 일시 중지되었습니다. 빈 구간을 오른쪽 클릭하세요.</translation>
    </message>
    <message>
        <source>クリップのリップル削除は一時停止中です。空白部分を右クリックして「空白をリップル削除」を使用してください。</source>
        <translation>클립 리플 삭제는 일시 중지되었습니다. 빈 구간을 오른쪽 클릭하고 “빈 구간 리플 삭제”를 사용하세요.</translation>
    </message>
    <message>
        <source>自動・</source>
        <translation>자동 · </translation>
    </message>
    <message>
        <source>プレビュー音声同期：{0}高精度 {1}/4クリップ</source>
        <translation>미리보기 오디오 동기화: {0}고정밀 {1}/4클립</translation>
    </message>
    <message>
        <source>プレビュー音声同期：{0}標準</source>
        <translation>미리보기 오디오 동기화: {0}표준</translation>
    </message>
    <message>
        <source>プレビュー音声同期：待機中（有効音声1本）</source>
        <translation>미리보기 오디오 동기화: 대기 중(유효 오디오 1개)</translation>
    </message>
    <message>
        <source>プレビュー音声同期：待機中（同一音声を検出していません）</source>
        <translation>미리보기 오디오 동기화: 대기 중(동일한 오디오를 감지하지 못함)</translation>
    </message>
    <message>
        <source>プレビュー音声同期：オフ</source>
        <translation>미리보기 오디오 동기화: 끔</translation>
    </message>
    <message>
        <source>音量を数値変更</source>
        <translation>볼륨 값 변경</translation>
    </message>
    <message>
        <source>{0}クリップの音量を{1} dBに変更</source>
        <translation>{0}개 클립의 볼륨을 {1} dB로 변경</translation>
    </message>
    <message>
        <source>基本変形をドラッグ変更</source>
        <translation>기본 변형 드래그 변경</translation>
    </message>
    <message>
        <source>クロップをドラッグ変更</source>
        <translation>자르기 드래그 변경</translation>
    </message>
    <message>
        <source>4点変形をドラッグ変更</source>
        <translation>4점 변형 드래그 변경</translation>
    </message>
    <message>
        <source>音量をドラッグ変更</source>
        <translation>볼륨 드래그 변경</translation>
    </message>
    <message>
        <source>フェードをドラッグ変更</source>
        <translation>페이드 드래그 변경</translation>
    </message>
    <message>
        <source>図形の線幅・角丸をドラッグ変更</source>
        <translation>도형 선 두께·모서리 둥글기 드래그 변경</translation>
    </message>
    <message>
        <source>エフェクト値をドラッグ変更</source>
        <translation>효과 값 드래그 변경</translation>
    </message>
    <message>
        <source>四隅が交差する値は適用せず、直前の有効な4点変形へ戻しました。</source>
        <translation>교차하는 모서리 값은 적용하지 않고 직전의 유효한 4점 변형으로 되돌렸습니다.</translation>
    </message>
    <message>
        <source>更新情報のアドレスには https のURLを使用してください。</source>
        <translation>업데이트 정보에는 https 주소를 사용하세요.</translation>
    </message>
    <message>
        <source>配布ページURLが不正です。</source>
        <translation>배포 페이지 URL이 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>更新マニフェストが大きすぎます。</source>
        <translation>업데이트 매니페스트가 너무 큽니다.</translation>
    </message>
    <message>
        <source>更新マニフェストURLが設定されていません。</source>
        <translation>업데이트 매니페스트 URL이 설정되지 않았습니다.</translation>
    </message>
    <message>
        <source>更新マニフェストのルートがオブジェクトではありません。</source>
        <translation>업데이트 매니페스트의 루트가 객체가 아닙니다.</translation>
    </message>
    <message>
        <source>schemaまたはversion_codeが不正です。</source>
        <translation>schema 또는 version_code가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>未対応の更新マニフェストschemaです: </source>
        <translation>지원되지 않는 업데이트 매니페스트 schema: </translation>
    </message>
    <message>
        <source>version_codeは1以上である必要があります。</source>
        <translation>version_code는 1 이상이어야 합니다.</translation>
    </message>
    <message>
        <source>更新確認の設定</source>
        <translation>업데이트 확인 설정</translation>
    </message>
    <message>
        <source>更新情報のアドレス（https:// で始まるURL、またはファイルのパス）:</source>
        <translation>업데이트 정보 주소(https://로 시작하는 URL 또는 파일 경로):</translation>
    </message>
    <message>
        <source>ダウンロードページのアドレス（省略可）:</source>
        <translation>다운로드 페이지 주소(선택 사항):</translation>
    </message>
    <message>
        <source>更新確認の設定を保存しました。</source>
        <translation>업데이트 확인 설정을 저장했습니다.</translation>
    </message>
    <message>
        <source>自動更新確認を無効化しました。</source>
        <translation>자동 업데이트 확인을 해제했습니다.</translation>
    </message>
    <message>
        <source>更新を確認</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>このVelmoraには更新の確認先が設定されていません。
確認先のアドレスをお持ちの場合は、ヘルプ → 更新確認の設定… から登録してください。</source>
        <translation>이 Velmora에는 업데이트 확인 위치가 설정되어 있지 않습니다.
업데이트 주소가 있다면 도움말 → 업데이트 확인 설정…에서 등록하세요.</translation>
    </message>
    <message>
        <source>更新を確認中です…</source>
        <translation>이미 업데이트를 확인하는 중입니다…</translation>
    </message>
    <message>
        <source>更新を確認しています…</source>
        <translation>업데이트를 확인하는 중…</translation>
    </message>
    <message>
        <source>現在のバージョンが最新です。</source>
        <translation>현재 버전이 최신입니다.</translation>
    </message>
    <message>
        <source>Velmoraは最新です。</source>
        <translation>Velmora가 최신 상태입니다.</translation>
    </message>
    <message>
        <source>Velmoraの更新</source>
        <translation>Velmora 업데이트</translation>
    </message>
    <message>
        <source>新しいバージョン {0} を利用できます。</source>
        <translation>새 버전 {0}을(를) 사용할 수 있습니다.</translation>
    </message>
    <message>
        <source>配布ページで更新内容を確認してください。</source>
        <translation>변경 내용은 배포 페이지에서 확인하세요.</translation>
    </message>
    <message>
        <source>配布ページを開く</source>
        <translation>배포 페이지 열기</translation>
    </message>
    <message>
        <source>更新確認エラー</source>
        <translation>업데이트 확인 오류</translation>
    </message>
    <message>
        <source>更新情報を取得できませんでした。</source>
        <translation>업데이트 정보를 가져오지 못했습니다.</translation>
    </message>
    <message>
        <source>更新確認を省略しました: {0}</source>
        <translation>업데이트 확인을 건너뛰었습니다: {0}</translation>
    </message>
    <message>
        <source>Velmoraで開く</source>
        <translation>Velmora로 열기</translation>
    </message>
    <message>
        <source>ファイル関連付けに失敗しました。
{0}</source>
        <translation>파일 연결에 실패했습니다.
{0}</translation>
    </message>
    <message>
        <source>ファイル関連付けの解除に失敗しました。
{0}</source>
        <translation>파일 연결 해제에 실패했습니다.
{0}</translation>
    </message>
    <message>
        <source>.velprjをVelmoraへ関連付けました。</source>
        <translation>.velprj를 Velmora에 연결했습니다.</translation>
    </message>
    <message>
        <source>.velprjのVelmora関連付けを解除しました。</source>
        <translation>.velprj의 Velmora 연결을 해제했습니다.</translation>
    </message>
    <message>
        <source>プロジェクトファイルの関連付け</source>
        <translation>프로젝트 파일 연결</translation>
    </message>
    <message>
        <source>.velprjファイルをダブルクリックでVelmoraから開けるようにしますか？

管理者権限は不要で、現在のWindowsユーザーにだけ登録されます。</source>
        <translation>.velprj 파일을 더블 클릭하여 Velmora에서 열 수 있게 할까요?

관리자 권한은 필요 없으며 현재 사용자에게만 등록됩니다.</translation>
    </message>
    <message>
        <source>確認版ではファイル関連付けを変更しません。</source>
        <translation>확인판에서는 파일 연결을 변경하지 않습니다.</translation>
    </message>
    <message>
        <source>ストレージ整理</source>
        <translation>저장 공간 정리</translation>
    </message>
    <message>
        <source>ストレージの確認または整理を実行しています。</source>
        <translation>저장 공간을 확인하거나 정리하는 중입니다.</translation>
    </message>
    <message>
        <source>ストレージ情報を確認できませんでした。</source>
        <translation>저장 공간 정보를 확인할 수 없습니다.</translation>
    </message>
    <message>
        <source>不要データを安全に整理しています…</source>
        <translation>불필요한 데이터를 안전하게 정리하는 중…</translation>
    </message>
    <message>
        <source>ストレージ使用量を確認しています…</source>
        <translation>저장 공간 사용량을 확인하는 중…</translation>
    </message>
    <message>
        <source>波形キャッシュ</source>
        <translation>파형 캐시</translation>
    </message>
    <message>
        <source>一時キャッシュ</source>
        <translation>임시 캐시</translation>
    </message>
    <message>
        <source>セッションログ</source>
        <translation>세션 로그</translation>
    </message>
    <message>
        <source>{0}：{1}（{2}ファイル）{3}</source>
        <translation>{0}: {1} ({2}개 파일){3}</translation>
    </message>
    <message>
        <source>（一部を確認できませんでした）</source>
        <translation> (일부 항목을 확인할 수 없음)</translation>
    </message>
    <message>
        <source>ストレージ使用量と整理</source>
        <translation>저장 공간 사용량과 정리</translation>
    </message>
    <message>
        <source>Velmoraが使用している一時データの容量です。</source>
        <translation>Velmora가 사용하는 임시 데이터의 용량입니다.</translation>
    </message>
    <message>
        <source>整理すると、波形キャッシュと終了済みセッションの一時データを削除し、</source>
        <translation>정리하면 파형 캐시와 종료된 세션의 임시 데이터를 삭제하고, </translation>
    </message>
    <message>
        <source>ログは現在の回と直近10回分を残します。素材、プロジェクト、書き出したファイルは削除しません。</source>
        <translation>로그는 현재 실행과 최근 10회분을 남깁니다. 소재, 프로젝트, 내보낸 파일은 삭제하지 않습니다.</translation>
    </message>
    <message>
        <source>不要データを整理</source>
        <translation>불필요한 데이터 정리</translation>
    </message>
    <message>
        <source>ストレージ使用量を確認しました。</source>
        <translation>저장 공간 사용량을 확인했습니다.</translation>
    </message>
    <message>
        <source>{0}の不要データを整理しました。</source>
        <translation>{0}의 불필요한 데이터를 정리했습니다.</translation>
    </message>
    <message>
        <source>削除できなかった項目があります。使用中の項目は次回以降に整理できます。</source>
        <translation>삭제하지 못한 항목이 있습니다. 사용 중인 항목은 다음에 정리할 수 있습니다.</translation>
    </message>
    <message>
        <source>必要になったキャッシュは自動で作り直されます。</source>
        <translation>필요한 캐시는 자동으로 다시 만들어집니다.</translation>
    </message>
    <message>
        <source>ストレージの整理が完了しました。</source>
        <translation>저장 공간 정리가 완료되었습니다.</translation>
    </message>
    <message>
        <source>ストレージの確認または整理を完了できませんでした。素材やプロジェクトには影響ありません。</source>
        <translation>저장 공간 확인 또는 정리를 완료하지 못했습니다. 소재와 프로젝트에는 영향이 없습니다.</translation>
    </message>
    <message>
        <source>現在フレームを保存</source>
        <translation>현재 프레임 저장</translation>
    </message>
    <message>
        <source>PNG画像</source>
        <translation>PNG 이미지</translation>
    </message>
    <message>
        <source>JPEG画像</source>
        <translation>JPEG 이미지</translation>
    </message>
    <message>
        <source>先に素材を読み込んでください。</source>
        <translation>먼저 소재를 불러오세요.</translation>
    </message>
    <message>
        <source>現在フレームを保存できません</source>
        <translation>현재 프레임을 저장할 수 없습니다</translation>
    </message>
    <message>
        <source>素材の確認が完了するまで現在フレームを保存できません。</source>
        <translation>소재 확인이 끝날 때까지 현재 프레임을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>現在フレームを合成しています…</source>
        <translation>현재 프레임을 합성하는 중…</translation>
    </message>
    <message>
        <source>現在フレームを保存しました: </source>
        <translation>현재 프레임을 저장했습니다: </translation>
    </message>
    <message>
        <source>現在フレームの保存に失敗</source>
        <translation>현재 프레임 저장 실패</translation>
    </message>
    <message>
        <source>現在フレームの保存に失敗しました。</source>
        <translation>현재 프레임을 저장하지 못했습니다.</translation>
    </message>
    <message>
        <source>FFmpegが画像用フレームを生成できませんでした。</source>
        <translation>FFmpeg가 이미지용 프레임을 만들지 못했습니다.</translation>
    </message>
    <message>
        <source>画像ファイルを保存できませんでした。</source>
        <translation>이미지 파일을 저장하지 못했습니다.</translation>
    </message>
    <message>
        <source>バックアップファイルが大きすぎます。</source>
        <translation>백업 파일이 너무 큽니다.</translation>
    </message>
    <message>
        <source>使用できない数値です: {0}</source>
        <translation>사용할 수 없는 숫자입니다: {0}</translation>
    </message>
    <message>
        <source>Velmoraのユーザープリセットバックアップではありません。</source>
        <translation>Velmora 사용자 프리셋 백업이 아닙니다.</translation>
    </message>
    <message>
        <source>バックアップ内のプリセット件数が上限を超えています。</source>
        <translation>백업에 허용된 수보다 많은 프리셋이 있습니다.</translation>
    </message>
    <message>
        <source>バックアップ内に壊れたプリセットがあります。</source>
        <translation>백업에 손상된 프리셋이 있습니다.</translation>
    </message>
    <message>
        <source>保存できるプリセット件数の上限を超えています。</source>
        <translation>저장 가능한 프리셋 수를 초과했습니다.</translation>
    </message>
    <message>
        <source>壊れたユーザープリセットがあるためバックアップできません。</source>
        <translation>손상된 사용자 프리셋이 있어 백업할 수 없습니다.</translation>
    </message>
    <message>
        <source>別名のプリセットを作成できませんでした。</source>
        <translation>다른 이름의 프리셋을 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>読み込み後のプリセット件数が100件を超えます。</source>
        <translation>가져온 후 프리셋이 100개를 넘습니다.</translation>
    </message>
    <message>
        <source>UTF-8として読めない文字があります。</source>
        <translation>UTF-8로 읽을 수 없는 문자가 있습니다.</translation>
    </message>
    <message>
        <source>使用できない数値が含まれています。</source>
        <translation>사용할 수 없는 숫자가 포함되어 있습니다.</translation>
    </message>
    <message>
        <source>ユーザープリセットのバックアップを書き出す</source>
        <translation>사용자 프리셋 백업 내보내기</translation>
    </message>
    <message>
        <source>ユーザープリセットのバックアップを読み込む</source>
        <translation>사용자 프리셋 백업 가져오기</translation>
    </message>
    <message>
        <source>ユーザープリセットを読み込む</source>
        <translation>사용자 프리셋 가져오기</translation>
    </message>
    <message>
        <source>同じ名前のプリセットが{0}件あります。</source>
        <translation>같은 이름의 프리셋이 {0}개 있습니다.</translation>
    </message>
    <message>
        <source>スキップ（推奨）</source>
        <translation>건너뛰기(권장)</translation>
    </message>
    <message>
        <source>既存プリセットを上書き</source>
        <translation>기존 프리셋 덮어쓰기</translation>
    </message>
    <message>
        <source>別名で追加</source>
        <translation>다른 이름으로 추가</translation>
    </message>
    <message>
        <source>バックアップを書き出せませんでした。</source>
        <translation>백업을 내보낼 수 없습니다.</translation>
    </message>
    <message>
        <source>バックアップを書き出しました。</source>
        <translation>백업을 내보냈습니다.</translation>
    </message>
    <message>
        <source>バックアップを読み込めませんでした。</source>
        <translation>백업을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>バックアップを反映できませんでした。設定は変更していません。</source>
        <translation>백업을 적용할 수 없습니다. 설정은 변경되지 않았습니다.</translation>
    </message>
    <message>
        <source>バックアップを読み込みました。</source>
        <translation>백업을 가져왔습니다.</translation>
    </message>
    <message>
        <source>追加: {0}件</source>
        <translation>추가: {0}개</translation>
    </message>
    <message>
        <source>上書き: {1}件</source>
        <translation>덮어쓰기: {1}개</translation>
    </message>
    <message>
        <source>別名: {2}件</source>
        <translation>다른 이름: {2}개</translation>
    </message>
    <message>
        <source>スキップ: {3}件</source>
        <translation>건너뜀: {3}개</translation>
    </message>
    <message>
        <source>書式をコピーするテキストクリップを選択してください。</source>
        <translation>서식을 복사할 텍스트 클립을 선택하세요.</translation>
    </message>
    <message>
        <source>「{0}」のテキスト書式をコピーしました。</source>
        <translation>“{0}”의 텍스트 서식을 복사했습니다.</translation>
    </message>
    <message>
        <source>貼り付け可能なVelmoraテキスト書式がありません。</source>
        <translation>붙여넣을 수 있는 Velmora 텍스트 서식이 없습니다.</translation>
    </message>
    <message>
        <source>書式の貼り付け先テキストを選択してください。</source>
        <translation>서식을 붙여넣을 텍스트를 선택하세요.</translation>
    </message>
    <message>
        <source>選択テキストの書式はすでに同じです。</source>
        <translation>선택한 텍스트의 서식이 이미 같습니다.</translation>
    </message>
    <message>
        <source>{0}テキストクリップへ書式を貼り付け</source>
        <translation>{0}개 텍스트 클립에 서식 붙여넣기</translation>
    </message>
    <message>
        <source>（ロック中{0}件を除外）</source>
        <translation> (잠긴 {0}개 제외)</translation>
    </message>
    <message>
        <source>{0}件のテキストへ{1}を適用しました。{2}</source>
        <translation>{0}개 텍스트에 {1}을(를) 적용했습니다.{2}</translation>
    </message>
    <message>
        <source>書式</source>
        <translation>서식</translation>
    </message>
    <message>
        <source>テキスト {0}件選択</source>
        <translation>텍스트 {0}개 선택</translation>
    </message>
    <message>
        <source>テキスト書式プリセット</source>
        <translation>텍스트 서식 프리셋</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを保存</source>
        <translation>텍스트 서식 프리셋 저장</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを上書き</source>
        <translation>텍스트 서식 프리셋 덮어쓰기</translation>
    </message>
    <message>
        <source>「{0}」を現在の書式で上書きしますか？</source>
        <translation>“{0}”을(를) 현재 서식으로 덮어쓸까요?</translation>
    </message>
    <message>
        <source>テキスト書式プリセットを削除</source>
        <translation>텍스트 서식 프리셋 삭제</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を保存しました。</source>
        <translation>텍스트 서식 프리셋 “{0}”을(를) 저장했습니다.</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を削除しました。</source>
        <translation>텍스트 서식 프리셋 “{0}”을(를) 삭제했습니다.</translation>
    </message>
    <message>
        <source>テキスト書式プリセット「{0}」を適用</source>
        <translation>텍스트 서식 프리셋 “{0}” 적용</translation>
    </message>
    <message>
        <source>書式プリセット「{0}」</source>
        <translation>서식 프리셋 “{0}”</translation>
    </message>
    <message>
        <source>書式プリセットにするテキストを選択してください。</source>
        <translation>서식 프리셋으로 만들 텍스트를 선택하세요.</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を省略しました: {0}</source>
        <translation>정지 중 고해상도 스틸을 건너뛰었습니다: {0}</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を無効にしました。</source>
        <translation>정지 중 고해상도 스틸을 껐습니다.</translation>
    </message>
    <message>
        <source>停止時の高精細静止画を有効にしました。</source>
        <translation>정지 중 고해상도 스틸을 켰습니다.</translation>
    </message>
    <message>
        <source>プロキシ用エンコーダーの実機確認を待っています。</source>
        <translation>프록시용 인코더 확인을 기다리는 중입니다.</translation>
    </message>
    <message>
        <source>プロキシ生成を省略し元素材でプレビューします: {0}</source>
        <translation>프록시 생성을 건너뛰고 원본으로 미리 봅니다: {0}</translation>
    </message>
    <message>
        <source>プレビュープロキシを準備中: </source>
        <translation>미리보기 프록시 준비 중: </translation>
    </message>
    <message>
        <source>（編集・書き出しは継続できます）</source>
        <translation> (편집과 내보내기는 계속할 수 있습니다)</translation>
    </message>
    <message>
        <source>プレビュープロキシ生成中 </source>
        <translation>미리보기 프록시 생성 중 </translation>
    </message>
    <message>
        <source>プレビュープロキシの準備が完了しました。停止時に安全に切り替えます。</source>
        <translation>미리보기 프록시가 준비되었습니다. 정지할 때 안전하게 전환합니다.</translation>
    </message>
    <message>
        <source>プレビュープロキシの準備が完了しました。書き出しには元素材を使用します。</source>
        <translation>미리보기 프록시가 준비되었습니다. 내보내기에는 원본을 사용합니다.</translation>
    </message>
    <message>
        <source>再生を優先するため、プロキシ生成を一時停止しました。停止後に続きから再開します。</source>
        <translation>재생을 우선하기 위해 프록시 생성을 일시 정지했습니다. 정지 후 이어서 재개합니다.</translation>
    </message>
    <message>
        <source>再生を優先するため、プロキシ生成を停止しました。停止後に再開します。</source>
        <translation>재생을 우선하기 위해 프록시 생성을 중지했습니다. 정지 후 다시 시작합니다.</translation>
    </message>
    <message>
        <source>プレビュープロキシ生成を続きから再開しました。</source>
        <translation>미리보기 프록시 생성을 이어서 재개했습니다.</translation>
    </message>
    <message>
        <source>バックグラウンド処理を安全に停止しています。操作は継続できます。</source>
        <translation>백그라운드 작업을 안전하게 중지하는 중입니다. 작업은 계속할 수 있습니다.</translation>
    </message>
    <message>
        <source>Ken Burns</source>
        <translation>켄 번스 효과</translation>
    </message>
    <message>
        <source>クリップが短すぎるためモーションを設定できません。</source>
        <translation>클립이 너무 짧아 모션을 설정할 수 없습니다.</translation>
    </message>
    <message>
        <source>既存の位置・サイズ・不透明度・回転キーフレームをプリセットで置き換えますか？</source>
        <translation>기존 위치·크기·불투명도·회전 키프레임을 프리셋으로 바꾸시겠습니까?</translation>
    </message>
    <message>
        <source>Ken Burnsプリセットを適用</source>
        <translation>Ken Burns 프리셋 적용</translation>
    </message>
    <message>
        <source>レイヤーをキャンバスにフィット</source>
        <translation>레이어를 캔버스에 맞춤</translation>
    </message>
    <message>
        <source>書き出しプリセット</source>
        <translation>내보내기 프리셋</translation>
    </message>
    <message>
        <source>書き出しプリセットを保存</source>
        <translation>내보내기 프리셋 저장</translation>
    </message>
    <message>
        <source>書き出しプリセットを上書き</source>
        <translation>내보내기 프리셋 덮어쓰기</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を保存しました。</source>
        <translation>내보내기 프리셋 "{0}"을(를) 저장했습니다.</translation>
    </message>
    <message>
        <source>書き出しプリセットを削除</source>
        <translation>내보내기 프리셋 삭제</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を削除しました。</source>
        <translation>내보내기 프리셋 "{0}"을(를) 삭제했습니다.</translation>
    </message>
    <message>
        <source>書き出し形式を使用できません</source>
        <translation>내보내기 형식을 사용할 수 없습니다</translation>
    </message>
    <message>
        <source>このプリセットは「{0}」を使用します。</source>
        <translation>이 프리셋은 "{0}"을(를) 사용합니다.</translation>
    </message>
    <message>
        <source>設定値とプリセットは保持されていますが、必要なFFmpeg実処理試験に合格するまで新しいプロジェクトへは適用しません。</source>
        <translation>설정값과 프리셋은 보존되지만, 필요한 FFmpeg 실처리 시험에 통과할 때까지 적용하지 않습니다.</translation>
    </message>
    <message>
        <source>エンコーダーを使用できません</source>
        <translation>인코더를 사용할 수 없습니다</translation>
    </message>
    <message>
        <source>設定値とプリセットは保持されていますが、このPCで実処理試験に合格するまで適用しません。</source>
        <translation>설정값과 프리셋은 보존되지만, 이 PC에서 실처리 시험에 통과할 때까지 적용하지 않습니다.</translation>
    </message>
    <message>
        <source>ユーザープリセット「{0}」</source>
        <translation>사용자 프리셋 "{0}"</translation>
    </message>
    <message>
        <source>書き出しプリセット「{0}」を適用しました。</source>
        <translation>내보내기 프리셋 "{0}"을(를) 적용했습니다.</translation>
    </message>
    <message>
        <source>（時間内に終わらなかった確認は後でやり直します）</source>
        <translation> (시간 내에 끝나지 않은 확인은 나중에 다시 합니다)</translation>
    </message>
    <message>
        <source>（時間内に終わらなかった確認をやり直し中）</source>
        <translation> (시간 내에 끝나지 않은 확인을 다시 하는 중)</translation>
    </message>
    <message>
        <source>{0}の確認は時間内に終わりませんでした（{1}秒で打ち切り）。重い処理が終わってから、もう一度お試しください。</source>
        <translation>{0} 확인을 끝내지 못했습니다: {1}초 후 시간이 초과되었습니다. 무거운 작업이 끝난 뒤 다시 시도하세요.</translation>
    </message>
    <message>
        <source>{0}の確認に失敗しました: {1}</source>
        <translation>{0} 확인에 실패했습니다: {1}</translation>
    </message>
    <message>
        <source>FFmpegの基本動作</source>
        <translation>FFmpeg 기본 동작</translation>
    </message>
    <message>
        <source>時間内に終わらなかったFFmpegの確認をやり直しています。終わりしだい書き出しを続けます。</source>
        <translation>시간 내에 끝나지 않은 FFmpeg 확인을 다시 하는 중입니다. 끝나는 대로 내보내기를 계속합니다.</translation>
    </message>
    <message>
        <source>時間内に終わらなかったFFmpegの確認をやり直しています。しばらくお待ちください。</source>
        <translation>시간 내에 끝나지 않은 FFmpeg 확인을 다시 하는 중입니다. 잠시 기다려 주세요.</translation>
    </message>
    <message>
        <source>FFmpegの確認をやり直しました。</source>
        <translation>FFmpeg 확인을 다시 했습니다.</translation>
    </message>
    <message>
        <source>FFmpegの機能を実機確認中です。終わりしだい書き出しを続けます。</source>
        <translation>이 컴퓨터에서 FFmpeg 기능을 확인하는 중입니다. 확인이 끝나는 대로 내보내기를 계속합니다.</translation>
    </message>
</context>
</TS>
