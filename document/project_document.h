#pragma once
// The project document: the JSON object a ".velprj" file holds, and (with
// the autosave section added) an autosave file.
//
// The window gathers what the document needs from its widgets and members
// into ProjectDocumentInputs; everything from there on (key order, the
// sections, the values that must stay readable) is decided here, so that
// saves, autosaves and tests build the same object.

#include "core/atomic_write.h"
#include "core/deferred_snapshot.h"
#include "core/json.h"
#include "core/model.h"
#include "core/snapshot_value.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velmora {

inline const QString PROJECT_FORMAT_TAG = QStringLiteral("velmora_project");
inline const QString SEQUENCE_RESOLUTION_LABEL = QStringLiteral("シーケンスの解像度");
// Title of the box that reports a document that cannot be opened.
inline const QString PROJECT_LOAD_ERROR_TITLE = QStringLiteral("プロジェクト読込エラー");

// A built document, shared read-only with a writer thread.
using DocumentPtr = std::shared_ptr<const Json>;

// `reference_media`: the sequence's reference video summary.
struct ReferenceMediaSummary {
    std::int64_t duration_ms = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    double fps = 0.0;
    bool has_audio = false;

    static ReferenceMediaSummary from_video_info(const VideoInfo &info);
    Json to_dict() const;
};

// `autosave`: present only in autosave documents.
struct AutosaveMetadata {
    QDateTime saved_at;   // written with its UTC offset
    QString project_path; // empty when the project was never saved
    QString session_id;   // the autosave session id of this run
    Json to_dict() const;
};

// `ui_state`.
struct UiStateSection {
    std::vector<std::pair<QString, std::int64_t>> timeline_track_heights;  // in the order held
    QString target_track_id;                                               // empty when none
    Json to_dict() const;
};

// Everything the window hands to the builder, after it has refreshed the
// placeholder reference of an independent sequence, the source reference
// manifest and the missing source list (in that order, since each reads
// what the earlier one updates).
struct ProjectDocumentInputs {
    QString reference_path;        // input_path; empty when the sequence has no reference video
    QString reference_source_id;
    Json source_references = Json::object();
    QString project_path;          // manual save: the path being written; autosave: the current path
    QStringList missing_sources;   // sorted and made unique by the builder
    ReferenceMediaSummary reference_media;
    Json snapshot = Json::object();  // the editable snapshot (or the reused committed one)
    Json output_settings = Json::object();
    UiStateSection ui_state;
    std::optional<AutosaveMetadata> autosave;
};

// The document with its keys in their fixed order: format, version,
// app_version, reference_path, base_path, sequence_reference_mode,
// reference_source_id, source_references, project_path, missing_sources,
// reference_media, snapshot, output_settings, ui_state [, autosave].
//
// Values that the document validator would refuse and that no edit can
// mean are written readable (see sanitize_snapshot_for_document), so a
// document this program writes always opens again.
Json build_project_document(const ProjectDocumentInputs &inputs);

// A snapshot fit for a document (the value given, changed where needed;
// pass a temporary to spare the copy): every non-finite number in a
// clip's numeric fields or its keyframes takes the field's default value
// (the default of a new clip or keyframe), and the canvas size is held to
// 16..8192 and the frame-rate terms to positive values.  Values that are
// already fine stay exactly as they are.
Json sanitize_snapshot_for_document(Json snapshot);

// Local time with its UTC offset: 2026-12-14T13:32:21+09:00.
QString iso_local_timestamp(const QDateTime &time);

// The bytes of a document file: UTF-8, two-space indentation, keys in
// order, non-ASCII written as itself, the platform's text line ends.
QByteArray serialize_project_document(const Json &document);

// The same bytes handed to `write` piece by piece (each about a megabyte,
// ending between two values), so that a large document never stands whole
// as one text.  With `snapshot` given, its form fit for a document (see
// sanitize_snapshot_for_document) stands as the "snapshot" value in place of
// the document's own (added last when the document has none), read clip by
// clip from the shared snapshot without building its plain JSON value.
// Raises ValueError for text that is not UTF-8, possibly after some pieces
// have been written.
void write_project_document(const Json &document, const EditableSnapshot *snapshot, const ContentSink &write);
// The same with a snapshot whose clips are made one at a time as they are
// written (see StreamedSnapshot): the bytes are those of the snapshot with
// the clips in its list.
void write_project_document(const Json &document, const StreamedSnapshot &snapshot, const ContentSink &write);

