/*
 * Decides whether eight corner fractions form a usable quadrilateral and computes the projection
 * that carries a rectangle onto them. The QVariant overload only converts its items; the list
 * overload makes the decision. perspective_transform_for turns the corners into eight linear
 * equations, has _solve_linear_system solve them and keeps the result for map and to_matrix. It
 * checks the count alone, so shape must be tested separately beforehand.
 */
#include "canvas/perspective.h"

#include <QPointF>

#include <algorithm>
#include <cmath>

namespace velmora::canvas {

bool _perspective_values_valid(const QList<double> &values) {
    if (values.size() != 8) return false;
    for (double value : values) {
        if (!std::isfinite(value)) return false;
    }
    // Walking order: top-left, top-right, bottom-right, bottom-left.
    const QPointF corners[4] = {{values[0], values[1]}, {values[2], values[3]}, {values[6], values[7]},
                                {values[4], values[5]}};
    int positive = 0;
    int negative = 0;
    for (int i = 0; i < 4; ++i) {
        const QPointF a = corners[i];
        const QPointF b = corners[(i + 1) % 4];
        const QPointF c = corners[(i + 2) % 4];
        // Cross product of two successive edges; its sign tells which way the outline turns at b.
        // The default corners give 1 at each step.
        const double turn = (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x());
        if (std::fabs(turn) <= 0.00001) return false;
        (turn > 0 ? positive : negative) += 1;
    }
    // Mirrored corners turn the other way throughout and pass; mixed signs mean a dent or crossing
    // edges.
    if (positive != 4 && negative != 4) return false;
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        const QPointF a = corners[i];
        const QPointF b = corners[(i + 1) % 4];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    // Shoelace area, whose sign follows the walking direction. A 0.1 x 0.05 box passes the turn
    // test at 0.005 but fails here.
    return std::fabs(sum) / 2.0 >= 0.01;
}

bool _perspective_values_valid(const QVariant &value) {
    // Qt turns a text into a list of its characters: only real lists count.
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray ||
        !value.canConvert<QVariantList>())
        return false;
    const QVariantList items = value.toList();
    if (items.size() != 8) return false;
    QList<double> values;
    values.reserve(8);
    for (const QVariant &item : items) {
        bool ok = false;
        const double number = item.toDouble(&ok);
        if (!ok) return false;
        values << number;
    }
    return _perspective_values_valid(values);
}

std::optional<std::vector<double>> _solve_linear_system(std::vector<std::vector<double>> m) {
    const size_t n = m.size();
    for (size_t c = 0; c < n; ++c) {
        // The swap is needed even for ordinary input: the top-left corner's equations start with x
        // = 0, which cannot be divided by.
        size_t pivot = c;
        for (size_t r = c + 1; r < n; ++r) {
            if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
        }
        if (std::fabs(m[pivot][c]) < 1e-9) return std::nullopt;
        std::swap(m[c], m[pivot]);
        // Copied first, because the loop overwrites m[c][c] itself.
        const double divisor = m[c][c];
        for (double &value : m[c]) value /= divisor;
        // Rows above are cleared too, so the last column ends up holding the solution without back
        // substitution.
        for (size_t r = 0; r < n; ++r) {
            if (r == c) continue;
            const double factor = m[r][c];
            if (std::fabs(factor) < 1e-12) continue;
            for (size_t k = 0; k <= n; ++k) m[r][k] -= factor * m[c][k];
        }
    }
    std::vector<double> solution(n);
    for (size_t r = 0; r < n; ++r) solution[r] = m[r][n];
    return solution;
}

PerspectiveTransform perspective_transform_for(const QList<double> &values, double width, double height) {
    if (values.size() != 8) return {};
    const double w = std::max(1.0, width);
    const double h = std::max(1.0, height);
    const QPointF source[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    const QPointF target[4] = {{values[0] * w, values[1] * h},
                               {values[2] * w, values[3] * h},
                               {values[4] * w, values[5] * h},
                               {values[6] * w, values[7] * h}};
    std::vector<std::vector<double>> system;
    for (int i = 0; i < 4; ++i) {
        const double x = source[i].x(), y = source[i].y(), u = target[i].x(), v = target[i].y();
        // u = (h0 x + h1 y + h2) / (h6 x + h7 y + 1), multiplied out. With w = 200 and a top-right
        // corner at (0.5, 0), u is 100 and the row is 200, 0, 1, 0, 0, 0, -20000, 0, 100.
        system.push_back({x, y, 1, 0, 0, 0, -u * x, -u * y, u});
        system.push_back({0, 0, 0, x, y, 1, -v * x, -v * y, v});
    }
    const auto solution = _solve_linear_system(system);
    if (!solution) return {};
    PerspectiveTransform transform;
    for (size_t i = 0; i < 8; ++i) transform.h[i] = (*solution)[i];
    return transform;
}

QPointF PerspectiveTransform::map(const QPointF &p) const {
    // The caller must avoid points where d is 0.
    const double d = h[6] * p.x() + h[7] * p.y() + 1.0;
    return {(h[0] * p.x() + h[1] * p.y() + h[2]) / d, (h[3] * p.x() + h[4] * p.y() + h[5]) / d};
}

QMatrix4x4 PerspectiveTransform::to_matrix() const {
    // Arguments go row by row; z passes through unchanged, and dividing by the resulting w matches
    // map for z = 0.
    return QMatrix4x4(float(h[0]), float(h[1]), 0.f, float(h[2]),
                      float(h[3]), float(h[4]), 0.f, float(h[5]),
                      0.f, 0.f, 1.f, 0.f,
                      float(h[6]), float(h[7]), 0.f, 1.f);
}

}  // namespace velmora::canvas
