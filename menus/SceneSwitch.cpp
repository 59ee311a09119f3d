/*
 * Sets the sound preference at start, then has the platform call Switch by name once the delay is
 * over.
 */
#include "menus/SceneSwitch.h"

#include "platform/core/SceneLoader.h"
#include "platform/core/SettingCodec.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"

SPINNER_REGISTER_COMPONENT(SceneSwitch)

void SceneSwitch::Reflect(TypeBuilder<SceneSwitch>& t) {
  t.Setting("time", &SceneSwitch::time).Op("Switch", &SceneSwitch::Switch);
}

void SceneSwitch::Start() {
  PlayerPrefs::SetInt(PrefKeys::Sounds, 1);
  Invoke("Switch", static_cast<float>(time));
}

void SceneSwitch::Switch() { SceneManager::LoadScene(1); }
