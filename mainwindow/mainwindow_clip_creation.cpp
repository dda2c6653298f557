// Clip creation: media clips (image, video at the playhead or appended to
// the sequence, audio), colour mattes, shapes and text clips, tracks for
// them, and files dropped on the layer table.  Each operation builds one
// clip record, makes its runtime (with its canvas item), refreshes the
// views, selects the clip and ends with one history step.  Media without a
// cached probe result is handed to the import queue, which calls the
// operation again with the result.

#include "mainwindow/app.h"

#include "canvas/canvas_view.h"
#include "canvas/clip_placement.h"
#include "canvas/shape_renderer.h"
#include "canvas/text_renderer.h"
#include "i18n/localization.h"
#include "media/media_import.h"
#include "media/media_values.h"
#include "timeline/timeline_widget.h"
#include "timeline/track_editing.h"

#include <QDir>
#include <QUuid>
#include <QFileInfo>
#include <QImageReader>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace velmora {

namespace {

const QString NO_SEQUENCE_TITLE = QStringLiteral("シーケンス未作成");
const QString NO_SEQUENCE_TEXT = QStringLiteral("先に動画を1本読み込んでシーケンスを作成してください。");
const QString VIDEO_FILTER = QStringLiteral("動画 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm)");

// The user folder expanded, the path made absolute and its links resolved
// (a missing file keeps its absolute path and becomes an offline clip).
QString resolved_path(const QString &path) {
    const QString trimmed = path.trimmed();
    return trimmed.isEmpty() ? QString() : media::resolved_media_path(trimmed);
}

// A path that exists but is no regular file (a folder, a pipe, a device)
// is refused with a warning: reading it would block or mislead the probe.
bool refuse_irregular_path(::QWidget *parent, const QString &path) {
    const media::RegularFileFilter filter = media::keep_regular_files({path});
    if (filter.refused.isEmpty()) return false;
    ui::QMessageBox::warning(parent, QStringLiteral("読み込みエラー"),
                             velmora::tr_format(QString::fromUtf8(media::NOT_REGULAR_FILE_TEXT), filter.refused.first()));
    return true;
}

QString new_token() { return QUuid::createUuid().toString(QUuid::Id128); }

LayerState new_clip(ClipKind kind, const QString &name, const QString &track_id) {
    LayerState state;
    state.layer_id = new_token().left(10);
    state.name = name;
    state.kind = kind;
    state.track_id = track_id;
    state.opacity = 1.0;
    state.visible = true;
    return state;
}

void set_box(LayerState &state, const QRectF &box) {
    state.x = box.x();
    state.y = box.y();
    state.width = box.width();
    state.height = box.height();
}

}  // namespace

QString MainWindow::_ask_clip_file(const QString &title, const QString &filter) {
    const QStringList chosen = _clip_file_dialog ? _clip_file_dialog(title, filter, false)
                                                 : QStringList{ui::QFileDialog::getOpenFileName(this, title, QString(), filter)};
    return chosen.isEmpty() ? QString() : chosen.first();
}

// ------------------------------------------------------------------ tracks

std::optional<QString> MainWindow::_create_track(const QString &name, const QString &track_id,
                                                 std::optional<qint64> order) {
    if (!track_id.isEmpty() && tracks.contains(track_id)) return track_id;
    auto track = std::make_shared<TrackState>();
    track->track_id = track_id.isEmpty() ? timeline::new_track_id() : track_id;
    qint64 next_order = 0;
    QSet<QString> names;
    tracks.for_each([&](const QString &, const std::shared_ptr<TrackState> &existing) {
        if (!existing) return;
        next_order = std::max<qint64>(next_order, existing->order + 1);
        names.insert(existing->name);
    });
    if (name.isEmpty()) {
        int number = 1;
        while (names.contains(QStringLiteral("L%1").arg(number))) ++number;
        track->name = QStringLiteral("L%1").arg(number);
    } else {
        track->name = name;
    }
    track->order = order.value_or(next_order);
    tracks.insert(track->track_id, track);
    _preview->_timeline_activity_index_dirty = true;
    return track->track_id;
}

