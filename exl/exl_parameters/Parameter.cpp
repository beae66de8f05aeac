/*
 * A parameter keeps its normalised value in one atomic float. setValue stores it and raises the
 * registry's bit, and dispatchChange compares the value with the last one dispatched and hands the
 * callback the value in the parameter's own range. Text and parsing go through optional functions,
 * with a one-decimal number and a float parse as fallbacks. Names shown to hosts are picked by
 * length from the host names, else the construction name.
 */
namespace exl
{
// The default is given in range units, converted to normalised and clamped, and the value starts
// there.
Parameter::Parameter (const juce::Identifier& identifierToUse, const juce::String& nameToUse,
                      const juce::String& captionToUse, const juce::String& labelToUse,
                      const juce::NormalisableRange<float>& rangeToUse, float defaultInRangeUnits,
                      TextFunction textFunctionToUse, ParseFunction parseFunctionToUse,
                      ChangeCallback changeCallbackToUse, int versionHint)
    : juce::RangedAudioParameter (juce::ParameterID{ identifierToUse.toString(), versionHint }, nameToUse,
                                  juce::AudioProcessorParameterWithIDAttributes().withLabel (labelToUse)),
      identifier (identifierToUse), caption (captionToUse), range (rangeToUse),
      defaultValue (juce::jlimit (0.0f, 1.0f, rangeToUse.convertTo0to1 (defaultInRangeUnits))),
      value (defaultValue), textFunction (std::move (textFunctionToUse)),
      parseFunction (std::move (parseFunctionToUse)), changeCallback (std::move (changeCallbackToUse))
{
}

float Parameter::getValue() const { return value.load (std::memory_order_relaxed); }

// The flag is raised after the value is stored and with release order, so a dispatch that takes the
// flag reads this value or a later one.
void Parameter::setValue (float newValue)
{
    value.store (newValue, std::memory_order_relaxed);
    if (changeFlag.word != nullptr)
        changeFlag.word->fetch_or (changeFlag.bit, std::memory_order_release);
}

float Parameter::getDefaultValue() const { return defaultValue; }

juce::String Parameter::getName (int maximumStringLength) const
{
    // With host name "Cutoff Frequency" (16 characters) and a limit of 20 the full name is
    // returned; with a limit of 8 the brief name is returned, cut to 8.
    if (hostName.isEmpty() || hostName.length() <= maximumStringLength)
        return (hostName.isEmpty() ? name : hostName).substring (0, maximumStringLength);
    return briefHostName.substring (0, maximumStringLength);
}

void Parameter::setHostNames (const juce::String& fullName, const juce::String& briefName)
{
    hostName = fullName;
    // An empty brief name falls back to the full one, which the host-name branch of getName then
    // cuts to fit.
    briefHostName = briefName.isEmpty() ? fullName : briefName;
}

juce::String Parameter::getText (float normalisedValue, int) const
{
    if (textFunction)
        return textFunction (*this, normalisedValue);
    // The maximum length is ignored here; without a text function 0.5 shows as "0.5".
    return juce::String (normalisedValue, 1);
}

float Parameter::getValueForText (const juce::String& text) const
{
    if (parseFunction)
        return parseFunction (*this, text);
    // Non-numeric text parses as 0.
    return text.getFloatValue();
}

const juce::NormalisableRange<float>& Parameter::getNormalisableRange() const { return range; }

void Parameter::dispatchChange() noexcept
{
    const auto current = getValue();
    // A host may write anything; a value that is not a number never reaches the audio objects.
    if (current == lastDispatchedValue || ! std::isfinite (current))
        return;
    // The unclamped value is remembered: a host write of 1.2 dispatches the range end, and a later
    // 1.0 dispatches the same end value again because 1.0 differs from 1.2.
    lastDispatchedValue = current;
    if (changeCallback)
        changeCallback (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, current)));
}
} // namespace exl
