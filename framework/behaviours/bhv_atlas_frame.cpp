/*
 * Turns an index, a given name or a random pick into a frame name and puts that frame on the
 * node's sprite renderer. The setters all end in show, which does the lookup, the fallback and the
 * warnings. Random indexes go through setIndex, so they are clamped and pass through the template
 * like any other.
 */
#include "framework/behaviours/bhv_atlas_frame.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/gameobject.h"

namespace VornUtils {

namespace {

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not replaced again without end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

void BhvAtlasFrame::show(const std::string& name) {
    // Recorded before any check, so frameName gives the requested name even when there is no
    // renderer.
    _frameName = name;
    auto* renderer = gameObject()->getComponent<eng::SpriteRenderer>();
    if (!renderer) {
        noRenderer_.warn(*this, "no sprite renderer to show a frame on");
        return;
    }
    const eng::SpriteFrame* frame = atlas ? atlas->GetSprite(name) : nullptr;
    if (frame) {
        renderer->setSprite(*frame);
        return;
    }
    if (missingLogged_.insert(name).second)
        eng::log::warnf("BhvAtlasFrame", "no frame '{}' in the atlas on '{}'; {}", name, gameObject()->name(),
                        defaultSprite ? "showing the default" : "showing nothing");
    renderer->setSprite(defaultSprite.value_or(eng::SpriteFrame{}));
}

void BhvAtlasFrame::setIndex(int i) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow;
    // an indexMax of -1 holds the index at 0.
    _index = std::clamp(i, 0, std::max(0, indexMax));
    show(replaceAll(atlasNameTemplate, "*", std::to_string(_index)));
}

void BhvAtlasFrame::setFrameName(const std::string& name) { show(name); }

void BhvAtlasFrame::SetRandomIndex(int min, int max) { setIndex(eng::random::range(min, max)); }

void BhvAtlasFrame::SetRandomFrameName() {
    if (!atlas || atlas->spriteCount() == 0) {
        noFrames_.warn(*this, "no atlas frames to choose from");
        return;
    }
    // The upper bound is exclusive, so spriteCount itself is not drawn.
    show(atlas->nameAt(eng::random::range(0, atlas->spriteCount())));
}

}  // namespace VornUtils