// Reads a document file (UTF-8 JSON, NaN/Infinity tokens accepted, nesting
// bounded).  Raises IoError when the file cannot be read and ValueError for
// text that is not UTF-8 JSON; both carry the text the load error box shows.
Json read_project_document(const QString &path);
// The same for text already read.
Json parse_project_document(const QByteArray &bytes);

// --- output settings ---------------------------------------------------------

// The output settings section as the export and preview widgets hold it
// (stored source texts, never translations).
//
// The member values are those of a freshly built export dialog: the
// standard MP4 profile with its automatic encoder and the default preset's
// values, so that a new project saves real settings.  The output folder is
// filled in by the window (the remembered output folder).
struct OutputSettings {
    QString export_profile = QStringLiteral("standard_mp4");
    QString preset = QStringLiteral("標準（シーケンスの解像度・推奨）");
    QString resolution = QStringLiteral("シーケンスの解像度");
    QString fps = QStringLiteral("シーケンス");
    QString encoder = QStringLiteral("自動（推奨）");  // the encoder choice's label
    QString export_speed = QStringLiteral("速度優先（推奨）");
    QString preview_quality = QStringLiteral("超軽量プロキシ（480×270 / 15fps）");
    bool paused_high_res_still = true;
    QString rate_mode = QStringLiteral("画質指定");
    std::int64_t quality = 22;    // 0 to 51
    std::int64_t bitrate = 2500;  // kbit/s, 200 to 100000
    QString audio_bitrate = QStringLiteral("160 kbps");
    bool normalize = true;
    bool faststart = true;
    bool trim_trailing_blank = true;
    QString transition = QStringLiteral("なし");
    double transition_duration = 0.5;  // seconds, 0.05 to 5.0
    QString output_dir;
    QString output_name;

    // The nineteen keys in their fixed order.  A transition duration that is
    // not finite is written as 0.5.
    Json to_dict() const;
    bool operator==(const OutputSettings &) const = default;
};

// The export subsystem's catalogue of profiles and encoders, as the
// applier needs it.
struct EncoderChoiceRef {
    QString key;
    QString label;
};
class OutputSettingsCatalog {
public:
    virtual ~OutputSettingsCatalog() = default;
    // An encoder key, a current label or an older label; nothing when unknown.
    virtual std::optional<EncoderChoiceRef> encoder_choice(const QString &text) const = 0;
    // The profile key for a stored text; "standard_mp4" for an empty or
    // unknown text.
    virtual QString export_profile(const QString &text) const = 0;
    // The encoder keys a profile offers, its default first.
    virtual QList<EncoderChoiceRef> profile_encoders(const QString &profile_key) const = 0;
};

// What the applier shows in the widgets, decided from stored settings.
// Combo values are stored source texts; an empty text leaves its combo box
// as it is, as does a text the box does not offer.
struct OutputSettingsApplication {
    Json settings;  // the settings after migration (a copy when anything was migrated)
    QString profile_key;
    QString encoder_key;
    // The nine combo boxes in the order they are set: preset first, so that
    // its own handler fills in its values, which the later ones override.
    QString preset;
    QString resolution;
    QString fps;
    QString encoder_label;
    QString export_speed;
    QString preview_quality;
    QString rate_mode;
    QString audio_bitrate;
    QString transition;
    std::optional<std::int64_t> quality;  // nothing: the spin box keeps its value
    std::optional<std::int64_t> bitrate;
    bool normalize = true;
    bool faststart = true;
    bool trim_trailing_blank = true;
    bool paused_high_res_still = true;  // the window leaves it off while the feature is forced off
    double transition_duration = 0.5;
    QString output_dir;   // the window shows it only when the folder exists
    QString output_name;  // empty: the name field keeps its text
};

// The pure part of applying stored output settings: legacy preset names,
// the resolution label, older preview-quality and frame-rate words, the
// encoder and profile resolution with the GPL-profile inference.  The
// caller's object is never changed.
OutputSettingsApplication plan_output_settings(const Json &stored, const OutputSettingsCatalog &catalog);

// The resolution label after migration: the value as text (empty for
// null), trimmed; the older labels "キャンバス" and "元の解像度" become
// SEQUENCE_RESOLUTION_LABEL.
QString normalized_export_resolution_label(const Json &value);

// A codec-safe even size: the value as an integer (fractions cut toward
// zero; 2 when it cannot be converted), at least 2, raised by one when odd.
std::int64_t even_video_dimension(const Json &value);

}  // namespace velmora
