// Source references on real files in a temporary folder: ids, id cleaning,
// manifest limits, load-time resolution of moved sources, the offline
// folder search (also through its worker) and the relink warnings.
#include "media/offline_search_worker.h"
#include "media/source_relink.h"
#include "media_test_helpers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using namespace velmora::media;
using velmora::testing::write_file;

namespace {

// Creates missing parent folders first and returns the path, so a call can stand inside an
// expression. Files of equal size have equal bytes, so name, size and place are what tell them
// apart in these tests.
QString make_file(const QString &path, int size) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    write_file(path, QByteArray(size, 'x'));
    return path;
}

// Without a ref the id key is left out entirely, not stored as an empty text. That is the shape of
// a clip which has not been given an id yet.
Json clip(const QString &id, const QString &kind, const QString &path, const QString &ref = QString()) {
    Json c{{"layer_id", id.toStdString()}, {"kind", kind.toStdString()}, {"path", path.toStdString()}};
    if (!ref.isEmpty()) c["source_reference_id"] = ref.toStdString();
    return c;
}

// Builds the smallest document the resolver needs: the clips under snapshot.layers and the
// manifest under source_references.
Json document_with(const Json &layers, const Json &manifest = Json::object()) {
    return Json{{"snapshot", Json{{"layers", layers}}}, {"source_references", manifest}};
}

// Builds one search request. The file name is taken from the path, so a test controls the name to
// look for through path and the size to match through size. A relative path is needed just for the
// direct hit below the search folder.
Json descriptor(const QString &id, const QString &path, qint64 size, const QString &kind = QStringLiteral("video"),
                const QString &relative = QString()) {
    return Json{{"reference_id", id.toStdString()},   {"absolute_path", path.toStdString()},
                {"relative_path", relative.toStdString()}, {"path_history", Json::array()},
                {"file_size", size},                   {"mtime_ns", 0},
                {"filename", path_file_name(path).toStdString()}, {"kind", kind.toStdString()},
                {"clip_count", 1}};
}

}  // namespace

