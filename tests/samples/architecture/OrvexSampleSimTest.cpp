// The sample end to end: the real orvex-sample-sim program on scripts, over a data folder of the test's
// own, and its save database read back without the framework's code.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/engine/SimProcess.h"

namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(GRAVLO_BINARY_DIR) / "samples" / "architecture" / "orvex-sample-sim";
const fs::path kKeyTexts = fs::path(GRAVLO_SOURCE_DIR) / "samples" / "architecture" / "data" / "storage.json";
// Goes to the program's command line and into the key derivation in DecryptRecord. Both must use
// the same model, or the record does not decrypt.
constexpr const char* kDeviceModel = "Pixel 7";

// Types over the default text and saves in the way given.
std::string EditScript(const std::string& text, const std::string& save) {
    // The tap comes first because typing needs a focused field. Fourteen backspaces are exactly
    // the length of "Default string"; a longer default would leave its beginning in the field. The
    // closing state command prints the line that LastState looks for.
    return "tap TextField\nkey backspace 14\ntype " + text + "\n" + save + "\nstate\n";
}

// The stored text through the openssl primitives alone: Base64, PBKDF2-HMAC-SHA1 (1000 iterations, 32
// bytes) of "<model><passphraseSuffix>" salted "<saltPrefix><model><saltSuffix>", AES-256-CBC, zero
// padding kept.
std::string DecryptRecord(const std::string& stored) {
    std::ifstream file(kKeyTexts);
    const nlohmann::json texts = nlohmann::json::parse(file);
    const std::string password = kDeviceModel + texts["passphraseSuffix"].get<std::string>();
    const std::string salt =
        texts["saltPrefix"].get<std::string>() + kDeviceModel + texts["saltSuffix"].get<std::string>();
    // The text's bytes serve directly as the initialization vector, and AES in CBC mode reads 16
    // of them, so it must be at least that long.
    const std::string iv = texts["initializationVector"];
    unsigned char key[32];
    EXPECT_EQ(PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()),
                                     reinterpret_cast<const unsigned char*>(salt.data()),
                                     static_cast<int>(salt.size()), 1000, sizeof key, key),
              1);

    // Base64 turns four characters into at most three bytes, so the encoded length is always room
    // enough.
    std::vector<unsigned char> cipher(stored.size());
    const int decoded = EVP_DecodeBlock(cipher.data(), reinterpret_cast<const unsigned char*>(stored.data()),
                                        static_cast<int>(stored.size()));
    EXPECT_GT(decoded, 0);
    // EVP_DecodeBlock counts the bytes that '=' stands for as zeros. A 16-byte cipher text is 24
    // characters ending in "==": the call returns 18, and taking off 2 gives the true 16. Without
    // this the length would not be a whole number of AES blocks.
    const std::size_t padding = std::count(stored.end() - 2, stored.end(), '=');
    cipher.resize(static_cast<std::size_t>(decoded) - padding);

    // One spare block, since EVP_DecryptUpdate may write up to a block more than its input.
    std::vector<unsigned char> plain(cipher.size() + 16);
    int written = 0, last = 0;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(context, EVP_aes_256_cbc(), nullptr, key,
                       reinterpret_cast<const unsigned char*>(iv.data()));
    // By default OpenSSL expects PKCS#7 padding and would reject or trim the last block. With
    // padding off the zeros stay in the result, and the final call succeeds only if the input was
    // whole blocks.
    EVP_CIPHER_CTX_set_padding(context, 0);
    EVP_DecryptUpdate(context, plain.data(), &written, cipher.data(), static_cast<int>(cipher.size()));
    EXPECT_EQ(EVP_DecryptFinal_ex(context, plain.data() + written, &last), 1);
    EVP_CIPHER_CTX_free(context);
    // Built from a range rather than a C string, so that the trailing zero bytes survive for the
    // comparison.
    return std::string(plain.begin(), plain.begin() + written + last);
}

