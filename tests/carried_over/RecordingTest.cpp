/*
 * Covers recorded actions from a single line of text up to their playback. A Record is written as
 * wave#time,action. CassettePlayer reads and writes whole recordings made of such lines and a few
 * labelled lists, and hands out the actions due at a given wave and time from the front of its
 * records. The first player built is the shared instance until it is destroyed, so the tests keep
 * their players in local scopes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carried_over/cassettes/CassettePlayer.h"
#include "carried_over/cassettes/Record.h"
#include "testkit/EngineFixture.h"

namespace {

using namespace StandardModules::VxFirebase::Cassettes;

// The action starts after the first comma, so it may hold commas itself or be empty: "-2#7,x,y"
// gives wave -2, time 7 and action "x,y". Times are written in a short form, such as 7 or 1e-05.
TEST(RecordTest, WritesItsLineAndItsDescription) {
  struct Case {
    Record record;
    const char* line;
    const char* description;
  } cases[] = {
      {{3, 12.5f, "A"}, "3#12.5,A", "[3#12.5] RECORDING A"},
      {{0, 0.1f, "high-priority:b"}, "0#0.1,high-priority:b", "[0#0.1] RECORDING high-priority:b"},
      {{-2, 7, "x,y"}, "-2#7,x,y", "[-2#7] RECORDING x,y"},
      {{12, 1.0e-5f, ""}, "12#1e-05,", "[12#1e-05] RECORDING "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.record.RecordLine(), c.line);
    EXPECT_EQ(c.record.ToString(), c.description);
    // Compares floats for equality on purpose: the written time must read back to the very same
    // value.
    EXPECT_EQ(Record::FromRecordLine(c.line), c.record) << c.line;
  }
}

TEST(RecordTest, ALineThatIsNotARecordIsRefusedWithItsReason) {
  // The comma is looked for first, so "3#12.5" is refused for the comma although its front part is
  // fine. The wave must be a whole number that fits 32 bits. The time must be finite and fit a
  // float, which 1e40 does not, and nothing may follow it, not even a space.
  struct Case {
    const char* line;
    const char* why;
  } cases[] = {
      {"", "no ','"},
      {"3#12.5", "no ','"},
      {"3,A", "no '#'"},
      {"x#1,A", "wave"},
      {"#1,A", "wave"},
      {"3.5#1,A", "wave"},
      {"99999999999#1,A", "wave"},
      {"3#,A", "time"},
      {"3#one,A", "time"},
      {"3#nan,A", "time"},
      {"3#inf,A", "time"},
      {"3#1e40,A", "time"},
      {"3#1 ,A", "time"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(Record::FromRecordLine(c.line, &why)) << c.line;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.line << ": " << why;
  }
}

class CassettePlayerTest : public testkit::EngineTest {};

// A player that remembers what it played.
class ListeningPlayer : public CassettePlayer {
 public:
  std::vector<std::string> played;
  // Replaces only the playing of one action; choosing the due records, ordering and removing them
  // is still the base class's work.
  void PlayAction(const std::string& action) override { played.push_back(action); }
};

TEST_F(CassettePlayerTest, ARecordingTextReadsBackAsItWasWritten) {
  ListeningPlayer writer;
  writer.records = {{1, 0.5f, "spawn:tower"}, {1, 2.25f, "high-priority:merge"}, {4, 30, "boss"}};
  // Holds repeats and an empty name, because each position must survive the round trip; the empty
  // one shows as two commas in a row.
  const std::string bosses[] = {"Ogre", "Wolf", "Ogre", "", "Lich", "Wolf", "Dragon"};
  writer.CassetteMetadata.SetBossNames(bosses);
  writer.bossTargetsV2 = {"n3", "n7"};
  writer.prebossHPs = {1200, -1, 0};
  const std::string text = writer.GenerateRecordingContent();
  EXPECT_EQ(text,
            "1#0.5,spawn:tower\n1#2.25,high-priority:merge\n4#30,boss\n"
            "Boss rolls:Ogre,Wolf,Ogre,,Lich,Wolf,Dragon\n"
            "Boss target nodes v2:n3,n7\n"
            "Preboss HPs:1200,-1,0\n");

  // Clears the player first, so the records compared below can only have come from the text.
  writer.Init();
  EXPECT_FALSE(writer.Use);
  writer.SetRecording(text);
  EXPECT_EQ(writer.records, (std::vector<Record>{{1, 0.5f, "spawn:tower"}, {1, 2.25f, "high-priority:merge"},
                                                 {4, 30, "boss"}}));
  // Boss names are written from the metadata but read back into this separate list.
  EXPECT_EQ(writer.bossTitlesToRoll, std::vector<std::string>(std::begin(bosses), std::end(bosses)));
  EXPECT_EQ(writer.bossTargetsV2, (std::vector<std::string>{"n3", "n7"}));
  EXPECT_EQ(writer.prebossHPs, (std::vector<int32_t>{1200, -1, 0}));
  EXPECT_TRUE(writer.Use);
  // Asks the shared instance, which is this writer because it was built first.
  EXPECT_TRUE(CassettePlayer::UseAndReady());
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);

  // Empty lists are written as empty lines and read back empty.
  ListeningPlayer::Instance->Init();
  // Nothing after the colon must give a list of no items, not a list with one empty text.
  writer.SetRecording("Boss target nodes v2:\nPreboss HPs:\n");
  EXPECT_TRUE(writer.bossTargetsV2.empty());
  EXPECT_TRUE(writer.prebossHPs.empty());
}

TEST_F(CassettePlayerTest, ABadLineIsSkippedWithAWarningAndTheRestIsRead) {
  ListeningPlayer player;
  player.prebossHPs = {5};
  // Four lines are bad and each gives one warning; the blank line is passed over silently. Only
  // the newline ends a line, so the carriage return stays part of the last action.
  player.SetRecording("1#1,a\n\ngarbage\n2#x,b\nPreboss HPs:10,ten\nBoss rollsNoColon\n3#3,c\r\n");
  EXPECT_EQ(player.records, (std::vector<Record>{{1, 1, "a"}, {3, 3, "c\r"}}));
  // The 10 before the bad value is not kept either, so a list is taken whole or not at all.
  EXPECT_EQ(player.prebossHPs, std::vector<int32_t>{5});  // the bad line leaves the list as it was
  EXPECT_EQ(log.Count(engine::LogType::Warning), 4u);
  EXPECT_TRUE(log.Contains("Skipped recording line 'garbage'"));
  EXPECT_TRUE(log.Contains("'ten' is not a whole number"));
  EXPECT_TRUE(player.Use);
}

TEST_F(CassettePlayerTest, ActionsDueTogetherPlayByPriorityAndOnlyFromTheFront) {
  // A record is due when its wave and time equal the given ones; being past is not enough. In the
  // first case the two records for time 2 leave the front and play by priority, and the one for
  // time 3 stays. In "only the front" an older record stands first and blocks the one that would
  // match.
  struct Case {
    const char* name;
    std::vector<Record> records;
    std::optional<int32_t> wave;
    float time;
    std::vector<std::string> played;
    size_t left;
  } cases[] = {
      {"priority first", {{1, 2, "a"}, {1, 2, "high-priority:b"}, {1, 3, "c"}}, 1, 2, {"high-priority:b", "a"}, 1},
      {"no wave plays nothing", {{1, 2, "a"}}, std::nullopt, 2, {}, 1},
      {"another wave", {{1, 2, "a"}}, 2, 2, {}, 1},
      {"another time", {{1, 2, "a"}}, 1, 2.5f, {}, 1},
      {"only the front", {{1, 1, "a"}, {1, 2, "b"}}, 1, 2, {}, 2},
      {"three priorities", {{5, 0, "low-priority:x"}, {5, 0, "y"}, {5, 0, "high-priority:z"}}, 5, 0,
       {"high-priority:z", "y", "low-priority:x"}, 0},
      {"nothing recorded", {}, 1, 0, {}, 0},
  };
  for (const Case& c : cases) {
    ListeningPlayer player;
    player.records = c.records;
    player.PlayActionsAtTime(c.wave, c.time);
    EXPECT_EQ(player.played, c.played) << c.name;
    EXPECT_EQ(player.records.size(), c.left) << c.name;
  }
}

TEST_F(CassettePlayerTest, SortValReadsThePriorityBeforeTheFirstColon) {
  // Lower values play first. The text before the first colon, or the whole action without one, is
  // compared with regard to case, and anything unknown gets 10, between high at 0 and low at 50.
  struct Case {
    const char* action;
    int32_t value;
  } cases[] = {{"high-priority:b", 0}, {"high-priority", 0}, {"low-priority:a:b", 50}, {"spawn:x", 10},
               {"a", 10},              {"", 10},             {"High-priority:b", 10}, {"x:high-priority", 10}};
  CassettePlayer player;
  for (const Case& c : cases) EXPECT_EQ(player.SortVal({0, 0, c.action}), c.value) << c.action;
}

TEST_F(CassettePlayerTest, TheBasePlayerLogsEachActionAsUnimplemented) {
  CassettePlayer player;
  player.records = {{2, 4, "high-priority:fire"}, {2, 4, "build:wall"}};
  player.PlayActionsAtTime(2, 4);
  ASSERT_EQ(log.Count(engine::LogType::Warning), 2u);
  // Only the part before the colon is named, and the order of the two lines again follows the
  // priority.
  EXPECT_EQ(log.lines()[0].message, "Unimplemented action: high-priority");
  EXPECT_EQ(log.lines()[1].message, "Unimplemented action: build");
}

TEST_F(CassettePlayerTest, TheFirstPlayerIsTheInstanceUntilItGoes) {
  // With no game specified, creation logs and returns null, and the static query must cope with
  // there being no instance.
  EXPECT_EQ(CassettePlayer::Create(), nullptr);
  EXPECT_TRUE(log.Contains("Could not create a Cassette Player - Game unspecified!"));
  EXPECT_FALSE(CassettePlayer::UseAndReady());
  {
    CassettePlayer first;
    EXPECT_EQ(CassettePlayer::Instance, &first);
    {
      CassettePlayer second;
      EXPECT_TRUE(log.Contains("An instance of this singleton already exists."));
      EXPECT_EQ(CassettePlayer::Instance, &first);
      second.SetRecording("1#1,a\n");  // in use is the instance, not the second player
      EXPECT_TRUE(first.Use);
      EXPECT_FALSE(second.Use);
    }
    // Destroying the second player must leave the pointer alone, since it was not the instance.
    EXPECT_EQ(CassettePlayer::Instance, &first);
  }
  EXPECT_EQ(CassettePlayer::Instance, nullptr);
}

TEST_F(CassettePlayerTest, TheFirstShutdownReasonStaysUntilInit) {
  CassettePlayer player;
  player.SetShutdownReason(ShutdownCode::NoRecordsLeft);
  player.SetShutdownReason(ShutdownCode::GenericError);
  EXPECT_EQ(player.ShutdownReason(), ShutdownCode::NoRecordsLeft);
  // Gives the fields values other than their defaults, so the checks after Init show that it reset
  // them.
  player.Use = player.RemoveCassette = true;
  player.records = {{1, 1, "a"}};
  player.CassetteMetadata.arena = 4;
  player.Init();
  EXPECT_EQ(player.ShutdownReason(), ShutdownCode::NoShutdown);
  EXPECT_FALSE(player.Use);
  EXPECT_FALSE(player.RemoveCassette);
  EXPECT_TRUE(player.records.empty());
  EXPECT_EQ(player.CassetteMetadata, CassetteMetadata{});
  // Init has emptied the slot, so a new reason is accepted again. The number is pinned as well, so
  // a shift in the enum's values shows.
  player.SetShutdownReason(ShutdownCode::RecordingDidntGetToThisBossRound);
  EXPECT_EQ(static_cast<int>(player.ShutdownReason()), 35);
}

TEST_F(CassettePlayerTest, BossRollsAreUniformOverTheCount) {
  CassettePlayer player;
  std::vector<int> seen(3);
  for (int i = 0; i < 300; ++i) {
    // Each of three results is expected about 100 times in 300 rolls, with a spread of about 8.
    // The bound of 50 is some six spreads away, so chance alone will practically not fail the
    // test. The range is asserted before the roll is used as an index.
    int roll = player.GetRandomBossRolled(1, "Ogre", 3);
    ASSERT_GE(roll, 0);
    ASSERT_LT(roll, 3);
    ++seen[static_cast<size_t>(roll)];
  }
  for (int count : seen) EXPECT_GT(count, 50);
  EXPECT_EQ(player.GetRandomBossRolled(1, "Ogre", 1), 0);
}

}  // namespace
