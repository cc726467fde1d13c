// The online block of ZintraController: forwarders to the delegates under game/online/.
#include "game/ZintraController.h"
#include "game/online/AppUpdateNotice.h"

namespace Zintra {

void ZintraController::OnAppUpdateSelected(void*, const ClickArgs&) {
    appUpdateNotice->OnUpdateSelected();
}

void ZintraController::OnAppUpdateCloseSelected(void*, const ClickArgs&) {
    appUpdateNotice->OnCloseSelected();
}

void ZintraController::SetCloseAppOnUpdateEvent(bool value) {
    appUpdateNotice->SetCloseAppOnUpdateEvent(value);
}

} // namespace Zintra
