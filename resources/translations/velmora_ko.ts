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
</context>
</TS>
