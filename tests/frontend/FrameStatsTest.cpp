/*
 * Pins the numbers FrameStats reports: percentiles over all the frames added, and a bounded list
 * of recent ones.
 */
#include <gtest/gtest.h>

#include "frontend/FrameStats.h"

namespace {

TEST(FrameStatsTest, PercentilesInterpolateOverTheWholeRun) {
  frontend::FrameStats s;
  EXPECT_EQ(s.Percentile(50), 0);
  EXPECT_EQ(s.Max(), 0);
  for (double ms : {4.0, 1.0, 3.0, 2.0, 10.0}) s.Add(ms);
  EXPECT_DOUBLE_EQ(s.Percentile(50), 3.0);
  EXPECT_DOUBLE_EQ(s.Percentile(0), 1.0);
  EXPECT_DOUBLE_EQ(s.Percentile(100), 10.0);
  // Five sorted samples span ranks 0 to 4: 87.5% is rank 3.5, halfway from 4 to 10; p95 is rank
  // 3.8, so 8.8.
  EXPECT_DOUBLE_EQ(s.Percentile(87.5), 7.0);
  EXPECT_DOUBLE_EQ(s.Mean(), 4.0);
  EXPECT_EQ(s.Summary(), "frames=5 median=3.00ms p95=8.80ms max=10.00ms mean=4.00ms");
}

TEST(FrameStatsTest, TheGraphKeepsOnlyTheLatestFrames) {
  frontend::FrameStats s;
  for (size_t i = 0; i < frontend::FrameStats::kRecent + 5; ++i) s.Add(static_cast<double>(i));
  ASSERT_EQ(s.recent().size(), frontend::FrameStats::kRecent);
  // Samples 0 to 4 were dropped.
  EXPECT_EQ(s.recent().front(), 5.0);
  EXPECT_EQ(s.count(), frontend::FrameStats::kRecent + 5);
}

}  // namespace
