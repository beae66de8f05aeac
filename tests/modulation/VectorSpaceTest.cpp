/*
 * Tests the vector space: how it lays out voice points for each shape, how it applies transforms,
 * and how its controller feeds modulated transform parameters into it. SpaceFixture sets up a
 * director, a VectorSpaceProcessor and the controller for space 2. The tests drive them only
 * through parameter identifiers, then read the processor's `initial`, `transformed` and
 * `transforms` fields. Layouts are compared with referenceShape, a double-precision restatement of
 * each shape, and with points written out by hand. Single transforms must match Transform::perform
 * bit for bit. Chains of four transforms are checked against ReferenceTransform, with clamping
 * applied only after the last step.
 */
#include "modulation/DirectorCallbacks.h"
#include "modulation/TransformReference.h"
#include "modulation/VectorSpaceController.h"
#include "modulation/VectorSpaceShapes.h"

#include <gtest/gtest.h>

#include <bit>

using cvl::Transform;
using cvl::VectorSpaceShapes;
using cvl::test::ReferenceTransform;

namespace
{
// One vector space with its controller (index 2), as the processor holds them.
struct SpaceFixture
{
    cvl::ParameterDirector director;
    cvl::VectorSpaceProcessor space;
    // Members are built in declaration order, so the director and the space exist before the
    // controller takes them. Its identifiers carry "VectorSpace2", as the calls to set below show.
    cvl::VectorSpaceController controller{ director, 2, space };

    // The voice count is stored before the shape change is dispatched. The tests then read the
    // laid-out points straight from space.initial, so the layout must happen inside that change.
    void layOut (VectorSpaceShapes shape, std::size_t voices)
    {
        space.voiceCount = voices;
        cvl::test::callChange (director, "Shape_VectorSpace2", static_cast<float> (shape));
    }
    // Dispatches a raw value to the change callback registered under any identifier, with no range
    // check on this side.
    void set (const juce::String& id, float value) { cvl::test::callChange (director, id, value); }
};

// The shapes from their definitions: N points evenly spread along a line from -1 to 1, or at N even
// angles on the unit circle from the top turning towards +x; later slots continue the progression.
ReferenceTransform::Point referenceShape (VectorSpaceShapes shape, std::size_t voices, std::size_t slot)
{
    constexpr auto pi = juce::MathConstants<double>::pi;
    // With one voice or none, every slot sits at the origin. This also keeps n - 1 from being zero
    // in the division below.
    if (voices <= 1)
        return { 0.0, 0.0 };
    const auto i = static_cast<double> (slot);
    const auto n = static_cast<double> (voices);
    // For example, N = 5 gives d = -1, -0.5, 0, 0.5, 1 for slots 0 to 4, and 1.5 for slot 5.
    const auto d = -1.0 + 2.0 * i / (n - 1.0);
    switch (shape)
    {
        case VectorSpaceShapes::Circle:
            // Slot 0 is at the top, (0, 1). With N = 4, slot 1 lands at (1, 0), a quarter turn
            // towards +x.
            return { std::sin (2.0 * pi * i / n), std::cos (2.0 * pi * i / n) };
        case VectorSpaceShapes::Horizontal:
            return { d, 0.0 };
        case VectorSpaceShapes::Vertical:
            return { 0.0, d };
        case VectorSpaceShapes::Identity:
            return { d, d };
        case VectorSpaceShapes::Inverse:
            return { d, -d };
        case VectorSpaceShapes::Curves:
            // At d = -1 this gives (-1, -1), at 0 it gives (0, 0), and at 1 it gives (1, 1). These
            // match the three-voice Curves case written out below.
            return { d * std::abs (d), std::sin (d * pi / 2.0) };
        case VectorSpaceShapes::Pyramid:
            // Even slots go on the vertical axis and odd slots on the horizontal one. With N = 5
            // that gives (0,-1), (-0.5,0), (0,0), (0.5,0), (0,1).
            return slot % 2 == 0 ? ReferenceTransform::Point{ 0.0, d } : ReferenceTransform::Point{ d, 0.0 };
    }
    // Reached only by a shape value the switch does not list.
    return { 0.0, 0.0 };
}
} // namespace

TEST (VectorSpace, EveryInitialShapeMatchesItsDefinitionForSeveralVoiceCounts)
{
    for (const auto voices : { 1u, 2u, 3u, 4u, 5u, 16u })
        for (const auto& [shape, name] : cvl::ParameterHelpers::idNames<VectorSpaceShapes>)
        {
            SpaceFixture f;
            f.layOut (shape, voices);
            // Slots past the voice count are compared too, against the continued progression, up
            // to maxVoices.
            for (std::size_t i = 0; i < cvl::maxVoices; ++i)
            {
                const auto expected = referenceShape (shape, voices, i);
                // Accumulated single-precision steps drift by a few units in the last place per step.
                const auto tolerance = 1e-5 * (1.0 + std::abs (expected.x) + std::abs (expected.y));
                EXPECT_NEAR (f.space.initial.x[i], expected.x, tolerance)
                    << name << " N=" << voices << " slot " << i;
                EXPECT_NEAR (f.space.initial.y[i], expected.y, tolerance)
                    << name << " N=" << voices << " slot " << i;
                // The unit bound holds only for used slots: later ones leave the range, for
                // example d = 1.5 at slot 5 of five voices.
                if (i < voices)
                {
                    EXPECT_LE (std::abs (f.space.initial.x[i]), 1.0f + 1e-6f);
                    EXPECT_LE (std::abs (f.space.initial.y[i]), 1.0f + 1e-6f);
                }
            }
        }
}

