/*
 * Checks how the stored motion choice and the device's preference combine into Motion::Calm(), and
 * how the menu switch changes that choice. The first test runs ApplyCalmMotion over a table of
 * stored values; the second builds a menu scene and follows the switch from its first frame
 * through two presses. Both use the same PlayerPrefs key, where 1 means calm, 0 means full motion
 * and a missing key defers to the device.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/services/CalmMotion.h"
#include "game/services/PrefKeys.h"
#include "game/support/GameTestBed.h"
#include "platform/core/Motion.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"

namespace vel::test {
namespace {

using game::MotionSwitch;
namespace Keys = game::PrefKeys;

class CalmMotionTest : public GameTest {};

// The stored choice wins; unset, or a value the game never writes, leaves it to the device.
TEST_F(CalmMotionTest, TheStoredChoiceOverridesTheDevicesPreference) {
    struct Case {
        std::optional<int32_t> stored;
        bool deviceAsks, calm;
    };
    // Stored 0 and 1 are paired with a device that wants the opposite, so the device cannot
    // explain the result: 0 with an asking device must give false.
    const Case cases[] = {{std::nullopt, false, false},
                          {std::nullopt, true, true},
                          {0, true, false},
                          {1, false, true},
                          {7, true, true},
                          {-1, false, false}};
    for (const Case& c : cases) {
        // A nullopt row means no key at all. Removing the key first lets rows be reordered without
        // one inheriting the number before it.
        PlayerPrefs::DeleteKey(Keys::CalmMotion);
        if (c.stored) PlayerPrefs::SetInt(Keys::CalmMotion, *c.stored);
        Device::SetPrefersReducedMotion(engine.world(), c.deviceAsks);
        game::ApplyCalmMotion();
        // In the failure text -100 stands for nothing stored; no row stores that number.
        EXPECT_EQ(Motion::Calm(), c.calm) << (c.stored ? *c.stored : -100) << " device " << c.deviceAsks;
    }
}

TEST_F(CalmMotionTest, TheSwitchShowsTheSettingAndEachPressTurnsItAndStoresIt) {
    Device::SetPrefersReducedMotion(engine.world(), true);
    MotionSwitch* button = nullptr;
    AddScene("MainMenu", [&] {
        button = Add<MotionSwitch>(engine, "MotionButton", engine.CreateRoot("Canvas"));
        button->ban = Make(engine, "Ban", button->object(), false);
    });
    LoadScene("MainMenu");
    Step();
    EXPECT_TRUE(Motion::Calm()) << "the device asks for less motion and nothing is stored";
    EXPECT_TRUE(button->ban->activeSelf());
    EXPECT_FALSE(PlayerPrefs::HasKey(Keys::CalmMotion)) << "showing the setting stores nothing";

    // The device still asks for less motion, so motion coming back shows that the stored 0
    // outranks it.
    button->Toggle();
    EXPECT_FALSE(Motion::Calm());
    EXPECT_FALSE(button->ban->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::CalmMotion), 0);
    button->Toggle();
    EXPECT_TRUE(Motion::Calm());
    EXPECT_TRUE(button->ban->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::CalmMotion), 1);
}

}  // namespace
}  // namespace vel::test
