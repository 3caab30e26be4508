/*
 * Tests the main window on its own, with devices appended straight into it. The tests cover the
 * empty list and its headings, the row texts, and opening the About box from its button, from the
 * window menu and from the context menu by mouse or keyboard. They also cover system commands,
 * which row Delete removes, and how each way of ending the window behaves with and without
 * devices. A fixture-wide MessageBoxHook answers the closing question, while
 * CTormikDlgQuestionTest shows the real question box to check its buttons, default and focus. A
 * last test checks where the icon is placed in the client area.
 */
#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/ModalDriver.h"
#include "tests/ui/DialogSteps.h"

#include "dialogkit/ListCtrl.h"
#include "dialogkit/MessageBox.h"
#include "ui/CAboutDlg.h"
#include "ui/CTormikDlg.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

DeviceRecord Device(const wchar_t* name, const wchar_t* address, int oids) {
    DeviceRecord device;
    device.name = name;
    device.address = address;
    device.community = L"public";
    for (int i = 0; i < oids; ++i)
        device.oids.push_back({L"oid", L"1.3.6.1.2.1.1." + std::to_wstring(i) + L".0"});
    return device;
}

class CTormikDlgTest : public GuiTest {
protected:
    // Runs the main window and acts on it from inside its modal loop; the action must end it.
    int Run(const std::function<void()>& action) {
        // Returns what DoModal returns. The list is looked up inside the loop, before the action
        // runs.
        return DialogSteps::Run(dialog, [&] {
            list = qobject_cast<ListCtrl*>(dialog.GetDlgItem(CTormikDlg::IDC_DEVICES));
            ASSERT_NE(list, nullptr);
            action();
        });
    }

    // Runs `open`, which must bring up the About box, and closes the box with its OK button.
    void ExpectAboutFrom(const std::function<void()>& open) {
        // Clicking the box's own OK closes it. Afterwards the main window must again be the active
        // modal widget, so further actions reach it.
        ModalDriver about([](QWidget* modal) {
            EXPECT_NE(qobject_cast<CAboutDlg*>(modal), nullptr);
            EXPECT_EQ(modal->windowTitle(), "About Tormik");
            QTest::mouseClick(qobject_cast<CAboutDlg*>(modal)->GetDlgItem(IDOK), Qt::LeftButton);
        });
        open();
        EXPECT_TRUE(about.Ran());
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    }

    // Ctrl adds each row to the selection without clearing the others, so the last row in `rows`
    // is the one clicked last.
    void SelectRows(std::initializer_list<int> rows) {
        for (int row : rows)
            DialogSteps::SelectRow(*list, row, Qt::ControlModifier);
    }

    std::vector<std::wstring> RowNames() const {
        std::vector<std::wstring> names;
        for (int row = 0; row < list->GetItemCount(); ++row)
            names.push_back(list->GetItemText(row, 0).toStdWString());
        return names;
    }

    std::vector<std::wstring> RecordNames() const {
        std::vector<std::wstring> names;
        for (const auto& device : dialog.Devices())
            names.push_back(device->name);
        return names;
    }

    // Four devices, a to d, each with two OIDs and the same address.
    void AddFour() {
        for (const wchar_t* name : {L"a", L"b", L"c", L"d"})
            dialog.AppendDevice(Device(name, L"10.0.0.1", 2));
    }

    // Answers Yes where the window closes with devices in it.
    MessageBoxHook boxes;
    // Used by Run. Tests that need a fresh window per case build a local one instead.
    CTormikDlg dialog;
    ListCtrl* list = nullptr;
};

TEST_F(CTormikDlgTest, StartsWithAnEmptyListUnderItsFourHeadings) {
    Run([&] {
        EXPECT_EQ(list->GetItemCount(), 0);
        ASSERT_EQ(list->model()->columnCount(), 4);
        const char* headings[] = {"Name", "IP", "Community", "OIDs"};
        // Pixels of Windows' dialog font, whose average letter is 6 pixels wide, in proportion to
        // the window's font.
        const int widths[] = {130, 100, 90, 40};
        // With a base width of 9, the scale is 1.5 and the columns are 195, 150, 135 and 60
        // pixels. lround rounds halves away from zero.
        const double scale = dialog.BaseUnits().width() / 6.0;
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(list->model()->headerData(column, Qt::Horizontal).toString(),
                      headings[column]);
            EXPECT_EQ(list->horizontalHeader()->sectionSize(column),
                      std::lround(widths[column] * scale));
            // Only the horizontal bits of the heading alignment are compared, and each heading
            // must be left-aligned.
            EXPECT_EQ(Qt::Alignment(list->model()
                                        ->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)
                                        .toInt()) &
                          Qt::AlignHorizontal_Mask,
                      Qt::AlignLeft);
        }
        // Extended selection by rows lets Ctrl and Shift build multi-row selections. With sorting
        // off, rows keep their append order.
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_FALSE(list->isSortingEnabled());
        EXPECT_FALSE(dialog.windowIcon().isNull());
        // The list is empty, so closing asks nothing.
        dialog.close();
    });
}

