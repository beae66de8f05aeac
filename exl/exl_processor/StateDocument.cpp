#include <cstring>
#include <sstream>

namespace exl
{
const juce::Identifier StateDocument::RootTag{ "state" };
const juce::Identifier StateDocument::ParamTag{ "param" };
const juce::Identifier StateDocument::IdAttribute{ "id" };
const juce::Identifier StateDocument::UidAttribute{ "uid" };
const juce::Identifier StateDocument::ValueAttribute{ "val" };
const juce::Identifier StateDocument::PresetAttribute{ "preset" };

juce::String StateDocument::formatValue (float value)
{
    std::ostringstream stream;
    stream << static_cast<double> (value);
    return juce::String (stream.str());
}

juce::String StateDocument::write (const ParameterRegistry& registry, const juce::String& presetName)
{
    juce::XmlElement root (RootTag);
    if (presetName.isNotEmpty())
        root.setAttribute (PresetAttribute, presetName);
    for (auto* parameter : registry.getOrderedParameters())
    {
        auto* element = root.createNewChildElement (ParamTag.toString());
        element->setAttribute (IdAttribute, parameter->getIdentifier().toString());
        element->setAttribute (ValueAttribute, formatValue (parameter->getValue()));
    }
    return root.toString();
}

juce::String StateDocument::read (std::string_view utf8, const ParameterRegistry& registry)
{
    const auto document = StateParser::parseDocument (utf8);
    if (! document.has_value())
        return {};

    for (const auto& param : document->params)
    {
        if (param.identifier.isEmpty())
            continue;

        auto* parameter = registry.find (juce::Identifier (param.identifier));
        if (parameter == nullptr)
            continue;

        // Read as the framework reads an attribute: as far as the text forms a number, 0 when absent.
        const auto value = static_cast<float> (param.value.has_value() ? param.value->getDoubleValue() : 0.0);
        // "nan", "inf" or an overflowing number would poison the engine; such a value is ignored. A finite
        // value outside the range would be shown and saved again as it is ("Mix: 500%"), so it is clamped.
        if (! std::isfinite (value))
            continue;
        const auto clamped = juce::jlimit (0.0f, 1.0f, value);

        parameter->setValue (clamped);
        parameter->sendValueChangedMessageToListeners (clamped);
    }
    return document->presetName;
}

juce::String StateDocument::read (const juce::String& text, const ParameterRegistry& registry)
{
    return read (std::string_view (text.toRawUTF8(), text.getNumBytesAsUTF8()), registry);
}

std::string_view StateDocument::bytesOf (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes == 0)
        return {};
    const auto* bytes = static_cast<const char*> (data);
    // A host's block may end in a zero byte, or run on to one; the text is what comes before it.
    const auto searched =
        sizeInBytes < 0 ? StateParser::maxDocumentBytes + 1 : static_cast<size_t> (sizeInBytes);
    const auto* zero = static_cast<const char*> (std::memchr (bytes, 0, searched));
    return { bytes, zero != nullptr ? static_cast<size_t> (zero - bytes) : searched };
}
} // namespace exl
