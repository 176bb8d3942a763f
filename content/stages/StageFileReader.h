#pragma once

#include <filesystem>
#include <vector>

#include "content/stages/StageFile.h"

namespace Gravlo::Content {

// Reads one stage file and checks it describes a stage that can be built; a StageContentError
// "<file>: <field>: <what is wrong>" otherwise.
StageFile ReadStageFile(const std::filesystem::path& file);

// Every *.json file of the folder, in stage-index order, checked as one catalogue: at least two
// stages, indices 1..N each once, ids unique.
std::vector<StageFile> ReadStageCatalogue(const std::filesystem::path& folder);

}  // namespace Gravlo::Content
