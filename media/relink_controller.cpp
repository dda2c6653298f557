/*
 * Replaces the files behind offline clips, either one source at a time by hand or many at once
 * from a folder search. The manual path probes the chosen file in a worker and compares it with
 * what is known of the old one; the search path matches sources by worker. Both end in
 * request_source_relinks, which waits for preview players to retire, and then in
 * apply_source_relinks, which writes the clips and refreshes what depends on them. File identities
 * are taken early and compared again at each later stage, so a file that changes in between is
 * dropped or probed again. Contexts, worker pointers and the queue's import generation decide
 * whether a late signal still counts.
 */
#include "media/relink_controller.h"

#include "core/clock.h"
#include "i18n/localization.h"
#include "media/media.h"
#include "media/offline_search_worker.h"
#include "media/source_identity.h"
#include "media/source_metadata.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace velmora::media {

namespace {

const QString RELINK_TITLE = QStringLiteral("素材の再リンク");
const QString SEARCH_TITLE = QStringLiteral("オフライン素材を検索");

// The kinds whose facts come from a media probe. Clips of other kinds, images among them, are
// relinked without a cached probe result and without a restore probe afterwards.
bool probed_kind(ClipKind kind) {
    return kind == ClipKind::Base || kind == ClipKind::Video || kind == ClipKind::Audio;
}

QString absolute_file(const QString &path) { return QFileInfo(path).absoluteFilePath(); }

// The folder of a path, or empty when it has none worth starting in.
QString folder_of(const std::optional<QString> &path) {
    if (!path || path->isEmpty()) return {};
    return QFileInfo(*path).absolutePath();
}

// A null worker counts as interrupted: the handlers receive their worker from a QPointer, which
// turns null once the thread object is deleted.
bool worker_interrupted(QThread *worker) { return !worker || worker->isInterruptionRequested(); }

// The clips grouped by reference id, in clip order.
OrderedMap<QString, QList<RelinkClip>> group_clips(const QList<RelinkClip> &clips) {
    // Clips without a reference id join no group, so a lookup by an empty id finds nothing here.
    // Three clips with ids a, b, a give the group a with the first and third clip, then the group
    // b with the second.
    OrderedMap<QString, QList<RelinkClip>> groups;
    for (const RelinkClip &clip : clips) {
        const QString &id = clip.state.source_reference_id;
        if (id.isEmpty()) continue;
        if (auto *group = groups.find(id)) {
            group->append(clip);
        } else {
            groups.insert(id, {clip});
        }
    }
    return groups;
}

// One file replaces the source of the whole group, so its suffix must suit the kind of each clip
// in it: a group holding a video and an audio clip accepts only suffixes that both kinds take. An
// empty group would pass, which is why the caller tests for that first.
bool suffix_fits_group(const QString &path, const QList<RelinkClip> &group) {
    const QString suffix = path_suffix(path);
    return std::all_of(group.begin(), group.end(),
                       [&](const RelinkClip &clip) { return compatible_extensions(clip.state.kind).contains(suffix); });
}

// Reads an integer field leniently: a value that is no object, an absent key and a number stored
// as a fraction all give 0, which the callers treat as unknown.
std::int64_t json_int(const Json &object, const char *key) {
    if (!object.is_object() || !object.contains(key)) return 0;
    const Json &value = object.at(key);
    return value.is_number_integer() ? value.get<std::int64_t>() : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Plain rules
// ---------------------------------------------------------------------------

QString source_dialog_filter(ClipKind kind) {
    // Audio clips are also offered video containers, since a sound track can be read from them.
    // The filter is a convenience and no check: its last entry shows all files, so the caller
    // tests the chosen suffix itself. Kinds other than image and audio get the video list.
    if (kind == ClipKind::Image) return QStringLiteral("画像 (*.png *.jpg *.jpeg *.webp *.bmp);;すべてのファイル (*)");
    if (kind == ClipKind::Audio)
        return QStringLiteral("音声・動画 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma *.mp4 *.mov *.m4v "
                              "*.mkv *.avi *.webm);;すべてのファイル (*)");
    return QStringLiteral("動画 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;すべてのファイル (*)");
}

// Uses the same four keys as manual_relink_previous_metadata, so that the old source and the
// candidate can be compared key by key. Negative numbers become 0.
Json relink_metadata_from_info(const VideoInfo &info) {
    return Json{{"duration_ms", std::max<std::int64_t>(0, info.duration_ms)},
                {"width", std::max<std::int64_t>(0, info.width)},
                {"height", std::max<std::int64_t>(0, info.height)},
                {"audio_stream_count", qint64(info.audio_streams.size())}};
}

// Tells real probe facts from those made up from the clip's own state, by building the made-up
// ones again and comparing. Facts that match in every compared field say nothing about the old
// file. A clip without info, or of a kind that is not probed, also counts as a placeholder, so a
// false answer guarantees that clip.info has a value.
bool relink_info_is_placeholder(const RelinkClip &clip, std::pair<int, int> sequence_rate) {
    if (!clip.info || !probed_kind(clip.state.kind)) return true;
    const VideoInfo &real = *clip.info;
    const VideoInfo synthetic =
        placeholder_media_info(clip.state, source_kind_for(clip.state.kind), sequence_rate.first, sequence_rate.second);
    // The rate is compared with a tolerance of 0.001: 29.97 and 30000/1001 differ by about 0.00003
    // and count as equal, while 29.97 and 30 do not. The stream counts must match here because the
    // loop below indexes both lists with the same i.
    if (real.duration_ms != synthetic.duration_ms || real.width != synthetic.width ||
        real.height != synthetic.height || std::fabs(real.fps - synthetic.fps) > 0.001 ||
        real.audio_streams.size() != synthetic.audio_streams.size())
        return false;
    for (qsizetype i = 0; i < real.audio_streams.size(); ++i) {
        const AudioStreamInfo &a = real.audio_streams.at(i);
        const AudioStreamInfo &b = synthetic.audio_streams.at(i);
        // A codec, channel count, sample rate, language or title is something only a probe would
        // have filled in, so one such value is enough to call the info real.
        if (!a.codec.isEmpty() || a.channels != 0 || a.sample_rate != 0 || !a.language.isEmpty() ||
            !a.title.isEmpty() || a.ordinal != b.ordinal || a.stream_index != b.stream_index ||
            a.duration_ms != b.duration_ms)
            return false;
    }
    return true;
}

Json manual_relink_previous_metadata(const QList<RelinkClip> &clips, bool reference_source,
                                     const Json &saved_reference_metadata, std::pair<int, int> sequence_rate) {
    // Gathers what is known of the old source from three places, the later ones filling gaps or
    // overriding: the clips' saved durations, the first real probe info, and the saved reference
    // metadata. A fact that none of them knows stays absent from the object instead of being
    // written as 0.
    Json expected = Json::object();
    // The prevailing duration, trusted only when every clip agrees with it
    // within the warning threshold: split clips of one source share it.
    QList<std::int64_t> durations;
    for (const RelinkClip &clip : clips)
        if (clip.state.source_duration_ms > 0) durations << clip.state.source_duration_ms;
    bool duration_chosen = false;
    if (!durations.isEmpty()) {
        std::int64_t best = durations.first();
        qsizetype best_count = 0;
        // Picks the most frequent duration. The strict comparison keeps the earlier value on a
        // tie: 5000, 5010, 5010 gives 5010, while 5000, 5010 gives 5000.
        for (std::int64_t value : durations) {
            const qsizetype count = durations.count(value);
            if (count > best_count) {
                best = value;
                best_count = count;
            }
        }
        // Agreement is judged by the same warning rule that later judges the candidate. When one
        // clip falls outside it, no duration is taken from the clips and the probe info below may
        // supply one.
        const bool agree = std::all_of(durations.begin(), durations.end(), [&](std::int64_t value) {
            return manual_relink_metadata_warnings(Json{{"duration_ms", best}}, Json{{"duration_ms", value}})
                .isEmpty();
        });
        if (agree) {
            expected["duration_ms"] = best;
            duration_chosen = true;
        }
    }
    // The first clip with real info speaks for the whole group, and the loop stops there. Width
    // and height go in only as a pair of positive values, so an audio source sets no picture size.
    for (const RelinkClip &clip : clips) {
        if (relink_info_is_placeholder(clip, sequence_rate)) continue;
        const VideoInfo &info = *clip.info;
        if (info.width > 0 && info.height > 0) {
            expected["width"] = info.width;
            expected["height"] = info.height;
        }
        expected["audio_stream_count"] = qint64(info.audio_streams.size());
        if (!duration_chosen) expected["duration_ms"] = std::max<std::int64_t>(0, info.duration_ms);
        break;
    }
    // For the sequence's reference source the saved metadata wins over what the clips told. A
    // saved 0 for duration or size means unknown and replaces nothing: with 1920 from a clip and 0
    // saved, 1920 stays.
    if (reference_source && saved_reference_metadata.is_object()) {
        for (const char *key : {"duration_ms", "width", "height"}) {
            const std::int64_t value = json_int(saved_reference_metadata, key);
            if (value > 0) expected[key] = value;
        }
        // The stream count is taken even when it is 0, unlike the sizes above, because having no
        // sound is a fact about the old file worth comparing.
        if (saved_reference_metadata.contains("audio_stream_count") &&
            saved_reference_metadata.at("audio_stream_count").is_number_integer())
            expected["audio_stream_count"] =
                std::max<std::int64_t>(0, saved_reference_metadata.at("audio_stream_count").get<std::int64_t>());
    }
    return expected;
}

// Inserts from the right so that earlier positions stay valid. 1234567 has seven digits: a comma
// goes in at 4, giving 1234,567, then at 1, giving 1,234,567. The sign is taken off first and put
// back last, so -123456 becomes -123,456 with no comma after the minus.
QString comma_grouped(qint64 value) {
    QString digits = QString::number(value < 0 ? -value : value);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, u',');
    return value < 0 ? u'-' + digits : digits;
}

// The source and clip counts are those actually applied, passed in by the caller, not the report's
// own matched number. The second part appears as soon as one of its three counts is not 0, and
// then shows all three.
QString relink_report_text(int sources, int clips, const RelinkReport &report) {
    QString text = report.automatic
                       ? velmora::tr_format(QStringLiteral("ファイルが見つかったため、{0}素材（{1}クリップ）を再リンクしました。"),
                                            sources, clips)
                       : velmora::tr_format(QStringLiteral("{0}素材（{1}クリップ）を再リンクしました。"), sources, clips);
    if (report.ambiguous || report.unresolved || report.scanned)
        text += velmora::tr_format(QStringLiteral("\n\n候補競合: {0}素材\n未解決: {1}素材\n確認ファイル数: {2}"),
                                   report.ambiguous, report.unresolved, comma_grouped(report.scanned));
    return text;
}

// ---------------------------------------------------------------------------
// The controller
// ---------------------------------------------------------------------------

RelinkController::RelinkController(RelinkHost &host, HostServices &services, RelinkPrompts &prompts,
                                   MediaImportQueue &queue, QObject *parent)
    : QObject(parent),
      host_(host),
      services_(services),
      prompts_(&prompts),
      queue_(queue),
      schedule_([this](int delay_ms, std::function<void()> step) { QTimer::singleShot(delay_ms, this, std::move(step)); }),
      now_(monotonic_seconds),
      start_worker_([](QThread *worker) { worker->start(); }) {
    // The search worker's result reaches this object from another thread, and Qt can queue such an
    // argument only when its type is registered.
    qRegisterMetaType<OfflineSearchResult>();
    connect(&queue_, &MediaImportQueue::media_work_cancelled, this, &RelinkController::cancel_media_work);
}

RelinkController::~RelinkController() {
    // No thread outlives the controller that made it.
    for (QThread *worker : {manual_probe_worker(), search_worker()}) {
        if (!worker) continue;
        // The workers are children of this object, and destroying a QThread that still runs aborts
        // the program. The interruption is asked for first so that the blocking wait ends as soon
        // as the worker notices it.
        worker->requestInterruption();
        worker->wait();
    }
}

// ---- Manual relink ---------------------------------------------------------

void RelinkController::relink_selected_offline_source() {
    // Leads from the selected clip to a probe of the chosen file. The selection is read once and
    // looked up twice, before and after the missing files are searched for again.
    const std::optional<QString> selected = host_.selected_clip_id();
    auto find = [&](const QList<RelinkClip> &clips) -> std::optional<RelinkClip> {
        if (!selected) return std::nullopt;
        for (const RelinkClip &clip : clips)
            if (clip.state.layer_id == *selected) return clip;
        return std::nullopt;
    };
    std::optional<RelinkClip> clip = find(host_.relink_clips());
    if (!clip || !is_media_clip_kind(clip->state.kind)) {
        prompts_->message(MessageLevel::Information, RELINK_TITLE,
                         QStringLiteral("オフラインの動画・画像・音声クリップを選択してください。"));
        return;
    }
    // The offline flag may be out of date, so the missing files are looked for again and the clips
    // read afresh. The first copy of the clip is replaced by the new one, and a clip that is
    // online by now ends the command.
    host_.find_missing_sources();
    const QList<RelinkClip> clips = host_.relink_clips();
    clip = find(clips);
    if (!clip || !clip->offline) {
        prompts_->message(MessageLevel::Information, RELINK_TITLE, QStringLiteral("選択した素材は現在オンラインです。"));
        return;
    }
    const QString id = clip->state.source_reference_id;
    const ClipKind kind = clip->state.kind;
    const std::optional<QString> chosen = prompts_->choose_file(
        QStringLiteral("オフライン素材を再リンク"), folder_of(clip->state.path), velmora::tr(source_dialog_filter(kind)));
    if (!chosen || chosen->isEmpty()) return;
    const QString candidate = absolute_file(*chosen);
    // The dialog lets the user pick a file of any type, so the suffix is checked here before a
    // probe is spent on it.
    if (!compatible_extensions(kind).contains(path_suffix(candidate))) {
        prompts_->message(MessageLevel::Warning, RELINK_TITLE, QStringLiteral("選択したクリップ種別と互換性のないファイルです。"));
        return;
    }
    QList<RelinkClip> group;
    // The test for an empty id keeps clips that merely lack a reference from being taken for one
    // source. In that case the selected clip stands alone in the group, which is therefore never
    // empty.
    for (const RelinkClip &other : clips)
        if (!id.isEmpty() && other.state.source_reference_id == id) group << other;
    if (group.isEmpty()) group << *clip;
    const Json expected = manual_relink_previous_metadata(
        group, !id.isEmpty() && id == queue_.references.reference_source_id,
        saved_reference_media_metadata(queue_.references.saved_reference_media), host_.sequence_rate());
    start_manual_relink_probe(id, candidate, kind, expected);
}

void RelinkController::start_manual_relink_probe(const QString &reference_id, const QString &candidate,
                                                 ClipKind kind, const Json &expected) {
    // One manual probe runs at a time, and the worker pointer is what marks it as running. It is
    // cleared in on_manual_probe_finished, so a start during the last moments of an interrupted
    // worker is still refused.
    if (manual_probe_worker()) {
        prompts_->message(MessageLevel::Information, RELINK_TITLE, QStringLiteral("現在、別の再リンク候補を確認中です。"));
        return;
    }
    const std::optional<QString> ffprobe = host_.ffprobe_path();
    // Without ffprobe, or for an image, there is nothing to compare, so the relink is requested at
    // once and no metadata warning is shown. No expected identity is passed either;
    // request_source_relinks then takes the file's identity itself.
    if (!ffprobe || ffprobe->isEmpty() || kind == ClipKind::Image) {
        OrderedMap<QString, QString> relinks;
        relinks.insert(reference_id, candidate);
        request_source_relinks(relinks, RELINK_LABEL, RelinkReport::manual());
        return;
    }
    ProbeContext context;
    // The token ties signals to this probe, and the generation ties them to the media work that
    // was current when it began. The identity is taken before the worker starts, so a change of
    // the file during the probe shows up when it is compared.
    context.token = QUuid::createUuid().toString(QUuid::Id128);
    context.generation = queue_.import_generation();
    context.reference_id = reference_id;
    context.candidate = candidate;
    context.kind = kind;
    context.probe_kind = source_kind_for(kind);
    context.expected = expected;
    context.identity = queue_.fresh_reference_probe_identity(candidate);

    auto *worker = new MediaProbeWorker(*ffprobe, candidate, context.probe_kind, context.token, this);
    // The callbacks below can run after the worker has been deleted. They hold a QPointer, which
    // then reads as null, instead of the raw pointer.
    const QPointer<QThread> guarded(worker);
    prompts_->open_progress(RelinkProgress::ManualProbe, QStringLiteral("再リンク候補を確認"),
                           QStringLiteral("候補ファイルの素材情報を確認しています…"), QStringLiteral("キャンセル"),
                           [this, guarded] {
                               // The cancelled flag is set only while the context still belongs to
                               // this worker, so a late press cannot cancel the probe that
                               // followed. The flag makes probe_signal_current reject a result
                               // that was already on its way.
                               if (!guarded) return;
                               guarded->requestInterruption();
                               if (probe_context_ && guarded == probe_worker_) probe_context_->cancelled = true;
                           });
    // The pointers and the context are in place before the worker starts, because
    // probe_signal_current compares each signal against them.
    probe_worker_ = worker;
    queue_.relinks.manual_relink_probe_worker = worker;
    probe_context_ = context;
    host_.worker_started(worker, QStringLiteral("manual-relink-probe"),
                         QStringLiteral("kind=") + context.probe_kind + QStringLiteral(" path=") +
                             path_file_name(candidate));
    connect(worker, &MediaProbeWorker::succeeded, this,
            [this, guarded](const QString &token, const QString &, const VideoInfo &info) {
                on_manual_probe_succeeded(guarded.data(), token, info);
            });
    connect(worker, &MediaProbeWorker::failed, this,
            [this, guarded](const QString &token, const QString &, const QString &message) {
                on_manual_probe_failed(guarded.data(), token, message);
            });
    connect(worker, &MediaProbeWorker::waiting, this,
            [this, guarded](const QString &notice) { queue_.on_probe_waiting(guarded.data(), notice); });
    connect(worker, &QThread::finished, this, [this, guarded] { on_manual_probe_finished(guarded.data()); });
    // Started last, after all connections are made, so that even a probe that ends at once is
    // heard.
    start_worker_(worker);
}

// A result counts only for the running, uncancelled probe of the current generation, and not
// during shutdown. Signals from a worker arrive through the event loop, so any of these may have
// changed between sending and arrival.
bool RelinkController::probe_signal_current(QThread *worker, const QString &token) {
    return probe_context_ && !probe_context_->cancelled && probe_context_->token == token &&
           probe_context_->generation == queue_.import_generation() && !services_.shutdown_in_progress() && worker &&
           worker == manual_probe_worker() && !worker_interrupted(worker);
}

// An identity whose first part is empty never counts as current, even against an equally empty
// one: two failed readings must not pass for an unchanged file.
bool RelinkController::identity_is_current(const ProbeContext &context) {
    if (std::get<0>(context.identity).isEmpty()) return false;
    return queue_.fresh_reference_probe_identity(context.candidate) == context.identity;
}

void RelinkController::on_manual_probe_succeeded(QThread *worker, const QString &token, const VideoInfo &info) {
    if (!probe_signal_current(worker, token)) return;
    // A copy: the worker's end may clear the member while a box is open.
    const ProbeContext context = *probe_context_;
    // Checked before the result is remembered, so that facts read from an earlier state of the
    // file are not stored for the present one.
    if (!identity_is_current(context)) {
        restart_changed_probe();
        return;
    }
    close_probe_dialog();
    // Remembered before the user is asked, so the facts are kept even when the relink is declined.
    // When it goes ahead, apply_source_relinks looks for them with cached_probe_only.
    queue_.remember_probe_result(context.candidate, context.probe_kind, info);
    const QStringList warnings = manual_relink_metadata_warnings(context.expected, relink_metadata_from_info(info));
    services_.append_performance_log(QStringLiteral("manual-relink-metadata-check path=") +
                                 path_file_name(context.candidate) + QStringLiteral(" warnings=") +
                                 QString::number(warnings.size()));
    if (!confirm_warnings(context.candidate, warnings)) {
        services_.show_status(QStringLiteral("素材の再リンクをキャンセルしました。"), 5000);
        return;
    }
    // The confirmation may have stayed open for a long time, so the file is compared once more.
    // While this probe's context still exists, its finish handler does the restart; a context with
    // another token, or none, means that handler has already run or been overtaken.
    if (!identity_is_current(context)) {
        if (probe_context_ && probe_context_->token == context.token) {
            restart_changed_probe();
        } else {
            // The worker ended while the box was open: probe the new state now.
            services_.show_status(QStringLiteral("候補ファイルの内容が確認中に変わったため、最新の状態をもう一度確認します。"), 6000);
            // Deferred so that this handler returns first. The new probe takes a new identity of
            // the candidate but keeps the same expected metadata, since the old source has not
            // changed.
            later(0, [this, context] {
                start_manual_relink_probe(context.reference_id, context.candidate, context.kind, context.expected);
            });
        }
        return;
    }
    request_manual(context);
}

// A failed probe does not rule the file out: after the same checks as a success, the user may
// relink without the metadata comparison. The identity is compared before and after the question,
// as the box can stay open while the file changes.
void RelinkController::on_manual_probe_failed(QThread *worker, const QString &token, const QString &message) {
    if (!probe_signal_current(worker, token)) return;
    const ProbeContext context = *probe_context_;
    if (!identity_is_current(context)) {
        restart_changed_probe();
        return;
    }
    close_probe_dialog();
    const QString text = velmora::tr(QStringLiteral("候補ファイルの尺・解像度・音声構成を確認できませんでした。")) + u'\n' +
                         velmora::tr(message) + QStringLiteral("\n\n") +
                         velmora::tr(QStringLiteral("検査なしでこのファイルへ再リンクしますか？"));
    if (!prompts_->ask_yes_cancel(QStringLiteral("再リンク候補を確認できませんでした"), text)) return;
    if (!identity_is_current(context)) {
        if (probe_context_ && probe_context_->token == context.token) {
            restart_changed_probe();
        } else {
            services_.show_status(QStringLiteral("候補ファイルの内容が確認中に変わったため、最新の状態をもう一度確認します。"), 6000);
            later(0, [this, context] {
                start_manual_relink_probe(context.reference_id, context.candidate, context.kind, context.expected);
            });
        }
        return;
    }
    request_manual(context);
}

void RelinkController::request_manual(const ProbeContext &context) {
    // The user has named this very file, so an earlier decision to treat it as offline no longer
    // holds. The context's identity travels along, and both request_source_relinks and
    // apply_source_relinks compare the file with it.
    queue_.references.forced_offline_paths.remove(queue_.canonical_media_path(context.candidate));
    OrderedMap<QString, QString> relinks;
    relinks.insert(context.reference_id, context.candidate);
    OrderedMap<QString, MediaIdentity> expected;
    expected.insert(context.reference_id, context.identity);
    request_source_relinks(relinks, RELINK_LABEL, RelinkReport::manual(), expected);
}

void RelinkController::restart_changed_probe() {
    // Only marks the wish to restart. The worker is still registered at this point and would make
    // start_manual_relink_probe refuse, so on_manual_probe_finished starts the new probe once the
    // pointer is cleared.
    if (probe_context_) probe_context_->restart_requested = true;
    close_probe_dialog();
    services_.show_status(QStringLiteral("候補ファイルの内容が確認中に変わったため、最新の状態をもう一度確認します。"), 6000);
}

void RelinkController::close_probe_dialog() { prompts_->close_progress(RelinkProgress::ManualProbe); }

bool RelinkController::confirm_warnings(const QString &candidate, const QStringList &warnings) {
    // Without warnings the relink goes ahead with no box shown. Otherwise each warning is
    // translated on its own and takes one line of the details.
    if (warnings.isEmpty()) return true;
    const QString informative = velmora::tr(QStringLiteral("別の素材を選択している可能性があります。")) + u'\n' +
                                path_file_name(candidate) + QStringLiteral("\n\n") +
                                velmora::tr(QStringLiteral("内容を確認し、このファイルで再リンクする場合だけ続行してください。"));
    QStringList details;
    for (const QString &warning : warnings) details << velmora::tr(warning);
    return prompts_->confirm_warnings(QStringLiteral("再リンク候補の確認"),
                                     QStringLiteral("旧素材と候補ファイルの情報が大きく異なります。"), informative,
                                     details.join(u'\n'), QStringLiteral("このファイルで再リンク"),
                                     QStringLiteral("キャンセル"));
}

void RelinkController::on_manual_probe_finished(QThread *worker) {
    // Runs at the end of each manual probe, whether it succeeded, failed or was interrupted, and
    // is the place where the probe's state is released.
    if (!worker) return;
    host_.worker_finished(worker);
    std::optional<ProbeContext> restart;
    if (worker == manual_probe_worker()) {
        // The context is copied out before it is reset below. A probe stopped by cancel_media_work
        // has no context left and a changed generation fails the test, so neither is restarted.
        if (probe_context_ && probe_context_->restart_requested &&
            probe_context_->generation == queue_.import_generation() && !services_.shutdown_in_progress())
            restart = probe_context_;
        probe_worker_ = nullptr;
        queue_.relinks.manual_relink_probe_worker = nullptr;
        probe_context_.reset();
        close_probe_dialog();
    }
    // Deleted through the event loop because this runs in answer to the thread's own finished
    // signal. The restart is deferred as well and finds the worker pointer already cleared.
    worker->deleteLater();
    if (restart) {
        later(0, [this, kept = *restart] {
            start_manual_relink_probe(kept.reference_id, kept.candidate, kept.kind, kept.expected);
        });
    }
}

void RelinkController::set_manual_probe_wait_text(const QString &text) {
    if (manual_probe_worker()) prompts_->set_progress_text(RelinkProgress::ManualProbe, velmora::tr(text));
}

// ---- Application -----------------------------------------------------------

void RelinkController::request_source_relinks(const OrderedMap<QString, QString> &relinks, const QString &label,
                                              const RelinkReport &report,
                                              const OrderedMap<QString, MediaIdentity> &expected) {
    // Checks the requested pairs, then either applies them at once or parks them until the preview
    // players of the affected clips are gone. A parked request blocks further ones, so two relinks
    // never overlap.
    if (services_.shutdown_in_progress() || pending_) {
        services_.show_status(QStringLiteral("別の素材再リンク処理が完了するまでお待ちください。"), 5000);
        return;
    }
    const auto groups = group_clips(host_.relink_clips());
    OrderedMap<QString, QString> accepted;
    OrderedMap<QString, MediaIdentity> identities;
    QStringList targets;
    relinks.for_each([&](const QString &id, const QString &path) {
        const QList<RelinkClip> *group = groups.find(id);
        if (!group || group->isEmpty()) return;
        const QString candidate = normalized_absolute_path(path);
        // A pair is dropped without a message when its id has no clips, its file is gone, its
        // suffix does not suit the group or its identity differs from the expected one. The rest
        // go on, and the warning below appears only when none is left.
        if (!source_path_is_file(candidate) || !suffix_fits_group(candidate, *group)) return;
        const MediaIdentity identity = queue_.fresh_reference_probe_identity(candidate);
        if (const MediaIdentity *wanted = expected.find(id); wanted && *wanted != identity) return;
        accepted.insert(id, candidate);
        // The identity seen now goes along even when the caller expected none, so
        // apply_source_relinks can notice a change made while players were retiring.
        identities.insert(id, identity);
        for (const RelinkClip &clip : *group) targets << clip.state.layer_id;
    });
    if (accepted.isEmpty()) {
        prompts_->message(MessageLevel::Warning, RELINK_TITLE, QStringLiteral("適用できる再リンク候補がありません。"));
        return;
    }
    host_.pause_playback();
    const QSet<QString> target_set(targets.begin(), targets.end());
    QStringList native;
    for (const RelinkClip &clip : host_.relink_clips())
        if (target_set.contains(clip.state.layer_id) && clip.native_media) native << clip.state.layer_id;
    // With no native player on the affected clips there is nothing to wait for, and the relink is
    // applied within this call.
    if (native.isEmpty()) {
        apply_source_relinks(accepted, label, report, identities);
        return;
    }
    // Parked before the players are told to retire, so the request is already in place when they
    // go. The deadline is an absolute time on the same clock that the poll reads.
    pending_ = PendingRelink{accepted, identities, label, report, native, now_() + RELINK_RETIRE_DEADLINE_S};
    host_.retire_players(native);
    services_.show_status(QStringLiteral("既存のプレビューPlayerを安全に退役させてから再リンクします…"));
    later(RELINK_POLL_MS, [this] { poll_pending_source_relinks(); });
}

void RelinkController::poll_pending_source_relinks() {
    // Repeats itself through later until the players are gone or the time is up. An empty pending_
    // means cancel_media_work withdrew the request, and the chain of polls ends here.
    if (!pending_) return;
    if (services_.shutdown_in_progress()) {
        pending_.reset();
        return;
    }
    const QSet<QString> waiting_for(pending_->layer_ids.begin(), pending_->layer_ids.end());
    bool waiting = false;
    // A clip holds up the relink while it has a player or one is still retiring. Clips that have
    // left the window in the meantime are not in this list and hold up nothing.
    for (const RelinkClip &clip : host_.relink_clips())
        if (waiting_for.contains(clip.state.layer_id) && (clip.native_media || clip.retiring)) waiting = true;
    if (waiting && now_() <= pending_->deadline) {
        later(RELINK_POLL_MS, [this] { poll_pending_source_relinks(); });
        return;
    }
    // Taken out and cleared before a box is shown or the relink applied, so that a request made
    // from then on is not turned away by one that is already settled. Players that are gone by
    // this poll lead to the relink even when the deadline has passed.
    const PendingRelink pending = std::move(*pending_);
    pending_.reset();
    if (waiting) {
        prompts_->message(MessageLevel::Warning, RELINK_TITLE,
                         QStringLiteral("プレビューPlayerの安全な退役が時間内に完了しなかったため、再リンクを中止しました。"));
        return;
    }
    apply_source_relinks(pending.relinks, pending.label.isEmpty() ? RELINK_LABEL : pending.label, pending.report,
                         pending.identities);
}

void RelinkController::apply_source_relinks(const OrderedMap<QString, QString> &relinks, const QString &label,
                                            const std::optional<RelinkReport> &report,
                                            const OrderedMap<QString, MediaIdentity> &expected) {
    // Compares the identities a last time, collects all clip writes, hands them over in one call
    // and then refreshes the manifest, the missing files, probes, thumbnails, proxies and
    // waveforms. Nothing is written before the checks have left at least one source.
    if (services_.shutdown_in_progress()) return;
    OrderedMap<QString, QString> checked;
    int dropped = 0;
    relinks.for_each([&](const QString &id, const QString &path) {
        const MediaIdentity *wanted = expected.find(id);
        // An id without an expected identity passes unchecked. With three candidates of which one
        // changed, two are applied and the status line reports one as left out; if all changed,
        // the relink stops below.
        if (wanted && queue_.fresh_reference_probe_identity(normalized_absolute_path(path)) != *wanted) {
            ++dropped;
            return;
        }
        checked.insert(id, path);
    });
    if (checked.isEmpty()) {
        prompts_->message(MessageLevel::Warning, RELINK_TITLE,
                         QStringLiteral("候補ファイルの内容が確認後に変わったため、再リンクを中止しました。もう一度選択してください。"));
        return;
    }
    if (dropped > 0)
        services_.show_status(velmora::tr(QStringLiteral("確認後に内容が変わった候補 ")) + QString::number(dropped) +
                              velmora::tr(QStringLiteral("件を除外しました。")),
                          7000);

    const auto groups = group_clips(host_.relink_clips());
    // The history step is opened before the first change, and its commit goes to
    // relink_clip_sources together with all writes, so the sources of one request share one step.
    const auto commit = host_.begin_history_step();
    QList<ClipRelink> writes;
    QStringList applied_ids;
    std::optional<QString> reference_path;
    OrderedMap<QString, std::optional<VideoInfo>> cached;  // per "canonical\nkind"
    QList<std::pair<QString, QString>> probes;             // (path, kind)
    int sources = 0;
    checked.for_each([&](const QString &id, const QString &path) {
        const QList<RelinkClip> *group = groups.find(id);
        const QString candidate = normalized_absolute_path(path);
        // The file is looked for once more, since it can vanish after the identity check; such a
        // source is passed over and does not count.
        if (!group || group->isEmpty() || !source_path_is_file(candidate)) return;
        const QString canonical = queue_.canonical_media_path(candidate);
        queue_.references.forced_offline_paths.remove(canonical);
        ++sources;
        applied_ids << id;
        if (id == queue_.references.reference_source_id) reference_path = candidate;
        for (const RelinkClip &clip : *group) {
            ClipRelink write{clip.state.layer_id, id, candidate, std::nullopt};
            if (probed_kind(clip.state.kind)) {
                const QString kind = source_kind_for(clip.state.kind);
                const QString key = canonical + u'\n' + kind;
                // The same file can be needed both as video and as audio, so the kind is part of
                // the key. Each pair is looked up and queued for probing once, however many clips
                // share it: ten split video clips of one file give one entry.
                if (!cached.contains(key)) {
                    cached.insert(key, queue_.cached_probe_only(candidate, kind));
                    probes.append({candidate, kind});
                }
                write.cached = *cached.find(key);
            }
            writes << write;
        }
    });
    if (sources == 0) {
        prompts_->message(MessageLevel::Warning, RELINK_TITLE, QStringLiteral("再リンク対象を適用できませんでした。"));
        return;
    }
    host_.relink_clip_sources(writes, label, commit);
    if (reference_path) host_.set_reference_video_path(*reference_path);

    // Paths and identities cached before the relink may no longer hold, so they are dropped before
    // the manifest is rebuilt and the missing files are searched for again.
    queue_.caches().canonical_paths.clear();
    queue_.caches().identities.clear();
    host_.rebuild_source_manifest();
    Json &manifest = queue_.references.manifest;
    for (const QString &id : applied_ids) {
        const std::string key = id.toStdString();
        // Set after the rebuild, on the entries it produced. The test for the key keeps the
        // indexing from creating an entry for an id the manifest does not hold.
        if (manifest.is_object() && manifest.contains(key) && manifest.at(key).is_object())
            manifest[key]["manual_replacement"] = true;
    }
    host_.find_missing_sources();

    // Sorted by path and then kind, so the probes are queued in an order that does not depend on
    // the order of the relinks.
    std::sort(probes.begin(), probes.end());
    for (const auto &[path, kind] : probes) {
        const QString key = changed_key_text({queue_.canonical_media_path(path), kind});
        // Both sets are marked before the probe is queued, so its source is already known as
        // changed by the time an answer can arrive.
        queue_.changed_sources().insert(key);
        queue_.references.manual_relink_changed_sources.insert(key);
        queue_.queue_restore_source_probe(path, kind);
    }
    const QSet<QString> relinked(applied_ids.begin(), applied_ids.end());
    // The clips are read again because their paths have just been rewritten. Only base and video
    // clips that have an item and a path get a new thumbnail.
    for (const RelinkClip &clip : host_.relink_clips()) {
        const ClipKind kind = clip.state.kind;
        if (!relinked.contains(clip.state.source_reference_id) || !clip.has_item || !clip.state.path ||
            clip.state.path->isEmpty() || (kind != ClipKind::Base && kind != ClipKind::Video))
            continue;
        // The picture is taken at the clip's in point, in seconds, but no earlier than 0.1: an in
        // point of 2500 ms gives 2.5, and one of 0 gives 0.1.
        queue_.request_thumbnail(*clip.state.path, std::max(0.1, double(clip.state.source_in_ms) / 1000.0),
                                 clip.state.layer_id);
    }
    host_.queue_preview_proxies(QStringLiteral("source-relink"));
    queue_.request_all_layer_waveforms();
    // Shown last, when all follow-up work is queued, so none of it waits for the user to close the
    // box.
    prompts_->message(MessageLevel::Information, RELINK_TITLE,
                     relink_report_text(sources, int(writes.size()), report.value_or(RelinkReport{})));
}

// ---- Recovery and the folder search ----------------------------------------

void RelinkController::schedule_missing_source_recovery_prompt() {
    // Each call raises the number, and the deferred offer compares it with the one it was given.
    // Two calls in quick succession therefore lead to one offer, the later one.
    const std::int64_t generation = ++queue_.relinks.offline_recovery_prompt_generation;
    later(0, [this, generation] { offer_missing_source_relink_after_restore(generation); });
}

void RelinkController::offer_missing_source_relink_after_restore(std::int64_t generation) {
    if (services_.shutdown_in_progress() || generation != queue_.relinks.offline_recovery_prompt_generation) return;
    // The files are looked for afresh, and the offer is dropped silently when nothing is missing
    // or no source can be described.
    host_.find_missing_sources();
    const QStringList missing = queue_.references.missing_sources.values();
    const Json descriptors = host_.offline_source_descriptors();
    if (missing.isEmpty() || !descriptors.is_array() || descriptors.empty()) return;
    qint64 clip_total = 0;
    for (const Json &descriptor : descriptors) clip_total += json_int(descriptor, "clip_count");
    const QString text = velmora::tr_format(QStringLiteral("{0}素材（{1}クリップ）が見つかりません。"),
                                            qint64(descriptors.size()), clip_total);
    const QString informative =
        velmora::tr(QStringLiteral("プロジェクトはオフラインクリップを保持したまま開きました。\n検索するフォルダーを選ぶと、"
                                   "一度だけ索引化し、一意に確認できた素材を全分割クリップへ再リンクします。"));
    // At most the first 100 missing paths are listed, which bounds the size of the details in a
    // large project.
    const QString details = missing.mid(0, 100).join(u'\n');
    const std::optional<QString> project = host_.project_path();
    const QString project_folder = folder_of(project);
    // Decides whether the project's own folder is offered, and is tested again when the answer
    // comes back. A project without a path gives an empty folder and no such choice.
    const bool folder_exists = !project_folder.isEmpty() && QFileInfo(project_folder).isDir();
    switch (prompts_->offer_recovery(QStringLiteral("オフライン素材を復旧"), text, informative, details, folder_exists)) {
    case RecoveryChoice::ProjectFolder:
        if (folder_exists) {
            search_and_relink_offline_sources(project_folder);
            break;
        }
        [[fallthrough]];  // the button is disabled; a stray answer counts as "later"
    case RecoveryChoice::Later:
        services_.show_status(QStringLiteral("オフライン素材は［素材］メニューまたはクリップ右クリックから再リンクできます。"), 7000);
        break;
    case RecoveryChoice::OtherFolder: search_and_relink_offline_sources(std::nullopt); break;
    }
}

void RelinkController::search_and_relink_offline_sources(const std::optional<QString> &folder) {
    // Settles what it can without a search, asks for a folder only for the remaining sources, and
    // leaves the rest to on_search_succeeded.
    if (search_worker()) {
        prompts_->message(MessageLevel::Information, SEARCH_TITLE, QStringLiteral("現在、別の素材検索を実行中です。"));
        return;
    }
    // Offline now, then offline after a fresh look: a source whose file
    // came back is still considered and relinked to the same path.
    OrderedMap<QString, Json> merged;
    auto merge = [&](const Json &descriptors) {
        if (!descriptors.is_array()) return;
        for (const Json &descriptor : descriptors) {
            const QString id = json_qstring(descriptor.value("reference_id", Json()));
            if (!id.isEmpty()) merged.insert(id, descriptor);
        }
    };
    merge(host_.offline_source_descriptors());
    host_.find_missing_sources();
    merge(host_.offline_source_descriptors());
    if (merged.isEmpty()) {
        prompts_->message(MessageLevel::Information, SEARCH_TITLE,
                         QStringLiteral("オフライン素材はありません。素材ファイルはすべてリンク済みです。"));
        return;
    }
    SearchContext context;
    context.source_count = int(merged.size());
    Json search_list = Json::array();
    merged.for_each([&](const QString &id, const Json &descriptor) {
        // A source whose file stands at its recorded path with the recorded size needs no search.
        // With 5000 bytes recorded, a file of 5000 bytes matches and one of 5001 goes to the
        // search, as does a source with no recorded size.
        const QString path = normalized_absolute_path(descriptor.value("absolute_path", Json()));
        const std::int64_t size = json_int(descriptor, "file_size");
        if (!path.isEmpty() && source_path_is_file(path)) {
            const MediaIdentity identity = queue_.fresh_reference_probe_identity(path);
            if (size > 0 && std::get<1>(identity) == size) {
                context.preflight_matches.insert(id, path);
                context.preflight_identities.insert(id, identity);
                return;
            }
        }
        search_list.push_back(descriptor);
    });
    // Everything was found in place, so the relink is requested without asking for a folder. The
    // identities go along so that a later change is still noticed.
    if (search_list.empty()) {
        RelinkReport report;
        report.matched = context.preflight_matches.size();
        report.automatic = true;
        request_source_relinks(context.preflight_matches, BATCH_RELINK_LABEL, report, context.preflight_identities);
        return;
    }
    QString root;
    if (folder && !folder->isEmpty()) {
        root = absolute_file(*folder);
    } else {
        // A folder passed by the caller is used without a dialog. Otherwise the dialog opens in
        // the project's folder or, when there is none, in that of the input video, and closing it
        // without a choice ends the command.
        QString start = folder_of(host_.project_path());
        if (start.isEmpty()) start = folder_of(host_.input_path());
        const std::optional<QString> chosen =
            prompts_->choose_folder(QStringLiteral("オフライン素材を検索するフォルダー"), start);
        if (!chosen || chosen->isEmpty()) return;
        root = absolute_file(*chosen);
    }
    if (!QFileInfo(root).isDir()) {
        prompts_->message(MessageLevel::Warning, SEARCH_TITLE, QStringLiteral("検索フォルダーが見つかりません。"));
        return;
    }
    // Taken after the folder dialog has closed, so the search belongs to the media work that is
    // current when it starts.
    context.generation = queue_.import_generation();
    context.root = root;
    auto *worker = new OfflineMediaSearchWorker(root, search_list, this);
    const QPointer<QThread> guarded(worker);
    prompts_->open_progress(RelinkProgress::OfflineSearch, SEARCH_TITLE, QStringLiteral("素材フォルダーを索引化しています…"),
                           QStringLiteral("キャンセル"), [this, guarded] {
                               if (!guarded) return;
                               guarded->requestInterruption();
                               if (search_context_ && guarded == search_worker_) search_context_->cancelled = true;
                           });
    // As with the manual probe, the pointers and the context are set before the start, and the
    // signals are checked against them.
    search_worker_ = worker;
    queue_.relinks.offline_search_worker = worker;
    search_context_ = context;
    const QString root_name = QFileInfo(root).fileName();
    host_.worker_started(worker, QStringLiteral("offline-source-search"),
                         QStringLiteral("sources=") + QString::number(context.source_count) + QStringLiteral(" root=") +
                             (root_name.isEmpty() ? root : root_name));
    connect(worker, &OfflineMediaSearchWorker::progress, this,
            [this, guarded](qint64 count, const QString &folder_text) {
                on_search_progress(guarded.data(), count, folder_text);
            });
    connect(worker, &OfflineMediaSearchWorker::succeeded, this,
            [this, guarded](const OfflineSearchResult &result) { on_search_succeeded(guarded.data(), result); });
    connect(worker, &OfflineMediaSearchWorker::failed, this,
            [this, guarded](const QString &message) { on_search_failed(guarded.data(), message); });
    connect(worker, &QThread::finished, this, [this, guarded] { on_search_finished(guarded.data()); });
    start_worker_(worker);
}

// The counterpart of probe_signal_current. A search carries no token; the worker pointer together
// with the context identifies it.
bool RelinkController::search_signal_current(QThread *worker) {
    return search_context_ && !search_context_->cancelled && !services_.shutdown_in_progress() &&
           search_context_->generation == queue_.import_generation() && worker && worker == search_worker() &&
           !worker_interrupted(worker);
}

void RelinkController::on_search_progress(QThread *worker, qint64 count, const QString &folder) {
    if (services_.shutdown_in_progress() || !worker || worker != search_worker() || worker_interrupted(worker) ||
        (search_context_ && search_context_->cancelled))
        return;
    // A folder without a last name part, such as a root or a path ending in a slash, is shown in
    // full instead of as an empty line.
    const QString name = QFileInfo(folder).fileName();
    prompts_->set_progress_text(RelinkProgress::OfflineSearch,
                               comma_grouped(count) + velmora::tr(QStringLiteral("ファイルを確認中…")) + u'\n' +
                                   (name.isEmpty() ? folder : name));
}

void RelinkController::on_search_succeeded(QThread *worker, const OfflineSearchResult &result) {
    if (!search_signal_current(worker)) return;
    // A copy, because the relink below may open boxes, and on_search_finished can clear the member
    // while one is open.
    const SearchContext context = *search_context_;
    close_search_dialog();
    OrderedMap<QString, QString> matches;
    // The sources found in place before the search join those the worker found, so both are
    // applied in one request, each with its identity.
    context.preflight_matches.for_each(
        [&](const QString &id, const QString &path) { matches.insert(id, absolute_file(path)); });
    for (const auto &[id, path] : result.matches) matches.insert(id, absolute_file(path));
    OrderedMap<QString, MediaIdentity> identities = context.preflight_identities;
    for (const auto &[id, identity] : result.match_identities) identities.insert(id, identity);
    RelinkReport report;
    report.matched = matches.size();
    report.ambiguous = result.ambiguous.size();
    report.unresolved = result.unresolved.size();
    report.scanned = result.scanned;
    report.errors = result.errors;
    report.automatic = true;
    // One match is enough to go ahead. The sources that stay ambiguous or unresolved are carried
    // in the report and named in the closing message.
    if (!matches.isEmpty()) {
        request_source_relinks(matches, BATCH_RELINK_LABEL, report, identities);
        return;
    }
    prompts_->message(
        MessageLevel::Information, SEARCH_TITLE,
        velmora::tr(QStringLiteral("自動再リンクできる一意の候補は見つかりませんでした。")) +
            velmora::tr_format(QStringLiteral("\n\n候補競合: {0}素材\n未解決: {1}素材\n確認ファイル数: {2}\n\n"),
                               report.ambiguous, report.unresolved, comma_grouped(report.scanned)) +
            velmora::tr(QStringLiteral("改名済みの素材は、オフラインクリップを右クリックして手動で指定してください。")));
}

void RelinkController::on_search_failed(QThread *worker, const QString &message) {
    if (!search_signal_current(worker)) return;
    close_search_dialog();
    prompts_->message(MessageLevel::Warning, QStringLiteral("オフライン素材の検索エラー"), velmora::tr(message));
}

void RelinkController::on_search_finished(QThread *worker) {
    if (!worker) return;
    host_.worker_finished(worker);
    // The search state is cleared only when it belongs to this worker. The dialog is closed here
    // as well, because an interrupted search may end without a result or an error that would have
    // closed it.
    if (worker == search_worker()) {
        search_worker_ = nullptr;
        queue_.relinks.offline_search_worker = nullptr;
        search_context_.reset();
    }
    close_search_dialog();
    worker->deleteLater();
}

void RelinkController::close_search_dialog() { prompts_->close_progress(RelinkProgress::OfflineSearch); }

void RelinkController::cancel_media_work() {
    // Dropping the parked relink ends its polling, and dropping the contexts makes late results
    // fail their checks and prevents a restart of the probe. The workers are asked to stop but not
    // waited for; their pointers stay until the finish handlers run, so new work is refused until
    // then.
    pending_.reset();
    if (QThread *worker = search_worker()) worker->requestInterruption();
    search_context_.reset();
    close_search_dialog();
    if (QThread *worker = manual_probe_worker()) worker->requestInterruption();
    probe_context_.reset();
    close_probe_dialog();
}

}  // namespace velmora::media
