#pragma once
// The exit confirmation every screen opens on a key release: the game's two-button
// dialog (screens/dialog.h) with "box2.png", Exit and Not now, kept in the screen's
// exitBox, exitItem, notNowItem and exitMenu.
#include "engine/engine.h"

class ScreenBase;

namespace exit_confirmation {

// The dialog's pictures, decoded ahead by every screen that can open it.
const std::vector<std::string>& pictures();

// Whether the newest dialog is on view (a dialog hidden by scale 0 does not count).
bool isShowing(const engine::Sprite* exitBox);

// Builds the dialog over `screen`: Exit runs the screen's ClickedExit, Not now
// `onNotNow`. Does nothing while a dialog is showing.
void open(ScreenBase& screen, engine::MenuCallback onNotNow);

// Not now: scale the box and the menu to 0 (nothing is removed).
void hide(engine::Sprite* exitBox, engine::Menu* exitMenu);

// Exit from a screen other than the title: fade of 0.5 s to a new title screen.
void returnToTitle();

}  // namespace exit_confirmation