TEST (VectorSpace, NamedLayoutsPlaceTheirVoices)
{
    struct Case
    {
        VectorSpaceShapes shape;
        std::size_t voices;
        std::vector<cvl::VectorSpace::Vector> points;
    };
    // A one-voice layout puts its only point at the origin, whatever the shape.
    const Case cases[] = {
        { VectorSpaceShapes::Curves, 1, { { 0, 0 } } },
        { VectorSpaceShapes::Horizontal, 2, { { -1, 0 }, { 1, 0 } } },
        { VectorSpaceShapes::Curves, 3, { { -1, -1 }, { 0, 0 }, { 1, 1 } } },
        { VectorSpaceShapes::Circle, 4, { { 0, 1 }, { 1, 0 }, { 0, -1 }, { -1, 0 } } },
        { VectorSpaceShapes::Pyramid, 5, { { 0, -1 }, { -0.5f, 0 }, { 0, 0 }, { 0.5f, 0 }, { 0, 1 } } },
    };
    for (const auto& c : cases)
    {
        SpaceFixture f;
        f.layOut (c.shape, c.voices);
        for (std::size_t i = 0; i < c.points.size(); ++i)
        {
            EXPECT_NEAR (f.space.initial.x[i], c.points[i].x, 1e-6f)
                << cvl::ParameterHelpers::enumName (c.shape) << " " << i;
            EXPECT_NEAR (f.space.initial.y[i], c.points[i].y, 1e-6f)
                << cvl::ParameterHelpers::enumName (c.shape) << " " << i;
        }
    }
}

TEST (VectorSpace, AShapeOutsideTheListLaysOutTheCircle)
{
    SpaceFixture f, circle;
    // Shape value 9 lies outside the listed shapes. It must give exactly the six-voice circle,
    // compared array against array.
    f.layOut (static_cast<VectorSpaceShapes> (9), 6);
    circle.layOut (VectorSpaceShapes::Circle, 6);
    EXPECT_EQ (f.space.initial.x, circle.space.initial.x);
    EXPECT_EQ (f.space.initial.y, circle.space.initial.y);
}

// Every kind, disabled and unknown types too, into another space and in place: each slot is the
// transform's image of its point, bit for bit.
TEST (VectorSpace, ApplyTransformMapsEverySlotAndWorksInPlace)
{
    cvl::VectorSpace space;
    for (std::size_t i = 0; i < cvl::maxVoices; ++i)
    {
        // Slot 0 starts at (-1, 0.5) and slot 8 is at (0, 0). Each slot gets its own point, so a
        // slot mapped with another slot's input shows.
        space.x[i] = static_cast<float> (i) / 8.0f - 1.0f;
        space.y[i] = 0.5f - static_cast<float> (i) / 16.0f;
    }
    struct Case
    {
        int type;
        bool enabled;
    };
    // Types 99 and -1 lie outside the enumeration. The loop then adds every type from 0 to Warp,
    // both enabled and disabled.
    std::vector<Case> cases{ { 99, true }, { -1, true } };
    for (int type = 0; type <= static_cast<int> (Transform::Type::Warp); ++type)
        for (const auto enabled : { true, false })
            cases.push_back ({ type, enabled });
    for (const auto& c : cases)
    {
        Transform t;
        t.type = c.type;
        t.enabled = c.enabled;
        t.x = 0.3f;
        t.y = -0.7f;
        cvl::VectorSpace out;
        space.applyTransform (t, out);
        // A copy is transformed with itself as both source and destination. Every slot must still
        // come from its own untouched point.
        auto inPlace = space;
        inPlace.applyTransform (t, inPlace);
        for (std::size_t i = 0; i < cvl::maxVoices; ++i)
        {
            const auto image = t.perform ({ space.x[i], space.y[i] });
            for (const auto* result : { &out, &inPlace })
            {
                // Comparing bit patterns rather than float values means no rounding difference or
                // sign of zero can pass.
                ASSERT_EQ (std::bit_cast<std::uint32_t> (result->x[i]),
                           std::bit_cast<std::uint32_t> (image.x))
                    << "type " << c.type << (c.enabled ? "" : " disabled") << ", slot " << i;
                ASSERT_EQ (std::bit_cast<std::uint32_t> (result->y[i]),
                           std::bit_cast<std::uint32_t> (image.y))
                    << "type " << c.type << (c.enabled ? "" : " disabled") << ", slot " << i;
            }
        }
    }
}

