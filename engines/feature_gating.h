#pragma once
// What the current engine audit allows the editor to offer: the encoders
// that passed a real test, the summary line of the export panel, whether
// each engine-backed effect may be edited (with the note shown when not),
// the clips that use a feature only the extension engine can export, and
// the throttle of the status-bar notices.
//
// Plain functions over values; the main window applies their answers to
// whatever widgets exist.  Texts are Japanese source texts: the caller
// translates them (functions that assemble translated pieces take the
// translation function).  Nothing here ever changes a clip: values of an
// unavailable feature are kept, only new changes are refused by callers.

#include "core/model.h"
#include "engines/ffmpeg_engines.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace velmora::engines {

// The order in which the automatic H.264 choice tries the standard engine's
// encoders.
extern const QStringList LGPL_H264_ENCODER_PRIORITY;
// The hardware encoders tested lazily after start-up, in this order.
extern const QStringList HARDWARE_AUDIT_ENCODERS;
// Feature -> capability key, feature -> label.
extern const OrderedMap<QString> GPL_FILTER_CAPABILITY_KEYS;
extern const OrderedMap<QString> GPL_FILTER_LABELS;
extern const OrderedMap<QString> FFMPEG_FEATURE_CAPABILITY_KEYS;

inline const QString GPL_FEATURE_NOTE = QStringLiteral("GPL版機能拡張が必要です。既存の設定値は保持されます。");
inline const QString COMMON_FEATURE_PENDING_NOTE = QStringLiteral("FFmpeg機能を確認中です。");
inline const QString COMMON_FEATURE_MISSING_NOTE =
    QStringLiteral("標準LGPL版FFmpegの必須機能を確認できません。既存の設定値は保持されます。");
inline const QString COLOR_AVAILABLE_TOOLTIP = QStringLiteral("GPUプレビューとLGPL/GPL共通のFFmpeg書き出しへ反映します。");
inline const QString BLUR_AVAILABLE_TOOLTIP = QStringLiteral("LGPL/GPL共通のgblurで書き出します。");
inline const QString NOTE_PREFIX = QStringLiteral("※ ");
// A notice less than this long after the previous one is dropped.
inline constexpr double NOTICE_INTERVAL_SECONDS = 0.5;
inline constexpr int NOTICE_DURATION_MS = 6000;

using Translate = std::function<QString(const QString &)>;

// The audit's capability map as text -> boolean; empty without an audit.
CapabilityMap engine_capabilities(const DualFFmpegAudit *audit);
// False without an audit and for features outside the respective table.
bool restricted_feature_available(const DualFFmpegAudit *audit, const QString &feature);
// Not available yet, but only because a test it rests on ran out of time:
// not known to be missing.
bool restricted_feature_unconfirmed(const DualFFmpegAudit *audit, const QString &feature);
bool ffmpeg_feature_available(const DualFFmpegAudit *audit, const QString &feature);

// The nine export encoders whose "encoder_<name>" capability is true, in
// the order of LGPL_H264_ENCODER_PRIORITY, then libx264, libx265,
// prores_ks, ffv1.
QStringList encoders_from_engine_audit(const DualFFmpegAudit &audit);

// Where the tests that ran out of time stand.
enum class RecheckState {
    None,     // no test is unfinished
    Waiting,  // some are, and will be made again
    Running,  // they are being made again
};

inline const QString RECHECK_WAITING_SUFFIX = QStringLiteral("（時間内に終わらなかった確認は後でやり直します）");
inline const QString RECHECK_RUNNING_SUFFIX = QStringLiteral("（時間内に終わらなかった確認をやり直し中）");

// The export panel's summary: the labels of the available encoders joined
// by " / ", or the translated "利用可能なH.264エンコーダーなし"; while the
// hardware test runs the translated "（ハードウェアを逐次確認中）" follows,
// where one system build serves both engine slots a translated note says
// so, and while tests that ran out of time wait or run again, a translated
// note says that too.
QString encoder_summary_text(const QStringList &available_encoders, bool hardware_pending, bool shared_system_build,
                             const Translate &translate, RecheckState recheck = RecheckState::None);

// Why the test of a component did not pass, in the user's language: a test
// that ran out of time could not finish, after how many seconds; a test
// that failed gives its diagnostic.  Empty for a test that passed or never
// ran.  `label` is shown as given.
QString check_failure_text(const QString &label, const CapabilityTest &test, const Translate &translate);

inline const QString CHECK_TIMED_OUT_TEXT = QStringLiteral(
    "{0}の確認は時間内に終わりませんでした（{1}秒で打ち切り）。重い処理が終わってから、もう一度お試しください。");
