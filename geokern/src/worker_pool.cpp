#include "worker_pool.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <string>
#include <thread>

namespace geokern {

namespace {

constexpr std::size_t most_workers = 256;

std::size_t configured_count() {
    if (const char* text = std::getenv("GEOKERN_THREADS")) {
        char* end = nullptr;
        const long chosen = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && chosen >= 1) return std::min<std::size_t>(chosen, most_workers);
    }
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, most_workers);
}

// One call of for_each_index: its runs are taken in index order, one at a time, under the pool's lock.
struct Job {
    Job(std::size_t indices, std::size_t run_size, const std::function<void(std::size_t)>& body)
        : count(indices), grain(run_size), work(&body), runs((indices + run_size - 1) / run_size) {}

    std::size_t count;
    std::size_t grain;
    const std::function<void(std::size_t)>* work;
    std::size_t runs;
    std::size_t next_run = 0;
    std::size_t ended_runs = 0;
    std::size_t first_failure = std::numeric_limits<std::size_t>::max();
    std::exception_ptr failure;
};

thread_local bool on_worker = false;

class WorkerPool {
  public:
    explicit WorkerPool(std::size_t threads) {
        for (std::size_t i = 0; i < threads; ++i) std::thread([this] { serve(); }).detach();
    }

    void run(Job& job) {
        std::unique_lock lock(mutex_);
        jobs_.push_back(&job);
        wake_.notify_all();
        while (take_and_run(job, lock)) {
        }
        ended_.wait(lock, [&] { return job.ended_runs == job.next_run; });
        if (job.failure) std::rethrow_exception(job.failure);
    }

  private:
    // Runs one run of `job` with the lock released; false when none is left to take.
    bool take_and_run(Job& job, std::unique_lock<std::mutex>& lock) {
        if (job.next_run == job.runs || job.next_run * job.grain > job.first_failure) {
            std::erase(jobs_, &job);
            return false;
        }
        const std::size_t run = job.next_run++;
        lock.unlock();
        const std::size_t begin = run * job.grain, end = std::min(job.count, begin + job.grain);
        std::size_t failed_at = end;
        std::exception_ptr failure;
        for (std::size_t i = begin; i < end; ++i) {
            try {
                (*job.work)(i);
            } catch (...) {
                failed_at = i;
                failure = std::current_exception();
                break;
            }
        }
        lock.lock();
        if (failure && failed_at < job.first_failure) {
            job.first_failure = failed_at;
            job.failure = std::move(failure);
        }
        ++job.ended_runs;
        ended_.notify_all();
        return true;
    }

    // A worker serves the oldest job with runs left, and waits while there is none. The job is not
    // touched after its last run ended: the caller may return as soon as it sees that, under the lock.
    void serve() {
        on_worker = true;
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return !jobs_.empty(); });
            take_and_run(*jobs_.front(), lock);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable ended_;
    std::deque<Job*> jobs_;
};

// The pool of this process. A child made by fork() has none of its parent's threads, so it starts a
// pool of its own; the parent's is left as it is (its lock may have been held at the fork).
WorkerPool& pool() {
    static std::mutex guard;
    static WorkerPool* current = nullptr;
    static pid_t owner = 0;
    std::lock_guard lock(guard);
    if (current == nullptr || owner != getpid()) {
        current = new WorkerPool(worker_count() - 1);
        owner = getpid();
    }
    return *current;
}

}  // namespace

std::size_t worker_count() {
    static const std::size_t count = configured_count();
    return count;
}

void for_each_index(std::size_t count, std::size_t grain, const std::function<void(std::size_t)>& work) {
    grain = std::max<std::size_t>(grain, 1);
    if (worker_count() == 1 || on_worker || count < 2 * grain) {
        for (std::size_t i = 0; i < count; ++i) work(i);
        return;
    }
    Job job(count, grain, work);
    pool().run(job);
}

}  // namespace geokern
