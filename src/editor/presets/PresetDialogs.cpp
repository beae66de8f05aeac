/*
 * Supplies the standard PresetDialogs: an asynchronous message box for confirmations and a modal
 * alert window with a text field for names. Informing uses PresetModelSync::showMessageBox. Each
 * helper returns at once and reports the user's answer later through the function it was given.
 */
#include "PresetDialogs.h"

#include "models/PresetModel.h"
#include "models/PresetModelSync.h"

namespace cvl
{
namespace
{
    // Key of the alert window's text editor; the same key reads the typed text back.
    const juce::String nameField{ "name" };

    void confirmWithMessageBox (const juce::String& title, const juce::String& message,
                                const juce::String& confirmText, std::function<void (bool)> answer)
    {
        juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                          .withIconType (juce::MessageBoxIconType::QuestionIcon)
                                          .withTitle (title)
                                          .withMessage (message)
                                          .withButton (confirmText)
                                          .withButton (TRANS ("Cancel")),
                                      [answer = std::move (answer)] (int result) { answer (result == 1); });
    }

    void askNameWithAlertWindow (const juce::String& title, const juce::String& initialName,
                                 std::function<void (juce::String)> answer)
    {
        // The final true in enterModalState lets the modal manager delete the window once it is
        // dismissed. The callback reads the text before that.
        auto* window = new juce::AlertWindow (title, {}, juce::MessageBoxIconType::NoIcon);
        window->addTextEditor (nameField, initialName);
        window->addButton (TRANS ("OK"), 1, juce::KeyPress (juce::KeyPress::returnKey));
        window->addButton (TRANS ("Cancel"), 0, juce::KeyPress (juce::KeyPress::escapeKey));
        window->enterModalState (true,
                                 juce::ModalCallbackFunction::create (
                                     [window, answer = std::move (answer)] (int result)
                                     {
                                         // Cancel or Escape gives 0, so answer is never called for
                                         // a cancelled dialog.
                                         if (result == 1)
                                             answer (window->getTextEditorContents (nameField));
                                     }),
                                 true);
    }
} // namespace

const PresetDialogs& PresetDialogs::standard()
{
    // Built once on first use and shared by every caller that takes the default dialogs.
    static const PresetDialogs dialogs{ confirmWithMessageBox, askNameWithAlertWindow,
                                        PresetModelSync::showMessageBox };
    return dialogs;
}
} // namespace cvl
