#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/TypeName.h"
#include "framework/Coroutines.h"
#include "framework/Errors.h"
#include "framework/TypeMap.h"

namespace Orvex::Architecture {

// What the repository and interactor registries share: the typed lookups and the initialisation
// and start passes, in registry order, reporting status texts to a status event.
template <class Item>
class Registry {
public:
    using Map = TypeMap<Item>;

    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;
    virtual ~Registry() = default;

    // The entry registered under exactly T, else the first registered object that is a T.
    template <class T>
    T* Get() const {
        if (const auto* exact = map_.Find(typeid(T))) return dynamic_cast<T*>(exact->item.get());
        for (const auto& entry : map_.entries())
            if (T* match = dynamic_cast<T*>(entry.item.get())) return match;
        throw KeyNotFoundError("Key: " + Engine::TypeName<T>());
    }
    // Every registered object that is a T, in registry order.
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        for (const auto& entry : map_.entries())
            if (T* match = dynamic_cast<T*>(entry.item.get())) found.push_back(match);
        return found;
    }

protected:
    virtual Engine::Event<const std::string&>& statusEvent() = 0;

    void Take(Map map) { map_ = std::move(map); }

    Engine::RoutineHandle InitializeAll() { return Tools::Coroutines::StartRoutine(InitializePass()); }

    void StartAll() {
        for (const auto& item : Snapshot()) {
            item->Start();
            RaiseStatus([&] { return item->GetStatusStart(); });
        }
    }

private:
    std::vector<std::shared_ptr<Item>> Snapshot() const {
        std::vector<std::shared_ptr<Item>> items;
        for (const auto& entry : map_.entries()) items.push_back(entry.item);
        return items;
    }

    // The text is only made when somebody listens.
    template <class MakeText>
    void RaiseStatus(MakeText makeText) {
        Engine::Event<const std::string&>& event = statusEvent();
        if (event.HasSubscribers()) event.Raise(makeText());
    }

    Engine::Routine InitializePass() {
        const auto items = Snapshot();
        for (const auto& item : items) {
            if (item->isInitialized()) continue;
            RaiseStatus([&] { return item->GetStatusStartInitializing(); });
            co_await item->InitializeAsync();
            RaiseStatus([&] { return item->GetStatusCompleteInitializing(); });
        }
    }

    Map map_;
};

}  // namespace Orvex::Architecture
