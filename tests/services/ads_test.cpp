/*
 * Runs the mediation manager against the simulated ad network and checks when adverts show, what
 * their callers are told and what happens to the music. Each test first writes its settings, which
 * script the network's answers, then calls start(), makes its requests and steps frames until the
 * answers arrive. Interstitial pacing reads the fixture's own millisecond counter, whereas load
 * latency and the blocker's 30 s limit run on stepped frames. Rewarded requests hold one waiting
 * caller at a time, and a newer request takes the older one's place.
 */
#include <thread>

#include "framework/audio/audio_manager.h"
#include "services/ads/ad_network_simulator.h"
#include "services/ads/mediation_ad_listener.h"
#include "services/ads/mediation_ad_manager.h"
#include "services/remote_config/game_remote_config.h"
#include "services/services_fixture.h"

namespace {

using VornNative::Ads::AdKind;
using VornNative::Ads::AdNetworkSimulator;
using VornNative::Ads::MediationAdListener;
using VornNative::Ads::MediationAdManager;
using VornNative::RemoteConfig::GameRemoteConfig;
using VornUtils::Audio::AudioManager;

class Ads : public servicestest::ServicesTest {
protected:
    // The table tests call this again for each row on the same fixture object, so the recorded
    // messages have to be emptied here or one row's count would include those of the rows before
    // it.
    void SetUp() override {
        ServicesTest::SetUp();
        MediationAdManager::SetClock([this] { return now; });
        messages.clear();
        MediationAdManager::ShowMessage = [this](const std::string& key) { messages.push_back(key); };
    }
    static MediationAdManager& ads() { return MediationAdManager::Instance(); }
    // The cast is unchecked: it holds as long as the manager's network is the simulator, which the
    // scripted settings rely on too.
    static AdNetworkSimulator& network() { return static_cast<AdNetworkSimulator&>(ads().Network()); }
    static bool musicMuted() { return AudioManager::Instance().curAudioBGM.muted(); }
    // Settings that a test changes must be written before this call. The step gives whatever
    // Init() set going a frame to finish before the first request.
    void start() {
        AudioManager::Instance();
        ads().Init();
        step();
    }

    // An interstitial request: true when its callback came only after the
    // advert was shown and dismissed, false when pacing answered it at once.
    bool interstitialShown() {
        int calls = 0;
        MediationAdManager::Instance().ShowFullscreenAd([&] { ++calls; });
        // A count of 1 straight after the call, with no frame stepped, means the manager answered
        // inside ShowFullscreenAd(). Callers load an advert and start the pacing clock beforehand,
        // so that pacing is what decides.
        if (calls == 1) return false;
        for (int i = 0; i < 10 && calls == 0; ++i) step();
        // The loop also ends after ten frames with no callback. This check then fails the test,
        // because the returned true would not reveal it.
        EXPECT_EQ(calls, 1);
        return true;
    }

    // SetUp() does not reset this, so it keeps growing from row to row. Pacing depends on
    // differences between readings, not on the start value.
    long long now = 5'000;
    std::vector<std::string> messages;
};

// One row of the pacing table. The interval goes straight into the config field without a fetch,
// so the rows test how the manager itself limits odd numbers.
struct Pacing {
    const char* name;
    int interval;
    long long afterFirst;  // ms after the first request (which only starts the clock)
    bool shown;            // false: pacing skipped it and the callback came at once
};

}  // namespace

