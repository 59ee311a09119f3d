/*
 * Builds the shared catalogue when the first panel that has its content object awakes, then keeps
 * each panel's lock overlays, coin counter and reward label in line with it. Statuses are held
 * twice, as numbers in GlobalVariables::shopItems and as texts in shopItemsArray; SetStatus
 * changes both and StoreRecord joins the texts into the stored record. One index addresses both a
 * catalogue entry and a child of contentHolder, so the order of the children matters. Later panels
 * skip the build and only apply the shared state to their own objects.
 */
#include "shop/Shop.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SettingCodec.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GlobalVariables.h"
#include "progress/PrefKeys.h"
#include "shop/ShopCatalogue.h"

SPINNER_REGISTER_COMPONENT(Shop)

namespace {
constexpr const char* kContentPath = "AnimationHolder/Body/ContentHolder/ScrollRect/ScrollObjectHolder";
constexpr const char* kRewardPath = "AnimationHolder/ButtonFreeCoins/Reward";
constexpr const char* kCoinsPath = "AnimationHolder/CoinsHolder/Coins";
}  // namespace

void Shop::Reflect(TypeBuilder<Shop>& t) {
  // VideoBuy is overloaded, so the cast picks the version that takes only the content object.
  t.Setting("initialPrice", &Shop::initialPrice)
      .Setting("imgPlayScene", &Shop::imgPlayScene)
      .Op("InitializeShop", &Shop::InitializeShop)
      .Op("SetLockedItems", &Shop::SetLockedItems)
      .Op("SetCoinsText", &Shop::SetCoinsText)
      .Op("BuyItemClicked", &Shop::BuyItemClicked)
      .Op("EquipItem", &Shop::EquipItem)
      .Op("SelectItemInGamePlay", &Shop::SelectItemInGamePlay)
      .Op("WatchVideo", &Shop::WatchVideo)
      .Op("VideoBuy", static_cast<void (Shop::*)(GameObject*)>(&Shop::VideoBuy));
}

Shop* Shop::Instance() {
  if (!instance) instance.Reset(FindObjectOfType<Shop>());
  return instance.Get();
}

// --- Creation ---

void Shop::Awake() {
  // Remembered at once: the play scene's shop is switched off by its menu
  // manager when the scene starts, yet the spinner still asks it for the skin.
  if (!instance) instance.Reset(this);
  contentHolder.Reset(gameObject()->FindOrLog(kContentPath));
  // The flag is class-wide and set only after a build, so a panel without its content object
  // leaves the build to a later one.
  if (!shopInitialized && contentHolder) {
    InitializeShop();
    shopInitialized = true;
  }
  // Runs for every panel, since the overlays are its own objects, and after the build, because it
  // reads the catalogue's statuses.
  SetLockedItems();
  SetText(kRewardPath, std::to_string(GlobalVariables::coinsReward));
}

void Shop::OnEnable() { ShowCoins(); }

void Shop::InitializeShop() {
  const int count = static_cast<int>(contentHolder ? contentHolder->childCount() : 0);
  if (count < 2) Log::Warning("Shop: " + gameObject()->Path() + " has " + std::to_string(count) + " items; a shop needs two");
  std::optional<std::string> stored;
  // A missing key means a first run. A key that holds an empty text is still a record, with one
  // damaged field.
  if (PlayerPrefs::HasKey(PrefKeys::ShopItems)) stored = PlayerPrefs::GetString(PrefKeys::ShopItems);
  ShopCatalogue::Built built = ShopCatalogue::Build(stored, count, initialPrice);

  // Only a build from a stored record reports damaged fields, so `stored` has a value whenever
  // this loop runs.
  for (int field : built.damagedFields)
    Log::Warning("Shop: field " + std::to_string(field) + " of the stored \"ShopItems\" (\"" + *stored +
                 "\") is not a number; that item is read as locked");
  GlobalVariables::shopItems = std::move(built.items);
  shopItemsArray = std::move(built.texts);
  // Without an equipped field in a stored record the index keeps the value it had.
  if (built.equipped) GlobalVariables::indexOfEquippedItem = *built.equipped;
  shopItems = built.record;
  if (!built.write) return;
  PlayerPrefs::SetString(PrefKeys::ShopItems, shopItems);
  PlayerPrefs::Save();
}

// --- Looks ---

int Shop::ItemCount() const {
  const size_t children = contentHolder ? contentHolder->childCount() : 0;
  // The catalogue was sized by the panel that built it, and this one may hold another number of
  // items: 12 entries and 10 children give 10.
  return static_cast<int>(std::min(children, GlobalVariables::shopItems.size()));
}

GameObject* Shop::ItemObject(int index) const {
  // Tested before the cast, which would turn -1 into a huge index.
  if (!contentHolder || index < 0) return nullptr;
  return contentHolder->GetChild(static_cast<size_t>(index));
}

void Shop::ShowOwned(GameObject* item) {
  if (!item) return;
  if (GameObject* lock = item->Find("Lock"))
    if (Image* image = lock->GetComponent<Image>()) image->SetEnabled(false);
  if (GameObject* picture = item->Find("Image"))
    if (Image* image = picture->GetComponent<Image>()) image->color = Color{1, 1, 1, 1};
}

void Shop::SetLockedItems() {
  // Whatever is not locked counts as owned here, so the equipped item loses its overlay too.
  for (int i = 0; i < ItemCount(); ++i)
    if (GlobalVariables::shopItems[i].status != ShopCatalogue::kLocked) ShowOwned(ItemObject(i));
}

void Shop::SetEquippedItem(Image* image) {
  if (!image) return;
  GameObject* item = ItemObject(GlobalVariables::indexOfEquippedItem);
  GameObject* picture = item ? item->Find("Image") : nullptr;
  Image* skin = picture ? picture->GetComponent<Image>() : nullptr;
  if (!skin) {
    Log::Warning("Shop: no skin picture for the equipped item " + std::to_string(GlobalVariables::indexOfEquippedItem));
    return;
  }
  image->sprite = skin->sprite;
}

void Shop::SetText(const char* path, const std::string& value) const {
  GameObject* object = gameObject()->FindOrLog(path);
  if (!object) return;
  if (Text* text = object->GetComponent<Text>()) text->SetText(value);
  else Log::Warning("Shop: " + object->Path() + " has no Text");
}

void Shop::ShowCoins() const { SetText(kCoinsPath, std::to_string(GlobalVariables::totalCoins)); }

// --- The record ---

void Shop::SetStatus(int index, int status) {
  // The caller checks the index and calls StoreRecord afterwards: setting item 1 to 2 turns
  // "3#0#0" into "3#2#0" only then.
  GlobalVariables::shopItems[index].status = status;
  shopItemsArray[index] = std::to_string(status);
}

void Shop::StoreRecord() {
  shopItems = ShopCatalogue::JoinRecord(shopItemsArray);
  PlayerPrefs::SetString(PrefKeys::ShopItems, shopItems);
}
