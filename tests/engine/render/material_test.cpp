// Material slots: writes through a renderer stay with that renderer, writes to
// the shared material reach every user.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/scene/gameobject.h"
#include "support/runtime_fixture.h"

using namespace eng;

class MaterialTest : public cmtest::RuntimeTest {
protected:
    // Each entry of mats fills the slot of the same index. The scene holds the object, so the
    // returned pointer is only for use within the test.
    MeshRenderer* makeRenderer(const char* name, std::vector<MaterialPtr> mats) {
        auto* r = GameObject::create(name)->addComponent<MeshRenderer>();
        r->setSharedMaterials(std::move(mats));
        return r;
    }
};

TEST_F(MaterialTest, WritingThroughOneRendererChangesOnlyItsOwnInstance) {
    auto shared = std::make_shared<Material>(ShaderKind::Lit, "Block");
    shared->setColor({0, 0, 1, 1});
    MeshRenderer* a = makeRenderer("A", {shared});
    MeshRenderer* b = makeRenderer("B", {shared});

    // The first material() call on a slot copies the shared material into it; the write then lands
    // on the copy.
    a->material(0)->setColor({1, 0, 0, 1});
    a->material(0)->setMainTextureOffset({0.5f, 0});

    // After that, sharedMaterial() returns whatever the slot holds, which is now the renderer's
    // own copy.
    EXPECT_EQ(a->sharedMaterial(0)->color(), Color(1, 0, 0, 1));
    EXPECT_NE(a->sharedMaterial(0), shared);
    EXPECT_TRUE(a->ownsMaterial(0));
    EXPECT_EQ(b->sharedMaterial(0), shared);
    EXPECT_EQ(shared->color(), Color(0, 0, 1, 1));
    EXPECT_EQ(shared->mainTextureOffset(), Vec2(0, 0));
    // The instance is made once: later writes go to the same copy.
    const MaterialPtr& first = a->material(0);
    // The same address proves that no second copy was made, which would have lost the writes
    // before it.
    EXPECT_EQ(a->material(0).get(), first.get());
}

TEST_F(MaterialTest, WritingTheSharedMaterialReachesEveryUserWithoutAnInstance) {
    auto shared = std::make_shared<Material>(ShaderKind::Lit, "Block");
    MeshRenderer* a = makeRenderer("A", {shared});
    MeshRenderer* b = makeRenderer("B", {shared});
    MeshRenderer* own = makeRenderer("Own", {shared});
    // Asking for the material is enough to detach the slot, even with nothing written.
    own->material(0);  // takes its instance before the shared change

    a->sharedMaterial(0)->setColor({0, 1, 0, 1});
    EXPECT_EQ(b->sharedMaterial(0)->color(), Color(0, 1, 0, 1));
    // The copy still has the default white it was taken with, because a copy does not follow later
    // changes to its source.
    EXPECT_EQ(own->sharedMaterial(0)->color(), Color::white());
}

TEST_F(MaterialTest, SlotsAreIndependent) {
    auto body = std::make_shared<Material>(ShaderKind::Lit, "Body");
    auto number = std::make_shared<Material>(ShaderKind::UnlitTransparent, "Number");
    MeshRenderer* r = makeRenderer("Cube", {body, number});
    r->material(1)->setMainTextureScale({2, 2});
    EXPECT_EQ(r->sharedMaterial(0), body);
    EXPECT_FALSE(r->ownsMaterial(0));
    EXPECT_EQ(number->mainTextureScale(), Vec2(1, 1));
    // An index past the end yields null and adds no slot, so callers with a variable index must
    // check the result.
    EXPECT_EQ(r->material(5), nullptr);  // no such slot
    // Assigning a shared material again drops the instance.
    r->setSharedMaterial(number, 1);
    EXPECT_EQ(r->sharedMaterial(1), number);
    EXPECT_FALSE(r->ownsMaterial(1));
}

TEST_F(MaterialTest, CopyPropertiesTakesEverythingButTheShader) {
    Material from(ShaderKind::Unlit, "From");
    auto tex = std::make_shared<Texture2D>(2, 2, "t");
    from.setColor({0.2f, 0.3f, 0.4f, 0.5f});
    from.setMainTexture(tex);
    from.setMainTextureOffset({0.1f, 0.2f});
    from.setMainTextureScale({3, 4});
    from.setFloat("_Glow", 2);
    Material to(ShaderKind::Lit, "To");
    to.setFloat("_Old", 1);
    to.copyPropertiesFrom(from);
    // The target keeps its identity, shader and name, while its properties are replaced.
    EXPECT_EQ(to.shader, ShaderKind::Lit);
    EXPECT_EQ(to.name, "To");
    EXPECT_EQ(to.color(), from.color());
    // The texture is shared by pointer, not duplicated.
    EXPECT_EQ(to.mainTexture(), tex);
    EXPECT_EQ(to.mainTextureOffset(), Vec2(0.1f, 0.2f));
    EXPECT_EQ(to.mainTextureScale(), Vec2(3, 4));
    EXPECT_EQ(to.getFloat("_Glow"), 2);
    // Properties are replaced as a set, not merged: a value only the target had is gone
    // afterwards.
    EXPECT_FALSE(to.hasProperty("_Old"));
}
