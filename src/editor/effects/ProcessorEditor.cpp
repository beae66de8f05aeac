/*
 * Builds the effect section: three side-by-side slots, each with a type drop-down, arrows that
 * move its effect to a neighbouring slot, and an editor taken from the factory table for the
 * slot's current type. The constructor creates every section, then registers one callback per slot
 * type parameter. Each callback runs rebuildSlot, which swaps in a new editor, wires the arrows
 * and lays everything out again. resized splits the width into three columns and hands each column
 * to its section's setBounds. paint draws a diagonal gradient plate and a short shade under each
 * type button.
 */
#include "ProcessorEditor.h"

#include "ParameterSwap.h"
#include "SlotEditors.h"
#include "editor/Colours.h"
#include "editor/EditStep.h"

#include <CorvaneImages.h>

namespace cvl
{
namespace
{
    // Multiplier on each colour channel for the far, bottom-right corner of the background
    // gradient.
    constexpr float plateFade = 0.7142857f;
    // Height in pixels and starting alpha of the shade drawn under each type button.
    constexpr int shadeHeight = 100;
    constexpr juce::uint8 shadeAlpha = 0x0d;
    // Serves as the outer margin, the gap between columns and the gap between a type button and
    // its arrow row.
    constexpr int gap = 6;

    // Scales red, green and blue by factor and keeps alpha; the cast truncates, so with a factor
    // of 0.5 both 200 and 201 become 100.
    juce::Colour faded (juce::Colour colour, float factor)
    {
        const auto channel = [factor] (juce::uint8 v)
        { return static_cast<juce::uint8> (static_cast<float> (v) * factor); };
        return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()),
                             channel (colour.getBlue()), colour.getAlpha());
    }

    // Slots are zero-based but the identifiers are one-based: slot 0 gives "ProcessorType1".
    juce::Identifier typeParameter (int slot)
    {
        return juce::Identifier ("ProcessorType" + juce::String (slot + 1));
    }
} // namespace

// The type button is bound to the slot's type parameter; only the arrows get tooltips here.
ProcessorEditor::EffectSection::EffectSection (IComponentData& data, const juce::Identifier& typeId)
    : typeButton (data, typeId), leftArrow (CorvaneImages::arrow_left_svg),
      rightArrow (CorvaneImages::arrow_right_svg), tooltips (data.getUiModel())
{
    tooltips.set (leftArrow, "Move this effect left");
    tooltips.set (rightArrow, "Move this effect right");
}

// Stacks the type button (at most 30 px), a gap, then puts the arrows in the top corners of what
// remains; each min keeps a short area from going negative. For a 200x300 area the button is
// 200x30, the arrows are 25x25 at y+36, and the editor gets 200x264, so the arrows lie over the
// editor.
void ProcessorEditor::EffectSection::setBounds (juce::Rectangle<int> area)
{
    typeButton.setBounds (area.removeFromTop (std::min (typeButtonHeight, area.getHeight())));
    area.removeFromTop (std::min (area.getHeight(), gap));
    auto row = area.withHeight (std::min (area.getHeight(), arrowSize));
    leftArrow.setBounds (row.removeFromLeft (std::min (row.getWidth(), arrowSize)));
    rightArrow.setBounds (row.removeFromRight (std::min (row.getWidth(), arrowSize)));
    // The editor is null until the slot's first rebuild.
    if (editor != nullptr)
        editor->setBounds (area);
}

// Shows the one-based slot name as centred text, e.g. "Effect Slot 2" for slot 1.
ProcessorEditor::NoneEditor::NoneEditor (int slot) { setName ("Effect Slot " + juce::String (slot + 1)); }

void ProcessorEditor::NoneEditor::paint (juce::Graphics& g)
{
    g.setColour (Colours::get (this, Colours::Text));
    g.drawText (getName(), getLocalBounds(), juce::Justification::centred, true);
}

std::unique_ptr<juce::Component> ProcessorEditor::NoneEditor::Create (IComponentData&, int slot)
{
    return std::make_unique<NoneEditor> (slot);
}

// The table is built once as a constant: index 0 is NoneEditor and type index i + 1 maps to
// slotEditors[i], the offset that the static_assert in SlotEditors.h enforces.
const std::array<ProcessorEditor::Creator, numSlotTypeChoices>& ProcessorEditor::ProcessorEditorFactory::get()
{
    static constexpr auto creators = []
    {
        std::array<Creator, numSlotTypeChoices> list{ &NoneEditor::Create };
        for (std::size_t i = 0; i < slotEditors.size(); ++i)
            list[i + 1] = slotEditors[i].create;
        return list;
    }();
    return creators;
}