TEST_F(CTormikDlgTest, RowsShowNameAddressCommunityAndTheOidCount) {
    Run([&] {
        dialog.AppendDevice(Device(L"router", L"192.168.1.20", 3));
        dialog.AppendDevice(Device(L"switch", L"10.0.0.5", 0));
        dialog.AppendDevice(Device(L"core", L"10.0.0.9", 12));
        EXPECT_EQ(list->GetItemText(0, 0), "router");
        EXPECT_EQ(list->GetItemText(0, 1), "192.168.1.20");
        EXPECT_EQ(list->GetItemText(0, 2), "public");
        // Counts of 3, 0 and 12 show as plain decimal text.
        EXPECT_EQ(list->GetItemText(0, 3), "3");
        EXPECT_EQ(list->GetItemText(1, 3), "0");
        EXPECT_EQ(list->GetItemText(2, 3), "12");
        dialog.close();
    });
}

TEST_F(CTormikDlgTest, AboutOpensFromTheButtonAndFromTheWindowMenu) {
    Run([&] {
        ExpectAboutFrom(
            [&] { QTest::mouseClick(dialog.GetDlgItem(CTormikDlg::IDC_ABOUT), Qt::LeftButton); });

        // The window menu holds one entry, About.
        QMenu* menu = dialog.GetSystemMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().front()->text(), "&About Tormik...");
        // A context menu event sent to the window itself shows that menu. The menu is closed again
        // before its entry is triggered.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                dialog.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&dialog, &event);
        EXPECT_TRUE(menu->isVisible());
        menu->close();
        ExpectAboutFrom([&] { menu->actions().front()->trigger(); });
        dialog.close();
    });
}

TEST_F(CTormikDlgTest, ContextMenuOpensFromMouseAndKeyboardAndItsMnemonicRunsAbout) {
    // Global points of the window's controls.
    using Place = std::function<QPoint(CTormikDlg&, ListCtrl&)>;
    // Maps a control id to that control's centre in global coordinates, the corner expected when
    // the menu opens from the keyboard on it.
    const auto centreOf = [](int id) -> Place {
        return [id](CTormikDlg& window, ListCtrl&) {
            const QWidget* control = window.GetDlgItem(id);
            return control->mapToGlobal(control->rect().center());
        };
    };
    struct Opening {
        const char* name;
        std::function<void(CTormikDlg&, ListCtrl&)> open;
        // Opened from the keyboard, the first item is active, so that a screen reader names it.
        bool firstItemActive;
        // Where the menu's corner is: under the pointer, or beside the control with the focus,
        // where the user is looking.
        Place corner;
    };
    const QPoint click(20, 20);
    const std::vector<Opening> openings{
        // Through the window, as the platform delivers it, so that Qt makes the context menu
        // event of the press.
        {"right button on the list",
         [&](CTormikDlg& window, ListCtrl& list) {
             QTest::mouseClick(window.windowHandle(), Qt::RightButton, Qt::NoModifier,
                               list.viewport()->mapTo(&window, click));
         },
         false, [&](CTormikDlg&, ListCtrl& list) { return list.viewport()->mapToGlobal(click); }},
        {"Menu key on a button",
         [](CTormikDlg& window, ListCtrl&) {
             window.GetDlgItem(CTormikDlg::IDC_ADD)->setFocus();
             ModalDriver::Type(Qt::Key_Menu);
         },
         true, centreOf(CTormikDlg::IDC_ADD)},
        {"Menu key in the list",
         [](CTormikDlg&, ListCtrl& list) {
             list.setFocus();
             ModalDriver::Type(Qt::Key_Menu);
         },
         true, centreOf(CTormikDlg::IDC_DEVICES)},
        {"Shift+F10 on Exit",
         [](CTormikDlg& window, ListCtrl&) {
             window.GetDlgItem(IDCANCEL)->setFocus();
             ModalDriver::Type(Qt::Key_F10, Qt::ShiftModifier);
         },
         true, centreOf(IDCANCEL)},
    };
    Run([&] {
        for (const Opening& opening : openings) {
            SCOPED_TRACE(opening.name);
            opening.open(dialog, *list);
            QMenu* menu = dialog.GetSystemMenu();
            // Each opening must show the window menu, as the active popup, within two seconds.
            ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
            EXPECT_EQ(QApplication::activePopupWidget(), menu);
            // The keyboard openings make the first entry active, while the right click leaves none
            // active.
            EXPECT_EQ(menu->activeAction(),
                      opening.firstItemActive ? menu->actions().front() : nullptr);
            const QPoint corner = opening.corner(dialog, *list);
            EXPECT_EQ(menu->pos(), corner) << "menu at " << menu->x() << "," << menu->y()
                                           << ", expected " << corner.x() << "," << corner.y();
            // Choosing by the item's mnemonic, as the "&" of its text promises.
            ExpectAboutFrom([&] { QTest::keyClick(menu, Qt::Key_A); });
            // Choosing the entry also closes the menu.
            EXPECT_FALSE(menu->isVisible());
        }
        dialog.close();
    });
}

