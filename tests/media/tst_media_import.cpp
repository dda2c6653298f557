// The plain rules of media import: drag and drop acceptance, regular files
// only, the empty-project start, per-file actions of each mode, the probe
// cache's recency, and the sequence a reference video founds.
#include "media/media_import.h"
#include "media_test_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace velmora;
using namespace velmora::media;

// Exercises the free functions that decide what an import or a drop does with its files, and
// compares their return values with fixed expectations. Slots ending in _data fill a table, and Qt
// Test runs the slot of the same name once for each row. Tests where the kind of file matters
// build real files, folders, links and a pipe in their own temporary directory; the others pass
// made-up paths or plain values. No state is shared between tests, so their order does not matter.
class TestMediaImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // None of these paths needs to exist, so acceptance rests on names and count. Suffix case is
    // ignored, a single unsuitable file spoils the whole set, and an empty list is refused.
    void drag_enter_rules_data() {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("one project") << QStringList{"/a/p.VELPRJ"} << true;
        QTest::newRow("one legacy") << QStringList{"/a/p.nvproj"} << true;
        QTest::newRow("two projects") << QStringList{"/a/p.velprj", "/b/q.velprj"} << false;
        QTest::newRow("media") << QStringList{"/a/v.mp4", "/a/i.PNG", "/a/s.wav"} << true;
        QTest::newRow("video and text") << QStringList{"/a/v.mp4", "/a/notes.txt"} << false;
        QTest::newRow("subtitles") << QStringList{"/a/s.srt"} << false;
        QTest::newRow("nothing") << QStringList{} << false;
    }
    void drag_enter_rules() {
        QFETCH(QStringList, paths);
        QFETCH(bool, accepted);
        QCOMPARE(drag_accepts(paths), accepted);
    }

    void only_regular_files_are_kept() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("v.mp4"));
        velmora::testing::write_file(file, "x");
        const QString folder = dir.filePath(QStringLiteral("folder.mp4"));
        QVERIFY(QDir().mkdir(folder));
        // The pipe has a media suffix, but opening a pipe for reading can block until a writer
        // appears. It must be refused by file type, without being read.
        const QString fifo = dir.filePath(QStringLiteral("pipe.mp4"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString link = dir.filePath(QStringLiteral("link.mp4"));
        QVERIFY(QFile::link(file, link));
        const RegularFileFilter kept = keep_regular_files(
            {file, folder, fifo, QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("gone.mp4")), link});
        // The link is replaced by its target, so the same canonical path appears twice: duplicates
        // are kept, and order follows the input.
        QCOMPARE(kept.files, (QStringList{QFileInfo(file).canonicalFilePath(), QFileInfo(file).canonicalFilePath()}));
        // Refused entries are bare file names in input order. The missing file is in neither list.
        QCOMPARE(kept.refused, (QStringList{"folder.mp4", "pipe.mp4", "null"}));
    }

    // A drop opens one regular project file; anything else is narrowed to
    // the regular media files, with the refused names for the status bar.
    void drop_plans() {
        QTemporaryDir dir;
        // Returns the canonical path because the plans report canonical paths, and the temporary
        // directory may itself be reached through a link.
        const auto file = [&](const QString &name) {
            const QString path = dir.filePath(name);
            velmora::testing::write_file(path, "x");
            return QFileInfo(path).canonicalFilePath();
        };
        const QString project = file(QStringLiteral("p.velprj"));
        const QString legacy = file(QStringLiteral("old.nvproj"));
        const QString video = file(QStringLiteral("v.mp4"));
        const QString notes = file(QStringLiteral("notes.txt"));
        const QString sound = file(QStringLiteral("s.WAV"));
        // The plain path is enough for the folders, since only their file names are compared.
        const QString folder_project = dir.filePath(QStringLiteral("dir.velprj"));
        QVERIFY(QDir().mkdir(folder_project));
        const QString folder_video = dir.filePath(QStringLiteral("dir.mp4"));
        QVERIFY(QDir().mkdir(folder_video));
        const QString link = dir.filePath(QStringLiteral("link.velprj"));
        QVERIFY(QFile::link(project, link));

        DropPlan plan = plan_drop({project});
        QCOMPARE(plan.action, DropAction::Project);
        QCOMPARE(plan.project_path, project);
        // A link opens the project it names.
        QCOMPARE(plan_drop({link}).project_path, project);
        plan = plan_drop({legacy});
        QCOMPARE(plan.action, DropAction::LegacyProject);
        QCOMPARE(plan.project_path, legacy);
        // A folder named like a project is no project: it is refused.
        plan = plan_drop({folder_project});
        QCOMPARE(plan.action, DropAction::Media);
        QCOMPARE(plan.refused, QStringList{QStringLiteral("dir.velprj")});
        QVERIFY(plan.media.isEmpty());
        // Two projects are neither opened nor imported.
        plan = plan_drop({project, project});
        QCOMPARE(plan.action, DropAction::Media);
        QVERIFY(plan.media.isEmpty());
        // Both entries are regular files, so they are not refused either. The plan comes back
        // empty, even though the two paths are the same file.
        QVERIFY(plan.refused.isEmpty());
        // Media in drop order; other files skipped, missing ones silently.
        plan = plan_drop({sound, notes, folder_video, dir.filePath(QStringLiteral("gone.mp4")), video, project});
        QCOMPARE(plan.action, DropAction::Media);
        // Of six inputs, the sound and the video remain. The text file and the project are left
        // out without being reported, and the folder is the only refused name.
        QCOMPARE(plan.media, (QStringList{sound, video}));
        QCOMPARE(plan.refused, QStringList{QStringLiteral("dir.mp4")});
        // A project dropped together with other files is not opened.
        QVERIFY(plan.project_path.isEmpty());
    }

    // The first video becomes the reference even when an image comes before it; that image then
    // leads the others, ahead of the second video. Without a video the first image takes the lead,
    // and audio alone sets neither.
    void empty_project_start_plans() {
        const InitialMediaPlan images = plan_initial_media({"/a/1.png", "/a/2.jpg", "/a/3.webp"});
        QCOMPARE(images.first_image, std::optional<QString>("/a/1.png"));
        QVERIFY(!images.reference_video);
        QCOMPARE(images.others, (QStringList{"/a/2.jpg", "/a/3.webp"}));
        const InitialMediaPlan mixed = plan_initial_media({"/a/i.png", "/a/v1.mp4", "/a/v2.mov"});
        QCOMPARE(mixed.reference_video, std::optional<QString>("/a/v1.mp4"));
        QCOMPARE(mixed.others, (QStringList{"/a/i.png", "/a/v2.mov"}));
        const InitialMediaPlan audio = plan_initial_media({"/a/s.wav"});
        QVERIFY(!audio.reference_video && !audio.first_image);
    }

    // The mode decides as much as the suffix does. The same /a.png is skipped in AppendSequence
    // but added in AppendSequenceMedia, and /a.wav cannot be joined there yet is probed for
    // Timeline.
    void per_file_actions_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<ImportMode>("mode");
        // The expected action is stored as an int, so the test casts the result before comparing.
        QTest::addColumn<int>("action");
        QTest::newRow("append: image skipped") << "/a.png" << ImportMode::AppendSequence << int(ImportAction::SkipSilently);
        QTest::newRow("append: video") << "/a.mp4" << ImportMode::AppendSequence << int(ImportAction::ProbeVideo);
        QTest::newRow("media: image") << "/a.png" << ImportMode::AppendSequenceMedia << int(ImportAction::AddImage);
        QTest::newRow("media: audio") << "/a.wav" << ImportMode::AppendSequenceMedia
                                      << int(ImportAction::SkipUnjoinable);
        QTest::newRow("timeline: audio") << "/a.wav" << ImportMode::Timeline << int(ImportAction::ProbeAudio);
        QTest::newRow("timeline: srt") << "/a.SRT" << ImportMode::Timeline << int(ImportAction::ImportSubtitles);
        QTest::newRow("timeline: other") << "/a.doc" << ImportMode::Timeline << int(ImportAction::SkipUnsupported);
    }
    void per_file_actions() {
        QFETCH(QString, path);
        QFETCH(ImportMode, mode);
        QFETCH(int, action);
        QCOMPARE(int(import_action_for(path, mode)), action);
    }

    void queued_files_are_counted_over_all_jobs() {
        const MediaImportJob job{{"/a", "/b"}, 0, QStringLiteral("t"), ImportMode::AppendSequence};
        // Two paths in the first job and one in the second give 3; the modes of the jobs make no
        // difference.
        QCOMPARE(queued_file_count({job, {{"/c"}, 0, {}, ImportMode::Timeline}}), 3);
        QCOMPARE(queued_file_count({}), 0);
    }

    void probe_cache_keys_and_records() {
        const ProbeCacheKey key = probe_cache_key(MediaIdentity{QStringLiteral("/m/a"), 10, 20}, "video");
        QCOMPARE(key, ProbeCacheKey("/m/a", 20, 10, "video"));  // modification time before size
        // The probe kind is part of the key text, so a video and an audio probe of the same
        // unchanged file do not overwrite each other.
        QVERIFY(probe_cache_key_text(key) != probe_cache_key_text(ProbeCacheKey("/m/a", 20, 10, "audio")));
        // A field lost in the conversion would come back with its default, so the fields get
        // distinct values before the round trip is compared.
        VideoInfo info;
        info.duration_ms = 1234;
        info.width = 640;
        info.height = 360;
        // This rate has no finite decimal form, so the round trip also depends on enough digits
        // being written.
        info.fps = 30000.0 / 1001.0;
        info.has_audio = true;
        info.source_timecode_mode = QStringLiteral("DF");
        info.timeline_origin_ms = 7;
        info.pixel_format = QStringLiteral("yuvj420p");
        info.color_space = QStringLiteral("bt470bg");
        info.color_range = QStringLiteral("pc");
        AudioStreamInfo stream;
        stream.ordinal = 1;
        stream.codec = QStringLiteral("aac");
        stream.start_time_ms = 200;
        info.audio_streams << stream;
        QCOMPARE(video_info_from_json(video_info_to_json(info)), info);
        // A JSON value that is no record, here a plain string, yields a default VideoInfo instead
        // of an error.
        QCOMPARE(video_info_from_json(Json("junk")), VideoInfo());
    }

    // The arguments are source width and height, then the box. An unknown source size takes the
    // whole box. A 100 by 1 source in a 50 by 50 box scales by 0.5 to a height of 0.5, which is
    // raised to 20, so very thin sources lose their aspect ratio. Small sources are enlarged: 32
    // by 32 becomes 64 by 64.
    void fit_size_cases() {
        QCOMPARE(fit_size(0, 0, 1920, 1080), std::make_pair(1920.0, 1080.0));
        QCOMPARE(fit_size(100, 1, 50, 50), std::make_pair(50.0, 20.0));
        QCOMPARE(fit_size(32, 32, 64, 64), std::make_pair(64.0, 64.0));
    }

    void reference_geometry_data() {
        QTest::addColumn<int>("sw");
        QTest::addColumn<int>("sh");
        QTest::addColumn<int>("cw");
        QTest::addColumn<int>("ch");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        // The canvas width is cut from 8192 to 7680 while the height stays 4320. The clip scales
        // by 7680 / 8192 = 0.9375, giving a height of 4050, and the remaining 270 is split into
        // 135 above and below.
        QTest::newRow("8K") << 8192 << 4320 << 7680 << 4320 << 0.0 << 135.0 << 7680.0 << 4050.0;
        // The canvas is raised to 64 by 64, and the clip is enlarged to fill it.
        QTest::newRow("tiny") << 32 << 32 << 64 << 64 << 0.0 << 0.0 << 64.0 << 64.0;
        QTest::newRow("HD") << 1920 << 1080 << 1920 << 1080 << 0.0 << 0.0 << 1920.0 << 1080.0;
    }
    void reference_geometry() {
        QFETCH(int, sw);
        QFETCH(int, sh);
        QFETCH(int, cw);
        QFETCH(int, ch);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, w);
        QFETCH(double, h);
        // The canvas comes back as 64-bit integers, and QCOMPARE needs both sides to have the same
        // type, hence the casts.
        QCOMPARE(reference_canvas_size(sw, sh), std::make_pair(std::int64_t(cw), std::int64_t(ch)));
        QCOMPARE(first_clip_geometry(sw, sh, cw, ch), std::make_tuple(x, y, w, h));
        VideoInfo info;
        info.width = sw;
        info.height = sh;
        info.duration_ms = 4000;
        info.has_audio = true;
        // The clip builder must agree with first_clip_geometry for the same sizes; width and y are
        // compared as samples.
        const LayerState clip = first_sequence_clip(QStringLiteral("abc"), QStringLiteral("/m/v.mp4"), info, cw, ch);
        QCOMPARE(clip.width, w);
        QCOMPARE(clip.y, y);
        QCOMPARE(clip.end_ms, 4000);
        // The 4000 ms duration sets both the end on the timeline and the end in the source, so the
        // clip runs to the end of the video.
        QCOMPARE(clip.source_out_ms, 4000);
        QCOMPARE(clip.timeline_role, QStringLiteral("sequence"));
        QCOMPARE(clip.track_id, QStringLiteral("track_v1"));
        QCOMPARE(clip.name, QStringLiteral("v.mp4"));
        QVERIFY(clip.audio_enabled);
    }

    // Drop-frame needs two things together: a source marked DF, in either case, and a rate of
    // 30000/1001 or 60000/1001. Everything else in the table falls back to NDF.
    void timecode_mode_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<double>("fps");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<QString>("mode");
        QTest::newRow("29.97 DF") << "df" << 30000.0 / 1001.0 << 30000 << 1001 << "DF";
        QTest::newRow("59.94 DF") << "DF" << 60000.0 / 1001.0 << 60000 << 1001 << "DF";
        QTest::newRow("25 DF") << "DF" << 25.0 << 25 << 1 << "NDF";
        // The fraction matches, but 29.969 is about 0.001 below 30000/1001 (29.97003). The
        // measured rate is therefore checked as well, and closely.
        QTest::newRow("29.969 DF") << "DF" << 29.969 << 30000 << 1001 << "NDF";
        // A suitable rate alone does not switch drop-frame on when the source says NDF.
        QTest::newRow("29.97 NDF") << "NDF" << 30000.0 / 1001.0 << 30000 << 1001 << "NDF";
    }
    void timecode_mode() {
        QFETCH(QString, source);
        QFETCH(double, fps);
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(QString, mode);
        QCOMPARE(reference_timecode_mode(source, fps, num, den), mode);
    }
};

// Supplies main() with a core application and no GUI, so the tests run without a display. The moc
// include after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestMediaImport)
#include "tst_media_import.moc"
