#pragma once

#include <QString>
#include <QStringList>

// printf-style formatting of a message text: each "%s" takes the next argument and "%%" gives
// "%". Arguments are inserted as they are, so a value that itself holds "%s" stays intact.
QString FormatText(const QString& format, const QStringList& arguments = {});
