/*
 * Mirrors the processor's modulation for display. The constructor declares the voice count on the
 * director, creates the preview's own copies of the director's parameters, and pairs each copy
 * with the processor's parameter of the same identifier. update copies those values across, reads
 * the macros into the mono table, and lets each controller apply them before its space transforms.
 * The fill methods then read from the resulting state.
 */
#include "ModulationPreview.h"

#include "processor/PluginProcessor.h"

namespace cvl
{
namespace
{
    // Collects the preview's own parameters, built as the processor builds its own.
    class Collector : public exl::IParameterCreationHandler
    {
    public:
        // Holds a reference to the vector it fills, so that vector must outlive the collector.
        explicit Collector (std::vector<std::unique_ptr<exl::Parameter>>& target) : created (target) {}

        void createParameter (const exl::FloatParameterOptions& o) override { add (o); }
        void createParameter (const exl::IntParameterOptions& o) override { add (o); }
        void createParameter (const exl::BoolParameterOptions& o) override { add (o); }
        void createParameter (const exl::ChoiceParameterOptions& o) override { add (o); }

    private:
        template <typename Options>
        void add (const Options& options)
        {
            created.push_back (exl::ParameterFactory::create (options));
        }

        std::vector<std::unique_ptr<exl::Parameter>>& created;
    };
} // namespace

ModulationPreview::ModulationPreview (const ParameterLookup& lookup)
    : macros{ {
          { director, 1 },
          { director, 2 },
          { director, 3 },
          { director, 4 },
      } },
      controllers{ {
          { director, 1, spaces[0] },
          { director, 2, spaces[1] },
          { director, 3, spaces[2] },
      } }
{
    declareVoiceCount();
    std::vector<std::unique_ptr<exl::Parameter>> created;
    Collector collector (created);
    director.external.createParameters (collector);
    director.internal.createParameters (collector);
    bindings.reserve (created.size());
    for (auto& parameter : created)
    {
        // lookup may return null for an identifier the processor lacks. update then leaves that
        // copy's value unchanged but still dispatches its change.
        auto* source = lookup (parameter->getIdentifier());
        bindings.push_back ({ std::move (parameter), source });
    }
}

ModulationPreview::~ModulationPreview() = default;

// The same voice-count rule as the processor's: every space takes the count and lays out its shape again.
void ModulationPreview::declareVoiceCount()
{
    exl::IntParameterOptions options;
    options.identifier = CorvaneAudioProcessor::VoiceCountParameter;
    options.minimum = 1;
    options.maximum = static_cast<int> (maxVoices);
    options.defaultValue = CorvaneAudioProcessor::defaultVoiceCount;
    options.changeCallback = [this] (float value)
    {
        // The value is rounded and then clamped: 0.4 rounds to 0 and becomes 1, and anything above
        // maxVoices becomes maxVoices.
        const auto voices =
            std::clamp (static_cast<int> (std::round (value)), 1, static_cast<int> (maxVoices));
        for (std::size_t k = 0; k < spaces.size(); ++k)
        {
            spaces[k].voiceCount = static_cast<std::size_t> (voices);
            controllers[k].generateAndSetInitialShape();
        }
    };
    director.external.getIntOptions().push_back (std::move (options));
}

void ModulationPreview::update()
{
    for (auto& binding : bindings)
    {
        if (binding.source != nullptr)
            binding.own->setValue (binding.source->getValue());
        // Every binding dispatches its change on every update, whether it is bound or not.
        binding.own->dispatchChange();
    }
    for (std::size_t m = 0; m < macros.size(); ++m)
        mono[m] = macros[m].getValue();
    for (std::size_t k = 0; k < spaces.size(); ++k)
    {
        // Applying the modulators before the transformation lets each space transform with this
        // update's macro values.
        controllers[k].applyModulators (mono);
        spaces[k].performTransformation();
    }
}

// Copies the whole mono table that the last update computed.
void ModulationPreview::fillMonoModulationValueTable (MonoModulators::ValueTable& out) { out = mono; }

void ModulationPreview::fillRow (const VectorSpace& (*spaceOf) (const VectorSpaceProcessor&),
                                 PolyModulators::ValueTable& out, PolyModulatorId id) const
{
    auto row = PolyModulators::index (id);
    // An id past the table falls back to row 0. There are two rows per space: row 4 takes
    // spaces[2].x and row 5 takes spaces[2].y.
    if (row >= PolyModulators::Count)
        row = 0;
    const auto& space = spaceOf (spaces[row / 2]);
    // Only this row of out is written; the other rows keep what they held.
    out[row] = row % 2 == 0 ? space.x : space.y;
}

void ModulationPreview::fillTransformedPolyModulationValueTable (PolyModulators::ValueTable& out,
                                                                 PolyModulatorId id)
{
    fillRow ([] (const VectorSpaceProcessor& p) -> const VectorSpace& { return p.transformed; }, out, id);
}

void ModulationPreview::fillInitialPolyModulationValueTable (PolyModulators::ValueTable& out,
                                                             PolyModulatorId id)
{
    fillRow ([] (const VectorSpaceProcessor& p) -> const VectorSpace& { return p.initial; }, out, id);
}
} // namespace cvl
