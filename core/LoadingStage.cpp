/*
 * Maps each start-up stage to its enumerator's name as a string literal, so callers have nothing
 * to free.
 */
#include "core/LoadingStage.h"

namespace StandardModule {

const char* LoadingStageName(LoadingStage stage) {
  // With no default case, compilers can warn when a new stage is not named here.
  switch (stage) {
    case LoadingStage::GameManagerInit: return "GameManagerInit";
    case LoadingStage::FirebaseDeps: return "FirebaseDeps";
    case LoadingStage::PingCheck: return "PingCheck";
    case LoadingStage::RemoteConfig: return "RemoteConfig";
    case LoadingStage::TimeServer: return "TimeServer";
    case LoadingStage::ConnectionCheck: return "ConnectionCheck";
    case LoadingStage::VersionCheck: return "VersionCheck";
    case LoadingStage::AssetBundleInit: return "AssetBundleInit";
    case LoadingStage::AuthCheck: return "AuthCheck";
    case LoadingStage::LoadMainScene: return "LoadMainScene";
    case LoadingStage::KochavaInit: return "KochavaInit";
    case LoadingStage::EnterMainScene: return "EnterMainScene";
    case LoadingStage::AdManagerInit: return "AdManagerInit";
    case LoadingStage::SignInPrompt: return "SignInPrompt";
  }
  // Reached for a number that has no enumerator, for example 12 cast to LoadingStage.
  return "Unknown";
}

}  // namespace StandardModule
