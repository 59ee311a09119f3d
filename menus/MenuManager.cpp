/*
 * Switches a scene's menus and pop-ups on and off and moves the game between scenes. At the start
 * it prepares the main menu, hides the listed objects and may queue the rate offer, which a
 * coroutine opens once its turn in PopUpTurns comes. The pop-up methods end in ShowPopUpMenu and
 * ClosePopUpMenu, which drive the animator's "IsOpen" parameter; messages first write their texts
 * into one shared pop-up. A mode start stores timerMode, then loads the play scene through a
 * delayed call by name.
 */
#include "menus/MenuManager.h"

#include "menus/Rate.h"

#include "menus/Menu.h"
#include "menus/MenuWidgets.h"
#include "menus/Transition.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SettingCodec.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/GlobalVariables.h"
#include "progress/PopUpTurns.h"
#include "progress/PrefKeys.h"
#include "sound/SoundManager.h"

SPINNER_REGISTER_COMPONENT(MenuManager)

namespace {
constexpr const char* kMainScene = "MainScene";
constexpr const char* kPlayScene = "GamePlay";
constexpr const char* kRatePopUpPath = "PopUps/PopUpRate";
constexpr const char* kMessagePopUpPath = "PopUps/PopUpMessage";
constexpr const char* kMessageTitlePath = "AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessageBodyPath = "AnimationHolder/Body/ContentHolder/TextBG/TextMessage";
constexpr const char* kFreeCoinsRewardPath = "Menus/MainMenu/ButtonsHolder/AnimationHolder/ButtonFreeCoins/Reward";
constexpr const char* kVideoNotAvailableTitle = "Video Not Available";
constexpr const char* kVideoNotAvailableText = "Video is not currently available.\nPlease try again later.";
constexpr const char* kNotOpenedTitle = "Cannot Open Link";
constexpr const char* kNotOpenedText = "Nothing here could open the link.\nIts address is:\n";

void PlayClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
}

// Goes by the scene that holds the object, not by the active scene. An object outside a scene
// matches no name.
bool InScene(const GameObject& object, const char* sceneName) {
  Scene* scene = object.scene();
  return scene && scene->name == sceneName;
}
}  // namespace

// The listed operations take at most one argument, which is what scene bindings can pass; the
// two-text ShowPopUpMessage and ShowPopUpDialog are therefore left out.
void MenuManager::Reflect(TypeBuilder<MenuManager>& t) {
  t.Setting("disabledObjects", &MenuManager::disabledObjects)
      .Op("ShowMenu", &MenuManager::ShowMenu)
      .Op("CloseMenu", &MenuManager::CloseMenu)
      .Op("ShowPopUpMenu", &MenuManager::ShowPopUpMenu)
      .Op("ClosePopUpMenu", &MenuManager::ClosePopUpMenu)
      .Op("ShowPopUpMessageTitleText", &MenuManager::ShowPopUpMessageTitleText)
      .Op("ShowPopUpMessageCustomMessageText", &MenuManager::ShowPopUpMessageCustomMessageText)
      .Op("ShowPopUpDialogTitleText", &MenuManager::ShowPopUpDialogTitleText)
      .Op("ShowPopUpDialogCustomMessageText", &MenuManager::ShowPopUpDialogCustomMessageText)
      .Op("ShowVideoNotAvailablePopup", &MenuManager::ShowVideoNotAvailablePopup)
      .Op("ShowMessage", &MenuManager::ShowMessage)
      .Op("LoadScene", &MenuManager::LoadScene)
      .Op("LoadSceneAsync", &MenuManager::LoadSceneAsync)
      .Op("StartLoading", &MenuManager::StartLoading)
      .Op("FreeSpin", &MenuManager::FreeSpin)
      .Op("TimedSpin", &MenuManager::TimedSpin)
      .Op("LoadSceneWithDelay", &MenuManager::LoadSceneWithDelay)
      .Op("EnableObject", &MenuManager::EnableObject)
      .Op("DisableObject", &MenuManager::DisableObject);
}

MenuManager* MenuManager::Instance() {
  // With no manager found the handle stays empty, so the next call searches again, and callers
  // must be ready for null.
  if (!instance) instance.Reset(FindObjectOfType<MenuManager>());
  return instance.Get();
}

// --- Start ---

void MenuManager::Awake() { Application::SetOpenFailedListener(&MenuManager::SayAddressNotOpened); }

void MenuManager::SayAddressNotOpened(const std::string& url) {
  MenuManager* menus = Instance();
  // Tested with Find before anything is written, so that without a manager or its pop-up the
  // address still reaches the log.
  if (!menus || !menus->gameObject()->Find(kMessagePopUpPath)) {
    Log::Warning("no message pop-up to say that an address was not opened: " + url);
    return;
  }
  menus->ShowPopUpMessage(kNotOpenedTitle, kNotOpenedText + url);
}