TEST_F(CTormikDlgTest, SysCommandOpensAboutOnlyForItsIdWhateverTheLowBits) {
    Run([&] {
        // 0x0010, 0x0013 and 0x001F differ only in the low four bits, and each must open About.
        for (unsigned command : {0x0010u, 0x0013u, 0x001Fu})
            ExpectAboutFrom([&] { dialog.OnSysCommand(command, 0); });
        // Move, size, minimize and a neighbouring id: no About box, and the window stays.
        for (unsigned command : {0xF010u, 0xF000u, 0xF020u, 0x0020u, 0x0000u}) {
            // Closes any modal that does open, so a wrong About box cannot block the loop. Ran()
            // then reports that it appeared.
            ModalDriver about([](QWidget* modal) { modal->close(); }, 200);
            dialog.OnSysCommand(command, 0);
            QTest::qWait(50);
            EXPECT_FALSE(about.Ran()) << std::hex << command;
            EXPECT_TRUE(dialog.isVisible());
        }
        // SC_CLOSE ends the window, and with an empty list nothing is asked.
        dialog.OnSysCommand(CTormikDlg::SC_CLOSE, 0);
    });
}

TEST_F(CTormikDlgTest, DeleteWithoutASelectionMarkDoesNothing) {
    Run([&] {
        AddFour();
        // Nothing was clicked in the list, so no row is marked and Delete leaves all four.
        QTest::mouseClick(dialog.GetDlgItem(CTormikDlg::IDC_DELETE), Qt::LeftButton);
        EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"a", L"b", L"c", L"d"}));
        EXPECT_EQ(RecordNames(), RowNames());
        dialog.close();
    });
}

TEST_F(CTormikDlgTest, DeleteRemovesTheMarkedRowAndItsRecordOnly) {
    Run([&] {
        AddFour();
        // Ctrl+click on b, then Delete, leaves a, c and d.
        SelectRows({1});
        QTest::mouseClick(dialog.GetDlgItem(CTormikDlg::IDC_DELETE), Qt::LeftButton);
        EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"a", L"c", L"d"}));
        EXPECT_EQ(RecordNames(), RowNames());
        // With several rows selected only the marked one, the last selected, goes.
        SelectRows({2, 0});
        QTest::mouseClick(dialog.GetDlgItem(CTormikDlg::IDC_DELETE), Qt::LeftButton);
        EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"c", L"d"}));
        EXPECT_EQ(RecordNames(), RowNames());
        // Row 1 is now d. It was selected together with a and stays selected after a goes.
        EXPECT_TRUE(list->selectionModel()->isRowSelected(1, {}));
        dialog.close();
    });
}

