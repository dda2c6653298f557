/*
 * Turns requests for new clips and tracks, dropped files and text or name edits into project
 * changes. For a single clip, the input is gathered first, from arguments or a dialog, and place()
 * then builds the record inside one host edit, gives it its source reference and refreshes the
 * duration. Video and audio need probe data, so a file without it goes to the host's import queue
 * and the call returns no id. Existing clips are changed through run_edit() and then committed.
 * Dialogs run before the edit starts, so cancelling one leaves the project untouched.
 */
#include "timeline/clip_creation_controller.h"

#include "i18n/localization.h"
#include "timeline/srt_import.h"
#include "timeline/text_clip_edits.h"
#include "canvas/shape_renderer.h"
#include "canvas/text_renderer.h"
#include "media/media_limits.h"
#include "media/media_values.h"
#include "media/source_identity.h"
#include "project/sequence_timing.h"

#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace velmora::timeline {

namespace {

// Shared by add_video and both dialogs of append_video, so the accepted extensions stay the same
// for overlaying and joining.
const QString VIDEO_FILTER = QStringLiteral("動画 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm)");

// The user folder expanded, the path made absolute and its links resolved
// (a missing file keeps its absolute path and becomes an offline clip).
QString resolved_path(const QString &path) {
    // Trimming first means a path of blanks only becomes an empty string and never reaches the
    // path resolver.
    const QString trimmed = path.trimmed();
    return trimmed.isEmpty() ? QString() : media::resolved_media_path(trimmed);
}

}  // namespace

// ------------------------------------------------------------ dialogs

QString ClipCreationController::ask_file(const QString &title, const QString &filter) {
    // An installed file_dialog_answer replaces the host's dialog completely. The false asks for a
    // single file; an empty list, which is how a cancelled dialog arrives, becomes an empty string
    // that callers test for.
    const QStringList chosen = file_dialog_answer ? file_dialog_answer(title, filter, false)
                                                  : host_.ask_files(title, filter, false);
    return chosen.isEmpty() ? QString() : chosen.first();
}

// Returns no value both when the dialog was cancelled and when the path was refused. The refusal
// has already been shown by then, so callers just stop without a message of their own.
std::optional<QString> ClipCreationController::file_to_add(const QString &given, const QString &title,
                                                          const QString &filter) {
    QString path = given;
    if (path.isEmpty()) {
        path = ask_file(title, filter);
        if (path.isEmpty()) return std::nullopt;
    }
    // Resolving comes before the regular-file check, so a link is judged by what it points to. A
    // given path and a chosen one go through the same two steps.
    path = resolved_path(path);
    if (refuse_irregular_path(path)) return std::nullopt;
    return path;
}

// No value means the user cancelled, which callers keep apart from a style whose text is empty.
std::optional<TextStyle> ClipCreationController::ask_text_style(const TextStyle &initial,
                                                                                 const QString &title) {
    if (text_dialog_answer) return text_dialog_answer(initial, title);
    return host_.ask_text_style(initial, title);
}

// The optional separates a cancelled dialog from an emptied field; both rename methods hand that
// difference on to accepted_rename.
std::optional<QString> ClipCreationController::ask_rename(const QString &title, const QString &label,
                                                          const QString &current) {
    if (rename_answer) return rename_answer(title, label, current);
    return host_.ask_text(title, label, current);
}

// True means the caller must stop, and the warning has already been shown. The list passed in
// holds one path, so the first refused entry is that path.
bool ClipCreationController::refuse_irregular_path(const QString &path) {
    // Reading a folder, a pipe or a device would block or mislead the probe.
    const media::RegularFileFilter filter = media::keep_regular_files({path});
    if (filter.refused.isEmpty()) return false;
    host_.warn(QStringLiteral("読み込みエラー"),
               velmora::tr_format(QString::fromUtf8(media::NOT_REGULAR_FILE_TEXT), filter.refused.first()));
    return true;
}

// ------------------------------------------------------------- common flow

EditRecorder ClipCreationController::whole_step() {
    // Recorder for edits that need no snapshot of their own: it commits under the label and
    // ignores the change set. Edits that must be undone back to an exact earlier state use
    // commit_from with a snapshot instead.
    return [this](const QString &label, const ChangeSet &) { host_.commit(label); };
}

