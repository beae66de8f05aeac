/*
 * Chooses, on every fill call, between the tables the audio thread publishes and the locally
 * computed preview. isPreviewing picks the source from the publish count and the clock, and
 * refreshes the preview when it is due before the fill copies from it.
 */
#include "ShownModulatorValues.h"

namespace cvl
{
ShownModulatorValues::ShownModulatorValues (IMonoModulatorValuesAccess& mono,
                                            IPolyModulatorValuesAccess& poly, PublishCount count,
                                            const ModulationPreview::ParameterLookup& lookup,
                                            exl::Clock& clockToUse)
    : publishedMono (mono), publishedPoly (poly), publishCount (std::move (count)), clock (clockToUse),
      preview (lookup)
{
    // Counting from the value at construction, publications made before this object existed do not
    // mark the audio as live.
    lastCount = publishCount();
}

bool ShownModulatorValues::isPreviewing()
{
    const auto now = clock.getMilliseconds();
    // Any change counts, not only a rise, so a count that has wrapped still marks a publication.
    if (const auto count = publishCount(); count != lastCount)
    {
        lastCount = count;
        lastPublicationMs = now;
        everPublished = true;
    }
    // Until the first publication the preview is always used. With a publication at 1000 ms, a
    // call at 1150 ms shows the published values; from 1200 ms on, the preview.
    if (everPublished && now - lastPublicationMs < staleAfterMs)
        return false;

    if (! previewComputed || now - lastPreviewMs >= previewIntervalMs)
    {
        preview.update();
        lastPreviewMs = now;
        previewComputed = true;
    }
    return true;
}

void ShownModulatorValues::fillMonoModulationValueTable (MonoModulators::ValueTable& out)
{
    if (isPreviewing())
        preview.fillMonoModulationValueTable (out);
    else
        publishedMono.fillMonoModulationValueTable (out);
}

void ShownModulatorValues::fillTransformedPolyModulationValueTable (PolyModulators::ValueTable& out,
                                                                    PolyModulatorId id)
{
    if (isPreviewing())
        preview.fillTransformedPolyModulationValueTable (out, id);
    else
        publishedPoly.fillTransformedPolyModulationValueTable (out, id);
}

void ShownModulatorValues::fillInitialPolyModulationValueTable (PolyModulators::ValueTable& out,
                                                                PolyModulatorId id)
{
    if (isPreviewing())
        preview.fillInitialPolyModulationValueTable (out, id);
    else
        publishedPoly.fillInitialPolyModulationValueTable (out, id);
}
} // namespace cvl
