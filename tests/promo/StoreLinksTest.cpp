// Store links from app ids that come from a download.
#include <gtest/gtest.h>

#include "promo/StoreLinks.h"

namespace {

using namespace Pexwick;

TEST(StoreLinksTest, IdsBecomeOneQueryValue) {
  struct Case {
    const char* id;
    const char* market;
    const char* web;
  };
  // Unescaped, the & and # in an id would start a second parameter or a fragment; as %26 and %23
  // they stay inside the id value. Dots and ~ pass as they are, a space becomes %20 rather than +,
  // and an empty id still gives a link, with nothing after "id=".
  const Case cases[] = {
      {"com.qzt.rocket.raider", "market://details?id=com.qzt.rocket.raider",
       "https://store.example/apps/details?id=com.qzt.rocket.raider"},
      {"a&id=evil#x", "market://details?id=a%26id%3Devil%23x", "https://store.example/apps/details?id=a%26id%3Devil%23x"},
      {"two words", "market://details?id=two%20words", "https://store.example/apps/details?id=two%20words"},
      {"$(touch x);rm -rf ~", "market://details?id=%24%28touch%20x%29%3Brm%20-rf%20~",
       "https://store.example/apps/details?id=%24%28touch%20x%29%3Brm%20-rf%20~"},
      {"../../etc/passwd", "market://details?id=..%2F..%2Fetc%2Fpasswd",
       "https://store.example/apps/details?id=..%2F..%2Fetc%2Fpasswd"},
      {"`id`|x\n", "market://details?id=%60id%60%7Cx%0A", "https://store.example/apps/details?id=%60id%60%7Cx%0A"},
      {"", "market://details?id=", "https://store.example/apps/details?id="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MarketLink(c.id), c.market);
    EXPECT_EQ(StoreWebLink("https://store.example/apps/details", c.id), c.web);
  }
  // A base address that already has a query gets the id joined with & instead of a second question
  // mark.
  EXPECT_EQ(StoreWebLink("https://store.example/d?hl=en", "x"), "https://store.example/d?hl=en&id=x");
}

}  // namespace