// Shared last stage for each method here that adds a single clip. The build callback receives the
// state being edited, so a track it creates belongs to the same edit as the clip. Pass info only
// for probed media. Returns the new clip's id, or no value when the edit was not applied; without
// a fail_title the caller has to report that itself, as add_image does.
std::optional<QString> ClipCreationController::place(const std::function<LayerState(ProjectState &)> &build,
                                                     const std::optional<VideoInfo> &info, const QString &label,
                                                     const EditRecorder &record, const QString &fail_title,
                                                     const QString &fail_text) {
    // Filled inside the edit callback and read after apply() returns, so both must outlive the
    // callback.
    QString id;
    DurationRecalcPlan timing;
    // The clips the stacking moved, besides the new one (which the model
    // finds as added): the only records it compares.
    QStringList restacked;
    // restacked goes in by address because it is still empty at this point; add_new_clip fills it
    // while the edit runs.
    const EditResult result = host_.apply(
        label,
        [&](ProjectState &state) -> std::optional<QString> {
            LayerState clip = build(state);
            // The clip enters the project with its source reference, so a
            // save finds nothing to add to it.
            clip.source_reference_id = media::ensured_reference_id(
                {clip.layer_id, clip.kind, clip.path.value_or(QString()), clip.source_reference_id, false});
            // The id is taken from the built record, since the record builders choose it and the
            // caller has no other way to learn it.
            id = clip.layer_id;
            add_new_clip(state, clip, restacked);
            // Comes after the source reference is set, so the probe is remembered for the clip in
            // its final form.
            if (info) host_.remember_probe(clip, *info);
            // Must follow add_new_clip, otherwise the new clip's end would not count towards the
            // project duration.
            timing = recalculate_project_duration(state);
            return std::nullopt;
        },
        &restacked, record);
    // A rejected edit returns before the host's duration is refreshed or any status is shown.
    if (!result.applied) {
        if (!fail_title.isEmpty()) host_.fail(fail_title, fail_text);
        return std::nullopt;
    }
    host_.recalculate_duration();
    if (!timing.status_text.isEmpty()) services_.show_status(velmora::tr(timing.status_text));
    return id;
}

// ------------------------------------------------------------- media clips

std::optional<QString> ClipCreationController::add_video(const QString &filename, std::optional<std::int64_t> start_ms,
                                                         const std::optional<QString> &target,
                                                         const std::optional<VideoInfo> &info_override) {
    // Checked before the dialog, so the user is not asked to pick a file that could not be used.
    if (!services_.has_sequence() || !host_.has_probe_program()) {
        host_.inform(NO_SEQUENCE_TITLE, NO_SEQUENCE_TEXT);
        return std::nullopt;
    }
    const std::optional<QString> chosen = file_to_add(filename, QStringLiteral("合成動画を追加"), VIDEO_FILTER);
    if (!chosen) return std::nullopt;
    const QString path = *chosen;
    // Without a start the clip goes to the playhead, and negative times are raised to zero: a
    // start_ms of -500 gives 0, while 2000 stays 2000.
    const std::int64_t start = std::max<std::int64_t>(0, start_ms.value_or(host_.playhead_ms()));
    // Data supplied by the caller wins over the cache. When neither has any, the file is queued
    // with the same start and target, and the empty return then means "not yet" rather than
    // "failed".
    const std::optional<VideoInfo> info = info_override ? info_override : host_.cached_probe(path, QStringLiteral("video"));
    if (!info) {
        host_.queue_import({path}, start, target, media::ImportMode::Timeline);
        return std::nullopt;
    }
    const CreationFrame frame = host_.frame();
    const std::optional<QString> id = place(
        [&](ProjectState &state) {
            // Resolved inside the edit because compatible_track works on the state being edited; a
            // track chosen earlier could be out of date and its creation would fall outside the
            // undo step.
            const QString track = compatible_track(state, target);
            return overlay_video_record({path, *info, start, track, next_z_index(state)}, frame);
        },
        info, QStringLiteral("動画クリップを追加"), whole_step(), QStringLiteral("動画エラー"),
        QStringLiteral("動画レイヤーを作成できませんでした。"));
    // The clip's waveform is requested by the media code.
    if (id) host_.sync_players();
    return id;
}

// Follows the same course as add_video, but probes the file as audio and needs no creation frame,
// since its record has no picture to lay out.
std::optional<QString> ClipCreationController::add_audio(const QString &filename, std::optional<std::int64_t> start_ms,
                                                         const std::optional<QString> &target,
                                                         const std::optional<VideoInfo> &info_override) {
    if (!services_.has_sequence() || !host_.has_probe_program()) {
        host_.inform(NO_SEQUENCE_TITLE, NO_SEQUENCE_TEXT);
        return std::nullopt;
    }
    const std::optional<QString> chosen =
        file_to_add(filename, QStringLiteral("音声を追加"),
                    QStringLiteral("音声 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma)"));
    if (!chosen) return std::nullopt;
    const QString path = *chosen;
    const std::int64_t start = std::max<std::int64_t>(0, start_ms.value_or(host_.playhead_ms()));
    const std::optional<VideoInfo> info = info_override ? info_override : host_.cached_probe(path, QStringLiteral("audio"));
    if (!info) {
        host_.queue_import({path}, start, target, media::ImportMode::Timeline);
        return std::nullopt;
    }
    // The failure texts are given here, so place() reports a rejected edit and this method only
    // has to pass on the empty id.
    const std::optional<QString> id = place(
        [&](ProjectState &state) {
            const QString track = compatible_track(state, target);
            return audio_clip_record({path, *info, start, track, next_z_index(state)});
        },
        info, QStringLiteral("音声クリップを追加"), whole_step(), QStringLiteral("音声エラー"),
        QStringLiteral("音声クリップを作成できませんでした。"));
    if (id) host_.sync_players();
    return id;
}