// Gives each test a data folder that lasts for the whole test. Calling Run twice therefore acts as
// closing and relaunching the program over the same saves.
class OrvexSampleSim : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test.test_suite_name()) + "-" + test.name();
        // Names of parameterised tests contain slashes, as in "By/OrvexSampleSimSaving", which
        // would become nested folders in the path.
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id keeps test programs running at the same time out of each other's folders.
        dir_ = fs::temp_directory_path() / ("orvex-sample-" + std::to_string(::getpid()) + "-" + name);
        // A process that had the same id earlier may have left a folder behind, and its saves
        // would spoil the tests that expect a fresh start.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The model contains a space, so it is quoted to stay one argument.
    Testing::SimResult Run(const std::string& script) const {
        return Testing::RunScripted(kProgram, script,
                                    "--data-dir " + dir_.string() + " --device-model '" + kDeviceModel + "'");
    }
    // The last state line the run printed.
    static nlohmann::json LastState(const Testing::SimResult& result) {
        // Other output is skipped by its prefix, and each state line replaces the one before, so
        // the last one wins.
        std::istringstream lines(result.out);
        std::string last;
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("{\"frame\"")) last = line;
        EXPECT_FALSE(last.empty()) << result.out << result.err;
        // Parsing an empty text would throw, so a run that printed no state yields an empty object
        // after the failure is recorded.
        return last.empty() ? nlohmann::json::object() : nlohmann::json::parse(last);
    }
    // The value stored under `key` in the run's save database, empty when there is none.
    std::string Stored(const std::string& key) const {
        sqlite3* db = nullptr;
        std::string value;
        // Opening read-only never creates the database. Before the first save there may be no
        // file; the open then fails and the value stays empty.
        if (sqlite3_open_v2((dir_ / "save.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &select, nullptr);
            sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // The column's text belongs to the statement, so it is copied before sqlite3_finalize
            // releases it.
            if (sqlite3_step(select) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            sqlite3_finalize(select);
        }
        // SQLite usually hands out a handle even when opening fails, so the close is outside the
        // condition; closing null does nothing.
        sqlite3_close(db);
        return value;
    }

    fs::path dir_;
};

TEST_F(OrvexSampleSim, AFreshDataFolderShowsTheDefaultString) {
    const auto result = Run("state\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const nlohmann::json state = LastState(result);
    EXPECT_EQ(state["game"], "Initialized");
    EXPECT_EQ(state["loading"], false);
    EXPECT_EQ(state["stored"], "Default string");
    EXPECT_EQ(state["label"], "Default string");
    EXPECT_EQ(state["field"]["text"], "Default string");
    EXPECT_EQ(Stored("DUMMY_REPOSITORY"), "");  // nothing is written before a save
}

struct SaveWay {
    const char* name;
    const char* line;
};

// The parameter comes from WithParamInterface because the base fixture already derives from Test;
// TestWithParam would add a second Test base.
class OrvexSampleSimSaving : public OrvexSampleSim, public ::testing::WithParamInterface<SaveWay> {};

TEST_P(OrvexSampleSimSaving, AnEditedTextIsShownAgainAfterARelaunch) {
    const auto first = Run(EditScript("Hello Orvex", GetParam().line));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const nlohmann::json saved = LastState(first);
    EXPECT_EQ(saved["stored"], "Hello Orvex");
    EXPECT_EQ(saved["label"], "Hello Orvex");
    EXPECT_EQ(saved["status"], "Saved");

    // A new process over the same folder has only the save database to take the text from.
    const nlohmann::json relaunched = LastState(Run("state\n"));
    EXPECT_EQ(relaunched["label"], "Hello Orvex");
    EXPECT_EQ(relaunched["field"]["text"], "Hello Orvex");
}

INSTANTIATE_TEST_SUITE_P(By, OrvexSampleSimSaving,
                         ::testing::Values(SaveWay{"SaveButton", "tap ButtonSave"},
                                           SaveWay{"Enter", "key enter"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrvexSampleSim, TheStoredRecordDecryptsToTheEditedText) {
    // The literal is split after \x9F because a hex escape takes every hex digit that follows, and
    // the "e" would be read as part of it.
    const auto result =
        Run(EditScript("Gr\xC3\xBC\xC3\x9F"
                       "e, Orvex",
                       "tap ButtonSave"));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string record = R"({"id":"DUMMY_REPOSITORY","version":1,"json":"{\"text\":\"Gr)"
                               "\xC3\xBC\xC3\x9F"
                               R"(e, Orvex\"}"})";
    // Fills up to whole 16-byte blocks. The record is 76 bytes, 12 over a multiple of 16, so 4
    // zeros bring it to 80. The outer % 16 adds nothing when the length already fits, instead of a
    // full extra block.
    const std::string padded = record + std::string((16 - record.size() % 16) % 16, '\0');
    EXPECT_EQ(DecryptRecord(Stored("DUMMY_REPOSITORY")), padded);
}

TEST_F(OrvexSampleSim, AnEditThatIsNotSavedIsNotStored) {
    // Quitting saves the game, but the edit never reached the repository.
    ASSERT_EQ(Run("tap TextField\ntype  and more\nquit\n").exitCode, 0);
    EXPECT_EQ(LastState(Run("state\n"))["label"], "Default string");
}

TEST_F(OrvexSampleSim, TheFieldTakesNoMoreThanThirtyTwoCharacters) {
    // The default is deleted first, so that the 32 characters kept all come from the 40 typed.
    const auto result = Run("tap TextField\nkey backspace 14\ntype " + std::string(40, 'x') + "\nstate\n");
    EXPECT_EQ(LastState(result)["field"]["text"], std::string(32, 'x'));
}

struct BadLine {
    const char* script;
    const char* message;
};

class OrvexSampleSimBadLine : public OrvexSampleSim, public ::testing::WithParamInterface<BadLine> {};

TEST_P(OrvexSampleSimBadLine, ExitsOneNamingTheLine) {
    const auto result = Run(GetParam().script);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    OrvexSampleSim, OrvexSampleSimBadLine,
    ::testing::Values(
        BadLine{"# a comment\n\njump\n", "line 3: unknown command: jump\n"},
        BadLine{"type hello\n", "line 1: type needs a focused text field: tap one first\n"},
        BadLine{"tap Nothing\n", "line 1: no active control named Nothing\n"},
        BadLine{
            "tap TextField\nkey tab\n",
            "line 2: key takes backspace, delete, left, right, home, end, enter or escape, not \"tab\"\n"},
        BadLine{"frames many\n", "line 1: frames' count must be a whole number, not \"many\"\n"},
        BadLine{"focus maybe\n", "line 1: focus takes lost or gained\n"}));

}  // namespace
