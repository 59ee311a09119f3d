/*
 * Judges a laid-out screen from the interface tree and the world's box colliders. LayoutFaults
 * first asks ReachableControls which controls a press can get to, which also refreshes the tree,
 * then compares those controls with the screen and with each other. After that it measures the
 * visible texts and compares them with the screen, their own boxes, other texts and the controls.
 * Node indices follow the draw order and tie the steps together: a higher index is drawn later and
 * so lies on top, and -1 marks a world button, which has no node.
 */
#include "tests/support/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "ads/ClickedDetactorAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/TextPlacement.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"

namespace {

// Areas that do not meet give a size of zero, never a negative one: spans 0 to 10 and 20 to 30
// would give a width of -10, which is raised to 0. Callers rely on this when they test for w <= 0.
Rect Meet(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Rect ScreenRect() { return {0, 0, float(Screen::width), float(Screen::height)}; }

std::string Describe(const Rect& r) {
  std::ostringstream s;
  s << "[" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.w) << "x" << std::lround(r.h) << "]";
  return s.str();
}

bool Inside(const Rect& inner, const Rect& outer, float tolerance) {
  return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
         inner.x + inner.w <= outer.x + outer.w + tolerance && inner.y + inner.h <= outer.y + outer.h + tolerance;
}

// A world button's touch area on screen: its box seen through the main camera.
std::optional<Rect> TouchArea(const BoxCollider2D& box, const Camera& camera) {
  const GameObject& o = *box.gameObject();
  const Vec3 scale = o.WorldScale();
  // A mirrored object has a negative scale; the absolute value keeps the half size positive.
  const Vec2 half{std::abs(box.size().x * scale.x) / 2, std::abs(box.size().y * scale.y) / 2};
  const Vec2 c = box.WorldCenter();
  const Vec3 a = camera.WorldToScreenPoint({c.x - half.x, c.y - half.y, 0});
  const Vec3 b = camera.WorldToScreenPoint({c.x + half.x, c.y + half.y, 0});
  return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// An inactive object ends the walk for its whole branch, as its children are not shown either.
// Each enabled box makes an entry of its own, so an object with two boxes is listed twice under
// one path.
void WorldControls(GameObject& object, const Camera& camera, std::vector<ReachableControl>& out) {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  auto* detector = object.GetComponent<ClickedDetactorAds>();
  if (detector && detector->enabled())
    for (BoxCollider2D* box : BoxCollider2D::On(object))
      if (box->enabled())
        if (std::optional<Rect> area = TouchArea(*box, camera)) out.push_back({object.Path(), *area, -1});
  for (auto& child : object.children()) WorldControls(*child, camera, out);
}

// The shared area must exceed the tolerance in both directions: with a tolerance of 1, a strip 200
// wide and 1 high is still two neighbours touching.
bool Overlap(const Rect& a, const Rect& b, float tolerance) {
  const Rect both = Meet(a, b);
  return both.w > tolerance && both.h > tolerance;
}

// Climbs the parents until the index turns negative at a root. A node counts as below itself,
// which lets a control match its own graphic.
bool IsBelow(const InterfaceTree& tree, int node, int ancestor) {
  for (int i = node; i >= 0; i = tree.nodes()[i].parent)
    if (i == ancestor) return true;
  return false;
}

// Whether a picture drawn between two nodes hides the lower one where they
// meet: a pop-up's dim or panel over the screen beneath it.
bool HiddenBetween(const InterfaceTree& tree, int lower, int upper, const Rect& where) {
  const auto& nodes = tree.nodes();
  for (int k = lower + 1; k < upper; ++k) {
    const InterfaceNode& n = nodes[k];
    if (!n.visible || !n.graphic || n.graphic->DrawColor().a < 0.5f || IsBelow(tree, lower, k)) continue;
    // Letters leave gaps, so a text's rectangle does not hide what is behind it.
    if (dynamic_cast<const Text*>(n.graphic)) continue;
    const Rect covered = Meet(n.object->rect->screenRect, n.clip);
    // One picture must cover the whole meeting area by itself; two that cover half each do not
    // count.
    if (Inside(where, covered, 0.5f)) return true;
  }
  return false;
}

struct ShownText {
  int node;
  std::string what;
  Rect placed;  // clipped by the masks above it
};

}  // namespace

// Scales by the shorter side, so turning the screen changes nothing: 1280x720 gives 14, and both
// 1920x1080 and 1080x1920 give 21.
float LegibleTextPixels(int width, int height) { return 14.f * float(std::min(width, height)) / 720.f; }

namespace {

// Hits at a point from the top down, as a press sees them.
std::vector<int> HitsAt(const InterfaceTree& tree, Vec2 p) {
  std::vector<int> hits;
  const auto& nodes = tree.nodes();
  // Runs from the last node drawn to the first, so the front of the list is what a press meets.
  for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
    const InterfaceNode& n = nodes[i];
    if (n.visible && n.graphic && n.graphic->raycastTarget && n.object->rect->screenRect.Contains(p) && n.clip.Contains(p))
      hits.push_back(i);
  }
  return hits;
}

}  // namespace