// Takes one of three roads. Without a sequence or probe program a single file is handed to
// load_file; without a filename several files may be chosen and are queued together; a given file
// is joined at once if its probe data is known, and queued otherwise. Only the last road, with
// probe data at hand, returns an id.
std::optional<QString> ClipCreationController::append_video(const QString &filename,
                                                            const std::optional<VideoInfo> &info_override) {
    if (!services_.has_sequence() || !host_.has_probe_program()) {
        QString path = filename;
        if (path.isEmpty()) {
            path = ask_file(QStringLiteral("連結する動画を選択"), VIDEO_FILTER);
            if (path.isEmpty()) return std::nullopt;
        }
        host_.load_file(resolved_path(path));
        return std::nullopt;
    }
    if (filename.isEmpty()) {
        const QString title = QStringLiteral("末尾に連結する動画");
        // The true allows several files, unlike ask_file, so the whole list is kept here instead
        // of its first entry.
        const QStringList chosen =
            file_dialog_answer ? file_dialog_answer(title, VIDEO_FILTER, true) : host_.ask_files(title, VIDEO_FILTER, true);
        QStringList paths;
        for (const QString &path : chosen) {
            if (!path.isEmpty()) paths << resolved_path(path);
        }
        // Covers a cancelled dialog as well as a list with nothing but empty entries.
        if (paths.isEmpty()) return std::nullopt;
        // The queue gets the current sequence end and no target track; AppendSequence mode tells
        // it that these files are to be joined rather than overlaid.
        host_.queue_import(paths, host_.sequence_end_ms(), std::nullopt, media::ImportMode::AppendSequence);
        return std::nullopt;
    }
    const QString path = resolved_path(filename);
    if (refuse_irregular_path(path)) return std::nullopt;
    const std::optional<VideoInfo> info = info_override ? info_override : host_.cached_probe(path, QStringLiteral("video"));
    if (!info) {
        host_.queue_import({path}, host_.sequence_end_ms(), std::nullopt, media::ImportMode::AppendSequence);
        return std::nullopt;
    }
    // Read before the edit, because adding the clip moves the sequence end. With an end at 10000
    // ms and a clip that ends at 14000 ms, the playhead goes to 10000, the join, and the status
    // shows 10000 to 14000.
    const std::int64_t start = host_.sequence_end_ms();
    const CreationFrame frame = host_.frame();
    std::int64_t end = start;
    const std::optional<QString> id = place(
        [&](ProjectState &state) {
            QString track;
            std::int64_t z_index = 0;
            // An existing sequence decides both track and stacking position, so joined clips stay
            // on one level. Without one, the clip asks for track_v1 and keeps z index 0.
            if (const std::optional<std::pair<QString, std::int64_t>> sequence = sequence_track(state)) {
                std::tie(track, z_index) = *sequence;
                ensure_track(state, track);
            } else {
                track = compatible_track(state, QStringLiteral("track_v1"));
            }
            const LayerState clip = sequence_video_record({path, *info, start, track, z_index}, frame);
            // The end is copied out here because place() returns only the id, and the status
            // message needs the time.
            end = clip.end_ms;
            return clip;
        },
        info, QStringLiteral("動画を末尾に連結"), whole_step(), QStringLiteral("動画エラー"),
        QStringLiteral("連結動画を作成できませんでした。"));
    if (!id) return std::nullopt;
    host_.seek(start);
    services_.show_status(velmora::tr_format(QStringLiteral("末尾に連結しました：{0} / {1} ～ {2}"), QFileInfo(path).fileName(),
                                         media::format_ms(double(start)), media::format_ms(double(end))));
    return id;
}

