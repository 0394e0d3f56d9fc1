#include "filter_bar.h"

#include <QHBoxLayout>
#include <QLabel>

#include "analysis/filter_values.h"

namespace tarvonel::shell {

using namespace tarvonel;

namespace {

QLineEdit* AddField(QHBoxLayout* row, const QString& label, const QString& hint, int width) {
    row->addWidget(new QLabel(label));
    auto* edit = new QLineEdit;
    edit->setPlaceholderText(hint);
    edit->setMaximumWidth(width);
    row->addWidget(edit);
    return edit;
}

std::string TextOf(const QLineEdit* edit) { return edit->text().trimmed().toStdString(); }

}  // namespace

FilterBar::FilterBar() {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    BandsEdit = AddField(row, QStringLiteral("Bands"), QStringLiteral("20m,40m"), 90);
    ModesEdit = AddField(row, QStringLiteral("Modes"), QStringLiteral("CW,RTTY"), 80);
    DeContEdit = AddField(row, QStringLiteral("Skimmers in"), QStringLiteral("EU,NA"), 60);
    FromEdit = AddField(row, QStringLiteral("From"), QStringLiteral("YYYY-MM-DD"), 110);
    ToEdit = AddField(row, QStringLiteral("to"), QStringLiteral("YYYY-MM-DD"), 110);
    HoursEdit = AddField(row, QStringLiteral("Hours"), QStringLiteral("18-22"), 50);
    SkimmersEdit = AddField(row, QStringLiteral("Skimmers"), QStringLiteral("DK8NE"), 90);
    row->addStretch(1);
}

SpotFilter FilterBar::Filter() const {
    SpotFilter filter;
    if (const std::string text = TextOf(BandsEdit); !text.empty()) filter.bands = ParseBands(text, "Bands");
    if (const std::string text = TextOf(ModesEdit); !text.empty()) filter.modes = ParseModes(text);
    if (const std::string text = TextOf(DeContEdit); !text.empty()) filter.deConts = ParseContinents(text, "Skimmers in");
    if (const std::string text = TextOf(FromEdit); !text.empty()) filter.from = ParseFromTime(text);
    if (const std::string text = TextOf(ToEdit); !text.empty()) filter.to = ParseToTime(text);
    if (const std::string text = TextOf(HoursEdit); !text.empty()) filter.hours = ParseHours(text);
    if (const std::string text = TextOf(SkimmersEdit); !text.empty()) filter.skimmers = ParseCalls(text, "Skimmers");
    return filter;
}

std::string FilterBar::Key() const {
    std::string key;
    for (const QLineEdit* edit : {BandsEdit, ModesEdit, DeContEdit, FromEdit, ToEdit, HoursEdit, SkimmersEdit}) {
        key += '\n' + TextOf(edit);
    }
    return key;
}

}  // namespace tarvonel::shell