QString MainWindow::_compatible_track(const QString &kind, const std::optional<QString> &target) {
    (void)kind;   // every track holds every kind of clip
    if (target) {
        if (const std::shared_ptr<TrackState> *track = tracks.find(*target); track && *track && !(*track)->locked)
            return *target;
    }
    return _create_track().value_or(QString());
}

// -------------------------------------------------------------- common flow

qint64 MainWindow::_default_text_end_ms(qint64 start_ms) const {
    return canvas::default_text_end_ms(start_ms, project_duration_ms);
}

int MainWindow::_minimum_text_box_height(const QString &text, int font_size, const QString &family, double width) {
    return canvas::minimum_text_box_height(text, font_size, family, width);
}

void MainWindow::_select_created_clip(const QString &layer_id) {
    select_layers({layer_id}, layer_id);
    _sync_canvas_selection();
}

namespace {

// Steps after the runtime exists: views, selection, one history step.
// Clips with sound also bring the players at the playhead up to date.
std::optional<QString> finish_created_clip(MainWindow &w, const QString &layer_id, const QString &history_label,
                                           bool sync_players = false) {
    w._layer_table_rows->mark_dirty();
    w._refresh_layer_table();
    w._recalculate_project_duration();
    w._refresh_layer_tracks();
    w._select_created_clip(layer_id);
    if (sync_players) w._sync_overlay_players(w.project_position_ms, true);
    if (!history_label.isEmpty()) w._commit_history(history_label);
    return layer_id;
}

}  // namespace

// ------------------------------------------------------------- media clips

std::optional<QString> MainWindow::add_video_layer(const QString &filename, std::optional<qint64> start_ms,
                                                   const std::optional<QString> &target,
                                                   const std::optional<VideoInfo> &info_override) {
    if (!video_info || !_engines->ffprobe_path()) {
        ui::QMessageBox::information(this, NO_SEQUENCE_TITLE, NO_SEQUENCE_TEXT);
        return std::nullopt;
    }
    QString path = filename;
    if (path.isEmpty()) {
        path = _ask_clip_file(QStringLiteral("合成動画を追加"), VIDEO_FILTER);
        if (path.isEmpty()) return std::nullopt;
    }
    path = resolved_path(path);
    if (refuse_irregular_path(this, path)) return std::nullopt;
    const qint64 start = std::max<qint64>(0, start_ms.value_or(project_position_ms));
    std::optional<VideoInfo> info = info_override ? info_override : _cached_probe_only(path, QStringLiteral("video"));
    if (!info) {
        _queue_media_drop_job({path}, start, target, media::ImportMode::Timeline);
        QTimer::singleShot(0, this, [this] { _start_next_media_drop_job(); });
        return std::nullopt;
    }
    const qint64 duration = std::max<qint64>(1, info->duration_ms);
    LayerState state = new_clip(ClipKind::Video, QFileInfo(path).fileName(), _compatible_track(QStringLiteral("video"), target));
    state.path = path;
    set_box(state, canvas::fitted_media_box(double(info->width), double(info->height), double(canvas_width),
                                            double(canvas_height), 0.42));
    state.start_ms = start;
    state.end_ms = start + duration;
    state.z_index = _next_z_index();
    state.source_duration_ms = info->duration_ms;
    state.source_in_ms = 0;
    state.source_out_ms = duration;
    state.audio_enabled = info->has_audio;
    state.selected_audio_stream = 0;
    state.volume = 1.0;
    state.aspect_locked = true;
    if (!_create_runtime_from_state(state, info)) {
        ui::QMessageBox::critical(this, QStringLiteral("動画エラー"), QStringLiteral("動画レイヤーを作成できませんでした。"));
        return std::nullopt;
    }
    // The clip's waveform is requested by the media code.
    return finish_created_clip(*this, state.layer_id, QStringLiteral("動画クリップを追加"), true);
}

