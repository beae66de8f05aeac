#include "editor/effects/ProcessorEditor.h"
#include "editor/effects/SlotEditors.h"
#include "effects/DistortionProcessor.h"
#include "processor/CorvaneProcessor.h"

#include "ShellFixture.h"
#include "support/DirectorAccess.h"
#include "support/SlotTypes.h"

#include <cmath>

// A host value selects one choice, and the sound, the text the host shows and the editor all name the
// same one: on the steps, between them, on the exact midpoints and on the floats either side of them.
namespace
{
// Host values over a list of `count` choices: every step, quarter and half way between steps, and the
// neighbouring floats of every midpoint.
std::vector<float> hostValues (int count)
{
    std::vector<float> values;
    const auto steps = static_cast<float> (count - 1);
    for (int k = 0; k < count; ++k)
    {
        const auto step = static_cast<float> (k) / steps;
        values.push_back (step);
        if (k + 1 == count)
            continue;
        const auto half = (static_cast<float> (k) + 0.5f) / steps;
        for (const auto v : { (static_cast<float> (k) + 0.25f) / steps, half, std::nextafter (half, 0.0f),
                              std::nextafter (half, 1.0f), (static_cast<float> (k) + 0.75f) / steps })
            values.push_back (v);
    }
    return values;
}

// The index of the choice a parameter's text names, or -1.
int textIndex (const juce::RangedAudioParameter& parameter, float value)
{
    const auto* choice = dynamic_cast<const exl::ChoiceParameter*> (&parameter);
    return choice != nullptr ? choice->getChoices().indexOf (parameter.getText (value, 1000)) : -2;
}

// What the audio objects receive for a host value: the processor's dispatch maps it through the range.
float dispatched (const juce::RangedAudioParameter& parameter, float value)
{
    return parameter.getNormalisableRange().convertFrom0to1 (std::clamp (value, 0.0f, 1.0f));
}

// The audio side: a voice engine and a distortion slot built from their own declarations.
struct AudioSide
{
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 4096;

    cvl::ParameterDirector director;
    cvl::CorvaneProcessor engine{ director };
    cvl::ParameterDirector distortionDirector;
    cvl::DistortionProcessor::Parameters distortion{ 0, distortionDirector };
    std::array<cvl::DistortionProcessor, 1> distortionProcessors;
    cvl::VectorSpaceProcessors spaces{};

    AudioSide()
    {
        distortion.setProcessors (distortionProcessors);
        engine.prepare (1, sampleRate, blockSize);
        engine.setVoiceCount (1);
        spaces[0].voiceCount = 1;
        cvl::test::change (director, "Mix", 1.0f);
        cvl::test::change (director, "ProcessorType1", 6.0f); // a filter in slot 1
        cvl::test::change (director, "ProcessorType2", 0.0f);
        cvl::test::change (director, "ProcessorType3", 0.0f);
        cvl::test::change (director, "FilterOrder0_Effect", 0.0f);
    }

    // The filter type the engine plays, told apart by what it does to a constant and to the highest
    // frequency: low pass keeps only the constant, high pass only the alternation, band pass neither
    // and band stop both.
    int filterType()
    {
        const auto level = [this] (bool alternating)
        {
            std::vector<float> samples (blockSize);
            for (int i = 0; i < blockSize; ++i)
                samples[static_cast<std::size_t> (i)] = alternating && (i % 2 == 1) ? -0.5f : 0.5f;
            engine.processChannel (0, samples.data(), blockSize, spaces);
            return std::abs (samples.back()) > 0.25f;
        };
        const auto keepsConstant = level (false);
        const auto keepsAlternation = level (true);
        if (keepsConstant)
            return keepsAlternation ? 3 : 0;
        return keepsAlternation ? 1 : 2;
    }
};

struct ChoiceAgreement : cvl::test::ShellFixture
{
    AudioSide audio;

    cvl::ProcessorEditor& section() { return editor->getMainComponent().getEffectSection(); }

    // The choice an effect editor shows: the selected type button, which must be the only one, and the
    // type label, which must agree with it.
    template <typename Editor>
    int shownType (int slot, int count)
    {
        auto* typed = dynamic_cast<Editor*> (section().getSection (slot).editor.get());
        if (typed == nullptr)
            return -3;
        auto shown = -1;
        for (int i = 0; i < count; ++i)
            if (typed->getTypeButton (i).isSelected())
                shown = shown == -1 ? i : -4;
        return shown;
    }

