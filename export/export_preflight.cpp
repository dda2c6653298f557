/*
 * Collects the problems of an export batch into one ordered list of findings and turns that list
 * into the content of a message box. The collection runs in a fixed order because later steps use
 * what earlier ones gathered: the clip pass records the real paths of the sources, which the job
 * pass compares with the outputs, and the folder check supplies the free space for the final
 * estimate. A failing step adds its finding and the collection goes on with the next. Values come
 * from the context and its callbacks, so the caller decides what is probed and how. The remaining
 * functions build findings and the space estimate from plain values.
 */
#include "export/export_preflight.h"

#include "export/export_checks.h"
#include "i18n/localization.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace velmora {

namespace {

// The severity word must match the one is_error() compares with; any other spelling would count as
// a warning and no longer block the export.
PreflightIssue error(const QString &category, const QString &summary, const QString &detail = {}) {
    return {QStringLiteral("error"), category, summary, detail};
}
PreflightIssue warning(const QString &category, const QString &summary, const QString &detail = {}) {
    return {QStringLiteral("warning"), category, summary, detail};
}

// Falls back to the layer id so that a finding about an unnamed clip can still be traced to it.
QString preflight_clip_label(const LayerState &clip) { return clip.name.isEmpty() ? clip.layer_id : clip.name; }

// Defined by exclusion: a kind added to ClipKind later gets the display checks unless it is
// excluded here.
bool is_visual(const LayerState &clip) { return clip.kind != ClipKind::Audio; }

// The kinds for which an empty path is an error. For other kinds an empty path passes, but a path
// that is set is still checked on disk.
bool has_source_kind(const LayerState &clip) {
    return clip.kind == ClipKind::Base || clip.kind == ClipKind::Video || clip.kind == ClipKind::Image ||
           clip.kind == ClipKind::Audio;
}

// Twelve significant digits hide binary rounding noise, so 0.1 + 0.2 shows as 0.3, while a value
// slightly past a limit stays visible.
QString number_text(double value) { return QString::number(value, 'g', 12); }

// Each early return reports one finding and leaves `free_bytes` empty, since the later questions
// make no sense once one has failed. The empty value also makes the caller skip the space estimate
// at the end.
void check_output_folder(const PreflightContext &context, QList<PreflightIssue> &issues,
                         std::optional<std::int64_t> &free_bytes) {
    const QString folder = context.output_folder;
    const QString category = QStringLiteral("保存先");
    const FolderState state = context.folder_state(folder);
    if (state.kind == FolderState::Kind::Error) {
        issues.append(error(category, QStringLiteral("保存先を確認できません。"), state.error));
        return;
    }
    if (state.kind == FolderState::Kind::Other) {
        issues.append(error(category, QStringLiteral("保存先がフォルダではありません。"), folder));
        return;
    }
    // The short circuit matters: `writable` is called only for a path already known to be a
    // folder. A missing folder and one that refuses files share this message.
    if (state.kind == FolderState::Kind::Missing || !context.writable(folder)) {
        issues.append(error(category, QStringLiteral("保存先フォルダへ書き込めません。"), folder));
        return;
    }
    const FreeSpace space = context.free_space(folder);
    if (!space.bytes) {
        issues.append(warning(category, QStringLiteral("保存先の空き容量を取得できませんでした。"), space.error));
        return;
    }
    // Stored before the low space test, so a nearly full disk gets this warning and is still
    // compared with the estimate later. The division in the detail rounds down: 536870911 bytes
    // show as 511 MB.
    free_bytes = space.bytes;
    if (*space.bytes < PREFLIGHT_LOW_SPACE_BYTES)
        issues.append(warning(category, QStringLiteral("保存先の空き容量が512MB未満です。"),
                              QStringLiteral("空き容量: %1 MB").arg(*space.bytes / 1048576)));
}

// Keyframe times lie on the timeline, not relative to the clip, so they are compared directly with
// its start and end. Both ends are allowed: for a clip from 1000 to 5000 ms, keyframes at 1000 and
// 5000 pass and one at 5001 is an error.
void check_keyframes(const LayerState &clip, const QString &prefix, QList<PreflightIssue> &issues) {
    QSet<std::int64_t> seen;
    for (const KeyframeState &keyframe : clip.keyframes) {
        const QString category = QStringLiteral("キーフレーム");
        if (keyframe.time_ms < clip.start_ms || keyframe.time_ms > clip.end_ms)
            issues.append(error(category, prefix + QStringLiteral("クリップ範囲外のキーフレームがあります。"),
                                QStringLiteral("キーフレーム %1 / クリップ %2 ～ %3")
                                    .arg(preflight_time_text(keyframe.time_ms), preflight_time_text(clip.start_ms),
                                         preflight_time_text(clip.end_ms))));
        // Every repeat after the first is reported, so three keyframes at one time give two
        // warnings.
        if (seen.contains(keyframe.time_ms))
            issues.append(warning(category, prefix + QStringLiteral("同じ時刻のキーフレームが重複しています。"),
                                  preflight_time_text(keyframe.time_ms)));
        seen.insert(keyframe.time_ms);
        // Tested before the limits because comparisons with NaN are false: a NaN width or opacity
        // would pass both tests below unnoticed. The time checks above have already run, so
        // skipping the rest loses nothing about the time.
        const bool finite = std::isfinite(keyframe.x) && std::isfinite(keyframe.y) && std::isfinite(keyframe.width) &&
                            std::isfinite(keyframe.height) && std::isfinite(keyframe.opacity);
        if (!finite) {
            issues.append(error(category, prefix + QStringLiteral("キーフレームに無効な数値があります。")));
            continue;
        }
        if (keyframe.width <= 0 || keyframe.height <= 0)
            issues.append(error(category, prefix + QStringLiteral("キーフレームのサイズが0以下です。")));
        // The detail shows percent, so an opacity of 1.2 reads 120.0%.
        if (keyframe.opacity < 0.0 || keyframe.opacity > 1.0)
            issues.append(error(category, prefix + QStringLiteral("キーフレームの不透明度が範囲外です。"),
                                QString::number(keyframe.opacity * 100.0, 'f', 1) + u'%'));
    }
    // Volume keyframes have their own set, so one may share its time with a picture keyframe
    // without a warning.
    QSet<std::int64_t> seen_volume;
    for (const AudioKeyframeState &keyframe : clip.audio_keyframes) {
        const QString category = QStringLiteral("音量キーフレーム");
        if (keyframe.time_ms < clip.start_ms || keyframe.time_ms > clip.end_ms)
            issues.append(error(category, prefix + QStringLiteral("クリップ範囲外の音量キーフレームがあります。"),
                                preflight_time_text(keyframe.time_ms)));
        if (seen_volume.contains(keyframe.time_ms))
            issues.append(warning(category, prefix + QStringLiteral("同じ時刻の音量キーフレームが重複しています。"),
                                  preflight_time_text(keyframe.time_ms)));
        seen_volume.insert(keyframe.time_ms);
        // The limits are inclusive, so 4.0 passes and 0 fails. The explicit finite test is needed
        // for NaN, which neither comparison would catch.
        if (!std::isfinite(keyframe.volume) || keyframe.volume < 0.001 || keyframe.volume > 4.0)
            issues.append(error(category, prefix + QStringLiteral("音量キーフレームが範囲外です。"), number_text(keyframe.volume)));
    }
}

// Both sets live across all clips of one run: `checked_sources` keeps a shared source from being
// reported again for each clip, and `resolved_sources` collects the files that no job may
// overwrite. `entry.state` must not be null.
void check_clip(const PreflightContext &context, const PreflightClip &entry, QSet<QString> &checked_sources,
                QSet<QString> &resolved_sources, QList<PreflightIssue> &issues) {
    const LayerState &clip = *entry.state;
    const QString prefix = preflight_clip_label(clip) + QStringLiteral(": ");
    const QString source = QStringLiteral("素材");
    const QString path = clip.path.value_or(QString());
    // A path of blanks only counts as unset here, though it is not empty.
    if (has_source_kind(clip) && path.trimmed().isEmpty()) {
        issues.append(error(source, prefix + QStringLiteral("素材パスが設定されていません。")));
    } else if (!path.isEmpty()) {
        // Clips cut from the same file share this key, so the file is looked at once and the
        // finding carries the label of the first such clip. Without a canonical path, the path as
        // written serves as the key.
        const QString key = entry.canonical_path.isEmpty() ? path : entry.canonical_path;
        if (!checked_sources.contains(key)) {
            checked_sources.insert(key);
            const QFileInfo info(path);
            // At most one finding per source. The offline mark comes first, so a source marked
            // unreadable is reported even when its file exists.
            if (entry.forced_offline)
                issues.append(error(source, prefix + QStringLiteral("素材を読み込めません。再リンクしてから書き出してください。"), path));
            else if (!info.exists())
                issues.append(error(source, prefix + QStringLiteral("素材ファイルが見つかりません。"), path));
            else if (!info.isFile())
                issues.append(error(source, prefix + QStringLiteral("素材パスがファイルではありません。"), path));
            // Kept outside the chain above so that an offline source whose file exists is still
            // protected from being overwritten. The isFile() test also keeps out the empty string
            // that canonicalFilePath() returns for a missing file.
            if (info.isFile()) resolved_sources.insert(info.canonicalFilePath());
        }
    }
    // A reversed, empty or negative range is an error. A sound range that runs past the timeline
    // is only a warning, and an end equal to the timeline length passes.
    if (clip.start_ms < 0 || clip.end_ms <= clip.start_ms)
        issues.append(error(QStringLiteral("クリップ範囲"), prefix + QStringLiteral("タイムライン範囲が不正です。"),
                            tr_format(QStringLiteral("{0} ～ {1} ms"), clip.start_ms, clip.end_ms)));
    else if (clip.end_ms > context.project_duration_ms)
        issues.append(warning(QStringLiteral("クリップ範囲"), prefix + QStringLiteral("クリップ終端がタイムライン長を超えています。"),
                              QStringLiteral("終端 %1 / タイムライン %2")
                                  .arg(preflight_time_text(clip.end_ms), preflight_time_text(context.project_duration_ms))));
    // Still images are left out, as they have no play length to exceed.
    const bool timed = clip.kind == ClipKind::Base || clip.kind == ClipKind::Video ||
                       clip.kind == ClipKind::Audio;
    const std::int64_t source_duration = entry.effective_source_duration_ms;
    // A duration of 0 or less means there is nothing to compare with, so both source range tests
    // are skipped.
    if (timed && source_duration > 0) {
        if (!source_span_within(clip.source_in_ms, clip.source_out_ms, source_duration)) {
            issues.append(error(QStringLiteral("素材範囲"), prefix + QStringLiteral("素材の使用範囲が不正です。"),
                                QStringLiteral("素材長 %1 ms / 使用 %2 ～ %3 ms")
                                    .arg(source_duration)
                                    .arg(clip.source_in_ms)
                                    .arg(clip.source_out_ms)));
        } else if (clip.end_ms - clip.start_ms > entry.timeline_capacity_ms + context.frame_tolerance_ms) {
            // Reached only when the source span itself is valid. With a capacity of 4000 ms and a
            // tolerance of 2 ms, a clip of 4002 ms passes and one of 4003 ms warns. The capacity
            // already includes the playback rate, so the rate appears only in the text.
            issues.append(warning(QStringLiteral("素材範囲"),
                                  prefix + QStringLiteral("クリップ尺が素材の使用尺より1フレーム以上長くなっています。"),
                                  QStringLiteral("タイムライン %1 ms / 素材換算 %2 ms / 速度 %3x")
                                      .arg(clip.end_ms - clip.start_ms)
                                      .arg(entry.timeline_capacity_ms)
                                      .arg(QString::number(clip.playback_rate, 'f', 2))));
        }
    }
    if (is_visual(clip)) {
        const QString display = QStringLiteral("表示設定");
        const bool finite = std::isfinite(clip.x) && std::isfinite(clip.y) && std::isfinite(clip.width) &&
                            std::isfinite(clip.height) && std::isfinite(clip.opacity);
        // One finding replaces the size and opacity tests, whose comparisons mean nothing for NaN.
        if (!finite) {
            issues.append(error(display, prefix + QStringLiteral("位置・サイズ・不透明度に無効な数値があります。")));
        } else {
            if (clip.width <= 0 || clip.height <= 0)
                issues.append(error(display, prefix + QStringLiteral("表示サイズが0以下です。")));
            if (clip.opacity < 0.0 || clip.opacity > 1.0)
                issues.append(error(display, prefix + QStringLiteral("不透明度が範囲外です。"), number_text(clip.opacity)));
        }
        if (clip.perspective_enabled) {
            // The corners are fractions that must lie from 0 to 1. The condition is written as a
            // negated range so that NaN, for which both comparisons are false, counts as out of
            // range. An unusable quadrilateral is reported first and hides this test.
            const double corners[] = {clip.perspective_tl_x, clip.perspective_tl_y, clip.perspective_tr_x,
                                      clip.perspective_tr_y, clip.perspective_bl_x, clip.perspective_bl_y,
                                      clip.perspective_br_x, clip.perspective_br_y};
            if (!entry.perspective_quad_valid)
                issues.append(error(QStringLiteral("4点変形"), prefix + QStringLiteral("四隅が交差する、または面積が小さすぎます。")));
            else if (std::any_of(std::begin(corners), std::end(corners), [](double v) { return !(v >= 0.0 && v <= 1.0); }))
                issues.append(error(QStringLiteral("4点変形"), prefix + QStringLiteral("4点変形の座標が範囲外です。")));
        }
    }
    // Crop values are counted in source pixels, so only the kinds with a picture source are
    // tested.
    if (clip.kind == ClipKind::Base || clip.kind == ClipKind::Image || clip.kind == ClipKind::Video) {
        const QString crop = QStringLiteral("クロップ");
        if (clip.crop_left < 0 || clip.crop_right < 0 || clip.crop_top < 0 || clip.crop_bottom < 0)
            issues.append(error(crop, prefix + QStringLiteral("クロップ値に負の数があります。")));
        const auto [source_width, source_height] = entry.source_size;
        // At least two pixels must remain. For a source 100 px wide, 50 left and 48 right give 98,
        // which is below 99 and passes; 50 and 49 leave one pixel and fail. The height below
        // follows the same rule.
        if (clip.crop_left + clip.crop_right >= source_width - 1)
            issues.append(error(crop, prefix + QStringLiteral("左右クロップ後の幅が不足します。"),
                                QStringLiteral("素材幅 %1px / 左 %2px / 右 %3px").arg(source_width).arg(clip.crop_left).arg(clip.crop_right)));
        if (clip.crop_top + clip.crop_bottom >= source_height - 1)
            issues.append(error(crop, prefix + QStringLiteral("上下クロップ後の高さが不足します。"),
                                QStringLiteral("素材高 %1px / 上 %2px / 下 %3px").arg(source_height).arg(clip.crop_top).arg(clip.crop_bottom)));
    }
    check_keyframes(clip, prefix, issues);
    // Without probe information nothing is said about audio. Both findings are only warnings, so
    // an unavailable stream does not block the export.
    if (entry.track_audio_enabled && clip.audio_enabled && entry.probed) {
        // The stored stream index starts at 0 and the text counts from 1: index 2 in a source with
        // two streams fails the test and shows as 3 of 2.
        const qsizetype streams = entry.probed->audio_streams.size();
        if (!entry.probed->has_audio || streams == 0)
            issues.append(warning(QStringLiteral("音声"),
                                  prefix + QStringLiteral("現在の素材には音声がないため、クリップの音声設定を使用しません。")));
        else if (clip.selected_audio_stream < 0 || clip.selected_audio_stream >= streams)
            issues.append(warning(QStringLiteral("音声"),
                                  prefix + QStringLiteral("保存済みの音声トラックが見つからないため、利用可能な音声へ自動補正します。"),
                                  QStringLiteral("保存済み %1 / 現在の音声数 %2").arg(clip.selected_audio_stream + 1).arg(streams)));
    }
}

}  // namespace

