#pragma once

#include "effects/VoiceBuffers.h"
#include "effects/VoiceDelayLines.h"
#include "effects/VoiceLineKernel.h"

#include <array>

namespace cvl
{
// columns[k][j]: row j, column k of the network's normalised mixing matrix (zero beyond the voices).
using NetworkColumns = std::array<std::array<float, maxVoices>, maxVoices>;

// The diffuser's feedback delay network over one sub-block: each voice writes its input plus feedback
// times (its input plus its matrix row times every voice's delayed sample, summed in column order) and
// outputs its input mixed with its delayed sample. The voices run side by side as vector lanes while
// delays move, and each voice a vector of samples at a time once none does. `peaks` takes the largest
// magnitude each voice wrote. Audio thread.
void runDiffuserNetwork (VoiceDelayLines& lines, LineLanes& lanes, const NetworkColumns& columns,
                         VoiceBuffers& voices, lineKernel::WrittenPeaks& peaks) noexcept;
} // namespace cvl