std::optional<QString> MainWindow::add_audio_layer(const QString &filename, std::optional<qint64> start_ms,
                                                   const std::optional<QString> &target,
                                                   const std::optional<VideoInfo> &info_override) {
    if (!video_info || !_engines->ffprobe_path()) {
        ui::QMessageBox::information(this, NO_SEQUENCE_TITLE, NO_SEQUENCE_TEXT);
        return std::nullopt;
    }
    QString path = filename;
    if (path.isEmpty()) {
        const QString filter = QStringLiteral("音声 (*.mp3 *.wav *.m4a *.aac *.flac *.ogg *.opus *.wma)");
        path = _ask_clip_file(QStringLiteral("音声を追加"), filter);
        if (path.isEmpty()) return std::nullopt;
    }
    path = resolved_path(path);
    if (refuse_irregular_path(this, path)) return std::nullopt;
    const qint64 start = std::max<qint64>(0, start_ms.value_or(project_position_ms));
    std::optional<VideoInfo> info = info_override ? info_override : _cached_probe_only(path, QStringLiteral("audio"));
    if (!info) {
        _queue_media_drop_job({path}, start, target, media::ImportMode::Timeline);
        QTimer::singleShot(0, this, [this] { _start_next_media_drop_job(); });
        return std::nullopt;
    }
    const qint64 duration = std::max<qint64>(1, info->duration_ms);
    LayerState state = new_clip(ClipKind::Audio, QFileInfo(path).fileName(), _compatible_track(QStringLiteral("audio"), target));
    state.path = path;
    set_box(state, QRectF(0, 0, 20, 20));
    state.start_ms = start;
    state.end_ms = start + duration;
    state.z_index = _next_z_index();
    state.source_duration_ms = info->duration_ms;
    state.source_out_ms = duration;
    state.audio_enabled = true;
    state.volume = 1.0;
    state.aspect_locked = false;
    if (!_create_runtime_from_state(state, info)) {
        ui::QMessageBox::critical(this, QStringLiteral("音声エラー"), QStringLiteral("音声クリップを作成できませんでした。"));
        return std::nullopt;
    }
    return finish_created_clip(*this, state.layer_id, QStringLiteral("音声クリップを追加"), true);
}

std::optional<QString> MainWindow::append_video_to_sequence(const QString &filename,
                                                            const std::optional<VideoInfo> &info_override) {
    if (!video_info || !_engines->ffprobe_path()) {
        QString path = filename;
        if (path.isEmpty()) {
            path = _ask_clip_file(QStringLiteral("連結する動画を選択"), VIDEO_FILTER);
            if (path.isEmpty()) return std::nullopt;
        }
        load_file(resolved_path(path));
        return std::nullopt;
    }
    if (filename.isEmpty()) {
        const QStringList chosen =
            _clip_file_dialog ? _clip_file_dialog(QStringLiteral("末尾に連結する動画"), VIDEO_FILTER, true)
                              : ui::QFileDialog::getOpenFileNames(this, QStringLiteral("末尾に連結する動画"), QString(),
                                                                  VIDEO_FILTER);
        QStringList paths;
        for (const QString &path : chosen) {
            if (!path.isEmpty()) paths << resolved_path(path);
        }
        if (paths.isEmpty()) return std::nullopt;
        _queue_media_drop_job(paths, _sequence_end_ms(), std::nullopt, media::ImportMode::AppendSequence);
        QTimer::singleShot(0, this, [this] { _start_next_media_drop_job(); });
        return std::nullopt;
    }
    const QString path = resolved_path(filename);
    if (refuse_irregular_path(this, path)) return std::nullopt;
    std::optional<VideoInfo> info = info_override ? info_override : _cached_probe_only(path, QStringLiteral("video"));
    if (!info) {
        _queue_media_drop_job({path}, _sequence_end_ms(), std::nullopt, media::ImportMode::AppendSequence);
        QTimer::singleShot(0, this, [this] { _start_next_media_drop_job(); });
        return std::nullopt;
    }
    QString track;
    qint64 z_index = 0;
    bool found = false;
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!found && runtime && runtime->state.is_sequence()) {
            found = true;
            track = runtime->state.track_id;
            z_index = runtime->state.z_index;
        }
    });
    if (found) {
        if (!tracks.contains(track)) _create_track(QString(), track);
    } else {
        track = _compatible_track(QStringLiteral("video"), QStringLiteral("track_v1"));
    }
    const qint64 start = _sequence_end_ms();
    const qint64 duration = std::max<qint64>(1, info->duration_ms);
    LayerState state = new_clip(ClipKind::Video, QFileInfo(path).fileName(), track);
    state.path = path;
    set_box(state, canvas::fitted_media_box(double(info->width), double(info->height), double(canvas_width),
                                            double(canvas_height), 1.0));
    state.timeline_role = QStringLiteral("sequence");
    state.start_ms = start;
    state.end_ms = start + duration;
    state.z_index = z_index;
    state.source_duration_ms = info->duration_ms;
    state.source_out_ms = info->duration_ms;
    state.audio_enabled = info->has_audio;
    state.volume = 1.0;
    state.aspect_locked = true;
    if (!_create_runtime_from_state(state, info)) {
        ui::QMessageBox::critical(this, QStringLiteral("動画エラー"), QStringLiteral("連結動画を作成できませんでした。"));
        return std::nullopt;
    }
    _recalculate_project_duration();
    const std::optional<QString> id = finish_created_clip(*this, state.layer_id, QString());
    seek_to_position(start);
    _commit_history(QStringLiteral("動画を末尾に連結"));
    statusBar()->showMessage(velmora::tr_format(QStringLiteral("末尾に連結しました：{0} / {1} ～ {2}"),
                                                QFileInfo(path).fileName(), media::format_ms(double(start)),
                                                media::format_ms(double(state.end_ms))));
    return id;
}