// f_bavail counts the blocks open to ordinary users, not those reserved for the system, in units
// of f_frsize. Both are widened to 64 bits before multiplying, so 1000 blocks of 4096 bytes give
// 4096000.
FreeSpace read_free_space(const QString &folder) {
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0) return {std::nullopt, QString::fromLocal8Bit(std::strerror(errno))};
    return {std::int64_t(info.f_bavail) * std::int64_t(info.f_frsize), {}};
}

// An empty path is answered as missing without asking the system. stat() follows links, so a link
// to a folder counts as a folder and a dangling link as missing.
FolderState read_folder_state(const QString &folder) {
    struct stat info {};
    if (folder.isEmpty()) return {FolderState::Kind::Missing, {}};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0) {
        // Copied at once, because later calls may overwrite errno before its text is built.
        const int code = errno;
        if (code == ENOENT) return {FolderState::Kind::Missing, {}};
        return {FolderState::Kind::Error, QString::fromLocal8Bit(std::strerror(code))};
    }
    return {S_ISDIR(info.st_mode) ? FolderState::Kind::Folder : FolderState::Kind::Other, {}};
}

// The folder test comes first so that a path to a file or to nothing is refused without trying to
// create anything.
bool folder_is_writable(const QString &folder) {
    if (!QFileInfo(folder).isDir()) return false;
    // Permission bits do not tell about read-only mounts or ACLs: try it.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".velmora_write_probe_XXXXXX")));
    // QTemporaryFile removes the file when `probe` goes out of scope, so the test leaves nothing
    // behind.
    return probe.open();
}

