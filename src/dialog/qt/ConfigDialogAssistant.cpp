// The settings dialog's hold on the character, astFrog: its library at
// creation, the first-run introduction, and what every close keeps of it.
#include "dialog/qt/ConfigDialog.h"

#include "character/qt/oaAssist.h"
#include "character/qt/oaStage.h"
#include "platform/qt/QtFrameSound.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/QtConversions.h"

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
    store_->WriteBool("Assistant", "FirstRun", false);
    if (!astFrog_)
        return;
    store_->WriteString("Assistant", "AssistantPath", astFrog_->ActorLibrary());
    store_->WriteBool("Assistant", "ShowAssistant", astFrog_->Visible());
    store_->WriteInteger("Assistant", "AssistantX", astFrog_->StageLeft());
    store_->WriteInteger("Assistant", "AssistantY", astFrog_->StageTop());
    astFrog_->SetVisible(false);
}

} // namespace vm
