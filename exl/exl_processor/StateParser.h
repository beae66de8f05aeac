#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace exl
{
// Reads the "param" children of a state document's root with expat, within limits that keep a hostile
// document (from a host's project or a preset file) from costing more than a moment: a size limit far
// above a real state, a nesting limit, no DTD (and so no entity expansion) and valid UTF-8 only. A
// document that breaks any rule, or is not well-formed, is refused as a whole. Text after the root
// element is ignored, as it always was.
class StateParser
{
public:
    // A full state is about 39 KB.
    static constexpr size_t maxDocumentBytes = 1 << 20;
    // A state is two levels deep; anything far deeper is not a state.
    static constexpr int maxDepth = 64;

    struct Param
    {
        juce::String identifier; // "uid" when present, otherwise "id"; empty when neither is there
        std::optional<juce::String> value;
    };

    struct Document
    {
        std::vector<Param> params;
        // The root's optional "preset" attribute: the preset the state is unchanged from; empty without it.
        juce::String presetName;
    };

    // Empty when the document is refused.
    [[nodiscard]] static std::optional<Document> parseDocument (std::string_view utf8);
    [[nodiscard]] static std::optional<std::vector<Param>> parse (std::string_view utf8);
};
} // namespace exl
