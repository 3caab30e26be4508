#pragma once

#include "dialogkit/ControlTemplate.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A dialog as data: caption, size in dialog units, font and styles, and its controls in template
// order, which is also the tab order. The program's templates live in the resource
// ":/dialogs/<id>.json".
struct DialogTemplate {
    int id = 0;
    QString caption;
    QRect rect;
    QString fontFace;
    int fontPoints = 8;
    QStringList styles;
    std::vector<ControlTemplate> controls;

    bool HasStyle(const QString& style) const { return styles.contains(style); }

    static std::optional<DialogTemplate> Load(int templateId);
    // Empty when the text is not a well-formed template.
    static std::optional<DialogTemplate> FromJson(const QByteArray& json);
};
