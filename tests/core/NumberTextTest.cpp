/*
 * Turns numbers into text and back through a table of cases, then checks the frame rate worked out
 * from stored frame times. Each row runs one float through the shortest form and one double
 * through the two-decimal form, NaN and infinities included. The controller test writes the window
 * by hand, so no measured time enters the result.
 */
#include "core/utils/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/FrameRateController.h"
#include "engine/GameObject.h"
#include "testkit/EngineFixture.h"

namespace {

using namespace standardmodules::Utils;

TEST(NumberTextTest, ShortestAndFixedTexts) {
  struct Case {
    double value;
    float asFloat;
    const char* shortest;  // of the float
    const char* fixed2;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {0, 0, "0", "0.00"},
      {59.8712, 59.8712f, "59.8712", "59.87"},
      {0.1, 0.1f, "0.1", "0.10"},
      {-2.5, -2.5f, "-2.5", "-2.50"},
      {57, 57, "57", "57.00"},
      {nan, nan, "NaN", "NaN"},
      {inf, inf, "Infinity", "Infinity"},
      {-inf, -inf, "-Infinity", "-Infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shortest);
    EXPECT_EQ(ShortestText(c.asFloat), c.shortest);
    EXPECT_EQ(FixedText(c.value, 2), c.fixed2);
  }
  // A plain widening of 0.1f gives about 0.10000000149, so exact equality with 0.1 needs the
  // double that the float's shortest digits name.
  EXPECT_EQ(AsShortestDouble(0.1f), 0.1);
  EXPECT_EQ(ShortestText(0.1 + 0.2), "0.30000000000000004");
}

class FrameRateControllerTest : public testkit::EngineTest {};

TEST_F(FrameRateControllerTest, TheRateOfTheStoredWindowsLeadingZerosLeftOut) {
  using StandardModules::Scripts::FrameRateController;
  EXPECT_TRUE(std::isnan(FrameRateController::CurrentFrameRate())) << "no controller";
  auto* controller = engine::GameObject::Create("rate")->AddComponent<FrameRateController>();
  FrameRateController::Instance = controller;
  EXPECT_TRUE(std::isnan(FrameRateController::CurrentFrameRate())) << "no window measured yet";
  // With just two slots set the rate is 2 / (0.02 + 0.0142857), about 58.33; counting the zero
  // slots as frames would give a far higher number.
  controller->last60frameTimes[58] = 1.0f / 50;
  controller->last60frameTimes[59] = 1.0f / 70;
  EXPECT_NEAR(FrameRateController::CurrentFrameRate(), 2 / (1.0f / 50 + 1.0f / 70), 1e-3);
  controller->last60frameTimes.fill(1.0f / 60);
  EXPECT_NEAR(FrameRateController::CurrentFrameRate(), 60, 1e-3);
  // The pointer is static, so it would otherwise outlive this test's object.
  FrameRateController::Instance = nullptr;
}

}  // namespace
