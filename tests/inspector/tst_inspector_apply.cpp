// The editing rules behind the inspector's fields without a window: the
// crop kept in source pixels, resizing about the anchor, reading every field
// back into a clip (with its refusals leaving the clip untouched), the
// playback rate change, deinterlace modes, the shape style and the colour
// matte's automatic name.
#include "canvas/text_renderer.h"
#include "core/clip_evaluation.h"
#include "core/numeric.h"
#include "inspector/inspector_apply.h"
#include "media/media_values.h"
#include "support/history_fixtures.h"
#include "support/layer_edit_fixtures.h"

#include <QtTest>

#include <functional>

using namespace velmora;
using namespace velmora::inspector;

namespace {

// Builds a clip whose id and name are both "c1", in a 200 by 100 box at (100, 50). Tests that
// expect x to move to 0 or the width to double count from these numbers, so changing the box here
// changes their expected values.
LayerState clip_of(ClipKind kind, qint64 start_ms = 0, qint64 end_ms = 10000) {
    LayerState s;
    s.layer_id = QStringLiteral("c1");
    s.name = QStringLiteral("c1");
    s.kind = kind;
    s.start_ms = start_ms;
    s.end_ms = end_ms;
    s.x = 100;
    s.y = 50;
    s.width = 200;
    s.height = 100;
    // Video and audio get a source range as long as the clip, which fits a rate of 1: start 1000
    // and end 6000 give a source out of 5000. A test that wants another rate sets its own out
    // point. Other kinds keep the source points they start with, and the image case in
    // source_range reads that as 0.
    if (kind == ClipKind::Video || kind == ClipKind::Audio) {
        s.source_duration_ms = end_ms - start_ms;
        s.source_out_ms = end_ms - start_ms;
    }
    return s;
}

// What the controls show for a clip at the playhead, as the load writes
// them: applying these unchanged must change nothing.
InspectorFields fields_shown(const LayerState &s, qint64 playhead_ms = 0) {
    InspectorFields f;
    f.start_ms = s.start_ms;
    f.end_ms = s.end_ms;
    f.source_in_ms = s.source_in_ms;
    f.source_out_ms = s.source_out_ms;
    // The source points go in twice, as numbers and as text. Tests that change only the number,
    // such as the out points 12000 and 4000, are still acted on while this text shows the old
    // value.
    f.source_in_text = media::format_ms(double(s.source_in_ms));
    f.source_out_text = media::format_ms(double(s.source_out_ms));
    // Geometry, opacity and rotation are read at the playhead, not from the clip's base values, so
    // a keyframed clip shows what it has at that moment. The test has to pass the same playhead
    // here and in the context, or the shown values would look like edits.
    const ClipGeometry g = _interpolated_geometry(s, double(playhead_ms));
    f.x = int(round_half_even_int(g.x));
    f.y = int(round_half_even_int(g.y));
    f.width = int(round_half_even_int(g.width));
    f.height = int(round_half_even_int(g.height));
    // Rounding to whole percents loses detail: an opacity of 0.333 shows as 33. Writing 33 back
    // would store 0.33, so the apply has to tell an untouched control from an edited one.
    f.opacity_percent = int(round_half_even_int(_interpolated_opacity(s, double(playhead_ms)) * 100.0));
    // Rotation is shown to one decimal, rounding half to even, so 12.34 degrees shows as 12.3 and
    // carries the same risk of a false edit as the opacity.
    f.rotation_degrees = round_half_even(_interpolated_rotation(s, double(playhead_ms)) * 10.0) / 10.0;
    f.aspect_locked = s.aspect_locked;
    f.anchor_x_percent = s.anchor_x * 100.0;
    f.anchor_y_percent = s.anchor_y * 100.0;
    f.visual_fade_in_seconds = s.visual_fade_in_ms / 1000.0;
    f.visual_fade_out_seconds = s.visual_fade_out_ms / 1000.0;
    // Only the perspective checkbox is copied; the corner percentages keep the values
    // InspectorFields starts with. The result therefore describes a clip with untouched corners,
    // and a test about corners fills perspective_percent itself.
    f.perspective_checked = s.perspective_enabled;
    f.crop_left = int(s.crop_left);
    f.crop_top = int(s.crop_top);
    f.crop_right = int(s.crop_right);
    f.crop_bottom = int(s.crop_bottom);
    f.audio_enabled = s.audio_enabled;
    f.audio_stream_data = qlonglong(s.selected_audio_stream);
    f.audio_fade_in_seconds = s.fade_in_ms / 1000.0;
    f.audio_fade_out_seconds = s.fade_out_ms / 1000.0;
    f.text = s.text_style.text;
    f.font_size = int(s.text_style.font_size);
    f.font_family = s.text_style.font_family;
    f.text_background_opacity_percent = int(round_half_even_int(s.text_style.text_background_opacity * 100.0));
    f.text_alignment = text_alignment_word(s.text_style.text_alignment);
    f.text_vertical_alignment = text_vertical_alignment_word(s.text_style.text_vertical_alignment);
    return f;
}

// Defaults to a 1920 by 1080 source with audio streams and perspective present, so a test turns
// off only what it is about. The 10000 ms bound equals the default length of clip_of, which lets
// an unchanged source range pass. The playhead and the text height callback stay as ApplyContext
// starts them.
ApplyContext context_of(qint64 width = 1920, qint64 height = 1080, qint64 bound_ms = 10000) {
    ApplyContext c;
    c.source_width = width;
    c.source_height = height;
    c.source_bound_ms = bound_ms;
    c.has_audio_streams = true;
    c.perspective_available = true;
    return c;
}

const QString V1 = QStringLiteral("v1");
const QString V2 = QStringLiteral("v2");
const QString X1 = QStringLiteral("x1");
// This id and the next belong to the clips that project_with_generated_clips adds, so rows using
// them need that project and not the plain small one.
const QString M1 = QStringLiteral("m1");
const QString S1 = QStringLiteral("s1");

// The small project with a colour matte and a shape on the text's track.
ProjectState project_with_generated_clips() {
    // The two added clips sit back to back on the same track, the matte from 3000 to 5000 and the
    // shape from 5000 to 6000, so they do not overlap each other.
    ProjectState state = testing::small_project();
    LayerState matte = testing::make_clip(M1, ClipKind::Color, QStringLiteral("t1"), 1, 3000, 5000);
    matte.matte_color = QStringLiteral("#112233");
    // The name has to be the prefix, a space and the matte's own colour. Only then does it count
    // as automatic, which the row that recolours the matte to #ff0000 needs to see a rename.
    matte.name = QStringLiteral("カラーマット #112233");
    testing::add_clip(state, matte);
    LayerState shape = testing::make_clip(S1, ClipKind::Shape, QStringLiteral("t1"), 1, 5000, 6000);
    shape.shape_type = QStringLiteral("rectangle");
    testing::add_clip(state, shape);
    return state;
}

// Starts from the shown values so that x is the only difference. The x passed in has to differ
// from the one the clip shows, otherwise the apply is a no-op and a row expecting Changed fails.
InspectorFields fields_moved_to_x(const LayerState &clip, int x) {
    InspectorFields f = fields_shown(clip);
    f.x = x;
    return f;
}

// One edit over the whole set of clip records together with everything it should report. Rows that
// expect Unchanged or Refused leave the label and the ids empty, because the result is compared
// with them in those cases too.
struct InspectorEditRow {
    const char *name;
    std::function<LayerEditResult(LayerRecords &)> edit;
    canvas::EditOutcome outcome;
    QString label;
    // Compared as a list, so order counts: a rate change asked for {V1, X1, V2} has to report V1
    // and then V2, with the skipped clip left out.
    QStringList changed_ids;
    // May be empty. An empty std::function converts to false, and edits_over_a_project then skips
    // the call.
    std::function<bool(const LayerRecords &)> check;
};

// The data slot hands out row indexes and the test slot looks the row up again, so both have to
// see the same vector in the same order. Returning one shared table by reference guarantees that.
const std::vector<InspectorEditRow> &inspector_edit_rows() {
    using canvas::EditOutcome;
    // Built on the first call, not at program start, so the id and label strings used in the rows
    // already exist by then.
    static const std::vector<InspectorEditRow> rows{
        {"fields", [](LayerRecords &r) { return apply_inspector_fields(r, V1, fields_moved_to_x(r.at(V1), 40), context_of()).edit; },
         EditOutcome::Changed, FIELDS_LABEL, {V1}, [](const LayerRecords &r) { return r.at(V1).x == 40; }},
        {"fields as shown", [](LayerRecords &r) { return apply_inspector_fields(r, V1, fields_shown(r.at(V1)), context_of()).edit; },
         EditOutcome::Unchanged, {}, {}, {}},
        {"fields with the end at the start",
         [](LayerRecords &r) {
             // The valid move to x 40 rides along with the bad times on purpose: a refusal has to
             // drop the whole set of fields, not just the part it objects to.
             InspectorFields f = fields_moved_to_x(r.at(V1), 40);
             f.start_ms = 2000;
             f.end_ms = 2000;
             return apply_inspector_fields(r, V1, f, context_of()).edit;
         },
         EditOutcome::Refused, {}, {}, {}},
        {"fields of an unknown clip",
         [](LayerRecords &r) { return apply_inspector_fields(r, QStringLiteral("zz"), InspectorFields{}, context_of()).edit; },
         EditOutcome::Unchanged, {}, {}, {}},
        {"crop clamped to the source", [](LayerRecords &r) { return set_layer_crop(r, {V1, 640, 360, 700, 10, 50, 0, RESET_CROP_LABEL}); },
         EditOutcome::Changed, RESET_CROP_LABEL, {V1},
         [](const LayerRecords &r) { return r.at(V1).crop_left == 638 && r.at(V1).crop_right == 0 && r.at(V1).crop_top == 10; }},
        {"text colour", [](LayerRecords &r) {
             return set_layer_colour(r, {X1, ClipKind::Text, ColourField::Font, QStringLiteral("#abcdef"), QStringLiteral("文字色を変更")});
         },
         EditOutcome::Changed, QStringLiteral("文字色を変更"), {X1}, [](const LayerRecords &r) { return r.at(X1).text_style.font_color == "#abcdef"; }},
        {"text colour on a video clip", [](LayerRecords &r) {
             // The request names the kind it is meant for. Here the kind is text but the id is a
             // video clip, and the mismatch has to end as a no-op without a label, not as a
             // refusal.
             return set_layer_colour(r, {V1, ClipKind::Text, ColourField::Font, QStringLiteral("#abcdef"), QStringLiteral("文字色を変更")});
         },
         EditOutcome::Unchanged, {}, {}, {}},
        {"deinterlace", [](LayerRecords &r) { return set_layer_deinterlace_mode(r, V1, QStringLiteral("tff")); },
         EditOutcome::Changed, DEINTERLACE_LABEL, {V1}, [](const LayerRecords &r) { return r.at(V1).deinterlace_mode == "tff"; }},
        {"deinterlace to the same normalized mode", [](LayerRecords &r) { return set_layer_deinterlace_mode(r, V1, QStringLiteral("bogus")); },
         EditOutcome::Unchanged, {}, {}, {}},
        {"deinterlace of a text clip", [](LayerRecords &r) { return set_layer_deinterlace_mode(r, X1, QStringLiteral("auto")); },
         EditOutcome::Unchanged, {}, {}, {}},
        {"playback rate skips clips without a source range",
         [](LayerRecords &r) { return apply_playback_rate(r, {V1, X1, V2}, 2.0); },
         EditOutcome::Changed, QStringLiteral("2クリップの再生速度を2.00倍に変更"), {V1, V2},
         [](const LayerRecords &r) { return r.at(V1).playback_rate == 2.0 && r.at(V2).playback_rate == 2.0; }},
        {"playback rate already set", [](LayerRecords &r) { return apply_playback_rate(r, {V1}, 1.0); },
         EditOutcome::Unchanged, {}, {}, {}},
        {"shape style", [](LayerRecords &r) {
             // The braces hold type, fill, stroke, stroke width and corner radius, in that order.
             // The empty list after them names no automatic names, so this row looks only at the
             // shape type.
             return apply_shape_controls(r, S1, {QStringLiteral("ellipse"), true, true, 6.0, 0.0}, {}, QStringLiteral("楕円"));
         },
         EditOutcome::Changed, SHAPE_LABEL, {S1}, [](const LayerRecords &r) { return r.at(S1).shape_type == "ellipse"; }},
        {"shape style on a video clip", [](LayerRecords &r) {
             return apply_shape_controls(r, V1, {QStringLiteral("ellipse"), true, true, 6.0, 0.0}, {}, QString());
         },
         EditOutcome::Unchanged, {}, {}, {}},
        {"matte colour renames an automatic name",
         [](LayerRecords &r) { return recolour_matte(r, M1, QStringLiteral("#ff0000"), QStringLiteral("カラーマット")); },
         EditOutcome::Changed, MATTE_COLOUR_LABEL, {M1},
         [](const LayerRecords &r) { return r.at(M1).matte_color == "#ff0000" && r.at(M1).name == "カラーマット #FF0000"; }},
        {"matte colour unchanged",
         [](LayerRecords &r) { return recolour_matte(r, M1, QStringLiteral("#112233"), QStringLiteral("カラーマット")); },
         EditOutcome::Unchanged, {}, {}, {}},
        {"colour adjustment", [](LayerRecords &r) {
             EngineFeatures features;
             features.color_adjust = true;
             // The check asks only that 50 gives a brightness above zero. It does not fix the
             // scale between the control and the stored value.
             return commit_color_adjustments(r, V1, {50, 0, 0, 0, 0}, features);
         },
         EditOutcome::Changed, COLOR_ADJUST_LABEL, {V1}, [](const LayerRecords &r) { return r.at(V1).color_brightness > 0.0; }},
        {"colour adjustment on a text clip", [](LayerRecords &r) {
             // The feature is switched on as in the row before, so the kind of the clip is what
             // makes this a no-op.
             EngineFeatures features;
             features.color_adjust = true;
             return commit_color_adjustments(r, X1, {50, 0, 0, 0, 0}, features);
         },
         EditOutcome::Unchanged, {}, {}, {}},
        {"colour reset with nothing to reset", [](LayerRecords &r) {
             // V1 carries no colour adjustment in a fresh project, so a reset finds nothing to
             // change and has to report Unchanged instead of a labelled edit.
             EngineFeatures features;
             features.color_adjust = true;
             return reset_color_adjustments(r, V1, features);
         },
         EditOutcome::Unchanged, {}, {}, {}},
        {"chroma key", [](LayerRecords &r) { return commit_chroma_key(r, V1, {true, QStringLiteral("#0000ff"), 40, 8, 10}); },
         EditOutcome::Changed, CHROMA_LABEL, {V1}, [](const LayerRecords &r) { return r.at(V1).chroma_key_enabled; }},
        {"chroma reset at the defaults", [](LayerRecords &r) { return reset_chroma_key(r, V1); }, EditOutcome::Unchanged, {}, {}, {}},
        {"background blur", [](LayerRecords &r) { return commit_background_blur(r, V2, true, 60); },
         EditOutcome::Changed, BACKGROUND_BLUR_LABEL, {V2}, [](const LayerRecords &r) { return r.at(V2).background_blur_enabled; }},
        {"drop shadow", [](LayerRecords &r) { return commit_drop_shadow(r, X1, {true, 80, 4, 3, 3}); },
         EditOutcome::Changed, DROP_SHADOW_LABEL, {X1}, [](const LayerRecords &r) { return r.at(X1).drop_shadow_enabled; }},
    };
    return rows;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot with the same stem, so the two have to be renamed together. Some tests call the rules on a
// single LayerState, while edits_over_a_project and refused_fields_carry_the_warning go through
// the clip records of a project.
class TestInspectorApply : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // At least two source pixels must remain on each axis, and the first side is settled before
    // the second. On a width of 1920 the left crop is held to 1920 - 2 = 1918, and the right crop
    // to 1918 minus the left.
    void crop_keeps_two_source_pixels_data() {
        QTest::addColumn<QList<qint64>>("requested");  // left, top, right, bottom
        QTest::addColumn<QList<qint64>>("stored");
        QTest::newRow("left wins over right") << QList<qint64>{5000, 0, 40, 0} << QList<qint64>{1918, 0, 0, 0};
        // Left 1000 fits, which leaves 1918 - 1000 = 918 for the right side although 1000 was
        // asked for.
        QTest::newRow("right takes what left leaves") << QList<qint64>{1000, 0, 1000, 0} << QList<qint64>{1000, 0, 918, 0};
        // The same rule on the height: 1080 - 2 = 1078 for the top, which leaves nothing for the
        // bottom.
        QTest::newRow("top wins over bottom") << QList<qint64>{0, 1079, 0, 5} << QList<qint64>{0, 1078, 0, 0};
        QTest::newRow("negatives are zero") << QList<qint64>{-5, -1, -7, -9} << QList<qint64>{0, 0, 0, 0};
        QTest::newRow("within the source") << QList<qint64>{10, 20, 30, 40} << QList<qint64>{10, 20, 30, 40};
    }
    void crop_keeps_two_source_pixels() {
        QFETCH(QList<qint64>, requested);
        QFETCH(QList<qint64>, stored);
        LayerState s = clip_of(ClipKind::Video);
        const LayerState before = s;
        apply_crop_geometry_change(s, 1920, 1080, requested[0], requested[1], requested[2], requested[3]);
        QCOMPARE((QList<qint64>{s.crop_left, s.crop_top, s.crop_right, s.crop_bottom}), stored);
        // The box keeps describing the full source.
        QCOMPARE(s.x, before.x);
        QCOMPARE(s.width, before.width);
    }

    void anchor_factors_data() {
        QTest::addColumn<ClipKind>("kind");
        QTest::addColumn<double>("anchor_x");
        QTest::addColumn<qint64>("crop_left");
        QTest::addColumn<double>("fx");
        // The anchor is a fraction of the visible part, while the box describes the full source.
        // With 100 of 1000 pixels cropped on the left, the centre lies at 100 + 0.5 * 900 = 550, a
        // factor of 0.55.
        QTest::newRow("cropped video converts into the full source") << ClipKind::Video << 0.5 << qint64(100) << 0.55;
        QTest::newRow("uncropped image") << ClipKind::Image << 0.25 << qint64(0) << 0.25;
        // A crop of 100 is stored on this shape too, yet the factor stays 0.3: the conversion
        // through the crop does not apply to shapes.
        QTest::newRow("shape uses its anchor") << ClipKind::Shape << 0.3 << qint64(100) << 0.3;
        QTest::newRow("matte uses its anchor") << ClipKind::Color << 1.0 << qint64(0) << 1.0;
        // A factor of 0 means the position takes no shift when the size changes, so a text box
        // grows away from its top left corner whatever its anchor says.
        QTest::newRow("text keeps its corner") << ClipKind::Text << 0.5 << qint64(0) << 0.0;
        QTest::newRow("audio has none") << ClipKind::Audio << 0.5 << qint64(0) << 0.0;
        QTest::newRow("out of range anchor is held") << ClipKind::Image << 3.0 << qint64(0) << 1.0;
        // NaN fails every ordered comparison, so a plain clamp to 0..1 cannot be relied on to
        // catch it. It needs its own case, which gives the centre.
        QTest::newRow("missing anchor is the centre") << ClipKind::Shape << std::nan("") << qint64(0) << 0.5;
    }
    void anchor_factors() {
        QFETCH(ClipKind, kind);
        QFETCH(double, anchor_x);
        QFETCH(qint64, crop_left);
        QFETCH(double, fx);
        LayerState s = clip_of(kind);
        s.anchor_x = anchor_x;
        s.crop_left = crop_left;
        // Only the horizontal factor is compared. The 1000 pixel source width makes the crop of
        // 100 exactly a tenth.
        QCOMPARE(geometry_anchor_factors(s, 1000, 500).first, fx);
    }

    // The anchor point has to stay where it was, so the new x is the old x plus the factor times
    // (old width - new width). For the width of 4, held at 20, that is 100 + 1.0 * (200 - 20) =
    // 280; using the raw 4 would give 296 and let the right edge drift.
    void resize_about_the_anchor() {
        const QRectF previous(100, 50, 200, 100);
        // Width 200 -> 400 about the centre moves x to 0; about the left edge
        // x stays.
        QCOMPARE(geometry_resized_about_anchor(previous, {100, 50, 400, 100}, {0.5, 0.5}, true, false),
                 QRectF(0, 50, 400, 100));
        QCOMPARE(geometry_resized_about_anchor(previous, {100, 50, 400, 100}, {0.0, 0.0}, true, false),
                 QRectF(100, 50, 400, 100));
        // Only the side being resized is compensated.
        QCOMPARE(geometry_resized_about_anchor(previous, {100, 50, 400, 300}, {0.5, 0.5}, true, false),
                 QRectF(0, 50, 400, 300));
        // The last two flags say which side is being resized, width and then height. With only the
        // height set, y becomes 50 + 0.5 * (100 - 300) = -50 and x is left alone.
        QCOMPARE(geometry_resized_about_anchor(previous, {100, 50, 200, 300}, {0.5, 0.5}, false, true),
                 QRectF(100, -50, 200, 300));
        // Sizes stay at least 20; the compensation uses the held size.
        QCOMPARE(geometry_resized_about_anchor(previous, {100, 50, 4, 100}, {1.0, 0.0}, true, false),
                 QRectF(280, 50, 20, 100));
    }

    // The edits over a project's clip records: outcome, label, changed clips,
    // and a refusal or no-op that leaves every record as it was.
    void edits_over_a_project_data() {
        // The row travels as an index because a test data column needs a type the meta-type system
        // knows. An int is one already, while InspectorEditRow with its callbacks would have to be
        // registered.
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < inspector_edit_rows().size(); ++i)
            QTest::newRow(inspector_edit_rows()[i].name) << int(i);
    }
    void edits_over_a_project() {
        QFETCH(int, row);
        const InspectorEditRow &c = inspector_edit_rows()[std::size_t(row)];
        // Each row gets a new project, so an edit in one row cannot feed the next and the rows can
        // be reordered or run singly.
        ProjectState state = project_with_generated_clips();
        const ProjectState before = state;
        const LayerEditResult result = c.edit(state.layers);
        QCOMPARE(int(result.outcome), int(c.outcome));
        // Compares all records before and after with what the result claims, and returns a
        // description when they disagree. The row's own check looks at a few fields only, so this
        // is what catches a change to another clip.
        const QString broken = testing::edit_contract_broken(before.layers, state.layers, result);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
        QCOMPARE(result.label, c.label);
        QCOMPARE(result.changed_ids, c.changed_ids);
        if (c.check) QVERIFY2(c.check(state.layers), "the edited clip does not show the request");
    }

