#include "GuiTest.h"
#include "ModalDriver.h"

#include "ListCtrl.h"
#include "TemplateDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

int Id(const TemplateDialog& dialog, const QWidget* widget) {
    for (const ControlTemplate& control : dialog.Template().controls)
        if (dialog.GetDlgItem(control.id) == widget)
            return control.id;
    return 0;
}

// Template 102 with a counter on one of its disabled buttons.
class MainTemplateDialog : public TemplateDialog {
public:
    MainTemplateDialog() : TemplateDialog(102) { OnCommand(1000, &MainTemplateDialog::OnLoad); }
    int loads = 0;

private:
    void OnLoad() { ++loads; }
};

// Template 130 with texts exchanged with both edits and a handler on its Test button.
class EntryDialog : public TemplateDialog {
public:
    EntryDialog() : TemplateDialog(130) { OnCommand(1000, &EntryDialog::OnTest); }
    QString m_oid;
    QString m_name;
    int tests = 0;

protected:
    void DoDataExchange(bool save) override {
        DDX_Text(save, 1003, m_oid);
        DDX_Text(save, 1004, m_name);
    }

private:
    void OnTest() {
        UpdateData(true);
        ++tests;
    }
};

class TemplateDialogTest : public GuiTest {};

TEST_F(TemplateDialogTest, PlacesEveryControlAtItsRectangleInDialogUnits) {
    TemplateDialog dialog(102);
    ASSERT_TRUE(dialog.IsBuilt());
    const QSize units = dialog.BaseUnits();
    ASSERT_GT(units.width(), 0);
    ASSERT_GT(units.height(), 0);
    const auto px = [&](const QRect& r) {
        const auto across = [&](int v) { return int(std::lround(v * units.width() / 4.0)); };
        const auto down = [&](int v) { return int(std::lround(v * units.height() / 8.0)); };
        return QRect(across(r.x()), down(r.y()), across(r.width()), down(r.height()));
    };
    EXPECT_EQ(dialog.size(), px(QRect(0, 0, 317, 143)).size());
    for (const ControlTemplate& control : dialog.Template().controls) {
        SCOPED_TRACE(control.text.toStdString());
        QWidget* widget = dialog.GetDlgItem(control.id);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), px(control.rect));
        EXPECT_EQ(widget->parentWidget(), &dialog);
    }
    EXPECT_NE(qobject_cast<ListCtrl*>(dialog.GetDlgItem(1012)), nullptr);
    EXPECT_NE(qobject_cast<QLineEdit*>(dialog.GetDlgItem(1003)), nullptr);
    EXPECT_EQ(qobject_cast<QPushButton*>(dialog.GetDlgItem(2))->text(), "Exit");
    EXPECT_EQ(dialog.windowTitle(), "Tormik - Belvane");
}

TEST_F(TemplateDialogTest, TabVisitsTheEnabledTabStopsInTemplateOrderFromTheFirst) {
    TemplateDialog dialog(102);
    std::vector<int> forward;
    std::vector<int> backward;
    ModalDriver driver([&](QWidget*) {
        forward.push_back(Id(dialog, QApplication::focusWidget()));
        for (int i = 0; i < 6; ++i) {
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
    EXPECT_EQ(forward, (std::vector<int>{2, 1004, 1005, 1006, 1007, 1012, 2}));
    EXPECT_EQ(backward, (std::vector<int>{1012, 1007}));
}

TEST_F(TemplateDialogTest, DisabledControlsTakeNeitherFocusNorClicks) {
    MainTemplateDialog dialog;
    ModalDriver driver([&](QWidget* modal) {
        for (int id : {1000, 1001, 1003, 1010}) {
            SCOPED_TRACE(id);
            QWidget* control = dialog.GetDlgItem(id);
            EXPECT_FALSE(control->isEnabled());
            EXPECT_EQ(control->focusPolicy(), Qt::NoFocus);
            QTest::mouseClick(control, Qt::LeftButton);
            control->setFocus();
            EXPECT_FALSE(control->hasFocus());
        }
        EXPECT_FALSE(dialog.GetDlgItem(-1)->isEnabled());
        EXPECT_EQ(Id(dialog, QApplication::focusWidget()), 2);
        modal->close();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(dialog.loads, 0);
}

TEST_F(TemplateDialogTest, OpensWithTheMembersInTheEditsAndFocusOnTheFirstTabStop) {
    EntryDialog dialog;
    dialog.m_oid = "1.3.6.1.2.1.1.5.0";
    dialog.m_name = "sysName";
    ModalDriver driver([&](QWidget*) {
        EXPECT_EQ(dialog.GetDlgItemText(1003), "1.3.6.1.2.1.1.5.0");
        EXPECT_EQ(dialog.GetDlgItemText(1004), "sysName");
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
        ModalDriver::Type(Qt::Key_Tab); // Test
        ModalDriver::Type(Qt::Key_Tab); // the OID edit
        QTest::keyClicks(QApplication::focusWidget(), "1.3.6.1");
        ModalDriver::Type(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "name");
        ModalDriver::Type(Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(dialog.m_oid, "1.3.6.1");
    EXPECT_EQ(dialog.m_name, "name");
}

TEST_F(TemplateDialogTest, EnterOnAnotherPushButtonPressesThatButtonOnly) {
    EntryDialog dialog;
    ModalDriver driver([&](QWidget* modal) {
        dialog.GetDlgItem(1000)->setFocus();
        ModalDriver::Type(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(dialog.tests, 1);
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
        dialog.m_name = "kept";
        ModalDriver driver([&](QWidget*) {
            qobject_cast<QLineEdit*>(dialog.GetDlgItem(1004))->setText("typed");
            end(dialog);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(dialog.m_name, "kept");
    }
}

TEST_F(TemplateDialogTest, AMissingTemplateCannotBeRun) {
    TemplateDialog dialog(999);
    EXPECT_FALSE(dialog.IsBuilt());
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.GetDlgItem(1), nullptr);
}

} // namespace
