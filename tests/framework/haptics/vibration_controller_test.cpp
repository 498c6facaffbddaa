/*
 * Tests VibrationController from the device check made on its first run down to the single pulses
 * that reach the haptics device. Each test runs with a NullHaptics that records pulses and with a
 * preferences file in a temporary folder, so neither hardware nor stored settings of the machine
 * play a part. The controller is created on first use, and that is when it reads or fills in the
 * stored switch; tests therefore set the device model and preferences first and then restart it.
 * Time moves only through the step calls, which makes the pulse times checkable.
 */
#include "framework/haptics/vibration_controller.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/prefs.h"
#include "engine/platform/services.h"
#include "engine/scene/gameobject.h"
#include "engine/time/time.h"
#include "framework/haptics/haptics_device.h"
#include "support/runtime_fixture.h"

using namespace VornNative::Vibrations;

namespace {

// Isolates the three things the controller depends on: the data folder, the shared preferences and
// the haptics device.
class VibrationTest : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // mkdtemp replaces the six X characters in place, so the template has to be a writable
        // string, and afterwards it holds the real folder name.
        std::string tmpl = (std::filesystem::temp_directory_path() / "cm-haptics-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        ASSERT_TRUE(eng::platform::setDataDir(dir_));
        // Comes after the data folder is set, so that the preferences loaded next belong to the
        // temporary folder.
        eng::Prefs::resetShared();
        SetHaptics(std::make_unique<NullHaptics>());
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        eng::platform::setDeviceModel(std::nullopt);
        // Lets go of the preferences before their folder is deleted. The error_code form of
        // remove_all reports a failed cleanup without throwing out of TearDown.
        eng::Prefs::resetShared();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Dereferences without a check, so it relies on a recording device being installed, as SetUp
    // does.
    static NullHaptics& device() { return *RecordingHaptics(); }
    static VibrationController& vib() { return VibrationController::Instance(); }
    // Imitates a new start of the program. HasInstance is asked first because Instance() would
    // create a controller just to have it destroyed.
    static VibrationController& restartController() {
        if (VibrationController::HasInstance()) eng::destroyImmediate(VibrationController::Instance().gameObject());
        return VibrationController::Instance();
    }
    static std::vector<double> pulseTimes() {
        std::vector<double> out;
        for (const HapticPulse& p : device().Pulses()) out.push_back(p.time);
        return out;
    }

    std::filesystem::path dir_;
};

TEST(LightVibrateDeviceTest, SupportByDeviceModel) {
    struct Case {
        const char* model;
        bool supported;
    };
    // For iPhones the number after the name decides: 9 and above pass, 8 and below fail, and a
    // name without a number, such as iPhone or iPhoneX,1, fails. The comma part is not needed.
    // iPads fail whatever their number; other models, the empty one included, pass.
    for (Case c : {Case{"iPhone10,3", true}, Case{"iPhone9,1", true}, Case{"iPhone8,4", false},
                   Case{"iPhone8,1", false}, Case{"iPhone12,8", true}, Case{"iPhone", false},
                   Case{"iPhoneX,1", false}, Case{"iPhone9", true}, Case{"iPad8,1", false},
                   Case{"iPad13,4", false}, Case{"Pixel 7", true}, Case{"SM-G991B", true}, Case{"", true},
                   Case{"Desktop", true}}) {
        EXPECT_EQ(VibrationController::IsSupportLightVibrate(c.model), c.supported) << c.model;
    }
}

TEST_F(VibrationTest, FirstRunStoresTheDeviceTestAndSetsTheSwitch) {
    struct Case {
        const char* model;
        int stored;
    };
    for (Case c : {Case{"iPad8,1", 0}, Case{"Pixel 7", 1}, Case{"iPhone9,1", 1}, Case{"iPhone8,4", 0},
                   Case{"iPhone", 0}}) {
        SCOPED_TRACE(c.model);
        // Without a stored value the restart below counts as a first run, so the device test is
        // made again for this model.
        eng::Prefs::shared().deleteAll();
        eng::platform::setDeviceModel(std::string(c.model));
        VibrationController& v = restartController();
        // The default 7 is neither 0 nor 1, so a value that was never stored cannot pass for a
        // result.
        EXPECT_EQ(eng::Prefs::shared().getInt("_ctrl_vibrate", 7), c.stored);
        EXPECT_EQ(v.canVibrate, c.stored == 1);
    }
}

TEST_F(VibrationTest, AStoredSwitchSurvivesRestartsAndIsNotRetested) {
    eng::platform::setDeviceModel(std::string("iPhone12,1"));
    // vib() creates the controller, which passes the test for this model and switches itself on;
    // the call then turns it off and stores that.
    vib().SetVibrate(false);
    eng::Prefs::resetShared();  // a new run reads the file back
    EXPECT_FALSE(restartController().canVibrate);
    EXPECT_EQ(eng::Prefs::shared().getInt("_ctrl_vibrate", 7), 0);

    // The other way round: switched on by hand on a device the test rejects.
    eng::platform::setDeviceModel(std::string("iPad8,1"));
    vib().SetVibrate(true);
    eng::Prefs::resetShared();
    EXPECT_TRUE(restartController().canVibrate);
}

TEST_F(VibrationTest, PulsesReachTheFacilityOnlyWhileTheSwitchIsOn) {
    VibrationController& v = vib();
    ASSERT_TRUE(v.canVibrate);  // the default desktop model passes the device test
    v.Impact();
    v.Haptic(HapticTypes::HeavyImpact);
    v.SetVibrate(false);
    v.Impact();
    v.Haptic(HapticTypes::Success);
    // Requested while the switch is off. The 0.2 seconds below take it past its due time, and the
    // count still has to be two.
    v.DelayImpact(0.1f);
    stepSeconds(0.2);
    ASSERT_EQ(device().Pulses().size(), 2u);
    EXPECT_EQ(device().Pulses()[0].type, HapticTypes::LightImpact);
    EXPECT_EQ(device().Pulses()[1].type, HapticTypes::HeavyImpact);
}

TEST_F(VibrationTest, DelayImpactWaitsGameTime) {
    // At half speed a delay measured in real time would come due at another moment of game time
    // than 0.5.
    eng::Time::setTimeScale(0.5f);
    vib().DelayImpact(0.5f);
    // 0.45 falls short of the 0.5 delay; the next 0.1 brings the total to 0.55 and past it. The
    // time may be off by one frame of 1/60.
    stepSeconds(0.45);
    EXPECT_TRUE(device().Pulses().empty());
    stepSeconds(0.1);
    ASSERT_EQ(pulseTimes().size(), 1u);
    EXPECT_NEAR(pulseTimes()[0], 0.5, 1.0 / 60);
}

TEST_F(VibrationTest, PulseTrain) {
    struct Case {
        float interval, duration, delay;
        std::vector<double> times;  // after the call
    };
    // The first pulse comes one interval after the delay, and a pulse is sent as long as some
    // duration is left before it. With 0.3, 1 and 0.5 that gives 0.8 to 1.7, the last one later
    // than delay plus duration, 1.5.
    const std::vector<Case> cases = {
        {0.25f, 1.0f, 0.0f, {0.25, 0.5, 0.75, 1.0}},
        {0.3f, 1.0f, 0.5f, {0.8, 1.1, 1.4, 1.7}},  // remaining 1, 0.7, 0.4, 0.1 before each
        {0.2f, 1.0f, 0.0f, {0.2, 0.4, 0.6, 0.8, 1.0}},  // float rounding must not add a sixth
        {0.25f, 0.0f, 0.0f, {}},
        {0.25f, -1.0f, 0.0f, {}},
        {0.0f, 1.0f, 0.0f, {}},  // would never end: refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " " << c.duration << " " << c.delay);
        device().ClearPulses();
        // The clock keeps running from case to case, so pulse times are compared relative to this
        // start.
        double start = eng::Time::time();
        restartController().ImpactSustain(c.interval, c.duration, c.delay);
        // Longer than the latest expected pulse at 1.7, so a surplus pulse would show up in the
        // count.
        stepSeconds(2.5);
        std::vector<double> got = pulseTimes();
        ASSERT_EQ(got.size(), c.times.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i] - start, c.times[i], 1.0 / 60 + 1e-6) << i;
    }
    // Comes from the row with interval zero, which is refused with a warning instead of starting a
    // train.
    EXPECT_TRUE(eng::log::contains("interval", eng::log::Level::Warning));
}

