// Fade, level-line and keyframe drags on clips of the real timeline widget,
// driven by mouse events at the positions the widget's own envelope
// geometry gives, and the value rules behind them.
#include "timeline/envelope_drags.h"
#include "timeline/timeline_widget.h"
#include "timeline_fixtures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <functional>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::timeline::testing;

// Lets a FadeChannel travel in a QVariant, which the test data columns of this type rely on. The
// macro has to stand outside the namespaces and take the full name.
Q_DECLARE_METATYPE(velmora::timeline::FadeChannel)

namespace {

// The times and pixel distances written in the tests depend on this scale: 6 px are 60 ms, and 1
// px sideways is 10 ms. Another width would change what the rows mean.
constexpr int DRAGS_WIDGET_WIDTH = 1000 + 128 + 10;  // 1000 px of clip area: 10 ms per pixel over 10 s

bool drags_near(double a, double b, double tolerance = 1e-9) { return std::fabs(a - b) <= tolerance; }

// Builds the widget without putting a window on the screen, yet shown, so that it has its real
// size and geometry. Snapping is switched off so that a pointer position maps straight to a time;
// tests about snapping switch it on again.
std::unique_ptr<TimelineWidget> make_drags_widget(std::vector<TrackPtr> tracks) {
    auto w = std::make_unique<TimelineWidget>();
    w->resize(DRAGS_WIDGET_WIDTH, 600);
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->show();
    w->set_duration(10000);
    w->set_timeline_tracks(std::move(tracks));
    w->set_timeline_snap_enabled(false);
    // At 1000 frames per second one frame lasts one millisecond, so a frame grid cannot shift the
    // times that the tests expect.
    w->set_sequence_timecode(1000, 1, QStringLiteral("NDF"));
    return w;
}

// Starts from the plain fixture clip and turns it into sound without a picture, so it can take
// part in audio fades and volume drags but not in their visual counterparts.
ClipPtr audio(const QString &id, std::int64_t start, std::int64_t end) {
    ClipPtr c = clip(id, start, end);
    c->kind = ClipKind::Audio;
    c->has_visual = false;
    c->has_audio_source = true;
    return c;
}

// Lets one test body run for both channels, with the clip type that can carry the fade in
// question.
ClipPtr of_channel(FadeChannel channel, const QString &id, std::int64_t start, std::int64_t end) {
    return channel == FadeChannel::Audio ? audio(id, start, end) : clip(id, start, end);
}

// Refers to the live clip that the widget edits during a drag, which is also the object behind the
// test's own ClipPtr. The id has to be on a track, because value() returns a default record for an
// unknown one.
const TimelineClip &drags_payload(TimelineWidget &w, const QString &id) { return *w._all_clip_records().value(id).clip; }
int row_of(TimelineWidget &w, const QString &id) { return w._all_clip_records().value(id).row; }
QRectF rect_of(TimelineWidget &w, const QString &id) { return w._clip_rect(row_of(w, id), drags_payload(w, id)); }

// Where a clip's fade handle is drawn (an overlapping pair scaled down).
QPointF fade_point(TimelineWidget &w, const QString &id, FadeEdge edge, FadeChannel channel) {
    // A visual fade handle lies on the opacity curve, which the fade itself does not bend. An
    // audio handle lies on the effective volume, which includes the fade gain.
    const TimelineClip &c = drags_payload(w, id);
    const auto [fade_in, fade_out] = normalized_fades(c, channel);
    // The fade in is measured from the clip start and the fade out back from its end. With 3000 ms
    // stored at both ends of a clip 1000..5000, each is scaled to 2000 ms and both handles come
    // out at 3000.
    const double t = double(edge == FadeEdge::In ? c.start_ms + fade_in : c.end_ms - fade_out);
    const QRectF r = rect_of(w, id);
    const double y = channel == FadeChannel::Audio ? volume_y(r, audio_effective_volume_at(c, t)) : opacity_y(r, opacity_at(c, t));
    return {w._x_for_ms(t), y};
}

QPointF opacity_point(TimelineWidget &w, const QString &id, double ms) {
    return {w._x_for_ms(ms), opacity_y(rect_of(w, id), opacity_at(drags_payload(w, id), ms))};
}

// Uses the volume after the fades, since a point inside a fade lies lower than the stored volume
// would put it.
QPointF volume_point(TimelineWidget &w, const QString &id, double ms) {
    return {w._x_for_ms(ms), volume_y(rect_of(w, id), audio_effective_volume_at(drags_payload(w, id), ms))};
}

// sendEvent runs the handler before it returns, so a test can check the widget's state on the next
// line. The event goes straight to the widget, which also allows positions outside its area.
void send(TimelineWidget &w, QEvent::Type type, const QPointF &pos, Qt::MouseButton button, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers mods) {
    QMouseEvent event(type, pos, w.mapToGlobal(pos), button, buttons, mods);
    QApplication::sendEvent(&w, &event);
}
void press(TimelineWidget &w, const QPointF &pos, Qt::KeyboardModifiers mods = {}) {
    // For a press the left button is both the button that changed and one that is held.
    send(w, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, mods);
}
void move(TimelineWidget &w, const QPointF &pos, Qt::KeyboardModifiers mods = {}) {
    // No button changes during a move, so the held one appears just in the second argument. That
    // is what tells a drag from a hover.
    send(w, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton, mods);
}
void release(TimelineWidget &w, const QPointF &pos, Qt::KeyboardModifiers mods = {}) {
    // By the time of the release the button is up, so the set of held buttons is already empty.
    send(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, mods);
}
// A move with no button held.
void hover(TimelineWidget &w, const QPointF &pos, Qt::KeyboardModifiers mods = {}) {
    send(w, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton, mods);
}
// A leave event carries no position and needs no mouse event type.
void leave(TimelineWidget &w) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&w, &event);
}

// Row 0: visual clip v 1000..5000 with 1000 ms fades at both ends and a
// transform keyframe at 3000 on its full-opacity line.  Row 1: sound clip a
// 1000..5000 at -6 dB with a 500 ms fade in and a volume keyframe at 3000.
std::unique_ptr<TimelineWidget> curves_widget() {
    ClipPtr v = clip("v", 1000, 5000);
    v->visual_fade_in_ms = 1000;
    v->visual_fade_out_ms = 1000;
    // No opacity is stored for this time, so the keyframe lies on the clip's own opacity line
    // instead of setting a level.
    v->keyframes = {3000};
    ClipPtr a = audio("a", 1000, 5000);
    a->audio_volume = 0.5;
    a->audio_fade_in_ms = 500;
    // The key has the same 0.5 as the clip volume, so the line stays level after the fade and a
    // point at 2200 is on it as well as one at 3000.
    a->audio_keyframes = {{3000, 0.5}};
    return make_drags_widget({track("t1", {v}), track("t2", {a})});
}

// The badge clock under test control: callbacks wait until fired.
struct ManualClock {
    // Holds the delay in milliseconds with its callback, so a test can check the delay without
    // waiting for it.
    std::vector<std::pair<int, std::function<void()>>> pending;
    void install(TimelineWidget &w) {
        // The lambda keeps a pointer to this clock, so the clock must stay in place for as long as
        // the widget may start a timer.
        w._inspector_clear_timer = [this](int delay, std::function<void()> callback) {
            pending.emplace_back(delay, std::move(callback));
        };
    }
    void fire_all() {
        // The list is taken out before the callbacks run. A callback that starts another timer
        // then adds to an empty list instead of changing the one being walked through.
        auto due = std::move(pending);
        pending.clear();
        for (auto &[delay, callback] : due) callback();
    }
};

// Test rows pass this as an int and cast it back, so the type needs no metatype declaration of its
// own.
enum class KeyKind { Opacity, Volume };

// One clip 1000..5000 on row 0 with a keyframe at 3000 of value 0.5: an
// opacity keyframe (diamond) or a volume keyframe.
std::unique_ptr<TimelineWidget> keyframe_widget(KeyKind kind, std::int64_t key_ms = 3000) {
    ClipPtr c;
    if (kind == KeyKind::Opacity) {
        c = clip("k", 1000, 5000);
        // An opacity keyframe lives in two lists that must agree on the time: the clip's keyframe
        // times and the opacity values. A drag has to move both.
        c->keyframes = {key_ms};
        c->opacity_keyframes = {{key_ms, 0.5}};
    } else {
        c = audio("k", 1000, 5000);
        // A volume keyframe has one list of its own, which holds time and gain together.
        c->audio_keyframes = {{key_ms, 0.5}};
    }
    return make_drags_widget({track("t1", {c})});
}

