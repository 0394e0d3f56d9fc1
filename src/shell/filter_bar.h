#pragma once

#include <string>

#include <QWidget>

#include "analysis/filter_values.h"
#include "spotconv/spot_filter.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace tarvonel::shell {

class CheckList;
class SettingsStore;

// The analysis window's filters over every tab, the command line's filters all: a
// line that says which are in force, and under it, shown on demand, the bands,
// modes, types and continents as drop-down check lists and the time range, hours,
// partners and least SNR as typed text. Folded away it takes one line, so the
// pictures keep their room on a small screen; any field left empty takes every spot.
class FilterBar : public QWidget {
    Q_OBJECT
public:
    FilterBar();

    // The choices as the command line's options take them, for a reading of `side`:
    // the partners typed are skimmers on the heard side, stations heard on the
    // beacon side.
    FilterTexts Texts(Side side) const;
    // The filter of those choices, by the command line's rule; raises
    // FilterValueError for a value that names nothing.
    SpotFilter Filter(Side side) const;
    // Every choice as text, for the key that tells whether to read again.
    std::string Key() const;

    // Shows the filters in force again, for the side now read (the summary names
    // the partners as skimmers or as stations heard).
    void ShowSummary(Side side);

    void LoadChoices(const SettingsStore& store);
    void SaveChoices(SettingsStore& store) const;

    QToolButton* ShowButton = nullptr;  // folds the choices away and back
    QLabel* Summary = nullptr;          // the filters in force, or that every spot is taken
    QWidget* Panel = nullptr;           // the choices
    CheckList* Bands = nullptr;
    CheckList* Modes = nullptr;
    CheckList* Types = nullptr;
    CheckList* DeConts = nullptr;  // the skimmers' continents
    CheckList* DxConts = nullptr;  // the continents of the stations heard
    QLineEdit* FromEdit = nullptr;
    QLineEdit* ToEdit = nullptr;
    QLineEdit* HoursEdit = nullptr;
    QLineEdit* PartnersEdit = nullptr;
    QLineEdit* MinSnrEdit = nullptr;

signals:
    void changed();

private:
    Side side_ = Side::Heard;
};

}  // namespace tarvonel::shell
