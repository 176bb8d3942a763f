#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace Engine {

template <class... Args>
class Event;

// One subscription to an Event, undone when the handle is destroyed, reassigned or disconnected. It
// moves but does not copy, so a subscription has one owner. It holds the event weakly: an event that
// is gone first (a class-wide one at program exit, an instance event of an object destroyed before the
// subscriber) leaves nothing to undo.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(Connection&& other) noexcept
        : event_(std::move(other.event_)),
          remove_(std::exchange(other.remove_, nullptr)),
          token_(other.token_) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            event_ = std::move(other.event_);
            remove_ = std::exchange(other.remove_, nullptr);
            token_ = other.token_;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (const std::shared_ptr<void> event = event_.lock()) remove_(event.get(), token_);
        event_.reset();
        remove_ = nullptr;
    }

private:
    template <class... Args>
    friend class Event;
    using Remove = void (*)(void* subscribers, std::uint64_t token);

    Connection(std::weak_ptr<void> event, Remove remove, std::uint64_t token)
        : event_(std::move(event)), remove_(remove), token_(token) {}

    std::weak_ptr<void> event_;
    Remove remove_ = nullptr;
    std::uint64_t token_ = 0;
};

}  // namespace Engine
