/*
 * Checks clipboard contents for each private format separately; a null pointer offers neither.
 */
#include "timeline/clipboard_types.h"

#include <QMimeData>

namespace velmora::timeline {

ClipboardOffers clipboard_offers(const QMimeData *data) {
    if (!data) return {};
    return {data->hasFormat(CLIPS_MIME_TYPE), data->hasFormat(EFFECTS_MIME_TYPE)};
}

}  // namespace velmora::timeline
