#pragma once

#include <QIcon>

// The running program's icons by resource id, for the icon controls of dialog templates. The
// toolkit knows no program's resources: the program registers how its icons load, and until it
// does every id has a null icon.
class IconResource {
public:
    using Loader = QIcon (*)(int id);

    static void Register(Loader loader);
    static QIcon Load(int id);
};
