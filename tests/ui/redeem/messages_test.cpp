/*
 * Tests the ticker that scrolls made-up prize lines and the toasts that pop up over the game. The
 * fixture builds a UI root whose manager knows the toast window, with audio running so that played
 * clips can be counted. The text tests call the ticker's static generators directly, while the
 * others advance time by steps and read positions, scales and the pool's count of lent items.
 * Their step lengths add up along each test, so changing one moves every later check.
 */
#include <cctype>
#include <map>

#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/render/screen.h"
#include "engine/scene/templates.h"
#include "engine/ui/ui.h"
#include "framework/i18n/i18n.h"
#include "framework/singletons/ui_manager.h"
#include "framework/utils/my_random.h"
#include "scenes/message_windows.h"
#include "support/runtime_fixture.h"
#include "ui/redeem/ui_pop_message.h"
#include "ui/redeem/ui_roll_message.h"

namespace {

using VornUtils::UIPopMessage;
using VornUtils::UIRollMessage;

class Messages : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        eng::Screen::setSize(540, 960);
        eng::audio::init(true);
        // Registration has to come before the template lookup below, and the prefab list has to be
        // filled before the first step.
        cubemerge::RegisterMessageWindows();
        eng::ui::Surface* surface = eng::ui::make::surface("UIRoot");
        auto* manager = surface->gameObject()->addComponent<VornUtils::UIManager>();
        manager->mPrefabList = {eng::templates::get("ui/UIPopMessage")};
        step();
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        // Audio goes last, after the base class has taken down the scene that may still use it.
        eng::audio::shutdown();
    }
    static UIPopMessage* window() { return VornUtils::UIManager::Instance->GetWindow<UIPopMessage>(); }
};

TEST_F(Messages, CodesAreLowerCaseAndTagsAreLetters) {
    eng::random::seed(3);
    for (int i = 0; i < 500; ++i) {
        const std::string code = UIRollMessage::CreateRandomCode();
        const std::string tag = UIRollMessage::CreateRandomCodeFor3();
        ASSERT_EQ(code.size(), 4u);
        ASSERT_EQ(tag.size(), 3u);
        for (char c : code) EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)) || std::isdigit(c)) << code;
        for (char c : tag) EXPECT_TRUE(std::islower(static_cast<unsigned char>(c))) << tag;
    }
}

TEST_F(Messages, PrizesComeTwoTwoTwoTwoOneOne) {
    std::map<std::string, int> seen;
    // The shares are 2, 2, 2, 2, 1 and 1 parts of ten. With 20000 draws a share of 0.2 means 4000
    // hits, and the tolerance of 0.015 allows 300 either way, far more than chance normally moves
    // it.
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++seen[UIRollMessage::RandomPrize()];
    const std::pair<const char*, double> shares[] = {{"AirPods Pro", 0.2},    {"Nintendo Switch", 0.2},
                                                     {"Oculus Quest 2", 0.2}, {"Surface Go", 0.2},
                                                     {"iPone 12", 0.1},       {"$300", 0.1}};
    for (auto [prize, share] : shares) EXPECT_NEAR(seen[prize] / double(draws), share, 0.015) << prize;
}

TEST_F(Messages, SeededRunsTickTheSameLines) {
    std::string lines[2];
    for (auto& l : lines) {
        eng::random::seed(11);
        // Reseeding alone is not enough: a MyRandom kept from the first run would carry its state
        // into the second.
        VornUtils::MyRandom::Destroy();
        for (int i = 0; i < 5; ++i) l += UIRollMessage::CreateLine() + "\n";
    }
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_NE(lines[0].find(" 3 "), std::string::npos) << "the sentence is filled: " << lines[0];
}

TEST_F(Messages, TheTickerRunsItsCycleAndStopsAtTheNextStartOnceCleared) {
    eng::GameObject* go = eng::instantiate(eng::templates::get(cubemerge::kRollMessagePath));
    auto* ticker = go->getComponent<UIRollMessage>();
    step();  // starts: the first line is placed
    auto x1 = [&] { return ticker->scrollText->transform()->localPosition().x; };
    auto x2 = [&] { return ticker->scrollText2->transform()->localPosition().x; };
    EXPECT_FLOAT_EQ(x1(), 1130);
    // The first line sets off at 0.5 s and needs 12 s from 1130 to -1130, so at 6.5 s it is near
    // 0.
    stepSeconds(0.5 + 6);  // half way through the first scroll
    EXPECT_NEAR(x1(), 0, 20);
    EXPECT_FALSE(ticker->scrollText->text().empty());
    EXPECT_FLOAT_EQ(x2(), 1130);
    stepSeconds(2.1);  // 8.6 s: the second line has started
    EXPECT_LT(x2(), 1130);
    ticker->isShow = false;
    // This reaches 18.6 s. The flag matters only when a cycle starts, so the second line, which
    // set off before 8.6 s, keeps moving and arrives by 20.6 s, within the 5 s that follow.
    stepSeconds(10);  // past the next cycle start (18.5 s)
    const float stoppedAt = x2();
    stepSeconds(5);
    EXPECT_NEAR(x2(), -1130, 1) << "a line already scrolling finishes";
    EXPECT_LT(stoppedAt, 0);
    // A new cycle would have put this line back at 1130, so resting at -1130 shows that none
    // began.
    EXPECT_NEAR(x1(), -1130, 1) << "no new first line was placed";
}

TEST_F(Messages, TwoToastsInOneFrameBothAnimateAndGoBack) {
    UIPopMessage* w = window();
    ASSERT_NE(w, nullptr);
    eng::audio::clearRecording();
    UIPopMessage::ShowMessage("one");
    // No frame runs between the two calls, so the second toast must get its own item from the pool
    // and not take over the first one's.
    UIPopMessage::ShowMessage("two");
    VornUtils::BhvEasyPool* pool = w->easyPool.get();
    EXPECT_EQ(pool->LentCount(), 2);
    int sounds = 0;
    for (const auto& e : eng::audio::recording())
        if (e.clipName == "message") ++sounds;
    EXPECT_EQ(sounds, 2);

    std::vector<eng::GameObject*> items;
    for (eng::Transform* t : pool->transform()->children())
        if (t->gameObject()->activeSelf()) items.push_back(t->gameObject());
    ASSERT_EQ(items.size(), 2u);
    stepSeconds(0.5);
    for (auto* i : items) EXPECT_NEAR(i->transform()->localScale().x, 1, 0.02f);
    stepSeconds(0.45);  // 0.95 s: still in place
    for (auto* i : items) EXPECT_NEAR(i->transform()->localPosition().y, 1, 1);
    stepSeconds(0.8);  // 1.75 s: rising and almost faded
    for (auto* i : items) EXPECT_GT(i->transform()->localPosition().y, 200);
    EXPECT_EQ(pool->LentCount(), 2);
    stepSeconds(0.1);  // past 1.8 s: both back in the pool
    EXPECT_EQ(pool->LentCount(), 0);
}

TEST_F(Messages, ToastsNeverCatchThePointer) {
    UIPopMessage::ShowMessage("over the game");
    step();
    // The point lies on the middle column of the 540 wide screen set in SetUp. An empty hit list
    // means that presses there pass through to the game.
    EXPECT_TRUE(eng::ui::raycastAll({270, 680}).empty()) << "the toast caught the pointer";
    EXPECT_FALSE(eng::ui::pointerOverUi({270, 680}));
}

}  // namespace