TEST (VectorSpace, TransformationChainsFourTransformsAndClampsWithoutAccumulating)
{
    struct Step
    {
        Transform::Type type;
        float x, y;
        bool enabled;
    };
    const std::vector<std::array<Step, 4>> chains{
        { { { Transform::Type::Translate, 0.8f, -0.3f, true },
            { Transform::Type::Modulo, 1.0f, 0.2f, true },
            { Transform::Type::Rotate, 0.25f, 0.0f, true },
            { Transform::Type::Swirl, 0.4f, -0.1f, true } } },
        { { { Transform::Type::Scale, 1.0f, -1.0f, true },
            { Transform::Type::Cosine, 0.6f, 0.3f, true },
            { Transform::Type::Warp, 0.5f, 0.2f, true },
            { Transform::Type::Translate, 0.9f, 0.9f, true } } },
        { { { Transform::Type::Translate, 0.8f, 0.8f, false },
            { Transform::Type::Scale, 0.0f, 0.0f, false },
            { Transform::Type::Rotate, 0.5f, 0.0f, false },
            { Transform::Type::Warp, 0.3f, 0.3f, false } } },
    };
    for (const auto& chain : chains)
    {
        SpaceFixture f;
        // Identity with five voices places the points at (d, d) for d = -1, -0.5, 0, 0.5, 1.
        f.layOut (VectorSpaceShapes::Identity, 5);
        for (std::size_t t = 0; t < 4; ++t)
            f.space.transforms[t] = { chain[t].enabled, static_cast<int> (chain[t].type), chain[t].x,
                                      chain[t].y };
        const auto initial = f.space.initial;
        // The second run must give the same result as a single run from `initial`. A run that fed
        // on the previous `transformed` would drift away from the reference below.
        f.space.performTransformation();
        f.space.performTransformation();

        EXPECT_EQ (f.space.initial.x, initial.x);
        for (std::size_t i = 0; i < cvl::maxVoices; ++i)
        {
            // All slots are checked, used or not, so clamping has to reach the unused slots as
            // well.
            EXPECT_LE (std::abs (f.space.transformed.x[i]), 1.0f);
            EXPECT_LE (std::abs (f.space.transformed.y[i]), 1.0f);
        }
        for (std::size_t i = 0; i < 5; ++i)
        {
            ReferenceTransform::Point p{ initial.x[i], initial.y[i] };
            auto tolerance = 0.0;
            for (const auto& step : chain)
            {
                // The allowed error grows with each step: four times the reference's own tolerance
                // for the point entering that step.
                tolerance += ReferenceTransform::tolerance (step.type, p) * 4.0;
                p = ReferenceTransform{ step.type, step.x, step.y, step.enabled }(p);
            }
            // The reference is not clamped between steps, so points may leave -1 to 1 partway
            // through the chain. Only the end result is held to the range.
            EXPECT_NEAR (f.space.transformed.x[i], std::clamp (p.x, -1.0, 1.0), tolerance) << i;
            EXPECT_NEAR (f.space.transformed.y[i], std::clamp (p.y, -1.0, 1.0), tolerance) << i;
        }
    }
}

TEST (VectorSpace, ControllerAppliesModulatedTransformParameters)
{
    SpaceFixture f;
    // Type value 1 selects Translate, as the check on the third transform shows.
    f.set ("Type_VectorSpace2Transform3", 1.0f);
    f.set ("Enable_VectorSpace2Transform3", 0.0f);
    f.set ("X_VectorSpace2Transform3", 0.5f);
    // An Lfo1 amount of 1 with Lfo1 at 0.8 takes X to 0.5 + 0.8 = 1.3, which is clamped to 1.
    f.set ("X_VectorSpace2Transform3_Lfo1", 1.0f);
    f.set ("Y_VectorSpace2Transform3", 0.2f);
    f.set ("Y_VectorSpace2Transform3_Macro2", 0.5f);
    f.set ("X_VectorSpace2Transform1", -0.25f);

    cvl::MonoModulators::ValueTable mono{};
    mono[cvl::MonoModulators::index (cvl::MonoModulatorId::Lfo1)] = 0.8f;
    mono[cvl::MonoModulators::index (cvl::MonoModulatorId::Macro2)] = -1.0f;
    f.controller.applyModulators (mono);

    const auto& third = f.space.transforms[2];
    EXPECT_EQ (third.type, static_cast<int> (Transform::Type::Translate));
    EXPECT_FALSE (third.enabled);
    EXPECT_EQ (third.x, 1.0f);           // 0.5 + 0.8 clamped
    EXPECT_NEAR (third.y, -0.3f, 1e-6f); // 0.2 - 0.5
    // Transform 1 has no amounts, so its X is just its base. Transform 2 never received a base, so
    // its X stays at zero.
    EXPECT_EQ (f.space.transforms[0].x, -0.25f);
    EXPECT_EQ (f.space.transforms[1].x, 0.0f);
}
