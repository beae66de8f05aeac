#pragma once

#include "effects/EffectTypes.h"

namespace cvl::test
{
// The normalised value of a slot-type choice, as hosts, the state and the editor hold it; it moves
// whenever a type joins the table, so tests ask here instead of writing 5/6 for the distortion.
[[nodiscard]] inline float slotTypeValue (IEffectProcessor::Type type) noexcept
{
    return static_cast<float> (type) / static_cast<float> (numSlotTypeChoices - 1);
}

[[nodiscard]] inline float slotTypeValue (int index) noexcept
{
    return static_cast<float> (index) / static_cast<float> (numSlotTypeChoices - 1);
}

// Every effect type's name ("Allpass" ... ), in type order.
[[nodiscard]] inline std::vector<std::string> effectTypeNames()
{
    std::vector<std::string> names;
    for (const auto& entry : effectTypes())
        names.emplace_back (entry.name);
    return names;
}
} // namespace cvl::test