// Adds a still either as an overlay or as part of the sequence. If the project has no sequence,
// the picture founds one, whatever as_sequence says. The size checks come before founding, so an
// unreadable or oversized picture changes nothing.
std::optional<QString> ClipCreationController::add_image(const QString &filename, std::optional<std::int64_t> start_ms,
                                                         const std::optional<QString> &target, bool as_sequence,
                                                         std::optional<QVariant> duration_ms) {
    const std::optional<QString> chosen =
        file_to_add(filename, QStringLiteral("画像を追加"), QStringLiteral("画像 (*.png *.jpg *.jpeg *.webp *.bmp)"));
    if (!chosen) return std::nullopt;
    const QString path = *chosen;
    const QSize size = host_.image_size(path);
    // Both tests matter: a size of 0 by 100 counts as valid in Qt, yet it is empty and has no
    // picture to show.
    if (!size.isValid() || size.isEmpty()) {
        host_.warn(QStringLiteral("画像エラー"), QStringLiteral("画像を読み込めませんでした。"));
        return std::nullopt;
    }
    // Measured before anything is made: a huge picture is refused before
    // it is ever decoded, and the project stays as it was.
    if (const std::optional<QString> refusal = media::frame_size_refusal(size.width(), size.height())) {
        host_.warn(QStringLiteral("画像エラー"), *refusal);
        return std::nullopt;
    }
    std::int64_t duration = host_.default_still_duration_ms();
    // The caller's value may be of any convertible type. 1500.9 becomes 1500, and 0 or -20 becomes
    // 1, so a clip lasts at least a millisecond; text that is not a number, NaN or infinity leaves
    // the default in place.
    if (duration_ms) {
        bool ok = false;
        const double value = duration_ms->toDouble(&ok);
        if (ok && std::isfinite(value)) duration = std::max<std::int64_t>(1, std::int64_t(value));
    }
    // Read once and kept, because later steps must know how the project stood before
    // found_still_sequence ran.
    const bool founding = !services_.has_sequence();
    if (founding) {
        // Clips without sequence information rule out founding, so the request ends here before
        // any sequence is set up around them.
        if (host_.has_clips()) {
            host_.warn(QStringLiteral("シーケンス作成エラー"),
                       QStringLiteral("シーケンス情報のないクリップが存在するため、画像シーケンスを作成できません。"));
            return std::nullopt;
        }
        // A false result ends the request with no message from this method.
        if (!host_.found_still_sequence(path, duration)) return std::nullopt;
    }
    const bool sequence = as_sequence || founding;
    // A founding picture starts at 0 even if start_ms or the playhead says otherwise, since the
    // sequence begins with it.
    const std::int64_t start = founding ? 0 : std::max<std::int64_t>(0, start_ms.value_or(host_.playhead_ms()));
    // Taken after the founding call, not at the top, so the record is laid out in the frame as it
    // stands once the sequence has been set up.
    const CreationFrame frame = host_.frame();
    const auto build = [&](ProjectState &state) {
        QString track;
        std::int64_t z_index = 0;
        // An overlay gets a fresh z index on a compatible track. A sequence picture instead reuses
        // the track and z index of the existing sequence, or takes track_v1 with z index 0 when
        // there is none yet.
        if (!sequence) {
            track = compatible_track(state, target);
            z_index = next_z_index(state);
        } else if (const std::optional<std::pair<QString, std::int64_t>> held = sequence_track(state)) {
            std::tie(track, z_index) = *held;
            ensure_track(state, track);
        } else {
            track = ensure_track(state, QStringLiteral("track_v1"), QStringLiteral("L1"), 0);
        }
        return image_clip_record({path, size, start, duration, track, z_index, sequence}, frame);
    };
    // A founding clip starts a fresh history: it records no step.
    const EditRecorder record = founding ? EditRecorder([](const QString &, const ChangeSet &) {}) : whole_step();
    // No failure texts are passed, so place() stays silent and the founding can be abandoned below
    // before the error appears. The label is empty when founding because that recorder ignores it.
    const std::optional<QString> id = place(build, std::nullopt, founding ? QString() : QStringLiteral("画像クリップを追加"),
                                            record);
    if (!id) {
        if (founding) host_.abandon_founding();
        host_.fail(QStringLiteral("画像エラー"), QStringLiteral("画像レイヤーを作成できませんでした。"));
        return std::nullopt;
    }
    // Runs only once the clip is in the project; found_still_sequence is thus followed by exactly
    // one of finish_founding or abandon_founding.
    if (founding) host_.finish_founding();
    return id;
}

// --------------------------------------------------------- generated clips

std::optional<QString> ClipCreationController::add_color_matte(std::optional<std::int64_t> start_ms,
                                                               std::optional<std::int64_t> end_ms, const QString &color,
                                                               const std::optional<QString> &target,
                                                               bool open_color_dialog) {
    // Only the sequence is required: a matte is generated, so the probe program that video and
    // audio depend on plays no part.
    if (!services_.has_sequence()) {
        host_.inform(NO_SEQUENCE_TITLE, NO_SEQUENCE_TEXT);
        return std::nullopt;
    }
    // Text that cannot be normalized to a hex colour falls back to black, so the dialog always
    // opens with a colour to start from.
    QColor chosen(canvas::normalized_hex_color(color).value_or(QStringLiteral("#000000")));
    if (open_color_dialog) {
        const std::optional<QColor> picked = color_dialog_answer ? color_dialog_answer(chosen)
                                                                 : host_.ask_color(chosen, QStringLiteral("カラーマット色"));
        // A dialog may end with no answer or with an invalid QColor; both count as cancelling, and
        // nothing is added.
        if (!picked || !picked->isValid()) return std::nullopt;
        chosen = *picked;
    }
    const std::int64_t start = std::max<std::int64_t>(0, start_ms.value_or(host_.playhead_ms()));
    const CreationFrame frame = host_.frame();
    // end_ms is passed on as an optional, so when it is missing the record builder settles the
    // clip's length.
    return place(
        [&](ProjectState &state) {
            const QString track = compatible_track(state, target);
            return color_matte_record(chosen, {start, end_ms, track, next_z_index(state)}, frame);
        },
        std::nullopt, QStringLiteral("カラーマットを追加"), whole_step(), QStringLiteral("カラーマット"),
        QStringLiteral("カラーマットを作成できませんでした。"));
}

