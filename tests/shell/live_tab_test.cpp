// The Live tab against the test feed server on 127.0.0.1: it fills as spots come,
// never waits on the network, and shows a lost connection in red.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "feed_server.h"
#include "live_tab.h"

namespace tarvonel::shell {
namespace {

using tarvonel::test::ArchiveTimeNearNow;
using tarvonel::test::FeedLineOfArchive;
using tarvonel::test::FeedServer;
using tarvonel::test::FeedVisit;

// Waits, letting the window work, until `done` or 10 s have passed.
template <class Done>
bool WaitUntil(Done done) {
    for (int i = 0; i < 200 && !done(); ++i) QTest::qWait(50);
    return done();
}

TEST(LiveTab, FillsFromTheFeedAndShowsReconnectingInRed) {
    int argc = 0;
    if (!QApplication::instance()) new QApplication(argc, nullptr);
    std::vector<std::string> lines;
    for (int i = 0; i < 4; ++i)
        lines.push_back(FeedLineOfArchive("W3OA,K,NA,3530,80m,DL1ABC,DL,EU,CQ," + std::to_string(10 + i) +
                                          "," + ArchiveTimeNearNow(i - 6) + ",23,CW"));
    FeedVisit drop;
    drop.lines = 4;
    FeedVisit stay;
    stay.end = FeedVisit::End::Stall;
    FeedServer server(lines, {drop, stay});

    LiveTab tab;
    tab.CallEdit->setText(QStringLiteral("DL1ABC"));
    tab.LoginEdit->setText(QStringLiteral("N0CALL"));
    tab.HostEdit->setText(QStringLiteral("127.0.0.1"));
    tab.PortEdit->setText(QString::number(server.Port()));
    tab.ConnectButton->click();
    EXPECT_EQ(tab.ConnectButton->text(), QStringLiteral("Disconnect"));
    // The server closed after its lines: the first wait before reconnecting is 5 s.
    ASSERT_TRUE(WaitUntil([&] { return tab.StatusLabel->text().startsWith(QStringLiteral("reconnecting in")); }))
        << tab.StatusLabel->text().toStdString();
    EXPECT_TRUE(tab.StatusLabel->styleSheet().contains(QStringLiteral("red")));
    EXPECT_EQ(tab.SpotList->count(), 5);  // the heading and the 4 spots
    // The band's median as the command line prints it (10 to 13 dB: 11.5, not 11).
    EXPECT_TRUE(tab.BandsLabel->text().contains(QStringLiteral("80m         4        1      11.5")))
        << tab.BandsLabel->text().toStdString();
    EXPECT_FALSE(tab.RoseView->pixmap().isNull());
    EXPECT_FALSE(tab.MapView->pixmap().isNull());
    tab.ConnectButton->click();
    EXPECT_EQ(tab.StatusLabel->text(), QStringLiteral("not connected"));
}

// Where the tab is wide the lists stand beside the rose and the map, where it is
// high below them: the pictures are the larger for it either way.
TEST(LiveTab, PutsTheListsWhereThePicturesStayLargest) {
    int argc = 0;
    if (!QApplication::instance()) new QApplication(argc, nullptr);
    LiveTab tab;
    tab.show();
    const auto inTab = [&](QWidget* widget) { return QRect(widget->mapTo(&tab, QPoint(0, 0)), widget->size()); };
    struct Room {
        QSize size;
        bool beside;
    };
    for (const Room room : {Room{{1340, 520}, true}, Room{{740, 820}, false}}) {
        tab.resize(room.size);
        QTest::qWait(50);
        const QRect rose = inTab(tab.RoseView->parentWidget());
        const QRect map = inTab(tab.MapView->parentWidget());
        const QRect spots = inTab(tab.SpotList);
        EXPECT_EQ(rose.top(), map.top());
        EXPECT_LT(rose.right(), map.left());
        if (room.beside) {
            EXPECT_GT(spots.left(), map.right()) << room.size.width();
            EXPECT_GT(rose.height(), 300);
        } else {
            EXPECT_GT(spots.top(), rose.bottom()) << room.size.width();
            EXPECT_GT(rose.width(), 300);
        }
    }
}

TEST(LiveTab, RefusesToConnectWithoutALogin) {
    int argc = 0;
    if (!QApplication::instance()) new QApplication(argc, nullptr);
    LiveTab tab;
    tab.CallEdit->setText(QStringLiteral("DL1ABC"));
    tab.ConnectButton->click();
    EXPECT_EQ(tab.ConnectButton->text(), QStringLiteral("Connect"));
    EXPECT_TRUE(tab.StatusLabel->text().contains(QStringLiteral("your own call")));
}

// The filter bar's filter chooses the spots before the window counts them: of
// DL1ABC's 80m and 40m spots in turn only the two 40m ones are listed.
TEST(LiveTab, TheFiltersChooseTheSpotsTheWindowCounts) {
    int argc = 0;
    if (!QApplication::instance()) new QApplication(argc, nullptr);
    std::vector<std::string> lines;
    for (int i = 0; i < 4; ++i)
        lines.push_back(FeedLineOfArchive(std::string("W3OA,K,NA,") + (i % 2 == 0 ? "3530,80m" : "7030,40m") +
                                          ",DL1ABC,DL,EU,CQ," + std::to_string(10 + i) + "," +
                                          ArchiveTimeNearNow(i - 6) + ",23,CW"));
    FeedVisit stay;
    stay.end = FeedVisit::End::Stall;
    FeedServer server(lines, {stay});

    LiveTab tab;
    std::optional<Side> asked;
    tab.SetFilter([&asked](Side side) {
        asked = side;
        SpotFilter filter;
        filter.bands = {"40m"};
        return filter;
    });
    tab.CallEdit->setText(QStringLiteral("DL1ABC"));
    tab.LoginEdit->setText(QStringLiteral("N0CALL"));
    tab.HostEdit->setText(QStringLiteral("127.0.0.1"));
    tab.PortEdit->setText(QString::number(server.Port()));
    tab.ConnectButton->click();
    EXPECT_EQ(asked, Side::Heard);
    // The feed's last line is of 40m: once both 40m spots are listed, every 80m line was judged before them.
    ASSERT_TRUE(WaitUntil([&] { return tab.SpotList->count() >= 3; })) << tab.SpotList->count();
    EXPECT_EQ(tab.SpotList->count(), 3);  // the heading and the two 40m spots
    EXPECT_TRUE(tab.StatusLabel->text().endsWith(QStringLiteral(" · 40m"))) << tab.StatusLabel->text().toStdString();
    EXPECT_FALSE(tab.BandsLabel->text().contains(QStringLiteral("80m")));
    tab.ConnectButton->click();
}

}  // namespace
}  // namespace tarvonel::shell
