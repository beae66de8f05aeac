/*
 * Implements the emphasis tree and the static helpers for modulation amounts. An amount lives in a
 * normalised host parameter where 0.5 means none. getAmount and setAmount convert between that and
 * -1 to 1, and assign and remove build on them once findAmount has checked that the parameter's
 * model node offers the amount. Controllers write one bool property per modulator into the shared
 * tree. MouseListeners drive a Controller on enter and exit, and each State listens to the same
 * tree and mirrors the flags into its arrays before calling onChange.
 */
#include "ModulationsModel.h"

#include "editor/IComponentData.h"
#include "models/ParameterModel.h"

#include <algorithm>
#include <cmath>

namespace cvl
{
const juce::Identifier ModulationsModel::Type{ "ModulationsModel" };

namespace
{
    // Amounts come back from the host through a float; anything this close to zero is no assignment.
    constexpr float zeroTolerance = 1.0e-4f;

    // The property is the modulator's own name string, so mono and poly flags can share one tree
    // and State can sort them by asking each enumeration to parse the name.
    template <typename Modulators, typename Id>
    juce::Identifier propertyFor (Id id)
    {
        return juce::Identifier (Modulators::nameString (id));
    }
} // namespace

ModulationsModel::ModulationsModel()
{
    tree.addListener (this);
    // Only the mono flags are created here; a poly flag first appears when a Controller sets it.
    for (const auto& [id, name] : MonoModulators::IdNameArray)
        tree.setProperty (propertyFor<MonoModulators> (id), false, nullptr);
}

ModulationsModel::~ModulationsModel() { tree.removeListener (this); }

juce::RangedAudioParameter* ModulationsModel::findAmount (IComponentData& data, const ParameterId& parameter,
                                                          const juce::String& modulator)
{
    // Any empty part means no amount can be named, so the parameter model is never consulted.
    if (parameter.name.isEmpty() || parameter.modClass.isEmpty() || modulator.isEmpty())
        return nullptr;
    // The parameter's node lists the amounts it offers; an amount that exists but is not offered
    // (an LFO on its own frequency) is not assignable.
    const juce::Identifier base = ParameterId{ parameter.name, parameter.modClass, {} }.toIdentifier();
    const auto amount = ParameterId{ parameter.name, parameter.modClass, modulator }.toIdentifier();
    const auto offered =
        ParameterModel (data.getParameterModel().getChildWithName (base)).getModulatorAssignmentParameters();
    // A linear search of the offered list; an amount not listed is refused even if getParameter
    // would find it.
    if (std::find (offered.begin(), offered.end(), amount) == offered.end())
        return nullptr;
    return data.getParameter (amount);
}

float ModulationsModel::getAmount (const juce::RangedAudioParameter& amount)
{
    // Maps 0 to 1 onto -1 to 1: 0.5 gives 0, 0.75 gives 0.5, 0 gives -1.
    return 2.0f * amount.getValue() - 1.0f;
}

void ModulationsModel::setAmount (juce::RangedAudioParameter& amount, float value)
{
    // The inverse of getAmount: 0.25 gives 0.625, and 2.0 is clamped to 1 and gives 1.0.
    const auto normalised = (std::clamp (value, -1.0f, 1.0f) + 1.0f) / 2.0f;
    amount.beginChangeGesture();
    amount.setValueNotifyingHost (normalised);
    amount.endChangeGesture();
}

juce::RangedAudioParameter* ModulationsModel::assign (IComponentData& data, const ParameterId& parameter,
                                                      const juce::String& modulator)
{
    auto* amount = findAmount (data, parameter, modulator);
    // Only a near-zero amount is raised. A stored 0.50002 gives 0.00004, below the tolerance, so
    // it becomes 0.25 (normalised 0.625), while an existing -0.6 is left alone.
    if (amount != nullptr && std::abs (getAmount (*amount)) < zeroTolerance)
        setAmount (*amount, startingAmount);
    return amount;
}

// Zero is stored as normalised 0.5 and goes through the same single gesture as any other edit.
void ModulationsModel::remove (juce::RangedAudioParameter& amount) { setAmount (amount, 0.0f); }

void ModulationsModel::Controller::setEmphasized (MonoModulatorId id, bool emphasized)
{
    // No undo manager is passed, so emphasis changes never enter the edit history.
    tree.setProperty (propertyFor<MonoModulators> (id), emphasized, nullptr);
}

void ModulationsModel::Controller::setEmphasized (PolyModulatorId id, bool emphasized)
{
    tree.setProperty (propertyFor<PolyModulators> (id), emphasized, nullptr);
}

ModulationsModel::MouseListener::MouseListener (IComponentData& data, PolyModulatorId id)
    : controller (data.getModulationsModel())
{
    const auto index = PolyModulators::index (id);
    // An out-of-range index flags the first poly modulator instead of writing past the array.
    poly[index < PolyModulators::Count ? index : 0] = true;
}

ModulationsModel::MouseListener::MouseListener (IComponentData& data, const juce::Identifier& parameterId,
                                                bool useSecondPart)
    : controller (data.getModulationsModel())
{
    const auto parts = ParameterId::fromString (parameterId.toString());
    // The identifier is split into parts, and the chosen part is matched against every mono and
    // poly name. A part naming no modulator leaves all flags false.
    const auto& part = useSecondPart ? parts.modClass : parts.modulator;
    for (const auto& [id, name] : MonoModulators::IdNameArray)
        mono[MonoModulators::index (id)] = part == MonoModulators::nameString (id);
    for (const auto& [id, name] : PolyModulators::IdNameArray)
        poly[PolyModulators::index (id)] = part == PolyModulators::nameString (id);
}

ModulationsModel::MouseListener::MouseListener (IComponentData& data)
    : controller (data.getModulationsModel())
{
}

void ModulationsModel::MouseListener::mouseEnter (const juce::MouseEvent&) { emphasise (true); }

void ModulationsModel::MouseListener::mouseExit (const juce::MouseEvent&) { emphasise (false); }

void ModulationsModel::MouseListener::emphasise (bool emphasized)
{
    // Only flagged modulators are written; flags this listener does not stand for are left as they
    // are.
    for (const auto& [id, name] : MonoModulators::IdNameArray)
        if (mono[MonoModulators::index (id)])
            controller.setEmphasized (id, emphasized);
    for (const auto& [id, name] : PolyModulators::IdNameArray)
        if (poly[PolyModulators::index (id)])
            controller.setEmphasized (id, emphasized);
}

ModulationsModel::State::State (juce::ValueTree modulations) : tree (std::move (modulations))
{
    tree.addListener (this);
}

ModulationsModel::State::~State() { tree.removeListener (this); }

void ModulationsModel::State::valueTreePropertyChanged (juce::ValueTree& changed,
                                                        const juce::Identifier& property)
{
    // Changes in child trees are ignored. While onChange is empty the arrays are not updated
    // either, so they can lag behind the tree until a callback is set.
    if (changed != tree || ! onChange)
        return;
    const auto name = property.toString().toStdString();
    // Mono names are tried first and poly names second; a property that neither enumeration parses
    // is ignored.
    if (const auto monoId = MonoModulators::fromName (name))
    {
        mono[MonoModulators::index (*monoId)] = static_cast<bool> (changed[property]);
        onChange();
    }
    else if (const auto polyId = PolyModulators::fromName (name))
    {
        poly[PolyModulators::index (*polyId)] = static_cast<bool> (changed[property]);
        onChange();
    }
}
} // namespace cvl
