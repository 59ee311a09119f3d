// The order of every life moment, written once:
//   created (Awake) before any Start; Start once, before the first Update;
//   enable top-down; disable in reverse (children first, last component first);
//   switching an object off stops its components' routines.
#include "platform/core/EngineState.h"
#include "platform/core/Log.h"

void Engine::AwakeComponent(Component& c) {
  if (c.awoken_ || c.IsDestroyed()) return;
  c.awoken_ = true;
  c.Awake();
}

void Engine::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  impl_->startQueue.emplace_back(&c);
}

void Engine::EnableComponent(Component& c) {
  if (c.IsDestroyed()) return;
  AwakeComponent(c);
  if (!c.enabled_ || !c.gameObject_->activeInHierarchy() || c.enabledNotified_) return;
  c.enabledNotified_ = true;
  const TypeInfo& type = c.Type();
  if (type.hasUpdate) impl_->updating.emplace_back(&c);
  if (type.hasFixedUpdate) impl_->fixedUpdating.emplace_back(&c);
  QueueStart(c);
  c.OnEnable();
}

void Engine::DisableComponent(Component& c) {
  if (!c.enabledNotified_) return;
  c.enabledNotified_ = false;
  c.OnDisable();
}

void Engine::CollectComponents(GameObject& object, std::vector<Component*>& out, bool activeOnly) {
  if (activeOnly && !object.activeSelf_) return;
  for (auto& c : object.components_) out.push_back(c.get());
  for (size_t i = 0; i < object.children_.size(); ++i)
    CollectComponents(*object.children_[i], out, activeOnly);
}

void Engine::Enable(GameObject& object) {
  // Copies: a life moment may add components or children.
  auto components = object.components_;
  for (auto& c : components) {
    if (!object.activeInHierarchy()) return;
    EnableComponent(*c);
  }
  auto children = object.children_;
  for (auto& child : children)
    if (child->activeSelf_ && !child->IsDestroyed()) Enable(*child);
}

void Engine::Disable(GameObject& object) {
  auto children = object.children_;
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if ((*it)->activeSelf_) Disable(**it);
  auto components = object.components_;
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    StopRoutines(**it, {});
    DisableComponent(**it);
  }
}

void Engine::SetActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  bool was = object.activeInHierarchy();
  object.activeSelf_ = active;
  bool now = object.activeInHierarchy();
  if (impl_->buildDepth > 0) return;  // a scene being built is enabled as a whole
  if (!was && now) Enable(object);
  if (was && !now) Disable(object);
}

void Engine::SetEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  if (impl_->buildDepth > 0 || !c.gameObject_->activeInHierarchy()) return;
  if (enabled) EnableComponent(c);
  else DisableComponent(c);
}

Component* Engine::AttachComponent(GameObject& object, std::shared_ptr<Component> component) {
  component->gameObject_ = &object;
  object.components_.push_back(component);
  // Outside a scene build a new component on an active object comes alive at once.
  if (impl_->buildDepth == 0 && object.activeInHierarchy()) EnableComponent(*component);
  return component.get();
}

void Engine::BeginSceneBuild() { impl_->buildDepth++; }

void Engine::EndSceneBuild(Scene* scene, GameObject* onlyRoot) {
  if (--impl_->buildDepth > 0) return;
  std::vector<Component*> all;
  if (onlyRoot) {
    if (onlyRoot->activeInHierarchy()) CollectComponents(*onlyRoot, all, true);
  } else if (scene) {
    for (auto& root : scene->roots) CollectComponents(*root, all, true);
  }
  // Every component of the scene is created before any is enabled or started.
  for (Component* c : all)
    if (c->gameObject_->activeInHierarchy()) AwakeComponent(*c);
  for (Component* c : all)
    if (c->gameObject_->activeInHierarchy()) EnableComponent(*c);
}
