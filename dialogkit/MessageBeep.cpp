/*
 * Counts every bell it sounds, so that tests can check them.
 */
#include "dialogkit/MessageBeep.h"

#include <QApplication>

namespace {
int beeps = 0;
} // namespace

void MessageBeep() {
    ++beeps;
    QApplication::beep();
}

int MessageBeepCount() {
    return beeps;
}
