// The promotion descriptor once parsed: a version and the apps to promote, in
// display order. The window, the tile and the more-apps page share the shape.
#pragma once
#include <string>
#include <vector>

namespace Pexwick {

struct AppItem {
  std::string AppTitle;
  std::string IconUrl;
  std::string Id;  // the app's store package identifier

  void Print() const;
};

struct CrossPromoDescriptor {
  int Version = 0;
  int AppsCount = 0;  // the number of Items
  std::vector<AppItem> Items;

  void Print() const;
};

// The more-apps page keeps the game's own entry; otherwise the same.
using MoreAppsDescriptor = CrossPromoDescriptor;

}  // namespace Pexwick
