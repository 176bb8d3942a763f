#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Orvex::Tools {

// The framework's routine runner: routines run on one hidden host component on a persistent node
// "[COROUTINE MANAGER]", made on first use and again whenever the previous one was destroyed.
class Coroutines {
public:
    static Engine::RoutineHandle StartRoutine(Engine::Routine routine, std::string name = {});
    static void StopRoutine(const Engine::RoutineHandle& handle);
    static void StopRoutine(std::string_view name);

private:
    class Host : public Engine::Component {};
    static Host& host();
    static inline Engine::Ref<Host> host_;
};

}  // namespace Orvex::Tools