void MenuManager::Start() {
  const bool mainScene = InScene(*gameObject(), kMainScene);
  if (mainScene) PrepareMainMenu();
  // Runs after PrepareMainMenu, so the rate pop-up and the reward text are looked up before the
  // listed objects go off.
  for (auto& object : disabledObjects)
    if (object) object->SetActive(false);
  // The flag is read before it is set again: a false left by other code skips the offer for this
  // start only.
  if (mainScene && GlobalVariables::allowStartInterstitialToShow) OfferRatePopUp();
  GlobalVariables::allowStartInterstitialToShow = true;
}

void MenuManager::PrepareMainMenu() {
  // Searched below the manager first, then from the engine by the same path. The reference may
  // stay empty; OpenRatePopUpInTurn checks for that.
  GameObject* rate = gameObject()->Find(kRatePopUpPath);
  if (!rate) rate = Engine::Get().FindByPath(kRatePopUpPath);
  ratePopUp.Reset(rate);
  if (GameObject* reward = gameObject()->FindOrLog(kFreeCoinsRewardPath))
    MenuWidgets::SetText(reward, std::to_string(GlobalVariables::coinsReward));
  Transition::allowTransition = true;
}

void MenuManager::OfferRatePopUp() {
  Rate::alreadyRated =
      PlayerPrefs::HasKey(PrefKeys::AlreadyRated) ? PlayerPrefs::GetInt(PrefKeys::AlreadyRated) : 0;
  if (Rate::alreadyRated != 0) return;
  Rate::appStartedNumber = PlayerPrefs::GetInt(PrefKeys::AppStartedNumber);
  Log::Info("appStartedNumber " + std::to_string(Rate::appStartedNumber));
  // A stored count of 5 ends here, while 6 goes on to the offer. The count is then saved as 0, so
  // another offer needs it to pass 5 again.
  if (Rate::appStartedNumber <= 5) return;
  Rate::appStartedNumber = 0;
  PlayerPrefs::SetInt(PrefKeys::AppStartedNumber, 0);
  PlayerPrefs::Save();
  // Joins before the routine starts, because the routine does nothing but wait until this entry
  // has its turn.
  PopUpTurns::Join(AutoScreen::Rate, *this);
  StartCoroutine(OpenRatePopUpInTurn(), "OpenRatePopUpInTurn");
}

// The offer waits for the daily reward and for an advertisement on the screen.
Routine MenuManager::OpenRatePopUpInTurn() {
  while (!PopUpTurns::IsTurnOf(AutoScreen::Rate)) co_await NextFrame{};
  // Without a pop-up there is no Rate::OnDisable to end the turn, so it is given up here.
  if (!ratePopUp) {
    PopUpTurns::Leave(AutoScreen::Rate);
    co_return;
  }
  // The turn is kept while the pop-up is on the screen; Rate::OnDisable gives it up.
  ShowPopUpMenu(ratePopUp.Get());
}

// --- Full menus ---

void MenuManager::ShowMenu(GameObject* menu) {
  if (!menu) return;
  // The old menu goes off before the new one comes on, so showing the current menu again switches
  // it off and on.
  if (currentMenu) currentMenu->gameObject()->SetActive(false);
  Menu* next = menu->GetComponent<Menu>();
  if (!next) Log::Warning("ShowMenu: " + menu->Path() + " has no Menu; it is shown but not remembered");
  // An object without a Menu leaves this handle empty, so the next ShowMenu does not hide that
  // object.
  currentMenu.Reset(next);
  menu->SetActive(true);
  PlayClick();
}

void MenuManager::CloseMenu(GameObject* menu) {
  if (!menu) return;
  // currentMenu still refers to the closed menu; the next ShowMenu just switches it off once more.
  menu->SetActive(false);
  PlayClick();
}

// --- Pop-ups ---

void MenuManager::ShowPopUpMenu(GameObject* menu) {
  MenuWidgets::PlayParticlesNamed("setpart");
  if (menu) {
    // The object comes on before its parameter is set; HidePopUp goes the other way, parameter
    // first and object last.
    menu->SetActive(true);
    MenuWidgets::SetAnimatorBool(menu, "IsOpen", true);
  }
  PlayClick();
}

void MenuManager::ClosePopUpMenu(GameObject* menu) {
  MenuWidgets::PlayParticlesNamed("okpart");
  // The routine is started on the manager, not on the pop-up it will switch off.
  if (menu) StartCoroutine(HidePopUp(menu), "HidePopUp");
  PlayClick();
}

Routine MenuManager::HidePopUp(GameObject* menu) {
  // The reference is taken before the wait because the pop-up may be destroyed during the 1.2 s;
  // after it, only popUp is tested and used, not the raw pointer.
  ObjectRef popUp(menu);
  MenuWidgets::SetAnimatorBool(menu, "IsOpen", false);
  co_await WaitForSeconds{kPopUpCloseSeconds};
  if (popUp) popUp->SetActive(false);
}

