/*
 * Decodes a list of picture files on a worker thread so that later loads can take the decoded
 * image instead of reading the file. Start queues one job per path and runs Work, which goes
 * through the jobs in order. Take finds a path's job, decodes it on the calling thread if the
 * worker has not reached it, waits for it to finish, and hands over the image only if the file's
 * size and modification time still match.
 */
#include "draw/PicturePrefetch.h"

#include "platform/Files.h"

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// Without threads Start queues nothing, so every Take returns false and no miss is counted.
constexpr bool kHaveThreads = false;  // the browser build
#else
constexpr bool kHaveThreads = true;
#endif
}  // namespace

PicturePrefetch& PicturePrefetch::Instance() {
    static PicturePrefetch prefetch;
    return prefetch;
}

PicturePrefetch::~PicturePrefetch() { Stop(); }

void PicturePrefetch::Start(const std::vector<std::string>& files) {
    // Joins any earlier worker and drops its jobs before the new list is built; the taken and
    // missed counts restart with each run.
    Stop();
    taken = 0;
    missed = 0;
    if (!kHaveThreads || files.empty()) return;
    for (const std::string& file : files) {
        jobs.push_back(std::make_unique<Job>());
        jobs.back()->file = file;
    }
    // The worker starts only after every job is pushed, so the vector does not grow while Work
    // walks it.
    worker = std::thread(&PicturePrefetch::Work, this);
}

void PicturePrefetch::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    // Work checks stopping only between jobs, so the join waits for a decode that is already
    // running.
    if (worker.joinable()) worker.join();
    jobs.clear();
    stopping = false;
}

void PicturePrefetch::Decode(Job* job) {
    Platform::FileInfo info;
    // A missing or non-regular file leaves decoded false, and Take then refuses it.
    if (!Platform::GetFileInfo(job->file, &info) || !info.isRegular) return;
    job->size = info.size;
    job->modifiedNs = info.modifiedNs;
    job->decoded = job->image.LoadFile(job->file);
}

void PicturePrefetch::Work() {
    for (const std::unique_ptr<Job>& job : jobs) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) return;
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
}

// Only the first job with a matching path is used; once its image is taken, later calls for that
// path return false.
bool PicturePrefetch::Take(const std::string& file, int64_t size, int64_t modifiedNs, PngImage* image) {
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
    // A file that changed after it was decoded fails here, so the caller loads it itself.
    if (!job->decoded || job->size != size || job->modifiedNs != modifiedNs) return false;
    *image = std::move(job->image);
    job->image.Clear();
    job->decoded = false;
    ++taken;
    return true;
}
