/*
 * Draws circles and arcs and reads the segments back from engine::DebugLines, then checks how log
 * topics are switched, filtered and named. Both the line list and the log settings are static, so
 * the fixture clears the lines before each of its tests and restores everything afterwards.
 * Simulated frames and seconds decide when lines expire. The parameterised log test builds on the
 * same fixture, and the naming test needs no engine at all.
 */
#include "core/utils/DebugExtension.h"

#include <cmath>
#include <string>

#include "engine/Application.h"
#include "engine/render/DebugLines.h"
#include "testkit/EngineFixture.h"

namespace {

class DebugExtensionTest : public testkit::EngineTest {
 protected:
  DebugExtensionTest() { engine::DebugLines::Clear(); }
  ~DebugExtensionTest() override {
    // A level or switch left behind by one test would change what later tests in the same process
    // log.
    DebugExtension::logLevel = DebugExtension::All;
    DebugExtension::showLogInDevice = false;
    engine::DebugLines::Clear();
  }
  static float Distance(engine::Vector3 a, engine::Vector3 b) { return engine::Vector3::Distance(a, b); }
};

TEST_F(DebugExtensionTest, CircleIsClosedInTheHorizontalPlaneForOneFrame) {
  DebugExtension::DrawCircle({1, 2, 3}, 2.0f, engine::Color::red(), 8);
  const auto& lines = engine::DebugLines::Current();
  ASSERT_EQ(lines.size(), 8u);
  // The circle starts at the centre plus the radius along x, 1 + 2 = 3, and its last segment must
  // end on that same point to close it.
  EXPECT_LT(Distance(lines.front().start, {3, 2, 3}), 1e-4f);
  EXPECT_LT(Distance(lines.back().end, {3, 2, 3}), 1e-4f);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_FLOAT_EQ(lines[i].end.y, 2.0f);
    EXPECT_NEAR(Distance(lines[i].end, {1, 2, 3}), 2.0f, 1e-4f);
    if (i > 0) {
      EXPECT_LT(Distance(lines[i].start, lines[i - 1].end), 1e-6f);
    }
  }
  Frames(1);
  EXPECT_TRUE(engine::DebugLines::Current().empty());

  // Zero segments must draw nothing at all.
  DebugExtension::DrawCircle({0, 0, 0}, 1.0f, engine::Color::red(), 0);
  EXPECT_TRUE(engine::DebugLines::Current().empty());
}

TEST_F(DebugExtensionTest, ArcHasTenSegmentsAndTwoEdgesForItsDuration) {
  // The 45 degrees count to each side of the forward direction, so the arc spans 90. The direction
  // has length 2, yet the points lie at the radius 3. Ten segments form the curve and the last two
  // lines are the straight edges.
  DebugExtension::DrawArc({0, 0, 0}, {0, 0, 2}, 45.0f, 3.0f, engine::Color::green(), 1.0f);
  const auto& lines = engine::DebugLines::Current();
  ASSERT_EQ(lines.size(), 12u);
  for (size_t i = 0; i < 10; ++i) EXPECT_NEAR(Distance(lines[i].end, {0, 0, 0}), 3.0f, 1e-4f);
  const float half = std::sqrt(4.5f);  // 3 at 45 degrees off the forward axis
  // Sine and cosine of 45 degrees both give 3 / sqrt(2) = sqrt(4.5), about 2.12. The absolute
  // value leaves open from which side the arc is drawn; the far end must mirror it.
  EXPECT_NEAR(std::abs(lines[0].start.x), half, 1e-4f);
  EXPECT_NEAR(lines[0].start.z, half, 1e-4f);
  EXPECT_NEAR(lines[9].end.x, -lines[0].start.x, 1e-4f);
  EXPECT_LT(Distance(lines[10].end, lines[0].start), 1e-5f);
  EXPECT_LT(Distance(lines[11].end, lines[9].end), 1e-5f);
  // Half a second lies within the duration of 1; with the next 0.6 the total is 1.1 and the lines
  // are gone.
  Seconds(0.5f);
  EXPECT_EQ(engine::DebugLines::Current().size(), 12u);
  Seconds(0.6f);
  EXPECT_TRUE(engine::DebugLines::Current().empty());
}

TEST_F(DebugExtensionTest, LogLevelFlags) {
  DebugExtension::SetLogLevel(DebugExtension::All, false);
  EXPECT_FALSE(DebugExtension::IsLogging(DebugExtension::Gameplay));
  DebugExtension::SetLogLevel(static_cast<DebugExtension::LogType>(DebugExtension::Gameplay | DebugExtension::AI), true);
  EXPECT_TRUE(DebugExtension::IsLogging(DebugExtension::AI));
  // One shared bit is enough: AI is on and GUI is off, and the combined question is still answered
  // with true.
  EXPECT_TRUE(DebugExtension::IsLogging(static_cast<DebugExtension::LogType>(DebugExtension::AI | DebugExtension::GUI)));
  EXPECT_FALSE(DebugExtension::IsLogging(DebugExtension::GUI));
  DebugExtension::SetLogLevel(DebugExtension::AI, false);
  EXPECT_EQ(DebugExtension::logLevel, DebugExtension::Gameplay);
}

struct LogCase {
  const char* name;
  bool editor;
  bool showLogInDevice;
  DebugExtension::LogType level;
  bool logged;
};

class LogLevelTest : public DebugExtensionTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(LogLevelTest, EditorFiltersByTopicDeviceBySwitch) {
  const auto& c = GetParam();
  engine::Application::Facts().isEditor = c.editor;
  DebugExtension::showLogInDevice = c.showLogInDevice;
  // Only Gameplay is on in each case, so the case's own topic shows whether the filter is applied.
  DebugExtension::logLevel = DebugExtension::Gameplay;
  DebugExtension::LogLevel("kick", c.level);
  EXPECT_EQ(log.Contains("[" + DebugExtension::NameOf(c.level) + "] kick"), c.logged);
}

// EditorTopicOff has the device switch on and still logs nothing, so the editor ignores the
// switch. DeviceSwitchOnAnyTopic logs AI although only Gameplay is enabled, so the device ignores
// the topic.
INSTANTIATE_TEST_SUITE_P(Cases, LogLevelTest,
                         ::testing::Values(LogCase{"EditorTopicOn", true, false, DebugExtension::Gameplay, true},
                                           LogCase{"EditorTopicOff", true, true, DebugExtension::AI, false},
                                           LogCase{"DeviceSwitchOff", false, false, DebugExtension::Gameplay, false},
                                           LogCase{"DeviceSwitchOnAnyTopic", false, true, DebugExtension::AI, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Combined flags are joined with a comma, but the full set has a name of its own. A value without
// a name comes out as its number.
TEST(DebugExtensionNameTest, NamesFlags) {
  EXPECT_EQ(DebugExtension::NameOf(DebugExtension::Gameplay), "Gameplay");
  EXPECT_EQ(DebugExtension::NameOf(DebugExtension::All), "All");
  EXPECT_EQ(DebugExtension::NameOf(DebugExtension::None), "None");
  EXPECT_EQ(DebugExtension::NameOf(static_cast<DebugExtension::LogType>(DebugExtension::System | DebugExtension::GUI)),
            "System, GUI");
  EXPECT_EQ(DebugExtension::NameOf(static_cast<DebugExtension::LogType>(64)), "64");
}

}  // namespace
