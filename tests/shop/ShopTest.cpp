// The shop panel: the catalogue built once per process from "ShopItems", the
// lock overlays, the coin counter and the free-coins reward, the equipped skin.
#include <set>
#include <sstream>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "progress/GlobalVariables.h"
#include "tests/shop/ShopFixture.h"

namespace {

class ShopTest : public ShopFixture {};

// Reads the picture's enabled flag, so it does not notice a Lock object that was itself made
// inactive.
bool LockShown(GameObject& item) { return item.Find("Lock")->GetComponent<Image>()->enabled(); }
Color Picture(GameObject& item) { return item.Find("Image")->GetComponent<Image>()->color; }

// Starts with no record. With 12 items the expected text is "3" followed by eleven "#0". The count
// comes from the scene, so items added later do not break the test as long as the first twelve
// keep their prices.
TEST_F(ShopTest, FirstRunWritesOneFieldPerItemAndEquipsTheFirst) {
  OpenShop();
  const int n = static_cast<int>(Content().childCount());
  ASSERT_GE(n, 12);
  std::string expected = "3";
  for (int i = 1; i < n; ++i) expected += "#0";
  EXPECT_EQ(Stored("ShopItems"), expected);
  // The new record must be on disk already, not waiting for a later save.
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  EXPECT_EQ(Shop::shopItemsArray.size(), static_cast<size_t>(n));
  EXPECT_EQ(GlobalVariables::indexOfEquippedItem, 0);
  // After the first two, each step up is 50 more than the last: 150, 200, 250 and so on to 600.
  const std::vector<int> prices = {0, 500, 650, 850, 1100, 1400, 1750, 2150, 2600, 3100, 3650, 4250};
  for (int k = 0; k < 12; ++k) EXPECT_EQ(GlobalVariables::shopItems[k].price, prices[k]) << k;

  EXPECT_FALSE(LockShown(Item(0)));
  EXPECT_EQ(Picture(Item(0)), (Color{1, 1, 1, 1}));
  EXPECT_TRUE(LockShown(Item(1)));
  EXPECT_NE(Picture(Item(1)), (Color{1, 1, 1, 1}));
  EXPECT_EQ(TextAt("AnimationHolder/CoinsHolder/Coins"), "100");
  EXPECT_EQ(TextAt("AnimationHolder/ButtonFreeCoins/Reward"), "250");
}

TEST_F(ShopTest, EveryItemHasItsOwnSkinAndTheLayoutTheShopNeeds) {
  OpenShop();
  // A set drops duplicates, so its size equals the child count only when no two items share a name
  // or a skin.
  std::set<std::string> names, skins;
  for (auto& item : Content().children()) {
    names.insert(item->name);
    Image* skin = item->Find("Image")->GetComponent<Image>();
    ASSERT_TRUE(skin->sprite) << item->name;
    skins.insert(skin->sprite->name);
    EXPECT_EQ(item->GetChild(1), item->Find("Lock")) << "a purchase hides the lock of " << item->name;
  }
  EXPECT_EQ(names.size(), Content().childCount());
  EXPECT_EQ(skins.size(), Content().childCount());
  // The panel's only loose ends here are its references into the scene it belongs in.
  std::istringstream log(Log::Captured());
  for (std::string line; std::getline(log, line);)
    if (line.find("[error]") != std::string::npos) {
      // A panel opened outside its scene cannot resolve its references into it, so those errors
      // are expected; another kind of error line fails the test.
      EXPECT_NE(line.find("broken reference"), std::string::npos) << line;
    }
}

TEST_F(ShopTest, AStoredRecordOfTheRightLengthIsLoadedAndNotWrittenBack) {
  PlayerPrefs::SetString("ShopItems", "2#2#0#3#0#0#0#0#0#0#0#0");
  // Saved first, so there are no unsaved changes when the shop opens and a write by the shop would
  // show in the check below.
  ASSERT_TRUE(PlayerPrefs::Save());
  OpenShop();
  EXPECT_EQ(GlobalVariables::indexOfEquippedItem, 3);
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  EXPECT_FALSE(LockShown(Item(1)));
  EXPECT_TRUE(LockShown(Item(2)));
  EXPECT_FALSE(LockShown(Item(3)));
}

// Three stored fields meet a longer item list: the known ones keep their status and the rest are
// added as "0".
TEST_F(ShopTest, AGrownSceneAppendsLockedItemsToTheRecord) {
  PlayerPrefs::SetString("ShopItems", "3#2#0");
  OpenShop();
  const std::string record = Stored("ShopItems");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test and
  // does not fix the record's length.
  EXPECT_EQ(record.rfind("3#2#0#0#0", 0), 0u) << record;
  // Prices depend on the item's place in the list, not on the record, so added items get theirs
  // too.
  EXPECT_EQ(GlobalVariables::shopItems[3].price, 850);
  EXPECT_EQ(GlobalVariables::shopItems[4].price, 1100);
}

TEST_F(ShopTest, ADamagedFieldIsReadAsLockedWithAWarningAndTheRecordRewritten) {
  PlayerPrefs::SetString("ShopItems", "2#2#zz#3#0#0#0#0#0#0#0#0");
  OpenShop();
  EXPECT_TRUE(Logged("field 2 of the stored \"ShopItems\""));
  // Only the unreadable field falls back to "0"; its neighbours keep their status, so one bad
  // field does not cost the player the other skins. Fields count from 0.
  EXPECT_EQ(Stored("ShopItems"), "2#2#0#3#0#0#0#0#0#0#0#0");
  EXPECT_EQ(GlobalVariables::indexOfEquippedItem, 3);
  EXPECT_TRUE(LockShown(Item(2)));
  EXPECT_FALSE(LockShown(Item(1)));
}

TEST_F(ShopTest, ASecondShopFindsTheCatalogueBuiltAndShowsWhatWasBought) {
  Shop& first = OpenShop();
  // Both copies held in memory are changed by hand while the stored record is spoiled. The second
  // shop can show item 4 unlocked only if it uses the memory and leaves the record alone.
  GlobalVariables::shopItems[4].status = 2;
  Shop::shopItemsArray[4] = "2";
  PlayerPrefs::SetString("ShopItems", "garbage");
  Destroy(first.gameObject());
  Frames(1);
  EXPECT_EQ(Shop::Instance(), nullptr);

  OpenShop("ShopGamePlay");
  EXPECT_EQ(PlayerPrefs::GetString("ShopItems"), "garbage") << "the record is not read again";
  EXPECT_FALSE(LockShown(Item(4)));
  EXPECT_EQ(Shop::Instance(), Panel().GetComponent<Shop>());
}

TEST_F(ShopTest, TheFreeCoinsRewardIsSavedAtOnceAndShownWithItsPlusText) {
  OpenShop();
  Shop::PayFreeCoinsReward();
  // The fixture's 100 coins and the reward of 250.
  EXPECT_EQ(GlobalVariables::totalCoins, 350);
  EXPECT_EQ(Stored("TotalCoins"), 350);
  EXPECT_EQ(TextAt("AnimationHolder/CoinsHolder/Coins"), "350");
  GameObject& plus = *At("AnimationHolder/CoinsHolder/+CoinsHolder").GetChild(0);
  EXPECT_EQ(plus.GetChild(2)->GetComponent<Text>()->text, "+250");
  EXPECT_EQ(plus.GetComponent<Animator>()->GetCurrentStateName(), "+Coins");
}

TEST_F(ShopTest, TheFreeCoinsRewardWithoutAShopOnlyPays) {
  // Sets up a scene but opens no panel, so the reward must be paid without a counter or an
  // animation to update.
  scene();
  Shop::PayFreeCoinsReward();
  EXPECT_EQ(GlobalVariables::totalCoins, 350);
  EXPECT_EQ(Stored("TotalCoins"), 350);
}

TEST_F(ShopTest, TheEquippedSkinGoesOnAnotherImage) {
  PlayerPrefs::SetString("ShopItems", "2#0#0#0#0#3#0#0#0#0#0#0");
  Shop& shop = OpenShop();
  GameObject& spinner = MakeObject("Image02");
  Image& image = *spinner.AddComponent<Image>();
  shop.SetEquippedItem(&image);
  ASSERT_TRUE(image.sprite);
  // The 3 stands in field 5, and sprite names count from 1, hence "spinner_06".
  EXPECT_EQ(image.sprite->name, "spinner_06");
  shop.SetEquippedItem(nullptr);  // nothing to do, nothing to fail
  EXPECT_EQ(image.sprite->name, "spinner_06");
}

}  // namespace
