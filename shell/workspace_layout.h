#pragma once
// The rules of the editor's workspaces, free of widgets: the three layouts
// (standard, vertical, detail) with their ratios and arrangements, the
// minimum panel sizes that splitters are clamped to, the compact chrome for
// small windows and narrow panels, the settings keys of the stored layout,
// how stored values are read back, and the right panel keys.  The main
// window applies them to its splitters and panels.

#include <QList>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace velmora {

struct WorkspaceLayoutInfo {
    QString key;
    QString label;        // source text
    QString short_label;  // source text
    QString icon;         // toolbar icon name
    double outer_ratio;   // share of the outer splitter's first child
    double inner_ratio;   // share of the inner splitter's first child
};

// The layouts in the order of the workspace menu.
const QList<WorkspaceLayoutInfo> &WORKSPACE_LAYOUTS();
bool is_workspace_layout_key(const QString &key);
// The layout of the key; a key that names no layout gives the standard one.
const WorkspaceLayoutInfo &workspace_layout(const QString &key);

// The panels the splitters hold.
enum class WorkspacePanel { Preview, Settings, Timeline, TopWorkspace };

// Where each panel goes in a layout.  The inner splitter always lives in
// the top workspace.
struct WorkspaceArrangement {
    Qt::Orientation outer_orientation;
    WorkspacePanel outer_first, outer_second;
    Qt::Orientation inner_orientation;
    WorkspacePanel inner_first, inner_second;
    int outer_stretch_first, outer_stretch_second;
    int inner_stretch_first, inner_stretch_second;
};
WorkspaceArrangement workspace_arrangement(const QString &key);

// Minimum sizes used when clamping a splitter, and the ratio split that
// replaces them when both do not fit.
struct SplitterMinimums {
    int first;
    int second;
    double ratio;
};
SplitterMinimums outer_splitter_minimums(const QString &key, bool compact);
SplitterMinimums inner_splitter_minimums(const QString &key, bool compact);

// The default sizes of a splitter: the available length (extent less handle,
// at least 2; `fallback_length` when the extent is 0) split by the ratio,
// halves to even, each part at least 1.
std::pair<int, int> default_splitter_sizes(int extent, int handle_width, double ratio, int fallback_length);

// Clamps a splitter's sizes to its minimums.  `available` is the extent
// less the handle width; `current` the splitter's present sizes.  Returns
// no sizes when the splitter is to be left alone (available length of 1 or
// less).
std::optional<std::pair<int, int>> normalize_splitter_pair(int available, const SplitterMinimums &minimums,
                                                           const QList<int> &current);

// A stored boolean: absent gives the default; text is true exactly for
// "1", "on", "yes" and "true" (trimmed, any case); anything else its truth.
bool settings_bool(const QVariant &value, bool default_value = true);
// A stored list of whole numbers, each at least 0; empty when the value is
// not a list or any item cannot be read.
QList<int> settings_int_list(const QVariant &value);
// A stored page index read as a whole number.
std::optional<int> settings_whole_number(const QVariant &value);

// Compact chrome.
constexpr int COMPACT_WIDTH_BELOW = 1220;
constexpr int COMPACT_HEIGHT_BELOW = 760;
bool is_compact_window(const QSize &size);

struct ResponsiveMetrics {
    QMargins root_margins;
    int root_spacing;
    int header_height;
    QMargins header_margins;
    int header_spacing;
    QMargins transport_margins;
    int transport_spacing;
    QMargins timeline_tool_margins;
    int timeline_tool_spacing;
    QMargins empty_page_margins;
    int selector_min_width, selector_max_width;
    bool export_button_text;  // "書き出し" shown
    int export_button_min_width, export_button_max_width;
    int layout_button_min_width, layout_button_max_width;
    bool layout_button_text;  // text beside the icon
    QSize preview_min, settings_min, timeline_min;
    QSize top_workspace_standard_min, top_workspace_other_min;
    int time_edit_min_width, time_edit_max_width;
};
const ResponsiveMetrics &responsive_metrics(bool compact);

// Narrow panels.
bool show_five_second_buttons(int preview_width, bool compact);
bool show_total_duration(int preview_width, bool compact);
bool right_panel_is_narrow(int right_panel_width);

// Right panel keys and the source labels of their pages.
const QStringList &RIGHT_PANEL_KEYS();  // the five keys of the pages, in page order
// The source label a key names ("output" names the sequence page; any
// other key is itself taken as a label).
QString right_panel_source_label(const QString &key);
// The key of a page's source label; only the five page labels are known.
std::optional<QString> right_panel_key_for_label(const QString &label);

// Settings keys of the stored layout.
namespace workspace_keys {
inline const QString WINDOW_GEOMETRY = QStringLiteral("v14/window_geometry");
inline const QString CURRENT = QStringLiteral("v14/workspace/current");
inline const QString LEGACY_OUTER_STATE = QStringLiteral("v14/preview_timeline_splitter");
inline const QString LEGACY_INNER_STATE = QStringLiteral("v14/main_splitter");
inline const QString RIGHT_TAB = QStringLiteral("v14/right_tab");
// "v14/workspace/" and the key (the standard layout's for an unknown key).
QString prefix(const QString &layout_key);
inline QString panel_visible(const QString &k) { return prefix(k) + QStringLiteral("/panel_visible"); }
inline QString right_tab(const QString &k) { return prefix(k) + QStringLiteral("/right_tab"); }
inline QString outer_sizes(const QString &k) { return prefix(k) + QStringLiteral("/outer_sizes"); }
inline QString inner_sizes(const QString &k) { return prefix(k) + QStringLiteral("/inner_sizes"); }
inline QString inspector_section(const QString &s) { return QStringLiteral("v14/inspector/") + s; }
inline QString sequence_section(const QString &s) { return QStringLiteral("v14/sequence/") + s; }
}  // namespace workspace_keys

}  // namespace velmora
