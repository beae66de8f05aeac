#pragma once

#include "models/ModulationPreview.h"

#include <exl_events/exl_events.h>

namespace cvl
{
// The modulator values an editor shows: what the audio thread publishes while it keeps publishing, and
// otherwise (no audio for a while: a stand-alone app without a device, a host with its transport
// stopped) what the preview computes from the current parameters, recomputed at a modest rate.
// Message thread; the editor's polling models read through it.
class ShownModulatorValues : public IMonoModulatorValuesAccess, public IPolyModulatorValuesAccess
{
public:
    // Published values older than this no longer count as live.
    static constexpr double staleAfterMs = 200.0;
    // The preview is recomputed at most this often (20 Hz).
    static constexpr double previewIntervalMs = 50.0;

    using PublishCount = std::function<std::uint32_t()>;
    // `count` rises with every publication.
    ShownModulatorValues (IMonoModulatorValuesAccess& publishedMono,
                          IPolyModulatorValuesAccess& publishedPoly, PublishCount count,
                          const ModulationPreview::ParameterLookup& lookup,
                          exl::Clock& clock = exl::Clock::getDefault());

    void fillMonoModulationValueTable (MonoModulators::ValueTable& out) override;
    void fillTransformedPolyModulationValueTable (PolyModulators::ValueTable& out,
                                                  PolyModulatorId id) override;
    void fillInitialPolyModulationValueTable (PolyModulators::ValueTable& out, PolyModulatorId id) override;

    // Whether the values now come from the preview.
    [[nodiscard]] bool isPreviewing();

private:
    IMonoModulatorValuesAccess& publishedMono;
    IPolyModulatorValuesAccess& publishedPoly;
    PublishCount publishCount;
    exl::Clock& clock;
    ModulationPreview preview;
    std::uint32_t lastCount = 0;
    double lastPublicationMs = 0.0;
    bool everPublished = false;
    double lastPreviewMs = 0.0;
    bool previewComputed = false;

    JUCE_DECLARE_NON_COPYABLE (ShownModulatorValues)
};
} // namespace cvl