    // Applying through the records returns two views of one refusal: the outcome with its title
    // and text, and the edit with a message. They have to carry the same text, so that a caller
    // reading either one shows the same warning.
    void refused_fields_carry_the_warning() {
        ProjectState state = testing::small_project();
        InspectorFields f = fields_shown(state.layers.at(V1));
        f.start_ms = 2000;
        f.end_ms = 2000;
        const FieldsApplyResult result = apply_inspector_fields(state.layers, V1, f, context_of());
        QVERIFY(result.outcome.refused);
        QCOMPARE(result.edit.message, result.outcome.warning_text);
        QCOMPARE(result.outcome.warning_title, QStringLiteral("レイヤー時刻"));
    }

    void unchanged_controls_change_nothing_data() {
        QTest::addColumn<ClipKind>("kind");
        for (const ClipKind kind : {ClipKind::Video, ClipKind::Image, ClipKind::Audio, ClipKind::Text, ClipKind::Color,
                                    ClipKind::Shape})
            QTest::newRow(qPrintable(clip_kind_name(kind))) << kind;
    }
    void unchanged_controls_change_nothing() {
        QFETCH(ClipKind, kind);
        LayerState s = clip_of(kind);
        // Applying text also renames a text clip after its first line, as text_clip shows. The
        // text is therefore set to the current name, or the rename alone would count as a change.
        s.text_style.text = s.name;
        // The values 0.333 and 12.34 cannot be shown exactly in the controls, and the playhead at
        // 1300 lies between the two keyframes. An apply that took the rounded values for edits
        // would write a keyframe there.
        s.keyframes = {KeyframeState{0, 10, 10, 100, 100, 0.333, 12.34}, KeyframeState{4000, 90, 10, 300, 100, 1.0, 0}};
        const LayerState before = s;
        ApplyContext context = context_of();
        context.playhead_ms = 1300;
        // The minimum of 20 is below the clip's height of 100, so the rule that grows a text box
        // to fit its text has no reason to act.
        context.minimum_text_height = [](const QString &, int, const QString &, double) { return 20; };
        const ApplyOutcome outcome = apply_inspector_fields(s, fields_shown(s, 1300), context);
        QVERIFY(!outcome.refused);
        // Comparing the serialised form covers the keyframes and the text style as well as the
        // plain fields, so a new serialised field is covered without touching this test.
        QCOMPARE(s.to_dict(), before.to_dict());
    }

