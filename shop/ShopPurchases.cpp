// Buying, equipping and unlocking the carousel's current item. Every change of
// an item's state goes to both class-wide copies and rewrites "ShopItems".
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "progress/GlobalVariables.h"
#include "progress/PrefKeys.h"
#include "shop/ScrollRectSnapController.h"
#include "shop/Shop.h"
#include "shop/ShopCatalogue.h"
#include "sound/SoundManager.h"

namespace {

constexpr const char* kCoinsHolderPath = "AnimationHolder/CoinsHolder";
constexpr const char* kPurchaseSparksPath = "AnimationHolder/Body/PurchaseSparks";

// Items are reported counting from 1: index 0 is sent as "Item 1".
void ReportBought(int index) {
  GlobalVariables::SendAnalyticsEvent("Items Bought Events", "Item Bought", "Item " + std::to_string(index + 1));
}

// Hides the buy button and shows its sibling "ButtonEquip", ready to press.
void SwapToEquip(GameObject* buyButton) {
  if (!buyButton) return;
  // The given control is hidden whatever it is, and the equip button is sought under the same
  // parent, so the two must be siblings.
  buyButton->SetActive(false);
  GameObject* parent = buyButton->parent();
  GameObject* equipObject = parent ? parent->Find("ButtonEquip") : nullptr;
  if (!equipObject) {
    Log::Warning("Shop: no \"ButtonEquip\" beside " + buyButton->Path());
    return;
  }
  equipObject->SetActive(true);
  if (Button* button = equipObject->GetComponent<Button>()) button->SetInteractable(true);
}

// Runs the callback only when a sound manager is found, so buying and equipping also work in a
// scene without one.
template <class F>
void WithSounds(F play) {
  if (SoundManager* sounds = SoundManager::Instance()) play(*sounds);
}

}  // namespace

// Reads the carousel's current item at the moment of the call. A result of 0 or more is a valid
// index into the catalogue; -1 means the reason has been logged and the caller must stop.
int Shop::CurrentItemOf(GameObject* content, const char* operation) {
  auto* carousel = content ? content->GetComponent<ScrollRectSnapController>() : nullptr;
  if (!carousel) {
    Log::Warning(std::string("Shop: ") + operation + " needs the carousel's content object");
    return -1;
  }
  const int index = carousel->currentCharacter;
  if (index < 0 || index >= static_cast<int>(GlobalVariables::shopItems.size())) {
    Log::Warning(std::string("Shop: ") + operation + ": no catalogue item " + std::to_string(index));
    return -1;
  }
  return index;
}

void Shop::BuyItemClicked(GameObject* content) {
  const int i = CurrentItemOf(content, "BuyItemClicked");
  if (i < 0) return;
  // A repeated press on a bought item ends here, before any coins are taken.
  if (GlobalVariables::shopItems[i].status != ShopCatalogue::kLocked) {
    Log::Warning("Shop: item " + std::to_string(i) + " is owned already; nothing is bought");
    return;
  }
  const int price = GlobalVariables::shopItems[i].price;
  // An exact amount is enough: 500 coins buy an item priced 500 and leave 0.
  if (GlobalVariables::totalCoins < price) {
    if (GameObject* holder = gameObject()->FindOrLog(kCoinsHolderPath))
      if (Animator* animator = holder->GetComponent<Animator>()) animator->Play("CoinsRed", 0, 0);
    WithSounds([](SoundManager& s) { s.Play_Locked(); });
    return;
  }
  GlobalVariables::totalCoins -= price;
  ShowCoins();
  SetStatus(i, ShopCatalogue::kOwned);
  // The record and the reduced total are both set before the one Save below, so the payment and
  // the item are flushed together.
  StoreRecord();
  PlayerPrefs::SetInt(PrefKeys::TotalCoins, GlobalVariables::totalCoins);
  PlayerPrefs::Save();

  // The pressed control; a call that came from no press falls back on the shown buy button.
  GameObject* pressed = EventSystem::currentSelectedGameObject();
  if (!pressed) pressed = FindObject("ButtonBuy");

  GameObject* item = content->GetChild(static_cast<size_t>(i));
  if (item) {
    // Both keys derive from the scene object's name, so renaming an item changes which entries are
    // written.
    const std::string boughtKey = item->name + PrefKeys::BoughtSuffix;
    PlayerPrefs::SetInt(item->name, 1);
    PlayerPrefs::SetInt(boughtKey, 1);
    Log::Info(std::to_string(PlayerPrefs::GetInt(boughtKey)));
    Log::Info(boughtKey);
    if (GameObject* cover = item->GetChild(1)) cover->SetActive(false);
    if (GameObject* picture = item->Find("Image"))
      if (Image* image = picture->GetComponent<Image>()) image->color = Color{1, 1, 1, 1};
  }
  SwapToEquip(pressed);
  ReportBought(i);
  CelebrateNewSkin();
}