// Four devices; delta clicked, with the left button or the right (its menu closed with Escape);
// then charlie, alpha and bravo picked with Ctrl+arrows and Ctrl+Space, and bravo taken off
// again. Delete takes alpha, the row picked last of those still selected.
TEST_F(CTormikDlgTest, DeleteTakesTheRowPickedLastAfterALeftOrARightClick) {
    // Each button gets a fresh window holding alpha, bravo, charlie and delta.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button == Qt::LeftButton ? "left click" : "right click");
        CTormikDlg window;
        for (const wchar_t* name : {L"alpha", L"bravo", L"charlie", L"delta"})
            window.AppendDevice(Device(name, L"10.0.0.1", 0));
        DialogSteps::Run(window, [&] {
            auto& devices = *qobject_cast<ListCtrl*>(window.GetDlgItem(CTormikDlg::IDC_DEVICES));
            // delta is row 3, and the click lands on its centre.
            const QRect delta = devices.visualRect(devices.model()->index(3, 0));
            // Through the window, as the platform delivers it, so that the right button's press
            // opens the menu and the menu takes its release.
            QTest::mouseClick(window.windowHandle(), button, Qt::NoModifier,
                              devices.viewport()->mapTo(&window, delta.center()));
            // A right click opens the window menu. Escape closes it, and the focus must be back in
            // the list.
            if (button == Qt::RightButton) {
                QMenu* menu = window.GetSystemMenu();
                ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
                QTest::keyClick(menu, Qt::Key_Escape);
            }
            ASSERT_EQ(QApplication::focusWidget(), &devices);
            // From delta: Ctrl+Up to charlie and Space picks it. Ctrl+Up twice to alpha and Space
            // picks it. Ctrl+Down to bravo, Space picks it and Space again takes it off. Delta,
            // charlie and alpha stay selected, with alpha picked last.
            for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Space, Qt::Key_Up, Qt::Key_Up,
                                      Qt::Key_Space, Qt::Key_Down, Qt::Key_Space, Qt::Key_Space})
                ModalDriver::Type(key, Qt::ControlModifier);
            DialogSteps::Click(window, CTormikDlg::IDC_DELETE);
            std::vector<QString> names;
            for (int row = 0; row < devices.GetItemCount(); ++row)
                names.push_back(devices.GetItemText(row, 0));
            // Only alpha is gone.
            EXPECT_EQ(names, (std::vector<QString>{"bravo", "charlie", "delta"}));
            window.close();
        });
    }
}

// One way of ending the main window, with the DoModal result that way must give.
struct Ending {
    const char* how;
    std::function<void(CTormikDlg&)> end;
    int result;
};

// Exit, Escape and the close box give IDCANCEL. The IDOK command and Enter in the list give IDOK.
const Ending endings[] = {
    {"Exit", [](CTormikDlg& d) { QTest::mouseClick(d.GetDlgItem(IDCANCEL), Qt::LeftButton); },
     IDCANCEL},
    {"Escape", [](CTormikDlg&) { ModalDriver::Type(Qt::Key_Escape); }, IDCANCEL},
    {"close box", [](CTormikDlg& d) { d.close(); }, IDCANCEL},
    {"IDOK command", [](CTormikDlg& d) { d.SendCommand(IDOK); }, IDOK},
    {"Enter on the list",
     [](CTormikDlg& d) {
         d.GetDlgItem(CTormikDlg::IDC_DEVICES)->setFocus();
         ModalDriver::Type(Qt::Key_Return);
     },
     IDOK},
};

TEST_F(CTormikDlgTest, EveryWayOfEndingClosesTheWindow) {
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.how);
        CTormikDlg window;
        // The driver ends the window from inside its modal loop, so DoModal returns the ending's
        // result.
        ModalDriver driver([&](QWidget*) { ending.end(window); });
        EXPECT_EQ(window.DoModal(), ending.result);
        EXPECT_TRUE(driver.Ran());
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_TRUE(boxes.Questions().empty()) << "an empty list closes at once";
}

