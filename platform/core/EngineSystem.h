// A part of the engine that joins the frame at fixed phases: input, interface
// events, physics, animation, drawing. Systems register with the Engine; the
// core knows them only through this interface.
#pragma once
#include <functional>
#include <memory>
#include <vector>

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void ReadInput() {}
  virtual void DispatchInterfaceEvents() {}
  virtual void PhysicsStep(float /*dt*/) {}
  virtual void Animate(float /*dt*/, float /*unscaledDt*/) {}
  virtual void Draw() {}
  virtual void EndFrame() {}
  // Before a scene's objects are freed, and after a new scene is in place.
  virtual void SceneUnloading() {}
  virtual void SceneLoaded() {}
};

// Built-in systems register a factory once; every Engine instance creates and
// owns one of each, in ascending `order` (input 0, interface 10, physics 20,
// animation 30, audio 40, drawing 100), so a fresh engine after Shutdown is complete.
namespace EngineSystems {
using Factory = std::function<std::unique_ptr<EngineSystem>()>;
void Register(int order, Factory factory);
std::vector<std::unique_ptr<EngineSystem>> CreateAll();
}  // namespace EngineSystems

#define SPINNER_ENGINE_SYSTEM(Cls, order)                                               \
  namespace {                                                                           \
  const bool kEngineSystem_##Cls =                                                      \
      (EngineSystems::Register(order, [] { return std::make_unique<Cls>(); }), true);  \
  }
