// The frame loop and the scene set. The frame reads like a table of contents.
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/EngineState.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Clock.h"

namespace {
Engine*& instance() {
  // Null until the first Get() and again after Shutdown, so the next Get() builds a new engine.
  static Engine* e = nullptr;
  return e;
}
}  // namespace

Engine::Engine() : impl_(std::make_unique<Impl>()) {
  // Held apart from `scenes`, so UnloadScenes passes it by and ActiveScene does not return it.
  impl_->keptAlive = std::make_unique<Scene>();
  impl_->keptAlive->name = "DontDestroyOnLoad";
  impl_->ownedSystems = EngineSystems::CreateAll();
  // `systems` holds plain pointers. Those from AddSystem are not owned, so their owner must call
  // RemoveSystem before destroying them.
  for (auto& s : impl_->ownedSystems) impl_->systems.push_back(s.get());
}

Engine::~Engine() = default;

Engine& Engine::Get() {
  if (!instance()) instance() = new Engine();
  return *instance();
}

void Engine::Shutdown() {
  Engine* e = instance();
  if (!e) return;
  e->UnloadScenes();
  Scene& kept = *e->impl_->keptAlive;
  for (auto& root : kept.roots) e->FreeObjectTree(*root);
  kept.roots.clear();
  // Cleared only after the OnDestroy calls above: code there may use Engine::Get(), which would
  // build a second engine if the pointer were already null.
  instance() = nullptr;
  delete e;
  Time::Reset();
}

void Engine::Frame(float unscaledDt) {
  // A load asked for while no scene is there (the game's start) is carried
  // out before the frame, as if at the end of the one before: the first
  // frame then shows the first scene, not an empty window.
  if (impl_->scenes.empty()) RunPendingLoad();
  Time::frameCount++;
  Time::unscaledDeltaTime = unscaledDt;
  Time::unscaledTime += unscaledDt;
  Clock::Advance(unscaledDt);
  // A long frame is capped before it is scaled: with maximumDeltaTime 0.1 and timeScale 2, a frame
  // of 0.5 s moves game time by 0.2 s, while unscaledTime gains the full 0.5 s.
  Time::deltaTime = std::min(unscaledDt, Time::maximumDeltaTime) * Time::timeScale;
  Time::time += Time::deltaTime;

  // A copy, so that adding or removing a system during a phase does not upset these loops. An
  // added system joins them next frame; a removed one is still called until this frame ends and
  // must live that long.
  auto systems = impl_->systems;
  for (auto* s : systems) s->ReadInput();
  RunStarts();
  for (auto* s : systems) s->DispatchInterfaceEvents();
  RunFixedSteps();
  // A second pass, for components enabled by interface events or fixed steps: RunUpdates skips
  // those that have not started.
  RunStarts();
  RunUpdates();
  RunRoutines(false);
  RunScheduledCalls();
  for (auto* s : systems) s->Animate(Time::deltaTime, unscaledDt);
  for (auto* s : systems) s->Draw();
  RunRoutines(true);
  for (auto* s : systems) s->EndFrame();
  // This frame's Destroy requests are settled before a load can unload the scenes that hold their
  // objects.
  FlushDestroyed();
  RunPendingLoad();
}

void Engine::RunFixedSteps() {
  // What is left over carries into the next frame: with a step of 0.25 and an empty accumulator, a
  // deltaTime of 0.625 runs two steps and leaves 0.125.
  impl_->fixedAccumulator += Time::deltaTime;
  const float step = Time::fixedDeltaTime;
  // A step of zero would never use up the accumulator, and the loop below would not end.
  if (step <= 0) return;
  while (impl_->fixedAccumulator >= step) {
    impl_->fixedAccumulator -= step;
    Time::inFixedStep = true;
    auto& list = impl_->fixedUpdating;
    // The count is taken first and entries are reached by index: a handle appended during the pass
    // may move the vector's storage, and it waits for the next step.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i)
      if (Component* c = list[i].Get(); c && c->enabledNotified_) c->FixedUpdate();
    std::erase_if(list, [](const Handle<Component>& h) { return !h || !h->enabledNotified_; });
    for (auto* s : impl_->systems) s->PhysicsStep(step);
    Time::inFixedStep = false;
  }
}

