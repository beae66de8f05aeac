#pragma once

#include "ParameterRegistry.h"

#include <string_view>

namespace exl
{
// The persistent state: one "param" element per registered parameter under a "state" root, each
// carrying the identifier and the normalised value.
class StateDocument
{
public:
    static const juce::Identifier RootTag;
    static const juce::Identifier ParamTag;
    static const juce::Identifier IdAttribute;
    static const juce::Identifier UidAttribute;
    static const juce::Identifier ValueAttribute;
    static const juce::Identifier PresetAttribute;

    // The document text for every parameter of the registry, in registry order, CR LF line ends. A
    // preset name is kept in the root's "preset" attribute, which readers that do not know it ignore.
    [[nodiscard]] static juce::String write (const ParameterRegistry& registry,
                                             const juce::String& presetName = {});

    // Applies every "param" element that names a registered parameter and carries a value that is a
    // finite float, clamped to 0 ... 1; anything else is skipped. A document the parser refuses (not
    // XML, too large, too deep, with a DTD, not UTF-8) changes nothing. Returns the document's preset
    // name, empty when it has none or was refused.
    static juce::String read (std::string_view utf8, const ParameterRegistry& registry);
    static juce::String read (const juce::String& text, const ParameterRegistry& registry);

    // Bytes as hosts pass them: a negative size runs to the first zero byte, and so does the text.
    // Never looks further than one byte past the parser's size limit.
    [[nodiscard]] static std::string_view bytesOf (const void* data, int sizeInBytes);

    // Six significant digits, as a standard stream writes a double.
    [[nodiscard]] static juce::String formatValue (float value);
};
} // namespace exl
