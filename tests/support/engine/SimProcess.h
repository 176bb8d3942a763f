#pragma once

// Runs a real scripted program (gravlo-sim, orvex-sample-sim) on a script and collects what it printed.

#include <poll.h>
#include <signal.h>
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

// `program` takes --script FILE and --data-dir DIR; without a --data-dir in `arguments`, the run gets a
// fresh one of its own.
inline SimResult RunScripted(const std::filesystem::path& program, const std::string& script,
                             const std::string& arguments = "") {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("gravlo-sim-test-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
    std::filesystem::create_directories(dir);
    const auto scriptPath = dir / "script.sim", outPath = dir / "out.txt", errPath = dir / "err.txt";
    std::ofstream(scriptPath) << script;
    const std::string dataDir =
        arguments.find("--data-dir") == std::string::npos ? " --data-dir " + (dir / "data").string() : "";
    const std::string command = program.string() + " --script " + scriptPath.string() + dataDir + " " +
                                arguments + " >" + outPath.string() + " 2>" + errPath.string();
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

inline SimResult RunSim(const std::string& script, const std::string& arguments = "") {
    return RunScripted(std::filesystem::path(GRAVLO_BINARY_DIR) / "apps" / "gravlo-sim", script, arguments);
}

// A gravlo-sim run fed its commands on standard input a few at a time, so a test can interleave it with
// other runs on the same save. Its standard error is dropped.
class InteractiveSim {
public:
    explicit InteractiveSim(const std::string& arguments) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        child_ = fork();
        if (child_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            for (const int end : {in[0], in[1], out[0], out[1]}) close(end);
            const std::string command =
                "exec " + std::string(GRAVLO_BINARY_DIR) + "/apps/gravlo-sim " + arguments + " 2>/dev/null";
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        output_ = out[0];
    }
    ~InteractiveSim() { Finish(); }
    InteractiveSim(const InteractiveSim&) = delete;
    InteractiveSim& operator=(const InteractiveSim&) = delete;

    void Send(const std::string& lines) {
        if (input_ >= 0 && write(input_, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size())) {
            close(input_);
            input_ = -1;
        }
    }
    // The next line it prints; empty once it has ended, and a line saying so when none came within
    // `timeoutSeconds`, so a test that waits on it never hangs.
    std::string ReadLine(int timeoutSeconds = 60) {
        std::string line;
        while (output_ >= 0) {
            pollfd ready{output_, POLLIN, 0};
            if (poll(&ready, 1, timeoutSeconds * 1000) <= 0) {
                return "(gravlo-sim printed no line within " + std::to_string(timeoutSeconds) +
                       " s after \"" + line + "\")";
            }
            char c;
            if (read(output_, &c, 1) != 1 || c == '\n') break;
            line += c;
        }
        return line;
    }
    // Ends its input, waits for it and answers its exit code.
    int Finish() {
        if (input_ >= 0) close(input_);
        input_ = -1;
        // A run that does not end within a minute of its input closing is stopped, not waited on.
        for (char c; output_ >= 0;) {
            pollfd ready{output_, POLLIN, 0};
            if (poll(&ready, 1, 60'000) <= 0) {
                if (child_ > 0) kill(child_, SIGKILL);
                break;
            }
            if (read(output_, &c, 1) != 1) break;
        }
        if (output_ >= 0) close(output_);
        output_ = -1;
        if (child_ <= 0) return exitCode_;
        int status = 0;
        waitpid(child_, &status, 0);
        child_ = -1;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode_;
    }

private:
    pid_t child_ = -1;
    int input_ = -1;
    int output_ = -1;
    int exitCode_ = -1;
};

}  // namespace Testing
