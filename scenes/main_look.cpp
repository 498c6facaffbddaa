/*
 * Restyles an already built "Main" scene by finding its objects by name and changing their meshes,
 * materials and draw orders, or hanging new drawn children on them. dressMainScene drives it: it
 * takes a look, given or loaded from the layout asset, creates a marker object and runs one helper
 * for each part of the scene. Warning, aim line and cubes are reached through the BlockManager and
 * are left alone when there is none. The helpers share small makers for children, materials,
 * meshes and pictures, and a picture that fails to load leaves a plain colour or the earlier
 * texture in place.
 */
#include "scenes/main_look.h"

#include <memory>
#include <string>
#include <vector>

#include "core/tables/block_config.h"
#include "core/arena/block_manager.h"
#include "core/arena/put_block.h"
#include "engine/base/log.h"
#include "engine/platform/resources.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/renderer.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/ui/sprite.h"
#include "scenes/main_look_meshes.h"
#include "scenes/main_look_shadows.h"
#include "scenes/main_scene.h"
#include "scenes/money_tower.h"
#include "scenes/config_reader.h"

namespace cubemerge {

namespace {

constexpr const char* kLogContext = "MainLook";
using Json = nlohmann::ordered_json;
const ConfigReader kConfig{kLogContext, std::string(kLayoutAsset) + " look"};

// Draw order of the flat things on the floor (added to the transparent queue):
// lines first, then the shadows over them, then the warning over everything.
constexpr int kOrderZoneEdge = -30;
// Above the zone's edge and below the shadows, so a shadow falls onto the pad. Meshes left at
// addMesh's default order of 0, such as the target's badge, come after all of these.
constexpr int kOrderLauncherPad = -25;
constexpr int kOrderShadows = -20;
constexpr int kOrderWarningWash = -10;

// Heights above the floor of the flat layers, far enough apart not to fight.
constexpr float kArenaHeight = 0.003f;
// Lower than the arena on purpose: the rim starts 0.05 inside the zone's radius, and the arena
// covers that overlap, so no gap opens between the two.
constexpr float kRimHeight = 0.002f;

// ---- reading the look --------------------------------------------------------



void readPath(const Json& j, const char* key, std::string& out) {
    // Writes to out only when the value passes every test. A missing key keeps the default
    // silently; a wrong type or a path that isSafePath refuses keeps it too, but is reported.
    auto it = j.find(key);
    if (it == j.end()) return;
    // The type test must come first, because get<std::string>() throws on a value that is not a
    // string.
    if (!it->is_string() || !eng::resources::isSafePath(it->get<std::string>())) {
        return kConfig.keep(key, "is not a picture path");
    }
    out = it->get<std::string>();
}

// ---- finding and making things ----------------------------------------------

// The first live object of that name, active or not (the warning and the aim
// line start inactive, which GameObject::find skips).
eng::GameObject* findAny(std::string_view name) {
    // Walks all objects on each call, which is fine while building but costly per frame. Objects
    // already being destroyed are passed over, so a dying marker does not count as a dressed
    // scene.
    for (const auto& o : eng::runtime().objects())
        if (!o->isDestroying() && o->name() == name) return o.get();
    return nullptr;
}

// The position is set after the parent, so it is an offset from that parent. With a null parent
// the object is left at the top level.
eng::GameObject* child(eng::GameObject* parent, const char* name, eng::Vec3 localPosition = {}) {
    eng::GameObject* go = eng::GameObject::create(name);
    if (parent) go->transform()->setParent(parent->transform(), false);
    go->transform()->setLocalPosition(localPosition);
    return go;
}

// Makes a new material on every call, so tinting one part cannot change another. A null texture is
// allowed and leaves the plain colour, which is how a missing picture shows.
eng::MaterialPtr material(eng::ShaderKind shader, eng::Color c, const char* name, eng::TexturePtr texture = nullptr) {
    auto m = std::make_shared<eng::Material>(shader, name);
    m->setColor(c);
    if (texture) m->setMainTexture(std::move(texture));
    return m;
}

eng::MeshRenderer* addMesh(eng::GameObject* go, eng::MeshPtr mesh, eng::MaterialPtr m, int sortingOrder = 0) {
    auto* r = go->addComponent<eng::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->setSharedMaterial(std::move(m));
    r->sortingOrder = sortingOrder;
    return r;
}

// A picture of the look; null (logged by the loader) when missing. Pictures
// used as tinted masks get white colour under their clear pixels, so their
// filtered edges do not darken.
eng::TexturePtr picture(const std::string& path, bool mask = false, eng::WrapMode wrap = eng::WrapMode::Clamp) {
    eng::TexturePtr tex = eng::ui::loadPictureTexture(path);
    if (!tex) return nullptr;
    if (mask) {
        // Whitened when first drawn, after the picture itself (a headless run never draws it).
        tex->addPainter([](eng::Texture2D& t) {
            // Turns the colour of every pixel white, not just the clear ones, and leaves alpha
            // alone: (0, 0, 0, 0) becomes (255, 255, 255, 0). The mask thus carries shape only and
            // the material's colour does the tinting. The step of 4 relies on four bytes per
            // pixel.
            uint8_t* p = t.data();
            const size_t n = static_cast<size_t>(t.width()) * static_cast<size_t>(t.height());
            for (size_t i = 0; i < n; ++i, p += 4) p[0] = p[1] = p[2] = 255;
            t.apply();
        });
    }
    tex->wrap = wrap;
    return tex;
}

eng::Color withAlpha(eng::Color c, float a) { return {c.r, c.g, c.b, a}; }

// ---- the parts ---------------------------------------------------------------

void dressLight(const MainLook& look) {
    if (eng::GameObject* go = findAny("Directional Light"))
        if (auto* light = go->getComponent<eng::Light>()) light->color = look.lightColor;
}

// The floor keeps its collider; what it shows becomes the wide ground that
// melts into the background, and the tiled arena with its rim inside the zone.
void dressFloor(const MainSceneLayout& L, const MainLook& look) {
    eng::GameObject* floor = findAny("Floor");
    if (!floor) {
        eng::log::warn(kLogContext, "the scene has no Floor; the ground is not dressed");
        return;
    }
    if (auto* r = floor->getComponent<eng::MeshRenderer>()) {
        // Only the drawn mesh is replaced. With the default look the floor colour fades between
        // radii 8 and 55, and the disc runs on to 90 in the background colour.
        r->mesh = look::groundDisc(look.groundRadius, look.groundFadeStart, look.groundFadeEnd, L.floorColor,
                                   L.background);
        // Unlit and white, so neither light nor tint shifts the mesh's own colours; otherwise the
        // outer ground would no longer match the background.
        r->setSharedMaterial(material(eng::ShaderKind::Unlit, eng::Color::white(), "Ground"));
    }
    eng::GameObject* arena = child(floor, "ArenaFloor", {0.0f, kArenaHeight, 0.0f});
    // The picture needs Repeat because the tiles run across the whole disc; Clamp would stretch
    // its border pixels over the rest.
    addMesh(arena, look::tiledDisc(L.zoneRadius, look.arenaTile),
            material(eng::ShaderKind::Unlit, look.arenaColor, "ArenaFloor",
                     picture(look.arenaTileTexture, false, eng::WrapMode::Repeat)));
    eng::GameObject* rim = child(floor, "ArenaRim", {0.0f, kRimHeight, 0.0f});
    // With the default rimWidth of 0.22 the ring is 0.27 wide, of which 0.05 lies under the arena.
    addMesh(rim, eng::meshes::ring(L.zoneRadius - 0.05f, L.zoneRadius + look.rimWidth, 96),
            material(eng::ShaderKind::Unlit, look.rimColor, "ArenaRim"));
    if (eng::GameObject* edge = findAny("ZoneEdge"))
        if (auto* r = edge->getComponent<eng::MeshRenderer>()) r->sortingOrder = kOrderZoneEdge;
}

void dressWarning(const MainSceneLayout& L, const MainLook& look, eng::GameObject* warning) {
    if (!warning) return;
    // A child of the warning object, so it appears and disappears with it and needs no switching
    // of its own.
    eng::GameObject* wash = child(warning, "WarningWash");
    // The outer edge keeps the same red and drops only its alpha, by default from 0.6 to 0 over
    // 2.6 units, so the wash thins out without changing hue. The white material leaves those mesh
    // colours as they are.
    addMesh(wash,
            look::fadingRing(L.zoneRadius, L.zoneRadius + look.warningWashWidth, look.warningWashColor,
                             withAlpha(look.warningWashColor, 0.0f), 10),
            material(eng::ShaderKind::UnlitTransparent, eng::Color::white(), "WarningWash"), kOrderWarningWash);
}

// The launcher's base keeps its colour and shows the pad's ring and chevron.
void dressLauncher(const MainSceneLayout& L, const MainLook& look) {
    eng::GameObject* base = findAny("LauncherBase");
    // One null test then covers both a missing base and a base without a renderer.
    auto* r = base ? base->getComponent<eng::MeshRenderer>() : nullptr;
    if (!r) return;
    // The pad picture is loaded as a mask, so its ring and chevron take the launcher colour from
    // the layout, not from the look.
    r->setSharedMaterial(material(eng::ShaderKind::UnlitTransparent, L.launcherBaseColor, "LauncherPad",
                                  picture(look.launcherPad, true)));
    r->sortingOrder = kOrderLauncherPad;
}

// A dark badge behind the target's floating picture, so its white number reads
// against the light ground; both float clear above the target cube.
void dressTargetPicture(const MainLook& look) {
    eng::GameObject* pictureObject = findAny("TargetPicture");
    if (!pictureObject) return;
    eng::Transform* t = pictureObject->transform();
    // Changes the height only; x and z stay where the scene builder put them.
    t->setLocalPosition({t->localPosition().x, look.targetPictureHeight, t->localPosition().z});
    // The offset of 0.01 along the picture's own z keeps the badge just behind it, and as a child
    // it follows the picture's movement.
    eng::GameObject* badge = child(pictureObject, "TargetBadge", {0.0f, 0.0f, 0.01f});
    addMesh(badge, eng::meshes::quad(look.badgeSize.x, look.badgeSize.y),
            material(eng::ShaderKind::UnlitTransparent, look.badgeColor, "TargetBadge", picture(look.badge, true)));
}

void dressAimLine(const MainLook& look, eng::LineRenderer* line) {
    // Slot 0 may be absent or empty, so both are checked before the material is touched.
    if (!line || line->materialCount() == 0 || !line->sharedMaterial(0)) return;
    // Changes the line's existing material instead of replacing it, so its colour and shader stay.
    // Repeat lets the dash recur along the line.
    if (eng::TexturePtr dash = picture(look.aimDash, true, eng::WrapMode::Repeat))
        line->sharedMaterial(0)->setMainTexture(dash);
}

// Every tier's body and the black cubes' get the cushioned face; the black
// cubes show their own picture instead of a number.
void dressCubes(const MainLook& look, BlockManager* arena) {
    // Expects a non-null arena; dressMainScene checks that before calling.
    eng::TexturePtr face = picture(look.cubeFace);
    // The arena may not have its material table yet. It is loaded and stored here because the loop
    // below reads it, and the faces must land on the same materials the arena will use.
    if (!arena->BlockMatConfig) arena->BlockMatConfig = BlockMat::Load();
    if (face) {
        // The materials are edited in place, so whatever shares one gets the new face. Empty
        // entries in the table are skipped.
        for (const eng::MaterialPtr& m : arena->BlockMatConfig->block_materials)
            if (m) m->setMainTexture(face);
        if (arena->blackMaterial) arena->blackMaterial->setMainTexture(face);
    }
    // Separate from the face above: either picture can fail to load without holding back the
    // other.
    if (eng::TexturePtr black = picture(look.blackFace)) arena->blacklFadeTex2d = black;
}

// The tower's stand and its stacks of money models; they ride the tower's drop.
void dressTower(const MainLook& look, eng::GameObject* tower) {
    buildMoneyTower(tower, {look.coinColor, look.towerBaseColor, picture(look.coinFace)});
}

void addShadows(const MainLook& look, eng::GameObject* root, BlockManager* arena) {
    eng::GameObject* go = child(root, "ContactShadows");
    auto* shadows = go->addComponent<look::ContactShadows>();
    // One material, tinted with the shadow colour, serves all the shadows of this component.
    shadows->setSharedMaterial(
        material(eng::ShaderKind::UnlitTransparent, look.shadowColor, "ContactShadow", picture(look.shadow)));
    shadows->sortingOrder = kOrderShadows;
    shadows->cubeSize = look.shadowSize;
    // The direction is read once, here; turning the light later does not change this value.
    if (eng::GameObject* light = findAny("Directional Light")) shadows->lightDirection = light->transform()->forward();
    if (arena) {
        // Block content and launcher are passed as containers, while the target and the tower
        // below are listed as single casters with a height and a size of their own.
        shadows->containers.emplace_back(arena->BlockContent.get());
        if (PutBlock* launcher = arena->_publock.get()) shadows->containers.emplace_back(launcher->gameObject());
    }
    // The target's world height is copied at this moment, so it must already stand in its place.
    // The tower uses 0 and a wider shadow, 2.6 against the default 1.55.
    if (eng::GameObject* target = findAny("TarGameRootModel"))
        shadows->casters.push_back({target, target->transform()->position().y, look.shadowSize});
    if (eng::GameObject* tower = findAny("MoneyTower")) shadows->casters.push_back({tower, 0.0f, 2.6f});
}

}  // namespace

// Starts from the built-in values and lets each reader overwrite its own field, so a partial
// section gives a mix of asset values and defaults.
MainLook MainLook::Load() {
    MainLook look;
    auto doc = eng::resources::loadJson(kLayoutAsset);
    // Points into doc and is valid only as long as doc lives, which here is until the function
    // returns.
    const Json* section = nullptr;
    if (doc && doc->is_object())
        if (auto it = doc->find("look"); it != doc->end() && it->is_object()) section = &*it;
    if (!section) {
        eng::log::warnf(kLogContext, "{} has no \"look\" section; the built-in look is used", kLayoutAsset);
        return look;
    }
    const Json& j = *section;
    kConfig.readColor(j, "light_color", look.lightColor);
    kConfig.readFloat(j, "ground_radius", look.groundRadius);
    kConfig.readFloat(j, "ground_fade_start", look.groundFadeStart);
    kConfig.readFloat(j, "ground_fade_end", look.groundFadeEnd);
    kConfig.readColor(j, "arena_color", look.arenaColor);
    kConfig.readFloat(j, "arena_tile", look.arenaTile);
    kConfig.readColor(j, "rim_color", look.rimColor);
    kConfig.readFloat(j, "rim_width", look.rimWidth);
    kConfig.readColor(j, "warning_wash_color", look.warningWashColor);
    kConfig.readFloat(j, "warning_wash_width", look.warningWashWidth);
    kConfig.readColor(j, "shadow_color", look.shadowColor);
    kConfig.readFloat(j, "shadow_size", look.shadowSize);
    kConfig.readColor(j, "badge_color", look.badgeColor);
    kConfig.readFloat(j, "target_picture_height", look.targetPictureHeight);
    kConfig.readColor(j, "coin_color", look.coinColor);
    kConfig.readColor(j, "tower_base_color", look.towerBaseColor);
    // An absent "pictures" object is no error; the default paths simply stay.
    if (auto p = j.find("pictures"); p != j.end() && p->is_object()) {
        readPath(*p, "cube_face", look.cubeFace);
        readPath(*p, "black_face", look.blackFace);
        readPath(*p, "aim_dash", look.aimDash);
        readPath(*p, "shadow", look.shadow);
        readPath(*p, "launcher_pad", look.launcherPad);
        // The same key appears twice with different meanings: here it is the picture's path, one
        // level up it is the tile's size as a number.
        readPath(*p, "arena_tile", look.arenaTileTexture);
        readPath(*p, "coin_face", look.coinFace);
        readPath(*p, "badge", look.badge);
    }
    return look;
}

// The look is loaded before the other overload checks for the marker, so a repeated call still
// reads the asset.
void dressMainScene(const MainSceneLayout& layout) { dressMainScene(layout, MainLook::Load()); }

void dressMainScene(const MainSceneLayout& L, const MainLook& look) {
    // Comes before beginBuild, so the early return does not leave a build open.
    if (findAny(kLookRootName)) return;
    eng::runtime().beginBuild();
    // Made first and used in two ways: as the marker the check above looks for, and as the parent
    // of the contact shadows.
    eng::GameObject* root = eng::GameObject::create(kLookRootName);
    eng::GameObject* manager = findAny("BlockManager");
    BlockManager* arena = manager ? manager->getComponent<BlockManager>() : nullptr;
    // Not fatal: light, floor, launcher, target picture and tower are still dressed, and shadows
    // are set up without the cube containers.
    if (!arena) eng::log::warn(kLogContext, "the scene has no BlockManager; cubes, aim line and warning keep their look");

    dressLight(look);
    dressFloor(L, look);
    dressLauncher(L, look);
    dressTargetPicture(look);
    if (arena) {
        dressWarning(L, look, arena->WaringZoo.get());
        dressAimLine(look, arena->Line.get());
        dressCubes(look, arena);
    }
    dressTower(look, findAny("MoneyTower"));
    addShadows(look, root, arena);
    // Closes the pair opened above. The faces have to be on the cubes' materials by the time the
    // scene's build ends, since that is when the materials are read.
    eng::runtime().endBuild();
}

}  // namespace cubemerge
