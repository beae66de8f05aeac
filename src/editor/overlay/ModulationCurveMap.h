#pragma once

#include "editor/IComponentData.h"

#include <map>
#include <vector>

namespace cvl
{
// Which on-screen modulator source a curve joins to which on-screen control: the components of an
// editor tagged as sources and controls, and the amounts of the parameter model that modulate
// something. Message thread.
class ModulationCurveMap
{
public:
    struct Curve
    {
        juce::String modulator;
        juce::String parameter;
        juce::Point<float> control; // P, in the coordinates of the component asking
        juce::Point<float> source;  // Q
    };

    explicit ModulationCurveMap (IComponentData& componentData) : data (componentData) {}

    // Walks the components under `top` (leaving out `skip`) for the tagged ones and reads the amounts.
    void rebuild (juce::Component* top, const juce::Component* skip);
    // The curves whose ends are both on screen, in the coordinates of `relativeTo`.
    [[nodiscard]] std::vector<Curve> getCurves (const juce::Component& relativeTo) const;

private:
    void collect (juce::Component* component, const juce::Component* skip);

    IComponentData& data;
    std::map<juce::String, juce::WeakReference<juce::Component>> controls;
    std::map<juce::String, juce::WeakReference<juce::Component>> sources;
    std::map<juce::String, std::vector<juce::String>> assignments;
};
} // namespace cvl