// The end time may be left out, in which case shape_clip_record settles it. The new clip's id
// comes back only if the edit was applied.
std::optional<QString> ClipCreationController::add_shape(const QString &shape_type, std::optional<std::int64_t> start_ms,
                                                         std::optional<std::int64_t> end_ms,
                                                         const std::optional<QString> &target) {
    if (!services_.has_sequence()) {
        host_.inform(NO_SEQUENCE_TITLE, NO_SEQUENCE_TEXT);
        return std::nullopt;
    }
    // The type is mapped to a creation key just for the label; the record builder below receives
    // the type as the caller gave it.
    const QString label = canvas::shape_type_label(canvas::creation_shape_key(shape_type));
    const std::int64_t start = std::max<std::int64_t>(0, start_ms.value_or(host_.playhead_ms()));
    const CreationFrame frame = host_.frame();
    const std::optional<QString> id = place(
        [&](ProjectState &state) {
            const QString track = compatible_track(state, target);
            return shape_clip_record(shape_type, {start, end_ms, track, next_z_index(state)}, frame);
        },
        std::nullopt, label + QStringLiteral("を追加"), whole_step(), QStringLiteral("図形"),
        QStringLiteral("図形レイヤーを作成できませんでした。"));
    // The inspector moves to the shape section only for a clip that exists, so a failed edit
    // leaves the panel as it was.
    if (id) host_.show_inspector_section(QStringLiteral("shape"));
    return id;
}

// Differs from the other generated clips in its history: the step is recorded against a snapshot,
// and options.commit_history can switch recording off. The editor opens only on request; otherwise
// the resolved style is used as it is.
std::optional<QString> ClipCreationController::add_text(const TextLayerOptions &options) {
    if (!services_.has_sequence()) {
        host_.inform(NO_SEQUENCE_TITLE, NO_SEQUENCE_TEXT);
        return std::nullopt;
    }
    const std::int64_t start = std::max<std::int64_t>(0, options.start_ms.value_or(host_.playhead_ms()));
    const QString default_text = velmora::tr(QStringLiteral("テキスト"));
    TextStyle style = canvas::resolve_text_style(options.style, default_text);
    if (options.open_editor) {
        std::optional<TextStyle> edited = ask_text_style(style, QStringLiteral("テキストを追加"));
        if (!edited) return std::nullopt;
        // Trimming is for the test only: a text of blanks becomes the default, while spaces around
        // real text are kept.
        if (edited->text.trimmed().isEmpty()) edited->text = default_text;
        style = *edited;
    }
    // Taken before the edit, so undo also removes a track it makes.
    SnapshotPtr before;
    if (options.commit_history) before = host_.snapshot();
    // The snapshot is copied into the recorder. With commit_history off it is null, so the clip is
    // still added but leaves no step behind, which suits a caller that records several additions
    // itself.
    const EditRecorder record = [this, before](const QString &label, const ChangeSet &) {
        if (before) host_.commit_from(label, before);
    };
    const CreationFrame frame = host_.frame();
    return place(
        [&](ProjectState &state) {
            const QString track = compatible_track(state, options.target_track_id);
            if (options.track_name) {
                // A track named for the clips: kept even while empty.
                TrackState &held = state.tracks.at(track);
                held.name = *options.track_name;
                held.persistent = true;
            }
            return text_clip_record(style, default_text, {start, options.end_ms, track, next_z_index(state)}, frame,
                                    options.placement);
        },
        std::nullopt, QStringLiteral("テキストクリップを追加"), record);
}

