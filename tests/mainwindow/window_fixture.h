#pragma once
// A private home for main-window tests: the per-user data, settings and the
// session log folder go to a temporary folder, the association question and
// refresh are switched off, and the settings store is emptied before each
// test.

#include "core/version_info.h"
#include "history/history_controller.h"
#include "mainwindow/app.h"
#include "media/source_relink.h"
#include "playback/layer_runtime.h"
#include "project/project_invariants.h"
#include "project/project_model.h"
#include "support/test_time.h"

#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace velmora::test {

class WindowHome {
public:
    WindowHome() {
        qputenv("XDG_DATA_HOME", dir_.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toUtf8());
        qputenv("VELMORA_SESSION_LOG_DIR", dir_.filePath("logs").toUtf8());
        qputenv("NOVUE_DISABLE_PERF_MONITOR", "1");
        // The association question (7 s after start) would wait for an
        // answer no test gives; the tests of the association turn these on.
        qputenv("VELMORA_DISABLE_ASSOCIATION_PROMPT", "1");
        qputenv("VELMORA_DISABLE_ASSOCIATION_MAINTENANCE", "1");
    }
    bool valid() const { return dir_.isValid(); }
    static void clear_settings() {
        QSettings settings(SETTINGS_ORGANIZATION, SETTINGS_APPLICATION);
        settings.clear();
        settings.sync();
        // An autosave an earlier window of this process wrote (a slow machine
        // lets its timer fire) would be offered to the next window as a
        // recovery, whose dialog waits for an answer no test gives.
        const QString data = qEnvironmentVariable("XDG_DATA_HOME");
        if (data.isEmpty()) return;
        QDirIterator found(data, {QStringLiteral("*.velautosave")}, QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext()) QFile::remove(found.next());
    }
    static QSettings settings() { return QSettings(SETTINGS_ORGANIZATION, SETTINGS_APPLICATION); }

private:
    QTemporaryDir dir_;
};

// Gives the window a sequence of `width` x `height` at 30 fps lasting
// `duration_ms` and the project `state`, which the history takes as its
// start.  Media clips carry their source reference ids, as in a saved
// project: without them the first save or autosave gives them, and a test
// on a machine slow enough for the autosave timer to fire would see the
// project change under it.
inline void open_test_project(MainWindow &w, const ProjectState &state, std::int64_t width = 1280,
                              std::int64_t height = 720, std::int64_t duration_ms = 6000) {
    VideoInfo info;
    info.width = width;
    info.height = height;
    info.fps = 30.0;
    info.duration_ms = duration_ms;
    w.video_info = info;
    ProjectState saved = state;
    for (auto &[id, clip] : saved.layers) w._ensure_state_source_reference_id(clip);
    w._apply_project_state(std::move(saved), {});
    w._recalculate_project_duration();
    w._reset_history();
}

// Changes the project the way a load does: the model takes `change` over
// its state and every view and runtime follows its announcement, but no
// history step is recorded.  Tests set clips up with it before they count
// steps, or change a clip behind the history's back.
inline void load_change(MainWindow &w, const std::function<void(ProjectState &)> &change) {
    ProjectState state = w._project_state();
    change(state);
    w._apply_project_state(std::move(state), {});
}

// The same for one clip.
inline void load_clip_change(MainWindow &w, const QString &layer_id, const std::function<void(LayerState &)> &change) {
    load_change(w, [&](ProjectState &state) {
        LayerState *clip = state.layers.find(layer_id);
        QVERIFY2(clip, qPrintable(QStringLiteral("no clip %1").arg(layer_id)));
        change(*clip);
    });
}

// The same for one track (its lock, switches or name).
inline void load_track_change(MainWindow &w, const QString &track_id, const std::function<void(TrackState &)> &change) {
    load_change(w, [&](ProjectState &state) {
        TrackState *track = state.tracks.find(track_id);
        QVERIFY2(track, qPrintable(QStringLiteral("no track %1").arg(track_id)));
        change(*track);
    });
}

// An engine record whose extended build passed the warp filter's test, so
// the window offers the four-corner warp.
inline engines::DualFFmpegAudit warp_capable_audit() {
    engines::DualFFmpegAudit audit;
    audit.lgpl->available = true;
    audit.gpl->available = true;
    audit.gpl->installed = true;
    audit.gpl->filter_tests[QStringLiteral("perspective")] =
        engines::CapabilityTest{true, true, true, QStringLiteral("smoke passed"), 1.0};
    return audit;
}

