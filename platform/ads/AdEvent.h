// An event of an advertising network that game code subscribes to, the way a
// network's own SDK offers them. Handlers are kept by id so a component can
// detach exactly what it attached; handlers added or removed while the event
// fires take effect from the next firing.
#pragma once
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  int Add(Handler handler) {
    handlers_.push_back({++lastId_, std::move(handler)});
    return lastId_;
  }
  void Remove(int id) { std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; }); }
  void Clear() { handlers_.clear(); }
  size_t count() const { return handlers_.size(); }

  void Emit(Args... args) const {
    auto copy = handlers_;
    for (auto& e : copy) e.handler(args...);
  }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int lastId_ = 0;
};

// A question a network asks the game before it acts ("should I display?"):
// every handler must answer yes; with no handler the answer is yes.
template <class... Args>
class AdQuery {
 public:
  using Handler = std::function<bool(Args...)>;

  int Add(Handler handler) {
    handlers_.push_back({++lastId_, std::move(handler)});
    return lastId_;
  }
  void Remove(int id) { std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; }); }
  void Clear() { handlers_.clear(); }
  size_t count() const { return handlers_.size(); }

  bool Ask(Args... args) const {
    auto copy = handlers_;
    bool yes = true;
    for (auto& e : copy) yes = e.handler(args...) && yes;
    return yes;
  }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int lastId_ = 0;
};
