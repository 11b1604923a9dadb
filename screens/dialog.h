#pragma once
// The game's two-button dialog: a backdrop with two image buttons in front of it, as
// the exit confirmation and the dress-up screen's home dialogs are. The backdrop sits
// at design (384, 500), the first button at (477, 445), the second at (290, 445), all
// scaled like every sprite and at z-order 100 on their parent. A dialog is closed by
// scaling the backdrop and the menu to 0; nothing is removed.
#include "engine/engine.h"

class ScreenBase;

// The screen's fields for one dialog; they name the newest one built.
struct DialogFields {
    engine::Sprite*& backdrop;
    engine::MenuItemImage*& first;
    engine::MenuItemImage*& second;
    engine::Menu*& menu;
};

struct DialogPictures {
    const char* backdrop;
    const char* first;
    const char* second;
};

// Whether the dialog whose backdrop this is stands on view (one closed by scale 0
// does not count).
bool isDialogShowing(const engine::Sprite* backdrop);

// Builds a dialog on `parent` with the geometry of `screen`. Does nothing while the
// fields' dialog is showing: a second one over it could never be closed, since the
// fields only reach the newest.
void openDialog(const ScreenBase& screen, engine::Node* parent, DialogFields fields, const DialogPictures& pictures,
                engine::MenuCallback onFirst, engine::MenuCallback onSecond);

// Scales the backdrop and the menu to 0 (either may be null: nothing was built yet).
void closeDialog(engine::Sprite* backdrop, engine::Menu* menu);
