// The settings dialog's hold on the character, astFrog: its library at
// creation, the first-run introduction, and what every close keeps of it.
#include "dialog/qt/ConfigDialog.h"

#include "character/qt/oaAssist.h"
#include "character/qt/oaStage.h"
#include "platform/qt/QtFrameSound.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/QtConversions.h"

#include <QAction>
#include <QTimer>

namespace vm {

// Creation steps 9 and 11. A missing or broken library leaves the character
// hidden; the dialog and the show go on without it.
void TfrmConfig::AssistantCreateStep(bool firstRun, const std::string& runModeText)
{
    frameSound_ = std::make_unique<QtFrameSound>();
    astFrog_ = std::make_unique<TAssistant>(nullptr, frameSound_.get());
    SetAssistantLibrary(store_->ReadString("Assistant", "AssistantPath", installDir_ + "rudiva.elf"));
    if (firstRun && runModeText == "PreviewMode") {
        astFrog_->Show(false);
        astFrog_->MoveTo(500, 300);
        astFrog_->Speak(sml_.Text("strConfig", ""), 0);
    }
}

void TfrmConfig::SetAssistantLibrary(const std::string& path)
{
    try {
        astFrog_->SetActorLibrary(path);
    } catch (const std::exception&) {
        // The character stays hidden; nothing else depends on it.
    }
}

// Close steps 1 and 3.
void TfrmConfig::AssistantCloseStep()
{
    if (tmrBar)
        tmrBar->stop();
    // One write of the file for everything the close keeps.
    store_->Transaction([&] {
        store_->WriteBool("Assistant", "FirstRun", false);
        // A frog that never came (no library) keeps what the store says of it:
        // its path stays for when the file is back, its place and switches too.
        if (!astFrog_ || !assistantStarted_)
            return;
        store_->WriteString("Assistant", "AssistantPath", astFrog_->ActorLibrary());
        store_->WriteBool("Assistant", "ShowAssistant", astFrog_->Visible());
        store_->WriteBool("Assistant", "ShowPrompt", pmiPrompt->isChecked());
        store_->WriteBool("Assistant", "AssistantMove", pmiMove->isChecked());
        const Rect stage = astFrog_->GetStageBounds();
        store_->WriteInteger("Assistant", "AssistantX", stage.Left);
        store_->WriteInteger("Assistant", "AssistantY", stage.Top);
    });
    if (astFrog_)
        astFrog_->SetVisible(false);
}

} // namespace vm
