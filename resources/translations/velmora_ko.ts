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
