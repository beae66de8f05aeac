#include "PluginProcessor.h"

#include "models/PresetModel.h"
#include "models/PresetModelSync.h"
#include "parameters/HostParameterNames.h"
#include "parameters/ParameterId.h"
#include "parameters/ParameterTextFunctions.h"

#include <CorvaneStarterPreset.h>

const juce::Identifier CorvaneAudioProcessor::BypassParameter{ "Bypass" };
const juce::Identifier CorvaneAudioProcessor::VoiceCountParameter{ "VoiceCount" };

CorvaneAudioProcessor::CorvaneAudioProcessor (EditorFactory editorFactoryToUse)
    : exl::PluginProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      editorFactory (editorFactoryToUse), engine (parameterDirector)
{
    declareVoiceCount();
    declareParameters();
    createParameters();
    setUpEditHistory();
    // The starter sound; its values reach the audio objects at the first block's dispatch.
    setStateInformation (CorvaneStarterPreset::StarterPreset_corvane,
                         CorvaneStarterPreset::StarterPreset_corvaneSize);
    // The starter sound is "init", not a state a host restored.
    [[maybe_unused]] const auto starter = takeRestoredStateOrigin();
}

// The sync is declared last so that it goes first.
struct CorvaneAudioProcessor::PresetModel
{
    explicit PresetModel (CorvaneAudioProcessor& processor)
        : model (cvl::PresetModel::getDefaultFactoryFolder(), cvl::PresetModel::getDefaultUserFolder()),
          sync (model.getRoot(), processor)
    {
    }
    cvl::PresetModel model;
    cvl::PresetModelSync sync;
};

CorvaneAudioProcessor::~CorvaneAudioProcessor() = default;

void CorvaneAudioProcessor::declareVoiceCount()
{
    exl::IntParameterOptions options;
    options.identifier = VoiceCountParameter;
    options.minimum = 1;
    options.maximum = static_cast<int> (cvl::maxVoices);
    options.defaultValue = defaultVoiceCount;
    options.name = "Voices";
    options.textFunction = cvl::ParameterTextFunctions::Discrete;
    options.changeCallback = [this] (float value)
    {
        const auto voices =
            std::clamp (static_cast<int> (std::round (value)), 1, static_cast<int> (cvl::maxVoices));
        onVoiceCountChanged (voices);
        modulation.setVoiceCount (voices);
    };
    parameterDirector.external.getIntOptions().push_back (std::move (options));
}

void CorvaneAudioProcessor::onVoiceCountChanged (int voices) noexcept { engine.setVoiceCount (voices); }

juce::ValueTree CorvaneAudioProcessor::getPresetModel()
{
    if (presetModel == nullptr)
        presetModel = std::make_unique<PresetModel> (*this);
    return presetModel->model.getRoot();
}

void CorvaneAudioProcessor::declareParameters()
{
    auto& bypass = parameterDirector.external.addBool (BypassParameter, false);
    bypass.name = "Bypass";
    bypass.changeCallback = [this] (float value) { bypassed = value != 0.0f; };
}

// Steps are named as hosts name the parameters; a modulation amount after the parameter it modulates.
void CorvaneAudioProcessor::setUpEditHistory()
{
    auto& history = getEditHistory();
    history.watchParameters();
    history.setParameterNamer (
        [] (const exl::Parameter& parameter)
        {
            const auto id = cvl::ParameterId::fromString (parameter.getIdentifier().toString());
            const auto base = cvl::ParameterId{ id.name, id.modClass, {} }.toString();
            const auto name = cvl::HostParameterNames::forIdentifier (base).full;
            if (id.modulator.isEmpty())
                return name;
            return name + " " + cvl::ParameterId::toDisplayString (id.modulator).trim() + " amount";
        });
    abComparison.setLabelAccess (
        [this]
        {
            return presetModel == nullptr ? juce::String ("init")
                                          : getPresetModel()[cvl::PresetModel::CurrentPresetName].toString();
        },
        [this] (const juce::String& label)
        {
            if (presetModel != nullptr)
                getPresetModel().setProperty (cvl::PresetModel::CurrentPresetName, label, nullptr);
        });
}

