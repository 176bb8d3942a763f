#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine {

// A multicast callback list. Subscribers are identified by (object, member function), by a free
// function, or by the token returned for a lambda, so a later Unsubscribe with the same identity
// removes it. Duplicates are allowed; Unsubscribe removes the most recent match. Raising works on a
// snapshot: subscribers added or removed during a raise do not change that raise.
template <class... Args>
class Event {
public:
    using Token = std::uint64_t;

    template <class T, class Method>
    void Subscribe(T* object, Method method) {
        Add(IdentityOf(object, method), [object, method](Args... args) { (object->*method)(args...); });
    }
    template <class T, class Method>
    void Unsubscribe(T* object, Method method) {
        Remove(IdentityOf(object, method));
    }
    void Subscribe(void (*function)(Args...)) { Add(IdentityOf(nullptr, function), function); }
    void Unsubscribe(void (*function)(Args...)) { Remove(IdentityOf(nullptr, function)); }

    // For lambdas and other callables: keep the token to unsubscribe.
    template <class Callback>
    requires std::invocable<Callback&, Args...> &&(!std::is_pointer_v<std::decay_t<Callback>>)Token
        Subscribe(Callback callback) {
        Identity identity;
        identity.token = ++lastToken_;
        Add(identity, std::function<void(Args...)>(std::move(callback)));
        return identity.token;
    }
    void Unsubscribe(Token token) {
        Identity identity;
        identity.token = token;
        Remove(identity);
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = subscribers_;
        if (!snapshot) return;
        for (const Subscriber& subscriber : *snapshot) subscriber.callback(args...);
    }

    bool HasSubscribers() const { return subscribers_ && !subscribers_->empty(); }
    void Clear() { subscribers_.reset(); }

private:
    struct Identity {
        const void* object = nullptr;
        std::type_index method = typeid(void);
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};
        Token token = 0;
        bool operator==(const Identity&) const = default;
    };
    struct Subscriber {
        Identity identity;
        std::function<void(Args...)> callback;
    };
    using List = std::vector<Subscriber>;

    template <class Method>
    static Identity IdentityOf(const void* object, Method method) {
        static_assert(sizeof(Method) <= 2 * sizeof(void*));
        Identity identity;
        identity.object = object;
        identity.method = typeid(Method);
        std::memcpy(identity.bytes.data(), &method, sizeof(Method));
        return identity;
    }

    // Copy on write keeps a raise in progress on the list it started with.
    void Add(const Identity& identity, std::function<void(Args...)> callback) {
        auto next = subscribers_ ? std::make_shared<List>(*subscribers_) : std::make_shared<List>();
        next->push_back({identity, std::move(callback)});
        subscribers_ = std::move(next);
    }
    void Remove(const Identity& identity) {
        if (!subscribers_) return;
        for (auto it = subscribers_->rbegin(); it != subscribers_->rend(); ++it) {
            if (it->identity == identity) {
                auto next = std::make_shared<List>(*subscribers_);
                next->erase(next->begin() + (std::distance(it, subscribers_->rend()) - 1));
                subscribers_ = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const List> subscribers_;
    Token lastToken_ = 0;
};

}  // namespace Engine
