#pragma once
#include "engine/Component.h"

namespace Localization {

// Placed beside plain UI texts to mark them for tools: no data, no behaviour.
class IgnoreLocalization : public engine::Behaviour {};
class NotYetLocalized : public engine::Behaviour {};

// Marks for fields that hold a key or a text.
struct LocTag {};
struct LocText {};

}  // namespace Localization
