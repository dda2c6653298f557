#include "services/update_offer_box.h"

#include "i18n/localization.h"
#include "services/update_check_controller.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace velmora {

bool ask_update_offer(QWidget *parent, const UpdateOffer &offer) {
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(offer.title);
    box.setTextFormat(Qt::PlainText);
    box.setText(offer.text);
    box.setInformativeText(offer.informative_text);
    // The box's format setting covers its main text only: the informative
    // label decides by itself whether its text looks like markup, and opens
    // the links it finds in the browser.  Every label is made plain here.
    for (QLabel *label : box.findChildren<QLabel *>()) {
        label->setTextFormat(Qt::PlainText);
        label->setOpenExternalLinks(false);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    QPushButton *open = nullptr;
    if (!offer.release_page.isEmpty())
        open = box.addButton(velmora::tr(QStringLiteral("配布ページを開く")), QMessageBox::AcceptRole);
    QPushButton *later = box.addButton(velmora::tr(QStringLiteral("後で")), QMessageBox::RejectRole);
    box.setDefaultButton(open ? open : later);
    box.exec();
    return open && box.clickedButton() == open;
}

}  // namespace velmora
