/*
 * Ends the program from the title screen or the menu, by its exit button or through the window
 * manager, and requires a clean end each time. It also holds the navigation steps that scenarios
 * share. These build on each other: goToMenu needs a started program, openDemo a menu on screen,
 * returnToMenu an open demo. Each returns only once the next screen is drawn, so a following click
 * has a target.
 */
#include "layout.h"
#include "scenarios.h"

using namespace layout;

void titleExit(Session& s) {
    s.start();
    s.waitForTitleFrame();
    s.click(titleWindow, title::exit);
    s.expectCleanEnd(5);
}

void titleClosedByWindowManager(Session& s) {
    s.start();
    s.waitForTitleFrame();
    s.closeByWindowManager(titleWindow);
    s.expectCleanEnd(5);
}

void goToMenu(Session& s) {
    s.waitForTitleFrame();
    s.click(titleWindow, title::go);
    s.waitForWindow(menuWindow, 5);
    s.waitForWindowGone(titleWindow, 5);
    s.waitUntil("the menu with its three previews", 5, [&] { return menuDrawn(s.shot(menuWindow)); });
}

void openDemo(Session& s, const Demo& demo) {
    s.click(menuWindow, frameEdge(demo.menuFrame));
    waitForDemoDrawn(s, demo);
}

void waitForDemoDrawn(Session& s, const Demo& demo) {
    s.waitForWindow(demo.title, 5);
    // Drawn when its red "Return" and its black 3D view with something in it are on the screen, and the
    // picture has settled.
    const auto drawn = [&](const Screenshot& shot) {
        const Rect& r = demo.returnButton;
        return shot.count(r, {255, 0, 0}, 40) > r.w * r.h / 3 &&
               shot.count(demo.scene, {0, 0, 0}, 10) > demo.scene.w * demo.scene.h / 5 &&
               shot.lit(demo.scene, 60) > 2000;
    };
    // Starts as a 0x0 image, which differing() counts as wholly different, so the first poll
    // cannot settle; two successive identical shots are needed.
    Screenshot last;
    s.waitUntil(std::string("the first frame of \"") + demo.title + "\"", 5, [&] {
        Screenshot now = s.shot(demo.title);
        const bool settled = drawn(now) && now.differing(last, {0, 0, now.width, now.height}) == 0;
        last = std::move(now);
        return settled;
    });
}

void returnToMenu(Session& s, const Demo& demo) {
    s.click(demo.title, demo.returnButton);
    s.waitForWindowGone(demo.title, 5);
    // The window test comes first because shot() throws when the window is absent, which would end
    // the wait instead of polling again.
    s.waitUntil("the menu again", 5, [&] { return s.window(menuWindow) && menuDrawn(s.shot(menuWindow)); });
}

bool menuDrawn(const Screenshot& menuShot) {
    for (Rect preview : {menu::bellPreview, menu::teleportPreview, menu::bb84Preview})
        if (menuShot.lit(preview, 60) < 500) return false;
    // The gold threshold is about 38 % of the 786432 pixels.
    return menuShot.count({0, 0, 1024, 768}, menu::gold, 8) > 300000 &&
           menuShot.count(menu::exit, {255, 0, 0}, 8) > 2000;
}

void menuExit(Session& s) {
    s.start();
    goToMenu(s);
    s.click(menuWindow, menu::exit);
    s.expectCleanEnd(5);
}

void menuClosedByWindowManager(Session& s) {
    s.start();
    goToMenu(s);
    s.closeByWindowManager(menuWindow);
    s.expectCleanEnd(5);
}
