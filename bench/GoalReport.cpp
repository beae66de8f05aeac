/*
 * Sets out the performance goals, collects each benchmark's seconds per iteration while the
 * console report is written, and afterwards prints one line per goal with its figure, its limit
 * and whether it is met. GoalReporter::ReportRuns fills the map during RunSpecifiedBenchmarks, so
 * printGoals must be called after that run returns. Goals are matched to benchmarks by the
 * "function/arguments" names that nameOf builds, and a goal whose benchmarks are absent from the
 * map is skipped.
 */
#include "GoalReport.h"

#include "BlockTiming.h"

#include <cstdio>
#include <vector>

namespace cvl::bench
{
namespace
{
    // Decides how printGoals derives the figure and which way it is compared with the limit.
    enum class Kind
    {
        realTimeFactor, // audio time over processing time, at least the limit
        speedUp,        // the other benchmark's time over this one's, at least the limit
        costRatio,      // this benchmark's time over the other's, times the scale, at most the limit
        milliseconds    // below the limit
    };

    // measured and against are map keys in nameOf's form; against stays empty for the kinds that
    // need only one benchmark.
    struct Goal
    {
        std::string what;
        std::string measured;
        std::string against;
        Kind kind;
        double limit;
        // For costs per second of audio: the other's block length over this one's.
        double scale = 1.0;
    };

    std::vector<Goal> goals()
    {
        // scale turns a ratio of block times into a ratio of costs per second of audio. For
        // example, 10 µs per 32-frame block against 100 µs per 512-frame block gives 10 / 100 × 16
        // = 1.6, which is above 1.25 and so not met.
        std::vector<Goal> list{
            { "worst case, real-time factor", "worstCase", "", Kind::realTimeFactor, 120.0 },
            { "worst case against the plain chain", "worstCase", "referenceWorstCaseChain", Kind::speedUp,
              4.0 },
            { "Delay, 16 voices moving against held still", "effectKernelDelayMoving/16",
              "effectKernelDelayStill/16", Kind::costRatio, 1.6 },
            { "Diffuser, 16 voices moving against held still", "effectKernelDiffuserMoving/16",
              "effectKernelDiffuserStill/16", Kind::costRatio, 1.6 },
            { "Diffuser, some voices under 16 samples against none", "effectKernelDiffuserShort/16",
              "effectKernelDiffuserMoving/16", Kind::costRatio, 1.3 },
            { "starter state, 32-frame blocks against 512, per second", "starterStateBlocks/32",
              "starterStateBlocks/512", Kind::costRatio, 1.25, 512.0 / 32.0 },
            { "worst case, 32-frame blocks against 512, per second", "worstCaseBlocks/32",
              "worstCaseBlocks/512", Kind::costRatio, 1.25, 512.0 / 32.0 },
            { "worst case, 1 voice against 16", "worstCaseVoices/1", "worstCase", Kind::costRatio, 0.12 },
            { "worst case, 16 voices against 8", "worstCase", "worstCaseVoices/8", Kind::costRatio, 2.1 },
        };
        for (const auto* effect : { "Allpass", "Balance", "Delay", "Diffuser", "Filter" })
            list.push_back ({ std::string (effect) + ", 16 voices, against its plain model",
                              "effectKernel" + std::string (effect) + "/16",
                              "reference" + std::string (effect) + "Alone", Kind::speedUp, 3.0 });
        // shape is both the label index and the second benchmark argument, so shape 3 looks up
        // "effectKernelDistortion/16/3" against "referenceDistortionAlone/3".
        for (std::size_t shape = 0; shape < distortionTypeNames.size(); ++shape)
            list.push_back ({ "Distortion " + std::string (distortionTypeNames[shape]) +
                                  ", 16 voices, against its plain model",
                              "effectKernelDistortion/16/" + std::to_string (shape),
                              "referenceDistortionAlone/" + std::to_string (shape), Kind::speedUp, 3.0 });
        list.push_back (
            { "starter state, real-time factor", "starterState", "", Kind::realTimeFactor, 700.0 });
        list.push_back ({ "processor construction", "processorConstruction", "", Kind::milliseconds, 10.0 });
        list.push_back (
            { "setStateInformation of a full state", "setStateOfAFullState", "", Kind::milliseconds, 10.0 });
        list.push_back ({ "opening the editor", "editorOpening", "", Kind::milliseconds, 150.0 });
        list.push_back ({ "30,000 presets, first scan until listed", "presetFolderFirstScan", "",
                          Kind::milliseconds, 300.0 });
        list.push_back ({ "30,000 presets taken into the tree, message thread in all (in slices)",
                          "presetFolderAdoption", "", Kind::milliseconds, 50.0 });
        return list;
    }

