#pragma once
// A row of inspector controls that never cuts a text.  Each control keeps
// at least the width its shown text needs (in whatever language it is
// translated to); when the row is narrower than the controls side by side,
// the controls that do not fit go on to the next line instead of being
// squeezed until "Flip horizontally" reads "lip horizontall".  A line with
// room to spare shares it among the controls that may grow, as a box
// layout would.
//
// Used by the inspector page for its rows of fields and buttons.  It lays
// out widgets only; it decides nothing about their contents.

#include <QLayout>

#include <memory>
#include <vector>

namespace velmora::inspector {

class WrappingRowLayout : public QLayout {
public:
    // `spacing` is the gap between controls on a line and between lines.
    explicit WrappingRowLayout(::QWidget *parent, int spacing = 6);
    ~WrappingRowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;
    // Everything on one line.
    QSize sizeHint() const override;
    // The widest control alone: below that a text would be cut.
    QSize minimumSize() const override;

    // The number of lines the controls take at `width` (for the tests and
    // the height).
    int line_count(int width) const;

private:
    // Lays the controls out in `rect` (only measuring unless `apply`);
    // returns the height used and, through `lines`, the number of lines.
    int arrange(const QRect &rect, bool apply, int *lines = nullptr) const;

    std::vector<std::unique_ptr<QLayoutItem>> items_;
};

}  // namespace velmora::inspector
