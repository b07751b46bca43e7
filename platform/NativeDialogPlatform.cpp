/*
 * Keeps a process-wide list of open dialogs, oldest first, in place of real windows. The Show
 * functions build an entry from texts and callbacks and return its id; a front end reads the list
 * and reports back with that id through Press, Cancel, Change or Close. An unknown id, or a call
 * that does not fit the dialog, returns false and changes nothing. The list has no lock, so calls
 * must not overlap across threads.
 */
#include "platform/NativeDialogPlatform.h"

#include <algorithm>

#include "engine/Log.h"

namespace platform {
namespace {

// An open dialog with its callbacks. Actions stand in the same order as info.buttons, so one index
// serves both; pickers have neither and use the date callbacks instead.
struct Entry {
  OpenDialogInfo info;
  std::vector<NativeDialogPlatform::Action> actions;
  NativeDialogPlatform::DateAction onChange, onClose;
};

struct State {
  std::vector<Entry> open;
  int nextId = 1;
};

State& state() {
  static State s;
  return s;
}

// Overwrites the 0 that callers put in the id field with the next free number, starting at 1, and
// appends, so the newest dialog is at the back.
int Add(Entry e) {
  e.info.id = state().nextId++;
  // Headless, the log is where a dialog shows.
  engine::Debug::Log("Native dialog opened: " + e.info.title + " | " + e.info.message);
  int id = e.info.id;
  state().open.push_back(std::move(e));
  return id;
}

std::vector<Entry>::iterator FindEntry(int id) {
  auto& open = state().open;
  return std::find_if(open.begin(), open.end(), [id](const Entry& e) { return e.info.id == id; });
}

// Removes the dialog first, so an action may open the next one.
Entry Take(std::vector<Entry>::iterator it) {
  Entry e = std::move(*it);
  state().open.erase(it);
  return e;
}

// An empty function does nothing. A std::exception from a callback is logged and stops here, so
// the front end's call still returns normally.
void RunSafely(const std::function<void()>& f) {
  try {
    if (f) f();
  } catch (const std::exception& ex) {
    engine::Debug::LogException(ex);
  }
}

}  // namespace

int NativeDialogPlatform::ShowInfo(const std::string& title, const std::string& message, const std::string& ok,
                                   Action onOk) {
  return Add({{0, DialogKind::Info, title, message, {ok}, false, {}}, {std::move(onOk)}, {}, {}});
}

int NativeDialogPlatform::ShowConfirm(const std::string& title, const std::string& message, const std::string& yes,
                                      const std::string& no, Action onYes, Action onNo, bool cancelable) {
  return Add({{0, DialogKind::Confirm, title, message, {yes, no}, cancelable, {}},
              {std::move(onYes), std::move(onNo)},
              {},
              {}});
}

int NativeDialogPlatform::ShowThreeButtons(const std::string& title, const std::string& message,
                                           const std::string& accept, const std::string& neutral,
                                           const std::string& decline, Action onAccept, Action onNeutral,
                                           Action onDecline) {
  return Add({{0, DialogKind::ThreeButtons, title, message, {accept, neutral, decline}, false, {}},
              {std::move(onAccept), std::move(onNeutral), std::move(onDecline)},
              {},
              {}});
}

int NativeDialogPlatform::ShowDatePicker(int year, int month, int day, DateAction onChange, DateAction onClose) {
  engine::DateTime preset;
  // The month is checked before DaysInMonth is asked about it. For 2023-2-30 year and month pass,
  // but 30 is above 28, so the warning is logged.
  if (year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
      day <= engine::DateTime::DaysInMonth(year, month))
    preset = engine::DateTime(year, month, day);
  else
    engine::Debug::LogWarning("Date picker preset " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                              std::to_string(day) + " is not a date; showing today");
  // A rejected date leaves preset at its default, and zero ticks are replaced by today's date.
  if (preset.ticks == 0) preset = engine::DateTime::Now().Date();
  return Add({{0, DialogKind::DatePicker, "", "", {}, true, preset}, {}, std::move(onChange), std::move(onClose)});
}

int NativeDialogPlatform::ShowTimePicker(DateAction onChange, DateAction onClose) {
  return Add({{0, DialogKind::TimePicker, "", "", {}, true, engine::DateTime::Now()},
              {},
              std::move(onChange),
              std::move(onClose)});
}

std::vector<OpenDialogInfo> NativeDialogPlatform::OpenDialogs() {
  std::vector<OpenDialogInfo> out;
  for (auto& e : state().open) out.push_back(e.info);
  return out;
}

// The pointer goes into the list itself: opening or closing a dialog may invalidate it, so copy
// what is needed first.
const OpenDialogInfo* NativeDialogPlatform::Top() {
  return state().open.empty() ? nullptr : &state().open.back().info;
}

// True means the button existed and the dialog is closed, even if its action is empty or threw.
bool NativeDialogPlatform::Press(int id, size_t button) {
  auto it = FindEntry(id);
  if (it == state().open.end() || button >= it->actions.size()) return false;
  Entry e = Take(it);
  RunSafely(e.actions[button]);
  return true;
}

// Runs no callback, not even a picker's onClose.
bool NativeDialogPlatform::Cancel(int id) {
  auto it = FindEntry(id);
  if (it == state().open.end() || !it->info.cancelable) return false;
  Take(it);
  return true;
}

bool NativeDialogPlatform::Change(int id, engine::DateTime value) {
  auto it = FindEntry(id);
  if (it == state().open.end() || !it->onChange) return false;
  // A copy, because the handler may close this dialog or open another, which would destroy or move
  // the stored function while it runs.
  auto onChange = it->onChange;
  RunSafely([&] { onChange(value); });
  return true;
}

// Having no buttons is what marks a picker here; dialogs with buttons are refused and stay open.
bool NativeDialogPlatform::Close(int id, engine::DateTime value) {
  auto it = FindEntry(id);
  if (it == state().open.end() || it->info.buttons.size() > 0) return false;
  Entry e = Take(it);
  RunSafely([&] {
    if (e.onClose) e.onClose(value);
  });
  return true;
}

// Also restarts the ids at 1, so an id from before the reset may later name a different dialog.
void NativeDialogPlatform::Reset() { state() = State{}; }

}  // namespace platform
