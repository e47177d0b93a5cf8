#pragma once
// Small helpers for the benchmark's figures: order statistics over samples
// (milliseconds) and the process's peak resident memory.
#include <vector>

double Median(std::vector<double> samples);                // 0 for no samples
double Percentile(std::vector<double> samples, double p);  // p in 0..100, nearest rank
double PeakResidentMb();                                   // VmHWM of this process, MiB
double ProcessAgeMs();                                     // time since this process was started (10 ms resolution)
