/*
 * Numbers the reasons for which a replay can end, as kept by CassettePlayer.
 */
#pragma once

namespace StandardModules::VxFirebase::Cassettes {

// Why a replay stopped.
enum class ShutdownCode {
  // The starting state, and the one value that SetShutdownReason will overwrite; passing it as a
  // reason changes nothing.
  NoShutdown = 0,
  // Values are written out, so adding or moving an entry does not renumber the others.
  GenericError = 1,
  GetMetadataError = 2,
  GetRecordingError = 3,
  NoMatchingMetadataFound = 4,
  MissingRecording = 5,
  IsTutorial = 6,
  IsMultiplayer = 7,
  IsRecordMode = 8,
  NotReadyByAiInit = 9,
  NotReadyByBridgeControllerSetAiTowers = 10,
  GenericRemoveCassette = 11,
  WolfEffect = 12,
  NoRecordsLeft = 13,
  NoBossTargetsToDequeue = 14,
  NoBossTitlesToRoll = 15,
  CreateOpponentLoadoutIsMultiplayer = 16,
  WrongBossForArena = 17,
  MatchupMissing5Towers = 18,
  RunningCoopTutorial = 19,
  NoUsableTapesFound = 20,
  NoCassettesInBucket = 21,
  MatchupCancelled = 22,
  GoapIsPlaying = 23,
  WrongTowersForPerkUpgrade = 24,
  CantModifyMatchup = 25,
  CassetteHasDifferentCardsThanAIManager = 26,
  BossTargetingWrongTower = 27,
  StackedRecordingTowers = 28,
  IsSoloMode = 29,
  ActionOutOfRange = 30,
  CouldNotFindBucketForTrophyRange = 31,
  GrabbedWrongRecording = 32,
  NotReadyByHeuristicGetAiTowerDeck = 33,
  HoleSetNotMatching = 34,
  // The highest value in use; a new reason can take 36 without disturbing the existing numbers.
  RecordingDidntGetToThisBossRound = 35,
};

}  // namespace StandardModules::VxFirebase::Cassettes