// Reads and places the cues before touching the project, so a file that cannot be read, holds no
// cues, holds too many or leaves nothing to place ends with a message and no new track. All cues
// then go in as one edit with one undo step.
void ClipCreationController::import_srt(const QString &filename, std::int64_t start_offset_ms,
                                        const std::optional<QString> &target_track_id) {
    if (!services_.has_sequence()) {
        host_.inform(NO_SEQUENCE_TITLE, NO_SEQUENCE_TEXT);
        return;
    }
    QString path = filename;
    if (path.isEmpty()) {
        path = ask_file(SRT_DIALOG_TITLE, SRT_DIALOG_FILTER);
        if (path.isEmpty()) return;
    }
    const SubtitleRead read = read_subtitle_text(path);
    if (!read.text) {
        host_.fail(SRT_READ_ERROR_TITLE, read.error);
        return;
    }
    const std::vector<SrtCue> cues = parse_srt_entries(*read.text);
    if (cues.empty()) {
        host_.warn(SRT_IMPORT_TITLE, SRT_NO_CUES_TEXT);
        return;
    }
    // The limit itself is still accepted; only a count above it is refused, before any placing
    // work is done.
    if (cues.size() > std::size_t(SRT_MAX_CUES)) {
        host_.warn(SRT_IMPORT_TITLE, velmora::tr_format(SRT_TOO_MANY_CUES_TEXT, int(cues.size()), SRT_MAX_CUES));
        return;
    }
    const CreationFrame frame = host_.frame();
    // Placing takes the offset and the current project duration into account. The plan also counts
    // the cues it clipped, which the closing message reports.
    const SrtPlan plan = place_srt_cues(cues, start_offset_ms, frame.project_duration_ms);
    if (plan.placements.empty()) {
        host_.warn(SRT_IMPORT_TITLE, SRT_NOTHING_PLACED_TEXT);
        return;
    }
    // Taken before the edit, so undo also removes the track it makes.
    const SnapshotPtr before = host_.snapshot();
    const QString default_text = velmora::tr(QStringLiteral("テキスト"));
    QStringList restacked;
    DurationRecalcPlan timing;
    // The label carries the number of clips placed, not the number read: 12 placements out of 15
    // cues give a label with 12.
    const QString label = QString(SRT_IMPORT_LABEL).replace(QStringLiteral("{0}"), QString::number(plan.placements.size()));
    // Every cue in one edit: the selection, the duration, the table and the
    // timeline follow the model once.
    const EditResult result = host_.apply(
        label,
        [&](ProjectState &state) -> std::optional<QString> {
            QString track;
            // The wanted track is used only if it still exists and is unlocked. In every other
            // case the import makes a track of its own, so it never writes into a locked one.
            const TrackState *target = target_track_id ? state.tracks.find(*target_track_id) : nullptr;
            if (target && !target->locked) {
                track = *target_track_id;
            } else {
                track = ensure_track(state, QString(), velmora::tr(SRT_TRACK_NAME));
                state.tracks.at(track).persistent = true;
            }
            QString first;
            for (const SrtPlacement &cue : plan.placements) {
                TextStyle style{.text = cue.text};
                // Subtitles sit centred at the bottom, clear of a title at the top.
                style.text_alignment = TextAlignment::Center;
                style.text_vertical_alignment = TextVerticalAlignment::Bottom;
                // next_z_index is asked again for each cue, when the state already holds the cues
                // before it, so the loop must add each clip before building the next.
                const LayerState clip =
                    text_clip_record(canvas::resolve_text_style(style, default_text), default_text,
                                     {cue.start_ms, cue.end_ms, track, next_z_index(state)}, frame,
                                     TextPlacement::Subtitle);
                if (first.isEmpty()) first = clip.layer_id;
                add_new_clip(state, clip, restacked);
            }
            // The selection is set after the loop and names just the first cue, so a long import
            // does not leave hundreds of clips selected.
            state.selected_layer_id = first;
            state.selected_layer_ids = {first};
            // Once for the whole import, after the last cue is in, rather than once per clip.
            timing = recalculate_project_duration(state);
            return std::nullopt;
        },
        &restacked, [&](const QString &step, const ChangeSet &) { host_.commit_from(step, before); });
    if (!result.applied) return;
    host_.recalculate_duration();
    QString message = velmora::tr_format(SRT_DONE_MESSAGE, int(plan.placements.size()));
    // The second sentence is appended only if cues were clipped, so a complete import reports just
    // its count.
    if (plan.clipped > 0) message += velmora::tr_format(SRT_CLIPPED_MESSAGE, plan.clipped);
    services_.show_status(message, SRT_DONE_MESSAGE_MS);
}

// Adds a track with no clip, makes it the target for what comes next and names it in the status
// bar. The snapshot is taken before the edit, so undo removes the track again.
void ClipCreationController::add_empty_track() {
    if (!services_.has_sequence()) {
        host_.inform(QStringLiteral("レイヤー追加"), QStringLiteral("先に動画を1本読み込んでシーケンスを作成してください。"));
        return;
    }
    const SnapshotPtr before = host_.snapshot();
    QString id;
    // Static because the hint below takes its address; an empty list tells the edit that no clip
    // records changed.
    static const QStringList no_clips;
    // The timeline takes the new row alone; the layer table shows no row
    // for a track without clips.
    const EditResult result = host_.apply(
        QStringLiteral("レイヤーを追加"),
        [&](ProjectState &state) -> std::optional<QString> {
            id = ensure_track(state);
            // Made by the user: kept even while it holds no clip.
            state.tracks.at(id).persistent = true;
            return std::nullopt;
        },
        EditHint(&no_clips, QStringLiteral("track-add")),
        [&](const QString &label, const ChangeSet &) { host_.commit_from(label, before); });
    // Looked up again through the host after the edit, since the name shown below is given inside
    // it. A rejected edit or a missing track ends quietly.
    const std::optional<TrackState> track = result.applied ? host_.track(id) : std::nullopt;
    if (!track) return;
    host_.target_track(track->track_id);
    services_.show_status(
        velmora::tr_format(QStringLiteral("空のレイヤー {0} を追加しました。動画・画像・音声・テキストを配置できます。"), track->name),
        5000);
}

// ------------------------------------------------------------------ drops

QStringList ClipCreationController::dropped_media_files(const QStringList &paths) {
    // Unlike refuse_irregular_path, one bad entry does not stop the rest: with a folder and two
    // videos dropped, the folder is named in the status bar and both videos go on.
    QStringList expanded;
    for (const QString &path : paths) {
        const QString resolved = media::resolved_media_path(path);
        if (!resolved.isEmpty()) expanded << resolved;
    }
    // Folders, pipes and devices would block or mislead the probe; missing
    // paths are dropped silently.
    const media::RegularFileFilter regular = media::keep_regular_files(expanded);
    if (!regular.refused.isEmpty()) {
        services_.show_status(velmora::tr_format(QString::fromUtf8(media::NOT_REGULAR_FILE_TEXT),
                                             regular.refused.join(QStringLiteral(", "))),
                          7000);
    }
    return regular.files;
}

