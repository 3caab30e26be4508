/*
 * Tests AfxMessageBox both ways it answers. While a MessageBoxHook lives, the call records its
 * text and type and returns IDOK without showing anything. Otherwise it runs a modal QMessageBox,
 * which a ModalDriver handles from inside the box's own event loop. Each test creates the driver
 * before the call that blocks, because the driver polls from a timer while the box waits. Beyond
 * the hook rules, the tests check the shown text and caption, where the error icon comes from, and
 * what Ctrl+C copies.
 */
#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/ModalDriver.h"

#include "dialogkit/MessageBox.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

class MessageBoxTest : public GuiTest {};

TEST_F(MessageBoxTest, AHookRecordsTheTextAndTypeAndShowsNothing) {
    MessageBoxHook hook;
    // Both calls return IDOK although no box appears: the hook answers in place of the box.
    EXPECT_EQ(AfxMessageBox("Not a valid IP Address\r\n"), IDOK);
    EXPECT_EQ(AfxMessageBox("System: Linux\r\n", MB_OK), IDOK);
    ASSERT_EQ(hook.Messages().size(), 2u);
    EXPECT_EQ(hook.Messages()[0].text, "Not a valid IP Address\r\n");
    // The call given no type is recorded as 16, and the one given MB_OK as 0. The text is kept
    // exactly as passed, line breaks included.
    EXPECT_EQ(hook.Messages()[0].type, 16u);
    EXPECT_EQ(hook.Messages()[1].type, 0u);
    EXPECT_EQ(hook.Texts(),
              (std::vector<QString>{"Not a valid IP Address\r\n", "System: Linux\r\n"}));
}

TEST_F(MessageBoxTest, NestedHooksMayEndInEitherOrder) {
    // Runs the same steps twice, so that both orders of ending the two nested hooks are covered.
    for (const bool innerEndsFirst : {true, false}) {
        SCOPED_TRACE(innerEndsFirst ? "inner ends first" : "outer ends first");
        // Constructing in place inside std::optional lets each hook be ended at a chosen step by
        // reset(), rather than at the end of the loop body.
        std::optional<MessageBoxHook> outer(std::in_place);
        std::optional<MessageBoxHook> inner(std::in_place);
        AfxMessageBox("both");
        // Only the newest hook records; the outer one stays empty while the inner one lives.
        EXPECT_EQ(inner->Texts(), std::vector<QString>{"both"}) << "the newest records";
        EXPECT_TRUE(outer->Texts().empty());

        std::optional<MessageBoxHook>& first = innerEndsFirst ? inner : outer;
        std::optional<MessageBoxHook>& last = innerEndsFirst ? outer : inner;
        // Whichever hook ends first, the other must take the next call. If the inner ends,
        // recording falls back to the outer; if the outer ends, the inner keeps recording.
        first.reset();
        {
            // A box shown now would wait for a click; close it and fail instead.
            ModalDriver shown([](QWidget* modal) {
                ADD_FAILURE() << "a message box was shown";
                modal->close();
            });
            // If no hook took this call, the driver would see the box, fail the test and close it,
            // so the call could not hang.
            AfxMessageBox("one left");
            // The driver goes out of scope at the closing brace, which stops its timer before the
            // box below is shown on purpose.
            EXPECT_FALSE(shown.Ran());
        }
        // ASSERT rather than EXPECT, so that back() is never called on an empty vector.
        ASSERT_FALSE(last->Texts().empty());
        EXPECT_EQ(last->Texts().back(), "one left");

        last.reset();
        // Return on the box's single button ends the box with IDOK.
        ModalDriver shown([](QWidget*) { ModalDriver::Type(Qt::Key_Return); });
        EXPECT_EQ(AfxMessageBox("none left"), IDOK);
        EXPECT_TRUE(shown.Ran()) << "with every hook gone the box shows";
    }
}

TEST_F(MessageBoxTest, ShowsACriticalBoxCaptionedWithTheApplicationName) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // The shown text is the passed text with its trailing line breaks dropped and each inner
    // "\r\n" turned into "\n". For example, "Value: 42\r\n\r\n" loses both pairs and shows "Value:
    // 42".
    const Case cases[] = {
        {"Not a valid IP Address\r\n", "Not a valid IP Address"},
        {"Value: first\r\nsecond\r\n", "Value: first\nsecond"},
        {"No response from 10.0.0.1", "No response from 10.0.0.1"},
        // A value that ends in line breaks of its own, as descriptions often do.
        {"System: Linux 6.1\n\r\n", "System: Linux 6.1"},
        {"Value: 42\r\n\r\n", "Value: 42"},
    };
    for (const Case& c : cases) {
        ModalDriver driver([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            EXPECT_EQ(box->windowTitle(), QCoreApplication::applicationName());
            EXPECT_EQ(box->text().toStdString(), c.shown);
            // Exactly one button is expected, and clicking it must yield the IDOK that the call
            // returns.
            ASSERT_EQ(box->buttons().size(), 1);
            QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
        });
        EXPECT_EQ(AfxMessageBox(c.text), IDOK);
        EXPECT_TRUE(driver.Ran());
    }
    // Checked so that the caption comparisons above cannot pass merely because both strings are
    // empty.
    EXPECT_FALSE(QCoreApplication::applicationName().isEmpty());
}

