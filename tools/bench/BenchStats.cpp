/*
 * Computes the benchmark's summary figures. Median and Percentile each sort their own copy of the
 * samples. PeakResidentMb and ProcessAgeMs read Linux /proc files for the current process. None of
 * the functions keeps state.
 */
#include "BenchStats.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

double Median(std::vector<double> s) {
    if (s.empty()) return 0.0;
    std::sort(s.begin(), s.end());
    const size_t n = s.size();
    // For an odd count this is the middle value: {3,1,2} gives 2. For an even count it is the mean
    // of the two middle values: {4,1,3,2} gives 2.5.
    return n % 2 ? s[n / 2] : 0.5 * (s[n / 2 - 1] + s[n / 2]);
}

double Percentile(std::vector<double> s, double p) {
    if (s.empty()) return 0.0;
    std::sort(s.begin(), s.end());
    // Nearest rank: p=90 with 10 samples gives rank 9, which is s[8]. A p of 0 or below gives rank
    // 0, which is raised to the smallest sample; a p above 100 is held to the largest by the min
    // below.
    size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(s.size())));
    if (rank < 1) rank = 1;
    return s[std::min(rank, s.size()) - 1];
}

double PeakResidentMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, 6, "VmHWM:") == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1.0;
}

double ProcessAgeMs() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the command name (which may hold spaces) start after ')'.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    // Counting starts at 3 because the text after ") " begins with field 3; field 22 is the start
    // time in clock ticks since boot.
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) startTicks = std::stoull(field);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    // CLOCK_BOOTTIME counts from boot too, so the difference is the age. For example, 500 ticks at
    // 100 per second started 5000 ms after boot.
    return nowMs - static_cast<double>(startTicks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}
