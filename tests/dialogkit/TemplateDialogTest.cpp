/*
 * Tests TemplateDialog, which builds a dialog from a numbered template of controls placed in
 * dialog units. The dialog exchanges member texts with its edits through DoDataExchange and
 * UpdateData, and passes button commands to handlers registered with OnCommand. It runs modally
 * through DoModal. Two subclasses add a handler to template 1 and text exchange to template 2.
 * Tests that run the dialog create a ModalDriver first and act from inside the modal loop; the
 * geometry and font tests read a dialog that is never shown.
 */
#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/InkOutside.h"
#include "tests/dialogkit/ModalDriver.h"

#include "dialogkit/DialogUnits.h"
#include "dialogkit/ListCtrl.h"
#include "dialogkit/TemplateDialog.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

// Maps a widget back to its template id by scanning the controls. It returns 0 for a widget that
// is not in the template, including a null focus widget.
int Id(const TemplateDialog& dialog, const QWidget* widget) {
    for (const ControlTemplate& control : dialog.Template().controls)
        if (dialog.GetDlgItem(control.id) == widget)
            return control.id;
    return 0;
}

// The panel fixture (template 1) with a counter on one of its disabled buttons.
class PanelDialog : public TemplateDialog {
public:
    // Button 10 is disabled in the template, so this handler must never run;
    // DisabledControlsTakeNeitherFocusNorClicks checks that loads stays 0.
    PanelDialog() : TemplateDialog(1) { OnCommand(10, &PanelDialog::OnLoad); }
    int loads = 0;

private:
    void OnLoad() { ++loads; }
};

// The entry fixture (template 2) with texts exchanged with both edits and a handler on its
// Check button.
class EntryDialog : public TemplateDialog {
public:
    EntryDialog() : TemplateDialog(2) { OnCommand(20, &EntryDialog::OnCheck); }
    QString m_value;
    QString m_label;
    int checks = 0;

protected:
    // With save true, the texts of edits 21 and 22 go into the members; with save false, the
    // members fill the edits.
    void DoDataExchange(bool save) override {
        DDX_Text(save, 21, m_value);
        DDX_Text(save, 22, m_label);
    }

private:
    void OnCheck() {
        // UpdateData(true) saves the typed texts into the members before the count goes up.
        UpdateData(true);
        ++checks;
    }
};

class TemplateDialogTest : public GuiTest {};

TEST_F(TemplateDialogTest, PlacesEveryControlAtItsRectangleInDialogUnits) {
    TemplateDialog dialog(1);
    ASSERT_TRUE(dialog.IsBuilt());
    const QSizeF units = dialog.BaseUnits();
    ASSERT_GT(units.width(), 0);
    ASSERT_GT(units.height(), 0);
    // Converts dialog units to pixels. Horizontal values are scaled by base width / 4 and vertical
    // ones by base height / 8, rounded to the nearest pixel. For example, with a base height of
    // 13, 100 units down gives 162.5, which rounds to 163.
    const auto px = [&](const QRect& r) {
        const auto across = [&](int v) { return int(std::lround(v * units.width() / 4.0)); };
        const auto down = [&](int v) { return int(std::lround(v * units.height() / 8.0)); };
        return QRect(across(r.x()), down(r.y()), across(r.width()), down(r.height()));
    };
    EXPECT_EQ(dialog.size(), px(QRect(0, 0, 200, 100)).size());
    for (const ControlTemplate& control : dialog.Template().controls) {
        SCOPED_TRACE(control.text.toStdString());
        QWidget* widget = dialog.GetDlgItem(control.id);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), px(control.rect));
        // Every control must be a direct child of the dialog.
        EXPECT_EQ(widget->parentWidget(), &dialog);
    }
    EXPECT_NE(qobject_cast<ListCtrl*>(dialog.GetDlgItem(14)), nullptr);
    EXPECT_NE(qobject_cast<QLineEdit*>(dialog.GetDlgItem(11)), nullptr);
    EXPECT_EQ(qobject_cast<QPushButton*>(dialog.GetDlgItem(2))->text(), "Close");
    EXPECT_EQ(dialog.windowTitle(), "Kit Panel");
}

