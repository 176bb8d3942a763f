#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace Gravlo::Gameplay {
class ChapterBook;
class StageInfo;
}  // namespace Gravlo::Gameplay

namespace Gravlo::UI {

// One page of the chapter map: the chapter's number, name and accent, and its stages in catalogue order.
struct UIMapChapter {
    int number = 1;
    std::string name;                             // empty when content names no chapters
    std::optional<Engine::Render::Color> accent;  // the chapter's own, when it has one
    std::vector<std::shared_ptr<Gameplay::StageInfo>> stages;
};

// The catalogue's stages by chapter: as the chapter book divides them, or, without one, in tens.
struct UIMapChapters {
    static constexpr std::size_t STAGES_PER_CHAPTER = 10;

    // A chapter left with no catalogue stage is dropped, so every page has a stage to show.
    static std::vector<UIMapChapter> Of(const std::vector<std::shared_ptr<Gameplay::StageInfo>>& catalogue,
                                        const Gameplay::ChapterBook* book);
    // The chapter holding the catalogue stage; the first when none does.
    static std::size_t ChapterOf(const std::vector<UIMapChapter>& chapters, int catalogueIndex);
};

}  // namespace Gravlo::UI
