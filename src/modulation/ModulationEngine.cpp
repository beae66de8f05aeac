/*
 * Runs the macros, LFOs and vector spaces once per sub-block and copies their values into atomic
 * tables for the editor. advance fills the mono table, applies it through the controllers, then
 * moves the LFOs and transforms the spaces. publish stores that table and both poly tables, then
 * raises the count, and the fill calls read single values back, each with its own load.
 */
#include "ModulationEngine.h"

namespace cvl
{
namespace
{
    using LfoIds = LfoModulatorController::ParameterIds;

    // Copies one poly row, for every voice, from the published atomics. An id past the table falls
    // back to row 0, so the read stays within the table.
    void copyPolyRow (const PolyModulators::AtomicValueTable& from, PolyModulators::ValueTable& to,
                      PolyModulatorId id) noexcept
    {
        auto row = PolyModulators::index (id);
        if (row >= PolyModulators::Count)
            row = 0;
        for (std::size_t voice = 0; voice < maxVoices; ++voice)
            to[row][voice] = from[row][voice].load (std::memory_order_relaxed);
    }
} // namespace

// The parameters are declared in this order: macros, LFOs, vector spaces.
ModulationEngine::ModulationEngine (ParameterDirector& director)
    : macros{ {
          { director, 1 },
          { director, 2 },
          { director, 3 },
          { director, 4 },
      } },
      lfoControllers{ {
          { director, LfoIds (1), lfos[0] },
          { director, LfoIds (2), lfos[1] },
          { director, LfoIds (3), lfos[2] },
          { director, LfoIds (4), lfos[3] },
          { director, LfoIds (5), lfos[4] },
          { director, LfoIds (6), lfos[5] },
      } },
      vectorSpaceControllers{ {
          { director, 1, vectorSpaces[0] },
          { director, 2, vectorSpaces[1] },
          { director, 3, vectorSpaces[2] },
      } }
{
}

void ModulationEngine::prepare (double sampleRate) noexcept
{
    for (auto& lfo : lfos)
        lfo.setSampleRate (sampleRate);
}

void ModulationEngine::setVoiceCount (int voices) noexcept
{
    // Each space first takes the new count and then has its initial shape generated again, so the
    // shape is built for that count.
    for (std::size_t k = 0; k < vectorSpaces.size(); ++k)
    {
        vectorSpaces[k].voiceCount = static_cast<std::size_t> (voices);
        vectorSpaceControllers[k].generateAndSetInitialShape();
    }
}

void ModulationEngine::advance (int numSamples, double startBeat) noexcept
{
    // Macros fill the first four slots and LFOs the next six, so with four macros LFO 1 lands at
    // index 4.
    for (std::size_t m = 0; m < macros.size(); ++m)
        monoValues[m] = macros[m].getValue();
    for (std::size_t l = 0; l < lfos.size(); ++l)
        monoValues[macros.size() + l] = lfos[l].getValue();

    // The LFO values read above are those from before this sub-block's advance. Applying them
    // before advancing lets the new rates and scales govern this sub-block's motion.
    applyModulators (monoValues);
    for (auto& lfo : lfos)
        lfo.advance (numSamples, startBeat);
    for (auto& space : vectorSpaces)
        space.performTransformation();
}

void ModulationEngine::applyModulators (const MonoModulators::ValueTable& mono) const noexcept
{
    for (const auto& controller : lfoControllers)
        controller.applyModulators (mono);
    for (const auto& controller : vectorSpaceControllers)
        controller.applyModulators (mono);
}

// Each value is read on its own, for display, and the tables were never read as one consistent set:
// relaxed stores suffice, where the default order would put a full barrier after every one of the 202.
void ModulationEngine::publish() noexcept
{
    for (std::size_t i = 0; i < monoValues.size(); ++i)
        publishedMonoValues[i].store (monoValues[i], std::memory_order_relaxed);

    const auto publishSpaces = [this] (PolyModulators::AtomicValueTable& table, auto spaceOf) noexcept
    {
        for (std::size_t k = 0; k < vectorSpaces.size(); ++k)
        {
            const VectorSpace& space = spaceOf (vectorSpaces[k]);
            // Each space takes two rows, x at 2k and y at 2k + 1. Space 2 (k = 1) fills rows 2 and
            // 3.
            for (std::size_t voice = 0; voice < maxVoices; ++voice)
                table[2 * k][voice].store (space.x[voice], std::memory_order_relaxed);
            for (std::size_t voice = 0; voice < maxVoices; ++voice)
                table[2 * k + 1][voice].store (space.y[voice], std::memory_order_relaxed);
        }
    };
    // One loop serves both tables; the lambda only picks which of the processor's two spaces is
    // read.
    publishSpaces (publishedTransformedPolyValues,
                   [] (const VectorSpaceProcessor& p) -> const VectorSpace& { return p.transformed; });
    publishSpaces (publishedInitialPolyValues,
                   [] (const VectorSpaceProcessor& p) -> const VectorSpace& { return p.initial; });
    // Raised once per publication, not once per value. Being unsigned, it wraps to 0 past its
    // maximum.
    publishCount.fetch_add (1, std::memory_order_relaxed);
}

void ModulationEngine::fillMonoModulationValueTable (MonoModulators::ValueTable& out)
{
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = publishedMonoValues[i].load (std::memory_order_relaxed);
}

void ModulationEngine::fillTransformedPolyModulationValueTable (PolyModulators::ValueTable& out,
                                                                PolyModulatorId id)
{
    copyPolyRow (publishedTransformedPolyValues, out, id);
}

void ModulationEngine::fillInitialPolyModulationValueTable (PolyModulators::ValueTable& out,
                                                            PolyModulatorId id)
{
    copyPolyRow (publishedInitialPolyValues, out, id);
}
} // namespace cvl
