/*
 * Turns typed names and playhead positions into export jobs with usable, distinct file names and
 * valid time ranges. Names pass from the default or typed text through normalized_queue_filename
 * and then unique_queue_filename before add_export_queue_item stores them. Marks are placed on the
 * frame grid by the snapping functions, and adding a job clamps its range to the project once
 * more. The functions keep no state between calls: the queue, naming data and marks all come from
 * the caller. Refusals are returned as values, so the caller decides what to tell the user.
 */
#include "export/export_queue_marks.h"

#include "core/sequence_timecode.h"
#include "media/media_values.h"

#include <QSet>
#include <algorithm>

namespace velmora {

namespace {

// Values below 1 count as 1, and two digits are a minimum: 3 gives "03" and 100 gives "100".
QString padded_index(int value) { return QStringLiteral("%1").arg(std::max(1, value), 2, 10, QLatin1Char('0')); }

QString stem_of(const QString &name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last dot splits, so "movie.v2.mp4" gives "movie.v2". A leading dot does not count,
    // so ".mp4" is all stem and suffix_of returns nothing for it.
    return dot > 0 ? name.left(dot) : name;
}

QString suffix_of(const QString &name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.mid(dot) : QString();
}

bool is_reserved_device_stem(const QString &stem) {
    const QString upper = stem.toUpper();
    static const QStringList fixed = {QStringLiteral("AUX"), QStringLiteral("CON"), QStringLiteral("NUL"),
                                      QStringLiteral("PRN")};
    if (fixed.contains(upper)) return true;
    // The length test comes first so that reading index 3 is valid. "com1" is reserved, while
    // "COM0" and "COM10" are not.
    if (upper.size() == 4 && (upper.startsWith(QLatin1String("COM")) || upper.startsWith(QLatin1String("LPT"))))
        return upper.at(3) >= u'1' && upper.at(3) <= u'9';
    return false;
}

}  // namespace

// Returns a reference to the caller's profile without copying it, so that profile must outlive the
// use of the result.
const ExportProfile &QueueNaming::profile_in_force() const { return profile ? *profile : export_profile(STANDARD_MP4); }

QString final_path_component(const QString &value) {
    const QString path = value.trimmed();
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    // With no separator cut is -1 and the whole text is returned. A value ending in a separator
    // gives an empty name, which normalized_queue_filename replaces with the default.
    return path.mid(cut + 1);
}

bool is_unsafe_output_filename(const QString &name) {
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    for (const QChar c : name) {
        if (forbidden.contains(c)) return true;
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    }
    if (name == QLatin1String(".") || name == QLatin1String("..")) return true;
    if (name.endsWith(u' ') || name.endsWith(u'.')) return true;
    return is_reserved_device_stem(stem_of(name));
}

QString queue_default_filename(int index, const QueueNaming &naming) {
    const ExportProfile &profile = naming.profile_in_force();
    const QString sequence_base = naming.sequence_stem + QStringLiteral("_edited");
    const QString typed = naming.base_text.trimmed();
    // Any typed suffix is dropped because the profile supplies its own: "clip.mov" at index 3 with
    // the extension ".mp4" becomes "clip_03.mp4".
    QString stem = typed.isEmpty() ? sequence_base : stem_of(typed);
    // The base field is user text: a stem that could not be a file name on
    // every platform falls back to the sequence's name, then to "output".
    if (stem.isEmpty() || is_unsafe_output_filename(stem) || is_unsafe_output_filename(stem + profile.extension))
        stem = sequence_base;
    if (stem.isEmpty() || is_unsafe_output_filename(stem) || is_unsafe_output_filename(stem + profile.extension))
        stem = QStringLiteral("output");
    return stem + u'_' + padded_index(index) + profile.extension;
}

QString normalized_queue_filename(const QString &value, int fallback_index, const QueueNaming &naming) {
    const ExportProfile &profile = naming.profile_in_force();
    QString name = final_path_component(value);
    // The test runs on the last component, so the folders of a typed path are cut off and do not
    // make the name unsafe.
    if (name.isEmpty() || is_unsafe_output_filename(name)) name = queue_default_filename(fallback_index, naming);
    const QString result =
        normalized_output_filename(name, profile, QStringLiteral("output_") + padded_index(fallback_index));
    // Replacing the suffix can expose a reserved stem ("con.txt" -> "con.mp4"
    // is caught above, "x. .txt" is not): check the final form once more.
    if (is_unsafe_output_filename(result)) return queue_default_filename(fallback_index, naming);
    return result;
}

QString marked_range_filename(const QString &whole_name, std::int64_t start_ms, std::int64_t end_ms,
                              const QueueNaming &naming) {
    const QString whole = normalized_queue_filename(whole_name, 1, naming);
    // "00:00:01.001" holds characters no file name may carry everywhere.
    const auto stamp = [](std::int64_t ms) {
        return media::format_ms(double(ms)).replace(u':', u'-').replace(u'.', u'-');
    };
    // The suffix is taken off and put back so that the range lands before the extension, and the
    // joined name is then checked like any other.
    return normalized_queue_filename(stem_of(whole) + u'_' + stamp(start_ms) + u'_' + stamp(end_ms) + suffix_of(whole), 1,
                                     naming);
}

QString unique_queue_filename(const QString &proposal, const QList<ExportQueueItem> &queue, const QueueNaming &naming,
                              const std::optional<QString> &ignore_queue_id) {
    const QString safe = normalized_queue_filename(proposal, int(queue.size()) + 1, naming);
    QSet<QString> taken;
    // Passing a job's own identifier leaves its current name out of the taken set, so that job can
    // keep it. Lower case on both sides makes "Clip.mp4" and "clip.mp4" collide.
    for (const ExportQueueItem &item : queue)
        if (!ignore_queue_id || item.queue_id != *ignore_queue_id) taken.insert(item.filename.toLower());
    if (!taken.contains(safe.toLower())) return safe;
    const QString stem = stem_of(safe);
    QString suffix = suffix_of(safe);
    if (suffix.isEmpty()) suffix = naming.profile_in_force().extension;
    // The counter is added to the whole stem, even one that already ends in a number: a taken
    // "clip_02.mp4" becomes "clip_02_02.mp4" if that is free. The loop ends because the queue is
    // finite and each counter gives a new name.
    for (int counter = 2;; ++counter) {
        const QString candidate = stem + u'_' + padded_index(counter) + suffix;
        if (!taken.contains(candidate.toLower())) return candidate;
    }
}

std::optional<ExportQueueItem> add_export_queue_item(QList<ExportQueueItem> &queue, std::int64_t start_ms,
                                                     std::int64_t end_ms, std::int64_t project_duration_ms,
                                                     const QueueNaming &naming, const std::optional<QString> &filename) {
    const std::int64_t limit = std::max<std::int64_t>(0, project_duration_ms);
    const std::int64_t start = std::clamp<std::int64_t>(start_ms, 0, limit);
    const std::int64_t end = std::clamp<std::int64_t>(end_ms, 0, limit);
    // A range wholly past the end collapses and is refused: with a duration of 4000, 5000 to 6000
    // clamps to 4000 and 4000. A range of 500 to 9000 is kept as 500 to 4000.
    if (end <= start) return std::nullopt;
    // The number follows the queue's length, not the highest number in use. If "_02" and "_03"
    // remain after a removal, the next proposal is "_03" again, and unique_queue_filename turns it
    // into "_03_02".
    const QString proposal = filename ? *filename : queue_default_filename(int(queue.size()) + 1, naming);
    ExportQueueItem item{new_queue_id(), start, end, unique_queue_filename(proposal, queue, naming), EXPORT_STATUS_WAITING};
    queue.append(item);
    return item;
}

std::int64_t snapped_mark_ms(std::int64_t playhead_ms, std::int64_t fps_num, std::int64_t fps_den,
                             std::int64_t project_duration_ms) {
    const std::int64_t snapped = sequence_timecode::quantize_ms(std::max<std::int64_t>(0, playhead_ms), fps_num, fps_den);
    // Rounding to a frame can pass the end, so the limit comes after it. At 30 fps with the
    // playhead and duration at 1020 ms, the nearest frame is at about 1033, and the result is
    // 1020, which is off the grid.
    return std::min(snapped, std::max<std::int64_t>(0, project_duration_ms));
}

OutMarkDecision decide_out_mark(const std::optional<std::int64_t> &in_ms, std::int64_t playhead_ms,
                                std::int64_t fps_num, std::int64_t fps_den, std::int64_t project_duration_ms) {
    if (!in_ms) return {MarkRefusal::MissingIn, 0};
    const std::int64_t candidate = snapped_mark_ms(playhead_ms, fps_num, fps_den, project_duration_ms);
    // An out mark equal to the in mark is refused too, as it would give an empty range. The
    // candidate is still returned with the refusal.
    if (candidate <= *in_ms) return {MarkRefusal::OutNotAfterIn, candidate};
    return {MarkRefusal::None, candidate};
}

MarkedRange marked_range(const std::optional<std::int64_t> &in_ms, const std::optional<std::int64_t> &out_ms,
                         std::int64_t fps_num, std::int64_t fps_den) {
    if (!in_ms || !out_ms) return {MarkRefusal::MissingMarks, 0, 0};
    // Both marks are snapped again with the frame rate given now, so two marks that were apart can
    // land on the same frame and be refused. The project duration is not applied here;
    // add_export_queue_item clamps to it.
    const std::int64_t start = sequence_timecode::quantize_ms(std::max<std::int64_t>(0, *in_ms), fps_num, fps_den);
    const std::int64_t end = sequence_timecode::quantize_ms(std::max<std::int64_t>(0, *out_ms), fps_num, fps_den);
    if (end <= start) return {MarkRefusal::OutNotAfterIn, start, end};
    return {MarkRefusal::None, start, end};
}

std::pair<std::int64_t, std::int64_t> full_timeline_marks(std::int64_t project_duration_ms, std::int64_t fps_num,
                                                          std::int64_t fps_den) {
    std::int64_t out = std::min(sequence_timecode::quantize_ms(std::max<std::int64_t>(1, project_duration_ms), fps_num, fps_den),
                                project_duration_ms);
    // Keeps the end after the start for tiny or empty projects. At 30 fps a duration of 5 ms snaps
    // to 0 and falls back to 5, and a duration of 0 gives 1.
    if (out <= 0) out = std::max<std::int64_t>(1, project_duration_ms);
    return {0, out};
}

void reset_queue_statuses(QList<ExportQueueItem> &queue) {
    for (ExportQueueItem &item : queue) item.status = EXPORT_STATUS_WAITING;
}

QueueToolMode queue_tool_mode_for(const QString &mode) {
    // The comparison is exact and case-sensitive, so "Out" falls through to the start mark mode.
    // The returned mode is always one of the three known words, whatever was passed in.
    if (mode == QLatin1String("out"))
        return {QStringLiteral("out"), QStringLiteral("queue_out"), QStringLiteral("終了点を設定（O）"), QueueToolCommand::SetOut};
    if (mode == QLatin1String("full"))
        return {QStringLiteral("full"), QStringLiteral("queue_full"), QStringLiteral("タイムライン全体を選択"),
                QueueToolCommand::SelectFullTimeline};
    return {QStringLiteral("in"), QStringLiteral("queue_in"), QStringLiteral("開始点を設定（I）"), QueueToolCommand::SetIn};
}

}  // namespace velmora
