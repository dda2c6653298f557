// A timeline made as a user makes it, exported through the real window,
// against an ffmpeg rendering of the same timeline written by hand: the
// sequence rate chosen on the sequence page, a source that carries its
// frame numbers and a noisy tone imported by a drop, cut with the split
// command, pieces deleted and the gaps closed by ripple delete, the cut
// joined plainly or by the inspector's dissolve, and the whole sequence
// exported from the settings dialog.  Every frame shows the source frame
// the reference shows (those blended by the dissolve aside), and the sound
// lines up with the reference's within 2 samples.
#include "core/sequence_timecode.h"
#include "inspector/inspector_page.h"
#include "mainwindow/app.h"
#include "real_engine_window.h"
#include "support/rendering_compare.h"
#include "support/test_support.h"
#include "timeline/sequence_settings_page.h"
#include "timeline/timeline_requests.h"
#include "window_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace velmora;
using namespace velmora::testing;
using namespace velmora::testing::real_engine;

class TestMainWindowExportRendering : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matches_a_hand_written_rendering_data() {
        QTest::addColumn<int>("fps_num");
        QTest::addColumn<int>("fps_den");
        QTest::addColumn<QString>("rate_label");
        QTest::addColumn<bool>("dissolve");
        for (const bool dissolve : {false, true}) {
            const char *join = dissolve ? "dissolve" : "cut";
            QTest::newRow(qPrintable(QStringLiteral("%1 30").arg(QLatin1String(join)))) << 30 << 1 << "30 fps" << dissolve;
            QTest::newRow(qPrintable(QStringLiteral("%1 30000/1001").arg(QLatin1String(join))))
                << 30000 << 1001 << "29.97 fps" << dissolve;
        }
    }
    void matches_a_hand_written_rendering() {
        QFETCH(int, fps_num);
        QFETCH(int, fps_den);
        QFETCH(QString, rate_label);
        QFETCH(bool, dissolve);
        if (!engines_installed()) QSKIP("ffmpeg and ffprobe are needed");
        const ExportFolders folders;
        const QTemporaryDir &media = folders.media, &out = folders.out;
        const QString rate = QStringLiteral("%1/%2").arg(fps_num).arg(fps_den);
        const QString source = media.filePath(QStringLiteral("numbered.mov"));
        QString error;
        QVERIFY2(make_numbered_video_with_noisy_tone(source, 200, rate, 160, 90, &error), qPrintable(error));
        const auto ms = [&](std::int64_t frame) { return sequence_timecode::ms_from_frame_index(frame, fps_num, fps_den); };

        RealEngineWindow r;
        QVERIFY(r.setup());
        MainWindow &w = r.w;
        // The sequence page before the first clip: the rate and a small
        // canvas, kept when the first video founds the sequence.
        timeline::SequenceSettingsPage &page = *w.sequence_page;
        page.sequence_fps_combo->setCurrentText(rate_label);
        QCOMPARE(page.sequence_fps_combo->currentText(), rate_label);
        page.canvas_preset_combo->setCurrentText(QStringLiteral("カスタム"));
        page.canvas_width_spin->setValue(160);
        page.canvas_height_spin->setValue(90);
        if (page.apply_sequence_button->isEnabled()) QTest::mouseClick(page.apply_sequence_button, Qt::LeftButton);
        else w._apply_sequence_settings();
        QVERIFY(import_dropped(w, {source}, 1));
        QCOMPARE(w._project_state().sequence_fps_num, qint64(fps_num));
        QCOMPARE(w._project_state().sequence_fps_den, qint64(fps_den));
        QCOMPARE(w._project_state().canvas_width, qint64(160));
        QCOMPARE(w._project_state().canvas_height, qint64(90));

        // Clip A: source frames 10..50; clip B: source frames 120..157.
        // Cut at source frames 10, 51, 120 and 158, delete the first, third
        // and last pieces, close the gaps from the right.
        const std::int64_t first_a = 10, length_a = 41, first_b = 120, length_b = 38;
        const QString whole = w.layers.keys().first();
        QCOMPARE(w.layers.value(whole)->state.start_ms, std::int64_t(0));
        QStringList pieces{whole};
        for (const std::int64_t frame : {first_a, first_a + length_a, first_b, first_b + length_b}) {
            w.split_clip_at(pieces.last(), ms(frame));
            QVERIFY(w.project_model()->selected_layer_id() && !pieces.contains(*w.project_model()->selected_layer_id()));
            pieces << *w.project_model()->selected_layer_id();
        }
        QCOMPARE(pieces.size(), 5);
        for (const int piece : {4, 2, 0}) {
            w.select_layer(pieces.at(piece));
            w.delete_selected_layer();
            QVERIFY(!w.layers.contains(pieces.at(piece)));
        }
        w._on_timeline_ripple_delete_requested({timeline::RippleDeleteMode::Gap, ms(first_a + length_a), ms(first_b)});
        w._on_timeline_ripple_delete_requested({timeline::RippleDeleteMode::Gap, 0, ms(first_a)});
        QCOMPARE(w.layers.size(), 2);
        const LayerState &clip_a = w.layers.value(pieces.at(1))->state;
        const LayerState &clip_b = w.layers.value(pieces.at(3))->state;
        QCOMPARE(clip_a.start_ms, std::int64_t(0));
        QCOMPARE(clip_a.source_in_ms, ms(first_a));
        QCOMPARE(sequence_timecode::frame_index_from_ms(clip_a.end_ms, fps_num, fps_den), length_a);
        QCOMPARE(clip_b.start_ms, clip_a.end_ms);
        QCOMPARE(clip_b.source_in_ms, ms(first_b));
        QCOMPARE(sequence_timecode::frame_index_from_ms(clip_b.end_ms, fps_num, fps_den), length_a + length_b);
        QCOMPARE(clip_a.track_id, clip_b.track_id);
        if (dissolve) {
            inspector::InspectorPage &inspector = *w.inspector_page;
            inspector.transition_combo->setCurrentIndex(inspector.transition_combo->findText(QStringLiteral("クロスディゾルブ")));
            QCOMPARE(inspector.transition_combo->currentText(), QStringLiteral("クロスディゾルブ"));
            QCOMPARE(inspector.transition_duration_spin->value(), 0.5);
        }

        QVERIFY2(export_whole_sequence(r, out.path(), QStringLiteral("movie.mp4")), qPrintable(r.messages.join(u'\n')));
        const QString exported = out.filePath(QStringLiteral("movie.mp4"));
        QVERIFY2(QFileInfo::exists(exported), qPrintable(r.messages.join(u'\n') + QLatin1Char('\n') +
                                                        read_text(w.export_road()->runner()->export_log_path()).right(3000)));

        // The reference: whole frames and whole samples cut from the source.
        // Each clip's sound starts at its source position in milliseconds and
        // lasts as long as the clip does on the timeline.
        const std::int64_t overlap = dissolve ? 15 : 0;  // 0.5 s on either grid
        const std::int64_t frames = length_a + length_b - overlap;
        const auto seconds = [&](double frame_count) { return QString::number(frame_count * fps_den / fps_num, 'f', 6); };
        const std::int64_t samples_a = (clip_a.end_ms - clip_a.start_ms) * 48;
        const std::int64_t samples_b = (clip_b.end_ms - clip_b.start_ms) * 48;
        QString graph = QStringLiteral("[0:v]trim=start_frame=%1:end_frame=%2,setpts=N/FRAME_RATE/TB%3[va];"
                                       "[0:v]trim=start_frame=%4:end_frame=%5,setpts=N/FRAME_RATE/TB[vb];"
                                       "[0:a]atrim=start_sample=%6:end_sample=%7,asetpts=PTS-STARTPTS[ax];"
                                       "[0:a]atrim=start_sample=%8:end_sample=%9,asetpts=PTS-STARTPTS[ay];")
                            .arg(first_a)
                            .arg(first_a + length_a)
                            .arg(dissolve ? QStringLiteral(",tpad=stop_mode=clone:stop=2") : QString())
                            .arg(first_b)
                            .arg(first_b + length_b)
                            .arg(clip_a.source_in_ms * 48)
                            .arg(clip_a.source_in_ms * 48 + samples_a)
                            .arg(clip_b.source_in_ms * 48)
                            .arg(clip_b.source_in_ms * 48 + samples_b);
        if (dissolve)
            graph += QStringLiteral("[va][vb]xfade=transition=fade:duration=%1:offset=%2,trim=end_frame=%3[v];"
                                    "[ax][ay]acrossfade=d=%1:c1=tri:c2=tri[a]")
                         .arg(seconds(double(overlap)), seconds(length_a - overlap - 0.5))
                         .arg(frames);
        else
            graph += QStringLiteral("[va][vb]concat=n=2:v=1:a=0[v];[ax][ay]concat=n=2:v=0:a=1[a]");
        const QString reference = media.filePath(QStringLiteral("reference.mkv"));
        QVERIFY2(run_ffmpeg({"-i", source, "-filter_complex", graph, "-map", "[v]", "-map", "[a]", "-c:v", "libx264", "-preset",
                             "ultrafast", "-qp", "0", "-c:a", "pcm_s16le", reference},
                            &error),
                 qPrintable(error));

        const QList<int> expected = read_frame_numbers(reference, &error);
        QCOMPARE(expected.size(), frames);
        const QList<int> numbers = read_frame_numbers(exported, &error);
        QVERIFY2(!numbers.isEmpty(), qPrintable(error));
        QCOMPARE(numbers.size(), expected.size());
        for (qsizetype frame = 0; frame < numbers.size(); ++frame) {
            if (frame >= length_a - overlap && frame < length_a) continue;  // blended
            QVERIFY2(expected.at(frame) >= 0 && numbers.at(frame) == expected.at(frame),
                     qPrintable(QStringLiteral("frame %1: %2, reference %3").arg(frame).arg(numbers.at(frame)).arg(expected.at(frame))));
        }

        const std::vector<float> reference_sound = decoded_sound(reference);
        const std::vector<float> sound = decoded_sound(exported);
        QVERIFY(!reference_sound.empty());
        // The decoder gives the AAC stream's last frame of 1024 samples whole.
        const qsizetype length = qsizetype(reference_sound.size());
        QVERIFY2(qsizetype(sound.size()) >= length - 48 && qsizetype(sound.size()) <= length + 1024,
                 qPrintable(QStringLiteral("%1 samples, reference %2").arg(sound.size()).arg(length)));
        // The start, both sides of the join (outside a dissolve's blend) and the end.
        const qsizetype join = qsizetype(samples_a) - qsizetype(std::llround(overlap * 48000.0 * fps_den / fps_num));
        for (const qsizetype at : {qsizetype(480), join - 1440, join + 1440 + qsizetype(overlap) * 1600, length - 480}) {
            const int lag = best_lag(reference_sound, sound, at - 480, at + 480);
            QVERIFY2(std::abs(lag) <= 2, qPrintable(QStringLiteral("lag %1 at sample %2").arg(lag).arg(at)));
        }
    }

    // A gap closed by ripple delete cuts the music on another track in two.
    // The exported sound keeps its level across the cut (no fade-out and
    // fade-in where the gap was), while the music's own fade-in and
    // fade-out stay at its start and its end.
    void rippled_music_keeps_its_level_across_the_cut() {
        if (!engines_installed()) QSKIP("ffmpeg and ffprobe are needed");
        const ExportFolders folders;
        const QTemporaryDir &media = folders.media, &out = folders.out;
        const QString picture = media.filePath(QStringLiteral("picture.mp4"));
        const QString music = media.filePath(QStringLiteral("music.wav"));
        QString error;
        QVERIFY2(make_test_video(picture, 2.0, QStringLiteral("30"), 0, &error), qPrintable(error));
        QVERIFY2(run_ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=6", "-c:a", "pcm_s16le", music},
                            &error),
                 qPrintable(error));

        RealEngineWindow r;
        QVERIFY(r.setup());
        MainWindow &w = r.w;
        // The picture founds the sequence; the music joins it.
        QVERIFY(import_dropped(w, {picture}, 1));
        QVERIFY(import_dropped(w, {music}, 2));
        QString picture_id, music_id;
        for (const QString &id : w.layers.keys())
            (w.layers.value(id)->state.kind == ClipKind::Audio ? music_id : picture_id) = id;
        QVERIFY(!picture_id.isEmpty() && !music_id.isEmpty());
        // The picture at 0..1000 and, after a blank, at 3000..4000 on its
        // track; the music with its fades at 0..6000 on a track of its own.
        w.split_clip_at(picture_id, 1000);
        QVERIFY(w.project_model()->selected_layer_id());
        const QString second_picture = *w.project_model()->selected_layer_id();
        QVERIFY(second_picture != picture_id);
        test::load_change(w, [&](ProjectState &state) {
            LayerState &moved = *state.layers.find(second_picture);
            moved.start_ms = 3000;
            moved.end_ms = 4000;
            LayerState &sound = *state.layers.find(music_id);
            if (sound.track_id == moved.track_id) {
                TrackState track = state.tracks.at(moved.track_id);
                track.track_id = QStringLiteral("music_track");
                track.name = QStringLiteral("music");
                track.order = state.tracks.size();
                state.tracks.insert_or_assign(track.track_id, track);
                sound.track_id = track.track_id;
            }
            sound.start_ms = 0;
            sound.end_ms = 6000;
            sound.source_in_ms = 0;
            sound.source_out_ms = 6000;
            sound.fade_in_ms = 300;
            sound.fade_out_ms = 1500;
        });
        w._question_answer = [](const QString &, const QString &) { return true; };  // the music is cut: go on
        w._on_timeline_ripple_delete_requested({timeline::RippleDeleteMode::Gap, 1000, 3000});
        QStringList music_parts;
        for (const QString &id : w.layers.keys())
            if (w.layers.value(id)->state.kind == ClipKind::Audio) music_parts << id;
        QCOMPARE(music_parts.size(), 2);
        const LayerState &left = w.layers.value(music_id)->state;
        const LayerState &right = w.layers.value(music_parts.value(music_parts.first() == music_id ? 1 : 0))->state;
        QCOMPARE(left.end_ms, std::int64_t(1000));
        QCOMPARE(right.start_ms, std::int64_t(1000));
        QCOMPARE(right.source_in_ms, std::int64_t(3000));

        QVERIFY2(export_whole_sequence(r, out.path(), QStringLiteral("rippled.mp4")), qPrintable(r.messages.join(u'\n')));
        const QString exported = out.filePath(QStringLiteral("rippled.mp4"));
        QVERIFY2(QFileInfo::exists(exported), qPrintable(r.messages.join(u'\n')));
        const std::vector<float> sound = decoded_sound(exported);
        QVERIFY2(sound.size() >= 48 * 3900, qPrintable(QString::number(sound.size())));
        // The level in dB of [from, to) ms of the exported sound.
        const auto level = [&sound](qsizetype from_ms, qsizetype to_ms) {
            double energy = 0.0;
            for (qsizetype n = from_ms * 48; n < to_ms * 48; ++n) energy += double(sound[std::size_t(n)]) * sound[std::size_t(n)];
            return 10.0 * std::log10(std::max(1e-12, energy / double((to_ms - from_ms) * 48)));
        };
        const double steady = level(1500, 2400);  // the music between the cut and its fade-out
        QVERIFY2(steady > -40.0, qPrintable(QString::number(steady)));
        const auto report = [&] {
            return QStringLiteral("start %1, before the cut %2, across %3, after %4, steady %5, end %6 dB")
                .arg(level(0, 100))
                .arg(level(400, 900))
                .arg(level(900, 1100))
                .arg(level(1100, 1500))
                .arg(steady)
                .arg(level(3850, 3990));
        };
        for (const auto &[from, to] : {std::pair<qsizetype, qsizetype>{400, 900}, {900, 1100}, {1100, 1500}})
            QVERIFY2(std::abs(level(from, to) - steady) < 1.0, qPrintable(report()));
        QVERIFY2(level(0, 100) < steady - 6.0, qPrintable(report()));       // the fade-in stayed at the start
        QVERIFY2(level(3850, 3990) < steady - 6.0, qPrintable(report()));  // the fade-out at the end
    }
};

QTEST_MAIN(TestMainWindowExportRendering)
#include "tst_mainwindow_export_rendering.moc"
