// A failure escaping an event handler or slot is reported and the event
// loop goes on.

#include "core/errors.h"
#include "mainwindow/gui_application.h"
#include "runtime/unhandled_exception.h"

#include <QTimer>
#include <QtTest>

using namespace velmora;

namespace {

// Throws on purpose from an event handler and from timer slots, to show that the application
// object keeps its event loop alive. Each test posts events or starts timers, then spins the loop
// until a later timer has set a flag; that flag proves the loop outlived the exception. A reporter
// installed before each test gathers the descriptions in a list shared by the tests, and it is
// removed afterwards.
class Thrower : public QObject {
public:
    bool event(QEvent *e) override {
        if (e->type() == QEvent::User) throw RuntimeError(QStringLiteral("boom 1"));
        if (e->type() == QEvent::Type(QEvent::User + 1)) throw 42;
        return QObject::event(e);
    }
};

}  // namespace

class TestGuiApplication : public QObject {
    Q_OBJECT

private:
    QStringList reported_;

private Q_SLOTS:
    void initTestCase() { QVERIFY(qobject_cast<GuiApplication *>(QCoreApplication::instance())); }
    void init() {
        reported_.clear();
        // The reporter captures this, so cleanup() has to remove it before the test object goes.
        set_unhandled_exception_reporter([this](const QString &d) { reported_ << d; });
    }
    void cleanup() { set_unhandled_exception_reporter(nullptr); }

    void exception_in_event_handler_is_reported_and_loop_goes_on() {
        Thrower thrower;
        bool later_ran = false;
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        // Queued behind the throwing event: if the exception ended the loop, later_ran would stay
        // false and the wait would time out.
        QTimer::singleShot(0, this, [&] { later_ran = true; });
        QTRY_VERIFY(later_ran);
        QCOMPARE(reported_, QStringList{QStringLiteral("velmora::RuntimeError: boom 1")});
    }

    void exceptions_in_slots_are_each_reported() {
        bool later_ran = false;
        QTimer::singleShot(0, this, [] { throw std::runtime_error("boom 2"); });
        QTimer::singleShot(1, this, [] { throw 42; });
        QTimer::singleShot(5, this, [&] { later_ran = true; });
        QTRY_VERIFY(later_ran);
        // A thrown int carries no text, hence "(no message)". The parentheses keep the comma in
        // the braces from splitting the macro's arguments.
        QCOMPARE(reported_, (QStringList{QStringLiteral("std::runtime_error: boom 2"), QStringLiteral("int: (no message)")}));
    }

    void without_a_reporter_the_loop_still_goes_on() {
        set_unhandled_exception_reporter(nullptr);
        Thrower thrower;
        bool later_ran = false;
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::Type(QEvent::User + 1)));
        QTimer::singleShot(0, this, [&] { later_ran = true; });
        QTRY_VERIFY(later_ran);
    }

    void a_failing_reporter_does_not_end_the_program() {
        set_unhandled_exception_reporter([](const QString &) { throw std::runtime_error("log folder gone"); });
        Thrower thrower;
        bool later_ran = false;
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QTimer::singleShot(0, this, [&] { later_ran = true; });
        QTRY_VERIFY(later_ran);
    }
};

int main(int argc, char **argv) {
    // A platform chosen by the caller wins; it must be set before the application object is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    GuiApplication app(argc, argv);
    TestGuiApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gui_application.moc"
