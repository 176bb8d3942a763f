/*
 * Cuts the stage catalogue into the pages of the chapter map and finds the page a stage sits on.
 * Of follows the chapter book when it has chapters and falls back to InTens otherwise; ChapterOf
 * then searches the pages that Of built.
 */
#include "game/ui/UIMapChapters.h"

#include "game/gameplay/ChapterBook.h"
#include "game/gameplay/StageInfo.h"

namespace Gravlo::UI {

namespace {

std::vector<UIMapChapter> InTens(const std::vector<std::shared_ptr<Gameplay::StageInfo>>& catalogue) {
    std::vector<UIMapChapter> chapters;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        // 25 stages give pages numbered 1, 2 and 3 with 10, 10 and 5 stages. Index 0 opens a page
        // too, so back() below has one to return.
        if (i % UIMapChapters::STAGES_PER_CHAPTER == 0)
            chapters.push_back({static_cast<int>(chapters.size()) + 1, {}, std::nullopt, {}});
        chapters.back().stages.push_back(catalogue[i]);
    }
    return chapters;
}

}  // namespace

std::vector<UIMapChapter> UIMapChapters::Of(
    const std::vector<std::shared_ptr<Gameplay::StageInfo>>& catalogue, const Gameplay::ChapterBook* book) {
    if (!book || book->chapters().empty()) return InTens(catalogue);
    std::vector<UIMapChapter> chapters;
    for (const Gameplay::Chapter& chapter : book->chapters()) {
        UIMapChapter page{chapter.number, chapter.name, chapter.accent, {}};
        // A stage that no chapter holds lands on no page.
        for (const auto& stage : catalogue)
            if (chapter.Holds(stage->stageIndex())) page.stages.push_back(stage);
        if (!page.stages.empty()) chapters.push_back(std::move(page));
    }
    return chapters;
}

std::size_t UIMapChapters::ChapterOf(const std::vector<UIMapChapter>& chapters, int catalogueIndex) {
    for (std::size_t i = 0; i < chapters.size(); ++i)
        for (const auto& stage : chapters[i].stages)
            if (stage->stageIndex() == catalogueIndex) return i;
    // An empty list gives 0 as well, so check for pages before indexing with it.
    return 0;
}

}  // namespace Gravlo::UI
