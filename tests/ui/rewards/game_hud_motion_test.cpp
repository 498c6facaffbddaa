// The HUD's moving parts in "Main": the chip fly-in after "OnGetPieces", the
// cash-out carousel, the prop buttons' stock and look, and the punch and click
// sound of a pressed button.
#include <gtest/gtest.h>

#include <cmath>

#include "core/props/prop_block.h"
#include "cycle_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "framework/widgets/ui_frame_index.h"
#include "framework/widgets/ui_image_fly_to.h"
#include "framework/widgets/ui_switch_child.h"

namespace cycletest {
namespace {

// Looks widgets up through the current HUD at each call, because a test may rebuild the scene
// between cases and a kept pointer would then be stale. Apart from hudChild(), the helpers
// dereference the HUD unchecked, so build() must have run.
class HudMotion : public CycleTest {
protected:
    static UIGameWnd* hud() { return UIGameWnd::Instance(); }
    static eng::GameObject* hudChild(std::string_view name) {
        UIGameWnd* h = hud();
        return h ? findBelow(h->transform(), name) : nullptr;
    }
    static float stripX() { return hud()->TXIconGrid->transform()->localPosition().x; }
    // The chip copies under the fly-to widget that are out in flight now.
    static std::vector<eng::GameObject*> chipsInFlight() {
        std::vector<eng::GameObject*> out;
        for (eng::Transform* t : hud()->imagePieceFlyTo->transform()->children())
            if (t->gameObject()->activeSelf()) out.push_back(t->gameObject());
        return out;
    }
};

TEST_F(HudMotion, ChipsFlyInAfterASecondShowingTheWonChipWithOnePieceSoundEachUpToFive) {
    struct Case {
        int pieceId, count, sounds;
    };
    // Eight chips must all fly but make only five sounds; a count of zero must produce neither
    // chips nor sounds.
    for (const Case& c : {Case{3, 2, 2}, Case{7, 8, 5}, Case{5, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "chip " << c.pieceId << " x" << c.count);
        // Runs before the first case too: it undoes the framework's own SetUp, and the framework's
        // final TearDown then matches the last SetUp here.
        TearDown();
        SetUp();
        build(6);
        VornUtils::UIImageFlyTo* fly = hud()->imagePieceFlyTo.get();
        ASSERT_NE(fly, nullptr);
        const eng::Vec3 chipButton = hud()->chipBtn->transform()->position();
        eng::audio::clearRecording();
        VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnGetPieces, c.pieceId, c.count);
        stepSeconds(0.9);
        EXPECT_EQ(fly->InFlight(), 0) << "nothing flies in the first second";
        // Emitted one after another: by 1.6 s all are out, none has landed yet.
        stepSeconds(0.7);
        EXPECT_EQ(fly->InFlight(), c.count);
        for (eng::GameObject* chip : chipsInFlight()) {
            const auto* frame = chip->getComponent<VornUtils::UIFrameIndex>();
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->index(), c.pieceId) << "every chip in flight shows the won chip";
        }
        EXPECT_EQ(eng::audio::recordedPlays("piece"), 0) << "the first piece sound comes at 2 s";
        // Starts far above any real distance so that the first chip sampled replaces it.
        float nearest = 1e9f;
        // The predicate never returns true, so this samples every step from 1.6 s to 2.2 s. The
        // distance has to be taken in flight, since landed chips are no longer active and drop out
        // of the list.
        stepUntil([&] {
            for (eng::GameObject* chip : chipsInFlight())
                nearest = std::min(nearest, eng::Vec3::distance(chip->transform()->position(), chipButton));
            return false;
        }, 0.6);
        // With no chips nothing is sampled and the distance keeps its huge starting value, so the
        // check would fail for the wrong reason.
        if (c.count > 0) {
            EXPECT_LT(nearest, 20.0f) << "the chips land on the chip button";
        }
        stepSeconds(2.0);
        EXPECT_EQ(fly->InFlight(), 0) << "all landed and went back";
        EXPECT_EQ(eng::audio::recordedPlays("piece"), c.sounds);
    }
}

TEST_F(HudMotion, AFloatingLabelRisesFromItsMergeWhereverItIs) {
    build(6);
    eng::Transform* labels = hud()->GuiTransfom->transform();
    // Interface units per screen pixel, from the labels' parent.
    const float unitsPerPixel = 1.0f / labels->lossyScale().y;
    for (eng::Vec3 merge : {eng::Vec3{0, 0.5f, 0}, eng::Vec3{-2.5f, 0.5f, -3.0f}, eng::Vec3{2.5f, 0.5f, 2.0f}}) {
        SCOPED_TRACE(testing::Message() << merge.x << "," << merge.z);
        // New labels are appended last, so the old count is also the new label's index: with 4
        // children before, the label is child 4. It is counted afresh for each merge in case
        // earlier labels remain.
        const size_t before = labels->childCount();
        VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::BLOCKCOMBO, merge, 2);
        ASSERT_EQ(labels->childCount(), before + 1);
        eng::GameObject* label = labels->child(static_cast<int>(before))->gameObject();
        const eng::Vec2 at = placeOf(label->getComponent<eng::ui::RectNode>());
        const eng::Vec2 from = eng::ui::worldToScreen(merge, eng::Camera::main());
        EXPECT_NEAR(at.x, from.x, 2.0f) << "straight above the merge";
        // The gap is measured in pixels and converted, so the check holds at any interface scale:
        // at a scale of 0.5, 75 pixels count as 150 units.
        EXPECT_NEAR((at.y - from.y) * unitsPerPixel, 150.0f, 3.0f) << "150 units above it";
        stepSeconds(1.5);
    }
}

