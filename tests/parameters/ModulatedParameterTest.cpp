/*
 * Tests ModulatedParameter. On construction it registers one host-visible float for its base and
 * one internal float per mono modulator for its amounts. Each registered float's change callback
 * stores that value in the parameter. getModulatedValue adds each amount times its modulator's
 * value to the base and clamps the sum to -1 to 1. The fixture sets values through the director's
 * callbacks, identifier by identifier, as the dispatch does. Results are compared exactly with
 * referenceModulatedValue, which adds in the same order. The last test applies the same checks to
 * all 360 amounts of a full ModulationOwners.
 */
#include "parameters/ModulatedParameter.h"
#include "modulation/DirectorCallbacks.h"
#include "modulation/ModulationOwners.h"
#include "parameters/ParameterTextFunctions.h"

#include <gtest/gtest.h>

using cvl::ModulatedParameter;
using cvl::MonoModulators;

namespace
{
using Table = MonoModulators::ValueTable;

// The modulated value from its definition: the first amount's product plus the base, then the other
// nine products one by one, every step rounded to single precision, and the sum held to -1 ... 1.
float referenceModulatedValue (float base, const Table& amounts, const Table& mono)
{
    // The base enters after the first product, not before it. Rounding then happens at the same
    // steps as in the parameter under test.
    float sum = amounts[0] * mono[0] + base;
    for (std::size_t k = 1; k < amounts.size(); ++k)
        sum += amounts[k] * mono[k];
    return std::min (1.0f, std::max (-1.0f, sum));
}

// One modulated parameter on its own director, with its base and amounts set the way the dispatch
// sets them.
struct ParameterFixture
{
    cvl::ParameterDirector director;
    // Name "SpreadAmount" and class "Lfo2" form the base identifier "SpreadAmount_Lfo2". The
    // registered default is 0.8 and values are shown as percent.
    ModulatedParameter parameter{
        director, { "SpreadAmount", "Lfo2", {} }, 0.8f, cvl::ParameterTextFunctions::Percent
    };

    void setBase (float value) { cvl::test::callChange (director, "SpreadAmount_Lfo2", value); }
    void setAmount (cvl::MonoModulatorId id, float value)
    {
        // Each amount's identifier is the base identifier followed by "_" and the modulator's
        // name.
        cvl::test::callChange (director, "SpreadAmount_Lfo2_" + MonoModulators::nameString (id), value);
    }
    void setAmounts (const Table& amounts)
    {
        // Every amount is written, zeros included, so values left by a previous trial on the same
        // fixture are overwritten.
        for (const auto& [id, name] : MonoModulators::IdNameArray)
            setAmount (id, amounts[MonoModulators::index (id)]);
    }
};

Table randomTable (juce::Random& random, float low, float high)
{
    Table table{};
    for (auto& value : table)
        value = low + (high - low) * random.nextFloat();
    return table;
}
} // namespace

TEST (ModulatedParameter, RegistersAHostVisibleBaseAndTenInternalAmounts)
{
    ParameterFixture f;
    const auto& floats = f.director.external.getFloatOptions();
    ASSERT_EQ (floats.size(), 1u);
    EXPECT_TRUE (f.director.external.getBoolOptions().empty());
    EXPECT_TRUE (f.director.external.getChoiceOptions().empty());
    const auto& base = floats.front();
    EXPECT_EQ (base.identifier.toString(), "SpreadAmount_Lfo2");
    EXPECT_EQ (base.range.start, -1.0f);
    EXPECT_EQ (base.range.end, 1.0f);
    EXPECT_EQ (base.range.interval, 0.0f);
    EXPECT_EQ (base.range.skew, 1.0f);
    EXPECT_EQ (base.defaultValue, 0.8f);
    EXPECT_EQ (base.name, "SpreadAmount");
    EXPECT_EQ (base.caption, "Spread Amount");
    EXPECT_TRUE (base.label.isEmpty());
    ASSERT_TRUE (static_cast<bool> (base.textFunction));
    // The stored text function is compared with Percent by calling both on a probe parameter built
    // from the same identifier and range.
    const exl::Parameter probe (base.identifier, base.name, base.caption, {}, base.range, base.defaultValue,
                                {}, {}, {}, 1);
    for (const auto v : { 0.0f, 0.25f, 0.5f, 1.0f })
        EXPECT_EQ (base.textFunction (probe, v), cvl::ParameterTextFunctions::Percent (probe, v));

    const auto& amounts = f.director.internal.getFloatOptions();
    // Amounts are registered in IdNameArray order, one for each modulator.
    ASSERT_EQ (amounts.size(), MonoModulators::Count);
    for (std::size_t i = 0; i < amounts.size(); ++i)
    {
        const auto& amount = amounts[i];
        const auto modulatorName = MonoModulators::nameString (MonoModulators::IdNameArray[i].first);
        EXPECT_EQ (amount.identifier.toString(), "SpreadAmount_Lfo2_" + modulatorName);
        EXPECT_EQ (amount.range.start, -1.0f);
        EXPECT_EQ (amount.range.end, 1.0f);
        EXPECT_EQ (amount.range.interval, 0.0f);
        EXPECT_EQ (amount.range.skew, 1.0f);
        EXPECT_EQ (amount.defaultValue, 0.0f);
        EXPECT_TRUE (amount.name.isEmpty());
        EXPECT_TRUE (amount.caption.isEmpty());
        EXPECT_FALSE (static_cast<bool> (amount.textFunction));
        EXPECT_TRUE (static_cast<bool> (amount.changeCallback));
    }
    EXPECT_TRUE (f.director.internal.getBoolOptions().empty());
    EXPECT_TRUE (f.director.internal.getChoiceOptions().empty());
}

