#include "game/support/AppNotifications.h"

#include "core/VxGameManager.h"
#include "engagement/NotificationsManager.h"
#include "engine/GameObject.h"

using standardmodules::Notifications::NotificationsManager;

NotificationsManager* AppNotifications() {
  // Looked up, not made: a scene without the manager schedules nothing.
  auto* manager = engine::FindObjectOfType<StandardModule::VxGameManager>();
  return manager ? dynamic_cast<NotificationsManager*>(manager->notificationsManager.get()) : nullptr;
}
