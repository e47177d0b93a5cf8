#pragma once
// Decodes the pictures of the scene about to be entered on a worker thread
// while the fade before the switch runs, so that the switch itself only
// uploads them. The scene manager starts it when a faded change is asked for
// and stops it once the new scene's Init is done; the texture stores take the
// decoded pictures instead of decoding the files again.
//
// Paths are resolved file paths (Platform::ResolvePath). A picture is handed
// over only when the file is still the one that was decoded (size and time of
// the last write) and decoded without error; otherwise the store decodes it as
// it always did, and reports any error itself. Where there are no threads (the
// browser build) nothing is decoded ahead.
//
// Main thread only, except the worker it owns.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "draw/PngImage.h"

class PicturePrefetch {
public:
    static PicturePrefetch& Instance();
    ~PicturePrefetch();

    // Stops what an earlier call left running, then decodes `files` in order.
    void Start(const std::vector<std::string>& files);
    // Moves the decoded picture of `file` into *image: true when the file was
    // asked for, decoded cleanly and still has `size` bytes and that last
    // write. Waits when the worker is decoding it; decodes it here when the
    // worker has not reached it yet. A file not asked for counts as a miss.
    bool Take(const std::string& file, int64_t size, int64_t modifiedNs, PngImage* image);
    // Ends the worker after the picture in hand and drops what was not taken.
    void Stop();

    bool Running() const { return !jobs.empty(); }
    // Pictures taken, and pictures the stores had to decode themselves while
    // decoding ahead ran, between the last Start and Stop.
    int Taken() const { return taken; }
    int Missed() const { return missed; }

private:
    enum class JobState { kWaiting, kDecoding, kDone };
    struct Job {
        std::string file;
        JobState state = JobState::kWaiting;
        bool decoded = false;
        int64_t size = 0;  // the file as it was when decoding started
        int64_t modifiedNs = 0;
        PngImage image;
    };

    PicturePrefetch() = default;
    void Work();
    static void Decode(Job* job);

    std::vector<std::unique_ptr<Job>> jobs;  // the list asked for, in order
    std::mutex mutex;                        // guards each job's state and result, and `stopping`
    std::condition_variable done;            // a job reached kDone
    bool stopping = false;
    std::thread worker;
    int taken = 0;
    int missed = 0;
};