// A track named by the drop comes first, then the layer panel's target. If the result is locked
// the drop still goes on, only without a target, so the files are kept and a track is found for
// them later. add_target, by contrast, refuses the request.
std::optional<QString> ClipCreationController::unlocked_drop_target(const std::optional<QString> &given) {
    std::optional<QString> target = given && !given->isEmpty() ? given : host_.layer_panel_target();
    if (target && host_.track_locked(*target)) {
        services_.show_status(velmora::tr(LOCKED_DROP_TEXT), LOCKED_DROP_MESSAGE_MS);
        target.reset();
    }
    return target;
}

// Files are filtered first, so a drop with nothing usable neither changes the target nor shows a
// lock message.
void ClipCreationController::on_timeline_files_dropped(const QStringList &paths, std::int64_t ms,
                                                       const std::optional<QString> &track_id) {
    const QStringList kept = dropped_media_files(paths);
    if (kept.isEmpty()) return;
    const std::optional<QString> target = unlocked_drop_target(track_id);
    const std::int64_t start = std::max<std::int64_t>(0, ms);
    // Without a sequence there is nothing to add to, so the files go to the host's initial loading
    // along with the drop time and target.
    if (!services_.has_sequence()) {
        host_.start_initial_media(kept, start, target, media::ImportMode::Timeline);
        return;
    }
    add_paths_at(kept, start, target);
}

// A negative row stands for a drop outside the rows and gives no track, which lets
// unlocked_drop_target fall back to the panel's target.
void ClipCreationController::on_layer_files_dropped_to_row(const QStringList &paths, int row) {
    on_layer_files_dropped(QVariant(paths), row >= 0 ? host_.track_id_at_row(row) : std::nullopt);
}

void ClipCreationController::on_layer_files_dropped(const QVariant &paths,
                                                    const std::optional<QString> &target_track_id_given) {
    // Only the two list types are read; any other payload is ignored without a message.
    if (paths.typeId() != QMetaType::QStringList && paths.typeId() != QMetaType::QVariantList) return;
    QStringList given;
    for (const QVariant &entry : paths.toList()) given << entry.toString();
    const QStringList kept = dropped_media_files(given);
    if (kept.isEmpty()) return;
    const std::optional<QString> target = unlocked_drop_target(target_track_id_given);
    if (!services_.has_sequence()) {
        // Whatever row took the drop, the first video or still founds the
        // sequence.
        host_.start_initial_media(kept, host_.playhead_ms(), std::nullopt, media::ImportMode::AppendSequence);
        return;
    }
    // A drop on the layer table has no time of its own, so the files start at the playhead.
    add_paths_at(kept, host_.playhead_ms(), target);
}

void ClipCreationController::add_paths_at(const QStringList &paths, std::int64_t start_ms,
                                          const std::optional<QString> &target) {
    // The queue keeps only what is still a regular file, so probing never
    // meets a path that vanished since the drop.
    host_.queue_import(paths, std::max<std::int64_t>(0, start_ms), target, media::ImportMode::Timeline);
}

// --------------------------------------------------------- add requests

std::optional<QString> ClipCreationController::add_target(const std::optional<QString> &track_id, bool &refused) {
    // The same order as for drops: the named track, then the panel's target. No target is a valid
    // answer, so the lock is reported through refused and callers must test that flag, not the
    // returned value.
    const std::optional<QString> target = track_id && !track_id->isEmpty() ? track_id : host_.layer_panel_target();
    refused = target && host_.track_locked(*target);
    if (refused) host_.show_locked_message();
    return target;
}

void ClipCreationController::on_text_add_requested(const std::optional<QString> &track_id) {
    bool refused = false;
    const std::optional<QString> target = add_target(track_id, refused);
    if (refused) return;
    TextLayerOptions options;
    options.start_ms = std::max<std::int64_t>(0, host_.playhead_ms());
    options.target_track_id = target;
    // A request from the user opens the editor, so cancelling it there adds no clip.
    options.open_editor = true;
    add_text(options);
}

void ClipCreationController::on_color_matte_add_requested(const std::optional<QString> &track_id) {
    bool refused = false;
    const std::optional<QString> target = add_target(track_id, refused);
    if (refused) return;
    // No colour is given because the dialog that true opens lets the user choose one; the end is
    // left to the record builder.
    add_color_matte(std::max<std::int64_t>(0, host_.playhead_ms()), std::nullopt, QString(), target, true);
}

void ClipCreationController::on_shape_add_requested(const std::optional<QString> &track_id, const QString &shape) {
    bool refused = false;
    const std::optional<QString> target = add_target(track_id, refused);
    if (refused) return;
    add_shape(shape, std::max<std::int64_t>(0, host_.playhead_ms()), std::nullopt, target);
}

// ------------------------------------------------------------- text dialog

