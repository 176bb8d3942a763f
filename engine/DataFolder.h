#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

// The per-user folder for saves and logs: "$XDG_DATA_HOME/gravlo", else "~/.local/share/gravlo",
// unless a program sets another (the SDL back end uses SDL's pref path, the tools take --data-dir).
// The folder is created when first asked for.
class DataFolder {
public:
    static void Set(std::filesystem::path folder) { override_ = std::move(folder); }
    // The folder, created if missing; throws std::runtime_error when there is none to be had.
    static std::filesystem::path Path();
    // A file inside the folder (the folder is created, the file is not).
    static std::filesystem::path File(std::string_view name) { return Path() / name; }
    // Where the folder is by default, from the environment.
    static std::filesystem::path Default();

    static void Reset() { override_.reset(); }

private:
    static inline std::optional<std::filesystem::path> override_;
};

}  // namespace Engine
