// The level cycle drawn over "Main" offscreen at 540x960: the HUD mid-level,
// the target reached, the level-complete window, both bonus forms and the
// lose window. Each part (panel, title, amount, buttons) must be drawn where
// its layout puts it: its screen rectangle holds more than one flat colour,
// or differs from what is around it. With CM_UPDATE_DOCS set the pictures
// replace the ones in docs/.
#include "cycle_windows_render_fixture.h"

namespace {

using namespace cycletest;

TEST_F(CycleWindowsRender, TheHudMidLevelShowsBarStripComboAndAFloatingLabel) {
    build(6);
    UIGameWnd* hud = UIGameWnd::Instance();
    ASSERT_NE(hud, nullptr);
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::BLOCKCOMBO, eng::Vec3{0.5f, 0.5f, 0.5f}, 3);
    step(12);
    auto f = capture("hud_mid_level.png");
    ASSERT_TRUE(f);
    UIMoneyWnd* bar = VornUtils::UIManager::Instance->GetWindow<UIMoneyWnd>();
    ASSERT_NE(bar, nullptr);
    expectDrawn(*f, {bar->_uiRollCoinNub->gameObject(), bar->_uiRollGreenNub->gameObject(), findBelow(hud->transform(), "TargetHolder"),
                     hud->ComboObj.get()});
    ASSERT_NE(hud->GuiTransfom.get(), nullptr);
    ASSERT_GT(hud->GuiTransfom->transform()->childCount(), 0u) << "a floating label is in flight";

    // Each tier's number once, written on its tile (the goal tile's banner says "Goal").
    eng::Transform* strip = hud->targetIconGrid->transform();
    for (eng::Transform* icon : strip->children()) {
        SCOPED_TRACE(icon->gameObject()->name());
        int texts = 0;
        const eng::GameObject* goal = findBelow(icon, "Goal");
        for (const eng::ui::Label* l : icon->gameObject()->getComponentsInChildren<eng::ui::Label>())
            texts += l->text().empty() || (goal && l->transform()->isChildOf(goal->transform())) ? 0 : 1;
        EXPECT_EQ(texts, 1);
        const ScreenRect tile = rectOf(icon->gameObject()), num = rectOf(findBelow(icon, "Num"));
        if (tile.x1 < 0 || tile.x0 > f->width()) continue;  // slid off screen
        EXPECT_TRUE(inside(num, tile)) << "the number sits on its tile";
        expectDrawn(*f, {findBelow(icon, "Num")});
    }
    // The label rises from its merge, clear of the bar and its cash-out caption.
    const ScreenRect label = rectOf(hud->GuiTransfom->transform()->child(0)->gameObject());
    for (const char* part : {"UsdNub", "TXbarBtn", "GreenTXBtn", "CoinBar", "GreenBar"}) {
        SCOPED_TRACE(part);
        EXPECT_FALSE(overlap(label, rectOf(findBelow(bar->transform(), part))));
    }
    // The props and their stock, clear of the side buttons and of the arena's target badge.
    eng::GameObject* badge = eng::GameObject::find("TargetBadge");
    ASSERT_NE(badge, nullptr);
    const ScreenRect target = projectedBox(badge);
    for (const char* prop : {"HummerBtn", "BoomBtn"}) {
        SCOPED_TRACE(prop);
        eng::GameObject* button = findBelow(hud->transform(), prop);
        ASSERT_NE(button, nullptr);
        eng::GameObject* stock = findBelow(button->transform(), "Stock");
        expectDrawn(*f, {button, stock});
        for (const eng::GameObject* part : {button, stock}) {
            EXPECT_FALSE(overlap(rectOf(part), target)) << part->name() << " on the target badge";
            for (const char* side : {"scratchbtn", "SetingBtn"})
                EXPECT_FALSE(overlap(rectOf(part), rectOf(findBelow(hud->transform(), side)))) << part->name();
        }
    }
}

TEST_F(CycleWindowsRender, TheTargetReachedWindow) {
    build(4);
    window<UILevelDone>();
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::NEWBLOCKSHOW, static_cast<PoolType>(4));
    stepSeconds(0.8);
    auto f = capture("target_reached.png");
    ASSERT_TRUE(f);
    UITarDoneWnd* tar = eng::findObjectOfType<UITarDoneWnd>();
    ASSERT_NE(tar, nullptr);
    expectPanel(*f, tar);
    eng::GameObject* reached = findBelow(tar->transform(), "Reached");
    ASSERT_NE(reached, nullptr);
    expectDrawn(*f, {findBelow(reached->transform(), "Star"), findBelow(reached->transform(), "Title")});
}

TEST_F(CycleWindowsRender, TheLevelCompleteWindow) {
    build(6);
    UILevelDone* w = window<UILevelDone>();
    w->Init(true);
    stepSeconds(0.8);
    auto f = capture("level_complete.png");
    ASSERT_TRUE(f);
    expectPanel(*f, w);
    expectDrawn(*f, {findBelow(named(w, "LevelTitle")->transform(), "Title"), w->numTex->gameObject(),
                     named(w, "coinGrid"), w->getBtn->gameObject()});
}

TEST_F(CycleWindowsRender, BothBonusForms) {
    build(6);
    UILevelDone* w = window<UILevelDone>();
    for (bool green : {true, false}) {
        SCOPED_TRACE(green ? "green" : "coins");
        for (int i = 0; i < 200; ++i) {
            w->Init(false);
            if (w->numTex->text().starts_with("+$") == green) break;
            w->gameObject()->setActive(false);
        }
        stepSeconds(3.2);  // the decline has faded in
        auto f = capture(green ? "bonus_green.png" : "bonus_coins.png");
        ASSERT_TRUE(f);
        expectPanel(*f, w);
        std::vector<const eng::GameObject*> parts{findBelow(named(w, "BonusTitle")->transform(), "Title"),
                                                  w->numTex->gameObject(), named(w, "coinGrid")};
        if (green) {
            parts.push_back(w->getBtn->gameObject());
        } else {
            parts.push_back(w->doubleGetBtn->gameObject());
            parts.push_back(w->doubleGetNoBtn->gameObject());
        }
        expectDrawn(*f, parts);
        w->gameObject()->setActive(false);
        step(2);
    }
}

TEST_F(CycleWindowsRender, TheLoseWindow) {
    build(6);
    GameSave::Data().NowCore = 480;
    GameSave::Data().BestCore = 1200;
    UILoseWnd* w = window<UILoseWnd>();
    w->Init();
    stepSeconds(4.2);
    auto f = capture("lose_window.png");
    ASSERT_TRUE(f);
    expectPanel(*f, w);
    expectDrawn(*f, {named(w, "Title"), named(w, "Score"), w->BestCore->gameObject(), named(w, "Ad_ContinueBtn"),
                     w->thanskBtn.get(), w->overagainBtn->gameObject()});
}

}  // namespace