TEST (ModulatedParameter, StartsFromZeroUntilTheDispatchHandsItsValuesIn)
{
    ParameterFixture f;
    const Table everything{ 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 };
    // Registration stores no value. Only a change callback fills the base, so it reads zero until
    // one is dispatched.
    EXPECT_EQ (f.parameter.getBase(), 0.0f); // not the default of 0.8
    EXPECT_EQ (f.parameter.getModulatedValue (everything), 0.0f);
    f.setBase (0.8f);
    EXPECT_EQ (f.parameter.getModulatedValue (everything), 0.8f);
}

TEST (ModulatedParameter, EachAmountCallbackStoresOnlyItsOwnModulator)
{
    for (const auto& [id, name] : MonoModulators::IdNameArray)
    {
        ParameterFixture f;
        f.setAmount (id, -0.625f);
        for (std::size_t k = 0; k < MonoModulators::Count; ++k)
            EXPECT_EQ (f.parameter.getAmounts()[k], k == MonoModulators::index (id) ? -0.625f : 0.0f) << name;
        EXPECT_EQ (f.parameter.getBase(), 0.0f);
    }
}

TEST (ModulatedParameter, SumsBaseAndAmountsInOrderInSinglePrecisionAndClamps)
{
    // The fixed seed makes the trials repeat exactly, run after run.
    juce::Random random (5);
    ParameterFixture f;
    for (int trial = 0; trial < 2000; ++trial)
    {
        const auto base = random.nextFloat() * 2.0f - 1.0f;
        // Small amounts keep most sums inside the range so that the rounding shows; large ones clamp.
        const auto spread = trial % 2 == 0 ? 0.15f : 1.0f;
        const auto amounts = randomTable (random, -spread, spread);
        const auto mono = randomTable (random, -1.0f, 1.0f);
        f.setBase (base);
        f.setAmounts (amounts);
        // Exact equality holds because both sides add in the same order in single precision.
        ASSERT_EQ (f.parameter.getModulatedValue (mono), referenceModulatedValue (base, amounts, mono))
            << "trial " << trial;
    }
}

TEST (ModulatedParameter, NamedSumsBehaveAsDescribed)
{
    struct Case
    {
        const char* what;
        float base;
        Table amounts, mono;
        float expected;
    };
    // Unlisted table entries are zero. For example, 0.8 + 0.5 × 1 = 1.3 clamps to 1, and -0.5 + 1
    // × -0.75 = -1.25 clamps to -1.
    const Case cases[] = {
        { "base 0.8, Macro1 amount 0.5 at +1 clamps at 1", 0.8f, { 0.5f }, { 1.0f }, 1.0f },
        { "base 0.8, Macro1 amount 0.5 at -1", 0.8f, { 0.5f }, { -1.0f }, 0.3f },
        { "the lower end clamps too",
          -0.5f,
          { 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f },
          { 0, 0, 0, 0, 0, 0, 0, 0, 0, -0.75f },
          -1.0f },
        { "lowest base without amounts", -1.0f, {}, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 }, -1.0f },
        // Added in the stated order the first product is lost to the base before the second cancels it;
        // summing the products first would leave 1e-8.
        { "the first product meets the base first", 0.5f, { 1.0f, 1.0f }, { 1e-8f, -0.5f }, 0.0f },
        { "a negative amount turns the modulator over",
          0.0f,
          { 0, 0, 0, 0, -1.0f },
          { 0, 0, 0, 0, 0.4f },
          -0.4f },
    };
    for (const auto& c : cases)
    {
        ParameterFixture f;
        f.setBase (c.base);
        f.setAmounts (c.amounts);
        EXPECT_FLOAT_EQ (f.parameter.getModulatedValue (c.mono), c.expected) << c.what;
    }
}

