/*
 * Serves as the base for slot editors whose effect has a type choice: one ParameterSetterButton
 * per type, where button i sets the type parameter to index i, and a label showing the current
 * type's name. A parameter callback keeps the label in step with the type parameter. Subclasses
 * call layoutTypeColumn from their own layout to place the buttons in rows of two above the label.
 */
#include "TypedEffectEditor.h"

namespace cvl
{
namespace
{
    constexpr int gap = 6;
    constexpr int typeLabelHeight = 30;
} // namespace

TypedEffectEditor::TypedEffectEditor (IComponentData& componentData, int slotIndex,
                                      const juce::Identifier& typeId, const std::vector<TypeButton>& buttons,
                                      const std::vector<juce::String>& typeNames)
    : SlotEditorBase (componentData, slotIndex), callbacks (componentData.getParameterModel())
{
    // The button order fixes the type index each button sets, so buttons must follow the
    // parameter's choices.
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        auto& button = *typeButtons.emplace_back (std::make_unique<ParameterSetterButton> (
            componentData, typeId, static_cast<int> (i), buttons[i].svg));
        addAndMakeVisible (button);
        tooltips.set (button, buttons[i].tooltip);
    }
    typeLabel.setJustificationType (juce::Justification::centred);
    typeLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (typeLabel);
    const auto count = static_cast<int> (typeNames.size());
    // The names are copied into the lambda, so the label keeps working after the constructor's
    // arguments are gone. The number of choices is taken from the name count, not the button
    // count.
    callbacks.addCallback (
        typeId,
        [this, typeNames, count] (juce::var value)
        {
            const auto v = value.isVoid() ? 0.0f : static_cast<float> (value);
            const auto index = exl::choiceIndexFromNormalised (v, count);
            // An index outside the names shows "error" rather than reading past the vector.
            const auto text = index >= 0 && index < static_cast<int> (typeNames.size())
                                  ? typeNames[static_cast<std::size_t> (index)]
                                  : juce::String ("error");
            typeLabel.setText (text, juce::dontSendNotification);
        },
        true);
}

// The label takes the bottom 30 px, and rows are a third of the remaining height less 12. For a
// 100x130 column with three buttons: 100x100 remain, left = 47, right = 47, rowHeight = 29, 2
// rows; centred, the rows start 18 px down, otherwise 6 px down.
void TypedEffectEditor::layoutTypeColumn (juce::Rectangle<int> column, bool centreRows)
{
    typeLabel.setBounds (column.removeFromBottom (std::min (typeLabelHeight, column.getHeight())));
    const auto w2 = column.getWidth();
    const auto h = column.getHeight();
    const auto left = std::min (w2, (w2 - gap) / 2);
    const auto right = std::max (w2 - left - gap, 0);
    const auto rowHeight = std::max ((h - 12) / 3, 0);
    const auto rows = static_cast<int> ((typeButtons.size() + 1) / 2);
    auto y = column.getY() + gap;
    if (centreRows)
        y = column.getY() + (h - (rows * rowHeight + (rows - 1) * gap)) / 2;
    for (int row = 0; row < rows; ++row)
    {
        // Tops and heights are clamped to the column's bottom, so an overflowing row gets height 0
        // instead of spilling out.
        const auto top = std::min (y, column.getBottom());
        const auto height = std::max (std::min (rowHeight, column.getBottom() - top), 0);
        const auto first = static_cast<std::size_t> (2 * row);
        typeButtons[first]->setBounds (column.getX(), top, left, height);
        if (first + 1 < typeButtons.size())
            typeButtons[first + 1]->setBounds (column.getX() + left + gap, top, right, height);
        y += rowHeight + gap;
    }
}
} // namespace cvl
