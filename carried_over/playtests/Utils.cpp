/*
 * Keeps the shared record of a play-test run and writes it out at the end. CurrentTest names the
 * running test, and a pass or a failure then files its result under that name, raises the totals
 * and clears RunningTest. A failed assertion goes through TestFailed, which records first and then
 * throws, so nothing after it in the routine runs. The state is static and outlives a run, so
 * Reset has to come before another run in the same process.
 */
#include "carried_over/playtests/Utils.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "carried_over/TextFormat.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/RichText.h"

namespace StandardModules::VxPlayTests {
namespace {

// The parameter is an unsigned char because tolower is undefined for negative values, which bytes
// beyond ASCII can be as plain char.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

void Utils::TestLog(const std::string& text) { engine::Debug::LogError("=== VxPlayTests === " + text); }

void Utils::CurrentTest(const std::string& name) {
  engine::Debug::LogError("=== VxPlayTests === Running test " + name);
  currentTest = name;
}

// WaitFor multiplies its limits by the kept copy, so a scale set directly on the engine does not
// stretch them.
void Utils::TimeScale(float value) {
  engine::Time::setTimeScale(value);
  timeScale_ = value;
}

void Utils::VxAssert(bool pass, const std::string& text) {
  if (pass) return;
  engine::Debug::LogError("=== VxPlayTests === Assertion failed " + text);
  TestFailed();
}

// The message is built only on failure, so a costly one costs nothing while the check holds.
void Utils::VxAssert(bool pass, const std::function<std::string()>& text) {
  if (!pass) VxAssert(false, text ? text() : std::string());
}

void Utils::TestPassed() {
  TestLog(currentTest + " passed");
  testResults.push_back("Pass - " + currentTest);
  RunningTest = false;
  ++passedTests;
  ++totalTests;
}

void Utils::RecordFailure() {
  TestLog(currentTest + " failed");
  testResults.push_back("Fail - " + currentTest);
  ++totalTests;
  RunningTest = false;
}

void Utils::TestFailed() {
  RecordFailure();
  throw TestFailedError();
}

void Utils::Complete() {
  TestLog(std::to_string(passedTests) + "/" + std::to_string(totalTests) + " TESTS PASSED - Writing output to " +
          kResultsPath);
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(kResultsPath).parent_path(), error);
  std::ofstream out(kResultsPath, std::ios::binary | std::ios::trunc);
  out << passedTests << "/" << totalTests << "\n" << carried_over::Join(testResults, "\n") << "\n";
  // Closing flushes the buffer, so the test that follows catches a failed write as well as a file
  // that never opened, for instance because the folder could not be made.
  out.close();
  if (!out) engine::Debug::LogError(std::string("=== VxPlayTests === Could not write ") + kResultsPath);
  engine::Application::Quit(0);
}

// An empty `wanted` is found in every text.
bool Utils::HoldsText(const std::string& shown, const std::string& wanted) {
  return Lower(shown).find(Lower(wanted)) != std::string::npos;
}

engine::RichText* Utils::FindText(const std::string& text) {
  return FindObjectOfType<engine::RichText>(
      [&](engine::RichText* shown) { return shown->isActiveAndEnabled() && HoldsText(shown->text(), text); });
}

engine::GameObject* Utils::FindGameObject(const std::function<bool(engine::GameObject*)>& condition) {
  auto* found = FindObjectOfType<engine::Transform>([&](engine::Transform* t) { return condition(t->gameObject()); });
  return found ? found->gameObject() : nullptr;
}

// Looks at direct children only, and the first of several with the same name wins.
engine::GameObject* Utils::FindChildWithName(engine::GameObject* parent, const std::string& name) {
  if (!parent) return nullptr;
  engine::Transform* t = parent->transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (t->GetChild(i)->gameObject()->name() == name) return t->GetChild(i)->gameObject();
  return nullptr;
}

void Utils::Reset() {
  testsCalled = exitAppOnComplete = RunningTest = false;
  currentTest.clear();
  totalTests = passedTests = 0;
  testResults.clear();
  timeScale_ = 1;
}

}  // namespace StandardModules::VxPlayTests
