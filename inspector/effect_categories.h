#pragma once
// The effect categories that an effects payload groups a clip's settings by,
// with their JSON keys, their labels and the three fixed orders the copy,
// the payload writer and the preset apply walk them in.
//
// Kept apart and free of heavy includes because the clipboard, the effect
// presets and the preset bundle check all need the same closed list.  Keys
// are converted to and from the enum only where JSON is read or written; a
// key outside the list is not a category (the readers carry it along as
// plain text and it applies to nothing).  Labels are Japanese source texts,
// translated only when shown.

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace velmora::inspector {

enum class EffectCategory {
    Transform,
    Crop,
    Perspective,
    Shape,
    Visual,
    Audio,
    Color,
    Chroma,
    Blur,
    Shadow,
    Deinterlace,
};

inline constexpr std::size_t EFFECT_CATEGORY_COUNT = 11;

// The clipboard type of an effects payload and the payload's own tag.
inline const QString EFFECTS_CLIPBOARD_MIME_TYPE = QStringLiteral("application/x-velmora-effects+json");
inline const QString EFFECTS_PAYLOAD_FORMAT = QStringLiteral("velmora_effects");
// The version every payload the program writes carries; the flat layout
// read back from older clipboards is given version 2.
inline constexpr int EFFECTS_PAYLOAD_VERSION = 3;
inline constexpr int EFFECTS_FLAT_PAYLOAD_VERSION = 2;

// The request key that stands for every category at once; no payload ever
// has it as a member.
inline const QString EFFECT_CATEGORY_ALL_KEY = QStringLiteral("all");
inline const QString EFFECT_CATEGORY_ALL_LABEL = QStringLiteral("すべて");

// Which categories a clip offers, in the order the copy submenu and the copy
// message list them.
inline constexpr std::array<EffectCategory, EFFECT_CATEGORY_COUNT> EFFECT_AVAILABILITY_ORDER{
    EffectCategory::Transform, EffectCategory::Visual,      EffectCategory::Shadow, EffectCategory::Crop,
    EffectCategory::Perspective, EffectCategory::Shape,     EffectCategory::Color,  EffectCategory::Chroma,
    EffectCategory::Blur,      EffectCategory::Deinterlace, EffectCategory::Audio,
};
// The members of "categories" in every payload the program writes; also the
// order the appliers run in on one clip.
inline constexpr std::array<EffectCategory, EFFECT_CATEGORY_COUNT> EFFECT_WRITER_ORDER{
    EffectCategory::Transform, EffectCategory::Crop,   EffectCategory::Perspective, EffectCategory::Shape,
    EffectCategory::Visual,    EffectCategory::Color,  EffectCategory::Chroma,      EffectCategory::Blur,
    EffectCategory::Shadow,    EffectCategory::Deinterlace, EffectCategory::Audio,
};
// The categories a preset applies and the order of the per-category counts.
inline constexpr std::array<EffectCategory, EFFECT_CATEGORY_COUNT> EFFECT_PRESET_ORDER{
    EffectCategory::Transform, EffectCategory::Crop,  EffectCategory::Perspective, EffectCategory::Shape,
    EffectCategory::Visual,    EffectCategory::Audio, EffectCategory::Color,       EffectCategory::Chroma,
    EffectCategory::Blur,      EffectCategory::Shadow, EffectCategory::Deinterlace,
};

// The JSON key of a category ("transform", "crop", ...).
inline QString effect_category_key(EffectCategory category) {
    switch (category) {
    case EffectCategory::Transform: return QStringLiteral("transform");
    case EffectCategory::Crop: return QStringLiteral("crop");
    case EffectCategory::Perspective: return QStringLiteral("perspective");
    case EffectCategory::Shape: return QStringLiteral("shape");
    case EffectCategory::Visual: return QStringLiteral("visual");
    case EffectCategory::Audio: return QStringLiteral("audio");
    case EffectCategory::Color: return QStringLiteral("color");
    case EffectCategory::Chroma: return QStringLiteral("chroma");
    case EffectCategory::Blur: return QStringLiteral("blur");
    case EffectCategory::Shadow: return QStringLiteral("shadow");
    case EffectCategory::Deinterlace: return QStringLiteral("deinterlace");
    }
    return {};
}

// The category of an exact key; none for "all" and for any other text.
inline std::optional<EffectCategory> effect_category_from_key(QStringView key) {
    for (EffectCategory category : EFFECT_WRITER_ORDER) {
        if (key == effect_category_key(category)) return category;
    }
    return std::nullopt;
}

// The category's Japanese label (untranslated).
inline QString effect_category_source_label(EffectCategory category) {
    switch (category) {
    case EffectCategory::Transform: return QStringLiteral("基本変形（位置・サイズ・回転・反転・アンカー）");
    case EffectCategory::Crop: return QStringLiteral("クロップ");
    case EffectCategory::Perspective: return QStringLiteral("4点変形");
    case EffectCategory::Shape: return QStringLiteral("図形スタイル");
    case EffectCategory::Visual: return QStringLiteral("不透明度・映像フェード");
    case EffectCategory::Audio: return QStringLiteral("音量・音声フェード");
    case EffectCategory::Color: return QStringLiteral("カラー調整");
    case EffectCategory::Chroma: return QStringLiteral("クロマキー");
    case EffectCategory::Blur: return QStringLiteral("背景ぼかし");
    case EffectCategory::Shadow: return QStringLiteral("ドロップシャドウ");
    case EffectCategory::Deinterlace: return QStringLiteral("インターレース解除");
    }
    return {};
}

// The Japanese label of any key: a category's label, "すべて" for "all",
// and the key itself for anything else.
inline QString effect_category_source_label_of_key(const QString &key) {
    if (key == EFFECT_CATEGORY_ALL_KEY) return EFFECT_CATEGORY_ALL_LABEL;
    const auto category = effect_category_from_key(key);
    return category ? effect_category_source_label(*category) : key;
}

}  // namespace velmora::inspector
