// Presses, clicks and the selection: what takes a press, what a press selects,
// and when a click fires.
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Interface.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/InterfaceFixture.h"

namespace {

// Something over (or under) a button at the centre of the screen.
enum class Cover {
  LaterSibling,           // drawn after the button, so on top
  LaterSiblingNoRaycast,  // on top, but lets pointers through
  // Here the whole object is switched off; in the next case the object stays active and only its
  // image is disabled.
  LaterSiblingInactive,
  LaterSiblingImageDisabled,
  EarlierSibling,         // drawn before the button, so below
  HigherCanvas,
  LowerCanvas,
  ChildTextOfButton,      // the button's own label
};

// clicks tells whether a tap gets through to the button in spite of the cover.
struct CoverCase {
  const char* name;
  Cover cover;
  bool clicks;
};

class ButtonCoverTest : public InterfaceTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(ButtonCoverTest, ClickReachesTheButtonOnlyWhenNothingOnTopTakesIt) {
  const Cover cover = GetParam().cover;
  GameObject& canvas = MakeCanvas("Canvas", 0);
  int clicks = 0;
  // Siblings are drawn in the order they are made, so this cover has to exist before the button to
  // lie below it. The switch further down makes the other covers after the button.
  if (cover == Cover::EarlierSibling) MakeImage(canvas, "Cover", {0, 0}, {400, 400});
  Button& button = MakeButton(canvas, "Button", {0, 0}, {200, 100}, clicks);
  switch (cover) {
    case Cover::LaterSibling: MakeImage(canvas, "Cover", {0, 0}, {400, 400}); break;
    case Cover::LaterSiblingNoRaycast: MakeImage(canvas, "Cover", {0, 0}, {400, 400}).raycastTarget = false; break;
    case Cover::LaterSiblingInactive: MakeImage(canvas, "Cover", {0, 0}, {400, 400}).gameObject()->SetActive(false); break;
    case Cover::LaterSiblingImageDisabled: MakeImage(canvas, "Cover", {0, 0}, {400, 400}).SetEnabled(false); break;
    // The button's canvas has order 0, so 5 places this one above it and -5 in the next case below
    // it.
    case Cover::HigherCanvas: MakeImage(MakeCanvas("Top", 5), "Cover", {0, 0}, {400, 400}); break;
    case Cover::LowerCanvas: MakeImage(MakeCanvas("Bottom", -5), "Cover", {0, 0}, {400, 400}); break;
    // The label fills the button and is drawn over it. Whichever of the two the pointer meets
    // first, the click belongs to the button.
    case Cover::ChildTextOfButton: MakeRect(*button.gameObject(), "Label", {0, 0}, {200, 100}).AddComponent<Text>(); break;
    case Cover::EarlierSibling: break;
  }
  // Positions are offsets from the centre of the screen; this one lies inside both the button and
  // the 400 by 400 cover.
  Tap({10, 10});
  EXPECT_EQ(clicks, GetParam().clicks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Covers, ButtonCoverTest,
                         ::testing::Values(CoverCase{"LaterSibling", Cover::LaterSibling, false},
                                           CoverCase{"LaterSiblingNoRaycast", Cover::LaterSiblingNoRaycast, true},
                                           CoverCase{"LaterSiblingInactive", Cover::LaterSiblingInactive, true},
                                           CoverCase{"LaterSiblingImageDisabled", Cover::LaterSiblingImageDisabled, true},
                                           CoverCase{"EarlierSibling", Cover::EarlierSibling, true},
                                           CoverCase{"HigherCanvas", Cover::HigherCanvas, false},
                                           CoverCase{"LowerCanvas", Cover::LowerCanvas, true},
                                           CoverCase{"ChildTextOfButton", Cover::ChildTextOfButton, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class ButtonTest : public InterfaceTest {};

TEST_F(ButtonTest, ClickFiresOnReleaseOverTheSameButton) {
  GameObject& canvas = MakeCanvas("Canvas");
  int clicks = 0;
  MakeButton(canvas, "Button", {0, 0}, {200, 100}, clicks);
  Press({0, 0});
  EXPECT_EQ(clicks, 0) << "a press alone is no click";
  // The button reaches 100 to each side, so 300 is well outside. Leaving must not cancel the
  // press, because only the object under the release decides about the click.
  MoveTo({300, 0});
  MoveTo({20, 0});  // wandering off and back still counts
  Release({20, 0});
  EXPECT_EQ(clicks, 1);
}

// A click needs press and release on the same button. The three gestures run one after the other
// and the counters are read once at the end, so a click from one of them shows up there.
TEST_F(ButtonTest, PressAndReleaseOnDifferentPlacesIsNoClick) {
  GameObject& canvas = MakeCanvas("Canvas");
  int first = 0, second = 0;
  MakeButton(canvas, "First", {-200, 0}, {100, 100}, first);
  MakeButton(canvas, "Second", {200, 0}, {100, 100}, second);

  Press({-200, 0});
  Release({0, 0});  // empty space
  Press({-200, 0});
  Release({200, 0});  // another button
  // The first button ends at x = -150 and the second begins at 150, so the centre is empty.
  Press({0, 0});
  Release({-200, 0});  // began on nothing
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
}

TEST_F(ButtonTest, PressSelectsTheButtonAndAPressElsewhereClearsIt) {
  GameObject& canvas = MakeCanvas("Canvas");
  int clicks = 0;
  Button& button = MakeButton(canvas, "Button", {0, 0}, {200, 100}, clicks);
  // Both buttons count into the same variable, so a click on the locked one would show in the
  // total at the end.
  Button& locked = MakeButton(canvas, "Locked", {300, 0}, {100, 100}, clicks);
  locked.interactable = false;
  MakeImage(canvas, "Picture", {-300, 0}, {100, 100});

  Press({0, 0});
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), button.gameObject()) << "selected as soon as pressed";
  Release({0, 0});
  // A few idle frames show that the release doesn't drop the selection later on.
  Frames(3);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), button.gameObject()) << "stays selected after the click";

