#pragma once
// The inspector's running state and the parts of its glue that need no
// window: the engine features it gates on (with the test override), the
// colour question (with the test prompt), the control whose signal started
// an apply, the slider commits queued to the next turn, the locked-clip
// message and the keyframe table's rows.
//
// The window builds one controller, answers its questions through an
// InspectorHost and forwards the inspector's commands to it; the edits
// themselves are the plain functions of inspector_apply.h and
// transform_keyframes.h.  The controller never touches a clip record or the
// history.

#include "inspector/inspector_rules.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QSlider;
class QTableWidget;

namespace velmora {
struct LayerState;
}

namespace velmora::inspector {

class InspectorHost {
public:
    virtual ~InspectorHost() = default;
    // The features the installed engines offer now.
    virtual EngineFeatures detected_engine_features() const = 0;
    // Asks the user for a colour (a modal dialog); none when cancelled.
    virtual std::optional<QColor> ask_colour(const QString &title, const QColor &initial) = 0;
    // Shows a source text (translated when shown) in the status bar.
    virtual void show_status(const QString &source_text, int timeout_ms) = 0;
};

// The text shown when a locked clip refuses an inspector edit, and for how long.
inline const QString INSPECTOR_LOCKED_MESSAGE =
    QStringLiteral("ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。");
inline constexpr int INSPECTOR_LOCKED_MESSAGE_MS = 4500;

class InspectorController : public QObject {
    Q_OBJECT

public:
    explicit InspectorController(InspectorHost &host, QObject *parent = nullptr);

    // Test seams, empty in the program: the features the inspector asks
    // about, and the colour question.
    std::optional<EngineFeatures> features_override;
    std::function<std::optional<QColor>(const QString &title, const QColor &initial)> colour_prompt;

    // The override when set, else what the host detects.
    EngineFeatures engine_features() const;
    // The prompt when set, else the host's dialog.
    std::optional<QColor> pick_colour(const QString &title, const QColor &initial);
    void show_locked_message();

    // The control whose signal runs the next apply (W and H resize about the
    // anchor).  take_apply_trigger hands it over once and clears it.
    void set_apply_trigger(QObject *control) { apply_trigger_ = control; }
    QPointer<QObject> take_apply_trigger();

    // Runs `commit` on the next turn of the event loop, when the slider has
    // taken its value, unless the slider is still held down (its release
    // commits then).
    void queue_slider_commit(QSlider *slider, std::function<void()> commit);

    // Fills the keyframe table with the clip's transform keyframes in time
    // order, one row each; every cell carries its keyframe's time (ms) as
    // user data.  Empty without a clip.
    static void fill_keyframe_table(QTableWidget &table, const LayerState *clip);

private:
    InspectorHost &host_;
    QPointer<QObject> apply_trigger_;
};

}  // namespace velmora::inspector