TEST_F(VibrationTest, EachPulseOfATrainChecksTheSwitch) {
    VibrationController& v = vib();
    v.ImpactSustain(0.25f, 1.0f, 0.0f);
    stepSeconds(0.55);
    // Off from 0.55 to 0.85. The train itself goes on meanwhile, so the pulse at 1.0 keeps its
    // place in time.
    v.SetVibrate(false);
    stepSeconds(0.3);
    v.SetVibrate(true);
    stepSeconds(0.3);
    EXPECT_EQ(device().Pulses().size(), 3u);  // 0.25, 0.5 and 1.0; 0.75 fell while off
}

TEST_F(VibrationTest, PreparesOnCreationAndReleasesOnDestruction) {
    VibrationController& v = vib();
    EXPECT_TRUE(device().Prepared());
    EXPECT_EQ(device().PrepareCount(), 1);
    EXPECT_EQ(v.gameObject()->name(), "[VibrationController]");
    // Destroying the object releases the device as well, so every later controller has to prepare
    // it again.
    eng::destroyImmediate(v.gameObject());
    EXPECT_FALSE(VibrationController::HasInstance());
    EXPECT_FALSE(device().Prepared());
    EXPECT_EQ(device().ReleaseCount(), 1);
    vib();  // the next use makes a new one
    EXPECT_EQ(device().PrepareCount(), 2);
}

TEST_F(VibrationTest, HeadlessUsesTheRecordingFacility) {
    // With no device given, the lookup falls back to a recording one, so code that vibrates also
    // runs where there is no hardware.
    SetHaptics(nullptr);
    EXPECT_NE(RecordingHaptics(), nullptr);
    EXPECT_EQ(Haptics().Name(), "null");
}

}  // namespace
