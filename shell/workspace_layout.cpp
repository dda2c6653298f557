// Workspace rules (see workspace_layout.h).

#include "shell/workspace_layout.h"

#include "core/numeric.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace velmora {

// Built on the first call and kept for the life of the program, so the references handed out by
// workspace_layout stay valid. Both ratios of each entry are repeated in the outer and inner
// splitter minimums below; change them together, or clamping falls back to a different split than
// the defaults use.
const QList<WorkspaceLayoutInfo> &WORKSPACE_LAYOUTS() {
    static const QList<WorkspaceLayoutInfo> layouts = {
        {QStringLiteral("standard"), QStringLiteral("標準レイアウト"), QStringLiteral("標準"),
         QStringLiteral("workspace_standard"), 0.56, 0.69},
        {QStringLiteral("vertical"), QStringLiteral("縦動画用レイアウト"), QStringLiteral("縦動画用"),
         QStringLiteral("workspace_vertical"), 0.44, 0.38},
        {QStringLiteral("detail"), QStringLiteral("詳細設定用レイアウト"), QStringLiteral("詳細設定用"),
         QStringLiteral("workspace_detail"), 0.55, 0.42},
    };
    return layouts;
}

// Matching is exact and case-sensitive. This is the way to detect an unknown key, since
// workspace_layout hides one behind its fallback.
bool is_workspace_layout_key(const QString &key) {
    return std::any_of(WORKSPACE_LAYOUTS().begin(), WORKSPACE_LAYOUTS().end(),
                       [&](const WorkspaceLayoutInfo &info) { return info.key == key; });
}

const WorkspaceLayoutInfo &workspace_layout(const QString &key) {
    for (const WorkspaceLayoutInfo &info : WORKSPACE_LAYOUTS())
        if (info.key == key) return info;
    // The fallback is by position, so the standard layout has to stay first in the list.
    // Arrangements, minimums and settings prefixes all inherit this choice.
    return WORKSPACE_LAYOUTS().front();
}

WorkspaceArrangement workspace_arrangement(const QString &key) {
    using P = WorkspacePanel;
    // Going through workspace_layout turns an unknown key into "standard", which then falls past
    // both tests to the last return.
    const QString k = workspace_layout(key).key;
    if (k == QStringLiteral("vertical"))
        return {Qt::Horizontal, P::Preview, P::TopWorkspace, Qt::Vertical, P::Settings, P::Timeline, 4, 5, 3, 5};
    if (k == QStringLiteral("detail"))
        return {Qt::Horizontal, P::TopWorkspace, P::Settings, Qt::Vertical, P::Preview, P::Timeline, 5, 4, 4, 5};
    return {Qt::Vertical, P::TopWorkspace, P::Timeline, Qt::Horizontal, P::Preview, P::Settings, 5, 4, 5, 2};
}

// The pixels run along the outer splitter's orientation: widths for vertical and detail, whose
// outer splitter is horizontal, and heights for standard.
SplitterMinimums outer_splitter_minimums(const QString &key, bool compact) {
    const QString k = workspace_layout(key).key;
    if (k == QStringLiteral("vertical")) return compact ? SplitterMinimums{300, 400, 0.44} : SplitterMinimums{360, 500, 0.44};
    if (k == QStringLiteral("detail")) return compact ? SplitterMinimums{430, 330, 0.55} : SplitterMinimums{520, 420, 0.55};
    return compact ? SplitterMinimums{220, 200, 0.56} : SplitterMinimums{260, 240, 0.56};
}

SplitterMinimums inner_splitter_minimums(const QString &key, bool compact) {
    const QString k = workspace_layout(key).key;
    if (k == QStringLiteral("vertical")) return compact ? SplitterMinimums{180, 200, 0.38} : SplitterMinimums{220, 240, 0.38};
    if (k == QStringLiteral("detail")) return compact ? SplitterMinimums{180, 200, 0.42} : SplitterMinimums{220, 240, 0.42};
    return compact ? SplitterMinimums{320, 310, 0.69} : SplitterMinimums{420, 370, 0.69};
}

namespace {

std::pair<int, int> ratio_split(int available, double ratio) {
    const int first = std::max(1, static_cast<int>(round_half_even_int(available * ratio)));
    return {first, std::max(1, available - first)};
}

}  // namespace

std::pair<int, int> default_splitter_sizes(int extent, int handle_width, double ratio, int fallback_length) {
    // The fallback length is split as it stands, with no handle width taken off. The floor of 2
    // leaves a pixel for each part when the handle is wider than the extent.
    const int available = extent == 0 ? fallback_length : std::max(2, extent - handle_width);
    return ratio_split(available, ratio);
}

std::optional<std::pair<int, int>> normalize_splitter_pair(int available, const SplitterMinimums &minimums,
                                                           const QList<int> &current) {
    available = std::max(0, available);
    if (available <= 1) return std::nullopt;
    int first_min = std::max(1, minimums.first);
    int second_min = std::max(1, minimums.second);
    // When the minimums do not fit, the ratio parts replace them and fill the whole length, which
    // leaves the current sizes no say. For 360 and 500 at 0.44 in 800 pixels the result is 352 and
    // 448.
    if (first_min + second_min > available) std::tie(first_min, second_min) = ratio_split(available, minimums.ratio);
    // Only the first current size is used; a first size of 0 or a list that is not a pair counts
    // as unset and takes the ratio.
    const int preferred =
        current.size() == 2 && current.at(0) > 0 ? current.at(0) : ratio_split(available, minimums.ratio).first;
    // The upper bound keeps room for the second panel, the next line then enforces the first
    // minimum. With 1000 available and minimums 260 and 240, a first size of 900 becomes 760 and
    // 240, while 100 becomes 260 and 740.
    int first = std::min(preferred, std::max(first_min, available - second_min));
    first = std::max(first, first_min);
    const int second = std::max(second_min, available - first);
    return std::make_pair(first, second);
}

