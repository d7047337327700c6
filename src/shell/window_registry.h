#pragma once

class TitleWindow;
class AboutScroller;
class MenuWindow;
class BellPreview;
class TeleportPreview;
class Bb84Preview;
class BellWindow;
class BellScene;
class TeleportWindow;
class TeleportScene;
class Bb84Window;
class Bb84Scene;
class KeyPanelA;
class KeyPanelB;

// Non-owning references to the most recently created object of each kind. Callbacks and draws reach
// the objects of other screens only through these.
namespace windowRegistry {
extern TitleWindow* titleWindow;
extern AboutScroller* aboutScroller;
extern MenuWindow* menuWindow;
extern BellPreview* bellPreview;
extern TeleportPreview* teleportPreview;
extern Bb84Preview* bb84Preview;
extern BellWindow* currentBellWindow;
extern BellScene* currentBellScene;
extern TeleportWindow* currentTeleportWindow;
extern TeleportScene* currentTeleportScene;
extern Bb84Window* currentBb84Window;
extern Bb84Scene* currentBb84Scene;
extern KeyPanelA* currentKeyPanelA;
extern KeyPanelB* currentKeyPanelB;
} // namespace windowRegistry
