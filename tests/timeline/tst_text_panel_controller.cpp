// The Text page's controller on a fake host: the row order, which model
// announcements rebuild the rows (and that a hidden page only marks itself
// stale until it is shown), and a committed text as one clip edit: blank
// text becomes the default word, the box grows to the text and keeps its
// width, a locked clip and an unchanged text edit nothing.
#include "support/history_fixtures.h"
#include "support/fake_host_services.h"
#include "timeline/text_clip_edits.h"
#include "timeline/text_panel_controller.h"
#include "timeline/text_panel_delegate.h"

#include <QTableWidget>
#include <QTest>

using namespace velmora;
using namespace velmora::testing;
using namespace velmora::timeline;

namespace {

// Puts a TextPanelController between an in-memory host and a real table view and checks what it
// does to each. The host owns the project state and writes the requests it gets into one list of
// effects, so a test can compare both what happened and in which order. Changing that state tells
// the controller nothing: a test edits it first and then passes a ChangeSet or calls a slot. Some
// rebuilds wait for the event loop, so processEvents() separates the old rows from the new ones.
// This helper makes the text clips, all at font size 48 and with "x" as the text unless another is
// given.
LayerState text(const QString &id, const QString &track, std::int64_t start, std::int64_t end, const QString &body = "x") {
    LayerState clip = make_clip(id, ClipKind::Text, track, 1, start, end);
    clip.text_style.text = body;
    clip.text_style.font_size = 48;
    return clip;
}

// Overrides that do something visible append a word to effects, while those with an empty body
// leave no trace there.
class FakeTextHost final : public TextPanelHost {
public:
    ProjectState state;
    bool shown = true;
    QStringList selection;
    std::optional<QString> primary;
    QStringList effects;

    const ProjectState &project() const override { return state; }
    QString format_time(std::int64_t ms) const override { return QString::number(ms); }
    bool page_shown() const override { return shown; }
    QStringList selected_layer_ids() const override { return selection; }
    std::optional<QString> primary_layer_id() const override { return primary; }
    void select_layer(const std::optional<QString> &id) override { effects << "select " + id.value_or("none"); }
    // The lock belongs to the track, not to the clip. A clip or track that cannot be found counts
    // as unlocked.
    bool layer_locked(const QString &id) const override {
        const LayerState *clip = state.layers.find(id);
        const TrackState *track = clip ? state.tracks.find(clip->track_id) : nullptr;
        return track && track->locked;
    }
    void show_locked_message() override { effects << "locked"; }
    // The edit works on a copy that is written back only if the callback returns true, so a
    // refused edit leaves the state untouched and records no commit. The clip must exist, because
    // it is looked up with at().
    bool edit_clip(const QString &id, const QString &label, const std::function<bool(LayerState &)> &edit) override {
        LayerState copy = state.layers.at(id);
        if (!edit(copy)) return false;
        state.layers.at(id) = copy;
        effects << "commit " + label;
        return true;
    }
    void sync_players() override { effects << "players"; }
    void open_text_dialog(const QString &id) override { effects << "dialog " + id; }
    void seek(std::int64_t ms) override { effects << QStringLiteral("seek %1").arg(ms); }
    void update_style_actions() override {}
    void add_text() override {}
    void import_srt() override {}
    void copy_style() override {}
    void paste_style() override {}
};

// The member order matters: the controller is built from references to the host and the services,
// so both are declared before it. The view comes after the controller and is therefore destroyed
// first.
struct Panel {
    FakeTextHost host;
    velmora::testing::FakeHostServices services;
    TextPanelController controller{host, services};
    std::unique_ptr<TextPanelView> view;
    int rebuilds = 0;

