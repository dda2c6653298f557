/*
 * Runs search_offline_sources() on its own thread and turns the outcome into at most one closing
 * signal, stamping the run as completed just before it.
 */
#include "media/offline_search_worker.h"

#include <exception>

namespace velmora::media {

OfflineMediaSearchWorker::OfflineMediaSearchWorker(const QString &folder, const Json &descriptors, QObject *parent)
    : QThread(parent), folder_(folder), descriptors_(descriptors.is_array() ? descriptors : Json::array()) {
    // The result crosses from this thread to the receiver's in a queued signal, and Qt can queue
    // only argument types it knows.
    qRegisterMetaType<OfflineSearchResult>();
}

void OfflineMediaSearchWorker::run() {
    try {
        const OfflineSearchResult result = search_offline_sources(
            folder_, descriptors_, [this] { return isInterruptionRequested(); },
            [this](qint64 count, const QString &folder) { Q_EMIT progress(count, folder); });
        if (isInterruptionRequested() || result.cancelled) return;
        _mark_worker_run_completed(this);
        Q_EMIT succeeded(result);
    } catch (const std::exception &error) {
        if (isInterruptionRequested()) return;
        _mark_worker_run_completed(this);
        Q_EMIT failed(QString::fromUtf8(error.what()));
    }
}

}  // namespace velmora::media
