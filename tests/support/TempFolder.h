/*
 * Makes a folder under the system's temporary directory, named after the running test. Reading,
 * listing and removal first wait for AtomicFile's pending writes, so they do not see a file half
 * way. Write goes straight to the file through a stream instead.
 */
#pragma once
// A fresh folder for one test, removed afterwards. What it tells of its files is as the game's writes
// left them once they are over.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/AtomicFile.h"

class TempFolder {
  public:
    TempFolder() {
        // Null when no test is running; the name then falls back to "test".
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel test programs apart, and the counter keeps two folders of
        // one test apart.
        std::string name = std::string("lumevia-") + (test ? test->test_suite_name() : "test") + "-" +
                           (test ? test->name() : "") + "-" + std::to_string(::getpid()) + "-" +
                           std::to_string(Counter()++);
        // Parameterized tests have slashes in their names, which would make nested folders.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        eng::AtomicFile::WaitForWrites();
        std::error_code ec;
        // The error_code form does not throw on a failed removal, as a destructor must not.
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const {
        eng::AtomicFile::WaitForWrites();
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    /// Names of the files in the folder that start with `prefix`.
    std::vector<std::string> Files(const std::string& prefix = "") const {
        eng::AtomicFile::WaitForWrites();
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(path_)) {
            std::string n = e.path().filename().string();
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        }
        // Directory order is unspecified; sorting lets tests compare whole lists.
        std::sort(out.begin(), out.end());
        return out;
    }

  private:
    static int& Counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};
