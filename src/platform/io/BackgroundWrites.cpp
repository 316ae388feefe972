/*
 * Runs submitted jobs one after another on a single thread, started by the first job. Submit
 * queues a job and counts it as pending, Run lowers the count once the job has returned, and Wait
 * and Busy go by that count. Where WorkerThreads() is 0, the job runs inside Submit instead.
 */
#include "platform/io/BackgroundWrites.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/Threads.h"

namespace vel {

namespace {

class Worker {
  public:
    ~Worker() {
        {
            // Set under the lock, so Run cannot test its condition, miss the notification and then
            // sleep for good.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Submit(std::function<void()> job) {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        jobs_.push_back(std::move(job));
        ++pending_;
        wake_.notify_all();
    }

    void Wait() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return pending_ == 0; });
    }

    bool Busy() {
        std::lock_guard lock(mutex_);
        return pending_ > 0;
    }

  private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, and nothing left to write
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            // Runs unlocked, so others can queue meanwhile; a job must not call Wait, being still
            // pending itself.
            job();
            lock.lock();
            if (--pending_ == 0) done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::function<void()>> jobs_;
    // Queued jobs plus the running one: an empty queue alone does not mean the work is done.
    size_t pending_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

}  // namespace

void BackgroundWrites::Submit(std::function<void()> job) {
    if (WorkerThreads() == 0) return job();  // one thread only: the write happens now
    TheWorker().Submit(std::move(job));
}
void BackgroundWrites::Wait() {
    TheWorker().Wait();
}
bool BackgroundWrites::Busy() {
    return TheWorker().Busy();
}

}  // namespace vel
