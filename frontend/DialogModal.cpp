/*
 * Lays out the top native dialog and passes presses on its buttons back to the platform. Message
 * dialogs and pickers share the same panel and button row, and differ in their texts and in what
 * Activate() does. The dialog is read again for each call; kept here are the pressed button and
 * the picker value being edited, stored with its dialog's id.
 */
#include "frontend/DialogModal.h"

#include <algorithm>
#include <cstdio>

namespace frontend {
namespace {

using platform::DialogKind;

bool IsPicker(DialogKind k) { return k == DialogKind::DatePicker || k == DialogKind::TimePicker; }

std::string PickerText(DialogKind kind, engine::DateTime v) {
  char text[32];
  if (kind == DialogKind::DatePicker)
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", v.Year(), v.Month(), v.Day());
  else
    std::snprintf(text, sizeof text, "%02d:%02d", v.Hour(), v.Minute());
  return text;
}

// Steps add to the value without rounding to a grid: 10:50 plus one step is 11:05.
engine::TimeSpan PickerStep(DialogKind kind) {
  return kind == DialogKind::DatePicker ? engine::TimeSpan::FromDays(1) : engine::TimeSpan::FromMinutes(15);
}

}  // namespace

// The edited value counts only for the dialog it was made in; a picker with another id starts from
// its own preset.
engine::DateTime DialogModal::PickerValue(const platform::OpenDialogInfo& d) const {
  return d.id == pickerId_ ? pickerValue_ : d.preset;
}

std::optional<DialogModal::Layout> DialogModal::Current(int screenWidth, int screenHeight) const {
  const platform::OpenDialogInfo* d = platform::NativeDialogPlatform::Top();
  if (!d) return std::nullopt;
  Layout l;
  l.dialogId = d->id;
  const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  // On a 400 by 800 screen the panel is 340 wide (85%) and 300 high, as 60% would be 480 and is
  // capped.
  const float panelWidth = std::min(w * 0.85f, 480.0f), panelHeight = std::min(h * 0.6f, 300.0f);
  const float buttonHeight = 56, pad = 16;
  l.panel = {(w - panelWidth) / 2, (h - panelHeight) / 2, panelWidth, panelHeight};
  l.title = {l.panel.x + pad, l.panel.yMax() - pad - 36, panelWidth - 2 * pad, 36};
  // Fills the space between buttons and title with a pad on both sides. In a 300 high panel the
  // title starts at 248, so the message runs from 72 to 232.
  l.message = {l.panel.x + pad, l.panel.y + buttonHeight + pad, panelWidth - 2 * pad,
               l.title.y - l.panel.y - buttonHeight - 2 * pad};
  if (IsPicker(d->kind)) {
    l.titleText = d->kind == DialogKind::DatePicker ? "Date" : "Time";
    l.messageText = PickerText(d->kind, PickerValue(*d));
    // Activate() relies on this order: 0 steps back, 1 steps forward, 2 confirms.
    l.labels = {"-", "+", "OK"};
  } else {
    l.titleText = d->title;
    l.messageText = d->message;
    l.labels = d->buttons;
  }
  // At least one share, so a dialog without buttons does not divide by zero. Two buttons in a 340
  // wide panel get 170 each, drawn 162 wide with 8 between them.
  const float each = panelWidth / static_cast<float>(std::max<size_t>(1, l.labels.size()));
  for (size_t i = 0; i < l.labels.size(); ++i)
    l.buttons.push_back({l.panel.x + each * static_cast<float>(i) + 4, l.panel.y + 4, each - 8, buttonHeight - 8});
  return l;
}

void DialogModal::Activate(const platform::OpenDialogInfo& d, size_t button) {
  using platform::NativeDialogPlatform;
  if (!IsPicker(d.kind)) {
    NativeDialogPlatform::Press(d.id, button);
    return;
  }
  engine::DateTime value = PickerValue(d);
  if (button == 2) {
    NativeDialogPlatform::Close(d.id, value);
    return;
  }
  value = button == 0 ? value - PickerStep(d.kind) : value + PickerStep(d.kind);
  // Id and value must be set together, or PickerValue() would go on returning the preset. The
  // dialog stays open and is only told of the change.
  pickerId_ = d.id;
  pickerValue_ = value;
  NativeDialogPlatform::Change(d.id, value);
}

bool DialogModal::Handle(const engine::InputEvent& e, int screenWidth, int screenHeight) {
  auto layout = Current(screenWidth, screenHeight);
  if (!layout) {
    pressed_ = -1;
    return false;
  }
  using Kind = engine::InputEvent::Kind;
  auto hit = [&]() {
    for (size_t i = 0; i < layout->buttons.size(); ++i)
      if (layout->buttons[i].Contains(e.position.x, e.position.y)) return static_cast<int>(i);
    return -1;
  };
  // Current() has just found a dialog, so Top() is not null here. The copy keeps the data valid
  // even if the press closes the dialog.
  const platform::OpenDialogInfo top = *platform::NativeDialogPlatform::Top();
  if (e.kind == Kind::PointerDown && e.fingerId == 0) {
    pressed_ = hit();
  } else if (e.kind == Kind::PointerUp && e.fingerId == 0) {
    // A button fires when released over the button it was pressed on.
    int released = hit();
    // A press and a release that both miss are both -1 and would compare equal, hence the check
    // for a real button.
    if (released >= 0 && released == pressed_) Activate(top, static_cast<size_t>(released));
    pressed_ = -1;
  } else if (e.kind == Kind::KeyDown && e.key == engine::KeyCode::Escape) {
    platform::NativeDialogPlatform::Cancel(top.id);
  }
  // Key releases still reach the engine so no key stays held.
  return e.kind != Kind::KeyUp;
}

}  // namespace frontend
