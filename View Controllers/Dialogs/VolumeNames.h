#pragma once

#include <QString>

/// The files of a zip cut into volumes, as the zip writer names them: "a.z01, a.z02 … a.zip" for "a.zip". Only the
/// last is there when the archive fits in one volume.
QString volumeSetNames(const QString &zipName);
