#pragma once

#include <exl_processor/exl_processor.h>

#include <mutex>
#include <vector>

namespace cvl
{
// What the parameters are compared with to tell whether the state still is a preset's: the values and
// the name of the preset last loaded or saved. Message thread, except originOfCurrentState, which the
// processor calls on a host's thread while it writes its state.
class PresetBaseline
{
public:
    explicit PresetBaseline (exl::PluginProcessor& processor);

    // The current values become those of the named preset.
    void set (const juce::String& name);
    // The preset the values came from got a new name; the values stay.
    void rename (const juce::String& name);
    [[nodiscard]] bool isModified() const;

    // While a preset file is written: the name it is written under, which its state names as its origin.
    void setWritingPresetName (const juce::String& name);
    // The preset the current state is unchanged from; empty when it was changed or has no preset.
    [[nodiscard]] juce::String originOfCurrentState() const;

    [[nodiscard]] const std::vector<juce::Identifier>& getParameterIds() const noexcept { return ids; }

private:
    [[nodiscard]] std::vector<float> currentValues() const;

    exl::PluginProcessor& processor;
    const std::vector<juce::Identifier> ids;
    mutable std::mutex lock;
    std::vector<float> values;
    juce::String name;
    juce::String writingPresetName;
};
} // namespace cvl
