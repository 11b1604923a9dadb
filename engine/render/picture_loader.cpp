/*
 * Moves decode jobs from a queue to worker threads and hands the results back to whoever waits.
 * request() queues a job and wakes a worker; work() or wait() takes it off, marks it Running,
 * decodes it through run() and marks it Done. mutex_ guards the queue, the stop flag and the job
 * states but is released during a decode, so a job's image, ok and problem are to be read after
 * wait() has returned.
 */
#include "engine/render/picture_loader.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <system_error>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

namespace {

bool hasThreads()
{
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

// Cores this process may run on (a `taskset` limit included, which
// hardware_concurrency ignores).
int usableCores()
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
    return int(std::thread::hardware_concurrency());
}

}  // namespace

int PictureLoader::defaultWorkers()
{
    if (!hasThreads()) return 0;
    if (const char* forced = std::getenv("DRESSUP_DECODE_WORKERS")) {
        // Digits only, 0 to kMaxWorkers, as --decode-workers takes (the desktop refuses anything else).
        char* end = nullptr;
        const long n = std::strtol(forced, &end, 10);
        // strtol also takes leading spaces, a sign or trailing text, hence the checks on both
        // ends: " 4", "+4" and "4x" fall through to the core count. A number too big for a long
        // comes back as LONG_MAX and fails the limit.
        if (forced[0] >= '0' && forced[0] <= '9' && end != forced && *end == '\0' && n <= kMaxWorkers) return int(n);
    }
    // Eight usable cores give 7 workers; one core, or a count of 0 when it is unknown, still gives
    // 1.
    return std::clamp(usableCores() - 1, 1, kMaxWorkers);
}

bool PictureLoader::decodeNow(ImageDecoder& decoder, const std::string& path, Image& out, std::string& problem)
{
    try {
        if (decoder.decode(path, out, problem)) return true;
    } catch (const std::exception& e) {
        // A broken picture must not take the game down; it becomes a placeholder.
        problem = e.what();
    } catch (...) {
        problem = "decoder failure";
    }
    out = Image{};
    return false;
}

PictureLoader::PictureLoader(ImageDecoder* decoder, int workers) : decoder_(decoder)
{
    if (workers < 0) workers = defaultWorkers();
    if (!hasThreads() || !decoder_) workers = 0;
    workers = std::min(workers, kMaxWorkers);
    for (int i = 0; i < workers; ++i) {
        try {
            threads_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;  // fewer threads than asked: the rest is decoded on demand
        }
    }
}

PictureLoader::~PictureLoader()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    // Any number of workers may be asleep on wake_, and join() would hang on one left sleeping.
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

std::shared_ptr<PictureLoader::Job> PictureLoader::request(const std::string& path)
{
    if (threads_.empty()) return nullptr;
    auto job = std::make_shared<Job>();
    job->path = path;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(job);
    }
    wake_.notify_one();
    return job;
}

void PictureLoader::clearQueue()
{
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
}

void PictureLoader::cancel(const Job& job)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = std::find_if(queue_.begin(), queue_.end(), [&](const auto& q) { return q.get() == &job; });
    if (it != queue_.end()) queue_.erase(it);
}

void PictureLoader::run(Job& job)
{
    job.ok = decodeNow(*decoder_, job.path, job.image, job.problem);
}

void PictureLoader::wait(Job& job)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (job.state == Job::State::Queued) {
        // Not started: decoding it here is quicker than waiting behind the queue.
        const auto it = std::find_if(queue_.begin(), queue_.end(), [&](const auto& q) { return q.get() == &job; });
        // A job dropped by clearQueue() or cancel() is still Queued but no longer listed, so not
        // finding it is normal.
        if (it != queue_.end()) queue_.erase(it);
        job.state = Job::State::Running;
        lock.unlock();
        run(job);
        lock.lock();
        job.state = Job::State::Done;
        return;
    }
    done_.wait(lock, [&] { return job.state == Job::State::Done; });
}

void PictureLoader::work()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        // This pointer keeps the job alive during the decode, even if the requester has let go of
        // its own.
        std::shared_ptr<Job> job = std::move(queue_.front());
        queue_.pop_front();
        job->state = Job::State::Running;
        lock.unlock();
        run(*job);
        lock.lock();
        job->state = Job::State::Done;
        // Waiters for different jobs share done_, so all are woken and each checks its own job's
        // state.
        done_.notify_all();
    }
}

}  // namespace engine
