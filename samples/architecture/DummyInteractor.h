#pragma once

#include "framework/Interactor.h"

namespace Orvex::Samples::Architecture {

// The sample's interactor. It has no behaviour: it shows where a game's logic lives — between its
// repositories and its screens — and that an interactor without overrides is a valid one.
class DummyInteractor final : public Orvex::Architecture::Interactor {};

}  // namespace Orvex::Samples::Architecture
