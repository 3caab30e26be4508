#pragma once

#include <QClipboard>
#include <QLineEdit>

#include <functional>

class QMenu;

// A dialog's single-line edit. Text copied from a terminal or a page comes with the line break
// and blanks around it, which no name or community holds: a paste, by whichever way it comes
// (the paste keys, the context menu, a middle click, a drop), puts in the first line of its text
// that holds more than white space, without the white space around it. Typed text goes in as
// typed. Whatever the edit turns away beeps.
class SingleLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit SingleLineEdit(const QString& text = QString(), QWidget* parent = nullptr);

    // Turns away, with a beep, any change that would make the text longer than bytes in UTF-8,
    // typed or pasted; text set by the program is not held to it.
    void SetMaxUtf8Bytes(int bytes);
    // Takes the clipboard's text of every paste but a drop, in place of putting in its line.
    void SetPasteHandler(std::function<void(const QString& text)> handler);
    // The line edit's standard context menu, deleted on close, its Paste acting as the keys do.
    QMenu* CreateContextMenu();
    // An action of a line edit's standard context menu, by its text as QLineEdit translates it.
    static QAction* MenuAction(const QMenu& menu, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Paste(QClipboard::Mode mode);

    std::function<void(const QString&)> m_pasteHandler;
};
