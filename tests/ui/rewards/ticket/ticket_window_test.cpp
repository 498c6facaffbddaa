// The scratch ticket in "Main": opened from the HUD, unlocked by a video (or
// for free, as the award box does), rubbed through the pointer until it
// reveals, paid through the reward window, and closed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/autoplay/autoplay_bot.h"
#include "engine/tween/tween.h"
#include "scenes/ticket_window.h"
#include "services/analytics/analytics_file_sink.h"
#include "services/analytics/analytics_wrapper.h"
#include "services/analytics/gp_analytics.h"
#include "ui/rewards/cycle_fixture.h"
#include "ui/rewards/reward_popups/ui_get_reward.h"
#include "ui/rewards/ticket/ui_ticket.h"

namespace cycletest {
namespace {

constexpr double kPhysicsFrame = 0.02;  // one physics step a frame: each move is one stamp

// The helpers expect an order: build() first, since the buttons are looked up in the HUD, then
// openFromHud(), then an unlock, then rubUntilRevealed(). They are static where they need no
// fixture state and find the windows afresh on each call.
class TicketWindow : public CycleTest {
protected:
    // Null counts as not shown, so a lookup that found nothing can be passed straight in.
    // Declaring this overload hides the base's ones of the same name; the using-declaration below
    // brings them back for calls such as shown(ticket()).
    static bool shown(const eng::GameObject* go) { return go && go->activeInHierarchy(); }
    using CycleTest::shown;
    // The result is also used after the card has closed, for example to read brushCounter, so the
    // lookup has to find a hidden card too.
    static UITicket* ticket() { return eng::findObjectOfType<UITicket>(true); }
    static UIGetReward* reward() { return eng::findObjectOfType<UIGetReward>(true); }
    static eng::GameObject* hudButton(const char* name) {
        UIGameWnd* hud = eng::findObjectOfType<UIGameWnd>();
        return hud ? findBelow(hud->transform(), name) : nullptr;
    }
    // Opens a card from the HUD whose prize is `code` (its weight takes all 1000).
    void openFromHud(int code) {
        // The result of hudButton() is used without a null check, so the HUD and its button must
        // exist by now.
        press(hudButton("scratchbtn")->getComponent<eng::ui::PushButton>());
        ASSERT_NE(ticket(), nullptr);
        ASSERT_TRUE(ticket()->IsAwaitingAnswer());
        // Clearing the other weights first leaves `code` as the only prize with any share of the
        // draw. The weights act on the next deal, hence the Init() that follows.
        ticket()->probabArry.fill(0);
        ticket()->probabArry[static_cast<std::size_t>(code)] = 1000;
        ticket()->Init();  // deal again with the forced prize
        stepSeconds(0.6);  // popped in
    }
    // Rubs the cover row by row, a stamp a frame, until the card reveals.
    static void rubUntilRevealed() {
        // Points are given as fractions of the cover's own rectangle and then mapped to the
        // screen, so the strokes land on the cover whatever its size or place.
        const eng::ui::RectNode* cover = ticket()->scratchPainter->StratchCover.get();
        const eng::ui::Rect r = cover->rect();
        // Twelve rows run from v = 0.06 to 0.06 + 0.08 * 11 = 0.94. If they are used up without a
        // reveal the helper simply returns, so the caller must check IsRevealed() itself.
        for (int row = 0; row < 12 && !ticket()->IsRevealed(); ++row) {
            const float v = 0.06f + 0.08f * static_cast<float>(row);
            eng::input::injectPointerDown(eng::ui::localToScreen(*cover, r.at({0.05f, v})));
            step(1, kPhysicsFrame);
            // A full row is 23 moves, u = 0.05 to 0.93, because the next value, 0.97, is past the
            // limit. The reveal is tested before each move, so no further stamp follows the one
            // that reveals the card.
            for (float u = 0.05f; u <= 0.95f && !ticket()->IsRevealed(); u += 0.04f) {
                eng::input::injectPointerMove(eng::ui::localToScreen(*cover, r.at({u, v})));
                step(1, kPhysicsFrame);
            }
            // The release is sent even when the reveal cut the row short, so the pointer is never
            // left held down for the presses that come after.
            eng::input::injectPointerUp(eng::ui::localToScreen(*cover, r.at({0.95f, v})));
            step(1, kPhysicsFrame);
        }
    }
    // Relies on the cell's layout: the picture is the first child of the cell's first child, and
    // the amount's label is the picture's own first child. The cell's second child is the light
    // that comes on after the reveal.
    static eng::GameObject* cellPicture(int cell) {
        eng::GameObject* c = ticket()->IconGrid->transform()->child(static_cast<std::size_t>(cell))->gameObject();
        return c->transform()->child(0)->child(0)->gameObject();
    }
    // The bot opens the HUD's mini-games in turn: with the others inert, the next shot opens a card.
    static void onlyTheScratchButtonLive() {
        // Call it once the HUD is built and before the bot is installed, or the bot could open
        // another game first. A button the HUD lacks is skipped.
        for (const char* other : {"spinbtn", "slotsbtn", "chipBtn", "dailyBtn"})
            if (eng::GameObject* b = hudButton(other)) b->getComponent<eng::ui::PushButton>()->setInteractable(false);
    }
    static std::string cellText(int cell) {
        return cellPicture(cell)->transform()->child(0)->gameObject()->getComponent<eng::ui::Label>()->text();
    }
};

TEST_F(TicketWindow, TheHudButtonOpensALockedCardWhosePrizeCellsShowThePrize) {
    build(6);
    eng::GameObject* button = hudButton("scratchbtn");
    ASSERT_NE(button, nullptr);
    eng::audio::clearRecording();
    press(button->getComponent<eng::ui::PushButton>());
    EXPECT_EQ(eng::audio::recordedPlays("btn_click"), 1);
    EXPECT_TRUE(eng::tween::isTweening(button->transform())) << "the press punches the button";
    ASSERT_NE(ticket(), nullptr);
    EXPECT_EQ(VornUtils::UIManager::Instance->TopModalWindow(), ticket());
    EXPECT_TRUE(GameRoot::IsGamePaused);
    EXPECT_TRUE(shown(ticket()->lockImage.get()));
    EXPECT_TRUE(shown(ticket()->GetBtn.get()));
    EXPECT_TRUE(shown(ticket()->adsImage.get())) << "the unlock asks for a video and says so";
    // Dealt as the window popped in: the grid lies over the cells, in the cover's units, whatever the pose.
    const eng::ui::Rect area = ticket()->bonus->rectP;
    using namespace cubemerge::ticket_layout;
    // Half of what the cover has over the target is the margin on either side, so the four checks
    // together pin the target to the cover's centre.
    EXPECT_NEAR(area.x, (kCoverWidth - kTargetSize) / 2, 0.01f);
    EXPECT_NEAR(area.y, (kCoverHeight - kTargetSize) / 2, 0.01f);
    EXPECT_NEAR(area.width, kTargetSize, 0.01f);
    EXPECT_NEAR(area.height, kTargetSize, 0.01f);

    // The codes are coins, a chip and nothing. The same open card is dealt again for each, so this
    // also checks that a new deal replaces the earlier pictures and texts.
    for (int code : {9, 4, 10}) {
        SCOPED_TRACE(code);
        ticket()->probabArry.fill(0);
        ticket()->probabArry[static_cast<std::size_t>(code)] = 1000;
        ticket()->Init();
        // awardIndexArry gives the cells that hold the prize in this deal; the other cells are not
        // looked at.
        for (int k = 0; k < UITicket::kPrizeCells; ++k) {
            const int cell = ticket()->awardIndexArry[static_cast<std::size_t>(k)];
            auto* picture = cellPicture(cell)->getComponent<eng::ui::Picture>();
            EXPECT_EQ(picture->sprite(), ticket()->prizeArry[static_cast<std::size_t>(code)]);
            EXPECT_EQ(cellText(cell), code == 10 ? "" : std::to_string(ticket()->num));
            const eng::Vec2 size = picture->rectNode()->size();
            EXPECT_EQ(size.x, code == 9 ? 150.0f : picture->sprite()->size().x) << "coins 150 wide, others native";
        }
    }
}

TEST_F(TicketWindow, AVideoUnlocksTheCardAndAFailedOneLeavesItLocked) {
    // Set before build() because the first answer goes to the preload at start-up. The first press
    // then gets the second "nofill", and the second press gets "fill,reward".
    eng::Settings::shared().applyOverride("sim.ads.rewarded.script=nofill;nofill;fill,reward");
    build(6);
    VornNative::Analytics::AnalyticsWrapper::Instance().Init();
    step(2);
    openFromHud(9);
    press(ticket()->GetBtn.get());
    ASSERT_TRUE(stepUntil([] { return !ticket()->IsVideoPending(); }, 5.0));
    EXPECT_TRUE(shown(ticket()->GetBtn.get())) << "no video, no unlock";
    EXPECT_FALSE(ticket()->scratchPainter->isGaming);

    press(ticket()->GetBtn.get());
    ASSERT_TRUE(stepUntil([] { return !ticket()->IsVideoPending(); }, 5.0));
    stepSeconds(0.5);
    EXPECT_FALSE(shown(ticket()->GetBtn.get()));
    EXPECT_FALSE(shown(ticket()->lockImage.get()));
    EXPECT_TRUE(ticket()->scratchPainter->isGaming);
    EXPECT_TRUE(shown(ticket()->finger.get())) << "the hint finger rubs until the first stroke";
    // Both presses count, the failed one included, while the start-up preload does not.
    EXPECT_EQ(stats().rewardedVideos, 2);
    // Each press logs a "show", and only the granted video adds a "succes".
    EXPECT_EQ(adsPos("UITicket"), (std::vector<std::string>{"show", "show", "succes"}));
}

TEST_F(TicketWindow, ClosedBeforeTheRevealItResumesTheGameAndPaysNothing) {
    build(6);
    openFromHud(9);
    ticket()->ClickGetBtn(false);  // the award box's free unlock
    EXPECT_EQ(stats().rewardedVideos, 0);
    eng::audio::clearRecording();
    // Read after the unlock and before the close, so the comparison at the end covers just what
    // closing does.
    const double coins = GameSave::Data().Coin;
    press(ticket()->CloseBtn.get());
    // The pause must be lifted by the press itself; the window then gets a second to disappear.
    EXPECT_FALSE(GameRoot::IsGamePaused);
    EXPECT_EQ(eng::audio::recordedPlays("UiTap"), 1);
    stepSeconds(1.0);
    EXPECT_FALSE(shown(ticket()));
    EXPECT_EQ(stats().tickets, 0);
    EXPECT_EQ(GameSave::Data().Coin, coins);
}

// `code` is the prize's index in probabArry, and `chips` is the number expected to be credited.
// Coins need no field, as the test works them out from code 9.
struct RevealCase {
    const char* name;
    int code;
    bool rewardWindow;
    int chips;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const RevealCase& c, std::ostream* os) { *os << c.name; }

// The fixture already descends from the GoogleTest base, so only the parameter interface is mixed
// in.
class TicketReveals : public TicketWindow, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(TicketReveals, ARevealedCardPaysThroughTheRewardWindowAndClosesItself) {
    const RevealCase& c = GetParam();
    build(6);
    // Read before anything is paid: the step depends on the balance, so a later reading could
    // differ from the amount that was dealt.
    const int coinStep = DataManager::Instance().coinAddNum();
    // Entry 4 belongs to the chip prize. The other two cases check the same entry and expect it
    // unchanged.
    const int chipsBefore = GameSave::Data().prizeChipNum[4];
    openFromHud(c.code);
    ticket()->ClickGetBtn(false);
    rubUntilRevealed();
    ASSERT_TRUE(ticket()->IsRevealed());
    EXPECT_EQ(ticket()->MarkedPoints(), UITicket::kRevealPoints) << "revealed on the stroke that reached 45";
    EXPECT_EQ(stats().tickets, 1);
    EXPECT_FALSE(ticket()->IsAwaitingAnswer());

