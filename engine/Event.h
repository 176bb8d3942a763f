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

#include "engine/Connection.h"
#include "engine/Object.h"

namespace Engine {

// A multicast callback list. Subscribers are identified by (object, member function), by a free
// function, or by the token returned for a lambda, so a later Unsubscribe with the same identity
// removes it. Duplicates are allowed; Unsubscribe removes the most recent match. Raising works on a
// snapshot: subscribers added or removed during a raise do not change that raise.
//
// Connect subscribes for the lifetime of the returned handle instead. Either way, a subscriber that
// is an Engine::Object (a component, a node) is skipped once it has been destroyed, so one that is
// gone without unsubscribing is never called.
template <class... Args>
class Event {
public:
    using Token = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T, class Method>
    void Subscribe(T* object, Method method) {
        Add(IdentityOf(object, method), LivenessOf(object), Bind(object, method));
    }
    template <class T, class Method>
    void Unsubscribe(T* object, Method method) {
        if (subscribers_) subscribers_->RemoveMostRecent(IdentityOf(object, method));
    }
    void Subscribe(void (*function)(Args...)) { Add(IdentityOf(nullptr, function), nullptr, function); }
    void Unsubscribe(void (*function)(Args...)) {
        if (subscribers_) subscribers_->RemoveMostRecent(IdentityOf(nullptr, function));
    }

    // For lambdas and other callables: keep the token to unsubscribe.
    template <class Callback>
    requires std::invocable<Callback&, Args...> &&(!std::is_pointer_v<std::decay_t<Callback>>)Token
        Subscribe(Callback callback) {
        return Add({}, nullptr, std::function<void(Args...)>(std::move(callback)));
    }
    void Unsubscribe(Token token) {
        if (subscribers_) subscribers_->RemoveToken(token);
    }

    // Subscribed until the handle goes.
    template <class T, class Method>
    Connection Connect(T* object, Method method) {
        return ConnectionTo(Add(IdentityOf(object, method), LivenessOf(object), Bind(object, method)));
    }
    template <class Callback>
    requires std::invocable<Callback&, Args...> &&(!std::is_pointer_v<std::decay_t<Callback>>)Connection
        Connect(Callback callback) {
        return ConnectionTo(Subscribe(std::move(callback)));
    }

    void Raise(Args... args) const {
        if (!subscribers_) return;
        const std::shared_ptr<const List> snapshot = subscribers_->list;
        if (!snapshot) return;
        // Checked one by one: an earlier subscriber may destroy a later one.
        for (const Subscriber& subscriber : *snapshot)
            if (subscriber.Live()) subscriber.callback(args...);
    }

    bool HasSubscribers() const {
        if (!subscribers_ || !subscribers_->list) return false;
        for (const Subscriber& subscriber : *subscribers_->list)
            if (subscriber.Live()) return true;
        return false;
    }
    // Tokens keep counting, so a handle made before cannot remove a later subscriber.
    void Clear() {
        if (subscribers_) subscribers_->list.reset();
    }

private:
    struct Identity {
        const void* object = nullptr;
        std::type_index method = typeid(void);  // void for a lambda, which only its token names
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};
        bool operator==(const Identity&) const = default;
    };
    struct Subscriber {
        Identity identity;
        Token token = 0;
        std::shared_ptr<const bool> alive;  // the subscriber's own liveness, when it has one
        std::function<void(Args...)> callback;

        bool Live() const { return !alive || *alive; }
    };
    using List = std::vector<Subscriber>;

    // Copy on write keeps a raise in progress on the list it started with; each copy drops the
    // subscribers that have been destroyed. Connections hold this weakly.
    struct Subscribers {
        std::shared_ptr<const List> list;
        Token lastToken = 0;

        template <class Keep>
        void Rewrite(Keep keep, const Subscriber* added) {
            auto next = std::make_shared<List>();
            if (list)
                for (const Subscriber& subscriber : *list)
                    if (subscriber.Live() && keep(subscriber)) next->push_back(subscriber);
            if (added) next->push_back(*added);
            list = std::move(next);
        }
        void RemoveMostRecent(const Identity& identity) {
            if (!list) return;
            for (auto it = list->rbegin(); it != list->rend(); ++it)
                if (it->Live() && it->identity == identity) {
                    const Token token = it->token;
                    Rewrite([token](const Subscriber& subscriber) { return subscriber.token != token; },
                            nullptr);
                    return;
                }
        }
        void RemoveToken(Token token) {
            if (!list) return;
            for (const Subscriber& subscriber : *list)
                if (subscriber.token == token) {
                    Rewrite([token](const Subscriber& other) { return other.token != token; }, nullptr);
                    return;
                }
        }
    };

    template <class Method>
    static Identity IdentityOf(const void* object, Method method) {
        static_assert(sizeof(Method) <= 2 * sizeof(void*));
        Identity identity;
        identity.object = object;
        identity.method = typeid(Method);
        std::memcpy(identity.bytes.data(), &method, sizeof(Method));
        return identity;
    }
    template <class T>
    static std::shared_ptr<const bool> LivenessOf(T* object) {
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>)
            if (object) return object->liveness();
        return nullptr;
    }
    template <class T, class Method>
    static std::function<void(Args...)> Bind(T* object, Method method) {
        return [object, method](Args... args) { (object->*method)(args...); };
    }

    Token Add(const Identity& identity, std::shared_ptr<const bool> alive,
              std::function<void(Args...)> callback) {
        if (!subscribers_) subscribers_ = std::make_shared<Subscribers>();
        const Subscriber added{identity, ++subscribers_->lastToken, std::move(alive), std::move(callback)};
        subscribers_->Rewrite([](const Subscriber&) { return true; }, &added);
        return added.token;
    }
    Connection ConnectionTo(Token token) {
        return Connection(std::weak_ptr<void>(subscribers_), &RemoveFrom, token);
    }
    static void RemoveFrom(void* subscribers, Token token) {
        static_cast<Subscribers*>(subscribers)->RemoveToken(token);
    }

    std::shared_ptr<Subscribers> subscribers_;
};

}  // namespace Engine
