#pragma once

#include <QString>
#include <Qt>

#include <vector>

class ListCtrl;

// What a user's hands do to a list, written as text so that a sequence reads as it is done:
// "click d, shift+click a, shift+down". Letters name row positions, a the first. The gestures:
//   [ctrl+][shift+]click X   a click on row X (scrolled into view first, as a user would)
//   click empty              a click beside the rows, where there is none
//   click below              a click below the last row; the rows must leave room for it
//   [ctrl+][shift+]drag X..Y[..Z]   the left button pressed on X, moved over Y and Z, released
//                            there, the keys held all the way
//   [ctrl+][shift+]press X, move X, release X   the steps of a drag, one by one
//   rightclick X             the right button pressed on X and released over the menu its press
//                            opens in a window, never over the rows
//   leave                    the focus leaves the list and comes back
//   [ctrl+][shift+]KEY       up, down, home, end, pageup, pagedown, space; ctrl+a
//   [shift+]LETTER           a letter typed, which searches the rows by their first column
//   insert X, delete X       a row inserted at or deleted from position X by the program
struct ListGesture {
    enum Kind {
        Click,
        ClickEmpty,
        ClickBelow,
        RightClick,
        Drag,
        Press,
        Move,
        Release,
        Leave,
        Key,
        Insert,
        Delete
    };

    Kind kind = Click;
    Qt::KeyboardModifiers modifiers;
    Qt::Key key = Qt::Key_unknown;
    // The row clicked, pressed, moved over, released on, inserted or deleted; a drag's rows in
    // the order the mouse reaches them.
    std::vector<int> rows;

    // The gestures of a sequence, separated by ", "; a part that is none fails the test.
    static std::vector<ListGesture> Parse(const QString& sequence);
    static QString Text(const std::vector<ListGesture>& sequence);
    QString Text() const;
    // A key that moves the focus to another row: up, down, home, end, page up and down.
    bool MovesTheFocus() const;
    // A letter typed, which the list searches its rows for (Ctrl+A selects all instead).
    bool Searches() const;
    // Does it to the list; the list must be shown.
    void Play(ListCtrl& list) const;
};
