#pragma once

namespace tarvonel {

// The pictures need a QGuiApplication (for fonts). Where none runs (the command
// line), one is made for the rest of the program, on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise, so no display is needed; Qt's warnings are then
// kept off the output.
void EnsureGuiApplication();

// The Qt platform that draws without a screen: offscreen, or on Windows (whose Qt
// has no FreeType for offscreen) minimal with Windows' fonts.
const char* HeadlessPlatform();

}  // namespace tarvonel
