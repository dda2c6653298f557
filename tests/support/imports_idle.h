#pragma once
// The one condition window tests wait for before they look at imported
// clips, play them or time anything: no reference or media probe runs, no
// import job runs or waits, and the background reads of where sources really
// end are done (an ffprobe reading a file beside playback takes its decoding
// time, and its answer may still change a clip's length or the status line).
// Callers wait with QTRY_ or QTest::qWaitFor, whose deadlines scale with the
// machine's load.

#include "media/media_import_queue.h"

namespace velmora::testing {

inline bool imports_idle(const media::MediaImportQueue &queue) {
    return !queue.reference_probe_worker() && !queue.media_probe_worker() && !queue.content_end_check_busy() &&
           !queue.processing_job() && queue.pending_jobs().isEmpty();
}

// The same, and the waveforms and clip stills the imports asked for are made.
inline bool imports_and_assets_idle(const media::MediaImportQueue &queue) {
    return imports_idle(queue) && !queue.waveforms.worker && queue.waveforms.queue.isEmpty() &&
           queue.thumbnails.workers.isEmpty();
}

}  // namespace velmora::testing
