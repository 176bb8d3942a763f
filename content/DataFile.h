#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/Json.h"

namespace Gravlo::Content {

// A content data file that cannot be used; what() names the file and, where known, the field.
class DataFileError : public std::runtime_error {
public:
    DataFileError(const std::filesystem::path& file, const std::string& what)
        : std::runtime_error(file.string() + ": " + what) {}
};

std::string ReadDataText(const std::filesystem::path& file);

// One JSON record read from a data file; whatever the JSON layer throws becomes a DataFileError.
template <class Record>
Record ReadDataRecord(const std::filesystem::path& file) {
    const std::string text = ReadDataText(file);
    try {
        return Engine::FromJson<Record>(text);
    } catch (const std::exception& error) {
        throw DataFileError(file, error.what());
    }
}

}  // namespace Gravlo::Content