void CorvaneAudioProcessor::createParameters()
{
    exl::ParameterCreationHandler externalHandler (*this);
    parameterDirector.external.createParameters (externalHandler);
    cvl::HostParameterNames::apply (*this);
    exl::PrivateParameterCreationHandler internalHandler (*this);
    parameterDirector.internal.createParameters (internalHandler);
}

// Every channel is processed in place from the input of the same index, so only layouts with as many
// outputs as inputs come out right: with fewer outputs the wrappers hand over a buffer whose extra input
// channels nobody hears, with more the extra outputs carry whatever the buffer held. Refusing the others
// makes every host fall back to a layout that sounds.
// As a VST3 it keeps to stereo. JUCE 7.0.5's wrapper answers a refused arrangement by moving to the
// nearest supported one, and Ardour goes on passing the channel counts it scanned (two in, two out)
// whatever the plug-in answered; on any other layout the wrapper finds the host's buffers at odds with its
// channel mapping and outputs silence. A stereo-only VST3 is fed a mono track as any stereo effect is.
bool CorvaneAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto inputs = layouts.getMainInputChannels();
    const auto outputs = layouts.getMainOutputChannels();
    if (layouts.inputBuses.size() != 1 || layouts.outputBuses.size() != 1 || inputs != outputs)
        return false;
    if (wrapperType == wrapperType_VST3)
        return inputs == 2;
    return inputs >= 1 && inputs <= maxChannels;
}

void CorvaneAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // An LV2 wrapper prepares the plug-in once, as soon as it listens for parameter changes: the first
    // moment the host can be told the values the starter sound set.
    reportParameterValuesToLv2Host();
    splitter.prepare (sampleRate, maximumExpectedSamplesPerBlock);
    modulation.prepare (sampleRate);
    limiter.prepare (sampleRate);
    engine.prepare (getTotalNumOutputChannels(), sampleRate, maximumExpectedSamplesPerBlock);
    // The limiter delays what it processes, and it processes stereo buffers only.
    const auto channels = std::max (getTotalNumInputChannels(), getTotalNumOutputChannels());
    limiterLatency = limiter.getLatencyInSamples();
    bypassMixer.prepare (std::min (channels, maxChannels), maximumExpectedSamplesPerBlock, limiterLatency,
                         sampleRate);
    setLatencySamples (channels == 2 ? limiterLatency : 0);
}

void CorvaneAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    process (buffer, false);
}

void CorvaneAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    process (buffer, true);
}

// While bypassed the modulators freeze and nothing is published, but the voice engine and the limiter
// keep running, only unheard: their delay lines and the limiter's level follow the input, so that
// un-bypassing fades into the sound of now, never into audio held from before the bypass.
void CorvaneAudioProcessor::process (juce::AudioBuffer<float>& buffer, bool hostBypass) noexcept
{
    juce::ScopedNoDenormals noDenormals;
    dispatchParameterChanges();
    const auto bypassNow = bypassed || hostBypass;

    const auto limited = buffer.getNumChannels() == 2;
    const auto latency = limited ? limiterLatency : 0;
    auto firstSubBlock = true;
    splitter.process (buffer, getPlayHead(),
                      [&] (juce::AudioBuffer<float>& subBlock, double startBeat)
                      {
                          if (firstSubBlock)
                              lastBlockStartBeat = startBeat;
                          firstSubBlock = false;
                          bypassMixer.pushInput (subBlock, bypassNow);
                          if (! bypassNow)
                              modulation.advance (subBlock.getNumSamples(), startBeat);
                          engine.process (subBlock, modulation.getVectorSpaces());
                          if (limited)
                              limiter.process (subBlock.getWritePointer (0), subBlock.getWritePointer (1),
                                               subBlock.getNumSamples());
                          bypassMixer.mixOutput (subBlock, latency);
                      });

    if (! bypassNow && openEditorCount.load() > 0)
        modulation.publish();
}

juce::AudioProcessorParameter* CorvaneAudioProcessor::getBypassParameter() const
{
    return findParameter (BypassParameter);
}

juce::AudioProcessorEditor* CorvaneAudioProcessor::createEditor()
{
    return editorFactory != nullptr ? editorFactory (*this) : nullptr;
}
