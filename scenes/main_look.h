// The look of the game scene "Main", laid over what the scene builder made:
// the ground fading into the sky colour, the bright tiled arena inside the
// zone with its edge drawn, the red wash of the out-of-zone warning, soft
// contact shadows, the launcher's pad, the aim line's dashes, the cube faces
// (every tier and the black cubes' own face), the badge behind the target's
// number and the money tower's stand-in.
// Objects are found by the names the builder gives them; only things that
// draw are added or changed. The values come from the "look" section of
// "config/scene_main".
#pragma once

#include <string>

#include "engine/base/math.h"

namespace cubemerge {

struct MainSceneLayout;

// What the "look" section holds; the defaults are the shipped values.
struct MainLook {
    eng::Color lightColor{1.0f, 0.96f, 0.9f, 1.0f};
    // Ground: the floor colour around the arena fading into the camera's
    // background between these radii, so no horizon edge shows.
    float groundRadius = 90.0f;
    float groundFadeStart = 8.0f;
    float groundFadeEnd = 55.0f;
    // Arena: the floor inside the zone, tiled, with a light rim outside the edge.
    eng::Color arenaColor{0.97f, 0.98f, 1.0f, 1.0f};
    float arenaTile = 1.0f;
    eng::Color rimColor{0.66f, 0.77f, 0.96f, 1.0f};
    float rimWidth = 0.22f;
    // The warning: a red wash fading outward from the zone's edge.
    eng::Color warningWashColor{1.0f, 0.23f, 0.19f, 0.6f};
    float warningWashWidth = 2.6f;
    // Shadows.
    eng::Color shadowColor{0.1f, 0.16f, 0.3f, 0.42f};
    float shadowSize = 1.55f;
    // The target's picture floats on a badge, high enough above the target
    // cube (its centre this far above the target's spot) to clear it on screen
    // however the cube is turned; the money tower's stand-in.
    eng::Color badgeColor{0.17f, 0.23f, 0.4f, 0.85f};
    float targetPictureHeight = 3.4f;
    eng::Vec2 badgeSize{1.3f, 0.82f};
    eng::Color coinColor{1.0f, 0.79f, 0.24f, 1.0f};
    eng::Color towerBaseColor{0.85f, 0.56f, 0.02f, 1.0f};
    // Pictures (SVG or PNG under assets/).
    std::string cubeFace = "textures/cube_face";
    std::string blackFace = "textures/black_cube";
    std::string aimDash = "textures/aim_dash";
    std::string shadow = "textures/soft_shadow";
    std::string launcherPad = "textures/launcher_pad";
    std::string arenaTileTexture = "textures/arena_tile";
    std::string coinFace = "textures/coin_face";
    std::string badge = "textures/target_badge";

    // The shipped look, or the defaults (logged) where the asset lacks a value.
    static MainLook Load();
};

// Name of the object that marks a dressed scene (dressing twice is a no-op).
inline constexpr const char* kLookRootName = "MainLook";

// Dresses the scene being built; call it after every object of "Main" exists
// and before the build ends (the cubes' materials are read when it ends).
void dressMainScene(const MainSceneLayout& layout);
void dressMainScene(const MainSceneLayout& layout, const MainLook& look);

}  // namespace cubemerge
