#pragma once

// The one home of every default the window and the command line share.
namespace tarvonel::defaults {

inline constexpr const char* kGrid = "QF55HJ";            // reference locator
inline constexpr const char* kBeaconCall = "QZ7RLM";      // beacon call
inline constexpr const char* kCountryHost = "www.country-files.com";  // cty.dat publisher
inline constexpr const char* kMakerHost = "";             // calls.txt, basicVKinfo.txt: none known
inline constexpr const char* kRbnHost = "www.reversebeacon.net";      // the nodes page
inline constexpr const char* kRbnArchiveHost = "data.reversebeacon.net";  // the RBN's daily zips
inline constexpr int kPictureSize = 1000;                 // pixels of a saved rose or map
inline constexpr int kSmallestPicture = 200;              // below it no text can stand apart
inline constexpr int kLargestPicture = 8000;
// The charts (the comparison, the hours of the day, the timeline) hold axes, a legend
// and a two-line title: below this width their labels cannot stand apart at the
// smallest readable text.
inline constexpr int kSmallestChart = 400;

}  // namespace tarvonel::defaults