    // For example, function "worstCaseVoices" with args "8" becomes "worstCaseVoices/8"; a
    // benchmark without arguments keeps its bare function name.
    std::string nameOf (const benchmark::BenchmarkReporter::Run& run)
    {
        const auto& name = run.run_name;
        return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
    }

    // snprintf cuts any longer output to the 32-byte buffer.
    std::string format (const char* pattern, double value)
    {
        char text[32];
        std::snprintf (text, sizeof text, pattern, value);
        return text;
    }
} // namespace

void GoalReporter::ReportRuns (const std::vector<Run>& runs)
{
    for (const auto& run : runs)
    {
        // An errored benchmark gets no entry, so every goal that uses it drops out of the table.
        if (run.error_occurred)
            continue;
        // A run of a repeated benchmark is replaced by the median that follows it.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
            continue;
        // Audio benchmarks time their sections in CPU time by hand; a benchmark that asks for wall-clock
        // time waits for other threads; every other one is taken in its thread's CPU time.
        const auto time =
            run.run_name.time_type.empty() ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
        // Converts from the run's display unit to seconds, e.g. 120 in kMicrosecond (multiplier
        // 1e6) becomes 1.2e-4. A later run with the same name overwrites the earlier one.
        seconds[nameOf (run)] = time / benchmark::GetTimeUnitMultiplier (run.time_unit);
    }
    // The console output itself is left unchanged.
    ConsoleReporter::ReportRuns (runs);
}

void printGoals (const std::map<std::string, double>& secondsByName, std::ostream& out)
{
    const auto find = [&] (const std::string& name) -> const double*
    {
        const auto found = secondsByName.find (name);
        return found == secondsByName.end() ? nullptr : &found->second;
    };
    // 512 / 48000 ≈ 10.67 ms of audio per block; a measured 80 µs gives a real-time factor of
    // about 133x.
    const auto blockSeconds = static_cast<double> (blockSize) / sampleRate;

    bool header = false;
    for (const auto& goal : goals())
    {
        const auto* measured = find (goal.measured);
        const auto* against = goal.against.empty() ? nullptr : find (goal.against);
        if (measured == nullptr || (! goal.against.empty() && against == nullptr))
            continue;

        double figure = 0.0;
        bool met = false;
        std::string figureText, limitText;
        switch (goal.kind)
        {
            case Kind::realTimeFactor:
            case Kind::speedUp:
                // For a speed-up, 400 µs for the plain model against 100 µs for the kernel gives
                // 4.0x.
                figure = goal.kind == Kind::speedUp ? *against / *measured : blockSeconds / *measured;
                met = figure >= goal.limit;
                figureText = format ("%.1fx", figure);
                limitText = format (">= %.0fx", goal.limit);
                break;
            case Kind::costRatio:
                // For example, 150 µs moving against 100 µs still gives 1.50x, within a 1.6 limit.
                figure = *measured / *against * goal.scale;
                met = figure <= goal.limit;
                figureText = format ("%.2fx", figure);
                limitText = format ("<= %.2fx", goal.limit);
                break;
            case Kind::milliseconds:
                figure = *measured * 1000.0;
                // Strictly below: a figure equal to the limit counts as not met.
                met = figure < goal.limit;
                figureText = format ("%.2f ms", figure);
                limitText = format ("< %.0f ms", goal.limit);
                break;
        }
        // The header is written only before the first goal that has figures, so a run that matches
        // no goal prints nothing.
        if (! header)
        {
            out << "\nGoals (figures of this run in CPU time, medians where repeated)\n";
            header = true;
        }
        // Pads the description to 62 columns; snprintf cuts anything past the 160-byte buffer.
        char line[160];
        std::snprintf (line, sizeof line, "  %-62s %10s  %-9s %s\n", goal.what.c_str(), figureText.c_str(),
                       limitText.c_str(), met ? "met" : "NOT MET");
        out << line;
    }
}
} // namespace cvl::bench
