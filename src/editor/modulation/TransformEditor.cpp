/*
 * Builds one transform row of a vector space: an options menu (move up, move down, reset), an
 * enable toggle, a type drop-down and X and Y knobs. The space and transform numbers are read from
 * the x parameter's scope. Moves swap all four parameters with the neighbouring transform inside
 * one EditStep. The knob tooltips follow the current type, and the controls grey out while the
 * enable parameter is off. addTo adds the controls to a parent, and setBounds lays them out.
 */
#include "TransformEditor.h"

#include "editor/EditStep.h"
#include "editor/controls/Slider.h"
#include "editor/effects/ParameterSwap.h"
#include "modulation/Transform.h"

#include <CorvaneImages.h>

namespace cvl
{
namespace
{
    constexpr int gap = 6;
    constexpr int smallButton = 20;
    constexpr int knobSize = 35;

    // Gives the tooltip suffixes of the X and Y knobs for each type; an empty suffix leaves the
    // tooltip as the bare prefix, as for Rotation's Y.
    struct SliderTexts
    {
        const char* x;
        const char* y;
    };
    // By transform type, None first.
    constexpr std::array<SliderTexts, 8> sliderTexts{ { { "", "" },
                                                        { " X Offset", " Y Offset" },
                                                        { " X Scale", " Y Scale" },
                                                        { " Rotation", "" },
                                                        { " X Modulo Range", " Y Modulo Range" },
                                                        { " Amplitude", " Phase Shift" },
                                                        { " Amount", " Pre Rotation" },
                                                        { " Warp", " Warp" } } };

    int trailingNumber (const juce::String& text) { return text.getTrailingIntValue(); }

