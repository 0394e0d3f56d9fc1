/*
 * Holds a set of names as the checked state of menu actions, with no second copy: Text reads the
 * selection from them and SetText writes it back. A click toggles one action, whose handler
 * refreshes the button's words and emits changed; SetText handles a whole list and ends in a
 * single changed.
 */
#include "check_list.h"

#include <QMenu>
#include <QMouseEvent>

#include "text_bridge.h"

namespace tarvonel::shell {

namespace {

// A menu that stays open when a check box in it is clicked.
class StayingMenu : public QMenu {
protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QAction* action = actionAt(event->position().toPoint());
        if (action && action->isCheckable() && action->isEnabled()) {
            // Triggering flips the check and runs its handlers, while skipping the base class
            // keeps the menu open. "Every one" is not checkable, so it goes to the base class and
            // closes the menu.
            action->trigger();
            return;
        }
        QMenu::mouseReleaseEvent(event);
    }
};

}  // namespace

CheckList::CheckList(const QString& label, const std::vector<std::string>& items, QWidget* parent)
    : QToolButton(parent), label_(label) {
    auto* menu = new StayingMenu;
    // Setting a parent alone would reset the window flags and turn the popup into an embedded
    // child.
    menu->setParent(this, menu->windowFlags());
    QAction* every = menu->addAction(QStringLiteral("Every one"));
    connect(every, &QAction::triggered, this, [this] { SetText(QString()); });
    menu->addSeparator();
    for (const std::string& item : items) {
        QAction* action = menu->addAction(FromText(item));
        action->setCheckable(true);
        connect(action, &QAction::toggled, this, [this] {
            ShowChecked();
            emit changed();
        });
        items_.push_back(action);
    }
    setMenu(menu);
    setPopupMode(QToolButton::InstantPopup);
    ShowChecked();
}

std::string CheckList::Text() const {
    std::string text;
    for (const QAction* item : items_) {
        if (!item->isChecked()) continue;
        if (!text.empty()) text += ',';
        text += ToText(item->text());
    }
    return text;
}

void CheckList::SetText(const QString& text) {
    const QStringList names = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // This mutes only the list's own signal; each action still reports its toggle. Restoring the
    // earlier state keeps a block set by the caller in force.
    const bool before = blockSignals(true);
    for (QAction* item : items_) {
        bool named = false;
        for (const QString& name : names) named = named || name.trimmed().compare(item->text(), Qt::CaseInsensitive) == 0;
        item->setChecked(named);
    }
    blockSignals(before);
    ShowChecked();
    emit changed();
}

QAction* CheckList::Item(const QString& name) const {
    for (QAction* item : items_) {
        if (item->text() == name) return item;
    }
    return nullptr;
}

void CheckList::ShowChecked() {
    const QString checked = FromText(Text()).replace(QLatin1Char(','), QStringLiteral(", "));
    // Names are counted by their commas: "20m, 40m" has one, so 2, and is shown whole; three names
    // show as "3 chosen".
    const qsizetype count = checked.isEmpty() ? 0 : checked.count(QLatin1Char(',')) + 1;
    // More than two names would widen the bar: their count, and every name in the tip.
    const QString shown = count == 0 ? QStringLiteral("all") : count <= 2 ? checked : QStringLiteral("%1 chosen").arg(count);
    setText(label_ + QStringLiteral(": ") + shown);
    setToolTip(count == 0 ? label_ + QStringLiteral(": every one") : label_ + QStringLiteral(": ") + checked);
}

}  // namespace tarvonel::shell