std::optional<QString> MainWindow::add_image_layer(const QString &filename, std::optional<qint64> start_ms,
                                                   const std::optional<QString> &target, bool as_sequence,
                                                   std::optional<QVariant> duration_ms) {
    QString path = filename;
    if (path.isEmpty()) {
        const QString filter = QStringLiteral("画像 (*.png *.jpg *.jpeg *.webp *.bmp)");
        path = _ask_clip_file(QStringLiteral("画像を追加"), filter);
        if (path.isEmpty()) return std::nullopt;
    }
    path = resolved_path(path);
    if (refuse_irregular_path(this, path)) return std::nullopt;
    _refresh_media_identity(path);
    const QSize size = QImageReader(path).size();
    if (!size.isValid() || size.isEmpty()) {
        ui::QMessageBox::warning(this, QStringLiteral("画像エラー"), QStringLiteral("画像を読み込めませんでした。"));
        return std::nullopt;
    }
    qint64 duration = _current_default_still_duration_ms();
    if (duration_ms) {
        bool ok = false;
        const double value = duration_ms->toDouble(&ok);
        if (ok && std::isfinite(value)) duration = std::max<qint64>(1, qint64(value));
    }
    const bool founding = !video_info;
    if (founding) {
        if (!layers.isEmpty()) {
            ui::QMessageBox::warning(
                this, QStringLiteral("シーケンス作成エラー"),
                QStringLiteral("シーケンス情報のないクリップが存在するため、画像シーケンスを作成できません。"));
            return std::nullopt;
        }
        if (!_initialize_independent_still_sequence(path, duration)) return std::nullopt;
    }
    const bool sequence = as_sequence || founding;
    QString track;
    qint64 z_index = 0;
    if (sequence) {
        bool found = false;
        layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
            if (!found && runtime && runtime->state.is_sequence()) {
                found = true;
                track = runtime->state.track_id;
                z_index = runtime->state.z_index;
            }
        });
        if (found) {
            if (!tracks.contains(track)) _create_track(QString(), track);
        } else {
            track = _create_track(QStringLiteral("L1"), QStringLiteral("track_v1"), 0).value_or(QString());
        }
    } else {
        track = _compatible_track(QStringLiteral("layer"), target);
        z_index = _next_z_index();
    }
    const qint64 start = founding ? 0 : std::max<qint64>(0, start_ms.value_or(project_position_ms));
    LayerState state = new_clip(ClipKind::Image, QFileInfo(path).fileName(), track);
    state.path = path;
    set_box(state, canvas::fitted_media_box(size.width(), size.height(), double(canvas_width), double(canvas_height),
                                            sequence ? 1.0 : 0.36));
    state.timeline_role = sequence ? QStringLiteral("sequence") : QStringLiteral("overlay");
    state.start_ms = start;
    state.end_ms = start + duration;
    state.z_index = z_index;
    state.aspect_locked = true;
    if (!_create_runtime_from_state(state)) {
        if (founding) {
            tracks.remove(track);
            video_info.reset();
            input_path.reset();
            project_duration_ms = 0;
            sequence_duration_floor_ms = 0;
            if (auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data())) widget->set_duration(0);
            if (position_slider) position_slider->setRange(0, 0);
            if (source_name_label) source_name_label->setText(QStringLiteral("未選択"));
            if (source_info_label) source_info_label->setRawText(QStringLiteral("－"));
            _set_export_enabled(false);
            _update_empty_project_state();
        }
        ui::QMessageBox::critical(this, QStringLiteral("画像エラー"), QStringLiteral("画像レイヤーを作成できませんでした。"));
        return std::nullopt;
    }
    if (!founding) return finish_created_clip(*this, state.layer_id, QStringLiteral("画像クリップを追加"));
    finish_created_clip(*this, state.layer_id, QString());
    // A fresh sequence has no target until the user chooses one.
    target_track_id.reset();
    _target_track_state_explicit = true;
    _sync_target_track_ui();
    _set_export_enabled(true);
    _reset_history();
    _set_project_position(0, true);
    _mark_project_dirty();
    _update_empty_project_state();
    statusBar()->showMessage(velmora::tr_format(QStringLiteral("画像シーケンスを作成しました：{0}×{1} / {2} {3}"),
                                                canvas_width, canvas_height, _sequence_fps_label(),
                                                sequence_timecode_mode));
    return state.layer_id;
}

