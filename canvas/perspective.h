#pragma once
// The four-corner perspective of a layer: the validity test of a corner list
// and the projective matrix of the visible rectangle onto the corners.
//
// Corner lists are eight fractions of the visible (cropped) box in the order
// tl_x, tl_y, tr_x, tr_y, bl_x, bl_y, br_x, br_y.  Plain functions over
// values, shared by the layer items, the bridge and the main window.

#include <QList>
#include <QMatrix4x4>
#include <QPointF>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace velmora::canvas {

inline const QList<double> DEFAULT_PERSPECTIVE_VALUES{0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 1.0, 1.0};

// Eight finite values whose corners (walked tl, tr, br, bl) form a strictly
// convex quadrilateral of area at least 0.01.
bool _perspective_values_valid(const QList<double> &values);
// The same test for a corner list read from a file or the clipboard: a list
// of exactly eight items that each convert to a finite number.
bool _perspective_values_valid(const QVariant &value);

// Gauss-Jordan elimination with partial pivoting on an augmented copy of an
// n x (n + 1) system; nothing when a pivot is below 1e-9.
std::optional<std::vector<double>> _solve_linear_system(std::vector<std::vector<double>> augmented);

// The projective transform h00..h21 (h22 = 1) in double precision; the
// scene receives it as a 4 x 4 matrix with rows (h00, h01, 0, h02),
// (h10, h11, 0, h12), (0, 0, 1, 0), (h20, h21, 0, 1).
struct PerspectiveTransform {
    std::array<double, 8> h{1, 0, 0, 0, 1, 0, 0, 0};
    // ((h00 x + h01 y + h02) / d, (h10 x + h11 y + h12) / d), d = h20 x + h21 y + 1.
    QPointF map(const QPointF &point) const;
    QMatrix4x4 to_matrix() const;
};

// The transform of the w x h rectangle (each at least 1, origin top-left)
// onto the corners given as fractions; identity when the system has no
// solution.
PerspectiveTransform perspective_transform_for(const QList<double> &values, double width, double height);

}  // namespace velmora::canvas
