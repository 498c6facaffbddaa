/*
 * Checks how BhvAtlasFrame, BhvSpriteIndex and BhvTextureIndex turn an index or a frame name into
 * the picture a renderer shows. Most tests build an inactive node through make<T>(), activate it,
 * change the index or name, and compare the texture name read back by shown() with the one
 * expected. Bad requests matter as much as good ones: an index out of range, an empty entry, an
 * empty list and an unknown frame. warnings() counts log entries, so a repeated bad request can be
 * held to a single warning.
 */
#include <memory>
#include <set>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/gameobject.h"
#include "framework/behaviours/bhv_atlas_frame.h"
#include "framework/behaviours/bhv_sprite_index.h"
#include "framework/behaviours/bhv_texture_index.h"
#include "support/runtime_fixture.h"

using eng::SpriteFrame;
using VornUtils::BhvAtlasFrame;
using VornUtils::BhvSpriteIndex;
using VornUtils::BhvTextureIndex;

namespace {

int warnings(const char* fragment) {
    int n = 0;
    for (const auto& e : eng::log::captured())
        if (e.level == eng::log::Level::Warning && e.message.find(fragment) != std::string::npos) ++n;
    return n;
}

SpriteFrame frame(const std::string& name) { return SpriteFrame{std::make_shared<eng::Texture2D>(2, 2, name)}; }

// Test textures carry the name of their frame, so a picture can be compared as text. An empty
// string means the renderer's sprite has no texture.
std::string shown(const eng::SpriteRenderer* r) { return r->sprite().texture ? r->sprite().texture->name() : ""; }

class SelectorTest : public cmtest::RuntimeTest {
protected:
    // A node with a sprite renderer and the component, made inactive so fields come first.
    template <class T>
    T* make(eng::SpriteRenderer** renderer = nullptr) {
        eng::GameObject* go = eng::GameObject::create("Picture");
        // Deactivating the node before the component is added delays its creation until a test
        // calls setActive(true). The sprite index test depends on this gap to set fields first.
        go->setActive(false);
        auto* r = go->addComponent<eng::SpriteRenderer>();
        if (renderer) *renderer = r;
        return go->addComponent<T>();
    }
    static std::shared_ptr<eng::SpriteAtlas> coins() {
        auto atlas = std::make_shared<eng::SpriteAtlas>();
        // The atlas key and the texture name are the same string, so frameName() and shown() can
        // be checked against one expected value.
        for (int k = 0; k < 3; ++k) atlas->add("coin_" + std::to_string(k), frame("coin_" + std::to_string(k)));
        return atlas;
    }
};

TEST_F(SelectorTest, AtlasIndexFillsTheTemplateAndIsHeldToItsRange) {
    eng::SpriteRenderer* r = nullptr;
    auto* f = make<BhvAtlasFrame>(&r);
    f->gameObject()->setActive(true);
    f->atlas = coins();
    f->atlasNameTemplate = "coin_*";
    f->indexMax = 2;
    // The index replaces the star in "coin_*", so 1 gives "coin_1". -5 is raised to 0 and 9 is
    // lowered to indexMax, which is itself a usable index: "coin_2".
    const std::pair<int, std::string> cases[] = {{1, "coin_1"}, {-5, "coin_0"}, {9, "coin_2"}};
    for (const auto& [asked, name] : cases) {
        f->setIndex(asked);
        EXPECT_EQ(f->frameName(), name) << asked;
        EXPECT_EQ(shown(r), name) << asked;
    }
    // A name set directly is used whole, without the template. The loop left "coin_2" on show, so
    // seeing "coin_1" proves a change.
    f->setFrameName("coin_1");
    EXPECT_EQ(shown(r), "coin_1");
}

TEST_F(SelectorTest, AMissingAtlasFrameShowsTheDefaultOrNothingAndIsLoggedOnce) {
    eng::SpriteRenderer* r = nullptr;
    auto* f = make<BhvAtlasFrame>(&r);
    f->gameObject()->setActive(true);
    f->atlas = coins();
    f->setFrameName("coin_0");
    f->setFrameName("gem");  // no default: nothing, not the stale coin
    EXPECT_EQ(shown(r), "");
    // Asking for the same missing name a second time must leave the warning count at 1.
    f->setFrameName("gem");
    EXPECT_EQ(warnings("no frame 'gem'"), 1);
    f->defaultSprite = frame("blank");
    // Puts a real coin up first, so that "blank" has to replace a visible picture. frameName()
    // still reports the name asked for, not that of the default.
    f->setFrameName("coin_2");
    f->setFrameName("ruby");
    EXPECT_EQ(shown(r), "blank");
    EXPECT_EQ(f->frameName(), "ruby");
}

TEST_F(SelectorTest, RandomAtlasChoicesStayInRangeAndReachEveryFrame) {
    eng::SpriteRenderer* r = nullptr;
    auto* f = make<BhvAtlasFrame>(&r);
    f->gameObject()->setActive(true);
    f->atlas = coins();
    f->atlasNameTemplate = "coin_*";
    std::set<std::string> byIndex, byName;
    // With even draws, the chance that 200 of them miss one of three frames is about 3 *
    // (2/3)^200, which is far too small to make the test flaky.
    for (int k = 0; k < 200; ++k) {
        // The upper bound is exclusive here, unlike indexMax: 3 is never drawn, and 2 is the
        // highest result.
        f->SetRandomIndex(0, 3);
        ASSERT_GE(f->index(), 0);
        ASSERT_LT(f->index(), 3);
        byIndex.insert(shown(r));
        f->SetRandomFrameName();
        byName.insert(shown(r));
    }
    EXPECT_EQ(byIndex, (std::set<std::string>{"coin_0", "coin_1", "coin_2"}));
    EXPECT_EQ(byName, byIndex);
}

TEST_F(SelectorTest, SpriteIndexShowsNothingBeforeCreationThenItsEntry) {
    eng::SpriteRenderer* r = nullptr;
    auto* s = make<BhvSpriteIndex>(&r);
    // The middle entry has no texture on purpose, so index 1 is a valid choice that shows nothing.
    s->sprites = {frame("a"), SpriteFrame{}, frame("c")};
    s->setIndex(2);
    EXPECT_EQ(shown(r), "");  // not created yet
    s->gameObject()->setActive(true);
    EXPECT_TRUE(s->afterAwake);
    EXPECT_EQ(shown(r), "c");
    // 7 is held to the last index, 2, and -3 to 0. Index 1 must clear the "a" shown just before
    // it.
    const std::pair<int, std::string> cases[] = {{0, "a"}, {1, ""}, {7, "c"}, {-3, "a"}};
    for (const auto& [asked, name] : cases) {
        s->setIndex(asked);
        EXPECT_EQ(shown(r), name) << asked;
        EXPECT_GE(s->index(), 0);
        EXPECT_LE(s->index(), 2);
    }
}

TEST_F(SelectorTest, AnEmptyListNeverGivesIndexMinusOne) {
    eng::SpriteRenderer* r = nullptr;
    auto* s = make<BhvSpriteIndex>(&r);
    s->gameObject()->setActive(true);
    // Gives the renderer a picture the component did not set. With no sprites to choose from, that
    // picture has to stay.
    r->setSprite(frame("kept"));
    // Limiting an index to size - 1 would give -1 for an empty list. The index must read 0
    // instead, and the two calls together log one warning.
    s->setIndex(3);
    s->setIndex(-1);
    EXPECT_EQ(s->index(), 0);
    EXPECT_EQ(shown(r), "kept");
    EXPECT_EQ(warnings("no sprites"), 1);

    auto* t = make<BhvTextureIndex>();
    t->gameObject()->setActive(true);
    t->setIndex(2);
    t->setIndex(5);
    EXPECT_EQ(t->index(), 0);
    EXPECT_EQ(warnings("no textures"), 1);
}

TEST_F(SelectorTest, TextureIndexChangesTheSharedMaterialForEveryUser) {
    auto shared = std::make_shared<eng::Material>();
    eng::GameObject* a = eng::GameObject::create("A");
    eng::GameObject* b = eng::GameObject::create("B");
    // Both renderers hold the same Material object, so a texture set through A's component is also
    // what B draws with.
    a->addComponent<eng::MeshRenderer>()->setSharedMaterial(shared);
    b->addComponent<eng::MeshRenderer>()->setSharedMaterial(shared);
    auto* t = a->addComponent<BhvTextureIndex>();
    auto red = std::make_shared<eng::Texture2D>(2, 2, "red");
    auto blue = std::make_shared<eng::Texture2D>(2, 2, "blue");
    t->textures = {red, nullptr, blue};
    t->setIndex(9);
    EXPECT_EQ(t->index(), 2);
    EXPECT_EQ(b->getComponent<eng::MeshRenderer>()->sharedMaterial()->mainTexture(), blue);
    // A null texture leaves blue in place, whereas an empty entry in BhvSpriteIndex clears the
    // picture.
    t->setIndex(1);  // an empty entry changes nothing
    EXPECT_EQ(shared->mainTexture(), blue);
    t->setIndex(0);
    EXPECT_EQ(shared->mainTexture(), red);
}

}  // namespace