// The error icon is the icon theme's "dialog-error", drawn at the box's size and scale, where the
// desktop has a theme with one; Qt's own otherwise.
TEST_F(MessageBoxTest, TheErrorIconComesFromTheIconTheme) {
    // Builds a one-icon theme in a temporary folder: index.theme lists one scalable status
    // directory, sizes 8 to 512, holding a solid green dialog-error.png. A green centre pixel then
    // proves the icon came from this theme.
    QTemporaryDir themes;
    ASSERT_TRUE(themes.isValid());
    const QString theme = themes.filePath(QStringLiteral("test/"));
    ASSERT_TRUE(QDir().mkpath(theme + "scalable/status"));
    QFile index(theme + "index.theme");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=test\nDirectories=scalable/status\n\n"
                "[scalable/status]\nSize=48\nType=Scalable\nMinSize=8\nMaxSize=512\n");
    index.close();
    QImage green(48, 48, QImage::Format_ARGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(theme + "scalable/status/dialog-error.png"));

    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    // The search paths and theme name are process-wide. The guard puts them back even when an
    // ASSERT returns early, so later tests see the originals.
    const auto restore = qScopeGuard([&] {
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(themeName);
    });
    for (const bool themed : {false, true}) {
        SCOPED_TRACE(themed ? "a theme with dialog-error" : "no such theme");
        QIcon::setThemeSearchPaths({themes.path()});
        // "none" names no theme in the search path, so the lookup falls back to Qt's own icon,
        // whose centre is not pure green.
        QIcon::setThemeName(themed ? QStringLiteral("test") : QStringLiteral("none"));
        QColor middle;
        ModalDriver driver([&](QWidget* modal) {
            const QImage icon = qobject_cast<QMessageBox*>(modal)->iconPixmap().toImage();
            middle = icon.pixelColor(icon.width() / 2, icon.height() / 2);
            modal->close();
        });
        AfxMessageBox("No response from 10.0.0.1");
        ASSERT_TRUE(driver.Ran());
        // The pixel must be green exactly when the test theme is active, and not otherwise.
        EXPECT_EQ(middle == QColor(Qt::green), themed) << middle.name().toStdString();
    }
}

TEST_F(MessageBoxTest, CtrlCCopiesTheTextOrTheSelectedPartOfIt) {
    // A text taller than the screen, which the box shows in a view that scrolls.
    QString tall = QStringLiteral("Value: first\nsecond");
    for (int line = 0; line < 200; ++line)
        tall += QStringLiteral("\nline %1").arg(line);
    struct Case {
        const char* name;
        QString text;
        // Where the caret starts in the box's text, and how far Shift+arrow selects from there;
        // no start leaves the focus on OK.
        QKeyCombination start;
        Qt::Key direction;
        int steps;
        QString copied;
    };
    const QString shortText = QStringLiteral("Value: first\nsecond");
    // Worked case: in "Value: first\nsecond", Ctrl+End puts the caret after "second". Eight
    // Shift+Left steps then take the six letters of "second", the line break and the "t", which
    // gives "t\nsecond".
    const Case cases[] = {
        {"focus on OK", shortText, {}, Qt::Key_unknown, 0, shortText},
        {"the first word selected", shortText, Qt::ControlModifier | Qt::Key_Home, Qt::Key_Right, 5,
         "Value"},
        {"across the line break", shortText, Qt::ControlModifier | Qt::Key_End, Qt::Key_Left, 8,
         "t\nsecond"},
        {"the caret in the text, nothing selected", shortText, Qt::ControlModifier | Qt::Key_End,
         Qt::Key_unknown, 0, shortText},
        {"a tall text, focus on OK", tall, {}, Qt::Key_unknown, 0, tall},
        {"a tall text, its first word selected", tall, Qt::ControlModifier | Qt::Key_Home,
         Qt::Key_Right, 5, "Value"},
        {"a tall text, the caret in it, nothing selected", tall, Qt::ControlModifier | Qt::Key_End,
         Qt::Key_unknown, 0, tall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A known value different from every expected copy, so a Ctrl+C that copies nothing shows
        // up as "before".
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        ModalDriver driver([&](QWidget* modal) {
            // The box's text is in its label, or in the view that stands in for it.
            QWidget* text = nullptr;
            // Searches every child and keeps the last match; the focus-policy check passes over
            // widgets that cannot take the caret.
            for (QWidget* child : modal->findChildren<QWidget*>()) {
                if (child->isVisible() &&
                    (qobject_cast<QLabel*>(child) || qobject_cast<QPlainTextEdit*>(child)) &&
                    child->focusPolicy() != Qt::NoFocus)
                    text = child;
            }
            ASSERT_NE(text, nullptr);
            // With no start key, the focus stays on OK, and Ctrl+C there must copy the whole text.
            if (c.start.key() != Qt::Key_unknown) {
                // Focuses the text as Tab would; the start key then moves the caret from there.
                text->setFocus(Qt::TabFocusReason);
                ModalDriver::Type(c.start.key(), c.start.keyboardModifiers());
            }
            for (int step = 0; step < c.steps; ++step)
                ModalDriver::Type(c.direction, Qt::ShiftModifier);
            ModalDriver::Type(Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.copied.toStdString());
            modal->close();
        });
        // A trailing "\r\n" is added, as messages have. The box drops it, so the expected copies
        // end without one.
        AfxMessageBox(c.text + "\r\n");
        EXPECT_TRUE(driver.Ran());
    }
}

} // namespace
