/*
 * Lets a test assemble the main menu from parts: a manager with a chosen status, a holder for the
 * player record, and the menu scene itself. The first two are made before OpenMenu and survive its
 * scene load. Saved then reads from disk what the menu stored. Much of the state involved is
 * static and outlives a test, so it is reset on the way in and partly again on the way out.
 */
#pragma once
#include <string>

#include "core/FrameworkHooks.h"
#include "core/VxGameManager.h"
#include "data/FileSerializer.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/TeamFlags.h"
#include "game/UserData.h"
#include "game/menu/MainMenuScene.h"
#include "game/menu/Mainmenu.h"
#include "platform/GameServices.h"
#include "platform/NativeDialogPlatform.h"
#include "platform/ServicePump.h"
#include "testkit/TeamTable.h"
#include "testkit/EngineFixture.h"
#include "testkit/Localized.h"

namespace menu_test {

using Status = StandardModule::VxGameManager::RemoteConfigStatus;

inline UserDataInfo SampleRecord() {
  return {"Striker", "0d4c7b9e-3f1a-4c52-9a8e-5b6c7d89f2c1", "Brazil", 3, 7, 638'712'345'678'901'234};
}

// A fresh engine with an application manager that only reports its
// remote-configuration status (its start-up never runs), the player
// record's holder, and localization in English.
class MenuTest : public testkit::EngineTest {
 protected:
  MenuTest() {
    engine::Application::Facts().isDebugBuild = true;  // keeps the log on when the manager wakes
    StandardModule::VxGameManager::ResetStaticState();
    platform::ServicePump::Clear();
    platform::GameServices::Reset();
    platform::NativeDialogPlatform::Reset();
    ResetTeamTable();
    testkit::StartLocalization();
  }
  ~MenuTest() override {
    // Callbacks installed by a test are dropped here, so they cannot run after the objects they
    // captured are gone.
    StandardModule::Hooks() = {};
    ResetTeamTable();
    platform::ServicePump::Clear();
    platform::NativeDialogPlatform::Reset();
  }

  static void ResetTeamTable() { team_table::Reset(); }

  StandardModule::VxGameManager* Manager(Status status) {
    auto* app = engine::GameObject::Create("__app");
    auto* manager = app->AddComponent<StandardModule::VxGameManager>();
    // Disabled before a frame can pass, which is what holds back its start-up; the status is then
    // simply written in.
    manager->setEnabled(false);
    manager->remoteConfigInitialized = status;
    // Without this the scene load in OpenMenu would destroy the object.
    engine::DontDestroyOnLoad(app);
    return manager;
  }

  UserData* RecordHolder() {
    auto* holder = engine::GameObject::Create("UserData");
    engine::DontDestroyOnLoad(holder);
    return holder->AddComponent<UserData>();
  }

  // The menu scene over a loaded record.
  Mainmenu* OpenMenu() {
    engine::SceneManager::RegisterScene("MainMenu", BuildMainMenuScene);
    engine::SceneManager::LoadScene("MainMenu");
    Frames(2);
    return engine::FindObjectOfType<Mainmenu>();
  }

  // When nothing can be loaded this gives a default record, so a comparison fails instead of the
  // access.
  static UserDataInfo Saved() { return Doredazi::Utils::FileSerializer::Load().value_or(UserDataInfo{}); }
};

}  // namespace menu_test
