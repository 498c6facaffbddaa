/*
 * Swaps the picture, sprite or audio clip of a widget when the language changes. FindWidget keeps
 * a reference to the widget and takes its present value as the default if none was set; Apply then
 * sets the first entry for the language, or that default. Pictures can also resize their node, as
 * _sizeMode says.
 */
#include "framework/i18n/i18n_media.h"

#include "engine/base/log.h"
#include "engine/scene/gameobject.h"
#include "engine/ui/rect_node.h"

namespace VornUtils::I18n {

namespace {

void WidgetMissing(const eng::Component& c, const char* widget) {
    eng::log::warnf(c.typeName(), "{}: {} component was not found!", c.gameObject()->name(), widget);
}

}  // namespace

bool I18NImage::FindWidget() {
    picture_ = gameObject()->getComponent<eng::ui::Picture>();
    if (!picture_) {
        WidgetMissing(*this, "Picture");
        return false;
    }
    if (!_defaultImage) _defaultImage = picture_->sprite();
    return true;
}

void I18NImage::Apply(LanguageCode lang) {
    eng::ui::Picture* pic = picture_.get();
    // With no entries at all the picture is left as it is, and the default is not applied either.
    if (!pic || _images.empty()) return;
    const I18NSprites* e = FirstFor(_images, &I18NSprites::language, lang);
    eng::ui::SpritePtr sprite = e ? e->image : _defaultImage;
    pic->setSprite(sprite);
    eng::ui::RectNode* node = gameObject()->getComponent<eng::ui::RectNode>();
    if (!sprite || !node || _sizeMode == SIZE_MODE::NONE) return;
    const eng::Vec2 own = sprite->size();
    // Taken before setNativeSize, because the KEEP modes work from the earlier size.
    const eng::Vec2 before = node->size();
    // With a node of 200 by 100 and a sprite of 300 by 50, KEEP_HEIGHT gives 600 by 100 and
    // KEEP_WIDTH 200 by about 33. The tests for a side above zero prevent a division by zero.
    switch (_sizeMode) {
        case SIZE_MODE::NATIVE_SIZE: pic->setNativeSize(); break;
        case SIZE_MODE::KEEP_HEIGHT:
            pic->setNativeSize();
            if (own.y > 0) node->setSize({before.y * own.x / own.y, before.y});
            break;
        case SIZE_MODE::KEEP_WIDTH:
            pic->setNativeSize();
            if (own.x > 0) node->setSize({before.x, before.x * own.y / own.x});
            break;
        case SIZE_MODE::NONE: break;
    }
}

eng::SpriteFrame FrameOf(const eng::ui::SpritePtr& sprite) {
    eng::SpriteFrame f;
    // A null sprite gives a default-constructed frame.
    if (!sprite) return f;
    f.texture = sprite->texture;
    f.x = sprite->pixels.x;
    f.y = sprite->pixels.y;
    f.width = sprite->pixels.width;
    f.height = sprite->pixels.height;
    f.pixelsPerUnit = 100 * sprite->pixelsPerUnit;
    return f;
}

bool I18NSprite::FindWidget() {
    renderer_ = gameObject()->getComponent<eng::SpriteRenderer>();
    if (!renderer_) {
        WidgetMissing(*this, "SpriteRenderer");
        return false;
    }
    // Converted once here, so a later change of _defaultSprite has no effect on Apply.
    defaultFrame_ = _defaultSprite ? FrameOf(_defaultSprite) : renderer_->sprite();
    return true;
}

void I18NSprite::Apply(LanguageCode lang) {
    eng::SpriteRenderer* r = renderer_.get();
    if (!r) return;
    const I18NSprites* e = FirstFor(_sprites, &I18NSprites::language, lang);
    // An entry with a null image still wins over the default and gives the empty frame of FrameOf.
    r->setSprite(e ? FrameOf(e->image) : defaultFrame_);
}

bool I18NAudioSource::FindWidget() {
    source_ = gameObject()->getComponent<eng::AudioSource>();
    if (!source_) {
        WidgetMissing(*this, "AudioSource");
        return false;
    }
    if (!_defaultClip) _defaultClip = source_->emitter().clip();
    return true;
}

void I18NAudioSource::Apply(LanguageCode lang) {
    eng::AudioSource* s = source_.get();
    if (!s) return;
    const I18NSounds* e = FirstFor(_clips, &I18NSounds::language, lang);
    const eng::ClipPtr& clip = e ? e->clip : _defaultClip;
    // Apply also runs on each activation, so a clip that is already set is not set again.
    if (s->emitter().clip() != clip) s->emitter().setClip(clip);
}

}  // namespace VornUtils::I18n