// The common part of both equip operations. It returns true only once the new state has been
// stored, which lets SelectItemInGamePlay leave its picture alone after a refusal.
bool Shop::Equip(GameObject* content, const char* operation) {
  const int i = CurrentItemOf(content, operation);
  if (i < 0) return false;
  // A locked skin is never handed out by equipping it.
  if (GlobalVariables::shopItems[i].status == ShopCatalogue::kLocked) {
    Log::Warning("Shop: item " + std::to_string(i) + " is locked; it cannot be equipped");
    return false;
  }
  // An index outside the catalogue has no status to take back and is passed over.
  const int previous = GlobalVariables::indexOfEquippedItem;
  if (previous >= 0 && previous < static_cast<int>(GlobalVariables::shopItems.size()))
    SetStatus(previous, ShopCatalogue::kOwned);
  // Must come after the previous item is set back to owned. Equipping the equipped item again goes
  // 3, 2, 3; the other order would leave it at 2. Moving from item 0 to an owned item 2 turns
  // "3#0#2" into "2#0#3".
  SetStatus(i, ShopCatalogue::kEquipped);
  GlobalVariables::indexOfEquippedItem = i;
  StoreRecord();
  PlayerPrefs::Save();
  WithSounds([](SoundManager& s) { s.Play_ItemEquipped(); });
  return true;
}

void Shop::EquipItem(GameObject* content) { Equip(content, "EquipItem"); }

void Shop::SelectItemInGamePlay(GameObject* content) {
  // Equip has to come first, because SetEquippedItem takes the picture of the item that
  // indexOfEquippedItem names.
  if (!Equip(content, "SelectItemInGamePlay")) return;
  GameObject* target = imgPlayScene.Get();
  Image* spinner = target ? target->GetComponent<Image>() : nullptr;
  if (!spinner) {
    Log::Warning("Shop: imgPlayScene has no Image to show the skin on");
    return;
  }
  SetEquippedItem(spinner);
}

void Shop::WatchVideo() { Log::Info("show rewarded ad"); }

void Shop::VideoBuy(GameObject* content) {
  const int i = CurrentItemOf(content, "VideoBuy");
  if (i < 0) return;
  Log::Info("VideoBuy: item " + std::to_string(i));
  UnlockByVideo(content, i);
}

void Shop::VideoBuy(GameObject* content, int val) {
  // UnlockByVideo indexes the catalogue without a check of its own, so the given index is tested
  // here.
  if (val < 0 || val >= static_cast<int>(GlobalVariables::shopItems.size())) {
    Log::Warning("Shop: VideoBuy: no catalogue item " + std::to_string(val));
    return;
  }
  UnlockByVideo(content, val);
}

// Unlike VideoBuy this leaves the buttons alone, reports nothing and plays no sound. It writes
// only when the record still has the item locked, so a restore that finds it owned or equipped
// costs no flush.
void Shop::RestoreVideoUnlock(GameObject* content, int val) {
  if (val < 0 || val >= static_cast<int>(GlobalVariables::shopItems.size())) {
    Log::Warning("Shop: RestoreVideoUnlock: no catalogue item " + std::to_string(val));
    return;
  }
  // The record may have missed the unlock (the run ended between the two saves).
  if (GlobalVariables::shopItems[val].status == ShopCatalogue::kLocked) {
    SetStatus(val, ShopCatalogue::kOwned);
    StoreRecord();
    PlayerPrefs::Save();
  }
  // Done whatever the status was, because the overlay belongs to the scene's object and not to the
  // record.
  ShowOwned(content ? content->GetChild(static_cast<size_t>(val)) : nullptr);
}

// Expects an index already checked by the caller. Takes no coins and leaves the total untouched.
void Shop::UnlockByVideo(GameObject* content, int i) {
  // States only move forward: an equipped skin stays equipped.
  if (GlobalVariables::shopItems[i].status == ShopCatalogue::kLocked) SetStatus(i, ShopCatalogue::kOwned);
  StoreRecord();
  PlayerPrefs::Save();
  // No press of the buy button leads here, so it is looked up by name; when none is found the swap
  // is skipped.
  if (GameObject* buyButton = FindObject("ButtonBuy")) SwapToEquip(buyButton);
  ShowOwned(content ? content->GetChild(static_cast<size_t>(i)) : nullptr);
  ReportBought(i);
  CelebrateNewSkin();
}

// The item-bought sound and a burst of sparks over the skin; a panel without
// sparks just plays the sound.
void Shop::CelebrateNewSkin() {
  WithSounds([](SoundManager& s) { s.Play_ItemBought(); });
  if (GameObject* sparks = gameObject()->Find(kPurchaseSparksPath)) sparks->SendMessage("Burst");
}
