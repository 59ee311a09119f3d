// The skin shop on the root of a shop panel: builds the class-wide catalogue
// once per process (from the record "ShopItems"), shows the lock overlays and
// the coin counters, and buys, equips and unlocks the carousel's current item.
// One per scene that has a shop ("MainScene", "GamePlay"); reached through Instance().
//
// Panel layout it relies on, below its own object:
//   AnimationHolder/Body/ContentHolder/ScrollRect/ScrollObjectHolder   the items, in catalogue order;
//       each item: child "Image" (the skin), child "Lock" (overlay), child 1 (hidden by a purchase)
//   AnimationHolder/CoinsHolder            animator with "CoinsRed"; child "Coins": the counter
//   AnimationHolder/CoinsHolder/+CoinsHolder   child 0: animator with "+Coins", its child 2 the "+N" text
//   AnimationHolder/ButtonFreeCoins/Reward     the free-coins reward label
//   AnimationHolder/Body/PurchaseSparks        optional: takes the message "Burst" when a skin is won
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/StaticReset.h"

class Image;
class Text;
class ScrollRectSnapController;

class Shop : public Component {
  SPINNER_COMPONENT(Shop)

 public:
  SPINNER_CLASS_WIDE(std::vector<std::string>, shopItemsArray);
  SPINNER_CLASS_WIDE(bool, shopInitialized, false);
  SPINNER_CLASS_WIDE(Handle<Shop>, instance);

  std::string shopItems;  // the last built or loaded record
  ObjectRef contentHolder;  // the items' parent; found below the panel when the shop is created
  int initialPrice = 500;   // coins: the price of item 1; later items cost more (ShopCatalogue)
  ObjectRef imgPlayScene;   // play scene only: the image that shows the spinner's skin

  // The remembered shop, else the first active one in the loaded scenes (remembered).
  static Shop* Instance();
  // Pays the free-coins reward into the progress, stores it at once and shows
  // it on the scene's shop, if there is one.
  static void PayFreeCoinsReward();

  void InitializeShop();
  void SetLockedItems();
  void SetCoinsText();
  void SetEquippedItem(Image* image);

  // Bound to the panel's controls; `content` carries the carousel.
  void BuyItemClicked(GameObject* content);
  void EquipItem(GameObject* content);
  void SelectItemInGamePlay(GameObject* content);
  void WatchVideo();
  // Called when the last video an item asks for has been watched.
  void VideoBuy(GameObject* content);
  void VideoBuy(GameObject* content, int val);
  // An unlock by videos from an earlier run, shown again as the shop is built: silent.
  void RestoreVideoUnlock(GameObject* content, int val);

  void Awake() override;
  void OnEnable() override;

 private:
  int ItemCount() const;
  GameObject* ItemObject(int index) const;
  void SetText(const char* path, const std::string& value) const;
  void ShowCoins() const;
  // Status of one item in both class-wide copies.
  static void SetStatus(int index, int status);
  // Rebuilds the record from the status texts and writes it (no flush).
  void StoreRecord();
  bool Equip(GameObject* content, const char* operation);
  void UnlockByVideo(GameObject* content, int index);
  void CelebrateNewSkin();
  static void ShowOwned(GameObject* item);
  static int CurrentItemOf(GameObject* content, const char* operation);
};
