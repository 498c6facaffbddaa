// The payout account is personal data: never in the log or analytics, and only
// in files the user alone can read, the damaged copies of the store included.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "cash_out_fixture.h"
#include "engine/base/log.h"
#include "services/analytics/analytics_file_sink.h"
#include "services/analytics/gp_analytics.h"

namespace cashouttest {
namespace {

const char* const kPersonal[] = {"Zephyrine", "Quillfeather", "zq.private@example.com"};

class AccountPrivacy : public CashOutTest {
protected:
    void SetUp() override {
        CashOutTest::SetUp();
        eng::log::setFile((dataDir() / "cubemerge.log").string());
    }
    void TearDown() override {
        eng::log::setFile("");
        CashOutTest::TearDown();
    }
    static unsigned modeOf(const std::filesystem::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
    }
    static bool holdsPersonal(const std::string& text) {
        for (const char* s : kPersonal)
            if (text.find(s) != std::string::npos) return true;
        return false;
    }
    // Every file holding the account is the user's alone; the log and analytics hold none of it.
    void expectPrivate(int expectHolders) {
        using namespace VornNative::Analytics;
        static_cast<AnalyticsFileSink&>(GPAnalytics::Instance().Service()).Flush();
        for (const eng::log::Entry& e : eng::log::captured())
            EXPECT_FALSE(holdsPersonal(e.message)) << "logged: " << e.message.substr(0, 80);
        int holders = 0;
        for (const auto& e : std::filesystem::directory_iterator(dataDir())) {
            const std::string name = e.path().filename().string();
            if (!e.is_regular_file()) continue;
            const std::string text = readFile(e.path());
            if (name.starts_with("cubemerge.log") || name.starts_with("analytics")) {
                EXPECT_FALSE(holdsPersonal(text)) << name;
                continue;
            }
            if (!holdsPersonal(text)) continue;
            ++holders;
            EXPECT_EQ(modeOf(e.path()), 0600u) << name;
        }
        EXPECT_EQ(holders, expectHolders);
    }
};

TEST_F(AccountPrivacy, ASavedAccountAndARequestLeaveNoTraceOutsideUserOnlyFiles) {
    build(6);
    UIWithCrashWnd* w = openWithdraw();
    pressAndSettle(buttonBelow(w, "inputAccontBtn"));
    fillForm(w, kPersonal[0], kPersonal[1], "zq.private@example");
    press(w->confrim_Btn.get());  // refused first: the refusal is logged without the address
    typeInto(w->emailInput.get(), kPersonal[2]);
    press(w->confrim_Btn.get());
    stepSeconds(0.8);
    ASSERT_TRUE(GameSave::Data().IsDonePayPalAccount);
    eng::GameObject* card = w->itemContent->transform()->child(0)->gameObject();
    press(buttonBelow(card->getComponent<eng::ui::Picture>(), "CashBtn"));
    stepSeconds(0.8);
    ASSERT_TRUE(eng::Prefs::shared().flush());
    expectPrivate(1);  // prefs.json
}

TEST_F(AccountPrivacy, ADamagedStoreHoldingTheAccountIsKeptAsideForTheUserAlone) {
    // A record needing repair (a level below the first) and a key the store cannot read.
    const std::string record = std::string(R"({\"Level\":-3,\"IsDonePayPalAccount\":true,\"fistName\":\")") +
                               kPersonal[0] + R"(\",\"lastName\":\")" + kPersonal[1] + R"(\",\"emailStr\":\")" +
                               kPersonal[2] + R"(\"})";
    const std::filesystem::path store = dataDir() / "prefs.json";
    {
        std::ofstream out(store);
        out << "{\"gameGameSave+SaveData\": \"" << record << "\", \"volume\": 1e400}\n";
    }
    std::filesystem::permissions(store, std::filesystem::perms(0644));
    eng::Prefs::resetShared();
    GameSave::Destroy();
    GameSave::Load();
    ASSERT_EQ(GameSave::Data().fistName, kPersonal[0]);
    ASSERT_FALSE(filesStartingWith("prefs.json.corrupt-").empty());
    ASSERT_FALSE(filesStartingWith("gameGameSave+SaveData.corrupt-").empty());
    ASSERT_TRUE(eng::Prefs::shared().flush());
    // The store, its copy aside and the record's copy aside.
    expectPrivate(3);
}

}  // namespace
}  // namespace cashouttest
