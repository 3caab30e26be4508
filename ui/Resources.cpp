#include "ui/Resources.h"

#include "dialogkit/IconResource.h"
#include "ui/VersionResource.h"

#include <QFile>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>

QString Resources::LoadString(int id) {
    QFile file(QStringLiteral(":/strings.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QString::number(id)).toString();
}

QIcon Resources::LoadIcon(int id) {
    if (id != IDR_MAINFRAME)
        return {};
    // The window and the About box need no more than 48 pixels; 256 is for the desktop's theme.
    // Naming the format spares start-up the probing of every image plugin.
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QImageReader reader(QStringLiteral(":/icons/tormik-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImageReader(&reader));
    }
    return icon;
}

void Resources::RegisterWithToolkit() {
    IconResource::Register(LoadIcon);
    VersionResource::Register(TORMIK_VERSION_SECTION);
}
