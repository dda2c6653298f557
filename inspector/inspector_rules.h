#pragma once
// The layer inspector's rules, free of widgets: the sections and their two
// orders, which controls apply to a clip (by kind, probed audio, engine
// features, the clip's effect switches and the lock of its track), and the
// conversions between clip fields and what the controls show (slider
// positions, value labels, key colours, crop maxima, the colour buttons'
// style).  The inspector page and the main window's glue call these; tests
// call them without a window.  Nothing here changes a clip except the
// effect previews, which copy control values into the fields they are given.

#include "core/model.h"
#include "export/effect_filters.h"
#include "core/ordered_map.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace velmora::inspector {

// ---------------------------------------------------------------------------
// Sections.

struct SectionSpec {
    QString key;
    QString title;  // source text of the header
    bool expanded = false;
};
// The fourteen sections in the order they are built (the order of the
// window's section map).
const QList<SectionSpec> &INSPECTOR_SECTIONS();
// The keys in the order the page shows them.
const QStringList &INSPECTOR_DISPLAY_ORDER();

// ---------------------------------------------------------------------------
// What applies to a clip.

// Derived flags of a clip, computed once per load.
struct ClipFlags {
    bool locked = false;
    bool visual = false;            // base, video, image, text, color, shape
    bool has_source_range = false;  // base, audio, video
    bool has_audio = false;         // the clip's probe lists an audio stream
    bool transformable = false;     // base, video, image, color, shape
    bool frame_effects = false;     // base, video, image
};
ClipFlags clip_flags(ClipKind kind, bool has_audio, bool locked);

// The engine features the controls ask about.
struct EngineFeatures {
    bool perspective = false;
    bool color_adjust = false;
    bool temperature_tint = false;
    bool background_blur = false;
    bool drop_shadow = false;
};

// The clip's own switches that enable dependent controls.
struct ClipSwitches {
    bool perspective_enabled = false;
    bool chroma_key_enabled = false;
    bool background_blur_enabled = false;
    bool drop_shadow_enabled = false;
    QString shape_type = QStringLiteral("rectangle");
    bool shape_fill_enabled = false;
    bool shape_stroke_enabled = false;
};
ClipSwitches clip_switches(const LayerState &state);

// Every control that a missing selection or a locked track disables as a
// whole, by object name (the eight corner spins are "perspective_spin_0" ..
// "perspective_spin_7").
const QStringList &INSPECTOR_CONTROL_SET();

// Enabled state of every control of the set for a selected clip, after the
// rules by kind, features and switches and finally the lock.  Insertion
// order is the order of INSPECTOR_CONTROL_SET.
OrderedMap<QString, bool> inspector_enable_states(ClipKind kind, const ClipFlags &flags,
                                                  const EngineFeatures &features, const ClipSwitches &switches);

// Shape controls by shape type and switches (line-like types always have a
// stroke and never a fill); includes the two drag labels.
OrderedMap<QString, bool> shape_control_states(const QString &shape_type, bool fill_checked, bool stroke_checked);
bool is_line_like_shape(const QString &shape_type);
// "rectangle" for an empty or unknown type.
QString normalized_shape_type(const QString &shape_type);

// The perspective section is shown for a transformable clip when the
// feature is available or the clip keeps a saved perspective.
bool perspective_section_visible(bool transformable, bool feature_available, bool clip_has_saved_perspective);

// Tooltip of the drop shadow blur slider for a kind, none when left alone.
std::optional<QString> drop_shadow_blur_tooltip(ClipKind kind, bool shadow_supported);

// The control whose signal started a field apply: a W or H box resizes
// about the anchor; anything else (the X box, a save, an export) applies
// the boxes as they stand.  The connection that starts the apply names it.
enum class ApplyTrigger { Other, Width, Height };

// ---------------------------------------------------------------------------
// Conversions.

