/*
 * Tests the popup host using a visible 1000 × 920 component that is its own host, with a 100 × 30
 * button at (400, 10) as the anchor. The fixture's open helper makes the calls a client needs in
 * their order: findHost and create first, then size, relative component, alignment, close
 * condition and content, and show last. The tests check placement clamped to the host, closing on
 * a press outside and on the pointer leaving, destruction deferred until pending messages are
 * pumped, a cover standing in for the relative component, and popup numbers that keep counting.
 */
#include <exl_gui/exl_gui.h>
#include <gtest/gtest.h>

#include "support/MessagePump.h"

namespace
{
// A host component as the editor shell is one: a component that is also the popup host.
struct HostComponent : juce::Component, exl::PopupHost
{
    // The cast hands PopupHost the Component base of this same object.
    HostComponent() : exl::PopupHost (static_cast<juce::Component&> (*this))
    {
        setSize (1000, 920);
        setVisible (true); // never on the desktop; visibility only makes hit tests answer
    }
};

struct PopupHostFixture : ::testing::Test
{
    PopupHostFixture()
    {
        host.addAndMakeVisible (button);
        button.setBounds (400, 10, 100, 30);
    }

    // Opens a popup through a handle the way every user does, and returns its content.
    juce::Component* open (exl::PopupClient& client, juce::Component& relative, int width, int height,
                           exl::PopupAlignment alignment,
                           exl::PopupCloseCondition condition = exl::PopupCloseCondition::ClickOutside)
    {
        // Both steps must succeed before anything is set; a null return means no popup was opened.
        if (! client.findHost (relative) || ! client.create())
            return nullptr;
        auto content = std::make_unique<juce::Component>();
        auto* raw = content.get();
        client.setSize (width, height);
        // false asks for no cover over the relative component, unlike the cover test further down.
        client.setRelativeComponent (relative, false);
        client.setAlignment (alignment);
        client.setCloseCondition (condition);
        client.setContentComponent (std::move (content));
        client.show();
        return raw;
    }

