// Lookup of the standard engine's programs for the media work.
#include "core/errors.h"
#include "core/resource_utils.h"
#include "media/media.h"
#include "media_test_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using namespace velmora::media;
using engines::EngineKind;
using engines::EnginePaths;

// Checks how find_binary turns a program name into a path, mostly by handing it small resolver
// lambdas in place of the real discovery. initTestCase writes two stub scripts into a temporary
// folder, and pair() wraps their paths into the answer that the lambdas return. The cases cover
// names that never reach the resolver, the arguments it receives, answers that must be rejected
// and errors it throws. The last test passes no resolver, so its result depends on the engine
// programs present on the machine.
class TestFindBinary : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Both stay empty until initTestCase has run, so pair() is only useful after that.
    QString ffmpeg_, ffprobe_;

    // The default kind is the one find_binary accepts. Passing GPL gives an answer whose files
    // exist but whose kind is wrong.
    EnginePaths pair(EngineKind kind = EngineKind::LGPL) const {
        EnginePaths paths;
        paths.kind = kind;
        paths.root = dir_.path();
        paths.ffmpeg = ffmpeg_;
        paths.ffprobe = ffprobe_;
        return paths;
    }

private Q_SLOTS:
    // Qt Test runs this slot once, before the test slots, so they can all share the same two
    // scripts.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        ffmpeg_ = dir_.filePath(QStringLiteral("ffmpeg"));
        ffprobe_ = dir_.filePath(QStringLiteral("ffprobe"));
        velmora::testing::write_script(ffmpeg_, "exit 0");
        velmora::testing::write_script(ffprobe_, "exit 0");
    }

    // Names match exactly: another case or an added suffix is enough to be turned down. The two
    // accepted names then cost one resolver call each, which takes the counter from 0 to 2.
    void other_names_never_ask_the_discovery() {
        int calls = 0;
        const EngineResolver counting = [&](EngineKind, const QString &, bool, bool) -> std::optional<EnginePaths> {
            ++calls;
            return pair();
        };
        for (const QString &name : {QStringLiteral("ffplay"), QStringLiteral("FFPROBE"), QStringLiteral("ffprobe.exe"),
                                    QStringLiteral("")}) {
            QVERIFY(!find_binary(name, counting).has_value());
        }
        // Has to come before the accepted names, because their lookups raise the counter.
        QCOMPARE(calls, 0);
        QCOMPARE(find_binary(QStringLiteral("ffprobe"), counting), std::optional<QString>(ffprobe_));
        QCOMPARE(find_binary(QStringLiteral("ffmpeg"), counting), std::optional<QString>(ffmpeg_));
        QCOMPARE(calls, 2);
    }

    void discovery_is_asked_for_the_standard_engine() {
        // Each flag and the kind start as the opposite of what is expected, so the checks cannot
        // pass if the resolver is never called.
        EngineKind asked_kind = EngineKind::GPL;
        QString asked_root;
        bool asked_frozen = !running_packaged();
        bool asked_allow = running_packaged();
        const EngineResolver recording = [&](EngineKind kind, const QString &root, bool frozen,
                                             bool allow) -> std::optional<EnginePaths> {
            asked_kind = kind;
            asked_root = root;
            asked_frozen = frozen;
            asked_allow = allow;
            return pair();
        };
        QVERIFY(find_binary(QStringLiteral("ffprobe"), recording).has_value());
        QCOMPARE(asked_kind, EngineKind::LGPL);
        QCOMPARE(asked_root, app_root());
        QCOMPARE(asked_frozen, running_packaged());
        // The last flag is the inverse of the packaged state: an unpackaged run passes false for
        // frozen and true for allow.
        QCOMPARE(asked_allow, !running_packaged());
        QVERIFY(QFileInfo(app_root()).isDir());
    }

    void unusable_answers_give_none() {
        const auto answer = [](std::optional<EnginePaths> paths) {
            // The answer is captured by value, so the resolver stays valid after this lambda has
            // returned.
            return EngineResolver([paths](EngineKind, const QString &, bool, bool) { return paths; });
        };
        QVERIFY(!find_binary(QStringLiteral("ffprobe"), answer(std::nullopt)).has_value());
        EnginePaths missing = pair();
        missing.ffprobe = dir_.filePath(QStringLiteral("gone/ffprobe"));
        QVERIFY(!find_binary(QStringLiteral("ffprobe"), answer(missing)).has_value());
        // Only the ffprobe path is broken, and ffmpeg is still found: a lookup depends on the
        // requested program, not on the whole pair.
        QVERIFY(find_binary(QStringLiteral("ffmpeg"), answer(missing)).has_value());
        EnginePaths folder = pair();
        // This path exists but is a directory, so existence alone must not be enough.
        folder.ffprobe = dir_.path();
        QVERIFY(!find_binary(QStringLiteral("ffprobe"), answer(folder)).has_value());
        QVERIFY(!find_binary(QStringLiteral("ffprobe"), answer(pair(EngineKind::GPL))).has_value());
        QVERIFY(!find_binary(QStringLiteral("ffprobe"), EngineResolver()).has_value());
    }

    void discovery_failures_give_none() {
        // Both error types must end inside find_binary as an empty result; one that escaped would
        // fail the test.
        const EngineResolver value_error = [](EngineKind, const QString &, bool, bool) -> std::optional<EnginePaths> {
            throw ValueError("bad cache");
        };
        const EngineResolver io_error = [](EngineKind, const QString &, bool, bool) -> std::optional<EnginePaths> {
            throw IoError("unreadable");
        };
        QVERIFY(!find_binary(QStringLiteral("ffprobe"), value_error).has_value());
        QVERIFY(!find_binary(QStringLiteral("ffmpeg"), io_error).has_value());
    }

    void real_discovery_finds_a_working_ffprobe() {
        // The variable can change which engine is found, so the result would describe that setup
        // instead of the default discovery.
        if (qEnvironmentVariableIsSet("VELMORA_DEV_FFMPEG_LGPL_ROOT")) QSKIP("a development engine cache is configured");
        const auto ffprobe = find_binary(QStringLiteral("ffprobe"));
        QVERIFY(ffprobe.has_value());
        QVERIFY(QFileInfo(*ffprobe).isAbsolute());
        QVERIFY(QFileInfo(*ffprobe).isExecutable());
        QVERIFY(find_binary(QStringLiteral("ffmpeg")).has_value());
        QVERIFY(!find_binary(QStringLiteral("ffplay")).has_value());
    }
};

QTEST_GUILESS_MAIN(TestFindBinary)
#include "tst_find_binary.moc"
