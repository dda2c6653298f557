// Media identities on real files: cached reads, refresh at operation
// boundaries, the strict refresh of probes, missing sources and the
// manifest-derived sets a restore installs.
#include "media/source_identity.h"
#include "media_test_helpers.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

using namespace velmora;
using namespace velmora::media;
using velmora::testing::write_file;

namespace {

// Rewrites the file in place with another size and a later time.
void rewrite(const QString &path, const QByteArray &data) {
    // write_file changes the size first, and the time is set afterwards because writing would put
    // the current time back.
    write_file(path, data);
    // UTIME_NOW sets the access time to the present. The modification time is a fixed second far
    // ahead, so it differs from the first write even when both writes fall within one clock tick.
    struct timespec times[2] = {{0, UTIME_NOW}, {2000000000, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration. The slots share no members,
// and those that need files make their own temporary folder, so they can be reordered or run
// alone.
class TestSourceIdentity : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void canonical_paths() {
        // Dots are resolved on the text alone: "/a/./b/../c.mp4" loses "." and then "b/..", and
        // none of these folders has to exist.
        QCOMPARE(canonical_media_path(QStringLiteral("/a/./b/../c.mp4")), QStringLiteral("/a/c.mp4"));
        QCOMPARE(canonical_media_path(QStringLiteral("~/x.mp4")), QDir::homePath() + QStringLiteral("/x.mp4"));
        // A relative path is resolved against the current directory of the process, so the same
        // text names another file after a change of directory.
        QCOMPARE(canonical_media_path(QStringLiteral("rel.mp4")), QDir::current().absoluteFilePath("rel.mp4"));
        // Equal to the case-normalised normalised path of the search.
        QCOMPARE(canonical_media_path(QStringLiteral("/m//x.mp4")),
                 case_normalized(normalized_absolute_path(QStringLiteral("/m//x.mp4"))));
    }

    void cached_refreshed_and_strict_identities() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("v.mp4"));
        write_file(path, "abc");
        MediaIdentityCache cache;
        const MediaIdentity first = cache.identity(path);
        // Element 1 of the identity is the file size in bytes, here the three of "abc". Element 0
        // is the canonical path, as the comparison with the zero identity below shows.
        QCOMPARE(std::get<1>(first), 3);
        rewrite(path, "abcdef");
        QCOMPARE(cache.identity(path), first);  // cached: no stat
        bool changed = false;
        // refresh looks at the disk again, stores what it found and reports through the flag
        // whether that differs from the cached identity.
        const MediaIdentity second = cache.refresh(path, &changed);
        QVERIFY(changed);
        QCOMPARE(std::get<1>(second), 6);
        // The flag still holds true from the call before, so this also checks that refresh writes
        // false when nothing changed.
        QCOMPARE(cache.refresh(path, &changed), second);
        QVERIFY(!changed);

        // Unreachable: the refresh keeps the identity, the strict one does not.
        QVERIFY(QFile::remove(path));
        QCOMPARE(cache.refresh(path, &changed), second);
        QVERIFY(!changed);
        // fresh answers a missing file with size and time 0 under the same canonical path, and
        // that counts as a change from the last known identity.
        const MediaIdentity zero = cache.fresh(path, &changed);
        QVERIFY(changed);
        QCOMPARE(zero, MediaIdentity(canonical_media_path(path), 0, 0));
        // The zero identity has replaced the cached one, so a plain cached read no longer brings
        // back the old size of 6.
        QCOMPARE(cache.identity(path), zero);
    }

    void missing_sources_and_offline_images() {
        QTemporaryDir dir;
        const QString present = dir.filePath(QStringLiteral("a.mp4"));
        const QString image = dir.filePath(QStringLiteral("i.png"));
        write_file(present, "x");
        write_file(image, "not a picture");
        const QString gone = dir.filePath(QStringLiteral("gone.wav"));
        // The list mixes a present file, a missing file used twice, a text clip whose path does
        // not exist, an existing image that cannot be decoded, and a folder in place of a file.
        const QList<SourceClip> clips{{"1", ClipKind::Video, present, ""},    {"2", ClipKind::Audio, gone, ""},
                                      {"3", ClipKind::Text, "/no/such", ""},  {"4", ClipKind::Image, image, ""},
                                      {"5", ClipKind::Video, dir.path(), ""}, {"6", ClipKind::Audio, gone, ""}};
        // The result is not in clip order: the folder from clip 5 comes before the file from clip
        // 2. The file used by clips 2 and 6 appears once, a folder counts as missing, and the text
        // clip is ignored. The inner parentheses are needed because the preprocessor would split
        // the braces at their comma.
        QCOMPARE(missing_source_paths(clips, {}), (QStringList{dir.path(), gone}));
        // The second argument names images that count as missing although the file exists, and it
        // is matched by canonical path.
        QCOMPARE(missing_source_paths(clips, {canonical_media_path(image)}), (QStringList{dir.path(), gone, image}));
        // A text clip gets no id even though it carries a path.
        QCOMPARE(ensured_reference_id(clips[2]), QString());
        QCOMPARE(ensured_reference_id(clips[0]), source_reference_id(present));
        // A stored id goes before one derived from the path, but it is cleaned first: "keep/me"
        // loses its slash.
        QCOMPARE(ensured_reference_id({"7", ClipKind::Video, present, "keep/me"}), QStringLiteral("keepme"));
    }

    void manual_replacements_become_changed_keys() {
        // Three entries carry the manual_replacement flag and "n" does not, so "n" must yield no
        // key.
        const Json manifest{{"v", Json{{"absolute_path", "/m/v.mp4"}, {"kind", "video"}, {"manual_replacement", true}}},
                            {"i", Json{{"absolute_path", "/m/i.png"}, {"kind", "image"}, {"manual_replacement", true}}},
                            {"a", Json{{"absolute_path", "/m/a.wav"}, {"kind", "audio"}, {"manual_replacement", true}}},
                            {"n", Json{{"absolute_path", "/m/n.mp4"}, {"kind", "video"}}}};
        // Layers point at manifest entries by source_reference_id. The base layer has a newer path
        // than entry "v", and no layer uses entry "a".
        const Json document{{"snapshot", Json{{"layers", Json::array({Json{{"kind", "base"}, {"path", "/m/moved.mp4"},
                                                                            {"source_reference_id", "v"}},
                                                                       Json{{"kind", "image"}, {"path", "/m/i.png"},
                                                                            {"source_reference_id", "i"}}})}}}};
        // For "v" the path of the layer wins over the one in the manifest. "a" has no layer and
        // falls back to its manifest path. The image yields no key in spite of its flag.
        const QSet<QString> keys = manual_replacement_changed_keys(manifest, document);
        QCOMPARE(keys, (QSet<QString>{changed_key_text({"/m/moved.mp4", "video"}),
                                      changed_key_text({"/m/a.wav", "audio"})}));
        // The text form must convert back without loss, since a set of strings carries the path
        // and the kind together.
        QCOMPARE(changed_key_from_text(changed_key_text({"/m/x", "audio"})), ChangedSourceKey("/m/x", "audio"));
    }

    void saved_reference_metadata() {
        // The text "1920" becomes a number, a height of 0 is dropped as unknown, and has_audio
        // false turns into a known count of 0 streams.
        QVERIFY(saved_reference_media_metadata(Json{{"duration_ms", 5000}, {"width", "1920"}, {"height", 0},
                                                    {"has_audio", false}}) ==
                (Json{{"duration_ms", 5000}, {"width", 1920}, {"audio_stream_count", 0}}));
        // has_audio true does not tell how many streams there are, so no count is made up and the
        // result is an empty object, not null.
        QVERIFY(saved_reference_media_metadata(Json{{"has_audio", true}}) == Json::object());
    }

    void descriptors_group_by_id() {
        const Json manifest{{"s", Json{{"absolute_path", "/old/v.mp4"}, {"relative_path", "v.mp4"},
                                       {"file_size", 12}, {"filename", "v.mp4"}}}};
        // The last field marks a clip as offline. Clips 1 and 2 share the id "s", clip 3 has no id
        // yet, and clip 4 is text.
        QList<SourceClip> clips{{"1", ClipKind::Audio, "/m/v.mp4", "s", true},
                                {"2", ClipKind::Video, "/m/v.mp4", "s", false},
                                {"3", ClipKind::Image, "/m/i.png", "", false},
                                {"4", ClipKind::Text, "", "", true}};
        const Json all = source_reference_descriptors(clips, false, manifest);
        // Four clips give two descriptors: one for "s" and one for the image. The text clip gives
        // none.
        QCOMPARE(int(all.size()), 2);
        // The video kind wins over audio within a group, although the audio clip comes first in
        // the list.
        QCOMPARE(json_qstring(all[0]["kind"]), QStringLiteral("video"));
        QCOMPARE(all[0]["clip_count"].get<int>(), 2);
        // The saved size comes from the manifest, while the path below is the current one of the
        // clip and not "/old/v.mp4".
        QCOMPARE(all[0]["file_size"].get<int>(), 12);
        QCOMPARE(json_qstring(all[0]["absolute_path"]), QStringLiteral("/m/v.mp4"));
        // With true, the clips not marked offline are left out before grouping. Clip 1 remains
        // alone, so the count falls to 1 and the kind becomes audio.
        const Json offline = source_reference_descriptors(clips, true, manifest);
        QCOMPARE(int(offline.size()), 1);
        QCOMPARE(offline[0]["clip_count"].get<int>(), 1);
        QCOMPARE(json_qstring(offline[0]["kind"]), QStringLiteral("audio"));
    }
};

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc include
// after it is required because a Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSourceIdentity)
#include "tst_source_identity.moc"
