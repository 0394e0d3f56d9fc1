#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analysis/compare_pairs.h"
#include "analysis_tab.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace tarvonel::shell {

// Is A louder than B: the pairs of their spots that share a partner, a band and a
// time slot, as a difference rose beside the intervals per band, and the verdict.
class CompareTab : public AnalysisTab {
public:
    explicit CompareTab(const TabContext& context);

    std::vector<std::string> Calls(const std::string& windowCall) const override;
    std::string ReadGroup() const override { return "compare"; }
    std::string ReadChoices() const override;
    std::optional<Side> OwnSide() const override;
    Reader MakeReader() override;
    std::optional<TabPicture> Picture(const PictureStyle& style) const override;

    QLineEdit* CallA = nullptr;
    QLineEdit* CallB = nullptr;
    // The side of A and B, apart from the other tabs' side: two stations heard are
    // compared far more often than two skimmers.
    QComboBox* SideBox = nullptr;
    // "Two calls" (A and B) or "One call, in turns" (A's call, two antennas).
    QComboBox* MethodBox = nullptr;
    QComboBox* SlotBox = nullptr;    // minutes
    QComboBox* TurnBox = nullptr;    // minutes of a turn
    QComboBox* FirstBox = nullptr;   // the antenna of the first turn
    QLineEdit* NamesEdit = nullptr;  // "Yagi,Vertical"
    QLineEdit* StartEdit = nullptr;  // the first turn's start, "YYYY-MM-DD HH:MM" UTC; empty: the first spot's turn
    QLineEdit* EndEdit = nullptr;    // the last turn's end; empty: to the last spot
    QWidget* TurnsRow = nullptr;     // the choices of turns, a row of their own shown in turns only
    bool InTurns() const;
    QComboBox* SectorBox = nullptr;  // of the difference rose
    QCheckBox* PerSkimmerBox = nullptr;  // a table of each partner's pairs below the verdict
    QLabel* Verdict = nullptr;       // the finding of all pairs, in words
    // One row per partner (skimmer, or station heard on the beacon side): pairs,
    // median and interval, as the command line's --per-skimmer prints them.
    QTableWidget* PartnerTable = nullptr;

private:
    void FillPartnerTable();

    std::shared_ptr<const ComparePairs> pairs_;
};

}  // namespace tarvonel::shell
