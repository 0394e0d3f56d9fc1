#pragma once

#include <QLineEdit>
#include <QWidget>

#include "spotconv/spot_filter.h"

namespace tarvonel::shell {

// The analysis window's filters, one compact row over every tab: each field takes
// what the command line's option takes (bands "20m,40m", modes, continents, a time
// range, hours "18-22", skimmers), and an empty field takes every spot.
class FilterBar : public QWidget {
public:
    FilterBar();

    // The filters typed; raises FilterValueError for a value that names nothing.
    SpotFilter Filter() const;
    // Every field's text, for the key that tells whether to read again.
    std::string Key() const;

    QLineEdit* BandsEdit;
    QLineEdit* ModesEdit;
    QLineEdit* DeContEdit;
    QLineEdit* FromEdit;
    QLineEdit* ToEdit;
    QLineEdit* HoursEdit;
    QLineEdit* SkimmersEdit;
};

}  // namespace tarvonel::shell
