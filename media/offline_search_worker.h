#pragma once
// Runs the offline source search off the GUI thread.  Cancellation is the
// thread's interruption request; a cancelled search reports nothing.

#include "core/json.h"
#include "media/source_relink.h"
#include "media/stability.h"

#include <QThread>

namespace velmora::media {

class OfflineMediaSearchWorker : public QThread, public RunCompletionStamp {
    Q_OBJECT
public:
    // Anything but a list of descriptors counts as an empty list.
    OfflineMediaSearchWorker(const QString &folder, const Json &descriptors, QObject *parent = nullptr);

    const QString &folder() const { return folder_; }

Q_SIGNALS:
    void succeeded(const velmora::media::OfflineSearchResult &result);
    void failed(const QString &message);
    void progress(qint64 count, const QString &folder);

protected:
    void run() override;

private:
    QString folder_;
    Json descriptors_;
};

}  // namespace velmora::media
