#pragma once
#include <functional>
#include <string>

#include "engine/Log.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace standardmodules::Notifications {
class NotificationsService;
}  // namespace standardmodules::Notifications

namespace StandardModule {

// What the framework core calls in the layers above it (diagnostics, saves,
// localization, dialogs, ads, engagement). Those layers fill the hooks in
// when the application starts; an empty hook does nothing (or answers the
// stated default), so the core also runs alone, as in its own tests.
struct FrameworkHooks {
  // Hang report and log forwarding.
  std::function<void(const std::string&)> newStateEvent;
  std::function<void()> startAppStartUp, endAppStartUp;
  engine::LogCallback logReceived, logReceivedThreaded;
  // Saves and assets.
  std::function<void()> flushSaveQueue;
  std::function<bool()> assetBundlesReady;  // default: ready
  // Localization and native dialogs.
  std::function<bool()> localizationIsActive;  // default: not active
  // Asked when the asset manager starts: the localization manager attaches
  // its handler to the asset manager's bundles-loaded event.
  std::function<void()> subscribeToOnAssetBundlesLoaded;
  std::function<void(const std::string& title, const std::string& message, const std::string& button,
                     std::function<void()> action)>
      openDialog;
  std::function<void(const std::string& title, const std::string& titleFmt, const std::string& message,
                     const std::string& messageFmt, const std::string& button, std::function<void()> action)>
      openDialogFormatted;
  // Ads.
  std::function<void(std::function<void()> onWakeUpComplete)> adManagerWakeUp;
  std::function<void()> startAdSdk;
  // Engagement.
  std::function<void()> createRateGate, updateRateParms, rateAskLater, vxAuthenticate, loadQuestRewards;
  // The notification service component of an object, or none.
  std::function<standardmodules::Notifications::NotificationsService*(engine::GameObject*)> notificationsManagerOf;
  // Sends an analytics event through a new event record with these fields.
  std::function<void(const std::string& eventName, const std::string& counter, const std::string& type)>
      sendAnalyticsEvent;
  std::function<void(float x, float y)> handleTouch;
  // Alert posts.
  std::function<void(const std::string&)> yeetMessageToAlertsChannel;
};

FrameworkHooks& Hooks();

}  // namespace StandardModule
