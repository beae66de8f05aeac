/*
 * Keeps the parameters in a map sorted by identifier bytes, with a flat copy in that order that
 * the audio thread walks. Each add rebuilds the copy and hands out a new array of atomic flag
 * words. A parameter's setValue raises its bit, and dispatchChanges empties each word with one
 * exchange, then calls dispatchChange for each raised bit and for each parameter another registry
 * dispatches. detach must run while the parameters still exist.
 */
#include <bit>
#include <cstring>

namespace exl
{
bool IdentifierCodePointLess::operator() (const juce::Identifier& a, const juce::Identifier& b) const noexcept
{
    return std::strcmp (a.getCharPointer().getAddress(), b.getCharPointer().getAddress()) < 0;
}

void ParameterRegistry::add (Parameter& parameter)
{
    auto& entry = parameters[parameter.getIdentifier()];
    // A replaced parameter that this registry dispatches gets its flag taken back, so that it no
    // longer points into this registry's words.
    if (entry != nullptr && entry != &parameter && entry->getChangeFlag().registry == this)
        entry->setChangeFlag ({});
    entry = &parameter;
    ordered.clear();
    ordered.reserve (parameters.size());
    for (const auto& [identifier, p] : parameters)
        ordered.push_back (p);
    takeChangeFlags();
}

// Places move as parameters come in, so every flag is handed out again, raised.
void ParameterRegistry::takeChangeFlags()
{
    constexpr std::size_t bitsPerWord = 64;
    // Rounds up to whole words: 65 parameters need 2 words.
    const auto words = (ordered.size() + bitsPerWord - 1) / bitsPerWord;
    auto flags = std::make_unique<std::atomic<std::uint64_t>[]> (words);
    std::vector<std::uint64_t> others (words, 0);
    for (std::size_t i = 0; i < ordered.size(); ++i)
    {
        auto& parameter = *ordered[i];
        const auto word = i / bitsPerWord;
        const auto bit = std::uint64_t{ 1 } << (i % bitsPerWord);
        const auto registry = parameter.getChangeFlag().registry;
        // A parameter that another registry dispatches keeps that registry's flag; its bit goes
        // into alwaysVisited instead.
        if (registry == nullptr || registry == this)
        {
            parameter.setChangeFlag ({ this, &flags[word], bit });
            // Raising every bit makes the next dispatch visit every place.
            flags[word].fetch_or (bit, std::memory_order_relaxed);
        }
        else
        {
            others[word] |= bit;
        }
    }
    // The old words are freed only after every parameter has been pointed at the new ones.
    changed = std::move (flags);
    alwaysVisited = std::move (others);
}

void ParameterRegistry::detach() noexcept
{
    for (auto* parameter : ordered)
        if (parameter->getChangeFlag().registry == this)
            parameter->setChangeFlag ({});
}

// A word that reads 0 is left alone: a flag raised just after that is taken at the next dispatch.
void ParameterRegistry::dispatchChanges() noexcept
{
    for (std::size_t word = 0; word < alwaysVisited.size(); ++word)
    {
        auto bits = alwaysVisited[word];
        // The relaxed load avoids the costlier exchange on words with no raised bit.
        if (changed[word].load (std::memory_order_relaxed) != 0)
            bits |= changed[word].exchange (0, std::memory_order_acquire);
        while (bits != 0)
        {
            const auto bit = static_cast<std::size_t> (std::countr_zero (bits));
            // Clears the lowest set bit: for bits 0b1010, place 1 is visited first, then place 3.
            bits &= bits - 1;
            ordered[word * 64 + bit]->dispatchChange();
        }
    }
}

Parameter* ParameterRegistry::find (const juce::Identifier& identifier) const
{
    const auto found = parameters.find (identifier);
    return found == parameters.end() ? nullptr : found->second;
}

std::vector<juce::Identifier> ParameterRegistry::getIdentifiers() const
{
    std::vector<juce::Identifier> identifiers;
    identifiers.reserve (parameters.size());
    for (const auto& entry : parameters)
        identifiers.push_back (entry.first);
    return identifiers;
}
} // namespace exl