// With devices in the list every way of ending asks first, saying how many would be lost: No
// keeps the window and its devices, Yes ends it as an empty one ends.
TEST_F(CTormikDlgTest, EveryWayOfEndingWithDevicesAsksFirst) {
    // One device reads singular and three read plural in the question.
    const struct {
        int devices;
        const char* question;
    } counts[] = {
        {1, "Close Tormik? The 1 device in the list will be lost."},
        {3, "Close Tormik? The 3 devices in the list will be lost."},
    };
    for (const Ending& ending : endings) {
        for (const auto& count : counts) {
            SCOPED_TRACE(std::string(ending.how) + ", " + std::to_string(count.devices));
            // A fresh hook per case, so Questions() holds only this case's questions.
            MessageBoxHook asked;
            CTormikDlg window;
            for (int i = 0; i < count.devices; ++i)
                window.AppendDevice(Device(L"dev", L"10.0.0.1", 0));
            ModalDriver driver([&](QWidget*) {
                // The first answer is No, so the window must stay with all its devices. Then Yes,
                // and the same ending closes it.
                asked.SetAnswer(IDNO);
                ending.end(window);
                // The 50 ms wait lets a close that No failed to stop take effect before the check.
                QTest::qWait(50);
                EXPECT_TRUE(window.isVisible()) << "No keeps the window";
                EXPECT_EQ(window.Devices().size(), std::size_t(count.devices));
                asked.SetAnswer(IDYES);
                ending.end(window);
            });
            EXPECT_EQ(window.DoModal(), ending.result);
            EXPECT_TRUE(driver.Ran());
            EXPECT_FALSE(window.isVisible());
            // The No round and the Yes round ask the same question, so two identical texts are
            // recorded.
            EXPECT_EQ(asked.Questions(), std::vector<QString>(2, count.question));
        }
    }
}

// The question itself, shown as a user sees it: Yes and No in their roles, No the default with
// the focus, and every answer but Yes keeps the window.
class CTormikDlgQuestionTest : public GuiTest {};

TEST_F(CTormikDlgQuestionTest, OnlyYesClosesAndNoIsTheDefaultAndEscapesAnswer) {
    const struct {
        const char* how;
        std::function<void(QMessageBox&)> answer;
        bool closes;
    } answers[] = {
        {"Escape", [](QMessageBox&) { ModalDriver::Type(Qt::Key_Escape); }, false},
        {"Enter", [](QMessageBox&) { ModalDriver::Type(Qt::Key_Return); }, false},
        {"the question's close box", [](QMessageBox& box) { box.close(); }, false},
        {"No", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, false},
        {"Yes", [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, true},
    };
    // No MessageBoxHook here, so the real question box appears.
    CTormikDlg window;
    window.AppendDevice(Device(L"core", L"10.0.0.1", 0));
    window.AppendDevice(Device(L"edge", L"10.0.0.2", 0));
    const int result = DialogSteps::Run(window, [&] {
        for (const auto& answer : answers) {
            SCOPED_TRACE(answer.how);
            // Set before Escape, so the driver catches the question that Escape brings up.
            ModalDriver question([&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                ASSERT_NE(box, nullptr);
                // The title is the application name, and the text counts the two devices.
                EXPECT_EQ(box->windowTitle(), QCoreApplication::applicationName());
                EXPECT_EQ(box->text(), "Close Tormik? The 2 devices in the list will be lost.");
                EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
                EXPECT_EQ(box->buttonRole(box->button(QMessageBox::Yes)), QMessageBox::YesRole);
                EXPECT_EQ(box->buttonRole(box->button(QMessageBox::No)), QMessageBox::NoRole);
                QWidget* no = box->button(QMessageBox::No);
                EXPECT_EQ(box->defaultButton(), no);
                EXPECT_EQ(QApplication::focusWidget(), no);
                answer.answer(*box);
            });
            ModalDriver::Type(Qt::Key_Escape);
            EXPECT_TRUE(question.Ran());
            // Yes ends the main window, so the loop stops here and DoModal returns.
            if (answer.closes)
                return;
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(window.Devices().size(), 2u);
            // After a kept answer the main window must be active again, ready to receive the next
            // Escape.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << "the window is active again";
        }
    });
    // The Yes round also began with Escape, so the window ends with IDCANCEL.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(window.isVisible());
}

TEST(CTormikDlgIconTest, IconIsCentredRoundingHalvesUp) {
    struct Case {
        QSize client;
        QPoint position;
    };
    // Centred with halves rounded up: 37 leaves 5 spare pixels, whose half, 2.5, gives 3. A 100 by
    // 40 client leaves 68 and 8, giving 34 and 4. A client smaller than the icon gives a negative
    // offset.
    const Case cases[] = {
        {{36, 36}, {2, 2}},   {{37, 37}, {3, 3}},   {{32, 32}, {0, 0}},
        {{100, 40}, {34, 4}}, {{20, 20}, {-5, -5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTormikDlg::IconPosition(c.client, QSize(32, 32)), c.position)
            << c.client.width() << "x" << c.client.height();
}

} // namespace
