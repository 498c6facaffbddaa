// Named sprite frames of one sheet, looked up by name (a sheet's pictures,
// "coin_0", "coin_1", ...). Order is the order they were added.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/sprite_renderer.h"

namespace eng {

class SpriteAtlas {
public:
    void add(std::string name, SpriteFrame frame) { frames_.emplace_back(std::move(name), std::move(frame)); }
    // Null when the sheet has no frame of that name.
    const SpriteFrame* GetSprite(std::string_view name) const {
        for (const auto& [n, f] : frames_)
            if (n == name) return &f;
        return nullptr;
    }
    int spriteCount() const { return static_cast<int>(frames_.size()); }
    const std::string& nameAt(int i) const { return frames_[static_cast<size_t>(i)].first; }
    const SpriteFrame& frameAt(int i) const { return frames_[static_cast<size_t>(i)].second; }

private:
    std::vector<std::pair<std::string, SpriteFrame>> frames_;
};

}  // namespace eng
