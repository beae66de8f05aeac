#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

namespace cvl::render
{
// What the command line asks for. Values are checked for form here; whether an identifier exists
// is the renderer's question, since only the processor knows.
struct RenderOptions
{
    static constexpr double maxTailSeconds = 3600.0;

    enum class Mode
    {
        render,
        listParameters,
        saveState,
        help
    };

    Mode mode = Mode::render;
    juce::String presetFile;
    std::vector<std::pair<juce::String, float>> settings; // identifier, normalised value
    int blockSize = 512;
    std::optional<double> tempo;
    double tailSeconds = 0.0; // 0 to maxTailSeconds
    bool quiet = false;       // no progress line
    // Keep the plug-in's own timing (its latency) instead of aligning the output with the input.
    bool rawTiming = false;
    juce::String inputFile;
    juce::String outputFile;
    juce::String stateFile;
};

struct ParseResult
{
    std::optional<RenderOptions> options;
    juce::String error; // one line, set when options is empty
};

[[nodiscard]] ParseResult parseCommandLine (const juce::StringArray& arguments);
[[nodiscard]] juce::String usageText();
} // namespace cvl::render
