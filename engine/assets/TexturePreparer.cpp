#include "engine/assets/TexturePreparer.h"

#include <atomic>
#include <deque>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/assets/TextureDecoding.h"
#include "engine/assets/WebpCodec.h"
#include "engine/base/RunState.h"

namespace engine {
namespace {

using DecodeJob = std::shared_ptr<Texture2D::Decoding>;

// The hold of the worker that tests use, set by whoever runs the launches rather than by a
// launch. Everything else here, the decode policy included, is the run's (PreparerState).
std::atomic<bool> g_held{false};

struct PreparerState {
    std::mutex mutex;
    std::condition_variable work;
    std::deque<DecodeJob> queue;  // guarded by the mutex, as are the three below
    std::vector<std::vector<std::uint8_t>> garbage;
    DecodeJob running;
    bool stopping = false;
    bool noThreads = false;
    std::thread worker;
    // Main thread only.
    DecodePolicy policy = DecodePolicy::WaitAlways;
    bool firstFrame = false;
    std::vector<std::weak_ptr<Texture2D>> toDraw;

    // The run ends: decodes still queued are dropped (their textures read as failed, never
    // wait), the one running is stopped, and the worker ends.
    ~PreparerState() { Stop(); }

    void Stop();
};

// The run's worker: ending a launch stops it and drops what it had still to decode.
PreparerState& preparerState() {
    return RunState::Get<PreparerState>();
}

void FinishDecode(Texture2D::Decoding& job, bool ok, PngCodec::Image image, std::string error) {
    {
        const std::lock_guard lock(job.mutex);
        job.done = true;
        job.ok = ok;
        job.image = std::move(image);
        job.error = std::move(error);
    }
    job.finished.notify_all();
}

void DecodeLoop(PreparerState& s) {
    std::unique_lock lock(s.mutex);
    while (true) {
        s.work.wait(lock, [&] {
            return s.stopping || !s.garbage.empty() || (!g_held.load() && !s.queue.empty());
        });
        if (!s.garbage.empty()) {
            std::vector<std::vector<std::uint8_t>> freed;
            freed.swap(s.garbage);
            lock.unlock();
            freed.clear();
            lock.lock();
            continue;
        }
        if (s.stopping) {
            return;
        }
        DecodeJob job = std::move(s.queue.front());
        s.queue.pop_front();
        s.running = job;
        lock.unlock();
        PngCodec::Image image;
        std::string error;
        bool ok = false;
        if (!job->stop.load()) {
            Result<PngCodec::Image> decoded =
                ImageFile::DecodeFile(job->source, PngCodec::RowOrder::BottomFirst, &job->stop);
            ok = decoded.ok();
            if (ok) {
                image = std::move(decoded).value();
            } else {
                error = decoded.error();
            }
        }
        FinishDecode(*job, ok, std::move(image), std::move(error));
        lock.lock();
        s.running.reset();
        job.reset();  // a dropped decode's pixels go now
    }
}

// Called with the mutex held. False where no thread can be started (a build without threads,
// such as the browser's): there the work is done on the calling thread, as before there was a
// worker.
bool StartDecodeWorker(PreparerState& s) {
    if (s.worker.joinable()) {
        return true;
    }
    if (s.noThreads) {
        return false;
    }
    s.stopping = false;
    try {
        s.worker = std::thread(DecodeLoop, std::ref(s));
    } catch (const std::system_error&) {
        s.noThreads = true;
        return false;
    }
    return true;
}

void PreparerState::Stop() {
    std::deque<DecodeJob> dropped;
    {
        const std::lock_guard lock(mutex);
        if (!worker.joinable()) {
            return;
        }
        stopping = true;
        dropped.swap(queue);
        if (running) {
            running->stop = true;
        }
    }
    work.notify_all();
    for (const DecodeJob& job : dropped) {
        job->stop = true;
        FinishDecode(*job, false, {}, "the decode was dropped");
    }
    worker.join();
    worker = std::thread();
    toDraw.clear();
}

}  // namespace

void TexturePreparer::Prepare(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->source_.empty() || texture->decoded_ || texture->decoding_) {
        return;
    }
    // A file not here yet is asked for; its decode waits for the next Prepare or first use.
    if (texture->AwaitingFile() || texture->decoded_) {
        return;
    }
    PreparerState& s = preparerState();
    {
        const std::lock_guard lock(s.mutex);
        if (!StartDecodeWorker(s)) {
            return;  // it decodes when it is first used
        }
        auto job = std::make_shared<Texture2D::Decoding>();
        job->source = texture->source_;
        texture->decoding_ = job;
        s.queue.push_back(std::move(job));
    }
    s.work.notify_one();
}

