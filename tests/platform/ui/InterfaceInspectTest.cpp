// What `print` shows of interface objects.
#include "platform/core/Inspect.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/InterfaceFixture.h"

namespace {

// Builds objects with the fixture's helpers and compares the whole line that Inspect::Describe
// returns for each: path, active flag, then fields of the components it carries. Comparing whole
// strings also pins the order and spelling of the fields.
class InterfaceInspectTest : public InterfaceTest {};

TEST_F(InterfaceInspectTest, PrintShowsTextSpriteColourAndInteractable) {
  GameObject& canvas = MakeCanvas("Canvas");
  int clicks = 0;
  Button& button = MakeButton(canvas, "ButtonBuy", {0, 0}, {100, 100}, clicks);
  Image& image = *button.gameObject()->GetComponent<Image>();
  image.sprite = Sprite::Art("coin");
  ASSERT_NE(image.sprite, nullptr);
  image.color = {1, 1, 1, 0.3f};
  button.interactable = false;
  // An alpha of 0.3 is 76.5 of 255 and prints as 77: channels are rounded, not cut off.
  EXPECT_EQ(Inspect::Describe(*button.gameObject()), "Canvas/ButtonBuy active=1 sprite=coin color=255,255,255,77 interactable=0");

  Text& text = *MakeRect(canvas, "Message", {0, 0}, {100, 100}).AddComponent<Text>();
  text.text = "Video is not \"currently\" available.\nPlease try again later.";
  text.color = {0, 0.5f, 1, 1};
  // Quotes and the line break come out escaped, which keeps the description on one line.
  EXPECT_EQ(Inspect::Describe(*text.gameObject()),
            "Canvas/Message active=1 text=\"Video is not \\\"currently\\\" available.\\nPlease try again later.\" "
            "color=0,128,255,255");

  Image& blank = MakeImage(canvas, "Blank", {0, 0}, {10, 10});
  blank.gameObject()->SetActive(false);
  EXPECT_EQ(Inspect::Describe(*blank.gameObject()), "Canvas/Blank active=0 sprite=none color=255,255,255,255");
}

}  // namespace
