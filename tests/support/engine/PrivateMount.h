#pragma once

// Runs a check in a child process that has a mount table of its own, with a small tmpfs mounted on a
// folder: a disk that fills up, or a folder made read-only and writable again, without touching the
// machine's own mounts. Needs the right to mount (root, as the test command runs); without it the
// caller is told to skip.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Testing {

class PrivateTmpfs {
public:
    explicit PrivateTmpfs(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& folder() const { return folder_; }
    // Remounts the tmpfs read-only or writable; false when the kernel refused.
    bool SetReadOnly(bool readOnly) const {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mount(nullptr, folder_.c_str(), nullptr, flags, nullptr) == 0;
    }

    // Runs `check` in the child; answers what it answered (empty when all was as expected), or none
    // when this machine does not let a test mount. The child has a minute before it is stopped.
    static std::optional<std::string> Run(const std::filesystem::path& folder, std::size_t kilobytes,
                                          const std::function<std::string(const PrivateTmpfs&)>& check) {
        std::filesystem::create_directories(folder);
        int report[2];
        if (pipe(report) != 0) return "pipe failed";
        const pid_t child = fork();
        if (child < 0) return "fork failed";
        if (child == 0) {
            close(report[0]);
            alarm(60);
            std::string answer;
            if (unshare(CLONE_NEWNS) != 0 ||
                mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
                answer = kCannotMount;
            } else if (const std::string size = "size=" + std::to_string(kilobytes) + "k";
                       mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) {
                answer = kCannotMount;
            } else {
                try {
                    answer = check(PrivateTmpfs(folder));
                } catch (const std::exception& error) {
                    answer = std::string("threw: ") + error.what();
                }
            }
            for (std::size_t sent = 0; sent < answer.size();) {
                const ssize_t n = write(report[1], answer.data() + sent, answer.size() - sent);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            _exit(0);
        }
        close(report[1]);
        std::string answer;
        char buffer[512];
        for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, n);
        close(report[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status)) {
            return "the check's process ended by signal " + std::to_string(WTERMSIG(status)) +
                   (WTERMSIG(status) == SIGALRM ? " (it ran past its minute)" : "");
        }
        if (answer == kCannotMount) return std::nullopt;
        return answer;
    }

private:
    static constexpr const char* kCannotMount = "(this machine cannot mount)";
    std::filesystem::path folder_;
};

// Fills the file system holding `folder` until it is full; the filler file's path.
inline std::filesystem::path FillUp(const std::filesystem::path& folder) {
    const std::filesystem::path filler = folder / "filler";
    const int file = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return filler;
    char block[4096];
    std::memset(block, 'x', sizeof block);
    for (std::size_t size : {sizeof block, std::size_t{1}}) {
        while (::write(file, block, size) == static_cast<ssize_t>(size)) {
        }
    }
    ::close(file);
    return filler;
}

}  // namespace Testing