// The slots go from pure text rules (ids, extensions, relative paths) through building and
// resolving the manifest to the folder search, its worker thread and the relink warnings. Tests
// that touch the disk do so inside their own QTemporaryDir.
class TestSourceRelink : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reference_ids_hash_the_normalised_path() {
        const QString path = QStringLiteral("/media/a/../clip.mp4");
        // The digest is taken over the path with "a/.." already resolved, so two spellings of one
        // path share an id. An id is "src_" and the first 24 of the 40 hex digits. Saved projects
        // refer to sources by this text, so another length or prefix would no longer give the same
        // ids.
        const QByteArray digest = QCryptographicHash::hash("/media/clip.mp4", QCryptographicHash::Sha1).toHex();
        QCOMPARE(source_reference_id(path), QStringLiteral("src_") + QString::fromLatin1(digest.left(24)));
        QCOMPARE(source_reference_id(QString()), QString());
        // A path of blanks counts as no path and gets no id, instead of the hash of the blanks.
        QCOMPARE(source_reference_id(QStringLiteral("   ")), QString());
    }

    void undecodable_names_have_one_rule() {
        // A lone surrogate is hashed in its three-byte form, so it neither
        // fails nor collapses into the name without it.
        QString lone = QStringLiteral("/m/a");
        // The surrogate is appended as a number because a string literal cannot name one by its
        // code point. 0xD800 splits into the bits 1101, 100000 and 000000, which gives the bytes
        // ED A0 80 expected below.
        lone.append(QChar(char16_t(0xD800)));
        lone.append(QStringLiteral(".mp4"));
        QCOMPARE(utf8_surrogate_pass(lone), QByteArray("/m/a\xED\xA0\x80.mp4"));
        QVERIFY(source_reference_id(lone) != source_reference_id(QStringLiteral("/m/a.mp4")));
        // A well-formed pair is one four-byte character.
        const QString pair = QString::fromUtf8("/m/\xF0\x9F\x8E\xA5.mp4");
        // The character takes two UTF-16 units in the QString. Encoding them one by one would give
        // six bytes; taken as a pair they must give the same four bytes as toUtf8.
        QCOMPARE(utf8_surrogate_pass(pair), pair.toUtf8());
    }

    // Rows for stored_ids_are_cleaned_table. The expected value "derived" is the id computed from
    // the path that the test passes along as the fallback.
    void stored_ids_are_cleaned_table_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        const QString derived = source_reference_id(QStringLiteral("/x/y.mp4"));
        QTest::newRow("kept") << "src_abc" << "src_abc";
        QTest::newRow("slash dropped") << " src/ab c " << "srcabc";
        // Nothing is left after cleaning, so the id is derived from the path just as if none had
        // been stored.
        QTest::newRow("only forbidden") << "/// ..." << derived;
        QTest::newRow("empty") << "" << derived;
        // The limit cuts the end off, so two longer ids that agree in their first 64 characters
        // would become one.
        QTest::newRow("cut to 64") << QString(100, u'a') << QString(64, u'a');
    }
    void stored_ids_are_cleaned_table() {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        // The stored id goes in as a Json value, as it would be read from a project, and the path
        // is used when that value yields no id.
        QCOMPARE(normalize_reference_id(json_from(stored), QStringLiteral("/x/y.mp4")), expected);
    }

    void compatible_extensions_per_kind() {
        // The kind is compared without regard to case. Audio also accepts .mp4 because a video
        // container can supply the sound, but the reverse does not hold: .wav is refused for video
        // below.
        QVERIFY(compatible_extensions(QStringLiteral("AUDIO")).contains(QStringLiteral(".mp4")));
        QVERIFY(compatible_extensions(QStringLiteral("audio")).contains(QStringLiteral(".wav")));
        QVERIFY(!compatible_extensions(QStringLiteral("video")).contains(QStringLiteral(".wav")));
        QCOMPARE(compatible_extensions(QStringLiteral("image")), IMAGE_EXTENSIONS);
        // A kind without its own list falls back to the full list instead of an empty one, which
        // would match no file.
        QCOMPARE(compatible_extensions(QStringLiteral("text")), ALL_MEDIA_EXTENSIONS);
        QCOMPARE(path_suffix(QStringLiteral("/a/B.MP4")), QStringLiteral(".mp4"));
        // A leading dot starts a hidden file name and not a suffix.
        QCOMPARE(path_suffix(QStringLiteral("/a/.hidden")), QString());
    }

    void relative_paths_never_climb_out() {
        // The result is relative to the folder and has no leading slash. An empty result stands
        // for "no relative path" in the refusals that follow.
        QCOMPARE(safe_project_relative_path(QStringLiteral("/p/media/a.mp4"), QStringLiteral("/p")),
                 QStringLiteral("media/a.mp4"));
        QCOMPARE(safe_project_relative_path(QStringLiteral("/q/a.mp4"), QStringLiteral("/p")), QString());
        QCOMPARE(safe_project_relative_path(QStringLiteral("/p"), QStringLiteral("/p")), QString());
        // "/pp" starts with the text "/p" but is another folder, so the comparison has to respect
        // path components and not just the prefix.
        QCOMPARE(safe_project_relative_path(QStringLiteral("/pp/a.mp4"), QStringLiteral("/p")), QString());
        QCOMPARE(safe_project_relative_path(QStringLiteral("/p/a.mp4"), std::nullopt), QString());
        // The reading side checks again, since the relative path comes from a saved file: both
        // climbing out with ".." and an absolute path give no candidate.
        QCOMPARE(_relative_candidate(QStringLiteral("/p"), QStringLiteral("../q/a.mp4")), QString());
        QCOMPARE(_relative_candidate(QStringLiteral("/p"), QStringLiteral("/etc/passwd")), QString());
        QCOMPARE(_relative_candidate(QStringLiteral("/p"), QStringLiteral("m/a.mp4")), QStringLiteral("/p/m/a.mp4"));
    }

    void manifest_normalisation_bounds_and_merges() {
        Json raw = Json::object();
        // Five entries more than the limit, with a path in each so that none is dropped for
        // another reason.
        for (int i = 0; i < MAX_REFERENCE_COUNT + 5; ++i)
            raw["id" + std::to_string(i)] = Json{{"absolute_path", "/m/" + std::to_string(i) + ".mp4"}};
        const Json manifest = normalize_reference_manifest(raw);
        QCOMPARE(int(manifest.size()), MAX_REFERENCE_COUNT);
        QCOMPARE(QString::fromStdString(manifest.begin().key()), QStringLiteral("id0"));
        // As text, "id10000" would sort right after "id1000", near the front. Its absence fits
        // entries being taken in the order they were added until the limit is reached.
        QVERIFY(!manifest.contains("id10000"));

        Json history = Json::array();
        // i % 15 makes 20 entries with 15 different paths, so the list holds repeats as well as
        // being too long.
        for (int i = 0; i < 20; ++i) history.push_back("/old/" + std::to_string(i % 15) + ".mp4");
        // Three cases in one input: two keys that clean to the same id, an unknown field, and a
        // value that is not an object and must be dropped.
        const Json one = normalize_reference_manifest(Json{
            {"a/b", Json{{"path", "/m/x.MP4"}, {"path_history", history}, {"file_size", "12"}, {"mtime_ns", -3},
                         {"manual_replacement", 1}, {"extra", true}}},
            {"ab", Json{{"absolute_path", "/m/y.mp4"}}},
            {"skip", 5}});
        QCOMPARE(int(one.size()), 1);  // "a/b" and "ab" clean to the same id; the later wins in place
        const Json &record = one["ab"];
        QCOMPARE(json_qstring(record["absolute_path"]), QStringLiteral("/m/y.mp4"));
        QVERIFY(!record.contains("extra"));
        // Copied by value on purpose: the manifest is a temporary that dies at the end of this
        // statement, and a reference into it would dangle.
        const Json first = normalize_reference_manifest(Json{{"k", Json{{"path", "/m/x.MP4"}, {"path_history", history},
                                                                         {"file_size", "12"}, {"mtime_ns", -3},
                                                                         {"manual_replacement", 1}}}})["k"];
        // The 15 different paths are still cut down to the limit.
        QCOMPARE(int(first["path_history"].size()), MAX_REFERENCE_HISTORY);
        // Numbers may arrive as text, so "12" is read as 12, and the negative time becomes 0 on
        // the next line.
        QCOMPARE(first["file_size"].get<qint64>(), 12);
        QCOMPARE(first["mtime_ns"].get<qint64>(), 0);
        // The suffix is worked out from the path and lower-cased, here from "/m/x.MP4". That also
        // shows that "path" is accepted where "absolute_path" is absent.
        QCOMPARE(json_qstring(first["suffix"]), QStringLiteral(".mp4"));
        QCOMPARE(first["manual_replacement"].get<bool>(), true);
        // Input that is not an object gives an empty manifest instead of an error.
        QVERIFY(normalize_reference_manifest(Json::array()).empty());
    }

    void build_groups_clips_and_keeps_history() {
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("p.velprj"));
        const QString now = make_file(dir.filePath(QStringLiteral("media/new.mp4")), 10);
        // The id is the hash of the former path while the clips already point at the new file. A
        // source keeps its id when it moves; that is how the new path finds its old record.
        const QString id = source_reference_id(QStringLiteral("/old/place.mp4"));
        // Two clips share one source, the text clip has no source, and the image has a relative
        // path and no id.
        Json items = Json::array({clip("a", "video", now, id), clip("b", "audio", now, id),
                                  clip("t", "text", QString()), clip("c", "image", QStringLiteral("relative.png"))});
        Json existing{{id.toStdString(), Json{{"absolute_path", "/old/place.mp4"}, {"manual_replacement", true},
                                               {"file_size", 99}}},
                      {"gone", Json{{"absolute_path", "/gone.mp4"}}}};
        // items is passed as a modifiable list: missing ids and absolute paths are written back
        // into the clips, as the last checks show. Pass a copy if the clips must stay as they
        // were.
        const Json manifest = build_source_reference_manifest(items, project, existing);
        QCOMPARE(int(manifest.size()), 2);
        // An old record that no clip refers to is dropped, so the manifest does not grow with
        // sources long removed.
        QVERIFY(!manifest.contains("gone"));
        const Json &record = manifest[id.toStdString()];
        QCOMPARE(json_qstring(record["kind"]), QStringLiteral("video"));
        QCOMPARE(json_qstring(record["relative_path"]), QStringLiteral("media/new.mp4"));
        // The former absolute path moves to the front of the history when the path of the clip
        // differs from it.
        QCOMPARE(json_qstring(record["path_history"][0]), QStringLiteral("/old/place.mp4"));
        // The size is read from the file on disk and replaces the saved 99, while the manual
        // replacement flag below is carried over from the old record.
        QCOMPARE(record["file_size"].get<qint64>(), 10);
        QVERIFY(record["mtime_ns"].get<qint64>() > 0);
        QCOMPARE(record["manual_replacement"].get<bool>(), true);
        // The relative image path was made absolute and got an id.
        QVERIFY(json_qstring(items[3]["path"]).startsWith(u'/'));
        QVERIFY(json_qstring(items[3]["source_reference_id"]).startsWith(QStringLiteral("src_")));
        // The text clip is left without an id, so later steps do not look for a source of it.
        QVERIFY(!items[2].contains("source_reference_id"));
    }

    void resolution_finds_a_moved_project_folder() {
        QTemporaryDir dir;
        // Saved at old/, then the whole folder moved to new/.
        const QString old_project = dir.filePath(QStringLiteral("old/p.velprj"));
        // The file must exist before the manifest is built, because its size of 64 and its path
        // relative to the project are recorded then. The project file itself is just a path and is
        // not created.
        const QString old_media = dir.filePath(QStringLiteral("old/media/a.mp4"));
        make_file(old_media, 64);
        Json items = Json::array({clip("a", "video", old_media), clip("b", "audio", old_media),
                                  clip("t", "text", QStringLiteral("/whatever"))});
        // The null Json stands for a project that has no earlier manifest.
        const Json manifest = build_source_reference_manifest(items, old_project, Json());
        Json document = document_with(items, manifest);
        // The reference path names the same file as the clips, so it has to follow the move with
        // them.
        document["reference_path"] = old_media.toStdString();
        // From here the saved absolute path is dead. The relative path "media/a.mp4", joined to
        // the folder of the project at its new place, leads to the file.
        QVERIFY(QDir().rename(dir.filePath(QStringLiteral("old")), dir.filePath(QStringLiteral("new"))));

        // The document is changed in place, and the summary holds just the counts.
        const ResolutionSummary summary =
            resolve_project_document_sources(document, dir.filePath(QStringLiteral("new/p.velprj")));
        const QString moved = dir.filePath(QStringLiteral("new/media/a.mp4"));
        // Sources are counted and not clips: the two clips share one id, so one move is resolved.
        QCOMPARE(summary.resolved_count, 1);
        QCOMPARE(summary.missing_count, 0);
        QCOMPARE(summary.reference_count, 1);
        const Json &layers = document["snapshot"]["layers"];
        QCOMPARE(json_qstring(layers[0]["path"]), moved);
        QCOMPARE(json_qstring(layers[1]["path"]), moved);
        QCOMPARE(json_qstring(layers[2]["path"]), QStringLiteral("/whatever"));  // text clips untouched
        QVERIFY(!layers[2].contains("source_reference_id"));
        QCOMPARE(json_qstring(document["reference_path"]), moved);
        // The document had no base_path before; resolving sets it to the new place of the video
        // clip.
        QCOMPARE(json_qstring(document["base_path"]), moved);
        const Json &record = document["source_references"].begin().value();
        // A source found at another path is marked as a manual replacement, so code that reads the
        // flag treats a moved file like one the user chose.
        QCOMPARE(record["manual_replacement"].get<bool>(), true);
        QCOMPARE(json_qstring(record["path_history"][0]), old_media);
        // The document also stores the id of its reference source, and it must be a key of the
        // manifest or the link between the two is lost.
        QCOMPARE(json_qstring(document["reference_source_id"]),
                 QString::fromStdString(document["source_references"].begin().key()));
    }

    void resolution_refuses_size_mismatch_and_climbing_relative_paths() {
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("proj/p.velprj"));
        const QString saved = make_file(dir.filePath(QStringLiteral("proj/a.mp4")), 50);
        // A file next to the project folder, reachable from it just by climbing out with "..".
        const QString outside = make_file(dir.filePath(QStringLiteral("b.mp4")), 50);
        const QString id = source_reference_id(saved);
        // The saved size is 40 but the file at the saved path has 50 bytes, so even the unchanged
        // path is refused. The relative path points outside the project folder.
        Json manifest{{id.toStdString(), Json{{"absolute_path", saved.toStdString()},
                                               {"relative_path", "../b.mp4"},
                                               {"file_size", 40}}}};
        Json document = document_with(Json::array({clip("a", "video", saved, id)}), manifest);
        const ResolutionSummary summary = resolve_project_document_sources(document, project);
        QCOMPARE(summary.resolved_count, 0);
        QCOMPARE(summary.missing_count, 1);
        // A missing source keeps its saved path in the clip and is listed by that path, so it can
        // still be searched for or relinked later.
        QCOMPARE(json_qstring(document["missing_sources"][0]), saved);
        QCOMPARE(json_qstring(document["snapshot"]["layers"][0]["path"]), saved);
        // The outside file does exist, so its being absent is not why it was passed over.
        QVERIFY(QFileInfo::exists(outside));
    }

    void resolution_without_saved_size_accepts_only_the_own_path() {
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("p.velprj"));
        // The file exists at a history path, while the current path leads nowhere.
        const QString history = make_file(dir.filePath(QStringLiteral("h/a.mp4")), 30);
        const QString current = dir.filePath(QStringLiteral("missing/a.mp4"));
        const QString id = source_reference_id(current);
        // There is no file_size here. A name alone is weak evidence that a file at another path is
        // the same one, so the history path is not taken.
        Json manifest{{id.toStdString(), Json{{"absolute_path", current.toStdString()},
                                               {"path_history", Json::array({history.toStdString()})}}}};
        Json document = document_with(Json::array({clip("a", "video", current, id)}), manifest);
        const ResolutionSummary summary = resolve_project_document_sources(document, project);
        QCOMPARE(summary.resolved_count, 0);
        QCOMPARE(summary.missing_count, 1);

        // With the saved size, the history path is found.
        manifest[id.toStdString()]["file_size"] = 30;
        // A new document is built because the first one holds its own copy of the manifest, taken
        // before the size was added, and has already been through a resolve.
        Json sized = document_with(Json::array({clip("a", "video", current, id)}), manifest);
        const ResolutionSummary found = resolve_project_document_sources(sized, project);
        QCOMPARE(found.resolved_count, 1);
        QCOMPARE(found.missing_count, 0);
        QCOMPARE(json_qstring(sized["snapshot"]["layers"][0]["path"]), history);
        const Json &record = sized["source_references"][id.toStdString()];
        // The path that failed goes to the front of the history when the history path becomes the
        // current one, so a later resolve can try it again.
        QCOMPARE(json_qstring(record["path_history"][0]), current);
    }

    void history_is_bounded_across_moves() {
        QTemporaryDir dir;
        Json manifest = Json::object();
        QString path;
        for (int move = 0; move < 15; ++move) {
            path = make_file(dir.filePath(QStringLiteral("m%1/a.mp4").arg(move)), 8);
            // The first round has no id and gets one from the path in m0. Later rounds pass that
            // id on, so the 15 moves belong to one record and not to 15.
            Json items = Json::array({clip("a", "video", path,
                                           manifest.empty() ? QString() : QString::fromStdString(manifest.begin().key()))});
            // Each result is the input of the next round, which is how the history builds up.
            // Without a project path no folder is given to make relative paths against.
            manifest = build_source_reference_manifest(items, std::nullopt, manifest);
        }
        const Json &record = manifest.begin().value();
        QCOMPARE(int(record["path_history"].size()), MAX_REFERENCE_HISTORY);
        // After the last move to m14 there are 14 former paths, m0 to m13. The newest comes first
        // and the oldest are cut off, so the limit has to be 14 or less for the check above to
        // hold.
        QCOMPARE(json_qstring(record["path_history"][0]), dir.filePath(QStringLiteral("m13/a.mp4")));
    }

    void search_matches_skips_and_reports_ambiguity() {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("root"));
        // The name differs in case from the descriptor "clip.mp4" and lies two folders deep, so
        // the match has to ignore case and descend.
        const QString unique = make_file(dir.filePath(QStringLiteral("root/deep/er/Clip.MP4")), 77);
        // Two files with the same name and size: nothing tells them apart, so neither may be
        // chosen.
        make_file(dir.filePath(QStringLiteral("root/one/twin.mov")), 20);
        make_file(dir.filePath(QStringLiteral("root/two/twin.mov")), 20);
        // This file and the next would fit d3 by name and size, but they lie in folders named
        // Cache and .git, which the search does not enter.
        make_file(dir.filePath(QStringLiteral("root/Cache/hidden.mp4")), 33);
        make_file(dir.filePath(QStringLiteral("root/x/.git/hidden.mp4")), 33);
        make_file(dir.filePath(QStringLiteral("root/wrongsize.mp4")), 5);
        make_file(dir.filePath(QStringLiteral("root/STRASSE.wav")), 9);
        // One descriptor per outcome: d1 is unique, d2 has two candidates, d3 lies in skipped
        // folders, d4 expects 6 bytes where the file has 5, d5 has no file of its name in the
        // tree, and d6 needs case folding.
        const Json descriptors = Json::array({descriptor("d1", QStringLiteral("/gone/clip.mp4"), 77),
                                              descriptor("d2", QStringLiteral("/gone/twin.mov"), 20),
                                              descriptor("d3", QStringLiteral("/gone/hidden.mp4"), 33),
                                              descriptor("d4", QStringLiteral("/gone/wrongsize.mp4"), 6),
                                              descriptor("d5", QStringLiteral("/gone/nosize.mp4"), 0),
                                              descriptor("d6", QString::fromUtf8("/gone/straße.wav"), 9, "audio")});
        QList<qint64> reported;
        const OfflineSearchResult result = search_offline_sources(
            root, descriptors, {}, [&](qint64 count, const QString &) { reported << count; });
        QVERIFY(!result.cancelled);
        QCOMPARE(result.match_for(QStringLiteral("d1")), std::optional<QString>(unique));
        // A match comes with the identity read from the file, whose element 1 is the size. The
        // caller can use it to see whether the file changed after the search.
        QCOMPARE(std::get<1>(result.match_identities.first().second), 77);
        QCOMPARE(result.ambiguous.size(), 1);
        QCOMPARE(result.ambiguous.first().first, QStringLiteral("d2"));
        QCOMPARE(result.ambiguous.first().second.size(), 2);
        // Candidates are listed in path order, so the list does not depend on the order in which
        // the folders were read.
        QVERIFY(result.ambiguous.first().second.first() < result.ambiguous.first().second.last());
        QVERIFY(result.match_for(QStringLiteral("d6")).has_value());  // full case folding: ß == SS
        // Unresolved ids keep the order of the descriptors. The ambiguous d2 is not among them, so
        // a caller must look at both lists to learn what is still open.
        QCOMPARE(result.unresolved, (QStringList{QStringLiteral("d3"), QStringLiteral("d4"), QStringLiteral("d5")}));
        QCOMPARE(result.scanned, 5);  // the two hidden copies were never seen
        // Progress is reported at the first file and then at larger steps, so a scan of five files
        // reports once.
        QCOMPARE(reported, QList<qint64>{1});
    }

    void search_direct_hit_and_ambiguity_limit() {
        QTemporaryDir dir;
        for (int i = 0; i < 10; ++i) make_file(dir.filePath(QStringLiteral("s%1/same.mp4").arg(i)), 4);
        // Writes the same bytes to a file that already exists, just to get its path.
        const QString direct = make_file(dir.filePath(QStringLiteral("s3/same.mp4")), 4);
        OfflineSearchResult many = search_offline_sources(
            dir.path(), Json::array({descriptor("d", QStringLiteral("/x/same.mp4"), 4)}));
        // Ten files fit, but the list handed back stops at the limit. Its length is therefore not
        // the number of files found.
        QCOMPARE(many.ambiguous.first().second.size(), MAX_AMBIGUOUS_PATHS);
        // The descriptor now has the relative path "s3/same.mp4". Joined to the search folder it
        // names an existing file of the right size, so it is taken as the match and the nine other
        // copies do not make it ambiguous.
        OfflineSearchResult hit = search_offline_sources(
            dir.path(), Json::array({descriptor("d", QStringLiteral("/x/same.mp4"), 4, "video", "s3/same.mp4")}));
        QCOMPARE(hit.match_for(QStringLiteral("d")), std::optional<QString>(direct));
    }

    void search_progress_steps_and_cancellation() {
        QTemporaryDir dir;
        // Text files cannot match a video, but they still count as scanned, which gives enough
        // files to cross the progress steps.
        for (int i = 0; i < 520; ++i) write_file(dir.filePath(QStringLiteral("f%1.txt").arg(i)), "x");
        make_file(dir.filePath(QStringLiteral("z/found.mp4")), 3);
        const Json descriptors = Json::array({descriptor("d", QStringLiteral("/x/found.mp4"), 3)});
        QList<qint64> reported;
        search_offline_sources(dir.path(), descriptors, {}, [&](qint64 count, const QString &) { reported << count; });
        // 521 files are scanned: reports come at the first file and at multiples of 250. There is
        // no closing report for the rest, so the last number is not the total.
        QCOMPARE(reported, (QList<qint64>{1, 250, 500}));

        int asked = 0;
        const OfflineSearchResult cancelled =
            search_offline_sources(dir.path(), descriptors, [&] { return ++asked >= 3; });
        QVERIFY(cancelled.cancelled);
        // A cancelled search hands back neither matches nor unresolved ids. An empty unresolved
        // list therefore does not mean that everything was found; look at the cancelled flag
        // first.
        QVERIFY(cancelled.matches.isEmpty());
        QVERIFY(cancelled.unresolved.isEmpty());
        QCOMPARE(cancelled.scanned, 256);  // asked before the folder, then at 128 and 256
    }

    void worker_reports_through_signals() {
        QTemporaryDir dir;
        make_file(dir.filePath(QStringLiteral("a/found.mp4")), 3);
        OfflineMediaSearchWorker worker(dir.path(), Json::array({descriptor("d", QStringLiteral("/x/found.mp4"), 3)}));
        // The spies are connected before start(), so a search that ends quickly loses no signal.
        QSignalSpy succeeded(&worker, &OfflineMediaSearchWorker::succeeded);
        QSignalSpy progress(&worker, &OfflineMediaSearchWorker::progress);
        QSignalSpy finished(&worker, &QThread::finished);
        worker.start();
        // Waits in an event loop until the thread reports its end. Destroying a QThread that is
        // still running aborts the program, so the worker must not leave its scope before that.
        QVERIFY(finished.wait(velmora::testing::scaled_ms(10000)));
        QCOMPARE(succeeded.size(), 1);
        QCOMPARE(progress.size(), 1);
        // The spy stores signal arguments as QVariant, so the result type has to be known to the
        // meta-type system for value() to return it.
        const auto result = succeeded.first().first().value<OfflineSearchResult>();
        QVERIFY(result.match_for(QStringLiteral("d")).has_value());

        // The descriptors are not a list, and the constructor has to accept that without failing.
        OfflineMediaSearchWorker cancelled(dir.path(), Json("not a list"));
        QSignalSpy cancelled_any(&cancelled, &OfflineMediaSearchWorker::succeeded);
        QSignalSpy cancelled_finished(&cancelled, &QThread::finished);
        cancelled.requestInterruption();
        cancelled.start();
        // A QThread ignores an interruption request while it is not running, so the one made after
        // start() is the one its run can see.
        cancelled.requestInterruption();
        QVERIFY(cancelled_finished.wait(velmora::testing::scaled_ms(10000)));
        // An interrupted run ends with finished alone. Code that waits for succeeded must watch
        // finished too.
        QCOMPARE(cancelled_any.size(), 0);
    }

    // Rows for relink_warnings_thresholds_table. Both sides are JSON texts so that a row can also
    // hold values that are not objects.
    void relink_warnings_thresholds_table_data() {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QStringList>("expected");
        // A difference of 3000 ms, which is 5 % of 60000, still passes, so the limit itself gives
        // no warning.
        QTest::newRow("duration at threshold") << R"({"duration_ms":60000})" << R"({"duration_ms":63000})"
                                               << QStringList{};
        // 60000 - 56999 = 3001 ms, one past the row above and in the other direction: a shorter
        // candidate is judged like a longer one. The message shows seconds with three decimals.
        QTest::newRow("duration past threshold")
            << R"({"duration_ms":60000})" << R"({"duration_ms":56999})"
            << QStringList{QStringLiteral("尺が大きく異なります：旧素材 60.000秒 / 候補 56.999秒")};
        // A difference of 2000 ms on a source of 40 seconds gives no warning.
        QTest::newRow("short duration floor") << R"({"duration_ms":40000})" << R"({"duration_ms":42000})"
                                              << QStringList{};
        // The width is equal and the height grows by 120, so the aspect ratio goes from about 1.78
        // to 1.6. That is enough for the resolution warning.
        QTest::newRow("aspect only")
            << R"({"width":1920,"height":1080})" << R"({"width":1920,"height":1200})"
            << QStringList{QStringLiteral("解像度が大きく異なります：旧素材 1920×1080 / 候補 1920×1200")};
        QTest::newRow("same size") << R"({"width":1920,"height":1080})" << R"({"width":1920,"height":1080})"
                                   << QStringList{};
        // 0 is a known count and differs from 2. A count that is absent, as in the next row, is
        // unknown and gives no warning.
        QTest::newRow("audio 0 vs 2") << R"({"audio_stream_count":0})" << R"({"audio_stream_count":2})"
                                      << QStringList{QStringLiteral("音声ストリーム数が異なります：旧素材 0 / 候補 2")};
        QTest::newRow("unknown audio") << R"({})" << R"({"audio_stream_count":2})" << QStringList{};
        // An array or a text instead of an object is treated as having no known values, so nothing
        // can be compared.
        QTest::newRow("not objects") << R"([1])" << R"("x")" << QStringList{};
    }
    void relink_warnings_thresholds_table() {
        QFETCH(QString, old);
        QFETCH(QString, candidate);
        QFETCH(QStringList, expected);
        // The whole list is compared, so a row with one expected text also proves that no second
        // warning was added.
        QCOMPARE(manual_relink_metadata_warnings(json_parse(old), json_parse(candidate)), expected);
    }
};

// No window is needed: the worker test runs its event loop on the QCoreApplication that this main
// creates.
QTEST_GUILESS_MAIN(TestSourceRelink)
#include "tst_source_relink.moc"
