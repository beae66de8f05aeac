#pragma once

#include "AllpassEditor.h"
#include "BalanceEditor.h"
#include "DistortionEditor.h"
#include "FilterEditor.h"
#include "TimeFeedbackMixEditor.h"
#include "effects/EffectTypes.h"

namespace cvl
{
// The editor side of the table of effect types (effects/EffectTypes.h): the slot editor of each type,
// one line per type in enumeration order. The effect section builds a slot's editor from it.
struct SlotEditorEntry
{
    IEffectProcessor::Type type;
    std::unique_ptr<juce::Component> (*create) (IComponentData& data, int slot);
};

inline constexpr std::array<SlotEditorEntry, numEffectTypes> slotEditors{ {
    { IEffectProcessor::Type::Allpass, &AllpassEditor::Create },
    { IEffectProcessor::Type::Balance, &BalanceEditor::Create },
    { IEffectProcessor::Type::Delay, &DelayEditor::Create },
    { IEffectProcessor::Type::Diffuser, &DiffuserEditor::Create },
    { IEffectProcessor::Type::Distortion, &DistortionEditor::Create },
    { IEffectProcessor::Type::Filter, &FilterEditor::Create },
} };

namespace detail
{
    // The effect table has an entry for every type, so every type needs its editor here, in its place
    // (a missing entry is value-initialised: type None). The factory is not compared with null: with the
    // undefined behaviour sanitizer a function's address is no constant expression.
    constexpr bool everySlotEditorInItsPlace()
    {
        for (std::size_t i = 0; i < slotEditors.size(); ++i)
            if (static_cast<std::size_t> (slotEditors[i].type) != i + 1)
                return false;
        return true;
    }
} // namespace detail
static_assert (detail::everySlotEditorInItsPlace(), "one slot editor per effect type, in enumeration order");
} // namespace cvl
