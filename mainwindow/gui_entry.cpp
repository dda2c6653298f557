#include "mainwindow/gui_entry.h"

#include "core/resource_utils.h"
#include "core/version_info.h"
#include "i18n/localization.h"
#include "mainwindow/app.h"
#include "mainwindow/gui_application.h"
#include "mainwindow/startup_args.h"
#include "runtime/heap_release.h"

#include <QFileInfo>
#include <QIcon>
#include <QPointer>

namespace velmora {

namespace {

QString json_text(const Json &value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_null()) return {};
    return QString::fromStdString(value.dump());
}

// Number of loaded catalogues or patterns: a list counts its entries.
qint64 json_count(const Json &value) {
    if (value.is_array() || value.is_object()) return qint64(value.size());
    if (value.is_number_integer()) return value.get<qint64>();
    return 0;
}

QString localization_event(const Json &diagnostics) {
    const auto field = [&](const char *key) { return diagnostics.contains(key) ? diagnostics.at(key) : Json(); };
    return QStringLiteral("localization requested=") + json_text(field("requested")) + QStringLiteral(" resolved=") +
           json_text(field("resolved")) + QStringLiteral(" active=") + json_text(field("active")) +
           QStringLiteral(" catalogs=") + QString::number(json_count(field("catalogs"))) + QStringLiteral(" patterns=") +
           QString::number(json_count(field("patterns")));
}

}  // namespace

int run_gui_application(int argc, char **argv) {
    // Must be set before the application object exists.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // Before any decoder or image buffer exists.
    configure_heap_for_media_buffers();
    GuiApplication app(argc, argv);

    Json localization = bootstrap_localization(&app);
    QCoreApplication::setApplicationName(APP_NAME);
    const QString icon_path = asset_path(QStringLiteral("velmora_app.ico"));
    if (QFileInfo(icon_path).isFile()) QApplication::setWindowIcon(QIcon(icon_path));
    // The process ends only through the main window's destruction.
    QApplication::setQuitOnLastWindowClosed(false);

    // Delete-on-close: the window deletes itself once a close is accepted.
    QPointer<MainWindow> window = new MainWindow(initial_document_from_args(QCoreApplication::arguments()));
    window->_append_performance_log(localization_event(localization));
    QObject::connect(window, &QObject::destroyed, &app, &QCoreApplication::quit);
    window->show();
    const int code = QCoreApplication::exec();

    // Still alive only when the loop ended some other way: release it too.
    if (window) window->deleteLater();
    try {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } catch (...) {
        // A failure while delivering the last deletions does not change the code.
    }
    return code;
}

}  // namespace velmora
