// The unit tests' main: every test runs in an engine of its own, made before the
// test's fixture and destroyed after it, so that no test sees what an earlier one left
// behind and a repeated run (--gtest_repeat) behaves as a fresh process would.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"

namespace {

class EnginePerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine_ = std::make_unique<engine::Engine>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { engine_.reset(); }

    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EnginePerTest);
    return RUN_ALL_TESTS();
}
