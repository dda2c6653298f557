#pragma once
// Whether the window's clip runtimes can follow a project change by a patch
// (clips joining at the end of the clip order, a few leaving) instead of a
// rebuild that walks and re-inserts every runtime: in a project of thousands
// of clips a split or a deletion spent a large part of its time there.

#include "project/project_state.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace velmora {

struct LayerRuntime;


struct RuntimeMembershipPatch {
    QStringList removed;  // leave the map
    QStringList added;    // join it at the end, in the state's order
    QStringList held;     // new clips whose runtime the map already holds in place: they take their record
};

// The patch that turns `runtimes` into the clips of `state`, or none when a
// rebuild is needed: a track added, removed or changed (items on it show its
// lock and stacking), a kept clip given a new runtime (`made_ids`), or any
// held clip out of its place in the state.  However many clips leave, the
// patch takes them out of the map in one pass, which touches no runtime that
// stays (a rebuild copies every one of them).
std::optional<RuntimeMembershipPatch> runtime_membership_patch(
    const OrderedMap<QString, std::shared_ptr<LayerRuntime>> &runtimes, const InsertionOrderedMap<LayerState> &state,
    const QSet<QString> &added_ids, const QSet<QString> &removed_ids, const QSet<QString> &made_ids,
    bool tracks_changed);

}  // namespace velmora