    void refusals_leave_the_clip_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("end at start") << "end" << "レイヤー時刻" << "タイムライン終了は開始より後に指定してください。";
        // The {0} stays unfilled in the warning text. The source length arrives separately in
        // warning_values, here as "5000", and whoever shows the warning has to put it in.
        QTest::newRow("source out past the source")
            << "source" << "素材範囲" << "素材の範囲内で開始・終了位置を指定してください。\n素材長: {0} ms";
        QTest::newRow("crossing corners") << "corners" << "4点変形"
                                          << "四隅が交差する、または面積が小さすぎる形は設定できません。";
    }
    void refusals_leave_the_clip() {
        QFETCH(QString, edit);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // The clip runs from 1000 to 6000, so its source range is 0 to 5000 and exactly meets the
        // 5000 ms bound passed below. The untouched range is thus valid, and only the edit under
        // test can cause the refusal.
        LayerState s = clip_of(ClipKind::Video, 1000, 6000);
        const LayerState before = s;
        InspectorFields f = fields_shown(s);
        // A start typed in the same apply is not kept either.
        f.start_ms = 2000;
        f.x = 7;
        if (edit == QLatin1String("end")) {
            // Start and end are both 5000: a clip of zero length is refused just as one that ends
            // before its start would be.
            f.start_ms = 5000;
            f.end_ms = 5000;
        } else if (edit == QLatin1String("source")) {
            f.source_out_ms = 12000;
        } else {
            // Corners come as x and y pairs in the order top left, top right, bottom left, bottom
            // right. With the top left at 100 and the top right at 0 the two sides cross. The
            // perspective box is unticked here, so the corners are checked even when the effect is
            // off.
            f.perspective_percent = {100, 0, 0, 0, 0, 100, 100, 100};  // top corners swapped
        }
        const ApplyOutcome outcome = apply_inspector_fields(s, f, context_of(1920, 1080, 5000));
        QVERIFY(outcome.refused);
        QCOMPARE(outcome.warning_title, title);
        QCOMPARE(outcome.warning_text, text);
        if (edit == QLatin1String("source")) QCOMPARE(outcome.warning_values, QStringList{"5000"});
        // Only the corner refusal asks for the controls to be loaded again from the clip; after
        // the other two the typed values may stay on screen.
        QCOMPARE(outcome.reload_controls, edit == QLatin1String("corners"));
        QCOMPARE(s.to_dict(), before.to_dict());
    }

    // The same fields are applied twice to one clip. Without the feature the corners and the
    // checkbox are ignored and nothing is refused; with it 10 and 90 percent become the fractions
    // 0.1 and 0.9. The order matters, since the first half relies on a clip whose corners are
    // still untouched.
    void perspective_is_kept_without_the_feature() {
        LayerState s = clip_of(ClipKind::Video);
        InspectorFields f = fields_shown(s);
        f.perspective_percent = {10, 0, 90, 0, 0, 100, 100, 100};
        f.perspective_checked = true;
        ApplyContext context = context_of();
        context.perspective_available = false;
        QVERIFY(!apply_inspector_fields(s, f, context).refused);
        QCOMPARE(s.perspective_tl_x, 0.0);
        QVERIFY(!s.perspective_enabled);
        context.perspective_available = true;
        QVERIFY(!apply_inspector_fields(s, f, context).refused);
        QCOMPARE(s.perspective_tl_x, 0.1);
        QCOMPARE(s.perspective_tr_x, 0.9);
        QVERIFY(s.perspective_enabled);
    }

    void source_range() {
        // A relinked file shorter than the stored range: editing only the end
        // keeps the stored range; editing the out point within the file
        // applies it.
        LayerState s = clip_of(ClipKind::Video, 0, 10000);
        InspectorFields f = fields_shown(s);
        f.end_ms = 8000;
        // The stored out point of 10000 lies past the 6000 ms bound, yet this is not refused,
        // because the range is checked only when its own controls were edited.
        QVERIFY(!apply_inspector_fields(s, f, context_of(1920, 1080, 6000)).refused);
        QCOMPARE(s.end_ms, qint64(8000));
        QCOMPARE(s.source_out_ms, qint64(10000));
        // The fields are read again because the clip now ends at 8000. Reusing the old ones would
        // carry the earlier edit along as well.
        f = fields_shown(s);
        f.source_out_ms = 5000;
        f.source_out_text = QStringLiteral("00:00:05.000");
        QVERIFY(!apply_inspector_fields(s, f, context_of(1920, 1080, 6000)).refused);
        QCOMPARE(s.source_out_ms, qint64(5000));
        // 5 s of source at rate 1 cannot fill 8 s: the clip ends with it.
        QCOMPARE(s.end_ms, qint64(5000));

        // A 10 s clip at rate 2 whose source range is cut to 4 s ends 2 s
        // after its start.
        LayerState fast = clip_of(ClipKind::Video, 1000, 11000);
        fast.playback_rate = 2.0;
        // At rate 2 a clip of 10 s uses 20 s of source, so the out point that clip_of set for rate
        // 1 is replaced. Cutting it to 4000 then gives 1000 + 4000 / 2 = 3000 for the end.
        fast.source_out_ms = 20000;
        f = fields_shown(fast);
        f.source_in_ms = 0;
        f.source_out_ms = 4000;
        QVERIFY(!apply_inspector_fields(fast, f, context_of(1920, 1080, 20000)).refused);
        QCOMPARE(fast.end_ms, qint64(3000));

        // Kinds without a source range keep their points whatever is typed.
        LayerState image = clip_of(ClipKind::Image);
        f = fields_shown(image);
        // 99999 is far past the 10000 ms bound, so this also shows that an image skips the range
        // check instead of being refused by it.
        f.source_out_ms = 99999;
        QVERIFY(!apply_inspector_fields(image, f, context_of()).refused);
        QCOMPARE(image.source_out_ms, qint64(0));
    }

    void size_box_resizes_about_the_anchor_data() {
        QTest::addColumn<int>("trigger");
        QTest::addColumn<double>("anchor");
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("compensated");
        // The width goes from 200 to 400 in each row. About the centre x becomes 100 + 0.5 * (200
        // - 400) = 0. About the left edge x stays at 100, but a position is still reported,
        // because the report depends on the trigger and not on whether x moved.
        QTest::newRow("W about the centre") << int(ApplyTrigger::Width) << 0.5 << 0.0 << true;
        QTest::newRow("W about the left edge") << int(ApplyTrigger::Width) << 0.0 << 100.0 << true;
        // The new width is stored here as well, but x is not shifted: the shift belongs to an edit
        // made in the size box itself.
        QTest::newRow("W reached through another field") << int(ApplyTrigger::Other) << 0.5 << 100.0 << false;
    }
    void size_box_resizes_about_the_anchor() {
        QFETCH(int, trigger);
        QFETCH(double, anchor);
        QFETCH(double, x);
        QFETCH(bool, compensated);
        LayerState s = clip_of(ClipKind::Image);
        s.anchor_x = anchor;
        InspectorFields f = fields_shown(s);
        f.width = 400;
        f.trigger = ApplyTrigger(trigger);
        const ApplyOutcome outcome = apply_inspector_fields(s, f, context_of(1000, 500));
        QCOMPARE(s.width, 400.0);
        QCOMPARE(s.x, x);
        QCOMPARE(outcome.compensated_position.has_value(), compensated);
        if (compensated) QCOMPARE(outcome.compensated_position->x(), x);

        // A text box never shifts.
        LayerState text = clip_of(ClipKind::Text);
        f = fields_shown(text);
        f.width = 400;
        f.trigger = ApplyTrigger(trigger);
        apply_inspector_fields(text, f, context_of());
        QCOMPARE(text.x, 100.0);
    }

    void keyframed_clip_writes_the_keyframe_at_the_playhead() {
        LayerState s = clip_of(ClipKind::Video);
        s.opacity = 0.9;
        // At 1000 the playhead is halfway between the keyframes, so the clip shows opacity 0.4 and
        // x 100, the midpoints of 0.2 to 0.6 and of 0 to 200.
        s.keyframes = {KeyframeState{0, 0, 0, 100, 100, 0.2, 0}, KeyframeState{2000, 200, 100, 300, 100, 0.6, 90}};
        ApplyContext context = context_of();
        context.playhead_ms = 1000;
        InspectorFields f = fields_shown(s, 1000);
        // One step up from the shown 40 gives 41, the smallest edit the control can make, and it
        // is stored as 0.41.
        f.opacity_percent += 1;
        apply_inspector_fields(s, f, context);
        QCOMPARE(s.keyframes.size(), 3);
        QCOMPARE(s.keyframes[1].time_ms, qint64(1000));
        QCOMPARE(s.keyframes[1].opacity, 0.41);
        // The new keyframe also records the values that were not edited as they stood at the
        // playhead, so the motion passes through the same point as before.
        QCOMPARE(s.keyframes[1].x, 100.0);
        // The base opacity is not the place to write on a keyframed clip; it keeps 0.9 while the
        // edit goes into the keyframe.
        QCOMPARE(s.opacity, 0.9);
        QCOMPARE(s.x, 100.0);
    }

    void fields_and_fades() {
        // Fades of 3 s and 3 s on a 4 s clip are fitted to 2 s and 2 s.
        LayerState s = clip_of(ClipKind::Video, 0, 4000);
        InspectorFields f = fields_shown(s);
        f.visual_fade_in_seconds = 3.0;
        f.visual_fade_out_seconds = 3.0;
        f.audio_fade_in_seconds = 1.234;
        // A negative stream index is held to 0, the first stream.
        f.audio_stream_data = -1;
        f.audio_enabled = false;
        f.anchor_x_percent = 12.3;
        // The crop limits hold on this path too: left is cut to 1918, which leaves 0 for the
        // requested 40 on the right.
        f.crop_left = 5000;
        f.crop_right = 40;
        const ApplyOutcome outcome = apply_inspector_fields(s, f, context_of(1920, 1080, 4000));
        QVERIFY(outcome.fades_fitted);
        QCOMPARE(s.visual_fade_in_ms, qint64(2000));
        QCOMPARE(s.visual_fade_out_ms, qint64(2000));
        // Picture and sound fades are fitted separately. The 1.234 s sound fade fits into 4 s and
        // is stored in full, while the two picture fades are shortened.
        QCOMPARE(s.fade_in_ms, qint64(1234));
        QCOMPARE(s.selected_audio_stream, qint64(0));
        QVERIFY(!s.audio_enabled);
        QCOMPARE(s.anchor_x, 0.123);
        QCOMPARE(s.crop_left, qint64(1918));
        QCOMPARE(s.crop_right, qint64(0));

        // Without audio streams the audio fields are left alone.
        LayerState silent = clip_of(ClipKind::Video);
        silent.audio_enabled = true;
        f = fields_shown(silent);
        f.audio_enabled = false;
        f.audio_fade_in_seconds = 2.0;
        ApplyContext context = context_of();
        // With no streams the sound switch and fade are ignored without a refusal, so an apply
        // cannot mute a clip through controls that have nothing to act on.
        context.has_audio_streams = false;
        apply_inspector_fields(silent, f, context);
        QVERIFY(silent.audio_enabled);
        QCOMPARE(silent.fade_in_ms, qint64(0));
    }

    void text_clip() {
        LayerState s = clip_of(ClipKind::Text);
        s.width = 400;
        s.height = 60;
        s.text_style.font_size = 48;
        s.text_style.text = QStringLiteral("old");
        InspectorFields f = fields_shown(s);
        // Doubling the font size from 48 to 96 scales the box by the same factor: 400 by 60
        // becomes 800 by 120. The height callback then asks for 96 + 100 = 196, and the box grows
        // to that.
        f.font_size = 96;
        f.text = QString();
        f.font_family = QStringLiteral("  ");
        // A word that is not a known alignment falls back to left.
        f.text_alignment = QStringLiteral("justify");
        ApplyContext context = context_of();
        context.default_text = QStringLiteral("Text");
        context.minimum_text_height = [](const QString &, int size, const QString &, double) { return size + 100; };
        apply_inspector_fields(s, f, context);
        QCOMPARE(s.width, 800.0);
        QCOMPARE(s.height, 196.0);  // grown past 120 to show the text
        QCOMPARE(s.text_style.text, QStringLiteral("Text"));
        QCOMPARE(s.name, QStringLiteral("Text"));
        // A blank family takes the family new text clips take here.
        QCOMPARE(s.text_style.font_family, canvas::default_text_family());
        QCOMPARE(s.text_style.text_alignment, TextAlignment::Left);

        f = fields_shown(s);
        // The name is taken from the first line, without its leading spaces, and cut to 40
        // characters, so fifty x become forty and the second line plays no part.
        f.text = QStringLiteral("  %1\nsecond line").arg(QString(50, u'x'));
        f.font_size = 8;
        // Emptying the callback removes the minimum height for the text, so the expected height
        // comes from the font scaling and the limit of 20 alone.
        context.minimum_text_height = {};
        apply_inspector_fields(s, f, context);
        QCOMPARE(s.name, QString(40, u'x'));
        QCOMPARE(s.width, 800.0 * 8 / 96);
        QCOMPARE(s.height, 20.0);  // 196 / 12 is held at 20

        // The name counts code points: forty emoji stay whole.
        const QString smile = QString::fromUcs4(U"\U0001F600");
        f = fields_shown(s);
        f.text = smile.repeated(45);
        apply_inspector_fields(s, f, context);
        QCOMPARE(s.name, smile.repeated(40));
    }

    // Raising the rate from 1 to 2 halves the length about a fixed start: 10000 ms becomes 5000,
    // so the end moves from 11000 to 6000. Keyframe times are scaled as distances from the start,
    // not as absolute times.
    void playback_rate() {
        LayerState s = clip_of(ClipKind::Video, 1000, 11000);
        s.keyframes = {KeyframeState{5000, 0, 0, 100, 100, 1.0, 0}, KeyframeState{20000, 0, 0, 100, 100, 1.0, 0}};
        s.audio_keyframes = {AudioKeyframeState{3000, 0.5}};
        s.visual_fade_out_ms = 6000;
        QVERIFY(apply_playback_rate(s, 2.0));
        QCOMPARE(s.playback_rate, 2.0);
        QCOMPARE(s.end_ms, qint64(6000));
        QCOMPARE(s.keyframes[0].time_ms, qint64(3000));  // 4 s after the start becomes 2 s
        // The distance of 19000 halves to 9500, which would land at 10500, past the new end of
        // 6000, so the time is held there.
        QCOMPARE(s.keyframes[1].time_ms, qint64(6000));  // outside the clip: pulled to its end
        // 3000 is 2000 after the start; half of that puts the sound keyframe at 1000 + 1000 =
        // 2000.
        QCOMPARE(s.audio_keyframes[0].time_ms, qint64(2000));
        // The 6 s fade no longer fits into the 5 s clip. The test fixes only the upper limit, not
        // the exact length.
        QVERIFY(s.visual_fade_out_ms <= 5000);
        // The same rate again, or one within 0.0001, changes nothing.
        const LayerState settled = s;
        QVERIFY(!apply_playback_rate(s, 2.00005));
        QCOMPARE(s.to_dict(), settled.to_dict());
        // Rates are held to 0.25..4.
        QVERIFY(apply_playback_rate(s, 9.0));
        QCOMPARE(s.playback_rate, 4.0);
        // The clip covers 10 s of source, and 10000 / 4 = 2500. Computing with the requested 9
        // instead of the held rate would end the clip too early.
        QCOMPARE(s.end_ms, qint64(1000 + 2500));
    }

    void deinterlace_modes_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("mode");
        QTest::newRow("upper case") << "OFF" << "off";
        QTest::newRow("tff") << "tff" << "tff";
        QTest::newRow("Auto") << "Auto" << "auto";
        QTest::newRow("empty") << "" << "off";
        // Unknown words become "off" and do not fail. That is why setting "bogus" on a clip that
        // is already off counts as no change in the project rows.
        QTest::newRow("unknown") << "yadif" << "off";
    }
    void deinterlace_modes() {
        QFETCH(QString, value);
        QFETCH(QString, mode);
        QCOMPARE(normalized_deinterlace_mode(value), mode);
    }

    void shape_style() {
        LayerState s = clip_of(ClipKind::Shape);
        s.name = QStringLiteral("長方形");
        // Fill is switched on first so that the arrow has something to turn off.
        s.shape_fill_enabled = true;
        // The flags ask for fill and no stroke, but an arrow is drawn by its stroke, so the result
        // is the reverse. The list holds the names that count as automatic; the current name is in
        // it and is replaced by the last argument.
        apply_shape_controls(s, {QStringLiteral("arrow"), true, false, 500.0, -3.0}, {QStringLiteral("長方形"), QStringLiteral("Rectangle")},
                             QStringLiteral("矢印"));
        QCOMPARE(s.shape_type, QStringLiteral("arrow"));
        QCOMPARE(s.name, QStringLiteral("矢印"));
        QVERIFY(s.shape_stroke_enabled);
        QVERIFY(!s.shape_fill_enabled);
        // The stroke width is held to 0.5..200, so 500 becomes 200 here and 0.1 becomes 0.5 below.
        // A negative corner radius becomes 0.
        QCOMPARE(s.shape_stroke_width, 200.0);
        QCOMPARE(s.shape_corner_radius, 0.0);
        // A name the user gave stays; an unknown type is a rectangle.
        s.name = QStringLiteral("logo box");
        apply_shape_controls(s, {QStringLiteral("hexagon"), true, false, 0.1, 10.0}, {QStringLiteral("矢印")},
                             QStringLiteral("長方形"));
        QCOMPARE(s.name, QStringLiteral("logo box"));
        QCOMPARE(s.shape_type, QStringLiteral("rectangle"));
        // The same two flags as for the arrow are now kept as asked, so the swap belongs to the
        // arrow and not to the flags.
        QVERIFY(s.shape_fill_enabled);
        QVERIFY(!s.shape_stroke_enabled);
        QCOMPARE(s.shape_stroke_width, 0.5);
    }

    // A name counts as automatic when it is the source or the translated prefix followed by the
    // old colour in upper case. It is then rebuilt with the translated prefix and the new colour,
    // so a project made in another language changes its wording on the first recolour.
    void matte_names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("renamed");
        QTest::newRow("source automatic name") << "カラーマット #FF0000" << "Color matte #00FF00";
        QTest::newRow("translated automatic name") << "Color matte #FF0000" << "Color matte #00FF00";
        QTest::newRow("user name") << "Backdrop" << "Backdrop";
        // The form fits but the colour is not the matte's old one, so the name no longer follows
        // the matte and is kept like one the user typed.
        QTest::newRow("automatic name of another colour") << "カラーマット #0000FF" << "カラーマット #0000FF";
    }
    void matte_names() {
        QFETCH(QString, name);
        QFETCH(QString, renamed);
        QCOMPARE(recoloured_matte_name(name, QStringLiteral("#ff0000"), QStringLiteral("#00ff00"), QStringLiteral("Color matte")),
                 renamed);
    }

    // The forced player pass after an apply: what the players or the pass
    // read asks for it; what the canvas item draws alone does not.
    void player_pass_after_an_edit() {
        // Each case changes a copy of one clip and says whether the pass is needed. A new base
        // width does not ask for it, but a new width inside a keyframe does, so moving a field
        // between these groups means changing its row here.
        struct Case {
            const char *name;
            std::function<void(LayerState &)> edit;
            bool needed;
        };
        const Case cases[] = {
            {"nothing", [](LayerState &) {}, false},
            {"x and y", [](LayerState &c) { c.x += 10; c.y -= 4; }, false},
            {"width and height", [](LayerState &c) { c.width = 800; c.height = 450; }, false},
            {"rotation and anchor", [](LayerState &c) { c.rotation = 30; c.anchor_x = 0; }, false},
            {"crop", [](LayerState &c) { c.crop_left = 100; }, false},
            {"perspective", [](LayerState &c) { c.perspective_enabled = true; c.perspective_tl_x = 0.1; }, false},
            {"text", [](LayerState &c) { c.text_style.text = QStringLiteral("新しい"); }, false},
            {"start", [](LayerState &c) { c.start_ms += 100; }, true},
            {"end", [](LayerState &c) { c.end_ms += 100; }, true},
            {"source in", [](LayerState &c) { c.source_in_ms = 500; }, true},
            {"source out", [](LayerState &c) { c.source_out_ms = 9000; }, true},
            {"rate", [](LayerState &c) { c.playback_rate = 2.0; }, true},
            {"opacity", [](LayerState &c) { c.opacity = 0.5; }, true},
            {"visual fade in", [](LayerState &c) { c.visual_fade_in_ms = 1000; }, true},
            {"audio fade out", [](LayerState &c) { c.fade_out_ms = 1000; }, true},
            {"sound off", [](LayerState &c) { c.audio_enabled = false; }, true},
            {"audio stream", [](LayerState &c) { c.selected_audio_stream = 1; }, true},
            {"deinterlace", [](LayerState &c) { c.deinterlace_mode = QStringLiteral("tff"); }, true},
            {"keyframe at the playhead", [](LayerState &c) { c.keyframes[0].width = 900; }, true},
        };
        LayerState before;
        before.layer_id = QStringLiteral("v1");
        before.kind = ClipKind::Video;
        before.start_ms = 0;
        before.end_ms = 10000;
        before.source_duration_ms = 10000;
        before.source_out_ms = 10000;
        before.width = 640;
        before.height = 360;
        // Sound is on from the start; otherwise the "sound off" case would change nothing and
        // could not ask for the pass.
        before.audio_enabled = true;
        // The keyframe case writes to keyframes[0], so the starting clip must have at least one
        // keyframe.
        KeyframeState keyframe;
        keyframe.time_ms = 4000;
        keyframe.width = 640;
        before.keyframes = {keyframe};
        for (const Case &c : cases) {
            // Starting from a new copy keeps the cases apart. With a shared clip, the first case
            // that needs the pass would make all later ones need it too.
            LayerState after = before;
            c.edit(after);
            // QVERIFY2 leaves the function at the first failure, so the case name is the only hint
            // to which edit broke and the later cases do not run.
            QVERIFY2(player_pass_needed(before, after) == c.needed, c.name);
        }
    }
};

// Supplies main and runs the class. The moc include after it is needed because a class with
// Q_OBJECT is declared in a source file, and its generated code has to be compiled where the class
// is visible.
QTEST_MAIN(TestInspectorApply)
#include "tst_inspector_apply.moc"
