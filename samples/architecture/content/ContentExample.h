#pragma once

#include <filesystem>

namespace Orvex::Samples::Architecture::Content::ContentExample {

// The sample's data folder (its save-cipher key texts, storage.json) as built.
std::filesystem::path DefaultDataFolder();

// Registers the sample's templates and its engine scene with the engine, and reads the key texts of the
// save cipher from `dataFolder`/storage.json (std::runtime_error naming the file and field when it is
// missing or malformed).
void RegisterAll(const std::filesystem::path& dataFolder);

}  // namespace Orvex::Samples::Architecture::Content::ContentExample
