#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace {

// Every test starts from a fresh, process-like state and keeps the log quiet unless it fails.
class FreshState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        Engine::Runtime::Reset();
        Engine::Log::SetEcho(false);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { Engine::Runtime::Reset(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
    return RUN_ALL_TESTS();
}