void Engine::RunStarts() {
  // A component enabled by another's Start starts in this pass too.
  while (!impl_->startQueue.empty()) {
    // The queue is taken out whole, so a Start that enables other components fills a new one,
    // which the outer loop picks up next.
    auto queue = std::move(impl_->startQueue);
    // A moved-from vector has unspecified contents; this makes it surely empty before any Start
    // adds to it.
    impl_->startQueue.clear();
    for (auto& h : queue) {
      Component* c = h.Get();
      if (!c) continue;
      // Lowered even when Start is skipped below: a component disabled before its turn leaves the
      // queue unstarted and has to be able to queue again.
      c->startQueued_ = false;
      if (c->started_ || !c->enabledNotified_) continue;
      // Set before the call, so whatever Start triggers already finds the component started.
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::RunUpdates() {
  auto& list = impl_->updating;
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i].Get();
    // Not started yet: enabled during this pass; it starts and updates next frame.
    if (c && c->enabledNotified_ && c->started_) c->Update();
  }
  // Erased after the pass, not during it, because removing an entry would shift the indexes still
  // to be visited.
  std::erase_if(list, [](const Handle<Component>& h) { return !h || !h->enabledNotified_; });
}

// --- Scenes ---

std::vector<Scene*> Engine::LoadedScenes() {
  std::vector<Scene*> out;
  for (auto& s : impl_->scenes) out.push_back(s.get());
  out.push_back(impl_->keptAlive.get());
  return out;
}

Scene* Engine::ActiveScene() const {
  return impl_->scenes.empty() ? nullptr : impl_->scenes.back().get();
}

Scene* Engine::KeptAliveScene() { return impl_->keptAlive.get(); }

Scene* Engine::CreateEmptyScene(std::string name, int buildIndex) {
  auto scene = std::make_unique<Scene>();
  scene->name = std::move(name);
  scene->buildIndex = buildIndex;
  // The newest scene goes last, which makes it the one ActiveScene returns.
  impl_->scenes.push_back(std::move(scene));
  return impl_->scenes.back().get();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->parent()) object = object->parent();  // only whole trees are kept
  Scene* from = object->scene();
  if (!from || from == impl_->keptAlive.get()) return;
  auto owned = from->ReleaseRoot(object);
  if (owned) impl_->keptAlive->AdoptRoot(std::move(owned));
}

void Engine::RequestSceneLoad(std::shared_ptr<AsyncLoad> load) { impl_->pendingLoads.push_back(std::move(load)); }

void Engine::UnloadScenes() {
  for (auto* s : impl_->systems) s->SceneUnloading();
  // The scenes leave impl_ before any callback runs, so searches made from OnDisable or OnDestroy
  // no longer reach them. The local vector keeps all their objects in memory until every scene has
  // been taken down.
  auto scenes = std::move(impl_->scenes);
  impl_->scenes.clear();
  for (auto& scene : scenes) {
    // All roots of a scene are disabled before the first is freed, so no OnDisable meets a
    // neighbour already destroyed by this loop. A root has no parent, so its own activeSelf_
    // decides.
    for (auto& root : scene->roots)
      if (root->activeSelf_) Disable(*root);
    for (auto& root : scene->roots) FreeObjectTree(*root);
  }
  scenes.clear();  // frees every object; handles to them now read empty
}

void Engine::FreeObjectTree(GameObject& object) {
  // Children go before the object's own components. The copy keeps them alive and the loop steady
  // if an OnDestroy changes the list.
  auto children = object.children_;
  for (auto& child : children) FreeObjectTree(*child);
  for (auto& c : object.components_) {
    if (c->IsDestroyed()) continue;
    StopRoutines(*c, {});
    CancelCalls(*c, {});
    // A component that never woke gets no OnDestroy. The destroyed mark follows the call, and the
    // check above uses it to prevent a second one.
    if (c->awoken_) c->OnDestroy();
    c->MarkDestroyed();
  }
  object.MarkDestroyed();
}

void Engine::ActivateNewScene(Scene* scene) {
  for (auto* s : impl_->systems) s->SceneLoaded();
  // A listener may register another one, which would disturb a loop over the original; the
  // newcomer first hears of the next scene.
  auto listeners = impl_->sceneLoaded;
  for (auto& l : listeners)
    if (l.owner) l.fn(*scene);
  std::erase_if(impl_->sceneLoaded, [](const SceneLoadedListener& l) { return !l.owner; });
}

void Engine::RunPendingLoad() {
  if (impl_->pendingLoads.empty()) return;
  // A copy, because entries are erased on the way and a load may request another, which waits for
  // the next call. It also keeps each load alive after its erase.
  auto loads = impl_->pendingLoads;
  for (auto& load : loads) {
    AsyncLoad::Step step = load->Advance();
    if (step == AsyncLoad::Step::Pending) continue;  // carries on next frame
    std::erase(impl_->pendingLoads, load);
    if (step == AsyncLoad::Step::Failed) continue;  // the old scene stays
    // The old scenes go only once a load is ready. If two loads are ready in one pass, the second
    // unloads what the first activated, so the later request remains.
    UnloadScenes();
    load->Activate();
  }
}

// --- Finding ---

namespace {
GameObject* FindActiveByName(GameObject& object, std::string_view name) {
  // An inactive or destroyed object hides its whole subtree. Parents are tested on the way down,
  // so activeSelf is enough here.
  if (!object.activeSelf() || object.IsDestroyed()) return nullptr;
  if (object.name == name) return &object;
  for (auto& child : object.children())
    if (GameObject* found = FindActiveByName(*child, name)) return found;
  return nullptr;
}
}  // namespace

