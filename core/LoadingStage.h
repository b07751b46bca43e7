#pragma once

namespace StandardModule {

// The start-up stages; the numbers are what the progress bar shows, so they
// do not follow the running order (0 1 2 3 4 5 6 9 10 8 14 11 13).
enum class LoadingStage {
  GameManagerInit = 0,
  FirebaseDeps = 1,
  PingCheck = 2,
  RemoteConfig = 3,
  TimeServer = 4,
  ConnectionCheck = 5,
  VersionCheck = 6,
  AssetBundleInit = 7,
  AuthCheck = 8,
  LoadMainScene = 9,
  KochavaInit = 10,
  EnterMainScene = 11,
  AdManagerInit = 13,
  SignInPrompt = 14,
};

const char* LoadingStageName(LoadingStage stage);

}  // namespace StandardModule
