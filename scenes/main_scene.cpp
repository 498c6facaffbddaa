#include "scenes/main_scene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/tables/block_config.h"
#include "core/arena/block_manager.h"
#include "core/level/creation_order.h"
#include "core/tables/csv_manager.h"
#include "core/level/game_manager.h"
#include "core/level/arena_pause.h"
#include "core/level/game_root.h"
#include "core/launcher/input_phone_vibrate.h"
#include "core/tower/money_tower_ctrl.h"
#include "core/launcher/player_ctrl.h"
#include "core/launcher/player_input.h"
#include "scenes/props_scene.h"
#include "core/arena/put_block.h"
#include "core/launcher/ui_model_rotate.h"
#include "engine/base/log.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/ui/builders.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/surface.h"
#include "framework/singletons/ui_manager.h"
#include "scenes/cube_template.h"
#include "scenes/main_look.h"
#include "scenes/main_preparation.h"
#include "scenes/reward_windows.h"
#include "scenes/window_parts.h"
#include "scenes/config_reader.h"
#include "ui/general/event_trigger_listener.h"

namespace cubemerge {

namespace {

constexpr const char* kLogContext = "MainScene";
using Json = nlohmann::ordered_json;
const ConfigReader kConfig{kLogContext, kLayoutAsset};

// ---- reading the layout ----------------------------------------------------

// The launcher's turn: about the vertical, pointing up or down; its bound above 0 and at most 180 degrees.
void readTurn(const Json& launcher, MainSceneLayout& L) {
    eng::Vec3 axis;
    if (kConfig.readVec3(launcher, "turn_axis", axis)) {
        const float length = axis.magnitude();
        if (length > 1e-6f && std::fabs(axis.y) / length > 0.999f) {
            L.launcherTurnAxis = {0.0f, axis.y > 0.0f ? 1.0f : -1.0f, 0.0f};
        } else {
            kConfig.keep("turn_axis", "is not vertical");
        }
    }
    float maxTurn = L.launcherMaxTurn;
    kConfig.readFloat(launcher, "max_turn", maxTurn);
    if (maxTurn > 0.0f && maxTurn <= 180.0f) {
        L.launcherMaxTurn = maxTurn;
    } else {
        kConfig.keep("max_turn", "is not between 0 and 180 degrees");
    }
}

void readSpots(const Json& layouts, const char* key, std::vector<SpawnSpot>& out) {
    // A missing key or a value that is not a list returns early, so the caller's vector keeps what
    // it held.
    auto it = layouts.find(key);
    if (it == layouts.end()) return;
    if (!it->is_array()) {
        eng::log::warnf(kLogContext, "{}: opening layout \"{}\" is not a list", kLayoutAsset, key);
        return;
    }
    // Spots are gathered aside and moved over at the end. Any list replaces the old spots, even an
    // empty one or one whose entries were all skipped.
    std::vector<SpawnSpot> spots;
    for (const Json& e : *it) {
        SpawnSpot s;
        // The tier must be written as an integer: 3 is accepted, while 3.0 counts as a float and
        // the spot is skipped with a warning. The other spots are still read.
        auto tier = e.find("tier");
        if (!e.is_object() || tier == e.end() || !tier->is_number_integer()) {
            eng::log::warnf(kLogContext, "{}: a spot of \"{}\" has no whole tier; skipped", kLayoutAsset, key);
            continue;
        }
        s.tier = tier->get<int>();
        kConfig.readVec3(e, "at", s.position);
        spots.push_back(s);
    }
    out = std::move(spots);
}

// ---- building --------------------------------------------------------------

eng::GameObject* child(eng::GameObject* parent, const std::string& name, eng::Vec3 localPosition = {}) {
    // With a null parent the object stays at the top of the scene, where its local position is
    // also its world position; MoneyTowerRoot is made this way.
    eng::GameObject* go = eng::GameObject::create(name);
    if (parent) go->transform()->setParent(parent->transform(), false);
    go->transform()->setLocalPosition(localPosition);
    return go;
}

eng::MaterialPtr colourMaterial(eng::ShaderKind shader, eng::Color c, const char* name) {
    // Each call makes a new material, so recolouring one object later does not touch another that
    // began with the same colour.
    auto m = std::make_shared<eng::Material>(shader, name);
    m->setColor(c);
    return m;
}

// Returns the renderer so that a caller can keep it, as BuildMainScene does for the target's plate
// and picture.
eng::MeshRenderer* addMesh(eng::GameObject* go, eng::MeshPtr mesh, eng::MaterialPtr material) {
    auto* r = go->addComponent<eng::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->setSharedMaterial(std::move(material));
    return r;
}

void setupLayers() {
    // The loop below also covers the layer's own index, so launch surfaces would not meet each
    // other either.
    eng::physics::setLayerName(kLaunchSurfaceLayerIndex, kLaunchSurfaceLayer);
    // Picked by the pointer ray only: no body ever meets it.
    for (int other = 0; other < eng::physics::kLayerCount; ++other)
        eng::physics::setLayerCollision(kLaunchSurfaceLayerIndex, other, false);
}

eng::Camera* buildCamera(const MainSceneLayout& L) {
    eng::GameObject* go = eng::GameObject::create("Main Camera");
    go->setTag("MainCamera");
    go->transform()->setPosition(L.cameraPosition);
    // Aimed after it is placed, because the direction to the target depends on where the camera
    // stands.
    go->transform()->lookAt(L.cameraLookAt);
    auto* cam = go->addComponent<eng::Camera>();
    cam->fieldOfView = L.fieldOfView;
    cam->backgroundColor = L.background;
    // In the default layout the farthest floor corner is about 36 units from the camera, so 200
    // leaves plenty of room for a larger floor or a higher camera.
    cam->farClipPlane = 200.0f;
    return cam;
}

void buildLight(const MainSceneLayout& L) {
    eng::GameObject* go = eng::GameObject::create("Directional Light");
    go->transform()->setEulerAngles(L.lightEuler);
    go->addComponent<eng::Light>()->intensity = L.lightIntensity;
    // The ambient colour is a setting of the renderer, not of the light object, so removing the
    // light would not remove it.
    eng::render::setAmbientLight(L.ambient);
}

void buildFloor(const MainSceneLayout& L) {
    eng::GameObject* floor = eng::GameObject::create("Floor");
    // The box is one unit thick and centred at y -0.5, which puts its top at y 0, level with the
    // visible plane.
    floor->addComponent<eng::BoxCollider>(eng::Vec3{L.floorSize, 1.0f, L.floorSize}, eng::Vec3{0.0f, -0.5f, 0.0f});
    addMesh(floor, eng::meshes::plane(L.floorSize, L.floorSize), colourMaterial(eng::ShaderKind::Lit, L.floorColor, "Floor"));

    // Flat pieces on the floor are stacked by small heights so that they do not flicker against
    // each other: the zone edge at 0.01, the launcher base at 0.015 and the warning ring at 0.02.
    // Keep the gaps when adding another.
    eng::GameObject* edge = child(floor, "ZoneEdge", {0.0f, 0.01f, 0.0f});
    // The line's width is taken inward, so its outer edge lies exactly on the zone radius: 5.66 to
    // 5.8 by default.
    addMesh(edge, eng::meshes::ring(L.zoneRadius - L.zoneLineWidth, L.zoneRadius, 96),
            colourMaterial(eng::ShaderKind::UnlitTransparent, L.zoneColor, "ZoneEdge"));
}

// The invisible launch surface: a thin trigger in front of the camera over the
// lower band of the screen. It is wide enough for any portrait proportion.
eng::GameObject* buildLaunchSurface(const MainSceneLayout& L, eng::Camera* cam, eng::GameObject* launcherPivot) {
    const float d = L.launchSurfaceDistance;
    const float halfHeight = d * std::tan(L.fieldOfView * 0.5f * eng::kDeg2Rad);
    const float top = std::clamp(L.launchSurfaceTop, 0.05f, 1.0f);
    const float height = 2.0f * top * halfHeight;
    const float centreY = (top - 1.0f) * halfHeight;
    const float width = 4.0f * halfHeight;

    eng::GameObject* surface = child(cam->gameObject(), "LaunchSurface", {0.0f, centreY, d});
    surface->setLayer(kLaunchSurfaceLayerIndex);
    surface->addComponent<eng::BoxCollider>(eng::Vec3{width, height, 0.02f})->setTrigger(true);
    EventTriggerListener::Get(surface);
    auto* rotate = surface->addComponent<UIModelRotate>();
    rotate->obj = launcherPivot;
    rotate->turnAxis = L.launcherTurnAxis;
    rotate->maxTurn = L.launcherMaxTurn;
    surface->addComponent<PlayerInput>();  // no release action: the surface's exit is the launch
    return surface;
}

// The aim line's picture: bright dashes on clear, tiled along the line.
eng::TexturePtr dashTexture() {
    // Columns 0 to 17 of 32 are opaque, so a dash fills a little over half of each repeat. The
    // clear pixels are white too, which keeps filtering from darkening the ends of the dashes.
    auto tex = std::make_shared<eng::Texture2D>(32, 8, "AimDash");
    for (int x = 0; x < tex->width(); ++x)
        for (int y = 0; y < tex->height(); ++y)
            tex->setPixel(x, y, x < 18 ? eng::Color{1, 1, 1, 1} : eng::Color{1, 1, 1, 0});
    // Repeat is what lets the tiled line show many dashes; clamping would stretch the last column
    // along the rest of it.
    tex->wrap = eng::WrapMode::Repeat;
    tex->apply();
    return tex;
}

// The launcher's points hang under its pivot, so they turn with the aim.
PutBlock* buildLauncher(const MainSceneLayout& L, eng::GameObject* pivot) {
    eng::GameObject* base = child(pivot, "LauncherBase", {0.0f, 0.015f, 0.0f});
    addMesh(base, eng::meshes::disc(L.launcherBaseRadius, 48),
            colourMaterial(eng::ShaderKind::UnlitTransparent, L.launcherBaseColor, "LauncherBase"));
    // The holder sits at the pivot's origin, so the layout's points can be read as positions in
    // the pivot's space.
    eng::GameObject* holder = child(pivot, "PutBlock");
    auto* put = holder->addComponent<PutBlock>();
    put->BlockCreatPoint = child(holder, "BlockCreatPoint", L.spawnPoint);
    put->centerPoint = child(holder, "centerPoint", L.passPoint);
    put->BlockSetPoint = child(holder, "BlockSetPoint", L.holdPoint);
    // Has no value in the layout and starts at the holder's origin.
    put->BlockTransferStation = child(holder, "BlockTransferStation");
    // By default the pivot stands at z -7.6 and this point 7.6 ahead of it, so with the pivot
    // unturned the target lies on the arena centre.
    put->BlockTarget = child(holder, "BlockTarget", L.targetPoint);
    return put;
}

eng::LineRenderer* buildAimLine(const MainSceneLayout& L) {
    eng::GameObject* go = eng::GameObject::create("AimLine");
    auto* line = go->addComponent<eng::LineRenderer>();
    line->setWidth(L.aimLineWidth, L.aimLineWidth);
    line->textureMode = eng::LineTextureMode::Tile;
    auto material = std::make_shared<eng::Material>(eng::ShaderKind::Line, "AimLine");
    material->setMainTexture(dashTexture());
    line->setSharedMaterial(material);
    // Only the number of points is set here; their positions are left to whoever shows the line.
    line->setPositionCount(2);
    line->visible = false;  // the arena shows it while a cube is held
    return line;
}

// One parent per opening layout, at the arena centre; each point is named by its tier.
std::vector<eng::Ref<eng::GameObject>> buildLayout(const char* name, const std::vector<SpawnSpot>& spots) {
    eng::GameObject* parent = eng::GameObject::create(name);
    std::vector<eng::Ref<eng::GameObject>> points;
    // Names may repeat: two spots of tier 3 give two children called "3". The returned list keeps
    // the order of the layout, and an empty layout still leaves its parent in the scene.
    for (const SpawnSpot& s : spots) points.emplace_back(child(parent, std::to_string(s.tier), s.position));
    return points;
}

eng::GameObject* buildWarning(const MainSceneLayout& L) {
    eng::GameObject* go = eng::GameObject::create("WaringZoo");
    go->transform()->setPosition({0.0f, 0.02f, 0.0f});
    // Three line widths wide and sharing the zone's outer edge, 5.38 to 5.8 by default, so it
    // covers the normal zone line while it is shown.
    addMesh(go, eng::meshes::ring(L.zoneRadius - 3.0f * L.zoneLineWidth, L.zoneRadius, 96),
            colourMaterial(eng::ShaderKind::UnlitTransparent, L.warningColor, "Warning"));
    // Starts hidden; the arena reaches it through its WaringZoo reference.
    go->setActive(false);
    return go;
}

void wireArena(const MainSceneLayout& L, BlockManager* arena, eng::GameObject* pivot) {
    // The launcher is built under the arena manager's own object, so the pivot passed in must be
    // the one that holds this arena.
    arena->_publock = buildLauncher(L, pivot);
    arena->BlockContent = eng::GameObject::create("BlockContent");
    arena->popContent = eng::GameObject::create("PopContent");
    arena->Line = buildAimLine(L);
    // The same origin that the zone ring, the opening layouts and the magnets are centred on;
    // moving the arena means changing all of them together.
    arena->CenterPoint = eng::Vec3::zero();
    arena->WaringZoo = buildWarning(L);
    arena->CreatModel = buildLayout("CreatModel", L.layoutBelow7);
    arena->CreatModel0 = buildLayout("CreatModel0", L.layout7To9);
    arena->CreatModel1 = buildLayout("CreatModel1", L.layoutFrom10);
    // One material made here and held by the arena, separate from the materials of the cubes
    // themselves.
    arena->blackMaterial = colourMaterial(eng::ShaderKind::Lit, L.blackColor, "BlackBlock");
    arena->blacklFadeTex2d = BlockPngConfig::MakePicture("?", 128, eng::Color::white());
}

eng::MeshRenderer* twoSlotModel(eng::GameObject* go, eng::MeshPtr mesh) {
    auto* r = go->addComponent<eng::MeshRenderer>();
    r->mesh = std::move(mesh);
    // The order of the slots matters: the lit body is slot 0 and the transparent number slot 1.
    // Both materials belong to this model alone.
    r->setSharedMaterials({std::make_shared<eng::Material>(eng::ShaderKind::Lit, "TargetBody"),
                           std::make_shared<eng::Material>(eng::ShaderKind::UnlitTransparent, "TargetNumber")});
    return r;
}

void collectTagged(eng::Transform* t, std::vector<eng::GameObject*>& out) {
    for (eng::Transform* c : t->children()) {
        if (c->gameObject()->compareTag(parts::kEffectsLayerTag)) {
            out.push_back(c->gameObject());
        } else {
            collectTagged(c, out);
        }
    }
}

// A full-surface layer that takes the effects of the HUD and the bar, in the
// order they were built; their rectangles keep their anchors, and the layer
// covers the surface as their old parents did.
void buildEffectsLayer(eng::GameObject* ui, const std::vector<eng::GameObject*>& sources) {
    eng::ui::RectNode* layer = eng::ui::make::node(ui->transform(), kEffectsLayerName);
    layer->stretchToParent();
    std::vector<eng::GameObject*> effects;
    for (eng::GameObject* source : sources)
        if (source) collectTagged(source->transform(), effects);
    for (eng::GameObject* effect : effects) effect->transform()->setParent(layer->transform(), false);
}

// The window surface over the scene, with the window manager on it. Windows are
// copied from their templates on first use.
void buildWindowRoot(const MainSceneLayout& L, eng::Camera* cam) {
    eng::GameObject* ui = eng::GameObject::create("UIRoot");
    ui->addComponent<eng::ui::RectNode>();
    ui->addComponent<eng::ui::Surface>()->matchWidthOrHeight = L.uiMatchWidthOrHeight;
    auto* manager = ui->addComponent<VornUtils::UIManager>();
    manager->mainCamera = cam;
    manager->cavas = ui;
    manager->canvasRectTransform = ui;
    for (const std::string& name : L.windows) {
        const std::string path = std::string(VornUtils::UIManager::PATH_UIPrefab) + name;
        if (eng::templates::has(path)) {
            manager->mPrefabList.push_back(eng::templates::get(path));
        } else {
            eng::log::infof(kLogContext, "window template '{}' is not registered yet", path);
        }
    }
    // Drawing order, bottom to top: the arena (3D), then on this surface the
    // HUD, the currency bar, the effects layer (praise banners, floating merge
    // texts, flying coins and chips), then the windows in the order they are
    // opened (the manager raises each one it opens) and the touch blocker,
    // which the manager keeps last; above them the advert loading blocker,
    // which sorts on its own (scenes/ad_windows.cpp), and the advert overlay,
    // a surface of its own. Windows are copied in after the effects layer is
    // made, so every window covers the effects without knowing of them.
    std::vector<eng::GameObject*> always;
    // The bar and the HUD are on screen from the start: they count every merge.
    for (const char* path : {"ui/UIGameWnd", "ui/UIMoneyWnd"})
        if (eng::templates::has(path)) always.push_back(eng::instantiate(eng::templates::get(path), ui->transform()));
    buildEffectsLayer(ui, always);
}

}  // namespace

MainSceneLayout MainSceneLayout::Load() {
    MainSceneLayout L;
    auto doc = kConfig.document("the built-in layout is used");
    if (!doc) {
        return L;
    }
    const Json& camera = ConfigReader::section(*doc, "camera");
    kConfig.readVec3(camera, "position", L.cameraPosition);
    kConfig.readVec3(camera, "look_at", L.cameraLookAt);
    kConfig.readFloat(camera, "field_of_view", L.fieldOfView);
    kConfig.readColor(camera, "background", L.background);
    const Json& light = ConfigReader::section(*doc, "light");
    kConfig.readVec3(light, "euler", L.lightEuler);
    kConfig.readFloat(light, "intensity", L.lightIntensity);
    kConfig.readColor(light, "ambient", L.ambient);
    const Json& floor = ConfigReader::section(*doc, "floor");
    kConfig.readFloat(floor, "size", L.floorSize);
    kConfig.readColor(floor, "color", L.floorColor);
    const Json& zone = ConfigReader::section(*doc, "zone");
    kConfig.readFloat(zone, "radius", L.zoneRadius);
    kConfig.readFloat(zone, "line_width", L.zoneLineWidth);
    kConfig.readColor(zone, "color", L.zoneColor);
    kConfig.readColor(zone, "warning_color", L.warningColor);
    const Json& launcher = ConfigReader::section(*doc, "launcher");
    kConfig.readVec3(launcher, "position", L.launcherPosition);
    kConfig.readVec3(launcher, "spawn", L.spawnPoint);
    kConfig.readVec3(launcher, "pass", L.passPoint);
    kConfig.readVec3(launcher, "hold", L.holdPoint);
    kConfig.readVec3(launcher, "target", L.targetPoint);
    readTurn(launcher, L);
    kConfig.readFloat(launcher, "aim_line_width", L.aimLineWidth);
    kConfig.readFloat(launcher, "base_radius", L.launcherBaseRadius);
    kConfig.readColor(launcher, "base_color", L.launcherBaseColor);
    kConfig.readColor(ConfigReader::section(*doc, "cubes"), "black_color", L.blackColor);
    const Json& surface = ConfigReader::section(*doc, "launch_surface");
    kConfig.readFloat(surface, "screen_top", L.launchSurfaceTop);
    kConfig.readFloat(surface, "distance", L.launchSurfaceDistance);
    const Json& beside = ConfigReader::section(*doc, "beside_arena");
    kConfig.readVec3(beside, "target", L.targetPosition);
    kConfig.readVec3(beside, "money_tower", L.towerPosition);
    const Json& ui = ConfigReader::section(*doc, "ui");
    kConfig.readFloat(ui, "match_width_or_height", L.uiMatchWidthOrHeight);
    if (auto w = ui.find("windows"); w != ui.end() && w->is_array()) {
        for (const Json& name : *w)
            if (name.is_string()) L.windows.push_back(name.get<std::string>());
    }
    const Json& layouts = ConfigReader::section(*doc, "opening_layouts");
    readSpots(layouts, "below_7", L.layoutBelow7);
    readSpots(layouts, "7_to_9", L.layout7To9);
    readSpots(layouts, "from_10", L.layoutFrom10);
    return L;
}

void BuildMainScene() {
    const MainSceneLayout L = MainSceneLayout::Load();
    const ArenaTuning tuning = ArenaTuning::Load();
    RegisterCoreCreationOrder();
    setupLayers();
    ApplyArenaPhysics(tuning);
    RegisterCubeTemplates(tuning);  // before the arena makes its pools
    RegisterRewardWindows();

    eng::runtime().beginBuild();
    eng::Camera* cam = buildCamera(L);
    buildLight(L);
    buildFloor(L);

    eng::GameObject::create("CsvManager")->addComponent<CsvManager>();
    eng::GameObject::create("GameManager")->addComponent<GameManager>();

    // The launcher turns about its pivot. The arena manager hangs under it, its
    // forward the aim, at the aim line's reach ahead of the hold point: its
    // position is where the line ends when nothing lies ahead.
    eng::GameObject* pivot = eng::GameObject::create("LauncherPivot");
    pivot->transform()->setPosition(L.launcherPosition);
    // Facing the arena's centre: the direction its turn is bounded about.
    if (const eng::Vec3 ahead{-L.launcherPosition.x, 0.0f, -L.launcherPosition.z}; ahead.sqrMagnitude() > 1e-6f)
        pivot->transform()->setRotation(eng::Quat::lookRotation(ahead.normalized()));
    eng::GameObject* manager = child(pivot, "BlockManager", L.holdPoint + eng::Vec3{0.0f, 0.0f, BlockManager::kLineLength});
    auto* arena = manager->addComponent<BlockManager>();
    wireArena(L, arena, pivot);
    buildProps(cam, arena, eng::GameObject::find("Floor"));

    buildLaunchSurface(L, cam, pivot);
    BuildArenaMagnets(tuning, eng::Vec3::zero());

    eng::GameObject* player = eng::GameObject::create("Player");
    player->addComponent<PlayerCtrl>();
    player->addComponent<InputPhoneVibrate>();

    eng::GameObject* rootGo = eng::GameObject::create("GameRoot");
    auto* root = rootGo->addComponent<GameRoot>();
    rootGo->addComponent<ArenaPause>();
    // The level's target beside the arena: the cube model on a plate, its picture above, facing the camera.
    eng::GameObject* targetSpot = child(rootGo, "Target", L.targetPosition);
    eng::GameObject* targetModel = child(targetSpot, "TarGameRootModel", {0.0f, 0.6f, 0.0f});
    root->TarGameRootModel = twoSlotModel(targetModel, eng::meshes::roundedCube(1.0f, 0.12f, 3));
    eng::GameObject* plate = child(targetSpot, "TargetPlate", {0.0f, 0.02f, 0.0f});
    root->targetBg = addMesh(plate, eng::meshes::disc(0.9f, 40), colourMaterial(eng::ShaderKind::Lit, eng::Color::white(), "TargetPlate"));
    eng::GameObject* picture = child(targetSpot, "TargetPicture", {0.0f, 1.9f, 0.0f});
    picture->transform()->setRotation(cam->transform()->rotation());
    root->targetSp = addMesh(picture, eng::meshes::quad(1.1f, 1.1f),
                             std::make_shared<eng::Material>(eng::ShaderKind::UnlitTransparent, "TargetPicture"));

    eng::GameObject* towerRoot = child(nullptr, "MoneyTowerRoot", L.towerPosition);
    root->moneyTowerCtrl = child(towerRoot, "MoneyTower")->addComponent<MoneyTowerCtrl>();
    auto* cloud = child(towerRoot, "CloudPartic")->addComponent<eng::ParticleSystem>();
    cloud->playOnAwake = false;
    cloud->looping = false;
    cloud->rateOverTime = 0;
    cloud->bursts = {{0.0f, 24}};
    cloud->shape = eng::ParticleShape::Sphere;
    cloud->shapeRadius = 0.6f;
    cloud->startSpeed = {0.5f, 1.5f};
    cloud->startLifetime = {0.4f, 0.8f};
    cloud->startSize = {0.3f, 0.6f};
    root->cloudPartic = cloud;

    buildWindowRoot(L, cam);
    dressMainScene(L);  // before the build ends: the cubes' looks are read when it does
    eng::runtime().endBuild();
}

void RegisterMainScene() {
    eng::scenes::add(kMainSceneName, [] { BuildMainScene(); });
    RegisterMainPreparation();
}

}  // namespace cubemerge