TEST_F(HudMotion, APraiseRisesThenLeavesTheScreenWholly) {
    build(6);
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::BLOCKCOMBO, eng::Vec3{0, 0.5f, 0}, 3);
    // LastPraise() is negative until a praise has been given.
    stepUntil([] { return hud()->LastPraise() >= 0; }, 3.0);
    ASSERT_GE(hud()->LastPraise(), 0) << "three in a row earn a praise";
    const auto* praise = hud()->_uiFrameIndex->gameObject()->getComponent<eng::ui::RectNode>();
    ASSERT_NE(praise, nullptr);
    stepSeconds(0.5);
    EXPECT_LT(placeOf(praise).y, static_cast<float>(eng::Screen::height())) << "shown on screen first";
    stepSeconds(1.5);
    // Takes the lower edge and not the middle, because a middle just past the top would still
    // leave half of the praise visible.
    const eng::Vec2 bottom = eng::ui::localToScreen(*praise, {praise->rect().center().x, praise->rect().y});
    EXPECT_GT(bottom.y, static_cast<float>(eng::Screen::height())) << "then its lowest edge is past the top";
}

TEST_F(HudMotion, TheCashOutCarouselStepsNineTimesThenSnapsBack) {
    build(6);
    ASSERT_NE(hud()->TXIconGrid.get(), nullptr);
    EXPECT_FLOAT_EQ(stripX(), 0.0f);
    // Ties the timing below to the moment the strip starts to move, so the test does not depend on
    // how long the build took.
    stepUntil([] { return stripX() < -1.0f; }, 4.0);
    ASSERT_LT(stripX(), -1.0f) << "the first move within about 3 s";
    // A move of 227 every 3 s, each over 1 s; 1 s after the ninth, a snap to 0.
    for (int move = 1; move <= 8; ++move) {
        SCOPED_TRACE(move);
        // Each move lasts 1 s, so 1.05 s lands just after it ends; the 1.95 s that follow complete
        // the 3 s period and reach the start of the next move.
        stepSeconds(1.05);
        EXPECT_NEAR(stripX(), -227.0f * static_cast<float>(move), 0.5f);
        stepSeconds(1.95);
    }
    stepSeconds(0.8);
    // Eight moves put the strip at -1816; being below -1916 shows that the ninth is well on its
    // way.
    EXPECT_LT(stripX(), -227.0f * 8 - 100) << "the ninth move is under way";
    // Now 1.1 s into the ninth move, so the strip must have snapped to 0 instead of resting at
    // -2043.
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(stripX(), 0.0f) << "back to the start 1 s after the ninth began";
    // This is 2.8 s after the snap, still inside the 3 s rest. The 1.3 s that follow cover the
    // remaining 0.2 s and the whole 1 s move.
    stepSeconds(2.7);
    EXPECT_FLOAT_EQ(stripX(), 0.0f) << "resting 3 s before the next round";
    stepSeconds(1.3);
    EXPECT_NEAR(stripX(), -227.0f, 0.5f) << "the next round began";
}

