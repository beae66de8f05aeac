#pragma once

#include "modulation/MacroModulator.h"
#include "modulation/Modulators.h"
#include "modulation/VectorSpaceController.h"

#include <functional>

namespace cvl
{
// The voice positions and mono modulator values that the current parameter values give, computed on the
// message thread by the audio side's own macros, vector-space controllers and transforms, for an editor
// whose processor runs no audio. Without audio there is no time, so the LFOs rest at 0.
// Message thread only; it owns private copies of every object it runs.
class ModulationPreview : public IMonoModulatorValuesAccess, public IPolyModulatorValuesAccess
{
public:
    using ParameterLookup = std::function<juce::RangedAudioParameter*(const juce::Identifier&)>;

    // `lookup` finds the processor's parameter for an identifier (null when there is none).
    explicit ModulationPreview (const ParameterLookup& lookup);
    ~ModulationPreview() override;

    // Takes the parameters' current values (the changed ones reach their objects through the same change
    // callbacks the audio thread runs) and recomputes the positions.
    void update();

    void fillMonoModulationValueTable (MonoModulators::ValueTable& out) override;
    void fillTransformedPolyModulationValueTable (PolyModulators::ValueTable& out,
                                                  PolyModulatorId id) override;
    void fillInitialPolyModulationValueTable (PolyModulators::ValueTable& out, PolyModulatorId id) override;

private:
    struct Binding
    {
        std::unique_ptr<exl::Parameter> own;
        juce::RangedAudioParameter* source = nullptr;
    };

    void declareVoiceCount();
    void fillRow (const VectorSpace& (*spaceOf) (const VectorSpaceProcessor&),
                  PolyModulators::ValueTable& out, PolyModulatorId id) const;

    ParameterDirector director;
    std::array<MacroModulator, 4> macros;
    VectorSpaceProcessors spaces{};
    std::array<VectorSpaceController, 3> controllers;
    std::vector<Binding> bindings;
    MonoModulators::ValueTable mono{};

    JUCE_DECLARE_NON_COPYABLE (ModulationPreview)
};
} // namespace cvl
