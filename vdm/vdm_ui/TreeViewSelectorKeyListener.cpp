/*
 * Maps the four arrow keys to the selector's moves and consumes them, letting every other key pass
 * on.
 */
namespace vdm
{
bool TreeViewSelectorKeyListener::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto code = key.getKeyCode();
    if (code == juce::KeyPress::leftKey)
        selector.keyLeft();
    else if (code == juce::KeyPress::upKey)
        selector.keyUp();
    else if (code == juce::KeyPress::rightKey)
        selector.keyRight();
    else if (code == juce::KeyPress::downKey)
        selector.keyDown();
    else
        return false;

    // A current node without a parent is the root, so one more step down moves off it.
    if (! allowRootSelection && ! selector.getCurrent().getParent().isValid())
        selector.keyDown();
    return true;
}
} // namespace vdm
