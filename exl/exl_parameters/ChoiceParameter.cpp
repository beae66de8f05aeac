/*
 * A discrete parameter over the range 0 … count − 1 with interval 1, whose normalised value names
 * one entry of a string list. Text goes through choiceIndexFromNormalised, the same rule the audio
 * uses, and parsing maps a choice's position back to a normalised value. The text function
 * installed in the constructor sends the base class's text path back into this getText with a long
 * limit, so anything that holds the text function gets the choice text.
 */
namespace exl
{
namespace
{
    constexpr int fullChoiceTextLength = 1000;
}

ChoiceParameter::ChoiceParameter (const juce::Identifier& identifierToUse, const juce::String& nameToUse,
                                  const juce::String& captionToUse, const juce::String& labelToUse,
                                  const juce::StringArray& choicesToUse, int defaultIndex,
                                  ChangeCallback callback, int versionHint)
    : Parameter (
          identifierToUse, nameToUse, captionToUse, labelToUse,
          juce::NormalisableRange<float> (0.0f, static_cast<float> (choicesToUse.size() - 1), 1.0f, 1.0f),
          static_cast<float> (defaultIndex), {}, {}, std::move (callback), versionHint),
      choices (choicesToUse)
{
    setTextFunction ([] (const Parameter& parameter, float normalised)
                     { return parameter.getText (normalised, fullChoiceTextLength); });
}

juce::String ChoiceParameter::getText (float normalisedValue, int maximumStringLength) const
{
    if (maximumStringLength <= 1)
        return {};
    // With three choices the range is 0 … 2; normalised 0.75 maps to 1.5, which rounds to 2, the
    // third choice. An index of -1 or one past the list gives empty text.
    const auto index = choiceIndexFromNormalised (getNormalisableRange(), normalisedValue);
    const auto text = juce::isPositiveAndBelow (index, choices.size()) ? choices[index] : juce::String();
    return text.substring (0, maximumStringLength - 1);
}

float ChoiceParameter::getValueForText (const juce::String& text) const
{
    // The match ignores case; text that names no choice gives -1, which converts below 0 and is
    // clamped to 0, the first choice.
    const auto index = choices.indexOf (text, false);
    return juce::jlimit (0.0f, 1.0f, getNormalisableRange().convertTo0to1 (static_cast<float> (index)));
}
} // namespace exl
