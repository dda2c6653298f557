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
</context>
</TS>
