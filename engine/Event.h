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
#include "engine/ResetHook.h"

namespace Engine {

// An engine object (a component, a node): its destruction ends whatever it subscribed by identity.
// Anything else that subscribes by (object, method) goes through Connect and keeps the Connection.
template <class T>
concept EndsItsSubscriptions = std::is_base_of_v<Object, std::remove_cv_t<T>>;

// A multicast callback list, raised in subscription order. Raising works on a snapshot: subscribers
// added during a raise wait for the next one. A subscription that ends during a raise (by its handle,
// by Unsubscribe, by Clear, by its subscriber's destruction, or by the event's own) is not called
// again, even by the raise in progress, so no raise reaches something that has gone.
//
// Connect is the way to subscribe anything with a lifetime: the returned handle ends the
// subscription when it goes, so an owner that keeps it as a member can never be called once freed.
// Subscribe and Unsubscribe by identity remain for the contract that names a subscription by its
// (object, method) pair or free function; see each form.
template <class... Args>
class Event {
public:
    using Token = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // Ends every subscription, so a raise in progress calls nobody further.
    ~Event() { Clear(); }

    // By (object, method), undone by Unsubscribe with the same pair (the most recent duplicate goes).
    // Only for an engine object (a component, a node): its subscriptions end when it is destroyed,
    // whether or not it unsubscribed. Any other subscriber uses Connect and keeps the handle.
    template <EndsItsSubscriptions T, class Method>
    void Subscribe(T* object, Method method) {
        Add(IdentityOf(object, method), LivenessOf(object), Bind(object, method));
    }
    template <class T, class Method>
    void Unsubscribe(T* object, Method method) {
        if (subscribers_) subscribers_->RemoveMostRecent(IdentityOf(object, method));
    }
    // A free (or static member) function: it has no lifetime to outlive.
    void Subscribe(void (*function)(Args...)) { Add(IdentityOf(nullptr, function), nullptr, function); }
    void Unsubscribe(void (*function)(Args...)) {
        if (subscribers_) subscribers_->RemoveMostRecent(IdentityOf(nullptr, function));
    }

    // A callable the event keeps until Unsubscribe(token) or Clear. Whatever it captures must stay
    // valid that long; when it captures an owner, Connect instead.
    template <class Callback>
    requires std::invocable<Callback&, Args...> &&(!std::is_pointer_v<std::decay_t<Callback>>)Token
        Subscribe(Callback callback) {
        return Add({}, nullptr, std::function<void(Args...)>(std::move(callback)));
    }
    void Unsubscribe(Token token) {
        if (subscribers_) subscribers_->RemoveToken(token);
    }

    // Subscribed until the handle goes. The (object, method) form also answers to Unsubscribe with
    // that pair; an engine object's subscription ends with it as well.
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
        // Shares the list, copies nothing. A subscriber may end any other, or destroy this event: the
        // flags are read one by one, and nothing of *this is touched after the first call.
        const std::shared_ptr<const List> snapshot = subscribers_->list;
        if (!snapshot) return;
        for (const std::shared_ptr<Subscriber>& subscriber : *snapshot)
            if (subscriber->Live()) subscriber->callback(args...);
    }

    bool HasSubscribers() const {
        if (!subscribers_ || !subscribers_->list) return false;
        for (const std::shared_ptr<Subscriber>& subscriber : *subscribers_->list)
            if (subscriber->Live()) return true;
        return false;
    }
    // Tokens keep counting, so a handle made before cannot remove a later subscriber.
    void Clear() {
        if (subscribers_) subscribers_->Clear();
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
        bool ended = false;  // set when the subscription ends; a snapshot may still hold the entry

        bool Live() const { return !ended && (!alive || *alive); }
    };
    using List = std::vector<std::shared_ptr<Subscriber>>;

    // Copy on write keeps a raise in progress on the list it started with; each copy drops the
    // subscribers that have ended. Connections hold this weakly.
    struct Subscribers {
        std::shared_ptr<const List> list;
        Token lastToken = 0;

        void Rewrite(Token removed, std::shared_ptr<Subscriber> added) {
            auto next = std::make_shared<List>();
            if (list) {
                next->reserve(list->size() + (added ? 1 : 0));
                for (const std::shared_ptr<Subscriber>& subscriber : *list)
                    if (subscriber->Live() && subscriber->token != removed) next->push_back(subscriber);
            }
            if (added) next->push_back(std::move(added));
            list = std::move(next);
        }
        void End(Subscriber& subscriber) {
            subscriber.ended = true;
            Rewrite(subscriber.token, nullptr);
        }
        void RemoveMostRecent(const Identity& identity) {
            if (!list) return;
            for (auto it = list->rbegin(); it != list->rend(); ++it)
                if ((*it)->Live() && (*it)->identity == identity) return End(**it);
        }
        void RemoveToken(Token token) {
            if (!list) return;
            for (const std::shared_ptr<Subscriber>& subscriber : *list)
                if (subscriber->token == token) return End(*subscriber);
        }
        void Clear() {
            if (!list) return;
            for (const std::shared_ptr<Subscriber>& subscriber : *list) subscriber->ended = true;
            list.reset();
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
        auto added = std::make_shared<Subscriber>(
            Subscriber{identity, ++subscribers_->lastToken, std::move(alive), std::move(callback)});
        const Token token = added->token;
        subscribers_->Rewrite(0, std::move(added));
        return token;
    }
    Connection ConnectionTo(Token token) {
        return Connection(std::weak_ptr<void>(subscribers_), &RemoveFrom, token);
    }
    static void RemoveFrom(void* subscribers, Token token) {
        static_cast<Subscribers*>(subscribers)->RemoveToken(token);
    }

    std::shared_ptr<Subscribers> subscribers_;
};

// A class-wide event (a static member). Runtime::Reset clears its subscribers, so the class that
// declares it registers nothing for it.
template <class... Args>
class StaticEvent : public Event<Args...> {
public:
    StaticEvent() = default;

private:
    ResetHook reset_{[this] { this->Clear(); }};
};

}  // namespace Engine
