#pragma once
// The box that offers a newer release.  Its version and notes come from the
// update manifest, which anyone who controls the update source writes: every
// label of the box shows plain text and opens nothing, so markup in the
// notes is shown as written instead of styling the box, loading local images
// or offering links of any scheme.

class QWidget;

namespace velmora {

struct UpdateOffer;

// Shows the box modally; true when the user chose "配布ページを開く"
// (offered only when the offer names a release page).
bool ask_update_offer(QWidget *parent, const UpdateOffer &offer);

}  // namespace velmora
