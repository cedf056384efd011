#pragma once
// A synchronous notification: listeners run in connection order before emit returns.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace cupid {

// Disconnects its listener when destroyed (or on disconnect()).
class Connection {
 public:
  Connection() = default;
  explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      disconnect();
      disconnect_ = std::exchange(other.disconnect_, {});
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { disconnect(); }

  void disconnect() {
    if (disconnect_) std::exchange(disconnect_, {})();
  }

 private:
  std::function<void()> disconnect_;
};

template <typename... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;

  Signal() : slots_(std::make_shared<Slots>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  [[nodiscard]] Connection connect(Slot slot) {
    const int id = ++slots_->next_id;
    slots_->entries.push_back({id, std::make_shared<Slot>(std::move(slot))});
    std::weak_ptr<Slots> weak = slots_;
    return Connection([weak, id] {
      if (auto slots = weak.lock()) {
        std::erase_if(slots->entries, [id](const Entry& e) { return e.id == id; });
      }
    });
  }

  // Listeners disconnected during the emission are not called afterwards. A listener may even
  // destroy the signal's owner: the emission keeps the listener list alive until it is done.
  void emit(Args... args) const {
    const std::shared_ptr<Slots> slots = slots_;
    const auto snapshot = slots->entries;
    for (const Entry& entry : snapshot) {
      bool still_connected = false;
      for (const Entry& e : slots->entries) still_connected |= e.id == entry.id;
      if (still_connected) (*entry.slot)(args...);
    }
  }

  size_t listener_count() const { return slots_->entries.size(); }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Slot> slot;
  };
  struct Slots {
    std::vector<Entry> entries;
    int next_id = 0;
  };
  std::shared_ptr<Slots> slots_;
};

}  // namespace cupid
