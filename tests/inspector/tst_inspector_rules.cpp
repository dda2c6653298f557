// The inspector's rules without a window: which controls a clip enables by
// kind, probed audio, engine features and lock; the value labels and
// conversions; and the effect previews that copy control values into a clip.
#include "inspector/inspector_rules.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::inspector;

namespace {

// The kind table: one letter per control group, in the order of GROUPS.
// y: enabled, n: disabled, f: enabled with the engine feature, a: enabled
// when the clip has audio streams.
const QStringList GROUPS = {"layer_x_spin",         "layer_rotation_spin", "perspective_checkbox",
                            "ken_burns_combo",      "color_brightness_slider", "chroma_key_checkbox",
                            "background_blur_checkbox", "drop_shadow_checkbox", "deinterlace_combo",
                            "layer_start_edit",     "playback_rate_spin",  "crop_left_spin",
                            "audio_volume_spin",    "text_edit",           "color_matte_button",
                            "shape_type_combo"};
// The letter at position i belongs to GROUPS[i], so a new group needs a letter at the same place
// in every row. For text, the letters at 0, 9 and 13 enable the x position, start time and text
// box, the f at 7 ties the shadow to the engine, and the a at 12 ties the volume to an audio
// stream.
const QList<std::pair<ClipKind, QString>> KIND_TABLE = {
    {ClipKind::Base, "yyfnfyffyyyyannn"},  {ClipKind::Video, "yyfnfyffyyyyannn"}, {ClipKind::Image, "yyfyfyffnynyannn"},
    {ClipKind::Audio, "nnnnnnnnnyynannn"}, {ClipKind::Text, "ynnnnnnfnynnaynn"}, {ClipKind::Color, "yyfnnnnfnynnanyn"},
    {ClipKind::Shape, "yyfnnnnfnynnanny"}};

// Only the id and the kind are set and the rest keeps its defaults, so a fresh clip from here can
// also serve as the expected result after a reset.
LayerState rules_clip_of(ClipKind kind) {
    LayerState s;
    s.layer_id = QStringLiteral("c1");
    s.kind = kind;
    return s;
}

}  // namespace

