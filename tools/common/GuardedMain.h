#pragma once

#include <cstdio>
#include <exception>

namespace sheet {

/// Runs a tool's body; an exception ends the run with its message and exit code 1, after every
/// destructor has run, instead of an abort.
inline int GuardedMain(int (*body)(int, char**), int argc, char** argv) {
    try {
        return body(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

}  // namespace sheet
