#pragma once

#include <string>

#include "framework/Interactor.h"

namespace Orvex::Samples::Architecture {

// The sample's rule for a text: what the player typed, trimmed, goes into DummyRepository and the game
// is saved. The screen asks for it and shows the outcome; it never touches the repository to save.
class DummyInteractor final : public Orvex::Architecture::Interactor {
public:
    struct SaveResult {
        enum class Outcome { Saved, Blank, Failed };
        Outcome outcome;
        std::string text;     // what is stored now: the new text, or the old one when nothing was saved
        std::string failure;  // why, when it failed
    };

    // A blank text is refused. A save that fails leaves the stored text as it was and says why.
    SaveResult SaveText(const std::string& typed);
};

}  // namespace Orvex::Samples::Architecture
