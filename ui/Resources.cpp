#include "Resources.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

QString Resources::LoadString(int id) {
    QFile file(QStringLiteral(":/strings.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QString::number(id)).toString();
}

QIcon Resources::LoadIcon(int id) {
    if (id != IDR_MAINFRAME)
        return {};
    QIcon icon;
    for (int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/tormik-%1.png").arg(size), QSize(size, size));
    return icon;
}
