// The loader under contention: workers and the asking thread race for the same queued
// jobs, and every picture must still be decoded exactly once.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <utility>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/picture_loader.h"

using engine::Image;
using engine::PictureLoader;

namespace {

constexpr int kJobs = 48;
constexpr int kRounds = 400;

// Counts the decodes of each picture ("<number>"); a little work widens the races.
class CountingDecoder : public engine::ImageDecoder {
public:
    std::vector<std::atomic<int>> counts = std::vector<std::atomic<int>>(kJobs * kRounds);
    bool decode(const std::string& path, Image& out) override
    {
        const int number = std::stoi(path);
        ++counts[std::size_t(number)];
        for (int i = 0; i < (number % 4) * 20; ++i) std::this_thread::yield();
        out.width = out.height = 1;
        out.rgba.assign(4, static_cast<unsigned char>(number));
        return true;
    }
};

}  // namespace

TEST(PictureLoaderStress, EveryPictureIsDecodedExactlyOnceWhileWorkersRaceTheAsker)
{
    for (int workers : {2, 4, 8}) {
        SCOPED_TRACE(workers);
        CountingDecoder decoder;
        int missed = 0;
        {
            PictureLoader loader(&decoder, workers);
            for (int round = 0; round < kRounds; ++round) {
                std::vector<std::shared_ptr<PictureLoader::Job>> jobs;
                for (int i = 0; i < kJobs; ++i) jobs.push_back(loader.request(std::to_string(round * kJobs + i)));
                // The frame loop asks in an order of its own: first the front, which the
                // workers are taking at that moment, then from the back, where jobs are
                // most likely still queued.
                std::vector<int> order;
                for (int i = 0; i < kJobs / 2; ++i) order.push_back(i);
                for (int i = kJobs - 1; i >= kJobs / 2; --i) order.push_back(i);
                for (int i : order) {
                    loader.wait(*jobs[std::size_t(i)]);
                    const Image& image = jobs[std::size_t(i)]->image;
                    const bool good = jobs[std::size_t(i)]->ok && image.rgba.size() == 4 &&
                                      image.rgba[0] == static_cast<unsigned char>(round * kJobs + i);
                    missed += good ? 0 : 1;
                }
            }
        }
        int notOnce = 0;
        for (const auto& count : decoder.counts) notOnce += count == 1 ? 0 : 1;
        EXPECT_EQ(notOnce, 0) << "pictures not decoded exactly once";
        EXPECT_EQ(missed, 0) << "pictures waited for without their pixels";
    }
}

// DRESSUP_DECODE_WORKERS forces the default, none included (the browser's case, run natively).
TEST(PictureLoader, TheEnvironmentForcesTheDefaultWorkersNoneIncluded)
{
    for (const auto& [value, workers] : {std::pair{"0", 0}, std::pair{"3", 3}}) {
        setenv("DRESSUP_DECODE_WORKERS", value, 1);
        EXPECT_EQ(PictureLoader::defaultWorkers(), workers) << value;
        CountingDecoder decoder;
        PictureLoader loader(&decoder, -1);
        EXPECT_EQ(loader.workers(), workers) << value;
        EXPECT_EQ(loader.request("0") == nullptr, workers == 0) << value;
    }
    unsetenv("DRESSUP_DECODE_WORKERS");
    const int fallback = PictureLoader::defaultWorkers();
    ASSERT_GE(fallback, 1);
    ASSERT_LE(fallback, PictureLoader::kMaxWorkers);
    // Only what --decode-workers takes forces it; anything else leaves the default.
    const std::pair<const char*, int> values[] = {
        {"64", 64}, {"65", fallback}, {"1000", fallback}, {"-1", fallback}, {"+3", fallback},
        {" 3", fallback}, {"3x", fallback}, {"", fallback}, {"1", 1},
    };
    for (const auto& [value, workers] : values) {
        setenv("DRESSUP_DECODE_WORKERS", value, 1);
        EXPECT_EQ(PictureLoader::defaultWorkers(), workers) << "'" << value << "'";
    }
    unsetenv("DRESSUP_DECODE_WORKERS");
}

// A loader starts the threads it is asked for, up to the cap, and none without a decoder.
TEST(PictureLoader, WorkersAreCappedAndNeedADecoder)
{
    CountingDecoder decoder;
    const std::pair<int, int> asked[] = {{0, 0}, {1, 1}, {PictureLoader::kMaxWorkers, PictureLoader::kMaxWorkers},
                                         {PictureLoader::kMaxWorkers + 1, PictureLoader::kMaxWorkers}};
    for (const auto& [workers, started] : asked) {
        PictureLoader loader(&decoder, workers);
        EXPECT_EQ(loader.workers(), started) << workers;
    }
    PictureLoader none(nullptr, 4);
    EXPECT_EQ(none.workers(), 0);
    EXPECT_EQ(none.request("0"), nullptr);
}

// A queued job taken back is never decoded; the others are, once each.
TEST(PictureLoader, ACancelledJobNeverRuns)
{
    // The one worker is held on the first picture while the rest wait in the queue.
    struct HeldDecoder : CountingDecoder {
        std::atomic<bool> entered{false}, open{false};
        bool decode(const std::string& path, Image& out) override
        {
            if (path == "3") {
                entered = true;
                while (!open) std::this_thread::yield();
            }
            return CountingDecoder::decode(path, out);
        }
    } decoder;
    {
        PictureLoader loader(&decoder, 1);
        std::vector<std::shared_ptr<PictureLoader::Job>> jobs;
        for (int i : {3, 7, 11, 15}) jobs.push_back(loader.request(std::to_string(i)));
        while (!decoder.entered) std::this_thread::yield();
        loader.cancel(*jobs[2]);
        loader.cancel(*jobs[2]);  // twice is harmless
        decoder.open = true;
        for (std::size_t i : {0u, 1u, 3u}) {
            loader.wait(*jobs[i]);
            EXPECT_TRUE(jobs[i]->ok) << i;
        }
    }
    EXPECT_EQ(decoder.counts[3], 1);
    EXPECT_EQ(decoder.counts[7], 1);
    EXPECT_EQ(decoder.counts[15], 1);
    EXPECT_EQ(decoder.counts[11], 0) << "a cancelled job was decoded";
}
