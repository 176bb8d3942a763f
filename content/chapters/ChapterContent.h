#pragma once

#include <filesystem>

namespace Gravlo::Content {

// Reads <folder>/data/chapters.json (schema in docs/chapters.md) and registers the chapter book
// "Chapters" and each chapter's music theme. Call after RegisterStages: the chapters must hold every
// registered stage exactly once, in order. A bad file is a DataFileError naming the file and field,
// raised before anything is registered, so what was registered stays.
void RegisterChapters(const std::filesystem::path& folder);

}  // namespace Gravlo::Content