// --------------------------------------------------------- generated clips

std::optional<QString> MainWindow::add_color_matte_layer(std::optional<qint64> start_ms, std::optional<qint64> end_ms,
                                                         const QString &color,
                                                         const std::optional<QString> &target,
                                                         bool open_color_dialog) {
    if (!video_info) {
        ui::QMessageBox::information(this, NO_SEQUENCE_TITLE, NO_SEQUENCE_TEXT);
        return std::nullopt;
    }
    QColor chosen(canvas::normalized_hex_color(color).value_or(QStringLiteral("#000000")));
    if (open_color_dialog) {
        std::optional<QColor> picked;
        if (_clip_color_dialog) {
            picked = _clip_color_dialog(chosen);
        } else {
            const QColor answer = ui::QColorDialog::getColor(chosen, this, QStringLiteral("カラーマット色"));
            if (answer.isValid()) picked = answer;
        }
        if (!picked || !picked->isValid()) return std::nullopt;
        chosen = *picked;
    }
    const qint64 start = std::max<qint64>(0, start_ms.value_or(project_position_ms));
    const QString upper = chosen.name(QColor::HexRgb).toUpper();
    LayerState state = new_clip(ClipKind::Color,
                                velmora::tr(QStringLiteral("カラーマット")) + QLatin1Char(' ') + upper,
                                _compatible_track(QStringLiteral("layer"), target));
    set_box(state, QRectF(0, 0, double(canvas_width), double(canvas_height)));
    state.start_ms = start;
    state.end_ms = canvas::generated_clip_end_ms(start, end_ms, project_duration_ms);
    state.z_index = _next_z_index();
    state.matte_color = upper.toLower();
    state.aspect_locked = true;
    if (!_create_runtime_from_state(state)) {
        ui::QMessageBox::critical(this, QStringLiteral("カラーマット"), QStringLiteral("カラーマットを作成できませんでした。"));
        return std::nullopt;
    }
    return finish_created_clip(*this, state.layer_id, QStringLiteral("カラーマットを追加"));
}