  Tap({-500, -300});
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr) << "a press on empty space clears it";

  // The button is selected again before each further case; otherwise the null that follows would
  // only be left over from the case before.
  Tap({0, 0});
  Tap({-300, 0});
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr) << "a picture that is no control clears it";

  Tap({0, 0});
  Tap({300, 0});
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr) << "a control that is not interactable clears it";
  // The three are the first press and release and the two taps that selected the button again.
  EXPECT_EQ(clicks, 3) << "the locked button never clicks";
}

TEST_F(ButtonTest, SelectedButtonIsForgottenWhenDestroyed) {
  GameObject& canvas = MakeCanvas("Canvas");
  int clicks = 0;
  Button& button = MakeButton(canvas, "Button", {0, 0}, {200, 100}, clicks);
  Tap({0, 0});
  // Makes sure that something is selected, or the null after the destroy would prove nothing.
  ASSERT_NE(EventSystem::currentSelectedGameObject(), nullptr);
  // The reference to the button must not be used from here on, and the event system has to answer
  // null rather than hand out the old pointer.
  Destroy(button.gameObject());
  Frames(1);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

TEST_F(ButtonTest, TintShowsTheStateWithoutTouchingTheImageColour) {
  GameObject& canvas = MakeCanvas("Canvas");
  int clicks = 0;
  Button& button = MakeButton(canvas, "Button", {0, 0}, {200, 100}, clicks);
  // Without a fade the tint reaches its colour in the frame where the state changes, so exact
  // values can be compared.
  button.fadeDuration = 0;
  button.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  button.disabledColor = {1, 1, 1, 0.25f};
  Image& image = *button.gameObject()->GetComponent<Image>();
  image.color = {1, 1, 1, 0.3f};

  Press({0, 0});
  EXPECT_EQ(button.state(), Selectable::State::Pressed);
  // The drawn colour is the image's own colour times the tint: red is 1 * 0.5.
  EXPECT_FLOAT_EQ(image.DrawColor().r, 0.5f);
  // The pointer is still down but has left the button, which reaches only to x = 100.
  MoveTo({400, 0});
  EXPECT_NE(button.state(), Selectable::State::Pressed) << "pressed only while the pointer is over it";
  Release({400, 0});
  button.interactable = false;
  // interactable is a plain field, so the new state and its tint appear only once a frame has run.
  Frames(1);
  EXPECT_EQ(button.state(), Selectable::State::Disabled);
  // The alphas multiply to 0.3 * 0.25 = 0.075, while the image's own alpha below stays at 0.3.
  EXPECT_FLOAT_EQ(image.DrawColor().a, 0.3f * 0.25f);
  EXPECT_FLOAT_EQ(image.color.a, 0.3f) << "the game's colour stays its own";
}

TEST_F(ButtonTest, TintFadesOverItsDurationInUnscaledTime) {
  GameObject& canvas = MakeCanvas("Canvas");
  int clicks = 0;
  Button& button = MakeButton(canvas, "Button", {0, 0}, {200, 100}, clicks);
  button.fadeDuration = 0.1f;
  button.pressedColor = {0, 0, 0, 1};
  Image& image = *button.gameObject()->GetComponent<Image>();
  // Lets the button settle in its normal tint, so that the fade starts from white.
  Frames(1);
  Time::timeScale = 0;  // a paused game still shows its buttons' feedback
  // Queues the press directly, so that the test alone decides how many frames pass and how long
  // each is.
  Input::QueuePointerDown(0, kCentre);
  // This frame both takes in the press and moves the fade on by its own length: 0.05 of 0.1 s
  // brings red from 1 to 0.5, and the next frame brings it to 0.
  Frames(1, 0.05f);
  EXPECT_NEAR(image.tint.r, 0.5f, 0.01f) << "halfway after half the fade";
  Frames(1, 0.05f);
  EXPECT_NEAR(image.tint.r, 0.f, 0.01f);
}

TEST_F(ButtonTest, SceneBindingsAndListenersRunOnClickAndOwnedListenersDieWithTheirOwner) {
  MakeCanvas("Canvas");
  // In this notation a list of pairs that each begin with a string becomes a JSON object and other
  // lists become arrays, so a brace more or less changes the structure. The binding's path goes up
  // from the button to the panel and down to the label, which stands after the button in the
  // children.
  const nlohmann::json spec = {
      {"name", "Panel"},
      {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
      {"children",
       {{{"name", "Button"},
         {"rect", {{"size", {200, 80}}}},
         {"components",
          {{{"type", "Image"}, {"color", "#FF000080"}, {"sprite", nullptr}},
           {{"type", "Button"},
            {"pressedColor", {0.2, 0.2, 0.2}},
            {"onClick", {{{"target", "../Label"}, {"op", "SetText"}, {"arg", "clicked"}}}}}}}},
        {{"name", "Label"}, {"rect", {{"pos", {0, 200}}}}, {"components", {{{"type", "Text"}, {"text", "idle"}}}}}}}};
  GameObject* panel = SceneLoader::InstantiateJson(spec, FindObject("Canvas"), "test panel");
  ASSERT_NE(panel, nullptr);
  // Trouble with the button's settings or its binding would be logged under its name; the captured
  // log is printed to show the cause.
  ASSERT_FALSE(Logged("Button")) << Log::Captured();
  Button& button = *panel->Find("Button")->GetComponent<Button>();
  EXPECT_FLOAT_EQ(button.pressedColor.r, 0.2f);
  // The last two hex digits, 80, are the alpha: 128 of 255, about 0.5.
  EXPECT_NEAR(panel->Find("Button")->GetComponent<Image>()->color.a, 128 / 255.f, 1e-6);

  int plain = 0, owned = 0;
  button.onClick.AddListener([&plain] { ++plain; });
  Text* label = panel->Find("Label")->GetComponent<Text>();
  // The first argument ties this listener to the label's life; the one before has no owner and
  // stays with the button.
  button.onClick.AddListener(*label, [&owned] { ++owned; });
  Tap({0, 0});
  EXPECT_EQ(label->text, "clicked");
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(owned, 1);

  // This takes away the owner of one listener and also the target of the scene's binding. The next
  // click has to get past both and still run the plain listener.
  Destroy(label->gameObject());
  Frames(1);
  Tap({0, 0});
  EXPECT_EQ(plain, 2);
  EXPECT_EQ(owned, 1) << "the listener left with its owner";
}

TEST_F(ButtonTest, PointerQueriesTellControlsFromPictures) {
  GameObject& canvas = MakeCanvas("Canvas");
  int clicks = 0;
  Button& button = MakeButton(canvas, "Button", {-200, 0}, {100, 100}, clicks);
  MakeImage(canvas, "Picture", {200, 0}, {100, 100});

  // These queries take a screen position, so the centre is added to the offset by hand. HitTest
  // returns the object hit, ControlAt the control itself.
  EXPECT_EQ(Interface::HitTest(kCentre + Vec2{-200, 0}), button.gameObject());
  EXPECT_EQ(Interface::ControlAt(kCentre + Vec2{-200, 0}), &button);
  // The button ends at -150 and the picture begins at 150, so nothing lies at the centre.
  EXPECT_EQ(Interface::HitTest(kCentre), nullptr);

  Input::QueuePointerMove(0, kCentre + Vec2{-200, 0});
  // The queries without an argument go by the pointer's current place, which a queued move changes
  // only when a frame runs.
  Frames(1);
  EXPECT_TRUE(Interface::IsPointerOverControl());
  Input::QueuePointerMove(0, kCentre + Vec2{200, 0});
  Frames(1);
  // A picture is part of the interface but no control, so the two queries have to differ here.
  EXPECT_FALSE(Interface::IsPointerOverControl());
  EXPECT_TRUE(Interface::IsPointerOverInterface());
}

}  // namespace