    // The prize is on its way: the close button does nothing until the card closes itself.
    press(ticket()->CloseBtn.get());
    EXPECT_TRUE(shown(ticket()));
    EXPECT_TRUE(GameRoot::IsGamePaused);

    stepSeconds(1.0);  // the cover's fade
    EXPECT_FALSE(ticket()->scratchPainter->RawImage->enabled());
    for (int k = 0; k < UITicket::kPrizeCells; ++k) {
        eng::Transform* cell = ticket()->IconGrid->transform()->child(
            static_cast<std::size_t>(ticket()->awardIndexArry[static_cast<std::size_t>(k)]));
        EXPECT_TRUE(cell->child(1)->gameObject()->activeSelf()) << "prize cell " << k << " lights up";
    }
    // Together with the second above this makes 3.1 s since the reveal, just past the 3 s at which
    // the prize is handed over.
    stepSeconds(2.1);
    EXPECT_EQ(reward() != nullptr && shown(reward()), c.rewardWindow);
    // About 4.7 s after the reveal, which leaves the card time to finish closing.
    stepSeconds(1.6);
    EXPECT_FALSE(shown(ticket())) << "closed 3 s after the reveal";
    EXPECT_EQ(GameRoot::IsGamePaused, c.rewardWindow) << "the reward window resumes the game, else the card";

