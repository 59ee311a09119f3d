// A canvas of 1280 x 720 canvas units on a 1280 x 720 screen (no scaler), so
// an object placed at (x, y) from the centre sits at screen pixel (640 + x, 360 + y).
#pragma once
#include <string>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/support/TestEngine.h"

class InterfaceTest : public TestEngine {
 protected:
  static constexpr Vec2 kCentre{640, 360};

  GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject& root = MakeObject(name);
    root.rect.emplace();
    root.AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return root;
  }

  // An object centred `centre` canvas units from its parent's centre.
  GameObject& MakeRect(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
    GameObject& o = MakeObject(name, &parent);
    o.rect.emplace();
    o.rect->anchoredPosition = centre;
    o.rect->sizeDelta = size;
    return o;
  }

  Image& MakeImage(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
    return *MakeRect(parent, name, centre, size).AddComponent<Image>();
  }

  // A button whose clicks count into `clicks`.
  Button& MakeButton(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size, int& clicks) {
    GameObject& o = *MakeImage(parent, name, centre, size).gameObject();
    Button& button = *o.AddComponent<Button>();
    button.onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }

  // Pointer positions in screen pixels from the centre of the screen.
  void Press(Vec2 at) { Input::QueuePointerDown(0, kCentre + at), Frames(1); }
  void MoveTo(Vec2 at) { Input::QueuePointerMove(0, kCentre + at), Frames(1); }
  void Release(Vec2 at) { Input::QueuePointerUp(0, kCentre + at), Frames(1); }
  void Tap(Vec2 at) { Press(at), Release(at); }
};