// Where `got` differs from `wanted` (two editable snapshots, or any two JSON
// values), one line a field: "layers[v1].start_ms: 4500, wanted 4000".
// Records that carry an id (clips, tracks, markers, export jobs) are matched
// by it, so a clip that is missing or extra is named instead of every clip
// after it; other lists are compared place by place.  Empty when equal.
inline QStringList json_differences(const Json &got, const Json &wanted, const QString &path = QStringLiteral("$")) {
    if (json_equal(got, wanted)) return {};
    const auto shown = [](const Json &value) { return QString::fromStdString(json_dump(value, -1)).left(160); };
    QStringList out;
    if (got.is_object() && wanted.is_object()) {
        for (auto it = wanted.begin(); it != wanted.end(); ++it) {
            const QString field = path + u'.' + QString::fromStdString(it.key());
            if (!got.contains(it.key())) out << field + QStringLiteral(": missing, wanted ") + shown(it.value());
            else out << json_differences(got.at(it.key()), it.value(), field);
        }
        for (auto it = got.begin(); it != got.end(); ++it)
            if (!wanted.contains(it.key()))
                out << path + u'.' + QString::fromStdString(it.key()) + QStringLiteral(": ") + shown(it.value()) +
                           QStringLiteral(", not wanted");
        return out;
    }
    if (got.is_array() && wanted.is_array()) {
        // The id a record of this list carries, if every record has one.
        const auto id_key = [](const Json &list) -> std::string {
            for (const char *key : {"layer_id", "track_id", "marker_id", "queue_id"}) {
                if (list.empty()) return {};
                const bool all = std::all_of(list.begin(), list.end(), [key](const Json &item) {
                    return item.is_object() && item.contains(key) && item.at(key).is_string();
                });
                if (all) return key;
            }
            return {};
        };
        const std::string key = id_key(wanted).empty() ? id_key(got) : id_key(wanted);
        if (!key.empty() && (got.empty() || id_key(got) == key) && (wanted.empty() || id_key(wanted) == key)) {
            QStringList got_ids, wanted_ids;
            for (const Json &item : got) got_ids << json_qstring(item.at(key));
            for (const Json &item : wanted) wanted_ids << json_qstring(item.at(key));
            for (qsizetype i = 0; i < wanted_ids.size(); ++i) {
                const qsizetype at = got_ids.indexOf(wanted_ids[i]);
                const QString field = path + u'[' + wanted_ids[i] + u']';
                if (at < 0) out << field + QStringLiteral(": missing");
                else out << json_differences(got.at(std::size_t(at)), wanted.at(std::size_t(i)), field);
            }
            for (const QString &id : got_ids)
                if (!wanted_ids.contains(id)) out << path + u'[' + id + QStringLiteral("]: not wanted");
            if (out.isEmpty()) out << path + QStringLiteral(": order ") + got_ids.join(u' ') + QStringLiteral(", wanted ") +
                                          wanted_ids.join(u' ');
            return out;
        }
        if (got.size() == wanted.size()) {
            for (std::size_t i = 0; i < wanted.size(); ++i)
                out << json_differences(got.at(i), wanted.at(i), path + QStringLiteral("[%1]").arg(i));
            return out;
        }
    }
    return {path + QStringLiteral(": ") + shown(got) + QStringLiteral(", wanted ") + shown(wanted)};
}

// Where the window's clip runtimes differ from the model's clips, one text
// each: a record the window's follower failed to carry, a runtime of a clip
// the model no longer holds, a clip without its runtime, runtimes out of the
// model's order.  (A media clip without a source path has no runtime.)
// Empty when they agree.
inline QStringList runtime_differences(MainWindow &w) {
    QStringList out;
    const ProjectState &state = w._project_state();
    QStringList expected_order;
    for (const auto &[id, clip] : state.layers) {
        const std::shared_ptr<LayerRuntime> runtime = w.layers.value(id);
        if (!runtime) {
            if (!media::is_media_clip_kind(clip.kind) || (clip.path && !clip.path->isEmpty()))
                out << QStringLiteral("clip %1 has no runtime").arg(id);
            continue;
        }
        expected_order << id;
        if (!(runtime->state == clip)) {
            const QStringList fields = json_differences(runtime->state.to_dict(), clip.to_dict(), id);
            out << QStringLiteral("runtime of %1 differs from the model: %2").arg(id, fields.join(QStringLiteral(", ")));
        }
    }
    QStringList runtime_order;
    for (const QString &id : w.layers.keys()) {
        if (state.layers.contains(id)) runtime_order << id;
        else out << QStringLiteral("runtime %1 has no clip in the model").arg(id);
    }
    if (runtime_order != expected_order) out << QStringLiteral("runtimes out of the model's order");
    return out;
}

// The broken rules of the model's project, and where the runtimes differ
// from it: what an edit must leave sound.
inline QStringList window_invariants(MainWindow &w) {
    QStringList out = check_project_invariants(w._project_state());
    out << runtime_differences(w);
    return out;
}

// Undo or redo through the window's actions, as the user presses them;
// true when the restore finished and succeeded.
inline bool run_history(MainWindow &w, bool redo) {
    QSignalSpy spy(w._history.data(), &EditHistoryController::history_restore_finished);
    if (redo) w.redo_action->trigger();
    else w.undo_action->trigger();
    if (spy.isEmpty() && !spy.wait(velmora::testing::scaled_ms(3000))) return false;
    return spy.takeFirst().at(0).toBool();
}

}  // namespace velmora::test
