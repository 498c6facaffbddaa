/*
 * Turns the arena's JSON tunables into physics settings, one template per cube tier and the
 * field's fixed magnets. Load starts from the struct defaults and lets the small readers overwrite
 * the entries that pass their checks; the three functions at the end then use the resulting
 * ArenaTuning without checking its ranges again. Registering hands eng::templates a callback per
 * asset path, and buildCube assembles the cube when that callback runs. Each callback holds its
 * own copy of the body values, so changing a tuning object after registration does not reach the
 * templates.
 */
#include "scenes/cube_template.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "scenes/config_reader.h"

#include "core/tables/block_config.h"
#include "core/arena/block_ctrl.h"
#include "core/field/magnet_world.h"
#include "core/arena/rotate_color_palette.h"
#include "engine/base/log.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/templates.h"
#include "framework/pools/pool_type.h"

namespace cubemerge {

namespace {

constexpr const char* kLogContext = "ArenaTuning";
using Json = nlohmann::ordered_json;
// Keeps the context pointer as given, which is fine for a string literal, and its own copy of the
// asset label.
const ConfigReader kConfig{kLogContext, kArenaAsset};



// The local starts as the current value, so an absent or non-numeric entry passes the check below
// and writes the same value back. This relies on out being above 0 on entry. With a default of 1,
// a configured -2 is logged and 1 stays.
void readPositive(const Json& j, const char* key, float& out) {
    float v = out;
    kConfig.readFloat(j, key, v);
    if (v > 0.0f) {
        out = v;
    } else {
        kConfig.keep(key, "must be above 0");
    }
}

// An absent key is silent. The JSON library stores 4.0 as a floating number, so it is refused just
// like 0 or "4"; a plain 4 is taken.
void readInt(const Json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_number_integer() || it->get<int>() < 1) {
        return kConfig.keep(key, "is not a whole number from 1");
    }
    out = it->get<int>();
}

// A list in the file replaces the default field as a whole and is not merged with it. An empty
// list therefore gives a field with no fixed magnets, while an absent key keeps the default one.
void readMagnets(const Json& root, std::vector<FieldMagnet>& out) {
    auto it = root.find("magnets");
    if (it == root.end()) return;
    if (!it->is_array()) {
        eng::log::warnf(kLogContext, "{}: \"magnets\" is not a list; the default field is kept", kArenaAsset);
        return;
    }
    // Filled aside and moved into out at the end, so the entries never mix with the default magnet
    // already in out.
    std::vector<FieldMagnet> magnets;
    for (const Json& e : *it) {
        if (!e.is_object()) {
            eng::log::warnf(kLogContext, "{}: a magnet entry is not an object; skipped", kArenaAsset);
            continue;
        }
        // Starts from FieldMagnet's defaults: an entry without position or strength gets (0, -3,
        // 0) and 7. Only the fallback name differs, "Magnet" here.
        FieldMagnet m;
        m.name = e.value("name", std::string("Magnet"));
        kConfig.readVec3(e, "position", m.position);
        kConfig.readFloat(e, "strength", m.strength);
        // The match is exact, so "north" in lower case is logged and the pole stays South, the
        // struct's default.
        const std::string pole = e.value("pole", std::string("South"));
        if (pole == "North") {
            m.pole = Magnet::Pole::North;
        } else if (pole != "South") {
            eng::log::warnf(kLogContext, "{}: magnet \"{}\" has pole \"{}\"; South is used", kArenaAsset, m.name, pole);
        }
        magnets.push_back(std::move(m));
    }
    out = std::move(magnets);
}

// The parent is linked before the position is set, so localPosition is measured from the parent.
eng::GameObject* child(eng::GameObject* parent, const char* name, eng::Vec3 localPosition) {
    eng::GameObject* go = eng::GameObject::create(name);
    go->transform()->setParent(parent->transform(), false);
    go->transform()->setLocalPosition(localPosition);
    return go;
}

// The burst a merged cube plays: warm sparks, bright gold turning orange as
// they fade, so they show on the light arena floor.
void addMergeBurst(eng::GameObject* go) {
    auto* fx = go->addComponent<eng::ParticleSystem>();
    // Creating the cube must not set off the burst; it waits until it is started through the
    // BlockCtrl that buildCube gives it to.
    fx->playOnAwake = false;
    fx->looping = false;
    fx->duration = 0.6f;
    // With no steady rate, the particles come from the single burst of 30 at time 0.
    fx->rateOverTime = 0.0f;
    fx->bursts = {{0.0f, 30}};
    fx->shape = eng::ParticleShape::Sphere;
    fx->shapeRadius = 0.45f;
    fx->startSpeed = {2.5f, 5.0f};
    fx->startLifetime = {0.3f, 0.65f};
    fx->startSize = {0.3f, 0.55f};
    fx->endSizeFactor = 0.3f;
    fx->gravityModifier = 0.5f;
    fx->startColor = {1.0f, 0.8f, 0.15f, 1.0f};
    // Alpha stays at 1 up to half of the lifetime and then falls to 0, so sparks fade out instead
    // of vanishing at once.
    fx->colorOverLifetime.keys = {{0.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
                                  {0.5f, {1.0f, 0.75f, 0.6f, 1.0f}},
                                  {1.0f, {1.0f, 0.6f, 0.4f, 0.0f}}};
}

// One ring shared by every cube's glow.
const eng::MeshPtr& glowMesh() {
    // Made on the first call and kept for the rest of the run. The sizes are constants, so the
    // ring does not follow a configured cube size.
    static const eng::MeshPtr mesh = eng::meshes::ring(0.62f, 0.86f, 40);
    return mesh;
}

// Assembles one cube from the root down: physics parts, model, glow and burst first, then the
// BlockCtrl, which is given pointers to the parts made before it. The mesh is shared between
// cubes, but the materials are new on each call, so recolouring one cube leaves the others alone.
eng::GameObject* buildCube(int tier, const std::string& name, const CubeBody& body, const eng::MeshPtr& mesh) {
    eng::GameObject* root = eng::GameObject::create(name);
    root->setTag(kBlockTag);
    root->setLayer(kBlockLayerIndex);

    auto* rb = root->addComponent<eng::Rigidbody>();
    rb->setMass(body.mass);
    rb->setDrag(body.drag);
    rb->setAngularDrag(body.angularDrag);
    // The second vector lifts the box by half its height because the pivot is at the bottom: with
    // size 1 the centre is at y 0.5 and the box spans y 0 to 1.
    auto* box = root->addComponent<eng::BoxCollider>(eng::Vec3{body.size, body.size, body.size},
                                                     eng::Vec3{0.0f, body.size * 0.5f, 0.0f});
    box->setMaterial({body.friction, body.bounciness});
    auto* magnet = root->addComponent<Magnet>();
    magnet->RigidBody = rb;

    eng::GameObject* model = child(root, "CenterModel", BlockCtrl::kModelRest);
    auto* renderer = model->addComponent<eng::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->setSharedMaterials({std::make_shared<eng::Material>(eng::ShaderKind::Lit, "BlockBody"),
                                  std::make_shared<eng::Material>(eng::ShaderKind::UnlitTransparent, "BlockNumber")});
    // The top label's colour cycle paints a glow on the floor round the cube,
    // not its body: the body keeps its tier's colour wherever the tier shows.
    eng::GameObject* glow = child(root, "TopGlow", {0.0f, 0.01f, 0.0f});
    auto* glowRenderer = glow->addComponent<eng::MeshRenderer>();
    // The glow object sits 0.01 above the cube's base, which keeps the ring out of the floor's own
    // plane, where equal depths would flicker.
    glowRenderer->mesh = glowMesh();
    glowRenderer->setSharedMaterial(std::make_shared<eng::Material>(eng::ShaderKind::UnlitTransparent, "TopGlow"));
    glow->setActive(false);
    auto* palette = model->addComponent<RotateColorPalette>();
    palette->TargetObjList = {glow};

    eng::GameObject* burst = child(root, "Explor", BlockCtrl::kModelRest);
    addMergeBurst(burst);

    auto* ctrl = root->addComponent<BlockCtrl>();
    // The tier index doubles as the pool type, so the order of the configured block list must
    // match the order of PoolType.
    ctrl->_poolType = static_cast<PoolType>(tier);
    ctrl->blockrigidbody = rb;
    ctrl->_Magent = magnet;
    ctrl->CenterModelTras = model;
    ctrl->blockMeshRender = renderer;
    ctrl->colorPalette = palette;
    ctrl->explorPartic = burst->getComponent<eng::ParticleSystem>();
    return root;
}

}  // namespace

ArenaTuning ArenaTuning::Load() {
    ArenaTuning t;
    auto doc = kConfig.document("the built-in values are used");
    if (!doc) {
        return t;
    }
    // A missing section comes back as an empty object, so each read below finds nothing and keeps
    // its default. The reference can point into doc, which must stay alive until the reads are
    // done.
    const Json& cube = ConfigReader::section(*doc, "cube");
    readPositive(cube, "size", t.cube.size);
    kConfig.readFloat(cube, "bevel", t.cube.bevel);
    // Read as a float so that a fractional entry is accepted, then rounded and clamped without a
    // log line: 2.6 gives 3, 0 gives 1 and 20 gives 8. Clamping comes before the cast to int, so a
    // large value is already in range when it is narrowed.
    float segments = static_cast<float>(t.cube.bevelSegments);
    kConfig.readFloat(cube, "bevel_segments", segments);
    t.cube.bevelSegments = static_cast<int>(std::clamp(std::lround(segments), 1L, 8L));
    readPositive(cube, "mass", t.cube.mass);
    kConfig.readFloat(cube, "friction", t.cube.friction);
    kConfig.readFloat(cube, "bounciness", t.cube.bounciness);
    kConfig.readFloat(cube, "drag", t.cube.drag);
    kConfig.readFloat(cube, "angular_drag", t.cube.angularDrag);

    const Json& world = ConfigReader::section(*doc, "world");
    kConfig.readVec3(world, "gravity", t.world.gravity);
    readInt(world, "solver_iterations", t.world.solverIterations);
    kConfig.readFloat(world, "sleep_linear_velocity", t.world.sleepLinearVelocity);
    kConfig.readFloat(world, "sleep_angular_velocity", t.world.sleepAngularVelocity);
    kConfig.readFloat(world, "sleep_time", t.world.sleepTime);
    kConfig.readFloat(world, "contact_offset", t.world.contactOffset);
    kConfig.readFloat(world, "bounce_threshold", t.world.bounceThreshold);

    const Json& field = ConfigReader::section(*doc, "magnet_world");
    kConfig.readFloat(field, "permeability", t.permeability);
    kConfig.readFloat(field, "max_force", t.maxForce);
    // Takes the document root, because "magnets" is a top-level key beside "magnet_world" and not
    // inside it.
    readMagnets(*doc, t.magnets);
    return t;
}

void RegisterCubeTemplates(const ArenaTuning& tuning) {
    // Done before the early return below, so the layer has its name even when no template is
    // registered.
    eng::physics::setLayerName(kBlockLayerIndex, kBlockLayer);
    std::shared_ptr<BlockCofig> config = BlockCofig::Load();
    if (config->allBlockList.empty()) {
        eng::log::error(kLogContext, "the cube configuration lists no cube model; no cube template is registered");
        return;
    }
    // Only the first model in the configuration supplies cube paths; further models are ignored
    // here.
    const BlockModel& model = config->allBlockList.front();
    const CubeBody body = tuning.cube;
    // Every cube shares one mesh, so the renderer draws them all in one instanced call.
    const eng::MeshPtr mesh = eng::meshes::roundedCube(body.size, body.bevel, body.bevelSegments);
    // Stops at the shorter of the two limits, so a short list registers fewer tiers and a long one
    // never yields an index outside PoolType.
    for (int tier = 0; tier < kPoolTypeCount && tier < static_cast<int>(model.blockList.size()); ++tier) {
        const std::string& path = model.blockList[static_cast<size_t>(tier)];
        // An empty path leaves that tier without a template; the tiers after it keep their own
        // numbers.
        if (path.empty()) continue;
        // "object/Block_3" gives "Block_3". Without a slash, find_last_of returns npos, adding 1
        // wraps to 0, and the whole path is the name.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        // Captured by value, since the callback can run after this function's locals are gone;
        // copying mesh copies only the shared pointer.
        eng::templates::add(path, [tier, name, body, mesh] { return buildCube(tier, name, body, mesh); });
    }
}

void ApplyArenaPhysics(const ArenaTuning& tuning) { eng::physics::world().configure(tuning.world); }

MagnetWorld* BuildArenaMagnets(const ArenaTuning& tuning, eng::Vec3 centre) {
    auto* field = eng::GameObject::create("MagnetWorld")->addComponent<MagnetWorld>();
    field->Permeability = tuning.permeability;
    field->MaxForce = tuning.maxForce;
    for (const FieldMagnet& m : tuning.magnets) {
        eng::GameObject* go = eng::GameObject::create(m.name);
        // Configured positions are offsets: a centre of (2, 0, 0) puts the default magnet at (2,
        // -3, 0).
        go->transform()->setPosition(centre + m.position);
        auto* magnet = go->addComponent<Magnet>();
        magnet->MagnetForce = m.strength;
        magnet->MagneticPole = m.pole;
        // These magnets get no RigidBody, unlike the ones in buildCube, so they act from a fixed
        // place.
        magnet->CanBeabsorb = false;
    }
    return field;
}

}  // namespace cubemerge