    HostComponent host;
    juce::Component button;
};

TEST_F (PopupHostFixture, PlacesPopupsByAlignmentAndKeepsThemInsideTheHost)
{
    struct Case
    {
        exl::PopupAlignment alignment;
        int width;
        int height;
        juce::Rectangle<int> expected;
    };
    // Traced from the button's centre x of 450: a width of 200 starts at 350. Below starts at y 40
    // (10 + 30); Above would start at 10 − 170 and is clamped to 0; AlignTop starts at 10; RightOf
    // starts at x 500. Centred 200 × 20 sits on the centre (450, 25) at (350, 15), and 2000 × 2000
    // is cut down to the host's bounds.
    const Case cases[] = {
        { exl::PopupAlignment::Below, 200, 170, { 350, 40, 200, 170 } },
        { exl::PopupAlignment::Above, 200, 170, { 350, 0, 200, 170 } },
        { exl::PopupAlignment::AlignTop, 200, 170, { 350, 10, 200, 170 } },
        { exl::PopupAlignment::RightOf, 200, 170, { 500, 0, 200, 170 } },
        { exl::PopupAlignment::Centred, 200, 20, { 350, 15, 200, 20 } },
        { exl::PopupAlignment::Centred, 2000, 2000, { 0, 0, 1000, 920 } },
    };
    for (const auto& c : cases)
    {
        exl::PopupClient client;
        const auto* content = open (client, button, c.width, c.height, c.alignment);
        ASSERT_NE (content, nullptr);
        EXPECT_EQ (content->getBounds(), c.expected) << static_cast<int> (c.alignment);
        EXPECT_TRUE (content->isVisible());
        EXPECT_EQ (content->getParentComponent(), &host);
    }
}

TEST_F (PopupHostFixture, APressInsideALowerPopupClosesOnlyThePopupsAboveIt)
{
    exl::PopupClient first;
    exl::PopupClient second;
    open (first, button, 200, 170, exl::PopupAlignment::Below);    // (350, 40)
    open (second, button, 100, 100, exl::PopupAlignment::Centred); // (400, 0)
    EXPECT_EQ (first.getNumber(), 1);
    EXPECT_EQ (second.getNumber(), 2);

    // (360, 200) lies inside the first popup (350 … 550, 40 … 210) but outside the second (400 …
    // 500, 0 … 100), so only the second closes; (900, 900) lies outside both.
    host.handleMousePress ({ 360, 200 });
    EXPECT_TRUE (first.isValid());
    EXPECT_FALSE (second.isValid());

    host.handleMousePress ({ 900, 900 });
    EXPECT_FALSE (first.isValid());
    EXPECT_EQ (host.getNumPopups(), 0);
}

TEST_F (PopupHostFixture, APressOnTheRelativeComponentDoesNotProtectAPopup)
{
    exl::PopupClient client;
    open (client, button, 200, 170, exl::PopupAlignment::Below);
    // (450, 20) is on the button, above the popup's top at 40, so it counts as outside and closes
    // the popup.
    host.handleMousePress ({ 450, 20 });
    EXPECT_FALSE (client.isValid());
}

TEST_F (PopupHostFixture, MouseLeavePopupsCloseWhenThePointerLeavesThemAndTheirAnchor)
{
    exl::PopupClient clickPopup;
    exl::PopupClient leavePopup;
    open (clickPopup, host, 100, 100, exl::PopupAlignment::Centred);
    open (leavePopup, button, 200, 170, exl::PopupAlignment::Below, exl::PopupCloseCondition::MouseLeave);

    // The popup stays open while the pointer moves from its anchor into it; at (10, 900) the
    // pointer is outside both and it closes, while the click popup ignores moves.
    host.handleMouseMove ({ 450, 20 });  // over the relative component
    host.handleMouseMove ({ 450, 100 }); // over the popup
    EXPECT_TRUE (leavePopup.isValid());
    host.handleMouseMove ({ 10, 900 });
    EXPECT_FALSE (leavePopup.isValid());
    EXPECT_TRUE (clickPopup.isValid());
}

TEST_F (PopupHostFixture, DestroyingIsDeferredAndHarmlessTwice)
{
    exl::PopupClient client;
    open (client, button, 200, 170, exl::PopupAlignment::Below);
    // The second destroy does nothing more; the client is invalid at once, but the host keeps the
    // popup until pending messages are pumped.
    client.destroy();
    client.destroy();
    EXPECT_FALSE (client.isValid());
    EXPECT_EQ (host.getNumPopups(), 1);
    cvl::test::pumpPending();
    EXPECT_EQ (host.getNumPopups(), 0);
}

TEST_F (PopupHostFixture, ACoverTakesTheRelativeComponentsPlaceAndNumbersAreNeverReused)
{
    exl::PopupClient client;
    ASSERT_TRUE (client.findHost (button));
    ASSERT_TRUE (client.create());
    // true asks for a cover: a hit test on the button's spot finds a component with the button's
    // bounds that is not the button.
    client.setRelativeComponent (button, true);
    client.setContentComponent (std::make_unique<juce::Component>());
    client.show();
    const auto* hit = host.getComponentAt (450, 20);
    ASSERT_NE (hit, nullptr);
    EXPECT_EQ (hit->getBounds(), button.getBounds());
    EXPECT_NE (hit, &button);

    host.handleMousePress ({ 900, 900 });
    // Closing the popup removes the cover, and the next client gets number 2 though the first
    // popup is gone.
    EXPECT_EQ (host.getComponentAt (450, 20), &button);
    exl::PopupClient next;
    next.findHost (button);
    next.create();
    EXPECT_EQ (next.getNumber(), 2);
}

TEST (PopupClient, WithoutAHostNothingOpens)
{
    juce::Component lonely;
    exl::PopupClient client;
    // The lone component has no popup host, so neither lookup nor creation succeeds and setting
    // content leaves the client invalid.
    EXPECT_FALSE (client.findHost (lonely));
    EXPECT_FALSE (client.create());
    client.setContentComponent (std::make_unique<juce::Component>());
    EXPECT_FALSE (client.isValid());
}
} // namespace
