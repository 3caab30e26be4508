/*
 * Turns the gesture text described with ListGesture into gesture values, writes them back as text,
 * and replays them on a shown ListCtrl through QTest. Parse splits a sequence on ", ", strips the
 * ctrl+ and shift+ prefixes, then picks a kind from the verb and its object word. Parts it cannot
 * read are reported through ADD_FAILURE and dropped, so the rest still play. Text looks kinds and
 * keys back up in the same two tables, Keys and SingleRowKinds, that Parse reads. Play sends mouse
 * events to the viewport at row centres, key events to the list itself, and calls InsertItem and
 * DeleteItem directly.
 */
#include "tests/dialogkit/ListGestures.h"

#include "dialogkit/ListCtrl.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

// Key names to key codes, built once on first use: the named keys, then one entry per letter a to
// z.
const std::map<QString, Qt::Key>& Keys() {
    static const std::map<QString, Qt::Key> keys = [] {
        std::map<QString, Qt::Key> named{
            {QStringLiteral("up"), Qt::Key_Up},
            {QStringLiteral("down"), Qt::Key_Down},
            {QStringLiteral("home"), Qt::Key_Home},
            {QStringLiteral("end"), Qt::Key_End},
            {QStringLiteral("pageup"), Qt::Key_PageUp},
            {QStringLiteral("pagedown"), Qt::Key_PageDown},
            {QStringLiteral("space"), Qt::Key_Space},
        };
        // Relies on Qt::Key_A to Qt::Key_Z being consecutive codes, so letter 3 gives "d" and
        // Qt::Key_D.
        for (int letter = 0; letter < 26; ++letter)
            named.emplace(QString(QChar('a' + letter)), Qt::Key(Qt::Key_A + letter));
        return named;
    }();
    return keys;
}

bool IsLetter(Qt::Key key) {
    return key >= Qt::Key_A && key <= Qt::Key_Z;
}

// The gestures on one row, by their verb.
const std::map<QString, ListGesture::Kind>& SingleRowKinds() {
    static const std::map<QString, ListGesture::Kind> kinds{
        {QStringLiteral("click"), ListGesture::Click},
        {QStringLiteral("rightclick"), ListGesture::RightClick},
        {QStringLiteral("press"), ListGesture::Press},
        {QStringLiteral("move"), ListGesture::Move},
        {QStringLiteral("release"), ListGesture::Release},
        {QStringLiteral("insert"), ListGesture::Insert},
        {QStringLiteral("delete"), ListGesture::Delete},
    };
    return kinds;
}

// Row position of a one-letter name, with "a" as 0, so "d" gives 3. Any other length, including
// the empty object of a one-word part, gives -1. Letters below 'a' also come out negative: "A"
// gives -32, which the single-row check rejects.
int Row(const QString& letter) {
    return letter.size() == 1 ? letter[0].unicode() - 'a' : -1;
}

QString Letter(int row) {
    return QString(QChar('a' + row));
}

// The centre of a row's first cell, the row scrolled into view first as a user scrolls to it.
QPoint RowCentre(ListCtrl& list, int row) {
    // Scrolling must come before visualRect, since an off-screen row's rectangle lies outside the
    // viewport and a click there would miss the row.
    const QModelIndex index = list.model()->index(row, 0);
    list.scrollTo(index);
    return list.visualRect(index).center();
}

} // namespace

std::vector<ListGesture> ListGesture::Parse(const QString& sequence) {
    std::vector<ListGesture> gestures;
    // Empty parts are skipped, so an empty sequence gives no gestures and a trailing ", " is
    // harmless.
    for (const QString& part : sequence.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        ListGesture gesture;
        QString rest = part;
        // Each prefix is tried once, in this order, so "ctrl+shift+" is read but "shift+ctrl+x"
        // leaves "ctrl+x" as the verb, which fails.
        for (const auto& [prefix, modifier] :
             {std::pair{QStringLiteral("ctrl+"), Qt::ControlModifier},
              std::pair{QStringLiteral("shift+"), Qt::ShiftModifier}}) {
            if (rest.startsWith(prefix)) {
                gesture.modifiers |= modifier;
                rest.remove(0, prefix.size());
            }
        }
        const QStringList words = rest.split(QLatin1Char(' '));
        const QString verb = words.first();
        // The object exists only for exactly two words; with three words it stays empty and the
        // single-row and drag checks then fail.
        const QString object = words.size() == 2 ? words[1] : QString();
        bool known = true;
        // Tested before the table lookup because "click" is also in SingleRowKinds, where "empty"
        // would become row -1 and fail.
        if (verb == QLatin1String("click") && object == QLatin1String("empty")) {
            gesture.kind = ClickEmpty;
        } else if (verb == QLatin1String("click") && object == QLatin1String("below")) {
            gesture.kind = ClickBelow;
        } else if (const auto single = SingleRowKinds().find(verb);
                   single != SingleRowKinds().end()) {
            gesture.kind = single->second;
            gesture.rows = {Row(object)};
            known = gesture.rows[0] >= 0;
        } else if (verb == QLatin1String("drag")) {
            gesture.kind = Drag;
            for (const QString& letter : object.split(QStringLiteral("..")))
                gesture.rows.push_back(Row(letter));
            // "drag d..a" gives rows {3, 0}; fewer than two rows is not a drag.
            known = gesture.rows.size() >= 2;
        } else if (verb == QLatin1String("leave") && words.size() == 1) {
            gesture.kind = Leave;
        } else if (const auto key = Keys().find(verb); key != Keys().end() && words.size() == 1) {
            gesture.kind = Key;
            gesture.key = key->second;
        } else {
            known = false;
        }
        // A nonfatal failure: the test goes on, and the following parts are still parsed.
        if (!known) {
            ADD_FAILURE() << "no gesture: " << part.toStdString();
            continue;
        }
        gestures.push_back(gesture);
    }
    return gestures;
}