std::optional<QString> MainWindow::add_shape_layer(const QString &shape_type, std::optional<qint64> start_ms,
                                                   std::optional<qint64> end_ms, const std::optional<QString> &target) {
    if (!video_info) {
        ui::QMessageBox::information(this, NO_SEQUENCE_TITLE, NO_SEQUENCE_TEXT);
        return std::nullopt;
    }
    const QString key = canvas::creation_shape_key(shape_type);
    const QString label = canvas::shape_type_label(key);
    const qint64 start = std::max<qint64>(0, start_ms.value_or(project_position_ms));
    LayerState state = new_clip(ClipKind::Shape, velmora::tr(label), _compatible_track(QStringLiteral("layer"), target));
    set_box(state, canvas::default_shape_box(key, double(canvas_width), double(canvas_height)));
    state.start_ms = start;
    state.end_ms = canvas::generated_clip_end_ms(start, end_ms, project_duration_ms);
    state.z_index = _next_z_index();
    state.aspect_locked = false;
    const bool line = canvas::shape_is_stroked_line(key);
    state.shape_type = key;
    state.shape_fill_enabled = !line;
    state.shape_fill_color = QStringLiteral("#3b82f6");
    state.shape_stroke_enabled = line;
    state.shape_stroke_color = QStringLiteral("#ffffff");
    state.shape_stroke_width = 4.0;
    state.shape_corner_radius = 12.0;
    if (!_create_runtime_from_state(state)) {
        ui::QMessageBox::critical(this, QStringLiteral("図形"), QStringLiteral("図形レイヤーを作成できませんでした。"));
        return std::nullopt;
    }
    const std::optional<QString> id = finish_created_clip(*this, state.layer_id, QString());
    _show_inspector_section(QStringLiteral("shape"));
    _commit_history(label + QStringLiteral("を追加"));
    return id;
}

std::optional<QString> MainWindow::add_text_layer(const TextLayerOptions &options) {
    if (!video_info) {
        ui::QMessageBox::information(this, NO_SEQUENCE_TITLE, NO_SEQUENCE_TEXT);
        return std::nullopt;
    }
    const qint64 start = std::max<qint64>(0, options.start_ms.value_or(project_position_ms));
    const qint64 end = canvas::generated_clip_end_ms(start, options.end_ms, project_duration_ms);
    const QString default_text = velmora::tr(QStringLiteral("テキスト"));
    canvas::TextStyleArguments given;
    given.text = options.text.value_or(QString());
    given.font_size = options.font_size;
    given.font_color = options.font_color;
    given.font_family = options.font_family;
    given.alignment = options.text_alignment;
    given.vertical_alignment = options.text_vertical_alignment;
    given.background_color = options.text_background_color;
    given.background_opacity = options.text_background_opacity;
    canvas::TextStyleArguments style = canvas::resolve_text_style(given, default_text);
    if (options.open_editor) {
        std::optional<canvas::TextStyleArguments> edited = _run_text_edit_dialog(style, QStringLiteral("テキストを追加"));
        if (!edited) return std::nullopt;
        if (edited->text.trimmed().isEmpty()) edited->text = default_text;
        style = *edited;
    }
    // Taken before any track is made, so undo also removes a new track.
    SnapshotPtr snapshot;
    if (options.commit_history) snapshot = make_snapshot(_editable_snapshot());
    const QString track = _compatible_track(QStringLiteral("layer"), options.target_track_id);
    if (options.track_name) {
        if (std::shared_ptr<TrackState> *held = tracks.find(track); held && *held) {
            (*held)->name = *options.track_name;
            (*held)->persistent = true;
        }
    }
    LayerState state = new_clip(ClipKind::Text, canvas::text_clip_name(style.text, default_text), track);
    const double box_width = std::max(300.0, 0.5 * double(canvas_width));
    const int minimum = _minimum_text_box_height(style.text, style.font_size, style.font_family, box_width);
    set_box(state, canvas::default_text_box(double(canvas_width), double(canvas_height), double(minimum)));
    state.start_ms = start;
    state.end_ms = end;
    state.z_index = _next_z_index();
    state.aspect_locked = false;
    state.text = style.text;
    state.font_size = style.font_size;
    state.font_color = style.font_color;
    state.font_family = style.font_family;
    state.text_alignment = style.alignment;
    state.text_vertical_alignment = style.vertical_alignment;
    state.text_background_color = style.background_color;
    state.text_background_opacity = style.background_opacity;
    if (!_create_runtime_from_state(state)) return std::nullopt;
    if (options.refresh_ui) {
        _recalculate_project_duration();
        finish_created_clip(*this, state.layer_id, QString());
        _refresh_text_panel_if_shown();
    }
    if (snapshot) _commit_history_from_snapshots(QStringLiteral("テキストクリップを追加"), snapshot);
    return state.layer_id;
}

}  // namespace velmora
