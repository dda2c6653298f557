// A failure escaping an event handler is reported and the loop goes on.

#include "core/errors.h"
#include "mainwindow/gui_application.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace velmora;

namespace {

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
    QTemporaryDir dir_;
    QString log_path() const { return dir_.filePath(QStringLiteral("startup_error_20260101_000000_000000_1.log")); }
    QString read_log() const {
        QFile f(log_path());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        qputenv("VELMORA_SESSION_LOG_DIR", dir_.path().toUtf8());
        qputenv("VELMORA_SESSION_ID", "20260101_000000_000000_1");
        QVERIFY(qobject_cast<GuiApplication *>(QCoreApplication::instance()));
    }

    void exception_in_event_handler_is_reported_and_loop_goes_on() {
        Thrower thrower;
        bool later_ran = false;
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QTimer::singleShot(0, this, [&] { later_ran = true; });
        QTRY_VERIFY(later_ran);
        const QString log = read_log();
        QVERIFY2(log.startsWith(QStringLiteral("Time: ")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("\nStage: Unhandled GUI exception\n\n")));
        QVERIFY(log.contains(QStringLiteral("velmora::RuntimeError: boom 1")));
        QVERIFY(log.endsWith(u'\n'));
    }

    void exception_in_slot_and_second_failure_replaces_the_log() {
        bool later_ran = false;
        QTimer::singleShot(0, this, [] { throw std::runtime_error("boom 2"); });
        QTimer::singleShot(5, this, [&] { later_ran = true; });
        QTRY_VERIFY(later_ran);
        QString log = read_log();
        QVERIFY(log.contains(QStringLiteral("std::runtime_error: boom 2")));
        QVERIFY(!log.contains(QStringLiteral("boom 1")));  // the file holds the last failure

        Thrower thrower;
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::Type(QEvent::User + 1)));
        QCoreApplication::processEvents();
        QTRY_VERIFY(read_log().contains(QStringLiteral("int: (no message)")));
    }

    void installed_reporter_receives_the_description() {
        QStringList seen;
        set_unhandled_exception_reporter([&](const QString &d) { seen << d; });
        Thrower thrower;
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QTRY_COMPARE(seen.size(), 1);
        QCOMPARE(seen.first(), QStringLiteral("velmora::RuntimeError: boom 1"));
        set_unhandled_exception_reporter(nullptr);
    }
};

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    GuiApplication app(argc, argv);
    TestGuiApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gui_application.moc"
