/*
 * Implements the modulation amount knob and its label field. The knob paints the amount as a pie
 * and zeroes it on a double-click. The label turns into a text field seeded with amountText and
 * writes back what parseAmount reads from the typed text, so those two helpers define the field's
 * round trip.
 */
#include "ModulationSlider.h"

#include "editor/Colours.h"
#include "models/ModulationsModel.h"

#include <cmath>

namespace cvl
{
void ModulationSlider::mouseDown (const juce::MouseEvent& event)
{
    // The second press of a double-click, before the drag it also starts opens a gesture of its own.
    auto* amount = getParameter();
    // Only an enabled knob with an amount parameter reacts, and only to the left button's second
    // press.
    if (amount != nullptr && isEnabled() && event.mods.isLeftButtonDown() && event.getNumberOfClicks() == 2)
        ModulationsModel::setAmount (*amount, 0.0f);
}

std::optional<float> ModulationSlider::parseAmount (const juce::String& text)
{
    auto trimmed = text.trim();
    const auto percent = trimmed.endsWithChar ('%');
    // The percent sign is dropped first and then any space before it, so "-40 %" becomes "-40".
    if (percent)
        trimmed = trimmed.dropLastCharacters (1).trimEnd();
    if (trimmed.startsWithChar ('+'))
        trimmed = trimmed.substring (1);
    const auto plain = trimmed.toStdString();
    if (plain.empty())
        return std::nullopt;
    char* end = nullptr;
    auto value = std::strtod (plain.c_str(), &end);
    // The whole text must be a finite number, so "25x" and "inf" give nothing. "-40 %" parses to
    // -40 and becomes -0.4; "1e3" clamps to 1.
    if (end != plain.c_str() + plain.size() || ! std::isfinite (value))
        return std::nullopt;
    if (percent)
        value /= 100.0;
    return std::clamp (static_cast<float> (value), -1.0f, 1.0f);
}

juce::String ModulationSlider::amountText (float amount)
{
    // Two decimals are as fine as a drag sets it; trailing zeros only make the field longer.
    auto text = juce::String (std::round (amount * 100.0f) / 100.0f, 2);
    // Zeros are trimmed only when there is a decimal point, so "100" is never cut.
    if (text.containsChar ('.'))
        text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
    // A small negative such as -0.004 rounds to "-0", which is shown as "0".
    return text == "-0" ? juce::String ("0") : text;
}

void ModulationSlider::paintValue (juce::Graphics& g, float value)
{
    constexpr auto pi = juce::MathConstants<float>::pi;
    const auto s = std::min (getWidth(), getHeight());
    const juce::Rectangle<float> circle{ static_cast<float> ((getWidth() - s) / 2 + 1),
                                         static_cast<float> ((getHeight() - s) / 2 + 1),
                                         static_cast<float> (std::max (s - 2, 0)),
                                         static_cast<float> (std::max (s - 2, 0)) };
    // Both ends of the amount's range fill the whole disc, the middle none.
    const auto phi = 2.0f * pi * (2.0f * value - 1.0f);
    juce::Path pie;
    // Value 0.75 gives phi = π, a half disc clockwise from 12 to 6 o'clock; 0.25 gives -π, the
    // left half. The min and max keep the start angle below the end.
    pie.addPieSegment (circle, std::min (phi, 0.0f), std::max (phi, 0.0f), 0.0f);

    const auto text = Colours::get (this, Colours::Text);
    g.setColour (Colours::get (this, Colours::Background));
    g.fillEllipse (circle);
    g.setColour (text);
    g.fillPath (pie);
    g.drawEllipse (circle, 1.0f);
}

ModulationAmountLabel::ModulationAmountLabel (juce::RangedAudioParameter* amountParameter,
                                              const juce::String& label)
    : amount (amountParameter), modulatorLabel (label)
{
    setText (label, juce::dontSendNotification);
    setJustificationType (juce::Justification::centred);
    setEditable (amount != nullptr, false, false);
}

void ModulationAmountLabel::paint (juce::Graphics& g)
{
    if (isBeingEdited())
        return;
    g.setColour (Colours::get (this, Colours::Text));
    g.drawText (modulatorLabel, getLocalBounds(), juce::Justification::centred, true);
}

void ModulationAmountLabel::editorShown (juce::TextEditor* field)
{
    if (field == nullptr || amount == nullptr)
        return;
    field->setJustification (juce::Justification::centred);
    field->setColour (juce::TextEditor::backgroundColourId, juce::Colour (Colours::PopupBackground));
    field->setColour (juce::TextEditor::textColourId, Colours::get (this, Colours::Text));
    // The offered text is remembered so textWasEdited can recognise an untouched confirmation.
    shownText = ModulationSlider::amountText (ModulationsModel::getAmount (*amount));
    field->setText (shownText, false);
    field->selectAll();
}

void ModulationAmountLabel::textWasEdited()
{
    const auto typed = getText();
    // At this point the label's own text holds what was typed, so it is read first and then set
    // back to the modulator's name.
    setText (modulatorLabel, juce::dontSendNotification);
    if (amount == nullptr)
        return;
    // Confirming the offered text unchanged keeps the amount's finer value.
    if (typed.trim() == shownText)
        return;
    // Text that does not parse leaves the amount as it was.
    if (const auto value = ModulationSlider::parseAmount (typed))
        ModulationsModel::setAmount (*amount, *value);
}
} // namespace cvl
