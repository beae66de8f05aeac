#pragma once

#include <exl_parameters/exl_parameters.h>

#include <atomic>
#include <map>
#include <memory>

namespace exl
{
// Orders identifiers by the code points of their text (the byte order of UTF-8): upper case before
// "_", "_" before lower case, a prefix before every longer text that starts with it.
struct IdentifierCodePointLess
{
    bool operator() (const juce::Identifier& a, const juce::Identifier& b) const noexcept;
};

// Every parameter of a processor, external and internal, by identifier. Filled during construction
// on the message thread; afterwards only read, by any thread, without locks, except for the
// dispatch's change flags.
//
// The first registry that takes a parameter dispatches it: the parameter's setValue raises the bit of
// its place in identifier order in one of this registry's words, so a dispatch visits the written
// parameters only. Parameters that another registry dispatches are visited every time.
class ParameterRegistry
{
public:
    // Replaces an entry with the same identifier.
    void add (Parameter& parameter);
    // Takes the change flags back from the parameters this registry dispatches; the owner calls it
    // while all of them still exist, before the registry goes.
    void detach() noexcept;
    // Audio thread: Parameter::dispatchChange of every parameter written since its last visit (of every
    // one at the first call and after an add), in identifier order.
    void dispatchChanges() noexcept;
    [[nodiscard]] Parameter* find (const juce::Identifier& identifier) const;
    [[nodiscard]] std::vector<juce::Identifier> getIdentifiers() const;
    [[nodiscard]] std::size_t size() const noexcept { return parameters.size(); }

    // In identifier order; a flat copy so that the audio thread walks an array, not a tree.
    [[nodiscard]] const std::vector<Parameter*>& getOrderedParameters() const noexcept { return ordered; }

private:
    void takeChangeFlags();

    std::map<juce::Identifier, Parameter*, IdentifierCodePointLess> parameters;
    std::vector<Parameter*> ordered;
    // Bit i % 64 of word i / 64 belongs to ordered[i]; visited are the raised bits and the bits of the
    // parameters another registry dispatches.
    std::unique_ptr<std::atomic<std::uint64_t>[]> changed;
    std::vector<std::uint64_t> alwaysVisited;
};
} // namespace exl
