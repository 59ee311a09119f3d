// Buying, equipping and video unlocks of the carousel's current item: the
// records, the coin counter, the buttons, the sounds, the sparks of a new
// skin and the analytics values; the equip button's word for the skin in use.
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "progress/GlobalVariables.h"
#include "tests/shop/ShopFixture.h"

namespace {

// Adds to the shared fixture what these tests repeat: a shop opened on a given item with a given
// purse, handles on the two buttons that trade places, and a look at the sparks. The tests call
// the shop's handlers directly instead of tapping, so ShopAt has to set up what a tap would leave
// behind.
class ShopPurchasesTest : public ShopFixture {
 protected:
  // The shop with item `i` as the carousel's current item and the buy button pressed.
  Shop& ShopAt(int i, int coins, const char* prefab = "ShopMain") {
    // Set before the shop opens, so the panel starts with this amount instead of the fixture's.
    GlobalVariables::totalCoins = coins;
    Shop& shop = OpenShop(prefab);
    CentreItem(i);
    // The handlers are called without a tap, so the selection a press would leave is made by hand.
    // One test below clears it again to show the purchase does not depend on it.
    EventSystem::SetSelectedGameObject(&At("AnimationHolder/Body/ButtonBuy"));
    return shop;
  }
  GameObject& BuyButton() const { return At("AnimationHolder/Body/ButtonBuy"); }
  GameObject& EquipButton() const { return At("AnimationHolder/Body/ButtonEquip"); }
  // A few frames on, whether sparks are drawn over the skin, flown out from its middle.
  bool SparksShown() {
    // Moves time on, so a caller that also checks the state right after a purchase must do that
    // first.
    Frames(6);
    for (auto& spark : At("AnimationHolder/Body/PurchaseSparks").children()) {
      const Vec2 at = spark->rect->anchoredPosition;
      // Compares the squared distance from the middle with 1, which saves a square root: a spark
      // at (0.6, 0.6) gives 0.72 and does not count yet, one at (1, 1) gives 2 and does. A spark
      // that is inactive or fully transparent is passed over wherever it is.
      if (spark->activeInHierarchy() && spark->GetComponent<Image>()->DrawColor().a > 0 && at.x * at.x + at.y * at.y > 1)
        return true;
    }
    return false;
  }
};

// One purchase attempt: the item's index from 0, the purse before and after, and whether the sale
// goes through. On a refusal coinsAfter must equal coins.
struct BuyCase {
  const char* name;
  int item;
  int coins;
  bool bought;
  int coinsAfter;
};

class Buying : public ShopPurchasesTest, public ::testing::WithParamInterface<BuyCase> {};

// One body serves both outcomes. The coin checks are shared; a refused purchase then has to leave
// records, keys and analytics untouched and returns early, while a completed one has to show up in
// each place that keeps it.
TEST_P(Buying, PaysThePriceOrTurnsTheCounterRed) {
  const BuyCase& c = GetParam();
  Shop& shop = ShopAt(c.item, c.coins);
  // Read after the shop has opened, because opening on a first run writes the record itself; read
  // earlier, it would differ from the later value even when the purchase changed nothing.
  const std::string before = PlayerPrefs::GetString("ShopItems");
  shop.BuyItemClicked(&Content());

  EXPECT_EQ(GlobalVariables::totalCoins, c.coinsAfter);
  EXPECT_EQ(TextAt("AnimationHolder/CoinsHolder/Coins"), std::to_string(c.coinsAfter));
  const std::string name = Item(c.item).name;
  if (!c.bought) {
    EXPECT_EQ(At("AnimationHolder/CoinsHolder").GetComponent<Animator>()->GetCurrentStateName(), "CoinsRed");
    EXPECT_TRUE(Playing("Locked"));
    EXPECT_FALSE(Playing("ItemBought"));
    EXPECT_EQ(PlayerPrefs::GetString("ShopItems"), before);
    // ShopAt sets only the global total, so this key would exist only if the refused purchase had
    // saved the coins.
    EXPECT_FALSE(PlayerPrefs::HasKey("TotalCoins"));
    EXPECT_FALSE(PlayerPrefs::HasKey(name));
    EXPECT_TRUE(AnalyticsLines().empty());
    EXPECT_TRUE(BuyButton().activeSelf());
    EXPECT_FALSE(SparksShown());
    return;
  }
  // Status 0 is locked, 2 owned and 3 owned and equipped. A purchase goes to 2, not 3, and the
  // catalogue, the string array and the stored record must agree on it.
  EXPECT_EQ(GlobalVariables::shopItems[c.item].status, 2);
  EXPECT_EQ(Shop::shopItemsArray[c.item], "2");
  EXPECT_EQ(Stored("TotalCoins"), c.coinsAfter);
  EXPECT_EQ(Field(Stored("ShopItems"), c.item), "2");
  EXPECT_EQ(PlayerPrefs::GetInt(name), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(name + "check"), 1);
  EXPECT_TRUE(Logged(name + "check"));
  // Child 1 is the item's Lock; ShopTest checks that order for each item.
  EXPECT_FALSE(Item(c.item).GetChild(1)->activeSelf());
  EXPECT_EQ(Item(c.item).Find("Image")->GetComponent<Image>()->color, (Color{1, 1, 1, 1}));
  EXPECT_FALSE(BuyButton().activeSelf());
  EXPECT_TRUE(EquipButton().activeSelf());
  EXPECT_TRUE(EquipButton().GetComponent<Button>()->interactable);
  // Analytics counts items from 1 while the code counts from 0, so index 4 is reported as "Item
  // 5". Comparing the whole list also rules out a second event.
  EXPECT_EQ(AnalyticsLines(), std::vector<std::string>{"Items Bought Events#Item Bought#Item " + std::to_string(c.item + 1)});
  EXPECT_TRUE(Playing("ItemBought"));
  EXPECT_FALSE(Playing("Locked"));
  // Checked last because it runs six frames, while the checks above look at the moment right after
  // the call.
  EXPECT_TRUE(SparksShown()) << "a new skin is greeted with sparks as well as its sound";
}

// The first two cases sit on either side of the 500 price: 500 - 500 leaves 0, and 499 is refused.
// Item 4 costs 1100, so 5000 becomes 3900; item 11 costs 4250 and empties the purse.
INSTANTIATE_TEST_SUITE_P(Cases, Buying,
                         ::testing::Values(BuyCase{"ExactlyThePriceLeavesNothing", 1, 500, true, 0},
                                           BuyCase{"OneCoinShortChangesNothing", 1, 499, false, 499},
                                           BuyCase{"ItemFourIsReportedAsItemFive", 4, 5000, true, 3900},
                                           BuyCase{"TheLastItem", 11, 4250, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first item costs 0, so an unchanged purse proves little here. The status is the telling
// check: a second sale would set 3 back to 2 and take the equipped mark away.
TEST_F(ShopPurchasesTest, AnOwnedItemIsNotSoldTwice) {
  Shop& shop = ShopAt(0, 1000);
  shop.BuyItemClicked(&Content());
  EXPECT_EQ(GlobalVariables::totalCoins, 1000);
  EXPECT_EQ(GlobalVariables::shopItems[0].status, 3);
  EXPECT_TRUE(AnalyticsLines().empty());
}

TEST_F(ShopPurchasesTest, ABuyCalledWithoutAPressStillSwapsTheShownButtons) {
  Shop& shop = ShopAt(2, 1000);
  ASSERT_TRUE(BuyButton().activeSelf());
  // Undoes the selection ShopAt made, so the swap has to find its buttons some other way.
  EventSystem::SetSelectedGameObject(nullptr);
  shop.BuyItemClicked(&Content());
  EXPECT_FALSE(BuyButton().activeSelf());
  EXPECT_TRUE(EquipButton().activeSelf());
}

// Builds a record of n fields joined by "#", "0" wherever no status is given: Record(4, {{0, 3},
// {2, 2}}) is "3#0#2#0". Each index must be below n, as it is used unchecked.
std::string Record(int n, std::initializer_list<std::pair<int, int>> statuses) {
  std::vector<std::string> fields(n, "0");
  for (auto [i, s] : statuses) fields[i] = std::to_string(s);
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? "#" : "") + fields[i];
  return out;
}

TEST_F(ShopPurchasesTest, EquippingMovesTheMarkAndTouchesNoCoins) {
  // Stored before ShopAt, since the catalogue is built from the record when the shop opens.
  PlayerPrefs::SetString("ShopItems", Record(12, {{0, 3}, {3, 2}}));
  Shop& shop = ShopAt(3, 777);
  shop.EquipItem(&Content());
  // Two fields change in one step: the old skin drops from 3 to 2 and the new one rises from 2 to
  // 3, so a single 3 remains.
  EXPECT_EQ(Stored("ShopItems"), Record(12, {{0, 2}, {3, 3}}));
  EXPECT_EQ(GlobalVariables::indexOfEquippedItem, 3);
  EXPECT_EQ(GlobalVariables::totalCoins, 777);
  EXPECT_TRUE(Playing("ItemEquipped"));
  EXPECT_TRUE(AnalyticsLines().empty());

  shop.EquipItem(&Content());  // the equipped item again stays equipped
  EXPECT_EQ(Stored("ShopItems"), Record(12, {{0, 2}, {3, 3}}));
  EXPECT_EQ(GlobalVariables::indexOfEquippedItem, 3);
}

// The skin in use is told apart by its own plate and word, not by a greyed
// "EQUIP" that reads as a control switched off; any other owned skin offers "EQUIP".
TEST_F(ShopPurchasesTest, TheEquipButtonSaysWhetherTheCentredSkinIsInUse) {
  Shop& shop = ShopAt(0, 1000);
  auto expectInUse = [&](bool inUse) {
    Frames(10);  // past the button's colour fade
    EXPECT_TRUE(EquipButton().activeInHierarchy());
    EXPECT_EQ(TextAt("AnimationHolder/Body/ButtonEquip/Label"), inUse ? "EQUIPPED" : "EQUIP");
    const Image& plate = *EquipButton().GetComponent<Image>();
    EXPECT_EQ(plate.sprite->name, inUse ? "button_equipped" : "button_equip");
    EXPECT_EQ(plate.DrawColor(), (Color{1, 1, 1, 1})) << "drawn as it is, never greyed";
    EXPECT_EQ(EquipButton().GetComponent<Button>()->interactable, !inUse) << "the skin in use takes no press";
  };
  {
    SCOPED_TRACE("the first skin, in use from the start");
    expectInUse(true);
  }
  // Buying and equipping act on the carousel's current item, so it must be centred before either
  // call. The purse of 1000 covers its price of 500.
  CentreItem(1);
  shop.BuyItemClicked(&Content());
  {
    SCOPED_TRACE("just bought");
    expectInUse(false);
  }
  shop.EquipItem(&Content());
  {
    SCOPED_TRACE("just equipped");
    expectInUse(true);
  }
  // Item 0 fell back from equipped to owned when item 1 took the mark, so its button must offer
  // "EQUIP" again.
  CentreItem(0);
  {
    SCOPED_TRACE("the one it replaced");
    expectInUse(false);
  }
}

TEST_F(ShopPurchasesTest, ALockedItemCannotBeEquipped) {
  Shop& shop = ShopAt(5, 0);
  shop.EquipItem(&Content());
  // Index 0 is the first-run default, so the refused call must leave it where it was.
  EXPECT_EQ(GlobalVariables::indexOfEquippedItem, 0);
  EXPECT_EQ(GlobalVariables::shopItems[5].status, 0);
  EXPECT_FALSE(Playing("ItemEquipped"));
}

TEST_F(ShopPurchasesTest, EquippingInPlayPutsTheSkinOnTheSpinnerAtOnce) {
  GameObject& spinner = MakeObject("Image02");
  Image& picture = *spinner.AddComponent<Image>();
  // Starts on another skin than the expected one, so the change below can be seen. Sprite names
  // count from 1: item 7 wears "spinner_08".
  picture.sprite = Sprite::Art("spinner_01");
  PlayerPrefs::SetString("ShopItems", Record(12, {{0, 3}, {7, 2}}));
  Shop& shop = ShopAt(7, 0, "ShopGamePlay");
  // The panel's reference leads into the play scene, which is not loaded here, so it is pointed at
  // the object made above before the skin is chosen.
  shop.imgPlayScene.Reset(&spinner);
  shop.SelectItemInGamePlay(&Content());
  EXPECT_EQ(picture.sprite->name, "spinner_08");
  EXPECT_EQ(GlobalVariables::indexOfEquippedItem, 7);
  EXPECT_TRUE(Playing("ItemEquipped"));

  CentreItem(9);  // locked: the spinner keeps its skin
  shop.SelectItemInGamePlay(&Content());
  EXPECT_EQ(picture.sprite->name, "spinner_08");
}

TEST_F(ShopPurchasesTest, AVideoUnlockOwnsTheItemWithoutCoins) {
  // Stored as well as passed to ShopAt, so the check below can tell that the saved total was left
  // alone. At 40 coins the item's price of 1750 is out of reach, and only the video can unlock it.
  PlayerPrefs::SetInt("TotalCoins", 40);
  Shop& shop = ShopAt(6, 40);
  ASSERT_TRUE(BuyButton().activeSelf());
  shop.VideoBuy(&Content());
  EXPECT_TRUE(Logged("VideoBuy: item 6"));
  EXPECT_EQ(GlobalVariables::shopItems[6].status, 2);
  EXPECT_EQ(Field(Stored("ShopItems"), 6), "2");
  EXPECT_EQ(Stored("TotalCoins"), 40);
  EXPECT_EQ(GlobalVariables::totalCoins, 40);
  EXPECT_FALSE(BuyButton().activeSelf());
  EXPECT_TRUE(EquipButton().activeSelf());
  // Looks at the enabled flag of the lock's picture, where the coin purchase test looks at the
  // active flag of the Lock object; the two are separate states.
  EXPECT_FALSE(Item(6).Find("Lock")->GetComponent<Image>()->enabled());
  EXPECT_EQ(AnalyticsLines(), std::vector<std::string>{"Items Bought Events#Item Bought#Item 7"});
  EXPECT_TRUE(Playing("ItemBought"));
  EXPECT_TRUE(SparksShown());
}

TEST_F(ShopPurchasesTest, TheIndexedVideoUnlockSkipsTheLogLineAndKeepsTheEquippedMark) {
  Shop& shop = ShopAt(0, 0);
  // This overload takes the item from its argument: item 0 is centred, yet item 9 is unlocked.
  shop.VideoBuy(&Content(), 9);
  EXPECT_FALSE(Logged("VideoBuy: item"));
  EXPECT_EQ(GlobalVariables::shopItems[9].status, 2);
  EXPECT_EQ(AnalyticsLines(), std::vector<std::string>{"Items Bought Events#Item Bought#Item 10"});

  shop.VideoBuy(&Content(), 0);  // already equipped: stays so
  EXPECT_EQ(GlobalVariables::shopItems[0].status, 3);
  // An index past the catalogue's end is answered with a log line.
  shop.VideoBuy(&Content(), 99);
  EXPECT_TRUE(Logged("no catalogue item 99"));
}

TEST_F(ShopPurchasesTest, WatchVideoOnlyWritesItsLogLine) {
  Shop& shop = ShopAt(3, 0);
  const std::string record = PlayerPrefs::GetString("ShopItems");
  shop.WatchVideo();
  EXPECT_TRUE(Logged("show rewarded ad"));
  EXPECT_EQ(PlayerPrefs::GetString("ShopItems"), record);
}

TEST_F(ShopPurchasesTest, AnItemBoughtInTheMainSceneIsUnlockedInThePlaySceneShop) {
  Shop& shop = ShopAt(2, 1000);
  shop.BuyItemClicked(&Content());
  // The first panel is destroyed and a frame run before the next opens, so the purchase has to
  // reach the second shop through shared state and not through the old panel.
  Destroy(shop.gameObject());
  Frames(1);
  OpenShop("ShopGamePlay");
  EXPECT_FALSE(Item(2).Find("Lock")->GetComponent<Image>()->enabled());
  // The neighbour that was not bought guards against a shop that simply hides every lock.
  EXPECT_TRUE(Item(3).Find("Lock")->GetComponent<Image>()->enabled());
}

}  // namespace
