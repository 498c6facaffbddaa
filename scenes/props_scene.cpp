/*
 * Sets up the arena's props: it reads their numbers from the layout, registers templates for the
 * blast, the bomb and the toy plane, and creates the PropManager with its hammer, halo and toy
 * points. buildProps drives it all, and the other functions are its helpers. The templates must be
 * added before they are fetched, because the manager and the arena receive them through
 * templates::get. The hammer and its halo are not templates; they are built once, directly under
 * the manager, and start inactive.
 */
#include "scenes/props_scene.h"

#include <memory>
#include <string>

#include "core/arena/block_manager.h"
#include "core/field/magnet.h"
#include "core/props/award_box.h"
#include "core/props/boom.h"
#include "core/props/pose_player.h"
#include "core/props/prop_block.h"
#include "core/props/prop_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/templates.h"
#include "scenes/config_reader.h"
#include "scenes/main_look_meshes.h"
#include "scenes/main_scene.h"

namespace cubemerge {
namespace {

constexpr const char* kLogContext = "Props";
constexpr const char* kBlastTemplate = "object/Boom";
constexpr const char* kBombTemplate = "object/BoomProp";
constexpr const char* kToyTemplate = "object/AirPlane";
using Json = ConfigReader::Json;

struct PropsData {
    float blastPower = 20.0f;  // the hammer pulls with (1 - 1.7) x power, falling off over 20
    float blastRange = 2.0f;
    float blastDecay = 0.5f;
    eng::Vec3 hammerAt{0.0f, 0.0f, 3.2f};
    eng::Vec3 leftPoints[3] = {{-8.5f, 3.2f, -2.5f}, {-8.5f, 3.2f, 0.5f}, {-8.5f, 3.2f, 3.0f}};
    eng::Vec3 rightPoints[3] = {{8.5f, 3.2f, -2.5f}, {8.5f, 3.2f, 0.5f}, {8.5f, 3.2f, 3.0f}};
    float bombMass = 1.0f;
};

// Without a usable document the struct's own defaults are returned whole, so the props can still
// be built.
PropsData readProps() {
    PropsData d;
    const ConfigReader config{kLogContext, std::string(kLayoutAsset) + " props"};
    auto doc = eng::resources::loadJson(kLayoutAsset);
    if (!doc || !doc->is_object()) return d;
    const Json& j = ConfigReader::section(*doc, "props");
    config.readFloat(j, "blast_power", d.blastPower);
    config.readFloat(j, "blast_range", d.blastRange);
    config.readFloat(j, "blast_decay", d.blastDecay);
    config.readFloat(j, "bomb_mass", d.bombMass);
    config.readVec3(j, "hammer_at", d.hammerAt);
    // The key order fixes the index: toy_left_1 fills leftPoints[1], which later becomes the
    // second entry of the manager's LeftPoint list.
    const char* left[] = {"toy_left_0", "toy_left_1", "toy_left_2"};
    const char* right[] = {"toy_right_0", "toy_right_1", "toy_right_2"};
    for (int i = 0; i < 3; ++i) {
        config.readVec3(j, left[i], d.leftPoints[i]);
        config.readVec3(j, right[i], d.rightPoints[i]);
    }
    return d;
}

eng::MaterialPtr lit(eng::Color c, const char* name) {
    auto m = std::make_shared<eng::Material>(eng::ShaderKind::Lit, name);
    m->setColor(c);
    return m;
}

// A null parent is allowed and leaves the object at the top of the scene, where at is then a world
// position.
eng::GameObject* child(eng::GameObject* parent, const char* name, eng::Vec3 at = {}) {
    eng::GameObject* go = eng::GameObject::create(name);
    if (parent) go->transform()->setParent(parent->transform(), false);
    go->transform()->setLocalPosition(at);
    return go;
}

eng::MeshRenderer* mesh(eng::GameObject* go, eng::MeshPtr m, eng::MaterialPtr material) {
    auto* r = go->addComponent<eng::MeshRenderer>();
    r->mesh = std::move(m);
    r->setSharedMaterial(std::move(material));
    return r;
}

// One puff, emitted all at once: the steady rate is 0 and the burst at time 0 carries the whole
// count. It neither loops nor starts by itself, so something else has to play it. Speed and
// lifetime are upper limits with half as the lower one, and size goes down to 0.6: a speed of 9
// gives 4.5 to 9, a size of 1.2 gives 0.72 to 1.2.
eng::ParticleSystem* burst(eng::GameObject* go, int count, eng::Color colour, float speed, float size,
                           float lifetime) {
    auto* p = go->addComponent<eng::ParticleSystem>();
    p->playOnAwake = false;
    p->looping = false;
    p->duration = lifetime;
    p->rateOverTime = 0;
    p->bursts = {{0.0f, count}};
    p->shape = eng::ParticleShape::Sphere;
    p->shapeRadius = 0.3f;
    p->startSpeed = {speed * 0.5f, speed};
    p->startLifetime = {lifetime * 0.5f, lifetime};
    p->startSize = {size * 0.6f, size};
    p->startColor = colour;
    p->endSizeFactor = 0.2f;
    return p;
}

// A blast: its burst of fire and smoke stays with the template until played.
eng::GameObject* buildBlast(const PropsData& d) {
    eng::GameObject* root = eng::GameObject::create("Boom");
    auto* blast = root->addComponent<Boom>();
    blast->damageRange = d.blastRange;
    blast->damageDecay = d.blastDecay;
    blast->power = d.blastPower;
    eng::GameObject* effect = child(root, "ExplodeParticles");
    burst(effect, 40, {1.0f, 0.62f, 0.18f, 1.0f}, 9.0f, 1.2f, 0.7f);
    // The smoke hangs under the fire, so explodeParticles reaches both through one object.
    burst(child(effect, "Smoke"), 18, {0.35f, 0.33f, 0.36f, 0.9f}, 3.0f, 2.0f, 1.2f);
    blast->explodeParticles = effect;
    return root;
}

// The bomb: a round dark body, a short fuse and its sparks.
eng::GameObject* buildBomb(const PropsData& d) {
    eng::GameObject* root = eng::GameObject::create("BoomProp");
    auto* body = root->addComponent<eng::Rigidbody>();
    body->setMass(d.bombMass);
    // A kinematic body isn't moved by gravity or contacts, so the bomb stays where it is put until
    // this flag is cleared.
    body->setKinematic(true);
    // Centre height and radius are both 0.45, so the collider's lowest point is at y = 0 and the
    // bomb's origin is where it touches the ground.
    root->addComponent<eng::SphereCollider>(0.45f, eng::Vec3{0.0f, 0.45f, 0.0f});
    auto* bomb = root->addComponent<PropBlock>();
    bomb->rigbody = body;
    eng::GameObject* ball = child(root, "Ball", {0.0f, 0.0f, 0.0f});
    // The corner radius 0.45 is half of the 0.9 edge, which leaves no flat face: the cube becomes
    // a ball.
    mesh(ball, eng::meshes::roundedCube(0.9f, 0.45f, 5), lit({0.13f, 0.13f, 0.17f, 1.0f}, "BombBody"));
    eng::GameObject* cap = child(root, "Cap", {0.0f, 0.86f, 0.0f});
    mesh(cap, look::cylinder(0.14f, 0.1f, 16), lit({0.55f, 0.56f, 0.6f, 1.0f}, "BombCap"));
    // The heights build on each other: 0.86 plus the cap's 0.1 gives the fuse's 0.96, and its 0.22
    // more ends at 1.18, just below the sparks at 1.2. Changing one part means moving those above
    // it.
    eng::GameObject* fuse = child(root, "Fuse", {0.0f, 0.96f, 0.0f});
    mesh(fuse, look::cylinder(0.035f, 0.22f, 8), lit({0.78f, 0.62f, 0.36f, 1.0f}, "BombFuse"));
    eng::GameObject* spark = child(root, "Spark", {0.0f, 1.2f, 0.0f});
    // Set up by hand instead of through burst, because the sparks flow steadily. At 40 a second
    // and a mean life of 0.25 s, about ten are alive at once.
    auto* sparks = spark->addComponent<eng::ParticleSystem>();
    sparks->rateOverTime = 40;
    sparks->startSpeed = {0.6f, 1.6f};
    sparks->startLifetime = {0.15f, 0.35f};
    sparks->startSize = {0.05f, 0.12f};
    sparks->startColor = {1.0f, 0.85f, 0.3f, 1.0f};
    sparks->shape = eng::ParticleShape::Sphere;
    sparks->shapeRadius = 0.04f;
    sparks->endSizeFactor = 0.1f;
    return root;
}

// The toy: a small plane carrying the award box under its belly.
eng::GameObject* buildToy() {
    eng::GameObject* root = eng::GameObject::create("AirPlane");
    mesh(child(root, "Body"), eng::meshes::roundedCube(0.6f, 0.2f, 3), lit({0.96f, 0.36f, 0.32f, 1.0f}, "ToyBody"));
    eng::GameObject* wings = child(root, "Wings", {0.0f, 0.25f, 0.0f});
    // Scaling a unit cube makes the scale the part's size: wings 3.2 wide, 0.12 thick and 0.7
    // deep.
    wings->transform()->setLocalScale({3.2f, 0.12f, 0.7f});
    mesh(wings, eng::meshes::cube(1.0f), lit({1.0f, 0.85f, 0.3f, 1.0f}, "ToyWings"));
    eng::GameObject* tail = child(root, "Tail", {0.0f, 0.45f, -0.45f});
    tail->transform()->setLocalScale({0.12f, 0.5f, 0.3f});
    mesh(tail, eng::meshes::cube(1.0f), lit({1.0f, 0.85f, 0.3f, 1.0f}, "ToyTail"));

    eng::GameObject* box = child(root, "AwardBox", {0.0f, -0.7f, 0.0f});
    box->setTag("AwardBox");
    auto* body = box->addComponent<eng::Rigidbody>();
    // Kinematic and without gravity, the box isn't pulled away from the plane carrying it. The
    // drag matters only once the body is no longer kinematic.
    body->setKinematic(true);
    body->setUseGravity(false);
    body->setDrag(0.5f);
    box->addComponent<eng::BoxCollider>(eng::Vec3{0.8f, 0.8f, 0.8f}, eng::Vec3{0.0f, 0.4f, 0.0f});
    // The Magnet and the AwardBox hold the same body, so a change made through one is seen by the
    // other.
    auto* magnet = box->addComponent<Magnet>();
    magnet->RigidBody = body;
    magnet->CanBeabsorb = true;
    auto* award = box->addComponent<AwardBox>();
    award->rigidbody = body;
    award->magnet = magnet;
    mesh(child(box, "Crate", {0.0f, 0.0f, 0.0f}), eng::meshes::roundedCube(0.8f, 0.08f, 2),
         lit({0.62f, 0.3f, 0.95f, 1.0f}, "AwardCrate"));
    eng::GameObject* lid = child(box, "Lid", {0.0f, 0.82f, 0.0f});
    lid->transform()->setLocalScale({0.9f, 0.14f, 0.9f});
    mesh(lid, eng::meshes::cube(1.0f), lit({1.0f, 0.8f, 0.2f, 1.0f}, "AwardLid"));
    auto* open = lid->addComponent<PosePlayer>();
    // The lid goes from its place at y = 0.82 up to 1.3 and back by 0.4, tipped 70 degrees about
    // x.
    open->states = {{"open", {0.0f, 1.3f, -0.4f}, {-70.0f, 0.0f, 0.0f}, 0.4f}};
    award->openANI = open;
    eng::GameObject* smoke = child(box, "Smoke", {0.0f, 0.6f, 0.0f});
    burst(smoke, 24, {0.95f, 0.95f, 1.0f, 0.9f}, 2.5f, 0.8f, 0.8f);
    award->smokePartic = smoke;
    return root;
}

// The hammer: a handle and a head, raised over the arena's near side, its
// strike a swing down onto the pile.
void buildHammer(PropManager* props, const PropsData& d) {
    // The stand carries the configured place and the hammer moves relative to it, so changing
    // hammer_at shifts the whole strike without touching the poses.
    eng::GameObject* stand = child(props->gameObject(), "HummerRoot", d.hammerAt);
    eng::GameObject* hammer = child(stand, "Hummer");
    eng::GameObject* handle = child(hammer, "Handle", {0.0f, 0.0f, 0.0f});
    handle->transform()->setLocalScale({0.35f, 0.35f, 4.2f});
    // Centred at -2.1 and 4.2 long, the handle spans z from -4.2 to 0. The hammer's origin is thus
    // the free end of the grip, and turning it swings the head, at -4.4, in an arc.
    handle->transform()->setLocalPosition({0.0f, 0.0f, -2.1f});
    mesh(handle, eng::meshes::cube(1.0f), lit({0.62f, 0.42f, 0.24f, 1.0f}, "HammerHandle"));
    eng::GameObject* head = child(hammer, "Head", {0.0f, 0.0f, -4.4f});
    head->transform()->setLocalScale({2.2f, 1.4f, 1.4f});
    mesh(head, eng::meshes::roundedCube(1.0f, 0.12f, 3), lit({0.55f, 0.58f, 0.66f, 1.0f}, "HammerHead"));
    auto* poses = hammer->addComponent<PosePlayer>();
    // Each state holds a name, a position, angles and a time. The blow is the quick one: "under"
    // drops from y = 4 to 1 in 0.12, while the two states before it take 0.5 each.
    poses->states = {{"show", {0.0f, 3.0f, 0.0f}, {-20.0f, 0.0f, 0.0f}, 0.5f},
                     {"rote", {0.0f, 4.0f, 0.0f}, {-75.0f, 0.0f, 0.0f}, 0.5f},
                     {"under", {0.0f, 1.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, 0.12f},
                     {"back", {0.0f, 6.0f, 2.0f}, {-40.0f, 0.0f, 0.0f}, 0.6f}};
    // The same position as in the "back" state, so a strike starts where the last one ended;
    // change both together.
    hammer->transform()->setLocalPosition({0.0f, 6.0f, 2.0f});
    hammer->setActive(false);
    props->Hummer = hammer;
    props->HummerAni = poses;

    // Raised slightly, because a ring lying exactly in the plane of a floor at height 0 would
    // flicker against it.
    eng::GameObject* halo = child(props->gameObject(), "HoloPartic", {0.0f, 0.05f, 0.0f});
    auto* ring = halo->addComponent<eng::MeshRenderer>();
    ring->mesh = eng::meshes::ring(5.0f, 6.2f, 96);
    auto ringMaterial = std::make_shared<eng::Material>(eng::ShaderKind::UnlitTransparent, "HammerHalo");
    ringMaterial->setColor({1.0f, 0.85f, 0.35f, 0.55f});
    ring->setSharedMaterial(ringMaterial);
    // The radius of 5.5 replaces burst's 0.3 and falls between the ring's edges at 5 and 6.2, so
    // the sparks reach out to the halo instead of leaving from its middle.
    burst(halo, 30, {1.0f, 0.9f, 0.5f, 1.0f}, 2.0f, 0.3f, 0.6f)->shapeRadius = 5.5f;
    halo->setActive(false);
    props->holoPartic = halo;
}

}  // namespace

void buildProps(eng::Camera* camera, BlockManager* arena, eng::GameObject* floor) {
    // The layer is named even when there is no floor object to put on it.
    eng::physics::setLayerName(kFloorLayerIndex, kFloorLayer);
    if (floor) floor->setLayer(kFloorLayerIndex);
    const PropsData d = readProps();
    // The builders capture d by value, as it is a local that is gone once this function returns.
    eng::templates::add(kBlastTemplate, [d] { return buildBlast(d); });
    eng::templates::add(kBombTemplate, [d] { return buildBomb(d); });
    eng::templates::add(kToyTemplate, buildToy);

    eng::GameObject* go = eng::GameObject::create("PropManager");
    auto* props = go->addComponent<PropManager>();
    props->Camera = camera ? camera->gameObject() : nullptr;
    // Created without a parent, so this root doesn't move with the manager or share its active
    // state.
    props->PropGameRoot = child(nullptr, "PropGameRoot");
    props->Boom = eng::templates::get(kBlastTemplate);
    props->AirPlane = eng::templates::get(kToyTemplate);
    // Objects on one side share a name, so only their order in the list tells them apart.
    for (int i = 0; i < 3; ++i) {
        props->LeftPoint.emplace_back(child(go, "LeftPoint", d.leftPoints[i]));
        props->RightPoint.emplace_back(child(go, "RightPoint", d.rightPoints[i]));
    }
    buildHammer(props, d);
    if (arena) arena->BoomProp = eng::templates::get(kBombTemplate);
}

}  // namespace cubemerge