    Panel() {
        // A status joins the host's effects in order: "status text ms".
        services.on_status = [this](const velmora::testing::FakeHostServices::Status &status) {
            host.effects << QStringLiteral("status %1 %2").arg(status.text).arg(status.timeout_ms);
        };
        add_track(host.state, make_track("t0", 0, "Bottom"));
        add_track(host.state, make_track("t1", 1, "Top"));
        // This is the one text clip of the project, so row 0 of the table belongs to it. The video
        // clip below is there to show that other kinds of clip do not matter to the rows.
        add_clip(host.state, text("a", "t1", 1000, 3000, "Hello"));
        add_clip(host.state, make_clip("v", ClipKind::Video, "t0", 0, 0, 5000, "/nonexistent/a.mp4"));
        // The clips are added before the view is created, so the table has its row from the start.
        // The unique_ptr takes ownership of the returned pointer.
        view.reset(controller.create_view());
    }
    // Reads the text displayed in the cell. The row must exist, since item() returns null for a
    // missing cell.
    QString content(int row) { return view->table->item(row, int(TextPanelColumn::Content))->text(); }
};

}  // namespace

class TestTextPanelController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rows_ordered_by_start_track_end_and_id() {
        ProjectState state;
        add_track(state, make_track("low", 0));
        add_track(state, make_track("high", 1));
        add_clip(state, text("late", "high", 5000, 6000));
        add_clip(state, text("low-track", "low", 1000, 2000));
        add_clip(state, text("high-track", "high", 1000, 9000));
        add_clip(state, text("shorter", "high", 1000, 1500));
        // The track "gone" is never added. With its end at 1200 this clip would lead the group if
        // the end were compared before the track.
        add_clip(state, text("no-track", "gone", 1000, 1200));
        add_clip(state, text("b-same", "low", 1000, 2000));
        add_clip(state, make_clip("video", ClipKind::Video, "low", 0, 0, 500, "/nonexistent/a.mp4"));
        // Same start: the upper track first (a missing one last), then the
        // earlier end, then the id.
        QCOMPARE(text_panel_row_ids(state),
                 (QStringList{"shorter", "high-track", "b-same", "low-track", "no-track", "late"}));
    }

    // The change column is a small command. Its first word picks the kind of change, and for clips
    // the second word is the id.
    void model_announcements_that_rebuild_the_rows_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("rebuilds");
        QTest::newRow("text clip changed") << "changed a" << true;
        QTest::newRow("text clip added") << "added b" << true;
        QTest::newRow("text clip removed") << "removed a" << true;
        QTest::newRow("track renamed") << "track" << true;
        QTest::newRow("time format") << "settings" << true;
        QTest::newRow("video clip changed") << "changed v" << false;
        QTest::newRow("selection only") << "selection" << false;
        QTest::newRow("markers") << "markers" << false;
    }
    void model_announcements_that_rebuild_the_rows() {
        QFETCH(QString, change);
        QFETCH(bool, rebuilds);
        Panel p;
        ChangeSet changes;
        // The state is edited before the change is announced, because the controller takes its
        // rows from the host when it rebuilds.
        if (change == "changed a") p.host.state.layers.at("a").text_style.text = "New";
        if (change == "added b") add_clip(p.host.state, text("b", "t0", 0, 500, "New"));
        if (change == "removed a") p.host.state.layers.remove("a");
        if (change == "changed v") p.host.state.layers.at("v").opacity = 0.5;
        const QStringList words = change.split(' ');
        if (words.first() == "changed") changes.changed_clips = {words.last()};
        if (words.first() == "added") changes.added_clips = {words.last()};
        if (words.first() == "removed") changes.removed_clips = {words.last()};
        if (change == "track") changes.changed_tracks = {"t1"};
        if (change == "settings") changes.settings = true;
        if (change == "selection") changes.selection = true;
        if (change == "markers") changes.markers = true;
        // The rows still come from the build in the Panel constructor, although the state has
        // changed by now. They serve as the reference for "nothing rebuilt yet".
        const QStringList before = p.controller.row_layer_ids();
        const QString shown = p.content(0);

        // Hidden: nothing changes yet; a change that matters marks the page.
        p.host.shown = false;
        p.controller.follow_project_change(changes);
        QCOMPARE(p.controller.row_layer_ids(), before);
        QCOMPARE(p.content(0), shown);
        QCOMPARE(p.controller.is_dirty(), rebuilds);
        // Shown: the next turn rebuilds a stale page.
        p.host.shown = true;
        // Showing the page does not rebuild at once, which is why the next check still expects the
        // old rows until the events are processed.
        p.controller.page_shown();
        QCOMPARE(p.controller.row_layer_ids(), before);
        QCoreApplication::processEvents();
        // This holds for the changes that do not matter as well, because none of them alters the
        // list of text clips.
        QCOMPARE(p.controller.row_layer_ids(), text_panel_row_ids(p.host.state));
        QVERIFY(!p.controller.is_dirty());

        // In front, the same change rebuilds at once.
        Panel q;
        // The second panel gets the already changed state and is refreshed, so that its rows are
        // up to date before the same announcement arrives.
        q.host.state = p.host.state;
        q.controller.refresh();
        // The text has to change once more, since the refresh has already put "New" into the row
        // and a rebuild could not be seen otherwise.
        if (change == "changed a") q.host.state.layers.at("a").text_style.text = "Again";
        q.controller.follow_project_change(changes);
        // No events are processed before this check, so the row must have been rebuilt within the
        // call itself.
        if (change == "changed a") QCOMPARE(q.content(0), QStringLiteral("Again"));
        QVERIFY(!q.controller.is_dirty());
    }

    void committed_text_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("stored");  // empty: nothing edited
        QTest::newRow("new text") << "One\r\nTwo\rThree" << false << "One\nTwo\nThree";
        QTest::newRow("blank") << "  \n " << false << "テキスト";
        QTest::newRow("unchanged") << "Hello" << false << "";
        // The typed text differs from the stored one, so nothing but the lock can stop this edit.
        QTest::newRow("locked track") << "Other" << true << "";
    }
    void committed_text() {
        QFETCH(QString, typed);
        QFETCH(bool, locked);
        QFETCH(QString, stored);
        Panel p;
        p.host.state.tracks.at("t1").locked = locked;
        // A height of 20 is too small for text at size 48, so the growth is certain to show.
        p.host.state.layers.at("a").height = 20;
        // This has to be a copy: the reference taken after the commit shows the live clip, and two
        // references would compare it with itself.
        const LayerState before = p.host.state.layers.at("a");
        p.controller.on_inline_text_committed(0, typed);
        const LayerState &after = p.host.state.layers.at("a");
        if (stored.isEmpty()) {
            QCOMPARE(after, before);
            // A locked track is answered with a message, while an unchanged text passes silently,
            // without a commit or a status.
            QCOMPARE(p.host.effects, locked ? QStringList{"locked"} : QStringList{});
            return;
        }
        QCOMPARE(after.text_style.text, stored);
        QCOMPARE(after.name, stored.split('\n').first());
        QCOMPARE(after.width, before.width);
        QVERIFY2(after.height > 20, qPrintable(QString::number(after.height)));  // grown to the text
        // The order counts: the edit is committed first and the status follows, shown for 1800 ms.
        QCOMPARE(p.host.effects, (QStringList{"commit " + TEXT_PANEL_EDIT_LABEL,
                                              QStringLiteral("status %1 1800").arg(TEXT_PANEL_APPLIED_MESSAGE)}));
        // The row is rebuilt on the next turn, after the editor closed.
        QCOMPARE(p.view->table->item(0, int(TextPanelColumn::Content))->data(TEXT_PANEL_FULL_TEXT_ROLE).toString(),
                 QStringLiteral("Hello"));
        QCoreApplication::processEvents();
        // The full text is read from its own role because the displayed text is a shortened
        // preview with the lines joined.
        QCOMPARE(p.view->table->item(0, int(TextPanelColumn::Content))->data(TEXT_PANEL_FULL_TEXT_ROLE).toString(), stored);
    }

    // Rows of clips that vanished are ignored by every slot.
    void vanished_clips_are_ignored() {
        Panel p;
        // The removal is not announced, so the table still has its row 0, which now points to a
        // clip that is gone.
        p.host.state.layers.remove("a");
        p.controller.on_inline_text_committed(0, "New");
        p.controller.on_double_clicked(0, 1);
        p.view->table->selectRow(0);
        QVERIFY(p.controller.selected_layer_ids().isEmpty());
        // The commit and the double click leave no effect at all. Selecting the row tells the host
        // that no layer is selected, and that is the single entry.
        QCOMPARE(p.host.effects, QStringList{"select none"});
    }
};

// The application object made by this macro is needed for the table widget and for
// processEvents().
QTEST_MAIN(TestTextPanelController)
#include "tst_text_panel_controller.moc"
