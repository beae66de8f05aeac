#include "EffectTypes.h"

#include "effects/AllpassProcessor.h"
#include "effects/BalanceProcessor.h"
#include "effects/DelayProcessor.h"
#include "effects/DiffuserProcessor.h"
#include "effects/DistortionProcessor.h"
#include "effects/EffectBank.h"
#include "effects/FilterProcessor.h"

namespace cvl
{
namespace
{
    using Type = IEffectProcessor::Type;

    // One line per type, in enumeration order.
    constexpr std::array<EffectTypeEntry, numEffectTypes> table{ {
        { Type::Allpass, "Allpass", "AP", &makeEffectBank<AllpassProcessor, AllpassProcessor::Parameters> },
        { Type::Balance, "Balance", "Bal", &makeEffectBank<BalanceProcessor, BalanceProcessor::Parameters> },
        { Type::Delay, "Delay", "Dly", &makeEffectBank<DelayProcessor, DelayProcessor::Parameters> },
        { Type::Diffuser, "Diffuser", "Dif",
          &makeEffectBank<DiffuserProcessor, DiffuserProcessor::Parameters> },
        { Type::Distortion, "Distortion", "Dist",
          &makeEffectBank<DistortionProcessor, DistortionProcessor::Parameters> },
        { Type::Filter, "Filter", "Flt", &makeEffectBank<FilterProcessor, FilterProcessor::Parameters> },
    } };

    // A missing, repeated or misplaced entry leaves an index whose type or name is wrong (a missing one
    // is value-initialised: type None). The factory is not compared with null here: with the undefined
    // behaviour sanitizer a function's address is no constant expression.
    constexpr bool everyTypeInItsPlace()
    {
        for (std::size_t i = 0; i < table.size(); ++i)
        {
            const auto& entry = table[i];
            if (static_cast<std::size_t> (entry.type) != i + 1 ||
                entry.name != ParameterHelpers::enumName (entry.type) || entry.briefName.empty())
                return false;
        }
        return true;
    }
    static_assert (everyTypeInItsPlace(), "one entry per effect type, in enumeration order");
} // namespace

std::span<const EffectTypeEntry, numEffectTypes> effectTypes() noexcept { return table; }

const EffectTypeEntry* findEffectType (IEffectProcessor::Type type) noexcept
{
    const auto index = static_cast<std::size_t> (type);
    return index >= 1 && index <= table.size() ? &table[index - 1] : nullptr;
}

juce::StringArray effectTypeChoices()
{
    juce::StringArray choices{ ParameterHelpers::spacedEnumeratorName (
        ParameterHelpers::enumName (Type::None)) };
    for (const auto& entry : table)
        choices.add (ParameterHelpers::spacedEnumeratorName (entry.name));
    return choices;
}

IEffectProcessor::Type effectTypeFromIndex (int index) noexcept
{
    return index >= 1 && static_cast<std::size_t> (index) <= table.size()
               ? table[static_cast<std::size_t> (index - 1)].type
               : Type::None;
}
} // namespace cvl
