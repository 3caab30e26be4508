#include "tests/dialogkit/GuiTest.h"

#include "dialogkit/DialogUnits.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <cmath>

namespace {

class DialogUnitsTest : public GuiTest {};

// The horizontal unit is the font's average width of the Latin letters rounded to whole pixels,
// as Windows takes it: cut instead, DejaVu Sans at 8 pt (6.8 pixels) would get a unit of 6, and
// every dialog a seventh narrower. Fonts and sizes whose average lies above the half pixel and
// below it.
TEST_F(DialogUnitsTest, TheAverageCharacterWidthIsRoundedNotCut) {
    const struct {
        const char* family;
        int points;
    } cases[] = {
        {"DejaVu Sans", 8},       {"DejaVu Sans", 9},       {"DejaVu Sans", 12},
        {"DejaVu Sans", 16},      {"DejaVu Serif", 11},     {"DejaVu Serif", 14},
        {"DejaVu Sans Mono", 10}, {"DejaVu Sans Mono", 13}, {"Nimbus Sans Narrow", 15},
        {"URW Bookman", 7},       {"URW Bookman", 20},
    };
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    int roundedUp = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << " " << c.points << " pt");
        QFont font(QString::fromLatin1(c.family));
        font.setPointSize(c.points);
        ASSERT_EQ(QFontInfo(font).family().section(QLatin1String(" ["), 0, 0), c.family)
            << "not installed";
        const double average = QFontMetrics(font).horizontalAdvance(letters) / 52.0;
        EXPECT_EQ(DialogUnits(font).BaseUnits().width(), std::lround(average))
            << "the letters' average is " << average << " pixels";
        if (std::lround(average) > average)
            ++roundedUp;
    }
    EXPECT_GT(roundedUp, 0) << "no case where cutting would lose a pixel";
}

} // namespace
