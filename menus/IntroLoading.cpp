/*
 * Offers events one operation, callable by name, that loads the scene called "Splash".
 */
#include "menus/IntroLoading.h"

#include "platform/core/SceneLoader.h"

SPINNER_REGISTER_COMPONENT(IntroLoading)

void IntroLoading::Reflect(TypeBuilder<IntroLoading>& t) { t.Op("LoadSpashScreen", &IntroLoading::LoadSpashScreen); }

void IntroLoading::LoadSpashScreen() { SceneManager::LoadScene("Splash"); }