    // Reads the integer right after the first "VectorSpace": "VectorSpace2Transform3" gives
    // "2Transform3", whose leading number is 2, while trailingNumber gives 3.
    int spaceOf (const juce::String& scope)
    {
        return scope.fromFirstOccurrenceOf ("VectorSpace", false, false).getIntValue();
    }
} // namespace

TransformEditor::TransformEditor (IComponentData& componentData,
                                  const TransformController::ParameterIds& parameterIds)
    : data (componentData), ids (parameterIds), spaceIndex (spaceOf (parameterIds.x.modClass)),
      transformIndex (trailingNumber (parameterIds.x.modClass)),
      prefix ("Transform " + juce::String (transformIndex)), optionsButton (CorvaneImages::arrow_right_svg),
      enableButton (componentData, parameterIds.enable.toIdentifier()),
      typeButton (componentData, parameterIds.type.toIdentifier()), x (componentData, parameterIds.x),
      y (componentData, parameterIds.y), tooltips (componentData.getUiModel()),
      callbacks (componentData.getParameterModel())
{
    // The first transform has no Move Up and the last, transformCount, has no Move Down.
    if (transformIndex > 1)
        optionsMenu.addItem (MoveUp, "Move Up");
    if (transformIndex < transformCount)
        optionsMenu.addItem (MoveDown, "Move Down");
    optionsMenu.addItem (Reset, "Reset");
    optionsMenu.callback = [this] (int item) { performMenuItem (item); };

    tooltips.set (optionsButton, prefix + " Options");
    tooltips.set (enableButton, prefix + " Enable");
    tooltips.set (typeButton, prefix + " Type");

    const auto* typeParameter = componentData.getParameter (ids.type.toIdentifier());
    // If the type parameter is missing, a 0..7 range stands in for it when converting normalised
    // values to a type index.
    const auto typeRange = typeParameter != nullptr ? typeParameter->getNormalisableRange()
                                                    : juce::NormalisableRange<float> (0.0f, 7.0f);
    callbacks.addCallback (
        ids.type.toIdentifier(),
        [this, typeRange] (juce::var value)
        {
            const auto v = value.isVoid() ? 0.0f : static_cast<float> (value);
            refreshTooltips (exl::choiceIndexFromNormalised (typeRange, v));
        },
        true);
    callbacks.addCallback (
        ids.enable.toIdentifier(),
        [this] (juce::var value) { setControlsEnabled (! value.isVoid() && static_cast<bool> (value)); },
        true);
}

TransformEditor::~TransformEditor() = default;

// The type is clamped to the table's eight rows. Type 3 for transform 2 gives "Transform 2
// Rotation" for x and plain "Transform 2" for y.
void TransformEditor::refreshTooltips (int type)
{
    const auto& texts = sliderTexts[static_cast<std::size_t> (std::clamp (type, 0, 7))];
    tooltips.set (x, prefix + texts.x);
    tooltips.set (y, prefix + texts.y);
}

void TransformEditor::setControlsEnabled (bool enabled)
{
    typeButton.setEnabled (enabled);
    x.setEnabled (enabled);
    y.setEnabled (enabled);
    // Enablement alone repaints nothing; the greying shows at once.
    typeButton.repaint();
}

// Reset restores all four parameters inside one edit step; x and y pass true, just as they do in
// the moves below.
void TransformEditor::performMenuItem (int item)
{
    if (item == Reset)
    {
        const EditStep step (data, "Reset transform");
        resetParameter (data, ids.type, false);
        resetParameter (data, ids.enable, false);
        resetParameter (data, ids.x, true);
        resetParameter (data, ids.y, true);
        return;
    }
    // Transform 2 with Move Up gives other = 1. Unknown items and out-of-range neighbours return
    // before any EditStep is opened.
    const auto other = transformIndex + (item == MoveUp ? -1 : 1);
    if ((item != MoveUp && item != MoveDown) || other < 1 || other > transformCount)
        return;
    // The neighbour's ids come from the same space, so a move never crosses vector spaces.
    const TransformController::ParameterIds neighbour (spaceIndex, other);
    const EditStep step (data, item == MoveUp ? "Move transform up" : "Move transform down");
    swapParameters (data, ids.x, neighbour.x, true);
    swapParameters (data, ids.y, neighbour.y, true);
    swapParameters (data, ids.type.toIdentifier(), neighbour.type.toIdentifier());
    swapParameters (data, ids.enable.toIdentifier(), neighbour.enable.toIdentifier());
}

// A null parent is ignored.
void TransformEditor::addTo (juce::Component* parent)
{
    if (parent == nullptr)
        return;
    parent->addAndMakeVisible (optionsButton);
    parent->addAndMakeVisible (enableButton);
    parent->addAndMakeVisible (typeButton);
    x.addTo (*parent);
    y.addTo (*parent);
}

void TransformEditor::setBounds (juce::Rectangle<int> area)
{
    // A zero-height area hides the whole row.
    const auto shown = area.getHeight() > 0;
    for (auto* component :
         std::initializer_list<juce::Component*>{ &optionsButton, &enableButton, &typeButton })
        component->setVisible (shown);
    x.setVisible (shown);
    y.setVisible (shown);

    // The lambda captures area by reference and reads its height at call time, which
    // removeFromLeft leaves unchanged. Each small button is centred in its slot at up to 20x20.
    const auto centred = [&area] (int width, int height, juce::Rectangle<int> slot)
    {
        return slot.withSizeKeepingCentre (std::min (width, slot.getWidth()),
                                           std::min (height, area.getHeight()));
    };
    optionsButton.setBounds (centred (smallButton, smallButton, area.removeFromLeft (smallButton)));
    area.removeFromLeft (gap);
    enableButton.setBounds (centred (smallButton, smallButton, area.removeFromLeft (smallButton)));
    area.removeFromLeft (gap);
    // Y takes the rightmost 35 px and X the slot left of it, each squared to its smaller side. At
    // 300x30 the type button gets 300 - 52 - 70 - 6 = 172 px.
    const auto yArea = area.removeFromRight (std::min (knobSize, area.getWidth()));
    const auto xArea = area.removeFromRight (std::min (knobSize, area.getWidth()));
    for (auto [slider, knobArea] : { std::pair{ &x, xArea }, std::pair{ &y, yArea } })
    {
        const auto square =
            knobArea.withSizeKeepingCentre (std::min (knobArea.getWidth(), knobArea.getHeight()),
                                            std::min (knobArea.getWidth(), knobArea.getHeight()));
        slider->setBounds (square);
    }
    area.removeFromRight (std::min (gap, area.getWidth()));
    typeButton.setBounds (area);
}
} // namespace cvl
