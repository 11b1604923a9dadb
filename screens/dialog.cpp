/*
 * Visibility lives in the backdrop's scale: closing zeroes it, and opening tests it before
 * building new nodes and storing them through the caller's references.
 */
#include "screens/dialog.h"

#include "screens/screen.h"

bool isDialogShowing(const engine::Sprite* backdrop)
{
    // Null means nothing was built yet; a scale of 0 on just one axis still counts as showing.
    return backdrop != nullptr && !(backdrop->scaleX() == 0.0f && backdrop->scaleY() == 0.0f);
}

void openDialog(const ScreenBase& screen, engine::Node* parent, DialogFields fields, const DialogPictures& pictures,
                engine::MenuCallback onFirst, engine::MenuCallback onSecond)
{
    if (isDialogShowing(fields.backdrop)) return;

    // The struct is passed by value, but its members are references, so these assignments change
    // the screen's own pointers.
    fields.backdrop = engine::Sprite::create(pictures.backdrop);
    fields.backdrop->setPosition(screen.design(384, 500));
    fields.backdrop->setScale(screen.scaleX, screen.scaleY);
    parent->addChild(fields.backdrop, 100);

    fields.first = engine::MenuItemImage::create(pictures.first, pictures.first, std::move(onFirst));
    fields.first->setPosition(screen.design(477, 445));
    fields.first->setScale(screen.scaleX, screen.scaleY);

    fields.second = engine::MenuItemImage::create(pictures.second, pictures.second, std::move(onSecond));
    fields.second->setPosition(screen.design(290, 445));
    fields.second->setScale(screen.scaleX, screen.scaleY);

    fields.menu = engine::Menu::create({fields.first, fields.second});
    fields.menu->setPosition(0, 0);
    // The z-order equals the backdrop's, so adding the menu second keeps the buttons in front.
    parent->addChild(fields.menu, 100);
}

void closeDialog(engine::Sprite* backdrop, engine::Menu* menu)
{
    if (backdrop) backdrop->setScale(0.0f);
    if (menu) menu->setScale(0.0f);
}
