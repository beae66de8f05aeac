#pragma once

#include <stdexcept>
#include <string>

namespace cvl::lv2
{
// What the corrected description says about the plug-in as a whole.
struct DescriptionFacts
{
    // A class of the LV2 vocabulary, in the description's "lv2:" prefix: "lv2:ModulatorPlugin".
    std::string pluginClass;
    // "major.minor.micro"; LV2 carries the minor and micro numbers (the major one is in the URI).
    std::string version;
};

struct DescriptionError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Corrects the dsp.ttl that JUCE 7.0.5's LV2 helper writes:
// - each enumeration parameter's scale points get values in the units of its range (JUCE writes them
//   normalised, 0 to 1, while the range, the default and the values exchanged with the host are plain,
//   so a host labels the wrong choices);
// - the plug-in gets its class and its minor and micro version numbers.
// The text is otherwise left byte for byte. A second run gives the same text. Throws DescriptionError
// when the text is not laid out as that generator writes it, so that a changed generator stops the build
// instead of shipping a wrong description.
[[nodiscard]] std::string correctDspTtl (const std::string& ttl, const DescriptionFacts& facts);
} // namespace cvl::lv2