    void setAndShow (const juce::String& identifier, float value)
    {
        set (identifier, value);
        pump (40);
    }
};

// The editor that a slot shows, as an effect type index.
int slotEditorType (const juce::Component* component)
{
    if (dynamic_cast<const cvl::ProcessorEditor::NoneEditor*> (component) != nullptr)
        return 0;
    if (dynamic_cast<const cvl::AllpassEditor*> (component) != nullptr)
        return 1;
    if (dynamic_cast<const cvl::BalanceEditor*> (component) != nullptr)
        return 2;
    if (dynamic_cast<const cvl::DelayEditor*> (component) != nullptr)
        return 3;
    if (dynamic_cast<const cvl::DiffuserEditor*> (component) != nullptr)
        return 4;
    if (dynamic_cast<const cvl::DistortionEditor*> (component) != nullptr)
        return 5;
    if (dynamic_cast<const cvl::FilterEditor*> (component) != nullptr)
        return 6;
    return -1;
}
} // namespace

TEST_F (ChoiceAgreement, SlotTypeIsTheSameInTheSoundTheTextAndTheEditor)
{
    auto& parameter = this->parameter ("ProcessorType3");
    for (const auto v : hostValues (cvl::numSlotTypeChoices))
    {
        const auto text = textIndex (parameter, v);
        cvl::test::change (audio.director, "ProcessorType3", dispatched (parameter, v));
        const auto sound = static_cast<int> (audio.engine.getSlotType (2));
        setAndShow ("ProcessorType3", v);
        const auto shown = slotEditorType (section().getSection (2).editor.get());
        EXPECT_TRUE (text >= 0 && text == sound && sound == shown)
            << "value " << v << ": text " << text << ", sound " << sound << ", editor " << shown;
    }
}

TEST_F (ChoiceAgreement, DistortionTypeIsTheSameInTheSoundTheTextAndTheEditor)
{
    setAndShow ("ProcessorType1", cvl::test::slotTypeValue (cvl::IEffectProcessor::Type::Distortion));
    auto& parameter = this->parameter ("DistortionType0_Effect");
    const auto typeNames = dynamic_cast<exl::ChoiceParameter&> (parameter).getChoices();
    for (const auto v : hostValues (6))
    {
        const auto text = textIndex (parameter, v);
        cvl::test::change (audio.distortionDirector, "DistortionType0_Effect", dispatched (parameter, v));
        const auto sound = static_cast<int> (audio.distortionProcessors[0].getType());
        setAndShow ("DistortionType0_Effect", v);
        const auto shown = shownType<cvl::DistortionEditor> (0, 6);
        EXPECT_TRUE (text >= 0 && text == sound && sound == shown)
            << "value " << v << ": text " << text << ", sound " << sound << ", editor " << shown;
        auto* typed = dynamic_cast<cvl::DistortionEditor*> (section().getSection (0).editor.get());
        ASSERT_NE (typed, nullptr);
        EXPECT_TRUE (typed->getTypeLabel().getText().equalsIgnoreCase (typeNames[text].trim()))
            << "value " << v << ": " << typed->getTypeLabel().getText();
    }

    // The midpoint between Soft Clip and Hard Clip, as its text has always named it.
    cvl::test::change (audio.distortionDirector, "DistortionType0_Effect", dispatched (parameter, 0.5f));
    EXPECT_EQ (audio.distortionProcessors[0].getType(), cvl::DistortionType::HardClip);
    EXPECT_EQ (parameter.getText (0.5f, 1000), " Hard Clip");
}

TEST_F (ChoiceAgreement, FilterTypeIsTheSameInTheSoundTheTextAndTheEditor)
{
    setAndShow ("ProcessorType2", cvl::test::slotTypeValue (cvl::IEffectProcessor::Type::Filter));
    cvl::test::change (audio.director, "FilterCutoff0_Effect", 0.5f);
    auto& parameter = this->parameter ("FilterType1_Effect");
    const auto typeNames = dynamic_cast<exl::ChoiceParameter&> (parameter).getChoices();
    for (const auto v : hostValues (4))
    {
        const auto text = textIndex (parameter, v);
        cvl::test::change (audio.director, "FilterType0_Effect", dispatched (parameter, v));
        const auto sound = audio.filterType();
        setAndShow ("FilterType1_Effect", v);
        const auto shown = shownType<cvl::FilterEditor> (1, 4);
        EXPECT_TRUE (text >= 0 && text == sound && sound == shown)
            << "value " << v << ": text " << text << ", sound " << sound << ", editor " << shown;
        auto* typed = dynamic_cast<cvl::FilterEditor*> (section().getSection (1).editor.get());
        ASSERT_NE (typed, nullptr);
        EXPECT_TRUE (typed->getTypeLabel().getText().equalsIgnoreCase (typeNames[text].trim()))
            << "value " << v << ": " << typed->getTypeLabel().getText();
    }
}