void TexturePreparer::Discard(std::vector<std::uint8_t> pixels) {
    if (pixels.capacity() == 0) {
        return;
    }
    PreparerState& s = preparerState();
    {
        const std::lock_guard lock(s.mutex);
        if (!StartDecodeWorker(s)) {
            return;  // freed here, on leaving
        }
        s.garbage.push_back(std::move(pixels));
    }
    s.work.notify_one();
}

void TexturePreparer::PrepareToDraw(const std::shared_ptr<Texture2D>& texture) {
    Prepare(texture);
    if (!texture || texture->source_.empty()) {
        return;
    }
    std::vector<std::weak_ptr<Texture2D>>& list = preparerState().toDraw;
    for (const std::weak_ptr<Texture2D>& known : list) {
        if (known.lock() == texture) {
            return;
        }
    }
    list.push_back(texture);
}

void TexturePreparer::ForEachToDraw(
    const std::function<void(const std::shared_ptr<Texture2D>&)>& use) {
    std::vector<std::weak_ptr<Texture2D>>& list = preparerState().toDraw;
    // Gone, or let go (neither decoded nor on its way, its file not awaited): nothing to draw
    // soon.
    std::erase_if(list, [](const std::weak_ptr<Texture2D>& known) {
        const std::shared_ptr<Texture2D> texture = known.lock();
        return !texture || (!texture->decoded_ && !texture->decoding_ && !texture->awaitingFile_);
    });
    for (const std::weak_ptr<Texture2D>& known : list) {
        const std::shared_ptr<Texture2D> texture = known.lock();
        // A file the platform brought (and maybe decoded) is taken in here, so that its upload
        // can start before anyone draws it; one still on its way is skipped.
        if (texture && texture->awaitingFile_ && texture->AwaitingFile()) {
            continue;
        }
        // Never waits, even where decodes are waited for: one still running is skipped.
        const bool running = texture && texture->decoding_ && !texture->TakeDecoding(false);
        if (texture && !running && texture->decoded_ && !texture->decodeFailed()) {
            use(texture);
        }
    }
}

void TexturePreparer::SetPolicy(DecodePolicy policy) {
    preparerState().policy = policy;
}

DecodePolicy TexturePreparer::policy() {
    return preparerState().policy;
}

void TexturePreparer::SetFirstFrame(bool firstFrame) {
    preparerState().firstFrame = firstFrame;
}

bool TexturePreparer::waitsForDecodes() {
    const PreparerState& s = preparerState();
    switch (s.policy) {
        case DecodePolicy::WaitAlways:
            return true;
        case DecodePolicy::WaitFirstFrame:
            return s.firstFrame;
        case DecodePolicy::WaitNever:
            return false;
    }
    return true;
}

void TexturePreparer::Shutdown() {
    PreparerState& s = preparerState();
    s.policy = DecodePolicy::WaitAlways;
    s.firstFrame = false;
    s.Stop();
}

void TexturePreparer::Hold(bool hold) {
    PreparerState& s = preparerState();
    {
        const std::lock_guard lock(s.mutex);
        g_held.store(hold);  // under the mutex, so that the worker cannot miss it
    }
    s.work.notify_all();
}

std::size_t TexturePreparer::outstanding() {
    PreparerState& s = preparerState();
    const std::lock_guard lock(s.mutex);
    return s.queue.size() + (s.running ? 1 : 0);
}

}  // namespace engine
