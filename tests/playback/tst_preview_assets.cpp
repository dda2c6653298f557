// Rules of the preview's background assets: which sources get a proxy under
// which profile, the names of proxies and stills, the still's size and
// frame, the cache's eviction order and the proxy folder's safety.
#include "playback/preview_assets.h"
#include "shell/window_layout.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

namespace {

// Returns the 40 lowercase hex digits of the text's UTF-8 bytes. The key tests can therefore state
// the expected input in plain words, and any change of order, separator or number format in a key
// shows up as a different digest.
QString preview_assets_test_sha1(const QString &text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

}  // namespace

class TestPreviewAssets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The tag "ultra" guards a trap in the item texts: 超軽量プロキシ contains 軽量プロキシ, so a search
    // anywhere in the text could take the ultra item for the light one. Matching at the start
    // keeps them apart, and "prefix only" shows that the part in brackets is not needed.
    void quality_items_select_profiles_by_their_start_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");  // 0: the source itself
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("fps");
        QTest::newRow("ultra") << QStringLiteral("超軽量プロキシ（480×270 / 15fps）") << 480 << 270 << 15.0;
        QTest::newRow("light") << QStringLiteral("軽量プロキシ（640×360 / 20fps）") << 640 << 360 << 20.0;
        QTest::newRow("standard") << QStringLiteral("標準プロキシ（960×540 / 24fps）") << 960 << 540 << 24.0;
        QTest::newRow("source") << QStringLiteral("元動画") << 0 << 0 << 0.0;
        QTest::newRow("prefix only") << QStringLiteral("軽量プロキシ") << 640 << 360 << 20.0;
        QTest::newRow("unknown") << QStringLiteral("なにか") << 0 << 0 << 0.0;
    }
    void quality_items_select_profiles_by_their_start() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, fps);
        const auto profile = preview_profile_for_quality(text);
        // Width 0 stands for "no profile expected". The row ends here because the comparison below
        // dereferences the optional, which is empty both for the source item and for a text that
        // matches nothing.
        if (!width) {
            QVERIFY(!profile);
            return;
        }
        QVERIFY(profile);
        QCOMPARE(*profile, (PreviewProfile{width, height, fps}));
    }

    void environment_profile_words_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("item");  // -1: keep the default
        // Case and outer spaces are ignored, but a space inside the word is not: "UltraLight"
        // selects item 0 while "ultra light" is unknown. An empty or unknown word gives no item at
        // all, so the caller can tell "keep the default" from an explicit choice of the source,
        // which is item 3.
        const QList<std::pair<const char *, int>> rows{
            {"ultra", 0},   {" 480x270 ", 0}, {"UltraLight", 0}, {"light", 1},     {"normal", 1},
            {"640x360", 1}, {"960x540", 2},   {"STANDARD", 2},   {"native", 3},    {"source", 3},
            {"original", 3}, {"", -1},        {"1080p", -1},     {"ultra light", -1}};
        // The value doubles as the row's tag in the test output. The empty value is given a
        // readable tag of its own.
        for (const auto &[value, item] : rows) QTest::newRow(value[0] ? value : "empty") << QString::fromLatin1(value) << item;
    }
    void environment_profile_words() {
        QFETCH(QString, value);
        QFETCH(int, item);
        const auto chosen = preview_quality_for_profile(value);
        if (item < 0) {
            QVERIFY(!chosen);
            return;
        }
        // With value_or a word that wrongly selects nothing fails as a comparison against the
        // empty string, without reading an empty optional. The index ties the rows above to the
        // order of PREVIEW_QUALITY_ITEMS: ultra, light, standard, source.
        QCOMPARE(chosen.value_or(QString()), PREVIEW_QUALITY_ITEMS().at(item));
    }

    // The profile's rate wins even when the sequence runs faster, so 15 beats 59.94. Without a
    // profile the sequence's own rate is used, and a sequence rate of 0 falls back to 30, which
    // keeps a frame duration computed from the result finite.
    void expected_frame_rate_prefers_profile_then_sequence() {
        QCOMPARE(expected_preview_frame_rate(PreviewProfile{480, 270, 15.0}, 59.94), 15.0);
        QCOMPARE(expected_preview_frame_rate(std::nullopt, 59.94), 59.94);
        QCOMPARE(expected_preview_frame_rate(std::nullopt, 0.0), 30.0);
    }

    // A proxy is wanted once either side of the source is more than 1.25 times the profile's side.
    // For light that is 640 × 1.25 = 800 by 360 × 1.25 = 450, and a source of exactly that size is
    // still played directly.
    void proxy_threshold_is_a_quarter_above_the_profile_data() {
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("wanted");
        QTest::newRow("1080p under ultra") << 0 << 1920 << 1080 << true;
        // 270 × 1.25 is 337.5, yet a height of 338 still counts as within the limit, so the half
        // pixel must not tip the decision. The two rows after this one exceed the limit in one
        // side only, and one side is enough.
        QTest::newRow("600x338 at the ultra limit") << 0 << 600 << 338 << false;
        QTest::newRow("602x338 over the ultra limit") << 0 << 602 << 338 << true;
        QTest::newRow("600x340 taller than the limit") << 0 << 600 << 340 << true;
        QTest::newRow("800x450 at the light limit") << 1 << 800 << 450 << false;
        QTest::newRow("1200x675 at the standard limit") << 2 << 1200 << 675 << false;
        QTest::newRow("1202x675 over the standard limit") << 2 << 1202 << 675 << true;
        // A source whose size is not known asks for a proxy, although 0 × 0 compared with the
        // limit alone would say no.
        QTest::newRow("unknown size") << 0 << 0 << 0 << true;
    }
    void proxy_threshold_is_a_quarter_above_the_profile() {
        QFETCH(int, profile);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, wanted);
        // The profile column may hold only 0 to 2. Item 3 is the source itself, which has no
        // profile, and the dereference here would read an empty optional.
        QCOMPARE(preview_proxy_wanted(width, height, *preview_profile_for_quality(PREVIEW_QUALITY_ITEMS().at(profile))),
                 wanted);
    }

    // The hashed text joins a version tag, the path, the identity's two numbers, the size and rate
    // with three decimals, and the deinterlace mode, separated by bars. A change to any of these
    // gives the proxy another name, so a file made from an older source or with other settings is
    // not taken for the current one.
    void proxy_key_names_source_identity_and_settings() {
        const PreviewSourceIdentity id{QStringLiteral("/media/a.mp4"), 1234, 1700000000123456789LL};
        const QString key = preview_proxy_key(id, PreviewProfile{480, 270, 15.0});
        QCOMPARE(key, preview_assets_test_sha1(QStringLiteral(
                          "proxy-shortgop-v2|/media/a.mp4|1234|1700000000123456789|480x270@15.000|deint=off")));
        // A SHA-1 digest has 20 bytes, hence 40 hex digits. The lower-case check keeps names
        // identical on file systems that tell case apart.
        QCOMPARE(key.size(), 40);
        QCOMPARE(key, key.toLower());
        // Every part of the identity and the settings makes a new name.
        QVERIFY(preview_proxy_key(id, PreviewProfile{480, 270, 15.0}, QStringLiteral("auto")) != key);
        QVERIFY(preview_proxy_key({QStringLiteral("/media/a.mp4"), 1235, 1700000000123456789LL},
                                  PreviewProfile{480, 270, 15.0}) != key);
        // The two values differ by 1 in the last of 19 digits. A double cannot hold that
        // difference at this magnitude, where its neighbours lie 256 apart, so the number has to
        // reach the key as an integer.
        QVERIFY(preview_proxy_key({QStringLiteral("/media/a.mp4"), 1234, 1700000000123456790LL},
                                  PreviewProfile{480, 270, 15.0}) != key);
        QVERIFY(preview_proxy_key(id, PreviewProfile{640, 360, 20.0}) != key);
    }

    // The order of the available encoders does not decide: h264_qsv wins although it is listed
    // second, and libopenh264 wins over a libx264 listed before it. When nothing suitable is
    // offered, as with mpeg4 alone or an empty list, the answer is an empty string, which callers
    // have to check for.
    void proxy_encoder_prefers_the_list_then_the_platform_encoder() {
        QCOMPARE(preferred_proxy_encoder({QStringLiteral("libopenh264"), QStringLiteral("h264_qsv")}),
                 QStringLiteral("h264_qsv"));
        QCOMPARE(preferred_proxy_encoder({QStringLiteral("libx264"), QStringLiteral("libopenh264")}),
                 QStringLiteral("libopenh264"));
        QCOMPARE(preferred_proxy_encoder({QStringLiteral("libx264"), QStringLiteral("mpeg4")}),
                 QStringLiteral("libx264"));
        QCOMPARE(preferred_proxy_encoder({QStringLiteral("mpeg4")}), QString());
        QCOMPARE(preferred_proxy_encoder({}), QString());
    }

    void proxy_folder_beside_the_program_only_when_private() {
        QTemporaryDir root;
        QTemporaryDir cache_root;
        QVERIFY(root.isValid() && cache_root.isValid());
        // The permissions are set explicitly so that the first case rests on an owner-only folder
        // whatever the process's defaults are.
        QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(preview_proxy_cache_directory(root.path(), cache_root.path()),
                 QDir(root.path()).filePath(QStringLiteral("cache/preview_proxies")));

        // A program folder others may write to is not trusted with files the
        // players open: the user's cache holds them, private.
        QTemporaryDir shared;
        QFile::setPermissions(shared.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                 QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
        const QString fallback = preview_proxy_cache_directory(shared.path(), cache_root.path());
        QCOMPARE(fallback, QDir(cache_root.path()).filePath(QStringLiteral("preview_proxies")));
        // Refusing the shared folder must also leave it untouched: the decision comes before any
        // "cache" folder is created inside it.
        QVERIFY(!QFileInfo::exists(QDir(shared.path()).filePath(QStringLiteral("cache"))));
        // The fallback folder exists by the time the function returns, and neither the group nor
        // others may read or write it. The path is compared again below, so a second call has to
        // accept the folder that the first one made.
        const QFile::Permissions perms = QFileInfo(fallback).permissions();
        QVERIFY(!(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));

        // A group-writable "cache" inside a private program folder fails too.
        QTemporaryDir root2;
        // The outer folder passes here, so only the check of the existing "cache" level inside it
        // can cause the refusal. Checking the program folder alone would accept this case.
        QFile::setPermissions(root2.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString cache = QDir(root2.path()).filePath(QStringLiteral("cache"));
        QVERIFY(QDir().mkpath(cache));
        QFile::setPermissions(cache, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteGroup |
                                         QFile::ExeGroup | QFile::ReadGroup);
        QCOMPARE(preview_proxy_cache_directory(root2.path(), cache_root.path()), fallback);
        // With neither a program folder nor a cache folder to use, the result is an empty path and
        // not one relative to the working directory.
        QCOMPARE(preview_proxy_cache_directory(QString(), QString()), QString());
    }

    // The still is fitted into the canvas with its shape kept, is not enlarged, and then has to
    // meet a pixel budget and even sides. The rows take these rules one at a time.
    void still_target_size_data() {
        QTest::addColumn<int>("source_w");
        QTest::addColumn<int>("source_h");
        QTest::addColumn<int>("canvas_w");
        QTest::addColumn<int>("canvas_h");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("UHD on 1080p") << 3840 << 2160 << 1920 << 1080 << 1920 << 1080;
        QTest::newRow("UHD on 720p") << 3840 << 2160 << 1280 << 720 << 1280 << 720;
        QTest::newRow("SD never upscaled") << 720 << 480 << 1920 << 1080 << 720 << 480;
        // The budget equals 1920 × 1080 = 2,073,600 pixels. A square fitted to 1920 × 1920 has
        // 3,686,400, so both sides shrink by the square root of the ratio, 0.75, to 1440 × 1440,
        // which is exactly the budget.
        QTest::newRow("square over the pixel budget") << 4096 << 4096 << 1920 << 1920 << 1440 << 1440;
        QTest::newRow("portrait at the budget") << 1080 << 1920 << 1080 << 1920 << 1080 << 1920;
        QTest::newRow("unknown canvas reads 1280x720") << 3840 << 2160 << 0 << 0 << 1280 << 720;
        QTest::newRow("odd sides made even") << 1001 << 601 << 1920 << 1080 << 1000 << 600;
        // Without a source size there is no shape to fit, and the smallest even size is returned,
        // so a caller does not get a side of 0.
        QTest::newRow("unknown source is 2x2") << 0 << 0 << 1920 << 1080 << 2 << 2;
        QTest::newRow("tiny canvas still uses the least box") << 3840 << 2160 << 100 << 100 << 1280 << 720;
    }
    void still_target_size() {
        QFETCH(int, source_w);
        QFETCH(int, source_h);
        QFETCH(int, canvas_w);
        QFETCH(int, canvas_h);
        QFETCH(int, width);
        QFETCH(int, height);
        QCOMPARE(paused_still_target_size(source_w, source_h, canvas_w, canvas_h), std::make_pair(width, height));
    }

    void still_source_position_snaps_to_the_source_frames_data() {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("fps");
        QTest::addColumn<qint64>("source_ms");
        // The clip starts at 1000 ms on the timeline and at 2000 ms of its source.
        QTest::newRow("on a 25 fps frame") << qint64(1040) << 1.0 << 25.0 << qint64(2040);
        // Position 1055 is 55 ms into the clip, so 2055 ms in the source. Frames at 25 fps are 40
        // ms apart and the result goes down to the frame on show, 51 × 40 = 2040, not to the
        // nearest one, 2080.
        QTest::newRow("between 25 fps frames") << qint64(1055) << 1.0 << 25.0 << qint64(2040);
        QTest::newRow("30 fps frame truncated") << qint64(1034) << 1.0 << 30.0 << qint64(2033);
        // 2034 ms at 30 fps is 61.02 frames, so frame 61, which begins at 2033.33 ms and is
        // truncated to 2033. A rate of 0 takes the same path with 30 in its place.
        QTest::newRow("unknown fps reads 30") << qint64(1034) << 1.0 << 0.0 << qint64(2033);
        // The time since the clip's start is multiplied by the playback rate before the source
        // in-point is added: 500 × 2 + 2000 = 3000.
        QTest::newRow("double speed") << qint64(1500) << 2.0 << 25.0 << qint64(3000);
        // 4000 ms into the clip would be source time 6000, past the out-point of 5000. The
        // out-point is exclusive, so the last usable millisecond is 4999, and at 1000 fps the
        // frame grid is 1 ms and leaves it unchanged.
        QTest::newRow("held below the source out") << qint64(5000) << 1.0 << 1000.0 << qint64(4999);
    }
    void still_source_position_snaps_to_the_source_frames() {
        QFETCH(qint64, position);
        QFETCH(double, rate);
        QFETCH(double, fps);
        QFETCH(qint64, source_ms);
        LayerState clip;
        clip.start_ms = 1000;
        clip.end_ms = 9000;
        clip.source_in_ms = 2000;
        clip.source_out_ms = 5000;
        clip.playback_rate = rate;
        QCOMPARE(paused_still_source_ms(clip, position, fps), source_ms);
    }

    // The mode is part of the name because the same frame looks different once it is deinterlaced
    // another way. A key without it would return the still of the previous mode after a switch.
    void still_key_names_identity_frame_size_and_mode() {
        const PreviewSourceIdentity id{QStringLiteral("/m/a.mov"), 10, 20};
        QCOMPARE(paused_still_cache_key(id, 2040, 1920, 1080, QStringLiteral("off")),
                 preview_assets_test_sha1(QStringLiteral("paused-still-v2|/m/a.mov|10|20|2040|1920x1080|off")));
        QVERIFY(paused_still_cache_key(id, 2040, 1920, 1080, QStringLiteral("bff")) !=
                paused_still_cache_key(id, 2040, 1920, 1080, QStringLiteral("off")));
    }

    void eviction_takes_least_recent_unprotected_first() {
        QList<std::pair<QString, std::int64_t>> cache;
        // The list runs from least to most recently used, with 10 bytes an entry. For the byte
        // case, three entries hold 30 bytes against a limit of 15: dropping k0 leaves 20, still
        // too much, and dropping k1 leaves 10. The count cases use a byte limit of 1 << 30 so that
        // only the count can trigger an eviction.
        for (int i = 0; i < 33; ++i) cache.append({QStringLiteral("k%1").arg(i), 10});
        // The 33rd still evicts the oldest one...
        QCOMPARE(paused_still_evictions(cache, {}, 32, 1 << 30), QStringList{QStringLiteral("k0")});
        // ...unless it is shown: then the next oldest goes.
        QCOMPARE(paused_still_evictions(cache, {QStringLiteral("k0")}, 32, 1 << 30), QStringList{QStringLiteral("k1")});
        // The byte limit counts too.
        QCOMPARE(paused_still_evictions(cache.mid(0, 3), {}, 32, 15),
                 (QStringList{QStringLiteral("k0"), QStringLiteral("k1")}));
        // Shown stills are kept even above the limits.
        QCOMPARE(paused_still_evictions(cache.mid(0, 2), {QStringLiteral("k0"), QStringLiteral("k1")}, 1, 5),
                 QStringList{});
    }

    // The idle clean-up's keep of the proxy bookkeeping.  Keys: "a" and "b"
    // are live; "x" is a removed clip's; "r" is the running build's.
    // Results whose file is gone are written with a "gone:" path.
    void proxy_keep_holds_live_and_running_keys_data() {
        QTest::addColumn<QStringList>("queue");
        QTest::addColumn<QStringList>("jobs");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QStringList>("live");
        QTest::addColumn<QString>("running");
        QTest::addColumn<QStringList>("kept_queue");
        QTest::addColumn<QStringList>("kept_jobs");
        QTest::addColumn<QStringList>("kept_marks");
        QTest::addColumn<QStringList>("kept_results");
        // Live keys alone are not enough to be kept. A result also needs its file, and a queue
        // entry or job has to be present in the input: the clean-up filters and adds nothing.
        const QStringList live{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("removed clip's key leaves everything")
            << QStringList{"x", "b", "a"} << QStringList{"a", "x", "b"} << QStringList{"a", "x"} << live << QString()
            << QStringList{"b", "a"} << QStringList{"a", "b"} << QStringList{"a", "b"} << QStringList{"a"};
        // The running build has already left the waiting line, so a queue entry with its key would
        // start it a second time. Its job and mark stay even though "r" is not live, because the
        // build still needs them when it finishes.
        QTest::newRow("running build keeps its job and mark, not a queue entry")
            << QStringList{"r", "a"} << QStringList{"r", "a"} << QStringList{} << live << QStringLiteral("r")
            << QStringList{"a"} << QStringList{"a", "r"} << QStringList{"a", "r"} << QStringList{};
        QTest::newRow("result whose file is gone")
            << QStringList{} << QStringList{} << QStringList{"a", "gone:b"} << live << QString() << QStringList{}
            << QStringList{} << QStringList{} << QStringList{"a"};
        // An empty live set drops the result of "a" although its file exists. Only the running
        // build outlasts a switch to the source itself.
        QTest::newRow("no profile: only the running job stays")
            << QStringList{"a", "b"} << QStringList{"a", "b", "r"} << QStringList{"a"} << QStringList{}
            << QStringLiteral("r") << QStringList{} << QStringList{"r"} << QStringList{"r"} << QStringList{};
        QTest::newRow("nothing to keep")
            << QStringList{"x"} << QStringList{"x"} << QStringList{"x"} << live << QString() << QStringList{}
            << QStringList{} << QStringList{} << QStringList{};
    }
    void proxy_keep_holds_live_and_running_keys() {
        QFETCH(QStringList, queue);
        QFETCH(QStringList, jobs);
        QFETCH(QStringList, results);
        QFETCH(QStringList, live);
        QFETCH(QString, running);
        QFETCH(QStringList, kept_queue);
        QFETCH(QStringList, kept_jobs);
        QFETCH(QStringList, kept_marks);
        QFETCH(QStringList, kept_results);
        QList<std::pair<QString, QString>> result_files;
        for (const QString &entry : results) {
            // The prefix "gone:" is five characters long and is cut off to get the key. It only
            // steers which made-up folder the path gets, and the predicate below treats that
            // folder as the state of the disk.
            const QString key = entry.startsWith(QStringLiteral("gone:")) ? entry.mid(5) : entry;
            result_files.append({key, entry.startsWith(QStringLiteral("gone:")) ? QStringLiteral("/gone/") + key
                                                                                : QStringLiteral("/kept/") + key});
        }
        // The file check is passed in as a function, so the rule can be tried without creating any
        // proxy files.
        const PreviewProxyKeep keep =
            preview_proxy_keep(queue, jobs, result_files, QSet<QString>(live.begin(), live.end()), running,
                               [](const QString &path) { return path.startsWith(QStringLiteral("/kept/")); });
        const auto set_of = [](const QStringList &list) { return QSet<QString>(list.begin(), list.end()); };
        // The queue is compared as a list because its order decides what is built next: "x, b, a"
        // has to become "b, a". The other three results are sets, so their rows may name the keys
        // in any order.
        QCOMPARE(keep.queue, kept_queue);
        QCOMPARE(keep.job_keys, set_of(kept_jobs));
        QCOMPARE(keep.enqueued, set_of(kept_marks));
        QCOMPARE(keep.result_keys, set_of(kept_results));
    }
};

// These rules need no event loop and no application object, so the test runs without one.
QTEST_APPLESS_MAIN(TestPreviewAssets)
#include "tst_preview_assets.moc"
