#pragma once
// The private clipboard formats that clips and effects are copied under,
// and which of them a clipboard offers for pasting.

#include <QString>

class QMimeData;

namespace velmora::timeline {

inline const QString CLIPS_MIME_TYPE = QStringLiteral("application/x-velmora-clips+json");
inline const QString EFFECTS_MIME_TYPE = QStringLiteral("application/x-velmora-effects+json");

struct ClipboardOffers {
    bool clips = false;
    bool effects = false;
};

// What can be pasted from these clipboard contents; nothing for none.
ClipboardOffers clipboard_offers(const QMimeData *data);

}  // namespace velmora::timeline