// Negative times show as zero. Hours are padded to two digits but do not wrap at a day: 3723004 ms
// gives 01:02:03.004 and 100 hours gives 100:00:00.000.
QString preflight_time_text(std::int64_t ms) {
    const std::int64_t value = std::max<std::int64_t>(0, ms);
    return QStringLiteral("%1:%2:%3.%4")
        .arg(value / 3600000, 2, 10, QLatin1Char('0'))
        .arg((value / 60000) % 60, 2, 10, QLatin1Char('0'))
        .arg((value / 1000) % 60, 2, 10, QLatin1Char('0'))
        .arg(value % 1000, 3, 10, QLatin1Char('0'));
}

// Starts from a copy of the leading findings, so they stay in front. An empty result means that
// nothing was found.
QList<PreflightIssue> collect_export_preflight_issues(const PreflightContext &context) {
    QList<PreflightIssue> issues = context.leading;
    const QString tools = QStringLiteral("実行環境");
    if (context.ffmpeg_path.isEmpty() || !context.ffmpeg_exists)
        issues.append(error(tools, QStringLiteral("ffmpeg.exe が見つかりません。"),
                            context.ffmpeg_path.isEmpty() ? QStringLiteral("未設定") : context.ffmpeg_path));
    if (context.ffprobe_path.isEmpty() || !context.ffprobe_exists)
        issues.append(error(tools, QStringLiteral("ffprobe.exe が見つかりません。"),
                            context.ffprobe_path.isEmpty() ? QStringLiteral("未設定") : context.ffprobe_path));
    if (context.clip_count <= 0) issues.append(error(QStringLiteral("タイムライン"), QStringLiteral("書き出すクリップがありません。")));
    if (context.project_duration_ms <= 0) issues.append(error(QStringLiteral("タイムライン"), QStringLiteral("タイムラインの長さが0です。")));
    if (context.canvas_width < 2 || context.canvas_height < 2)
        issues.append(error(QStringLiteral("キャンバス"), QStringLiteral("キャンバスサイズが不正です。")));
    // A sorted copy, so the findings come in the same order however the list was filled.
    QStringList missing = context.missing_sources;
    missing.sort();
    for (const QString &path : missing)
        issues.append(error(QStringLiteral("素材"), QStringLiteral("プロジェクト読込時に見つからなかった素材があります。"), path));

    std::optional<std::int64_t> free_bytes;
    check_output_folder(context, issues, free_bytes);

    QSet<QString> checked_sources;
    QSet<QString> resolved_sources;
    // This pass has to finish before the jobs are checked, because any clip's source may clash
    // with any job's output. Entries without a state are skipped.
    for (const PreflightClip &clip : context.clips)
        if (clip.state) check_clip(context, clip, checked_sources, resolved_sources, issues);

    if (context.jobs.isEmpty()) issues.append(error(QStringLiteral("出力キュー"), QStringLiteral("出力キューが空です。")));
    // Only jobs with a sound range get here and count towards the size estimate. If none remain,
    // the encoder and space checks are skipped as well.
    QList<ExportQueueItem> valid_jobs;
    // The map iterates in key order, so `name_order` remembers which name came first and the
    // duplicate warnings follow the queue.
    std::map<QString, QList<int>> names;  // case-folded safe name -> job numbers
    QStringList name_order;
    for (qsizetype index = 0; index < context.jobs.size(); ++index) {
        const ExportQueueItem &job = context.jobs[index];
        const int number = int(index) + 1;
        const QString prefix = QStringLiteral("ジョブ%1: ").arg(number);
        // A job with a bad range gets no further checks. Its number is still used up, so the
        // numbers in the messages match the positions in the queue.
        if (job.start_ms < 0 || job.end_ms <= job.start_ms || job.end_ms > context.project_duration_ms) {
            issues.append(error(QStringLiteral("出力キュー"), prefix + QStringLiteral("書き出し範囲が不正です。"),
                                QStringLiteral("%1 ～ %2 / タイムライン %3")
                                    .arg(preflight_time_text(job.start_ms), preflight_time_text(job.end_ms),
                                         preflight_time_text(context.project_duration_ms))));
            continue;
        }
        valid_jobs.append(job);
        // Any difference between the typed name and the normalized one is announced. From here on
        // only the normalized name is used, so the path and duplicate checks see the corrected
        // name.
        const QString typed = final_path_component(job.filename);
        const QString safe = normalized_queue_filename(job.filename, number, context.naming);
        if (typed != safe)
            issues.append(warning(QStringLiteral("ファイル名"), prefix + QStringLiteral("出力ファイル名を自動補正します。"),
                                  tr_format(QStringLiteral("{0} → {1}"),
                                            typed.isEmpty() ? tr(QStringLiteral("空欄")) : typed, safe)));
        const QString output = QDir(context.output_folder).filePath(safe);
        const QFileInfo output_info(output);
        // An existing output is resolved through links, so a link that leads to a source is caught
        // too. canonicalFilePath() returns an empty string for a file that does not exist, hence
        // the plain path in that case.
        const QString resolved_output = output_info.exists() ? output_info.canonicalFilePath() : output;
        if (resolved_sources.contains(resolved_output))
            issues.append(error(QStringLiteral("ファイル名"), prefix + QStringLiteral("元素材と同じ場所・名前には書き出せません。"), output));
        // The length covers the folder and the name together, counted in UTF-16 units as QString
        // does.
        if (QDir::toNativeSeparators(output).size() >= PREFLIGHT_LONG_PATH_CHARS)
            issues.append(warning(QStringLiteral("ファイル名"), prefix + QStringLiteral("出力パスが長いため、Windowsで失敗する可能性があります。"), output));
        if (context.range_has_content && !context.range_has_content(job.start_ms, job.end_ms))
            issues.append(warning(QStringLiteral("出力キュー"), prefix + QStringLiteral("対象範囲に有効な映像・音声がありません。"),
                                  tr_format(QStringLiteral("{0} ～ {1}"), preflight_time_text(job.start_ms), preflight_time_text(job.end_ms))));
        // Folding the case makes Clip.mp4 and clip.mp4 one name, as they would collide on a file
        // system that ignores case.
        const QString folded = safe.toCaseFolded();
        // Must precede the next line, where operator[] creates the entry; afterwards the name
        // would never look new.
        if (!names.count(folded)) name_order.append(folded);
        names[folded].append(number);
    }
    // One warning per shared name, listing all jobs that use it, such as jobs 1 and 3 for
    // clip.mp4. The name is shown in its folded form.
    for (const QString &folded : name_order) {
        const QList<int> &numbers = names[folded];
        if (numbers.size() < 2) continue;
        QStringList texts;
        for (int number : numbers) texts.append(QString::number(number));
        issues.append(warning(QStringLiteral("ファイル名"), QStringLiteral("出力ファイル名が重複しています。連番を付けて自動調整します。"),
                              folded + QStringLiteral(": ジョブ ") + texts.join(QStringLiteral(", "))));
    }

    if (!valid_jobs.isEmpty()) {
        QString encoder_error;
        // Without a callback an empty string stands in, which counts as a usable encoder. Only an
        // empty optional is an error, and the estimate is then not attempted.
        const std::optional<QString> encoder =
            context.selected_encoder ? context.selected_encoder(&encoder_error) : std::optional<QString>(QString());
        if (!encoder) {
            issues.append(error(QStringLiteral("エンコーダー"), QStringLiteral("選択したエンコーダーを使用できません。"), encoder_error));
        } else if (free_bytes && context.estimate) {
            // The estimate callback may return nothing, and then no finding is made. Otherwise
            // free space below the minimum is an error, space from the minimum up to just below
            // the recommended amount is a warning, and more passes.
            if (const auto estimate = context.estimate(valid_jobs, *free_bytes)) {
                if (double(*free_bytes) < estimate->minimum_bytes)
                    issues.append(error(QStringLiteral("保存先"), QStringLiteral("推定出力と一時ファイルを保存できる空き容量がありません。"),
                                        estimate->detail));
                else if (double(*free_bytes) < estimate->recommended_bytes)
                    issues.append(warning(QStringLiteral("保存先"), QStringLiteral("書き出し中の安全余裕を含む空き容量が少ない可能性があります。"),
                                          estimate->detail));
            }
        }
    }
    return issues;
}

