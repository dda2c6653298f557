// The update box as the user sees it: a manifest's notes full of markup are
// shown as the characters they are (no bold, no picture, no link), clicking
// where a link would be opens nothing, and the buttons answer as offered.
#include "services/update_check_controller.h"
#include "services/update_offer_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

using namespace velmora;

namespace {

// Receives every address a label would hand to the desktop.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

struct BoxView {
    QStringList label_texts;
    QList<Qt::TextFormat> label_formats;
    bool any_opens_links = false;
    QString informative_text;
    Qt::TextFormat informative_format = Qt::AutoText;
    int informative_width = 0;  // the width the label asks for its text
    QStringList buttons;
    QString default_button;
};

// Shows the box for `offer`; `inspect` runs on the shown box, then the
// button named `answer` is clicked.  Returns the box's answer.
bool show_offer(const UpdateOffer &offer, const QString &answer, const std::function<void(QMessageBox &)> &inspect) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        poll.stop();
        seen = true;
        inspect(*box);
        for (QAbstractButton *button : box->buttons())
            if (button->text() == answer) button->click();
    });
    poll.start();
    const bool result = ask_update_offer(nullptr, offer);
    if (!seen) qWarning("the update box was never shown");
    return result;
}

BoxView view_of(QMessageBox &box, const QString &informative) {
    BoxView view;
    for (QLabel *label : box.findChildren<QLabel *>()) {
        if (label->text().isEmpty()) continue;  // the icon
        view.label_texts << label->text();
        view.label_formats << label->textFormat();
        view.any_opens_links = view.any_opens_links || label->openExternalLinks() ||
                               label->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse);
        if (label->text() == informative) {
            view.informative_text = label->text();
            view.informative_format = label->textFormat();
            view.informative_width = label->sizeHint().width();
        }
    }
    for (QAbstractButton *button : box.buttons()) view.buttons << button->text();
    view.default_button = box.defaultButton() ? box.defaultButton()->text() : QString();
    return view;
}

}  // namespace

class TestUpdateOfferBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void markup_in_the_notes_is_shown_as_text_and_opens_nothing() {
        LinkCatcher catcher;
        for (const char *scheme : {"velmora-test", "https", "http", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
        // A link that covers the start of the label when it is read as markup.
        const QString notes = QStringLiteral(
            "<a href=\"velmora-test:clicked\">WWWWWWWWWWWWWWWWWWWWWWWW</a><br><b>bold</b> <img src=\"file:///etc/x.png\">");
        UpdateOffer offer{QStringLiteral("Velmoraの更新"), QStringLiteral("新しいバージョン <i>9</i> を利用できます。"), notes,
                          QString()};
        BoxView view;
        QPoint link_point;
        QLabel *clicked_label = nullptr;
        const bool chosen = show_offer(offer, QStringLiteral("後で"), [&](QMessageBox &box) {
            view = view_of(box, notes);
            for (QLabel *label : box.findChildren<QLabel *>())
                if (label->text() == notes) clicked_label = label;
            if (!clicked_label) return;
            // Where the first characters stand: the link's text when read as
            // markup, its tag when shown as text.
            const QFontMetrics metrics(clicked_label->font());
            const QRect contents = clicked_label->contentsRect();
            link_point = contents.topLeft() + QPoint(metrics.horizontalAdvance(QLatin1Char('W')) * 3, metrics.height() / 2);
            QTest::mouseClick(clicked_label, Qt::LeftButton, {}, link_point);
            QCoreApplication::processEvents();
        });
        for (const char *scheme : {"velmora-test", "https", "http", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        QVERIFY(!chosen);
        QVERIFY2(clicked_label, "the notes were not shown as written");
        QCOMPARE(view.informative_text, notes);
        QCOMPARE(view.informative_format, Qt::PlainText);
        // Shown as text, the tags take room of their own: the label asks for
        // more than the link's letters alone, which is all markup would show
        // on that line (the quote, the brackets and the letters between them
        // cannot be wrapped apart).
        const QFontMetrics metrics(clicked_label ? clicked_label->font() : QApplication::font());
        QVERIFY2(view.informative_width >= metrics.horizontalAdvance(QStringLiteral("\">WWWWWWWWWWWWWWWWWWWWWWWW<")),
                 qPrintable(QString::number(view.informative_width)));
        QVERIFY(view.label_texts.contains(offer.text));
        for (Qt::TextFormat format : view.label_formats) QCOMPARE(format, Qt::PlainText);
        QVERIFY(!view.any_opens_links);
        QCOMPARE(catcher.opened, QList<QUrl>());
        // Without a release page, "後で" is the only button.
        QCOMPARE(view.buttons, QStringList{QStringLiteral("後で")});
        QCOMPARE(view.default_button, QStringLiteral("後で"));
    }

    void the_release_page_button_is_the_default_and_answers() {
        const UpdateOffer offer{QStringLiteral("Velmoraの更新"), QStringLiteral("新しいバージョン 2 を利用できます。"),
                                QStringLiteral("fixes"), QStringLiteral("https://example.invalid/r")};
        BoxView view;
        QVERIFY(show_offer(offer, QStringLiteral("配布ページを開く"), [&](QMessageBox &box) { view = view_of(box, offer.informative_text); }));
        QCOMPARE(view.default_button, QStringLiteral("配布ページを開く"));
        QCOMPARE(view.buttons.size(), 2);
        QVERIFY(!show_offer(offer, QStringLiteral("後で"), [](QMessageBox &) {}));
    }
};

QTEST_MAIN(TestUpdateOfferBox)
#include "tst_update_offer_box.moc"
