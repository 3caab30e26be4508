#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/PasteWays.h"

#include "dialogkit/MessageBeep.h"
#include "dialogkit/SingleLineEdit.h"

#include <QApplication>
#include <QTest>

namespace {

class SingleLineEditTest : public GuiTest {
protected:
    void SetUp() override {
        edit.show();
        edit.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
        edit.setFocus();
    }

    void TearDown() override {
        edit.close();
        GuiTest::TearDown();
    }

    SingleLineEdit edit;
};

// Text copied from a terminal or a page, pasted by every way: the edit takes the first line of
// it that holds text, without the white space and line breaks around it, at the caret.
TEST_F(SingleLineEditTest, APasteTakesItsFirstLineOfTextWithoutTheBlanksAroundIt) {
    const struct {
        QString pasted;
        const char* after;
        int beeps;
    } cases[] = {
        {"public\n", "[public]", 0},
        {"public\r\n", "[public]", 0},
        {" \tcore switch 1  ", "[core switch 1]", 0},
        {"\n\r\n  \n  first line \nsecond line\n", "[first line]", 0},
        {"a \t b", "[a \t b]", 0},
        {QString::fromUtf8("\u00a0name\u2028next"), "[name]", 0},
        {" \r\n\t ", "[]", 1},
    };
    for (const PasteWay& way : PasteWays()) {
        for (const auto& c : cases) {
            edit.setText(QStringLiteral("[]"));
            edit.setCursorPosition(1);
            // The other source holds a text of its own, which a paste never takes.
            QApplication::clipboard()->setText(QStringLiteral("clipboard"));
            if (QApplication::clipboard()->supportsSelection())
                QApplication::clipboard()->setText(QStringLiteral("selection"),
                                                   QClipboard::Selection);
            QApplication::clipboard()->setText(c.pasted, way.source);
            const int beeps = MessageBeepCount();
            way.paste();
            const std::string done = way.name + ", " + c.pasted.toStdString();
            EXPECT_EQ(edit.text().toStdString(), c.after) << done;
            EXPECT_EQ(MessageBeepCount() - beeps, c.beeps) << done;
        }
    }
}

} // namespace
