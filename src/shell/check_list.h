#pragma once

#include <string>
#include <vector>

#include <QString>
#include <QToolButton>

class QAction;

namespace tarvonel::shell {

// A drop-down list of check boxes on one small button: "Bands: all" until some are
// checked, then "Bands: 20m, 40m". The list stays open while the user checks, so
// several choices take one opening; "Every one" clears them.
class CheckList : public QToolButton {
    Q_OBJECT
public:
    CheckList(const QString& label, const std::vector<std::string>& items, QWidget* parent = nullptr);

    // The items checked, in the list's order, split by commas ("20m,40m"); empty:
    // none checked, which takes every one.
    std::string Text() const;
    // Checks the items `text` names (commas between, any letter case); the others
    // are unchecked, and a name not in the list is passed over.
    void SetText(const QString& text);
    QAction* Item(const QString& name) const;

signals:
    void changed();

private:
    void ShowChecked();

    QString label_;
    std::vector<QAction*> items_;
};

}  // namespace tarvonel::shell