TEST (ModulatedParameter, StoredAmountsAreNormalisedAroundTheCentre)
{
    ParameterFixture f;
    const auto& amount = f.director.internal.getFloatOptions().front();
    const exl::Parameter parameter (amount.identifier, amount.name, amount.caption, amount.label,
                                    amount.range, amount.defaultValue, {}, {}, {}, 1);
    EXPECT_EQ (parameter.getDefaultValue(), 0.5f);
    // The range -1 to 1 maps normalised 0.5 to 0. So the amount's default of 0 is stored as 0.5.
    EXPECT_EQ (amount.range.convertFrom0to1 (0.5f), 0.0f);
    EXPECT_EQ (amount.range.convertFrom0to1 (1.0f), 1.0f);
    EXPECT_EQ (amount.range.convertFrom0to1 (0.0f), -1.0f);
}

TEST (ModulatedParameter, EveryAmountReachesOnlyItsOwnParameterAndModulator)
{
    cvl::test::ModulationOwners owners;
    // Distinct modulator values, so that an amount wired to the wrong modulator shows.
    Table mono{};
    // Values run from 0.05 to 0.77 in steps of 0.08, so no two modulators share a value.
    for (std::size_t k = 0; k < mono.size(); ++k)
        mono[k] = 0.05f + 0.08f * static_cast<float> (k);

    // The 36 modulated values, in -1 ... 1: Frequency and Scale of LFO 1 ... 6, then X and Y of the
    // transforms of vector space 1 ... 3. The LFO's rate and scale hold (u + 1) / 2 on their scales.
    const auto modulated = [&owners]
    {
        std::vector<float> values;
        for (std::size_t l = 0; l < cvl::ModulationEngine::lfoCount; ++l)
        {
            const auto& lfo = owners.engine.getLfo (l);
            // The LFO rate is put through HzRange and then mapped from 0 to 1 onto -1 to 1, so it
            // compares on the same scale as the transform values.
            values.push_back (2.0f * cvl::TempoSyncUtility::HzRange.convertTo0to1 (lfo.getFrequency()) -
                              1.0f);
            values.push_back (2.0f * lfo.getScale() - 1.0f);
        }
        for (const auto& space : owners.engine.getVectorSpaces())
            for (const auto& transform : space.transforms)
            {
                values.push_back (transform.x);
                values.push_back (transform.y);
            }
        return values;
    };
    // LFO values fill slots 0 to 11 and transform values follow from 12. For example, Scale of
    // Lfo3 goes to 2 × 2 + 1 = 5, and Y of VectorSpace2Transform3 goes to 12 + 2 × (4 + 2) + 1 =
    // 25.
    const auto slotOf = [] (const cvl::ParameterId& id) -> std::size_t
    {
        if (id.modClass.startsWith ("Lfo"))
            return 2 * static_cast<std::size_t> (id.modClass.getTrailingIntValue() - 1) +
                   (id.name == "Scale" ? 1 : 0);
        const auto space = static_cast<std::size_t> (
            id.modClass.fromFirstOccurrenceOf ("VectorSpace", false, false).getIntValue());
        const auto transform = static_cast<std::size_t> (id.modClass.getTrailingIntValue());
        return 12 + 2 * (4 * (space - 1) + (transform - 1)) + (id.name == "Y" ? 1 : 0);
    };

    // The baseline is taken with all 360 amounts at zero. So every value here is its base alone.
    owners.applyModulators (mono);
    const auto unmodulated = modulated();
    ASSERT_EQ (unmodulated.size(), 36u);

    std::set<std::pair<std::size_t, juce::String>> seen;
    const auto& amounts = owners.director.internal.getFloatOptions();
    // 360 amounts are 36 modulated values times ten modulators. The seen set below confirms that
    // each value and modulator pair appears exactly once.
    ASSERT_EQ (amounts.size(), 360u);
    for (const auto& amount : amounts)
    {
        const auto id = cvl::ParameterId::fromString (amount.identifier.toString());
        const auto modulator = MonoModulators::fromName (id.modulator.toStdString());
        ASSERT_TRUE (modulator.has_value()) << id.toString();
        const auto slot = slotOf (id);
        EXPECT_TRUE (seen.insert ({ slot, id.modulator }).second) << id.toString();

        // With its base at zero, an amount of 1 makes the value equal its modulator's value. Every
        // other value must stay at its baseline.
        amount.changeCallback (1.0f);
        owners.applyModulators (mono);
        auto expected = unmodulated;
        expected[slot] = mono[MonoModulators::index (*modulator)];
        const auto actual = modulated();
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_NEAR (actual[i], expected[i], 1e-5f) << id.toString() << " moved value " << i;
        // The amount is set back to zero so the next amount starts from the unmodulated baseline.
        amount.changeCallback (0.0f);
    }
    EXPECT_EQ (seen.size(), 360u);
}
