#pragma once
// The exit confirmation every screen opens on a key release. The four fields live in
// each screen (exitBox, exitItem, notNowItem, exitMenu); this is the one copy of the
// code that builds and hides the dialog.
#include "engine/engine.h"

namespace exit_confirmation {

// Whether the newest dialog is on view (a dialog hidden by scale 0 does not count).
bool isShowing(const engine::Sprite* exitBox);

// Builds the dialog over `screen`: box at design (384, 500), Exit at (477, 445),
// Not now at (290, 445), z-order 100. Does nothing while a dialog is showing, so a
// second key release cannot stack a dialog that nothing could hide.
void open(engine::Layer* screen, float visibleWidth, float visibleHeight, float scaleX, float scaleY,
          engine::MenuCallback onExit, engine::MenuCallback onNotNow, engine::Sprite*& exitBox,
          engine::MenuItemImage*& exitItem, engine::MenuItemImage*& notNowItem, engine::Menu*& exitMenu);

// Not now: scale the box and the menu to 0 (nothing is removed).
void hide(engine::Sprite* exitBox, engine::Menu* exitMenu);

// Exit from a screen other than the title: fade of 0.5 s to a new title screen.
void returnToTitle();

// Convenience for a screen class with the usual fields and handlers.
template <class Screen>
void openFor(Screen* screen, void (Screen::*notNow)(engine::Ref*))
{
    open(screen, screen->visibleWidth, screen->visibleHeight, screen->scaleX, screen->scaleY,
         [screen](engine::Ref* sender) { screen->ClickedExit(sender); },
         [screen, notNow](engine::Ref* sender) { (screen->*notNow)(sender); }, screen->exitBox, screen->exitItem,
         screen->notNowItem, screen->exitMenu);
}

}  // namespace exit_confirmation
