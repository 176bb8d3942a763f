#pragma once

// Runs the real gravlo-sim program on a script and collects what it printed.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Testing {

struct SimResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Without a --data-dir in `arguments`, the run gets a fresh one of its own.
inline SimResult RunSim(const std::string& script, const std::string& arguments = "") {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("gravlo-sim-test-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
    std::filesystem::create_directories(dir);
    const auto scriptPath = dir / "script.sim", outPath = dir / "out.txt", errPath = dir / "err.txt";
    std::ofstream(scriptPath) << script;
    const std::string dataDir =
        arguments.find("--data-dir") == std::string::npos ? " --data-dir " + (dir / "data").string() : "";
    const std::string command = std::string(GRAVLO_BINARY_DIR) + "/apps/gravlo-sim --script " +
                                scriptPath.string() + dataDir + " " + arguments + " >" + outPath.string() +
                                " 2>" + errPath.string();
    SimResult result;
    const int status = std::system(command.c_str());
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto slurp = [](const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    std::filesystem::remove_all(dir);
    return result;
}

}  // namespace Testing
