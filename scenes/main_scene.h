// The game scene "Main" as data: the arena and its floor, the launcher with its
// points and launch surface, the opening-layout spawn points, the camera and
// light, and the managers the level flow needs. The numbers come from
// "config/scene_main"; no game logic lives here.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"

namespace cubemerge {

inline constexpr const char* kMainSceneName = "Main";
inline constexpr const char* kLayoutAsset = "config/scene_main";
// The window surface's layer of praise banners, merge texts and flying pictures.
inline constexpr const char* kEffectsLayerName = "UIEffects";

struct SpawnSpot {
    int tier = 0;
    eng::Vec3 position;  // of the cube's bottom centre, relative to the arena centre
};

// What "config/scene_main" holds; the defaults are the shipped values.
struct MainSceneLayout {
    // Camera.
    eng::Vec3 cameraPosition{0.0f, 18.0f, -15.0f};
    eng::Vec3 cameraLookAt{0.0f, 0.0f, -1.8f};
    float fieldOfView = 58.0f;
    eng::Color background = eng::Color::fromHex("#A9CBF5");
    // Light.
    eng::Vec3 lightEuler{68.0f, 25.0f, 0.0f};
    float lightIntensity = 0.5f;
    eng::Color ambient = eng::Color::fromHex("#8E929F");
    // Floor and zone.
    float floorSize = 26.0f;
    eng::Color floorColor = eng::Color::fromHex("#7FA8E8");
    float zoneRadius = 5.8f;
    float zoneLineWidth = 0.14f;
    eng::Color zoneColor = eng::Color::fromHex("#3D6FD1");
    eng::Color warningColor = eng::Color::fromHex("#FF3B30E6");
    // Launcher: the pivot in the world, its points in the pivot's space (a cube's
    // pivot is its bottom centre, so the hold point lies on the floor).
    eng::Vec3 launcherPosition{0.0f, 0.0f, -7.6f};
    eng::Vec3 spawnPoint{2.2f, 2.0f, -1.8f};
    eng::Vec3 passPoint{0.9f, 1.2f, -0.9f};
    eng::Vec3 holdPoint{0.0f, 0.0f, 0.0f};
    eng::Vec3 targetPoint{0.0f, 0.0f, 7.6f};
    // The launcher turns about the vertical pointing down: seen through the camera
    // above and behind it, the aim then goes the way a sideways drag goes.
    eng::Vec3 launcherTurnAxis{0.0f, -1.0f, 0.0f};
    // Degrees either side of straight ahead; the aim line (7 long) ends inside the ring.
    float launcherMaxTurn = 44.0f;
    float aimLineWidth = 0.24f;
    float launcherBaseRadius = 0.9f;
    eng::Color launcherBaseColor = eng::Color::fromHex("#FFFFFFE6");
    eng::Color blackColor = eng::Color::fromHex("#1F1F24");  // body of black cubes
    // Launch surface: the part of the screen below this fraction of its height.
    float launchSurfaceTop = 0.3f;
    float launchSurfaceDistance = 2.0f;  // in front of the camera
    // Beside the arena: the level's target and the money tower.
    eng::Vec3 targetPosition{-4.6f, 0.0f, -6.6f};
    eng::Vec3 towerPosition{4.6f, 0.0f, -6.6f};
    // Window surface: matching width (0) or height (1) of the portrait reference.
    float uiMatchWidthOrHeight = 0.5f;
    // Window templates ("ui/" + name) the window manager may copy, where registered.
    std::vector<std::string> windows;
    // Opening layouts: levels below 7, 7 to 9, 10 and up.
    std::vector<SpawnSpot> layoutBelow7, layout7To9, layoutFrom10;

    // The shipped layout, or the defaults (logged) where the asset lacks a value.
    static MainSceneLayout Load();
};

// Layer of the launch surface: picked by the pointer ray, touched by no body.
inline constexpr const char* kLaunchSurfaceLayer = "LaunchSurface";
inline constexpr int kLaunchSurfaceLayerIndex = 9;

// Registers "Main" with the scene manager (and the creation order it needs).
void RegisterMainScene();
// Builds the scene into the current runtime (what loading "Main" runs).
void BuildMainScene();

}  // namespace cubemerge
