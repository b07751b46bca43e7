/*
 * Keeps one process-wide state shared by Init, the activation counter and the hide-game callback.
 */
#include "platform/SocialSdk.h"

#include "platform/ServicePump.h"

namespace platform {
namespace {

struct State {
  bool initialized = false;
  int activations = 0;
  std::function<void(bool)> onHideGame;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

bool SocialSdk::IsInitialized() { return state().initialized; }

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
  // The hide-game callback is in place at once, while the flag waits for the pump; it is set
  // before the completion runs, so IsInitialized is already true inside it.
  state().onHideGame = std::move(onHideGame);
  ServicePump::After(0, [done = std::move(onInitComplete)] {
    state().initialized = true;
    if (done) done();
  });
}

void SocialSdk::ActivateApp() { ++state().activations; }

int SocialSdk::ActivationCount() { return state().activations; }

void SocialSdk::RaiseHideGame(bool isGameShown) {
  if (state().onHideGame) state().onHideGame(isGameShown);
}

void SocialSdk::Reset() { state() = State{}; }

}  // namespace platform
