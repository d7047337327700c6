#include "shell/window_registry.h"

namespace windowRegistry {
TitleWindow* titleWindow = nullptr;
AboutScroller* aboutScroller = nullptr;
MenuWindow* menuWindow = nullptr;
BellPreview* bellPreview = nullptr;
TeleportPreview* teleportPreview = nullptr;
Bb84Preview* bb84Preview = nullptr;
BellWindow* currentBellWindow = nullptr;
BellScene* currentBellScene = nullptr;
TeleportWindow* currentTeleportWindow = nullptr;
TeleportScene* currentTeleportScene = nullptr;
Bb84Window* currentBb84Window = nullptr;
Bb84Scene* currentBb84Scene = nullptr;
KeyPanelA* currentKeyPanelA = nullptr;
KeyPanelB* currentKeyPanelB = nullptr;
} // namespace windowRegistry
