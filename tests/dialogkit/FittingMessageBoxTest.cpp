#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/ModalDriver.h"

#include "dialogkit/MessageBox.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <map>

// The message box on the screen it is shown on, whatever the length and shape of its text. CTest
// runs this suite on Qt's offscreen screen, again on screens of 1280 x 1024, 800 x 600 and
// 640 x 480, and on a real X server of 640 x 480 with a window manager.
namespace {

class FittingMessageBoxTest : public GuiTest {
protected:
    void TearDown() override {
        QApplication::setPalette(m_palette);
        GuiTest::TearDown();
    }

private:
    QPalette m_palette = QApplication::palette();
};

// A run of characters from the set, as long as asked, with no space in it.
QString Unbroken(const QString& characters, int length) {
    QString run;
    for (int i = 0; i < length; ++i)
        run += characters[(i * 7 + i / characters.size()) % characters.size()];
    return run;
}

// Letters and digits: none of them lets a line break after it, as "/" or "-" would.
const QString alphanumerics =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
const QString hexDigits = QStringLiteral("0123456789ABCDEF");

// Bytes as a hexadecimal dump, as the program shows a binary value.
QString HexDump(int bytes) {
    QString dump;
    for (int i = 0; i < bytes; ++i)
        dump += QStringLiteral("%1 ").arg(i % 256, 2, 16, QLatin1Char('0')).toUpper();
    dump.chop(1);
    return dump;
}

QString Lines(int count) {
    QStringList lines;
    for (int line = 1; line <= count; ++line)
        lines << QStringLiteral("line %1").arg(line);
    return lines.join(QLatin1Char('\n'));
}

// The widget that shows the box's text: its label, or the view in the label's place.
QWidget* TextWidget(QWidget* box) {
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label && label->isVisible())
        return label;
    auto* view = box->findChild<QPlainTextEdit*>();
    return view && view->isVisible() ? view : nullptr;
}

// The box lies within the screen, with room left for a title bar above it, OK inside it, and
// every character of its text can be seen: no line is cut at the edge, and the lines that do not
// fit the height scroll.
void ExpectWholeBoxAndText(QWidget* modal, const QString& text) {
    const QRect available = modal->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(modal->frameGeometry()))
        << "box at " << modal->frameGeometry().x() << "," << modal->frameGeometry().y() << ", "
        << modal->frameGeometry().width() << " x " << modal->frameGeometry().height()
        << " px, screen " << available.width() << " x " << available.height();
    const int titleBar = modal->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, modal);
    EXPECT_LE(modal->frameGeometry().height() + titleBar, available.height())
        << "no room for a title bar";
    const QAbstractButton* ok = qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok);
    EXPECT_TRUE(modal->rect().contains(QRect(ok->mapTo(modal, QPoint()), ok->size())));

    QWidget* shown = TextWidget(modal);
    ASSERT_NE(shown, nullptr) << "no text shown";
    EXPECT_TRUE(modal->rect().contains(QRect(shown->mapTo(modal, QPoint()), shown->size())))
        << "the text passes the edge of the box";
    if (auto* label = qobject_cast<QLabel*>(shown)) {
        EXPECT_EQ(label->text(), text);
        EXPECT_LE(label->minimumSizeHint().width(), label->width()) << "a run is cut";
        EXPECT_GE(label->height(), label->wordWrap() ? label->heightForWidth(label->width())
                                                     : label->sizeHint().height());
        return;
    }
    auto* view = qobject_cast<QPlainTextEdit*>(shown);
    EXPECT_EQ(view->toPlainText(), text);
    const qreal lineWidth = view->viewport()->width() - 2 * view->document()->documentMargin();
    int cut = 0;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        view->document()->documentLayout()->blockBoundingRect(block);
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            cut += block.layout()->lineAt(i).naturalTextWidth() > lineWidth ? 1 : 0;
    }
    EXPECT_EQ(cut, 0) << "lines wider than the view";
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << "the text scrolls sideways";
    const QScrollBar* bar = view->verticalScrollBar();
    EXPECT_TRUE(bar->maximum() == 0 || bar->isVisible()) << "lines out of sight do not scroll";
    if (bar->maximum() > 0) {
        EXPECT_GE(modal->frameGeometry().height() + 2 * titleBar, available.height())
            << "the text scrolls where the box has room to grow";
    }
}

