#pragma once

#include "effects/IEffectBank.h"
#include "effects/IEffectProcessor.h"
#include "parameters/ParameterDirector.h"

#include <memory>
#include <span>
#include <string_view>

namespace cvl
{
// The table of effect types: everything the engine, the parameter list and the host names know of a
// type. The slot editors have their own table on the editor side (editor/effects/SlotEditors.h),
// indexed the same way. docs/ADDING_AN_EFFECT.md says how a type joins.
struct EffectTypeEntry
{
    IEffectProcessor::Type type;
    // The enumerator's name: the first token of the type's parameter identifiers ("DelayTime0_Effect")
    // and, spaced like every enumeration's choice, its text in the slot-type choice (" Delay").
    std::string_view name;
    // The short name hosts show before a parameter's own ("S1 Dly Time").
    std::string_view briefName;
    // The processors of every slot and channel with the parameter set of each slot; declares the
    // slots' parameters in slot order.
    std::unique_ptr<IEffectBank> (*makeBank) (ParameterDirector& director);
};

// Every enumerator but None has its entry; the table's definition fails to compile otherwise.
inline constexpr std::size_t numEffectTypes = ParameterHelpers::enumCount<IEffectProcessor::Type> - 1;
// The slot-type choice: None, then every type.
inline constexpr int numSlotTypeChoices = static_cast<int> (numEffectTypes) + 1;

// The entries in type order: entry i is type i + 1.
[[nodiscard]] std::span<const EffectTypeEntry, numEffectTypes> effectTypes() noexcept;
// The entry of a type; nullptr for None (and for any value outside the enumeration).
[[nodiscard]] const EffectTypeEntry* findEffectType (IEffectProcessor::Type type) noexcept;
// The slot-type choice texts, " None" first.
[[nodiscard]] juce::StringArray effectTypeChoices();
// The type of a slot-type choice index; None outside the choices.
[[nodiscard]] IEffectProcessor::Type effectTypeFromIndex (int index) noexcept;
} // namespace cvl
