#pragma once

#include <memory>
#include <optional>

#include <QString>

class QSettings;

namespace tarvonel::shell {

// The names of the remembered values. Every value is stored as text.
namespace setting {
inline constexpr const char* kLeft = "Tarvonelleft";
inline constexpr const char* kTop = "Tarvoneltop";
inline constexpr const char* kDrive = "TarvonelDrv";
inline constexpr const char* kFolder = "TarvonelDir";
inline constexpr const char* kGrid = "TarvonelGrid";
inline constexpr const char* kCall = "TarvonelCall";
// The Live tab's: the user's own login call (never a made-up default), the feed's
// host and port ("7000", "7001", "both"), the window's minutes.
inline constexpr const char* kLiveLogin = "LiveLogin";
inline constexpr const char* kLiveHost = "LiveHost";
inline constexpr const char* kLivePort = "LivePort";
inline constexpr const char* kLiveMinutes = "LiveMinutes";
// Hosts of the download servers and of the nodes page: read, never written, so a
// value set by hand stays until it is changed by hand.
inline constexpr const char* kCountryHost = "CountryHost";
inline constexpr const char* kMakerHost = "MakerHost";
inline constexpr const char* kRbnHost = "RbnHost";
inline constexpr const char* kRbnArchiveHost = "RbnArchiveHost";
// The analysis window's inputs and choices, written at close once it was opened.
inline constexpr const char* kAnalysisCall = "AnalysisCall";
inline constexpr const char* kAnalysisSide = "AnalysisSide";
inline constexpr const char* kAnalysisTab = "AnalysisTab";
inline constexpr const char* kCompareA = "CompareA";
inline constexpr const char* kCompareB = "CompareB";
inline constexpr const char* kCompareSide = "CompareSide";
inline constexpr const char* kCompareSlot = "CompareSlot";
inline constexpr const char* kCompareMethod = "CompareMethod";
inline constexpr const char* kCompareTurn = "CompareTurn";
inline constexpr const char* kCompareFirst = "CompareFirst";
inline constexpr const char* kCompareNames = "CompareNames";
inline constexpr const char* kCompareStart = "CompareStart";
inline constexpr const char* kCompareEnd = "CompareEnd";
inline constexpr const char* kFilterBands = "FilterBands";
inline constexpr const char* kFilterModes = "FilterModes";
inline constexpr const char* kFilterDeCont = "FilterDeCont";
inline constexpr const char* kFilterFrom = "FilterFrom";
inline constexpr const char* kFilterTo = "FilterTo";
inline constexpr const char* kFilterHours = "FilterHours";
inline constexpr const char* kFilterSkimmers = "FilterSkimmers";  // the partners: skimmers, or stations heard
inline constexpr const char* kFilterTypes = "FilterTypes";
inline constexpr const char* kFilterDxCont = "FilterDxCont";
inline constexpr const char* kFilterMinSnr = "FilterMinSnr";
inline constexpr const char* kFilterShown = "FilterShown";  // "1": the choices shown, not folded away
inline constexpr const char* kRoseSector = "RoseSector";
}  // namespace setting

// The per-user settings store, open for the whole run: on Windows the registry
// key HKEY_CURRENT_USER\Software\Korvessa, elsewhere the INI file Korvessa.ini in
// the user's configuration folder ($XDG_CONFIG_HOME or ~/.config).
class SettingsStore {
public:
    static std::unique_ptr<SettingsStore> OpenForUser();
    explicit SettingsStore(std::unique_ptr<QSettings> settings);
    ~SettingsStore();

    // The stored text, cut at its first NUL; empty stays empty. A value that is
    // not text raises "Invalid data type for '%s'".
    QString ReadString(const char* name, const QString& fallback) const;

    // The stored text read as an integer (optional sign, decimal digits); any
    // other text, the empty one included, gives the fallback.
    int ReadInteger(const char* name, int fallback) const;

    // Raises "Failed to set data for '%s'" when the value cannot be stored.
    void WriteString(const char* name, const QString& value);
    void WriteInteger(const char* name, int value);

    QString Location() const;

private:
    std::optional<QString> StoredText(const char* name) const;

    std::unique_ptr<QSettings> settings_;
};

// Optional sign and decimal digits within the range of int; nothing else.
std::optional<int> ParseInteger(const QString& text);

}  // namespace tarvonel::shell
