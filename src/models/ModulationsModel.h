#pragma once

#include "modulation/Modulators.h"
#include "parameters/ParameterId.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace cvl
{
class IComponentData;

// Which modulators the user is looking at: one bool property per modulator, named by the modulator
// ("Lfo3", "VectorSpace2X"), true while emphasised. Controls set the flags while hovered and other
// controls follow them to highlight matching modulations. Message thread.
class ModulationsModel : private juce::ValueTree::Listener
{
public:
    static const juce::Identifier Type;

    // Starts with the ten mono flags false; poly flags appear when first set.
    ModulationsModel();
    ~ModulationsModel() override;

    [[nodiscard]] juce::ValueTree getTree() const { return tree; }

    // Where a new assignment starts: far enough from zero for its curve and rail to show at once.
    static constexpr float startingAmount = 0.25f;

    // The amount parameter that lets the modulator (by its name, "Lfo1", "VectorSpace2Y") move the base
    // parameter, if the parameter offers one; null otherwise (an effect parameter and an LFO, an LFO's
    // own frequency and that LFO).
    [[nodiscard]] static juce::RangedAudioParameter*
    findAmount (IComponentData& data, const ParameterId& parameter, const juce::String& modulator);
    // An amount in -1 to 1; the parameter holds it normalised, 0.5 meaning none.
    [[nodiscard]] static float getAmount (const juce::RangedAudioParameter& amount);
    // Every change of an amount goes through here as one host gesture, so the host and the edit
    // history see one step per user edit. The amount is clamped to -1 to 1.
    static void setAmount (juce::RangedAudioParameter& amount, float value);
    // Assigns the modulator: an amount at zero starts at startingAmount, one already set stays. Returns
    // the amount, or null when the parameter cannot take that modulator.
    static juce::RangedAudioParameter* assign (IComponentData& data, const ParameterId& parameter,
                                               const juce::String& modulator);
    // Removes an assignment: its amount goes back to zero.
    static void remove (juce::RangedAudioParameter& amount);

    class Controller
    {
    public:
        explicit Controller (juce::ValueTree modulations) : tree (std::move (modulations)) {}
        void setEmphasized (MonoModulatorId id, bool emphasized);
        void setEmphasized (PolyModulatorId id, bool emphasized);

    private:
        juce::ValueTree tree;
    };

    // Emphasises its modulators while the pointer is over the component it is added to. A listener
    // destroyed while the pointer is over it leaves the emphasis as it is.
    class MouseListener : public juce::MouseListener
    {
    public:
        // An index outside the enumeration stands for the first poly modulator.
        MouseListener (IComponentData& data, PolyModulatorId id);
        // Stands for every modulator named by the identifier's second part (or, with useSecondPart false,
        // its third part).
        MouseListener (IComponentData& data, const juce::Identifier& parameterId, bool useSecondPart);
        // Stands for no modulator until the owner sets flags.
        explicit MouseListener (IComponentData& data);

        void setFlag (MonoModulatorId id, bool flag) noexcept { mono[MonoModulators::index (id)] = flag; }
        void setFlag (PolyModulatorId id, bool flag) noexcept { poly[PolyModulators::index (id)] = flag; }
        [[nodiscard]] bool getFlag (MonoModulatorId id) const noexcept
        {
            return mono[MonoModulators::index (id)];
        }
        [[nodiscard]] bool getFlag (PolyModulatorId id) const noexcept
        {
            return poly[PolyModulators::index (id)];
        }

        void mouseEnter (const juce::MouseEvent& event) override;
        void mouseExit (const juce::MouseEvent& event) override;

    private:
        void emphasise (bool emphasized);

        std::array<bool, MonoModulators::Count> mono{};
        std::array<bool, PolyModulators::Count> poly{};
        Controller controller;
    };

    // Follows the flags; calls onChange after each real change of a modulator's flag.
    class State : private juce::ValueTree::Listener
    {
    public:
        explicit State (juce::ValueTree modulations);
        ~State() override;

        std::function<void()> onChange;

        [[nodiscard]] bool isEmphasized (MonoModulatorId id) const noexcept
        {
            return mono[MonoModulators::index (id)];
        }
        [[nodiscard]] bool isEmphasized (PolyModulatorId id) const noexcept
        {
            return poly[PolyModulators::index (id)];
        }

    private:
        void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override;

        std::array<bool, MonoModulators::Count> mono{};
        std::array<bool, PolyModulators::Count> poly{};
        juce::ValueTree tree;

        JUCE_DECLARE_NON_COPYABLE (State)
    };

private:
    juce::ValueTree tree{ Type };

    JUCE_DECLARE_NON_COPYABLE (ModulationsModel)
};
} // namespace cvl