// --- Message pop-up ---

GameObject* MenuManager::MessagePopUp() const { return gameObject()->FindOrLog(kMessagePopUpPath); }

void MenuManager::SetMessageTitle(const std::string& text) {
  // A missing text object is logged by FindOrLog and then ignored by SetText, so the pop-up can
  // still be shown.
  if (GameObject* popUp = MessagePopUp()) MenuWidgets::SetText(popUp->FindOrLog(kMessageTitlePath), text);
}

void MenuManager::SetMessageBody(const std::string& text) {
  if (GameObject* popUp = MessagePopUp()) MenuWidgets::SetText(popUp->FindOrLog(kMessageBodyPath), text);
}

void MenuManager::ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText) {
  // Both texts are written before the pop-up comes on, so it does not open with those of an
  // earlier message.
  SetMessageTitle(messageTitleText);
  SetMessageBody(messageText);
  ShowPopUpMenu(MessagePopUp());
}

// Only stores the title. A binding calls this first and the body form second, since the body form
// is the one that shows the pop-up.
void MenuManager::ShowPopUpMessageTitleText(std::string messageTitleText) { SetMessageTitle(messageTitleText); }

void MenuManager::ShowPopUpMessageCustomMessageText(std::string messageText) {
  SetMessageBody(messageText);
  ShowPopUpMenu(MessagePopUp());
}

void MenuManager::ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText) {
  // Dialogs use the same pop-up as messages, so one replaces the texts of the other.
  ShowPopUpMessage(dialogTitleText, dialogMessageText);
}

void MenuManager::ShowPopUpDialogTitleText(std::string dialogTitleText) { ShowPopUpMessageTitleText(dialogTitleText); }

void MenuManager::ShowPopUpDialogCustomMessageText(std::string dialogMessageText) {
  ShowPopUpMessageCustomMessageText(dialogMessageText);
}

void MenuManager::ShowVideoNotAvailablePopup() {
  ShowPopUpMessage(kVideoNotAvailableTitle, kVideoNotAvailableText);
  // Plays in addition to the button click that ShowPopUpMenu has already started.
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_Locked();
}

// Writes to the log only; the message pop-up is not touched.
void MenuManager::ShowMessage(std::string message) { Log::Info(message); }

// --- Scenes ---

void MenuManager::LoadScene(std::string levelName) {
  if (levelName.empty()) {
    Log::Error("Can't load scene: Level name to set");
    return;
  }
  // A name outside the scene list gives a negative index. It is caught before the load, so the
  // current scene stays.
  if (SceneList::IndexOf(levelName) < 0) {
    Log::Error("Can't load scene: Scene '" + levelName + "' is not in the scene list");
    return;
  }
  SceneManager::LoadScene(levelName);
}

void MenuManager::LoadSceneAsync(std::string levelName) {
  if (levelName.empty()) {
    Log::Error("Can't load scene: Level name to set");
    return;
  }
  // No look-up beforehand here: the empty result of the load itself reports the unknown name.
  if (!SceneManager::LoadSceneAsync(levelName))
    Log::Error("Can't load scene: Scene '" + levelName + "' is not in the scene list");
}

void MenuManager::StartLoading() {
  GameObject* loading = gameObject()->FindOrLog("LoadingMenu");
  if (!loading) return;
  // Switched on before its holder is told to play "Arriving".
  loading->SetActive(true);
  MenuWidgets::PlayAnimatorState(loading->FindOrLog("AnimationHolder"), "Arriving");
}

void MenuManager::FreeSpin() { StartGameMode(false, "Free Spin"); }
void MenuManager::TimedSpin() { StartGameMode(true, "Timed Spin"); }

void MenuManager::StartGameMode(bool timed, const char* modeName) {
  PlayClick();
  // Set before the load is scheduled, so the mode is already in place when the play scene starts.
  GlobalVariables::timerMode = timed;
  GlobalVariables::SendAnalyticsEvent("Game Mode Events", "Game Mode Started", modeName);
  // Without a transition the mode still starts; the load below does not depend on it.
  if (Transition* transition = Transition::Instance()) transition->PlayTransitionWithoutInterstitial();
  // The string must stay equal to the name registered in Reflect. The 1 s delay leaves the
  // transition time to play before the scene changes.
  Invoke("LoadSceneWithDelay", kModeStartDelay);
}

void MenuManager::LoadSceneWithDelay() { SceneManager::LoadScene(kPlayScene); }

// --- Objects ---

void MenuManager::EnableObject(GameObject* object) {
  // An object already switched on is left alone. activeSelf is the object's own flag, so one that
  // is on below a hidden parent also counts as on.
  if (object && !object->activeSelf()) object->SetActive(true);
}

void MenuManager::DisableObject(GameObject* object) {
  Log::Info("Disable Object");
  if (object && object->activeSelf()) object->SetActive(false);
}
