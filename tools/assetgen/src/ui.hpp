// Screens, buttons and dialogs.
#pragma once
#include "draw.hpp"

namespace art {

Img bg_title();
Img bg_select();
Img bg_room();
Img bg_runway();
Img bg_ballroom();
Img logo();
// playIcon defaults to false, so a caller that wants it has to pass true as the fifth argument.
Img pill_button(int w, int h, const std::string& label, Col c, bool playIcon = false);
// Shared by round_button and arrow_button; both signatures accept every enumerator, so the type
// alone does not keep an icon to one shape.
enum class Icon { Note, NoteOff, Menu, Home, Bag, Store, Frame, Next, Back, Up, Down, NextSmall, BackSmall };
Img round_button(int size, double diameter, Col c, Icon icon);
Img arrow_button(int w, int h, Col c, Icon icon);
Img dialog(int w, int h, const std::string& line1, const std::string& line2);
Img bench();
Img side_bar();
Img category_button(const std::string& label, const Img& icon, Col c);
Img thumb_card(const Img& item, Col c);
Img none_card();
Img sun_texture();
Img heart_texture();

}  // namespace art
