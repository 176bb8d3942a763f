// The save database as the game opens it: a folder that cannot be created, a read-only folder, a
// full disk and another process's lock never stop it, and it is written again once it can be.

#include "engine/KeyValueStoreSaveDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/KeyValueStoreError.h"
#include "engine/KeyValueStoreSqlite.h"
#include "support/engine/PrivateMount.h"
#include "support/engine/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine::KeyValueStoreSaveDatabase;

// "" when `write` throws a KeyValueStoreError naming the file, else what happened instead.
template <class Write>
std::string WriteFailsNaming(const fs::path& file, Write write) {
    // The callable is run exactly once. An exception of another type is not caught here, so it
    // leaves the helper and reaches the test framework.
    try {
        write();
    } catch (const Engine::KeyValueStoreError& error) {
        // The path must appear in the message exactly as file.string() spells it, so a shortened
        // name or the folder alone does not count.
        if (std::string(error.what()).find(file.string()) == std::string::npos) {
            return std::string("the error names no file: ") + error.what();
        }
        return "";
    }
    return "the write went through";
}

TEST(KeyValueStoreSaveDatabase, AFolderThatCannotBeMadeGivesAnEmptyStoreUntilItCan) {
    Testing::TemporaryFolder folder("gravlo-savedb");
    const fs::path blocked = folder.path() / "data";
    // A plain file takes the folder's name, so no folder can be made there, not even by root, whom
    // permission bits would not stop. The stream is a temporary, closed and flushed before the
    // store is built.
    std::ofstream(blocked) << "a file where the folder should be";
    const fs::path file = blocked / "save.db";

    KeyValueStoreSaveDatabase store(file);
    EXPECT_FALSE(store.isReadable());
    EXPECT_FALSE(store.HasKey("KEY"));
    EXPECT_EQ(store.GetString("KEY", "default"), "default");
    EXPECT_FALSE(store.CanWrite());
    EXPECT_EQ(WriteFailsNaming(file, [&] { store.SetString("KEY", "value"); }), "");
    // The transaction body is empty, so the expected error can only come from the transaction
    // itself, not from a write inside it.
    EXPECT_EQ(WriteFailsNaming(file, [&] { store.RunInTransaction([] {}); }), "");

    // The same store object is used from here on. It has to notice that the obstacle is gone
    // without being built again.
    fs::remove(blocked);
    EXPECT_TRUE(store.CanWrite());
    store.SetString("KEY", "value");
    EXPECT_TRUE(store.isReadable());
    // A second, independent connection reads the file, which proves that the value was stored
    // there and not merely held by the store under test.
    EXPECT_EQ(Engine::KeyValueStoreSqlite(file).GetString("KEY", ""), "value");
}

TEST(KeyValueStoreSaveDatabase, AnotherProcesssLockFailsAWriteAtOnceInsteadOfHoldingIt) {
    Testing::TemporaryFolder folder("gravlo-savedb");
    const fs::path file = folder.path() / "save.db";
    KeyValueStoreSaveDatabase store(file);
    Engine::KeyValueStoreSqlite other(file);
    // Both stores live in one process, but SQLite locks by connection, so the second one stands in
    // for another running copy of the game.
    other.RunInTransaction([&] {
        // This write has to come first: SQLite may take the write lock only at a transaction's
        // first write, and the attempt below needs the lock to be held.
        other.SetString("KEY", "the other copy's");
        // The busy timeout of this store, not the 5 s the other copy's store would wait.
        EXPECT_EQ(WriteFailsNaming(file, [&] { store.SetString("KEY", "this copy's"); }), "");
    });
    store.SetString("KEY", "this copy's");  // the lock is gone: the next try goes through
    EXPECT_EQ(other.GetString("KEY", ""), "this copy's");
}

TEST(KeyValueStoreSaveDatabase, AReadOnlyFolderIsReadAndWrittenOnceItIsWritableAgain) {
    Testing::TemporaryFolder folder("gravlo-savedb");
    // The body reports through its returned string, which is empty when all went well. A missing
    // answer is a different case: the mount was not possible, and the test is skipped.
    const auto answer =
        Testing::PrivateTmpfs::Run(folder.path(), 1024, [](const Testing::PrivateTmpfs& disk) {
            const fs::path file = disk.folder() / "save.db";
            // The temporary store is destroyed at the end of this statement. A connection still
            // open for writing would make Linux refuse the read-only remount.
            Engine::KeyValueStoreSqlite(file).SetString("RECORD", "kept");
            if (!disk.SetReadOnly(true)) return std::string("cannot remount read-only");
            KeyValueStoreSaveDatabase store(file);
            if (!store.isReadable() || store.GetString("RECORD", "") != "kept")
                return std::string("not read");
            if (store.CanWrite()) return std::string("a read-only folder was taken as writable");
            if (const std::string failed = WriteFailsNaming(file, [&] { store.SetString("RECORD", "new"); });
                !failed.empty()) {
                return failed;
            }
            if (!disk.SetReadOnly(false)) return std::string("cannot remount writable");
            // The store was opened while the disk was read-only, so answering true here means it
            // went from reading only to writing within its own lifetime.
            if (!store.CanWrite()) return std::string("not reopened for writing");
            store.SetString("RECORD", "new");
            return Engine::KeyValueStoreSqlite(file).GetString("RECORD", "") == "new"
                       ? std::string()
                       : std::string("not written");
        });
    if (!answer) GTEST_SKIP() << "this machine does not let a test mount a file system";
    EXPECT_EQ(*answer, "");
}

TEST(KeyValueStoreSaveDatabase, AFullDiskLeavesNoFileBehindAndTheStoreIsWrittenOnceThereIsRoom) {
    Testing::TemporaryFolder folder("gravlo-savedb");
    const auto answer = Testing::PrivateTmpfs::Run(folder.path(), 256, [](const Testing::PrivateTmpfs& disk) {
        const fs::path file = disk.folder() / "save.db";
        // The disk is filled before the store is built, so the very first attempt to create the
        // database already finds no room.
        const fs::path filler = Testing::FillUp(disk.folder());
        KeyValueStoreSaveDatabase store(file);
        if (store.CanWrite()) return std::string("a full disk was taken as writable");
        // SQLite's write-ahead log and shared-memory file lie beside the database under these
        // suffixes, so a clean failure has to leave none of them either.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            if (fs::exists(file.string() + suffix)) return "a failed open left save.db" + std::string(suffix);
        }
        // Room is made while the store is still alive, so the next CanWrite has to try the opening
        // again.
        fs::remove(filler);
        if (!store.CanWrite()) return std::string("not reopened once there was room");
        store.SetString("RECORD", "stored");
        return Engine::KeyValueStoreSqlite(file).GetString("RECORD", "") == "stored"
                   ? std::string()
                   : std::string("not written");
    });
    if (!answer) GTEST_SKIP() << "this machine does not let a test mount a file system";
    EXPECT_EQ(*answer, "");
}

}  // namespace
