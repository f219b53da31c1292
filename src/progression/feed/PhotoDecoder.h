#pragma once
// Decodes the feed's photos on threads of their own, most recently wanted first, each shrunk to fit a
// width. A photo no longer wanted before its turn is skipped, so a fast scroll through hundreds of posts
// only decodes what comes to rest in view. Results are picked up on the main thread.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

class PhotoDecoder {
  public:
    struct Result {
        int id;
        std::optional<eng::Image> picture;  // nullopt: the file is gone or does not decode
    };

    explicit PhotoDecoder(int threads = 2);
    ~PhotoDecoder();
    PhotoDecoder(const PhotoDecoder&) = delete;
    PhotoDecoder& operator=(const PhotoDecoder&) = delete;

    /// Asks for the photo in `file` under `id`, shrunk to at most `maxWidth` pixels across (0: as it is).
    /// Asking again for an id still waiting moves it to the front.
    void Want(int id, std::filesystem::path file, int maxWidth);
    /// Drops a request that has not started.
    void Forget(int id);
    /// What is done since the last call.
    std::vector<Result> Take();
    /// Returns once nothing is waiting or being decoded (tests).
    void WaitIdle();

  private:
    struct Job {
        int id;
        std::filesystem::path file;
        int maxWidth;
    };
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::vector<Result> done_;
    int busy_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

/// `picture` shrunk by a whole factor (an average of each block of pixels) to at most `maxWidth` across.
eng::Image ShrinkToWidth(const eng::Image& picture, int maxWidth);
