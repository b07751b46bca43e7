/*
 * Plays a script of UI tests inside the running program, one test after another and each step in
 * order. Launch puts the runner on an object that outlives scene changes and starts RunAll, which
 * gives each test its own coroutine and waits for it to end. A step loads a scene, waits, feeds
 * scripted input or checks what is shown, and its outcome is reported through Utils. Log lines are
 * gathered all the while, for the steps that look for a message.
 */
#include "carried_over/playtests/PlayTestRunner.h"

#include <algorithm>
#include <cmath>

#include "carried_over/playtests/Utils.h"
#include "carried_over/playtests/WaitFor.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace StandardModules::VxPlayTests {
namespace {

using Kind = PlayTestStep::Kind;

// The first shown UI text that holds `text`, case aside.
engine::TextGraphic* ShownText(const std::string& text) {
  return Utils::FindObjectOfType<engine::TextGraphic>([&](engine::TextGraphic* shown) {
    return shown->isActiveAndEnabled() && Utils::HoldsText(shown->text(), text);
  });
}

engine::GameObject* ActiveObject(const std::string& name) { return engine::GameObject::Find(name); }

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string At(const PlayTestStep& step) { return " (line " + std::to_string(step.line) + ")"; }

// Names other than "escape" and "space" all give Return.
engine::KeyCode KeyOf(const std::string& name) {
  if (name == "escape") return engine::KeyCode::Escape;
  if (name == "space") return engine::KeyCode::Space;
  return engine::KeyCode::Return;
}

// Waits bounded to whole seconds, rounded up, as the harness counts them.
int32_t Limit(double seconds) { return static_cast<int32_t>(std::ceil(seconds)); }

// The wait of a wait-scene, wait-text or wait-object step.
std::shared_ptr<WaitFor> WaitForStep(const PlayTestStep& step) {
  std::string what = Quoted(step.text) + At(step);
  // The conditions below are polled after this function has returned, so they hold their own copy
  // of the name.
  std::string name = step.text;
  // A step of 2.1 seconds gets a limit of 3.
  int32_t limit = Limit(step.number);
  switch (step.kind) {
    case Kind::WaitScene:
      return std::make_shared<WaitFor>([name] { return engine::SceneManager::GetActiveScene().name() == name; },
                                       limit, "the scene " + what + " did not come");
    case Kind::WaitText:
      return std::make_shared<WaitFor>([name] { return ShownText(name) != nullptr; }, limit,
                                       "no text " + what + " showed");
    // RunTest sends three wait kinds here, so what is left is the wait for an object.
    default:
      return std::make_shared<WaitFor>([name] { return ActiveObject(name) != nullptr; }, limit,
                                       "no object " + what + " showed");
  }
}

}  // namespace

PlayTestRunner::PlayTestRunner() = default;
PlayTestRunner::~PlayTestRunner() = default;

PlayTestRunner* PlayTestRunner::Launch(PlayTestScript script) {
  engine::GameObject* host = engine::GameObject::Create("PlayTests");
  // Scene steps replace the active scene; without this the host and its running coroutines would
  // go with the old one.
  engine::DontDestroyOnLoad(host);
  auto* runner = host->AddComponent<PlayTestRunner>();
  // The script must be in place before RunAll starts, since the coroutine reads it from this
  // member.
  runner->script_ = std::move(script);
  runner->StartCoroutine(runner->RunAll());
  return runner;
}

void PlayTestRunner::Awake() {
  input_ = std::make_unique<engine::ScriptedInput>();
  logListener_ = engine::Log::AddListener(
      [this](const std::string& message, const std::string&, engine::LogType) { testLog_.push_back(message); });
}

void PlayTestRunner::OnDestroy() {
  // The listener captures this runner, so it has to be gone before the runner is.
  if (logListener_) engine::Log::RemoveListener(logListener_);
  logListener_ = 0;
  input_.reset();
}

engine::Coroutine PlayTestRunner::RunAll() {
  Utils::testsCalled = true;
  for (size_t i = 0; i < script_.tests.size(); ++i) {
    // A time-scale step may have changed the speed in the test before, and each test starts at
    // normal speed.
    Utils::TimeScale(1);
    // Log checks thus see the messages since this test began, not those of an earlier one.
    testLog_.clear();
    Utils::CurrentTest(script_.tests[i].name);
    Utils::RunningTest = true;
    engine::CoroutineHandle test = StartCoroutine(RunTest(i));
    // The wait asks whether the coroutine is still running, not how it ended, so the next test
    // follows in either case.
    co_await engine::WaitWhile([test] { return test.running(); });
  }
  Utils::TimeScale(1);
  Utils::Complete();
}

