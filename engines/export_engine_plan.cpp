/*
 * Turns the engine audit's results and the current profile and encoder choice into two things: the
 * state of the choice rows, and one engine with one concrete encoder for each queue item. Row
 * state comes from profile_rows_state and encoder_rows_state, which only read availability and
 * report a row to select. Planning starts in configure_export_engine_plan, which resolves the
 * choice once, then runs select_export_engine_for_items on each item's own time range. Errors
 * thrown while choosing are caught there and end up as message box texts. The only shared state is
 * constant tables built on first use, so calls do not depend on earlier ones.
 */
#include "engines/export_engine_plan.h"

#include "engines/capability_audit.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <set>

namespace velmora::engines {

namespace {

QString identity(const QString &text) { return text; }

// An unset translation function is replaced by one that returns the source text, so the code below
// can call the result without testing it.
Translate translator(const Translate &translate) { return translate ? translate : Translate(identity); }

// Fills "{0}", "{1}" of a translated template with untranslated values.
QString fill(const Translate &tr, const QString &template_text, const QStringList &values) {
    // The template is translated before the values go in, because the lookup needs the source text
    // with its placeholders intact. A value that should be translated must be passed in already
    // translated.
    QString out = tr(template_text);
    for (int i = 0; i < values.size(); ++i) out.replace(QStringLiteral("{%1}").arg(i), values.at(i));
    return out;
}

// A supplied check decides alone, even for an empty path. The default check rejects empty paths
// and directories.
bool file_exists(const PlanContext &context, const QString &path) {
    if (context.file_exists) return context.file_exists(path);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString last_component(const QString &text) {
    // Both separators count on every platform, so a Windows path in a project is also cut
    // correctly elsewhere. Empty parts are kept, so last() always has an element: "clips/" gives
    // an empty name, which the callers replace with their fallback.
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    return text.split(separators).last();
}

}  // namespace

// ---------------------------------------------------------------------------
// The plan's copy of the catalogue (kept equal to the export one by a test).

QString PlanProfile::ui_label() const {
    if (key == QLatin1String("standard_mp4")) return QStringLiteral("MP4");
    if (key == QLatin1String("high_quality_mov")) return QStringLiteral("MOV");
    if (key == QLatin1String("lossless_master_mkv")) return QStringLiteral("MKV");
    return label;
}

// Order carries meaning here. The first profile is the fallback of plan_profile, and within a
// profile the first candidate is the default and the earlier ones win when a replacement is
// searched. The table lives until the program ends, so references into it stay valid.
const std::vector<PlanProfile> &plan_profiles() {
    static const std::vector<PlanProfile> profiles{
        {"standard_mp4", "標準 MP4", ".mp4", {"auto_h264", "h264_nvenc", "h264_qsv", "h264_amf", "h264_mf", "libopenh264"}, "lgpl"},
        {"high_quality_mov", "高品質 MOV", ".mov", {"prores_lt", "prores_422", "prores_hq"}, "lgpl"},
        {"lossless_master_mkv", "可逆マスター MKV", ".mkv", {"ffv1"}, "lgpl"},
        {"cpu_h264_mp4_gpl", "CPU H.264 MP4（GPL）", ".mp4", {"libx264"}, "gpl"},
        {"cpu_hevc_mp4_gpl", "CPU HEVC MP4（GPL）", ".mp4", {"libx265"}, "gpl"}};
    return profiles;
}

// The key identifies a choice, not the codec: the three ProRes choices share prores_ks, so one
// passed test makes all three available. The first entry's codec "auto" is no encoder name and has
// to be handled before any lookup among tested encoders.
const std::vector<PlanEncoderChoice> &plan_encoder_choices() {
    static const std::vector<PlanEncoderChoice> choices{
        {"auto_h264", "自動（推奨）", "auto", "lgpl"},
        {"h264_nvenc", "NVIDIA / NVENC", "h264_nvenc", "lgpl"},
        {"h264_qsv", "Intel / QSV", "h264_qsv", "lgpl"},
        {"h264_amf", "AMD / AMF", "h264_amf", "lgpl"},
        {"h264_mf", "Windows / Media Foundation", "h264_mf", "lgpl"},
        {"libopenh264", "CPU / OpenH264", "libopenh264", "lgpl"},
        {"libx264", "CPU / libx264（H.264・GPL）", "libx264", "gpl"},
        {"libx265", "CPU / libx265（HEVC・GPL）", "libx265", "gpl"},
        {"prores_lt", "ProRes 422 LT", "prores_ks", "lgpl"},
        {"prores_422", "ProRes 422", "prores_ks", "lgpl"},
        {"prores_hq", "ProRes 422 HQ", "prores_ks", "lgpl"},
        {"ffv1", "FFV1（可逆）", "ffv1", "lgpl"}};
    return choices;
}

const PlanProfile &plan_profile(const QString &value) {
    const QString text = value.trimmed();
    for (const PlanProfile &profile : plan_profiles())
        if (profile.key == text || profile.label == text) return profile;
    // Reached for empty, unknown or differently cased text too, so callers get a profile without
    // any sign that the value was not recognised.
    return plan_profiles().front();
}

std::optional<PlanEncoderChoice> plan_encoder_choice(const QString &value) {
    const QString text = value.trimmed();
    for (const PlanEncoderChoice &choice : plan_encoder_choices())
        if (choice.key == text || choice.label == text) return choice;
    return std::nullopt;
}

PlanEncoderChoice default_plan_encoder_choice(const PlanProfile &profile) {
    // With an empty candidate list value(0) gives an empty string, which matches no choice, so the
    // result is then the first table entry, "auto_h264".
    return plan_encoder_choice(profile.video_encoder_candidates.value(0)).value_or(plan_encoder_choices().front());
}

QString plan_output_filename(const QString &value, const PlanProfile &profile, const QString &fallback_stem) {
    QString name = last_component(value.trimmed());
    // These two name directories, not files, so they count as no name at all.
    if (name == QLatin1String(".") || name == QLatin1String("..")) name.clear();
    if (name.isEmpty()) name = fallback_stem;
    // Only the last extension is dropped, and a leading dot does not start one. For the MP4
    // profile "C:\out\clip.final.mov" becomes "clip.final.mp4", and ".take" becomes ".take.mp4".
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    QString stem = dot > 0 ? name.left(dot) : name;
    if (stem.isEmpty()) stem = fallback_stem;
    return stem + profile.extension;
}

QString plan_queue_filename(const QString &value, int position, const PlanProfile &profile) {
    // Windows reserves these device names in any letter case and also with an extension, so the
    // test below runs on the stem, not on the whole name.
    static const QRegularExpression reserved(QStringLiteral("^(con|prn|aux|nul|com[1-9]|lpt[1-9])$"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression forbidden(QStringLiteral("[<>:\"/\\\\|?*]"));
    // The position is padded to two digits but not cut: 3 gives "output_03" and 120 gives
    // "output_120".
    const QString fallback = QStringLiteral("output_%1").arg(position, 2, 10, QLatin1Char('0'));
    QString name = last_component(value.trimmed());
    // The first dot is used here, unlike in plan_output_filename, because "con.tar.gz" is reserved
    // as well; cutting at the last dot would leave "con.tar" and miss it.
    const int dot = int(name.indexOf(QLatin1Char('.')));
    const QString stem = dot > 0 ? name.left(dot) : name;
    // An unusable name is replaced whole instead of being repaired: "a?b.mov" at position 3 in an
    // MP4 profile becomes "output_03.mp4". The stem is trimmed so that "con .mp4" is caught too.
    if (name.isEmpty() || forbidden.match(name).hasMatch() || name == QLatin1String(".") || name == QLatin1String("..") ||
        reserved.match(stem.trimmed()).hasMatch() || name.endsWith(QLatin1Char(' ')) || name.endsWith(QLatin1Char('.')))
        name = fallback + profile.extension;
    return plan_output_filename(name, profile, fallback);
}

// ---------------------------------------------------------------------------
// Choices.

QString profile_required_encoder(const QString &profile_key) {
    if (profile_key == QLatin1String("high_quality_mov")) return QStringLiteral("prores_ks");
    if (profile_key == QLatin1String("lossless_master_mkv")) return QStringLiteral("ffv1");
    if (profile_key == QLatin1String("cpu_h264_mp4_gpl")) return QStringLiteral("libx264");
    if (profile_key == QLatin1String("cpu_hevc_mp4_gpl")) return QStringLiteral("libx265");
    // Empty means that no single encoder is required. Unknown keys end here as well, and
    // profile_is_available then judges them like the standard MP4.
    return {};
}

// One passed encoder is enough and the order does not matter here. The libx264 exception has to
// match the candidate list in select_export_engine_for_items; otherwise the automatic choice would
// be offered and then fail in planning, or the reverse.
bool automatic_h264_available(const EncoderAvailability &availability) {
    for (const QString &name : LGPL_H264_ENCODER_PRIORITY)
        if (availability.available_encoders.contains(name)) return true;
    // One system build in both slots: its CPU H.264 encoder is the H.264
    // encoder that build really offers.
    return availability.shared_system_build && availability.available_encoders.contains(QStringLiteral("libx264"));
}

bool profile_is_available(const PlanProfile &profile, const EncoderAvailability &availability) {
    const QString required = profile_required_encoder(profile.key);
    if (!required.isEmpty()) return availability.available_encoders.contains(required);
    return automatic_h264_available(availability);
}

QString profile_note(const QString &profile_key) {
    static const std::map<QString, QString> notes{
        {"standard_mp4", "H.264＋AAC。Web配布向けの標準形式です。"},
        {"high_quality_mov", "ProRes 422＋24-bit PCM。編集受け渡し用の大容量形式です。"},
        {"lossless_master_mkv", "FFV1＋FLAC。可逆マスター用で、非常に大きな空き容量が必要です。"},
        {"cpu_h264_mp4_gpl", "libx264＋AAC。検証済みGPL版機能拡張が必要です。"},
        {"cpu_hevc_mp4_gpl", "libx265＋AAC。検証済みGPL版機能拡張が必要です。"}};
    // Looked up with find because the map is constant and an unknown key must give an empty note,
    // not a new entry.
    const auto it = notes.find(profile_key);
    return it == notes.end() ? QString() : it->second;
}

ChoiceRowsState profile_rows_state(const QStringList &row_keys, const QString &current_key, const QString &retained_key,
                                   const EncoderAvailability &availability, bool audit_pending) {
    ChoiceRowsState state;
    const QString current = current_key.isEmpty() ? PLAN_STANDARD_MP4 : current_key;
    for (const QString &row_key : row_keys) {
        // An unknown row key resolves to the standard MP4 profile, so each input row gives exactly
        // one output row, in the same order, carrying the resolved key.
        const PlanProfile &profile = plan_profile(row_key);
        const bool available = profile_is_available(profile, availability);
        // Being the retained key is not enough: the profile must also be the current one. Once the
        // user moves to another profile, an unavailable retained row is hidden like the others.
        const bool retained = profile.key == retained_key && profile.key == current;
        // The standard MP4 row stays visible even when it cannot run, though disabled, so the list
        // is not left empty and the fallback selection below has a row to land on.
        const bool hidden = profile.key != PLAN_STANDARD_MP4 && !available && !retained;
        state.rows.push_back({profile.key, available, hidden});
    }
    const PlanProfile &current_profile = plan_profile(current);
    // While the audit is pending, an unavailable profile may only lack its results, so the
    // selection is left alone until they are in.
    if (!profile_is_available(current_profile, availability) && current_profile.key != retained_key && !audit_pending)
        state.select_key = PLAN_STANDARD_MP4;
    return state;
}

ChoiceRowsState encoder_rows_state(const PlanProfile &profile, const QStringList &row_keys, const QString &current,
                                   const QString &retained_key, const EncoderAvailability &availability) {
    // Two separate conditions: "allowed" asks whether the profile lists the choice, "available"
    // whether its encoder passed. A choice can be run only when both hold.
    const auto allowed = [&](const PlanEncoderChoice &choice) { return profile.video_encoder_candidates.contains(choice.key); };
    const auto available = [&](const PlanEncoderChoice &choice) {
        if (choice.key == QLatin1String("auto_h264")) return automatic_h264_available(availability);
        return availability.available_encoders.contains(choice.codec);
    };
    ChoiceRowsState state;
    const std::optional<PlanEncoderChoice> chosen = plan_encoder_choice(current);
    // A project's saved choice stays selected (and visible) even when it
    // cannot run here, so that its settings are never silently rewritten.
    const bool kept = chosen && chosen->key == retained_key && allowed(*chosen) && !available(*chosen);
    QString current_key = chosen ? chosen->key : QString();
    if (!chosen || !allowed(*chosen) || (!available(*chosen) && !kept)) {
        // The first candidate stands when none is available, so the list still selects a choice of
        // this profile although its row is disabled.
        QString replacement = profile.video_encoder_candidates.value(0);
        // Candidate order decides. Switching from "prores_hq" to the standard MP4 profile selects
        // "auto_h264" if any usable H.264 encoder passed, because it is listed first.
        for (const QString &candidate : profile.video_encoder_candidates) {
            const auto choice = plan_encoder_choice(candidate);
            if (choice && available(*choice)) {
                replacement = candidate;
                break;
            }
        }
        current_key = replacement;
        state.select_key = replacement;
    }
    for (const QString &row_key : row_keys) {
        const auto choice = plan_encoder_choice(row_key);
        // Unknown rows are left out, so the result can be shorter than row_keys; match rows by
        // key, not by index.
        if (!choice) continue;
        const bool enabled = allowed(*choice) && available(*choice);
        // Compared with the key after any replacement above, so a retained choice that was just
        // replaced no longer keeps its row visible.
        const bool retained_current = choice->key == retained_key && choice->key == current_key;
        // Unavailable LGPL choices of the profile stay visible but disabled, while unavailable GPL
        // choices disappear unless retained and current. A saved libx264 that cannot run here is
        // therefore shown, disabled, in its GPL profile.
        const bool hidden = !allowed(*choice) ||
                            (choice->license_requirement == QLatin1String("gpl") && !enabled && !retained_current);
        state.rows.push_back({choice->key, enabled, hidden});
    }
    return state;
}

// ---------------------------------------------------------------------------
// Filters and engines.

QStringList export_required_filters(const std::vector<GatedClip> &clips, const std::vector<TimeRange> &ranges) {
    // The set removes duplicates and gives a sorted list, so the result does not depend on clip
    // order.
    std::set<QString> names;
    for (const GatedClip &clip : clips) {
        // Clips without a state, with their picture switched off, or outside the ranges need no
        // filter, so they cannot force an engine on the export.
        if (!clip.state || !clip.visual_enabled || !clip_in_ranges(*clip.state, ranges)) continue;
        const LayerState &s = *clip.state;
        names.insert({QStringLiteral("colorchannelmixer"), QStringLiteral("setparams")});
        const bool moving = s.kind == ClipKind::Base || s.kind == ClipKind::Video;
        if (moving) names.insert(QStringLiteral("tpad"));
        if (moving || s.kind == ClipKind::Image) {
            // Values within 0.0005 of zero count as neutral, so rounding residue does not demand a
            // filter. An image with brightness 0.1 and nothing else needs colorchannelmixer,
            // lutyuv and setparams.
            if (std::abs(s.color_brightness) > 0.0005 || std::abs(s.color_contrast) > 0.0005 ||
                std::abs(s.color_saturation) > 0.0005)
                names.insert(QStringLiteral("lutyuv"));
            if (s.background_blur_enabled) names.insert(QStringLiteral("gblur"));
        }
        // A second, independent reason for gblur: it also applies to kinds that have no background
        // blur, but not to text, and not when the shadow's blur is 0.01 or less.
        if (s.kind != ClipKind::Text && s.drop_shadow_enabled && s.drop_shadow_blur > 0.01)
            names.insert(QStringLiteral("gblur"));
        if (s.perspective_enabled) names.insert(QStringLiteral("perspective"));
    }
    return QStringList(names.begin(), names.end());
}

QString requested_export_encoder_key(const PlanProfile &profile, const PlanEncoderChoice &choice,
                                     const EncoderAvailability &availability, const Translate &translate) {
    const Translate tr = translator(translate);
    // The profile is checked before the tests, so a choice that does not belong to it is reported
    // as such even if its encoder passed.
    if (!profile.video_encoder_candidates.contains(choice.key))
        throw RuntimeError(fill(tr, QStringLiteral("{0}ではエンコーダー「{1}」を使用できません。"),
                                {tr(profile.ui_label()), tr(choice.label)}));
    // Left unresolved because the encoder depends on the engine, and the engine on the filters
    // each item needs. No availability is checked here; if nothing fits,
    // select_export_engine_for_items reports it for the item.
    if (choice.key == QLatin1String("auto_h264")) return QStringLiteral("auto");
    if (!availability.available_encoders.contains(choice.codec))
        throw RuntimeError(fill(tr, QStringLiteral("選択したエンコーダー {0} は実処理試験に合格していません。"), {choice.codec}));
    return choice.codec;
}

namespace {

// Why the tests of the missing engine or components did not pass.
QStringList missing_check_details(const DualFFmpegAudit &audit, EngineKind kind, const QStringList &names,
                                  const Translate &tr) {
    QStringList details;
    // Empty texts and repeats are dropped, so an empty result means there is no recorded reason to
    // show.
    const auto add = [&](const QString &text) {
        if (!text.isEmpty() && !details.contains(text)) details << text;
    };
    const std::shared_ptr<EngineAudit> engine = audit.engine(kind);
    if (!engine) return details;
    if (!engine->available) add(check_failure_text(tr(BASIC_RUN_LABEL_TEXT), engine->basic_smoke, tr));
    for (const QString &name : names) {
        // The names may be filters or encoders, so both result maps are searched. A name without a
        // recorded test adds nothing.
        for (const auto *tests : {&engine->filter_tests, &engine->encoder_tests}) {
            const auto it = tests->find(name);
            if (it != tests->end()) add(check_failure_text(name, it->second, tr));
        }
    }
    return details;
}

}  // namespace

EngineChoice select_export_engine_for_items(const PlanContext &context, const std::vector<GatedClip> &clips,
                                            const std::vector<TimeRange> &ranges, const QString &requested_encoder) {
    const Translate tr = translator(context.translate);
    EngineChoice choice;
    // Filled before anything can fail, because configure_export_engine_plan uses the restricted
    // features of failed items to choose and word its message.
    choice.uses = restricted_feature_uses(clips, ranges);
    const QStringList filters = export_required_filters(clips, ranges);
    // Clears the selection and encoder, so a failed choice never carries half a result, but keeps
    // the uses and any check details set before the call.
    const auto fail = [&](const QString &error) {
        choice.selection.reset();
        choice.error = error;
        choice.encoder.clear();
        return choice;
    };
    // Tested before the audit pointer, which is also null while the audit is pending; the other
    // order would report a failure instead of asking the user to wait.
    if (context.audit_pending)
        return fail(tr(QStringLiteral("FFmpegの機能を実機確認中です。完了後にもう一度書き出してください。")));
    if (!context.audit)
        return fail(context.audit_error.isEmpty() ? tr(QStringLiteral("FFmpegの能力情報を取得できませんでした。"))
                                                  : context.audit_error);
    const DualFFmpegAudit &audit = *context.audit;
    QString encoder = requested_encoder.trimmed().toLower();
    try {
        if (encoder == QLatin1String("auto")) {
            // The automatic choice takes two steps. The filters alone pick an engine first, since
            // that engine decides which encoders can be tried; the final selection below then has
            // to satisfy the filters and the encoder found.
            const EngineSelection filter_engine = select_export_engine(audit, filters);
            QStringList candidates = LGPL_H264_ENCODER_PRIORITY;
            // libx264 comes last and only for the GPL engine or one shared system build. If no
            // encoder of the priority list passed there but libx264 did, "auto" becomes "libx264".
            if (filter_engine.kind == EngineKind::GPL || shares_one_system_build(audit))
                candidates << QStringLiteral("libx264");
            encoder.clear();
            for (const QString &candidate : candidates)
                if (filter_engine.engine && filter_engine.engine->encoder_available(candidate)) {
                    encoder = candidate;
                    break;
                }
            if (encoder.isEmpty()) {
                choice.check_details = missing_check_details(audit, filter_engine.kind, candidates, tr);
                return fail(tr(QStringLiteral("選択されたFFmpegエンジンで実機利用できるH.264エンコーダーがありません。")));
            }
        }
        // For an explicitly requested encoder this is the only selection, and it covers filters
        // and encoder together so that one engine has to provide both.
        choice.selection = select_export_engine(audit, filters, encoder);
    } catch (const EngineUnavailableError &e) {
        // This error names the engine kind and the missing capabilities, which is what is needed
        // to look up why their tests did not pass.
        choice.check_details = missing_check_details(audit, e.required_kind, e.missing_capabilities, tr);
        return fail(e.message());
    } catch (const Error &e) {
        return fail(e.message());
    }
    // The audit describes an earlier moment, so both programs are checked again now. An engine
    // with ffmpeg but no ffprobe is refused as well.
    if (!file_exists(context, choice.selection->ffmpeg_path()) || !file_exists(context, choice.selection->ffprobe_path()))
        return fail(tr(QStringLiteral("選択されたFFmpegエンジンの実行ファイルを確認できません。")));
    choice.encoder = encoder;
    return choice;
}

PlanOutcome configure_export_engine_plan(const PlanContext &context, const std::vector<GatedClip> &clips,
                                         const std::vector<PlanItem> &items, const PlanProfile &profile,
                                         const PlanEncoderChoice &choice, const EncoderAvailability &availability) {
    const Translate tr = translator(context.translate);
    PlanOutcome outcome;
    QString requested;
    try {
        // Resolved once for the whole batch. If the choice itself is not usable, no item is looked
        // at and the outcome holds only the explanation.
        requested = requested_export_encoder_key(profile, choice, availability, tr);
    } catch (const Error &e) {
        outcome.error = e.message();
        if (profile.license_requirement == QLatin1String("gpl") || choice.license_requirement == QLatin1String("gpl")) {
            outcome.message = PlanMessage{
                tr(QStringLiteral("GPL版機能拡張が必要です")),
                fill(tr,
                     QStringLiteral("{0}による書き出しには、検証済みGPL版機能拡張が必要です。\n\nインストーラーから機能拡張を追加するか、別のエンコーダーを選択してください。\n\n詳細: {1}"),
                     {tr(profile.ui_label()), tr(e.message())}),
                {}, {}};
        } else {
            outcome.message = PlanMessage{tr(QStringLiteral("書き出しエンジン")), e.message(), {}, {}};
        }
        // A chosen encoder that did not pass: why its test did not.
        if (context.audit && choice.codec != QLatin1String("auto")) {
            // The codec decides which engine's test results explain the failure. The message was
            // set in both branches above, so it can be dereferenced here.
            const EngineKind kind = GPL_ONLY_ENCODERS.count(choice.codec) ? EngineKind::GPL : EngineKind::LGPL;
            outcome.message->informative =
                missing_check_details(*context.audit, kind, {choice.codec}, tr).join(QLatin1Char('\n'));
        }
        return outcome;
    }

    struct Failure {
        PlanItem item;
        std::vector<RestrictedFeatureUse> uses;
        QString error;
        QStringList check_details;
    };
    std::vector<Failure> failures;
    // All items are tried even after one fails, so the message can list every problem at once.
    // Each item is judged on its own range, and items of one batch may therefore get different
    // engines.
    for (const PlanItem &item : items) {
        const std::vector<TimeRange> ranges = export_ranges({{item.start_ms, item.end_ms}});
        EngineChoice picked = select_export_engine_for_items(context, clips, ranges, requested);
        // The choice key is stored beside the encoder because the encoder alone is ambiguous:
        // prores_ks does not tell LT from HQ.
        if (picked.selection && picked.error.isEmpty())
            outcome.plan[item.queue_id] = PlannedItem{*picked.selection, picked.encoder, choice.key, profile.key};
        else
            failures.push_back({item, picked.uses, picked.error, picked.check_details});
    }
    // An empty item list also ends here, as a success with an empty plan.
    if (failures.empty()) {
        outcome.ok = true;
        return outcome;
    }
    // Items that did succeed are discarded too, which keeps the rule that a batch is planned
    // completely or not at all.
    outcome.plan.clear();
    outcome.error = failures.front().error;

    std::vector<RestrictedFeatureUse> uses;
    for (const Failure &failure : failures) uses.insert(uses.end(), failure.uses.begin(), failure.uses.end());
    const bool gpl_encoder = requested == QLatin1String("libx264") || requested == QLatin1String("libx265");
    PlanMessage message;
    // Only failed items contribute uses, so the GPL message appears when one of them uses a
    // restricted feature or the requested encoder is libx264 or libx265. A request of "auto" alone
    // does not lead to it.
    if (!uses.empty() || gpl_encoder) {
        // Labels are collected after translation, so each shown text appears once, however many
        // items use the feature.
        std::set<QString> labels;
        for (const RestrictedFeatureUse &use : uses) labels.insert(tr(use.label));
        QStringList lines;
        for (const QString &label : labels) lines << QStringLiteral("• ") + label;
        if (gpl_encoder) lines << QStringLiteral("• ") + tr(QStringLiteral("CPU H.264／HEVCエンコード"));
        message.title = tr(QStringLiteral("GPL版機能拡張が必要です"));
        message.text = tr(QStringLiteral("この書き出しにはGPL版機能拡張が必要です。"));
        message.informative = tr(QStringLiteral("使用中の機能:\n")) + lines.join(QLatin1Char('\n')) +
                              tr(QStringLiteral("\n\nインストーラーから機能拡張を追加するか、書き出しをキャンセルしてください。"));
    } else {
        message.title = tr(QStringLiteral("書き出しエンジンを使用できません"));
        message.text = tr(QStringLiteral("書き出しに使用できるFFmpegエンジンがありません。"));
    }
    QStringList details;
    QStringList checks;
    for (const Failure &failure : failures) {
        QString line = failure.item.filename + QStringLiteral(": ") + tr(failure.error);
        if (!failure.uses.empty()) line += QLatin1Char('\n') + restricted_use_detail(failure.uses, tr);
        for (const QString &check : failure.check_details) {
            line += QLatin1Char('\n') + check;
            // The details repeat a check under each item it affects, while this list keeps it
            // once: two items failing the same test give two detail entries but one line in the
            // box.
            if (!checks.contains(check)) checks << check;
        }
        details << line;
    }
    message.detailed = details.join(QLatin1Char('\n'));
    // Why a test did not pass is shown with the box itself: a check that
    // could not finish is not the same as a missing feature.
    if (!checks.isEmpty())
        message.informative =
            message.informative.isEmpty() ? checks.join(QLatin1Char('\n'))
                                          : message.informative + QStringLiteral("\n\n") + checks.join(QLatin1Char('\n'));
    outcome.message = message;
    return outcome;
}

QString selection_kind_label(const EngineSelection *selection) {
    if (!selection) return QStringLiteral("LGPL");
    const QString kind = engine_kind_text(selection->kind).toLower();
    // "lgpl" itself contains "gpl", so the first test alone would label an LGPL engine as GPL.
    return kind.contains(QLatin1String("gpl")) && !kind.contains(QLatin1String("lgpl")) ? QStringLiteral("GPL")
                                                                                         : QStringLiteral("LGPL");
}

std::optional<QString> selection_binary(const EngineSelection &selection, const QString &name) {
    // Any name other than "ffprobe" means ffmpeg. The file system is asked directly here; the
    // check a PlanContext may supply has no part in it.
    const QString path = name == QLatin1String("ffprobe") ? selection.ffprobe_path() : selection.ffmpeg_path();
    if (path.isEmpty() || !QFileInfo(path).isFile()) return std::nullopt;
    return path;
}

QString active_export_binary(const EngineSelection &selection, const QString &name) {
    // The path is tested again at the time of use. If the file has gone, the error stops the
    // export instead of moving it to another engine, which might lack the filters or encoder the
    // plan relied on.
    if (const auto path = selection_binary(selection, name)) return *path;
    const QString file = name == QLatin1String("ffprobe") ? QStringLiteral("ffprobe.exe") : QStringLiteral("ffmpeg.exe");
    throw RuntimeError(QStringLiteral("選択済みの") + selection_kind_label(&selection) + QStringLiteral("版 ") + file +
                       QStringLiteral(" が見つかりません。書き出しを中止しました。FFmpeg構成を修復してから再実行してください。"));
}

}  // namespace velmora::engines
