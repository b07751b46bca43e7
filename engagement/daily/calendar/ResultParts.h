#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Standardmodules::VxDailyChallenge::Calendar {

// A labelled button of the result lists.
struct ResultButtonData {
  std::string label;
  int colorIndex = 0;  // into the initer's colours
  std::function<void()> callback;
};

// Sets up such a button: its label and colour, darkened to 75% while pressed.
class ResultButtonIniter : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> label;
  std::vector<engine::Color> colors{{0.13f, 0.64f, 0.33f, 1}, {0.17f, 0.42f, 0.88f, 1}, {0.32f, 0.36f, 0.45f, 1}};

  void Init(ResultButtonData data);
  void LateUpdate() override;

 private:
  engine::Color base_{1, 1, 1, 1};
};

// One line of a result list: one or two coloured texts, a cup for a win.
struct ResultTextLineData {
  std::string first, second;
  engine::Color firstColor{1, 1, 1, 1}, secondColor{1, 0.8f, 0.16f, 1};
  bool cup = false;
};

class ResultTextLineIniter : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> firstText, secondText;
  engine::Ref<engine::GameObject> cupMark;

  void Init(const ResultTextLineData& data);
};

// A month of the medal collection: its medal's colour and its short name.
struct CollectionData {
  engine::Color medal{1, 1, 1, 1};
  std::string monthText;  // "SEP 2024"
};

}  // namespace Standardmodules::VxDailyChallenge::Calendar