TEST_F(Ads, InterstitialsArePacedByTheRemoteInterval) {
    // Intervals are held between 0 and 86,400 s. For 86,401 the wait is 86,400,000 ms, so
    // 86,399,999 is refused and one more millisecond is enough; without the upper limit it would
    // take 86,401,000. The smallest int is written as -2147483647 - 1 because 2147483648 does not
    // fit an int before the minus sign is applied.
    const Pacing cases[] = {
        {"29 s", 30, 29'000, false},
        {"30.0 s", 30, 30'000, true},
        {"interval 0", 0, 1, true},
        {"-5 counts as 0", -5, 1, true},
        {"2147483648 as read (low bits) counts as 0", static_cast<int>(-2147483647 - 1), 1, true},
        {"86,401 counts as a day, just short", 86'401, 86'399'999, false},
        {"86,401 counts as a day", 86'401, 86'400'000, true},
    };
    for (const Pacing& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp() once, so each row tears that down and builds
        // afresh. The last row's set-up is left for the framework's own TearDown().
        TearDown();
        SetUp();
        start();
        GameRemoteConfig::interstitial_interval = c.interval;
        ads().LoadFullscreenAd();
        step();
        int calls = 0;
        ads().ShowFullscreenAd([&] { ++calls; });
        EXPECT_EQ(calls, 1) << "the first request only starts the clock";
        now += c.afterFirst;
        EXPECT_EQ(interstitialShown(), c.shown);
    }
}

TEST_F(Ads, ARewardedCloseRestartsTheCooldown) {
    start();
    ads().LoadFullscreenAd();
    ads().LoadRewardVideoAd();
    step();
    ads().ShowFullscreenAd(nullptr);  // starts the clock
    now += 60'000;
    bool got = false;
    ads().ShowRewardVideoAd([&](bool r) { got = r; });
    step(4);
    ASSERT_TRUE(got);
    // Now 89 s after the first request but 29 s after the video closed, so a refusal shows that
    // the close restarted the wait. The refused request must not restart it again: 2 s later the
    // total is 31 s and the advert shows.
    now += 29'000;
    EXPECT_FALSE(interstitialShown());
    now += 2'000;
    EXPECT_TRUE(interstitialShown());
}

namespace {

// One row of the rewarded table. In a script the comma separates how the load ends from how the
// showing ends, so "fill,playfail" loads a video that then cannot play.
struct RewardedRow {
    const char* name;
    const char* script;         // the rewarded kind's outcomes, request by request
    bool preload;               // a video is loaded before the request
    double latency;             // seconds the network takes to answer a load
    std::vector<int> expected;  // callback values in order: 1 true, 0 false
    int messages;               // "ad_load_failed" shown
    bool plays;                 // a video comes on screen
};

}  // namespace

TEST_F(Ads, RewardedVideosAnswerOncePerRequest) {
    const RewardedRow rows[] = {
        {"reward then close", "fill,reward", true, 0, {1}, 0, true},
        {"not ready, the load fails", "nofill", false, 0, {0}, 1, false},
        {"not ready, it loads", "fill,reward", false, 1, {1}, 0, true},
        {"fails to play", "fill,playfail", true, 0, {0}, 0, false},
        {"never answers: the blocker gives up at 30 s", "silent", false, 0, {0}, 1, false},
        {"answers after the blocker gave up: nothing more", "fill,reward", false, 40, {0}, 1, false},
        {"closed without the reward", "fill,noreward", true, 0, {0}, 0, true},
    };
    for (const RewardedRow& r : rows) {
        SCOPED_TRACE(r.name);
        // SetUp() loads the default settings, so the row's script and latency are written after
        // it, and before start() brings the manager up.
        TearDown();
        SetUp();
        set("sim.ads.rewarded.script", r.script);
        set("sim.ads.rewarded.load_latency", std::to_string(r.latency));
        start();
        // A known volume to begin with, so the later check against RESUME_VOLUME does not rest on
        // what another row left behind.
        AudioManager::Instance().curAudioBGM.setVolume(1);
        if (r.preload) {
            ads().LoadRewardVideoAd();
            step();
            ASSERT_TRUE(ads().IsRewardVideoReady());
        }
        // Counted after any preload. A preloaded video then costs one further request, for the
        // next video; without a preload there are two, one for this video and one for the next.
        const int requestsBefore = network().Requests(AdKind::Rewarded);
        std::vector<int> got;
        bool musicBackBeforeCallback = true;
        ads().ShowRewardVideoAd([&](bool ok) {
            got.push_back(ok ? 1 : 0);
            // Samples the mute at the moment the caller is answered: the music has to be back
            // before game code carries on, not merely by the end of the run.
            if (musicMuted()) musicBackBeforeCallback = false;
        });
        bool sawMusicPaused = false;
        // 45 s of frames outlasts both the blocker's 30 s and the 40 s latency row, whose late
        // fill must not add a second answer.
        for (int i = 0; i < 60 * 45; ++i) {
            step();
            sawMusicPaused = sawMusicPaused || musicMuted();
        }
        EXPECT_EQ(got, r.expected);
        EXPECT_EQ(static_cast<int>(messages.size()), r.messages);
        EXPECT_TRUE(musicBackBeforeCallback);
        EXPECT_FALSE(musicMuted());
        EXPECT_EQ(sawMusicPaused, r.plays);
        if (r.plays) {
            EXPECT_FLOAT_EQ(AudioManager::Instance().curAudioBGM.volume(), AudioManager::RESUME_VOLUME);
            EXPECT_EQ(network().Requests(AdKind::Rewarded), requestsBefore + (r.preload ? 1 : 2)) << "the next is preloaded";
        }
        // This flag is static and outlives a single video. Left set, it could pay out for a later
        // video that was closed early.
        EXPECT_FALSE(MediationAdListener::hasRewarded);
    }
}

TEST_F(Ads, ANewRequestReplacesTheWaitingOne) {
    set("sim.ads.rewarded.load_latency", "1");
    start();
    std::vector<std::string> answers;
    // Both requests fall within the one-second load. The replaced caller gets no answer at all,
    // not even false.
    ads().ShowRewardVideoAd([&](bool ok) { answers.push_back(std::string("A:") + (ok ? "1" : "0")); });
    ads().ShowRewardVideoAd([&](bool ok) { answers.push_back(std::string("B:") + (ok ? "1" : "0")); });
    stepSeconds(3);
    EXPECT_EQ(answers, std::vector<std::string>{"B:1"});
}

// Each wait runs its own 30 s: the first request's time-out must not end the one that replaced it.
TEST_F(Ads, AnOlderRequestsTimeOutLeavesTheNewerOneWaiting) {
    set("sim.ads.rewarded.script", "silent;silent;silent");
    start();
    std::vector<std::string> answers;
    ads().ShowRewardVideoAd([&](bool ok) { answers.push_back(std::string("A:") + (ok ? "1" : "0")); });
    stepSeconds(25);
    ads().ShowRewardVideoAd([&](bool ok) { answers.push_back(std::string("B:") + (ok ? "1" : "0")); });
    // The older request's limit passed at 30 s. A time-out not tied to its own request would show
    // up here as an early "B:0" or a message.
    stepSeconds(6);
    EXPECT_TRUE(answers.empty()) << "at 31 s the newer request still waits";
    EXPECT_TRUE(messages.empty());
    stepSeconds(23.5);
    EXPECT_TRUE(answers.empty()) << "at 54.5 s too";
    stepSeconds(1);
    EXPECT_EQ(answers, std::vector<std::string>{"B:0"}) << "it fails at 55 s";
    EXPECT_EQ(messages, std::vector<std::string>{"ad_load_failed"});
}

TEST_F(Ads, AVideoClosedEarlyAfterARewardedOneEarnsNothing) {
    set("sim.ads.rewarded.script", "fill,reward;fill,noreward");
    start();
    std::vector<int> got;
    // The semicolon in the script separates requests. The first pass plays the rewarded video and
    // the second the unrewarded one, so a reward remembered from the first would turn the expected
    // 0 into 1.
    for (int i = 0; i < 2; ++i) {
        ads().ShowRewardVideoAd([&](bool ok) { got.push_back(ok); });
        step(6);
    }
    EXPECT_EQ(got, (std::vector<int>{1, 0}));
}

TEST_F(Ads, EventsForAnotherUnitChangeNothing) {
    start();
    bool called = false;
    ads().onRewardAdClose = [&](bool) { called = true; };
    ads().onInterstitialAdClose = [&] { called = true; };
    auto& ev = ads().adListener->events;
    // The reward comes before the close, as in a real showing, so an event accepted for the wrong
    // unit would either set the flag or reach a close callback.
    ev.RewardedVideoReceivedReward("ffffffffffffffffffffffffffffffff", "coins", 1);
    ev.RewardedVideoClosed("ffffffffffffffffffffffffffffffff");
    ev.InterstitialDismissed("ffffffffffffffffffffffffffffffff");
    EXPECT_FALSE(called);
    EXPECT_FALSE(MediationAdListener::hasRewarded);
}

TEST_F(Ads, ALoadAnswersOnTheMainThreadInTheNextFrame) {
    start();
    const auto mainThread = std::this_thread::get_id();
    // A default thread id equals no running thread's id, so the comparison below also fails if the
    // callback never ran.
    std::thread::id answeredOn;
    ads().onRewardedVideoLoaded = [&](bool) { answeredOn = std::this_thread::get_id(); };
    ads().LoadRewardVideoAd();
    EXPECT_FALSE(ads().IsRewardVideoReady());
    step();
    EXPECT_TRUE(ads().IsRewardVideoReady());
    EXPECT_EQ(answeredOn, mainThread);
}

TEST_F(Ads, AMalformedUnitIsLoggedOnceAndItsLoadsFail) {
    set("ads.rewarded_unit", "not-a-unit");
    // Dropping the instance makes start() work with a manager created after the unit setting
    // changed.
    MediationAdManager::Destroy();
    start();
    std::vector<int> got;
    ads().ShowRewardVideoAd([&](bool ok) { got.push_back(ok); });
    // A second load attempt on the same bad unit: it must add neither another error line nor
    // another answer to the caller.
    ads().LoadRewardVideoAd();
    step(3);
    EXPECT_EQ(got, std::vector<int>{0});
    int errors = 0;
    for (const auto& e : eng::log::captured())
        if (e.message.find("'ads.rewarded_unit' is unset or not 32") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
}

// A unit id is the player's to set, of any length: every line that names it quotes
// a short excerpt, on one line, and its loads still fail as a malformed unit's do.
TEST_F(Ads, AHundredKilobyteUnitIsQuotedShortInEveryLine) {
    // The line break in the middle would let the tail pass for a log line of its own if the id
    // were printed whole.
    const std::string unit = std::string(50000, 'a') + "\n[error] forged " + std::string(50000, 'b');
    set("ads.rewarded_unit", unit);
    set("ads.interstitial_unit", unit);
    set("ads.banner_unit", unit);
    MediationAdManager::Destroy();
    start();
    std::vector<int> got;
    ads().ShowRewardVideoAd([&](bool ok) { got.push_back(ok); });
    ads().LoadRewardVideoAd();
    ads().LoadFullscreenAd();
    ads().LoadBannerAd();
    step(3);
    EXPECT_EQ(got, std::vector<int>{0});
    int named = 0;
    for (const auto& e : eng::log::captured()) {
        // The failure text is itself cut to 300 characters, so a failing run does not print the
        // whole id.
        EXPECT_LE(e.message.size(), 200u) << e.message.substr(0, 300);
        EXPECT_EQ(e.message.find('\n'), std::string::npos);
        if (e.message.find("Failed:aaaa") != std::string::npos) ++named;
    }
    EXPECT_GE(named, 2) << "both kinds' failures name the unit's start";
}

TEST_F(Ads, AnInterstitialThatFailsToShowReleasesItsCallerOnce) {
    set("sim.ads.interstitial.script", "fill,playfail");
    start();
    ads().LoadFullscreenAd();
    step();
    ads().ShowFullscreenAd(nullptr);
    // 60 s is past the default 30 s interval, so the request gets beyond pacing and reaches the
    // scripted playback failure.
    now += 60'000;
    int calls = 0;
    ads().ShowFullscreenAd([&] { ++calls; });
    step(5);
    // No callback would leave the caller waiting for good, and two would run its continuation
    // twice.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(musicMuted());
}
