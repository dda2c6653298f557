// The copy, cut and paste of clips give way to a focused text input: a
// spin box or an editable combo box copies its own text, while a focused
// button leaves the clip commands to act on the clips.
#include "mainwindow/app.h"
#include "support/history_fixtures.h"
#include "timeline/clip_clipboard.h"
#include "window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QSpinBox>
#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

class TestMainWindowFocusedTextEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clip_copy_gives_way_to_a_focused_text_input() {
        test::WindowHome home;
        test::WindowHome::clear_settings();
        MainWindow w;
        ProjectState state;
        add_track(state, make_track(QStringLiteral("t0"), 0, QStringLiteral("Video")));
        LayerState clip = make_clip(QStringLiteral("a"), ClipKind::Text, QStringLiteral("t0"), 0, 0, 2000);
        clip.text_style.text = QStringLiteral("title");
        add_clip(state, clip);
        test::open_test_project(w, state);
        w.select_layers({QStringLiteral("a")}, QStringLiteral("a"));

        // Inputs of the window's own kinds, placed on it for the test.
        auto *spin = new QSpinBox(&w);
        spin->setRange(0, 100000);
        spin->setValue(4321);
        auto *real = new QDoubleSpinBox(&w);
        real->setValue(12.5);
        auto *combo = new QComboBox(&w);
        combo->setEditable(true);
        combo->setEditText(QStringLiteral("typed"));
        auto *fixed = new QComboBox(&w);
        fixed->addItem(QStringLiteral("item"));
        auto *check = new QCheckBox(QStringLiteral("box"), &w);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));

        struct Row {
            QWidget *focus;
            QString text;  // the focused input's own copy, or empty: the clips are copied
        };
        const Row rows[] = {{spin, QStringLiteral("4321")},
                            {real, real->text()},
                            {combo, QStringLiteral("typed")},
                            {fixed, QString()},
                            {check, QString()}};
        for (const Row &row : rows) {
            QGuiApplication::clipboard()->clear();
            row.focus->setFocus();
            QTRY_VERIFY(row.focus->hasFocus());
            if (auto *line = row.focus->findChild<QLineEdit *>()) line->selectAll();
            w.copy_selected_clips();
            const QMimeData *data = QGuiApplication::clipboard()->mimeData();
            QVERIFY(data);
            if (row.text.isEmpty()) {
                QVERIFY2(data->hasFormat(timeline::CLIPS_MIME_TYPE), row.focus->metaObject()->className());
            } else {
                QCOMPARE(data->text(), row.text);
                QVERIFY(!data->hasFormat(timeline::CLIPS_MIME_TYPE));
            }
        }
    }
};

QTEST_MAIN(TestMainWindowFocusedTextEditor)
#include "tst_mainwindow_focused_text_editor.moc"
