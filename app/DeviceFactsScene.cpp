/*
 * Shows device facts as one text that is rebuilt from nothing about twice a second.
 * BuildDeviceFacts makes the service components first, then the canvas, and last the view, whose
 * Start adjusts the safe area, registers a callback and sends itself an answer along the native
 * message path. The answer lands in bridgeAnswer and appears with the next Refresh, so a panel
 * that stays at "waiting" has not had its round trip completed.
 */
#include "app/DeviceFactsScene.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/FrameRateController.h"
#include "core/device/AndroidScreenOrientationHandler.h"
#include "core/device/DeviceInfo.h"
#include "core/device/FitToSafeArea.h"
#include "core/device/IOSDeviceInfo.h"
#include "core/device/SystemFontChecker.h"
#include "core/native/NativeCallbackManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "platform/DeviceBridge.h"

namespace app {
namespace {

namespace build = engine::uibuild;
using StandardModules::DeviceInfo::DeviceInfo;
using StandardModules::DeviceInfo::IOSDeviceInfo;
using StandardModules::Scripts::FrameRateController;

constexpr engine::Color kInk{1, 1, 1, 1}, kBack{0.05f, 0.09f, 0.2f, 1}, kPanel{0.1f, 0.16f, 0.32f, 1};

const char* FontSizeName(SystemFontSize size) {
  switch (size) {
    case SystemFontSize::Small: return "small";
    case SystemFontSize::Medium: return "medium";
    case SystemFontSize::Large: return "large";
    // Leaves the switch for the final return, which also gives a value outside the enumeration a
    // text.
    case SystemFontSize::ExtraLarge: break;
  }
  return "extra large";
}

// Refreshes the facts every half second; a bridge failure shows as its text.
class DeviceFactsView : public engine::Behaviour {
 public:
  // The builder fills in both references after adding the component, so they are tested before
  // use.
  engine::Ref<engine::Text> facts;
  engine::Ref<FitToSafeArea> safeArea;
  std::string bridgeAnswer = "waiting";

  void Start() override {
    if (safeArea) safeArea->FixIPhoneX();
    // The callback can run after the view is gone, so it holds a Ref and tests it instead of
    // capturing `this`.
    auto self = engine::Ref<DeviceFactsView>(this);
    std::string id = Assets::Scripts::Native::NativeCallbackManager::RegisterCallbackFunction(
        [self](const nlohmann::json& result) {
          if (auto* view = self.get()) view->bridgeAnswer = result.dump();
        });
    // Here the native side is this scene: it answers on the next frame.
    StartCoroutine(AnswerNextFrame(id));
    // Fills the panel at once instead of leaving it empty for the first half second.
    Refresh();
  }
  void Update() override {
    // Unscaled time keeps the panel refreshing even when the game's time scale is zero.
    sinceRefresh_ += engine::Time::unscaledDeltaTime();
    // Refresh sets the sum back to zero and drops the excess: with frames of 0.2 s it runs on
    // every third one, at 0.6 s.
    if (sinceRefresh_ >= 0.5f) Refresh();
  }

 private:
  // Takes the id by value, because the coroutine resumes a frame later, when Start's own string no
  // longer exists.
  static engine::Coroutine AnswerNextFrame(std::string id) {
    co_await engine::NextFrame();
    engine::GameObject::SendMessageToObject("NativeCallbackManager", "NativePerformCallback",
                                            R"({"callbackId": ")" + id + R"(", "result": {"answered": true}})");
  }

  void Refresh() {
    // Reset before the early return, so a missing text is looked for again after half a second and
    // not on each frame.
    sinceRefresh_ = 0;
    engine::Text* text = facts.get();
    if (!text) return;
    std::string lines;
    auto line = [&](const std::string& name, const std::string& value) { lines += name + ": " + value + "\n"; };
    // The two calls with a handler have one each, so a bridge failure in one costs only its own
    // line.
    try {
      line("SDK level", std::to_string(DeviceInfo::GetSDKVersion()));
    } catch (const platform::BridgeError& e) {
      line("SDK level", e.what());
    }
    line("Model", engine::SystemInfo::deviceModel() + " (" + IOSDeviceInfo::GetDeviceInfo().ToString() + ")");
    line("Memory", std::to_string(engine::SystemInfo::systemMemorySize()) + " MB");
    line("Tablet", DeviceInfo::GetDeviceType() == StandardModules::DeviceInfo::DeviceType::Tablet ? "yes" : "no");
    line("Bold text", SystemFontChecker::IsSystemFontBold() ? "yes" : "no");
    try {
      line("Text size", FontSizeName(SystemFontChecker::GetSystemFontSize()));
    } catch (const platform::BridgeError& e) {
      line("Text size", e.what());
    }
    auto* rotation = standardmodules::Utils::AndroidScreenOrientationHandler::instance.get();
    // Without a handler instance the line reads "off", the same as with rotation switched off.
    line("Auto-rotate", rotation && rotation->isAutoRotationOn() ? "on" : "off");
    const engine::Rect safe = engine::Screen::safeArea();
    char area[96];
    std::snprintf(area, sizeof area, "%.0f, %.0f, %.0f x %.0f", safe.x, safe.y, safe.width, safe.height);
    line("Safe area", area);
    const float fps = FrameRateController::CurrentFrameRate();
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.2f", static_cast<double>(fps));
    // NaN stands for no measurement yet; the text formatted above is then left unused.
    line("Frame rate", std::isnan(fps) ? "measuring" : rate);
    line("Power save", FrameRateController::PowerSavingEnabled() ? "on" : "off");
    line("Native bridge", bridgeAnswer);
    text->setText(lines);
  }

  float sinceRefresh_ = 0;
};

void BuildDeviceFacts() {
  // The view keeps no reference to these three components; it reads them through static calls and
  // the handler's instance.
  engine::GameObject::Create("FrameRate")->AddComponent<FrameRateController>();
  engine::GameObject::Create("Orientation")->AddComponent<standardmodules::Utils::AndroidScreenOrientationHandler>();
  engine::GameObject::Create("FontChecker")->AddComponent<SystemFontChecker>();

  engine::Transform* root = engine::Canvas::Create("DeviceFacts")->transform();
  // The background hangs on the root and fills the whole canvas, while title and panel hang on the
  // safe area and move with it.
  build::Fill(build::Stretched("Background", root), kBack);
  engine::RectTransform* safe = build::Stretched("SafeArea", root);
  auto* fit = safe->gameObject()->AddComponent<FitToSafeArea>();
  engine::RectTransform* title = build::Anchored("Title", safe, {0.5f, 1}, {0.5f, 1}, {0, -30}, {500, 60});
  build::Label<engine::Text>(title, "Device facts", 36, kInk);
  engine::RectTransform* panel = build::Anchored("Panel", safe, {0.5f, 1}, {0.5f, 1}, {0, -110}, {500, 330});
  build::Fill(panel, kPanel);
  // The anchors are fractions of the panel: of its 500 by 330 units the text gets 460 by 316.8.
  engine::RectTransform* body = build::Stretched("Facts", panel, {0.04f, 0.02f}, {0.96f, 0.98f});
  auto* facts = build::Label<engine::Text>(body, "", 20, kInk, engine::TextAnchor::UpperLeft);

  // Made last, since it needs both the text and the safe-area component.
  auto* view = engine::GameObject::Create("DeviceFactsView")->AddComponent<DeviceFactsView>();
  view->facts = facts;
  view->safeArea = fit;
}

}  // namespace

void RegisterDeviceFactsScene() { engine::SceneManager::RegisterScene("DeviceFacts", BuildDeviceFacts); }

}  // namespace app
