#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ResetHook.h"

namespace Engine {

// The per-user folder for saves and logs: "$XDG_DATA_HOME/<name>", else "~/.local/share/<name>",
// unless a program sets another folder (the SDL back end uses SDL's pref path, the tools take
// --data-dir). The name is the game's own: the one a program sets with SetFolderName, else its
// product name (Application::SetProductName) folded to a file name. The engine knows no game's name,
// so a program that sets none of these gets a std::logic_error at the first use saying what to call,
// rather than writing into another game's folder. The folder is created when first asked for.
class DataFolder {
public:
    static void Set(std::filesystem::path folder) { override_ = std::move(folder); }
    // The application's own folder name under the per-user data home: one path component, not "." or
    // "..", else std::invalid_argument.
    static void SetFolderName(std::string name);
    // The name set, else the product name folded; std::logic_error when there is neither.
    static std::string FolderName();
    // A product name as a folder name: ASCII letters lowercased, digits, '.', '_' and other UTF-8
    // kept, every other run of characters one '-', none leading or trailing ("Orvex Sample" gives
    // "orvex-sample"); empty when nothing is left.
    static std::string FoldName(std::string_view productName);
    // The folder, created if missing; throws std::runtime_error when there is none to be had.
    static std::filesystem::path Path();
    // A file inside the folder (the folder is created, the file is not).
    static std::filesystem::path File(std::string_view name) { return Path() / name; }
    // Where the folder is, without creating it.
    static std::filesystem::path Location() { return override_ ? *override_ : Default(); }
    // Where the folder is by default, from the environment and the folder name.
    static std::filesystem::path Default();

    static void Reset() {
        override_.reset();
        folderName_.clear();
    }

private:
    static inline std::optional<std::filesystem::path> override_;
    static inline std::string folderName_;
    static inline const ResetHook resetHook_{&DataFolder::Reset, ResetHook::Phase::Engine};
};

}  // namespace Engine
