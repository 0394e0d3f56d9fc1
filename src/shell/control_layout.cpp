#include "control_layout.h"

#include "common/defaults.h"

namespace tarvonel::shell {

namespace {

using K = ControlKind;

// The count labels start with placeholder texts; the first activation empties them.
constexpr ControlDesign kControls[] = {
    {"DriveComboBox1", K::DriveList, 88, 8, 161, 19, "", ""},
    {"DirectoryListBox1", K::FolderList, 256, 8, 177, 73, "", ""},
    {"FileListBox1", K::FileList, 448, 8, 161, 65, "", ""},
    {"Memo1", K::Memo, 88, 96, 297, 57, "", ""},
    {"Button1", K::Button, 88, 64, 129, 25, "Process File", "Process CSV file data"},
    {"ProgressBar1", K::ProgressBar, 88, 160, 297, 17, "", ""},
    {"Edit1", K::Edit, 464, 88, 81, 21, defaults::kGrid, ""},
    {"Button2", K::Button, 416, 152, 129, 17, "Make skimmers file", "Past clipboard into skimmers file"},
    {"Button3", K::Button, 416, 200, 129, 25, "Process skimmer data", "Skimmers + calls.txt -> skim.txt"},
    {"Button4", K::Button, 416, 128, 129, 17, "Open browser", "Opens browser, use Ctrl-A then Ctrl-C"},
    {"Edit2", K::Edit, 88, 32, 73, 21, defaults::kBeaconCall, ""},
    {"Button6", K::Button, 560, 128, 75, 17, "VKcalls", ""},
    {"Button5", K::Button, 560, 152, 73, 17, "calls.txt", ""},
    {"Button7", K::Button, 558, 177, 73, 17, "ctybasic.txt", ""},
    // Fetching an RBN archive day, in the free room under the counts.
    {"DateEdit1", K::DateEdit, 144, 204, 100, 21, "", "RBN archive day to fetch"},
    {"Button8", K::Button, 252, 204, 81, 21, "Fetch day", "Fetch the day's zip into the folder of the file list"},
    // The pictures of the last processed file, in the free room under Label1.
    {"Button9", K::Button, 8, 264, 121, 21, "Analysis...",
     "Bearing rose and great-circle map of the last processed file"},

    {"Label1", K::Label, 8, 240, 0, 0,
     "Utilty to change date coding in RBN CSV files from  YYYY-MM-DD to DD/MM/YYYY format and add bearing", ""},
    // The three table counts, captioned, in the free room right of "Analysis...":
    // under "Process skimmer data" they would have no room for a caption, and the
    // last one would run into the description line.
    {"Label2", K::Label, 416, 268, 0, 0, "Label2", ""},
    {"Label3", K::Label, 416, 88, 0, 0, "Ref Grid:", "Ref Grid"},
    {"Label4", K::Label, 24, 32, 0, 0, "Beacon call", "Beacon call"},
    {"Label5", K::Label, 8, 8, 0, 0, "CSV selection:", ""},
    {"Label6", K::Label, 120, 184, 0, 0, "Label6", ""},
    {"Label7", K::Label, 272, 184, 0, 0, "Label7", ""},
    {"Label8", K::Label, 88, 184, 0, 0, "Lines:", ""},
    {"Label9", K::Label, 216, 184, 0, 0, "Matches:", ""},
    {"Label10", K::Label, 492, 268, 0, 0, "Label10", ""},
    {"Label11", K::Label, 560, 112, 0, 0, "Latest:", ""},
    {"Label12", K::Label, 599, 268, 0, 0, "Label12", ""},
    {"Label13", K::Label, 88, 208, 0, 0, "RBN day:", ""},
    {"Label14", K::Label, 352, 268, 0, 0, "Skimmers:", ""},
    {"Label15", K::Label, 468, 268, 0, 0, "VK:", ""},
    {"Label16", K::Label, 546, 268, 0, 0, "Prefixes:", ""},
};

using R = CaptionRule;

constexpr CaptionDesign kCaptions[] = {
    {"Label5", "DriveComboBox1", R::BeforeField}, {"Label4", "Edit2", R::BeforeField},
    {"Label3", "Edit1", R::BeforeField},          {"Label13", "DateEdit1", R::BeforeField},
    {"Label8", "Label6", R::CountFollows},        {"Label9", "Label7", R::CountFollows},
    {"Label14", "Label2", R::CountFollows},       {"Label15", "Label10", R::CountFollows},
    {"Label16", "Label12", R::CountFollows},
};

}  // namespace

std::span<const ControlDesign> ControlTable() { return kControls; }

std::span<const CaptionDesign> CaptionTable() { return kCaptions; }

}  // namespace tarvonel::shell