TEST_F(HudMotion, ThePropButtonsShowStockOrTheVideoOffer) {
    // Set before the build so that the first case checks what the HUD shows on its own at the
    // start; later cases change the record and call PropVariation() to refresh it.
    GameSave::Data().HummerNub = 3;
    GameSave::Data().BoomNub = 0;
    build(6);
    struct Case {
        int hammers, bombs;
    };
    for (const Case& c : {Case{3, 0}, Case{0, 12}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.hammers << " hammers, " << c.bombs << " bombs");
        GameSave::Data().HummerNub = c.hammers;
        GameSave::Data().BoomNub = c.bombs;
        if (!(c.hammers == 3 && c.bombs == 0)) hud()->PropVariation();  // the first case is the start
        struct Button {
            VornUtils::UISwitchChild* look;
            eng::ui::Label* stock;
            int have;
        };
        for (const Button& b : {Button{hud()->_HummerChild.get(), hud()->HummerNub_Txt.get(), c.hammers},
                                Button{hud()->_BoomChild.get(), hud()->BoomNub_Txt.get(), c.bombs}}) {
            ASSERT_NE(b.look, nullptr);
            ASSERT_NE(b.stock, nullptr);
            // Look 0 is the stock badge and look 1 the video offer. With 0 hammers and 12 bombs,
            // the hammer button has index 1 and text "0", the bomb button index 0 and text "12".
            EXPECT_EQ(b.look->index(), b.have > 0 ? 0 : 1);
            EXPECT_EQ(b.stock->text(), std::to_string(b.have));
            eng::Transform* looks = b.look->transform();
            ASSERT_EQ(looks->childCount(), 2);
            EXPECT_EQ(looks->child(0)->gameObject()->activeSelf(), b.have > 0) << "the stock badge";
            EXPECT_EQ(looks->child(1)->gameObject()->activeSelf(), b.have <= 0) << "the video offer";
        }
    }
}

// A pressed button gives way and springs back in 0.3 s with a click; the
// props' own press comes later, so their stock stays as it was.
// Pressed twice in a row: one punch, two clicks, one prop (the second press
// comes while the hammer runs, or with the bomb in the launcher).
TEST_F(HudMotion, APressedPropButtonPunchesOnceClicksTwiceAndActsOnce) {
    GameSave::Data().HummerNub = 2;
    GameSave::Data().BoomNub = 0;
    build(6);
    for (const char* name : {"HummerBtn", "BoomBtn"}) {
        SCOPED_TRACE(name);
        eng::GameObject* button = hudChild(name);
        ASSERT_NE(button, nullptr);
        auto* push = button->getComponent<eng::ui::PushButton>();
        eng::Transform* t = button->transform();
        eng::audio::clearRecording();
        // The place is taken once, at rest, so both presses hit the same point even while the
        // button is shrunk.
        const eng::Vec2 p = placeOf(push);
        eng::input::injectPointerDown(p);
        step();
        eng::input::injectPointerUp(p);
        step();
        EXPECT_EQ(eng::audio::recordedPlays("btn_click"), 1);
        float smallest = t->localScale().x;
        // Pressed again while it still moves: clicks, but the punch is not restarted.
        eng::input::injectPointerDown(p);
        step();
        eng::input::injectPointerUp(p);
        step();
        EXPECT_EQ(eng::audio::recordedPlays("btn_click"), 2);
        // The predicate does two jobs: it records the smallest scale at each step and ends the
        // wait once the punch is over.
        stepUntil([&] {
            smallest = std::min(smallest, t->localScale().x);
            return !eng::tween::isTweening(t);
        }, 1.0);
        EXPECT_LT(smallest, 0.95f) << "it gave way";
        EXPECT_GT(smallest, 0.75f) << "by a fifth at most";
        EXPECT_NEAR(t->localScale().x, 1.0f, 1e-4f) << "and sprang back";
    }
    // Two presses took the stock from 2 to 1, so the second press was not charged.
    EXPECT_EQ(GameSave::Data().HummerNub, 1) << "one hammer from stock";
    EXPECT_EQ(GameSave::Data().BoomNub, 0);
    EXPECT_TRUE(BlockManager::Instance->BandProp) << "one bomb, by a video";
    EXPECT_EQ(eng::findObjectsOfType<PropBlock>().size(), 1u);
}

TEST_F(HudMotion, TheGreyedButtonsOfLaterWindowsNeitherPunchNorClick) {
    build(6);
    // Every side button has its window now: one made inert, as a window not built yet would be.
    for (const char* name : {"chipBtn"}) {
        SCOPED_TRACE(name);
        eng::GameObject* button = hudChild(name);
        ASSERT_NE(button, nullptr);
        // The press below still sends real pointer events to the button's place, so it is this
        // flag alone that has to keep the button still and silent.
        button->getComponent<eng::ui::PushButton>()->setInteractable(false);
        eng::audio::clearRecording();
        press(button->getComponent<eng::ui::PushButton>());
        // press() has already stepped two frames, so a punch started by it would still be running
        // here.
        EXPECT_FALSE(eng::tween::isTweening(button->transform()));
        EXPECT_EQ(eng::audio::recordedPlays("btn_click"), 0);
        EXPECT_FALSE(GameRoot::IsGamePaused);
    }
}

}  // namespace
}  // namespace cycletest
