/*
 * A fixed table that pairs each controller picture with its keyboard form. Texture loading walks
 * it from the top and takes the first match, so a second entry for the same controller picture
 * would never be reached.
 */
#pragma once

#include <string_view>

namespace Tamber::Material {

// Pictures that show game-controller buttons, and their keyboard forms,
// used when no game controller is present.
struct tbKeyboardPicture {
    // Compared character for character with the requested name, so case and slashes must be
    // written as the callers write them.
    std::wstring_view controller;
    std::wstring_view keyboard;
};

// For example, TrebuchetFontGem.tga is replaced by TrebuchetFontGemK.tga, in the same folder.
inline constexpr tbKeyboardPicture kKeyboardPictures[] = {
    {.controller = L"Common/Textures/TrebuchetFontGem.tga",
     .keyboard = L"Common/Textures/TrebuchetFontGemK.tga"},
    {.controller = L"Common/Textures/TrebuchetFontOrange.tga",
     .keyboard = L"Common/Textures/TrebuchetFontOrangeK.tga"},
    {.controller = L"Common/Textures/TrebuchetFontRed.tga",
     .keyboard = L"Common/Textures/TrebuchetFontRedK.tga"},
    {.controller = L"Common/Textures/TrebuchetFontWhite.tga",
     .keyboard = L"Common/Textures/TrebuchetFontWhiteK.tga"},
    {.controller = L"MainMenu/Help/StuntList1.tga", .keyboard = L"MainMenu/Help/StuntList1K.tga"},
    {.controller = L"MainMenu/Help/StuntList2.tga", .keyboard = L"MainMenu/Help/StuntList2K.tga"},
    {.controller = L"GameMenu/Help/HelpAndControlsBG.tga",
     .keyboard = L"GameMenu/Help/HelpAndControlsBGK.tga"},
    {.controller = L"GameMenu/Help/HelpAndControlsBG2.tga",
     .keyboard = L"GameMenu/Help/HelpAndControlsBG2K.tga"},
};

}  // namespace Tamber::Material
