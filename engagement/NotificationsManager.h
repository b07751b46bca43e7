#pragma once
#include "engine/Component.h"

// The local-notification service component on "__app". Scheduling comes with
// the notifications themselves; the start-up only needs it to exist.
class NotificationsManager : public engine::Behaviour {};
