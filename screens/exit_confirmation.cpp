#include "screens/exit_confirmation.h"

#include "screens/hello_world.h"

namespace exit_confirmation {

bool isShowing(const engine::Sprite* exitBox)
{
    // Not now closes a dialog by scaling it to 0; that one no longer counts.
    return exitBox != nullptr && !(exitBox->scaleX() == 0.0f && exitBox->scaleY() == 0.0f);
}

void open(engine::Layer* screen, float visibleWidth, float visibleHeight, float scaleX, float scaleY,
          engine::MenuCallback onExit, engine::MenuCallback onNotNow, engine::Sprite*& exitBox,
          engine::MenuItemImage*& exitItem, engine::MenuItemImage*& notNowItem, engine::Menu*& exitMenu)
{
    // A second dialog over a showing one could never be hidden again: the fields
    // only name the newest.
    if (isShowing(exitBox)) return;

    const auto design = [&](float x, float y) {
        return engine::Vec2(visibleWidth / 768 * x, visibleHeight / 1024 * y);
    };

    exitBox = engine::Sprite::create("box2.png");
    exitBox->setPosition(design(384, 500));
    exitBox->setScale(scaleX, scaleY);
    screen->addChild(exitBox, 100);

    exitItem = engine::MenuItemImage::create("exit_button.png", "exit_button.png", std::move(onExit));
    exitItem->setPosition(design(477, 445));
    exitItem->setScale(scaleX, scaleY);

    notNowItem = engine::MenuItemImage::create("not_now_button.png", "not_now_button.png", std::move(onNotNow));
    notNowItem->setPosition(design(290, 445));
    notNowItem->setScale(scaleX, scaleY);

    exitMenu = engine::Menu::create({exitItem, notNowItem});
    exitMenu->setPosition(0, 0);
    screen->addChild(exitMenu, 100);
}

void hide(engine::Sprite* exitBox, engine::Menu* exitMenu)
{
    if (exitBox) exitBox->setScale(0.0f);
    if (exitMenu) exitMenu->setScale(0.0f);
}

void returnToTitle()
{
    engine::Director::instance()->replaceScene(engine::TransitionFade::create(0.5f, HelloWorld::createScene()));
}

}  // namespace exit_confirmation
