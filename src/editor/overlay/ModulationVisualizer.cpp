/*
 * Two overlay components that draw a rail for how far a parameter is modulated and points for its
 * current value. The mono version takes the base from a parameter callback and the amounts and
 * products from a listener; it draws one point at the base plus the products. The poly version
 * keeps a bipolar amount for each poly modulator, one callback each, and combines them with each
 * voice's transformed vector-space coordinates, drawing one point per voice. Because voice
 * positions change without notice, the poly version polls them on a timer. The rail spans the base
 * plus or minus the sum of the absolute amounts, and nothing is drawn while that range is empty.
 */
#include "ModulationVisualizer.h"

#include "ModulationVisualizerPainter.h"
#include "editor/Colours.h"

namespace cvl
{
namespace
{
    // Maps normalised 0..1 onto -1..1, so 0.75 gives 0.5 and 0.5 gives 0. A void value gives 0.
    float bipolar (const juce::var& normalised)
    {
        return normalised.isVoid() ? 0.0f : 2.0f * static_cast<float> (normalised) - 1.0f;
    }

    const juce::Identifier voiceCountId{ "VoiceCount" };
} // namespace

MonoModulationVisualizer::MonoModulationVisualizer (IComponentData& data, const ParameterId& id)
    : listener (data, id), callbacks (data.getParameterModel())
{
    setInterceptsMouseClicks (false, false);
    listener.onChange = [this] { repaint(); };
    callbacks.addCallback (
        id.toIdentifier(),
        [this] (juce::var value)
        {
            // A void parameter value puts the base at -1, the bottom of the rail, not at 0.
            base = value.isVoid() ? -1.0f : bipolar (value);
            repaint();
        },
        true);
}

// With a base of 0.2 and amounts 0.3 and -0.1, the spread is 0.4 and the range is -0.2 to 0.6.
// With no non-zero amounts the range is empty.
juce::Range<float> MonoModulationVisualizer::getRange() const
{
    auto spread = 0.0f;
    for (const auto amount : listener.getAmounts())
        spread += std::abs (amount);
    return { base - spread, base + spread };
}

float MonoModulationVisualizer::getPosition() const
{
    auto position = base;
    for (const auto product : listener.getProducts())
        position += product;
    return position;
}

void MonoModulationVisualizer::paint (juce::Graphics& g)
{
    const auto range = getRange();
    if (range.isEmpty())
        return;
    ModulationVisualizerPainter painter (g, getLocalBounds(), Colours::get (this, Colours::Text));
    painter.paintRail (range);
    painter.paintPoint (getPosition());
}

PolyModulationVisualizer::PolyModulationVisualizer (IComponentData& componentData, const ParameterId& id)
    : data (componentData), callbacks (componentData.getParameterModel())
{
    setInterceptsMouseClicks (false, false);
    if (const auto* voices = componentData.getParameter (voiceCountId))
        voiceRange = voices->getNormalisableRange();
    callbacks.addCallback (
        id.toIdentifier(),
        [this] (juce::var value)
        {
            base = value.isVoid() ? -1.0f : bipolar (value);
            repaint();
        },
        true);
    // One callback per poly modulator, each keyed by this parameter's id carrying that modulator's
    // name and capturing its slot k.
    for (const auto& [poly, name] : PolyModulators::IdNameArray)
    {
        const auto k = PolyModulators::index (poly);
        callbacks.addCallback (
            ParameterId{ id.name, id.modClass, PolyModulators::nameString (poly) }.toIdentifier(),
            [this, k] (juce::var value)
            {
                amounts[k] = bipolar (value);
                repaint();
            },
            true);
    }
    callbacks.addCallback (
        voiceCountId,
        [this] (juce::var value)
        {
            const auto normalised = value.isVoid() ? 0.0f : static_cast<float> (value);
            // Kept between 1 and maxVoices, the length getVoicePositions uses.
            voiceCount = std::clamp (exl::choiceIndexFromNormalised (voiceRange, normalised), 1,
                                     static_cast<int> (maxVoices));
            repaint();
        },
        true);
    startTimer (repaintIntervalMs);
}

PolyModulationVisualizer::~PolyModulationVisualizer() { stopTimer(); }

juce::Range<float> PolyModulationVisualizer::getRange() const
{
    auto spread = 0.0f;
    for (const auto amount : amounts)
        spread += std::abs (amount);
    return { base - spread, base + spread };
}

// Every voice starts at the base, and each modulator with a non-zero amount adds amount times that
// voice's transformed coordinate. A base of 0 with amount 0.5 and a coordinate of -0.4 gives -0.2.
// Modulators at zero are skipped without reading their coordinates.
std::vector<float> PolyModulationVisualizer::getVoicePositions() const
{
    std::vector<float> positions (static_cast<std::size_t> (voiceCount), base);
    auto& access = data.getVectorSpaceAccess();
    for (const auto& [poly, name] : PolyModulators::IdNameArray)
    {
        const auto amount = amounts[PolyModulators::index (poly)];
        if (amount == 0.0f)
            continue;
        const auto coordinates = access.readTransformed (poly);
        for (std::size_t v = 0; v < positions.size(); ++v)
            positions[v] += amount * coordinates[v];
    }
    return positions;
}

void PolyModulationVisualizer::timerCallback()
{
    // Voice positions change without notice; only a visible range whose voices moved needs the redraw.
    if (! isShowing() || getRange().isEmpty())
        return;
    auto positions = getVoicePositions();
    // The comparison is exact. A change in voice count changes the size, so it also triggers a
    // repaint.
    if (positions == lastPositions)
        return;
    lastPositions = std::move (positions);
    repaint();
}

// The rail is drawn first, then one point per voice over it.
void PolyModulationVisualizer::paint (juce::Graphics& g)
{
    const auto range = getRange();
    if (range.isEmpty())
        return;
    ModulationVisualizerPainter painter (g, getLocalBounds(), Colours::get (this, Colours::Text));
    painter.paintRail (range);
    for (const auto position : getVoicePositions())
        painter.paintPoint (position);
}
} // namespace cvl
