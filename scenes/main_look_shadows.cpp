/*
 * Rebuilds one mesh of floor quads whenever a camera asks for it. meshForCamera empties the mesh,
 * walks the containers for tagged cubes, then adds the listed casters. Both routes end in
 * addShadow, which appends to the shared mesh_ and count_, so both must be reset before the first
 * caster.
 */
#include "scenes/main_look_shadows.h"

#include <algorithm>

#include "engine/scene/transform.h"

namespace cubemerge::look {

namespace {

constexpr const char* kCubeTag = "Block";
constexpr const char* kCubeModel = "CenterModel";
constexpr int kSearchDepth = 4;  // the launcher holds its cube a few levels down

// Where a cube's body is: its model child, which stays centred however the cube lies.
eng::Vec3 bodyCentre(const eng::GameObject& cube) {
    if (const eng::Transform* model = cube.transform()->find(kCubeModel)) return model->position();
    return cube.transform()->position() + cube.transform()->up() * 0.5f;
}

}  // namespace

ContactShadows::ContactShadows() { mesh_.dynamic = true; }

void ContactShadows::collect(const eng::GameObject& parent, int depth) {
    for (const eng::Transform* t : parent.transform()->children()) {
        const eng::GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) continue;
        // A tagged cube ends the search on its branch, so a cube nested inside another casts no
        // shadow of its own.
        if (go->compareTag(kCubeTag)) {
            addShadow(bodyCentre(*go), cubeRestHeight, cubeSize);
        } else if (depth > 0) {
            collect(*go, depth - 1);
        }
    }
}

void ContactShadows::addShadow(eng::Vec3 centre, float restHeight, float size) {
    const float lift = std::max(0.0f, centre.y - restHeight);
    // With fadeHeight 3 and a rest height of 0.5, a centre at y 2 has lift 1.5 and fade 0.5; from
    // y 3.5 up no quad is added.
    const float fade = 1.0f - std::clamp(lift / std::max(fadeHeight, 1e-3f), 0.0f, 1.0f);
    if (fade <= 0.0f) return;
    // Pushed along the light's way across the floor, more the higher the caster.
    eng::Vec3 lean{lightDirection.x, 0.0f, lightDirection.z};
    // The lower bound of 0.2 keeps a nearly level light from dividing by zero or throwing the
    // shadow far away.
    const float ground = std::max(0.2f, -lightDirection.y);
    lean = lean * ((0.15f + lift) / ground * 0.35f);
    // The quad narrows to three quarters at most: size 1.5 at fade 0.5 gives a half width of about
    // 0.66.
    const float half = 0.5f * size * (0.75f + 0.25f * fade);
    const eng::Vec3 c{centre.x + lean.x, floorHeight, centre.z + lean.z};
    const eng::Color tint{1, 1, 1, fade};
    // Taken before the insert, so the indices below point at this quad's own four vertices.
    const auto base = static_cast<uint32_t>(mesh_.positions.size());
    mesh_.positions.insert(mesh_.positions.end(), {c + eng::Vec3{-half, 0, -half}, c + eng::Vec3{half, 0, -half},
                                                   c + eng::Vec3{half, 0, half}, c + eng::Vec3{-half, 0, half}});
    mesh_.uvs.insert(mesh_.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    for (int k = 0; k < 4; ++k) {
        mesh_.normals.push_back({0, 1, 0});
        mesh_.colors.push_back(tint);
    }
    // Clockwise seen from above: (-,-) (-,+) (+,+), then (-,-) (+,+) (+,-).
    mesh_.mutableIndices(0).insert(mesh_.mutableIndices(0).end(),
                                   {base, base + 3, base + 2, base, base + 2, base + 1});
    ++count_;
}

const eng::Mesh* ContactShadows::meshForCamera(const eng::Camera&, eng::Mat4& model) {
    mesh_.clear();
    count_ = 0;
    for (const eng::Ref<eng::GameObject>& ref : containers)
        if (const eng::GameObject* go = ref.get(); go && go->activeInHierarchy()) collect(*go, kSearchDepth);
    for (const Caster& caster : casters)
        if (const eng::GameObject* go = caster.object.get(); go && go->activeInHierarchy())
            addShadow(go->transform()->position(), caster.restHeight, caster.size);
    mesh_.markChanged();
    model = eng::Mat4::identity();
    return count_ > 0 ? &mesh_ : nullptr;
}

}  // namespace cubemerge::look