inline const QString CHECK_FAILED_TEXT = QStringLiteral("{0}の確認に失敗しました: {1}");
// The label of an engine's basic run in those texts.
inline const QString BASIC_RUN_LABEL_TEXT = QStringLiteral("FFmpegの基本動作");

// ---------------------------------------------------------------------------
// Gated controls.

// One engine-backed feature group of the inspector.
struct FeatureGate {
    bool available = false;
    // Not available only because a test it needs ran out of time: its note
    // says it is being checked, not that it is missing.
    bool unconfirmed = false;
    QString note;     // source text of the note when not available
    QString tooltip;  // tooltip of its controls; empty: the controls' own
};

struct FeatureGates {
    FeatureGate color;        // brightness, contrast, saturation (and temperature/tint)
    FeatureGate blur;         // background blur
    FeatureGate shadow;       // drop shadow
    FeatureGate perspective;  // four-corner perspective (extension engine)
    bool perspective_section_visible = false;
    bool perspective_reset_enabled = false;
};

// The gates for the current audit (null: pending or failed); a project with
// a saved perspective keeps the perspective section visible.
FeatureGates feature_gates(const DualFFmpegAudit *audit, bool audit_pending, bool project_has_saved_perspective);

// The note label's raw text: "※ " + the translated note, or empty (hidden)
// when the feature is available.
QString gate_note_text(const FeatureGate &gate, const Translate &translate);

// A clip's perspective counts as saved when it is switched on or any corner
// lies more than 0.0005 from its default (a value that is no number counts).
bool state_has_saved_perspective(const LayerState *state);

// ---------------------------------------------------------------------------
// Clips that need the extension engine.

// One clip that uses a feature only the extension engine offers.
struct RestrictedFeatureUse {
    QString feature;     // "perspective"
    QString label;       // "4点変形"
    QString layer_id;
    QString layer_name;
    QStringList settings;  // setting labels; empty here

    bool operator==(const RestrictedFeatureUse &) const = default;
};

// A clip as the gating and planning code sees it.
struct GatedClip {
    const LayerState *state = nullptr;
    bool visual_enabled = false;  // the clip is enabled, visible, visual, and its track shows video
};

using TimeRange = std::pair<std::int64_t, std::int64_t>;

// The (start, end) pairs of export items clamped at 0, those whose end lies
// after their start.
std::vector<TimeRange> export_ranges(const std::vector<TimeRange> &items);
// A clip counts for the ranges when there are none or it overlaps one.
bool clip_in_ranges(const LayerState &state, const std::vector<TimeRange> &ranges);

std::vector<RestrictedFeatureUse> restricted_feature_uses(const std::vector<GatedClip> &clips,
                                                          const std::vector<TimeRange> &ranges,
                                                          bool include_inactive = false);
// One "• label (settings): name [id]" line per use.
QString restricted_use_detail(const std::vector<RestrictedFeatureUse> &uses, const Translate &translate);

// The sorted (clip id, feature) pairs of the uses.
QList<std::pair<QString, QString>> restricted_warning_signature(const std::vector<RestrictedFeatureUse> &uses);
// The project warning's informative text: the template with the distinct
// translated labels, sorted, each "・label" on its own line.
QString restricted_warning_informative_text(const std::vector<RestrictedFeatureUse> &uses, const Translate &translate);

inline const QString RESTRICTED_WARNING_TITLE = QStringLiteral("追加機能が必要なプロジェクト");
inline const QString RESTRICTED_WARNING_TEXT = QStringLiteral("このプロジェクトでは、標準版に含まれない機能が使用されています。");
inline const QString RESTRICTED_WARNING_TEMPLATE = QStringLiteral(
    "{0}\n\n設定値は変更せず保持しています。完成動画を正しく書き出すには、インストーラーからGPL版機能拡張を追加してください。");
inline const QString RESTRICTED_NOTICE_TEMPLATE =
    QStringLiteral("{0}の新規変更にはGPL版機能拡張が必要です。既存値は保持されています。");
inline const QString COMMON_NOTICE_TEMPLATE =
    QStringLiteral("{0}に必要な標準LGPL版FFmpeg機能を確認できません。既存値は保持されています。");

// Lets at most one notice through per half second.
class NoticeThrottle {
public:
    // True (and remembered) when `now_seconds` lies at least 0.5 s after
    // the last notice let through.
    bool allow(double now_seconds);
    double last_at() const { return last_at_; }
    void set_last_at(double seconds) { last_at_ = seconds; }

private:
    double last_at_ = 0.0;
};

}  // namespace velmora::engines
