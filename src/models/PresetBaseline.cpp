/*
 * Keeps a snapshot of every listed parameter's normalised value together with a preset name, under
 * one mutex, because the origin query runs on a host thread while the other calls run on the
 * message thread. Current values are read before the lock is taken, then stored or compared under
 * it.
 */
#include "PresetBaseline.h"

#include "PresetModel.h"

namespace cvl
{
PresetBaseline::PresetBaseline (exl::PluginProcessor& p) : processor (p), ids (p.getParameterIdList()) {}

void PresetBaseline::set (const juce::String& presetName)
{
    // Reading outside the lock keeps the lock held only for the swap of values and name.
    auto current = currentValues();
    const std::scoped_lock guard (lock);
    values = std::move (current);
    name = presetName;
}

void PresetBaseline::rename (const juce::String& presetName)
{
    const std::scoped_lock guard (lock);
    name = presetName;
}

bool PresetBaseline::isModified() const
{
    const auto current = currentValues();
    const std::scoped_lock guard (lock);
    return current != values;
}

void PresetBaseline::setWritingPresetName (const juce::String& presetName)
{
    const std::scoped_lock guard (lock);
    writingPresetName = presetName;
}

juce::String PresetBaseline::originOfCurrentState() const
{
    const auto current = currentValues();
    const std::scoped_lock guard (lock);
    if (writingPresetName.isNotEmpty())
        return writingPresetName;
    // An unnamed baseline never counts as an origin, and neither does a state in which any value
    // differs.
    if (name == PresetModel::UnnamedPresetName || current != values)
        return {};
    return name;
}

std::vector<float> PresetBaseline::currentValues() const
{
    std::vector<float> current;
    current.reserve (ids.size());
    // A parameter that cannot be found is skipped, so both snapshots skip the same ids and stay
    // comparable.
    for (const auto& id : ids)
        if (auto* parameter = processor.findParameter (id))
            current.push_back (parameter->getValue());
    return current;
}
} // namespace cvl
