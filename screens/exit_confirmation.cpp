/*
 * Binds the shared two-button dialog to a screen's exit fields and pictures, with Exit as the
 * first button and Not now as the second.
 */
#include "screens/exit_confirmation.h"

#include "screens/dialog.h"
#include "screens/hello_world.h"
#include "screens/screen.h"

namespace exit_confirmation {

namespace {
const DialogPictures kPictures{"box2.png", "exit_button.png", "not_now_button.png"};
}  // namespace

const std::vector<std::string>& pictures()
{
    // Built once, on the first call, so the returned reference stays valid afterwards.
    static const std::vector<std::string> list = {kPictures.backdrop, kPictures.first, kPictures.second};
    return list;
}

bool isShowing(const engine::Sprite* exitBox) { return isDialogShowing(exitBox); }

void open(ScreenBase& screen, engine::MenuCallback onNotNow)
{
    // The screen is both geometry source and parent; the Exit lambda keeps a reference to it, so
    // it must outlive the callback.
    openDialog(screen, &screen, {screen.exitBox, screen.exitItem, screen.notNowItem, screen.exitMenu},
               kPictures,
               [&screen](engine::Ref* sender) { screen.ClickedExit(sender); }, std::move(onNotNow));
}

void hide(engine::Sprite* exitBox, engine::Menu* exitMenu) { closeDialog(exitBox, exitMenu); }

void returnToTitle()
{
    engine::Director::instance()->replaceScene(engine::TransitionFade::create(0.5f, HelloWorld::createScene()));
}

}  // namespace exit_confirmation
