// The tree check (scripts/check-tree.sh) on small trees of its own: it passes a tree that keeps to the
// layers and the format, and fails naming the file, the line and the rule for each that does not.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Files = std::vector<std::pair<std::string, std::string>>;

// An exit code of -1 means that the command did not end by itself with a code of its own. It
// matches neither the 0 nor the 1 that the cases expect.
struct CheckResult {
    int exitCode = -1;
    std::string output;
};

// A git work tree in a temporary folder with the script and the format rules of this repository.
class Tree {
public:
    explicit Tree(const std::string& name)
        : root_(fs::temp_directory_path() /
                ("gravlo-check-tree-" + std::to_string(::getpid()) + "-" + name)) {
        // Clears what an earlier process with the same id may have left; copy_file below fails
        // when its target already exists.
        fs::remove_all(root_);
        fs::create_directories(root_ / "scripts");
        const fs::path source(GRAVLO_SOURCE_DIR);
        fs::copy_file(source / "scripts" / "check-tree.sh", root_ / "scripts" / "check-tree.sh");
        fs::copy_file(source / ".clang-format", root_ / ".clang-format");
        // Makes the folder a git repository of its own. Nothing is ever added or committed here,
        // so the script has to find the files that Write creates while they are still untracked.
        Run("git init -q .");
    }
    ~Tree() { fs::remove_all(root_); }

