// Weak references to engine objects. A handle reads as empty once its target
// has been destroyed (or marked for destruction), so class-wide caches,
// routines and pending answers never reach freed memory.
#pragma once
#include <memory>

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  bool IsDestroyed() const { return destroyed_; }
  void MarkDestroyed() { destroyed_ = true; }

 private:
  bool destroyed_ = false;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) { Reset(target); }

  void Reset(T* target = nullptr) {
    raw_ = target;
    ref_ = target ? target->weak_from_this() : std::weak_ptr<Object>();
  }
  T* Get() const {
    if (!raw_ || ref_.expired() || raw_->IsDestroyed()) return nullptr;
    return raw_;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }

 private:
  T* raw_ = nullptr;
  std::weak_ptr<Object> ref_;
};
