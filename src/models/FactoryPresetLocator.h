#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace cvl
{
// Finds the factory preset folder of the Corvane that is running, wherever it was installed:
// first the data folder of the prefix the running binary belongs to (the stand-alone app in bin/,
// the VST3 bundle in lib/vst3, the LV2 bundle in lib/lv2), then the XDG data folders, then /usr/share.
// Pure functions of the binary's path and the environment, so that any installation can be faked.
class FactoryPresetLocator
{
public:
    // Below a data folder such as <prefix>/share.
    static const juce::String RelativeFolder; // "vst3/presets/HalvikAudio/Corvane/Presets"
    static const juce::File SystemFolder;     // /usr/share/<RelativeFolder>

    // Reads an environment variable; an unset variable reads as empty.
    using Environment = std::function<juce::String (const juce::String& name)>;

    // The installation prefix of a binary laid out as `cmake --install` lays it out, or an invalid file
    // for a binary anywhere else (a build tree, a bundle copied to ~/.vst3).
    [[nodiscard]] static juce::File findPrefix (const juce::File& binary);

    // Every folder to search, best first, without duplicates; the last is always SystemFolder.
    [[nodiscard]] static juce::Array<juce::File> candidates (const juce::File& binary,
                                                             const Environment& environment);

    // The first candidate that is a folder; SystemFolder when none is.
    [[nodiscard]] static juce::File locate (const juce::File& binary, const Environment& environment);

    // For this process: the module our code is linked into (the plug-in's shared library or the
    // program) and the process environment.
    [[nodiscard]] static juce::File locateForThisProcess();
};
} // namespace cvl
