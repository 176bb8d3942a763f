#pragma once

#include <filesystem>

namespace Gravlo::Content {

// The shipped content folder (templates are code; data assets are JSON files below it).
std::filesystem::path DefaultContentFolder();

// Registers every template, data asset and the engine scene "MainScene" with the engine.
// Data files — the save's key texts among them — are read from `folder` now; a missing or bad file is
// an error naming the file and field.
void RegisterAll(const std::filesystem::path& folder);

}  // namespace Gravlo::Content
