#pragma once

#include <filesystem>

namespace Orvex::Samples::Architecture::Content::ContentExample {

// The folder of the running program: the build puts the sample's content beside its programs
// (data/, fonts/), so a built sample runs wherever it is copied.
std::filesystem::path ProgramFolder();
// The sample's data folder (its save-cipher key texts, storage.json): data/ beside the program.
std::filesystem::path DefaultDataFolder();
// The font the sample's window draws with: fonts/ beside the program.
std::filesystem::path DefaultFont();

// Registers the sample's templates and its engine scene with the engine, and reads the key texts of the
// save cipher from `dataFolder`/storage.json (std::runtime_error naming the file and field when it is
// missing or malformed).
void RegisterAll(const std::filesystem::path& dataFolder);

}  // namespace Orvex::Samples::Architecture::Content::ContentExample
