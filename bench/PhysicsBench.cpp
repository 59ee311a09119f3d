// Cost of the physics step as the play scene uses it: the spinner and its
// shadow turning in place with box colliders, a torque every step, and the
// point query a tap makes.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

Rigidbody2D* MakeSpinner(Scene& scene, const char* name) {
  GameObject* o = scene.CreateRoot(name);
  auto* rb = o->AddComponent<Rigidbody2D>();
  auto* box = o->AddComponent<BoxCollider2D>();
  box->SetSize({3, 3});
  box->SetTrigger(true);
  rb->SetFreezePosition(true);
  rb->SetAngularDrag(0.3f);
  return rb;
}

void BM_PhysicsStep(benchmark::State& state) {
  Log::SetStderr(false);
  Scene* scene = Engine::Get().CreateEmptyScene("Bench");
  const bool withShadow = state.range(0) != 0;
  Rigidbody2D* spinner = MakeSpinner(*scene, "Spinner");
  Rigidbody2D* shadow = withShadow ? MakeSpinner(*scene, "ImageShadow") : nullptr;
  PhysicsSystem* physics = Physics();
  for (auto _ : state) {
    spinner->AddTorque(40);
    if (shadow) shadow->AddTorque(40);
    physics->PhysicsStep(Time::fixedDeltaTime);
    if (shadow) shadow->SetAngularVelocity(spinner->angularVelocity());
  }
  benchmark::DoNotOptimize(spinner->rotation());
  Engine::Shutdown();
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(1)->ArgName("shadow");

void BM_OverlapPoint(benchmark::State& state) {
  Log::SetStderr(false);
  Scene* scene = Engine::Get().CreateEmptyScene("Bench");
  MakeSpinner(*scene, "Spinner");
  for (auto _ : state) benchmark::DoNotOptimize(Physics2D::OverlapPoint({0.5f, 0.5f}));
  Engine::Shutdown();
}
BENCHMARK(BM_OverlapPoint);

}  // namespace

BENCHMARK_MAIN();
