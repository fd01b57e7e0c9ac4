/*
 * Builds the text that lists the volumes of a split zip from the zip's own name.
 */
#include "View Controllers/Dialogs/VolumeNames.h"

QString volumeSetNames(const QString &zipName)
{
    const qsizetype dot = zipName.lastIndexOf('.');
    // A leading dot starts no extension, so ".zip" keeps its whole name as the stem.
    const QString stem = dot > 0 ? zipName.left(dot) : zipName;
    return QString("%1.z01, %1.z02 … %2").arg(stem, zipName);
}
