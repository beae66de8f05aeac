#include "ExpectedParameters.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

// What an LV2 host reads from the bundle's description and the plug-in's reports, against what the plug-in
// itself says through its VST3 (which hands every question to the plug-in's own parameter objects).
namespace cvl::validation
{
namespace
{
    constexpr double rate = 48000.0;
    constexpr int block = 512;
    constexpr int stereo = 2;

    using ParameterMap = std::map<juce::String, juce::AudioProcessorParameter*>;

    // Parameters by stored identifier: the VST3 keeps the plug-in's order, the LV2 names each by a URI.
    ParameterMap byIdentifier (PluginFormat format, juce::AudioPluginInstance& instance)
    {
        ParameterMap result;
        const auto& expected = expectedHostParameters();
        const auto lv2Prefix = "des:" + juce::String (CORVANE_LV2_URI) + ":";
        for (auto* parameter : instance.getParameters())
        {
            auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter);
            if (hosted == nullptr)
                continue;
            if (format == PluginFormat::vst3)
            {
                const auto index = static_cast<std::size_t> (parameter->getParameterIndex());
                if (index < expected.size())
                    result[expected[index].identifier] = parameter;
            }
            else if (hosted->getParameterID().startsWith (lv2Prefix))
                result[hosted->getParameterID().substring (lv2Prefix.length())] = parameter;
        }
        return result;
    }

    struct Pair
    {
        std::unique_ptr<juce::AudioPluginInstance> vst3, lv2;
        ParameterMap vst3Parameters, lv2Parameters;

        Pair()
            : vst3 (prepare (HostedPlugin::create (PluginFormat::vst3, rate, block))),
              lv2 (prepare (HostedPlugin::create (PluginFormat::lv2, rate, block))),
              vst3Parameters (byIdentifier (PluginFormat::vst3, *vst3)),
              lv2Parameters (byIdentifier (PluginFormat::lv2, *lv2))
        {
        }

        static std::unique_ptr<juce::AudioPluginInstance>
        prepare (std::unique_ptr<juce::AudioPluginInstance> i)
        {
            i->enableAllBuses();
            i->prepareToPlay (rate, block);
            return i;
        }
    };

    // One block, as a host runs: it delivers the host's changes and collects the plug-in's reports.
    void runOneBlock (juce::AudioProcessor& instance)
    {
        juce::AudioBuffer<float> silence (stereo, block);
        silence.clear();
        host::render (instance, silence, [] (int) { return block; });
    }

    bool isChoice (const juce::AudioProcessorParameter& parameter)
    {
        return parameter.isDiscrete() && ! parameter.isBoolean() && parameter.getNumSteps() < 1000;
    }

    // The plug-in's own texts of its choices, in index order.
    juce::StringArray choiceTexts (const juce::AudioProcessorParameter& parameter)
    {
        juce::StringArray texts;
        const auto steps = parameter.getNumSteps();
        for (int k = 0; k < steps; ++k)
            texts.add (parameter.getText (static_cast<float> (k) / static_cast<float> (steps - 1), 1024));
        return texts;
    }

    TEST (HostAgreement, EveryChoiceScalePointSelectsTheChoiceItNames)
    {
        Pair pair;
        ASSERT_EQ (pair.vst3Parameters.size(), 139u);
        ASSERT_EQ (pair.lv2Parameters.size(), 139u);

        std::map<juce::String, juce::StringArray> choices;
        for (const auto& [id, parameter] : pair.vst3Parameters)
            if (isChoice (*parameter))
                choices[id] = choiceTexts (*parameter);
        ASSERT_EQ (choices.size(), 42u);

        // The LV2 host's scale points carry the same labels, and each label stands at a value whose text
        // in the host is that label.
        for (const auto& [id, texts] : choices)
        {
            auto* lv2 = pair.lv2Parameters.at (id);
            ASSERT_EQ (lv2->getNumSteps(), texts.size()) << id;
            EXPECT_EQ (lv2->getAllValueStrings(), texts) << id;
            for (const auto& text : texts)
                EXPECT_EQ (lv2->getText (lv2->getValueForText (text), 1024), text) << id;
        }

        // The value of each scale point, as the LV2 wrapper hands it to the plug-in (normalised over the
        // same range), must be one at which the plug-in itself reads that choice.
        for (const auto& [id, texts] : choices)
        {
            auto* lv2 = pair.lv2Parameters.at (id);
            const auto* vst3 = pair.vst3Parameters.at (id);
            for (const auto& text : texts)
                EXPECT_EQ (vst3->getText (lv2->getValueForText (text), 1024), text) << id;
        }
    }

    // A default written in other units than the range would land elsewhere once the host normalises it.
    TEST (HostAgreement, TheLv2DescriptionGivesThePluginsDefaults)
    {
        Pair pair;
        for (const auto& [id, vst3] : pair.vst3Parameters)
            EXPECT_NEAR (pair.lv2Parameters.at (id)->getDefaultValue(), vst3->getDefaultValue(), 1.0e-5f)
                << id;
    }

    // The LV2 host starts from the description's defaults; the plug-in must tell it the values it really
    // has: the starter sound at load, the restored values after a project or preset is loaded.
    TEST (HostAgreement, AnLv2HostReadsThePluginsValuesAfterLoadAndAfterARestore)
    {
        Pair pair;
        runOneBlock (*pair.lv2);
        for (const auto& [id, vst3] : pair.vst3Parameters)
            EXPECT_NEAR (pair.lv2Parameters.at (id)->getValue(), vst3->getValue(), 1.0e-5f)
                << id << " after load";

        // A project saved with other values, restored into a new instance.
        std::mt19937 random (5);
        host::randomiseParameters (*pair.lv2, random, { false, true });
        runOneBlock (*pair.lv2);
        juce::MemoryBlock state;
        pair.lv2->getStateInformation (state);
        const Pair restored;
        restored.lv2->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        runOneBlock (*restored.lv2);
        // A choice set between two steps comes back as the step the plug-in took.
        for (const auto& [id, saved] : pair.lv2Parameters)
        {
            const auto* now = restored.lv2Parameters.at (id);
            if (saved->isDiscrete())
                EXPECT_EQ (now->getText (now->getValue(), 1024), saved->getText (saved->getValue(), 1024))
                    << id << " after a restore";
            else
                EXPECT_NEAR (now->getValue(), saved->getValue(), 1.0e-5f) << id << " after a restore";
        }
    }
} // namespace
} // namespace cvl::validation
