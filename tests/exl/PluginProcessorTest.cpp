/*
 * Tests the plugin processor base through a minimal stereo subclass whose block does nothing but
 * dispatch parameter changes. External parameters become framework parameters of the processor;
 * internal ones go to one hidden processor named "Dummy" that is created for the first of them,
 * yet findParameter and dispatch cover both. Identifiers are ordered by code point, a later
 * duplicate wins the lookup, and each block fires the callbacks in that order: all once at the
 * first block, then only those written and changed. Writes from another thread and parameters
 * shared by two standalone registries are covered too.
 */
#include <exl_processor/exl_processor.h>

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

namespace
{
// Stereo input and output buses, both enabled; the rest of the audio interface is left empty.
class TestProcessor final : public exl::PluginProcessor
{
public:
    TestProcessor()
        : exl::PluginProcessor (BusesProperties()
                                    .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                    .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
    }
    const juce::String getName() const override { return "Test"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    // Dispatching is the only work a block does, so each processBlock call is exactly one dispatch
    // round.
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override { dispatchParameterChanges(); }
    using AudioProcessor::processBlock;
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
};

// The range is 0 … 1, so a callback receives the normalised value itself, and the default of 0 is
// what the first block sends.
std::unique_ptr<exl::Parameter> makeParameter (const juce::String& id, exl::ChangeCallback callback = {})
{
    return std::make_unique<exl::Parameter> (
        juce::Identifier (id), id, "", "", juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f,
        exl::TextFunction(), exl::ParseFunction(), std::move (callback), 1);
}
} // namespace

TEST (PluginProcessor, FrameworkAnswers)
{
    TestProcessor processor;
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 0);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // The processor reports no programs, and the name of program 0 is the string "null".
    EXPECT_EQ (processor.getProgramName (0), "null");
}

TEST (PluginProcessor, InternalParametersShareOneHiddenDummy)
{
    TestProcessor processor;
    processor.addExternalParameter (makeParameter ("External"));
    // The dummy processor does not exist until an internal parameter is added, and the same one is
    // reused for each later internal parameter.
    EXPECT_EQ (processor.getDummyProcessor(), nullptr);
    processor.addInternalParameter (makeParameter ("InternalA"));
    auto* dummy = processor.getDummyProcessor();
    ASSERT_NE (dummy, nullptr);
    processor.addInternalParameter (makeParameter ("InternalB"));
    EXPECT_EQ (processor.getDummyProcessor(), dummy);

    // The processor's own list holds only external parameters, while its findParameter also finds
    // internal ones.
    EXPECT_EQ (processor.getParameters().size(), 1);
    EXPECT_EQ (dummy->getParameters().size(), 2);
    EXPECT_EQ (dummy->getName(), "Dummy");
    EXPECT_NE (dummy->findParameter ("InternalA"), nullptr);
    EXPECT_NE (processor.findParameter ("InternalB"), nullptr);
    EXPECT_EQ (processor.findParameter ("Missing"), nullptr);
}

TEST (PluginProcessor, RegistryIsInCodePointOrderAndKeepsTheLaterDuplicate)
{
    TestProcessor processor;
    // Code-point order puts capitals before the underscore before lower case ('B' 66, '_' 95, 'b'
    // 98), so "AB" sorts before "A_b" and "Ab".
    for (const auto* id : { "b", "Ab", "A_b", "A", "AB", "a" })
        processor.addExternalParameter (makeParameter (id));
    auto later = makeParameter ("A");
    auto* laterPointer = later.get();
    processor.addExternalParameter (std::move (later));

    juce::StringArray ids;
    for (const auto& id : processor.getParameterIdList())
        ids.add (id.toString());
    EXPECT_EQ (ids.joinIntoString (","), "A,AB,A_b,Ab,a,b");
    EXPECT_EQ (processor.findParameter ("A"), laterPointer);
    // The second "A" appears once in the identifier list and wins the lookup, while both stay in
    // the framework list: six plus one.
    EXPECT_EQ (processor.getParameters().size(), 7); // both are framework parameters
}

TEST (PluginProcessor, DispatchVisitsInIdentifierOrderAndFiresOnceAtFirst)
{
    TestProcessor processor;
    juce::StringArray fired;
    for (const auto* id : { "Zeta", "Alpha", "Mid" })
        processor.addExternalParameter (makeParameter (id, [&fired, id] (float) { fired.add (id); }));
    processor.addInternalParameter (makeParameter ("Beta", [&fired] (float) { fired.add ("Beta"); }));

    juce::AudioBuffer<float> buffer (2, 8);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    // The internal "Beta" takes its place among the external ones by identifier, not after them.
    EXPECT_EQ (fired.joinIntoString (","), "Alpha,Beta,Mid,Zeta");

    fired.clear();
    processor.processBlock (buffer, midi);
    EXPECT_TRUE (fired.isEmpty());

    processor.findParameter ("Zeta")->setValue (0.5f);
    processor.findParameter ("Beta")->setValue (0.5f);
    processor.processBlock (buffer, midi);
    // Only the two written parameters fire, still in identifier order.
    EXPECT_EQ (fired.joinIntoString (","), "Beta,Zeta");
}