// The findings are stored untranslated and each piece is translated here, so the same list can be
// shown in another language.
QString preflight_detail_text(const QList<PreflightIssue> &issues) {
    QStringList blocks;
    for (const PreflightIssue &issue : issues) {
        QString block = tr(issue.is_error() ? QStringLiteral("[エラー]") : QStringLiteral("[注意]")) + u' ' +
                        tr(issue.category) + QStringLiteral(": ") + tr(issue.summary);
        if (!issue.detail.isEmpty()) block += QStringLiteral("\n    ") + tr(issue.detail);
        blocks.append(block);
    }
    return blocks.join(QStringLiteral("\n\n"));
}

std::optional<PreflightDialog> preflight_dialog(const QList<PreflightIssue> &issues) {
    if (issues.isEmpty()) return std::nullopt;
    // Whatever is not an error counts as a warning, so the two numbers add up to the length of the
    // list.
    const qsizetype errors = std::count_if(issues.begin(), issues.end(), [](const PreflightIssue &i) { return i.is_error(); });
    const qsizetype warnings = issues.size() - errors;
    PreflightDialog dialog;
    dialog.details = preflight_detail_text(issues);
    // A single error blocks the whole batch, however many warnings accompany it. The warnings are
    // then only counted in the text and listed in the details.
    dialog.blocking = errors > 0;
    if (dialog.blocking) {
        const QString informative =
            warnings > 0 ? tr(QStringLiteral("問題を修正してから、もう一度書き出してください。")) + u'\n' +
                               tr_count(QStringLiteral("注意事項も {0}件あります。詳細は下のボタンから確認できます。"), warnings, warnings)
                         : tr(QStringLiteral("問題を修正してから、もう一度書き出してください。詳細は下のボタンから確認できます。"));
        dialog.icon = QMessageBox::Critical;
        dialog.text = tr_count(QStringLiteral("書き出しを開始できない問題が {0}件見つかりました。"), errors, errors) + u'\n' + informative;
        dialog.buttons = QMessageBox::Ok;
        dialog.default_button = QMessageBox::Ok;
    } else {
        dialog.icon = QMessageBox::Warning;
        dialog.text = tr_count(QStringLiteral("書き出し前の注意事項が {0}件あります。"), warnings, warnings) + u'\n' +
                      tr(QStringLiteral("内容を確認したうえで、そのまま書き出しますか？"));
        dialog.buttons = QMessageBox::Yes | QMessageBox::No;
        dialog.default_button = QMessageBox::No;
    }
    return dialog;
}

