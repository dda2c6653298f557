// The test-wide guard against question boxes left without an answerer.  It is
// installed when the application object is made, and starts looking once the
// application turns out to be a widget application.
#include "support/modal_guard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <utility>

namespace velmora::testing {

namespace {

constexpr int GUARD_INTERVAL_MS = 100;
// Counted in the guard's own ticks, not in wall time: a loaded machine that
// delays every timer delays the test's answerers as much as the guard.
constexpr int GUARD_PATIENCE_TICKS = 50;

struct GuardRecord {
    QStringList closed;
    int expecting = 0;
};

GuardRecord &record() {
    static GuardRecord value;
    return value;
}

bool is_question_box(const QWidget *widget) {
    return qobject_cast<const QMessageBox *>(widget) || qobject_cast<const QInputDialog *>(widget) ||
           qobject_cast<const QFileDialog *>(widget);
}

QString describe(QDialog *dialog) {
    QString text = dialog->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        text += QStringLiteral(" | ") + box->text();
        if (!box->informativeText().isEmpty()) text += QStringLiteral(" | ") + box->informativeText();
    } else if (auto *input = qobject_cast<QInputDialog *>(dialog)) {
        text += QStringLiteral(" | ") + input->labelText();
    }
    return text;
}

// Answers the way a user who wants nothing would: the Escape key (a message
// box takes its escape button, such as "No"), else a rejection.
void dismiss(QDialog *dialog) {
    const QPointer<QDialog> guarded(dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
    if (guarded && guarded->isVisible()) guarded->reject();
}

class ModalGuard : public QObject {
public:
    explicit ModalGuard(QObject *parent) : QObject(parent) {
        timer_.setInterval(GUARD_INTERVAL_MS);
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        // The application object is still being made here: whether it is a
        // widget application is known once the event loop first runs.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (qobject_cast<QApplication *>(QCoreApplication::instance())) timer_.start();
            },
            Qt::QueuedConnection);
    }

private:
    void look() {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = is_question_box(modal) ? qobject_cast<QDialog *>(modal) : nullptr;
        if (!dialog || !dialog->isVisible()) {
            seen_.clear();
            ticks_ = 0;
            return;
        }
        if (dialog != seen_) {
            seen_ = dialog;
            ticks_ = 0;
            return;
        }
        if (++ticks_ < GUARD_PATIENCE_TICKS) return;
        seen_.clear();
        ticks_ = 0;
        const QString text = describe(dialog);
        record().closed << text;
        dismiss(dialog);
        if (record().expecting > 0) return;
        const QByteArray message = "a modal box waited for an answer no test gave: " + text.toUtf8();
        qWarning("%s", message.constData());
        if (QTest::currentTestFunction()) QTest::qFail(message.constData(), __FILE__, __LINE__);
    }

    QTimer timer_;
    QPointer<QDialog> seen_;
    int ticks_ = 0;
};

void install_modal_guard() {
    // Owned by the application object.
    new ModalGuard(QCoreApplication::instance());
}

Q_COREAPP_STARTUP_FUNCTION(install_modal_guard)

}  // namespace

QStringList take_modal_boxes_closed_by_guard() { return std::exchange(record().closed, QStringList()); }

ExpectUnansweredModalBox::ExpectUnansweredModalBox() { ++record().expecting; }
ExpectUnansweredModalBox::~ExpectUnansweredModalBox() { --record().expecting; }

}  // namespace velmora::testing