// The functions under test take plain values and return plain values, so each test builds its own
// clip, features and switches and no state passes between them.
class TestInspectorRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void enable_matrix_data() {
        QTest::addColumn<ClipKind>("kind");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("features_on");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("has_audio");
        // Seven kinds times two states each for features, lock and audio give 56 rows. All the
        // flags go into the row name, so each row can be told apart and run alone.
        for (const auto &[kind, expected] : KIND_TABLE)
            for (bool features_on : {true, false})
                for (bool locked : {false, true})
                    for (bool has_audio : {true, false})
                        QTest::newRow(qPrintable(QStringLiteral("%1 features=%2 locked=%3 audio=%4")
                                                     .arg(clip_kind_name(kind))
                                                     .arg(features_on)
                                                     .arg(locked)
                                                     .arg(has_audio)))
                            << kind << QString(expected).remove(u' ') << features_on << locked << has_audio;
    }
    // Translates each letter of the row into the expected state for these flags and compares it
    // with the computed one, then checks the controls that hang on a group's switch.
    void enable_matrix() {
        QFETCH(ClipKind, kind);
        QFETCH(QString, expected);
        QFETCH(bool, features_on);
        QFETCH(bool, locked);
        QFETCH(bool, has_audio);
        EngineFeatures features;
        // The features go on and off together, so this matrix shows that a group depends on the
        // engine but not on which feature. The colour test below separates two of them.
        features.perspective = features.color_adjust = features.temperature_tint = features.background_blur =
            features.drop_shadow = features_on;
        // Every effect switched on, so that the dependent controls follow
        // their group.
        ClipSwitches switches;
        switches.perspective_enabled = switches.chroma_key_enabled = switches.background_blur_enabled =
            switches.drop_shadow_enabled = true;
        const auto states = inspector_enable_states(kind, clip_flags(kind, has_audio, locked), features, switches);
        // Guards the loop below: a string of another length would shift the letters against the
        // groups or be read past its end.
        QCOMPARE(expected.size(), GROUPS.size());
        for (int i = 0; i < GROUPS.size(); ++i) {
            bool want = false;
            switch (expected[i].toLatin1()) {
            case 'y': want = true; break;
            case 'f': want = features_on; break;
            case 'a': want = has_audio; break;
            default: want = false;
            }
            // The lock wins over every letter, so a locked clip must have all the listed groups
            // disabled.
            if (locked) want = false;
            // A missing name is reported by itself before its value is read, so it cannot be
            // mistaken for a disabled control.
            QVERIFY2(states.contains(GROUPS[i]), qPrintable(GROUPS[i]));
            QVERIFY2(states.at(GROUPS[i]) == want, qPrintable(GROUPS[i] + QStringLiteral(" expected ") +
                                                              QString::number(want)));
        }
        // Dependent controls follow their group when switched on; text
        // shadows never blur.
        const bool shadow = !locked && features_on && kind != ClipKind::Audio;
        QCOMPARE(states.at("drop_shadow_opacity_slider"), shadow);
        // For an unlocked text clip with the feature on, the opacity slider is enabled and the
        // blur slider is not.
        QCOMPARE(states.at("drop_shadow_blur_slider"), shadow && kind != ClipKind::Text);
        // With all the switches on, a dependent control must equal its checkbox in every row,
        // including those where the kind, the lock or the engine disables both.
        QCOMPARE(states.at("perspective_spin_0"), states.at("perspective_checkbox"));
        QCOMPARE(states.at("chroma_similarity_slider"), states.at("chroma_key_checkbox"));
        QCOMPARE(states.at("background_blur_strength_slider"), states.at("background_blur_checkbox"));
        // Every control of the set is decided.
        QCOMPARE(states.size(), INSPECTOR_CONTROL_SET().size());
    }

    void switches_off_disable_dependents() {
        EngineFeatures all{true, true, true, true, true};
        // The clip is unlocked, has audio and has every feature, so the switches, all off by
        // default, are the only reason left for a control to be disabled.
        const auto states = inspector_enable_states(ClipKind::Video, clip_flags(ClipKind::Video, true, false), all, ClipSwitches{});
        for (const char *name : {"perspective_spin_3", "perspective_reset_button", "chroma_key_preset_combo",
                                 "chroma_spill_slider", "background_blur_strength_slider", "drop_shadow_offset_x_spin"})
            QVERIFY2(!states.at(name), name);
        // The checkbox has to stay enabled while its effect is off, or the effect could never be
        // switched on again.
        QVERIFY(states.at("chroma_key_checkbox"));
        // The reset does not depend on the switch, so stored key settings can be cleared while the
        // effect is off.
        QVERIFY(states.at("reset_chroma_key_button"));
    }

    void colour_groups_follow_their_feature() {
        EngineFeatures only_tt;
        only_tt.temperature_tint = true;
        const auto states = inspector_enable_states(ClipKind::Image, clip_flags(ClipKind::Image, false, false), only_tt, {});
        QVERIFY(states.at("color_temperature_slider"));
        QVERIFY(!states.at("color_brightness_slider"));
        // The reset button serves both colour groups, so one available group is enough to enable
        // it.
        QVERIFY(states.at("reset_color_adjustments_button"));
    }

    void shape_controls_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("fill");
        QTest::addColumn<bool>("stroke");
        QTest::addColumn<QString>("expected");  // fill switch, fill colour, stroke switch, stroke colour, width, radius
        // A line has no area to fill, so the fill controls and both switches are disabled. Its
        // stroke colour and width stay enabled even though the stroke switch passed in is off.
        QTest::newRow("line ignores the switches") << "line" << true << false << "nnnyyn";
        QTest::newRow("arrow") << "arrow" << false << false << "nnnyyn";
        QTest::newRow("rectangle, fill only") << "rectangle" << true << false << "yyynnn";
        // The fill is off, so its switch is enabled but its colour is not. The stroke is on, so
        // its colour and width are enabled, and only this type enables the radius.
        QTest::newRow("rounded, stroke only") << "rounded_rectangle" << false << true << "ynyyyy";
        // Both switches stay usable and their dependent controls are off, as for a rectangle with
        // neither fill nor stroke.
        QTest::newRow("unknown type is a rectangle") << "hexagon" << false << false << "ynynnn";
    }
    void shape_controls() {
        QFETCH(QString, type);
        QFETCH(bool, fill);
        QFETCH(bool, stroke);
        QFETCH(QString, expected);
        const auto states = shape_control_states(type, fill, stroke);
        const QStringList names = {"shape_fill_enabled_checkbox", "shape_fill_color_button",
                                   "shape_stroke_enabled_checkbox", "shape_stroke_color_button",
                                   "shape_stroke_width_spin", "shape_corner_radius_spin"};
        for (int i = 0; i < names.size(); ++i) QVERIFY2(states.at(names[i]) == (expected[i] == u'y'), qPrintable(names[i]));
        // The label for dragging the width has to follow its number box; otherwise a disabled
        // value could still look adjustable.
        QCOMPARE(states.at("shape_stroke_width_scrub_label"), states.at("shape_stroke_width_spin"));
    }

    void perspective_section_and_shadow_tooltip() {
        // The four cases together say that the first condition is required and that either of the
        // other two is then enough.
        QVERIFY(perspective_section_visible(true, true, false));
        QVERIFY(perspective_section_visible(true, false, true));
        QVERIFY(!perspective_section_visible(true, false, false));
        QVERIFY(!perspective_section_visible(false, true, true));
        // A text clip gets its own explanation even with the second argument false. For a video
        // clip that argument decides between a tooltip and none.
        QCOMPARE(drop_shadow_blur_tooltip(ClipKind::Text, false), std::optional<QString>(TEXT_SHADOW_BLUR_TOOLTIP));
        QCOMPARE(drop_shadow_blur_tooltip(ClipKind::Video, true), std::optional<QString>(SHADOW_BLUR_TOOLTIP));
        QCOMPARE(drop_shadow_blur_tooltip(ClipKind::Video, false), std::nullopt);
    }

    void labels_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::newRow("positive") << 25 << "+25";
        QTest::newRow("negative") << -30 << "-30";
        // Zero is the neutral position, so it carries neither a plus nor a minus.
        QTest::newRow("zero has no sign") << 0 << "0";
        QTest::newRow("upper end") << 100 << "+100";
    }
    void labels() {
        QFETCH(int, value);
        QFETCH(QString, label);
        QCOMPARE(signed_value_label(value), label);
    }

    void conversions() {
        // 0.125 is exact in binary, so 12.5 is a true tie and goes to the even 12, where rounding
        // halves up would give 13.
        QCOMPARE(unit_to_percent(0.125, 0, 1), 12);  // halves to even
        // Here the even neighbour of 13.5 is the upper one, so the result is 14 by either rule.
        QCOMPARE(unit_to_percent(0.135, 0, 1), 14);
        // The value is limited to the given range first: 3.0 becomes 1.0 and then 100.
        QCOMPARE(unit_to_percent(3.0, -1, 1), 100);
        // NaN passes through ordinary comparisons and has no integer value, so it needs a defined
        // result.
        QCOMPARE(unit_to_percent(std::nan(""), -1, 1), 0);
        QCOMPARE(opacity_label(40), QStringLiteral("40 %"));
        QCOMPARE(value_with_suffix(12, " px"), QStringLiteral("12 px"));
        // Two pixels always stay uncropped: 1920 allows 1918. For a width of 1 the difference
        // would be negative, so the maximum stops at 0.
        QCOMPARE(crop_maximum(1920), 1918);
        QCOMPARE(crop_maximum(1), 0);
        // An index past the end falls back to the last stream, here 1 of 0 and 1, and a negative
        // one to the first.
        QCOMPARE(clamped_stream_index(5, 2), 1);
        QCOMPARE(clamped_stream_index(-1, 2), 0);
        QCOMPARE(selection_name_text("Clip", true), QStringLiteral("🔒 Clip"));
        QCOMPARE(selection_name_text("Clip", false), QStringLiteral("Clip"));
        QCOMPARE(clamp_color_adjustment(std::nan("")), 0.0);
        // The second argument stands in for NaN only. A real number out of range, as in the next
        // line, is limited to 1.0 and does not use it.
        QCOMPARE(clamp_chroma_value(std::nan(""), 0.4), 0.4);
        QCOMPARE(clamp_chroma_value(1.5, 0.4), 1.0);
    }

    void key_colours_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("preset");
        QTest::newRow("upper-case blue") << "#0000FF" << "#0000ff" << "blue";
        QTest::newRow("green") << "#00ff00" << "#00ff00" << "green";
        QTest::newRow("unparsable is green") << "not a colour" << "#00ff00" << "green";
        QTest::newRow("empty is green") << "" << "#00ff00" << "green";
        // Colour names are accepted as well as hex values. Red parses to #ff0000, which is neither
        // of the two preset colours, so the preset is custom.
        QTest::newRow("named colour") << "red" << "#ff0000" << "custom";
    }
    void key_colours() {
        QFETCH(QString, stored);
        QFETCH(QString, colour);
        QFETCH(QString, preset);
        // The preset is looked up from the raw stored text, so it has to normalise that text
        // itself: the upper-case #0000FF must still be found as blue.
        QCOMPARE(normalized_chroma_color(stored), colour);
        QCOMPARE(chroma_preset_for_color(stored), preset);
    }

    void colour_button_style_picks_a_readable_text() {
        QCOMPARE(colour_button_style(QColor("#000000")), QStringLiteral("background:#000000; color:#ffffff;"));
        // Full green is bright enough to need black text, while the black button above needs
        // white. The hex value is written in lower case however it was given.
        QCOMPARE(colour_button_style(QColor("#00FF00")), QStringLiteral("background:#00ff00; color:#000000;"));
    }

    void audio_stream_label() {
        AudioStreamInfo stream;
        stream.ordinal = 1;
        stream.language = "jpn";
        stream.codec = "aac";
        stream.channels = 2;
        // The ordinal counts from zero and the label from one, so ordinal 1 is shown as 2.
        QCOMPARE(audio_stream_display_label(stream), QStringLiteral("音声 2 / jpn / aac / 2ch"));
        // Parts that are not known are left out together with their separator, so a default stream
        // shows only its number.
        QCOMPARE(audio_stream_display_label(AudioStreamInfo{}), QStringLiteral("音声 1"));
    }

    void colour_preview_keeps_groups_without_their_feature() {
        LayerState s = rules_clip_of(ClipKind::Video);
        s.color_brightness = 0.3;
        EngineFeatures only_tt;
        only_tt.temperature_tint = true;
        // The first three values belong to the group whose feature is off and must not be written.
        // The last two are percentages: -40 becomes -0.4 and 20 becomes 0.2.
        apply_color_preview(s, {50, 50, 50, -40, 20}, only_tt);
        // The brightness keeps its earlier 0.3 and is neither set to 0.5 nor cleared, so a project
        // keeps its settings on an engine that cannot show them.
        QCOMPARE(s.color_brightness, 0.3);
        QCOMPARE(s.color_contrast, 0.0);
        QCOMPARE(s.color_temperature, -0.4);
        QCOMPARE(s.color_tint, 0.2);
        // The reset looks only at the available groups.
        s.color_temperature = s.color_tint = 0.0004;
        // 0.0004 is small enough to count as neutral. The brightness of 0.3 is not neutral, but
        // its group is unavailable and so does not count.
        QVERIFY(color_reset_is_noop(s, only_tt));
        QVERIFY(color_reset_is_noop(s, EngineFeatures{}));
        // Only the second flag is on, which makes the group with the brightness available. Its 0.3
        // now gives the reset something to do.
        QVERIFY(!color_reset_is_noop(s, EngineFeatures{false, true, false, false, false}));
    }

    void chroma_and_shadow_previews_and_resets() {
        LayerState s = rules_clip_of(ClipKind::Image);
        QVERIFY(chroma_is_default(s));
        // The three numbers are percentages and are stored as fractions: 55 becomes 0.55, 3
        // becomes 0.03 and 100 becomes 1.0. The colour is stored in normalised lower case.
        apply_chroma_preview(s, {true, "#0000FF", 55, 3, 100});
        QCOMPARE(s.chroma_key_color, QStringLiteral("#0000ff"));
        QCOMPARE(s.chroma_key_similarity, 0.55);
        QVERIFY(!chroma_is_default(s));
        QCOMPARE(chroma_metric_detail(s),
                 QStringLiteral("layer=c1 enabled=1 color=#0000ff similarity=0.550 smoothness=0.030 spill=1.000"));
        apply_chroma_reset(s);
        QVERIFY(chroma_is_default(s));

        apply_drop_shadow_preview(s, {true, 70, 20, -5, 12});
        // Only the opacity is a percentage, 70 giving 0.7. The blur of 20 and the offsets of -5
        // and 12 are stored as they come.
        QCOMPARE(drop_shadow_metric_detail(s),
                 QStringLiteral("layer=c1 enabled=1 opacity=0.700 blur=20.0 offset=-5.0,12.0"));
        apply_drop_shadow_reset(s);
        // Comparing the whole clip with a fresh one shows that the chroma and shadow resets
        // together leave no field behind, including fields not named here.
        QCOMPARE(s, rules_clip_of(ClipKind::Image));

        apply_background_blur_preview(s, true, 130);
        // 130 percent is limited to full strength before it is stored.
        QCOMPARE(s.background_blur_strength, 1.0);
        QCOMPARE(background_blur_metric_detail(s), QStringLiteral("layer=c1 enabled=1 strength=1.000"));
    }

    void section_tables() {
        QStringList keys;
        for (const SectionSpec &spec : INSPECTOR_SECTIONS()) keys << spec.key;
        QCOMPARE(keys.size(), 14);
        // Sorted copies are compared, so the two lists must name the same sections in whatever
        // order. A key found in only one of them would leave a section without a place on the page
        // or a place without a section.
        QStringList sorted_keys = keys, sorted_display = INSPECTOR_DISPLAY_ORDER();
        sorted_keys.sort();
        sorted_display.sort();
        QCOMPARE(sorted_keys, sorted_display);
        QCOMPARE(keys.first(), QStringLiteral("transform"));
        // Crop is shown second, although the section table has the perspective section in that
        // place, so neither list can stand in for the other.
        QCOMPARE(INSPECTOR_DISPLAY_ORDER().at(1), QStringLiteral("crop"));
    }

    // The guard every effect preview runs, in both of its orders: the colour
    // adjustments and chroma key look at the clip first (no clip or a locked
    // one says nothing about the engine), the blur and the shadow ask the
    // engine first (its notice wins over everything else).
    void effect_preview_guard_data() {
        QTest::addColumn<bool>("feature_first");
        QTest::addColumn<bool>("shadow_kinds");
        QTest::addColumn<int>("kind");  // -1: no clip selected
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("feature");
        QTest::addColumn<int>("verdict");
        using V = EffectPreviewVerdict;
        // The kinds travel as integers because the same column also has to hold -1.
        const int video = int(ClipKind::Video), audio = int(ClipKind::Audio), text = int(ClipKind::Text);
        QTest::newRow("colour: allowed") << false << false << video << false << true << int(V::Allowed);
        QTest::newRow("colour: no clip, no engine") << false << false << -1 << false << false << int(V::NoClip);
        QTest::newRow("colour: audio clip") << false << false << audio << false << true << int(V::NoClip);
        QTest::newRow("colour: text takes no frame effect") << false << false << text << false << true << int(V::NoClip);
        // The clip is locked and the feature is missing too, so the verdict shows which test runs
        // first.
        QTest::newRow("colour: locked before engine") << false << false << video << true << false << int(V::TrackLocked);
        QTest::newRow("colour: no engine") << false << false << video << false << false << int(V::FeatureMissing);
        QTest::newRow("blur: allowed") << true << false << video << false << true << int(V::Allowed);
        // The same two faults as in the colour row without a clip, but the other order makes the
        // missing feature the answer.
        QTest::newRow("blur: engine before no clip") << true << false << -1 << false << false << int(V::FeatureMissing);
        QTest::newRow("blur: engine before lock") << true << false << video << true << false << int(V::FeatureMissing);
        QTest::newRow("blur: locked") << true << false << video << true << true << int(V::TrackLocked);
        QTest::newRow("blur: audio clip") << true << false << audio << false << true << int(V::NoClip);
        QTest::newRow("shadow: text has a picture") << true << true << text << false << true << int(V::Allowed);
        // The track is locked as well, so this row also shows that the kind of clip is tested
        // before the lock.
        QTest::newRow("shadow: audio has none") << true << true << audio << true << true << int(V::NoClip);
    }
    void effect_preview_guard() {
        QFETCH(bool, feature_first);
        QFETCH(bool, shadow_kinds);
        QFETCH(int, kind);
        QFETCH(bool, locked);
        QFETCH(bool, feature);
        QFETCH(int, verdict);
        // The first member is the test for suitable kinds. Text passes has_picture but not
        // has_frame_effects, which is why it may have a shadow but no colour adjustment.
        const EffectPreviewGuard guard{shadow_kinds ? has_picture : has_frame_effects, feature, feature_first};
        // For -1 the clip is built only so that there is an object to form the expression with;
        // the call then receives a null pointer.
        const LayerState clip = rules_clip_of(kind < 0 ? ClipKind::Video : ClipKind(kind));
        QCOMPARE(int(effect_preview_verdict(guard, kind < 0 ? nullptr : &clip, locked)), verdict);
    }
};

// No widget is created here, so an application object without a window system is enough and the
// test can run where there is no display.
QTEST_GUILESS_MAIN(TestInspectorRules)
#include "tst_inspector_rules.moc"