// The default time is where keyframe_widget puts the key unless told otherwise, so the two
// defaults belong together.
QPointF key_point(TimelineWidget &w, KeyKind kind, double ms = 3000) {
    return kind == KeyKind::Opacity ? opacity_point(w, "k", ms) : volume_point(w, "k", ms);
}

// The value a keyframe drag reads from a pointer height on clip k.
double value_for_y(TimelineWidget &w, KeyKind kind, double y) {
    // Reads the height without regard to fades. That holds for the clips of keyframe_widget, which
    // have none; inside a fade the volume would also have to be divided by the fade gain.
    return kind == KeyKind::Opacity ? opacity_for_y(rect_of(w, "k"), y) : volume_for_y(rect_of(w, "k"), y);
}

// A keyframe widget of one kind with spies on both keyframe signals and the
// keyframe's point.
struct KeyframeFixture {
    KeyKind kind;
    // The member order matters, because members are built in the order of declaration: the spies
    // and the point below need a finished widget. They also go away before it.
    std::unique_ptr<TimelineWidget> w;
    QSignalSpy opacity_keys;
    QSignalSpy volume_keys;
    // Taken once, before any drag, so it stays the press position even after the keyframe has
    // moved.
    QPointF p;
    explicit KeyframeFixture(KeyKind k)
        : kind(k), w(keyframe_widget(k)), opacity_keys(w.get(), &TimelineWidget::keyframe_value_changed),
          volume_keys(w.get(), &TimelineWidget::audio_keyframe_value_changed), p(key_point(*w, k)) {}
    // The spy of this kind's signal, and the other one.
    QSignalSpy &sent() { return kind == KeyKind::Opacity ? opacity_keys : volume_keys; }
    // Lets a test show that a drag of one kind does not send the signal of the other.
    QSignalSpy &other() { return kind == KeyKind::Opacity ? volume_keys : opacity_keys; }
};

// The last keyframe signal as (old, new, value), whichever kind sent it.
struct KeySignal {
    // Both signals carry the same four arguments, so one struct serves both kinds. The old time is
    // the one at the press and names the keyframe to change.
    QString id;
    qint64 old_ms = 0;
    qint64 new_ms = 0;
    double value = 0.0;
};
KeySignal last_key_signal(const QSignalSpy &spy) {
    // The spy must hold at least one signal, since last() may not be called on an empty list.
    const QList<QVariant> &args = spy.last();
    return {args.at(0).toString(), args.at(1).toLongLong(), args.at(2).toLongLong(), args.at(3).toDouble()};
}

}  // namespace