std::vector<ReachableControl> ReachableControls(std::vector<std::string>& faults) {
  std::vector<ReachableControl> controls;
  const InterfaceTree& tree = Engine::Get().GetSystem<InterfaceSystem>()->Refresh();
  const Rect screen = ScreenRect();
  for (const InterfaceNode& n : tree.nodes()) {
    if (!n.visible || !n.selectable || !n.selectable->enabled() || !n.selectable->IsInteractable()) continue;
    const Rect shown = Meet(n.object->rect->screenRect, n.clip);
    if (shown.w <= 0 || shown.h <= 0) continue;  // scrolled out of its mask
    // Pressed where the player can see it: the middle of its part on screen.
    const Rect onScreen = Meet(shown, screen);
    // A button from x = -40 to 60 is probed at 30, the middle of its visible part. One wholly off
    // the screen is probed at its own centre, so it can still be listed and then reported by
    // LayoutFaults instead of silently dropping out.
    const Rect probe = onScreen.w > 0 && onScreen.h > 0 ? onScreen : shown;
    const std::vector<int> hits = HitsAt(tree, probe.Center());
    const Selectable* top = hits.empty() ? nullptr : tree.ControlOf(hits.front());
    if (top == n.selectable) {
      // Keeps the rectangle before it is cut to the screen, or a control running over the edge
      // could not be noticed later. The index is the node's distance from the start of the array.
      controls.push_back({n.object->Path(), shown, int(&n - tree.nodes().data())});
      continue;
    }
    if (!top) continue;  // under a pop-up or a panel: out of reach, rightly
    // Another control on top: straight over this one is a fault, over a
    // pop-up's panel that hides this one is not.
    for (int hit : hits) {
      // Skips the hits that belong to the top control; the next one decides. If it is this
      // control, nothing but the top control covers it and that is reported. If it is a panel or
      // another control, this one is hidden by a pop-up and is left out.
      const Selectable* below = tree.ControlOf(hit);
      if (below == top) continue;
      if (below == n.selectable)
        faults.push_back(n.object->Path() + " is covered at its centre by the control " + top->gameObject()->Path());
      break;
    }
  }
  if (Camera* camera = Camera::main())
    for (Scene* scene : Engine::Get().LoadedScenes())
      for (auto& root : scene->roots) WorldControls(*root, *camera, controls);
  return controls;
}

