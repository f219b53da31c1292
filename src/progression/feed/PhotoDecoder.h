#pragma once
// Decodes the feed's photos on threads of their own, most recently wanted first, each shrunk to fit a
// width. A photo no longer wanted before its turn is skipped, so a fast scroll through hundreds of posts
// only decodes what comes to rest in view. Results are picked up on the main thread.

#include <condition_variable>
#include <deque>
#include <functional>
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

    /// Reads and decodes one photo by the name it was wanted under, on a decoding thread; nullopt when it
    /// is missing or does not decode.
    using Load = std::function<std::optional<eng::Image>(const std::string& name)>;

    /// Without `load`, a name is a file's path.
    explicit PhotoDecoder(int threads = 2, Load load = nullptr);
    ~PhotoDecoder();
    PhotoDecoder(const PhotoDecoder&) = delete;
    PhotoDecoder& operator=(const PhotoDecoder&) = delete;

    /// Asks for the photo `name` under `id`, shrunk to at most `maxWidth` pixels across (0: as it is).
    /// Asking again for an id still waiting moves it to the front.
    void Want(int id, std::string name, int maxWidth);
    /// Drops a request that has not started.
    void Forget(int id);
    /// What is done since the last call.
    std::vector<Result> Take();
    /// Returns once nothing is waiting or being decoded (tests).
    void WaitIdle();

  private:
    struct Job {
        int id;
        std::string name;
        int maxWidth;
    };
    void Work();

    Load load_;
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
