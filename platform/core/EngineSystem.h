// A part of the engine that joins the frame at fixed phases: input, interface
// events, physics, animation, drawing. Systems register with the Engine; the
// core knows them only through this interface.
#pragma once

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
