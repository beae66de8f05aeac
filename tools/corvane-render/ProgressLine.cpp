/*
 * Draws a one-line render progress report on a stream, redrawn in place after a carriage return.
 * The line is padded with spaces so a shorter line fully covers a longer earlier one. Nothing is
 * drawn during the first two seconds or more often than every 250 ms, and finish blanks whatever
 * was shown.
 */
#include "ProgressLine.h"

#include <unistd.h>

namespace cvl::render
{
namespace
{
    constexpr double quietStartMs = 2000.0; // renders shorter than this show nothing
    constexpr double updateIntervalMs = 250.0;

    double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }
} // namespace

ProgressLine::ProgressLine (juce::OutputStream& s, juce::String fileName, juce::int64 totalFrames,
                            double sampleRate, bool shouldShow)
    : stream (s), name (std::move (fileName)), total (std::max<juce::int64> (totalFrames, 1)),
      rate (sampleRate), enabled (shouldShow), started (nowMs())
{
}

bool ProgressLine::wantedOnStandardError (bool quiet) { return ! quiet && ::isatty (STDERR_FILENO) != 0; }

void ProgressLine::update (juce::int64 framesDone)
{
    if (! enabled)
        return;
    const auto now = nowMs();
    if (now - started < quietStartMs || now - lastShown < updateIntervalMs)
        return;
    lastShown = now;
    const auto audioSeconds = static_cast<double> (framesDone) / rate;
    const auto wallSeconds = (now - started) / 1000.0;
    // Percent uses integer division: 66150 of 132300 frames gives 50%. At 44100 Hz that is 1.5 of
    // 3.0 s, and after 2.5 s of wall time it shows 0.6x real time.
    const auto line = "rendering " + name + ": " + juce::String (100 * framesDone / total) + "% (" +
                      juce::String (audioSeconds, 1) + " of " +
                      juce::String (static_cast<double> (total) / rate, 1) + " s), " +
                      juce::String (audioSeconds / wallSeconds, 1) + "x real time";
    stream << "\r" << line << juce::String::repeatedString (" ", std::max (0, shownLength - line.length()));
    stream.flush();
    shownLength = line.length();
}

void ProgressLine::finish()
{
    if (shownLength > 0)
    {
        stream << "\r" << juce::String::repeatedString (" ", shownLength) << "\r";
        stream.flush();
    }
    shownLength = 0;
}
} // namespace cvl::render
