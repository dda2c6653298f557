#pragma once
// Small helpers the inspector controller's files share to read and set the
// page's controls: setting a value with the control's signals held back (a
// fill must not start an apply), and finding a combo entry by its data.
// Internal to inspector/.

#include <QComboBox>
#include <QSignalBlocker>
#include <QString>

namespace velmora::inspector {

// Sets a value with the control's signals held back.
template <typename W, typename V>
void set_blocked(W *widget, void (W::*setter)(V), V value) {
    const QSignalBlocker blocker(widget);
    (widget->*setter)(value);
}

// The index of the entry carrying `data`, else the first.
inline int combo_index_for_data(const ::QComboBox *combo, const QString &data) {
    const int index = combo->findData(data);
    return index >= 0 ? index : 0;
}

}  // namespace velmora::inspector
