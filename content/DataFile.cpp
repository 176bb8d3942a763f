/*
 * Reads a whole data file in binary mode, so its bytes arrive without line-ending translation.
 */
#include "content/DataFile.h"

#include <fstream>
#include <iterator>

namespace Gravlo::Content {

std::string ReadDataText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataFileError(file, "cannot be read");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace Gravlo::Content