// One chunked job applies the doubled factor to the whole batch. The scratch space is added as it
// is, without a margin: an estimate of 100 with a sidecar of 10 gives 210 and 225 when chunked,
// otherwise 112 and 125.
std::pair<double, double> preflight_space_bounds(double estimated_bytes, double sidecar_bytes, bool any_chunked) {
    if (any_chunked) return {estimated_bytes * 2.0 + sidecar_bytes, estimated_bytes * 2.15 + sidecar_bytes};
    return {estimated_bytes * 1.02 + sidecar_bytes, estimated_bytes * 1.15 + sidecar_bytes};
}

// An error rather than a warning, so the export waits until the sources have been read again.
std::optional<PreflightIssue> changed_sources_issue(const QStringList &changed_paths) {
    if (changed_paths.isEmpty()) return std::nullopt;
    return error(QStringLiteral("素材"), QStringLiteral("変更された素材を読み込み直しています。完了後にもう一度書き出してください。"),
                 changed_paths.join(u'\n'));
}

std::optional<PreflightIssue> pending_restore_probe_preflight_issue(const QStringList &pending_names) {
    if (pending_names.isEmpty()) return std::nullopt;
    return error(QStringLiteral("素材"), QStringLiteral("素材情報を確認中です。解析完了後にもう一度書き出してください。"),
                 pending_names.join(u'\n'));
}

