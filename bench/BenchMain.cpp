/*
 * Runs every registered benchmark through a console reporter that also keeps each benchmark's
 * seconds per iteration, then prints the goals table from those figures once the console report is
 * done.
 */
#include "GoalReport.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <iostream>
#include <unistd.h>

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    // Colour only when standard output is a terminal, so redirected output carries no escape
    // codes.
    cvl::bench::GoalReporter reporter (isatty (STDOUT_FILENO) != 0 ? benchmark::ConsoleReporter::OO_Color
                                                                   : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks (&reporter);
    cvl::bench::printGoals (reporter.secondsByName(), std::cout);
    benchmark::Shutdown();
    return 0;
}