GameObject* Engine::FindByName(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) return FindByPath(name);
  for (Scene* scene : const_cast<Engine*>(this)->LoadedScenes())
    for (auto& root : scene->roots)
      if (GameObject* found = FindActiveByName(*root, name)) return found;
  return nullptr;
}

GameObject* Engine::FindByPath(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // "/Menu/Panel/Title" gives the root name "Menu" and leaves "Panel/Title" for GameObject::Find,
  // which, unlike the search by name, does not ask whether objects are active.
  const size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (Scene* scene : const_cast<Engine*>(this)->LoadedScenes()) {
    GameObject* root = scene->FindRoot(rootName);
    if (!root) continue;
    if (slash == std::string_view::npos) return root;
    // A root of the right name without the rest of the path does not end the search; the next
    // scene is tried.
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// --- Destruction, pause and quit ---

void Engine::Destroy(GameObject* object) {
  // Only noted here; the object goes on living until FlushDestroyed. A handle is kept because the
  // object may be freed with its parent before its turn.
  if (object && !object->IsDestroyed()) impl_->objectsToDestroy.emplace_back(object);
}

void Engine::Destroy(Component* component) {
  if (component && !component->IsDestroyed()) impl_->componentsToDestroy.emplace_back(component);
}

void Engine::FlushDestroyed() {
  // Components go first, so an object that one of them destroys in OnDestroy still goes in this
  // flush. Another component destroyed there lands in the emptied queue and waits for the next.
  auto components = std::move(impl_->componentsToDestroy);
  impl_->componentsToDestroy.clear();
  for (auto& h : components) {
    Component* c = h.Get();
    if (!c) continue;
    StopRoutines(*c, {});
    CancelCalls(*c, {});
    DisableComponent(*c);
    if (c->awoken_) c->OnDestroy();
    c->MarkDestroyed();
    auto& list = c->gameObject_->components_;
    // This may free the component, so `c` must not be used afterwards.
    std::erase_if(list, [c](const std::shared_ptr<Component>& p) { return p.get() == c; });
  }
  auto objects = std::move(impl_->objectsToDestroy);
  impl_->objectsToDestroy.clear();
  for (auto& h : objects) {
    GameObject* o = h.Get();
    if (!o) continue;
    // The whole tree gets OnDisable before FreeObjectTree gives the first OnDestroy. Under an
    // inactive parent there is nothing left to disable.
    if (o->activeInHierarchy()) Disable(*o);
    FreeObjectTree(*o);
    // Leaving the parent or scene comes last, since it may free the object.
    if (o->parent_) {
      std::erase_if(o->parent_->children_, [o](const std::shared_ptr<GameObject>& p) { return p.get() == o; });
    } else if (Scene* s = o->scene_) {
      s->ReleaseRoot(o);
    }
  }
}

void Engine::ApplicationPause(bool paused) {
  std::vector<Component*> all;
  for (Scene* scene : LoadedScenes())
    for (auto& root : scene->roots) CollectComponents(*root, all, true);
  // Handles replace the raw pointers before any callback runs, as one callback may remove or
  // disable a component further on; each is tested again at its turn.
  std::vector<Handle<Component>> handles(all.begin(), all.end());
  for (auto& h : handles)
    if (Component* c = h.Get(); c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
  auto listeners = impl_->pauseListeners;
  for (auto& l : listeners) l(paused);
}

// Only tells components, then listeners, about the quit; nothing is destroyed here.
void Engine::ApplicationQuit() {
  std::vector<Component*> all;
  for (Scene* scene : LoadedScenes())
    for (auto& root : scene->roots) CollectComponents(*root, all, true);
  std::vector<Handle<Component>> handles(all.begin(), all.end());
  for (auto& h : handles)
    if (Component* c = h.Get(); c && c->isActiveAndEnabled()) c->OnApplicationQuit();
  auto listeners = impl_->quitListeners;
  for (auto& l : listeners) l();
}

// --- Systems and listeners ---

void Engine::AddSystem(EngineSystem* system) {
  // A system listed twice would get every phase twice per frame.
  if (std::find(impl_->systems.begin(), impl_->systems.end(), system) == impl_->systems.end())
    impl_->systems.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(impl_->systems, system); }

EngineSystem* Engine::FindSystem(const std::function<bool(EngineSystem*)>& match) const {
  for (auto* s : impl_->systems)
    if (match(s)) return s;
  return nullptr;
}

void Engine::AddSceneLoadedListener(Component& owner, std::function<void(Scene&)> listener) {
  impl_->sceneLoaded.push_back({Handle<Component>(&owner), std::move(listener)});
}

// No owner is stored, unlike with a scene listener, so what the function captures must stay valid
// until the engine is shut down.
void Engine::AddQuitListener(std::function<void()> listener) { impl_->quitListeners.push_back(std::move(listener)); }
void Engine::AddPauseListener(std::function<void(bool)> listener) { impl_->pauseListeners.push_back(std::move(listener)); }

void Destroy(GameObject* object) { Engine::Get().Destroy(object); }
void DontDestroyOnLoad(GameObject* object) { Engine::Get().DontDestroyOnLoad(object); }
