#pragma once
// The window's side of the clip runtime teardown (timeline/runtime_teardown.h):
// the project model's follower hands it the runtimes of the clips that left
// the project, whatever removed them.

#include <QList>

#include <memory>

namespace velmora {

class MainWindow;
struct LayerRuntime;

// Tears down each runtime; they have already left `layers`.
void tear_down_removed_runtimes(MainWindow &window, const QList<std::shared_ptr<LayerRuntime>> &removed);

}  // namespace velmora
