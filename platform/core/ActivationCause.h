// Why objects are being switched on right now. Something hidden for a moment
// (a panel covering the interface) and then shown again has not newly arrived:
// a component whose OnEnable marks an arrival (an advertising moment, a view
// starting over) asks Restoring() and only resumes. Main thread only.
#pragma once

namespace ActivationCause {

// True while a RestoreScope lives.
bool Restoring();

// The objects switched on while this lives come back from a temporary hide.
class RestoreScope {
 public:
  RestoreScope();
  ~RestoreScope();
  RestoreScope(const RestoreScope&) = delete;
  RestoreScope& operator=(const RestoreScope&) = delete;

 private:
  bool outer_;
};

}  // namespace ActivationCause
