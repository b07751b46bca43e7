#include "platform/DependencyCheck.h"

#include "platform/ServicePump.h"
#include "platform/SocialSdk.h"
#include "testkit/EngineFixture.h"

namespace {

class DependencyCheckTest : public testkit::EngineTest {
 protected:
  // Script, pump and SDK state are static and outlive a test, so each test starts by clearing
  // them.
  DependencyCheckTest() {
    platform::ServicePump::Clear();
    platform::DependencyCheck::script() = {};
    platform::SocialSdk::Reset();
  }
};

TEST_F(DependencyCheckTest, StatusArrivesOnALaterFrame) {
  platform::DependencyCheck::script().status = 2;
  // Differs from the scripted 2, so an early callback would show.
  int status = -1;
  platform::DependencyCheck::CheckAndFixDependenciesAsync([&](int s) { status = s; });
  EXPECT_EQ(status, -1);
  Frames(1);
  EXPECT_EQ(status, 2);
}

TEST_F(DependencyCheckTest, ScriptedThrowAtStartRaises) {
  platform::DependencyCheck::script().throwAtStart = true;
  EXPECT_THROW(platform::DependencyCheck::CheckAndFixDependenciesAsync([](int) {}), std::runtime_error);
}

TEST_F(DependencyCheckTest, SocialSdkInitialisesOnALaterFrame) {
  bool done = false;
  platform::SocialSdk::Init([&] { done = true; }, {});
  EXPECT_FALSE(platform::SocialSdk::IsInitialized());
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_TRUE(platform::SocialSdk::IsInitialized());
}

}  // namespace
