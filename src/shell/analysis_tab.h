#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QSize>
#include <QString>
#include <QWidget>

#include "analysis/picture_caption.h"
#include "analysis/span_caption.h"
#include "drawing/picture_file.h"
#include "drawing/picture_style.h"
#include "spotconv/spot_road.h"

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QComboBox;
class QLabel;
class QPushButton;

namespace tarvonel::shell {

class PlatformShell;

// What every tab of the analysis window shares with the window.
struct TabContext {
    PlatformShell& shell;
    QWidget* owner;  // error boxes and file dialogs belong to it
    QString title;   // the application title, of every error box
    // Asks where an image goes (PNG or SVG by its name); empty when the user cancels.
    std::function<QString(QWidget* owner, const QString& suggested)> chooseSaveName;
    // A choice the reading depends on changed (a step, a slot, coverage).
    std::function<void()> readChoicesChanged;
};

// A picture a tab shows: how to draw it, the size of its file, the name "Save
// image…" proposes, and the size it needs in the view's (the view's, or larger
// where the picture cannot show itself whole at the window's text; none: the view's).
struct TabPicture {
    DrawPicture draw;
    QSize fileSize;
    std::string fileName;
    std::function<QSize(QSize view)> fit;
};

// The filters a reading took, in a picture's words (SpotFilter::Description); empty: none.
inline std::string FiltersOf(const RoadSetup& setup) { return setup.filter ? setup.filter->Description() : std::string(); }

// The caption over a picture of one call's tally over a span of days, and the name
// "Save image…" offers for it (`what`: "hours", "timeline").
struct SpanPictureText {
    SpanCaption caption;
    std::string fileName;
};
template <typename Tally>
SpanPictureText SpanPictureTextOf(const std::string& call, Side side, const std::string& grid, const Tally& tally,
                                  const char* what, const std::string& filters) {
    PictureCaption named;
    named.beacon = call;
    named.side = side;
    named.firstTime = tally.FirstTime();
    named.lastTime = tally.LastTime();
    SpanCaption caption = MakeSpanCaption(call, side, grid, tally.FirstTime(), tally.LastTime(), tally.Days(), tally.Spots());
    caption.filters = filters;
    return {std::move(caption), PictureFileName(named, what)};
}

// One tab of the analysis window: its choices in a row above, its picture below
// filling the rest at any size, and "Save image…". A tab reads its own analysis
// of the window's inputs; until it has one it shows a hint.
class AnalysisTab : public QWidget {
public:
    // The reading, made on the window's thread from the tab's choices, run on the
    // reading thread; it gives back what shows its result on the window's thread.
    using Reader = std::function<std::function<void()>(const std::vector<SpotInput>& inputs, const RoadSetup& setup)>;

    AnalysisTab(const TabContext& context, QString hint);

    // The calls a reading of this tab is of, given the window's call field.
    virtual std::vector<std::string> Calls(const std::string& windowCall) const { return {windowCall}; }
    // The side a reading of this tab takes when the tab has a choice of its own;
    // none to take the window's.
    virtual std::optional<Side> OwnSide() const { return std::nullopt; }
    // The tab's choices that need a new reading when they change, as text.
    virtual std::string ReadChoices() const { return {}; }
    // Which tabs share one reading (the rose and the map): the same group.
    virtual std::string ReadGroup() const = 0;
    virtual Reader MakeReader() = 0;
    // The picture of the last reading, none before one.
    virtual std::optional<TabPicture> Picture(const PictureStyle& style) const = 0;

    // Draws the picture at the view's size, or shows the hint.
    void Redraw();
    void Save();

    QHBoxLayout* Choices = nullptr;  // the tab's choices, "Save image…" last
    QPushButton* SaveButton = nullptr;
    QLabel* View = nullptr;      // the picture, as large as the scroll area's viewport or as it needs
    QScrollArea* Scroll = nullptr;  // scrolls the view where the picture needs more than the tab has
    QVBoxLayout* Column = nullptr;  // the choices, then the scroll area
    // What a tab shows under its picture (a verdict, a table): in the scroll area
    // with the picture, which leaves it its room, so that at any size of the window
    // the two never overlap and the text scrolls rather than being cut.
    QVBoxLayout* UnderView = nullptr;
    QWidget* Sheet = nullptr;  // what the scroll area scrolls: the view, and under it UnderView's widgets

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Runs through the window's error box.
    void Guarded(const std::function<void()>& work);
    // Redraws, errors in the error box: for a choice that needs no new reading.
    void RedrawGuarded();
    // Adds to the choices row `label` and a choice of `values`, each shown as
    // `format` ("%1°", "%1 min"), with `chosen` chosen.
    QComboBox* AddNumberChoice(const QString& label, std::span<const int> values, const QString& format, int chosen);
    const TabContext& context_;

private:
    // The height of what shows under the view, the gap to it included; 0 for none.
    int UnderHeight() const;
    // Puts UnderView's widgets under the view and sizes the sheet around both.
    void PlaceUnder();

    QString hint_;
    QWidget* under_ = nullptr;  // holds UnderView
};

}  // namespace tarvonel::shell
