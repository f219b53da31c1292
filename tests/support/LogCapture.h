/*
 * For as long as an instance lives, spdlog's default logger is one that writes into a list of
 * lines in memory; the destructor puts the former default back. Messages reach the list under a
 * lock, and the queries take the same lock, so a test may ask while other threads still log.
 * Loggers that code holds for itself bypass the capture.
 */
#pragma once
// Collects what the game logs while a test runs, as "level: message" lines.

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class LogCapture {
  public:
    LogCapture() : sink_(std::make_shared<Sink>()), previous_(spdlog::default_logger()) {
        auto logger = std::make_shared<spdlog::logger>("capture", sink_);
        // A new spdlog logger starts at info, which would drop trace and debug messages before
        // they reach the sink.
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const {
        std::lock_guard guard(sink_->linesLock);
        return sink_->lines;
    }
    /// Lines that contain `fragment`.
    size_t Count(std::string_view fragment) const {
        // Searches a copy, so the lock is not held meanwhile. An empty fragment matches every
        // line.
        auto lines = Lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    }
    bool Has(std::string_view fragment) const { return Count(fragment) > 0; }
    void Clear() {
        std::lock_guard guard(sink_->linesLock);
        sink_->lines.clear();
    }

  private:
    struct Sink : spdlog::sinks::base_sink<std::mutex> {
        // The base class holds its own mutex around sink_it_, but the queries do not take that
        // one, so the list needs this second lock.
        mutable std::mutex linesLock;
        std::vector<std::string> lines;

      protected:
        void sink_it_(const spdlog::details::log_msg& msg) override {
            std::string line = std::string(spdlog::level::to_string_view(msg.level).data(),
                                           spdlog::level::to_string_view(msg.level).size()) +
                               ": " + std::string(msg.payload.data(), msg.payload.size());
            std::lock_guard guard(linesLock);
            lines.push_back(std::move(line));
        }
        void flush_() override {}
    };
    std::shared_ptr<Sink> sink_;
    std::shared_ptr<spdlog::logger> previous_;
};
