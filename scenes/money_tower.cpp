/*
 * Reads the tower's numbers from the layout, builds a stand and two stacks under the tower, and
 * merges each stack into one mesh. buildMoneyTower first gives the MoneyTowerCtrl its model
 * template, parents and layouts, then lets InitCreat fill the stacks, and only then calls
 * batchMoneyStacks. The models share one mesh, and that sharing is what lets the batch recognise
 * them as one kind.
 */
#include "scenes/money_tower.h"

#include <memory>
#include <string>
#include <vector>

#include "core/tower/money_tower_ctrl.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/templates.h"
#include "scenes/config_reader.h"
#include "scenes/main_look_meshes.h"
#include "scenes/main_scene.h"

namespace cubemerge {
namespace {

constexpr const char* kLogContext = "MoneyTower";
constexpr const char* kModelTemplate = "object/MoneyModel";
using Json = ConfigReader::Json;

struct TowerData {
    int models = 24;
    float modelRadius = 0.2f;
    float modelHeight = 0.2f;
    eng::Vec3 stacks[2] = {{-0.42f, 0.12f, 0.1f}, {0.45f, 0.12f, -0.15f}};
    Bhv3DShapeLayout::Shape shape = Bhv3DShapeLayout::Shape::Tower;
    TowerInfo info;
    eng::Vec3 cellSize{0.2f, 0.2f, 0.42f};
};

// The defaults are complete before the file is opened, so a missing document or one that isn't an
// object still gives a usable TowerData.
TowerData readTower() {
    TowerData d;
    d.info.bottomCount = 5;
    d.info.bottomRadius = 0.36f;
    d.info.offsetCount = 1;
    d.info.offsetRadius = 0.07f;
    d.info.offsetTowerSpin = 18.0f;
    const ConfigReader config{kLogContext, std::string(kLayoutAsset) + " money_tower"};
    auto doc = eng::resources::loadJson(kLayoutAsset);
    if (!doc || !doc->is_object()) return d;  // the scene's own reader says so
    const Json& j = ConfigReader::section(*doc, "money_tower");
    auto readInt = [&](const char* key, int& out, int lowest) {
        auto it = j.find(key);
        if (it == j.end()) return;
        // The type is tested first, because get on a non-number would throw. The range is checked
        // as long long, before narrowing: 5000000000 is refused instead of being cut down to some
        // int. The lowest value differs by key, so 0 is accepted for "models" but not for
        // "bottom_count".
        if (!it->is_number_integer() || it->get<long long>() < lowest || it->get<long long>() > 100000)
            return config.keep(key, "is not a whole number in range");
        out = it->get<int>();
    };
    readInt("models", d.models, 0);
    readInt("bottom_count", d.info.bottomCount, 1);
    readInt("offset_count", d.info.offsetCount, 0);
    config.readFloat(j, "model_radius", d.modelRadius);
    config.readFloat(j, "model_height", d.modelHeight);
    config.readFloat(j, "bottom_radius", d.info.bottomRadius);
    config.readFloat(j, "offset_radius", d.info.offsetRadius);
    config.readFloat(j, "offset_tower_spin", d.info.offsetTowerSpin);
    config.readVec3(j, "cell_size", d.cellSize);
    config.readVec3(j, "stack_0", d.stacks[0]);
    config.readVec3(j, "stack_1", d.stacks[1]);
    if (auto it = j.find("auto_size"); it != j.end()) {
        if (it->is_boolean()) d.info.autoSize = it->get<bool>();
        else config.keep("auto_size", "is not true or false");
    }
    if (auto it = j.find("shape"); it != j.end()) {
        // Names match by exact case: "tower" is reported and the default shape stays.
        const std::string s = it->is_string() ? it->get<std::string>() : "";
        if (s == "Tower") d.shape = Bhv3DShapeLayout::Shape::Tower;
        else if (s == "Heap") d.shape = Bhv3DShapeLayout::Shape::Heap;
        else if (s == "Plane") d.shape = Bhv3DShapeLayout::Shape::Plane;
        else config.keep("shape", "is not Tower, Heap or Plane");
    }
    return d;
}

eng::MaterialPtr material(eng::Color c, const char* name, eng::TexturePtr texture = nullptr) {
    auto m = std::make_shared<eng::Material>(eng::ShaderKind::Lit, name);
    m->setColor(c);
    if (texture) m->setMainTexture(std::move(texture));
    return m;
}

// The position at is in the parent's space, so a stack's offset is measured from the tower.
eng::GameObject* child(eng::GameObject* parent, const char* name, eng::Vec3 at = {}) {
    eng::GameObject* go = eng::GameObject::create(name);
    go->transform()->setParent(parent->transform(), false);
    go->transform()->setLocalPosition(at);
    return go;
}

}  // namespace

void buildMoneyTower(eng::GameObject* tower, const MoneyTowerLook& look) {
    if (!tower) return;
    auto* ctrl = tower->getComponent<MoneyTowerCtrl>();
    if (!ctrl) {
        eng::log::warn(kLogContext, "the tower has no MoneyTowerCtrl; no stacks");
        return;
    }
    const TowerData d = readTower();

    eng::GameObject* stand = child(tower, "TowerStand");
    auto* base = stand->addComponent<eng::MeshRenderer>();
    base->mesh = look::cylinder(1.0f, 0.12f, 40);
    const eng::MaterialPtr baseMaterial = material(look.baseColor, "TowerBase");
    // The cylinder takes two materials, sides first and tops second, as with the coins below; the
    // stand uses the same one for both.
    base->setSharedMaterials({baseMaterial, baseMaterial});

    // One mesh and two materials shared by every model: a short roll of coins.
    const eng::MeshPtr mesh = look::cylinder(d.modelRadius, d.modelHeight, 20);
    // The sides a shade darker than the tops, so the layers read from above.
    const eng::Color sideColour{look.coinColor.r * 0.82f, look.coinColor.g * 0.78f, look.coinColor.b * 0.7f, 1.0f};
    // Blue is cut most, so the sides turn warmer as they darken: a white coin gives 0.82, 0.78,
    // 0.7. Only the tops carry the coin face.
    const eng::MaterialPtr side = material(sideColour, "CoinSide");
    const eng::MaterialPtr top = material(look.coinColor, "CoinTop", look.coinFace);
    // The lambda captures the shared pointers by value, so the mesh and materials outlive this
    // function and each model built points to the same ones.
    ctrl->moneyObj = eng::templates::add(kModelTemplate, [mesh, side, top] {
        eng::GameObject* go = eng::GameObject::create("MoneyModel");
        auto* r = go->addComponent<eng::MeshRenderer>();
        r->mesh = mesh;
        r->setSharedMaterials({side, top});
        return go;
    });
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* parent = child(tower, i == 0 ? "moneyPar_0" : "moneyPar_1", d.stacks[i]);
        auto* layout = parent->addComponent<Bhv3DShapeLayout>();
        layout->shape = d.shape;
        layout->towerInfo = d.info;
        layout->cellSize = d.cellSize;
        (i == 0 ? ctrl->moneyPar_0 : ctrl->moneyPar_1) = parent;
        (i == 0 ? ctrl->bhv3DShapeLayout_0 : ctrl->bhv3DShapeLayout_1) = layout;
    }
    // InitCreat comes after moneyObj, both parents and both layouts are set. Batching follows it,
    // since only models already under the stacks can be merged.
    ctrl->InitCreat(d.models);
    batchMoneyStacks(*ctrl);
}

