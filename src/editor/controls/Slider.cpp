/*
 * Base knob for parameters. It binds a parameter from the component data and offers a right-click
 * menu with reset, copy, paste and, for plain modulated parameters, removal of all their
 * modulations. Reset, paste and removal each run inside an EditStep named after the action, and
 * reset and paste reach the host through setNormalised as one gesture. Normalised values map onto
 * an arc of plus or minus 0.8 π, which KnobPainting also uses to draw the terminal knob's pointer.
 */
#include "Slider.h"

#include "editor/EditStep.h"
#include "effects/IEffectProcessor.h"
#include "models/ModulationsModel.h"
#include "modulation/Modulators.h"
#include "parameters/ParameterId.h"

#include <cmath>

namespace cvl
{
namespace
{
    constexpr float arcEnd = 0.8f * juce::MathConstants<float>::pi;
    constexpr int maximumValueText = 100;

    // True only for an id with a name and a mod class but no modulator part, and not containing
    // "Macro"; modulation amounts themselves get no such item.
    bool offersRemoveModulations (const juce::Identifier& identifier)
    {
        const auto text = identifier.toString();
        const auto parts = ParameterId::fromString (text);
        return parts.name.isNotEmpty() && parts.modClass.isNotEmpty() && parts.modulator.isEmpty() &&
               ! text.contains ("Macro");
    }
} // namespace

// Normalised 0 maps to -0.8π, 0.5 to 0 and 1 to 0.8π, about 144 degrees either side of 12 o'clock.
const juce::NormalisableRange<float> Slider::RadianRange{ -arcEnd, arcEnd };

Slider::Slider (IComponentData& componentData, const juce::Identifier& parameterId)
    : exl::SliderVisualizerBase (componentData.getParameterModel(), parameterId), data (componentData),
      identifier (parameterId), parameter (componentData.getParameter (parameterId)),
      sliderListener (*this, parameter, true)
{
    clickMenu.addItem (Reset, "Reset");
    clickMenu.addItem (Copy, "Copy");
    clickMenu.addItem (Paste, "Paste");
    if (offersRemoveModulations (identifier))
        clickMenu.addItem (RemoveModulations, "Remove Modulations");
    // Effect-class knobs open their menu above the knob.
    if (ParameterId::fromString (identifier.toString()).modClass == IEffectProcessor::EffectModClass)
        clickMenu.setAlignment (exl::PopupAlignment::Above);
    clickMenu.callback = [this] (int item) { performMenuItem (item); };
}

Slider::~Slider() = default;

float Slider::angleFor (float normalisedValue) noexcept
{
    return RadianRange.convertFrom0to1 (normalisedValue);
}

void Slider::setNormalised (juce::RangedAudioParameter& target, float value)
{
    // Wrapping the single set in a gesture lets the host take it as one complete edit.
    target.beginChangeGesture();
    target.setValueNotifyingHost (value);
    target.endChangeGesture();
}

void Slider::performMenuItem (int item)
{
    // Without a parameter every menu item does nothing.
    if (parameter == nullptr)
        return;
    switch (item)
    {
        case Reset:
        {
            // The step lives to the end of the case, so the reset falls inside it.
            const EditStep step (data, "Reset " + parameter->getName (maximumValueText));
            setNormalised (*parameter, parameter->getDefaultValue());
            break;
        }
        case Copy:
            // Copies the normalised value, which paste reads back through parsePastedValue.
            juce::SystemClipboard::copyTextToClipboard (juce::String (parameter->getValue()));
            break;
        case Paste:
            paste (juce::SystemClipboard::getTextFromClipboard());
            break;
        case RemoveModulations:
            removeModulations();
            break;
        default:
            break;
    }
}

std::optional<float> Slider::parsePastedValue (const juce::String& text)
{
    const auto trimmed = text.trim().toStdString();
    if (trimmed.empty())
        return std::nullopt;
    char* end = nullptr;
    const auto value = std::strtod (trimmed.c_str(), &end);
    // The whole text must be a finite number: "0.5" gives 0.5, "2" clamps to 1, and "0.5x" gives
    // nothing.
    if (end != trimmed.c_str() + trimmed.size() || ! std::isfinite (value))
        return std::nullopt;
    return std::clamp (static_cast<float> (value), 0.0f, 1.0f);
}

void Slider::paste (const juce::String& text)
{
    // Clipboard text comes from anywhere; only a number within the normalised range reaches the host.
    if (parameter == nullptr)
        return;
    if (const auto value = parsePastedValue (text))
    {
        const EditStep step (data, "Paste " + parameter->getName (maximumValueText));
        setNormalised (*parameter, *value);
    }
}

void Slider::removeModulations()
{
    const auto parts = ParameterId::fromString (identifier.toString());
    const EditStep step (data, "Remove Modulations");
    const auto reset = [this] (const ParameterId& amount)
    {
        if (auto* target = data.getParameter (amount.toIdentifier()))
            ModulationsModel::remove (*target);
    };
    // Effect parameters carry one amount per poly modulator, the others one per mono modulator
    // under their own mod class; a single step covers every removal.
    if (parts.modClass == IEffectProcessor::EffectModClass)
    {
        for (const auto& [id, name] : PolyModulators::IdNameArray)
            reset ({ parts.name, IEffectProcessor::EffectModClass, PolyModulators::nameString (id) });
        return;
    }
    for (const auto& [id, name] : MonoModulators::IdNameArray)
        reset ({ parts.name, parts.modClass, MonoModulators::nameString (id) });
}

void KnobPainting::paintTerminal (juce::Graphics& g, juce::Rectangle<int> bounds, float value,
                                  juce::Colour colour, float pointerLength)
{
    const auto width = bounds.getWidth();
    const auto height = bounds.getHeight();
    const auto s = std::min (width, height);
    // A 2 px inset: a 40 px square gives a 36 px circle at 2, 2 with its centre at 20, 20.
    const auto x0 = static_cast<float> ((width - s) / 2 + 2);
    const auto y0 = static_cast<float> ((height - s) / 2 + 2);
    const auto d = static_cast<float> (std::max (s - 4, 0));
    const juce::Point<float> c{ x0 + d / 2.0f, y0 + d / 2.0f };
    const juce::Rectangle<float> circle{ x0, y0, d, d };

    // A radial glow, transparent at the centre and faintly tinted at the rim, with a transparent
    // stop at 0.75 of the radius.
    juce::ColourGradient glow{ colour.withAlpha (juce::uint8 (0)),
                               c,
                               colour.withAlpha (juce::uint8 (0x1a)),
                               { c.x + d / 2.0f, c.y },
                               true };
    glow.addColour (0.75, colour.withAlpha (juce::uint8 (0)));
    g.setGradientFill (glow);
    g.fillEllipse (circle);
    g.setColour (colour);
    g.drawEllipse (circle, 1.0f);

    juce::Path pointer;
    // The pointer starts at the circle's top and is rotated about the centre by the value's angle.
    pointer.startNewSubPath (c.x, y0);
    pointer.lineTo (c.x, 2.0f * y0 + pointerLength * d);
    pointer.applyTransform (juce::AffineTransform::rotation (Slider::angleFor (value), c.x, c.y));
    g.strokePath (pointer, juce::PathStrokeType (2.0f));
}
} // namespace cvl
