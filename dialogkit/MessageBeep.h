#pragma once

// The toolkit's one sound, for input a control turns away: the desktop's bell.
void MessageBeep();

// How often MessageBeep has sounded in this process, for tests on displays that have no bell.
int MessageBeepCount();
