// Collision layers: a game object's layer() (0..31) picks a row of the layer
// collision matrix, and layer names let game code say "Block" instead of 8.
// Layers outside 0..31 are treated as layer 0.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace eng::physics {

constexpr int kLayerCount = 32;
constexpr unsigned kAllLayers = 0xFFFFFFFFu;

// Whether bodies on layers a and b collide (and report contacts). All pairs do by default.
void setLayerCollision(int a, int b, bool collide);
bool layersCollide(int a, int b);

// Layer 0 is "Default"; the others are unnamed until set.
void setLayerName(int layer, std::string name);
const std::string& layerName(int layer);
// The layer with this name, or -1.
int layerFromName(std::string_view name);
// Bit mask of the named layers for queries; unknown names are logged and skipped.
unsigned layerMask(std::initializer_list<std::string_view> names);

// Resets names and the matrix to the defaults.
void resetLayers();

}  // namespace eng::physics