// The first tests call the value rules directly and the later ones drive a real widget with mouse
// events. Widget tests build their own widget, so no selection, badge or drag is carried from one
// test to the next.
class TestTimelineEnvelopeDrags : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // Runs once before the tests. The request and selection types have to be registered before
        // a spy is set on a signal that carries them, or the spy cannot record the arguments.
        qRegisterMetaType<TimelineSelection>();
        register_timeline_request_types();
    }

    // ---- Value rules ------------------------------------------------------------

    void fade_lengths_data() {
        QTest::addColumn<int>("edge");  // 0 in, 1 out
        QTest::addColumn<qint64>("time");
        QTest::addColumn<qint64>("requested");
        QTest::addColumn<qint64>("other_in");   // a 0..1000 clip with fades 100/800 at press
        QTest::addColumn<qint64>("other_out");
        // The pressed clip is 1000..3000 with fades 200 in, 500 out.
        QTest::newRow("in follows the pointer") << 0 << qint64(1700) << qint64(700) << qint64(200) << qint64(800);
        // The pointer asks for 1900 ms, but the clip is 2000 ms long and its fade out takes 500,
        // so 1500 remain. The other clip has room for 1000 - 800 = 200.
        QTest::newRow("in stops where the fade out starts") << 0 << qint64(2900) << qint64(1500) << qint64(200) << qint64(800);
        // A time before the clip start would give a negative length, which becomes 0 and so also
        // removes the fade of the other clip.
        QTest::newRow("in before the start is none") << 0 << qint64(900) << qint64(0) << qint64(0) << qint64(800);
        // The length runs back from the clip end: 3000 - 2000 = 1000. In the other clip the fade
        // in of 100 leaves room for 900.
        QTest::newRow("out follows the pointer") << 1 << qint64(2000) << qint64(1000) << qint64(100) << qint64(900);
        // The pointer asks for the whole 2000 ms, and the fade in of 200 leaves 1800.
        QTest::newRow("out stops at the fade in") << 1 << qint64(1000) << qint64(1800) << qint64(100) << qint64(900);
    }
    void fade_lengths() {
        QFETCH(int, edge);
        QFETCH(qint64, time);
        QFETCH(qint64, requested);
        QFETCH(qint64, other_in);
        QFETCH(qint64, other_out);
        const FadeEdge e = edge == 0 ? FadeEdge::In : FadeEdge::Out;
        // The arguments after the time are the start, end, fade in and fade out of the pressed
        // clip as they were at the press.
        const std::int64_t got = requested_fade_length(e, time, 1000, 3000, 200, 500);
        QCOMPARE(got, requested);
        // A shorter clip of the group keeps its other fade and is cut to its room.
        const auto pair = group_fade_pair(e, got, 0, 1000, 100, 800);
        QCOMPARE(pair.first, other_in);
        QCOMPARE(pair.second, other_out);
    }

    void fade_room_already_overfull_gives_zero() {
        // Fades longer than the clip at press leave no room: the dragged edge is 0.
        QCOMPARE(requested_fade_length(FadeEdge::In, 1500, 1000, 2000, 0, 1500), std::int64_t(0));
        // The dragged fade drops to 0 because 1000 - 1200 is negative. The fade in keeps its 1200
        // ms although that is longer than the clip, as a drag does not touch the other edge.
        QCOMPARE(group_fade_pair(FadeEdge::Out, 400, 0, 1000, 1200, 0), std::make_pair(std::int64_t(1200), std::int64_t(0)));
    }

    void level_shifts_data() {
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("shift_db");
        QTest::addColumn<double>("expected");
        // The gain is brought onto the 0 dB scale before the shift is added, so a loud clip reads
        // 1.0 even when the shift is 0.
        QTest::newRow("+6 dB with no shift reads 0 dB") << 2.0 << 0.0 << 1.0;
        // Half the gain is 20 * log10(0.5), about -6.02 dB. The exact expression is used because a
        // plain -6 would miss 0.5 by more than the tolerance.
        QTest::newRow("-6 dB halves") << 1.0 << -20.0 * std::log10(2.0) << 0.5;
        // 0.01 is -40 dB, and 50 dB less would be -90, which is below the floor of -60.
        QTest::newRow("floor is 0.001") << 0.01 << -50.0 << 0.001;
        QTest::newRow("up stops at unity") << 0.5 << 12.0 << 1.0;
    }
    void level_shifts() {
        QFETCH(double, gain);
        QFETCH(double, shift_db);
        QFETCH(double, expected);
        QVERIFY2(drags_near(shifted_volume(gain, shift_db), expected, 1e-9), qPrintable(QString::number(shifted_volume(gain, shift_db))));
    }

    // Opacity shifts on a plain 0 to 1 scale, not in decibels: 0.3 + 0.2 is 0.5, while -0.2 and
    // 1.4 are cut to 0 and 1.
    void opacity_shift_is_additive_and_clipped() {
        QVERIFY(drags_near(shifted_opacity(0.3, 0.2), 0.5, 1e-12));
        QCOMPARE(shifted_opacity(0.3, -0.5), 0.0);
        QCOMPARE(shifted_opacity(0.9, 0.5), 1.0);
    }

    void axis_lock_data() {
        QTest::addColumn<int>("current");  // DragAxis
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<int>("expected");
        const int free = int(DragAxis::Free), h = int(DragAxis::Horizontal), v = int(DragAxis::Vertical);
        // The straight distance here is about 4.2 px and the drag still stays free, so the limit
        // of 4 px applies to each axis separately.
        QTest::newRow("3 px stays free") << free << 3.0 << -3.0 << free;
        QTest::newRow("4 px sideways") << free << -4.0 << 0.0 << h;
        // Both directions have moved, and the longer one decides: 4 px down against 3 px sideways.
        QTest::newRow("4 px down") << free << 3.0 << 4.0 << v;
        QTest::newRow("diagonal tie is horizontal") << free << 4.0 << -4.0 << h;
        // Once chosen, the axis no longer depends on the distances, so a long way down cannot turn
        // a sideways drag around.
        QTest::newRow("a locked axis stays") << h << 0.0 << 50.0 << h;
    }
    void axis_lock() {
        QFETCH(int, current);
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(int, expected);
        QCOMPARE(int(locked_axis(DragAxis(current), dx, dy)), expected);
    }

    void keyframe_snap_targets_data() {
        QTest::addColumn<qint64>("time");
        QTest::addColumn<qint64>("playhead");  // -1: none
        QTest::addColumn<qint64>("expected");  // -1: none
        // Clip 1000..2000, threshold 60.
        QTest::newRow("end within the threshold") << qint64(1950) << qint64(-1) << qint64(2000);
        // The end is 61 ms away, one more than the threshold allows.
        QTest::newRow("beyond the threshold") << qint64(1939) << qint64(-1) << qint64(-1);
        // Both candidates are in reach, and the distance decides: 10 ms to the playhead against 50
        // ms to the end.
        QTest::newRow("playhead nearer than the end") << qint64(1950) << qint64(1960) << qint64(1960);
        // End and playhead are both 20 ms away. The clip's own edges are considered before the
        // playhead, so the end wins.
        QTest::newRow("tie keeps the earlier candidate") << qint64(1980) << qint64(1960) << qint64(2000);
    }
    void keyframe_snap_targets() {
        QFETCH(qint64, time);
        QFETCH(qint64, playhead);
        QFETCH(qint64, expected);
        // Columns hold plain numbers, so -1 stands for a missing playhead on the way in and for no
        // target on the way out.
        const auto got = keyframe_snap_target(time, 1000, 2000, playhead < 0 ? std::nullopt : std::optional<std::int64_t>(playhead), 60);
        QCOMPARE(got.value_or(-1), expected);
        // Start and end tie at the middle of a short clip: the start wins.
        QCOMPARE(keyframe_snap_target(1030, 1000, 1060, std::nullopt, 60).value_or(-1), std::int64_t(1000));
    }

    void badge_texts() {
        // The exact level is about -6.02 dB, and the badge shows one decimal.
        QCOMPARE(level_badge_text(0.5), QStringLiteral("-6.0 dB"));
        QCOMPARE(level_badge_text(2.0), QStringLiteral("0.0 dB"));
        QCOMPARE(level_badge_text(0.0), QStringLiteral("-60.0 dB"));
        QCOMPARE(opacity_badge_text(0.125), QStringLiteral("12%"));  // halves to even
        QCOMPARE(opacity_badge_text(0.135), QStringLiteral("14%"));
        QCOMPARE(fade_badge_text(FadeChannel::Visual, FadeEdge::In, 1500, 1), QStringLiteral("映像IN 1.50秒"));
        // The clip count appears from the second clip on, which is why the line above, with a
        // count of 1, has no suffix.
        QCOMPARE(fade_badge_text(FadeChannel::Audio, FadeEdge::Out, 250, 3), QStringLiteral("音量OUT 0.25秒 / 3クリップ"));
    }

    // ---- Fade drags -----------------------------------------------------------------

    // Three selected clips of different lengths take the same requested
    // length, each cut to the room its fade out leaves; the pressed clip
    // stops where its own fade out starts.
    void fade_drag_cuts_each_clip_to_its_room_data() {
        QTest::addColumn<FadeChannel>("channel");
        QTest::newRow("visual") << FadeChannel::Visual;
        QTest::newRow("audio") << FadeChannel::Audio;
    }
    void fade_drag_cuts_each_clip_to_its_room() {
        QFETCH(FadeChannel, channel);
        const bool visual = channel == FadeChannel::Visual;
        ClipPtr a = of_channel(channel, "a", 1000, 3000), b = of_channel(channel, "b", 1000, 2000),
                c = of_channel(channel, "c", 1000, 5000);
        // These fade outs set the room for the fade in: 2000 - 500 = 1500 ms in a and 1000 - 800 =
        // 200 ms in b. Clip c has no fade out and all of its 4000 ms free.
        set_clip_fade_pair(*a, channel, 0, 500);
        set_clip_fade_pair(*b, channel, 0, 800);
        ClipPtr other = of_channel(visual ? FadeChannel::Audio : FadeChannel::Visual, "other", 1000, 5000);
        // The clips overlap in time, so each has a track of its own.
        auto w = make_drags_widget({track("t1", {a}), track("t2", {b}), track("t3", {c}), track("t4", {other})});
        // The clip of the other channel is selected too but cannot join.
        w->set_selected_layers({"a", "b", "c", "other"}, QStringLiteral("a"));
        QSignalSpy fades(w.get(), &TimelineWidget::clip_fade_changed);

        press(*w, fade_point(*w, "a", FadeEdge::In, channel));
        QVERIFY(w->_fade_drag.has_value());
        // Until the pointer moves, the badge speaks for the pressed clip alone: length 0 and no
        // clip count, although several clips are selected.
        QCOMPARE(w->_hover_inspector->text, fade_badge_text(channel, FadeEdge::In, 0, 1));
        QCOMPARE(w->_hover_inspector->accent, QString(visual ? "#ffd166" : "#79f2a6"));

        // The pointer asks for 2200 - 1000 = 1200 ms. Clips a and c have room for that and b is
        // cut to 200. The pointer is away from the handle's height, which plays no part in a fade
        // drag.
        move(*w, QPointF(w->_x_for_ms(2200), 100));
        QCOMPARE(clip_fade_pair(*a, channel), std::make_pair(std::int64_t(1200), std::int64_t(500)));
        QCOMPARE(clip_fade_pair(*b, channel), std::make_pair(std::int64_t(200), std::int64_t(800)));
        QCOMPARE(clip_fade_pair(*c, channel), std::make_pair(std::int64_t(1200), std::int64_t(0)));

        // Recomputed from the press values: past the fade out it stops at 1500.
        move(*w, QPointF(w->_x_for_ms(2900), 100));
        QCOMPARE(clip_fade_pair(*a, channel), std::make_pair(std::int64_t(1500), std::int64_t(500)));
        QCOMPARE(clip_fade_pair(*b, channel), std::make_pair(std::int64_t(200), std::int64_t(800)));
        // Clip c has room for the 1900 ms the pointer asks for, yet it gets 1500: the length is
        // cut at the pressed clip first, and that result goes to the group.
        QCOMPARE(clip_fade_pair(*c, channel), std::make_pair(std::int64_t(1500), std::int64_t(0)));
        QCOMPARE(w->_hover_inspector->text,
                 (visual ? QStringLiteral("映像IN") : QStringLiteral("音量IN")) + QStringLiteral(" 1.50秒 / 3クリップ"));
        // The badge sits on the handle, which stopped at 1000 + 1500 = 2500, not under the pointer
        // at 2900.
        QVERIFY(drags_near(w->_hover_inspector->anchor.x(), w->_x_for_ms(2500)));
        QVERIFY(w->_timeline_live_paint_required());

        release(*w, QPointF(w->_x_for_ms(2900), 100));
        QVERIFY(!w->_fade_drag);
        QCOMPARE(fades.size(), 1);
        const auto request = fades.last().at(0).value<ClipFadeRequest>();
        // One request carries the whole group, so the edit arrives as a unit. A change holds both
        // fades of its clip, including the one that was not dragged, and the clip of the other
        // channel is absent.
        QCOMPARE(request.changes, (QList<ClipFadeChange>{{"a", 1500, 500, channel}, {"b", 200, 800, channel},
                                                           {"c", 1500, 0, channel}}));
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
    }

    void fade_press_without_movement_emits_nothing_and_badge_clears_later() {
        ClipPtr a = clip("a", 1000, 3000);
        a->visual_fade_out_ms = 500;
        auto w = make_drags_widget({track("t1", {a})});
        ManualClock clock;
        clock.install(*w);
        QSignalSpy fades(w.get(), &TimelineWidget::clip_fade_changed);
        QSignalSpy selections(w.get(), &TimelineWidget::selected_layers_changed);
        // The fade out of 500 ms puts the handle at 2500.
        const QPointF handle = fade_point(*w, "a", FadeEdge::Out, FadeChannel::Visual);

        press(*w, handle);
        QCOMPARE(selections.size(), 1);  // the click selection runs first
        QCOMPARE(w->selected_layer_ids, QSet<QString>{"a"});
        QCOMPARE(w->_hover_inspector->text, QStringLiteral("映像OUT 0.50秒"));
        QVERIFY(drags_near(w->_hover_inspector->anchor.x(), handle.x()));
        QCOMPARE(w->cursor().shape(), Qt::SizeHorCursor);
        release(*w, handle);
        // A press sets up the drag, but without a move there is no change to report.
        QCOMPARE(fades.size(), 0);
        QCOMPARE(a->visual_fade_out_ms, std::int64_t(500));

        // The badge outlives the release until its 850 ms clock fires.
        QVERIFY(w->_hover_inspector.has_value());
        QCOMPARE(clock.pending.size(), std::size_t(1));
        // The delay in the clock is in milliseconds, and one timer is waiting after the press and
        // release together.
        QCOMPARE(clock.pending.front().first, 850);
        clock.fire_all();
        QVERIFY(!w->_hover_inspector);

        // A badge set after the release keeps showing when the old clock fires.
        press(*w, handle);
        release(*w, handle);
        // Replaces the badge while the timer of the last release still waits. Its callback must
        // notice that the badge is no longer the one it was started for, or it would wipe the new
        // text.
        w->_set_hover_inspector(QStringLiteral("newer"), QPointF(300, 100), QStringLiteral("#ffffff"));
        clock.fire_all();
        QVERIFY(w->_hover_inspector.has_value());
        QCOMPARE(w->_hover_inspector->text, QStringLiteral("newer"));
    }

    void fade_snaps_only_to_the_playhead_data() {
        QTest::addColumn<bool>("snapping");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<qint64>("playhead");
        QTest::addColumn<qint64>("pointer");
        QTest::addColumn<qint64>("fade_in");
        QTest::addColumn<bool>("guide");
        const int shift = Qt::ShiftModifier;
        // Clip 1000..5000; a neighbour starts at 2040 on the next row; 6 px is 60 ms.
        QTest::newRow("shift within 6 px") << true << shift << qint64(2000) << qint64(2050) << qint64(1000) << true;
        QTest::newRow("without shift") << true << 0 << qint64(2000) << qint64(2050) << qint64(1050) << false;
        QTest::newRow("snapping off") << false << shift << qint64(2000) << qint64(2050) << qint64(1050) << false;
        QTest::newRow("alt") << true << int(Qt::ShiftModifier | Qt::AltModifier) << qint64(2000) << qint64(2050) << qint64(1050) << false;
        // The pointer is 70 ms from the playhead, just outside the 60 ms of reach.
        QTest::newRow("7 px away") << true << shift << qint64(2000) << qint64(2070) << qint64(1070) << false;
        // The playhead is 50 ms from the pointer and so in reach, but it lies after the clip end
        // at 5000. A fade cannot end there, so the length is 4990 - 1000 = 3990.
        QTest::newRow("playhead outside the clip") << true << shift << qint64(5040) << qint64(4990) << qint64(3990) << false;
    }
    void fade_snaps_only_to_the_playhead() {
        QFETCH(bool, snapping);
        QFETCH(int, modifiers);
        QFETCH(qint64, playhead);
        QFETCH(qint64, pointer);
        QFETCH(qint64, fade_in);
        QFETCH(bool, guide);
        // The neighbour's start at 2040 is only 10 ms from a pointer at 2050. If clip edges
        // counted as targets for a fade, the rows would give 1040 instead of 1000 or 1050.
        auto w = make_drags_widget({track("t1", {clip("a", 1000, 5000)}), track("t2", {clip("n", 2040, 3000)})});
        w->set_timeline_snap_enabled(snapping);
        w->set_position(playhead, false);
        // Pins the scale that the rows rely on: 6 px at 10 ms each.
        QCOMPARE(w->_snap_threshold_ms(), std::int64_t(60));
        QSignalSpy fades(w.get(), &TimelineWidget::clip_fade_changed);
        const auto mods = Qt::KeyboardModifiers(modifiers);
        press(*w, fade_point(*w, "a", FadeEdge::In, FadeChannel::Visual));
        move(*w, QPointF(w->_x_for_ms(double(pointer)), 100), mods);
        // The guide line is there exactly when the snap took hold, so a time that did not snap
        // must not leave one.
        QCOMPARE(w->_snap_guide_ms.has_value(), guide);
        if (guide) QCOMPARE(*w->_snap_guide_ms, playhead);
        // Sends the same position and modifiers as the move, so the expected length does not
        // depend on which of the two events is read last.
        release(*w, QPointF(w->_x_for_ms(double(pointer)), 100), mods);
        QVERIFY(!w->_snap_guide_ms);
        QCOMPARE(fades.size(), 1);
        QCOMPARE(fades.last().at(0).value<ClipFadeRequest>().changes.front().fade_in_ms, fade_in);
    }

    // ---- Level line drags -------------------------------------------------------------

    void volume_line_drag_brings_loud_clip_to_the_scale_data() {
        QTest::addColumn<double>("dy");
        QTest::addColumn<double>("expected");  // < 0: between the no-move value and the floor
        QTest::newRow("no travel reads 0 dB") << 0.0 << 1.0;
        QTest::newRow("one pixel down") << 1.0 << -1.0;
        QTest::newRow("far below floors") << 300.0 << 0.001;
    }
    void volume_line_drag_brings_loud_clip_to_the_scale() {
        QFETCH(double, dy);
        QFETCH(double, expected);
        ClipPtr a = audio("a", 1000, 5000);
        // A gain of 2.0 is above the scale, so its line is drawn at the top, where 0 dB is.
        a->audio_volume = 2.0;  // +6 dB
        auto w = make_drags_widget({track("t1", {a})});
        QSignalSpy volumes(w.get(), &TimelineWidget::clip_volume_changed);
        const QPointF from = volume_point(*w, "a", 3000);
        press(*w, from);
        QVERIFY(w->_volume_drag.has_value());
        QCOMPARE(w->_hover_inspector->text, QStringLiteral("0.0 dB"));
        QCOMPARE(w->_hover_inspector->accent, QStringLiteral("#79f2a6"));
        QCOMPARE(w->cursor().shape(), Qt::SizeVerCursor);
        // With a dy of 0 this is still a move. It is enough to turn the press into a drag, and the
        // stored 2.0 becomes 1.0.
        move(*w, from + QPointF(0, dy));
        release(*w, from + QPointF(0, dy));
        QCOMPARE(volumes.size(), 1);
        const double got = volumes.last().at(0).value<ClipVolumeRequest>().changes.front().volume;
        if (expected > 0) {
            QVERIFY2(drags_near(got, expected, 1e-9), qPrintable(QString::number(got)));
        } else {
            // The wave height covers 60 dB, so one pixel is 60 divided by the height. A height of
            // 60 px would make it 1 dB and the result about 0.89.
            const double one_pixel_db = -60.0 / audio_wave_rect(rect_of(*w, "a")).height();
            QVERIFY2(drags_near(got, db_to_linear(one_pixel_db), 1e-6), qPrintable(QString::number(got)));
        }
        // The clip itself already holds the value that was sent, so the view and the request
        // agree.
        QCOMPARE(a->audio_volume, got);
    }

    // The group shifts by the same decibels as the pressed clip, keyframes
    // included; a level near the floor stops at 0.001.
    void volume_line_drag_shifts_group_and_keyframes_by_same_level() {
        ClipPtr a = audio("a", 1000, 5000);
        // The last key is at about -56.5 dB, so a shift of -6 dB would take it below -60 and it
        // has to stop at the floor.
        a->audio_keyframes = {{1500, 1.0}, {2500, 0.5}, {4500, 0.0015}};
        ClipPtr b = audio("b", 1000, 5000);
        b->audio_volume = 0.5;
        auto w = make_drags_widget({track("t1", {a}), track("t2", {b})});
        w->set_selected_layers({"a", "b"}, QStringLiteral("a"));
        QSignalSpy volumes(w.get(), &TimelineWidget::clip_volume_changed);
        const QPointF from = volume_point(*w, "b", 3000);
        // Turns 6 dB into pixels of this clip's wave area, so the test holds whatever the row
        // height is.
        const double six_db_px = 6.0 / 60.0 * audio_wave_rect(rect_of(*w, "b")).height();
        // The 40 px sideways must make no difference, because a level line follows the height
        // alone.
        const QPointF to = from + QPointF(40, six_db_px);
        press(*w, from);
        move(*w, from + QPointF(10, 25));  // each move starts again from the press values
        move(*w, to);
        // The shift is the level at the pointer minus the level at the press: about -12 dB minus
        // -6 dB.
        const double shift = linear_to_db(volume_for_y(rect_of(*w, "b"), to.y())) - linear_to_db(0.5);
        QVERIFY(drags_near(shift, -6.0, 1e-6));
        release(*w, to);

        QCOMPARE(volumes.size(), 1);
        const auto changes = volumes.last().at(0).value<ClipVolumeRequest>().changes;
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes[0].layer_id, QStringLiteral("b"));  // the pressed clip first
        QVERIFY(drags_near(changes[0].volume, db_to_linear(linear_to_db(0.5) - 6.0), 1e-9));
        QCOMPARE(changes[1].layer_id, QStringLiteral("a"));
        // The clip volume of a shifts along with its keyframes, although the keyframes decide what
        // is heard while they exist.
        QVERIFY(drags_near(changes[1].volume, db_to_linear(-6.0), 1e-9));
        QCOMPARE(changes[1].audio_keyframes.size(), 3);
        QVERIFY(drags_near(changes[1].audio_keyframes[0].second, db_to_linear(-6.0), 1e-9));           // about half
        // 0.5 is about -6 dB, and 6 dB less gives a gain of about 0.25.
        QVERIFY(drags_near(changes[1].audio_keyframes[1].second, db_to_linear(linear_to_db(0.5) - 6.0), 1e-9));
        QVERIFY(drags_near(changes[1].audio_keyframes[2].second, 0.001, 1e-12));                      // the floor
        // A level drag changes the values of the keys and leaves their times alone.
        QCOMPARE(changes[1].audio_keyframes[1].first, std::int64_t(2500));
        // The widget shows the same values until fresh data arrives.
        QCOMPARE(a->audio_keyframes[0].volume, changes[1].audio_keyframes[0].second);
        // After the move the badge names the size of the group.
        QVERIFY(w->_hover_inspector->text.endsWith(QStringLiteral(" / 2クリップ")));
    }

    // Each move shifts every clip from its own press value; one clip pushed
    // to 0 leaves the others at their offsets.
    void opacity_line_drag_shifts_additively_from_press_values() {
        ClipPtr a = clip("a", 1000, 5000);
        a->opacity = 0.8;
        a->keyframes = {2000, 4000};
        // The two keys are chosen to hit both limits: 0.9 is clipped on the way up and 0.2 on the
        // way down.
        a->opacity_keyframes = {{2000, 0.9}, {4000, 0.2}};
        ClipPtr b = clip("b", 1000, 5000);
        b->opacity = 0.3;
        auto w = make_drags_widget({track("t1", {a}), track("t2", {b})});
        w->set_selected_layers({"a", "b"}, QStringLiteral("b"));
        QSignalSpy opacities(w.get(), &TimelineWidget::clip_opacity_changed);
        const QRectF rb = rect_of(*w, "b");
        const QPointF from = opacity_point(*w, "b", 3000);
        press(*w, from);
        QCOMPARE(w->_hover_inspector->text, QStringLiteral("30%"));
        QCOMPARE(w->_hover_inspector->accent, QStringLiteral("#b8e8ff"));

        const QPointF up(from.x(), opacity_y(rb, 0.5));
        move(*w, up);
        // The shift is read back through the same geometry the widget uses, so rounding in the
        // conversion does not count as an error.
        const double s1 = opacity_for_y(rb, up.y()) - 0.3;
        QVERIFY(drags_near(b->opacity, 0.3 + s1, 1e-12));
        QCOMPARE(a->opacity_keyframes[0].opacity, 1.0);  // 0.9 clipped at 1
        QCOMPARE(w->_hover_inspector->text, QStringLiteral("50% / 2クリップ"));

        // 20 px below the band still reads as opacity 0, so the shift ends at -0.3 and does not
        // grow with the distance.
        const QPointF down(from.x() + 30, opacity_y(rb, 0.0) + 20);
        move(*w, down);
        const double s2 = opacity_for_y(rb, down.y()) - 0.3;
        QCOMPARE(s2, -0.3);
        release(*w, down);
        QCOMPARE(opacities.size(), 1);
        const auto changes = opacities.last().at(0).value<ClipOpacityRequest>().changes;
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes[0].layer_id, QStringLiteral("b"));
        QCOMPARE(*changes[0].opacity, 0.0);
        QCOMPARE(changes[1].layer_id, QStringLiteral("a"));
        QVERIFY(drags_near(*changes[1].opacity, 0.5, 1e-12));  // 0.8 - 0.3, not shifted twice
        QCOMPARE(changes[1].keyframe_opacities.size(), 2);
        // This key stood at 1.0 after the first move. The result 0.9 - 0.3 = 0.6 shows that the
        // clipped value was not taken as the new starting point.
        QVERIFY(drags_near(changes[1].keyframe_opacities[0].second, 0.6, 1e-12));
        // 0.2 - 0.3 would be negative and is cut to 0.
        QCOMPARE(changes[1].keyframe_opacities[1].second, 0.0);
        QCOMPARE(changes[1].keyframe_opacities[1].first, std::int64_t(4000));
    }

    void line_press_without_movement_emits_nothing() {
        ClipPtr v = clip("v", 1000, 5000);
        ClipPtr a = audio("a", 1000, 5000);
        auto w = make_drags_widget({track("t1", {v}), track("t2", {a})});
        QSignalSpy opacities(w.get(), &TimelineWidget::clip_opacity_changed);
        QSignalSpy volumes(w.get(), &TimelineWidget::clip_volume_changed);
        // Takes one line of each channel through the same steps, one after the other on the same
        // widget.
        for (const QPointF &p : {opacity_point(*w, "v", 3000), volume_point(*w, "a", 3000)}) {
            press(*w, p);
            // Shows that the press did take hold of the line. Otherwise the missing signals below
            // could just mean that the point was beside it.
            QVERIFY(w->gesture_active());
            release(*w, p);
        }
        QCOMPARE(opacities.size(), 0);
        QCOMPARE(volumes.size(), 0);
    }

    // ---- Keyframe drags ------------------------------------------------------------------

    void keyframe_kinds_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("opacity") << int(KeyKind::Opacity);
        QTest::newRow("volume") << int(KeyKind::Volume);
    }

    // 3 px sideways moves the time without a lock; reaching 4 px downward
    // locks the vertical axis: the time returns to the press time and only
    // the value follows.  Before the lock the opacity stays put while the
    // volume follows the pointer.
    void keyframe_drag_locks_vertical_after_four_pixels_data() { keyframe_kinds_data(); }
    void keyframe_drag_locks_vertical_after_four_pixels() {
        QFETCH(int, kind);
        const KeyKind k = KeyKind(kind);
        KeyframeFixture f(k);
        auto &w = f.w;
        // Time changes have a signal of their own. A drag of an envelope keyframe must not send
        // it, even when the key moved sideways on the way.
        QSignalSpy timings(w.get(), &TimelineWidget::keyframe_timing_changed);
        const QPointF p = f.p;
        press(*w, p);
        QCOMPARE(w->cursor().shape(), Qt::SizeAllCursor);
        // The two kinds keep their drag state in separate members. An empty axis means that
        // neither direction is locked yet.
        const Json &state = k == KeyKind::Opacity ? *w->_keyframe_drag : *w->_audio_keyframe_drag;
        QCOMPARE(state["axis"].get<std::string>(), std::string());

        move(*w, p + QPointF(3, 2));
        const TimelineClip &c = drags_payload(*w, "k");
        // The expected time comes from the widget's own conversion; 3 px are about 30 ms.
        const std::int64_t moved = w->_ms_for_x(p.x() + 3);
        QVERIFY(moved > 3000);
        if (k == KeyKind::Opacity) {
            // Both lists have to show the new time. If just one of them moved, the value would
            // belong to a time without a keyframe.
            QCOMPARE(c.keyframes, std::vector<std::int64_t>{moved});
            QCOMPARE(c.opacity_keyframes, (std::vector<OpacityKeyframe>{{moved, 0.5}}));
        } else {
            QCOMPARE(c.audio_keyframes.size(), std::size_t(1));
            QCOMPARE(c.audio_keyframes[0].time_ms, moved);
            // The 2 px of height already count for a volume, although the axis is still free.
            QVERIFY(drags_near(c.audio_keyframes[0].volume, value_for_y(*w, k, p.y() + 2), 1e-12));
        }

        move(*w, p + QPointF(3, 5));
        const Json &locked = k == KeyKind::Opacity ? *w->_keyframe_drag : *w->_audio_keyframe_drag;
        QCOMPARE(locked["axis"].get<std::string>(), std::string("vertical"));
        // 5 px down is over the limit and more than the 3 px sideways, so the drag is now vertical
        // and drops the 30 ms it had gained.
        QCOMPARE(locked["new_time"].get<std::int64_t>(), std::int64_t(3000));
        // 60 px sideways would be 600 ms, which the vertical lock ignores.
        move(*w, p + QPointF(60, 12));
        const double value = value_for_y(*w, k, p.y() + 12);
        release(*w, p + QPointF(60, 12));
        QCOMPARE(f.sent().size(), 1);
        QCOMPARE(f.other().size(), 0);
        const KeySignal s = last_key_signal(f.sent());
        QCOMPARE(s.id, QStringLiteral("k"));
        QCOMPARE(s.old_ms, qint64(3000));
        QCOMPARE(s.new_ms, qint64(3000));
        QVERIFY2(drags_near(s.value, value, 1e-12), qPrintable(QString::number(s.value)));
        // Makes sure the pointer height stands for a new value, so the check above cannot pass
        // with the key left at 0.5.
        QVERIFY(value < 0.5);
        QCOMPARE(timings.size(), 0);
        QVERIFY(!w->_keyframe_drag && !w->_audio_keyframe_drag);
    }

    // A horizontal lock keeps the value of the press whatever the height.
    void keyframe_drag_horizontal_lock_keeps_value_data() { keyframe_kinds_data(); }
    void keyframe_drag_horizontal_lock_keeps_value() {
        QFETCH(int, kind);
        const KeyKind k = KeyKind(kind);
        KeyframeFixture f(k);
        auto &w = f.w;
        const QPointF p = f.p;
        press(*w, p);
        // 5 px sideways against 1 px down locks the horizontal axis.
        move(*w, p + QPointF(-5, 1));
        // The 30 px of height would change the value clearly if the lock let go. The time goes on
        // to about 500 ms before the press time.
        move(*w, p + QPointF(-50, 30));
        release(*w, p + QPointF(-50, 30));
        const KeySignal s = last_key_signal(f.sent());
        QCOMPARE(s.new_ms, qint64(w->_ms_for_x(p.x() - 50)));
        QCOMPARE(s.value, 0.5);
    }

    void plain_click_on_keyframe_emits_press_values_data() { keyframe_kinds_data(); }
    void plain_click_on_keyframe_emits_press_values() {
        QFETCH(int, kind);
        const KeyKind k = KeyKind(kind);
        KeyframeFixture f(k);
        auto &w = f.w;
        const QPointF p = f.p;
        press(*w, p);
        QCOMPARE(w->_hover_inspector->text, k == KeyKind::Opacity ? QStringLiteral("50%") : QStringLiteral("-6.0 dB"));
        QCOMPARE(w->_hover_inspector->accent, k == KeyKind::Opacity ? QStringLiteral("#ffe082") : QStringLiteral("#9cffbd"));
        release(*w, p);
        // Unlike a fade handle or a level line, a keyframe sends its signal on a plain click too,
        // with equal old and new times and the value it had.
        QCOMPARE(f.sent().size(), 1);
        QCOMPARE(f.other().size(), 0);
        const KeySignal s = last_key_signal(f.sent());
        QCOMPARE(s.old_ms, qint64(3000));
        QCOMPARE(s.new_ms, qint64(3000));
        QCOMPARE(s.value, 0.5);
    }

    void keyframe_time_snaps_data() {
        QTest::addColumn<bool>("snapping");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<qint64>("pointer");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<bool>("guide");
        // Clip 1000..5000, keyframe at 3000, playhead at 4000, 6 px = 60 ms.
        QTest::newRow("clip end") << true << 0 << qint64(4960) << qint64(5000) << true;
        // The pointer is 50 ms after the start, which is within reach of the 60 ms threshold.
        QTest::newRow("clip start") << true << 0 << qint64(1050) << qint64(1000) << true;
        // The clip's edges attract a key without a modifier, but the playhead does so only with
        // Shift, although it is just 30 ms away.
        QTest::newRow("playhead needs shift") << true << 0 << qint64(4030) << qint64(4030) << false;
        QTest::newRow("playhead with shift") << true << int(Qt::ShiftModifier) << qint64(4030) << qint64(4000) << true;
        // The end is 40 ms away and would take the key, but Alt suspends snapping for the drag.
        QTest::newRow("alt") << true << int(Qt::AltModifier) << qint64(4960) << qint64(4960) << false;
        QTest::newRow("snapping off") << false << 0 << qint64(4960) << qint64(4960) << false;
        // Being held at the clip end is a limit and not a snap, so the time is 5000 and there is
        // no guide line.
        QTest::newRow("beyond the clip clamps") << false << 0 << qint64(6000) << qint64(5000) << false;
    }
    void keyframe_time_snaps() {
        QFETCH(bool, snapping);
        QFETCH(int, modifiers);
        QFETCH(qint64, pointer);
        QFETCH(qint64, expected);
        QFETCH(bool, guide);
        auto w = keyframe_widget(KeyKind::Opacity);
        w->set_timeline_snap_enabled(snapping);
        w->set_position(4000, false);
        QSignalSpy keys(w.get(), &TimelineWidget::keyframe_value_changed);
        const QPointF p = key_point(*w, KeyKind::Opacity);
        // The height is that of the press, so the move is purely sideways and the time is the one
        // thing that changes.
        const QPointF to(w->_x_for_ms(double(pointer)), p.y());
        press(*w, p);
        move(*w, to, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w->_snap_guide_ms.has_value(), guide);
        if (guide) QCOMPARE(*w->_snap_guide_ms, expected);
        QCOMPARE(drags_payload(*w, "k").keyframes, std::vector<std::int64_t>{expected});
        release(*w, to, Qt::KeyboardModifiers(modifiers));
        // The guide belongs to the drag and goes away with the release.
        QVERIFY(!w->_snap_guide_ms);
        QCOMPARE(last_key_signal(keys).new_ms, expected);
    }

    // Inside the audio fade in the keyframe takes the level that the
    // pointer shows through the fade (up to 1.0); where the fade silences
    // the clip it takes the clip's level there.
    void volume_keyframe_inside_fade_in() {
        ClipPtr c = audio("k", 1000, 5000);
        c->audio_fade_in_ms = 1000;
        c->audio_keyframes = {{1500, 0.4}};
        auto w = make_drags_widget({track("t1", {c})});
        QSignalSpy keys(w.get(), &TimelineWidget::audio_keyframe_value_changed);
        const QRectF r = rect_of(*w, "k");
        const QPointF p = volume_point(*w, "k", 1500);
        // The key is 500 ms into a fade of 1000, where the gain is 0.5, so 0.4 is heard as 0.2.
        QVERIFY(drags_near(audio_effective_volume_at(*c, 1500), 0.2, 1e-12));
        press(*w, p);
        // The badge shows the level after the fade, matching the height of the point, and not the
        // stored 0.4.
        QCOMPARE(w->_hover_inspector->text, level_badge_text(0.2));
        const QPointF lower(p.x(), volume_y(r, 0.15));
        move(*w, lower);
        // The stored value is the level at the pointer divided by the fade gain: about 0.15 / 0.5
        // = 0.3.
        QVERIFY(drags_near(c->audio_keyframes[0].volume, volume_for_y(r, lower.y()) / 0.5, 1e-12));
        move(*w, QPointF(p.x(), volume_y(r, 1.0)));
        QCOMPARE(c->audio_keyframes[0].volume, 1.0);  // 1.0 through a half fade would need 2.0
        release(*w, QPointF(p.x(), volume_y(r, 1.0)));
        QCOMPARE(last_key_signal(keys).value, 1.0);

        // A keyframe 20 ms after the start, dragged 3 px to the very start.
        ClipPtr d = audio("d", 1000, 5000);
        d->audio_fade_in_ms = 1000;
        d->audio_keyframes = {{1020, 0.4}};
        auto w2 = make_drags_widget({track("t1", {d})});
        QSignalSpy keys2(w2.get(), &TimelineWidget::audio_keyframe_value_changed);
        const QPointF q = volume_point(*w2, "d", 1020);
        press(*w2, q);
        // 3 px are 30 ms, which would reach 990, so the time stops at the clip start. Both
        // distances are below 4 px, so no axis is locked and the height counts as well.
        move(*w2, q + QPointF(-3, -2));
        release(*w2, q + QPointF(-3, -2));
        const KeySignal s = last_key_signal(keys2);
        QCOMPARE(s.old_ms, qint64(1020));
        QCOMPARE(s.new_ms, qint64(1000));
        // At the clip start the fade gain is 0 and no stored value could produce the pointer's
        // level. The division is skipped and the clip's level of 0.4 is kept.
        QCOMPARE(s.value, 0.4);
    }

    void razor_mode_starts_no_envelope_drag_data() {
        // The number is an index into the array of points in the test, so the rows and the array
        // must keep the same order.
        QTest::addColumn<int>("element");
        QTest::newRow("fade handle") << 0;
        QTest::newRow("opacity keyframe") << 1;
        QTest::newRow("volume line") << 2;
    }
    void razor_mode_starts_no_envelope_drag() {
        QFETCH(int, element);
        ClipPtr v = clip("v", 1000, 5000);
        v->visual_fade_in_ms = 500;
        v->keyframes = {3000};
        v->opacity_keyframes = {{3000, 0.5}};
        auto w = make_drags_widget({track("t1", {v}), track("t2", {audio("a", 1000, 5000)})});
        const QPointF points[] = {fade_point(*w, "v", FadeEdge::In, FadeChannel::Visual), opacity_point(*w, "v", 3000),
                                  volume_point(*w, "a", 3000)};
        // Switched on after the points were taken, so they are the places where a drag would start
        // in the normal mode.
        w->set_razor_mode(true);
        QSignalSpy fades(w.get(), &TimelineWidget::clip_fade_changed);
        QSignalSpy keys(w.get(), &TimelineWidget::keyframe_value_changed);
        QSignalSpy volumes(w.get(), &TimelineWidget::clip_volume_changed);
        const QPointF p = points[element];
        press(*w, p);
        QVERIFY(!w->_fade_drag && !w->_keyframe_drag && !w->_volume_drag && !w->_opacity_drag);
        QVERIFY(!w->_hover_inspector);
        move(*w, p + QPointF(20, 10));
        release(*w, p + QPointF(20, 10));
        QCOMPARE(fades.size() + keys.size() + volumes.size(), 0);
        // The 20 px sideways would have moved the key by 200 ms if a drag had started.
        QCOMPARE(v->keyframes, std::vector<std::int64_t>{3000});
    }

    // A double click drops an opacity keyframe drag without a signal and
    // shows the keyframe where it was; a volume keyframe drag goes on.
    void double_click_drops_opacity_keyframe_drag_data() { keyframe_kinds_data(); }
    void double_click_drops_opacity_keyframe_drag() {
        QFETCH(int, kind);
        const KeyKind k = KeyKind(kind);
        KeyframeFixture f(k);
        auto &w = f.w;
        const QPointF p = f.p;
        press(*w, p);
        // Changes the value in the live view first, so there is something to put back when the
        // drag is dropped.
        move(*w, p + QPointF(0, 20));
        // Calls the double click step directly, and its result tells whether a drag was dropped.
        // The release that follows then meets either no drag or the one still running.
        const bool dropped = w->_cancel_gesture_on_double_click();
        release(*w, p + QPointF(0, 20));
        const TimelineClip &c = drags_payload(*w, "k");
        if (k == KeyKind::Opacity) {
            QVERIFY(dropped);
            QVERIFY(!w->_keyframe_drag);
            // The release after the dropped drag must not send the value it had reached.
            QCOMPARE(f.sent().size(), 0);
            // The key is back at its press time and value, so the 20 px of height have left no
            // trace in the clip.
            QCOMPARE(c.opacity_keyframes, (std::vector<OpacityKeyframe>{{3000, 0.5}}));
            QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        } else {
            QVERIFY(!dropped);
            QCOMPARE(f.sent().size(), 1);
        }
    }

    // A key dragged onto another key's time replaces it in the live view
    // while the drag lasts (the editing side refuses near collisions).
    void volume_keyframe_moves_through_the_list_in_order() {
        ClipPtr c = audio("k", 1000, 5000);
        c->audio_keyframes = {{2000, 0.5}, {3000, 0.5}, {4000, 0.25}};
        auto w = make_drags_widget({track("t1", {c})});
        const QPointF p = volume_point(*w, "k", 2000);
        press(*w, p);
        move(*w, QPointF(w->_x_for_ms(3500), p.y()));
        std::vector<std::int64_t> times;
        for (const VolumeKeyframe &key : c->audio_keyframes) times.push_back(key.time_ms);
        // The key has passed the one at 3000, which stays as it was. The list remains in time
        // order during the drag, with the moved key now in the middle.
        QCOMPARE(times, (std::vector<std::int64_t>{3000, 3500, 4000}));
        release(*w, QPointF(w->_x_for_ms(3500), p.y()));
    }

    // ---- Hover and leave -----------------------------------------------------------

    // Hovering shows the cursor of what a press there would take, marks the
    // clip under the pointer and drops the value badge.
    void hover_cursor_names_the_curve_under_the_pointer_data() {
        // The text picks the point in the chain of conditions in the test. A name not listed there
        // falls through to the empty area.
        QTest::addColumn<QString>("spot");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("hovered");
        QTest::newRow("visual fade handle") << "visual fade" << int(Qt::SizeHorCursor) << "v";
        QTest::newRow("opacity keyframe") << "opacity key" << int(Qt::SizeAllCursor) << "v";
        QTest::newRow("opacity line") << "opacity line" << int(Qt::SizeVerCursor) << "v";
        QTest::newRow("audio fade handle") << "audio fade" << int(Qt::SizeHorCursor) << "a";
        QTest::newRow("volume keyframe") << "volume key" << int(Qt::SizeAllCursor) << "a";
        QTest::newRow("volume line") << "volume line" << int(Qt::SizeVerCursor) << "a";
        QTest::newRow("clip body away from its curves") << "body" << int(Qt::OpenHandCursor) << "v";
        QTest::newRow("clip edge") << "edge" << int(Qt::SizeHorCursor) << "v";
        QTest::newRow("razor over a fade handle") << "razor" << int(Qt::CrossCursor) << "v";
        QTest::newRow("empty area") << "empty" << int(Qt::ArrowCursor) << "";
    }
    void hover_cursor_names_the_curve_under_the_pointer() {
        QFETCH(QString, spot);
        QFETCH(int, cursor);
        QFETCH(QString, hovered);
        auto w = curves_widget();
        // The body and edge spots use the middle height, away from the full-opacity line near the
        // top. The line spots at 2500 and 2200 lie outside the fades and at least 50 px from the
        // keyframe at 3000.
        const QRectF body = rect_of(*w, "v");
        QPointF p;
        // Razor takes the same point as the visual fade, so the different cursor can come from the
        // mode alone.
        if (spot == "visual fade" || spot == "razor") p = fade_point(*w, "v", FadeEdge::In, FadeChannel::Visual);
        else if (spot == "opacity key") p = opacity_point(*w, "v", 3000);
        else if (spot == "opacity line") p = opacity_point(*w, "v", 2500);
        else if (spot == "audio fade") p = fade_point(*w, "a", FadeEdge::In, FadeChannel::Audio);
        else if (spot == "volume key") p = volume_point(*w, "a", 3000);
        else if (spot == "volume line") p = volume_point(*w, "a", 2200);
        else if (spot == "body") p = QPointF(w->_x_for_ms(2500), body.center().y());
        else if (spot == "edge") p = QPointF(w->_x_for_ms(1000) + 3.0, body.center().y());
        else p = QPointF(w->_x_for_ms(7000), body.center().y());
        if (spot == "razor") w->set_razor_mode(true);
        // Puts up a badge first, since otherwise its absence after the hover would show nothing.
        w->_set_hover_inspector(QStringLiteral("old"), QPointF(300, 100), QStringLiteral("#ffffff"));

        hover(*w, p);
        QCOMPARE(int(w->cursor().shape()), cursor);
        // No hovered clip is compared as an empty string, which is what the row for the empty area
        // expects.
        QCOMPARE(w->_hover_clip_id.value_or(QString()), hovered);
        QVERIFY(!w->_hover_inspector);
        // Hovering starts nothing.
        QVERIFY(!w->_fade_drag && !w->_keyframe_drag && !w->_audio_keyframe_drag && !w->_volume_drag && !w->_opacity_drag);
    }

    // Leaving clears the hovered clip and the badge and gives the tool's
    // cursor back, except to a clip drag, which keeps its hand.
    void leave_clears_hover_badge_and_cursor_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("cursor");
        QTest::newRow("hovering a clip") << "hover" << int(Qt::ArrowCursor);
        QTest::newRow("razor") << "razor" << int(Qt::CrossCursor);
        QTest::newRow("during a fade drag") << "fade drag" << int(Qt::ArrowCursor);
        QTest::newRow("during a clip drag") << "clip drag" << int(Qt::ClosedHandCursor);
    }
    void leave_clears_hover_badge_and_cursor() {
        QFETCH(QString, state);
        QFETCH(int, cursor);
        auto w = curves_widget();
        const QPointF body(w->_x_for_ms(2500), rect_of(*w, "v").center().y());
        if (state == "razor") w->set_razor_mode(true);
        // Hovers a clip in each state, so that there is a hovered clip for the leave event to
        // clear. The fade drag starts on its handle, the others on the clip body.
        hover(*w, state == "fade drag" ? fade_point(*w, "v", FadeEdge::In, FadeChannel::Visual) : body);
        QCOMPARE(w->_hover_clip_id, std::optional<QString>(QStringLiteral("v")));
        if (state == "fade drag") press(*w, fade_point(*w, "v", FadeEdge::In, FadeChannel::Visual));
        // A press on the body, away from the curves, takes the whole clip.
        if (state == "clip drag") press(*w, body);
        // Set after the presses, because hovering removes a badge and the states would otherwise
        // start with different ones.
        w->_set_hover_inspector(QStringLiteral("1.00秒"), QPointF(300, 100), QStringLiteral("#ffd166"));

        leave(*w);
        QVERIFY(!w->_hover_clip_id);
        QVERIFY(!w->_hover_inspector);
        QCOMPARE(int(w->cursor().shape()), cursor);
        // A gesture goes on outside the widget and still ends with its release.
        if (state == "fade drag") {
            // Created after the leave event, so it counts what the rest of the drag sends. Moving
            // to 2500 makes the fade 1500 ms instead of 1000, which is a real change to report.
            QSignalSpy fades(w.get(), &TimelineWidget::clip_fade_changed);
            move(*w, QPointF(w->_x_for_ms(2500), 100));
            release(*w, QPointF(w->_x_for_ms(2500), 100));
            QCOMPARE(fades.size(), 1);
        }
    }

    // ---- Overlapping fades -----------------------------------------------------------

    // Fades of 3000 and 3000 ms on a 4000 ms clip are drawn as 2000 and
    // 2000 ms: both handles meet at 3000, and that is where they are hit,
    // not at the ends of the stored lengths.
    void overlapping_fade_handles_are_hit_where_painted_data() {
        QTest::addColumn<FadeChannel>("channel");
        QTest::newRow("visual") << FadeChannel::Visual;
        QTest::newRow("audio") << FadeChannel::Audio;
    }
    void overlapping_fade_handles_are_hit_where_painted() {
        QFETCH(FadeChannel, channel);
        ClipPtr c = of_channel(channel, "c", 1000, 5000);
        // 6000 ms of fades on a clip of 4000 ms are scaled by 4000/6000, so the handles are at
        // 1000 + 2000 and 5000 - 2000, both 3000.
        set_clip_fade_pair(*c, channel, 3000, 3000);
        auto w = make_drags_widget({track("t1", {c})});
        w->set_selected_layers({"c"}, QStringLiteral("c"));  // its handles are drawn
        const QRectF r = rect_of(*w, "c");
        // Gives the height of the channel's curve at a time, so painted and stale points are
        // tested on the curve itself and a miss is due to the time alone.
        const auto envelope_y = [&](double ms) {
            return channel == FadeChannel::Audio ? volume_y(r, audio_effective_volume_at(*c, ms))
                                                 : opacity_y(r, opacity_at(*c, ms));
        };
        const QPointF painted(w->_x_for_ms(3000), envelope_y(3000));
        QCOMPARE(fade_point(*w, "c", FadeEdge::In, channel), painted);
        QCOMPARE(fade_point(*w, "c", FadeEdge::Out, channel), painted);

        // The handle's fill is at that point in the picture.
        QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
        // Starts from transparent pixels, so a spot that is not painted cannot pass for the
        // handle's colour.
        image.fill(Qt::transparent);
        w->render(&image);
        const QColor fill(channel == FadeChannel::Audio ? "#7ff0a5" : "#ffe082");
        const QColor seen = image.pixelColor(painted.toPoint());
        // Allows 8 steps per colour channel, because the point is rounded to a whole pixel and
        // smoothed drawing can blend the colours slightly.
        QVERIFY2(std::abs(seen.red() - fill.red()) <= 8 && std::abs(seen.green() - fill.green()) <= 8 &&
                     std::abs(seen.blue() - fill.blue()) <= 8,
                 qPrintable(seen.name()));

        // Where the stored lengths would put the handles there is none.
        for (const double stale : {2000.0, 4000.0}) {
            // The stored lengths would put the fade out handle at 5000 - 3000 = 2000 and the fade
            // in handle at 1000 + 3000 = 4000. Both are 100 px from the painted spot, well apart
            // from it.
            const auto at = w->_fade_handle_at(QPointF(w->_x_for_ms(stale), envelope_y(stale)));
            QVERIFY2(!at, qPrintable(QString::number(stale)));
        }
        hover(*w, painted);
        QCOMPARE(w->cursor().shape(), Qt::SizeHorCursor);
        press(*w, painted);
        QVERIFY(w->_fade_drag.has_value());
        // Both handles lie on the same point, and the fade in wins the press.
        QCOMPARE(QString::fromStdString((*w->_fade_drag)["edge"].get<std::string>()), QStringLiteral("in"));
        // The badge sits on the handle it took.
        QVERIFY(drags_near(w->_hover_inspector->anchor.x(), painted.x()));
        QVERIFY(drags_near(w->_hover_inspector->anchor.y(), painted.y()));
        release(*w, painted);
    }
};

// Supplies main() for this second test program. As in any .cpp file with a Q_OBJECT class, the moc
// output has to be included after the class.
QTEST_MAIN(TestTimelineEnvelopeDrags)
#include "tst_timeline_envelope_drags.moc"
