#pragma once

// The console report of a benchmark run, followed by a table of the performance goals: each one's
// figure taken from the benchmarks of this same run (the median where repetitions ran), the limit, and
// whether it is met. A goal whose benchmarks were filtered out is left out of the table.
#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>

namespace cvl::bench
{
class GoalReporter : public benchmark::ConsoleReporter
{
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns (const std::vector<Run>& runs) override;

    // Seconds per iteration of every benchmark reported so far (CPU time, see ReportRuns), by
    // "function/arguments".
    [[nodiscard]] const std::map<std::string, double>& secondsByName() const noexcept { return seconds; }

private:
    std::map<std::string, double> seconds;
};

void printGoals (const std::map<std::string, double>& secondsByName, std::ostream& out);
} // namespace cvl::bench
