// Localised pictures and sounds: each swaps one widget's value for the entry of
// the current language, else its default (the widget's value when first
// activated, unless one was set).
//
//   I18NImage        a Picture on the same object; then resizes by `_sizeMode`
//   I18NSprite       a SpriteRenderer on the same object
//   I18NAudioSource  an AudioSource on the same object
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/picture.h"
#include "framework/i18n/i18n_follower.h"
#include "framework/i18n/i18n_records.h"

namespace VornUtils::I18n {

enum class SIZE_MODE : int { NONE = 0, NATIVE_SIZE = 1, KEEP_HEIGHT = 2, KEEP_WIDTH = 3 };

class I18NImage : public I18NFollower {
public:
    std::string typeName() const override { return "I18NImage"; }
    std::vector<I18NSprites> _images;
    eng::ui::SpritePtr _defaultImage;
    SIZE_MODE _sizeMode = SIZE_MODE::NONE;

protected:
    bool FindWidget() override;
    void Apply(LanguageCode lang) override;

private:
    eng::Ref<eng::ui::Picture> picture_;
};

// A sheet sprite as the 3D renderer's frame.
eng::SpriteFrame FrameOf(const eng::ui::SpritePtr& sprite);

class I18NSprite : public I18NFollower {
public:
    std::string typeName() const override { return "I18NSprite"; }
    std::vector<I18NSprites> _sprites;
    eng::ui::SpritePtr _defaultSprite;

protected:
    bool FindWidget() override;
    void Apply(LanguageCode lang) override;

private:
    eng::Ref<eng::SpriteRenderer> renderer_;
    eng::SpriteFrame defaultFrame_;
};

class I18NAudioSource : public I18NFollower {
public:
    std::string typeName() const override { return "I18NAudioSource"; }
    std::vector<I18NSounds> _clips;
    eng::ClipPtr _defaultClip;

protected:
    bool FindWidget() override;
    void Apply(LanguageCode lang) override;

private:
    eng::Ref<eng::AudioSource> source_;
};

}  // namespace VornUtils::I18n
