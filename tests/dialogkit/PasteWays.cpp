/*
 * Supplies the ways a person pastes into the focused QLineEdit, each as a callable. Some ways type
 * keys through ModalDriver, one sends the edit a context-menu event and triggers the menu's Paste,
 * and others send drag-and-drop events or a middle click. Drops and middle clicks land on the
 * caret, found through the input-method query, so the paste goes where the caret already is. The
 * two X11 selection ways are added only on the xcb platform.
 */
#include "tests/dialogkit/PasteWays.h"

#include "tests/dialogkit/ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

QLineEdit* FocusedEdit() {
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

// Where the caret is, so that a click or a drop there does not move it.
QPoint Caret(const QLineEdit& edit) {
    // The centre of the cursor rectangle that the edit reports to input methods, in the edit's own
    // coordinates.
    return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
}

void DropClipboardText() {
    QLineEdit* edit = FocusedEdit();
    ASSERT_NE(edit, nullptr) << "a line edit has the focus";
    QMimeData data;
    // The drop carries its own QMimeData holding a copy of the clipboard's text, as a drag from
    // another program would.
    data.setText(QApplication::clipboard()->text());
    const QPoint at = Caret(*edit);
    // The drag-enter event is sent before the drop, in the order a real drag delivers them, and at
    // the same point.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
}

} // namespace

void TriggerContextMenuAction(const char* actionText) {
    QLineEdit* edit = FocusedEdit();
    ASSERT_NE(edit, nullptr) << "a line edit has the focus";
    const QPoint at = edit->rect().center();
    // A mouse-reason event carries both local and global positions; the edit opens its standard
    // menu as a popup, which then becomes the active popup widget.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "the context menu opened";
    const QList<QAction*> actions = menu->actions();
    const auto action = std::find_if(actions.begin(), actions.end(), [&](const QAction* a) {
        // The label is matched through QLineEdit::tr, so a translated label matches too.
        // startsWith allows for text after the label, such as a shortcut.
        return a->text().startsWith(QLineEdit::tr(actionText));
    });
    ASSERT_NE(action, actions.end()) << actionText;
    EXPECT_TRUE((*action)->isEnabled()) << actionText;
    // The popup is closed before the action fires, as choosing an item closes it.
    menu->close();
    (*action)->trigger();
}

std::vector<PasteWay> PasteWays() {
    std::vector<PasteWay> ways = {
        {"Ctrl+V", QClipboard::Clipboard, false,
         [] { ModalDriver::Type(Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", QClipboard::Clipboard, false,
         [] { ModalDriver::Type(Qt::Key_Insert, Qt::ShiftModifier); }},
        {"the context menu", QClipboard::Clipboard, false,
         [] { TriggerContextMenuAction("&Paste"); }},
        {"a drop", QClipboard::Clipboard, true, DropClipboardText},
    };
    // Only a window system has the selection, a text apart from the clipboard's.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return ways;
    // On xcb a selection is expected; this reports a missing one directly instead of leaving the
    // two ways below to fail with no clear reason.
    EXPECT_TRUE(QApplication::clipboard()->supportsSelection());
    ways.push_back({"Ctrl+Shift+Insert", QClipboard::Selection, false, [] {
                        ModalDriver::Type(Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
                    }});
    ways.push_back({"a middle click", QClipboard::Selection, false, [] {
                        QLineEdit* edit = FocusedEdit();
                        ASSERT_NE(edit, nullptr) << "a line edit has the focus";
                        QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier, Caret(*edit));
                    }});
    return ways;
}