// A unit value (clamped to lo..hi) times 100, rounded with halves to even.
int unit_to_percent(double value, double lo, double hi);
// A colour adjustment label: "+25", "-30", "0".
QString signed_value_label(int value);
// "40 %", "12 px" (suffix given).
QString value_with_suffix(int value, const QString &suffix);
// The text background opacity label: the value, a blank and "%".
QString opacity_label(int value);
// The clamps of colour adjustments and chroma values, the key colour's
// normal form and a clip's perspective corners are the export's own
// (export/effect_filters.h), so the inspector and the export agree.
// "green" for #00ff00, "blue" for #0000ff, else "custom" (after normalising).
QString chroma_preset_for_color(const QString &value);
// The style sheet of a colour button: the colour as background, white text
// on dark colours (HSL lightness below 128), else black.
QString colour_button_style(const QColor &colour);
// The crop spin maximum for a source side: max(0, side - 2).
int crop_maximum(qint64 source_side);
// The selection bar's name: "🔒 " + name when locked.
QString selection_name_text(const QString &name, bool locked);
// The eight perspective corners in the order tl x, y, tr x, y, bl x, y, br x, y.
// An audio stream's entry: the translated "音声 {0}" (ordinal + 1), then
// language, title and codec where present and the channel count with "ch",
// joined by " / ".
QString audio_stream_display_label(const AudioStreamInfo &stream);
// The position of the audio stream combo for a stored ordinal position.
int clamped_stream_index(qint64 selected, int count);

inline const QString LOCKED_LAYER_TOOLTIP = QStringLiteral("ロック中のレイヤーです。タイムラインの鍵アイコンから解除できます。");
inline const QString TEXT_SHADOW_BLUR_TOOLTIP =
    QStringLiteral("字幕を大量配置しても軽快に保つため、文字の影はぼかしなしで描画します。");
inline const QString SHADOW_BLUR_TOOLTIP = QStringLiteral("影の輪郭をぼかします。有効にしたクリップだけ書き出し負荷が増えます。");

// ---------------------------------------------------------------------------
// Effects: control values copied into the clip (the live preview), the
// defaults a reset writes, and the metric details of a commit.

inline constexpr double CHROMA_SIMILARITY_DEFAULT = 0.4;
inline constexpr double CHROMA_SMOOTHNESS_DEFAULT = 0.08;
inline constexpr double CHROMA_SPILL_DEFAULT = 0.1;
inline const QString CHROMA_COLOR_DEFAULT = QStringLiteral("#00ff00");

// The kinds each effect applies to.
bool has_frame_effects(ClipKind kind);
bool has_picture(ClipKind kind);

// The guard every effect preview runs: a selected clip of a kind the effect
// takes, on an unlocked track, with the engine feature present.  The colour
// adjustments and the chroma key look at the clip first; the background blur
// and the drop shadow ask the engine first, so their notice shows even with
// no clip selected.  A clip the effect cannot take is refused silently.
enum class EffectPreviewVerdict { Allowed, NoClip, TrackLocked, FeatureMissing };
struct EffectPreviewGuard {
    bool (*takes_effect)(ClipKind) = nullptr;
    bool feature_available = true;
    bool feature_checked_first = false;
};
EffectPreviewVerdict effect_preview_verdict(const EffectPreviewGuard &guard, const LayerState *clip, bool track_locked);

struct ColorSliders {
    int brightness = 0, contrast = 0, saturation = 0, temperature = 0, tint = 0;
};
// Writes the groups whose feature is available; a missing group keeps its
// stored values.
void apply_color_preview(LayerState &state, const ColorSliders &sliders, const EngineFeatures &features);
// True when every available group already lies within ±0.0005 of zero (or
// no group is available): a reset then does nothing.
bool color_reset_is_noop(const LayerState &state, const EngineFeatures &features);
// Zeroes the available groups.
void apply_color_reset(LayerState &state, const EngineFeatures &features);

struct ChromaControls {
    bool enabled = false;
    QString color = CHROMA_COLOR_DEFAULT;
    int similarity = 40, smoothness = 8, spill = 10;
};
void apply_chroma_preview(LayerState &state, const ChromaControls &controls);
bool chroma_is_default(const LayerState &state);
void apply_chroma_reset(LayerState &state);

void apply_background_blur_preview(LayerState &state, bool enabled, int strength);

struct ShadowControls {
    bool enabled = false;
    int opacity = 50, blur = 12, offset_x = 8, offset_y = 8;
};
void apply_drop_shadow_preview(LayerState &state, const ShadowControls &controls);
void apply_drop_shadow_reset(LayerState &state);

// key=value details of the commit metrics.
QString color_metric_detail(const LayerState &state);
QString chroma_metric_detail(const LayerState &state);
QString background_blur_metric_detail(const LayerState &state);
QString drop_shadow_metric_detail(const LayerState &state);

}  // namespace velmora::inspector
