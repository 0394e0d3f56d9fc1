#pragma once

#include <span>

namespace tarvonel::shell {

enum class ControlKind { DriveList, FolderList, FileList, Memo, Button, ProgressBar, Edit, DateEdit, Label };

// One control of the main window as designed: place and size in pixels at 96 dots
// per inch (a label that sizes itself to its text has width and height 0; one with a size keeps it), the text it
// starts with, and its hint. Hints are kept with the controls but never shown.
struct ControlDesign {
    const char* name;
    ControlKind kind;
    int left;
    int top;
    int width;
    int height;
    const char* text;
    const char* hint;
};

// The window's client area: the 664 x 305 outer frame less a standard frame, and
// a row below Label1 for the pictures button.
inline constexpr int kClientWidth = 648;
inline constexpr int kClientHeight = 291;
// The font height, in pixels, everything above was laid out for.
inline constexpr int kDesignFontPixels = 11;
// Row heights of the folder list and the file list.
inline constexpr int kFolderRowHeight = 16;
inline constexpr int kFileRowHeight = 13;

inline constexpr const char* kWindowCaption = "Tarvonel  de Korvessa";
// Spot files and the RBN's daily zips, in one list.
inline constexpr const char* kFileMask = "*.csv;*.zip";

// Every control, focusable ones in tab order first, then the labels.
std::span<const ControlDesign> ControlTable();

// A caption label and what it names. Text widths differ between fonts, so the
// design places alone cannot keep a caption off its field: the caption of a field
// moves left to end kCaptionGap before it, a count moves right to start kCaptionGap
// after its caption; neither moves when the gap is already there.
enum class CaptionRule { BeforeField, CountFollows };
struct CaptionDesign {
    const char* caption;
    const char* named;
    CaptionRule rule;
};
inline constexpr int kCaptionGap = 6;  // design pixels

std::span<const CaptionDesign> CaptionTable();

// A button's tooltip: what it does and what it needs. (The design's hints stay
// with the controls, unshown.)
struct ControlTip {
    const char* name;
    const char* tip;
};
std::span<const ControlTip> TipTable();

// How one control follows a window larger than designed: it moves by moveX and
// moveY times the added width and height, and grows by growX and growY times them.
struct ControlStretch {
    const char* name;
    double moveX;
    double moveY;
    double growX;
    double growY;
};
std::span<const ControlStretch> StretchTable();

}  // namespace tarvonel::shell