bool settings_bool(const QVariant &value, bool default_value) {
    if (!value.isValid() || value.isNull()) return default_value;
    // Text is handled before toBool, which would read words such as "off" or "no" as true.
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        const QString text = value.toString().trimmed().toLower();
        return text == QStringLiteral("1") || text == QStringLiteral("on") || text == QStringLiteral("yes") ||
               text == QStringLiteral("true");
    }
    // A list counts as true when it has items; toBool has no such conversion and would give false.
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList)
        return !value.toList().isEmpty();
    return value.toBool();
}

std::optional<int> settings_whole_number(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return static_cast<int>(std::clamp<qlonglong>(value.toLongLong(), INT_MIN, INT_MAX));
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // NaN passes through a clamp unchanged and cannot be cast to int, so non-finite values are
        // refused first.
        if (!std::isfinite(d)) return std::nullopt;
        // Fractions drop toward zero, so -2.7 gives -2. The clamp comes before the cast because
        // casting an out-of-range double is undefined.
        return static_cast<int>(std::clamp(std::trunc(d), double(INT_MIN), double(INT_MAX)));
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        // Only whole-number text parses: " 42 " gives 42, "12.5" gives nothing.
        const qlonglong n = value.toString().trimmed().toLongLong(&ok);
        if (!ok) return std::nullopt;
        return static_cast<int>(std::clamp<qlonglong>(n, INT_MIN, INT_MAX));
    }
    default: return std::nullopt;
    }
}

QList<int> settings_int_list(const QVariant &value) {
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList) return {};
    QList<int> result;
    for (const QVariant &item : value.toList()) {
        const auto n = settings_whole_number(item);
        // One unreadable item discards the list, so later sizes never shift into an earlier
        // position.
        if (!n) return {};
        result.append(std::max(0, *n));
    }
    return result;
}

bool is_compact_window(const QSize &size) {
    // Either dimension is enough: 1220 by 760 is normal, 1920 by 759 is compact.
    return size.width() < COMPACT_WIDTH_BELOW || size.height() < COMPACT_HEIGHT_BELOW;
}

const ResponsiveMetrics &responsive_metrics(bool compact) {
    constexpr int NO_MAXIMUM = 16777215;
    // Both tables are filled by position, so a field added to or moved in ResponsiveMetrics needs
    // the same change in each.
    static const ResponsiveMetrics normal{
        QMargins(6, 4, 6, 4), 0,  32, QMargins(7, 2, 7, 2), 4, QMargins(3, 3, 3, 2), 4, QMargins(4, 1, 4, 1), 3,
        QMargins(36, 28, 36, 28), 112, 148, true, 0, NO_MAXIMUM, 0, NO_MAXIMUM, true, QSize(360, 220),
        QSize(320, 220), QSize(360, 220), QSize(790, 260), QSize(500, 460), 130, 165};
    static const ResponsiveMetrics small{
        QMargins(4, 2, 4, 2), 0,  29, QMargins(4, 1, 4, 1), 2, QMargins(2, 1, 2, 1), 2, QMargins(2, 1, 2, 1), 2,
        QMargins(18, 16, 18, 16), 88, 104, false, 30, 32, 30, 32, false, QSize(300, 190),
        QSize(290, 190), QSize(300, 180), QSize(650, 220), QSize(440, 380), 108, 142};
    return compact ? small : normal;
}

// Compact windows need a wider preview: at 520 pixels the buttons show in normal chrome but not in
// compact.
bool show_five_second_buttons(int preview_width, bool compact) { return preview_width >= (compact ? 560 : 500); }
bool show_total_duration(int preview_width, bool compact) { return preview_width >= (compact ? 470 : 430); }
bool right_panel_is_narrow(int right_panel_width) { return right_panel_width < 390; }

// Paired by index with page_labels; reorder or extend both together, or keys map to the wrong
// page.
const QStringList &RIGHT_PANEL_KEYS() {
    static const QStringList keys = {QStringLiteral("composite"), QStringLiteral("sequence"), QStringLiteral("layer"),
                                     QStringLiteral("text"), QStringLiteral("queue")};
    return keys;
}

namespace {
const QStringList &page_labels() {
    static const QStringList labels = {QStringLiteral("エフェクト"), QStringLiteral("シーケンス"),
                                       QStringLiteral("レイヤー"), QStringLiteral("テキスト"), QStringLiteral("キュー")};
    return labels;
}
}  // namespace

QString right_panel_source_label(const QString &key) {
    // "output" is not among the panel keys, so it is caught before the lookup. Converting its
    // label back gives "sequence", not "output".
    if (key == QStringLiteral("output")) return page_labels().at(1);
    const qsizetype index = RIGHT_PANEL_KEYS().indexOf(key);
    return index >= 0 ? page_labels().at(index) : key;
}

std::optional<QString> right_panel_key_for_label(const QString &label) {
    const qsizetype index = page_labels().indexOf(label);
    if (index < 0) return std::nullopt;
    return RIGHT_PANEL_KEYS().at(index);
}

QString workspace_keys::prefix(const QString &layout_key) {
    return QStringLiteral("v14/workspace/") + workspace_layout(layout_key).key;
}

}  // namespace velmora
