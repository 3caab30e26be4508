/*
 * Builds the text in one left-to-right pass, copying every character except the two escapes.
 */
#include "dialogkit/FormatText.h"

QString FormatText(const QString& format, const QStringList& arguments) {
    QString text;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // A final "%", or one before any other character, is copied as it stands.
        if (format[i] == QLatin1Char('%') && i + 1 < format.size()) {
            if (format[i + 1] == QLatin1Char('s')) {
                // A "%s" past the last argument yields nothing: "%s and %s" with {"a"} gives "a
                // and ".
                if (next < arguments.size())
                    text += arguments[next];
                ++next;
                ++i;
                continue;
            }
            if (format[i + 1] == QLatin1Char('%')) {
                text += QLatin1Char('%');
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}
