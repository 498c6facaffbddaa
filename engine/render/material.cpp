/*
 * Looks up named properties in three maps, with a fallback for absent names: white, the caller's
 * number or null. The shader kind, or failing that the render queue, decides whether a material
 * blends.
 */
#include "engine/render/material.h"

namespace eng {

Color Material::getColor(const std::string& prop) const {
    auto it = colors.find(prop);
    return it == colors.end() ? Color::white() : it->second;
}

float Material::getFloat(const std::string& prop, float fallback) const {
    auto it = floats.find(prop);
    return it == floats.end() ? fallback : it->second;
}

TexturePtr Material::getTexture(const std::string& prop) const {
    auto it = textures.find(prop);
    return it == textures.end() ? nullptr : it->second;
}

bool Material::hasProperty(const std::string& prop) const {
    return colors.count(prop) || floats.count(prop) || textures.count(prop);
}

bool Material::transparent() const {
    switch (shader) {
        case ShaderKind::UnlitTransparent:
        case ShaderKind::Text:
        case ShaderKind::Particle:
        case ShaderKind::Line: return true;
        default: return renderQueue >= 2500;
    }
}

// Replaces the maps whole instead of merging them, so a property that other lacks is gone
// afterwards. The name is kept.
void Material::copyPropertiesFrom(const Material& other) {
    colors = other.colors;
    floats = other.floats;
    textures = other.textures;
    textureOffset = other.textureOffset;
    textureScale = other.textureScale;
    renderQueue = other.renderQueue;
}

}  // namespace eng
