// Calm motion as a player meets it, from the headless script calm_motion.script: on a device that
// asks for less motion the make-up framing is reached in the frame after the switch; the drawer's
// switch turns motion back on, and the glide back to dress-up takes its time again.

#include <gtest/gtest.h>

#include "E2eFixture.h"

namespace vel {
namespace {

json StateOf(const json& object, const std::string& type) {
    for (const json& d : object["detail"])
        if (d["type"] == type) return d["state"];
    return json();
}

TEST_F(E2e, CalmMotionLandsTheMakeupFramingAtOnceAndTheSwitchTurnsItOff) {
    reducedMotion = true;
    Play("calm_motion.script", "MainGame");
    ASSERT_EQ(printed.size(), 7u);
    // The frame after the switch holds the framing the camera and the doll keep from then on.
    EXPECT_EQ(printed[0]["position"], printed[2]["position"]) << printed[0].dump();
    EXPECT_EQ(StateOf(printed[0], "Camera"), StateOf(printed[2], "Camera"));
    EXPECT_EQ(printed[1]["position"], printed[3]["position"]);
    EXPECT_EQ(printed[1]["localScale"], printed[3]["localScale"]);
    EXPECT_TRUE(StateOf(printed[4], "MotionSwitch")["calm"].get<bool>()) << printed[4].dump();
    // Motion on again: the glide back is under way a frame after the switch, and near its end later.
    const double size1 = StateOf(printed[5], "Camera")["orthographicSize"].get<double>();
    const double size2 = StateOf(printed[6], "Camera")["orthographicSize"].get<double>();
    EXPECT_GT(size1, 2.0);
    EXPECT_LT(size1, size2 - 2) << "one frame moves it only a little of the way";
}

}  // namespace
}  // namespace vel
