/*
 * Takes the player's answer to the rate offer. A star click or a refusal is saved as rated, which
 * keeps MenuManager from offering again, and the pop-up is then closed through MenuManager. When
 * it goes off, OnDisable frees the turn for the next automatic pop-up.
 */
#include "menus/Rate.h"

#include "menus/MenuManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "progress/PopUpTurns.h"
#include "progress/PrefKeys.h"

namespace {
constexpr const char* kPopUp = "PopUpRate";

// Stars count from 1: for 2 the path ends in "StarBG2/Star2".
std::string StarPath(int i) {
  const std::string n = std::to_string(i);
  return "AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + n + "/Star" + n;
}
}  // namespace

SPINNER_REGISTER_COMPONENT(Rate)

void Rate::Reflect(TypeBuilder<Rate>& t) {
  t.Setting("rateUrlAndroid", &Rate::rateUrlAndroid)
      .Op("RateClicked", &Rate::RateClicked)
      .Op("NoThanks", &Rate::NoThanks)
      .Op("ShowRateMenu", &Rate::ShowRateMenu)
      .Op("HideRateMenu", &Rate::HideRateMenu);
}

void Rate::Start() { rateURL = rateUrlAndroid; }

// Closed (after its closing animation) or unloaded: the offer's turn is over.
void Rate::OnDisable() { PopUpTurns::Leave(AutoScreen::Rate); }

void Rate::RateClicked(int number) {
  if (rateClicked) return;
  // Saved before the routine's waits, so the answer is kept even if the pop-up goes away during
  // them.
  MarkRated();
  rateClicked = true;
  StartCoroutine(ActivateStars(number), "ActivateStars");
}

Routine Rate::ActivateStars(int number) {
  // One to three stars light up and close the pop-up after 0.5 s; four or five also open rateURL.
  // Other numbers do neither and only mark the offer as rated.
  if (number >= 1 && number <= 3) {
    LightStars(number);
    co_await WaitForSeconds{0.5f};
    ClosePopUp();
  } else if (number >= 4 && number <= 5) {
    LightStars(number);
    Application::OpenURL(rateURL);
    co_await WaitForSeconds{0.5f};
    ClosePopUp();
    co_await WaitForSeconds{0.5f};
  }
  co_await NextFrame{};
  MarkRated();
}

void Rate::NoThanks() {
  MarkRated();
  ClosePopUp();
}

void Rate::ShowRateMenu() {
  if (Animator* animator = gameObject()->GetComponent<Animator>()) animator->Play("Open");
}

void Rate::HideRateMenu(GameObject* menu) {
  GameObject* canvas = Engine::Get().FindByName("Canvas");
  MenuManager* manager = canvas ? canvas->GetComponent<MenuManager>() : nullptr;
  // The manager on "Canvas" runs the closing routine, so it does not run on the pop-up being
  // switched off.
  if (manager) manager->ClosePopUpMenu(menu);
}

void Rate::MarkRated() {
  alreadyRated = 1;
  PlayerPrefs::SetInt(PrefKeys::AlreadyRated, 1);
  PlayerPrefs::Save();
}

void Rate::LightStars(int count) {
  for (int i = 1; i <= count; ++i) {
    GameObject* star = gameObject()->Find(StarPath(i));
    if (Image* image = star ? star->GetComponent<Image>() : nullptr) image->SetEnabled(true);
  }
}

void Rate::ClosePopUp() { HideRateMenu(Engine::Get().FindByName(kPopUp)); }
