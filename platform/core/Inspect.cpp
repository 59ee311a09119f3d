/*
 * Builds the one-line description of an object and finds its screen position by asking functions
 * that other modules have registered. Both lists are kept in registration order.
 */
#include "platform/core/Inspect.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace Inspect {
namespace {
std::vector<std::function<void(const GameObject&, Fields&)>>& describers() {
  static std::vector<std::function<void(const GameObject&, Fields&)>> d;
  return d;
}
std::vector<std::function<bool(const GameObject&, float&, float&)>>& locators() {
  static std::vector<std::function<bool(const GameObject&, float&, float&)>> l;
  return l;
}
// Position of a key in the printed line; keys not listed get 5 and so come last.
int Rank(const std::string& key) {
  static const char* kOrder[] = {"text", "sprite", "color", "interactable", "state"};
  for (int i = 0; i < 5; ++i)
    if (key == kOrder[i]) return i;
  return 5;
}
}  // namespace

void AddDescriber(std::function<void(const GameObject&, Fields&)> describe) { describers().push_back(std::move(describe)); }

std::string Describe(const GameObject& object) {
  Fields fields;
  for (auto& d : describers()) d(object, fields);
  // Stable, so fields of equal rank stay in the order they were added: state, foo, text becomes
  // text, state, foo.
  std::stable_sort(fields.begin(), fields.end(), [](auto& a, auto& b) { return Rank(a.first) < Rank(b.first); });
  std::string line = object.Path() + " active=" + (object.activeInHierarchy() ? "1" : "0");
  for (auto& [k, v] : fields) line += " " + k + "=" + v;
  return line;
}

void AddLocator(std::function<bool(const GameObject&, float&, float&)> locate) { locators().push_back(std::move(locate)); }

// The first locator to return true decides; later ones are not asked.
bool Locate(const GameObject& object, float& x, float& y) {
  for (auto& l : locators())
    if (l(object, x, y)) return true;
  return false;
}
}  // namespace Inspect
