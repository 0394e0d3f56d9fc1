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
    // Where the reference tables are read and written, and the last warning, one
    // line each, in the free room between "Analysis..." and the table counts.
    {"Label17", K::Label, 136, 262, 210, 14, "Data folder:", ""},
    {"Label18", K::Label, 136, 276, 210, 14, "", ""},
};

// What each button does and needs, shown as its tooltip.
constexpr ControlTip kTips[] = {
    {"Button1", "Converts the spot file chosen in the file list for the beacon call: keeps its lines, rewrites "
                "their dates to DD/MM/YYYY and adds the bearing from Ref Grid. The bearings need skim.txt or "
                "ctybasic.txt in the data folder."},
    {"Button2", "Opens skimmers.txt of the data folder in the text editor (made empty when missing): paste the "
                "nodes page copied after \"Open browser\" (Ctrl-V) and save it."},
    {"Button3", "Builds skim.txt in the data folder from skimmers.txt (with calls.txt and basicVKinfo.txt when "
                "there), bearings from Ref Grid. Needs skimmers.txt: use \"Open browser\" and \"Make skimmers "
                "file\" first."},
    {"Button4", "Opens the RBN nodes page in the browser. There select all (Ctrl-A) and copy (Ctrl-C), then use "
                "\"Make skimmers file\" to paste it. Needs a browser and the internet."},
    {"Button5", "Downloads calls.txt into the data folder, for \"Process skimmer data\". Needs the internet."},
    {"Button6", "Downloads basicVKinfo.txt into the data folder, for \"Process skimmer data\". Needs the internet."},
    {"Button7", "Downloads cty.dat into the data folder and converts it to ctybasic.txt, the prefix table of the "
                "bearings. Without the internet it converts the cty.dat already there."},
    {"Button8", "Downloads the chosen day's RBN zip into the folder of the file list. Needs the internet."},
    {"Button9", "Opens the analysis window: bearing rose, map, comparison of two calls, hours and timeline of "
                "spot files."},
};

// How the controls follow a window made larger than designed, as shares of the
// added width and height: the lists and the log grow, what lies right of or below
// them moves with them. At the designed size nothing moves.
constexpr ControlStretch kStretches[] = {
    {"DirectoryListBox1", 0, 0, 0.5, 0.5},
    {"FileListBox1", 0.5, 0, 0.5, 0.5},
    {"Memo1", 0, 0.5, 1, 0.5},
    {"ProgressBar1", 0, 1, 1, 0},
    {"Label6", 0, 1, 0, 0}, {"Label7", 0, 1, 0, 0}, {"Label8", 0, 1, 0, 0}, {"Label9", 0, 1, 0, 0},
    {"DateEdit1", 0, 1, 0, 0}, {"Button8", 0, 1, 0, 0}, {"Label13", 0, 1, 0, 0},
    {"Label1", 0, 1, 0, 0}, {"Button9", 0, 1, 0, 0},
    {"Label17", 0, 1, 1, 0}, {"Label18", 0, 1, 1, 0},
    {"Label14", 1, 1, 0, 0}, {"Label2", 1, 1, 0, 0}, {"Label15", 1, 1, 0, 0},
    {"Label10", 1, 1, 0, 0}, {"Label16", 1, 1, 0, 0}, {"Label12", 1, 1, 0, 0},
    {"Label3", 1, 0.5, 0, 0}, {"Edit1", 1, 0.5, 0, 0}, {"Label11", 1, 0.5, 0, 0},
    {"Button2", 1, 0.5, 0, 0}, {"Button3", 1, 0.5, 0, 0}, {"Button4", 1, 0.5, 0, 0},
    {"Button5", 1, 0.5, 0, 0}, {"Button6", 1, 0.5, 0, 0}, {"Button7", 1, 0.5, 0, 0},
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

std::span<const ControlTip> TipTable() { return kTips; }

std::span<const ControlStretch> StretchTable() { return kStretches; }

}  // namespace tarvonel::shell
