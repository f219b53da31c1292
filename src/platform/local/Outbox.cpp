/*
 * Formats each hand-over into a JSON line on the caller's thread and leaves the file work to a
 * worker thread that the first post starts. Post queues the finished line under the mutex; Run
 * takes the whole queue at once and passes it to Write with the mutex released, so a slow disk
 * does not hold up posting. The file handle and the size counted beside it belong to the worker,
 * until the destructor has joined it and closes the file.
 */
#include "platform/local/Outbox.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <system_error>

#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"

namespace platform::local {

namespace {

using json = nlohmann::ordered_json;

// The replace handler matters: the default one throws on invalid UTF-8, and the exception would
// reach the caller of Post.
std::string Scalar(const json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); }

// nlohmann writes compactly; the outbox keeps the spacing of the lines outside scripts read.
void Append(std::string& out, const json& v) {
    if (v.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, value] : v.items()) {
            if (!first) out += ", ";
            first = false;
            // Keys go through Scalar too, so quotes and control characters in them are escaped.
            out += Scalar(json(key));
            out += ": ";
            Append(out, value);
        }
        out += '}';
    } else if (v.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out += ", ";
            Append(out, v[i]);
        }
        out += ']';
    } else {
        out += Scalar(v);
    }
}

// Cuts off a line left unfinished at the end of `file` (by a kill or power loss mid-write), so that the
// next line starts a line of its own.
void DropHalfLine(const std::filesystem::path& file, std::uintmax_t size) {
    std::ifstream in(file, std::ios::binary);
    std::uintmax_t end = size;
    constexpr std::uintmax_t kBlock = 4096;
    std::string block;
    // Searches backwards for the last newline and keeps everything up to it. In a 10000-byte file
    // with its last newline at offset 5000, the first block starts at 5904 and has none; the
    // second starts at 1808, finds it at 3192 and sets `end` to 5001. With no newline at all,
    // `end` reaches 0 and the file is emptied.
    while (end > 0) {
        const std::uintmax_t from = end > kBlock ? end - kBlock : 0;
        block.resize(static_cast<std::size_t>(end - from));
        in.seekg(static_cast<std::streamoff>(from));
        if (!in.read(block.data(), static_cast<std::streamsize>(block.size()))) return;
        // Only the file's very last byte tells that the last line is whole. A newline ending an
        // earlier block means the half line starts right after it and must still be cut.
        if (end == size && block.back() == '\n') return;
        const auto newline = block.rfind('\n');
        if (newline != std::string::npos) {
            end = from + newline + 1;
            break;
        }
        end = from;
    }
    std::error_code ec;
    std::filesystem::resize_file(file, end, ec);
    if (ec)
        spdlog::error("Outbox: cannot drop the unfinished last line of {}: {}", file.string(), ec.message());
    else
        spdlog::warn("Outbox: dropped an unfinished last line of {}", file.string());
}

}  // namespace

std::string OutboxLine(std::string_view service, std::string_view name, const json& params) {
    std::string line = "{\"service\": " + Scalar(json(std::string(service))) +
                       ", \"name\": " + Scalar(json(std::string(name))) + ", \"params\": ";
    if (params.is_null())
        line += "{}";
    else if (params.is_object())
        Append(line, params);
    else
        Append(line, json{{"value", params}});
    line += '}';
    return line;
}

Outbox::Outbox(eng::World& world)
    : file_(world.dataDir() / "outbox.jsonl"), previous_(world.dataDir() / "outbox.jsonl.1") {}

Outbox::~Outbox() {
    {
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    if (out_) std::fclose(out_);
}

void Outbox::Post(std::string_view service, std::string_view name, const json& params) {
    if (!params.is_null() && !params.is_object())
        spdlog::warn("Outbox: {}/{} params are not an object; written under \"value\"", service, name);
    std::string line = OutboxLine(service, name, params) + '\n';
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(line));
        // Started under the mutex, so two first posts at once cannot both start a thread.
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void Outbox::Flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: Run empties it before the lines are written, and writing_
    // covers that gap.
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void Outbox::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) break;  // stopping, and everything is written
        std::vector<std::string> batch;
        batch.swap(queue_);
        writing_ = true;
        lock.unlock();
        Write(batch);
        lock.lock();
        writing_ = false;
        idle_.notify_all();
    }
}

bool Outbox::Open() {
    if (out_) return true;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    const bool readOnly = eng::AtomicFile::CurrentDisk() == eng::AtomicFile::Disk::ReadOnly;
    if (!readOnly) {
        const std::uintmax_t size = std::filesystem::file_size(file_, ec);
        // Must come before the file is opened for appending, or the next line would run on from
        // the half one.
        if (!ec && size > 0) DropHalfLine(file_, size);
        out_ = std::fopen(file_.c_str(), "ab");
    }
    if (!out_) {
        if (!openFailed_) spdlog::error("Outbox: cannot open {}", file_.string());
        openFailed_ = true;
        return false;
    }
    openFailed_ = false;
    // Counts what earlier runs left in the file, so rotation goes by its real length.
    size_ = std::filesystem::file_size(file_, ec);
    if (ec) size_ = 0;
    return true;
}

void Outbox::Rotate() {
    std::fclose(out_);
    out_ = nullptr;
    std::error_code ec;
    std::filesystem::rename(file_, previous_, ec);
    if (ec) spdlog::error("Outbox: cannot move {} aside: {}", file_.string(), ec.message());
}

void Outbox::Write(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (!Open()) continue;
        // A line that lands exactly on the limit still fits: at 8388600 bytes, 8 more stay and 9
        // rotate. An empty file is never moved aside, so a line longer than the limit gets a file
        // of its own.
        if (size_ > 0 && size_ + line.size() > kRotateBytes) {
            Rotate();
            if (!Open()) continue;
        }
        const bool refused = eng::AtomicFile::CurrentDisk() != eng::AtomicFile::Disk::Writable;
        if (refused || std::fwrite(line.data(), 1, line.size(), out_) != line.size() ||
            std::fflush(out_) != 0) {
            // Once a streak, so that a full disk does not fill the log as well.
            if (!writeFailed_) spdlog::error("Outbox: a line to {} was not written", file_.string());
            writeFailed_ = true;
            // No half line may stay for the next one to run into.
            std::fclose(out_);
            out_ = nullptr;
            std::error_code ec;
            // size_ is the length after the last whole line. The cut follows the close, since
            // closing may still push out buffered bytes.
            std::filesystem::resize_file(file_, size_, ec);
            continue;
        }
        size_ += line.size();
        writeFailed_ = false;
    }
}

}  // namespace platform::local
