namespace exl
{
PluginProcessor::PluginProcessor (const BusesProperties& buses) : juce::AudioProcessor (buses) {}

// The dummy, and with it the internal parameters, goes before the registry that points at them; the
// external parameters go after it, with the framework, so the registry takes its flags back first.
PluginProcessor::~PluginProcessor()
{
    editHistory.stopWatching();
    registry.detach();
    dummy.reset();
}

void PluginProcessor::addExternalParameter (std::unique_ptr<Parameter>&& parameter)
{
    registry.add (*parameter);
    addParameter (parameter.release());
}

void PluginProcessor::addInternalParameter (std::unique_ptr<Parameter>&& parameter)
{
    if (dummy == nullptr)
        dummy = std::make_unique<DummyAudioProcessor>();
    registry.add (*parameter);
    dummy->addExternalParameter (std::move (parameter));
}

void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::String origin;
    {
        const std::scoped_lock lock (originLock);
        if (originProvider != nullptr)
            origin = originProvider();
    }
    const auto text = StateDocument::write (registry, origin);
    destData.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    {
        const ParameterBatch batch (*this);
        auto origin = StateDocument::read (StateDocument::bytesOf (data, sizeInBytes), registry);
        const std::scoped_lock lock (originLock);
        restoredOrigin = std::move (origin);
    }
    reportParameterValuesToLv2Host();
}

void PluginProcessor::setStateOriginProvider (StateOriginProvider provider)
{
    const std::scoped_lock lock (originLock);
    originProvider = std::move (provider);
}

std::optional<juce::String> PluginProcessor::takeRestoredStateOrigin()
{
    const std::scoped_lock lock (originLock);
    return std::exchange (restoredOrigin, std::nullopt);
}

// JUCE's LV2 wrapper tells the host a parameter's value only when it hears of a change, and answers no
// request for the values, so a host would show the description's defaults (or zeros) until the user moved
// each control. Every value is announced as a change; the wrapper sends them all with the next block.
void PluginProcessor::reportParameterValuesToLv2Host()
{
    if (wrapperType != wrapperType_LV2)
        return;
    for (auto* parameter : getParameters())
        parameter->sendValueChangedMessageToListeners (parameter->getValue());
}

void PluginProcessor::dispatchParameterChanges() noexcept
{
    dispatching.store (true);
    if (openBatches.load() == 0)
        registry.dispatchChanges();
    dispatching.store (false);
}

void PluginProcessor::beginParameterBatch() noexcept
{
    openBatches.fetch_add (1);
    while (dispatching.load())
        std::this_thread::yield();
}

void PluginProcessor::endParameterBatch() noexcept { openBatches.fetch_sub (1); }

DummyAudioProcessor::DummyAudioProcessor()
    : PluginProcessor (BusesProperties()
                           .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                           .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}
} // namespace exl
