#pragma once
// The export engine plan: which export profiles and encoder choices may be
// offered after the audit, which FFmpeg filters an export range needs, and
// exactly one engine and one concrete encoder for every export queue item
// before a batch starts.  A batch is planned completely or not at all; a
// planned item is never moved to another engine later, even when its
// planned executable has vanished.
//
// Plain functions over values: the main window gathers the clips, the queue
// items, the audit and the current choices, calls these, and applies the
// answers to its widgets and plan maps.  Texts are Japanese source texts;
// functions that compose messages take the translation function.
//
// The profile and encoder choice table here is the small part of the export
// catalogue this code needs (keys, labels, extensions, candidates, licence
// requirements).  The export subsystem owns the full catalogue, which this
// library cannot link; a test keeps the two equal.

#include "engines/feature_gating.h"
#include "engines/ffmpeg_engines.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace velmora::engines {

// ---------------------------------------------------------------------------
// What the plan needs of the export catalogue.

struct PlanEncoderChoice {
    QString key;    // "auto_h264", "libx264", "prores_lt", ...
    QString label;  // shown (translated)
    QString codec;  // encoder name, or "auto"
    QString license_requirement = QStringLiteral("lgpl");  // "lgpl" or "gpl"
    bool operator==(const PlanEncoderChoice &) const = default;
};

struct PlanProfile {
    QString key;
    QString label;
    QString extension;                     // with the dot
    QStringList video_encoder_candidates;  // choice keys; the first is the default
    QString license_requirement = QStringLiteral("lgpl");
    // "MP4", "MOV", "MKV" for the standard profiles, else the label.
    QString ui_label() const;
    bool operator==(const PlanProfile &) const = default;
};

inline const QString PLAN_STANDARD_MP4 = QStringLiteral("standard_mp4");

// The plan's copy of the catalogue, in pull-down order.
const std::vector<PlanProfile> &plan_profiles();
const std::vector<PlanEncoderChoice> &plan_encoder_choices();
// By key or label (trimmed); the standard MP4 profile for anything else.
const PlanProfile &plan_profile(const QString &value);
// By key or label (trimmed); nothing when unknown.
std::optional<PlanEncoderChoice> plan_encoder_choice(const QString &value);
PlanEncoderChoice default_plan_encoder_choice(const PlanProfile &profile);
// The base name's stem (else the fallback stem) with the profile's extension.
QString plan_output_filename(const QString &value, const PlanProfile &profile, const QString &fallback_stem);
// A queue item's file name: unusable names become "output_NN" (position
// counted from 1), then the profile's extension is applied.
QString plan_queue_filename(const QString &value, int position, const PlanProfile &profile);

// ---------------------------------------------------------------------------
// Choices that passed a real test.

// What the choice rows are computed from.
struct EncoderAvailability {
    QStringList available_encoders;    // encoders that passed (see encoders_from_engine_audit)
    bool shared_system_build = false;  // one system build serves both slots: its libx264 may stand in for H.264
};

// "prores_ks", "ffv1", "libx264", "libx265", or empty for the standard MP4.
QString profile_required_encoder(const QString &profile_key);
bool profile_is_available(const PlanProfile &profile, const EncoderAvailability &availability);
// True when "auto_h264" can resolve to an encoder.
bool automatic_h264_available(const EncoderAvailability &availability);
// The note shown under the profile list (empty for unknown keys).
QString profile_note(const QString &profile_key);

inline const QString ENCODER_LIST_TOOLTIP =
    QStringLiteral("表示される組み合わせは、選択した固定出力形式で短い実処理試験に成功したものだけです。");

struct ChoiceRow {
    QString key;
    bool enabled = false;
    bool hidden = false;
};

struct ChoiceRowsState {
    std::vector<ChoiceRow> rows;
    std::optional<QString> select_key;  // select this row without emitting the change signal
};

// Profile rows: `row_keys` in list order, the current and retained keys.
ChoiceRowsState profile_rows_state(const QStringList &row_keys, const QString &current_key, const QString &retained_key,
                                   const EncoderAvailability &availability, bool audit_pending);
// Encoder rows for the profile in force; `current` is the list's current
// data or text.
ChoiceRowsState encoder_rows_state(const PlanProfile &profile, const QStringList &row_keys, const QString &current,
                                   const QString &retained_key, const EncoderAvailability &availability);

// ---------------------------------------------------------------------------
// Filters and engines of an export.

// The sorted distinct filter names the clips within the ranges need.
QStringList export_required_filters(const std::vector<GatedClip> &clips, const std::vector<TimeRange> &ranges);

// "auto" or an encoder name; raises RuntimeError with the translated
// message when the choice is not a candidate of the profile or did not pass.
QString requested_export_encoder_key(const PlanProfile &profile, const PlanEncoderChoice &choice,
                                     const EncoderAvailability &availability, const Translate &translate);

// What the plan is made from.
struct PlanContext {
    const DualFFmpegAudit *audit = nullptr;  // null while pending or after a failure
    bool audit_pending = false;
    QString audit_error;  // the audit failure's message
    Translate translate;
    // Whether a planned executable exists; empty: a regular-file test.
    std::function<bool(const QString &)> file_exists;
};

struct EngineChoice {
    std::optional<EngineSelection> selection;
    std::vector<RestrictedFeatureUse> uses;
    QString error;    // empty on success
    QString encoder;  // the resolved encoder; empty on failure
    // On failure, why the tests of what was missing did not pass (each
    // translated): ran out of time, or failed and how.
    QStringList check_details;
};

// One engine and encoder for the clips of the given ranges.
EngineChoice select_export_engine_for_items(const PlanContext &context, const std::vector<GatedClip> &clips,
                                            const std::vector<TimeRange> &ranges, const QString &requested_encoder);

// One export queue item as the plan sees it.
struct PlanItem {
    QString queue_id;
    std::int64_t start_ms = 0;
    std::int64_t end_ms = 0;
    QString filename;
};

struct PlannedItem {
    EngineSelection selection;
    QString encoder;     // never "auto"
    QString choice_key;  // the choice in force when planned
    QString profile_key;
};

// A message box that explains a planning failure (translated texts).
struct PlanMessage {
    QString title;
    QString text;
    QString informative;
    QString detailed;
};

struct PlanOutcome {
    bool ok = false;
    std::map<QString, PlannedItem> plan;  // by queue id; empty unless ok
    std::optional<PlanMessage> message;   // the explanation of a failure
    QString error;                        // the first failure's text
};

// Plans every item or none.  A failure's box says, besides its detail
// lines, why the tests of what was missing did not pass.
PlanOutcome configure_export_engine_plan(const PlanContext &context, const std::vector<GatedClip> &clips,
                                         const std::vector<PlanItem> &items, const PlanProfile &profile,
                                         const PlanEncoderChoice &choice, const EncoderAvailability &availability);

inline const QString PLAN_LOST_TEXT = QStringLiteral("書き出しエンジンの事前選択が失われました。");

// "GPL" when the selection's kind text contains "gpl" but not "lgpl", else
// "LGPL" (also for no selection).
QString selection_kind_label(const EngineSelection *selection);
// The selection's "ffmpeg" or "ffprobe" path when that file exists.
std::optional<QString> selection_binary(const EngineSelection &selection, const QString &name);
// The planned executable, or RuntimeError("選択済みの<kind>版 ffmpeg.exe が見つかりません。…").
QString active_export_binary(const EngineSelection &selection, const QString &name);

}  // namespace velmora::engines
