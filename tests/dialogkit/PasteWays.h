#pragma once

#include <QClipboard>

#include <functional>
#include <string>
#include <vector>

// One way a person pastes into the line edit that has the focus, at its caret.
struct PasteWay {
    std::string name;
    // Whose text it pastes: the clipboard's or the X11 selection's. A drop drops the clipboard's
    // text as one dragged from another program would come.
    QClipboard::Mode source;
    bool drop;
    std::function<void()> paste;
};

// Ctrl+V, Shift+Insert, the context menu's Paste and a drop; on X11, which has a selection,
// also Ctrl+Shift+Insert and a middle click.
std::vector<PasteWay> PasteWays();

// Opens the focused line edit's context menu, as a right click does, and triggers the action of
// that text (as QLineEdit names it, "&Paste"), which must be there and enabled.
void TriggerContextMenuAction(const char* actionText);
