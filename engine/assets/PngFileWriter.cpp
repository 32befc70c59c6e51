#include "engine/assets/PngFileWriter.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/platform/Quoted.h"
#include "engine/platform/ReplaceFile.h"

namespace engine {
struct PngFileWriter::State {
    struct Job {
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::vector<std::uint8_t> rgba;
        PngCodec::RowOrder order = PngCodec::RowOrder::TopFirst;
        std::filesystem::path file;
        PngFileWriter::Done done;
        Result<> written = Error("not written yet");
    };

    // The encode and the write, on the writer's thread.
    static void EncodeAndWrite(Job& job) {
        job.written =
            PngFileWriter::WriteNow(job.width, job.height, job.rgba.data(), job.order, job.file);
        std::vector<std::uint8_t>().swap(job.rgba);
    }

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::unique_ptr<Job>> queued;  // guarded by the mutex, as are the three below
    std::vector<std::unique_ptr<Job>> finished;
    // Marks a job that has left queued but not yet reached finished, so Drain and outstanding
    // still see it.
    bool running = false;
    bool stopping = false;
    // Set once starting the thread has failed; later writes then do not try again.
    bool noThreads = false;
    std::thread worker;

    void Work() {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [&] { return stopping || !queued.empty(); });
            // Checked instead of stopping, so jobs still queued at shutdown are written first.
            if (queued.empty()) {
                return;  // stopping, and nothing left to write
            }
            std::unique_ptr<Job> job = std::move(queued.front());
            queued.erase(queued.begin());
            running = true;
            // Encoding runs unlocked, so Write and Deliver are not held up by it; the job belongs
            // to this thread alone meanwhile.
            lock.unlock();
            EncodeAndWrite(*job);
            lock.lock();
            running = false;
            finished.push_back(std::move(job));
            changed.notify_all();
        }
    }
};

Result<> PngFileWriter::WriteNow(std::int32_t width, std::int32_t height, const std::uint8_t* rgba,
                                 PngCodec::RowOrder order, const std::filesystem::path& file) {
    const std::string name = Quoted(file);
    const Result<std::vector<std::uint8_t>> encoded = PngCodec::Encode(width, height, rgba, order);
    if (!encoded) {
        return Error(name + " not written: " + encoded.error());
    }
    const std::vector<std::uint8_t>& png = *encoded;
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // Through a temporary beside it: a file of the same name is replaced only by a whole one,
    // and a write that fails (a full disk) leaves it as it was.
    const Result<> replaced =
        ReplaceFile(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    if (!replaced) {
        const std::error_code why = ec ? ec : replaced.failure().code();
        return Error(name + " cannot be written (" + why.message() + ")", why);
    }
    return {};
}

PngFileWriter::PngFileWriter() : state_(std::make_unique<State>()) {}

PngFileWriter::~PngFileWriter() {
    Drain();
    {
        const std::lock_guard lock(state_->mutex);
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // going to sleep.
        state_->stopping = true;
    }
    state_->changed.notify_all();
    if (state_->worker.joinable()) {
        state_->worker.join();
    }
}

void PngFileWriter::Write(std::int32_t width, std::int32_t height, std::vector<std::uint8_t> rgba,
                          PngCodec::RowOrder order, std::filesystem::path file, Done done) {
    auto job = std::make_unique<State::Job>();
    job->width = width;
    job->height = height;
    job->rgba = std::move(rgba);
    job->order = order;
    job->file = std::move(file);
    job->done = std::move(done);
    bool threaded = false;
    {
        const std::lock_guard lock(state_->mutex);
        if (!state_->worker.joinable() && !state_->noThreads) {
            try {
                // Started on the first write. The raw pointer stays valid because the destructor
                // joins the thread before state_ is released.
                state_->worker = std::thread([state = state_.get()] { state->Work(); });
            } catch (const std::system_error&) {
                state_->noThreads = true;
            }
        }
        threaded = !state_->noThreads;
    }
    if (!threaded) {
        // No thread can be started here (a build without threads): written at once.
        State::EncodeAndWrite(*job);
    }
    {
        // A job written at once goes to finished too, so its callback still runs from Deliver and
        // not inside Write.
        const std::lock_guard lock(state_->mutex);
        (threaded ? state_->queued : state_->finished).push_back(std::move(job));
    }
    state_->changed.notify_all();
}

void PngFileWriter::Deliver() {
    // Called every frame: nothing is allocated when nothing has finished.
    std::vector<std::unique_ptr<State::Job>> told;
    {
        const std::lock_guard lock(state_->mutex);
        if (state_->finished.empty()) {
            return;
        }
        told.swap(state_->finished);
    }
    for (const std::unique_ptr<State::Job>& job : told) {
        if (job->done) {
            job->done(job->written);
        }
    }
}

void PngFileWriter::Drain() {
    {
        std::unique_lock lock(state_->mutex);
        // Both tests are needed: the last job leaves queued before it has been written.
        state_->changed.wait(lock, [&] { return state_->queued.empty() && !state_->running; });
    }
    // Called after the lock is released, as Deliver locks the same mutex.
    Deliver();
}

// Counts jobs until Deliver takes them: 2 queued, 1 running and 1 finished give 4.
std::size_t PngFileWriter::outstanding() const {
    const std::lock_guard lock(state_->mutex);
    return state_->queued.size() + (state_->running ? 1 : 0) + state_->finished.size();
}

}  // namespace engine
