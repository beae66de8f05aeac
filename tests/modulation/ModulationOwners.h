#pragma once

#include "modulation/ModulationEngine.h"

namespace cvl::test
{
// Every owner of modulator parameters, built on one director as the processor builds them: macros
// 1 ... 4, LFOs 1 ... 6 with their controllers, vector spaces 1 ... 3 with theirs (and so their
// transforms).
struct ModulationOwners
{
    ParameterDirector director;
    ModulationEngine engine{ director };

    // Every modulated value from one mono table, as a sub-block applies them.
    void applyModulators (const MonoModulators::ValueTable& mono) const noexcept
    {
        engine.applyModulators (mono);
    }
};
} // namespace cvl::test