    void Write(const std::string& path, const std::string& text) const {
        fs::create_directories((root_ / path).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before Check starts the script. Writing the same path again replaces the file.
        std::ofstream(root_ / path) << text;
    }
    // Puts the files on the script's list of known exceptions, which the repository keeps empty.
    void ListExceptions(const std::vector<std::string>& paths) const {
        // Edits the copy inside the tree; the repository's own script stays as it is.
        const fs::path script = root_ / "scripts" / "check-tree.sh";
        std::string text;
        {
            std::ifstream in(script);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        // Must match the script's text to the character, closing quote and newlines included. With
        // one path p the result is EXCEPTIONS=' followed by a newline, p, a newline and the
        // closing quote; with no paths the script is written back unchanged.
        const std::string empty = "EXCEPTIONS='\n'\n";
        const std::size_t at = text.find(empty);
        // Runs even for cases that list nothing, so an exception added to the repository's script
        // makes every case fail here. The assertion leaves only this function, not the test that
        // called it.
        ASSERT_NE(at, std::string::npos) << "the script's exceptions list is not empty";
        std::string listed = "EXCEPTIONS='\n";
        for (const std::string& path : paths) listed += path + "\n";
        text.replace(at, empty.size(), listed + "'\n");
        std::ofstream(script) << text;
    }
    // The pipe carries standard output alone, so the error stream is joined to it; otherwise
    // messages written there would be missing from the result.
    CheckResult Check() const { return Run("bash scripts/check-tree.sh 2>&1"); }

private:
    CheckResult Run(const std::string& command) const {
        CheckResult result;
        // The folder change happens in the shell that popen starts, so the test process keeps its
        // own working folder. The && keeps the command from running elsewhere if the change fails.
        const std::string line = "cd '" + root_.string() + "' && " + command;
        FILE* pipe = ::popen(line.c_str(), "r");
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
        // pclose waits for the shell and returns a wait status, not the exit code. WEXITSTATUS
        // means something only after a normal exit; a shell ended by a signal is reported as -1.
        const int status = ::pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    fs::path root_;
};

std::string Header(const std::string& include) {
    return "#pragma once\n\n#include " + include + "\n";
}

// The name is used for both the test and its temporary folder, so it must be unique and made of
// plain letters. The exceptions default to none, which lets most cases leave them out.
struct TreeCase {
    const char* name;
    Files files;
    std::string expected;  // a line of the output; empty when the tree passes
    std::vector<std::string> exceptions = {};
};

const std::string kWebHooks = "platform/web/WebTestHooks.cpp";

class CheckTree : public ::testing::TestWithParam<TreeCase> {};

TEST_P(CheckTree, PassesTheLayersAndFailsNamingWhatBreaksThem) {
    const TreeCase& test = GetParam();
    const Tree tree(test.name);
    // Every tree holds a file that keeps to the rules.
    tree.Write("engine/Node.h", Header("<string>"));
    for (const auto& [path, text] : test.files) tree.Write(path, text);
    tree.ListExceptions(test.exceptions);

    const CheckResult result = tree.Check();
    // An empty expectation means the tree must pass. Any other demands exit code 1 exactly, so a
    // script that breaks with a different code does not count as having found the violation.
    if (test.expected.empty()) {
        EXPECT_EQ(result.exitCode, 0) << result.output;
    } else {
        EXPECT_EQ(result.exitCode, 1) << result.output;
        // The added newline ties the expected text to the end of an output line, so a message that
        // goes on with more allowed folders fails. What comes before it on the line is left open.
        EXPECT_NE(result.output.find(test.expected + "\n"), std::string::npos) << result.output;
    }
}

// Line numbers in the expectations follow from the texts: in engine/Json.h the framework include
// is the fifth line, blank lines counted. In the unformatted file, column 4 is where the double
// space after "int" begins. The browser hooks appear three times: unlisted they fail like any
// other file, listed they may break the layers, and listed without breaking them they fail, so
// that the list cannot keep stale entries.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckTree,
    ::testing::Values(
        TreeCase{
            "EveryLayerIncludingWhatItMay",
            {{"framework/Game.h", Header("\"engine/Node.h\"")},
             {"game/Stage.cpp", "#include \"app/Audio.h\"\n#include \"services/ads/Ads.h\"\n"},
             {"apps/Main.cpp", "#include \"content/Content.h\"\n#include \"platform/sdl/Window.h\"\n"},
             {"platform/web/WebScreen.h", Header("\"platform/sdl/Letterbox.h\"")},
             {"samples/Sample.cpp", "#include \"framework/Game.h\"\n#include \"platform/headless/Host.h\"\n"},
             {"tests/engine/NodeTest.cpp", "#include \"apps/sim/Probe.h\"\n#include \"support/Fixture.h\"\n"},
             {"bench/GameBench.cpp", "#include \"game/Stage.h\"\n"},
             {"framework/Json.cpp", "#include <nlohmann/json.hpp>\n"}},
            ""},
        TreeCase{"EngineIncludingTheFramework",
                 {{"engine/Json.h", "#pragma once\n\n#include <string>\n\n#include \"framework/Game.h\"\n"}},
                 "engine/Json.h:5: \"framework/Game.h\": engine/ may include only engine/"},
        TreeCase{"AppIncludingServices",
                 {{"app/Audio.cpp", "#include \"services/ads/Ads.h\"\n"}},
                 "app/Audio.cpp:1: \"services/ads/Ads.h\": app/ may include only engine/ framework/ app/"},
        TreeCase{
            "BackEndIncludingTheGame",
            {{"platform/headless/Host.cpp", "#include \"game/Stage.h\"\n"}},
            "platform/headless/Host.cpp:1: \"game/Stage.h\": platform/headless/ may include only engine/ "
            "platform/headless/"},
        TreeCase{"BrowserIncludingMoreOfTheDesktop",
                 {{"platform/web/WebScreen.cpp", "#include \"platform/sdl/Window.h\"\n"}},
                 "platform/web/WebScreen.cpp:1: \"platform/sdl/Window.h\": platform/web/ may include only "
                 "engine/ platform/web/ platform/sdl/Letterbox.h platform/sdl/ScreenShake.h"},
        TreeCase{"SampleIncludingTheGame",
                 {{"samples/Sample.cpp", "#include \"game/Stage.h\"\n"}},
                 "samples/Sample.cpp:1: \"game/Stage.h\": samples/ may include only engine/ framework/ "
                 "platform/ samples/"},
        TreeCase{"AngleBracketsAreNoWayAround",
                 {{"engine/Node.cpp", "#include <game/Stage.h>\n"}},
                 "engine/Node.cpp:1: \"game/Stage.h\": engine/ may include only engine/"},
        TreeCase{"IncludeNotFromTheRoot",
                 {{"engine/Node.cpp", "#include \"Node.h\"\n"}},
                 "engine/Node.cpp:1: \"Node.h\" is not a path from the repository root"},
        TreeCase{"NlohmannInAHeader",
                 {{"framework/Record.h", Header("<nlohmann/json.hpp>")}},
                 "framework/Record.h:3: nlohmann/json.hpp belongs in a .cpp file: every file that includes "
                 "this header would compile it"},
        TreeCase{"FolderWithoutARule",
                 {{"tools/Tool.cpp", "#include \"engine/Node.h\"\n"}},
                 "tools/Tool.cpp: no layer rule covers this folder (scripts/check-tree.sh)"},
        TreeCase{"BrowserHooksIncludingTheGame",
                 {{kWebHooks, "#include \"game/probe/StateReport.h\"\n"}},
                 kWebHooks + ":1: \"game/probe/StateReport.h\": platform/web/ may include only engine/ "
                             "platform/web/ platform/sdl/Letterbox.h platform/sdl/ScreenShake.h"},
        TreeCase{"ListedExceptionBreakingTheLayers",
                 {{kWebHooks, "#include \"game/Stage.h\"\n"}},
                 "",
                 {kWebHooks}},
        TreeCase{"ExceptionThatKeepsToTheLayersNow",
                 {{kWebHooks, "#include \"engine/Node.h\"\n"}},
                 kWebHooks + " keeps to the layers now: take it off the exceptions in scripts/check-tree.sh",
                 {kWebHooks}},
        TreeCase{"UnformattedFile",
                 {{"engine/Node.cpp", "int  answer = 42;\n"}},
                 "engine/Node.cpp:1:4: error: code should be clang-formatted [-Wclang-format-violations]"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