void ClipCreationController::edit_text(const std::optional<QString> &layer_id) {
    // An explicit id wins over the selection. A missing clip or one that is not text ends the call
    // silently, while a locked one shows the message.
    const std::optional<QString> id = layer_id ? layer_id : host_.selected_id();
    const std::optional<LayerState> clip = id ? host_.clip(*id) : std::nullopt;
    if (!clip || clip->kind != ClipKind::Text) return;
    if (host_.layer_locked(*id)) {
        host_.show_locked_message();
        return;
    }
    // The handle identifies this very clip across the dialog. Holding it as a shared_ptr also
    // keeps the object it owns alive, so the comparison afterwards cannot match a newer object at
    // the same address.
    const std::shared_ptr<const void> handle = host_.clip_handle(*id);
    const QString label = QStringLiteral("テキストを編集");
    const std::optional<TextStyle> values = ask_text_style(text_style_of(*clip), label);
    // The clip may have gone while the dialog was open.
    if (!values || host_.clip_handle(*id) != handle) return;
    canvas::LayerEditResult result;
    host_.run_edit([&](canvas::LayerRecords &records) {
        // The record is looked up again inside the edit, because the clip read above is a copy and
        // changing it would not reach the project. The callback passed along measures how tall a
        // box the text needs at a given width.
        LayerState *held = records.find(*id);
        if (held && apply_text_edit(*held, *values, velmora::tr(QStringLiteral("テキスト")),
                                    [](const QString &text, int size, const QString &family, double width) {
                                        return canvas::minimum_text_box_height(text, size, family, width);
                                    }))
            result = canvas::changed_layer(*id, label);
        return result;
    });
    // Confirming the dialog without a change leaves the result empty, so no undo step is made.
    if (!result.changed()) return;
    host_.commit_clips(label, {*id});
}

// The lock is checked before the kind, so a locked video clip also gets the message. An unlocked
// clip without an editor here is left alone and is not even selected.
void ClipCreationController::on_layer_edit_requested(const QString &layer_id) {
    const std::optional<LayerState> clip = host_.clip(layer_id);
    if (!clip) return;
    if (host_.layer_locked(layer_id)) {
        host_.show_locked_message();
        return;
    }
    const ClipKind kind = clip->kind;
    if (kind != ClipKind::Text && kind != ClipKind::Color && kind != ClipKind::Shape) return;
    // Selecting first means the shape section, which is opened without an id, has this clip as the
    // selection.
    host_.select_clip(layer_id);
    // The zero delay lets the double click end before a modal dialog opens.
    if (kind == ClipKind::Text) {
        // The id is copied into the lambda because the reference parameter is gone by the time it
        // runs. With this as the timer's context, Qt drops the call if the controller is destroyed
        // first.
        QTimer::singleShot(0, this, [this, layer_id] { edit_text(layer_id); });
    } else if (kind == ClipKind::Shape) {
        QTimer::singleShot(0, this, [this] { host_.show_inspector_section(QStringLiteral("shape")); });
    } else {
        QTimer::singleShot(0, this, [this, layer_id] { host_.edit_color_matte(layer_id); });
    }
}

// ------------------------------------------------------------------ renames

void ClipCreationController::rename_selected_layer() {
    const std::optional<QString> selected = host_.selected_id();
    const std::optional<LayerState> clip = selected ? host_.clip(*selected) : std::nullopt;
    if (!clip) return;
    const QString id = clip->layer_id;
    if (host_.layer_locked(id)) {
        host_.show_locked_message();
        return;
    }
    // Taken before the dialog and compared after it, so a name typed for a clip that has since
    // gone is not applied to whatever now has its id.
    const std::shared_ptr<const void> handle = host_.clip_handle(id);
    const QString label = QStringLiteral("素材名を変更");
    const std::optional<QString> entry = ask_rename(label, QStringLiteral("素材名"), clip->name);
    // The last argument tells accepted_rename whether the dialog was answered, since a cancelled
    // one arrives as the same empty text as a cleared field.
    const std::optional<QString> name = accepted_rename(clip->name, entry.value_or(QString()), entry.has_value());
    if (!name || host_.clip_handle(id) != handle) return;
    const QString renamed = *name;
    host_.run_edit([&](canvas::LayerRecords &records) {
        LayerState *held = records.find(id);
        // A missing record or an identical name returns an empty result, which marks no layer as
        // changed.
        if (!held || held->name == renamed) return canvas::LayerEditResult{};
        held->name = renamed;
        return canvas::changed_layer(id, label);
    });
    host_.commit_clips(label, {id});
}

// Tracks have no selection of their own here: the track renamed is the one that holds the selected
// clip, so with no clip selected nothing happens. The lock that counts is the track's.
void ClipCreationController::rename_selected_track() {
    const std::optional<QString> selected = host_.selected_id();
    const std::optional<LayerState> clip = selected ? host_.clip(*selected) : std::nullopt;
    const std::optional<TrackState> track = clip ? host_.track(clip->track_id) : std::nullopt;
    if (!track) return;
    if (track->locked) {
        host_.show_locked_message();
        return;
    }
    const QString label = QStringLiteral("レイヤー名を変更");
    const std::optional<QString> entry = ask_rename(label, QStringLiteral("レイヤー名"), track->name);
    const std::optional<QString> name = accepted_rename(track->name, entry.value_or(QString()), entry.has_value());
    // The dialog waits for the user: a track deleted, locked or renamed
    // meanwhile (an undo, another road) is no longer the one the entry names.
    if (!name || host_.track(track->track_id) != track) return;
    // A track is not a clip record, so this goes through the host's own rename and a plain commit
    // instead of run_edit and commit_clips.
    host_.rename_track(track->track_id, *name);
    host_.commit(label);
}

}  // namespace velmora::timeline
