/*
 * Switches a linked object off on each update while the active scene's index is 2 or more, and
 * never switches it back on.
 */
#include "fx/ActiveThisInScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SettingCodec.h"

SPINNER_REGISTER_COMPONENT(ActiveThisInScene)

void ActiveThisInScene::Reflect(TypeBuilder<ActiveThisInScene>& t) {
  t.Setting("TopGames", &ActiveThisInScene::TopGames);
}

void ActiveThisInScene::Update() {
  if (TopGames && SceneManager::ActiveSceneIndex() >= 2) TopGames->SetActive(false);
}