// The steps are read by reference across many frames, so script_ must not change while a test
// runs.
engine::Coroutine PlayTestRunner::RunTest(size_t index) {
  for (const PlayTestStep& step : script_.tests[index].steps) {
    std::string what = Quoted(step.text) + At(step);
    switch (step.kind) {
      case Kind::Scene:
        // The name is checked first, so a misspelt scene is reported with its script line.
        Utils::VxAssert(engine::SceneManager::IsRegistered(step.text), "no scene named " + what);
        engine::SceneManager::LoadScene(step.text);
        co_await engine::NextFrame();
        break;
      case Kind::WaitScene:
      case Kind::WaitText:
      case Kind::WaitObject: {
        // Made outside the await: the condition's captures live in the wait, not in a temporary.
        Wait waiting(WaitForStep(step));
        co_await waiting;
        break;
      }
      case Kind::Tap:
      case Kind::TapObject: {
        // The point is taken once, so press and release land on the same spot even if the target
        // moves in between.
        std::optional<engine::Vector2> at = TapPoint(step);
        Utils::VxAssert(at.has_value(), "nothing to tap at " + what);
        input_->Queue({{engine::InputEvent::Kind::PointerDown, 0, *at}});
        input_->Queue({{engine::InputEvent::Kind::PointerUp, 0, *at}});
        co_await engine::WaitUntil([this] { return input_->done(); });
        // One more frame passes after the input is played out, before the next step looks at the
        // result.
        co_await engine::NextFrame();
        break;
      }
      case Kind::Key:
        input_->Tap(KeyOf(step.text));
        co_await engine::WaitUntil([this] { return input_->done(); });
        co_await engine::NextFrame();
        break;
      case Kind::Frames:
        // The count is cut to a whole number, unlike the wait limits, which round up: 2.9 gives 2
        // frames.
        for (int i = 0; i < static_cast<int>(step.number); ++i) co_await engine::NextFrame();
        break;
      case Kind::Seconds:
        co_await engine::WaitForSeconds(step.number);
        break;
      case Kind::TimeScale:
        Utils::TimeScale(static_cast<float>(step.number));
        break;
      // The remaining kinds are expectations. Check answers with an empty string when one is met,
      // so the text serves as both verdict and message.
      default: {
        std::string failure = Check(step);
        Utils::VxAssert(failure.empty(), failure);
      }
    }
  }
  // A test without steps comes straight here.
  Utils::TestPassed();
}

// Looks at the present moment without waiting, so a script puts a wait step before it for anything
// that takes time to appear.
std::string PlayTestRunner::Check(const PlayTestStep& step) const {
  std::string what = Quoted(step.text) + At(step);
  switch (step.kind) {
    case Kind::ExpectText:
      return ShownText(step.text) ? "" : "no text " + what + " is shown";
    case Kind::ExpectNoText:
      return ShownText(step.text) ? "the text " + what + " is shown" : "";
    case Kind::ExpectObject:
      return ActiveObject(step.text) ? "" : "no object " + what + " is shown";
    case Kind::ExpectNoObject:
      return ActiveObject(step.text) ? "the object " + what + " is shown" : "";
    case Kind::ExpectLog:
      // The log search minds case, unlike the search for shown text.
      return std::any_of(testLog_.begin(), testLog_.end(),
                         [&](const std::string& line) { return line.find(step.text) != std::string::npos; })
                 ? ""
                 : "no log line holds " + what;
    default:
      return "";
  }
}

// Gives no point when the target is not found or has no RectTransform, which RunTest reports as
// nothing to tap.
std::optional<engine::Vector2> PlayTestRunner::TapPoint(const PlayTestStep& step) {
  engine::GameObject* target = nullptr;
  if (step.kind == Kind::Tap) {
    engine::TextGraphic* text = ShownText(step.text);
    target = text ? text->gameObject() : nullptr;
  } else {
    target = ActiveObject(step.text);
  }
  engine::RectTransform* rect = target ? engine::RectTransform::Of(target) : nullptr;
  if (!rect) return std::nullopt;
  engine::Rect area = rect->worldRect();
  // The middle of the area: an x of 100 and a width of 50 give 125.
  return engine::Vector2{area.x + area.width / 2, area.y + area.height / 2};
}

}  // namespace StandardModules::VxPlayTests
