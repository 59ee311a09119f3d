// What automation sees of the interface. `print` adds, for what an object has:
//   text="..."        its Text (quotes, backslashes and line breaks escaped as \" \\ \n)
//   sprite=NAME       its Image's sprite by art name, or sprite=none
//   color=R,G,B,A     its Image's colour (else its Text's), each 0..255 rounded;
//                     the game's own colour, without a button's state tint
//   interactable=1/0  its Button
//   focused=1         the keys' focus is on it
// `tap` finds an interface object at the centre of its rectangle, in screen
// pixels from the top-left corner.
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Inspect.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Interface.h"
#include "platform/ui/Text.h"

namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\', out += c;
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out + "\"";
}

std::string Bytes(const Color& c) {
  auto byte = [](float v) { return std::to_string(static_cast<int>(std::lround(Clamp01(v) * 255))); };
  return byte(c.r) + "," + byte(c.g) + "," + byte(c.b) + "," + byte(c.a);
}

void Describe(const GameObject& object, Inspect::Fields& fields) {
  const Text* text = object.GetComponent<Text>();
  const Image* image = object.GetComponent<Image>();
  if (text) fields.emplace_back("text", Quoted(text->text));
  if (image) fields.emplace_back("sprite", image->sprite ? image->sprite->name : "none");
  if (image || text) fields.emplace_back("color", Bytes(image ? image->color : text->color));
  if (const Button* button = object.GetComponent<Button>()) fields.emplace_back("interactable", button->interactable ? "1" : "0");
  if (&object == EventSystem::focusedGameObject()) fields.emplace_back("focused", "1");
}

bool Locate(const GameObject& object, float& x, float& y) {
  auto& o = const_cast<GameObject&>(object);
  if (!Interface::Layout(o) || !o.rect) return false;
  const Vec2 centre = o.rect->screenRect.Center();
  x = centre.x;
  y = static_cast<float>(Screen::height) - centre.y;
  return true;
}

const bool kRegistered = (Inspect::AddDescriber(Describe), Inspect::AddLocator(Locate), true);

}  // namespace
