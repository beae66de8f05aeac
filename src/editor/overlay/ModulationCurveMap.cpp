/*
 * Finds which on-screen modulator sources should be joined to which on-screen controls. rebuild
 * clears the three maps, walks a component tree collecting components tagged with a parameter or a
 * modulator name, then scans the parameter model for non-zero modulator-assignment amounts,
 * grouping the targeted parameter ids under each modulator name. getCurves joins both halves,
 * skipping any component that has since been deleted, which the weak references allow. rebuild
 * must run again whenever the tree or the amounts change.
 */
#include "ModulationCurveMap.h"

#include "ModulationsOverlay.h"
#include "models/ParameterModel.h"
#include "parameters/ParameterId.h"

namespace cvl
{
namespace
{
    // A normalised amount of one half moves nothing.
    constexpr float zeroAmount = 0.5f;

    // Converts the component's centre into relativeTo's coordinates.
    juce::Point<float> centreIn (const juce::Component& relativeTo, const juce::Component& component)
    {
        return relativeTo.getLocalPoint (&component, component.getLocalBounds().getCentre().toFloat());
    }
} // namespace

void ModulationCurveMap::rebuild (juce::Component* top, const juce::Component* skip)
{
    // Without clearing, entries for components or amounts that are gone would linger.
    controls.clear();
    sources.clear();
    assignments.clear();
    collect (top, skip);

    // Amounts that exist but are zero modulate nothing and get no curve.
    const auto root = data.getParameterModel();
    for (const auto& node : root)
    {
        for (const auto& amount : ParameterModel (node).getModulatorAssignmentParameters())
        {
            const auto* parameter = data.getParameter (amount);
            // A normalised 0.5 is the bipolar zero; approximatelyEqual allows for float noise.
            if (parameter == nullptr || juce::approximatelyEqual (parameter->getValue(), zeroAmount))
                continue;
            const auto parts = ParameterId::fromString (amount.toString());
            const auto modulator = parts.modulator.toStdString();
            // Names that neither modulator list recognises are dropped.
            if (! MonoModulators::fromName (modulator) && ! PolyModulators::fromName (modulator))
                continue;
            // The id is rebuilt without its modulator part, which gives the key getCurves looks up
            // in controls.
            assignments[parts.modulator].push_back (ParameterId{ parts.name, parts.modClass, {} }.toString());
        }
    }
}

// A skipped component's whole subtree is left out. A parameter tag wins over a modulator tag on
// the same component, and a later duplicate tag overwrites an earlier one.
void ModulationCurveMap::collect (juce::Component* component, const juce::Component* skip)
{
    if (component == nullptr || component == skip)
        return;
    const auto& tags = component->getProperties();
    if (const auto parameter = tags[ModulationsOverlay::ParameterProperty].toString(); parameter.isNotEmpty())
        controls[parameter] = component;
    else if (const auto modulator = tags[ModulationsOverlay::ModulatorProperty].toString();
             modulator.isNotEmpty())
        sources[modulator] = component;
    for (auto* child : component->getChildren())
        collect (child, skip);
}

// The source centre is computed once per modulator. A curve is produced only when both the source
// and the control still exist. Curves come out ordered by modulator name, then by assignment
// order.
std::vector<ModulationCurveMap::Curve> ModulationCurveMap::getCurves (const juce::Component& relativeTo) const
{
    std::vector<Curve> curves;
    for (const auto& [modulator, parameters] : assignments)
    {
        const auto source = sources.find (modulator);
        if (source == sources.end() || source->second == nullptr)
            continue;
        const auto q = centreIn (relativeTo, *source->second);
        for (const auto& parameter : parameters)
        {
            const auto control = controls.find (parameter);
            if (control == controls.end() || control->second == nullptr)
                continue;
            curves.push_back ({ modulator, parameter, centreIn (relativeTo, *control->second), q });
        }
    }
    return curves;
}
} // namespace cvl
