#pragma once
// Decodes the files of the scene about to be entered on a worker thread while
// the fade before the switch runs, so that the switch itself only hands the
// results over. The scene manager starts it when a faded change is asked for
// and stops it once the new scene's Init is done; the loaders take the
// decoded results instead of decoding the files again. One instance for each
// kind of result: pictures (PicturePrefetch) and sounds (SoundPrefetch).
//
// `Decoded` is default-constructible and movable, with
// `bool LoadFile(const std::string& file)`; it must not touch state the main
// thread uses, as it runs on the worker.
//
// Files are resolved paths (Platform::ResolvePath). A result is handed over
// only when the file is still the one that was decoded (size and time of the
// last write) and decoded without error; otherwise the loader decodes it as it
// always did, and reports any error itself. Where there are no threads (the
// browser build) nothing is decoded ahead.
//
// Main thread only, except the worker it owns.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Files.h"

// What the worker does before its thread ends, for a kind of result whose
// decoding leaves per-thread state behind (a specialisation says so).
template <typename Decoded>
struct WorkerThreadEnd {
    static void Run() {}
};

template <typename Decoded>
class DecodeAhead {
public:
    static DecodeAhead& Instance() {
        static DecodeAhead instance;
        return instance;
    }
    ~DecodeAhead() { Stop(); }

    // Stops what an earlier call left running, then decodes `files` in order.
    void Start(const std::vector<std::string>& files) {
        Stop();
        taken = 0;
        missed = 0;
        if (!kHaveThreads || files.empty()) return;
        for (const std::string& file : files) {
            jobs.push_back(std::make_unique<Job>());
            jobs.back()->file = file;
        }
        worker = std::thread(&DecodeAhead::Work, this);
    }

    // Moves the result for `file` into *out: true when the file was asked
    // for, decoded cleanly and still has `size` bytes and that last write.
    // Waits when the worker is decoding it; decodes it here when the worker
    // has not reached it yet. A file not asked for counts as a miss.
    bool Take(const std::string& file, int64_t size, int64_t modifiedNs, Decoded* out) {
        if (jobs.empty()) return false;
        Job* job = nullptr;
        for (const std::unique_ptr<Job>& candidate : jobs)
            if (!job && candidate->file == file) job = candidate.get();
        if (!job) {
            ++missed;
            return false;
        }
        std::unique_lock<std::mutex> lock(mutex);
        if (job->state == JobState::kWaiting) {
            // The worker is busy with others: quicker to decode this one here.
            job->state = JobState::kDecoding;
            lock.unlock();
            Decode(job);
            lock.lock();
            job->state = JobState::kDone;
        }
        done.wait(lock, [job] { return job->state == JobState::kDone; });
        if (!job->decoded || job->size != size || job->modifiedNs != modifiedNs) return false;
        *out = std::move(job->result);
        job->result = Decoded();
        job->decoded = false;
        ++taken;
        return true;
    }

    // Ends the worker after the file in hand and drops what was not taken.
    void Stop() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        if (worker.joinable()) worker.join();
        jobs.clear();
        stopping = false;
    }

    // Results taken, and files the loaders had to decode themselves while
    // decoding ahead ran, between the last Start and Stop.
    int Taken() const { return taken; }
    int Missed() const { return missed; }

private:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kHaveThreads = false;
#else
    static constexpr bool kHaveThreads = true;
#endif
    enum class JobState { kWaiting, kDecoding, kDone };
    struct Job {
        std::string file;
        JobState state = JobState::kWaiting;
        bool decoded = false;
        int64_t size = 0;  // the file as it was when decoding started
        int64_t modifiedNs = 0;
        Decoded result;
    };

    DecodeAhead() = default;

    static void Decode(Job* job) {
        Platform::FileInfo info;
        if (!Platform::GetFileInfo(job->file, &info) || !info.isRegular) return;
        job->size = info.size;
        job->modifiedNs = info.modifiedNs;
        job->decoded = job->result.LoadFile(job->file);
    }

    void Work() {
        for (const std::unique_ptr<Job>& job : jobs) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping) break;
                if (job->state != JobState::kWaiting) continue;  // the main thread took it on
                job->state = JobState::kDecoding;
            }
            Decode(job.get());
            {
                std::lock_guard<std::mutex> lock(mutex);
                job->state = JobState::kDone;
            }
            done.notify_all();
        }
        WorkerThreadEnd<Decoded>::Run();
    }

    std::vector<std::unique_ptr<Job>> jobs;  // the list asked for, in order
    std::mutex mutex;                        // guards each job's state and result, and `stopping`
    std::condition_variable done;            // a job reached kDone
    bool stopping = false;
    std::thread worker;
    int taken = 0;
    int missed = 0;
};
