// What every close of the settings dialog keeps of the character, astFrog.
#include "dialog/qt/ConfigDialog.h"

#include "character/qt/oaAssist.h"
#include "dialog/qt/Session.h"
#include "settings/Config.h"

#include <QAction>
#include <QTimer>

namespace vm {

// Close steps 1 and 3.
void TfrmConfig::AssistantCloseStep()
{
    if (tmrBar)
        tmrBar->stop();
    SettingsStore& store = session_.Store();
    // One write of the file for everything the close keeps.
    store.Transaction([&] {
        WriteSetting(store, &TShowSettings::FirstRun, false);
        // A frog that never came (no library) keeps what the store says of it:
        // its path stays for when the file is back, its place and switches too.
        if (!session_.HasAssistant() || !assistantStarted_)
            return;
        TAssistant& frog = session_.astFrog();
        WriteSetting(store, &TShowSettings::AssistantPath, frog.ActorLibrary());
        WriteSetting(store, &TShowSettings::ShowAssistant, frog.Visible());
        WriteSetting(store, &TShowSettings::ShowPrompt, pmiPrompt->isChecked());
        WriteSetting(store, &TShowSettings::AssistantMove, pmiMove->isChecked());
        const Rect stage = frog.GetStageBounds();
        WriteSetting(store, &TShowSettings::AssistantX, int32_t(stage.Left));
        WriteSetting(store, &TShowSettings::AssistantY, int32_t(stage.Top));
    });
    if (session_.HasAssistant())
        session_.astFrog().SetVisible(false);
}

} // namespace vm
