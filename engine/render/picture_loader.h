#pragma once
// Decodes pictures on worker threads, ahead of the moment the game asks for them.
// The frame loop only ever waits for the one picture it needs: a job still queued is
// taken off the queue and decoded on the asking thread; a job a worker is decoding is
// waited for. With no workers (a browser without threads, or forced for a test)
// nothing runs ahead and every picture is decoded when it is asked for.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/image.h"

namespace engine {

class PictureLoader {
public:
    // One decode, shared by the loader's queue and whoever waits for it.
    struct Job {
        std::string path;
        Image image;
        bool ok = false;
        std::string problem;  // why it failed, when the decoder knows
        enum class State { Queued, Running, Done } state = State::Queued;
    };

    // `decoder` is not owned and must outlive the loader; workers < 0: defaultWorkers().
    PictureLoader(ImageDecoder* decoder, int workers);
    // Queued jobs are dropped; jobs being decoded are finished (at most one per worker,
    // all at once), then the workers stop.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    [[nodiscard]] int workers() const { return int(threads_.size()); }
    [[nodiscard]] ImageDecoder* decoder() const { return decoder_; }
    // Null with no workers: the caller decodes when it needs the picture.
    std::shared_ptr<Job> request(const std::string& path);
    // Forgets the jobs no worker has started (their waiters, if any, decode them).
    void clearQueue();
    // Forgets this job if no worker has started it; one running is finished.
    void cancel(const Job& job);
    // Returns once the job is done (decoding it here if no worker has started it).
    void wait(Job& job);

    // Decodes one picture on the calling thread; a decoder that throws counts as a failure.
    static bool decodeNow(ImageDecoder& decoder, const std::string& path, Image& out, std::string& problem);

    // The cores less one (the frame loop's), at least one; none in a build without
    // threads. DRESSUP_DECODE_WORKERS=N in the environment forces N (0 included).
    static int defaultWorkers();
    static constexpr int kMaxWorkers = 64;

private:
    void work();
    void run(Job& job);

    ImageDecoder* decoder_;
    std::mutex mutex_;
    std::condition_variable wake_;  // workers: a job or the stop
    std::condition_variable done_;  // waiters: some job finished
    std::deque<std::shared_ptr<Job>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
