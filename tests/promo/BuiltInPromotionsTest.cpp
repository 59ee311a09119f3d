// The promotion views as a player first meets them, with nothing downloaded
// and no server answering: the more-apps page lists the built-in apps, each
// with an icon of its own and its name whole on its card in letters that
// stand out from the card; the window names the app it shows; and every view
// shows the app its button opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "menus/SplashScene.h"
#include "platform/app/LaunchOptions.h"
#include "platform/core/Screen.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextPlacement.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "promo/ItemView.h"
#include "tests/promo/PromoFixture.h"
#include "tests/support/Offscreen.h"

namespace promo_test {
namespace {

// Relative luminance of an sRGB colour, as the usual contrast rule reads it.
double Luminance(double r, double g, double b) {
  auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
double Luminance(Rgba c) { return Luminance(c.r / 255.0, c.g / 255.0, c.b / 255.0); }
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// What follows "id=" in an address: the app a store link opens.
std::string AppIdIn(const std::string& url) {
  const size_t at = url.find("id=");
  return at == std::string::npos ? "" : url.substr(at + 3);
}

struct Shape {
  int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class BuiltInPromotionsTest : public PromoFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    PromoFixture::SetUp();
    Screen::width = GetParam().width;
    Screen::height = GetParam().height;
    LaunchOptions::Current().promoUrl = "http://127.0.0.1:9/promo.json";  // nothing listens there
    LaunchOptions::Current().adsFill = "";  // no advertisement comes over the views
    SplashScene::pp_flag = true;  // the privacy notice was seen: nothing opens over the menu
    OpenAfterBoot("MainScene");
    At("Canvas/PopUps/DailyReward")->SetActive(false);
  }

  GameObject* At(const std::string& path) const {
    GameObject* o = Engine::Get().FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // The app address the button opens when pressed.
  std::string Opens(GameObject* pressed) {
    auto* button = pressed ? pressed->GetComponent<Button>() : nullptr;
    EXPECT_NE(button, nullptr);
    if (!button) return "";
    const size_t before = Application::OpenedUrls().size();
    button->OnClick();
    EXPECT_EQ(Application::OpenedUrls().size(), before + 1) << pressed->Path();
    return Application::OpenedUrls().size() > before ? Application::OpenedUrls().back() : "";
  }
  std::vector<Pexwick::MoreAppsPage::ItemView*> OpenPage() {
    At("Canvas/PromoViews/MoreApps/MoreAppsButton")->GetComponent<Button>()->OnClick();
    RunFor(1.6f);  // past the opening animation
    std::vector<Pexwick::MoreAppsPage::ItemView*> entries;
    for (const auto& child : At(kContent)->children())
      if (auto* view = child->GetComponentInChildren<Pexwick::MoreAppsPage::ItemView>(); view && !child->IsDestroyed())
        entries.push_back(view);
    return entries;
  }

  void Draw() {
    renderer_.Invalidate();
    renderer_.Repaint(SceneRenderer::Target::KeepsPixels, target_.surface());
  }
  // The name is drawn wholly inside `card` and its own rectangle, and its
  // letters stand out from what is drawn behind them.
  void ExpectWholeAndLegible(Text& name, const Rect& card) {
    const std::string what = "\"" + name.text + "\"";
    ASSERT_FALSE(name.text.empty());
    const std::optional<TextPlacement> placed = PlaceText(name, renderer_.texts());
    ASSERT_TRUE(placed) << what;
    const Rect ink = InkExtent(name, *placed, renderer_.texts());
    const Rect own = name.gameObject()->rect->screenRect;
    constexpr float kSlack = 1;
    for (const Rect& box : {card, own}) {
      EXPECT_GE(ink.x, box.x - kSlack) << what;
      EXPECT_GE(ink.y, box.y - kSlack) << what;
      EXPECT_LE(ink.x + ink.w, box.x + box.w + kSlack) << what;
      EXPECT_LE(ink.y + ink.h, box.y + box.h + kSlack) << what;
    }
    // The letters are the pixels the text changes; behind them is what is drawn without it.
    Draw();
    std::vector<Rgba> with;
    const int x0 = int(ink.x), y0 = int(ink.y), x1 = int(ink.x + ink.w), y1 = int(ink.y + ink.h);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) with.push_back(target_.At(x, y));
    name.SetEnabled(false);
    Draw();
    name.SetEnabled(true);
    double behind = 0;
    int letters = 0;
    for (int y = y0, i = 0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++i) {
        const Rgba under = target_.At(x, y);
        if (Near(with[size_t(i)], under, 48)) continue;
        behind += Luminance(under);
        ++letters;
      }
    ASSERT_GT(letters, 0) << what << " draws nothing";
    const double text = Luminance(name.color.r, name.color.g, name.color.b);
    EXPECT_GE(Contrast(text, behind / letters), 4.5) << what << " hardly stands out from its card";
  }

  static constexpr const char* kContent = "Canvas/PromoViews/MoreApps/Page/AnimationHolder/Body/Scroll/Viewport/Content";
  Offscreen target_{GetParam().width, GetParam().height};
  SceneRenderer renderer_{target_.renderer()};
};

TEST_P(BuiltInPromotionsTest, TheListShowsEveryAppWithAnIconOfItsOwnAndItsWholeName) {
  const auto entries = OpenPage();
  ASSERT_GE(entries.size(), 2u) << "the built-in list shows at once";
  const Rect viewport = At("Canvas/PromoViews/MoreApps/Page/AnimationHolder/Body/Scroll/Viewport")->rect->screenRect;
  std::map<std::string, std::string> iconOf;  // art name -> app name
  for (auto* entry : entries) {
    ASSERT_TRUE(entry->icon && entry->appName);
    const SpriteRef& icon = entry->icon->sprite;
    ASSERT_NE(icon, nullptr) << entry->appName->text;
    EXPECT_NE(icon->name, "promo_placeholder") << entry->appName->text << " has no icon of its own";
    EXPECT_TRUE(iconOf.emplace(icon->name, entry->appName->text).second)
        << entry->appName->text << " shows the icon of " << iconOf[icon->name];
    const Rect card = entry->gameObject()->rect->screenRect;
    EXPECT_TRUE(card.x >= viewport.x && card.y >= viewport.y && card.x + card.w <= viewport.x + viewport.w &&
                card.y + card.h <= viewport.y + viewport.h)
        << entry->appName->text << "'s card is cut by the list's edge";
    ExpectWholeAndLegible(*entry->appName, card);
  }
}

TEST_P(BuiltInPromotionsTest, EveryViewShowsTheAppItsButtonOpens) {
  struct Listed {
    SpriteRef icon;
    std::string name;
  };
  std::map<std::string, Listed> byId;
  for (auto* entry : OpenPage()) byId[AppIdIn(Opens(entry->btn->gameObject()))] = {entry->icon->sprite, entry->appName->text};
  At("Canvas/PromoViews/MoreApps/Page/AnimationHolder/Body/ButtonClose")->GetComponent<Button>()->OnClick();
  RunFor(1.6f);

  GameObject* tile = At("Canvas/PromoViews/NativeAd");
  const SpriteRef tileIcon = At("Canvas/PromoViews/NativeAd/Icon")->GetComponent<Image>()->sprite;
  const std::string tileApp = AppIdIn(Opens(tile));
  ASSERT_TRUE(byId.count(tileApp)) << tileApp << " is not in the list";
  EXPECT_EQ(tileIcon, byId[tileApp].icon) << "the tile opens " << byId[tileApp].name;

  At("Canvas/PromoViews/ButtonPromo")->GetComponent<Button>()->OnClick();
  RunFor(1.6f);
  const std::string body = "Canvas/PromoViews/PromoWindow/AnimationHolder/Body/";
  const SpriteRef windowIcon = At(body + "Icon")->GetComponent<Image>()->sprite;
  auto* windowName = At(body + "Name")->GetComponent<Text>();
  ASSERT_NE(windowName, nullptr);
  const std::string windowApp = AppIdIn(Opens(At(body + "ButtonPlay")));
  ASSERT_TRUE(byId.count(windowApp)) << windowApp << " is not in the list";
  EXPECT_EQ(windowIcon, byId[windowApp].icon) << "the window opens " << byId[windowApp].name;
  EXPECT_EQ(windowName->text, byId[windowApp].name);
  ExpectWholeAndLegible(*windowName, At(body + "Panel")->rect->screenRect);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BuiltInPromotionsTest, ::testing::Values(Shape{1280, 720}, Shape{720, 1280}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return "At" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace promo_test
