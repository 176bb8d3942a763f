#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/stages/StageFile.h"

namespace Gravlo::Content {

// Reads one stage file and checks it describes a stage that can be built; a StageContentError
// "<file>: <field>: <what is wrong>" otherwise.
StageFile ReadStageFile(const std::filesystem::path& file);

// The same checks for a stage made in code, which has no place in the catalogue's order; the error
// names `source` where a file's would name the file.
void CheckGeneratedStage(const StageFile& stage, const std::string& source);

// The static pieces on the stage root that can never touch the ball, which only moves along x = 0:
// scenery, not a challenge. One line each, "<field>: ..."; a stage loads with them.
std::vector<std::string> SceneryPieces(const StageFile& stage);

// Every *.json file of the folder, in stage-index order, checked as one catalogue: at least two
// stages, indices 1..N each once, ids unique.
std::vector<StageFile> ReadStageCatalogue(const std::filesystem::path& folder);

}  // namespace Gravlo::Content
