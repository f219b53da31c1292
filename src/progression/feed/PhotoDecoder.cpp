/*
 * Worker threads take jobs from the front of a shared queue, decode and shrink them, and leave the
 * results for Take. One mutex guards the queue, the results, the busy count and the stop flag;
 * wake_ signals work or stopping, and idle_ signals WaitIdle.
 */
#include "progression/feed/PhotoDecoder.h"

#include <algorithm>
#include <utility>

PhotoDecoder::PhotoDecoder(int threads, Load load) : load_(std::move(load)) {
    if (!load_) load_ = [](const std::string& path) { return eng::Image::Load(path); };
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

PhotoDecoder::~PhotoDecoder() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        // Waiting jobs are dropped, but join still waits for decodes already under way.
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void PhotoDecoder::Want(int id, std::string name, int maxWidth) {
    {
        std::lock_guard lock(mutex_);
        // Keeps at most one waiting job for each id; the newest name and width win.
        std::erase_if(jobs_, [id](const Job& j) { return j.id == id; });
        jobs_.push_front({id, std::move(name), maxWidth});
    }
    wake_.notify_one();
}

void PhotoDecoder::Forget(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(jobs_, [id](const Job& j) { return j.id == id; });
    // Dropping the last waiting job can make the decoder idle, so WaitIdle has to look again.
    idle_.notify_all();
}

std::vector<PhotoDecoder::Result> PhotoDecoder::Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(done_, {});
}

void PhotoDecoder::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
}

void PhotoDecoder::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Counted under the same lock as the pop, so WaitIdle never sees an empty queue while
            // a photo is between the two.
            ++busy_;
        }
        // Runs without the lock, so Want and Take do not wait for a decode.
        std::optional<eng::Image> picture = load_(job.name);
        if (picture && job.maxWidth > 0) picture = ShrinkToWidth(*picture, job.maxWidth);
        {
            std::lock_guard lock(mutex_);
            done_.push_back({job.id, std::move(picture)});
            --busy_;
        }
        idle_.notify_all();
    }
}

eng::Image ShrinkToWidth(const eng::Image& picture, int maxWidth) {
    if (picture.empty() || maxWidth <= 0 || picture.width <= maxWidth) return picture;
    // Rounded up so the result fits: 1000 wide with a limit of 280 gives 4 and a width of 250,
    // where 3 would give 333.
    const int f = (picture.width + maxWidth - 1) / maxWidth;
    eng::Image out = eng::Image::Blank(std::max(1, picture.width / f), std::max(1, picture.height / f));
    const int n = f * f;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < f; ++dy) {
                const std::uint8_t* p = picture.at(x * f, y * f + dy);
                for (int dx = 0; dx < f; ++dx, p += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
            }
            std::uint8_t* q = out.at(x, y);
            for (int c = 0; c < 4; ++c) q[c] = static_cast<std::uint8_t>(sum[c] / n);
        }
    return out;
}