void batchMoneyStacks(MoneyTowerCtrl& tower) {
    for (eng::GameObject* stack : {tower.moneyPar_0.get(), tower.moneyPar_1.get()}) {
        if (!stack) continue;
        std::vector<eng::Mat4> placements;
        eng::MeshRenderer* first = nullptr;
        // Children are taken whether their renderer is on or off, so a repeated call rebuilds the
        // full stack: 24 models merged earlier and 3 new ones give 27 placements.
        for (eng::Transform* t : stack->transform()->children()) {
            auto* r = t->gameObject()->getComponent<eng::MeshRenderer>();
            if (!r || !r->mesh) continue;
            if (!first) first = r;
            if (r->mesh != first->mesh) continue;  // another kind of model keeps drawing itself
            // Local poses are right here because the joined mesh is drawn by the stack itself;
            // world poses would apply the stack's transform twice.
            placements.push_back(eng::Mat4::trs(t->localPosition(), t->localRotation(), t->localScale()));
            r->setEnabled(false);
        }
        auto* batch = stack->getComponent<eng::MeshRenderer>();
        // With no models left, a joined mesh from an earlier call would go on drawing, so its
        // renderer is switched off.
        if (placements.empty()) {
            if (batch) batch->setEnabled(false);
            continue;
        }
        // The stack's renderer is added once and reused by later calls, which only replace its
        // mesh and materials.
        if (!batch) batch = stack->addComponent<eng::MeshRenderer>();
        batch->mesh = look::joined(*first->mesh, placements, "MoneyStack");
        batch->setSharedMaterials(first->sharedMaterials());
        batch->setEnabled(true);
    }
}

}  // namespace cubemerge
