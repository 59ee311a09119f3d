// An event of an advertising network that game code subscribes to, the way a
// network's own SDK offers them. Handlers are kept by id so a component can
// detach exactly what it attached; handlers added or removed while the event
// fires take effect from the next firing.
#pragma once
#include <functional>
#include <utility>
#include <vector>

template <class Result, class... Args>
class AdHandlerList {
 public:
  using Handler = std::function<Result(Args...)>;

  int Add(Handler handler) {
    handlers_.push_back({++lastId_, std::move(handler)});
    return lastId_;
  }
  void Remove(int id) { std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; }); }
  void Clear() { handlers_.clear(); }
  size_t count() const { return handlers_.size(); }

 protected:
  // A copy: what the handlers change in the list waits for the next firing.
  std::vector<Handler> Snapshot() const {
    std::vector<Handler> copy;
    copy.reserve(handlers_.size());
    for (const Entry& e : handlers_) copy.push_back(e.handler);
    return copy;
  }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int lastId_ = 0;
};

template <class... Args>
class AdEvent : public AdHandlerList<void, Args...> {
 public:
  void Emit(Args... args) const {
    for (auto& handler : this->Snapshot()) handler(args...);
  }
};

// A question a network asks the game before it acts ("should I display?"):
// every handler must answer yes; with no handler the answer is yes.
template <class... Args>
class AdQuery : public AdHandlerList<bool, Args...> {
 public:
  bool Ask(Args... args) const {
    bool yes = true;
    for (auto& handler : this->Snapshot()) yes = handler(args...) && yes;
    return yes;
  }
};
