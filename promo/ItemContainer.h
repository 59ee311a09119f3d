// One entry of the more-apps page as the handler hands it to the list: the
// icon, the app's name and what a click does.
#pragma once
#include <functional>
#include <string>

#include "platform/graphics/Sprite.h"

namespace Pexwick::MoreAppsPage {

struct ItemContainer {
  SpriteRef sprite;
  std::string appName;
  std::function<void()> btnAction;
};

}  // namespace Pexwick::MoreAppsPage