std::vector<std::string> LayoutFaults(const LayoutRules& rules, TextCache& texts) {
  std::vector<std::string> faults;
  const std::vector<ReachableControl> controls = ReachableControls(faults);
  const Rect screen = ScreenRect();
  for (const ReachableControl& c : controls)
    if (!Inside(c.screen, screen, rules.tolerance))
      faults.push_back(c.path + " " + Describe(c.screen) + " is not wholly on the " + Describe(screen) + " screen");
  // Starting j after i compares each pair once and never a control with itself.
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const Rect both = Meet(controls[i].screen, controls[j].screen);
      if (both.w > rules.tolerance && both.h > rules.tolerance)
        faults.push_back(controls[i].path + " " + Describe(controls[i].screen) + " overlaps " + controls[j].path + " " +
                         Describe(controls[j].screen));
    }

  // Taken without another refresh, so the node indices stored in the controls still belong to this
  // tree.
  const InterfaceTree& tree = Engine::Get().GetSystem<InterfaceSystem>()->tree();
  std::vector<ShownText> shownTexts;
  for (const InterfaceNode& n : tree.nodes()) {
    auto* text = dynamic_cast<Text*>(n.graphic);
    if (!n.visible || !text || text->text.empty() || text->DrawColor().a <= 0.05f) continue;
    const std::optional<TextPlacement> p = PlaceText(*text, texts);
    if (!p) continue;
    // Two rectangles are kept: the drawn letters in full for the check against the text's own box,
    // and the part the masks let through for what the player sees.
    const Rect ink = InkExtent(*text, *p, texts);
    const Rect shown = Meet(ink, n.clip);
    if (shown.w <= 0 || shown.h <= 0) continue;  // scrolled out of its mask
    const std::string what = n.object->Path() + " \"" + text->text.substr(0, 24) + "\"";
    shownTexts.push_back({int(&n - tree.nodes().data()), what, shown});
    if (float(p->pixelSize) < rules.smallestText)
      faults.push_back(what + " is drawn " + std::to_string(p->pixelSize) + " px high, below " +
                       std::to_string(rules.smallestText).substr(0, 4));
    if (!Inside(shown, screen, rules.tolerance))
      faults.push_back(what + " " + Describe(shown) + " runs off the screen");
    // Letters may stand out of their box a little, by a tenth of their size: 4 pixels for a 40
    // pixel text, and never less than the general tolerance.
    if (!Inside(ink, n.object->rect->screenRect, std::max(rules.tolerance, 0.1f * float(p->pixelSize))))
      faults.push_back(what + " " + Describe(ink) + " spills out of its box " +
                       Describe(n.object->rect->screenRect));
  }
  for (size_t i = 0; i < shownTexts.size(); ++i) {
    const ShownText& a = shownTexts[i];
    for (size_t j = i + 1; j < shownTexts.size(); ++j) {
      const ShownText& b = shownTexts[j];
      // Texts were gathered in draw order, so a is always the lower of the two, as HiddenBetween
      // needs. A pop-up's panel between them means the player sees just one.
      if (Overlap(a.placed, b.placed, rules.tolerance) && !HiddenBetween(tree, a.node, b.node, Meet(a.placed, b.placed)))
        faults.push_back(a.what + " " + Describe(a.placed) + " and " + b.what + " " + Describe(b.placed) + " overlap");
    }
    for (const ReachableControl& c : controls) {
      if (c.node >= 0 && IsBelow(tree, a.node, c.node)) continue;  // the control's own label
      if (!Overlap(a.placed, c.screen, rules.tolerance)) continue;
      const Rect where = Meet(a.placed, c.screen);
      // A world button lies under the whole interface; else whichever is drawn later is on top.
      const bool textOnTop = c.node < 0 || a.node > c.node;
      // The lower node has to be passed first, so the order depends on which is on top. A world
      // button has no node to start from, so a text over it is reported without looking for a
      // picture in between.
      if (textOnTop ? (c.node >= 0 && HiddenBetween(tree, c.node, a.node, where))
                    : HiddenBetween(tree, a.node, c.node, where))
        continue;
      faults.push_back(a.what + " " + Describe(a.placed) + (textOnTop ? " lies over " : " lies under ") + c.path +
                       " " + Describe(c.screen));
    }
  }
  return faults;
}
