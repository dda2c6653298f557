#include "inspector/wrapping_row.h"

#include <QWidget>

#include <algorithm>

namespace velmora::inspector {

namespace {

// The width a control needs: for a widget the least width its own text
// (or widest value) fits in, read from the widget itself because the
// inspector gives its fields an Ignored width policy, which makes the
// layout item report no width at all.
int needed_width(const QLayoutItem &item) {
    if (const ::QWidget *widget = item.widget()) {
        const int needed = std::max(widget->minimumSizeHint().width(), widget->minimumWidth());
        return std::min(needed, widget->maximumWidth());
    }
    return std::max(item.sizeHint().width(), item.minimumSize().width());
}

// Whether the control takes a share of a line's spare room.
bool grows(const QLayoutItem &item) {
    const ::QWidget *widget = item.widget();
    if (!widget) return false;
    const QSizePolicy::Policy policy = widget->sizePolicy().horizontalPolicy();
    return policy == QSizePolicy::Ignored || (policy & QSizePolicy::GrowFlag);
}

}  // namespace

WrappingRowLayout::WrappingRowLayout(::QWidget *parent, int spacing) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(spacing);
}

// The items are owned here; the widgets they hold belong to the row widget.
WrappingRowLayout::~WrappingRowLayout() = default;

void WrappingRowLayout::addItem(QLayoutItem *item) { items_.emplace_back(item); }

int WrappingRowLayout::count() const { return int(items_.size()); }

QLayoutItem *WrappingRowLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[std::size_t(index)].get() : nullptr;
}

QLayoutItem *WrappingRowLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem *item = items_[std::size_t(index)].release();
    items_.erase(items_.begin() + index);
    return item;
}

Qt::Orientations WrappingRowLayout::expandingDirections() const {
    for (const auto &item : items_)
        if (item->expandingDirections() & Qt::Horizontal) return Qt::Horizontal;
    return {};
}

int WrappingRowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

void WrappingRowLayout::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

QSize WrappingRowLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const auto &item : items_) {
        if (item->isEmpty()) continue;
        width += needed_width(*item);
        height = std::max(height, item->sizeHint().height());
        ++shown;
    }
    width += std::max(0, shown - 1) * spacing();
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

QSize WrappingRowLayout::minimumSize() const {
    int width = 0;
    int height = 0;
    for (const auto &item : items_) {
        if (item->isEmpty()) continue;
        width = std::max(width, needed_width(*item));
        height = std::max(height, item->minimumSize().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

int WrappingRowLayout::line_count(int width) const {
    int lines = 0;
    arrange(QRect(0, 0, width, 0), false, &lines);
    return lines;
}

int WrappingRowLayout::arrange(const QRect &rect, bool apply, int *lines) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = spacing();
    // The shown controls, split into lines greedily: a control starts a new
    // line when it would pass the right edge, unless it is the first of
    // its line (a control wider than the row keeps its width and is cut
    // by the row's edge only then).
    std::vector<std::vector<QLayoutItem *>> rows(1);
    int used = 0;
    for (const auto &owned : items_) {
        QLayoutItem *item = owned.get();
        if (item->isEmpty()) continue;
        const int width = needed_width(*item);
        if (!rows.back().empty() && used + gap + width > area.width()) {
            rows.emplace_back();
            used = 0;
        }
        used += (rows.back().empty() ? 0 : gap) + width;
        rows.back().push_back(item);
    }
    if (rows.back().empty()) rows.pop_back();
    if (lines) *lines = int(rows.size());

    int y = area.top();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<QLayoutItem *> &row = rows[r];
        int line_height = 0;
        int natural = int(row.size() - 1) * gap;
        int growing = 0;
        for (QLayoutItem *item : row) {
            line_height = std::max(line_height, item->sizeHint().height());
            natural += needed_width(*item);
            if (grows(*item)) ++growing;
        }
        if (apply) {
            // The spare room goes to the controls that may grow, in equal
            // shares; the first ones take the remainder's pixels.
            const int spare = std::max(0, area.width() - natural);
            int x = area.left();
            int index = 0;
            for (QLayoutItem *item : row) {
                int width = needed_width(*item);
                if (growing > 0 && grows(*item)) {
                    width += spare / growing + (index < spare % growing ? 1 : 0);
                    ++index;
                }
                const int height = std::min(line_height, std::max(item->minimumSize().height(), item->sizeHint().height()));
                item->setGeometry(QRect(x, y + (line_height - height) / 2, width, height));
                x += width + gap;
            }
        }
        y += line_height + (r + 1 < rows.size() ? gap : 0);
    }
    const QMargins m = contentsMargins();
    return y - area.top() + m.top() + m.bottom();
}

}  // namespace velmora::inspector