    // Only the coin prize waits for an answer here. Declining the video pays the step once; the
    // chip is credited without a press.
    if (c.code == 9) {
        EXPECT_EQ(reward()->Index(), 0);
        EXPECT_EQ(reward()->Num(), coinStep);
        reward()->ClickNoBtn();
    }
    stepSeconds(4.0);
    EXPECT_FALSE(GameRoot::IsGamePaused);
    EXPECT_DOUBLE_EQ(stats().minigameCoins, c.code == 9 ? coinStep : 0);
    EXPECT_EQ(stats().chipsCredited, c.chips);
    EXPECT_EQ(GameSave::Data().prizeChipNum[4], chipsBefore + c.chips);
}

// The last argument names each test after its case. GoogleTest accepts only letters, digits and
// underscores there, which limits what `name` may hold.
INSTANTIATE_TEST_SUITE_P(Ticket, TicketReveals,
                         ::testing::Values(RevealCase{"Coins", 9, true, 0}, RevealCase{"AChip", 4, true, 1},
                                           RevealCase{"Nothing", 10, false, 0}),
                         [](const ::testing::TestParamInfo<RevealCase>& info) { return std::string(info.param.name); });

TEST_F(TicketWindow, TheBotOpensUnlocksAndRubsTheCardAndLetsTheRewardWindowPay) {
    build(6);
    // The card made ahead, hidden, with coins for its prize.
    window<UITicket>()->probabArry.fill(0);
    window<UITicket>()->probabArry[9] = 1000;
    // Hidden again so that the first wait below can end only when the bot has opened the card.
    window<UITicket>()->gameObject()->setActive(false);
    onlyTheScratchButtonLive();
    autoplay::BotSettings s;
    s.minigameEvery = 1;
    autoplay::AutoplayBot::Install(s);
    ASSERT_TRUE(stepUntil([] { return shown(ticket()); }, 30.0)) << "the bot pressed the scratch button";
    ASSERT_TRUE(stepUntil([] { return ticket()->IsRevealed(); }, 30.0)) << "rubbed to the reveal";
    EXPECT_EQ(stats().rewardedVideos, 1) << "unlocked with its video";
    EXPECT_GT(ticket()->scratchPainter->brushCounter, 0);
    // Each wait starts where the previous one ended, so a timeout tells which stage the bot got
    // stuck in: opening, rubbing, answering or resuming.
    ASSERT_TRUE(stepUntil([] { return stats().minigameCoins > 0; }, 20.0)) << "the reward window was answered";
    ASSERT_TRUE(stepUntil([] { return !GameRoot::IsGamePaused; }, 5.0));
    EXPECT_EQ(stats().tickets, 1);
}

TEST_F(TicketWindow, TheBotClosesACardItsVideoCouldNotUnlock) {
    // The preload takes the first "nofill" and the bot's own request meets another, so the card
    // can never be unlocked.
    eng::Settings::shared().applyOverride("sim.ads.rewarded.script=nofill;nofill;nofill");
    build(6);
    onlyTheScratchButtonLive();
    autoplay::BotSettings s;
    s.minigameEvery = 1;
    autoplay::AutoplayBot::Install(s);
    ASSERT_TRUE(stepUntil([] { return shown(ticket()); }, 30.0));
    ASSERT_TRUE(stepUntil([] { return !shown(ticket()); }, 20.0)) << "closed after the failed video";
    // The request counts although no video came, and a count of one shows that the bot did not ask
    // again before closing.
    EXPECT_EQ(stats().rewardedVideos, 1);
    EXPECT_EQ(ticket()->scratchPainter->brushCounter, 0) << "a locked card is not rubbed";
    EXPECT_EQ(stats().tickets, 0);
    EXPECT_FALSE(GameRoot::IsGamePaused);
}

}  // namespace
}  // namespace cycletest
