#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace cvl
{
// The names hosts show for the host-visible parameters, in automation lanes and generic editors. They are
// built from the stored identifiers, so that every lane is unique and says what it controls ("Slot 2
// Delay Time", "LFO 3 Rate", "Space 1 Transform 2 X"), while the identifiers, which saved projects and
// presets rely on, and the editor's own labels stay as they are.
struct HostParameterNames
{
    juce::String full;
    // For hosts that ask for a name of a few characters: "S2 Dly Time", "L3 Rate", "V1T2 X".
    juce::String brief;

    [[nodiscard]] static HostParameterNames forIdentifier (const juce::String& identifier);

    // Message thread, during construction: gives every host-visible parameter of `processor` its names.
    static void apply (juce::AudioProcessor& processor);
};
} // namespace cvl
