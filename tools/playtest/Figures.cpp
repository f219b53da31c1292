/*
 * Reads this process's memory figures from Linux and glibc and picks percentiles out of sample
 * lists, keeping no state between calls.
 */
#include "Figures.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace playtest {

double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        // statm counts in pages; a failed open or parse reports 0 MB.
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double HeapMb() {
    const auto m = ::mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Four samples at q 0.5 give llround(1.5) = 2, the third smallest.
    return v[static_cast<std::size_t>(std::llround(q * static_cast<double>(v.size() - 1)))];
}

}  // namespace playtest
