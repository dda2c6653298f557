#pragma once
// The window's ripple delete: the timeline's request to close a blank gap
// on every track, and the switched-off clip ripple of the Edit menu.
//
// A ripple runs the plain edit of ripple_delete.h through the project
// model as one edit, all or nothing (the model's announcement redraws the
// views and makes or drops the clip runtimes; each right part's runtime is
// made from its left part's), keeps the playhead, the view start and the
// vertical scroll where the removal puts them, and records one history step
// for the clips, markers, keep ranges, export queue and duration together.
// A right part whose source cannot be read stays, with an offline runtime:
// a ripple never loses content.
//
// It talks to the window through the clip command host.

#include "timeline/clip_command_controller.h"
#include "timeline/ripple_delete.h"
#include "timeline/timeline_requests.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace velmora::timeline {

class RippleController {
public:
    RippleController(ClipCommandHost &host, HostServices &services) : host_(host), services_(services) {}
    RippleController(const RippleController &) = delete;
    RippleController &operator=(const RippleController &) = delete;

    // Test seam: the ids of right parts (a fresh random id when empty).
    std::function<QString()> make_layer_id;

    // The timeline's request: a gap is removed from every track; the
    // selection form only says it is switched off.
    void on_request(const RippleDeleteRequest &request);
    // Removes [start_ms, end_ms), held to the sequence, from every track.
    // Refused with a status message when a clip on a locked track ends after
    // the gap's start, with an information box when the gap is empty.
    void ripple_delete_gap(std::int64_t start_ms, std::int64_t end_ms);
    // The merged intervals removed as one step under `label`.  A removal
    // that would leave a source-backed clip without source is refused with
    // the information box before anything changes.
    void finish_ripple_delete(const RippleIntervals &intervals, const QString &label);
    // The Edit menu's clip ripple, switched off: only its message.
    void ripple_delete_selected();

private:
    ClipCommandHost &host_;
    HostServices &services_;
};

}  // namespace velmora::timeline
