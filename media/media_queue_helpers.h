#pragma once
// Small helpers the media import queue's source files share: tokens, file
// names for messages, and the two probe kinds.  Internal to media/.

#include <QFileInfo>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QUuid>

namespace velmora::media::queue_detail {

inline QString new_token() { return QUuid::createUuid().toString(QUuid::Id128); }

inline QString file_name(const QString &path) { return QFileInfo(path).fileName(); }

inline bool worker_running(QThread *worker) {
    const QPointer<QThread> alive(worker);
    return alive && alive->isRunning();
}

inline const QString VIDEO_KIND = QStringLiteral("video");
inline const QString AUDIO_KIND = QStringLiteral("audio");

}  // namespace velmora::media::queue_detail
