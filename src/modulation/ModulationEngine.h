#pragma once

#include "modulation/LfoModulator.h"
#include "modulation/LfoModulatorController.h"
#include "modulation/MacroModulator.h"
#include "modulation/Modulators.h"
#include "modulation/VectorSpaceController.h"
#include "modulation/VectorSpaceProcessor.h"
#include "parameters/ParameterDirector.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace cvl
{
// The modulation side of the processor: the four macros and six LFOs, the three vector spaces they
// move, and the publication of their values for the editor. Declares its parameters on construction.
// Threads: constructed on the message thread; prepare, setVoiceCount, advance and publish on the audio
// thread; the fill calls and getPublishCount on any thread (the published values are atomics).
class ModulationEngine final : public IMonoModulatorValuesAccess, public IPolyModulatorValuesAccess
{
public:
    static constexpr std::size_t macroCount = 4;
    static constexpr std::size_t lfoCount = 6;

    explicit ModulationEngine (ParameterDirector& director);

    // Audio thread.
    void prepare (double sampleRate) noexcept;
    // Audio thread, from the VoiceCount change callback: every space takes the count and its initial
    // shape anew.
    void setVoiceCount (int voices) noexcept;
    // Audio thread: the mono values this sub-block uses come from the phases the previous one left;
    // they move the LFOs and the vector spaces, and the LFOs then advance past this sub-block.
    void advance (int numSamples, double startBeat) noexcept;
    // Audio thread: moves every modulated value (the LFOs' rates and scales, the transforms' positions) by
    // the given macro and LFO values.
    void applyModulators (const MonoModulators::ValueTable& mono) const noexcept;
    // Audio thread: the latest values for the editor; raises the publish count.
    void publish() noexcept;

    // Audio thread: the three vector spaces the per-voice parameter computations read.
    [[nodiscard]] const VectorSpaceProcessors& getVectorSpaces() const noexcept { return vectorSpaces; }
    [[nodiscard]] const LfoModulator& getLfo (std::size_t index) const noexcept { return lfos[index]; }

    // Rises (wrapping) with every publication; an editor tells live values by it.
    [[nodiscard]] std::uint32_t getPublishCount() const noexcept
    {
        return publishCount.load (std::memory_order_relaxed);
    }
    void fillMonoModulationValueTable (MonoModulators::ValueTable& out) override;
    void fillTransformedPolyModulationValueTable (PolyModulators::ValueTable& out,
                                                  PolyModulatorId id) override;
    void fillInitialPolyModulationValueTable (PolyModulators::ValueTable& out, PolyModulatorId id) override;

private:
    std::array<MacroModulator, macroCount> macros;
    std::array<LfoModulator, lfoCount> lfos{};
    std::array<LfoModulatorController, lfoCount> lfoControllers;
    VectorSpaceProcessors vectorSpaces{};
    std::array<VectorSpaceController, 3> vectorSpaceControllers;

    MonoModulators::ValueTable monoValues{};
    MonoModulators::AtomicValueTable publishedMonoValues{};
    PolyModulators::AtomicValueTable publishedInitialPolyValues{};
    PolyModulators::AtomicValueTable publishedTransformedPolyValues{};
    std::atomic<std::uint32_t> publishCount{ 0 };

    JUCE_DECLARE_NON_COPYABLE (ModulationEngine)
};
} // namespace cvl
