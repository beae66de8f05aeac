#pragma once

#include <juce_core/juce_core.h>

namespace cvl::render
{
// One updating line on standard error while a long render runs: how far it is and how many times real
// time it goes. Shown only on a terminal, and only once the render has taken a moment, so that short
// renders, pipes, logs and --quiet stay clean.
class ProgressLine
{
public:
    ProgressLine (juce::OutputStream& stream, juce::String name, juce::int64 totalFrames, double sampleRate,
                  bool enabled);

    void update (juce::int64 framesDone);
    // Clears the line if one was shown.
    void finish();

    // Whether progress belongs on standard error at all.
    [[nodiscard]] static bool wantedOnStandardError (bool quiet);

private:
    juce::OutputStream& stream;
    juce::String name;
    juce::int64 total;
    double rate;
    bool enabled;
    double started, lastShown = 0.0;
    int shownLength = 0;
};
} // namespace cvl::render