// The text is shown, and heard, once: the box has one view at most, one widget shows the text,
// and one accessible object of the box that is not hidden carries it.
void ExpectTheTextOnce(QWidget* modal, const QString& text) {
    EXPECT_LE(modal->findChildren<QPlainTextEdit*>().size(), 1) << "views";
    int shown = 0;
    for (const QWidget* child : modal->findChildren<QWidget*>()) {
        if (child->isVisible() && (child->objectName() == QLatin1String("qt_msgbox_label") ||
                                   qobject_cast<const QPlainTextEdit*>(child)))
            ++shown;
    }
    EXPECT_EQ(shown, 1) << "widgets showing the text";
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(modal);
    ASSERT_NE(box, nullptr);
    int heard = 0;
    for (int i = 0; i < box->childCount(); ++i) {
        const QAccessibleInterface* child = box->child(i);
        if (!child->state().invisible && child->text(QAccessible::Name) == text)
            ++heard;
    }
    EXPECT_EQ(heard, 1) << "accessible objects carrying the text";
}

// A value of any shape is shown whole, in a box within the screen, in the desktop's font and in
// a large one, and Ctrl+C copies all of it.
TEST_F(FittingMessageBoxTest, AValueOfAnyShapeIsShownWhole) {
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"60 characters without a space", "System: " + Unbroken(alphanumerics, 60)},
        {"250 characters without a space", "System: " + Unbroken(alphanumerics, 250)},
        {"7,500 characters without a space", "System: " + Unbroken(alphanumerics, 7500)},
        {"a long line of hex digits", "Value: " + Unbroken(hexDigits, 2000)},
        {"a 90,000-character dump", "Value: " + HexDump(30000)},
        {"90,000 characters without a space", "Value: " + Unbroken(hexDigits, 90000)},
        {"a description with a long path", "System: Linux edge-7 6.1.0 x86_64, config /srv/" +
                                               Unbroken(alphanumerics, 300) + " (loaded)"},
    };
    for (const double points : {9.0, 16.0}) {
        UseFontSize(points);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << points << " pt");
            ModalDriver driver([&](QWidget* modal) {
                ExpectWholeBoxAndText(modal, c.text);
                QGuiApplication::clipboard()->clear();
                ModalDriver::Type(Qt::Key_C, Qt::ControlModifier);
                EXPECT_TRUE(QGuiApplication::clipboard()->text() == c.text) << "copied whole";
                modal->close();
            });
            AfxMessageBox(c.text + "\r\n");
            EXPECT_TRUE(driver.Ran());
        }
    }
}

// A text that fits is shown in the box's label; one that with OK and a title bar would pass the
// screen's height, or that is taller than the screen, scrolls in the box.
TEST_F(FittingMessageBoxTest, ATextScrollsOnlyWhereTheScreenCannotHoldIt) {
    const struct {
        const char* name;
        double screens;
        bool scrolls;
    } cases[] = {
        {"two thirds of a screen", 0.66, false},
        {"nearly a screen", 0.97, true},
        {"three screens", 3, true},
    };
    const int lineHeight = QFontMetrics(QApplication::font()).lineSpacing();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = Lines(static_cast<int>(
            c.screens * QGuiApplication::primaryScreen()->availableGeometry().height() /
            lineHeight));
        ModalDriver driver([&](QWidget* modal) {
            ExpectWholeBoxAndText(modal, text);
            QWidget* shown = TextWidget(modal);
            EXPECT_EQ(qobject_cast<QPlainTextEdit*>(shown) != nullptr, c.scrolls);
            modal->close();
        });
        AfxMessageBox(text);
        EXPECT_TRUE(driver.Ran());
    }
}

TEST_F(FittingMessageBoxTest, TheLongValuesBoxIsWiderInALargerFont) {
    const QString text = "Value: " + HexDump(2000);
    std::map<double, int> widths;
    for (const double points : {9.0, 16.0}) {
        UseFontSize(points);
        ModalDriver driver([&](QWidget* modal) {
            ExpectWholeBoxAndText(modal, text);
            widths[points] = modal->frameGeometry().width();
            modal->close();
        });
        AfxMessageBox(text);
        EXPECT_TRUE(driver.Ran());
    }
    EXPECT_GT(widths[16], widths[9]);
}