// A block visits the parameters written since the one before, and of those fires only the changed ones:
// a value written back unchanged stays silent, and one that is not a number waits for a number.
TEST (PluginProcessor, DispatchFiresWhatWasWrittenAndChangedInIdentifierOrder)
{
    TestProcessor processor;
    juce::StringArray fired;
    const auto record = [&fired] (const char* id)
    { return [&fired, id] (float v) { fired.add (id + juce::String (":") + juce::String (v)); }; };
    for (const auto* id : { "C", "A", "B" })
        processor.addExternalParameter (makeParameter (id, record (id)));
    processor.addInternalParameter (makeParameter ("D", record ("D")));
    juce::AudioBuffer<float> buffer (2, 8);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    EXPECT_EQ (fired.joinIntoString (","), "A:0,B:0,C:0,D:0");

    struct Step
    {
        std::vector<std::pair<const char*, float>> writes;
        const char* expected;
    };
    // Traced: writing A back to 0 is silent and B, D fire in identifier order whatever the write
    // order; B rewritten to 0.5 is silent; C set to NaN sends nothing, even on the following block
    // with no writes; C at 0.75 fires, while D written to 0.5 and then back to the sent 0.25 stays
    // silent.
    const Step steps[] = {
        { { { "D", 0.25f }, { "B", 0.5f }, { "A", 0.0f } }, "B:0.5,D:0.25" }, { { { "B", 0.5f } }, "" },
        { { { "C", std::numeric_limits<float>::quiet_NaN() } }, "" },         { {}, "" },
        { { { "C", 0.75f }, { "D", 0.5f }, { "D", 0.25f } }, "C:0.75" },
    };
    for (const auto& step : steps)
    {
        fired.clear();
        for (const auto& [id, value] : step.writes)
            processor.findParameter (id)->setValue (value);
        processor.processBlock (buffer, midi);
        EXPECT_EQ (fired.joinIntoString (","), step.expected);
    }
}

// Values written on another thread while blocks go by: once the writer has stopped, one more block hands
// every callback the last value written to its parameter; no write is lost between the words' visits.
TEST (PluginProcessor, ValuesWrittenOnAnotherThreadAllArrive)
{
    constexpr int count = 200; // several words of flags
    TestProcessor processor;
    std::vector<float> received (count, -1.0f);
    std::vector<exl::Parameter*> parameters;
    for (int i = 0; i < count; ++i)
    {
        // Zero padding to three digits makes code-point order match index order.
        auto parameter = makeParameter ("P" + juce::String (i).paddedLeft ('0', 3), [&received, i] (float v)
                                        { received[static_cast<std::size_t> (i)] = v; });
        parameters.push_back (parameter.get());
        processor.addExternalParameter (std::move (parameter));
    }
    juce::AudioBuffer<float> buffer (2, 8);
    juce::MidiBuffer midi;
    std::atomic<bool> written{ false };
    std::thread writer (
        [&]
        {
            // A fixed seed makes the sequence of writes the same on each run.
            juce::Random random (3);
            for (int k = 0; k < 200000; ++k)
                parameters[static_cast<std::size_t> (random.nextInt (count))]->setValue (random.nextFloat());
            written = true;
        });
    // Blocks run on this thread while the writer is still writing, until it reports it is done.
    while (! written)
        processor.processBlock (buffer, midi);
    writer.join();
    // After the join, one more block picks up writes that came after the last concurrent block's
    // visit.
    processor.processBlock (buffer, midi);
    // With range 0 … 1 and nextFloat below 1, nothing is clamped, so each callback value must
    // equal the stored value exactly.
    for (int i = 0; i < count; ++i)
        ASSERT_EQ (received[static_cast<std::size_t> (i)],
                   parameters[static_cast<std::size_t> (i)]->getValue())
            << i;
}

// The first registry that takes a parameter dispatches it through its flags; another one that holds it
// too visits it every time. Either fires only on a change, as the parameter keeps the last value sent.
TEST (ParameterRegistry, ARegistryVisitsEveryTimeWhatAnotherOneDispatches)
{
    juce::StringArray fired;
    auto a = makeParameter ("A", [&fired] (float) { fired.add ("A"); });
    auto b = makeParameter ("B", [&fired] (float) { fired.add ("B"); });
    // A goes into "dispatching" first and then into "holding"; B is held by "holding" only.
    exl::ParameterRegistry dispatching, holding;
    dispatching.add (*a);
    holding.add (*a);
    holding.add (*b);

    const auto dispatch = [&fired] (exl::ParameterRegistry& registry)
    {
        fired.clear();
        registry.dispatchChanges();
        return fired.joinIntoString (",");
    };
    // Traced: the first visit fires both, the writes fire both again, and an unchanged round is
    // silent; the later write to A is then sent by "dispatching" and no longer counts as changed
    // for "holding".
    EXPECT_EQ (dispatch (holding), "A,B");
    a->setValue (0.5f);
    b->setValue (0.5f);
    EXPECT_EQ (dispatch (holding), "A,B");
    EXPECT_EQ (dispatch (holding), "");
    EXPECT_EQ (dispatch (dispatching), ""); // written, but already sent
    a->setValue (0.75f);
    EXPECT_EQ (dispatch (dispatching), "A");
    EXPECT_EQ (dispatch (holding), "");

    // Once both registries detach, A's change flag points at no word.
    holding.detach();
    dispatching.detach();
    EXPECT_EQ (a->getChangeFlag().word, nullptr);
}