// "MS Shell Dlg" at 8 points is the application's font as it is; another face and size are
// taken in proportion to it, in points or in pixels as the application's font is given.
TEST_F(TemplateDialogTest, TakesTheApplicationFontAtItsSizeAndOtherSizesInProportion) {
    const QFont application = QApplication::font();
    QFont inPoints = application;
    inPoints.setPointSizeF(16);
    QFont inPixels = application;
    inPixels.setPixelSize(20);
    const struct {
        const char* name;
        QFont font;
        int templateId;
        QString family;
        double points;
        int pixels;
    } cases[] = {
        {"MS Shell Dlg 8, points", inPoints, 1, application.family(), 16, -1},
        {"Kit Sans 9, points", inPoints, 2, "Kit Sans", 18, -1},
        {"MS Shell Dlg 8, pixels", inPixels, 1, application.family(), -1, 20},
        {"Kit Sans 9, pixels", inPixels, 2, "Kit Sans", -1, 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The application font is process-wide; the loop uses only EXPECTs, so the restore after
        // the loop is always reached.
        QApplication::setFont(c.font);
        const TemplateDialog dialog(c.templateId);
        EXPECT_EQ(dialog.font().family(), c.family);
        EXPECT_EQ(dialog.font().pointSizeF(), c.points);
        EXPECT_EQ(dialog.font().pixelSize(), c.pixels);
        // The dialog's base units must be exactly those that DialogUnits derives from the font the
        // dialog took.
        EXPECT_EQ(dialog.BaseUnits(), DialogUnits(dialog.font()).BaseUnits());
    }
    QApplication::setFont(application);
}

// A label keeps its rectangle where its text fits in it. A longer text, even one that would fit
// into the gap before the control beside it, widens the dialog's horizontal unit instead: the
// whole layout widens in proportion, and the label shows its text whole and keeps that gap, the
// template's 3 units, between its text and the control.
TEST_F(TemplateDialogTest, ALabelLongerThanItsRectangleWidensTheWholeLayout) {
    TemplateDialog dialog(1);
    const auto* label = qobject_cast<QLabel*>(dialog.GetDlgItem(-1));
    const QWidget* edit = dialog.GetDlgItem(11);
    // The horizontal unit from the font alone, before any widening for a long label.
    const double fontUnit = DialogUnits(dialog.font()).BaseUnits().width();
    const struct {
        const char* text;
        bool widens;
    } cases[] = {
        {"P", false},
        {"Folder", true},
        {"Longer path", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        dialog.SetDlgItemText(-1, text);
        // Widening shows as a base width larger than the font's own. "P" fits within 20 units;
        // "Folder" does not.
        EXPECT_EQ(dialog.BaseUnits().width() > fontUnit, c.widens);
        // The label's template rectangle ends at 27 units across, and the edit starts at 30, which
        // gives the 3-unit gap checked below.
        const QRect rect = dialog.MapDialogRect(QRect(7, 10, 20, 8));
        if (!c.widens) {
            EXPECT_EQ(label->geometry(), rect);
        }
        EXPECT_EQ(label->pos(), rect.topLeft());
        const double textWidth = QFontMetricsF(label->font()).horizontalAdvance(text);
        EXPECT_GE(label->width(), textWidth) << "cut";
        // Three units across in pixels is 3 × base width / 4; the extra 0.5 allows for the
        // rounding of the edit's position.
        EXPECT_LE(label->x() + textWidth + 3 * dialog.BaseUnits().width() / 4, edit->x() + 0.5)
            << "closer to the edit than the template's gap";
        EXPECT_EQ(edit->geometry(), dialog.MapDialogRect(QRect(30, 7, 108, 14)));
        EXPECT_EQ(dialog.size(), dialog.MapDialogRect(QRect(0, 0, 200, 100)).size());
        EXPECT_EQ(dialog.font(), QApplication::font()) << "the dialog fits its screen";
    }
}

// Some glyphs reach past the line that the font's measures give: two marks stacked above a
// capital rise over its ascent, a j with a crossed tail overhangs to the left, an f with a
// palatal hook reaches below the descent. The label takes their ink in, and still stops short of
// the edit beside it.
TEST_F(TemplateDialogTest, ALabelHoldsTheInkOfGlyphsThatReachPastItsLine) {
    TemplateDialog dialog(1);
    const auto* label = qobject_cast<QLabel*>(dialog.GetDlgItem(-1));
    const QWidget* edit = dialog.GetDlgItem(11);
    for (const char* text : {"\u1E52", "\u029D", "\u1D82"}) {
        const QString glyph = QString::fromUtf8(text);
        SCOPED_TRACE(glyph.toStdString());
        const QFontMetricsF metrics(label->font());
        const QRectF ink = metrics.boundingRect(glyph);
        // Makes sure the font on this system really draws the glyph outside its line; otherwise
        // the checks below would prove nothing.
        ASSERT_TRUE(-ink.top() > metrics.ascent() || ink.left() < 0 ||
                    ink.bottom() > metrics.descent())
            << "the font draws this glyph within its line";
        dialog.SetDlgItemText(-1, glyph);
        EXPECT_EQ(InkOutside(*label), 0);
        // right() is the label's last pixel column, so being less than the edit's x means the two
        // do not overlap.
        EXPECT_LT(label->geometry().right(), edit->x());
    }
}

TEST_F(TemplateDialogTest, TabVisitsTheEnabledTabStopsInTemplateOrderFromTheFirst) {
    TemplateDialog dialog(1);
    std::vector<int> forward;
    std::vector<int> backward;
    ModalDriver driver([&](QWidget*) {
        forward.push_back(Id(dialog, QApplication::focusWidget()));
        for (int i = 0; i < 4; ++i) {
            ModalDriver::Type(Qt::Key_Tab);
            forward.push_back(Id(dialog, QApplication::focusWidget()));
        }
        for (int i = 0; i < 2; ++i) {
            ModalDriver::Type(Qt::Key_Backtab);
            backward.push_back(Id(dialog, QApplication::focusWidget()));
        }
        ModalDriver::Type(Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Ran());
    // Starting on button 2, four Tabs visit 12, 13 and 14 and then wrap back to 2, passing over
    // the disabled 10, 11 and 15. Two Backtabs from 2 go to 14 and then 13.
    EXPECT_EQ(forward, (std::vector<int>{2, 12, 13, 14, 2}));
    EXPECT_EQ(backward, (std::vector<int>{14, 13}));
}

TEST_F(TemplateDialogTest, DisabledControlsTakeNeitherFocusNorClicks) {
    PanelDialog dialog;
    ModalDriver driver([&](QWidget* modal) {
        for (int id : {10, 11, 15}) {
            SCOPED_TRACE(id);
            QWidget* control = dialog.GetDlgItem(id);
            EXPECT_FALSE(control->isEnabled());
            EXPECT_EQ(control->focusPolicy(), Qt::NoFocus);
            // Both the click and setFocus must fail on a disabled control. The click on 10 also
            // must not run OnLoad.
            QTest::mouseClick(control, Qt::LeftButton);
            control->setFocus();
            EXPECT_FALSE(control->hasFocus());
        }
        EXPECT_FALSE(dialog.GetDlgItem(-1)->isEnabled());
        EXPECT_EQ(Id(dialog, QApplication::focusWidget()), 2);
        // Closing the window ends DoModal with IDCANCEL.
        modal->close();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(dialog.loads, 0);
}

TEST_F(TemplateDialogTest, OpensWithTheMembersInTheEditsAndFocusOnTheFirstTabStop) {
    EntryDialog dialog;
    dialog.m_value = "1.3.6.1.2.1.1.5.0";
    dialog.m_label = "sysName";
    ModalDriver driver([&](QWidget*) {
        EXPECT_EQ(dialog.GetDlgItemText(21), "1.3.6.1.2.1.1.5.0");
        EXPECT_EQ(dialog.GetDlgItemText(22), "sysName");
        // In template 2, OK is the first tab stop, so it holds the focus when the dialog opens.
        EXPECT_EQ(Id(dialog, QApplication::focusWidget()), IDOK);
        ModalDriver::Type(Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Ran());
}

TEST_F(TemplateDialogTest, EnterInAnEditRunsOKWhichSavesTheTypedTexts) {
    EntryDialog dialog;
    ModalDriver driver([&](QWidget*) {
        ModalDriver::Type(Qt::Key_Tab); // Cancel
        ModalDriver::Type(Qt::Key_Tab); // Check
        ModalDriver::Type(Qt::Key_Tab); // the value
        QTest::keyClicks(QApplication::focusWidget(), "1.3.6.1");
        ModalDriver::Type(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "name");
        // Return in an edit presses OK, which saves both typed texts into the members before the
        // dialog ends with IDOK.
        ModalDriver::Type(Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(dialog.m_value, "1.3.6.1");
    EXPECT_EQ(dialog.m_label, "name");
}

TEST_F(TemplateDialogTest, EnterOnAnotherPushButtonPressesThatButtonOnly) {
    EntryDialog dialog;
    ModalDriver driver([&](QWidget* modal) {
        dialog.GetDlgItem(20)->setFocus();
        // Keypad Enter on button 20 runs OnCheck once and leaves the dialog open; OK is not
        // pressed.
        ModalDriver::Type(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(dialog.checks, 1);
        EXPECT_TRUE(modal->isVisible());
        ModalDriver::Type(Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Ran());
}

TEST_F(TemplateDialogTest, EscapeTheCloseBoxAndCancelEndWithIdCancelAndSaveNothing) {
    const std::function<void(EntryDialog&)> enders[] = {
        [](EntryDialog&) { ModalDriver::Type(Qt::Key_Escape); },
        [](EntryDialog& dialog) { dialog.close(); },
        [](EntryDialog& dialog) { QTest::mouseClick(dialog.GetDlgItem(IDCANCEL), Qt::LeftButton); },
    };
    for (const auto& end : enders) {
        EntryDialog dialog;
        dialog.m_label = "kept";
        ModalDriver driver([&](QWidget*) {
            // Text typed before each ending; no ending may save it, so m_label must still read
            // "kept".
            qobject_cast<QLineEdit*>(dialog.GetDlgItem(22))->setText("typed");
            end(dialog);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(dialog.m_label, "kept");
    }
}

TEST_F(TemplateDialogTest, AMissingTemplateCannotBeRun) {
    TemplateDialog dialog(999);
    EXPECT_FALSE(dialog.IsBuilt());
    // Template 999 builds nothing, so DoModal returns -1 without showing a dialog, and there are
    // no controls to find.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.GetDlgItem(1), nullptr);
}

} // namespace