// Unlike the two functions above, this one returns a finding even for empty input, so it is to be
// called only once the plan has failed. An audit error of blanks only adds no line.
PreflightIssue engine_plan_issue(const QString &restricted_uses_detail, const QString &audit_error) {
    QStringList lines;
    if (!restricted_uses_detail.isEmpty()) lines << restricted_uses_detail;
    if (!audit_error.trimmed().isEmpty()) lines << audit_error.trimmed();
    return error(QStringLiteral("FFmpegエンジン"), QStringLiteral("必要なLGPL／GPL書き出しエンジンを選択できません。"),
                 lines.join(u'\n'));
}

namespace {
// Divides by 2^30, so 1610612736 bytes show as 1.5.
QString gib_text(double bytes) { return QString::number(bytes / 1073741824.0, 'f', 1); }
}  // namespace

// The detail is returned already translated, with the numbers filled in. An empty job list leaves
// the estimate at 0, so only the scratch space counts.
PreflightContext::SpaceEstimate preflight_space_estimate(const SpaceEstimateInput &input, std::int64_t free_bytes) {
    const ExportProfile &profile = input.profile ? *input.profile : export_profile(STANDARD_MP4);
    double estimated = 0;
    bool any_chunked = false;
    // Each size is converted before adding, so a long queue cannot overflow a 64-bit integer. A
    // single chunked job sets the flag for all.
    for (const auto &[length_ms, chunked] : input.jobs) {
        estimated += double(estimated_output_bytes(profile, length_ms, input.width, input.height, input.fps,
                                                   input.encoder_choice_key, input.video_kbps, input.audio_kbps));
        any_chunked = any_chunked || chunked;
    }
    const auto [minimum, recommended] = preflight_space_bounds(estimated, input.sidecar_bytes, any_chunked);
    const QString audio = input.sidecar_bytes > 0
                              ? tr_format(QStringLiteral("音声一時領域: {0} GB / "), gib_text(input.sidecar_bytes))
                              : QString();
    // The text names the recommended amount, not the minimum, even when the finding is about
    // falling below the minimum.
    const QString detail = tr_format(QStringLiteral("形式: {0} / 推定出力: {1} GB / {2}推奨空き: {3} GB / 現在の空き: {4} GB"),
                                     tr(profile.ui_label()), gib_text(estimated), audio, gib_text(recommended),
                                     gib_text(double(free_bytes)));
    return {minimum, recommended, detail};
}

// The whole first word must be a number: "256 kbps" gives 256, while "256k" and an empty item fall
// back to 192. A parsed 0 is returned as it is.
std::int64_t audio_kbps_of(const QString &audio_bitrate_item) {
    bool ok = false;
    const std::int64_t value = audio_bitrate_item.trimmed().section(u' ', 0, 0).toLongLong(&ok);
    return ok ? value : 192;
}

}  // namespace velmora