ProcessorEditor::ProcessorEditor (IComponentData& componentData)
    : data (componentData), callbacks (componentData.getParameterModel()),
      tooltips (componentData.getUiModel())
{
    for (int slot = 0; slot < slotCount; ++slot)
    {
        auto& section = sections[static_cast<std::size_t> (slot)];
        section = std::make_unique<EffectSection> (data, typeParameter (slot));
        section->typeButton.setName ("Effect Slot " + juce::String (slot + 1) + " Type");
        addAndMakeVisible (section->typeButton);
        // The slots read a type's index against the table's count of types: the choice must agree.
        const auto* type = data.getParameter (typeParameter (slot));
        jassertquiet (type == nullptr || type->getNumSteps() == numSlotTypeChoices);
    }
    // Callbacks are added only after every section exists, so whenever rebuildSlot runs, the
    // section it dereferences is already there.
    for (int slot = 0; slot < slotCount; ++slot)
        callbacks.addCallback (
            typeParameter (slot), [this, slot] (juce::var value) { rebuildSlot (slot, value); }, true);
}

ProcessorEditor::~ProcessorEditor() = default;

void ProcessorEditor::rebuildSlot (int slot, const juce::var& value)
{
    // A void value counts as 0, which selects the None editor.
    const auto v = value.isVoid() ? 0.0f : static_cast<float> (value);
    // The clamp keeps the factory index within 0..typeSteps even if the normalised value maps
    // outside the choices.
    const auto type = std::clamp (exl::choiceIndexFromNormalised (v, typeSteps + 1), 0, typeSteps);
    auto& section = *sections[static_cast<std::size_t> (slot)];
    auto created = ProcessorEditorFactory::get()[static_cast<std::size_t> (type)](data, slot);
    // The old editor is removed from the children before the assignment below destroys it, so the
    // component never keeps a destroyed child.
    if (section.editor != nullptr)
        removeChildComponent (section.editor.get());
    section.editor = std::move (created);
    addAndMakeVisible (*section.editor);

    // Slot 0 gets no left arrow and the last slot no right arrow. The arrows are brought to front
    // on every rebuild because the newly added editor would otherwise cover them.
    if (slot > 0)
    {
        addAndMakeVisible (section.leftArrow);
        section.leftArrow.toFront (false);
        section.leftArrow.onClick = [this, slot]
        {
            {
                // The inner block ends the EditStep before resized runs. The step is named by the
                // one-based slot, e.g. "Move slot 2 left".
                const EditStep step (data,
                                     "Move slot " + juce::String (slot + 1) + (true ? " left" : " right"));
                swapProcessors (data, slot, true);
            }
            resized();
        };
    }
    if (slot < slotCount - 1)
    {
        addAndMakeVisible (section.rightArrow);
        section.rightArrow.toFront (false);
        section.rightArrow.onClick = [this, slot]
        {
            {
                const EditStep step (data,
                                     "Move slot " + juce::String (slot + 1) + (false ? " left" : " right"));
                swapProcessors (data, slot, false);
            }
            resized();
        };
    }
    // Gives the new editor its bounds.
    resized();
}

// Removes a 6 px margin on each side, then splits the width into three columns with 6 px gaps. For
// a width of 600: inner 588, first (588 - 12) / 3 = 192, rest 390, second (390 - 6) / 2 = 192,
// last 192, at x = 6, 204 and 402. The max calls keep the widths at zero or more when the
// component is very small.
void ProcessorEditor::resized()
{
    const auto width = std::max (getWidth() - 12, 0);
    const auto height = std::max (getHeight() - 12, 0);
    const auto first = std::min (width, (width - 12) / 3);
    auto rest = width - first - gap;
    const auto second = std::max ((rest - gap) / 2, 0);
    rest = std::max (rest - second - gap, 0);
    const std::array<juce::Rectangle<int>, slotCount> columns{
        juce::Rectangle<int> (gap, gap, std::max (first, 0), height),
        juce::Rectangle<int> (gap + first + gap, gap, second, height),
        juce::Rectangle<int> (gap + first + gap + second + gap, gap, rest, height)
    };
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (sections[i] != nullptr)
            sections[i]->setBounds (columns[i]);
}

void ProcessorEditor::paint (juce::Graphics& g)
{
    // The fill runs diagonally from the background colour at the top left to its faded version at
    // the bottom right.
    const auto background = Colours::get (this, Colours::Background);
    g.setGradientFill (juce::ColourGradient (background, 0.0f, 0.0f, faded (background, plateFade),
                                             static_cast<float> (getWidth()),
                                             static_cast<float> (getHeight()), false));
    g.fillAll();
    for (const auto& section : sections)
    {
        // Each shade starts at the bottom of the type button and fades to transparent over
        // shadeHeight pixels, across the button's width.
        const auto button = section->typeButton.getBounds();
        const auto top = static_cast<float> (button.getBottom());
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::black.withAlpha (shadeAlpha), top,
                                                           juce::Colours::transparentBlack,
                                                           top + shadeHeight));
        g.fillRect (button.getX(), button.getBottom(), button.getWidth(), shadeHeight);
    }
}
} // namespace cvl
