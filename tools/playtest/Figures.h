#pragma once
// The figures the playtest reports: memory of this process, and percentiles of a run's samples.

#include <vector>

namespace playtest {

/// Resident memory of this process in MB.
double ResidentMb();
/// Heap in use (allocated and not freed) in MB: what the program holds, apart from what the allocator keeps.
double HeapMb();
/// The sample at fraction `q` (0 to 1) of the sorted samples, the nearest one; 0 for none.
double Percentile(std::vector<double> v, double q);

}  // namespace playtest