// The view that stands in for the label is drawn as the label is: the box's own face and text
// colour, not those of a text field, in a palette where the two differ.
TEST_F(FittingMessageBoxTest, TheScrollingViewHasTheColoursOfTheBox) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, QColor(0x20, 0x30, 0x40));
    palette.setColor(QPalette::WindowText, QColor(0xf0, 0xe0, 0x10));
    palette.setColor(QPalette::Base, QColor(0xff, 0xff, 0xff));
    palette.setColor(QPalette::Text, QColor(0x00, 0x00, 0x00));
    QApplication::setPalette(palette);
    std::map<QRgb, int> pixels;
    ModalDriver driver([&](QWidget* modal) {
        auto* view = qobject_cast<QPlainTextEdit*>(TextWidget(modal));
        ASSERT_NE(view, nullptr);
        const QImage image = view->viewport()->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ++pixels[image.pixel(x, y) & RGB_MASK];
        }
        modal->close();
    });
    AfxMessageBox(Lines(500));
    ASSERT_TRUE(driver.Ran());
    const auto background = std::max_element(pixels.begin(), pixels.end(),
                                             [](auto a, auto b) { return a.second < b.second; });
    EXPECT_EQ(QColor(background->first).name().toStdString(), "#203040");
    EXPECT_GT(pixels[QColor(0xf0, 0xe0, 0x10).rgb() & RGB_MASK], 0) << "text in WindowText";
    EXPECT_EQ(pixels[QColor(0x00, 0x00, 0x00).rgb() & RGB_MASK], 0) << "text in Text";
}

// The desktop's font changes while a box is open at the screen's right edge (as it is over a
// window there): alone, or as a platform theme (qt6ct) changes it, with a new instance of the
// style and the palette given to every widget without one of its own. The box is laid out as one
// opened at the new font is, within its screen, its text shown whole and once, in the box's
// colours and selectable as before.
TEST_F(FittingMessageBoxTest, AnOpenBoxIsLaidOutAsANewOneWhenTheFontChanges) {
    const QString value = "Value: " + HexDump(1000);
    const QString line = QStringLiteral("No response from 255.255.255.255");
    const struct {
        const char* name;
        QString text;
        double from;
        double to;
        bool byTheme;
    } cases[] = {
        {"a 3,000-character value, 7 to 24 pt", value, 7, 24, false},
        {"a 3,000-character value, 7 to 24 pt by the theme", value, 7, 24, true},
        {"a 3,000-character value, 24 to 7 pt by the theme", value, 24, 7, true},
        {"one line, 7 to 24 pt", line, 7, 24, false},
        {"one line, 7 to 24 pt by the theme", line, 7, 24, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseFontSize(c.from);
        QSize changed;
        bool changedInView = false;
        ModalDriver open([&](QWidget* modal) {
            const QRect available = modal->screen()->availableGeometry();
            modal->move(available.right() + 1 - modal->frameGeometry().width(), modal->y());
            UseFontSize(c.to);
            if (c.byTheme) {
                QApplication::setStyle(QStyleFactory::create(QApplication::style()->name()));
                // Every colour of it given, as a theme reads them all from its file.
                QPalette desktop = QApplication::palette();
                desktop.setResolveMask(~QPalette::ResolveMask(0));
                for (QWidget* widget : QApplication::allWidgets()) {
                    if (!widget->testAttribute(Qt::WA_SetPalette))
                        widget->setPalette(desktop);
                }
            }
            LetTheChangeReach(*modal);
            ExpectWholeBoxAndText(modal, c.text);
            ExpectTheTextOnce(modal, c.text);
            if (const auto* label = qobject_cast<QLabel*>(TextWidget(modal))) {
                EXPECT_EQ(label->textInteractionFlags(),
                          Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            }
            if (const auto* view = qobject_cast<QPlainTextEdit*>(TextWidget(modal))) {
                EXPECT_EQ(view->viewport()->palette().color(QPalette::Base),
                          modal->palette().color(QPalette::Window))
                    << "the view's face is not the box's";
            }
            changed = modal->size();
            changedInView = qobject_cast<QPlainTextEdit*>(TextWidget(modal)) != nullptr;
            modal->close();
        });
        AfxMessageBox(c.text);
        EXPECT_TRUE(open.Ran());
        ModalDriver fresh([&](QWidget* modal) {
            EXPECT_EQ(modal->size(), changed);
            EXPECT_EQ(qobject_cast<QPlainTextEdit*>(TextWidget(modal)) != nullptr, changedInView);
            modal->close();
        });
        AfxMessageBox(c.text);
        EXPECT_TRUE(fresh.Ran());
    }
}

} // namespace