QString ListGesture::Text(const std::vector<ListGesture>& sequence) {
    QStringList parts;
    for (const ListGesture& gesture : sequence)
        parts << gesture.Text();
    return parts.join(QStringLiteral(", "));
}

QString ListGesture::Text() const {
    QString text;
    if (modifiers & Qt::ControlModifier)
        text += QStringLiteral("ctrl+");
    if (modifiers & Qt::ShiftModifier)
        text += QStringLiteral("shift+");
    QStringList letters;
    for (const int row : rows)
        letters << Letter(row);
    switch (kind) {
    case ClickEmpty:
        return text + QStringLiteral("click empty");
    case ClickBelow:
        return text + QStringLiteral("click below");
    case Drag:
        return text + QStringLiteral("drag ") + letters.join(QStringLiteral(".."));
    case Leave:
        return text + QStringLiteral("leave");
    case Click:
    case RightClick:
    case Press:
    case Move:
    case Release:
    case Insert:
    case Delete:
        // Each kind appears once in the table, so the first match is its verb; the single row
        // letter follows a space.
        for (const auto& [verb, single] : SingleRowKinds()) {
            if (single == kind)
                return text + verb + QLatin1Char(' ') + letters.join(QString());
        }
        break;
    case Key:
        for (const auto& [name, code] : Keys()) {
            if (code == key)
                return text + name;
        }
        break;
    }
    // Reached only when no name matches, as for Qt::Key_unknown, leaving just the modifier prefix.
    return text;
}

bool ListGesture::MovesTheFocus() const {
    // Every named key except space moves between rows, so this is any key that is neither space
    // nor a letter.
    return kind == Key && key != Qt::Key_Space && !IsLetter(key);
}

bool ListGesture::Searches() const {
    return kind == Key && IsLetter(key) && !(modifiers & Qt::ControlModifier);
}

void ListGesture::Play(ListCtrl& list) const {
    QWidget* viewport = list.viewport();
    switch (kind) {
    case Click:
        QTest::mouseClick(viewport, Qt::LeftButton, modifiers, RowCentre(list, rows[0]));
        break;
    case ClickEmpty: {
        // Right of the last column, on the line of a row.
        const int columnsEnd = list.horizontalHeader()->length();
        QTest::mouseClick(viewport, Qt::LeftButton, modifiers,
                          QPoint((columnsEnd + viewport->width()) / 2, viewport->height() / 2));
        break;
    }
    case ClickBelow: {
        const int last = list.GetItemCount() - 1;
        // Bottom edge of the last row in viewport coordinates, or 0 when the list has no rows.
        const int below = last < 0 ? 0 : list.rowViewportPosition(last) + list.rowHeight(last);
        // Fails unless the gap below the rows is more than two pixels; with rows ending at 180 in
        // a viewport 200 high the click lands at y 190.
        if (below + 2 >= viewport->height()) {
            ADD_FAILURE() << "no room below the rows to click";
            break;
        }
        QTest::mouseClick(viewport, Qt::LeftButton, modifiers,
                          QPoint(10, (below + viewport->height()) / 2));
        break;
    }
    case RightClick:
        QTest::mousePress(viewport, Qt::RightButton, modifiers, RowCentre(list, rows[0]));
        // Where the menu would be: anywhere but the rows.
        QTest::mouseRelease(list.horizontalHeader()->viewport(), Qt::RightButton, modifiers);
        break;
    case Drag:
        QTest::mousePress(viewport, Qt::LeftButton, modifiers, RowCentre(list, rows[0]));
        // One move per further row in order, the last one included, before the release there.
        for (std::size_t i = 1; i < rows.size(); ++i)
            QTest::mouseEvent(QTest::MouseMove, viewport, Qt::NoButton, modifiers,
                              RowCentre(list, rows[i]));
        QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, RowCentre(list, rows.back()));
        break;
    case Press:
        QTest::mousePress(viewport, Qt::LeftButton, modifiers, RowCentre(list, rows[0]));
        break;
    case Move:
        QTest::mouseEvent(QTest::MouseMove, viewport, Qt::NoButton, modifiers,
                          RowCentre(list, rows[0]));
        break;
    case Release:
        QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, RowCentre(list, rows[0]));
        break;
    case Leave:
        // Clearing and then setting the focus lets the list handle its focus leaving and
        // returning.
        list.clearFocus();
        list.setFocus();
        break;
    case Key:
        // Keys go to the list widget, while mouse events go to its viewport.
        QTest::keyClick(&list, key, modifiers);
        break;
    case Insert:
        list.InsertItem(rows[0], QStringLiteral("inserted"));
        break;
    case Delete:
        list.DeleteItem(rows[0]);
        break;
    }
}
