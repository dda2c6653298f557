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
</context>
</TS>
