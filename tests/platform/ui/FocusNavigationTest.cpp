// Tab's order and the arrows' choice, on small layouts drawn as rectangles.
#include "platform/ui/FocusNavigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace {

// Builds targets from a list of names and rectangles, hands them to FocusNavigation and reads the
// answers back as names. Targets makes one GameObject per entry and the fixture keeps it alive,
// since a FocusTarget carries only a pointer to its object. Names flattens a sorted list for
// comparison; Find turns a name into the index that Toward takes and returns.
struct Named {
  const char* name;
  Rect rect;  // bottom-left origin
};

class FocusNavigationTest : public ::testing::Test {
 protected:
  std::vector<FocusTarget> Targets(std::initializer_list<Named> layout) {
    std::vector<FocusTarget> targets;
    for (const Named& n : layout) {
      // Held through unique_ptr, so the objects stay put when the vector grows and pointers
      // already handed out remain valid.
      objects_.push_back(std::make_unique<GameObject>(n.name));
      targets.push_back({objects_.back().get(), n.rect});
    }
    return targets;
  }
  static std::string Names(const std::vector<FocusTarget>& targets) {
    std::string names;
    for (const FocusTarget& t : targets) names += (names.empty() ? "" : " ") + t.object->name;
    return names;
  }
  static int Find(const std::vector<FocusTarget>& targets, const std::string& name) {
    for (size_t i = 0; i < targets.size(); ++i)
      if (targets[i].object->name == name) return int(i);
    return -1;
  }
  std::vector<std::unique_ptr<GameObject>> objects_;
};

TEST_F(FocusNavigationTest, ReadingOrderIsRowsFromTheTopEachFromTheLeft) {
  // A close button high at the right, two tall buttons a little out of line, three small ones below.
  auto targets = Targets({{"small3", {500, 100, 80, 80}},
                          {"tallB", {300, 390, 200, 200}},
                          {"small1", {100, 100, 80, 80}},
                          {"close", {700, 650, 60, 60}},
                          {"tallA", {50, 410, 200, 200}},
                          {"small2", {300, 110, 80, 60}}});
  // small2 is the telling one: its bottom edge (110) is higher than its neighbours' (100) and its
  // top edge (170) lower than theirs (180), so ordering by either edge alone would pull it out of
  // the middle.
  FocusNavigation::SortForReading(targets);
  EXPECT_EQ(Names(targets), "close tallA tallB small1 small2 small3");
}

TEST_F(FocusNavigationTest, AnArrowLeadsToTheNearestThatWayKeepingToItsLine) {
  //   a  b  c
  //   d     e
  auto targets = Targets({{"a", {0, 200, 100, 50}},
                          {"b", {200, 200, 100, 50}},
                          {"c", {400, 200, 100, 50}},
                          {"d", {0, 0, 100, 50}},
                          {"e", {400, 0, 100, 50}}});
  struct Case {
    const char* from;
    Vec2 direction;
    const char* to;  // "" for none that way
  };
  // y grows upwards, so {0, -1} goes from a down to d. From d to the right, b's centre is nearer
  // (about 283 units) than e's (400), yet e wins because it lies on d's own line.
  const Case cases[] = {
      {"a", {1, 0}, "b"},  {"b", {1, 0}, "c"}, {"c", {1, 0}, ""},  {"a", {0, -1}, "d"},
      {"c", {0, -1}, "e"}, {"d", {1, 0}, "e"}, {"e", {0, 1}, "c"},
      {"d", {0, 1}, "a"},  {"a", {0, 1}, ""},   {"e", {-1, 0}, "d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " toward " + std::to_string(c.direction.x) + "," + std::to_string(c.direction.y));
    const int to = FocusNavigation::Toward(targets, Find(targets, c.from), c.direction);
    EXPECT_EQ(to < 0 ? std::string() : targets[size_t(to)].object->name, c.to);
  }
  EXPECT_EQ(FocusNavigation::Toward(targets, -1, {1, 0}), -1) << "from nothing, an arrow leads nowhere";
}

}  // namespace
